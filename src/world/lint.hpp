#pragma once
// Checks a map's rows, warps, people and on-foot reachability. Every fixed map passes it,
// and the outer areas and the Wilds town plans are held to it as they are added.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "world/world.hpp"

namespace zt::world {

struct LintPerson {
    std::string id;
    Point tile;
};

struct LintRules {
    int w = 0, h = 0;             // the stated size; 0 leaves it unchecked
    std::vector<Point> starts{};  // spawns and arrivals from elsewhere (walkable, walked from)
    std::vector<Point> reach{};   // must be walkable and reachable on foot
    std::vector<Point> free{};    // likewise, and no person standing there
};

// Finds the map a warp leads to; nullptr for an unknown id.
using MapLookup = std::function<MapPtr(std::string_view)>;

// The faults found, one line each; empty when the map passes.
//  - sizes, and every code in its legend; an interior walled in with one exit mat in its
//    bottom wall and floor above it;
//  - warps from walkable tiles to walkable tiles inside their maps that are no warps
//    themselves; a door leads to the tile above its interior's mat facing up, and the mat
//    back to the tile below the door facing down ("@hall" mats are the Wilds' to resolve);
//    a link between outdoor maps lands in front of a partner warp, facing away from it,
//    and the partner leads back in front of this one;
//  - people inside, on walkable tiles, never two on one tile;
//  - walking from the starts, the tiles below doors and above mats (people ignored, warps
//    end a walk): every warp tile, a front tile of every sign, every item, a tile beside
//    every person or straight across one counter "C" from them, and the rules' tiles.
std::vector<std::string> lint_map(const MapDef& map, const std::vector<LintPerson>& people,
                                  const LintRules& rules, const MapLookup& lookup);

// The roster's people standing on one map, whatever their conditions.
std::vector<LintPerson> people_on(const std::vector<NPCPtr>& roster, std::string_view map_id);

}  // namespace zt::world
