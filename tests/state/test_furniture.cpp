// The furniture catalogue: its rows, lookups and the shops' stock lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "state/furniture.hpp"

using namespace zt;

namespace {

// True when id appears in any of the three stock lists.
bool stocked(std::string_view id) {
    for (auto* list : {&furniture::SHOP_STOCK, &furniture::PRIZE_STOCK, &furniture::SURF_STOCK})
        if (std::find(list->begin(), list->end(), id) != list->end()) return true;
    return false;
}

TEST(FurnitureCatalogue, RowsStockAndPrices) {
    // Fixes the catalogue's row count and its first and last rows.
    ASSERT_EQ(furniture::ITEMS.size(), 53u);
    EXPECT_EQ(furniture::ITEMS.front().id, "bed");
    EXPECT_EQ(furniture::ITEMS.back().id, "golden_cart");
    int free_items = 0;
    for (const furniture::Item& it : furniture::ITEMS) {
        EXPECT_TRUE(it.placement == "floor" || it.placement == "rug" || it.placement == "wall") << it.id;
        // Priced items are sold somewhere; the eleven rewards nowhere.
        EXPECT_EQ(it.price > 0, stocked(it.id)) << it.id;
        free_items += it.price == 0;
    }
    EXPECT_EQ(free_items, 11);
    EXPECT_EQ(furniture::SHOP_STOCK.size(), 29u);
    // Every stocked id must name a catalogue row.
    for (auto* list : {&furniture::SHOP_STOCK, &furniture::PRIZE_STOCK, &furniture::SURF_STOCK})
        for (std::string_view id : *list) EXPECT_TRUE(furniture::known(id)) << id;
}

// Lookups accept std::string as well as literals.
TEST(FurnitureCatalogue, LookupsTakeStringsAndRefuseUnknownIds) {
    const std::string rug = "rug_blue";
    EXPECT_EQ(furniture::item_size(rug), (std::pair{2, 2}));
    EXPECT_EQ(furniture::item_size(std::string("bed")), (std::pair{1, 2}));
    EXPECT_EQ(furniture::placement(rug), "rug");
    EXPECT_EQ(furniture::price(rug), 140);
    EXPECT_EQ(furniture::name(rug), "Blue Rug");
    EXPECT_EQ(furniture::desc("crew_photo"), "You, Corwin, Pim, Osric and Wex. Crew Cup champions!");
    // An unknown id makes known return false, while item_size throws std::out_of_range.
    EXPECT_FALSE(furniture::known("sofa"));
    EXPECT_THROW(furniture::item_size("sofa"), std::out_of_range);
}

// The pool keeps its listed order and repeats, so it is not a set.
TEST(FurnitureCatalogue, RewardPoolKeepsItsOrder) {
    const auto pool = furniture::reward_pool();
    ASSERT_EQ(pool.size(), 28u);
    EXPECT_EQ(pool.front(), "beach_ball");
    EXPECT_EQ(pool.back(), "rug_red");
    // gumball appears twice, at indexes 6 and 26.
    EXPECT_EQ(std::count(pool.begin(), pool.end(), "gumball"), 2);
    EXPECT_EQ(pool[6], "gumball");
    EXPECT_EQ(pool[26], "gumball");
}

}  // namespace
