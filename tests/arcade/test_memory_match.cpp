// Memory Match: turning pairs, the wrong pair's pause, the wrapping cursor, and the
// early end with the time bonus.
#include <map>
#include <set>

#include "arcade/memory_match.hpp"
#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "minigame_fixture.hpp"
#include "shell/gfx.hpp"

namespace {

using namespace zt;
using namespace mgtest;
using minigames::MatchGame;
using minigames::Phase;

// Pairs side by side: cells 2k and 2k + 1 hold the same card.
struct Board : Harness<MatchGame> {
    // Keeps the first copy of each dealt card id in deal order, then rewrites all 18 cells so that
    // cells 2k and 2k + 1 share the k-th id. This runs before start() so play begins on the known
    // layout.
    Board() : Harness<MatchGame>("match") {
        std::vector<std::string> ids = game->cards;
        std::set<std::string> seen;
        std::vector<std::string> pairs;
        for (const auto& cid : ids)
            if (seen.insert(cid).second) pairs.push_back(cid);
        for (int i = 0; i < 18; ++i) game->cards[std::size_t(i)] = pairs[std::size_t(i / 2)];
        start();
    }
    // turn() presses Z to flip the card under the cursor; step() presses one direction key.
    void turn() { press(SDLK_z); }
    void step(SDL_Keycode k) { press(k); }
};

TEST(MemoryMatch, DealsNinePairsOfSpriteCards) {
    Harness<MatchGame> h("match");
    std::map<std::string, int> counts;
    for (const auto& cid : h.game->cards) ++counts[cid];
    EXPECT_EQ(h.game->cards.size(), 18u);
    EXPECT_EQ(counts.size(), 9u);
    for (const auto& [cid, n] : counts) {
        EXPECT_EQ(n, 2) << cid;
        EXPECT_EQ(cards::CARDS.at(cid).kind, "sprite");
    }
    // The cells lie on a grid of 6 columns by 3 rows, 48 px apart across and 58 px down, from (51,
    // 28) to (291, 144).
    EXPECT_EQ(MatchGame::cell(0), (Point{51, 28}));
    EXPECT_EQ(MatchGame::cell(17), (Point{291, 144}));
}

TEST(MemoryMatch, AMatchingPairStaysUpAndScores) {
    Board h;
    MatchGame& g = *h.game;
    h.turn();
    EXPECT_EQ(g.up, (std::set<int>{0}));
    EXPECT_EQ(g.sfx_log.back(), "draw");
    h.turn();   // the same card again: nothing, no sound
    EXPECT_EQ(g.sfx_log.back(), "draw");
    // The first two sounds come from starting the game, the third from the first flip.
    EXPECT_EQ(g.sfx_log.size(), 3u);   // select, level, draw
    h.step(SDLK_RIGHT);
    h.turn();
    EXPECT_EQ(g.matched, (std::set<int>{0, 1}));
    EXPECT_TRUE(g.up.empty());
    EXPECT_EQ(g.score, 1);
    EXPECT_EQ(g.sfx_log.back(), "coin");
    const auto n = g.sfx_log.size();
    h.turn();   // a matched card: nothing
    EXPECT_EQ(g.sfx_log.size(), n);
    EXPECT_EQ(g.score_text(), "PAIRS 1/9");
}

TEST(MemoryMatch, AWrongPairShowsForSevenTenthsAndBlocksEverything) {
    Board h;
    MatchGame& g = *h.game;
    h.step(SDLK_RIGHT);
    h.turn();               // cell 1
    h.step(SDLK_RIGHT);
    h.turn();               // cell 2: another card
    EXPECT_EQ(g.up, (std::set<int>{1, 2}));
    // Two different cards start the pause of about seven tenths of a second. Until it ends, moves
    // and flips are ignored.
    EXPECT_GT(g.wait, 0.6);
    EXPECT_EQ(g.score, 0);
    h.step(SDLK_RIGHT);     // blocked: no move, no blip
    h.turn();
    EXPECT_EQ(g.cur, 2);
    EXPECT_EQ(g.up, (std::set<int>{1, 2}));
    // Enough frames to run out the pause: both cards go face down, wait drops to zero and the
    // cursor moves again.
    h.frames(38);
    EXPECT_TRUE(g.up.empty());
    EXPECT_EQ(g.wait, 0.0);
    h.step(SDLK_RIGHT);
    EXPECT_EQ(g.cur, 3);
}

TEST(MemoryMatch, CursorWrapsOnBothAxes) {
    Board h;
    MatchGame& g = *h.game;
    // Left from column 0 wraps to column 5 of the same row, and up from row 0 wraps to cell 12 at
    // the start of the third row.
    h.step(SDLK_LEFT);
    EXPECT_EQ(g.cur, 5);
    h.step(SDLK_RIGHT);
    EXPECT_EQ(g.cur, 0);
    h.step(SDLK_UP);
    EXPECT_EQ(g.cur, 12);
    h.step(SDLK_DOWN);
    EXPECT_EQ(g.cur, 0);
    EXPECT_EQ(g.sfx_log.back(), "blip");
}

TEST(MemoryMatch, TheNinthPairEndsTheGameWithTheTimeBonus) {
    Board h;
    MatchGame& g = *h.game;
    // Flips the cells in order, so every second flip completes a pair. At a row's end, down then
    // right wraps, for example 5 to 11 to 6.
    for (int k = 0; k < 18; ++k) {
        h.turn();
        if (k == 17) break;
        if (k % 6 == 5) h.step(SDLK_DOWN);   // then right wraps to column 0 of that row
        h.step(SDLK_RIGHT);
    }
    ASSERT_EQ(g.phase, Phase::done);
    EXPECT_TRUE(g.finished);
    EXPECT_EQ(g.score, 9);
    EXPECT_EQ(g.shown_card()->title, "ALL DONE!");
    const double left = g.time_left;
    EXPECT_GT(left, 50);
    // 10 tokens for each of the 9 pairs plus 2 for each whole second left.
    EXPECT_EQ(g.tokens, 90 + 2 * static_cast<int>(left));
    h.frames(40);
    h.press(SDLK_z);
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_EQ(h.results[0].secs, left);
}

TEST(MemoryMatch, TimeUpPaysTenAPairAndShowsEveryFace) {
    Board h;
    MatchGame& g = *h.game;
    h.turn();
    h.step(SDLK_RIGHT);
    h.turn();
    Surface play = h.shot();
    const Point c5 = MatchGame::cell(5);
    // The colour of cell 5 while it lies face down, for comparison after time runs out.
    const Color back_px = play.get(c5.x + 21, c5.y + 20);
    // Half a frame of time left, so the next frame runs out the clock with one pair matched: 10
    // tokens.
    g.time_left = DT / 2;
    h.frame();
    EXPECT_EQ(g.shown_card()->title, "TIME UP!");
    EXPECT_EQ(g.tokens, 10);
    EXPECT_EQ(h.game->seconds(), 0.0);
    // Every card face up on the results card: cell 5 shows its face, cream behind the art.
    Surface done(config::W, config::H);
    g.draw_game(done);
    EXPECT_NE(done.get(c5.x + 4, c5.y + 4), back_px);
    EXPECT_EQ(done.get(c5.x + 4, c5.y + 4), Color(250, 246, 230));
    // Matched cards keep a yellow outline.
    const Point c0 = MatchGame::cell(0);
    EXPECT_EQ(done.get(c0.x + 20, c0.y - 1), gfx::YELLOW);
}

TEST(MemoryMatch, CursorBlinksOnlyDuringPlay) {
    Board h;
    MatchGame& g = *h.game;
    const Point c0 = MatchGame::cell(0);
    // int(6 t) picks the cursor colour: t = 1/12 gives 0 (yellow), t = 3/12 gives 1 (white). In
    // the ready phase no cursor is drawn, only the background.
    g.t = 1.0 / 12;   // int(6 t) = 0: yellow
    Surface s(config::W, config::H);
    g.draw_game(s);
    EXPECT_EQ(s.get(c0.x + 20, c0.y - 3), gfx::YELLOW);
    g.t = 3.0 / 12;   // 1: white
    g.draw_game(s);
    EXPECT_EQ(s.get(c0.x + 20, c0.y - 3), gfx::WHITE);
    g.phase = Phase::ready;
    g.draw_game(s);
    EXPECT_EQ(s.get(c0.x + 20, c0.y - 3), g.BG);
}

}  // namespace
