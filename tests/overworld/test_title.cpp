// The title screen and the name entry: the menu and its first half second, continuing a
// save (and a damaged one), a new game through the name entry by keyboard and by the
// pad's letter grid, and the pictures both draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cards/cards.hpp"
#include "overworld/overworld.hpp"
#include "overworld/title.hpp"
#include "platform/files.hpp"
#include "platform/mathx.hpp"
#include "platform/unicode.hpp"
#include "shell/app.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "world/world.hpp"

using namespace zt;
using title::NameEntry;
using title::Title;

namespace {

constexpr double DT = 1.0 / 60;

class TitleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { world::load(); }
    void SetUp() override {
        real_dir = config::SAVE_DIR;
        real_file = config::SAVE_FILE;
        dir = join_path(env_var("ZT_TEST_TMP").value_or("/tmp/zt_test_tmp"),
                        std::string("title_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        remove_tree(dir);
        config::SAVE_DIR = dir;
        config::SAVE_FILE = config::save_file_in(dir);
        inputs::PAD = false;
        volume = audio::music_volume;
    }
    void TearDown() override {
        config::SAVE_DIR = real_dir;
        config::SAVE_FILE = real_file;
        inputs::PAD = false;
        audio::set_music_volume(volume);
    }

    app::NullPlatform& platform() { return static_cast<app::NullPlatform&>(*app.window); }
    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(DT, evs); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
    void pad(int button) {
        frame({inputs::pad_button(button, true)});
        frame({inputs::pad_button(button, false)});
    }
    void type(const std::string& text) { frame({inputs::text_input(text)}); }
    // A title past its first half second.
    std::shared_ptr<Title> open_title() {
        auto t = std::make_shared<Title>(app);
        app.push(t);
        frames(31);
        return t;
    }
    // The name entry over the title, its fade finished.
    std::shared_ptr<NameEntry> open_entry() {
        auto t = open_title();
        press(SDLK_z);   // NEW GAME, no save
        frames(30);
        auto e = std::dynamic_pointer_cast<NameEntry>(app.top());
        EXPECT_TRUE(e);
        return e;
    }
    std::shared_ptr<overworld::Overworld> overworld_on_top() {
        return std::dynamic_pointer_cast<overworld::Overworld>(app.top());
    }

    app::App app{app::HEADLESS};
    std::string dir, real_dir, real_file;
    double volume = 0;
};


// ---- the title ----------------------------------------------------------------------

TEST_F(TitleTest, BuildsStarsFlyersAndTheMenuFromTheSaveFile) {
    Title t(app);
    EXPECT_FALSE(t.has_save);
    EXPECT_EQ(t.options, (std::vector<std::string>{"NEW GAME", "QUIT"}));
    ASSERT_EQ(t.stars.size(), 70u);
    for (const title::Star& s : t.stars) {
        EXPECT_TRUE(s.x >= 0 && s.x <= 383 && s.y >= 0 && s.y <= 215) << s.x << "," << s.y;
        EXPECT_TRUE(s.size >= 1 && s.size <= 3);
    }
    ASSERT_EQ(t.flyers.size(), 8u);
    for (std::size_t i = 0; i < t.flyers.size(); ++i) {
        const title::Flyer& f = t.flyers[i];
        EXPECT_EQ(f.lane, i % 2 == 0 ? 146 : 178);
        EXPECT_TRUE(f.x >= -40 && f.x <= 383 && f.x == double(int(f.x)));
        EXPECT_TRUE(f.speed >= 10 && f.speed < 26 && f.phase >= 0 && f.phase < 6);
        EXPECT_EQ(cards::CARDS.at(f.card).kind, "sprite");
    }
    EXPECT_FALSE(app.state);   // the title never makes one of its own

    state::GameState().save();
    Title saved(app);
    EXPECT_TRUE(saved.has_save);
    EXPECT_EQ(saved.options, (std::vector<std::string>{"CONTINUE", "NEW GAME", "QUIT"}));
}

TEST_F(TitleTest, IgnoresTheFirstHalfSecondThenWrapsTheMenu) {
    auto t = std::make_shared<Title>(app);
    app.push(t);
    press(SDLK_DOWN);
    press(SDLK_z);
    EXPECT_EQ(t->sel, 0);
    EXPECT_TRUE(t->sfx_log.empty());
    EXPECT_EQ(app.top(), t);
    frames(27);   // 31 frames: past 0.5 s
    press(SDLK_UP);
    EXPECT_EQ(t->sel, 1);
    press(SDLK_DOWN);
    EXPECT_EQ(t->sel, 0);
    press(SDLK_x);   // back does nothing
    EXPECT_EQ(app.top(), t);
    EXPECT_EQ(t->sfx_log, (std::vector<std::string>{"blip", "blip"}));
    press(SDLK_UP);
    press(SDLK_RETURN);   // QUIT
    EXPECT_EQ(t->sfx_log.back(), "select");
    EXPECT_FALSE(app.running);
}

TEST_F(TitleTest, AFlyerPastTheRightEdgeComesBackFromTheLeft) {
    Title t(app);
    t.flyers[0].x = 414;
    t.flyers[1].x = 413;
    const int lane = t.flyers[0].lane;
    const double speed = t.flyers[0].speed, phase = t.flyers[0].phase;
    t.update(0.01, app.input);
    EXPECT_EQ(t.flyers[0].x, -40);
    EXPECT_EQ(cards::CARDS.at(t.flyers[0].card).kind, "sprite");
    EXPECT_EQ(t.flyers[0].lane, lane);
    EXPECT_EQ(t.flyers[0].speed, speed);
    EXPECT_EQ(t.flyers[0].phase, phase);
    EXPECT_DOUBLE_EQ(t.flyers[1].x, 413 + t.flyers[1].speed * 0.01);   // not past 414 yet
}

TEST_F(TitleTest, ContinueLoadsTheSaveAndItsMusicVolume) {
    state::GameState saved;
    saved.name = "Zoë";
    saved.music_volume = 0.2;
    saved.flags.insert("intro");
    saved.flags.insert("crew_met");   // else the crew meeting opens over the town
    saved.map = "town", saved.x = 19, saved.y = 29;
    saved.save();
    auto t = open_title();
    press(SDLK_z);
    ASSERT_TRUE(app.state);
    EXPECT_EQ(app.state->name, "Zoë");
    EXPECT_DOUBLE_EQ(audio::music_volume, 0.2);
    frames(30);
    auto ow = overworld_on_top();
    ASSERT_TRUE(ow);
    EXPECT_EQ(app.scenes.size(), 1u);
    EXPECT_EQ(ow->map->id(), "town");
}

TEST_F(TitleTest, ADamagedSaveIsReportedAndTheTitleStays) {
    ASSERT_TRUE(make_dirs(dir));
    ASSERT_TRUE(write_file_atomic(config::SAVE_FILE, "{\"name\": {name} oops"));
    auto t = open_title();
    press(SDLK_z);   // CONTINUE
    auto d = std::dynamic_pointer_cast<ui::Dialog>(app.top());
    ASSERT_TRUE(d);
    ASSERT_FALSE(d->pages.empty());
    std::string shown;
    for (const auto& page : d->pages)
        for (const auto& line : page) shown += line + " ";
    EXPECT_EQ(shown.rfind("Couldn't load the save file: ", 0), 0u) << shown;
    EXPECT_FALSE(app.state);
    // Through the dialog, and the menu still works: NEW GAME asks first, a save being there.
    for (int i = 0; i < 8 && app.top() != t; ++i) press(SDLK_z);
    ASSERT_EQ(app.top(), t);
    EXPECT_EQ(t->sel, 0);
    press(SDLK_DOWN);
    press(SDLK_z);
    auto ask = std::dynamic_pointer_cast<ui::Choice>(app.top());
    ASSERT_TRUE(ask);
    EXPECT_EQ(*ask->prompt, "Start a new game? Your old save will be overwritten when you save.");
    press(SDLK_DOWN);
    press(SDLK_z);   // NO
    EXPECT_EQ(app.top(), t);
    press(SDLK_z);
    press(SDLK_z);   // YES
    frames(30);
    EXPECT_TRUE(std::dynamic_pointer_cast<NameEntry>(app.top()));
    EXPECT_EQ(app.scenes.size(), 2u);
    EXPECT_TRUE(state::exists());   // nothing is deleted
}

TEST_F(TitleTest, ControllerLineIsUpperCasedAndCutWhole) {
    EXPECT_EQ(title::controller_line("Xbox 360 pad"), "CONTROLLER: XBOX 360 PAD");
    EXPECT_EQ(title::controller_line("mañana"), "CONTROLLER: MAñANA");   // ASCII letters only
    EXPECT_EQ(title::controller_line(std::string(45, 'a')), "CONTROLLER: " + std::string(40, 'A'));
    // 39 letters then a two-byte one: the cut keeps it whole.
    EXPECT_EQ(title::controller_line(std::string(39, 'b') + "éé"), "CONTROLLER: " + std::string(39, 'B') + "é");
}

TEST_F(TitleTest, LogoWordsAreGradientLettersOutlinedAndShadowed) {
    const Color top(255, 240, 120), bottom(255, 130, 30);
    const Surface w = title::_word("E", {{top, bottom}}, 1);
    const int gw = gfx::FONT.width("E");
    EXPECT_EQ(w.width(), gw + 1 + 2 + 1);
    EXPECT_EQ(w.height(), 8 + 2 + 1);
    // Every letter pixel of a row has that row's colour; the rest is outline or shadow.
    int letter = 0;
    for (int y = 0; y < w.height(); ++y)
        for (int x = 0; x < w.width(); ++x) {
            const Color c = w.get(x, y);
            if (c.a == 0 || c == Color(20, 8, 30) || c == Color(90, 20, 90)) continue;
            const int row = y - 1;
            ASSERT_TRUE(row >= 0 && row < 7) << x << "," << y;
            EXPECT_EQ(c, row == 0 ? gfx::lighten(top, 0.6) : gfx::mix(top, bottom, row / 6.0)) << x << "," << y;
            ++letter;
        }
    EXPECT_GT(letter, 10);

    const Surface zen = title::_word("ZEN", {{top, bottom}}, 4);
    const Surface torra = title::_word("TORRA", {{top, bottom}}, 5);
    const Surface logo = title::make_logo();
    EXPECT_EQ(logo.width(), std::max(zen.width(), torra.width()));
    EXPECT_EQ(logo.height(), zen.height() + torra.height() - 6);
}

TEST_F(TitleTest, DrawsSkySunMenuAndHint) {
    auto t = open_title();
    const Surface& f = app.base;
    EXPECT_EQ(f.get(192, 108), Color(255, 210, 110));   // the sun's core
    EXPECT_EQ(f.get(192, 99), Color(255, 120, 80));     // its outer ring
    EXPECT_EQ(f.get(192, 123), Color(44, 14, 74));      // a slit across it, under the tagline
    // The horizon, unless the nearest grid line lies on it.
    const Color h = f.get(5, 128);
    EXPECT_TRUE(h == Color(255, 110, 200) || h == Color(170, 50, 170));
    int floor = 0, band = 0;
    for (int x = 0; x < 140; ++x) {
        floor += f.get(x, 213) == Color(30, 8, 50);   // below the flyers
        band += f.get(x, 40) == Color(18, 10, 46);
    }
    EXPECT_GT(floor, 60);
    EXPECT_GT(band, 130);   // the second band of the sky, a few stars aside
    // The blue menu window under the options, white option text in it.
    int white = 0;
    for (int y = 143; y < 143 + 26; ++y)
        for (int x = 162; x < 232; ++x) white += f.get(x, y) == gfx::WHITE;
    EXPECT_GT(white, 40);
    EXPECT_EQ(f.get(146, 160), gfx::window_theme("blue").fill);
    // The hint in gray along the bottom.
    int gray = 0;
    for (int x = 0; x < 384; ++x)
        for (int y = 206; y < 211; ++y) gray += f.get(x, y) == gfx::GRAY;
    EXPECT_GT(gray, 80);
}

// ---- the name entry -----------------------------------------------------------------

TEST_F(TitleTest, NewGameWithoutASaveOpensTheNameEntryWithTextInputOn) {
    EXPECT_FALSE(platform().text_input);   // the App starts with it off
    auto e = open_entry();
    ASSERT_TRUE(e);
    EXPECT_TRUE(platform().text_input);
    EXPECT_EQ(app.scenes.size(), 2u);
    press(SDLK_ESCAPE);
    EXPECT_FALSE(platform().text_input);
    frames(30);
    EXPECT_TRUE(std::dynamic_pointer_cast<Title>(app.top()));
}

TEST_F(TitleTest, TypedTextKeepsLettersTheFontsShowDigitsAndFiveSigns) {
    auto e = open_entry();
    struct Case {
        const char* typed;
        const char* kept;
        int errors;   // letters refused with the error sound
    };
    const Case cases[] = {
        {"Kai", "Kai", 0},
        {"a-b'.!e f", "a-b'.!e f", 0},
        {"@#$%_+=?", "", 0},          // not letters: ignored without a sound
        {"Zoë", "Zoë", 0},            // one event of several characters, one of them two bytes
        {"ŁøÇ", "ŁøÇ", 0},            // accented and stroked Latin letters show as their base
        {"e\xcc\x81", "e", 0},        // a combining accent is no letter
        {"Ωμέγα", "", 5},             // letters no font can show
        {"日本", "", 2},
        {"Æsa", "sa", 1},
        {"٣3", "3", 1},               // a digit of another script is refused too
        {"½²", "", 0},                // other numbers are not digits
        {"\xff", "", 0},              // a broken byte
    };
    for (const Case& c : cases) {
        e->name.clear();
        e->sfx_log.clear();
        type(c.typed);
        EXPECT_EQ(e->name, c.kept) << c.typed;
        EXPECT_EQ(std::count(e->sfx_log.begin(), e->sfx_log.end(), "error"), c.errors) << c.typed;
        EXPECT_EQ(std::count(e->sfx_log.begin(), e->sfx_log.end(), "text"), long(utf8_length(c.kept))) << c.typed;
    }
}

TEST_F(TitleTest, ZoeIsKeptAndDrawnAsAnEWithItsDiaeresis) {
    auto e = open_entry();
    type("Zoë");
    ASSERT_EQ(e->name, "Zoë");
    // The name box draws "Zo" from x 138 and the third letter 12 pixels on, its top at
    // window y 110 + 29. Against "Zoe" only the two dots over the e differ; "?" is not drawn.
    auto drawn = [&](const std::string& name) {
        e->name = name;
        Surface s(384, 216);
        e->draw(s);
        return s;
    };
    const Surface with_mark = drawn("Zoë"), plain = drawn("Zoe"), missing = drawn("Zo?");
    std::vector<std::pair<int, int>> differ;
    for (int y = 0; y < 216; ++y)
        for (int x = 0; x < 384; ++x)
            if (with_mark.get(x, y) != plain.get(x, y)) differ.emplace_back(x, y);
    EXPECT_EQ(differ, (std::vector<std::pair<int, int>>{{151, 139}, {153, 139}}));
    EXPECT_EQ(with_mark.get(151, 139), gfx::BLUE);
    EXPECT_FALSE(with_mark == missing);
    e->name = "Zoë";
    press(SDLK_RETURN);
    ASSERT_TRUE(app.state);
    EXPECT_EQ(app.state->name, "Zoë");
    frames(30);
}

TEST_F(TitleTest, TheNameStopsAtTenCodePointsAndBackspaceTakesWholeOnes) {
    auto e = open_entry();
    e->sfx_log.clear();
    type("ééééééééé");   // nine two-byte letters
    type("ab");
    EXPECT_EQ(e->name, "éééééééééa");
    EXPECT_EQ(e->sfx_log.size(), 11u);
    EXPECT_EQ(e->sfx_log.back(), "error");
    press(SDLK_BACKSPACE);
    press(SDLK_BACKSPACE);
    EXPECT_EQ(e->name, "éééééééé");
    EXPECT_EQ(e->sfx_log.back(), "back");
    e->name.clear();
    press(SDLK_BACKSPACE);   // nothing to delete, no sound
    EXPECT_EQ(e->sfx_log.back(), "back");
    EXPECT_EQ(e->sfx_log.size(), 13u);
}

TEST_F(TitleTest, ConfirmTrimsBlanksAndStartsInTheHouse) {
    struct Case {
        const char* typed;
        const char* name;
    };
    for (const Case& c : {Case{"  Mo Li  ", "Mo Li"}, Case{"   ", "KIRO"}, Case{"", "KIRO"}}) {
        app.scenes.clear();
        app.state.reset();
        audio::set_music_volume(0.7);
        auto e = open_entry();
        ASSERT_TRUE(e);
        type(c.typed);
        press(SDLK_RETURN);
        ASSERT_TRUE(app.state) << c.typed;
        EXPECT_EQ(app.state->name, c.name);
        EXPECT_FALSE(platform().text_input);
        EXPECT_EQ(e->sfx_log.back(), "select");
        frames(30);
        // The whole stack is the new game's overworld, under Mom's first-morning talk.
        ASSERT_FALSE(app.scenes.empty());
        auto ow = std::dynamic_pointer_cast<overworld::Overworld>(app.scenes.front());
        ASSERT_TRUE(ow);
        EXPECT_LE(app.scenes.size(), 2u);
        EXPECT_EQ(ow->map->id(), "player_house");
        EXPECT_DOUBLE_EQ(audio::music_volume, 0.7);   // a new game keeps the volume
    }
}

TEST_F(TitleTest, ConfirmCutsAnOverlongNameToTenCodePoints) {
    auto e = open_entry();
    e->name = "ÅÅÅÅÅÅÅÅÅÅÅÅ";   // set past add's limit
    e->confirm();
    ASSERT_TRUE(app.state);
    EXPECT_EQ(app.state->name, "ÅÅÅÅÅÅÅÅÅÅ");
}

TEST_F(TitleTest, ReturnDuringTheEntrysOwnFadeDoesNothingButTextIsKept) {
    auto t = open_title();
    press(SDLK_z);   // the push starts its fade
    frames(13);      // the entry is on, fading in
    auto e = std::dynamic_pointer_cast<NameEntry>(app.top());
    ASSERT_TRUE(e);
    ASSERT_TRUE(app.transitioning());
    frame({inputs::text_input("Al"), inputs::key_down(SDLK_RETURN)});
    frame({inputs::key_up(SDLK_RETURN)});
    EXPECT_EQ(e->name, "Al");
    EXPECT_FALSE(app.state);
    EXPECT_EQ(app.top(), e);
}

TEST_F(TitleTest, PadGridMovesByTheRowRules) {
    auto e = open_entry();
    struct Case {
        int gx, gy, button, want_gx, want_gy;
    };
    const Case cases[] = {
        {9, 3, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 2, 4},   // digit row's last column onto OK
        {2, 4, SDL_CONTROLLER_BUTTON_DPAD_UP, 9, 3},     // OK back up to column 9
        {1, 4, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 5, 0},   // the action row wraps to the top
        {5, 3, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1, 4},
        {0, 0, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 4},     // the top wraps to the action row
        {0, 2, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 9, 2},
        {9, 1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 1},
        {2, 4, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 4},
    };
    for (const Case& c : cases) {
        e->gx = c.gx, e->gy = c.gy;
        pad(c.button);
        EXPECT_EQ(e->gx, c.want_gx) << c.gx << "," << c.gy << " " << c.button;
        EXPECT_EQ(e->gy, c.want_gy) << c.gx << "," << c.gy << " " << c.button;
    }
    EXPECT_EQ(e->sfx_log.back(), "blip");
}

TEST_F(TitleTest, PadButtonsTypeDeleteAndFinish) {
    auto e = open_entry();
    e->gx = 2, e->gy = 2;   // "W"
    pad(SDL_CONTROLLER_BUTTON_A);
    e->gx = 9, e->gy = 3;   // "9"
    pad(SDL_CONTROLLER_BUTTON_A);
    e->gx = 0, e->gy = 4;   // SPACE
    pad(SDL_CONTROLLER_BUTTON_A);
    e->gx = 6, e->gy = 2;   // "-"
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(e->name, "W9 -");
    e->gx = 1;   // DEL, on the action row
    e->gy = 4;
    pad(SDL_CONTROLLER_BUTTON_A);
    pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(e->name, "W9");
    pad(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(app.state);
    EXPECT_EQ(app.state->name, "W9");
}

TEST_F(TitleTest, PadOkConfirmsAndBWithAnEmptyNameGoesBack) {
    {
        auto e = open_entry();
        e->gx = 2, e->gy = 4;
        pad(SDL_CONTROLLER_BUTTON_A);   // OK with nothing typed
        ASSERT_TRUE(app.state);
        EXPECT_EQ(app.state->name, "KIRO");
        frames(30);   // the overworld holds the state: let the fade end before dropping both
    }
    app.scenes.clear();
    app.state.reset();
    auto e = open_entry();
    type("Q");
    pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(e->name, "");
    EXPECT_EQ(app.top(), e);
    pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(platform().text_input);
    frames(30);
    EXPECT_TRUE(std::dynamic_pointer_cast<Title>(app.top()));
    EXPECT_FALSE(app.state);
}

TEST_F(TitleTest, EntryDrawsTheKeyboardOrThePadLayout) {
    auto e = open_entry();
    e->name = "Zoë";
    frame();
    const Surface& f = app.base;
    const Color cream = gfx::window_theme("cream").fill;
    EXPECT_EQ(f.get(90, 170), cream);                   // the low window, keyboard layout
    EXPECT_EQ(f.get(90, 100), Color(30, 26, 70));       // no window higher up
    EXPECT_EQ(f.get(132, 134), gfx::BLACK);             // the name box's frame
    EXPECT_EQ(f.get(134, 136), gfx::WHITE);
    // A two-byte letter draws as the one glyph the font has for it.
    Surface with_e(384, 216), with_glyph(384, 216), with_two(384, 216);
    e->draw(with_e);
    e->name = "Zo" + utf8_encode(gfx::FONT.norm(U'ë'));
    e->draw(with_glyph);
    e->name = "Zo??";
    e->draw(with_two);
    EXPECT_TRUE(with_e == with_glyph);
    EXPECT_FALSE(with_e == with_two);

    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);   // (1, 0): "B"
    frame();
    EXPECT_EQ(f.get(90, 70), cream);   // the tall window
    // The selected letter's blue box begins 4 pixels up and left of it.
    const int bx = 103 + 18 - 4, by = 54 + 48 - 4;
    EXPECT_EQ(f.get(bx + 7, by), gfx::BLUE);
    EXPECT_EQ(f.get(bx + 7, by + 14), gfx::BLUE);
    EXPECT_NE(f.get(bx + 7, by + 15), gfx::BLUE);
    // An unselected action box.
    EXPECT_EQ(f.get(122 + 60 - 3, 54 + 48 + 66 + 5), Color(210, 200, 180));
}

TEST(NameChars, LettersDigitsAndTheFiveSigns) {
    for (char32_t cp : {U'a', U'Z', U'0', U'9', U' ', U'-', U'\'', U'.', U'!', U'ß', U'Ж', U'ん', U'한', U'٣'})
        EXPECT_TRUE(title::name_char(cp)) << std::uint32_t(cp);
    for (char32_t cp : {U'_', U'@', U'?', U',', U'\t', U'\u0301', U'\u00bd', U'\u2167', U'\U0001F600', U'\uFFFD',
                        char32_t(0x110000)})
        EXPECT_FALSE(title::name_char(cp)) << std::uint32_t(cp);
    // The table is sorted and its ranges neither overlap nor touch.
    for (std::size_t i = 1; i < LETTER_OR_DIGIT_RANGES.size(); ++i)
        EXPECT_GT(LETTER_OR_DIGIT_RANGES[i].first, LETTER_OR_DIGIT_RANGES[i - 1].last + 1) << i;
}

}  // namespace
