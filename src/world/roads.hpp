#pragma once
// The Wilds' road graph: which neighbouring chunks are joined, which joins are stone
// roads, and the world tiles each two-wide path covers. Pure functions of the seed.
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "world/wilds.hpp"

namespace zt::roads {

using wilds::Coord;
// A join between two side-by-side chunks, (lo, hi) in ascending order.
using Link = std::pair<Coord, Coord>;

Link ordered(Coord a, Coord b);

// The chunk one step nearer the hub in its region's road tree; none at a hub and outside.
std::optional<Coord> parent(std::int64_t seed, std::int64_t ci, std::int64_t cj);
// Whether the side-by-side chunks a and b are joined (false for chunks that do not touch).
bool has_edge(std::int64_t seed, Coord a, Coord b);
// The joined neighbours, tested east, west, south, north.
std::vector<Coord> neighbours(std::int64_t seed, std::int64_t ci, std::int64_t cj);
// Region k's stone-road links: every town's, the exit's and the entry's way to the hub.
std::set<Link> road_edges(std::int64_t seed, int k = 0);
bool is_road(std::int64_t seed, Coord a, Coord b);
// The tiles of the path between the nodes of a and b; may repeat a tile (use as a set).
std::vector<Coord> path_tiles(std::int64_t seed, Coord a, Coord b);
// Chunks of start's region reachable within max_steps links, in the order reached,
// each with its number of links from start.
std::vector<std::pair<Coord, int>> bfs_nodes(std::int64_t seed, Coord start, int max_steps);

}  // namespace zt::roads
