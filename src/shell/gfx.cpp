#include "shell/gfx.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/transform.hpp"

namespace zt::gfx {

namespace {

// How far beyond the clip a window is still drawn (see window()).
constexpr int WINDOW_MARGIN = 32;

// Channels are computed wide and narrowed only at the end: lighten of 255 passes
// 261 before its cap, and a negative factor must not wrap around.
int channel(double v) { return std::clamp(trunc_int(v), 0, 255); }

bool same_rgb(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

bool transparent_letter(char ch) { return ch == '.' || ch == ' '; }

Color letter_color(char ch, const Palette& pal) {
    if (const Color* c = pal.find(ch)) return *c;
    return PAL.get(ch);
}

int rows_width(const Rows& rows) {
    std::size_t w = 0;
    for (const auto& r : rows) w = std::max(w, r.size());
    return static_cast<int>(w);
}

// The letter at (x, y) of the padded picture; '.' outside a row or the picture.
char letter_at(const Rows& rows, int x, int y) {
    if (y < 0 || y >= static_cast<int>(rows.size()) || x < 0) return '.';
    const std::string& r = rows[static_cast<std::size_t>(y)];
    return x < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(x)] : '.';
}

Surface build_sprite(const Rows& rows, const Palette& pal) {
    const Palette& p = pal.empty() ? PAL : pal;
    Surface s(rows_width(rows), static_cast<int>(rows.size()), true);
    for (int y = 0; y < s.height(); ++y) {
        const std::string& r = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < static_cast<int>(r.size()); ++x) {
            char ch = r[static_cast<std::size_t>(x)];
            if (!transparent_letter(ch)) s.set_unchecked(x, y, letter_color(ch, p));
        }
    }
    return s;
}

// key -> scale -> image; looked up by string_view so a per-frame call allocates nothing.
using SpriteCache = std::map<std::string, std::map<int, Image>, std::less<>>;
SpriteCache& sprite_cache() {
    static SpriteCache cache;
    return cache;
}

std::unordered_map<std::string, Image>& shaded_cache() {
    static std::unordered_map<std::string, Image> cache;
    return cache;
}

// A window's drop shadow of one size: the translucent picture, and the parts of it the
// window leaves showing, in the picture's own pixels. The window's outer rounded rect has
// the shadow's shape 2 pixels up and left and replaces what it covers, so only the rim
// outside it is ever seen.
struct Shadow {
    Image image;
    std::vector<Rect> rim;
};

Shadow make_shadow(int w, int h) {
    Surface sh(w, h, true);
    draw_rounded_rect(sh, sh.rect(), Color(0, 0, 0, 90), 3);
    const auto shows = [&](int i, int j) { return sh.get(i, j).a != 0 && sh.get(i + 2, j + 2).a == 0; };
    // Runs of showing pixels per row; a row with the same runs as the one above extends them.
    std::vector<Rect> rim;
    std::vector<std::size_t> above;   // rim entries ending on the row above
    for (int j = 0; j < h; ++j) {
        std::vector<std::size_t> here;
        for (int i = 0; i < w;) {
            if (!shows(i, j)) {
                ++i;
                continue;
            }
            const int i0 = i;
            while (i < w && shows(i, j)) ++i;
            const Rect run{i0, j, i - i0, 1};
            const auto same = std::find_if(above.begin(), above.end(), [&](std::size_t k) {
                return rim[k].x == run.x && rim[k].w == run.w;
            });
            if (same != above.end()) {
                ++rim[*same].h;
                here.push_back(*same);
            } else {
                rim.push_back(run);
                here.push_back(rim.size() - 1);
            }
        }
        above = std::move(here);
    }
    return Shadow{std::make_shared<const Surface>(std::move(sh)), std::move(rim)};
}

std::map<std::pair<int, int>, Shadow>& shadow_cache() {
    static std::map<std::pair<int, int>, Shadow> cache;
    return cache;
}

// The content key of a shaded sprite: outline letter, palette entries, rows.
std::string shaded_key(const Rows& rows, const Palette& pal, char outline_char) {
    std::string key(1, outline_char);
    for (int i = 0; i < 256; ++i) {
        if (!pal.known[static_cast<std::size_t>(i)]) continue;
        Color c = pal.colors[static_cast<std::size_t>(i)];
        key += static_cast<char>(i);
        key += static_cast<char>(c.r);
        key += static_cast<char>(c.g);
        key += static_cast<char>(c.b);
    }
    key += '\0';
    for (const auto& r : rows) {
        key += r;
        key += '\n';
    }
    return key;
}

std::uint64_t default_clock() {
    static const auto start = std::chrono::steady_clock::now();
    auto d = std::chrono::steady_clock::now() - start;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

MillisClock& clock_fn() {
    static MillisClock fn = default_clock;
    return fn;
}

}  // namespace

// ---- colours ---------------------------------------------------------------

Color lighten(Color c, double k) {
    double r = c.r, g = c.g, b = c.b;
    return Color(std::min(255, channel(r + (255 - r) * k + 6)),
                 std::min(255, channel(g + (255 - g) * k + 2)),
                 std::min(255, channel(b + (255 - b) * k * 0.6)));
}

Color darken(Color c, double k) {
    double r = c.r, g = c.g, b = c.b;
    return Color(channel(r * k * 0.95), channel(g * k * 0.92), std::min(255, channel(b * k * 1.05 + 14)));
}

Color mix(Color a, Color b, double t) {
    auto one = [t](double x, double y) { return channel(x + (y - x) * t); };
    return Color(one(a.r, b.r), one(a.g, b.g), one(a.b, b.b));
}

const WindowTheme& window_theme(std::string_view name) {
    for (const auto& t : WINDOW_THEMES)
        if (t.name == name) return t;
    return WINDOW_THEMES[0];
}

// ---- images from rows -------------------------------------------------------

Image sprite(const Rows& rows, const Palette& pal, int scale, std::string_view key) {
    std::map<int, Image>* scales = nullptr;
    if (!key.empty()) {
        auto& cache = sprite_cache();
        auto it = cache.find(key);
        if (it == cache.end()) it = cache.emplace(std::string(key), std::map<int, Image>{}).first;
        scales = &it->second;
        if (auto hit = scales->find(scale); hit != scales->end()) return hit->second;
    }
    Surface s = build_sprite(rows, pal);
    if (scale != 1) s = scale_by(s, scale);
    auto img = std::make_shared<const Surface>(std::move(s));
    if (scales) scales->emplace(scale, img);
    return img;
}

Image shaded_sprite(const Rows& rows, const Palette& pal, char outline_char) {
    const Palette& p = pal.empty() ? PAL : pal;
    std::string key = shaded_key(rows, p, outline_char);
    auto& cache = shaded_cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    const int w = rows_width(rows), h = static_cast<int>(rows.size());
    auto clear = [&](int x, int y) { return transparent_letter(letter_at(rows, x, y)); };
    // A side is an edge when the neighbour is clear, or is outline with clear beyond.
    auto edge = [&](int x, int y, int dx, int dy) {
        int nx = x + dx, ny = y + dy;
        if (clear(nx, ny)) return true;
        return letter_at(rows, nx, ny) == outline_char && clear(nx + dx, ny + dy);
    };
    Surface s(w, h, true);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            char ch = letter_at(rows, x, y);
            if (transparent_letter(ch)) continue;
            Color c = letter_color(ch, p);
            if (ch != outline_char) {
                bool lit = edge(x, y, 0, -1) || edge(x, y, -1, 0);
                bool shaded = edge(x, y, 0, 1) || edge(x, y, 1, 0);
                if (lit && !shaded) c = lighten(c, 0.34);
                else if (shaded && !lit) c = darken(c, 0.78);
            }
            s.set_unchecked(x, y, c);
        }
    }
    auto img = std::make_shared<const Surface>(std::move(s));
    cache.emplace(std::move(key), img);
    return img;
}

Rows recolor(const Rows& rows, const std::map<char, char>& mapping) {
    Rows out = rows;
    for (auto& r : out)
        for (auto& ch : r)
            if (auto it = mapping.find(ch); it != mapping.end()) ch = it->second;
    return out;
}

Rows flip_rows(const Rows& rows) {
    const std::size_t w = static_cast<std::size_t>(rows_width(rows));
    Rows out;
    out.reserve(rows.size());
    for (const auto& r : rows) {
        std::string padded = r;
        padded.resize(w, '.');
        std::reverse(padded.begin(), padded.end());
        out.push_back(std::move(padded));
    }
    return out;
}

// ---- images from images ------------------------------------------------------

Surface scaled(const Surface& s, int k) { return scale_by(s, k); }

Surface outline_surface(const Surface& s, Color color, bool diagonal) {
    Surface out(s.width() + 2, s.height() + 2, true);
    Surface stamp(s.width(), s.height(), true);
    const Color solid = color.with_alpha(255);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.get(x, y).a > 1) stamp.set_unchecked(x, y, solid);
    static constexpr Point sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    static constexpr Point corners[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (Point d : sides) out.blit(stamp, 1 + d.x, 1 + d.y);
    if (diagonal)
        for (Point d : corners) out.blit(stamp, 1 + d.x, 1 + d.y);
    out.blit(s, 1, 1);
    return out;
}

// ---- interface widgets -------------------------------------------------------

void window(Surface& surf, const Rect& whole, std::string_view theme, bool shadow) {
    const WindowTheme& t = window_theme(theme);
    if (whole.w < 8 || whole.h < 8) {
        surf.fill(t.fill, whole);
        return;
    }
    // Only what lies near the clip can show. A window reaching further is drawn cut
    // WINDOW_MARGIN pixels beyond the clip: corners, bevels, the top band (whose
    // height needs 24 rows of body) and the shadow all sit within that margin of an
    // edge, so the pixels inside the clip are the same, while sizes, the shadow
    // image and every sum below stay small.
    const Rect near = surf.clip().inflated(WINDOW_MARGIN, WINDOW_MARGIN);
    const Rect rect = whole.intersect(near);
    if (rect.w < 8 || rect.h < 8) return;   // cut to a sliver: all of it outside the clip
    const int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    if (shadow) {
        auto& cache = shadow_cache();
        auto it = cache.find({w, h});
        if (it == cache.end()) it = cache.emplace(std::make_pair(w, h), make_shadow(w, h)).first;
        const Shadow& sh = it->second;
        for (const Rect& r : sh.rim) surf.blit(*sh.image, x + 2 + r.x, y + 2 + r.y, r);
    }
    // Each layer lies on the one before and covers its inside: of the black rounded rect,
    // the frame's (radius 2, 1 in) and the dark inner rect (3 in) only the rings between
    // them show, so only those are drawn.
    draw_rounded_rect(surf, rect, BLACK, 3, 1);
    draw_rounded_rect(surf, rect.inflated(-1, -1), t.frame, 2, 2);
    draw_line(surf, x + 2, y + 1, x + w - 3, y + 1, t.light);
    draw_line(surf, x + 1, y + 2, x + 1, y + h - 3, t.light);
    draw_line(surf, x + 2, y + h - 2, x + w - 3, y + h - 2, t.dark);
    draw_line(surf, x + w - 2, y + 2, x + w - 2, y + h - 3, t.dark);
    draw_rect(surf, rect.inflated(-3, -3), t.dark, 1);
    Rect body = rect.inflated(-4, -4);
    surf.fill(t.fill, body);
    int band = std::max(1, std::min(4, floordiv(body.h, 6)));
    surf.fill(t.top, Rect{body.x, body.y, body.w, band});
    surf.set(x + 2, y + 2, t.light);
    surf.set(x + w - 3, y + 2, t.light);
    surf.set(x + 2, y + h - 3, t.light);
    surf.set(x + w - 3, y + h - 3, t.light);
}

void cursor_arrow(Surface& surf, int x, int y, Color color) {
    const int b = (millis() / 260) % 2 == 1 ? 1 : 0;
    const Color shade = same_rgb(color, BLACK) ? Color(120, 120, 140) : Color(0, 0, 0);
    const std::string_view arrow(&ARROW_RIGHT, 1);
    FONT.draw(surf, arrow, sat_int(std::int64_t(x) + b + 1), sat_int(std::int64_t(y) + 1), shade);
    FONT.draw(surf, arrow, sat_int(std::int64_t(x) + b), y, color);
}

void bar(Surface& surf, int x, int y, int w, int h, double frac, Color fg, Color bg, Color border) {
    const Rect r{x, y, w, h};
    surf.fill(border, r.inflated(1, 1));
    surf.fill(same_rgb(bg, DARK) ? Color(34, 30, 56) : darken(bg, 0.8), r);
    const int fill_w = std::clamp(round_int(w * frac), 0, std::max(0, w));
    const int last_row = sat_int(std::int64_t(y) + h - 1);
    if (fill_w > 0) {
        surf.fill(fg, Rect{x, y, fill_w, h});
        if (h >= 3) {
            surf.fill(lighten(fg, 0.45), Rect{x, y, fill_w, 1});
            surf.fill(darken(fg, 0.8), Rect{x, last_row, fill_w, 1});
        }
    }
    if (w >= 24) {
        const std::int64_t step = w / 4;
        for (std::int64_t tx = std::int64_t(x) + step; tx < std::int64_t(x) + w; tx += step)
            surf.set(sat_int(tx), last_row, Color(0, 0, 0));
    }
}

void checker(Surface& surf, const Rect& rect, Color c1, Color c2, int size, int offset) {
    // Clipped to the rectangle within the caller's clip; squares only over that part.
    const Rect saved = surf.clip();
    const Rect area = rect.intersect(saved);
    if (area.empty()) return;
    surf.set_clip(area);
    surf.fill(c1, area);
    if (size > 0) {
        using i64 = std::int64_t;
        const i64 sz = size;
        const i64 o = floormod(i64(offset), 2 * sz);
        const i64 left = i64(rect.x) - o, top = i64(rect.y) - o;
        const i64 i0 = floordiv(i64(area.x) - left, sz), j0 = floordiv(i64(area.y) - top, sz);
        for (i64 j = j0; top + j * sz < area.bottom(); ++j)
            for (i64 i = i0; left + i * sz < area.right(); ++i)
                if ((i + j) % 2 == 0) surf.fill(c2, Rect{sat_int(left + i * sz), sat_int(top + j * sz), size, size});
    }
    surf.set_clip(saved);
}

void dither_rect(Surface& surf, const Rect& rect, Color color, int phase) {
    // Only the visible part; the pattern still follows the surface rows and columns.
    const Rect area = rect.intersect(surf.clip());
    for (int y = area.y; y < area.bottom(); ++y) {
        std::int64_t x = std::int64_t(rect.x) + floormod(std::int64_t(y) + phase, std::int64_t(2));
        if (x < area.x) x += (area.x - x + 1) / 2 * 2;
        for (; x < area.right(); x += 2) surf.set_unchecked(int(x), y, color);
    }
}

void big_text(Surface& surf, std::string_view s, int x, int y, Color color, int scale,
              std::optional<Color> shadow, Align align) {
    const int w = FONT.width(s);
    Surface img(w + 2, 10, true);
    if (shadow) FONT.draw(img, s, 1, 1, *shadow);
    FONT.draw(img, s, 0, 0, color);
    const std::int64_t wide = std::int64_t(w) * scale;
    if (align == Align::center) x = sat_int(x - floordiv(wide, std::int64_t(2)));
    else if (align == Align::right) x = sat_int(x - wide);
    surf.blit(scale_by(img, scale), x, y);
}

int text(Surface& surf, std::string_view s, int x, int y, Color color, std::optional<Color> shadow,
         Align align) {
    return FONT.draw(surf, s, x, y, color, shadow, align);
}

int tiny(Surface& surf, std::string_view s, int x, int y, Color color, std::optional<Color> shadow,
         Align align) {
    return TINY.draw(surf, s, x, y, color, shadow, align);
}

void box(Surface& surf, const Rect& rect, Color fill, Color border, std::optional<Color> inner, bool shadow) {
    if (shadow) surf.fill(Color(0, 0, 0), rect.moved(2, 2));
    surf.fill(border, rect);
    surf.fill(fill, rect.inflated(-2, -2));
    if (inner) draw_rect(surf, rect.inflated(-3, -3), *inner, 1);
    const Color clear(0, 0, 0, 0);
    const int last_x = sat_int(std::int64_t(rect.right()) - 1), last_y = sat_int(std::int64_t(rect.bottom()) - 1);
    surf.set(rect.x, rect.y, clear);
    surf.set(last_x, rect.y, clear);
    surf.set(rect.x, last_y, clear);
    surf.set(last_x, last_y, clear);
}

void set_millis_clock(MillisClock clock) { clock_fn() = clock ? clock : default_clock; }

std::uint64_t millis() { return clock_fn()(); }

}  // namespace zt::gfx
