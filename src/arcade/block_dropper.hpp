#pragma once
// Block Dropper: a falling-block puzzle in a well 10 cells wide and 20 deep. Full rows
// clear for points; from level 2 every twelfth piece dealt is a bomb that clears its
// own row, full or not. One life: a piece that cannot enter the well ends the game.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "arcade/game.hpp"

namespace zt::arcade {

// Seven pieces at rotation 0 as four cells of their box; the order fills a fresh bag.
struct PieceDef {
    char kind = 'I';
    std::array<Point, 4> cells{};
    char ch = 'c';   // colour letter
};
inline constexpr std::array<PieceDef, 7> PIECES{{
    {'I', {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}}, 'c'},
    {'O', {{{1, 0}, {2, 0}, {1, 1}, {2, 1}}}, 'y'},
    {'T', {{{1, 0}, {0, 1}, {1, 1}, {2, 1}}}, 'p'},
    {'S', {{{1, 0}, {2, 0}, {0, 1}, {1, 1}}}, 'g'},
    {'Z', {{{0, 0}, {1, 0}, {1, 1}, {2, 1}}}, 'r'},
    {'J', {{{0, 0}, {0, 1}, {1, 1}, {2, 1}}}, 'b'},
    {'L', {{{2, 0}, {0, 1}, {1, 1}, {2, 1}}}, 'o'},
}};
inline constexpr char BOMB = 'B';   // the eighth kind: one cell at (1, 0)

// The colour letter of a kind ("B" is yellow).
char piece_ch(char kind);
// The palette colour of a kind, for the landing outline.
Color piece_col(char kind);

// Colour letter -> its shade letter; Brick Breaker reads the same table.
inline constexpr std::array<std::pair<char, char>, 9> BLOCK_SHADE{
    {{'r', 'R'}, {'o', 'O'}, {'y', 'Y'}, {'g', 'G'}, {'b', 'B'}, {'c', 'b'}, {'p', 'P'}, {'w', '3'}, {'2', '1'}}};
// The shade of ch, or fallback for a letter without an entry.
char block_shade(char ch, char fallback);

inline constexpr std::array<std::string_view, 8> BOMB_CELL{
    "....o...",
    "...on...",
    "00000n00",
    "0wyyyyY0",
    "0y0yy0Y0",
    "0yyyyyY0",
    "0yy00yY0",
    "00000000",
};
inline constexpr std::array<int, 5> LINE_SCORE{0, 40, 100, 300, 1200};
inline constexpr int BOMB_EVERY = 12;

class BlockDropper : public Game {
public:
    static constexpr Controls CONTROLS{"LEFT/RIGHT: MOVE", "DOWN: DROP FASTER", "UP: DROP NOW", "Z / X: TURN"};
    static constexpr int COLS = 10, ROWS = 20, CELL = 8;
    static constexpr int FX = 6, FY = 16;   // the well's top-left pixel

    using Row = std::array<char, COLS>;   // '\0' empty, else the kind that left the cell

    explicit BlockDropper(Rng& rng);

    std::array<Row, ROWS> grid{};
    std::vector<char> bag;
    int dealt = 0;
    int lines = 0;
    double fall = 0, lock = 0;
    std::vector<int> clearing;   // rows flashing before they go, top first
    double clear_t = 0;
    double dead_t = 0;           // 0 alive, else seconds since the game was lost
    std::string banner;
    double banner_t = 0;
    char next = 'I';
    char kind = 'I';
    int rot = 0;
    int px = 0, py = 0;          // the falling piece's box, in cells (py may be -1)

    char from_bag();
    void spawn();
    // The cells of a kind at a rotation.
    static std::vector<Point> cells(int rotation, char k);
    std::vector<Point> cells() const { return cells(rot, kind); }
    bool fits(const std::vector<Point>& cs, int x, int y) const;
    void rotate(int d);
    void die();
    void place();
    double speed() const;
    // The lowest row the falling piece fits at.
    int landing() const;

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& s) override;
    static Image cell(char k);
    Info info() const override;
};

}  // namespace zt::arcade
