/*
 * Paints the outdoor map. Each painter fills one 16 by 16 tile through a Pen offset to the tile's
 * corner. Its scattered details come from an Rng seeded by hashing a tag word with the tile's
 * pixel position, so a repaint gives the same pixels. draw_outdoor_tile maps a legend code to a
 * painter and passes a Neighbours callable, so edges, curbs and rims can follow the adjacent
 * codes; paint_grid runs this over a grid in reading order. Tall sprites are built once, cached in
 * statics, collected by grid_objects and stably sorted by sort_y, while the global GROUND picks
 * the ground under some props.
 */
#include "world/tiles.hpp"

#include <algorithm>
#include <array>

#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "world/tiles_extra.hpp"

namespace zt::tiles {

using gfx::C;

// Ignores both offsets, so a painter given no neighbours sees grass on every side: path fringes
// all four edges, water draws rims and grass corners on all four, and road draws no sidewalk edge.
char all_grass(int, int) { return '.'; }

// ---- Pen -------------------------------------------------------------------

void Pen::rounded(int c, int r, int w, int h, int radius, Color col) const {
    draw_rounded_rect(s, Rect{x + c, y + r, w, h}, col, radius);
}
void Pen::ellipse(int c, int r, int w, int h, Color col) const {
    draw_ellipse(s, Rect{x + c, y + r, w, h}, col);
}
// Unlike ellipse, which takes a bounding box, disc takes a centre and a radius, both offset by the
// tile corner.
void Pen::disc(int cx, int cy, int radius, Color col) const { draw_circle(s, x + cx, y + cy, radius, col); }
void Pen::line(int c0, int r0, int c1, int r1, Color col) const {
    draw_line(s, x + c0, y + r0, x + c1, y + r1, col);
}

// ---- decoration generator -----------------------------------------------------

namespace {

// FNV-1a over the bytes of s. The default h is the standard 64-bit offset basis, and passing
// another h continues a running hash. Reading bytes as unsigned char stops high bytes from
// sign-extending.
constexpr std::uint64_t fnv(std::string_view s, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char ch : s) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

// One item folded into the key's hash (a SplitMix64 finaliser round).
constexpr std::uint64_t fold(std::uint64_t h, std::int64_t v) {
    // v is cast to unsigned before the multiply, so negative coordinates wrap modulo 2^64 instead
    // of overflowing a signed type; x = -1 becomes 2^64-1 before mixing.
    std::uint64_t z = h ^ (static_cast<std::uint64_t>(v) * 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps only the low 32 bits, the width that key_hash hands to Rng.
constexpr std::uint32_t low32(std::uint64_t h) { return static_cast<std::uint32_t>(h & 0xFFFFFFFFull); }

}  // namespace

// The tag's FNV hash starts the chain, then x and then y are folded in, each through a full mixing
// round before the next.
std::uint32_t key_hash(std::string_view tag, int x, int y) { return low32(fold(fold(fnv(tag), x), y)); }
std::uint32_t key_hash(std::string_view tag, int x, int y, std::string_view extra) {
    // The extra word is hashed on its own from the default basis, and its 64-bit result is folded
    // in as one more item.
    return low32(fold(fold(fold(fnv(tag), x), y), static_cast<std::int64_t>(fnv(extra))));
}
std::uint32_t key_hash(std::string_view tag, int x, int y, int extra) {
    // Salted apart from the word form so ("t", x, y, n) never equals a word key by accident.
    return low32(fold(fold(fold(fold(fnv(tag), x), y), 0x1F), extra));
}
// Each call returns a fresh generator. Two painters that use different tags on the same tile draw
// from unrelated streams, so neither shifts the other's details.
Rng rng(std::string_view tag, int x, int y) { return Rng(key_hash(tag, x, y)); }
Rng rng(std::string_view tag, int x, int y, std::string_view extra) { return Rng(key_hash(tag, x, y, extra)); }
Rng rng(std::string_view tag, int x, int y, int extra) { return Rng(key_hash(tag, x, y, extra)); }

int draw_in(Rng& g, int a, int b) { return static_cast<int>(g.randint(a, b)); }
// The column is drawn before the row; swapping the two draws would move every decoration on every
// map for the same seeds.
Point spot(Rng& g, int c0, int c1, int r0, int r1) {
    const int c = draw_in(g, c0, c1);
    const int r = draw_in(g, r0, r1);
    return Point{c, r};
}

namespace {

// The path fringe grows only toward these codes: grass, flowers, tree, hedge, flowerbed and bench
// tiles.
bool grass_like(char c) { return in_set(".,#Hfb", c); }

// The translucent soft shadows, drawn once and blitted "over" the ground.
const Surface& shadow_stamp(Color c) {
    // One stamp per colour, found by a linear search and never removed. The first request for a
    // colour draws a 14 by 6 ellipse; later requests reuse it.
    static std::vector<std::pair<Color, Surface>> stamps;
    for (auto& [col, surf] : stamps)
        if (col == c) return surf;
    Surface st(14, 6, true);
    draw_ellipse(st, Rect{0, 0, 14, 6}, c);
    stamps.emplace_back(c, std::move(st));
    return stamps.back().second;
}
constexpr Color TREE_SHADOW{20, 70, 30, 110};
constexpr Color PALM_SHADOW{120, 90, 40, 90};

// The stamp spans columns 1..14 and rows 11..16, so its last row lies in the tile below and is
// covered when that tile paints.
void soft_shadow(Surface& s, int x, int y, Color c) { s.blit(shadow_stamp(c), x + 1, y + 11); }

}  // namespace

// ---- ground painters ---------------------------------------------------------

void grass(Surface& s, int x, int y, bool dark) {
    const Pen p{s, x, y};
    const Color fill = dark ? DARKGRASS : GRASS;
    const Color tuft = dark ? DARKGRASS_D : GRASS_D;
    const Color speck = dark ? DARKGRASS_D : GRASS_DD;
    const Color light = dark ? DARKGRASS_L : GRASS_L;
    p.fill(fill);
    // The stream is read in a fixed order: tuft count, tuft spots, speck count, specks, then the
    // 25% extra light pixel. Reordering these draws changes every grass tile.
    Rng g = rng("g", x, y);
    const int tufts = draw_in(g, 2, 4);
    for (int i = 0; i < tufts; ++i) {
        // Centres lie in columns 2..12 and rows 3..13, so the tuft pixels at c-1, c+1 and r+1 stay
        // inside the tile.
        const auto [c, r] = spot(g, 2, 12, 3, 13);
        p.px(c - 1, r, tuft);
        p.px(c, r, light);
        p.px(c + 1, r, tuft);
        p.px(c, r + 1, tuft);
    }
    const int specks = draw_in(g, 1, 3);
    for (int i = 0; i < specks; ++i) {
        const auto [c, r] = spot(g, 0, 15, 0, 15);
        p.px(c, r, speck);
    }
    if (g.chance(0.25)) {
        const auto [c, r] = spot(g, 2, 13, 2, 13);
        p.px(c, r, light);
    }
}

void flowers(Surface& s, int x, int y) {
    // The grass underneath uses its own "g" key, so it matches a plain grass tile at the same
    // spot; the petals draw from the separate "f" stream.
    grass(s, x, y);
    const Pen p{s, x, y};
    static const std::vector<Color> petals = {C('r'), C('y'), C('w'), C('k'), Color(140, 170, 255)};
    Rng g = rng("f", x, y);
    const int n = draw_in(g, 2, 3);
    for (int i = 0; i < n; ++i) {
        // Rows 3..11 keep the top petal (r-1 >= 2) and the stem pixel (r+2 <= 13) inside the tile.
        const auto [c, r] = spot(g, 3, 12, 3, 11);
        const Color col = g.choice(petals);
        p.px(c - 1, r, col);
        p.px(c + 1, r, col);
        p.px(c, r - 1, col);
        p.px(c, r + 1, col);
        // A flower whose petals are C('y') gets a C('o') centre, so the centre never matches its
        // own petals.
        p.px(c, r, col == C('y') ? C('o') : C('y'));
        p.px(c + 1, r + 1, gfx::darken(col));
        p.px(c, r + 2, GRASS_DD);
    }
}

void road(Surface& s, int x, int y, Dash dash, Neighbours nb) {
    const Pen p{s, x, y};
    p.fill(ROAD);
    Rng g = rng("r", x, y);
    // Five specks, each dark with chance 0.6 and light otherwise; then each side facing a sidewalk
    // '_' gets a darker edge line.
    for (int i = 0; i < 5; ++i) {
        const auto [c, r] = spot(g, 0, 15, 0, 15);
        const bool dark = g.chance(0.6);
        p.px(c, r, dark ? ROAD_D : ROAD_L);
    }
    if (nb(0, -1) == '_') p.hline(0, 15, 0, ROAD_D);
    if (nb(0, 1) == '_') p.hline(0, 15, 15, ROAD_D);
    if (nb(-1, 0) == '_') p.vline(0, 0, 15, ROAD_D);
    if (nb(1, 0) == '_') p.vline(15, 0, 15, ROAD_D);
    // The h dash fills gold over columns 3..11 and rows 15..16, with the top colour on columns
    // 3..10 of row 15, leaving gold along its right and lower edges. Row 16 is the tile below's
    // row 0. The v dash mirrors this at column 15.
    constexpr Color GOLD{150, 120, 20};
    switch (dash) {
    case Dash::none:
        break;
    case Dash::h:
        p.rect(3, 15, 9, 2, GOLD);
        p.rect(3, 15, 8, 1, C('y'));
        break;
    case Dash::v:
        p.rect(15, 3, 2, 9, GOLD);
        p.rect(15, 3, 1, 8, C('y'));
        break;
    case Dash::cross:
        // Crossing stripes: four bars 2 wide at columns 1, 5, 9 and 13, covering rows 2..12, each
        // over a darker base row 13.
        for (int c : {1, 5, 9, 13}) {
            p.rect(c, 2, 2, 11, Color(240, 240, 250));
            p.rect(c, 13, 2, 1, Color(200, 200, 214));
        }
        break;
    }
}

void sidewalk(Surface& s, int x, int y, Neighbours nb) {
    const Pen p{s, x, y};
    p.fill(SIDE);
    // A bevel: a darker line on the top and left edges, with a lighter line just inside it.
    p.hline(0, 15, 0, SIDE_D);
    p.vline(0, 0, 15, SIDE_D);
    p.hline(1, 15, 1, SIDE_L);
    p.vline(1, 1, 15, SIDE_L);
    Rng g = rng("sw", x, y);
    if (g.chance(0.3)) {
        const auto [c, r] = spot(g, 3, 12, 3, 12);
        p.px(c, r, SIDE_D);
    }
    constexpr Color EDGE{96, 96, 118};
    const char above = nb(0, -1);
    // Curbs go on each side that faces a road-like code, in the order bottom, top, right, left, so
    // a later side overwrites an earlier one at a shared corner. The bottom curb is rows 13..15,
    // with a light line above at row 12 and EDGE at 15.
    if (in_set(ROADLIKE, nb(0, 1))) {
        p.rect(0, 13, 16, 3, CURB);
        p.hline(0, 15, 12, SIDE_L);
        p.hline(0, 15, 15, EDGE);
    }
    if (in_set(ROADLIKE, above)) {
        p.rect(0, 0, 16, 2, CURB);
        p.hline(0, 15, 0, EDGE);
    }
    if (in_set(ROADLIKE, nb(1, 0))) {
        p.rect(13, 0, 3, 16, CURB);
        p.vline(15, 0, 15, EDGE);
    }
    if (in_set(ROADLIKE, nb(-1, 0))) {
        p.rect(0, 0, 2, 16, CURB);
        p.vline(0, 0, 15, EDGE);
    }
    if (in_set(".,g", above)) p.hline(0, 15, 0, SIDE_D);
}

void plaza(Surface& s, int x, int y) {
    const Pen p{s, x, y};
    p.fill(Color(222, 128, 104));
    // Four courses 4 rows tall, each with a mortar line on its top row. The joints sit every 8
    // columns, at 0 and 8 on even courses and at 4 and 12 on odd ones, each with a highlight pixel
    // just below and to its right. No Rng is used, so every plaza tile is identical and the bond
    // continues across tiles.
    for (int course = 0; course < 4; ++course) {
        const int r = course * 4;
        p.hline(0, 15, r, Color(176, 88, 76));
        for (int c = course % 2 == 0 ? 0 : 4; c < T; c += 8) {
            p.vline(c, r, r + 3, Color(176, 88, 76));
            p.px(c + 1, r + 1, Color(238, 156, 126));
        }
    }
}

void path(Surface& s, int x, int y, Neighbours nb) {
    const Pen p{s, x, y};
    p.fill(PATH);
    Rng g = rng("p", x, y);
    for (int i = 0; i < 4; ++i) {
        // Each speck is a dark pixel with a light one directly above it.
        const auto [c, r] = spot(g, 1, 14, 1, 14);
        p.px(c, r, PATH_D);
        p.px(c, r - 1, PATH_L);
    }
    struct Side {
        int dx, dy;
        std::string_view word;
    };
    // Each side passes its own word as the extra key, so the fringe along one side is the same
    // whether or not the other sides are fringed.
    static constexpr Side sides[] = {{0, -1, "up"}, {0, 1, "down"}, {-1, 0, "left"}, {1, 0, "right"}};
    for (const Side& side : sides) {
        if (!grass_like(nb(side.dx, side.dy))) continue;
        Rng f = rng("pf", x, y, side.word);
        // Both chances are drawn at every step, so each step uses two draws. Depth is 1 to 3: with
        // deeper true and deepest false, depth is 2, giving GRASS at the edge and GRASS_D one
        // pixel in.
        for (int i = 0; i < T; ++i) {
            int depth = 1;
            const bool deeper = f.chance(0.45);
            const bool deepest = f.chance(0.15);
            depth += deeper ? 1 : 0;
            depth += deepest ? 1 : 0;
            for (int d = 0; d < depth; ++d) {
                const Color col = d == depth - 1 ? GRASS_D : GRASS;
                // d counts inward from the edge of that side.
                if (side.dy < 0) p.px(i, d, col);
                else if (side.dy > 0) p.px(i, 15 - d, col);
                else if (side.dx < 0) p.px(d, i, col);
                else p.px(15 - d, i, col);
            }
        }
    }
}

void water(Surface& s, int x, int y, int frame, Neighbours nb) {
    const Pen p{s, x, y};
    p.fill(WATER);
    Rng g = rng("w", x, y);
    // Ripples draw before the sparkle so both frames keep the same ones.
    for (int i = 0; i < 2; ++i) {
        const int start = draw_in(g, 1, 9);
        const int r = draw_in(g, 3, 12);
        const int c = (start + 3 * frame) % 11;
        p.hline(c, c + 3, r, WATER_L);
        p.hline(c + 1, c + 4, r + 1, WATER_D);
    }
    // The sparkle shows when frame plus tile column plus tile row is a multiple of 3, so it steps
    // diagonally across the water as frames advance. floordiv and floormod keep this pattern
    // correct for negative positions.
    if (floormod(frame + floordiv(x, T) + floordiv(y, T), 3) == 0) {
        const auto [c, r] = spot(g, 3, 12, 3, 12);
        p.px(c, r, gfx::WHITE);
    }
    constexpr Color RIM{36, 84, 168}, FOAM{196, 236, 255};
    const char up = nb(0, -1), down = nb(0, 1);
    // A side counts as a shore when its neighbour is not water.
    const bool top = !in_set(WATERLIKE, up), bottom = !in_set(WATERLIKE, down);
    const bool left = !in_set(WATERLIKE, nb(-1, 0)), right = !in_set(WATERLIKE, nb(1, 0));
    // The rims draw top, bottom, left, right; the side rims draw last and cover the ends of the
    // top and bottom bands.
    if (top) {
        p.hline(0, 15, 0, RIM);
        p.rect(0, 1, 16, 2, WATER_D);
        p.hline(0, 15, 3, FOAM);
    }
    if (bottom) {
        p.hline(0, 15, 14, FOAM);
        p.hline(0, 15, 15, RIM);
    }
    if (left) {
        p.vline(0, 0, 15, RIM);
        p.vline(1, 1, 14, FOAM);
    }
    if (right) {
        p.vline(14, 1, 14, FOAM);
        p.vline(15, 0, 15, RIM);
    }
    // Rounded corners: (sx, sy) step inward from the corner pixel (cx, cy).
    auto corner = [&](int cx, int cy, int sx, int sy, char vertical) {
        // The land colour is path when the vertical neighbour (above for top corners, below for
        // bottom ones) is ':', and grass otherwise. Six land pixels fill the corner triangle where
        // i+j <= 2, and RIM pixels trace the diagonal where i+j = 3.
        const Color land = vertical == ':' ? PATH : GRASS;
        auto at = [&](int i, int j, Color col) { p.px(cx + sx * i, cy + sy * j, col); };
        at(0, 0, land);
        at(1, 0, land);
        at(2, 0, land);
        at(0, 1, land);
        at(0, 2, land);
        at(1, 1, land);
        at(3, 0, RIM);
        at(0, 3, RIM);
        at(2, 1, RIM);
        at(1, 2, RIM);
    };
    // The step signs flip per corner so that i and j always count inward from the corner pixel.
    if (top && left) corner(0, 0, 1, 1, up);
    if (top && right) corner(15, 0, -1, 1, up);
    if (bottom && left) corner(0, 15, 1, -1, down);
    if (bottom && right) corner(15, 15, -1, -1, down);
}

// ---- props -----------------------------------------------------------------

void fence(Surface& s, int x, int y, Neighbours nb) {
    grass(s, x, y);
    const Pen p{s, x, y};
    p.rect(0, 13, 16, 2, Color(70, 150, 66));
    // A rail runs to the tile edge toward a joining 'F' and stops one pixel short on a free side.
    const bool joins_left = nb(-1, 0) == 'F', joins_right = nb(1, 0) == 'F';
    const int c0 = joins_left ? 0 : 1, c1 = joins_right ? 15 : 14;
    // Each rail has a 4-row outline from r-1 to r+2 around a 2-row fill. With both sides free, the
    // outline covers columns 1..14 and the fill 2..13.
    for (int r : {5, 10}) {
        p.rect(c0, r - 1, c1 - c0 + 1, 4, O);
        // Inside the outline band; a free end stays closed by the outline.
        const int i0 = joins_left ? 0 : c0 + 1, i1 = joins_right ? 15 : c1 - 1;
        p.rect(i0, r, i1 - i0 + 1, 2, Color(236, 236, 244));
    }
    // The posts draw after the rails so they cover them. Each has an outline 6 wide (columns 1..6
    // and 8..13) and a shaded right column, and its two top outline corners are reset to grass to
    // round the top.
    for (int c : {2, 9}) {
        p.rect(c - 1, 2, 6, 13, O);
        p.rect(c, 3, 4, 11, C('w'));
        p.vline(c + 3, 3, 13, Color(200, 200, 216));
        p.px(c - 1, 2, GRASS);
        p.px(c + 4, 2, GRASS);
    }
}

void hedge(Surface& s, int x, int y, Neighbours nb) {
    grass(s, x, y);
    const Pen p{s, x, y};
    const bool up = nb(0, -1) == 'H', down = nb(0, 1) == 'H';
    const bool left = nb(-1, 0) == 'H', right = nb(1, 0) == 'H';
    const bool straight = left && right;
    // Outline box, exclusive right and bottom edges.
    const int ol = left ? 0 : 1, orr = right ? 16 : 15;
    // A free bottom stops the outline at 14, exclusive, which leaves rows 14..15 for the shadow
    // strip drawn last.
    const int ot = up ? 0 : 1, ob = down ? 16 : 14;
    // Rounded corners only toward free sides: a joined side stays square, so a row
    // of hedges reads as one band without notches at its end tiles.
    const Color OUTLINE{20, 70, 44};
    p.rounded(ol, ot, orr - ol, ob - ot, straight ? 0 : 4, OUTLINE);
    // The rounded box also rounds joined sides, so a 4-pixel strip squares each joined side back
    // off.
    if (left) p.rect(ol, ot, 4, ob - ot, OUTLINE);
    if (right) p.rect(orr - 4, ot, 4, ob - ot, OUTLINE);
    // The body is inset from the outline: by 1 pixel when neither side joins, by 2 on the free
    // side when only one side joins. With only left joined, for example, orr is 15 and br is 13.
    int bl, br;
    if (straight) {
        bl = 0;
        br = 16;
    } else if (left) {
        bl = 0;
        br = orr - 2;
    } else if (right) {
        bl = ol + 2;
        br = 16;
    } else {
        bl = ol + 1;
        br = orr - 1;
    }
    const int bt = ot + 1, bb = ob - 1;
    const Color BODY{40, 128, 66};
    p.rounded(bl, bt, br - bl, bb - bt, straight ? 0 : 3, BODY);
    if (left) p.rect(bl, bt, 3, bb - bt, BODY);
    if (right) p.rect(br - 3, bt, 3, bb - bt, BODY);
    Rng g = rng("hd", x, y);
    // mid splits the body: specks above it are lighter and specks below it darker. Nine positions
    // are tried, and each lands only on body-coloured pixels.
    const int mid = bt + (bb - bt) / 2;
    for (int i = 0; i < 9; ++i) {
        const auto [c, r] = spot(g, bl, br - 1, bt, bb - 1);
        // Only on the body itself, not on a rounded corner's grass.
        if (s.get(x + c, y + r) == BODY) p.px(c, r, r < mid ? Color(72, 168, 86) : Color(30, 100, 56));
    }
    p.hline(bl + 2, br - 3, bt + 1, Color(96, 190, 100));
    // The shadow strip draws only when no hedge lies below, because a hedge below continues the
    // band downward.
    if (!down) p.rect(0, 14, 16, 2, Color(60, 140, 60));
}

void bench(Surface& s, int x, int y) {
    base(s, x, y);
    const Pen p{s, x, y};
    // The shadow is the darkest grass on grass ground and a fixed dark green on sand or city
    // ground.
    p.rect(2, 13, 12, 2, GROUND == "grass" ? GRASS_DD : Color(44, 103, 69));
    p.rect(1, 3, 14, 10, O);
    // Two slats 3 rows tall, at rows 4 and 8, each with a lighter top line; the legs draw last,
    // over the outline.
    for (int r : {4, 8}) {
        p.rect(2, r, 12, 3, Color(176, 110, 60));
        p.hline(2, 13, r, Color(200, 132, 76));
    }
    p.rect(2, 11, 2, 4, O);
    p.rect(12, 11, 2, 4, O);
}

void sign(Surface& s, int x, int y) {
    base(s, x, y);
    const Pen p{s, x, y};
    p.rect(5, 14, 7, 2, GRASS_DD);
    p.rect(7, 9, 3, 7, O);
    p.rect(8, 10, 1, 5, C('n'));
    p.rect(1, 1, 15, 10, O);
    p.rect(2, 2, 13, 8, Color(226, 184, 116));
    p.hline(2, 14, 2, Color(246, 214, 156));
    p.hline(2, 14, 9, Color(178, 136, 76));
    p.hline(4, 12, 5, Color(150, 104, 54));
    p.hline(4, 10, 7, Color(150, 104, 54));
}

void mailbox(Surface& s, int x, int y) {
    grass(s, x, y);
    const Pen p{s, x, y};
    p.rect(4, 14, 9, 2, GRASS_DD);
    p.rect(7, 8, 3, 8, O);
    // The box is a rounded outline with a rounded body inside it. The flag at columns 12..14, rows
    // 0..5, has a 1-pixel coloured inner stripe.
    p.rounded(3, 2, 11, 8, 3, O);
    p.rounded(4, 3, 9, 6, 2, C('b'));
    p.hline(5, 11, 3, Color(110, 160, 255));
    p.rect(12, 0, 3, 6, O);
    p.rect(13, 1, 1, 4, C('r'));
}

void flowerbed(Surface& s, int x, int y, Neighbours) {
    const Pen p{s, x, y};
    p.fill(Color(90, 60, 40));
    p.rect(1, 1, 14, 14, Color(126, 76, 44));
    // The soil specks use the same generator before the flowers, so each flower position depends
    // on the four spot draws made before it.
    Rng g = rng("fb", x, y);
    for (int i = 0; i < 4; ++i) {
        const auto [c, r] = spot(g, 2, 13, 2, 13);
        p.px(c, r, Color(96, 56, 34));
    }
    static const std::vector<Color> petals = {C('r'), C('y'), C('k'), C('p'), C('w')};
    for (int i = 0; i < 4; ++i) {
        // Rows 4..11 keep the top petal (r-1) and the stem's foot (r+3) inside the soil border.
        const auto [c, r] = spot(g, 3, 12, 4, 11);
        const Color col = g.choice(petals);
        p.vline(c, r + 1, r + 3, Color(60, 150, 70));
        p.px(c - 1, r + 2, Color(60, 150, 70));
        p.px(c - 1, r, col);
        p.px(c + 1, r, col);
        p.px(c, r - 1, col);
        p.px(c, r, col == C('y') ? C('o') : C('y'));
    }
}

void gravestone(Surface& s, int x, int y) {
    grass(s, x, y, true);
    const Pen p{s, x, y};
    p.rect(3, 13, 11, 2, DARKGRASS_D);
    // A stone of rounded outline and body on dark grass, with a light left edge and a darker
    // crossed mark near its middle.
    p.rounded(3, 2, 10, 13, 4, O);
    p.rounded(4, 3, 8, 11, 3, Color(138, 136, 156));
    p.vline(5, 4, 12, Color(176, 176, 190));
    p.vline(8, 5, 10, Color(92, 90, 110));
    p.hline(6, 10, 7, Color(92, 90, 110));
}

// ---- grounds chosen from the surroundings ---------------------------------------

void base(Surface& s, int x, int y) {
    // GROUND is compared as a string; any value other than "sand" or "city" falls back to grass.
    if (GROUND == "sand") tiles_extra::sand(s, x, y);
    else if (GROUND == "city") plaza(s, x, y);
    else grass(s, x, y);
}

void lamp_ground(Surface& s, int x, int y, Neighbours nb) {
    const std::array<char, 4> around = {nb(1, 0), nb(-1, 0), nb(0, 1), nb(0, -1)};
    auto count = [&](char code) { return std::count(around.begin(), around.end(), code); };
    // Paving wins first: with two 'P' neighbours and one 'R', the lamp still gets a sidewalk.
    // Otherwise two or more 'P' give plaza, two or more 'g' give dark grass, and anything else
    // gets GROUND's base.
    const bool paved = std::any_of(around.begin(), around.end(), [](char c) { return in_set("_qRez", c); });
    if (paved) sidewalk(s, x, y, nb);
    else if (count('P') >= 2) plaza(s, x, y);
    else if (count('g') >= 2) grass(s, x, y, true);
    else base(s, x, y);
}

void pad_base(Surface& s, int x, int y, Neighbours nb) {
    const std::array<char, 4> around = {nb(-1, 0), nb(1, 0), nb(0, -1), nb(0, 1)};
    auto any = [&](std::string_view codes) {
        return std::any_of(around.begin(), around.end(), [&](char c) { return in_set(codes, c); });
    };
    // The first match wins, in this order: boardwalk, plaza (for 'P' or '_'), sand, cobble, path,
    // dark grass, plain grass. A pad with 'K' above and 'P' to its left therefore gets boardwalk.
    if (any("K")) {
        // The boardwalk sees 'K' on every side instead of the pad's real neighbours. The lambda
        // stays alive for the whole block that passes it.
        const auto all_boardwalk = [](int, int) { return 'K'; };
        tiles_extra::boardwalk(s, x, y, all_boardwalk);
    } else if (any("P_")) {
        plaza(s, x, y);
    } else if (any("s")) {
        tiles_extra::sand(s, x, y);
    } else if (any("=")) {
        tiles_extra::cobble(s, x, y, nb);
    } else if (any(":")) {
        path(s, x, y, nb);
    } else if (any("g")) {
        grass(s, x, y, true);
    } else {
        grass(s, x, y);
    }
}

// ---- the outdoor legend ------------------------------------------------------

void draw_outdoor_tile(Surface& s, char code, int x, int y, int frame, Neighbours nb) {
    namespace ex = tiles_extra;
    // Several codes share a ground: 'g', 'D' and 'G' are all dark grass, 'j' is plaza and '^' is
    // path. The tree, lamp and palm sprites on these tiles come separately from outdoor_object.
    switch (code) {
    case '.': grass(s, x, y); break;
    case ',': flowers(s, x, y); break;
    case 'g': grass(s, x, y, true); break;
    case '#':
        grass(s, x, y);
        soft_shadow(s, x, y, TREE_SHADOW);
        break;
    case 'D': grass(s, x, y, true); break;
    case 'H': hedge(s, x, y, nb); break;
    case 'R': road(s, x, y, Dash::none, nb); break;
    case 'q': road(s, x, y, Dash::h, nb); break;
    case 'e': road(s, x, y, Dash::v, nb); break;
    case 'z': road(s, x, y, Dash::cross, nb); break;
    case '_': sidewalk(s, x, y, nb); break;
    case 'P': plaza(s, x, y); break;
    case ':': path(s, x, y, nb); break;
    case 'W': water(s, x, y, frame, nb); break;
    case 'F': fence(s, x, y, nb); break;
    case 'G': grass(s, x, y, true); break;
    case 'L': lamp_ground(s, x, y, nb); break;
    case 'b': bench(s, x, y); break;
    case 'S': sign(s, x, y); break;
    case 'M': mailbox(s, x, y); break;
    case 'f': flowerbed(s, x, y, nb); break;
    case 'T': gravestone(s, x, y); break;
    case 's': ex::sand(s, x, y); break;
    case 'Y':
    case 'U':
        ex::sand(s, x, y);
        soft_shadow(s, x, y, PALM_SHADOW);
        break;
    case 'O': ex::ocean(s, x, y, frame, nb); break;
    case 'K': ex::boardwalk(s, x, y, nb); break;
    case 'k': ex::towel(s, x, y); break;
    case 'n': ex::sandcastle(s, x, y); break;
    // These ground lambdas copy nb, a cheap reference, and live until the end of their case block,
    // which covers the prop call that uses them. A hydrant always stands on sidewalk and a cone on
    // plain road.
    case 'h': {
        const auto ground = [nb](Surface& t, int px, int py) { sidewalk(t, px, py, nb); };
        ex::hydrant(s, x, y, ground);
        break;
    }
    case 'c': {
        const auto ground = [nb](Surface& t, int px, int py) { road(t, px, py, Dash::none, nb); };
        ex::cone(s, x, y, ground);
        break;
    }
    // base is a plain function, so it becomes a BasePainter through FnRef's function-pointer
    // constructor.
    case 'V': ex::vending(s, x, y, base); break;
    case 'j': plaza(s, x, y); break;
    case '=': ex::cobble(s, x, y, nb); break;
    case '@': {
        const auto ground = [nb](Surface& t, int px, int py) { pad_base(t, px, py, nb); };
        ex::warp_pad(s, x, y, frame, nb, ground);
        break;
    }
    case '^': path(s, x, y, nb); break;
    default: grass(s, x, y); break;
    }
}

// ---- tall objects ----------------------------------------------------------

void sort_objects(std::vector<TallObject>& objs) {
    // A stable sort keeps reading order among equal sort_y values, so objects from one tile row
    // draw left to right.
    std::stable_sort(objs.begin(), objs.end(),
                     [](const TallObject& a, const TallObject& b) { return a.sort_y < b.sort_y; });
}

namespace {

// Outlines the canvas in the given colour and wraps the result in a shared const Surface, so every
// user shares one copy.
gfx::Image finish(const Surface& canvas, Color outline) {
    return std::make_shared<const Surface>(gfx::outline_surface(canvas, outline));
}

Surface tree_canvas() {
    Surface c(16, 24, true);
    const Pen p{c, 0, 0};
    const Color BARK{120, 76, 44}, BARK_L{156, 104, 62}, BARK_D{86, 52, 32};
    p.rect(6, 15, 4, 8, BARK);
    p.vline(6, 15, 22, BARK_L);
    p.vline(9, 15, 22, BARK_D);
    p.px(5, 22, BARK_D);
    p.px(10, 22, BARK_D);
    const Color DARK{30, 106, 62}, MID{50, 146, 72}, LIGHT{94, 190, 90}, HIGH{164, 228, 124};
    struct Disc {
        int cx, cy, r;
    };
    // The crown discs draw dark at full radius, then mid-green shifted up-left by 1 with a radius
    // 1 smaller, leaving a dark rim on the lower right.
    static constexpr Disc crown[] = {{8, 9, 7}, {4, 12, 4}, {12, 12, 4}, {8, 5, 5}};
    for (const Disc& d : crown) p.disc(d.cx, d.cy, d.r, DARK);
    for (const Disc& d : crown) p.disc(d.cx - 1, d.cy - 1, std::max(1, d.r - 1), MID);
    p.disc(6, 6, 3, LIGHT);
    p.disc(3, 11, 1, LIGHT);
    p.disc(10, 9, 1, LIGHT);
    // The highlights go on before the shade pass below, which darkens only pixels still MID, so
    // they are never checkered. For example, (10, 8) sums to 18, which is even and over 17, so it
    // turns DARK if still MID; (9, 8) sums to 17 and stays.
    for (Point h : {Point{5, 4}, Point{6, 4}, Point{4, 5}, Point{9, 3}, Point{2, 10}}) p.px(h.x, h.y, HIGH);
    // Checkered shade on the lower right of the crown.
    for (int r = 0; r <= 16; ++r)
        for (int col = 0; col < 16; ++col)
            if (col + r > 17 && (col + r) % 2 == 0 && c.get(col, r) == MID) c.set(col, r, DARK);
    return c;
}

Surface dead_tree_canvas() {
    Surface c(16, 24, true);
    const Pen p{c, 0, 0};
    const Color BARK{84, 68, 92}, BARK_L{118, 100, 128};
    p.rect(6, 12, 4, 11, BARK);
    p.vline(6, 12, 22, BARK_L);
    struct Seg {
        int x0, y0, x1, y1;
    };
    // Each branch is a straight segment from (x0, y0) to (x1, y1), drawn in bark colour over the
    // trunk.
    static constexpr Seg branches[] = {{8, 14, 2, 6}, {8, 13, 13, 4}, {3, 7, 1, 3},  {12, 6, 15, 5},
                                       {8, 12, 8, 2}, {8, 5, 5, 1},   {5, 10, 3, 11}};
    for (const Seg& b : branches) p.line(b.x0, b.y0, b.x1, b.y1, BARK);
    p.line(8, 11, 8, 3, BARK_L);
    return c;
}

Surface lamp_canvas() {
    Surface c(10, 28, true);
    const Pen p{c, 0, 0};
    const Color IRON{60, 60, 80};
    // A pole 2 wide over rows 7..25, a 6-wide foot on rows 25..27, and an 8 by 6 head at the top
    // around a lit pane.
    p.rect(4, 7, 2, 19, IRON);
    p.vline(4, 7, 25, Color(110, 110, 136));
    p.rect(2, 25, 6, 3, IRON);
    p.rect(1, 1, 8, 6, IRON);
    p.rect(2, 2, 6, 4, Color(255, 236, 140));
    p.rect(3, 2, 2, 2, Color(255, 252, 220));
    return c;
}

}  // namespace

const gfx::Image& tree_sprite(int variant) {
    // Built once, on the first call: v0 is the outlined tree and v1 a flipped copy of it.
    static const std::array<gfx::Image, 2> trees = [] {
        gfx::Image v0 = finish(tree_canvas(), Color(16, 50, 32));
        gfx::Image v1 = std::make_shared<const Surface>(flip(*v0, true, false));
        return std::array<gfx::Image, 2>{v0, v1};
    }();
    // floormod maps any variant, negative ones included, to 0 or 1; a variant of -3 gives 1.
    return trees[static_cast<std::size_t>(floormod(variant, 2))];
}

const gfx::Image& dead_tree_sprite() {
    static const gfx::Image img = finish(dead_tree_canvas(), Color(20, 14, 30));
    return img;
}

const gfx::Image& lamp_sprite() {
    static const gfx::Image img = finish(lamp_canvas(), O);
    return img;
}

std::optional<TallObject> outdoor_object(char code, int tx, int ty) {
    // sort_y is the pixel row of the tile's bottom edge, so a person whose sort line is above it
    // draws first, behind the object.
    const int sort_y = T * (ty + 1);
    switch (code) {
    // Because 7 and 3 are odd, 7tx+3ty mod 2 equals (tx+ty) mod 2, so the two tree variants
    // alternate like a checkerboard. The sprite is placed 1 pixel left of and 9 pixels above the
    // tile's corner.
    case '#': return TallObject{tree_sprite(floormod(7 * tx + 3 * ty, 2)), T * tx - 1, T * ty - 9, sort_y};
    case 'D': return TallObject{dead_tree_sprite(), T * tx - 1, T * ty - 9, sort_y};
    // The lamp sprite is placed 2 pixels right of and 12 pixels above the tile's corner.
    case 'L': return TallObject{lamp_sprite(), T * tx + 2, T * ty - 12, sort_y};
    case 'Y':
    case 'U':
    case 'j':
    case '^': return tiles_extra::outdoor_object(code, tx, ty);
    default: return std::nullopt;
    }
}

}  // namespace zt::tiles

namespace zt::tiles {

namespace {
// Checks the row index, then that row's own length, so negative cells, rows past the end and cells
// past a short row's end all read as outside.
char cell(const std::vector<std::string>& rows, int tx, int ty, char outside) {
    if (ty < 0 || ty >= static_cast<int>(rows.size())) return outside;
    const std::string& row = rows[static_cast<std::size_t>(ty)];
    if (tx < 0 || tx >= static_cast<int>(row.size())) return outside;
    return row[static_cast<std::size_t>(tx)];
}
}  // namespace

// The width is read per row, so a short row paints only its own cells.
void paint_grid(Surface& s, const std::vector<std::string>& rows, int frame, char outside) {
    for (int ty = 0; ty < static_cast<int>(rows.size()); ++ty) {
        const int w = static_cast<int>(rows[static_cast<std::size_t>(ty)].size());
        for (int tx = 0; tx < w; ++tx) {
            // nb captures tx and ty by reference, and the FnRef built from it is used only inside
            // this one draw_outdoor_tile call.
            const auto nb = [&](int dx, int dy) { return cell(rows, tx + dx, ty + dy, outside); };
            draw_outdoor_tile(s, cell(rows, tx, ty, outside), T * tx, T * ty, frame, nb);
        }
    }
}

// Objects are appended in reading order before the stable sort, which is the order sort_objects
// relies on to break ties.
std::vector<TallObject> grid_objects(const std::vector<std::string>& rows) {
    std::vector<TallObject> out;
    for (int ty = 0; ty < static_cast<int>(rows.size()); ++ty) {
        const std::string& row = rows[static_cast<std::size_t>(ty)];
        for (int tx = 0; tx < static_cast<int>(row.size()); ++tx)
            if (auto obj = outdoor_object(row[static_cast<std::size_t>(tx)], tx, ty)) out.push_back(std::move(*obj));
    }
    sort_objects(out);
    return out;
}

}  // namespace zt::tiles
