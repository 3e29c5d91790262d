/*
 * Runs the screenshot sheets that registered themselves by name into one output directory
 * (argv[1], or build/shots by default). Any unknown name is rejected before anything runs; then
 * every sheet, or only the named ones, runs in the map's alphabetical order. A throwing sheet is
 * reported and counted while the rest go on, and any failure gives exit code 1.
 */
#include <cstdio>
#include <map>
#include <string>

#include "platform/files.hpp"
#include "shots.hpp"

namespace zt::shots {
// A function-local static is built on first use, so Registrars in other files can fill it during
// static initialisation whatever the order.
static std::map<std::string, ShotFn>& registry() {
    static std::map<std::string, ShotFn> r;
    return r;
}
Registrar::Registrar(const char* name, ShotFn fn) { registry()[name] = fn; }
}  // namespace zt::shots

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "build/shots";
    if (!zt::make_dirs(out)) {
        std::fprintf(stderr, "cannot create %s\n", out.c_str());
        return 1;
    }
    // A name that is no sheet is an error, not an empty run.
    for (int i = 2; i < argc; ++i) {
        if (zt::shots::registry().count(argv[i])) continue;
        std::fprintf(stderr, "no sheet named %s; the sheets are:", argv[i]);
        for (auto& entry : zt::shots::registry()) std::fprintf(stderr, " %s", entry.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    int failures = 0;
    for (auto& [name, fn] : zt::shots::registry()) {
        // With no names after the directory every sheet is wanted; otherwise only those named.
        bool wanted = argc <= 2;
        for (int i = 2; i < argc; ++i) wanted = wanted || name == argv[i];
        if (!wanted) continue;
        try {
            fn(out);
            std::printf("%s\n", name.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s failed: %s\n", name.c_str(), e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
