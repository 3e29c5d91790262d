#pragma once
// The game's view of the machine: one window that shows finished 384x216 frames,
// the event queue and the millisecond clock. The App talks only to this interface, so
// it runs the same on SDL and on the headless null platform of the tests.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/surface.hpp"

namespace zt {

class Platform {
public:
    virtual ~Platform() = default;
    // Opens the window (closing any earlier one), asking for vsync first and falling
    // back to none. Returns whether the frame rate is paced by vsync. Throws
    // std::runtime_error with the platform's message when no window can be opened.
    virtual bool open_window(const char* title, int w, int h, bool fullscreen) = 0;
    // Toggles the open window; false when the platform refuses.
    virtual bool set_fullscreen(bool on) = 0;
    virtual void set_icon(const Surface& icon) = 0;
    // Shows a frame of the logical size; the renderer scales it.
    virtual void present(const Surface& frame) = 0;
    virtual bool poll_event(SDL_Event& ev) = 0;
    virtual void set_text_input(bool on) = 0;
    virtual std::uint32_t ticks() = 0;        // milliseconds since start
    virtual void delay(std::uint32_t ms) = 0;
    virtual std::string video_driver() = 0;   // "" when none
    virtual int refresh_rate() = 0;           // the window's display in Hz; 0 when unknown
    virtual void shutdown() = 0;              // closes the window; idempotent
};

// Starts SDL video (nothing else: SDL_Init with several flags fails as a whole).
// Throws std::runtime_error when video cannot start, and when SDL fell back on its
// own to a driver that shows nothing (no display: over SSH, on a bare console).
std::unique_ptr<Platform> make_sdl_platform();

// Whether the driver SDL picked means there is no display to show the game on:
// "offscreen" or "dummy" chosen without the user asking for a driver (requested
// unset or empty). A driver the user named is taken as meant (the tests run so).
bool no_display(const char* requested, const std::string& picked);

}  // namespace zt
