#pragma once
// Places as the save file names them, for the loader and the world alike: the tiles
// where a player starts or arrives, and the map ids of the Wilds' interiors.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/surface.hpp"

namespace zt::places {

// The Pixelbrook tile in front of the home's door; the home's exit lands here too.
inline constexpr Point TOWN_SPAWN{7, 10};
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
// Spelling is strict; the numbers are not bounded here.
std::optional<Interior> parse_interior(std::string_view map_id);

// A number exactly as the ids write it: decimal, "-" when negative, no sign otherwise,
// no leading zeros, no blanks. Anything else is not an id the game made.
std::optional<std::int64_t> id_number(std::string_view s);

}  // namespace zt::places
