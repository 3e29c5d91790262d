/*
 * Provides the frame shared by the timed mini games and the registry that builds them. make()
 * looks a job kind up in GAMES, whose entries construct the game and only then call setup(), so
 * setup's overrides run on a complete object. update() walks the phases intro, ready, play and
 * done, and calls the game's play() only in play. It settles the pay once, when the clock hits
 * zero or finished is set, and leaves through end(), which pops the scene before running on_done.
 * draw() paints the game, then the heads-up line, the countdown text and the phase's card on top.
 */
#include "arcade/minigame.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>
#include <utility>

#include "arcade/apple_picking.hpp"
#include "arcade/card_sorting.hpp"
#include "arcade/memory_match.hpp"
#include "arcade/pond_fishing.hpp"
#include "cards/cards.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"

namespace zt::minigames {

namespace {

using inputs::Action;

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Each scene gets a generator of its own, not a share of the flavour one.
std::uint64_t fresh_seed() {
    // std::random_device yields an unsigned int. The first draw is shifted up 32 bits and the
    // second is xored in to fill the low half.
    std::random_device rd;
    const std::uint64_t hi = rd();
    return (hi << 32) ^ std::uint64_t(rd());
}

std::int64_t best_of(const app::App& app, const std::string& job_id) {
    // Returns 0 when there is no state or no record for the job, so any positive score then shows
    // as a new best.
    if (!app.state) return 0;
    const state::JobRecord* rec = app.state->jobs.find(job_id);
    return rec ? rec->best : 0;
}

template <class G>
std::shared_ptr<MiniGame> build(app::App& app, const state::Json& job, DoneFn on_done,
                                std::optional<std::uint64_t> seed) {
    auto game = std::make_shared<G>(app, job, std::move(on_done), seed);
    game->setup();
    return game;
}

}  // namespace

const std::vector<GameEntry> GAMES = {
    {"sort", &build<SortGame>},
    {"catch", &build<CatchGame>},
    {"match", &build<MatchGame>},
    {"fish", &build<FishGame>},
};

std::shared_ptr<MiniGame> make(std::string_view kind, app::App& app, const state::Json& job,
                               DoneFn on_done, std::optional<std::uint64_t> seed) {
    // Linear search over the table; a kind not listed falls through to nullptr.
    for (const auto& g : GAMES)
        if (g.kind == kind) return g.make(app, job, std::move(on_done), seed);
    return nullptr;
}

Color genre_color(std::string_view genre) { return cards::GENRE_COLOR.at(genre); }

std::vector<std::string> sprites(const std::optional<std::vector<std::string>>& genres, Rng* rng) {
    std::vector<std::string> ids;
    for (const auto& c : cards::CARDS) {
        if (c.kind != "sprite") continue;
        // With genres given, a card is kept only when its genre is in the list; without them every
        // sprite card is kept.
        if (genres && std::find(genres->begin(), genres->end(), c.genre) == genres->end()) continue;
        ids.push_back(c.id);
    }
    (rng ? *rng : flavour_rng()).shuffle(ids);
    return ids;
}

MiniGame::MiniGame(app::App& app_, state::Json job_, DoneFn on_done_, Settings settings,
                   std::optional<std::uint64_t> seed)
    : Scene(app_),
      TITLE(std::move(settings.title)),
      HOWTO(std::move(settings.howto)),
      DURATION(settings.duration),
      BG(settings.bg),
      job(std::move(job_)),
      on_done(std::move(on_done_)),
      time_left(settings.duration),
      best(best_of(app_, job.value("id", std::string()))),
      rng(seed ? *seed : fresh_seed()),
      veil_(config::W, config::H, true) {
    // The veil is half-transparent black. Each card blits it first to dim the field behind.
    veil_.fill(Color(0, 0, 0, 120));
}

void MiniGame::sound(const std::string& name) {
    // The name is logged before it plays, so the log order matches the order of the calls.
    sfx_log.push_back(name);
    audio::sfx(name);
}

void MiniGame::end(std::optional<int> result, double secs) {
    // The app keeps this scene alive through its own update; the callback is moved
    // out so that it runs once even if it drops the last other reference.
    DoneFn cb = std::move(on_done);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    on_done = nullptr;
    app.pop();
    if (cb) cb(result, secs);
}

void MiniGame::update(double dt, inputs::Input& inp) {
    t += dt;
    switch (phase) {
    case Phase::intro:
        if (inp.pressed[Action::a]) {
            sound("select");
            phase = Phase::ready;
            // The countdown lasts 1.4 seconds. draw() shows READY... until 0.5 seconds remain,
            // then GO!.
            ready_t = 1.4;
        } else if (inp.pressed[Action::b]) {
            sound("back");
            end(std::nullopt, 0.0);
        }
        break;
    case Phase::ready:
        ready_t -= dt;
        if (ready_t <= 0) {
            phase = Phase::play;
            sound("level");
        }
        break;
    case Phase::play:
        // The clock is clamped at zero before play() runs. The end test comes after play(), so a
        // finish in the clock's last frame still counts as finished.
        time_left = std::max(0.0, time_left - dt);
        play(dt, inp);
        if (time_left == 0 || finished) {
            phase = Phase::done;
            done_t = 0.0;
            // Pay is computed once, on leaving play. seconds() passes the remaining clock only
            // when the game was finished early.
            tokens = jobs::pay(job, score, seconds());
            sound(score > 0 ? "win" : "lose");
        }
        break;
    case Phase::done:
        done_t += dt;
        // Z is ignored for the first 0.6 seconds, so a press carried over from play cannot skip
        // the results. The card's OK hint appears at the same moment.
        if (done_t > 0.6 && inp.pressed[Action::a]) {
            sound("select");
            end(score, seconds());
        }
        break;
    }
}

void MiniGame::draw_game(Surface& surf) { surf.fill(BG); }

std::string MiniGame::score_text() const { return "SCORE " + std::to_string(score); }

// Rounds up, so 4.2 seconds shows as 5. The display reads 0 only once the clock is spent.
int MiniGame::shown_secs() const { return static_cast<int>(std::ceil(time_left)); }

std::optional<Card> MiniGame::shown_card() const {
    if (phase == Phase::intro) {
        std::vector<std::string> lines = HOWTO;
        std::string last = "Time: " + std::to_string(DURATION) + " seconds.";
        if (best > 0) last += "   Best: " + std::to_string(best);
        lines.push_back(last);
        return Card{TITLE, lines, inputs::hint("Z: START   X: NOT NOW"), false};
    }
    if (phase == Phase::done) {
        std::vector<std::string> lines = {score_text(), "PAY: " + std::to_string(tokens) + " TOKENS"};
        // best was read when the scene was built, so beating it here is judged against the record
        // from before this run.
        if (score > best) lines.push_back("NEW BEST!");
        else if (best > 0) lines.push_back("Best: " + std::to_string(best));
        return Card{finished ? "ALL DONE!" : "TIME UP!", lines, done_t > 0.6 ? inputs::hint("Z: OK") : "", true};
    }
    return std::nullopt;
}

void MiniGame::draw(Surface& surf) {
    draw_game(surf);
    if (phase != Phase::intro) draw_hud(surf);
    if (phase == Phase::ready)
        gfx::big_text(surf, ready_t > 0.5 ? "READY..." : "GO!", 192, 98, gfx::YELLOW, 3, gfx::BLACK,
                      gfx::Align::center);
    if (auto c = shown_card()) draw_card(surf, c->title, c->lines, c->foot, c->big);
}

void MiniGame::draw_hud(Surface& surf) const {
    gfx::window(surf, Rect{4, 3, 376, 15}, "dark", false);
    gfx::text(surf, upper(TITLE), 10, 7, gfx::YELLOW);
    gfx::text(surf, score_text(), 192, 7, gfx::WHITE, std::nullopt, gfx::Align::center);
    const int secs = shown_secs();
    char buf[16];
    std::snprintf(buf, sizeof buf, "TIME %02d", secs);
    // In the last five shown seconds the clock blinks red, switching every quarter second.
    const bool red = secs <= 5 && trunc_int(t * 4) % 2 == 1;
    gfx::text(surf, buf, 374, 7, red ? gfx::RED : gfx::WHITE, std::nullopt, gfx::Align::right);
}

void MiniGame::draw_card(Surface& surf, std::string_view title, const std::vector<std::string>& lines,
                         std::string_view foot, bool big) {
    surf.blit(veil_, 0, 0);
    std::vector<std::string> wrapped;
    for (const auto& line : lines)
        for (auto& w : gfx::FONT.wrap(line, 250)) wrapped.push_back(std::move(w));
    // The card is 46 pixels plus 12 per wrapped line, centred on y 108. With three lines h is 82
    // and the card's top is at 67.
    const int h = 46 + 12 * static_cast<int>(wrapped.size());
    const Rect card{52, 108 - h / 2, 280, h};
    gfx::window(surf, card, "cream", true);
    gfx::big_text(surf, upper(std::string(title)), 192, card.y + 8, gfx::ORANGE, 2, gfx::BLACK,
                  gfx::Align::center);
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        const int y = card.y + 30 + 12 * static_cast<int>(i);
        // A line reading NEW BEST! is drawn in red.
        const Color c = wrapped[i] == "NEW BEST!" ? gfx::RED : gfx::BLACK;
        if (big) gfx::text(surf, wrapped[i], 192, y, c, std::nullopt, gfx::Align::center);
        else gfx::text(surf, wrapped[i], card.x + 14, y, c);
    }
    if (!foot.empty())
        gfx::tiny(surf, foot, card.right() - 8, card.bottom() - 10, gfx::GRAY, std::nullopt,
                  gfx::Align::right);
}

}  // namespace zt::minigames
