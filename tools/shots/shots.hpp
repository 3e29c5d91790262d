#pragma once
// zentorra_shots: each sheet registers itself with ZT_SHOT(name) { ... } and writes
// its PNG files into out_dir. Run with sheet names to render only those.
#include <string>

namespace zt::shots {

using ShotFn = void (*)(const std::string& out_dir);
struct Registrar {
    Registrar(const char* name, ShotFn fn);
};

}  // namespace zt::shots

#define ZT_SHOT(name)                                                          \
    static void zt_shot_##name(const std::string& out_dir);                    \
    static ::zt::shots::Registrar zt_shot_reg_##name(#name, zt_shot_##name);   \
    static void zt_shot_##name(const std::string& out_dir)
