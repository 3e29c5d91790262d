// Saves damaged by hand, played the way a player would: CONTINUE (load the file), a few
// frames of the overworld, the pause menu, SAVE. Each row is refused with a message and
// the file left as it was, or loads repaired, plays, saves and loads again.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "key_driver.hpp"
#include "cards/decks.hpp"
#include "overworld/jobs_ow.hpp"
#include "overworld/overworld.hpp"
#include "overworld/pause.hpp"
#include "overworld/world_map.hpp"
#include "platform/files.hpp"
#include "shell/app.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "state/state.hpp"
#include "world/wildmap.hpp"
#include "world/wilds.hpp"
#include "world/world.hpp"

using namespace zt;
using Json = state::Json;
using state::GameState;

namespace {

std::uint64_t fake_ms() { return 0; }

// What a row expects of the state saved after play; the frame shows the open menu.
using Check = std::function<void(const GameState& saved, const Surface& shot)>;

struct Row {
    const char* damage;
    std::function<void(Json&)> edit;
    const char* refused;   // part of the load message, or nullptr when the save loads
    Check check;
};

class DamagedSave : public ::testing::Test, public testing_keys::KeyDriver {
protected:
    static void SetUpTestSuite() { world::load(); }
    void SetUp() override {
        gfx::set_millis_clock(&fake_ms);
        old_dir = config::SAVE_DIR, old_file = config::SAVE_FILE;
        testing_keys::scratch_saves("damaged");
    }
    void TearDown() override {
        gfx::set_millis_clock(nullptr);
        config::SAVE_DIR = old_dir, config::SAVE_FILE = old_file;
    }

    // A game under way in Pixelbrook, the first meetings done, mowing Dad Bob's lawn.
    static Json base() {
        GameState s;
        s.world_seed = 12345;
        s.map = "town";
        s.x = HOME.x, s.y = HOME.y;
        s.facing = "left";
        s.deck = decks::STARTERS.at("jump").cards;
        for (const std::string& cid : s.deck) s.add_card(cid);
        s.flags = {"intro", "crew_met"};
        Json job = overworld::ow_jobs::fixed_job("bob_mow");
        job["elapsed"] = 12.5;
        job["left"] = job["tiles"];
        s.job = job;
        return s.to_dict();
    }

    void play(const Row& row) {
        SCOPED_TRACE(row.damage);
        Json j = base();
        row.edit(j);
        const std::string text = j.dump(1);
        ASSERT_TRUE(make_dirs(config::SAVE_DIR));
        std::ofstream(config::SAVE_FILE, std::ios::binary) << text;

        GameState loaded;
        try {
            loaded = GameState::load();
        } catch (const state::LoadError& e) {
            ASSERT_TRUE(row.refused) << "refused: " << e.what();
            EXPECT_NE(std::string(e.what()).find(row.refused), std::string::npos) << e.what();
            EXPECT_EQ(read_file(config::SAVE_FILE).value_or(""), text);
            return;
        }
        ASSERT_FALSE(row.refused) << "loaded";

        app.state = std::make_shared<GameState>(std::move(loaded));
        auto ow = std::make_shared<overworld::Overworld>(app);
        app.reset_to(ow, false);
        frames(20);
        ASSERT_EQ(app.top(), ow);
        // Wherever the player stands, the tile is open and the camera follows it.
        EXPECT_FALSE(ow->map->solid(ow->player.x, ow->player.y));
        EXPECT_EQ(ow->cam, ow->camera());

        press(SDLK_TAB);
        auto menu = std::dynamic_pointer_cast<pause::PauseMenu>(app.top());
        ASSERT_TRUE(menu);
        menu->sel = 6;   // SAVE
        press(SDLK_z);
        EXPECT_EQ(menu->note, pause::PauseMenu::SAVED);
        Surface shot(config::W, config::H);
        app.draw_scenes(shot);
        const GameState saved = GameState::load();
        EXPECT_EQ(saved.to_text(), app.state->to_text());
        row.check(saved, shot);
    }

    static inline const Point HOME{world::TOWN_SPAWN.x + 2, world::TOWN_SPAWN.y};
    std::string old_dir, old_file;
};

void at_spawn(const GameState& s, const Surface&) {
    EXPECT_EQ(s.map, "town");
    EXPECT_EQ(s.x, world::TOWN_SPAWN.x);
    EXPECT_EQ(s.y, world::TOWN_SPAWN.y);
    EXPECT_EQ(s.facing, "down");
}

void no_job(const GameState& s, const Surface&) { EXPECT_TRUE(s.job.is_null()); }

void set_job(Json& j, const char* key, Json v) { j["job"][key] = std::move(v); }

TEST_F(DamagedSave, EachIsRefusedWithAMessageOrLoadsRepairedPlaysAndSaves) {
    const world::MapPtr town = world::MAPS.find("town");
    ASSERT_TRUE(town);
    ASSERT_FALSE(town->solid(HOME.x, HOME.y));
    ASSERT_FALSE(town->warps.contains(HOME));
    ASSERT_TRUE(town->solid(0, 0));
    const std::string huge_name(1 << 17, 'W');

    const std::vector<Row> rows = {
        {"nothing", [](Json&) {}, nullptr,
         [](const GameState& s, const Surface&) {
             EXPECT_EQ(s.map, "town");
             EXPECT_EQ(s.x, HOME.x);
             EXPECT_EQ(s.facing, "left");
             EXPECT_GT(s.job["elapsed"].get<double>(), 12.5);   // the clock ran
         }},

        // The running job: read as the jobs code reads it, else dropped whole.
        {"elapsed as text", [](Json& j) { set_job(j, "elapsed", "12"); }, nullptr, no_job},
        {"par as null", [](Json& j) { set_job(j, "par", nullptr); }, nullptr, no_job},
        {"elapsed of 1e300", [](Json& j) { set_job(j, "elapsed", 1e300); }, nullptr, no_job},
        {"par of -1e300", [](Json& j) { set_job(j, "par", -1e300); }, nullptr, no_job},
        {"a negative clock", [](Json& j) { set_job(j, "elapsed", -1.0); }, nullptr, no_job},
        {"a lawn patch beyond any int", [](Json& j) { j["job"]["left"][0] = {4294967296LL, 20}; }, nullptr, no_job},
        {"a kind that is no text", [](Json& j) { set_job(j, "kind", 3); }, nullptr, no_job},
        {"a lawn patch far off the town, still an int",
         [](Json& j) { j["job"]["left"][0] = {134217728, -134217728}; }, nullptr,
         [](const GameState& s, const Surface&) { EXPECT_EQ(s.job["left"][0], Json({134217728, -134217728})); }},
        {"a far par, still a number", [](Json& j) { set_job(j, "par", 9e8); }, nullptr,
         [](const GameState& s, const Surface&) { EXPECT_EQ(s.job["par"], 9e8); }},

        // The place: anywhere the player could not stand loads at Pixelbrook's spawn.
        {"x of 2^27", [](Json& j) { j["x"] = 134217728; }, nullptr, at_spawn},
        {"x beyond int", [](Json& j) { j["x"] = -1000000000000000LL; }, nullptr, at_spawn},
        {"off a small map", [](Json& j) { j["map"] = "card_shop"; j["x"] = -5000; j["y"] = 99999; }, nullptr, at_spawn},
        {"inside a wall", [](Json& j) { j["x"] = 0; j["y"] = 0; }, nullptr, at_spawn},
        {"the Wilds at 2^27", [](Json& j) { j["map"] = "wilds"; j["x"] = 134217728; }, nullptr, at_spawn},
        {"an unknown map", [](Json& j) { j["map"] = "moon"; }, nullptr, at_spawn},
        {"the Wilds' arrival tile",
         [](Json& j) { j["map"] = "wilds"; j["x"] = wilds::ARRIVE_FROM_TOWN.x; j["y"] = wilds::ARRIVE_FROM_TOWN.y; },
         nullptr,
         [](const GameState& s, const Surface&) {
             EXPECT_EQ(s.map, "wilds");
             EXPECT_EQ(s.x, wilds::ARRIVE_FROM_TOWN.x);
             EXPECT_EQ(s.y, wilds::ARRIVE_FROM_TOWN.y);
         }},
        {"x as text", [](Json& j) { j["x"] = "5"; }, "\"x\"", nullptr},
        {"x of 1e300", [](Json& j) { j["x"] = 1e300; }, "\"x\"", nullptr},
        {"x of 2e15", [](Json& j) { j["x"] = 2000000000000000LL; }, "\"x\"", nullptr},

        // Keys and chunks at the int64 minimum name nothing.
        {"a warp key at the int64 minimum",
         [](Json& j) { j["warps"] = {"town", "w:-9223372036854775808:0", "w:0:89478485"}; }, nullptr,
         [](const GameState& s, const Surface&) {
             EXPECT_EQ(world_map::warp_list(s), std::vector<std::string>{"town"});
             EXPECT_FALSE(wilds::warp_name("w:-9223372036854775808:0", s.world_seed));
             EXPECT_FALSE(wilds::warp_dest("w:0:89478485", s.world_seed));
         }},
        {"quest chunks at the int64 minimum, in the Wilds",
         [](Json& j) {
             j["map"] = "wilds";
             j["x"] = wilds::ARRIVE_FROM_TOWN.x;
             j["y"] = wilds::ARRIVE_FROM_TOWN.y;
             j["wild_quests"]["wq0_1_2"] = {{"status", "active"}, {"type", "duel"},
                                            {"target_chunk", {INT64_MIN, 0}}};
             j["wild_quests"]["wq0_1_3"] = {{"status", "active"}, {"type", "fetch"},
                                            {"target_chunk", {INT64_MIN, INT64_MIN}}, {"spot", {3, 4}}};
         },
         nullptr,
         [](const GameState& s, const Surface&) {
             EXPECT_EQ(s.map, "wilds");
             // The duel's marker is left out; the fetch's spot needs no chunk.
             const auto marks = world_map::quests_markers(s);
             ASSERT_EQ(marks.size(), 1u);
             EXPECT_EQ(marks[0].x, 3);
             EXPECT_EQ(marks[0].y, 4);
         }},

        // Counts.
        {"a negative card count",
         [](Json& j) { j["collection"]["potion"] = -2; j["collection"]["star_fighter"] = 0; }, nullptr,
         [](const GameState& s, const Surface&) {
             EXPECT_FALSE(s.collection.contains("potion"));
             EXPECT_TRUE(s.collection.contains("star_fighter"));   // a count that fell to 0 stays
             EXPECT_EQ(s.owned("potion"), 0);
         }},

        // A name of 128 KB is saved whole and drawn cut to the info panel.
        {"a name of 128 KB", [&](Json& j) { j["name"] = huge_name; }, nullptr,
         [&](const GameState& s, const Surface& shot) {
             EXPECT_EQ(s.name, huge_name);
             // Beside the panel the picture is the one a short name gives.
             const std::string keep = app.state->name;
             app.state->name = "KIRO";
             Surface plain(config::W, config::H);
             app.draw_scenes(plain);
             app.state->name = keep;
             for (int y = 0; y < 40; ++y)
                 for (int x = 148; x < config::W; ++x) ASSERT_EQ(shot.get(x, y), plain.get(x, y)) << x << "," << y;
             // Within it the Ws run up to the box's inner edge.
             bool edge = false;
             for (int y = 12; y < 19; ++y) edge = edge || shot.get(147, y) == gfx::YELLOW;
             EXPECT_TRUE(edge);
         }},
    };
    for (const Row& row : rows) play(row);
}

}  // namespace
