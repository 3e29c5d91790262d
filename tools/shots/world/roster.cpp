// roster.png: every fixed person by map, in roster order: the look at 3x facing its
// way, the name below and the title under it.
#include <string>
#include <vector>

#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/chars.hpp"
#include "shell/gfx.hpp"
#include "shots.hpp"
#include "world/world.hpp"

using namespace zt;

ZT_SHOT(roster) {
    world::load();
    std::vector<std::string> maps;
    // Maps are listed in the order each one first appears in the roster, so the sections follow
    // roster order.
    for (const world::NPCPtr& n : world::NPCS)
        if (std::find(maps.begin(), maps.end(), n->map) == maps.end()) maps.push_back(n->map);
    const int cols = 8, cw = 92, ch = 76;
    int rows = 0;
    for (const std::string& m : maps) {
        int count = 0;
        for (const world::NPCPtr& n : world::NPCS) count += n->map == m;
        // Each map takes a ceiling of count over 8 rows; for example, 9 people need 2 rows. This
        // sum sizes the sheet before anything is drawn.
        rows += (count + cols - 1) / cols;
    }
    // The extra 100 pixels on the left hold the map-name column. People start at x=100.
    Surface sheet(cols * cw + 100, rows * ch + 8, false);
    sheet.fill(Color(44, 42, 62));
    int y = 4;
    for (const std::string& m : maps) {
        gfx::text(sheet, m, 4, y + 20, gfx::WHITE);
        int i = 0;
        for (const world::NPCPtr& n : world::NPCS) {
            if (n->map != m) continue;
            const int x = 100 + (i % cols) * cw, yy = y + (i / cols) * ch;
            sheet.fill(Color(88, 150, 80), Rect{x + 22, yy, 48, 48});
            // Draws frame 0 of the person's facing, scaled 3x, over a 48 by 48 green square.
            sheet.blit(scale_by(*chars::frames(n->look)->at(n->facing)[0], 3), x + 22, yy);
            gfx::tiny(sheet, n->name, x + cw / 2, yy + 52, gfx::WHITE, std::nullopt, gfx::Align::center);
            if (!n->title.empty())
                gfx::tiny(sheet, n->title, x + cw / 2, yy + 60, gfx::C('3'), std::nullopt, gfx::Align::center);
            ++i;
        }
        // Moves down by the rows this map used, with the same ceiling as the sizing pass, so
        // sections never overlap.
        y += ((i + cols - 1) / cols) * ch;
    }
    write_png(sheet, out_dir + "/roster.png");
}
