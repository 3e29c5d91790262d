#include <benchmark/benchmark.h>

#include <memory>

#include "collection/trade_scene.hpp"
#include "shell/app.hpp"
#include "state/state.hpp"

namespace {

using namespace zt;

}  // namespace

// One trade screen frame with a holo offer (animated face) just after the trade, sparks flying.
static void BM_TradeFrame(benchmark::State& st) {
    app::App app(app::HEADLESS);
    app.state = std::make_shared<state::GameState>();
    app.state->add_card("blob_slime", 5);
    auto s = std::make_shared<trade::TradeScene>(
        app, "Swap Sal", std::vector<trade::TradeOffer>{{{{"blob_slime", 3}}, "blob_slime", true}});
    app.push(s);
    app.frame(1.0 / 60);
    s->make_trade();
    for (auto _ : st) {
        app.frame(1.0 / 60);
        s->t = 0.3;   // keep the sparks in the air
        for (auto& sp : s->sparks) sp.age = 0.3;
    }
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_TradeFrame);
