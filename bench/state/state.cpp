/*
 * Measures turning a GameState into save text and back, writing and reading the save file, and
 * parsing the same text with the JSON library alone. Two builders make the states: large_state at
 * one fixed size, and long_game scaled by k. long_game_text builds each scale's text once and
 * keeps it, so BM_SaveTextLoad and BM_SaveTextJsonParse read identical bytes, and the costly build
 * stays outside their timed loops.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "cards/cards.hpp"
#include "state/furniture.hpp"
#include "state/state.hpp"
#include "platform/files.hpp"

namespace {

// A long game: every card owned, thousands of beaten people and explored chunks.
zt::state::GameState large_state() {
    zt::state::GameState s;
    // The name includes two bytes outside ASCII, so encoding and decoding go past plain ASCII
    // text.
    s.name = "Kir\xC3\xB6";
    for (const auto& c : zt::cards::CARDS) s.add_card(c.id, 3, c.rarity == "R");
    // Thirty deck entries cycle through the first 20 of ORDER, so the first ten appear twice.
    for (int i = 0; i < 30; ++i) s.deck.push_back(zt::cards::ORDER[static_cast<std::size_t>(i % 20)]);
    for (int i = 0; i < 5000; ++i)
        s.defeated.set("w" + std::to_string(i % 70 - 35) + "_" + std::to_string(i / 70) + "_" + std::to_string(i % 3), i % 9 + 1);
    // Entries are "x,y" with x in -40..39 and y in 0..62, all 5000 distinct.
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
    // Shared by BM_StateSave and BM_StateLoad; each iteration overwrites the same save.json.
    return (std::filesystem::temp_directory_path() / "zentorra_bench_state").string();
}

}  // namespace

static void BM_StateToText(benchmark::State& st) {
    const auto s = large_state();
    for (auto _ : st) benchmark::DoNotOptimize(s.to_text());
    // Measured once after the loop, so the extra to_text call is not timed.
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
    // Written once before the timed loop, so only reading and parsing the file are measured.
    large_state().save_to(dir, zt::join_path(dir, "save.json"));
    for (auto _ : st) benchmark::DoNotOptimize(zt::state::GameState::load_from(zt::join_path(dir, "save.json")));
}
BENCHMARK(BM_StateLoad)->Unit(benchmark::kMillisecond);

// ---- loading long games, beside the JSON library's own parse of the same text ----------

namespace {

// A long game at scale k: every card owned (the rare ones holo), every furniture item owned
// and placed, and k times 1,000 explored chunks, 3,000 beaten people, 100 Wilds quests,
// 100 trades, 100 opened caches, 60 warp pads and 60 jobs done. k = 1 gives about 119 KB
// of save file, 10 about 1.2 MB, 100 about 11.8 MB.
zt::state::GameState long_game(int k) {
    using zt::state::Json;
    zt::state::GameState s;
    s.name = "Kir\xC3\xB6";
    for (const auto& c : zt::cards::CARDS) s.add_card(c.id, 3, c.rarity == "R");
    for (int i = 0; i < 30; ++i) s.deck.push_back(zt::cards::ORDER[static_cast<std::size_t>(i % 20)]);
    std::int64_t x = 0;
    for (const auto& it : zt::furniture::ITEMS) {
        s.add_item(it.id, 1);
        // Pieces fill rows twelve wide: item 12 goes to (0, 1), item 13 to (1, 1).
        s.house.push_back({std::string(it.id), x % 12, x / 12});
        ++x;
    }
    for (int i = 0; i < 1000 * k; ++i) s.explored.push_back(std::to_string(i % 100 - 50) + "," + std::to_string(i / 100));
    // Keys stay distinct: i % 60 together with i / 60 fixes i, and i / 60 splits into i / 180 and
    // i / 60 % 3. For example, i = 250 gives "w-20_1_1".
    for (int i = 0; i < 3000 * k; ++i)
        s.defeated.set("w" + std::to_string(i % 60 - 30) + "_" + std::to_string(i / 180) + "_" + std::to_string(i / 60 % 3),
                       i % 9 + 1);
    for (int i = 0; i < 100 * k; ++i) {
        const std::string ci = std::to_string(i % 40 - 20), cj = std::to_string(i / 40);
        // i % 40 and i / 40 fix i, so quest ids are distinct; the target chunk is offset by one in
        // each axis.
        const std::string id = "wq" + ci + "_" + cj + "_1";
        s.wild_quests.set(id, Json::object({{"qid", id},
                                            {"type", "fetch"},
                                            {"giver_id", "w" + ci + "_" + cj + "_1"},
                                            {"giver_chunk", {i % 40 - 20, i / 40}},
                                            {"giver_place", "Mossy Hollow"},
                                            {"target_chunk", {i % 40 - 19, i / 40 + 1}},
                                            {"target_place", "Cinder Flats"},
                                            {"reward", {{"tokens", 120 + i % 50}, {"card", {"pipe_plumber", false}}}},
                                            {"status", "active"},
                                            {"item", "old compass"},
                                            {"spot", {7, 11}},
                                            {"title", "Lost Old Compass"}}));
    }
    for (int i = 0; i < 100 * k; ++i) {
        const std::string at = std::to_string(i % 40 - 20) + "_" + std::to_string(i / 40);
        s.trades.push_back("wt" + at + "_2");
        s.opened.push_back(std::to_string(i % 40 - 20) + "," + std::to_string(i / 40));
        // Three of every five i pass, giving 60 warp pads and 60 jobs per 100 at each scale.
        if (i % 5 < 3) {
            s.warps.push_back("w:" + std::to_string(i % 40 - 20) + ":" + std::to_string(i / 40));
            s.jobs.set("job" + at + "_" + std::to_string(i % 3), {i % 4 + 1, i % 7 + 1});
        }
    }
    s.playtime = 98765.4321;
    return s;
}

// The save text of each scale, made once.
const std::string& long_game_text(int k) {
    // Lives for the whole run, so each scale's state and text are built only on the first call for
    // that k; the Load and JsonParse benchmarks of that k then reuse it.
    static std::map<int, std::string> texts;
    auto it = texts.find(k);
    if (it == texts.end()) it = texts.emplace(k, long_game(k).to_text()).first;
    return it->second;
}

}  // namespace

// Loading a long game's save text into a state. Compare with BM_SaveTextJsonParse of the
// same argument: the plain parse of the same text into the library's own tree.
static void BM_SaveTextLoad(benchmark::State& st) {
    const std::string& text = long_game_text(static_cast<int>(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(zt::state::GameState::from_text(text));
    st.counters["bytes"] = static_cast<double>(text.size());
}
// MinTime(1.0) keeps even the slow 100 scale running at least a second, so it gets enough
// iterations.
BENCHMARK(BM_SaveTextLoad)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void BM_SaveTextJsonParse(benchmark::State& st) {
    const std::string& text = long_game_text(static_cast<int>(st.range(0)));
    // Parses into nlohmann's own tree with no GameState decoding, the baseline for BM_SaveTextLoad
    // at the same k.
    for (auto _ : st) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    st.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveTextJsonParse)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);
