/*
 * Plays a rock-shooting wave game on a screen that wraps at every edge. update moves debris, rocks
 * and shots, then either runs the crash timer or steers, moves and fires the ship. It then
 * resolves shot hits through split and tests the ship against the rocks, and an empty rock list
 * starts next_wave. respawn resets only the ship and next_wave only the rocks; the constructor
 * calls both. All collisions use wrapdist so they work across the edges, and draw repeats rocks
 * across the edges to match.
 */
#include "arcade/space_rock.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/draw.hpp"
#include "platform/mathx.hpp"

namespace zt::arcade {

using inputs::Action;

namespace {

constexpr double PI = std::numbers::pi;

int px(double v) { return trunc_int(v); }
double rad(double deg) { return deg * PI / 180; }

// floormod keeps the result in range even for negative positions, so x = -3 becomes SW - 3.
void wrap(double& px_, double& py_) {
    px_ = floormod(px_, double(SW));
    py_ = floormod(py_, double(SH));
}

}  // namespace

SpaceRock::SpaceRock(Rng& rng_) : Game(rng_) {
    lives = 3;
    // Thirty background stars are placed once and never move.
    for (int i = 0; i < 30; ++i) {
        const int sx = static_cast<int>(rng.randint(0, 159));
        const int sy = static_cast<int>(rng.randint(0, 191));
        stars.push_back({sx, sy});
    }
    respawn();
    next_wave();
}

void SpaceRock::respawn() {
    x = 80;
    y = 96;
    vx = vy = 0;
    ang = 0;
    // Each respawn gives 2 s of invulnerability, which update counts down.
    safe = 2.0;
    dead = 0;
    cool = 0;
    thrust = false;
}

// Wave n brings 2 + n big rocks, each placed on a random screen edge (top, bottom, left or right).
// The level always equals the wave.
void SpaceRock::next_wave() {
    ++wave;
    level = wave;
    rocks.clear();
    for (int i = 0; i < 2 + wave; ++i) {
        const auto side = rng.randint(0, 3);
        double rx = 0, ry = 0;
        switch (side) {
        case 0: rx = rng.uniform(0, SW); break;
        case 1: rx = rng.uniform(0, SW); ry = SH; break;
        case 2: ry = rng.uniform(0, SH); break;
        default: rx = SW; ry = rng.uniform(0, SH); break;
        }
        add_rock(rx, ry, 3);
    }
}

void SpaceRock::add_rock(double rx, double ry, int size) {
    const double heading = rng.uniform(0, 2 * PI);
    double speed = rng.uniform(14, 26);
    // Smaller rocks move faster, and each wave adds 6% to every rock's speed. The size factor is 1
    // for size 3, 2^0.6 ≈ 1.52 for size 2 and 3^0.6 ≈ 1.93 for size 1, so at wave 1 a big rock
    // moves 14.8..27.6 px/s.
    speed *= std::pow(4 - size, 0.6) * (1 + 0.06 * wave);
    const bool flip = rng.uniform() < 0.5;
    rocks.push_back(Rock{rx, ry, std::cos(heading) * speed, std::sin(heading) * speed, size, flip});
}

double SpaceRock::wrapdist(double ax, double ay, double bx, double by) {
    // On each axis the nearer of the direct gap and the gap around the edge is used, giving the
    // shortest distance on the wrapping screen.
    const double dx = std::min(std::abs(ax - bx), SW - std::abs(ax - bx));
    const double dy = std::min(std::abs(ay - by), SH - std::abs(ay - by));
    return std::sqrt(dx * dx + dy * dy);
}

void SpaceRock::burst(double bx, double by, Color col, int n) {
    for (int i = 0; i < n; ++i) {
        // The angles are evenly spaced, each with up to one radian of random jitter.
        const double a = double(i) / n * 2 * PI + rng.uniform();
        const double sp = rng.uniform(20, 60);
        bits.push_back(Bit{bx, by, std::cos(a) * sp, std::sin(a) * sp, 0, col});
    }
}

void SpaceRock::split(std::size_t i) {
    // The rock is copied before erase because erase invalidates references into rocks.
    const Rock r = rocks[i];
    rocks.erase(rocks.begin() + std::ptrdiff_t(i));
    // Points by size: 20 for big, 50 for medium, 100 for small.
    score += PTS[std::size_t(r.size)];
    burst(r.x, r.y, gfx::C('3'));
    sfx(r.size > 1 ? "hit" : "blip");
    if (r.size > 1) {
        // Both fragments start at the parent's position with their own random headings.
        add_rock(r.x, r.y, r.size - 1);
        add_rock(r.x, r.y, r.size - 1);
    }
}

// At ang 0 this gives (0, -1), pointing up. At 90 it gives (-1, 0), pointing left, so ang grows
// anticlockwise.
PointF SpaceRock::forward() const { return {-std::sin(rad(ang)), -std::cos(rad(ang))}; }

// ---- one frame ------------------------------------------------------------------------

void SpaceRock::update(double dt, inputs::Input& inp) {
    if (over) return;   // an ended game stays as it ended
    t += dt;
    for (Bit& b : bits) {
        b.x += b.vx * dt;
        b.y += b.vy * dt;
        b.age += dt;
    }
    // Debris lasts 0.6 s.
    std::erase_if(bits, [](const Bit& b) { return b.age >= 0.6; });
    for (Rock& r : rocks) {
        r.x += r.vx * dt;
        r.y += r.vy * dt;
        wrap(r.x, r.y);
    }
    for (Shot& s : shots) {
        s.x += s.vx * dt;
        s.y += s.vy * dt;
        wrap(s.x, s.y);
        s.life -= dt;
    }
    std::erase_if(shots, [](const Shot& s) { return s.life <= 0; });

    // While crashed, the world keeps moving but the ship does not. After 1.8 s one life is spent,
    // then the ship respawns or the game ends.
    if (dead > 0) {
        dead += dt;
        if (dead > 1.8) {
            lives = *lives - 1;
            if (*lives <= 0) over = true;
            else respawn();
        }
        return;
    }
    safe = std::max(0.0, safe - dt);
    // Turning is 250° a second, and left raises ang, matching forward's anticlockwise sense.
    if (inp.held[Action::left]) ang += 250 * dt;
    if (inp.held[Action::right]) ang -= 250 * dt;
    thrust = inp.held[Action::up];
    const PointF f = forward();
    if (thrust) {
        vx += f.x * 130 * dt;
        vy += f.y * 130 * dt;
    }
    // Raising the drag to the power dt makes it independent of frame rate: without thrust,
    // velocity falls to 0.55 of itself each second.
    const double drag = std::pow(0.55, dt);
    vx *= drag;
    vy *= drag;
    const double speed = std::hypot(vx, vy);
    // Speed is capped at 130 px/s without changing direction.
    if (speed > 130) {
        vx *= 130 / speed;
        vy *= 130 / speed;
    }
    x += vx * dt;
    y += vy * dt;
    wrap(x, y);

    cool -= dt;
    // At most 4 shots can be in flight, with 0.12 s between them. A shot starts 7 px ahead of the
    // ship at 210 px/s plus the ship's own velocity.
    if (inp.pressed[Action::a] && shots.size() < 4 && cool <= 0) {
        shots.push_back(Shot{x + 7 * f.x, y + 7 * f.y, 210 * f.x + vx, 210 * f.y + vy, 0.8});
        cool = 0.12;
        sfx("atk_blast");
    }

    // Each shot in firing order takes the first rock in reach; later shots see the
    // fragments of earlier hits.
    for (std::size_t i = 0; i < shots.size();) {
        bool hit = false;
        for (std::size_t j = 0; j < rocks.size(); ++j) {
            const Rock& r = rocks[j];
            if (wrapdist(shots[i].x, shots[i].y, r.x, r.y) < RAD[std::size_t(r.size)]) {
                // i is not advanced after an erase, because the next shot has moved into index i.
                shots.erase(shots.begin() + std::ptrdiff_t(i));
                split(j);
                hit = true;
                break;
            }
        }
        if (!hit) ++i;
    }

    // safe is clamped with max, so it reaches exactly 0 and this test ends invulnerability. The
    // ship adds 4 px to each rock's radius.
    if (safe == 0)
        for (const Rock& r : rocks)
            if (wrapdist(x, y, r.x, r.y) < RAD[std::size_t(r.size)] + 4) {
                // Any nonzero value starts the crash timer, which update then counts up.
                dead = 0.001;
                burst(x, y, gfx::C('c'), 16);
                sfx("ko");
                break;
            }

    // Clearing a wave scores 100 × wave before the next wave starts.
    if (rocks.empty()) {
        score += 100 * wave;
        sfx("level");
        next_wave();
    }
}

// ---- drawing --------------------------------------------------------------------------

void SpaceRock::draw(Surface& s) {
    s.fill(Color(4, 4, 14));
    for (Point st : stars) s.set(st.x, st.y, Color(70, 70, 120));
    for (const Rock& r : rocks) {
        // The sprite's size comes from the rock's size.
        const int side = SIDE[std::size_t(r.size)];
        const Image img = scaled("space_rock", side, r.flip);
        const int x0 = px(r.x) - side / 2, y0 = px(r.y) - side / 2;
        // Copies across the edges, wherever one touches the screen.
        for (int ox : {-SW, 0, SW})
            for (int oy : {-SH, 0, SH}) {
                const int cx = x0 + ox, cy = y0 + oy;
                // Only copies that overlap the screen are blitted.
                if (cx > -side && cx < SW && cy > -side && cy < SH) s.blit(*img, cx, cy);
            }
    }
    for (const Shot& sh : shots) s.fill(gfx::WHITE, Rect{px(sh.x) - 1, px(sh.y) - 1, 2, 2});
    // Debris darkens for the last 0.2 s of its life.
    for (const Bit& b : bits) s.set(px(b.x), px(b.y), b.age < 0.4 ? b.col : gfx::darken(b.col));

    // The ship is hidden while crashed and blinks five times a second while invulnerable.
    if (dead == 0 && (safe <= 0 || static_cast<int>(10 * t) % 2 == 0)) {
        const double a = rad(ang);
        if (thrust && static_cast<int>(20 * t) % 2 == 1)
            draw_circle(s, px(x + 9 * std::sin(a)), px(y + 9 * std::cos(a)), 2, gfx::C('o'));
        // The heading is snapped to the nearest 22.5° and brought into 0..360 because ang is never
        // wrapped. For example, ang -30 becomes -22.5, which becomes 337.5.
        const double heading = floormod(std::nearbyint(ang / 22.5) * 22.5, 360.0);
        const Image ship = card_sprite("vector_ship", false, heading);
        s.blit(*ship, px(x) - ship->width() / 2, px(y) - ship->height() / 2);
    }

    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", score);
    gfx::text(s, digits, 4, 3, gfx::WHITE);
    // Only spare ships are shown: lives − 1 icons, placed right to left from x 148.
    for (int i = 0; i < *lives - 1; ++i) s.blit(*scaled("vector_ship", 9), 148 - 10 * i, 3);
}

Info SpaceRock::info() const {
    return {{"WAVE", std::to_string(wave)},
            {"SHIPS", std::to_string(std::max(0, *lives))},
            {"ROCKS", std::to_string(rocks.size())}};
}

}  // namespace zt::arcade
