#include "world/roster.hpp"

namespace zt::world {

// Nobody stands on the fixed maps yet.
std::vector<NPC> build_npcs() { return {}; }

}  // namespace zt::world
