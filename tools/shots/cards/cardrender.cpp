// Card images.
// card_faces.png: every face in catalogue order, then a few holo faces at several phases.
// card_minis.png: every field card in catalogue order, plain and (second block) holo.
// card_backs.png: backs at every size in use, the genre and type icons, the set
//   symbols and rarity marks, and every backdrop at both sizes.
// Sheets are written at 2x so single pixels can be checked.
#include <string>
#include <vector>

#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "shell/gfx.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shots.hpp"

using namespace zt;
using namespace zt::cardrender;

namespace {

// All three sheets share this background, so the cards' own edges stand out against it.
const Color SHEET_BG(34, 32, 52);

// Every layout coordinate in this file is at 1x, because the whole sheet is doubled only when it
// is written.
void save(const Surface& s, const std::string& path) { write_png(scale_by(s, 2), path); }

void label(Surface& s, std::string_view t, int x, int y) { gfx::tiny(s, t, x, y, gfx::LIGHT); }

}  // namespace

ZT_SHOT(cardrender) {
    // Both the faces sheet and the field-card sheet walk this same list, so cell numbers match
    // catalogue positions.
    const std::vector<std::string>& ids = cards::ORDER.ids();

    // ---- faces ----
    {
        // Each pair is a card id and a time passed to card_face, and the label shows which foil
        // phase that time maps to.
        const std::vector<std::pair<std::string, double>> holo{
            {"super_plumber", 0.0}, {"super_plumber", 0.5}, {"super_plumber", 1.0},
            {"mothership", 0.25}, {"bit_spook", 0.75}, {"boss_arena", 1.5}, {"cheat_device", 1.25}};
        // The extra 12 pixels under each face leave room for its label.
        const int cols = 12, cw = FULL_W + 6, ch = FULL_H + 12;
        // The holo faces are counted in, so the grid simply continues after the last catalogue
        // face.
        const int count = static_cast<int>(ids.size() + holo.size());
        const int rows = (count + cols - 1) / cols;
        Surface sheet(cols * cw + 6, rows * ch + 6, false);
        sheet.fill(SHEET_BG);
        int i = 0;
        for (const std::string& id : ids) {
            const int x = 6 + (i % cols) * cw, y = 6 + (i / cols) * ch;
            sheet.blit(*card_face(id), x, y);
            // The labels are 1-based catalogue positions.
            label(sheet, std::to_string(i + 1), x, y + FULL_H + 2);
            ++i;
        }
        // i is not reset, so the holo faces follow on in the same grid.
        for (const auto& [id, t] : holo) {
            const int x = 6 + (i % cols) * cw, y = 6 + (i / cols) * ch;
            sheet.blit(*card_face(id, true, t), x, y);
            label(sheet, "HOLO P" + std::to_string(foil_phase(t)), x, y + FULL_H + 2);
            ++i;
        }
        save(sheet, out_dir + "/card_faces.png");
    }

    // ---- field cards ----
    {
        const int cols = 15, cw = MINI_W + 4, ch = MINI_H + 4;
        const int rows = (static_cast<int>(ids.size()) + cols - 1) / cols;
        // There are two stacked blocks of rows * ch; the extra 20 pixels cover the 12-pixel gap
        // between them plus margins.
        Surface sheet(cols * cw + 4, 2 * rows * ch + 20, false);
        sheet.fill(SHEET_BG);
        for (int pass = 0; pass < 2; ++pass) {
            // The holo block starts rows * ch + 12 below the first, and its heading is drawn 9
            // pixels above it.
            const int top = 4 + pass * (rows * ch + 12);
            if (pass == 1) label(sheet, "HOLO: PHASES 0 TO 15", 4, top - 9);
            int i = 0;
            for (const std::string& id : ids) {
                const int x = 4 + (i % cols) * cw, y = top + (i / cols) * ch;
                // The holo time cycles through 16 values in steps of 0.125: i = 0 gives 0, i = 9
                // gives 1.125 and i = 15 gives 1.875.
                sheet.blit(pass == 0 ? *card_mini(id) : *card_mini(id, true, (i % 16) / 8.0), x, y);
                ++i;
            }
        }
        save(sheet, out_dir + "/card_minis.png");
    }

    // ---- backs, icons, symbols, backdrops ----
    {
        // The size is fixed: backs along the top, icons and marks on the left, and backdrops to
        // the right from x = 300.
        Surface sheet(560, 440, false);
        sheet.fill(SHEET_BG);
        int x = 6;
        // Each back's size label sits at y = 6 above the back at y = 14, and x steps by the width
        // plus 8.
        for (auto [w, h] : std::vector<std::pair<int, int>>{{44, 58}, {42, 54}, {79, 100}, {100, 140}}) {
            sheet.blit(*back(w, h), x, 14);
            label(sheet, std::to_string(w) + "X" + std::to_string(h), x, 6);
            x += w + 8;
        }
        // Icons: genres, ANY, cheat and stage marks, a cost row.
        int y = 168;
        label(sheet, "ICONS", 6, y - 8);
        x = 6;
        for (std::string_view g : {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK", "ANY"}) {
            sheet.blit(*icon(g), x, y);
            x += 10;
        }
        // After the six 10-pixel genre icons x is 66, so the list icons land at 70 and 80 and the
        // cost row at 94.
        sheet.blit(*list_icon("potion"), x + 4, y);
        sheet.blit(*list_icon("lava_level"), x + 14, y);
        draw_cost(sheet, {"JUMP", "JUMP", "ANY", "SPOOK"}, x + 28, y);
        // The same at 3x.
        x = 6;
        for (std::string_view g : {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK", "ANY"}) {
            sheet.blit(scale_by(*icon(g), 3), x, y + 72);
            x += 24;
        }
        for (std::string_view id : {"potion", "lava_level"}) {
            sheet.blit(scale_by(*list_icon(id), 3), x, y + 72);
            x += 24;
        }
        // Set symbols and rarity marks on a ribbon colour.
        y = 186;
        label(sheet, "SETS AND RARITY", 6, y - 8);
        // This ribbon and the marks surface below use the same lightened red, so both copies are
        // seen on identical ground.
        sheet.fill(gfx::lighten(Color(236, 50, 66), 0.55), Rect{4, y - 1, 80, 11});
        x = 6;
        for (std::string_view set : cards::SETS) {
            set_symbol(sheet, set, x, y);
            x += 12;
        }
        for (std::string_view r : {"C", "U", "R"}) {
            rarity_icon(sheet, r, x + 2, y + 1);
            x += 12;
        }
        // The same row is drawn again on its own small surface so it can be enlarged by 3 without
        // enlarging the whole sheet.
        Surface marks(84, 11, false);
        marks.fill(gfx::lighten(Color(236, 50, 66), 0.55));
        x = 2;
        for (std::string_view set : cards::SETS) {
            set_symbol(marks, set, x, 1);
            x += 12;
        }
        for (std::string_view r : {"C", "U", "R"}) {
            rarity_icon(marks, r, x + 2, 2);
            x += 12;
        }
        // At 3x the 84 by 11 strip becomes 252 by 33, placed 14 pixels below the 1x row.
        sheet.blit(scale_by(marks, 3), 6, y + 14);
        // Backdrops.
        struct Bg {
            std::string_view kind, genre, name;
        };
        const std::vector<Bg> bgs{{"sprite", "JUMP", "SPRITE JUMP"},   {"sprite", "BLAST", "SPRITE BLAST"},
                                  {"sprite", "BRAIN", "SPRITE BRAIN"}, {"sprite", "QUEST", "SPRITE QUEST"},
                                  {"sprite", "SPOOK", "SPRITE SPOOK"}, {"bit", "QUEST", "BIT"},
                                  {"cheat", "ANY", "CHEAT"},           {"stage", "JUMP", "STAGE JUMP"},
                                  {"stage", "BLAST", "STAGE BLAST"},   {"stage", "BRAIN", "STAGE BRAIN"},
                                  {"stage", "QUEST", "STAGE QUEST"},   {"stage", "SPOOK", "STAGE SPOOK"},
                                  {"stage", "ANY", "STAGE ARENA"},     {"other", "ANY", "OTHER"}};
        const int bx0 = 300;
        for (std::size_t i = 0; i < bgs.size(); ++i) {
            // There are two columns at x = 300 and 430 with a 60-pixel row pitch; 14 backdrops
            // give 7 rows, the last ending at 374 + 50 = 424, inside the 440-high sheet.
            const int bx = bx0 + int(i % 2) * 130, by = 14 + int(i / 2) * 60;
            label(sheet, bgs[i].name, bx, by - 8 + 2);
            sheet.blit(*art_bg(bgs[i].kind, bgs[i].genre, 90, 50), bx, by);
        }
        // The small backdrops beside them.
        for (std::size_t i = 0; i < bgs.size(); ++i) {
            // There are seven small backdrops per row at a 40-pixel pitch, on rows at y = 282 and
            // 338.
            const int bx = 6 + int(i % 7) * 40, by = 282 + int(i / 7) * 56;
            // The names are cut to 9 characters so they fit the 36-wide backdrops.
            label(sheet, bgs[i].name.substr(0, 9), bx, by - 7);
            sheet.blit(*art_bg(bgs[i].kind, bgs[i].genre, 36, 34), bx, by);
        }
        save(sheet, out_dir + "/card_backs.png");
    }
}
