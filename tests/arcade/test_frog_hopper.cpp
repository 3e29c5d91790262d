#include <gtest/gtest.h>

#include "arcade/frog_hopper.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using FH = FrogHopper;

// Every lane empty: no traffic, and nothing to ride.
void clear_lanes(FH& g) {
    for (FH::Lane& l : g.lanes) l.xs.clear();
}

// One object in the row's lane with its span starting at x0 (frozen where it is).
void put(FH& g, int row, double x0) {
    FH::Lane& l = *g.lane(row);
    l.xs = {x0 + 40};
    l.sp = 0;
}

TEST(FrogHopper, LanesAreDealtAtTheStartAndOnlyThen) {
    Harness<FH> h(8);
    FH& g = *h.game;
    ASSERT_EQ(g.lanes.size(), 9u);
    const int rows[]{1, 2, 3, 4, 6, 7, 8, 9, 10};
    for (std::size_t i = 0; i < 9; ++i) {
        const FH::Lane& l = g.lanes[i];
        EXPECT_EQ(l.row, rows[i]);
        const double gap = FH::PERIOD / double(l.xs.size());
        for (std::size_t k = 0; k < l.xs.size(); ++k) {
            EXPECT_GE(l.xs[k], k * gap);
            EXPECT_LT(l.xs[k], k * gap + 0.4 * gap);
        }
        EXPECT_NE(std::find(CAR_COL.begin(), CAR_COL.end(), l.col), CAR_COL.end());
    }
    EXPECT_EQ(g.lane(3)->len, 64);
    EXPECT_EQ(g.lane(5), nullptr);
    EXPECT_EQ(FH::objects(*g.lane(6)).front().first, g.lane(6)->xs.front() - 40);
    EXPECT_EQ(g.info(), (Info{{"LEVEL", "1"}, {"FROGS", "3"}, {"TIME", "30"}}));

    // Play on for a while: the generator is never drawn again.
    Rng copy = h.rng;
    Rng keys(5);
    const Action dirs[]{Action::up, Action::down, Action::left, Action::right};
    for (int f = 0; f < 3000 && !g.over; ++f) {
        if (keys.uniform() < 0.2) h.frame({dirs[keys.below(4)]});
        else h.frame();
    }
    EXPECT_EQ(h.rng.next(), copy.next());
}

TEST(FrogHopper, LanesWrapAroundTheirPeriodAndSpeedUpByLevel) {
    Harness<FH> h;
    FH& g = *h.game;
    FH::Lane& left = *g.lane(6);    // 26 px/s to the left
    FH::Lane& right = *g.lane(9);   // 58 px/s to the right
    left.xs = {0.1};
    right.xs = {239.9};
    g.dead = 0.5;                   // lanes move on while the frog dies
    h.frame();
    EXPECT_NEAR(left.xs[0], 0.1 - 26.0 / 64 + 240, 1e-9);
    EXPECT_NEAR(right.xs[0], 239.9 + 58.0 / 64 - 240, 1e-9);
    g.level = 3;
    const double before = right.xs[0];
    h.frame();
    EXPECT_NEAR(right.xs[0] - before, 58 * 1.3 / 64, 1e-9);
}

TEST(FrogHopper, HopsScoreNewRowsAndSnapOnLand) {
    Harness<FH> h;
    FH& g = *h.game;
    clear_lanes(g);
    h.frame({Action::up});
    EXPECT_EQ(g.row, 10);
    EXPECT_EQ(g.score, 10);
    EXPECT_EQ(g.facing, "up");
    EXPECT_DOUBLE_EQ(g.hop, 0.12);
    EXPECT_TRUE(h.played("blip"));
    h.frame({Action::down});
    h.frame({Action::up});          // a row it stood on before: no points
    EXPECT_EQ(g.score, 10);
    EXPECT_EQ(g.facing, "up");
    h.frame({Action::up, Action::left});   // one hop a frame, up first
    EXPECT_EQ(g.row, 9);
    EXPECT_DOUBLE_EQ(g.fx, 64);
    // On the banks and the road the frog keeps to the grid, halves to even.
    struct Case { double fx; Action act; double want; };
    for (const Case c : {Case{40, Action::left, 32}, Case{24, Action::right, 32}, Case{43, Action::right, 64},
                         Case{5, Action::left, 16}}) {   // 5 cannot hop left: right is taken
        g.row = 8;
        g.fx = c.fx;
        h.frame({c.act, Action::right});
        EXPECT_DOUBLE_EQ(g.fx, c.want) << c.fx;
    }
    g.fx = 144;
    h.frame({Action::right});       // beyond 130: no hop
    EXPECT_DOUBLE_EQ(g.fx, 144);
    g.row = 11;
    h.frame({Action::down});        // no row below the bank
    EXPECT_EQ(g.row, 11);
}

TEST(FrogHopper, HomesFillAndFiveStartTheNextLevel) {
    Harness<FH> h;
    FH& g = *h.game;
    clear_lanes(g);
    for (int i = 0; i < 5; ++i) {
        const int col = HOMES[std::size_t(i)];
        g.row = 1;
        g.best = 1;
        g.fx = 16 * col;
        g.timer = 20.5;
        const int before = g.score;
        h.frame({Action::up});
        const int bonus = i == 4 ? 200 : 0;
        EXPECT_EQ(g.score - before, 10 + 50 + 2 * 20 + bonus) << col;
        EXPECT_EQ(g.row, 11);                 // the next frog at once
        EXPECT_DOUBLE_EQ(g.timer, 30.0);
        EXPECT_EQ(g.facing, "up");
    }
    EXPECT_EQ(g.level, 2);
    EXPECT_TRUE(g.filled.empty());
    EXPECT_TRUE(h.played("level"));
    EXPECT_DOUBLE_EQ(g.factor(), 1.15);
    EXPECT_EQ(*g.lives, 3);
}

TEST(FrogHopper, RowZeroOutsideAnEmptyHomeIsASplat) {
    for (const double fx : {32.0, 24.0, 16.0}) {   // grass; half over a home, its centre on grass; a filled home
        Harness<FH> h;
        FH& g = *h.game;
        clear_lanes(g);
        g.filled = {1};
        g.row = 1;
        g.best = 1;
        g.fx = fx;
        h.frame({Action::up});
        EXPECT_EQ(g.score, 10) << fx;         // the row's points come first
        EXPECT_EQ(g.how, "splat") << fx;
        EXPECT_TRUE(h.played("ko"));
    }
}

TEST(FrogHopper, TheRiverCarriesAFrogOnlyWellOnAnObject) {
    struct Case { double x0; double fx; bool afloat; };
    // A pad pair (32 px) from x0 = 50: the centre fx + 8 must lie in 52..80.
    for (const Case c : {Case{50, 44, true}, Case{50, 43.9, false}, Case{50, 72, true}, Case{50, 72.1, false}}) {
        Harness<FH> h;
        FH& g = *h.game;
        clear_lanes(g);
        put(g, 2, c.x0);
        g.row = 2;
        g.fx = c.fx;
        h.frame();
        EXPECT_EQ(g.dead == 0, c.afloat) << c.fx;
        if (!c.afloat) {
            EXPECT_EQ(g.how, "splash");
        }
    }
    // Carried with its lane, in the river it keeps the x the current gave it.
    Harness<FH> h;
    FH& g = *h.game;
    clear_lanes(g);
    g.lane(4)->xs = {100};          // shells from 60 to 92, swimming left at 24 px/s
    g.row = 4;
    g.fx = 64;
    h.frames(64);
    EXPECT_DOUBLE_EQ(g.fx, 40);
    EXPECT_EQ(g.dead, 0);
    h.frame({Action::down});        // onto the bank: snapped to the grid, the half to even
    EXPECT_EQ(g.row, 5);
    EXPECT_DOUBLE_EQ(g.fx, 32);
    // Past x = 150 it drowns even on the log.
    g.row = 3;
    g.fx = 149.9;
    g.lane(3)->xs = {190};          // a log from 150 to 214, moving right
    h.frame();
    EXPECT_EQ(g.how, "splash");
    EXPECT_GT(g.fx, 150);
}

TEST(FrogHopper, CarsSquashOnlyOnARealOverlap) {
    for (const auto& [x0, squashed] : {std::pair{77.0, false}, std::pair{76.9, true}, std::pair{51.0, false},
                                      std::pair{51.1, true}}) {
        Harness<FH> h;
        FH& g = *h.game;
        clear_lanes(g);
        put(g, 7, x0);              // a car 16 px long; the frog's body covers 67..77
        g.row = 7;
        g.fx = 64;
        h.frame();
        EXPECT_EQ(g.how == "squash", squashed) << x0;
    }
}

TEST(FrogHopper, TimeRunsOutAndTheThirdFrogEndsTheGameLater) {
    Harness<FH> h;
    FH& g = *h.game;
    clear_lanes(g);
    g.timer = 9.0 + 1.0 / 64;
    h.draw();
    EXPECT_EQ(h.px(10, 190), gfx::C('l'));
    h.frame();                      // 9 s left: 30 %, red
    h.draw();
    EXPECT_EQ(h.px(10, 190), gfx::C('r'));
    EXPECT_EQ(h.px(50, 190), gfx::BLACK);   // 48 px wide
    EXPECT_EQ(g.info()[2].second, "9");
    g.timer = 1.0 / 64;
    h.frame();
    EXPECT_EQ(g.how, "time");
    h.draw();
    EXPECT_GT(h.count(gfx::C('r'), Rect{64, 176, 16, 14}), 15);   // the red cross
    for (int frog = 3; frog >= 1; --frog) {
        ASSERT_GT(g.dead, 0);
        int n = 0;
        while (g.dead > 0 && !g.over) {
            h.frame();
            ++n;
        }
        EXPECT_EQ(n, 71);           // 1.1 s, then the next frog or the end
        if (frog > 1) {
            EXPECT_EQ(*g.lives, frog - 1);
            EXPECT_EQ(g.row, 11);
            g.die("splat");
        }
    }
    EXPECT_TRUE(g.over);
    EXPECT_EQ(g.info()[1].second, "0");
}

TEST(FrogHopper, ThePicture) {
    Harness<FH> h(3);
    FH& g = *h.game;
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    EXPECT_EQ(h.px(16 * 3 + 7, 9), Color(30, 60, 150));     // an empty home bay
    EXPECT_EQ(h.px(16 * 2 + 3, 4), Color(60, 150, 80));     // grass dots between
    const Rect frog{64, 16 * 11 + 5, 16, 8};   // above the timer bar
    EXPECT_GT(128 - h.count(Color(120, 80, 150), frog) - h.count(Color(96, 60, 124), frog), 20);
    // A car is the kart in its lane's colour.
    clear_lanes(g);
    put(g, 8, 40);
    g.lane(8)->col = 'c';
    h.draw();
    EXPECT_GT(h.count(gfx::C('c'), Rect{40, 128, 16, 16}), 4);
    // The splash ring grows with the time since the death.
    g.row = 3;
    g.die("splash");
    g.dead = 0.5;
    h.draw();
    EXPECT_EQ(h.px(64 + 8 + 6, 16 * 3 + 8), Color(160, 200, 255));
    g.filled = {5};
    h.draw();
    EXPECT_NE(h.px(16 * 5 + 7, 9), Color(30, 60, 150));     // the frog sits in its home
}

}  // namespace
}  // namespace zt::arcade
