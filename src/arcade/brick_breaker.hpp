#pragma once
// Brick Breaker: a paddle returns a ball against a wall of 6 rows of 8 bricks. Later
// walls have tough top rows that take two hits and bomb bricks that blow up their row.
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "arcade/game.hpp"

namespace zt::arcade {

// Colour letter and points of each row, top first.
inline constexpr std::array<std::pair<char, int>, 6> BRICK_ROWS{
    {{'r', 60}, {'o', 50}, {'y', 40}, {'g', 30}, {'c', 20}, {'p', 10}}};

// A small yellow block with a face, a spark lit over its top-left corner.
inline constexpr std::array<std::string_view, 7> BOMB_BRICK{
    "y.y........",
    ".w000000000",
    "y.0wyyyyyY0",
    "..0y0yy0yY0",
    "..0yyyyyyY0",
    "..0yy00yyY0",
    "..000000000",
};

class BrickBreaker : public Game {
public:
    static constexpr Controls CONTROLS{"LEFT/RIGHT: MOVE", "HOLD RUN: FAST", "Z: LAUNCH BALL", ""};
    static constexpr int TOP = 14;   // the playfield's top; the wall bar lies on rows 12 and 13

    struct Brick {
        Rect rect;
        char col = 'r';
        int pts = 0;
        int hp = 1;
        int row = 0;
        bool bomb = false;
    };
    struct Blast {
        double x = 0, y = 0, age = 0;
    };

    explicit BrickBreaker(Rng& rng);

    double px = 80;   // the paddle's centre
    int pw = 28;
    std::vector<Brick> bricks;
    double banner_t = 0;
    std::optional<Blast> blast;
    bool stuck = true;
    double speed = 95;
    double bx = 80, by = 176, vx = 0, vy = 0;
    double lost = 0;   // 0 in play, else seconds since the ball fell out

    void next_level();
    void stick();
    void launch();
    void set_speed(double v);
    Rect ball() const;
    Rect paddle() const;
    bool hit_brick();

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& s) override;
    Info info() const override;
};

}  // namespace zt::arcade
