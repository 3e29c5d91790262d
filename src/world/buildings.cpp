/*
 * Paints town buildings onto a surface from their tile box, with one painter per style picked by
 * the style string in draw_building. The helpers for windows, doors, sign boards, ground shadows,
 * wall plinths and hip roofs are shared by the styles. A Frame carries the surface, the building,
 * its pixel box and the door's pixel corner to each style painter. buildings_extra::draw_building
 * gets the first chance at every building. building_sprite reuses the same path on a private
 * canvas and crops the result into a tall object placed back in world pixels.
 */
#include "world/buildings.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/transform.hpp"
#include "shell/gfx.hpp"
#include "world/buildings_extra.hpp"

namespace zt::buildings {

using gfx::C;
using gfx::darken;
using gfx::lighten;
using gfx::mix;
using tiles::Pen;

namespace {

// Light trim colour shared by window sills, roof fascias and the school clock face.
constexpr Color FASCIA{236, 236, 244};

// A polygon at offsets from a pen's corner.
void poly(const Pen& p, std::initializer_list<Point> pts, Color c) {
    // Offsets are shifted by the pen's corner before drawing, so shapes can be written relative to
    // the building.
    std::vector<Point> v;
    for (const Point& q : pts) v.push_back(Point{p.x + q.x, p.y + q.y});
    draw_polygon(p.s, v, c);
}

// Text whose left edge is centre - width div 2, drawn whole.
void centred(Surface& s, const gfx::BitmapFont& font, std::string_view text, int cx, int y, Color c,
             std::optional<Color> shadow = std::nullopt) {
    // The halved width truncates, so a text 11 pixels wide starts at cx - 5 and leans one pixel
    // right of centre.
    font.draw(s, text, cx - font.width(text) / 2, y, c, shadow);
}

}  // namespace

// An empty rect returns before any layer is made. Otherwise the colour is filled into a separate
// layer of the rect's size and blitted, so a colour given with alpha blends over the pixels
// beneath; the ground shadow relies on this.
void tint_rect(Surface& s, const Rect& r, Color c) {
    if (r.empty()) return;
    Surface layer(r.w, r.h, true);
    layer.fill(c);
    s.blit(layer, r.x, r.y);
}

// ---- shared painters ---------------------------------------------------------

void _window(Surface& s, int x, int y, int w, int h, bool lit, Color frame, std::optional<Color> shutter) {
    // Shutters sit 5 pixels left of the glass and 1 pixel right of it, each 4 wide inside a 6-wide
    // outline, with a darker slat on every second row.
    if (shutter) {
        for (int sx : {x - 5, x + w + 1}) {
            s.fill(O, Rect{sx - 1, y - 1, 6, h + 2});
            s.fill(*shutter, Rect{sx, y, 4, h});
            for (int r = 1; r < h - 1; r += 2) s.fill(darken(*shutter, 0.8), Rect{sx, y + r, 4, 1});
        }
    }
    s.fill(O, Rect{x - 1, y - 1, w + 2, h + 2});
    // Lit glass is warm and unlit glass is blue; the upper half plus one row gets the lighter
    // tone.
    s.fill(lit ? Color(240, 190, 90) : Color(90, 150, 230), Rect{x, y, w, h});
    s.fill(lit ? Color(255, 230, 140) : GLASS, Rect{x, y, w, h / 2 + 1});
    // The glint is a diagonal of up to 3 pixels, shrunk so it stays inside the glass: a 14x10
    // window gets 3 pixels, a 4x4 window gets 2.
    const int glint = std::min({3, w - 2, h - 2});
    for (int i = 0; i < glint; ++i) s.set(x + 1 + i, y + 3 - i, gfx::WHITE);
    s.fill(frame, Rect{x + w / 2, y, 1, h});
    s.fill(frame, Rect{x, y + h / 2, w, 1});
    // A dark 3-row sill is drawn under the glass, with a one-row light lip on top.
    s.fill(O, Rect{x - 2, y + h, w + 4, 3});
    s.fill(FASCIA, Rect{x - 1, y + h, w + 2, 1});
}

// Draws a 16-pixel-wide door tile at (x, y). The panel is 10 wide, and drawing the colour one
// column narrower leaves a darker right edge at column 12. The last two rows form a step across
// the full tile.
void _door(Surface& s, int x, int y, Color colour, bool glass) {
    const Pen p{s, x, y};
    p.rect(2, 0, 12, 16, O);
    p.rect(3, 1, 10, 15, darken(colour, 0.85));
    p.rect(3, 1, 9, 15, colour);
    p.vline(3, 1, 15, lighten(colour, 0.3));
    if (glass) {
        p.rect(4, 3, 7, 8, O);
        p.rect(5, 4, 5, 6, GLASS);
        p.px(5, 4, gfx::WHITE);
        p.px(6, 4, gfx::WHITE);
    } else {
        // Doors without glass get two recessed panels, at rows 3 and 9.
        for (int r : {3, 9}) draw_rect(s, Rect{x + 5, y + r, 6, 4}, darken(colour, 0.8), 1);
    }
    p.rect(10, 8, 2, 2, C('y'));
    p.hline(0, 15, 15, O);
    p.hline(1, 14, 14, Color(186, 186, 200));
}

void _sign_board(Surface& s, int cx, int y, std::string_view label, Color board, Color text, Color border) {
    // The board is 4 pixels wider than the label on each side and centred on cx. A label 20 pixels
    // wide gives w = 28 and left = cx - 14.
    const int w = gfx::TINY.width(label) + 8;
    const int left = cx - w / 2;
    s.fill(border, Rect{left - 1, y - 1, w + 2, 11});
    s.fill(board, Rect{left, y, w, 9});
    s.fill(lighten(board, 0.4), Rect{left, y, w, 1});
    gfx::TINY.draw(s, label, left + 4, y + 2, text);
}

void _ground_shadow(Surface& s, int X, int Y, int Wt, int Ht) {
    // The shadow is a translucent band 7 rows tall under the building, reaching 4 pixels past its
    // right side. A strip 4 wide covers the lower half of the right wall; Ht - Ht / 2 keeps that
    // strip flush with the ground for odd heights too.
    tint_rect(s, Rect{X, Y + Ht, Wt + 4, 7}, SHADOW.with_alpha(70));
    tint_rect(s, Rect{X + Wt, Y + Ht - Ht / 2, 4, Ht / 2}, SHADOW.with_alpha(55));
}

// The last parameter is unused. The bottom 3 rows become a plinth: an outline row with a grey band
// that is lighter in its top row.
void _wall_finish(Surface& s, int X, int Y, int Wt, int Ht, int) {
    s.fill(O, Rect{X, Y + Ht - 3, Wt, 3});
    s.fill(Color(150, 146, 160), Rect{X + 1, Y + Ht - 3, Wt - 2, 2});
    s.fill(Color(190, 186, 200), Rect{X + 1, Y + Ht - 3, Wt - 2, 1});
}

void _roof_hip(Surface& s, int X, int Y, int Wt, int roof_h, Color roof) {
    const Pen p{s, X, Y};
    const Color dark = darken(roof, 0.78), light = lighten(roof, 0.3), deep = darken(roof, 0.6);
    // The trapezoid's eaves reach 4 pixels past each wall and its ridge is inset 12. The fill is
    // inset one pixel inside the outline.
    poly(p, {{-4, roof_h}, {12, 0}, {Wt - 12, 0}, {Wt + 4, roof_h}}, O);
    poly(p, {{-2, roof_h - 1}, {13, 1}, {Wt - 13, 1}, {Wt + 2, roof_h - 1}}, roof);
    // The right hip gets three darker lines and the left hip two lighter ones, so the roof reads
    // as lit from the left.
    for (int k = 0; k < 3; ++k)
        p.line(Wt - 13 - k, 1, Wt + 2 - k, roof_h - 1, k < 2 ? dark : mix(roof, dark, 0.5));
    p.line(13, 2, -1, roof_h - 2, light);
    p.line(14, 2, 0, roof_h - 2, mix(roof, light, 0.5));
    int course = 0;
    for (int row = 5; row < roof_h - 3; row += 5, ++course) {
        // Each tile course starts and ends on the hip slope, which moves 16 pixels over the roof's
        // height. For roof_h = 25 and row = 5, t = 0.2, so c0 = floor(8.8) + 1 = 9 and c1 = Wt -
        // 10.
        const double t = static_cast<double>(row) / roof_h;
        const int c0 = static_cast<int>(std::floor(12 - 16 * t)) + 1;
        const int c1 = static_cast<int>(std::floor(Wt - 12 + 16 * t)) - 1;
        p.hline(c0, c1, row, deep);
        // Vertical joints fall every 6 pixels, and every other course is shifted by 3 to stagger
        // the tiles.
        for (int c = c0 + (course % 2 ? 3 : 0); c <= c1; c += 6) {
            p.vline(c, row - 4, row - 1, deep);
            p.px(c + 1, row - 3, light);
        }
    }
    p.hline(13, Wt - 14, 1, light);
    // This eave band is drawn last so it covers the lower ends of the hip lines and tile courses.
    p.rect(-4, roof_h - 1, Wt + 8, 4, O);
    p.rect(-3, roof_h, Wt + 6, 2, FASCIA);
}

// ---- the styles ---------------------------------------------------------------

namespace {

// Everything a style painter needs: the surface, the building, its pixel box, and the door's pixel
// corner as computed in draw_building.
struct Frame {
    Surface& s;
    const world::Building& b;
    int X, Y, Wt, Ht;
    int dx, dy;   // the door tile's top-left pixel
    Pen p() const { return Pen{s, X, Y}; }
    void finish() const { _wall_finish(s, X, Y, Wt, Ht); }
};

void house(const Frame& f) {
    const Pen p = f.p();
    const int Wt = f.Wt, Ht = f.Ht;
    const Color roof = f.b.roof.value_or(C('r'));
    const Color wall = f.b.wall.value_or(Color(255, 240, 210));
    const Color door = f.b.door_col.value_or(Color(200, 60, 60));
    const Color shutter = f.b.shutters.value_or(darken(roof, 0.85));
    // The roof takes 52% of the height, truncated: Ht = 48 gives roof_h = 24.
    const int roof_h = static_cast<int>(0.52 * Ht);
    // The wall's outline starts 2 rows above the roof's base so that no gap shows under the eaves.
    p.rect(0, roof_h - 2, Wt, Ht - roof_h + 2, O);
    p.rect(1, roof_h, Wt - 2, Ht - roof_h - 1, wall);
    for (int r = roof_h + 4; r < Ht - 2; r += 4) {
        p.hline(1, Wt - 2, r, darken(wall, 0.9));
        p.hline(1, Wt - 2, r + 1, lighten(wall, 0.4));
    }
    gfx::dither_rect(f.s, Rect{f.X + 1, f.Y + roof_h + 2, Wt - 2, 3}, darken(wall, 0.8));
    p.rect(Wt - 4, roof_h + 2, 3, Ht - 2 - (roof_h + 2) + 1, darken(wall, 0.88));
    // The chimney is drawn before the roof, so the roof paints over its lower half and only the
    // top shows above the ridge.
    p.rect(Wt - 28, -7, 11, 14, O);
    p.rect(Wt - 27, -6, 9, 12, Color(196, 96, 74));
    p.hline(Wt - 27, Wt - 19, -2, Color(160, 70, 56));
    p.rect(Wt - 29, -8, 13, 3, O);
    _roof_hip(f.s, f.X, f.Y, Wt, roof_h, roof);
    _window(f.s, f.X + 12, f.Y + roof_h + 8, 14, 10, false, gfx::WHITE, shutter);
    _window(f.s, f.X + Wt - 26, f.Y + roof_h + 8, 14, 10, false, gfx::WHITE, shutter);
    _door(f.s, f.dx, f.dy, door);
    f.s.fill(O, Rect{f.dx + 15, f.dy + 2, 3, 4});
    f.s.set(f.dx + 16, f.dy + 3, C('y'));
    f.finish();
    // The sign is drawn only for a non-empty label. It sits on the roof, ending above the eave
    // band at roof_h - 1.
    if (!f.b.label.empty()) _sign_board(f.s, f.X + Wt / 2, f.Y + roof_h - 13, f.b.label, C('w'), O);
}

void shop(const Frame& f) {
    const Pen p = f.p();
    const int Wt = f.Wt, Ht = f.Ht;
    const Color wall = f.b.wall.value_or(Color(120, 200, 255));
    // The awning colours default to red and white when the building gives none.
    const auto [aw1, aw2] = f.b.awning.value_or(std::pair{C('r'), C('w')});
    const Color board = f.b.signbg.value_or(C('y'));
    p.rect(0, 0, Wt, Ht, O);
    p.rect(1, 1, Wt - 2, Ht - 2, wall);
    for (int c = 6; c < Wt - 4; c += 10) p.vline(c, 8, Ht - 4, darken(wall, 0.93));
    p.rect(1, 1, Wt - 2, 5, darken(wall, 0.7));
    p.hline(1, Wt - 2, 1, lighten(wall, 0.4));
    p.hline(1, Wt - 2, 6, O);
    p.rect(Wt - 4, 7, 3, Ht - 9, darken(wall, 0.86));
    p.rect(6, 8, Wt - 12, 15, O);
    p.rect(7, 9, Wt - 14, 13, board);
    p.hline(7, Wt - 8, 9, lighten(board, 0.5));
    p.hline(7, Wt - 8, 21, darken(board, 0.8));
    for (Point q : {Point{9, 11}, Point{9, 19}, Point{Wt - 10, 11}, Point{Wt - 10, 19}})
        p.px(q.x, q.y, darken(board, 0.6));
    centred(f.s, gfx::FONT, f.b.label, f.X + Wt / 2, f.Y + 12, O);
    int k = 0;
    // Awning stripes are 8 wide with alternating colours, and the last one is clipped at the right
    // outline. The discs along row 34 scallop the lower edge.
    for (int c = 1; c < Wt - 1; c += 8, ++k) {
        const Color col = k % 2 ? aw2 : aw1;
        const int w = std::min(8, Wt - 1 - c);
        p.rect(c, 26, w, 8, col);
        p.rect(c, 31, w, 3, darken(col, 0.85));
        p.disc(c + 4, 34, 4, O);
        p.disc(c + 4, 34, 3, darken(col, 0.85));
    }
    p.hline(0, Wt - 1, 25, O);
    gfx::dither_rect(f.s, Rect{f.X + 1, f.Y + 38, Wt - 2, 2}, darken(wall, 0.8));
    static const std::vector<Color> goods = {C('r'), C('b'), C('g'), C('p'), C('o')};
    for (int wx : {6, Wt - 36}) {
        _window(f.s, f.X + wx, f.Y + 42, 30, 17, true);
        // The goods generator is seeded by the window's pixel position, so a building shows the
        // same goods each time it is drawn.
        Rng g = tiles::rng("goods", f.X + wx, f.Y + 42);
        for (int i = 0; i < 5; ++i) {
            p.rect(wx + 2 + 6 * i, 52, 5, 6, O);
            p.rect(wx + 3 + 6 * i, 53, 3, 4, g.choice(goods));
        }
    }
    _door(f.s, f.dx, f.dy, Color(90, 90, 130), true);
    f.finish();
}

void school(const Frame& f) {
    const Pen p = f.p();
    const int Wt = f.Wt, Ht = f.Ht;
    const Color brick{200, 84, 62}, mortar{160, 62, 50};
    p.rect(0, 0, Wt, Ht, O);
    p.rect(1, 1, Wt - 2, Ht - 2, brick);
    int course = 0;
    for (int r = 10; r < Ht - 1; r += 4, ++course) {
        p.hline(1, Wt - 2, r, mortar);
        // Mortar joints fall every 8 pixels, offset by 4 on alternate courses. Column 0 is skipped
        // because it is the outline, and each joint stops at Ht - 2 so it does not cut the bottom
        // edge.
        for (int c = course % 2 ? 0 : 4; c < Wt - 1; c += 8) {
            if (c < 1) continue;
            p.vline(c, r, std::min(r + 3, Ht - 2), mortar);
            p.px(c + 1, r + 1, Color(224, 112, 84));
        }
    }
    p.rect(1, 1, Wt - 2, 8, Color(232, 232, 242));
    p.hline(1, Wt - 2, 1, gfx::WHITE);
    p.hline(1, Wt - 2, 8, Color(180, 180, 196));
    p.hline(0, Wt, 9, O);
    p.rect(Wt - 4, 10, 3, Ht - 12, darken(brick, 0.85));
    // A clock face is centred on the wall at row 20; its two hands run 5 pixels up and 4 pixels
    // right from the centre.
    const int c = Wt / 2;
    p.disc(c, 20, 9, O);
    p.disc(c, 20, 8, FASCIA);
    p.disc(c - 1, 19, 6, gfx::WHITE);
    p.line(c, 20, c, 15, O);
    p.line(c, 20, c + 4, 20, O);
    // Four windows are spaced 22 pixels apart from each side.
    for (int wx : {9, 31, 53, 75, Wt - 21, Wt - 43, Wt - 65, Wt - 87})
        _window(f.s, f.X + wx, f.Y + 34, 12, 12);
    _sign_board(f.s, f.X + c, f.Y + 56, f.b.label, C('y'), O);
    // A porch frame 22 wide starts 3 pixels left of the door and rises 4 above it. It is drawn
    // before the door so the door sits inside it.
    f.s.fill(O, Rect{f.dx - 3, f.dy - 4, 22, 20});
    f.s.fill(Color(232, 232, 242), Rect{f.dx - 2, f.dy - 3, 20, 3});
    _door(f.s, f.dx, f.dy, Color(60, 120, 200), true);
    // A flagpole rises 16 pixels above the roof at the left, with a small flag.
    p.vline(6, -16, 9, O);
    p.vline(7, -16, 9, Color(200, 200, 210));
    p.rect(7, -17, 13, 9, O);
    p.rect(8, -16, 11, 7, C('b'));
    p.rect(11, -14, 4, 3, C('y'));
    f.finish();
}

void arcade(const Frame& f) {
    const Pen p = f.p();
    const int Wt = f.Wt, Ht = f.Ht;
    p.rect(0, 0, Wt, Ht, O);
    p.rect(1, 1, Wt - 2, Ht - 2, Color(44, 22, 86));
    static const std::vector<Color> stars = {C('y'), C('c'), C('k')};
    // Star positions and colours come from a generator seeded by the building's corner, so the
    // pattern stays the same between draws. tiles::spot picks each position within the bounds
    // passed, which keep the stars in the wall above the stripe.
    Rng g = tiles::rng("arc", f.X, f.Y);
    for (int i = 0; i < 26; ++i) {
        const Point q = tiles::spot(g, 2, Wt - 3, 2, Ht - 23);
        p.px(q.x, q.y, g.choice(stars));
    }
    p.rect(4, 4, Wt - 8, 22, Color(120, 40, 120));
    p.rect(6, 6, Wt - 12, 18, C('k'));
    p.hline(6, Wt - 7, 6, Color(255, 200, 240));
    p.rect(7, 7, Wt - 14, 16, Color(30, 14, 60));
    centred(f.s, gfx::FONT, f.b.label, f.X + Wt / 2, f.Y + 11, C('c'), Color(30, 80, 160));
    // The checker band is made of 4-pixel blocks, and the last one is clipped at the right
    // outline.
    for (int c = 1, k = 0; c < Wt - 1; c += 4, ++k) p.rect(c, 29, std::min(4, Wt - 1 - c), 4, k % 2 ? C('y') : C('r'));
    p.hline(0, Wt - 1, 28, O);
    p.hline(0, Wt - 1, 33, O);
    _window(f.s, f.X + 6, f.Y + 40, 30, 17, true, C('k'));
    _window(f.s, f.X + Wt - 36, f.Y + 40, 30, 17, true, C('k'));
    _door(f.s, f.dx, f.dy, Color(200, 40, 160), true);
    f.finish();
}

void library(const Frame& f) {
    const Pen p = f.p();
    const int Wt = f.Wt, Ht = f.Ht;
    p.rect(0, 12, Wt, Ht - 12, O);
    p.rect(1, 13, Wt - 2, Ht - 14, Color(218, 212, 196));
    for (int r = 20; r < Ht - 3; r += 6) p.hline(1, Wt - 2, r, Color(186, 180, 164));
    // The pediment is a triangle over the top 15 rows. Its right half is redrawn darker to give
    // shading.
    poly(p, {{-3, 15}, {Wt / 2, -3}, {Wt + 3, 15}}, O);
    poly(p, {{1, 13}, {Wt / 2, 1}, {Wt - 1, 13}}, Color(238, 234, 220));
    poly(p, {{Wt / 2, 1}, {Wt - 1, 13}, {Wt / 2, 13}}, Color(206, 200, 184));
    p.hline(-2, Wt + 2, 14, O);
    centred(f.s, gfx::TINY, f.b.label, f.X + Wt / 2, f.Y + 7, C('N'));
    // door_mid is the door's centre column relative to the wall, since the door is 16 wide.
    const int door_mid = f.dx - f.X + 8;
    for (int col = 6; col < Wt - 6; col += 18) {
        // Columns within 12 pixels of the door are skipped. With Wt = 96 and the door at x 48,
        // door_mid is 56, so columns 42 and 60 are left out and column 24 is drawn.
        if (std::abs((col + 3) - door_mid) < 12) continue;
        p.rect(col, 16, 9, Ht - 4 - 16 + 1, O);
        p.rect(col + 1, 17, 7, Ht - 5 - 17 + 1, C('w'));
        p.vline(col + 3, 18, Ht - 5, Color(226, 226, 236));
        p.vline(col + 6, 18, Ht - 5, Color(200, 200, 210));
        p.rect(col - 1, 16, 11, 2, O);
    }
    _door(f.s, f.dx, f.dy, Color(120, 70, 40));
    f.finish();
}

void hobby(const Frame& f) {
    const Pen p = f.p();
    const int Wt = f.Wt, Ht = f.Ht;
    p.rect(0, 6, Wt, Ht - 6, O);
    p.rect(1, 7, Wt - 2, Ht - 8, Color(92, 172, 102));
    // Blocks 8 wide are set every 12 pixels across the top edge.
    for (int c = 0; c < Wt; c += 12) {
        p.rect(c, 0, 8, 8, O);
        p.rect(c + 1, 1, 6, 7, Color(124, 198, 124));
        p.hline(c + 1, c + 6, 1, Color(164, 224, 150));
    }
    int course = 0;
    for (int r = 12; r < Ht - 3; r += 8, ++course)
        for (int c = course % 2 ? 8 : 0; c < Wt - 1; c += 16) {
            // Stone blocks are 14 wide and staggered by 8 on alternate courses. Each is clipped to
            // stay inside the right outline, and a block with no width left is skipped.
            const int w = std::min(14, Wt - 2 - (c + 1));
            if (w <= 0) continue;
            draw_rect(f.s, Rect{f.X + c + 1, f.Y + r, w, 7}, Color(70, 142, 84), 1);
            p.hline(c + 2, c + w - 1, r + 1, Color(116, 192, 120));
        }
    p.rect(6, 12, Wt - 12, 15, O);
    p.rect(7, 13, Wt - 14, 13, C('t'));
    p.hline(7, Wt - 8, 13, Color(250, 226, 170));
    centred(f.s, gfx::FONT, f.b.label, f.X + Wt / 2, f.Y + 16, C('N'));
    // Two red banners hang 8 pixels in from each side, each with a yellow mark.
    for (int bx : {8, Wt - 17}) {
        p.rect(bx - 1, 30, 11, 18, O);
        p.rect(bx, 31, 9, 14, C('r'));
        p.rect(bx - 1 + 1, 45, 10, 2, C('r'));
        p.rect(bx + 3, 34, 3, 6, C('y'));
    }
    // A dark rectangle and a circle outline above the door are drawn first; the door then covers
    // their lower part, leaving an arch above it.
    f.s.fill(O, Rect{f.dx, f.dy - 4, 16, 20});
    draw_circle(f.s, f.dx + 8, f.dy - 3, 8, O);
    _door(f.s, f.dx, f.dy, Color(120, 70, 40));
    f.finish();
}

void manor(const Frame& f) {
    const Pen p = f.p();
    const int Wt = f.Wt, Ht = f.Ht;
    p.rect(0, 20, Wt, Ht - 20, O);
    p.rect(1, 21, Wt - 2, Ht - 22, Color(86, 72, 112));
    for (int r = 24; r < Ht - 3; r += 5) p.hline(1, Wt - 2, r, Color(70, 58, 94));
    poly(p, {{-4, 23}, {Wt / 2, -5}, {Wt + 4, 23}}, O);
    poly(p, {{-1, 21}, {Wt / 2, -2}, {Wt + 1, 21}}, Color(54, 40, 76));
    poly(p, {{Wt / 2, -2}, {Wt + 1, 21}, {Wt / 2, 21}}, Color(40, 28, 58));
    for (int r = 3; r < 21; r += 4) {
        // The shingle lines widen with the row to follow the gable's slope, which grows by about
        // Wt/46 per row. For Wt = 96 and r = 11, reach = 1056 / 46 = 22.
        const int reach = r * Wt / 46;
        p.hline(Wt / 2 - reach, Wt / 2 + reach, r, Color(34, 24, 50));
    }
    // A tower on the left rises 10 pixels above the wall and carries a spire and a lit window.
    p.rect(8, -10, 15, 33, O);
    p.rect(9, -9, 13, 31, Color(74, 60, 100));
    p.vline(9, -9, 21, Color(100, 86, 130));
    poly(p, {{5, -9}, {15, -24}, {26, -9}}, O);
    poly(p, {{8, -10}, {15, -21}, {23, -10}}, Color(54, 40, 76));
    p.rect(13, -4, 5, 6, C('y'));
    p.rect(14, -3, 1, 2, Color(255, 250, 200));
    _window(f.s, f.X + 12, f.Y + 34, 14, 14, true, O);
    _window(f.s, f.X + Wt - 26, f.Y + 34, 14, 14, true, O);
    p.line(Wt - 24, 36, Wt - 16, 44, O);
    _sign_board(f.s, f.X + Wt / 2, f.Y + 24, f.b.label, Color(40, 20, 50), C('p'), C('p'));
    _door(f.s, f.dx, f.dy, Color(70, 34, 46));
    // Five lines fan out from the wall's top-right corner.
    for (int i = 0; i < 5; ++i) p.line(Wt - 2, 21, Wt - 2 - 3 * i, 33 - 3 * i, Color(190, 190, 210));
    f.finish();
}

void dome(const Frame& f) {
    const Pen p = f.p();
    const int Wt = f.Wt, Ht = f.Ht;
    const Color face{240, 240, 250}, line{214, 214, 230};
    p.rect(0, 30, Wt, Ht - 30, O);
    p.rect(1, 31, Wt - 2, Ht - 32, face);
    p.ellipse(-2, 0, Wt + 4, 70, O);
    p.ellipse(0, 2, Wt, 66, Color(236, 186, 60));
    p.ellipse(4, 3, Wt - 18, 58, Color(255, 214, 80));
    p.ellipse(20, 6, Wt - 90, 18, Color(255, 240, 160));
    for (int i = 1; i <= 5; ++i) {
        // Five ribs run from points along the dome's top to a point halfway toward the centre at
        // row 30. floordiv keeps the rounding even on the left half: with Wt = 192 and a = 32, the
        // rib ends at 96 + floordiv(-64, 2) = 64.
        const int a = i * Wt / 6;
        p.line(a, 8, Wt / 2 + floordiv(a - Wt / 2, 2), 30, Color(214, 150, 40));
    }
    // The wall face is painted again from row 34, covering the lower part of the dome ellipses.
    p.rect(1, 34, Wt - 2, Ht - 35, face);
    for (int c = 8; c < Wt - 4; c += 16) p.vline(c, 60, Ht - 4, line);
    p.rect(Wt - 5, 35, 4, Ht - 37, line);
    p.hline(0, Wt, 34, O);
    p.rect(18, 40, Wt - 36, 17, O);
    p.rect(19, 41, Wt - 38, 15, C('r'));
    p.hline(19, Wt - 20, 41, Color(255, 120, 120));
    p.rect(19, 53, Wt - 38, 3, C('R'));
    centred(f.s, gfx::FONT, f.b.label, f.X + Wt / 2, f.Y + 45, C('y'), C('R'));
    for (int wx : {10, 50, 90, 130, 170}) _window(f.s, f.X + wx, f.Y + 66, 16, 20, true);
    // A yellow surround 32 wide, with a lighter top row, frames the door.
    f.s.fill(O, Rect{f.dx - 9, f.dy - 14, 34, 30});
    f.s.fill(C('y'), Rect{f.dx - 8, f.dy - 13, 32, 29});
    f.s.fill(Color(255, 246, 190), Rect{f.dx - 8, f.dy - 13, 32, 1});
    _door(f.s, f.dx, f.dy, Color(200, 50, 60), true);
    // A one-character string holding the font's star glyph is drawn on either side of the banner.
    const std::string star(1, gfx::STAR);
    gfx::FONT.draw(f.s, star, f.X + 10, f.Y + 42, C('y'), O);
    gfx::FONT.draw(f.s, star, f.X + Wt - 18, f.Y + 42, C('y'), O);
    f.finish();
}

}  // namespace

void draw_building(Surface& s, const world::Building& b) {
    // Tile coordinates become pixels at 16 per tile.
    const int X = 16 * b.x, Y = 16 * b.y, Wt = 16 * b.w, Ht = 16 * b.h;
    // The ground shadow is drawn before buildings_extra gets its chance, so the shadow also lies
    // under buildings that module draws.
    if (b.style != "fountain" && b.style != "tower") _ground_shadow(s, X, Y, Wt, Ht);
    if (buildings_extra::draw_building(s, b, Painters{})) return;
    // The door's corner is on the bottom tile row, in the middle column: for b.x = 10 and b.w = 5,
    // dx = 16 * 12 = 192.
    const Frame f{s, b, X, Y, Wt, Ht, 16 * (b.x + b.w / 2), 16 * (b.y + b.h - 1)};
    const std::string& st = b.style;
    // A style that matches none of these branches leaves only the ground shadow.
    if (st == "house") house(f);
    else if (st == "shop") shop(f);
    else if (st == "school") school(f);
    else if (st == "arcade") arcade(f);
    else if (st == "library") library(f);
    else if (st == "hobby") hobby(f);
    else if (st == "manor") manor(f);
    else if (st == "dome") dome(f);
}

std::optional<tiles::TallObject> building_sprite(const world::Building& b, int side, int top) {
    // The canvas has side tiles of room on each side, top tiles above and one tile below, so the
    // roof, chimney and shadow that reach past the tile box fit on it.
    Surface canvas(16 * (b.w + 2 * side), 16 * (b.h + top + 1), true);
    world::Building at = b;
    at.x = side;
    at.y = top;
    draw_building(canvas, at);
    // A nullopt box means nothing was drawn on the canvas, and then there is no sprite.
    const std::optional<Rect> box = bounding_box(canvas);
    if (!box) return std::nullopt;
    tiles::TallObject o;
    o.sprite = std::make_shared<const Surface>(crop(canvas, *box));
    // The crop position is mapped back to world pixels. With b.x = 10, side = 1 and box->x = 5,
    // o.x = 16 * 9 + 5 = 149.
    o.x = 16 * (b.x - side) + box->x;
    o.y = 16 * (b.y - top) + box->y;
    // The object sorts by the building's bottom edge, not by the sprite's, so the shadow below
    // does not change its draw order.
    o.sort_y = 16 * (b.y + b.h);
    return o;
}

}  // namespace zt::buildings
