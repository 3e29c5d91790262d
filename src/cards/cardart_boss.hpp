#pragma once
// Art of the boss set: 13 sprites and 3 cheats, drawn row by row.
#include <array>

#include "cards/cardart.hpp"

namespace zt::cardart {

extern const std::array<Drawn, 16> BOSS_ART;

}  // namespace zt::cardart
