// card_focus.png: a few cards looked at closely: the face and the field card at 3x and
// the art on its own backdrop at 6x. ZT_FOCUS="id id ..." picks the cards; by default
// the arts that are hardest to read (dark figures, details near the HP badge).
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cards/cardart.hpp"
#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/gfx.hpp"
#include "shots.hpp"

using namespace zt;

ZT_SHOT(cardfocus) {
    std::string list =
        "cube_hopper core_cannon minotaur shell_tyrant ufo_saucer blow_cart wisp_lantern "
        "bit_quest bit_blast hero_legend mine_sweeper bomb_block night_bat pixel_reaper";
    if (const char* env = std::getenv("ZT_FOCUS")) list = env;
    std::vector<std::string> ids;
    std::istringstream in(list);
    for (std::string id; in >> id;) ids.push_back(id);
    const int cell_w = 3 * 96 + 3 * 40 + 6 * 16 + 40, cell_h = 3 * 132 + 24;
    const int cols = 2, rows = (static_cast<int>(ids.size()) + cols - 1) / cols;
    Surface sheet(cols * cell_w, rows * cell_h, false);
    sheet.fill(Color(44, 42, 62));
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
        const cards::CardDef& def = cards::get(ids[i]);
        const int x = (i % cols) * cell_w + 8, y = (i / cols) * cell_h + 8;
        Surface face = scale_by(*cardrender::card_face(def.id), 3);
        sheet.blit(face, x, y);
        Surface mini = scale_by(*cardrender::card_mini(def.id), 3);
        const int mx = x + face.width() + 8;
        sheet.blit(mini, mx, y);
        Surface bg = scale_by(*cardrender::art_bg(def.kind, def.genre, 16, 16), 6);
        bg.blit(*cardrender::art(def.id, 6), 0, 0);
        sheet.blit(bg, mx, y + mini.height() + 8);
        gfx::text(sheet, def.id, mx, y + mini.height() + 16 + bg.height(), gfx::WHITE);
    }
    write_png(sheet, out_dir + "/card_focus.png");
}

// card_faces_top.png: the top of every sprite's face at 2x (name bar, art and HP
// badge), to check that no art hides its defining detail under the badge.
ZT_SHOT(cardtops) {
    std::vector<std::string> ids;
    for (const std::string& id : cards::ORDER)
        if (cards::get(id).kind == "sprite") ids.push_back(id);
    const int cols = 8, cw = 2 * 96 + 6, ch = 2 * 66 + 6;
    const int rows = (static_cast<int>(ids.size()) + cols - 1) / cols;
    Surface sheet(cols * cw, rows * ch, false);
    sheet.fill(Color(44, 42, 62));
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
        Surface face = scale_by(*cardrender::card_face(ids[i]), 2);
        sheet.blit(crop(face, Rect{0, 0, face.width(), 2 * 66}), (i % cols) * cw, (i / cols) * ch);
    }
    write_png(sheet, out_dir + "/card_faces_top.png");
}
