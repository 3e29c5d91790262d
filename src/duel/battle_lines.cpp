// Card description lines and their drawing.
#include "duel/battle_lines.hpp"

#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "shell/gfx.hpp"

namespace zt::battle {

namespace {
// The colour shared by flavour text and rule reminders.
constexpr Color FLAVOUR{90, 90, 120};
}

// Builds the lines from the card's kind. Any kind other than sprite, bit or stage is shown as a
// cheat card. Only attack lines carry a cost.
std::vector<Line> card_lines(std::string_view cid) {
    const cards::CardDef& d = cards::get(cid);
    std::vector<Line> out;
    if (d.kind == "sprite") {
        // BRAIN headings use a fixed colour, while every other genre takes GENRE_COLOR.at().
        Color head = d.genre == "BRAIN" ? Color(190, 120, 10) : cards::GENRE_COLOR.at(d.genre);
        out.push_back({"Lv" + std::to_string(d.level) + " " + d.genre + " sprite   HP " + std::to_string(d.hp), head, {}});
        if (d.evolves_from) out.push_back({"Levels up from " + cards::get(*d.evolves_from).name + ".", gfx::DARK, {}});
        if (d.ability) {
            out.push_back({"ABILITY: " + d.ability->name, Color(190, 30, 60), {}});
            out.push_back({"  " + d.ability_text(), Color(150, 50, 90), {}});
        }
        for (const cards::Attack& a : d.attacks) {
            std::string label = cards::dmg_label(a);
            // The cost stays with the attack line, so draw_lines() can draw cost icons after its
            // text.
            out.push_back({label.empty() ? a.name : a.name + " " + label, gfx::BLACK, a.cost});
            std::string desc = cards::describe(a);
            if (!desc.empty()) out.push_back({"  " + desc, Color(150, 70, 20), {}});
        }
        // The weakness is read into a string, with value_or("") used when it has none.
        std::string weak(d.weakness().value_or(""));
        out.push_back({"Weak to " + weak + " (+" + std::to_string(cards::WEAK_BONUS) + ").  Swap cost: " +
                           std::to_string(d.retreat) + ".",
                       gfx::DARK, {}});
        if (!d.flavor.empty()) out.push_back({d.flavor, FLAVOUR, {}});
    } else if (d.kind == "bit") {
        out.push_back({d.genre + " BIT", gfx::BLACK, {}});
        out.push_back({d.text, gfx::DARK, {}});
        out.push_back({"You may attach one bit per turn.", FLAVOUR, {}});
    } else if (d.kind == "stage") {
        out.push_back({"STAGE card", Color(16, 120, 104), {}});
        out.push_back({d.text, gfx::BLACK, {}});
        out.push_back({"One stage is in play for both players. Playing a new one replaces it. One stage per turn.",
                       gfx::DARK, {}});
        if (!d.flavor.empty()) out.push_back({d.flavor, FLAVOUR, {}});
    } else {
        out.push_back({"CHEAT card", Color(184, 82, 22), {}});
        out.push_back({d.text, gfx::BLACK, {}});
        if (!d.flavor.empty()) out.push_back({d.flavor, FLAVOUR, {}});
    }
    return out;
}

// Wraps each line to width w and stops before a row whose 8 px would pass max_y. Returns the y
// where the next row would start.
int draw_lines(Surface& surf, const std::vector<Line>& lines, int x, int y, int w, int max_y, int line_h) {
    for (const Line& entry : lines) {
        const std::vector<std::string> wrapped = gfx::FONT.wrap(entry.text, w);
        for (std::size_t i = 0; i < wrapped.size(); ++i) {
            if (y + 8 > max_y) return y;
            int end = gfx::FONT.draw(surf, wrapped[i], x, y, entry.color);
            // Cost icons go only on the first wrapped row, 5 px after the drawn text ends.
            if (i == 0 && entry.cost) cardrender::draw_cost(surf, *entry.cost, end + 5, y);
            y += line_h;
        }
    }
    return y;
}

}  // namespace zt::battle
