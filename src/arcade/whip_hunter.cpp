/*
 * Runs one side-view whip game. next_wave fills a queue of foe kinds, and update releases one into
 * the hall on a timer through add. update then moves each foe by kind in move_foe, settles whip
 * hits and contact hurts, flies the shots, and starts the next wave once both the queue and the
 * hall are empty. draw only reads the state. The hunter's hit points, the mercy timer safe and the
 * whip timer are shared by both passes: update changes them, and draw blinks the hunter and shapes
 * the lash from them.
 */
#include "arcade/whip_hunter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "arcade/hitbox.hpp"
#include "platform/draw.hpp"
#include "platform/transform.hpp"

namespace zt::arcade {

using inputs::Action;
using hitbox::overlap;
using hitbox::px;

namespace {

// Indexes KIND by the enumerator's value, so Kind and KIND must list kinds in the same order. For
// example, Kind::bones is 2 and reads {"bone_rattler", 2, 300}.
const WhipHunter::KindRow& row_of(WhipHunter::Kind k) { return WhipHunter::KIND[std::size_t(k)]; }

// The bat with its wings beating: squeezed to 16 by 12, plain or flashed.
const Surface& bat_squeezed(bool white) {
    // Both surfaces are built on the first call and kept. The squeezed frame is blitted at the
    // same corner as the full 16x16 sprite, so its bottom sits at y - 4 rather than at the feet.
    static const Surface plain = scale_to(*card_sprite("night_bat"), 16, 12);
    static const Surface flashed = scale_to(hitbox::white_sprite("night_bat"), 16, 12);
    return white ? flashed : plain;
}

}  // namespace

// next_wave raises wave from 0, so play opens on wave 1 with a queue of four foes. Its heal is
// capped at maxhp, so a fresh game keeps 5 hit points.
WhipHunter::WhipHunter(Rng& rng_) : Game(rng_) { next_wave(); }

void WhipHunter::next_wave() {
    ++wave;
    level = wave;
    queue.clear();
    // Every fifth wave (5, 10, ...) queues the count and nothing else.
    if (boss_wave()) {
        queue.push_back(Kind::count);
    } else {
        // The pool weights the draw. Wave 1 picks from three zombies only; wave 2 adds two bats
        // and wave 3 one bone rattler, so from wave 3 each pick is a zombie with odds 3 in 6. The
        // queue holds 3 + wave picks, e.g. seven on wave 4.
        std::vector<Kind> pool(3, Kind::zombie);
        if (wave >= 2) pool.insert(pool.end(), 2, Kind::bat);
        if (wave >= 3) pool.push_back(Kind::bones);
        for (int i = 0; i < 3 + wave; ++i) queue.push_back(rng.choice(pool));
    }
    // spawn_t delays the first arrival by 1.5 s, and wave_t keeps the WAVE banner up for as long.
    // Each new wave also gives back one hit point, never above maxhp.
    spawn_t = 1.5;
    hp = std::min(maxhp, hp + 1);
    wave_t = 1.5;
}

void WhipHunter::add(Kind kind) {
    // Ordinary foes enter from just off screen, at x -10 on the left or 170 on the right. The
    // count instead appears at x 30 or 130.
    static const std::vector<int> sides{-1, 1}, count_spots{30, 130};
    Foe f{.kind = kind, .cid = row_of(kind).cid, .hp = row_of(kind).hp, .pts = row_of(kind).pts};
    const int side = rng.choice(sides);
    f.x = side < 0 ? -10 : 170;
    f.y = FLOOR;
    if (kind == Kind::bat) f.y = rng.uniform(110, 140);
    if (kind == Kind::count) {
        f.x = rng.choice(count_spots);
        // Integer division raises the count's hit points once every five waves: 12 on wave 5, 16
        // on wave 10.
        f.hp = 8 + 4 * (wave / 5);
        // With fade at 1 the count starts invisible. Through ghostly it is also unhittable and
        // harmless until fade drops below 0.5.
        f.fade = 1.0;
    }
    // base keeps the entry height, and the bat's bobbing in move_foe is measured from it.
    f.base = f.y;
    foes.push_back(f);
}

void WhipHunter::hurt() {
    hp -= 1;
    // safe opens 1.4 s in which nothing can hurt again. update calls hurt only while safe is 0, so
    // several touches in the same frame cost a single hit point.
    safe = 1.4;
    x -= 12 * facing;   // held back inside the hall only when it next walks
    sfx("ko");
    if (hp <= 0) over = true;
}

// Both boxes treat x as the centre and y as the feet. The hunter's box is 10 wide and 15 tall; a
// foe's is 12 by 14.
Rect WhipHunter::hero_box() const { return Rect{px(x) - 5, px(y) - 15, 10, 15}; }

Rect WhipHunter::foe_box(const Foe& f) { return Rect{px(f.x) - 6, px(f.y) - 14, 12, 14}; }

std::optional<Rect> WhipHunter::whip_box() const {
    // whip counts down from 0.32, so the lash reaches only from 0.08 s to 0.24 s after the press.
    // Before and after that window, draw shows the short stub instead.
    if (!(0.08 < whip && whip < 0.24)) return std::nullopt;
    // A 30 by 8 strip starting 4 px in front of the centre on the facing side: x + 4 to x + 34
    // when facing right, x - 34 to x - 4 when facing left.
    return Rect{facing > 0 ? px(x + 4) : px(x - 34), px(y) - 14, 30, 8};
}

// ---- one frame ------------------------------------------------------------------------

void WhipHunter::update(double dt, inputs::Input& inp) {
    t += dt;
    for (Pop& p : pops) p.age += dt;
    // Pops age and vanish after 0.8 s even once the game is over, so the last score still floats
    // away.
    std::erase_if(pops, [](const Pop& p) { return p.age >= 0.8; });
    if (over) return;
    wave_t = std::max(0.0, wave_t - dt);
    safe = std::max(0.0, safe - dt);

    const int mx = (inp.held[Action::right] ? 1 : 0) - (inp.held[Action::left] ? 1 : 0);
    // The hunter can neither walk nor turn while the whip is out.
    if (mx != 0 && whip == 0) {
        facing = mx;
        x = std::clamp(x + 55 * mx * dt, 8.0, 152.0);
    }
    // A jump starts only from the floor. With gravity 520, the launch speed of 170 peaks about
    // 170*170/(2*520) ≈ 28 px up.
    if (inp.pressed[Action::up] && y >= FLOOR) vy = -170;
    vy += 520 * dt;
    // Clamping y at FLOOR is what ends the fall. vy is not zeroed here; the next jump overwrites
    // it.
    y = std::min<double>(FLOOR, y + vy * dt);
    if (inp.pressed[Action::a] && whip == 0) {
        whip = 0.32;
        sfx("whoosh");
    }
    // The countdown already runs in the frame of the press, so whip_box reads 0.32 - dt that
    // frame.
    if (whip > 0) whip = std::max(0.0, whip - dt);
    // lash is taken once, so every foe this frame is tested against the same strip.
    const std::optional<Rect> lash = whip_box();

    if (!queue.empty()) {
        spawn_t -= dt;
        if (spawn_t <= 0) {
            const Kind k = queue.front();
            queue.erase(queue.begin());
            add(k);
            // After each arrival the next gap is 2.2 - 0.12*wave seconds, floored at 0.6: 2.08 s
            // on wave 1, and 0.6 s from wave 14 on.
            spawn_t = std::max(0.6, 2.2 - 0.12 * wave);
        }
    }

    const std::size_t n = foes.size();
    // Dead foes are flagged rather than erased, so indices stay valid while the loop runs.
    // hitbox::compact receives the flags afterwards.
    std::vector<bool> gone(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        Foe& f = foes[i];
        // t_before lets the count detect the one frame in which its clock passes 1 s.
        const double t_before = f.t;
        f.t += dt;
        f.hit = std::max(0.0, f.hit - dt);
        // d points from the foe toward the hunter: +1 when the hunter is to its right.
        const int d = x > f.x ? 1 : -1;
        move_foe(f, dt, d, t_before);
        // f.hit blocks further hits for 0.3 s, which outlasts the 0.16 s the lash is active. One
        // swing therefore takes at most one hit point from a foe.
        if (lash && overlap(*lash, foe_box(f)) && f.hit == 0 && !ghostly(f)) {
            f.hp -= 1;
            f.hit = 0.3;
            // The struck foe is knocked 10 px away from the hunter.
            f.x -= 10 * d;
            sfx("hit");
            if (f.hp <= 0) {
                gone[i] = true;
                score += f.pts;
                pops.push_back(Pop{f.x, f.y - 20, 0, std::to_string(f.pts)});
                // A foe killed this frame skips the contact check below, so it cannot hurt the
                // hunter as it dies.
                continue;
            }
        }
        if (safe == 0 && !ghostly(f) && overlap(hero_box(), foe_box(f))) hurt();
    }
    hitbox::compact(foes, gone);

    std::vector<bool> spent(shots.size(), false);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        Shot& sh = shots[i];
        sh.x += sh.vx * dt;
        sh.y += sh.vy * dt;
        // Only bones fall, at 260 px/s²; the count's fireballs fly in straight lines.
        if (sh.bone) sh.vy += 260 * dt;
        // A shot hits when its single point lies inside the hunter's box. A shot that reaches the
        // hunter while safe is above 0 flies on.
        if (safe == 0 && hitbox::point_in(sh.x, sh.y, hero_box())) {
            spent[i] = true;
            hurt();
        } else if (sh.x <= -10 || sh.x >= 170 || sh.y > FLOOR + 4) {
            spent[i] = true;
        }
    }
    hitbox::compact(shots, spent);

    if (queue.empty() && foes.empty() && !over) {
        // Clearing a wave pays 150 times the wave number, e.g. 450 after wave 3. The over check
        // keeps a fatal frame from opening a new wave.
        score += 150 * wave;
        sfx("level");
        next_wave();
    }
}

void WhipHunter::move_foe(Foe& f, double dt, int d, double t_before) {
    switch (f.kind) {
    case Kind::zombie:
        // Zombies walk straight at the hunter at 16 + 2*wave px/s, e.g. 24 px/s on wave 4.
        f.x += d * (16 + 2 * wave) * dt;
        break;
    case Kind::bat:
        f.x += d * 42 * dt;
        // The bat flies at 42 px/s and bobs 14 px about a line. Over its first 4 s that line
        // slides from its entry height to 4 px above the hunter's feet. After that it follows the
        // hunter's y, jumps included.
        f.y = f.base + 14 * std::sin(4 * f.t) + (y - 4 - f.base) * std::min(1.0, f.t / 4);
        break;
    case Kind::bones:
        // A bone rattler closes in only while more than 56 px away. Every 2.2 s of its own clock
        // it throws a bone upward at 120 px/s and toward the hunter at 55 px/s.
        if (std::abs(x - f.x) > 56) f.x += d * 20 * dt;
        if (f.t > 2.2) {
            f.t = 0;
            shots.push_back(Shot{f.x, f.y - 14, 55.0 * d, -120, true});
        }
        break;
    case Kind::count: {
        // fade falls by 2 per second, so the count turns solid 0.5 s after each appearance. It can
        // be struck and can hurt once fade is below 0.5, which is 0.25 s in.
        f.fade = std::max(0.0, f.fade - 2 * dt);
        // Every 2.6 s the count moves to one of the four spots more than 30 px from the hunter and
        // fades in again. If no spot qualifies, it stays where it is but still fades.
        if (f.t > 2.6) {
            f.t = 0;
            std::vector<int> spots;
            for (int sx : {24, 60, 100, 136})
                if (std::abs(sx - x) > 30) spots.push_back(sx);
            if (!spots.empty()) f.x = rng.choice(spots);
            f.fade = 1.0;
            sfx("whoosh");
        } else if (t_before <= 1.0 && f.t > 1.0) {   // once per cycle, as its clock passes 1
            // Three fireballs fly at 70 px/s toward the hunter: one rising, one level and one
            // sinking, at 30 px/s.
            for (double vy0 : {-30.0, 0.0, 30.0}) shots.push_back(Shot{f.x, f.y - 10, 70.0 * d, vy0, false});
            sfx("atk_spook");
        }
        break;
    }
    }
}

// ---- drawing --------------------------------------------------------------------------

void WhipHunter::draw_hall(Surface& s) const {
    s.fill(Color(20, 14, 40));
    // Bricks lie in rows 10 px tall, each 19 by 9 so a 1 px gap shows; every other row is shifted
    // by 10 px.
    for (int by = 0; by < FLOOR; by += 10)
        for (int bx = (by / 10) % 2 == 0 ? 0 : 10; bx < SW; bx += 20) draw_rect(s, Rect{bx, by, 19, 9}, Color(32, 24, 60));
    for (int wx : {30, 130}) {
        draw_rect(s, Rect{wx - 10, 40, 20, 34}, gfx::BLACK);
        draw_rect(s, Rect{wx - 9, 41, 18, 32}, Color(30, 30, 90));
    }
    draw_circle(s, 128, 52, 5, Color(240, 230, 160));
    for (int cx : {60, 100}) {
        draw_rect(s, Rect{cx - 1, 96, 3, 8}, gfx::C('3'));
        // Each flame switches between two colours every 1/8 s.
        draw_rect(s, Rect{cx - 1, 93, 3, 3}, gfx::C(static_cast<int>(8 * t + cx) % 2 ? 'y' : 'o'));
    }
    draw_rect(s, Rect{0, FLOOR, SW, SH - FLOOR}, Color(90, 60, 50));
    // Floorboard seams are drawn every 16 px.
    for (int lx = 0; lx < SW; lx += 16) draw_line(s, lx, FLOOR, lx, SH - 1, Color(60, 40, 30));
}

void WhipHunter::draw(Surface& s) {
    draw_hall(s);
    // flash_frame flips every 0.05 s. A struck foe shows its white sprite only on alternate flips
    // while f.hit lasts.
    const bool flash_frame = static_cast<int>(20 * t) % 2 != 0;
    for (const Foe& f : foes) {
        // Only zombies and bone rattlers are mirrored, when the hunter is to their left. Bats and
        // the count always face one way.
        const bool flip = (f.kind == Kind::zombie || f.kind == Kind::bones) && x < f.x;
        const bool white = f.hit > 0 && flash_frame;
        // Sprites are 16x16 with x as the centre and y as the feet.
        const int fx = px(f.x) - 8, fy = px(f.y) - 16;
        // Every other 1/8 s the bat swaps to its squeezed frame, which is flashed white the same
        // way.
        if (f.kind == Kind::bat && static_cast<int>(8 * t) % 2 != 0) {
            s.blit(bat_squeezed(white), fx, fy);
            continue;
        }
        const Surface& img = white ? hitbox::white_sprite(f.cid, flip) : *card_sprite(f.cid, flip);
        if (f.kind == Kind::count && f.fade > 0) {
            Surface faded = img;   // the cached image keeps its own alpha
            // Alpha runs opposite to fade: fade 1 gives alpha 0, and fade 0.25 gives 255*0.75 =
            // 191.
            faded.set_surface_alpha(static_cast<int>(255 * (1 - f.fade)));
            s.blit(faded, fx, fy);
        } else {
            s.blit(img, fx, fy);
        }
    }
    for (const Shot& sh : shots) {
        const int sx = px(sh.x), sy = px(sh.y);
        if (sh.bone) {
            draw_thick_line(s, sx - 2, sy - 2, sx + 2, sy + 2, gfx::WHITE, 2);
        } else {
            draw_circle(s, sx, sy, 3, gfx::C('o'));
            draw_circle(s, sx, sy, 1, gfx::C('y'));
        }
    }
    const int hx = px(x), hy = px(y);
    // While safe runs, the hunter blinks: it is shown only in alternate twelfths of a second.
    if (safe <= 0 || static_cast<int>(12 * t) % 2 == 0) s.blit(*card_sprite("whip_hunter", facing < 0), hx - 8, hy - 16);
    if (whip > 0) {
        const Color lash{200, 150, 90};
        const int wx = hx + 5 * facing;
        // While whip_box is active, the lash is drawn full length as ten dots across 27 px.
        // Otherwise it is a stub of four dots, each 1 px higher than the last.
        if (whip_box()) {
            for (int i = 0; i <= 27; i += 3) draw_rect(s, Rect{wx + facing * i, hy - 11, 2, 2}, lash);
        } else {
            for (int i = 0; i <= 9; i += 3) draw_rect(s, Rect{wx + facing * i, hy - 11 - i / 3, 2, 2}, lash);
        }
    }
    for (const Pop& p : pops)
        gfx::tiny(s, p.text, px(p.x), px(p.y - 10 * p.age), gfx::YELLOW, std::nullopt, gfx::Align::center);
    hearts(s, 4, 4, maxhp, hp);
    gfx::text(s, hitbox::six_digits(score), 156, 3, gfx::WHITE, std::nullopt, gfx::Align::right);
    // Both banners show for wave_t's 1.5 s after a wave starts, and boss waves add the count's
    // name below.
    if (wave_t > 0) {
        banner(s, "WAVE " + std::to_string(wave), 70, t);
        if (boss_wave()) banner(s, "COUNT PIXULA!", 82, t, gfx::C('r'));
    }
}

Info WhipHunter::info() const { return {{"WAVE", std::to_string(wave)}, {"HEALTH", std::to_string(std::max(0, hp))}}; }

}  // namespace zt::arcade
