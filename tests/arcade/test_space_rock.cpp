#include <gtest/gtest.h>

#include <cmath>

#include "arcade/space_rock.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using SR = SpaceRock;

constexpr Color SPACE{4, 4, 14};

// A still rock far from the ship and from the test's shots.
SR::Rock parked(int size = 3) { return SR::Rock{20, 20, 0, 0, size, false}; }

TEST(SpaceRock, TheFirstWaveComesInFromTheEdges) {
    for (std::uint64_t seed : {1, 2, 3, 4}) {
        Harness<SR> h(seed);
        SR& g = *h.game;
        EXPECT_EQ(g.wave, 1);
        EXPECT_EQ(g.level, 1);
        ASSERT_EQ(g.stars.size(), 30u);
        for (Point s : g.stars) EXPECT_TRUE(s.x >= 0 && s.x < 160 && s.y >= 0 && s.y < 192);
        ASSERT_EQ(g.rocks.size(), 3u);
        for (const SR::Rock& r : g.rocks) {
            EXPECT_EQ(r.size, 3);
            EXPECT_TRUE(r.x == 0 || r.x == 160 || r.y == 0 || r.y == 192) << r.x << "," << r.y;
            const double sp = std::hypot(r.vx, r.vy);
            EXPECT_TRUE(sp >= 14 * 1.06 - 1e-9 && sp <= 26 * 1.06 + 1e-9) << sp;
        }
        EXPECT_DOUBLE_EQ(g.x, 80);
        EXPECT_DOUBLE_EQ(g.y, 96);
        EXPECT_EQ(g.info(), (Info{{"WAVE", "1"}, {"SHIPS", "3"}, {"ROCKS", "3"}}));
    }
}

TEST(SpaceRock, DistancesMeasureAcrossTheEdges) {
    struct Case { double ax, ay, bx, by, d; };
    for (const Case c : {Case{2, 50, 158, 50, 4}, Case{80, 1, 80, 190, 3}, Case{1, 1, 158, 189, 5},
                         Case{10, 10, 13, 14, 5}, Case{0, 0, 80, 96, std::hypot(80, 96)}})
        EXPECT_NEAR(SR::wrapdist(c.ax, c.ay, c.bx, c.by), c.d, 1e-9);
}

TEST(SpaceRock, FourShotsAtMostEachPressTwelveHundredthsApart) {
    Harness<SR> h;
    SR& g = *h.game;
    g.rocks = {parked()};
    h.frame({Action::a});
    ASSERT_EQ(g.shots.size(), 1u);
    EXPECT_NEAR(g.shots[0].x, 80, 1e-9);
    EXPECT_NEAR(g.shots[0].y, 89, 1e-9);   // 7 px ahead, moving from the next frame
    EXPECT_TRUE(h.played("atk_blast"));
    h.frames(20, {Action::a});      // holding fires nothing
    EXPECT_EQ(g.shots.size(), 1u);
    h.frame({Action::a});
    h.frame({Action::a});           // within 0.12 s of the last: no shot
    EXPECT_EQ(g.shots.size(), 2u);
    for (int i = 0; i < 4; ++i) {
        h.frames(8);
        h.frame({Action::a});
    }
    EXPECT_EQ(g.shots.size(), 4u);  // one press found four in flight and fired nothing
    // A shot lives 0.8 s: it ages from the frame after it is fired.
    Harness<SR> h2;
    SR& g2 = *h2.game;
    g2.rocks = {parked()};
    h2.frame({Action::a});
    h2.frames(51);
    EXPECT_EQ(g2.shots.size(), 1u);
    h2.frame();
    EXPECT_TRUE(g2.shots.empty());
}

TEST(SpaceRock, ShotsWrapAndCarryTheShipsVelocity) {
    Harness<SR> h;
    SR& g = *h.game;
    g.rocks = {parked()};
    g.ang = 90;                     // facing left
    g.vx = 0;
    g.vy = 64;
    h.frame({Action::a});
    ASSERT_EQ(g.shots.size(), 1u);
    const double svy = g.shots[0].vy, svx = g.shots[0].vx;
    EXPECT_NEAR(svx, -210, 1e-9);
    EXPECT_NEAR(svy, g.vy, 1e-9);
    h.frames(40);                   // 0.625 s at 210 px/s to the left: across the left edge
    EXPECT_GT(g.shots[0].x, 80);
    EXPECT_LT(g.shots[0].x, 160);
}

TEST(SpaceRock, RocksSplitIntoSmallerOnesAndLaterShotsSeeTheFragments) {
    Harness<SR> h;
    SR& g = *h.game;
    g.safe = 100;
    g.rocks = {SR::Rock{40, 40, 0, 0, 3, false}, parked(1)};
    g.rocks[1].x = 140;
    g.shots = {SR::Shot{40, 40, 0, 0, 0.8}, SR::Shot{40, 40, 0, 0, 0.8}, SR::Shot{40, 40, 0, 0, 0.8}};
    h.frame();
    // Shot 1 splits the big rock, shot 2 the first medium fragment, shot 3 the second.
    EXPECT_TRUE(g.shots.empty());
    EXPECT_EQ(g.score, 20 + 50 + 50);
    ASSERT_EQ(g.rocks.size(), 5u);
    EXPECT_EQ(g.rocks[0].size, 1);   // the untouched small rock keeps its place
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(g.rocks[i].size, 1);
        EXPECT_NEAR(g.rocks[i].x, 40, 1.0);
    }
    EXPECT_TRUE(h.played("hit"));
    EXPECT_EQ(g.bits.size(), 24u);
    // A small rock breaks up: 100 points and a blip.
    h.sfx.clear();
    g.shots = {SR::Shot{141, 20, 0, 0, 0.8}};
    g.rocks[0].y = 20;
    h.frame();
    EXPECT_EQ(g.score, 220);
    EXPECT_EQ(g.rocks.size(), 4u);
    EXPECT_TRUE(h.played("blip"));
    // Reach is the rock's radius, strictly.
    for (const auto& [dx, hit] : {std::pair{13.9, true}, std::pair{14.0, false}}) {
        g.rocks = {SR::Rock{100, 150, 0, 0, 3, false}};
        g.shots = {SR::Shot{100 + dx, 150, 0, 0, 0.8}};
        h.frame();
        EXPECT_EQ(g.shots.empty(), hit) << dx;
    }
}

TEST(SpaceRock, CrashesSpareTheRockAndWaitForTheSafeTime) {
    Harness<SR> h;
    SR& g = *h.game;
    g.rocks = {SR::Rock{80 + 17.5, 96, 0, 0, 3, false}};   // within 18 of the ship
    h.frames(127);                  // 1.98 s: still safe, the rock passes through
    EXPECT_EQ(g.dead, 0);
    EXPECT_GT(g.safe, 0);
    h.frame();                      // 2.0 s: safe runs out and the test follows in the same frame
    EXPECT_EQ(g.safe, 0);
    EXPECT_GT(g.dead, 0);
    EXPECT_EQ(g.rocks.size(), 1u);
}

TEST(SpaceRock, CrashMeasuresAcrossTheEdgeAndTheGameEndsLate) {
    Harness<SR> h;
    SR& g = *h.game;
    g.x = 2;
    g.y = 100;
    g.safe = 0;
    g.rocks = {SR::Rock{152.5, 100, 0, 0, 2, false}};   // 9.5 px away over the edge, reach 11
    h.frame();
    ASSERT_GT(g.dead, 0);
    EXPECT_TRUE(h.played("ko"));
    EXPECT_EQ(g.rocks.size(), 1u);   // the rock stays
    EXPECT_EQ(g.bits.size(), 16u);
    for (int ship = 3; ship >= 1; --ship) {
        int n = 0;
        while (g.dead > 0 && !g.over) {
            h.frame();
            ++n;
        }
        EXPECT_EQ(n, 116);          // 1.8 s
        if (ship > 1) {
            EXPECT_EQ(*g.lives, ship - 1);
            EXPECT_DOUBLE_EQ(g.x, 80);
            EXPECT_DOUBLE_EQ(g.ang, 0);
            EXPECT_DOUBLE_EQ(g.safe, 2.0);
            g.dead = 0.001;
        }
    }
    EXPECT_TRUE(g.over);
}

TEST(SpaceRock, ClearingAWaveBringsOneMoreFasterRock) {
    Harness<SR> h;
    SR& g = *h.game;
    g.x = 30;
    g.ang = 45;
    g.safe = 100;
    g.rocks = {SR::Rock{120, 150, 0, 0, 1, false}};
    g.shots = {SR::Shot{120, 150, 0, 0, 0.8}};
    h.frame();
    EXPECT_EQ(g.score, 100 + 100);
    EXPECT_TRUE(h.played("level"));
    EXPECT_EQ(g.wave, 2);
    EXPECT_EQ(g.level, 2);
    ASSERT_EQ(g.rocks.size(), 4u);
    for (const SR::Rock& r : g.rocks) {
        const double sp = std::hypot(r.vx, r.vy);
        EXPECT_TRUE(sp >= 14 * 1.12 - 1e-9 && sp <= 26 * 1.12 + 1e-9) << sp;
    }
    EXPECT_NEAR(g.x, 30, 1e-9);     // the ship keeps its place and heading
    EXPECT_DOUBLE_EQ(g.ang, 45);
    // Fragments of a wave fly faster the smaller they are.
    g.rocks.clear();
    g.add_rock(50, 50, 1);
    const double sp = std::hypot(g.rocks[0].vx, g.rocks[0].vy);
    EXPECT_GE(sp, 14 * std::pow(3, 0.6) * 1.12 - 1e-9);
    EXPECT_LE(sp, 26 * std::pow(3, 0.6) * 1.12 + 1e-9);
}

TEST(SpaceRock, TurningThrustDragAndTheSpeedCap) {
    Harness<SR> h;
    SR& g = *h.game;
    g.rocks = {parked()};
    g.safe = 1e9;
    h.frames(64, {Action::left});
    EXPECT_NEAR(g.ang, 250, 1e-9);   // anticlockwise, never wrapped
    h.frames(32, {Action::right});
    EXPECT_NEAR(g.ang, 125, 1e-9);
    g.ang = 0;
    h.frame({}, {Action::up});
    EXPECT_TRUE(g.thrust);
    EXPECT_NEAR(g.vy, -130.0 / 64 * std::pow(0.55, 1.0 / 64), 1e-9);
    EXPECT_NEAR(g.vx, 0, 1e-9);
    h.frames(64 * 6, {Action::up});
    EXPECT_NEAR(std::hypot(g.vx, g.vy), 130, 1e-6);   // held at the cap
    h.frame();
    EXPECT_FALSE(g.thrust);
    const double v0 = std::hypot(g.vx, g.vy);
    h.frames(64);
    EXPECT_NEAR(std::hypot(g.vx, g.vy), v0 * 0.55, 1e-6);
}

TEST(SpaceRock, ThePicture) {
    Harness<SR> h(3);
    SR& g = *h.game;
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    EXPECT_GT(h.count(gfx::WHITE, Rect{4, 3, 40, 8}), 10);   // "00000"
    g.stars.clear();
    g.rocks.clear();
    h.draw();
    const auto ink = [&](Rect r) { return r.w * r.h - h.count(SPACE, r); };
    EXPECT_GT(ink(Rect{148, 3, 9, 9}), 5);   // two spare ships
    EXPECT_GT(ink(Rect{138, 3, 9, 9}), 5);
    EXPECT_EQ(ink(Rect{128, 3, 9, 9}), 0);
    // Big rocks on an edge show on both sides of it.
    g.rocks = {SR::Rock{0, 100, 0, 0, 3, false}, SR::Rock{80, 0, 0, 0, 3, true}};
    h.draw();
    EXPECT_GT(ink(Rect{0, 84, 16, 32}), 40);     // left
    EXPECT_GT(ink(Rect{144, 84, 16, 32}), 40);   // right
    EXPECT_GT(ink(Rect{64, 0, 32, 16}), 40);     // top
    EXPECT_GT(ink(Rect{64, 176, 32, 16}), 40);   // bottom
    // The ship blinks while safe and is gone while exploding.
    g.rocks.clear();
    const Rect ship{68, 84, 24, 24};
    g.safe = 1;
    g.t = 0.05;
    h.draw();
    EXPECT_GT(ink(ship), 30);
    g.t = 0.15;
    h.draw();
    EXPECT_EQ(ink(ship), 0);
    g.safe = 0;
    g.thrust = true;
    g.t = 0.075;                   // int(20 t) odd: the flame is lit
    h.draw();
    EXPECT_EQ(h.px(80, 105), gfx::C('o'));   // the flame behind the ship
    // Sixteen headings, cached, whatever the angle.
    const std::size_t cached = sprite_cache_size();
    for (int i = 0; i < 400; ++i) {
        g.ang = -720 + 3.7 * i;
        h.draw();
    }
    EXPECT_LE(sprite_cache_size(), cached + 16);
    g.dead = 0.5;
    h.draw();
    EXPECT_EQ(ink(ship), 0);
}

// Long play at the cabinet's largest step: everything stays on the wrapped screen.
TEST(SpaceRock, LongPlayKeepsEverythingOnTheScreen) {
    Harness<SR> h(9, 0.05);
    int games = 0;
    for (int f = 0; f < 4000; ++f) {
        const SR& g = *h.game;
        h.frame(f % 5 == 0 ? arcade_test::Keys{Action::a} : arcade_test::Keys{},
                {f % 300 < 120 ? Action::left : Action::right, f % 90 < 40 ? Action::up : Action::b});
        const auto on = [](double x, double y) { return x >= 0 && x <= SW && y >= 0 && y <= SH; };
        ASSERT_TRUE(on(g.x, g.y)) << f;
        for (const auto& r : g.rocks) ASSERT_TRUE(on(r.x, r.y)) << f;
        // A new shot starts 7 px ahead of the ship and wraps with its first move.
        const auto near = [](double x, double y) { return x >= -7 && x <= SW + 7 && y >= -7 && y <= SH + 7; };
        for (const auto& s : g.shots) ASSERT_TRUE(s.life == 0.8 ? near(s.x, s.y) : on(s.x, s.y)) << f;
        ASSERT_LE(g.shots.size(), 4u);
        ASSERT_LE(std::hypot(g.vx, g.vy), 130 + 1e-9);
        if (g.over) {
            h.restart();
            ++games;
        }
    }
    EXPECT_GT(h.game->wave + games, 1);
}

}  // namespace
}  // namespace zt::arcade
