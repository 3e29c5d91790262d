#pragma once
// Mine Sweeper: clear a covered 10 by 11 field without digging up a mine. Mines are
// laid at a board's first dig, never next to it; a cleared field scores a bonus and
// leads to a level with more mines, a dug mine costs a life and the board.
#include <array>
#include <optional>

#include "arcade/game.hpp"

namespace zt::arcade {

// The colour of each neighbour count 1..8 (index 0 unused).
extern const std::array<Color, 9> NUM_COL;

class MineSweeper : public Game {
public:
    static constexpr Controls CONTROLS{"ARROWS: MOVE", "Z: DIG", "X: FLAG", "NUMBERS COUNT MINES"};
    static constexpr int COLS = 10, ROWS = 11, C = 16, Y0 = 16;
    static constexpr int CELLS = COLS * ROWS;

    // A set of cells as a grid, with its size kept (near() runs 880 times a frame).
    struct Cells {
        std::array<std::array<bool, ROWS>, COLS> on{};
        int n = 0;
        bool has(int x, int y) const { return on[std::size_t(x)][std::size_t(y)]; }
        void put(int x, int y);
        void drop(int x, int y);
        void clear() { *this = Cells{}; }
    };

    explicit MineSweeper(Rng& rng);

    Cells mines, shown, flags;
    int cx = 5, cy = 5;             // the cursor's cell
    std::optional<Point> boom;      // the mine that was dug
    double boom_t = 0;              // 0, or seconds since the mine (from 0.001)
    double win_t = 0;               // 0, or seconds since the clear (from 0.001)
    double time = 0;                // seconds on this board since its mines were laid
    int count = 12;                 // mines of this board

    void new_board();
    void lay(int sx, int sy);
    int near(int x, int y) const;
    void dig(int x, int y);

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& s) override;
    Info info() const override;
};

}  // namespace zt::arcade
