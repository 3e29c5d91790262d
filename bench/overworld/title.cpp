#include <benchmark/benchmark.h>

#include <memory>

#include "overworld/title.hpp"
#include "shell/app.hpp"

namespace {

using namespace zt;

// The title's sky, grid, flying cards, logo and menu, one frame each.
void BM_TitleFrame(benchmark::State& st) {
    app::App app(app::HEADLESS);
    app.push(std::make_shared<title::Title>(app));
    for (auto _ : st) app.frame(1.0 / 60);
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_TitleFrame);

// Building the title: stars, flyers and the logo.
void BM_TitleBuild(benchmark::State& st) {
    app::App app(app::HEADLESS);
    for (auto _ : st) benchmark::DoNotOptimize(std::make_shared<title::Title>(app));
}
BENCHMARK(BM_TitleBuild);

}  // namespace
