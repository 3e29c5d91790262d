#pragma once
// STAND-IN painters: flat colours and plain boxes in place of the world's building
// and interior painters. The overworld drawing calls only these; when the
// real painters land this file and its .cpp are deleted and the calls go to them.
#include <array>
#include <optional>
#include <string>

#include "overworld/overworld.hpp"
#include "platform/surface.hpp"
#include "world/world.hpp"

namespace zt::overworld::standin {

// A building as its own sprite: canvas 2 tiles wider on each side and 4 taller,
// cropped; sort line at its footprint's bottom edge.
std::optional<Object> building_sprite(const world::Building& b);
// Interior pieces at pixel (x, y).
void floor(Surface& surf, int x, int y);
void mat(Surface& surf, int x, int y);
void wall(Surface& surf, int x, int y, const std::string& kind, bool window);
void rug(Surface& surf, int x, int y, Color colour, std::array<bool, 4> edges);
void prop(Surface& surf, char ch, int x, int y);

}  // namespace zt::overworld::standin
