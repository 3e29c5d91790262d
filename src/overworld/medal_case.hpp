#pragma once
// The medal case the pause menu opens: one page per Wilds region the player can reach,
// with that region's five medals, their leaders and towns, and the player's record.
// Reads the state only; pops itself behind a fade.
//
//     app.push(std::make_shared<medal_case::MedalCase>(app), true);
#include <string>
#include <vector>

#include "shell/app.hpp"
#include "platform/surface.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::medal_case {

// The page the case opens on: the region the player stands in out in the Wilds when
// it is reachable, else the first.
int start_region(const state::GameState& st, int last);

// The four record lines under the medals.
std::vector<std::string> record_lines(const state::GameState& st);

class MedalCase : public app::Scene {
public:
    explicit MedalCase(app::App& app);

    const state::GameState& st;
    int last = 0;   // the highest region index reachable
    int k = 0;      // the region shown
    double t = 0;   // seconds since opening
    std::vector<std::string> sfx_log;

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;
    void sfx(const std::string& name);
};

}  // namespace zt::medal_case
