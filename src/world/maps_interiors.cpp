/*
 * Ten interior layouts are kept as rows of tile codes, one string per map row with x running along
 * it, and pixelbrook_interiors turns them into MapDefs through interior(). Each layout is checked
 * at compile time with even_rows before it is used. Ruth's and Bob's houses take their rows from
 * the shared cabin layouts instead of a table here. Each call to interior() pairs a layout with an
 * exit target, an interior kind, a wallpaper and a floor style.
 */
#include <array>
#include <string_view>

#include "world/cabins.hpp"
#include "world/maps.hpp"

namespace zt::world {

namespace {

using Rows10 = std::array<std::string_view, 10>;
using Rows12 = std::array<std::string_view, 12>;

// 14 columns by 10 rows; the card shop and Retro Home reuse the same outer shell with different
// furniture.
constexpr Rows10 PLAYER_HOUSE = {
    "XXXXXXXXXXXXXX",
    "XXwXXXXXXXwXXX",
    "XQ.......CCOIX",
    "X............X",
    "X............X",
    "X............X",
    "X............X",
    "X............X",
    "X............X",
    "XXXXXXmXXXXXXX",
};

// Nine rows, so it cannot use Rows10 and has its own array type; 12 columns wide.
constexpr std::array<std::string_view, 9> KAI_HOUSE = {
    "XXXXXXXXXXXX",
    "XXwXXXXXwXXX",
    "XB.....VY.KX",
    "X..........X",
    "X..T.......X",
    "X..........X",
    "X..........X",
    "Xp........pX",
    "XXXXXmXXXXXX",
};

constexpr Rows10 CARD_SHOP = {
    "XXXXXXXXXXXXXX",
    "XXXwXXXXXXwXXX",
    "XKKKK.....AAKX",
    "X.....CCCC...X",
    "X............X",
    "XUU.......TT.X",
    "X.........TT.X",
    "X............X",
    "Xp..........pX",
    "XXXXXXmXXXXXXX",
};

constexpr Rows10 FURN_SHOP = {
    "XXXXXXXXXXXXXX",
    "XXXwXXXXXXwXXX",
    "XYY..VV..NN..X",
    "X.....CCCC...X",
    "X............X",
    "XBB.......rr.X",
    "XBB.......rr.X",
    "X............X",
    "Xp..........pX",
    "XXXXXXmXXXXXXX",
};

// 16 columns by 12 rows, the size shared by the school, arcade, library, hobby hall and manor.
constexpr Rows12 SCHOOL = {
    "XXXXXXXXXXXXXXXX",
    "XXwXXXXXXXXXXwXX",
    "XBBBBB....BBBBBX",
    "XBBBBB....BBBBBX",
    "X..............X",
    "X..............X",
    "X..............X",
    "X..............X",
    "X..............X",
    "X..............X",
    "XLL..........LLX",
    "XXXXXXXmXXXXXXXX",
};

constexpr Rows12 ARCADE = {
    "XXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXX",
    "XAAAAA....AAAAAX",
    "X..............X",
    "X.A.A.A..A.A.A.X",
    "X..............X",
    "X..............X",
    "XNN..........NNX",
    "X..............X",
    "X..............X",
    "Xp............pX",
    "XXXXXXXmXXXXXXXX",
};

constexpr Rows12 LIBRARY = {
    "XXXXXXXXXXXXXXXX",
    "XXwXXXXXXXXXXwXX",
    "XKKKKKK..KKKKKKX",
    "X..............X",
    "X.KKKK....KKKK.X",
    "X..............X",
    "X.TT..TT..TT...X",
    "X..............X",
    "X.KKKK....KKKK.X",
    "X..............X",
    "Xp............pX",
    "XXXXXXXmXXXXXXXX",
};

constexpr Rows12 HOBBY = {
    "XXXXXXXXXXXXXXXX",
    "XXwXXXXXXXXXXwXX",
    "XKKK..hh..KKKKKX",
    "X..............X",
    "X.TT.TT..TT.TT.X",
    "X.cc.cc..cc.cc.X",
    "X..............X",
    "X.TT.TT..TT.TT.X",
    "X..............X",
    "X..............X",
    "Xp............pX",
    "XXXXXXXmXXXXXXXX",
};

constexpr Rows12 MANOR = {
    "XXXXXXXXXXXXXXXX",
    "XXwXXXXXXXXXXwXX",
    "XcKK........KKcX",
    "X..............X",
    "X..rrrrrrrrrr..X",
    "X..rrrrrrrrrr..X",
    "X..rrrrrrrrrr..X",
    "X..rrrrrrrrrr..X",
    "X..............X",
    "Xg............gX",
    "Xc............cX",
    "XXXXXXXmXXXXXXXX",
};

// The largest hall, 18 columns by 14 rows, with its own array type for the extra rows.
constexpr std::array<std::string_view, 14> DOME = {
    "XXXXXXXXXXXXXXXXXX",
    "XXwXXXXXXXXXXXXwXX",
    "XBBBBBB....BBBBBBX",
    "XBBBBBB....BBBBBBX",
    "X................X",
    "X.....rrrrrr.....X",
    "X.....rrrrrr.....X",
    "X.....rrrrrr.....X",
    "X................X",
    "X................X",
    "X................X",
    "X................X",
    "Xp..............pX",
    "XXXXXXXXmXXXXXXXXX",
};

// Compilation stops if any of the ten layouts fails even_rows; unlike the outer areas' interiors,
// widths are not asserted here.
static_assert(even_rows(PLAYER_HOUSE) && even_rows(KAI_HOUSE) && even_rows(CARD_SHOP) &&
              even_rows(FURN_SHOP) && even_rows(SCHOOL) && even_rows(ARCADE) &&
              even_rows(LIBRARY) && even_rows(HOBBY) && even_rows(MANOR) && even_rows(DOME));

// One shared exit for the five halls pushed below. It names "@hall" at 0, 0 rather than a town
// tile, unlike every other exit in this file.
const WarpTarget HALL_EXIT{"@hall", 0, 0, "down"};

}  // namespace

// The push order is the table order the header promises: the homes and shops, the five halls, the
// dome, then Ruth's and Bob's houses.
std::vector<MapDef> pixelbrook_interiors() {
    // Ruth's house uses entry 0 of HOUSE_LAYOUTS and Bob's uses entry 1. Only Bob's wallpaper and
    // floor come from the layout.
    const CabinLayout& ruth = HOUSE_LAYOUTS[0];
    const CabinLayout& bob = HOUSE_LAYOUTS[1];
    std::vector<MapDef> v;
    // Exit tiles sit one row below each town building, at its middle column. HOME spans x 4 to 10
    // and rows 5 to 9 (x=4, w=7, y=5, h=5), so the exit is (7, 10).
    v.push_back(interior("player_house", "Your House", PLAYER_HOUSE, {"town", 7, 10, "down"},
                         "house", "home", "wood"));
    v.push_back(interior("kai_house", "Corwin's House", KAI_HOUSE, {"town", 15, 10, "down"},
                         "house", "shop", "tile"));
    v.push_back(interior("card_shop", "Card Shop", CARD_SHOP, {"town", 40, 12, "down"}, "house",
                         "shop", "tile"));
    v.push_back(interior("furn_shop", "Retro Home", FURN_SHOP, {"town", 8, 23, "down"}, "house",
                         "home", "wood"));
    // All five halls leave through HALL_EXIT and use the "hall" kind, except the manor, which uses
    // "spooky".
    v.push_back(interior("school", "School Gym", SCHOOL, HALL_EXIT, "hall", "gym", "gym"));
    v.push_back(interior("arcade", "Starlight Arcade", ARCADE, HALL_EXIT, "hall", "arcade", "carpet"));
    v.push_back(interior("library", "Pixelbrook Library", LIBRARY, HALL_EXIT, "hall", "library", "wood"));
    v.push_back(interior("hobby", "Hobby Hall", HOBBY, HALL_EXIT, "hall", "hobby", "wood"));
    v.push_back(interior("manor", "Gloom Manor", MANOR, HALL_EXIT, "spooky", "manor", "stone"));
    // Worked the same way: the dome spans x 20 to 32 and rows 2 to 9, so its middle column is 26
    // and the row below it is 10.
    v.push_back(interior("dome", "Champion Dome", DOME, {"town", 26, 10, "down"}, "hall", "dome", "dome"));
    // Ruth's carpet, although the cabin layout she shares is wood: her chair shows as a candlestick.
    v.push_back(interior("ruth_house", "Ruth's House", ruth.rows, {"town", 34, 23, "down"}, "house",
                         "home", "carpet"));
    // The layout's wallpaper and floor are views, copied into strings here to match interior()'s
    // string parameters.
    v.push_back(interior("bob_house", "Bob's House", bob.rows, {"town", 43, 23, "down"}, "house",
                         std::string(bob.wallpaper), std::string(bob.floor)));
    return v;
}

}  // namespace zt::world
