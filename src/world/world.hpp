#pragma once
// The world's fixed maps and people. Only the pieces start-up and the story need so far.
#include "platform/surface.hpp"

namespace zt::world {

// One person standing on a map.
struct NPC {};

// Builds the fixed maps and the roster of people.
void load();

// The Pixelbrook tile in front of the home's door; the home's exit lands here too.
inline constexpr Point TOWN_SPAWN{7, 10};

}  // namespace zt::world
