/*
 * Runs the title screen, builds the two-line logo and runs the name entry for a new game. Title
 * makes a random star field and flying card pictures, then offers CONTINUE only when a save
 * exists, plus NEW GAME and QUIT. CONTINUE loads the state into the app and resets to the
 * overworld; NEW GAME, after a confirmation when a save exists, pushes NameEntry. NameEntry takes
 * typed text, raw keys, or a letter grid when inputs::PAD is set; confirming installs a fresh
 * GameState with the name and resets to the overworld. Text input is switched on when NameEntry is
 * built and switched off on each way out.
 */
#include "overworld/title.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "overworld/overworld.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/rng.hpp"
#include "platform/transform.hpp"
#include "platform/unicode.hpp"
#include "shell/audio.hpp"
#include "shell/chars.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"

namespace zt::title {

namespace {

using gfx::Align;
using inputs::Action;

constexpr int STARS = 70, FLYERS = 8;
// The five sky bands are drawn 28 px tall each from the top, covering 140 px.
constexpr Color SKY[] = {{12, 8, 34}, {18, 10, 46}, {28, 12, 60}, {44, 14, 74}, {66, 18, 88}};
// The same colour as the fourth sky band; it is drawn as stripes across the sun.
constexpr Color SLIT{44, 14, 74};
constexpr Color FLOOR{30, 8, 50};
constexpr Color HORIZON{255, 110, 200};
constexpr Color GRID_LINE{170, 50, 170};
constexpr Color RAY{130, 40, 150};
constexpr Color TAGLINE{255, 220, 250};
constexpr Color LOGO_OUTLINE{20, 8, 30};
constexpr Color LOGO_SHADOW{90, 20, 90};
constexpr const char* HINT = "ARROWS MOVE   Z/ENTER SELECT   X BACK   F11 FULLSCREEN";
constexpr const char* NEW_GAME_ASK = "Start a new game? Your old save will be overwritten when you save.";

// Built once, on first call, from cards::sprites_of; the flyers draw their cards from it.
const std::vector<std::string>& sprite_ids() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        for (const cards::CardDef* d : cards::sprites_of()) v.push_back(d->id);
        return v;
    }();
    return ids;
}

// The small field picture at half size, made once per card.
const Surface& flyer_picture(const std::string& cid) {
    // One entry per card id, never evicted; std::less<> allows lookup without building a new key.
    static std::map<std::string, Surface, std::less<>> cache;
    auto it = cache.find(cid);
    if (it == cache.end()) it = cache.emplace(cid, scale_to(*cardrender::mini_frame(cid), 22, 29)).first;
    return it->second;
}

// The page shows the text exactly: braces in it are doubled so filling undoes them.
std::string literal_page(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '{' || c == '}') out += c;
    }
    return out;
}

}  // namespace

// ---- the title --------------------------------------------------------------------

Title::Title(app::App& app_) : Scene(app_) {
    // A fresh seed gives a different star and flyer layout each time the title is built.
    Rng rng(fresh_seed());
    stars.reserve(STARS);
    for (int i = 0; i < STARS; ++i) {
        Star s;
        s.x = int(rng.randint(0, 383));
        s.y = int(rng.randint(0, 215));
        s.size = int(rng.randint(1, 3));
        stars.push_back(s);
    }
    for (int i = 0; i < FLYERS; ++i) {
        Flyer f;
        // Flyers start anywhere from off the left edge across the screen, so some are visible at
        // once; even-numbered flyers use lane 146 and odd ones lane 178.
        f.x = double(rng.randint(-40, 383));
        f.speed = rng.uniform(10, 26);
        f.card = rng.choice(sprite_ids());
        f.phase = rng.uniform(0, 6);
        f.lane = i % 2 == 0 ? 146 : 178;
        flyers.push_back(std::move(f));
    }
    logo = make_logo();
    has_save = state::exists();
    // CONTINUE appears only with a save, so which option a given index means depends on has_save.
    if (has_save) options.push_back("CONTINUE");
    options.push_back("NEW GAME");
    options.push_back("QUIT");
}

void Title::enter() { audio::play_music("title"); }

void Title::play(const std::string& name) {
    // Each sound name is recorded in sfx_log before it plays.
    sfx_log.push_back(name);
    audio::sfx(name);
}

void Title::update(double dt, inputs::Input& inp) {
    t += dt;
    for (Flyer& f : flyers) {
        f.x += f.speed * dt;
        // Past x 414 a flyer goes back to -40 with a newly drawn card, so the lane never empties.
        if (f.x > 414) {
            f.x = -40;
            f.card = flavour_rng().choice(sprite_ids());
        }
    }
    // The animation runs from the start, but input is ignored for the first half second.
    if (t < 0.5) return;
    const int dy = inp.dir_repeat().second;
    if (dy != 0) {
        // floormod wraps the selection: with three options, moving up from 0 gives 2.
        sel = floormod(sel + dy, int(options.size()));
        play("blip");
    }
    if (inp.pressed[Action::a]) {
        play("select");
        choose(options[std::size_t(sel)]);
    }
}

void Title::choose(const std::string& option) {
    if (option == "CONTINUE") {
        std::optional<state::GameState> loaded;
        try {
            loaded = state::GameState::load();
        } catch (const std::exception& e) {
            ui::say(app, {literal_page(std::string("Couldn't load the save file: ") + e.what())});
            return;
        }
        start(std::move(*loaded));
    } else if (option == "NEW GAME") {
        app::App& a = app;
        // The entry scene is pushed at once, or only after a yes when a save would be overwritten.
        auto push_entry = [&a] { a.push(std::make_shared<NameEntry>(a), true); };
        if (has_save)
            ui::yes_no(app, NEW_GAME_ASK, push_entry);
        else
            push_entry();
    } else {
        // QUIT clears running, which stops the app loop.
        app.running = false;
    }
}

void Title::start(state::GameState st) {
    // The overworld reads the state while it is built, before the fade.
    app.state = std::make_shared<state::GameState>(std::move(st));
    // The loaded music volume is applied before the overworld starts.
    audio::set_music_volume(app.state->music_volume);
    app.reset_to(std::make_shared<overworld::Overworld>(app));
}

void Title::draw(Surface& surf) {
    const int W = config::W, H = config::H;
    for (int i = 0; i < 5; ++i) surf.fill(SKY[i], Rect{0, 28 * i, W, 28});

    for (int i = 0; i < int(stars.size()); ++i) {
        const Star& s = stars[std::size_t(i)];
        // Stars below the horizon at y 128 are skipped, since the floor covers that area.
        if (s.y > 128) continue;
        // Each star drifts left by 4 px per second per size unit, wrapping across the width: a
        // size-2 star has moved 80 px after 10 s.
        const int x = floormod(trunc_int(s.x - t * 4 * s.size), W);
        // A star is white during one of every five quarter-second steps, offset by its index so
        // stars flash at different times.
        const bool white = trunc_int(t * 4 + i) % 5 == 0;
        surf.set(x, s.y, white ? gfx::WHITE : Color(110 + 40 * s.size, 100 + 40 * s.size, 170 + 25 * s.size));
    }

    draw_circle(surf, 192, 128, 30, Color(255, 120, 80));
    draw_circle(surf, 192, 128, 26, Color(255, 160, 90));
    draw_circle(surf, 192, 128, 20, Color(255, 210, 110));
    // The four SLIT stripes cut across the sun's upper half, between y 114 and the horizon.
    surf.fill(SLIT, Rect{160, 114, 64, 1});
    surf.fill(SLIT, Rect{160, 118, 64, 1});
    surf.fill(SLIT, Rect{160, 123, 64, 2});
    surf.fill(SLIT, Rect{160, 127, 64, 2});

    surf.fill(FLOOR, Rect{0, 128, W, H - 128});
    draw_line(surf, 0, 128, W - 1, 128, HORIZON);
    // The grid lines move toward the viewer as phase rises; pow 2.2 bunches them near the horizon:
    // z 0.5 gives about 0.218, so y is about 147.
    const double phase = std::fmod(t * 0.6, 1.0);
    for (int i = 0; i < 10; ++i) {
        const double z = (i + phase) / 10;
        const int y = trunc_int(128 + std::pow(z, 2.2) * 88);
        draw_line(surf, 0, y, W - 1, y, GRID_LINE);
    }
    // 25 rays start 10 px apart on the horizon and spread to 70 px apart at the bottom, centred on
    // x 192.
    for (int k = -12; k <= 12; ++k) draw_line(surf, 192 + 10 * k, 128, 192 + 70 * k, 216, RAY);

    for (const Flyer& f : flyers)
        surf.blit(flyer_picture(f.card), trunc_int(f.x), trunc_int(f.lane + std::sin(t * 2 + f.phase) * 3));

    surf.blit(logo, floordiv(W - logo.width(), 2), 10 + trunc_int(std::sin(t * 2.2) * 2));
    gfx::tiny(surf, "THE RETRO TRADING CARD GAME", 192, 110, TAGLINE, gfx::BLACK, Align::center);

    const int n = int(options.size());
    // The window grows 13 px per option plus 10 px of margin.
    gfx::window(surf, Rect{142, 136, 100, n * 13 + 10}, "blue");
    for (int i = 0; i < n; ++i) gfx::text(surf, options[std::size_t(i)], 162, 143 + 13 * i, gfx::WHITE);
    gfx::cursor_arrow(surf, 150, 143 + 13 * sel, gfx::YELLOW);

    const std::vector<std::string> pads = app.input.pad_names();
    // Only the first connected pad is named.
    if (!pads.empty()) gfx::tiny(surf, controller_line(pads.front()), 192, 198, gfx::CYAN, std::nullopt, Align::center);
    gfx::tiny(surf, inputs::hint(HINT), 192, 206, gfx::GRAY, std::nullopt, Align::center);
}

std::string controller_line(std::string_view pad_name) {
    std::string up(pad_name);
    // Only ASCII letters are uppercased; other bytes, including multi-byte UTF-8, pass unchanged.
    for (char& c : up)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    // utf8_prefix keeps whole characters, so a long name is cut to 40 of them without splitting
    // one.
    return "CONTROLLER: " + utf8_prefix(up, 40);
}

// ---- the logo -----------------------------------------------------------------------

Surface _word(std::string_view text, const std::vector<std::pair<Color, Color>>& colors, int scale) {
    const gfx::BitmapFont& font = gfx::FONT;
    // The strip is one pixel wider than the text, so the last letter's clear column fits.
    Surface strip(font.width(text) + 1, 8, true);
    int x = 0;
    const std::vector<char32_t> letters = utf8_decode(text);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Gradients cycle by letter index, so one pair colours every letter of a word.
        const auto& [top, bottom] = colors[i % colors.size()];
        const int adv = font.char_w(letters[i]);
        Surface piece(adv + 1, 8, true);
        font.draw(piece, utf8_encode(letters[i]), 0, 0, gfx::WHITE);
        // Only rows 0 to 6 are recoloured: row 0 gets a lightened top colour and rows 1 to 6 blend
        // from top to bottom, so row 3 is an even mix.
        for (int row = 0; row < 7; ++row) {
            const Color c = row == 0 ? gfx::lighten(top, 0.6) : gfx::mix(top, bottom, row / 6.0);
            for (int px = 0; px < piece.width(); ++px) {
                const Color p = piece.get(px, row);
                // The glyph's alpha is kept, so only drawn pixels change colour.
                if (p.a > 0) piece.set(px, row, c.with_alpha(p.a));
            }
        }
        // Blended, so the piece's clear last column keeps the letter before it.
        strip.blit(piece, x, 0);
        x += adv;
    }
    // The outline is drawn first, then a silhouette shadow offset by one pixel down and right is
    // put under it, before integer scaling.
    const Surface outlined = gfx::outline_surface(strip, LOGO_OUTLINE, true);
    Surface pic(outlined.width() + 1, outlined.height() + 1, true);
    pic.blit(silhouette(outlined, LOGO_SHADOW), 1, 1);
    pic.blit(outlined, 0, 0);
    return gfx::scaled(pic, scale);
}

Surface make_logo() {
    // ZEN uses a single gradient at scale 4; TORRA gives each of its five letters its own gradient
    // at scale 5.
    const Surface top = _word("ZEN", {{Color(255, 240, 120), Color(255, 130, 30)}}, 4);
    const Surface bottom = _word("TORRA",
                                 {{Color(255, 120, 140), Color(210, 30, 70)},
                                  {Color(140, 230, 255), Color(40, 120, 240)},
                                  {Color(170, 255, 140), Color(40, 170, 70)},
                                  {Color(255, 160, 230), Color(190, 50, 180)},
                                  {Color(255, 236, 120), Color(230, 150, 20)}},
                                 5);
    const int w = std::max(top.width(), bottom.width());
    // The two words overlap by 6 px; TORRA is drawn second, so it covers the bottom of ZEN.
    Surface logo(w, top.height() + bottom.height() - 6, true);
    logo.blit(top, floordiv(w - top.width(), 2), 0);
    logo.blit(bottom, floordiv(w - bottom.width(), 2), top.height() - 6);
    return logo;
}

// ---- the name entry -----------------------------------------------------------------

bool name_char(char32_t cp) {
    // Letters, digits, space and the four marks shown are the only characters a name can take.
    return is_letter_or_digit(cp) || cp == U' ' || cp == U'-' || cp == U'\'' || cp == U'.' || cp == U'!';
}

// A character counts as showable if either the main font or the tiny font can draw it.
bool name_shows(char32_t cp) { return gfx::FONT.draws(cp) || gfx::TINY.draws(cp); }

NameEntry::NameEntry(app::App& app_)
    : Scene(app_), face3_(chars::portrait(chars::PLAYER_LOOK, 3)), face5_(chars::portrait(chars::PLAYER_LOOK, 5)) {
    app.set_text_input(true);
}

void NameEntry::play(const std::string& n) {
    sfx_log.push_back(n);
    audio::sfx(n);
}

void NameEntry::add(const std::string& ch) {
    // The length is counted in characters before adding; at MAX_NAME the character is refused with
    // an error sound.
    if (utf8_length(name) < MAX_NAME) {
        name += ch;
        play("text");
    } else {
        play("error");
    }
}

void NameEntry::erase_last() {
    // Decoding first means the last whole character is removed, not its last byte.
    std::vector<char32_t> cps = utf8_decode(name);
    if (cps.empty()) return;
    name = utf8_prefix(name, cps.size() - 1);
    play("back");
}

void NameEntry::back_out() {
    app.set_text_input(false);
    app.pop(true);
}

void NameEntry::update(double dt, inputs::Input& inp) {
    t += dt;
    // Typed text is handled before raw keys; ENTER or ESC returns at once, so the grid is not read
    // in that frame.
    for (const std::string& piece : inp.text_events)
        for (char32_t cp : utf8_decode(piece)) {
            if (!name_char(cp)) continue;
            // A letter no font can show would be a "?" on every screen: refuse it aloud.
            if (name_shows(cp)) add(utf8_encode(cp));
            else play("error");
        }
    for (SDL_Keycode key : inp.raw_keys) {
        if (key == SDLK_BACKSPACE) {
            erase_last();
        } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
            confirm();
            return;
        } else if (key == SDLK_ESCAPE) {
            back_out();
            return;
        }
    }
    // The letter grid only takes input in pad mode.
    if (inputs::PAD) update_grid(inp);
}

void NameEntry::update_grid(inputs::Input& inp) {
    const auto [dx, dy] = inp.dir_repeat();
    if (dx != 0 || dy != 0) {
        // Rows 0 to 3 hold 10 letters each and row 4 the three actions. Entering row 4 maps column
        // gx to gx/4, capped at 2, so 7 gives 1; leaving it maps action i to 4i+1, capped at 9, so
        // 1 gives 5.
        const bool was_action = gy == 4;
        gy = floormod(gy + dy, 5);
        const int width = gy == 4 ? 3 : 10;
        if (gy == 4 && !was_action) gx = std::min(floordiv(gx, 4), 2);
        else if (gy != 4 && was_action) gx = std::min(gx * 4 + 1, 9);
        gx = floormod(gx + dx, width);
        play("blip");
    }
    if (inp.pressed[Action::menu]) {
        confirm();
    } else if (inp.pressed[Action::b]) {
        // B deletes while there is text; on an empty name it leaves, unless a transition is
        // running.
        if (!name.empty()) erase_last();
        else if (!app.transitioning()) back_out();
    } else if (inp.pressed[Action::a]) {
        if (gy < 4) {
            add(std::string(1, GRID[std::size_t(gy)][std::size_t(gx)]));
        } else {
            const std::string_view action = ACTIONS[std::size_t(gx)];
            if (action == "SPACE") add(" ");
            else if (action == "DEL") erase_last();
            else confirm();
        }
    }
}

void NameEntry::confirm() {
    // Ignored during a transition, so a repeated press cannot reset the app twice.
    if (app.transitioning()) return;
    // Only U+0020 can enter as a blank, so only it is trimmed.
    const std::size_t first = name.find_first_not_of(' ');
    // Spaces are trimmed at both ends: "  AB  " becomes "AB", and a name of only spaces becomes
    // empty.
    std::string final_name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(' ') - first + 1);
    if (final_name.empty()) final_name = "KIRO";
    app.set_text_input(false);
    auto st = std::make_shared<state::GameState>();
    // Cut again to MAX_NAME characters before it goes into a brand-new state, replacing any loaded
    // one before the overworld is built.
    st->name = utf8_prefix(final_name, MAX_NAME);
    app.state = st;
    play("select");
    app.reset_to(std::make_shared<overworld::Overworld>(app));
}

void NameEntry::draw(Surface& surf) {
    // The checker pattern scrolls 10 px per second.
    gfx::checker(surf, surf.rect(), Color(30, 26, 70), Color(40, 34, 90), 16, trunc_int(t * 10));
    const bool pad = inputs::PAD;
    Rect win;
    // Pad mode uses the small portrait and a tall window that leaves room for the grid; the
    // keyboard layout uses a larger portrait and a short window.
    if (pad) {
        surf.blit(face3_, 168, 4);
        win = Rect{82, 54, 220, 156};
    } else {
        surf.blit(face5_, 152, 14);
        win = Rect{82, 110, 220, 70};
    }
    gfx::window(surf, win, "cream");
    gfx::text(surf, "What's your name?", 192, win.y + 9, gfx::BLACK, std::nullopt, Align::center);
    surf.fill(gfx::BLACK, Rect{132, win.y + 24, 120, 16});
    surf.fill(gfx::WHITE, Rect{133, win.y + 25, 118, 14});
    // The cursor blinks: half a second shown, then half a second hidden.
    const bool cursor_on = trunc_int(t * 2) % 2 == 0;
    gfx::text(surf, name + (cursor_on ? "_" : " "), 138, win.y + 29, gfx::BLUE);

    if (!pad) {
        gfx::tiny(surf, "TYPE A NAME  ENTER: OK  ESC: BACK", 192, win.bottom() - 14, gfx::GRAY, std::nullopt,
                  Align::center);
        return;
    }
    // Letter cells are 18 px apart across and 16 px apart down, with the action row 66 px below
    // the grid's top.
    const int gx0 = 103, gy0 = win.y + 48;
    for (int row = 0; row < int(GRID.size()); ++row) {
        for (int col = 0; col < int(GRID[std::size_t(row)].size()); ++col) {
            const int cx = gx0 + 18 * col, cy = gy0 + 16 * row;
            const bool on = row == gy && col == gx;
            if (on) draw_rounded_rect(surf, Rect{cx - 4, cy - 4, 15, 15}, gfx::BLUE, 2);
            gfx::text(surf, std::string(1, GRID[std::size_t(row)][std::size_t(col)]), cx, cy,
                      on ? gfx::WHITE : gfx::BLACK);
        }
    }
    const int ay = gy0 + 66;
    for (int i = 0; i < int(ACTIONS.size()); ++i) {
        const std::string_view label = ACTIONS[std::size_t(i)];
        const int ax = 122 + 60 * i;
        const bool on = gy == 4 && gx == i;
        // Unselected buttons are beige; the selected one is green for OK and blue otherwise.
        const Color fill = !on ? Color(210, 200, 180) : label == "OK" ? gfx::GREEN : gfx::BLUE;
        draw_rounded_rect(surf, Rect{ax - 5, ay - 3, gfx::FONT.width(label) + 10, 13}, fill, 3);
        gfx::text(surf, label, ax, ay, on ? gfx::WHITE : gfx::BLACK);
    }
    gfx::tiny(surf, "A: TYPE   B: DELETE   START: DONE", 192, win.bottom() - 11, gfx::GRAY, std::nullopt,
              Align::center);
}

}  // namespace zt::title
