#pragma once
// The Wilds: regions, gates and progress through them.
// For now only the progress queries that the release of card sets needs.
#include <set>
#include <string>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/surface.hpp"

namespace zt::wilds {

// The flag a region's champion leaves in the game state: "champion" for region 0,
// "champion_r{k}" for later regions.
std::string champion_flag(int k);

// How many regions, counted from 0 without a gap, have their champion beaten: the first k
// whose champion flag is missing. The gates of the regions below it are open.
// Takes the state's flag set (GameState::flags).
int open_upto(const std::set<std::string>& flags);

// ---- Interiors and arrival --------------------------------------------------------
// The tile below the Crossroads' arch, where the player arrives from Pixelbrook's south trail.
inline constexpr Point ARRIVE_FROM_TOWN{10, 2};

// Region 0's five halls are fixed interiors, each with its own map id.
inline constexpr std::pair<std::string_view, std::string_view> HALL_GENRE[] = {
    {"school", "JUMP"},
    {"arcade", "BLAST"},
    {"library", "BRAIN"},
    {"hobby", "QUEST"},
    {"manor", "SPOOK"},
};

// A Wilds interior read back from its map id.
struct Interior {
    std::string kind;             // "hall", "dome" or "house"
    std::int64_t region = 0;      // hall and dome: region k
    std::string genre;            // hall: its genre in capitals
    std::int64_t ci = 0, cj = 0;  // house: the town chunk
    std::int64_t index = 0;       // house: cabin i of that town
    bool operator==(const Interior&) const = default;
};

// ("hall", 0, genre) for a region-0 hall id, ("hall", k, genre) for "rhall:{k}:{genre}",
// ("dome", k) for "rdome:{k}", ("house", (ci, cj), i) for "house:{ci}:{cj}:{i}";
// none for every other id, "dome" (Pixelbrook's own) and "wilds" included.
std::optional<Interior> parse_interior(std::string_view map_id);

}  // namespace zt::wilds
