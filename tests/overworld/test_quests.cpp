// The side quests' statuses and texts off the state, and the quest log's rows.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "overworld/quests.hpp"
#include "state/state.hpp"

using namespace zt;

namespace {

// Looks up a quest in the QUESTS table by id. An unknown id throws out_of_range carrying that id,
// instead of returning a reference to nothing.
const quests::Quest& quest(std::string_view id) {
    for (const quests::Quest& q : quests::QUESTS)
        if (q.id == id) return q;
    throw std::out_of_range(std::string(id));
}

}  // namespace

TEST(Quests, TableOrderNamesAndAreas) {
    std::vector<std::string> ids;
    for (const auto& q : quests::QUESTS) ids.emplace_back(q.id);
    // The table has six quests, and their order here is the order they are listed in.
    EXPECT_EQ(ids, (std::vector<std::string>{"lucky_card", "pizza", "golden_cart", "collector", "beach_bash",
                                             "grand_prix"}));
    EXPECT_EQ(quest("golden_cart").name, "Golden Cartridge");
    EXPECT_EQ(quest("grand_prix").area, "CardCon");
}

TEST(Quests, StoredQuestsReadTheirWordAndUnknownWordsReadAsUnderWay) {
    struct Case {
        const char* id;
        // stored nullopt means no entry is written. status nullopt means status() reports no
        // status, so the quest stays hidden.
        std::optional<std::string> stored;
        std::optional<std::string> status;
        const char* desc_start;
    };
    const Case cases[] = {
        {"lucky_card", std::nullopt, std::nullopt, ""},
        {"lucky_card", "active", "active", "Surfer Sandy lost her lucky card"},
        {"lucky_card", "found", "active", "You found a sandy card!"},
        {"lucky_card", "done", "done", "You found Sandy's lucky card."},
        {"lucky_card", "weird", "active", "Surfer Sandy lost"},
        {"pizza", "found", "active", "Deliver Pizza Pete's pizza"},
        {"golden_cart", "found", "active", "You dug up the Golden Cartridge!"},
        {"golden_cart", "active", "active", "Grandpa Pixel buried his Golden Cartridge in the old graveyard in "
                                            "Pixelbrook's south-east corner in '86."},
        {"collector", "done", "done", "Curator Cleo added"},
    };
    for (const Case& c : cases) {
        // The trace label shows "-" when nothing is stored, so each failure names its case.
        SCOPED_TRACE(std::string(c.id) + " " + c.stored.value_or("-"));
        state::GameState s;
        if (c.stored) s.quests[c.id] = *c.stored;
        const auto [status, desc] = quest(c.id).status(s);
        EXPECT_EQ(status, c.status);
        // rfind from position 0 equal to 0 is a starts-with test on the description.
        EXPECT_EQ(desc.rfind(c.desc_start, 0), 0u) << desc;
    }
}

TEST(Quests, CollectorCountsDifferentCardsOwnedNowEvenPastTheGoal) {
    state::GameState s;
    s.quests["collector"] = "active";
    // The count is whatever unique_owned() returns for this state, and it is shown with no cap at
    // 40.
    const std::int64_t have = s.unique_owned();
    EXPECT_EQ(quest("collector").status(s).second,
              "Collect 40 different cards and show Curator Cleo at the Pixel Mall. (" + std::to_string(have) + "/40)");
}

TEST(Quests, DuelLaddersShowOnceSeenOrStartedAndFinishOnTheBoss) {
    state::GameState s;
    // The beach ladder is hidden until the shore has been seen.
    EXPECT_FALSE(quest("beach_bash").status(s).first);
    s.flags.insert("seen_beach");
    EXPECT_EQ(quest("beach_bash").status(s).second,
              "Beat the 3 Sunny Shores duelists to summon the Tide King. (0/3)");
    // Three different duelists are beaten. Beating sunscreen_sid twice still counts once, so the
    // text moves to the boss.
    s.defeated["beach_brody"] = 1, s.defeated["volley_val"] = 1, s.defeated["sunscreen_sid"] = 2;
    EXPECT_EQ(quest("beach_bash").status(s).second, "The Tide King awaits at the end of the pier!");
    state::GameState t;
    // Beating the boss alone, with no seen flag, already reads as done.
    t.defeated["tide_king"] = 1;   // done whatever else holds
    EXPECT_EQ(quest("beach_bash").status(t), (quests::Status{"done", "You dethroned the Tide King of Sunny Shores!"}));

    state::GameState g;
    g.defeated["qual_bo"] = 1;   // before the host was spoken to
    // Qualifier wins count even though the host was never spoken to, and the quest shows as
    // active.
    EXPECT_EQ(quest("grand_prix").status(g),
              (quests::Status{"active", "Win 3 qualifier duels at CardCon to face the Grand Prix champ. (1/3)"}));
}

TEST(QuestLog, NewGameIsEmptyThenSideQuestsAndTheRunningJobInOrder) {
    state::GameState s;
    // A new state has no stored quests and no job, so the log is empty.
    EXPECT_TRUE(quests::log(s).empty());
    s.quests["golden_cart"] = "active";
    s.quests["lucky_card"] = "done";
    s.job = {{"kind", "deliver"}, {"place", "Pixelbrook"}, {"item", "parcel"}, {"target_name", "Ruth"},
             {"target_place", "Sunny Shores"}, {"par", 30}};
    // Side quests follow the table's order, not the order they were stored in: lucky_card comes
    // first. The running job comes last.
    const auto rows = quests::log(s);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Lucky Card");
    EXPECT_EQ(rows[0].status, "done");
    EXPECT_EQ(rows[1].name, "Golden Cartridge");
    // The job row's text is built from the job's fields: item, target_name, target_place and par
    // in seconds.
    EXPECT_EQ(rows[2], (quests::QuestLogEntry{"Job: Parcel Delivery", "Pixelbrook", "active",
                                              "Take the parcel to Ruth in Sunny Shores. Par time: 30 seconds."}));
}

TEST(QuestLog, MowingJobCountsPatchesLeft) {
    state::GameState s;
    // left holds two patch coordinates, so the text reads "2 patches left".
    s.job = {{"kind", "mow"}, {"place", "Pixelbrook"}, {"giver_name", "Dad Bob"}, {"left", {{1, 2}, {3, 4}}},
             {"par", 25}};
    EXPECT_EQ(quests::job_entry(s)->description, "Mow the tall grass around Dad Bob's house. 2 patches left. Par time: 25 seconds.");
    // An empty left array switches the text to the pay-up line, with the same par time.
    s.job["left"] = state::Json::array();
    EXPECT_EQ(quests::job_entry(s)->description, "All mowed! Go back to Dad Bob for your pay. Par time: 25 seconds.");
}

// Wilds quests show once accepted, in the order taken, the done ones last; the crew's
// rows lead once the friends have met.
TEST(QuestLog, CrewFirstThenWildsQuestsUnfinishedBeforeDone) {
    state::GameState s;
    const state::Json reward = {{"tokens", 60}, {"item", "plant"}};
    // A finished show quest.
    s.wild_quests["wq1_0_0"] = {{"qid", "wq1_0_0"}, {"type", "show"}, {"giver_place", "Mossy Camp"},
                                {"reward", reward}, {"status", "done"}, {"title", "Show Me a Potion"},
                                {"cid", "potion"}};
    // A null status means the quest was never accepted, so it gets no row.
    s.wild_quests["wq2_0_0"] = {{"qid", "wq2_0_0"}, {"type", "fetch"}, {"giver_place", "Pinevale"},
                                {"reward", reward}, {"status", nullptr}, {"title", "Lost Red Kite"}};
    // An accepted fetch quest whose item has been found.
    s.wild_quests["wq3_0_0"] = {{"qid", "wq3_0_0"}, {"type", "fetch"}, {"giver_place", "Pinevale"},
                                {"item", "red kite"}, {"reward", reward}, {"status", "found"},
                                {"title", "Lost Red Kite"}};
    auto rows = quests::log(s);
    // The null-status quest is left out. The found quest comes before the finished one.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (quests::QuestLogEntry{"Lost Red Kite", "Wilds - Pinevale", "active",
                                              "You found the red kite! Return to Pinevale."}));
    EXPECT_EQ(rows[1].status, "done");
    // The reward's item id "plant" is shown as Potted Plant, after the 60 tokens.
    EXPECT_EQ(rows[1].description, "Done! Reward: 60 tokens, Potted Plant.");

    s.flags.insert("crew_met");
    rows = quests::log(s);
    // crew_met adds four crew rows ahead of the two Wilds rows, which move to indices 4 and 5.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].area, "The crew");
    EXPECT_EQ(rows[4].name, "Lost Red Kite");
}
