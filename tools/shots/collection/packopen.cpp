// packopen_*.png: scripted moments of opening a booster: the sealed pack and its
// shine, the tear, the deal, a face-down rare at the centre, a holo card mid-flip,
// the flipped cards of each rarity with their marks, and the summary.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/decks.hpp"
#include "collection/packopen.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/wilds.hpp"
#include "platform/png.hpp"
#include "platform/rng.hpp"
#include "shots.hpp"

using namespace zt;
using packopen::PackOpen;

namespace {

std::uint64_t fixed_ms() { return 1000; }

// Display order: three commons, the holo common, an uncommon, a rare.
decks::Booster mixed_pack() {
    return {{"mothership", "maze_ghost", "barrel_ape", "pixel_snake", "kart_racer", "frog_hopper"}, {1}};
}

struct Shot {
    app::App app{app::HEADLESS};
    std::shared_ptr<PackOpen> scene;

    explicit Shot(std::string_view kind = "pack_base", std::optional<decks::Booster> b = mixed_pack()) {
        app.state = std::make_shared<state::GameState>();
        app.state->add_card("kart_racer");   // one card already owned: no NEW mark
        scene = std::make_shared<PackOpen>(app, kind, app::Callback{}, std::move(b));
        app.push(scene);
    }
    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(1.0 / 60, evs); }
    void frames(int k) {
        for (int f = 0; f < k; ++f) frame();
    }
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
    void to_pick() {
        frames(20);
        press(SDLK_z);
        while (scene->stage != "pick") frame();
    }
    // Card k at the centre, the earlier ones face up, flipped `after` frames ago.
    void flipped(int k, int after) {
        for (int j = 0; j < k; ++j) scene->revealed[std::size_t(j)] = true;
        scene->i = k;
        scene->set_stage("pick");
        scene->sparks.clear();
        scene->reveal();
        frames(after);
    }
    // On to the next frame whose blinking hints show.
    void blink_on() {
        while (int(scene->t * 3) % 2 != 0) frame();
    }
    void save(const std::string& dir, const std::string& name) {
        Surface s(384, 216);
        app.draw_scenes(s);
        write_png(s, dir + "/packopen_" + name + ".png");
    }
};

}  // namespace

ZT_SHOT(packopen) {
    gfx::set_millis_clock(&fixed_ms);
    flavour_rng().seed(20261215);
    {
        Shot s;
        s.frames(50);
        s.save(out_dir, "pack");
        s.press(SDLK_z);
        s.frames(23);   // the strip has just flown, the flash still shows
        s.save(out_dir, "tear");
        s.frames(8);
        s.save(out_dir, "tear_rays");
        while (s.scene->stage != "deal") s.frame();
        s.frames(28);
        s.save(out_dir, "deal");
    }
    for (const char* kind : {"pack_bonus", "pack_boss"}) {
        Shot s(kind, std::nullopt);
        s.app.state->flags.insert(wilds::champion_flag(0));   // both later sets out
        s.app.state->flags.insert(wilds::champion_flag(1));
        s.scene = std::make_shared<PackOpen>(s.app, kind);
        s.app.scenes.clear();
        s.app.push(s.scene);
        s.frames(50);
        s.save(out_dir, std::string("pack_") + s.scene->set);
    }
    {
        Shot s;
        s.to_pick();
        s.frames(6);
        s.save(out_dir, "lift");
        s.flipped(0, 10);
        s.save(out_dir, "common_flip");
        s.frames(11);   // just flipped: NEW! at its largest
        s.save(out_dir, "common_new");
        s.frames(20);
        s.blink_on();
        s.save(out_dir, "common_hint");
    }
    {
        Shot s;
        s.to_pick();
        for (int j = 0; j < 3; ++j) s.scene->revealed[std::size_t(j)] = true;
        s.scene->i = 3;
        s.scene->set_stage("pick");
        s.frames(20);
        s.blink_on();
        s.save(out_dir, "holo_down");
        s.flipped(3, 10);
        s.save(out_dir, "holo_flip");
        s.frames(24);
        s.save(out_dir, "holo");
    }
    {
        Shot s;
        s.to_pick();
        s.flipped(4, 30);
        s.save(out_dir, "uncommon");
        for (int j = 0; j < 5; ++j) s.scene->revealed[std::size_t(j)] = true;
        s.scene->i = 5;
        s.scene->set_stage("pick");
        s.frames(20);
        s.save(out_dir, "rare_down");
        s.flipped(5, 30);
        s.save(out_dir, "rare");
        s.frames(6);
        s.press(SDLK_z);
        s.frames(30);
        s.blink_on();
        s.save(out_dir, "summary");
    }
    gfx::set_millis_clock(nullptr);
}
