/*
 * Runs an endless runner in which the world scrolls left at speed() while the hero jumps, collects
 * rings and stomps enemies. update moves the hero and spawns a group of things whenever the
 * distance left in gap runs out. It then scrolls them and checks hero_box against each thing's
 * box. The score is rebuilt each frame from dist, rings and bonus. hurt spends a life and rings
 * and gives a short invulnerable spell, and passing HYPER_AT once turns on hyper, which adds speed
 * and doubles ring gains. draw derives the scrolling scenery from dist.
 */
#include "arcade/speed_spike.hpp"

#include <algorithm>
#include <cmath>

#include "arcade/catalogue.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"

namespace zt::arcade {

using inputs::Action;

SpeedSpike::SpeedSpike(Rng& rng_) : Game(rng_) { lives = 3; }

// Speed starts at 95 and rises by one per 60 of distance to a cap of 250, reached at dist 9300,
// plus 35 in hyper.
double SpeedSpike::speed() const { return std::min(250.0, 95 + dist / 60) + (hyper ? 35 : 0); }

// The hero's box is 12 px wide and 14 px tall, with its bottom at the hero's feet, y.
Rect SpeedSpike::hero_box() const { return Rect{PX - 6, whole(y) - 14, 12, 14}; }

// Every box has its bottom at the thing's y: rings are 6 × 6, spikes 12 × 6, and grunts and puffs
// th.w square. *ty is set only for grunts and puffs, to the bottom actually used, which for a puff
// bobs ±8 px with ph. For other kinds ty keeps the caller's value.
Rect SpeedSpike::box(const Thing& th, double* ty) {
    const int x = whole(th.x);
    switch (th.kind) {
    case Kind::ring:
        return Rect{x - 3, whole(th.y) - 6, 6, 6};
    case Kind::spikes:
        return Rect{x - 6, whole(th.y) - 6, 12, 6};
    case Kind::grunt:
    case Kind::puff:
        break;
    }
    const double bottom = th.kind == Kind::puff ? th.y + 8 * std::sin(th.ph) : th.y;
    if (ty) *ty = bottom;
    return Rect{x - 6, whole(bottom) - 12, th.w, th.w};
}

void SpeedSpike::spawn() {
    const double r = rng.uniform();
    // Each group has about a 35% chance of a grunt, 20% puff, 20% spikes and 25% no enemy, and a
    // row of 2 to 4 rings always follows.
    if (r < 0.35) {
        things.push_back(Thing{Kind::grunt, 180, GROUND, 12, 0});
    } else if (r < 0.55) {
        const double ph = 6 * rng.uniform();
        things.push_back(Thing{Kind::puff, 180, 128, 12, ph});
    } else if (r < 0.75) {
        things.push_back(Thing{Kind::spikes, 180, GROUND, 12, 0});
    }
    static const std::vector<int> counts{2, 3, 4};
    const int n = rng.choice(counts);
    // High rings (y 132) need r > 0.8, so they only come in groups without an enemy.
    const double ry = r > 0.8 ? 132 : 154;
    // Rings start at x 210, 12 px apart, behind any enemy spawned at 180.
    for (int i = 0; i < n; ++i) things.push_back(Thing{Kind::ring, 210.0 + 12 * i, ry, 6, 0});
}

void SpeedSpike::hurt() {
    lives = *lives - 1;
    sfx("ko");
    // Up to 5 rings are lost, but the count never goes below 0.
    rings = std::max(0, rings - 5);
    if (*lives <= 0) over = true;
    // Gives 1.6 s of invulnerability, which also stops any more hits in the same frame's collision
    // loop.
    safe = 1.6;
}

void SpeedSpike::update(double dt, inputs::Input& inp) {
    t += dt;
    for (Pop& p : pops) p.age += dt;
    // Score pops keep fading even after the game is over.
    std::erase_if(pops, [](const Pop& p) { return p.age >= 0.8; });
    if (over) return;

    const double sp = speed();
    dist += sp * dt;
    // The only write of the score: rings lost later show from the next frame on.
    score = static_cast<int>(dist / 10) + 10 * rings + bonus;
    safe = std::max(0.0, safe - dt);
    banner_t = std::max(0.0, banner_t - dt);
    // Hyper turns on once and then stays on.
    if (!hyper && dist >= HYPER_AT) {
        hyper = true;
        banner_t = 2.0;
        sfx("level");
    }

    const bool held = inp.held[Action::a] || inp.held[Action::up];
    // The hero can jump only from the ground.
    if ((inp.pressed[Action::a] || inp.pressed[Action::up]) && !air) {
        vy = -235;
        air = true;
        sfx("whoosh");
    }
    // Holding the button while rising uses lighter gravity, 520 instead of 900, so a longer hold
    // jumps higher.
    vy += (held && vy < 0 ? 520 : 900) * dt;
    y += vy * dt;
    if (y >= GROUND) {
        y = GROUND;
        vy = 0;
        air = false;
    }

    // gap is measured in scrolled pixels, and each new gap adds 0.25 × speed of extra room as the
    // game speeds up.
    gap -= sp * dt;
    if (gap <= 0) {
        spawn();
        gap = rng.uniform(90, 160) + 0.25 * sp;
    }

    for (Thing& th : things) {
        th.x -= sp * dt;
        // Grunts also walk toward the hero at 20 px a second.
        if (th.kind == Kind::grunt) th.x -= 20 * dt;
        if (th.kind == Kind::puff) th.ph += 3 * dt;
    }
    std::erase_if(things, [](const Thing& th) { return th.x <= -20; });

    const Rect hero = hero_box();
    // Collected and stomped things are only marked here and removed after the loop, which keeps
    // indices valid and keeps the order.
    std::vector<bool> gone(things.size(), false);
    for (std::size_t i = 0; i < things.size(); ++i) {
        const Thing& th = things[i];
        double ty = th.y;
        const Rect b = box(th, &ty);
        if (!boxes_overlap(hero, b)) continue;
        if (th.kind == Kind::ring) {
            gone[i] = true;
            rings += hyper ? 2 : 1;
            sfx("coin");
        } else if (th.kind != Kind::spikes && vy > 0 && hero.bottom() - b.y < 8) {
            gone[i] = true;
            vy = -180;
            const int pts = th.kind == Kind::grunt ? 100 : 200;
            bonus += pts;
            pops.push_back(Pop{th.x, ty - 16, 0, std::to_string(pts)});
            sfx("hit");
        } else if (safe <= 0) {
            hurt();
        }
    }
    std::size_t k = 0;
    for (std::size_t i = 0; i < things.size(); ++i)
        if (!gone[i]) things[k++] = things[i];
    things.resize(k);
}

void SpeedSpike::draw(Surface& s) {
    draw_rect(s, Rect{0, 0, SW, 40}, Color(40, 60, 150));
    draw_rect(s, Rect{0, 40, SW, 40}, Color(70, 110, 210));
    draw_rect(s, Rect{0, 80, SW, 40}, Color(120, 170, 240));
    draw_rect(s, Rect{0, 120, SW, GROUND - 120}, Color(150, 200, 250));
    for (int i = -1; i <= 5; ++i) {
        // The hills scroll at a fifth of the distance and repeat every 48 px.
        const int hx = static_cast<int>(48 * i - std::fmod(0.2 * dist, 48));
        draw_circle(s, hx + 24, 150, 26, Color(70, 160, 90));
    }
    draw_rect(s, Rect{0, GROUND, SW, 4}, Color(60, 170, 70));
    for (int row = 0; row < 2; ++row)
        for (int i = -1; i <= 11; ++i) {
            // The ground bricks scroll at full distance, 16 px each in two alternating colours, so
            // the pattern repeats every 32 px.
            const int bx = static_cast<int>(16 * i - std::fmod(dist, 32));
            const Color c = (i + row) % 2 != 0 ? Color(150, 92, 50) : Color(120, 70, 40);
            draw_rect(s, Rect{bx, 172 + 10 * row, 16, 10}, c);
        }

    for (const Thing& th : things) {
        const int x = whole(th.x), y0 = whole(th.y);
        switch (th.kind) {
        case Kind::ring:
            // A ring shows edge-on in one of every four steps of 8·t + x, which makes it look like
            // it spins.
            if (whole(8 * t + x) % 4 == 0) {
                draw_rect(s, Rect{x - 1, y0 - 7, 2, 8}, gfx::C('y'));
            } else {
                draw_circle(s, x, y0 - 3, 4, gfx::BLACK);
                draw_circle(s, x, y0 - 3, 3, gfx::C('y'), 1);
            }
            break;
        case Kind::grunt:
            // The grunt switches between two frames six times a second.
            s.blit(*card_sprite("mush_grunt", whole(6 * t) % 2 == 0), x - 8, y0 - 16);
            break;
        case Kind::puff:
            // The puff is drawn with the same bob as its hit box.
            s.blit(*card_sprite("puff_ball"), x - 8, whole(th.y + 8 * std::sin(th.ph)) - 14);
            break;
        case Kind::spikes:
            for (int sx : {x - 6, x - 2, x + 2}) {
                draw_polygon(s, std::vector<Point>{{sx, GROUND}, {sx + 2, 161}, {sx + 4, GROUND}}, gfx::C('3'));
                draw_line(s, sx, GROUND, sx + 2, 161, gfx::BLACK);
            }
            break;
        }
    }

    // The hero blinks while invulnerable.
    if (!(safe > 0 && whole(12 * t) % 2 != 0)) {
        const char* cid = hyper ? "hyper_spike" : "speed_spike";
        // Quarter turns clockwise, eight a second, while in the air.
        const double rot = air ? 90.0 * (floormod(-whole(720 * t), 360) / 90) : 0.0;
        s.blit(*card_sprite(cid, false, rot), 32, whole(y) - 16);
    }
    for (const Pop& p : pops) gfx::tiny(s, p.text, whole(p.x), whole(p.y - 10 * p.age), gfx::YELLOW, std::nullopt, gfx::Align::center);

    gfx::text(s, zero_padded(score, 6), 4, 3, gfx::WHITE, gfx::BLACK);
    draw_circle(s, 130, 8, 3, gfx::C('y'), 1);
    gfx::text(s, std::to_string(rings), 136, 3, gfx::WHITE, gfx::BLACK);
    // The banner shows for 2 s after hyper starts.
    if (banner_t > 0) {
        banner(s, "LEVEL UP!", 70, t);
        banner(s, "HYPER SPIKE", 82, t, gfx::C('y'));
    }
}

Info SpeedSpike::info() const {
    return {{"SPEED", std::to_string(static_cast<int>(speed()))},
            {"LIVES", std::to_string(std::max(0, *lives))},
            {"RINGS", std::to_string(rings)}};
}

}  // namespace zt::arcade
