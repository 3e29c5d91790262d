#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arcade/pong_paddle.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using PP = PongPaddle;

constexpr double DEG = std::numbers::pi / 180;

// The ball in play at (x, y) with velocity (vx, vy).
void fly(PP& g, double x, double y, double vx, double vy) {
    g.wait = 0;
    g.bx = x;
    g.by = y;
    g.vx = vx;
    g.vy = vy;
    g.speed = std::hypot(vx, vy);
}

TEST(PongPaddle, TheServeWaitsBlinkingThenGoesTowardTheCpu) {
    Harness<PP> h(6);
    PP& g = *h.game;
    EXPECT_EQ(g.dir, 1);
    EXPECT_DOUBLE_EQ(g.speed, 91);
    g.t = 0.1;                           // int(6 t) even: the waiting ball is hidden
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    EXPECT_EQ(h.count(gfx::C('y')), 0);
    g.t = 0.2;
    h.draw();
    EXPECT_EQ(h.count(gfx::C('y'), Rect{78, 102, 4, 4}), 16);
    g.t = 0;
    h.frames(63);
    EXPECT_DOUBLE_EQ(g.vx, 0);
    h.frame();                           // 1.0 s: released, and it moves only from the next frame
    EXPECT_TRUE(h.played("select"));
    EXPECT_DOUBLE_EQ(g.bx, 80);
    EXPECT_GT(g.vx, 0);
    EXPECT_NEAR(std::hypot(g.vx, g.vy), 91, 1e-9);
    EXPECT_LE(std::abs(std::atan2(g.vy, g.vx)), 30 * DEG + 1e-12);
    h.frame();
    EXPECT_GT(g.bx, 80);
}

TEST(PongPaddle, ReturnsLeaveByWhereTheyStrikeAndSpeedUp) {
    struct Case {
        double offset;   // ball y minus paddle centre
        double degrees;  // below the horizontal
    };
    for (const Case c : {Case{0, 0}, Case{6, 27.5}, Case{-12, -55}, Case{14, 55}}) {
        SCOPED_TRACE(c.offset);
        Harness<PP> h;
        PP& g = *h.game;
        g.py = 100;
        fly(g, 15, 100 + c.offset, -64, 0);   // one px short of the paddle's zone
        h.frame();
        EXPECT_NEAR(g.vx, std::cos(c.degrees * DEG) * 70, 1e-9);
        EXPECT_NEAR(g.vy, std::sin(c.degrees * DEG) * 70, 1e-9);
        EXPECT_EQ(g.score, 10);
        EXPECT_EQ(g.rally, 1);
        EXPECT_TRUE(h.played("place"));
    }
    Harness<PP> h;
    PP& g = *h.game;
    g.py = 100;
    fly(g, 15, 115, -64, 0);             // 15 below the centre: missed
    h.frame();
    EXPECT_LT(g.vx, 0);
    EXPECT_EQ(g.score, 0);

    g.cy = 100;
    fly(g, 145, 100, 215, 0);            // the CPU's return: no points, no rally, capped at 220
    h.frame();
    EXPECT_NEAR(g.vx, -220, 1e-9);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.rally, 0);
}

TEST(PongPaddle, PointsServeTowardTheLoserOfTheLastAndRaiseTheLevel) {
    Harness<PP> h;
    PP& g = *h.game;
    for (int point = 1; point <= 4; ++point) {
        g.rally = 5;
        fly(g, 164, 100, 64, 0);
        g.cy = 30;                       // nowhere near
        h.frame();
        EXPECT_EQ(g.me, point);
        EXPECT_EQ(g.dir, -1);
        EXPECT_EQ(g.rally, 0);
        EXPECT_DOUBLE_EQ(g.wait, 1.0);
        EXPECT_DOUBLE_EQ(g.bx, 80);
    }
    EXPECT_EQ(g.score, 3 * 100 + 200);   // the third point pays at level 1, then the level rises
    EXPECT_EQ(g.level, 2);
    EXPECT_DOUBLE_EQ(g.speed, 97);
    EXPECT_TRUE(h.played("coin"));
    EXPECT_TRUE(h.played("level"));
    EXPECT_EQ(g.info(), (Info{{"LEVEL", "2"}, {"BALLS", "3"}, {"RALLY", "0"}}));
}

TEST(PongPaddle, ThreeMissesEndTheGameAtOnce) {
    Harness<PP> h;
    PP& g = *h.game;
    for (int miss = 1; miss <= 3; ++miss) {
        g.dir = -1;
        fly(g, -3.5, 100, -64, 0);
        g.py = 180;
        h.frame();
        EXPECT_EQ(g.cpu, miss);
        EXPECT_EQ(*g.lives, 3 - miss);
        EXPECT_EQ(g.over, miss == 3);
    }
    EXPECT_TRUE(h.played("ko"));
    EXPECT_EQ(g.dir, -1);                // no serve after the last ball
    const double bx = g.bx, py = g.py;
    h.frames(10, {Action::up});
    EXPECT_DOUBLE_EQ(g.bx, bx);          // afterwards only the clock runs
    EXPECT_DOUBLE_EQ(g.py, py);
    EXPECT_DOUBLE_EQ(g.t, 13 / 64.0);

    Harness<PP> h2;
    h2.game->dir = -1;
    fly(*h2.game, -3.5, 100, -64, 0);
    h2.game->py = 180;
    h2.frame();
    EXPECT_EQ(h2.game->dir, 1);          // after a miss the serve goes to the CPU
}

TEST(PongPaddle, PaddlesMoveAtTheirSpeedsWithinTheCourt) {
    Harness<PP> h;
    PP& g = *h.game;
    h.frames(16, {Action::up});
    EXPECT_DOUBLE_EQ(g.py, 104 - 120 * 16 / 64.0);
    h.frames(16, {Action::up, Action::down});   // both cancel out
    EXPECT_DOUBLE_EQ(g.py, 74);
    h.frames(64, {Action::up, Action::run});
    EXPECT_DOUBLE_EQ(g.py, 28);

    // The CPU chases a ball coming its way at 72 px/s at level 1, else heads home.
    g.cy = 104;
    fly(g, 40, 180, 100, 0);
    h.frames(32);
    EXPECT_DOUBLE_EQ(g.cy, 104 + 72 * 32 / 64.0);
    fly(g, 40, 180, -100, 0);
    h.frames(16);
    EXPECT_DOUBLE_EQ(g.cy, 140 - 72 * 16 / 64.0);
    fly(g, 40, 105, 1, 0);               // no overshoot when it is nearly there
    g.cy = 104.5;
    h.frame();
    EXPECT_DOUBLE_EQ(g.cy, g.by);
}

TEST(PongPaddle, APlayerWhoNeverMissesNeverLoses) {
    Harness<PP> h(8);
    PP& g = *h.game;
    for (int f = 0; f < 64 * 300; ++f) {
        g.py = std::clamp(g.by - 10, 28.0, 180.0);   // the perfect player, hitting steep returns
        h.frame();
        ASSERT_GE(g.by, 18);
        ASSERT_LE(g.by, 190);
    }
    EXPECT_EQ(*g.lives, 3);
    EXPECT_FALSE(g.over);
    EXPECT_GT(g.me, 0);                  // the CPU's paddle is slow: steep balls beat it
    EXPECT_EQ(g.level, 1 + g.me / 3);
}

TEST(PongPaddle, ThePicture) {
    Harness<PP> h;
    PP& g = *h.game;
    g.me = 7;
    g.cpu = 2;
    g.score = 420;
    g.py = 50.7;
    fly(g, 120.9, 60.2, 10, 10);
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    const Color line{200, 200, 210};
    EXPECT_EQ(h.px(0, 14), line);
    EXPECT_EQ(h.px(159, 15), line);
    EXPECT_EQ(h.px(79, 18), line);       // the dashes
    EXPECT_EQ(h.px(80, 21), line);
    EXPECT_EQ(h.px(79, 22), Color(8, 8, 12));
    EXPECT_EQ(h.px(79, 26), line);
    EXPECT_EQ(h.px(8, 38), gfx::WHITE);  // the player's paddle: rows 38 to 61
    EXPECT_EQ(h.px(11, 61), gfx::WHITE);
    EXPECT_EQ(h.px(8, 62), Color(8, 8, 12));
    EXPECT_EQ(h.px(148, 92), gfx::WHITE);   // the CPU's at 104: rows 92 to 115
    EXPECT_EQ(h.px(151, 115), gfx::WHITE);
    EXPECT_EQ(h.count(gfx::C('y'), Rect{118, 58, 4, 4}), 16);   // the ball
    EXPECT_GT(h.count(gfx::WHITE, Rect{50, 22, 20, 16}), 20);    // 7
    EXPECT_GT(h.count(gfx::WHITE, Rect{90, 22, 20, 16}), 20);    // 2
    EXPECT_GT(h.count(gfx::WHITE, Rect{4, 2, 30, 8}), 20);       // 00420
    EXPECT_GT(h.count(gfx::LIGHT, Rect{10, 20, 12, 5}), 8);      // YOU
    EXPECT_GT(h.count(gfx::LIGHT, Rect{138, 20, 12, 5}), 8);     // CPU
}

}  // namespace
}  // namespace zt::arcade
