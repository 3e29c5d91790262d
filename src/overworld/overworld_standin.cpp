// STAND-IN painters (see the header): replaced whole by the world's painters.
#include "overworld/overworld_standin.hpp"

#include <memory>

#include "platform/draw.hpp"
#include "platform/transform.hpp"
#include "shell/gfx.hpp"

namespace zt::overworld::standin {

namespace {

// Wraps a finished surface as a drawable Object at pixel (x, y) that sorts by sort_y; the surface
// is moved into shared, read-only ownership.
Object picture(Surface s, int x, int y, int sort_y) {
    return Object{std::make_shared<const Surface>(std::move(s)), x, y, sort_y};
}

}  // namespace

void floor(Surface& surf, int x, int y) { surf.fill(Color(196, 150, 102), Rect{x, y, 16, 16}); }

void mat(Surface& surf, int x, int y) { surf.fill(Color(170, 60, 60), Rect{x + 1, y + 2, 14, 12}); }

std::optional<Object> building_sprite(const world::Building& b) {
    // The margins leave room for the roof band, which starts 24 px above the footprint. Example: a
    // 3x2 building gets a 112x112 canvas with its footprint at (32, 64).
    const int W = (b.w + 4) * 16, H = (b.h + 5) * 16;
    Surface canvas(W, H, true);
    const Rect foot{2 * 16, 4 * 16, b.w * 16, b.h * 16};
    canvas.fill(b.wall.value_or(Color(232, 220, 190)), foot);
    canvas.fill(b.roof.value_or(Color(184, 60, 52)), Rect{foot.x - 4, foot.y - 24, foot.w + 8, 28});
    draw_rect(canvas, foot, gfx::BLACK, 1);
    // The door sits at its offset from the building's top-left tile, shifted by the same 2-tile
    // and 4-tile margins as the footprint.
    const Rect door{(2 + b.door.x - b.x) * 16 + 3, (4 + b.door.y - b.y) * 16 + 2, 10, 14};
    canvas.fill(b.door_col.value_or(Color(90, 56, 36)), door);
    std::optional<Rect> box = bounding_box(canvas);
    if (!box) return std::nullopt;
    // The crop box origin is added back to the position, so cropping only trims pixels and does
    // not move the drawing on screen.
    return picture(crop(canvas, *box), (b.x - 2) * 16 + box->x, (b.y - 4) * 16 + box->y, (b.y + b.h) * 16);
}

void wall(Surface& surf, int x, int y, const std::string& kind, bool window) {
    const Color c = kind == "top" ? Color(70, 56, 80) : kind == "upper" ? Color(206, 190, 160) : Color(180, 162, 132);
    surf.fill(c, Rect{x, y, 16, 16});
    if (window) surf.fill(Color(140, 200, 240), Rect{x + 3, y + 3, 10, 9});
}

void rug(Surface& surf, int x, int y, Color colour, std::array<bool, 4> edges) {
    surf.fill(colour, Rect{x, y, 16, 16});
    const Color fringe = gfx::lighten(colour);
    if (edges[0]) surf.fill(fringe, Rect{x, y, 16, 2});
    if (edges[1]) surf.fill(fringe, Rect{x + 14, y, 2, 16});
    if (edges[2]) surf.fill(fringe, Rect{x, y + 14, 16, 2});
    if (edges[3]) surf.fill(fringe, Rect{x, y, 2, 16});
}

void prop(Surface& surf, char ch, int x, int y) {
    // Any character other than 'A' gets a colour computed from its character code, so the same
    // character always paints the same colour; the box reaches 4 px above y.
    const Color c = ch == 'A' ? Color(60, 60, 200) : Color(110 + (ch * 37) % 100, 80 + (ch * 53) % 90, 70 + (ch * 29) % 110);
    surf.fill(gfx::BLACK, Rect{x + 1, y - 4, 14, 19});
    surf.fill(c, Rect{x + 2, y - 3, 12, 17});
}

}  // namespace zt::overworld::standin
