#pragma once
// Frog Hopper: a frog hops cell by cell from the bottom bank across five road lanes,
// a middle bank and four river lanes into the five homes of the top bank. Cars kill
// it on the road; in the river it rides logs, lily pads and shells. Each frog has 30
// seconds; five filled homes start the next level with faster lanes.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arcade/game.hpp"

namespace zt::arcade {

inline constexpr int CELL = 16;   // the hopper's cell: 10 columns by 12 rows

struct LaneSpec {
    int row = 0;
    int d = 1;            // +1 moves right, -1 left
    double sp = 0;        // pixels per second at level 1
    int len = 1;          // object length in cells
    int count = 1;
    std::string_view kind;
};
inline constexpr std::array<LaneSpec, 4> RIVER{{
    {1, +1, 20, 3, 2, "log"}, {2, -1, 28, 2, 3, "pad"}, {3, +1, 16, 4, 2, "log"}, {4, -1, 24, 2, 3, "shell"}}};
inline constexpr std::array<LaneSpec, 5> ROAD{{
    {6, -1, 26, 2, 2, "truck"}, {7, +1, 44, 1, 3, "car"}, {8, -1, 34, 1, 3, "car"},
    {9, +1, 58, 1, 2, "racer"}, {10, -1, 30, 1, 3, "car"}}};
inline constexpr std::array<std::string_view, 3> RIDE{"log", "pad", "shell"};
inline constexpr std::array<int, 5> HOMES{1, 3, 5, 7, 9};
inline const std::vector<char> CAR_COL{'y', 'c', 'k', 'l', 'p'};
// The frog sprite's turn by facing, degrees anticlockwise.
inline constexpr std::array<std::pair<std::string_view, double>, 4> FROG_ROT{
    {{"up", 0}, {"left", 90}, {"down", 180}, {"right", -90}}};
double frog_rot(std::string_view facing);

class FrogHopper : public Game {
public:
    static constexpr Controls CONTROLS{"ARROWS: HOP", "RIDE LOGS AND PADS", "AVOID CARS + WATER", "FILL ALL 5 HOMES"};
    static constexpr double PERIOD = 240;   // every lane's objects wrap around this length

    struct Lane {
        int row = 0;
        int d = 1;
        double sp = 0;
        int len = 16;            // pixels
        std::vector<double> xs;  // positions, each in 0..240
        std::string_view kind;
        char col = 'y';
    };

    explicit FrogHopper(Rng& rng);

    std::set<int> filled;               // home columns filled this level
    std::string_view facing = "up";     // the last hop's direction, kept across frogs
    std::vector<Lane> lanes;            // river lanes, then road lanes
    // The current frog.
    double fx = 64;                     // left edge
    int row = 11;
    int best = 11;                      // the nearest row to the homes it has reached
    double timer = 30.0;
    double dead = 0;                    // 0 alive, else seconds since death
    std::string_view how;               // "time", "splat", "splash" or "squash"
    double hop = 0;                     // seconds left of the hop lift

    void respawn();
    Lane* lane(int r);
    static std::vector<std::pair<double, double>> objects(const Lane& l);
    void die(std::string_view cause);
    double factor() const { return 1 + 0.15 * (level - 1); }

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& s) override;
    Info info() const override;

private:
    void land(double dt);
    void draw_lane(Surface& s, const Lane& l) const;
};

}  // namespace zt::arcade
