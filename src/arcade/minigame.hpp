#pragma once
// The timed mini games of the odd jobs share this frame: a how-to card, a READY/GO
// countdown, play under a heads-up line with the game clock, and a results card with
// the pay. A game derives from MiniGame and overrides the four hooks.
//
//     auto game = minigames::make("sort", app, job, [](std::optional<int> score, double secs) {
//         if (!score) return;                        // backed out on the how-to card
//         record(job, *score);
//         state.tokens += jobs::pay(job, *score, secs);   // the pay the card showed
//     });
//     app.push(game, true);
//
// on_done runs exactly once, after the scene has popped itself without a fade. The
// scene reads the job's best score and never changes the GameState.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rng.hpp"
#include "platform/surface.hpp"
#include "shell/app.hpp"
#include "world/jobs.hpp"

namespace zt::minigames {

// (final score or none when the player backed out, seconds left when finished early).
using DoneFn = std::function<void(std::optional<int>, double)>;

// What a game tells the frame about itself.
struct Settings {
    std::string title;
    std::vector<std::string> howto;
    int duration = 30;           // whole seconds on the clock
    Color bg{24, 22, 58};
};

enum class Phase { intro, ready, play, done };

// The card over the field: the how-to card or the results card.
struct Card {
    std::string title;
    std::vector<std::string> lines;
    std::string foot;
    bool big = false;   // centred lines
};

class MiniGame : public app::Scene {
public:
    // Without a seed the generator is fresh and unseeded. setup() is not called here:
    // make() calls it once the game object is complete.
    MiniGame(app::App& app, state::Json job, DoneFn on_done, Settings settings,
             std::optional<std::uint64_t> seed = std::nullopt);

    const std::string TITLE;
    const std::vector<std::string> HOWTO;
    const int DURATION;
    const Color BG;

    state::Json job;
    DoneFn on_done;
    Phase phase = Phase::intro;
    double t = 0.0;              // drives all blinking and animation, in every phase
    double time_left;
    int score = 0;
    bool finished = false;       // the game ended before the clock ran out
    double ready_t = 0.0;
    std::int64_t tokens = 0;     // the pay on the results card
    std::int64_t best = 0;       // the job's best score when the scene was built
    Rng rng;
    double done_t = 0.0;

    // Every effect name played, in order (the sound check of the tests).
    std::vector<std::string> sfx_log;

    // The game's hooks.
    virtual void setup() {}
    virtual void play(double dt, inputs::Input& inp) { (void)dt, (void)inp; }
    virtual void draw_game(Surface& surf);
    virtual std::string score_text() const;

    void update(double dt, inputs::Input& inp) final;
    void draw(Surface& surf) final;
    void draw_hud(Surface& surf) const;
    void draw_card(Surface& surf, std::string_view title, const std::vector<std::string>& lines,
                   std::string_view foot, bool big = false);

    // The seconds that go to the pay and to on_done: the clock when finished early, else 0.
    double seconds() const { return finished ? time_left : 0.0; }
    // The card of the phase: none while the countdown or the play runs.
    std::optional<Card> shown_card() const;
    // The clock as the heads-up line shows it: whole seconds rounded up.
    int shown_secs() const;

protected:
    void sound(const std::string& name);

private:
    void end(std::optional<int> result, double secs);
    Surface veil_;
};

using Factory = std::shared_ptr<MiniGame> (*)(app::App&, const state::Json&, DoneFn,
                                              std::optional<std::uint64_t>);
struct GameEntry {
    std::string_view kind;
    Factory make;
};

// Job kind -> game, in the order of jobs::MINIGAMES.
extern const std::vector<GameEntry> GAMES;

// The set-up game of a job kind; nullptr for a kind without a mini game.
std::shared_ptr<MiniGame> make(std::string_view kind, app::App& app, const state::Json& job,
                               DoneFn on_done, std::optional<std::uint64_t> seed = std::nullopt);

// The frame colour of a genre word.
Color genre_color(std::string_view genre);

// Every sprite card in catalogue order, only those of the given genres when given,
// shuffled with rng (the process-wide generator when none).
std::vector<std::string> sprites(const std::optional<std::vector<std::string>>& genres = std::nullopt,
                                 Rng* rng = nullptr);

}  // namespace zt::minigames
