// The crew in the overworld: the first meeting, talking to a friend at each kind of
// stage, the rewards, moving on, the friends' persons swapped on the map, the finale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/cards.hpp"
#include "collection/packopen.hpp"
#include "overworld/crew.hpp"
#include "overworld/overworld.hpp"
#include "overworld/story.hpp"
#include "overworld/talk.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "world/world.hpp"
#include "talk_fixture.hpp"

using namespace zt;
using namespace zt::overworld;

namespace {

using talk_fixture::Pages;

class CrewTest : public talk_fixture::TalkFixture {
protected:
    // Sets the friend's story index to the stage whose key matches. If keys repeat, the last match
    // wins; if none matches, the story is left alone and the assert fails.
    void at(const std::string& fid, const std::string& key) {
        const auto& list = story::stages(fid);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].key == key) st().story[fid] = i;
        ASSERT_EQ(story::stage(st(), fid).key, key);
    }
    // The friend's record as the map would list it now.
    world::NPC person(const std::string& fid) {
        // Builds the person for the friend's current stage, at that stage's own map position.
        const story::Stage& s = story::stage(st(), fid);
        return story::make_npc(st(), fid, s.where.x, s.where.y, s.where.map);
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        // The ids come in the overworld's npcs order, which the refresh test compares exactly.
        for (const NPCEntity& e : ow->npcs) out.push_back(e.npc->id);
        return out;
    }
    bool has(const std::string& id) const {
        const auto v = ids();
        return std::find(v.begin(), v.end(), id) != v.end();
    }
    std::string speaker() const {
        auto d = top<ui::Dialog>();
        // Empty when nothing is on top but a non-dialog, or when the dialog has no speaker.
        return d && d->speaker ? *d->speaker : std::string();
    }
    // Closes the booster screen on top the way it closes itself.
    void finish_pack() {
        // Waits, pops the booster screen with a black fade and its own `then` callback, then waits
        // for the fade to finish.
        frames(15);
        auto p = top<packopen::PackOpen>();
        ASSERT_TRUE(p);
        app.pop(true, app::BLACK_FADE, p->then);
        frames(15);
    }
};

TEST_F(CrewTest, TheMeetingRunsFiveSpeechesThenSendsTheCrewOff) {
    start("town", world::TOWN_SPAWN.x, world::TOWN_SPAWN.y);
    // The four meeting persons stand at the town spawn before any frame runs.
    for (const char* id : {"corwin_meet", "pim_meet", "osric_meet", "wex_meet"}) EXPECT_TRUE(has(id)) << id;
    // One frame starts the meeting.
    frame();
    const std::vector<std::string> speakers{"Corwin", "Pim", "Osric", "Wex", "Corwin"};
    const std::vector<std::size_t> sizes{3, 2, 2, 2, 2};
    for (std::size_t i = 0; i < speakers.size(); ++i) {
        EXPECT_EQ(speaker(), speakers[i]);
        EXPECT_EQ(said().size(), sizes[i]);
        if (i == 0) {
            EXPECT_EQ(said()[0], "FINALLY! KIRO's up!");
        }
        if (i == 4) {
            EXPECT_EQ(said()[1], "KIRO, come next door when you're ready. Our first duel is waiting!");
        }
        // crew_met stays unset until the last speech has closed.
        EXPECT_FALSE(st().flags.contains("crew_met"));
        close();
    }
    EXPECT_TRUE(st().flags.contains("crew_met"));
    EXPECT_EQ(speaker(), "");
    // The closing narration has no speaker.
    EXPECT_EQ(said(), crew::MEETING_END);
    // Every friend moves to stage index 1.
    for (const char* fid : {"corwin", "pim", "osric", "wex"}) EXPECT_EQ(story::stage_index(st(), fid), 1) << fid;
    // Only Wex stays in town, at the south trail.
    EXPECT_FALSE(has("corwin_meet") || has("pim_meet") || has("osric_meet") || has("wex_meet"));
    auto wex = std::find_if(ow->npcs.begin(), ow->npcs.end(), [](const NPCEntity& e) { return e.npc->id == "wex_explore"; });
    ASSERT_NE(wex, ow->npcs.end());
    EXPECT_EQ(wex->x, 23);
    EXPECT_EQ(wex->y, 36);
    EXPECT_FALSE(has("corwin_first_duel") || has("pim_twenty") || has("osric_star_fighter"));
    // Closing the narration ends the meeting.
    close();
    // Once met, it never runs again.
    const auto depth = app.scenes.size();
    crew::crew_intro(*ow);
    EXPECT_EQ(app.scenes.size(), depth);
}

TEST_F(CrewTest, AnOldSaveSkipsCorwinsFirstDuelAtTheMeeting) {
    start("player_house", 6, 5);
    // A recorded win over kai makes the meeting skip Corwin's first duel.
    st().defeated.set("kai", 1);
    crew::crew_intro(*ow);
    // Five closes, one for each speech.
    for (int i = 0; i < 5; ++i) close();
    EXPECT_EQ(story::stage(st(), "corwin").key, "road_duel");
    EXPECT_EQ(story::stage(st(), "pim").key, "twenty");
}

TEST_F(CrewTest, AnEmptyRewardMovesCorwinOnAtOnce) {
    start("town", 17, 28, "up");
    st().flags.insert("crew_met");
    st().flags.insert("champion");
    at("corwin", "new_road");
    const std::int64_t tokens = st().tokens;
    talk::talk(*ow, person("corwin"));
    EXPECT_EQ(speaker(), "Corwin");
    // The stage's lines shown as they are, with nothing added.
    EXPECT_EQ(said().size(), story::stage(st(), "corwin").lines.size());
    close();
    EXPECT_FALSE(top<ui::Dialog>());
    // An empty reward plays no coin sound and gives no tokens, and the stage moves on as soon as
    // the dialog closes.
    EXPECT_EQ(count("coin"), 0);
    EXPECT_EQ(st().tokens, tokens);
    EXPECT_EQ(story::stage(st(), "corwin").key, "hub_duel");
    EXPECT_FALSE(has("corwin_new_road"));
}

TEST_F(CrewTest, PimTakesTwentyCardsOnTheFirstTalkAndLeavesTheShop) {
    start("card_shop", 4, 7, "up");
    st().flags.insert("crew_met");
    at("pim", "twenty");
    int n = 0;
    // Adds the first 20 ids of ORDER; n counts every id, so later ids are skipped.
    for (const std::string& id : cards::ORDER)
        if (n++ < 20) st().add_card(id);
    // At least 20, since the state may already own some.
    ASSERT_GE(st().unique_owned(), 20);
    // Reloads the map so the persons match the stage set just above.
    ow->load_map("card_shop", 4, 7, "up");
    ASSERT_TRUE(has("pim_twenty"));
    crew::act_friend(*ow, person("pim"));
    EXPECT_TRUE(story::task_started(st(), "pim", "twenty"));
    EXPECT_EQ(speaker(), "Pim");
    EXPECT_EQ(said(), story::stage(st(), "pim").done_lines);
    close();
    // The coin sound plays once when the task's done lines close, and then the two boosters are
    // announced.
    EXPECT_EQ(count("coin"), 1);
    EXPECT_EQ(said(), (Pages{"You received a Base Set Booster!", "You received a Base Set Booster!"}));
    close();
    // The stage moves on only after the last booster.
    finish_pack();
    EXPECT_EQ(story::stage(st(), "pim").key, "twenty");
    finish_pack();
    EXPECT_EQ(story::stage(st(), "pim").key, "phantom");
    EXPECT_FALSE(has("pim_twenty"));
    EXPECT_FALSE(has("pim_phantom"));
}

TEST_F(CrewTest, ATaskGivenAndNotDoneShowsItsProgress) {
    start("card_shop", 4, 7, "up");
    st().flags.insert("crew_met");
    at("pim", "twenty");
    // With two distinct cards the task is not met.
    st().add_card(cards::ORDER[0]);
    st().add_card(cards::ORDER[1]);
    crew::act_friend(*ow, person("pim"));
    EXPECT_EQ(said(), story::stage(st(), "pim").lines);
    close();
    // The task has started, so the second talk shows the count instead of the lines.
    crew::act_friend(*ow, person("pim"));
    const std::string progress = "You have " + std::to_string(st().unique_owned()) + "/20 different cards.";
    EXPECT_EQ(said(), (Pages{progress, "Come back when you've done it!"}));
    EXPECT_EQ(speaker(), "Pim");
    close();
    EXPECT_EQ(story::stage(st(), "pim").key, "twenty");
}

TEST_F(CrewTest, OsricsCabinetIsOneItemMessageWithoutABooster) {
    start("pier_arcade", 8, 7, "up");
    st().flags.insert("crew_met");
    at("osric", "star_fighter");
    // A shooter record of 1000 is taken as meeting the cabinet task.
    st().arcade.set("shooter", 1000);
    crew::act_friend(*ow, person("osric"));
    EXPECT_EQ(said(), story::stage(st(), "osric").done_lines);
    close();
    EXPECT_EQ(said(), (Pages{"You got a Star Fighter Cab! Decorate your room with it."}));
    EXPECT_EQ(st().items.value_or("arcade_cab", 0), 1);
    close();
    frames(15);
    // An item-only reward opens no booster screen, and the stage moves on once its message closes.
    EXPECT_FALSE(top<packopen::PackOpen>());
    EXPECT_EQ(story::stage(st(), "osric").key, "maze");
}

TEST_F(CrewTest, RewardsAnnounceTokensBoostersCardsThenTheItem) {
    start("player_house", 6, 5);
    const world::Reward r{.tokens = 40, .pack = "pack_base", .item = "arcade_cab",
                          .cards = {{.id = "vector_ship", .holo = true}}};
    bool done = false;
    crew::give(*ow, r, [&] { done = true; });
    // Announced in this fixed order: tokens, booster, card (marked HOLO), item.
    EXPECT_EQ(said(), (Pages{"You got 40 tokens!", "You received a Base Set Booster!", "You got a HOLO " +
                             cards::get("vector_ship").name + " card!",
                             "You got a Star Fighter Cab! Decorate your room with it."}));
    // The card is added before any dialog closes.
    EXPECT_GE(st().owned("vector_ship"), 1);
    EXPECT_FALSE(done);
    close();
    finish_pack();
    // The callback runs only after the booster screen has been closed.
    EXPECT_TRUE(done);
}

TEST_F(CrewTest, StagesNotReadyWaitAndTheEndRepeats) {
    start("town", 17, 28, "up");
    st().flags.insert("crew_met");
    at("pim", "phantom");
    crew::act_friend(*ow, person("pim"));
    // A stage that is not ready shows its wait lines.
    EXPECT_EQ(said(), story::stage(st(), "pim").wait);
    close();
    at("corwin", "hub_duel");
    crew::act_friend(*ow, person("corwin"));
    // hub_duel answers with a single farewell page.
    EXPECT_EQ(said(), (Pages{"See you soon!"}));
    close();
    at("wex", "end");
    // The end stage repeats its two pages and never moves on.
    for (int i = 0; i < 2; ++i) {
        crew::act_friend(*ow, person("wex"));
        EXPECT_EQ(said(), story::stage(st(), "wex").lines);
        EXPECT_EQ(said().size(), 2u);
        close();
    }
    EXPECT_EQ(story::stage(st(), "wex").key, "end");
}

TEST_F(CrewTest, OnlyAFirstWinOverTheCurrentStageMovesAFriendOn) {
    start("kai_house", 6, 5, "up");
    st().flags.insert("crew_met");
    at("corwin", "first_duel");
    const world::NPC duel = person("corwin");
    // Only the call with both flags true moves Corwin on; the other two leave him at first_duel.
    crew::after_duel(*ow, duel, true, false);
    crew::after_duel(*ow, duel, false, true);
    EXPECT_EQ(story::stage(st(), "corwin").key, "first_duel");
    crew::after_duel(*ow, duel, true, true);
    EXPECT_EQ(story::stage(st(), "corwin").key, "road_duel");
    // A stale person of the stage before changes nothing.
    crew::after_duel(*ow, duel, true, true);
    EXPECT_EQ(story::stage(st(), "corwin").key, "road_duel");
}

TEST_F(CrewTest, RefreshKeepsThePeopleInOrderAndSwapsTheFriends) {
    start("town", 17, 28, "up");
    st().flags.insert("crew_met");
    at("corwin", "new_road");
    ow->load_map("town", 17, 28, "up");
    std::vector<std::string> others = ids();
    // The persons that are not Corwin's, in the order the map loaded them.
    std::erase(others, "corwin_new_road");
    ASSERT_TRUE(has("corwin_new_road"));
    at("corwin", "crew_cup");
    at("pim", "crew_cup");
    crew::refresh(*ow);
    std::vector<std::string> want = others;
    want.insert(want.end(), {"corwin_crew_cup", "pim_crew_cup"});
    // Refresh keeps the other persons in their order and appends the new friend persons at the
    // end, Corwin's before Pim's.
    EXPECT_EQ(ids(), want);
}

TEST_F(CrewTest, WinningTheLastCupDuelGivesThePhotoOnce) {
    start("town", 17, 28, "up");
    st().flags.insert("crew_met");
    at("corwin", "crew_cup");
    // With the other three friends at their end stage, Corwin's cup duel is the last one.
    at("pim", "end");
    at("osric", "end");
    at("wex", "end");
    const world::NPC cup = person("corwin");
    ASSERT_TRUE(cup.battle);
    const std::int64_t tokens = st().tokens;
    talk::after_battle(*ow, cup, true);
    close();   // the win line
    // The cup win pays 300 tokens and a booster.
    EXPECT_EQ(said(), (Pages{"You won 300 tokens!", "You received a Base Set Booster!"}));
    EXPECT_EQ(st().tokens, tokens + 300);
    close();
    finish_pack();
    EXPECT_EQ(story::stage(st(), "corwin").key, "end");
    // Finishing the cup plays the medal sound once, shows the finale in Corwin's voice, sets the
    // crew_cup flag and gives one photo.
    EXPECT_EQ(count("medal"), 1);
    EXPECT_EQ(speaker(), "Corwin");
    EXPECT_EQ(said(), story::FINALE);
    EXPECT_TRUE(st().flags.contains("crew_cup"));
    EXPECT_EQ(st().items.value_or("crew_photo", 0), 1);
    close();
    // Moving any friend on again never gives a second photo.
    crew::complete(*ow, "corwin");
    EXPECT_EQ(st().items.value_or("crew_photo", 0), 1);
    EXPECT_EQ(count("medal"), 1);
}

}  // namespace
