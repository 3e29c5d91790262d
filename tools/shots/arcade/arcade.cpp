// arcade_cabinets.png: the fourteen world cabinets on an arcade floor, at 1x and 4x.
// arcade_room_*.png: the rooms with cabinets, each tile showing its machine.
// arcade_cabinet_*.png: the cabinet scene: title page, card cast, play, pause, game over.
#include <memory>
#include <string>

#include "arcade/cabinet.hpp"
#include "arcade/catalogue.hpp"
#include "platform/png.hpp"
#include "platform/rng.hpp"
#include "platform/transform.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/interiors.hpp"
#include "world/world.hpp"
#include "shots.hpp"

using namespace zt;

namespace {

// Fixed millisecond clock handed to gfx::set_millis_clock, so anything timed by it draws the same
// on every run.
std::uint64_t fixed_ms() { return 1000; }

// A headless app with a fresh GameState that owns two cards and a stored arcade score for the
// kind, with one Cabinet pushed as the top scene.
struct Shot {
    app::App app{app::HEADLESS};
    std::shared_ptr<arcade::Cabinet> cab;

    Shot(std::string_view kind, bool free = false) {
        app.state = std::make_shared<state::GameState>();
        app.state->add_card("star_fighter");
        app.state->add_card("galaxy_bug");
        // The score is stored before the Cabinet is made; the 1980 set later in the bricks run is
        // meant to pass this 1250.
        app.state->arcade.set(std::string(kind), 1250);
        cab = std::make_shared<arcade::Cabinet>(app, kind, free, 1);
        app.push(cab);
    }
    // Every frame steps the app by exactly 1/60 s with the given events.
    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(1.0 / 60, evs); }
    void frames(int k) {
        for (int f = 0; f < k; ++f) frame();
    }
    // A press spans two frames, key down then key up, so the scene sees one press and one release.
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
    void save(const std::string& dir, const std::string& name) {
        Surface s(384, 216);
        app.draw_scenes(s);
        write_png(s, dir + "/arcade_cabinet_" + name + ".png");
    }
};

}  // namespace

ZT_SHOT(arcade_cabinets) {
    // Fourteen cabinets at a 24 px pitch with a 4 px margin on each side, drawn in KINDS order on
    // carpet.
    Surface s(14 * 24 + 8, 40, false);
    s.fill(Color(62, 32, 104));
    for (int i = 0; i < 14; ++i) {
        interiors::floor(s, 4 + 24 * i, 18, "carpet");
        arcade::draw_cabinet(s, arcade::KINDS[std::size_t(i)], 4 + 24 * i, 18);
    }
    write_png(s, out_dir + "/arcade_cabinets.png");
    write_png(scale_by(s, 4), out_dir + "/arcade_cabinets_x4.png");
}

ZT_SHOT(arcade_rooms) {
    world::load();
    // find gives null for an unknown id; these four are dereferenced directly, so each must exist
    // once load() has run.
    for (const char* id : {"card_shop", "mall", "pier_arcade", "arcade"}) {
        const world::MapDef& room = *world::MAPS.find(id);
        write_png(interiors::render_room(room, arcade::cabinet_painter(room)),
                  out_dir + "/arcade_room_" + id + ".png");
    }
}

ZT_SHOT(arcade_cabinet) {
    // The clock is fixed before any cabinet is built or drawn.
    gfx::set_millis_clock(&fixed_ms);
    {
        Shot s("shooter");
        s.frames(2);
        s.save(out_dir, "title");
        while (s.cab->t < 7.9) s.frame();   // every row of the cast is in
        s.save(out_dir, "cast");
        s.press(SDLK_z);
        s.frames(40);
        s.save(out_dir, "play");
        // The pause screen is saved at once, with no extra frames after the TAB press.
        s.press(SDLK_TAB);
        s.save(out_dir, "pause");
        s.press(SDLK_z);
        s.frames(30);
        s.press(SDLK_TAB);
        s.press(SDLK_x);                     // quit from the pause
        // The game-over screen is saved twice: straight after quitting and again 50 frames later.
        s.save(out_dir, "over_early");
        s.frames(50);
        s.save(out_dir, "over");
    }
    {
        Shot s("muncher", true);
        while (s.cab->t < 6.5) s.frame();
        s.save(out_dir, "cast_muncher");
        s.press(SDLK_z);
        s.frames(100);
        s.save(out_dir, "play_muncher");
    }
    {
        Shot s("bricks", true);
        s.frames(40);
        s.press(SDLK_z);
        // The score is written straight into the running game, after the start press and before
        // the pause.
        s.cab->game->score = 1980;           // a play past the best, then quit from the pause
        s.press(SDLK_TAB);
        s.press(SDLK_x);
        s.frames(50);
        s.save(out_dir, "over_new_best");
    }
    {
        Shot s("pong");
        // With no tokens the z press does not lead to play; that screen is saved as no_tokens.
        s.app.state->tokens = 0;
        s.frames(40);
        s.press(SDLK_z);
        s.save(out_dir, "no_tokens");
        while (s.cab->t < 6.1) s.frame();
        s.save(out_dir, "cast_pong");
    }
}

// arcade_games.png: every kind's attract demo (seed 3, never updated) in a row of
// screens; arcade_play_*.png: Star Fighter and Maze Muncher after scripted play.
ZT_SHOT(arcade_games) {
    // Seven screens to a row and two rows, with 4 px gaps, which leaves room for up to 14 kinds.
    Surface sheet(7 * (arcade::SW + 4) + 4, 2 * (arcade::SH + 4) + 4, false);
    sheet.fill(Color(40, 40, 52));
    for (std::size_t i = 0; i < arcade::KINDS.size(); ++i) {
        // Each kind gets its own generator seeded 3, so a demo does not depend on the kinds drawn
        // before it.
        Rng rng(3);
        auto g = arcade::make_game(arcade::KINDS[i], rng);
        Surface scr(arcade::SW, arcade::SH, false);
        g->draw(scr);
        sheet.blit(scr, 4 + int(i % 7) * (arcade::SW + 4), 4 + int(i / 7) * (arcade::SH + 4));
    }
    write_png(sheet, out_dir + "/arcade_games.png");

    // With a null pad backend, only the flags set by the key lambdas reach the game.
    inputs::Input inp(inputs::null_pad_backend());
    const auto play = [&](std::string_view kind, int frames, auto keys) {
        Rng rng(5);
        auto g = arcade::make_game(kind, rng);
        // The loop stops early once the game is over; the file name still carries the requested
        // frame count.
        for (int f = 0; f < frames && !g->over; ++f) {
            // pressed and held are cleared every frame, so the key lambda builds the whole input
            // from scratch.
            inp.pressed.clear();
            inp.held.clear();
            keys(f, inp);
            g->update(1.0 / 60, inp);
        }
        Surface scr(arcade::SW, arcade::SH, false);
        g->draw(scr);
        write_png(scale_by(scr, 3), out_dir + "/arcade_play_" + std::string(kind) + "_" + std::to_string(frames) + ".png");
    };
    using inputs::Action;
    const auto shooter_keys = [](int f, inputs::Input& in) {
        // Holds left for 120 frames and then right for 120, holds a throughout, and marks a as
        // pressed on every 20th frame.
        in.held[f % 240 < 120 ? Action::left : Action::right] = true;
        in.held[Action::a] = true;
        if (f % 20 == 0) in.pressed[Action::a] = true;
    };
    for (int frames : {150, 600, 1500}) play("shooter", frames, shooter_keys);
    const auto muncher_keys = [](int f, inputs::Input& in) {
        const Action seq[] = {Action::left, Action::up, Action::right, Action::down};
        // Holds each direction for 45 frames, in the order left, up, right, down.
        in.held[seq[(f / 45) % 4]] = true;
    };
    for (int frames : {130, 400, 900}) play("muncher", frames, muncher_keys);
}
