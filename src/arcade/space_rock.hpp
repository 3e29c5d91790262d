#pragma once
// Space Rock: a ship in the middle of the screen turns, thrusts and fires at drifting
// rocks; everything wraps around the edges. Big rocks split into two medium ones,
// medium into two small, small ones break up. A cleared wave brings more, faster rocks.
#include <array>
#include <vector>

#include "arcade/game.hpp"

namespace zt::arcade {

class SpaceRock : public Game {
public:
    static constexpr Controls CONTROLS{"LEFT/RIGHT: TURN", "UP: THRUST", "Z: FIRE", "SPLIT EVERY ROCK"};
    // By rock size (index 1 small, 2 medium, 3 big).
    static constexpr std::array<double, 4> RAD{0, 4, 7, 14};
    static constexpr std::array<int, 4> PTS{0, 100, 50, 20};
    static constexpr std::array<int, 4> SIDE{0, 9, 16, 32};   // the sprite's drawn size

    struct Rock { double x = 0, y = 0, vx = 0, vy = 0; int size = 3; bool flip = false; };
    struct Shot { double x = 0, y = 0, vx = 0, vy = 0, life = 0.8; };
    struct Bit { double x = 0, y = 0, vx = 0, vy = 0, age = 0; Color col; };

    explicit SpaceRock(Rng& rng);

    int wave = 0;                    // level follows it
    std::vector<Point> stars;
    // The ship in play.
    double x = 80, y = 96, vx = 0, vy = 0;
    double ang = 0;                  // degrees, 0 up, anticlockwise; never wrapped
    double safe = 2.0;               // seconds rocks still pass through it
    double dead = 0;                 // 0 alive, else seconds since the crash
    double cool = 0;
    bool thrust = false;
    std::vector<Shot> shots;
    std::vector<Bit> bits;
    std::vector<Rock> rocks;         // in the order made

    void respawn();
    void next_wave();
    void add_rock(double rx, double ry, int size);
    static double wrapdist(double ax, double ay, double bx, double by);
    void burst(double bx, double by, Color col, int n = 8);
    // Shoots the rock at index i: it goes, and a big or medium one leaves two smaller.
    void split(std::size_t i);
    PointF forward() const;

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& s) override;
    Info info() const override;
};

}  // namespace zt::arcade
