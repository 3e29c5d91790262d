/*
 * Tests the road network between wilds chunks: per-region trees rooted at each hub through parent,
 * symmetric links from has_edge, the two-wide tile paths from path_tiles, and the breadth-first
 * walk bfs_nodes. The checks cover full reachability inside a region, hub and exit links with
 * stone roads to the hub, gates lying on the road out, the columns where paths bend, walk order
 * and depth limits, and results that do not depend on call order or on memos being refilled.
 */
#include <gtest/gtest.h>

#include <set>

#include "world/roads.hpp"

using namespace zt;
using namespace zt::roads;
using wilds::Coord;

namespace {

// The chunks of region k.
std::vector<Coord> region_chunks(std::int64_t seed, int k) {
    std::vector<Coord> out;
    const Coord c = wilds::region_center(seed, k);
    for (std::int64_t dy = -3; dy <= 3; ++dy)
        for (std::int64_t dx = -3; dx <= 3; ++dx)
            if (wilds::region_of(seed, c.x + dx, c.y + dy) == k) out.push_back({c.x + dx, c.y + dy});
    return out;
}

TEST(WildsRoads, EveryNodeOfARegionReachable) {
    for (std::int64_t seed = 0; seed < 40; ++seed)
        for (int k = 0; k < 5; ++k) {
            const Coord hub = wilds::region_center(seed, k);
            const auto chunks = region_chunks(seed, k);
            // With limit 100, the walk from the hub must reach exactly the region's chunks, no
            // more and no fewer.
            const auto reached = bfs_nodes(seed, hub, 100);
            EXPECT_EQ(reached.size(), chunks.size()) << seed << " region " << k;
            // The tree: every chunk but the hub has a joined parent one step nearer.
            for (const Coord c : chunks) {
                const auto up = parent(seed, c.x, c.y);
                if (c == hub) {
                    // Only the hub has no parent.
                    EXPECT_FALSE(up);
                    continue;
                }
                ASSERT_TRUE(up);
                EXPECT_TRUE(has_edge(seed, c, *up));
                EXPECT_EQ(wilds::region_of(seed, up->x, up->y), k);
            }
        }
}

TEST(WildsRoads, LinksHubsTownsAndTheRoadOut) {
    for (std::int64_t seed = 0; seed < 40; ++seed) {
        // The Crossroads has no northern link: (0, -1) is no region's.
        EXPECT_FALSE(has_edge(seed, {0, 0}, {0, -1}));
        for (int k = 0; k < 4; ++k) {
            const Coord hub = wilds::region_center(seed, k);
            for (const Coord d : {Coord{1, 0}, Coord{-1, 0}, Coord{0, 1}, Coord{0, -1}}) {
                // The hub is linked to each side neighbour that belongs to its own region.
                if (wilds::region_of(seed, hub.x + d.x, hub.y + d.y) == k) {
                    EXPECT_TRUE(has_edge(seed, hub, hub + d));
                }
            }
            const auto [a, b] = wilds::exit_link(seed, k);
            EXPECT_TRUE(has_edge(seed, a, b));
            EXPECT_TRUE(has_edge(seed, b, a));
            // The road out is linked both ways and is a stone road.
            EXPECT_TRUE(is_road(seed, b, a));
            // The exit and each town reach the hub by stone road.
            const auto roads = road_edges(seed, k);
            std::vector<Coord> starts{a};
            for (const auto& [g, s] : wilds::town_sites(seed, k)) starts.push_back(s);
            for (Coord c : starts) {
                int guard = 0;
                // Climbs the parent chain to the hub; each step must be a road edge keyed by the
                // ordered pair, and guard stops the loop after 60 steps if the chain never reaches
                // the hub.
                while (c != hub && guard++ < 60) {
                    const auto up = parent(seed, c.x, c.y);
                    ASSERT_TRUE(up);
                    EXPECT_TRUE(roads.count(ordered(c, *up)));
                    EXPECT_TRUE(is_road(seed, *up, c));
                    c = *up;
                }
                EXPECT_EQ(c, hub);
            }
            // No other pair of regions is joined.
            const Coord other = b + (b - a);
            if (wilds::region_of(seed, other.x, other.y) == k + 1) {
                EXPECT_FALSE(has_edge(seed, a, other));
            }
        }
        // Chunks (0, 0) and (2, 0) are two apart, so they must not be linked.
        EXPECT_FALSE(has_edge(seed, {0, 0}, {2, 0}));  // not side by side
    }
}

bool contains(const std::vector<Coord>& tiles, Coord t) {
    return std::find(tiles.begin(), tiles.end(), t) != tiles.end();
}

TEST(WildsRoads, GatesLieOnTheRoadOut) {
    for (std::int64_t seed = 0; seed < 60; ++seed)
        for (int k = 0; k < 4; ++k) {
            const auto [a, b] = wilds::exit_link(seed, k);
            const auto tiles = path_tiles(seed, b, a);
            // The road out's tiles must come out the same whichever end is asked first, and must
            // include every gate tile.
            EXPECT_EQ(tiles, path_tiles(seed, a, b));
            for (const Coord g : wilds::gate_tiles(seed, k)) EXPECT_TRUE(contains(tiles, g)) << seed << " " << k;
            // The bend is past the border: inside the next region's entry chunk.
            const Coord d = b - a;
            // Only an eastward road out is checked: tiles off both nodes' two-tile rows form the
            // vertical run, which must sit at column border + 1 or + 2; for b.x = 3 the border is
            // 72, so the run lies at 73 or 74.
            if (d.x == 1) {
                const std::int64_t border = 24 * b.x;
                const Coord na = wilds::node_world(seed, a.x, a.y), nb = wilds::node_world(seed, b.x, b.y);
                if (na.y != nb.y) {
                    for (const Coord t : tiles) {
                        if (t.y != na.y && t.y != na.y + 1 && t.y != nb.y && t.y != nb.y + 1) {
                            EXPECT_TRUE(t.x == border + 1 || t.x == border + 2);
                        }
                    }
                }
            }
            // Both nodes are covered, and every tile is in one of the two chunks.
            for (const Coord c : {a, b}) {
                const Coord n = wilds::node_world(seed, c.x, c.y);
                EXPECT_TRUE(contains(tiles, n));
            }
            // Every tile belongs to chunk a or chunk b.
            for (const Coord t : tiles) {
                const Coord ch = wilds::chunk_of(t.x, t.y);
                EXPECT_TRUE(ch == a || ch == b);
            }
        }
}

TEST(WildsRoads, PathsAreTwoWideZsThatMeetPlansOnTheirStubs) {
    for (std::int64_t seed = 0; seed < 30; ++seed)
        for (int k = 0; k < 3; ++k)
            for (const Coord c : region_chunks(seed, k))
                for (const Coord n : neighbours(seed, c.x, c.y)) {
                    // Links that link_between reports are skipped here; the road-out test covers
                    // them.
                    if (wilds::link_between(seed, c, n)) continue;
                    const auto tiles = path_tiles(seed, c, n);
                    EXPECT_EQ(tiles, path_tiles(seed, n, c));
                    const std::set<Coord> set(tiles.begin(), tiles.end());
                    const auto [lo, hi] = ordered(c, n);
                    const Coord nl = wilds::node_world(seed, lo.x, lo.y), nh = wilds::node_world(seed, hi.x, hi.y);
                    for (const Coord t : {nl, nh}) {
                        EXPECT_TRUE(set.count(t));
                        // Each node tile and its diagonal (+1, +1) neighbour are on the path,
                        // which makes it two tiles wide at both ends.
                        EXPECT_TRUE(set.count(t + Coord{1, 1}));
                    }
                    // Only chunks side by side in one row are checked for where the path bends.
                    if (lo.y != hi.y) continue;
                    // Same row: the middle run keeps out of a plan chunk.
                    const std::int64_t border = 24 * hi.x;
                    std::set<std::int64_t> middle;
                    for (const Coord t : tiles)
                        if (t.y != nl.y && t.y != nl.y + 1 && t.y != nh.y && t.y != nh.y + 1) middle.insert(t.x);
                    if (middle.empty()) continue;
                    const std::int64_t m = *middle.begin();
                    EXPECT_EQ(middle.size(), 2u);
                    if (wilds::plan_key(seed, hi.x, hi.y)) {
                        // With border 48: a plan chunk on the high side puts the run at columns 44
                        // or 45, one on the low side puts it at 49 or 50, and otherwise it may
                        // start anywhere from 45 to 49.
                        EXPECT_TRUE(m == border - 4 || m == border - 3) << m - border;
                    } else if (wilds::plan_key(seed, lo.x, lo.y)) {
                        EXPECT_TRUE(m == border + 1 || m == border + 2) << m - border;
                    } else {
                        EXPECT_TRUE(m >= border - 3 && m <= border + 1) << m - border;
                    }
                }
}

TEST(WildsRoads, BreadthFirstCountsAndLimits) {
    const std::int64_t seed = 17;
    const auto zero = bfs_nodes(seed, {0, 0}, 0);
    ASSERT_EQ(zero.size(), 1u);
    // bfs_nodes yields (chunk, depth) pairs; with limit 0 only the start comes back, at depth 0.
    EXPECT_EQ(zero[0], (std::pair<Coord, int>{{0, 0}, 0}));
    const auto one = bfs_nodes(seed, {0, 0}, 1);
    // With limit 1 the walk adds every neighbour of the start.
    EXPECT_EQ(one.size(), 1 + neighbours(seed, 0, 0).size());
    const auto all = bfs_nodes(seed, {0, 0}, 100);
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_GE(all[i].second, all[i - 1].second);  // breadth-first order
        EXPECT_EQ(wilds::region_of(seed, all[i].first.x, all[i].first.y), 0);
    }
    // From (-20, 0) the walk yields only the start, even with limit 5.
    const auto outside = bfs_nodes(seed, {-20, 0}, 5);
    EXPECT_EQ(outside.size(), 1u);
}

TEST(WildsRoads, SameResultsWhateverTheOrder) {
    const std::int64_t seed = 4242;
    // Records each chunk's neighbours and path tiles for regions 0 to 2, keyed by chunk, so the
    // order of visits does not affect the comparison.
    const auto snapshot = [&](bool reverse) {
        std::vector<Coord> chunks;
        for (int k = 0; k < 3; ++k)
            for (const Coord c : region_chunks(seed, k)) chunks.push_back(c);
        if (reverse) std::reverse(chunks.begin(), chunks.end());
        std::map<Coord, std::pair<std::vector<Coord>, std::vector<Coord>>> out;
        for (const Coord c : chunks) {
            const auto ns = neighbours(seed, c.x, c.y);
            std::vector<Coord> tiles;
            for (const Coord n : ns)
                for (const Coord t : path_tiles(seed, c, n)) tiles.push_back(t);
            out[c] = {ns, tiles};
        }
        return out;
    };
    const auto forward = snapshot(false);
    // Crowd the memos with other seeds so the trees are built again.
    for (std::int64_t s = 0; s < 300; ++s) (void)parent(100000 + s, 1, 0);
    EXPECT_EQ(snapshot(true), forward);
}

}  // namespace
