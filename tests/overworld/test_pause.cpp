// The pause menu over the overworld and its options overlay, driven headless with
// scripted keys: opening and closing, the wrapping cursor, saving (and a save that
// fails), the title question, the deck builder, the volumes and fullscreen, and
// probes of the drawn panels and medals.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "key_driver.hpp"
#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "collection/deckbuild.hpp"
#include "overworld/overworld.hpp"
#include "overworld/pause.hpp"
#include "overworld/title.hpp"
#include "overworld/world_map.hpp"
#include "platform/files.hpp"
#include "shell/app.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "world/world.hpp"

using namespace zt;
using pause::Options;
using pause::PauseMenu;

namespace fs = std::filesystem;

namespace {

// Every frame reads this frozen clock, so drawing that blinks or glints by the platform clock
// looks the same on each run; TearDown clears it again.
std::uint64_t fake_ms() { return 0; }

// Returns the position of an entry in PauseMenu::OPTIONS by linear search, or -1 when the name is
// not in the list.
int index_of(std::string_view entry) {
    for (int i = 0; i < int(PauseMenu::OPTIONS.size()); ++i)
        if (PauseMenu::OPTIONS[std::size_t(i)] == entry) return i;
    return -1;
}

// press, frame, frames and app are used below but not declared in this class, so they come from
// the KeyDriver base; each test starts from an overworld standing in the player's house with the
// menu closed.
class PauseTest : public ::testing::Test, public testing_keys::KeyDriver {
protected:
    static void SetUpTestSuite() { world::load(); }
    // The save paths and both volumes are copied here so TearDown can put them back, because the
    // tests below change them through the menu.
    void SetUp() override {
        gfx::set_millis_clock(&fake_ms);
        inputs::PAD = false;
        old_dir = config::SAVE_DIR, old_file = config::SAVE_FILE;
        old_music = audio::music_volume, old_sfx = audio::sfx_volume;
        save_dir = testing_keys::scratch_saves("pause");

        // Each card of the starter deck is also added with add_card, so the deck builder opened
        // later finds every deck card among the owned ones.
        auto st = std::make_shared<state::GameState>();
        st->map = "player_house", st->x = 6, st->y = 5;
        st->deck = decks::STARTERS.at("jump").cards;
        for (const std::string& cid : st->deck) st->add_card(cid);
        st->flags.insert("intro");
        app.state = st;
        ow = std::make_shared<overworld::Overworld>(app);
        app.push(ow);
        // One frame lets the pushed overworld settle on top before any test presses a key.
        frame();
    }
    void TearDown() override {
        gfx::set_millis_clock(nullptr);
        config::SAVE_DIR = old_dir, config::SAVE_FILE = old_file;
        audio::music_volume = old_music, audio::sfx_volume = old_sfx;
    }

    // Opens the menu from the standing overworld.
    std::shared_ptr<PauseMenu> open() {
        // Tab opens the menu; the EXPECT records a failure but still returns null, so callers
        // ASSERT on the result before using it.
        press(SDLK_TAB);
        auto menu = std::dynamic_pointer_cast<PauseMenu>(app.top());
        EXPECT_TRUE(menu);
        return menu;
    }
    void go_to(std::string_view entry) {
        auto menu = this->menu();
        ASSERT_TRUE(menu);
        // Setting sel directly moves the cursor without the blips a press would log, so sfx_log
        // checks stay short.
        menu->sel = index_of(entry);
    }
    std::shared_ptr<PauseMenu> menu() const { return std::dynamic_pointer_cast<PauseMenu>(app.top()); }
    int count(const std::vector<std::string>& log, const std::string& name) const {
        return int(std::count(log.begin(), log.end(), name));
    }

    std::shared_ptr<overworld::Overworld> ow;
    std::string save_dir, old_dir, old_file;
    double old_music = 0, old_sfx = 0;
};

// Three ways to close are checked in turn: x as back, Tab as the menu key again, and z on CLOSE.
// Play time must not grow during 30 frames under the menu and must grow on the first frame after
// it closes, which shows the overworld is paused only while the menu is on top.
TEST_F(PauseTest, OpensOverTheStillOverworldAndClosesByBackMenuOrClose) {
    for (SDL_Keycode close : {SDLK_x, SDLK_TAB, SDLK_z}) {
        auto m = open();
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->opaque);
        EXPECT_EQ(m->sel, 0);
        EXPECT_TRUE(m->note.empty());
        EXPECT_EQ(&m->ow, ow.get());
        const double played = app.state->playtime;
        frames(30);
        EXPECT_EQ(app.state->playtime, played);   // the overworld stands still beneath
        if (close == SDLK_z) m->sel = index_of("CLOSE");
        press(close);
        EXPECT_EQ(app.top(), ow);
        EXPECT_EQ(app.scenes.size(), 1u);
        if (close == SDLK_z) {
            EXPECT_EQ(m->sfx_log, std::vector<std::string>{"select"});
        } else {
            EXPECT_EQ(m->sfx_log, std::vector<std::string>{"back"});
        }
        frame();
        EXPECT_GT(app.state->playtime, played);
    }
}

// Up from the first entry lands on CLOSE, the last, and down from there lands on 0 again. Left and
// right neither move the cursor nor sound, so three vertical presses give exactly three blips.
TEST_F(PauseTest, CursorWrapsOverTheTenEntriesAndHorizontalStepsDoNothing) {
    auto m = open();
    press(SDLK_UP);
    EXPECT_EQ(PauseMenu::OPTIONS[std::size_t(m->sel)], "CLOSE");
    press(SDLK_DOWN);
    EXPECT_EQ(m->sel, 0);
    press(SDLK_DOWN);
    EXPECT_EQ(m->sel, 1);
    press(SDLK_RIGHT);
    press(SDLK_LEFT);
    EXPECT_EQ(m->sel, 1);
    EXPECT_EQ(m->sfx_log, (std::vector<std::string>{"blip", "blip", "blip"}));
}

// The token count is changed after opening the menu, so a saved 1234 proves the save reads the
// live state. A second save overwrites the first, and the note stays until the cursor moves.
TEST_F(PauseTest, SaveWritesTheStateAndTheNoteLastsUntilTheCursorMoves) {
    auto m = open();
    go_to("SAVE");
    app.state->tokens = 1234;
    press(SDLK_z);
    EXPECT_EQ(app.top(), m);
    EXPECT_EQ(m->note, PauseMenu::SAVED);
    EXPECT_EQ(m->note_color, gfx::GREEN);
    EXPECT_EQ(m->sfx_log, (std::vector<std::string>{"select", "buy"}));
    EXPECT_EQ(state::GameState::load().tokens, 1234);

    app.state->tokens = 99;
    press(SDLK_z);
    EXPECT_EQ(count(m->sfx_log, "buy"), 2);
    EXPECT_EQ(m->note, PauseMenu::SAVED);
    EXPECT_EQ(state::GameState::load().tokens, 99);

    press(SDLK_DOWN);
    EXPECT_TRUE(m->note.empty());
}

// A folder at the temporary file's path makes the write fail. The old file must stay byte for byte
// as it was, and after the folder is removed the same entry saves, so the failure leaves no
// lasting harm.
TEST_F(PauseTest, AFailedSaveIsToldApartAndKeepsTheOldFile) {
    app.state->tokens = 7;
    app.state->save();
    const std::string before = read_file(config::SAVE_FILE).value_or("");
    // A folder where the temporary file would go.
    fs::create_directories(config::SAVE_FILE + ".tmp/inner");

    auto m = open();
    go_to("SAVE");
    app.state->tokens = 8;
    press(SDLK_z);
    EXPECT_EQ(app.top(), m);
    EXPECT_EQ(m->note, PauseMenu::SAVE_FAILED);
    EXPECT_EQ(m->note_color, gfx::RED);
    EXPECT_EQ(m->sfx_log, (std::vector<std::string>{"select", "error"}));
    EXPECT_EQ(read_file(config::SAVE_FILE).value_or(""), before);

    // Once the way is clear again the same entry saves.
    fs::remove_all(config::SAVE_FILE + ".tmp");
    press(SDLK_z);
    EXPECT_EQ(m->note, PauseMenu::SAVED);
    EXPECT_EQ(state::GameState::load().tokens, 8);
}

// The child's exit codes 10 to 14 each name the check that failed; 0 means all passed. The parent
// also checks that no signal ended the child and that the file is unchanged.
TEST_F(PauseTest, ASaveBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
    app.state->save();
    const std::string before = read_file(config::SAVE_FILE).value_or("");
    ASSERT_FALSE(before.empty());
    app.state->name = std::string(4 * before.size(), 'N');   // a save bigger than the limit

    // In a child, so the limit and the signal setting stay out of this process. Without
    // the start-up's setting the write would end the child with SIGXFSZ.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ignore_file_size_signal();
        // For a 500-byte save the limit is 1000 bytes, while the name alone is 2000 bytes, so the
        // new save cannot fit under the limit.
        const rlim_t limit = rlim_t(2 * before.size());
        const rlimit lim{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(10);
        auto m = open();
        if (!m) _exit(11);
        m->sel = index_of("SAVE");
        press(SDLK_z);
        if (m->note != PauseMenu::SAVE_FAILED) _exit(12);
        if (read_file(config::SAVE_FILE).value_or("") != before) _exit(13);
        // A failed write must also remove its temporary file rather than leave it beside the save.
        if (fs::exists(config::SAVE_FILE + ".tmp")) _exit(14);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_file(config::SAVE_FILE).value_or(""), before);
}

// Saving first gives a note to watch. Both a back press and NO must return to the same menu with
// the cursor still on TITLE and the note kept; two scenes remain, the overworld and the menu.
TEST_F(PauseTest, TitleQuestionNoOrBackLeavesTheMenuAsItWas) {
    auto m = open();
    go_to("SAVE");
    press(SDLK_z);
    go_to("TITLE");
    for (SDL_Keycode answer : {SDLK_x, SDLK_z}) {
        press(SDLK_z);
        auto q = std::dynamic_pointer_cast<ui::Choice>(app.top());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->prompt, std::string(PauseMenu::TITLE_QUESTION));
        EXPECT_EQ(q->options, (std::vector<std::string>{"YES", "NO"}));
        // YES is selected first, so one step down picks NO.
        if (answer == SDLK_z) press(SDLK_DOWN);   // onto NO
        press(answer);
        EXPECT_EQ(app.top(), m);
        EXPECT_EQ(PauseMenu::OPTIONS[std::size_t(m->sel)], "TITLE");
        EXPECT_EQ(m->note, PauseMenu::SAVED);
    }
    EXPECT_EQ(app.scenes.size(), 2u);
}

// Nothing was saved earlier in this test, so state::exists being false after YES shows that
// leaving for the title writes no save.
TEST_F(PauseTest, TitleQuestionYesResetsTheStackToTheTitleWithoutSaving) {
    auto m = open();
    go_to("TITLE");
    press(SDLK_z);
    press(SDLK_z);   // YES
    EXPECT_TRUE(app.transitioning());
    frames(30);
    ASSERT_EQ(app.scenes.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<title::Title>(app.top()));
    EXPECT_FALSE(state::exists());
}

// No go_to here: entry 0 is the one that opens the deck builder. After back and a fade the menu
// returns with the cursor where it was and the deck still holds 30 cards.
TEST_F(PauseTest, DeckOpensTheDeckBuilderBehindAFadeAndComesBackToTheSameEntry) {
    auto m = open();
    press(SDLK_z);
    EXPECT_TRUE(app.transitioning());
    frames(30);
    auto db = std::dynamic_pointer_cast<deckbuild::DeckBuilder>(app.top());
    ASSERT_TRUE(db);
    press(SDLK_x);
    frames(30);
    EXPECT_EQ(app.top(), m);
    EXPECT_EQ(m->sel, 0);
    EXPECT_EQ(app.state->deck.size(), 30u);
}

// The world map opened from the menu is for viewing, not warping, and it is given the same
// overworld the menu sits over.
TEST_F(PauseTest, MapOpensTheWorldMapBehindAFadeAndBackReturnsToTheMenu) {
    auto m = open();
    go_to("MAP");
    press(SDLK_z);
    EXPECT_TRUE(app.transitioning());
    frames(30);
    auto wm = std::dynamic_pointer_cast<world_map::WorldMap>(app.top());
    ASSERT_TRUE(wm);
    EXPECT_FALSE(wm->warp_mode);
    EXPECT_EQ(wm->ow, ow);
    press(SDLK_x);
    frames(30);
    EXPECT_EQ(app.top(), m);
    EXPECT_EQ(m->sel, index_of("MAP"));
}

TEST_F(PauseTest, VolumeStepsRoundToTwoDecimalsAndStopAtTheEnds) {
    struct Case {
        double from;
        int dx, steps;
        std::vector<double> expect;
    };
    const std::vector<Case> cases = {
        {0.45, 1, 7, {0.55, 0.65, 0.75, 0.85, 0.95, 1.0, 1.0}},
        {0.45, -1, 6, {0.35, 0.25, 0.15, 0.05, 0.0, 0.0}},
        {0.6, 1, 4, {0.7, 0.8, 0.9, 1.0}},
        {0.6, -1, 6, {0.5, 0.4, 0.3, 0.2, 0.1, 0.0}},
    };
    for (const Case& c : cases) {
        double v = c.from;
        for (int i = 0; i < c.steps; ++i) {
            v = pause::round2(v + 0.1 * c.dx);
            EXPECT_DOUBLE_EQ(v, c.expect[std::size_t(i)]) << c.from << " step " << i + 1;
        }
    }
}

// Row 0 is music. Six steps right from 0.45 reach 1.0, the last one clamped, and four steps left
// come back to 0.6. Each value is mirrored into the state, and music steps play no blip.
TEST_F(PauseTest, OptionsSetTheMusicVolumeIntoTheStateAndTheEffectVolumeForTheRun) {
    auto m = open();
    go_to("OPTIONS");
    press(SDLK_z);
    auto o = std::dynamic_pointer_cast<Options>(app.top());
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->opaque);
    audio::music_volume = 0.45, audio::sfx_volume = 0.6;
    for (int i = 0; i < 6; ++i) press(SDLK_RIGHT);
    EXPECT_DOUBLE_EQ(audio::music_volume, 1.0);
    EXPECT_EQ(app.state->music_volume, audio::music_volume);
    for (int i = 0; i < 4; ++i) press(SDLK_LEFT);
    EXPECT_DOUBLE_EQ(audio::music_volume, 0.6);
    EXPECT_EQ(app.state->music_volume, audio::music_volume);
    EXPECT_EQ(count(o->sfx_log, "blip"), 0);

    // On the effects row every step blips, even the seventh one, which is clamped at 0.0. The
    // music volume in the state does not move.
    press(SDLK_DOWN);   // SOUND FX
    o->sfx_log.clear();
    for (int i = 0; i < 7; ++i) press(SDLK_LEFT);
    EXPECT_DOUBLE_EQ(audio::sfx_volume, 0.0);
    EXPECT_EQ(count(o->sfx_log, "blip"), 7);   // each step plays its sample
    EXPECT_DOUBLE_EQ(app.state->music_volume, 0.6);

    // A held key repeats the step.
    frame({inputs::key_down(SDLK_RIGHT)});
    // About 40 frames of holding must repeat the step at least three times, from 0.0 to 0.3 or
    // more.
    frames(40);
    frame({inputs::key_up(SDLK_RIGHT)});
    EXPECT_GE(audio::sfx_volume, 0.3);
}

// The overlay has four rows, so up from 0 wraps to 3. Row 2 toggles fullscreen with either z or
// Return and leaves the overlay open.
TEST_F(PauseTest, OptionsRowsWrapFullscreenTogglesAndBackPopsOnlyTheOverlay) {
    auto m = open();
    go_to("OPTIONS");
    press(SDLK_z);
    auto o = std::dynamic_pointer_cast<Options>(app.top());
    ASSERT_TRUE(o);
    press(SDLK_UP);
    EXPECT_EQ(o->sel, 3);
    press(SDLK_DOWN);
    EXPECT_EQ(o->sel, 0);
    o->sel = 2;
    const bool was = app.fullscreen;
    press(SDLK_z);
    EXPECT_NE(app.fullscreen, was);
    EXPECT_EQ(app.top(), o);
    press(SDLK_RETURN);
    EXPECT_EQ(app.fullscreen, was);

    // "a" and "b" in one frame on BACK: only the overlay goes, silently.
    o->sel = 3;
    o->sfx_log.clear();
    // Both keys go down in one frame while BACK is selected; only the overlay closes, not the menu
    // beneath it, and no sound is logged.
    frame({inputs::key_down(SDLK_z), inputs::key_down(SDLK_x)});
    frame({inputs::key_up(SDLK_z), inputs::key_up(SDLK_x)});
    EXPECT_EQ(app.top(), m);
    EXPECT_TRUE(o->sfx_log.empty());

    // The menu's cursor is still on OPTIONS, so z reopens a new overlay, and x then closes it with
    // a single back sound.
    press(SDLK_z);
    o = std::dynamic_pointer_cast<Options>(app.top());
    ASSERT_TRUE(o);
    press(SDLK_x);
    EXPECT_EQ(app.top(), m);
    EXPECT_EQ(o->sfx_log, std::vector<std::string>{"back"});
    EXPECT_EQ(PauseMenu::OPTIONS[std::size_t(m->sel)], "OPTIONS");
}

// Hours have no cap and minutes are padded to two digits; seconds round down, so 3725.9 gives 1:02
// and 3599 gives 0:59.
TEST_F(PauseTest, PlayTimeShowsWholeHoursAndTwoDigitMinutes) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0, "0:00"}, {3725.9, "1:02"}, {3599, "0:59"}, {360000, "100:00"}})
        EXPECT_EQ(pause::clock_text(c.seconds), c.text) << c.seconds;
    // Values a save file might hold but no clock reaches still give a text.
    EXPECT_EQ(pause::clock_text(std::numeric_limits<double>::quiet_NaN()), "0:00");
    // NaN shows as 0:00, and a huge value still yields digits.
    EXPECT_EQ(pause::clock_text(1e300), "1000000000:00");
}

// The state holds BLAST as a plain medal and JUMP only as a region 1 medal, and the cursor is on
// entry 3, so the probes check which panels, dots and pointer row appear.
TEST_F(PauseTest, DrawsTheEntriesTheInfoPanelTheFirstRegionsMedalsAndTheNote) {
    app.state->medals = {"BLAST"};
    app.state->region_medals.set("1", {"JUMP"});
    auto m = open();
    m->sel = 3;
    Surface s(config::W, config::H);
    app.draw_scenes(s);
    // Overworld beneath at the bottom right, the cream list at the right.
    EXPECT_EQ(s.get(300, 100), gfx::window_theme("cream").fill);
    EXPECT_EQ(s.get(140, 20), gfx::window_theme("blue").fill);
    // Medal dots: JUMP (won only in region 1) dim, BLAST in its colour.
    EXPECT_EQ(s.get(62, 40), pause::MEDAL_DIM);
    EXPECT_EQ(s.get(74, 40), cards::GENRE_COLOR.at("BLAST"));
    EXPECT_EQ(s.get(74 + 5, 40), gfx::BLACK);
    // The red pointer beside the highlighted entry only.
    auto red_in = [&](int y) {
        for (int yy = y; yy < y + 8; ++yy)
            for (int x = 294; x < 304; ++x)
                if (s.get(x, yy) == gfx::RED) return true;
        return false;
    };
    // Entry rows start at y 13 and are 13 pixels apart, so entry 3's pointer sits at 13 + 13 * 3 =
    // 52.
    EXPECT_TRUE(red_in(13 + 13 * 3));
    EXPECT_FALSE(red_in(13));
    // No note box until there is a note.
    EXPECT_NE(s.get(100, 200), gfx::window_theme("cream").fill);
    m->note = "Game saved!";
    m->note_color = gfx::GREEN;
    app.draw_scenes(s);
    EXPECT_EQ(s.get(100, 200), gfx::window_theme("cream").fill);
}

// The medal is drawn at (7, 12): its centre and rim lie below the 8-pixel icon offset and its
// ribbon lies above. The glint pixel at (9, 14) is white at t 0 and gone at t 0.5. A medal not won
// uses the dark colours and never glints.
TEST_F(PauseTest, MedalsInColourWhenWonDarkWhenNotAndTheGlintFollowsTheTime) {
    Surface s(60, 40);
    auto probe = [&](bool got, double t) {
        s.fill(Color(0, 0, 0));
        pause::draw_medal(s, "QUEST", 7, 12, got, t);
    };
    probe(true, 0.0);   // x 7: int(0) + 7 is divisible by 7
    EXPECT_EQ(s.get(7 + 7, 12 + 8 + 5), cards::GENRE_COLOR.at("QUEST"));   // centre, below the icon
    EXPECT_EQ(s.get(7 + 7, 12 + 8 + 8), Color(255, 214, 80));            // rim
    EXPECT_EQ(s.get(7 + 7, 12 - 5), cards::GENRE_COLOR.at("QUEST"));       // ribbon
    EXPECT_EQ(s.get(9, 14), gfx::WHITE);
    probe(true, 0.5);
    EXPECT_NE(s.get(9, 14), gfx::WHITE);
    probe(false, 0.0);
    EXPECT_EQ(s.get(7 + 7, 12 + 8 + 5), pause::MEDAL_DIM);
    EXPECT_EQ(s.get(7 + 7, 12 + 8 + 8), Color(80, 76, 100));
    EXPECT_EQ(s.get(7 + 7, 12 - 5), Color(50, 46, 70));
    EXPECT_NE(s.get(9, 14), gfx::WHITE);
}

}  // namespace
