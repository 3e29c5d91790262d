/*
 * Fixed 12 by 8 character tile maps for cabin interiors: four general layouts and one for SPOOK
 * towns. Each character is a tile code, and the prop letters match those interior_prop paints.
 * Each layout also names a wallpaper and a floor key.
 */
#pragma once
// Cabin interiors of the Wilds' towns; Pixelbrook's "ruth_house" and "bob_house" use the
// rows of layouts 0 and 1.
#include <array>
#include <string_view>

#include "platform/surface.hpp"
#include "world/world.hpp"

namespace zt::world {

// rows[0] is the top row. In every layout here, resident falls on a '.' tile.
struct CabinLayout {
    std::array<std::string_view, 8> rows;
    std::string_view wallpaper;
    std::string_view floor;
    Point resident;
};

// The exit mat of every layout is (5, 7).
inline constexpr CabinLayout HOUSE_LAYOUTS[4] = {
    {{"XXXXXXXXXXXX",
      "XXwXXXXXwXXX",
      "XB.....VY.KX",
      "X..........X",
      "X..T.......X",
      "X..c.......X",
      "Xp........pX",
      "XXXXXmXXXXXX"},
     "home", "wood", {6, 4}},
    {{"XXXXXXXXXXXX",
      "XXXwXXXXwXXX",
      "XIO.CC...KKX",
      "X..........X",
      "X......TT..X",
      "X......cc..X",
      "Xp.........X",
      "XXXXXmXXXXXX"},
     "shop", "tile", {3, 4}},
    {{"XXXXXXXXXXXX",
      "XXwXXXXXXwXX",
      "XKK...V.BB.X",
      "X.......BB.X",
      "X.YY.......X",
      "X..........X",
      "Xp.......p.X",
      "XXXXXmXXXXXX"},
     "library", "planks", {5, 3}},
    {{"XXXXXXXXXXXX",
      "XXwXXXXXwXXX",
      "XnI.O....UUX",
      "X..........X",
      "X.T.T......X",
      "X.c.c......X",
      "X........ppX",
      "XXXXXmXXXXXX"},
     "beach", "carpet", {7, 4}},
};

// The one cabin interior of SPOOK towns.
inline constexpr CabinLayout SPOOKY_HOUSE = {
    {"XXXXXXXXXXXX",
     "XXwXXXXXwXXX",
     "XcKK....g.cX",
     "X..........X",
     "X...TT.....X",
     "X...cc.....X",
     "Xg........gX",
     "XXXXXmXXXXXX"},
    "manor", "stone", {7, 3}};

// Column 5 of row 7, which is the 'm' tile in each layout's bottom row.
inline constexpr Point CABIN_MAT{5, 7};

// even_rows is checked at compile time, so a layout that fails it stops the build.
static_assert(even_rows(HOUSE_LAYOUTS[0].rows) && even_rows(HOUSE_LAYOUTS[1].rows) &&
              even_rows(HOUSE_LAYOUTS[2].rows) && even_rows(HOUSE_LAYOUTS[3].rows) &&
              even_rows(SPOOKY_HOUSE.rows));

}  // namespace zt::world
