#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/draw.hpp"
#include "platform/surface.hpp"

// The floor of a frame: one memcpy of a whole 384x216 frame. The frame benchmarks are
// read as multiples of this one, taken in the same run.
static void BM_MemcpyFrame(benchmark::State& st) {
    zt::Surface a(384, 216, false), b(384, 216, false);
    a.fill(zt::Color(10, 10, 20));
    for (auto _ : st) {
        std::memcpy(b.pixels(), a.pixels(), std::size_t(384) * 216 * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(b.pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame);

// A fill and one translucent full-frame blit.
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
