// Decorating the room, driven headless over a real overworld on the house map: the
// placement rules (top wall row, reserved tiles, people, classes that may overlap, the
// paths to the PC and to Mom), picking items up and putting them back, the storage
// menu and its pages, and the ways in from the PC and the shop.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "overworld/decorate.hpp"
#include "state/furniture.hpp"
#include "overworld/furniture_shop.hpp"
#include "overworld/household.hpp"
#include "overworld/overworld.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "world/world.hpp"
#include "talk_fixture.hpp"

using namespace zt;
using decorate::Decorate;
using decorate::Mode;

namespace {

std::uint64_t fake_ms() { return 0; }

class DecorateTest : public talk_fixture::TalkFixture {
protected:
    void SetUp() override { gfx::set_millis_clock(&fake_ms); }
    void TearDown() override { gfx::set_millis_clock(nullptr); }
    // The house with the player at (6, 5) and Mom at (10, 3).
    std::shared_ptr<Decorate> open(std::vector<state::PlacedItem> house = {}) {
        start("player_house", 6, 5);
        for (const state::PlacedItem& p : house) st().add_item(p.id);
        st().house = std::move(house);
        ow->rebuild();
        auto d = std::make_shared<Decorate>(app, *ow);
        app.push(d);
        return d;
    }
    std::set<int> wall_spots(const Decorate& d, const char* iid) {
        std::set<int> out;
        for (int x = -1; x <= 14; ++x) {
            if (d.can_place(iid, x, 1)) out.insert(x);
            EXPECT_FALSE(d.can_place(iid, x, 2)) << x;
        }
        return out;
    }
    int said_count(const Decorate& d, const std::string& s) {
        return int(std::count(d.sfx_log.begin(), d.sfx_log.end(), s));
    }
};

TEST_F(DecorateTest, WallItemsGoOnPlainTopWallTilesAndNeverOverlap) {
    auto d = open();
    EXPECT_EQ(wall_spots(*d, "poster_space"), (std::set<int>{1, 3, 4, 5, 6, 7, 8, 9, 11, 12}));
    EXPECT_EQ(wall_spots(*d, "neon_sign"), (std::set<int>{3, 4, 5, 6, 7, 8, 11}));
    st().house.push_back({"poster_space", 5, 1});
    EXPECT_FALSE(d->can_place("neon_sign", 4, 1));
    EXPECT_FALSE(d->can_place("wall_clock", 5, 1));
    EXPECT_TRUE(d->can_place("neon_sign", 6, 1));
    EXPECT_TRUE(d->can_place("neon_sign", 3, 1));
}

TEST_F(DecorateTest, FloorAndRugsKeepOffReservedTilesFixturesAndWalls) {
    auto d = open();
    // The door tile, the PC's front, the PC, a furnishing, the walls, the mat row.
    for (Point p : {Point{6, 8}, Point{1, 3}, Point{1, 2}, Point{9, 2}, Point{0, 5}, Point{13, 5}, Point{6, 9},
                    Point{4, 1}}) {
        EXPECT_FALSE(d->can_place("plant", p.x, p.y)) << p.x << "," << p.y;
        EXPECT_FALSE(d->can_place("rug_red", p.x, p.y)) << p.x << "," << p.y;
    }
    EXPECT_FALSE(d->can_place("rug_red", 5, 7));    // reaches (6, 8)
    EXPECT_FALSE(d->can_place("couch", 12, 5));     // half in the wall
    // People: a floor item never on them, a rug may lie under them.
    EXPECT_FALSE(d->can_place("plant", 6, 5));
    EXPECT_FALSE(d->can_place("plant", 10, 3));
    EXPECT_TRUE(d->can_place("rug_red", 6, 5));
    EXPECT_TRUE(d->can_place("rug_red", 10, 3));
    EXPECT_TRUE(d->can_place("plant", 3, 6));
}

TEST_F(DecorateTest, ARugAndAFloorItemMayShareATileButNotTwoOfAKind) {
    auto d = open({{"rug_red", 3, 4}, {"plant", 8, 6}});
    EXPECT_TRUE(d->can_place("table", 4, 5));       // on the rug
    EXPECT_FALSE(d->can_place("rug_blue", 4, 5));   // rug over rug
    EXPECT_TRUE(d->can_place("rug_blue", 5, 4));    // beside it
    EXPECT_TRUE(d->can_place("rug_blue", 8, 5));    // under the plant
    EXPECT_FALSE(d->can_place("couch", 7, 6));      // floor over floor
    EXPECT_FALSE(d->can_place("beanbag", 8, 6));
}

TEST_F(DecorateTest, TheWayToMomAndToThePcStaysOpen) {
    auto d = open({{"plant", 9, 3}, {"plant", 11, 3}, {"plant", 2, 3}});
    // Mom's last free side, and the PC front's last way in, though both tiles are free.
    EXPECT_FALSE(d->can_place("table", 10, 4));
    EXPECT_FALSE(d->can_place("table", 1, 4));
    EXPECT_TRUE(d->can_place("rug_blue", 10, 4));   // rugs never block
    EXPECT_TRUE(d->can_place("table", 10, 5));
    // A row of floor items across the room: closing its one gap cuts the door off.
    auto e = open({{"couch", 1, 6}, {"couch", 3, 6}, {"couch", 5, 6}, {"plant", 8, 6}, {"couch", 9, 6},
                   {"couch", 11, 6}});
    EXPECT_FALSE(e->can_place("table", 7, 6));   // the last gap
    EXPECT_TRUE(e->can_place("table", 3, 3));
}

TEST_F(DecorateTest, TheFloorItemOnARugIsOfferedFirstThenTheRug) {
    auto d = open({{"plant", 3, 4}, {"rug_red", 3, 4}});
    EXPECT_EQ(d->item_at(3, 4), 0);
    EXPECT_EQ(d->item_at(4, 5), 1);
    EXPECT_EQ(d->item_at(5, 5), std::nullopt);
    d->cx = 3, d->cy = 4;
    press();
    auto q = top<ui::Choice>();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->prompt, "Potted Plant");
    EXPECT_EQ(q->options, (std::vector<std::string>{"MOVE", "PUT AWAY", "CANCEL"}));
    EXPECT_EQ(q->rect.w, 80);
    const std::int64_t before = d->storage_count();
    choose(1);   // PUT AWAY
    EXPECT_EQ(st().house, (std::vector<state::PlacedItem>{{"rug_red", 3, 4}}));
    EXPECT_EQ(d->storage_count(), before + 1);
    EXPECT_EQ(d->sfx_log.back(), "back");
    press();
    ASSERT_TRUE(top<ui::Choice>());
    EXPECT_EQ(top<ui::Choice>()->prompt, "Red Rug");
    choose(2);   // CANCEL
    EXPECT_EQ(st().house.size(), 1u);
}

TEST_F(DecorateTest, AMoveCancelledPutsTheItemBackAtTheEndOfTheList) {
    auto d = open({{"plant", 2, 3}, {"table", 8, 6}});
    d->cx = 2, d->cy = 3;
    press();
    choose(0);   // MOVE
    EXPECT_EQ(d->mode, Mode::placing);
    ASSERT_TRUE(d->placing);
    EXPECT_EQ(d->placing->id, "plant");
    EXPECT_EQ(st().house, (std::vector<state::PlacedItem>{{"table", 8, 6}}));
    press(SDLK_RIGHT);
    press(SDLK_x);
    EXPECT_EQ(d->mode, Mode::cursor);
    EXPECT_EQ(st().house, (std::vector<state::PlacedItem>{{"table", 8, 6}, {"plant", 2, 3}}));

    // A move that is placed lands where the cursor is; a refused spot changes nothing.
    d->cx = 8, d->cy = 6;
    press();
    choose(0);
    press(SDLK_UP);
    press(SDLK_UP);
    press(SDLK_UP);
    press(SDLK_UP);
    press(SDLK_RIGHT);   // (9, 2): a furnishing
    press();
    EXPECT_EQ(d->mode, Mode::placing);
    EXPECT_EQ(d->sfx_log.back(), "error");
    press(SDLK_DOWN);
    press();
    EXPECT_EQ(d->sfx_log.back(), "place");
    EXPECT_EQ(st().house, (std::vector<state::PlacedItem>{{"plant", 2, 3}, {"table", 9, 3}}));
    EXPECT_TRUE(ow->extra_solid.count(Point{9, 3}));
}

TEST_F(DecorateTest, NothingInStorageSaysSoAndStaysInCursorMode) {
    auto d = open({{"plant", 2, 3}});
    press();
    EXPECT_EQ(said(), (talk_fixture::Pages{"You don't have any items to place.",
                                           "Buy furniture at Retro Home, or win items in duels!"}));
    EXPECT_EQ(d->mode, Mode::cursor);
    EXPECT_EQ(said_count(*d, "error"), 1);
}

TEST_F(DecorateTest, StorageListsFreeCopiesInCatalogueOrderAndMovesTheCursorRow) {
    auto d = open({{"plant", 2, 3}});
    st().add_item("poster_space", 2);
    st().add_item("bed");
    press();
    auto menu = top<ui::Choice>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->options, (std::vector<std::string>{"Comfy Bed x1", "Space Poster x2"}));
    EXPECT_EQ(menu->rect.x, 4);
    EXPECT_EQ(menu->rect.y, 4);
    EXPECT_EQ(menu->rect.w, 150);
    EXPECT_FALSE(menu->prompt);
    choose(1);
    EXPECT_EQ(d->mode, Mode::placing);
    EXPECT_EQ(d->cy, 1);   // wall items start on the top wall
    press();
    EXPECT_EQ(st().house.back(), (state::PlacedItem{"poster_space", 6, 1}));
    press(SDLK_LEFT);
    press();
    choose(0);   // the bed, from row 1: down to row 2
    EXPECT_EQ(d->cy, 2);
    EXPECT_EQ(d->placing->from, std::nullopt);
    press(SDLK_x);   // from storage: it stays there
    EXPECT_EQ(d->storage_count(), 2);
    press();
    choose(std::nullopt);
    EXPECT_EQ(d->mode, Mode::cursor);
}

TEST_F(DecorateTest, ALongStorageListScrollsInsideTheFrameAndWraps) {
    auto d = open();
    for (int i = 0; i < 20; ++i) st().add_item(furniture::ITEMS[std::size_t(i)].id);
    press();
    auto menu = top<decorate::StorageMenu>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->options.size(), 20u);
    EXPECT_EQ(menu->visible, 16);
    EXPECT_EQ(menu->rect, (Rect{4, 4, 150, 12 * 16 + 10}));
    EXPECT_LE(menu->rect.bottom(), config::H - 2);
    press(SDLK_UP);   // wraps to the last row, scrolled into view
    EXPECT_EQ(menu->sel, 19);
    EXPECT_EQ(menu->top, 4);
    press(SDLK_DOWN);
    EXPECT_EQ(menu->sel, 0);
    EXPECT_EQ(menu->top, 0);
    for (int i = 0; i < 17; ++i) press(SDLK_DOWN);
    EXPECT_EQ(menu->top, 2);
    Surface s(config::W, config::H);
    menu->draw(s);   // only the rows in view, no row drawn past the window
    press();
    EXPECT_EQ(app.top(), d);
    ASSERT_TRUE(d->placing);
    EXPECT_EQ(d->placing->id, furniture::ITEMS[17].id);

    // A short list is the plain overlay's size.
    press(SDLK_x);
    st().items = {};
    st().add_item("plant");
    press();
    ASSERT_TRUE(top<decorate::StorageMenu>());
    EXPECT_EQ(top<decorate::StorageMenu>()->rect.h, 22);
}

TEST_F(DecorateTest, TheCursorStopsInsideTheWallsWithABlipEachStep) {
    auto d = open();
    for (int i = 0; i < 7; ++i) press(SDLK_LEFT);
    for (int i = 0; i < 6; ++i) press(SDLK_UP);
    EXPECT_EQ(d->cx, 1);
    EXPECT_EQ(d->cy, 1);
    for (int i = 0; i < 12; ++i) press(SDLK_RIGHT);
    for (int i = 0; i < 8; ++i) press(SDLK_DOWN);
    EXPECT_EQ(d->cx, 12);
    EXPECT_EQ(d->cy, 8);
    EXPECT_EQ(said_count(*d, "blip"), 33);
}

TEST_F(DecorateTest, FinishingRebuildsSoNewFloorItemsBlockAtOnce) {
    auto d = open();
    EXPECT_EQ(ow->banner_start, -99);
    st().house.push_back({"bookshelf", 4, 6});
    st().add_item("bookshelf");
    EXPECT_FALSE(ow->extra_solid.count(Point{4, 6}));
    press(SDLK_x);
    EXPECT_TRUE(ow->extra_solid.count(Point{4, 6}));
    EXPECT_TRUE(app.transitioning());
    frames(30);
    EXPECT_EQ(app.top(), ow);
}

TEST_F(DecorateTest, TheGhostsFrameTellsWhetherTheItemFits) {
    auto d = open();
    st().add_item("poster_space");
    press();
    choose(0);
    // The house is smaller than the frame: drawn centred, tile (0, 0) at (80, 28).
    const Point o{-ow->camera().x, -ow->camera().y};
    ASSERT_EQ(o, (Point{80, 28}));
    Surface s(config::W, config::H);
    d->draw(s);
    EXPECT_EQ(s.get(o.x + 16 * 6 + 8, o.y + 16), gfx::GREEN);
    press(SDLK_DOWN);
    d->draw(s);
    EXPECT_EQ(s.get(o.x + 16 * 6 + 8, o.y + 32), gfx::RED);
}

TEST_F(DecorateTest, ThePcAndTheShopClerkOpenTheirScenes) {
    start("player_house", 2, 3);
    overworld::household::use_pc(*ow);
    choose(0);
    frames(15);
    EXPECT_TRUE(top<Decorate>());
    app.scenes.resize(1);

    overworld::household::act_furn_shop(*ow, *world::npc("furn_clerk"));
    EXPECT_EQ(said(), (talk_fixture::Pages{"Welcome to Retro Home! Make your room totally rad."}));
    close();
    frames(15);
    auto shop = top<furniture_shop::FurnitureShop>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->title, "RETRO HOME");
}

}  // namespace
