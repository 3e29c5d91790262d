/*
 * Runs the brick wall game's rules and its drawing. next_level builds a 6-by-8 wall and calls
 * stick, which parks the ball on the paddle until launch fires it upward. update moves the paddle,
 * then moves the ball in small substeps, bouncing it off the walls, the bricks and the paddle.
 * hit_brick is tried once after the x move and once after the y move, so the caller knows which
 * velocity component to reverse. Losing the ball starts the lost timer; a second later it costs a
 * life and either sticks a new ball or ends the game.
 */
#include "arcade/brick_breaker.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "arcade/block_dropper.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"

namespace zt::arcade {

using inputs::Action;

namespace {

constexpr double DEG = std::numbers::pi / 180;

int ipx(double v) { return trunc_int(v); }

// Rectangles that only share an edge do not overlap, because every comparison is strict.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

}  // namespace

// level starts at 0 because next_level increments it before building, so the first wall is level
// 1.
BrickBreaker::BrickBreaker(Rng& rng_) : Game(rng_) {
    lives = 3;
    level = 0;
    next_level();
}

void BrickBreaker::next_level() {
    ++level;
    bricks.clear();
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c) {
            const auto [col, pts] = BRICK_ROWS[std::size_t(r)];
            // On level 2 the top row takes two hits; from level 3 the top two rows do.
            const bool tough = (level >= 2 && r == 0) || (level >= 3 && r == 1);
            // Column c starts at x = 4 + 19c and is 18 wide, leaving a 1 px gap; for example, c =
            // 7 spans x 137 to 154, inside the right wall at 157.
            bricks.push_back(Brick{Rect{4 + 19 * c, 30 + 9 * r, 18, 7}, col, pts, tough ? 2 : 1, r, false});
        }
    if (level >= 2) {
        std::vector<std::size_t> lower;
        // Index 16 onward is rows 2 to 5, since bricks are pushed row by row, 8 per row, so bombs
        // never land in a tough row.
        for (std::size_t i = 16; i < bricks.size(); ++i) lower.push_back(i);
        // Level 2 gets 2 bombs and every later level gets 3; a bomb always breaks on its first
        // hit.
        for (std::size_t i : rng.sample(lower, std::size_t(std::min(level, 3)))) {
            bricks[i].bomb = true;
            bricks[i].hp = 1;
        }
    }
    banner_t = 0;
    stick();
}

void BrickBreaker::stick() {
    stuck = true;
    // Each new ball resets the speed for its level, dropping any gain from hits: 95 on level 1,
    // 115 on level 3.
    speed = 95 + 10 * (level - 1);
    bx = px;
    by = 176;
    vx = vy = 0;
    lost = 0;
}

void BrickBreaker::launch() {
    stuck = false;
    // The launch angle is within 35 degrees of straight up; a negative vy moves up the screen.
    const double a = rng.uniform(-35, 35) * DEG;
    vx = std::sin(a) * speed;
    vy = -std::cos(a) * speed;
    sfx("select");
}

void BrickBreaker::set_speed(double v) {
    speed = v;
    // The direction is kept and only the length is changed; while stuck the velocity is zero, so
    // only speed is stored and launch uses it.
    const double len = std::hypot(vx, vy);
    if (len > 0) {
        vx *= v / len;
        vy *= v / len;
    }
}

Rect BrickBreaker::ball() const { return Rect{ipx(bx) - 1, ipx(by) - 1, 3, 3}; }

Rect BrickBreaker::paddle() const { return Rect{ipx(px - pw / 2.0), 178, pw, 4}; }

bool BrickBreaker::hit_brick() {
    const Rect b = ball();
    // Only the first overlapping brick in vector order is hit per call.
    const auto it = std::find_if(bricks.begin(), bricks.end(), [&](const Brick& k) { return overlap(k.rect, b); });
    if (it == bricks.end()) return false;
    if (--it->hp <= 0) {
        // The brick is copied first, because erase invalidates the iterator.
        const Brick gone = *it;
        bricks.erase(it);
        score += gone.pts;
        sfx("hit");
        if (gone.bomb) {
            // Every other brick left in the bomb's row scores its full points, tough bricks
            // included.
            for (const Brick& k : bricks)
                if (k.row == gone.row) score += k.pts;
            std::erase_if(bricks, [&](const Brick& k) { return k.row == gone.row; });
            blast = Blast{gone.rect.x + 9.0, gone.rect.y + 3.0, 0};
            banner_t = 1.0;
            sfx("shatter");
        }
    } else {
        sfx("bump");
    }
    // Each hit raises the speed by 1.2 %, capped at 190; for example, 95 becomes about 96.1.
    set_speed(std::min(190.0, speed * 1.012));
    return true;
}

// ---- one frame ------------------------------------------------------------------------

void BrickBreaker::update(double dt, inputs::Input& inp) {
    t += dt;
    if (over) return;   // an ended game stays as it ended
    banner_t = std::max(0.0, banner_t - dt);
    if (blast) {
        if (blast->age < 0.4) blast->age += dt;
        else blast.reset();
    }
    // lost starts at 0.001 so that this test holds from the very next frame.
    if (lost > 0) {
        lost += dt;
        if (lost > 1.0) {
            lives = *lives - 1;
            if (*lives <= 0) over = true;
            else stick();
        }
        return;
    }
    const int dir = (inp.held[Action::right] ? 1 : 0) - (inp.held[Action::left] ? 1 : 0);
    // The centre stays between 3 + pw/2 and 157 - pw/2, so the paddle's edges never pass the side
    // walls.
    px = std::clamp(px + dir * (inp.held[Action::run] ? 220 : 140) * dt, 3 + pw / 2.0, 157 - pw / 2.0);
    if (stuck) {
        bx = px;
        by = 176;
        if (inp.pressed[Action::a]) launch();
        return;
    }
    // Each substep moves the ball at most about 2 px: speed 95 at dt 1/60 gives n = 1, and speed
    // 190 at dt 0.05 gives n = 5.
    const int n = static_cast<int>(speed * dt / 2) + 1;
    const double h = dt / n;
    for (int i = 0; i < n; ++i) {
        const double ox = bx;
        bx += vx * h;
        if (bx < 4 || bx > 156) {
            vx = -vx;
            bx = std::clamp(bx, 4.0, 156.0);
            sfx("blip");
        } else if (hit_brick()) {
            bx = ox;
            vx = -vx;
        }
        const double oy = by;
        by += vy * h;
        // Setting vy to its absolute value instead of negating it keeps the ball from bouncing
        // back and forth above the top edge.
        if (by < TOP + 2) {
            vy = std::abs(vy);
            sfx("blip");
        } else if (hit_brick()) {
            by = oy;
            vy = -vy;
        }
        // The paddle only catches a falling ball. Where the ball meets it sets the angle, up to 60
        // degrees each way; for example, 7 px right of centre with pw 28 gives rel 0.5, which is
        // 30 degrees.
        if (vy > 0 && overlap(ball(), paddle())) {
            const double rel = std::clamp((bx - px) / (pw / 2.0), -1.0, 1.0);
            vx = std::sin(rel * 60 * DEG) * speed;
            vy = -std::cos(rel * 60 * DEG) * speed;
            by = 176;
            sfx("place");
        }
        if (by > 194) {
            lost = 0.001;
            sfx("ko");
            return;
        }
        // Clearing the wall scores 500 times the level before the next wall is built.
        if (bricks.empty()) {
            score += 500 * level;
            sfx("level");
            next_level();
            return;
        }
    }
}

// ---- drawing --------------------------------------------------------------------------

void BrickBreaker::draw(Surface& s) {
    s.fill(Color(14, 10, 40));
    for (int y = TOP; y < SH; y += 8)
        for (int x = 8 * ((y / 8) % 2); x < SW; x += 16) draw_rect(s, Rect{x, y, 8, 8}, Color(18, 14, 50));
    const Color wall{150, 150, 180};
    draw_rect(s, Rect{0, 12, SW, 2}, wall);
    draw_rect(s, Rect{0, 12, 3, SH - 12}, wall);
    draw_rect(s, Rect{157, 12, 3, SH - 12}, wall);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06d", std::max(0, score));
    gfx::text(s, buf, 80, 2, gfx::WHITE, std::nullopt, gfx::Align::center);

    const Image bomb = gfx::sprite(gfx::Rows(BOMB_BRICK.begin(), BOMB_BRICK.end()), gfx::PAL, 1, "arc_bomb_brick");
    for (const Brick& k : bricks) {
        // Tough bricks are drawn with letter '3'. Letters missing from the shade table fall back
        // to '2'.
        const char ch = k.hp >= 2 ? '3' : k.col;
        const Rect& r = k.rect;
        draw_rect(s, Rect{r.x, r.y, r.w, 4}, gfx::C(ch));
        draw_rect(s, Rect{r.x, r.y + 4, r.w, r.h - 4}, gfx::C(block_shade(ch, '2')));
        if (k.bomb) s.blit(*bomb, r.x + 4, r.y);
    }
    if (blast) {
        // The ring's radius grows from 4 to about 20 over the blast's 0.4 s life.
        const int r = 4 + static_cast<int>(40 * blast->age);
        draw_circle(s, ipx(blast->x), ipx(blast->y), r, blast->age < 0.1 ? gfx::WHITE : gfx::C('y'), 2);
    }
    if (banner_t > 0) banner(s, "BLOW UP!", 100, t);

    const Rect p = paddle();
    draw_rect(s, Rect{p.x, p.y, p.w, 2}, gfx::C('c'));
    draw_rect(s, Rect{p.x, p.y + 2, p.w, 2}, gfx::C('b'));
    draw_rect(s, Rect{p.x + 1, p.y, 4, 1}, gfx::WHITE);

    // While the ball is lost it blinks at 5 Hz.
    if (lost == 0 || static_cast<int>(10 * t) % 2 != 0) draw_rect(s, ball(), gfx::WHITE);
    if (stuck && static_cast<int>(3 * t) % 2 != 0)
        gfx::tiny(s, inputs::hint("Z: LAUNCH"), 80, 150, gfx::YELLOW, std::nullopt, gfx::Align::center);
}

Info BrickBreaker::info() const {
    return {{"LEVEL", std::to_string(level)}, {"BALLS", std::to_string(std::max(0, *lives))}};
}

}  // namespace zt::arcade
