#pragma once
// The fixed roster of people, in roster order.
#include <vector>

#include "world/world.hpp"

namespace zt::world {

std::vector<NPC> build_npcs();

}  // namespace zt::world
