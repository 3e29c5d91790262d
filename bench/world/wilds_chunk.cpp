#include <benchmark/benchmark.h>

#include <vector>

#include "world/wilds.hpp"
#include "world/wilds_chunk.hpp"

namespace {

using zt::wilds::Coord;

// The chunks of regions 0 to 2, each generated once first so the road trees, town sites
// and region chain are cached as they are in play.
std::vector<Coord> warm_chunks(std::int64_t seed) {
    std::vector<Coord> out;
    for (int k = 0; k <= 2; ++k) {
        const Coord h = zt::wilds::region_center(seed, k);
        for (std::int64_t dy = -3; dy <= 3; ++dy)
            for (std::int64_t dx = -3; dx <= 3; ++dx) out.push_back({h.x + dx, h.y + dy});
    }
    for (const Coord c : out) benchmark::DoNotOptimize(zt::wilds::generate(seed, c.x, c.y));
    return out;
}

void BM_GenerateChunk(benchmark::State& st) {
    const std::int64_t seed = 7;
    const auto chunks = warm_chunks(seed);
    std::size_t i = 0;
    for (auto _ : st) {
        const Coord c = chunks[i++ % chunks.size()];
        benchmark::DoNotOptimize(zt::wilds::generate(seed, c.x, c.y));
    }
}
BENCHMARK(BM_GenerateChunk)->Unit(benchmark::kMicrosecond);

// A generated (not planned, not void) chunk near the Crossroads, the common case.
void BM_GenerateClearingChunk(benchmark::State& st) {
    const std::int64_t seed = 7;
    warm_chunks(seed);
    for (auto _ : st) benchmark::DoNotOptimize(zt::wilds::generate(seed, 1, 1));
}
BENCHMARK(BM_GenerateClearingChunk)->Unit(benchmark::kMicrosecond);

}  // namespace
