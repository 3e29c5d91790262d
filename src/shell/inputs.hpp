#pragma once
// Input as the twelve actions of a retro controller, fed by the keyboard, game
// controllers and plain joysticks. The App owns the one Input: it calls begin_frame,
// hands it every SDL event with handle, then update(dt), and the top scene reads it.
//
// Scenes read:   inp.pressed[Action::a], inp.held[Action::run], inp.repeat[Action::up],
//                inp.dir_repeat(), inp.text_events, inp.raw_keys, and inputs::PAD.
// Tests script:  inp.handle(inputs::key_down(SDLK_z)); inp.handle(inputs::key_up(SDLK_z));
//                (SDL_Event is a plain union: no SDL_Init needed.) Pads go through a
//                PadBackend, so tests can plug and unplug fake pads.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt::inputs {

// The twelve actions, in this order.
enum class Action : int { up, down, left, right, a, b, menu, x, y, run, l, r };
inline constexpr int ACTION_COUNT = 12;
inline constexpr std::array<Action, ACTION_COUNT> ACTIONS = {
    Action::up, Action::down, Action::left, Action::right, Action::a, Action::b,
    Action::menu, Action::x, Action::y, Action::run, Action::l, Action::r};

// "up", "down", ... "r".
std::string_view action_name(Action a);

inline constexpr double REPEAT_DELAY = 0.28;
inline constexpr double REPEAT_RATE = 0.075;
inline constexpr double STICK_ON = 0.55;
inline constexpr double STICK_OFF = 0.35;
inline constexpr double TRIGGER_ON = 0.5;

// Keyboard keys of each action (SDL key codes, which follow the keyboard layout).
struct KeyBinding {
    Action action;
    std::vector<SDL_Keycode> keys;
};
extern const std::vector<KeyBinding> KEYMAP;

// True while the latest press came from a pad; false after a key press.
inline bool PAD = false;

// The on-screen hint for the current device: unchanged while PAD is false, else with
// the fullscreen part dropped and key words turned into pad words.
std::string hint(std::string_view text);

// One flag per action, indexed by Action.
struct ActionFlags {
    std::array<bool, ACTION_COUNT> v{};
    bool& operator[](Action a) { return v[static_cast<std::size_t>(a)]; }
    bool operator[](Action a) const { return v[static_cast<std::size_t>(a)]; }
    void clear() { v.fill(false); }
};

// One physical input holding an action. Key sources carry the key code in `id`; the
// others carry the pad's instance id, and `a`/`b` the button, axis or hat (and for a
// hat the action). Comparing the kind keeps a key code from matching an instance id.
struct Source {
    enum Kind { key, pad, stick, trig, joy, hat, jaxis };
    Kind kind = key;
    std::int32_t id = 0;
    int a = 0;
    int b = 0;
    bool operator==(const Source&) const = default;
};

// How pads are opened: the SDL backend in the game, a fake in tests, none headless.
class PadBackend {
public:
    virtual ~PadBackend() = default;
    // Starts controller support; false when it cannot run (pads are then joysticks).
    virtual bool start_controllers() = 0;
    virtual void start_joysticks() = 0;
    virtual int num_devices() = 0;
    virtual bool is_controller(int index) = 0;
    // The instance id a device index would get, or -1.
    virtual std::int32_t instance_id(int index) = 0;
    // Open a device; an opaque handle or nullptr on failure.
    virtual void* open_controller(int index) = 0;
    virtual void* open_joystick(int index) = 0;
    virtual std::int32_t handle_instance(bool controller, void* dev) = 0;
    virtual std::string name(bool controller, void* dev) = 0;   // "" when unreadable
    virtual void close(bool controller, void* dev) = 0;
};
std::unique_ptr<PadBackend> sdl_pad_backend();
std::unique_ptr<PadBackend> null_pad_backend();   // no pads at all, no SDL calls

struct Pad {
    enum Kind { ctl, joy };
    std::int32_t instance = -1;
    Kind kind = joy;
    void* device = nullptr;
};

class Input {
public:
    // Starts the pads: opens every connected pad through the backend, in device order;
    // with later, only when start_pads is called (the game starts them once its first
    // frame is shown).
    explicit Input(std::unique_ptr<PadBackend> backend = sdl_pad_backend(), bool later = false);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    ActionFlags held;
    ActionFlags pressed;
    ActionFlags repeat;
    std::array<double, ACTION_COUNT> _timers{};
    std::array<std::vector<Source>, ACTION_COUNT> _sources;
    std::vector<std::string> text_events;
    std::vector<SDL_Keycode> raw_keys;
    std::vector<Pad> pads;   // in the order opened
    std::map<std::pair<std::int32_t, int>, int> _axis_state;
    bool _ctl = false;       // controller support running

    void begin_frame();
    void handle(const SDL_Event& ev);
    void update(double dt);
    void clear();
    // (right - left, down - up) of the repeat flags.
    std::pair<int, int> dir_repeat() const;
    std::vector<std::string> pad_names() const;
    // Starts the pads, once; later calls do nothing.
    void start_pads();
    // Closes every pad (before the platform shuts down).
    void close_pads();

    void _press(Action a, const Source& s);
    void _release(Action a, const Source& s);
    void _axis(std::int32_t inst, int axis, double value, Action neg, Action pos, Source::Kind kind);
    void _open(int index);
    void _drop(std::int32_t inst);

private:
    const Pad* find_pad(std::int32_t inst) const;
    bool holds(Action a, const Source& s) const;
    std::unique_ptr<PadBackend> backend_;
    bool started_ = false;
};

// Synthetic events for tests and scripted runs.
SDL_Event key_down(SDL_Keycode key, bool repeat = false);
SDL_Event key_up(SDL_Keycode key);
SDL_Event text_input(const std::string& text);
// A game controller's button (SDL_CONTROLLER_BUTTON_...) going down or up.
SDL_Event pad_button(int button, bool down, std::int32_t which = 1);
SDL_Event quit_event();

}  // namespace zt::inputs
