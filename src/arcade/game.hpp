#pragma once
// The base of every arcade game and its contract with the cabinet, the registry of
// the fourteen games, and the small drawing helpers they share.
//
// The cabinet builds a play as GAMES row's make(rng) with its visit generator, calls
// update(dt, inp) once a frame in play (dt at most 0.05) and reads `over` after it;
// it calls draw(s) every frame on a 160 by 192 opaque screen it never clears, so a
// game paints all of it every time. It reads `score` and info(), and the row's
// CONTROLS without any instance. The attract demo is built with an Rng seeded 3 and
// only drawn, its `t` set to the cabinet's clock first.
//
// A new game: a class deriving from Game in its own file with a static
// `CONTROLS` (four lines), and one row in GAMES (games.cpp) naming make<ItsClass>.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arcade/catalogue.hpp"
#include "platform/mathx.hpp"
#include "platform/rng.hpp"
#include "platform/surface.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"

namespace zt::arcade {

inline constexpr int SW = 160, SH = 192;   // every game's screen

using Controls = std::array<std::string_view, 4>;
// Side-panel rows: (upper-case label, value as text).
using Info = std::vector<std::pair<std::string, std::string>>;

class Game {
public:
    explicit Game(Rng& rng_) : rng(rng_) {}
    virtual ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Rng& rng;                   // every random draw of the game comes from here
    int score = 0;
    bool over = false;          // set by the game when it has ended
    int level = 1;
    std::optional<int> lives;   // games with several lives set a count
    double t = 0.0;             // the game's own clock, advanced by update
    // When set, every effect the game plays is also appended here (tests listen).
    std::vector<std::string>* sfx_log = nullptr;

    virtual void update(double dt, inputs::Input& inp) { (void)dt, (void)inp; }
    virtual void draw(Surface& s) { s.fill(gfx::BLACK); }
    virtual Info info() const { return {{"LEVEL", std::to_string(level)}}; }

    // Plays an effect (and logs it when sfx_log is set).
    void sfx(std::string_view name);
};

using Factory = std::unique_ptr<Game> (*)(Rng&);
template <class G> std::unique_ptr<Game> make(Rng& rng) { return std::make_unique<G>(rng); }

struct GameEntry {
    std::string_view kind;
    Factory make = nullptr;
    Controls controls{};
};
// All fourteen kinds in KINDS order.
extern const std::array<GameEntry, 14> GAMES;
// The row of a kind; std::out_of_range for any other word.
const GameEntry& game_entry(std::string_view kind);
std::unique_ptr<Game> make_game(std::string_view kind, Rng& rng);

// ---- whole-pixel boxes ---------------------------------------------------------------

// A position as a whole pixel for boxes and drawing: the fraction dropped toward zero.
inline int whole(double v) { return trunc_int(v); }
// Each begins before the other ends on both axes: boxes that only touch do not overlap.
inline bool boxes_overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// v in at least `digits` digits with leading zeros ("00420"), as the score counters show it.
std::string zero_padded(int v, int digits);

// ---- drawing helpers ---------------------------------------------------------------

// Fill, then top row and left column lighter, then bottom row and right column darker.
void bevel(Surface& s, const Rect& r, Color col);
// n hearts from (x, y), 8 px apart; the first `full` red, the rest dim.
void hearts(Surface& s, int x, int y, int n, int full);
// FONT text centred on x = 80, top at y, black shadow; without col it blinks
// yellow and white ten times a second by t.
void banner(Surface& s, std::string_view text, int y, double t, std::optional<Color> col = std::nullopt);

}  // namespace zt::arcade
