#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "cards/decks.hpp"
#include "overworld/overworld.hpp"
#include "shell/app.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/world.hpp"

namespace {

using namespace zt;

struct Wilds {
    app::App app{app::HEADLESS};
    std::shared_ptr<overworld::Overworld> ow;

    Wilds(int x, int y) {
        world::load();
        auto st = std::make_shared<state::GameState>();
        st->world_seed = 1;
        st->map = "wilds", st->x = x, st->y = y;
        st->deck = decks::STARTERS.at("jump").cards;
        st->flags.insert("intro");
        app.state = st;
        ow = std::make_shared<overworld::Overworld>(app);
        app.push(ow);
    }
};

// One whole frame (update, then drawing the stack) in the Crossroads hub, where the
// Wilds are busiest: four chunk grounds in view, the hub's buildings and people.
void BM_WildsFrame(benchmark::State& st) {
    Wilds w(12, 12);
    for (int i = 0; i < 120; ++i) w.app.frame(1.0 / 60);   // fade in, pictures ahead
    for (auto _ : st) w.app.frame(1.0 / 60);
    benchmark::DoNotOptimize(w.app.base.pixels());
}
BENCHMARK(BM_WildsFrame)->Unit(benchmark::kMillisecond);

// A minute of running east along the road: the counter is the most chunk pictures
// made in any one frame, which the rendering ahead keeps at 1.
void BM_WildsMinuteWalk(benchmark::State& st) {
    int worst = 0;
    for (auto _ : st) {
        Wilds w(12, 12);
        wilds::WildMap& map = *w.ow->wild();
        auto count_new = [&](auto&& run) {
            const wilds::Coord c = wilds::chunk_of(w.ow->player.x, w.ow->player.y);
            std::vector<wilds::Coord> missing;
            for (std::int64_t dj = -3; dj <= 3; ++dj)
                for (std::int64_t di = -3; di <= 3; ++di)
                    if (!map.has_surface(c.x + di, c.y + dj)) missing.push_back({c.x + di, c.y + dj});
            run();
            return int(std::count_if(missing.begin(), missing.end(),
                                     [&](const wilds::Coord& m) { return map.has_surface(m.x, m.y); }));
        };
        w.app.frame(1.0 / 60, {inputs::key_down(SDLK_RIGHT), inputs::key_down(SDLK_LSHIFT)});
        for (int i = 0; i < 60 * 60; ++i) worst = std::max(worst, count_new([&] { w.app.frame(1.0 / 60); }));
    }
    st.counters["most_rendered_in_a_frame"] = worst;
}
BENCHMARK(BM_WildsMinuteWalk)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
