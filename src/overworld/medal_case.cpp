/*
 * Runs the pause menu's medal case as a scene with one page per reachable Wilds region. The
 * constructor reads the player's progress: last comes from the opened-region flags, and k is the
 * page where the player is standing, found by start_region. Each frame, update moves k with
 * wrap-around and pops the scene on A or B. Draw reads the state and the current page and shows
 * that region's medals, leaders and towns, with the record lines from record_lines below them.
 */
#include "overworld/medal_case.hpp"

#include <algorithm>
#include <cstdio>

#include "cards/cards.hpp"
#include "collection/deckbuild.hpp"
#include "overworld/pause.hpp"
#include "platform/mathx.hpp"
#include "shell/audio.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/wilds.hpp"

namespace zt::medal_case {

using inputs::Action;

// Off the "wilds" map, or when the player's chunk has no region or lies in a region past last, the
// case opens on page 0.
int start_region(const state::GameState& st, int last) {
    if (st.map != "wilds") return 0;
    const wilds::Coord c = wilds::chunk_of(st.x, st.y);
    const std::optional<int> r = wilds::region_of(st.world_seed, c.x, c.y);
    return r && *r <= last ? *r : 0;
}

std::vector<std::string> record_lines(const state::GameState& st) {
    std::string duelist = "Duelist: " + st.name;
    if (st.flags.count("champion")) duelist += "   ~ CHAMPION ~";
    const auto starts = [&](std::string_view prefix) {
        return std::count_if(st.flags.begin(), st.flags.end(),
                             [&](const std::string& f) { return f.starts_with(prefix); });
    };
    // The suffix appears only once some flag starts with "champion_r". It then counts every flag
    // that starts with "champion", including the plain one, so flags champion, champion_r0 and
    // champion_r1 give "x3".
    if (starts("champion_r") > 0) duelist += "  x" + std::to_string(starts("champion"));
    const auto stat = [&](std::string_view key) { return std::to_string(st.stats.value_or(key, 0)); };
    const pause::HoursMinutes hm = pause::hours_minutes(st.playtime);
    char played[64];
    // Minutes are padded to two digits, so 65 minutes of play reads "1h 05m".
    std::snprintf(played, sizeof played, "Play time: %lldh %02lldm", hm.h, hm.mm);
    return {
        duelist,
        "Wins: " + stat("wins") + "    Losses: " + stat("losses") + "    Packs bought: " + stat("packs"),
        "Tokens: " + std::to_string(st.tokens) + "    Cards found: " + std::to_string(st.unique_owned()) + "/" +
            std::to_string(st.total_collectible()),
        played,
    };
}

// The member initializers depend on one another. last and k both read st, and k is clamped against
// last, so the members must stay declared in the order st, last, k.
MedalCase::MedalCase(app::App& app_)
    : Scene(app_), st(*app_.state), last(wilds::open_upto(st.flags)), k(start_region(st, last)) {}

// Each sound is logged to sfx_log before it plays, which gives a record of what the scene asked
// for.
void MedalCase::sfx(const std::string& name) {
    sfx_log.push_back(name);
    audio::sfx(name);
}

void MedalCase::update(double dt, inputs::Input& inp) {
    t += dt;
    int dx = inp.dir_repeat().first;
    // The shoulder buttons override the repeating direction for this frame.
    if (inp.pressed[Action::l]) dx = -1;
    else if (inp.pressed[Action::r]) dx = 1;
    // With a single reachable region (last == 0), paging does nothing and stays silent. Otherwise
    // floormod wraps the page: with last = 2, going left from k = 0 gives floormod(-1, 3) = 2.
    if (dx != 0 && last > 0) {
        k = floormod(k + dx, last + 1);
        sfx("blip");
    }
    if (inp.pressed[Action::a] || inp.pressed[Action::b]) {
        sfx("back");
        app.pop(true);
    }
}

void MedalCase::draw(Surface& surf) {
    // The checker offset grows by 8 per second, so the backdrop scrolls steadily.
    gfx::checker(surf, surf.rect(), Color(90, 30, 60), Color(110, 40, 76), 16, trunc_int(8 * t));
    gfx::big_text(surf, "MEDAL CASE", 192, 4, gfx::YELLOW, 2, gfx::BLACK, gfx::Align::center);

    const std::int64_t seed = st.world_seed;
    const bool champ = st.flags.count(wilds::champion_flag(k)) > 0;
    std::string title = deckbuild::upper(wilds::region_name(seed, k));
    if (champ) title += "  - CHAMPION!";
    gfx::tiny(surf, title, 192, 22, champ ? gfx::YELLOW : gfx::WHITE, std::nullopt, gfx::Align::center);
    if (last > 0)
        gfx::tiny(surf, inputs::hint("Q/E: REGION " + std::to_string(k + 1) + "/" + std::to_string(last + 1)), 366,
                  22, gfx::LIGHT, std::nullopt, gfx::Align::right);

    gfx::window(surf, Rect{16, 30, 352, 92}, "dark");
    const std::vector<std::string> won = wilds::medals_in(st, k);
    for (int i = 0; i < int(pause::MEDAL_INFO.size()); ++i) {
        const pause::MedalInfo& m = pause::MEDAL_INFO[std::size_t(i)];
        const bool got = std::find(won.begin(), won.end(), m.genre) != won.end();
        // The medals sit 70 pixels apart in columns starting at x = 34. Their labels are centred
        // 17 pixels to the right of each column's left edge.
        const int x = 34 + 70 * i;
        pause::draw_medal(surf, m.genre, x + 10, 52, got, t);
        gfx::text(surf, m.genre, x + 17, 76, got ? cards::GENRE_COLOR.at(m.genre) : gfx::GRAY, std::nullopt,
                  gfx::Align::center);
        // Region 0 uses the fixed leader names from MEDAL_INFO. Later regions take names generated
        // from the world seed.
        const std::string leader = k == 0 ? std::string(m.leader) : wilds::leader_name(seed, k, m.genre);
        gfx::tiny(surf, leader, x + 17, 90, got ? gfx::WHITE : gfx::GRAY, std::nullopt, gfx::Align::center);
        gfx::tiny(surf, wilds::town_name(seed, m.genre, k), x + 17, 98, got ? gfx::LIGHT : gfx::DARK, std::nullopt,
                  gfx::Align::center);
    }

    gfx::window(surf, Rect{16, 128, 352, 80}, "cream");
    const std::vector<std::string> lines = record_lines(st);
    // The lines are 15 pixels apart. Only the duelist line turns red, and only for the global
    // "champion" flag.
    for (int i = 0; i < int(lines.size()); ++i)
        gfx::text(surf, lines[std::size_t(i)], 26, 136 + 15 * i,
                  i == 0 && st.flags.count("champion") ? gfx::RED : gfx::BLACK);
}

}  // namespace zt::medal_case
