/*
 * Shared arithmetic for the Wilds: a hash pinned at compile time, value noise over seeded lattice
 * values, floor-based chunk and block coordinates, and compass words. It also builds the id
 * strings for halls, domes, houses, people and warp keys, with a strict parser for warp keys. From
 * these, hall_door and hall_exit find where an interior opens back into the Wilds. Progress lives
 * in champion flags, read in order by open_upto, and in per-region medal lists.
 */
#include "world/wilds.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "cards/cards.hpp"
#include "platform/mathx.hpp"
#include "state/state.hpp"
#include "world/towns.hpp"

namespace zt::wilds {

// Pins the hash's outputs, so any change to it fails the build.
static_assert(wild_hash() == 0x9E3779B97F4A7C15ull);
static_assert(wild_hash(0) == 0xAC2148D9C5BB8F75ull);
static_assert(wild_hash(1) == 0xA5C91E07585AC29Eull);
static_assert(wild_hash(-1) == 0x0C12D1D1DC24EF77ull);
static_assert(wild_hash(1, 2, 3) == 0x7136B9A56507C163ull);

// Smoothstep-weighted bilinear mix of four lattice values. Example: x 12 at scale 8 gives fx 1.5,
// so X is 1 and the weight is 0.5. Flooring keeps negatives right: x -1 gives X -1 and tx 0.875.
double vnoise(std::int64_t seed, std::int64_t tag, double x, double y, double scale) {
    const double fx = x / scale, fy = y / scale;
    const double flx = std::floor(fx), fly = std::floor(fy);
    const auto X = static_cast<std::int64_t>(flx), Y = static_cast<std::int64_t>(fly);
    const double tx = fx - flx, ty = fy - fly;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double a = r01(seed, tag, X, Y), b = r01(seed, tag, X + 1, Y);
    const double c = r01(seed, tag, X, Y + 1), d = r01(seed, tag, X + 1, Y + 1);
    const double top = a + (b - a) * sx;
    const double bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

// Floor division and modulo: tile -1 lies in chunk -1, at local 23.
Coord chunk_of(std::int64_t x, std::int64_t y) { return {floordiv(x, CHUNK), floordiv(y, CHUNK)}; }
Coord local_of(std::int64_t x, std::int64_t y) { return {floormod(x, CHUNK), floormod(y, CHUNK)}; }
std::int64_t dist(std::int64_t dx, std::int64_t dy) { return std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy); }
// Adding HALF before dividing puts chunks -HALF through BLOCK-HALF-1 in block 0.
Coord block_of(Coord c) { return {floordiv(c.x + HALF, BLOCK), floordiv(c.y + HALF, BLOCK)}; }

std::optional<int> genre_index(std::string_view genre) {
    for (std::size_t i = 0; i < GENRE_ORDER.size(); ++i)
        if (GENRE_ORDER[i] == genre) return static_cast<int>(i);
    return std::nullopt;
}

std::string_view direction(std::int64_t dx, std::int64_t dy) {
    static constexpr std::array<std::string_view, 8> WORDS = {
        "east", "north-east", "north", "north-west", "west", "south-west", "south", "south-east"};
    if (dx == 0 && dy == 0) return "here";
    // dy is negated because y grows downward. Example: dx 1 and dy -1 give 45°, then (45+22.5)/45
    // floors to 1, which is north-east; 350° wraps to sector 8, which is 0, east.
    double a = std::atan2(-static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
    a = a - 360.0 * std::floor(a / 360.0);
    const auto sector = static_cast<std::int64_t>(std::floor((a + 22.5) / 45.0));
    return WORDS[static_cast<std::size_t>(floormod(sector, std::int64_t{8}))];
}

// ---- Ids ----------------------------------------------------------------------------

std::string hall_id(std::string_view genre, std::int64_t k) {
    // Region 0 uses the fixed hall ids; an unknown genre there falls through to "rhall:0:genre".
    if (k == 0)
        for (const auto& row : LEADER_TOWNS)
            if (row.genre == genre) return std::string(row.hall_id);
    return "rhall:" + std::to_string(k) + ":" + std::string(genre);
}

std::string dome_id(std::int64_t k) { return "rdome:" + std::to_string(k); }

std::string house_id(std::int64_t ci, std::int64_t cj, std::int64_t i) {
    return "house:" + std::to_string(ci) + ":" + std::to_string(cj) + ":" + std::to_string(i);
}

std::string npc_id(std::int64_t ci, std::int64_t cj, std::int64_t k) {
    return "w" + std::to_string(ci) + "_" + std::to_string(cj) + "_" + std::to_string(k);
}

std::string house_npc_id(std::int64_t ci, std::int64_t cj, std::int64_t i) { return npc_id(ci, cj, 100 + i); }

std::string warp_key(std::int64_t ci, std::int64_t cj) {
    return "w:" + std::to_string(ci) + ":" + std::to_string(cj);
}

// Exactly three parts, then a number check and a bound check, so every key that warp_key makes
// parses back.
std::optional<Coord> parse_warp_key(std::string_view key) {
    const auto parts = split(key, ':');
    if (parts.size() != 3 || parts[0] != "w") return std::nullopt;
    auto ci = places::id_number(parts[1]), cj = places::id_number(parts[2]);
    if (!ci || !cj || !chunk_in_bound(*ci, *cj)) return std::nullopt;
    return Coord{*ci, *cj};
}

std::optional<Coord> hall_door(std::int64_t seed, std::string_view map_id) {
    const auto in = parse_interior(map_id);
    // Houses and unknown regions have no hall door.
    if (!in || in->kind == "house" || !region_known(seed, in->region)) return std::nullopt;
    const int k = static_cast<int>(in->region);
    Coord chunk;
    std::optional<Point> door;
    if (in->kind == "dome") {
        chunk = region_center(seed, k);
        door = towns::info("hub").door;
    } else {
        for (const auto& [genre, site] : town_sites(seed, k))
            if (genre == in->genre) chunk = site;
        door = towns::info(in->genre).door;
    }
    if (!door) return std::nullopt;
    // Door tiles are local to the chunk, so each is offset by CHUNK tiles per chunk.
    return Coord{CHUNK * chunk.x + door->x, CHUNK * chunk.y + door->y};
}

std::optional<world::WarpTarget> hall_exit(std::int64_t seed, std::string_view map_id) {
    const auto door = hall_door(seed, map_id);
    if (!door) return std::nullopt;
    // Within the Wilds' bound every tile fits an int.
    return world::WarpTarget{"wilds", static_cast<int>(door->x), static_cast<int>(door->y + 1), "down"};
}

// ---- Progress -----------------------------------------------------------------------

std::string champion_flag(int k) {
    if (k == 0) return "champion";
    return "champion_r" + std::to_string(k);
}

int open_upto(const std::set<std::string>& flags) {
    // Counts only consecutive flags from 0: {"champion", "champion_r2"} gives 1.
    int k = 0;
    while (flags.count(champion_flag(k))) ++k;
    return k;
}

std::vector<std::string> medals_in(const state::GameState& st, int k) {
    if (k == 0) return st.medals;
    // Regions past 0 are keyed by decimal string, and a missing region reads as empty.
    const auto* list = st.region_medals.find(std::to_string(k));
    return list ? *list : std::vector<std::string>{};
}

void add_medal(state::GameState& st, int k, std::string_view genre) {
    // operator[] creates a new region's list, and the find stops a medal being added twice.
    auto& list = k == 0 ? st.medals : st.region_medals[std::to_string(k)];
    if (std::find(list.begin(), list.end(), genre) == list.end()) list.emplace_back(genre);
}

}  // namespace zt::wilds
