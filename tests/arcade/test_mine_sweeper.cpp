#include <gtest/gtest.h>

#include <cstdlib>

#include "arcade/mine_sweeper.hpp"
#include "arcade_harness.hpp"
#include "platform/transform.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using MS = MineSweeper;

const Color COVERED{120, 120, 150}, OPEN{44, 44, 66};

// Moves the cursor to (x, y) by single presses.
void go(Harness<MS>& h, int x, int y) {
    while (h.game->cx != x) h.frame({h.game->cx < x ? Action::right : Action::left});
    while (h.game->cy != y) h.frame({h.game->cy < y ? Action::down : Action::up});
}

// A board with mines on exactly these cells (the first dig then lays nothing).
void plant(MS& g, std::initializer_list<Point> at) {
    g.mines.clear();
    for (const Point& p : at) g.mines.put(p.x, p.y);
}

TEST(MineSweeper, FreshBoardPicture) {
    Harness<MS> h(3);
    MS& g = *h.game;
    EXPECT_EQ(g.count, 12);
    EXPECT_EQ(g.mines.n, 0);
    EXPECT_EQ(g.cx, 5);
    EXPECT_EQ(g.cy, 5);
    h.draw();
    EXPECT_EQ(h.px(8, 24), COVERED);                  // a covered cell's middle
    EXPECT_EQ(h.px(80 + 1, 16 + 80 + 8), gfx::WHITE); // the cursor frame on (5, 5) at t = 0
    EXPECT_EQ(h.px(80 + 2, 16 + 80 + 8), COVERED);    // two pixels wide only
    EXPECT_GT(h.count(gfx::WHITE, Rect{60, 0, 40, 14}), 20);     // "00000"
    EXPECT_GT(h.count(gfx::C('r'), Rect{130, 0, 30, 14}), 15);   // "000"
    const Info info = g.info();
    ASSERT_EQ(info.size(), 3u);
    EXPECT_EQ(info[1], (std::pair<std::string, std::string>{"LIVES", "3"}));
    EXPECT_EQ(info[2], (std::pair<std::string, std::string>{"MINES", "12"}));
}

TEST(MineSweeper, FirstDigIsSafeAndOpensItsBlock) {
    const Point starts[] = {{5, 5}, {0, 0}, {9, 10}, {0, 7}, {4, 10}};
    for (std::uint64_t seed = 1; seed <= 12; ++seed)
        for (const Point& p : starts) {
            Harness<MS> h(seed);
            MS& g = *h.game;
            go(h, p.x, p.y);
            h.frame({Action::a});
            ASSERT_EQ(g.mines.n, 12);
            EXPECT_EQ(g.boom_t, 0);
            for (int x = p.x - 1; x <= p.x + 1; ++x)
                for (int y = p.y - 1; y <= p.y + 1; ++y) {
                    if (x < 0 || y < 0 || x >= MS::COLS || y >= MS::ROWS) continue;
                    EXPECT_FALSE(g.mines.has(x, y));
                    EXPECT_TRUE(g.shown.has(x, y)) << seed << " " << x << "," << y;
                }
            EXPECT_EQ(g.score, 5 * g.shown.n);
            EXPECT_TRUE(h.played("whoosh"));
        }
}

TEST(MineSweeper, MineDrawsComeFromTheGamesGenerator) {
    Harness<MS> a(8), b(8), c(9);
    for (auto* h : {&a, &b, &c}) h->frame({Action::a});
    EXPECT_EQ(a.game->mines.on, b.game->mines.on);
    EXPECT_NE(a.game->mines.on, c.game->mines.on);
}

TEST(MineSweeper, FirstDigOnAFlagLaysButRevealsNothing) {
    Harness<MS> h(4);
    MS& g = *h.game;
    h.frame({Action::b});
    EXPECT_TRUE(g.flags.has(5, 5));
    EXPECT_TRUE(h.played("place"));
    h.frame({Action::a});
    EXPECT_EQ(g.mines.n, 12);
    EXPECT_EQ(g.shown.n, 0);
    EXPECT_EQ(g.score, 0);
    // Find a mine and dig it: nothing protects the second dig.
    int mx = -1, my = -1;
    for (int x = 0; x < MS::COLS && mx < 0; ++x)
        for (int y = 0; y < MS::ROWS; ++y)
            if (g.mines.has(x, y)) {
                mx = x;
                my = y;
                break;
            }
    go(h, mx, my);
    h.frame({Action::a});
    ASSERT_TRUE(g.boom);
    EXPECT_EQ(g.boom->x, mx);
    EXPECT_DOUBLE_EQ(g.boom_t, 0.001);
    EXPECT_TRUE(h.played("ko"));
}

TEST(MineSweeper, FloodStopsAtFlagsAndNumbers) {
    Harness<MS> h(1);
    MS& g = *h.game;
    plant(g, {{9, 0}});
    go(h, 9, 10);
    h.frame({Action::b});   // a safe cell flagged in the way
    go(h, 0, 10);
    h.frame({Action::a});
    EXPECT_FALSE(g.shown.has(9, 10));   // the flag is never opened...
    EXPECT_TRUE(g.flags.has(9, 10));    // ...nor lifted
    EXPECT_FALSE(g.shown.has(9, 0));
    EXPECT_TRUE(g.shown.has(8, 1));     // a number next to the mine: opened, not passed on
    EXPECT_EQ(g.near(8, 1), 1);
    EXPECT_EQ(g.shown.n, 108);          // all but the mine and the flag
    EXPECT_EQ(g.win_t, 0);              // the flagged cell still counts as covered
    const int before = g.score;
    EXPECT_EQ(before, 5 * 108);
    h.sfx.clear();
    h.frame({Action::a});               // digging a revealed cell does nothing
    EXPECT_EQ(g.score, before);
    EXPECT_TRUE(h.sfx.empty());
    h.frame({Action::b});               // nor can it be flagged
    EXPECT_FALSE(g.flags.has(0, 10));
    go(h, 9, 10);
    h.frame({Action::b});
    h.frame({Action::a});
    EXPECT_TRUE(h.played("blip"));      // one cell: blip
    EXPECT_GT(g.win_t, 0);
    EXPECT_TRUE(h.played("level"));
}

TEST(MineSweeper, ClearBonusForLevelAndSpeed) {
    struct Case {
        int level;
        double time;
        int bonus;
    };
    const Case cases[] = {{1, 30.9, 100 + 178}, {1, 0, 100 + 240}, {3, 119.5, 300}, {2, 120, 200}, {1, 500, 100}};
    for (const Case& c : cases) {
        Harness<MS> h(2);
        MS& g = *h.game;
        g.level = c.level;
        plant(g, {{0, 0}});
        // Everything but one cell far from the mine is open already.
        for (int x = 0; x < MS::COLS; ++x)
            for (int y = 0; y < MS::ROWS; ++y)
                if (!(x == 0 && y == 0) && !(x == 9 && y == 10)) g.shown.put(x, y);
        g.time = c.time;
        g.dig(9, 10);
        EXPECT_EQ(g.score, 5 + c.bonus) << c.time;
        EXPECT_DOUBLE_EQ(g.win_t, 0.001);
    }
}

TEST(MineSweeper, PausesThenTheNextBoard) {
    Harness<MS> h(6);
    MS& g = *h.game;
    // A clear: 1.6 s shown, then the next level with more mines and the cursor home.
    plant(g, {{0, 0}});
    g.cx = 9;
    h.frame({Action::a});
    ASSERT_GT(g.win_t, 0);
    const int start = h.steps;
    h.frame({Action::left});   // frozen while the clear shows
    EXPECT_EQ(g.cx, 9);
    h.draw();
    EXPECT_EQ(h.count(OPEN, Rect{0, 16, 16, 16}), 0);   // the mine's sprite covers its cell
    EXPECT_GT(h.count(gfx::WHITE, Rect{0, 96, 160, 12}) + h.count(gfx::YELLOW, Rect{0, 96, 160, 12}), 30);
    h.until([&] { return g.level == 2; }, 200);
    EXPECT_EQ(h.steps - start, 103);   // 0.001 + 103 / 64 is the first past 1.6
    EXPECT_EQ(g.count, 15);
    EXPECT_EQ(g.mines.n, 0);
    EXPECT_EQ(g.shown.n, 0);
    EXPECT_EQ(g.cx, 5);
    // Each mine: 1.8 s of BOOM, then a life less and a fresh board at the same level.
    for (int life = 3; life >= 1; --life) {
        plant(g, {{2, 2}});
        g.dig(2, 2);
        ASSERT_GT(g.boom_t, 0);
        h.draw();
        EXPECT_EQ(h.px(32, 48), gfx::C('r'));   // the dug mine's cell, under the sprite's clear corner
        const int start = h.steps;
        h.until([&] { return g.boom_t == 0 || g.over; }, 300);
        EXPECT_EQ(h.steps - start, 116);   // 0.001 + 116 / 64 is the first past 1.8
        EXPECT_EQ(*g.lives, life - 1);
        EXPECT_EQ(g.over, life == 1);
        EXPECT_EQ(g.level, 2);
    }
    EXPECT_EQ(g.info()[1].second, "0");
}

TEST(MineSweeper, MinesPerLevelStopAt32) {
    Harness<MS> h(1);
    MS& g = *h.game;
    const int want[] = {12, 15, 18, 21, 24, 27, 30, 32, 32, 32};
    for (int lv = 1; lv <= 10; ++lv) {
        g.level = lv;
        g.new_board();
        EXPECT_EQ(g.count, want[lv - 1]);
    }
    g.cx = 0;
    g.cy = 0;
    h.frame({Action::a});   // 32 mines around a corner dig
    EXPECT_EQ(g.mines.n, 32);
    EXPECT_GE(g.shown.n, 4);
}

TEST(MineSweeper, CursorFlagsAndTheClock) {
    Harness<MS> h(5);
    MS& g = *h.game;
    g.cx = 0;
    g.cy = 0;
    h.frame({Action::left});
    EXPECT_EQ(g.cx, 9);
    h.frame({Action::up});
    EXPECT_EQ(g.cy, 10);
    h.frame({Action::right});
    h.frame({Action::down});
    EXPECT_EQ(g.cx, 0);
    EXPECT_EQ(g.cy, 0);
    h.frames(64);
    EXPECT_EQ(g.time, 0);   // no mines yet: the clock stands
    // Flags before the first dig, on more cells than there are mines.
    for (int x = 0; x < MS::COLS; ++x) {
        g.cx = x;
        h.frame({Action::b});
        g.cy = 1;
        h.frame({Action::b});
        g.cy = 0;
    }
    EXPECT_EQ(g.flags.n, 20);
    h.draw();
    const Surface many = h.screen;
    g.count = 0;
    g.flags.clear();
    h.draw();
    EXPECT_EQ(crop(many, Rect{16, 0, 30, 14}), crop(h.screen, Rect{16, 0, 30, 14}));   // shows "0"
    g.count = 12;
    // "a" and "b" together: only the dig.
    g.cx = 5;
    g.cy = 6;
    h.frame({Action::a, Action::b});
    EXPECT_FALSE(g.flags.has(5, 6));
    EXPECT_TRUE(g.shown.has(5, 6));
    EXPECT_EQ(g.mines.n, 12);
    h.frames(64);
    EXPECT_DOUBLE_EQ(g.time, 1.0);
    h.draw();
    EXPECT_GT(h.count(gfx::C('r'), Rect{130, 0, 30, 14}), 10);   // "001"
}

}  // namespace
}  // namespace zt::arcade
