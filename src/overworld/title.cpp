#include "overworld/title.hpp"

#include <cmath>

#include <memory>

#include "cards/decks.hpp"
#include "overworld/overworld.hpp"
#include "platform/mathx.hpp"
#include "shell/audio.hpp"
#include "state/state.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"

namespace zt::title {

Title::Title(app::App& app_) : Scene(app_) {}

void Title::enter() {
    t = 0.0;
    audio::play_music("title");
}

void Title::update(double dt, inputs::Input& inp) {
    t += dt;
    const int n = int(std::size(OPTIONS));
    if (inp.pressed[inputs::Action::up]) sel = floormod(sel - 1, n);
    if (inp.pressed[inputs::Action::down]) sel = floormod(sel + 1, n);
    if (!inp.pressed[inputs::Action::a]) return;
    if (sel == 0) new_game();
    else app.running = false;
}

void Title::new_game() {
    // Until the name entry and Mom's first morning exist the new player gets a deck
    // here, so the house door lets them out.
    auto st = std::make_shared<state::GameState>();
    const decks::Starter& starter = decks::STARTERS.at("jump");
    st->starter = starter.key;
    st->deck = starter.cards;
    for (const std::string& cid : st->deck) st->add_card(cid);
    st->flags.insert("intro");
    app.state = st;
    app.reset_to(std::make_shared<overworld::Overworld>(app));
}

void Title::draw(Surface& surf) {
    const int W = config::W, H = config::H;
    surf.fill(gfx::NAVY);
    for (int i = 0; i < 24; ++i) {   // a fixed field of stars
        int sx = (i * 97 + 13) % W, sy = (i * 53 + 7) % (H - 40);
        surf.set(sx, sy, gfx::LIGHT);
    }
    int y = 52 + int(std::lround(2.0 * std::sin(t * 2.0)));
    gfx::big_text(surf, "ZENTORRA", W / 2, y, gfx::YELLOW, 4, gfx::C('P'), gfx::Align::center);
    for (int i = 0; i < int(std::size(OPTIONS)); ++i)
        gfx::big_text(surf, OPTIONS[i], W / 2, 136 + 22 * i, i == sel ? gfx::YELLOW : gfx::WHITE, 2,
                      gfx::BLACK, gfx::Align::center);
    gfx::cursor_arrow(surf, W / 2 - 64, 138 + 22 * sel, gfx::ORANGE);
}

}  // namespace zt::title
