#include <gtest/gtest.h>

#include <cmath>

#include "arcade/catalogue.hpp"
#include "arcade/jetpack_kid.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using JK = JetpackKid;
constexpr double MOVE = 62.0 / 64;   // one step of scrolling at the start speed

// Flying past the first boost, the safety second over, nothing on screen.
void flying(Harness<JK>& h) {
    h.frame({}, {Action::a});
    JK& g = *h.game;
    g.safe = 0;
    g.y = 90;
    g.vy = 0;
    g.gap_t = 1e9;
}

// Whether the kid's sprite shows at its place, unturned, centred on (40, y).
bool kid_drawn(const Harness<JK>& h, int y) { return h.shows(*card_sprite("jetpack_kid", true), 32, y - 8); }

TEST(JetpackKid, WaitsHoveringWithItsBanner) {
    Harness<JK> h(3);
    JK& g = *h.game;
    h.draw();
    EXPECT_TRUE(kid_drawn(h, 90));
    EXPECT_GT(h.count(gfx::WHITE, Rect{0, 118, 160, 12}), 30);   // "HOLD Z TO FLY" at t = 0
    EXPECT_GT(h.count(gfx::WHITE, Rect{50, 4, 60, 12}), 20);     // "00000"
    EXPECT_EQ(h.count(Color(60, 170, 70), Rect{0, 176, 160, 3}), 160 * 3);
    h.frames(100);
    EXPECT_FALSE(g.started);
    EXPECT_TRUE(g.pipes.empty());
    EXPECT_DOUBLE_EQ(g.safe, 1.0);   // the safety waits for the start too
    EXPECT_DOUBLE_EQ(g.gap_t, 40);
    EXPECT_DOUBLE_EQ(g.y, 90 + 3 * std::sin(3 * g.t));
    h.frame({}, {Action::up});   // up flies as well as Z
    EXPECT_TRUE(g.started);
    EXPECT_TRUE(g.boost);
    h.draw();
    EXPECT_EQ(h.count(gfx::WHITE, Rect{0, 118, 160, 12}) + h.count(gfx::YELLOW, Rect{0, 118, 160, 12}), 0);
    const Info info = g.info();
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[0].first, "PIPES");
    EXPECT_EQ(info[1].second, "3");
}

TEST(JetpackKid, FirstPairAfterFortyPixelsWithItsCoin) {
    Harness<JK> h(5);
    JK& g = *h.game;
    h.until([&] { return !g.pipes.empty(); }, 200, {Action::a});
    // 40 px at 62 px/s: the 42nd step of 1/64 s.
    EXPECT_EQ(h.steps, 42);
    ASSERT_EQ(g.pipes.size(), 1u);
    const JK::Pipe& p = g.pipes[0];
    EXPECT_EQ(p.gap, 66);
    EXPECT_GE(p.top, 26);
    EXPECT_LE(p.top, 160 - 66);
    EXPECT_NEAR(p.x, 170 - 62.0 / 64, 1e-9);   // made at 170, moved in the same frame
    ASSERT_EQ(g.coins.size(), 1u);
    EXPECT_NEAR(g.coins[0].x, 218 - 62.0 / 64, 1e-9);
    EXPECT_LE(std::abs(g.coins[0].y - (p.top + 33)), 10);
    EXPECT_TRUE(g.wisps.empty());   // no lanterns before 6 pipes
    EXPECT_GE(g.gap_t, 80 - 62.0 / 64 - 1e-9);
    EXPECT_LE(g.gap_t, 100);
}

TEST(JetpackKid, SpeedAndOpeningsByPipesPassed) {
    Harness<JK> h(1);
    JK& g = *h.game;
    const int pipes[] = {0, 1, 10, 20, 29, 30, 50};
    const double speeds[] = {62, 64, 82, 102, 120, 122, 122};
    const int gaps[] = {66, 65, 56, 46, 46, 46, 46};
    for (int i = 0; i < 7; ++i) {
        g.passed = pipes[i];
        EXPECT_EQ(g.speed(), speeds[i]);
        EXPECT_EQ(g.gap(), gaps[i]);
    }
}

TEST(JetpackKid, ScoringPipesAndCoins) {
    Harness<JK> h(2);
    JK& g = *h.game;
    flying(h);
    g.pipes = {JK::Pipe{24.5, 10, 150, false}};   // right edge 40.5: not yet past 40
    // After this frame's boost the kid's y is 89.9: its box is 35..44 by 83..94.
    g.coins = {PointF{44.9 + MOVE, 90}, PointF{45.01 + MOVE, 90}, PointF{35 + MOVE, 83}, PointF{35 + MOVE, 95}};
    g.safe = 0.5;   // coins are taken in the safety time too
    h.frame({}, {Action::a});
    EXPECT_EQ(g.passed, 1);   // moved 62/64 px this frame: its edge is now left of 40
    EXPECT_TRUE(g.pipes[0].scored);
    EXPECT_TRUE(h.played("blip"));
    EXPECT_EQ(g.score, 10 + 5 + 5);   // left and top edges in, right and bottom out
    EXPECT_EQ(g.coins.size(), 2u);
    EXPECT_TRUE(h.played("coin"));
    h.frame({}, {Action::a});
    EXPECT_EQ(g.passed, 1);   // scored once only
}

TEST(JetpackKid, CrashesAgainstPipesGroundAndLanterns) {
    struct Case {
        const char* what;
        double pipe_x, top;   // a pair (gap 40), or none when pipe_x is NaN
        double y;
        bool crash;
    };
    const double none = std::nan("");
    // One step without the jetpack from y: the kid falls 0.07 px, its box top y - 6.
    const Case cases[] = {
        {"through the opening", 30, 70, 90, false},
        {"top of the box at the opening", 30, 84, 90, false},
        {"top above the opening", 30, 85, 90, true},
        {"bottom at the opening's end", 30, 56, 90, false},   // bottom 96 == 56 + 40
        {"bottom below it", 30, 55, 90, true},
        {"pipe left, grown by one", 19.9, 0, 90, true},       // 19 + 17 > 35
        {"pipe one more left", 18.9, 0, 90, false},
        {"pipe right, grown by one", 45.9, 0, 90, true},      // 45 - 1 < 45
        {"pipe one more right", 46.5, 0, 90, false},
        {"low but above the ground", none, 0, 169.9, false},
        {"on the ground", none, 0, 170.5, true},
        {"the ceiling is no hazard", none, 0, 2, false},
    };
    for (const Case& c : cases) {
        Harness<JK> h(1);
        JK& g = *h.game;
        flying(h);
        g.y = c.y;
        if (!std::isnan(c.pipe_x)) g.pipes = {JK::Pipe{c.pipe_x + MOVE, c.top, 40, true}};
        h.frame();
        EXPECT_EQ(g.dead > 0, c.crash) << c.what << " y=" << g.y;
        EXPECT_EQ(h.played("ko"), c.crash);
    }
    // A lantern: both distances from its bobbing centre below 9. The kid holds at the ceiling.
    for (double dx : {8.9, -8.9, 9.1})
        for (double dy : {8.9, -8.9, 9.1}) {
            Harness<JK> h(1);
            JK& g = *h.game;
            flying(h);
            g.y = 10;
            const double ph = 1.0;
            g.wisps = {JK::Wisp{40 + dx + MOVE, 10 + dy - 14 * std::sin(ph + 2.5 / 64), ph}};
            h.frame({}, {Action::a});
            EXPECT_DOUBLE_EQ(g.y, 10);
            EXPECT_EQ(g.dead > 0, std::abs(dx) < 9 && std::abs(dy) < 9) << dx << " " << dy;
        }
}

TEST(JetpackKid, SafetyIgnoresTheGroundUntilItEnds) {
    Harness<JK> h(4);
    JK& g = *h.game;
    h.frame({}, {Action::a});
    h.until([&] { return g.y > 171; }, 400);
    EXPECT_GT(g.safe, 0);
    EXPECT_EQ(g.dead, 0);
    h.until([&] { return g.dead > 0; }, 400);
    EXPECT_EQ(g.safe, 0);
    EXPECT_GT(g.y, 170);
    EXPECT_DOUBLE_EQ(g.t, 1.0);   // the frame the second ran out
}

TEST(JetpackKid, CrashPauseClearsNearPipesAndWaitsAgain) {
    Harness<JK> h(6);
    JK& g = *h.game;
    flying(h);
    g.pipes = {JK::Pipe{30, 120, 46, false}, JK::Pipe{119, 40, 50, false}, JK::Pipe{125, 40, 50, false}};
    g.wisps = {JK::Wisp{100, 150, 0}, JK::Wisp{140, 150, 0}};
    g.coins = {PointF{60, 20}, PointF{100, 20}};
    g.score = 50;
    h.frame();
    ASSERT_GT(g.dead, 0);   // into the upper pipe at x 30
    g.vy = 0;               // level, so the picture checks below see the unturned sprite
    const double x0 = g.pipes[2].x;
    h.draw();
    EXPECT_TRUE(kid_drawn(h, 90));
    int n = 0;
    bool blinked = false;
    while (g.dead > 0 && n < 200) {
        h.frame({}, {Action::a});   // nothing moves, the button waits
        ++n;
        if (g.dead <= 0) break;
        EXPECT_DOUBLE_EQ(g.pipes[2].x, x0);
        if (static_cast<int>(10 * g.dead) == 1) {
            h.draw();
            blinked = !kid_drawn(h, 90);
        }
    }
    EXPECT_TRUE(blinked);
    EXPECT_EQ(n, 84);   // 0.001 + 84 / 64 is the first past 1.3
    EXPECT_EQ(*g.lives, 2);
    EXPECT_FALSE(g.started);
    EXPECT_DOUBLE_EQ(g.safe, 1.0);
    EXPECT_DOUBLE_EQ(g.y, 90);
    ASSERT_EQ(g.pipes.size(), 1u);   // more than 120 stays; 30 and 119 go
    EXPECT_DOUBLE_EQ(g.pipes[0].x, x0);
    ASSERT_EQ(g.wisps.size(), 1u);
    EXPECT_EQ(g.coins.size(), 2u);   // coins stay
    EXPECT_EQ(g.score, 50);
    h.frames(30);
    EXPECT_FALSE(g.started);   // waits for a boost however close the pipe is
    EXPECT_DOUBLE_EQ(g.pipes[0].x, x0);
    // The third crash ends the game 1.3 s later.
    *g.lives = 1;
    flying(h);
    g.y = 175;
    h.frame();
    ASSERT_GT(g.dead, 0);
    h.until([&] { return g.over; }, 200);
    EXPECT_EQ(*g.lives, 0);
    EXPECT_EQ(g.info()[1].second, "0");
}

TEST(JetpackKid, LanternsBehindSomePairsFromTheSixthPipe) {
    Harness<JK> h(9);
    JK& g = *h.game;
    flying(h);
    g.passed = 6;
    int pairs = 0, lit = 0;
    for (int i = 0; i < 400; ++i) {
        g.pipes.clear();
        g.wisps.clear();
        g.coins.clear();
        g.gap_t = 0;
        g.y = 90;
        g.safe = 1;   // nothing can hit
        h.frame({}, {Action::a});
        ASSERT_EQ(g.pipes.size(), 1u);
        ++pairs;
        if (!g.wisps.empty()) {
            ++lit;
            const JK::Wisp& w = g.wisps[0];
            EXPECT_DOUBLE_EQ(w.y, g.pipes[0].top + g.pipes[0].gap / 2.0);
            EXPECT_GE(w.ph, 2.5 / 64);
            EXPECT_LT(w.ph, 6 + 2.5 / 64);
        }
    }
    EXPECT_GT(lit, pairs * 35 / 100);
    EXPECT_LT(lit, pairs * 55 / 100);
}

TEST(JetpackKid, TheTiltLeavesTheSpriteCacheAlone) {
    Harness<JK> h(7);
    JK& g = *h.game;
    flying(h);
    g.safe = 1e9;
    g.gap_t = 40;
    h.frames(10, {Action::a});
    h.draw();
    const std::size_t cached = sprite_cache_size();
    for (int f = 0; f < 1500; ++f) {
        h.frame({}, {f % 90 < 40 ? Action::a : Action::b});
        h.draw();
    }
    EXPECT_EQ(sprite_cache_size(), cached);
    EXPECT_FALSE(g.pipes.empty());
}

}  // namespace
}  // namespace zt::arcade
