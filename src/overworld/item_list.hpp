#pragma once
// The pause menu's list of owned decor items: how many copies of each stand in the room,
// and the selected one's picture and description. Reads the state only; pops itself
// behind a fade.
//
//     app.push(std::make_shared<item_list::ItemList>(app), true);
#include <string>
#include <vector>

#include "shell/app.hpp"
#include "shell/ui.hpp"
#include "platform/surface.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::item_list {

// The ids with at least one copy owned, in catalogue order.
std::vector<std::string> owned_ids(const state::GameState& st);

class ItemList : public app::Scene {
public:
    explicit ItemList(app::App& app);

    static constexpr int VISIBLE = 15;

    const state::GameState& st;
    std::vector<std::string> ids;   // taken at opening
    ui::ScrollList lst;
    double t = 0;                   // seconds since opening
    std::vector<std::string> sfx_log;

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;
    void sfx(const std::string& name);
};

}  // namespace zt::item_list
