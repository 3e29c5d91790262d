/*
 * Tests for the outdoor tile painter and its seaside and city extras. Most cases paint one tile at
 * (16, 16) on a 48 by 48 surface filled with a sentinel magenta. That leaves a one-tile margin all
 * round, so any pixel painted outside the tile, or left unpainted inside it, shows up. A neighbour
 * picture (Around) stands in for the map: the painter asks it for the code at each offset, and the
 * tests vary it to check joins, curbs, shores and ground choice. Painting reads the global GROUND,
 * which the fixture resets to "grass" before and after each test. Object placement, sort order and
 * decoration hashes are checked through their own functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "world/tiles.hpp"
#include "world/tiles_extra.hpp"

namespace zt::tiles {
namespace {

namespace ex = zt::tiles_extra;

// Every map code the tests sweep over; the tile sweeps and the random neighbour pictures draw from
// this string.
const std::string LEGEND = ".,g#DHRqez_PWFGLbSMfTsYUOKknhcVj=@^:";
constexpr Color SENTINEL{255, 0, 255};

// Tests that paint props depend on GROUND: every test starts from "grass".
class Tiles : public ::testing::Test {
protected:
    void SetUp() override { GROUND = "grass"; }
    void TearDown() override { GROUND = "grass"; }
};

// A neighbour function from a 3x3 picture around the tile ("?" in the middle).
struct Around {
    std::string rows[3];
    // dx and dy run from -1 to 1 and index rows[dy + 1][dx + 1]; the centre '?' is the tile
    // itself. For example (1, -1) reads the top-right character.
    char operator()(int dx, int dy) const {
        return rows[static_cast<std::size_t>(dy + 1)][static_cast<std::size_t>(dx + 1)];
    }
};

// The default neighbours are all '.', so an unrelated tile is painted on plain grass unless a test
// gives its own picture.
Surface painted(char code, int frame = 0, Around nb = {{"...", ".?.", "..."}}) {
    Surface s(48, 48, false);
    s.fill(SENTINEL);
    draw_outdoor_tile(s, code, 16, 16, frame, nb);
    return s;
}

// Reads pixel (c, r) relative to the top-left of the centre tile.
Color at(const Surface& s, int c, int r) { return s.get(16 + c, 16 + r); }

TEST_F(Tiles, EveryCodeCoversItsTileAndRepaintsIdentically) {
    // Adds 'x' and '7' to the legend to cover codes it does not list. Painting twice must give
    // equal surfaces, so painting depends only on its inputs, and no pixel of the tile may keep
    // the sentinel colour.
    for (char code : LEGEND + "x7") {
        const Surface a = painted(code), b = painted(code);
        EXPECT_EQ(a, b) << code;
        for (int r = 0; r < T; ++r)
            for (int c = 0; c < T; ++c) ASSERT_NE(at(a, c, r), SENTINEL) << code << " " << c << "," << r;
    }
}

TEST_F(Tiles, UnknownCodesAreGrassWithoutObject) {
    Surface a(16, 16, false), b(16, 16, false);
    draw_outdoor_tile(a, 'x', 0, 0);
    grass(b, 0, 0);
    EXPECT_EQ(a, b);
    // Across printable ASCII 32..126, outdoor_object returns an object for exactly the seven codes
    // in "#DLYUj^" and for no other.
    for (int ch = 32; ch < 127; ++ch) {
        const char code = static_cast<char>(ch);
        EXPECT_EQ(outdoor_object(code, 3, 4).has_value(), in_set("#DLYUj^", code)) << code;
    }
}

TEST_F(Tiles, OnlyWaterOceanAndPadsAnimate) {
    // Frames 0 and 1 differ only for water, ocean and the warp pad; every other legend code paints
    // the same in both.
    for (char code : LEGEND) EXPECT_EQ(painted(code, 0) == painted(code, 1), !in_set("WO@", code)) << code;
}

// The Wilds make the second water frame by painting only the moving tiles again (W, O,
// @), clipped to their tile, and a tile below that reaches up (V): so a moving tile
// paints nothing outside itself, only V paints into the tile above, none to the left.
TEST_F(Tiles, MovingTilesStayInsideAndOnlyListedCodesReachBack) {
    // A fixed seed keeps the random neighbour pictures the same on every run. Each code gets 12
    // pictures per ground, with frames alternating by trial.
    Rng g(153);
    for (const char* ground : {"grass", "sand", "city"}) {
        GROUND = ground;
        for (char code : LEGEND) {
            bool up = false, left = false, outside = false;
            for (int trial = 0; trial < 12; ++trial) {
                Around nb;
                for (auto& row : nb.rows) {
                    row.clear();
                    for (int i = 0; i < 3; ++i) row += LEGEND[std::size_t(g.randint(0, int(LEGEND.size()) - 1))];
                }
                const Surface s = painted(code, trial % 2, nb);
                for (int y = 0; y < 48; ++y)
                    for (int x = 0; x < 48; ++x) {
                        // Skips untouched pixels and the centre tile itself; anything else counts
                        // as overdraw, noted as above (y < 16) or left (x < 16).
                        if (s.get(x, y) == SENTINEL || (x >= 16 && x < 32 && y >= 16 && y < 32)) continue;
                        outside = true;
                        up = up || y < 16;
                        left = left || x < 16;
                    }
            }
            EXPECT_FALSE(outside && in_set("WO@", code)) << ground << " " << code;
            EXPECT_FALSE(left) << ground << " " << code;
            EXPECT_EQ(up, code == 'V') << ground << " " << code;
        }
    }
}

TEST_F(Tiles, SolidAndRoadlikeSets) {
    // The size check plus these 19 distinct codes pins SOLID_OUT to exactly this set. The second
    // list includes unknown 'x', which must not block.
    EXPECT_EQ(SOLID_OUT.size(), 19u);
    for (char code : std::string("#HFLbSMDGTWOYUjhcnV")) EXPECT_TRUE(solid_out(code)) << code;
    for (char code : std::string(".,g_P:Rqez=@^sKkfx")) EXPECT_FALSE(solid_out(code)) << code;
}

TEST_F(Tiles, WaterRipplesMoveThreeRightAndSparkleFollowsTheFrame) {
    const auto all_water = [](int, int) { return 'W'; };
    // Column + row = 1 (mod 3): no sparkle in either frame, so ripples stand alone.
    for (int frame = 0; frame < 2; ++frame) {
        Surface s(64, 64, false);
        water(s, 16, 0, frame, all_water);
        // The same rng key and origin replay the draws water() makes for this tile: each ripple
        // draws a start in 1..9 and a row in 3..12. It moves 3 columns per frame modulo 11, so a
        // start of 9 at frame 1 lands in column (9 + 3) % 11 = 1. The light pixel has its dark
        // pixel 4 right and 1 down.
        Rng g = rng("w", 16, 0);
        for (int i = 0; i < 2; ++i) {
            const int start = static_cast<int>(g.randint(1, 9));
            const int row = static_cast<int>(g.randint(3, 12));
            const int col = (start + 3 * frame) % 11;
            EXPECT_EQ(s.get(16 + col, row), WATER_L);
            EXPECT_EQ(s.get(16 + col + 4, row + 1), WATER_D);
        }
    }
    // Counts pure white pixels in one all-water tile; the comments beside the calls give the sum
    // that decides whether a sparkle shows.
    auto whites = [&](int x, int y, int frame) {
        Surface s(64, 64, false);
        water(s, x, y, frame, all_water);
        int n = 0;
        for (int r = 0; r < T; ++r)
            for (int c = 0; c < T; ++c) n += s.get(x + c, y + r) == gfx::WHITE;
        return n;
    };
    EXPECT_EQ(whites(0, 0, 0), 1);    // 0 + 0 + 0
    EXPECT_EQ(whites(0, 0, 1), 0);
    EXPECT_EQ(whites(16, 16, 1), 1);  // 1 + 1 + 1
    EXPECT_EQ(whites(16, 0, 0), 0);
}

TEST_F(Tiles, PondCornersTakeTheirColourFromTheVerticalNeighbour) {
    const Color RIM{36, 84, 168};
    // Path above, grass below.
    const Surface s = painted('W', 0, {{".:.", ".?.", "..."}});
    // The two top corners and the inner (1, 1) pixel take the path colour from above, and the
    // bottom corners take grass from below. The listed points trace the rim of the rounded
    // corners.
    EXPECT_EQ(at(s, 0, 0), PATH);
    EXPECT_EQ(at(s, 15, 0), PATH);
    EXPECT_EQ(at(s, 1, 1), PATH);
    EXPECT_EQ(at(s, 0, 15), GRASS);
    EXPECT_EQ(at(s, 15, 15), GRASS);
    EXPECT_EQ(at(s, 14, 14), GRASS);
    for (auto [c, r] : {std::pair{3, 0}, {0, 3}, {2, 1}, {1, 2}, {12, 15}, {15, 12}, {13, 14}, {14, 13}})
        EXPECT_EQ(at(s, c, r), RIM) << c << "," << r;
    // A path only beside the corner leaves it grass.
    EXPECT_EQ(at(painted('W', 0, {{"...", ":?.", "..."}}), 0, 0), GRASS);
    // Joined to water above and left: no rounding at the top-left.
    const Surface joined = painted('W', 0, {{".W.", "W?.", "..."}});
    EXPECT_NE(at(joined, 0, 0), GRASS);
    EXPECT_EQ(at(joined, 15, 15), GRASS);
}

TEST_F(Tiles, SidewalkCurbsFaceRoadsAndLamps) {
    const Color EDGE{96, 96, 118};
    const Surface s = painted('_', 0, {{"...", "L?.", ".R."}});
    // A lamp to the left and a road below each get a curb: an EDGE line on the tile's edge with a
    // CURB line just inside. Grass above gives only the SIDE_D top line.
    EXPECT_EQ(at(s, 0, 8), EDGE);     // left curb toward the lamp
    EXPECT_EQ(at(s, 1, 8), CURB);
    EXPECT_EQ(at(s, 8, 15), EDGE);    // curb below toward the road
    EXPECT_EQ(at(s, 8, 13), CURB);
    EXPECT_EQ(at(s, 0, 0), SIDE_D);   // grass above: dark top line over the side curb
    EXPECT_EQ(at(s, 1, 0), SIDE_D);
    EXPECT_EQ(at(s, 15, 8), SIDE);    // no curb toward grass on the right
    const Surface under_road = painted('_', 0, {{".R.", ".?.", "..."}});
    EXPECT_EQ(at(under_road, 8, 0), EDGE);
    EXPECT_EQ(at(under_road, 8, 1), CURB);
}

TEST_F(Tiles, LampGroundFollowsItsNeighbours) {
    // On a row of sidewalks the lamp's ground is painted exactly as a sidewalk tile, and the lamp
    // itself is not drawn here. Plaza above and below gives plaza, and on sand ground with grass
    // around it gives plain sand.
    const Around sidewalk_row{{"...", "_?_", ".R."}};
    Surface a = painted('L', 0, sidewalk_row), b(48, 48, false);
    b.fill(SENTINEL);
    sidewalk(b, 16, 16, sidewalk_row);
    EXPECT_EQ(a, b);
    EXPECT_EQ(at(a, 8, 15), Color(96, 96, 118));   // curb toward the road

    Surface p1 = painted('L', 0, {{".P.", ".?.", ".P."}}), p2(48, 48, false);
    p2.fill(SENTINEL);
    plaza(p2, 16, 16);
    EXPECT_EQ(p1, p2);

    GROUND = "sand";
    Surface s1 = painted('L'), s2(48, 48, false);
    s2.fill(SENTINEL);
    ex::sand(s2, 16, 16);
    EXPECT_EQ(s1, s2);
}

TEST_F(Tiles, PropGroundsAndShadowsByGround) {
    const Color DARK_SHADOW{44, 103, 69};
    // DARK_SHADOW is GRASS_DD darkened by 0.8. On grass the bench shadow is GRASS_DD, and on sand
    // or city it uses the darker shade. 'S' keeps GRASS_DD on every ground.
    EXPECT_EQ(gfx::darken(GRASS_DD, 0.8), DARK_SHADOW);
    EXPECT_EQ(at(painted('b'), 6, 14), GRASS_DD);
    for (const char* ground : {"sand", "city"}) {
        GROUND = ground;
        const Surface bench_tile = painted('b');
        EXPECT_EQ(at(bench_tile, 6, 14), DARK_SHADOW) << ground;
        EXPECT_EQ(at(painted('S'), 5, 14), GRASS_DD) << ground;
        Surface m = painted('M'), g(48, 48, false);
        g.fill(SENTINEL);
        grass(g, 16, 16);
        EXPECT_EQ(at(m, 0, 0), at(g, 0, 0)) << ground;   // the mailbox stays on grass
    }
    // On city ground a bench sits on plaza paving; the top-left pixel matches a plaza tile.
    GROUND = "city";
    Surface b = painted('b'), p(48, 48, false);
    plaza(p, 16, 16);
    EXPECT_EQ(at(b, 0, 0), at(p, 0, 0));
}

TEST_F(Tiles, HedgesJoinTheirOwnKind) {
    const Color OUT{20, 70, 44}, BODY{40, 128, 66};
    // A lone hedge has a one-pixel grass margin, its OUT outline from column 1, rounded corners
    // and a lighter foot band near the bottom.
    const Surface lone = painted('H');
    EXPECT_NE(at(lone, 0, 8), OUT);    // grass margin
    EXPECT_EQ(at(lone, 1, 8), OUT);
    EXPECT_NE(at(lone, 1, 1), OUT);    // rounded corner
    EXPECT_EQ(at(lone, 8, 14), Color(60, 140, 60));   // foot band

    // With hedges on both sides, row 1 is OUT across all 16 columns, and the edge column keeps a
    // body colour instead of an outline.
    const Surface row = painted('H', 0, {{"...", "H?H", "..."}});
    for (int c = 0; c < T; ++c) {
        EXPECT_EQ(at(row, c, 1), OUT) << c;            // straight band, no seams
        EXPECT_NE(at(row, c, 2), OUT) << c;
    }
    EXPECT_TRUE(at(row, 0, 8) == BODY || at(row, 0, 8) == Color(30, 100, 56));
    // The end of a row is square toward its neighbour and round on its free side.
    const Surface end = painted('H', 0, {{"...", "H?.", "..."}});
    EXPECT_EQ(at(end, 0, 1), OUT);
    EXPECT_NE(at(end, 14, 1), OUT);

    // A hedge below or above carries the outline to the shared edge at column 8, while column 1
    // keeps its rounded corner.
    const Surface upper = painted('H', 0, {{"...", ".?.", ".H."}});
    const Surface lower = painted('H', 0, {{".H.", ".?.", "..."}});
    EXPECT_EQ(at(upper, 8, 15), OUT);
    EXPECT_EQ(at(lower, 8, 0), OUT);
    EXPECT_NE(at(upper, 1, 15), OUT);   // corners stay rounded
}

TEST_F(Tiles, FenceRailsRunOnInRows) {
    const Color WHITE_RAIL{236, 236, 244};
    // A lone fence shows no rail at the left edge, and its outline stops at column 14. In a run
    // the white rails reach both edges.
    const Surface lone = painted('F');
    EXPECT_NE(at(lone, 0, 5), O);
    EXPECT_NE(at(lone, 0, 5), WHITE_RAIL);
    EXPECT_EQ(at(lone, 14, 5), O);
    EXPECT_NE(at(lone, 15, 5), O);
    const Surface run = painted('F', 0, {{"...", "F?F", "..."}});
    EXPECT_EQ(at(run, 0, 5), WHITE_RAIL);
    EXPECT_EQ(at(run, 15, 10), WHITE_RAIL);
    EXPECT_EQ(at(run, 1, 2), GRASS);   // rounded post top
    EXPECT_EQ(at(run, 2, 3), gfx::C('w'));
}

TEST_F(Tiles, LaneDashesReachIntoTheNextTileAndClipAtTheEdge) {
    // The surface is two tiles tall, so a 'q' dash starting in row 15 continues into row 16 of the
    // tile below. 'e' on a one-tile surface loses its right column to clipping without failing.
    Surface s(16, 32, false);
    draw_outdoor_tile(s, 'q', 0, 0);
    EXPECT_EQ(s.get(3, 15), gfx::C('y'));
    EXPECT_EQ(s.get(11, 15), Color(150, 120, 20));
    EXPECT_EQ(s.get(3, 16), Color(150, 120, 20));
    Surface edge(16, 16, false);
    draw_outdoor_tile(edge, 'e', 0, 0);   // the dash's right column falls off the surface
    EXPECT_EQ(edge.get(15, 3), gfx::C('y'));
}

TEST_F(Tiles, PathFringesOnGrassSidesOnly) {
    // A tree above and path on the other three sides: the top edge gets a grass fringe (row 0
    // fully grass, no plain grass by row 3). The left side, beside path, has no GRASS_D from row 4
    // down.
    const Surface s = painted(':', 0, {{".#.", ":?:", ":::"}});
    for (int c = 0; c < T; ++c) {
        EXPECT_TRUE(at(s, c, 0) == GRASS || at(s, c, 0) == GRASS_D) << c;
        EXPECT_NE(at(s, c, 3), GRASS);   // at most three deep
    }
    for (int r = 4; r < T; ++r) EXPECT_NE(at(s, 0, r), GRASS_D) << r;
}

TEST_F(Tiles, TallObjectsPlaceAndVary) {
    // The tree variant comes from the tile position, and the negative column -1 picks variant 1.
    EXPECT_EQ(outdoor_object('#', -1, 0)->sprite, tree_sprite(1));
    EXPECT_EQ(outdoor_object('#', 0, 0)->sprite, tree_sprite(0));
    const auto tree = *outdoor_object('#', 2, 3);
    // Tree (2, 3) and arch (1, 2) both get a sort_y equal to the tile's bottom edge in pixels: (3
    // + 1) * 16 = 64 and (2 + 1) * 16 = 48.
    EXPECT_EQ(tree.x, 31);
    EXPECT_EQ(tree.y, 39);
    EXPECT_EQ(tree.sort_y, 64);
    const auto lamp = *outdoor_object('L', 2, 3);
    EXPECT_EQ(lamp.x, 34);
    EXPECT_EQ(lamp.y, 36);
    EXPECT_EQ(ex::outdoor_object('Y', -3, 0)->sprite, ex::palm_sprite(1));
    const auto arch = *outdoor_object('^', 1, 2);
    EXPECT_EQ(arch.x, 8);
    EXPECT_EQ(arch.y, 14);
    EXPECT_EQ(arch.sort_y, 48);
    std::vector<gfx::Image> umbrellas;
    // Columns 0 to 3 on row 0 must use all four umbrella variants between them.
    for (int tx = 0; tx < 4; ++tx) umbrellas.push_back(outdoor_object('U', tx, 0)->sprite);
    for (int v = 0; v < 4; ++v)
        EXPECT_NE(std::find(umbrellas.begin(), umbrellas.end(), ex::umbrella_sprite(v)), umbrellas.end()) << v;
    EXPECT_EQ(ex::outdoor_object('U', -1, -1)->sprite, ex::umbrella_sprite(2));   // (-10) mod 4
    // Sizes after the outline.
    EXPECT_EQ(tree_sprite(0)->width(), 18);
    EXPECT_EQ(tree_sprite(0)->height(), 26);
    EXPECT_EQ(lamp_sprite()->height(), 30);
    EXPECT_EQ(ex::palm_sprite(0)->width(), 26);
    EXPECT_EQ(ex::arch_sprite()->width(), 32);
    EXPECT_EQ(ex::gate_sprite()->height(), 28);
    // Tree variant 1 is variant 0 mirrored horizontally.
    EXPECT_EQ(*tree_sprite(1), flip(*tree_sprite(0), true, false));
}

TEST_F(Tiles, ObjectsSortStablyBySortLine) {
    // Trees at (0, 0), (2, 1) and (0, 2), and a lamp at (2, 0). The tree and the lamp on row 0
    // share a sort line and stay in reading order, ahead of rows 1 and 2.
    const std::vector<std::string> rows = {"#.L", "..#", "#.."};
    const auto objs = grid_objects(rows);
    ASSERT_EQ(objs.size(), 4u);
    EXPECT_EQ(objs[0].x, -1);   // reading order within one sort line
    EXPECT_EQ(objs[1].x, 34);
    EXPECT_EQ(objs[2].sort_y, 32);
    EXPECT_EQ(objs[3].sort_y, 48);
}

// ---- seaside and city ------------------------------------------------------------

TEST_F(Tiles, OceanShoresAndFoam) {
    Surface s(48, 48, false);
    // Sand above and left, ocean right and below: a wet-sand band on top, a foam band on the left
    // side only, and open sea inside.
    ex::ocean(s, 16, 16, 0, Around{{".s.", "s?O", ".O."}});
    EXPECT_EQ(at(s, 8, 1), ex::WETSAND);
    EXPECT_EQ(at(s, 0, 12), ex::FOAM);      // land on the left
    EXPECT_NE(at(s, 15, 12), ex::FOAM);     // sea on the right
    EXPECT_EQ(at(s, 8, 7), ex::OCEAN_L);
    // Foam block i is 2 + ((i + frame) mod 2) rows high.
    EXPECT_EQ(at(s, 2, 4), ex::FOAM);
    EXPECT_NE(at(s, 2, 5), ex::FOAM);
    EXPECT_EQ(at(s, 6, 5), ex::FOAM);
    Surface f1(48, 48, false);
    ex::ocean(f1, 16, 16, 1, Around{{".s.", "s?O", ".O."}});
    EXPECT_EQ(at(f1, 2, 5), ex::FOAM);
    EXPECT_NE(at(f1, 6, 5), ex::FOAM);

    // A boardwalk or more ocean above leaves row 1 without wet sand, and with the default
    // neighbours the left column gets no foam.
    for (const char* above : {".K.", ".O."}) {
        Surface q(48, 48, false);
        ex::ocean(q, 16, 16, 0, Around{{above, "O?O", ".O."}});
        for (int c = 0; c < T; ++c) EXPECT_NE(at(q, c, 1), ex::WETSAND) << above;
    }
    Surface plain(48, 48, false);
    ex::ocean(plain, 16, 16, 0);
    for (int r = 0; r < T; ++r) EXPECT_NE(at(plain, 0, r), ex::FOAM);
}

TEST_F(Tiles, OceanWaveletsMoveFourRightWithTheSameDraws) {
    // Column 0, row 1: no glint in either frame.
    for (int frame = 0; frame < 2; ++frame) {
        Surface s(32, 48, false);
        ex::ocean(s, 0, 16, frame);
        // Replays the ocean's draws for tile (0, 16): each wavelet k gets a start in 0..11 and a
        // row in 2..13. Its column moves 4 per frame and 5 per wavelet, modulo 12, so a start of
        // 10 at frame 1 with k = 1 gives (10 + 4 + 5) % 12 = 7.
        Rng g = rng("oc", 0, 16);
        for (int k = 0; k < 2; ++k) {
            const int start = static_cast<int>(g.randint(0, 11));
            const int row = static_cast<int>(g.randint(2, 13));
            const int col = (start + 4 * frame + 5 * k) % 12;
            EXPECT_EQ(s.get(col + 1, 16 + row - 1), ex::OCEAN_L) << frame << k;
            EXPECT_EQ(s.get(col + 4, 16 + row + 1), ex::OCEAN_D) << frame << k;
        }
    }
}

TEST_F(Tiles, BoardwalkPlanksTurnWithTheirNeighbours) {
    const Color DEEP = gfx::darken(ex::PLANK_D, 0.7);
    Surface pier(48, 48, false), walk(48, 48, false);
    // The pier, with boardwalk above and sea below, gets vertical planks, a post and a dark bottom
    // band toward the sea. The walk also has boardwalk to its left, so its planks run
    // horizontally.
    ex::boardwalk(pier, 16, 16, Around{{".K.", ".?.", ".O."}});
    ex::boardwalk(walk, 16, 16, Around{{".K.", "K?.", ".O."}});
    EXPECT_EQ(at(pier, 4, 6), ex::PLANK_D);    // vertical seam
    EXPECT_EQ(at(pier, 5, 6), ex::PLANK_L);
    EXPECT_EQ(at(pier, 2, 13), DEEP);          // post over the sea
    EXPECT_EQ(at(pier, 7, 14), ex::PLANK_D);   // the bottom band
    EXPECT_EQ(at(pier, 7, 15), DEEP);
    EXPECT_EQ(at(walk, 6, 4), ex::PLANK_D);    // horizontal seam
    EXPECT_EQ(at(walk, 6, 5), ex::PLANK_L);
    Surface side(48, 48, false);
    // Sea to the left and boardwalk below: a dark seam along the left and a light top edge with
    // nothing joined above.
    ex::boardwalk(side, 16, 16, Around{{"...", "O?.", ".K."}});
    EXPECT_EQ(at(side, 1, 8), ex::PLANK_D);
    EXPECT_EQ(at(side, 8, 0), ex::PLANK_L);   // free top edge
}

TEST_F(Tiles, CobbleEdgesAndItsStonesStayInTheTile) {
    Surface s(48, 48, false);
    s.fill(SENTINEL);
    // Path, plaza, pad and lane all round count as open. The stones must not spill into the left
    // neighbour's column 15, and the bottom row is all mortar. With grass all round, all four
    // edges take the edge colour.
    ex::cobble(s, 16, 16, Around{{".:.", "P?@", ".=."}});
    for (int r = 0; r < 48; ++r) EXPECT_EQ(s.get(15, r), SENTINEL) << r;   // left neighbour untouched
    // Open on every side: no edge lines, the last row is mortar.
    for (int c = 0; c < T; ++c) EXPECT_EQ(at(s, c, 15), Color(126, 120, 138)) << c;
    Surface g(48, 48, false);
    ex::cobble(g, 16, 16);   // grass all round
    for (int i = 0; i < T; ++i) {
        EXPECT_EQ(at(g, i, 0), Color(148, 142, 160));
        EXPECT_EQ(at(g, i, 15), Color(148, 142, 160));
        EXPECT_EQ(at(g, 0, i), Color(148, 142, 160));
        EXPECT_EQ(at(g, 15, i), Color(148, 142, 160));
    }
}

TEST_F(Tiles, VendingMachineReachesIntoTheTileAbove) {
    Surface s(48, 48, false);
    s.fill(SENTINEL);
    // The vending machine draws from y = 10 (six pixels into the tile above) but never at y = 9.
    // At the surface top it is clipped instead of failing.
    draw_outdoor_tile(s, 'V', 16, 16);
    EXPECT_EQ(s.get(16 + 1, 10), O);
    EXPECT_EQ(s.get(16 + 5, 11), gfx::C('r'));
    EXPECT_EQ(s.get(16 + 5, 9), SENTINEL);
    Surface top(16, 16, false);
    draw_outdoor_tile(top, 'V', 0, 0);   // clipped at the top edge
    EXPECT_EQ(top.get(3, 11), O);
}

TEST_F(Tiles, WarpPadGlowsAndItsMotesMove) {
    const Surface f0 = painted('@', 0), f1 = painted('@', 1);
    // Both the glow colour and the motes change with the frame: the mote at column 3 moves down a
    // row and the one at column 12 moves up a row.
    EXPECT_EQ(at(f0, 8, 7), Color(90, 240, 255));
    EXPECT_EQ(at(f1, 8, 7), Color(170, 255, 255));
    EXPECT_EQ(at(f0, 3, 1), Color(90, 240, 255));
    EXPECT_EQ(at(f1, 3, 2), Color(170, 255, 255));
    EXPECT_EQ(at(f0, 12, 2), Color(90, 240, 255));
    EXPECT_EQ(at(f1, 12, 1), Color(170, 255, 255));
}

TEST_F(Tiles, PadGroundByNeighbourPriority) {
    // Paints pad_base with the given neighbours and compares it with the ground a test paints on
    // its own. Together the cases give the priority: a boardwalk beats sand and plaza, a sidewalk
    // makes plaza even with sand above, sand beats a lane, and grass on both sides gives the
    // variant with the true flag.
    auto pad_ground_is = [](Around nb, auto paint) {
        Surface a(48, 48, false), b(48, 48, false);
        pad_base(a, 16, 16, nb);
        paint(b);
        return a == b;
    };
    EXPECT_TRUE(pad_ground_is({{".s.", "P?.", ".K."}}, [](Surface& b) {
        ex::boardwalk(b, 16, 16, [](int, int) { return 'K'; });
    }));
    EXPECT_TRUE(pad_ground_is({{".s.", "_?=", "..."}}, [](Surface& b) { plaza(b, 16, 16); }));
    EXPECT_TRUE(pad_ground_is({{"...", "=?s", "..."}}, [](Surface& b) { ex::sand(b, 16, 16); }));
    EXPECT_TRUE(pad_ground_is({{"...", "g?g", "..."}}, [](Surface& b) { grass(b, 16, 16, true); }));
    EXPECT_TRUE(pad_ground_is({{"...", ".?.", "..."}}, [](Surface& b) { grass(b, 16, 16); }));
}

TEST_F(Tiles, DecorationKeysAreStableAndDistinct) {
    // key_hash is repeatable and sensitive to coordinate order, to its prefix and to an extra tag.
    // The two surfaces differ only in their prior fill, so equal pixels mean the ',' details
    // depend on position, not on what was there before.
    EXPECT_EQ(key_hash("g", 16, 32), key_hash("g", 16, 32));
    EXPECT_NE(key_hash("g", 16, 32), key_hash("g", 32, 16));
    EXPECT_NE(key_hash("g", 16, 32), key_hash("f", 16, 32));
    EXPECT_NE(key_hash("pf", 0, 0, "up"), key_hash("pf", 0, 0, "down"));
    // Two Wilds chunks painted from (0, 0) show the same details at the same place.
    Surface a(64, 64, false), b(64, 64, false);
    a.fill(SENTINEL);
    draw_outdoor_tile(a, ',', 32, 16);
    draw_outdoor_tile(b, ',', 32, 16);
    EXPECT_EQ(a.get(32 + 5, 16 + 7), b.get(32 + 5, 16 + 7));
    EXPECT_EQ(crop(a, Rect{32, 16, 16, 16}), crop(b, Rect{32, 16, 16, 16}));
}

}  // namespace
}  // namespace zt::tiles
