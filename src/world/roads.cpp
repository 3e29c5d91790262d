/*
 * Roads between chunks of the Wilds are laid out per region. build_tree makes a breadth-first
 * spanning tree rooted at the region's hub, visiting neighbours in a seeded order. has_edge
 * decides which touching chunks are walkable: tree edges, anything touching a hub or town,
 * cross-region links, and a seeded 30% of the rest. road_edges keeps only the tree paths from each
 * town site, the exit chunk and the entry chunk back to the hub, and path_tiles turns one chunk
 * link into two-wide world tiles shaped like a Z. Trees and road sets are memoised per seed and
 * region.
 */
#include "world/roads.hpp"

#include <algorithm>
#include <map>

namespace zt::roads {

using wilds::CHUNK;

namespace {

// This order is the tie-break before the seeded sort in build_tree, and it is the output order of
// neighbours.
constexpr Coord SIDES[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};  // east, west, south, north

// True only for a single step along one axis; equal or diagonal chunks are not touching.
bool touching(Coord a, Coord b) {
    const Coord d = b - a;
    return (d.x == 0 && (d.y == 1 || d.y == -1)) || (d.y == 0 && (d.x == 1 || d.x == -1));
}

using Tree = std::map<Coord, std::optional<Coord>>;

// Breadth-first from the hub; each chunk's neighbours in a seeded order.
Tree build_tree(std::int64_t seed, int k) {
    const Coord hub = wilds::region_center(seed, k);
    // The hub is the root and the only chunk with no parent.
    Tree tree{{hub, std::nullopt}};
    std::vector<Coord> queue{hub};
    // The queue grows while it is read; indexing it, rather than popping, keeps every visited
    // chunk in breadth-first order.
    for (std::size_t qi = 0; qi < queue.size(); ++qi) {
        const Coord n = queue[qi];
        std::vector<std::pair<double, Coord>> next;
        for (const Coord d : SIDES) {
            const Coord p = n + d;
            // The key depends on both the candidate and the chunk it would hang from, so the same
            // chunk can sort differently under different parents.
            next.emplace_back(wilds::r01(seed, wilds::TAG_PARENT, p.x, p.y, n.x, n.y), p);
        }
        // stable_sort keeps the SIDES order for equal keys, so the result does not depend on sort
        // internals.
        std::stable_sort(next.begin(), next.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [key, p] : next) {
            // The first chunk to reach a candidate becomes its parent. Chunks of other regions are
            // skipped, so the tree never leaves region k.
            if (tree.count(p) || wilds::region_of(seed, p.x, p.y) != k) continue;
            tree.emplace(p, n);
            queue.push_back(p);
        }
    }
    return tree;
}

// Trees and road sets are remembered per (seed, region); a bounded memo, results unchanged.
const Tree& tree_of(std::int64_t seed, int k) {
    static std::map<std::pair<std::int64_t, int>, Tree> memo;
    if (auto it = memo.find({seed, k}); it != memo.end()) return it->second;
    // At 256 entries everything is dropped before the new tree goes in; a reference returned
    // earlier is only valid until a call that misses the memo.
    if (memo.size() >= 256) memo.clear();
    return memo.emplace(std::pair{seed, k}, build_tree(seed, k)).first->second;
}

// A two-tile-tall band from the smaller x to the larger x plus one. For example, x0=5, x1=3 and
// y=10 gives columns 3 to 6 on rows 10 and 11, eight tiles; corners shared with the next run
// appear twice.
void horizontal(std::vector<Coord>& out, std::int64_t x0, std::int64_t x1, std::int64_t y) {
    for (std::int64_t x = std::min(x0, x1); x <= std::max(x0, x1) + 1; ++x) {
        out.push_back({x, y});
        out.push_back({x, y + 1});
    }
}

void vertical(std::vector<Coord>& out, std::int64_t y0, std::int64_t y1, std::int64_t x) {
    for (std::int64_t y = std::min(y0, y1); y <= std::max(y0, y1) + 1; ++y) {
        out.push_back({x, y});
        out.push_back({x + 1, y});
    }
}

// A Z of three two-wide runs from node a to node b; the middle run crosses at `mid`
// (a column when the chunks sit side by side in a row, else a row).
void z_runs(std::vector<Coord>& out, bool across, Coord a, Coord b, std::int64_t mid) {
    // Across: east-west along a's row to column mid, north-south at mid, then east-west along b's
    // row. Otherwise the same with the axes swapped.
    if (across) {
        horizontal(out, a.x, mid, a.y);
        vertical(out, a.y, b.y, mid);
        horizontal(out, mid, b.x, b.y);
    } else {
        vertical(out, a.y, mid, a.x);
        horizontal(out, a.x, b.x, mid);
        vertical(out, mid, b.y, b.x);
    }
}

bool has_plan(std::int64_t seed, Coord c) { return wilds::plan_key(seed, c.x, c.y).has_value(); }

}  // namespace

// Coord's operator< decides the order, so a link looked up from either end finds the same set
// entry.
Link ordered(Coord a, Coord b) { return a < b ? Link{a, b} : Link{b, a}; }

// nullopt for a chunk outside every region, for the hub itself, and for a chunk its region's tree
// never reached.
std::optional<Coord> parent(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    const auto k = wilds::region_of(seed, ci, cj);
    if (!k) return std::nullopt;
    const Tree& tree = tree_of(seed, *k);
    const auto it = tree.find(Coord{ci, cj});
    return it == tree.end() ? std::nullopt : it->second;
}

// Every check is symmetric in a and b (the random draw uses the ordered pair), so has_edge(a, b)
// equals has_edge(b, a). Chunks in different regions connect only through link_between.
bool has_edge(std::int64_t seed, Coord a, Coord b) {
    if (!touching(a, b)) return false;
    const auto ka = wilds::region_of(seed, a.x, a.y), kb = wilds::region_of(seed, b.x, b.y);
    if (!ka || !kb) return false;
    if (*ka != *kb) return wilds::link_between(seed, a, b).has_value();
    if (parent(seed, a.x, a.y) == b || parent(seed, b.x, b.y) == a) return true;
    if (wilds::is_hub(seed, a.x, a.y) || wilds::is_hub(seed, b.x, b.y)) return true;
    if (wilds::town_at(seed, a.x, a.y) || wilds::town_at(seed, b.x, b.y)) return true;
    const auto [lo, hi] = ordered(a, b);
    return wilds::r01(seed, wilds::TAG_EDGE, lo.x, lo.y, hi.x, hi.y) < 0.3;
}

std::vector<Coord> neighbours(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    const Coord c{ci, cj};
    std::vector<Coord> out;
    for (const Coord d : SIDES)
        if (has_edge(seed, c, c + d)) out.push_back(c + d);
    return out;
}

// The set is returned by copy; the memo behaves like tree_of's, clearing at 256 entries before the
// new insert.
std::set<Link> road_edges(std::int64_t seed, int k) {
    static std::map<std::pair<std::int64_t, int>, std::set<Link>> memo;
    if (auto it = memo.find({seed, k}); it != memo.end()) return it->second;

    std::vector<Coord> starts;
    // The exit link's first chunk is used, so starts holds the town sites, the exit chunk and, if
    // present, the entry chunk.
    for (const auto& [genre, site] : wilds::town_sites(seed, k)) starts.push_back(site);
    starts.push_back(wilds::exit_link(seed, k).first);
    if (const auto entry = wilds::entry_chunk(seed, k)) starts.push_back(*entry);
    std::set<Link> edges;
    // Each start climbs parent by parent to the hub; shared stretches go into the set once. A
    // start missing from the tree adds nothing.
    for (Coord c : starts)
        while (const auto up = parent(seed, c.x, c.y)) {
            edges.insert(ordered(c, *up));
            c = *up;
        }
    if (memo.size() >= 256) memo.clear();
    memo.emplace(std::pair{seed, k}, edges);
    return edges;
}

bool is_road(std::int64_t seed, Coord a, Coord b) {
    // A cross-region link is always a road. Otherwise only a's region's set is consulted.
    if (wilds::link_between(seed, a, b)) return true;
    const auto k = wilds::region_of(seed, a.x, a.y);
    return k && road_edges(seed, *k).count(ordered(a, b)) > 0;
}

std::vector<Coord> path_tiles(std::int64_t seed, Coord a, Coord b) {
    std::vector<Coord> out;
    // Nothing for chunks that do not touch, so callers get an empty path, not an error.
    if (!touching(a, b)) return out;

    if (const auto k = wilds::link_between(seed, a, b)) {
        // The road out leaves along the exit chunk's node row (or column), through the
        // gate, and bends only past the border.
        const auto [A, B] = wilds::exit_link(seed, *k);
        const Coord d = B - A;
        const bool across = d.y == 0;
        // border is the world coordinate where the larger chunk begins. The middle run occupies
        // mid and mid + 1: going forward that is border + 1 and border + 2, and going backward
        // border - 3 and border - 2. Either way it lies inside B's chunk.
        const std::int64_t border = CHUNK * (across ? std::max(A.x, B.x) : std::max(A.y, B.y));
        const bool forward = across ? d.x > 0 : d.y > 0;
        z_runs(out, across, wilds::node_world(seed, A.x, A.y), wilds::node_world(seed, B.x, B.y),
               forward ? border + 1 : border - 3);
        return out;
    }

    const auto [lo, hi] = ordered(a, b);
    const bool across = lo.y == hi.y;
    const std::int64_t border = CHUNK * (across ? hi.x : hi.y);
    Rng r = wilds::rng(seed, wilds::TAG_BEND, lo.x, lo.y, hi.x, hi.y);
    // A seeded offset from randint(-3, 1) around the shared border; the draw happens even when a
    // plan chunk overrides it below, so the later draws stay fixed.
    std::int64_t mid = border + r.randint(-3, 1);
    // The bend stays out of a plan chunk, so a path meets a town on its road stub.
    if (has_plan(seed, hi)) {
        const std::int64_t step = r.randint(0, 1);
        mid = border - 3 - step;
    } else if (has_plan(seed, lo)) {
        const std::int64_t step = r.randint(0, 1);
        mid = border + 1 + step;
    }
    z_runs(out, across, wilds::node_world(seed, lo.x, lo.y), wilds::node_world(seed, hi.x, hi.y), mid);
    return out;
}

// Nodes are listed in breadth-first order with their step counts, so counts never decrease. Nodes
// at max_steps are listed but not expanded, so max_steps 0 returns only start.
std::vector<std::pair<Coord, int>> bfs_nodes(std::int64_t seed, Coord start, int max_steps) {
    const auto k = wilds::region_of(seed, start.x, start.y);
    std::vector<std::pair<Coord, int>> reached{{start, 0}};
    std::set<Coord> seen{start};
    for (std::size_t qi = 0; qi < reached.size(); ++qi) {
        const auto [n, steps] = reached[qi];
        if (steps >= max_steps) continue;
        for (const Coord b : neighbours(seed, n.x, n.y)) {
            // A chunk already seen or in another region is skipped, so each reached chunk appears
            // once with its smallest step count.
            if (seen.count(b) || wilds::region_of(seed, b.x, b.y) != k) continue;
            seen.insert(b);
            reached.emplace_back(b, steps + 1);
        }
    }
    return reached;
}

}  // namespace zt::roads
