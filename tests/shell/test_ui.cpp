/*
 * Tests for the shell's overlay scenes (dialog, choice menu, placeholder filling and scroll
 * lists), driven through a headless App one frame at a time. The Overlay fixture pushes a Below
 * scene first, so each overlay opens on top of it and the tests can watch it resume and count its
 * updates. The fixture also swaps ui::play_sfx for a recorder, so sounds can be read back with
 * take(); TearDown restores the original. Overlays are opened with say, ask, yes_no or push and
 * fed key presses through App::frame. They are then checked through their public fields, the
 * recorded sounds, which scene is on top, and pixels drawn into a Surface.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "overworld/story.hpp"
#include "shell/ui.hpp"

using namespace zt;
using app::App;
using inputs::Action;

namespace {

// A fixed 60 Hz frame step, so typing progress per frame is predictable.
constexpr double DT = 1.0 / 60;

// The screen that asked: counts resumes and would notice a stray update.
struct Below : app::Scene {
    // Stands in for the game screen underneath an overlay; its counters show whether an overlay
    // handed back control and whether input leaked to it.
    explicit Below(App& a) : app::Scene(a) {}
    int resumes = 0;
    int updates = 0;
    void resume() override { ++resumes; }
    void update(double, inputs::Input&) override { ++updates; }
    // Fills with a solid colour so anything drawn below an overlay is visible but never matches
    // the colours the tests count.
    void draw(Surface& s) override { s.fill(Color(40, 90, 60)); }
};

class Overlay : public ::testing::Test {
protected:
    // HEADLESS lets frames run and scenes draw into Surfaces without a window.
    App app{app::HEADLESS};
    std::shared_ptr<Below> below = std::make_shared<Below>(app);
    std::vector<std::string> sounds;
    // Keeps the real sound hook so TearDown can put it back; ui::play_sfx is global and would
    // otherwise stay pointed at a dead fixture.
    std::function<void(std::string_view)> saved_sfx;

    void SetUp() override {
        // Pushed before any overlay, so app.top() returning below means the overlay has closed.
        app.push(below);
        saved_sfx = ui::play_sfx;
        // Every sound an overlay plays lands in sounds by name instead of reaching audio.
        ui::play_sfx = [this](std::string_view s) { sounds.emplace_back(s); };
    }
    void TearDown() override { ui::play_sfx = saved_sfx; }
    // One frame with a press (down then up within the frame) of these keys.
    void press(std::initializer_list<SDL_Keycode> keys) {
        // All downs come before all ups inside one frame, so the frame sees each key pressed and
        // released once.
        std::vector<SDL_Event> ev;
        for (SDL_Keycode k : keys) ev.push_back(inputs::key_down(k));
        for (SDL_Keycode k : keys) ev.push_back(inputs::key_up(k));
        app.frame(DT, ev);
    }
    // Returns the sounds recorded so far and empties the list, so each check sees only what
    // happened since the last take.
    std::vector<std::string> take() { return std::exchange(sounds, {}); }
};

// Counts pixels in r that equal c exactly; r.right() and r.bottom() are exclusive ends.
int count_color(const Surface& s, const Rect& r, Color c) {
    int n = 0;
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) n += s.get(x, y) == c;
    return n;
}

// Reduces a Dialog to the number of lines on each page, so pagination can be compared as a vector.
std::vector<std::size_t> page_sizes(const ui::Dialog& d) {
    std::vector<std::size_t> out;
    for (const auto& p : d.pages) out.push_back(p.size());
    return out;
}

}  // namespace

// ---- placeholders -----------------------------------------------------------------------

TEST(UiFill, FollowsTheFormatRules) {
    const ui::Fields name{{"name", "KIRO"}};
    struct Case {
        const char* page;
        const ui::Fields* fields;
        const char* want;
    };
    const ui::Fields none;
    const ui::Fields tricky{{"name", "{other}"}, {"other", "X"}, {"first name", "Ann"}};
    // Read together, the cases show fill is all or nothing: one missing field, positional or
    // numbered slot, unmatched brace or format spec leaves the whole page untouched, even its
    // doubled braces. Only when every slot is a plain known name are names replaced and {{ }}
    // collapsed, e.g. "{{ok}} {name}" gives "{ok} KIRO". Names may contain spaces, and inserted
    // values are not searched for further slots.
    const Case cases[] = {
        {"Hi {name}!", &name, "Hi KIRO!"},
        {"{name}{name}", &name, "KIROKIRO"},
        {"Hi {name}!", &none, "Hi {name}!"},            // missing field
        {"Hi {name}, {{ok}}", &none, "Hi {name}, {{ok}}"},   // left exactly, doubles too
        {"{{ok}} {name}", &name, "{ok} KIRO"},
        {"{{", &none, "{"},
        {"}}", &none, "}"},
        {"{} {name}", &name, "{} {name}"},               // positional
        {"{0} {name}", &name, "{0} {name}"},
        {"{name} {", &name, "{name} {"},                 // unmatched
        {"{name} }", &name, "{name} }"},
        {"{name", &name, "{name"},
        {"{name:>8}", &name, "{name:>8}"},                // anything but a plain name
        {"{name!r}", &name, "{name!r}"},
        {"{name.upper}", &name, "{name.upper}"},
        {"{name[0]}", &name, "{name[0]}"},
        {"Hi {name}", &tricky, "Hi {other}"},            // values are not scanned again
        {"{first name}", &tricky, "Ann"},
        {"no braces", &none, "no braces"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::fill(c.page, *c.fields), c.want) << c.page;
    // A value with a multi-byte UTF-8 character is inserted as is.
    EXPECT_EQ(ui::fill("Hola {name}", {{"name", "Zoë"}}), "Hola Zoë");
}

// ---- dialog ---------------------------------------------------------------------------------

TEST_F(Overlay, DialogPagesAreCutInThreesAndNeverShared) {
    // Lines split on newlines and pages hold at most three, so seven lines give pages of 3, 3 and
    // 1.
    ui::Dialog seven(app, {"a\nb\nc\nd\ne\nf\ng"});
    EXPECT_EQ(page_sizes(seven), (std::vector<std::size_t>{3, 3, 1}));
    ui::Dialog two(app, {"one", "two"});
    EXPECT_EQ(page_sizes(two), (std::vector<std::size_t>{1, 1}));
    // Each given string starts its own page: four lines then "e" give 3, 1, 1, never 3, 2.
    ui::Dialog four(app, {"a\nb\nc\nd", "e"});
    EXPECT_EQ(page_sizes(four), (std::vector<std::size_t>{3, 1, 1}));
    // An empty list still yields one page with one empty line, so drawing and page_chars have
    // something to work on.
    ui::Dialog empty(app, {});
    ASSERT_EQ(empty.pages.size(), 1u);
    EXPECT_EQ(empty.pages[0], (std::vector<std::string>{""}));
    // Fields are filled when the dialog is built; without a speaker there is neither name tab nor
    // face.
    ui::Dialog filled(app, {"I am {name}."}, std::nullopt, {}, {{"name", "KIRO"}});
    EXPECT_EQ(filled.pages[0][0], "I am KIRO.");
    EXPECT_FALSE(filled.speaker);
    EXPECT_FALSE(filled.face);
}

TEST_F(Overlay, AFriendSpeakerShowsAFaceAndNarrowsTheText) {
    // A line between 306 and 352 pixels wide: one line without a face, two with one.
    std::string text;
    while (gfx::FONT.width(text + " word") <= 330) text += text.empty() ? "word" : " word";
    // The loop grows the text word by word while it stays within 330 pixels, and this assert makes
    // sure it is wider than 306.
    ASSERT_GT(gfx::FONT.width(text), 306);
    ui::Dialog plain(app, {text}, "Mom");
    ui::Dialog pim(app, {text}, "Pim");
    // Face lookup matches the speaker exactly, so "pim" in lower case gets no face.
    ui::Dialog lower(app, {text}, "pim");
    EXPECT_EQ(plain.indent, 0);
    EXPECT_FALSE(plain.face);
    EXPECT_EQ(pim.face, "pim");
    // The 46-pixel indent for the face narrows the text area enough to wrap the same line onto two
    // lines.
    EXPECT_EQ(pim.indent, 46);
    EXPECT_FALSE(lower.face);
    EXPECT_EQ(plain.pages[0].size(), 1u);
    EXPECT_EQ(pim.pages[0].size(), 2u);
}

TEST_F(Overlay, DialogRevealsTurnsAndClosesWithOneCallback) {
    int done = 0;
    // The callback checks order: it runs only after the dialog is popped and Below's resume has
    // fired once.
    ui::say(app, {"Hello there.", "Bye."}, "Mom", [&] {
        ++done;
        // The dialog is off the stack and the screen below has resumed.
        EXPECT_EQ(app.top(), below);
        EXPECT_EQ(below->resumes, 1);
    });
    auto d = std::dynamic_pointer_cast<ui::Dialog>(app.top());
    ASSERT_TRUE(d);
    // One plain frame types part of the first page but not all of it.
    app.frame(DT);
    EXPECT_GT(d->chars, 0.0);
    EXPECT_LT(d->chars, d->page_chars());
    // A press while typing only completes the page; it does not turn it.
    press({SDLK_z});   // reveal
    EXPECT_EQ(d->chars, d->page_chars());
    EXPECT_EQ(d->page, 0);
    take();
    // Turning plays "blip" and restarts typing at zero on the new page.
    press({SDLK_x});   // "b" turns too
    EXPECT_EQ(d->page, 1);
    EXPECT_EQ(d->chars, 0.0);
    EXPECT_EQ(take(), (std::vector<std::string>{"blip"}));
    press({SDLK_z});
    EXPECT_EQ(done, 0);
    // The first Z on the last page finished its typing; this second Z closes and fires the
    // callback exactly once.
    press({SDLK_z});   // last page fully shown: closes
    EXPECT_EQ(done, 1);
    EXPECT_EQ(app.top(), below);
    EXPECT_FALSE(app.transitioning());
    // Below got no update in the closing frame, so one press cannot both close the dialog and act
    // underneath.
    EXPECT_EQ(below->updates, 0);   // the closing press never reached it
    press({SDLK_z});
    press({SDLK_z});
    EXPECT_EQ(done, 1);
    // Later presses reach Below; the callback stays at one call.
    EXPECT_EQ(below->updates, 2);
}

TEST_F(Overlay, HoldingASpeedsTypingButNeverTurns) {
    auto d = ui::say(app, {"A fairly long line of text to type out slowly.", "Next."});
    app.input.held[Action::a] = true;
    // Holding A for 0.1 s types 14 characters, i.e. 140 per second.
    d->update(0.1, app.input);
    EXPECT_DOUBLE_EQ(d->chars, 14.0);
    // A held button only fills the current page; without a fresh press the page never turns.
    for (int i = 0; i < 60; ++i) d->update(DT, app.input);
    EXPECT_EQ(d->chars, d->page_chars());
    EXPECT_EQ(d->page, 0);
    app.input.held[Action::a] = false;
    d->chars = 0;
    // Released, the same 0.1 s gives 5.5 characters, i.e. 55 per second.
    d->update(0.1, app.input);
    EXPECT_DOUBLE_EQ(d->chars, 5.5);
}

TEST_F(Overlay, TypingTicksOnMultiplesOfThree) {
    // With 55 characters per second, the tick sound plays only when the whole part of chars
    // changes to a multiple of three.
    auto d = ui::say(app, {"abcdefghijklmnopqrstuvwxyz"});
    d->chars = 2.5;
    // 2.5 + 0.55 = 3.05: the whole part moves from 2 to 3, so one "text" tick.
    d->update(0.01, app.input);   // 3.05: grew to 3
    EXPECT_EQ(take(), (std::vector<std::string>{"text"}));
    d->update(0.01, app.input);   // 3.6: same whole part
    EXPECT_TRUE(take().empty());
    // 2.9 + 5.5 = 8.4: the whole part ends at 8, so the skipped 3 and 6 make no sound.
    d->chars = 2.9;
    d->update(0.1, app.input);    // 8.4: jumped past 3 and 6
    EXPECT_TRUE(take().empty());
    // 8.4 + 1.1 = 9.5 lands on 9, a multiple of three, so it ticks.
    d->update(0.02, app.input);   // 9.5
    EXPECT_EQ(take(), (std::vector<std::string>{"text"}));
}

TEST_F(Overlay, CharacterCountsAreCodePoints) {
    // "Zoë ñ" has more UTF-8 bytes than characters, yet page_chars gives 5 code points.
    ui::Dialog d(app, {"Zoë ñ"});
    EXPECT_EQ(d.page_chars(), 5);
    // Reveal runs through the lines: a partial page draws like its revealed prefix.
    ui::Dialog part(app, {"abc\ndef"});
    // Four revealed characters of "abc\ndef" must draw exactly like all of "abc\nd": the line
    // break does not use up a reveal step.
    ui::Dialog whole(app, {"abc\nd"});
    part.chars = 4;
    whole.chars = 4;
    // A blink of 0.4 falls in the arrow's off phase, so neither surface draws it.
    part.blink = whole.blink = 0.4;   // arrow off
    Surface a(config::W, config::H), b(config::W, config::H);
    part.draw(a);
    whole.draw(b);
    EXPECT_TRUE(a == b);
}

TEST_F(Overlay, DialogDrawsTabFaceTextAndBlinkingArrow) {
    ui::Dialog d(app, {"Hi."}, "Pim");
    d.chars = d.page_chars();
    Surface s(config::W, config::H);
    d.draw(s);
    // Where the "more" arrow sits; it is drawn in red.
    const Rect arrow{364, 200, 8, 9};
    EXPECT_GT(count_color(s, arrow, gfx::RED), 0);
    // Corners of the black frame around the face: (10,167) and (51,208).
    EXPECT_EQ(s.get(10, 167), gfx::BLACK);          // the face frame
    EXPECT_EQ(s.get(51, 208), gfx::BLACK);
    // The portrait is copied into the frame at an offset of (11,168), so its pixel (20,20) appears
    // at (31,188).
    const Surface& face = story::portrait("pim", 2);
    EXPECT_EQ(s.get(11 + 20, 168 + 20), face.get(20, 20));
    EXPECT_GT(count_color(s, Rect{22, 156, gfx::FONT.width("Pim"), 8}, gfx::WHITE), 0);   // the name
    // With a face the text starts at x 62, 46 pixels right of the plain start at 16.
    EXPECT_GT(count_color(s, Rect{62, 172, 20, 9}, gfx::BLACK), 0);   // indented text
    ui::Dialog mom(app, {"Hi."}, "Mom");
    mom.chars = mom.page_chars();
    Surface m(config::W, config::H);
    mom.draw(m);
    // Without a face the text starts at x 16, nothing is drawn at 62 and there is no frame.
    EXPECT_GT(count_color(m, Rect{16, 172, 20, 9}, gfx::BLACK), 0);
    EXPECT_EQ(count_color(m, Rect{62, 172, 20, 9}, gfx::BLACK), 0);
    EXPECT_NE(m.get(10, 167), gfx::BLACK);
    // In the off phase the arrow is hidden even on a fully shown page.
    d.blink = 0.4;
    Surface off(config::W, config::H);
    d.draw(off);
    EXPECT_EQ(count_color(off, arrow, gfx::RED), 0);
    // Still typing: no arrow whatever the blink.
    d.chars = 1;
    // Blink 0 is the on phase, so the missing arrow here is due only to typing being unfinished.
    d.blink = 0;
    Surface typing(config::W, config::H);
    d.draw(typing);
    EXPECT_EQ(count_color(typing, arrow, gfx::RED), 0);
}

TEST_F(Overlay, CallbackMayOpenTheNextOverlay) {
    std::shared_ptr<ui::Dialog> second;
    // The callback runs after the first dialog is popped, so the new dialog lands directly on
    // Below.
    ui::say(app, {"One."}, std::nullopt, [&] { second = ui::say(app, {"Two."}); });
    press({SDLK_z});
    press({SDLK_z});
    ASSERT_TRUE(second);
    ASSERT_EQ(app.scenes.size(), 2u);
    EXPECT_EQ(app.scenes[0], below);
    EXPECT_EQ(app.top(), second);
    // The new dialog was not updated with the closing frame's time or press.
    EXPECT_EQ(second->chars, 0.0);   // the closing press was not seen by it
}

// ---- choice ---------------------------------------------------------------------------------

TEST_F(Overlay, ChoiceWrapsAndChooses) {
    std::vector<std::optional<int>> got;
    // The menu callback gets the chosen index, or nullopt when cancelled, after the menu is
    // popped.
    auto c = ui::ask(app, "Pick one", {"RED", "GREEN", "BLUE"}, [&](std::optional<int> i) {
        got.push_back(i);
        EXPECT_EQ(app.top(), below);
        EXPECT_EQ(below->resumes, 1);
    });
    // The selection starts at 0; Up from the top wraps to the last entry.
    press({SDLK_UP});
    EXPECT_EQ(c->sel, 2);
    press({SDLK_DOWN});
    EXPECT_EQ(c->sel, 0);
    press({SDLK_DOWN});
    EXPECT_EQ(c->sel, 1);
    // Each move plays "blip".
    EXPECT_EQ(take(), (std::vector<std::string>{"blip", "blip", "blip"}));
    // Confirming plays "select" and passes index 1.
    press({SDLK_z});
    EXPECT_EQ(got, (std::vector<std::optional<int>>{1}));
    EXPECT_EQ(take(), (std::vector<std::string>{"select"}));
    EXPECT_EQ(app.top(), below);
    // The menu is gone, so this press goes to Below and the callback stays at one call.
    press({SDLK_z});
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(Overlay, DisabledEntriesAndCancelling) {
    std::vector<std::optional<int>> got;
    auto record = [&](std::optional<int> i) { got.push_back(i); };
    // Built directly to set ChoiceSettings: cancelling off and entry 0 disabled.
    auto c = std::make_shared<ui::Choice>(app, std::vector<std::string>{"A", "B"}, record,
                                          ui::ChoiceSettings{.cancel = false, .disabled = {0}});
    app.push(c);
    // Confirming a disabled entry only plays "error"; the menu stays and nothing is reported.
    press({SDLK_z});
    EXPECT_EQ(take(), (std::vector<std::string>{"error"}));
    // With cancel off, X is ignored silently.
    press({SDLK_x});   // no cancel
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(app.top(), c);
    EXPECT_TRUE(got.empty());

    // ask allows cancelling: X plays "back", reports nullopt and pops back to the first menu.
    auto d = ui::ask(app, "Q", {"A", "B"}, record);
    press({SDLK_x});
    EXPECT_EQ(take(), (std::vector<std::string>{"back"}));
    EXPECT_EQ(got, (std::vector<std::optional<int>>{std::nullopt}));
    EXPECT_EQ(app.top(), c);

    // An empty menu has nothing to choose and never divides by its size.
    auto e = ui::ask(app, "Q", {}, record);
    // Moving in an empty menu must not wrap by a size of zero; confirming gives "error" and the
    // menu stays.
    press({SDLK_DOWN});
    press({SDLK_z});
    EXPECT_EQ(take(), (std::vector<std::string>{"error"}));
    EXPECT_EQ(app.top(), e);
}

TEST_F(Overlay, ChoicePlacement) {
    auto cb = [](std::optional<int>) {};
    ui::Choice def(app, {"NO", "LONGEST"}, cb);
    // The default width is the longest option plus 26 pixels, anchored 8 from the right and 56
    // above the bottom.
    const int w = gfx::FONT.width("LONGEST") + 26;
    EXPECT_EQ(def.rect, (Rect{config::W - w - 8, config::H - 34 - 56, w, 34}));
    // Height is 12 per row plus 10 (2 rows give 34, 3 give 46). A position that would run past the
    // screen is pulled back to leave a 2-pixel margin.
    ui::Choice moved(app, {"A", "B", "C"}, cb, {.x = 370, .y = 200, .width = 40});
    EXPECT_EQ(moved.rect, (Rect{config::W - 2 - 40, config::H - 2 - 46, 40, 46}));
    // Negative positions are kept as given, with no clamping toward the screen.
    ui::Choice kept(app, {"A"}, cb, {.x = -5, .y = -5, .width = 40});
    EXPECT_EQ(kept.rect, (Rect{-5, -5, 40, 22}));
    // yes_no always offers YES then NO, at a fixed rectangle with its question as the prompt.
    auto yn = ui::yes_no(app, "Sure?", [] {});
    EXPECT_EQ(yn->rect, (Rect{326, 128, 50, 34}));
    EXPECT_EQ(yn->options, (std::vector<std::string>{"YES", "NO"}));
    EXPECT_EQ(yn->prompt, "Sure?");
}

TEST_F(Overlay, YesNoCallsOnlyWhatIsGiven) {
    int yes = 0, no = 0;
    ui::yes_no(app, "Duel?", [&] { ++yes; });
    // Down selects NO; with no on_no given, confirming only closes.
    press({SDLK_DOWN});
    press({SDLK_z});   // "NO" without on_no: just closes
    EXPECT_EQ(app.top(), below);
    EXPECT_EQ(yes, 0);
    // Cancelling calls on_no.
    ui::yes_no(app, "Duel?", [&] { ++yes; }, [&] { ++no; });
    press({SDLK_x});
    EXPECT_EQ(no, 1);
    // Confirming the default YES calls on_yes only.
    ui::yes_no(app, "Duel?", [&] { ++yes; }, [&] { ++no; });
    press({SDLK_z});
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(app.top(), below);
}

TEST_F(Overlay, ChoiceDrawsPromptOptionsAndPointer) {
    ui::Choice c(app, {"ONE", "TWO"}, [](std::optional<int>) {},
                 {.prompt = std::string("Which?"), .disabled = {1}});
    Surface s(config::W, config::H);
    c.draw(s);
    const Rect& r = c.rect;
    // A prompt is drawn in the dialog box, starting at x 16, y 172.
    EXPECT_GT(count_color(s, Rect{16, 172, 40, 9}, gfx::BLACK), 0);   // the prompt
    // Options start 16 in and 6 down from the menu corner, one row every 12 pixels; the disabled
    // second one is gray.
    EXPECT_GT(count_color(s, Rect{r.x + 16, r.y + 6, 20, 9}, gfx::BLACK), 0);
    EXPECT_GT(count_color(s, Rect{r.x + 16, r.y + 18, 20, 9}, gfx::GRAY), 0);
    // The red pointer sits at the left of the selected row.
    EXPECT_GT(count_color(s, Rect{r.x + 5, r.y + 5, 9, 9}, gfx::RED), 0);
    // The blue theme draws option text in white, and without a prompt no dialog box is drawn.
    ui::Choice blue(app, {"ONE"}, [](std::optional<int>) {}, {.theme = "blue"});
    Surface t(config::W, config::H);
    blue.draw(t);
    const Rect& b = blue.rect;
    EXPECT_GT(count_color(t, Rect{b.x + 16, b.y + 6, 20, 9}, gfx::WHITE), 0);
    EXPECT_EQ(count_color(t, Rect{16, 172, 40, 9}, gfx::BLACK), 0);   // no prompt, no box
}

// ---- lists ----------------------------------------------------------------------------------

TEST(UiScroll, MovesClampAndFollow) {
    // 20 rows with 5 visible at a time.
    ui::ScrollList l(20, 5);
    // move returns whether sel changed. Moving to 7 scrolls so 7 is the last visible row: top = 7
    // - 5 + 1 = 3.
    EXPECT_TRUE(l.move(7));
    EXPECT_EQ(l.sel, 7);
    EXPECT_EQ(l.top, 3);
    EXPECT_EQ(l.rows(), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_TRUE(l.move(-10));
    EXPECT_EQ(l.sel, 0);
    EXPECT_EQ(l.top, 0);
    // Already at 0, so clamping leaves sel unchanged and move returns false.
    EXPECT_FALSE(l.move(-1));
    // Clamped to the last row 19, with top 19 - 5 + 1 = 15.
    EXPECT_TRUE(l.move(100));
    EXPECT_EQ(l.sel, 19);
    EXPECT_EQ(l.top, 15);
    l.sel = 7;
    l.top = 3;
    // Shrinking to 4 rows clamps sel to 3, and top to 0 because all rows now fit.
    l.set_n(4);
    EXPECT_EQ(l.sel, 3);
    EXPECT_EQ(l.top, 0);
    EXPECT_EQ(l.rows(), (std::vector<int>{0, 1, 2, 3}));
    // With zero rows both stay at 0, nothing can move and rows() is empty.
    l.set_n(0);
    EXPECT_EQ(l.sel, 0);
    EXPECT_EQ(l.top, 0);
    EXPECT_FALSE(l.move(1));
    EXPECT_TRUE(l.rows().empty());
}

TEST(UiScroll, ScrollbarThumb) {
    // For a 100-pixel strip, the thumb is 100*5/20 = 25 high, and top 15 puts it 100*15/20 = 75
    // down.
    ui::ScrollList l(20, 5);
    l.top = 15;
    Surface s(10, 120);
    ui::scrollbar(s, 2, 10, 100, l);
    // The track is dark from y 10 up to 84, and the thumb is yellow from 85 to 109, three pixels
    // wide (x 2 to 4).
    EXPECT_EQ(s.get(2, 10), gfx::DARK);
    EXPECT_EQ(s.get(4, 84), gfx::DARK);
    EXPECT_EQ(s.get(2, 85), gfx::YELLOW);
    EXPECT_EQ(s.get(4, 109), gfx::YELLOW);
    EXPECT_EQ(s.get(5, 85), Color(0, 0, 0));
    // A strip shorter than the thumb: the offset rounds down, not towards zero.
    Surface t(10, 30);
    l.top = 1;
    // On a 4-pixel strip the thumb's offset comes out negative and rounds down to -1, so yellow
    // starts at y 9.
    ui::scrollbar(t, 0, 10, 4, l);
    EXPECT_EQ(t.get(0, 9), gfx::YELLOW);
    EXPECT_EQ(t.get(0, 8), Color(0, 0, 0));
    // Nothing when every row fits.
    Surface u(10, 30);
    // When every row is visible nothing is drawn: all 300 pixels keep the Surface's starting
    // colour.
    ui::scrollbar(u, 0, 0, 20, ui::ScrollList(5, 5));
    EXPECT_EQ(count_color(u, u.rect(), Color(0, 0, 0)), 300);
}
