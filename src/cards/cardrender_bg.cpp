// Backdrops behind the card art: one scene per sprite genre, per stage theme, and the
// cheat sunburst and bit rings.
//
// Shapes with real-valued corners (the sunburst's rays) go to the platform polygon
// fill as pixel-centre coordinates; every other corner is a whole pixel. Every write is
// clipped to the backdrop, so shapes may start outside it.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "cards/cardrender.hpp"
#include "cards/cardrender_internal.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/rng.hpp"

namespace zt::cardrender {

using gfx::darken;
using gfx::lighten;
using gfx::WHITE;

namespace {

// FNV-1a, so a backdrop's random details are the same in every run.
std::uint64_t fnv1a(std::string_view a, std::string_view b) {
    // The zero byte fed between the two strings keeps the split visible, so ("AB", "C") and ("A",
    // "BC") hash differently.
    std::uint64_t h = 14695981039346656037ull;
    auto feed = [&](unsigned char c) {
        h ^= c;
        h *= 1099511628211ull;
    };
    for (char c : a) feed(static_cast<unsigned char>(c));
    feed(0);
    for (char c : b) feed(static_cast<unsigned char>(c));
    return h;
}

// Carries the target, its size and one seeded generator through a scene. Every random detail draws
// from the same stream in call order, so adding, removing or reordering a draw shifts every later
// detail of that backdrop. rx and ry pass at least 1 to below, so a zero size still gives a valid
// range. between raises hi to lo, so the range is never reversed.
struct Painter {
    Surface& s;
    Rng rng;
    int w, h;

    int rx() { return static_cast<int>(rng.below(std::uint64_t(std::max(1, w)))); }
    int ry(int rows) { return static_cast<int>(rng.below(std::uint64_t(std::max(1, rows)))); }
    int between(int lo, int hi) { return static_cast<int>(rng.randint(lo, std::max(lo, hi))); }
    void hline(int y, Color c) { s.fill(c, Rect{0, y, w, 1}); }
};

// Horizontal stripes over rows top .. top + height, with two dithered rows on each
// side of every seam. Dither parity follows the backdrop's own row.
void bands(Surface& s, int top, int height, const std::vector<Color>& cols) {
    // Each stripe runs from edge(i) to edge(i + 1). With 128 rows and 4 colours, span is 32 and
    // the edges are top + 0, 32, 64, 96 and 128.
    const int n = static_cast<int>(cols.size());
    if (n == 0 || height <= 0) return;
    const double span = double(height) / n;
    auto edge = [&](int i) { return top + trunc_int(i * span); };
    for (int i = 0; i < n; ++i) s.fill(cols[std::size_t(i)], Rect{0, edge(i), s.width(), edge(i + 1) - edge(i)});
    // Rows outside the striped span are skipped, so dither never spills past top or top + height
    // when stripes are thinner than two rows.
    auto dither_row = [&](int y, int from, Color c) {
        if (y < top || y >= top + height) return;
        for (int x = from; x < s.width(); x += 2) s.set(x, y, c);
    };
    // For a seam at 32, rows 32 and 33 get the upper colour from x = 0 and x = 1. Rows 30 and 31
    // get the lower colour from x = 1 and x = 0. Every other pixel is covered, and the start
    // alternates by row, giving a checkerboard.
    for (int i = 1; i < n; ++i) {
        const int seam = edge(i);
        const Color above = cols[std::size_t(i - 1)], below = cols[std::size_t(i)];
        for (int y = seam; y < seam + 2; ++y) dither_row(y, floormod(y, 2), above);
        for (int y = seam - 2; y < seam; ++y) dither_row(y, floormod(y + 1, 2), below);
    }
}

void cloud(Surface& s, int x, int y, int w) {
    // A cloud whose left corner lies outside the backdrop is skipped whole, not clipped.
    if (x < 0 || x >= s.width()) return;
    const Color shade(200, 228, 255);
    // The shade circles sit one pixel lower than the white ones drawn over them, so only a grey
    // rim shows underneath. The flat strip of w - 4 closes the bottom.
    draw_circle(s, x + 4, y + 5, 4, shade);
    draw_circle(s, x + 9, y + 3, 5, shade);
    draw_circle(s, x + 14, y + 5, 4, shade);
    draw_circle(s, x + 4, y + 4, 4, WHITE);
    draw_circle(s, x + 9, y + 2, 4, WHITE);
    draw_circle(s, x + 14, y + 4, 4, WHITE);
    s.fill(shade, Rect{x + 1, y + 6, w - 4, 2});
}

void plus_star(Surface& s, int x, int y, Color c) {
    s.set(x, y, c);
    s.set(x - 1, y, c);
    s.set(x + 1, y, c);
    s.set(x, y - 1, c);
    s.set(x, y + 1, c);
}

// Sixteen rays, each half a step (11.25 degrees) wide, with an equal gap before the next. Their
// ends lie 120 px from the centre, so the rays run past the edges of any backdrop whose
// half-diagonal is under 120. cx and cy come from integer division first: a width of 90 gives 45.
void sunburst(Painter& p) {
    p.s.fill(Color(255, 186, 100));
    const double cx = p.w / 2, cy = p.h / 2;
    const double step = 2.0 * std::numbers::pi / 16.0;
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * step, a1 = a0 + step / 2.0;
        draw_polygon(p.s,
                     std::vector<PointF>{{cx, cy},
                                         {cx + 120.0 * std::cos(a0), cy + 120.0 * std::sin(a0)},
                                         {cx + 120.0 * std::cos(a1), cy + 120.0 * std::sin(a1)}},
                     Color(255, 214, 120));
    }
    // Two centred discs, a third and a fifth of the shorter side, brighten the middle.
    const int m = std::min(p.w, p.h);
    draw_circle(p.s, p.w / 2, p.h / 2, m / 3, Color(255, 236, 170));
    draw_circle(p.s, p.w / 2, p.h / 2, m / 5, Color(255, 248, 210));
}

void bit_rings(Painter& p, Color genre) {
    const Color outer = lighten(genre, 0.65), inner = lighten(genre, 0.45);
    p.s.fill(outer);
    // Circles go from the largest radius down, each painted over the last, leaving 8-pixel rings.
    // From r = 90: 90 / 8 = 11 is odd, so outer; 82 gives 10, so inner; and so on.
    for (int r = std::max(p.w, p.h); r > 0; r -= 8)
        draw_circle(p.s, p.w / 2, p.h / 2, r, (r / 8) % 2 == 1 ? outer : inner);
    // Eight random white pixels, drawn after the rings so they stay on top.
    for (int i = 0; i < 8; ++i) {
        const int x = p.rx();
        const int y = p.ry(p.h);
        p.s.set(x, y, WHITE);
    }
}

void sky_jump(Painter& p) {
    Surface& s = p.s;
    const int w = p.w, h = p.h;
    // The sky stops 12 rows above the bottom, where the ground begins.
    bands(s, 0, h - 12, {{110, 180, 255}, {132, 198, 255}, {158, 214, 255}, {186, 228, 255}});
    cloud(s, 6, 6, 18);
    cloud(s, 58, 3, 18);
    cloud(s, 76, 15, 18);
    // The hills are drawn before the grass strip so it covers their lower half. The left one
    // starts off the backdrop and is clipped.
    draw_ellipse(s, Rect{-20, h - 22, 70, 30}, Color(60, 170, 80));
    draw_ellipse(s, Rect{40, h - 20, 80, 30}, Color(84, 192, 92));
    s.fill(Color(70, 180, 84), Rect{0, h - 12, w, 4});
    p.hline(h - 12, Color(130, 220, 110));
    // The ground is 8-pixel brick tiles: a lighter 7x3 top and a dark right column give each one
    // an edge. The line at h - 4 splits them into two courses.
    for (int x = 0; x < w; x += 8) {
        s.fill(Color(170, 98, 52), Rect{x, h - 8, 8, 8});
        s.fill(Color(206, 130, 74), Rect{x, h - 8, 7, 3});
        s.fill(Color(110, 60, 34), Rect{x + 7, h - 8, 1, 8});
    }
    p.hline(h - 4, Color(110, 60, 34));
}

void space_blast(Painter& p) {
    Surface& s = p.s;
    const int w = p.w, h = p.h;
    bands(s, 0, h, {{10, 8, 34}, {16, 14, 52}, {24, 20, 72}, {34, 26, 92}});
    const std::vector<Color> star_cols{{255, 255, 255}, {150, 210, 255}, {255, 230, 120}, {120, 120, 200}};
    // Stars take any row and any column. The three plus stars below keep their centres at least 4
    // px in from each edge.
    for (int i = 0; i < 34; ++i) {
        const int x = p.rx();
        const int y = p.ry(h);
        const Color c = p.rng.choice(star_cols);
        s.set(x, y, c);
    }
    for (int i = 0; i < 3; ++i) {
        const int x = p.between(4, w - 5);
        const int y = p.between(4, h - 5);
        plus_star(s, x, y, WHITE);
    }
    // A planet near the top right is shaded by three offset circles. The ellipse drawn last
    // crosses it as a ring.
    const int px = w - 14, py = 11;
    draw_circle(s, px, py, 7, Color(120, 60, 190));
    draw_circle(s, px - 1, py - 1, 5, Color(176, 100, 236));
    draw_circle(s, px - 3, py - 3, 1, Color(220, 170, 255));
    draw_ellipse(s, Rect{w - 26, 10, 24, 4}, Color(255, 200, 120), 1);
}

void grid_brain(Painter& p) {
    Surface& s = p.s;
    const int w = p.w, h = p.h;
    bands(s, 0, h, {{26, 16, 70}, {34, 20, 88}, {44, 26, 108}, {56, 32, 128}});
    const Color grid(70, 50, 160);
    // Grid lines every 8 px in both directions.
    for (int x = 0; x < w; x += 8) s.fill(grid, Rect{x, 0, 1, h});
    for (int y = 0; y < h; y += 8) p.hline(y, grid);
    // Each node snaps to a grid cell: below((w + 7) / 8) picks a cell column, rounding a partial
    // last column in. The 2x2 glow sits 3 px inside the cell.
    for (int i = 0; i < 9; ++i) {
        const int x = 8 * static_cast<int>(p.rng.below(std::uint64_t(std::max(1, (w + 7) / 8))));
        const int y = 8 * static_cast<int>(p.rng.below(std::uint64_t(std::max(1, (h + 7) / 8))));
        s.fill(Color(255, 230, 80), Rect{x + 3, y + 3, 2, 2});
        s.set(x + 3, y + 3, Color(255, 255, 220));
    }
    // Each diagonal runs from (i, 0) down-left to (i - h, h). i goes up to w + h so the
    // bottom-right corner is crossed too.
    for (int i = 0; i <= w + h; i += 24) draw_line(s, i, 0, i - h, h, Color(80, 60, 170));
}

void mountain(Surface& s, int x0, int x1, int peak, int base, Color c) {
    // floordiv keeps the peak at the midpoint when x0 is negative: -6 and 46 give 20.
    const int px = floordiv(x0 + x1, 2);
    draw_polygon(s, std::vector<Point>{{x0, base}, {px, peak}, {x1, base}}, c);
    // The darker triangle shades the right flank from the peak down to px + 4. The four-point snow
    // cap has a notch at (px + 1, peak + 5).
    draw_polygon(s, std::vector<Point>{{px, peak}, {x1, base}, {px + 4, base}}, darken(c, 0.85));
    draw_polygon(s, std::vector<Point>{{px - 5, peak + 7}, {px, peak}, {px + 5, peak + 7}, {px + 1, peak + 5}}, WHITE);
}

void hills_quest(Painter& p) {
    Surface& s = p.s;
    const int w = p.w, h = p.h;
    // The sky and mountains end at h - 16, where the grass strip covers the mountain bases.
    bands(s, 0, h - 16, {{130, 200, 255}, {156, 216, 255}, {186, 230, 255}});
    cloud(s, 60, 4, 16);
    mountain(s, -6, 46, 12, h - 16, Color(110, 150, 170));
    mountain(s, 30, 96, 6, h - 16, Color(90, 128, 152));
    s.fill(Color(66, 178, 84), Rect{0, h - 16, w, 16});
    s.fill(Color(90, 200, 96), Rect{0, h - 16, w, 2});
    s.fill(Color(50, 150, 72), Rect{0, h - 6, w, 6});
    // Tufts are a dark pixel under a light one. y starts at h - 13, so y - 1 stays inside the
    // grass.
    for (int i = 0; i < 22; ++i) {
        const int x = p.rx();
        const int y = p.between(h - 13, h - 1);
        s.set(x, y, Color(30, 112, 62));
        s.set(x, y - 1, Color(120, 214, 110));
    }
}

void night_spook(Painter& p) {
    Surface& s = p.s;
    const int w = p.w, h = p.h;
    bands(s, 0, h, {{28, 10, 52}, {40, 16, 70}, {56, 24, 92}, {74, 34, 112}});
    draw_circle(s, 16, 13, 8, Color(255, 244, 200));
    draw_circle(s, 14, 15, 2, Color(230, 220, 170));
    draw_circle(s, 19, 10, 1, Color(230, 220, 170));
    // Stars are limited to rows above h - 12, so the hills drawn next don't hide them all.
    for (int i = 0; i < 16; ++i) {
        const int x = p.rx();
        const int y = p.ry(h - 12);
        s.set(x, y, Color(150, 120, 200));
    }
    draw_ellipse(s, Rect{-10, h - 14, 60, 24}, Color(22, 8, 38));
    draw_ellipse(s, Rect{36, h - 12, 80, 24}, Color(18, 6, 32));
    // Tombstones every 16 px from x = 6: an 8-row body with a narrower row on top for a rounded
    // look.
    for (int x = 6; x < w; x += 16) {
        s.fill(Color(14, 4, 26), Rect{x, h - 15, 6, 8});
        s.fill(Color(14, 4, 26), Rect{x + 1, h - 16, 4, 1});
    }
}

// ---- stage scenes ----

void lava_castle(Painter& p) {
    Surface& s = p.s;
    const int w = p.w, h = p.h;
    bands(s, 0, h, {{40, 10, 30}, {70, 16, 36}, {110, 24, 36}, {160, 40, 30}});
    const Color stone(30, 8, 24);
    // Towers every 12 px get a fixed height of 10 + (7 x) % 9. x = 12 gives 13 and x = 24 gives
    // 16. Two 3x3 blocks on each top form the battlements.
    for (int x = 0; x < w; x += 12) {
        const int th = 10 + (7 * x) % 9;
        s.fill(stone, Rect{x, h - 14 - th, 10, th});
        s.fill(stone, Rect{x, h - 17 - th, 3, 3});
        s.fill(stone, Rect{x + 7, h - 17 - th, 3, 3});
    }
    // Embers only fall in rows above h - 20, clear of the towers' lower part.
    for (int i = 0; i < 10; ++i) {
        const int x = p.rx();
        const int y = p.ry(h - 20);
        s.set(x, y, Color(255, 160, 80));
    }
}

void deep_space(Painter& p) {
    Surface& s = p.s;
    const int w = p.w, h = p.h;
    bands(s, 0, h, {{6, 6, 24}, {10, 10, 36}, {16, 14, 50}});
    const std::vector<Color> star_cols{{255, 255, 255}, {160, 200, 255}, {120, 120, 180}};
    for (int i = 0; i < 40; ++i) {
        const int x = p.rx();
        const int y = p.ry(h);
        const Color c = p.rng.choice(star_cols);
        s.set(x, y, c);
    }
    // Both circles are centred below the backdrop, so only a cap shows: the first reaches up to h
    // - 14, the second to h - 8. The second is shifted left, leaving a darker rim on the top and
    // right.
    draw_circle(s, w / 2, h + 50, 64, Color(70, 80, 120));
    draw_circle(s, w / 2 - 6, h + 52, 60, Color(100, 110, 150));
}

void bonus_hall(Painter& p) {
    Surface& s = p.s;
    const int w = p.w, h = p.h;
    bands(s, 0, h, {{60, 10, 80}, {84, 16, 108}, {108, 24, 136}});
    for (int i = 0; i <= w + h; i += 14) draw_line(s, i, 0, i - h, h, Color(120, 40, 150));
    // 2x2 lights every 6 px along the top and bottom rows. (x / 6) % 2 alternates the colour: x =
    // 2 is pink and x = 8 is yellow.
    for (int x = 2; x < w; x += 6) {
        const Color c = (x / 6) % 2 == 1 ? Color(255, 230, 80) : Color(255, 120, 200);
        s.fill(c, Rect{x, 2, 2, 2});
        s.fill(c, Rect{x, h - 4, 2, 2});
    }
}

void save_cave(Painter& p) {
    Surface& s = p.s;
    const int w = p.w, h = p.h;
    bands(s, 0, h, {{14, 24, 50}, {20, 36, 70}, {28, 50, 92}});
    const Color rock(10, 16, 34);
    // Rock teeth hang from the top and rise from the bottom every 10 px, with length 6 + (5 x) %
    // 8. x = 10 gives 8.
    for (int x = 0; x < w; x += 10) {
        const int len = 6 + (5 * x) % 8;
        draw_polygon(s, std::vector<Point>{{x, 0}, {x + 5, len}, {x + 10, 0}}, rock);
        draw_polygon(s, std::vector<Point>{{x, h - 1}, {x + 5, h - 1 - len}, {x + 10, h - 1}}, rock);
    }
    // Sparkles keep 8 rows clear of the top and bottom edges.
    for (int i = 0; i < 8; ++i) {
        const int x = p.rx();
        const int y = p.between(8, h - 9);
        s.set(x, y, Color(140, 240, 255));
    }
}

void haunted_wallpaper(Painter& p) {
    Surface& s = p.s;
    const int w = p.w, h = p.h;
    bands(s, 0, h, {{30, 14, 40}, {44, 20, 56}, {58, 26, 72}});
    int j = 0;
    // Dot rows every 10 px; every second row is shifted by 6 so the dots stagger.
    for (int y = 4; y < h; y += 10, ++j)
        for (int x = j % 2 == 0 ? 0 : 6; x < w; x += 12) draw_circle(s, x, y, 2, Color(70, 34, 88));
    s.fill(Color(24, 10, 30), Rect{0, h - 8, w, 8});
}

void arena(Painter& p) {
    Surface& s = p.s;
    const int w = p.w, h = p.h;
    bands(s, 0, h, {{20, 8, 12}, {34, 10, 16}, {50, 14, 20}});
    // Two beams at a quarter and three quarters of the width, 6 px wide at the top and 32 px at
    // the floor.
    for (int cx : {w / 4, 3 * w / 4})
        draw_polygon(s, std::vector<Point>{{cx - 3, 0}, {cx + 3, 0}, {cx + 16, h}, {cx - 16, h}}, Color(90, 40, 30));
    s.fill(Color(70, 20, 24), Rect{0, h - 8, w, 8});
    p.hline(h - 8, Color(140, 50, 50));
}

}  // namespace

Surface draw_art_bg(std::string_view kind, std::string_view genre, int w, int h) {
    // Negative sizes become an empty surface. Painter still gets the raw w and h, and its helpers
    // guard against sizes below 1.
    Surface s(std::max(0, w), std::max(0, h), true);
    // The seed hashes genre before kind and keeps only the low 16 bits, so one kind and genre
    // always give the same details, whatever the size.
    Painter p{s, Rng(fnv1a(genre, kind) & 0xFFFFu), w, h};
    if (kind == "cheat") {
        sunburst(p);
    } else if (kind == "stage") {
        // Any stage genre not named here, "ANY" among them, gets the arena.
        if (genre == "JUMP") lava_castle(p);
        else if (genre == "BLAST") deep_space(p);
        else if (genre == "BRAIN") bonus_hall(p);
        else if (genre == "QUEST") save_cave(p);
        else if (genre == "SPOOK") haunted_wallpaper(p);
        else arena(p);
    } else if (kind == "bit" && cards::GENRE_COLOR.contains(genre)) {
        bit_rings(p, cards::GENRE_COLOR.at(genre));
    } else if (kind == "sprite" && genre == "JUMP") {
        sky_jump(p);
    } else if (kind == "sprite" && genre == "BLAST") {
        space_blast(p);
    } else if (kind == "sprite" && genre == "BRAIN") {
        grid_brain(p);
    } else if (kind == "sprite" && genre == "QUEST") {
        hills_quest(p);
    } else if (kind == "sprite" && genre == "SPOOK") {
        night_spook(p);
    } else {
        s.fill(Color(200, 200, 220));
    }
    return s;
}

Image art_bg(std::string_view kind, std::string_view genre, int w, int h) {
    // The key holds the size too, so each requested size is drawn and stored once.
    const detail::KeyView k{"bg", kind, genre, w, h};
    if (const Image* hit = detail::cache_find(k)) return *hit;
    return detail::cache_put(k, detail::share(draw_art_bg(kind, genre, w, h)));
}

}  // namespace zt::cardrender
