// The versus splash: its timing, the hand-over to the duel screen, the music it asks
// for and what it draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/decks.hpp"
#include "duel/versus.hpp"
#include "overworld/story.hpp"
#include "platform/rng.hpp"
#include "platform/transform.hpp"
#include "shell/app.hpp"
#include "shell/chars.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"

namespace {

using namespace zt;
using battle::BattleScene;
using battle::VersusIntro;

// A fixed step of 1/60 s. Times are counted by summing this double frame by frame, as the app
// does, rather than by dividing a limit by it.
constexpr double DT = 1.0 / 60;

// A headless app with a fresh state, a named player holding the "jump" starter deck, and a
// VersusIntro as its only scene. The flavour RNG is seeded with 3 so each run draws the same
// output. `ends` counts calls to the splash's end callback.
struct Splash {
    app::App app{app::HEADLESS};
    std::shared_ptr<VersusIntro> scene;
    int ends = 0;

    // By default the opponent is Timmy with a default look, is not a leader, and plays for 3
    // prizes.
    explicit Splash(battle::Opponent npc = {"Timmy", chars::Look{}}, bool leader = false, int prizes = 3) {
        flavour_rng().seed(3);
        app.state = std::make_shared<state::GameState>();
        app.state->name = "Zoë";
        app.state->deck = decks::STARTERS.at("jump").cards;
        // The end callback captures `this`, so a Splash must stay where it was built.
        scene = std::make_shared<VersusIntro>(app, std::move(npc), decks::build_deck({"BLAST"}, 1, 7), prizes,
                                              [this](bool) { ++ends; }, leader);
        app.push(scene);
    }
    // Input is started, fed this frame's events and updated before the app steps, so the scene
    // sees the events within the same step.
    void frame(const std::vector<SDL_Event>& evs = {}) {
        app.input.begin_frame();
        for (const auto& e : evs) app.input.handle(e);
        app.input.update(DT);
        app.step(DT);
    }
    // A press takes two frames: z goes down on the first and up on the second.
    void press_a() {
        frame({inputs::key_down(SDLK_z)});
        frame({inputs::key_up(SDLK_z)});
    }
};

// The number of frames of 1/60 s summed until the time first passes `limit`.
int frames_past(double limit) {
    double t = 0;
    int n = 0;
    // The loop stops only once t is strictly greater than limit. In exact arithmetic 2.6 would
    // give 157, since 156 frames reach 2.6 exactly and are not yet past it. The summed doubles
    // decide the real count, and the tests use whatever this returns.
    while (!(t > limit)) {
        t += DT;
        ++n;
    }
    return n;
}

TEST(Versus, HandsOverToTheDuelAfterItsTimeAndNotBefore) {
    Splash s;
    const int change = frames_past(2.6);
    // Frames 1 to change−1 all stay at or below 2.6 s, so none of them may start the hand-over.
    for (int i = 1; i < change; ++i) {
        s.frame();
        ASSERT_FALSE(s.app.transitioning()) << i;
    }
    // The duel does not exist before the changing frame; it is made on that frame.
    EXPECT_FALSE(s.scene->duel);
    s.frame();
    ASSERT_TRUE(s.app.transitioning());
    ASSERT_TRUE(s.scene->duel);
    const std::shared_ptr<BattleScene> duel = s.scene->duel;
    // Built with the splash's own arguments, at the request.
    EXPECT_EQ(duel->game.prizes, 3);
    EXPECT_EQ(duel->npc.name, "Timmy");
    EXPECT_EQ(duel->game.p[0].name, "Zoë");
    // The black fade runs; the splash keeps counting but asks for nothing more.
    for (int i = 0; i < 30; ++i) s.frame();
    EXPECT_EQ(s.app.top(), duel);
    EXPECT_EQ(s.app.scenes.size(), 1u);   // replaced, not pushed over
    EXPECT_EQ(s.scene->duel, duel);
    EXPECT_EQ(s.ends, 0);                 // only the duel calls back
}

TEST(Versus, ConfirmSkipsOnlyAfterHalfASecond) {
    Splash s;
    const int early = frames_past(0.5) - 2;   // the press lands on frame `early`, t <= 0.5
    // The loop runs early−1 frames, so the press's down and up land on frames early and early+1,
    // that is frames_past(0.5)−2 and −1. Both are still at or before 0.5 s. For example, if 31
    // frames first pass 0.5, the press takes frames 29 and 30.
    for (int i = 1; i < early; ++i) s.frame();
    s.press_a();
    EXPECT_FALSE(s.scene->duel);
    EXPECT_FALSE(s.app.transitioning());
    // This frame is the first past 0.5 s, so the next press counts.
    s.frame();
    s.press_a();   // now past 0.5 s
    EXPECT_TRUE(s.scene->duel);
    EXPECT_TRUE(s.app.transitioning());
}

TEST(Versus, MusicByLeader) {
    Splash plain;
    // The music request is read before any frame has run.
    EXPECT_EQ(plain.scene->music_asked, "battle");
    Splash boss({"Ada", chars::Look{}}, true);
    EXPECT_EQ(boss.scene->music_asked, "boss");
    const int change = frames_past(2.6);
    // Running through the change and the fade makes the duel exist and carry the leader setting.
    for (int i = 0; i < change + 30; ++i) boss.frame();
    ASSERT_TRUE(boss.scene->duel);
    EXPECT_TRUE(boss.scene->duel->leader);
}

TEST(Versus, PortraitsTheFriendsFaceUnmirrored) {
    const chars::Look look{.hair = {200, 60, 60}};
    Splash stranger({"Timmy", look});
    // The player's portrait at 5 is drawn as is, while a stranger's face is flipped on the first
    // axis only. A friend with a friend_id gets the story portrait of that id at 4, unflipped and
    // 80 wide.
    EXPECT_EQ(stranger.scene->p1, chars::portrait(chars::PLAYER_LOOK, 5));
    EXPECT_EQ(stranger.scene->p2, flip(chars::portrait(look, 5), true, false));
    Splash pim({.name = "Pim", .look = look, .title = std::nullopt, .friend_id = "pim"});
    EXPECT_EQ(pim.scene->p2, story::portrait("pim", 4));
    EXPECT_EQ(pim.scene->p2.width(), 80);
}

// Counts the pixels of r equal to c; right() and bottom() are exclusive.
int count_color(const Surface& s, const Rect& r, Color c) {
    int n = 0;
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) n += s.get(x, y) == c;
    return n;
}

TEST(Versus, DrawsTitleGoalAndTheLeadersRedHalf) {
    const Rect title_row{0, 60, 384, 12};
    const Rect goal_row{0, 200, 384, 10};
    Surface surf(battle::W, battle::H);

    Splash plain({"Timmy", chars::Look{}}, false, 4);
    // After 0.5 s the sides have slid in and "VS" shows.
    for (int i = 0; i < 30; ++i) plain.frame();   // slid in, "VS" showing
    plain.scene->draw(surf);
    EXPECT_EQ(count_color(surf, title_row, gfx::YELLOW), 0);
    EXPECT_GT(count_color(surf, goal_row, gfx::WHITE), 40);
    // Either of two blues is accepted at the top corner.
    const Color top = surf.get(1, 1), blue(44, 112, 240), blue2(4, 72, 200);
    EXPECT_TRUE(top == blue || top == blue2);
    EXPECT_EQ(surf.get(100, 107), Color(0, 0, 0));   // the bar between the halves

    Splash champ({.name = "Ada", .look = {}, .title = "Champion", .friend_id = std::nullopt}, true);
    for (int i = 0; i < 30; ++i) champ.frame();
    champ.scene->draw(surf);
    // The opponent with the title "Champion" puts more than 20 yellow pixels in the title row; the
    // untitled opponent puts none.
    EXPECT_GT(count_color(surf, title_row, gfx::YELLOW), 20);
    const Color red_top = surf.get(1, 1);
    // A leader's top half is one of two reds instead of the blues.
    EXPECT_TRUE(red_top == Color(236, 50, 66) || red_top == Color(196, 10, 26));
}

}  // namespace
