#include <benchmark/benchmark.h>

#include <memory>

#include "collection/packopen.hpp"
#include "collection/starter.hpp"
#include "shell/app.hpp"
#include "state/state.hpp"

using namespace zt;

// The busiest moment of an opening: a holo card face up over its rainbow rays, with
// the row of cards below; the stage clock is held so the frame stays the same kind.
static void BM_PackOpenHoloFrame(benchmark::State& st) {
    app::App app(app::HEADLESS);
    app.state = std::make_shared<state::GameState>();
    auto s = std::make_shared<packopen::PackOpen>(
        app, "pack_base", app::Callback{},
        decks::Booster{{"pipe_plumber", "maze_ghost", "kart_racer", "puff_ball", "barrel_ape", "mothership"}, {1}});
    app.push(s);
    s->set_stage("pick");
    s->i = 5;
    s->revealed[5] = true;
    s->foil[5] = true;
    for (auto _ : st) {
        s->st_t = 0.5;
        app.frame(1.0 / 60);
    }
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_PackOpenHoloFrame);

static void BM_StarterFrame(benchmark::State& st) {
    app::App app(app::HEADLESS);
    app.state = std::make_shared<state::GameState>();
    app.push(std::make_shared<starter::StarterSelect>(app, [] {}));
    for (auto _ : st) app.frame(1.0 / 60);
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_StarterFrame);
