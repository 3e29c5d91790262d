// pause_*.png: the pause menu over Pixelbrook (fresh, after a save, after a failed
// save), the options overlay above it, the title question, and the medals won and not.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cards/decks.hpp"
#include "overworld/overworld.hpp"
#include "overworld/pause.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/app.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/world.hpp"
#include "shots.hpp"

using namespace zt;

namespace {

// Pins the clock at 1000 ms so anything drawn from gfx time looks the same on every run; it is
// installed at the start of the shot and removed at its end.
std::uint64_t fixed_ms() { return 1000; }

// Builds a headless app with a fixed game state and pushes an overworld on it; every screenshot in
// this shot comes from one Run, so the menu's selection and note carry over between steps.
struct Run {
    app::App app{app::HEADLESS};
    std::shared_ptr<overworld::Overworld> ow;

    Run() {
        auto st = std::make_shared<state::GameState>();
        st->name = "Zoë";
        st->map = "town", st->x = 19, st->y = 29, st->facing = "down";
        st->deck = decks::STARTERS.at("jump").cards;
        // Each starter card in the deck is also added to the collection, so the deck and the owned
        // cards agree.
        for (const std::string& cid : st->deck) st->add_card(cid);
        st->medals = {"JUMP", "BRAIN"};
        st->tokens = 1450;
        st->playtime = 3725;
        st->flags.insert("intro");
        // The flag is set before the overworld is built, so no meeting scene opens above the menu.
        st->flags.insert("crew_met");   // no crew meeting over the menu
        app.state = st;
        ow = std::make_shared<overworld::Overworld>(app);
        app.push(ow);
        // Forty frames let the overworld settle before any key is sent.
        frames(40);
    }
    // Events go only to the first of the n frames, and each frame advances 1/60 s.
    void frames(int n, const std::vector<SDL_Event>& first = {}) {
        for (int i = 0; i < n; ++i) app.frame(1.0 / 60, i == 0 ? first : std::vector<SDL_Event>{});
    }
    // Down and up go in separate frames, so a scene that acts on either edge sees both.
    void press(SDL_Keycode k) {
        frames(1, {inputs::key_down(k)});
        frames(1, {inputs::key_up(k)});
    }
    void save(const std::string& out_dir, const std::string& name) {
        Surface s(384, 216);
        app.draw_scenes(s);
        write_png(s, out_dir + "/pause_" + name + ".png");
        write_png(scale_by(s, 2), out_dir + "/pause_" + name + "_x2.png");
    }
};

}  // namespace

ZT_SHOT(pause) {
    gfx::set_millis_clock(&fixed_ms);
    world::load();
    // The save paths point at a fresh folder under the output directory and are restored at the
    // end, so saving from the menu leaves the real save alone.
    const std::string old_dir = config::SAVE_DIR, old_file = config::SAVE_FILE;
    const std::string dir = out_dir + "/pause_save";
    std::filesystem::remove_all(dir);
    config::SAVE_DIR = dir;
    config::SAVE_FILE = config::save_file_in(dir);
    {
        Run r;
        r.press(SDLK_TAB);
        r.save(out_dir, "menu");
        // The cast takes the top scene as the pause menu that Tab opened, so the selection can be
        // set directly.
        auto menu = std::dynamic_pointer_cast<pause::PauseMenu>(r.app.top());
        menu->sel = 6;
        r.press(SDLK_z);
        r.save(out_dir, "saved");
        // Puts a non-empty directory at the save file's ".tmp" path, so the next save fails and
        // the failure picture follows.
        std::filesystem::create_directories(config::SAVE_FILE + ".tmp/x");
        r.press(SDLK_z);
        r.save(out_dir, "save_failed");
        menu->sel = 7;
        // The failure note is cleared so it does not show under the options overlay.
        menu->note.clear();
        r.press(SDLK_z);
        // The volumes are set after the options open, and Right and Down then go to the overlay.
        audio::music_volume = 0.45, audio::sfx_volume = 0.6;
        r.press(SDLK_RIGHT);
        r.press(SDLK_DOWN);
        r.save(out_dir, "options");
        r.press(SDLK_x);
        menu->sel = 8;
        r.press(SDLK_z);
        r.save(out_dir, "title_question");
    }
    {
        // Medals won and not, at 1x and 4x, with the glint frame.
        Surface s(5 * 30 + 10, 2 * 36 + 12);
        // Five 30-pixel columns plus a 10-pixel margin by two 36-pixel rows plus 12 make a 160x84
        // sheet, with the won row at y 16 and the unwon row at y 52.
        s.fill(Color(20, 18, 46));
        for (int i = 0; i < 5; ++i) {
            const std::string_view g = pause::MEDAL_INFO[std::size_t(i)].genre;
            pause::draw_medal(s, g, 8 + 30 * i, 16, true, 0.0);
            pause::draw_medal(s, g, 8 + 30 * i, 16 + 36, false, 0.0);
        }
        write_png(s, out_dir + "/pause_medals.png");
        write_png(scale_by(s, 4), out_dir + "/pause_medals_x4.png");
    }
    std::filesystem::remove_all(dir);
    config::SAVE_DIR = old_dir, config::SAVE_FILE = old_file;
    gfx::set_millis_clock(nullptr);
}
