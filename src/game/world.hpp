#pragma once
// The fixed maps of Pixelbrook and its neighbours.
#include "platform/surface.hpp"

namespace zt::world {

// The Pixelbrook tile in front of the home's door; the home's exit lands here too.
inline constexpr Point TOWN_SPAWN{7, 10};

}  // namespace zt::world
