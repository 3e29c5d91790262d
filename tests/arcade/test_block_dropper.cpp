#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "arcade/block_dropper.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using BD = BlockDropper;

void fill_row(BD& g, int y, int gap = -1) {
    for (int x = 0; x < BD::COLS; ++x) g.grid[std::size_t(y)][std::size_t(x)] = x == gap ? '\0' : 'T';
}

void set_piece(BD& g, char kind, int px, int py, int rot = 0) {
    g.kind = kind;
    g.px = px;
    g.py = py;
    g.rot = rot;
}

TEST(BlockDropper, DealsComeFromShuffledBagsAndBombsFromLevelTwo) {
    Harness<BD> h(4);
    BD& g = *h.game;
    EXPECT_EQ(g.dealt, 2);   // the preview, then the first piece's own deal
    std::multiset<char> kinds{g.kind, g.next};
    for (int i = 0; i < 5; ++i) kinds.insert(g.from_bag());
    EXPECT_EQ(kinds, (std::multiset<char>{'I', 'O', 'T', 'S', 'Z', 'J', 'L'}));
    EXPECT_TRUE(g.bag.empty());

    for (int i = 0; i < 10; ++i) EXPECT_NE(g.from_bag(), BOMB);   // deals 8 to 17 at level 1
    g.level = 2;
    std::vector<int> bombs;
    for (int i = 0; i < 20; ++i) {
        const std::size_t left = g.bag.size();
        if (g.from_bag() == BOMB) {
            bombs.push_back(g.dealt);
            EXPECT_EQ(g.bag.size(), left);   // a bomb takes nothing from the bag
        }
    }
    EXPECT_EQ(bombs, (std::vector<int>{24, 36}));
}

TEST(BlockDropper, CellsTurnAQuarterClockwisePerStep) {
    EXPECT_EQ(BD::cells(1, 'I'), (std::vector<Point>{{2, 0}, {2, 1}, {2, 2}, {2, 3}}));
    EXPECT_EQ(BD::cells(1, 'T'), (std::vector<Point>{{2, 1}, {1, 0}, {1, 1}, {1, 2}}));
    EXPECT_EQ(BD::cells(4, 'S'), BD::cells(0, 'S'));
    EXPECT_EQ(BD::cells(3, 'O'), BD::cells(0, 'O'));
    EXPECT_EQ(BD::cells(2, BOMB), (std::vector<Point>{{1, 0}}));
}

TEST(BlockDropper, ClearsScoreByLevelAndRaiseItAfterTheCount) {
    struct Case {
        const char* what;
        int level, lines, rows;   // rows left one gap short, filled by an upright I
        int score, lines_after, level_after;
        const char* banner;
        const char* sound;
    };
    const Case cases[] = {
        {"one row at level 1", 1, 0, 1, 40, 1, 1, "LINE CLEAR!", "hit"},
        {"the tenth row", 1, 9, 1, 40, 10, 2, "LINE CLEAR!", "hit"},
        {"two rows at level 2", 2, 10, 2, 200, 12, 2, "LINE CLEAR!", "hit"},
        {"four rows at level 3", 3, 20, 4, 3600, 24, 3, "QUAD CLEAR!", "shatter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness<BD> h;
        BD& g = *h.game;
        g.level = c.level;
        g.lines = c.lines;
        for (int y = 20 - c.rows; y < 20; ++y) fill_row(g, y, 0);
        set_piece(g, 'I', -2, 16, 1);        // upright in column 0, rows 16 to 19
        g.place();
        EXPECT_EQ(g.score, c.score);
        EXPECT_EQ(g.lines, c.lines_after);
        EXPECT_EQ(g.level, c.level_after);
        EXPECT_EQ(g.banner, c.banner);
        EXPECT_DOUBLE_EQ(g.banner_t, 1.0);
        EXPECT_EQ(g.clearing.size(), std::size_t(c.rows));
        EXPECT_TRUE(h.played(c.sound));
    }
}

TEST(BlockDropper, ABombClearsItsOwnRowGapsAndAllThenTheStackDrops) {
    Harness<BD> h;
    BD& g = *h.game;
    g.level = 2;
    g.lines = 10;
    fill_row(g, 19, 3);
    g.grid[19][5] = '\0';
    g.grid[18][0] = 'L';                 // drops into row 19 after the blast
    set_piece(g, BOMB, 2, 0);            // its cell in column 3, over the gap
    const char following = g.next;
    h.frame({Action::up});               // hard drop into the gap of row 19
    EXPECT_EQ(g.py, 19);
    EXPECT_EQ(g.clearing, (std::vector<int>{19}));
    EXPECT_EQ(g.score, 19 * 2 + 100 * 2);
    EXPECT_EQ(g.lines, 11);
    EXPECT_EQ(g.banner, "BLOW UP!");
    EXPECT_TRUE(h.played("shatter"));
    h.frames(22);                        // 22/64 s: still flashing
    ASSERT_EQ(g.clearing.size(), 1u);
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    EXPECT_EQ(h.px(BD::FX + 8 * 3 + 3, BD::FY + 8 * 19 + 3), gfx::WHITE);   // the bomb flashes too
    EXPECT_EQ(h.px(BD::FX + 8 * 5 + 3, BD::FY + 8 * 19 + 3), Color(20, 18, 48));   // the gap stays
    h.frame();                           // 0.35 s are over
    EXPECT_TRUE(g.clearing.empty());
    EXPECT_EQ(g.grid[19][0], 'L');       // row 18 fell into the cleared one
    EXPECT_EQ(g.grid[19][1], '\0');
    EXPECT_EQ(g.grid[18][0], '\0');
    EXPECT_EQ(g.kind, following);
}

TEST(BlockDropper, HardAndSoftDropsPay) {
    Harness<BD> h;
    BD& g = *h.game;
    set_piece(g, 'O', 3, 6);
    const char following = g.next;
    h.frame({Action::up});
    EXPECT_EQ(g.score, 24);              // 12 rows down to the floor
    EXPECT_EQ(g.grid[19][4], 'O');
    EXPECT_TRUE(h.played("place"));
    EXPECT_EQ(g.kind, following);

    set_piece(g, 'T', 3, 0);
    g.score = 0;
    h.until([&] { return g.py == 5; }, 100, {Action::down});
    EXPECT_EQ(g.score, 5);
    g.score = 0;
    h.frames(8);                         // 0.125 s at level 1 falls no row and pays nothing
    EXPECT_EQ(g.py, 5);
    EXPECT_EQ(g.score, 0);
}

TEST(BlockDropper, TurnsKickOffWallsOrFailSilently) {
    Harness<BD> h;
    BD& g = *h.game;
    set_piece(g, 'I', -2, 5, 1);         // upright against the left wall
    h.frame({Action::a});
    EXPECT_EQ(g.rot, 2);
    EXPECT_EQ(g.px, 0);                  // shifted two columns right
    EXPECT_TRUE(h.played("blip"));

    h.sfx.clear();
    for (int y = 10; y < 20; ++y) fill_row(g, y, 0);
    set_piece(g, 'I', -2, 12, 1);        // down a one-wide shaft
    h.frame({Action::a});
    h.frame({Action::b});
    EXPECT_EQ(g.rot, 1);
    EXPECT_EQ(g.px, -2);
    EXPECT_FALSE(h.played("blip"));
}

TEST(BlockDropper, ARestingPieceLocksAfterHoldingStillForAWhile) {
    Harness<BD> h;
    BD& g = *h.game;
    set_piece(g, 'O', 3, 18);
    h.frames(28);                        // 0.4375 s at rest
    EXPECT_EQ(g.grid[19][4], '\0');
    h.frame({Action::left});             // the move sets the rest clock back
    EXPECT_EQ(g.px, 2);
    h.frames(27);
    EXPECT_EQ(g.grid[19][3], '\0');
    h.frame({Action::b});                // so does a turn, even one that looks the same
    h.frames(27);
    EXPECT_EQ(g.grid[19][3], '\0');
    h.frame();
    EXPECT_EQ(g.grid[19][3], 'O');       // 0.45 s after the turn it locks
    EXPECT_EQ(g.grid[18][4], 'O');
}

TEST(BlockDropper, AFullWellEndsTheGameAndGreysTheStackWithoutOverrunning) {
    Harness<BD> h;
    BD& g = *h.game;
    for (int y = 2; y < 20; ++y) fill_row(g, y, 9);
    set_piece(g, 'O', 3, 0);
    g.next = 'T';
    h.frame({Action::up});               // the O lands on rows 0 and 1; the T has no room
    EXPECT_GT(g.dead_t, 0);
    EXPECT_TRUE(h.played("ko"));
    h.frames(83);                        // 1.2979 s
    EXPECT_FALSE(g.over);
    h.frame();
    EXPECT_TRUE(g.over);
    for (int i = 0; i < 40; ++i) h.frame();   // kept updating past the end
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    const Color grey = gfx::C('2');
    EXPECT_EQ(h.px(BD::FX + 8 * 4 + 3, BD::FY + 3), grey);        // the top row greyed too
    EXPECT_EQ(h.px(BD::FX + 3, BD::FY + 8 * 19 + 3), grey);
    g.dead_t = 0.6;                      // half way: the lowest ten rows
    h.draw();
    EXPECT_EQ(h.px(BD::FX + 3, BD::FY + 8 * 10 + 3), grey);
    EXPECT_EQ(h.px(BD::FX + 3, BD::FY + 8 * 9 + 3), gfx::C('p'));
}

TEST(BlockDropper, LockingAboveTheWellLosesAtOnce) {
    Harness<BD> h;
    BD& g = *h.game;
    for (int y = 0; y < 20; ++y) g.grid[std::size_t(y)][4] = 'Z';
    set_piece(g, 'I', 3, -1, 1);         // upright in column 5: rows -1 .. 2
    g.grid[3][5] = 'Z';
    g.place();
    EXPECT_GT(g.dead_t, 0);
    EXPECT_EQ(g.grid[0][5], '\0');       // its first cell lies above the well: nothing written
    EXPECT_TRUE(g.clearing.empty());
    EXPECT_EQ(g.score, 0);
}

TEST(BlockDropper, ThePictureOfAPlay) {
    Harness<BD> h(2);
    BD& g = *h.game;
    set_piece(g, 'T', 3, 2);
    g.next = 'I';
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    EXPECT_EQ(h.px(4, 14), Color(110, 100, 170));                 // the frame
    EXPECT_EQ(h.px(5, 100), Color(110, 100, 170));
    EXPECT_EQ(h.px(BD::FX + 8, BD::FY + 8 * 10), Color(40, 36, 80));   // a corner dot
    EXPECT_EQ(h.px(BD::FX + 8 * 4, BD::FY + 8 * 2), gfx::WHITE);   // the T's top cell glint
    EXPECT_EQ(h.px(BD::FX + 8 * 4 + 3, BD::FY + 8 * 2 + 3), gfx::C('p'));
    EXPECT_EQ(h.px(BD::FX + 8 * 4 + 7, BD::FY + 8 * 2 + 3), gfx::C('P'));   // shaded right column
    const Color ghost = gfx::darken(gfx::C('p'), 0.7);
    EXPECT_EQ(h.px(BD::FX + 8 * 4, BD::FY + 8 * 18), ghost);       // landing outline, rows 18-19
    EXPECT_EQ(h.px(BD::FX + 8 * 4 + 3, BD::FY + 8 * 18 + 3), Color(20, 18, 48));
    EXPECT_EQ(h.px(108, 37), gfx::WHITE);                          // the I preview from (108, 37)
    EXPECT_EQ(h.px(139, 44), gfx::C('b'));                         // its last cell's shade row

    const auto mascot = [&] {
        std::vector<Color> v;
        for (int y = 122; y < 158; ++y)
            for (int x = 106; x < 142; ++x) v.push_back(h.px(x, y));
        return v;
    };
    const std::vector<Color> dropper = mascot();
    g.level = 5;
    h.draw();
    EXPECT_NE(mascot(), dropper);        // Tetro Tower from level 5
    EXPECT_EQ(g.info(), (Info{{"LEVEL", "5"}, {"LINES", "0"}}));
}

}  // namespace
}  // namespace zt::arcade
