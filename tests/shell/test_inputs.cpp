/*
 * Tests for the input layer: keyboard keys and hand-built SDL pad events go through Input::handle,
 * and the tests check the per-action pressed, held and repeat flags, how begin_frame clears them,
 * and the auto-repeat timing driven by update. Pads come from FakePads, a PadBackend over a vector
 * of device records that the test owns. Input opens, queries and closes devices only through that
 * backend, so each record's opened count and the backend's closes count show what Input did. Each
 * test resets the global PAD flag before and after, so one test's pad use cannot leak into
 * another's hint or PAD checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/inputs.hpp"

using namespace zt::inputs;

namespace {

// One frame at 60 frames a second; passing it to update makes repeat timing countable in frames.
constexpr double DT = 1.0 / 60.0;

// Pads the test plugs in by hand. Handles point at the device records.
class FakePads : public PadBackend {
public:
    // One fake device: controller decides what is_controller reports, instance is the id that
    // events carry in which, and opened counts the times Input opened this record.
    struct Dev {
        bool controller;
        std::int32_t instance;
        std::string name;
        int opened = 0;
    };
    // Owned by the test, so a test can add a device after Input is built. Handles are addresses
    // into this vector, so it must not reallocate while Input holds them.
    std::vector<Dev>* devs;
    // Returned by start_controllers; when false, Input opens every device as a plain joystick,
    // even one marked controller.
    bool ctl_ok = true;
    // Counts close calls across all devices, so a test can see that a second removal of the same
    // pad closes nothing.
    int closes = 0;

    explicit FakePads(std::vector<Dev>* d, bool ctl = true) : devs(d), ctl_ok(ctl) {}
    bool start_controllers() override { return ctl_ok; }
    void start_joysticks() override {}
    int num_devices() override { return int(devs->size()); }
    // An index past the end reports no controller instead of reading out of range.
    bool is_controller(int i) override { return i < int(devs->size()) && (*devs)[i].controller; }
    // An absent index gives -1, which matches no event's instance.
    std::int32_t instance_id(int i) override { return i < int(devs->size()) ? (*devs)[i].instance : -1; }
    void* open_controller(int i) override { return open(i); }
    void* open_joystick(int i) override { return open(i); }
    // The handle is the Dev address that open returned, cast back. The controller-or-joystick flag
    // is ignored because both kinds share one record type.
    std::int32_t handle_instance(bool, void* d) override { return static_cast<Dev*>(d)->instance; }
    std::string name(bool, void* d) override { return static_cast<Dev*>(d)->name; }
    void close(bool, void*) override { ++closes; }

private:
    // Shared by both open calls: an index beyond the list gives nullptr; otherwise the record's
    // opened count goes up and its address becomes the handle.
    void* open(int i) {
        if (i >= int(devs->size())) return nullptr;
        ++(*devs)[i].opened;
        return &(*devs)[i];
    }
};

// Zeroes the whole union so any field the handler reads but the builder leaves unset is 0.
SDL_Event blank(Uint32 type) {
    SDL_Event ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = type;
    return ev;
}
SDL_Event cbutton(std::int32_t inst, int button, bool down) {
    SDL_Event ev = blank(down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP);
    ev.cbutton.which = inst;
    ev.cbutton.button = Uint8(button);
    return ev;
}
SDL_Event caxis(std::int32_t inst, int axis, int value) {
    SDL_Event ev = blank(SDL_CONTROLLERAXISMOTION);
    ev.caxis.which = inst;
    ev.caxis.axis = Uint8(axis);
    ev.caxis.value = Sint16(value);
    return ev;
}
SDL_Event jbutton(std::int32_t inst, int button, bool down) {
    SDL_Event ev = blank(down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP);
    ev.jbutton.which = inst;
    ev.jbutton.button = Uint8(button);
    return ev;
}
SDL_Event jhat(std::int32_t inst, int hat, Uint8 value) {
    SDL_Event ev = blank(SDL_JOYHATMOTION);
    ev.jhat.which = inst;
    ev.jhat.hat = Uint8(hat);
    ev.jhat.value = value;
    return ev;
}
SDL_Event jaxis(std::int32_t inst, int axis, int value) {
    SDL_Event ev = blank(SDL_JOYAXISMOTION);
    ev.jaxis.which = inst;
    ev.jaxis.axis = Uint8(axis);
    ev.jaxis.value = Sint16(value);
    return ev;
}
// Controller device events carry which in cdevice and joystick ones in jdevice. The tests pass a
// device index for added events and an instance id for removed ones.
SDL_Event device(Uint32 type, std::int32_t which) {
    SDL_Event ev = blank(type);
    if (type == SDL_CONTROLLERDEVICEADDED || type == SDL_CONTROLLERDEVICEREMOVED)
        ev.cdevice.which = which;
    else
        ev.jdevice.which = which;
    return ev;
}
// Axis value for a deflection of full scale 1.0.
int ax(double v) { return int(v * 32767.0 + (v < 0 ? -0.5 : 0.5)); }

// PAD is process-wide state that handle sets on pad input, so each test starts and ends with it
// false.
struct InputTest : ::testing::Test {
    void SetUp() override { PAD = false; }
    void TearDown() override { PAD = false; }
};

}  // namespace

// Both z and Space map to Action::a. The action counts as held while either key is down, and it is
// pressed only on the first of them.
TEST_F(InputTest, TwoKeysOnOneActionMakeOnePress) {
    Input in(null_pad_backend());
    in.begin_frame();
    in.handle(key_down(SDLK_z));
    EXPECT_TRUE(in.pressed[Action::a]);
    EXPECT_TRUE(in.repeat[Action::a]);
    in.begin_frame();
    in.handle(key_down(SDLK_SPACE));
    EXPECT_FALSE(in.pressed[Action::a]);   // already held: no second press
    in.handle(key_up(SDLK_z));
    EXPECT_TRUE(in.held[Action::a]);       // Space still holds it
    in.handle(key_up(SDLK_SPACE));
    EXPECT_FALSE(in.held[Action::a]);
}

// Key repeats from SDL are dropped, so only two raw keys are recorded. begin_frame empties the
// per-frame lists and pressed but keeps held.
TEST_F(InputTest, RawKeysTextAndDroppedRepeats) {
    Input in(null_pad_backend());
    in.begin_frame();
    in.handle(key_down(SDLK_F11));
    in.handle(key_down(SDLK_z));
    in.handle(key_down(SDLK_z, /*repeat=*/true));
    in.handle(text_input("é!"));
    EXPECT_EQ(in.raw_keys, (std::vector<SDL_Keycode>{SDLK_F11, SDLK_z}));
    EXPECT_EQ(in.text_events, (std::vector<std::string>{"é!"}));
    EXPECT_TRUE(in.pressed[Action::a]);
    in.begin_frame();
    EXPECT_TRUE(in.raw_keys.empty());
    EXPECT_TRUE(in.text_events.empty());
    EXPECT_FALSE(in.pressed[Action::a]);
    EXPECT_TRUE(in.held[Action::a]);
}

TEST_F(InputTest, EveryKeyOfTheKeymapReachesItsAction) {
    const std::pair<SDL_Keycode, Action> cases[] = {
        {SDLK_UP, Action::up},       {SDLK_w, Action::up},        {SDLK_DOWN, Action::down},
        {SDLK_s, Action::down},      {SDLK_LEFT, Action::left},   {SDLK_a, Action::left},
        {SDLK_RIGHT, Action::right}, {SDLK_d, Action::right},     {SDLK_z, Action::a},
        {SDLK_SPACE, Action::a},     {SDLK_RETURN, Action::a},    {SDLK_KP_ENTER, Action::a},
        {SDLK_x, Action::b},         {SDLK_ESCAPE, Action::b},    {SDLK_BACKSPACE, Action::b},
        {SDLK_TAB, Action::menu},    {SDLK_m, Action::menu},      {SDLK_c, Action::x},
        {SDLK_DELETE, Action::x},    {SDLK_f, Action::y},         {SDLK_v, Action::y},
        {SDLK_LSHIFT, Action::run},  {SDLK_RSHIFT, Action::run},  {SDLK_q, Action::l},
        {SDLK_PAGEUP, Action::l},    {SDLK_e, Action::r},         {SDLK_PAGEDOWN, Action::r},
    };
    // A fresh Input for each key, so a key still held from an earlier case cannot mask the press
    // being checked.
    for (auto [key, act] : cases) {
        Input in(null_pad_backend());
        in.handle(key_down(key));
        for (Action other : ACTIONS)
            EXPECT_EQ(in.pressed[other], other == act) << SDL_GetKeyName(key) << " " << action_name(other);
    }
}

// Pressed on frame 0, a first repeat 21 frames later, then one every 5 frames: 21, 26, 31, 36, 41.
TEST_F(InputTest, AutoRepeatCadenceAtSixtyFrames) {
    Input in(null_pad_backend());
    std::vector<int> frames;
    for (int f = 0; f < 45; ++f) {
        in.begin_frame();
        if (f == 0) in.handle(key_down(SDLK_DOWN));
        in.update(DT);
        if (in.repeat[Action::down]) frames.push_back(f);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 21, 26, 31, 36, 41}));
}

// z (a) is held for 40 frames and never repeats, while q (l, a page action) does.
TEST_F(InputTest, OnlyDirectionsAndPagesRepeat) {
    Input in(null_pad_backend());
    in.handle(key_down(SDLK_z));
    in.handle(key_down(SDLK_q));
    int a = 0, l = 0;
    for (int f = 0; f < 40; ++f) {
        in.begin_frame();
        in.update(DT);
        a += in.repeat[Action::a];
        l += in.repeat[Action::l];
    }
    EXPECT_EQ(a, 0);
    EXPECT_GT(l, 0);
}

// The repeat due at frame 21 falls inside the cleared frames 1 to 24 and is lost. Because the
// timer kept counting, the next one still comes at frame 26, not 21 frames after the clearing
// ends.
TEST_F(InputTest, RepeatTimerRunsThroughClearedFrames) {
    // A fade clears the flags every frame; the timer still runs, so the repeats come
    // back at their own pace afterwards.
    Input in(null_pad_backend());
    std::vector<int> frames;
    for (int f = 0; f < 30; ++f) {
        in.begin_frame();
        if (f == 0) in.handle(key_down(SDLK_RIGHT));
        in.update(DT);
        if (f >= 1 && f <= 24) in.clear();
        if (in.repeat[Action::right]) frames.push_back(f);
    }
    EXPECT_TRUE(in.held[Action::right]);
    EXPECT_EQ(frames, (std::vector<int>{0, 26}));
}

// Up and down cancel on the vertical axis, leaving right as (1, 0). The result comes from the
// repeat flags, so after begin_frame clears them it is (0, 0).
TEST_F(InputTest, DirRepeatCancelsOpposites) {
    Input in(null_pad_backend());
    in.handle(key_down(SDLK_UP));
    in.handle(key_down(SDLK_DOWN));
    in.handle(key_down(SDLK_RIGHT));
    EXPECT_EQ(in.dir_repeat(), (std::pair<int, int>{1, 0}));
    in.begin_frame();
    EXPECT_EQ(in.dir_repeat(), (std::pair<int, int>{0, 0}));
}

// The stick presses only above an upper threshold and lets go only below a lower one. 0.6 presses,
// 0.4 still holds, 0.34 lets go, 0.5 is not enough to press again, and 0.55 is.
TEST_F(InputTest, StickHysteresisAndFlick) {
    std::vector<FakePads::Dev> devs = {{true, 7, "Pad"}};
    Input in(std::make_unique<FakePads>(&devs));
    const int X = SDL_CONTROLLER_AXIS_LEFTX, Y = SDL_CONTROLLER_AXIS_LEFTY;
    in.handle(caxis(7, X, ax(0.6)));
    EXPECT_TRUE(in.held[Action::right]);
    EXPECT_TRUE(PAD);
    in.handle(caxis(7, X, ax(0.4)));
    EXPECT_TRUE(in.held[Action::right]);
    in.handle(caxis(7, X, ax(0.34)));
    EXPECT_FALSE(in.held[Action::right]);
    in.handle(caxis(7, X, ax(0.5)));
    EXPECT_FALSE(in.held[Action::right]);
    in.begin_frame();
    in.handle(caxis(7, X, ax(0.55)));
    EXPECT_TRUE(in.pressed[Action::right]);
    // A flick straight across lets go of one side and presses the other at once.
    in.handle(caxis(7, X, -32768));
    EXPECT_FALSE(in.held[Action::right]);
    EXPECT_TRUE(in.held[Action::left]);
    // Positive vertical values mean down.
    in.handle(caxis(7, Y, 32767));
    EXPECT_TRUE(in.held[Action::down]);
    // Right stick does nothing.
    in.handle(caxis(7, SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    EXPECT_FALSE(in.held[Action::right]);
}

// Both triggers map to run as separate sources. Left presses at 0.5, holds at 0.45 and lets go at
// 0.29, but run stays held until the right trigger also returns to 0.
TEST_F(InputTest, TriggerHysteresis) {
    std::vector<FakePads::Dev> devs = {{true, 3, "Pad"}};
    Input in(std::make_unique<FakePads>(&devs));
    const int LT = SDL_CONTROLLER_AXIS_TRIGGERLEFT, RT = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    in.handle(caxis(3, LT, ax(0.5)));
    EXPECT_TRUE(in.held[Action::run]);
    in.handle(caxis(3, LT, ax(0.45)));
    EXPECT_TRUE(in.held[Action::run]);
    in.handle(caxis(3, RT, 32767));      // second trigger: a second source, no new press
    in.handle(caxis(3, LT, ax(0.29)));
    EXPECT_TRUE(in.held[Action::run]);
    in.handle(caxis(3, RT, 0));
    EXPECT_FALSE(in.held[Action::run]);
}

// Removing the pad lets go of every action that only that pad held, closes its handle once and
// removes it from pads.
TEST_F(InputTest, ControllerButtonsAndUnplugReleasingEverything) {
    std::vector<FakePads::Dev> devs = {{true, 5, "Pad"}};
    auto backend = std::make_unique<FakePads>(&devs);
    FakePads* fake = backend.get();
    Input in(std::move(backend));
    ASSERT_EQ(in.pads.size(), 1u);
    EXPECT_EQ(in.pads[0].kind, Pad::ctl);
    in.handle(cbutton(5, SDL_CONTROLLER_BUTTON_BACK, true));
    EXPECT_TRUE(in.pressed[Action::menu]);
    in.handle(cbutton(5, SDL_CONTROLLER_BUTTON_BACK, false));
    in.handle(cbutton(5, SDL_CONTROLLER_BUTTON_GUIDE, true));   // not mapped
    in.handle(caxis(5, SDL_CONTROLLER_AXIS_LEFTX, -32768));
    in.handle(cbutton(5, SDL_CONTROLLER_BUTTON_A, true));
    // A key whose code happens to equal the instance id is not the pad's.
    in.handle(key_down(SDLK_z));
    EXPECT_TRUE(in.held[Action::left]);
    in.handle(device(SDL_CONTROLLERDEVICEREMOVED, 5));
    EXPECT_FALSE(in.held[Action::left]);
    EXPECT_TRUE(in.held[Action::a]);    // the key still holds it
    in.handle(key_up(SDLK_z));
    EXPECT_FALSE(in.held[Action::a]);
    EXPECT_TRUE(in.pads.empty());
    EXPECT_EQ(fake->closes, 1);
    // The pad was already dropped on the controller removal, so this joystick removal with the
    // same instance closes nothing more.
    in.handle(device(SDL_JOYDEVICEREMOVED, 5));   // the second removed event finds nothing
    EXPECT_EQ(fake->closes, 1);
    // Plugged back in: its stick starts from the middle again.
    in.handle(device(SDL_CONTROLLERDEVICEADDED, 0));
    in.handle(caxis(5, SDL_CONTROLLER_AXIS_LEFTX, ax(0.4)));
    EXPECT_FALSE(in.held[Action::left]);
}

// With later set, the constructor opens nothing until start_pads. A second start_pads opens no
// device twice.
TEST_F(InputTest, PadsStartedLaterOpenOnceWhenStarted) {
    std::vector<FakePads::Dev> devs = {{true, 6, "Pad"}};
    Input in(std::make_unique<FakePads>(&devs), /*later=*/true);
    EXPECT_TRUE(in.pads.empty());
    EXPECT_FALSE(in._ctl);
    EXPECT_EQ(devs[0].opened, 0);
    in.start_pads();
    in.start_pads();
    ASSERT_EQ(in.pads.size(), 1u);
    EXPECT_EQ(in.pads[0].kind, Pad::ctl);
    EXPECT_EQ(devs[0].opened, 1);
    // The added event SDL queues as the pads start finds the pad open already.
    in.handle(device(SDL_CONTROLLERDEVICEADDED, 0));
    EXPECT_EQ(devs[0].opened, 1);
    in.handle(cbutton(6, SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_TRUE(in.pressed[Action::a]);
}

// Both pads hold a as separate sources, so dropping pad 1 leaves a held by pad 2 until its button
// goes up.
TEST_F(InputTest, DroppingAPadReleasesOnlyItsSources) {
    std::vector<FakePads::Dev> devs = {{true, 1, "A"}, {true, 2, "B"}};
    Input in(std::make_unique<FakePads>(&devs));
    in.handle(cbutton(1, SDL_CONTROLLER_BUTTON_A, true));
    in.handle(cbutton(2, SDL_CONTROLLER_BUTTON_A, true));
    in.handle(device(SDL_CONTROLLERDEVICEREMOVED, 1));
    EXPECT_TRUE(in.held[Action::a]);
    in.handle(cbutton(2, SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_FALSE(in.held[Action::a]);
}

// The first device is a plain joystick with an empty name, and pad_names reports it as "Gamepad".
TEST_F(InputTest, PlainJoystickButtonsHatsAndAxes) {
    std::vector<FakePads::Dev> devs = {{false, 9, ""}, {true, 4, "Ctl"}};
    Input in(std::make_unique<FakePads>(&devs));
    ASSERT_EQ(in.pads.size(), 2u);
    EXPECT_EQ(in.pads[0].kind, Pad::joy);
    EXPECT_EQ(in.pad_names(), (std::vector<std::string>{"Gamepad", "Ctl"}));

    // Joystick buttons 0 to 7 in order; buttons 6 and 7 both map to menu.
    const Action buttons[] = {Action::a, Action::b, Action::x, Action::y,
                              Action::l, Action::r, Action::menu, Action::menu};
    for (int b = 0; b < 8; ++b) {
        in.begin_frame();
        in.handle(jbutton(9, b, true));
        EXPECT_TRUE(in.pressed[buttons[b]]) << b;
        in.handle(jbutton(9, b, false));
        EXPECT_FALSE(in.held[buttons[b]]) << b;
    }
    in.handle(jbutton(9, 8, true));   // beyond the map: nothing, no crash

    in.handle(jhat(9, 0, SDL_HAT_UP | SDL_HAT_LEFT));
    EXPECT_TRUE(in.held[Action::up]);
    EXPECT_TRUE(in.held[Action::left]);
    in.handle(jhat(9, 0, SDL_HAT_DOWN));
    EXPECT_FALSE(in.held[Action::up]);
    EXPECT_FALSE(in.held[Action::left]);
    EXPECT_TRUE(in.held[Action::down]);
    in.handle(jhat(9, 0, SDL_HAT_CENTERED));
    EXPECT_FALSE(in.held[Action::down]);

    // On a joystick, axis 1 negative means up. Axis 2 is ignored, so a full deflection there holds
    // nothing.
    in.handle(jaxis(9, 1, -32767));
    EXPECT_TRUE(in.held[Action::up]);
    in.handle(jaxis(9, 2, 32767));   // only axes 0 and 1 count
    EXPECT_FALSE(in.held[Action::right]);
    in.handle(jaxis(9, 1, 0));
    EXPECT_FALSE(in.held[Action::up]);

    // Joystick events of a pad opened as a controller, or of no open pad, do nothing.
    in.handle(jbutton(4, 0, true));
    in.handle(jbutton(77, 0, true));
    EXPECT_FALSE(in.held[Action::a]);
}

// Added events for device indexes already open neither open them again nor add pads. A new index
// opens and goes to the end of pads.
TEST_F(InputTest, OpeningSkipsControllersAndPadsAlreadyOpen) {
    std::vector<FakePads::Dev> devs = {{true, 10, "Ctl"}, {false, 11, "Joy"}};
    devs.reserve(4);   // handles point into the list
    Input in(std::make_unique<FakePads>(&devs));
    ASSERT_EQ(in.pads.size(), 2u);
    // SDL queues added events at start for pads already open.
    in.handle(device(SDL_CONTROLLERDEVICEADDED, 0));
    in.handle(device(SDL_JOYDEVICEADDED, 0));
    in.handle(device(SDL_JOYDEVICEADDED, 1));
    EXPECT_EQ(in.pads.size(), 2u);
    EXPECT_EQ(devs[0].opened, 1);
    EXPECT_EQ(devs[1].opened, 1);
    // A new plain joystick opens on its added event, after the others.
    devs.push_back({false, 12, "New"});
    in.handle(device(SDL_JOYDEVICEADDED, 2));
    ASSERT_EQ(in.pads.size(), 3u);
    EXPECT_EQ(in.pads[2].instance, 12);
    EXPECT_EQ(in.pad_names().back(), "New");
}

// With start_controllers failing, a device marked controller still opens as Pad::joy and answers
// to joystick buttons.
TEST_F(InputTest, WithoutControllerSupportEveryPadIsAJoystick) {
    std::vector<FakePads::Dev> devs = {{true, 20, "Ctl"}};
    Input in(std::make_unique<FakePads>(&devs, /*ctl=*/false));
    ASSERT_EQ(in.pads.size(), 1u);
    EXPECT_EQ(in.pads[0].kind, Pad::joy);
    in.handle(jbutton(20, 0, true));
    EXPECT_TRUE(in.held[Action::a]);
}

// PAD follows the source of the latest button event, even one that makes no new press because the
// action is already held.
TEST_F(InputTest, PadFlagFollowsTheLatestPress) {
    std::vector<FakePads::Dev> devs = {{true, 2, "Pad"}};
    Input in(std::make_unique<FakePads>(&devs));
    in.handle(key_down(SDLK_z));
    EXPECT_FALSE(PAD);
    in.begin_frame();
    in.handle(cbutton(2, SDL_CONTROLLER_BUTTON_A, true));   // already held: no press, but PAD
    EXPECT_TRUE(PAD);
    EXPECT_FALSE(in.pressed[Action::a]);
    in.handle(key_down(SDLK_x));
    EXPECT_FALSE(PAD);
}

// With PAD false, hints pass through unchanged. With PAD true, key names become pad button names,
// and the F11 FULLSCREEN phrase goes while a bare F11 stays. The last cases show that letters
// joined to other characters are left alone and that an empty hint stays empty.
TEST_F(InputTest, HintExamples) {
    PAD = false;
    EXPECT_EQ(hint("ARROWS MOVE   Z/ENTER SELECT   X BACK   F11 FULLSCREEN"),
              "ARROWS MOVE   Z/ENTER SELECT   X BACK   F11 FULLSCREEN");
    PAD = true;
    const std::pair<const char*, const char*> cases[] = {
        {"Z: BUY  X: LEAVE", "A: BUY  B: LEAVE"},
        {"ARROWS MOVE   Z/ENTER SELECT   X BACK   F11 FULLSCREEN", "D-PAD MOVE   A SELECT   B BACK"},
        {"Press TAB or X to open your menu", "Press START or B to open your menu"},
        {"Q/E PAGE  ESC BACK", "LB/RB PAGE  B BACK"},
        {"LEFT/RIGHT TAB  ENTER OK", "D-PAD START  START OK"},
        {"C REMOVE  F INFO  F11", "X REMOVE  Y INFO  F11"},
        {"Z  F11 FULLSCREEN", "A"},
        {"XZ X_ Z/ /Z 1Z Zed", "XZ X_ Z/ /Z 1Z Zed"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(hint(in), out) << in;
}
