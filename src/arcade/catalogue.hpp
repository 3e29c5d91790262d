#pragma once
// The arcade machines: the fourteen kinds with their titles, pitches and cabinet
// colours, the cards each machine is made of, which furniture item is which home
// cabinet, which cabinet tile of a map is which machine, the cabinet drawn in the
// world, and the card sprites every arcade character is drawn with.
//
//     auto img = arcade::card_sprite("maze_ghost", false, 0, {{'m', 'k'}});   // shared image
//     arcade::draw_cabinet(surf, "shooter", 16 * tx, 16 * ty);                // rises 10 px above
//     interiors::render_room(room, arcade::cabinet_painter(room));            // "A" tiles
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/surface.hpp"
#include "shell/gfx.hpp"
#include "world/interiors.hpp"
#include "world/world.hpp"

namespace zt::arcade {

inline constexpr int T = 16;               // tile size
inline constexpr Color O = gfx::BLACK;     // outline, palette "0"
inline constexpr int PLAY_COST = 1;        // tokens per play at a public cabinet

inline constexpr std::array<std::string_view, 14> KINDS{
    "blocks", "shooter", "bricks", "hopper", "snake", "muncher", "rocks",
    "pong", "mines", "barrels", "runner", "whip", "dungeon", "jetpack"};

// One machine kind. Colours are palette letters.
struct Machine {
    std::string_view kind;
    std::string_view name;    // title
    std::string_view blurb;   // one-line pitch of the attract page
    char body = '0';          // cabinet body
    char marquee = 'w';       // marquee and accents
    std::string_view item;    // the furniture id of its home cabinet
};

// In KINDS order.
inline constexpr std::array<Machine, 14> MACHINES{{
    // kind       name             blurb                                             body marquee item
    {"blocks",  "Block Dropper", "Falling blocks. Fill a row to clear it!",          'p', 'c', "cab_blocks"},
    {"shooter", "Star Fighter",  "Blast the alien swarm before it swoops you.",      'b', 'y', "arcade_cab"},
    {"bricks",  "Brick Breaker", "Bounce the ball and smash every brick.",           'r', 'w', "cab_bricks"},
    {"hopper",  "Frog Hopper",   "Hop across the highway and the river.",            'g', 'y', "cab_hopper"},
    {"snake",   "Pixel Snake",   "Eat, grow, and don't bite your own tail.",         'o', 'l', "cab_snake"},
    {"muncher", "Maze Muncher",  "Munch every dot. Pellets turn the tables!",        'B', 'y', "cab_muncher"},
    {"rocks",   "Space Rock",    "Blast the space rocks into gravel.",               '1', 'c', "cab_rocks"},
    {"pong",    "Pong Paddle",   "The very first champion. Up. Down. Boop.",         '2', 'w', "cab_pong"},
    {"mines",   "Mine Sweeper",  "Clear the field. Don't dig up a mine!",            'M', 'r', "cab_mines"},
    {"barrels", "Barrel Ape",    "Climb the girders. Jump the barrels!",             'R', 'y', "cab_barrels"},
    {"runner",  "Speed Spike",   "Gotta run! Stomp, jump, grab rings.",              'b', 'y', "cab_runner"},
    {"whip",    "Whip Hunter",   "Night falls. Hold the castle hall!",               'P', 'r', "cab_whip"},
    {"dungeon", "Sword Elf",     "Room by room into the dungeon.",                   'G', 'y', "cab_dungeon"},
    {"jetpack", "Jetpack Kid",   "Fly the gaps between the pipes.",                  'c', 'w', "cab_jetpack"},
}};

// The row of a kind; std::out_of_range for any other word.
const Machine& machine(std::string_view kind);
bool is_kind(std::string_view kind);
// The index of a kind in KINDS; std::out_of_range for any other word.
std::size_t kind_index(std::string_view kind);
Color body(std::string_view kind);
Color marquee(std::string_view kind);

// Furniture item id -> kind of the home cabinet, 14 rows.
struct ItemKind {
    std::string_view item, kind;
};
extern const std::array<ItemKind, 14> ITEM_KIND;
// The kind of a home cabinet item; none for any other item.
std::optional<std::string_view> item_kind(std::string_view item_id);

// The cards a machine is made of, with the caption of the card-cast page, in KINDS order.
using CastRow = std::pair<std::string_view, std::string_view>;   // (card id, caption)
extern const std::array<std::vector<CastRow>, 14> CAST;
const std::vector<CastRow>& cast(std::string_view kind);

// Card id -> the kinds whose cast holds it (kind order, then cast order); empty for others.
const std::vector<std::string_view>& game_of(std::string_view cid);
// Every card id that stars in a machine, with its kinds, in the order first met.
const std::vector<std::pair<std::string_view, std::vector<std::string_view>>>& GAME_OF();

// The machines of the cabinet tiles of a map, in reading order.
struct MapKinds {
    std::string_view map;
    std::vector<std::string_view> kinds;
};
extern const std::vector<MapKinds> MAP_KINDS;

// The machine of the cabinet tile (x, y) of a map (fixed or a Wilds copy, which takes
// its base map's list); none when (x, y) is not a cabinet tile.
std::optional<std::string_view> kind_at(const world::MapDef& m, int x, int y);

// The tiny screen of a world cabinet: six rows of eight letters, "." the screen colour.
struct ScreenArt {
    std::string_view kind;
    std::string_view letters;   // the only letters it may use
    std::array<std::string_view, 6> rows;
};
extern const std::array<ScreenArt, 14> SCREENS;
inline constexpr Color SCREEN_BG{16, 12, 40};

// A cabinet of the kind with (x, y) the top-left pixel of its tile; it covers
// x + 1 .. x + 14 across and y - 10 .. y + 15 down, so callers leave 10 px above.
void draw_cabinet(Surface& s, std::string_view kind, int x, int y);
// The painter of the room's "A" tiles for render_room; it reads the room, so use it
// only while the room lives (render_room calls it at once).
interiors::CabinetPainter cabinet_painter(const world::MapDef& room);

// ---- card sprites ---------------------------------------------------------------------

using Image = gfx::Image;
using Recolor = std::map<char, char>;   // palette letter -> palette letter

// A card's 16 by 16 art, mirrored left to right when flip, then turned rot degrees
// anticlockwise on screen. Quarter turns stay 16 by 16; other angles give a larger
// transparent square the caller centres. Shared: copy it, never draw on it.
// Cached per (card, flip, heading, recolour) for headings of 22.5 degree steps; any
// other angle is turned afresh each call. std::out_of_range for an unknown card.
Image card_sprite(std::string_view cid, bool flip = false, double rot = 0, const Recolor& recolor = {});
// card_sprite(cid, flip, 0, recolor) scaled to size by size pixels, nearest; cached.
Image scaled(std::string_view cid, int size, bool flip = false, const Recolor& recolor = {});
// Images held by the arcade's cache (for the boundedness checks of the tests).
std::size_t sprite_cache_size();

}  // namespace zt::arcade
