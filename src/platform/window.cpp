/*
 * Implements the Platform interface on SDL2. Construction starts SDL video and throws when SDL
 * fell back on its own to a driver that shows nothing. open_window builds a window, a renderer and
 * a streaming texture of the logical size; present uploads each finished frame into that texture
 * and lets the renderer scale it. The three handles are made and destroyed together, so reopening
 * or a refused fullscreen toggle can rebuild them all. shutdown quits SDL once, and the destructor
 * calls it too.
 */
#include "platform/window.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace zt {

namespace {

class SdlPlatform : public Platform {
public:
    SdlPlatform() {
        // Read so that an init failure keeps SDL's own message when the user named a driver, and
        // is worded as no display otherwise.
        const char* requested = std::getenv("SDL_VIDEODRIVER");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            // Left to itself SDL found no driver at all: that too means no display.
            if (requested && *requested) throw std::runtime_error(SDL_GetError());
            throw std::runtime_error(std::string("no display available (") + SDL_GetError() + ")");
        }
        const char* picked = SDL_GetCurrentVideoDriver();
        // A null driver name is passed as "", which no_display never takes for a no-display
        // driver.
        if (no_display(requested, picked ? picked : "")) {
            // Running invisibly would spin until killed: stop with a clear word instead.
            SDL_Quit();
            throw std::runtime_error("no display available (the game needs a graphical desktop)");
        }
    }
    ~SdlPlatform() override { shutdown(); }

    bool open_window(const char* title, int w, int h, bool fullscreen) override {
        close_window();
        // Crisp pixels: nearest filtering for the texture made below.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        int scale = initial_scale(w, h);
        // Windowed mode is resizable; fullscreen takes the desktop's resolution instead of
        // changing the display mode.
        Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
        win_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w * scale,
                                h * scale, flags);
        if (!win_) throw std::runtime_error(SDL_GetError());
        // Vsync alone: asking for an accelerated renderer fails under the dummy driver.
        ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_PRESENTVSYNC);
        // Retried with no flags, so a renderer without vsync still gives a window.
        if (!ren_) ren_ = SDL_CreateRenderer(win_, -1, 0);
        if (!ren_) throw std::runtime_error(SDL_GetError());
        SDL_RenderSetLogicalSize(ren_, w, h);
        // Integer scaling only in a window; in fullscreen the logical frame may stretch by a
        // fractional factor to fill the desktop.
        SDL_RenderSetIntegerScale(ren_, fullscreen ? SDL_FALSE : SDL_TRUE);
        // Same 32-bit ARGB layout as Surface pixels, which present copies in with a pitch of width
        // * 4.
        tex_ = SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!tex_) throw std::runtime_error(SDL_GetError());
        SDL_SetTextureScaleMode(tex_, SDL_ScaleModeNearest);
        // The software renderer claims vsync but does not pace: count it as none.
        SDL_RendererInfo info;
        bool vsync = false;
        if (SDL_GetRendererInfo(ren_, &info) == 0)
            vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                    std::strcmp(info.name ? info.name : "", "software") != 0;
        // False also when the renderer's info cannot be read.
        return vsync;
    }

    bool set_fullscreen(bool on) override {
        if (!win_) return false;
        if (SDL_SetWindowFullscreen(win_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
        // Keeps the same integer-scale rule as open_window. Only reached when the toggle
        // succeeded, so ren_ exists.
        SDL_RenderSetIntegerScale(ren_, on ? SDL_FALSE : SDL_TRUE);
        return true;
    }

    void set_icon(const Surface& icon) override {
        if (!win_ || icon.empty()) return;
        // SDL copies the pixels, so the temporary surface can go at once.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(icon.pixels()), icon.width(), icon.height(), 32,
            icon.width() * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;
        SDL_SetWindowIcon(win_, s);
        SDL_FreeSurface(s);
    }

    void present(const Surface& frame) override {
        // Does nothing before the first window opens or after shutdown.
        if (!ren_ || !tex_) return;
        SDL_UpdateTexture(tex_, nullptr, frame.pixels(), frame.width() * 4);
        // Black clear fills the letterbox bars around the scaled frame.
        SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
        SDL_RenderClear(ren_);
        SDL_RenderCopy(ren_, tex_, nullptr, nullptr);
        SDL_RenderPresent(ren_);
    }

    // SDL_PollEvent gives 1 when it wrote an event, 0 on an empty queue.
    bool poll_event(SDL_Event& ev) override { return SDL_PollEvent(&ev) == 1; }

    void set_text_input(bool on) override {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

    std::uint32_t ticks() override { return SDL_GetTicks(); }
    void delay(std::uint32_t ms) override { SDL_Delay(ms); }

    std::string video_driver() override {
        const char* d = SDL_GetCurrentVideoDriver();
        return d ? d : "";
    }

    int refresh_rate() override {
        SDL_DisplayMode mode;
        if (!win_ || SDL_GetWindowDisplayMode(win_, &mode) != 0) return 0;
        // A negative rate is reported as 0, the same as unknown.
        return std::max(0, mode.refresh_rate);
    }

    void shutdown() override {
        // run() and then the destructor both call this; the flag makes the second call do nothing.
        if (down_) return;
        close_window();
        SDL_Quit();
        down_ = true;
    }

private:
    // The largest whole factor of the logical size that fits the usable desktop.
    static int initial_scale(int w, int h) {
        SDL_Rect r;
        // Display 0 only; unreadable bounds or a non-positive size give 1, which also avoids
        // dividing by zero.
        if (SDL_GetDisplayUsableBounds(0, &r) != 0 || w <= 0 || h <= 0) return 1;
        int margin = 48;   // room for the title bar and frame
        // Example: usable 1920x1080 with 384x216 gives min(1920 / 384 = 5, (1080 - 48) / 216 = 4)
        // = 4, a 1536x864 window.
        return std::max(1, std::min(r.w / w, (r.h - margin) / h));
    }

    void close_window() {
        // Texture before renderer before window; nulling the pointers makes a repeated call do
        // nothing.
        if (tex_) SDL_DestroyTexture(tex_);
        if (ren_) SDL_DestroyRenderer(ren_);
        if (win_) SDL_DestroyWindow(win_);
        tex_ = nullptr;
        ren_ = nullptr;
        win_ = nullptr;
    }

    SDL_Window* win_ = nullptr;
    SDL_Renderer* ren_ = nullptr;
    SDL_Texture* tex_ = nullptr;
    bool down_ = false;
};

}  // namespace

std::unique_ptr<Platform> make_sdl_platform() { return std::make_unique<SdlPlatform>(); }

bool no_display(const char* requested, const std::string& picked) {
    // Examples: requested "dummy", picked "dummy" gives false; unset and "offscreen" gives true;
    // unset and "x11" gives false.
    if (requested && *requested) return false;
    return picked == "offscreen" || picked == "dummy";
}

}  // namespace zt
