#pragma once
// The card binder the pause menu opens: one page per card set in play, the page's
// cards in a 9-wide grid (found ones in colour with their counts, the rest as dark
// silhouettes), and the selected card's face and details on the right. Reads the state
// only; pops itself behind a fade.
//
//     app.push(std::make_shared<binder::Collection>(app), true);
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app.hpp"
#include "platform/surface.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::binder {

// Every set in release order that is out, or of which the player owns a card.
std::vector<std::string> binder_sets(const state::GameState& st);

// The selected card's arcade line: "ARCADE: " and the machines it stars in, upper case,
// joined by " + "; a machine that would run past the details box starts a second line.
// Empty for a card in no machine.
std::vector<std::string> arcade_lines(std::string_view cid);

// The holo frame's colours, one step further per card and per eighth of a second.
inline constexpr std::array<Color, 6> HOLO_COLORS{{
    {255, 80, 80}, {255, 170, 60}, {255, 236, 80}, {100, 230, 120}, {90, 200, 255}, {170, 110, 255},
}};

class Collection : public app::Scene {
public:
    explicit Collection(app::App& app);

    static constexpr int COLS = 9;   // cards per grid row
    static constexpr int ROWS = 6;   // grid rows shown

    const state::GameState& st;
    std::vector<std::string> sets;   // taken at opening
    int page = 0;
    std::vector<std::string> ids;    // the page's cards, bits left out
    int sel = 0;
    int top = 0;                     // first grid row shown
    double t = 0;                    // seconds since opening
    std::vector<std::string> sfx_log;

    int pages() const { return int(sets.size()); }
    bool found(const std::string& cid) const;

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;
    void sfx(const std::string& name);

private:
    void draw_cell(Surface& surf, int i, int x, int y);
    void draw_selected(Surface& surf);
};

}  // namespace zt::binder
