/*
 * Implements the binder scene and its helpers. Collection holds a reference to the app's game
 * state, which it only reads, plus sets, the list of pages taken at opening. ids holds the current
 * page's cards, sel indexes into ids, and top is the first grid row shown. update turns pages with
 * L/R, moves sel and scrolls top to follow it, and pops on B. draw paints the visible grid rows
 * and then the selected card's details. sfx plays a sound and also records its name in sfx_log.
 */
#include "overworld/binder.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "arcade/catalogue.hpp"
#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "collection/deckbuild.hpp"
#include "duel/battle_lines.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"

namespace zt::binder {

using inputs::Action;

namespace {

constexpr Color EMPTY_CELL{50, 46, 70};
constexpr Color HOLO_TEXT{40, 150, 200};
constexpr Color ARCADE_TEXT{170, 40, 120};
constexpr int DETAIL_X = 262, DETAIL_W = 112;
constexpr std::string_view ARCADE_HEAD = "ARCADE: ";

// The dark shape of a card not found yet, made once per card: a page draws 54 a frame.
const Surface& unfound_art(const std::string& cid) {
    static std::map<std::string, Surface, std::less<>> cache;
    auto it = cache.find(cid);
    // The silhouette of the card's scale-1 art is built on the first lookup only.
    if (it == cache.end()) it = cache.emplace(cid, gfx::silhouette(*cardrender::art(cid, 1), Color(30, 26, 44))).first;
    return it->second;
}

}  // namespace

std::vector<std::string> binder_sets(const state::GameState& st) {
    const std::vector<std::string> out_now = decks::released_sets(st.flags);
    std::vector<std::string> sets;
    for (std::string_view s : cards::SETS) {
        // A set shows when it is released or when any of its cards is owned; the loop over SETS
        // keeps release order.
        bool show = std::find(out_now.begin(), out_now.end(), s) != out_now.end();
        for (const std::string& cid : cards::set_cards(s))
            if (!show && st.owned(cid) > 0) show = true;
        if (show) sets.emplace_back(s);
    }
    return sets;
}

// Example: with two machines whose joined line fits in 112 px, the result is one line, "ARCADE: A
// + B". A third name that would overflow ends that line with " +" and starts a new line. The width
// test includes the "ARCADE: " head.
std::vector<std::string> arcade_lines(std::string_view cid) {
    const std::vector<std::string_view>& kinds = arcade::game_of(cid);
    if (kinds.empty()) return {};
    std::vector<std::string> lines{std::string(ARCADE_HEAD)};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string name = deckbuild::upper(std::string(arcade::machine(kinds[i]).name));
        if (i == 0) lines.back() += name;
        else if (gfx::TINY.width(lines.back() + " + " + name) <= DETAIL_W) lines.back() += " + " + name;
        else {
            // A machine that would run past the box goes under the first name; the join stays.
            lines.back() += " +";
            lines.push_back(name);
        }
    }
    return lines;
}

Collection::Collection(app::App& app_)
    : Scene(app_), st(*app_.state), sets(binder_sets(st)), ids(cards::set_cards(sets.at(0))) {}

bool Collection::found(const std::string& cid) const { return st.owned(cid) > 0; }

void Collection::sfx(const std::string& name) {
    sfx_log.push_back(name);
    audio::sfx(name);
}

void Collection::update(double dt, inputs::Input& inp) {
    t += dt;
    const bool l = inp.pressed[Action::l], r = inp.pressed[Action::r];
    if ((l || r) && pages() >= 2) {
        // Pages wrap: with 3 pages, L on page 0 goes to page 2. A page change also resets the
        // selection and the scroll to the first card.
        page = floormod(page + (l ? -1 : 1), pages());
        ids = cards::set_cards(sets[std::size_t(page)]);
        sel = top = 0;
        sfx("select");
    }
    const auto [dx, dy] = inp.dir_repeat();
    if (dx != 0 || dy != 0) {
        // Left and right step by one index, so they cross row ends: right from the last card in a
        // row goes to the first card of the next row. Up and down step by COLS. A target outside
        // the page is ignored; for example, with 20 cards, down from 15 (target 24) leaves sel at
        // 15.
        const int target = sel + dx + COLS * dy;
        if (target >= 0 && target < int(ids.size())) {
            sel = target;
            sfx("blip");
        }
        // Scrolls just enough to show sel's row. Example: sel = 54 is row 6, which is past rows 0
        // to 5 when top = 0, so top becomes 1.
        const int row = sel / COLS;
        if (row < top) top = row;
        else if (row >= top + ROWS) top = row - (ROWS - 1);
    }
    if (inp.pressed[Action::b]) {
        sfx("back");
        app.pop(true);
    }
}

void Collection::draw(Surface& surf) {
    // The checker background shifts 8 px per second.
    gfx::checker(surf, surf.rect(), Color(30, 60, 120), Color(36, 70, 136), 16, trunc_int(8 * t));
    gfx::window(surf, Rect{4, 4, 246, 208}, "dark");
    const std::string& set_id = sets[std::size_t(page)];
    cardrender::set_symbol(surf, set_id, 11, 9);
    gfx::text(surf, deckbuild::upper(std::string(cards::SET_NAME.at(set_id))), 23, 10, gfx::YELLOW);
    const auto n_found = std::count_if(ids.begin(), ids.end(), [&](const std::string& c) { return found(c); });
    gfx::tiny(surf, std::to_string(n_found) + "/" + std::to_string(ids.size()) + " FOUND", 242, 11, gfx::WHITE,
              std::nullopt, gfx::Align::right);
    if (pages() >= 2)
        gfx::tiny(surf, inputs::hint("Q/E: SETS (" + std::to_string(page + 1) + "/" + std::to_string(pages()) + ")"),
                  155, 11, gfx::LIGHT, std::nullopt, gfx::Align::center);

    // Only cards in the ROWS shown rows are drawn, each at 26 px column and 31 px row pitch.
    const int first = COLS * top, last = std::min(int(ids.size()), COLS * (top + ROWS));
    for (int i = first; i < last; ++i) {
        const int k = i - first;
        draw_cell(surf, i, 12 + 26 * (k % COLS), 24 + 31 * (k / COLS));
    }
    draw_selected(surf);
}

void Collection::draw_cell(Surface& surf, int i, int x, int y) {
    const std::string& cid = ids[std::size_t(i)];
    const bool have = found(cid);
    surf.fill(gfx::BLACK, Rect{x, y, 24, 28});
    surf.fill(have ? cards::get(cid).color() : EMPTY_CELL, Rect{x + 1, y + 1, 22, 26});
    if (have) surf.blit(*cardrender::art(cid, 1), x + 4, y + 3);
    else surf.blit(unfound_art(cid), x + 4, y + 3);
    if (st.foil_count(cid) > 0) {
        // The colour moves one step every eighth of a second, and neighbouring cards are one step
        // apart, so the six colours ripple across the page.
        const Color c = HOLO_COLORS[std::size_t((trunc_int(8 * t) + i) % int(HOLO_COLORS.size()))];
        draw_rect(surf, Rect{x - 1, y - 1, 26, 30}, c, 1);
        gfx::text(surf, std::string(1, gfx::STAR), x + 17, y + 1, c, gfx::BLACK);
    }
    if (have) gfx::tiny(surf, std::to_string(st.owned(cid)), x + 12, y + 21, gfx::WHITE, std::nullopt, gfx::Align::center);
    else gfx::tiny(surf, "?", x + 12, y + 21, gfx::GRAY, std::nullopt, gfx::Align::center);
    // The selection frame alternates between yellow and white three times a second.
    if (i == sel) draw_rect(surf, Rect{x - 2, y - 2, 28, 32}, trunc_int(6 * t) % 2 == 1 ? gfx::YELLOW : gfx::WHITE, 2);
}

void Collection::draw_selected(Surface& surf) {
    // An empty page shows no details panel.
    if (ids.empty()) return;
    const std::string& cid = ids[std::size_t(sel)];
    if (!found(cid)) {
        surf.blit(*cardrender::back(cardrender::FULL_W, cardrender::FULL_H), 262, 6);
        gfx::text(surf, "Not found yet!", 312, 154, gfx::WHITE, gfx::BLACK, gfx::Align::center);
        gfx::text(surf, "Open packs and win", 312, 168, gfx::LIGHT, gfx::BLACK, gfx::Align::center);
        gfx::text(surf, "duels to collect.", 312, 180, gfx::LIGHT, gfx::BLACK, gfx::Align::center);
        return;
    }
    const std::int64_t holo = st.foil_count(cid);
    surf.blit(*cardrender::card_face(cid, holo > 0, t), 262, 6);
    gfx::window(surf, Rect{256, 150, 124, 62}, "cream");
    int y = 156;
    const std::vector<std::string> arcade = arcade_lines(cid);
    for (std::size_t i = 0; i < arcade.size(); ++i) {
        // Continuation lines are indented past the "ARCADE: " head plus the font gap, so they line
        // up under the first machine name.
        const int indent = i == 0 ? 0 : gfx::TINY.width(ARCADE_HEAD) + gfx::TINY.gap;
        gfx::tiny(surf, arcade[i], DETAIL_X + indent, y, ARCADE_TEXT);
        // Consecutive arcade lines are line_h apart, and the card text starts 9 px below the last
        // one.
        y += i + 1 < arcade.size() ? gfx::TINY.line_h : 9;
    }
    std::vector<battle::Line> lines = battle::card_lines(cid);
    // For sprite cards the first line of card_lines is left out.
    if (cards::get(cid).kind == "sprite" && !lines.empty()) lines.erase(lines.begin());
    battle::draw_lines(surf, lines, DETAIL_X, y, DETAIL_W, 200, 9);
    const auto [no, size] = cards::set_number(cid);
    gfx::tiny(surf, "NO. " + std::to_string(no) + "/" + std::to_string(size), 262, 203, gfx::GRAY);
    if (holo > 0)
        gfx::tiny(surf, std::to_string(holo) + " HOLO", 374, 203, HOLO_TEXT, std::nullopt, gfx::Align::right);
}

}  // namespace zt::binder
