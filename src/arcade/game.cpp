/*
 * Implements the shared pieces every arcade game leans on: effect playback with an optional log,
 * finding and building a game by its kind word through the GAMES table, zero-padded number text,
 * and three drawing helpers for bevelled boxes, heart rows and blinking banners.
 */
#include "arcade/game.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "arcade/catalogue.hpp"
#include "platform/draw.hpp"
#include "shell/audio.hpp"

namespace zt::arcade {

using inputs::Action;

void Game::sfx(std::string_view name) {
    // The name is logged before audio::sfx plays it; with sfx_log null only the sound plays.
    if (sfx_log) sfx_log->emplace_back(name);
    audio::sfx(name);
}

const GameEntry& game_entry(std::string_view kind) {
    // A linear scan over the fourteen rows in which the first row with a matching kind wins, so an
    // unknown word falls through to the throw instead of returning a default.
    for (const GameEntry& g : GAMES)
        if (g.kind == kind) return g;
    throw std::out_of_range("no arcade game of that kind");
}

std::unique_ptr<Game> make_game(std::string_view kind, Rng& rng) { return game_entry(kind).make(rng); }

std::string zero_padded(int v, int digits) {
    char buf[32];
    // The `*` takes the width from the clamped argument, and the width counts the sign:
    // zero_padded(420, 5) gives "00420", zero_padded(-7, 3) gives "-07", and a wider value prints
    // in full.
    std::snprintf(buf, sizeof buf, "%0*d", std::clamp(digits, 0, 16), v);
    return buf;
}

// ---- drawing helpers ------------------------------------------------------------------

void bevel(Surface& s, const Rect& r, Color col) {
    if (r.empty()) return;
    draw_rect(s, r, col);
    const Color lt = gfx::lighten(col, 0.45), dk = gfx::darken(col, 0.6);
    draw_line(s, r.x, r.y, r.right() - 1, r.y, lt);
    draw_line(s, r.x, r.y, r.x, r.bottom() - 1, lt);
    // The dark lines are drawn after the light ones, so at the bottom-left and top-right corners
    // the dark pixel wins.
    draw_line(s, r.x, r.bottom() - 1, r.right() - 1, r.bottom() - 1, dk);
    draw_line(s, r.right() - 1, r.y, r.right() - 1, r.bottom() - 1, dk);
}

void hearts(Surface& s, int x, int y, int n, int full) {
    constexpr Color DIM{70, 50, 80};
    for (int i = 0; i < n; ++i) {
        const int hx = x + 8 * i;
        // With full at or below 0 every heart is dim; with full at or above n every heart is red.
        const Color c = i < full ? gfx::C('r') : DIM;
        draw_rect(s, Rect{hx, y, 7, 6}, gfx::BLACK);
        draw_rect(s, Rect{hx + 1, y + 1, 2, 1}, c);
        draw_rect(s, Rect{hx + 4, y + 1, 2, 1}, c);
        draw_rect(s, Rect{hx + 1, y + 2, 5, 2}, c);
        draw_rect(s, Rect{hx + 2, y + 4, 3, 1}, c);
    }
}

void banner(Surface& s, std::string_view text, int y, double t, std::optional<Color> col) {
    // The int of 10 * t flips parity every tenth of a second: t = 0.25 gives 2 and white, t = 0.35
    // gives 3 and yellow.
    const Color c = col ? *col : (static_cast<int>(10 * t) % 2 != 0 ? gfx::YELLOW : gfx::WHITE);
    gfx::text(s, text, 80, y, c, gfx::BLACK, gfx::Align::center);
}

}  // namespace zt::arcade
