// Furniture pictures: one per catalogue id, sized for its footprint plus the band above,
// cached, and the room's furniture layer drawn in its depth order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "state/furniture.hpp"
#include "overworld/furniture_art.hpp"
#include "platform/transform.hpp"
#include "shell/gfx.hpp"
#include "state/state.hpp"

using namespace zt;
using furniture::surface;

namespace {

// Every id of the catalogue, in its order, with its footprint.
const std::vector<furniture::ArtSize> CATALOGUE = {
    {"bed", 1, 2}, {"couch", 2, 1}, {"beanbag", 1, 1}, {"crt_tv", 1, 1},
    {"arcade_cab", 1, 1}, {"cab_blocks", 1, 1}, {"cab_bricks", 1, 1}, {"cab_hopper", 1, 1},
    {"cab_snake", 1, 1}, {"cab_muncher", 1, 1}, {"cab_rocks", 1, 1}, {"cab_pong", 1, 1},
    {"cab_mines", 1, 1}, {"cab_barrels", 1, 1}, {"cab_runner", 1, 1}, {"cab_whip", 1, 1},
    {"cab_dungeon", 1, 1}, {"cab_jetpack", 1, 1}, {"pinball", 1, 1}, {"plant", 1, 1},
    {"lava_lamp", 1, 1}, {"bookshelf", 1, 1}, {"rug_red", 2, 2}, {"rug_blue", 2, 2},
    {"mini_fridge", 1, 1}, {"gumball", 1, 1}, {"boombox", 1, 1}, {"card_case", 2, 1},
    {"table", 1, 1}, {"poster_space", 1, 1}, {"poster_plumber", 1, 1}, {"poster_maze", 1, 1},
    {"poster_ghost", 1, 1}, {"crew_photo", 2, 1}, {"neon_sign", 2, 1}, {"wall_clock", 1, 1},
    {"trophy_jump", 1, 1}, {"trophy_blast", 1, 1}, {"trophy_brain", 1, 1},
    {"trophy_quest", 1, 1}, {"trophy_spook", 1, 1}, {"champ_trophy", 1, 1},
    {"surfboard", 1, 1}, {"beach_ball", 1, 1}, {"tiki_torch", 1, 1}, {"beach_chair", 1, 1},
    {"palm_plant", 1, 1}, {"jukebox", 1, 1}, {"plush", 1, 1}, {"tide_trophy", 1, 1},
    {"gp_trophy", 1, 1}, {"gallery_frame", 1, 1}, {"golden_cart", 1, 1},
};

int opaque_pixels(const Surface& s) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) n += s.get(x, y).a > 0;
    return n;
}

// Pixel (x, y) of the footprint (negative y in the band above) of an item's picture.
Color at(std::string_view iid, int x, int y) { return surface(iid).image->get(x, y + 10); }

}  // namespace

TEST(FurnitureArt, EveryCatalogueIdHasAPictureOfItsFootprint) {
    ASSERT_EQ(furniture::art_sizes().size(), CATALOGUE.size());
    for (std::size_t i = 0; i < CATALOGUE.size(); ++i) {
        const auto& want = CATALOGUE[i];
        SCOPED_TRACE(std::string(want.id));
        EXPECT_EQ(furniture::art_sizes()[i].id, want.id);
        const furniture::Picture pic = surface(want.id);
        ASSERT_TRUE(pic.image);
        EXPECT_EQ(pic.dy, -10);
        EXPECT_EQ(pic.image->width(), want.w * 16);
        EXPECT_EQ(pic.image->height(), want.h * 16 + 10);
        EXPECT_TRUE(pic.image->has_alpha());
        // Something drawn, and the top-left corner of the band left clear.
        EXPECT_GT(opaque_pixels(*pic.image), 40);
        EXPECT_EQ(pic.image->get(0, 0).a, 0);
    }
    EXPECT_EQ(surface("rug_red").image->width(), 32);
    EXPECT_EQ(surface("rug_red").image->height(), 42);
    EXPECT_EQ(surface("bed").image->height(), 42);
    EXPECT_EQ(surface("plant").image->height(), 26);
    EXPECT_THROW(surface("sofa"), std::out_of_range);
    EXPECT_FALSE(furniture::has_art("sofa"));
}

// The art's footprints are the catalogue's: whatever the catalogue lists must match.
TEST(FurnitureArt, FootprintsAgreeWithTheCatalogue) {
    for (const furniture::Item& it : furniture::ITEMS) {
        SCOPED_TRACE(std::string(it.id));
        ASSERT_TRUE(furniture::has_art(it.id));
        const furniture::Picture pic = surface(it.id);
        EXPECT_EQ(pic.image->width(), it.w * 16);
        EXPECT_EQ(pic.image->height(), it.h * 16 + 10);
    }
}

TEST(FurnitureArt, AskingTwiceGivesTheSameImage) {
    const furniture::Picture a = surface("jukebox"), b = surface("jukebox");
    EXPECT_EQ(a.image.get(), b.image.get());
    EXPECT_NE(surface("rug_red").image.get(), surface("rug_blue").image.get());
}

// Probes that catch a lost band offset or a shape drawn in the wrong place.
TEST(FurnitureArt, ShapesSitWhereTheFootprintSays) {
    const Color O = gfx::C('0');
    struct Probe {
        std::string_view id;
        int x, y;
        std::optional<Color> want;   // none: transparent
    };
    const std::vector<Probe> probes = {
        {"bed", 1, -2, O},            {"bed", 1, -3, std::nullopt},   {"bed", 4, 2, gfx::C('w')},
        {"bed", 3, 11, gfx::C('c')},  {"bed", 5, 15, gfx::C('c')},    {"bed", 3, 15, gfx::C('b')},
        {"couch", 0, -4, O},          {"couch", 2, 0, gfx::C('P')},   {"couch", 16, 8, gfx::C('P')},
        {"couch", 10, 8, gfx::C('k')},
        {"crt_tv", 5, 0, gfx::C('w')}, {"crt_tv", 13, -1, gfx::C('r')},
        {"bookshelf", 0, -8, O},      {"bookshelf", 2, -4, gfx::C('r')}, {"bookshelf", 12, 10, gfx::C('c')},
        {"rug_red", 0, 0, std::nullopt}, {"rug_red", 1, 5, gfx::C('r')}, {"rug_red", 10, 15, gfx::C('y')},
        {"rug_blue", 4, 15, gfx::C('c')},
        {"cab_pong", 1, -10, O},      {"cab_pong", 0, -10, std::nullopt},
        {"tiki_torch", 8, -9, gfx::C('o')},
        {"wall_clock", 8, 4, O},      {"wall_clock", 10, 7, O},       {"wall_clock", 5, 7, gfx::C('w')},
        {"golden_cart", 4, 3, gfx::C('w')},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::string(p.id) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
        const Color c = at(p.id, p.x, p.y);
        if (p.want) EXPECT_EQ(c, *p.want);
        else EXPECT_EQ(c.a, 0);
    }
    // The neon sign's words and the blue rug's star are drawn in their colours.
    int pink = 0, star = 0;
    const Surface& neon = *surface("neon_sign").image;
    for (int y = 0; y < neon.height(); ++y)
        for (int x = 0; x < neon.width(); ++x) pink += neon.get(x, y) == gfx::C('k');
    const Surface& blue = *surface("rug_blue").image;
    for (int y = 10; y < blue.height(); ++y)
        for (int x = 0; x < blue.width(); ++x) star += blue.get(x, y) == gfx::C('y');
    EXPECT_GT(pink, 15);
    EXPECT_GT(star, 4);
}

// The leaders' trophies differ only in the jewel; the champion cup has a taller bowl.
TEST(FurnitureArt, TrophiesShareOneDrawing) {
    const Surface& jump = *surface("trophy_jump").image;
    for (std::string_view id : {"trophy_blast", "trophy_brain", "trophy_quest", "trophy_spook"}) {
        SCOPED_TRACE(std::string(id));
        const Surface& other = *surface(id).image;
        int differ = 0;
        for (int y = 0; y < jump.height(); ++y)
            for (int x = 0; x < jump.width(); ++x) {
                if (jump.get(x, y) == other.get(x, y)) continue;
                ++differ;
                EXPECT_LE((x - 8) * (x - 8) + (y - 12) * (y - 12), 6) << x << "," << y;
            }
        EXPECT_GT(differ, 0);
    }
    EXPECT_EQ(at("trophy_jump", 8, 2), gfx::C('r'));
    EXPECT_EQ(at("trophy_spook", 8, 2), gfx::C('p'));
    // The cup's rim: the leaders' bowls start at row -1, the champion's at -4, with handles.
    EXPECT_EQ(at("trophy_jump", 8, -2).a, 0);
    EXPECT_EQ(at("trophy_jump", 8, -1), gfx::C('0'));
    EXPECT_EQ(at("champ_trophy", 8, -4), gfx::C('0'));
    EXPECT_EQ(at("champ_trophy", 1, 2), gfx::C('0'));
    EXPECT_EQ(at("trophy_jump", 1, 2).a, 0);
    EXPECT_EQ(at("champ_trophy", 5, -2), gfx::C('w'));
}

// ---- the room layer ---------------------------------------------------------------------

namespace {

Surface blank_room() {
    Surface s(14 * 16, 10 * 16);
    s.fill(Color(40, 30, 20));
    return s;
}

// The picture of a room with these items blitted in exactly this order.
Surface expected(const std::vector<state::PlacedItem>& in_order) {
    Surface s = blank_room();
    for (const state::PlacedItem& p : in_order) {
        const furniture::Picture pic = surface(p.id);
        s.blit(*pic.image, int(p.x) * 16, int(p.y) * 16 + pic.dy);
    }
    return s;
}

Surface drawn(const std::vector<state::PlacedItem>& house) {
    state::GameState st;
    st.house = house;
    Surface s = blank_room();
    furniture::draw_furniture(st, s);
    return s;
}

}  // namespace

TEST(FurnitureArt, RoomDrawsRugsFirstThenByRowInHouseOrder) {
    const state::PlacedItem rug{"rug_red", 3, 3}, plant{"plant", 3, 4}, lamp{"lava_lamp", 3, 5},
        ball{"beach_ball", 4, 4}, ball_same{"gumball", 4, 4}, trophy{"trophy_jump", 6, 2};
    struct Case {
        const char* name;
        std::vector<state::PlacedItem> house, order;
    };
    const std::vector<Case> cases = {
        {"rug put down last still lies under", {plant, rug}, {rug, plant}},
        {"lower row covers the one above", {lamp, plant}, {plant, lamp}},
        {"equal rows keep house order", {ball_same, ball}, {ball_same, ball}},
        {"equal rows keep house order, swapped", {ball, ball_same}, {ball, ball_same}},
        {"mixed", {lamp, trophy, rug, ball, plant}, {rug, trophy, ball, plant, lamp}},
        {"unknown ids are skipped", {{"sofa", 2, 2}, plant, {"", 0, 0}}, {plant}},
        {"far-off entries are skipped", {{"plant", 1LL << 40, 2}, {"plant", 2, -(1LL << 62)}, lamp}, {lamp}},
        {"several copies of one id", {{"plant", 1, 6}, {"plant", 2, 6}}, {{"plant", 1, 6}, {"plant", 2, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(drawn(c.house) == expected(c.order));
    }
    // The order does matter in these fixtures: the overlapping pair drawn the other way differs.
    EXPECT_FALSE(expected({plant, lamp}) == expected({lamp, plant}));
    EXPECT_FALSE(expected({rug, plant}) == expected({plant, rug}));
}

TEST(FurnitureArt, RoomPicturesRiseAboveTheirTile) {
    // A cabinet on row 1 reaches 10 pixels into row 0; one on row 0 is cut at the top.
    Surface s = drawn({{"cab_blocks", 2, 1}, {"cab_blocks", 5, 0}});
    EXPECT_EQ(s.get(2 * 16 + 1, 16 - 10), gfx::C('0'));
    EXPECT_EQ(s.get(2 * 16 + 1, 16 - 11), Color(40, 30, 20));
    EXPECT_EQ(s.get(5 * 16 + 1, 0), gfx::C('0'));
}
