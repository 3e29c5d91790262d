#pragma once
// Pixelbrook and the interiors built beside it.
#include <array>
#include <string_view>
#include <vector>

#include "world/world.hpp"

namespace zt::world {

// Pixelbrook's 40 rows of 52 codes, with "x" under the buildings and "y" under the
// fountain; build_town turns them into grass and plaza.
extern const std::array<std::string_view, 40> TOWN_ROWS;

// The twelve interiors, in table order: the homes and shops, the five medal halls of the
// Wilds' first region, the Champion Dome, Ruth's and Bob's houses.
std::vector<MapDef> pixelbrook_interiors();

}  // namespace zt::world
