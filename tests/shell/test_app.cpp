/*
 * Tests the App scene stack in headless mode: push, pop, replace and reset with and without a
 * fading transition, which scenes draw given their opacity, the stepped overlay alpha and its
 * colour blend, and how the frame loop handles quit, F11, step capping and vsync pacing. Rec
 * scenes write each enter, resume, update and draw into a log vector owned by the test, so each
 * test can compare the exact order of calls. names() reads the stack from bottom to top. The last
 * tests check the story friend lookup, the portrait cache and the furniture ids.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/app.hpp"
#include "state/furniture.hpp"
#include "overworld/story.hpp"

using namespace zt;
using namespace zt::app;
using zt::inputs::Action;

namespace {

// Fixed step of one sixtieth of a second. The frame counts below follow from it: a fade that takes
// 12 steps to reach full cover lasts 12 * DT = 0.2 s.
constexpr double DT = 1.0 / 60.0;

// A scene that logs what the App does to it and runs a script in its update.
class Rec : public Scene {
public:
    // opaque is a Scene field, so it cannot go in this initializer list; it is set in the body,
    // after Scene(a) has run.
    Rec(App& a, std::string name_, std::vector<std::string>* log_, bool opaque_ = true)
        : Scene(a), name(std::move(name_)), log(log_) {
        opaque = opaque_;
    }
    void enter() override { log->push_back(name + ".enter"); }
    void resume() override { log->push_back(name + ".resume"); }
    // The "+a" suffix shows whether Action::a was pressed this frame. The script runs after the
    // counter goes up, so on the first update it already sees updates == 1.
    void update(double, inputs::Input& inp) override {
        log->push_back(name + ".update" + (inp.pressed[Action::a] ? "+a" : ""));
        ++updates;
        if (script) script(*this);
    }
    void draw(Surface& surf) override {
        log->push_back(name + ".draw");
        // The fill gives the surface a known colour, so the present tests can read what the
        // overlay blends over.
        if (paint) surf.fill(*paint);
    }

    std::string name;
    // Not owned: it points at a vector in the test, which must outlive the App and its scenes.
    std::vector<std::string>* log;
    // Runs inside update and may call back into the App, for example push or pop, while the App is
    // stepping the stack.
    std::function<void(Rec&)> script;
    std::optional<Color> paint;
    int updates = 0;
};

// Returns a shared_ptr so the test keeps a handle to compare against top() and to set script or
// paint after creation.
std::shared_ptr<Rec> rec(App& a, const std::string& name, std::vector<std::string>* log,
                         bool opaque = true) {
    return std::make_shared<Rec>(a, name, log, opaque);
}

std::vector<std::string> names(const App& a) {
    std::vector<std::string> out;
    // The static_cast assumes every scene on the stack is a Rec, which holds for every test that
    // calls names().
    for (const ScenePtr& s : a.scenes) out.push_back(static_cast<Rec&>(*s).name);
    return out;
}

}  // namespace

// A headless App starts with a 384x216 base surface that has no alpha, an empty stack, no state
// and no pads.
TEST(App, HeadlessStartsEmptyAndQuiet) {
    App a(HEADLESS);
    EXPECT_EQ(a.base.width(), 384);
    EXPECT_EQ(a.base.height(), 216);
    EXPECT_FALSE(a.base.has_alpha());
    EXPECT_TRUE(a.running);
    EXPECT_FALSE(a.fullscreen);
    EXPECT_FALSE(a.vsync);
    EXPECT_EQ(a.top(), nullptr);
    EXPECT_EQ(a.state, nullptr);
    EXPECT_FALSE(a.transitioning());
    EXPECT_TRUE(a.input.pads.empty());
    a.frame(DT);   // an empty stack steps and draws nothing
    // Nothing drew, so the base surface keeps its black.
    EXPECT_EQ(a.base.get(10, 10), Color(0, 0, 0));
}

TEST(App, FadingPushFrameSequence) {
    App a(HEADLESS);
    std::vector<std::string> log;
    auto bottom = rec(a, "A", &log);
    auto next = rec(a, "B", &log);
    a.push(bottom);
    int frame = 0, asked = -1, changed = -1, ended = -1;
    // The guard makes the fading push happen once, on the first update (frame 0). Because of the
    // fade, top() stays on the old scene.
    bottom->script = [&](Rec&) {
        if (asked >= 0) return;
        asked = frame;
        a.push(next, true, BLACK_FADE, [&] { log.push_back("then"); });
        EXPECT_TRUE(a.transitioning());
        EXPECT_EQ(a.top(), bottom);   // unchanged until full cover
    };
    std::vector<int> alphas;
    for (frame = 0; frame < 40; ++frame) {
        log.clear();
        // Every frame carries a z press and release. The log shows no "+a" while the transition
        // lasts, which checks that scenes receive no presses during it.
        a.frame(DT, {inputs::key_down(SDLK_z), inputs::key_up(SDLK_z)});
        if (changed < 0 && a.top() == next) {
            changed = frame;
            // enter, then the follow-up, then the new top's first update without presses
            EXPECT_EQ(log, (std::vector<std::string>{"B.enter", "then", "B.update", "B.draw"}));
            EXPECT_EQ(a.fade, 1.0);
        }
        if (asked >= 0 && ended < 0 && !a.transitioning()) ended = frame;
        alphas.push_back(App::overlay_alpha(a.fade));
    }
    EXPECT_EQ(asked, 0);
    // The fade rises by 1/12 each step, so after frame k it stands at k/12. It reaches 1.0 on
    // frame 12, where the stack changes, then falls by the same amount and ends on frame 24.
    EXPECT_EQ(changed, 12);
    EXPECT_EQ(ended, 24);
    EXPECT_EQ(a.fade, 0.0);
    // While the transition exists no press reaches a scene; afterwards they do again.
    EXPECT_EQ(next->updates, 40 - 12);
    log.clear();
    a.frame(DT, {inputs::key_down(SDLK_SPACE)});
    EXPECT_EQ(log, (std::vector<std::string>{"B.update+a", "B.draw"}));
    // The overlay climbs in quarters and comes back down.
    EXPECT_EQ(alphas[0], 0);
    EXPECT_EQ(alphas[1], 0);
    EXPECT_EQ(alphas[2], 63);
    EXPECT_EQ(alphas[10], 191);
    EXPECT_EQ(alphas[11], 255);
    EXPECT_EQ(alphas[12], 255);
    EXPECT_EQ(alphas[14], 191);
    EXPECT_EQ(alphas[23], 0);
}

TEST(App, TwoFadingPushesInOneFrame) {
    App a(HEADLESS);
    std::vector<std::string> log;
    auto base = rec(a, "base", &log);
    a.push(base);
    auto first = rec(a, "first", &log), second = rec(a, "second", &log);
    a.push(first, true);
    // A second fading push during a running transition is applied at once. The transition keeps
    // the first push's black and ignores this red.
    a.push(second, true, Color(255, 0, 0));   // at once, without its own fade
    EXPECT_EQ(names(a), (std::vector<std::string>{"base", "second"}));
    EXPECT_EQ(a._trans->color, Color(0, 0, 0));
    // Twelve steps reach full cover, where the first push, which was held back, lands on top of
    // the second.
    for (int i = 0; i < 12; ++i) a.step(DT);
    EXPECT_EQ(names(a), (std::vector<std::string>{"base", "second", "first"}));
}

TEST(App, ChangeRunAtFullCoverMayAskForAnother) {
    // The follow-up of a fading change asks for another fading change: it runs at once.
    App a(HEADLESS);
    std::vector<std::string> log;
    auto s1 = rec(a, "s1", &log), s2 = rec(a, "s2", &log);
    a.push(s1, true, BLACK_FADE, [&] { a.push(s2, true); });
    // At full cover s1 is entered and its follow-up pushes s2 straight away. The fade then still
    // has its falling half to run.
    for (int i = 0; i < 12; ++i) a.step(DT);
    EXPECT_EQ(names(a), (std::vector<std::string>{"s1", "s2"}));
    EXPECT_TRUE(a.transitioning());
    for (int i = 0; i < 12; ++i) a.step(DT);
    EXPECT_FALSE(a.transitioning());
}

TEST(App, StackOperationsWithoutFade) {
    App a(HEADLESS);
    std::vector<std::string> log;
    int thens = 0;
    // On an empty stack, pop has nothing to remove but still runs the follow-up, and no scene is
    // logged.
    a.pop(false, BLACK_FADE, [&] { ++thens; });   // empty stack: only the follow-up
    EXPECT_EQ(thens, 1);
    EXPECT_TRUE(log.empty());

    // replace on an empty stack acts as a push: A enters, then the follow-up runs.
    a.replace(rec(a, "A", &log), false, BLACK_FADE, [&] { log.push_back("then"); });   // as push
    a.push(rec(a, "B", &log));
    a.replace(rec(a, "C", &log));   // B goes, A gets no resume
    EXPECT_EQ(names(a), (std::vector<std::string>{"A", "C"}));
    // Popping C resumes A. This is A's only resume, since replacing B with C did not resume it.
    a.pop();
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "then", "B.enter", "C.enter", "A.resume"}));
    a.pop();
    EXPECT_TRUE(a.scenes.empty());

    a.push(rec(a, "D", &log));
    a.push(rec(a, "E", &log));
    a.reset_to(rec(a, "F", &log), false);
    EXPECT_EQ(names(a), (std::vector<std::string>{"F"}));
    // reset_to fades by default, so F stays the only scene until full cover.
    a.reset_to(rec(a, "G", &log));   // fades unless told not to
    EXPECT_TRUE(a.transitioning());
    EXPECT_EQ(names(a), (std::vector<std::string>{"F"}));
}

TEST(App, PushInsideUpdateDrawsTheNewSceneThisFrame) {
    App a(HEADLESS);
    std::vector<std::string> log;
    auto s = rec(a, "A", &log);
    auto t = rec(a, "B", &log);
    // On its first update, A pushes B without a fade. B enters and is drawn in the same frame, but
    // it is first updated on the next frame.
    s->script = [&](Rec& me) {
        if (me.updates == 1) {
            a.push(t);
            EXPECT_EQ(a.top(), t);
        }
    };
    a.push(s);
    log.clear();
    a.frame(DT);
    EXPECT_EQ(log, (std::vector<std::string>{"A.update", "B.enter", "B.draw"}));
    log.clear();
    a.frame(DT);
    EXPECT_EQ(log, (std::vector<std::string>{"B.update", "B.draw"}));
}

TEST(App, SceneThatPopsItselfLivesUntilTheFrameEnds) {
    App a(HEADLESS);
    std::vector<std::string> log;
    a.push(rec(a, "under", &log));
    auto over = rec(a, "over", &log);
    // The weak_ptr watches the scene's lifetime without keeping it alive.
    std::weak_ptr<Rec> watch = over;
    bool alive_in_then = false;
    over->script = [&](Rec& me) {
        a.pop(false, BLACK_FADE, [&] {
            alive_in_then = !watch.expired();
            me.log->push_back(me.name + ".then");   // its own fields are still there
        });
    };
    a.push(over);
    over.reset();   // only the stack holds it now
    log.clear();
    // step is called directly instead of frame, so the frame's input start is done by hand first.
    a.input.begin_frame();
    // The pop runs inside over's own update. "under" is resumed before the follow-up runs, and
    // over's fields must still be readable during that call.
    a.step(DT);
    EXPECT_TRUE(alive_in_then);
    EXPECT_FALSE(watch.expired());   // retired, not yet dropped
    // present ends the frame and lets the retired scene go.
    a.present();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(log, (std::vector<std::string>{"over.update", "under.resume", "over.then", "under.draw"}));
}

TEST(App, WhichScenesAreDrawn) {
    struct Case {
        std::vector<bool> opaque;   // bottom first
        std::vector<std::string> drawn;
    };
    // The cases fix the drawing rule: scenes are drawn from the highest opaque one upward, or from
    // the bottom when none is opaque. An empty stack draws nothing.
    const Case cases[] = {
        {{true, false, false}, {"s0.draw", "s1.draw", "s2.draw"}},   // overworld, pause, options
        {{true, true, false}, {"s1.draw", "s2.draw"}},               // an opaque screen and a dialog
        {{false}, {"s0.draw"}},                                      // a lone overlay
        {{false, false}, {"s0.draw", "s1.draw"}},
        {{true, true}, {"s1.draw"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        App a(HEADLESS);
        std::vector<std::string> log;
        for (std::size_t i = 0; i < c.opaque.size(); ++i) a.push(rec(a, "s" + std::to_string(i), &log, c.opaque[i]));
        log.clear();
        Surface surf(384, 216);
        a.draw_scenes(surf);
        EXPECT_EQ(log, c.drawn);
    }
}

TEST(App, OverlayAlphaHasFiveStrengths) {
    // Five alpha levels: 0, 63, 127, 191 and 255. The edge cases fix which side each eighth falls
    // on: 0.125 still gives 0, while 0.375 already gives 127, and 0.625 gives 127 while 0.875
    // gives 255.
    const std::pair<double, int> cases[] = {
        {0.0, 0},    {0.125, 0},   {0.126, 63},  {0.25, 63},   {0.374, 63}, {0.375, 127},
        {0.5, 127},  {0.625, 127}, {0.626, 191}, {0.874, 191}, {0.875, 255}, {1.0, 255},
    };
    for (auto [fade, alpha] : cases) EXPECT_EQ(App::overlay_alpha(fade), alpha) << fade;
}

TEST(App, PresentBlendsTheOverlayInTheTransitionColour) {
    App a(HEADLESS);
    std::vector<std::string> log;
    auto s = rec(a, "s", &log);
    s->paint = Color(255, 255, 255);
    a.push(s);
    // This push's colour becomes the transition colour. The test then sets the fade by hand,
    // without stepping.
    a.push(rec(a, "t", &log), true, Color(170, 255, 255));
    a.fade = 0.5;
    a.present();
    Color c = a.base.get(100, 100);
    // Fade 0.5 gives alpha 127, so red moves 85 * 127 / 255, about 42, down from 255, which lands
    // near 212. Green is 255 in both colours and stays there.
    EXPECT_NEAR(c.r, 212, 1);   // halfway from white to (170, 255, 255) at alpha 127
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.a, 255);
    // Fade 0.9 gives full alpha, so the pixel takes the transition colour. Fade 0.1 gives alpha 0,
    // so the white paint shows unchanged.
    a.fade = 0.9;
    a.present();
    EXPECT_EQ(a.base.get(5, 5), Color(170, 255, 255));
    a.fade = 0.1;
    a.present();
    EXPECT_EQ(a.base.get(5, 5), Color(255, 255, 255));
}

TEST(App, QuitStillFinishesTheFrame) {
    App a(HEADLESS);
    std::vector<std::string> log;
    a.push(rec(a, "s", &log));
    log.clear();
    auto* np = static_cast<NullPlatform*>(a.window.get());
    int presents = np->presents;
    // The quit event comes in the same frame as the Return press. The frame still updates and
    // draws the scene and presents once.
    a.frame(DT, {inputs::key_down(SDLK_RETURN), inputs::quit_event()});
    EXPECT_FALSE(a.running);
    EXPECT_EQ(log, (std::vector<std::string>{"s.update+a", "s.draw"}));
    EXPECT_EQ(np->presents, presents + 1);
}

TEST(App, F11TogglesFullscreenAndStillReachesInput) {
    auto plat = std::make_unique<NullPlatform>();
    NullPlatform* np = plat.get();
    // Building the App opens the window once and switches text input off.
    App a(std::move(plat), inputs::null_pad_backend());
    EXPECT_EQ(np->opens, 1);
    EXPECT_FALSE(np->text_input);   // switched off at start
    // F11 toggles fullscreen and is also passed on into raw_keys.
    a.frame(DT, {inputs::key_down(SDLK_F11)});
    EXPECT_TRUE(a.fullscreen);
    EXPECT_TRUE(np->fullscreen);
    EXPECT_EQ(a.input.raw_keys, (std::vector<SDL_Keycode>{SDLK_F11}));
    // A held F11 sends repeats: they are dropped.
    a.frame(DT, {inputs::key_down(SDLK_F11, true)});
    EXPECT_TRUE(a.fullscreen);
    EXPECT_TRUE(a.input.raw_keys.empty());
    // Refused by the platform: the window is opened again with the new flag.
    np->refuse_fullscreen = true;
    // The key_up comes first so that the following down is a fresh press rather than a repeat. It
    // toggles back to windowed, and the refusal makes the window open again.
    a.frame(DT, {inputs::key_up(SDLK_F11), inputs::key_down(SDLK_F11)});
    EXPECT_FALSE(a.fullscreen);
    EXPECT_EQ(np->opens, 2);
    EXPECT_FALSE(np->fullscreen);
}

TEST(App, RunCapsTheStepAndAdvancesTime) {
    auto plat = std::make_unique<NullPlatform>();
    NullPlatform* np = plat.get();
    App a(std::move(plat), inputs::null_pad_backend());
    std::vector<std::string> log;
    auto s = rec(a, "s", &log);
    std::vector<double> dts;
    // Records a.time at each update. After the second update the platform clock jumps by 300 ms,
    // and the fourth update ends the run.
    s->script = [&](Rec& me) {
        dts.push_back(a.time);
        if (me.updates == 2) np->now += 300;   // a stall
        if (me.updates == 4) a.running = false;
    };
    a.push(s);
    a.run();
    ASSERT_EQ(dts.size(), 4u);
    // The first time is 17 ms, the capped clock's whole-millisecond frame, and not 1/60.
    EXPECT_NEAR(dts[0], 0.017, 1e-9);           // the capped clock holds to 60 frames
    EXPECT_NEAR(dts[2] - dts[1], 0.05, 1e-9);   // the stalled frame counts 0.05 only
    EXPECT_NEAR(dts[3] - dts[2], 0.017, 0.0011);
}

// Vsync that does not wait (an offscreen GL renderer) is found out over the first
// frames and the loop falls back to the 60-frame cap; a display that paces keeps it.
TEST(App, VsyncThatDoesNotPaceFallsBackToTheCap) {
    // Presents of 0 or 1 ms under vsync do not pace and make the loop drop vsync. A present of 17
    // ms paces and keeps it.
    for (std::uint32_t present_ms : {0u, 1u, 17u}) {
        auto plat = std::make_unique<NullPlatform>();
        NullPlatform* np = plat.get();
        np->vsync = true;
        np->present_ms = present_ms;
        App a(std::move(plat), inputs::null_pad_backend());
        ASSERT_TRUE(a.vsync);
        std::vector<std::string> log;
        auto s = rec(a, "s", &log);
        s->script = [&](Rec& me) {
            if (me.updates == 100) a.running = false;
        };
        a.push(s);
        a.run();
        const bool paced = present_ms >= 17;
        EXPECT_EQ(a.vsync, paced) << present_ms;
        if (!paced) {
            // Capped from then on: the last frames take a sixtieth of a second each.
            EXPECT_GT(np->now, 60u * 16) << present_ms;
        }
    }
    PaceCheck fast, slow;
    bool fast_seen = false, slow_seen = false;
    // unpaced_after is fed a present time and a refresh rate. At 144 Hz a frame lasts about 6.9
    // ms, so 1 ms presents get flagged within 40 calls and 7 ms presents never do.
    for (int i = 0; i < 40; ++i) fast_seen = fast_seen || fast.unpaced_after(1, 144);
    for (int i = 0; i < 40; ++i) slow_seen = slow_seen || slow.unpaced_after(7, 144);   // a 144 Hz display
    EXPECT_TRUE(fast_seen);
    EXPECT_FALSE(slow_seen);
}

TEST(App, NoDisplayOnlyWhenSdlFellBackOnItsOwn) {
    // The first argument is the driver that was asked for, the second the one SDL ended up with.
    // The result is true only when nothing, or an empty name, was asked for and SDL landed on
    // offscreen or dummy.
    EXPECT_TRUE(no_display(nullptr, "offscreen"));
    EXPECT_TRUE(no_display("", "dummy"));
    EXPECT_FALSE(no_display("dummy", "dummy"));       // asked for: the tests run so
    EXPECT_FALSE(no_display("offscreen", "offscreen"));
    EXPECT_FALSE(no_display(nullptr, "x11"));
    EXPECT_FALSE(no_display(nullptr, "wayland"));
    EXPECT_FALSE(no_display(nullptr, "KMSDRM"));
}

TEST(App, ClockHoldsSixtyFramesOnAverage) {
    NullPlatform p;
    Clock c(p);
    std::uint32_t total = 0;
    // Sixty ticks at a cap of 60 must add up to about one second, within 2 ms, so the rounding of
    // each wait does not drift.
    for (int i = 0; i < 60; ++i) total += c.tick(60);
    EXPECT_NEAR(double(total), 1000.0, 2.0);
    EXPECT_EQ(c.tick(0), 0u);   // no cap: no wait
}

// ---- the friends' faces --------------------------------------------------------------

TEST(Story, FriendNamedIsAnExactLookup) {
    // Maps a display name to its lowercase id. The match is exact: no case folding, no trimming,
    // and anything else gives nullopt.
    EXPECT_EQ(story::friend_named("Corwin"), "corwin");
    EXPECT_EQ(story::friend_named("Pim"), "pim");
    EXPECT_EQ(story::friend_named("Osric"), "osric");
    EXPECT_EQ(story::friend_named("Wex"), "wex");
    EXPECT_EQ(story::friend_named("wex"), std::nullopt);
    EXPECT_EQ(story::friend_named("Wex "), std::nullopt);
    EXPECT_EQ(story::friend_named(""), std::nullopt);
    EXPECT_EQ(story::friend_named("Mom"), std::nullopt);
}

TEST(Story, PortraitIsCachedPerIdAndScale) {
    // The default scale returns the same cached surface as scale 2, 40 pixels square. Scale 4
    // doubles that to 80. An unknown id throws.
    const Surface& a = story::portrait("pim");
    EXPECT_EQ(a.width(), 40);
    EXPECT_EQ(a.height(), 40);
    EXPECT_EQ(&a, &story::portrait("pim", 2));
    EXPECT_EQ(story::portrait("wex", 4).width(), 80);
    EXPECT_NE(&story::portrait("wex", 4), &story::portrait("osric", 4));
    EXPECT_THROW(story::portrait("kid_timmy"), std::invalid_argument);
}

TEST(Furniture, IdsTheRewardsAndShopsName) {
    // Each listed id must be found by item(), which otherwise throws.
    for (const char* id : {"poster_space", "plant", "boombox", "poster_ghost", "trophy_jump", "trophy_blast",
                           "trophy_brain", "trophy_quest", "trophy_spook", "champ_trophy", "tide_trophy",
                           "gp_trophy"})
        EXPECT_NO_THROW(furniture::item(id)) << id;
    for (auto* list : {&furniture::SURF_STOCK, &furniture::PRIZE_STOCK, &furniture::SHOP_STOCK})
        for (std::string_view id : *list) EXPECT_NO_THROW(furniture::item(id)) << id;
    EXPECT_EQ(furniture::SURF_STOCK.size(), 5u);
    EXPECT_EQ(furniture::PRIZE_STOCK.size(), 11u);
    EXPECT_EQ(furniture::name("plant"), "Potted Plant");
    // name() throws out_of_range for an id that is not in the table.
    EXPECT_THROW(furniture::name("sofa"), std::out_of_range);
    // Checks every pair of ITEMS entries, so no id appears twice.
    for (std::size_t i = 0; i < furniture::ITEMS.size(); ++i)
        for (std::size_t j = i + 1; j < furniture::ITEMS.size(); ++j)
            EXPECT_NE(furniture::ITEMS[i].id, furniture::ITEMS[j].id);
}
