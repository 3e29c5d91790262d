/*
 * Implements the pause overlay, its options overlay and the medal and play-time helpers they
 * share. PauseMenu moves a wrapping selection over OPTIONS. confirm then pushes a screen over the
 * menu, saves, or asks before resetting to the title. A save's outcome stays in note until the
 * cursor next moves. Options writes the audio module's volumes directly and copies the music
 * volume into the game state. Medal icons are built on first use and cached per genre for the rest
 * of the run.
 */
#include "overworld/pause.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <utility>

#include "cards/cardart.hpp"
#include "cards/cards.hpp"
#include "collection/deckbuild.hpp"
#include "overworld/binder.hpp"
#include "overworld/item_list.hpp"
#include "overworld/medal_case.hpp"
#include "overworld/overworld.hpp"
#include "overworld/quest_log.hpp"
#include "overworld/title.hpp"
#include "overworld/world_map.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"

namespace zt::pause {

using inputs::Action;

// ---- medals --------------------------------------------------------------------------

namespace {

// One genre's icon in two looks: the full sprite for a won medal and a dark silhouette of it for
// one not yet won.
struct MedalIcon {
    gfx::Image got;
    Surface dim;
};

// Built once per genre: the medal case draws fifteen of these every frame.
const MedalIcon& medal_icon(std::string_view genre) {
    // The static cache is shared by every caller and lives until the program ends; std::less<>
    // lets find take a string_view without building a string.
    static std::map<std::string, MedalIcon, std::less<>> cache;
    auto it = cache.find(genre);
    if (it == cache.end()) {
        gfx::Image img = gfx::sprite(cardart::icon_rows(genre));
        Surface dim = gfx::silhouette(*img, Color(40, 36, 60));
        it = cache.emplace(std::string(genre), MedalIcon{std::move(img), std::move(dim)}).first;
    }
    return it->second;
}

}  // namespace

void draw_medal(Surface& surf, std::string_view genre, int x, int y, bool got, double t) {
    // GENRE_COLOR.at is reached only when got is true, so a won medal's genre must be one of its
    // keys or the call throws.
    const Color col = got ? cards::GENRE_COLOR.at(genre) : MEDAL_DIM;
    draw_polygon(surf, std::vector<Point>{{x + 4, y - 10}, {x + 10, y - 10}, {x + 14, y}, {x, y}}, gfx::BLACK);
    draw_polygon(surf, std::vector<Point>{{x + 5, y - 9}, {x + 9, y - 9}, {x + 12, y - 1}, {x + 2, y - 1}},
                 got ? col : Color(50, 46, 70));
    // The disc is three stacked circles centred at (x+7, y+8): a black rim at radius 10, gold or
    // grey at 9, and the genre colour at 6.
    draw_circle(surf, x + 7, y + 8, 10, gfx::BLACK);
    draw_circle(surf, x + 7, y + 8, 9, got ? Color(255, 214, 80) : Color(80, 76, 100));
    draw_circle(surf, x + 7, y + 8, 6, col);
    const MedalIcon& icon = medal_icon(genre);
    if (got) surf.blit(*icon.got, x + 4, y + 5);
    else surf.blit(icon.dim, x + 4, y + 5);
    // trunc_int(2 * t) counts half-seconds, and adding x staggers neighbouring medals. Each won
    // medal therefore glints during one half-second in every seven. Example: at x = 14 it glints
    // when the count is a multiple of 7.
    if (got && floormod(trunc_int(2 * t) + x, 7) == 0) surf.fill(gfx::WHITE, Rect{x + 2, y + 2, 2, 2});
}

// ---- small texts ---------------------------------------------------------------------

long long whole_seconds(double playtime) {
    constexpr double LIMIT = 3.6e12;   // a billion hours
    // clamp does not filter out NaN, so NaN is caught here first; the clamp then keeps the cast
    // within long long.
    if (std::isnan(playtime)) return 0;
    return static_cast<long long>(std::clamp(playtime, -LIMIT, LIMIT));
}

HoursMinutes hours_minutes(double playtime) {
    const std::int64_t s = whole_seconds(playtime);
    // mm is the total minutes taken modulo 60. Example: 3725 s gives h = 1 and mm = 2.
    const std::int64_t h = floordiv(s, std::int64_t(3600)), mm = floormod(floordiv(s, std::int64_t(60)), std::int64_t(60));
    return HoursMinutes{static_cast<long long>(h), static_cast<long long>(mm)};
}

std::string clock_text(double playtime) {
    const HoursMinutes hm = hours_minutes(playtime);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld:%02lld", hm.h, hm.mm);
    return buf;
}

// Rounding to hundredths removes the drift of repeated 0.1 steps, so 0.7 + 0.1 (0.7999...) becomes
// 0.8; the clamp keeps the result within 0..1.
double round2(double v) { return std::clamp(std::round(v * 100) / 100, 0.0, 1.0); }

// ---- the pause menu ------------------------------------------------------------------

PauseMenu::PauseMenu(app::App& app_, overworld::Overworld& ow_) : Scene(app_), ow(ow_) { opaque = false; }

void PauseMenu::sfx(const std::string& name) {
    sfx_log.push_back(name);
    audio::sfx(name);
}

void PauseMenu::update(double, inputs::Input& inp) {
    const int dy = inp.dir_repeat().second;
    if (dy != 0) {
        // The selection wraps, so pressing up from DECK lands on CLOSE.
        sel = floormod(sel + dy, int(OPTIONS.size()));
        sfx("blip");
        // Moving the cursor clears a save note, so a note shows only until the next move.
        note.clear();
    }
    // Returning after the pop means that an a press in the same frame cannot also act through
    // confirm.
    if (inp.pressed[Action::b] || inp.pressed[Action::menu]) {
        sfx("back");
        app.pop();
        return;
    }
    if (inp.pressed[Action::a]) {
        sfx("select");
        confirm();
    }
}

void PauseMenu::confirm() {
    // Dispatch compares the entry's text, so an OPTIONS string that matches no branch below does
    // nothing when chosen.
    const std::string_view entry = OPTIONS[std::size_t(sel)];
    if (entry == "DECK") {
        app.push(std::make_shared<deckbuild::DeckBuilder>(app), true);
    } else if (entry == "CARDS") {
        app.push(std::make_shared<binder::Collection>(app), true);
    } else if (entry == "MAP") {
        // shared_from_this requires the Overworld to be owned by a shared_ptr already; the world
        // map then holds a share of it.
        app.push(std::make_shared<world_map::WorldMap>(app, ow.shared_from_this()), true);
    } else if (entry == "QUESTS") {
        app.push(std::make_shared<quest_log::QuestLog>(app), true);
    } else if (entry == "MEDALS") {
        app.push(std::make_shared<medal_case::MedalCase>(app), true);
    } else if (entry == "ITEMS") {
        app.push(std::make_shared<item_list::ItemList>(app), true);
    } else if (entry == "SAVE") {
        save();
    } else if (entry == "OPTIONS") {
        app.push(std::make_shared<Options>(app));
    } else if (entry == "TITLE") {
        // The callback holds only a weak pointer, so if the menu is gone by the time the player
        // answers yes, nothing happens.
        std::weak_ptr<PauseMenu> self = weak_from_this();
        ui::yes_no(app, std::string(TITLE_QUESTION), [self] {
            if (auto menu = self.lock()) menu->app.reset_to(std::make_shared<title::Title>(menu->app));
        });
    } else if (entry == "CLOSE") {
        app.pop();
    }
}

void PauseMenu::save() {
    // Only std::exception-derived errors are caught; either way the note reports the outcome and
    // the menu stays open.
    try {
        app.state->save();
    } catch (const std::exception&) {
        // The old file is intact; the game goes on and the player may try again.
        sfx("error");
        note = std::string(SAVE_FAILED);
        note_color = gfx::RED;
        return;
    }
    sfx("buy");
    note = std::string(SAVED);
    note_color = gfx::GREEN;
}

void PauseMenu::draw(Surface& surf) {
    const state::GameState& st = *app.state;
    // The list box is 13 px per entry plus 10 px of padding, so ten entries need 140 px; the
    // cursor uses the same 13 px step.
    const Rect list{config::W - 96, 6, 90, 13 * int(OPTIONS.size()) + 10};
    gfx::window(surf, list, "cream");
    for (int i = 0; i < int(OPTIONS.size()); ++i)
        gfx::text(surf, OPTIONS[std::size_t(i)], list.x + 16, list.y + 7 + 13 * i, gfx::BLACK);
    gfx::cursor_arrow(surf, list.x + 6, list.y + 7 + 13 * sel, gfx::RED);

    const Rect info{6, 6, 150, 52};
    const int ix = info.x, iy = info.y;
    gfx::window(surf, info, "blue");
    // A name longer than the entry allows (an edited save) is cut at the box's inner edge;
    // no more code points than pixels can show, so a huge one costs nothing.
    const Rect name_box{ix + 8, iy + 6, info.w - 16, gfx::FONT.line_h};
    const Rect old_clip = surf.clip();
    surf.set_clip(old_clip.intersect(name_box));
    gfx::text(surf, utf8_prefix(st.name, std::size_t(name_box.w)), name_box.x, name_box.y, gfx::YELLOW);
    // The earlier clip is restored so the rest of the panel draws unclipped.
    surf.set_clip(old_clip);
    gfx::text(surf, "Tokens: " + std::to_string(st.tokens), ix + 8, iy + 18, gfx::WHITE);
    gfx::text(surf, "Medals:", ix + 8, iy + 30, gfx::WHITE);
    for (int i = 0; i < int(MEDAL_INFO.size()); ++i) {
        const std::string_view genre = MEDAL_INFO[std::size_t(i)].genre;
        // A medal counts as won when its genre text appears anywhere in st.medals.
        const bool got = std::find(st.medals.begin(), st.medals.end(), genre) != st.medals.end();
        // The dots sit 12 px apart starting at x+56, so the fifth dot is centred at x+104.
        const int cx = ix + 56 + 12 * i, cy = iy + 34;
        draw_circle(surf, cx, cy, 5, gfx::BLACK);
        draw_circle(surf, cx, cy, 4, got ? cards::GENRE_COLOR.at(genre) : MEDAL_DIM);
    }
    gfx::tiny(surf, "TIME " + clock_text(st.playtime), ix + 8, iy + 42, gfx::LIGHT);
    gfx::tiny(surf, "CARDS " + std::to_string(st.unique_owned()) + "/" + std::to_string(st.total_collectible()),
              ix + 142, iy + 42, gfx::LIGHT, std::nullopt, gfx::Align::right);

    if (!note.empty()) {
        gfx::window(surf, Rect{6, config::H - 30, 150, 24}, "cream");
        gfx::text(surf, note, 16, config::H - 22, note_color);
    }
}

// ---- options -------------------------------------------------------------------------

Options::Options(app::App& app_) : Scene(app_) { opaque = false; }

void Options::sfx(const std::string& name) {
    sfx_log.push_back(name);
    audio::sfx(name);
}

void Options::update(double, inputs::Input& inp) {
    const auto [dx, dy] = inp.dir_repeat();
    if (dy != 0) {
        // The four rows wrap just like the pause list.
        sel = floormod(sel + dy, int(ROWS.size()));
        sfx("blip");
    }
    // Left and right act only on the two volume rows, in steps of 0.1, so ten presses take a
    // volume from 0 to 1.
    if (dx != 0 && sel == 0) {
        // The state copies audio::music_volume back after the call, so it stores whatever value
        // the audio module settled on.
        audio::set_music_volume(round2(audio::music_volume + 0.1 * dx));
        // The audio setting is the truth; the save carries it to the next run.
        app.state->music_volume = audio::music_volume;
    } else if (dx != 0 && sel == 1) {
        audio::sfx_volume = round2(audio::sfx_volume + 0.1 * dx);
        sfx("blip");   // the sample, at the new volume
    }
    if (inp.pressed[Action::a]) {
        if (sel == 2) {
            // FULLSCREEN toggles and leaves the overlay open, while BACK pops it without a sound.
            app.toggle_fullscreen();
        } else if (sel == 3) {
            app.pop();
            return;   // a "b" in the same frame must not close the menu beneath too
        }
    }
    // b closes the overlay from any row and plays its back sound.
    if (inp.pressed[Action::b]) {
        sfx("back");
        app.pop();
    }
}

void Options::draw(Surface& surf) {
    const int x = WIN.x, y0 = WIN.y;
    gfx::window(surf, WIN, "cream");
    gfx::text(surf, "OPTIONS", x + WIN.w / 2, y0 + 7, gfx::BLUE, std::nullopt, gfx::Align::center);
    // The bars read the audio module's current volumes, so they match the values set in update.
    const double vols[] = {audio::music_volume, audio::sfx_volume};
    for (int i = 0; i < int(ROWS.size()); ++i) {
        const int y = y0 + 24 + 16 * i;
        gfx::text(surf, ROWS[std::size_t(i)], x + 20, y, gfx::BLACK);
        if (i < 2) gfx::bar(surf, x + 100, y + 2, 80, 4, vols[i], gfx::GREEN);
        if (i == sel) gfx::cursor_arrow(surf, x + 9, y, gfx::RED);
    }
    gfx::tiny(surf, "LEFT/RIGHT ADJUST", x + WIN.w / 2, WIN.bottom() - 10, gfx::GRAY, std::nullopt,
              gfx::Align::center);
}

}  // namespace zt::pause
