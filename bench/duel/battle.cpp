#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "shell/app.hpp"
#include "duel/battle.hpp"

namespace {

using namespace zt;

engine::Card card(const std::string& cid, bool foil = false) {
    static int uid = 900000;
    engine::Card c;
    c.ix = engine::card_index(cid);
    c.uid = ++uid;
    c.foil = foil;
    return c;
}

engine::Slot slot(const std::string& cid, int bits) {
    engine::Slot s;
    s.card = card(cid, true);
    for (int i = 0; i < bits; ++i) s.bits.push_back(card("bit_jump"));
    return s;
}

// A full board in the player's turn with a stage, holo sprites and a holo card first in hand.
std::shared_ptr<battle::BattleScene> busy_scene(app::App& app) {
    engine::Game g({}, {}, "KIRO", "Timmy", 3, 1);
    g.phase = "main";
    g.turn_no = 3;
    g.p[0].turns_taken = 2;
    g.p[0].active = slot("super_plumber", 8);
    for (const char* c : {"speed_spike", "puff_ball", "kart_racer"}) g.p[0].bench.push_back(slot(c, 2));
    g.p[1].active = slot("mothership", 3);
    for (const char* c : {"star_fighter", "galaxy_bug", "space_rock"}) g.p[1].bench.push_back(slot(c, 1));
    for (const char* c : {"hyper_spike", "bit_jump", "cheat_device", "lava_level", "potion", "barrel_ape",
                          "speed_run", "warp_pipe", "punch_champ", "bit_jump", "pipe_plumber"})
        g.p[0].hand.push_back(card(c, std::string(c) == "hyper_spike"));
    g.stage = card("lava_level");
    auto s = std::make_shared<battle::BattleScene>(app, std::move(g), battle::Opponent{"Timmy", {}}, [](bool) {});
    app.push(s);
    return s;
}

}  // namespace

// One duel frame of the busiest view: the hand view over a full board, holo face included.
static void BM_BattleHandFrame(benchmark::State& st) {
    app::App app(app::HEADLESS);
    auto s = busy_scene(app);
    app.frame(1.0 / 60);
    s->open_hand();
    for (auto _ : st) app.frame(1.0 / 60);
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_BattleHandFrame);

// The board with the result overlay.
static void BM_BattleResultFrame(benchmark::State& st) {
    app::App app(app::HEADLESS);
    auto s = busy_scene(app);
    s->game.winner = 0;
    s->game.win_reason = "kos";
    for (auto _ : st) app.frame(1.0 / 60);
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_BattleResultFrame);

// The busiest effect: a knock-out with its 165 shattered pieces, the band, the screen
// flash and the quake, over the full board. Every 0.4 s the record starts again.
static void BM_BattleKnockOutFrame(benchmark::State& st) {
    app::App app(app::HEADLESS);
    auto s = busy_scene(app);
    engine::DuelEvent ko;
    ko.t = "ko";
    ko.pi = 1;
    ko.slot = -1;
    ko.cid = "mothership";
    ko.foil = true;
    ko.snap = s->game.snapshot();
    ko.snap.p[1].active.reset();
    auto restart = [&] {
        s->parts.clear();
        s->ev.reset();
        s->evq.push_back(ko);
        app.frame(1.0 / 60);   // the record starts: its effects are set off
    };
    restart();
    for (auto _ : st) {
        if (!s->ev || s->ev_t > 0.4) {
            st.PauseTiming();
            restart();
            st.ResumeTiming();
        }
        app.frame(1.0 / 60);
    }
    benchmark::DoNotOptimize(app.base.pixels());
}
BENCHMARK(BM_BattleKnockOutFrame);
