#pragma once
// Drives one arcade game headless: a seeded generator, scripted input set per frame,
// a fixed step, an opaque 160x192 screen and the effects the game played.
//
//     arcade_test::Harness<StarFighter> h(7);            // seed 7, step 1/64 (not movable:
//                                                        // set-up helpers take it by reference)
//     h.frame({Action::a});                              // one step with "a" pressed
//     h.frames(30, {Action::left});                      // 30 steps holding left
//     h.until([&] { return h.game->over; }, 5000);       // steps until true (or the cap)
//     h.draw();                                          // sentinel fill, then draw
//     EXPECT_EQ(h.untouched(), 0);                       // every pixel repainted
//     EXPECT_EQ(h.px(80, 100), gfx::C('y'));
//     EXPECT_TRUE(h.played("blip"));
//
// Harness<Game> h("shooter", 3) builds the kind's game from GAMES instead.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "arcade/game.hpp"
#include "platform/png.hpp"
#include "platform/rng.hpp"
#include "platform/surface.hpp"
#include "platform/transform.hpp"
#include "shell/inputs.hpp"

namespace arcade_test {

using zt::inputs::Action;
using Keys = std::initializer_list<Action>;
inline constexpr zt::Color SENTINEL{1, 254, 3};

template <class G = zt::arcade::Game>
struct Harness {
    zt::Rng rng;
    zt::inputs::Input inp{zt::inputs::null_pad_backend()};
    zt::Surface screen{zt::arcade::SW, zt::arcade::SH, false};
    std::vector<std::string> sfx;   // every effect played, in order
    std::unique_ptr<G> game;
    double dt = 1.0 / 64;           // exact in binary: timers meet thresholds predictably
    int steps = 0;
    std::string kind;               // set when built from the registry

    // A game of class G on a generator seeded with seed.
    explicit Harness(std::uint64_t seed = 1, double step = 1.0 / 64) : rng(seed), dt(step) {
        game = std::make_unique<G>(rng);
        game->sfx_log = &sfx;
    }
    // The registry's game of a kind (G is Game).
    Harness(std::string_view kind_, std::uint64_t seed, double step = 1.0 / 64) : rng(seed), dt(step), kind(kind_) {
        game = zt::arcade::make_game(kind, rng);
        game->sfx_log = &sfx;
    }
    Harness(const Harness&) = delete;   // the game holds a reference to rng
    Harness& operator=(const Harness&) = delete;

    // A new game on the same generator, as the cabinet's next play.
    void restart() {
        if constexpr (std::is_same_v<G, zt::arcade::Game>) game = zt::arcade::make_game(kind, rng);
        else game = std::make_unique<G>(rng);
        game->sfx_log = &sfx;
    }

    // One step: `pressed` went down this frame (so they are held and repeating too),
    // `held` are down. Everything else is up.
    void frame(Keys pressed = {}, Keys held = {}) { frame_v(std::vector<Action>(pressed), std::vector<Action>(held)); }
    void frame_v(const std::vector<Action>& pressed, const std::vector<Action>& held) {
        inp.pressed.clear();
        inp.repeat.clear();
        inp.held.clear();
        for (Action a : held) inp.held[a] = true;
        for (Action a : pressed) inp.pressed[a] = inp.held[a] = inp.repeat[a] = true;
        game->update(dt, inp);
        ++steps;
    }
    // n steps holding `held`.
    void frames(int n, Keys held = {}) {
        const std::vector<Action> h(held);
        for (int i = 0; i < n; ++i) frame_v({}, h);
    }
    // Steps holding `held` until pred holds or max steps ran; whether it held.
    bool until(const std::function<bool()>& pred, int max, Keys held = {}) {
        const std::vector<Action> h(held);
        for (int i = 0; i < max; ++i) {
            if (pred()) return true;
            frame_v({}, h);
        }
        return pred();
    }
    // Fills the screen with the sentinel colour, then lets the game draw it.
    zt::Surface& draw() {
        screen.fill(SENTINEL);
        game->draw(screen);
        return screen;
    }
    // Pixels the last draw left in the sentinel colour.
    int untouched() const {
        int n = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) n += screen.get(x, y) == SENTINEL;
        return n;
    }
    zt::Color px(int x, int y) const { return screen.get(x, y); }
    // Pixels of colour c inside r.
    int count(zt::Color c, zt::Rect r = {0, 0, zt::arcade::SW, zt::arcade::SH}) const {
        int n = 0;
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x) n += screen.get(x, y) == c;
        return n;
    }
    bool played(std::string_view name) const { return std::find(sfx.begin(), sfx.end(), name) != sfx.end(); }
    // Whether every opaque pixel of img shows on the screen with img's top-left at (x, y).
    bool shows(const zt::Surface& img, int x, int y) const {
        int solid = 0;
        for (int j = 0; j < img.height(); ++j)
            for (int i = 0; i < img.width(); ++i) {
                if (img.get(i, j).a != 255) continue;
                ++solid;
                if (screen.get(x + i, y + j) != img.get(i, j)) return false;
            }
        return solid > 0;
    }
    // The screen at 3x into the test folder (for looking at a failing scenario).
    void save(const std::string& path) const { zt::write_png(zt::scale_by(screen, 3), path); }
};

}  // namespace arcade_test
