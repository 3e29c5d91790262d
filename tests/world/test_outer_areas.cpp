// Sunny Shores, Neon Downtown, their interiors and Pixelbrook's links to them, held to
// the map lint and to the places the game names.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "overworld/story.hpp"
#include "shell/gfx.hpp"
#include "world/lint.hpp"
#include "world/maps.hpp"
#include "world/world.hpp"

using namespace zt;
using namespace zt::world;

namespace {

// The six maps in the order load() must append them after the first thirteen, as the first test
// checks.
const std::vector<std::string> OUTER = {"beach", "downtown", "surf_shack", "pier_arcade", "mall", "cardcon"};

// Where the roster's people of these maps stand.
const std::map<std::string, std::vector<LintPerson>> SPOTS = {
    {"beach",
     {{"sandy", {24, 18}}, {"lou", {30, 17}}, {"ollie", {8, 12}}, {"beach_brody", {11, 18}},
      {"volley_val", {17, 13}}, {"sunscreen_sid", {38, 13}}, {"tide_king", {31, 27}}, {"beach_kid", {18, 19}}}},
    {"pier_arcade", {{"ticket_tina", {7, 2}}, {"claw_kim", {4, 7}}, {"skee_pete", {11, 7}}}},
    {"surf_shack", {{"shaka_steve", {5, 2}}}},
    {"downtown",
     {{"suit_stan", {30, 11}}, {"artist_rae", {12, 18}}, {"courier_zip", {38, 17}}, {"bart", {26, 9}},
      {"tourist", {16, 17}}}},
    {"mall",
     {{"kiosk_kat", {3, 2}}, {"swap_sal", {9, 2}}, {"curator_cleo", {16, 2}}, {"pizza_pete", {4, 10}},
      {"marisol", {14, 8}}, {"mall_walker", {12, 5}}}},
    {"cardcon",
     {{"con_host", {13, 11}}, {"qual_ada", {3, 6}}, {"qual_bo", {8, 10}}, {"qual_cy", {13, 6}},
      {"gp_champ", {8, 3}}}},
};

// Per-map lint rules: size, arrival tiles, tiles to be reached on foot, and tiles kept free as
// story::tiles_on gives them. Any id not named here, cardcon among them, gets 18 by 14 with
// nothing else.
LintRules rules_for(const std::string& id) {
    if (id == "beach") return {.w = 46, .h = 30, .starts = {{1, 4}, {1, 5}}, .reach = {{42, 10}}};
    if (id == "downtown")
        return {.w = 48, .h = 34, .starts = {{46, 14}, {46, 15}}, .reach = {{28, 17}}, .free = story::tiles_on(id)};
    if (id == "surf_shack") return {.w = 12, .h = 9};
    if (id == "pier_arcade") return {.w = 16, .h = 12, .free = story::tiles_on(id)};
    if (id == "mall") return {.w = 22, .h = 14, .free = story::tiles_on(id)};
    return {.w = 18, .h = 14};
}

// Looks maps up in the global MAPS, so load() must have run first.
MapLookup fixed_maps() {
    return [](std::string_view id) { return MAPS.find(id); };
}

class OuterAreas : public ::testing::Test {
protected:
    // Runs load() once for the whole suite; map() dereferences the lookup's result, so the id must
    // be loaded.
    static void SetUpTestSuite() { load(); }
    static const MapDef& map(std::string_view id) { return *MAPS.find(id); }
};

// Counts every tile of the map that holds the code.
int count(const MapDef& m, char code) {
    int n = 0;
    for (const std::string& r : m.rows)
        for (char c : r) n += c == code;
    return n;
}

// Every tile of x0..x1, y0..y1 holds the code.
void expect_tiles(const MapDef& m, int x0, int y0, int x1, int y1, char c) {
    // Both corners are inclusive; each mismatch reports the map id and tile.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) EXPECT_EQ(m.tile(x, y), c) << m.id << " (" << x << ", " << y << ")";
}

}  // namespace

TEST_F(OuterAreas, NineteenMapsWithTheOuterSixAfterPixelbrooks) {
    ASSERT_EQ(MAPS.size(), 19u);
    for (std::size_t i = 0; i < OUTER.size(); ++i) EXPECT_EQ(MAPS.all()[13 + i]->id, OUTER[i]);
    load();  // again: rebuilt, not doubled, and the town patched once
    EXPECT_EQ(MAPS.size(), 19u);
    // The town's 13 warps include the four main-street links checked below; a second load() must
    // not add them again.
    EXPECT_EQ(map("town").warps.size(), 2u + 7u + 4u);
}

TEST_F(OuterAreas, EveryOuterMapPassesTheLintWithTheRosterPlaced) {
    for (const std::string& id : OUTER) {
        // Lints each outer map with the fixed spots from SPOTS, so the table itself must place
        // people where the lint allows.
        const auto faults = lint_map(map(id), SPOTS.at(id), rules_for(id), fixed_maps());
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

TEST_F(OuterAreas, EveryOuterMapPassesTheLintWithTheLoadedRoster) {
    for (const std::string& id : OUTER) {
        // people_on takes the same map's people from the loaded NPCS, so the roster as loaded must
        // pass as well.
        const auto faults = lint_map(map(id), people_on(NPCS, id), rules_for(id), fixed_maps());
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

TEST_F(OuterAreas, RecordsAsStated) {
    struct Row {
        const char* id;
        const char* name;
        const char* kind;
        const char* music;
        const char* wallpaper;
        const char* floor;
        const char* ground;
    };
    // Outdoor maps also carry wallpaper and floor values, and interiors a ground, so every field
    // is checked for all six.
    const Row rows[] = {
        {"beach", "Sunny Shores", "out", "town", "home", "wood", "sand"},
        {"downtown", "Neon Downtown", "out", "town", "home", "wood", "city"},
        {"surf_shack", "Surf Shack", "in", "house", "beach", "planks", "grass"},
        {"pier_arcade", "Pier Arcade", "in", "hall", "arcade", "carpet", "grass"},
        {"mall", "Pixel Mall", "in", "house", "mall", "tile", "grass"},
        {"cardcon", "CardCon Center", "in", "hall", "con", "redcarpet", "grass"},
    };
    for (const Row& r : rows) {
        const MapDef& m = map(r.id);
        EXPECT_EQ(m.name, r.name);
        EXPECT_EQ(m.kind, r.kind);
        EXPECT_EQ(m.music, r.music);
        EXPECT_EQ(m.wallpaper, r.wallpaper);
        EXPECT_EQ(m.floor, r.floor);
        EXPECT_EQ(m.ground, r.ground);
        // Neither base_id nor region_npcs may be set on any of them.
        EXPECT_FALSE(m.base_id || m.region_npcs);
    }
}

TEST_F(OuterAreas, MainStreetLinksBothWays) {
    const MapDef& town = map("town");
    const MapDef& beach = map("beach");
    const MapDef& downtown = map("downtown");
    // Main street is rows 14 and 15. The beach is shifted 10 rows: town (51, 14) lands at beach
    // (1, 4), and beach (0, 4) returns to (50, 14), one tile west of the link. Downtown keeps the
    // same rows.
    for (int row : {14, 15}) {
        EXPECT_EQ(town.warps.at({51, row}), (WarpTarget{"beach", 1, row - 10, "right"}));
        EXPECT_EQ(town.warps.at({0, row}), (WarpTarget{"downtown", 46, row, "left"}));
        EXPECT_EQ(beach.warps.at({0, row - 10}), (WarpTarget{"town", 50, row, "left"}));
        EXPECT_EQ(downtown.warps.at({47, row}), (WarpTarget{"town", 1, row, "right"}));
    }
    EXPECT_EQ(beach.warps.size(), 4u);     // the links and two doors
    EXPECT_EQ(downtown.warps.size(), 4u);
    // Only the road reaches the beach's west edge; downtown opens only east, on the road.
    for (int y = 0; y < 9; ++y) EXPECT_EQ(beach.tile(0, y), y == 4 ? 'q' : y == 5 ? 'R' : '#') << y;
    for (int y = 0; y < 34; ++y) {
        EXPECT_EQ(downtown.tile(0, y), '#') << y;
        EXPECT_EQ(downtown.tile(1, y), '#') << y;
        const char east = y == 14 ? 'q' : y == 15 ? 'R' : '#';
        EXPECT_EQ(downtown.tile(46, y), east) << y;
        EXPECT_EQ(downtown.tile(47, y), east) << y;
    }
    // Rows 0, 1, 32 and 33 are wall across all 48 columns, closing downtown's top and bottom.
    for (int x = 0; x < 48; ++x)
        for (int y : {0, 1, 32, 33}) EXPECT_EQ(downtown.tile(x, y), '#') << x << "," << y;
}

TEST_F(OuterAreas, BuildingsDoorsAndSolidFootprints) {
    struct B {
        const char* map;
        int x, y, w, h;
        const char* style;
        const char* label;
        Point door;
        std::optional<WarpTarget> target;
        std::optional<Color> wall;
    };
    // Buildings are listed per map in the order they are stored; rows with no target must have no
    // warp at the door, and only offices set a wall colour.
    const B table[] = {
        {"beach", 19, 3, 7, 6, "shack", "SURF SHACK", {22, 8}, WarpTarget{"surf_shack", 5, 7, "up"}, {}},
        {"beach", 31, 2, 11, 7, "pier", "PIER ARCADE", {36, 8}, WarpTarget{"pier_arcade", 7, 10, "up"}, {}},
        {"beach", 27, 15, 2, 3, "tower", "", {28, 17}, {}, {}},
        {"downtown", 4, 4, 14, 8, "mall", "PIXEL MALL", {11, 11}, WarpTarget{"mall", 10, 12, "up"}, {}},
        {"downtown", 28, 19, 14, 7, "con", "CARDCON CENTER", {35, 25}, WarpTarget{"cardcon", 8, 12, "up"}, {}},
        {"downtown", 27, 2, 7, 9, "office", "BITCORP", {30, 10}, {}, Color(110, 120, 170)},
        {"downtown", 35, 3, 5, 8, "office", "", {37, 10}, {}, Color(150, 110, 150)},
        {"downtown", 41, 2, 4, 9, "office", "", {43, 10}, {}, Color(100, 150, 150)},
        {"downtown", 3, 19, 6, 7, "office", "", {6, 25}, {}, Color(160, 130, 100)},
        {"downtown", 10, 19, 6, 7, "office", "ARCADE TOWER", {13, 25}, {}, Color(90, 100, 160)},
    };
    std::map<std::string, std::size_t> nth;
    for (const B& b : table) {
        const MapDef& m = map(b.map);
        // Post-increment gives this row's index into its map's buildings and counts the rows per
        // map for the check at the end.
        const std::size_t i = nth[b.map]++;
        ASSERT_LT(i, m.buildings.size());
        const Building& got = m.buildings[i];
        SCOPED_TRACE(std::string(b.map) + " " + b.style + " " + b.label);
        EXPECT_EQ((std::vector<int>{got.x, got.y, got.w, got.h}), (std::vector<int>{b.x, b.y, b.w, b.h}));
        EXPECT_EQ(got.style, b.style);
        EXPECT_EQ(got.label, b.label);
        EXPECT_EQ(got.door, b.door);
        EXPECT_EQ(got.wall, b.wall);
        // The other appearance overrides stay unset on every building.
        EXPECT_FALSE(got.roof || got.door_col || got.awning || got.signbg || got.shutters);
        if (b.target) { EXPECT_EQ(m.warps.at(b.door), *b.target); }
        else { EXPECT_FALSE(m.warps.count(b.door)); }
        // Every footprint tile is solid except the door of a building with a warp; a door with no
        // target, like the beach tower's (28, 17), stays solid.
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                EXPECT_EQ(m.solid(x, y), !(b.target && Point{x, y} == b.door)) << x << "," << y;
        // The tile below each door must be walkable.
        EXPECT_FALSE(m.solid(b.door.x, b.door.y + 1));
    }
    // Matching totals catch buildings present on a map but missing from the table.
    EXPECT_EQ(map("beach").buildings.size(), nth["beach"]);
    EXPECT_EQ(map("downtown").buildings.size(), nth["downtown"]);
}

TEST_F(OuterAreas, BeachTilesAsDescribed) {
    const MapDef& m = map("beach");
    // Shorthand for an inclusive rectangle of the beach that must all hold the code.
    auto expect = [&](int x0, int y0, int x1, int y1, char c) { expect_tiles(m, x0, y0, x1, y1, c); };
    expect(0, 0, 45, 1, '#');
    expect(1, 3, 15, 3, '_');
    expect(1, 4, 15, 4, 'q');
    expect(1, 5, 15, 5, 'R');
    expect(1, 6, 15, 6, '_');
    expect(16, 3, 16, 7, '_');
    expect(16, 8, 16, 8, '_');
    expect(2, 7, 6, 8, ',');
    for (Point t : {Point{4, 2}, {9, 7}, {13, 8}, {26, 2}, {44, 3}, {44, 6}, {45, 8}, {29, 7}}) expect(t.x, t.y, t.x, t.y, '#');
    expect(27, 8, 27, 8, 'V');
    for (Point s : {Point{17, 8}, {43, 8}, {29, 12}}) expect(s.x, s.y, s.x, s.y, 'S');
    expect(42, 10, 42, 10, '@');
    for (Point b : {Point{8, 10}, {24, 10}, {40, 10}}) expect(b.x, b.y, b.x, b.y, 'b');
    for (Point p : {Point{2, 13}, {12, 13}, {25, 13}, {43, 13}, {36, 19}, {5, 20}}) expect(p.x, p.y, p.x, p.y, 'Y');
    // Each 'U' has a 'k' one tile left and one below it, e.g. (7, 15) with (6, 16).
    for (Point u : {Point{7, 15}, {15, 17}, {21, 14}, {39, 16}, {10, 19}}) {
        expect(u.x, u.y, u.x, u.y, 'U');
        expect(u.x - 1, u.y + 1, u.x - 1, u.y + 1, 'k');
    }
    expect(19, 19, 19, 19, 'n');
    expect(20, 20, 20, 20, 'n');
    // The 'K' strip at columns 30 to 32 runs down rows 22 to 27, with 'O' under it in rows 28 and
    // 29.
    expect(30, 22, 32, 27, 'K');
    expect(30, 28, 32, 29, 'O');
    // Counting every code catches a stated tile lost under a later fill.
    const std::map<char, int> counts = {{'Y', 6}, {'U', 5}, {'k', 5}, {'n', 2}, {'V', 1}, {'S', 3}, {'@', 1},
                                        {'b', 3}, {'K', 46 * 3 - 4 + 18}, {'O', 46 * 8 - 18}};
    // 'O' covers the 8 rows from 22 to 29 less the 18 'K' tiles of columns 30 to 32, rows 22 to
    // 27: 368 - 18 = 350.
    for (auto [code, n] : counts) EXPECT_EQ(count(m, code), n) << code;
    // Sand is rows 12 to 21 less the palms, umbrellas, towels, sandcastles and the pier's sign.
    EXPECT_EQ(count(m, 's'), 46 * 10 - 6 - 5 - 5 - 2 - 1);
    // Sand is 460 tiles less 6 + 5 + 5 + 2 + 1 = 19, leaving 441; the pier's sign is the 'S' at
    // (29, 12).
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 46; ++x) {
            const char c = m.tile(x, y);
            // Rows 12 to 21 may hold only sand and the codes placed on it, and rows 22 onward only
            // 'O' or the 'K' strip.
            if (y >= 12 && y <= 21) { EXPECT_TRUE(std::string_view("sYUknS").find(c) != std::string_view::npos) << x << "," << y; }
            if (y >= 22) { EXPECT_TRUE(c == 'O' || (c == 'K' && x >= 30 && x <= 32)) << x << "," << y; }
        }
}

TEST_F(OuterAreas, DowntownTilesAsDescribed) {
    const MapDef& m = map("downtown");
    auto expect = [&](int x0, int y0, int x1, int y1, char c) { expect_tiles(m, x0, y0, x1, y1, c); };
    // Columns 20 to 23 form the north-south street over rows 2 to 31: 20 and 23 are '_' apart from
    // 'L' at (20, 8), 'h' at (23, 6) and 'L' at (23, 24); 21 is 'e' except at the crossing rows 14
    // and 15, where it is road like 22.
    for (int y = 2; y <= 31; ++y) {
        const bool crossing = y == 14 || y == 15;
        if (y == 8) { expect(20, y, 20, y, 'L'); } else { expect(20, y, 20, y, '_'); }
        expect(21, y, 21, y, crossing ? 'R' : 'e');
        expect(22, y, 22, y, 'R');
        if (y == 6) { expect(23, y, 23, y, 'h'); }
        else if (y == 24) { expect(23, y, 23, y, 'L'); }
        else { expect(23, y, 23, y, '_'); }
    }
    // The 'z' tiles flank the street at the crossing rows, and the east-west road runs over
    // columns 2 to 18 and 25 to 47.
    expect(19, 14, 19, 15, 'z');
    expect(24, 14, 24, 15, 'z');
    expect(2, 14, 18, 14, 'q');
    expect(25, 14, 47, 14, 'q');
    expect(2, 15, 18, 15, 'R');
    expect(25, 15, 47, 15, 'R');
    expect(2, 13, 5, 13, '_');
    expect(41, 16, 45, 16, '_');
    for (Point p : {Point{6, 13}, {14, 13}, {30, 13}, {40, 13}, {8, 16}, {36, 16}, {20, 8}, {23, 24}}) expect(p.x, p.y, p.x, p.y, 'L');
    for (Point p : {Point{11, 16}, {33, 13}, {23, 6}}) expect(p.x, p.y, p.x, p.y, 'h');
    for (Point p : {Point{3, 12}, {18, 12}, {25, 12}, {44, 12}, {3, 18}, {17, 18}, {26, 17}, {44, 18}, {12, 28},
                    {27, 29}, {40, 29}})
        expect(p.x, p.y, p.x, p.y, 'j');
    for (Point p : {Point{8, 18}, {14, 18}, {30, 28}, {36, 28}}) expect(p.x, p.y, p.x, p.y, 'b');
    for (Point p : {Point{19, 12}, {43, 17}}) expect(p.x, p.y, p.x, p.y, 'V');
    for (Point p : {Point{26, 12}, {3, 17}}) expect(p.x, p.y, p.x, p.y, 'S');
    expect(28, 17, 28, 17, '@');
    // the park
    for (Point p : {Point{3, 27}, {17, 27}, {3, 31}, {17, 31}}) expect(p.x, p.y, p.x, p.y, '#');
    expect(6, 29, 9, 30, 'W');
    expect(12, 30, 15, 30, ',');
    expect(4, 27, 16, 27, '.');
    const std::map<char, int> counts = {{'L', 8}, {'h', 3}, {'j', 11}, {'b', 4}, {'V', 2}, {'S', 2}, {'@', 1},
                                        {'W', 8}, {',', 4}, {'z', 4}};
    // Counts equal to the listed spots mean none of these codes appears anywhere else on downtown.
    for (auto [code, n] : counts) EXPECT_EQ(count(m, code), n) << code;
    EXPECT_TRUE(m.items.empty());
}

TEST_F(OuterAreas, SignsAndItems) {
    const MapDef& beach = map("beach");
    const MapDef& downtown = map("downtown");
    const MapDef& town = map("town");
    EXPECT_EQ(beach.signs.at({29, 12}), "PIER: The Tide King duels only those who have beaten every duelist on the beach.");
    EXPECT_EQ(downtown.signs.at({3, 17}), "CARDCON GRAND PRIX: Win 3 qualifiers, then face the champion. Big prizes!");
    EXPECT_EQ(town.signs.at({2, 17}), "WEST: NEON DOWNTOWN\nPixel Mall - CardCon Center. (Road work in progress!)");
    // Signs whose first line is a heading: the text must start with it, newline included, and
    // carry more than 10 further characters.
    const std::vector<std::pair<const MapDef*, std::pair<Point, std::string>>> headed = {
        {&beach, {{43, 8}, "END OF THE BOARDWALK\n"}},
        {&beach, {{17, 8}, "SUNNY SHORES\n"}},
        {&downtown, {{26, 12}, "NEON DOWNTOWN\n"}},
        {&town, {{49, 17}, "EAST: SUNNY SHORES\n"}},
    };
    for (const auto& [m, sign] : headed) {
        const std::string& text = m->signs.at(sign.first);
        EXPECT_EQ(text.substr(0, sign.second.size()), sign.second);
        EXPECT_GT(text.size(), sign.second.size() + 10) << text;
    }
    EXPECT_EQ(beach.signs.size(), 3u);
    EXPECT_EQ(downtown.signs.size(), 2u);
    EXPECT_EQ(town.signs.size(), 8u);
    // Every letter of every sign has a glyph of its own in FONT ("{name}" is filled in first).
    for (const MapPtr& m : MAPS.all())
        for (const auto& [tile, text] : m->signs) {
            // Checks the signs of every loaded map, not only the outer ones; only the first
            // "{name}" is replaced, by "Ann", before the letters are checked.
            std::string shown = text;
            if (auto at = shown.find("{name}"); at != std::string::npos) shown.replace(at, 6, "Ann");
            // Newlines and spaces are exempt; every other character is looked up as an unsigned
            // byte in FONT.masks.
            for (char c : shown)
                if (c != '\n' && c != ' ') { EXPECT_TRUE(gfx::FONT.masks.count(static_cast<unsigned char>(c))) << c << " in " << text; }
        }

    // Whole-map comparisons: the beach and the town each hold exactly one item.
    EXPECT_EQ(beach.items, (TileMap<std::string>{{{41, 20}, "lucky_card"}}));
    EXPECT_EQ(town.items, (TileMap<std::string>{{{46, 34}, "golden_cart"}}));
}

TEST_F(OuterAreas, InteriorsAsStated) {
    struct In {
        const char* id;
        Point mat;
        WarpTarget exit;
        std::vector<Point> windows;
    };
    // Each exit lands one tile below its building's door, e.g. surf_shack to beach (22, 9) under
    // door (22, 8); windows are listed in row-major order to match the scan below.
    const In table[] = {
        {"surf_shack", {5, 8}, {"beach", 22, 9, "down"}, {{2, 1}, {9, 1}}},
        {"pier_arcade", {7, 11}, {"beach", 36, 9, "down"}, {{2, 1}, {13, 1}}},
        {"mall", {10, 13}, {"downtown", 11, 12, "down"}, {{2, 1}, {8, 1}, {16, 1}}},
        {"cardcon", {8, 13}, {"downtown", 35, 26, "down"}, {{2, 1}, {15, 1}}},
    };
    for (const In& in : table) {
        SCOPED_TRACE(in.id);
        const MapDef& m = map(in.id);
        EXPECT_EQ(m.tile(in.mat.x, in.mat.y), 'm');
        // The mat's warp is the only warp in each interior.
        ASSERT_EQ(m.warps.size(), 1u);
        EXPECT_EQ(m.warps.at(in.mat), in.exit);
        std::vector<Point> windows;
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x)
                if (m.tile(x, y) == 'w') windows.push_back({x, y});
        EXPECT_EQ(windows, in.windows);
    }
    // Entering the pier arcade and leaving it again.
    EXPECT_EQ(map("beach").warps.at({36, 8}), (WarpTarget{"pier_arcade", 7, 10, "up"}));
    EXPECT_EQ(map("pier_arcade").warps.at({7, 11}), (WarpTarget{"beach", 36, 9, "down"}));
}

TEST_F(OuterAreas, FurnishingsWhereStatedAndFloorElsewhere) {
    struct F {
        const char* map;
        int x0, y0, x1, y1;
        char code;
    };
    // Inclusive furnishing rectangles; none overlap, so each tile is counted once for its map.
    const F table[] = {
        {"surf_shack", 1, 2, 2, 2, 'U'}, {"surf_shack", 9, 2, 10, 2, 'U'}, {"surf_shack", 4, 3, 7, 3, 'C'},
        {"surf_shack", 1, 6, 1, 6, 'T'}, {"surf_shack", 10, 6, 10, 6, 'T'}, {"surf_shack", 1, 7, 1, 7, 'p'},
        {"surf_shack", 10, 7, 10, 7, 'p'},
        {"pier_arcade", 1, 2, 3, 2, 'A'}, {"pier_arcade", 12, 2, 14, 2, 'A'}, {"pier_arcade", 4, 5, 4, 5, 'A'},
        {"pier_arcade", 6, 5, 6, 5, 'A'}, {"pier_arcade", 9, 5, 9, 5, 'A'}, {"pier_arcade", 11, 5, 11, 5, 'A'},
        {"pier_arcade", 6, 3, 9, 3, 'C'}, {"pier_arcade", 1, 5, 1, 6, 'N'}, {"pier_arcade", 14, 5, 14, 6, 'N'},
        {"pier_arcade", 3, 8, 3, 8, 'T'}, {"pier_arcade", 5, 8, 5, 8, 'T'}, {"pier_arcade", 10, 8, 10, 8, 'T'},
        {"pier_arcade", 12, 8, 12, 8, 'T'}, {"pier_arcade", 1, 10, 1, 10, 'p'}, {"pier_arcade", 14, 10, 14, 10, 'p'},
        {"mall", 1, 2, 2, 2, 'K'}, {"mall", 10, 2, 11, 2, 'U'}, {"mall", 17, 2, 20, 2, 'U'},
        {"mall", 2, 3, 4, 3, 'C'}, {"mall", 8, 3, 10, 3, 'C'}, {"mall", 15, 3, 17, 3, 'C'},
        {"mall", 1, 6, 1, 6, 'p'}, {"mall", 20, 6, 20, 6, 'p'}, {"mall", 1, 12, 1, 12, 'p'}, {"mall", 20, 12, 20, 12, 'p'},
        {"mall", 9, 6, 12, 7, 'r'},
        {"mall", 2, 9, 2, 9, 'T'}, {"mall", 4, 9, 4, 9, 'T'}, {"mall", 6, 9, 6, 9, 'T'},
        {"mall", 2, 11, 2, 11, 'T'}, {"mall", 4, 11, 4, 11, 'T'}, {"mall", 6, 11, 6, 11, 'T'},
        {"mall", 14, 9, 14, 9, 'A'}, {"mall", 16, 9, 16, 9, 'A'}, {"mall", 18, 9, 18, 9, 'A'},
        {"cardcon", 1, 2, 6, 2, 'B'}, {"cardcon", 11, 2, 16, 2, 'B'},
        {"cardcon", 3, 4, 4, 4, 'T'}, {"cardcon", 8, 4, 9, 4, 'T'}, {"cardcon", 13, 4, 14, 4, 'T'},
        {"cardcon", 3, 8, 4, 8, 'T'}, {"cardcon", 8, 8, 9, 8, 'T'}, {"cardcon", 13, 8, 14, 8, 'T'},
        {"cardcon", 3, 5, 4, 5, 'c'}, {"cardcon", 8, 5, 9, 5, 'c'}, {"cardcon", 13, 5, 14, 5, 'c'},
        {"cardcon", 3, 9, 4, 9, 'c'}, {"cardcon", 8, 9, 9, 9, 'c'}, {"cardcon", 13, 9, 14, 9, 'c'},
        {"cardcon", 1, 12, 1, 12, 'p'}, {"cardcon", 16, 12, 16, 12, 'p'},
    };
    std::map<std::string, int> furnished;
    for (const F& f : table)
        for (int y = f.y0; y <= f.y1; ++y)
            for (int x = f.x0; x <= f.x1; ++x) {
                EXPECT_EQ(map(f.map).tile(x, y), f.code) << f.map << " (" << x << ", " << y << ")";
                ++furnished[f.map];
            }
    // All four interiors must appear in the table.
    ASSERT_EQ(furnished.size(), 4u);
    for (const auto& [id, n] : furnished) {
        const MapDef& m = map(id);
        int other = 0;
        // Scans the floor area inside the walls, rows 2 to h - 2 and columns 1 to w - 2; every
        // non-'.' tile there must be a listed furnishing, so the count equals the table's total
        // for that map.
        for (int y = 2; y < m.h - 1; ++y)
            for (int x = 1; x < m.w - 1; ++x) other += m.tile(x, y) != '.';
        EXPECT_EQ(other, n) << id;
    }
}
