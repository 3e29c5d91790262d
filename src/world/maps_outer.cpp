// The interiors of Sunny Shores and Neon Downtown, and the grid helpers of the outer
// areas' builders.
#include <array>
#include <string_view>

#include "world/maps.hpp"

namespace zt::world {

namespace {

// 12 columns by 9 rows. The beach's building warps into (5, 7), the row just above the bottom
// wall.
constexpr std::array<std::string_view, 9> SURF_SHACK = {
    "XXXXXXXXXXXX",
    "XXwXXXXXXwXX",
    "XUU......UUX",
    "X...CCCC...X",
    "X..........X",
    "X..........X",
    "XT........TX",
    "Xp........pX",
    "XXXXXmXXXXXX",
};

// Cabinets in reading order: six along the top, four in the middle row.
constexpr std::array<std::string_view, 12> PIER_ARCADE = {
    "XXXXXXXXXXXXXXXX",
    "XXwXXXXXXXXXXwXX",
    "XAAA........AAAX",
    "X.....CCCC.....X",
    "X..............X",
    "XN..A.A..A.A..NX",
    "XN............NX",
    "X..............X",
    "X..T.T....T.T..X",
    "X..............X",
    "Xp............pX",
    "XXXXXXXmXXXXXXXX",
};

// Three shop counters, each keeper reachable around its end.
constexpr std::array<std::string_view, 14> MALL = {
    "XXXXXXXXXXXXXXXXXXXXXX",
    "XXwXXXXXwXXXXXXXwXXXXX",
    "XKK.......UU.....UUUUX",
    "X.CCC...CCC....CCC...X",
    "X....................X",
    "X....................X",
    "Xp.......rrrr.......pX",
    "X........rrrr........X",
    "X....................X",
    "X.T.T.T.......A.A.A..X",
    "X....................X",
    "X.T.T.T..............X",
    "Xp..................pX",
    "XXXXXXXXXXmXXXXXXXXXXX",
};

// On the red carpet the chairs and bleachers draw as chairs and bleachers.
constexpr std::array<std::string_view, 14> CARDCON = {
    "XXXXXXXXXXXXXXXXXX",
    "XXwXXXXXXXXXXXXwXX",
    "XBBBBBB....BBBBBBX",
    "X................X",
    "X..TT...TT...TT..X",
    "X..cc...cc...cc..X",
    "X................X",
    "X................X",
    "X..TT...TT...TT..X",
    "X..cc...cc...cc..X",
    "X................X",
    "X................X",
    "Xp..............pX",
    "XXXXXXXXmXXXXXXXXX",
};

// Beyond even_rows, this checks the first row's width of each layout (12, 16, 22 and 18), so a
// resized layout fails to compile until the number here is changed too.
static_assert(even_rows(SURF_SHACK) && SURF_SHACK[0].size() == 12 && even_rows(PIER_ARCADE) &&
              PIER_ARCADE[0].size() == 16 && even_rows(MALL) && MALL[0].size() == 22 &&
              even_rows(CARDCON) && CARDCON[0].size() == 18);

}  // namespace

// Rows are indexed by y and characters by x, so a cell is g[y][x]; fill and put then overwrite
// parts of this uniform grid.
std::vector<std::string> grid(int w, int h, char code) {
    return std::vector<std::string>(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), code));
}

MapDef outdoor_map(std::string id, std::string name, const std::vector<std::string>& rows) {
    // These views borrow the caller's strings and are valid only while rows is alive during this
    // call.
    const std::vector<std::string_view> views(rows.begin(), rows.end());
    // The kind "out" makes MapView::outdoor() true for these maps; the last argument is the music.
    return MapDef(std::move(id), std::move(name), views, "out", "town");
}

std::vector<MapDef> build_interiors() {
    std::vector<MapDef> v;
    // Each exit is the tile just below its building's middle. The surf shack spans x 19 to 25 and
    // rows 3 to 8, giving (22, 9); the pier arcade spans x 31 to 41 and rows 2 to 8, giving (36,
    // 9).
    v.push_back(interior("surf_shack", "Surf Shack", SURF_SHACK, {"beach", 22, 9, "down"}, "house", "beach",
                         "planks"));
    v.push_back(interior("pier_arcade", "Pier Arcade", PIER_ARCADE, {"beach", 36, 9, "down"}, "hall", "arcade",
                         "carpet"));
    // Downtown's mall spans x 4 to 17 and rows 4 to 11, so it exits at (11, 12). The convention
    // centre spans x 28 to 41 and rows 19 to 25, so it exits at (35, 26).
    v.push_back(interior("mall", "Pixel Mall", MALL, {"downtown", 11, 12, "down"}, "house", "mall", "tile"));
    v.push_back(interior("cardcon", "CardCon Center", CARDCON, {"downtown", 35, 26, "down"}, "hall", "con",
                         "redcarpet"));
    return v;
}

}  // namespace zt::world
