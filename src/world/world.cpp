#include "world/world.hpp"

namespace zt::world {

void load() {}

}  // namespace zt::world
