#pragma once
// The world's records: maps, buildings, warps and people, the table of fixed maps
// (MAPS), the fixed roster (NPCS) and the start-up step that builds both (load).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "collection/trade.hpp"
#include "platform/surface.hpp"
#include "shell/chars.hpp"
#include "state/places.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::world {

// ---- duel settings and rewards -----------------------------------------------------

// A card handed out by a reward.
struct CardGift {
    std::string id{};
    bool holo = false;
    bool operator==(const CardGift&) const = default;
};

// What winning a duel gives. tokens is paid on every win (see the duel road);
// the rest on the first win only.
struct Reward {
    int tokens = 50;
    std::optional<std::string> pack{};     // booster id; also what a rematch may toss
    std::vector<std::string> packs{};      // further boosters, after pack
    std::optional<std::string> item{};     // furniture id
    std::vector<CardGift> cards{};
    bool operator==(const Reward&) const = default;
};

// A person's duel settings.
struct BattleSpec {
    std::vector<std::string> genres{};     // main genre first; {"rival"} for rival duels
    int power = 1;                         // 1 to 4
    int prizes = 3;                        // knock-outs needed to win
    int seed = 0;                          // 0 to 65535; the duel road adds 31 per earlier win
    std::optional<Reward> reward{};
    std::optional<std::string> medal{};    // genre word of the medal a first win gives
    bool leader = false;                   // boss duel
    bool champion = false;                 // region champion: first win sets its flag
    int region = 0;                        // Wilds duelist's region
    bool rival = false;                    // genres and power follow the player's starter
    bool operator==(const BattleSpec&) const = default;
};

// ---- warps and buildings ------------------------------------------------------------

// Where a warp puts the player. map may be a fixed map id, "wilds" (x, y world tiles),
// a Wilds interior id, or "@hall" (0, 0, "down"): the way out of a hall or dome.
struct WarpTarget {
    std::string map{};
    int x = 0;
    int y = 0;
    std::string facing = "down";
    bool operator==(const WarpTarget&) const = default;
};

// A building on an outdoor map. Colours left empty take the painter's defaults.
struct Building {
    int x = 0, y = 0, w = 0, h = 0;                      // footprint in tiles
    std::string style{};
    std::string label{};
    Point door{};                                          // set by MapDef::add_building
    std::optional<Color> roof{};
    std::optional<Color> wall{};
    std::optional<Color> door_col{};
    std::optional<std::pair<Color, Color>> awning{};
    std::optional<Color> signbg{};
    std::optional<Color> shutters{};
};

// ---- people -------------------------------------------------------------------------

struct NPC;
using NPCPtr = std::shared_ptr<const NPC>;

// A person's behaviour data. Every key is optional; an empty Extra is "none".
struct Extra {
    std::optional<std::string> fixed{};    // Pixelbrook job key ("ruth_pie", "bob_mow", "gil_sort")
    std::optional<std::string> friend_{};  // friend id (story)
    std::optional<std::string> stage{};    // the friend's current stage key (story)
    std::optional<std::pair<std::int64_t, std::int64_t>> chunk{};  // Wilds chunk (ci, cj)
    std::optional<int> k{};                // Wilds quest giver's number in its chunk
    std::optional<std::string> place{};    // Wilds place name
    std::optional<int> region{};           // gatekeeper's region
    std::optional<int> house{};            // cabin index of a cabin job giver
    std::optional<std::string> kind{};     // job kind of a cabin job giver
    std::optional<trade::TradeOffer> offer{};  // a Wilds trader's one offer
    bool operator==(const Extra&) const = default;
};

// One person standing on a map; built once, never changed. Fields in this order so
// positional and designated initialisers both work; only the first six are required.
struct NPC {
    std::string id{};
    std::string map{};
    int x = 0;
    int y = 0;
    std::string name{};
    chars::Look look{};
    std::string facing = "down";
    std::vector<std::string> lines{};
    std::optional<BattleSpec> battle{};
    std::vector<std::string> win_lines{};
    std::vector<std::string> after_lines{};
    std::vector<std::string> lose_lines{};
    std::optional<std::string> action{};   // behaviour word: talking runs "act_" + action
    int wander = 0;                        // tiles the person may stray along each axis
    std::function<bool(const state::GameState&)> cond{};  // empty: always present
    std::vector<std::string> requires_{};  // people to have beaten before a duel
    std::vector<std::string> need_lines{};
    std::string title{};
    std::optional<std::string> trade{};    // trade id of a card trader
    Extra extra{};
};

// ---- tile legends -------------------------------------------------------------------

// Codes that block walking outdoors and indoors.
inline constexpr std::string_view SOLID_OUT = "#HFLbSMDGTWOYUjhcnV";
inline constexpr std::string_view SOLID_IN = "XKCAOTIUQVYNBLcghpwnEd";

struct Code {
    char code;
    std::string_view tile;
};

// Outdoor codes of the fixed maps and the Wilds.
inline constexpr Code OUT_LEGEND[] = {
    {'.', "grass"},     {',', "flowers"},      {'g', "dark grass"},  {'#', "tree"},
    {'D', "dead tree"}, {'H', "hedge"},        {'F', "fence"},       {'f', "flowerbed"},
    {'R', "road"},      {'q', "road, lane east-west"}, {'e', "road, lane north-south"},
    {'z', "zebra crossing"}, {'_', "sidewalk"}, {'P', "plaza"},      {':', "dirt path"},
    {'W', "pond"},      {'L', "street lamp"},  {'b', "bench"},       {'S', "sign post"},
    {'M', "mailbox"},   {'T', "gravestone"},   {'@', "warp pad"},    {'s', "sand"},
    {'Y', "palm"},      {'U', "beach umbrella"}, {'k', "towel"},     {'n', "sandcastle"},
    {'O', "ocean"},     {'K', "boardwalk"},    {'V', "vending machine"}, {'h', "hydrant"},
    {'j', "planter"},   {'c', "traffic cone"}, {'=', "cobblestone road"}, {'^', "arch"},
};

// Interior codes.
inline constexpr Code IN_LEGEND[] = {
    {'X', "wall"},      {'w', "window"},       {'.', "floor"},       {'m', "exit mat"},
    {'r', "rug"},       {'K', "bookshelf"},    {'C', "counter"},     {'A', "arcade cabinet"},
    {'N', "pinball"},   {'T', "table"},        {'c', "chair"},       {'I', "fridge"},
    {'O', "stove"},     {'Q', "computer"},     {'U', "display case"}, {'V', "television"},
    {'Y', "sofa"},      {'B', "bed"},          {'L', "lockers"},     {'p', "plant"},
    {'g', "grey stand"}, {'h', "chest"},       {'n', "washing machine"},
};

// ---- maps ---------------------------------------------------------------------------

// Tiles in reading order (row, then column): the order warps, signs and items iterate.
struct ReadingOrder {
    bool operator()(const Point& a, const Point& b) const {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    }
};
template <class T>
using TileMap = std::map<Point, T, ReadingOrder>;
using TileSet = std::set<Point, ReadingOrder>;

class MapDef {
public:
    // Rows must all have the first row's length (std::invalid_argument otherwise).
    MapDef(std::string id, std::string name, std::span<const std::string_view> rows,
           std::string kind = "out", std::string music = "town", std::string wallpaper = "home",
           std::string floor = "wood");

    std::string id;
    std::string name;
    std::vector<std::string> rows;
    int h = 0, w = 0;
    std::string kind;        // "out", anything else is an interior
    std::string music;
    std::string wallpaper;
    std::string floor;
    std::vector<Building> buildings;
    TileMap<WarpTarget> warps;
    TileMap<std::string> signs;        // heading, "\n", the rest
    TileSet blocked;
    std::string ground = "grass";      // "grass", "sand" or "city"
    TileMap<std::string> items;        // hidden item ids
    // Wilds interiors only: the fixed map copied, and their own people.
    std::optional<std::string> base_id;
    std::optional<std::vector<NPCPtr>> region_npcs;

    bool outdoor() const { return kind == "out"; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    // The code at (x, y); outside the map "#" outdoors and "X" indoors.
    char tile(int x, int y) const;
    // Outside, then blocked, then the legend's solid codes; an exit mat never blocks.
    bool solid(int x, int y) const;
    // Adds the building and blocks its footprint, all but the door when a target is given
    // (which the door then warps to). Returns the door, the bottom-centre tile.
    Point add_building(Building b, std::optional<WarpTarget> target = std::nullopt);
};

using MapPtr = std::shared_ptr<const MapDef>;

// For a static_assert on a map's source rows: every row as long as the first, so
// tile() never reads past a short row.
template <std::size_t H>
consteval bool even_rows(const std::array<std::string_view, H>& rows) {
    for (std::string_view r : rows)
        if (r.size() != rows[0].size()) return false;
    return H > 0;
}

// An interior whose every exit mat "m" warps to exit.
MapDef interior(std::string id, std::string name, std::span<const std::string_view> rows,
                WarpTarget exit, std::string music = "house", std::string wallpaper = "home",
                std::string floor = "wood");

// Sets every tile of x0..x1, y0..y1 (both ends included) to code; tiles off the grid
// are skipped.
void fill(std::vector<std::string>& rows, int x0, int y0, int x1, int y1, char code);

// The fixed maps in build order with an id index.
class MapTable {
public:
    // The map with that id, or nullptr: unknown ids are "not found".
    MapPtr find(std::string_view id) const;
    const std::vector<MapPtr>& all() const { return list_; }
    std::size_t size() const { return list_.size(); }

    void clear();
    void add(MapDef map);   // a second map with one id replaces nothing: std::invalid_argument

private:
    std::vector<MapPtr> list_;
    std::map<std::string, MapPtr, std::less<>> index_;
};

extern const MapTable& MAPS;
// The fixed people in roster order; filled by load().
extern const std::vector<NPCPtr>& NPCS;

// Pixelbrook without the Main Street links, and the table of fixed maps.
MapDef build_town();
void build_all();

// Builds the fixed maps and the roster of people. May run again: it starts afresh.
void load();

// The roster's people on a fixed map for that state, in roster order, whose cond holds
// (the overworld adds the friends the story puts there). A new list on every call.
std::vector<NPCPtr> npcs_on(std::string_view map_id, const state::GameState& state);

// The first roster record with that id, or nullptr.
NPCPtr npc(std::string_view id);

// ---- constants ----------------------------------------------------------------------

// The Pixelbrook tile in front of the home's door (state/places); the home's exit lands here too.
using places::TOWN_SPAWN;
// The left one of the two bottom-edge tiles of the south trail into the Wilds.
inline constexpr Point WILDS_TRAIL{25, 39};

}  // namespace zt::world
