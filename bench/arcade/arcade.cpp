#include <benchmark/benchmark.h>

#include <memory>

#include "arcade/cabinet.hpp"
#include "arcade/game.hpp"
#include "shell/app.hpp"
#include "state/state.hpp"

using namespace zt;

// One cabinet frame during play: background, cabinet, the game's update and draw,
// the scanlines, the marquee and the side panel.
static void BM_CabinetFrame(benchmark::State& st, std::string_view kind) {
    app::App app(app::HEADLESS);
    app.state = std::make_shared<state::GameState>();
    auto cab = std::make_shared<arcade::Cabinet>(app, kind, true, 1);
    app.push(cab);
    cab->start();
    for (auto _ : st) {
        app.frame(1.0 / 60);
        if (cab->phase != "play") cab->start();
    }
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK_CAPTURE(BM_CabinetFrame, shooter, "shooter");
BENCHMARK_CAPTURE(BM_CabinetFrame, muncher, "muncher");

// The attract page on its card-cast half: the demo under the veil and the cast rows.
static void BM_CabinetAttract(benchmark::State& st) {
    app::App app(app::HEADLESS);
    app.state = std::make_shared<state::GameState>();
    auto cab = std::make_shared<arcade::Cabinet>(app, "shooter", false, 1);
    app.push(cab);
    for (auto _ : st) {
        cab->t = 7.5;
        app.frame(1.0 / 60);
    }
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_CabinetAttract);
