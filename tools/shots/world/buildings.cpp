// Building and interior sheets.
// buildings_styles.png (and _x2): every building style and colouring as its sprite on
//   grass, with its style, size and label.
// buildings_town_f0.png, _f1.png (and _x2): the whole of Pixelbrook, ground in both
//   frames ("#" beyond the edge), then trees, lamps and buildings sorted by depth.
// buildings_rooms.png (and _x2): every fixed interior and every cabin layout.
#include <string>
#include <vector>

#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/gfx.hpp"
#include "shots.hpp"
#include "world/buildings.hpp"
#include "world/cabins.hpp"
#include "world/interiors.hpp"
#include "world/tiles.hpp"
#include "world/world.hpp"

using namespace zt;
namespace tl = zt::tiles;
using world::Building;

namespace {

// BG and INK are the background and caption colours of the rooms sheet.
const Color BG(30, 32, 44), INK(230, 230, 240);

// Writes the sheet once at 1x as name.png and once scaled as name_xN.png, for example
// buildings_styles_x2.png.
void write_both(const Surface& sheet, const std::string& out_dir, const std::string& name, int zoom) {
    write_png(sheet, out_dir + "/" + name + ".png");
    write_png(scale_by(sheet, zoom), out_dir + "/" + name + "_x" + std::to_string(zoom) + ".png");
}

// Returns buildings with size, style and colours set but no position; buildings_styles sets x and
// y per cell before drawing.
std::vector<Building> styles() {
    using gfx::C;
    return {
        {.w = 7, .h = 5, .style = "house"},
        {.w = 7, .h = 5, .style = "house", .label = "HOME", .roof = C('r')},
        {.w = 7, .h = 5, .style = "house", .label = "CORWIN", .roof = C('b'), .wall = Color(220, 240, 255),
         .door_col = Color(60, 120, 200)},
        {.w = 7, .h = 5, .style = "house", .label = "RUTH", .roof = C('G'), .wall = Color(255, 236, 200),
         .door_col = Color(120, 70, 160)},
        {.w = 7, .h = 5, .style = "house", .label = "BOB", .roof = C('O'), .wall = Color(230, 244, 220),
         .door_col = Color(60, 140, 90)},
        {.w = 8, .h = 5, .style = "shop", .label = "CARD SHOP"},
        {.w = 8, .h = 5, .style = "shop", .label = "RETRO HOME", .wall = Color(255, 200, 220),
         .awning = std::pair{C('g'), C('w')}, .signbg = Color(150, 230, 255)},
        {.w = 13, .h = 8, .style = "dome", .label = "CHAMPION DOME"},
        {.w = 12, .h = 6, .style = "school", .label = "JUMP HALL"},
        {.w = 9, .h = 5, .style = "arcade", .label = "BLAST HALL"},
        {.w = 9, .h = 5, .style = "library", .label = "BRAIN HALL"},
        {.w = 9, .h = 5, .style = "hobby", .label = "QUEST HALL"},
        {.w = 9, .h = 5, .style = "manor", .label = "SPOOK HALL"},
        {.w = 4, .h = 3, .style = "fountain"},
        {.w = 11, .h = 7, .style = "pier", .label = "PIER ARCADE"},
        {.w = 7, .h = 6, .style = "shack", .label = "SURF SHACK"},
        {.w = 2, .h = 3, .style = "tower"},
        {.w = 14, .h = 8, .style = "mall", .label = "NEON MALL"},
        {.w = 14, .h = 7, .style = "con", .label = "CARD CON"},
        {.w = 7, .h = 9, .style = "office", .label = "MEGACORP"},
        {.w = 5, .h = 8, .style = "office", .wall = Color(150, 110, 170)},
        {.w = 4, .h = 9, .style = "office", .wall = Color(100, 160, 150)},
        {.w = 6, .h = 7, .style = "office", .label = "BYTE BANK", .wall = Color(170, 150, 120)},
        {.w = 6, .h = 7, .style = "office"},
        {.w = 4, .h = 3, .style = "cabin"},
        {.w = 4, .h = 3, .style = "cabin", .roof = C('b')},
        {.w = 4, .h = 3, .style = "cabin", .roof = C('g')},
        {.w = 4, .h = 3, .style = "cabin", .roof = C('p')},
        {.w = 4, .h = 3, .style = "cabin", .roof = C('y')},
        {.w = 4, .h = 3, .style = "igloo"},
    };
}

}  // namespace

ZT_SHOT(buildings_styles) {
    // Each building's own cell, grass from its top-left, footprint on the tile grid.
    const int sheet_w = 16 * 72;
    // A building together with the top-left of its cell, both cx and cy counted in 16-pixel tiles.
    struct Placed {
        Building b;
        int cx, cy;
    };
    std::vector<Placed> placed;
    int cx = 0, cy = 0, row_h = 0;
    for (Building b : styles()) {
        // Each cell is the footprint plus 4 tiles across and 6 down, for example 11 by 11 for a
        // 7x5 house.
        const int cw = b.w + 4, ch = b.h + 6;
        // Wraps when the next cell would pass the 1152-pixel (72-tile) width; the first row takes
        // five houses (55 tiles) and the card shop (67), and the second shop (79) starts row two.
        if (16 * (cx + cw) > sheet_w) {
            cx = 0;
            cy += row_h;
            row_h = 0;
        }
        placed.push_back({b, cx, cy});
        cx += cw;
        row_h = std::max(row_h, ch);
    }
    // Height covers every full row plus the last one, and both sides stay multiples of 16 so the
    // grass loop fills whole tiles.
    const int sheet_h = 16 * (cy + row_h);
    Surface sheet(sheet_w, sheet_h, false);
    // tl::grass reads the shared tl::GROUND, so it must be set before the grass is painted.
    tl::GROUND = "grass";
    for (int y = 0; y < sheet_h; y += 16)
        for (int x = 0; x < sheet_w; x += 16) tl::grass(sheet, x, y);
    for (Placed& p : placed) {
        // Sets the footprint 2 tiles in from the cell's left and 5 down from its top, leaving the
        // top row for the caption.
        p.b.x = p.cx + 2;
        p.b.y = p.cy + 5;
        // A style for which building_sprite returns nothing leaves only grass and the caption in
        // its cell.
        if (auto o = buildings::building_sprite(p.b)) sheet.blit(*o->sprite, o->x, o->y);
        // Caption is style, size and label when there is one, such as "house 7x5 HOME" or just
        // "house 7x5".
        const std::string cap = p.b.style + " " + std::to_string(p.b.w) + "x" + std::to_string(p.b.h) +
                                (p.b.label.empty() ? std::string() : " " + p.b.label);
        gfx::text(sheet, cap, 16 * p.cx + 3, 16 * p.cy + 2, gfx::WHITE, gfx::BLACK);
    }
    write_both(sheet, out_dir, "buildings_styles", 2);
}

ZT_SHOT(buildings_town) {
    // Maps must be loaded before the lookup; without a "town" map the shot returns and writes no
    // files.
    world::load();
    const world::MapPtr town = world::MAPS.find("town");
    if (!town) return;
    tl::GROUND = "grass";
    // Trees, lamps and building sprites share one list so a single depth sort orders them all
    // together.
    std::vector<tl::TallObject> objs = tl::grid_objects(town->rows);
    for (const Building& b : town->buildings)
        if (auto o = buildings::building_sprite(b)) objs.push_back(std::move(*o));
    // Sorted once and reused for both ground frames, since only the ground changes between frames.
    tl::sort_objects(objs);
    for (int frame = 0; frame < 2; ++frame) {
        Surface area(16 * town->w, 16 * town->h, false);
        // Ground for this frame, with '#' passed for tiles beyond the map edge, drawn before any
        // object so objects sit on top.
        tl::paint_grid(area, town->rows, frame, '#');
        for (const tl::TallObject& o : objs) area.blit(*o.sprite, o.x, o.y);
        write_both(area, out_dir, "buildings_town_f" + std::to_string(frame), 2);
    }
}

ZT_SHOT(buildings_rooms) {
    world::load();
    std::vector<world::MapDef> rooms;
    // Copies every map that is not outdoor, so the cabins below can be appended to the same list.
    for (const world::MapPtr& m : world::MAPS.all())
        if (!m->outdoor()) rooms.push_back(*m);
    const auto cabin = [&](const world::CabinLayout& l, const std::string& id) {
        // Builds a room from a cabin layout with the id as both id and name, a fixed warp target
        // into "wilds" at 0,0, and the layout's wallpaper and floor.
        rooms.push_back(world::interior(id, id, l.rows, world::WarpTarget{"wilds", 0, 0}, "house",
                                        std::string(l.wallpaper), std::string(l.floor)));
    };
    // Reads HOUSE_LAYOUTS 0 to 3, so at least four layouts must exist.
    for (int i = 0; i < 4; ++i) cabin(world::HOUSE_LAYOUTS[i], "cabin_" + std::to_string(i));
    cabin(world::SPOOKY_HOUSE, "spooky_house");
    const int sheet_w = 16 * 70;
    int x = 0, y = 0, row_h = 0;
    struct At {
        int x, y;
    };
    std::vector<At> at;
    for (const world::MapDef& m : rooms) {
        // Each slot is the room in pixels plus 4 on either side, and 14 in height: 12 above for
        // the caption line and 2 below.
        const int w = 16 * m.w + 8, h = 16 * m.h + 14;
        // Same row wrapping as buildings_styles but in pixels, against 1120 pixels (70 tiles).
        if (x + w > sheet_w) {
            x = 0;
            y += row_h;
            row_h = 0;
        }
        // at[i] is the slot of rooms[i]; the two vectors are filled in step and read by the same
        // index.
        at.push_back({x, y});
        x += w;
        row_h = std::max(row_h, h);
    }
    Surface sheet(sheet_w, y + row_h, false);
    sheet.fill(BG);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const world::MapDef& m = rooms[i];
        gfx::text(sheet, m.id + "  " + m.wallpaper + "/" + m.floor, at[i].x + 4, at[i].y + 2, INK);
        // The rendered room sits 4 pixels in and 12 down, just under its caption of id, wallpaper
        // and floor.
        sheet.blit(interiors::render_room(m), at[i].x + 4, at[i].y + 12);
    }
    write_both(sheet, out_dir, "buildings_rooms", 2);
}
