// The duel's board: playmat, field cards, panels, badge and stage chip, the message
// box per mode, the attack list, the full-screen views and the result overlay.
#include <algorithm>
#include <cmath>
#include <string>

#include "cards/cardrender.hpp"
#include "shell/inputs.hpp"
#include "duel/battle.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/transform.hpp"

namespace zt::battle {

using engine::Card;
using engine::DuelSnapshot;
using engine::SlotSnap;
using gfx::Align;

namespace {

// One row of the stage tint table: the stage id and the two colours that the top and bottom bands
// of the playmat are mixed toward.
struct StageTint {
    const char* stage;
    Color top, bottom;
};
// Scanned in order by playmat(), comparing strings. A stage with no row keeps the default purple
// and blue palette.
constexpr StageTint STAGE_TINT[] = {
    {"lava_level",   {70, 20, 20}, {60, 24, 30}},
    {"low_gravity",  {14, 14, 40}, {16, 20, 56}},
    {"bonus_round",  {80, 20, 90}, {60, 20, 100}},
    {"save_point",   {20, 40, 80}, {16, 50, 90}},
    {"haunted_hall", {40, 10, 50}, {30, 14, 60}},
    {"boss_arena",   {60, 10, 16}, {40, 14, 30}},
};

// The outline and backdrop colour behind the badge, the chips, the bit pips and the status tags.
constexpr Color PURE_BLACK{0, 0, 0};

// Puts the separator only between parts, so {"A","B"} with ", " gives "A, B". An empty vector
// gives an empty string.
std::string join(const std::vector<std::string>& parts, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
    return out;
}

// Falls back to gray when GENRE_COLOR has no entry for the genre name.
Color genre_color(const std::string& g) {
    const Color* c = cards::GENRE_COLOR.find(g);
    return c ? *c : gfx::GRAY;
}

// The remaining HP is clamped at zero before it is formatted. For example, hp 60 with damage 80
// gives "0/60", not "-20/60".
std::string hp_text(int hp, int damage) { return std::to_string(std::max(0, hp - damage)) + "/" + std::to_string(hp); }

// A negative slot selects the active card. A bench index at or beyond the snapshot's bench size
// gives nullptr, which draw_slot draws as an empty placeholder.
const SlotSnap* snap_slot(const DuelSnapshot& s, int player, int slot) {
    const engine::PlayerSnap& p = s.p[std::size_t(player)];
    if (slot < 0) return p.active ? &*p.active : nullptr;
    return slot < int(p.bench.size()) ? &p.bench[std::size_t(slot)] : nullptr;
}

// Upper-cases each status name, then joins them. It serves the info panel (space separated) and
// the detail view (comma separated).
std::string statuses_upper(const std::vector<std::string>& names, const std::string& sep) {
    std::vector<std::string> up;
    for (const auto& n : names) up.push_back(upper(n));
    return join(up, sep);
}

// The playmat laid down: a straight copy when it covers the whole opaque frame.
void copy_frame(Surface& surf, const Surface& img) {
    // The fast path needs both surfaces opaque, no clip narrower than the frame, and identical
    // sizes, so a flat copy of width × height pixels reproduces the image. Any other case falls
    // back to a Copy-mode blit at the origin.
    if (!surf.has_alpha() && surf.clip() == surf.rect() && !img.has_alpha() && img.width() == surf.width() && img.height() == surf.height()) {
        std::copy(img.pixels(), img.pixels() + std::size_t(img.width()) * std::size_t(img.height()), surf.pixels());
        return;
    }
    surf.blit(img, 0, 0, Blend::Copy);
}

// A translucent colour over the whole frame, through the scene's reused layer.
void shade(Surface& surf, Surface& layer, Color c, int a) {
    // The shared layer's fill and alpha are overwritten on every call, so the hand, picker, detail
    // and end views can all reuse it without leftover state.
    layer.fill(c);
    layer.set_surface_alpha(a);
    surf.blit(layer, 0, 0);
}

// The visible rows of a card list in the list window: the selection bar, the card's
// icon and name; `extra(card, y)` adds what the view shows at the row's end.
template <class Extra>
void draw_card_rows(Surface& surf, const std::vector<Card>& cards, const ScrollList& list, Extra extra) {
    // Rows are 11 px apart, starting at y 23 for list.top. For example, with top 4, row 6 lands at
    // y 45. Rows past the card count are cut off by the break, and the selection bar starts one
    // pixel above the text.
    const int n = int(cards.size());
    for (int r : list.rows()) {
        if (r >= n) break;
        const Card& c = cards[std::size_t(r)];
        const int y = 23 + 11 * (r - list.top);
        if (r == list.sel) surf.fill(Color(70, 90, 200), Rect{120, y - 1, 250, 11});
        surf.blit(*cardrender::list_icon(c.cid()), 124, y + 1);
        gfx::text(surf, c.d().name, 134, y + 1, gfx::WHITE);
        extra(c, y);
    }
}

}  // namespace

// Converts only the ASCII letters a–z. All other bytes pass through unchanged.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// Player 1 (the opponent) sits on the top row at y 6, with the bench starting at x 8. Player 0
// sits at y 86, with the bench starting at x 236. Both actives are at x 170 and bench slots step
// 48 px. For example, player 0 bench slot 2 is at (332, 86).
Point slot_pos(int player, int slot) {
    if (player == 1) return slot < 0 ? Point{170, 6} : Point{8 + 48 * slot, 6};
    return slot < 0 ? Point{170, 86} : Point{236 + 48 * slot, 86};
}

// An empty optional means the active slot. The +22/+29 offset lands in the middle of the 44×58
// card area that draw_slot uses.
Point center(int player, std::optional<int> slot) {
    Point p = slot_pos(player, slot.value_or(-1));
    return {p.x + 22, p.y + 29};
}

// ---- frame composition -------------------------------------------------------------------

void BattleScene::draw(Surface& surf) {
    // The snapshot is taken once, so every field element in this frame reads the same state. The
    // frame counts as busy while an event plays or the scene is waiting.
    const DuelSnapshot s = snap();
    const bool busy = ev.has_value() || waiting();
    // The highlight is cleared every frame. It is only set again in target or check mode while not
    // busy, so stale highlights never carry over.
    hl_.reset();
    // The check options once a frame, for the highlight and the message box.
    check_opts_.clear();
    if (mode == Mode::check) check_opts_ = check_options();
    if (!busy && mode == Mode::target && target && !target->options.empty()) {
        // floormod wraps the selection into range in both directions. For example, sel -1 with 3
        // options picks index 2.
        hl_ = target->options[std::size_t(floormod(target->sel, int(target->options.size())))];
    } else if (!busy && mode == Mode::check && !check_opts_.empty()) {
        // Without options nothing is highlighted.
        hl_ = check_opts_[std::size_t(floormod(check_sel, int(check_opts_.size())))];
    }
    // The field is drawn first, then exactly one overlay chosen by mode. The hand and setup views
    // give way to the message box while busy. The picker and detail views give way only while an
    // event is playing.
    draw_field(surf, s);
    if (mode == Mode::hand && !busy)
        draw_hand_view(surf, game.p[0].hand, "YOUR HAND");
    else if (mode == Mode::setup && !busy)
        draw_hand_view(surf, game.p[0].hand, "CHOOSE YOUR ACTIVE SPRITE", true);
    else if (mode == Mode::picker && !ev)
        draw_picker(surf);
    else if (mode == Mode::detail && !ev)
        draw_detail(surf);
    else
        draw_message(surf, s);
    // The effect layers, flash, end overlay and quake follow in this fixed order after the board.
    // The result overlay waits until nothing is busy.
    draw_event_fx(surf);
    draw_fx_layers(surf);
    draw_screen_flash(surf);
    if (game.winner && !busy) draw_end(surf);
    draw_quake(surf);
}

// ---- playmat ----------------------------------------------------------------------------

const Surface& BattleScene::playmat(const std::optional<std::string>& stage) {
    // Mats are cached per stage. The empty optional is the key for the plain mat, so each variant
    // is built once and then reused.
    auto it = mats_.find(stage);
    if (it != mats_.end()) return it->second;
    Surface m(W, H);
    // There are three 24 px bands for the opponent's half, starting at y 0, and three for the
    // player's half, starting at y 82. bottom[2] then fills the rest down to H.
    Color top[3] = {{46, 22, 70}, {54, 26, 82}, {62, 30, 94}};
    Color bottom[3] = {{26, 34, 86}, {30, 40, 100}, {34, 46, 112}};
    if (stage) {
        for (const auto& row : STAGE_TINT) {
            // A matching row moves each band 60% of the way toward the stage's tint.
            if (*stage != row.stage) continue;
            for (Color& c : top) c = gfx::mix(c, row.top, 0.6);
            for (Color& c : bottom) c = gfx::mix(c, row.bottom, 0.6);
        }
    }
    for (int i = 0; i < 3; ++i) {
        m.fill(top[i], Rect{0, 24 * i, W, 24});
        m.fill(bottom[i], Rect{0, 82 + 24 * i, W, 24});
    }
    m.fill(bottom[2], Rect{0, 154, W, H - 154});
    // Dots are placed every 12 rows. Every other row is offset 12 px, and dots are spaced 24 px
    // apart, which gives a staggered two-pixel dot grid. Rows above y 70 use the purple dot, the
    // rest use blue.
    for (int y = 0; y < H; y += 12) {
        const Color dot = y < 70 ? Color(72, 40, 108) : Color(44, 58, 130);
        for (int x = (y / 12) % 2 == 0 ? 0 : 12; x < W; x += 24) {
            m.set(x, y, dot);
            m.set(x + 1, y, dot);
        }
    }
    // This dark strip from y 70 to 81 is where the turn badge and stage chip are later drawn.
    m.fill(Color(16, 14, 36), Rect{0, 70, W, 12});
    draw_line(m, 0, 70, W - 1, 70, Color(120, 90, 220));
    draw_line(m, 0, 81, W - 1, 81, Color(60, 110, 240));
    for (int pl = 0; pl < 2; ++pl) {
        const Color base = pl == 1 ? Color(34, 18, 56) : Color(20, 26, 70);
        const Color edge0 = pl == 1 ? Color(110, 70, 180) : Color(70, 110, 230);
        // Slot -1 is the active frame. Frames sit 3 px outside the card on every side. Bench edges
        // are mixed 45% toward the base colour, so they look dimmer than the active frame.
        for (int slot = -1; slot < engine::BENCH_SIZE; ++slot) {
            const Point p = slot_pos(pl, slot);
            const Rect r{p.x - 3, p.y - 3, 50, 64};
            const Color edge = slot < 0 ? edge0 : gfx::mix(edge0, base, 0.45);
            draw_rounded_rect(m, r, base, 4);
            draw_rounded_rect(m, r, edge, 4, 1);
            const Color corner = gfx::lighten(edge, 0.4);
            for (int cx : {r.x + 2, r.right() - 3})
                for (int cy : {r.y + 2, r.bottom() - 3}) m.set(cx, cy, corner);
        }
    }
    // Comparing the optional to a literal is true only when a stage is set and equal to it.
    if (stage == "lava_level") {
        for (int x = 0; x < W; x += 4) {
            // Truncating 2·sin(0.3x) to int keeps the lava columns between 1 and 5 px tall,
            // usually 2 to 4. Each column also gets a brighter one-pixel crest.
            const int h = 3 + int(2 * std::sin(0.3 * x));
            m.fill(Color(200, 60, 30), Rect{x, H - h, 4, h});
            m.fill(Color(255, 160, 60), Rect{x, H - h, 4, 1});
        }
    } else if (stage == "bonus_round") {
        // Dots sit at x 2, 10, 18 and so on. floordiv(x, 8) runs 0, 1, 2, so the colours
        // alternate, pink first.
        for (int x = 2; x < W; x += 8)
            m.fill(floordiv(x, 8) % 2 == 1 ? Color(255, 224, 56) : Color(255, 120, 200), Rect{x, 1, 2, 2});
    }
    return mats_.emplace(stage, std::move(m)).first->second;
}

// ---- field --------------------------------------------------------------------------------

void BattleScene::draw_field(Surface& surf, const DuelSnapshot& s) {
    // The cached mat is laid down fresh each frame, so everything after this draws over a clean
    // board.
    copy_frame(surf, playmat(s.stage));

    // The badge width is the text width plus 14 px, centred on x 192. For example, bw 60 gives
    // left 162. The black backing is one pixel larger on each side.
    const std::string badge = s.turn == 0 ? "YOUR TURN" : upper(s.p[1].name) + "'S TURN";
    const Color bc = s.turn == 0 ? Color(70, 120, 240) : Color(200, 60, 140);
    const int bw = gfx::TINY.width(badge) + 14;
    const int left = 192 - floordiv(bw, 2);
    draw_rounded_rect(surf, Rect{left - 1, 70, bw + 2, 12}, PURE_BLACK, 4);
    draw_rounded_rect(surf, Rect{left, 71, bw, 10}, bc, 3);
    draw_line(surf, left + 2, 71, left + bw - 3, 71, gfx::lighten(bc, 0.5));
    gfx::tiny(surf, badge, 192, 74, gfx::WHITE, std::nullopt, Align::center);

    // Every position is drawn, including empty ones, which get their placeholder label.
    for (int pl = 0; pl < 2; ++pl)
        for (int slot = -1; slot < engine::BENCH_SIZE; ++slot) draw_slot(surf, pl, slot, snap_slot(s, pl, slot));
    draw_info(surf, s);
    draw_stage_chip(surf, s);
}

void BattleScene::draw_slot(Surface& surf, int player, int slot, const SlotSnap* s) {
    const SlotKey key{player, slot};
    Point pos = slot_pos(player, slot);
    int x = pos.x, y = pos.y;
    // The shake offset is 3·sin(60·v), truncated, so the card jitters horizontally by a few
    // pixels.
    if (auto it = shake.find(key); it != shake.end()) x += int(3 * std::sin(60 * it->second));
    // This is the attacker's active lunge. f goes from 0 to -0.4 over the first 0.15 (wind-up), up
    // to 1.0 by 0.3, then back to 0 by 0.6. For example, at e 0.225, f = 0.3. Player 0 moves up
    // toward the opponent and player 1 moves down.
    if (ev && ev->t == "attack" && ev->pi == player && slot < 0) {
        const double e = ev_t;
        double f;
        if (e < 0.15)
            f = -0.4 * e / 0.15;
        else if (e < 0.3)
            f = -0.4 + 1.4 * (e - 0.15) / 0.15;
        else
            f = std::max(0.0, 1 - (e - 0.3) / 0.3);
        y += player == 0 ? int(-12 * f) : int(12 * f);
    }
    // A newly placed card slides 14 px into place over 0.25. For example, at 0.125, p is 0.5 and
    // the offset is 7 px. Player 0's card comes from above and the opponent's from below.
    if (auto it = appear.find(key); it != appear.end() && s) {
        const double p = std::min(1.0, it->second / 0.25);
        const int d = int((1 - p) * 14);
        y += player == 0 ? -d : d;
    }

    // An empty slot shows only a centred ACTIVE or BENCH label in the side's colour.
    if (!s) {
        const Color c = player == 1 ? Color(90, 70, 150) : Color(70, 90, 170);
        gfx::tiny(surf, slot < 0 ? "ACTIVE" : "BENCH", x + 22, y + 29 - 2, c, std::nullopt, Align::center);
        return;
    }
    surf.blit(*cardrender::card_mini(s->cid, s->foil, t), x, y);
    const cards::CardDef& d = cards::get(s->cid);
    if (d.ability) {
        draw_rounded_rect(surf, Rect{x + 30, y + 3, 11, 7}, PURE_BLACK, 2);
        draw_rounded_rect(surf, Rect{x + 31, y + 4, 9, 5}, Color(200, 30, 70), 1);
        gfx::tiny(surf, "AB", x + 32, y + 4, gfx::WHITE);
    }
    // A card with hp 0 gets frac 0, which avoids dividing by zero. The bar is green above 50%,
    // yellow above 25%, and red otherwise. For example, 30 of 100 left is 0.3, so yellow.
    const int left = std::max(0, s->hp - s->damage);
    const double frac = s->hp > 0 ? double(left) / double(s->hp) : 0.0;
    const Color hc = frac > 0.5 ? Color(80, 220, 100) : frac > 0.25 ? gfx::YELLOW : gfx::RED;
    gfx::bar(surf, x + 5, y + 43, 34, 4, frac, hc);
    gfx::tiny(surf, hp_text(s->hp, s->damage), x + 22, y + 49, gfx::WHITE, std::nullopt, Align::center);
    // At most seven bit pips fit, 5 px apart. Any more are shown only as the "+" mark at the end.
    for (std::size_t i = 0; i < s->bits.size() && i < 7; ++i) {
        const int bx = x + 4 + 5 * int(i), by = y + 32;
        const Color c = genre_color(engine::genre_name(s->bits[i]));
        surf.fill(PURE_BLACK, Rect{bx, by, 5, 5});
        surf.fill(c, Rect{bx + 1, by + 1, 3, 3});
        surf.set(bx + 1, by + 1, gfx::lighten(c, 0.5));
    }
    if (s->bits.size() > 7) gfx::tiny(surf, "+", x + 39, y + 33, gfx::WHITE, gfx::BLACK);
    const std::vector<std::string> sts = s->status_names();
    // Status tags stack down 7 px each. Any name other than stun or bug is labelled GLT in pink.
    for (std::size_t i = 0; i < sts.size(); ++i) {
        const int sy = y + 3 + 7 * int(i);
        surf.fill(PURE_BLACK, Rect{x + 3, sy, 15, 7});
        const std::string& st = sts[i];
        const char* label = st == "stun" ? "STN" : st == "bug" ? "BUG" : "GLT";
        const Color c = st == "stun" ? gfx::YELLOW : st == "bug" ? gfx::GREEN : gfx::PINK;
        gfx::tiny(surf, label, x + 4, sy + 1, c);
    }
    // The hit flash blinks: the overlay is drawn only when int(20·v) is even, so it toggles every
    // 0.05 of the timer.
    if (auto it = flash.find(key); it != flash.end() && int(20 * it->second) % 2 == 0) surf.blit(flash_layer_, x, y);

    // The highlight toggles between yellow and white each time int(6·t) changes. The arrow sits
    // above the player's own cards and below the opponent's.
    if (hl_ && *hl_ == key) {
        const Color c = int(6 * t) % 2 == 1 ? gfx::YELLOW : gfx::WHITE;
        draw_rect(surf, Rect{x - 2, y - 2, 48, 62}, c, 2);
        const std::string arrow(1, gfx::ARROW_DOWN);
        gfx::text(surf, arrow, x + 19, player == 0 ? y - 10 : y + 59, c);
    }
}

void BattleScene::draw_info(Surface& surf, const DuelSnapshot& s) {
    for (int pl = 0; pl < 2; ++pl) {
        // The opponent's panel sits top right beside their row. The player's panel sits bottom
        // left.
        const Rect r = pl == 1 ? Rect{222, 6, 156, 58} : Rect{6, 86, 158, 58};
        const int x = r.x, y = r.y;
        const engine::PlayerSnap& p = s.p[std::size_t(pl)];
        gfx::window(surf, r, pl == 1 ? "dark" : "blue");
        draw_rounded_rect(surf, Rect{x + 5, y + 5, 20, 20}, PURE_BLACK, 2);
        surf.fill(pl == 1 ? Color(60, 50, 110) : Color(50, 70, 150), Rect{x + 6, y + 6, 18, 18});
        const gfx::Image& face = pl == 1 ? foe_face : player_face;
        // The face image is optional. Without it, only the coloured portrait square shows.
        if (face) surf.blit(*face, x + 7, y + 7);
        gfx::text(surf, p.name, x + 30, y + 7, gfx::WHITE, gfx::BLACK);
        const std::string star(1, gfx::STAR);
        // One star per prize. The first p.kos stars are filled yellow and the rest stay dim.
        for (int k = 0; k < game.prizes; ++k) {
            if (k < p.kos)
                gfx::text(surf, star, x + 30 + 9 * k, y + 17, gfx::YELLOW, Color(90, 60, 0));
            else
                gfx::text(surf, star, x + 30 + 9 * k, y + 17, Color(80, 74, 130));
        }
        const std::pair<const char*, int> counts[3] = {{"DECK", p.deck}, {"HAND", p.hand}, {"DISC", p.discard}};
        for (int i = 0; i < 3; ++i) {
            const int row = y + 30 + 8 * i;
            surf.fill(Color(120, 110, 180), Rect{x + 7, row, 4, 6});
            surf.fill(gfx::WHITE, Rect{x + 8, row + 1, 2, 4});
            gfx::tiny(surf, std::string(counts[i].first) + " " + std::to_string(counts[i].second), x + 14, row + 1,
                      gfx::LIGHT);
        }
        if (p.active) {
            const int rx = x + r.w - 7;
            gfx::tiny(surf, cards::get(p.active->cid).name, rx, y + 31, gfx::YELLOW, std::nullopt, Align::right);
            gfx::tiny(surf, "HP " + hp_text(p.active->hp, p.active->damage), rx, y + 39, gfx::WHITE, std::nullopt,
                      Align::right);
            // On the player's own turn, the boost line takes the third row in place of the active
            // card's status list.
            if (pl == 0 && game.p[0].boost != 0 && s.turn == 0)
                gfx::tiny(surf, "+30 POWER", rx, y + 47, gfx::PINK, std::nullopt, Align::right);
            else if (p.active->status != 0)
                gfx::tiny(surf, statuses_upper(p.active->status_names(), " "), rx, y + 47, gfx::ORANGE, std::nullopt,
                          Align::right);
        }
    }
}

void BattleScene::draw_stage_chip(Surface& surf, const DuelSnapshot& s) {
    // With no stage in play the chip is not drawn at all.
    if (!s.stage) return;
    const std::string name = upper(cards::get(*s.stage).name);
    // The extra 26 px covers the 10 px art at x 6 and the label start at x 18.
    const int w = gfx::TINY.width(name) + 26;
    const Rect chip{4, 70, w, 12};
    draw_rounded_rect(surf, chip.inflated(1, 1), PURE_BLACK, 3);
    draw_rounded_rect(surf, chip, Color(24, 120, 104), 3);
    draw_line(surf, chip.x + 2, chip.y, chip.right() - 3, chip.y, Color(120, 230, 200));
    surf.blit(scale_to(*cardrender::art(*s.stage, 1), 10, 10), 6, 71);
    gfx::tiny(surf, "STAGE", 18, 71, Color(170, 255, 230));
    gfx::tiny(surf, name, 18, 76, gfx::WHITE);
    // The chip gets the same blinking outline as a slot when the check cursor rests on the stage.
    if (hl_ && *hl_ == STAGE_KEY)
        draw_rounded_rect(surf, chip.inflated(2, 2), int(6 * t) % 2 == 1 ? gfx::YELLOW : gfx::WHITE, 3, 2);
}

// ---- message box and attack list ------------------------------------------------------

void BattleScene::draw_message(Surface& surf, const DuelSnapshot& s) {
    (void)s;
    // The cream box is always drawn, so even an idle frame shows an empty message area.
    gfx::window(surf, MSG_RECT, "cream");
    // Message and attack events take priority over every mode and show up to three wrapped lines.
    if (ev && (ev->t == "msg" || ev->t == "attack")) {
        const auto lines = gfx::FONT.wrap(ev->text, 356);
        for (std::size_t i = 0; i < lines.size() && i < 3; ++i)
            gfx::text(surf, lines[i], 14, 158 + 12 * int(i), gfx::BLACK);
        return;
    }
    // Any other event, waiting, or a finished duel leaves the box empty.
    if (ev || waiting() || game.winner) return;

    const engine::Player& me = game.p[0];
    switch (mode) {
    case Mode::menu: {
        // A pending toast replaces the prompt, in red, limited to two lines.
        const auto lines = gfx::FONT.wrap(toast.value_or("What will you do?"), 356);
        for (std::size_t i = 0; i < lines.size() && i < 2; ++i)
            gfx::text(surf, lines[i], 14, 158 + 11 * int(i), toast ? gfx::RED : gfx::BLACK);
        std::vector<std::string> st = {std::string("Bit: ") + (me.bit_attached ? "used" : "ready"),
                                       std::string("Swap: ") + (me.retreated ? "used" : "ready")};
        if (game.turn_no == 1) st.push_back("No attacks on turn 1");
        gfx::tiny(surf, upper(join(st, "   ")), 370, 180, gfx::GRAY, std::nullopt, Align::right);
        int total = 0;
        for (const char* c : COMMANDS) total += gfx::FONT.width(c);
        // The space left after the command widths across the 344 px row is split into five equal
        // gaps. For example, a total of 204 gives a gap of 28.
        const int gap = floordiv(376 - 32 - total, 5);
        int x = 20;
        for (int i = 0; i < int(COMMANDS.size()); ++i) {
            const std::string c = COMMANDS[std::size_t(i)];
            const int w = gfx::FONT.width(c);
            // The selected command gets a blue bar and a cursor arrow. The others use plain text,
            // with FORFEIT in red.
            if (i == cmd) {
                surf.fill(gfx::BLUE, Rect{x - 9, 191, w + 14, 13});
                gfx::cursor_arrow(surf, x - 7, 194, gfx::YELLOW);
                gfx::text(surf, c, x, 194, gfx::WHITE);
            } else {
                gfx::text(surf, c, x, 194, c == "FORFEIT" ? gfx::RED : gfx::BLACK);
            }
            x += w + gap;
        }
        break;
    }
    case Mode::target: {
        // Without a target request nothing is drawn. With an empty option list only the prompt and
        // hint show.
        if (!target) break;
        gfx::text(surf, target->prompt, 14, 158, gfx::BLACK);
        const int n = int(target->options.size());
        if (n > 0) {
            // Details for the selected option come from the live game, not the snapshot. A key
            // whose slot_at is null shows no card line.
            const SlotKey k = target->options[std::size_t(floormod(target->sel, n))];
            if (const engine::Slot* sl = game.p[std::size_t(k.first)].slot_at(k.second)) {
                gfx::text(surf, sl->d().name + "   HP " + hp_text(sl->hp(), sl->damage), 14, 172, gfx::BLUE);
                cardrender::draw_cost(surf, sl->genres(), 14, 185);
            }
        }
        std::string h = "ARROWS: MOVE  Z: CHOOSE";
        // The back hint appears only when the request allows cancelling.
        if (target->cancel) h += "  X: BACK";
        gfx::tiny(surf, inputs::hint(h), 370, 202, gfx::GRAY, std::nullopt, Align::right);
        break;
    }
    case Mode::attack: draw_attack_menu(surf); break;
    case Mode::check: {
        const std::vector<SlotKey>& opts = check_opts_;
        if (!opts.empty()) {
            const SlotKey k = opts[std::size_t(floormod(check_sel, int(opts.size())))];
            // STAGE_KEY shows the stage's name, owner and two lines of its text. Any other key
            // describes the slot it points at.
            if (k == STAGE_KEY) {
                if (game.stage) {
                    const cards::CardDef& d = game.stage->d();
                    const std::string owner = game.stage_owner == 0 ? "Your" : game.p[1].name + "'s";
                    gfx::text(surf, "STAGE: " + d.name + "  (" + owner + ")", 14, 158, Color(16, 120, 104));
                    const auto lines = gfx::FONT.wrap(d.text, 356);
                    for (std::size_t i = 0; i < lines.size() && i < 2; ++i)
                        gfx::text(surf, lines[i], 14, 171 + 10 * int(i), gfx::DARK);
                }
            } else if (const engine::Slot* sl = game.p[std::size_t(k.first)].slot_at(k.second)) {
                const std::string who = k.first == 0 ? "Your" : game.p[1].name + "'s";
                gfx::text(surf, who + " " + sl->d().name + "  (" + (k.second < 0 ? "active" : "bench") + ")", 14, 158,
                          gfx::BLACK);
                gfx::text(surf, "HP " + hp_text(sl->hp(), sl->damage) + "   Bits:", 14, 171, gfx::DARK);
                cardrender::draw_cost(surf, sl->genres(), 108, 171);
            }
        }
        gfx::tiny(surf, inputs::hint("ARROWS: MOVE  Z: DETAILS  X: BACK"), 370, 202, gfx::GRAY, std::nullopt,
                  Align::right);
        break;
    }
    default: break;
    }
}

void BattleScene::draw_attack_menu(Surface& surf) {
    // The attack list uses a taller window than the message box. With no active card only the
    // empty window shows.
    gfx::window(surf, Rect{4, 114, 376, 98}, "cream");
    const auto& active = game.p[0].active;
    if (!active) return;
    const auto& foe = game.p[1].active;   // none when the computer was seated with nothing
    const auto& attacks = active->d().attacks;
    int y = 122;
    // Attacks are listed 12 px apart and grayed out when can_attack refuses them.
    for (int i = 0; i < int(attacks.size()); ++i, y += 12) {
        const cards::Attack& a = attacks[std::size_t(i)];
        if (i == attack_sel) gfx::cursor_arrow(surf, 12, y, gfx::RED);
        const bool ok = game.can_attack(0, i);
        const Color c = ok ? gfx::BLACK : gfx::GRAY;
        gfx::text(surf, a.name, 22, y, c);
        cardrender::draw_cost(surf, a.cost, 124, y);
        const std::string label = cards::dmg_label(a);
        if (!label.empty()) gfx::text(surf, label, 174, y, c);
        // "CAN KO!" appears only for usable attacks against an existing foe, when the predicted
        // damage is positive and at least the foe's remaining HP.
        if (ok && foe) {
            const double pd = game.predict_damage(0, i);
            if (pd > 0 && pd >= double(foe->hp_left())) gfx::tiny(surf, "CAN KO!", 200, y + 1, gfx::RED);
        }
    }
    // The description starts no higher than y 152. For example, two attacks end at y 146, and 146
    // + 4 = 150 is raised to 152.
    y = std::max(y + 4, 152);
    draw_line(surf, 12, y - 3, 372, y - 3, Color(230, 196, 120));
    if (attack_sel >= 0 && attack_sel < int(attacks.size())) {
        const cards::Attack& a = attacks[std::size_t(attack_sel)];
        std::string desc = cards::describe(a);
        if (desc.empty()) desc = "No extra effect.";
        // On turn 1 the missing-bits note is skipped. The else branch then adds the game's block
        // reason instead.
        const std::vector<std::string> missing = engine::missing_for(active->genres(), a.cost);
        if (!missing.empty() && game.turn_no != 1)
            desc += "  Needs: " + join(missing, ", ") + " bit(s).";
        else if (!game.can_attack(0, attack_sel))
            desc += "  " + game.attack_block_reason(0, attack_sel);
        // The weakness note is added only when the foe's weakness equals the attacker's genre.
        if (foe) {
            const auto weak = foe->d().weakness();
            if (weak && *weak == active->d().genre)
                desc += "  Foe is weak to " + active->d().genre + "! (+" + std::to_string(cards::WEAK_BONUS) + ")";
        }
        const auto lines = gfx::FONT.wrap(desc, 352);
        for (std::size_t i = 0; i < lines.size() && i < 3; ++i)
            gfx::text(surf, lines[i], 16, y + 10 * int(i), gfx::DARK);
    }
    if (toast) gfx::text(surf, *toast, 16, 200, gfx::RED);
}

// ---- views ------------------------------------------------------------------------------

void BattleScene::draw_hand_view(Surface& surf, const std::vector<Card>& hand, const std::string& title, bool setup) {
    shade(surf, layer_, Color(10, 8, 30), 220);
    const int n = int(hand.size());
    // The selection is clamped so a shrunken or empty hand never indexes past the end. The n > 0
    // guards skip the preview for an empty hand.
    const int sel = std::clamp(hand_list.sel, 0, std::max(0, n - 1));
    if (n > 0) surf.blit(*cardrender::card_face(hand[std::size_t(sel)].cid(), hand[std::size_t(sel)].foil, t), 8, 8);
    gfx::window(surf, Rect{116, 6, 262, 116}, "blue");
    gfx::text(surf, title, 124, 11, gfx::YELLOW);
    gfx::tiny(surf, std::to_string(n) + " CARDS", 370, 12, gfx::LIGHT, std::nullopt, Align::right);
    // In setup only level-1 sprites get "CHOOSE". Otherwise each row shows its action label, put
    // in parentheses and dimmed when the action is not available.
    draw_card_rows(surf, hand, hand_list, [&](const Card& c, int y) {
        if (setup) {
            if (is_level1_sprite(c)) gfx::tiny(surf, "CHOOSE", 368, y + 2, gfx::YELLOW, std::nullopt, Align::right);
        } else {
            auto [label, ok] = card_action_label(c);
            gfx::tiny(surf, ok ? label : "(" + label + ")", 368, y + 2, ok ? gfx::YELLOW : Color(160, 160, 190),
                      std::nullopt, Align::right);
        }
    });
    ui::scrollbar(surf, 373, 22, 96, hand_list);
    gfx::window(surf, Rect{116, 126, 262, 86}, "cream");
    // The lower window shows the selected card's text lines.
    if (n > 0) draw_lines(surf, card_lines(hand[std::size_t(sel)].cid()), 124, 133, 246, 198);
    // A toast takes the hint's place at the bottom left.
    if (toast)
        gfx::text(surf, *toast, 8, 204, gfx::RED, gfx::BLACK);
    else
        gfx::tiny(surf, inputs::hint(setup ? "Z: CHOOSE" : "Z: USE   X: BACK"), 12, 206, gfx::LIGHT);
}

void BattleScene::draw_picker(Surface& surf) {
    shade(surf, layer_, Color(10, 8, 30), 220);
    // The backdrop is shaded even when no picker is open.
    if (!picker) return;
    const auto& cs = picker->cards;
    const int n = int(cs.size());
    const int sel = std::clamp(picker->list.sel, 0, std::max(0, n - 1));
    if (n > 0) surf.blit(*cardrender::full(cs[std::size_t(sel)].cid()), 8, 8);
    gfx::window(surf, Rect{116, 6, 262, 116}, "blue");
    gfx::text(surf, picker->prompt, 124, 11, gfx::YELLOW);
    // Picker rows show only the icon and name. The empty lambda adds no end column.
    draw_card_rows(surf, cs, picker->list, [](const Card&, int) {});
    gfx::window(surf, Rect{116, 126, 262, 86}, "cream");
    if (n > 0) draw_lines(surf, card_lines(cs[std::size_t(sel)].cid()), 124, 133, 246, 206);
}

void BattleScene::draw_detail(Surface& surf) {
    shade(surf, layer_, Color(10, 8, 30), 225);
    const Rect win{116, 6, 262, 204};
    // The stage detail shows the card and who played it. Without a stage in play only the shaded
    // backdrop remains.
    if (detail == STAGE_KEY) {
        if (!game.stage) return;
        const Card& st = *game.stage;
        surf.blit(*cardrender::card_face(st.cid(), st.foil, t), 8, 8);
        gfx::window(surf, win, "cream");
        gfx::text(surf, "Played by " + (game.stage_owner == 0 ? std::string("You") : game.p[1].name), 124, 13,
                  gfx::DARK);
        draw_lines(surf, card_lines(st.cid()), 124, 27, 246, 202);
        return;
    }
    // Slot details are read from the live game. An empty slot leaves only the shaded backdrop.
    const engine::Slot* sl = game.p[std::size_t(detail.first)].slot_at(detail.second);
    if (!sl) return;
    surf.blit(*cardrender::card_face(sl->card.cid(), sl->card.foil, t), 8, 8);
    gfx::window(surf, win, "cream");
    gfx::text(surf, "HP " + hp_text(sl->hp(), sl->damage), 124, 13, gfx::RED);
    const std::vector<std::string> sts = engine::status_names(sl->status);
    gfx::text(surf, "Status: " + (sts.empty() ? std::string("none") : statuses_upper(sts, ", ")), 206, 13, gfx::DARK);
    gfx::text(surf, "Bits:", 124, 25, gfx::BLACK);
    if (sl->bits.empty())
        gfx::text(surf, "none", 156, 25, gfx::GRAY);
    else
        cardrender::draw_cost(surf, sl->genres(), 156, 25);
    int y = 40;
    // The last card in under is named as the one leveled up from, and the text below moves down to
    // y 52.
    if (!sl->under.empty()) {
        gfx::text(surf, "Leveled up from " + sl->under.back().d().name, 124, 38, gfx::DARK);
        y = 52;
    }
    draw_lines(surf, card_lines(sl->card.cid()), 124, y, 246, 202);
}

void BattleScene::draw_end(Surface& surf) {
    // A lighter shade than the views, so the board stays visible behind the result.
    shade(surf, layer_, PURE_BLACK, 150);
    const bool won = game.winner == 0;
    gfx::window(surf, Rect{60, 50, 264, 92}, won ? "blue" : "red");
    gfx::big_text(surf, won ? "YOU WIN!" : "YOU LOSE...", 192, 64, won ? gfx::YELLOW : gfx::WHITE, 3, gfx::BLACK,
                  Align::center);
    const std::string& r = game.win_reason;
    std::string reason;
    // A win reason outside these four strings leaves the reason line blank.
    if (r == "kos")
        reason = "Knock-out goal reached!";
    else if (r == "no sprites")
        reason = "No sprites left to battle!";
    else if (r == "deck out")
        reason = "A deck ran out of cards!";
    else if (r == "forfeit")
        reason = won ? "Your opponent forfeited!" : "You forfeited the duel.";
    if (!reason.empty()) gfx::text(surf, reason, 192, 102, gfx::WHITE, std::nullopt, Align::center);
    // "Press Z" appears only once end_t passes 1.0, then blinks as int(3·t) alternates.
    if (end_t > 1.0 && int(3 * t) % 2 == 0) gfx::text(surf, "Press Z", 192, 122, gfx::YELLOW, std::nullopt, Align::center);
}

}  // namespace zt::battle
