#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arcade/cabinet.hpp"
#include "arcade/catalogue.hpp"
#include "shell/app.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"

namespace zt::arcade {
namespace {

constexpr double DT = 1.0 / 60;
constexpr Color SENTINEL{1, 254, 3};

struct Visit {
    app::App app{app::HEADLESS};
    std::shared_ptr<Cabinet> cab;

    explicit Visit(std::string_view kind = "pong", std::int64_t tokens = 5, bool free = false) {
        app.state = std::make_shared<state::GameState>();
        app.state->tokens = tokens;
        cab = std::make_shared<Cabinet>(app, kind, free, 7);
        app.push(cab);
    }
    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(DT, evs); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
    bool heard(std::string_view name) const { return !cab->sfx_log.empty() && cab->sfx_log.back() == name; }
    // The screen image as drawn this frame, painted over a sentinel.
    int untouched() {
        cab->scr.fill(SENTINEL);
        cab->draw_screen();
        int n = 0;
        for (int y = 0; y < SH; ++y)
            for (int x = 0; x < SW; ++x) n += cab->scr.get(x, y) == SENTINEL;
        return n;
    }
};

TEST(Cabinet, ScriptedVisitThroughEveryPhase) {
    Visit v("pong", 1);
    EXPECT_TRUE(v.heard("coin"));   // the welcome jingle charges nothing
    EXPECT_EQ(v.untouched(), 0);
    v.press(SDLK_z);                // inside the first 0.6 s: ignored
    EXPECT_EQ(v.cab->phase, "attract");
    v.frames(40);
    v.press(SDLK_z);
    ASSERT_EQ(v.cab->phase, "play");
    EXPECT_EQ(v.app.state->tokens, 0);
    EXPECT_TRUE(v.heard("coin"));
    v.press(SDLK_z);                // "a" goes to the game
    v.cab->game->score = 10;        // as the play had scored
    EXPECT_EQ(v.untouched(), 0);
    // Menu pauses without updating the game that frame.
    const double gt = v.cab->game->t;
    v.frame({inputs::key_down(SDLK_TAB)});
    EXPECT_EQ(v.cab->phase, "pause");
    EXPECT_EQ(v.cab->game->t, gt);
    v.frame({inputs::key_up(SDLK_TAB)});
    EXPECT_EQ(v.untouched(), 0);
    v.press(SDLK_z);
    EXPECT_EQ(v.cab->phase, "play");
    v.press(SDLK_TAB);
    v.press(SDLK_x);                // quitting from the pause judges the score so far
    ASSERT_EQ(v.cab->phase, "over");
    EXPECT_TRUE(v.cab->new_best);
    EXPECT_TRUE(v.heard("medal"));
    EXPECT_EQ(v.app.state->arcade.value_or("pong", -1), 10);
    EXPECT_EQ(v.untouched(), 0);
    // Play again with no token left: refused with the error effect, still over.
    v.frames(40);
    v.press(SDLK_z);
    EXPECT_EQ(v.cab->phase, "over");
    EXPECT_TRUE(v.heard("error"));
    EXPECT_EQ(v.cab->msg, "NOT ENOUGH TOKENS");
    // Leaving pops behind a fade.
    v.press(SDLK_x);
    EXPECT_TRUE(v.heard("back"));
    v.frames(30);
    EXPECT_TRUE(v.app.scenes.empty());
}

TEST(Cabinet, RefusedStartEqualScoreAndFreePlay) {
    {
        Visit v("mines", 0);
        v.frames(40);
        v.press(SDLK_z);
        EXPECT_EQ(v.cab->phase, "attract");
        EXPECT_DOUBLE_EQ(v.cab->msg_t, 1.6 - DT);
        EXPECT_EQ(v.app.state->tokens, 0);
    }
    {
        Visit v("snake", 3);
        v.app.state->arcade.set("snake", 10);
        v.cab = std::make_shared<Cabinet>(v.app, "snake", false, 7);
        v.app.push(v.cab);
        EXPECT_EQ(v.cab->best, 10);
        v.frames(40);
        v.press(SDLK_z);
        v.cab->game->score = 10;    // the stored best, reached exactly
        v.press(SDLK_TAB);
        v.press(SDLK_x);            // quit from the pause: judged like a finished game
        ASSERT_EQ(v.cab->phase, "over");
        EXPECT_FALSE(v.cab->new_best);
        EXPECT_TRUE(v.heard("lose"));
        EXPECT_EQ(v.app.state->tokens, 2);
    }
    {
        Visit v("blocks", 0, true);
        EXPECT_TRUE(v.heard("select"));
        v.frames(40);
        v.press(SDLK_z);
        EXPECT_EQ(v.cab->phase, "play");
        EXPECT_EQ(v.app.state->tokens, 0);
        // The game ends by itself; a zero score stores nothing.
        v.frames(10);
        v.cab->game->over = true;
        v.frame();
        EXPECT_EQ(v.cab->phase, "over");
        EXPECT_FALSE(v.app.state->arcade.contains("blocks"));
    }
}

TEST(Cabinet, AttractPagesAlternateEverySixSeconds) {
    Visit v("shooter");
    EXPECT_FALSE(v.cab->cast_page());
    v.cab->t = 6.0;
    EXPECT_TRUE(v.cab->cast_page());
    EXPECT_EQ(v.untouched(), 0);
    v.cab->t = 12.0;
    EXPECT_FALSE(v.cab->cast_page());
}

// The top row of the first cast row's name (light text; scanlines dim the even rows).
int first_row_top(std::string_view kind) {
    Visit v(kind);
    v.cab->t = 6.0;
    v.cab->draw_screen();
    for (int y = 20; y < 120; ++y)
        for (int x = 36; x < 150; ++x)
            if (v.cab->scr.get(x, y).b > 150) return y;
    return -1;
}

TEST(Cabinet, CastRowsSpreadOverTheirSpace) {
    EXPECT_EQ(first_row_top("shooter"), 28);   // 8 cards, 17 px apart
    EXPECT_EQ(first_row_top("pong"), 85);      // one card
}

TEST(Cabinet, EveryKindOpensItsOwnScene) {
    for (std::string_view kind : KINDS) {
        app::App app(app::HEADLESS);
        app.state = std::make_shared<state::GameState>();
        play_cabinet(app, kind);
        for (int i = 0; i < 20; ++i) app.frame(DT);
        auto cab = std::dynamic_pointer_cast<Cabinet>(app.top());
        ASSERT_TRUE(cab) << kind;
        EXPECT_EQ(cab->kind, kind);
        EXPECT_EQ(game_entry(kind).kind, kind);
    }
    app::App app(app::HEADLESS);
    EXPECT_THROW(play_cabinet(app, "pinball"), std::out_of_range);
    EXPECT_TRUE(app.scenes.empty());
}

}  // namespace
}  // namespace zt::arcade
