/*
 * Runs a lane-crossing game: the frog hops up through five road lanes and four river lanes to fill
 * the homes on the top bank. The constructor builds moving lanes from the RIVER and ROAD specs.
 * Each update moves every lane, then either plays out a death or reads one hop, and then land
 * works out what the frog's new row does to it. respawn resets only the per-frog state (position,
 * furthest row, timer, death); filled homes, score and level carry over until the lives run out.
 * draw paints the fixed background, then lanes, frog and time bar, reading the same state.
 */
#include "arcade/frog_hopper.hpp"

#include <algorithm>
#include <cmath>

#include "platform/draw.hpp"
#include "platform/mathx.hpp"

namespace zt::arcade {

using inputs::Action;

namespace {

// Truncates toward zero, so a position of -0.5 draws at 0, not -1.
int px(double v) { return trunc_int(v); }

constexpr Color WATER{30, 60, 150};

}  // namespace

// A facing that FROG_ROT does not name gets no turn.
double frog_rot(std::string_view facing) {
    for (const auto& [name, deg] : FROG_ROT)
        if (name == facing) return deg;
    return 0;
}

FrogHopper::FrogHopper(Rng& rng_) : Game(rng_) {
    lives = 3;
    const auto build = [&](const LaneSpec& lane) {
        // The spec's length in cells is stored in pixels.
        Lane l{.row = lane.row, .d = lane.d, .sp = lane.sp, .len = lane.len * CELL, .xs = {}, .kind = lane.kind};
        // Each of the lane's objects gets one slot of PERIOD / count and starts at a random point
        // in the first 40% of its slot, so starts stay in order at least 0.6 of a slot apart.
        const double gap = PERIOD / lane.count;
        for (int i = 0; i < lane.count; ++i) {
            const double off = rng.uniform(0, 0.4 * gap);
            l.xs.push_back(i * gap + off);
        }
        // Chosen per lane; draw_lane uses it only to recolour car lanes.
        l.col = rng.choice(CAR_COL);
        lanes.push_back(std::move(l));
    };
    // River lanes are pushed before road lanes; lane(r) finds a lane by row, so this order does
    // not change lookups.
    for (const LaneSpec& lane : RIVER) build(lane);
    for (const LaneSpec& lane : ROAD) build(lane);
    // Sets the frog's start state before the first update.
    respawn();
}

void FrogHopper::respawn() {
    // The start is on the bottom bank (row 11). best is reset too, so the climb pays again after
    // each death or home.
    fx = 64;
    row = 11;
    best = 11;
    timer = 30.0;
    dead = 0;
    how = {};
    hop = 0;
}

// Rows with no lane, the banks and the home row, give nullptr.
FrogHopper::Lane* FrogHopper::lane(int r) {
    for (Lane& l : lanes)
        if (l.row == r) return &l;
    return nullptr;
}

std::vector<std::pair<double, double>> FrogHopper::objects(const Lane& l) {
    std::vector<std::pair<double, double>> spans;
    // Spans are shifted 40 px left, so a wrapped position in [0, PERIOD) covers [-40, PERIOD - 40)
    // and objects enter from off the left edge. An x of 0 with a 48 px length spans -40..8.
    for (double x : l.xs) spans.emplace_back(x - 40, x - 40 + l.len);
    return spans;
}

void FrogHopper::die(std::string_view cause) {
    // A tiny positive value makes the dead > 0 tests true at once; draw grows the splash ring from
    // it, and how picks the death picture.
    dead = 0.001;
    how = cause;
    sfx("ko");
}

// ---- one frame ------------------------------------------------------------------------

void FrogHopper::update(double dt, inputs::Input& inp) {
    if (over) return;   // an ended game stays as it ended
    t += dt;
    const double f = factor();
    // Lanes keep moving while a death plays out and wrap modulo PERIOD.
    for (Lane& l : lanes)
        for (double& x : l.xs) x = floormod(x + l.d * l.sp * f * dt, PERIOD);

    if (dead > 0) {
        dead += dt;
        // The death picture lasts until dead passes 1.1 s. Then a life is lost, and the game ends
        // at zero lives or the frog respawns.
        if (dead > 1.1) {
            lives = *lives - 1;
            if (*lives <= 0) over = true;
            else respawn();
        }
        return;
    }
    // hop counts down the short lift draw gives a frog mid-hop.
    hop = std::max(0.0, hop - dt);
    timer -= dt;
    if (timer <= 0) {
        die("time");
        return;
    }

    struct Hop { Action act; std::string_view name; bool ok; int dr; double dx; };
    // The ok flags keep rows in 0..11 and fx in -2..146. Only the first pressed allowed direction
    // counts each frame, tried in the order up, down, left, right.
    const Hop hops[]{{Action::up, "up", row > 0, -1, 0},
                     {Action::down, "down", row < 11, 1, 0},
                     {Action::left, "left", fx >= 14, 0, -16},
                     {Action::right, "right", fx <= 130, 0, 16}};
    for (const Hop& h : hops) {
        if (!inp.pressed[h.act] || !h.ok) continue;
        facing = h.name;
        hop = 0.12;
        sfx("blip");
        row += h.dr;
        fx += h.dx;
        // On the banks and the road, fx snaps to the nearest multiple of CELL. On river rows it
        // may stay fractional from riding.
        if (row >= 5) fx = std::nearbyint(fx / CELL) * CELL;   // banks and road keep to the grid
        // Only a new furthest row pays 10, so hopping back and forth earns nothing.
        if (row < best) {
            best = row;
            score += 10;
        }
        break;
    }
    // land runs on every live frame, hop or not, so riding, drowning and traffic are checked
    // continuously.
    land(dt);
}

// What the frog's row does to it this frame.
void FrogHopper::land(double dt) {
    // Tests use the frog's centre, 8 px right of fx.
    const double cx = fx + 8;
    if (row == 0) {
        const int col = static_cast<int>(floordiv(cx, double(CELL)));
        const bool home = std::find(HOMES.begin(), HOMES.end(), col) != HOMES.end();
        // Landing outside a home column, or on a filled home, kills the frog.
        if (!home || filled.contains(col)) {
            die("splat");
            return;
        }
        filled.insert(col);
        // Pays 50 plus 2 per whole second left: with 17.6 s left that is 50 + 34 = 84.
        score += 50 + 2 * static_cast<int>(timer);
        sfx("coin");
        // Filling the last home pays 200 times the current level before the level goes up, then
        // empties the homes.
        if (filled.size() == HOMES.size()) {
            score += 200 * level;
            ++level;
            filled.clear();
            sfx("level");
        }
        respawn();
        return;
    }
    const Lane* l = lane(row);
    if (!l) return;   // a bank
    const auto spans = objects(*l);
    // On rideable lanes the centre must be at least 2 px inside some object, or the frog drowns.
    if (std::find(RIDE.begin(), RIDE.end(), l->kind) != RIDE.end()) {
        const bool afloat = std::any_of(spans.begin(), spans.end(),
                                        [&](const auto& sp) { return sp.first + 2 <= cx && cx <= sp.second - 2; });
        if (!afloat) {
            die("splash");
            return;
        }
        // The frog rides at the lane's speed and drowns if it is carried past -6 or 150.
        fx += l->d * l->sp * factor() * dt;
        if (fx < -6 || fx > 150) die("splash");
    } else {
        // Other lanes kill when the frog's body, fx + 3 to fx + 13, overlaps any object; touching
        // edges do not count.
        const bool hit = std::any_of(spans.begin(), spans.end(),
                                     [&](const auto& sp) { return sp.first < fx + 13 && fx + 3 < sp.second; });
        if (hit) die("squash");
    }
}

// ---- drawing --------------------------------------------------------------------------

void FrogHopper::draw(Surface& s) {
    // Row 0: the top bank with its homes.
    s.fill(Color(24, 90, 50), Rect{0, 0, SW, CELL});
    // Ten 16 px columns: home columns show water, and a frog sprite once filled; the rest get a
    // few dots of grass.
    for (int c = 0; c < 10; ++c) {
        if (std::find(HOMES.begin(), HOMES.end(), c) != HOMES.end()) {
            s.fill(WATER, Rect{16 * c + 1, 3, 14, 13});
            if (filled.contains(c)) s.blit(*card_sprite("frog_hopper"), 16 * c, 1);
        } else {
            for (int i = 0; i < 4; ++i) s.set(16 * c + 3 + 3 * i, 4 + 5 * (i % 2), Color(60, 150, 80));
        }
    }
    // Rows 1 to 4: the river, its ripples drifting with alternate rows.
    for (int r = 1; r <= 4; ++r) {
        const int top = CELL * r;
        s.fill(WATER, Rect{0, top, SW, CELL});
        // Odd rows drift right and even rows left at 12 px per second; floormod wraps each ripple
        // across 160 px.
        const double drift = r % 2 == 1 ? 12 * t : -12 * t;
        for (int i = 0; i < 6; ++i) {
            const int x = static_cast<int>(floormod(31 * i + drift, 160.0));
            const int y = top + 5 + 4 * (i % 3);
            draw_line(s, x, y, x + 4, y, Color(60, 100, 200));
        }
    }
    // Rows 5 and 11: the banks.
    for (int r : {5, 11}) {
        const int top = CELL * r;
        s.fill(Color(120, 80, 150), Rect{0, top, SW, CELL});
        for (int x = 0; x < SW; x += 8) draw_line(s, x, top, x, top + CELL - 1, Color(96, 60, 124));
        draw_line(s, 0, top, SW - 1, top, Color(160, 120, 190));
    }
    // Rows 6 to 10: the road.
    s.fill(Color(40, 40, 52), Rect{0, CELL * 6, SW, 5 * CELL});
    // Dashes sit on the bottom pixel line of rows 6 to 9, between the five road lanes.
    for (int r = 6; r <= 9; ++r)
        for (int c = 0; c < SW; c += 16) draw_line(s, c + 4, CELL * r + 15, c + 10, CELL * r + 15, Color(200, 200, 120));

    // Lanes are drawn after the background, so objects cover the water and road.
    for (const Lane& l : lanes) draw_lane(s, l);

    // The frog.
    const int fxi = px(fx);
    // A frog mid-hop is drawn 2 px higher.
    const int fy = CELL * row + 4 - (hop > 0 ? 2 : 0);
    // A live frog is drawn turned to its facing. A splash death shows a ring that grows with dead
    // (radius 12 at dead = 1.0), and any other death shows a red cross.
    if (dead == 0) {
        s.blit(*card_sprite("frog_hopper", false, frog_rot(facing)), fxi, fy - 3);
    } else if (how == "splash") {
        draw_circle(s, fxi + 8, CELL * row + 8, static_cast<int>(2 + 8 * dead), Color(160, 200, 255), 1);
    } else {
        draw_thick_line(s, fxi + 3, fy + 2, fxi + 12, fy + 9, gfx::C('r'), 2);
        draw_thick_line(s, fxi + 12, fy + 2, fxi + 3, fy + 9, gfx::C('r'), 2);
    }

    // The frog's time.
    s.fill(gfx::BLACK, Rect{0, 189, SW, 3});
    // The bar shrinks with the timer and turns red at 30% or less, that is 9 s or under.
    const double frac = std::max(0.0, timer / 30);
    s.fill(gfx::C(frac > 0.3 ? 'l' : 'r'), Rect{0, 190, static_cast<int>(160 * frac), 2});
}

void FrogHopper::draw_lane(Surface& s, const Lane& l) const {
    const int y = CELL * l.row;
    // Each object span is drawn by lane kind; pads and shells repeat every 16 px across the span,
    // and cars, racers, logs and trucks are drawn once per span.
    for (const auto& [a, b] : objects(l)) {
        const int x0 = px(a), x1 = px(b), w = x1 - x0;
        if (l.kind == "log") {
            draw_rounded_rect(s, Rect{x0, y + 2, w, 12}, gfx::BLACK, 4);
            draw_rounded_rect(s, Rect{x0 + 1, y + 3, w - 2, 10}, Color(150, 92, 50), 3);
            draw_line(s, x0 + 3, y + 5, x1 - 4, y + 5, Color(190, 130, 80));
            draw_circle(s, x1 - 4, y + 8, 3, Color(234, 194, 122));
        } else if (l.kind == "pad") {
            for (int x = x0; x < x1; x += 16) {
                draw_circle(s, x + 8, y + 8, 7, gfx::BLACK);
                draw_circle(s, x + 8, y + 8, 6, Color(52, 184, 84));
                draw_polygon(s, std::vector<Point>{{x + 8, y + 8}, {x + 14, y + 4}, {x + 14, y + 8}}, WATER);
                s.set(x + 5, y + 6, Color(156, 234, 64));
            }
        } else if (l.kind == "shell") {
            for (int x = x0; x < x1; x += 16) {
                draw_line(s, x + 1, y + 14, x + 14, y + 14, Color(90, 140, 230));
                // Shell sprites mirror when the lane moves right, cars when it moves left.
                s.blit(*card_sprite("shell_trooper", l.d > 0), x, y);
            }
        } else if (l.kind == "car") {
            // Car lanes recolour the kart's 'r' letter with the lane's colour; racers keep the
            // plain art.
            s.blit(*card_sprite("kart_racer", l.d < 0, 0, {{'r', l.col}}), x0, y);
        } else if (l.kind == "racer") {
            s.blit(*card_sprite("kart_racer", l.d < 0), x0, y);
        } else {   // truck
            draw_rounded_rect(s, Rect{x0, y + 2, w, 12}, gfx::BLACK, 3);
            draw_rounded_rect(s, Rect{x0 + 1, y + 3, w - 2, 10}, Color(230, 230, 240), 2);
            for (int wx : {x0 + 3, x1 - 5})
                for (int wy : {y + 1, y + 13}) s.fill(gfx::BLACK, Rect{wx, wy, 3, 2});
            draw_rounded_rect(s, Rect{x0 + 1, y + 3, 9, 10}, Color(236, 50, 66), 2);
            // The windscreen goes on the cab so it shows.
            s.fill(Color(40, 60, 110), Rect{l.d < 0 ? x0 + 3 : x1 - 7, y + 4, 4, 8});
        }
    }
}

// Lives are shown no lower than 0, and the time is truncated to whole seconds and floored at 0.
Info FrogHopper::info() const {
    return {{"LEVEL", std::to_string(level)},
            {"FROGS", std::to_string(std::max(0, *lives))},
            {"TIME", std::to_string(std::max(0, static_cast<int>(timer)))}};
}

}  // namespace zt::arcade
