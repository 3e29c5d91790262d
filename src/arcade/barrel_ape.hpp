#pragma once
// Barrel Ape: climb six girders joined by ladders to the top while the ape throws
// barrels that roll along them, drop off the open ends and now and then down a
// ladder. Jumping a barrel scores, a hammer smashes them for a while, and the bonus
// left at the top is paid; the next level is faster.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "arcade/game.hpp"

namespace zt::arcade {

struct Span { int from = 0, to = 0; };
struct Ladder { int x = 0, base = 0; };   // from girder base up to base + 1
struct HammerSpot { int x = 0, girder = 0; };

inline constexpr std::array<int, 6> GIRDER_Y{184, 152, 120, 88, 56, 30};
inline constexpr std::array<Span, 6> GIRDER_SPAN{{{0, 160}, {12, 160}, {0, 148}, {12, 160}, {0, 148}, {60, 116}}};
// In search order.
inline constexpr std::array<Ladder, 7> LADDERS{{{120, 0}, {36, 1}, {96, 1}, {128, 2}, {40, 3}, {100, 3}, {88, 4}}};
inline constexpr std::array<HammerSpot, 2> HAMMERS{{{22, 1}, {140, 3}}};

class BarrelApe : public Game {
public:
    static constexpr Controls CONTROLS{"LEFT/RIGHT: WALK", "UP/DOWN: LADDERS", "Z: JUMP BARRELS", "CLIMB TO THE TOP!"};

    enum class State { walk, climb, jump };
    enum class Roll { roll, fall, down };
    struct Barrel {
        double x = 0, y = 0;   // centre x, bottom y
        int lv = 0;            // the girder rolled on, or left while falling
        int d = 1;
        double vy = 0;
        Roll state = Roll::roll;
        bool jumped = false;
        std::optional<int> ladder = std::nullopt;   // x of the last ladder decided on this girder
    };
    struct Pop { double x = 0, y = 0, age = 0; std::string text; };

    explicit BarrelApe(Rng& rng);

    double x = 20, y = 184;   // centre x, feet y
    int lv = 0;
    double vy = 0;
    State state = State::walk;
    int facing = 1;
    std::optional<Ladder> climb;
    double jx = 0;
    std::vector<Barrel> barrels;
    double throw_t = 1.5;
    double hammer = 0;
    std::vector<HammerSpot> hammers;
    double dead = 0;
    double win_t = 0;
    double bonus = 3000;
    std::vector<Pop> pops;
    double toss = 0;

    void new_level();
    static bool on_girder(double x, int lv);
    static std::optional<Ladder> ladder_at(double x, int lv, bool up);
    double speed() const { return 46 + 6 * level; }

    void update(double dt, inputs::Input& inp) override;
    void move_player(double dt, inputs::Input& inp);
    void move_barrels(double dt);
    void draw(Surface& s) override;
    Info info() const override;
};

}  // namespace zt::arcade
