/*
 * Paints whole room interiors into a new surface from a room's tile map, 16 px per tile.
 * render_room makes two passes. The first paints every wall or floor tile: walls by wall_kind,
 * floors by the room's floor style, then the mat, rug and the shading cast by walls. The second
 * paints props and arcade cabinets, so props that reach above their tile land on finished floors
 * and walls, and since rows go top to bottom, a lower prop overlaps the one above it. Wallpaper
 * and floor lookups fall back to their first table entry, and per-tile detail is seeded from pixel
 * position so rooms redraw the same.
 */
#include "world/interiors.hpp"

#include <algorithm>
#include <vector>

#include "platform/draw.hpp"
#include "shell/gfx.hpp"
#include "world/buildings.hpp"

namespace zt::interiors {

using gfx::C;
using gfx::darken;
using gfx::lighten;
using tiles::O;
using tiles::Pen;

// Unknown keys get the first wallpaper.
const Wallpaper& wallpaper(std::string_view key) {
    for (const Wallpaper& w : WALLPAPERS)
        if (w.key == key) return w;
    return WALLPAPERS[0];
}

// Unknown styles get the first floor's colours but always the slabs pattern, whatever pattern the
// first entry has.
FloorStyle floor_style(std::string_view style) {
    for (const FloorStyle& f : FLOORS)
        if (f.style == style) return f;
    FloorStyle f = FLOORS[0];
    f.pattern = Pattern::slabs;
    return f;
}

// ---- walls -------------------------------------------------------------------

void wall(Surface& s, int x, int y, std::string_view key, std::string_view kind, bool window, Neighbours nb) {
    const Pen p{s, x, y};
    const Wallpaper& wp = wallpaper(key);
    // upper is the wall tile two above the floor: a 4 px wainscot cap on top, with stripes below
    // it.
    if (kind == "upper") {
        p.fill(wp.paper);
        for (int c : {2, 6, 10, 14}) p.vline(c, 4, 15, wp.stripe);
        p.rect(0, 0, 16, 4, darken(wp.wainscot, 0.8));
        p.hline(0, 15, 1, lighten(wp.wainscot, 0.3));
        p.hline(0, 15, 4, O);
    } else if (kind == "lower") {
        p.fill(wp.paper);
        for (int c : {2, 6, 10, 14}) p.vline(c, 0, 7, wp.stripe);
        p.hline(0, 15, 8, O);
        p.hline(0, 15, 9, lighten(wp.wainscot, 0.4));
        p.rect(0, 10, 16, 4, wp.wainscot);
        p.rect(2, 11, 12, 2, darken(wp.wainscot, 0.85));
        p.rect(0, 14, 16, 2, darken(wp.wainscot, 0.6));
        p.hline(0, 15, 15, O);
        // The window sits 10 px up, reaching into the upper tile. That tile was painted in an
        // earlier row, so nothing paints over the window.
        if (window) buildings::_window(s, x + 2, y - 10, 12, 12, false);
    } else {
        // Wall tops get one seeded speck, plus a light border and an outline on each side (right,
        // left, top) that faces a non-wall neighbour. The bottom side is never bordered.
        p.fill(WALL_TOP);
        Rng g = tiles::rng("wt", x, y);
        const Point q = tiles::spot(g, 2, 13, 2, 13);
        p.px(q.x, q.y, Color(64, 56, 86));
        if (!is_wall(nb(1, 0))) {
            p.rect(13, 0, 3, 16, WALL_TOP_L);
            p.vline(15, 0, 15, O);
        }
        if (!is_wall(nb(-1, 0))) {
            p.rect(0, 0, 3, 16, WALL_TOP_L);
            p.vline(0, 0, 15, O);
        }
        if (!is_wall(nb(0, -1))) {
            p.rect(0, 0, 16, 3, WALL_TOP_L);
            p.hline(0, 15, 0, O);
        }
    }
}

// ---- floors ------------------------------------------------------------------

namespace {

// A 4 px dot grid with alternate rows shifted 2 px: rows 0 and 8 have dots at columns 0, 4, 8 and
// 12, rows 4 and 12 at 2, 6, 10 and 14.
void dots(const Pen& p, Color c) {
    for (int r : {0, 4, 8, 12})
        for (int col = (r % 8 == 0) ? 0 : 2; col < 16; col += 4) p.px(col, r, c);
}

}  // namespace

void floor(Surface& s, int x, int y, std::string_view style) {
    const Pen p{s, x, y};
    const FloorStyle f = floor_style(style);
    switch (f.pattern) {
    // Three boards of 5 rows, each with one seeded end joint, plus one knot per tile.
    case Pattern::boards: {
        p.fill(f.base);
        Rng g = tiles::rng("wood", x, y);
        for (int r : {0, 5, 10}) {
            p.hline(0, 15, r, f.line);
            p.hline(0, 15, r + 1, lighten(f.base, 0.18));
        }
        for (int r : {0, 5, 10}) p.vline(tiles::draw_in(g, 2, 13), r, r + 4, f.line);
        const Point knot = tiles::spot(g, 2, 13, 2, 13);
        p.px(knot.x, knot.y, f.line);
        break;
    }
    case Pattern::checker: {
        // The colour alternates by tile parity: tile (0, 0) gets base and (1, 0) gets line, so the
        // floor reads as a checkerboard across tiles.
        const Color c = (x / 16 + y / 16) % 2 == 0 ? f.base : f.line;
        p.fill(c);
        p.hline(0, 15, 0, lighten(c, 0.3));
        p.vline(0, 0, 15, lighten(c, 0.3));
        p.hline(0, 15, 15, darken(c, 0.9));
        break;
    }
    case Pattern::parquet: {
        p.fill(f.base);
        for (int r : {0, 8}) {
            p.hline(0, 15, r, f.line);
            p.hline(0, 15, r + 1, lighten(f.base, 0.2));
        }
        // The joints shift with the row of tiles: even rows put the upper joint at column 2 and
        // the lower at 9, odd rows at 8 and 15.
        const int jc = (y / 16) % 2 ? 8 : 2;
        p.vline(jc, 0, 7, f.line);
        p.vline((jc + 7) % 16, 8, 15, f.line);
        break;
    }
    case Pattern::dotted:
        p.fill(f.base);
        dots(p, f.line);
        break;
    case Pattern::slabs:
        p.fill(f.base);
        draw_rect(s, Rect{x, y, 16, 16}, f.line, 1);
        p.hline(1, 14, 1, lighten(f.base, 0.2));
        break;
    }
}

void floor_shadow(Surface& s, int x, int y, Neighbours nb) {
    constexpr Color SH{0, 0, 20};
    // A wall above casts a 5 px band at alpha 70, fading into 2 px at alpha 50. A wall to the left
    // casts 3 px at alpha 60. In the top-left corner both apply and the tints stack.
    if (is_wall(nb(0, -1))) {
        buildings::tint_rect(s, Rect{x, y, 16, 5}, SH.with_alpha(70));
        buildings::tint_rect(s, Rect{x, y + 5, 16, 2}, SH.with_alpha(50));
    }
    if (is_wall(nb(-1, 0))) buildings::tint_rect(s, Rect{x, y, 3, 16}, SH.with_alpha(60));
}

void mat(Surface& s, int x, int y) {
    const Pen p{s, x, y};
    p.rect(1, 1, 14, 10, O);
    p.rect(2, 2, 12, 8, Color(200, 50, 60));
    for (int c : {3, 5, 7, 9, 11}) p.vline(c, 3, 9, Color(150, 30, 44));
    p.hline(2, 13, 2, Color(240, 100, 100));
}

void rug(Surface& s, int x, int y, Color colour, Edges e) {
    const Pen p{s, x, y};
    p.fill(colour);
    dots(p, darken(colour, 0.9));
    const Color trim = C('y'), edge = darken(colour, 0.75);
    if (e.top) {
        p.hline(0, 15, 2, trim);
        p.hline(0, 15, 0, edge);
    }
    if (e.bottom) {
        p.hline(0, 15, 13, trim);
        p.hline(0, 15, 15, edge);
    }
    if (e.left) {
        p.vline(2, 0, 15, trim);
        p.vline(0, 0, 15, edge);
    }
    if (e.right) {
        p.vline(13, 0, 15, trim);
        p.vline(15, 0, 15, edge);
    }
}

void gym_court(Surface& s, const world::MapDef& room) {
    const Color line{250, 248, 240};
    // The court runs from pixel 32 (tile 2) to x1, the last pixel of tile w - 3, and from y 70 to
    // 156. w = 14 gives x1 = 191 and centre line cx = 111. The circle and both 24 px boxes centre
    // on y 113.
    const int x1 = 16 * (room.w - 2) - 1;
    const int cx = (32 + x1) / 2;
    draw_rect(s, Rect{32, 70, x1 - 32, 86}, line, 1);
    draw_line(s, cx, 70, cx, 156, line);
    draw_circle(s, cx, 113, 14, line, 1);
    draw_circle(s, cx, 113, 5, Color(226, 120, 60));
    draw_rect(s, Rect{32, 101, 24, 24}, line, 1);
    draw_rect(s, Rect{x1 - 24, 101, 24, 24}, line, 1);
}

// ---- furnishings ---------------------------------------------------------------

namespace {

constexpr Color WOOD{150, 92, 50}, WOOD_L{190, 126, 74};

// Reaches 7 px above its tile. Each of the three recesses is filled left to right, until column
// 13, with books of seeded width, height and colour. The seed includes k, so each shelf differs.
void bookshelf(const Pen& p) {
    p.rect(0, -7, 16, 23, O);
    p.rect(1, -6, 14, 21, C('n'));
    p.hline(1, 14, -6, Color(186, 122, 72));
    static const std::vector<int> widths = {1, 2, 2, 3}, heights = {4, 5, 5};
    static const std::vector<Color> colours = {C('r'), C('b'), C('g'), C('y'), C('p'), Color(240, 240, 240)};
    const int shelves[3] = {-4, 2, 8};
    for (int k = 0; k < 3; ++k) {
        const int top = shelves[k];
        p.rect(2, top, 12, 5, Color(88, 50, 30));
        Rng g = tiles::rng("bk", p.x, p.y, k);
        for (int c = 2; c < 13;) {
            const int w = g.choice(widths);
            const int h = g.choice(heights);
            const Color col = g.choice(colours);
            // Kept inside the recess: a last book may not poke into the frame.
            p.rect(c, top + 5 - h, std::min(w, 14 - c), h, col);
            // Books stand on the recess floor at top + 5. This pixel lights each book's top-left
            // corner.
            p.px(c, top + 5 - h, lighten(col));
            c += w;
        }
    }
    p.hline(0, 15, 15, Color(20, 10, 10));
}

void counter(const Pen& p) {
    p.rect(0, 1, 16, 15, O);
    p.rect(0, 2, 16, 5, Color(236, 226, 210));
    p.hline(0, 15, 2, Color(255, 250, 240));
    p.hline(0, 15, 7, O);
    p.rect(0, 8, 16, 7, Color(150, 96, 60));
    draw_rect(p.s, Rect{p.x + 2, p.y + 9, 12, 5}, Color(124, 76, 46), 1);
}

void pinball(const Pen& p) {
    p.rect(1, -3, 14, 19, O);
    p.rect(2, -2, 12, 5, C('k'));
    p.rect(2, 3, 12, 11, Color(20, 10, 60));
    p.disc(6, 6, 1, C('y'));
    p.disc(10, 8, 1, C('c'));
    p.line(4, 12, 6, 13, C('w'));
    p.line(12, 12, 10, 13, C('w'));
}

void table(const Pen& p) {
    p.rect(1, 2, 14, 12, O);
    p.rect(2, 3, 12, 8, WOOD);
    p.hline(2, 13, 3, WOOD_L);
    p.rect(2, 11, 12, 2, Color(96, 56, 32));
    Rng g = tiles::rng("tb", p.x, p.y);
    // About 60% of tables carry a card with a coloured mark. The position seed makes the same
    // tables carry them on every paint.
    if (g.chance(0.6)) {
        const int k = 4 + tiles::draw_in(g, 0, 3);
        static const std::vector<Color> marks = {C('r'), C('b'), C('g')};
        p.rect(k - 1, 4, 6, 6, O);
        p.rect(k, 5, 4, 4, C('w'));
        p.rect(k + 1, 6, 2, 2, g.choice(marks));
    }
}

void chair_or_candle(const Pen& p, std::string_view fl) {
    // On 'carpet' and 'stone' floors this draws the taller form, which reaches 3 px above its
    // tile. Any other floor gets a low seat.
    if (fl == "carpet" || fl == "stone") {
        p.rect(5, 4, 6, 11, O);
        p.rect(6, 5, 4, 9, Color(200, 160, 40));
        p.rect(6, 0, 4, 5, O);
        p.rect(7, 1, 2, 4, C('w'));
        p.rect(7, -2, 2, 2, C('o'));
        p.px(7, -3, C('y'));
    } else {
        p.rect(3, 3, 10, 12, O);
        p.rect(4, 4, 8, 10, Color(200, 60, 60));
        p.hline(4, 11, 4, Color(240, 110, 100));
    }
}

void fridge(const Pen& p) {
    // Reaches 9 px above its tile, as the lockers and the grey stand do. These overhangs stay
    // visible only because props are painted in a pass after all floors.
    p.rect(1, -9, 14, 25, O);
    p.rect(2, -8, 12, 23, Color(236, 240, 248));
    p.rect(12, -8, 2, 23, Color(200, 206, 222));
    p.hline(2, 13, -1, O);
    p.vline(10, -6, -4, Color(140, 140, 160));
    p.vline(10, 2, 6, Color(140, 140, 160));
    p.rect(4, -6, 2, 2, C('r'));
    p.rect(6, -5, 2, 2, C('y'));
}

void stove(const Pen& p) {
    p.rect(0, 1, 16, 15, O);
    p.rect(1, 2, 14, 13, Color(210, 210, 224));
    p.disc(5, 5, 2, Color(60, 56, 80));
    p.disc(11, 5, 2, Color(60, 56, 80));
    p.rect(3, 9, 10, 5, O);
    p.rect(4, 10, 8, 3, Color(40, 30, 30));
}

void computer(const Pen& p) {
    p.rect(0, 4, 16, 11, O);
    p.rect(1, 5, 14, 4, WOOD);
    p.hline(1, 14, 5, WOOD_L);
    p.rect(4, 9, 3, 6, O);
    p.rect(10, 9, 3, 6, O);
    p.rect(3, -7, 11, 12, O);
    p.rect(4, -6, 9, 10, Color(210, 210, 224));
    p.rect(5, -5, 7, 6, Color(30, 40, 110));
    p.hline(6, 8, -4, C('m'));
    p.hline(6, 10, -2, C('m'));
}

void display_case(const Pen& p) {
    p.rect(0, 1, 16, 15, O);
    p.rect(1, 2, 14, 8, Color(160, 226, 255));
    static const std::vector<Color> goods = {C('r'), C('b'), C('y'), C('g'), C('p')};
    Rng g = tiles::rng("uc", p.x, p.y);
    for (int i = 0; i < 3; ++i) {
        p.rect(1 + 5 * i, 3, 5, 6, O);
        p.rect(2 + 5 * i, 4, 3, 4, g.choice(goods));
    }
    p.hline(2, 6, 2, C('w'));
    p.rect(1, 10, 14, 5, Color(110, 68, 40));
}

void television(const Pen& p) {
    p.rect(1, 0, 14, 15, O);
    p.rect(2, 1, 12, 10, Color(70, 66, 90));
    p.rect(3, 2, 10, 8, Color(90, 200, 240));
    p.hline(4, 6, 3, C('w'));
    p.rect(1, 12, 14, 3, Color(110, 68, 40));
}

void sofa(const Pen& p) {
    p.rect(0, 1, 16, 14, O);
    p.rect(1, 2, 14, 6, Color(60, 110, 220));
    p.rect(1, 8, 14, 5, Color(90, 160, 255));
    p.hline(1, 14, 8, Color(150, 200, 255));
}

void bed_or_bleachers(const Pen& p, std::string_view fl) {
    // Floors 'gym', 'dome' and 'redcarpet' turn this code into three rows of benches on an
    // outlined tile. Any other floor gets the bed.
    std::optional<Color> bench;
    if (fl == "gym") bench = Color(90, 130, 220);
    else if (fl == "dome") bench = Color(220, 60, 70);
    else if (fl == "redcarpet") bench = Color(70, 80, 160);
    if (bench) {
        p.fill(O);
        for (int r : {1, 6, 11}) {
            p.rect(0, r, 16, 4, *bench);
            p.hline(0, 15, r, lighten(*bench));
        }
        return;
    }
    p.rect(1, 0, 14, 16, O);
    p.rect(2, 1, 12, 4, C('w'));
    p.rect(2, 5, 12, 10, C('g'));
    p.hline(2, 13, 5, lighten(C('g')));
}

void lockers(const Pen& p) {
    p.rect(0, -9, 16, 25, O);
    for (int c : {1, 9}) {
        p.rect(c, -8, 6, 23, Color(90, 150, 220));
        p.vline(c, -8, 14, Color(140, 190, 250));
        for (int r : {-6, -4, -2}) p.hline(c + 1, c + 4, r, O);
        p.px(c + 4, 3, C('y'));
    }
}

void plant(const Pen& p) {
    p.rect(4, 9, 8, 7, O);
    p.rect(5, 10, 6, 5, Color(220, 110, 50));
    p.hline(5, 10, 10, Color(250, 150, 80));
    p.disc(8, 5, 6, O);
    p.disc(5, 7, 4, O);
    p.disc(11, 7, 4, O);
    p.disc(8, 5, 5, Color(50, 150, 74));
    p.disc(5, 7, 3, Color(50, 150, 74));
    p.disc(11, 7, 3, Color(50, 150, 74));
    p.disc(6, 3, 2, Color(110, 200, 100));
}

void grey_stand(const Pen& p) {
    p.rect(4, -9, 8, 25, O);
    p.rect(5, -8, 6, 23, C('3'));
    p.vline(5, -8, 12, C('w'));
    p.rect(6, -5, 4, 1, O);
    p.rect(5, 4, 6, 2, Color(140, 140, 160));
}

void chest(const Pen& p) {
    p.rect(1, 3, 14, 12, O);
    p.rect(2, 4, 12, 10, WOOD);
    p.rect(2, 4, 12, 3, Color(186, 122, 72));
    p.rect(2, 7, 12, 2, C('y'));
    p.rect(7, 6, 2, 5, C('y'));
    p.px(7, 9, O);
}

void washer(const Pen& p) {
    p.rect(1, 1, 14, 14, O);
    p.rect(2, 2, 12, 12, C('w'));
    p.disc(8, 9, 4, O);
    p.disc(8, 9, 3, C('c'));
}

}  // namespace

// Chooses the painter by tile code, with x and y as the tile's top-left pixel. Any code not listed
// draws nothing.
void interior_prop(Surface& s, char code, int x, int y, std::string_view fl) {
    const Pen p{s, x, y};
    switch (code) {
    case 'K': bookshelf(p); break;
    case 'C': counter(p); break;
    case 'N': pinball(p); break;
    case 'T': table(p); break;
    case 'c': chair_or_candle(p, fl); break;
    case 'I': fridge(p); break;
    case 'O': stove(p); break;
    case 'Q': computer(p); break;
    case 'U': display_case(p); break;
    case 'V': television(p); break;
    case 'Y': sofa(p); break;
    case 'B': bed_or_bleachers(p, fl); break;
    case 'L': lockers(p); break;
    case 'p': plant(p); break;
    case 'g': grey_stand(p); break;
    case 'h': chest(p); break;
    case 'n': washer(p); break;
    default: break;
    }
}

// ---- whole rooms -------------------------------------------------------------

std::string_view wall_kind(const world::MapDef& room, int x, int y) {
    // open(ty) is true when row ty is inside the room and not a wall.
    const auto open = [&](int ty) { return room.inside(x, ty) && !is_wall(room.tile(x, ty)); };
    // A wall directly above open floor is lower. A wall with one more wall tile below it and then
    // open floor is upper, but never in the left or right edge column. Everything else is a wall
    // top.
    if (open(y + 1)) return "lower";
    if (is_wall(room.tile(x, y + 1)) && open(y + 2) && x > 0 && x < room.w - 1) return "upper";
    return "top";
}

std::string_view base_id(const world::MapDef& room) {
    // A room with a base id takes that base's look, such as its rug colour and the school court.
    return room.base_id ? std::string_view(*room.base_id) : std::string_view(room.id);
}

// The furn_shop and manor bases have their own rug colours; every other room uses RUG.
Color rug_colour(std::string_view base) {
    if (base == "furn_shop") return Color(60, 110, 220);
    if (base == "manor") return Color(140, 20, 40);
    return RUG;
}

namespace {

// Until the arcade's cabinet art exists: a plain cabinet block.
void cabinet_stand_in(Surface& s, int x, int y) {
    const Pen p{s, x, y};
    p.rect(1, -8, 14, 24, O);
    p.rect(2, -7, 12, 22, Color(70, 60, 120));
    p.rect(3, -5, 10, 8, Color(20, 30, 60));
    p.rect(3, 6, 10, 3, Color(40, 34, 80));
}

}  // namespace

// An opaque surface the size of the room, first filled with a dark backdrop.
Surface render_room(const world::MapDef& room, const CabinetPainter& cabinet) {
    Surface s(16 * room.w, 16 * room.h, false);
    s.fill(Color(14, 10, 24));
    const std::string_view base = base_id(room);
    const Color rc = rug_colour(base);
    for (int ty = 0; ty < room.h; ++ty)
        for (int tx = 0; tx < room.w; ++tx) {
            // Looks up neighbours in tile units relative to the current tile. The wall painter
            // uses them for borders; the shadow and the rug use them for edges.
            const auto nb = [&](int dx, int dy) { return room.tile(tx + dx, ty + dy); };
            const char code = room.tile(tx, ty);
            const int x = 16 * tx, y = 16 * ty;
            if (is_wall(code)) {
                // A 'w' tile is painted as a wall with a window.
                wall(s, x, y, room.wallpaper, wall_kind(room, tx, ty), code == 'w', nb);
                continue;
            }
            floor(s, x, y, room.floor);
            if (code == 'm') mat(s, x, y);
            if (code == 'r')
                rug(s, x, y, rc, Edges{nb(0, -1) != 'r', nb(1, 0) != 'r', nb(0, 1) != 'r', nb(-1, 0) != 'r'});
            // The shadow is painted after the mat and rug, so it darkens them too.
            floor_shadow(s, x, y, nb);
        }
    // The court is drawn over the floors but before props, so benches and other props cover it.
    if (room.id == "school" || base == "school") gym_court(s, room);
    for (int ty = 0; ty < room.h; ++ty)
        for (int tx = 0; tx < room.w; ++tx) {
            const char code = room.tile(tx, ty);
            if (code == 'A') {
                // The cabinet callback gets tile coordinates, while the plain block gets pixels.
                if (cabinet) cabinet(s, tx, ty);
                else cabinet_stand_in(s, 16 * tx, 16 * ty);
            }
            else if (!is_wall(code) && code != '.' && code != 'm' && code != 'r')
                interior_prop(s, code, 16 * tx, 16 * ty, room.floor);
        }
    return s;
}

}  // namespace zt::interiors
