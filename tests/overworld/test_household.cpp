// The household and the shops: the first morning, Mom, the grandfather, the guard, the
// card shop's menu and booster sales, and the house PC.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cards/cards.hpp"
#include "collection/deckbuild.hpp"
#include "collection/packopen.hpp"
#include "collection/starter.hpp"
#include "overworld/household.hpp"
#include "overworld/overworld.hpp"
#include "shell/app.hpp"
#include "shell/config.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "world/world.hpp"
#include "talk_fixture.hpp"

using namespace zt;
using namespace zt::overworld;

namespace {

using talk_fixture::Pages;

// TalkFixture supplies start, said, close, choose, top, count and frames. npc dereferences
// world::npc(id) directly, so the id must exist.
class HouseholdTest : public talk_fixture::TalkFixture {
protected:
    const world::NPC& npc(const char* id) { return *world::npc(id); }
};

// Mom's five pages open on the first frame. The intro flag is set only after a starter is picked,
// not when the dialog opens. The pick sets the starter and a 30-card deck, then an eight-page
// briefing follows.
TEST_F(HouseholdTest, TheFirstMorningGivesAStarterAndTheFlag) {
    start("player_house", 6, 5, "down", false);
    frame();
    auto d = top<ui::Dialog>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->speaker, "Mom");
    ASSERT_EQ(said().size(), 5u);
    EXPECT_EQ(said().front(), "Good morning, KIRO! Did you sleep okay?");
    EXPECT_EQ(said().back(), "Go on, pick one!");
    close();
    // Fifteen frames let the starter screen come in after the dialog closes.
    frames(15);
    auto pick = top<starter::StarterSelect>();
    ASSERT_TRUE(pick);
    EXPECT_FALSE(st().flags.contains("intro"));
    pick->pick("blast");
    frames(15);
    EXPECT_TRUE(st().flags.contains("intro"));
    EXPECT_EQ(st().starter, "blast");
    EXPECT_EQ(st().deck.size(), 30u);
    const Pages p = said();
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[4], "Oh! And your friends have been waiting outside all morning. Corwin, Pim, Osric and Wex!");
    EXPECT_EQ(p[7], "Press TAB or X to open your menu. Have fun, sweetie!");
    // With a pad the last page names its buttons.
    inputs::PAD = true;
    // hint rewrites the key names on the page for the pad. PAD is turned off again so the rest of
    // the test uses keyboard wording.
    EXPECT_EQ(inputs::hint(household::BRIEFING.back()), "Press START or B to open your menu. Have fun, sweetie!");
    inputs::PAD = false;
}

// Counts of 0, 1 and 3 give the count line, with "medal" singular for 1. Five medals give praise.
// The champion flag outranks any count, even 2. Flags are never cleared between cases, so both
// champion cases come last.
TEST_F(HouseholdTest, MomByMedalsAndTheChampionFlag) {
    start("player_house", 6, 5);
    struct Case {
        int medals;
        bool champion;
        std::string first;
    };
    for (const Case& c : {Case{0, false, "You have 0 medals. Keep it up!"}, Case{1, false, "You have 1 medal. Keep it up!"},
                          Case{3, false, "You have 3 medals. Keep it up!"},
                          Case{5, false, "All five medals! I'm so proud of you!"},
                          Case{5, true, "My kid, the CHAMPION! I'm telling all the neighbors!"},
                          Case{2, true, "My kid, the CHAMPION! I'm telling all the neighbors!"}}) {
        // Fills medals with c.medals copies of one name; only the number is looked at here.
        st().medals.assign(std::size_t(c.medals), "JUMP");
        if (c.champion) st().flags.insert("champion");
        household::act_mom(*ow, npc("mom"));
        const Pages p = said();
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(p[0], c.first);
        EXPECT_EQ(top<ui::Dialog>()->speaker, "Mom");
        // A count line is followed by exactly one more page, and that page must be one of
        // MOM_TIPS.
        if (c.first.starts_with("You have")) {
            ASSERT_EQ(p.size(), 2u);
            EXPECT_NE(std::find(household::MOM_TIPS.begin(), household::MOM_TIPS.end(), p[1]),
                      household::MOM_TIPS.end());
        }
        // Removes this case's dialog so the next case's top<ui::Dialog>() is its own.
        app.pop();
    }
}

// The gift flag is set as soon as the talk starts. Three pages, then a "received" page, then after
// 15 frames a PackOpen for the base pack. Trimming the scenes back to the first and talking again
// gives one page from GRANDPA_TIPS.
TEST_F(HouseholdTest, GrandpaGivesOneBoosterThenTips) {
    start("town", 13, 29);
    household::act_grandpa(*ow, npc("grandpa"));
    EXPECT_TRUE(st().flags.contains("grandpa_gift"));   // at once
    EXPECT_EQ(said().size(), 3u);
    EXPECT_EQ(said().back(), "Here, take this. Every duelist needs more cards.");
    close();
    EXPECT_EQ(said(), (Pages{"You received a Base Set Booster!"}));
    close();
    frames(15);
    auto p = top<packopen::PackOpen>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kind, "pack_base");
    // Keeps only the bottom scene, so the pack screen and anything above it are dropped before the
    // second talk.
    app.scenes.resize(1);
    household::act_grandpa(*ow, npc("grandpa"));
    ASSERT_EQ(said().size(), 1u);
    EXPECT_NE(std::find(household::GRANDPA_TIPS.begin(), household::GRANDPA_TIPS.end(), said()[0]),
              household::GRANDPA_TIPS.end());
}

// The second guard page puts the count of two medals into the text.
TEST_F(HouseholdTest, TheGuardCountsTheMedals) {
    start("town", 26, 11);
    st().medals = {"JUMP", "SPOOK"};
    household::act_guard(*ow, npc("guard"));
    EXPECT_EQ(said(), (Pages{"Halt! The Champion Dome is for medal holders only.", "You need all 5 medals. You have 2.",
                             "Come back when you've beaten every Medal Leader!"}));
    EXPECT_EQ(top<ui::Dialog>()->speaker, "Dome Guard");
}

// No flags give three pages naming only the Base Set. "champion" gives two sets and a hint page
// about the next drop. Adding "champion_r1" gives three sets and a closing line. Page 0 is the
// same in each case.
TEST_F(HouseholdTest, SetNewsByReleasedSets) {
    using Flags = std::set<std::string>;
    const Pages one = household::set_news(Flags{});
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[1], "Only the Base Set is out so far.");
    const Pages two = household::set_news(Flags{"champion"});
    EXPECT_EQ(two, (Pages{one[0], "Sets out so far: Base Set, Bonus Stage.",
                          "Word is the next set drops when the Champion of the next region in the Wilds falls."}));
    const Pages all = household::set_news(Flags{"champion", "champion_r1"});
    EXPECT_EQ(all[1], "Sets out so far: Base Set, Bonus Stage, Boss Rush.");
    EXPECT_EQ(all.back(), "That's every set there is... for now!");
}

// After the welcome pages the shop shows a four-option menu 90 pixels wide. ABOUT SETS repeats
// set_news for the current flags and ABOUT BITS explains bits; each one returns to the menu once
// its pages close. LEAVE returns to the overworld.
TEST_F(HouseholdTest, TheCardShopMenuComesBackAfterTheTalks) {
    start("card_shop", 7, 4);
    const world::NPC& clerk = npc("card_clerk");
    household::act_card_shop(*ow, clerk);
    EXPECT_EQ(said(), (Pages{"Welcome to the Card Shop! Fresh packs, every day!", "Newest set on the shelf: Base Set!"}));
    close();
    auto menu = top<ui::Choice>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->prompt, "What would you like?");
    EXPECT_EQ(menu->options, (std::vector<std::string>{"BUY PACKS", "ABOUT SETS", "ABOUT BITS", "LEAVE"}));
    EXPECT_EQ(menu->rect.w, 90);
    choose(1);
    EXPECT_EQ(said(), household::set_news(st().flags));
    close();
    choose(2);
    EXPECT_EQ(said().at(0), "Bits are free! Every duelist gets unlimited bits for their deck.");
    close();
    choose(3);
    EXPECT_EQ(app.top(), ow);
    // A greeting replaces the welcome; backing out leaves.
    household::act_card_shop(*ow, clerk, Pages{"Kiosk!"});
    EXPECT_EQ(said(), (Pages{"Kiosk!"}));
    close();
    choose(std::nullopt);
    EXPECT_EQ(app.top(), ow);
}

// With the champion flag both Bonus and Base are out, listed newest first. With exactly 100 tokens
// one pack can be bought. Afterwards the menu shows 0 tokens, and a second pick is refused and
// ends the visit.
TEST_F(HouseholdTest, BuyingPacksWithExactlyTheirPriceThenRefused) {
    start("card_shop", 7, 4);
    st().tokens = 100;
    st().flags.insert("champion");   // Base and Bonus out: the newest first
    const world::NPC& clerk = npc("card_clerk");
    household::act_card_shop(*ow, clerk);
    close();
    choose(0);
    auto menu = top<ui::Choice>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->options, (std::vector<std::string>{"Bonus Stage Booster", "Base Set Booster", "CANCEL"}));
    EXPECT_EQ(menu->prompt, "Packs are 100 tokens each. Tokens: 100");
    EXPECT_EQ(menu->rect.x, 234);
    EXPECT_EQ(menu->rect.w, 142);
    choose(0);
    auto q = top<ui::Choice>();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->prompt, "Buy a Bonus Stage Booster for 100 tokens? (You have 100)");
    // YES spends the 100 tokens, bumps the "packs" stat and plays "buy". Fifteen frames later the
    // bonus pack opens.
    choose(0);   // YES
    EXPECT_EQ(st().tokens, 0);
    EXPECT_EQ(st().stats.value_or("packs", 0), 1);
    EXPECT_EQ(count("buy"), 1);
    frames(15);
    auto pack = top<packopen::PackOpen>();
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->kind, "pack_bonus");
    // Popping with the pack's then continuation brings the pack menu back, now reading 0 tokens.
    app.pop(true, app::BLACK_FADE, pack->then);
    frames(15);
    menu = top<ui::Choice>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->prompt, "Packs are 100 tokens each. Tokens: 0");
    choose(1);
    EXPECT_EQ(count("error"), 1);
    EXPECT_EQ(said(), (Pages{"A pack is 100 tokens. You only have 0."}));
    close();
    EXPECT_EQ(app.top(), ow);   // the menu does not come back

    // NO and CANCEL end the purchase.
    st().tokens = 300;
    // buy_packs is called directly with one kind. NO after picking the pack ends the purchase,
    // CANCEL ends it from the list, and 300 tokens stay untouched in both cases.
    household::buy_packs(*ow, clerk, {"pack_base"});
    choose(0);
    choose(1);   // NO
    EXPECT_EQ(app.top(), ow);
    household::buy_packs(*ow, clerk, {"pack_base"});
    choose(1);   // CANCEL
    EXPECT_EQ(app.top(), ow);
    EXPECT_EQ(st().tokens, 300);
}

// Saves go to a temp directory named with the process id, and SAVE_DIR and SAVE_FILE are restored
// at the end. SAVE GAME confirms with a page and "buy", and loading the file gives back the same
// text as the live state.
TEST_F(HouseholdTest, ThePcSavesOnlyWhenTheSaveWorks) {
    start("player_house", 2, 3);
    const std::string old_dir = config::SAVE_DIR, old_file = config::SAVE_FILE;
    const std::string dir = (std::filesystem::temp_directory_path() / ("zt_pc_" + std::to_string(::getpid()))).string();
    config::SAVE_DIR = dir;
    config::SAVE_FILE = config::save_file_in(dir);

    household::use_pc(*ow);
    EXPECT_EQ(count("select"), 1);
    auto menu = top<ui::Choice>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->options, (std::vector<std::string>{"DECORATE ROOM", "EDIT DECK", "SAVE GAME", "LOG OFF"}));
    EXPECT_EQ(menu->rect.w, 110);
    choose(2);
    EXPECT_EQ(said(), (Pages{"Game saved!"}));
    EXPECT_EQ(count("buy"), 1);
    EXPECT_EQ(state::GameState::load().to_text(), st().to_text());
    app.pop();

    // A name the file cannot hold: the save fails, the old file stays, play goes on.
    const std::string before = state::GameState::load().to_text();
    st().name = "bad\xFF";
    household::use_pc(*ow);
    choose(2);
    // The "buy" count stays at 1 from the first save, so the failed save played only "error".
    EXPECT_EQ(count("buy"), 1);
    EXPECT_EQ(count("error"), 1);
    ASSERT_FALSE(said().empty());
    EXPECT_EQ(said()[0], "The game could not be saved.");
    EXPECT_EQ(state::GameState::load().to_text(), before);
    app.pop();

    // EDIT DECK opens the deck builder after 15 frames. LOG OFF (option 3) and backing out
    // (nullopt) both return straight to the overworld.
    household::use_pc(*ow);
    choose(1);
    frames(15);
    EXPECT_TRUE(top<deckbuild::DeckBuilder>());
    app.scenes.resize(1);
    for (std::optional<int> i : {std::optional<int>(3), std::optional<int>()}) {
        household::use_pc(*ow);
        choose(i);
        EXPECT_EQ(app.top(), ow);
    }
    std::filesystem::remove_all(dir);
    config::SAVE_DIR = old_dir;
    config::SAVE_FILE = old_file;
}

// press() acts on what the player faces. From (9, 3) facing right that is Mom's dialog. From (2,
// 2) facing left it is the PC's menu, whose prompt is checked.
TEST_F(HouseholdTest, TalkingReachesTheHouseholdByActionWord) {
    start("player_house", 9, 3);
    ow->player.facing = "right";
    press();
    ASSERT_TRUE(top<ui::Dialog>());
    EXPECT_EQ(top<ui::Dialog>()->speaker, "Mom");
    app.scenes.resize(1);
    // The PC in the corner answers the confirm action.
    ow->player = Mover(2, 2, "left", chars::PLAYER_LOOK);
    press();
    ASSERT_TRUE(top<ui::Choice>());
    EXPECT_EQ(top<ui::Choice>()->prompt, "The PC boots up with a cheerful chime. What will you do?");
}

}  // namespace
