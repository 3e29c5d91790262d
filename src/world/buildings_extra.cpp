/*
 * Paints the eight extra building styles straight onto a surface in pixel space, each from a
 * world::Building record's tile footprint multiplied by 16. draw_building picks the painter from
 * the style string. cabin and fountain take their own arguments, while the other six get a Frame
 * holding the footprint rectangle, the door tile's pixel and the Painters set, so windows, doors,
 * signs and the foundation band come from the caller's shared painters. Each painter fills an
 * outline shape first and then smaller shapes inside it, so the order of fills is the layering.
 * Only office uses randomness, seeded from the building's position, so it redraws the same.
 */
#include "world/buildings_extra.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/draw.hpp"
#include "shell/gfx.hpp"

namespace zt::buildings_extra {

using buildings::O;
using gfx::C;
using gfx::darken;
using gfx::lighten;

namespace {

// Everything a Frame-based style needs in one value: the target surface, the record, the painter
// set, the footprint in pixels (X, Y, Wt, Ht are 16 times the tile values) and the door tile. It
// holds references, so it lives only inside the draw_building call that builds it.
struct Frame {
    Surface& s;
    const world::Building& b;
    const Painters& pt;
    int X, Y, Wt, Ht;
    int dx, dy;   // the door tile's top-left pixel
    // Foundation band through the shared painter, always with top 0.
    void finish() const { pt.finish(s, X, Y, Wt, Ht, 0); }
};

// Filled triangle through draw_polygon with the three corners. Roofs stack an outline triangle, a
// fill a few pixels inside it and a darker half on top.
void tri(Surface& s, Point a, Point b, Point c, Color col) { draw_polygon(s, std::vector<Point>{a, b, c}, col); }

// Bytes of the UTF-8 code point starting with lead.
std::size_t cp_len(unsigned char lead) {
    // Lead bytes 0xF0 and up start four-byte sequences, 0xE0 to 0xEF three, 0xC0 to 0xDF two.
    // ASCII and stray continuation bytes count as one, so a walk over a label always moves
    // forward.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// A wheel of eight cars above a striped hall. The hub sits 26 px left of the right edge and 4 px
// above the footprint, so with radius 23 the rim peaks at Y - 27, inside the four tiles the header
// allows above.
void pier(const Frame& f) {
    Surface& s = f.s;
    const int X = f.X, Y = f.Y, Wt = f.Wt, Ht = f.Ht;
    const int hx = X + Wt - 26, hy = Y - 4;
    draw_circle(s, hx, hy, 23, O, 3);
    draw_circle(s, hx, hy, 22, Color(240, 240, 250), 1);
    const Color gond[4] = {C('r'), C('y'), C('b'), C('g')};
    for (int i = 0; i < 8; ++i) {
        // Spoke i points at i times 45 degrees. y is subtracted because screen y grows downward,
        // so i = 2 gives (hx, hy - 22), straight up.
        const double a = i * std::numbers::pi / 4;
        const int ex = hx + static_cast<int>(std::nearbyint(22 * std::cos(a)));
        const int ey = hy - static_cast<int>(std::nearbyint(22 * std::sin(a)));
        draw_line(s, hx, hy, ex, ey, Color(200, 200, 220));
    }
    // A second pass, so every car is drawn after all spokes; in a single loop later spokes would
    // cross cars already drawn.
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        const int ex = hx + static_cast<int>(std::nearbyint(22 * std::cos(a)));
        const int ey = hy - static_cast<int>(std::nearbyint(22 * std::sin(a)));
        s.fill(O, Rect{ex - 3, ey - 2, 6, 5});
        s.fill(gond[i % 4], Rect{ex - 2, ey - 1, 4, 3});
    }
    // Two legs from the hub down to the hall's top at Y + 10, ending 10 px to either side.
    draw_thick_line(s, hx, hy, hx - 10, Y + 10, O, 2);
    draw_thick_line(s, hx, hy, hx + 10, Y + 10, O, 2);
    // The hall fills the footprint from Y + 10 down. The stripes and the right-hand shade sit 1 px
    // inside this outline.
    s.fill(O, Rect{X, Y + 10, Wt, Ht - 10});
    _stripes(s, Rect{X + 1, Y + 11, Wt - 2, Ht - 12}, Color(250, 250, 255), Color(120, 200, 250), 6);
    s.fill(darken(Color(120, 200, 250), 0.85), Rect{X + Wt - 4, Y + 11, 3, Ht - 12});
    // The marquee is 46 px narrower than the footprint. It is drawn after the wheel, so where its
    // right end (X + Wt - 40) passes the wheel's left rim (X + Wt - 49) it covers the wheel.
    const Rect mq{X + 6, Y + 1, Wt - 46, 20};
    s.fill(O, mq);
    s.fill(C('r'), mq.inflated(-1, -1));
    s.fill(Color(40, 16, 60), mq.inflated(-3, -3));
    // Bulbs every 4 px on the marquee's top and bottom inner rows. k picks the colour and the
    // bottom row swaps it, so bulbs facing each other always differ.
    for (int c = mq.x + 2, k = 0; c < mq.right() - 2; c += 4, ++k) {
        s.set(c, mq.y + 1, k % 2 ? C('y') : C('w'));
        s.set(c, mq.bottom() - 2, k % 2 ? C('w') : C('y'));
    }
    const std::string_view label = f.b.label;
    // The label is centred on the marquee by half its measured width.
    gfx::FONT.draw(s, label, mq.x + mq.w / 2 - gfx::FONT.width(label) / 2, Y + 8, C('y'), C('R'));
    // Two lit windows, each 8 px in from its side.
    f.pt.window(s, X + 8, Y + 32, 30, 16, true, C('b'), std::nullopt);
    f.pt.window(s, X + Wt - 38, Y + 32, 30, 16, true, C('b'), std::nullopt);
    f.pt.door(s, f.dx, f.dy, Color(220, 60, 80), true);
    f.finish();
}

// Plank hut with a steep roof whose eaves overhang 6 px on each side. The wall starts 18 px down,
// under the roof.
void shack(const Frame& f) {
    Surface& s = f.s;
    const int X = f.X, Y = f.Y, Wt = f.Wt, Ht = f.Ht;
    const Color wall{226, 186, 120}, board{190, 146, 86};
    s.fill(O, Rect{X, Y + 18, Wt, Ht - 18});
    s.fill(wall, Rect{X + 1, Y + 19, Wt - 2, Ht - 20});
    // Each plank seam is a dark column beside a light one, every 5 px.
    for (int c = X + 3; c < X + Wt - 2; c += 5) {
        s.fill(board, Rect{c, Y + 19, 1, Ht - 20});
        s.fill(lighten(board), Rect{c + 1, Y + 19, 1, Ht - 20});
    }
    const int mid = X + Wt / 2;
    // Roof in three layers: an outline triangle, a fill triangle 3 px inside it, then the right
    // half (mid to the right eave) redrawn darker.
    tri(s, {X - 6, Y + 24}, {mid, Y - 2}, {X + Wt + 6, Y + 24}, O);
    tri(s, {X - 3, Y + 22}, {mid, Y + 1}, {X + Wt + 3, Y + 22}, Color(236, 196, 96));
    tri(s, {mid, Y + 1}, {X + Wt + 3, Y + 22}, {mid, Y + 22}, Color(206, 160, 70));
    // Short slanted strokes every 3 px along the eaves, across the overhang too.
    for (int c = X - 4; c < X + Wt + 4; c += 3) draw_line(s, c, Y + 20, c + 1, Y + 26, Color(170, 124, 50));
    for (int r : {6, 11, 16}) {
        // Roof courses widen with depth. With Wt = 48, r = 6 gives reach 6 (13 px wide) and r = 16
        // gives 17 (35 px), staying inside the roof slope.
        const int reach = r * Wt / 44;
        s.fill(Color(190, 144, 60), Rect{mid - reach, Y + r, 2 * reach + 1, 1});
    }
    f.pt.sign(s, mid, Y + 30, f.b.label, Color(60, 180, 200), C('w'), O);
    // Three tall ovals stand on the footprint's bottom, 30 px high, each with a white centre line:
    // two near the left, one near the right.
    const int top = Y + Ht - 30;
    for (auto [bx, col] : {std::pair{X + 6, C('k')}, std::pair{X + 13, C('c')}, std::pair{X + Wt - 12, C('y')}}) {
        draw_ellipse(s, Rect{bx, top, 8, 30}, O);
        draw_ellipse(s, Rect{bx + 1, top + 1, 6, 28}, col);
        s.fill(C('w'), Rect{bx + 4, top + 3, 1, 24});
    }
    f.pt.door(s, f.dx, f.dy, Color(120, 80, 40), false);
    f.finish();
}

// Open-legged tower: two legs from Y + 18 down, crossed braces, a cab band from Y + 4, and a
// peaked roof with a pole and small flag rising 14 px above the footprint. It calls neither the
// door nor the finish painter, so nothing fills the bottom rows between the legs.
void tower(const Frame& f) {
    Surface& s = f.s;
    const int X = f.X, Y = f.Y, Wt = f.Wt, Ht = f.Ht;
    for (int lx : {X + 4, X + Wt - 6}) {
        s.fill(O, Rect{lx - 1, Y + 18, 4, Ht - 18});
        s.fill(Color(230, 230, 240), Rect{lx, Y + 18, 2, Ht - 19});
    }
    // The two braces cross between the legs, running from under the cab to 4 px above the bottom.
    draw_line(s, X + 6, Y + 22, X + Wt - 7, Y + Ht - 4, O);
    draw_line(s, X + Wt - 7, Y + 22, X + 6, Y + Ht - 4, O);
    const int mid = X + Wt / 2;
    s.fill(O, Rect{X - 2, Y + 4, Wt + 4, 17});
    s.fill(C('r'), Rect{X - 1, Y + 5, Wt + 2, 15});
    s.fill(Color(255, 120, 120), Rect{X - 1, Y + 5, Wt + 2, 2});
    // Dark window strip across the cab, 3 px in from each end.
    s.fill(Color(40, 30, 50), Rect{X + 3, Y + 9, Wt - 6, 6});
    tri(s, {X - 3, Y + 5}, {mid, Y - 4}, {X + Wt + 2, Y + 5}, O);
    tri(s, {X - 1, Y + 4}, {mid, Y - 2}, {X + Wt, Y + 4}, C('w'));
    s.fill(O, Rect{mid, Y - 14, 1, 11});
    s.fill(C('y'), Rect{mid + 1, Y - 14, 6, 4});
    s.fill(C('w'), Rect{mid - 2, Y + 16, 5, 1});
}

// Solid block with a glass band, a rounded sign whose label is coloured letter by letter, and a
// glass double door under an awning.
void mall(const Frame& f) {
    Surface& s = f.s;
    const int X = f.X, Y = f.Y, Wt = f.Wt, Ht = f.Ht;
    s.fill(O, Rect{X, Y, Wt, Ht});
    s.fill(Color(214, 214, 228), Rect{X + 1, Y + 1, Wt - 2, Ht - 2});
    // Faint courses every 8 px from Y + 4.
    for (int r = Y + 4; r < Y + Ht - 1; r += 8) s.fill(Color(186, 186, 204), Rect{X + 1, r, Wt - 2, 1});
    const Rect glass{X + 6, Y + 30, Wt - 12, 26};
    s.fill(O, glass.inflated(1, 1));
    s.fill(Color(100, 170, 230), glass);
    s.fill(Color(150, 210, 255), Rect{glass.x, glass.y, glass.w, glass.h / 2});
    // Mullions every 16 px, starting 12 px into the glass.
    for (int c = glass.x + 12; c < glass.right(); c += 16) s.fill(Color(60, 100, 150), Rect{c, glass.y, 1, glass.h});
    // The glare lines are clipped to the glass intersected with the caller's clip, so they stay
    // within both. The old clip is restored right after.
    const Rect old = s.clip();
    s.set_clip(glass.intersect(old));
    const int lens[3] = {14, 10, 6};
    // A glare group every 37 px: three diagonals of length 14, 10 and 6, each 4 px right of and 2
    // px above the one before.
    for (int gx = glass.x + 4; gx < glass.right(); gx += 37)
        for (int j = 0; j < 3; ++j) {
            const int x0 = gx + 4 * j, y0 = glass.bottom() - 3 - 2 * j;
            draw_line(s, x0, y0, x0 + lens[j], y0 - lens[j], Color(230, 245, 255));
        }
    s.set_clip(old);
    // The sign is a fixed 120 px wide and centred, whatever the footprint width or the label
    // length.
    const Rect sign{X + Wt / 2 - 60, Y + 6, 120, 18};
    draw_rounded_rect(s, sign, O, 4);
    draw_rounded_rect(s, sign.inflated(-1, -1), Color(40, 30, 80), 3);
    static constexpr char LETTERS[] = "royclbpk";
    const std::string_view label = f.b.label;
    const gfx::BitmapFont& font = gfx::FONT;
    int x = X + Wt / 2 - font.width(label) / 2;
    int n = 0;
    for (std::size_t i = 0; i < label.size();) {
        const std::size_t len = std::min(cp_len(static_cast<unsigned char>(label[i])), label.size() - i);
        const std::string_view ch = label.substr(i, len);
        i += len;
        // A blank only moves the pen by font.space. Every other code point is drawn, and the pen
        // continues from the x that font.draw returns plus font.gap.
        if (ch == " ") {
            x += font.space;
            continue;
        }
        // A blank takes no colour: the colours run over the letters only.
        x = font.draw(s, ch, x, Y + 12, C(LETTERS[n++ % 8]), O) + font.gap;
    }
    // The awning is 62 px wide and starts 23 px left of the door tile, so its centre, dx + 8, is
    // the door tile's centre. It ends 5 px above the door frame.
    s.fill(O, Rect{f.dx - 23, f.dy - 15, 62, 10});
    s.fill(C('k'), Rect{f.dx - 22, f.dy - 14, 60, 8});
    s.fill(Color(255, 190, 230), Rect{f.dx - 22, f.dy - 14, 60, 1});
    // Door frame 32 px wide from dx - 8, again centred on dx + 8. The 14 px panes at dx - 7 and dx
    // + 9 leave a 2 px dark bar between them.
    s.fill(O, Rect{f.dx - 8, f.dy, 32, 16});
    for (int px : {f.dx - 7, f.dx + 9}) {
        s.fill(buildings::GLASS, Rect{px, f.dy + 1, 14, 14});
        draw_line(s, px + 2, f.dy + 6, px + 6, f.dy + 2, C('w'));
    }
    f.finish();
}

// Tower block in the record's wall colour, or the default when the record has none, with a window
// grid, an antenna at a third of the width and an optional sign. It draws no door.
void office(const Frame& f) {
    Surface& s = f.s;
    const int X = f.X, Y = f.Y, Wt = f.Wt, Ht = f.Ht;
    const Color wall = f.b.wall.value_or(Color(120, 130, 170));
    s.fill(O, Rect{X, Y, Wt, Ht});
    s.fill(wall, Rect{X + 1, Y + 1, Wt - 2, Ht - 2});
    s.fill(darken(wall, 0.82), Rect{X + Wt - 6, Y + 1, 5, Ht - 2});
    s.fill(lighten(wall, 0.3), Rect{X + 1, Y + 1, Wt - 2, 3});
    // Seeded from the pixel position, so a building gets the same lit pattern every time it is
    // painted, and offices at different places differ.
    Rng g = tiles::rng("office", X, Y);
    // 7 px panes on a 9 px pitch, stopping 18 px above the bottom to leave room for the sign. Ht =
    // 64 and Wt = 48 give rows at Y + 8, 17, 26, 35, 44 and columns at X + 5, 14, 23, 32: twenty
    // panes.
    for (int ry = Y + 8; ry < Y + Ht - 18; ry += 9)
        for (int cx = X + 5; cx < X + Wt - 10; cx += 9) {
            s.fill(darken(wall, 0.55), Rect{cx, ry, 7, 7});
            // About 35% of panes are lit. The rest are glass with one glint pixel.
            if (g.chance(0.35)) {
                s.fill(Color(255, 230, 140), Rect{cx + 1, ry + 1, 5, 5});
            } else {
                s.fill(Color(90, 140, 200), Rect{cx + 1, ry + 1, 5, 5});
                s.set(cx + 2, ry + 2, Color(170, 210, 255));
            }
        }
    const int ax = X + Wt / 3;
    s.fill(O, Rect{ax, Y - 14, 2, 14});
    s.fill(C('r'), Rect{ax - 1, Y - 17, 3, 3});
    // An empty label gets no sign.
    if (!f.b.label.empty()) f.pt.sign(s, X + Wt / 2, Y + Ht - 16, f.b.label, C('y'), O, O);
    // A plain 3 px dark base in place of the shared finish band.
    s.fill(O, Rect{X, Y + Ht - 3, Wt, 3});
}

// Hall with hanging banners, a large card shape rising 20 px above the footprint, a sign, two
// windows and a canopied door.
void con(const Frame& f) {
    Surface& s = f.s;
    const int X = f.X, Y = f.Y, Wt = f.Wt, Ht = f.Ht;
    s.fill(O, Rect{X, Y + 8, Wt, Ht - 8});
    s.fill(Color(60, 70, 140), Rect{X + 1, Y + 9, Wt - 2, Ht - 10});
    const Color banners[5] = {C('r'), C('b'), C('y'), C('g'), C('p')};
    for (int bx = X + 8; bx < X + Wt - 4; bx += 24) {
        // The banner colour comes from the absolute pixel x, so the sequence depends on where the
        // hall stands: X = 32 gives bx 40, 64, 88 and colours 1, 2, 3.
        const Color col = banners[(bx / 24) % 5];
        s.fill(O, Rect{bx - 1, Y + 12, 10, 19});
        tri(s, {bx - 1, Y + 30}, {bx + 8, Y + 30}, {bx + 4, Y + 34}, O);
        s.fill(col, Rect{bx, Y + 13, 8, 18});
        tri(s, {bx, Y + 30}, {bx + 7, Y + 30}, {bx + 4, Y + 33}, col);
        s.fill(C('w'), Rect{bx + 2, Y + 17, 4, 5});
    }
    // The card is 34 px wide at cx = mid - 17, so cx + 17 is the centre line used for the star and
    // both words.
    const int cx = X + Wt / 2 - 17, cy = Y - 20;
    draw_rounded_rect(s, Rect{cx - 1, cy - 1, 36, 46}, O, 4);
    draw_rounded_rect(s, Rect{cx, cy, 34, 44}, C('y'), 3);
    s.fill(Color(30, 20, 80), Rect{cx + 3, cy + 3, 28, 22});
    gfx::FONT.draw(s, std::string(1, gfx::STAR), cx + 14, cy + 10, C('k'));
    gfx::TINY.draw(s, "CARD", cx + 17 - gfx::TINY.width("CARD") / 2, cy + 28, O);
    gfx::TINY.draw(s, "CON", cx + 17 - gfx::TINY.width("CON") / 2, cy + 35, O);
    f.pt.sign(s, X + Wt / 2, Y + 38, f.b.label, C('w'), O, O);
    f.pt.window(s, X + 10, Y + 52, 30, 14, true, C('w'), std::nullopt);
    f.pt.window(s, X + Wt - 40, Y + 52, 30, 14, true, C('w'), std::nullopt);
    // Canopy 28 by 22 px starting 6 px left of and above the door tile, with a 4 px strip along
    // its top. The door painter then draws over its lower part.
    s.fill(O, Rect{f.dx - 6, f.dy - 6, 28, 22});
    s.fill(C('r'), Rect{f.dx - 5, f.dy - 5, 26, 4});
    f.pt.door(s, f.dx, f.dy, Color(60, 60, 120), true);
    f.finish();
}

}  // namespace

// A band of zero or less returns early, because y would never advance. With r.h = 10 and band 4
// the bands are 4, 4 and 2 rows, coloured a, b, a.
void _stripes(Surface& s, const Rect& r, Color a, Color b, int band) {
    if (band <= 0) return;
    for (int y = r.y, k = 0; y < r.bottom(); y += band, ++k)
        s.fill(k % 2 ? b : a, Rect{r.x, y, r.w, std::min(band, r.bottom() - y)});
}

// Unlike the Frame styles, the cabin paints its own door, narrower than a tile. dx is the middle
// tile's left pixel: b.x = 10 and b.w = 3 give 176, and the door spans dx + 4 to dx + 11.
void draw_cabin(Surface& s, const world::Building& b, const Painters& pt) {
    const int X = 16 * b.x, Y = 16 * b.y, Wt = 16 * b.w, Ht = 16 * b.h;
    const int dx = 16 * (b.x + b.w / 2);
    const Color roof = b.roof.value_or(C('r'));
    const Color log{150, 96, 56}, log_d{110, 66, 38}, log_l{186, 128, 78};
    s.fill(O, Rect{X, Y + 16, Wt, Ht - 16});
    s.fill(log, Rect{X + 1, Y + 17, Wt - 2, Ht - 18});
    // A log every 4 rows: a dark line, then a light one, both kept inside the outline. Ht = 48
    // gives seven logs, from r = Y + 19 to Y + 43. Each gets round ends at both walls while its r
    // + 3 row is still inside.
    for (int r = Y + 19; r + 1 < Y + Ht - 1; r += 4) {
        s.fill(log_d, Rect{X + 1, r, Wt - 2, 1});
        s.fill(log_l, Rect{X + 1, r + 1, Wt - 2, 1});
        if (r + 3 < Y + Ht - 1) {
            draw_circle(s, X + 1, r + 3, 1, log_l);
            draw_circle(s, X + Wt - 2, r + 3, 1, log_l);
        }
    }
    const int mid = X + Wt / 2;
    // Roof as in the shack but lower, with 4 px eaves. Its left edge gets a lighter rim line
    // afterwards.
    tri(s, {X - 4, Y + 20}, {mid, Y - 2}, {X + Wt + 4, Y + 20}, O);
    tri(s, {X - 1, Y + 19}, {mid, Y + 1}, {X + Wt + 1, Y + 19}, roof);
    tri(s, {mid, Y + 1}, {X + Wt + 1, Y + 19}, {mid, Y + 19}, darken(roof, 0.78));
    for (int r : {6, 10, 14}) {
        // Courses at rows 6, 10 and 14 of the roof, widening with depth: Wt = 48 gives reach 7, 12
        // and 16.
        const int reach = r * Wt / 40;
        s.fill(darken(roof, 0.65), Rect{mid - reach, Y + r, 2 * reach + 1, 1});
    }
    draw_line(s, mid, Y + 1, X - 1, Y + 19, lighten(roof, 0.35));
    pt.window(s, X + 6, Y + 26, 8, 7, true, C('w'), std::nullopt);
    pt.window(s, X + Wt - 14, Y + 26, 8, 7, true, C('w'), std::nullopt);
    // A door 8 by 15 px on the bottom row, with a one-pixel knob.
    s.fill(O, Rect{dx + 4, Y + Ht - 15, 8, 15});
    s.fill(Color(96, 56, 30), Rect{dx + 5, Y + Ht - 14, 6, 14});
    s.set(dx + 8, Y + Ht - 8, C('y'));
    pt.finish(s, X, Y, Wt, Ht, 0);
}

// Fountain: a ground shadow, a wide basin with a pool, a pillar, a small upper bowl and two sets
// of three arcing jets.
void draw_fountain(Surface& s, int X, int Y, int Wt, int Ht) {
    const Color stone{196, 190, 206}, stone_d{140, 134, 156}, stone_l{232, 228, 240};
    const Color water{70, 150, 240}, water_d{44, 108, 200}, water_l{170, 220, 255};
    {
        // The shadow is painted into its own transparent layer and blitted, so its alpha of 60
        // blends over the ground instead of replacing it. The scope frees the layer at once. The
        // shadow spans 2 px past each side.
        Surface layer(Wt + 4, 10, true);
        draw_ellipse(layer, layer.rect(), Color(0, 0, 0, 60));
        s.blit(layer, X - 2, Y + Ht - 8);
    }
    // The basin is 30 px tall and ends at the footprint's bottom. The pillar, bowl and jets are
    // placed from Y downward.
    const int bt = Y + Ht - 30;   // the basin's top
    draw_ellipse(s, Rect{X, bt - 1, Wt, 30}, O);
    draw_ellipse(s, Rect{X + 1, bt, Wt - 2, 28}, stone_d);
    draw_ellipse(s, Rect{X + 1, bt, Wt - 2, 22}, stone);
    draw_ellipse(s, Rect{X + 4, bt + 1, Wt - 8, 6 + 14}, stone_l, 1);
    const Rect pool{X + 5, bt + 3, Wt - 10, 16};
    draw_ellipse(s, pool, O);
    draw_ellipse(s, pool.inflated(-1, -1), water_d);
    draw_ellipse(s, Rect{pool.x + 2, pool.y + 3, pool.w - 4, pool.h - 5}, water);
    for (int i = 0; i < 5; ++i) {
        // Five glints spread evenly: i = 0 sits at pool.x + 6 and i = 4 at pool.right() - 10, on
        // rows alternating 3 px apart.
        const int rx = pool.x + 6 + i * (pool.w - 16) / 4;
        const int ry = pool.y + 5 + (i % 2) * 3;
        s.fill(water_l, Rect{rx, ry, 4, 1});
    }
    const int mid = X + Wt / 2;
    // The pillar runs from Y + 9 down to Y + Ht - 20, inside the basin. The outline is 1 px longer
    // at the bottom than the fill.
    s.fill(O, Rect{mid - 5, Y + 9, 10, Ht - 20 - 9 + 1});
    s.fill(stone, Rect{mid - 4, Y + 9, 8, Ht - 20 - 9});
    s.fill(stone_l, Rect{mid - 4, Y + 9, 1, Ht - 20 - 9});
    s.fill(stone_d, Rect{mid + 3, Y + 9, 1, Ht - 20 - 9});
    draw_ellipse(s, Rect{mid - 15, Y + 3, 30, 11}, O);
    draw_ellipse(s, Rect{mid - 14, Y + 4, 28, 9}, stone);
    draw_ellipse(s, Rect{mid - 10, Y + 5, 20, 5}, water);
    // Each jet's nine points are joined, so the arc reads as one stream.
    for (int side : {-1, 1})
        for (int k = 0; k < 3; ++k) {
            const Color col = k == 1 ? C('w') : water_l;
            Point prev{};
            for (int t = 0; t <= 8; ++t) {
                // Point t of jet k: x moves out from mid by 3 + 5k at t = 0 to 10 + 8k at t = 8,
                // while y starts at Y + 2 and ends at Y + 18. The t(8 - t)/3 term holds the first
                // steps level (y stays Y + 2 up to t = 2) before the drop.
                const Point q{mid + side * (3 + 5 * k + t * (7 + 3 * k) / 8), Y + 2 - t * (8 - t) / 3 + 2 * t};
                if (t > 0) draw_line(s, prev.x, prev.y, q.x, q.y, col);
                prev = q;
            }
        }
    s.fill(C('w'), Rect{mid, Y - 6, 1, 10});
    // Four fixed sparkle pixels around the basin, placed relative to its centre column and top.
    for (Point q : {Point{-22, 6}, Point{20, 9}, Point{-9, 12}, Point{11, 5}}) s.set(mid + q.x, bt + q.y, C('w'));
}

// Cabin and fountain are tested first, since they take no Frame. For the rest, the door tile is
// the footprint's middle column on its bottom row: x = 10, y = 5, w = 3, h = 4 gives (176, 128).
// An unrecognised style paints nothing and returns false.
bool draw_building(Surface& s, const world::Building& b, const Painters& pt) {
    const std::string& st = b.style;
    if (st == "cabin") {
        draw_cabin(s, b, pt);
        return true;
    }
    const int X = 16 * b.x, Y = 16 * b.y, Wt = 16 * b.w, Ht = 16 * b.h;
    if (st == "fountain") {
        draw_fountain(s, X, Y, Wt, Ht);
        return true;
    }
    const Frame f{s, b, pt, X, Y, Wt, Ht, 16 * (b.x + b.w / 2), 16 * (b.y + b.h - 1)};
    if (st == "pier") pier(f);
    else if (st == "shack") shack(f);
    else if (st == "tower") tower(f);
    else if (st == "mall") mall(f);
    else if (st == "office") office(f);
    else if (st == "con") con(f);
    else return false;
    return true;
}

}  // namespace zt::buildings_extra
