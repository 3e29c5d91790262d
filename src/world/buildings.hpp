#pragma once
// Buildings drawn in code from their records: Pixelbrook's and the medal halls'
// styles here, the seaside, city and cabin styles in buildings_extra. A building is
// its own sprite with a sort line at the bottom of its footprint, never ground.
#include <optional>
#include <string_view>

#include "platform/surface.hpp"
#include "world/tiles.hpp"
#include "world/world.hpp"

namespace zt::buildings {

inline constexpr Color O = tiles::O;
inline constexpr Color SHADOW{10, 40, 20};
inline constexpr Color GLASS{130, 200, 255};

// A translucent rectangle blended "over" what is there (a layer blitted), so on a
// transparent canvas it keeps its own colour at its own alpha.
void tint_rect(Surface& s, const Rect& r, Color c);

// ---- shared painters ---------------------------------------------------------

// A framed window whose glass has its top-left pixel at (x, y).
void _window(Surface& s, int x, int y, int w, int h, bool lit = false, Color frame = gfx::WHITE,
             std::optional<Color> shutter = std::nullopt);
// A door in the middle columns of the tile whose top-left pixel is (x, y).
void _door(Surface& s, int x, int y, Color colour = gfx::C('n'), bool glass = false);
// A one-line TINY board centred on cx with its top at y; drawn whole, never clipped.
void _sign_board(Surface& s, int cx, int y, std::string_view label, Color board, Color text,
                 Color border = O);
void _ground_shadow(Surface& s, int X, int Y, int Wt, int Ht);
// The foundation band over the footprint's lowest three rows; top is not used.
void _wall_finish(Surface& s, int X, int Y, int Wt, int Ht, int top = 0);
void _roof_hip(Surface& s, int X, int Y, int Wt, int roof_h, Color roof);

// The painter set handed to the seaside, city and cabin styles.
struct Painters {
    decltype(&_window) window = &_window;
    decltype(&_door) door = &_door;
    decltype(&_sign_board) sign = &_sign_board;
    decltype(&_wall_finish) finish = &_wall_finish;
};

// ---- buildings ---------------------------------------------------------------

// Paints b with its footprint at pixel (16 x, 16 y). Everything stays within 2 tiles
// to the sides, 4 above and 1 below. An unknown style paints only the ground shadow.
void draw_building(Surface& s, const world::Building& b);

// b painted on a transparent canvas as if it stood at tile (side, top), cropped to its
// drawn pixels (the shadow counts): sprite, world pixel position of the crop and
// sort line 16 (y + h). None when nothing was painted.
std::optional<tiles::TallObject> building_sprite(const world::Building& b, int side = 2, int top = 4);

}  // namespace zt::buildings
