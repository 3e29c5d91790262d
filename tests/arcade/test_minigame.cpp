// The mini-game frame: how-to card, countdown, clock, results card, the callback, and
// what a job result pays.
#include <algorithm>
#include <functional>
#include <set>

#include "arcade/minigame.hpp"
#include "cards/cards.hpp"
#include "minigame_fixture.hpp"
#include "platform/draw.hpp"
#include "shell/gfx.hpp"
#include "world/jobs.hpp"

namespace {

using namespace zt;
using namespace mgtest;
using minigames::MiniGame;
using minigames::Phase;

// A game of its own: play does what the test asks.
struct Probe : MiniGame {
    Probe(app::App& app, state::Json job, minigames::DoneFn cb)
        : MiniGame(app, std::move(job), std::move(cb),
                   minigames::Settings{"Test Game", {"Press Z to start the test."}, 30, Color(24, 22, 58)}, 1) {}
    int plays = 0;
    std::function<void(Probe&)> on_play;
    void play(double, inputs::Input&) override {
        ++plays;
        if (on_play) on_play(*this);
    }
};

struct ProbeHarness : Harness<Probe> {
    explicit ProbeHarness(std::int64_t best = 0, const std::string& kind = "sort")
        : Harness<Probe>(
              [kind](app::App& app, minigames::DoneFn cb) { return std::make_shared<Probe>(app, job_of(kind), cb); },
              job_of(kind)["id"].get<std::string>(), best) {}
};

bool has_color(const Surface& s, const Rect& r, Color c) {
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x)
            if (s.get(x, y) == c) return true;
    return false;
}

// Pressing X on the how-to card backs out at once. The callback gets an empty score and 0 seconds,
// the screen below comes back on top, only "back" is played, and no tokens or job records change.
TEST(MiniGameFrame, BackOnTheHowToCardEndsWithNoneAndRecordsNothing) {
    ProbeHarness h;
    // A copy taken before the press, so any payout would show as a difference.
    const auto tokens = h.app.state->tokens;
    h.press(SDLK_x);
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_FALSE(h.results[0].score);
    EXPECT_EQ(h.results[0].secs, 0.0);
    EXPECT_EQ(h.app.top(), h.below);
    EXPECT_EQ(h.game->sfx_log, (std::vector<std::string>{"back"}));
    EXPECT_EQ(h.app.state->tokens, tokens);
    EXPECT_TRUE(h.app.state->jobs.empty());
    // More frames after the callback must not fire it a second time.
    h.frames(5);
    EXPECT_EQ(h.results.size(), 1u);
}

// When confirm and back land in one frame, confirm wins. ready_t starts at 1.4, the 0.9 s of
// "ready" plus the 0.5 s of "go" counted in the next test.
TEST(MiniGameFrame, ConfirmAndBackTogetherStartTheCountdown) {
    ProbeHarness h;
    h.frame({inputs::key_down(SDLK_z), inputs::key_down(SDLK_x)});
    EXPECT_EQ(h.game->phase, Phase::ready);
    EXPECT_DOUBLE_EQ(h.game->ready_t, 1.4);
    EXPECT_TRUE(h.results.empty());
}

TEST(MiniGameFrame, CountdownShowsReadyThenGoAndRunsNoPlay) {
    ProbeHarness h;
    h.press(SDLK_z);
    int ready = 0, go = 0;
    // The keys alternate down and up so that each frame brings a fresh press of X and Tab. The
    // countdown must still run to its end without calling play.
    for (bool down = true; h.game->phase == Phase::ready; down = !down) {
        EXPECT_EQ(h.game->plays, 0);
        EXPECT_FALSE(h.game->shown_card());
        (h.game->ready_t > 0.5 ? ready : go) += 1;
        // "b" and "menu" are ignored from here on.
        if (down) h.frame({inputs::key_down(SDLK_x), inputs::key_down(SDLK_TAB)});
        else h.frame({inputs::key_up(SDLK_x), inputs::key_up(SDLK_TAB)});
    }
    // A frame counts as "ready" while ready_t is above 0.5, and as "go" after that. A tolerance of
    // 0.02 allows about one 1/60 s frame of slack at each boundary.
    EXPECT_NEAR(ready * DT, 0.9, 0.02);
    EXPECT_NEAR(go * DT, 0.5, 0.02);
    EXPECT_EQ(h.game->sfx_log, (std::vector<std::string>{"select", "level"}));
    EXPECT_EQ(h.game->plays, 0);
    // play first runs in the frame after the phase leaves ready, not in the frame that ends the
    // countdown.
    h.frame();
    EXPECT_EQ(h.game->plays, 1);
    EXPECT_TRUE(h.results.empty());
}

TEST(MiniGameFrame, TimeUpWithNoScorePaysNothingAndStillCallsBack) {
    ProbeHarness h;
    h.start();
    while (h.game->phase == Phase::play) h.frame();
    // The clock stops at exactly 0 and does not go below it.
    EXPECT_EQ(h.game->time_left, 0.0);
    // The last frame of play ran the game's play: 30 s of 1/60 steps, give or take one.
    EXPECT_NEAR(h.game->plays, 1800, 1);
    EXPECT_EQ(h.game->sfx_log.back(), "lose");
    auto card = h.game->shown_card();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->title, "TIME UP!");
    // The pay line is shown even when it pays nothing.
    EXPECT_EQ(card->lines, (std::vector<std::string>{"SCORE 0", "PAY: 0 TOKENS"}));
    EXPECT_EQ(card->foot, "");
    EXPECT_TRUE(card->big);
    // "a" is ignored until more than 0.6 s have passed.
    h.press(SDLK_z);
    // 30 frames of 1/60 s come to about 0.5 s, still short of 0.6 s. The foot stays empty and the
    // press is ignored.
    h.frames(30);
    EXPECT_TRUE(h.results.empty());
    EXPECT_EQ(h.game->shown_card()->foot, "");
    h.frames(5);
    EXPECT_EQ(h.game->shown_card()->foot, "Z: OK");
    h.press(SDLK_z);
    ASSERT_EQ(h.results.size(), 1u);
    // A played-out game reports a score of 0, while backing out on the how-to card reports no
    // score at all.
    EXPECT_EQ(h.results[0].score, 0);
    EXPECT_EQ(h.results[0].secs, 0.0);
    EXPECT_EQ(h.app.top(), h.below);
}

// The score is set only in the frame where time_left has just reached 0. The results must read the
// score after that last play.
TEST(MiniGameFrame, ScoreMadeInTheLastFrameCounts) {
    ProbeHarness h(0, "catch");
    h.game->on_play = [](Probe& p) {
        if (p.time_left == 0) p.score = 4;
    };
    h.start();
    while (h.game->phase == Phase::play) h.frame();
    EXPECT_EQ(h.game->tokens, 12);   // 3 a point
    EXPECT_EQ(h.game->sfx_log.back(), "win");
    // 40 frames is about 0.67 s, past the 0.6 s lock, so the Z press is taken.
    h.frames(40);
    h.press(SDLK_z);
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_EQ(h.results[0].score, 4);
    EXPECT_EQ(h.results[0].secs, 0.0);
}

// The game ends itself on its 10th play with 12.7 s left. A "match" job pays 10 a pair plus 2 per
// whole second: 3 × 10 + 2 × 12 = 54.
TEST(MiniGameFrame, FinishingEarlyHandsBackTheUnroundedSecondsLeft) {
    ProbeHarness h(0, "match");
    h.game->on_play = [](Probe& p) {
        if (p.plays == 10) {
            p.score = 3;
            p.time_left = 12.7;
            p.finished = true;
        }
    };
    h.start();
    h.frames(10);
    ASSERT_EQ(h.game->phase, Phase::done);
    EXPECT_EQ(h.game->tokens, 30 + 2 * 12);
    EXPECT_EQ(h.game->shown_card()->title, "ALL DONE!");
    EXPECT_EQ(h.game->shown_card()->lines[1], "PAY: 54 TOKENS");
    h.frames(40);
    h.press(SDLK_z);
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_EQ(h.results[0].score, 3);
    EXPECT_EQ(h.results[0].secs, 12.7);
    EXPECT_EQ(jobs::pay(h.game->job, 3, h.results[0].secs), h.game->tokens);
}

TEST(MiniGameFrame, BestScoreOnTheCards) {
    struct Case {
        std::int64_t best;
        int score;
        std::string intro_last;
        std::vector<std::string> done_tail;   // the lines after the pay line
    };
    const std::vector<Case> cases = {
        {0, 3, "Time: 30 seconds.", {"NEW BEST!"}},
        {0, 0, "Time: 30 seconds.", {}},
        {5, 5, "Time: 30 seconds.   Best: 5", {"Best: 5"}},
        {5, 6, "Time: 30 seconds.   Best: 5", {"NEW BEST!"}},
        {5, 2, "Time: 30 seconds.   Best: 5", {"Best: 5"}},
    };
    // With a best of 0, the intro shows no "Best" and a positive score earns "NEW BEST!". With a
    // best of 5, a score of 6 beats it, while 5 ties and 2 falls short; both of these still show
    // "Best: 5".
    for (const auto& c : cases) {
        ProbeHarness h(c.best);
        EXPECT_EQ(h.game->best, c.best);
        auto intro = h.game->shown_card();
        ASSERT_TRUE(intro);
        EXPECT_EQ(intro->title, "Test Game");
        EXPECT_FALSE(intro->big);
        EXPECT_EQ(intro->lines, (std::vector<std::string>{"Press Z to start the test.", c.intro_last}));
        h.game->on_play = [&c](Probe& p) {
            p.score = c.score;
            p.finished = true;
        };
        h.start();
        h.frame();
        auto done = h.game->shown_card();
        ASSERT_TRUE(done);
        // The first two lines are the score and the pay. Only what follows them depends on the
        // best.
        std::vector<std::string> tail(done->lines.begin() + 2, done->lines.end());
        EXPECT_EQ(tail, c.done_tail) << "best " << c.best << " score " << c.score;
        // There is one job record only when the harness was given a best. Finishing, even with a
        // new best, adds none.
        EXPECT_EQ(h.app.state->jobs.size(), c.best > 0 ? 1u : 0u);   // read, never written
    }
}

// PAD is a global flag, so it is cleared right after the card is copied, which keeps later tests
// on keyboard wording.
TEST(MiniGameFrame, PadRewritesOnlyTheFeet) {
    ProbeHarness h;
    inputs::PAD = true;
    auto intro = *h.game->shown_card();
    inputs::PAD = false;
    EXPECT_EQ(intro.foot, "A: START   B: NOT NOW");
    EXPECT_EQ(intro.lines[0], "Press Z to start the test.");
}

// shown_secs rounds up: 29.01 shows 30, 5.2 shows 6 and 0.3 shows 1. Below 5 s the text turns red
// at t 0.25 and 0.75 and stays white at 0.5, while 5.2 stays white.
TEST(MiniGameFrame, HeadsUpClockRoundsUpAndBlinksFromFive) {
    ProbeHarness h;
    h.start();
    MiniGame& g = *h.game;
    // The box where the clock's digits are drawn.
    const Rect time_text{320, 7, 55, 8};
    struct Case {
        double left, t;
        int shown;
        bool red;
    };
    for (const Case& c : {Case{29.01, 0.25, 30, false}, Case{5.2, 0.25, 6, false}, Case{4.5, 0.25, 5, true},
                          Case{4.5, 0.5, 5, false}, Case{0.3, 0.75, 1, true}, Case{0.0, 0.25, 0, true}}) {
        g.time_left = c.left;
        g.t = c.t;
        EXPECT_EQ(g.shown_secs(), c.shown) << c.left;
        Surface s = h.shot();
        // Exactly one of red or white must appear in the box, never both.
        EXPECT_EQ(has_color(s, time_text, gfx::RED), c.red) << c.left << " at " << c.t;
        EXPECT_EQ(has_color(s, time_text, gfx::WHITE), !c.red) << c.left << " at " << c.t;
    }
    // The title in capitals, yellow, at the left of the dark line.
    Surface s = h.shot();
    EXPECT_TRUE(has_color(s, Rect{10, 7, 60, 8}, gfx::YELLOW));
    EXPECT_TRUE(has_color(s, Rect{160, 7, 64, 8}, gfx::WHITE));
}

// The field behind the card is darker than the game's background but not black, and it is equally
// dark above and below the card.
TEST(MiniGameFrame, CardSitsOnADimmedField) {
    ProbeHarness h;
    Surface s = h.shot();
    // Two lines: 70 high from y 73, 280 wide from x 52.
    const Color bg(24, 22, 58);
    const Color dim = s.get(20, 200);
    EXPECT_LT(dim.b, bg.b);
    EXPECT_GT(dim.b, 0);
    EXPECT_EQ(s.get(20, 40), dim);
    const auto& cream = gfx::window_theme("cream");
    // 73 + 30 + 24 + 5 = 132, inside the card's 70-pixel height but below its last text line, so
    // only the cream fill is there.
    EXPECT_EQ(s.get(192, 73 + 30 + 24 + 5), cream.fill);   // below the last line
    EXPECT_TRUE(has_color(s, Rect{120, 81, 150, 16}, gfx::ORANGE));              // the title
    EXPECT_TRUE(has_color(s, Rect{66, 103, 40, 8}, gfx::BLACK));                 // line 1, left-aligned
    EXPECT_FALSE(has_color(s, Rect{52 + 2, 103, 10, 8}, gfx::BLACK));
    EXPECT_TRUE(has_color(s, Rect{250, 133, 74, 6}, gfx::GRAY));                 // the foot
    // y 60 is above the card's top at 73, so it must not be cream.
    EXPECT_NE(s.get(192, 60), cream.fill);
}

// Each row must sit at the same index as its kind in jobs::MINIGAMES. A fresh game starts on the
// intro with the full clock and a zero score text.
TEST(MiniGameFrame, GamesTableBuildsEachKind) {
    struct Row {
        std::string kind, title;
        int duration;
        Color bg;
        std::string score0;
    };
    const std::vector<Row> rows = {
        {"sort", "Card Sorting", 30, Color(60, 40, 30), "SORTED 0"},
        {"catch", "Apple Picking", 35, Color(150, 210, 255), "APPLES 0"},
        {"match", "Memory Match", 60, Color(30, 60, 50), "PAIRS 0/9"},
        {"fish", "Pond Fishing", 45, Color(120, 200, 255), "FISH 0  (0 PTS)"},
    };
    ASSERT_EQ(minigames::GAMES.size(), rows.size());
    app::App app(app::HEADLESS);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(minigames::GAMES[i].kind, jobs::MINIGAMES[i]);
        auto g = minigames::make(rows[i].kind, app, job_of(rows[i].kind), {}, 3);
        ASSERT_TRUE(g) << rows[i].kind;
        EXPECT_EQ(g->TITLE, rows[i].title);
        EXPECT_EQ(g->DURATION, rows[i].duration);
        EXPECT_EQ(g->time_left, rows[i].duration);
        EXPECT_EQ(g->BG, rows[i].bg);
        EXPECT_EQ(g->score_text(), rows[i].score0);
        EXPECT_EQ(g->phase, Phase::intro);
        // A headless App with no saved state gives every game a best of 0.
        EXPECT_EQ(g->best, 0);   // no state at all
    }
    // "mow" is a job kind that jobs::pay handles, but it has no mini-game, so make returns
    // nothing.
    EXPECT_FALSE(minigames::make("mow", app, job_of("mow"), {}));
}

TEST(MiniGameFrame, SpritesFiltersAndShufflesTheCatalogue) {
    std::vector<std::string> all;
    for (const auto& c : cards::CARDS)
        if (c.kind == "sprite") all.push_back(c.id);
    // Two generators with the same seed must give the same order. The shuffled result must hold
    // exactly the sprite cards, yet not in catalogue order.
    Rng a(5), b(5);
    auto x = minigames::sprites(std::nullopt, &a);
    EXPECT_EQ(x, minigames::sprites(std::nullopt, &b));
    EXPECT_NE(x, all);
    EXPECT_TRUE(std::is_permutation(x.begin(), x.end(), all.begin(), all.end()));
    // Passing a genre list keeps only cards of those genres, and the filter must still leave some.
    auto some = minigames::sprites(std::vector<std::string>{"SPOOK"}, &a);
    EXPECT_FALSE(some.empty());
    for (const auto& cid : some) EXPECT_EQ(cards::CARDS.at(cid).genre, "SPOOK");
    EXPECT_EQ(minigames::genre_color("BRAIN"), Color(255, 200, 30));
}

TEST(JobPay, ByKindScaleAndRounding) {
    struct Case {
        std::string kind;
        std::int64_t score;
        double secs, scale;
        std::int64_t want;
        // The defaults let most rows leave out tiles and far.
        int tiles = 0;
        bool far = false;
    };
    // Worked examples: "catch" pays 3 a point, and halves round to even, so 4.5 gives 4 and 2.5
    // gives 2. "fish" gives 57 × 1.4 = 79.8, which rounds to 80. A negative scale clamps the pay
    // to 0.
    const std::vector<Case> cases = {
        {"sort", 7, 0, 1.0, 28},
        {"catch", 5, 0, 1.0, 15},
        {"catch", 1, 0, 1.5, 4},          // 4.5: halves to even
        {"catch", 1, 0, 2.5 / 3, 2},      // 2.5 -> 2
        {"match", 7, 12.9, 1.2, 113},     // (70 + 24) * 1.2 = 112.8
        {"match", 9, 0, 1.0, 90},
        {"fish", 57, 0, 1.4, 80},         // 79.8
        {"mow", 1, 3, 1.0, 90, 20},       // on time
        {"mow", 1, -2, 1.0, 60, 20},      // late
        {"deliver", 1, 5, 2.0, 280, 0, true},
        {"deliver", 1, 0, 1.0, 50},
        {"deliver", 1, 0.5, 1.0, 70},
        {"sort", 3, 0, -1.0, 0},          // never below 0
    };
    for (const auto& c : cases) {
        state::Json j = job_of(c.kind, c.scale);
        // Every case gets a tiles array, here of 20 entries, and a far flag, even for kinds whose
        // pay does not read them.
        j["tiles"] = state::Json::array();
        for (int i = 0; i < c.tiles; ++i) j["tiles"].push_back({1, 1});
        j["far"] = c.far;
        EXPECT_EQ(jobs::pay(j, c.score, c.secs), c.want) << c.kind << " " << c.score << " " << c.secs;
    }
    EXPECT_DOUBLE_EQ(jobs::scale(3), 1.6);
}

}  // namespace
