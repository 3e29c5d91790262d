/*
 * Checks the interior renderer on small hand-built rooms and on the loaded maps: how wall tiles
 * are classified, where windows, wall tops, floor shadows and rug fringes land, how props look on
 * each floor, and how unknown keys fall back. Tiles are 16 pixels, so tile (x, y) starts at pixel
 * (16x, 16y) of a rendered room. The last two tests call world::load first so that MAPS holds the
 * game's own maps.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/transform.hpp"
#include "shell/gfx.hpp"
#include "world/buildings.hpp"
#include "world/cabins.hpp"
#include "world/interiors.hpp"
#include "world/maps.hpp"

namespace zt::interiors {
namespace {

using gfx::C;
using world::MapDef;

// Fixes the exit warp to town (0, 0) and "house" as the fifth argument; id, paper and fl default
// to "test", "home" and "wood".
MapDef room(std::span<const std::string_view> rows, std::string id = "test", std::string paper = "home",
            std::string fl = "wood") {
    return world::interior(std::move(id), "Test", rows, world::WarpTarget{"town", 0, 0}, "house",
                           std::move(paper), std::move(fl));
}

// 8 by 7 tiles: a two-row back wall with a window at (2, 1), rug over columns 2 to 5 of rows 3 to
// 5, and an 'm' at (3, 6) in the front wall.
constexpr std::array<std::string_view, 7> ROOM = {
    "XXXXXXXX",
    "XXwXXXXX",
    "X......X",
    "X.rrrr.X",
    "X.rrrr.X",
    "X.rrrr.X",
    "XXXmXXXX",
};

// Only back-wall tiles above the room are "upper" and "lower"; (0, 1) lies in the back wall's row
// yet is a corner, so it is "top".
TEST(Interiors, WallKindsMakeATwoTileBackWall) {
    const MapDef m = room(ROOM);
    EXPECT_EQ(wall_kind(m, 2, 0), "upper");
    EXPECT_EQ(wall_kind(m, 2, 1), "lower");
    EXPECT_EQ(wall_kind(m, 0, 0), "top");    // corner: first column
    EXPECT_EQ(wall_kind(m, 0, 1), "top");    // corner of the back wall
    EXPECT_EQ(wall_kind(m, 0, 3), "top");    // side wall
    EXPECT_EQ(wall_kind(m, 7, 0), "top");
    EXPECT_EQ(wall_kind(m, 4, 6), "top");    // front wall
}

TEST(Interiors, WindowStraddlesTheBackWallAndWallTopsLightOnlyRoomSides) {
    // Window tile (2, 1) spans pixel rows 16 to 31, so the checks at rows 11 and 5 below reach up
    // into tile (2, 0).
    const Surface s = render_room(room(ROOM));
    // The window's glass starts at (2, -10) of the lower tile: in the upper tile.
    EXPECT_EQ(s.get(32 + 3, 16), Color(90, 150, 230));
    EXPECT_EQ(s.get(32 + 3, 11), buildings::GLASS);
    EXPECT_EQ(s.get(32 + 3, 5), tiles::O);   // the frame's top, 11 rows up
    // A plain lower wall shows wainscot at row 10.
    EXPECT_EQ(s.get(64 + 5, 16 + 10), wallpaper("home").wainscot);
    // The left side wall at row 3: its right side faces the room, its left the outside.
    EXPECT_EQ(s.get(14, 48 + 8), WALL_TOP_L);
    // Tile (0, 3) covers x 0 to 15 from row 48: x 15 is the outline on the room side, and x 1, on
    // the outer side, is not lit.
    EXPECT_EQ(s.get(15, 48 + 8), tiles::O);
    EXPECT_NE(s.get(1, 48 + 8), WALL_TOP_L);
}

TEST(Interiors, FloorShadowDarkensTwiceInTheCorner) {
    Surface s(48, 48, false);
    // Any neighbour at a negative offset is wall, so the tile at (16, 16) has walls above, to the
    // left and up-left, and floor everywhere else.
    const auto nb = [](int dx, int dy) { return (dx < 0 || dy < 0) ? 'X' : '.'; };
    floor(s, 16, 16, "tile");
    const Color plain = s.get(16 + 8, 16 + 10);
    floor_shadow(s, 16, 16, nb);
    const Color top = s.get(16 + 8, 16 + 1), corner = s.get(16 + 1, 16 + 1), left = s.get(16 + 1, 16 + 10);
    // Brightness is compared as r + g + b; the corner, shaded from both walls, must be darkest,
    // and pixel (8, 10), clear of both edges, unchanged.
    EXPECT_LT(top.r + top.g + top.b, plain.r + plain.g + plain.b);
    EXPECT_LT(left.r + left.g + left.b, plain.r + plain.g + plain.b);
    EXPECT_LT(corner.r + corner.g + corner.b, std::min(top.r + top.g + top.b, left.r + left.g + left.b));
    EXPECT_EQ(s.get(16 + 8, 16 + 10), plain);
}

TEST(Interiors, RugBlockHasOneFringeRoundItsOutside) {
    const Surface s = render_room(room(ROOM));
    // The block starts at pixel (32, 48); outer tiles are probed 2 pixels in from near edges and
    // 13 from far edges, e.g. tile (5, 4) at x 80 + 13 = 93.
    const Color trim = C('y');
    // Block from tile (2, 3) to (5, 5): trim two pixels in on the outside only.
    EXPECT_EQ(s.get(32 + 8, 48 + 2), trim);          // top edge, top row
    EXPECT_EQ(s.get(32 + 2, 64 + 8), trim);          // left edge, middle row
    EXPECT_EQ(s.get(80 + 13, 64 + 8), trim);         // right edge
    EXPECT_EQ(s.get(48 + 8, 80 + 13), trim);         // bottom edge
    EXPECT_NE(s.get(48 + 8, 64 + 2), trim);          // inside tile: no fringe
    EXPECT_NE(s.get(48 + 13, 64 + 8), trim);
    // A lone rug tile is fringed all round.
    Surface one(16, 16, false);
    // With no neighbours given, a single tile is fringed on all four sides.
    rug(one, 0, 0);
    for (Point q : {Point{8, 2}, Point{8, 13}, Point{2, 8}, Point{13, 8}}) EXPECT_EQ(one.get(q.x, q.y), trim);
}

TEST(Interiors, UnknownKeysFallBack) {
    Surface a(16, 32, false), b(16, 32, false);
    // An unknown wallpaper key must paint exactly what "home" paints.
    wall(a, 0, 16, "nonsense", "lower");
    wall(b, 0, 16, "home", "lower");
    EXPECT_EQ(a, b);
    Surface f(16, 16, false);
    floor(f, 0, 0, "lava");
    EXPECT_EQ(f.get(0, 5), FLOORS[0].line);              // slab outline in the wood line colour
    EXPECT_EQ(f.get(7, 7), FLOORS[0].base);
    EXPECT_EQ(f.get(5, 1), gfx::lighten(FLOORS[0].base, 0.2));
}

TEST(Interiors, ChairsCandlesBedsAndBleachersByFloor) {
    struct Case {
        char code;
        const char* floor;
        Point probe;
        Color want;
    };
    const Case cases[] = {
        {'c', "carpet", {7, 6}, Color(200, 160, 40)},   {'c', "stone", {7, 6}, Color(200, 160, 40)},
        {'c', "wood", {7, 6}, Color(200, 60, 60)},      {'c', "planks", {7, 6}, Color(200, 60, 60)},
        {'c', "tile", {7, 6}, Color(200, 60, 60)},      {'c', "dome", {7, 6}, Color(200, 60, 60)},
        {'c', "gym", {7, 6}, Color(200, 60, 60)},       {'c', "redcarpet", {7, 6}, Color(200, 60, 60)},
        {'B', "gym", {5, 3}, Color(90, 130, 220)},      {'B', "dome", {5, 3}, Color(220, 60, 70)},
        {'B', "redcarpet", {5, 3}, Color(70, 80, 160)}, {'B', "wood", {5, 8}, C('g')},
        {'B', "carpet", {5, 8}, C('g')},
    };
    // Each case lays its floor in the lower tile at y 16, then the prop over it, hence the 16-row
    // offset on the probe.
    for (const Case& k : cases) {
        Surface s(16, 32, false);
        floor(s, 0, 16, k.floor);
        interior_prop(s, k.code, 0, 16, k.floor);
        EXPECT_EQ(s.get(k.probe.x, 16 + k.probe.y), k.want) << k.code << " on " << k.floor;
    }
}

TEST(Interiors, CodesWithoutALookPaintOnlyFloor) {
    // Each code must leave the wood floor unchanged pixel for pixel.
    for (char code : {'E', 'd', '.', 'z'}) {
        Surface a(16, 32, false), b(16, 32, false);
        floor(a, 0, 16, "wood");
        floor(b, 0, 16, "wood");
        interior_prop(b, code, 0, 16, "wood");
        EXPECT_EQ(a, b) << code;
    }
}

TEST(Interiors, AboutSixtyPercentOfTablesCarryACardTheSameEveryTime) {
    int cards = 0;
    const int n = 400;
    Surface big(16 * 21, 16 * 21, false), again(16 * 21, 16 * 21, false);
    for (int i = 0; i < n; ++i) {
        const int x = 16 * (i % 20), y = 16 * (i / 20);
        interior_prop(big, 'T', x, y, "wood");
        interior_prop(again, 'T', x, y, "wood");
        // Both surfaces get identical pixels per position, so whether a table carries a card
        // depends only on where it stands, not on call order.
        ASSERT_EQ(crop(big, Rect{x, y, 16, 16}), crop(again, Rect{x, y, 16, 16}));
        bool white = false;
        // Any white pixel in columns 4 to 11 of the tile's row 6 counts as a card; the strict
        // bounds 200 < cards < 280 are 50 to 70 percent of 400.
        for (int c = 4; c < 12; ++c) white = white || big.get(x + c, y + 6) == C('w');
        cards += white;
    }
    EXPECT_GT(cards, n * 50 / 100);
    EXPECT_LT(cards, n * 70 / 100);
}

TEST(Interiors, CourtOnlyInTheSchool) {
    world::load();
    const auto school = world::MAPS.find("school");
    ASSERT_TRUE(school);
    const Color line{250, 248, 240};
    const Surface s = render_room(*school);
    EXPECT_EQ(s.get(127, 90), line);   // centre line, x1 = 223
    EXPECT_EQ(s.get(100, 70), line);   // box top
    // A copy renamed "gym_copy" loses the court; setting base_id to "school" brings it back.
    MapDef copy = *school;
    copy.id = "gym_copy";
    EXPECT_EQ(render_room(copy).get(127, 90) == line, false);
    copy.base_id = "school";
    EXPECT_EQ(render_room(copy).get(127, 90), line);
}

TEST(Interiors, EveryFixedRoomAndCabinRenders) {
    world::load();
    int rooms = 0;
    // Outdoor maps are skipped; every other map must render 16 pixels per tile wide.
    for (const world::MapPtr& m : world::MAPS.all()) {
        if (m->outdoor()) continue;
        const Surface s = render_room(*m);
        EXPECT_EQ(s.width(), 16 * m->w);
        ++rooms;
    }
    EXPECT_GE(rooms, 12);
    for (const world::CabinLayout& l : world::HOUSE_LAYOUTS) {
        // Each house layout renders through room() with its own wallpaper and floor.
        const Surface s = render_room(room(l.rows, "cabin", std::string(l.wallpaper), std::string(l.floor)));
        EXPECT_EQ(s.height(), 16 * 8);
    }
}

}  // namespace
}  // namespace zt::interiors
