/*
 * Shows the player's decor items. owned_ids picks the catalogue ids with a positive count, and the
 * scene lists them with placed and owned counts, next to the selected item's picture and
 * description. The id list is fixed when the scene is built, while counts are read from the state
 * on every draw. Update only scrolls, and either A or B closes the scene.
 */
#include "overworld/item_list.hpp"

#include "state/furniture.hpp"
#include "overworld/screen_kit.hpp"
#include "shell/audio.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"

namespace zt::item_list {

using inputs::Action;

// Walks furniture::ITEMS, so the order is the catalogue's, and an id absent from it is never
// listed even if owned.
std::vector<std::string> owned_ids(const state::GameState& st) {
    std::vector<std::string> out;
    for (const furniture::Item& it : furniture::ITEMS)
        if (st.items.value_or(it.id, 0) > 0) out.emplace_back(it.id);
    return out;
}

// st is bound before ids and lst, which are built from it. The list has exactly one row per owned
// id.
ItemList::ItemList(app::App& app_)
    : Scene(app_), st(*app_.state), ids(owned_ids(st)), lst(int(ids.size()), VISIBLE) {}

void ItemList::sfx(const std::string& name) {
    sfx_log.push_back(name);
    audio::sfx(name);
}

void ItemList::update(double dt, inputs::Input& inp) {
    t += dt;
    const int dy = inp.dir_repeat().second;
    // The blip plays only when the selection actually moved.
    if (dy != 0 && lst.move(dy)) sfx("blip");
    if (inp.pressed[Action::a] || inp.pressed[Action::b]) {
        sfx("back");
        app.pop(true);
    }
}

void ItemList::draw(Surface& surf) {
    screen_kit::backdrop(surf, Color(40, 90, 70), Color(46, 104, 80), t);
    gfx::window(surf, Rect{6, 6, 200, 204}, "cream");
    gfx::text(surf, "DECOR ITEMS", 16, 12, gfx::GREEN);
    // With no items, a notice is drawn where the rows would be.
    if (ids.empty()) {
        gfx::text(surf, "No items yet!", 16, 30, gfx::DARK);
        screen_kit::wrapped(surf, gfx::FONT, "Buy furniture at Retro Home or win it in duels.", 16, 44, 180, 11,
                            gfx::DARK);
    }
    const std::vector<int> rows = lst.rows();
    for (int k = 0; k < int(rows.size()); ++k) {
        const int i = rows[std::size_t(k)], y = 26 + 12 * k;
        const std::string& iid = ids[std::size_t(i)];
        if (i == lst.sel) surf.fill(Color(200, 240, 200), Rect{10, y - 1, 188, 12});
        gfx::text(surf, furniture::name(iid), 16, y + 1, gfx::BLACK);
        // Shows the placed count over the owned count, e.g. "1/3 PLACED" for three owned and one
        // in the room.
        gfx::tiny(surf,
                  std::to_string(st.placed_count(iid)) + "/" + std::to_string(st.items.value_or(iid, 0)) + " PLACED",
                  196, y + 2, gfx::DARK, std::nullopt, gfx::Align::right);
    }

    gfx::window(surf, Rect{214, 6, 164, 204}, "blue");
    // The preview and description need a selection to index, so they are skipped when nothing is
    // owned.
    if (!ids.empty()) {
        const std::string& iid = ids[std::size_t(lst.sel)];
        const Surface img = screen_kit::item_preview(iid);
        surf.blit(img, 296 - img.width() / 2, 26);
        screen_kit::wrapped(surf, gfx::FONT, furniture::desc(iid), 222, 126, 148, 11, gfx::WHITE);
    }
    gfx::text(surf, "Decorate using the PC", 296, 184, gfx::YELLOW, std::nullopt, gfx::Align::center);
    gfx::text(surf, "in your house!", 296, 195, gfx::YELLOW, std::nullopt, gfx::Align::center);
}

}  // namespace zt::item_list
