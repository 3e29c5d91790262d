#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "overworld/overworld.hpp"
#include "overworld/world_map.hpp"
#include "shell/app.hpp"
#include "state/state.hpp"
#include "world/world.hpp"

namespace {

using namespace zt;

// Opening the world map over 500 explored chunks around the cursor, on a Wilds map
// made fresh for each opening (a new seed): construction plus the first frame drawn,
// at zoom 2 and zoom 1. Only the visible cells should be generated.
void BM_WorldMapOpen(benchmark::State& st) {
    world::load();
    const int zoom = int(st.range(0));
    app::App app(app::HEADLESS);
    auto gs = std::make_shared<state::GameState>();
    gs->map = "town", gs->x = 19, gs->y = 29;
    gs->flags.insert("intro");
    for (int r = 0; gs->explored.size() < 500; ++r)
        for (int cj = -r; cj <= r; ++cj)
            for (int ci = -r; ci <= r; ++ci)
                if (std::max(std::abs(ci), std::abs(cj)) == r && gs->explored.size() < 500)
                    gs->explored.push_back(world_map::chunk_key(ci, cj));
    gs->warps = {"town", "beach", "downtown"};
    app.state = gs;
    auto ow = std::make_shared<overworld::Overworld>(app);
    Surface surf(384, 216);
    std::int64_t seed = 1000;
    for (auto _ : st) {
        gs->world_seed = ++seed;
        world_map::WorldMap map(app, ow);
        map.zoom = zoom;
        map.draw(surf);
        benchmark::DoNotOptimize(surf.pixels());
    }
}
BENCHMARK(BM_WorldMapOpen)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
