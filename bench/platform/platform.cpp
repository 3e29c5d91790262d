#include <benchmark/benchmark.h>

#include "platform/draw.hpp"
#include "platform/surface.hpp"

static void BM_FillAndBlitFrame(benchmark::State& st) {
    zt::Surface frame(384, 216, false), layer(384, 216, true);
    layer.fill(zt::Color(40, 80, 160, 128));
    for (auto _ : st) {
        frame.fill(zt::Color(10, 10, 20));
        frame.blit(layer, 0, 0);
        benchmark::DoNotOptimize(frame.pixels());
    }
}
BENCHMARK(BM_FillAndBlitFrame);
