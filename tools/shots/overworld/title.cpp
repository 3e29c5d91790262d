// title_*.png: the title with a save present, the logo alone, the dialog of a damaged
// save, and the name entry with a typed name in its keyboard and its pad layouts.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "overworld/title.hpp"
#include "platform/files.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/app.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "world/world.hpp"
#include "shots.hpp"

using namespace zt;

namespace {

// A fixed 1000 ms clock keeps the title's time-driven drawing the same on each run.
std::uint64_t fixed_ms() { return 1000; }


void write(const Surface& s, const std::string& path) {
    write_png(s, path + ".png");
    write_png(scale_by(s, 3), path + "_3x.png");
}

}  // namespace

ZT_SHOT(title) {
    world::load();
    gfx::set_millis_clock(&fixed_ms);
    // The save paths point at a folder under the output directory and are restored at the end.
    const std::string real_dir = config::SAVE_DIR, real_file = config::SAVE_FILE;
    const std::string dir = join_path(out_dir, "title_save");
    config::SAVE_DIR = dir;
    config::SAVE_FILE = config::save_file_in(dir);
    make_dirs(dir);
    // The save's tokens field holds a string, which the CONTINUE step loads to show the
    // damaged-save dialog.
    write_file_atomic(config::SAVE_FILE, "{\"name\": \"Kai\", \"tokens\": \"lots\"}");

    app::App app(app::HEADLESS);
    // Events are delivered on the first frame only; each frame advances 1/60 s.
    auto frames = [&](int n, const std::vector<SDL_Event>& first = {}) {
        for (int i = 0; i < n; ++i) app.frame(1.0 / 60, i == 0 ? first : std::vector<SDL_Event>{});
    };
    auto press = [&](SDL_Keycode k) {
        frames(1, {inputs::key_down(k)});
        frames(1, {inputs::key_up(k)});
    };
    auto title = std::make_shared<title::Title>(app);
    app.push(title);
    // Ninety frames let the title settle before the capture.
    frames(90);
    write(app.base, out_dir + "/title");
    write_png(scale_by(title->logo, 2), out_dir + "/title_logo.png");

    press(SDLK_z);   // CONTINUE on the damaged save
    frames(90);
    write(app.base, out_dir + "/title_load_error");

    // Z is pressed until the title is on top again, at most six times, so the loop ends even if
    // the dialog never closes.
    for (int i = 0; i < 6 && app.top() != title; ++i) press(SDLK_z);
    press(SDLK_DOWN);
    press(SDLK_z);   // NEW GAME
    press(SDLK_z);   // YES
    frames(30);
    // The typed name arrives as one text-input event, and twenty frames let the entry draw it.
    frames(1, {inputs::text_input("Zoë")});
    frames(20);
    write(app.base, out_dir + "/title_name");

    // PAD switches the entry to its pad layout; the d-pad presses move its cursor down once and
    // right once.
    inputs::PAD = true;
    frames(1, {inputs::pad_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)});
    frames(1, {inputs::pad_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false)});
    frames(1, {inputs::pad_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)});
    frames(1, {inputs::pad_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false)});
    frames(4);
    write(app.base, out_dir + "/title_name_pad");
    // The OK capture is taken only if the top scene really is the name entry, whose grid cursor is
    // set directly.
    if (auto e = std::dynamic_pointer_cast<title::NameEntry>(app.top())) {
        e->gx = 2, e->gy = 4;   // on OK
        frames(1);
        write(app.base, out_dir + "/title_name_pad_ok");
    }
    // PAD is reset so later shots see the keyboard layout.
    inputs::PAD = false;

    remove_tree(dir);
    config::SAVE_DIR = real_dir;
    config::SAVE_FILE = real_file;
    gfx::set_millis_clock(nullptr);
}
