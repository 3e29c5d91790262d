/*
 * Runs a room-by-room top-down sword game. next_room resets the hero and fills the room with
 * random foes, or with a single boss every fourth room. Each update moves the hero, handles the
 * sword swing, lets each foe think and resolves blade and body contacts. It then moves enemy
 * bolts, collects potions and opens the door once no foe remains. Walking up through the open door
 * advances the room. Removals are marked and compacted after each loop; slimes that kill adds
 * during the foe loop wait until the next frame.
 */
#include "arcade/sword_elf.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "arcade/hitbox.hpp"
#include "platform/draw.hpp"

namespace zt::arcade {

using inputs::Action;
using hitbox::overlap;
using hitbox::px;

namespace {

// FOE is indexed by the Kind's value, so its rows must follow Kind's order.
const SwordElf::FoeRow& row_of(SwordElf::Kind k) { return SwordElf::FOE[std::size_t(k)]; }

// The unit way from (ax, ay) to (bx, by); a zero distance counts as one, so no push.
PointF away(double ax, double ay, double bx, double by) {
    // Used for knockback: from (0, 0) toward (3, 4) gives (0.6, 0.8). Equal points give (0, 0).
    const double dx = bx - ax, dy = by - ay;
    double dist = std::hypot(dx, dy);
    if (dist == 0) dist = 1;
    return {dx / dist, dy / dist};
}

}  // namespace

SwordElf::SwordElf(Rng& rng_) : Game(rng_) { next_room(); }

SwordElf::Foe SwordElf::make_foe(Kind kind, double fx, double fy) {
    const FoeRow& r = row_of(kind);
    // Every kind but the mimic starts awake. The random starting t staggers the timers of foes
    // made together.
    Foe f{.kind = kind, .cid = r.cid, .x = fx, .y = fy, .hp = r.hp, .pts = r.pts, .awake = kind != Kind::mimic};
    f.t = rng.uniform();
    return f;
}

void SwordElf::next_room() {
    ++room;
    level = room;
    x = 80;
    y = 166;
    facing = {0, -1};
    side = 1;
    swing = 0;
    safe = 1.0;
    shots.clear();
    drops.clear();
    pops.clear();
    foes.clear();
    open = false;
    room_t = 1.2;
    // A boss room holds one boss at (80, 62): a king in rooms 4, 12, 20 and so on, a dragon in
    // rooms 8, 16 and so on.
    if (room % 4 == 0) {
        foes.push_back(make_foe((room / 4) % 2 == 1 ? Kind::king : Kind::dragon, 80, 62));
        return;
    }
    // Slimes start as two of three pool entries. Wizards join from room 2 and mimics from room 3.
    // A room holds 2 + room / 2 foes, so rooms 1, 3 and 5 get 2, 3 and 4.
    std::vector<Kind> pool{Kind::slime, Kind::slime, Kind::goblin};
    if (room >= 2) pool.push_back(Kind::wizard);
    if (room >= 3) pool.push_back(Kind::mimic);
    for (int i = 0; i < 2 + room / 2; ++i) {
        const Kind k = rng.choice(pool);
        const double fx = rng.uniform(28, 132);
        const double fy = rng.uniform(44, 104);
        foes.push_back(make_foe(k, fx, fy));
    }
}

Rect SwordElf::hero_box() const { return Rect{px(x) - 5, px(y) - 6, 10, 12}; }

Rect SwordElf::foe_box(const Foe& f) {
    const int size = boss(f) ? 24 : 12;
    return Rect{px(f.x) - size / 2, px(f.y) - size / 2, size, size};
}

std::optional<Rect> SwordElf::sword_box() const {
    // swing starts at 0.28 and counts down, so the blade is live from about 0.06 s to 0.23 s after
    // the press. Its 16-px box is centred 12 px ahead of the hero.
    if (!(0.05 < swing && swing < 0.22)) return std::nullopt;
    return Rect{px(x + 12 * facing.x) - 8, px(y + 12 * facing.y) - 8, 16, 16};
}

void SwordElf::hurt(double from_x, double from_y) {
    // The hero is pushed 12 px straight away from the source and gets a second of safety.
    hp -= 1;
    safe = 1.0;
    const PointF w = away(from_x, from_y, x, y);
    x += 12 * w.x;   // may leave the floor until the next frame's limits
    y += 12 * w.y;
    sfx("ko");
    if (hp <= 0) over = true;
}

void SwordElf::kill(const Foe& f) {
    score += f.pts;
    pops.push_back(Pop{f.x, f.y - 12, 0, std::to_string(f.pts)});
    sfx(boss(f) ? "shatter" : "hit");
    // A king splits into three slimes beside it. Mimics and dragons always drop a potion; other
    // foes drop one 15% of the time.
    if (f.kind == Kind::king)
        for (double ox : {-14.0, 0.0, 14.0}) foes.push_back(make_foe(Kind::slime, f.x + ox, f.y + 6));
    if (f.kind == Kind::mimic || f.kind == Kind::dragon) drops.push_back({f.x, f.y});
    else if (rng.uniform() < 0.15) drops.push_back({f.x, f.y});
}

// ---- one frame ------------------------------------------------------------------------

void SwordElf::update(double dt, inputs::Input& inp) {
    t += dt;
    for (Pop& p : pops) p.age += dt;
    std::erase_if(pops, [](const Pop& p) { return p.age >= 0.8; });
    // Pops keep ageing after the game ends, so they finish rising.
    if (over) return;
    room_t = std::max(0.0, room_t - dt);
    safe = std::max(0.0, safe - dt);

    const int mx = (inp.held[Action::right] ? 1 : 0) - (inp.held[Action::left] ? 1 : 0);
    const int my = (inp.held[Action::down] ? 1 : 0) - (inp.held[Action::up] ? 1 : 0);
    // The hero cannot walk during a swing. On a diagonal the hero faces sideways, and side keeps
    // the last horizontal way for the sprite flip. Dividing by len keeps diagonal speed at 62:
    // about 43.8 px/s on each axis.
    if ((mx != 0 || my != 0) && swing == 0) {
        facing = mx != 0 ? Point{mx, 0} : Point{0, my};
        if (mx != 0) side = mx;
        const double len = std::hypot(mx, my);
        x += 62 * mx / len * dt;
        y += 62 * my / len * dt;
    }
    // Within 10 px of the open door's centre, the top limit drops from 38 to 12 so the hero can
    // step into the doorway. Above y 26 the room is exited, which scores 100 * room and heals one
    // point. The return skips the rest of the frame.
    const bool through = open && std::abs(x - 80) < 10;
    x = std::clamp(x, 22.0, 138.0);
    y = std::clamp(y, through ? 12.0 : 38.0, 172.0);
    if (y < 26) {
        sfx("select");
        score += 100 * room;
        hp = std::min(maxhp, hp + 1);
        next_room();
        return;
    }
    if (inp.pressed[Action::a] && swing == 0) {
        swing = 0.28;
        sfx("whoosh");
    }
    swing = std::max(0.0, swing - dt);
    const std::optional<Rect> blade = sword_box();
    const int damage = hero() ? 2 : 1;
    const Rect me = hero_box();

    const std::size_t n = foes.size();   // slimes split off during the walk wait a frame
    std::vector<bool> gone(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        think(foes[i], dt);
        Foe& f = foes[i];
        // The 0.35 s flash outlasts the blade's live window, so one swing hits each foe at most
        // once. A hit also wakes a mimic. Bosses are knocked back 6 px, other foes 14.
        if (blade && f.hit == 0 && overlap(*blade, foe_box(f))) {
            f.awake = true;
            f.hp -= damage;
            f.hit = 0.35;
            const PointF w = away(x, y, f.x, f.y);
            const double knock = boss(f) ? 6 : 14;
            f.x += knock * w.x;
            f.y += knock * w.y;
            sfx("hit");
            if (f.hp <= 0) {
                gone[i] = true;
                // kill may push new slimes into foes and reallocate it, so f would dangle; the
                // copy keeps the data.
                const Foe dead = f;   // kill may grow the list
                kill(dead);
                continue;
            }
        }
        // Only an awake foe hurts on contact, so a sleeping mimic can be touched freely. A foe
        // killed this frame skips this test.
        if (f.awake && safe == 0 && overlap(foe_box(f), me)) hurt(f.x, f.y);
    }
    hitbox::compact(foes, gone);

    // A bolt vanishes once it is 4 px outside the floor.
    const Rect field = inside().inflated(4, 4);
    std::vector<bool> spent(shots.size(), false);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        Shot& sh = shots[i];
        sh.x += sh.vx * dt;
        sh.y += sh.vy * dt;
        if (safe == 0 && hitbox::point_in(sh.x, sh.y, me)) {
            spent[i] = true;
            // The push comes from where the bolt was one second earlier, so the hero is knocked
            // along the bolt's path.
            hurt(sh.x - sh.vx, sh.y - sh.vy);   // pushed along the bolt's path
        } else if (!hitbox::point_in(sh.x, sh.y, field)) {
            spent[i] = true;
        }
    }
    hitbox::compact(shots, spent);
    if (over) return;   // a fallen hero picks up nothing and opens no door

    // A potion is taken within 9 px on both axes and heals two points, up to maxhp.
    std::erase_if(drops, [&](const PointF& d) {
        if (std::abs(d.x - x) >= 9 || std::abs(d.y - y) >= 9) return false;
        hp = std::min(maxhp, hp + 2);
        sfx("coin");
        return true;
    });
    if (foes.empty() && !open) {
        open = true;
        sfx("level");
    }
}

void SwordElf::think(Foe& f, double dt) {
    f.t += dt;
    f.hit = std::max(0.0, f.hit - dt);
    const double dx = x - f.x, dy = y - f.y;
    double dist = std::hypot(dx, dy);
    // A zero distance counts as one, so the chase divisions below stay finite.
    if (dist == 0) dist = 1;
    switch (f.kind) {
    case Kind::slime:
    case Kind::king: {
        const bool king = f.kind == Kind::king;
        // A slime hops every 1.0 s (a king every 1.4 s) toward the hero, give or take a radian, at
        // 50 (king 38) px/s. It moves only during the first 0.4 s of each cycle.
        if (f.t > (king ? 1.4 : 1.0)) {
            f.t = 0;
            const double heading = std::atan2(dy, dx) + rng.uniform(-1.0, 1.0);
            const double sp = king ? 38 : 50;
            f.vx = sp * std::cos(heading);
            f.vy = sp * std::sin(heading);
        }
        if (f.t < 0.4) {
            f.x += f.vx * dt;
            f.y += f.vy * dt;
        }
        break;
    }
    case Kind::goblin:
        f.x += dx / dist * 34 * dt;
        f.y += dy / dist * 34 * dt;
        break;
    case Kind::wizard:
    case Kind::dragon: {
        const bool dragon = f.kind == Kind::dragon;
        // A wizard fires one bolt every 2.4 s. A dragon fires three bolts 0.35 rad apart every 1.8
        // s. All bolts fly at 70 px/s, and the dragon sways sideways with the game clock.
        if (f.t > (dragon ? 1.8 : 2.4)) {
            f.t = 0;
            const double aim = std::atan2(dy, dx);
            const std::vector<double> fan = dragon ? std::vector<double>{-0.35, 0.0, 0.35} : std::vector<double>{0.0};
            for (double off : fan)
                shots.push_back(Shot{f.x, f.y, 70 * std::cos(aim + off), 70 * std::sin(aim + off), f.kind});
            sfx(dragon ? "atk_jump" : "atk_brain");
        }
        if (dragon) f.x += 30 * std::sin(0.8 * t) * dt;
        break;
    }
    case Kind::mimic:
        if (!f.awake) {
            // A mimic wakes when the hero comes within 26 px, then crawls after them at 26 px/s.
            if (std::hypot(dx, dy) < 26) {
                f.awake = true;
                sfx("bump");
            }
        } else {
            f.x += dx / dist * 26 * dt;
            f.y += dy / dist * 26 * dt;
        }
        break;
    }
    // Foes stay inside limits 2 px within the hero's, even after knockback.
    f.x = std::clamp(f.x, 24.0, 136.0);
    f.y = std::clamp(f.y, 40.0, 168.0);
}

// ---- drawing --------------------------------------------------------------------------

void SwordElf::draw(Surface& s) {
    s.fill(Color(10, 8, 20));
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            const Rect tile{X0 + c * 16, Y0 + r * 16, 16, 16};
            // Edge tiles are bevelled walls and inner tiles a checkerboard floor.
            if (c > 0 && c < COLS - 1 && r > 0 && r < ROWS - 1)
                draw_rect(s, tile, (c + r) % 2 ? Color(70, 64, 92) : Color(64, 58, 86));
            else
                bevel(s, tile, Color(96, 80, 120));
        }
    // The door tile is black when open, and a brown tile with a yellow lock when shut.
    if (open) {
        draw_rect(s, Rect{72, 16, 16, 16}, gfx::BLACK);
    } else {
        draw_rect(s, Rect{72, 16, 16, 16}, Color(120, 70, 40));
        draw_rect(s, Rect{78, 23, 4, 4}, gfx::C('y'));
    }
    for (const PointF& d : drops) s.blit(*scaled("potion", 12), px(d.x) - 6, px(d.y) - 6);
    const bool flash_frame = static_cast<int>(20 * t) % 2 != 0;
    for (const Foe& f : foes) {
        const int size = boss(f) ? 24 : 16;
        const bool flip = x < f.x;
        // Foes are flipped to face the hero, and slimes rise 2 px during a hop.
        const int bob = (f.kind == Kind::slime || f.kind == Kind::king) && f.t < 0.4 ? -2 : 0;
        const int fx = px(f.x) - size / 2, fy = px(f.y) - size / 2 + bob;
        if (f.hit > 0 && flash_frame) s.blit(hitbox::white_sprite(f.cid, flip, size), fx, fy);
        else s.blit(size == 16 ? *card_sprite(f.cid, flip) : *scaled(f.cid, size, flip), fx, fy);
    }
    for (const Shot& sh : shots) {
        const int sx = px(sh.x), sy = px(sh.y);
        draw_circle(s, sx, sy, 3, gfx::BLACK);
        draw_circle(s, sx, sy, 2, gfx::C(sh.kind == Kind::wizard ? 'p' : 'o'));
    }
    // The hero blinks every twelfth of a second while safe.
    if (safe <= 0 || static_cast<int>(12 * t) % 2 == 0)
        s.blit(*card_sprite(hero() ? "hero_legend" : "sword_elf", side == -1), px(x) - 8, px(y) - 10);
    if (sword_box()) {
        // The blade is drawn from 6 to 18 px ahead of the hero, and only while it is live.
        const int x0 = px(x + 6 * facing.x), y0 = px(y + 6 * facing.y);
        const int x1 = x0 + 12 * facing.x, y1 = y0 + 12 * facing.y;
        draw_thick_line(s, x0, y0, x1, y1, gfx::BLACK, 3);
        draw_line(s, x0, y0, x1, y1, gfx::WHITE);
    }
    for (const Pop& p : pops)
        gfx::tiny(s, p.text, px(p.x), px(p.y - 10 * p.age), gfx::YELLOW, std::nullopt, gfx::Align::center);
    hearts(s, 4, 5, maxhp, hp);
    gfx::text(s, hitbox::six_digits(score), 156, 3, gfx::WHITE, std::nullopt, gfx::Align::right);
    // The room banner shows for room_t's 1.2 s, with an extra line in room 7. Afterwards an open
    // door flashes its notice.
    if (room_t > 0) {
        banner(s, "ROOM " + std::to_string(room) + (room % 4 == 0 ? " - BOSS!" : ""), 100, t);
        if (room == 7) banner(s, "HERO OF LEGEND!", 112, t, gfx::C('c'));
    } else if (open && static_cast<int>(3 * t) % 2 != 0) {
        gfx::tiny(s, "DOOR OPEN!", 80, 36, gfx::GREEN, std::nullopt, gfx::Align::center);
    }
}

Info SwordElf::info() const { return {{"ROOM", std::to_string(room)}, {"HEALTH", std::to_string(std::max(0, hp))}}; }

}  // namespace zt::arcade
