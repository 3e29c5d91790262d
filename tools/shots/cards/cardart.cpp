// card_art.png: every card's art shaded, at scale 4, in catalogue order and labelled
// with its id; below them the six genre icons at scale 4.
#include "cards/cardart.hpp"
#include "cards/cards.hpp"
#include "shell/gfx.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shots.hpp"

using namespace zt;

// Each catalogue card gets an 84 by 80 cell on a ten-column grid, and the genre icons go in one
// extra strip below the last row of art.
ZT_SHOT(cardart) {
    const int cols = 10, cell_w = 84, cell_h = 80, scale = 4;
    // Ceiling division so a partly filled last row still counts: 25 ids give (25 + 9) / 10 = 3
    // rows.
    const int art_rows = (static_cast<int>(cards::ORDER.size()) + cols - 1) / cols;
    // The 52 pixels below the art rows hold the icon strip, and 8 more give margins.
    Surface sheet(cols * cell_w + 8, art_rows * cell_h + 52 + 8, false);
    sheet.fill(Color(44, 42, 62));
    int i = 0;
    for (const std::string& id : cards::ORDER) {
        const int x = 4 + (i % cols) * cell_w, y = 4 + (i / cols) * cell_h;
        // The centring assumes the scaled art is 64 wide: (84 - 64) / 2 = 10, so the 68-wide panel
        // runs from x + 8 and leaves 2 pixels around the art at x + 10.
        sheet.fill(Color(70, 68, 96), Rect{x + (cell_w - 64) / 2 - 2, y, 68, 68});
        Surface art = scale_by(*gfx::shaded_sprite(cardart::ART().at(id)), scale);
        sheet.blit(art, x + (cell_w - 64) / 2, y + 2);
        // The id sits at y + 69, just under the 68-high panel.
        gfx::text(sheet, id, x + cell_w / 2, y + 69, gfx::WHITE, std::nullopt, gfx::Align::center);
        ++i;
    }
    int x = 8;
    // Starts 4 pixels below the last art row.
    const int y = 4 + art_rows * cell_h + 4;
    for (std::string_view g : {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK", "ANY"}) {
        Surface icon = scale_by(*gfx::shaded_sprite(cardart::icon_rows(g)), scale);
        sheet.blit(icon, x, y);
        gfx::text(sheet, g, x + 34, y + 10, gfx::WHITE);
        // A fixed 110-pixel pitch leaves room for each icon and its name to the right of it.
        x += 110;
    }
    write_png(sheet, out_dir + "/card_art.png");
}
