// The deck builder's drawing: background, top bar, collection pane with its filter
// chips, card preview, deck pane with its mix bars, and the toast or the button bar.
#include <algorithm>
#include <cmath>

#include "cards/cardrender.hpp"
#include "collection/deckbuild.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "shell/config.hpp"
#include "shell/inputs.hpp"

namespace zt::deckbuild {

using gfx::Align;
using gfx::BLACK;
using gfx::FONT;
using gfx::TINY;

namespace {

constexpr Color BG{24, 20, 56};
constexpr Color BG_SQ{30, 26, 68};
constexpr Color BAR_BG{40, 36, 80};
constexpr Color BAR_FILL{90, 170, 255};
constexpr Color TAG_BG{200, 200, 220};
constexpr Color TAG_INK{30, 30, 60};
constexpr Color NOT_IN_DECK{190, 196, 230};
constexpr Color HDR_INK{150, 160, 220};
constexpr Color HDR_RULE{70, 76, 140};
constexpr Color NEEDS_BASE{255, 150, 140};
constexpr Color TIP_INK{200, 90, 40};
constexpr Color HOLO_INK{40, 150, 200};
constexpr Color KEY_BOX{220, 220, 236};

// Matches the 13-row size of dk. Rows are 10 pixels apart while row_bg paints ROW_H (11), so a
// highlight overlaps its neighbour by a pixel.
constexpr int DECK_ROWS = 13;   // deck rows that show
constexpr int DECK_Y = 37;      // first deck row
constexpr int DECK_PITCH = 10;

// The colour of a filter chip.
Color chip_color(std::string_view f) {
    if (f == "ALL") return Color(150, 150, 180);
    if (f == "TRICKS") return Color(255, 142, 40);
    if (f == "BITS") return Color(200, 200, 220);
    // Any other name is treated as a genre; the at() lookup is relied on to find it.
    return cards::GENRE_COLOR.at(f);
}

std::string_view chip_mark(std::string_view f) {
    // Marks are for chips drawn without a genre icon; BITS falls through to "o".
    if (f == "ALL") return "*";
    if (f == "TRICKS") return "!";
    return "o";
}

std::string filter_text(std::string_view f) {
    // Genre filters have no entry in FILTER_NAME and show their own name, such as "JUMP".
    const std::string_view* name = FILTER_NAME.find(f);
    return std::string(name ? *name : f);
}

// A small light key box with a dark TINY label; returns its width.
int key_tag(Surface& surf, std::string_view label, int x, int y) {
    // The box pads the label by 2 pixels on each side and is 7 pixels tall.
    const int w = TINY.width(label) + 4;
    draw_rounded_rect(surf, Rect{x, y, w, 7}, TAG_BG, 1);
    TINY.draw(surf, label, x + 2, y + 1, TAG_INK);
    return w;
}

// A pane: window, header strip, title and an optional right-hand text.
void pane(Surface& surf, const Rect& r, std::string_view title, bool focused, std::string_view right = {}) {
    gfx::window(surf, r, focused ? "blue" : "dark");
    const Rect strip{r.x + 4, r.y + 4, r.w - 8, 11};
    surf.fill(focused ? Color(30, 40, 110) : Color(30, 26, 56), strip);
    TINY.draw(surf, title, strip.x + 4, strip.y + 3, focused ? gfx::YELLOW : gfx::LIGHT);
    if (!right.empty())
        TINY.draw(surf, right, strip.right() - 4, strip.y + 3, focused ? gfx::WHITE : gfx::GRAY, std::nullopt,
                  Align::right);
}

// Lines of text wrapped to max_w, line_h apart from (x, y).
void wrapped(Surface& surf, const gfx::BitmapFont& font, std::string_view text, int x, int y, int max_w,
             int line_h, Color c, std::size_t max_lines = 99) {
    const std::vector<std::string> lines = font.wrap(text, max_w);
    // Lines past max_lines are dropped without any sign that text was cut.
    for (std::size_t i = 0; i < lines.size() && i < max_lines; ++i)
        font.draw(surf, lines[i], x, y + int(i) * line_h, c);
}

}  // namespace

// ---- the frame --------------------------------------------------------------------------

void DeckBuilder::draw(Surface& surf) {
    // Later calls paint over earlier ones. The bottom bar goes last, so a toast sits above
    // everything.
    gfx::checker(surf, Rect{0, 0, config::W, config::H}, BG, BG_SQ, 8);
    draw_top(surf);
    draw_collection(surf);
    draw_preview(surf);
    draw_deck(surf);
    draw_bottom(surf);
}

void DeckBuilder::draw_top(Surface& surf) {
    FONT.draw(surf, "DECK BUILDER", 6, 6, gfx::WHITE, BLACK);
    const int n = total();
    const bool full = n == config::DECK_SIZE;
    draw_rect(surf, Rect{111, 6, 122, 8}, BLACK);
    surf.fill(BAR_BG, Rect{112, 7, 120, 6});
    // For example, half of DECK_SIZE fills 60 of the 120 pixels. A deck over the limit is capped
    // at a full bar.
    const int fw = int(120 * std::min(1.0, double(n) / config::DECK_SIZE));
    if (fw > 0) surf.fill(full ? gfx::GREEN : BAR_FILL, Rect{112, 7, fw, 6});
    // The highlight line is drawn only when the fill is at least 2 pixels wide.
    if (fw > 1) draw_line(surf, 112, 7, 112 + fw - 1, 7, gfx::WHITE);
    FONT.draw(surf, std::to_string(n) + "/" + std::to_string(config::DECK_SIZE), 238, count_bump > 0.1 ? 4 : 6,
              full ? gfx::GREEN : gfx::WHITE, BLACK);

    const Status s = status();
    // The badge grows leftwards from x = 380 to fit the status text, with 5 pixels of padding on
    // each side.
    const int w = TINY.width(s.text) + 10, x = 380 - w;
    draw_rounded_rect(surf, Rect{x - 1, 3, w + 2, 13}, BLACK, 3);
    draw_rounded_rect(surf, Rect{x, 4, w, 11}, gfx::darken(s.color, 0.45), 3);
    TINY.draw(surf, s.text, x + 5, 7, s.color);
}

void DeckBuilder::row_bg(Surface& surf, int x, int y, int w, bool selected, bool focused, const std::string& cid) {
    if (selected) {
        surf.fill(focused ? Color(70, 90, 210) : Color(52, 56, 110), Rect{x, y - 1, w, ROW_H});
        if (focused) draw_line(surf, x, y - 1, x + w - 1, y - 1, Color(130, 150, 255));
    }
    if (const double* left = flash.find(cid)) {
        // The alpha falls linearly with the time left. For example, 0.25 seconds left gives 80;
        // anything past 0.5 seconds is clamped.
        flash_layer_.set_surface_alpha(std::clamp(int(160 * *left / 0.5), 0, 255));
        surf.blit(flash_layer_, x, y - 1, Rect{0, 0, w, ROW_H});
    }
}

void DeckBuilder::pips(Surface& surf, const std::string& cid, int right, int y) {
    const int in_deck = copies(cid);
    if (cards::get(cid).kind == "bit") {
        if (in_deck > 0) TINY.draw(surf, std::to_string(in_deck), right, y + 2, PIP_ON, std::nullopt, Align::right);
        else TINY.draw(surf, "-", right, y + 2, gfx::GRAY, std::nullopt, Align::right);
        return;
    }
    const int owned = int(st.owned(cid));
    // One pip for each copy that could go into the deck: the copy limit, or fewer when fewer are
    // owned. A card owned zero times draws nothing.
    const int m = std::min(config::MAX_COPIES, owned);
    // The pips end at right. For example, m = 3 and right = 142 put 5-pixel pips at 125, 131 and
    // 137, the last ending at 141.
    const int x0 = right - 6 * m + 1;
    for (int i = 0; i < m; ++i) {
        const Rect p{x0 + 6 * i, y + 2, 5, 5};
        // The first in_deck pips are filled and the rest are outlines.
        if (i < in_deck) {
            draw_rect(surf, p, BLACK);
            surf.fill(PIP_ON, p.inflated(-1, -1));
            surf.set(p.x + 1, p.y + 1, gfx::WHITE);
        } else {
            draw_rect(surf, p, PIP_OFF, 1);
        }
    }
    // When more are owned than can go in, the count owned is shown left of the pips.
    if (owned > config::MAX_COPIES)
        TINY.draw(surf, "x" + std::to_string(owned), x0 - 3, y + 2, gfx::GRAY, std::nullopt, Align::right);
}

void DeckBuilder::draw_collection(Surface& surf) {
    const bool focused = focus == "col";
    pane(surf, LEFT, "COLLECTION", focused);
    const std::string_view f = FILTERS[std::size_t(filter)];
    const bool pad = inputs::PAD;
    const std::string_view ltag = pad ? "LB" : "Q", rtag = pad ? "RB" : "E";
    const std::string ftext = filter_text(f);
    const int tag_y = LEFT.y + 6, text_y = LEFT.y + 7;
    // The header reads [ltag] filter-name [rtag] and is laid out right to left from the pane's
    // right edge, 8 pixels in.
    int x = LEFT.right() - 8 - (TINY.width(rtag) + 4);
    key_tag(surf, rtag, x, tag_y);
    x -= 3;
    TINY.draw(surf, ftext, x, text_y, focused ? gfx::WHITE : gfx::GRAY, std::nullopt, Align::right);
    // Steps over the right-aligned text, a 3-pixel gap and the left tag's own box width to find
    // where that tag starts.
    x -= TINY.width(ftext) + 3 + TINY.width(ltag) + 4;
    key_tag(surf, ltag, x, tag_y);

    for (int i = 0; i < int(FILTERS.size()); ++i) {
        const std::string_view name = FILTERS[std::size_t(i)];
        const bool sel = i == filter;
        // Eight chips 17 pixels apart span x = 9 to 144. The selected chip gets a white ring one
        // pixel outside it; the others are darkened.
        const Rect chip{9 + 17 * i, 37, 16, 12};
        if (sel) draw_rounded_rect(surf, chip.inflated(1, 1), gfx::WHITE, 3, 1);
        draw_rounded_rect(surf, chip, BLACK, 2);
        const Color c = chip_color(name);
        draw_rounded_rect(surf, chip.inflated(-1, -1), sel ? c : gfx::darken(c, 0.4), 1);
        // Names found in GENRE_COLOR, other than "ANY", get their genre icon; the rest get a
        // centred mark.
        if (cards::GENRE_COLOR.contains(name) && name != "ANY")
            surf.blit(*cardrender::icon(name), chip.x + 4, chip.y + 2);
        else
            FONT.draw(surf, chip_mark(name), chip.x + 8, chip.y + 2, sel ? BLACK : gfx::WHITE, std::nullopt,
                      Align::center);
    }

    if (col_list.empty())
        wrapped(surf, FONT, "Nothing here yet. Open packs and win duels to collect more!", 12, 53, 132, 11,
                gfx::LIGHT);
    for (int i : col.rows()) {
        const std::string& cid = col_list[std::size_t(i)];
        const cards::CardDef& d = cards::get(cid);
        const int y = 53 + (i - col.top) * ROW_H;
        row_bg(surf, 8, y, 136, i == col.sel, focused, cid);
        surf.blit(*cardrender::list_icon(cid), 11, y + 1);
        // Non-bit cards with no copies in the deck are dimmed. Bits always show white, because
        // they are always available.
        const int end = FONT.draw(surf, name_fit(d.name, 82), 21, y + 1,
                                  copies(cid) > 0 || d.kind == "bit" ? gfx::WHITE : NOT_IN_DECK);
        // draw returns the end x of the name, so the level-2 marker sits just after the name,
        // however it was cut.
        if (d.kind == "sprite" && d.level == 2) TINY.draw(surf, "2", end + 2, y + 3, gfx::YELLOW);
        if (st.foil_count(cid) > 0) FONT.draw(surf, std::string(1, gfx::STAR), 103, y + 1, gfx::CYAN);
        pips(surf, cid, 142, y);
    }
    ui::scrollbar(surf, 146, 53, 138, col);
}

void DeckBuilder::draw_preview(Surface& surf) {
    const std::optional<std::string> cur = current();
    if (!cur) {
        gfx::window(surf, MID, "dark");
        return;
    }
    const cards::CardDef& d = cards::get(*cur);
    // Any foil copy owned makes the preview face holo. t drives its animation.
    const int holo = int(st.foil_count(*cur));
    surf.blit(*cardrender::card_face(*cur, holo > 0, t), 158, 20);
    gfx::window(surf, Rect{156, 163, 104, 33}, "cream");
    const int n = copies(*cur);
    const int owned = int(st.owned(*cur));
    // A bit shows only its count in the deck; other cards show the count against the most they can
    // add, and the number owned.
    const std::string line = d.kind == "bit" ? "IN DECK " + std::to_string(n) + "   FREE"
                                             : "IN DECK " + std::to_string(n) + "/" +
                                                   std::to_string(std::min(config::MAX_COPIES, owned)) + "   OWN " +
                                                   std::to_string(owned);
    TINY.draw(surf, line, 162, 168, gfx::DARK);

    const std::optional<std::string> tip = preview_tip(*cur);
    // A tip takes up to two capitalised lines. The holo line shows only when there is no tip,
    // since both use the same spot.
    if (tip) wrapped(surf, TINY, upper(*tip), 162, 176, 92, 7, TIP_INK, 2);
    else if (holo > 0) TINY.draw(surf, std::to_string(holo) + " HOLO - SHOWS IN DUELS", 162, 176, HOLO_INK);
}

void DeckBuilder::mix_bar(Surface& surf, std::string_view label, std::string_view kind, int x, int y) {
    TINY.draw(surf, label, x, y, gfx::GRAY);
    // The bar starts 34 pixels right of the label and is 68 pixels wide; with no cards of the
    // kind, it stays empty.
    const int bx = x + 34, bw = 68;
    draw_rect(surf, Rect{bx - 1, y - 1, bw + 2, 7}, BLACK);
    surf.fill(BAR_BG, Rect{bx, y, bw, 5});
    int of_kind = 0;
    for (const auto& [cid, n] : deck)
        if (cards::get(cid).kind == kind) of_kind += n;
    if (of_kind == 0) return;
    int sx = bx;
    for (std::string_view g : cards::GENRES) {
        int n = 0;
        for (const auto& [cid, k] : deck) {
            const cards::CardDef& d = cards::get(cid);
            if (d.kind == kind && d.genre == g) n += k;
        }
        // Segments follow the order of GENRES. A card whose genre is not in GENRES takes no
        // segment, which leaves a gap at the end.
        if (n == 0) continue;
        // Each segment is capped at the space left, so rounding up cannot spill past the bar. For
        // example, three genres of one card each give 23, 23, then 22 instead of 23.
        const int w = std::min(int(std::nearbyint(double(bw) * n / of_kind)), bx + bw - sx);
        if (w <= 0) continue;
        const Color c = cards::GENRE_COLOR.at(g);
        surf.fill(c, Rect{sx, y, w, 5});
        draw_line(surf, sx, y, sx + w - 1, y, gfx::lighten(c, 0.4));
        sx += w;
    }
}

void DeckBuilder::draw_deck(Surface& surf) {
    const bool focused = focus == "deck";
    pane(surf, RIGHT, "YOUR DECK", focused, std::to_string(total()) + " CARDS");
    const int nrows = int(rows.size());
    if (!card_rows.empty()) {
        // deck_first persists between frames and only moves when the selected card would leave
        // view.
        const int sel_row = card_rows[std::size_t(dk.sel)];
        // Scrolling up stops one row above the card, so a group header directly above it comes
        // into view too.
        if (sel_row < deck_first) deck_first = sel_row - 1;
        // Scrolling down puts the card in the last visible slot. For example, 20 rows with the
        // cursor moving to row 15 from deck_first 0 set deck_first to 3, showing rows 3 to 15.
        if (sel_row >= deck_first + DECK_ROWS - 1) deck_first = sel_row - (DECK_ROWS - 1);
    }
    // The clamp keeps the window full whenever there are at least 13 rows, and at 0 otherwise.
    deck_first = std::clamp(deck_first, 0, std::max(0, nrows - DECK_ROWS));

    if (card_rows.empty())
        wrapped(surf, FONT, "Empty! Pick cards on the left with " + inputs::hint("Z") + ".", 271, 41, 102, 11,
                gfx::LIGHT);
    for (int r = deck_first; r < std::min(nrows, deck_first + DECK_ROWS); ++r) {
        const DeckRow& row = rows[std::size_t(r)];
        const int y = DECK_Y + (r - deck_first) * DECK_PITCH;
        if (row.header) {
            TINY.draw(surf, row.text, 271, y + 3, HDR_INK);
            TINY.draw(surf, std::to_string(row.count), 372, y + 3, HDR_INK, std::nullopt, Align::right);
            draw_line(surf, 270, y + 9, 373, y + 9, HDR_RULE);
            continue;
        }
        const cards::CardDef& d = cards::get(row.text);
        const bool sel = r == card_rows[std::size_t(dk.sel)];
        row_bg(surf, 268, y, 108, sel, focused, row.text);
        // A two-digit count (bits) takes the place of the "x" rather than run into the icon.
        const std::string count = std::to_string(copies(row.text));
        // 278 - 272 leaves 6 pixels ahead of the "x". A count that needs more is right-aligned to
        // 282, just short of the icon at 283.
        if (FONT.width(count) <= 278 - 272) {
            FONT.draw(surf, count, 272, y, PIP_ON);
            TINY.draw(surf, "x", 278, y + 2, gfx::GRAY);
        } else {
            FONT.draw(surf, count, 282, y, PIP_ON, std::nullopt, Align::right);
        }
        surf.blit(*cardrender::list_icon(row.text), 283, y + 1);
        // The same test tips() uses: the sprite's base has no copies in the deck, so the row turns
        // reddish and gets a "!".
        const bool orphan = d.kind == "sprite" && d.evolves_from && copies(*d.evolves_from) == 0;
        FONT.draw(surf, name_fit(d.name, 78), 293, y, orphan ? NEEDS_BASE : gfx::WHITE);
        if (orphan) FONT.draw(surf, "!", 370, y, gfx::RED);
    }
    if (nrows > DECK_ROWS) {
        surf.fill(gfx::DARK, Rect{375, DECK_Y, 2, 133});
        // The 133-pixel track gets a thumb in proportion to the visible share, never below 6. For
        // example, 26 rows give 66, and deck_first 13 puts it at y = 104, ending at the track's
        // foot (170).
        const int thumb = std::max(6, 133 * DECK_ROWS / nrows);
        const int ty = DECK_Y + (133 - thumb) * deck_first / std::max(1, nrows - DECK_ROWS);
        surf.fill(gfx::YELLOW, Rect{375, ty, 2, thumb});
    }
    // Tricks get no mix bar; only sprites and bits do.
    mix_bar(surf, "SPRITES", "sprite", 271, 175);
    mix_bar(surf, "BITS", "bit", 271, 185);
}

void DeckBuilder::draw_bottom(Surface& surf) {
    if (toast) {
        // In its last 0.15 seconds the toast blinks, skipping every other thirtieth of a second.
        if (toast->left <= 0.15 && int(t * 30) % 2 == 0) return;
        const int w = FONT.width(toast->text) + 16;
        // floordiv keeps centring right when a toast is wider than the screen and the offset goes
        // negative.
        gfx::window(surf, Rect{floordiv(config::W - w, 2), 198, w, 15}, "dark", false);
        FONT.draw(surf, toast->text, config::W / 2, 202, toast->color, std::nullopt, Align::center);
        return;
    }
    struct Item {
        std::string_view hint;
        std::string_view label;
    };
    std::vector<Item> items;
    const std::optional<std::string> cur = current();
    // ADD shows for any card under the cursor, even one add() would refuse. REMOVE needs a copy in
    // the deck.
    if (cur) items.push_back({"a", "ADD"});
    if (cur && copies(*cur) > 0) items.push_back({"x", "REMOVE"});
    bool sprite = false;
    for (const auto& [cid, n] : deck) sprite = sprite || cards::get(cid).kind == "sprite";
    // FILL BITS shows under the same two conditions autofill needs to do anything: room left and
    // at least one sprite.
    if (total() < config::DECK_SIZE && sprite) items.push_back({"y", "FILL BITS"});
    // The label names the pane the other direction leads to.
    items.push_back({"lr", focus == "col" ? "DECK" : "COLLECTION"});
    items.push_back({"b", "DONE"});

    const bool pad = inputs::PAD;
    auto key_of = [&](const Item& it) { return pad ? PAD_LABEL.at(it.hint) : KEY_LABEL.at(it.hint); };
    // The bar is centred: 10 pixels between items, and each item is its key box (key width + 8), a
    // 4-pixel gap and its label.
    int width = 10 * (int(items.size()) - 1);
    for (const Item& it : items) width += TINY.width(key_of(it)) + 8 + 4 + TINY.width(it.label);
    int x = floordiv(config::W - width, 2);
    for (const Item& it : items) {
        const std::string_view key = key_of(it);
        const int bw = TINY.width(key) + 8;
        // A pad gets a coloured, rounder box with white text; a keyboard gets a light box with
        // black text.
        const Color c = pad ? PAD_COL.at(it.hint) : KEY_BOX;
        const int radius = pad ? 4 : 2;
        draw_rounded_rect(surf, Rect{x - 1, 200, bw + 2, 12}, BLACK, radius);
        draw_rounded_rect(surf, Rect{x, 201, bw, 10}, c, radius);
        draw_line(surf, x + 2, 201, x + bw - 4, 201, gfx::lighten(c, 0.5));
        TINY.draw(surf, key, x + bw / 2, 204, pad ? gfx::WHITE : BLACK, std::nullopt, Align::center);
        x += bw + 4;
        // TINY.draw returns the end x of the label, and the next item starts 10 pixels after it.
        x = TINY.draw(surf, it.label, x, 204, gfx::WHITE) + 10;
    }
}

}  // namespace zt::deckbuild
