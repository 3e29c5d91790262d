#include "overworld/title.hpp"

#include <cmath>

#include "shell/audio.hpp"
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
    // The only entry so far is QUIT.
    if (inp.pressed[inputs::Action::a]) app.running = false;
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
    gfx::big_text(surf, "QUIT", W / 2, 150, gfx::WHITE, 2, gfx::BLACK, gfx::Align::center);
    gfx::cursor_arrow(surf, W / 2 - 40, 152, gfx::ORANGE);
}

}  // namespace zt::title
