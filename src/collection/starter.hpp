#pragma once
// The new game's starter-deck choice: three panels, browsed left and right; taking a
// deck (after a YES/NO question) makes it the player's deck, gives its cards plus three
// extra cheats, and ends the scene behind a fade. There is no way back without a deck.
//
//     app.push(std::make_shared<starter::StarterSelect>(app, then), true);
//
// The choice is found in the state afterwards (`starter`, `deck`, `collection`); nothing
// is saved here.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app.hpp"
#include "platform/surface.hpp"

namespace zt::starter {

// The starter keys in panel order.
inline constexpr std::array<std::string_view, 3> KEYS = {"jump", "blast", "spook"};

// The genres of a starter's sprites, each once, in the order its first sprite stands.
std::vector<std::string> sprite_genres(std::string_view key);

class StarterSelect : public app::Scene, public std::enable_shared_from_this<StarterSelect> {
public:
    StarterSelect(app::App& app, app::Callback then);

    app::Callback then;
    int sel = 0;
    double t = 0;
    bool done = false;

    // Every effect name played, in order (the sound check of the tests).
    std::vector<std::string> sfx_log;

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;

    // Gives the starter of that key and ends the scene.
    void pick(std::string_view key);

    // The panel's place: raised when selected.
    Rect panel_rect(int k) const;

private:
    void play(const std::string& sfx);
};

}  // namespace zt::starter
