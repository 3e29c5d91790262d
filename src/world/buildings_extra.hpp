#pragma once
// The seaside, city and cabin building styles and Pixelbrook's fountain: "pier",
// "shack", "tower", "mall", "office", "con", "cabin" and "fountain". buildings.cpp
// offers every building here first, with its shared painters.
#include "platform/surface.hpp"
#include "world/buildings.hpp"
#include "world/world.hpp"

namespace zt::buildings_extra {

using buildings::Painters;

// Paints one of the eight styles and answers true; any other style: nothing, false.
bool draw_building(Surface& s, const world::Building& b, const Painters& p);
void draw_cabin(Surface& s, const world::Building& b, const Painters& p);
void draw_fountain(Surface& s, int X, int Y, int Wt, int Ht);
// Horizontal bands from r's top, a first; the last band is cut at r's bottom.
void _stripes(Surface& s, const Rect& r, Color a, Color b, int band = 4);

}  // namespace zt::buildings_extra
