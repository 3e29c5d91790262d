#pragma once
// The furniture catalogue: display name, footprint, placement, price and description of
// each of the 53 decor items, and the stock lists of the three shops. No state of its own:
// what the player owns and has placed lives in the GameState (`items`, `house`).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt::furniture {

struct Item {
    std::string_view id;
    std::string_view name;
    int w, h;                    // footprint in tiles
    std::string_view placement;  // "floor", "rug" or "wall"
    int price;                   // tokens; 0 for an item no shop sells
    std::string_view desc;
};

// In catalogue order: the order of the owned-items list and the decorating menu.
extern const std::vector<Item> ITEMS;

// Whether iid is a catalogue id (the loader drops any other).
bool known(std::string_view iid);
// The item of a catalogue id; throws std::out_of_range for any other id.
const Item& item(std::string_view iid);
// The five fields. Named apart from std::size and friends, which argument-dependent
// lookup would otherwise prefer for a std::string argument.
std::string_view name(std::string_view iid);
std::pair<int, int> item_size(std::string_view iid);   // (w, h) in tiles
std::string_view placement(std::string_view iid);
int price(std::string_view iid);
std::string_view desc(std::string_view iid);

// Stock lists in shop order. The Wilds draw quest rewards from them: their contents
// and order are part of every existing world.
extern const std::vector<std::string_view> SHOP_STOCK;    // Retro Home, the default stock
extern const std::vector<std::string_view> PRIZE_STOCK;   // Prize Corner
extern const std::vector<std::string_view> SURF_STOCK;    // Surf Shack

// The Wilds quests' furniture pool: SURF_STOCK, PRIZE_STOCK, then the first 12 of
// SHOP_STOCK (28 entries; the gumball machine twice).
std::vector<std::string_view> reward_pool();

}  // namespace zt::furniture
