#pragma once
// The pictures of the furniture items, drawn in code once per run, and the furniture
// layer of the player's room.
//
//     auto [img, dy] = furniture::surface("bed");    // 16 x 42, dy = -10
//     room.blit(*img, x * 16, y * 16 + dy);
//
// Every picture is w * 16 by h * 16 + 10 pixels: the footprint fills its lower part and
// the 10-pixel band above holds what rises over it (cabinets, lamps, shelves).
#include <string_view>
#include <vector>

#include "shell/gfx.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::furniture {

inline constexpr int ART_RISE = 10;   // the band above the footprint

struct Picture {
    gfx::Image image;   // shared for the run: copy it before changing it
    int dy = -ART_RISE; // draw at the footprint's top-left moved down by dy
};

// The picture of an item id; the same image object on every call. Throws
// std::out_of_range for an id without art.
Picture surface(std::string_view iid);
bool has_art(std::string_view iid);
// Every id with art, in catalogue order, with the footprint it is drawn for (tiles).
struct ArtSize {
    std::string_view id;
    int w = 1, h = 1;
};
const std::vector<ArtSize>& art_sizes();

// The state's placed furniture onto the room picture (tile (0, 0) at pixel (0, 0)):
// rugs first, then the rest, each group by its top-left tile's row and in house order
// among equals. Ids the catalogue does not know are skipped.
void draw_furniture(const state::GameState& state, Surface& room);

}  // namespace zt::furniture
