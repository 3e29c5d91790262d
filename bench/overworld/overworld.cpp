#include <benchmark/benchmark.h>

#include <memory>

#include "cards/decks.hpp"
#include "overworld/overworld.hpp"
#include "shell/app.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/world.hpp"

namespace {

using namespace zt;

// Pixelbrook's middle, walking back and forth, with trees and buildings in view.
void BM_OverworldTownFrame(benchmark::State& st) {
    world::load();
    app::App app(app::HEADLESS);
    app.state = std::make_shared<state::GameState>();
    app.state->map = "town", app.state->x = 20, app.state->y = 32;
    app.state->deck = decks::STARTERS.at("jump").cards;
    auto ow = std::make_shared<overworld::Overworld>(app);
    app.push(ow);
    int n = 0;
    for (auto _ : st) {
        const bool right = (n++ / 120) % 2 == 0;
        app.frame(1.0 / 60, {inputs::key_down(right ? SDLK_RIGHT : SDLK_LEFT),
                             inputs::key_up(right ? SDLK_LEFT : SDLK_RIGHT)});
    }
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_OverworldTownFrame);

// Loading a fixed map: people, both ground pictures and the object list.
void BM_OverworldLoadTown(benchmark::State& st) {
    world::load();
    app::App app(app::HEADLESS);
    app.state = std::make_shared<state::GameState>();
    auto ow = std::make_shared<overworld::Overworld>(app);
    for (auto _ : st) ow->load_map("town", 7, 10, "down");
    benchmark::DoNotOptimize(ow->layers[0].pixels());
}
BENCHMARK(BM_OverworldLoadTown);

}  // namespace
