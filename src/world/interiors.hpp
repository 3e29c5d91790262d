#pragma once
// Interior painters: wallpapered walls seen from the front and wall tops from above,
// the floor styles, the shadow walls cast on the floor, the exit mat, fringed rugs,
// the gym's court lines and the fixed furnishings; and render_room, which paints a
// whole room once when it is entered or rebuilt.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/surface.hpp"
#include "world/tiles.hpp"
#include "world/world.hpp"

namespace zt::interiors {

using tiles::Neighbours;

struct Wallpaper {
    std::string_view key;
    Color paper, stripe, wainscot;
};
inline constexpr std::array<Wallpaper, 11> WALLPAPERS{{
    // key        paper              stripe             wainscot
    {"home",    {255, 226, 170}, {244, 204, 146}, {176, 112, 70}},
    {"shop",    {186, 232, 255}, {156, 210, 246}, {70, 110, 180}},
    {"gym",     {232, 232, 244}, {206, 206, 224}, {90, 120, 200}},
    {"arcade",  {62, 32, 104},   {50, 24, 88},    {30, 16, 60}},
    {"library", {170, 118, 76},  {150, 100, 62},  {96, 58, 34}},
    {"hobby",   {126, 194, 124}, {104, 172, 106}, {86, 60, 40}},
    {"manor",   {88, 54, 98},    {72, 42, 82},    {42, 24, 50}},
    {"dome",    {255, 222, 124}, {240, 196, 92},  {190, 40, 50}},
    {"beach",   {180, 232, 255}, {150, 214, 248}, {60, 150, 190}},
    {"mall",    {240, 224, 255}, {226, 206, 250}, {120, 90, 170}},
    {"con",     {54, 62, 130},   {44, 52, 112},   {190, 40, 60}},
}};

enum class Pattern { boards, checker, parquet, dotted, slabs };
struct FloorStyle {
    std::string_view style;
    Color base, line;
    Pattern pattern;
};
inline constexpr std::array<FloorStyle, 8> FLOORS{{
    // style        base             line             pattern
    {"wood",      {214, 152, 92},  {188, 124, 72},  Pattern::boards},
    {"planks",    {222, 176, 118}, {196, 148, 92},  Pattern::boards},
    {"tile",      {242, 242, 250}, {214, 218, 234}, Pattern::checker},
    {"dome",      {94, 114, 206},  {74, 94, 186},   Pattern::checker},
    {"gym",       {240, 182, 104}, {220, 158, 82},  Pattern::parquet},
    {"carpet",    {124, 62, 164},  {104, 46, 144},  Pattern::dotted},
    {"redcarpet", {186, 40, 56},   {160, 30, 46},   Pattern::dotted},
    {"stone",     {124, 120, 136}, {102, 98, 114},  Pattern::slabs},
}};

inline constexpr Color WALL_TOP{54, 46, 74}, WALL_TOP_L{92, 82, 116};
inline constexpr Color RUG{200, 40, 60};

// The wallpaper of a key; an unknown key gives "home".
const Wallpaper& wallpaper(std::string_view key);
// The floor of a style; an unknown style gives the "wood" colours laid as slabs.
FloorStyle floor_style(std::string_view style);

constexpr bool is_wall(char code) { return code == 'X' || code == 'w'; }

// Rug edges in the order (top, right, bottom, left).
struct Edges {
    bool top = true, right = true, bottom = true, left = true;
};

// kind is "upper", "lower" or "top"; only a "lower" wall shows the window.
void wall(Surface& s, int x, int y, std::string_view key, std::string_view kind, bool window = false,
          Neighbours nb = tiles::all_grass);
void floor(Surface& s, int x, int y, std::string_view style);
void floor_shadow(Surface& s, int x, int y, Neighbours nb);
void mat(Surface& s, int x, int y);
void rug(Surface& s, int x, int y, Color colour = RUG, Edges edges = {});
// Court lines over a whole room painted with its top-left at (0, 0).
void gym_court(Surface& s, const world::MapDef& room);
// The furnishing of a code over its floor; codes without a look paint nothing.
void interior_prop(Surface& s, char code, int x, int y, std::string_view floor_style);

// The kind of the wall tile (x, y) of a room, from the tiles below it.
std::string_view wall_kind(const world::MapDef& room, int x, int y);
// The id a Wilds copy carries of the room it copies, else the room's own.
std::string_view base_id(const world::MapDef& room);
// Rug colour by the room's base id.
Color rug_colour(std::string_view base);

// The whole room, 16 w by 16 h pixels: walls, floors, mats, rugs, shadows, the court,
// then the furnishings. An arcade cabinet "A" is drawn by `cabinet` (surface, tile x,
// tile y), the arcade's own art, which lies above this area; without one (the world's
// own sheets) it is a plain block. The player's placed furniture is the caller's, drawn
// on top.
using CabinetPainter = std::function<void(Surface&, int, int)>;
Surface render_room(const world::MapDef& room, const CabinetPainter& cabinet = {});

}  // namespace zt::interiors
