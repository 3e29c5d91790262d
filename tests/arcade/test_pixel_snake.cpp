#include <gtest/gtest.h>

#include "arcade/pixel_snake.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using PS = PixelSnake;

// The apple parked in the far corner, out of the snake's way.
void quiet(PS& g) { g.apple = {18, 22}; }

TEST(PixelSnake, StartAndFirstPicture) {
    Harness<PS> h(3);
    PS& g = *h.game;
    ASSERT_EQ(g.body.size(), 4u);
    EXPECT_EQ(g.body.front(), (Point{6, 12}));
    EXPECT_TRUE(PS::in_field(g.apple));
    for (Point b : g.body) EXPECT_NE(b, g.apple);
    EXPECT_EQ(g.info(), (Info{{"LENGTH", "4"}, {"APPLES", "0"}, {"FORM", "SNAKE"}}));
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    EXPECT_EQ(h.px(8 * 6 + 3, 8 * 12 + 3), gfx::C('G'));    // the snake's head
    EXPECT_EQ(h.px(8 * 5 + 3, 8 * 12 + 3), gfx::C('l'));    // its body
    EXPECT_EQ(h.px(8 * 6 + 5, 8 * 12 + 2), gfx::BLACK);     // the eyes look right
    EXPECT_EQ(h.px(8 * 6 + 5, 8 * 12 + 6), gfx::BLACK);
    EXPECT_GT(h.count(gfx::WHITE, Rect{110, 0, 50, 8}), 10);  // "00000"
    EXPECT_EQ(h.px(8 * g.apple.x + 3, 8 * g.apple.y + 4), gfx::C('r'));
}

TEST(PixelSnake, TurnsQueueUpToThreeAndNeverReverse) {
    Harness<PS> h;
    PS& g = *h.game;
    quiet(g);
    h.frame({Action::left});                  // the reverse of right
    EXPECT_TRUE(g.queue.empty());
    h.frame({Action::right});                 // the same direction
    EXPECT_TRUE(g.queue.empty());
    h.frame({Action::up});
    h.frame({Action::up});                    // queued once
    h.frame({Action::left});                  // a U-turn over two steps
    EXPECT_EQ(g.queue, (std::deque<Point>{{0, -1}, {-1, 0}}));
    h.frame({Action::down});
    h.frame({Action::right});                 // a fourth turn is ignored
    EXPECT_EQ(g.queue.size(), 3u);
    g.step();
    EXPECT_EQ(g.body.front(), (Point{6, 11}));
    g.step();
    EXPECT_EQ(g.body.front(), (Point{5, 11}));
    g.step();
    EXPECT_EQ(g.body.front(), (Point{5, 12}));   // the cell the tail just left
    EXPECT_EQ(g.dead, 0);
    // Presses of one frame are taken up, down, left, right: moving down, up is the
    // reverse and is dropped before left joins.
    h.frame({Action::left, Action::up});
    EXPECT_EQ(g.queue, (std::deque<Point>{{-1, 0}}));
}

TEST(PixelSnake, TheTailCellIsSafeOnlyWhenNotGrowing) {
    for (int grow : {0, 1}) {
        Harness<PS> h;
        PS& g = *h.game;
        quiet(g);
        g.body = {{6, 12}, {6, 13}, {5, 13}, {5, 12}};   // a square: the tail is left of the head
        g.dir = {-1, 0};
        g.grow = grow;
        g.step();
        EXPECT_EQ(g.dead > 0, grow == 1) << "grow " << grow;
        EXPECT_EQ(h.played("ko"), grow == 1);
    }
}

TEST(PixelSnake, ApplesGoldApplesAndLength) {
    Harness<PS> h(4);
    PS& g = *h.game;
    g.body = {{6, 12}, {5, 12}, {4, 12}, {3, 12}};
    g.eaten = 4;
    g.apple = {7, 12};
    g.step();
    EXPECT_EQ(g.score, 10);
    EXPECT_EQ(g.eaten, 5);
    EXPECT_EQ(g.body.size(), 5u);             // the apple's cell comes in its own step
    EXPECT_EQ(g.grow, 0);
    EXPECT_TRUE(h.played("coin"));
    ASSERT_TRUE(g.gold);                      // apple 5 brings a gold apple
    EXPECT_DOUBLE_EQ(g.gold_t, 6.0);
    EXPECT_NE(*g.gold, g.apple);
    EXPECT_TRUE(PS::in_field(*g.gold));

    // Apple 10 brings none while the first is still out.
    g.eaten = 9;
    g.apple = {8, 12};
    g.gold = Point{1, 2};
    g.step();
    EXPECT_EQ(g.eaten, 10);
    EXPECT_EQ(*g.gold, (Point{1, 2}));

    // The gold apple: 50 points, two cells over two steps, not an apple.
    g.gold = Point{9, 12};
    g.apple = {18, 22};
    const int score = g.score;
    const std::size_t len = g.body.size();
    g.step();
    EXPECT_EQ(g.score, score + 50);
    EXPECT_EQ(g.body.size(), len + 1);
    EXPECT_EQ(g.eaten, 10);
    EXPECT_FALSE(g.gold);
    EXPECT_TRUE(h.played("rare"));
    g.step();
    EXPECT_EQ(g.body.size(), len + 2);
    g.step();
    EXPECT_EQ(g.body.size(), len + 2);
}

TEST(PixelSnake, GoldAppleLastsSixSecondsAndBlinksAtTheEnd) {
    Harness<PS> h;
    PS& g = *h.game;
    g.body = {{3, 20}, {2, 20}, {1, 20}};
    g.step_t = -1e9;   // no steps
    g.apple = {18, 22};
    g.gold = Point{10, 5};
    g.gold_t = 6.0;
    const Rect gold_px{81, 42, 6, 6};
    h.frames(4 * 64 - 1);   // 3.98 s: over 2 s left, always shown
    h.draw();
    EXPECT_GT(h.count(gfx::C('y'), gold_px), 0);
    int shown = 0, hidden = 0;
    while (g.gold) {
        h.frame();
        h.draw();
        (h.count(gfx::C('y'), gold_px) > 0 ? shown : hidden) += 1;
    }
    EXPECT_GT(shown, 30);
    EXPECT_GT(hidden, 30);
    EXPECT_NEAR(g.t, 6.0, 1.0 / 64);
}

TEST(PixelSnake, LengthTwentyMakesTheSerpentOnce) {
    Harness<PS> h;
    PS& g = *h.game;
    g.body.clear();
    for (int x = 18; x >= 1; --x) g.body.push_back({x, 12});   // 18 long, head at the right wall
    g.body.push_front({18, 11});
    g.dir = {0, -1};
    g.apple = {18, 10};
    g.step();   // 19 + the apple's cell = 20
    EXPECT_EQ(g.body.size(), 20u);
    EXPECT_TRUE(g.serpent);
    EXPECT_EQ(g.score, 110);
    EXPECT_DOUBLE_EQ(g.banner_t, 2.0);
    EXPECT_TRUE(h.played("level"));
    EXPECT_EQ(g.info()[2].second, "SERPENT");
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    EXPECT_GT(h.count(gfx::C('l'), Rect{20, 92, 120, 4}), 20);   // "PIXEL SERPENT" above the body row
    EXPECT_EQ(h.px(8 * 18 + 3, 8 * 10 + 3), gfx::C('l'));          // the serpent's head is light
    EXPECT_EQ(h.px(8 * 18 + 3, 8 * 11 + 3), gfx::C('g'));          // stripes every third cell
    g.apple = {1, 2};
    g.body.resize(10);       // shorter again: still the serpent, no second bonus
    g.step();
    EXPECT_TRUE(g.serpent);
    EXPECT_EQ(g.score, 110);
    g.step_t = -1e9;
    h.frames(2 * 64);
    EXPECT_EQ(g.banner_t, 0);
}

TEST(PixelSnake, StepsSpeedUpWithApplesToAFloor) {
    struct Case { int eaten; double interval; };
    for (const Case c : {Case{0, 0.13}, Case{10, 0.1}, Case{24, 0.058}, Case{25, 0.055}, Case{60, 0.055}}) {
        Harness<PS> h;
        PS& g = *h.game;
        g.eaten = c.eaten;
        EXPECT_NEAR(g.interval(), c.interval, 1e-12) << c.eaten;
    }
    // At the start 0.13 s a step: the first step after nine frames of 1/64 s.
    Harness<PS> h;
    PS& g = *h.game;
    quiet(g);
    h.frames(8);
    EXPECT_EQ(g.body.front(), (Point{6, 12}));
    h.frame();
    EXPECT_EQ(g.body.front(), (Point{7, 12}));
    // A long frame takes several steps at once.
    Harness<PS> fast(1, 0.05);
    quiet(*fast.game);
    fast.game->eaten = 30;
    fast.game->step_t = 0.07;
    fast.frame();
    EXPECT_EQ(fast.game->body.front(), (Point{8, 12}));
}

TEST(PixelSnake, TheTopWallKillsAndTheGameEndsLater) {
    Harness<PS> h;
    PS& g = *h.game;
    quiet(g);
    g.body = {{6, 2}, {6, 3}, {6, 4}};
    g.dir = {0, -1};
    g.step();
    EXPECT_GT(g.dead, 0);
    EXPECT_TRUE(h.played("ko"));
    EXPECT_EQ(g.body.front(), (Point{6, 2}));
    h.frame({Action::left});
    EXPECT_TRUE(g.queue.empty());          // no input while dead
    int flashes = 0;
    while (!g.over && h.steps < 200) {
        h.frame();
        h.draw();
        flashes += h.px(8 * 6 + 3, 8 * 3 + 3) == Color(230, 230, 230);
        EXPECT_EQ(h.px(8 * 6 + 3, 8 * 2 + 3), gfx::C('G'));   // the head never flashes
    }
    EXPECT_TRUE(g.over);
    EXPECT_NEAR(g.dead, 1.2, 1.0 / 64);
    EXPECT_GT(flashes, 20);
}

TEST(PixelSnake, AFullFieldEndsTheGameAsWon) {
    Harness<PS> h;
    PS& g = *h.game;
    // Every playfield cell but one is snake; the last one holds the apple.
    g.body.clear();
    for (int y = PS::Y0; y <= PS::Y1; ++y)
        for (int x = PS::X0; x <= PS::X1; ++x) g.body.push_back({x, y});
    g.apple = g.body.back();
    g.body.pop_back();
    std::swap(g.body.front(), g.body.back());   // the head next to the apple, moving right
    g.dir = {1, 0};
    ASSERT_EQ(g.body.front(), (Point{17, 22}));
    ASSERT_EQ(g.body.size(), 377u);
    const std::deque<Point> full = g.body;
    g.gold.reset();
    g.step();
    EXPECT_TRUE(g.won);
    EXPECT_TRUE(g.over);
    EXPECT_EQ(g.dead, 0);
    EXPECT_EQ(g.score, 10);
    EXPECT_FALSE(g.free_cell());
    h.frame();   // an ended game stays put
    h.draw();
    EXPECT_EQ(h.untouched(), 0);

    // One cell free besides the apple: the new apple takes it and apple 5 brings no gold.
    Harness<PS> h2;
    PS& g2 = *h2.game;
    g2.body = full;
    g2.body.pop_back();   // frees (1, 2)
    g2.apple = {18, 22};
    g2.eaten = 4;
    g2.dir = {1, 0};
    g2.gold.reset();
    g2.step();
    EXPECT_FALSE(g2.over);
    EXPECT_EQ(g2.apple, (Point{1, 2}));
    EXPECT_FALSE(g2.gold);
    EXPECT_EQ(g2.eaten, 5);
}

}  // namespace
}  // namespace zt::arcade
