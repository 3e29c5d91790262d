// The region chain, membership, gates, town sites and nodes.
#include <algorithm>
#include <map>

#include "platform/mathx.hpp"
#include "world/towns.hpp"
#include "world/wilds.hpp"

namespace zt::wilds {

namespace {

// The y axis grows southward here: NORTH lowers y by one and SOUTH raises it.
constexpr Coord EAST{1, 0}, NORTH{0, -1}, SOUTH{0, 1};

// One per world seed, grown on demand and never dropped. Each step depends only on the
// seed, k and the steps before it, so the chain is the same whatever asks first.
struct Chain {
    std::vector<Coord> blocks{Coord{0, 0}};
    // dirs[k] and offs[k] describe the step from region k to region k + 1, so both always hold one
    // entry fewer than blocks.
    std::vector<Coord> dirs;
    std::vector<std::int64_t> offs;
    // Maps each block to its region number. Since the path never revisits a block, each block has
    // exactly one entry.
    std::map<Coord, int> index{{Coord{0, 0}, 0}};
};

// Default-constructs a one-block chain the first time a seed is asked for. std::map nodes never
// move, so the returned reference stays valid as other seeds are added.
Chain& chain_of(std::int64_t seed) {
    static std::map<std::int64_t, Chain> chains;
    return chains[seed];
}

// Appends one region, drawn from a generator keyed on the seed and the new step's index k. The
// loop counts the trailing run of non-east steps. North or south is offered only when that run is
// under two, and never as the reverse of the last step. EAST is listed twice in the options. For
// example, dirs [E, N] gives run 1 and options {E, E, N}, while [E, N, N] gives only {E, E}.
// Because x never falls and no step reverses within a column, no block repeats.
void extend(std::int64_t seed, Chain& c) {
    const int k = static_cast<int>(c.blocks.size()) - 1;
    Rng r = rng(seed, TAG_REGION, k);
    std::size_t run = 0;
    while (run < c.dirs.size() && c.dirs[c.dirs.size() - 1 - run] != EAST) ++run;
    std::vector<Coord> options = {EAST, EAST};
    if (run < 2) {
        const Coord last = c.dirs.empty() ? EAST : c.dirs.back();
        if (last != SOUTH) options.push_back(NORTH);
        if (last != NORTH) options.push_back(SOUTH);
    }
    const Coord d = r.choice(options);
    c.dirs.push_back(d);
    const std::int64_t off = r.randint(-2, 2);
    c.offs.push_back(off);
    const Coord next = c.blocks.back() + d;
    c.blocks.push_back(next);
    c.index[next] = k + 1;
}

// Makes sure region k's block and its step to region k + 1 exist.
Chain& chain_upto(std::int64_t seed, int k) {
    Chain& c = chain_of(seed);
    while (c.blocks.size() < static_cast<std::size_t>(k) + 2) extend(seed, c);
    return c;
}

// At least one step in three is east, so a region this far along lies beyond the bound
// whatever the seed; testing that first keeps an id from a save from growing the chain.
constexpr std::int64_t MAX_REGION = 3 * (MAX_BLOCK_X + 1);

// Chunks this far out are far beyond every block; the bound keeps 24·ci and ci + 3 defined.
constexpr std::int64_t MAX_CHUNK = std::int64_t{1} << 40;

}  // namespace

Coord region_block(std::int64_t seed, int k) { return chain_upto(seed, k).blocks[static_cast<std::size_t>(k)]; }

// Region centres are in chunk coordinates: BLOCK chunks per block step.
Coord region_center(std::int64_t seed, int k) {
    const Coord b = region_block(seed, k);
    return {BLOCK * b.x, BLOCK * b.y};
}

// True while region k's block still lies within the eastern bound MAX_BLOCK_X.
bool region_known(std::int64_t seed, std::int64_t k) {
    if (k < 0 || k >= MAX_REGION) return false;
    return region_block(seed, static_cast<int>(k)).x <= MAX_BLOCK_X;
}

// Returns the chunk pair the path crosses from region k into region k + 1. a is HALF chunks from
// k's centre along the step, shifted sideways by the offset clamped to -1..1, and b is the next
// chunk along the step. For example, centre (0, 0), step EAST and offset 2 give a = (HALF, 1) and
// b = (HALF + 1, 1).
std::pair<Coord, Coord> exit_link(std::int64_t seed, int k) {
    const Chain& c = chain_upto(seed, k);
    const Coord d = c.dirs[static_cast<std::size_t>(k)];
    const std::int64_t off = std::clamp<std::int64_t>(c.offs[static_cast<std::size_t>(k)], -1, 1);
    const Coord b = c.blocks[static_cast<std::size_t>(k)];
    const Coord center{BLOCK * b.x, BLOCK * b.y};
    const Coord p = d.y == 0 ? Coord{0, 1} : Coord{1, 0};
    const Coord a{center.x + HALF * d.x + p.x * off, center.y + HALF * d.y + p.y * off};
    return {a, a + d};
}

// Region 0 has no way in; every later region is entered at the far chunk of the previous region's
// exit pair.
std::optional<Coord> entry_chunk(std::int64_t seed, int k) {
    if (k <= 0) return std::nullopt;
    return exit_link(seed, k - 1).second;
}

std::optional<int> region_of(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    if (ci < -MAX_CHUNK || ci > MAX_CHUNK || cj < -MAX_CHUNK || cj > MAX_CHUNK) return std::nullopt;
    const Coord chunk{ci, cj};
    const Coord b = block_of(chunk);
    if (b.x < 0 || b.x > MAX_BLOCK_X) return std::nullopt;
    Chain& c = chain_of(seed);
    while (c.blocks.back().x <= b.x) extend(seed, c);
    const auto it = c.index.find(b);
    if (it == c.index.end() || chunk == VOID_CHUNK) return std::nullopt;
    const int k = it->second;
    // A chunk belongs to region k if it lies within CORE of the centre, or is k's exit chunk, or
    // is its entry chunk. Every other chunk in the block belongs to no region.
    if (dist(ci - BLOCK * b.x, cj - BLOCK * b.y) <= CORE) return k;
    if (chunk == exit_link(seed, k).first) return k;
    if (k > 0 && chunk == exit_link(seed, k - 1).second) return k;
    return std::nullopt;
}

int region_dist(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    const auto k = region_of(seed, ci, cj);
    // Chunks outside every region report 4.
    if (!k) return 4;
    const Coord h = region_center(seed, *k);
    return static_cast<int>(dist(ci - h.x, cj - h.y));
}

std::int64_t depth(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    const auto k = region_of(seed, ci, cj);
    // Four depth steps per region plus the distance from its centre. For example, region 2 at
    // distance 1 gives 9; a chunk in no region gives 0 + 4.
    return 4 * std::int64_t{k.value_or(0)} + region_dist(seed, ci, cj);
}

bool is_hub(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    const auto k = region_of(seed, ci, cj);
    return k && region_center(seed, *k) == Coord{ci, cj};
}

std::optional<int> link_between(std::int64_t seed, Coord a, Coord b) {
    const auto ka = region_of(seed, a.x, a.y), kb = region_of(seed, b.x, b.y);
    // Only the two chunks of one exit pair, in either order, count as a link, so both must lie in
    // different regions.
    if (!ka || !kb || *ka == *kb) return std::nullopt;
    const int k = std::min(*ka, *kb);
    const auto [x, y] = exit_link(seed, k);
    if ((x == a && y == b) || (x == b && y == a)) return k;
    return std::nullopt;
}

Coord gate_dir(std::int64_t seed, int k) {
    const auto [a, b] = exit_link(seed, k);
    return b - a;
}

// Both tiles lie in chunk a on its edge facing b, next to each other along that edge, starting at
// a's node. For example, an east step gives gx = CHUNK * b.x - 1, which is a's last tile column.
std::array<Coord, 2> gate_tiles(std::int64_t seed, int k) {
    const auto [a, b] = exit_link(seed, k);
    const Coord d = b - a;
    const Coord n = node_world(seed, a.x, a.y);
    if (d.y == 0) {
        const std::int64_t gx = d.x > 0 ? CHUNK * b.x - 1 : CHUNK * a.x;
        return {Coord{gx, n.y}, Coord{gx, n.y + 1}};
    }
    const std::int64_t gy = d.y > 0 ? CHUNK * b.y - 1 : CHUNK * a.y;
    return {Coord{n.x, gy}, Coord{n.x + 1, gy}};
}

Coord keeper_spot(std::int64_t seed, int k) {
    const Coord g = gate_tiles(seed, k)[0];
    const Coord d = gate_dir(seed, k);
    const Coord side = d.y == 0 ? Coord{0, -1} : Coord{-1, 0};
    // Two tiles back from the first gate tile into region k, then one tile north for an east-west
    // gate or one west for a north-south gate. For example, step (1, 0) and g = (gx, y) give (gx -
    // 2, y - 1).
    return {g.x - 2 * d.x + side.x, g.y - 2 * d.y + side.y};
}

std::optional<std::string> plan_key(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    // The origin chunk takes precedence over hub and town plans.
    if (ci == 0 && cj == 0) return "crossroads";
    if (is_hub(seed, ci, cj)) return "hub";
    return town_at(seed, ci, cj);
}

Coord node_world(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    if (const auto key = plan_key(seed, ci, cj)) {
        const Point n = towns::plan(*key).node;
        return {CHUNK * ci + n.x, CHUNK * cj + n.y};
    }
    // Unplanned chunks get a node at local offsets 7..15, fixed per seed and chunk.
    Rng r = rng(seed, TAG_NODE, ci, cj);
    const std::int64_t lx = r.randint(7, 15);
    const std::int64_t ly = r.randint(7, 15);
    return {CHUNK * ci + lx, CHUNK * cj + ly};
}

// Walks the square of side 2d + 1 around c: east along the top, south down the right, west along
// the bottom, north up the left, 2d tiles per side. For example, d = 2 gives 16 tiles.
std::vector<Coord> ring(Coord c, int d) {
    std::vector<Coord> out;
    if (d <= 0) return {c};
    out.reserve(static_cast<std::size_t>(8 * d));
    for (std::int64_t x = c.x - d; x <= c.x + d - 1; ++x) out.push_back({x, c.y - d});
    for (std::int64_t y = c.y - d; y <= c.y + d - 1; ++y) out.push_back({c.x + d, y});
    for (std::int64_t x = c.x + d; x >= c.x - d + 1; --x) out.push_back({x, c.y + d});
    for (std::int64_t y = c.y + d; y >= c.y - d + 1; --y) out.push_back({c.x - d, y});
    return out;
}

std::vector<std::pair<std::string, Coord>> town_sites(std::int64_t seed, int k) {
    // Asked for by every membership test near a town; a small bounded memo.
    static std::map<std::pair<std::int64_t, int>, std::vector<std::pair<std::string, Coord>>> memo;
    if (auto it = memo.find({seed, k}); it != memo.end()) return it->second;

    Rng r = rng(seed, TAG_TOWN, k);
    const auto around = ring(region_center(seed, k), 2);
    // The gaps sum to 16, the length of the ring at distance 2, so five steps wrap it exactly
    // once. For example, start 14 with gaps [3, 4, 3, 3, 3] picks ring places 14, 1, 5, 8 and 11.
    std::vector<std::int64_t> gaps = {3, 3, 3, 3, 4};
    r.shuffle(gaps);
    std::vector<std::string> genres(GENRE_ORDER.begin(), GENRE_ORDER.end());
    r.shuffle(genres);
    std::uint64_t i = r.below(16);
    std::vector<std::pair<std::string, Coord>> sites;
    for (std::size_t g = 0; g < genres.size(); ++g) {
        sites.emplace_back(genres[g], around[static_cast<std::size_t>(i % 16)]);
        i += static_cast<std::uint64_t>(gaps[g]);
    }
    // Results depend only on the seed and k, so dropping the whole memo just means they are
    // recomputed identically.
    if (memo.size() >= 4096) memo.clear();
    memo.emplace(std::pair{seed, k}, sites);
    return sites;
}

std::optional<std::string> town_at(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    const auto k = region_of(seed, ci, cj);
    if (!k) return std::nullopt;
    for (const auto& [genre, site] : town_sites(seed, *k))
        if (site == Coord{ci, cj}) return genre;
    return std::nullopt;
}

}  // namespace zt::wilds
