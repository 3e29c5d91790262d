// The pause menu's card binder and medal case, driven headless with scripted keys:
// the binder's pages, grid moves and scrolling, found and holo cards; the medal case's
// start page, region paging and record lines; the four screens opened from the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "key_driver.hpp"
#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "duel/battle_lines.hpp"
#include "overworld/binder.hpp"
#include "overworld/item_list.hpp"
#include "overworld/medal_case.hpp"
#include "overworld/overworld.hpp"
#include "overworld/pause.hpp"
#include "overworld/quest_log.hpp"
#include "shell/app.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/wilds.hpp"
#include "world/world.hpp"

using namespace zt;
using binder::Collection;
using medal_case::MedalCase;

namespace {

// Installed as the gfx millisecond clock by each fixture, so anything timed by that clock reads a
// constant 0 and repeated draws give identical pixels.
std::uint64_t fake_ms() { return 0; }

// Adds two things to the key driver: a scene state installed before any scene is built, and a
// helper that pushes a fresh scene so a test can read its fields after scripted key presses.
struct Harness : testing_keys::KeyDriver {
    explicit Harness(std::shared_ptr<state::GameState> st = std::make_shared<state::GameState>()) {
        // inputs::PAD is a global, so it is reset on every construction and a value left by an
        // earlier test cannot carry over.
        inputs::PAD = false;
        app.state = std::move(st);
    }
    // Builds scene S on the harness's app and pushes it on top; the returned pointer stays shared
    // with the app, so page, sel, top and sfx_log can be checked after each press.
    template <class S> std::shared_ptr<S> open() {
        auto s = std::make_shared<S>(app);
        app.push(s);
        return s;
    }
};

// ---- the binder ----------------------------------------------------------------------

class BinderTest : public ::testing::Test {
protected:
    // The clock is swapped in before each test and cleared again in TearDown, so later suites run
    // without this frozen clock installed.
    void SetUp() override { gfx::set_millis_clock(&fake_ms); }
    void TearDown() override { gfx::set_millis_clock(nullptr); }
};

TEST_F(BinderTest, PagesAreTheReleasedSetsAndAnySetWithAnOwnedCard) {
    state::GameState st;
    // A new game opens only the released base set.
    EXPECT_EQ(binder::binder_sets(st), std::vector<std::string>{"base"});
    // Owning even one card of an unreleased set adds that set's page.
    st.add_card(cards::set_cards("boss").front());
    EXPECT_EQ(binder::binder_sets(st), (std::vector<std::string>{"base", "boss"}));
    st.flags.insert("champion");   // the second set comes out
    // The expected order puts bonus before boss.
    EXPECT_EQ(binder::binder_sets(st), (std::vector<std::string>{"base", "bonus", "boss"}));
    // A card traded away no longer holds its set's page open.
    state::GameState gone;
    // An entry whose count is 0 does not count as owned, so it opens no page.
    gone.collection.set(cards::set_cards("bonus").front(), 0);
    EXPECT_EQ(binder::binder_sets(gone), std::vector<std::string>{"base"});
}

TEST_F(BinderTest, OnePageIgnoresShouldersSeveralWrapAndLeftWins) {
    Harness h;
    auto one = h.open<Collection>();
    // With a single page, Q and E change nothing and play no sound.
    EXPECT_EQ(one->pages(), 1);
    h.press(SDLK_e);
    h.press(SDLK_q);
    EXPECT_EQ(one->page, 0);
    EXPECT_TRUE(one->sfx_log.empty());
    h.app.pop();

    // The bonus card opens a second page, because this state has no champion flag to release that
    // set.
    h.app.state->add_card(cards::set_cards("bonus")[2]);
    auto b = h.open<Collection>();
    ASSERT_EQ(b->pages(), 2);
    // The selection and scroll are set away from zero to show that turning the page resets both to
    // 0.
    b->sel = 12, b->top = 1;
    h.press(SDLK_e);
    EXPECT_EQ(b->page, 1);
    EXPECT_EQ(b->ids, cards::set_cards("bonus"));
    EXPECT_EQ(b->sel, 0);
    EXPECT_EQ(b->top, 0);
    h.press(SDLK_e);
    EXPECT_EQ(b->page, 0);
    // Q and E go down in the same frame. Q wins and steps back from page 0, and 0 - 1 wraps to the
    // last page, 1.
    h.frame({inputs::key_down(SDLK_q), inputs::key_down(SDLK_e)});
    h.frame({inputs::key_up(SDLK_q), inputs::key_up(SDLK_e)});
    EXPECT_EQ(b->page, 1);   // 0 - 1 wraps to the last page
    // There are three turns on the two-page binder, one select each. The presses on the one-page
    // binder logged nothing.
    EXPECT_EQ(b->sfx_log, (std::vector<std::string>{"select", "select", "select"}));
}

TEST_F(BinderTest, NoBitsOnAPageAndOnlyCardsWithCopiesAreFound) {
    Harness h;
    const std::string cid = cards::set_cards("base")[4];
    h.app.state->add_card(cid);
    h.app.state->collection.set(cards::set_cards("base")[5], 0);
    auto b = h.open<Collection>();
    // Cards of kind "bit" never get a slot on a page.
    for (const std::string& id : b->ids) EXPECT_NE(cards::get(id).kind, "bit") << id;
    // found() needs a count above zero. The card stored with 0 copies is listed but not found.
    EXPECT_TRUE(b->found(cid));
    EXPECT_FALSE(b->found(cards::set_cards("base")[5]));
}

TEST_F(BinderTest, GridStepsStayInsideTheListAndTheViewFollowsTheSelection) {
    Harness h;
    auto b = h.open<Collection>();
    // The grid is nine cards wide: index 8 ends the first row and 9 starts the second.
    const int n = int(b->ids.size());
    // At index 0, LEFT has no card to move to, so nothing changes and no sound plays.
    h.press(SDLK_LEFT);   // before the first card: nothing
    EXPECT_EQ(b->sel, 0);
    EXPECT_TRUE(b->sfx_log.empty());
    b->sel = 8;
    h.press(SDLK_RIGHT);   // off a row's end onto the next row
    EXPECT_EQ(b->sel, 9);
    h.press(SDLK_LEFT);
    EXPECT_EQ(b->sel, 8);
    // From the last card, RIGHT and DOWN both lack a target and leave sel unchanged.
    b->sel = n - 1;
    h.press(SDLK_RIGHT);
    EXPECT_EQ(b->sel, n - 1);
    h.press(SDLK_DOWN);    // no card below
    EXPECT_EQ(b->sel, n - 1);
    // The view did not scroll on this page.
    EXPECT_EQ(b->top, 0);

    // A page longer than six rows scrolls by one row either way.
    b->ids.clear();
    for (const char* s : {"base", "bonus"})
        for (const std::string& c : cards::set_cards(s)) b->ids.push_back(c);
    // Row 5, column 2 is the lowest visible row while top is 0. DOWN lands on row 6, so top
    // becomes 1 and rows 1 to 6 are shown.
    b->sel = 5 * 9 + 2;
    h.press(SDLK_DOWN);
    EXPECT_EQ(b->sel, 6 * 9 + 2);
    EXPECT_EQ(b->top, 1);
    // Moving back up to row 5 stays inside rows 1 to 6, so top does not change.
    h.press(SDLK_UP);
    EXPECT_EQ(b->top, 1);
    // Row 1 up to row 0 goes above top 1, so the view follows back to 0.
    b->sel = 9;
    h.press(SDLK_UP);
    EXPECT_EQ(b->sel, 0);
    EXPECT_EQ(b->top, 0);
}

TEST_F(BinderTest, HoloCardsGetACyclingFrameAndOthersNone) {
    Harness h;
    const auto base = cards::set_cards("base");
    // The third argument marks the copy of card 1 as holo. Card 2 is owned normally.
    h.app.state->add_card(base[1], 1, true);
    h.app.state->add_card(base[2]);
    auto b = h.open<Collection>();
    // Keeps the selection frame off the probe pixels next to cards 1 and 2.
    b->sel = 20;   // the selection frame away from the probes
    Surface s(config::W, config::H);
    // Card 1 sits at (38, 24), card 2 at (64, 24); the frame runs one pixel outside.
    for (double t : {0.0, 0.13, 0.26, 0.4}) {
        b->t = t;
        b->draw(s);
        const Color want = binder::HOLO_COLORS[std::size_t((int(8 * t) + 1) % 6)];
        // The probe is one pixel left of card 1, 14 pixels down.
        EXPECT_EQ(s.get(38 - 1, 24 + 14), want) << t;
        // Card 2 is not holo, so its edge must not show the colour a holo frame there would have
        // at this t.
        EXPECT_NE(s.get(64 - 1, 24 + 14), binder::HOLO_COLORS[std::size_t((int(8 * t) + 2) % 6)]) << t;
    }
    // Found: the card's colour; not found: the dark cell.
    EXPECT_EQ(s.get(64 + 2, 24 + 2), cards::get(base[2]).color());
    // The third slot, at x 90, holds an unowned card and draws as the dark cell.
    EXPECT_EQ(s.get(90 + 2, 24 + 2), Color(50, 46, 70));
}

TEST_F(BinderTest, TheSelectedCardShowsItsFaceOrTheBack) {
    Harness h;
    const auto base = cards::set_cards("base");
    h.app.state->add_card(base[0]);
    auto b = h.open<Collection>();
    Surface s(config::W, config::H);
    Surface face(config::W, config::H);
    b->draw(s);
    // The reference gets the same image blitted at the same spot (262, 6), so one pixel inside it
    // must match the binder's draw.
    face.blit(*cardrender::card_face(base[0]), 262, 6);
    EXPECT_EQ(s.get(312, 40), face.get(312, 40));
    // Slot 1 is unowned, so the panel shows the full-size card back. It is blitted over the
    // reference at the same spot.
    b->sel = 1;
    b->draw(s);
    face.blit(*cardrender::back(cardrender::FULL_W, cardrender::FULL_H), 262, 6);
    EXPECT_EQ(s.get(312, 40), face.get(312, 40));
}

// Every drawn pixel of ink shows at the same place of s.
::testing::AssertionResult shows_ink(const Surface& s, const Surface& ink) {
    // Only fully opaque pixels of ink are compared. Anything ink left undrawn or drew partly
    // transparent is ignored, and the first differing pixel is reported.
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            if (ink.get(x, y).a == 255 && s.get(x, y) != ink.get(x, y))
                return ::testing::AssertionFailure() << "differs at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

TEST_F(BinderTest, ACardInAMachineShowsTheArcadeLineAndItsDetailsStartLower) {
    EXPECT_EQ(binder::arcade_lines("maze_ghost"), std::vector<std::string>{"ARCADE: MAZE MUNCHER"});
    EXPECT_EQ(binder::arcade_lines("vector_ship"), std::vector<std::string>{"ARCADE: SPACE ROCK"});
    // Two machines do not fit one line of the box: the second goes under the first.
    EXPECT_EQ(binder::arcade_lines("bomb_block"),
              (std::vector<std::string>{"ARCADE: BLOCK DROPPER +", "BRICK BREAKER"}));
    // The longest first line must fit the 112-pixel width that the details box is drawn with
    // below.
    EXPECT_LE(gfx::TINY.width("ARCADE: BLOCK DROPPER +"), 112);
    EXPECT_TRUE(binder::arcade_lines("cube_hopper").empty());

    // A colour that only arcade lines use, so counting it later shows whether any arcade text was
    // drawn.
    const Color arcade_ink{170, 40, 120};
    struct Case {
        std::string cid;
        std::vector<std::string> arcade;   // the arcade lines and their left edges
        std::vector<int> xs;
        int details_y;
    };
    // The second arcade line starts after the width of "ARCADE: " plus one glyph gap, so it lines
    // up under the first machine name.
    const int indent = gfx::TINY.width("ARCADE: ") + gfx::TINY.gap;
    // The details start at 156 with no arcade line and move down with each one: 156 + 9 = 165 for
    // one line, 156 + 16 = 172 for two.
    const Case cases[] = {
        {"kart_racer", {"ARCADE: FROG HOPPER"}, {262}, 165},
        {"bomb_block", {"ARCADE: BLOCK DROPPER +", "BRICK BREAKER"}, {262, 262 + indent}, 172},
        {"cube_hopper", {}, {}, 156},
    };
    for (const Case& c : cases) {
        Harness h;
        h.app.state->add_card(c.cid);
        auto b = h.open<Collection>();
        // Finds the page whose set holds the card and selects it by setting page, ids and sel
        // directly, without pressing keys.
        for (std::size_t p = 0; p < b->sets.size(); ++p) {
            const auto ids = cards::set_cards(b->sets[p]);
            if (auto it = std::find(ids.begin(), ids.end(), c.cid); it != ids.end())
                b->page = int(p), b->ids = ids, b->sel = int(it - ids.begin());
        }
        // Stops this case if no page held the card, because the draw would then show another card.
        ASSERT_EQ(b->ids[std::size_t(b->sel)], c.cid);
        Surface s(config::W, config::H);
        b->draw(s);

        // The expected ink goes on its own surface so that shows_ink compares only what is drawn
        // here.
        Surface ink(config::W, config::H, true);
        for (std::size_t i = 0; i < c.arcade.size(); ++i)
            gfx::tiny(ink, c.arcade[i], c.xs[i], 156 + 7 * int(i), arcade_ink);
        std::vector<battle::Line> lines = battle::card_lines(c.cid);
        // For sprite cards, the binder's details leave out the first line that card_lines gives.
        if (cards::get(c.cid).kind == "sprite") lines.erase(lines.begin());
        battle::draw_lines(ink, lines, 262, c.details_y, 112, 200, 9);
        EXPECT_TRUE(shows_ink(s, ink)) << c.cid;

        // Counts arcade-coloured pixels in the details area. This also catches a stray arcade line
        // on a card that has no machine.
        int arcade_pixels = 0;
        for (int y = 150; y < 212; ++y)
            for (int x = 256; x < 380; ++x) arcade_pixels += s.get(x, y) == arcade_ink;
        EXPECT_EQ(arcade_pixels > 0, !c.arcade.empty()) << c.cid;
    }
}

TEST_F(BinderTest, BackLeavesBehindAFadeAndConfirmDoesNothing) {
    Harness h;
    // A second binder sits below the tested one, so popping shows which scene comes back.
    auto keep = h.open<Collection>();
    auto b = h.open<Collection>();
    // In the binder, Z (confirm) neither pops the scene nor starts a fade.
    h.press(SDLK_z);
    EXPECT_EQ(h.app.top(), b);
    EXPECT_FALSE(h.app.transitioning());
    h.press(SDLK_x);
    EXPECT_TRUE(h.app.transitioning());
    // Thirty frames let the fade finish and the pop take effect.
    h.frames(30);
    EXPECT_EQ(h.app.top(), keep);
    // Only the back sound is logged; the ignored Z played nothing.
    EXPECT_EQ(b->sfx_log, std::vector<std::string>{"back"});
}

// ---- the medal case ------------------------------------------------------------------

class MedalCaseTest : public BinderTest {};

TEST_F(MedalCaseTest, StartsOnTheRegionUnderfootOnlyOutInTheWildsAndWithinReach) {
    state::GameState st;
    st.world_seed = 12345;
    // The centre of region 1 in chunk coordinates. The player is then placed 12 tiles into that
    // chunk.
    const wilds::Coord c = wilds::region_center(st.world_seed, 1);
    st.map = "wilds";
    st.x = c.x * wilds::CHUNK + 12, st.y = c.y * wilds::CHUNK + 12;
    // Guards the setup: the chosen chunk must really belong to region 1.
    ASSERT_EQ(wilds::region_of(st.world_seed, c.x, c.y), 1);
    // The second argument limits which region may be chosen. With a limit of 1 the case opens on
    // region 1; with 0 it falls back to region 0.
    EXPECT_EQ(medal_case::start_region(st, 1), 1);
    EXPECT_EQ(medal_case::start_region(st, 0), 0);   // beyond reach
    st.map = "rhall:1:JUMP";
    // A building inside the Wilds counts as not being out in the Wilds, so the case starts on page
    // 0.
    EXPECT_EQ(medal_case::start_region(st, 1), 0);   // inside a Wilds building
    st.map = "town";
    // Town maps always start on page 0, even with a generous limit.
    EXPECT_EQ(medal_case::start_region(st, 3), 0);
}

TEST_F(MedalCaseTest, PagesTurnOnlyWithALaterRegionOpenAndWrap) {
    Harness h;
    auto one = h.open<MedalCase>();
    EXPECT_EQ(one->last, 0);
    // With last at 0, the arrows and both shoulder keys are ignored and play nothing.
    for (SDL_Keycode k : {SDLK_RIGHT, SDLK_LEFT, SDLK_q, SDLK_e}) h.press(k);
    EXPECT_EQ(one->k, 0);
    EXPECT_TRUE(one->sfx_log.empty());
    h.app.pop();

    // The base champion flag plus one regional title makes last 2.
    h.app.state->flags = {"champion", "champion_r1"};
    auto m = h.open<MedalCase>();
    EXPECT_EQ(m->last, 2);
    // LEFT from page 0 wraps to the last page, 2.
    h.press(SDLK_LEFT);
    EXPECT_EQ(m->k, 2);
    // E from page 2 wraps forward to 0.
    h.press(SDLK_e);
    EXPECT_EQ(m->k, 0);
    // This E goes to page 1, then RIGHT goes to 2.
    h.press(SDLK_e);
    h.press(SDLK_RIGHT);
    EXPECT_EQ(m->k, 2);
    // One blip for each of the four turns: LEFT, E, E, RIGHT.
    EXPECT_EQ(m->sfx_log, (std::vector<std::string>{"blip", "blip", "blip", "blip"}));
    // In the medal case Z leaves the screen, unlike the binder, where Z does nothing.
    h.press(SDLK_z);
    EXPECT_TRUE(h.app.transitioning());
    EXPECT_EQ(m->sfx_log.back(), "back");
}

TEST_F(MedalCaseTest, RecordLinesCountTitlesAfterALaterChampionFalls) {
    state::GameState st;
    st.name = "Kiro";
    st.stats.set("wins", 12), st.stats.set("losses", 3), st.stats.set("packs", 4);
    st.tokens = 560;
    // 3725.5 seconds is 1 hour, 2 minutes and 5.5 seconds. The line shows hours and two-digit
    // minutes and drops the seconds.
    st.playtime = 3725.5;
    auto lines = medal_case::record_lines(st);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Duelist: Kiro");
    EXPECT_EQ(lines[1], "Wins: 12    Losses: 3    Packs bought: 4");
    // No cards are owned, so found is 0 out of the collectible total.
    EXPECT_EQ(lines[2], "Tokens: 560    Cards found: 0/" + std::to_string(st.total_collectible()));
    EXPECT_EQ(lines[3], "Play time: 1h 02m");
    st.flags.insert("champion");
    // One champion flag adds the title with no count.
    EXPECT_EQ(medal_case::record_lines(st)[0], "Duelist: Kiro   ~ CHAMPION ~");
    st.flags.insert("champion_r1");
    st.flags.insert("champion_r2");
    // Three champion flags (base, r1, r2) add the count x3.
    EXPECT_EQ(medal_case::record_lines(st)[0], "Duelist: Kiro   ~ CHAMPION ~  x3");
}

TEST_F(MedalCaseTest, WonMedalsOfTheShownRegionInColour) {
    Harness h;
    // medals holds the first region's wins and region_medals["1"] holds region 1's. The champion
    // flag opens page 1.
    h.app.state->medals = {"BLAST"};
    h.app.state->region_medals.set("1", {"JUMP"});
    h.app.state->flags = {"champion"};
    auto m = h.open<MedalCase>();
    Surface s(config::W, config::H);
    // Column i's medal disc centre is at (34 + 70 i + 17, 60); below the icon sits col.
    auto centre = [&](int i) { return s.get(34 + 70 * i + 17, 60 + 5); };
    m->draw(s);
    // Medal columns are fixed per genre. On page 0, column 1 (BLAST) is won and column 0 is dim.
    EXPECT_EQ(centre(0), pause::MEDAL_DIM);
    EXPECT_EQ(centre(1), cards::GENRE_COLOR.at("BLAST"));
    // Page 1 reads region_medals["1"], where only JUMP, in column 0, is won.
    m->k = 1;
    m->draw(s);
    EXPECT_EQ(centre(0), cards::GENRE_COLOR.at("JUMP"));
    EXPECT_EQ(centre(1), pause::MEDAL_DIM);
}

// ---- from the pause menu -------------------------------------------------------------

TEST(PauseScreens, CardsQuestsMedalsAndItemsOpenBehindAFadeAndReturnToTheMenu) {
    // The overworld scene needs the world maps loaded before it is built.
    world::load();
    // This test has no fixture, so it installs and clears the frozen clock itself.
    gfx::set_millis_clock(&fake_ms);
    auto st = std::make_shared<state::GameState>();
    st->deck = decks::STARTERS.at("jump").cards;
    // A starter deck and the intro flag give a state that is already past the opening.
    st->flags.insert("intro");
    Harness h(st);
    auto ow = std::make_shared<overworld::Overworld>(h.app);
    h.app.push(ow);
    // The pause menu is built over the overworld scene it pauses.
    auto menu = std::make_shared<pause::PauseMenu>(h.app, *ow);
    h.app.push(menu);
    // Menu entries 1, 3, 4 and 5 should open the binder, quest log, medal case and item list, in
    // that order.
    for (int entry : {1, 3, 4, 5}) {
        menu->sel = entry;
        h.press(SDLK_z);
        // Thirty frames cover the fade before the new screen is on top.
        h.frames(30);
        const app::ScenePtr top = h.app.top();
        const bool right = entry == 1   ? bool(std::dynamic_pointer_cast<Collection>(top))
                           : entry == 3 ? bool(std::dynamic_pointer_cast<quest_log::QuestLog>(top))
                           : entry == 4 ? bool(std::dynamic_pointer_cast<MedalCase>(top))
                                        : bool(std::dynamic_pointer_cast<item_list::ItemList>(top));
        // On failure, the message names the menu option that opened the wrong screen.
        EXPECT_TRUE(right) << pause::PauseMenu::OPTIONS[std::size_t(entry)];
        h.press(SDLK_x);
        h.frames(30);
        EXPECT_EQ(h.app.top(), menu);
        // Returning from a screen keeps the menu's cursor on the entry that opened it.
        EXPECT_EQ(menu->sel, entry);
    }
    gfx::set_millis_clock(nullptr);
}

}  // namespace
