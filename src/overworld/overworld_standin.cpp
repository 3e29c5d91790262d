// STAND-IN painters (see the header): replaced whole by the world's painters.
#include "overworld/overworld_standin.hpp"

#include <memory>

#include "platform/draw.hpp"
#include "platform/transform.hpp"
#include "shell/gfx.hpp"

namespace zt::overworld::standin {

namespace {

Color flat_colour(char ch, int frame, bool outdoor) {
    const int w = frame ? 14 : 0;   // water shimmer
    if (!outdoor) {
        switch (ch) {
            case '.': return {196, 150, 102};
            case 'm': return {170, 60, 60};
            case 'r': return {200, 40, 60};
            default: return {150, 110, 80};   // under a prop
        }
    }
    switch (ch) {
        case ',': return {112, 196, 86};
        case 'g': return {62, 148, 62};
        case 'H': return {34, 118, 56};
        case 'F': return {176, 126, 74};
        case 'f': return {206, 92, 124};
        case 'R': case 'q': case 'e': return {88, 88, 100};
        case 'z': return {206, 206, 206};
        case '_': return {182, 180, 170};
        case 'P': case 'j': return {212, 192, 150};
        case ':': case '^': return {184, 144, 92};
        case 'W': return {56 + w, 118 + w, 220};
        case 'O': return {38 + w, 88 + w, 204};
        case '@': return {140 + 2 * w, 80, 224};
        case 'b': return {130, 84, 50};
        case 'S': return {204, 162, 92};
        case 'M': return {60, 90, 200};
        case 'T': return {140, 140, 152};
        case 's': case 'Y': case 'U': case 'n': return {236, 214, 150};
        case 'k': return {230, 80, 90};
        case 'K': return {160, 110, 70};
        case 'V': return {200, 40, 60};
        case 'h': return {220, 50, 50};
        case 'c': return {255, 142, 40};
        case '=': return {150, 140, 130};
        default: return {96, 184, 72};   // grass, and under trees and lamps
    }
}

Object picture(Surface s, int x, int y, int sort_y) {
    return Object{sort_y, std::make_shared<const Surface>(std::move(s)), x, y};
}

}  // namespace

void tile(Surface& surf, char ch, int x, int y, int frame, bool outdoor) {
    surf.fill(flat_colour(ch, frame, outdoor), Rect{x, y, 16, 16});
}

std::optional<Object> outdoor_object(char ch, int tx, int ty) {
    const int sort_y = 16 * (ty + 1);
    switch (ch) {
        case '#': case 'D': case 'Y': {   // a trunk under a crown reaching a tile up
            Surface s(16, 32, true);
            s.fill(Color(110, 70, 40), Rect{6, 20, 4, 12});
            const Color crown = ch == 'D' ? Color(120, 100, 80) : ch == 'Y' ? Color(70, 170, 70) : Color(30, 120, 50);
            draw_circle(s, 8, 11, 8, crown);
            draw_circle(s, 8, 11, 8, gfx::BLACK, 1);
            return picture(std::move(s), 16 * tx, 16 * ty - 16, sort_y);
        }
        case 'L': case 'U': case 'j': case '^': {   // a post with a head
            Surface s(16, 28, true);
            s.fill(gfx::DARK, Rect{7, 8, 2, 20});
            s.fill(ch == 'L' ? gfx::YELLOW : ch == 'U' ? gfx::RED : gfx::GREEN, Rect{3, 2, 10, 6});
            return picture(std::move(s), 16 * tx, 16 * ty - 12, sort_y);
        }
        default: return std::nullopt;
    }
}

std::optional<Object> building_sprite(const world::Building& b) {
    const int W = (b.w + 4) * 16, H = (b.h + 5) * 16;
    Surface canvas(W, H, true);
    const Rect foot{2 * 16, 4 * 16, b.w * 16, b.h * 16};
    canvas.fill(b.wall.value_or(Color(232, 220, 190)), foot);
    canvas.fill(b.roof.value_or(Color(184, 60, 52)), Rect{foot.x - 4, foot.y - 24, foot.w + 8, 28});
    draw_rect(canvas, foot, gfx::BLACK, 1);
    const Rect door{(2 + b.door.x - b.x) * 16 + 3, (4 + b.door.y - b.y) * 16 + 2, 10, 14};
    canvas.fill(b.door_col.value_or(Color(90, 56, 36)), door);
    std::optional<Rect> box = bounding_box(canvas);
    if (!box) return std::nullopt;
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
    const Color c = ch == 'A' ? Color(60, 60, 200) : Color(110 + (ch * 37) % 100, 80 + (ch * 53) % 90, 70 + (ch * 29) % 110);
    surf.fill(gfx::BLACK, Rect{x + 1, y - 4, 14, 19});
    surf.fill(c, Rect{x + 2, y - 3, 12, 17});
}

}  // namespace zt::overworld::standin
