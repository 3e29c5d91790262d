// Outdoor tile sheets.
// tiles_codes.png (and _x3): every code alone on default neighbours, frame 0 left,
//   frame 1 right, with its tall object.
// tiles_scenes.png (and _x3): small authored grids (park and pond, street crossing,
//   city plaza, beach and pier, cobbled town, neighbour cases), frame 0 | frame 1.
//   Each scene also alone at 3x: tiles_scene<i>_f<frame>_x3.png.
// tiles_sprites.png (x4): every tall sprite and the sealed gate.
#include <string>
#include <vector>

#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/gfx.hpp"
#include "shots.hpp"
#include "world/tiles.hpp"
#include "world/tiles_extra.hpp"

using namespace zt;
namespace tl = zt::tiles;

namespace {

// BG is the sheet background and INK the label colour for both tile sheets.
const Color BG(30, 32, 44), INK(230, 230, 240);

struct Named {
    char code;
    const char* name;
};
// One sheet cell per entry, in this order, labelled with the code and its short name. Codes not
// listed here do not appear on the code sheet.
const Named CODES[] = {
    {'.', "grass"},    {',', "flowers"},  {'g', "dark"},     {'#', "tree"},     {'D', "dead"},
    {'H', "hedge"},    {'R', "road"},     {'q', "lane h"},   {'e', "lane v"},   {'z', "zebra"},
    {'_', "sidewalk"}, {'P', "plaza"},    {':', "path"},     {'W', "water"},    {'F', "fence"},
    {'G', "dark blk"}, {'L', "lamp"},     {'b', "bench"},    {'S', "sign"},     {'M', "mailbox"},
    {'f', "flowerbd"}, {'T', "grave"},    {'s', "sand"},     {'Y', "palm"},     {'U', "umbrella"},
    {'O', "ocean"},    {'K', "boardwk"},  {'k', "towel"},    {'n', "castle"},   {'h', "hydrant"},
    {'c', "cone"},     {'V', "vending"},  {'j', "planter"},  {'=', "cobble"},   {'@', "warp pad"},
    {'^', "arch"},     {'x', "unknown"},
};

// A whole grid painted as the walking scene will: ground in reading order ("#"
// beyond the edge), then the tall objects by sort line. Set GROUND first. A map's
// ground sheet (Pixelbrook's, say) is this with the map's rows.
Surface render_area(const std::vector<std::string>& rows, int frame) {
    // The surface is as wide as the longest row, so grids with rows of different lengths still
    // fit.
    std::size_t w = 0;
    for (const auto& r : rows) w = std::max(w, r.size());
    Surface area(16 * static_cast<int>(w), 16 * static_cast<int>(rows.size()), false);
    // All ground goes down before any tall object, so objects overlap the tiles next to them.
    tl::paint_grid(area, rows, frame);
    for (const auto& o : tl::grid_objects(rows)) area.blit(*o.sprite, o.x, o.y);
    return area;
}

// Writes the sheet as-is and a zoomed copy with "_x<zoom>" in its name, for example
// tiles_codes.png and tiles_codes_x3.png.
void write_both(const Surface& sheet, const std::string& out_dir, const std::string& name, int zoom) {
    write_png(sheet, out_dir + "/" + name + ".png");
    write_png(scale_by(sheet, zoom), out_dir + "/" + name + "_x" + std::to_string(zoom) + ".png");
}

struct Scene {
    const char* title;
    const char* ground;
    std::vector<std::string> rows;
};

// The scene list is built once on first call. Each scene names the ground that tl::GROUND is set
// to before its rows are painted.
const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = {
        {"park, pond, hedges, fences, graves", "grass",
         {
             ".,..#....,,...HHHHH...",
             "...........H........M.",
             ".FFFFF..#..H...H......",
             "...........H.....,f.b.",
             ".F..::::::::::::::::..",
             "....:WWWW......S..:...",
             "....WWWWWW........:...",
             "...WWWWWWWW...ggDggggg",
             "....WWWWW.....gTgTgDg.",
             ".W..,..:W:....gggg#gg.",
             "..##...::.....@.......",
             "......................",
         }},
        {"street crossing, curbs, lamps", "grass",
         {
             ".,..____eR____..,.",
             "....__L_eR_L__....",
             "______h_eR________",
             "qqqqqqqqzzqqqqqqqq",
             "RRRRRRRRzzRRRcRRRR",
             "________eR__b___L_",
             "........eR..M.....",
         }},
        {"city plaza", "city",
         {
             "__________________",
             "PPPPj_PPPP_PPPPjPP",
             "PPVPP_PPLP_PbPPPPP",
             "PPPPP_P@PP_PPPSPVP",
             "jPPPPhPPPP_PPPPPPj",
         }},
        {"beach, boardwalk, pier, sea", "sand",
         {
             "sssYsssssUsssssYsss",
             "ssssssssksssssssUss",
             "sYsssnsssssssVssksn",
             "KKKKKKKKKKKKKKKKKKK",
             "sssssssKsssss@sssss",
             "sssssssKssssbssssss",
             "OOOOOOOKOOOOOOOOOOO",
             "OOOOOOOKOOOOOOOOOOO",
             "OOOOOOOOOOOOOOOOOOO",
         }},
        {"cobbled town, arch, pads", "grass",
         {
             "..#.......#...",
             "......^.......",
             "..====@====...",
             "..=...:...=.,.",
             "..=.::@::.=...",
             "..====P====...",
             "..#.g@g...T.#.",
         }},
        {"cases: lone pond, path corner, lone hedge, stacks", "grass",
         {
             "...:.......:..F.",
             ".W.W..H..WW:..F.",
             "......H..WW...FF",
             "..H...H.........",
             "..H...W:..FKFs..",
             "................",
         }},
    };
    return all;
}

}  // namespace

// With the 37 entries in CODES and 8 columns, rows = (37 + 7) / 8 = 5, so the sheet is 576 by 310
// pixels.
ZT_SHOT(tiles_codes) {
    const int cw = 72, ch = 62, cols = 8;
    const int n = static_cast<int>(std::size(CODES));
    const int rows = (n + cols - 1) / cols;
    Surface sheet(cols * cw, rows * ch, false);
    sheet.fill(BG);
    // Ground is fixed to grass so every code is shown against the same default neighbours.
    tl::GROUND = "grass";
    for (int i = 0; i < n; ++i) {
        const int cx = (i % cols) * cw, cy = (i / cols) * ch;
        const std::string label = std::string(1, CODES[i].code) + " " + CODES[i].name;
        gfx::text(sheet, label, cx + 3, cy + 2, INK);
        // Each frame on its own little surface with the tile at the same place, so the
        // two copies share their details and differ only where the tile animates.
        for (int frame = 0; frame < 2; ++frame) {
            Surface cell(32, 48, false);
            cell.fill(BG);
            // Putting the tile at (8, 30) in a 32 by 48 cell leaves 30 pixels above it for a tall
            // object. The two frame cells sit 32 pixels apart inside the 72-pixel column.
            const int tx = 8, ty = 30;
            tl::draw_outdoor_tile(cell, CODES[i].code, tx, ty, frame);
            // The object is looked up at (0, 0) and offset from the tile's spot. The same object
            // is drawn on both frames, so only the ground tile can differ between them.
            if (auto obj = tl::outdoor_object(CODES[i].code, 0, 0)) cell.blit(*obj->sprite, tx + obj->x, ty + obj->y);
            sheet.blit(cell, cx + 4 + 32 * frame, cy + 12);
        }
    }
    write_both(sheet, out_dir, "tiles_codes", 3);
}

// The first pass sizes the sheet. Width fits two copies of the widest scene plus 12 pixels of
// margin and gap; the first scene's 22 columns give 2 * 352 + 12 = 716. Height adds each scene's
// rows plus 14 pixels for its title and gap. Only rows[0] sets a scene's width.
ZT_SHOT(tiles_scenes) {
    int width = 0, height = 0;
    for (const Scene& sc : scenes()) {
        width = std::max(width, 2 * 16 * static_cast<int>(sc.rows[0].size()) + 12);
        height += 16 * static_cast<int>(sc.rows.size()) + 14;
    }
    Surface sheet(width, height, false);
    sheet.fill(BG);
    int y = 0, index = 0;
    for (const Scene& sc : scenes()) {
        // Ground is set per scene because the scenes use different ground types.
        tl::GROUND = sc.ground;
        gfx::text(sheet, sc.title, 4, y + 3, INK);
        const int w = 16 * static_cast<int>(sc.rows[0].size()), h = 16 * static_cast<int>(sc.rows.size());
        for (int frame = 0; frame < 2; ++frame) {
            const Surface area = render_area(sc.rows, frame);
            // Frame 1 sits w + 4 pixels to the right of frame 0, on the same line.
            sheet.blit(area, 4 + frame * (w + 4), y + 12);
            // Each frame of each scene is also written alone at 3x, numbered by scene index and
            // frame.
            write_png(scale_by(area, 3), out_dir + "/tiles_scene" + std::to_string(index) + "_f" +
                                             std::to_string(frame) + "_x3.png");
        }
        ++index;
        y += h + 14;
    }
    // Ground goes back to grass so later shots start from the default.
    tl::GROUND = "grass";
    write_both(sheet, out_dir, "tiles_scenes", 3);
}

ZT_SHOT(tiles_sprites) {
    namespace ex = zt::tiles_extra;
    // Thirteen sprites. Each sits in a 36-pixel slot, centred across the slot, with every bottom
    // resting at y=42 on a 44-pixel-high strip. The strip is 468 by 44 pixels and 1872 by 176
    // after the 4x scale.
    const std::vector<gfx::Image> sprites = {
        tl::tree_sprite(0),      tl::tree_sprite(1),      tl::dead_tree_sprite(),  tl::lamp_sprite(),
        ex::palm_sprite(0),      ex::palm_sprite(1),      ex::umbrella_sprite(0),  ex::umbrella_sprite(1),
        ex::umbrella_sprite(2),  ex::umbrella_sprite(3),  ex::planter_sprite(),    ex::arch_sprite(),
        ex::gate_sprite(),
    };
    Surface sheet(static_cast<int>(sprites.size()) * 36, 44, false);
    sheet.fill(Color(104, 198, 86));
    for (std::size_t i = 0; i < sprites.size(); ++i)
        sheet.blit(*sprites[i], static_cast<int>(i) * 36 + (36 - sprites[i]->width()) / 2,
                   42 - sprites[i]->height());
    write_png(scale_by(sheet, 4), out_dir + "/tiles_sprites.png");
}
