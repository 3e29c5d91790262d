#include "shell/app.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"

namespace zt::app {

// A red playing card with a dark outline, a yellow picture in a cyan frame on its upper
// half and a few dark marks below.
const std::vector<std::string> ICON_ROWS = {
    ".000000000000...",
    ".0rrrrrrrrrr0...",
    ".0rccccccccr0...",
    ".0rcyyyyyycr0...",
    ".0rcyywyyycr0...",
    ".0rcyyyyyycr0...",
    ".0rcyyyyYycr0...",
    ".0rcyYYYYycr0...",
    ".0rccccccccr0...",
    ".0rrrrrrrrrr0...",
    ".0rr00r00rrr0...",
    ".0rrrrrrrrrr0...",
    ".0rr000r0rrr0...",
    ".0rrrrrrrrrr0...",
    ".000000000000...",
    "................",
};

namespace {

constexpr double FADE_SPEED = 5.0;

// The kit's millisecond clock follows the game's platform.
Platform* millis_source = nullptr;
std::uint64_t platform_millis() { return millis_source ? millis_source->ticks() : 0; }

}  // namespace

Surface icon_image() { return *gfx::sprite(ICON_ROWS, gfx::PAL, 2); }

// ---- clock --------------------------------------------------------------------------

Clock::Clock(Platform& p) : p_(p), last_(p.ticks()), deadline_(double(last_)) {}

std::uint32_t Clock::tick(int fps) {
    std::uint32_t now = p_.ticks();
    if (fps > 0) {
        // Hold to fps on average: aim at a running deadline, and start over after a stall
        // rather than racing to catch up.
        deadline_ += 1000.0 / fps;
        if (double(now) < deadline_) {
            p_.delay(std::uint32_t(std::ceil(deadline_ - double(now))));
            now = p_.ticks();
        } else if (double(now) - deadline_ > 1000.0 / fps) {
            deadline_ = double(now);
        }
    }
    std::uint32_t ms = now - last_;
    last_ = now;
    return ms;
}

// ---- construction -------------------------------------------------------------------

App::App() : App(make_sdl_platform(), inputs::sdl_pad_backend(), true) {}

App::App(Headless) : App(std::make_unique<NullPlatform>(), inputs::null_pad_backend(), false) {}

App::App(std::unique_ptr<Platform> platform, std::unique_ptr<inputs::PadBackend> pads)
    : App(std::move(platform), std::move(pads), false) {}

App::App(std::unique_ptr<Platform> platform, std::unique_ptr<inputs::PadBackend> pads, bool game)
    : window(std::move(platform)),
      base(config::W, config::H, false),
      clock(*window),
      input(std::move(pads), game),
      _game(game) {
    if (_game) {
        _start_sound();
        millis_source = window.get();
        gfx::set_millis_clock(platform_millis);
    }
    fullscreen = false;
    vsync = false;
    _open_window();
    _set_icon();
    window->set_text_input(false);
}

App::~App() {
    if (!_game) return;
    if (_sound_on) _stop_sound();
    if (millis_source == window.get()) {
        gfx::set_millis_clock(nullptr);
        millis_source = nullptr;
    }
}

// The sound module's call points.
// Start: apart from video (SDL_Init with several flags fails as a whole). Deferred until
// the first frame has been shown, so that frame waits for neither the mixer nor any
// synthesis: then the mixer opens (44100 Hz, signed 16-bit, stereo, 1024 samples, 16
// channels with channel 0 reserved) and the tune asked for meanwhile (the title's) starts;
// the effects follow a few a frame, each made at once should it be played first. Without
// a mixer, silence.
void App::_start_sound() {
    audio::defer_start();
    _sound_on = true;
}

// Once a frame: applies a music switch waiting on a fade-out.
void App::_sound_frame() { audio::update(); }

// Stop: before the platform shuts down; runs once.
void App::_stop_sound() {
    audio::shutdown();
    _sound_on = false;
}

void App::_open_window() {
    vsync = window->open_window(config::TITLE, config::W, config::H, fullscreen);
    _pace = PaceCheck{};
}

bool PaceCheck::unpaced_after(std::uint32_t ms, int refresh_hz) {
    if (seen >= SKIP + FRAMES) return false;
    ++seen;
    if (seen <= SKIP) return false;
    const double period = 1000.0 / (refresh_hz > 0 ? refresh_hz : 60);
    if (ms * 2.0 < period) ++fast;
    return seen == SKIP + FRAMES && fast * 3 >= FRAMES * 2;
}

void App::_set_icon() { window->set_icon(icon_image()); }

// ---- the stack ----------------------------------------------------------------------

ScenePtr App::top() const { return scenes.empty() ? nullptr : scenes.back(); }

void App::retire(ScenePtr s) {
    if (s) _retired.push_back(std::move(s));
}

void App::push(ScenePtr scene, bool fade_, Color color, Callback then) {
    _run(
        [this, scene] {
            scenes.push_back(scene);
            scene->enter();
        },
        fade_, color, std::move(then));
}

void App::pop(bool fade_, Color color, Callback then) {
    _run(
        [this] {
            if (scenes.empty()) return;
            retire(scenes.back());
            scenes.pop_back();
            if (!scenes.empty()) {
                ScenePtr t = scenes.back();
                t->resume();
            }
        },
        fade_, color, std::move(then));
}

void App::replace(ScenePtr scene, bool fade_, Color color, Callback then) {
    _run(
        [this, scene] {
            if (!scenes.empty()) {
                retire(scenes.back());
                scenes.pop_back();
            }
            scenes.push_back(scene);
            scene->enter();
        },
        fade_, color, std::move(then));
}

void App::reset_to(ScenePtr scene, bool fade_) {
    _run(
        [this, scene] {
            for (ScenePtr& s : scenes) retire(std::move(s));
            scenes.clear();
            scenes.push_back(scene);
            scene->enter();
        },
        fade_, BLACK_FADE, {});
}

void App::_run(Callback op, bool fade_, Color color, Callback then) {
    if (fade_ && !_trans) {
        Callback change = [op = std::move(op), then = std::move(then)] {
            op();
            if (then) then();
        };
        _trans = Transition{Transition::out, std::move(change), FADE_SPEED, color};
        return;
    }
    op();
    if (then) then();
}

// ---- the frame ----------------------------------------------------------------------

void App::step(double dt) {
    if (_trans) {
        if (_trans->phase == Transition::out) {
            fade = std::min(1.0, fade + dt * _trans->speed);
            if (fade >= 1.0) {
                // Moved out first: the change may ask for another change, which runs at
                // once because this transition still exists.
                Callback change = std::move(_trans->change);
                _trans->change = nullptr;
                if (change) change();
                _trans->phase = Transition::in;
            }
        } else {
            fade = std::max(0.0, fade - dt * _trans->speed);
            if (fade <= 0.0) _trans.reset();
        }
        input.clear();
    }
    if (!scenes.empty()) {
        ScenePtr t = scenes.back();   // alive through its own update even if it pops itself
        t->update(dt, input);
    }
}

void App::draw_scenes(Surface& surf) {
    if (scenes.empty()) return;
    std::size_t first = scenes.size() - 1;
    while (first > 0 && !scenes[first]->opaque) --first;
    // A copy, so a scene that touches the stack while drawing cannot pull it away.
    std::vector<ScenePtr> visible(scenes.begin() + std::ptrdiff_t(first), scenes.end());
    for (const ScenePtr& s : visible) s->draw(surf);
}

int App::overlay_alpha(double f) {
    double q = std::nearbyint(f * 4.0) / 4.0;
    return int(std::min(1.0, q) * 255.0);
}

void App::present() {
    base.fill(Color(0, 0, 0));
    draw_scenes(base);
    if (fade > 0.0) {
        Color c = _trans ? _trans->color : BLACK_FADE;
        if (_overlay.empty()) _overlay = Surface(config::W, config::H, false);
        if (_overlay_color != c) {
            _overlay.fill(c);
            _overlay_color = c;
        }
        _overlay.set_surface_alpha(overlay_alpha(fade));
        base.blit(_overlay, 0, 0);
    }
    window->present(base);
    _retired.clear();
    if (_game && !_first_shown) _after_first_frame();
}

// What the first frame need not wait for starts once it is shown: sound (and with it the
// tune the first scene asked for) and the pads. No sound or pad can be noticed before.
void App::_after_first_frame() {
    _first_shown = true;
    if (_sound_on) audio::start_deferred();
    input.start_pads();
}

void App::handle_event(const SDL_Event& ev) {
    if (ev.type == SDL_QUIT) running = false;
    if (ev.type == SDL_KEYDOWN) {
        if (ev.key.repeat != 0) return;   // one key-down per physical press
        if (ev.key.keysym.sym == SDLK_F11) toggle_fullscreen();
    }
    input.handle(ev);
}

void App::frame(double dt, const std::vector<SDL_Event>& events) {
    time += dt;
    input.begin_frame();
    for (const SDL_Event& ev : events) handle_event(ev);
    input.update(dt);
    step(dt);
    present();
    if (_sound_on) _sound_frame();
}

void App::run() {
    while (running) {
        std::uint32_t ms = clock.tick(vsync ? 0 : config::FPS);
        if (vsync && _pace.unpaced_after(ms, window->refresh_rate())) vsync = false;
        double dt = std::min(0.05, ms / 1000.0);
        _events.clear();
        SDL_Event ev;
        while (window->poll_event(ev)) _events.push_back(ev);
        frame(dt, _events);
    }
    if (_sound_on) _stop_sound();
    input.close_pads();
    window->shutdown();
}

void App::toggle_fullscreen() {
    fullscreen = !fullscreen;
    if (!window->set_fullscreen(fullscreen)) {
        // Refused: a new window with the new flag (and a new renderer, texture and icon).
        _open_window();
        _set_icon();
    }
}

void App::set_text_input(bool on) { window->set_text_input(on); }

}  // namespace zt::app
