// Card Sorting: the right bin scores and slides the next card in, a wrong bin jams the
// line, and the pool holds every sprite card but SPOOK's.
#include <algorithm>
#include <set>

#include "arcade/card_sorting.hpp"
#include "cards/cards.hpp"
#include "minigame_fixture.hpp"
#include "shell/gfx.hpp"

namespace {

using namespace zt;
using namespace mgtest;
using minigames::Phase;
using minigames::SortGame;

std::string first_of(const char* genre) { return cards::sprites_of(genre).front()->id; }

TEST(CardSorting, PoolIsEveryBinGenreSpriteShuffled) {
    Harness<SortGame> h("sort");
    const auto& pool = h.game->pool;
    std::set<std::string> want;
    for (const char* g : {"JUMP", "BLAST", "BRAIN", "QUEST"})
        for (const auto* c : cards::sprites_of(g)) want.insert(c->id);
    EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()), want);
    EXPECT_EQ(pool.size(), want.size());
    for (const auto& cid : pool) EXPECT_NE(cards::CARDS.at(cid).genre, "SPOOK");
    // After the last card the pool starts again in the same order.
    h.game->i = static_cast<int>(pool.size());
    EXPECT_EQ(h.game->card(), pool[0]);
    EXPECT_EQ(h.game->next_card(), pool[1]);
}

TEST(CardSorting, RightBinScoresAndTheNextCardSlidesIn) {
    Harness<SortGame> h("sort");
    SortGame& g = *h.game;
    g.pool = {first_of("BRAIN"), first_of("JUMP"), first_of("QUEST")};
    h.start();
    h.press(SDLK_RIGHT);
    EXPECT_EQ(g.score, 1);
    EXPECT_EQ(g.i, 1);
    EXPECT_EQ(g.sfx_log.back(), "coin");
    ASSERT_EQ(g.flying.size(), 1u);
    EXPECT_EQ(g.flying[0].to.x, 314);
    ASSERT_TRUE(g.flash[2]);
    EXPECT_EQ(g.flash[2]->color, gfx::GREEN);
    // The slide (0.12 s) swallows presses; the press frame and its release took 2 frames.
    h.press(SDLK_UP);
    h.press(SDLK_UP);
    EXPECT_EQ(g.score, 1);
    h.frames(4);
    h.press(SDLK_UP);
    EXPECT_EQ(g.score, 2);
    EXPECT_EQ(g.card(), g.pool[2]);
    // A flight lasts 0.25 s, a right flash as long.
    h.frames(12);
    EXPECT_EQ(g.flying.size(), 1u);
    EXPECT_FALSE(g.flash[2]);
    EXPECT_TRUE(g.flash[0]);
}

TEST(CardSorting, WrongBinJamsTheLineForSevenTenths) {
    Harness<SortGame> h("sort");
    SortGame& g = *h.game;
    g.pool = {first_of("QUEST"), first_of("JUMP")};
    h.start();
    h.press(SDLK_LEFT);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.i, 0);
    EXPECT_EQ(g.sfx_log.back(), "error");
    EXPECT_DOUBLE_EQ(g.jam, 0.7 - 1.0 / 60);
    ASSERT_TRUE(g.flash[1]);
    EXPECT_EQ(g.flash[1]->color, gfx::RED);
    // Every press is ignored while the card shakes, the right one too.
    for (int k = 0; k < 19; ++k) h.press(SDLK_DOWN);   // 38 frames
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.sfx_log.back(), "error");
    EXPECT_FALSE(g.flash[1]);   // a wrong flash lasts 0.5 s
    h.frames(5);
    h.press(SDLK_DOWN);
    EXPECT_EQ(g.score, 1);
}

TEST(CardSorting, OnlyTheFirstDirectionOfUpLeftRightDownCounts) {
    Harness<SortGame> h("sort");
    SortGame& g = *h.game;
    g.pool = {first_of("QUEST"), first_of("JUMP")};
    h.start();
    // down (right for QUEST) and up together: up comes first and is wrong.
    h.frame({inputs::key_down(SDLK_DOWN), inputs::key_down(SDLK_UP)});
    EXPECT_EQ(g.score, 0);
    EXPECT_TRUE(g.flash[0]);
    EXPECT_FALSE(g.flash[3]);
    EXPECT_EQ(std::count(g.sfx_log.begin(), g.sfx_log.end(), "error"), 1);
}

TEST(CardSorting, FieldShowsBinsFlashesAndTheCard) {
    Harness<SortGame> h("sort");
    SortGame& g = *h.game;
    g.pool = {first_of("BLAST"), first_of("JUMP")};
    Surface intro = h.shot();
    h.start();
    h.frame();
    Surface s = h.shot();
    // The card on the line only from the countdown on; its frame colour is its genre's.
    EXPECT_NE(intro.get(192, 122), s.get(192, 122));
    // Each bin's body in its genre colour; a flash repaints the body but not the strip.
    EXPECT_EQ(s.get(220, 33), minigames::genre_color("JUMP"));
    EXPECT_EQ(s.get(98, 109), minigames::genre_color("BLAST"));
    EXPECT_EQ(s.get(98, 128), gfx::darken(minigames::genre_color("BLAST"), 0.6));
    h.press(SDLK_UP);   // wrong
    s = h.shot();
    EXPECT_EQ(s.get(220, 33), gfx::RED);
    EXPECT_EQ(s.get(220, 52), gfx::darken(minigames::genre_color("JUMP"), 0.6));
    EXPECT_EQ(s.get(192, 46 + 7), gfx::WHITE);   // the arrow, pointing up around (192, top + 24)
}

}  // namespace
