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

// One frame of a pause screen over that state: the binder (a full page of found, holo
// and missing cells and a holo face) or the medal case (five medals and the record).
template <class Screen>
void BM_PauseScreenFrame(benchmark::State& st) {
    app::App app(app::HEADLESS);
    app.state = collector();
    app.push(std::make_shared<Screen>(app));
    for (auto _ : st) app.frame(1.0 / 60);
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK_TEMPLATE(BM_PauseScreenFrame, binder::Collection);
BENCHMARK_TEMPLATE(BM_PauseScreenFrame, medal_case::MedalCase);

}  // namespace
