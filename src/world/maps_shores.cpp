// Sunny Shores: grass and Main Street's end in the north, the boardwalk, the beach, and
// the ocean with the pier in the south. Statements follow the area's description in order.
#include "world/maps.hpp"

namespace zt::world {

MapDef build_beach() {
    std::vector<std::string> g = grid(46, 30, '#');  // rows 0 and 1 stay trees
    fill(g, 0, 2, 45, 8, '.');
    fill(g, 0, 3, 15, 3, '_');
    fill(g, 0, 4, 15, 4, 'q');
    fill(g, 0, 5, 15, 5, 'R');
    fill(g, 0, 6, 15, 6, '_');
    fill(g, 16, 3, 16, 8, '_');  // joins the street to the boardwalk
    fill(g, 0, 2, 0, 3, '#');    // only the road reaches the west edge
    fill(g, 0, 6, 0, 8, '#');
    for (Point t : {Point{4, 2}, {9, 7}, {13, 8}, {26, 2}, {44, 3}, {44, 6}, {45, 8}, {29, 7}})
        put(g, t.x, t.y, '#');
    fill(g, 2, 7, 6, 8, ',');
    put(g, 27, 8, 'V');
    put(g, 17, 8, 'S');

    fill(g, 0, 9, 45, 11, 'K');
    for (Point b : {Point{8, 10}, {24, 10}, {40, 10}}) put(g, b.x, b.y, 'b');

    fill(g, 0, 12, 45, 21, 's');
    put(g, 29, 12, 'S');
    for (Point p : {Point{2, 13}, {12, 13}, {25, 13}, {43, 13}, {36, 19}, {5, 20}}) put(g, p.x, p.y, 'Y');
    for (Point u : {Point{7, 15}, {15, 17}, {21, 14}, {39, 16}, {10, 19}}) {
        put(g, u.x, u.y, 'U');
        put(g, u.x - 1, u.y + 1, 'k');  // the towel, one down and one left
    }
    put(g, 19, 19, 'n');
    put(g, 20, 20, 'n');

    fill(g, 0, 22, 45, 29, 'O');
    fill(g, 30, 22, 32, 27, 'K');  // the pier; the Tide King stands at its end

    MapDef m = outdoor_map("beach", "Sunny Shores", g);
    m.ground = "sand";
    m.add_building({.x = 19, .y = 3, .w = 7, .h = 6, .style = "shack", .label = "SURF SHACK"},
                   WarpTarget{"surf_shack", 5, 7, "up"});
    m.add_building({.x = 31, .y = 2, .w = 11, .h = 7, .style = "pier", .label = "PIER ARCADE"},
                   WarpTarget{"pier_arcade", 7, 10, "up"});
    m.add_building({.x = 27, .y = 15, .w = 2, .h = 3, .style = "tower"});  // the lifeguard's, all solid

    // Back to Pixelbrook: its row is this row plus 10.
    m.warps[{0, 4}] = {"town", 50, 14, "left"};
    m.warps[{0, 5}] = {"town", 50, 15, "left"};

    put(m.rows, 43, 8, 'S');
    put(m.rows, 42, 10, '@');  // the pad of the warp key "beach"

    m.signs[{43, 8}] = "END OF THE BOARDWALK\nLooking for the Wilds? They start past Pixelbrook's south trail.";
    m.signs[{17, 8}] = "SUNNY SHORES\nSand, surf and dueling! No running on the boardwalk.";
    m.signs[{29, 12}] = "PIER: The Tide King duels only those who have beaten every duelist on the beach.";

    m.items[{41, 20}] = "lucky_card";
    return m;
}

}  // namespace zt::world
