/*
 * Drives one cabinet visit as a small state machine on the phase string. In "attract" and "over",
 * A calls start, which charges a token unless the cabinet is free and builds a fresh game from the
 * visit's rng. In "play", each frame goes to the game, and end runs once game->over is set, saving
 * a better score to the state. In "pause", the game is not updated. draw paints the cabinet frame,
 * then draw_screen renders the attract page or the game with its overlay into scr, adds scanlines
 * on top, and blits the result at SX, SY.
 */
#include "arcade/cabinet.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "arcade/catalogue.hpp"
#include "cards/cards.hpp"
#include "platform/draw.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"

namespace zt::arcade {

using gfx::Align;
using inputs::Action;
using inputs::hint;

namespace {

// Each visit's generator gets a seed of its own.
std::uint64_t visit_seed() {
    // std::random_device yields an unsigned int, so two draws are combined, the first shifted into
    // the upper 32 bits.
    std::random_device rd;
    const std::uint64_t hi = rd();
    return (hi << 32) ^ rd();
}

// A full-screen translucent black layer; the title page uses alpha 150 and the cast page a darker
// 200.
Surface veil(int alpha) {
    Surface v(SW, SH, true);
    v.fill(Color(0, 0, 0, alpha));
    return v;
}

// Splits on whitespace and upper-cases each word; each word is drawn on its own line.
std::vector<std::string> words(std::string_view name) {
    std::vector<std::string> out;
    std::istringstream in{std::string(name)};
    for (std::string w; in >> w;) {
        // The cast to unsigned char keeps std::toupper defined for bytes above 127.
        std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        out.push_back(w);
    }
    return out;
}

}  // namespace

Cabinet::Cabinet(app::App& app_, std::string_view kind_, bool free_, std::optional<std::uint64_t> seed)
    : Scene(app_), kind(machine(kind_).kind), free(free_), rng(seed ? *seed : visit_seed()),
      demo(make_game(kind, demo_rng)), scr(SW, SH, false), scan_(SW, SH, true), veil_title_(veil(150)),
      veil_cast_(veil(200)) {
    // The scanline overlay darkens every even row with a 1 px translucent line.
    for (int y = 0; y < SH; y += 2) draw_rect(scan_, Rect{0, y, SW, 1}, Color(0, 0, 0, 46));
    // Without a state, or with no saved score for this kind, the best score starts at 0.
    if (app.state) best = app.state->arcade.value_or(kind, 0);
    play(free ? "select" : "coin");
}

void Cabinet::play(std::string_view name) {
    sfx_log.emplace_back(name);
    audio::sfx(name);
}

// ---- logic ----------------------------------------------------------------------------

void Cabinet::update(double dt, inputs::Input& inp) {
    t += dt;
    pt += dt;
    msg_t = std::max(0.0, msg_t - dt);
    if (phase == "attract" || phase == "over") {
        // For the first 0.6 s of the phase all input is ignored; this matches the delay before the
        // game-over prompts appear.
        if (pt < 0.6) return;
        if (inp.pressed[Action::a]) start();
        else if (inp.pressed[Action::b] || inp.pressed[Action::menu]) {
            play("back");
            app.pop(true);
        }
    } else if (phase == "play") {
        if (inp.pressed[Action::menu]) {
            phase = "pause";
            play("select");
            return;
        }
        // The game updates first; once it reports over, end switches the phase in this same frame.
        game->update(dt, inp);
        if (game->over) end();
    } else if (phase == "pause") {
        if (inp.pressed[Action::a] || inp.pressed[Action::menu]) {
            phase = "play";
            play("select");
        } else if (inp.pressed[Action::b]) {
            // Quitting from pause goes through end, so that play's score can still become the
            // best.
            end();
        }
    }
}

void Cabinet::start() {
    if (!free) {
        // Without a state there are no tokens, so a paid cabinet refuses to start and shows the
        // message for 1.6 s.
        if (!app.state || app.state->tokens < PLAY_COST) {
            play("error");
            msg = "NOT ENOUGH TOKENS";
            msg_t = 1.6;
            return;
        }
        app.state->tokens -= PLAY_COST;
        play("coin");
    } else {
        play("select");
    }
    // Every play draws from the same visit generator, so successive plays differ from each other.
    game = make_game(kind, rng);
    phase = "play";
    pt = 0.0;
    new_best = false;
}

void Cabinet::end() {
    phase = "over";
    pt = 0.0;
    // The comparison is strict, so tying the best score is not a new best.
    if (game->score > best) {
        best = game->score;
        if (app.state) app.state->arcade.set(kind, best);
        new_best = true;
        play("medal");
    } else {
        play("lose");
    }
}

// Pages alternate every CAST_EVERY seconds: t from 0 to 6 shows the title, 6 to 12 the cast, and
// so on.
bool Cabinet::cast_page() const { return phase == "attract" && static_cast<int>(t / CAST_EVERY) % 2 == 1; }

// ---- drawing --------------------------------------------------------------------------

void Cabinet::draw(Surface& surf) {
    // Drawing order matters: the background, then the cabinet body, then the screen, then the
    // marquee and side panels on top.
    const Color bd = body(kind);
    gfx::checker(surf, Rect{0, 0, config::W, config::H}, Color(14, 10, 28), Color(18, 12, 34), 16,
                 static_cast<int>(6 * t));
    draw_rect(surf, Rect{96, 0, 192, 216}, gfx::BLACK);
    draw_rect(surf, Rect{98, 0, 188, 216}, gfx::darken(bd, 0.55));
    draw_rect(surf, Rect{98, 0, 8, 216}, bd);
    draw_rect(surf, Rect{278, 0, 8, 216}, bd);
    draw_line(surf, 99, 0, 99, 215, gfx::lighten(bd));
    draw_rounded_rect(surf, Rect{108, 8, 168, 200}, gfx::BLACK, 4);
    draw_rounded_rect(surf, Rect{109, 9, 166, 198}, Color(40, 40, 52), 4, 1);
    draw_screen();
    surf.blit(scr, SX, SY);
    draw_line(surf, 116, 15, 132, 15, gfx::WHITE);
    draw_marquee(surf);
    draw_side(surf);
}

void Cabinet::draw_screen() {
    if (phase == "attract") {
        draw_attract();
    } else {
        // game is set here, because "pause" and "over" are only reached after start has built it.
        game->draw(scr);
        if (phase == "pause") {
            overlay("PAUSED", {hint("Z: RESUME"), hint("X: QUIT GAME")});
        } else if (phase == "over") {
            std::vector<std::string> lines{"SCORE " + std::to_string(game->score),
                                           new_best ? "NEW HI-SCORE!" : "HI-SCORE " + std::to_string(best)};
            // The replay and leave prompts appear after the same 0.6 s delay that update waits
            // before reading input.
            if (pt > 0.6) {
                lines.push_back("");
                lines.push_back(hint("Z: PLAY AGAIN") + (free ? "" : " (1 TOKEN)"));
                lines.push_back(hint("X: LEAVE"));
            }
            overlay("GAME OVER", lines);
        }
    }
    // The scanlines go on last so they cover the overlays as well as the game.
    scr.blit(scan_, 0, 0);
}

void Cabinet::overlay(std::string_view title, const std::vector<std::string>& lines) {
    // The box is 34 px plus 11 per line, centred on y 96; for example, two lines give a 56 px box
    // at y 68.
    const int h = 34 + 11 * static_cast<int>(lines.size());
    const Rect box{10, 96 - h / 2, 140, h};
    draw_rect(scr, box, gfx::BLACK);
    draw_rect(scr, box, marquee(kind), 1);
    gfx::big_text(scr, title, 80, box.y + 7, gfx::YELLOW, 2, Color(90, 30, 30), Align::center);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Any line containing "NEW" blinks red three times a second.
        const bool red = lines[i].find("NEW") != std::string::npos && static_cast<int>(6 * t) % 2 == 1;
        gfx::tiny(scr, lines[i], 80, box.y + 28 + 11 * static_cast<int>(i), red ? gfx::RED : gfx::WHITE,
                  std::nullopt, Align::center);
    }
}

std::string Cabinet::start_prompt() const {
    return hint(free ? "PRESS Z TO START" : "INSERT TOKEN: Z");
}

void Cabinet::draw_attract() {
    // The demo's clock follows the cabinet's, so its time-based drawing animates although update
    // is never called on it.
    demo->t = t;
    demo->draw(scr);
    const bool cast = cast_page();
    scr.blit(cast ? veil_cast_ : veil_title_, 0, 0);
    if (cast) {
        draw_cast();
        return;
    }
    const Machine& m = machine(kind);
    const Color mq = marquee(kind);
    const auto title = words(m.name);
    // Words of up to 6 letters are drawn at scale 3, longer ones at 2, one word per 22 px row.
    for (std::size_t i = 0; i < title.size(); ++i)
        gfx::big_text(scr, title[i], 80, 34 + 22 * static_cast<int>(i), mq, title[i].size() <= 6 ? 3 : 2,
                      gfx::BLACK, Align::center);
    const auto blurb = gfx::FONT.wrap(m.blurb, 140);
    for (std::size_t i = 0; i < blurb.size(); ++i)
        gfx::text(scr, blurb[i], 80, 90 + 10 * static_cast<int>(i), gfx::WHITE, gfx::BLACK, Align::center);
    gfx::text(scr, "HI-SCORE " + std::to_string(best), 80, 122, gfx::YELLOW, gfx::BLACK, Align::center);
    if (msg_t > 0) gfx::text(scr, msg, 80, 146, gfx::RED, gfx::BLACK, Align::center);
    else if (static_cast<int>(2.5 * t) % 2 == 0)
        gfx::text(scr, start_prompt(), 80, 146, gfx::WHITE, gfx::BLACK, Align::center);
    gfx::tiny(scr, free ? "FREE PLAY" : "1 TOKEN PER PLAY", 80, 164, gfx::LIGHT, std::nullopt, Align::center);
    gfx::tiny(scr, hint("X: LEAVE"), 80, 176, gfx::GRAY, std::nullopt, Align::center);
}

void Cabinet::draw_cast() {
    const auto& rows = cast(kind);
    const int n = static_cast<int>(rows.size());
    gfx::big_text(scr, "CARD CAST", 80, 6, marquee(kind), 2, gfx::BLACK, Align::center);
    // Rows are spaced up to 22 px apart and squeezed to fit in 140 px; for example, 8 rows give a
    // step of 17 and y0 = 26 + (140 - 136) / 2 = 28.
    const int step = std::min(22, 140 / std::max(1, n));
    const int y0 = 26 + (140 - step * n) / 2;
    const double into = std::fmod(t, CAST_EVERY);
    for (int i = 0; i < n; ++i) {
        // Row i appears 0.25·i seconds into the cast page, so the list builds up row by row.
        if (into < 0.25 * i) break;
        const auto& [cid, caption] = rows[std::size_t(i)];
        const int y = y0 + step * i;
        const bool owned = app.state && app.state->owned(cid) > 0;
        scr.blit(*card_sprite(cid), 14, y);
        std::string name = cards::get(cid).name;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        gfx::text(scr, name, 36, y, owned ? gfx::WHITE : gfx::LIGHT, gfx::BLACK);
        gfx::tiny(scr, caption, 36, y + 10, gfx::YELLOW);
        if (owned) gfx::tiny(scr, "IN BINDER", 154, y + 10, gfx::GREEN, std::nullopt, Align::right);
    }
    gfx::tiny(scr, "COLLECT THEM IN CARD PACKS!", 80, 172, gfx::LIGHT, std::nullopt, Align::center);
    if (msg_t > 0) gfx::tiny(scr, msg, 80, 182, gfx::RED, std::nullopt, Align::center);
    else if (static_cast<int>(2.5 * t) % 2 == 0)
        gfx::tiny(scr, start_prompt(), 80, 182, gfx::WHITE, std::nullopt, Align::center);
}

void Cabinet::draw_marquee(Surface& s) {
    const Color mq = marquee(kind), bd = body(kind);
    draw_rounded_rect(s, Rect{4, 6, 96, 64}, gfx::BLACK, 3);
    draw_rounded_rect(s, Rect{6, 8, 92, 60}, gfx::darken(bd, 0.4), 2);
    const Color off = gfx::darken(mq, 0.5);
    for (int j = 0; j < 16; ++j) {
        // Every third bulb is lit, and the pattern shifts six bulbs per second.
        const Color c = (j + static_cast<int>(6 * t)) % 3 == 0 ? mq : off;
        s.set(8 + 6 * j, 10, c);
        s.set(8 + 6 * j, 65, c);
    }
    const auto title = words(machine(kind).name);
    for (std::size_t i = 0; i < title.size(); ++i)
        gfx::big_text(s, title[i], 52, 17 + 22 * static_cast<int>(i), mq, 2, gfx::BLACK, Align::center);
    gfx::window(s, Rect{6, 76, 92, 132}, "dark", false);
    gfx::tiny(s, "HOW TO PLAY", 12, 82, gfx::YELLOW);
    const Controls& lines = game_entry(kind).controls;
    for (std::size_t i = 0; i < lines.size(); ++i)
        gfx::tiny(s, hint(lines[i]), 12, 94 + 10 * static_cast<int>(i), gfx::WHITE);
    gfx::tiny(s, "STARRING", 12, 136, gfx::YELLOW);
    const auto& rows = cast(kind);
    for (std::size_t i = 0; i < rows.size(); ++i)
        s.blit(*card_sprite(rows[i].first), 12 + 20 * static_cast<int>(i % 4), 144 + 17 * static_cast<int>(i / 4));
    gfx::tiny(s, hint("TAB: PAUSE"), 12, 189, gfx::LIGHT);
    gfx::tiny(s, hint("X: LEAVE (MENU)"), 12, 198, gfx::LIGHT);
}

void Cabinet::draw_side(Surface& s) {
    gfx::window(s, Rect{286, 8, 92, 200}, "dark", false);
    // The game's own info rows follow score and hi-score, one row every 24 px.
    Info rows{{"SCORE", std::to_string(game ? game->score : 0)}, {"HI-SCORE", std::to_string(best)}};
    if (game)
        for (auto& row : game->info()) rows.push_back(std::move(row));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = 24 * static_cast<int>(i);
        gfx::tiny(s, rows[i].first, 294, 16 + y, rows[i].first == "HI-SCORE" ? gfx::YELLOW : gfx::LIGHT);
        gfx::text(s, rows[i].second, 370, 24 + y, gfx::WHITE, std::nullopt, Align::right);
    }
    if (free) {
        gfx::tiny(s, "FREE PLAY", 294, 182, gfx::GREEN);
    } else {
        gfx::tiny(s, "TOKENS", 294, 182, gfx::LIGHT);
        // Without a state the token count shows 0.
        const std::int64_t tokens = app.state ? app.state->tokens : 0;
        gfx::text(s, std::to_string(tokens), 370, 190, gfx::WHITE, std::nullopt, Align::right);
    }
}

void play_cabinet(app::App& app, std::string_view kind, bool free) {
    app.push(std::make_shared<Cabinet>(app, kind, free), true);
}

}  // namespace zt::arcade
