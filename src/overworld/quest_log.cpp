/*
 * Draws the quest log screen and moves its selection. The constructor takes the rows from
 * quests::log once, so they do not change while the screen is open. update wraps sel over those
 * rows and closes on a or b with a pop flagged true. draw shows a scrolling window of SHOWN rows
 * on the left and the selected row's full text on the right.
 */
#include "overworld/quest_log.hpp"

#include <algorithm>

#include "collection/deckbuild.hpp"
#include "overworld/screen_kit.hpp"
#include "platform/mathx.hpp"
#include "shell/audio.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"

namespace zt::quest_log {

using inputs::Action;

std::string fit_name(const std::string& name, int max_w) {
    if (gfx::FONT.width(name) <= max_w) return name;
    // The 20-code-point cut is not measured again, so the shortened name plus "." can still be
    // wider than max_w.
    return utf8_prefix(name, 20) + ".";
}

QuestLog::QuestLog(app::App& app_) : Scene(app_), entries(quests::log(*app_.state)) {}

void QuestLog::sfx(const std::string& name) {
    sfx_log.push_back(name);
    audio::sfx(name);
}

int QuestLog::first_shown() const {
    // Keeps sel three rows below the top, within bounds. Example: with SHOWN = 7 and 10 entries,
    // sel 8 gives min(5, 3) = 3, so rows 3 to 9 show. An empty list gives 0.
    return std::max(0, std::min(sel - 3, int(entries.size()) - SHOWN));
}

void QuestLog::update(double dt, inputs::Input& inp) {
    t += dt;
    const int dy = inp.dir_repeat().second;
    // An empty log ignores movement, since floormod by a size of zero would divide by zero.
    if (dy != 0 && !entries.empty()) {
        sel = floormod(sel + dy, int(entries.size()));
        sfx("blip");
    }
    if (inp.pressed[Action::a] || inp.pressed[Action::b]) {
        sfx("back");
        // Both buttons close the log with the same back sound.
        app.pop(true);
    }
}

void QuestLog::draw(Surface& surf) {
    screen_kit::backdrop(surf, Color(30, 70, 70), Color(36, 84, 84), t);
    gfx::big_text(surf, "QUESTS", 192, 6, gfx::YELLOW, 2, gfx::BLACK, gfx::Align::center);

    gfx::window(surf, Rect{6, 26, 150, 184}, "dark");
    if (entries.empty())
        screen_kit::wrapped(surf, gfx::FONT, "No quests yet. Talk to people around town - and beyond!", 14, 34, 134,
                            11, gfx::LIGHT);
    const int first = first_shown();
    const int last = std::min(int(entries.size()), first + SHOWN);
    for (int i = first; i < last; ++i) {
        const quests::QuestLogEntry& e = entries[std::size_t(i)];
        const bool done = e.status == "done";
        const int y = 33 + 22 * (i - first);
        if (i == sel) {
            surf.fill(Color(60, 70, 150), Rect{9, y - 2, 144, 20});
            gfx::cursor_arrow(surf, 11, y + 1, gfx::YELLOW);
        }
        gfx::text(surf, fit_name(e.name), 21, y, done ? gfx::GRAY : gfx::WHITE);
        gfx::tiny(surf, (done ? "DONE - " : "") + deckbuild::upper(e.area), 21, y + 10,
                  done ? gfx::GREEN : gfx::CYAN);
    }

    const Rect pane{162, 26, 216, 184};
    gfx::window(surf, pane, "cream");
    // sel can index entries only when there is at least one row, so the detail pane stays blank
    // otherwise.
    if (!entries.empty()) {
        const quests::QuestLogEntry& e = entries[std::size_t(sel)];
        const bool done = e.status == "done";
        gfx::text(surf, e.name, 172, 34, done ? gfx::GREEN : gfx::RED);
        gfx::tiny(surf, deckbuild::upper(e.area), 172, 46, gfx::GRAY);
        screen_kit::wrapped(surf, gfx::FONT, e.description, 172, 60, 196, 11, gfx::BLACK);
    }
    gfx::tiny(surf, inputs::hint("X: BACK"), pane.right() - 8, pane.bottom() - 10, gfx::GRAY, std::nullopt,
              gfx::Align::right);
}

}  // namespace zt::quest_log
