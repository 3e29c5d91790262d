// Pixelbrook and its interiors held to the map lint and to the places the game names.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "overworld/story.hpp"
#include "world/cabins.hpp"
#include "world/lint.hpp"
#include "world/maps.hpp"
#include "world/world.hpp"

using namespace zt;
using namespace zt::world;

namespace {

// Where the roster's people of these maps stand (map, tile), in roster order.
struct Spot {
    const char* id;
    const char* map;
    int x, y;
};
constexpr Spot ROSTER_SPOTS[] = {
    {"mom", "player_house", 10, 3},     {"card_clerk", "card_shop", 7, 2},
    {"furn_clerk", "furn_shop", 7, 2},  {"collector_cole", "card_shop", 11, 7},
    {"shop_kid", "card_shop", 3, 6},    {"furn_shopper", "furn_shop", 11, 4},
    {"kid_timmy", "town", 12, 26},      {"jogger_jen", "town", 9, 16},
    {"mail_mo", "town", 12, 12},        {"ivy", "town", 38, 13},
    {"soccer_linda", "town", 38, 21},   {"skater_sam", "town", 14, 24},
    {"goth_raven", "town", 42, 35},     {"grandpa", "town", 13, 28},
    {"guard", "town", 26, 10},          {"guard2", "town", 28, 10},
    {"old_lady", "ruth_house", 6, 4},   {"dad_bob", "bob_house", 3, 4},
    {"shop_gil", "card_shop", 2, 7},    {"news_kid", "town", 20, 13},
    {"scout_skye", "town", 27, 34},     {"hall_hank", "school", 7, 7},
    {"coach_brick", "school", 7, 3},    {"arcade_ricky", "arcade", 7, 6},
    {"dj_nova", "arcade", 7, 3},        {"bookworm_bea", "library", 7, 7},
    {"prof_tetra", "library", 7, 3},    {"dice_dex", "hobby", 7, 8},
    {"sir_lance", "hobby", 7, 3},       {"ghost_gus", "manor", 7, 8},
    {"madame_gloom", "manor", 7, 3},    {"announcer", "dome", 12, 9},
    {"max_score", "dome", 8, 3},        {"crew1", "town", 1, 14},
    {"crew2", "town", 1, 15},
};

// Keeps roster order and compares the map id by string_view equality; a map with no entry, such as
// beach, gets an empty vector.
std::vector<LintPerson> spots_on(std::string_view map) {
    std::vector<LintPerson> out;
    for (const Spot& s : ROSTER_SPOTS)
        if (map == s.map) out.push_back({s.id, {s.x, s.y}});
    return out;
}

// One interior's expected values: mat is the tile that must hold 'm' and the map's only warp, exit
// is that warp's target (compared literally, "@hall" included), and windows lists the 'w' tiles of
// row 1 from left to right.
struct Stated {
    const char* id;
    const char* name;
    int w, h;
    const char* music;
    const char* wallpaper;
    const char* floor;
    Point mat;
    WarpTarget exit;
    std::vector<Point> windows;
};
// Checked entry by entry in InteriorsAsStated; w and h also feed rules_for, so a size changed here
// moves both the size check and that map's lint rules. The arcade's empty windows list means its
// row 1 must hold no 'w' at all.
const std::vector<Stated> INTERIORS = {
    {"player_house", "Your House", 14, 10, "house", "home", "wood", {6, 9}, {"town", 7, 10, "down"}, {{2, 1}, {10, 1}}},
    {"kai_house", "Corwin's House", 12, 9, "house", "shop", "tile", {5, 8}, {"town", 15, 10, "down"}, {{2, 1}, {8, 1}}},
    {"card_shop", "Card Shop", 14, 10, "house", "shop", "tile", {6, 9}, {"town", 40, 12, "down"}, {{3, 1}, {10, 1}}},
    {"furn_shop", "Retro Home", 14, 10, "house", "home", "wood", {6, 9}, {"town", 8, 23, "down"}, {{3, 1}, {10, 1}}},
    {"school", "School Gym", 16, 12, "hall", "gym", "gym", {7, 11}, {"@hall", 0, 0, "down"}, {{2, 1}, {13, 1}}},
    {"arcade", "Starlight Arcade", 16, 12, "hall", "arcade", "carpet", {7, 11}, {"@hall", 0, 0, "down"}, {}},
    {"library", "Pixelbrook Library", 16, 12, "hall", "library", "wood", {7, 11}, {"@hall", 0, 0, "down"}, {{2, 1}, {13, 1}}},
    {"hobby", "Hobby Hall", 16, 12, "hall", "hobby", "wood", {7, 11}, {"@hall", 0, 0, "down"}, {{2, 1}, {13, 1}}},
    {"manor", "Gloom Manor", 16, 12, "spooky", "manor", "stone", {7, 11}, {"@hall", 0, 0, "down"}, {{2, 1}, {13, 1}}},
    {"dome", "Champion Dome", 18, 14, "hall", "dome", "dome", {8, 13}, {"town", 26, 10, "down"}, {{2, 1}, {15, 1}}},
    {"ruth_house", "Ruth's House", 12, 8, "house", "home", "carpet", {5, 7}, {"town", 34, 23, "down"}, {{2, 1}, {8, 1}}},
    {"bob_house", "Bob's House", 12, 8, "house", "shop", "tile", {5, 7}, {"town", 43, 23, "down"}, {{3, 1}, {8, 1}}},
};

// Sizes start at 52x40 for town and 0x0 otherwise, then any INTERIORS entry with the same id
// overrides them, so a map in neither, such as beach, keeps w = h = 0. Starts and reach are set
// only for the maps named below; free tiles come from the story for every map.
LintRules rules_for(const MapDef& m) {
    LintRules s;
    s.w = m.id == "town" ? 52 : 0;
    s.h = m.id == "town" ? 40 : 0;
    for (const Stated& st : INTERIORS)
        if (st.id == m.id) s.w = st.w, s.h = st.h;
    if (m.id == "town") {
        // spawn, back from the Wilds arch, back from Sunny Shores and Neon Downtown
        s.starts = {TOWN_SPAWN, {25, 38}, {50, 14}, {50, 15}, {1, 14}, {1, 15}};
        // (19, 29) is the tile NamedTilesHoldTheirCodes expects to hold '@'.
        s.reach = {{19, 29}, {46, 34}};
    }
    // One row above a mat would be (6, 8); this start instead sits four rows up from the mat at
    // (6, 9).
    if (m.id == "player_house") s.starts = {{6, 5}};
    // Each of these 16x12 halls has its mat at (7, 11) in INTERIORS, so the start is the tile just
    // above it; the smaller interiors other than player_house get no starts.
    if (m.id == "school" || m.id == "arcade" || m.id == "library" || m.id == "hobby" || m.id == "manor")
        s.starts = {{7, 10}};
    // Likewise one row above the dome's mat at (8, 13).
    if (m.id == "dome") s.starts = {{8, 12}};
    s.free = story::tiles_on(m.id);
    return s;
}

// Lets lint_map resolve other maps by id from the same loaded MAPS the tests read.
MapLookup fixed_maps() {
    return [](std::string_view id) { return MAPS.find(id); };
}

// SetUpTestSuite runs load() once before the suite's first test, so every test reads the same MAPS
// and NPCS; town() dereferences the find result unchecked and relies on that load having built a
// town.
class Pixelbrook : public ::testing::Test {
protected:
    static void SetUpTestSuite() { load(); }
    const MapDef& town() const { return *MAPS.find("town"); }
};

}  // namespace

// MAPS.all() must list exactly these nineteen ids in this order, so adding or reordering a map
// fails here first.
TEST_F(Pixelbrook, TheNineteenMapsInBuildOrder) {
    std::vector<std::string> ids;
    for (const MapPtr& m : MAPS.all()) ids.push_back(m->id);
    const std::vector<std::string> expected = {"town", "player_house", "kai_house", "card_shop", "furn_shop",
                                               "school", "arcade", "library", "hobby", "manor", "dome",
                                               "ruth_house", "bob_house", "beach", "downtown", "surf_shack",
                                               "pier_arcade", "mall", "cardcon"};
    EXPECT_EQ(ids, expected);
    const MapDef& t = town();
    EXPECT_EQ(t.name, "Pixelbrook");
    EXPECT_EQ(t.kind, "out");
    EXPECT_EQ(t.music, "town");
    EXPECT_EQ(t.ground, "grass");
    EXPECT_FALSE(t.region_npcs.has_value());
    EXPECT_FALSE(t.base_id.has_value());
}

// Places people from the table above, so a map whose hand-kept spots break a lint rule fails even
// if the loaded roster differs.
TEST_F(Pixelbrook, EveryMapPassesTheLintWithTheRosterPlaced) {
    for (const MapPtr& m : MAPS.all()) {
        const auto faults = lint_map(*m, spots_on(m->id), rules_for(*m), fixed_maps());
        // EXPECT rather than ASSERT keeps the loop going, so each faulty map prints its own fault
        // list.
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

// Same lint, but people come from the loaded NPCS, holding the roster data itself to the rules.
TEST_F(Pixelbrook, EveryMapPassesTheLintWithTheLoadedRoster) {
    for (const MapPtr& m : MAPS.all()) {
        const auto faults = lint_map(*m, people_on(NPCS, m->id), rules_for(*m), fixed_maps());
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

// Footprints are half-open: a building at x = 10 with w = 3 covers x 10..12. Fountain tiles go to
// under_y and every other building's tiles to under_x.
TEST_F(Pixelbrook, PlaceholdersLieExactlyUnderTheFootprints) {
    std::set<std::pair<int, int>> under_x, under_y;
    for (const Building& b : town().buildings)
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) (b.style == "fountain" ? under_y : under_x).insert({x, y});
    // The 52x40 bounds match the town size rules_for gives the lint.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 52; ++x) {
            const char c = TOWN_ROWS[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            // 'x' must appear exactly on non-fountain footprints and 'y' exactly on the fountain;
            // a tile in both sets would fail both checks.
            EXPECT_EQ(c == 'x', under_x.count({x, y}) == 1) << x << "," << y;
            EXPECT_EQ(c == 'y', under_y.count({x, y}) == 1) << x << "," << y;
            // The built map turns 'x' into '.' and 'y' into 'P' and copies every other character
            // unchanged.
            const char built = town().tile(x, y);
            if (c == 'x') { EXPECT_EQ(built, '.'); }
            else if (c == 'y') { EXPECT_EQ(built, 'P'); }
            else { EXPECT_EQ(built, c); }
        }
}

// The border band is two tiles wide on every side; tiles from 2..49 by 2..37 are skipped.
TEST_F(Pixelbrook, BordersOpenOnlyForMainStreetAndTheTrail) {
    const MapDef& t = town();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 52; ++x) {
            // Rows 14 and 15 are therefore tested only in the two side bands: (0, 14) must be 'q',
            // while (30, 14) is never checked here.
            if (!(y < 2 || y > 37 || x < 2 || x > 49)) continue;
            const bool street = y == 14 || y == 15;
            // Needs y > 37, so it never overlaps the street rows and the order of the two branches
            // does not matter.
            const bool trail = (x == 25 || x == 26) && y > 37;
            if (trail) { EXPECT_EQ(t.tile(x, y), ':') << x << "," << y; }
            else if (street) { EXPECT_EQ(t.tile(x, y), y == 14 ? 'q' : 'R') << x << "," << y; }
            else { EXPECT_EQ(t.tile(x, y), '#') << x << "," << y; }
        }
}

TEST_F(Pixelbrook, NamedTilesHoldTheirCodes) {
    const MapDef& t = town();
    // Checks an inclusive rectangle, so a single tile is passed as x0 = x1 and y0 = y1.
    auto expect = [&](int x0, int y0, int x1, int y1, char c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) EXPECT_EQ(t.tile(x, y), c) << "(" << x << ", " << y << ")";
    };
    for (Point s : {Point{22, 11}, {44, 12}, {17, 25}, {22, 33}, {49, 17}, {2, 17}}) expect(s.x, s.y, s.x, s.y, 'S');
    expect(8, 11, 8, 11, 'M');
    expect(16, 11, 16, 11, 'M');
    expect(19, 29, 19, 29, '@');
    // The player_house and kai_house exits land on (7, 10) and (15, 10), the tops of these
    // two-column paths below the doors at (7, 9) and (15, 9).
    expect(7, 10, 7, 12, ':');
    expect(15, 10, 15, 12, ':');
    expect(19, 2, 19, 10, 'H');
    expect(33, 2, 33, 10, 'H');
    // The dome's exit lands on (26, 10) in this row, and guard and guard2 stand on it at x 26 and
    // 28.
    expect(20, 10, 32, 10, 'P');
    // the avenue, its road through the sidewalks and the crossing
    for (int y : {11, 12, 17, 18, 19, 20, 21, 22, 23}) {
        expect(24, y, 24, y, '_');
        expect(27, y, 27, y, '_');
    }
    for (int y : {11, 12, 13, 16, 17, 23}) {
        expect(25, y, 25, y, 'e');
        expect(26, y, 26, y, 'R');
    }
    expect(23, 14, 23, 15, 'z');
    expect(28, 14, 28, 15, 'z');
    expect(24, 14, 24, 14, 'q');
    expect(27, 14, 27, 14, 'q');
    expect(25, 14, 26, 15, 'R');
    expect(0, 15, 22, 15, 'R');
    // Main Street and the lamps
    for (int x : {11, 31, 46}) expect(x, 13, x, 13, 'L');
    for (int x : {6, 41}) expect(x, 16, x, 16, 'L');
    for (int x : {13, 21, 29, 49}) expect(x, 23, x, 23, 'L');
    expect(2, 13, 10, 13, '_');
    expect(2, 16, 5, 16, '_');
    expect(2, 24, 49, 24, '_');
    // These three ':' tiles are where the furn_shop, ruth_house and bob_house exits land, each one
    // row below its door on row 22.
    expect(8, 23, 8, 23, ':');
    expect(34, 23, 34, 23, ':');
    expect(43, 23, 43, 23, ':');
    // the park: hedge with its openings, pond, bench, corner trees
    for (int x = 3; x <= 16; ++x) {
        // The hedge's top row is open at x 9 and 10, its bottom row at x 10 and 11, and its right
        // column at y 27 and 28.
        EXPECT_EQ(t.solid(x, 25), x != 9 && x != 10) << x;
        EXPECT_EQ(t.solid(x, 31), x != 10 && x != 11) << x;
    }
    for (int y = 25; y <= 31; ++y) {
        EXPECT_EQ(t.tile(3, y), 'H');
        EXPECT_EQ(t.solid(16, y), y != 27 && y != 28) << y;
        if (y > 25) { EXPECT_FALSE(t.solid(17, y)) << y; }  // open below the park's sign
    }
    expect(6, 27, 11, 29, 'W');
    expect(14, 29, 14, 29, 'b');
    for (Point p : {Point{4, 26}, {15, 26}, {4, 30}, {15, 30}}) expect(p.x, p.y, p.x, p.y, '#');
    // the plaza: corner lamps, six benches off the story tiles
    for (Point p : {Point{18, 25}, {33, 25}, {18, 31}, {33, 31}}) expect(p.x, p.y, p.x, p.y, 'L');
    // Counts 'b' over the plaza's 16x7 box and requires no plain '.' anywhere in it.
    int benches = 0;
    for (int y = 25; y <= 31; ++y)
        for (int x = 18; x <= 33; ++x) {
            benches += t.tile(x, y) == 'b';
            EXPECT_NE(t.tile(x, y), '.') << x << "," << y;
        }
    EXPECT_EQ(benches, 6);
    // the garden's fence, its gap and bench
    for (int x = 35; x <= 48; ++x) {
        // The top fence has a two-tile gap at x 41 and 42; the bottom row at y 29 is closed.
        EXPECT_EQ(t.tile(x, 25), x == 41 || x == 42 ? '.' : 'F') << x;
        EXPECT_EQ(t.tile(x, 29), 'F') << x;
    }
    expect(35, 26, 35, 28, 'F');
    expect(48, 26, 48, 28, 'F');
    expect(42, 28, 42, 28, 'b');
    // the graveyard: fenced square, one gap, eight stones, dead trees on dark grass
    int stones = 0, dead = 0;
    for (int y = 31; y <= 37; ++y)
        for (int x = 35; x <= 49; ++x) {
            const char c = t.tile(x, y);
            // The ring is the border of 36..48 by 32..36, so (35, 31) lies outside it and must be
            // 'g', 'T' or 'D'; its one opening is (41, 32), which must be 'g'.
            const bool ring = (y == 32 || y == 36 || x == 36 || x == 48) && x >= 36 && x <= 48 && y >= 32 && y <= 36;
            if (ring) { EXPECT_EQ(c, x == 41 && y == 32 ? 'g' : 'F') << x << "," << y; }
            else { EXPECT_TRUE(c == 'g' || c == 'T' || c == 'D') << x << "," << y; }
            // Stones are counted over the whole box, but ring tiles are 'F' or 'g', so only the
            // inside and the outer strip add to the eight.
            stones += c == 'T';
            dead += c == 'D';
        }
    EXPECT_EQ(stones, 8);
    EXPECT_GT(dead, 0);
    // Joins the graveyard's west side to the border warps on row 39.
    expect(25, 32, 26, 39, ':');
}

TEST_F(Pixelbrook, DoorsWalkableAndTheRestOfEachFootprintSolid) {
    const MapDef& t = town();
    // Doors are listed in building order, so t.buildings[i] must match doors[i].
    const std::vector<Point> doors = {{7, 9}, {15, 9}, {26, 9}, {40, 11}, {8, 22}, {34, 22}, {43, 22}, {26, 29}};
    // ASSERT stops the test on a count mismatch, so the indexing below cannot run past either
    // vector.
    ASSERT_EQ(t.buildings.size(), doors.size());
    for (std::size_t i = 0; i < doors.size(); ++i) {
        const Building& b = t.buildings[i];
        EXPECT_EQ(b.door, doors[i]) << b.label;
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                EXPECT_EQ(t.solid(x, y), !(Point{x, y} == b.door) || b.style == "fountain") << x << "," << y;
    }
    // Besides being solid, the fountain's door has no warp.
    EXPECT_TRUE(t.solid(26, 29));
    EXPECT_FALSE(t.warps.count({26, 29}));
    // x = 52 lies just off the east edge on the open street row, so tiles outside the grid read as
    // solid.
    EXPECT_TRUE(t.solid(52, 14));
    EXPECT_EQ(t.tile(-1, 0), '#');
    // The outside tile differs by map: '#' for town, 'X' for player_house.
    EXPECT_EQ(MAPS.find("player_house")->tile(-1, 0), 'X');
}

TEST_F(Pixelbrook, TheTrailLeadsToTheCrossroads) {
    // Both trail tiles on row 39 warp to the same wilds target; WILDS_TRAIL names the left one.
    for (int x : {25, 26}) EXPECT_EQ(town().warps.at({x, 39}), (WarpTarget{"wilds", 10, 2, "down"}));
    EXPECT_EQ(WILDS_TRAIL, (Point{25, 39}));
}

TEST_F(Pixelbrook, SignTexts) {
    const auto& s = town().signs;
    EXPECT_EQ(s.at({8, 11}), "The Mailbox reads: {name}'s family.");
    for (Point p : {Point{22, 11}, {44, 12}, {17, 25}, {22, 33}}) {
        const std::string& text = s.at(p);
        ASSERT_NE(text.find('\n'), std::string::npos) << text;
    }
    // Each prefix length is the title plus its newline: "CHAMPION DOME" is 13 characters, so 14.
    EXPECT_EQ(s.at({22, 11}).substr(0, 14), "CHAMPION DOME\n");
    EXPECT_EQ(s.at({44, 12}).substr(0, 23), "WELCOME TO PIXELBROOK!\n");
    EXPECT_EQ(s.at({17, 25}).substr(0, 11), "PIXEL PARK\n");
    EXPECT_EQ(s.at({22, 33}).substr(0, 17), "SOUTH: THE WILDS\n");
    for (const auto& [tile, text] : s)
        for (char c : text) {
            // Only printable ASCII from 32 to 126 or a newline is allowed, and a text holding any
            // brace must also contain the "{name}" placeholder.
            EXPECT_TRUE((c >= 32 && c < 127) || c == '\n') << text;
            if (c == '{' || c == '}') { EXPECT_NE(text.find("{name}"), std::string::npos) << text; }
        }
}

TEST_F(Pixelbrook, TheLawnAroundBobsHouse) {
    // Grass and flowers of 37..48 x 17..23 that are walkable, no warp and no roster home.
    const MapDef& t = town();
    int lawn = 0;
    for (int y = 17; y <= 23; ++y)
        for (int x = 37; x <= 48; ++x) {
            const char c = t.tile(x, y);
            // A linear scan of ROSTER_SPOTS for every tile; soccer_linda at (38, 21) lies inside
            // this box and is left out of the count.
            const bool home = std::any_of(std::begin(ROSTER_SPOTS), std::end(ROSTER_SPOTS), [&](const Spot& s) {
                return std::string_view(s.map) == "town" && s.x == x && s.y == y;
            });
            if ((c == '.' || c == ',') && !t.solid(x, y) && !t.warps.count({x, y}) && !home) ++lawn;
        }
    EXPECT_EQ(lawn, 36);
}

// SCOPED_TRACE tags every failure with the interior's id; a null find ends the whole test through
// ASSERT, skipping the remaining interiors.
TEST_F(Pixelbrook, InteriorsAsStated) {
    for (const Stated& st : INTERIORS) {
        SCOPED_TRACE(st.id);
        const MapPtr m = MAPS.find(st.id);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name, st.name);
        EXPECT_EQ(m->kind, "in");
        EXPECT_EQ(m->w, st.w);
        EXPECT_EQ(m->h, st.h);
        EXPECT_EQ(m->music, st.music);
        EXPECT_EQ(m->wallpaper, st.wallpaper);
        EXPECT_EQ(m->floor, st.floor);
        EXPECT_EQ(m->tile(st.mat.x, st.mat.y), 'm');
        EXPECT_FALSE(m->solid(st.mat.x, st.mat.y));
        // Exactly one warp, and it must sit on the mat tile.
        ASSERT_EQ(m->warps.size(), 1u);
        EXPECT_EQ(m->warps.at(st.mat), st.exit);
        std::vector<Point> windows;
        // Scans row 1 left to right, so the expected windows must be listed in ascending x.
        for (int x = 0; x < m->w; ++x)
            if (m->tile(x, 1) == 'w') windows.push_back({x, 1});
        EXPECT_EQ(windows, st.windows);
        // Rows 2..h-2 and columns 1..w-2 must hold no 'w', which keeps windows on row 1 and off
        // the inner area.
        for (int y = 2; y < m->h - 1; ++y)
            for (int x = 1; x < m->w - 1; ++x) EXPECT_NE(m->tile(x, y), 'w');
    }
}

TEST_F(Pixelbrook, HouseRowsAndCabinLayouts) {
    const std::vector<std::string> house = {
        "XXXXXXXXXXXXXX", "XXwXXXXXXXwXXX", "XQ.......CCOIX", "X............X", "X............X",
        "X............X", "X............X", "X............X", "X............X", "XXXXXXmXXXXXXX"};
    EXPECT_EQ(MAPS.find("player_house")->rows, house);
    // ruth_house must copy HOUSE_LAYOUTS[0] and bob_house HOUSE_LAYOUTS[1], eight rows each.
    for (auto [id, layout] : {std::pair{"ruth_house", 0}, {"bob_house", 1}}) {
        const MapPtr m = MAPS.find(id);
        ASSERT_EQ(m->rows.size(), 8u);
        for (std::size_t y = 0; y < 8; ++y) EXPECT_EQ(m->rows[y], HOUSE_LAYOUTS[layout].rows[y]) << id;
        // CABIN_MAT must match the (5, 7) mat both cabins have in INTERIORS.
        EXPECT_EQ(CABIN_MAT, (Point{5, 7}));
    }
    EXPECT_EQ(MAPS.find("ruth_house")->tile(3, 5), 'c');  // the chair a carpet shows as a candlestick
}

TEST_F(Pixelbrook, CabinetsInReadingOrder) {
    std::map<std::string, std::vector<Point>> cabinets;
    // Scans outdoor maps too but skips them, and goes row by row, so each map's list comes out in
    // reading order.
    for (const MapPtr& m : MAPS.all())
        for (int y = 0; y < m->h; ++y)
            for (int x = 0; x < m->w; ++x)
                if (!m->outdoor() && m->tile(x, y) == 'A') cabinets[m->id].push_back({x, y});
    // Exactly four indoor maps may hold 'A'.
    ASSERT_EQ(cabinets.size(), 4u);
    EXPECT_EQ(cabinets["card_shop"], (std::vector<Point>{{10, 2}, {11, 2}}));
    EXPECT_EQ(cabinets["mall"], (std::vector<Point>{{14, 9}, {16, 9}, {18, 9}}));
    EXPECT_EQ(cabinets["pier_arcade"], (std::vector<Point>{{1, 2}, {2, 2}, {3, 2}, {12, 2}, {13, 2}, {14, 2},
                                                           {4, 5}, {6, 5}, {9, 5}, {11, 5}}));
    const std::vector<Point> arcade = {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {10, 2}, {11, 2}, {12, 2},
                                       {13, 2}, {14, 2}, {2, 4}, {4, 4}, {6, 4}, {9, 4}, {11, 4}, {13, 4}};
    EXPECT_EQ(cabinets["arcade"], arcade);
}

TEST_F(Pixelbrook, FurnishingsWhereStated) {
    struct F {
        const char* map;
        int x0, y0, x1, y1;
        char code;
    };
    // Each row is an inclusive rectangle that must be filled with one code; overlapping rectangles
    // would count their shared tiles twice.
    const F table[] = {
        {"player_house", 1, 2, 1, 2, 'Q'}, {"player_house", 9, 2, 10, 2, 'C'}, {"player_house", 11, 2, 11, 2, 'O'},
        {"player_house", 12, 2, 12, 2, 'I'},
        {"kai_house", 1, 2, 1, 2, 'B'}, {"kai_house", 7, 2, 7, 2, 'V'}, {"kai_house", 8, 2, 8, 2, 'Y'},
        {"kai_house", 10, 2, 10, 2, 'K'}, {"kai_house", 3, 4, 3, 4, 'T'}, {"kai_house", 1, 7, 1, 7, 'p'},
        {"kai_house", 10, 7, 10, 7, 'p'},
        {"card_shop", 1, 2, 4, 2, 'K'}, {"card_shop", 12, 2, 12, 2, 'K'}, {"card_shop", 6, 3, 9, 3, 'C'},
        {"card_shop", 1, 5, 2, 5, 'U'}, {"card_shop", 10, 5, 11, 6, 'T'}, {"card_shop", 1, 8, 1, 8, 'p'},
        {"card_shop", 12, 8, 12, 8, 'p'},
        {"furn_shop", 1, 2, 2, 2, 'Y'}, {"furn_shop", 5, 2, 6, 2, 'V'}, {"furn_shop", 9, 2, 10, 2, 'N'},
        {"furn_shop", 6, 3, 9, 3, 'C'}, {"furn_shop", 1, 5, 2, 6, 'B'}, {"furn_shop", 10, 5, 11, 6, 'r'},
        {"furn_shop", 1, 8, 1, 8, 'p'}, {"furn_shop", 12, 8, 12, 8, 'p'},
        {"school", 1, 2, 5, 3, 'B'}, {"school", 10, 2, 14, 3, 'B'}, {"school", 1, 10, 2, 10, 'L'},
        {"school", 13, 10, 14, 10, 'L'},
        {"arcade", 1, 7, 2, 7, 'N'}, {"arcade", 13, 7, 14, 7, 'N'}, {"arcade", 1, 10, 1, 10, 'p'},
        {"arcade", 14, 10, 14, 10, 'p'},
        {"library", 1, 2, 6, 2, 'K'}, {"library", 9, 2, 14, 2, 'K'}, {"library", 2, 4, 5, 4, 'K'},
        {"library", 10, 4, 13, 4, 'K'}, {"library", 2, 8, 5, 8, 'K'}, {"library", 10, 8, 13, 8, 'K'},
        {"library", 2, 6, 3, 6, 'T'}, {"library", 6, 6, 7, 6, 'T'}, {"library", 10, 6, 11, 6, 'T'},
        {"library", 1, 10, 1, 10, 'p'}, {"library", 14, 10, 14, 10, 'p'},
        {"hobby", 1, 2, 3, 2, 'K'}, {"hobby", 10, 2, 14, 2, 'K'}, {"hobby", 6, 2, 7, 2, 'h'},
        {"hobby", 2, 4, 3, 4, 'T'}, {"hobby", 5, 4, 6, 4, 'T'}, {"hobby", 9, 4, 10, 4, 'T'}, {"hobby", 12, 4, 13, 4, 'T'},
        {"hobby", 2, 7, 3, 7, 'T'}, {"hobby", 5, 7, 6, 7, 'T'}, {"hobby", 9, 7, 10, 7, 'T'}, {"hobby", 12, 7, 13, 7, 'T'},
        {"hobby", 2, 5, 3, 5, 'c'}, {"hobby", 5, 5, 6, 5, 'c'}, {"hobby", 9, 5, 10, 5, 'c'}, {"hobby", 12, 5, 13, 5, 'c'},
        {"hobby", 1, 10, 1, 10, 'p'}, {"hobby", 14, 10, 14, 10, 'p'},
        {"manor", 1, 2, 1, 2, 'c'}, {"manor", 14, 2, 14, 2, 'c'}, {"manor", 1, 10, 1, 10, 'c'},
        {"manor", 14, 10, 14, 10, 'c'}, {"manor", 2, 2, 3, 2, 'K'}, {"manor", 12, 2, 13, 2, 'K'},
        {"manor", 3, 4, 12, 7, 'r'}, {"manor", 1, 9, 1, 9, 'g'}, {"manor", 14, 9, 14, 9, 'g'},
        {"dome", 1, 2, 6, 3, 'B'}, {"dome", 11, 2, 16, 3, 'B'}, {"dome", 6, 5, 11, 7, 'r'},
        {"dome", 1, 12, 1, 12, 'p'}, {"dome", 16, 12, 16, 12, 'p'},
    };
    std::map<std::string, int> furnished;  // tiles the table names, per map
    for (const F& f : table)
        for (int y = f.y0; y <= f.y1; ++y)
            for (int x = f.x0; x <= f.x1; ++x) {
                // A map id missing from MAPS would be dereferenced here without a check.
                EXPECT_EQ(MAPS.find(f.map)->tile(x, y), f.code) << f.map << " (" << x << ", " << y << ")";
                ++furnished[f.map];
            }
    // Floor everywhere else inside the walls (the arcade's cabinets are checked above).
    for (const auto& [id, count] : furnished) {
        const MapPtr m = MAPS.find(id);
        int other = 0;
        for (int y = 2; y < m->h - 1; ++y)
            for (int x = 1; x < m->w - 1; ++x) other += m->tile(x, y) != '.' && m->tile(x, y) != 'A';
        EXPECT_EQ(other, count) << id;
    }
}
