/*
 * Runs the on-screen opening of one booster pack. The constructor settles the contents up front:
 * it sorts the cards commons first, then uncommons, then rares, with non-holos before holos within
 * a rarity, and adds every card to the game state. `update` moves `stage` through pack, tear,
 * deal, pick and summary, and `draw` dispatches on that same stage; `st_t` times the current stage
 * and is reset by `set_stage`, while `t` runs for the whole scene and drives animation. During
 * pick, `lift_next` makes the first unrevealed card the centre card `i` and `reveal` flips it.
 * Sparks, the flying strip and the white flash are advanced in `update` and drawn last by
 * `draw_overlays` in every stage.
 */
#include "collection/packopen.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/rng.hpp"
#include "platform/transform.hpp"

namespace zt::packopen {

namespace {

using gfx::Align;
using inputs::Action;
constexpr double PI = std::numbers::pi;
constexpr Color CLEAR{0, 0, 0, 0};
constexpr Color SHADOW_BLACK{0, 0, 0};   // the mascot's silhouette and the empty place
constexpr Color CRIMP{210, 210, 228};
constexpr Color SEAM{120, 120, 150};
constexpr Color RAY_LIGHT{255, 250, 200};
constexpr Color UNCOMMON_DISC{90, 222, 255};
constexpr Point CENTRE{192, 74};

// Anything other than "C" or "U" ranks 2, so rares and any other rarity sort last.
int rarity_rank(std::string_view r) { return r == "C" ? 0 : r == "U" ? 1 : 2; }

// Palette for holo bursts: the six rainbow colours plus white, so `rng.choice` lands on white
// about one spark in seven.
std::vector<Color> rainbow_and_white() {
    std::vector<Color> v(RAINBOW.begin(), RAINBOW.end());
    v.push_back(gfx::WHITE);
    return v;
}

// Scales each channel and truncates, so with k 0.3 a channel of 200 becomes 60.
Color times(Color c, double k) { return Color(int(c.r * k), int(c.g * k), int(c.b * k)); }

// `int(t * 3)` is even during [0, 1/3), [2/3, 1) and so on, so text shown under this blinks on and
// off every third of a second.
bool blink_on(double t) { return int(t * 3) % 2 == 0; }

}  // namespace

// Gravity is added to the velocity before the position moves with the new velocity. Returning
// false once the age reaches `life` is what makes `PackOpen::update` erase the spark.
bool Spark::update(double dt) {
    t += dt;
    vy += g * dt;
    x += vx * dt;
    y += vy * dt;
    return t < life;
}

PackOpen::PackOpen(app::App& app_, std::string_view kind_, app::Callback then_,
                   std::optional<decks::Booster> opened)
    : Scene(app_), then(std::move(then_)) {
    // The cards are added to the game state below, so there must be one.
    if (!app.state) throw std::logic_error("a pack opens into a game state");
    state::GameState& st = *app.state;
    // The stored `kind` is the resolved id; `PACKS.at` throws if it has no entry.
    kind = decks::resolve(kind_, &st.flags);
    const decks::PackInfo& info = decks::PACKS.at(kind);
    name = std::string(info.name);
    set = std::string(info.set);
    // A booster passed in replaces the random opening entirely.
    decks::Booster pack = opened ? std::move(*opened) : decks::open_pack_foils(kind);

    struct Pulled {
        std::string cid;
        bool holo;
    };
    std::vector<Pulled> pulled;
    // `pack.holo` holds indices into `pack.cards`, so each flag is paired with its card before
    // sorting moves the cards.
    for (std::size_t k = 0; k < pack.cards.size(); ++k)
        pulled.push_back({pack.cards[k], pack.holo.contains(int(k))});
    // The sort is stable, so cards with equal keys keep their pack order. For example, a pack [R,
    // C holo, C, U] becomes [C, C holo, U, R], which puts the best pulls last in the row.
    std::stable_sort(pulled.begin(), pulled.end(), [](const Pulled& a, const Pulled& b) {
        const int ra = rarity_rank(cards::get(a.cid).rarity), rb = rarity_rank(cards::get(b.cid).rarity);
        if (ra != rb) return ra < rb;
        return !a.holo && b.holo;
    });

    std::int64_t holos = 0;
    for (const Pulled& p : pulled) {
        cards.push_back(p.cid);
        foil.push_back(p.holo);
        // The owned count is read before `add_card`, so a card the player lacked is new. If the
        // same card comes twice in one pack, only the first copy is new.
        is_new.push_back(st.owned(p.cid) == 0);
        st.add_card(p.cid, 1, p.holo);
        if (p.holo) ++holos;
    }
    // Counted on every pack, so the entry exists from the first one on.
    st.stats["foils"] += holos;

    // `n` fixes the sizes of `revealed` and the row layout for the scene's whole life.
    n = int(cards.size());
    revealed.assign(std::size_t(n), false);
    col = cards::SET_COLOR.at(set);
    // `layer_` covers the full frame and `shine_` matches the pack. `rays_` is 140x90, which
    // `draw_pack` relies on when it places the opening at (70, 90) within it.
    layer_ = Surface(config::W, config::H, true);
    shine_ = Surface(PACK_RECT.w, PACK_RECT.h, true);
    rays_ = Surface(140, 90, true);
}

// ---- logic ----------------------------------------------------------------------------

void PackOpen::play(const std::string& sfx) {
    // Each sound is logged whether or not audio plays it.
    sfx_log.push_back(sfx);
    audio::sfx(sfx);
}

// The row is 50·n − 6 pixels wide (cards at a 50-pixel pitch, with no gap after the last) and
// centred on x 192. With n 6 the width is 294, so the first card sits at x 45 and the last at x
// 295.
Point PackOpen::row_pos(int k) const { return {192 - floordiv(50 * n - 6, 2) + 50 * k, ROW_Y}; }

// Every stage timeout in `update` measures from this reset.
void PackOpen::set_stage(std::string s) {
    stage = std::move(s);
    st_t = 0;
}

bool PackOpen::rare(int k) const { return cards::get(cards[std::size_t(k)]).rarity == "R"; }

int PackOpen::revealed_count() const { return int(std::count(revealed.begin(), revealed.end(), true)); }

void PackOpen::burst(double x, double y, const std::vector<Color>& colours, int count,
                     std::pair<double, double> speed, std::pair<double, double> life, double g,
                     std::pair<int, int> size) {
    // Each spark gets a random direction over the full circle, plus a random speed, life, colour
    // and size drawn from the given ranges.
    Rng& rng = flavour_rng();
    for (int k = 0; k < count; ++k) {
        const double dir = rng.uniform(0.0, 2 * PI);
        const double v = rng.uniform(speed.first, speed.second);
        const double lf = rng.uniform(life.first, life.second);
        const Color c = rng.choice(colours);
        const int sz = int(rng.randint(size.first, size.second));
        // The fields follow `Spark`'s order, with the age starting at 0.
        sparks.push_back(Spark{x, y, std::cos(dir) * v, std::sin(dir) * v, 0.0, lf, c, g, sz});
    }
}

// This takes the leftmost unrevealed card. Because of the constructor's sort, rares and holos come
// up last. When none are left, the scene goes to the summary.
void PackOpen::lift_next() {
    auto it = std::find(revealed.begin(), revealed.end(), false);
    if (it == revealed.end()) {
        set_stage("summary");
        play("select");
        return;
    }
    i = int(it - revealed.begin());
    set_stage("pick");
    // A rare or holo card gets a different sound as it lifts, before it is flipped.
    play(rare(i) || foil[std::size_t(i)] ? "status" : "whoosh");
}

void PackOpen::reveal() {
    revealed[std::size_t(i)] = true;
    // The stage stays "pick", but restarting `st_t` times the flip in `draw_face_up` and the 0.45
    // s wait before the next lift from this moment.
    st_t = 0;
    const std::string& rarity = cards::get(cards[std::size_t(i)]).rarity;
    const double cx = CENTRE.x, cy = CENTRE.y;
    // Foil is checked first, so a holo of any rarity gets the rainbow burst.
    if (foil[std::size_t(i)]) {
        play("holo");
        flash = 0.2;
        burst(cx, cy, rainbow_and_white(), 46, {60, 200});
    } else if (rarity == "R") {
        play("rare");
        flash = 0.2;
        burst(cx, cy, {gfx::YELLOW, gfx::WHITE, Color(255, 200, 80)}, 40, {60, 190});
    } else if (rarity == "U") {
        play("attach");
        burst(cx, cy, {gfx::CYAN, gfx::WHITE}, 16, {40, 110});
    } else {
        play("draw");
    }
}

void PackOpen::update(double dt, inputs::Input& inp) {
    t += dt;
    st_t += dt;
    // The flash counts down to zero and is clamped there.
    flash = std::max(0.0, flash - dt);
    // Each spark advances exactly once per frame here and is dropped once its life is spent.
    std::erase_if(sparks, [dt](Spark& s) { return !s.update(dt); });

    if (strip) {
        strip->vx *= 0.99;   // per frame, as the throw was tuned
        // The strip falls at 900 px/s² and spins at 400°/s.
        strip->vy += 900 * dt;
        strip->x += strip->vx * dt;
        strip->y += strip->vy * dt;
        strip->angle += 400 * dt;
    }

    if (stage == "pack") {
        // Presses in the first 0.3 s of the scene are ignored.
        if (inp.pressed[Action::a] && t > 0.3) {
            play("tear");
            set_stage("tear");
        }
    } else if (stage == "tear") {
        // `torn_` makes the strip, flash and burst happen once, 0.35 s into the tear. The strip
        // starts at the pack's top-left corner, moving right and upward.
        if (!torn_ && st_t > 0.35) {
            torn_ = true;
            play("pack");
            strip = Strip{152, 16, 140, -200, 0};
            flash = 0.15;
            burst(192, 24, rainbow_and_white(), 40, {60, 180}, {0.5, 1.1}, 120);
        }
        // The tear lasts 0.75 s, including 0.4 s after the strip flies off.
        if (st_t > 0.75) {
            set_stage("deal");
            play("whoosh");
        }
    } else if (stage == "deal") {
        // Card k starts 0.15·k s in and flies for 0.3 s, so the last card lands at 0.15·n + 0.15
        // s. The extra 0.2 s is a pause; with n 6 the deal ends at 1.25 s.
        if (st_t > 0.15 * n + 0.35) {
            strip.reset();
            // `lift_next` overrides this stage, going straight to the summary if the pack has no
            // cards.
            set_stage("pick");
            lift_next();
        }
    } else if (stage == "pick") {
        // B reveals every remaining card at once, with no flip effects or sounds for them.
        if (inp.pressed[Action::b]) {
            revealed.assign(std::size_t(n), true);
            play("select");
            set_stage("summary");
        } else if (inp.pressed[Action::a] && st_t > 0.25) {
            if (!revealed[std::size_t(i)])
                reveal();
            else if (st_t > 0.45)
                lift_next();
        }
    } else if (stage == "summary") {
        // Checking `transitioning` keeps a second press during the fade from popping the scene
        // again.
        if ((inp.pressed[Action::a] || inp.pressed[Action::b]) && st_t > 0.4 && !app.transitioning())
            app.pop(true, app::BLACK_FADE, then);
    }
}

// ---- the pack picture -----------------------------------------------------------------

const Surface& PackOpen::pack_picture() {
    // An empty `pack_` means the picture has not been built yet.
    if (!pack_.empty()) return pack_;
    const int W = PACK_RECT.w, H = PACK_RECT.h;
    Surface p(W, H, true);
    const Color dark = gfx::darken(col, 0.6);
    // A black border is drawn first, then the set colour inset by 2 px.
    draw_rounded_rect(p, {0, 0, W, H}, gfx::BLACK, 3);
    draw_rounded_rect(p, {2, 2, W - 4, H - 4}, col, 2);
    const Color stripe = gfx::mix(col, dark, 0.5);
    // Stripes run every 6 px from y 4 to 118. The 4-px light band at the left edge and dark band
    // at the right edge shade the pack.
    for (int y = 4; y <= 118; y += 6) draw_line(p, 2, y, 77, y, stripe);
    p.fill(gfx::lighten(col, 0.35), {2, 2, 4, 120});
    p.fill(dark, {74, 2, 4, 120});
    // Crimped ends: teeth along both sealed edges.
    for (int x = 0; x < W; x += 4) {
        // Triangles 3 px wide, every 4 px, point 5 px inward from the top and bottom edges.
        draw_polygon(p, std::vector<PointF>{{double(x), 0}, {x + 3.0, 0}, {x + 1.5, 5}}, CRIMP);
        draw_polygon(p, std::vector<PointF>{{double(x), H - 1.0}, {x + 3.0, H - 1.0}, {x + 1.5, H - 6.0}}, CRIMP);
    }
    // Seam lines at rows 7 and 116 mark the crimps; the top 10 rows later become the torn strip.
    draw_line(p, 0, 7, W - 1, 7, SEAM);
    draw_line(p, 0, 116, W - 1, 116, SEAM);
    // The logo panel.
    draw_rounded_rect(p, {8, 14, 64, 36}, gfx::BLACK, 3);
    draw_rounded_rect(p, {9, 15, 62, 34}, gfx::NAVY, 2);
    gfx::tiny(p, "ZENT", 40, 19, gfx::YELLOW, std::nullopt, Align::center);
    gfx::tiny(p, "ORRA", 40, 27, gfx::CYAN, std::nullopt, Align::center);
    gfx::tiny(p, cards::SET_NAME.at(set), 40, 38, gfx::WHITE, std::nullopt, Align::center);
    cardrender::set_symbol(p, set, 36, 51);
    // The mascot with a soft drop shadow.
    const gfx::Image art = cardrender::art(cards::SET_MASCOT.at(set), 3);
    // The shadow goes 2 px down and right at alpha 80 and is drawn before the art so the art
    // covers it.
    Surface sil = silhouette(*art, SHADOW_BLACK);
    sil.set_surface_alpha(80);
    p.blit(sil, 18, 58);
    p.blit(*art, 16, 56);
    gfx::tiny(p, "6 CARDS", 40, 108, gfx::darken(col, 0.4), std::nullopt, Align::center);
    pack_ = std::move(p);
    // `strip_img_` exists only after this runs, which is why `draw_overlays` calls `pack_picture`
    // before using it.
    strip_img_ = crop(pack_, {0, 0, W, 10});
    return pack_;
}

// ---- drawing --------------------------------------------------------------------------

void PackOpen::glow(Surface& surf, const Rect& r, Color c, int a, int radius) {
    // Only the part of the glow inside the frame is cleared and blitted; a glow fully off-screen
    // draws nothing.
    const Rect cr = r.intersect(layer_.rect());
    if (cr.empty()) return;
    layer_.fill(CLEAR, cr);
    draw_rounded_rect(layer_, r, c.with_alpha(a), radius);
    // `layer_` shares the frame's coordinates, so copying region `cr` to `cr`'s position lines the
    // shape up with `surf`.
    surf.blit(layer_, cr.x, cr.y, cr);
}

void PackOpen::draw(Surface& surf) {
    // The background is a checker at 30% and 40% of the set colour, with `int(t * 20)` passed as
    // its offset.
    const Color c1 = times(col, 0.3), c2 = times(col, 0.4);
    gfx::checker(surf, surf.rect(), c1, c2, 16, int(t * 20));

    if (stage == "pack" || stage == "tear") {
        draw_pack(surf);
        gfx::text(surf, name, 192, 160, gfx::WHITE, gfx::BLACK, Align::center);
        if (stage == "pack" && blink_on(t))
            gfx::text(surf, inputs::hint("Press Z to tear it open!"), 192, 176, gfx::YELLOW, gfx::BLACK,
                      Align::center);
    } else if (stage == "deal") {
        draw_deal(surf);
    } else if (stage == "pick") {
        draw_row(surf);
        draw_centre(surf);
    } else {
        draw_summary(surf);
    }
    // Overlays are drawn on top in every stage.
    draw_overlays(surf);
}

void PackOpen::draw_pack(Surface& surf) {
    const Surface& pic = pack_picture();
    int dx = 0, dy = 0;
    if (stage == "pack") {
        // While sealed, the pack bobs up to 2 px. During the tear it shakes with an amplitude that
        // grows 12 px/s up to 4 px, half as much vertically.
        dy = int(std::sin(4 * t) * 2);
    } else {
        const double a = std::min(4.0, 12 * st_t);
        Rng& rng = flavour_rng();
        dx = int(rng.uniform(-a, a));
        dy = int(0.5 * rng.uniform(-a, a));
    }
    const Rect r = PACK_RECT.moved(dx, dy);
    glow(surf, r.inflated(12, 12), gfx::lighten(col, 0.4), 50, 12);
    if (torn_) {
        // Light pours out of the opening.
        const double ox = r.x + r.w / 2.0, oy = r.y + 10;
        // The ray surface is placed so the opening falls at its bottom centre (70, 90), letting
        // the rays point upward within it.
        const int lx = int(ox) - 70, ly = int(oy) - 90;
        rays_.fill(CLEAR);
        const double bx = ox - lx, by = oy - ly;
        for (int k = 0; k < 7; ++k) {
            // Seven rays fan around straight up, 0.25 rad apart (±0.75 rad), each wobbling 0.05
            // rad. Each ray is 12 px wide at the base and widens to ±0.08 rad at 120 px.
            const double d = -PI / 2 + (k - 3) * 0.25 + 0.05 * std::sin(3 * t + k);
            draw_polygon(rays_,
                         std::vector<PointF>{{bx - 6, by},
                                             {bx + 6, by},
                                             {bx + 120 * std::cos(d + 0.08), by + 120 * std::sin(d + 0.08)},
                                             {bx + 120 * std::cos(d - 0.08), by + 120 * std::sin(d - 0.08)}},
                         RAY_LIGHT.with_alpha(90));
        }
        surf.blit(rays_, lx, ly);
        // After the tear only rows 10 onward are drawn, since the top 10 rows are the flying
        // strip.
        surf.blit(pic, r.x, r.y + 10, Rect{0, 10, r.w, r.h - 10});
    } else {
        surf.blit(pic, r.x, r.y);
    }
    if (stage == "pack") {
        shine_.fill(CLEAR);
        // The shine position cycles 0–130 at 70 px/s, shifted by −25, so it enters left of the
        // pack and leaves past its right edge about every 1.86 s. Its five adjacent lines slant 24
        // px to the left going down.
        const int s = int(floormod(70 * t, 130.0)) - 25;
        for (int k = 0; k < 5; ++k) draw_line(shine_, s + k, 8, s + k - 24, 116, gfx::WHITE.with_alpha(110));
        surf.blit(shine_, r.x, r.y);
    }
}

void PackOpen::draw_deal(Surface& surf) {
    const gfx::Image small = cardrender::back();
    for (int k = 0; k < n; ++k) {
        // Cards leave 0.15 s apart and each flies 0.3 s from (170, 46) with cubic ease-out, lifted
        // by an arc up to 20 px. At p 0.5, e is 0.875 and the lift is the full 20 px.
        const double since = st_t - 0.15 * k;
        if (since < 0) continue;
        const double p = std::min(1.0, since / 0.3);
        const double e = 1 - std::pow(1 - p, 3);
        const Point to = row_pos(k);
        const double x = 170 + (to.x - 170) * e;
        const double y = 46 + (to.y - 46) * e - std::sin(p * PI) * 20;
        surf.blit(*small, int(x), int(y));
    }
    // The emptied pack fades away over the dealt cards; its pixels stay as made.
    pack_picture();
    // Alpha falls 400 per second, so the pack is gone by about 0.64 s. It is reset to 255
    // afterwards so later blits of `pack_` draw opaque.
    pack_.set_surface_alpha(std::max(0, 255 - int(400 * st_t)));
    surf.blit(pack_, PACK_RECT.x, PACK_RECT.y + 10, Rect{0, 10, PACK_RECT.w, PACK_RECT.h - 10});
    pack_.set_surface_alpha(255);
}

void PackOpen::draw_row(Surface& surf) {
    const gfx::Image small = cardrender::back();
    for (int k = 0; k < n; ++k) {
        const Point p = row_pos(k);
        const Rect r{p.x, p.y, cardrender::MINI_W, cardrender::MINI_H};
        // The centre card's place in the row shows as a dark empty rounded rectangle.
        if (k == i) {
            draw_rounded_rect(surf, r, SHADOW_BLACK, 4, 1);
        } else if (revealed[std::size_t(k)]) {
            surf.blit(*cardrender::card_mini(cards[std::size_t(k)], foil[std::size_t(k)], t), p.x, p.y);
        } else {
            // Unrevealed holos and rares pulse with alpha 60–140, each phase-shifted by its index.
            // Holos cycle through the rainbow at 8 colours per second.
            if (foil[std::size_t(k)] || rare(k)) {
                const double pulse = 0.5 + 0.5 * std::sin(5 * t + k);
                const Color c = foil[std::size_t(k)] ? RAINBOW[std::size_t(int(8 * t) % 6)] : gfx::YELLOW;
                glow(surf, r.inflated(4, 4), c, int(60 + 80 * pulse), 6);
            }
            surf.blit(*small, p.x, p.y);
        }
    }
}

void PackOpen::draw_centre(Surface& surf) {
    if (revealed[std::size_t(i)]) {
        draw_face_up(surf);
    } else {
        // Over 0.22 s with quadratic ease-out, the card grows from 44x58 to 100x140 while moving
        // from its row slot toward the centre.
        const double p = std::min(1.0, st_t / 0.22);
        const double e = 1 - (1 - p) * (1 - p);
        const int w = int(44 + 56 * e), h = int(58 + 82 * e);
        const Point from = row_pos(i);
        // Toward the full-size card's place, which the grown card then fills exactly.
        const Point to{CENTRE.x - cardrender::FULL_W / 2, CENTRE.y - cardrender::FULL_H / 2};
        int x = int(from.x + (to.x - from.x) * e);
        const int y = int(from.y + (to.y - from.y) * e);
        const bool holo = foil[std::size_t(i)];
        // Once fully grown, a holo or rare card jitters ±1.5 px sideways until it is flipped.
        if (p >= 1 && (holo || rare(i))) x += int(std::sin(40 * t) * 1.5);
        if (holo || rare(i)) {
            const Color c = holo ? RAINBOW[std::size_t(int(10 * t) % 6)] : gfx::YELLOW;
            glow(surf, Rect{x, y, w, h}.inflated(8, 8), c, 90, 10);
        }
        surf.blit(scale_to(*cardrender::back(cardrender::FULL_W, cardrender::FULL_H), w, h), x, y);
        if (p >= 1 && blink_on(t)) {
            gfx::text(surf, inputs::hint("Press Z"), 318, 70, gfx::YELLOW, gfx::BLACK, Align::center);
            gfx::text(surf, "to flip!", 318, 82, gfx::YELLOW, gfx::BLACK, Align::center);
        }
    }
    // The revealed count over the total is shown top right.
    gfx::tiny(surf, std::to_string(revealed_count()) + "/" + std::to_string(n), 376, 6, gfx::WHITE, gfx::BLACK,
              Align::right);
}

void PackOpen::draw_face_up(Surface& surf) {
    const std::string& cid = cards[std::size_t(i)];
    const cards::CardDef& def = cards::get(cid);
    const bool holo = foil[std::size_t(i)];
    const double cx = CENTRE.x, cy = CENTRE.y;

    // A holo or rare gets 14 wedges 220 px long and 0.2 rad wide, turning at 0.8 rad/s, each
    // colour passed through `gfx::mix` with the set colour at 0.35.
    if (holo || def.rarity == "R") {
        for (int k = 0; k < 14; ++k) {
            const double d = k * 2 * PI / 14 + 0.8 * t;
            const Color base = holo ? RAINBOW[std::size_t(k % 6)] : (k % 2 ? Color(255, 220, 90) : Color(255, 170, 60));
            draw_polygon(surf,
                         std::vector<PointF>{{cx, cy},
                                             {cx + 220 * std::cos(d - 0.1), cy + 220 * std::sin(d - 0.1)},
                                             {cx + 220 * std::cos(d + 0.1), cy + 220 * std::sin(d + 0.1)}},
                         gfx::mix(base, col, 0.35));
        }
    } else if (def.rarity == "U") {
        // An uncommon gets three concentric translucent discs whose radius pulses between 73 and
        // 83, with each inner disc 12 px smaller and more opaque. `layer_` is cleared whole here,
        // so it is blitted whole.
        const int r = int(78 + 5 * std::sin(6 * t));
        layer_.fill(CLEAR);
        draw_circle(layer_, CENTRE.x, CENTRE.y, r, UNCOMMON_DISC.with_alpha(40));
        draw_circle(layer_, CENTRE.x, CENTRE.y, r - 12, UNCOMMON_DISC.with_alpha(60));
        draw_circle(layer_, CENTRE.x, CENTRE.y, r - 24, UNCOMMON_DISC.with_alpha(90));
        surf.blit(layer_, 0, 0);
    }

    // The width follows |cos(prog·π)|: 100 at the start, 0 at prog 0.5, and back to 100 at 1,
    // showing the back before the midpoint and the face after. At prog 0.25 the width is 70.
    const double prog = std::min(1.0, st_t / 0.3);
    const int w = int(100 * std::abs(std::cos(prog * PI)));
    // After the flip comes a 0.2 s hop of up to 4 px upward.
    const int bounce = prog < 1 ? 0 : int(-4 * std::sin(std::min(1.0, (st_t - 0.3) / 0.2) * PI));
    // Widths of 0 or 1 at the turn are skipped.
    if (w > 1) {
        const gfx::Image img = prog < 0.5 ? cardrender::back(cardrender::FULL_W, cardrender::FULL_H)
                                          : cardrender::card_face(cid, holo, t);
        surf.blit(scale_to(*img, w, cardrender::FULL_H), 192 - w / 2, 4 + bounce);
    }
    if (prog >= 1) {
        if (is_new[std::size_t(i)])
            gfx::big_text(surf, "NEW!", 258, 12, gfx::YELLOW, st_t - 0.3 < 0.12 ? 3 : 2, gfx::RED);
        if (holo) {
            const std::array<std::string_view, 2> words{"HOLO", "FOIL!"};
            for (int l = 0; l < 2; ++l) {
                const std::string_view word = words[std::size_t(l)];
                for (int j = 0; j < int(word.size()); ++j) {
                    // Letters sit 12 px apart, centred on x 66 (a four-letter word starts at x
                    // 42). Each letter bobs 2 px with its own phase and steps through the rainbow.
                    const int x = 66 - 6 * int(word.size()) + 12 * j;
                    const int y = 34 + 20 * l + int(2 * std::sin(6 * t + 0.6 * j + l));
                    const Color c = RAINBOW[std::size_t((j + 2 * l + int(8 * t)) % 6)];
                    gfx::big_text(surf, word.substr(std::size_t(j), 1), x, y, c, 2, gfx::BLACK);
                }
            }
        } else if (def.rarity == "R") {
            gfx::big_text(surf, "RARE!", 66, 46, gfx::YELLOW, 2, gfx::BLACK, Align::center);
        }
        // Any rarity other than C or U is labelled Rare, matching `rarity_rank`.
        const auto [word, word_col] = def.rarity == "C"   ? std::pair{"Common", gfx::LIGHT}
                                      : def.rarity == "U" ? std::pair{"Uncommon", gfx::CYAN}
                                                          : std::pair{"Rare", gfx::YELLOW};
        gfx::text(surf, word, 66, 82, word_col, gfx::BLACK, Align::center);
        const auto [num, size] = cards::set_number(cid);
        gfx::tiny(surf,
                  std::string(cards::SET_NAME.at(def.set)) + "  " + std::to_string(num) + "/" + std::to_string(size),
                  66, 94, gfx::lighten(cards::SET_COLOR.at(def.set), 0.4), gfx::BLACK, Align::center);
        // The count already includes the copies added when the scene was built.
        gfx::tiny(surf, "YOU OWN " + std::to_string(app.state->owned(cid)), 66, 104, gfx::LIGHT, gfx::BLACK,
                  Align::center);
    }
    // Hints appear after 0.45 s, the same wait `update` needs before the next lift.
    if (st_t > 0.45 && blink_on(t)) {
        const bool more = revealed_count() < n;
        gfx::text(surf, inputs::hint(more ? "Z: next" : "Z: finish"), 318, 70, gfx::WHITE, std::nullopt,
                  Align::center);
        if (more) gfx::text(surf, inputs::hint("X: flip all"), 318, 82, gfx::LIGHT, std::nullopt, Align::center);
    }
}

void PackOpen::draw_summary(Surface& surf) {
    gfx::big_text(surf, "YOU GOT:", 192, 8, gfx::WHITE, 2, gfx::BLACK, Align::center);
    // Summary columns are 58 px apart, and the row is 58·n − 14 wide, centred on 192; with n 6 the
    // left edge is x 25.
    const int left = 192 - floordiv(58 * n - 14, 2);
    for (int k = 0; k < n; ++k) {
        const std::string& cid = cards[std::size_t(k)];
        const bool holo = foil[std::size_t(k)];
        const int x = left + 58 * k;
        const int y = 44 + (holo ? int(2 * std::sin(3 * t + 0.8 * k)) : 0);
        if (holo || rare(k)) {
            const Color c = holo ? RAINBOW[std::size_t(int(8 * t + k) % 6)] : gfx::YELLOW;
            glow(surf, Rect{x, y, cardrender::MINI_W, cardrender::MINI_H}.inflated(4, 4), c, 90, 6);
        }
        surf.blit(*cardrender::card_mini(cid, holo, t), x, y);
        // Names wrap at 56 px, and at most two lines are shown.
        std::vector<std::string> lines = gfx::FONT.wrap(cards::get(cid).name, 56);
        for (std::size_t l = 0; l < lines.size() && l < 2; ++l)
            gfx::tiny(surf, lines[l], x + 22, 108 + 7 * int(l), gfx::WHITE, gfx::BLACK, Align::center);
        // Tags stack upward from y 34: NEW at 34, and HOLO moves up to 27 when both apply.
        int tag_y = 34;
        if (is_new[std::size_t(k)]) {
            gfx::tiny(surf, "NEW", x + 22, tag_y, gfx::YELLOW, gfx::BLACK, Align::center);
            tag_y -= 7;
        }
        if (holo) gfx::tiny(surf, "HOLO", x + 22, tag_y, gfx::CYAN, gfx::BLACK, Align::center);
    }
    gfx::text(surf, "Cards added to your collection!", 192, 140, gfx::LIGHT, gfx::BLACK, Align::center);
    if (st_t > 0.4 && blink_on(t))
        gfx::text(surf, inputs::hint("Press Z"), 192, 190, gfx::YELLOW, gfx::BLACK, Align::center);
}

void PackOpen::draw_overlays(Surface& surf) {
    for (const Spark& s : sparks) {
        // In the last 30% of its life, a spark is skipped on alternate thirtieths of a second so
        // it flickers out.
        if (s.t > 0.7 * s.life && int(30 * s.t) % 2 == 1) continue;
        surf.fill(s.col, Rect{int(s.x), int(s.y), s.size, s.size});
    }
    // The strip stops being drawn once it falls below y 236. Calling `pack_picture` makes sure
    // `strip_img_` exists first.
    if (strip && strip->y <= 236) {
        pack_picture();
        // The platform turns counter-clockwise for positive angles.
        surf.blit(rotate(strip_img_, -strip->angle), int(strip->x), int(strip->y));
    }
    if (flash > 0) {
        // The flash alpha scales with the time left: 220 at 0.2 s, so the tear's 0.15 s flash
        // starts at 165.
        layer_.fill(gfx::WHITE.with_alpha(int(220 * flash / 0.2)));
        surf.blit(layer_, 0, 0);
    }
}

}  // namespace zt::packopen
