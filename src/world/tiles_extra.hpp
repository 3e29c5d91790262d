#pragma once
// Seaside and city tiles and objects, and the pieces every outdoor map shares:
// sand, ocean, boardwalk, towel, sandcastle, hydrant, cone, vending machine,
// cobblestone road, warp pad; palms, umbrellas, planter, arch and the sealed gate.
// The outdoor legend (tiles.hpp) sends these codes here.
#include <optional>

#include "world/tiles.hpp"

namespace zt::tiles_extra {

using tiles::BasePainter;
using tiles::Neighbours;

inline constexpr Color SAND{242, 214, 148}, SAND_D{220, 186, 120}, SAND_L{252, 234, 184};
inline constexpr Color WETSAND{204, 172, 116}, FOAM{230, 246, 255};
inline constexpr Color OCEAN{36, 124, 228}, OCEAN_D{28, 96, 196}, OCEAN_L{120, 196, 255};
inline constexpr Color PLANK{198, 146, 92}, PLANK_D{150, 100, 60}, PLANK_L{226, 178, 120};
inline constexpr Color STONE{150, 146, 160}, STONE_D{110, 106, 124}, STONE_L{196, 192, 206};

// ---- ground tiles ----------------------------------------------------------

void sand(Surface& s, int x, int y);
// Without neighbours the sea has no shore.
void ocean(Surface& s, int x, int y, int frame = 0,
           std::optional<Neighbours> nb = std::nullopt);
void boardwalk(Surface& s, int x, int y, Neighbours nb = tiles::all_grass);
void towel(Surface& s, int x, int y);
void sandcastle(Surface& s, int x, int y);
void cobble(Surface& s, int x, int y, Neighbours nb = tiles::all_grass);

// ---- props over a base -------------------------------------------------------

void hydrant(Surface& s, int x, int y, BasePainter base);
void cone(Surface& s, int x, int y, BasePainter base);
// Stands 6 rows into the (already painted) tile above.
void vending(Surface& s, int x, int y, BasePainter base);
// The neighbours are accepted and not consulted; the base is painted first.
void warp_pad(Surface& s, int x, int y, int frame, Neighbours nb, BasePainter base);

// ---- tall objects ----------------------------------------------------------

// Cached for the run, shared and never drawn on.
const gfx::Image& palm_sprite(int variant = 0);
const gfx::Image& umbrella_sprite(int variant = 0);
const gfx::Image& planter_sprite();
const gfx::Image& arch_sprite();
const gfx::Image& gate_sprite();

// The palm, umbrella, planter or arch of a tile ("Y", "U", "j", "^"); none otherwise.
std::optional<tiles::TallObject> outdoor_object(char code, int tx, int ty);

}  // namespace zt::tiles_extra
