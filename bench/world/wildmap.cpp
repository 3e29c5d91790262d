#include <benchmark/benchmark.h>

#include "world/wildmap.hpp"
#include "world/wilds.hpp"

namespace {

using zt::wilds::Coord;
using zt::wilds::WildMap;

constexpr std::int64_t SEED = 7;

// A hub town is the worst chunk: the most tiles with edges, buildings and objects.
void BM_RenderHubNeighboursReady(benchmark::State& st) {
    WildMap m(SEED);
    const Coord h = zt::wilds::region_center(SEED, 1);
    for (std::int64_t dj = -1; dj <= 1; ++dj)
        for (std::int64_t di = -1; di <= 1; ++di) m.chunk(h.x + di, h.y + dj);
    for (auto _ : st) benchmark::DoNotOptimize(m.render(h.x, h.y));
}
BENCHMARK(BM_RenderHubNeighboursReady)->Unit(benchmark::kMillisecond);

// The same with its eight neighbours made on demand by the edge tiles.
void BM_RenderHubNeighboursOnDemand(benchmark::State& st) {
    const Coord h = zt::wilds::region_center(SEED, 1);
    { WildMap warm(SEED); warm.render(h.x, h.y); }  // road trees and town sites cached
    for (auto _ : st) {
        WildMap m(SEED);
        m.chunk(h.x, h.y);
        benchmark::DoNotOptimize(m.render(h.x, h.y));
    }
}
BENCHMARK(BM_RenderHubNeighboursOnDemand)->Unit(benchmark::kMillisecond);

// A chunk with the most water near the Crossroads, both frames, its neighbours made.
void BM_RenderWaterChunk(benchmark::State& st) {
    WildMap m(SEED);
    const Coord c{3, -8};   // a lake of 55 tiles
    if (!m.chunk(c.x, c.y)->has_water) {
        st.SkipWithError("the chunk has no water");
        return;
    }
    for (std::int64_t dj = -1; dj <= 1; ++dj)
        for (std::int64_t di = -1; di <= 1; ++di) m.chunk(c.x + di, c.y + dj);
    for (auto _ : st) benchmark::DoNotOptimize(m.render(c.x, c.y));
}
BENCHMARK(BM_RenderWaterChunk)->Unit(benchmark::kMillisecond);

}  // namespace
