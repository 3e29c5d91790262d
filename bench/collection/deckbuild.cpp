#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "cards/decks.hpp"
#include "collection/deckbuild.hpp"
#include "shell/app.hpp"
#include "state/state.hpp"

using namespace zt;

// One deck builder frame: a full collection and deck, a holo card under the cursor,
// the deck list scrolled and every row's pips, tips and mix bars drawn.
static void BM_DeckBuilderFrame(benchmark::State& st) {
    app::App app(app::HEADLESS);
    auto gs = std::make_shared<state::GameState>();
    for (const std::string& cid : cards::collectible_ids()) gs->add_card(cid, 4, cid == "pipe_plumber");
    gs->deck = decks::STARTERS.at("jump").cards;
    app.state = gs;
    auto s = std::make_shared<deckbuild::DeckBuilder>(app);
    app.push(s);
    s->dk.sel = int(s->card_rows.size()) - 1;
    for (auto _ : st) app.frame(1.0 / 60);
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_DeckBuilderFrame);
