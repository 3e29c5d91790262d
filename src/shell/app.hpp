#pragma once
// The application: window, logical frame, frame clock, the one Input, the game state
// and the stack of scenes with fades between them.
//
// Scenes change screens only through push / pop / replace / reset_to (and _run):
// - without fade the change happens inside the call (enter/resume, then `then`);
// - with fade it happens in the step in which the cover reaches 1.0, after which the
//   new top is updated in that same step with presses cleared;
// - popped, replaced and reset scenes are kept on a retired list until the frame has
//   been presented, so a scene may pop itself in its own update and go on running.
// A callback that needs its own scene captures a weak_ptr to it, never a shared_ptr
// stored in the scene itself (a cycle) and never a bare `this` that may be gone.
//
// Headless use (tests, shots, benchmarks): no window, no sound, no pads.
//     zt::app::App app(zt::app::HEADLESS);
//     auto s = std::make_shared<MyScene>(app, ...);
//     app.push(s);
//     app.frame(1.0 / 60, {inputs::key_down(SDLK_z)});   // one whole frame
//     app.frame(1.0 / 60, {inputs::key_up(SDLK_z)});
//     // app.base now holds the presented 384x216 frame; app.top() the top scene.
// frame() is exactly one turn of run(): time, begin_frame, the events, input.update,
// step, present. For finer control call app.input.begin_frame(), app.input.handle(ev),
// app.step(dt) and app.present() yourself; drawing a scene alone is scene.draw(surf).
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/inputs.hpp"
#include "platform/surface.hpp"
#include "platform/window.hpp"

namespace zt::state {
struct GameState;   // the player's state; defined by the state module
}

namespace zt::app {

class App;

// The base of every screen. Constructors of derived screens take the App first.
class Scene {
public:
    explicit Scene(App& app_) : app(app_) {}
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    App& app;
    bool opaque = true;   // false only for overlays, through which the scenes below show

    virtual void enter() {}     // just put on top by push, replace or reset_to
    virtual void resume() {}    // the scene above it was popped
    virtual void update(double dt, inputs::Input& inp) { (void)dt, (void)inp; }
    virtual void draw(Surface& surf) { (void)surf; }
};

using ScenePtr = std::shared_ptr<Scene>;
using Callback = std::function<void()>;

inline constexpr Color BLACK_FADE{0, 0, 0};

struct Transition {
    enum Phase { out, in };
    Phase phase = out;
    Callback change;      // the stack operation followed by its follow-up
    double speed = 5.0;   // cover per second
    Color color{0, 0, 0};
};

// The frame clock: milliseconds between ticks; with a cap it holds the loop to at
// most `fps` frames a second.
class Clock {
public:
    explicit Clock(Platform& p);
    std::uint32_t tick(int fps = 0);

private:
    Platform& p_;
    std::uint32_t last_ = 0;
    double deadline_ = 0;
};

// The platform of headless runs: no window; events come only through App::frame;
// its clock is virtual and advances only by delay(), so run() paces instantly.
class NullPlatform : public Platform {
public:
    int opens = 0;                  // open_window calls
    bool vsync = false;             // what open_window reports
    int refresh = 60;               // the display's rate
    std::uint32_t present_ms = 0;   // how long a present blocks (a paced display)
    bool refuse_fullscreen = false; // make set_fullscreen fail, as some platforms do
    bool fullscreen = false;
    int presents = 0;
    bool text_input = true;
    std::uint32_t now = 0;

    bool open_window(const char*, int, int, bool fs) override { ++opens; fullscreen = fs; return vsync; }
    bool set_fullscreen(bool on) override {
        if (refuse_fullscreen) return false;
        fullscreen = on;
        return true;
    }
    void set_icon(const Surface&) override {}
    void present(const Surface&) override { ++presents; now += present_ms; }
    bool poll_event(SDL_Event&) override { return false; }
    void set_text_input(bool on) override { text_input = on; }
    std::uint32_t ticks() override { return now; }
    void delay(std::uint32_t ms) override { now += ms; }
    std::string video_driver() override { return "null"; }
    int refresh_rate() override { return refresh; }
    void shutdown() override {}
};

// Vsync is trusted only where it paces: over the first frames after the window opens
// (a few skipped as start-up), a frame shorter than half the display's refresh counts
// as fast; mostly fast frames mean presenting does not wait, and the clock caps the
// loop at FPS instead.
struct PaceCheck {
    static constexpr int SKIP = 3, FRAMES = 30;
    int seen = 0, fast = 0;
    // One frame's milliseconds; true once the frames show vsync does not pace.
    bool unpaced_after(std::uint32_t ms, int refresh_hz);
};

struct Headless {};
inline constexpr Headless HEADLESS{};

class App {
public:
    // The game: starts SDL video, the window and the icon; sound and the pads follow
    // once the first frame is shown.
    App();
    // Headless: the null platform, no pads, no sound.
    explicit App(Headless);
    // Any platform and pad backend (tests that watch the platform).
    App(std::unique_ptr<Platform> platform, std::unique_ptr<inputs::PadBackend> pads);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    bool fullscreen = false;
    bool vsync = false;
    std::unique_ptr<Platform> window;   // the window, its event queue and clock
    Surface base;                       // the 384x216 logical frame, no alpha
    Clock clock;
    inputs::Input input;
    std::vector<ScenePtr> scenes;       // bottom first; back() is the top
    std::shared_ptr<state::GameState> state;   // none until the title loads or makes one
    bool running = true;
    double fade = 0.0;
    std::optional<Transition> _trans;
    double time = 0.0;

    ScenePtr top() const;
    void push(ScenePtr scene, bool fade = false, Color color = BLACK_FADE, Callback then = {});
    void pop(bool fade = false, Color color = BLACK_FADE, Callback then = {});
    void replace(ScenePtr scene, bool fade = false, Color color = BLACK_FADE, Callback then = {});
    void reset_to(ScenePtr scene, bool fade = true);
    // The common path: with fade and no running transition, starts one; otherwise runs
    // op and then `then` at once.
    void _run(Callback op, bool fade = false, Color color = BLACK_FADE, Callback then = {});
    bool transitioning() const { return _trans.has_value(); }

    void toggle_fullscreen();
    // The platform's text input, on only while the name entry shows.
    void set_text_input(bool on);

    void run();                  // the frame loop until running is false, then shutdown
    void step(double dt);        // one frame's logic
    void draw_scenes(Surface& surf);
    void present();              // draw the frame, show it, drop retired scenes; after the
                                 // first one shown, start sound and pads (the game)

    // One turn of the frame loop with a fixed step and these events in place of the
    // platform's queue (headless tests and scripted runs).
    void frame(double dt, const std::vector<SDL_Event>& events = {});

    // The overlay strength for a cover: the cover rounded to quarters, halves to even.
    static int overlay_alpha(double fade);

private:
    App(std::unique_ptr<Platform> platform, std::unique_ptr<inputs::PadBackend> pads, bool game);
    void _start_sound();
    void _sound_frame();
    void _after_first_frame();
    void _stop_sound();
    void _open_window();
    void _set_icon();
    void handle_event(const SDL_Event& ev);
    void retire(ScenePtr s);

    PaceCheck _pace;
    std::vector<ScenePtr> _retired;
    std::vector<SDL_Event> _events;
    Surface _overlay;
    std::optional<Color> _overlay_color;
    bool _game = false;       // the real game: sound, and the kit's clock on the platform's
    bool _sound_on = false;
    bool _first_shown = false;   // the game's first frame has been presented
};

// The window icon: 16 rows of 16 palette letters, a red playing card.
extern const std::vector<std::string> ICON_ROWS;
// ICON_ROWS as the 32x32 image the window gets.
Surface icon_image();

}  // namespace zt::app
