#include "game/world.hpp"

namespace zt::world {

void load() {}

}  // namespace zt::world
