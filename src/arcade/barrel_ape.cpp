/*
 * Runs Barrel Ape frame by frame. update ages the pops, counts down level-clear and death, then
 * drains the bonus and hammer time. After that it calls move_player, a walk/climb/jump state
 * machine, and move_barrels, which spawns barrels and rolls, drops or sends them down ladders,
 * before checking hammer pickups, barrel contacts and the top girder. Movement, collision and
 * drawing all read the same layout tables: GIRDER_Y, GIRDER_SPAN, LADDERS and HAMMERS. new_level
 * resets everything tied to one attempt, while level, score and lives carry over.
 */
#include "arcade/barrel_ape.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "arcade/hitbox.hpp"
#include "platform/draw.hpp"
#include "platform/transform.hpp"

namespace zt::arcade {

using inputs::Action;
using hitbox::px;

namespace {

// End-on, with a stave mark that swaps sides when mirrored so the barrel seems to turn.
const gfx::Rows BARREL{
    ".000000.",
    "0nNNNNn0",
    "0NttNtN0",
    "0NtNttN0",
    "0NNtttN0",
    "0nNNNNn0",
    ".000000.",
};

// Both images are built on the first call and then shared. The mirrored copy is made once from the
// plain one rather than on every draw.
const Surface& barrel_image(bool mirrored) {
    static const Image plain = gfx::sprite(BARREL, gfx::PAL, 1, "arc_barrel");
    static const Surface flipped = flip(*plain, true, false);
    return mirrored ? flipped : *plain;
}

}  // namespace

BarrelApe::BarrelApe(Rng& rng_) : Game(rng_) {
    // Lives are set here, before new_level, because new_level never touches lives or level.
    lives = 3;
    new_level();
}

void BarrelApe::new_level() {
    x = 20;
    y = GIRDER_Y[0];
    lv = 0;
    vy = 0;
    state = State::walk;
    facing = 1;
    barrels.clear();
    throw_t = 1.5;
    hammer = 0;
    // Both hammers come back at the start of every level, including after a death.
    hammers.assign(HAMMERS.begin(), HAMMERS.end());
    dead = 0;
    win_t = 0;
    // Level 3 starts with a bonus of 4000. update drains it at 40 per second, so it reaches 0
    // after 100 s at level 1.
    bonus = 3000 + 500 * (level - 1);
    pops.clear();
}

bool BarrelApe::on_girder(double gx, int g) {
    const Span& sp = GIRDER_SPAN[std::size_t(g)];
    // There are 2 pixels of slack past each end. Girder 1 spans 12 to 160, so x from 10 to 162
    // counts as on it.
    return sp.from - 2 <= gx && gx <= sp.to + 2;
}

std::optional<Ladder> BarrelApe::ladder_at(double lx, int g, bool up) {
    // Going up looks for a ladder that starts on this girder, and going down looks for one that
    // starts on the girder below. The first ladder within 4 pixels wins, so at x = 98 on girder 1,
    // going up finds {96, 1}.
    const int base = up ? g : g - 1;
    for (const Ladder& l : LADDERS)
        if (std::abs(lx - l.x) <= 4 && l.base == base) return l;
    return std::nullopt;
}

// ---- one frame ------------------------------------------------------------------------

void BarrelApe::update(double dt, inputs::Input& inp) {
    t += dt;
    for (Pop& p : pops) p.age += dt;
    std::erase_if(pops, [](const Pop& p) { return p.age >= 0.8; });
    // Pops have already aged above, so score text from the last moments still fades out after game
    // over.
    if (over) return;   // an ended game stays as it ended
    // win_t and dead are set to 0.001 rather than 0 because a nonzero value is what marks each
    // countdown as running.
    if (win_t != 0) {
        win_t += dt;
        if (win_t > 2.0) {
            ++level;
            new_level();
        }
        return;
    }
    if (dead != 0) {
        dead += dt;
        // After 1.6 s of dying a life is lost. The game ends at zero lives, and otherwise the same
        // level restarts.
        if (dead > 1.6) {
            lives = *lives - 1;
            if (*lives <= 0) over = true;
            else new_level();
        }
        return;
    }
    bonus = std::max(0.0, bonus - 40 * dt);
    hammer = std::max(0.0, hammer - dt);
    move_player(dt, inp);
    move_barrels(dt);

    // Hammers can't be picked up while climbing. A pickup needs the same girder and less than 7
    // pixels of distance.
    if (state != State::climb)
        for (std::size_t i = 0; i < hammers.size(); ++i)
            if (hammers[i].girder == lv && std::abs(hammers[i].x - x) < 7) {
                hammers.erase(hammers.begin() + std::ptrdiff_t(i));
                // Decrementing i, even from 0 with unsigned wraparound, makes the loop's ++i land
                // on the element that moved into slot i.
                --i;
                hammer = 8;
                sfx("level");
            }

    for (std::size_t i = 0; i < barrels.size(); ++i) {
        Barrel& b = barrels[i];
        // Compares the barrel's middle (4 pixels above its bottom) with the player's middle (8
        // pixels above the feet).
        const double dx = b.x - x, dy = (b.y - 4) - (y - 8);
        if (std::abs(dx) < 8 && std::abs(dy) < 9) {
            if (hammer == 0) {
                dead = 0.001;
                sfx("ko");
                // Returning ends the frame at the first hit, so no later barrel is scored and the
                // goal isn't checked.
                return;
            }
            score += 300;
            pops.push_back(Pop{b.x, b.y - 10, 0, "300"});
            sfx("shatter");
            barrels.erase(barrels.begin() + std::ptrdiff_t(i));
            --i;
        } else if (state == State::jump && !b.jumped && std::abs(dx) < 10 && b.y - y > 0 && b.y - y < 30) {
            b.jumped = true;
            score += 100;
            pops.push_back(Pop{x, y - 22, 0, "100"});
            sfx("coin");
        }
    }

    // Girder 5 is the top. Reaching it pays whatever bonus is left and starts the 2-second
    // level-clear countdown.
    if (lv == 5) {
        score += static_cast<int>(bonus);
        win_t = 0.001;
        sfx("medal");
    }
}

void BarrelApe::move_player(double dt, inputs::Input& inp) {
    // The player climbs at 38 pixels per second, and passing either end of the ladder sets them on
    // that girder and back to walking.
    if (state == State::climb && climb) {
        if (inp.held[Action::up]) y -= 38 * dt;
        else if (inp.held[Action::down]) y += 38 * dt;
        const int top = GIRDER_Y[std::size_t(climb->base + 1)], bottom = GIRDER_Y[std::size_t(climb->base)];
        if (y <= top) {
            y = top;
            lv = climb->base + 1;
            state = State::walk;
        } else if (y >= bottom) {
            y = bottom;
            lv = climb->base;
            state = State::walk;
        }
        return;
    }
    // A climb state without a stored ladder also ends up here and is turned back into walking.
    if (state == State::walk || state == State::climb) {
        state = State::walk;
        const int mx = (inp.held[Action::right] ? 1 : 0) - (inp.held[Action::left] ? 1 : 0);
        if (mx != 0) facing = mx;
        x = std::clamp(x + mx * 52 * dt, 4.0, 156.0);
        // While holding a hammer the player can neither use ladders nor jump.
        if (hammer == 0) {
            if (inp.held[Action::up]) {
                if (const auto l = ladder_at(x, lv, true)) {
                    state = State::climb;
                    climb = l;
                    x = l->x;
                    return;
                }
            }
            if (inp.held[Action::down]) {
                if (const auto l = ladder_at(x, lv, false)) {
                    state = State::climb;
                    climb = l;
                    x = l->x;
                    // Moving one pixel down takes the player off the top girder's y, so the climb
                    // branch doesn't snap them straight back onto it.
                    y += 1;   // below the ladder's top end
                    return;
                }
            }
            if (inp.pressed[Action::a]) {
                state = State::jump;
                vy = -125;
                // A jump keeps the walking direction at takeoff as a fixed sideways speed of 52
                // pixels per second.
                jx = mx * 52;
                sfx("whoosh");
                return;
            }
        }
        // Stepping off an open end turns into a fall with no speed, handled by the airborne code
        // below.
        if (!on_girder(x, lv)) {   // walked off an open end
            state = State::jump;
            vy = 0;
            jx = 0;
        }
        return;
    }
    // With gravity of 420 and a takeoff speed of -125, a jump rises about 18.6 pixels in about 0.3
    // s.
    vy += 420 * dt;
    x = std::clamp(x + jx * dt, 4.0, 156.0);
    const double before = y;
    y += vy * dt;
    // Landing is only tested on the way down, so a jump can pass up through a girder.
    if (vy <= 0) return;
    // Girders are searched from the top down. The player lands on the first one whose y was
    // crossed this frame (with 1 pixel of slack on the previous y) and whose span is under x.
    for (int g = 5; g >= 0; --g) {
        const double gy = GIRDER_Y[std::size_t(g)];
        if (y >= gy && before <= gy + 1 && on_girder(x, g)) {
            y = gy;
            lv = g;
            state = State::walk;
            vy = 0;
            return;
        }
    }
}

void BarrelApe::move_barrels(double dt) {
    throw_t -= dt;
    if (throw_t <= 0) {
        // At level 1 the interval is 2.4 × 0.8–1.3, so 1.92 to 3.12 s. The 0.9 floor applies from
        // level 9 on.
        throw_t = std::max(0.9, 2.6 - 0.2 * level) * rng.uniform(0.8, 1.3);
        // Every barrel starts beside the ape at x = 30, on girder 4, just below the top.
        barrels.push_back(Barrel{.x = 30, .y = GIRDER_Y[4], .lv = 4});
        // For 0.3 s draw shows the ape's throwing pose.
        toss = 0.3;
    }
    const double sp = speed();
    std::vector<bool> gone(barrels.size(), false);
    for (std::size_t i = 0; i < barrels.size(); ++i) {
        Barrel& b = barrels[i];
        if (b.state == Roll::roll) {
            b.x += b.d * sp * dt;
            for (const Ladder& l : LADDERS) {
                // Only a ladder going down from this girder, within 1.5 pixels, can be taken.
                // Storing ladder means each ladder gets one 30% roll while the barrel stays on
                // that girder.
                if (l.base != b.lv - 1 || std::abs(l.x - b.x) >= 1.5 || b.ladder == l.x) continue;
                b.ladder = l.x;
                if (rng.uniform() < 0.3) {
                    b.state = Roll::down;
                    b.x = l.x;
                    break;
                }
            }
            if (b.state == Roll::roll && !on_girder(b.x, b.lv)) b.state = Roll::fall;
        } else if (b.lv == 0) {
            gone[i] = true;   // off the bottom of the screen
            continue;
        } else {
            // Falls speed up at 400 pixels per second squared, up to a cap of 160, while ladder
            // descents run at a steady 50.
            b.vy = b.state == Roll::fall ? std::min(160.0, b.vy + 400 * dt) : 50.0;
            b.y += b.vy * dt;
            const double below = GIRDER_Y[std::size_t(b.lv - 1)];
            if (b.y >= below) {
                b.lv -= 1;
                b.y = below;
                b.vy = 0;
                // A barrel that fell off an end reverses direction on the girder below, so barrels
                // zigzag down. One that came down a ladder keeps its direction.
                if (b.state == Roll::fall) b.d = -b.d;
                b.state = Roll::roll;
                // Clearing the stored ladder lets the new girder's ladders be rolled for.
                b.ladder.reset();
            }
        }
        if (b.x < -10 || b.x > 170) gone[i] = true;
    }
    // Removal waits until after the loop so the indices in gone stay in line with barrels.
    hitbox::compact(barrels, gone);
    toss = std::max(0.0, toss - dt);
}

// ---- drawing --------------------------------------------------------------------------

void BarrelApe::draw(Surface& s) {
    s.fill(Color(8, 6, 20));
    const Color rail = gfx::C('c');
    for (const Ladder& l : LADDERS) {
        const int top = GIRDER_Y[std::size_t(l.base + 1)], bottom = GIRDER_Y[std::size_t(l.base)];
        draw_line(s, l.x - 4, top, l.x - 4, bottom, rail);
        draw_line(s, l.x + 3, top, l.x + 3, bottom, rail);
        // Each ladder has two rails and a rung every 5 pixels, starting 3 below the top girder.
        for (int ry = top + 3; ry < bottom; ry += 5) draw_line(s, l.x - 4, ry, l.x + 3, ry, rail);
    }
    for (std::size_t g = 0; g < GIRDER_Y.size(); ++g) {
        const Span& sp = GIRDER_SPAN[g];
        const int gy = GIRDER_Y[g];
        draw_rect(s, Rect{sp.from, gy, sp.to - sp.from, 5}, Color(200, 40, 70));
        draw_line(s, sp.from, gy, sp.to - 1, gy, Color(255, 120, 130));
        for (int sx = sp.from + 2; sx < sp.to - 2; sx += 6) draw_line(s, sx, gy + 1, sx + 3, gy + 4, Color(120, 20, 50));
    }
    // The GOAL label swaps colour every third of a second.
    gfx::tiny(s, "GOAL!", 88, 18, static_cast<int>(3 * t) % 2 ? gfx::YELLOW : gfx::WHITE, std::nullopt,
              gfx::Align::center);
    const int bob = px(2 * std::sin(4 * t));
    for (const HammerSpot& h : hammers) {
        const int hy = GIRDER_Y[std::size_t(h.girder)] - 14 + bob;
        draw_rect(s, Rect{h.x - 4, hy - 1, 9, 6}, gfx::BLACK);
        draw_rect(s, Rect{h.x - 3, hy, 7, 4}, gfx::C('3'));
        draw_rect(s, Rect{h.x, hy + 4, 2, 6}, gfx::C('n'));
    }
    s.blit(*scaled("barrel_ape", 24, toss > 0), 4, 32);
    for (const Point p : {Point{32, 48}, Point{40, 48}, Point{36, 41}}) s.blit(barrel_image(false), p.x, p.y);
    // The barrel sprite flips every 6 pixels of travel, which makes a rolling barrel appear to
    // turn.
    for (const Barrel& b : barrels) s.blit(barrel_image(static_cast<int>(b.x / 6) % 2 == 0), px(b.x) - 4, px(b.y) - 7);
    // While dying, the player blinks, shown and hidden in turns of 0.1 s.
    if (dead == 0 || static_cast<int>(10 * dead) % 2 == 0) {
        const int wx = px(x), wy = px(y);
        s.blit(*card_sprite(hammer > 0 ? "super_plumber" : "pipe_plumber", facing < 0), wx - 8, wy - 16);
        if (hammer > 0) {
            // The hammer swings between its raised and lowered positions every eighth of a second.
            const bool raised = static_cast<int>(8 * t) % 2 != 0;
            const int hx = wx + facing * (raised ? 9 : 6), hy = wy - (raised ? 20 : 12);
            draw_rect(s, Rect{hx - 3, hy - 2, 7, 5}, gfx::BLACK);
            draw_rect(s, Rect{hx - 2, hy - 1, 5, 3}, gfx::C('3'));
        }
    }
    for (const Pop& p : pops)
        gfx::tiny(s, p.text, px(p.x), px(p.y - 10 * p.age), gfx::YELLOW, std::nullopt, gfx::Align::center);
    gfx::text(s, hitbox::six_digits(score), 4, 2, gfx::WHITE);
    gfx::tiny(s, "BONUS " + std::to_string(static_cast<int>(bonus)), 156, 4, gfx::LIGHT, std::nullopt,
              gfx::Align::right);
    if (win_t != 0) banner(s, "LEVEL CLEAR!", 98, t);
}

Info BarrelApe::info() const {
    // Lives are shown as no less than 0, even after the final decrement.
    return {{"LEVEL", std::to_string(level)},
            {"LIVES", std::to_string(std::max(0, *lives))},
            {"BONUS", std::to_string(static_cast<int>(bonus))}};
}

}  // namespace zt::arcade
