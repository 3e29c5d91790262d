// The overworld walking the fixed maps: steps, turns and bumps, doors and closed
// doorways, people, the camera, the deferred queue, and the drawing's depth and marks.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cards/decks.hpp"
#include "overworld/overworld.hpp"
#include "overworld/wilds_ow.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "world/interiors.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "world/mapview.hpp"
#include "world/world.hpp"

using namespace zt;
using namespace zt::overworld;

namespace {

std::uint64_t g_ms = 0;
std::uint64_t fake_ms() { return g_ms; }

constexpr double DT = 1.0 / 60;

// A small walled field: "@" at (6, 2) warps to "downtown", (1, 4) sits in a dead end.
const std::array<std::string_view, 7> FIELD = {
    "##########",
    "#........#",
    "#.....@..#",
    "#........#",
    "#.########",
    "#........#",
    "##########",
};

world::MapPtr field_map() {
    auto m = std::make_shared<world::MapDef>("field", "Field", FIELD);
    m->warps[Point{6, 2}] = world::WarpTarget{"downtown", 28, 17, "down"};
    m->warps[Point{1, 5}] = world::WarpTarget{"downtown", 28, 17, "down"};
    return m;
}

world::NPCPtr person(std::string id, int x, int y, int wander = 0, bool duel = false) {
    world::NPC n{.id = std::move(id), .map = "field", .x = x, .y = y, .name = "P"};
    n.wander = wander;
    if (duel) n.battle = world::BattleSpec{};
    return std::make_shared<const world::NPC>(std::move(n));
}

class OverworldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { world::load(); }
    void SetUp() override { gfx::set_millis_clock(&fake_ms), g_ms = 0; }
    void TearDown() override { gfx::set_millis_clock(nullptr); }

    void start(const std::string& map, int x, int y, const std::string& facing = "down", bool deck = true) {
        auto st = std::make_shared<state::GameState>();
        st->map = map, st->x = x, st->y = y, st->facing = facing;
        st->world_seed = 20261215;   // one world every run; a new state draws its own
        if (deck) st->deck = decks::STARTERS.at("jump").cards;
        // Past the first morning and the crew meeting: loading the town starts no talk.
        st->flags.insert("intro");
        st->flags.insert("crew_met");
        app.state = st;
        ow = std::make_shared<Overworld>(app);
        app.push(ow);
    }
    // The field map in place of the loaded one, player at (x, y).
    void on_field(int x, int y, const std::string& facing = "down") {
        start("town", 7, 10);
        ow->map = std::make_shared<world::FixedView>(field_map());
        ow->player = Mover(x, y, facing, chars::PLAYER_LOOK);
        ow->npcs.clear();
        ow->rebuild();
    }
    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(DT, evs); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    int count(const std::string& sfx) const {
        return int(std::count(ow->sfx_log.begin(), ow->sfx_log.end(), sfx));
    }

    app::App app{app::HEADLESS};
    std::shared_ptr<Overworld> ow;
};

TEST_F(OverworldTest, HeldDirectionWalksWholeTilesAtWalkAndRunSpeed) {
    on_field(1, 1, "right");
    frame({inputs::key_down(SDLK_RIGHT)});
    frames(59);
    // 6 tiles a second, a held key starting each step on the frame the last one ends.
    EXPECT_GE(ow->player.x, 6);
    frame({inputs::key_up(SDLK_RIGHT)});
    frames(20);
    EXPECT_FALSE(ow->player.moving);
    EXPECT_EQ(ow->player.px, ow->player.x * T);
    EXPECT_EQ(ow->state.x, ow->player.x);

    on_field(1, 3, "right");
    frame({inputs::key_down(SDLK_LSHIFT), inputs::key_down(SDLK_RIGHT)});
    frames(29);
    EXPECT_GE(ow->player.x, 6);   // 11 tiles a second: 5.5 tiles in half a second
    frames(20);
    EXPECT_EQ(ow->player.x, 8);   // stopped by the wall at x 9
    EXPECT_EQ(ow->player.px, 8 * T);
}

TEST_F(OverworldTest, MoverStepEndsExactlyOnItsTile) {
    Mover m(3, 4, "left", chars::PLAYER_LOOK);
    m.start(-1, 0);
    EXPECT_EQ(m.x, 2);
    EXPECT_EQ(m.fx, 3);
    EXPECT_FALSE(m.update(0.1));
    EXPECT_DOUBLE_EQ(m.px, (3 - 0.6) * T);
    EXPECT_TRUE(m.update(1.0));   // far past the end: clamped, the rest dropped
    EXPECT_EQ(m.px, 2 * T);
    EXPECT_DOUBLE_EQ(m.prog, 1.0);
    EXPECT_FALSE(m.update(0.1));
}

TEST_F(OverworldTest, TurningAgainstAWallIsSilentThenOneBumpPerPress) {
    on_field(8, 1, "down");
    frame({inputs::key_down(SDLK_RIGHT)});
    EXPECT_EQ(ow->player.facing, "right");
    EXPECT_EQ(count("bump"), 0);
    frames(10);
    EXPECT_EQ(count("bump"), 0);
    frame({inputs::key_up(SDLK_RIGHT)});
    frame({inputs::key_down(SDLK_RIGHT)});
    EXPECT_EQ(count("bump"), 1);
    frames(30);
    EXPECT_EQ(count("bump"), 1);
    EXPECT_EQ(ow->player.x, 8);
}

TEST_F(OverworldTest, HouseDoorWarpsBehindAFadeWithADeck) {
    start("player_house", 6, 8);
    frame({inputs::key_down(SDLK_DOWN)});
    frame({inputs::key_up(SDLK_DOWN)});
    frames(12);
    EXPECT_EQ(count("door"), 1);
    EXPECT_TRUE(app.transitioning());
    EXPECT_EQ(ow->map->id(), "player_house");
    frames(40);
    EXPECT_EQ(ow->map->id(), "town");
    EXPECT_EQ(ow->state.map, "town");
    EXPECT_EQ(ow->player.x, world::TOWN_SPAWN.x);
    EXPECT_EQ(ow->player.y, world::TOWN_SPAWN.y);
    EXPECT_EQ(app.top(), ow);
}

TEST_F(OverworldTest, HouseDoorWithAnEmptyDeckSendsThePlayerBackUp) {
    start("player_house", 6, 8, "down", false);
    frame({inputs::key_down(SDLK_DOWN)});
    frame({inputs::key_up(SDLK_DOWN)});
    frames(12);
    auto dlg = std::dynamic_pointer_cast<ui::Dialog>(app.top());
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->speaker, "Mom");
    EXPECT_EQ(ow->player.facing, "up");
    EXPECT_EQ(ow->player.y, 8);
    EXPECT_EQ(count("door"), 0);
    EXPECT_EQ(ow->map->id(), "player_house");
}

TEST_F(OverworldTest, DowntownGateBouncesBackOrHoldsOnTheDoorway) {
    on_field(5, 2, "right");
    frame({inputs::key_down(SDLK_RIGHT)});
    frame({inputs::key_up(SDLK_RIGHT)});
    frames(12);
    ASSERT_TRUE(std::dynamic_pointer_cast<ui::Dialog>(app.top()));
    EXPECT_EQ(ow->player.facing, "left");
    EXPECT_EQ(ow->player.x, 5);
    EXPECT_EQ(count("door"), 0);

    // Someone steps in behind: the player stays on the warp tile, nothing warps.
    on_field(1, 4, "down");
    frame({inputs::key_down(SDLK_DOWN)});
    ow->npcs.emplace_back(person("behind", 1, 4));
    frame({inputs::key_up(SDLK_DOWN)});
    frames(12);
    EXPECT_EQ(ow->player.y, 5);
    EXPECT_EQ(ow->player.facing, "down");
    EXPECT_EQ(ow->map->id(), "field");
}

TEST_F(OverworldTest, UnknownMapOrFacingMendsToPixelbrooksSpawn) {
    for (const char* id : {"nowhere", "rdome:", "house:1:2", "rhall:x:JUMP", ""}) {
        start(id, 40, 40, "north");
        EXPECT_EQ(ow->map->id(), "town") << id;
        EXPECT_EQ(ow->state.map, "town");
        EXPECT_EQ(ow->player.x, world::TOWN_SPAWN.x);
        EXPECT_EQ(ow->player.y, world::TOWN_SPAWN.y);
        EXPECT_EQ(ow->player.facing, "down");
    }
    start("kai_house", 4, 4, "sideways");
    EXPECT_EQ(ow->map->id(), "kai_house");
    EXPECT_EQ(ow->player.facing, "down");
}

// The Wilds: people of the 3x3 chunks around the player, kept up to 2 chunks away and
// made afresh when they come back; chunks explored once each, rounding down.
TEST_F(OverworldTest, WildsStreamPeopleByChunkAndRecordExploredChunks) {
    start("wilds", 12, 12);
    ASSERT_TRUE(ow->infinite());
    ASSERT_TRUE(ow->wild());
    EXPECT_EQ(ow->chunk, (wilds::Coord{0, 0}));
    EXPECT_EQ(ow->wild_npcs.size(), 9u);
    EXPECT_EQ(app.state->explored, (std::vector<std::string>{"0,0"}));
    auto step_to = [&](int x, int y) {
        ow->player = Mover(x, y, "down", chars::PLAYER_LOOK);
        ow->enter_chunk();
    };
    step_to(-1, 12);   // x = -1 is chunk -1
    EXPECT_EQ(ow->chunk, (wilds::Coord{-1, 0}));
    step_to(24, 12);
    EXPECT_TRUE(ow->wild_people({-1, 0}));   // two chunks away: kept
    step_to(48, 12);
    EXPECT_FALSE(ow->wild_people({-1, 0}));
    EXPECT_FALSE(ow->wild_people({-1, 1}));
    EXPECT_EQ(app.state->explored, (std::vector<std::string>{"0,0", "-1,0", "1,0", "2,0"}));
    std::size_t people = 0;
    for (const auto& [c, list] : ow->wild_npcs) people += list.size();
    EXPECT_EQ(ow->npcs.size(), people);
    // Pictures: at most one chunk rendered ahead per frame, nearest first.
    wilds::WildMap& w = *ow->wild();
    const std::size_t before = w.surface_count();
    ow->prefetch();
    EXPECT_LE(w.surface_count(), before + 1);
    EXPECT_TRUE(w.has_surface(2, 0));
    ow->cam = ow->camera();
    Surface s(config::W, config::H);
    ow->draw(s);   // the chunks in view come from the map's pictures
    // Every pixel of chunk (2, 0) in view that no object or person covers is its ground.
    std::vector<Rect> covered;
    for (std::int64_t ci = 1; ci <= 3; ++ci)
        for (std::int64_t cj = -1; cj <= 1; ++cj)
            for (const auto& o : w.surface(ci, cj)->objects)
                covered.push_back({o.x, o.y, o.sprite->width(), o.sprite->height()});
    // People with their marks above the head, which blink by the wall clock.
    for (const NPCEntity& e : ow->npcs) covered.push_back({int(e.px) - 2, int(e.py) - 16, 20, 38});
    covered.push_back({int(ow->player.px) - 2, int(ow->player.py) - 16, 20, 38});
    // Glints over the things to find nearby.
    for (const auto& [tile, key] : ow_wilds::items_near(*ow)) covered.push_back({tile.x * 16, tile.y * 16, 16, 16});
    for (const auto& [tile, item] : ow->map->items()) covered.push_back({tile.x * 16, tile.y * 16, 16, 16});
    const wilds::SurfacePtr pic = w.surface(2, 0);
    int same = 0, differ = 0;
    for (int y = 0; y < config::H; y += 3)
        for (int x = 0; x < config::W; x += 3) {
            const int wx = ow->cam.x + x, wy = ow->cam.y + y;
            if (wx < 2 * 384 || wx >= 3 * 384 || wy < 0 || wy >= 384) continue;
            if (std::any_of(covered.begin(), covered.end(), [&](const Rect& r) { return r.contains(wx, wy); }))
                continue;
            (s.get(x, y) == pic->frame0->get(wx - 2 * 384, wy) ? same : differ) += 1;
        }
    EXPECT_GT(same, 0);
    EXPECT_EQ(differ, 0);
}

// A dome of region k opens only to a player with all 5 of that region's medals.
TEST_F(OverworldTest, SealedDomeBouncesWithTheMedalCount) {
    start("wilds", 12, 12);
    auto wm = std::make_shared<world::MapDef>("field", "Field", FIELD);
    wm->warps[Point{6, 2}] = world::WarpTarget{"rdome:2", 1, 1, "up"};
    ow->map = std::make_shared<world::FixedView>(wm);
    app.state->region_medals["2"] = {"JUMP", "BLAST", "BRAIN", "QUEST"};
    ow->player = Mover(6, 3, "up", chars::PLAYER_LOOK);
    frame({inputs::key_down(SDLK_UP)});
    frames(20);
    auto d = std::dynamic_pointer_cast<ui::Dialog>(app.top());
    ASSERT_TRUE(d);
    std::string said;
    for (const auto& page : d->pages)
        for (const std::string& line : page) said += (said.empty() ? "" : " ") + line;
    EXPECT_EQ(said, "The Dome doors are sealed. Only duelists with all 5 medals of the " +
                        wilds::region_name(app.state->world_seed, 2) + " may enter. (You have 4.)");
    EXPECT_EQ(ow->map->id(), "field");
}

TEST_F(OverworldTest, CameraCentresSmallMapsAndClampsLargeOnes) {
    start("player_house", 6, 5);   // 224 x 160 pixels
    EXPECT_EQ(ow->cam, (Point{-80, -28}));
    start("town", 2, 2);           // 832 x 640
    EXPECT_EQ(ow->cam, (Point{0, 0}));
    start("town", 49, 37);         // open, by the bottom-right corner
    EXPECT_EQ(ow->cam, (Point{832 - 384, 640 - 216}));
    start("town", 26, 20);
    EXPECT_EQ(ow->cam, (Point{26 * 16 + 8 - 192, 20 * 16 + 8 - 108}));
}

TEST_F(OverworldTest, WanderersStayHomeAvoidWarpsAndThePlayer) {
    on_field(5, 1);
    ow->npcs.emplace_back(person("w", 6, 1, 1));
    for (int i = 0; i < 60 * 20; ++i) {
        frame();
        const NPCEntity& e = ow->npcs[0];
        ASSERT_LE(std::abs(e.x - 6), 1);
        ASSERT_LE(std::abs(e.y - 1), 1);
        ASSERT_FALSE(e.x == 6 && e.y == 2) << "stepped onto the warp";
        ASSERT_FALSE(e.x == 5 && e.y == 1) << "stepped onto the player";
    }
}

TEST_F(OverworldTest, APersonMidStepOccupiesBothTiles) {
    on_field(1, 1);
    ow->npcs.emplace_back(person("a", 3, 1));
    ow->npcs[0].start(1, 0);
    EXPECT_EQ(ow->npc_at(3, 1), &ow->npcs[0]);
    EXPECT_EQ(ow->npc_at(4, 1), &ow->npcs[0]);
    EXPECT_TRUE(ow->blocked(3, 1));
    EXPECT_FALSE(ow->blocked(3, 1, &ow->npcs[0]));
    EXPECT_TRUE(ow->blocked(1, 1, &ow->npcs[0]));   // the player's tile, for a person
    EXPECT_FALSE(ow->blocked(1, 1));
    EXPECT_TRUE(ow->blocked(0, 1));
}

TEST_F(OverworldTest, QueueRunsOneCallPerFrameOnlyWhenOnTopAndFreezesTheFrame) {
    on_field(1, 1, "right");
    std::vector<int> ran;
    ow->queue.push_back([&](Overworld& o) {
        ran.push_back(1);
        o.queue.push_back([&](Overworld&) { ran.push_back(3); });   // goes after the 2
    });
    ow->queue.push_back([&](Overworld&) { ran.push_back(2); });
    ui::say(app, {"hello"});
    frame({inputs::key_down(SDLK_RIGHT)});
    EXPECT_TRUE(ran.empty());   // a dialog on top
    app.pop();
    frame();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_FALSE(ow->player.moving);   // the held key waits while calls run
    frame();
    frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(ow->player.moving);
    frame();
    EXPECT_TRUE(ow->player.moving);
}

TEST_F(OverworldTest, PeopleAboveAnObjectsBaseAreDrawnBehindIt) {
    on_field(1, 5);
    auto pic = std::make_shared<Surface>(16, 32, true);
    pic->fill(Color(255, 0, 0));
    // A tall object on tile (4, 2): base row 2, picture from y 16 to 48.
    ow->objects = {Object{pic, 4 * 16, 16, 3 * 16}};
    ow->npcs.emplace_back(person("behind", 4, 1));
    ow->npcs.emplace_back(person("front", 6, 2));
    ow->cam = Point{0, 0};
    Surface s(384, 216);
    ow->draw(s);
    // The person one row above the base hides behind it: red over its body.
    EXPECT_EQ(s.get(4 * 16 + 8, 16 + 4), Color(255, 0, 0));
    ow->npcs[1].x = 4, ow->npcs[1].y = 2, ow->npcs[1].px = 64, ow->npcs[1].py = 32;
    Surface s2(384, 216);
    ow->draw(s2);
    // On the base row it stands in front: its sprite, not red, at its middle.
    EXPECT_NE(s2.get(4 * 16 + 8, 2 * 16 + 4), Color(255, 0, 0));
}

TEST_F(OverworldTest, DuelMarkBlinksByThePlatformClock) {
    on_field(1, 5);
    ow->npcs.emplace_back(person("duelist", 4, 3, 0, true));
    ow->cam = Point{0, 0};
    auto yellow_near = [&] {
        Surface s(384, 216);
        ow->draw(s);
        const int sx = 64, sy = 48 - 4;
        for (int y = sy - 9; y < sy - 1; ++y)
            for (int x = sx + 7; x < sx + 12; ++x)
                if (s.get(x, y) == gfx::YELLOW) return true;
        return false;
    };
    g_ms = 100;
    EXPECT_TRUE(yellow_near());
    g_ms = 500;
    EXPECT_FALSE(yellow_near());
    g_ms = 800;
    ow->state.defeated["duelist"] = 1;
    EXPECT_FALSE(yellow_near());
}

TEST_F(OverworldTest, BannerSlidesInThenDisappears) {
    start("town", 26, 20);
    Surface s(384, 216);
    ow->draw(s);
    EXPECT_DOUBLE_EQ(ow->banner_t, 2.5);   // still above the frame: y -10, 18 high
    const Point c0 = ow->cam;
    EXPECT_NE(s.get(20, 2), ow->layers[0].get(c0.x + 20, c0.y + 2));
    EXPECT_EQ(s.get(20, 14), ow->layers[0].get(c0.x + 20, c0.y + 14));
    frames(20);
    ow->draw(s);
    EXPECT_NEAR(ow->banner_t, 2.5 - 20 * DT, 1e-9);
    EXPECT_NE(s.get(20, 14), ow->layers[ow->frame].get(c0.x + 20, c0.y + 14));
    frames(150);
    ow->draw(s);
    EXPECT_LT(ow->banner_t, 0);
    const Point c = ow->cam;
    EXPECT_EQ(s.get(20, 14), ow->layers[ow->frame].get(c.x + 20, c.y + 14));
}

TEST_F(OverworldTest, InteriorWallKindsAndRugColours) {
    const world::MapDef& house = *world::MAPS.find("player_house");
    struct Case {
        int x, y;
        const char* kind;
    };
    for (const Case& c : {Case{3, 1, "lower"}, Case{2, 1, "lower"}, Case{3, 0, "upper"}, Case{0, 0, "top"},
                          Case{13, 0, "top"}, Case{0, 1, "top"}, Case{0, 8, "top"}, Case{6, 9, "top"},
                          Case{3, 9, "top"}})
        EXPECT_EQ(interiors::wall_kind(house, c.x, c.y), c.kind) << c.x << "," << c.y;
    EXPECT_EQ(interiors::rug_colour("furn_shop"), Color(60, 110, 220));
    EXPECT_EQ(interiors::rug_colour("manor"), Color(140, 20, 40));
    EXPECT_EQ(interiors::rug_colour("town"), Color(200, 40, 60));
}

TEST_F(OverworldTest, RebuildRendersOneLayerIndoorsTwoOutdoorsWithSortedObjects) {
    start("player_house", 6, 5);
    EXPECT_EQ(ow->layers[0].width(), 14 * 16);
    EXPECT_TRUE(ow->layers[1].empty());
    EXPECT_TRUE(ow->objects.empty());
    start("town", 7, 10);
    EXPECT_EQ(ow->layers[0].height(), 40 * 16);
    EXPECT_FALSE(ow->layers[1].empty());
    ASSERT_FALSE(ow->objects.empty());
    EXPECT_TRUE(std::is_sorted(ow->objects.begin(), ow->objects.end(),
                               [](const Object& a, const Object& b) { return a.sort_y < b.sort_y; }));
}

// Floor furniture blocks its whole footprint; rugs, wall items and ids this version
// does not know block nothing.
TEST_F(OverworldTest, PlacedFloorFurnitureIsSolidInThePlayersHouseOnly) {
    start("player_house", 6, 5);
    app.state->house = {{"beanbag", 2, 3}, {"rug_red", 8, 6}, {"neon_sign", 4, 0}, {"no_such_item", 10, 6}};
    ow->rebuild();
    EXPECT_EQ(ow->extra_solid, (std::set<Point, world::ReadingOrder>{{2, 3}}));
    EXPECT_TRUE(ow->blocked(2, 3));
    EXPECT_FALSE(ow->blocked(8, 6));
    EXPECT_FALSE(ow->blocked(10, 6));
    start("town", 7, 10);
    app.state->house = {{"beanbag", 7, 11}};
    ow->rebuild();
    EXPECT_TRUE(ow->extra_solid.empty());
}

}  // namespace
