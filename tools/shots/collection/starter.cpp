// starter_*.png: the starter-deck choice with each of the three panels selected, and
// the question over it.
#include <memory>
#include <string>
#include <vector>

#include "collection/starter.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "platform/png.hpp"
#include "shots.hpp"

using namespace zt;

namespace {

// The millis clock always returns the same value, so anything timed by it draws identically on
// every run and the PNGs stay reproducible.
std::uint64_t fixed_ms() { return 1000; }

}  // namespace

ZT_SHOT(starter) {
    gfx::set_millis_clock(&fixed_ms);
    app::App app(app::HEADLESS);
    app.state = std::make_shared<state::GameState>();
    auto scene = std::make_shared<starter::StarterSelect>(app, [] {});
    app.push(scene);
    // Each frame advances a fixed sixtieth of a second, and press spreads key down and key up over
    // two frames so the scene sees one whole tap.
    auto frame = [&](const std::vector<SDL_Event>& evs = {}) { app.frame(1.0 / 60, evs); };
    auto press = [&](SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    };
    auto save = [&](const std::string& name) {
        Surface s(384, 216);
        app.draw_scenes(s);
        write_png(s, out_dir + "/starter_" + name + ".png");
    };
    // Ten idle frames let the scene settle before the first panel is captured.
    for (int f = 0; f < 10; ++f) frame();
    save("jump");
    press(SDLK_RIGHT);
    save("blast");
    press(SDLK_RIGHT);
    save("spook");
    press(SDLK_z);
    for (int f = 0; f < 10; ++f) frame();
    save("question");
    // The clock hook is cleared so the fixed clock does not carry over into the next sheet run in
    // the same process.
    gfx::set_millis_clock(nullptr);
}
