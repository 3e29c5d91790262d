/*
 * Tests the world map records and the loaded world tables. A MapDef is built from equal-length
 * string rows, reports their width and height, and treats any cell off the grid as solid.
 * add_building stamps a solid block with one door cell that can carry a warp, and interior maps
 * turn their 'm' mats into walkable warps. The table tests call load() first, since MAPS, NPCS and
 * npc lookups are only filled by it, and they check that a second load gives the same sizes rather
 * than doubling them.
 */
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "state/state.hpp"
#include "world/world.hpp"

using namespace zt;
using namespace zt::world;

namespace {

// Ten wide, four high, with a single '#' at (4, 2): the one in-grid wall the solid tests check.
constexpr std::array<std::string_view, 4> SMALL = {
    "..........",
    "..........",
    "....#.....",
    "..........",
};

}  // namespace

TEST(WorldRecords, TileAndSolidOutsideTheMap) {
    MapDef out("t", "T", SMALL);
    MapDef in = interior("i", "I", SMALL, {"t", 1, 1, "down"});
    EXPECT_EQ(out.w, 10);
    EXPECT_EQ(out.h, 4);
    // Each pair lies one step past an edge on one axis; -2147483647 - 1 is the lowest int, written
    // so the literal does not overflow. Off-grid cells read '#' on a plain map and 'X' on an
    // interior, yet both are solid.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {10, 0}, {0, 4}, {-2147483647 - 1, 2}}) {
        EXPECT_EQ(out.tile(x, y), '#');
        EXPECT_EQ(in.tile(x, y), 'X');
        EXPECT_TRUE(out.solid(x, y));
        EXPECT_TRUE(in.solid(x, y));
    }
    EXPECT_TRUE(out.solid(4, 2));
    EXPECT_FALSE(out.solid(3, 2));
}

TEST(WorldRecords, UnequalRowsAreRefused) {
    constexpr std::array<std::string_view, 2> bad = {"....", "..."};
    EXPECT_THROW(MapDef("b", "B", bad), std::invalid_argument);
    // An empty row span is refused as well, so a built map always has at least one row.
    EXPECT_THROW(MapDef("b", "B", std::span<const std::string_view>{}), std::invalid_argument);
}

TEST(WorldRecords, BuildingBlocksAllButItsDoor) {
    MapDef m("t", "T", SMALL);
    Point door = m.add_building({.x = 1, .y = 0, .w = 4, .h = 3, .style = "shop"},
                                WarpTarget{"in", 2, 3, "up"});
    // The footprint spans x 1..4 and y 0..2; the door sits on the bottom row y = 0 + 3 - 1 = 2, at
    // x = 1 + 4 / 2 = 3.
    EXPECT_EQ(door, (Point{3, 2}));  // even width: right of the middle
    EXPECT_EQ(m.buildings.back().door, door);
    for (int y = 0; y < 3; ++y)
        for (int x = 1; x < 5; ++x) EXPECT_EQ(m.solid(x, y), !(Point{x, y} == door)) << x << "," << y;
    EXPECT_EQ(m.warps.at(door), (WarpTarget{"in", 2, 3, "up"}));

    // With no warp target the door point is still returned, here (6 + 3 / 2, 0 + 2 - 1) = (7, 1),
    // but it stays solid and gets no warp entry.
    Point fountain = m.add_building({.x = 6, .y = 0, .w = 3, .h = 2, .style = "fountain"});
    EXPECT_EQ(fountain, (Point{7, 1}));
    EXPECT_TRUE(m.solid(7, 1));
    EXPECT_FALSE(m.warps.count(fountain));
}

TEST(WorldRecords, InteriorMatsWarpOutAndNeverBlock) {
    constexpr std::array<std::string_view, 3> rows = {"XXXX", "X..X", "XmmX"};
    MapDef m = interior("i", "I", rows, {"town", 5, 6, "down"}, "hall", "gym", "gym");
    EXPECT_EQ(m.kind, "in");
    EXPECT_EQ(m.music, "hall");
    // Both 'm' cells, (1, 2) and (2, 2), get the same warp target.
    EXPECT_EQ(m.warps.size(), 2u);
    EXPECT_FALSE(m.solid(1, 2));
    EXPECT_EQ(m.warps.at(Point{2, 2}), (WarpTarget{"town", 5, 6, "down"}));
}

TEST(WorldRecords, FillClipsToTheGrid) {
    std::vector<std::string> g = {"...", "..."};
    // Corners are inclusive and clipped: (-1, -3)..(1, 0) leaves row 0 columns 0..1, and (2,
    // 1)..(9, 9) leaves only cell (2, 1).
    fill(g, -1, -3, 1, 0, 'R');
    fill(g, 2, 1, 9, 9, 'e');
    EXPECT_EQ(g[0], "RR.");
    EXPECT_EQ(g[1], "..e");
}

TEST(WorldTables, UnknownIdsAreNotFound) {
    // Each table test loads for itself, so no test depends on another having run first.
    load();
    EXPECT_EQ(MAPS.find("nowhere"), nullptr);
    EXPECT_EQ(MAPS.find(""), nullptr);
    EXPECT_EQ(npc("kai"), nullptr);
    ASSERT_NE(MAPS.find("player_house"), nullptr);
    EXPECT_EQ(MAPS.find("player_house")->name, "Your House");
}

TEST(WorldTables, LoadTwiceStartsAfresh) {
    load();
    const std::size_t maps = MAPS.size(), people = NPCS.size();
    load();
    EXPECT_EQ(MAPS.size(), maps);
    EXPECT_EQ(NPCS.size(), people);
    state::GameState s;
    // An unknown map id yields an empty NPC list for a fresh state.
    EXPECT_TRUE(npcs_on("nowhere", s).empty());
}
