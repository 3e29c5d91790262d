// Whole computer-against-computer duels with generated decks, events drained after
// every call as the screen would.
#include <benchmark/benchmark.h>

#include "duel/ai.hpp"
#include "cards/decks.hpp"
#include "duel/engine.hpp"

namespace {

// Twenty decks, each from two genres: deck i takes genres[i % 5] and genres[(i*3+1) % 5], so deck
// 0 is JUMP with BLAST and deck 2 is BRAIN twice; the other two arguments cycle 1 to 4 and step by
// 31.
std::vector<std::vector<std::string>> bench_decks() {
    static const char* genres[] = {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK"};
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < 20; ++i)
        out.push_back(zt::decks::build_deck({genres[i % 5], genres[(i * 3 + 1) % 5]}, 1 + i % 4, i * 31));
    return out;
}

void BM_EngineWholeDuel(benchmark::State& st) {
    const auto decks = bench_decks();
    std::uint64_t seed = 1;
    std::int64_t events = 0;
    for (auto _ : st) {
        // The two picks never land on the same deck: 6*seed+3 is odd, so it is never a multiple of
        // 20; seed 1 pairs deck 1 with deck 10.
        const auto& d0 = decks[seed % decks.size()];
        const auto& d1 = decks[(seed * 7 + 3) % decks.size()];
        zt::engine::Game g(d0, d1, "P0", "P1", 4, seed++, true, true);
        g.setup();
        events += std::int64_t(g.take_events().size());
        // The 5000-call cap ends a duel that never finds a winner; the "attacked" and "switch"
        // phases are advanced directly, every other phase asks the AI for its move.
        for (int calls = 0; !g.winner && calls < 5000; ++calls) {
            if (g.phase == "attacked" || g.phase == "switch")
                g.advance();
            else
                zt::ai::execute(g, g.turn, zt::ai::next_action(g, g.turn));
            events += std::int64_t(g.take_events().size());
        }
        benchmark::DoNotOptimize(g.winner);
    }
    // The rate counter divides the iteration count by the elapsed time, giving whole duels per
    // second.
    st.counters["duels/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
    st.counters["events/duel"] = double(events) / double(st.iterations());
}
BENCHMARK(BM_EngineWholeDuel);

}  // namespace
