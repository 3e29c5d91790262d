/*
 * Drives the real App through a scripted run and turns each check into a report line. run_steps
 * points the save paths at a fresh temporary folder, shows the title for 30 frames, checks the
 * three music tracks and the mixer, plays 120 frames of a duel against kid_timmy and saves. Lines
 * are added as each check finishes, so on failure the report shows how far the run got.
 * report_lines turns any exception into a closing error entry, and self_test joins the lines and
 * writes them.
 */
#include "selftest.hpp"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>

#include "cards/decks.hpp"
#include "duel/battle.hpp"
#include "overworld/title.hpp"
#include "platform/files.hpp"
#include "shell/app.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "state/state.hpp"
#include "world/world.hpp"

namespace zt::selftest {

namespace {

// At this step, 30 frames are half a second of title and 120 frames two seconds of duel.
constexpr double STEP = 1.0 / 60;
constexpr int TITLE_FRAMES = 30;
constexpr int DUEL_FRAMES = 120;
constexpr const char* MUSIC_TRACKS[] = {"town", "battle", "boss"};

std::string type_name(const std::type_info& t) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, freed here with std::free; on failure the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> s(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && s ? std::string(s.get()) : std::string(t.name());
}

// A frame without the platform: no events, no auto-repeat, app.time stays 0.
void run_frames(app::App& app, int n) {
    for (int i = 0; i < n; ++i) {
        app.input.begin_frame();
        app.step(STEP);
        // present also drops retired scenes and, after the game's first frame, starts the deferred
        // sound and pads.
        app.present();
    }
}

world::NPC kid_timmy() {
    world::NPCPtr p = world::npc("kid_timmy");
    if (!p) throw std::runtime_error("no person kid_timmy in the roster");
    return *p;
}

std::string mixer_text(const std::optional<std::array<int, 3>>& mixer) {
    // "None" or "(a, b, c)", matching the True/False style of truth.
    if (!mixer) return "None";
    return "(" + std::to_string((*mixer)[0]) + ", " + std::to_string((*mixer)[1]) + ", " +
           std::to_string((*mixer)[2]) + ")";
}

void run_steps(std::vector<std::string>& lines) {
    // Kept before the swap, so the report names the player's folder although nothing is written
    // there.
    std::string real_dir = config::SAVE_DIR;
    std::optional<std::string> tmp = make_temp_dir("zentorra_selftest_");
    if (!tmp) throw std::runtime_error("cannot create a temporary save folder");
    config::SAVE_DIR = *tmp;
    // Both are replaced and never restored, so every save in the run lands in the temporary
    // folder.
    config::SAVE_FILE = config::save_file_in(*tmp);
    lines.push_back("player_save_dir=" + real_dir);

    world::load();
    // The real game constructor: SDL video, window and icon; it throws when there is no display.
    app::App app;
    app.push(std::make_shared<title::Title>(app));
    run_frames(app, TITLE_FRAMES);

    lines.push_back("frozen=" + truth(config::FROZEN));
    std::vector<std::optional<std::string>> files;
    std::string listed;
    for (const char* track : MUSIC_TRACKS) {
        files.push_back(audio::music_file(track));
        // Example: only "town" found gives "music_files=[True, False, False]".
        listed += (listed.empty() ? "" : ", ") + truth(files.back().has_value());
    }
    lines.push_back("music_files=[" + listed + "]");
    std::optional<std::array<int, 3>> mixer = audio::mixer_spec();
    lines.push_back("video=" + app.window->video_driver() + " mixer=" + mixer_text(mixer));

    // Loading is checked only with a mixer; with one, a missing or unloadable track ends the run.
    if (mixer) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!files[i]) throw std::runtime_error(std::string("no music file for the track ") + MUSIC_TRACKS[i]);
            if (!audio::try_load_music(*files[i])) throw std::runtime_error("cannot load the music file " + *files[i]);
        }
        lines.push_back("music_loads=True");
    }

    auto st = std::make_shared<state::GameState>();
    // A fresh state with the jump starter deck, set before the duel scene is pushed.
    st->deck = decks::STARTERS.at("jump").cards;
    app.state = st;
    app.push(std::make_shared<battle::BattleScene>(app, kid_timmy(), decks::build_deck({"JUMP"}, 1, 1), 3,
                                                   [](bool) {}, false));
    run_frames(app, DUEL_FRAMES);

    st->save();
    // Reports the file's existence after the save, at the temporary path.
    lines.push_back("save_ok=" + truth(state::exists()) + " at " + config::SAVE_FILE);
    lines.push_back("RESULT ok");
}

}  // namespace

std::string truth(bool b) { return b ? "True" : "False"; }

std::string failure_entry(const std::exception& e) { return type_name(typeid(e)) + ": " + e.what() + "\n"; }

std::vector<std::string> report_lines() {
    std::vector<std::string> lines;
    try {
        run_steps(lines);
    } catch (const std::exception& e) {
        lines.push_back(failure_entry(e));
        lines.push_back("RESULT error");
    } catch (...) {
        lines.push_back("unknown exception: not derived from std::exception\n");
        lines.push_back("RESULT error");
    }
    return lines;
}

void self_test(const std::string& path) {
    std::vector<std::string> lines = report_lines();
    std::string text;
    // No newline after the last line; because the failure entry ends in "\n", an error report has
    // a blank line before "RESULT error".
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    if (!write_file_atomic(path, text)) throw std::runtime_error("cannot write the self-test report to " + path);
}

}  // namespace zt::selftest
