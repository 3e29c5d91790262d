/*
 * Drives the maze game through the shared harness one step at a time, after writing its fields
 * directly to set up each case. alone() skips READY and locks every ghost in the house, and
 * place() puts an actor on a tile with a heading and a fraction of the way to the next tile. The
 * tests cover the opening READY delay, turning back mid-step, pellets turning ghosts blue with eat
 * scores of 200 then 400, the late loss of a life, the tunnel wrap and the clear that refills the
 * maze.
 */
#include <gtest/gtest.h>

#include "arcade/maze_muncher.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using MM = MazeMuncher;

// Past READY, every ghost shut in the house for good: the player alone in the maze.
void alone(Harness<MM>& h) {
    // Zero ready skips the READY wait; a wait of 1e9 keeps each ghost in the house for longer than
    // any test runs.
    h.game->ready = 0;
    for (auto& g : h.game->ghosts) {
        g.state = MM::Ghost::house;
        g.wait = 1e9;
    }
}

// prog is how far the actor is from tile (x, y) toward the next tile along d, so the default 0
// puts it exactly on its tile.
void place(MM::Actor& a, int x, int y, Point d, double prog = 0) {
    a.x = x;
    a.y = y;
    a.d = d;
    a.prog = prog;
}

TEST(MazeMuncher, FirstPictureAndReadyThenOffToTheLeft) {
    Harness<MM> h(3);
    MM& g = *h.game;
    EXPECT_EQ(g.dots.size(), 168u);
    EXPECT_FALSE(g.dots.contains(MM::START));
    EXPECT_EQ(g.ghosts[0].state, MM::Ghost::chase);
    EXPECT_EQ(g.ghosts[0].x, MM::DOOR_OUT.x);
    EXPECT_EQ(g.ghosts[3].state, MM::Ghost::house);
    EXPECT_DOUBLE_EQ(g.ghosts[3].wait, 11);
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    EXPECT_GT(h.count(gfx::YELLOW, Rect{50, 99, 60, 8}), 10);   // READY!
    // 96 steps of 1/64 s are exactly 1.5 s, so the player has not yet moved off column 9.
    h.frames(96);                       // READY takes exactly 1.5 s
    EXPECT_EQ(g.p.x, 9);
    EXPECT_EQ(g.p.prog, 0);
    h.frame();
    EXPECT_EQ(g.p.d, (Point{-1, 0}));
    // The first moving step covers 6.4 tiles per second times 1/64 s, which is 0.1 of a tile,
    // heading left.
    EXPECT_DOUBLE_EQ(g.p.prog, 6.4 / 64);
    EXPECT_EQ(h.game->info()[2].second, "168");
}

TEST(MazeMuncher, TurningBackKeepsThePlaceAndEatsNothing) {
    Harness<MM> h;
    alone(h);
    MM& g = *h.game;
    h.frames(5, {Action::left});
    ASSERT_EQ(g.p.x, 9);
    const PointF before = MM::pix(g.p);
    const double prog = g.p.prog;
    // Turning back mid-step makes the tile ahead (8) the current one and flips prog to 1 - prog,
    // so the pixel position stays put and no tile is reached.
    h.frame({Action::right});
    EXPECT_EQ(g.p.x, 8);
    EXPECT_EQ(g.p.d, (Point{1, 0}));
    EXPECT_DOUBLE_EQ(g.p.prog, 1 - prog);
    EXPECT_NEAR(MM::pix(g.p).x, before.x, 1e-9);
    EXPECT_TRUE(g.dots.contains(Point{8, 14}));
    EXPECT_EQ(g.score, 0);
    // Held toward a wall along a corridor: on until the way ahead ends, then stopped.
    place(g.p, 1, 18, {1, 0});
    g.p.want = {0, 1};
    // Three seconds with down held: row 18 never opens downward, so the player runs on to column
    // 17 and stops with a zero heading.
    h.frames(64 * 3, {Action::down});
    EXPECT_EQ(g.p.x, 17);
    EXPECT_EQ(g.p.d, (Point{0, 0}));
}

TEST(MazeMuncher, PelletsTurnTheGhostsAndTheComboRestarts) {
    Harness<MM> h;
    alone(h);
    MM& g = *h.game;
    MM::Actor& red = g.ghosts[0];
    red.state = MM::Ghost::chase;
    place(red, 9, 6, {-1, 0}, 0.5);
    place(g.p, 1, 13, {0, 1}, 0.95);
    g.p.want = {0, 1};
    // 0.95 of the way plus one step carries the player onto the pellet below (1, 13): 50 points
    // and 6 s of fright.
    h.frame({}, {Action::down});
    EXPECT_EQ(g.score, 50);
    EXPECT_DOUBLE_EQ(g.fright, 6);
    EXPECT_EQ(red.state, MM::Ghost::blue);
    // Red was half way from (9, 6) toward column 8; frightening snaps it onto that tile and
    // reverses it.
    EXPECT_EQ(red.x, 8);                 // took the tile it was heading for, and turned
    EXPECT_EQ(red.d, (Point{1, 0}));
    EXPECT_EQ(g.ghosts[1].state, MM::Ghost::house);
    // Eating blue ghosts: 200, then 400.
    const auto eat_blue = [&](int i) {
        MM::Actor& gh = g.ghosts[std::size_t(i)];
        gh.state = MM::Ghost::blue;
        place(gh, g.p.x, g.p.y, g.p.d, g.p.prog);
        h.frame();
    };
    eat_blue(0);
    EXPECT_EQ(g.score, 250);
    EXPECT_EQ(red.state, MM::Ghost::eyes);
    eat_blue(1);
    EXPECT_EQ(g.score, 650);
    // A second pellet restarts the count.
    place(g.p, 17, 13, {0, 1}, 0.95);
    g.p.want = {0, 1};
    const int before = g.score;
    h.frame({}, {Action::down});
    EXPECT_EQ(g.score - before, 50);
    EXPECT_EQ(g.combo, 0);
    eat_blue(2);
    EXPECT_EQ(g.score - before, 250);
    // Eyes not home within 8 s go to the house anyway.
    MM::Actor& eyes = g.ghosts[1];
    place(eyes, 1, 1, {1, 0});
    // One more 1/64 s step takes eyes_t past 8 s.
    eyes.eyes_t = 7.99;
    h.frame();
    EXPECT_EQ(eyes.state, MM::Ghost::house);
    EXPECT_EQ(eyes.x, 9);
    EXPECT_DOUBLE_EQ(eyes.wait, 1);
}

TEST(MazeMuncher, DeadlyTouchCostsALifeLate) {
    Harness<MM> h;
    alone(h);
    MM& g = *h.game;
    // Removes a dot so the end of the test can check that it stays gone after every lost life.
    g.dots.erase(Point{1, 1});
    for (int life = 3; life >= 1; --life) {
        g.ready = 0;
        MM::Actor& red = g.ghosts[0];
        red.state = MM::Ghost::chase;
        place(red, g.p.x, g.p.y, {1, 0});
        red.prog = 0;
        h.frame();
        ASSERT_GT(g.dead, 0);
        EXPECT_TRUE(h.played("ko"));
        // The life is taken on the 104th step after the touch and not before the 102nd, about 1.6
        // s.
        h.frames(102);                  // 1.59 s: still dying
        EXPECT_EQ(*g.lives, life);
        h.frames(2);
        EXPECT_EQ(*g.lives, life - 1);
        // Keeps every ghost in the house again before the next touch.
        for (auto& gh : g.ghosts) gh.wait = 1e9;
    }
    EXPECT_TRUE(g.over);
    EXPECT_FALSE(g.dots.contains(Point{1, 1}));   // eaten dots stay eaten
}

TEST(MazeMuncher, TheTunnelWrapsAndTheLastDotClearsTheMaze) {
    Harness<MM> h;
    alone(h);
    MM& g = *h.game;
    // 0.95 of the way left from column 0 runs off the edge and comes back on column 18.
    place(g.p, 0, 8, {-1, 0}, 0.95);
    h.frame({}, {Action::left});
    EXPECT_EQ(g.p.x, 18);
    EXPECT_EQ(MM::ch(-1, 8), ' ');
    EXPECT_FALSE(MM::open(9, 7));        // the door
    // A single dot left next to the player, one step to its left.
    g.dots = {{Point{17, 8}, '.'}};
    h.frame({}, {Action::left});
    h.until([&] { return g.clear_t != 0; }, 64);
    EXPECT_TRUE(g.dots.empty());
    EXPECT_TRUE(h.played("level"));
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    // After the clear's pause the level rises, the maze refills to 168 dots and READY starts over
    // at 1.5 s.
    h.until([&] { return g.level == 2; }, 200);
    EXPECT_EQ(g.dots.size(), 168u);
    EXPECT_DOUBLE_EQ(g.ready, 1.5);
}

}  // namespace
}  // namespace zt::arcade
