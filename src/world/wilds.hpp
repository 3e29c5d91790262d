#pragma once
// The Wilds: the hash every decision is keyed by, regions and their gates, towns' sites,
// nodes, names, the ids that reach the save, and progress through the regions.
// Everything here is a pure function of the world seed and integer coordinates.
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rng.hpp"
#include "platform/surface.hpp"
#include "state/places.hpp"
#include "world/world.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::wilds {

// ---- Hash, generators and noise ---------------------------------------------------
// The 64-bit mixing hash of the Wilds (not the colour blend). Negative values enter as
// their two's complement; everything wraps modulo 2^64.
inline constexpr std::uint64_t HASH_START = 0x9E3779B97F4A7C15ull;

template <class... V>
constexpr std::uint64_t wild_hash(V... values) {
    std::uint64_t h = HASH_START;
    for (std::uint64_t u : {static_cast<std::uint64_t>(values)...}) {
        const std::uint64_t s = u + HASH_START + (h << 6) + (h >> 2);
        h ^= s;
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        h ^= h >> 31;
    }
    return h;
}
constexpr std::uint64_t wild_hash() { return HASH_START; }

// The hash as a number in [0, 1]; exactly 1.0 for the top 1,024 hash values.
template <class... V>
double r01(V... values) {
    return static_cast<double>(wild_hash(values...)) / 0x1p64;
}

// A fresh generator keyed by the values; each use makes its own, so the order in which
// chunks are asked for never changes a result.
template <class... V>
Rng rng(V... values) {
    return Rng(wild_hash(values...));
}

// Value noise in [0, 1] over the lattice r01(seed, tag, X, Y) with cells `scale` wide.
double vnoise(std::int64_t seed, std::int64_t tag, double x, double y, double scale);

// Purpose tags: the second key of every hash and generator of the Wilds.
enum Tag : std::int64_t {
    TAG_NODE = 0,
    TAG_PARENT = 1,
    TAG_EDGE = 2,
    TAG_BEND = 3,
    TAG_BIOME = 4,
    TAG_LAKE = 5,
    TAG_MARGIN = 6,
    TAG_FEAT = 7,
    TAG_NAME = 8,
    TAG_NPC = 9,
    TAG_QUEST = 10,
    TAG_TRADE = 11,
    TAG_CACHE = 12,
    TAG_DECOR = 13,
    TAG_TOWN = 14,
    TAG_REGION = 15,
    TAG_HUB = 16,
    TAG_LEAD = 17,
    TAG_HOUSE = 18,
};

// ---- Geometry ---------------------------------------------------------------------
// A world tile or a chunk; ordered by x, then y.
struct Coord {
    std::int64_t x = 0, y = 0;
    constexpr auto operator<=>(const Coord&) const = default;
    constexpr Coord operator+(Coord o) const { return {x + o.x, y + o.y}; }
    constexpr Coord operator-(Coord o) const { return {x - o.x, y - o.y}; }
};

inline constexpr int T = 16;       // pixels per tile
inline constexpr std::int64_t CHUNK = 24;  // tiles per chunk side
inline constexpr std::int64_t BLOCK = 7;   // chunks per block side
inline constexpr std::int64_t HALF = 3;
inline constexpr std::int64_t CORE = 2;
inline constexpr Coord VOID_CHUNK{0, -1};      // never belongs to a region
inline constexpr Point ORIGIN_NODE{11, 12};    // the Crossroads' node
inline constexpr Point GATE_TOWN{10, 1};       // the Crossroads' arch
inline constexpr Point TOWN_SOUTH_GATE{25, 38};  // in Pixelbrook
// The Crossroads' arch leads back to Pixelbrook's south trail.
inline const world::TileMap<world::WarpTarget> GATE_TARGETS = {
    {GATE_TOWN, world::WarpTarget{"town", TOWN_SOUTH_GATE.x, TOWN_SOUTH_GATE.y, "up"}},
};
// Block columns beyond this are solid forest: the Wilds end there.
inline constexpr std::int64_t MAX_BLOCK_X = 3000;

Coord chunk_of(std::int64_t x, std::int64_t y);
Coord local_of(std::int64_t x, std::int64_t y);
std::int64_t dist(std::int64_t dx, std::int64_t dy);
Coord block_of(Coord chunk);

// ---- The region chain -------------------------------------------------------------
// k counts regions from 0 (the Crossroads' region). Every k >= 0 has a block; the chain
// grows on demand, so callers holding ids from a save check `region_known` first.
Coord region_block(std::int64_t seed, int k);
Coord region_center(std::int64_t seed, int k);
// Whether region k lies inside the Wilds' bound (its block column at most MAX_BLOCK_X).
// Cheap for any k: never grows the chain past the bound.
bool region_known(std::int64_t seed, std::int64_t k);

std::optional<int> region_of(std::int64_t seed, std::int64_t ci, std::int64_t cj);
int region_dist(std::int64_t seed, std::int64_t ci, std::int64_t cj);
std::int64_t depth(std::int64_t seed, std::int64_t ci, std::int64_t cj);
bool is_hub(std::int64_t seed, std::int64_t ci, std::int64_t cj);

// (chunk in region k, chunk in region k + 1): region k's one road out.
std::pair<Coord, Coord> exit_link(std::int64_t seed, int k);
std::optional<Coord> entry_chunk(std::int64_t seed, int k);
std::optional<int> link_between(std::int64_t seed, Coord a, Coord b);
Coord gate_dir(std::int64_t seed, int k);
std::array<Coord, 2> gate_tiles(std::int64_t seed, int k);
Coord keeper_spot(std::int64_t seed, int k);

// "crossroads", "hub", a medal town's genre, or none.
std::optional<std::string> plan_key(std::int64_t seed, std::int64_t ci, std::int64_t cj);
Coord node_world(std::int64_t seed, std::int64_t ci, std::int64_t cj);

// The 8·d chunks at distance d, clockwise from the top-left corner.
std::vector<Coord> ring(Coord center, int d);
// Region k's five medal towns in the shuffled genre order (the order matters for ties).
std::vector<std::pair<std::string, Coord>> town_sites(std::int64_t seed, int k = 0);
std::optional<std::string> town_at(std::int64_t seed, std::int64_t ci, std::int64_t cj);

// ---- Names ------------------------------------------------------------------------
inline constexpr std::array<std::string_view, 5> GENRE_ORDER = {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK"};
// Index of a genre in GENRE_ORDER, or none.
std::optional<int> genre_index(std::string_view genre);

struct LeaderTown {
    std::string_view genre, hall_style, hall_id, label_word, leader;
    std::array<std::string_view, 5> towns;
};
inline constexpr std::array<LeaderTown, 5> LEADER_TOWNS = {{
    {"JUMP", "school", "school", "GYM", "Coach Brick", {"Hopsville", "Bounceburg", "Springdale", "Leapton", "Jumpwood"}},
    {"BLAST", "arcade", "arcade", "ARCADE", "DJ Nova", {"Starport", "Lazerton", "Orbit City", "Blastwick", "Nova Point"}},
    {"BRAIN", "library", "library", "LIBRARY", "Professor Tetra", {"Puzzleton", "Brainbury", "Logicville", "Tetrafield", "Quizmoor"}},
    {"QUEST", "hobby", "hobby", "HALL", "Sir Lance", {"Questhaven", "Swordbridge", "Dragonford", "Lorehold", "Knightsend"}},
    {"SPOOK", "manor", "manor", "MANOR", "Madame Gloom", {"Gloomwick", "Hauntsworth", "Shadowmere", "Creepvale", "Duskhollow"}},
}};

inline constexpr std::array<std::string_view, 12> HUB_NAMES = {
    "Pinnacle City", "Apex Harbor", "Summit Springs", "Zenith Point", "Overdrive City", "Hiscore Heights",
    "Megaburg", "Turbo Junction", "Bonus Bay", "Continue Town", "Ultra Terminal", "Encore City"};
inline constexpr std::array<std::array<std::string_view, 6>, 5> LEADER_NAMES = {{
    {"Coach Vaulter", "Captain Hops", "Sprinter Zara", "Ranger Bounce", "Acro Ana", "Coach Leapsley"},
    {"DJ Quasar", "Pilot Vega", "Commander Flux", "Laser Lyra", "Ace Comet", "MC Pulsar"},
    {"Dr. Cubix", "Professor Ploc", "Chessmaster Wren", "Doc Logic", "Madame Sudo", "Sage Pentris"},
    {"Dame Ivy", "Lord Gallant", "Ranger Thorne", "Sir Percy Pix", "Bard Melody", "Paladin Rook"},
    {"Count Static", "Witch Hazel", "Baron Bones", "Lady Lantern", "Mister Murk", "Shade Sable"},
}};
inline constexpr std::array<std::string_view, 8> CHAMPION_NAMES = {
    "Ultra Una", "Grandmaster Glitch", "Turbo Tess", "Mega Milo",
    "Hyper Hana", "Infinite Ike", "Combo Kade", "Perfect Pia"};
inline constexpr std::array<std::string_view, 7> LAP_PLACE = {"", "New ", "Far ", "Upper ", "Old ", "Great ", "Outer "};
inline constexpr std::array<std::string_view, 7> LAP_PERSON = {"", " II", " III", " IV", " V", " VI", " VII"};

// Generated place names by biome ("forest", "spooky", "sand").
const std::vector<std::string_view>& place_prefixes(std::string_view biome);
const std::vector<std::string_view>& place_suffixes(std::string_view biome);

// The display word of a chunk feature.
std::string_view feature_name(std::string_view feature);

std::string hub_name(std::int64_t seed, int k);
std::string region_name(std::int64_t seed, int k);
std::string champion_name(std::int64_t seed, int k);
std::string leader_name(std::int64_t seed, int k, std::string_view genre);
std::string town_name(std::int64_t seed, std::string_view genre, int k = 0);
std::string place_name(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::string_view biome);
// The compass word toward (dx, dy), y growing south; "here" for (0, 0).
std::string_view direction(std::int64_t dx, std::int64_t dy);

// ---- Ids --------------------------------------------------------------------------
std::string hall_id(std::string_view genre, std::int64_t k);
std::string dome_id(std::int64_t k);
std::string house_id(std::int64_t ci, std::int64_t cj, std::int64_t i);
std::string npc_id(std::int64_t ci, std::int64_t cj, std::int64_t k);
std::string house_npc_id(std::int64_t ci, std::int64_t cj, std::int64_t i);
std::string warp_key(std::int64_t ci, std::int64_t cj);
// The chunks an id may name: every tile of them fits an int (24 · 89,478,484 + 23 is
// below INT_MAX). A key or coordinate beyond it names nothing.
inline constexpr std::int64_t MAX_ID_CHUNK = 89'478'484;
constexpr bool chunk_in_bound(std::int64_t ci, std::int64_t cj) {
    return ci >= -MAX_ID_CHUNK && ci <= MAX_ID_CHUNK && cj >= -MAX_ID_CHUNK && cj <= MAX_ID_CHUNK;
}
// The chunk of a "w:{ci}:{cj}" warp key from a save; none for any other form and for a
// chunk beyond MAX_ID_CHUNK.
std::optional<Coord> parse_warp_key(std::string_view key);

// ---- Interiors and arrival --------------------------------------------------------
// Arrival tile, region 0's hall ids and the interior ids are the save's own (state/places).
using places::ARRIVE_FROM_TOWN;
using places::HALL_GENRE;
using places::Interior;
using places::parse_interior;

// The world tile of the door of a hall's or dome's building; none for any other id and
// for regions beyond the Wilds' bound.
std::optional<Coord> hall_door(std::int64_t seed, std::string_view map_id);
// The way out of a hall or dome: the tile below its door in the Wilds, facing down.
std::optional<world::WarpTarget> hall_exit(std::int64_t seed, std::string_view map_id);

// ---- Progress ---------------------------------------------------------------------
// The flag a region's champion leaves in the game state: "champion" for region 0,
// "champion_r{k}" for later regions.
std::string champion_flag(int k);

// How many regions, counted from 0 without a gap, have their champion beaten: the first k
// whose champion flag is missing. The gates of the regions below it are open.
// Takes the state's flag set (GameState::flags).
int open_upto(const std::set<std::string>& flags);

// The medal genres won in region k, in the order won.
std::vector<std::string> medals_in(const state::GameState& st, int k);
// Records a medal of region k once.
void add_medal(state::GameState& st, int k, std::string_view genre);

}  // namespace zt::wilds
