/*
 * Shows the starter decks in `KEYS` as a row of panels for the player to pick one. Left and right
 * move `sel` with wraparound, and Z opens a yes/no prompt. On yes, `pick` writes the chosen deck
 * into the game state, adds its cards and the extra cards to the collection, and pops the scene
 * with a fade. `sprite_genres` supplies the genre icons drawn along each panel's foot.
 */
#include "collection/starter.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "shell/audio.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "platform/mathx.hpp"

namespace zt::starter {

namespace {

using gfx::Align;
constexpr int PANEL_W = 112, PANEL_H = 150, INSET = 4;
// Cards added to the collection alongside every starter, whichever deck is chosen.
constexpr const char* EXTRA_CHEATS[] = {"speed_run", "potion", "warp_pipe"};

}  // namespace

// Collects the genres of the deck's sprite cards, each genre once, in order of first appearance.
std::vector<std::string> sprite_genres(std::string_view key) {
    std::vector<std::string> out;
    for (const std::string& cid : decks::STARTERS.at(key).cards) {
        const cards::CardDef& def = cards::get(cid);
        if (def.kind != "sprite") continue;
        if (std::find(out.begin(), out.end(), def.genre) == out.end()) out.push_back(def.genre);
    }
    return out;
}

StarterSelect::StarterSelect(app::App& app_, app::Callback then_) : Scene(app_), then(std::move(then_)) {
    if (!app.state) throw std::logic_error("a starter is chosen into a game state");
}

void StarterSelect::play(const std::string& sfx) {
    sfx_log.push_back(sfx);
    audio::sfx(sfx);
}

// Panels are 124 px apart from x 12, and the selected one is raised 6 px.
Rect StarterSelect::panel_rect(int k) const { return {12 + 124 * k, k == sel ? 32 : 38, PANEL_W, PANEL_H}; }

void StarterSelect::update(double dt, inputs::Input& inp) {
    t += dt;
    // After a pick, input is ignored while `t` keeps the background moving during the fade.
    if (done) return;
    const int dx = inp.dir_repeat().first;
    if (dx != 0) {
        // `floormod` wraps the selection, so left from the first panel goes to the last.
        sel = floormod(sel + dx, int(KEYS.size()));
        play("blip");
    }
    if (inp.pressed[inputs::Action::a]) {
        const std::string key(KEYS[std::size_t(sel)]);
        // If the scene is gone when the answer arrives, `lock` fails and the choice does nothing.
        std::weak_ptr<StarterSelect> self = weak_from_this();
        ui::yes_no(app, "Take the " + decks::STARTERS.at(key).name + " deck?", [self, key] {
            if (auto s = self.lock()) s->pick(key);
        });
    }
}

void StarterSelect::pick(std::string_view key) {
    state::GameState& st = *app.state;
    const decks::Starter& starter = decks::STARTERS.at(key);
    st.starter = std::string(key);
    // The deck is replaced by the starter's list, and each entry is added to the collection, so a
    // card listed twice is added twice.
    st.deck = starter.cards;
    for (const std::string& cid : st.deck) st.add_card(cid);
    for (const char* cid : EXTRA_CHEATS) st.add_card(cid);
    // `done` is set before the pop so no further input reaches `update` during the fade.
    done = true;
    play("medal");
    app.pop(true, app::BLACK_FADE, then);
}

void StarterSelect::draw(Surface& surf) {
    gfx::checker(surf, surf.rect(), Color(30, 26, 70), Color(40, 34, 90), 16, int(10 * t));
    gfx::big_text(surf, "CHOOSE YOUR STARTER DECK", 192, 8, gfx::YELLOW, 2, gfx::BLACK, Align::center);

    for (int k = 0; k < int(KEYS.size()); ++k) {
        const decks::Starter& starter = decks::STARTERS.at(KEYS[std::size_t(k)]);
        const Rect r = panel_rect(k);
        const bool on = k == sel;
        Color fill = cards::get(starter.mascot).color();
        // Unselected panels use the mascot colour at half brightness.
        if (!on) fill = Color(fill.r / 2, fill.g / 2, fill.b / 2);
        surf.fill(gfx::BLACK, r.inflated(2, 2));
        surf.fill(fill, r);
        const Rect inner = r.inflated(-INSET, -INSET);
        surf.fill(gfx::CREAM, inner);

        const gfx::Image art = cardrender::art(starter.mascot, 4);
        const int bob = on ? int(2 * std::sin(5 * t)) : 0;
        surf.blit(*art, r.x + (r.w - art->width()) / 2, r.y + 8 + bob);
        gfx::text(surf, starter.name, r.x + r.w / 2, r.y + 76, gfx::BLACK, std::nullopt, Align::center);
        int ly = r.y + 90;
        for (const std::string& line : gfx::FONT.wrap(starter.desc, 98)) {
            gfx::text(surf, line, inner.x + 3, ly, gfx::DARK);
            ly += 10;
        }
        int ix = inner.x + 4;
        // Genre icons run 10 px apart along the inner bottom edge.
        for (const std::string& genre : sprite_genres(starter.key)) {
            surf.blit(*cardrender::icon(genre), ix, inner.bottom() - 10);
            ix += 10;
        }
        if (on) gfx::text(surf, std::string(1, gfx::ARROW_DOWN), r.x + r.w / 2 - 3, r.y - 10, gfx::YELLOW);
    }
    gfx::text(surf, inputs::hint("LEFT/RIGHT to browse   Z to choose"), 192, 202, gfx::WHITE, gfx::BLACK,
              Align::center);
}

}  // namespace zt::starter
