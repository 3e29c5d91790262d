// Neon Downtown: a paved block framed by trees, Main Street across it and an avenue down
// it, the mall, the convention centre, five offices and a small park. Statements follow
// the area's description in order.
#include "world/maps.hpp"

namespace zt::world {

MapDef build_downtown() {
    std::vector<std::string> g = grid(48, 34, 'P');
    fill(g, 0, 0, 47, 1, '#');
    fill(g, 0, 32, 47, 33, '#');
    fill(g, 0, 0, 1, 33, '#');
    fill(g, 46, 0, 47, 33, '#');

    // Main Street; its road rows run on to the east edge.
    fill(g, 2, 13, 45, 13, '_');
    fill(g, 2, 14, 47, 14, 'q');
    fill(g, 2, 15, 47, 15, 'R');
    fill(g, 2, 16, 45, 16, '_');

    fill(g, 20, 2, 20, 31, '_');
    fill(g, 21, 2, 21, 31, 'e');
    fill(g, 22, 2, 22, 31, 'R');
    fill(g, 23, 2, 23, 31, '_');
    // The crossing: plain road between the avenue's sidewalks, zebras either side.
    fill(g, 21, 14, 22, 15, 'R');
    fill(g, 19, 14, 19, 15, 'z');
    fill(g, 24, 14, 24, 15, 'z');

    for (Point p : {Point{6, 13}, {14, 13}, {30, 13}, {40, 13}, {8, 16}, {36, 16}, {20, 8}, {23, 24}})
        put(g, p.x, p.y, 'L');
    for (Point p : {Point{11, 16}, {33, 13}, {23, 6}}) put(g, p.x, p.y, 'h');
    for (Point p : {Point{3, 12}, {18, 12}, {25, 12}, {44, 12}, {3, 18}, {17, 18}, {26, 17}, {44, 18},
                    {12, 28}, {27, 29}, {40, 29}})
        put(g, p.x, p.y, 'j');
    for (Point p : {Point{8, 18}, {14, 18}, {30, 28}, {36, 28}}) put(g, p.x, p.y, 'b');
    for (Point p : {Point{19, 12}, {43, 17}}) put(g, p.x, p.y, 'V');
    // The two signs stand on posts like every other.
    for (Point p : {Point{26, 12}, {3, 17}}) put(g, p.x, p.y, 'S');

    fill(g, 3, 27, 17, 31, '.');
    for (Point p : {Point{3, 27}, {17, 27}, {3, 31}, {17, 31}}) put(g, p.x, p.y, '#');
    fill(g, 6, 29, 9, 30, 'W');
    fill(g, 12, 30, 15, 30, ',');
    put(g, 12, 28, 'j');  // the park's grass covered this planter: downtown has eleven

    MapDef m = outdoor_map("downtown", "Neon Downtown", g);
    m.ground = "city";
    m.add_building({.x = 4, .y = 4, .w = 14, .h = 8, .style = "mall", .label = "PIXEL MALL"},
                   WarpTarget{"mall", 10, 12, "up"});
    m.add_building({.x = 28, .y = 19, .w = 14, .h = 7, .style = "con", .label = "CARDCON CENTER"},
                   WarpTarget{"cardcon", 8, 12, "up"});
    // Offices have no door: every tile of them blocks.
    m.add_building({.x = 27, .y = 2, .w = 7, .h = 9, .style = "office", .label = "BITCORP",
                    .wall = Color(110, 120, 170)});
    m.add_building({.x = 35, .y = 3, .w = 5, .h = 8, .style = "office", .wall = Color(150, 110, 150)});
    m.add_building({.x = 41, .y = 2, .w = 4, .h = 9, .style = "office", .wall = Color(100, 150, 150)});
    m.add_building({.x = 3, .y = 19, .w = 6, .h = 7, .style = "office", .wall = Color(160, 130, 100)});
    m.add_building({.x = 10, .y = 19, .w = 6, .h = 7, .style = "office", .label = "ARCADE TOWER",
                    .wall = Color(90, 100, 160)});

    m.warps[{47, 14}] = {"town", 1, 14, "right"};
    m.warps[{47, 15}] = {"town", 1, 15, "right"};

    put(m.rows, 28, 17, '@');  // the pad of the warp key "downtown"

    m.signs[{26, 12}] = "NEON DOWNTOWN\nHome of the Pixel Mall and the CardCon Grand Prix.";
    m.signs[{3, 17}] = "CARDCON GRAND PRIX: Win 3 qualifiers, then face the champion. Big prizes!";
    return m;
}

}  // namespace zt::world
