#pragma once
// Pixelbrook and the interiors built beside it; Sunny Shores, Neon Downtown and theirs.
#include <array>
#include <string>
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

// The outer areas' grids are built by filling: a w x h grid of one code, then rectangles
// (fill, world.hpp) and single tiles, each later step overwriting the earlier ones.
std::vector<std::string> grid(int w, int h, char code);
inline void put(std::vector<std::string>& rows, int x, int y, char code) { fill(rows, x, y, x, y, code); }
// An outdoor map with the town music, made from a built grid.
MapDef outdoor_map(std::string id, std::string name, const std::vector<std::string>& rows);

// The outer areas at the ends of Main Street.
MapDef build_beach();
MapDef build_downtown();
// Their four interiors, in table order: "surf_shack", "pier_arcade", "mall", "cardcon".
std::vector<MapDef> build_interiors();
// Main Street's links to both areas, the two signs naming them and the graveyard's item;
// applied to Pixelbrook last, once the areas exist.
void patch_town(MapDef& town);

}  // namespace zt::world
