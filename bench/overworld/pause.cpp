#include <benchmark/benchmark.h>

#include <memory>

#include "cards/cards.hpp"
#include "overworld/binder.hpp"
#include "overworld/medal_case.hpp"
#include "shell/app.hpp"
#include "state/state.hpp"

namespace {

using namespace zt;

// A state with most of the first set found, some of it holo.
std::shared_ptr<state::GameState> collector() {
    auto st = std::make_shared<state::GameState>();
    const auto base = cards::set_cards("base");
    for (std::size_t i = 0; i < base.size(); ++i)
        if (i % 3 != 2) st->add_card(base[i], 2, i % 5 == 0);
    st->medals = {"JUMP", "BRAIN"};
    return st;
}

// One binder frame: a full page of cells (found, holo, silhouettes) and a holo face.
void BM_BinderFrame(benchmark::State& st) {
    app::App app(app::HEADLESS);
    app.state = collector();
    auto b = std::make_shared<binder::Collection>(app);
    app.push(b);
    for (auto _ : st) app.frame(1.0 / 60);
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_BinderFrame);

// One medal case frame: five medals, their names and the record.
void BM_MedalCaseFrame(benchmark::State& st) {
    app::App app(app::HEADLESS);
    app.state = collector();
    auto m = std::make_shared<medal_case::MedalCase>(app);
    app.push(m);
    for (auto _ : st) app.frame(1.0 / 60);
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_MedalCaseFrame);

}  // namespace
