/*
 * Runs the one-button flyer. update moves each life through three phases: hovering until the first
 * boost, flying under thrust and gravity, and a death pause that spends a life and clears nearby
 * hazards. Once gap_t pixels have scrolled, it spawns a pipe pair with a trailing coin and, later,
 * sometimes a wisp; all of them slide left at speed(), which rises with each pipe passed. draw
 * paints the whole screen from that state, cutting the pipe pieces from the card once through
 * pipe_parts.
 */
#include "arcade/jetpack_kid.hpp"

#include <algorithm>
#include <cmath>

#include "arcade/catalogue.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/transform.hpp"

namespace zt::arcade {

using inputs::Action;

JetpackKid::JetpackKid(Rng& rng_) : Game(rng_) { lives = 3; }

// Two pixels per second faster per pipe passed, capped at +60: from 30 pipes on the scroll stays
// at 122 px/s.
double JetpackKid::speed() const { return 62 + std::min(60, 2 * passed); }

// The opening shrinks by a pixel per pipe, from 66 down to its floor of 46, which it reaches at 20
// pipes.
int JetpackKid::gap() const { return std::max(46, 66 - passed); }

Rect JetpackKid::kid_box() const { return Rect{35, whole(y) - 6, 10, 12}; }

void JetpackKid::pipe_parts() {
    // All three pieces are cut together, so a set rim means the work is done.
    if (rim) return;
    const Image pipe = card_sprite("warp_pipe");
    rim = crop(*pipe, Rect{0, 1, 16, 5});
    rim_down = flip(*rim, false, true);
    body = crop(*pipe, Rect{0, 6, 16, 1});
}

void JetpackKid::update(double dt, inputs::Input& inp) {
    t += dt;
    // t advances even after the game is over, so anything drawn from t keeps moving.
    if (over) return;   // an ended game stays as it ended
    if (dead > 0) {
        dead += dt;
        if (dead > 1.3) {
            // lives is set to 3 in the constructor, so dereferencing it here is valid.
            lives = *lives - 1;
            if (*lives <= 0) {
                over = true;
            } else {
                dead = 0;
                y = 90;
                vy = 0;
                // Clear what is near the kid so the next life does not start in a pipe.
                std::erase_if(pipes, [](const Pipe& p) { return p.x <= 120; });
                std::erase_if(wisps, [](const Wisp& w) { return w.x <= 120; });
                safe = 1.0;
                // started false puts the kid back into the hover phase, and safe gives one second
                // without collisions once flying starts again.
                started = false;
            }
        }
        return;
    }
    boost = inp.held[Action::a] || inp.held[Action::up];
    if (boost) started = true;
    if (!started) {
        // Until the first boost there is no physics, scrolling or spawning; the kid bobs 3 px
        // about y = 90.
        y = 90 + 3 * std::sin(3 * t);
        return;
    }
    safe = std::max(0.0, safe - dt);

    // Thrust of 430 against gravity of 300 px/s², with vy kept between -120 and 150, so the kid
    // climbs more slowly than it can fall.
    vy = std::clamp(vy + (boost ? -430.0 : 300.0) * dt, -120.0, 150.0);
    y += vy * dt;
    if (y < 10) {
        y = 10;
        vy = 0;
    }

    const double sp = speed();
    // gap_t counts scrolled pixels, so the spacing between pairs stays the same in pixels at any
    // speed.
    gap_t -= sp * dt;
    if (gap_t <= 0) {
        const int g = gap();
        // The pair enters at x = 170, just off the 160-wide screen. The opening's top is drawn
        // from 26 to 160 - g, so its bottom stays at or above 160, clear of the ground at 176;
        // with g = 66 the top falls in 26..94. The coin trails the pipe by 48 px, within 10 px of
        // the opening's centre.
        const double top = rng.uniform(26, 160 - g);
        pipes.push_back(Pipe{170, top, g, false});
        const double off = rng.uniform(-10, 10);
        coins.push_back(PointF{218, top + g / 2.0 + off});
        // passed >= 6 starts the wisps at the seventh pipe, each pair getting one with a 45%
        // chance.
        if (passed >= 6 && rng.uniform() < 0.45) {
            const double ph = 6 * rng.uniform();
            wisps.push_back(Wisp{220, top + g / 2.0, ph});
        }
        gap_t = rng.uniform(80, 100);
    }

    for (Pipe& p : pipes) {
        p.x -= sp * dt;
        // A pipe scores once, when its right edge passes PX; passed then also raises speed() and
        // narrows gap() for the pairs that follow.
        if (!p.scored && p.x + W < PX) {
            p.scored = true;
            ++passed;
            score += 10;
            sfx("blip");
        }
    }
    for (PointF& c : coins) c.x -= sp * dt;
    for (Wisp& w : wisps) {
        w.x -= sp * dt;
        // The phase turns at 2.5 radians a second; the wisp is drawn and tested 14 px above or
        // below its line by the sine of that phase.
        w.ph += 2.5 * dt;
    }
    std::erase_if(pipes, [](const Pipe& p) { return p.x <= -20; });
    std::erase_if(wisps, [](const Wisp& w) { return w.x <= -20; });

    const Rect box = kid_box();
    // The predicate also scores: each coin whose point falls inside the kid's box adds 5 and is
    // removed.
    std::erase_if(coins, [&](const PointF& c) {
        if (!box.contains(whole(c.x), whole(c.y))) return false;
        score += 5;
        sfx("coin");
        return true;
    });
    std::erase_if(coins, [](const PointF& c) { return c.x <= -10; });

    // During safe the kid still moves and collects coins; only crashes are skipped.
    if (safe > 0) return;
    bool crash = y > 170;
    for (const Pipe& p : pipes) {
        const int x0 = whole(p.x), top = whole(p.top);
        // The pipe's column is widened by 1 px on each side. A crash needs horizontal overlap plus
        // the box poking above the opening or below it: with top 50 and gap 60, a kid at y = 53
        // has box.y 47 < 50 and crashes.
        if (x0 - 1 < box.right() && box.x < x0 + W + 1 && (box.y < top || box.bottom() > top + p.gap)) crash = true;
    }
    for (const Wisp& w : wisps)
        if (std::abs(w.x - PX) < 9 && std::abs(w.y + 14 * std::sin(w.ph) - y) < 9) crash = true;
    if (crash) {
        // Starting at 0.001 rather than 0 makes the dead > 0 test true at once.
        dead = 0.001;
        sfx("ko");
    }
}

void JetpackKid::draw(Surface& s) {
    pipe_parts();
    const Color sky[] = {{30, 30, 70}, {40, 44, 96}, {56, 64, 130}, {80, 96, 170}};
    // Four bands of 48 px cover the 192-pixel height.
    for (int i = 0; i < 4; ++i) draw_rect(s, Rect{0, 48 * i, SW, 48}, sky[i]);
    for (int i = 0; i < 12; ++i) {
        // Clouds wrap over a 200 px span shifted left by 20, so they enter and leave off screen.
        const int cx = whole(floormod(53.0 * i - 12 * t, 200.0)) - 20;
        draw_ellipse(s, Rect{cx, 20 + (37 * i) % 120, 26, 8}, Color(100, 120, 190));
    }
    for (const Pipe& p : pipes) {
        const int x0 = whole(p.x), top = whole(p.top), bot = top + p.gap;
        // The shaft is built from the one-pixel body row blitted once per line; the upside-down
        // mouth fills the 5 rows above the opening, and the lower mouth sits at its bottom.
        for (int row = 0; row <= top - 6; ++row) s.blit(*body, x0, row);
        s.blit(*rim_down, x0, top - 5);
        s.blit(*rim, x0, bot);
        for (int row = bot + 5; row <= GROUND - 1; ++row) s.blit(*body, x0, row);
    }
    for (const PointF& c : coins) {
        draw_circle(s, whole(c.x), whole(c.y), 4, gfx::BLACK);
        draw_circle(s, whole(c.x), whole(c.y), 3, gfx::C('y'));
    }
    const Image wisp = card_sprite("wisp_lantern");
    for (const Wisp& w : wisps) s.blit(*wisp, whole(w.x) - 8, whole(w.y + 14 * std::sin(w.ph)) - 8);

    draw_rect(s, Rect{0, GROUND, SW, SH - GROUND}, Color(150, 92, 50));
    for (int sx = floormod(whole(-t * speed()), 16) - 16; sx <= SW - 1; sx += 16)
        draw_line(s, sx, GROUND, sx + 8, SH, Color(110, 64, 36));
    draw_rect(s, Rect{0, GROUND, SW, 3}, Color(60, 170, 70));

    // The kid flickers at 10 Hz while dying and at 12 Hz during safe time after takeoff.
    const bool blink = (dead > 0 && whole(10 * dead) % 2 != 0) || (started && safe > 0 && whole(12 * t) % 2 != 0);
    if (!blink) {
        const Image kid = card_sprite("jetpack_kid", true);
        // Tilt is -vy / 6 degrees, capped at ±20: vy = -120 reaches the full 20.
        const double tilt = started ? std::clamp(-vy / 6, -20.0, 20.0) : 0.0;
        // A continuous angle: turned afresh into a surface freed after the blit, never cached.
        if (tilt != 0) {
            const Surface turned = rotate(*kid, tilt);
            s.blit(turned, PX - turned.width() / 2, whole(y) - turned.height() / 2);
        } else {
            s.blit(*kid, PX - kid->width() / 2, whole(y) - kid->height() / 2);
        }
        if (boost && dead == 0)
            draw_rect(s, Rect{34, whole(y) + 7, 3, 3}, gfx::C(whole(20 * t) % 2 != 0 ? 'o' : 'y'));
    }
    gfx::text(s, zero_padded(score, 5), 80, 6, gfx::WHITE, gfx::BLACK, gfx::Align::center);
    if (!started && dead == 0) banner(s, inputs::hint("HOLD Z TO FLY"), 120, t);
}

Info JetpackKid::info() const {
    // lives is clamped at 0 so the panel never shows a negative count.
    return {{"PIPES", std::to_string(passed)}, {"LIVES", std::to_string(std::max(0, *lives))}};
}

}  // namespace zt::arcade
