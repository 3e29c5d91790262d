// Card images: drawing faces and field cards afresh, the backdrops and the foil overlay
// computed afresh, and a cached holo frame as a screen asks for it every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/cardrender.hpp"
#include "cards/cards.hpp"

using namespace zt;
using namespace zt::cardrender;

// One face drawn from its definition (art and backdrop come from their caches).
static void BM_FaceUncached(benchmark::State& st) {
    const cards::CardDef& def = cards::get("super_plumber");
    for (auto _ : st) {
        Surface s = draw_face(def);
        benchmark::DoNotOptimize(s.pixels());
    }
}
BENCHMARK(BM_FaceUncached)->Unit(benchmark::kMicrosecond);

// Every face and field card of the catalogue drawn afresh.
static void BM_AllFacesAndMinis(benchmark::State& st) {
    for (auto _ : st) {
        for (const cards::CardDef& def : cards::CARDS) {
            Surface f = draw_face(def);
            Surface m = draw_mini(def);
            benchmark::DoNotOptimize(f.pixels());
            benchmark::DoNotOptimize(m.pixels());
        }
    }
}
BENCHMARK(BM_AllFacesAndMinis)->Unit(benchmark::kMillisecond);

// Every backdrop the catalogue uses, at both sizes, drawn afresh.
static void BM_AllBackdrops(benchmark::State& st) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const cards::CardDef& def : cards::CARDS) {
        std::pair<std::string, std::string> k{def.kind, def.genre};
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    }
    for (auto _ : st) {
        for (const auto& [kind, genre] : keys) {
            Surface a = draw_art_bg(kind, genre, 90, 50);
            Surface b = draw_art_bg(kind, genre, 36, 34);
            benchmark::DoNotOptimize(a.pixels());
            benchmark::DoNotOptimize(b.pixels());
        }
    }
}
BENCHMARK(BM_AllBackdrops)->Unit(benchmark::kMillisecond);

static void BM_FaceFoilOverlay(benchmark::State& st) {
    int p = 0;
    for (auto _ : st) {
        Surface o = compute_foil_overlay(FULL_W, FULL_H, p, FACE_FOIL);
        benchmark::DoNotOptimize(o.pixels());
        p = (p + 1) % FOIL_PHASES;
    }
}
BENCHMARK(BM_FaceFoilOverlay)->Unit(benchmark::kMicrosecond);

// A holo face once its phase is cached: one lookup per frame.
static void BM_HoloFrameCached(benchmark::State& st) {
    for (int p = 0; p < FOIL_PHASES; ++p) card_face("super_plumber", true, p / 8.0);
    double t = 0.0;
    for (auto _ : st) {
        Image img = card_face("super_plumber", true, t);
        benchmark::DoNotOptimize(img.get());
        t += 1.0 / 60.0;
    }
}
BENCHMARK(BM_HoloFrameCached);
