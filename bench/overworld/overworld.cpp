#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <vector>

#include "cards/decks.hpp"
#include "overworld/overworld.hpp"
#include "shell/app.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/roads.hpp"
#include "world/wildmap.hpp"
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

// ---- a minute's walk along the roads ------------------------------------------------

using wilds::Coord;

constexpr std::int64_t WALK_SEED = 1;

// Thread CPU time in microseconds: a frame's own work, whatever else the machine runs.
double cpu_us() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

// Where a walker may step: no wall, no door or gate, no warp pad (which would stop the
// walk with its dialog).
bool walkable(const wilds::WildMap& m, int x, int y) {
    return !m.solid(x, y) && !m.warp(x, y) && m.tile(x, y) != '@';
}

// The cheapest steps from a to b within the box around both (plus a margin), road and
// path tiles costing least; empty when there is none.
std::vector<Point> leg(const wilds::WildMap& m, Point a, Point b) {
    constexpr int MARGIN = 8;
    const int x0 = std::min(a.x, b.x) - MARGIN, y0 = std::min(a.y, b.y) - MARGIN;
    const int w = std::abs(a.x - b.x) + 2 * MARGIN + 1, h = std::abs(a.y - b.y) + 2 * MARGIN + 1;
    const auto at = [&](Point p) { return std::size_t(p.y - y0) * std::size_t(w) + std::size_t(p.x - x0); };
    std::vector<int> cost(std::size_t(w) * std::size_t(h), INT_MAX);
    std::vector<Point> from(cost.size());
    using Entry = std::pair<int, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[at(a)] = 0;
    open.push({0, at(a)});
    while (!open.empty()) {
        const auto [c, i] = open.top();
        open.pop();
        if (c != cost[i]) continue;
        const Point p{x0 + int(i % std::size_t(w)), y0 + int(i / std::size_t(w))};
        if (p == b) break;
        for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
            const Point q{p.x + d.x, p.y + d.y};
            if (q.x < x0 || q.y < y0 || q.x >= x0 + w || q.y >= y0 + h || !walkable(m, q.x, q.y)) continue;
            const char code = m.tile(q.x, q.y);
            const int step = code == '=' || code == ':' ? 1 : 4;
            if (c + step < cost[at(q)]) {
                cost[at(q)] = c + step;
                from[at(q)] = p;
                open.push({c + step, at(q)});
            }
        }
    }
    std::vector<Point> out;
    if (cost[at(b)] == INT_MAX) return out;
    for (Point p = b; !(p == a); p = from[at(p)]) out.push_back(p);
    out.push_back(a);
    std::reverse(out.begin(), out.end());
    return out;
}

// Region 0's stone roads toured depth first from the hub, out to every end and back, as
// world tiles, repeated until it is long enough. Planned on a map of its own, so the
// walk's map meets every chunk fresh.
std::vector<Point> road_tour(std::size_t min_tiles) {
    const wilds::WildMap plan(WALK_SEED);
    std::map<Coord, std::vector<Coord>> next;
    for (const auto& [lo, hi] : roads::road_edges(WALK_SEED, 0)) {
        next[lo].push_back(hi);
        next[hi].push_back(lo);
    }
    std::vector<Coord> nodes;
    std::set<Coord> seen;
    const std::function<void(Coord)> visit = [&](Coord c) {
        seen.insert(c);
        nodes.push_back(c);
        for (const Coord n : next[c])
            if (!seen.count(n)) {
                visit(n);
                nodes.push_back(c);
            }
    };
    visit(wilds::region_center(WALK_SEED, 0));
    std::vector<Point> tour;
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        const Coord a = wilds::node_world(WALK_SEED, nodes[i].x, nodes[i].y);
        const Coord b = wilds::node_world(WALK_SEED, nodes[i + 1].x, nodes[i + 1].y);
        const std::vector<Point> part = leg(plan, Point{int(a.x), int(a.y)}, Point{int(b.x), int(b.y)});
        if (part.empty()) return {};
        tour.insert(tour.end(), part.begin() + (tour.empty() ? 0 : 1), part.end());
    }
    std::vector<Point> out = tour;
    while (!tour.empty() && out.size() < min_tiles) out.insert(out.end(), tour.begin() + 1, tour.end());
    return out;
}

SDL_Keycode key_for(Point d) {
    if (d.x > 0) return SDLK_RIGHT;
    if (d.x < 0) return SDLK_LEFT;
    return d.y > 0 ? SDLK_DOWN : SDLK_UP;
}

// A minute of running along the stone roads of a fresh map: out from the Crossroads to
// every road's end and back. Counters: the tiles walked, the chunk pictures made, the
// most made in one frame (the rendering ahead keeps it at 1) and the slowest frame's
// CPU time.
void BM_WildsMinuteWalk(benchmark::State& st) {
    const std::vector<Point> route = road_tour(60 * 11 + 60);
    if (route.size() < 2) {
        st.SkipWithError("no road tour");
        return;
    }
    int tiles = 0, rendered = 0, worst = 0;
    double slowest = 0;
    for (auto _ : st) {
        wilds::get_map(WALK_SEED + 1);   // drops the map of the last repetition: a fresh one
        Wilds w(route[0].x, route[0].y);
        overworld::Overworld& ow = *w.ow;
        wilds::WildMap& map = *ow.wild();
        const auto made_during = [&](auto&& run) {
            const Coord c = wilds::chunk_of(ow.player.x, ow.player.y);
            std::vector<Coord> missing;
            for (std::int64_t dj = -3; dj <= 3; ++dj)
                for (std::int64_t di = -3; di <= 3; ++di)
                    if (!map.has_surface(c.x + di, c.y + dj)) missing.push_back({c.x + di, c.y + dj});
            run();
            return int(std::count_if(missing.begin(), missing.end(),
                                     [&](const Coord& m) { return map.has_surface(m.x, m.y); }));
        };
        // Arriving draws the chunks in view at once, then renders those around one a
        // frame behind the fade: the map's loading, not the walk, so it is left out.
        for (int i = 0; i < 90; ++i) w.app.frame(1.0 / 60);
        std::size_t at = 0;
        std::optional<SDL_Keycode> held;
        std::vector<SDL_Event> events{inputs::key_down(SDLK_LSHIFT)};
        for (int i = 0; i < 60 * 60; ++i) {
            const Point p{ow.player.x, ow.player.y};   // while stepping, already the next tile
            if (at + 1 < route.size() && route[at + 1] == p) ++at, ++tiles;
            if (at + 1 < route.size()) {
                const Point d{route[at + 1].x - p.x, route[at + 1].y - p.y};
                const SDL_Keycode k = key_for(d);
                if (held != k) {
                    if (held) events.push_back(inputs::key_up(*held));
                    events.push_back(inputs::key_down(k));
                    held = k;
                }
            }
            const double t0 = cpu_us();
            const int made = made_during([&] { w.app.frame(1.0 / 60, events); });
            slowest = std::max(slowest, cpu_us() - t0);
            rendered += made;
            worst = std::max(worst, made);
            events.clear();
        }
    }
    const double reps = double(std::max<std::int64_t>(1, st.iterations()));
    st.counters["tiles_walked"] = double(tiles) / reps;
    st.counters["chunks_rendered"] = double(rendered) / reps;
    st.counters["most_rendered_in_a_frame"] = worst;
    st.counters["slowest_frame_us"] = slowest;
}
BENCHMARK(BM_WildsMinuteWalk)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
