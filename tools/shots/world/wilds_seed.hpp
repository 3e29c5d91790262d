#pragma once
// The world seed the Wilds sheets draw: ZT_WILDS_SEED, 1 when unset.
#include <cstdint>
#include <cstdlib>

namespace zt::shots {

inline std::int64_t wilds_seed() {
    const char* env = std::getenv("ZT_WILDS_SEED");
    if (!env || !*env) return 1;
    return std::strtoll(env, nullptr, 10);
}

}  // namespace zt::shots
