/*
 * Tests for the saved game: GameState bookkeeping, OrderedMap, JSON text for saving and loading,
 * migration of older layouts, parse_interior and writing the save file. Exact text checks start
 * from fixed_new_state, whose seed is fixed so to_text can be compared with NEW_GAME_TEXT. Load
 * tests build inputs with edited, which changes a parsed copy of that text. Round trips check that
 * from_text followed by to_text reproduces the same bytes. File tests use a SaveFolder that is
 * cleared at the start and written through save_to and load_from, or through the config::SAVE_DIR
 * and SAVE_FILE globals.
 */
#include "state/state.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "cards/cards.hpp"
#include "shell/config.hpp"
#include "world/wilds.hpp"
#include "platform/files.hpp"

namespace fs = std::filesystem;
using zt::state::GameState;
using zt::state::Json;
using zt::state::LoadError;
using zt::state::SaveError;

namespace {

// A scratch save folder per test.
struct SaveFolder {
    // Each test gets its own folder under ZT_TEST_TMP, or under the system temp folder, in
    // state/<name>.
    explicit SaveFolder(const std::string& name) {
        const char* base = std::getenv("ZT_TEST_TMP");
        dir = (fs::path(base ? base : fs::temp_directory_path().string()) / "state" / name).string();
        // Clears anything left from an earlier run, so every test starts with no save file.
        fs::remove_all(dir);
    }
    // The folder and the file inside it are passed separately to save_to.
    std::string file() const { return zt::join_path(dir, "save.json"); }
    void save(const GameState& s) const { s.save_to(dir, file()); }
    GameState load() const { return GameState::load_from(file()); }
    bool exists() const { return zt::state::exists_at(file()); }
    std::string dir;
};

// A file that cannot be read shows up as "<missing>", so comparisons fail visibly.
std::string slurp(const std::string& path) { return zt::read_file(path).value_or("<missing>"); }

void spit(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    // Binary mode writes the bytes unchanged, with no newline translation.
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh GameState draws a random seed; fixing it makes the whole text predictable.
GameState fixed_new_state() {
    GameState s;
    s.world_seed = 12345;
    return s;
}

// The exact bytes of a new game: one-space indent, keys in field order, no trailing newline.
const char* const NEW_GAME_TEXT = R"({
 "name": "KIRO",
 "map": "player_house",
 "x": 6,
 "y": 5,
 "facing": "down",
 "tokens": 200,
 "collection": {},
 "deck": [],
 "medals": [],
 "flags": [],
 "defeated": {},
 "items": {},
 "house": [],
 "playtime": 0.0,
 "starter": null,
 "music_volume": 0.45,
 "stats": {
  "wins": 0,
  "losses": 0,
  "packs": 0
 },
 "foils": {},
 "quests": {},
 "trades": [],
 "world_seed": 12345,
 "explored": [],
 "warps": [
  "town"
 ],
 "wild_quests": {},
 "opened": [],
 "region_medals": {},
 "world_version": 3,
 "job": null,
 "jobs": {},
 "arcade": {},
 "story": {}
})";

}  // namespace

// Keys keep the place of their first insertion.
TEST(State, OrderedMapKeepsFirstInsertionOrder) {
    zt::state::OrderedMap<int> m;
    m.set("b", 1);
    m.set("a", 2);
    // operator[] inserts a zero for a missing key, which += 3 then raises to 3.
    m["c"] += 3;
    m.set("b", 4);
    // Updating b keeps it first, but erasing a and setting it again puts it at the end: b, c, a.
    m.erase("a");
    m.set("a", 5);
    std::vector<std::pair<std::string, int>> seen(m.begin(), m.end());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"b", 4}, {"c", 3}, {"a", 5}}));
    EXPECT_EQ(m.value_or("c", 0), 3);
    EXPECT_EQ(m.value_or("zz", -1), -1);
    EXPECT_FALSE(m.contains("zz"));
}

// Many keys and erasures test that lookups stay right after the storage grows, and after copying
// and moving.
TEST(State, OrderedMapLookupsHoldThroughGrowthErasureCopyAndMove) {
    zt::state::OrderedMap<int> m;
    for (int i = 0; i < 1000; ++i) m.set("k" + std::to_string(i), i);
    // Erases the 334 multiples of three from 0 to 999, leaving 666 keys.
    m.erase_if([](const std::string&, int v) { return v % 3 == 0; });
    // Setting k3 again gives 667 keys, with k3 last and k1 first, since k0 was erased.
    m.set("k3", -3);   // erased, so it comes back at the end
    auto check = [](const zt::state::OrderedMap<int>& map) {
        ASSERT_EQ(map.size(), 667u);
        for (int i = 0; i < 1000; ++i) {
            const int* v = map.find("k" + std::to_string(i));
            if (i == 3) EXPECT_EQ(v ? *v : 0, -3);
            else if (i % 3 == 0) EXPECT_EQ(v, nullptr) << i;
            else EXPECT_EQ(v ? *v : -1, i) << i;
        }
        EXPECT_EQ(map.begin()->first, "k1");
        EXPECT_EQ((map.end() - 1)->first, "k3");
    };
    check(m);
    zt::state::OrderedMap<int> copy = m;
    check(copy);
    zt::state::OrderedMap<int> moved = std::move(m);
    check(moved);
    // What was moved from starts over empty.
    m.set("fresh", 1);   // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(m.size(), 1u);
    EXPECT_EQ(m.value_or("fresh", 0), 1);
    EXPECT_FALSE(m.contains("k1"));
}

TEST(State, NewGameDefaultsAndExactFileText) {
    EXPECT_EQ(fixed_new_state().to_text(), NEW_GAME_TEXT);
    for (int i = 0; i < 20; ++i) {
        GameState s;
        EXPECT_GE(s.world_seed, 0);
        // A drawn seed always lies in [0, 2^31).
        EXPECT_LT(s.world_seed, std::int64_t(1) << 31);
    }
}

TEST(State, SmallStateExactFileText) {
    GameState s = fixed_new_state();
    s.name = "Zo\xC3\xAB\xF0\x9F\x98\x80\x7F";  // e with diaeresis, an emoji, DEL
    // Flags are a set, so the expected text lists them sorted: intro before seen_beach.
    s.flags = {"seen_beach", "intro"};
    s.collection.set("pipe_plumber", 2);
    s.deck = {"pipe_plumber", "bit_jump"};
    s.house.push_back({"bed", 1, 2});
    s.playtime = 12.5;
    s.starter = "jump";
    // A new stats key comes after wins, losses and packs, which a new game already has.
    s.stats.set("trades", 1);
    s.region_medals.set("1", {"JUMP"});
    s.job = Json::object({{"id", "job_lawn"}, {"left", Json::array({Json::array({3, 4})})}});
    // A JobRecord is written as an object with best first, then done.
    s.jobs.set("job_lawn", {1, 2});
    s.story = Json::object({{"corwin", 1}});
    const std::string expected = R"({
 "name": "Zo\u00eb\ud83d\ude00\u007f",
 "map": "player_house",
 "x": 6,
 "y": 5,
 "facing": "down",
 "tokens": 200,
 "collection": {
  "pipe_plumber": 2
 },
 "deck": [
  "pipe_plumber",
  "bit_jump"
 ],
 "medals": [],
 "flags": [
  "intro",
  "seen_beach"
 ],
 "defeated": {},
 "items": {},
 "house": [
  [
   "bed",
   1,
   2
  ]
 ],
 "playtime": 12.5,
 "starter": "jump",
 "music_volume": 0.45,
 "stats": {
  "wins": 0,
  "losses": 0,
  "packs": 0,
  "trades": 1
 },
 "foils": {},
 "quests": {},
 "trades": [],
 "world_seed": 12345,
 "explored": [],
 "warps": [
  "town"
 ],
 "wild_quests": {},
 "opened": [],
 "region_medals": {
  "1": [
   "JUMP"
  ]
 },
 "world_version": 3,
 "job": {
  "id": "job_lawn",
  "left": [
   [
    3,
    4
   ]
  ]
 },
 "jobs": {
  "job_lawn": {
   "best": 1,
   "done": 2
  }
 },
 "arcade": {},
 "story": {
  "corwin": 1
 }
})";
    const std::string text = s.to_text();
    EXPECT_EQ(text, expected);
    // Loading the saved text restores the name and saves back to the same bytes.
    GameState back = GameState::from_text(text);
    EXPECT_EQ(back.name, s.name);
    EXPECT_EQ(back.to_text(), text);
}

TEST(State, CardBookkeeping) {
    GameState s;
    // Bit cards count as 99 and are never entered or removed.
    s.add_card("bit_jump", 3, true);
    EXPECT_EQ(s.owned("bit_jump"), 99);
    EXPECT_TRUE(s.collection.empty());
    EXPECT_TRUE(s.foils.empty());
    EXPECT_FALSE(s.remove_card("bit_jump"));

    // Plain copies go first.
    s.add_card("pipe_plumber", 2);
    // The pipe_plumber count now holds two plain copies and one foil, 3 in total.
    s.add_card("pipe_plumber", 1, true);
    EXPECT_EQ(s.owned("pipe_plumber"), 3);
    // Removing 2 takes the plain copies first, leaving the single foil.
    EXPECT_TRUE(s.remove_card("pipe_plumber", 2));
    EXPECT_EQ(s.owned("pipe_plumber"), 1);
    EXPECT_EQ(s.foil_count("pipe_plumber"), 1);

    // Holo ones follow; the entry stays at 0 and no longer counts as unique.
    s.add_card("super_plumber", 1);
    // After these two calls super_plumber has one plain and two foil copies.
    s.add_card("super_plumber", 2, true);
    EXPECT_EQ(s.unique_owned(), 2);
    // All 3 go. The entry stays at 0, and unique_owned falls from 2 to 1, so it counts only cards
    // with some left.
    EXPECT_TRUE(s.remove_card("super_plumber", 3));
    ASSERT_NE(s.collection.find("super_plumber"), nullptr);
    EXPECT_EQ(*s.collection.find("super_plumber"), 0);
    EXPECT_EQ(s.foil_count("super_plumber"), 0);
    EXPECT_EQ(s.unique_owned(), 1);

    // Refused with nothing changed.
    s.deck = {"pipe_plumber", "bit_jump"};
    GameState before = s;
    // Only one pipe_plumber is left, so removing 2 is refused as a whole.
    EXPECT_FALSE(s.remove_card("pipe_plumber", 2));
    // A card never owned is refused too; comparing the text shows nothing changed, deck included.
    EXPECT_FALSE(s.remove_card("dino_pal"));
    EXPECT_EQ(s.to_text(), before.to_text());
}

TEST(State, RemovingTrimsTheDeckFromTheFront) {
    GameState s;
    s.add_card("pipe_plumber", 3);
    s.deck = {"pipe_plumber", "bit_jump", "pipe_plumber", "super_plumber", "pipe_plumber"};
    // All 3 owned copies are in the deck, so none are spare.
    EXPECT_EQ(s.spare("pipe_plumber"), 0);
    // After the removal one copy is left, so two deck copies must go. They are taken from the
    // front, and the last one stays.
    EXPECT_TRUE(s.remove_card("pipe_plumber", 2));
    EXPECT_EQ(s.deck, (std::vector<std::string>{"bit_jump", "super_plumber", "pipe_plumber"}));
    EXPECT_EQ(s.deck_counts().value_or("pipe_plumber", 0), 1);
    // Spare bit_jump is 99 minus the one in the deck.
    EXPECT_EQ(s.spare("bit_jump"), 98);
}

TEST(State, FurnitureBookkeeping) {
    GameState s;
    s.add_item("lamp", 2);
    s.add_item("bed");
    s.add_item("plant", 3);
    s.house = {{"bed", 1, 1}, {"lamp", 2, 2}, {"plant", 3, 3}};
    EXPECT_EQ(s.placed_count("lamp"), 1);
    EXPECT_EQ(s.placed_count("rug"), 0);
    using Free = std::vector<std::pair<std::string, std::int64_t>>;
    // Free items are owned minus placed: lamp 2-1=1, plant 3-1=2; bed is 1-1=0 and left out. Order
    // follows items.
    EXPECT_EQ(s.free_items(), (Free{{"lamp", 1}, {"plant", 2}}));
}

// The total counts the base set's size, plus owned cards from outside it.
TEST(State, TotalCollectibleCountsReleasedSetsAndOwnedCards) {
    GameState s;
    const auto base = static_cast<std::int64_t>(zt::cards::set_cards("base").size());
    EXPECT_EQ(s.total_collectible(), base);
    // Owning dino_pal adds one; owning pipe_plumber adds nothing.
    s.add_card("dino_pal");  // from the second set
    s.add_card("pipe_plumber");
    EXPECT_EQ(s.total_collectible(), base + 1);
}

TEST(State, QuestLookup) {
    GameState s;
    s.quests.set("pizza", "active");
    EXPECT_EQ(s.quest("pizza"), "active");
    // A quest never set gives nullopt rather than an empty status.
    EXPECT_EQ(s.quest("lucky_card"), std::nullopt);
}

// ---- loading ------------------------------------------------------------------------------

namespace {

// A save file made of a new game's text with some members replaced, added or taken out.
std::string edited(const std::function<void(Json&)>& edit) {
    // Starts from a new game, so a case only needs to state what it changes.
    Json j = Json::parse(NEW_GAME_TEXT);
    edit(j);
    // dump(1) gives the same one-space indent as saved text.
    return j.dump(1);
}

// A case either loads and then runs check, or must fail with a message containing error.
struct LoadCase {
    const char* what;
    std::string text;
    const char* error;  // part of the expected message, or nullptr when it loads
    std::function<void(const GameState&)> check;
};

}  // namespace

TEST(State, LoadingTable) {
    // 200 nested arrays, deeper than the loader accepts.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const std::vector<LoadCase> cases = {
        {"an extra key is ignored", edited([](Json& j) { j["colour"] = "blue"; }), nullptr,
         [](const GameState& s) { EXPECT_EQ(s.tokens, 200); }},
        {"a missing key keeps the new-game value", edited([](Json& j) { j.erase("arcade"); j.erase("tokens"); }),
         nullptr, [](const GameState& s) { EXPECT_TRUE(s.arcade.empty()); EXPECT_EQ(s.tokens, 200); }},
        {"the stored seed stays", edited([](Json& j) { j["world_seed"] = 777; }), nullptr,
         [](const GameState& s) { EXPECT_EQ(s.world_seed, 777); }},
        {"without a seed one is drawn", edited([](Json& j) { j.erase("world_seed"); }), nullptr,
         [](const GameState& s) { EXPECT_GE(s.world_seed, 0); EXPECT_LT(s.world_seed, 1LL << 31); }},
        {"flags become a sorted set", edited([](Json& j) { j["flags"] = {"seen_beach", "intro", "intro"}; }), nullptr,
         [](const GameState& s) {
             EXPECT_EQ(s.flags, (std::set<std::string>{"intro", "seen_beach"}));
             EXPECT_EQ(s.to_dict()["flags"], Json({"intro", "seen_beach"}));
         }},
        {"fields are replaced whole",
         edited([](Json& j) { j["stats"] = {{"packs", 4}}; j["warps"] = Json::array(); }), nullptr,
         [](const GameState& s) {
             EXPECT_EQ(s.stats.size(), 1u);
             EXPECT_FALSE(s.stats.contains("wins"));
             EXPECT_TRUE(s.warps.empty());
         }},
        {"unknown card ids are dropped",
         edited([](Json& j) {
             j["collection"] = {{"gone_card", 2}, {"pipe_plumber", 1}};
             j["foils"] = {{"gone_card", 1}};
             j["deck"] = {"super_plumber", "gone_card", "pipe_plumber"};
         }),
         nullptr,
         [](const GameState& s) {
             EXPECT_EQ(s.collection.size(), 1u);
             EXPECT_TRUE(s.foils.empty());
             EXPECT_EQ(s.deck, (std::vector<std::string>{"super_plumber", "pipe_plumber"}));
         }},
        {"unknown furniture ids are dropped",
         edited([](Json& j) {
             j["items"] = {{"sofa", 2}, {"bed", 1}};
             j["house"] = Json::array({Json::array({"sofa", 1, 1}), Json::array({"bed", 2, 3})});
         }),
         nullptr,
         [](const GameState& s) {
             EXPECT_EQ(s.items.size(), 1u);
             EXPECT_EQ(s.items.value_or("bed", 0), 1);
             EXPECT_EQ(s.house, (std::vector<zt::state::PlacedItem>{{"bed", 2, 3}}));
         }},
        {"escaped non-ASCII name", edited([](Json& j) { j["name"] = "\xC3\x85sa\xF0\x9F\x83\x8F"; }), nullptr,
         [](const GameState& s) { EXPECT_EQ(s.name, "\xC3\x85sa\xF0\x9F\x83\x8F"); }},
        {"integers are taken for float fields", edited([](Json& j) { j["playtime"] = 30; j["music_volume"] = 1; }),
         nullptr, [](const GameState& s) { EXPECT_EQ(s.playtime, 30.0); EXPECT_EQ(s.music_volume, 1.0); }},
        {"a null starter", edited([](Json& j) { j["starter"] = "spook"; j["starter"] = nullptr; }), nullptr,
         [](const GameState& s) { EXPECT_FALSE(s.starter); }},
        {"a job record without counts starts them at 0", edited([](Json& j) { j["jobs"] = {{"job_a", {{"best", 3}}}}; }),
         nullptr, [](const GameState& s) { EXPECT_EQ(s.jobs.value_or("job_a", {}), (zt::state::JobRecord{3, 0})); }},
        {"a generic part may hold big unsigned values",
         edited([](Json& j) { j["story"] = {{"tasks", {{"pim", {"x"}}}}, {"n", 18446744073709551615ULL}}; }), nullptr,
         [](const GameState& s) { EXPECT_EQ(s.story["n"].get<std::uint64_t>(), 18446744073709551615ULL); }},

        {"an empty file", "", "ends too early", nullptr},
        {"a truncated file", std::string(NEW_GAME_TEXT).substr(0, 200), "ends too early", nullptr},
        {"not JSON", "hello", "not valid JSON", nullptr},
        {"trailing text", std::string(NEW_GAME_TEXT) + "x", "not valid JSON", nullptr},
        {"a list at the top", "[1, 2]", "not hold a JSON object", nullptr},
        {"a text at the top", "\"save\"", "not hold a JSON object", nullptr},
        {"text for a whole number", edited([](Json& j) { j["x"] = "5"; }), "\"x\"", nullptr},
        {"a fraction for a whole number", edited([](Json& j) { j["x"] = 2.7; }), "\"x\"", nullptr},
        {"a float token for a whole number", edited([](Json& j) { j["tokens"] = 3.0; }), "\"tokens\"", nullptr},
        {"a boolean for a whole number", edited([](Json& j) { j["tokens"] = true; }), "\"tokens\"", nullptr},
        {"a list for an object", edited([](Json& j) { j["collection"] = Json::array(); }), "\"collection\"", nullptr},
        {"text counts", edited([](Json& j) { j["collection"] = {{"pipe_plumber", "2"}}; }), "\"collection\"", nullptr},
        {"a number in a list of texts", edited([](Json& j) { j["deck"] = {"pipe_plumber", 3}; }), "\"deck\"", nullptr},
        {"a flag that is not text", edited([](Json& j) { j["flags"] = {1}; }), "\"flags\"", nullptr},
        {"a short furniture entry", edited([](Json& j) { j["house"] = Json::array({Json::array({"bed", 1})}); }), "\"house\"", nullptr},
        {"text for a float", edited([](Json& j) { j["playtime"] = "0"; }), "\"playtime\"", nullptr},
        {"a number for a starter", edited([](Json& j) { j["starter"] = 1; }), "\"starter\"", nullptr},
        {"a list for the job", edited([](Json& j) { j["job"] = Json::array(); }), "\"job\"", nullptr},
        {"a quest that is no record", edited([](Json& j) { j["wild_quests"] = {{"wq0_1_2", 5}}; }), "\"wild_quests\"",
         nullptr},
        {"a list for the story", edited([](Json& j) { j["story"] = Json::array(); }), "\"story\"", nullptr},
        {"a text for medals of a region", edited([](Json& j) { j["region_medals"] = {{"1", "JUMP"}}; }),
         "\"region_medals\"", nullptr},
        {"2^63 for a whole number", edited([](Json& j) { j["tokens"] = 9223372036854775808ULL; }), "\"tokens\"",
         nullptr},
        {"an absurd count", edited([](Json& j) { j["defeated"] = {{"kid_timmy", 10000000000000000LL}}; }),
         "\"defeated\"", nullptr},
        {"an absurd float", edited([](Json& j) { j["playtime"] = 1e300; }), "\"playtime\"", nullptr},
        {"more than 64 bits", R"({"tokens": 123456789012345678901234567890})", "too large", nullptr},
        {"more than 64 bits in a generic part", R"({"story": {"a": -99999999999999999999}})", "too large", nullptr},
        {"a float beyond double", R"({"playtime": 1e999})", "not valid JSON", nullptr},
        {"nested too deeply", "{\"story\": {\"a\": " + deep + "}}", "nested too deeply", nullptr},
        {"a lone surrogate", R"({"name": "\ud800"})", "not valid JSON", nullptr},
        {"ill-formed UTF-8", "{\"name\": \"\xC3\x28\"}", "not valid JSON", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A loading case also passes only if its state saves and loads back to the same text.
        if (!c.error) {
            GameState s = GameState::from_text(c.text);
            c.check(s);
            // What loads saves back and loads again to the same text.
            EXPECT_EQ(GameState::from_text(s.to_text()).to_text(), s.to_text());
        } else {
            try {
                GameState::from_text(c.text);
                ADD_FAILURE() << "loaded";
            } catch (const LoadError& e) {
                // For a field of the wrong type, the expected fragment is the field's quoted key.
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
        }
    }
}

// A key given twice keeps the place of its first appearance and takes the value of its last.
TEST(State, RepeatedKeysKeepTheirFirstPlaceAndTakeTheLastValue) {
    // Three object sizes, so the rule is checked from small objects up to 300 keys.
    for (int n : {3, 40, 300}) {
        SCOPED_TRACE(n);
        std::string text = "{\"defeated\": {";
        for (int i = 0; i < n; ++i) text += "\"p" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
        // p1 comes again with 99, and tokens comes twice at the top level.
        text += "\"p1\": 99}, \"tokens\": 5, \"tokens\": 6}";
        GameState s = GameState::from_text(text);
        ASSERT_EQ(s.defeated.size(), static_cast<std::size_t>(n));
        // p1 stays second, where it first appeared, yet holds 99.
        EXPECT_EQ((s.defeated.begin() + 1)->first, "p1");
        EXPECT_EQ(s.defeated.value_or("p1", 0), 99);
        EXPECT_EQ((s.defeated.end() - 1)->first, "p" + std::to_string(n - 1));
        // At the top level the later tokens, 6, wins as well.
        EXPECT_EQ(s.tokens, 6);
    }
}

// A long game, long enough that every map and list takes the loader's paths for long
// objects and arrays, comes back exactly: the same fields, every list and map in the same
// order, every key found, and the same bytes when saved again; also the same as a load
// through the JSON library's own tree.
TEST(State, ALongGameLoadsBackExactly) {
    GameState s = fixed_new_state();
    s.name = "Lo\xC3\xAFs";
    // Every card twice, with the rare ones as foils.
    for (const auto& c : zt::cards::CARDS) s.add_card(c.id, 2, c.rarity == "R");
    s.deck = {"pipe_plumber", "bit_jump", "pipe_plumber"};
    // 700 distinct ids: i%50-25 runs from -25 to 24, and i/50 from 0 to 13.
    for (int i = 0; i < 700; ++i) s.defeated.set("w" + std::to_string(i % 50 - 25) + "_" + std::to_string(i / 50) + "_1", i % 9 + 1);
    for (int i = 0; i < 400; ++i) s.explored.push_back(std::to_string(i % 30 - 15) + "," + std::to_string(i / 30));
    for (int i = 0; i < 300; ++i) s.warps.push_back("w:" + std::to_string(i) + ":" + std::to_string(-i));
    for (int i = 0; i < 40; ++i) {
        const std::string id = "wq" + std::to_string(i) + "_2_1";
        s.wild_quests.set(id, Json::object({{"qid", id}, {"giver_chunk", {i, 2}}, {"reward", {{"tokens", 100 + i}}}, {"status", "active"}}));
        s.jobs.set("job" + std::to_string(i) + "_0_1", {i, i % 4});
    }
    s.region_medals.set("1", {"JUMP", "SPOOK"});
    s.story = Json::object({{"pim", 2}, {"tasks", {{"pim", {"a", "b"}}}}});
    s.flags = {"intro", "crew_met"};
    const std::string text = s.to_text();

    const GameState back = GameState::from_text(text);
    // Equal bytes, and equal fields one by one, so an error in both saving and loading cannot
    // cancel out.
    EXPECT_EQ(back.to_text(), text);
    EXPECT_EQ(back.collection, s.collection);
    EXPECT_EQ(back.foils, s.foils);
    EXPECT_EQ(back.deck, s.deck);
    EXPECT_EQ(back.defeated, s.defeated);
    EXPECT_EQ(back.explored, s.explored);
    EXPECT_EQ(back.warps, s.warps);
    EXPECT_EQ(back.wild_quests, s.wild_quests);
    EXPECT_EQ(back.jobs, s.jobs);
    EXPECT_EQ(back.region_medals, s.region_medals);
    EXPECT_EQ(back.story, s.story);
    EXPECT_EQ(back.flags, s.flags);
    // Each id is looked up on its own, to check that lookups work, not just iteration order.
    for (const auto& [id, n] : s.defeated) EXPECT_EQ(back.defeated.value_or(id, 0), n) << id;
    // An absent id that looks like the rest must not be found.
    EXPECT_FALSE(back.defeated.contains("w0_0_2"));
    // Loading from an already parsed Json tree must give the same state as loading from text.
    EXPECT_EQ(GameState::from_dict(Json::parse(text)).to_text(), text);
}

TEST(State, JobRecordsComeBackAsLoaded) {
    GameState s = GameState::from_text(
        R"({"jobs": {"job_a": {"done": 2, "best": 5, "extra": 1}, "job_b": {"best": 3}}})");
    // JobRecord holds best then done, so {5, 2} is best 5, done 2.
    EXPECT_EQ(s.jobs.value_or("job_a", {}), (zt::state::JobRecord{5, 2}));
    // Counts change in place; keys keep their order and the unknown one stays.
    s.jobs["job_a"].done += 1;
    s.jobs.set("job_c", {1, 1});
    // job_b gets done 0 when saved, and the new job_c is written best first.
    const Json jobs = Json::parse(s.to_text())["jobs"];
    EXPECT_EQ(jobs.dump(), R"({"job_a":{"done":3,"best":5,"extra":1},"job_b":{"best":3,"done":0},)"
                           R"("job_c":{"best":1,"done":1}})");
}

// ---- migration ------------------------------------------------------------------------------

TEST(State, MigrationOfAnOlderLayout) {
    // Each saved place must move to the expected place when the layout is older than 3.
    struct Place {
        const char* map;
        int x, y;
        const char* facing;
    };
    const struct {
        Place saved, expected;
    } places[] = {
        {{"wilds", -50, 77, "left"}, {"wilds", 10, 2, "down"}},
        {{"rhall:1:JUMP", 3, 4, "up"}, {"wilds", 10, 2, "down"}},
        {{"school", 3, 4, "up"}, {"wilds", 10, 2, "down"}},
        {{"rdome:2", 3, 4, "up"}, {"wilds", 10, 2, "down"}},
        {{"house:-2:5:1", 3, 4, "up"}, {"wilds", 10, 2, "down"}},
        {{"town", 30, 20, "left"}, {"town", 7, 10, "down"}},
        {{"player_house", 2, 3, "left"}, {"player_house", 2, 3, "left"}},
        {{"dome", 2, 3, "right"}, {"dome", 2, 3, "right"}},
        {{"rhall:junk", 2, 3, "right"}, {"rhall:junk", 2, 3, "right"}},
    };
    // A missing world_version counts as old, the same as 1 and 2.
    for (const auto& version : {Json(nullptr), Json(1), Json(2)}) {
        for (const auto& p : places) {
            SCOPED_TRACE(std::string(p.saved.map) + " version " + version.dump());
            std::string text = edited([&](Json& j) {
                // Saves with no version drop the key entirely instead of storing null.
                if (version.is_null()) j.erase("world_version");
                else j["world_version"] = version;
                j["map"] = p.saved.map;
                j["x"] = p.saved.x;
                j["y"] = p.saved.y;
                j["facing"] = p.saved.facing;
                j["explored"] = {"0,0", "1,0"};
                j["opened"] = {"1,0"};
                // Warps starting with "w:" are dropped; town, beach and downtown are kept in
                // order.
                j["warps"] = {"w:1:0", "town", "w:-3:2", "beach", "downtown"};
                j["wild_quests"] = {{"wq1_0_2", {{"status", "active"}}}};
                // Only ids of the exact form w<int>_<int>_<non-negative int> are dropped, here
                // w1_2_3 and w-3_-2_0. Extra letters, empty parts, a double minus or a negative
                // last part keep an id.
                j["defeated"] = {{"w1_2_3", 1},     {"kid_timmy", 2},  {"w-3_-2_0", 1}, {"w0_0_guide", 1},
                                 {"gate1", 1},      {"r1_jump_leader", 1}, {"w1_2_3x", 1}, {"w1__3", 1},
                                 {"w1_2_", 1},      {"w--1_2_3", 1},   {"w1_2_-3", 1}, {"corwin_1", 4}};
                j["medals"] = {"JUMP"};
                j["region_medals"] = {{"1", {"BLAST"}}};
                j["flags"] = {"champion", "champion_r1"};
                j["tokens"] = 999;
                j["deck"] = {"pipe_plumber"};
            });
            // Wilds and anything parse_interior accepts move to wilds 10,2 facing down, and town
            // places move to 7,10 facing down. player_house, dome and the unparsable rhall:junk
            // stay where they are.
            GameState s = GameState::from_text(text);
            EXPECT_EQ(s.world_version, 3);
            EXPECT_EQ(s.map, p.expected.map);
            EXPECT_EQ(s.x, p.expected.x);
            EXPECT_EQ(s.y, p.expected.y);
            EXPECT_EQ(s.facing, p.expected.facing);
            // Explored chunks, opened chunks and wild quests are cleared.
            EXPECT_TRUE(s.explored.empty());
            EXPECT_TRUE(s.opened.empty());
            EXPECT_TRUE(s.wild_quests.empty());
            EXPECT_EQ(s.warps, (std::vector<std::string>{"town", "beach", "downtown"}));
            std::vector<std::string> kept;
            for (const auto& [id, n] : s.defeated) kept.push_back(id);
            EXPECT_EQ(kept, (std::vector<std::string>{"kid_timmy", "w0_0_guide", "gate1", "r1_jump_leader", "w1_2_3x",
                                                      "w1__3", "w1_2_", "w--1_2_3", "w1_2_-3", "corwin_1"}));
            // Medals, region medals, flags, tokens and deck pass through migration untouched.
            EXPECT_EQ(s.medals, std::vector<std::string>{"JUMP"});
            EXPECT_EQ(s.region_medals.size(), 1u);
            EXPECT_EQ(s.flags.size(), 2u);
            EXPECT_EQ(s.tokens, 999);
            EXPECT_EQ(s.deck, std::vector<std::string>{"pipe_plumber"});
        }
    }
}

TEST(State, CurrentOrNewerLayoutIsNotMigrated) {
    // Layouts from version 3 up are left alone; version 7 is kept rather than lowered.
    for (int version : {3, 7}) {
        std::string text = edited([&](Json& j) {
            j["world_version"] = version;
            j["map"] = "wilds";
            j["x"] = -50;
            j["explored"] = {"0,0"};
            j["defeated"] = {{"w1_2_3", 1}};
        });
        GameState s = GameState::from_text(text);
        EXPECT_EQ(s.world_version, version);
        EXPECT_EQ(s.x, -50);
        EXPECT_EQ(s.explored.size(), 1u);
        EXPECT_EQ(s.defeated.size(), 1u);
    }
}

TEST(Wilds, ParseInterior) {
    using zt::wilds::Interior;
    using zt::wilds::parse_interior;
    auto hall = [](std::int64_t k, const char* genre) { return Interior{"hall", k, genre, 0, 0, 0}; };
    auto dome = [](std::int64_t k) { return Interior{"dome", k, {}, 0, 0, 0}; };
    auto house = [](std::int64_t ci, std::int64_t cj, std::int64_t i) { return Interior{"house", 0, {}, ci, cj, i}; };
    // In the cases, school and manor are fixed halls. rhall needs a positive number and an
    // upper-case genre other than ANY. rdome needs a positive number with no sign, space or
    // leading zero that fits in 64 bits. house takes two coordinates that may be negative but not
    // -0, then a non-negative index. Matching is case-sensitive.
    const std::pair<const char*, std::optional<Interior>> cases[] = {
        {"school", hall(0, "JUMP")},
        {"manor", hall(0, "SPOOK")},
        {"rhall:3:SPOOK", hall(3, "SPOOK")},
        {"rdome:12", dome(12)},
        {"house:-2:5:1", house(-2, 5, 1)},
        {"house:0:-14:0", house(0, -14, 0)},
        {"dome", std::nullopt},
        {"wilds", std::nullopt},
        {"town", std::nullopt},
        {"", std::nullopt},
        {"rhall:3:spook", std::nullopt},
        {"rhall:3:ANY", std::nullopt},
        {"rhall:0:JUMP", std::nullopt},
        {"rhall:3", std::nullopt},
        {"rhall:3:SPOOK:1", std::nullopt},
        {"rdome:0", std::nullopt},
        {"rdome:+2", std::nullopt},
        {"rdome: 2", std::nullopt},
        {"rdome:02", std::nullopt},
        {"rdome:99999999999999999999", std::nullopt},
        {"house:-0:1:1", std::nullopt},
        {"house:1:1:-1", std::nullopt},
        {"house:1:1", std::nullopt},
        {"house:1:x:1", std::nullopt},
        {"School", std::nullopt},
    };
    for (const auto& [id, expected] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(parse_interior(id), expected);
    }
}

// ---- the file ------------------------------------------------------------------------------

TEST(State, SaveLoadSaveGivesTheSameBytes) {
    // Starts empty, so exists must be false before the first save.
    SaveFolder folder("roundtrip");
    EXPECT_FALSE(folder.exists());
    GameState s;
    s.name = "M\xC3\xA4x";
    s.add_card("pipe_plumber", 2, true);
    s.deck = {"pipe_plumber", "bit_jump"};
    for (int i = 0; i < 50; ++i) s.defeated.set("w" + std::to_string(i) + "_0_1", i);
    s.explored = {"0,0", "-1,0"};
    s.wild_quests.set("wq0_1_2", Json::object({{"qid", "wq0_1_2"}, {"reward", {{"card", {"pipe_plumber", true}}}}}));
    s.playtime = 1234.5678901234;
    s.music_volume = 0.1;
    folder.save(s);
    EXPECT_TRUE(folder.exists());
    // Writing goes through a .tmp file next to the save, and it must be gone afterwards.
    EXPECT_FALSE(fs::exists(folder.file() + ".tmp"));
    const std::string first = slurp(folder.file());
    EXPECT_EQ(first, s.to_text());
    // The file holds exactly to_text, ending in } with no newline.
    EXPECT_EQ(first.back(), '}');

    GameState back = folder.load();
    // Doubles such as 1234.5678901234 and 0.1 come back exactly, not just close.
    EXPECT_EQ(back.playtime, s.playtime);
    EXPECT_EQ(back.music_volume, s.music_volume);
    folder.save(back);
    // Saving the loaded state, and then the original again, both reproduce the first bytes.
    EXPECT_EQ(slurp(folder.file()), first);
    folder.save(s);
    EXPECT_EQ(slurp(folder.file()), first);
}

TEST(State, SaveSettingsAreReadAtEachUse) {
    SaveFolder folder("settings");
    // The save location is global config, so it is stored here and restored at the end.
    const std::string old_dir = zt::config::SAVE_DIR, old_file = zt::config::SAVE_FILE;
    auto point_at = [](const std::string& dir) {
        zt::config::SAVE_DIR = dir;
        // SAVE_FILE is set along with SAVE_DIR, since exists and load use the file path.
        zt::config::SAVE_FILE = zt::config::save_file_in(dir);
    };
    GameState s;
    s.tokens = 1;
    point_at(folder.dir);
    EXPECT_FALSE(zt::state::exists());
    s.save();
    EXPECT_TRUE(zt::state::exists());
    // A folder two levels down that does not exist yet; save must create it.
    const std::string other = zt::join_path(folder.dir, "deeper/still");
    point_at(other);
    EXPECT_FALSE(zt::state::exists());
    s.tokens = 2;
    s.save();
    EXPECT_TRUE(zt::file_exists(zt::join_path(other, "save.json")));
    // load and exists read the config at each call, so moving it switches which file they use.
    EXPECT_EQ(GameState::load().tokens, 2);
    point_at(folder.dir);
    EXPECT_EQ(GameState::load().tokens, 1);
    zt::config::SAVE_DIR = old_dir;
    zt::config::SAVE_FILE = old_file;
}

TEST(State, FailedSaveKeepsTheOldFile) {
    SaveFolder folder("failing");
    GameState s;
    folder.save(s);
    const std::string old = slurp(folder.file());

    s.tokens = 5;
    // A folder where the temporary file would go.
    fs::create_directories(folder.file() + ".tmp/inner");
    // The failure comes as SaveError, and the old save is left byte for byte.
    EXPECT_THROW(folder.save(s), SaveError);
    EXPECT_EQ(slurp(folder.file()), old);
    // Removes the blocking folder so the next case fails only for its own reason.
    fs::remove_all(folder.file() + ".tmp");

    // Text that is not UTF-8 cannot be written as JSON.
    s.name = "bad\xFF";
    // A name that is not valid UTF-8 is refused before anything is written.
    EXPECT_THROW(folder.save(s), SaveError);
    EXPECT_EQ(slurp(folder.file()), old);

    // A save folder path that runs through a regular file.
    spit(zt::join_path(folder.dir, "plain"), "x");
    const std::string sub = zt::join_path(folder.dir, "plain/sub");
    s.name = "ok";
    // A regular file in the folder path makes creating the folder fail, which is also a SaveError.
    EXPECT_THROW(s.save_to(sub, zt::join_path(sub, "save.json")), SaveError);
    EXPECT_EQ(slurp(folder.file()), old);
}

TEST(State, FailedLoadLeavesTheFileUntouched) {
    SaveFolder folder("badload");
    // With no file at all, load throws LoadError saying "no save file".
    try {
        folder.load();
        ADD_FAILURE() << "loaded without a file";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("no save file"), std::string::npos);
    }
    // A save cut off after 120 bytes still counts as existing, but fails to load.
    const std::string damaged = std::string(NEW_GAME_TEXT).substr(0, 120);
    spit(folder.file(), damaged);
    EXPECT_TRUE(folder.exists());
    EXPECT_THROW(folder.load(), LoadError);
    // A failed load neither rewrites nor removes the damaged file.
    EXPECT_EQ(slurp(folder.file()), damaged);
}
