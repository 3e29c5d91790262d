#pragma once
// STAND-IN painters: flat colours and plain boxes in place of the world's tile,
// building and interior painters. The overworld drawing calls only these; when the
// real painters land this file and its .cpp are deleted and the calls go to them.
#include <array>
#include <optional>
#include <string>

#include "overworld/overworld.hpp"
#include "platform/surface.hpp"
#include "world/world.hpp"

namespace zt::overworld::standin {

// One 16x16 tile at pixel (x, y) in a flat colour for its code (outdoor or interior
// legend); water, sea and pads change colour with the water frame.
void tile(Surface& surf, char ch, int x, int y, int frame, bool outdoor);
// The tall object standing on a tile (tree, dead tree, lamp, palm, umbrella, planter,
// arch), in world pixels with its sort line at 16 * (ty + 1); none for other codes.
std::optional<Object> outdoor_object(char ch, int tx, int ty);
// A building as its own sprite: canvas 2 tiles wider on each side and 4 taller,
// cropped; sort line at its footprint's bottom edge.
std::optional<Object> building_sprite(const world::Building& b);
// Interior pieces at pixel (x, y).
void wall(Surface& surf, int x, int y, const std::string& kind, bool window);
void rug(Surface& surf, int x, int y, Color colour, std::array<bool, 4> edges);
void prop(Surface& surf, char ch, int x, int y);

}  // namespace zt::overworld::standin
