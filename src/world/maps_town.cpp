/*
 * Pixelbrook is built from the fixed TOWN_ROWS grid. build_town creates the map, turns the 'x' and
 * 'y' placeholder codes into '.' and 'P', and places the buildings over them, each with a warp
 * into its interior. It then adds the signs and a two-tile warp to the Wilds. patch_town is a
 * separate later step that adds the east and west road links, two more signs and an item, so it
 * must be given the map build_town returned.
 */
#include <array>
#include <string_view>

#include "shell/gfx.hpp"
#include "world/maps.hpp"
#include "world/wilds.hpp"

namespace zt::world {

// Declared extern in the header, so this constant is the one every file sees. Columns:
//   0         1         2         3         4         5
//   0123456789012345678901234567890123456789012345678901
constexpr std::array<std::string_view, 40> TOWN_ROWS = {
    "####################################################",  // 0
    "####################################################",  // 1
    "##.#.....,.........HxxxxxxxxxxxxxH....,........#..##",  // 2
    "###...,......,.....HxxxxxxxxxxxxxH.#..............##",  // 3
    "##.,............,..HxxxxxxxxxxxxxH.......,..#.....##",  // 4
    "##,.xxxxxxx.xxxxxxxHxxxxxxxxxxxxxH..,.............##",  // 5
    "##..xxxxxxx.xxxxxxxHxxxxxxxxxxxxxH...........,..#.##",  // 6
    "##.,xxxxxxx.xxxxxxxHxxxxxxxxxxxxxH..xxxxxxxx......##",  // 7
    "###.xxxxxxx.xxxxxxxHxxxxxxxxxxxxxH#.xxxxxxxx...,..##",  // 8
    "##..xxxxxxx.xxxxxxxHxxxxxxxxxxxxxH..xxxxxxxx..#...##",  // 9
    "##..fff:fffffff:fffHPPPPPPPPPPPPPH..xxxxxxxx......##",  // 10
    "##.FFFF:MFFFFFF:MFF.,.S._eR_..,#..#.xxxxxxxx.,..#.##",  // 11
    "##,....:...,...:..,..#.._eR_.#..,.......:...S.....##",  // 12
    "##_________L_____________eR____L______________L___##",  // 13
    "qqqqqqqqqqqqqqqqqqqqqqqzqRRqzqqqqqqqqqqqqqqqqqqqqqqq",  // 14
    "RRRRRRRRRRRRRRRRRRRRRRRzRRRRzRRRRRRRRRRRRRRRRRRRRRRR",  // 15
    "##____L__________________eR______________L________##",  // 16
    "##S..........,.........._eR_..,........,....,....S##",  // 17
    "##..xxxxxxxx...#...#..,._eR_...xxxxxxx..xxxxxxx...##",  // 18
    "##.,xxxxxxxx,...,......._eR_.#.xxxxxxx,.xxxxxxx,..##",  // 19
    "###.xxxxxxxx.....#..,..._eR_...xxxxxxx..xxxxxxx...##",  // 20
    "##..xxxxxxxx..#......#.._eR_,..xxxxxxx..xxxxxxx...##",  // 21
    "###.xxxxxxxx......,....._eR_...xxxxxxx..xxxxxxx.,.##",  // 22
    "##..ffff:fff.L.......L.._eR_.L.fff:ff,..fff:fff,.L##",  // 23
    "##________________________________________________##",  // 24
    "##.HHHHHH::HHHHHHSLPPPPPPPPPPPPPPL.FFFFFF..FFFFFF.##",  // 25
    "##.H#.,..::::.,#H.PPPPPbPPPPbPPPPP,Fffff,::,ffffF.##",  // 26
    "##.H.,WWWWWW:::::.PPPPPPyyyyPPPPPP.F,,,,,::,,,,,F,##",  // 27
    "##.H,.WWWWWW:.....PPPPbPyyyyPbPPPP,F,fff,,b,,ff,F.##",  // 28
    "##.H.,WWWWWW:.b.H.P@PPPPyyyyPPPPPP.FFFFFFFFFFFFFF.##",  // 29
    "##.H#...,.:::,.#H.PPPPPbPPPPbPPPPP...............,##",  // 30
    "##.HHHHHHH::HHHHH.LPPPPPPPPPPPPPPL.DggDggggggDgggg##",  // 31
    "##.....,.................::......,.gFFFFFgFFFFFFFD##",  // 32
    "##.#.,...#...#.#.,....S..::...#....gFgTgTgggTgTgFg##",  // 33
    "##......,..........,.....::......#.DFgggggggggggFg##",  // 34
    "###...#....,..,...#.....,::....,...gFgTgTgggTgTgFD##",  // 35
    "##..........#........,...::.,...#..gFFFFFFFFFFFFFg##",  // 36
    "##..#...#.......#...#....::..#.....DgggDggggDgggDg##",  // 37
    "#########################::#########################",  // 38
    "#########################::#########################",  // 39
};

// Compilation stops unless every row passes even_rows and row 0 is exactly 52 columns wide,
// matching the ruler above.
static_assert(even_rows(TOWN_ROWS) && TOWN_ROWS[0].size() == 52);

MapDef build_town() {
    MapDef m("town", "Pixelbrook", TOWN_ROWS, "out", "town");
    for (std::string& row : m.rows)
        for (char& c : row) {
            // After this loop no 'x' or 'y' is left in the map: the building footprints read as
            // grass and the fountain's footprint as plaza.
            if (c == 'x') c = '.';
            if (c == 'y') c = 'P';
        }

    // Each rectangle covers exactly the block of 'x' codes in TOWN_ROWS: here columns 4 to 10 of
    // rows 5 to 9. The interior arrival (6, 8) is the player house's row just above its bottom
    // wall.
    m.add_building({.x = 4, .y = 5, .w = 7, .h = 5, .style = "house", .label = "HOME",
                    .roof = gfx::C('r')},
                   WarpTarget{"player_house", 6, 8, "up"});
    m.add_building({.x = 12, .y = 5, .w = 7, .h = 5, .style = "house", .label = "CORWIN",
                    .roof = gfx::C('b'), .wall = Color(220, 240, 255), .door_col = Color(60, 120, 200)},
                   WarpTarget{"kai_house", 5, 7, "up"});
    // Columns 20 to 32 of rows 2 to 9 are the 'x' block between the 'H' columns at 19 and 33.
    m.add_building({.x = 20, .y = 2, .w = 13, .h = 8, .style = "dome", .label = "CHAMPION DOME"},
                   WarpTarget{"dome", 8, 12, "up"});
    // Columns 36 to 43 and rows 7 to 11; the card shop's exit back to town is (40, 12), the middle
    // column one row below.
    m.add_building({.x = 36, .y = 7, .w = 8, .h = 5, .style = "shop", .label = "CARD SHOP"},
                   WarpTarget{"card_shop", 6, 8, "up"});
    // Columns 4 to 11 and rows 18 to 22, matching the exit (8, 23) used by the furn_shop interior.
    m.add_building({.x = 4, .y = 18, .w = 8, .h = 5, .style = "shop", .label = "RETRO HOME",
                    .wall = Color(255, 200, 220), .awning = std::pair{gfx::C('g'), gfx::C('w')},
                    .signbg = Color(150, 230, 255)},
                   WarpTarget{"furn_shop", 6, 8, "up"});
    // Ruth's and Bob's houses both arrive at (5, 6) in their interiors, since both use cabin
    // layouts.
    m.add_building({.x = 31, .y = 18, .w = 7, .h = 5, .style = "house", .label = "RUTH",
                    .roof = gfx::C('G'), .wall = Color(255, 236, 200), .door_col = Color(120, 70, 160)},
                   WarpTarget{"ruth_house", 5, 6, "up"});
    m.add_building({.x = 40, .y = 18, .w = 7, .h = 5, .style = "house", .label = "BOB",
                    .roof = gfx::C('O'), .wall = Color(230, 244, 220), .door_col = Color(60, 140, 90)},
                   WarpTarget{"bob_house", 5, 6, "up"});
    // No warp: the fountain only covers columns 24 to 27 of rows 27 to 29, the block that was 'y'.
    m.add_building({.x = 24, .y = 27, .w = 4, .h = 3, .style = "fountain"});

    m.signs[{22, 11}] = "CHAMPION DOME\nOnly duelists with all 5 medals may enter.";
    m.signs[{44, 12}] = "WELCOME TO PIXELBROOK!\nPopulation: 1,337 duelists and counting.";
    m.signs[{17, 25}] = "PIXEL PARK\nNo running. No littering. Dueling encouraged!";
    m.signs[{22, 33}] =
        "SOUTH: THE WILDS\nThe trail leads to the Crossroads. The five Medal Leaders have built "
        "towns out there. Follow the stone roads!";
    // The {name} placeholder is stored in the text as written.
    m.signs[{8, 11}] = "The Mailbox reads: {name}'s family.";
    m.signs[{16, 11}] = "The mailbox is stuffed with booster pack wrappers.";

    // The arrival point comes from the Wilds module, so moving it there needs no change here.
    const WarpTarget wilds{"wilds", wilds::ARRIVE_FROM_TOWN.x, wilds::ARRIVE_FROM_TOWN.y, "down"};
    // WILDS_TRAIL and the tile east of it share one target, so either column of a two-wide trail
    // leads out.
    m.warps[WILDS_TRAIL] = wilds;
    m.warps[{WILDS_TRAIL.x + 1, WILDS_TRAIL.y}] = wilds;
    return m;
}

// Rows 14 and 15 are the two road rows that run the full width, from column 0 to column 51.
void patch_town(MapDef& town) {
    for (int row : {14, 15}) {
        // Row 14 leads to beach (1, 4) and row 15 to (1, 5), the beach's road rows. The beach
        // sends its column 0 back to (50, row + 10). Both arrivals are one tile in from the edge,
        // next to the return warp rather than on it.
        town.warps[{51, row}] = {"beach", 1, row - 10, "right"};
        // Downtown's road also uses rows 14 and 15. Its column 47 returns to town column 1, and
        // this arrives at downtown column 46.
        town.warps[{0, row}] = {"downtown", 46, row, "left"};
    }
    town.signs[{49, 17}] = "EAST: SUNNY SHORES\nThe beach, the boardwalk and the Pier Arcade.";
    town.signs[{2, 17}] = "WEST: NEON DOWNTOWN\nPixel Mall - CardCon Center. (Road work in progress!)";
    // Items are keyed by tile like signs; this one sits in the graveyard block in the south-east.
    town.items[{46, 34}] = "golden_cart";
}

}  // namespace zt::world
