/*
 * Shows the animated intro before a duel and then hands over to the duel itself. The constructor
 * builds both portraits, enter starts boss or battle music depending on the leader flag, and draw
 * animates the split screen from the elapsed time t. update advances t, and after 2.6 seconds, or
 * on A after 0.5, it builds the BattleScene from the stored opponent data once and replaces this
 * scene with a black fade.
 */
#include "duel/versus.hpp"

#include <algorithm>
#include <utility>

#include "shell/crew_faces.hpp"
#include "platform/draw.hpp"
#include "platform/transform.hpp"
#include "shell/audio.hpp"
#include "shell/chars.hpp"
#include "shell/gfx.hpp"
#include "state/state.hpp"

namespace zt::battle {

using gfx::Align;

VersusIntro::VersusIntro(app::App& app_, world::NPC npc_, std::vector<std::string> opp_deck_, int prizes_,
                         std::function<void(bool)> on_end_, bool leader_)
    : Scene(app_),
      npc(std::move(npc_)),
      opp_deck(std::move(opp_deck_)),
      prizes(prizes_),
      on_end(std::move(on_end_)),
      leader(leader_),
      p1(chars::portrait(chars::PLAYER_LOOK, 5)) {
    // A friend shows the story's face, looking out as drawn; anyone else faces the player.
    if (npc.extra.friend_)
        p2 = crew_faces::portrait(*npc.extra.friend_, 4);
    else
        p2 = flip(chars::portrait(npc.look, 5), true, false);
}

void VersusIntro::enter() {
    music_asked = leader ? "boss" : "battle";
    audio::play_music(music_asked);
}

void VersusIntro::update(double dt, inputs::Input& inp) {
    t += dt;
    // Once the duel exists or a transition is running, input is ignored, so only one BattleScene
    // is ever built.
    if (duel || app.transitioning()) return;
    if (t > 2.6 || (inp.pressed[inputs::Action::a] && t > 0.5)) {
        // The duel's engine, seed and deal are made now, not at the fade's change.
        duel = std::make_shared<BattleScene>(app, npc, opp_deck, prizes, on_end, leader);
        app.replace(duel, true, app::BLACK_FADE);
    }
}

void VersusIntro::draw(Surface& surf) {
    const Color c = leader ? Color(236, 50, 66) : Color(44, 112, 240);
    // Each channel is darkened by 40 and clamped at 0 to give the second checker colour.
    const Color c2(std::max(0, c.r - 40), std::max(0, c.g - 40), std::max(0, c.b - 40));
    // The two halves scroll in opposite directions at 40 pixels per second.
    gfx::checker(surf, Rect{0, 0, 384, 108}, c, c2, 12, static_cast<int>(40 * t));
    gfx::checker(surf, Rect{0, 108, 384, 108}, Color(40, 30, 80), Color(60, 46, 110), 12,
                 static_cast<int>(-40 * t));
    surf.fill(Color(0, 0, 0), Rect{0, 106, 384, 4});

    // s rises from 0 to 1 over the first third of a second, sliding the player portrait from x =
    // -120 to 40 and the opponent from 344 to 184.
    const double s = std::min(1.0, 3 * t);
    const int x1 = static_cast<int>(-120 + 160 * s), x2 = static_cast<int>(344 - 160 * s);
    surf.blit(p1, x1, 114);
    surf.blit(p2, x2, 18);

    const std::string me = app.state ? app.state->name : std::string();
    gfx::big_text(surf, me, x1 + 90, 148, gfx::WHITE, 2, gfx::BLACK);
    gfx::big_text(surf, npc.name, x2 - 10, 40, gfx::WHITE, 2, gfx::BLACK, Align::right);
    if (!npc.title.empty())
        gfx::text(surf, upper(npc.title), x2 - 10, 62, gfx::YELLOW, gfx::BLACK, Align::right);

    if (t > 0.4) {
        // The scale alternates between 4 and 5 every eighth of a second, and y = 108 - 4k keeps
        // the text on the divider as it pulses.
        const int k = static_cast<int>(8 * t) % 2 == 1 ? 4 : 5;
        gfx::big_text(surf, "VS", 192, 108 - 4 * k, gfx::YELLOW, k, gfx::BLACK, Align::center);
    }
    gfx::text(surf, "First to " + std::to_string(prizes) + " KOs wins!", 192, 202, gfx::WHITE, gfx::BLACK,
              Align::center);
}

}  // namespace zt::battle
