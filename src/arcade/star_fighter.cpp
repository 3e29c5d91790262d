/*
 * Runs a wave-based fixed shooter. The constructor seeds a starfield and builds the first wave.
 * Each update ages effects and counts down timers, then handles either death and respawn or player
 * control. It then moves shots, the UFO, drops, the formation, divers and bombs, resolves shot
 * hits and ship hits, and starts the next wave once every alien is gone. The shared timers gate
 * which steps run: formation attacks and the UFO wait while enter is above zero, and ship hits run
 * only while dead is zero. Collision scans mark entries in bool vectors and compact afterwards, so
 * indices stay valid during each scan.
 */
#include "arcade/star_fighter.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "arcade/catalogue.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"

namespace zt::arcade {

using inputs::Action;

namespace {

int px(double v) { return trunc_int(v); }

// The comparisons are strict, so two boxes that only share an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

bool point_in(double x, double y, const Rect& r) { return r.contains(px(x), px(y)); }

// A 2 by 6 box centred on the shot, the same rectangle draw paints for it.
Rect shot_box(const StarFighter::Shot& s) { return Rect{px(s.x) - 1, px(s.y) - 3, 2, 6}; }

// The UFO always flies at the same height, so only its x moves the box; the rows are fixed.
Rect ufo_box(const StarFighter::Ufo& u) { return Rect{px(u.x) - 7, 6, 14, 10}; }

// Drops the entries marked in gone, keeping the order of the rest.
template <class T> void compact(std::vector<T>& v, const std::vector<bool>& gone) {
    // k is the next write slot; entries move only once an earlier one has been dropped. gone must
    // hold at least v.size() flags.
    std::size_t k = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!gone[i]) {
            if (k != i) v[k] = std::move(v[i]);
            ++k;
        }
    v.resize(k);
}

}  // namespace

// Integer multiply-then-divide per channel: for a tint of Color(255, 120, 120), a pixel of (200,
// 200, 200) becomes (200, 94, 94).
Surface _tint(const Surface& img, Color c) {
    Surface out = img;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const Color p = out.get(x, y);
            out.set(x, y, Color(p.r * c.r / 255, p.g * c.g / 255, p.b * c.b / 255, p.a));
        }
    return out;
}

StarFighter::StarFighter(Rng& rng_) : Game(rng_) {
    lives = 3;
    // draw chooses a star's colour by comparing its speed with exactly 10 and 20, so these values
    // must match those tests.
    static const std::vector<double> speeds{10, 20, 35};
    for (int i = 0; i < 40; ++i) {
        Star s;
        s.x = static_cast<int>(rng.randint(0, 159));
        s.y = static_cast<double>(rng.randint(0, 191));
        s.speed = rng.choice(speeds);
        stars.push_back(s);
    }
    next_wave();
}

void StarFighter::next_wave() {
    ++wave;
    level = wave;
    enemies.clear();
    // Queen waves get three 3-hp kind-2 aliens in columns 2 to 4; other waves get four 2-hp ones
    // in columns 1, 2, 4 and 5. Below them are two full rows of kind 1 and one row of kind 0,
    // seven columns each.
    if (queen_wave())
        for (int gx : {2, 3, 4}) enemies.push_back(Alien{.kind = 2, .gx = gx, .gy = 0, .hp = 3});
    else
        for (int gx : {1, 2, 4, 5}) enemies.push_back(Alien{.kind = 2, .gx = gx, .gy = 0, .hp = 2});
    for (int gy : {1, 2})
        for (int gx = 0; gx < 7; ++gx) enemies.push_back(Alien{.kind = 1, .gx = gx, .gy = gy, .hp = 1});
    for (int gx = 0; gx < 7; ++gx) enemies.push_back(Alien{.kind = 0, .gx = gx, .gy = 3, .hp = 1});
    // Positions are set from slot right away, so the wave's first frame already shows it 140
    // pixels above its home rows.
    enter = 1.6;
    dive_t = 2.0;
    for (Alien& a : enemies) {
        const PointF p = slot(a);
        a.x = p.x;
        a.y = p.y;
    }
}

std::string_view StarFighter::card_of(const Alien& a) const {
    if (a.kind == 2 && queen_wave()) return "hive_queen";
    return ENEMY_CARD[std::size_t(a.kind)];
}

Image StarFighter::img(const Alien& a) const {
    const std::string_view cid = card_of(a);
    // Unflashed aliens use the shared card sprite. The flashed cache is function-static, so every
    // StarFighter shares it for the rest of the program.
    if (a.hit <= 0) return card_sprite(cid);
    // One flashed copy per card, made once.
    static std::map<std::string_view, Image> flashed;
    auto it = flashed.find(cid);
    if (it == flashed.end())
        it = flashed.emplace(cid, std::make_shared<const Surface>(_tint(*card_sprite(cid), Color(255, 120, 120)))).first;
    return it->second;
}

PointF StarFighter::slot(const Alien& a) const {
    // Columns are 20 px apart from x 20 and sway by up to 8 px; rows are 17 px apart from y 30.
    // The entry term lifts the rows by 140 * enter / 1.6: column 3, row 2 sits at (80, 64) with no
    // sway and enter 0, but at y -6 when enter is 0.8.
    return {20 + 20 * a.gx + 8 * std::sin(0.9 * t), 30 + 17 * a.gy - 140 * (enter / 1.6)};
}

Rect StarFighter::box(const Alien& a) { return Rect{px(a.x) - 6, px(a.y) - 5, 12, 10}; }

void StarFighter::boom(double bx, double by, Color col) { booms.push_back(Boom{bx, by, 0, col}); }

// The gun count also caps the shots on screen, at twice that count (see control).
std::vector<double> StarFighter::guns() const {
    std::vector<double> g;
    if (lv2) g = {x - 4, x + 4};
    else g = {x};
    if (pod) g.push_back(*pod);
    return g;
}

Rect StarFighter::ship_box() const {
    return lv2 ? Rect{px(x) - 8, PY + 4, 16, 10} : Rect{px(x) - 5, PY + 4, 10, 10};
}

void StarFighter::hit_player() {
    // A hit during the explosion or while safe is ignored. With twin guns the ship only loses them
    // and gets 1.5 s of safety. Otherwise dead is set to a tiny nonzero value, so every dead > 0
    // test starts the death sequence at once.
    if (dead > 0 || safe > 0) return;
    boom(x, PY + 8, gfx::C('o'));
    bombs.clear();
    sfx("ko");
    pod.reset();
    if (lv2) {
        lv2 = false;
        safe = 1.5;
    } else {
        dead = 0.001;
    }
}

// ---- one frame ------------------------------------------------------------------------

void StarFighter::update(double dt, inputs::Input& inp) {
    if (over) return;   // an ended game stays as it ended
    t += dt;
    // Stars wrap around the 192-row screen.
    for (Star& s : stars) s.y = floormod(s.y + s.speed * dt, 192.0);
    for (Boom& b : booms) b.age += dt;
    for (Pop& p : pops) p.age += dt;
    std::erase_if(booms, [](const Boom& b) { return b.age >= 0.4; });
    std::erase_if(pops, [](const Pop& p) { return p.age >= 1.0; });

    enter = std::max(0.0, enter - dt);
    safe = std::max(0.0, safe - dt);
    for (Alien& a : enemies) a.hit = std::max(0.0, a.hit - dt);

    // While exploding, dead counts up and control is skipped. After 1.6 s a life is lost. With
    // none left the game ends before anything else moves this frame; otherwise the ship respawns
    // at the centre with 1.5 s of safety.
    if (dead > 0) {
        dead += dt;
        if (dead > 1.6) {
            lives = *lives - 1;
            if (*lives <= 0) {
                over = true;
                return;
            }
            dead = 0;
            safe = 1.5;
            x = 80;
        }
    } else {
        control(dt, inp);
    }

    for (Shot& s : shots) s.y -= 230 * dt;
    std::erase_if(shots, [](const Shot& s) { return s.y <= -6; });

    // The UFO timer runs only when no UFO is out and the wave has finished entering. A new UFO
    // starts off-screen on the side it flies away from, and the timer restarts at 12 to 18 s.
    if (!ufo && enter == 0) {
        ufo_t -= dt;
        if (ufo_t <= 0) {
            const int dir = rng.below(2) == 0 ? -1 : 1;
            ufo = Ufo{dir > 0 ? -10.0 : 170.0, dir};
            ufo_t = rng.uniform(12, 18);
            sfx("whoosh");
        }
    }
    if (ufo) {
        ufo->x += 42 * ufo->dir * dt;
        if (ufo->x < -14 || ufo->x > 174) ufo.reset();
    }

    for (Drop& d : drops) d.y += 50 * dt;
    std::erase_if(drops, [](const Drop& d) { return d.y >= 200; });

    // Scales the divers' sideways speed: 1.0 on wave 1, 1.6 on wave 6.
    const double factor = 1 + 0.12 * (wave - 1);
    formation(dt);
    move_aliens(dt, factor);

    for (Bomb& b : bombs) {
        b.x += b.vx * dt;
        b.y += b.vy * dt;
    }
    std::erase_if(bombs, [](const Bomb& b) { return b.y >= 196; });

    shoot_targets();
    if (dead == 0) ship_hits();

    // A cleared wave advances only while the ship is alive, so a wave cleared during an explosion
    // waits for the respawn.
    if (enemies.empty() && dead == 0) {
        score += 100 * wave;
        sfx("level");
        next_wave();
    }
}

void StarFighter::control(double dt, inputs::Input& inp) {
    const int dir = (inp.held[Action::right] ? 1 : 0) - (inp.held[Action::left] ? 1 : 0);
    // Moves at 95 px/s and stays between x 8 and 152.
    x = std::clamp(x + 95 * dir * dt, 8.0, 152.0);
    if (pod) {
        // The pod trails 15 px right of the ship, or left once the ship reaches x 136, so it stays
        // on screen. It closes min(1, 6 * dt) of the gap each frame, a tenth at 60 frames a
        // second.
        const double aim = x >= 136 ? x - 15 : x + 15;
        *pod += (aim - *pod) * std::min(1.0, 6 * dt);
    }
    cool -= dt;
    // A fresh press fires whatever the cooldown, while holding the button fires every 0.3 s. A
    // volley goes out only while fewer than twice the gun count of shots are on screen.
    const bool fire = inp.pressed[Action::a] || (inp.held[Action::a] && cool <= 0);
    const std::vector<double> g = guns();
    if (fire && shots.size() < 2 * g.size()) {
        for (double gx : g) shots.push_back(Shot{gx, PY - 2.0});
        cool = 0.3;
        sfx("atk_blast");
    }
}

// Dives and formation bombs, which rest while the wave enters.
void StarFighter::formation(double dt) {
    // Formation indices are gathered before the entry check, but they are used only after the wave
    // has settled.
    std::vector<std::size_t> form;
    for (std::size_t i = 0; i < enemies.size(); ++i)
        if (enemies[i].state == State::form) form.push_back(i);
    if (enter != 0) return;
    dive_t -= dt;
    if (dive_t <= 0) {
        // low is the lowest occupied formation row. Divers are drawn from that row, the row above
        // it and any kind-2 alien. With no formation left, pick is empty and only the timer
        // resets.
        int low = -1;
        for (std::size_t i : form) low = std::max(low, enemies[i].gy);
        std::vector<std::size_t> pick;
        for (std::size_t i : form)
            if (enemies[i].gy >= low - 1 || enemies[i].kind == 2) pick.push_back(i);
        if (!pick.empty()) {
            Alien& a = enemies[rng.choice(pick)];
            a.state = State::dive;
            a.shot = false;
            a.wob = 6 * rng.uniform();
            sfx("whoosh");
        }
        // The next dive comes after max(0.7, 2.4 - 0.25 * wave) seconds times 0.6 to 1.4. On wave
        // 1 that is 1.29 to 3.01 s; from wave 7 the 0.7 floor holds.
        dive_t = std::max(0.7, 2.4 - 0.25 * wave) * (0.6 + 0.8 * rng.uniform());
    }
    // About 0.5 + 0.12 * wave straight-down bombs per second from random formation aliens, 0.62 on
    // wave 1.
    if (!form.empty() && rng.uniform() < dt * (0.5 + 0.12 * wave)) {
        const Alien& a = enemies[rng.choice(form)];
        bombs.push_back(Bomb{a.x, a.y + 6, 0, 70});
    }
}

void StarFighter::move_aliens(double dt, double factor) {
    for (Alien& a : enemies) {
        const PointF home = slot(a);
        switch (a.state) {
        case State::form:
            a.x = home.x;
            a.y = home.y;
            break;
        // A diver falls at 60 + 8 * wave px/s. It weaves sideways while being pulled toward the
        // ship's x. It drops one aimed bomb after passing y 70, and past y 202 it wraps to the top
        // to fly home.
        case State::dive:
            a.y += (60 + 8 * wave) * dt;
            a.x += (50 * std::sin(3 * t + a.wob) + 0.7 * (x - a.x)) * dt * factor;
            if (!a.shot && a.y > 70 && dead == 0) {
                a.shot = true;
                bombs.push_back(Bomb{a.x, a.y + 6, std::clamp(0.5 * (x - a.x), -40.0, 40.0), 90});
            }
            if (a.y > 202) {
                a.y = -12;
                a.state = State::back;
            }
            break;
        case State::back: {
            // A returning alien flies at 80 px/s toward its slot, which keeps moving. Within 3 px
            // it rejoins; that test also keeps dist above zero for the division.
            const double dx = home.x - a.x, dy = home.y - a.y;
            const double dist = std::hypot(dx, dy);
            if (dist < 3) {
                a.state = State::form;
            } else {
                a.x += dx / dist * 80 * dt;
                a.y += dy / dist * 80 * dt;
            }
            break;
        }
        }
    }
}

// Each shot tests the UFO first, then the first live alien it overlaps, so a shot strikes at most
// one target. alien_gone stops a second shot from hitting an alien already killed this frame.
void StarFighter::shoot_targets() {
    std::vector<bool> shot_gone(shots.size(), false), alien_gone(enemies.size(), false);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Rect sb = shot_box(shots[i]);
        if (ufo && overlap(ufo_box(*ufo), sb)) {
            shot_gone[i] = true;
            const int pts = rng.choice(MYSTERY);
            score += pts;
            pops.push_back(Pop{ufo->x, 10, 0, std::to_string(pts)});
            boom(ufo->x, 11, gfx::C('c'));
            // The first UFO kill drops twin guns and the next one drops a pod. After both are
            // held, nothing drops.
            if (!lv2) drops.push_back(Drop{ufo->x, 14, "lv2"});
            else if (!pod) drops.push_back(Drop{ufo->x, 14, "pod"});
            ufo.reset();
            sfx("rare");
            continue;
        }
        for (std::size_t j = 0; j < enemies.size(); ++j) {
            Alien& a = enemies[j];
            if (alien_gone[j] || !overlap(box(a), sb)) continue;
            shot_gone[i] = true;
            if (--a.hp <= 0) {
                const bool diving = a.state == State::dive;
                // Diving kills score double; a diving kind-2 alien is worth 80 and gets a score
                // pop.
                const int pts = ALIEN_PTS[std::size_t(a.kind)] * (diving ? 2 : 1);
                score += pts;
                if (diving && a.kind == 2) pops.push_back(Pop{a.x, a.y - 6, 0, std::to_string(pts)});
                alien_gone[j] = true;
                boom(a.x, a.y, gfx::C('y'));
                sfx("hit");
            } else {
                a.hit = 0.12;
                sfx("bump");
            }
            break;
        }
    }
    compact(shots, shot_gone);
    compact(enemies, alien_gone);
}

// Catches, bombs and rams, while the ship is not exploding.
void StarFighter::ship_hits() {
    // The catcher is larger than the ship box, and a drop counts once its single point lies inside
    // it.
    const Rect catcher{px(x) - 9, PY + 1, 18, 16};
    std::vector<bool> caught(drops.size(), false);
    for (std::size_t i = 0; i < drops.size(); ++i) {
        if (!point_in(drops[i].x, drops[i].y, catcher)) continue;
        caught[i] = true;
        if (drops[i].kind == "lv2") {
            lv2 = true;
            pops.push_back(Pop{x, PY - 8.0, 0, "LEVEL UP!"});
        } else {
            pod = x;
            pops.push_back(Pop{x, PY - 8.0, 0, "OPTION POD!"});
        }
        sfx("level");
    }
    compact(drops, caught);

    const Rect ship = ship_box();
    // hit_player clears bombs, so the loop must stop right after calling it.
    for (const Bomb& b : bombs)
        if (point_in(b.x, b.y, ship)) {
            hit_player();   // clears the bombs when it strikes
            break;
        }
    std::vector<bool> rammed(enemies.size(), false);
    for (std::size_t j = 0; j < enemies.size(); ++j) {
        const Alien& a = enemies[j];
        // A diver that rams the ship is destroyed for no points. The safe test is made per diver,
        // so after a twin-gun loss later divers pass through. After a death, later divers are
        // still removed, but hit_player ignores them.
        if (a.state != State::dive || safe != 0 || !overlap(box(a), ship)) continue;
        rammed[j] = true;
        boom(a.x, a.y, gfx::C('y'));
        hit_player();
    }
    compact(enemies, rammed);
}

// ---- drawing --------------------------------------------------------------------------

void StarFighter::draw(Surface& s) {
    s.fill(Color(6, 4, 20));
    for (const Star& st : stars) {
        const Color c = st.speed == 10 ? Color(60, 60, 110) : st.speed == 20 ? Color(160, 160, 220) : gfx::WHITE;
        s.set(st.x, px(st.y), c);
    }
    for (const Alien& a : enemies) {
        // Aliens in formation bob 1 px, with neighbouring columns out of step, switching four
        // times a second.
        const int flap = a.state == State::form ? (static_cast<int>(4 * t) + a.gx) % 2 : 0;
        s.blit(*img(a), px(a.x) - 8, px(a.y) - 8 + flap);
    }
    if (ufo) s.blit(*card_sprite("ufo_saucer"), px(ufo->x) - 8, 3);
    for (const Drop& d : drops) {
        const int dx = px(d.x), dy = px(d.y);
        if (d.kind == "pod") {
            s.blit(*scaled("option_pod", 12), dx - 6, dy - 6);
        } else {
            draw_rect(s, Rect{dx - 9, dy - 5, 18, 11}, gfx::BLACK);
            draw_rect(s, Rect{dx - 8, dy - 4, 16, 9}, gfx::C(static_cast<int>(8 * t) % 2 ? 'o' : 'r'));
            gfx::tiny(s, "LV2", dx, dy - 3, gfx::WHITE, std::nullopt, gfx::Align::center);
        }
    }
    for (const Shot& sh : shots) draw_rect(s, Rect{px(sh.x) - 1, px(sh.y) - 3, 2, 6}, Color(255, 255, 160));
    const Color bomb = gfx::C(static_cast<int>(10 * t) % 2 ? 'o' : 'r');
    for (const Bomb& b : bombs) draw_rect(s, Rect{px(b.x) - 1, px(b.y) - 2, 2, 4}, bomb);
    for (const Boom& b : booms) {
        // The ring of eight dots grows from 2 to 9 px over the boom's 0.4 s, in whole pixels. A
        // white core shows for the first 0.15 s.
        const double r = static_cast<int>(2 + 18 * b.age);
        for (int k = 0; k < 8; ++k) {
            const double a = k * std::numbers::pi / 4;
            s.set(px(b.x) + px(r * std::cos(a)), px(b.y) + px(r * std::sin(a)), b.col);
        }
        if (b.age < 0.15) draw_circle(s, px(b.x), px(b.y), 3, gfx::WHITE);
    }
    // The ship is hidden while exploding and blinks every twelfth of a second while safe.
    if (dead == 0 && (safe <= 0 || static_cast<int>(12 * t) % 2 == 0)) {
        if (pod) s.blit(*scaled("option_pod", 12), px(*pod) - 6, PY + 4 + px(2 * std::sin(5 * t)));
        if (lv2) s.blit(*card_sprite("dual_fighter"), px(x) - 7, PY);
        else s.blit(*card_sprite("star_fighter"), px(x) - 8, PY);
    }
    for (const Pop& p : pops)
        gfx::tiny(s, p.text, px(p.x), px(p.y - 12 * p.age),
                  static_cast<int>(10 * p.age) % 2 ? gfx::YELLOW : gfx::WHITE, std::nullopt, gfx::Align::center);
    // The wave banner shows during the first 1.4 s of the 1.6 s entry.
    if (enter > 0.2) {
        gfx::text(s, "WAVE " + std::to_string(wave), 80, 96, gfx::YELLOW, gfx::BLACK, gfx::Align::center);
        if (queen_wave()) gfx::text(s, "HIVE QUEENS!", 80, 108, gfx::RED, gfx::BLACK, gfx::Align::center);
    }
}

Info StarFighter::info() const {
    return {{"WAVE", std::to_string(wave)}, {"SHIPS", std::to_string(std::max(0, *lives))}};
}

}  // namespace zt::arcade
