#include <benchmark/benchmark.h>

#include <memory>

#include "shell/app.hpp"
#include "overworld/title.hpp"

// One headless frame of the title: step, draw, fade-free present.
static void BM_TitleFrame(benchmark::State& st) {
    zt::app::App app(zt::app::HEADLESS);
    app.push(std::make_shared<zt::title::Title>(app));
    for (auto _ : st) app.frame(1.0 / 60);
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_TitleFrame);

// A frame under the fade overlay.
static void BM_FadeFrame(benchmark::State& st) {
    zt::app::App app(zt::app::HEADLESS);
    app.push(std::make_shared<zt::title::Title>(app));
    app.push(std::make_shared<zt::title::Title>(app), true);
    app.fade = 0.5;
    for (auto _ : st) app.present();
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_FadeFrame);
