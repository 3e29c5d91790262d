/*
 * Paints outdoor ground tiles and props into one tile cell of a Surface whose top-left pixel is
 * (x, y), and builds the sprites for tall outdoor objects. Each painter seeds its own Rng from a
 * tag and the tile position, so a tile looks the same every time it is repainted. Neighbour-aware
 * painters read the codes of adjacent tiles through Neighbours to choose shores, plank direction
 * and edge lines. Prop painters call the given base painter first and then draw over it. Tall
 * objects are drawn once onto transparent canvases, outlined and cached in function statics, and
 * outdoor_object places them with a pixel offset and a sort row.
 */
#include "world/tiles_extra.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/draw.hpp"
#include "platform/mathx.hpp"

namespace zt::tiles_extra {

using gfx::C;
using tiles::O;
using tiles::Pen;
using tiles::T;
using tiles::draw_in;
using tiles::spot;

namespace {

// Neighbour codes that ocean treats as continuing water, so no shore or foam is drawn toward them.
bool sea_or_walk(char c) { return c == 'O' || c == 'K'; }

}  // namespace

// ---- ground tiles ----------------------------------------------------------

void sand(Surface& s, int x, int y) {
    const Pen p{s, x, y};
    p.fill(SAND);
    // The seed comes from the tag and the tile position, so the speck layout is stable across
    // repaints but differs between tiles.
    Rng g = tiles::rng("sand", x, y);
    for (int i = 0; i < 8; ++i) {
        const auto [c, r] = spot(g, 0, 15, 0, 15);
        // The first five of the eight specks are dark and the last three are light.
        p.px(c, r, i < 5 ? SAND_D : SAND_L);
    }
    // About 12% of sand tiles get a small two-tone mark, placed inside 3..11 so its 3x2 rectangle
    // stays within the tile.
    if (g.chance(0.12)) {
        const auto [c, r] = spot(g, 3, 11, 3, 11);
        p.rect(c, r, 3, 2, Color(255, 200, 210));
        p.px(c + 1, r, Color(255, 240, 240));
    }
    // About 30% get a dark streak five pixels wide (c to c+4), which ends at column 13 at most.
    if (g.chance(0.3)) {
        const auto [c, r] = spot(g, 2, 9, 3, 12);
        p.hline(c, c + 4, r, SAND_D);
    }
}

void ocean(Surface& s, int x, int y, int frame, std::optional<Neighbours> nb) {
    const Pen p{s, x, y};
    p.fill(OCEAN);
    Rng g = tiles::rng("oc", x, y);
    // The same draws in both frames: only the frame term moves the wavelets.
    for (int k = 0; k < 2; ++k) {
        const int start = draw_in(g, 0, 11);
        const int r = draw_in(g, 2, 13);
        // The column wraps within 0..11, so the 4-pixel light line and the 5-pixel dark line below
        // it never pass column 15. Example: start 7, frame 1, k 1 gives (7+4+5)%12 = 4.
        const int c = (start + 4 * frame + 5 * k) % 12;
        p.hline(c, c + 3, r, OCEAN_L);
        p.px(c + 1, r - 1, OCEAN_L);
        p.hline(c, c + 4, r + 1, OCEAN_D);
    }
    // One white sparkle for every fifth value of frame plus the weighted tile position; floormod
    // and floordiv keep negative positions in range. Example: frame 0, tile column 1, tile row 2
    // gives 0+3+2 = 5, so this tile sparkles.
    if (floormod(frame + 3 * floordiv(x, T) + floordiv(y, T), 5) == 0) {
        const auto [c, r] = spot(g, 2, 13, 2, 13);
        p.px(c, r, gfx::WHITE);
    }
    // Without neighbours the painter stops here, so only plain animated water is drawn.
    if (!nb) return;
    const Neighbours& n = *nb;
    // A shore above gets wet sand on rows 0-2 and then a foam band whose 4-pixel segments
    // alternate between 2 and 3 rows and swap with the frame. Example: frame 0 gives heights 2, 3,
    // 2, 3.
    if (!sea_or_walk(n(0, -1))) {
        p.rect(0, 0, 16, 3, WETSAND);
        for (int i = 0; i < 4; ++i) {
            const int h = 2 + (i + frame) % 2;
            p.rect(4 * i, 3, 4, h, FOAM);
            p.px(4 * i + 1, 3 + h, Color(170, 220, 255));
        }
        p.hline(0, 15, 7, OCEAN_L);
    }
    // Non-water sides get a 2-pixel foam stripe, painted over the top shore band where the two
    // meet.
    if (!sea_or_walk(n(-1, 0))) p.rect(0, 0, 2, 16, FOAM);
    if (!sea_or_walk(n(1, 0))) p.rect(14, 0, 2, 16, FOAM);
}

void boardwalk(Surface& s, int x, int y, Neighbours nb) {
    const Pen p{s, x, y};
    p.fill(PLANK);
    const char up = nb(0, -1), down = nb(0, 1), left = nb(-1, 0), right = nb(1, 0);
    // Planks run vertically only when boardwalk continues above, boardwalk or sea lies below, and
    // neither side is boardwalk; every other layout gets horizontal planks.
    const bool vertical = up == 'K' && (down == 'K' || down == 'O') && left != 'K' && right != 'K';
    if (vertical) {
        // Four vertical planks, each 4 pixels wide, with a dark and a light edge and two nail
        // pixels.
        for (int c : {0, 4, 8, 12}) {
            p.vline(c, 0, 15, PLANK_D);
            p.vline(c + 1, 0, 15, PLANK_L);
            p.px(c + 2, 2, PLANK_D);
            p.px(c + 2, 13, PLANK_D);
        }
    } else {
        // Butt joints stagger by the tile's column on the target surface.
        const int column = floordiv(x, T);
        for (int plank = 0; plank < 4; ++plank) {
            const int r = 4 * plank;
            p.hline(0, 15, r, PLANK_D);
            p.hline(0, 15, r + 1, PLANK_L);
            // Example: in tile column 0, planks 0 and 2 put their joint at x 10 and planks 1 and 3
            // at x 3; column 1 swaps them, so neighbouring tiles never line up.
            const int joint = floormod(plank + column, 2) == 1 ? 3 : 10;
            p.vline(joint, r, r + 3, PLANK_D);
            p.px(joint + 2, r + 2, PLANK_D);
        }
    }
    // When no boardwalk continues below, a shadowed lip fills rows 13-15; over sea, two darker
    // posts are added at columns 2-3 and 12-13.
    if (down != 'K') {
        const Color deep = gfx::darken(PLANK_D, 0.7);
        p.rect(0, 13, 16, 3, PLANK_D);
        p.hline(0, 15, 15, deep);
        if (down == 'O') {
            p.rect(2, 13, 2, 3, deep);
            p.rect(12, 13, 2, 3, deep);
        }
    }
    // The top row is lit unless the tile above is 'K', 'H' or '#'.
    if (!tiles::in_set("KH#", up)) p.hline(0, 15, 0, PLANK_L);
    // Sides facing sea are darkened two pixels deep.
    if (left == 'O') p.rect(0, 0, 2, 16, PLANK_D);
    if (right == 'O') p.rect(14, 0, 2, 16, PLANK_D);
}

void towel(Surface& s, int x, int y) {
    // Sand is painted first with its own "sand" stream; the towel then draws from a separate "tw"
    // stream, so its colour choice does not shift the sand specks.
    sand(s, x, y);
    const Pen p{s, x, y};
    using Pair = std::array<Color, 2>;
    static const std::vector<Pair> pairs = {
        {C('r'), C('w')}, {C('b'), C('y')}, {C('k'), C('w')}, {C('g'), C('y')}};
    Rng g = tiles::rng("tw", x, y);
    // One of four colour pairs is chosen per tile position.
    const Pair& pair = g.choice(pairs);
    // A darkened sand shadow sits one pixel right of and below the outline rectangle.
    p.rect(3, 3, 11, 12, gfx::darken(SAND, 0.85));
    p.rect(2, 2, 11, 12, O);
    // The stripes fill x 3..11 and rows 3..12, inside the 1-pixel outline, and switch colour every
    // two rows: rows 3-4 use pair[0], rows 5-6 use pair[1], and so on.
    for (int r = 3; r <= 12; ++r) p.hline(3, 11, r, pair[static_cast<std::size_t>(((r - 3) / 2) % 2)]);
    p.hline(3, 11, 3, gfx::lighten(pair[0], 0.4));
}

void sandcastle(Surface& s, int x, int y) {
    sand(s, x, y);
    const Pen p{s, x, y};
    const Color WALL{226, 186, 112};
    p.ellipse(1, 11, 14, 5, SAND_D);
    // Outline rectangles are drawn first and wall colour one pixel inside them, which leaves a
    // dark border around the base and the tower.
    p.rect(2, 6, 12, 9, O);
    p.rect(3, 7, 10, 7, WALL);
    p.rect(5, 2, 6, 6, O);
    p.rect(6, 3, 4, 4, WALL);
    // Dark notches are cut into the wall tops after the walls are filled, so the order matters.
    p.rect(2, 6, 3, 2, O);
    p.rect(10, 6, 3, 2, O);
    p.rect(6, 4, 3, 2, O);
    p.hline(3, 12, 7, Color(246, 216, 150));
    p.rect(7, 10, 2, 4, Color(190, 150, 84));
    // A dark pole runs from row 0 to row 3, with a red flag to its right.
    p.vline(8, 0, 3, O);
    p.rect(9, 0, 3, 2, C('r'));
}

void cobble(Surface& s, int x, int y, Neighbours nb) {
    const Pen p{s, x, y};
    const Color LIGHT{178, 172, 186}, DIM{148, 142, 160};
    p.fill(Color(126, 120, 138));
    Rng g = tiles::rng("cob", x, y);
    // Stones start left of the tile: clip to the tile so the painted left
    // neighbour keeps its own stones.
    const Rect saved = s.clip();
    s.set_clip(saved.intersect(Rect{x, y, T, T}));
    for (int course = 0; course < 4; ++course) {
        const int r = 4 * course;
        // Even courses start at x -5 and odd ones at x -2, stepping 5, which offsets the joints
        // between rows. Example: even stones at -5, 0, 5, 10, 15, odd at -2, 3, 8, 13. The Rng is
        // drawn for clipped stones too, so the sequence of later stones does not depend on the
        // clip.
        for (int c = course % 2 == 0 ? -5 : -2; c < T; c += 5) {
            const bool wide = g.chance(0.8);
            const bool light = g.chance(0.7);
            p.rect(c, r, wide ? 4 : 3, 3, light ? LIGHT : DIM);
            p.px(c, r, Color(212, 208, 220));
        }
    }
    // The caller's clip is restored before the edge lines, which lie inside the tile anyway.
    s.set_clip(saved);
    // Edges that meet a code in "=:P@^" stay open; every other neighbour gets a dim border line on
    // that side.
    auto open = [&](int dx, int dy) { return tiles::in_set("=:P@^", nb(dx, dy)); };
    if (!open(0, -1)) p.hline(0, 15, 0, DIM);
    if (!open(0, 1)) p.hline(0, 15, 15, DIM);
    if (!open(-1, 0)) p.vline(0, 0, 15, DIM);
    if (!open(1, 0)) p.vline(15, 0, 15, DIM);
}

// ---- props over a base -------------------------------------------------------

void hydrant(Surface& s, int x, int y, BasePainter base) {
    // The base painter fills the ground first; the prop is then drawn over it.
    base(s, x, y);
    const Pen p{s, x, y};
    p.ellipse(3, 12, 10, 4, Color(150, 150, 170));
    p.rounded(4, 4, 8, 11, 2, O);
    p.rounded(5, 5, 6, 9, 1, C('r'));
    p.rect(2, 7, 12, 3, O);
    p.hline(3, 12, 8, C('R'));
    p.vline(6, 6, 12, Color(255, 140, 140));
    p.rect(6, 2, 4, 3, O);
}

void cone(Surface& s, int x, int y, BasePainter base) {
    base(s, x, y);
    const Pen p{s, x, y};
    p.ellipse(2, 12, 12, 4, Color(40, 40, 50));
    draw_polygon(s, std::vector<Point>{{x + 8, y + 1}, {x + 3, y + 14}, {x + 13, y + 14}}, O);
    draw_polygon(s, std::vector<Point>{{x + 8, y + 3}, {x + 4, y + 13}, {x + 12, y + 13}}, C('o'));
    p.hline(6, 10, 8, C('w'));
    p.hline(5, 11, 11, C('w'));
    p.rect(2, 13, 13, 2, O);
}

void vending(Surface& s, int x, int y, BasePainter base) {
    base(s, x, y);
    const Pen p{s, x, y};
    // Negative rows draw into the tile above, so that tile must already be painted and the surface
    // clip must allow it.
    p.rect(1, -6, 14, 22, O);
    p.rect(2, -5, 12, 20, C('r'));
    p.rect(3, -3, 7, 12, O);
    p.rect(4, -2, 5, 10, Color(150, 210, 255));
    p.rect(4, -1, 5, 1, C('y'));
    p.rect(4, 2, 5, 1, C('g'));
    p.rect(4, 5, 5, 1, C('b'));
    p.rect(11, -2, 2, 2, C('y'));
    p.rect(3, 11, 8, 3, O);
}

void warp_pad(Surface& s, int x, int y, int frame, Neighbours, BasePainter base) {
    base(s, x, y);
    const Pen p{s, x, y};
    // Frame 0 uses the darker glow and any other frame the paler one.
    const Color glow = frame == 0 ? Color(90, 240, 255) : Color(170, 255, 255);
    p.ellipse(1, 4, 14, 10, Color(20, 30, 50));
    p.ellipse(1, 3, 14, 10, Color(60, 70, 110));
    p.ellipse(2, 3, 12, 8, Color(120, 130, 170));
    p.ellipse(3, 4, 10, 6, Color(30, 140, 190));
    p.ellipse(4, 5, 8, 4, glow);
    p.hline(6, 9, 6, gfx::WHITE);
    // With frame 1 the left spark drops a row and the right one rises, so the two move in opposite
    // directions.
    p.px(3, 1 + frame, glow);
    p.px(12, 2 - frame, glow);
    p.px(8, 0, glow);
}

// ---- tall objects ----------------------------------------------------------

namespace {

gfx::Image finish(const Surface& canvas, Color outline) {
    // Returns the outlined copy of the canvas as a shared, read-only image.
    return std::make_shared<const Surface>(gfx::outline_surface(canvas, outline));
}
gfx::Image mirrored(const gfx::Image& img) { return std::make_shared<const Surface>(flip(*img, true, false)); }

constexpr double rad(double deg) { return deg * std::numbers::pi / 180.0; }

Surface palm_canvas() {
    Surface c(24, 34, true);
    const Pen p{c, 0, 0};
    for (int i = 0; i < 9; ++i) {
        // The trunk is nine 4x4 segments stacked 3 rows apart, so each overlaps the next by one
        // row, and it leans right with height. Example: i 0 gives column 11; i 8 gives 4·sin(1.6)
        // ≈ 3.998, truncated to 3, so column 14.
        const int col = 11 + trunc_int(4.0 * std::sin(1.6 * i / 8.0));
        const int top = 29 - 3 * i;
        p.rect(col, top, 4, 4, Color(170, 120, 70));
        p.hline(col, col + 3, top + 3, Color(120, 80, 46));
        p.px(col, top, Color(206, 156, 96));
    }
    struct Frond {
        double deg;
        int len;
    };
    // The first and the fifth droop the same way; kept as drawn.
    static constexpr Frond fronds[] = {{-160, 11}, {-120, 9}, {-60, 9}, {-20, 11}, {200, 8}, {-90, 7}};
    // Each frond steps from (16, 6) along its angle, sagging by 0.06·k² rows. Example: at k 10 the
    // sag is 6 rows. The darker disc one row lower gives a shadow.
    for (const Frond& f : fronds) {
        const double a = rad(f.deg);
        for (int k = 0; k <= f.len; ++k) {
            const int cx = round_int(16 + k * std::cos(a));
            const int cy = round_int(6 + k * std::sin(a) + 0.06 * k * k);
            // The last three steps use radius 1, so each frond tapers at its tip.
            const int r = k > f.len - 3 ? 1 : 2;
            p.disc(cx, cy + 1, r, Color(26, 110, 60));
            p.disc(cx, cy, r, Color(44, 160, 76));
            if (k % 3 == 1) p.px(cx, cy - 1, Color(110, 210, 100));
        }
    }
    for (Point nut : {Point{15, 8}, Point{18, 9}}) {
        p.disc(nut.x, nut.y, 2, Color(110, 70, 30));
        p.px(nut.x - 1, nut.y - 1, Color(170, 120, 60));
    }
    return c;
}

Surface umbrella_canvas(int variant) {
    using Pair = std::array<Color, 2>;
    static const std::array<Pair, 4> pairs = {
        Pair{C('r'), C('w')}, Pair{C('b'), C('y')}, Pair{C('k'), C('w')}, Pair{C('g'), C('w')}};
    // variant must be 0..3; umbrella_sprite only passes values in that range.
    const Pair& pair = pairs[static_cast<std::size_t>(variant)];
    Surface c(20, 26, true);
    const Pen p{c, 0, 0};
    p.vline(10, 6, 25, Color(90, 80, 90));
    p.vline(11, 8, 25, Color(200, 200, 210));
    for (int i = 0; i < 10; ++i) {
        // The canopy is ten 2-pixel strips, tallest in the middle. Example: i 4 gives h 7.55 and
        // top row 1; i 0 gives h 3.95 and top row 5. Colours switch every two strips.
        const double h = 8 - 0.9 * std::abs(4.5 - i);
        const int top = trunc_int(9 - h);
        p.rect(1 + 2 * i, top, 2, 9 - top, (i / 2) % 2 == 0 ? pair[0] : pair[1]);
    }
    const Color rim = gfx::darken(pair[0], 0.75);
    p.hline(1, 18, 9, rim);
    for (int cx : {2, 6, 10, 14, 18}) p.disc(cx, 10, 1, rim);
    return c;
}

Surface planter_canvas() {
    Surface c(16, 26, true);
    const Pen p{c, 0, 0};
    p.rect(1, 17, 14, 8, Color(150, 80, 60));
    p.rect(1, 17, 14, 2, Color(190, 110, 84));
    p.hline(1, 14, 21, Color(110, 56, 44));
    p.rect(7, 11, 2, 7, Color(110, 76, 46));
    p.disc(8, 8, 6, Color(30, 106, 62));
    p.disc(7, 7, 5, Color(50, 146, 72));
    p.disc(6, 5, 2, Color(94, 190, 90));
    p.px(5, 4, Color(164, 228, 124));
    return c;
}

Surface arch_canvas() {
    Surface c(30, 34, true);
    const Pen p{c, 0, 0};
    // Two pillars at x 1 and x 23 with light and dark edges and mortar lines every six rows.
    for (int px0 : {1, 23}) {
        p.rect(px0, 8, 6, 26, STONE);
        p.vline(px0, 8, 33, STONE_L);
        p.vline(px0 + 5, 8, 33, STONE_D);
        for (int r : {12, 18, 24, 30}) p.hline(px0, px0 + 5, r, STONE_D);
    }
    p.rect(0, 2, 30, 8, STONE);
    p.hline(0, 29, 2, STONE_L);
    p.hline(0, 29, 9, STONE_D);
    for (int col : {4, 11, 18, 25}) p.vline(col, 3, 8, STONE_D);
    p.rect(12, 4, 6, 3, Color(90, 240, 255));
    p.rect(13, 4, 2, 1, gfx::WHITE);
    for (Point ivy : {Point{2, 10}, Point{3, 14}, Point{4, 18}, Point{26, 12}, Point{25, 17}, Point{24, 22}})
        p.px(ivy.x, ivy.y, Color(60, 160, 70));
    return c;
}

Surface gate_canvas() {
    Surface c(16, 26, true);
    const Pen p{c, 0, 0};
    p.rect(0, 19, 16, 7, STONE);
    p.hline(0, 15, 19, STONE_L);
    p.hline(0, 15, 25, STONE_D);
    p.vline(8, 20, 24, STONE_D);
    const Color IRON{60, 58, 80};
    for (int col : {1, 5, 9, 13}) {
        p.rect(col, 3, 2, 17, IRON);
        p.px(col, 3, Color(120, 118, 146));
        // Spear point: barbs on row 2, the tip up to row 0.
        p.hline(col - 1, col + 2, 2, IRON);
        p.rect(col, 0, 2, 2, IRON);
    }
    p.rect(0, 5, 16, 2, IRON);
    for (int i = 0; i < 4; ++i) p.rect(4 * i, 10, 4, 4, i % 2 == 0 ? Color(230, 60, 60) : Color(255, 214, 70));
    p.hline(0, 15, 10, gfx::WHITE);
    p.rect(5, 12, 6, 6, Color(240, 190, 50));
    p.rect(6, 13, 2, 1, Color(255, 236, 140));
    draw_arc(c, Rect{6, 8, 4, 7}, 0.0, std::numbers::pi, Color(200, 200, 220));
    p.px(8, 15, Color(90, 60, 20));
    return c;
}

}  // namespace

const gfx::Image& palm_sprite(int variant) {
    // Built on first call and then reused; the second palm is a mirrored copy of the first.
    static const std::array<gfx::Image, 2> palms = [] {
        gfx::Image v0 = finish(palm_canvas(), Color(16, 40, 24));
        return std::array<gfx::Image, 2>{v0, mirrored(v0)};
    }();
    // floormod maps any variant, including negatives, to 0 or 1.
    return palms[static_cast<std::size_t>(floormod(variant, 2))];
}

const gfx::Image& umbrella_sprite(int variant) {
    static const std::array<gfx::Image, 4> umbrellas = [] {
        std::array<gfx::Image, 4> out;
        // Every canvas uses the plain outline colour O.
        for (int v = 0; v < 4; ++v) out[static_cast<std::size_t>(v)] = finish(umbrella_canvas(v), O);
        return out;
    }();
    return umbrellas[static_cast<std::size_t>(floormod(variant, 4))];
}

const gfx::Image& planter_sprite() {
    static const gfx::Image img = finish(planter_canvas(), Color(20, 40, 30));
    return img;
}

const gfx::Image& arch_sprite() {
    static const gfx::Image img = finish(arch_canvas(), O);
    return img;
}

const gfx::Image& gate_sprite() {
    static const gfx::Image img = finish(gate_canvas(), O);
    return img;
}

std::optional<tiles::TallObject> outdoor_object(char code, int tx, int ty) {
    // sort_y is the pixel row of the tile's bottom edge, so tall objects can be ordered by where
    // they stand.
    const int sort_y = T * (ty + 1);
    switch (code) {
    // The variant comes from the tile position, and the offsets move the sprite left and up so its
    // base sits on the tile. Example: tx 1, ty 0 gives floormod(5, 2) = 1, the mirrored palm.
    case 'Y': return tiles::TallObject{palm_sprite(floormod(5 * tx + ty, 2)), T * tx - 5, T * ty - 19, sort_y};
    case 'U':
        // Example: tx 2, ty 3 gives floormod(27, 4) = 3, the last umbrella pair.
        return tiles::TallObject{umbrella_sprite(floormod(3 * tx + 7 * ty, 4)), T * tx - 3, T * ty - 11, sort_y};
    case 'j': return tiles::TallObject{planter_sprite(), T * tx - 1, T * ty - 11, sort_y};
    case '^': return tiles::TallObject{arch_sprite(), T * tx - 8, T * ty - 18, sort_y};
    // Any other code has no tall object.
    default: return std::nullopt;
    }
}

}  // namespace zt::tiles_extra
