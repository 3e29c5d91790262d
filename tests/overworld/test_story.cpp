// The crew's story: the stage tables, the faces, progress in the state, the friends'
// person records on maps and in the Wilds, and their quest-log rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "overworld/story.hpp"
#include "state/state.hpp"
#include "world/wildmap.hpp"
#include "world/wilds.hpp"
#include "world/world.hpp"

using namespace zt;
using story::stage;
using story::stage_index;

namespace {

class StoryTest : public ::testing::Test {
protected:
    // The world maps are loaded once for the whole suite; map lookups and the Wilds tests need
    // them.
    static void SetUpTestSuite() { world::load(); }
    state::GameState st;
    // Stores the index of the stage with this key into st.story[fid]. If no stage has the key,
    // nothing is written and the assert stops the test.
    void at(const std::string& fid, const std::string& key) {
        const auto& list = story::stages(fid);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].key == key) st.story[fid] = i;
        ASSERT_EQ(stage(st, fid).key, key);
    }
    // Lists the ids of the story NPCs that npcs_on places on a map for the current state.
    std::vector<std::string> ids_on(const std::string& map) {
        std::vector<std::string> out;
        for (const world::NPC& n : story::npcs_on(st, map)) out.push_back(n.id);
        return out;
    }
};

TEST_F(StoryTest, TablesHoldTwentySevenStagesEndingInTheCupAndTheEnd) {
    // The friends in FRIENDS order have 8, 6, 6 and 7 stages, a total of 27. cup gives each
    // friend's Crew Cup stage index.
    const std::vector<std::size_t> sizes = {8, 6, 6, 7};
    const std::vector<int> cup = {6, 4, 4, 5};
    std::size_t total = 0;
    for (std::size_t i = 0; i < story::CREW; ++i) {
        const std::string fid(story::FRIENDS[i].id);
        const auto& list = story::stages(fid);
        EXPECT_EQ(list.size(), sizes[i]) << fid;
        EXPECT_EQ(story::crew_at(fid), cup[i]) << fid;
        EXPECT_EQ(list.front().key, "meet");
        EXPECT_EQ(list.back().kind, "end");
        EXPECT_EQ(story::CREW_INFO[i].name, story::FRIENDS[i].name);
        std::set<std::string> keys;
        for (const story::Stage& s : list) {
            EXPECT_TRUE(keys.insert(s.key).second) << fid << " " << s.key;
            // A stage carries a battle exactly when it is a duel, and a task exactly when it is a
            // task.
            EXPECT_EQ(s.kind == "duel", s.battle.has_value()) << s.key;
            EXPECT_EQ(s.kind == "task", bool(s.task)) << s.key;
            if (s.battle) {
                // Only Corwin's duels are rival battles.
                EXPECT_EQ(s.battle->rival, fid == "corwin") << s.key;
            }
            // Any stage not placed in the Wilds must name a map that has been loaded.
            if (!s.where.wild()) {
                EXPECT_TRUE(world::MAPS.find(s.where.map)) << s.where.map;
            }
        }
        total += list.size();
    }
    EXPECT_EQ(total, 27u);
    // Every reward names a real booster and card (the cabinets await the full catalogue).
    for (const story::Friend& f : story::FRIENDS)
        for (const story::Stage& s : story::stages(f.id)) {
            // A duel's reward sits in its battle; any other stage has its own reward.
            const world::Reward& r = s.battle ? *s.battle->reward : s.reward;
            std::vector<std::string> packs = r.packs;
            if (r.pack) packs.push_back(*r.pack);
            // resolve() returns a real booster id unchanged, so getting p back means the pack
            // exists.
            for (const std::string& p : packs) EXPECT_EQ(decks::resolve(p, nullptr), p) << s.key;
            for (const world::CardGift& c : r.cards) EXPECT_TRUE(cards::CARDS.contains(c.id)) << s.key;
        }
    EXPECT_TRUE(cards::CARDS.contains("phantom_cat"));
    // Osric's index 4 is his Crew Cup stage, matching cup[2].
    const story::Stage& cup_duel = story::stages("osric")[4];
    EXPECT_EQ(cup_duel.lines.back(), "The CREW CUP! One duel against each of us. Player 2, press start!");
    EXPECT_EQ(cup_duel.battle->genres, (std::vector<std::string>{"BLAST", "JUMP"}));
    EXPECT_EQ(cup_duel.battle->seed, 103);
    EXPECT_EQ(story::stages("wex").back().log, "You won the Crew Cup! Map the Wilds: done.");
    EXPECT_EQ(story::stages("corwin")[1].battle->genres, (std::vector<std::string>{"rival"}));
    // Pim's stage 3 gives 400 tokens, one boss pack and the glitch_king card.
    const world::Reward& binder = *story::stages("pim")[3].battle->reward;
    EXPECT_EQ(binder.tokens, 400);
    EXPECT_EQ(binder.pack, "pack_boss");
    EXPECT_EQ(binder.packs, (std::vector<std::string>{"pack_boss"}));
    EXPECT_EQ(binder.cards, (std::vector<world::CardGift>{{"glitch_king", false}}));
    EXPECT_EQ(story::stages("corwin")[4].reward.tokens, 0);   // "nothing"
}

TEST_F(StoryTest, FacesAreTwentyByTwentyMirroredBelowTheHairAndDistinct) {
    // The row where each friend's hair ends. From that row down, every row must read the same
    // reversed.
    const std::vector<std::size_t> hair = {7, 6, 6, 7};
    std::set<std::vector<std::string>> seen;
    for (std::size_t i = 0; i < story::CREW; ++i) {
        const auto& rows = story::face_rows(story::FRIENDS[i].id);
        ASSERT_EQ(rows.size(), 20u);
        for (std::size_t y = 0; y < rows.size(); ++y) {
            ASSERT_EQ(rows[y].size(), 20u);
            if (y >= hair[i]) {
                EXPECT_EQ(rows[y], std::string(rows[y].rbegin(), rows[y].rend())) << i << " row " << y;
            }
        }
        // No two friends share the same 20 rows.
        EXPECT_TRUE(seen.insert(rows).second);
    }
    // Wex's hair hangs past the face: outline one letter out, hair beside it.
    for (int y = 7; y <= 12; ++y) EXPECT_EQ(story::face_rows("wex")[std::size_t(y)].substr(0, 3), ".0H") << y;
    EXPECT_EQ(story::face_rows("corwin")[8].substr(0, 3), "..0");
}

TEST_F(StoryTest, PortraitsAreCachedFacesInTheirOwnColours) {
    // Scale 4 makes the 20 by 20 face an 80 by 80 surface.
    const Surface& wex = story::portrait("wex", 4);
    EXPECT_EQ(wex.width(), 80);
    EXPECT_EQ(wex.height(), 80);
    // A second call returns the same object, so portraits are cached by friend and scale.
    EXPECT_EQ(&wex, &story::portrait("wex", 4));
    EXPECT_THROW(story::portrait("kai"), std::invalid_argument);
    // Mid-shirt on the bottom row is the friend's shirt colour (or its shaded edge).
    for (const story::Friend& f : story::FRIENDS) {
        const Surface& p = story::portrait(f.id, 1);
        const Color shirt = story::colors(f.id).T;
        int hits = 0;
        // At scale 1, more than 5 of row 18's 20 pixels must be exactly the shirt colour.
        for (int x = 0; x < 20; ++x) hits += p.get(x, 18) == shirt;
        EXPECT_GT(hits, 5) << f.id;
    }
    // The beard colour replaces black: Corwin's chin is no (0, 0, 0).
    const Surface& corwin = story::portrait("corwin", 1);
    // Rows 10 to 15 of Corwin's face hold no pure black, because the beard colour replaces it.
    for (int y = 10; y < 16; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_NE(corwin.get(x, y), Color(0, 0, 0)) << x << "," << y;
}

TEST_F(StoryTest, StageIndexReadsEditedValuesSafely) {
    struct Case {
        state::Json value;
        int want;
    };
    // Corwin has 8 stages. Large values such as 8, 99 and 2^63 clamp to 7. Negative, text,
    // fractional and null values read as 0.
    const Case cases[] = {{3, 3}, {7, 7}, {8, 7}, {99, 7}, {-2, 0}, {"two", 0}, {2.5, 0}, {nullptr, 0},
                          {std::uint64_t(1) << 63, 7}};
    for (const Case& c : cases) {
        st.story = state::Json::object();
        st.story["corwin"] = c.value;
        EXPECT_EQ(stage_index(st, "corwin"), c.want) << c.value.dump();
    }
    // Even when story is not an object, reads give 0, and advance still works: pim reads 1
    // afterwards.
    st.story = state::Json::array();   // not even an object
    EXPECT_EQ(stage_index(st, "pim"), 0);
    story::advance(st, "pim");
    EXPECT_EQ(stage_index(st, "pim"), 1);
}

TEST_F(StoryTest, AdvanceMovesOnAndSkipsCorwinsFirstDuelForOldSaves) {
    // From a new game, Corwin moves from stage 0 to stage 1, his first duel.
    story::advance(st, "corwin");
    EXPECT_EQ(stage(st, "corwin").key, "first_duel");
    state::GameState old;
    // An old save where kai is already beaten skips the first duel and lands on stage 2.
    old.defeated.set("kai", 1);
    story::advance(old, "corwin");
    EXPECT_EQ(stage_index(old, "corwin"), 2);
    // Only on reaching the first duel.
    old.story["pim"] = 0;
    // The skip applies only to Corwin's first duel; Pim advances by one as usual.
    story::advance(old, "pim");
    EXPECT_EQ(stage_index(old, "pim"), 1);
    // Past the end reads as the end.
    old.story["wex"] = 6;
    story::advance(old, "wex");
    EXPECT_EQ(old.story["wex"], 7);
    EXPECT_EQ(stage(old, "wex").key, "end");
    // Keys keep the order they were first set in.
    std::vector<std::string> keys;
    // The expected order is the order the keys were first written, not alphabetical.
    for (auto it = old.story.begin(); it != old.story.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"corwin", "pim", "wex"}));
}

TEST_F(StoryTest, TheFriendsStandOutsideTheHouseOnlyBetweenStarterAndMeeting) {
    // Before the intro flag, nobody stands in town.
    EXPECT_TRUE(ids_on("town").empty());
    st.flags.insert("intro");
    ASSERT_EQ(ids_on("town"), (std::vector<std::string>{"corwin_meet", "pim_meet", "osric_meet", "wex_meet"}));
    const std::vector<world::NPC> four = story::npcs_on(st, "town");
    for (std::size_t i = 0; i < four.size(); ++i) {
        // Each friend stands still at their own town meeting spot, in FRIENDS order.
        EXPECT_EQ(Point(four[i].x, four[i].y), story::CREW_INFO[i].town_meet);
        EXPECT_EQ(four[i].action, "friend");
        EXPECT_EQ(four[i].wander, 0);
        EXPECT_EQ(four[i].title, story::CREW_INFO[i].title);
        EXPECT_EQ(four[i].look, story::look(story::FRIENDS[i].id));
    }
    st.flags.insert("crew_met");
    // Once the crew has met, the town meeting NPCs are gone.
    EXPECT_TRUE(ids_on("town").empty());
    // The world's people list ends with them.
    st.flags.erase("crew_met");
    const auto people = story::people_on(st, "town");
    ASSERT_GE(people.size(), 4u);
    // The story people are appended after the map's own people, so Wex's meeting NPC comes last.
    EXPECT_EQ(people.back()->id, "wex_meet");
}

TEST_F(StoryTest, AReadyUnbeatenStageDuelIsADuelistElseAFriend) {
    at("corwin", "first_duel");
    // This stage's duel needs nothing more, and Corwin has not beaten it yet, so the NPC is a
    // duelist.
    world::NPC c = story::make_npc(st, "corwin", 6, 4, "kai_house");
    EXPECT_EQ(c.id, "corwin_first_duel");
    ASSERT_TRUE(c.battle);
    EXPECT_TRUE(c.battle->rival);
    EXPECT_EQ(c.battle->seed, 7);
    // The duelist repeats the same lines after the duel and has no friend action.
    EXPECT_EQ(c.after_lines, c.lines);
    EXPECT_EQ(c.lines.front(), "Yo, {name}! Took you long enough.");
    EXPECT_FALSE(c.action);
    EXPECT_TRUE(c.requires_.empty());
    EXPECT_EQ(c.extra.friend_, "corwin");
    EXPECT_EQ(c.extra.stage, "first_duel");
    EXPECT_EQ(ids_on("kai_house"), (std::vector<std::string>{"corwin_first_duel"}));

    // The win is recorded under the NPC id. Until the story advances, he turns back into a plain
    // friend.
    st.defeated.set("corwin_first_duel", 1);   // won, not yet moved on
    c = story::make_npc(st, "corwin", 6, 4, "kai_house");
    EXPECT_FALSE(c.battle);
    EXPECT_EQ(c.action, "friend");

    // This stage's duel waits for two medals. With none, Corwin is only a friend.
    at("corwin", "road_duel");   // not ready without 2 medals
    EXPECT_EQ(story::make_npc(st, "corwin", 24, 17, "downtown").action, "friend");
    st.medals = {"JUMP", "BLAST"};
    EXPECT_TRUE(story::make_npc(st, "corwin", 24, 17, "downtown").battle);
}

TEST_F(StoryTest, TheCrewCupWaitsForAllFourThenEndsWithAllAtTheEnd) {
    at("corwin", "crew_cup");
    at("pim", "crew_cup");
    at("osric", "crew_cup");
    at("wex", "region1");
    st.flags.insert("champion");
    // Wex is still on an earlier stage, so the cup is not open and all four stay plain friends in
    // town.
    EXPECT_FALSE(story::all_at_crew(st));
    for (const world::NPC& n : story::npcs_on(st, "town")) {
        EXPECT_EQ(n.action, "friend") << n.id;
        EXPECT_FALSE(n.battle);
    }
    const auto rows = story::log(st);
    // The first log row ends with "(Not yet!)" while the cup waits for the fourth friend.
    EXPECT_EQ(rows[0].description,
              "The crew is waiting at the fountain square for the CREW CUP. Beat all four! (Not yet!)");
    at("wex", "crew_cup");
    // With all four at the cup stage, each of the four town NPCs carries a battle.
    EXPECT_TRUE(story::all_at_crew(st));
    EXPECT_EQ(story::npcs_on(st, "town").size(), 4u);
    for (const world::NPC& n : story::npcs_on(st, "town")) EXPECT_TRUE(n.battle) << n.id;
    for (const story::Friend& f : story::FRIENDS) {
        EXPECT_FALSE(story::crew_cup_won(st));
        // The cup counts as won only after the last of the four friends has advanced past it.
        story::advance(st, f.id);
    }
    EXPECT_TRUE(story::crew_cup_won(st));
    for (const auto& row : story::log(st)) EXPECT_EQ(row.status, "done");
}

TEST_F(StoryTest, QuestLogRowsShowWaitingProgressAndPlainText) {
    // The cases cover a duel that is not ready and has no wait lines (plain text), a task, a duel
    // that is not ready and has wait lines (the "(Not yet!)" text), and Wex's explore task.
    at("corwin", "hub_duel");   // not ready, no wait lines: plain text
    at("pim", "twenty");
    at("osric", "maze");        // not ready, with wait lines
    at("wex", "explore");
    st.explored = {"0,0", "0,1", "-3,4"};
    // Only Wex's task is started, so only his row gets the progress sentence (3 keys give 3/10).
    // Pim's row has none yet.
    story::start_task(st, "wex", "explore");
    st.add_card("pipe_plumber");
    const auto rows = story::log(st);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (quests::QuestLogEntry{"Corwin: Be Champion", "The crew", "active",
                                              "Corwin went through the new road to the next region's hub town."}));
    EXPECT_EQ(rows[1].description, "Pim is in the Card Shop. Collect 20 different cards and show him.");
    EXPECT_EQ(rows[2].description,
              "Osric is at the Pixel Mall in Neon Downtown. Score 2,000 on Maze Muncher. (Not yet!)");
    EXPECT_EQ(rows[3].description,
              "Wex is at Pixelbrook's south trail. Explore 10 areas of the Wilds. You've explored 3/10 areas.");
    // Once Pim's task is started, his row adds the count: the single owned card gives 1/20.
    story::start_task(st, "pim", "twenty");
    EXPECT_EQ(story::log(st)[1].description,
              "Pim is in the Card Shop. Collect 20 different cards and show him. You have 1/20 different cards.");
}

TEST_F(StoryTest, TasksAreRecordedOnceGivenAndCountTheirProgress) {
    EXPECT_FALSE(story::task_started(st, "pim", "twenty"));
    story::start_task(st, "pim", "twenty");
    story::start_task(st, "osric", "star_fighter");
    story::start_task(st, "pim", "phantom");
    EXPECT_TRUE(story::task_started(st, "pim", "twenty"));
    EXPECT_TRUE(story::task_started(st, "pim", "phantom"));
    EXPECT_FALSE(story::task_started(st, "osric", "maze"));
    // Tasks are stored under story["tasks"] by friend, in the order they were given, with the
    // friends in the order first seen.
    EXPECT_EQ(st.story["tasks"].dump(), R"({"pim":["twenty","phantom"],"osric":["star_fighter"]})");

    const story::Stage& twenty = story::stages("pim")[1];
    for (const char* cid : {"pipe_plumber", "super_plumber", "speed_spike", "puff_ball", "kart_racer",
                                   "sword_elf", "blob_slime", "speed_run", "potion", "warp_pipe"})
        st.add_card(cid);
    // Ten different cards are owned against a goal of 20, so the task is not met.
    EXPECT_EQ(twenty.task(st), std::make_pair(false, std::string("You have 10/20 different cards.")));
    const story::Stage& shooter = story::stages("osric")[1];
    EXPECT_EQ(shooter.task(st).second, "Your Star Fighter best: 0/1000.");
    // The stored shooter best reaching 1000 meets Osric's goal.
    st.arcade.set("shooter", 1000);
    EXPECT_TRUE(shooter.task(st).first);
    const story::Stage& phantom = story::stages("pim")[2];
    EXPECT_FALSE(phantom.task(st).first);
    // Owning a Phantom Cat completes Pim's second task.
    st.add_card("phantom_cat");
    EXPECT_EQ(phantom.task(st), std::make_pair(true, std::string("Find a Phantom Cat and show Pim.")));
}

TEST_F(StoryTest, ExploredChunksCountByRegionAndTownsByTheirChunks) {
    st.world_seed = 12345;
    const std::vector<std::string> towns = story::town_chunks(st);
    ASSERT_EQ(towns.size(), 5u);
    // Along with two town chunks, the list holds malformed keys: no number on one side, a word,
    // and a trailing letter.
    st.explored = {towns[0], "bad", "1,", ",2", "3,4x", towns[3], "-3,4"};
    EXPECT_EQ(story::towns_found(st), 2);
    int in0 = 0;
    for (const std::string& key : st.explored) {
        const std::size_t comma = key.find(',');
        // Mirrors the skipping of malformed keys. "3,4x" is dropped by name, because stoll would
        // read its second part as 4.
        if (comma == std::string::npos || comma == 0 || comma + 1 == key.size() || key == "3,4x") continue;
        in0 += wilds::region_of(st.world_seed, std::stoll(key.substr(0, comma)), std::stoll(key.substr(comma + 1))) == 0;
    }
    // The expected count is worked out here straight from region_of on the well-formed keys.
    EXPECT_EQ(story::explored_in(st, 0), in0);
    EXPECT_GE(story::explored_in(st, 0), 2);   // the two towns at least
    // Wex's first task counts every key, the towns task only the towns.
    at("wex", "explore");
    // Wex's explore task counts all 7 keys, malformed ones included.
    EXPECT_EQ(stage(st, "wex").task(st).second, "You've explored 7/10 areas.");
}

TEST_F(StoryTest, FreeSpotSearchesRingsInOrderForAnOpenTile) {
    // A small field: "#" solid, "W" a warp, "P" a person's home.
    const std::vector<std::string> field = {
        "#######",
        "#.....#",
        "#.#P#.#",
        "#.#W#.#",
        "#.###.#",
        "#.....#",
        "#######",
    };
    // Anything outside the field reads as a wall.
    auto cell = [&](Point p) {
        if (p.y < 0 || p.y >= int(field.size()) || p.x < 0 || p.x >= int(field[0].size())) return '#';
        return field[std::size_t(p.y)][std::size_t(p.x)];
    };
    auto solid = [&](Point p) { return cell(p) == '#'; };
    auto warp = [&](Point p) { return cell(p) == 'W'; };
    auto taken = [&](Point p) { return cell(p) == 'P'; };
    // The centre is a warp and ring 1 solid or taken; in ring 2 the first tile with 3 open
    // sides (a person's home is not solid) is (3, 1).
    EXPECT_EQ(story::free_spot({3, 3}, taken, solid, warp), Point(3, 1));
    // From (1, 3), neither the centre nor ring 1 has three open sides. In ring 2, dx = +2 reaches
    // x 3 first at dy = -2, which is (3, 1) again.
    EXPECT_EQ(story::free_spot({1, 3}, taken, solid, warp), Point(3, 1));
    // Ring order: dx outer, dy inner, both ascending.
    auto centre_solid = [](Point p) { return p == Point(0, 0); };
    auto corner_taken = [](Point p) { return p == Point(-1, -1); };
    auto none_ = [](Point) { return false; };
    // In an open plane with only the centre solid, the first ring-1 tile in order is (-1, -1).
    EXPECT_EQ(story::free_spot({0, 0}, none_, centre_solid, none_), Point(-1, -1));
    // A taken tile is skipped, and the next in order has dy one higher: (-1, 0).
    EXPECT_EQ(story::free_spot({0, 0}, corner_taken, centre_solid, none_), Point(-1, 0));
    // Nothing free within seven rings: the centre itself.
    auto all = [](Point) { return true; };
    auto none = [](Point) { return false; };
    // Everything is solid, so no ring has a free tile and the centre is returned.
    EXPECT_EQ(story::free_spot({40, -9}, none, all, none), Point(40, -9));
    // Nothing is solid, so an open centre is itself the answer.
    EXPECT_EQ(story::free_spot({40, -9}, none, none, none), Point(40, -9));
}

TEST_F(StoryTest, WildFriendsStandInTheChunkOfTheirLandmark) {
    st.world_seed = 777;
    at("wex", "towns");
    const Point p = story::wild_spot(st.world_seed, "crossroads");
    const wilds::Coord node = wilds::node_world(st.world_seed, 0, 0);
    // For seed 777, the crossroads spot is three tiles right and three down from world node (0,
    // 0).
    EXPECT_EQ(p, Point(int(node.x) + 3, int(node.y) + 3));
    const wilds::Coord c = wilds::chunk_of(p.x, p.y);
    // Only the chunk holding the spot lists Wex. The chunk to its east lists nobody.
    const auto here = story::wild_npcs(st, c.x, c.y);
    ASSERT_EQ(here.size(), 1u);
    EXPECT_EQ(here[0].id, "wex_towns");
    EXPECT_EQ(here[0].map, "wilds");
    EXPECT_EQ(Point(here[0].x, here[0].y), p);
    EXPECT_TRUE(story::wild_npcs(st, c.x + 1, c.y).empty());
    // An unknown landmark name throws instead of giving a position.
    EXPECT_THROW(story::wild_spot(1, "moon"), std::invalid_argument);
}

// Where the friends stand in the Wilds is walkable, no warp and nobody's home.
TEST_F(StoryTest, WildSpotsAreFreeTilesOfTheRealWilds) {
    // Several seeds and landmarks are checked against the generated Wilds map itself.
    for (std::int64_t seed : {1, 42, 777, 123456789}) {
        for (const char* landmark : {"crossroads", "gate0", "hub1a", "hub1b"}) {
            SCOPED_TRACE(std::to_string(seed) + " " + landmark);
            const Point p = story::wild_spot(seed, landmark);
            const wilds::WildMapPtr map = wilds::get_map(seed);
            EXPECT_FALSE(map->solid(p.x, p.y));
            EXPECT_FALSE(map->warp(p.x, p.y));
            // No NPC already in that chunk stands on the same tile.
            for (const world::NPC& n : map->chunk_at(p.x, p.y)->npcs) EXPECT_NE(Point(n.x, n.y), p) << n.id;
        }
    }
}

}  // namespace
