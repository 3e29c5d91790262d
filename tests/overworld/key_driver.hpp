#pragma once
// A headless app driven one frame at a time with scripted key presses.
#include <SDL.h>

#include <vector>

#include "shell/app.hpp"
#include "shell/inputs.hpp"

namespace zt::testing_keys {

struct KeyDriver {
    static constexpr double DT = 1.0 / 60;
    app::App app{app::HEADLESS};

    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(DT, evs); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Down in one frame, up in the next.
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
};

}  // namespace zt::testing_keys
