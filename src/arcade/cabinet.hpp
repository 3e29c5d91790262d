#pragma once
// One arcade machine up close: the machine's screen in the middle of the frame, the
// marquee with the how-to-play box on the left, the score panel on the right. It
// shows the attract pages, takes a token at public cabinets, runs one game at a time,
// pauses it, shows the game-over page and keeps the kind's best score in the state.
//
//     arcade::play_cabinet(app, "muncher", /*free=*/false);   // behind a black fade
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arcade/game.hpp"
#include "platform/rng.hpp"
#include "platform/surface.hpp"
#include "shell/app.hpp"

namespace zt::arcade {

class Cabinet : public app::Scene {
public:
    static constexpr int SX = 112, SY = 12;      // the screen's top-left on the frame
    static constexpr double CAST_EVERY = 6.0;    // seconds per attract page

    // free for a home cabinet. seed fixes the visit's generator (tests); none draws one.
    Cabinet(app::App& app, std::string_view kind, bool free = false,
            std::optional<std::uint64_t> seed = std::nullopt);

    std::string kind;
    bool free = false;
    std::string phase = "attract";   // "attract", "play", "pause" or "over"
    double t = 0.0, pt = 0.0;
    Rng rng;                          // the visit's generator, shared by every play
    Rng demo_rng{3};                  // declared before the demo, which holds it
    std::unique_ptr<Game> demo;
    std::unique_ptr<Game> game;       // the current or last play
    Surface scr;                      // the 160x192 screen, kept for the visit
    std::string msg;
    double msg_t = 0.0;
    std::int64_t best = 0;
    bool new_best = false;

    // Every effect played, in order (tests listen here).
    std::vector<std::string> sfx_log;

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;

    void start();
    void end();
    bool cast_page() const;
    // The screen image as the next frame shows it (the attract page or the game with
    // its overlays and the scanlines).
    void draw_screen();

private:
    void play(std::string_view name);
    void overlay(std::string_view title, const std::vector<std::string>& lines);
    void draw_attract();
    void draw_cast();
    void draw_marquee(Surface& s);
    void draw_side(Surface& s);
    std::string start_prompt() const;

    Surface scan_;                  // the scanline overlay, built once
    Surface veil_title_, veil_cast_;
};

// Opens the cabinet scene of a machine kind behind a black fade; free for a home
// cabinet. std::out_of_range for an unknown kind (nothing is pushed).
void play_cabinet(app::App& app, std::string_view kind, bool free = false);

}  // namespace zt::arcade
