/*
 * Names each region's champion flag and counts how many regions, from 0, are beaten without a gap.
 */
#include "game/wilds.hpp"

namespace zt::wilds {

std::string champion_flag(int k) {
    if (k == 0) return "champion";
    return "champion_r" + std::to_string(k);
}

int open_upto(const std::set<std::string>& flags) {
    int k = 0;
    while (flags.count(champion_flag(k))) ++k;
    return k;
}

}  // namespace zt::wilds
