/*
 * Turns SDL keyboard, game-controller and plain-joystick events into a fixed set of actions. Each
 * action keeps a list of the sources now holding it, so two keys, or a key and a pad, can hold it
 * together, and it is released only when the last one lets go. handle routes events through
 * _press, _release and _axis. begin_frame clears the per-frame pressed and repeat flags, and
 * update advances the repeat timers of held actions. Pads are opened, named and closed only
 * through a PadBackend, either SDL or a null one that reports no devices. hint rewrites key words
 * in on-screen text into pad words after the last press came from a pad.
 */
#include "shell/inputs.hpp"

#include <algorithm>
#include <cstring>

namespace zt::inputs {

namespace {

// Position of an action in the per-action arrays, taken from its enum value.
constexpr std::size_t idx(Action a) { return static_cast<std::size_t>(a); }

// Indexed by idx, so the nth name belongs to the action whose value is n.
constexpr std::array<std::string_view, ACTION_COUNT> NAMES = {
    "up", "down", "left", "right", "a", "b", "menu", "x", "y", "run", "l", "r"};

// Game-controller buttons (the platform's standard layout).
struct PadButton {
    int button;
    Action action;
};
// START and BACK both open the menu. handle checks every entry, so a button listed twice presses
// each of its actions.
const PadButton PADMAP[] = {
    {SDL_CONTROLLER_BUTTON_A,             Action::a},
    {SDL_CONTROLLER_BUTTON_B,             Action::b},
    {SDL_CONTROLLER_BUTTON_X,             Action::x},
    {SDL_CONTROLLER_BUTTON_Y,             Action::y},
    {SDL_CONTROLLER_BUTTON_START,         Action::menu},
    {SDL_CONTROLLER_BUTTON_BACK,          Action::menu},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER,  Action::l},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Action::r},
    {SDL_CONTROLLER_BUTTON_DPAD_UP,       Action::up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN,     Action::down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT,     Action::left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT,    Action::right},
};

// Plain-joystick buttons 0..7.
const Action JOYMAP[] = {Action::a, Action::b, Action::x, Action::y,
                         Action::l, Action::r, Action::menu, Action::menu};

// Only these actions get repeated repeat flags from update; every other action flags repeat once,
// on its first press.
const Action REPEATING[] = {Action::up, Action::down, Action::left, Action::right,
                            Action::l, Action::r};

// Key words of on-screen hints and their pad words, in the order of matching.
struct PadWord {
    std::string_view key;
    std::string_view pad;
};
// The first entry that matches at a word start wins. Because '/' counts as a word character,
// "Z/ENTER" is only ever replaced as a whole and becomes "A".
const PadWord _PAD_WORDS[] = {
    {"Z/ENTER",    "A"},
    {"Q/E",        "LB/RB"},
    {"LEFT/RIGHT", "D-PAD"},
    {"ARROWS",     "D-PAD"},
    {"ENTER",      "START"},
    {"TAB",        "START"},
    {"ESC",        "B"},
    {"Z",          "A"},
    {"X",          "B"},
    {"C",          "X"},
    {"F",          "Y"},
};

// Letters, digits, '_' and '/' form a word, so slash-joined key names are never split at the
// slash.
bool word_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '/';
}

// Erases every occurrence, resuming the search at the erase point.
void remove_all(std::string& s, std::string_view part) {
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at))
        s.erase(at, part.size());
}

// Has no devices and cannot start controllers, so Input leaves _ctl false and opens nothing.
class NullPads : public PadBackend {
public:
    bool start_controllers() override { return false; }
    void start_joysticks() override {}
    int num_devices() override { return 0; }
    bool is_controller(int) override { return false; }
    std::int32_t instance_id(int) override { return -1; }
    void* open_controller(int) override { return nullptr; }
    void* open_joystick(int) override { return nullptr; }
    std::int32_t handle_instance(bool, void*) override { return -1; }
    std::string name(bool, void*) override { return ""; }
    void close(bool, void*) override {}
};

// Thin wrappers over SDL. A negative SDL_NumJoysticks error becomes zero devices, and a
// controller's instance id is read from its underlying joystick.
class SdlPads : public PadBackend {
public:
    bool start_controllers() override { return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }
    void start_joysticks() override { SDL_InitSubSystem(SDL_INIT_JOYSTICK); }
    int num_devices() override { return std::max(0, SDL_NumJoysticks()); }
    bool is_controller(int index) override { return SDL_IsGameController(index) == SDL_TRUE; }
    std::int32_t instance_id(int index) override { return SDL_JoystickGetDeviceInstanceID(index); }
    void* open_controller(int index) override { return SDL_GameControllerOpen(index); }
    void* open_joystick(int index) override { return SDL_JoystickOpen(index); }
    std::int32_t handle_instance(bool controller, void* dev) override {
        SDL_Joystick* j = controller
                              ? SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(dev))
                              : static_cast<SDL_Joystick*>(dev);
        return j ? SDL_JoystickInstanceID(j) : -1;
    }
    std::string name(bool controller, void* dev) override {
        const char* n = controller ? SDL_GameControllerName(static_cast<SDL_GameController*>(dev))
                                   : SDL_JoystickName(static_cast<SDL_Joystick*>(dev));
        return n ? std::string(n) : std::string();
    }
    void close(bool controller, void* dev) override {
        if (controller)
            SDL_GameControllerClose(static_cast<SDL_GameController*>(dev));
        else
            SDL_JoystickClose(static_cast<SDL_Joystick*>(dev));
    }
};

}  // namespace

// A key listed under several actions presses all of them. Each press is sourced by its keycode, so
// two keys for one action are tracked separately.
const std::vector<KeyBinding> KEYMAP = {
    {Action::up,    {SDLK_UP, SDLK_w}},
    {Action::down,  {SDLK_DOWN, SDLK_s}},
    {Action::left,  {SDLK_LEFT, SDLK_a}},
    {Action::right, {SDLK_RIGHT, SDLK_d}},
    {Action::a,     {SDLK_z, SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER}},
    {Action::b,     {SDLK_x, SDLK_ESCAPE, SDLK_BACKSPACE}},
    {Action::menu,  {SDLK_TAB, SDLK_m}},
    {Action::x,     {SDLK_c, SDLK_DELETE}},
    {Action::y,     {SDLK_f, SDLK_v}},
    {Action::run,   {SDLK_LSHIFT, SDLK_RSHIFT}},
    {Action::l,     {SDLK_q, SDLK_PAGEUP}},
    {Action::r,     {SDLK_e, SDLK_PAGEDOWN}},
};

std::string_view action_name(Action a) { return NAMES[idx(a)]; }

std::unique_ptr<PadBackend> sdl_pad_backend() { return std::make_unique<SdlPads>(); }
std::unique_ptr<PadBackend> null_pad_backend() { return std::make_unique<NullPads>(); }

// Text passes unchanged until a pad was used last. The three-space form of the fullscreen hint is
// removed first so the two-space pass leaves no stray space. Keys are replaced only at word
// boundaries: "ESC BACK" becomes "B BACK", but the X in "TEXT" and the Z in "ZOOM" stay.
std::string hint(std::string_view text) {
    std::string s(text);
    if (!PAD) return s;
    remove_all(s, "   F11 FULLSCREEN");
    remove_all(s, "  F11 FULLSCREEN");
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        bool matched = false;
        if (i == 0 || !word_char(s[i - 1])) {
            for (const PadWord& w : _PAD_WORDS) {
                std::size_t end = i + w.key.size();
                if (s.compare(i, w.key.size(), w.key) != 0) continue;
                if (end < s.size() && word_char(s[end])) continue;
                out += w.pad;
                i = end;
                matched = true;
                break;
            }
        }
        if (!matched) out += s[i++];
    }
    return out;
}

// A null backend is replaced by the null one. Passing later defers opening pads until start_pads
// is called.
Input::Input(std::unique_ptr<PadBackend> backend, bool later) : backend_(std::move(backend)) {
    if (!backend_) backend_ = null_pad_backend();
    if (!later) start_pads();
}

// Runs once; _ctl records whether the controller subsystem started, which decides how each device
// is opened.
void Input::start_pads() {
    if (started_) return;
    started_ = true;
    _ctl = backend_->start_controllers();
    backend_->start_joysticks();
    int n = backend_->num_devices();
    for (int i = 0; i < n; ++i) _open(i);
}

Input::~Input() { close_pads(); }

// Each device is closed with the kind it was opened as.
void Input::close_pads() {
    for (const Pad& p : pads) backend_->close(p.kind == Pad::ctl, p.device);
    pads.clear();
}

// held and the source lists carry over between frames; only the one-frame flags, text and raw keys
// are cleared.
void Input::begin_frame() {
    pressed.clear();
    repeat.clear();
    text_events.clear();
    raw_keys.clear();
}

// Unlike begin_frame, keeps this frame's text and raw keys.
void Input::clear() {
    pressed.clear();
    repeat.clear();
}

bool Input::holds(Action a, const Source& s) const {
    const auto& v = _sources[idx(a)];
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Any non-key source marks pad mode for hint. pressed and repeat fire only when the first source
// arrives. Starting the timer at minus REPEAT_DELAY makes the first repeat wait REPEAT_DELAY plus
// REPEAT_RATE, then one every REPEAT_RATE. A source already listed is not added twice.
void Input::_press(Action a, const Source& s) {
    PAD = s.kind != Source::key;
    auto& v = _sources[idx(a)];
    if (v.empty()) {
        pressed[a] = true;
        repeat[a] = true;
        _timers[idx(a)] = -REPEAT_DELAY;
    }
    if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
    held[a] = true;
}

// Releasing a source that was not holding the action changes nothing; held stays true while any
// other source remains.
void Input::_release(Action a, const Source& s) {
    auto& v = _sources[idx(a)];
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
    held[a] = !v.empty();
}

// The timer is reset to zero rather than reduced, so time past REPEAT_RATE is dropped and one call
// flags at most one repeat.
void Input::update(double dt) {
    for (Action a : REPEATING) {
        if (!held[a]) continue;
        double& t = _timers[idx(a)];
        t += dt;
        if (t >= REPEAT_RATE) {
            repeat[a] = true;
            t = 0.0;
        }
    }
}

// Opposite directions repeating in the same frame cancel to zero.
std::pair<int, int> Input::dir_repeat() const {
    int dx = int(repeat[Action::right]) - int(repeat[Action::left]);
    int dy = int(repeat[Action::down]) - int(repeat[Action::up]);
    return {dx, dy};
}

// Devices that report no name are listed as "Gamepad".
std::vector<std::string> Input::pad_names() const {
    std::vector<std::string> out;
    for (const Pad& p : pads) {
        std::string n = backend_->name(p.kind == Pad::ctl, p.device);
        out.push_back(n.empty() ? std::string("Gamepad") : n);
    }
    return out;
}

const Pad* Input::find_pad(std::int32_t inst) const {
    for (const Pad& p : pads)
        if (p.instance == inst) return &p;
    return nullptr;
}

// Hysteresis: a direction turns on at STICK_ON, turns off only inside plus or minus STICK_OFF, and
// keeps its state in between. Swinging straight from one side to the other releases the old action
// and presses the new one in the same event. Each stick axis is its own source.
void Input::_axis(std::int32_t inst, int axis, double value, Action neg, Action pos,
                  Source::Kind kind) {
    auto key = std::make_pair(inst, axis);
    auto it = _axis_state.find(key);
    int cur = it == _axis_state.end() ? 0 : it->second;
    int dir = cur;
    if (value <= -STICK_ON)
        dir = -1;
    else if (value >= STICK_ON)
        dir = 1;
    else if (value > -STICK_OFF && value < STICK_OFF)
        dir = 0;
    if (dir == cur) return;
    Source src{kind, inst, axis, 0};
    if (cur == -1) _release(neg, src);
    if (cur == 1) _release(pos, src);
    if (dir == -1) _press(neg, src);
    if (dir == 1) _press(pos, src);
    _axis_state[key] = dir;
}

// Any exception while opening leaves the device out.
void Input::_open(int index) {
    try {
        bool as_ctl = _ctl && backend_->is_controller(index);
        std::int32_t want = backend_->instance_id(index);
        // SDL queues added events at start for pads already opened here; opening twice
        // would take a second reference.
        if (want >= 0 && find_pad(want)) return;
        void* dev = as_ctl ? backend_->open_controller(index) : backend_->open_joystick(index);
        if (!dev) return;
        // The handle is checked again after opening, and closed if its instance is already tracked
        // or invalid.
        std::int32_t inst = backend_->handle_instance(as_ctl, dev);
        if (inst < 0 || find_pad(inst)) {
            backend_->close(as_ctl, dev);
            return;
        }
        pads.push_back(Pad{inst, as_ctl ? Pad::ctl : Pad::joy, dev});
    } catch (...) {
        // A pad that cannot be opened is simply absent.
    }
}

// Removes every non-key source with this instance id, so actions held only by the pad are
// released; this frame's pressed flags stay set. Dropping an unknown instance only clears its axis
// state.
void Input::_drop(std::int32_t inst) {
    auto it = std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.instance == inst; });
    if (it != pads.end()) {
        backend_->close(it->kind == Pad::ctl, it->device);
        pads.erase(it);
    }
    for (Action a : ACTIONS) {
        auto& v = _sources[idx(a)];
        v.erase(std::remove_if(v.begin(), v.end(),
                               [&](const Source& s) { return s.kind != Source::key && s.id == inst; }),
                v.end());
        held[a] = !v.empty();
    }
    for (auto st = _axis_state.begin(); st != _axis_state.end();) {
        if (st->first.first == inst)
            st = _axis_state.erase(st);
        else
            ++st;
    }
}

void Input::handle(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_KEYDOWN: {
        if (ev.key.repeat != 0) return;   // one key-down per physical press
        SDL_Keycode k = ev.key.keysym.sym;
        // Records every fresh key-down, bound to an action or not.
        raw_keys.push_back(k);
        for (const KeyBinding& b : KEYMAP)
            if (std::find(b.keys.begin(), b.keys.end(), k) != b.keys.end())
                _press(b.action, Source{Source::key, k, 0, 0});
        return;
    }
    case SDL_KEYUP: {
        SDL_Keycode k = ev.key.keysym.sym;
        for (const KeyBinding& b : KEYMAP)
            if (std::find(b.keys.begin(), b.keys.end(), k) != b.keys.end())
                _release(b.action, Source{Source::key, k, 0, 0});
        return;
    }
    case SDL_TEXTINPUT:
        // The length is bounded by the event buffer in case no terminator is found.
        text_events.emplace_back(ev.text.text, strnlen(ev.text.text, sizeof(ev.text.text)));
        return;
    case SDL_CONTROLLERDEVICEADDED:
        // SDL gives a device index on add and an instance id on remove, matching _open and _drop.
        _open(ev.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        _drop(ev.cdevice.which);
        return;
    // Joysticks are dropped by instance too; a second drop of the same pad finds nothing to close.
    case SDL_JOYDEVICEREMOVED:
        _drop(ev.jdevice.which);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        for (const PadButton& pb : PADMAP) {
            if (pb.button != ev.cbutton.button) continue;
            Source src{Source::pad, ev.cbutton.which, ev.cbutton.button, 0};
            if (ev.type == SDL_CONTROLLERBUTTONDOWN)
                _press(pb.action, src);
            else
                _release(pb.action, src);
        }
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        // Scales the signed axis to roughly minus one to one.
        double v = ev.caxis.value / 32767.0;
        std::int32_t inst = ev.caxis.which;
        int axis = ev.caxis.axis;
        if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
            _axis(inst, axis, v, Action::left, Action::right, Source::stick);
        } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
            _axis(inst, axis, v, Action::up, Action::down, Source::stick);
        } else if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                   axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            // Either trigger holds run as its own source. Release waits until the value drops
            // below 60 percent of TRIGGER_ON, so a trigger held near the threshold does not
            // flicker.
            Source src{Source::trig, inst, axis, 0};
            bool on = holds(Action::run, src);
            if (v >= TRIGGER_ON && !on)
                _press(Action::run, src);
            else if (v < 0.6 * TRIGGER_ON && on)
                _release(Action::run, src);
        }
        return;
    }
    case SDL_JOYDEVICEADDED:
        // Controllers also send this; their controller event opens them.
        if (_ctl && backend_->is_controller(ev.jdevice.which)) return;
        _open(ev.jdevice.which);
        return;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
        // Raw events from devices opened as controllers are ignored; their controller events
        // already cover them.
        const Pad* p = find_pad(ev.jbutton.which);
        if (!p || p->kind != Pad::joy) return;
        int b = ev.jbutton.button;
        // Buttons past the map, 8 and up, are ignored; 6 and 7 both open the menu.
        if (b < 0 || b >= int(std::size(JOYMAP))) return;
        Source src{Source::joy, ev.jbutton.which, b, 0};
        if (ev.type == SDL_JOYBUTTONDOWN)
            _press(JOYMAP[b], src);
        else
            _release(JOYMAP[b], src);
        return;
    }
    case SDL_JOYHATMOTION: {
        const Pad* p = find_pad(ev.jhat.which);
        if (!p || p->kind != Pad::joy) return;
        const std::pair<Uint8, Action> bits[] = {{SDL_HAT_LEFT, Action::left},
                                                 {SDL_HAT_RIGHT, Action::right},
                                                 {SDL_HAT_UP, Action::up},
                                                 {SDL_HAT_DOWN, Action::down}};
        for (auto [bit, act] : bits) {
            // The action is stored in the source, so each hat direction is tracked separately and
            // a diagonal holds two actions.
            Source src{Source::hat, ev.jhat.which, ev.jhat.hat, int(act)};
            bool on = (ev.jhat.value & bit) != 0;
            bool has = holds(act, src);
            if (on && !has)
                _press(act, src);
            else if (!on && has)
                _release(act, src);
        }
        return;
    }
    case SDL_JOYAXISMOTION: {
        const Pad* p = find_pad(ev.jaxis.which);
        if (!p || p->kind != Pad::joy) return;
        double v = ev.jaxis.value / 32767.0;
        // Only axes 0 and 1 steer; other joystick axes are ignored.
        if (ev.jaxis.axis == 0)
            _axis(ev.jaxis.which, 0, v, Action::left, Action::right, Source::jaxis);
        else if (ev.jaxis.axis == 1)
            _axis(ev.jaxis.which, 1, v, Action::up, Action::down, Source::jaxis);
        return;
    }
    default:
        return;
    }
}

// Builds synthetic events for handle, zeroing every field first so unset members read as zero.
SDL_Event key_down(SDL_Keycode key, bool repeat) {
    SDL_Event ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.repeat = repeat ? 1 : 0;
    ev.key.keysym.sym = key;
    return ev;
}

SDL_Event key_up(SDL_Keycode key) {
    SDL_Event ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = SDL_KEYUP;
    ev.key.state = SDL_RELEASED;
    ev.key.keysym.sym = key;
    return ev;
}

SDL_Event text_input(const std::string& text) {
    SDL_Event ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = SDL_TEXTINPUT;
    // Longer text is cut to leave the zeroed final byte as its terminator.
    std::size_t n = std::min(text.size(), sizeof(ev.text.text) - 1);
    std::memcpy(ev.text.text, text.data(), n);
    return ev;
}

SDL_Event pad_button(int button, bool down, std::int32_t which) {
    SDL_Event ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    ev.cbutton.which = which;
    ev.cbutton.button = Uint8(button);
    return ev;
}

SDL_Event quit_event() {
    SDL_Event ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = SDL_QUIT;
    return ev;
}

}  // namespace zt::inputs
