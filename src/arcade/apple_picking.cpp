/*
 * Runs the Apple Picking minigame on top of MiniGame. setup builds the four sprites from the pixel
 * rows. play advances one frame: it moves the basket, spawns apples on a shrinking timer, makes
 * them fall under gravity, and scores catches or leaves splats. draw_game paints sky bands, trees,
 * the apples, the basket and the floating pops. All of these share bx, apples, spawn, pops and
 * score, and setup must run before draw_game because the drawing blits its images.
 */
#include "arcade/apple_picking.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/draw.hpp"
#include "shell/config.hpp"

namespace zt::minigames {

// clang-format off
const gfx::Rows APPLE = {
    "....Ggg.",
    ".000G00.",
    "0rwrrrr0",
    "0rrrrrR0",
    "0rrrrrR0",
    "0rrrrRR0",
    ".0RRRR0.",
    "..0000..",
};

// At scale 2 these 22 by 7 rows make a 44 by 14 pixel sprite, which is why draw_game blits it at
// bx - 22 to centre it.
const gfx::Rows BASKET = {
    "0000000000000000000000",
    "0TtTtTtTtTtTtTtTtTtTt0",
    ".0TtTtTtTtTtTtTtTtTt0.",
    ".0tTtTtTtTtTtTtTtTtT0.",
    "..0tTtTtTtTtTtTtTtT0..",
    "..0TTTTTTTTTTTTTTTT0..",
    "...0000000000000000...",
};
// clang-format on

namespace {

Settings settings() {
    return {"Apple Picking",
            {"Move the basket with LEFT and RIGHT to catch the falling apples.",
             "Red apple: 1 point. Golden apple: 3 points. Wormy brown apple: -2 points!"},
            35,
            Color(150, 210, 255)};
}

}  // namespace

CatchGame::CatchGame(app::App& app, state::Json job, DoneFn on_done, std::optional<std::uint64_t> seed)
    : MiniGame(app, std::move(job), std::move(on_done), settings(), seed) {}

// The switch covers every Kind, so the final return 0 is reached only for a value outside the
// enum.
int CatchGame::points(Kind k) {
    switch (k) {
    case Kind::red: return 1;
    case Kind::gold: return 3;
    case Kind::worm: return -2;
    }
    return 0;
}

std::string CatchGame::score_text() const { return "APPLES " + std::to_string(score); }

void CatchGame::setup() {
    red = gfx::sprite(APPLE, gfx::PAL, 2, "minigame_apple_red");
    // The golden and wormy apples are the same rows with their palette letters swapped, so all
    // three sprites stay the same 8 by 8 shape.
    gold = gfx::sprite(gfx::recolor(APPLE, {{'r', 'y'}, {'R', 'Y'}}), gfx::PAL, 2, "minigame_apple_gold");
    worm = gfx::sprite(gfx::recolor(APPLE, {{'r', 'n'}, {'R', 'N'}, {'w', 'l'}}), gfx::PAL, 2,
                       "minigame_apple_worm");
    basket = gfx::sprite(BASKET, gfx::PAL, 2, "minigame_basket");
}

void CatchGame::play(double dt, inputs::Input& inp) {
    const double el = DURATION - time_left;   // seconds played, this frame included

    const bool left = inp.held[inputs::Action::left], right = inp.held[inputs::Action::right];
    // Holding both directions cancels out. The basket moves at 190 pixels per second, so at dt =
    // 1/60 it moves about 3.2 pixels per frame.
    if (left && !right) bx -= 190 * dt;
    if (right && !left) bx += 190 * dt;
    // Keeps the basket's centre between 24 and 360, so the 44-pixel basket stays on screen.
    bx = std::clamp(bx, 24.0, 360.0);

    spawn -= dt;
    if (spawn <= 0) {
        // The gap between spawns shrinks by 0.015 s for each second played, from 0.85 down to its
        // floor of 0.35, which it reaches at about 33 s. At el = 10 the gap is 0.70, so the next
        // apple comes after 0.49 to 0.84 s.
        const double gap = std::max(0.35, 0.85 - 0.015 * el);
        spawn = gap * rng.uniform(0.7, 1.2);
        static const Kind KINDS[] = {Kind::red, Kind::gold, Kind::worm};
        // The weights are in the same order as KINDS: 70 for red, 10 for gold and 20 for worm.
        const Kind kind = KINDS[rng.weighted_index({70, 10, 20})];
        const double x = rng.uniform(20, 364);
        // The start speed grows with time played. At el = 20 it is 90 + 0..30, so between 90 and
        // 120 pixels per second.
        const double speed = 40 + 2.5 * el + rng.uniform(0, 30);
        apples.push_back({x, 44.0, speed, kind});
    }

    std::size_t kept = 0;   // the apples still falling, compacted in place
    for (Apple& a : apples) {
        // Gravity of 160 pixels per second squared is added before the step, so the fall speeds up
        // on every frame.
        a.speed += 160 * dt;
        a.y += a.speed * dt;
        // The catch window is 14 pixels tall, around the basket's top, and the apple's centre must
        // be within 24 pixels of the basket's centre.
        if (a.y >= 178 && a.y <= 192 && std::abs(a.x - bx) < 24) {
            const int pts = points(a.kind);
            // The score never drops below zero: with 1 point, a wormy apple (-2) leaves 0.
            score = std::max(0, score + pts);
            sound(pts > 0 ? "coin" : "error");
            // to_string already gives negative points their minus sign, so only positive points
            // get a "+" added.
            pops.push_back({a.x, 172, (pts > 0 ? "+" : "") + std::to_string(pts),
                            pts > 0 ? gfx::YELLOW : gfx::RED, 0.0});
        } else if (a.y > 204) {
            // An apple that falls past 204 is dropped and leaves a splat pop with no colour, which
            // draw_game paints as an ellipse on the grass.
            pops.push_back({a.x, 198, "", std::nullopt, 0.0});
        } else {
            // Kept apples are copied down in order. kept never passes the index being read, so no
            // unread apple is overwritten.
            apples[kept++] = a;
        }
    }
    apples.resize(kept);

    for (auto& p : pops) p.age += dt;
    // Pops, both text and splats, last 0.7 s.
    std::erase_if(pops, [](const Pop& p) { return p.age >= 0.7; });
}

void CatchGame::draw_game(Surface& surf) {
    surf.fill(BG);
    surf.fill(Color(150, 210, 255), Rect{0, 20, config::W, 50});
    surf.fill(Color(170, 222, 255), Rect{0, 70, config::W, 50});
    surf.fill(Color(192, 232, 255), Rect{0, 120, config::W, 50});
    // This band reaches the bottom of the screen, and the grass drawn next covers everything from
    // 194 down.
    surf.fill(Color(192, 232, 255), Rect{0, 170, config::W, config::H - 170});
    surf.fill(Color(90, 180, 80), Rect{0, 194, config::W, config::H - 194});
    surf.fill(Color(60, 150, 64), Rect{0, 194, config::W, 3});

    // Nine trees are drawn, 46 pixels apart, with x0 running from -10 to 358.
    for (int x0 = -10; x0 <= 358; x0 += 46) {
        surf.fill(Color(120, 80, 40), Rect{x0 + 18, 30, 8, 30});
        draw_circle(surf, x0 + 22, 30, 28, gfx::BLACK);
        draw_circle(surf, x0 + 22, 30, 27, Color(40, 140, 60));
        draw_circle(surf, x0 + 16, 24, 14, Color(70, 176, 80));
        // Three red dots on each crown stand for apples, each one 9 pixels to the right of and 4
        // pixels higher than the one before.
        for (int k = 0; k < 3; ++k) surf.fill(Color(236, 50, 66), Rect{x0 + 10 + 9 * k, 40 - 4 * k, 2, 1});
    }

    for (const auto& a : apples) {
        const gfx::Image& img = a.kind == Kind::red ? red : a.kind == Kind::gold ? gold : worm;
        // The 8 by 8 rows at scale 2 make a 16-pixel sprite, so subtracting 8 centres it on the
        // apple.
        surf.blit(*img, static_cast<int>(a.x) - 8, static_cast<int>(a.y) - 8);
    }
    surf.blit(*basket, static_cast<int>(bx) - 22, 180);

    for (const auto& p : pops) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        // Score text rises 20 pixels per second of age. A splat stays put, as a flat ellipse 8
        // pixels below its y.
        if (p.color) gfx::text(surf, p.text, x, static_cast<int>(p.y - 20 * p.age), *p.color, gfx::BLACK,
                               gfx::Align::center);
        else draw_ellipse(surf, Rect{x - 6, y + 8, 12, 4}, Color(160, 60, 50));
    }
}

}  // namespace zt::minigames
