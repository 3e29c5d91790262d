#include <benchmark/benchmark.h>

#include "shell/audio.hpp"

namespace audio = zt::audio;

// Start-up work: all 32 effects synthesized and converted to the mixer's samples.
static void BM_AudioBuildEffects(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& [name, sig] : audio::synth_effects()) total += audio::to_pcm(sig).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_AudioBuildEffects)->Unit(benchmark::kMillisecond);

// A tune's first request: the longest loop ("town") rendered and converted.
static void BM_AudioRenderTown(benchmark::State& state) {
    const audio::Score& town = *audio::find_track("town");
    for (auto _ : state) {
        std::vector<std::int16_t> pcm = audio::to_pcm(audio::render_track(town));
        benchmark::DoNotOptimize(pcm.data());
    }
}
BENCHMARK(BM_AudioRenderTown)->Unit(benchmark::kMillisecond);
