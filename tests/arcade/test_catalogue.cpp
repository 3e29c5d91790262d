#include <gtest/gtest.h>

#include <set>
#include <string>

#include "arcade/catalogue.hpp"
#include "cards/cards.hpp"
#include "state/furniture.hpp"
#include "platform/transform.hpp"
#include "world/interiors.hpp"
#include "world/world.hpp"

namespace zt::arcade {
namespace {

class ArcadeCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() { world::load(); }
    static const world::MapDef& map(std::string_view id) { return *world::MAPS.find(id); }
};

TEST_F(ArcadeCatalogue, TablesAgreeWithTheCardsTheFurnitureAndTheMaps) {
    // Every home cabinet the furniture catalogue holds is a machine.
    for (const furniture::Item& it : furniture::ITEMS) {
        if (it.id.starts_with("cab_") || it.id == "arcade_cab") {
            EXPECT_TRUE(item_kind(it.id)) << it.id;
        }
    }
    EXPECT_EQ(item_kind("arcade_cab"), "shooter");
    EXPECT_EQ(item_kind("lava_lamp"), std::nullopt);
    // 49 cast rows over 48 cards, all in the catalogue.
    std::size_t rows = 0;
    for (std::string_view k : KINDS) rows += cast(k).size();
    EXPECT_EQ(rows, 49u);
    EXPECT_EQ(GAME_OF().size(), 48u);
    for (const auto& [cid, kinds] : GAME_OF()) EXPECT_TRUE(cards::CARDS.contains(cid)) << cid;
    EXPECT_EQ(game_of("bomb_block"), (std::vector<std::string_view>{"blocks", "bricks"}));
    EXPECT_EQ(game_of("maze_ghost"), (std::vector<std::string_view>{"muncher"}));
    EXPECT_TRUE(game_of("kid_timmy").empty());
    // Each map's list is as long as it has cabinet tiles.
    for (const MapKinds& mk : MAP_KINDS) {
        std::size_t a = 0;
        for (const std::string& row : map(mk.map).rows) a += std::size_t(std::count(row.begin(), row.end(), 'A'));
        EXPECT_EQ(a, mk.kinds.size()) << mk.map;
    }
    EXPECT_THROW(machine("pinball"), std::out_of_range);
}

// The cabinet tiles of a map, in reading order, as machine kinds.
std::vector<std::string_view> machines(const world::MapDef& m) {
    std::vector<std::string_view> out;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.tile(x, y) == 'A') out.push_back(kind_at(m, x, y).value());
    return out;
}

TEST_F(ArcadeCatalogue, CabinetTilesTakeTheirMapsOrder) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(machines(map("card_shop")), (V{"blocks", "mines"}));
    EXPECT_EQ(machines(map("mall")), (V{"shooter", "muncher", "jetpack"}));
    EXPECT_EQ(machines(map("pier_arcade")), (V{"blocks", "shooter", "bricks", "muncher", "rocks", "barrels",
                                                "hopper", "snake", "pong", "runner"}));
    const V arcade = machines(map("arcade"));
    ASSERT_EQ(arcade.size(), 16u);
    EXPECT_EQ(arcade[0], "blocks");
    EXPECT_EQ(arcade[13], "jetpack");
    EXPECT_EQ(arcade[15], "shooter");
    // A Wilds hall copied from the arcade has the same machines under its own id.
    world::MapDef hall = map("arcade");
    hall.id = "rhall:2:BLAST";
    hall.base_id = "arcade";
    EXPECT_EQ(machines(hall), arcade);
    // A room without a list cycles through the kinds; a tile that is no cabinet has none.
    world::MapDef other = map("arcade");
    other.id = "some_room";
    EXPECT_EQ(machines(other)[14], "blocks");
    EXPECT_EQ(kind_at(other, 0, 0), std::nullopt);
}

TEST_F(ArcadeCatalogue, CardSpritesAreSharedPerKeyAndTurnAnticlockwise) {
    const Image plain = card_sprite("maze_muncher");
    EXPECT_EQ(plain->width(), 16);
    EXPECT_EQ(card_sprite("maze_muncher", false, 0, {}), plain);   // empty recolour is none
    const Image blue = card_sprite("maze_ghost", false, 0, {{'m', 'B'}, {'b', 'w'}});
    EXPECT_EQ(card_sprite("maze_ghost", false, 0, {{'b', 'w'}, {'m', 'B'}}), blue);
    EXPECT_NE(*blue, *card_sprite("maze_ghost"));
    // Quarter turns stay 16 square; -90 and 270 are one entry.
    EXPECT_EQ(card_sprite("maze_muncher", false, -90), card_sprite("maze_muncher", false, 270));
    EXPECT_EQ(card_sprite("maze_muncher", false, 180)->width(), 16);
    const Surface& up = *card_sprite("maze_muncher", false, 90);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Anticlockwise on screen: the right edge turns to the top.
            ASSERT_EQ(up.get(y, 15 - x), plain->get(x, y));
            ASSERT_EQ(card_sprite("maze_muncher", true)->get(15 - x, y), plain->get(x, y));
        }
    // A 22.5 degree step is a larger square and cached; an odd angle is never stored.
    const Image tilted = card_sprite("vector_ship", false, 22.5);
    EXPECT_GT(tilted->width(), 16);
    EXPECT_EQ(card_sprite("vector_ship", false, 22.5), tilted);
    const std::size_t n = sprite_cache_size();
    for (int i = 1; i < 50; ++i) EXPECT_GT(card_sprite("vector_ship", false, 10.0 + i / 7.0)->width(), 16);
    EXPECT_EQ(sprite_cache_size(), n);
    EXPECT_THROW(card_sprite("no_such_card"), std::out_of_range);
    // Scaled copies share the cache under their own key.
    const Image big = scaled("maze_ghost", 24);
    EXPECT_EQ(big->width(), 24);
    EXPECT_EQ(scaled("maze_ghost", 24), big);
    EXPECT_EQ(scaled("maze_ghost", 8)->height(), 8);
}

TEST_F(ArcadeCatalogue, CabinetCoversItsFootprintAndShowsItsScreen) {
    for (std::string_view kind : KINDS) {
        Surface s(48, 48, true);
        draw_cabinet(s, kind, 16, 16);
        EXPECT_EQ(bounding_box(s), (Rect{17, 6, 14, 26})) << kind;
        const ScreenArt& art = SCREENS[kind_index(kind)];
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 8; ++c) {
                const char ch = art.rows[std::size_t(r)][std::size_t(c)];
                ASSERT_EQ(s.get(20 + c, 12 + r), ch == '.' ? SCREEN_BG : gfx::C(ch)) << kind;
            }
        EXPECT_EQ(s.get(19, 7), marquee(kind));
        EXPECT_EQ(s.get(19, 9), gfx::darken(marquee(kind)));
        EXPECT_EQ(s.get(23, 26), gfx::C('y'));   // coin slot
    }
}

TEST_F(ArcadeCatalogue, RoomPainterDrawsEachTilesMachine) {
    const world::MapDef& shop = map("card_shop");
    const Surface room = interiors::render_room(shop, cabinet_painter(shop));
    int seen = 0;
    for (int y = 0; y < shop.h; ++y)
        for (int x = 0; x < shop.w; ++x)
            if (shop.tile(x, y) == 'A') {
                const std::string_view k = *kind_at(shop, x, y);
                EXPECT_EQ(room.get(16 * x + 4, 16 * y - 8), marquee(k)) << k;
                ++seen;
            }
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace zt::arcade
