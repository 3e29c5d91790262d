#pragma once
// Small pieces the full-screen views of the pause menu and the shops share: the
// scrolling checkerboard behind them, word-wrapped text and a furniture preview.
#include <string_view>

#include "platform/surface.hpp"
#include "shell/gfx.hpp"

namespace zt::screen_kit {

// The whole frame in 16-pixel squares of c2 over c1, sliding by 8 pixels a second.
void backdrop(Surface& surf, Color c1, Color c2, double t);

// text wrapped to max_w, one line every line_h pixels from (x, y); the lines drawn.
int wrapped(Surface& surf, const gfx::BitmapFont& font, std::string_view text, int x, int y, int max_w,
            int line_h, Color color);

// An item's picture enlarged for a preview pane: 3 times when it is one tile wide and
// stays within PREVIEW_H pixels high, else twice.
inline constexpr int PREVIEW_H = 100;
Surface item_preview(std::string_view iid);

// "FLOOR ITEM  1X1" and the like: the placement and the footprint of an item.
std::string placement_caption(std::string_view iid);

}  // namespace zt::screen_kit
