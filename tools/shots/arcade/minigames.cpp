// minigame_*.png: the four job mini games, each at 1x and (_x3) at 3x: the how-to card,
// moments of play (scripted presses at a fixed step) and the results card; and
// minigame_art_x8.png, the apples and the basket at 8x.
#include <memory>
#include <string>
#include <vector>

#include "arcade/apple_picking.hpp"
#include "arcade/card_sorting.hpp"
#include "arcade/memory_match.hpp"
#include "arcade/minigame.hpp"
#include "arcade/pond_fishing.hpp"
#include "cards/cards.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/app.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "shots.hpp"

using namespace zt;
using minigames::Phase;

namespace {

// Fixed millisecond clock, so anything drawn from it is the same on every run.
std::uint64_t fixed_ms() { return 1000; }

// A headless app with a fresh state and a plain base Scene, with the minigame on top. The game is
// built by minigames::make for the kind, with seed 11, and cast to G.
template <class G>
struct Shot {
    app::App app{app::HEADLESS};
    std::shared_ptr<G> game;
    std::string dir;

    Shot(const std::string& kind, const std::string& out, std::int64_t best = 0) : dir(out) {
        app.state = std::make_shared<state::GameState>();
        // The same job id keys the stored best score.
        const state::Json job{{"id", "job3_-2_1"}, {"kind", kind}, {"scale", 1.4}};
        // A best is stored only when it is positive, so the default 0 leaves no jobs entry.
        if (best > 0) app.state->jobs["job3_-2_1"].best = best;
        app.push(std::make_shared<app::Scene>(app));
        // dynamic_pointer_cast gives null if make builds some other type, so every caller passes a
        // kind that matches G.
        game = std::dynamic_pointer_cast<G>(minigames::make(kind, app, job, {}, 11));
        app.push(game);
    }
    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(1.0 / 60, evs); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // `after` adds plain frames once the key is released.
    void press(SDL_Keycode k, int after = 0) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
        frames(after);
    }
    // Presses z and then steps until the phase leaves ready.
    void start() {
        press(SDLK_z);
        while (game->phase == Phase::ready) frame();
    }
    void save(const std::string& name) {
        Surface s(config::W, config::H);
        app.draw_scenes(s);
        write_png(s, dir + "/minigame_" + name + ".png");
        write_png(scale_by(s, 3), dir + "/minigame_" + name + "_x3.png");
    }
    // Ends the play now and lets the results card take its foot.
    void finish() {
        // Half a frame of time remains, so the next 1/60 s step ends the play; the 40 frames that
        // follow let the results card appear.
        game->time_left = 1.0 / 120;
        frames(40);
    }
};

// Gives the arrow for the first bin of that genre; any direction other than up, left or right maps
// to down, and an unknown genre gives SDLK_UNKNOWN.
SDL_Keycode key_of(std::string_view genre) {
    for (const auto& bin : minigames::BINS)
        if (bin.genre == genre) {
            switch (bin.dir) {
            case inputs::Action::up: return SDLK_UP;
            case inputs::Action::left: return SDLK_LEFT;
            case inputs::Action::right: return SDLK_RIGHT;
            default: return SDLK_DOWN;
            }
        }
    return SDLK_UNKNOWN;
}

void sorting(const std::string& out) {
    Shot<minigames::SortGame> s("sort", out, 14);
    s.save("sort_howto");
    // On the how-to card, z plus 40 frames brings up the ready screen.
    s.press(SDLK_z, 40);
    s.save("sort_ready");
    s.start();
    // Five correct sorts, with the current card's genre read afresh before each one and 8 frames
    // between them; the sixth is saved one frame after its release.
    for (int k = 0; k < 5; ++k) s.press(key_of(cards::CARDS.at(s.game->card()).genre), 8);
    s.press(key_of(cards::CARDS.at(s.game->card()).genre), 1);
    s.save("sort_flight");
    s.frames(12);
    const std::string_view genre = cards::CARDS.at(s.game->card()).genre;
    // A wrong bin whose red flash shows: JUMP's own colour is that red.
    s.press(genre == "QUEST" ? SDLK_LEFT : SDLK_DOWN, 3);
    s.save("sort_jam");
    s.finish();
    s.save("sort_results");
}

void picking(const std::string& out) {
    Shot<minigames::CatchGame> s("catch", out);
    s.save("catch_howto");
    s.start();
    // Left stays held for the 50 frames between its down and up events.
    s.frame({inputs::key_down(SDLK_LEFT)});
    s.frames(50);
    s.frame({inputs::key_up(SDLK_LEFT)});
    s.frames(200);
    auto& g = *s.game;
    g.apples.push_back({g.bx + 6, 186, 200, minigames::CatchGame::Kind::gold});
    g.apples.push_back({g.bx + 120, 140, 150, minigames::CatchGame::Kind::worm});
    s.frames(2);
    s.save("catch_play");
    s.frames(20);
    s.save("catch_pops");
    s.finish();
    s.save("catch_results");
}

void matching(const std::string& out) {
    Shot<minigames::MatchGame> s("match", out, 6);
    s.save("match_howto");
    s.start();
    auto& g = *s.game;
    // Turn two pairs, then a wrong pair.
    auto go_to = [&](int cell) {
        while (g.cur % 6 != cell % 6) s.press(SDLK_RIGHT);
        while (g.cur / 6 != cell / 6) s.press(SDLK_DOWN);
    };
    for (int pair = 0; pair < 2; ++pair) {
        // The first pair takes its card from cell 0 and the second from cell 7; the scan over all
        // 18 cells finds that card's two unmatched cells.
        const std::string cid = g.cards[std::size_t(pair == 0 ? 0 : 7)];
        int a = -1, b = -1;
        for (int i = 0; i < 18; ++i)
            if (g.cards[std::size_t(i)] == cid && !g.matched.contains(i)) (a < 0 ? a : b) = i;
        // go_to presses only right and then down: first until the column (cell % 6) matches, then
        // until the row (cell / 6) matches.
        go_to(a);
        s.press(SDLK_z);
        go_to(b);
        s.press(SDLK_z);
    }
    // first is the lowest unmatched cell and second the next unmatched cell holding a different
    // card, so the pair turned is a wrong one.
    int first = 0;
    while (g.matched.contains(first)) ++first;
    int second = first + 1;
    while (g.matched.contains(second) || g.cards[std::size_t(second)] == g.cards[std::size_t(first)]) ++second;
    go_to(first);
    s.press(SDLK_z);
    go_to(second);
    s.press(SDLK_z, 4);
    s.save("match_play");
    // Every pair found: the early end with the time bonus.
    for (int i = 0; i < 18; ++i) g.matched.insert(i);
    g.up.clear();
    g.wait = 0;
    g.score = 9;
    g.finished = true;
    s.frames(40);
    s.save("match_results");
}

void fishing(const std::string& out) {
    Shot<minigames::FishGame> s("fish", out);
    s.save("fish_howto");
    s.start();
    auto& g = *s.game;
    s.frames(20);
    s.save("fish_cast");
    while (g.state != minigames::FishGame::State::bite) s.frame();
    s.frames(5);
    s.save("fish_bite");
    s.press(SDLK_z);
    // hits and zone are set by hand after the bite press; later, mark is put 0.05 past zone before
    // the final press.
    g.hits = 1;
    g.zone = 0.42;
    s.frames(14);
    s.save("fish_reel");
    g.hits = 2;
    g.mark = g.zone + 0.05;
    s.press(SDLK_z, 10);
    s.save("fish_caught");
    s.finish();
    s.save("fish_results");
}

}  // namespace

ZT_SHOT(minigames) {
    gfx::set_millis_clock(fixed_ms);
    sorting(out_dir);
    picking(out_dir);
    matching(out_dir);
    fishing(out_dir);

    // The art at 8x: red, golden and wormy apples, the basket.
    Surface art(16 * 3 + 44 + 4 * 6, 24, true);
    art.fill(Color(150, 210, 255));
    minigames::CatchGame::Kind kinds[] = {minigames::CatchGame::Kind::red, minigames::CatchGame::Kind::gold,
                                          minigames::CatchGame::Kind::worm};
    app::App app(app::HEADLESS);
    const state::Json job{{"kind", "catch"}};
    // A separate app and game, seeded 1, built only to reach the sprites.
    auto g = std::dynamic_pointer_cast<minigames::CatchGame>(minigames::make("catch", app, job, {}, 1));
    int x = 4;
    for (auto k : kinds) {
        art.blit(*(k == minigames::CatchGame::Kind::red ? g->red : k == minigames::CatchGame::Kind::gold ? g->gold : g->worm),
                 x, 4);
        x += 20;
    }
    art.blit(*g->basket, x, 5);
    write_png(scale_by(art, 8), out_dir + "/minigame_art_x8.png");
    // The clock is cleared once all four games and the art are done.
    gfx::set_millis_clock(nullptr);
}
