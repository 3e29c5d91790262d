// Card images: the image cache, art, icons, backs, faces and field cards.
#include "cards/cardrender.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "cards/cardart.hpp"
#include "cards/cardrender_internal.hpp"
#include "shell/config.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"

namespace zt::cardrender {

using gfx::BLACK;
using gfx::darken;
using gfx::FONT;
using gfx::lighten;
using gfx::TINY;
using gfx::WHITE;

namespace detail {

// ---- the image cache --------------------------------------------------------------

namespace {

// Owning cache key. kind names the image family ("art", "icon", "back", "full" and so on); a, b
// and n1..n3 hold whatever that family needs, and unused parts stay empty or zero so that equal
// requests build equal keys.
struct Key {
    std::string kind, a, b;
    int n1 = 0, n2 = 0, n3 = 0;
};

// Orders by kind, then a, then b, then the three numbers. It uses views over the owned strings so
// a stored Key and a lookup KeyView compare as the same tuple.
auto tie_of(const Key& k) {
    return std::make_tuple(std::string_view(k.kind), std::string_view(k.a), std::string_view(k.b),
                           k.n1, k.n2, k.n3);
}
// The same tuple order for a lookup view. It must match the Key overload field for field, or find
// would miss entries that are present.
auto tie_of(const KeyView& k) { return std::make_tuple(k.kind, k.a, k.b, k.n1, k.n2, k.n3); }

// Looked up by view so that a per-frame request allocates nothing.
struct KeyLess {
    using is_transparent = void;
    // Templated on both sides and marked is_transparent, so std::map::find can compare a stored
    // Key directly against a KeyView without first building an owning Key.
    template <class L, class R> bool operator()(const L& l, const R& r) const {
        return tie_of(l) < tie_of(r);
    }
};

// A function-local static, so it is built on first use. Entries are only ever added or overwritten
// here, never erased.
std::map<Key, Image, KeyLess>& image_cache() {
    static std::map<Key, Image, KeyLess> cache;
    return cache;
}

}  // namespace

// Returns a pointer into the map node. std::map never moves nodes on insert, so the pointer stays
// valid; a later cache_put on the same key replaces the value it points to.
const Image* cache_find(const KeyView& k) {
    auto& cache = image_cache();
    auto it = cache.find(k);
    return it == cache.end() ? nullptr : &it->second;
}

// Copies the views into owned strings only on a miss. It returns the stored value, so callers can
// cache and return in one step. A null Image may be stored; ai_native relies on this to remember
// that a picture is absent.
const Image& cache_put(const KeyView& k, Image img) {
    Key key{std::string(k.kind), std::string(k.a), std::string(k.b), k.n1, k.n2, k.n3};
    return image_cache().insert_or_assign(std::move(key), std::move(img)).first->second;
}

// Every copy of the returned Image points at one immutable Surface, so cached images are shared
// rather than duplicated.
Image share(Surface s) { return std::make_shared<const Surface>(std::move(s)); }

// ---- art and icon rows --------------------------------------------------------------

std::optional<gfx::Rows> art_rows(std::string_view cid) {
    // Null when the id names no card, or when the card's art key is absent from the art table; in
    // both cases art() falls back to a "?" sprite.
    const cards::CardDef* def = cards::CARDS.find(cid);
    if (!def) return std::nullopt;
    const cardart::ArtTable& table = cardart::ART();
    auto it = table.find(def->art);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// Forwards to the art table's icon lookup, which throws std::out_of_range for any word other than
// a genre or "ANY".
gfx::Rows genre_icon_rows(std::string_view genre) { return cardart::icon_rows(genre); }

}  // namespace detail

using namespace detail;

// ---- optional card pictures -----------------------------------------------------------

namespace {

// Looks for <folder>/<cid>.png. The error_code overload makes a missing folder or an unreadable
// path yield nullopt instead of throwing. A failed decode or an empty image is also treated as no
// picture.
std::optional<Surface> read_picture(const std::string& folder, std::string_view cid) {
    std::filesystem::path p = std::filesystem::path(folder) / (std::string(cid) + ".png");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
    std::optional<Surface> pic = read_png(p.string());
    if (!pic || pic->empty()) return std::nullopt;
    return pic;
}

// The native picture of a card, or null; the answer is cached either way.
Image ai_native(std::string_view cid) {
    // Keyed by id only. The native picture does not depend on scale, so each file is read at most
    // once however many scales are requested.
    const KeyView k{"ai", cid};
    if (const Image* hit = cache_find(k)) return *hit;
    std::optional<Surface> pic = read_picture(std::string(config::AI_ART_DIR), cid);
    // Caching nullptr for a missing file means later calls hit the cache and skip the filesystem
    // check.
    return cache_put(k, pic ? share(std::move(*pic)) : nullptr);
}

}  // namespace

// Scales the picture to fit a transparent 16*scale square, keeping its aspect ratio, and centres
// it. For example, a 40x20 picture at scale 3 gives side 48 and k 1.2, so it is resized to 48x24
// and placed at (0, 12). The max(1, …) keeps a very thin picture at least one pixel wide.
Surface fit_picture(const Surface& pic, int scale) {
    const int side = 16 * scale;
    Surface out(side, side, true);
    const int big = std::max(pic.width(), pic.height());
    // A zero-sized picture yields the empty transparent square rather than dividing by zero.
    if (big <= 0) return out;
    const double k = double(side) / double(big);
    const int nw = std::max(1, round_int(pic.width() * k));
    const int nh = std::max(1, round_int(pic.height() * k));
    Surface fitted = scale_to(pic, nw, nh);
    out.blit(fitted, floordiv(side - nw, 2), floordiv(side - nh, 2), Blend::Copy);
    return out;
}

// Unlike ai_native, this reads from any folder and caches nothing.
std::optional<Surface> picture_art(const std::string& folder, std::string_view cid, int scale) {
    std::optional<Surface> pic = read_picture(folder, cid);
    if (!pic) return std::nullopt;
    return fit_picture(*pic, scale);
}

// ---- art, icons ---------------------------------------------------------------------

Image art(std::string_view cid, int scale) {
    // The cache key includes the scale, so each scale is built and stored separately. A picture
    // from the AI folder, when enabled, wins over the drawn rows.
    if (scale < 1) throw std::invalid_argument("art scale below 1");
    const KeyView k{"art", cid, {}, scale};
    if (const Image* hit = cache_find(k)) return *hit;
    if (config::USE_AI_ART) {
        // The fitted picture is stored under the "art" key, so on later calls this branch is
        // skipped entirely.
        if (Image pic = ai_native(cid)) return cache_put(k, share(fit_picture(*pic, scale)));
    }
    std::optional<gfx::Rows> rows = art_rows(cid);
    // An unknown card, an unknown art key or an empty row list all draw a single "?" row, so art()
    // never fails for a bad id.
    if (!rows || rows->empty()) rows = gfx::Rows{"?"};
    Image shaded = gfx::shaded_sprite(*rows);
    Surface square(16, 16, true);
    // floordiv centres the shaded sprite in 16x16. A sprite larger than 16 would get a negative
    // offset and be clipped evenly on both sides.
    square.blit(*shaded, floordiv(16 - shaded->width(), 2), floordiv(16 - shaded->height(), 2), Blend::Copy);
    // At scale 1 the square is moved rather than rescaled.
    return cache_put(k, share(scale == 1 ? std::move(square) : scale_by(square, scale)));
}

Image icon(std::string_view genre) {
    const KeyView k{"icon", genre};
    if (const Image* hit = cache_find(k)) return *hit;
    // An unknown genre throws before anything is cached, so each such call repeats the lookup and
    // throws again.
    return cache_put(k, share(Surface(*gfx::sprite(genre_icon_rows(genre)))));
}

namespace {

// A 7x7 badge with a black rounded outline and a 5x5 interior fill. A stage gets a white triangle;
// otherwise three white pixels in column 3, at rows 2, 3 and 5, leaving a gap at row 4.
Surface type_mark(Color inside, bool stage) {
    Surface s(7, 7, true);
    draw_rounded_rect(s, Rect{0, 0, 7, 7}, BLACK, 1);
    s.fill(inside, Rect{1, 1, 5, 5});
    if (stage) {
        draw_polygon(s, std::vector<Point>{{1, 5}, {3, 2}, {5, 5}}, WHITE);
    } else {
        s.set(3, 2, WHITE);
        s.set(3, 3, WHITE);
        s.set(3, 5, WHITE);
    }
    return s;
}

}  // namespace

// Cheat and stage cards get a coloured type mark (orange for cheats, teal with a triangle for
// stages). Every other card, including an unknown id, gets its genre icon, or the ANY icon when
// the card is not found.
Image list_icon(std::string_view cid) {
    const cards::CardDef* def = cards::CARDS.find(cid);
    const bool cheat = def && def->kind == "cheat";
    const bool stage = def && def->kind == "stage";
    if (!cheat && !stage) return icon(def ? std::string_view(def->genre) : cards::ANY);
    const KeyView k{"licon", cheat ? "cheat" : "stage"};
    if (const Image* hit = cache_find(k)) return *hit;
    // Only two "licon" entries can ever exist, one per kind, because the key does not include the
    // card id.
    return cache_put(k, share(cheat ? type_mark({255, 142, 40}, false) : type_mark({40, 190, 160}, true)));
}

// Draws one genre icon per cost entry, 8 columns apart (a 7-wide icon plus a gap), and returns the
// x just past the last one. For example, three entries from x 7 return 31; an empty cost returns x
// unchanged.
int draw_cost(Surface& target, const std::vector<std::string>& cost, int x, int y) {
    for (const std::string& g : cost) {
        target.blit(*icon(g), x, y);
        x += 8;
    }
    return x;
}

// ---- set symbols and rarity marks ----------------------------------------------------

namespace {

// A set's 7x7 glyph, where '#' marks a lit pixel.
struct SetGlyph {
    std::string_view set;
    std::array<std::string_view, 7> rows;
};

constexpr std::array<SetGlyph, 3> SET_GLYPH{{
    {"base", {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."}},
    {"bonus", {"...#...", "...#...", "#######", ".#####.", "..###..", ".##.##.", ".#...#."}},
    {"boss", {".#####.", "#######", "#..#..#", "#######", ".##.##.", "..###..", "..#.#.."}},
}};

}  // namespace

// A 9x9 badge: black outline, interior in the darkened set colour, glyph pixels in the lightened
// colour. An unknown set uses a grey-blue fallback colour and, with no matching glyph, stays a
// plain badge.
void set_symbol(Surface& target, std::string_view set_id, int x, int y) {
    const Color* col = cards::SET_COLOR.find(set_id);
    const Color c = col ? *col : Color(200, 200, 220);
    draw_rounded_rect(target, Rect{x, y, 9, 9}, BLACK, 2);
    target.fill(darken(c, 0.45), Rect{x + 1, y + 1, 7, 7});
    const Color lit = lighten(c, 0.45);
    for (const SetGlyph& g : SET_GLYPH) {
        if (g.set != set_id) continue;
        for (int row = 0; row < 7; ++row)
            for (int col2 = 0; col2 < 7; ++col2)
                if (g.rows[std::size_t(row)][std::size_t(col2)] == '#') target.set(x + 1 + col2, y + 1 + row, lit);
    }
}

// "C" draws a grey disc with a black rim, "U" a cyan diamond inside a black one, and "R" a font
// glyph drawn twice, with the black copy offset one pixel right and down as a shadow. Any other
// rarity draws nothing.
void rarity_icon(Surface& target, std::string_view rarity, int x, int y) {
    if (rarity == "C") {
        draw_circle(target, x + 3, y + 3, 3, BLACK);
        draw_circle(target, x + 3, y + 3, 2, Color(200, 200, 214));
    } else if (rarity == "U") {
        draw_polygon(target, std::vector<Point>{{x + 3, y}, {x + 6, y + 3}, {x + 3, y + 6}, {x, y + 3}}, BLACK);
        draw_polygon(target, std::vector<Point>{{x + 3, y + 1}, {x + 5, y + 3}, {x + 3, y + 5}, {x + 1, y + 3}},
                     Color(90, 222, 255));
    } else if (rarity == "R") {
        FONT.draw(target, "\x02", x + 1, y, BLACK);
        FONT.draw(target, "\x02", x, y - 1, Color(255, 224, 56));
    }
}

// ---- frame pieces ---------------------------------------------------------------------

namespace detail {

// Draws a black outline, then the colour one pixel in, then bevel edges: light on the top and
// left, dark on the bottom and right. The edges start 2 pixels after and stop 3 pixels before the
// corners so the rounded corners stay clear. Rare cards add a gold ring two pixels in.
void bevel_frame(Surface& s, const Rect& r, Color c, int radius, bool gold) {
    draw_rounded_rect(s, r, BLACK, radius);
    const Rect f = r.inflated(-1, -1);
    draw_rounded_rect(s, f, c, radius - 1);
    const int left = f.x, top = f.y, right = f.right() - 1, bottom = f.bottom() - 1;
    const Color light = lighten(c, 0.45), dark = darken(c, 0.7);
    draw_line(s, left + 2, top, right - 3, top, light);
    draw_line(s, left, top + 2, left, bottom - 3, light);
    draw_line(s, left + 2, bottom, right - 3, bottom, dark);
    draw_line(s, right, top + 2, right, bottom - 3, dark);
    if (gold) draw_rounded_rect(s, r.inflated(-2, -2), Color(255, 214, 80), radius - 1, 1);
}

// Draws a 1-pixel black border just outside the window, then darkens the window's own top and left
// edges with Color(0,0,0) so it looks sunk into the card.
void inset(Surface& s, const Rect& w) {
    draw_rect(s, w.inflated(1, 1), BLACK, 1);
    const Color pure(0, 0, 0);
    draw_line(s, w.x, w.y, w.right() - 1, w.y, pure);
    draw_line(s, w.x, w.y, w.x, w.bottom() - 1, pure);
}

// A pale plus shape five pixels wide. The centre is set last, to white, overwriting the pale pixel
// drawn there first.
void sparkle(Surface& s, int x, int y) {
    const Color pale(255, 250, 200);
    s.set(x, y, pale);
    s.set(x - 1, y, pale);
    s.set(x + 1, y, pale);
    s.set(x, y - 1, pale);
    s.set(x, y + 1, pale);
    s.set(x, y, WHITE);
}

// The art with its soft pure-black silhouette offset by d.
void art_with_shadow(Surface& s, const Surface& a, int x, int y, int d) {
    // The shadow is drawn first at surface alpha 70 and offset down and right by d, so the opaque
    // art covers it except at the offset edge.
    Surface shadow = gfx::silhouette(a, Color(0, 0, 0));
    shadow.set_surface_alpha(70);
    s.blit(shadow, x + d, y + d);
    s.blit(a, x, y);
}

}  // namespace detail

// ---- back ------------------------------------------------------------------------------

Image back(int w, int h) {
    // Keyed by size only; every card back of the same size shares one image.
    const KeyView k{"back", {}, {}, w, h};
    if (const Image* hit = cache_find(k)) return *hit;
    // Negative sizes are clamped for the surface, but the rectangles below still use the raw w and
    // h.
    Surface s(std::max(0, w), std::max(0, h), true);
    bevel_frame(s, s.rect(), Color(60, 54, 160), 4, false);
    const Rect inner{3, 3, w - 6, h - 6};
    s.fill(Color(36, 30, 110), inner);
    const Color dot(54, 48, 150);
    for (int y = inner.y; y < inner.bottom(); y += 4) {
        // Dots go every 4 pixels on every 4th row. Starting at y 3, floordiv gives 0, 1, 2… for
        // rows 3, 7, 11…, so alternate rows shift by 2 and the dots stagger.
        const int start = inner.x + (floordiv(y, 4) % 2 == 0 ? 0 : 2);
        for (int x = start; x < inner.right(); x += 4) s.set(x, y, dot);
    }
    // The emblem doubles in size from width 80 up. For example, a 100x140 back has f 2 and a 36x48
    // body at (32, 46); a 60-wide back has f 1.
    const int cx = w / 2, cy = h / 2, f = w < 80 ? 1 : 2;
    const Rect body{cx - 9 * f, cy - 12 * f, 18 * f, 24 * f};
    draw_rounded_rect(s, body.inflated(1, 1), BLACK, 2);
    draw_rounded_rect(s, body, Color(236, 50, 66), 2);
    draw_line(s, body.x + 1, body.y, cx + 9 * f - 2, body.y, Color(255, 130, 130));
    s.fill(BLACK, Rect{cx - 6 * f, cy - 8 * f, 12 * f, 9 * f});
    s.fill(Color(255, 224, 56), Rect{cx - 5 * f, cy - 7 * f, 10 * f, 7 * f});
    s.fill(Color(255, 250, 200), Rect{cx - 4 * f, cy - 6 * f, 3 * f, 2 * f});
    for (int i = 0; i < 4; ++i) s.fill(Color(255, 224, 56), Rect{cx - 6 * f + 3 * f * i, cy + 7 * f, 2 * f, 3 * f});
    return cache_put(k, share(std::move(s)));
}

// ---- faces -------------------------------------------------------------------------------

namespace {

// ABILITY_SHORT: "{0}" is the ability's number, "{g}" the card's genre word.
constexpr cards::FixedMap<std::string_view, 9> ABILITY_SHORT{{{
    {"armor", "TAKES {0} LESS DAMAGE"},
    {"thorns", "HITS BACK FOR {0}"},
    {"enter_draw", "BENCH IT: DRAW {0}"},
    {"attach_draw", "ATTACH A BIT: DRAW 1"},
    {"rally", "{g} ALLIES +{0} DAMAGE"},
    {"immune", "IMMUNE TO STATUS"},
    {"endure", "SURVIVES ONE KO AT 10 HP"},
    {"medic", "END: HEAL ACTIVE {0}"},
    {"curse", "END: FOE ACTIVE -{0}"},
}}};

// The search resumes after the inserted text, so a replacement containing the pattern is not
// rescanned. For example, "+{0}" with {0}→"5" becomes "+5" in one pass.
std::string replace_all(std::string s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Fixed colours for the face's HP badge, damage numbers, attack tags, flavour text and foot
// labels.
constexpr Color HP_RED{220, 40, 60};
constexpr Color DMG_RED{170, 30, 40};
constexpr Color TAG_ORANGE{186, 84, 24};
constexpr Color FLAVOR{130, 120, 150};
constexpr Color FOOT_TEXT{230, 230, 240};
constexpr int TEXT_X0 = 4, TEXT_X1 = 95;   // the text box's columns

// Draws text and, when asked, records its ink and the box it belongs in. The ink is
// found by drawing the text again, left-aligned, on a clear scratch surface just big
// enough for it, so text running off the card is measured too.
struct Pen {
    Surface& s;
    // Null when the caller wants no text marks. Drawing is the same either way.
    std::vector<TextMark>* marks;

    // Returns the x that font.draw returns. Each recorded mark holds the text, its ink rectangle
    // on the card and the box it belongs in. Text with no visible ink records nothing.
    int put(const gfx::BitmapFont& font, std::string_view text, int x, int y, Color c, const Rect& box,
            std::optional<Color> shadow = std::nullopt, gfx::Align align = gfx::Align::left) {
        const int end = font.draw(s, text, x, y, c, shadow, align);
        if (marks) {
            const int w = font.width(text);
            Surface scratch(w + 2, 10, true);   // glyphs are at most 8 rows, shadow one more
            font.draw(scratch, text, 0, 0, c, shadow);
            if (std::optional<Rect> ink = bounding_box(scratch))
                marks->push_back(TextMark{std::string(text), ink->moved(end - w, y), box});
        }
        return end;
    }
};

// A dotted separator: every other pixel from column 7 to 91, in the paper's shade colour.
void dotted(Surface& s, int y) {
    for (int x = 7; x <= 91; x += 2) s.set(x, y, PAPER_D);
}

// Sized as number width + "HP" width + 9 padding, with its right edge fixed at 93, so larger HP
// numbers grow the badge leftwards. For example, a total width of 27 starts it at x 66.
void hp_badge(Pen& pen, int hp) {
    Surface& s = pen.s;
    const std::string num = std::to_string(hp);
    const int tw = FONT.width(num) + TINY.width("HP") + 9;
    const int x = 93 - tw;
    const Rect badge{x, 17, tw, 11};
    draw_rounded_rect(s, badge, BLACK, 3);
    draw_rounded_rect(s, Rect{x + 1, 18, tw - 2, 9}, HP_RED, 2);
    draw_line(s, x + 2, 18, x + tw - 3, 18, Color(255, 120, 120));
    pen.put(TINY, "HP", x + 3, 20, Color(255, 220, 220), badge);
    pen.put(FONT, num, x + 5 + TINY.width("HP"), 19, WHITE, badge);
}

// Level 1 gets a dark fill; any other level gets amber.
void level_tag(Pen& pen, int level) {
    Surface& s = pen.s;
    const std::string label = "LV" + std::to_string(level);
    const int tw = TINY.width(label);
    const Rect tag{7, 17, tw + 6, 9};
    draw_rounded_rect(s, tag, BLACK, 2);
    draw_rounded_rect(s, Rect{8, 18, tw + 4, 7}, level == 1 ? Color(60, 56, 90) : Color(190, 130, 20), 2);
    pen.put(TINY, label, 10, 19, WHITE, tag);
}

// An evolved sprite shows "FROM <name>", using the raw evolves_from id if that card is unknown.
// When the full string is over 68 pixels wide, only the name is shown. Any kind other than sprite,
// bit or stage reads "CHEAT CARD".
std::string ribbon_text(const cards::CardDef& def) {
    if (def.kind == "sprite") {
        if (def.evolves_from) {
            const cards::CardDef* from = cards::CARDS.find(*def.evolves_from);
            const std::string name = from ? from->name : *def.evolves_from;
            const std::string full = "FROM " + name;
            return TINY.width(full) > 68 ? name : full;
        }
        return def.genre + "  BASIC";
    }
    if (def.kind == "bit") return "BIT CARD";
    if (def.kind == "stage") return "STAGE CARD";
    return "CHEAT CARD";
}

// The ability pill, name and short line; returns the y where the attacks start.
int ability_row(Pen& pen, const cards::CardDef& def, const Rect& box) {
    Surface& s = pen.s;
    const int w = TINY.width("ABILITY") + 4;
    draw_rounded_rect(s, Rect{6, 79, w, 8}, Color(180, 30, 50), 2);
    draw_line(s, 7, 79, 4 + w, 79, Color(240, 110, 120));
    pen.put(TINY, "ABILITY", 8, 81, WHITE, box);
    // A name too wide for the box in FONT steps down to TINY, as the card name does.
    const std::string& name = def.ability->name;
    const Color name_c(170, 30, 60);
    // The name fits when its last pixel column, 9 + w + width − 1, is at most TEXT_X1 (95).
    // Otherwise it is drawn in TINY two rows lower to keep the same baseline feel.
    if (9 + w + FONT.width(name) - 1 <= TEXT_X1) pen.put(FONT, name, 9 + w, 79, name_c, box);
    else pen.put(TINY, name, 9 + w, 81, name_c, box);
    // The short line wraps at 86 pixels and is cut to two lines. The dotted line goes one row
    // below the last line, and attacks start 3 rows after that. For example, two lines put the
    // dots at 102 and attacks at 105; an empty short line gives 90 and 93.
    std::vector<std::string> lines = TINY.wrap(ability_short(def), 86);
    if (lines.size() > 2) lines.resize(2);
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n; ++i) pen.put(TINY, lines[std::size_t(i)], 7, 89 + 6 * i, Color(120, 60, 90), box);
    dotted(s, 90 + 6 * n);
    return 93 + 6 * n;
}

// Attacks are spaced 21 rows apart from y 79, or from where the ability row ends. Each one shows
// its name, its right-aligned damage at 93, its cost icons 10 rows down and any tag just after the
// icons.
void sprite_body(Pen& pen, const cards::CardDef& def, const Rect& box) {
    Surface& s = pen.s;
    int y = 79;
    if (def.ability) y = ability_row(pen, def, box);
    for (std::size_t i = 0; i < def.attacks.size(); ++i) {
        const cards::Attack& a = def.attacks[i];
        // Separators go 2 rows above every attack except the first.
        if (i > 0) dotted(s, y - 2);
        pen.put(FONT, a.name, 7, y, BLACK, box);
        const std::string dmg = cards::dmg_label(a);
        if (!dmg.empty()) pen.put(FONT, dmg, 93, y, DMG_RED, box, std::nullopt, gfx::Align::right);
        const int end = draw_cost(s, a.cost, 7, y + 10);
        const std::string tag = cards::tag(a);
        if (!tag.empty()) pen.put(TINY, tag, end + 2, y + 11, TAG_ORANGE, box);
        y += 21;
    }
    // Flavour is shown only when there is exactly one attack and no ability, where it cannot
    // collide; it is cut to three lines from y 100.
    if (def.attacks.size() == 1 && !def.flavor.empty() && !def.ability) {
        std::vector<std::string> lines = FONT.wrap(def.flavor, 84);
        if (lines.size() > 3) lines.resize(3);
        for (std::size_t i = 0; i < lines.size(); ++i) pen.put(FONT, lines[i], 8, 100 + 8 * int(i), FLAVOR, box);
    }
}

// The bottom strip at y 126. The weakness icon with "+20" appears only when the card has a
// weakness. Swap cost draws one ANY icon per point from x 72, or "FREE" when it is 0; a negative
// value draws nothing.
void weakness_foot(Pen& pen, const cards::CardDef& def) {
    Surface& s = pen.s;
    const Color colour = def.color();
    const Rect foot{4, 126, 92, 10};
    s.fill(darken(colour, 0.55), foot);
    pen.put(TINY, "WEAK", 7, 129, FOOT_TEXT, foot);
    if (std::optional<std::string_view> weak = def.weakness()) {
        s.blit(*icon(*weak), 25, 127);
        pen.put(TINY, "+20", 34, 129, Color(255, 200, 200), foot);
    }
    pen.put(TINY, "SWAP", 54, 129, FOOT_TEXT, foot);
    if (def.retreat == 0) pen.put(TINY, "FREE", 72, 129, Color(150, 255, 160), foot);
    for (int i = 0; i < def.retreat; ++i) s.blit(*icon(cards::ANY), 72 + 8 * i, 127);
}

// Rules text every 9 rows from y 80; the flavour follows 3 rows below where the next
// rules line would start, shown whole or not at all.
void rules_body(Pen& pen, const cards::CardDef& def, const Rect& box) {
    int y = 80;
    for (const std::string& line : FONT.wrap(def.text, 84)) {
        pen.put(FONT, line, 8, y, BLACK, box);
        y += 9;
    }
    if (def.flavor.empty()) return;
    const std::vector<std::string> lines = FONT.wrap(def.flavor, 84);
    const int fy = y + 3;
    // The flavour is dropped when its last line would end below row 135. For example, three rules
    // lines leave y 107 and fy 110: two flavour lines end at 128 and are shown, three would end at
    // 137 and are hidden. Rules text itself is never cut.
    const int last_top = fy + 9 * (static_cast<int>(lines.size()) - 1);
    if (last_top + 9 > 135) return;
    for (std::size_t i = 0; i < lines.size(); ++i) pen.put(FONT, lines[i], 8, fy + 9 * int(i), FLAVOR, box);
}

}  // namespace

// Empty when the card has no ability or its key has no template. "{0}" is replaced only when the
// ability has a number; otherwise it stays in the text. "{g}" always becomes the genre.
std::string ability_short(const cards::CardDef& def) {
    if (!def.ability) return "";
    const std::string_view* tpl = ABILITY_SHORT.find(def.ability->key);
    if (!tpl) return "";
    std::string s(*tpl);
    if (def.ability->n) s = replace_all(std::move(s), "{0}", std::to_string(*def.ability->n));
    return replace_all(std::move(s), "{g}", def.genre);
}

// Layers in order: frame, name banner, art window, HP and level, type ribbon, text box. Later
// layers draw over earlier ones. When marks is given, every Pen call also records where its text
// landed.
Surface draw_face(const cards::CardDef& def, std::vector<TextMark>* marks) {
    Surface s(FULL_W, FULL_H, true);
    Pen pen{s, marks};
    const Color colour = def.color();
    const bool sprite = def.kind == "sprite";
    bevel_frame(s, s.rect(), colour, 5, def.rarity == "R");

    // Name banner.
    s.fill(darken(colour, 0.55), Rect{4, 3, 92, 10});
    draw_line(s, 4, 13, 95, 13, darken(colour, 0.4));
    const Rect banner{4, 3, 92, 11};
    // Names wider than 88 pixels in FONT switch to TINY, one row lower.
    if (FONT.width(def.name) <= 88) pen.put(FONT, def.name, 6, 5, WHITE, banner, BLACK);
    else pen.put(TINY, def.name, 6, 6, WHITE, banner, BLACK);

    // Art window.
    const Rect window{5, 15, 90, 50};
    s.blit(*art_bg(def.kind, def.genre, window.w, window.h), window.x, window.y);
    // Art at scale 3 is 48 pixels wide; x 26 centres it in the 90-wide window that starts at 5 (5
    // + 21), with one row of top margin.
    art_with_shadow(s, *art(def.id, 3), 26, 16, 2);
    inset(s, window);
    if (def.rarity == "R") {
        sparkle(s, 11, 21);
        sparkle(s, 87, 55);
        sparkle(s, 81, 23);
    }
    if (sprite) {
        hp_badge(pen, def.hp);
        level_tag(pen, def.level);
    }

    // Type ribbon.
    s.fill(lighten(colour, 0.55), Rect{4, 67, 92, 9});
    draw_line(s, 4, 67, 95, 67, lighten(colour, 0.8));
    draw_line(s, 4, 76, 95, 76, darken(colour, 0.8));
    pen.put(TINY, ribbon_text(def), 7, 69, darken(colour, 0.45), Rect{4, 67, 72, 9});
    rarity_icon(s, def.rarity, 87, 68);
    // Bit cards show no set badge; its space at x 76 is left to the ribbon text box, which ends
    // there.
    if (def.kind != "bit") set_symbol(s, def.set, 76, 67);

    // Text box.
    const int h = sprite ? 48 : 58;
    const Rect box{TEXT_X0, 77, TEXT_X1 - TEXT_X0 + 1, h};
    s.fill(PAPER, box);
    draw_line(s, box.x, box.bottom() - 1, box.right() - 1, box.bottom() - 1, PAPER_D);
    if (sprite) {
        sprite_body(pen, def, box);
        weakness_foot(pen, def);
    } else {
        rules_body(pen, def, box);
    }
    return s;
}

// Not cached here; mini_frame caches it. Art at scale 2 (32 pixels) sits in a 36x34 window above a
// dark strip, and level-2 sprites get a small amber "2" corner badge.
Surface draw_mini(const cards::CardDef& def) {
    Surface s(MINI_W, MINI_H, true);
    bevel_frame(s, s.rect(), def.color(), 4, def.rarity == "R");
    s.blit(*art_bg(def.kind, def.genre, 36, 34), 4, 4);
    art_with_shadow(s, *art(def.id, 2), 6, 5, 1);
    inset(s, Rect{4, 4, 36, 34});
    s.fill(Color(26, 22, 52), Rect{3, 40, 38, 15});
    draw_line(s, 3, 40, 40, 40, Color(60, 54, 100));
    if (def.kind == "sprite" && def.level == 2) {
        s.fill(BLACK, Rect{32, 4, 8, 8});
        s.fill(Color(200, 140, 20), Rect{33, 5, 6, 6});
        TINY.draw(s, "2", 35, 5, WHITE);
    }
    return s;
}

Image full(std::string_view cid) {
    const KeyView k{"full", cid};
    if (const Image* hit = cache_find(k)) return *hit;
    // Cached faces are drawn without text marks; a caller wanting marks must call draw_face
    // itself.
    return cache_put(k, share(draw_face(cards::get(cid))));
}

Image mini_frame(std::string_view cid) {
    const KeyView k{"mini", cid};
    if (const Image* hit = cache_find(k)) return *hit;
    return cache_put(k, share(draw_mini(cards::get(cid))));
}

// t is passed only to the foil variant; for a plain face it is ignored, and the cached image is
// returned.
Image card_face(std::string_view cid, bool foil, double t) { return foil ? full_foil(cid, t) : full(cid); }
Image card_mini(std::string_view cid, bool foil, double t) { return foil ? mini_foil(cid, t) : mini_frame(cid); }

}  // namespace zt::cardrender
