#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "cards/cards.hpp"
#include "state/state.hpp"
#include "platform/files.hpp"

namespace {

// A long game: every card owned, thousands of beaten people and explored chunks.
zt::state::GameState large_state() {
    zt::state::GameState s;
    s.name = "Kir\xC3\xB6";
    for (const auto& c : zt::cards::CARDS) s.add_card(c.id, 3, c.rarity == "R");
    for (int i = 0; i < 30; ++i) s.deck.push_back(zt::cards::ORDER[static_cast<std::size_t>(i % 20)]);
    for (int i = 0; i < 5000; ++i)
        s.defeated.set("w" + std::to_string(i % 70 - 35) + "_" + std::to_string(i / 70) + "_" + std::to_string(i % 3), i % 9 + 1);
    for (int i = 0; i < 5000; ++i) s.explored.push_back(std::to_string(i % 80 - 40) + "," + std::to_string(i / 80));
    for (int i = 0; i < 300; ++i) {
        std::string id = "wq" + std::to_string(i) + "_3_1";
        s.wild_quests.set(id, zt::state::Json::object({{"qid", id},
                                                       {"type", "fetch"},
                                                       {"giver_chunk", {i, 3}},
                                                       {"reward", {{"tokens", 120}, {"card", {"pipe_plumber", false}}}},
                                                       {"status", "active"}}));
    }
    for (int i = 0; i < 200; ++i) s.jobs.set("job" + std::to_string(i) + "_0_1", {i, 2});
    for (int i = 0; i < 40; ++i) s.items.set("item" + std::to_string(i), 2);
    s.playtime = 98765.4321;
    return s;
}

std::string bench_dir() {
    return (std::filesystem::temp_directory_path() / "zentorra_bench_state").string();
}

}  // namespace

static void BM_StateToText(benchmark::State& st) {
    const auto s = large_state();
    for (auto _ : st) benchmark::DoNotOptimize(s.to_text());
    st.counters["bytes"] = static_cast<double>(s.to_text().size());
}
BENCHMARK(BM_StateToText)->Unit(benchmark::kMillisecond);

static void BM_StateFromText(benchmark::State& st) {
    const std::string text = large_state().to_text();
    for (auto _ : st) benchmark::DoNotOptimize(zt::state::GameState::from_text(text));
}
BENCHMARK(BM_StateFromText)->Unit(benchmark::kMillisecond);

// The whole save as the game does it, flush to disk included.
static void BM_StateSave(benchmark::State& st) {
    const auto s = large_state();
    const std::string dir = bench_dir();
    for (auto _ : st) s.save_to(dir, zt::join_path(dir, "save.json"));
}
BENCHMARK(BM_StateSave)->Unit(benchmark::kMillisecond);

static void BM_StateLoad(benchmark::State& st) {
    const std::string dir = bench_dir();
    large_state().save_to(dir, zt::join_path(dir, "save.json"));
    for (auto _ : st) benchmark::DoNotOptimize(zt::state::GameState::load_from(zt::join_path(dir, "save.json")));
}
BENCHMARK(BM_StateLoad)->Unit(benchmark::kMillisecond);
