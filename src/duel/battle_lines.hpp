#pragma once
// A card's description lines, as the duel's hand, picker and detail views and the
// collection screen show them. Kept apart from the duel scene so other screens can
// include it alone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.hpp"

namespace zt::battle {

struct Line {
    std::string text;
    Color color;
    std::optional<std::vector<std::string>> cost;   // genre words, drawn after the first line
};

std::vector<Line> card_lines(std::string_view cid);

// Draws the entries word-wrapped by FONT to w, one line every line_h pixels, stopping
// before a line whose top would leave fewer than 8 pixels above max_y. Returns the y
// below the last line drawn.
int draw_lines(Surface& surf, const std::vector<Line>& lines, int x, int y, int w, int max_y,
               int line_h = 10);

}  // namespace zt::battle
