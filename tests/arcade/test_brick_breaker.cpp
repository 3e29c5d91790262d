#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arcade/block_dropper.hpp"
#include "arcade/brick_breaker.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using BB = BrickBreaker;

// The ball in flight at (x, y) with velocity (vx, vy), its speed the velocity's length.
void fly(BB& g, double x, double y, double vx, double vy) {
    g.stuck = false;
    g.bx = x;
    g.by = y;
    g.vx = vx;
    g.vy = vy;
    g.speed = std::hypot(vx, vy);
}

TEST(BrickBreaker, WallsGetTougherAndBombedByLevel) {
    struct Case {
        int level, tough_rows, bombs;
        double speed;
    };
    for (const Case c : {Case{1, 0, 0, 95}, Case{2, 1, 2, 105}, Case{3, 2, 3, 115}, Case{6, 2, 3, 145}}) {
        SCOPED_TRACE(c.level);
        Harness<BB> h(c.level);
        BB& g = *h.game;
        while (g.level < c.level) g.next_level();
        ASSERT_EQ(g.bricks.size(), 48u);
        int bombs = 0;
        for (std::size_t i = 0; i < 48; ++i) {
            const BB::Brick& k = g.bricks[i];
            EXPECT_EQ(k.row, int(i / 8));
            EXPECT_EQ(k.rect, (Rect{4 + 19 * int(i % 8), 30 + 9 * k.row, 18, 7}));
            EXPECT_EQ(k.pts, 60 - 10 * k.row);
            EXPECT_EQ(k.hp, k.row < c.tough_rows ? 2 : 1);
            if (k.bomb) {
                ++bombs;
                EXPECT_GE(k.row, 2);
            }
        }
        EXPECT_EQ(bombs, c.bombs);
        EXPECT_TRUE(g.stuck);
        EXPECT_DOUBLE_EQ(g.speed, c.speed);
    }
}

TEST(BrickBreaker, TheBallRidesThePaddleUntilLaunched) {
    Harness<BB> h(9);
    BB& g = *h.game;
    h.frames(10, {Action::left});
    EXPECT_DOUBLE_EQ(g.px, 80 - 140 * 10 / 64.0);
    h.frames(200, {Action::left, Action::run});
    EXPECT_DOUBLE_EQ(g.px, 17);          // held at the left wall
    EXPECT_DOUBLE_EQ(g.bx, 17);
    EXPECT_DOUBLE_EQ(g.by, 176);
    h.frame({Action::a});
    EXPECT_FALSE(g.stuck);
    EXPECT_DOUBLE_EQ(g.by, 176);         // it leaves next frame
    EXPECT_NEAR(std::hypot(g.vx, g.vy), 95, 1e-9);
    EXPECT_LT(g.vy, 0);
    EXPECT_LE(std::abs(std::atan2(g.vx, -g.vy)), 35 * std::numbers::pi / 180 + 1e-12);
    EXPECT_TRUE(h.played("select"));
    h.frame();
    EXPECT_LT(g.by, 176);
}

TEST(BrickBreaker, BricksBreakToughOnesBounceAndTheBallSpeedsUp) {
    Harness<BB> h;
    BB& g = *h.game;
    g.next_level();                      // level 2: the top row takes two hits
    const BB::Brick target = g.bricks[3];   // top row, x 61..78, y 30..36
    fly(g, 70, 28.5, 0, 100);            // coming down on it from above the wall
    h.draw();
    EXPECT_EQ(h.px(70, 31), gfx::C('3'));   // a tough brick is grey
    h.frame();                           // 100/64 px down: the ball's box reaches row 30
    EXPECT_EQ(g.bricks[3].hp, 1);
    EXPECT_EQ(g.bricks.size(), 48u);
    EXPECT_DOUBLE_EQ(g.by, 28.5);        // put back and bounced up
    EXPECT_LT(g.vy, 0);
    EXPECT_NEAR(g.speed, 101.2, 1e-9);
    EXPECT_NEAR(std::hypot(g.vx, g.vy), 101.2, 1e-9);
    EXPECT_TRUE(h.played("bump"));
    h.draw();
    EXPECT_EQ(h.px(70, 31), gfx::C('r'));   // now in its row's colour
    EXPECT_EQ(h.px(70, 35), gfx::C('R'));

    fly(g, 70, 28.5, 0, 100);
    h.frame();
    EXPECT_EQ(g.bricks.size(), 47u);
    EXPECT_EQ(g.score, target.pts);
    EXPECT_TRUE(h.played("hit"));

    g.level = 11;
    g.stick();
    EXPECT_DOUBLE_EQ(g.speed, 195);      // above the cap until the first touch
    fly(g, 108, 28.5, 0, 195);
    h.frame();
    EXPECT_DOUBLE_EQ(g.speed, 190);
}

TEST(BrickBreaker, ABombBlowsUpItsRowAndCanEndTheWall) {
    Harness<BB> h;
    BB& g = *h.game;
    for (BB::Brick& k : g.bricks) k.bomb = false;
    g.bricks[26].bomb = true;            // row 3 (30 pts), column 2: x 42..59, y 57..63
    g.bricks.erase(g.bricks.begin() + 34);   // the brick below it, so the ball can get there
    fly(g, 50, 66, 0, -100);
    h.frame();
    EXPECT_EQ(g.bricks.size(), 39u);
    EXPECT_TRUE(std::none_of(g.bricks.begin(), g.bricks.end(), [](const BB::Brick& k) { return k.row == 3; }));
    EXPECT_EQ(g.score, 8 * 30);
    ASSERT_TRUE(g.blast);
    EXPECT_DOUBLE_EQ(g.blast->x, 51);
    EXPECT_DOUBLE_EQ(g.blast->y, 60);
    EXPECT_DOUBLE_EQ(g.banner_t, 1.0);
    EXPECT_TRUE(h.played("shatter"));
    h.draw();
    EXPECT_GT(h.count(gfx::WHITE, Rect{40, 100, 80, 8}) + h.count(gfx::YELLOW, Rect{40, 100, 80, 8}), 20);
    g.stuck = true;                      // parked while the banner and the ring run out
    h.frames(64);
    EXPECT_DOUBLE_EQ(g.banner_t, 0);
    EXPECT_FALSE(g.blast);               // the ring is gone after 0.4 s

    // The wall's last row, blown up by its bomb: the next level comes in that sub-step.
    std::erase_if(g.bricks, [](const BB::Brick& k) { return k.row != 5; });
    g.bricks[4].bomb = true;
    g.score = 0;
    fly(g, 4 + 19 * 4 + 9, 84, 0, -100);
    h.frame();
    EXPECT_EQ(g.level, 2);
    EXPECT_EQ(g.score, 8 * 10 + 500);
    EXPECT_EQ(g.bricks.size(), 48u);
    EXPECT_TRUE(g.stuck);
    EXPECT_TRUE(h.played("level"));
}

TEST(BrickBreaker, ThePaddleAimsTheBallByWhereItStrikes) {
    struct Case {
        double offset;   // ball x minus paddle centre
        double degrees;  // from straight up, to the right
    };
    for (const Case c : {Case{0, 0}, Case{7, 30}, Case{-14, -60}, Case{14.5, 60}}) {
        SCOPED_TRACE(c.offset);
        Harness<BB> h;
        BB& g = *h.game;
        fly(g, 80 + c.offset, 176, 0, 64);
        h.frame();                       // 1 px down: the box meets the paddle's top row
        EXPECT_NEAR(g.vx, std::sin(c.degrees * std::numbers::pi / 180) * 64, 1e-9);
        EXPECT_NEAR(g.vy, -std::cos(c.degrees * std::numbers::pi / 180) * 64, 1e-9);
        EXPECT_DOUBLE_EQ(g.by, 176);
        EXPECT_TRUE(h.played("place"));
    }
    Harness<BB> h;
    BB& g = *h.game;
    fly(g, 80, 178, 10, -64);            // inside the paddle but going up: left alone
    h.frame();
    EXPECT_LT(g.by, 178);
    EXPECT_FALSE(h.played("place"));
}

TEST(BrickBreaker, WallsAndTheTopBounceTheBall) {
    Harness<BB> h;
    BB& g = *h.game;
    fly(g, 155.5, 120, 64, 0);
    h.frame();
    EXPECT_DOUBLE_EQ(g.bx, 156);
    EXPECT_LT(g.vx, 0);
    fly(g, 80, 16.5, 0, -64);            // the top bounce keeps the ball where it got to
    h.frame();
    EXPECT_DOUBLE_EQ(g.by, 15.5);
    EXPECT_GT(g.vy, 0);
    EXPECT_TRUE(h.played("blip"));
}

TEST(BrickBreaker, AFastBallMovesInSmallStepsAndCannotTunnel) {
    Harness<BB> h(1, 0.05);
    BB& g = *h.game;
    // At 190 px/s a 0.05 s frame is 9.5 px: one step from y 38 would land at 28.5,
    // past the top row (30..36) without touching it.
    g.bricks.resize(8);
    fly(g, 13, 38, 0, -190);
    h.frame();
    EXPECT_EQ(g.bricks.size(), 7u);
    EXPECT_EQ(g.bricks[0].rect.x, 23);   // the brick at (4, 30) is the one gone
    EXPECT_GT(g.vy, 0);
}

TEST(BrickBreaker, LostBallsPauseThenComeBackThenTheGameEnds) {
    Harness<BB> h;
    BB& g = *h.game;
    for (int ball = 3; ball >= 1; --ball) {
        g.level = 2;
        fly(g, 40, 193, 0, 200);
        h.frame();
        EXPECT_DOUBLE_EQ(g.lost, 0.001);
        EXPECT_TRUE(h.played("ko"));
        const double paddle = g.px;
        h.frames(63, {Action::right});
        EXPECT_DOUBLE_EQ(g.px, paddle);  // frozen while the ball is gone
        EXPECT_EQ(*g.lives, ball);
        EXPECT_FALSE(g.over);
        h.frame();
        EXPECT_EQ(*g.lives, ball - 1);
        if (ball > 1) {
            EXPECT_TRUE(g.stuck);
            EXPECT_DOUBLE_EQ(g.speed, 105);   // the level's launch speed again
        }
    }
    EXPECT_TRUE(g.over);
    EXPECT_EQ(g.info(), (Info{{"LEVEL", "2"}, {"BALLS", "0"}}));
}

TEST(BrickBreaker, ThePicture) {
    Harness<BB> h(2);
    BB& g = *h.game;
    g.next_level();                      // bombs on the wall
    g.t = 0.4;                           // int(3 t) odd: the launch hint shows
    g.score = 1230;
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    EXPECT_EQ(h.px(4, 14), Color(14, 10, 40));
    EXPECT_EQ(h.px(8, 14), Color(18, 14, 50));     // checker band 14: squares from x 8
    EXPECT_EQ(h.px(4, 24), Color(18, 14, 50));     // band 22: from x 0
    EXPECT_EQ(h.px(80, 12), Color(150, 150, 180));
    EXPECT_EQ(h.px(1, 100), Color(150, 150, 180));
    EXPECT_EQ(h.px(158, 100), Color(150, 150, 180));
    EXPECT_GT(h.count(gfx::WHITE, Rect{60, 2, 40, 8}), 20);   // 001230
    const Rect p = g.paddle();
    EXPECT_EQ(p, (Rect{66, 178, 28, 4}));
    EXPECT_EQ(h.px(66, 178), gfx::C('c'));
    EXPECT_EQ(h.px(67, 178), gfx::WHITE);
    EXPECT_EQ(h.px(70, 178), gfx::WHITE);
    EXPECT_EQ(h.px(71, 178), gfx::C('c'));
    EXPECT_EQ(h.px(80, 181), gfx::C('b'));
    EXPECT_EQ(h.px(80, 176), gfx::WHITE);          // the ball on the paddle
    EXPECT_GT(h.count(gfx::YELLOW, Rect{50, 150, 60, 6}), 10);   // Z: LAUNCH
    for (const BB::Brick& k : g.bricks) {
        if (!k.bomb) continue;
        EXPECT_EQ(h.px(k.rect.x + 9, k.rect.y + 2), gfx::C('y'));     // the bomb's face
        EXPECT_EQ(h.px(k.rect.x + 8, k.rect.y + 3), gfx::BLACK);      // an eye
        EXPECT_EQ(h.px(k.rect.x + 1, k.rect.y + 5), gfx::C(block_shade(k.col, '2')));
    }
    g.t = 0.7;                           // int(3 t) even: no hint
    h.draw();
    EXPECT_EQ(h.count(gfx::YELLOW, Rect{50, 150, 60, 6}), 0);
}

}  // namespace
}  // namespace zt::arcade
