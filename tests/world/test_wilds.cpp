/*
 * Checks the seeded geometry underneath the wilds: hashing and noise, chunk and block arithmetic,
 * the chain of regions with their gates and keepers, town sites, names, id strings and medal
 * progress. Every function takes the seed and answers from its arguments alone, with no map
 * object. The wider tests therefore loop over many seeds and assert rules that must hold for each
 * one, and a few fixed values pin the hash itself.
 */
#include <gtest/gtest.h>

#include <map>

#include "state/state.hpp"
#include "world/towns.hpp"
#include "world/wilds.hpp"

using namespace zt;
using namespace zt::wilds;

namespace {

// Number of seeds swept by the rule tests; heavier checks use fewer.
constexpr std::int64_t SEEDS = 60;

TEST(WildsHash, KnownValuesAndUnitInterval) {
    // Fixed values pin the hash and its mapping onto the unit interval, with and without
    // arguments.
    EXPECT_EQ(wild_hash(), 0x9E3779B97F4A7C15ull);
    EXPECT_EQ(wild_hash(std::int64_t{-1}), 0x0C12D1D1DC24EF77ull);
    EXPECT_DOUBLE_EQ(r01(), 0.6180339887498949);
    EXPECT_DOUBLE_EQ(r01(0), 0.6723828822775728);
    // The same draws for the same key; a different key, different draws.
    Rng a = rng(5, TAG_NODE, 1, 2), b = rng(5, TAG_NODE, 1, 2), c = rng(5, TAG_NODE, 2, 1);
    EXPECT_EQ(a.next(), b.next());
    EXPECT_NE(b.next(), c.next());
}

TEST(WildsHash, NoiseMeetsTheLatticeAndFloorsNegatives) {
    // At multiples of the cell size 56, the noise equals the lattice value of cell (x / 56, y /
    // 56).
    for (std::int64_t x : {-112, -56, 0, 56, 168})
        for (std::int64_t y : {-56, 0, 112})
            EXPECT_DOUBLE_EQ(vnoise(7, TAG_BIOME, double(x), double(y), 56), r01(7, TAG_BIOME, x / 56, y / 56));
    // x = -1 lies between columns -1 and 0, almost on 0.
    const double v = vnoise(7, TAG_BIOME, -1, 0, 56);
    const double a = r01(7, TAG_BIOME, -1, 0), b = r01(7, TAG_BIOME, 0, 0);
    EXPECT_GE(v, std::min(a, b));
    EXPECT_LE(v, std::max(a, b));
    // A linear blend would leave v 1/56 (about 1.8%) of the gap away from b. The 1% bound
    // therefore needs an eased blend that flattens near lattice points.
    EXPECT_NEAR(v, b, std::abs(b - a) * 0.01 + 1e-12);
    // 200 scattered samples, including negative ones, all stay within [0, 1].
    for (int i = 0; i < 200; ++i) {
        const double n = vnoise(3, TAG_LAKE, i * 1.7 - 150, i * -2.3, 9);
        EXPECT_GE(n, 0.0);
        EXPECT_LE(n, 1.0);
    }
}

TEST(WildsGeometry, ChunksBlocksAndDistance) {
    // Chunks are 24 tiles wide and coordinates floor toward minus infinity: tile -25 is in chunk
    // -2 at local 23.
    EXPECT_EQ(chunk_of(-1, -1), (Coord{-1, -1}));
    EXPECT_EQ(chunk_of(24, 0), (Coord{1, 0}));
    EXPECT_EQ(chunk_of(-1, -25), (Coord{-1, -2}));
    EXPECT_EQ(local_of(-1, -25), (Coord{23, 23}));
    // Blocks span chunks -3 to 3 around their centre, so -4 falls in block -1 and 4 in block 1.
    EXPECT_EQ(block_of({-4, 0}), (Coord{-1, 0}));
    EXPECT_EQ(block_of({3, -3}), (Coord{0, 0}));
    EXPECT_EQ(block_of({4, -4}), (Coord{1, -1}));
    // Distance is the larger absolute offset: dist(-3, 2) = 3.
    EXPECT_EQ(dist(-3, 2), 3);
    // Chunk (-4, 0) lies west of the crossroads region for every seed tried.
    for (std::int64_t s = 0; s < 5; ++s) EXPECT_FALSE(region_of(s, -4, 0));
}

TEST(WildsGeometry, RingGoesClockwiseFromTheTopLeft) {
    // A ring of radius 2 has 8 times 2 = 16 chunks, one on each side corner every 4 steps.
    const auto r = ring({10, 10}, 2);
    ASSERT_EQ(r.size(), 16u);
    EXPECT_EQ(r[0], (Coord{8, 8}));
    EXPECT_EQ(r[4], (Coord{12, 8}));
    EXPECT_EQ(r[8], (Coord{12, 12}));
    EXPECT_EQ(r[12], (Coord{8, 12}));
    // The last entry sits just below the start, closing the loop.
    EXPECT_EQ(r[15], (Coord{8, 9}));
    for (const Coord c : r) EXPECT_EQ(dist(c.x - 10, c.y - 10), 2);
}

// Every chunk of the blocks of regions 0..n, counted by region.
std::map<int, int> members(std::int64_t seed, int n) {
    std::map<int, int> count;
    for (int k = 0; k <= n; ++k) {
        const Coord c = region_center(seed, k);
        // Scans the whole block around each centre; chunks outside every region are not counted.
        for (std::int64_t dx = -HALF; dx <= HALF; ++dx)
            for (std::int64_t dy = -HALF; dy <= HALF; ++dy)
                if (const auto r = region_of(seed, c.x + dx, c.y + dy)) ++count[*r];
    }
    return count;
}

TEST(WildsRegions, MembershipCounts) {
    for (std::int64_t seed = 0; seed < SEEDS; ++seed) {
        const auto count = members(seed, 8);
        // Region 0 owns 25 chunks and regions 1 to 7 own 27 each. Region 8 is not checked, since
        // the count scans blocks only up to region 8 itself.
        EXPECT_EQ(count.at(0), 25) << seed;
        for (int k = 1; k <= 7; ++k) EXPECT_EQ(count.at(k), 27) << seed << " region " << k;
        EXPECT_FALSE(region_of(seed, 0, -1));
        EXPECT_EQ(region_of(seed, 0, 0), 0);
    }
}

TEST(WildsRegions, ChainRulesOverManySeeds) {
    int first_steps[3] = {0, 0, 0};  // east, north, south
    for (std::int64_t seed = 0; seed < 400; ++seed) {
        Coord prev_dir{0, 0};
        int vertical_run = 0;
        for (int k = 0; k < 40; ++k) {
            // Each step from one region's block to the next is gate_dir, and only east, north or
            // south.
            const Coord d = region_block(seed, k + 1) - region_block(seed, k);
            ASSERT_EQ(d, gate_dir(seed, k));
            ASSERT_TRUE(d == (Coord{1, 0}) || d == (Coord{0, -1}) || d == (Coord{0, 1})) << seed;
            if (k == 0) ++first_steps[d.x == 1 ? 0 : d.y < 0 ? 1 : 2];
            if (d.x == 1) {
                vertical_run = 0;
            } else {
                // A vertical step never undoes the one before it, and no three vertical steps come
                // in a row.
                ASSERT_NE(d, (Coord{0, 0}) - prev_dir) << "reversed vertical step, seed " << seed;
                ASSERT_LT(++vertical_run, 3) << "three vertical steps, seed " << seed;
            }
            prev_dir = d;
        }
    }
    // East twice as likely as north or south.
    EXPECT_GT(first_steps[0], first_steps[1] + 50);
    EXPECT_GT(first_steps[0], first_steps[2] + 50);
    EXPECT_GT(first_steps[1], 50);
    EXPECT_GT(first_steps[2], 50);
}

TEST(WildsRegions, ExitLinksGatesAndKeeper) {
    for (std::int64_t seed = 0; seed < SEEDS; ++seed)
        for (int k = 0; k < 6; ++k) {
            const auto [a, b] = exit_link(seed, k);
            const Coord ca = region_center(seed, k), cb = region_center(seed, k + 1);
            // Both ends of a link lie on the ring at distance 3 from their region centres, inside
            // their own regions.
            EXPECT_EQ(dist(a.x - ca.x, a.y - ca.y), 3);
            EXPECT_EQ(dist(b.x - cb.x, b.y - cb.y), 3);
            EXPECT_EQ(region_of(seed, a.x, a.y), k);
            EXPECT_EQ(region_of(seed, b.x, b.y), k + 1);
            EXPECT_EQ(entry_chunk(seed, k + 1), b);
            EXPECT_EQ(link_between(seed, a, b), k);
            EXPECT_EQ(link_between(seed, b, a), k);
            // Exit and entry chunks sit at depth 4k + 3; for example, link 2 starts at depth 11.
            EXPECT_EQ(depth(seed, a.x, a.y), 4 * k + 3);
            EXPECT_EQ(depth(seed, b.x, b.y), 4 * (k + 1) + 3);
            // The gate's two tiles stand on the border column or row of the exit chunk.
            const auto g = gate_tiles(seed, k);
            const Coord d = b - a;
            EXPECT_EQ(chunk_of(g[0].x, g[0].y), a);
            EXPECT_EQ(chunk_of(g[1].x, g[1].y), a);
            // One step in the link's direction from the gate tile lands in chunk b, so the gate
            // stands on the border.
            EXPECT_EQ(chunk_of(g[0].x + d.x, g[0].y + d.y), b);
            const Coord keep = keeper_spot(seed, k);
            // The keeper stands two tiles from the first gate tile, still in the exit chunk.
            EXPECT_EQ(dist(keep.x - g[0].x, keep.y - g[0].y), 2);
            EXPECT_EQ(chunk_of(keep.x, keep.y), a);
        }
    // Region 0 has no entry chunk.
    EXPECT_FALSE(entry_chunk(1, 0));
}

TEST(WildsRegions, DepthAndHubs) {
    for (std::int64_t seed = 0; seed < 10; ++seed) {
        EXPECT_EQ(depth(seed, 0, 0), 0);
        EXPECT_TRUE(is_hub(seed, 0, 0));
        const Coord h1 = region_center(seed, 1);
        EXPECT_EQ(depth(seed, h1.x, h1.y), 4);
        EXPECT_EQ(plan_key(seed, h1.x, h1.y), "hub");
        // A chunk outside the regions, such as (-10, 40), still reports depth 4.
        EXPECT_EQ(depth(seed, -10, 40), 4);
        EXPECT_EQ(plan_key(seed, 0, 0), "crossroads");
        const auto [a, b] = exit_link(seed, 2);
        EXPECT_EQ(depth(seed, a.x, a.y), 11);
    }
}

TEST(WildsTowns, SitesOnTheRingApartAndFound) {
    for (std::int64_t seed = 0; seed < SEEDS; ++seed)
        for (int k = 0; k < 4; ++k) {
            // Each region has five town sites on ring 2, each with a different genre and never
            // adjacent to another.
            const auto sites = town_sites(seed, k);
            ASSERT_EQ(sites.size(), 5u);
            const Coord c = region_center(seed, k);
            std::set<std::string> genres;
            for (std::size_t i = 0; i < sites.size(); ++i) {
                const auto& [g, s] = sites[i];
                genres.insert(g);
                EXPECT_EQ(dist(s.x - c.x, s.y - c.y), 2);
                EXPECT_EQ(town_at(seed, s.x, s.y), g);
                EXPECT_EQ(plan_key(seed, s.x, s.y), g);
                // Town chunks sit at depth 4k + 2, one below the hub's 4k.
                EXPECT_EQ(depth(seed, s.x, s.y), 4 * k + 2);
                for (std::size_t j = 0; j < i; ++j) {
                    const Coord o = sites[j].second;
                    EXPECT_GT(dist(s.x - o.x, s.y - o.y), 1) << "towns touch";
                }
            }
            EXPECT_EQ(genres.size(), 5u);
            EXPECT_FALSE(town_at(seed, c.x, c.y));
        }
}

TEST(WildsTowns, NodesOfPlanAndGeneratedChunks) {
    // A pinned node for seed 4 at the origin chunk.
    EXPECT_EQ(node_world(4, 0, 0), (Coord{11, 12}));
    for (std::int64_t seed = 0; seed < 10; ++seed) {
        for (const auto& [g, s] : town_sites(seed, 1)) {
            const Point n = towns::plan(g).node;
            // In a town chunk the node is the chunk origin, 24 times the chunk coordinates, plus
            // the town plan's node.
            EXPECT_EQ(node_world(seed, s.x, s.y), (Coord{24 * s.x + n.x, 24 * s.y + n.y}));
        }
        for (std::int64_t ci = -3; ci < 3; ++ci) {
            const Coord n = node_world(seed, ci, 40);
            const Coord l = local_of(n.x, n.y);
            EXPECT_EQ(chunk_of(n.x, n.y), (Coord{ci, 40}));
            // In generated chunks the node stays within locals 7 to 15, clear of the chunk edges.
            EXPECT_TRUE(l.x >= 7 && l.x <= 15 && l.y >= 7 && l.y <= 15);
        }
    }
}

TEST(WildsNames, LapsAndFixedNames) {
    for (std::int64_t seed : {0, 1, 77, -5}) {
        EXPECT_EQ(hub_name(seed, 0), "Crossroads");
        EXPECT_EQ(region_name(seed, 0), "Crossroads Region");
        EXPECT_EQ(champion_name(seed, 0), "Max Score");
        // Names repeat in laps: hubs every 12 regions with "New ", champions every 8 with " II",
        // leaders every 6, and town names every 5 with "New " and then "Far ".
        EXPECT_EQ(hub_name(seed, 13), "New " + hub_name(seed, 1));
        EXPECT_EQ(champion_name(seed, 9), champion_name(seed, 1) + " II");
        std::set<std::string> hubs;
        for (int k = 1; k <= 12; ++k) hubs.insert(hub_name(seed, k));
        EXPECT_EQ(hubs.size(), 12u);
        for (const auto& row : LEADER_TOWNS) {
            EXPECT_EQ(leader_name(seed, 0, row.genre), row.leader);
            EXPECT_EQ(leader_name(seed, 7, row.genre), leader_name(seed, 1, row.genre) + " II");
            EXPECT_EQ(town_name(seed, row.genre, 5), "New " + town_name(seed, row.genre, 0));
            std::set<std::string> names;
            for (int k = 0; k < 5; ++k) names.insert(town_name(seed, row.genre, k));
            EXPECT_EQ(names.size(), 5u);
            EXPECT_EQ(town_name(seed, row.genre, 10), "Far " + town_name(seed, row.genre, 0));
        }
    }
    // The first name of a rotation follows the seed's hash.
    EXPECT_EQ(hub_name(3, 1), std::string(HUB_NAMES[wild_hash(3, 16) % 12]));
}

TEST(WildsNames, PlaceNames) {
    const std::int64_t seed = 12;
    EXPECT_EQ(place_name(seed, 0, 0, "forest"), "Crossroads");
    // A chunk outside every region is called "Deep Woods".
    EXPECT_EQ(place_name(seed, -20, 0, "forest"), "Deep Woods");
    const Coord h = region_center(seed, 1);
    EXPECT_EQ(place_name(seed, h.x, h.y, "forest"), hub_name(seed, 1));
    const auto sites = town_sites(seed, 1);
    const auto& [g, s] = sites[0];
    EXPECT_EQ(place_name(seed, s.x, s.y, "spooky"), town_name(seed, g, 1));
    // A generated chunk: a prefix and a suffix of the biome, one blank between.
    // The exit chunk is never a plan chunk.
    const Coord a = exit_link(seed, 1).first;
    for (const std::string_view biome : {"forest", "spooky", "sand"}) {
        const std::string name = place_name(seed, a.x, a.y, biome);
        const auto blank = name.find(' ');
        ASSERT_NE(blank, std::string::npos);
        const auto& pre = place_prefixes(biome);
        const auto& suf = place_suffixes(biome);
        EXPECT_NE(std::find(pre.begin(), pre.end(), name.substr(0, blank)), pre.end()) << name;
        EXPECT_NE(std::find(suf.begin(), suf.end(), name.substr(blank + 1)), suf.end()) << name;
    }
    EXPECT_EQ(feature_name("shrine"), "Warp Shrine");
    EXPECT_EQ(feature_name("void"), "Deep Woods");
}

TEST(WildsNames, Direction) {
    const std::pair<Coord, std::string_view> cases[] = {
        {{1, -1}, "north-east"}, {{0, 2}, "south"},      {{-3, 0}, "west"},   {{0, 0}, "here"},
        {{5, 0}, "east"},        {{0, -1}, "north"},     {{-2, 2}, "south-west"}, {{-1, -1}, "north-west"},
        {{3, 1}, "east"},        {{3, 2}, "south-east"}, {{1, 3}, "south"},  {{-4, -1}, "west"},
    };
    // A small sideways part is ignored: (3, 1) reads "east" while (3, 2) reads "south-east", and
    // (0, 0) reads "here".
    for (const auto& [d, word] : cases) EXPECT_EQ(direction(d.x, d.y), word) << d.x << "," << d.y;
}

TEST(WildsIds, TheArchLeadsToTown) {
    ASSERT_EQ(GATE_TARGETS.size(), 1u);
    // The one gate leads to the town at (25, 38) facing up; arriving from town places the player
    // one tile below the gate.
    EXPECT_EQ(GATE_TARGETS.at(GATE_TOWN), (world::WarpTarget{"town", 25, 38, "up"}));
    EXPECT_EQ(ARRIVE_FROM_TOWN, (Point{GATE_TOWN.x, GATE_TOWN.y + 1}));
}

TEST(WildsIds, WrittenAndReadBack) {
    // Region 0 halls use fixed map names; later regions use "rhall:k:GENRE".
    EXPECT_EQ(hall_id("JUMP", 0), "school");
    EXPECT_EQ(hall_id("SPOOK", 0), "manor");
    EXPECT_EQ(hall_id("SPOOK", 3), "rhall:3:SPOOK");
    EXPECT_EQ(dome_id(4), "rdome:4");
    EXPECT_EQ(house_id(-2, 5, 1), "house:-2:5:1");
    EXPECT_EQ(npc_id(-3, 2, 0), "w-3_2_0");
    // Cabin residents' ids add 100 to the door index, matching the quest numbers in the wildmap
    // tests.
    EXPECT_EQ(house_npc_id(1, 2, 3), "w1_2_103");
    EXPECT_EQ(warp_key(-1, 4), "w:-1:4");
    EXPECT_EQ(parse_warp_key("w:-1:4"), (Coord{-1, 4}));
    // Keys must be "w:" and two plain integers: no plus sign, leading zero, "-0" or spaces.
    for (const char* bad : {"w:1", "w:+1:2", "w:01:2", "w:-0:2", "w: 1:2", "town", "w:1:2:3", "x:1:2"})
        EXPECT_FALSE(parse_warp_key(bad)) << bad;

    // "school" parses as the region 0 JUMP hall; house ids carry chunk and door, with empty hall
    // fields.
    EXPECT_EQ(parse_interior("school"), (Interior{"hall", 0, "JUMP", 0, 0, 0}));
    EXPECT_EQ(parse_interior("rhall:3:SPOOK"), (Interior{"hall", 3, "SPOOK", 0, 0, 0}));
    EXPECT_EQ(parse_interior("house:-2:5:1"), (Interior{"house", 0, {}, -2, 5, 1}));
    for (const char* bad : {"dome", "wilds", "rhall:0:JUMP", "rhall:1:jump", "rdome:0", "rdome:+1",
                            "house:1:2:-1", "house:01:2:0", "rhall:1:JUMP:2"})
        EXPECT_FALSE(parse_interior(bad)) << bad;
}

TEST(WildsIds, HallDoorsAndBounds) {
    const std::int64_t seed = 31;
    const auto door = hall_door(seed, "school");
    ASSERT_TRUE(door);
    Coord site;
    for (const auto& [g, s] : town_sites(seed, 0))
        if (g == "JUMP") site = s;
    // The region 0 JUMP hall door is at local (8, 8) of that town's chunk.
    EXPECT_EQ(*door, (Coord{24 * site.x + 8, 24 * site.y + 8}));
    const Coord h = region_center(seed, 2);
    // The dome door is at local (8, 9) of the hub chunk, and leaving puts the player one tile
    // below it, facing down.
    EXPECT_EQ(hall_door(seed, "rdome:2"), (Coord{24 * h.x + 8, 24 * h.y + 9}));
    EXPECT_TRUE(hall_door(seed, "rhall:5:BRAIN"));
    EXPECT_EQ(hall_exit(seed, "rdome:2"), (world::WarpTarget{"wilds", int(24 * h.x + 8), int(24 * h.y + 10), "down"}));
    EXPECT_FALSE(hall_exit(seed, "rhall:999999999:JUMP"));
    EXPECT_FALSE(hall_exit(seed, "house:1:1:0"));
    EXPECT_FALSE(hall_door(seed, "house:0:0:0"));
    EXPECT_FALSE(hall_door(seed, "dome"));
    // Ids from a save far beyond the Wilds answer none without growing the chain.
    EXPECT_FALSE(hall_door(seed, "rhall:999999999:JUMP"));
    EXPECT_FALSE(hall_door(seed, "rdome:9223372036854775807"));
    EXPECT_FALSE(region_known(seed, 9003));
    EXPECT_TRUE(region_known(seed, 100));
    // Coordinates at the int64 limits belong to no region.
    EXPECT_FALSE(region_of(seed, INT64_MAX, 0));
    EXPECT_FALSE(region_of(seed, INT64_MIN, INT64_MIN));
}

TEST(WildsProgress, MedalsAndOpenGates) {
    state::GameState st;
    EXPECT_TRUE(medals_in(st, 2).empty());
    // Asking for a region's medals does not create an entry for it.
    EXPECT_FALSE(st.region_medals.contains("2"));
    add_medal(st, 0, "JUMP");
    add_medal(st, 0, "JUMP");
    // Region 0 medals go to st.medals and others to region_medals under the region number as text;
    // repeated medals are kept once.
    add_medal(st, 2, "BLAST");
    add_medal(st, 2, "SPOOK");
    add_medal(st, 2, "BLAST");
    EXPECT_EQ(st.medals, (std::vector<std::string>{"JUMP"}));
    EXPECT_EQ(medals_in(st, 2), (std::vector<std::string>{"BLAST", "SPOOK"}));
    EXPECT_EQ(st.region_medals.size(), 1u);
    st.flags = {"champion", "champion_r2"};
    // The two flags give 1, not 2: champion_r2 does not count while champion_r1 is missing.
    EXPECT_EQ(open_upto(st.flags), 1);
}

}  // namespace
