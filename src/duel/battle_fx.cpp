// The duel's effects: what each record sets off when it starts, how the free effects
// move and fade, and the overlays drawn while one record plays. Effects only draw;
// nothing here touches the duel. Random values come from flavour_rng(), one draw a
// statement, so a seeded run repeats its frames.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "cards/cardrender.hpp"
#include "duel/battle.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/rng.hpp"
#include "platform/transform.hpp"

namespace zt::battle {

using engine::DuelEvent;
using gfx::Align;
using std::numbers::pi;

namespace {

// Drawn first and one pixel larger under coloured shapes, so it shows as a black outline around
// them.
constexpr Color PURE_BLACK{0, 0, 0};

// Takes one draw from flavour_rng() per call, so moving a pick() before or after another draw
// changes the frames a seeded run produces.
Color pick(const std::vector<Color>& cols) { return flavour_rng().choice(cols); }

// find() gives a null pointer for a genre with no entry in GENRE_COLOR, and then the fallback
// colour is returned.
Color genre_color_or(const std::string& genre, Color fallback) {
    const Color* c = cards::GENRE_COLOR.find(genre);
    return c ? *c : fallback;
}

// Hidden in every other 1/30 s once it nears its end.
bool blinking(double t, double after) { return t > after && int(30 * t) % 2 == 1; }

// One row of the trail table: a genre name and the colours that genre's attack trail picks from.
struct Trail {
    const char* genre;
    std::vector<Color> cols;
};
// Searches the rows by name in order. A genre with no row gets the single white list. The result
// refers to function-local statics, so it stays valid after the call.
const std::vector<Color>& trail_colors(const std::string& genre) {
    static const std::vector<Trail> TRAILS = {
        {"JUMP",  {{255, 220, 80}, {255, 120, 40}}},
        {"BLAST", {{140, 230, 255}, gfx::WHITE}},
        {"BRAIN", {{255, 230, 80}}},
        {"QUEST", {gfx::WHITE, {200, 255, 200}}},
        {"SPOOK", {{176, 86, 236}, {64, 236, 196}}},
    };
    static const std::vector<Color> OTHER = {gfx::WHITE};
    for (const Trail& row : TRAILS)
        if (genre == row.genre) return row.cols;
    return OTHER;
}

// Ages every effect of a list and drops those whose time is up.
template <class T, class Done> void age(std::vector<T>& v, double dt, Done done) {
    // Every entry is aged before any is removed, so the predicate sees the new age. An effect
    // whose time runs out this frame is never drawn at that age.
    for (T& e : v) e.t += dt;
    std::erase_if(v, done);
}

}  // namespace

// ---- particles and floaters ------------------------------------------------------------

bool Particle::update(double dt) {
    // Velocity is updated before position, so gravity already bends this step. With grav 260 and
    // dt 0.1, vy gains 26 and then y moves by the new vy times 0.1.
    t += dt;
    vy += grav * dt;
    x += vx * dt;
    y += vy * dt;
    // update_fx() drops particles by the same test (t >= life) rather than by this return value.
    return t < life;
}

void Particle::draw(Surface& surf) const {
    // Blinks over the last 30% of life. With life 1.0, at t 0.77 int(23.1) is odd and the particle
    // is hidden; at t 0.75 it is shown.
    if (blinking(t, 0.7 * life)) return;
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    // A shatter piece: only its `area` of the shared picture is drawn, at the particle's position.
    if (img) {
        surf.blit(*img, ix, iy, area);
    } else if (plus) {
        surf.fill(PURE_BLACK, Rect{ix - 2, iy - 1, 5, 3});
        surf.fill(PURE_BLACK, Rect{ix - 1, iy - 2, 3, 5});
        surf.fill(col, Rect{ix - 1, iy, 3, 1});
        surf.fill(col, Rect{ix, iy - 1, 1, 3});
    } else {
        // A square with its top-left corner at the position, `size` pixels a side.
        surf.fill(col, Rect{ix, iy, size, size});
    }
}

void Floater::draw(Surface& surf) const {
    // Blinks from 0.85 s on; update_fx() drops floaters at 1.0 s.
    if (blinking(t, 0.85)) return;
    // Climbs 10 px in total, reached at 0.9 s.
    const double rise = std::min(1.0, t / 0.9);
    double fy = y - 10 * rise;
    // An extra hop in the first 0.25 s, peaking at 6 px at t 0.125.
    if (t < 0.25) fy -= 6 * std::sin(pi * std::min(1.0, t / 0.25));
    const int ix = static_cast<int>(x), iy = static_cast<int>(fy);
    // Large text is drawn at scale 2 and 4 px higher, to stay centred on the same spot.
    if (big)
        gfx::big_text(surf, text, ix, iy - 4, col, 2, gfx::BLACK, Align::center);
    else
        gfx::text(surf, text, ix, iy, col, gfx::BLACK, Align::center);
    // The optional second line sits 12 px below the main one.
    if (sub) gfx::tiny(surf, *sub, ix, iy + 12, gfx::YELLOW, gfx::BLACK, Align::center);
}

std::vector<Particle> burst_particles(double x, double y, const std::vector<Color>& cols, const BurstOpts& o) {
    std::vector<Particle> out;
    Rng& rng = flavour_rng();
    // Each particle takes its draws in a fixed order (angle, speed, life, colour, size), so call
    // sites can rely on a repeatable sequence.
    for (int i = 0; i < o.n; ++i) {
        // Screen y grows downward, so angles in [-pi, 0] give a sine of zero or less and the
        // particles start moving up.
        const double angle = o.up ? rng.uniform(-pi, 0) : rng.uniform(0, 2 * pi);
        const double speed = rng.uniform(o.speed.lo, o.speed.hi);
        const double life = rng.uniform(o.life.lo, o.life.hi);
        const Color col = pick(cols);
        const int size = int(rng.randint(o.size.lo, o.size.hi));
        // Polar to velocity: angle pi/2 at speed 100 gives vx near 0 and vy 100, which is straight
        // down.
        out.emplace_back(x, y, std::cos(angle) * speed, std::sin(angle) * speed, life, col, size, o.grav);
    }
    return out;
}

void BattleScene::burst(double x, double y, const std::vector<Color>& cols, const BurstOpts& o) {
    // Appends rather than replaces, so earlier bursts keep playing.
    for (Particle& p : burst_particles(x, y, cols, o)) parts.push_back(std::move(p));
}

void BattleScene::shatter(const std::string& cid, bool foil, int x, int y) {
    // The cached picture is shared and only read: each piece blits its own area of it.
    const gfx::Image img = cardrender::card_mini(cid, foil, t);
    Rng& rng = flavour_rng();
    // Pieces fly away from the point (x+22, y+29) relative to the picture's top-left (x, y).
    const double cx = x + 22, cy = y + 29;
    // The picture is cut into a grid of 4x4 pieces, one particle each.
    for (int py = 0; py < img->height(); py += 4) {
        for (int px = 0; px < img->width(); px += 4) {
            const double dx = x + px - cx, dy = y + py - cy;
            // Clamped to at least 1, so a piece lying on the centre point does not divide by zero.
            const double d = std::max(1.0, std::hypot(dx, dy));
            const double s = rng.uniform(30, 110);
            const double jx = rng.uniform(-15, 15);
            // Subtracted from vy below, so every piece gets an upward kick of 20 to 70 before
            // gravity 260 pulls it down.
            const double jy = rng.uniform(20, 70);
            const double life = rng.uniform(0.6, 1.1);
            // Outward speed s along the unit direction (dx/d, dy/d), plus the sideways jitter jx
            // and the upward kick.
            Particle p(x + px, y + py, dx / d * s + jx, dy / d * s - jy, life, gfx::WHITE, 4, 260);
            p.img = img;
            // The last column or row is trimmed at the picture's edge. For a width of 45, the
            // piece at px 44 is 1 px wide.
            p.area = Rect{px, py, std::min(4, img->width() - px), std::min(4, img->height() - py)};
            parts.push_back(std::move(p));
        }
    }
}

void BattleScene::quake_start(double mag, double dur) {
    // A new quake replaces the magnitude only if it is not weaker, or if none is running. The
    // duration keeps the longer remainder. With mag 5 running for 0.3 s, a call (2, 0.5) keeps mag
    // 5 but runs for 0.5 s.
    if (mag >= quake_mag || quake <= 0) quake_mag = mag;
    quake = std::max(quake, dur);
}

// ---- records starting ---------------------------------------------------------------

void BattleScene::on_record_start(const DuelEvent& e) {
    const std::string& ty = e.t;
    // A record without a slot is keyed with slot -1.
    const SlotKey key{e.pi, e.slot.value_or(-1)};
    const Point c = center(e.pi, e.slot);
    const double x = c.x, y = c.y;
    using gfx::WHITE;
    using gfx::YELLOW;

    if (ty == "dmg") {
        shake[key] = 0.45;
        flash[key] = 0.18;
        // An empty kind counts as "attack".
        const std::string kind = e.kind.empty() ? "attack" : e.kind;
        if (kind == "attack") {
            const Color gc = genre_color_or(e.genre, Color(255, 120, 60));
            burst(x, y, {WHITE, gc, YELLOW}, {.n = 18, .speed = {50, 150}});
            burst(x, y, {WHITE}, {.n = 6, .speed = {10, 30}, .size = {2, 3}, .life = {0.2, 0.35}});
            // Damage sets the quake strength: 2 plus amount/30, at most 6. An amount of 70 gives 2
            // + 2 = 4; any amount from 120 up gives 6.
            quake_start(2 + std::min(4, floordiv(e.amount, 30)), 0.35);
            // The ring starts at age 0; update_fx() drops it at 0.35 s.
            rings.push_back(Ring{x, y, 0, gc});
        } else if (kind == "lava") {
            // Lava rises from 20 px below the centre, with upward angles and negative gravity, so
            // it speeds up as it climbs.
            burst(x, y + 20, {{255, 120, 30}, {255, 220, 80}, {220, 40, 30}},
                  {.speed = {30, 80}, .grav = -40, .up = true});
        } else if (kind == "thorns") {
            burst(x, y, {{255, 230, 120}, WHITE, {255, 90, 60}}, {.n = 12, .speed = {60, 140}});
            quake_start(2, 0.2);
        } else if (kind == "curse") {
            burst(x, y, {{64, 236, 196}, {176, 86, 236}}, {.n = 12, .speed = {20, 60}, .grav = -30, .up = true});
        } else if (kind == "bug") {
            burst(x, y, {{90, 220, 90}, {40, 140, 40}}, {.n = 10, .speed = {30, 90}});
        } else {
            burst(x, y, {WHITE, {255, 120, 60}}, {.n = 10, .speed = {40, 110}});
        }
        // Only attack damage gets the large number; a weak hit adds the "WEAK!" line under it.
        floaters.emplace_back("-" + std::to_string(e.amount), x, y - 8, gfx::RED, kind == "attack",
                              e.weak ? std::optional<std::string>("WEAK!") : std::nullopt);
    } else if (ty == "heal") {
        Rng& rng = flavour_rng();
        const std::vector<Color> cols = {{120, 255, 140}, WHITE};
        // Eight plus-shaped sparks rise with no gravity, each taking its draws in the same order.
        for (int i = 0; i < 8; ++i) {
            const double ox = rng.uniform(-16, 16);
            const double oy = rng.uniform(-4, 20);
            const double vy = rng.uniform(-40, -20);
            const double life = rng.uniform(0.5, 0.9);
            const Color col = pick(cols);
            Particle p(x + ox, y + oy, 0, vy, life, col, 3);
            p.plus = true;
            parts.push_back(std::move(p));
        }
        floaters.emplace_back("+" + std::to_string(e.amount), x, y - 8, gfx::GREEN, true);
    } else if (ty == "ko") {
        // shatter() lays its pieces out from the picture's top-left, so it takes slot_pos rather
        // than the centre.
        const Point at = slot_pos(e.pi, key.second);
        // With no card id there is nothing to break, but the quake and the flash still play.
        if (!e.cid.empty()) shatter(e.cid, e.foil, at.x, at.y);
        quake_start(5, 0.45);
        // 0.12 is the divisor in draw_screen_flash(), so the flash starts at alpha 200.
        screen_flash = 0.12;
    } else if (ty == "attach") {
        // Bits fly in from a fixed off-board point for each side: (60, 216) for player 0, (324,
        // -10) otherwise. The flight lasts 0.32 s.
        const Point from = e.pi == 0 ? Point{60, 216} : Point{324, -10};
        flyers.push_back(Flyer{double(from.x), double(from.y), x, y + 6, 0, 0.32, genre_color_or(e.genre, WHITE)});
        flash[key] = 0.4;
    } else if (ty == "place") {
        // Only a placement into a slot gets an entry; swap below uses the slot -1 key.
        if (e.slot) appear[key] = 0;
    } else if (ty == "levelup") {
        flash[key] = 0.9;
        burst(x, y, {YELLOW, WHITE, {255, 200, 120}}, {.n = 24, .speed = {30, 120}, .life = {0.5, 1.0}});
    } else if (ty == "swap") {
        appear[SlotKey{e.pi, -1}] = 0;
    } else if (ty == "status") {
        // stun is yellow, bug is green, any other status is pink.
        const Color sc = e.status == "stun" ? YELLOW : e.status == "bug" ? gfx::GREEN : gfx::PINK;
        burst(x, y, {sc, WHITE}, {.n = 12, .speed = {30, 80}});
    } else if (ty == "ability") {
        flash[key] = 0.5;
        // The tag starts 30 px above the centre and at age 0, to pop and rise in draw_fx_layers().
        tags.push_back(Tag{upper(e.name) + "!", x, y - 30, 0});
        burst(x, y, {{255, 120, 160}, WHITE, YELLOW}, {.n = 12, .speed = {30, 90}});
    } else if (ty == "lag") {
        // Gravity 120 makes these particles sag down.
        burst(x, y + 10, {{150, 150, 170}, WHITE}, {.n = 8, .speed = {20, 60}, .grav = 120});
    }
}

// ---- the frame --------------------------------------------------------------------------

double attack_progress_at(double elapsed) { return std::clamp((elapsed - 0.2) / 0.5, 0.0, 1.0); }

// Zero when no record is playing or it is not an attack. At ev_t 0.45 the progress is (0.45 - 0.2)
// / 0.5 = 0.5.
double BattleScene::attack_progress() const {
    if (!ev || ev->t != "attack") return 0;
    return attack_progress_at(ev_t);
}

PointF projectile_pos(const DuelEvent& ev, double p) {
    // The path runs from the attacker's slot -1 centre to the other player's.
    const Point a = center(ev.pi, -1), d = center(1 - ev.pi, -1);
    auto along = [&](double q) { return PointF{a.x + (d.x - a.x) * q, a.y + (d.y - a.y) * q}; };
    const std::string& g = ev.genre;
    if (g == "JUMP") {
        PointF pt = along(p);
        // An arc that peaks 40 px above the line at p 0.5.
        pt.y -= 40 * std::sin(pi * p);
        return pt;
    }
    if (g == "SPOOK") {
        PointF pt = along(p);
        // Two full side-to-side swings of 14 px over the flight.
        pt.x += 14 * std::sin(4 * pi * p);
        return pt;
    }
    // Drops in from 30 px right of and 70 px above the defender, reaching it at p 1.
    if (g == "BRAIN") return PointF{d.x + 30 * (1 - p), d.y - 70 * (1 - p)};
    // Arrives at p of about 0.714 and stays on the target for the rest of the flight.
    if (g == "QUEST") return along(std::min(1.0, 1.4 * p));
    return along(p);
}

void BattleScene::update_fx(double dt) {
    age(floaters, dt, [](const Floater& f) { return f.t >= 1.0; });
    // Particles are moved first, then those whose age has reached their life are erased.
    for (Particle& p : parts) p.update(dt);
    std::erase_if(parts, [](const Particle& p) { return p.t >= p.life; });
    age(rings, dt, [](const Ring& r) { return r.t >= 0.35; });
    age(flyers, dt, [](const Flyer& f) { return f.t >= f.dur; });
    age(tags, dt, [](const Tag& g) { return g.t >= 1.1; });
    // Appear timers count up and are erased once past 0.3 s.
    for (auto it = appear.begin(); it != appear.end();) {
        it->second += dt;
        // erase() returns the following iterator, so the loop neither skips nor reuses a removed
        // node.
        it = it->second > 0.3 ? appear.erase(it) : std::next(it);
    }
    // Both timers stop at zero, so the `<= 0` checks in the draw methods hold once they run out.
    quake = std::max(0.0, quake - dt);
    screen_flash = std::max(0.0, screen_flash - dt);

    const double p = attack_progress();
    // The trail only spawns during the flight itself, not during the wind-up or the rest.
    if (p > 0 && p < 1) {
        Rng& rng = flavour_rng();
        // One draw for each frame of flight decides the spark, taken even when no spark follows.
        if (rng.uniform() < 0.8) {
            const PointF at = projectile_pos(*ev, p);
            const double ox = rng.uniform(-2, 2);
            const double oy = rng.uniform(-2, 2);
            const double vx = rng.uniform(-15, 15);
            const double vy = rng.uniform(-15, 15);
            const double life = rng.uniform(0.15, 0.35);
            // Trail colours are chosen by the attacker's genre; unknown genres are white.
            const Color col = pick(trail_colors(ev->genre));
            parts.emplace_back(at.x + ox, at.y + oy, vx, vy, life, col, 2);
        }
    }

    // The stage of the board shown; the live one without building a whole snapshot.
    std::optional<std::string> stage;
    // A shown view's stage takes priority over the live game's stage.
    if (view)
        stage = view->stage;
    else if (game.stage)
        stage = game.stage->cid();
    if (stage) {
        // A fixed 0.12 s tick independent of frame rate: with ambient_t 0.05 and dt 0.3 it reaches
        // 0.35, spawns twice and keeps about 0.11. The time only builds up while a stage exists.
        ambient_t += dt;
        while (ambient_t > 0.12) {
            ambient_t -= 0.12;
            spawn_ambient(*stage);
        }
    }
}

void BattleScene::spawn_ambient(const std::string& stage) {
    struct Ambient {
        const char* stage;
        double chance;
    };
    // The chance that each 0.12 s tick spawns one particle on that stage.
    static constexpr Ambient CHANCE[] = {
        {"lava_level", 1.0}, {"low_gravity", 1.0}, {"save_point", 0.5},
        {"haunted_hall", 0.4}, {"bonus_round", 0.3}, {"boss_arena", 0.2},
    };
    const Ambient* row = nullptr;
    // The last matching row wins; the names in the table are distinct.
    for (const Ambient& a : CHANCE)
        if (stage == a.stage) row = &a;
    // Stages without a row get no ambient particles and take no draws.
    if (!row) return;
    Rng& rng = flavour_rng();
    // A chance of 1.0 skips the roll entirely, so those stages take no draw for it.
    if (row->chance < 1.0 && !(rng.uniform() < row->chance)) return;
    using gfx::WHITE;
    if (stage == "haunted_hall") {
        // Wisps enter from the left (x 2) or the right (x 380) edge.
        const double x = rng.uniform() < 0.5 ? 2 : 380;
        const double y = rng.uniform(20, 140);
        const double vx = rng.uniform(-8, 8);
        const double vy = rng.uniform(-6, 6);
        const double life = rng.uniform(1.5, 2.5);
        parts.emplace_back(x, y, vx, vy, life, Color(150, 90, 210), 2);
        return;
    }
    // Every other stage draws its x first, before its own draws.
    const double x = rng.uniform(0, W);
    if (stage == "lava_level") {
        const double vx = rng.uniform(-5, 5);
        const double vy = rng.uniform(-30, -12);
        const double life = rng.uniform(1.0, 2.0);
        const Color col = pick({{255, 140, 40}, {255, 210, 80}});
        // Embers rise from y 146.
        parts.emplace_back(x, 146, vx, vy, life, col, 1);
    } else if (stage == "low_gravity") {
        const double y = rng.uniform(0, 150);
        const double vx = rng.uniform(-3, 3);
        const double life = rng.uniform(1.5, 2.5);
        const Color col = pick({{200, 210, 255}, WHITE});
        parts.emplace_back(x, y, vx, -4, life, col, 1);
    } else if (stage == "save_point") {
        const double y = rng.uniform(10, 150);
        const double life = rng.uniform(0.8, 1.4);
        const Color col = pick({{140, 240, 255}, WHITE});
        parts.emplace_back(x, y, 0, -6, life, col, 1);
    } else if (stage == "bonus_round") {
        const double vy = rng.uniform(20, 40);
        const double life = rng.uniform(2.0, 4.0);
        const Color col = pick({{255, 224, 56}, {255, 150, 220}});
        // Falls in from just above the top edge.
        parts.emplace_back(x, -2, 0, vy, life, col, 2);
    } else {   // boss_arena
        const double y = rng.uniform(0, 150);
        const double life = rng.uniform(1.0, 2.0);
        parts.emplace_back(x, y, 0, -3, life, Color(255, 90, 70), 1);
    }
}

// ---- free layers ------------------------------------------------------------------------

void BattleScene::draw_fx_layers(Surface& surf) {
    for (const Ring& r : rings)
        draw_circle(surf, int(r.x), int(r.y), int(4 + 70 * r.t), r.t < 0.12 ? gfx::WHITE : r.col, 2);
    for (const Flyer& f : flyers) {
        // Stays below 1, since update_fx() drops flyers once t reaches dur.
        const double p = f.t / f.dur;
        const int x = static_cast<int>(f.sx + (f.tx - f.sx) * p);
        // A straight line between the ends, lifted by an arc that peaks 30 px up halfway.
        const int y = static_cast<int>(f.sy + (f.ty - f.sy) * p - 30 * std::sin(pi * p));
        // A 7x7 black square, then a 5x5 coloured one, then a white highlight pixel.
        surf.fill(PURE_BLACK, Rect{x - 3, y - 3, 7, 7});
        surf.fill(f.col, Rect{x - 2, y - 2, 5, 5});
        surf.set(x - 1, y - 1, gfx::WHITE);
    }
    for (const Particle& p : parts) p.draw(surf);
    // Floaters are drawn after particles, so the numbers stay on top.
    for (const Floater& f : floaters) f.draw(surf);
    for (const Tag& g : tags) {
        // Blinks from 0.9 s on; update_fx() drops tags at 1.1 s.
        if (blinking(g.t, 0.9)) continue;
        // The box widens to full over 0.12 s and rises 6 px over 0.5 s.
        const double pop = std::min(1.0, g.t / 0.12);
        const int top = static_cast<int>(g.y - 6 * std::min(1.0, g.t / 0.5));
        const int w = gfx::TINY.width(g.text) + 8;
        // Width grows with pop. The text is only drawn once the box is full width, so it never
        // spills outside.
        const int bw = w - static_cast<int>((1 - pop) * w);
        const int x = static_cast<int>(g.x);
        const Rect box{x - floordiv(bw, 2), top, bw, 9};
        draw_rounded_rect(surf, box.inflated(1, 1), PURE_BLACK, 3);
        draw_rounded_rect(surf, box, Color(200, 30, 70), 3);
        if (pop >= 1) gfx::tiny(surf, g.text, x, top + 2, gfx::WHITE, std::nullopt, Align::center);
    }
}

void BattleScene::draw_screen_flash(Surface& surf) {
    // Fades linearly: at 0.12 the alpha is 200, at 0.06 it is 100.
    if (screen_flash <= 0) return;
    layer_.fill(gfx::WHITE);
    layer_.set_surface_alpha(int(200 * screen_flash / 0.12));
    surf.blit(layer_, 0, 0);
}

void BattleScene::draw_quake(Surface& surf) {
    if (quake <= 0) return;
    Rng& rng = flavour_rng();
    // Full magnitude until the last 0.2 s, then tapering. With 0.1 s left, m is half of quake_mag.
    const double m = quake_mag * std::min(1.0, quake / 0.2);
    // The casts truncate toward zero, so once m is below 1 both offsets are 0 and the early return
    // leaves the frame untouched.
    const int dx = static_cast<int>(rng.uniform(-m, m));
    // The vertical shake is 0.6 of the horizontal one's range.
    const int dy = static_cast<int>(rng.uniform(-m, m) * 0.6);
    if (dx == 0 && dy == 0) return;
    const int w = surf.width(), h = surf.height();
    // The scratch buffer is rebuilt only when the target size changes.
    if (quake_buf_.width() != w || quake_buf_.height() != h) quake_buf_ = Surface(w, h);
    const Color backdrop(8, 6, 20);
    // Surfaces with alpha or a partial clip go through blits. The faster path below assumes a
    // fully opaque, unclipped frame.
    if (surf.has_alpha() || surf.clip() != surf.rect()) {
        quake_buf_.blit(surf, 0, 0, Blend::Copy);
        surf.fill(backdrop);
        surf.blit(quake_buf_, dx, dy, Blend::Copy);
        return;
    }
    // The whole opaque frame: the same pixels as the copy blits, moved row by row.
    std::copy(surf.pixels(), surf.pixels() + std::size_t(w) * std::size_t(h), quake_buf_.pixels());
    surf.fill(backdrop);
    // Destination columns that have a source pixel. With dx 3 and w 384 they are 3 to 383, read
    // from source columns 0 to 380; the uncovered strip keeps the backdrop.
    const int x0 = std::max(0, dx), x1 = std::min(w, w + dx);
    for (int y = std::max(0, dy); y < std::min(h, h + dy) && x0 < x1; ++y) {
        const std::uint32_t* src = quake_buf_.pixels() + std::size_t(y - dy) * std::size_t(w) + (x0 - dx);
        std::copy(src, src + (x1 - x0), surf.pixels() + std::size_t(y) * std::size_t(w) + x0);
    }
}

// ---- overlays of one record ------------------------------------------------------------

void BattleScene::band(Surface& surf, const std::string& text, Color c, double et) {
    // The band opens over 0.12 s, from 2 px to 30 px high, centred on y 76.
    const double g = std::min(1.0, et / 0.12);
    const int hh = std::max(2, static_cast<int>(30 * g));
    const int top = 76 - floordiv(hh, 2);
    layer_.fill(PURE_BLACK);
    layer_.set_surface_alpha(180);
    // Only the top hh rows of the black layer are blitted, at alpha 180.
    surf.blit(layer_, 0, top, Rect{0, 0, W, hh});
    draw_line(surf, 0, top, W - 1, top, c);
    draw_line(surf, 0, 75 + floordiv(hh, 2), W - 1, 75 + floordiv(hh, 2), c);
    if (g >= 1) {
        // After the band opens, the text slides in from 60 px left over 0.15 s. At et 0.12 it is
        // drawn at x 132; from et 0.27 on it is at 192.
        const int slide = static_cast<int>(std::max(0.0, 1 - (et - 0.12) / 0.15) * 60);
        gfx::big_text(surf, text, 192 - slide, 68, c, 2, gfx::BLACK, Align::center);
    }
}

void BattleScene::draw_event_fx(Surface& surf) {
    // Nothing is drawn between records; ev_t is the current record's elapsed time.
    if (!ev) return;
    const DuelEvent& e = *ev;
    const std::string& ty = e.t;
    const double et = ev_t;
    using gfx::WHITE;
    using gfx::YELLOW;

    if (ty == "attack") {
        draw_attack_fx(surf, e, et);
    } else if (ty == "coin") {
        gfx::window(surf, Rect{142, 36, 100, 70}, "dark");
        // The flip lasts 0.75 s: a 16 px hop peaking at 0.375 s.
        if (et < 0.75) {
            const double h = 16 * std::sin(pi * std::min(1.0, et / 0.75));
            // The sign of the cosine picks the face colour, and its size gives the width, between
            // 2 and 22 px, as if turning edge-on.
            const double spin = std::cos(22 * et);
            const int w = static_cast<int>(20 * std::abs(spin)) + 2;
            const int y = static_cast<int>(66 - h);
            const int left = 192 - w / 2;
            draw_ellipse(surf, Rect{left - 1, y - 11, w + 2, 24}, PURE_BLACK);
            draw_ellipse(surf, Rect{left, y - 10, w, 22}, spin > 0 ? YELLOW : Color(200, 150, 20));
            // The highlight stripe only shows when the coin is wider than 8 px.
            if (w > 8) draw_line(surf, left + 2, y - 6, left + 2, y + 4, Color(255, 250, 200));
            gfx::text(surf, "Flipping...", 192, 86, WHITE, gfx::BLACK, Align::center);
        } else {
            // On landing the coin shrinks from radius 13 to 10 over 0.1 s.
            const double land = std::min(1.0, (et - 0.75) / 0.1);
            const int r = static_cast<int>(10 + 3 * (1 - land));
            draw_circle(surf, 192, 62, r + 1, PURE_BLACK);
            draw_circle(surf, 192, 62, r, e.heads ? YELLOW : gfx::LIGHT);
            draw_circle(surf, 192, 62, r - 3, e.heads ? Color(230, 170, 20) : gfx::GRAY, 1);
            gfx::text(surf, e.heads ? "H" : "T", 192, 59, gfx::BLACK, std::nullopt, Align::center);
            gfx::big_text(surf, e.heads ? "HEADS!" : "TAILS", 192, 79, e.heads ? YELLOW : WHITE, 2, gfx::BLACK,
                          Align::center);
        }
    } else if (ty == "turn") {
        // The bar widens to the full 384 px over 0.25 s; at et 0 it is 0 wide and nothing is
        // drawn.
        const int bw = static_cast<int>(384 * std::min(1.0, et / 0.25));
        if (bw <= 0) return;
        const Color c = e.pi == 0 ? Color(44, 112, 240) : Color(236, 50, 66);
        const int left = 192 - bw / 2;
        surf.fill(PURE_BLACK, Rect{left, 56, bw, 36});
        const Rect bar{left, 58, bw, 32};
        surf.fill(c, bar);
        // Stripes 12 apart from the bar's left end, wrapping within the bar and clipped to it.
        const Rect old_clip = surf.clip();
        // The clip is narrowed to the bar, but never beyond the caller's clip, and restored
        // afterwards.
        surf.set_clip(bar.intersect(old_clip));
        const Color sc = gfx::lighten(c, 0.25);
        const int shift = static_cast<int>(80 * et);
        for (int i = 0; i < bw; i += 12) {
            // floormod wraps stripes back into the bar. With bw 100, i 96 and shift 20, the stripe
            // lands at left + 16.
            const int x = left + floormod(i + shift, bw);
            draw_line(surf, x, 58, x - 10, 89, sc);
        }
        surf.set_clip(old_clip);
        if (et >= 0.25) {
            // The text travels 80 px to rest over 0.15 s, once the bar is full width.
            const int slide = static_cast<int>(std::max(0.0, 1 - (et - 0.25) / 0.15) * 80);
            // The opponent's name comes from the record's snapshot of player 1.
            const std::string text = e.pi == 0 ? "YOUR TURN!" : upper(e.snap.p[1].name) + "'S TURN";
            // In from the left for the player, from the right for the computer.
            gfx::big_text(surf, text, e.pi == 0 ? 192 - slide : 192 + slide, 64, WHITE, 2, gfx::BLACK, Align::center);
        }
    } else if (ty == "cheat" || ty == "stage") {
        const bool stage = ty == "stage";
        if (stage) {
            for (int k = 0; k < 12; ++k) {
                // Twelve wedges, 0.18 rad wide and 200 px long, turning at 1.5 rad per second
                // around (192, 74).
                const double a = 2 * pi * k / 12 + 1.5 * et;
                const std::vector<PointF> ray = {{192, 74},
                                                 {192 + 200 * std::cos(a), 74 + 200 * std::sin(a)},
                                                 {192 + 200 * std::cos(a + 0.18), 74 + 200 * std::sin(a + 0.18)}};
                draw_polygon(surf, ray, Color(30, 150, 130));
            }
        }
        // The foil look is only requested for stage cards.
        const gfx::Image face = cardrender::card_face(e.cid, stage && e.foil, t);
        const double g = std::min(1.0, et / 0.22);
        const int h = static_cast<int>(140 * g);
        // Over 0.22 s the height grows from 0 to 140 and the width from 60 to 100 px; centred on
        // (192, 74).
        const int w = g >= 1 ? 100 : static_cast<int>(100 * (0.6 + 0.4 * g));
        // Sizes of 2 px or less are skipped.
        if (h > 2) {
            const int x = 192 - w / 2, y = 74 - h / 2;
            // Full size needs no scaling; growing sizes are scaled afresh every frame.
            if (w == face->width() && h == face->height())
                surf.blit(*face, x, y);
            else
                surf.blit(scale_to(*face, w, h), x, y);
        }
        if (stage && g >= 1) gfx::text(surf, "NEW STAGE!", 192, 146, YELLOW, gfx::BLACK, Align::center);
    } else if (ty == "ko") {
        band(surf, "KNOCKED OUT!", gfx::RED, et);
    } else if (ty == "levelup") {
        const Point at = slot_pos(e.pi, e.slot.value_or(-1));
        // The alpha rises and falls over 0.6 s, peaking at 160 at 0.3 s. The outer column gets
        // half of it.
        const int a = static_cast<int>(160 * std::sin(pi * std::min(1.0, et / 0.6)));
        // Made once, with alpha, and reused every later frame.
        if (column_.empty()) column_ = Surface(52, H, true);
        column_.fill(Color(255, 240, 160, a / 2));
        column_.fill(Color(255, 255, 230, a), Rect{8, 0, 36, H});
        surf.blit(column_, at.x - 4, 0);
        // band() is given the record's own time, so at et 0.3 it is already fully open with the
        // text at rest, and it appears at once.
        if (et > 0.3) band(surf, "LEVEL UP!", YELLOW, et);
    } else if (ty == "status") {
        const std::string& st = e.status;
        band(surf, st == "stun" ? "STUNNED!" : st == "bug" ? "BUGGED!" : "GLITCHED!", gfx::ORANGE, et);
        const Point c = center(e.pi, e.slot);
        if (st == "stun") {
            const std::string star(1, gfx::STAR);
            for (int k = 0; k < 3; ++k) {
                // Three stars 120 degrees apart orbit at 8 rad per second on an ellipse 14 px wide
                // and 4 px tall.
                const double a = 8 * et + 2 * pi * k / 3;
                gfx::text(surf, star, static_cast<int>(c.x + 14 * std::cos(a) - 3),
                          static_cast<int>(c.y - 34 + 4 * std::sin(a)), YELLOW, gfx::BLACK);
            }
        } else if (st == "glitch") {
            // Six new random bars every frame. This drawing takes draws from flavour_rng() too, so
            // it shifts the sequence for later effects.
            Rng& rng = flavour_rng();
            const std::vector<Color> cols = {gfx::PINK, gfx::CYAN, WHITE};
            for (int i = 0; i < 6; ++i) {
                const int bx = c.x + int(rng.randint(-22, 18));
                const int by = c.y + int(rng.randint(-28, 24));
                const int bw = int(rng.randint(4, 14));
                const Color col = pick(cols);
                surf.fill(col, Rect{bx, by, bw, 2});
            }
        }
    }
}

void BattleScene::draw_attack_fx(Surface& surf, const DuelEvent& e, double et) {
    const double p = attack_progress_at(et);
    // Nothing is drawn during the first 0.2 s wind-up.
    if (p <= 0) return;
    const Point a = center(e.pi, -1), d = center(1 - e.pi, -1);
    const std::string& g = e.genre;
    const PointF at = projectile_pos(e, p);
    const int px = static_cast<int>(at.x), py = static_cast<int>(at.y);

    if (g == "JUMP") {
        draw_circle(surf, px, py, 8, PURE_BLACK);
        draw_circle(surf, px, py, 7, Color(255, 140, 40));
        draw_circle(surf, px - 1, py - 1, 5, Color(255, 230, 90));
        // Four white sparks 90 degrees apart circle the ball at radius 10.
        for (int k = 0; k < 4; ++k) {
            const double ang = 14 * et + k * pi / 2;
            const int sx = static_cast<int>(px + 10 * std::cos(ang)), sy = static_cast<int>(py + 10 * std::sin(ang));
            surf.fill(gfx::WHITE, Rect{sx - 1, sy - 1, 2, 2});
        }
    } else if (g == "BLAST") {
        // Two beams, 6 px to either side of the attacker's centre, each reaching p of the way
        // across.
        for (int off : {-6, 6}) {
            const int x0 = a.x + off, y0 = a.y;
            const int x1 = static_cast<int>(x0 + (d.x - a.x) * p), y1 = static_cast<int>(y0 + (d.y - a.y) * p);
            draw_thick_line(surf, x0, y0, x1, y1, Color(40, 120, 255), 4);
            draw_thick_line(surf, x0, y0, x1, y1, Color(140, 230, 255), 2);
            draw_line(surf, x0, y0, x1, y1, gfx::WHITE);
            draw_circle(surf, x1, y1, 3, gfx::WHITE);
        }
    } else if (g == "BRAIN") {
        const Color cols[3] = {{255, 224, 56}, {236, 50, 66}, {44, 112, 240}};
        for (int k = 0; k < 3; ++k) {
            // The blocks drop one after another: at p 0.5 they are 0.7, 0.5 and 0.3 of the way
            // down. The last one lands exactly at p 1.
            const double q = std::clamp(1.4 * p - 0.2 * k, 0.0, 1.0);
            if (q <= 0) continue;
            // Each block falls from 90 px to 14 px above the defender's centre.
            const int bx = d.x - 18 + 13 * k, by = static_cast<int>(d.y - 90 + 76 * q);
            const Color c = cols[k], lit = gfx::lighten(c, 0.5), dim = gfx::darken(c, 0.7);
            surf.fill(PURE_BLACK, Rect{bx, by, 13, 13});
            surf.fill(c, Rect{bx + 1, by + 1, 11, 11});
            surf.fill(lit, Rect{bx + 1, by + 1, 11, 2});
            surf.fill(lit, Rect{bx + 1, by + 1, 2, 11});
            surf.fill(dim, Rect{bx + 1, by + 10, 11, 2});
            surf.fill(dim, Rect{bx + 10, by + 1, 2, 11});
        }
    } else if (g == "QUEST") {
        // A small dot flies until p 0.55; after that, three slashes are drawn across the defender.
        if (p <= 0.55) {
            draw_circle(surf, px, py, 3, gfx::WHITE);
        } else {
            const double q = (p - 0.55) / 0.45;
            const int offsets[3] = {-10, 0, 10};
            for (int k = 0; k < 3; ++k) {
                // Each slash starts 0.25 later than the one before and runs 44 px right and 50 px
                // down.
                const double qq = std::clamp(1.6 * q - 0.25 * k, 0.0, 1.0);
                if (qq <= 0) continue;
                const int x0 = d.x - 24 + offsets[k], y0 = d.y - 26;
                const int x1 = static_cast<int>(x0 + 44 * qq), y1 = static_cast<int>(y0 + 50 * qq);
                draw_thick_line(surf, x0, y0, x1, y1, Color(200, 255, 220), 3);
                draw_line(surf, x0, y0, x1, y1, gfx::WHITE);
            }
        }
    } else if (g == "SPOOK") {
        layer_.fill(Color(20, 0, 40));
        // The darkening peaks at alpha 90 mid-flight and is gone at both ends.
        layer_.set_surface_alpha(static_cast<int>(90 * std::sin(pi * p)));
        surf.blit(layer_, 0, 0);
        // Tail first, so the head lies on top.
        const double lag[3] = {0.16, 0.08, 0.0};
        const int radius[3] = {2, 4, 6};
        for (int k = 0; k < 3; ++k) {
            // Lagged positions are clamped at progress 0, so at the start the tail sits on the
            // attacker.
            const PointF w = projectile_pos(e, std::max(0.0, p - lag[k]));
            draw_circle(surf, static_cast<int>(w.x), static_cast<int>(w.y), radius[k],
                        k == 2 ? Color(220, 180, 255) : Color(176, 86, 236));
        }
        draw_circle(surf, px - 2, py - 1, 1, PURE_BLACK);
        draw_circle(surf, px + 2, py - 1, 1, PURE_BLACK);
    }

    // The attack name shows for the first 0.7 s, which is through the end of the flight: at y 74
    // for player 0, 66 otherwise.
    if (et < 0.7) {
        const int y = e.pi == 0 ? 74 : 66;
        const int w = gfx::FONT.width(e.name) + 14;
        gfx::window(surf, Rect{192 - w / 2, y - 4, w, 14}, "dark", false);
        gfx::text(surf, e.name, 192, y, gfx::YELLOW, gfx::BLACK, Align::center);
    }
}

}  // namespace zt::battle
