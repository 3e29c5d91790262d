// The world map and its warp menu, driven headless with scripted keys: where the cursor
// starts, the warp list's order and untrusted keys, selection and scrolling, warping
// behind the aqua fade, Downtown's medal rule, closing and zooming, and probes of the
// fog, thumbnails, the towns marker, the player, gates and their NEW ROAD marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "key_driver.hpp"
#include "cards/decks.hpp"
#include "overworld/new_road.hpp"
#include "overworld/overworld.hpp"
#include "overworld/wilds_ow.hpp"
#include "overworld/world_map.hpp"
#include "platform/mathx.hpp"
#include "shell/app.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/wildmap.hpp"
#include "world/wilds.hpp"
#include "world/world.hpp"

using namespace zt;
using world_map::WorldMap;
using wilds::Coord;

namespace {

// A clock stuck at 0, installed in SetUp and removed in TearDown, so timing read from the millis
// clock is the same on every run.
std::uint64_t fake_ms() { return 0; }

// The Wilds pads within r chunks of the Crossroads, by key.
std::vector<std::string> pads_near(std::int64_t seed, int r) {
    std::vector<std::string> out;
    auto m = wilds::get_map(seed);
    // Rows run over cj with ci inside, so keys come out row by row; tests use them as a set or
    // take pads[0] and pads[1].
    for (int cj = -r; cj <= r; ++cj)
        for (int ci = -r; ci <= r; ++ci)
            if (m->chunk(ci, cj)->warp) out.push_back(wilds::warp_key(ci, cj));
    return out;
}

// KeyDriver supplies the scripted presses and frames; each test builds a fresh state and overworld
// through start.
class WorldMapTest : public ::testing::Test, public testing_keys::KeyDriver {
protected:
    // World data is loaded once for the whole suite.
    static void SetUpTestSuite() { world::load(); }
    void SetUp() override {
        gfx::set_millis_clock(&fake_ms);
        // Keyboard mode is the default for every test.
        inputs::PAD = false;
    }
    void TearDown() override { gfx::set_millis_clock(nullptr); }

    void start(const std::string& map, int x, int y, const std::string& facing = "down") {
        auto st = std::make_shared<state::GameState>();
        st->map = map, st->x = x, st->y = y, st->facing = facing;
        st->world_seed = 0;   // a fresh state draws its own
        st->deck = decks::STARTERS.at("jump").cards;
        st->flags.insert("intro");
        st->flags.insert("crew_met");   // past the friends' meeting
        app.state = st;
        // The overworld is pushed and one frame run so it is on top before a map is opened over
        // it.
        ow = std::make_shared<overworld::Overworld>(app);
        app.push(ow);
        frame();
    }
    std::shared_ptr<WorldMap> open(bool warp = false) {
        // warp picks warp-menu mode; the map is given the overworld and reads the player's place
        // from it.
        auto m = std::make_shared<WorldMap>(app, ow, warp);
        app.push(m);
        frame();
        return m;
    }
    state::GameState& st() { return *app.state; }

    std::shared_ptr<overworld::Overworld> ow;
};

TEST_F(WorldMapTest, CursorStartsOnThePlayersChunkOnlyInTheWilds) {
    start("wilds", -17, 32);
    // Chunks are 24 tiles wide, so tile (-17, 32) floors to chunk (-1, 1).
    EXPECT_EQ(open()->cur, (Coord{-1, 1}));
    start("town", 19, 29);
    auto m = open();
    // Off the Wilds the cursor starts at chunk (0, 0).
    EXPECT_EQ(m->cur, (Coord{0, 0}));
    // Off the Wilds the player's dot blinks 6 px below the towns marker.
    // Cursor (0, 0) at zoom 2: ox = 24 - 188, oy = 24 - 74; the marker is tile (12, -6).
    const int hx = 4 + 24 + 164, hy = 18 - 12 + 50;
    Surface s(config::W, config::H);
    m->t = 0;
    m->draw(s);
    EXPECT_EQ(s.get(hx, hy + 6), gfx::RED);
    EXPECT_EQ(s.get(hx - 2, hy + 4), gfx::BLACK);
    EXPECT_EQ(s.get(hx, hy + 1), gfx::YELLOW);   // the towns triangle
    m->t = 0.3;                                   // int(t * 4) odd: no dot
    m->draw(s);
    EXPECT_NE(s.get(hx, hy + 6), gfx::RED);
}

TEST_F(WorldMapTest, WarpListPutsFixedWarpsFirstThenPadsByDepthAndKey) {
    start("town", 19, 29);
    const std::vector<std::string> pads = pads_near(st().world_seed, 4);
    ASSERT_GE(pads.size(), 3u);
    // A key that resolves nowhere and downtown go in before town, and the pads are appended in
    // reverse, so the list's order cannot come from insertion order.
    st().warps = {"w:01:2", "downtown"};
    for (auto it = pads.rbegin(); it != pads.rend(); ++it) st().warps.push_back(*it);
    // Untrusted keys: a chunk without a pad, malformed ones, a repeat.
    st().warps.insert(st().warps.end(), {"w:0:-1", "w:1:2:3", "w:x:1", "town", pads[0], "w:+1:0"});
    const std::vector<std::string> list = world_map::warp_list(st());
    // Only the pads plus town and downtown remain: padless, malformed and repeated keys are
    // dropped.
    ASSERT_EQ(list.size(), pads.size() + 2);
    EXPECT_EQ(list[0], "town");
    EXPECT_EQ(list[1], "downtown");
    // Consecutive pads must not go down in depth, and pads at equal depth must be in key order.
    for (std::size_t i = 2; i + 1 < list.size(); ++i) {
        const Coord a = *wilds::parse_warp_key(list[i]), b = *wilds::parse_warp_key(list[i + 1]);
        const auto da = wilds::depth(st().world_seed, a.x, a.y), db = wilds::depth(st().world_seed, b.x, b.y);
        EXPECT_TRUE(da < db || (da == db && list[i] < list[i + 1])) << list[i] << " " << list[i + 1];
    }
    // Compared as sorted sets, so every real pad appears exactly once.
    std::vector<std::string> got(list.begin() + 2, list.end()), want = pads;
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    // warp_chunk parses a pad key; a fixed warp such as "beach" maps to (0, 0).
    EXPECT_EQ(world_map::warp_chunk("w:-3:12"), (Coord{-3, 12}));
    EXPECT_EQ(world_map::warp_chunk("beach"), (Coord{0, 0}));
}

TEST_F(WorldMapTest, WarpModeSelectsThePadStoodOnWrapsAndScrolls) {
    const std::vector<std::string> pads = pads_near(0, 4);
    ASSERT_GE(pads.size(), 2u);
    const Coord c = *wilds::parse_warp_key(pads[1]);
    const Point pad = *wilds::get_map(0)->chunk(c.x, c.y)->warp;
    start("wilds", pad.x, pad.y);
    st().warps = {"town", pads[0], pads[1]};
    auto m = open(true);
    // The pad's index in the menu's list, which is the sorted order, not the stored one.
    const int at = int(std::find(m->warps.begin(), m->warps.end(), pads[1]) - m->warps.begin());
    EXPECT_EQ(m->wsel, at);
    EXPECT_EQ(m->cur, c);
    // Facing a pad without standing on one: the first warp.
    start("wilds", pad.x, pad.y - 1);
    st().warps = {"town", pads[0], pads[1]};
    m = open(true);
    EXPECT_EQ(m->wsel, 0);
    EXPECT_EQ(m->cur, (Coord{0, 0}));
    press(SDLK_UP);   // wraps to the last
    EXPECT_EQ(m->wsel, 2);
    press(SDLK_RIGHT);   // right moves like down
    EXPECT_EQ(m->wsel, 0);
    press(SDLK_LEFT);
    EXPECT_EQ(m->wsel, 2);
    EXPECT_EQ(m->cur, world_map::warp_chunk(m->warps[2]));
    // Three moves gave three blips, wraps included.
    EXPECT_EQ(std::count(m->sfx_log.begin(), m->sfx_log.end(), "blip"), 3);

    // Scrolling: the selection stays sixth from the top while the list allows.
    m->warps.assign(25, "town");
    // Pairs of (selection, first row): the first row is the selection minus 5, kept between 0 and
    // 14; 20 - 5 = 15 is cut to 14, since 25 - 14 leaves 11 rows shown.
    const std::vector<std::pair<int, int>> rows = {{0, 0}, {5, 0}, {6, 1}, {20, 14}, {24, 14}};
    for (auto [sel, first] : rows) {
        m->wsel = sel;
        EXPECT_EQ(m->first_row(), first) << sel;
    }
    m->warps.assign(4, "town");
    m->wsel = 3;
    // With 4 warps the whole list fits, so the first row stays 0.
    EXPECT_EQ(m->first_row(), 0);
}

TEST_F(WorldMapTest, ConfirmingAWarpPopsTheMapAndLandsBehindTheAquaFade) {
    const std::vector<std::string> pads = pads_near(0, 4);
    ASSERT_FALSE(pads.empty());
    start("town", 19, 29);
    st().warps = {"town", pads[0]};
    auto m = open(true);
    press(SDLK_DOWN);
    ASSERT_EQ(m->warps[std::size_t(m->wsel)], pads[0]);
    // Pressing z confirms: the map pops at once and the warp's own transition starts; the key
    // release and 30 frames let the fade finish.
    frame({inputs::key_down(SDLK_z)});
    EXPECT_EQ(app.top(), ow);   // popped without a fade ...
    EXPECT_TRUE(app.transitioning());   // ... the warp's own fade runs
    EXPECT_EQ(ow->sfx_log.back(), "level");
    frame({inputs::key_up(SDLK_z)});
    frames(30);
    // warp_dest gives the landing tile for the pad key; the player must stand there facing down.
    const wilds::WarpDest d = *wilds::warp_dest(pads[0], 0);
    EXPECT_EQ(ow->map->id(), "wilds");
    EXPECT_EQ((Point{ow->player.x, ow->player.y}), (Point{d.x, d.y}));
    EXPECT_EQ(ow->player.facing, "down");
}

TEST_F(WorldMapTest, DowntownNeedsTwoMedalsAndAnEmptyListIgnoresConfirm) {
    start("town", 19, 29);
    st().warps = {"downtown"};
    auto m = open(true);
    // Downtown with no medals: an "error" sound and the map stays on top.
    press(SDLK_z);
    EXPECT_EQ(app.top(), m);
    EXPECT_EQ(m->sfx_log.back(), "error");
    // With two medals the same press warps to downtown.
    st().medals = {"JUMP", "BLAST"};
    press(SDLK_z);
    EXPECT_EQ(app.top(), ow);
    frames(30);
    EXPECT_EQ(ow->map->id(), "downtown");

    st().warps.clear();
    m = open(true);
    // An empty list ignores both confirm and movement and plays no sound.
    press(SDLK_z);
    press(SDLK_DOWN);
    EXPECT_EQ(app.top(), m);
    EXPECT_TRUE(m->sfx_log.empty());
}

TEST_F(WorldMapTest, MenuClosesTheBrowseMapOnlyAndBackClosesBoth) {
    start("town", 19, 29);
    auto m = open(true);
    // In warp mode TAB (the menu key) leaves the map open, while x (back) fades back to the
    // overworld.
    press(SDLK_TAB);
    EXPECT_EQ(app.top(), m);
    press(SDLK_x);
    EXPECT_TRUE(app.transitioning());
    frames(30);
    EXPECT_EQ(app.top(), ow);
    m = open();
    // In browse mode TAB closes the map with the "back" sound.
    press(SDLK_TAB);
    EXPECT_EQ(m->sfx_log.back(), "back");
    frames(30);
    EXPECT_EQ(app.top(), ow);
}

TEST_F(WorldMapTest, BrowseMovesTheCursorFindsThePlayerAndZooms) {
    // Tile (12, 12) is in chunk (0, 0); two lefts and an up move the cursor to (-2, -1), and z
    // brings it back to the player's chunk.
    start("wilds", 12, 12);
    auto m = open();
    press(SDLK_LEFT);
    press(SDLK_LEFT);
    press(SDLK_UP);
    EXPECT_EQ(m->cur, (Coord{-2, -1}));
    press(SDLK_z);
    EXPECT_EQ(m->cur, (Coord{0, 0}));
    EXPECT_EQ(m->sfx_log.back(), "select");
    // f toggles the zoom, 2 to 1 and back to 2.
    press(SDLK_f);
    EXPECT_EQ(m->zoom, 1);
    press(SDLK_f);
    EXPECT_EQ(m->zoom, 2);
    // Either zoom keeps the cursor chunk in the middle of the view.
    Surface s(config::W, config::H);
    for (int z : {2, 1}) {
        m->zoom = z;
        m->t = 0;   // the outline is yellow
        m->draw(s);
        const int cs = 24 * z;
        // The cell is centred on the view centre (192, 92): at zoom 2, cs = 48, so x0 = 192 - 24 =
        // 168 and y0 = 92 - 24 = 68.
        const int x0 = 4 + 188 - cs / 2, y0 = 18 + 74 - cs / 2;
        EXPECT_EQ(s.get(x0, y0 + cs / 2), gfx::YELLOW) << z;
        EXPECT_EQ(s.get(x0 + cs - 1, y0 + cs / 2), gfx::YELLOW) << z;
    }
}

TEST_F(WorldMapTest, ExploredChunksShowThumbnailsAndTheirNeighboursLighterFog) {
    start("town", 19, 29);
    st().explored = {"0,0"};
    auto m = open();
    Surface s(config::W, config::H);
    // At t = 0.3 the blinking marks are off, so the cells themselves are read.
    m->t = 0.3;   // no blinking marks over the cells
    m->draw(s);
    // Cursor (0, 0) at zoom 2: its cell's corner is at (168, 68), 48 px square.
    const wilds::ChunkPtr c = wilds::get_map(st().world_seed)->chunk(0, 0);
    const gfx::Image mini = wilds::get_map(st().world_seed)->mini(0, 0, 2);
    int same = 0;
    // Every 5th pixel gives 10 by 10 = 100 samples; more than 60 must match the thumbnail at zoom
    // 2, leaving room for drawing over it.
    for (int y = 0; y < 48; y += 5)
        for (int x = 0; x < 48; x += 5) same += s.get(168 + x, 68 + y) == mini->get(x, y);
    EXPECT_GT(same, 60);
    // A neighbour of an explored chunk shows FOG_EDGE, a chunk two away plain FOG, and the
    // neighbour's corner pixel a lighter FOG_EDGE.
    EXPECT_EQ(s.get(168 + 48 + 1, 68 + 20), world_map::FOG_EDGE);   // right neighbour
    EXPECT_EQ(s.get(168 + 96 + 1, 68 + 20), world_map::FOG);        // two away
    EXPECT_EQ(s.get(168 + 48, 68), gfx::lighten(world_map::FOG_EDGE, 0.15));   // its diagonal
}

// A town's name reaching over the next explored cell stays whole: captions go on last.
TEST_F(WorldMapTest, TownCaptionsStayOverTheNextCell) {
    start("town", 19, 29);
    // The first town site of region 0; its chunk and all eight around it are explored.
    const Coord town = wilds::town_sites(st().world_seed, 0).at(0).second;
    st().explored.clear();
    for (std::int64_t dj = -1; dj <= 1; ++dj)
        for (std::int64_t di = -1; di <= 1; ++di) st().explored.push_back(world_map::chunk_key(town.x + di, town.y + dj));
    auto m = open();
    m->cur = town;
    m->t = 0.3;
    Surface s(config::W, config::H);
    m->draw(s);
    // The white caption is the town's name; every pixel in its box must be black or white, so no
    // cell drawn later covered it, and more than 10 white pixels show the text is there.
    const auto it = std::find_if(m->captions.begin(), m->captions.end(),
                                 [](const WorldMap::Caption& c) { return c.colour == gfx::WHITE; });
    ASSERT_NE(it, m->captions.end());
    const int w = gfx::TINY.width(it->text) + 4;
    int ink = 0;
    for (int y = it->y - 1; y < it->y + 6; ++y)
        for (int x = it->x - w / 2; x < it->x - w / 2 + w; ++x) {
            const Color c = s.get(x, y);
            EXPECT_TRUE(c == gfx::BLACK || c == gfx::WHITE) << x << "," << y;
            ink += c == gfx::WHITE;
        }
    EXPECT_GT(ink, 10);
}

TEST_F(WorldMapTest, SealedGateThenNewRoadUntilThePastChunkIsExplored) {
    start("town", 19, 29);
    const std::int64_t seed = st().world_seed;
    // exit_link gives chunk a on this side of region 0's gate and chunk b past it; only a is
    // explored.
    const auto [a, b] = wilds::exit_link(seed, 0);
    st().explored = {world_map::chunk_key(a.x, a.y)};
    EXPECT_FALSE(new_road::needs_marker(st(), 0));
    auto m = open();
    m->cur = Coord{a.x + 2, a.y};   // its outline well away from chunk a
    const Coord g = wilds::gate_tiles(seed, 0)[0];
    // The gate's first tile on screen at zoom 2.
    const int ox = int(m->cur.x * 48 + 24 - 188), oy = int(m->cur.y * 48 + 24 - 74);
    const int gx = int(4 + g.x * 2 - ox), gy = int(18 + g.y * 2 - oy);
    Surface s(config::W, config::H);
    m->draw(s);
    // With no champion flag the gate is drawn GOLD and no marker is queued.
    EXPECT_EQ(s.get(gx, gy), new_road::GOLD);
    EXPECT_TRUE(m->late.empty());

    st().flags.insert("champion");
    // As champion the marker is needed; it goes to the late list at the gate's first tile.
    EXPECT_TRUE(new_road::needs_marker(st(), 0));
    m->t = 0.4;   // the marker's disc is yellow
    m->draw(s);
    ASSERT_EQ(m->late.size(), 1u);
    EXPECT_EQ((Point{m->late[0].x, m->late[0].y}), (Point{gx, gy}));
    EXPECT_EQ(s.get(gx, gy), gfx::YELLOW);

    // Exploring chunk b, past the gate, removes the need for the marker.
    st().explored.push_back(world_map::chunk_key(b.x, b.y));
    EXPECT_FALSE(new_road::needs_marker(st(), 0));
    EXPECT_FALSE(new_road::needs_marker(st(), 1));   // region 1's gate is still shut
}

TEST_F(WorldMapTest, QuestMarkersPointWhereEachQuestLeadsNext) {
    start("town", 19, 29);
    const std::int64_t seed = st().world_seed;
    st().defeated["beaten_one"] = 1;
    // Every quest shares a giver chunk, a target chunk and a spot; the title is type plus status
    // so each marker can be told apart.
    auto quest = [](std::string type, std::string status, std::string target = "") {
        return state::Json{{"type", type},          {"status", status},        {"giver_chunk", {1, 0}},
                           {"target_chunk", {2, -1}}, {"spot", {55, -10}},      {"target_id", target},
                           {"title", type + status}};
    };
    st().wild_quests["q1"] = quest("fetch", "active");
    st().wild_quests["q2"] = quest("fetch", "found");
    st().wild_quests["q3"] = quest("duel", "active", "beaten_one");
    st().wild_quests["q4"] = quest("duel", "active", "someone");
    st().wild_quests["q5"] = quest("deliver", "active");
    st().wild_quests["q6"] = quest("show", "active");
    st().wild_quests["q7"] = quest("fetch", "done");
    // q7 is done, q8's spot is not a pair and q9 is not an object: none gives a marker.
    st().wild_quests["q8"] = state::Json{{"type", "fetch"}, {"status", "active"}, {"spot", "nowhere"}};
    st().wild_quests["q9"] = state::Json::array();
    // A marker for a chunk points at node_world of that chunk.
    const Coord giver = wilds::node_world(seed, 1, 0), target = wilds::node_world(seed, 2, -1);
    // Active fetch points at the spot, found fetch back to the giver, a duel with its target
    // beaten to the giver, an unbeaten duel and a delivery to the target, show to the giver, all
    // in quest order.
    const std::vector<std::pair<std::string, Coord>> want = {
        {"fetchactive", {55, -10}}, {"fetchfound", giver}, {"duelactive", giver},
        {"duelactive", target},     {"deliveractive", target}, {"showactive", giver}};
    const auto got = world_map::quests_markers(st());
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].title, want[i].first) << i;
        EXPECT_EQ((Coord{got[i].x, got[i].y}), want[i].second) << i;
    }
}

TEST_F(WorldMapTest, HeaderNumberAndLongNames) {
    // Only the last five digits are kept, zero-padded; -1 is expected to give "99999".
    EXPECT_EQ(world_map::world_number(123456789), "56789");
    EXPECT_EQ(world_map::world_number(42), "00042");
    EXPECT_EQ(world_map::world_number(-1), "99999");
    EXPECT_EQ(world_map::row_name("Pixelbrook"), "Pixelbrook");
    const std::string longer = "Whispering Hollow Glade Deep";
    ASSERT_GE(gfx::FONT.width(longer), WorldMap::NAME_MAX_W);
    // A name too wide is cut to 16 characters plus "."; "Whispering Hollo" is 16.
    EXPECT_EQ(world_map::row_name(longer), "Whispering Hollo.");
    const std::string accented = "Ééééééééééééééééééééé";
    // The cut counts UTF-8 characters, so multibyte letters are never split.
    EXPECT_EQ(world_map::row_name(accented), utf8_prefix(accented, 16) + ".");
}

TEST_F(WorldMapTest, StandingOnAPadRecordsItAndOpensTheWarpMenu) {
    const std::vector<std::string> pads = pads_near(0, 4);
    ASSERT_FALSE(pads.empty());
    const Coord c = *wilds::parse_warp_key(pads[0]);
    const Point pad = *wilds::get_map(0)->chunk(c.x, c.y)->warp;
    start("wilds", pad.x, pad.y);
    st().warps = {"town"};
    // Standing on the pad records its key, plays "select" and, after the fade, opens the warp menu
    // with that pad selected.
    ow_wilds::use_pad(*ow);
    EXPECT_EQ(st().warps, (std::vector<std::string>{"town", pads[0]}));
    EXPECT_EQ(ow->sfx_log.back(), "select");
    frames(30);
    auto m = std::dynamic_pointer_cast<WorldMap>(app.top());
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->warp_mode);
    EXPECT_EQ(m->warps[std::size_t(m->wsel)], pads[0]);
}

}  // namespace
