/*
 * Runs the fishing mini-game as a four-state machine that play steps once per frame. In cast the
 * bobber flies out for 0.6 s, in wait a random pause runs, in bite the player has 0.6 s to press,
 * and in reel a sweeping marker must be stopped in the green zone three times. go sets the state
 * and resets its clock st_t, and on cast it also picks the bobber's next spot. tell shows a
 * message that fades after a second. Every catch and every failure returns to cast, and draw_game
 * reads the same fields to draw the scene, the bobber's arc, the reel bar and the message.
 */
#include "arcade/pond_fishing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/draw.hpp"
#include "shell/config.hpp"

namespace zt::minigames {

namespace {

Settings settings() {
    return {"Pond Fishing",
            {"Wait for a bite. When '!' pops up, press Z fast to hook the fish. Too early scares it off!",
             "Then press Z when the marker is in the green zone. Three good reels land the fish; a miss loses it."},
            45,
            Color(120, 200, 255)};
}

// Both the rod and the line start here, and the cast animation flies the bobber from this point to
// bob.
constexpr Point TIP{96, 124};   // the rod's tip

}  // namespace

FishGame::FishGame(app::App& app, state::Json job, DoneFn on_done, std::optional<std::uint64_t> seed)
    : MiniGame(app, std::move(job), std::move(on_done), settings(), seed) {}

std::string FishGame::score_text() const {
    return "FISH " + std::to_string(caught.size()) + "  (" + std::to_string(score) + " PTS)";
}

// The optional st lets a caller enter a state partway through; every call in this file uses the
// default 0. Only entering cast picks a new resting spot, in x 170..300 and y 104..150.
void FishGame::go(State s, double st) {
    state = s;
    st_t = st;
    if (s == State::cast) {
        const int x = static_cast<int>(rng.randint(170, 300));
        const int y = static_cast<int>(rng.randint(104, 150));
        bob = {x, y};
    }
}

void FishGame::tell(std::string text, Color col) {
    msg = std::move(text);
    msg_col = col;
    msg_t = 1.0;
}

void FishGame::setup() { go(State::cast); }

// st_t grows every frame, and each state compares it with its own limit.
void FishGame::play(double dt, inputs::Input& inp) {
    const bool a = inp.pressed[inputs::Action::a];
    st_t += dt;
    // msg_t counts down from the 1 s that tell sets. It is clamped at 0 so that draw_game's msg_t
    // > 0 test ends the message.
    msg_t = std::max(0.0, msg_t - dt);
    switch (state) {
    case State::cast:
        // The 0.6 s matches the cast arc in draw_game, so the bobber has landed before the wait
        // starts.
        if (st_t > 0.6) {
            // A new bite delay, between 1.0 and 3.2 s, is drawn for each cast.
            wait = rng.uniform(1.0, 3.2);
            sound("whoosh");
            go(State::wait);
        }
        break;
    case State::wait:
        if (a) {
            sound("error");
            tell("Too early! It swam off.", gfx::RED);
            go(State::cast);
        } else if (st_t >= wait) {
            sound("status");
            // The weights are built once, on first use, from FISH in table order, so the returned
            // index points straight into FISH. For example, a Minnow comes up 35 times in 100.
            static const std::vector<std::int64_t> weights = [] {
                std::vector<std::int64_t> w;
                for (const auto& f : FISH) w.push_back(f.weight);
                return w;
            }();
            fish = &FISH[rng.weighted_index(weights)];
            go(State::bite);
        }
        break;
    case State::bite:
        // The hook press starts a fresh reel: no hits yet, and the marker at the left end moving
        // right.
        if (a) {
            sound("hit");
            hits = 0;
            mark = 0.0;
            dirn = 1;
            // The left end is chosen so the whole zone lies inside 0.15..0.85. For the Golden Koi
            // (zone 0.13), the left end falls in 0.15..0.72.
            zone = rng.uniform(0.15, 0.85 - fish->zone);
            go(State::reel);
        } else if (st_t > 0.6) {
            tell("Too slow! It got away.", gfx::RED);
            go(State::cast);
        }
        break;
    case State::reel:
        // The marker bounces between 0 and 1 at 0.9 × the fish's speed in bar widths per second. A
        // Minnow crosses in about 1.1 s, a Golden Koi in about 0.44 s.
        mark += dirn * dt * 0.9 * fish->speed;
        if (mark >= 1) {
            mark = 1.0;
            dirn = -1;
        } else if (mark <= 0) {
            mark = 0.0;
            dirn = 1;
        }
        // Only a press is judged; without one, the marker just keeps sweeping.
        if (!a) break;
        // Both ends of the green zone count as inside.
        if (zone <= mark && mark <= zone + fish->zone) {
            hits += 1;
            sound("attach");
            if (hits >= 3) {
                score += fish->points;
                caught.emplace_back(fish->name);
                sound("coin");
                tell("Caught a " + std::string(fish->name) + "! +" + std::to_string(fish->points), gfx::YELLOW);
                go(State::cast);
            } else {
                // After a good reel the zone jumps to a new spot, this time within 0.1..0.9.
                zone = rng.uniform(0.1, 0.9 - fish->zone);
            }
        } else {
            sound("error");
            tell("The line snapped... it got away!", gfx::RED);
            go(State::cast);
        }
        break;
    }
}

// The scene is painted back to front: sky, hills, grass, four water bands, ripples, jetty and rod,
// then the line and bobber, and last the reel bar and the message.
void FishGame::draw_game(Surface& surf) {
    surf.fill(Color(120, 200, 255));
    surf.fill(Color(150, 214, 255), Rect{0, 50, config::W, 30});
    for (int x = -20; x < config::W + 18; x += 26) draw_circle(surf, x, 84, 18, Color(40, 120, 60));
    surf.fill(Color(60, 160, 70), Rect{0, 84, config::W, 10});
    const Color pond[] = {{50, 130, 230}, {44, 116, 214}, {36, 100, 196}, {30, 86, 180}};
    for (int k = 0; k < 4; ++k) surf.fill(pond[k], Rect{0, 94 + 24 * k, config::W, 24});

    for (int k = 0; k < 14; ++k) {
        // Ripples drift right at 12 px a second and wrap over a 424 px span that starts 20 px left
        // of the screen, so they slide in from off-screen.
        const int x = (53 * k + static_cast<int>(12 * t)) % 424 - 20;
        const int y = 100 + (29 * k) % 100;
        draw_line(surf, x, y, x + 10, y, Color(110, 180, 250));
    }

    surf.fill(Color(150, 100, 60), Rect{0, 182, 120, 34});
    for (int x = 0; x <= 108; x += 12) draw_line(surf, x, 182, x, config::H - 1, Color(110, 70, 40));
    draw_line(surf, 0, 182, 120, 182, gfx::BLACK);

    draw_thick_line(surf, 40, 186, TIP.x, TIP.y, Color(90, 60, 30), 3);

    // The bobber is not drawn during the intro phase.
    if (phase != Phase::intro) {
        double x = bob.x, y = bob.y;
        if (state == State::cast) {
            // k runs from 0 to 1 over the cast's 0.6 s. The sine term lifts the path into an arc
            // that peaks 40 px above the straight line at k = 0.5.
            const double k = std::min(1.0, st_t / 0.6);
            x = TIP.x + (bob.x - TIP.x) * k;
            y = TIP.y + (bob.y - TIP.y) * k - 40 * std::sin(std::numbers::pi * k);
        }
        // During a bite the bobber sinks 3 px. Otherwise the truncated 1.5·sin bobs it between -1
        // and 1 px.
        const int dip = state == State::bite ? 3 : static_cast<int>(1.5 * std::sin(5 * t));
        const int bx = static_cast<int>(x), by = static_cast<int>(y) + dip;
        draw_line(surf, TIP.x, TIP.y, bx, by, Color(230, 230, 240));
        draw_circle(surf, bx, by, 5, gfx::BLACK);
        draw_circle(surf, bx, by, 4, gfx::RED);
        surf.fill(gfx::WHITE, Rect{bx - 4, by, 9, 4});
        if (state == State::bite) {
            // The '!' and the ripple ring use the undipped y, so they stay still while the bobber
            // dips.
            gfx::big_text(surf, "!", bx, static_cast<int>(y) - 30, gfx::YELLOW, 3, gfx::BLACK, gfx::Align::center);
            draw_circle(surf, bx, static_cast<int>(y) + 6, 10, Color(170, 220, 255), 1);
        }
    }

    if (state == State::reel && phase == Phase::play) {
        gfx::window(surf, Rect{102, 176, 180, 26}, "dark", false);
        surf.fill(Color(60, 40, 50), Rect{110, 185, 164, 8});
        // The bar is 164 px wide starting at x 110. The zone and the marker map their 0..1
        // positions onto it, and the zone is drawn at least 4 px wide.
        surf.fill(gfx::GREEN, Rect{110 + static_cast<int>(zone * 164), 185,
                                   std::max(4, static_cast<int>(fish->zone * 164)), 8});
        surf.fill(gfx::WHITE, Rect{110 + static_cast<int>(mark * 164) - 1, 181, 3, 16});
        // There is one dot per good reel, lit yellow for the hits so far out of three.
        for (int i = 0; i < 3; ++i) draw_circle(surf, 252 + 9 * i, 180, 2, i < hits ? gfx::YELLOW : gfx::GRAY);
        gfx::tiny(surf, "REEL!", 110, 178, gfx::WHITE);
    }

    if (msg_t > 0 && phase == Phase::play)
        gfx::text(surf, msg, 192, 30, msg_col, gfx::BLACK, gfx::Align::center);
}

}  // namespace zt::minigames
