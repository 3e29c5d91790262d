#pragma once
// The furniture catalogue: display name, footprint, placement, price and description of
// each decor item, and the stock lists of the shops. So far it holds the items that the
// duel rewards and the shop stock lists name.
#include <string>
#include <string_view>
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

// The item of a catalogue id; throws std::out_of_range for any other id.
const Item& item(std::string_view iid);
std::string_view name(std::string_view iid);
// The item of an id, or nullptr (a save may name an item this version lacks).
const Item* find(std::string_view iid);

extern const std::vector<std::string_view> SURF_STOCK;    // Surf Shack, in shop order
extern const std::vector<std::string_view> PRIZE_STOCK;   // Prize Corner, in shop order
// Retro Home, in shop order: its first 12 ids so far.
extern const std::vector<std::string_view> SHOP_STOCK;

}  // namespace zt::furniture
