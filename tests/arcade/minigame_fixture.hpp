#pragma once
// Drives one mini game headless at a fixed step with scripted key presses, and
// collects what it calls back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arcade/minigame.hpp"
#include "shell/app.hpp"
#include "shell/config.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"

namespace mgtest {

using namespace zt;
inline constexpr double DT = 1.0 / 60;

struct Result {
    std::optional<int> score;
    double secs = 0;
};

inline state::Json job_of(const std::string& kind, double scale = 1.0) {
    return state::Json{{"id", "job0_0_" + kind}, {"kind", kind}, {"giver_id", "giver"}, {"giver_name", "Ada"},
                       {"place", "Pinevale"}, {"map", "wilds"}, {"scale", scale}};
}

// The app holds a plain scene beneath the game, as the overworld would be.
template <class G = minigames::MiniGame>
struct Harness {
    app::App app{app::HEADLESS};
    std::shared_ptr<app::Scene> below;
    std::shared_ptr<G> game;
    std::vector<Result> results;

    // Builds the game of that kind with seed 7 (or a game made by the caller).
    explicit Harness(const std::string& kind, std::int64_t best = 0, double scale = 1.0) {
        init(best, job_of(kind)["id"].get<std::string>());
        auto g = minigames::make(kind, app, job_of(kind, scale), callback(), 7);
        game = std::dynamic_pointer_cast<G>(g);
        app.push(game);
    }
    // A game built by the caller from the app and the harness's callback.
    template <class Build>
    Harness(Build build, const std::string& id, std::int64_t best) {
        init(best, id);
        game = build(app, callback());
        app.push(game);
    }
    void init(std::int64_t best, const std::string& id) {
        app.state = std::make_shared<state::GameState>();
        if (best > 0) app.state->jobs[id].best = best;
        below = std::make_shared<app::Scene>(app);
        app.push(below);
    }
    minigames::DoneFn callback() {
        return [this](std::optional<int> score, double secs) {
            EXPECT_EQ(app.top(), below) << "called back before the scene left the stack";
            results.push_back({score, secs});
        };
    }

    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(DT, evs); }
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
    void hold(SDL_Keycode k) { frame({inputs::key_down(k)}); }
    void release(SDL_Keycode k) { frame({inputs::key_up(k)}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // From the how-to card through the countdown; the next frame is the first of play.
    void start() {
        press(SDLK_z);
        while (game->phase == minigames::Phase::ready) frame();
    }
    Surface shot() {
        Surface s(config::W, config::H);
        game->draw(s);
        return s;
    }
};

}  // namespace mgtest
