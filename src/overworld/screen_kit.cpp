/*
 * Draws the shared pieces of the full-screen views. Each function works alone on the surface or
 * item id it is given and keeps no state between calls.
 */
#include "overworld/screen_kit.hpp"

#include <string>
#include <vector>

#include "state/furniture.hpp"
#include "overworld/furniture_art.hpp"
#include "platform/mathx.hpp"

namespace zt::screen_kit {

void backdrop(Surface& surf, Color c1, Color c2, double t) {
    // The pattern offset is trunc_int(8 * t), so at t = 2.5 the squares are shifted 20 pixels.
    gfx::checker(surf, surf.rect(), c1, c2, 16, trunc_int(8 * t));
}

int wrapped(Surface& surf, const gfx::BitmapFont& font, std::string_view text, int x, int y, int max_w,
            int line_h, Color color) {
    const std::vector<std::string> lines = font.wrap(text, max_w);
    for (std::size_t i = 0; i < lines.size(); ++i) font.draw(surf, lines[i], x, y + int(i) * line_h, color);
    // Returns the count of wrapped lines, so the caller can place whatever follows below them.
    return int(lines.size());
}

Surface item_preview(std::string_view iid) {
    const Surface& img = *furniture::surface(iid).image;
    // The bed, one tile wide but two long, would reach into the text below at 3x.
    const bool big = img.width() == 16 && 3 * img.height() <= PREVIEW_H;
    return gfx::scaled(img, big ? 3 : 2);
}

std::string placement_caption(std::string_view iid) {
    const std::string_view p = furniture::placement(iid);
    const auto [w, h] = furniture::item_size(iid);
    // Any placement other than "rug" or "wall" is captioned as a floor item.
    const char* kind = p == "rug" ? "RUG (WALKABLE)" : p == "wall" ? "WALL DECORATION" : "FLOOR ITEM";
    return std::string(kind) + "  " + std::to_string(w) + "X" + std::to_string(h);
}

}  // namespace zt::screen_kit
