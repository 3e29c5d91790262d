#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/gfx.hpp"
#include "world/buildings.hpp"
#include "world/buildings_extra.hpp"

namespace zt::buildings {
namespace {

using world::Building;
using gfx::C;

// A building painted as building_sprite paints it: canvas with margins 2 and 4.
Surface canvas_of(Building b) {
    Surface s(16 * (b.w + 4), 16 * (b.h + 5), true);
    b.x = 2;
    b.y = 4;
    draw_building(s, b);
    return s;
}

TEST(Buildings, SpriteSortLineAndPlacement) {
    const Building dome{.x = 20, .y = 2, .w = 13, .h = 8, .style = "dome", .label = "CHAMPION DOME"};
    const auto o = building_sprite(dome);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->sort_y, 16 * 10);
    // The crop sits where the canvas pixel lands in the world.
    const Surface c = canvas_of(dome);
    const auto box = bounding_box(c);
    ASSERT_TRUE(box);
    EXPECT_EQ(o->x, 16 * 18 + box->x);
    EXPECT_EQ(o->y, 16 * (-2) + box->y);
    EXPECT_EQ(o->sprite->width(), box->w);
    // The dome's outline starts two pixels left of the footprint.
    EXPECT_EQ(box->x, 30);
}

TEST(Buildings, SameStyleAndSizeShowSameDetailsAnywhere) {
    for (const char* style : {"shop", "arcade", "office"}) {
        const Building a{.x = 3, .y = 7, .w = 8, .h = 5, .style = style, .label = "X"};
        Building b = a;
        b.x = 40;
        b.y = -12;
        const auto sa = building_sprite(a), sb = building_sprite(b);
        ASSERT_TRUE(sa && sb);
        EXPECT_EQ(*sa->sprite, *sb->sprite) << style;
        EXPECT_EQ(sb->sort_y, 16 * (-12 + 5));
    }
}

TEST(Buildings, UnknownStyleIsItsShadowAlone) {
    const Building b{.x = 5, .y = 5, .w = 4, .h = 3, .style = "igloo"};
    const auto o = building_sprite(b);
    ASSERT_TRUE(o);
    // Band 68 by 7 under the footprint, strip of 4 beside its lower half.
    EXPECT_EQ(o->sprite->width(), 64 + 4);
    EXPECT_EQ(o->sprite->height(), 24 + 7);
    EXPECT_EQ(o->x, 16 * 5);
    EXPECT_EQ(o->y, 16 * 5 + 24);
    // Straight-alpha "over" onto a clear canvas keeps the shadow's own colour.
    EXPECT_EQ(o->sprite->get(10, 26), Color(10, 40, 20, 70));
    EXPECT_EQ(o->sprite->get(65, 5), Color(10, 40, 20, 55));
    EXPECT_EQ(o->sprite->get(10, 5).a, 0);
}

TEST(Buildings, TowerAndFountainCastNoShadowAndStayInMargins) {
    for (const char* style : {"tower", "fountain"}) {
        const Building b{.w = style[0] == 't' ? 2 : 4, .h = 3, .style = style};
        const Surface c = canvas_of(b);
        const int X = 32, Y = 64, Wt = 16 * b.w, Ht = 48;
        // Right of the footprint where every other style's side strip lies.
        for (int r = Y + Ht / 2; r < Y + Ht; ++r) EXPECT_EQ(c.get(X + Wt + 3, r).a, 0) << style << r;
        const auto box = bounding_box(c);
        ASSERT_TRUE(box);
        EXPECT_GE(box->y, 0);
    }
    // Everyone else shows the strip.
    const Surface house = canvas_of({.w = 7, .h = 5, .style = "house"});
    EXPECT_EQ(house.get(32 + 112 + 2, 64 + 70), SHADOW.with_alpha(55));
}

TEST(Buildings, HouseDefaultsAndNameplate) {
    const Building plain{.w = 7, .h = 5, .style = "house"};
    Building named = plain;
    named.label = "HOME";
    const Surface a = canvas_of(plain), b = canvas_of(named);
    // The nameplate's board sits on the roof around the middle column, rows roof_h - 14..
    const int roof_h = 41, cx = 32 + 56;
    const Rect plate{cx - 20, 64 + roof_h - 14, 40, 11};
    int differ_in = 0, differ_out = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.get(x, y) != b.get(x, y)) (plate.contains(x, y) ? differ_in : differ_out)++;
    EXPECT_GT(differ_in, 0);
    EXPECT_EQ(differ_out, 0);
    // Red roof, cream wall, red door, shutters in darken(red, 0.85).
    EXPECT_EQ(a.get(32 + 30, 64 + 22), C('r'));
    EXPECT_EQ(a.get(32 + 3, 64 + roof_h + 6), Color(255, 240, 210));
    const int dx = 32 + 48, dy = 64 + 64;
    EXPECT_EQ(a.get(dx + 7, dy + 7), Color(200, 60, 60));
    EXPECT_EQ(a.get(32 + 12 - 5, 64 + roof_h + 8), gfx::darken(C('r'), 0.85));
}

TEST(Buildings, ShopDefaultsAwningAndFoundation) {
    const Surface s = canvas_of({.w = 8, .h = 5, .style = "shop", .label = "CARD SHOP"});
    const int X = 32, Y = 64;
    struct Case {
        int c, r;
        Color want;
    };
    const Case cases[] = {
        {3, 27, C('r')},                   // first stripe
        {11, 27, C('w')},                  // second
        {124, 27, C('w')},                 // sixteenth, 6 wide: columns 121..126
        {127, 27, O},                      // the outline beyond it
        {3, 40, Color(120, 200, 255)},     // light blue wall
        {20, 15, C('y')},                  // yellow sign board
        // The foundation runs across the door's foot: outline, then its light line.
        {64 + 6, 80 - 3, Color(190, 186, 200)},
        {64 + 6, 80 - 2, Color(150, 146, 160)},
        {64 + 6, 80 - 1, O},
    };
    for (const Case& k : cases) EXPECT_EQ(s.get(X + k.c, Y + k.r), k.want) << k.c << "," << k.r;
}

TEST(Buildings, ExtraPainterKnowsOnlyItsStyles) {
    Surface s(64, 64, true);
    const Surface clear = s;
    EXPECT_FALSE(buildings_extra::draw_building(s, {.w = 2, .h = 2, .style = "house"}, Painters{}));
    EXPECT_EQ(s, clear);
    EXPECT_TRUE(buildings_extra::draw_building(s, {.w = 2, .h = 3, .style = "tower"}, Painters{}));
}

TEST(Buildings, ConBannersReadBlueYellowGreenPurpleRed) {
    const Surface s = canvas_of({.w = 14, .h = 7, .style = "con", .label = "CARD CON"});
    const Color want[] = {C('b'), C('y'), C('g'), C('p'), C('r'), C('b'), C('y'), C('g'), C('p')};
    int i = 0;
    for (int bx = 32 + 8; bx < 32 + 224 - 4; bx += 24, ++i) EXPECT_EQ(s.get(bx + 1, 64 + 25), want[i]) << i;
    EXPECT_EQ(i, 9);
}

// Lit (true) or unlit panes of an office in reading order.
std::vector<bool> office_panes(int w, int h) {
    const Surface s = canvas_of({.w = w, .h = h, .style = "office"});
    std::vector<bool> lit;
    for (int ry = 64 + 8; ry < 64 + 16 * h - 18; ry += 9)
        for (int cx = 32 + 5; cx < 32 + 16 * w - 10; cx += 9) lit.push_back(s.get(cx + 3, ry + 3) == Color(255, 230, 140));
    return lit;
}

TEST(Buildings, OfficeTowersDrawOneSequenceOfWindows) {
    const std::vector<bool> a = office_panes(7, 9), b = office_panes(4, 9);
    ASSERT_GT(b.size(), 10u);
    EXPECT_TRUE(std::equal(b.begin(), b.end(), a.begin()));
    const auto lit = std::count(a.begin(), a.end(), true);
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, static_cast<long>(a.size()));
}

TEST(Buildings, CabinDefaultRoofAndDoorOnTheBottom) {
    const Surface s = canvas_of({.w = 4, .h = 3, .style = "cabin"});
    EXPECT_EQ(s.get(32 + 20, 64 + 16), C('r'));
    const int dx = 32 + 32;
    EXPECT_EQ(s.get(dx + 4, 64 + 48 - 15), O);   // the door's outline top
    EXPECT_EQ(s.get(dx + 8, 64 + 40), C('y'));   // knob, 7 rows above the bottom
}

}  // namespace
}  // namespace zt::buildings
