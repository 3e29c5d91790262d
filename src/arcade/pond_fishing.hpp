#pragma once
// Pond Fishing ("fish"): cast, wait for a bite, hook the fish in time, then land it
// with three presses timed to a marker sweeping a bar.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arcade/minigame.hpp"
#include "shell/gfx.hpp"

namespace zt::minigames {

struct Fish {
    std::string_view name;
    int points;
    double speed;   // marker speed factor
    double zone;    // green zone width, a fraction of the bar
    int weight;     // of the draw; the weights add up to 100
};

inline constexpr std::array<Fish, 5> FISH{{
    // name          points  speed  zone  weight
    {"Minnow",            8,   1.0, 0.34,     35},
    {"Perch",            14,   1.3, 0.27,     28},
    {"Bass",             22,   1.6, 0.22,     20},
    {"Pixel Carp",       35,   2.0, 0.17,     12},
    {"Golden Koi",       60,   2.5, 0.13,      5},
}};

class FishGame : public MiniGame {
public:
    FishGame(app::App& app, state::Json job, DoneFn on_done, std::optional<std::uint64_t> seed = std::nullopt);

    enum class State { cast, wait, bite, reel };

    State state = State::cast;
    double st_t = 0.0;               // seconds in the current state
    double wait = 0.0;               // how long the current wait for a bite lasts
    const Fish* fish = nullptr;      // the fish on the line
    int hits = 0;                    // good reels of this fish
    double mark = 0.0;               // the marker on the bar, 0..1
    int dirn = 1;
    double zone = 0.5;               // the green zone's left end on the bar
    std::string msg;
    Color msg_col = gfx::WHITE;
    double msg_t = 0.0;
    std::vector<std::string> caught;
    Point bob{};                     // the bobber's resting spot

    // Enters a state; casting again draws the bobber's next resting spot.
    void go(State s, double st = 0.0);
    // The message line, for 1 s.
    void tell(std::string text, Color col = gfx::WHITE);

    void setup() override;
    void play(double dt, inputs::Input& inp) override;
    void draw_game(Surface& surf) override;
    std::string score_text() const override;
};

}  // namespace zt::minigames
