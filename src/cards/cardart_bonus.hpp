#pragma once
// Art of the bonus set: 10 sprites and 6 stages, drawn row by row.
#include <array>

#include "cards/cardart.hpp"

namespace zt::cardart {

extern const std::array<Drawn, 16> BONUS_ART;

}  // namespace zt::cardart
