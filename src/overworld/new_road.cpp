/*
 * Plays the timed cutscene in which a region's sealed gate opens onto a new road. The constructor
 * marks the gate's near chunk explored, works out the three road points, the camera pan from the
 * hub to the road's midpoint, and a zoom level. enter saves the game. update advances t, fires
 * each one-shot sound cue and moves the sparks. draw builds every frame from t alone: fogged map,
 * hub star, a road growing along two segments, the padlock or the open marker, sparks and banner.
 * The free helpers work out road geometry and whether the world map still needs a marker.
 */
#include "overworld/new_road.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "overworld/world_map.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "shell/audio.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/wilds_chunk.hpp"

namespace zt::new_road {

using inputs::Action;
using wilds::Coord;

namespace {

constexpr Color BACKDROP{14, 12, 30};
constexpr Color GIVING_WAY{120, 40, 40};
constexpr Color NEXT_LINE{40, 90, 160};
constexpr int SPARKS = 14;

}  // namespace

// Only the four unit steps get a compass word. Any other offset reads "far".
std::string_view dir_word(Coord d) {
    if (d == Coord{1, 0}) return "east";
    if (d == Coord{-1, 0}) return "west";
    if (d == Coord{0, -1}) return "north";
    if (d == Coord{0, 1}) return "south";
    return "far";
}

// The road has two legs: from region k's first gate tile to the node of the exit link's far chunk,
// then on to the node at region k+1's centre.
std::array<Coord, 3> road_points(std::int64_t seed, int k) {
    const Coord b = wilds::exit_link(seed, k).second;
    const Coord next = wilds::region_center(seed, k + 1);
    return {wilds::gate_tiles(seed, k)[0], wilds::node_world(seed, b.x, b.y), wilds::node_world(seed, next.x, next.y)};
}

// A marker is needed only for a region whose gate is open (k below open_upto) while the chunk
// beyond its exit is still unexplored.
bool needs_marker(const state::GameState& st, int k) {
    if (k < 0 || k >= wilds::open_upto(st.flags)) return false;
    const Coord b = wilds::exit_link(st.world_seed, k).second;
    const std::string key = world_map::chunk_key(b.x, b.y);
    return std::find(st.explored.begin(), st.explored.end(), key) == st.explored.end();
}

// The star is drawn twice. The first pass is black and one pixel lower, acting as a shadow. The
// second pass is in the colour. It has ten vertices 36 degrees apart, alternating radius r and
// 0.45 r, and starts straight up because angle 0 gives y minus r.
void star(Surface& surf, int x, int y, Color color, double r) {
    for (int pass = 0; pass < 2; ++pass) {
        const double cy = y + (pass == 0 ? 1 : 0);
        std::vector<PointF> pts;
        for (int j = 0; j < 10; ++j) {
            const double rj = j % 2 == 0 ? r : 0.45 * r;
            const double a = 36.0 * j * std::numbers::pi / 180.0;
            pts.push_back({x + rj * std::sin(a), cy - rj * std::cos(a)});
        }
        draw_polygon(surf, pts, pass == 0 ? gfx::BLACK : color);
    }
}

// The lock is a black outline, a gold body and a shackle outline above it, with a single black
// pixel as the keyhole.
void padlock(Surface& surf, int x, int y) {
    surf.fill(gfx::BLACK, Rect{x - 5, y - 3, 11, 10});
    surf.fill(GOLD, Rect{x - 4, y - 1, 9, 7});
    draw_rect(surf, Rect{x - 3, y - 6, 7, 6}, SHACKLE, 2);
    surf.set(x, y + 2, gfx::BLACK);
}

// ---- the scene -----------------------------------------------------------------------

RoadOpened::RoadOpened(app::App& app_, int k_, app::Callback then_)
    : Scene(app_), k(k_), then(std::move(then_)), st(*app_.state), seed(st.world_seed),
      wmap(wilds::get_map(seed)), pts(road_points(seed, k)) {
    // The near side of the exit link is added to st.explored only when absent, so it never appears
    // twice. This happens before the set copy, so it draws as explored in this scene and is
    // included in the save that enter makes.
    const Coord a = wilds::exit_link(seed, k).first;
    const std::string key = world_map::chunk_key(a.x, a.y);
    if (std::find(st.explored.begin(), st.explored.end(), key) == st.explored.end()) st.explored.push_back(key);
    explored = std::unordered_set<std::string>(st.explored.begin(), st.explored.end());

    const Coord hub_c = wilds::region_center(seed, k);
    const Coord hub = wilds::node_world(seed, hub_c.x, hub_c.y);
    const Coord gate = pts[0], end = pts[2];
    cam0 = PointF{double(hub.x), double(hub.y)};
    cam1 = PointF{(gate.x + end.x) / 2.0, (gate.y + end.y) / 2.0};
    for (int i = 0; i < 2; ++i)
        lens[std::size_t(i)] = std::hypot(double(pts[std::size_t(i) + 1].x - pts[std::size_t(i)].x),
                                          double(pts[std::size_t(i) + 1].y - pts[std::size_t(i)].y));
    // The zoom fits the road on screen. The span is the larger gate-to-end extent, or half the
    // hub-to-gate horizontal distance. A span of 140 gives 280 < 304, so z = 2. A span of 160
    // gives z = 1.
    const std::int64_t span = std::max<std::int64_t>({std::llabs(gate.x - end.x), std::llabs(gate.y - end.y),
                                        floordiv(std::llabs(hub.x - gate.x), std::int64_t(2))});
    z = 2 * span < 304 ? 2 : 1;
    dirword = std::string(dir_word(wilds::gate_dir(seed, k)));
}

void RoadOpened::sfx(const std::string& name) {
    sfx_log.push_back(name);
    audio::sfx(name);
}

void RoadOpened::enter() {
    audio::play_music("title");
    try {
        st.save();
    } catch (const std::exception&) {
        // The old file is intact; the scene runs on and says so in its banner.
        save_failed = true;
    }
}

// A cue fires at most once per name, on the first frame with t at or past its time. It returns
// true only on that frame, so the sparks spawn exactly once.
bool RoadOpened::cue(const std::string& name, double at, const std::string& sound) {
    if (t < at || played.contains(name)) return false;
    played.insert(name);
    sfx(sound);
    return true;
}

void RoadOpened::update(double dt, inputs::Input& inp) {
    t += dt;
    // Pressing A before the banner jumps t to BANNER. Every cue due earlier then fires on this
    // same frame, because each one only checks t against its time.
    if (inp.pressed[Action::a] && t < BANNER) t = BANNER;
    cue("shake", PAN, "bump");
    if (cue("break", BREAK, "shatter"))
        for (int i = 0; i < SPARKS; ++i) {
            // Fourteen sparks burst evenly around the gate in world units. Each moves out at 28
            // per second with an upward kick of 10, falls under a gravity of 40 per second
            // squared, and is removed at 0.9 seconds old.
            const double a = 2 * std::numbers::pi * i / SPARKS;
            sparks.push_back({double(pts[0].x), double(pts[0].y), 28 * std::cos(a), 28 * std::sin(a) - 10, 0});
        }
    cue("road", ROAD_SOUND, "whoosh");
    cue("banner", BANNER, "medal");
    for (Spark& s : sparks) {
        s.x += s.vx * dt;
        s.y += s.vy * dt;
        s.vy += 40 * dt;
        s.age += dt;
    }
    std::erase_if(sparks, [](const Spark& s) { return s.age >= 0.9; });
    // The done flag and the transition check make sure the pop, with its then callback, is
    // requested only once.
    if (t > CLOSABLE && inp.pressed[Action::a] && !done && !app.transitioning()) {
        done = true;
        sfx("select");
        app.pop(true, app::BLACK_FADE, then);
    }
}

PointF RoadOpened::camera() const {
    double u = std::min(1.0, t / PAN);
    // This is smoothstep easing, so the pan starts and ends slowly. Halfway stays at 0.5, and a
    // quarter of the way gives 0.25 * 0.25 * 2.5 = 0.15625.
    u = u * u * (3 - 2 * u);
    return PointF{cam0.x + (cam1.x - cam0.x) * u, cam0.y + (cam1.y - cam0.y) * u};
}

Point RoadOpened::screen(PointF cam, double x, double y) const {
    // World coordinates are scaled by z and shifted so that cam lands at the centre of VIEW.
    const double ox = cam.x * z - VIEW.w / 2, oy = cam.y * z - VIEW.h / 2;
    return Point{trunc_int(VIEW.x + x * z - ox), trunc_int(VIEW.y + y * z - oy)};
}

void RoadOpened::draw(Surface& surf) {
    surf.fill(BACKDROP);
    const PointF cam = camera();
    const int cs = int(wilds::CHUNK) * z;
    const double ox = cam.x * z - VIEW.w / 2, oy = cam.y * z - VIEW.h / 2;
    auto is_explored = [&](std::int64_t ci, std::int64_t cj) {
        return explored.contains(world_map::chunk_key(ci, cj));
    };

    surf.set_clip(VIEW);
    surf.fill(world_map::FOG, VIEW);
    const auto ci0 = static_cast<std::int64_t>(std::floor(ox / cs));
    const auto cj0 = static_cast<std::int64_t>(std::floor(oy / cs));
    // One extra chunk on each axis covers the partial chunks cut by the view's edges.
    for (std::int64_t cj = cj0; cj < cj0 + VIEW.h / cs + 2; ++cj)
        for (std::int64_t ci = ci0; ci < ci0 + VIEW.w / cs + 2; ++ci) {
            const int x = trunc_int(VIEW.x + double(ci * cs) - ox), y = trunc_int(VIEW.y + double(cj * cs) - oy);
            if (is_explored(ci, cj)) {
                surf.blit(*wmap->mini(ci, cj, z), x, y);
            } else {
                // An unexplored chunk that borders an explored one on any side gets the edge style
                // of fog.
                const bool edge = is_explored(ci - 1, cj) || is_explored(ci + 1, cj) || is_explored(ci, cj - 1) ||
                                  is_explored(ci, cj + 1);
                world_map::fog_cell(surf, x, y, cs, edge);
            }
        }

    const Point hub = screen(cam, cam0.x, cam0.y);
    star(surf, hub.x, hub.y, gfx::YELLOW);
    world_map::label(surf, wilds::ascii_upper(wilds::hub_name(seed, k)), hub.x, hub.y - 14, gfx::YELLOW);

    if (t > ROAD_START) draw_road(surf, cam, std::min(1.0, (t - ROAD_START) / ROAD_TIME));

    const Point g = screen(cam, double(pts[0].x), double(pts[0].y));
    if (t < BREAK) {
        // After the pan and until the break, the padlock jitters sideways by at most two pixels.
        const int shake = t > PAN ? static_cast<int>(2 * std::sin(60 * t)) : 0;
        padlock(surf, g.x + shake, g.y);
        world_map::label(surf, "SEALED", g.x, g.y - 14, SEALED_RED);
    } else {
        draw_circle(surf, g.x, g.y, 5, gfx::BLACK);
        // The open marker alternates yellow and white every sixth of a second.
        draw_circle(surf, g.x, g.y, 4, static_cast<int>(6 * t) % 2 == 1 ? gfx::YELLOW : gfx::WHITE);
        world_map::label(surf, "OPEN!", g.x, g.y - 14, gfx::GREEN);
    }
    for (const Spark& s : sparks) {
        const Point p = screen(cam, s.x, s.y);
        // Sparks fade from yellow to gold after 0.4 seconds.
        surf.fill(s.age < 0.4 ? gfx::YELLOW : GOLD, Rect{p.x, p.y, 2, 2});
    }

    surf.reset_clip();
    world_map::view_frame(surf, VIEW);
    gfx::text(surf, "WORLD MAP", 6, 5, gfx::YELLOW, gfx::BLACK);
    gfx::tiny(surf, wilds::ascii_upper(wilds::region_name(seed, k)), 378, 6, gfx::LIGHT, std::nullopt,
              gfx::Align::right);
    draw_banner(surf);
}

void RoadOpened::draw_road(Surface& surf, PointF cam, double u) const {
    // left is the length of road already drawn, shared across both legs. A leg is clipped to its
    // own length, so the second leg starts only once the first is complete.
    double left = u * (lens[0] + lens[1]);
    PointF tip{double(pts[0].x), double(pts[0].y)};
    for (int s = 0; s < 2; ++s) {
        const double len = lens[std::size_t(s)];
        const double n = std::min(len, left);
        if (n <= 0) break;
        const PointF a{double(pts[std::size_t(s)].x), double(pts[std::size_t(s)].y)};
        const PointF b{double(pts[std::size_t(s) + 1].x), double(pts[std::size_t(s) + 1].y)};
        auto along = [&](double d) {
            const double f = len > 0 ? d / len : 0;
            return PointF{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
        };
        // A stone on every other visit, 6 tiles apart from the segment's start.
        int visit = 0;
        for (double d = 0; d <= n; d += 3, ++visit) {
            if (visit % 2 != 0) continue;
            const PointF p = along(d);
            const Point q = screen(cam, p.x, p.y);
            surf.fill(gfx::BLACK, Rect{q.x - 2, q.y - 2, 4, 4});
            surf.fill(GOLD, Rect{q.x - 1, q.y - 1, 2, 2});
        }
        // tip ends at the last drawn point and marks where the road has reached.
        tip = along(n);
        left -= n;
    }
    // u is clamped by min, so it reaches exactly 1 once t passes ROAD_START + ROAD_TIME. The far
    // hub's star then pulses between radius 7 and 8 every quarter second.
    if (u == 1) {
        const Point e = screen(cam, double(pts[2].x), double(pts[2].y));
        star(surf, e.x, e.y, FAR_HUB, 6 + 1 + static_cast<int>(4 * t) % 2);
        world_map::label(surf, wilds::ascii_upper(wilds::hub_name(seed, k + 1)), e.x, e.y - 15, gfx::WHITE);
    } else {
        const Point p = screen(cam, tip.x, tip.y);
        draw_circle(surf, p.x, p.y, 2, gfx::WHITE);
    }
}

void RoadOpened::draw_banner(Surface& surf) const {
    gfx::window(surf, Rect{4, 170, 376, 42}, "cream");
    const std::string region = wilds::region_name(seed, k);
    // Before the banner, the first line shows on its own. The "giving way" line joins it once the
    // pan is over.
    if (t < BANNER) {
        gfx::text(surf, "Champion of the " + region + "...", 12, 178, gfx::BLACK);
        if (t > PAN) gfx::text(surf, "...the sealed gate is giving way!", 12, 190, GIVING_WAY);
        return;
    }
    // The headline slides up by 40 pixels per second still left before RISE_END. Half a second
    // early it sits 20 pixels lower, and it rests at its final height from then on.
    const int rise = std::max(0, static_cast<int>((RISE_END - t) * 40));
    gfx::big_text(surf, "NEW ROAD OPEN!", 192, 26 + rise, gfx::YELLOW, 2, gfx::BLACK, gfx::Align::center);
    // Region 0 is described as the Crossroads region instead of by its hub's name.
    const std::string where = k == 0 ? "Through the gate " + dirword + " of the Crossroads region"
                                     : "Through the gate " + dirword + " of " + wilds::hub_name(seed, k);
    gfx::text(surf, where + ", a road", 12, 176, gfx::BLACK);
    gfx::text(surf, "now leads to " + wilds::hub_name(seed, k + 1) + ": 5 new medals!", 12, 187, NEXT_LINE);
    // The continue hint blinks, shown for 0.4 seconds and hidden for 0.4 seconds.
    if (t > CLOSABLE && static_cast<int>(2.5 * t) % 2 == 0)
        gfx::tiny(surf, inputs::hint("Z: CONTINUE"), 372, 202, gfx::GRAY, std::nullopt, gfx::Align::right);
    if (save_failed) gfx::tiny(surf, SAVE_FAILED, 12, 202, gfx::RED);
    else gfx::tiny(surf, "THE WORLD MAP MARKS THE WAY", 12, 202, gfx::GRAY);
}

}  // namespace zt::new_road
