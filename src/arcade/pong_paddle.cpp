/*
 * Plays one-player paddle tennis against a CPU paddle. Each update moves both paddles, then either
 * counts down the serve wait or steps the ball through small substeps. In those substeps the ball
 * bounces off the walls, is returned by paddles through hit, and ends the point at either side.
 * serve resets the ball after each point, and level, taken from points won, raises both the serve
 * speed and the CPU paddle's speed. draw and info only read these fields.
 */
#include "arcade/pong_paddle.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/draw.hpp"
#include "platform/mathx.hpp"

namespace zt::arcade {

using inputs::Action;

namespace {

constexpr double DEG = std::numbers::pi / 180;
// These are the limits for paddle centres, so the whole paddle stays between the court's top and
// the screen's bottom; LO = 16 + 12 = 28.
constexpr double LO = PongPaddle::TOP + PongPaddle::PH / 2, HI = SH - PongPaddle::PH / 2;

int ipx(double v) { return trunc_int(v); }

}  // namespace

PongPaddle::PongPaddle(Rng& rng_) : Game(rng_) {
    lives = 3;
    // The first serve goes toward the CPU.
    serve(+1);
}

// Puts the ball at rest on the centre line. After the 1 s wait it leaves in direction d at 85 + 6
// per level, for example 97 at level 2.
void PongPaddle::serve(int d) {
    bx = 80;
    by = MID;
    vx = vy = 0;
    wait = 1.0;
    dir = d;
    speed = 85 + 6 * level;
    rally = 0;
}

void PongPaddle::hit(double pad_y, int d) {
    // Where the ball meets the paddle sets the return angle. rel runs from -1 to 1 across 12 px
    // either side of the centre and maps to up to 55° off horizontal, so a hit 6 px below centre
    // leaves at 27.5°. Each return adds 6 to the speed, up to 220.
    const double rel = std::clamp((by - pad_y) / 12, -1.0, 1.0);
    speed = std::min(220.0, speed + 6);
    vx = std::cos(rel * 55 * DEG) * speed * d;
    vy = std::sin(rel * 55 * DEG) * speed;
    sfx("place");
}

// ---- one frame ------------------------------------------------------------------------

void PongPaddle::update(double dt, inputs::Input& inp) {
    t += dt;
    // Once the game is over, everything freezes except t.
    if (over) return;
    const int move = (inp.held[Action::down] ? 1 : 0) - (inp.held[Action::up] ? 1 : 0);
    // The player's paddle moves 120 px a second, or 190 with run held, and stays within LO..HI.
    py = std::clamp(py + move * (inp.held[Action::run] ? 190 : 120) * dt, LO, HI);
    // The CPU chases the ball only while it is coming toward it, otherwise it drifts back to the
    // middle. It moves at most (62 + 10 × level) px a second.
    const double aim = vx > 0 ? by : MID;
    const double step = (62 + 10 * level) * dt;
    cy = std::clamp(cy + std::clamp(aim - cy, -step, step), LO, HI);

    if (wait > 0) {
        wait -= dt;
        if (wait <= 0) {
            // The serve leaves within ±30° of horizontal.
            const double a = rng.uniform(-30, 30) * DEG;
            vx = std::cos(a) * speed * dir;
            vy = std::sin(a) * speed;
            sfx("select");
        }
        return;
    }
    // The frame is split so each substep moves the ball about 2 px or less, so it cannot jump over
    // the 6 px hit band. At speed 220 and dt 1/60, the 3.67 px move is done in n = 2 steps.
    const int n = static_cast<int>(speed * dt / 2) + 1;
    for (int i = 0; i < n; ++i) {
        bx += vx * dt / n;
        by += vy * dt / n;
        // The walls are at y 18 and 190. The ball is put back on the wall it crossed so it cannot
        // stay outside.
        if (by < 18 || by > 190) {
            vy = -vy;
            by = std::clamp(by, 18.0, 190.0);
            sfx("blip");
        }
        // Within 14 of the centre counts: up to 2 px past the paddle's ends.
        if (vx < 0 && bx >= 8 && bx <= 14 && std::abs(by - py) <= 14) {
            hit(py, +1);
            score += 10;
            ++rally;
        } else if (vx > 0 && bx >= 146 && bx <= 152 && std::abs(by - cy) <= 14) {
            hit(cy, -1);
        }
        // When the ball passes the left edge the player loses a ball, and the next serve goes
        // toward the CPU unless no balls are left.
        if (bx < -4) {
            ++cpu;
            lives = *lives - 1;
            sfx("ko");
            if (*lives <= 0) over = true;
            else serve(+1);
            return;
        }
        if (bx > 164) {
            ++me;
            score += 100 * level;
            sfx("coin");
            // The level rises on every third point won: 3, 6, 9 and so on.
            if (me % 3 == 0) {
                ++level;
                sfx("level");
            }
            serve(-1);
            return;
        }
    }
}

// ---- drawing --------------------------------------------------------------------------

void PongPaddle::draw(Surface& s) {
    s.fill(Color(8, 8, 12));
    const Color line{200, 200, 210};
    draw_rect(s, Rect{0, 14, SW, 2}, line);
    for (int y = 18; y < SH; y += 8) draw_rect(s, Rect{79, y, 2, 4}, line);
    gfx::big_text(s, std::to_string(me), 60, 22, gfx::WHITE, 2, std::nullopt, gfx::Align::center);
    gfx::big_text(s, std::to_string(cpu), 100, 22, gfx::WHITE, 2, std::nullopt, gfx::Align::center);
    draw_rect(s, Rect{8, ipx(py) - PH / 2, PW, PH}, gfx::WHITE);
    draw_rect(s, Rect{148, ipx(cy) - PH / 2, PW, PH}, gfx::WHITE);
    // During the serve wait the ball blinks three times a second.
    if (wait <= 0 || static_cast<int>(6 * t) % 2 != 0) draw_rect(s, Rect{ipx(bx) - 2, ipx(by) - 2, 4, 4}, gfx::C('y'));
    char buf[16];
    // A negative score is shown as 00000.
    std::snprintf(buf, sizeof buf, "%05d", std::max(0, score));
    gfx::text(s, buf, 4, 2, gfx::WHITE);
    gfx::tiny(s, "YOU", 10, 20, gfx::LIGHT);
    gfx::tiny(s, "CPU", 150, 20, gfx::LIGHT, std::nullopt, gfx::Align::right);
}

Info PongPaddle::info() const {
    return {{"LEVEL", std::to_string(level)},
            {"BALLS", std::to_string(std::max(0, *lives))},
            {"RALLY", std::to_string(rally)}};
}

}  // namespace zt::arcade
