/*
 * Times App::present() alone, with no update step, over two stacked title screens while the fade
 * holds at 0.5; nothing in the loop changes the fade.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "shell/app.hpp"
#include "overworld/title.hpp"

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
