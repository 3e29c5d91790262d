// Pond Fishing: cast, wait, bite and reel, the messages of each way to lose a fish,
// the zone's edges and ranges, and a fish landed as the clock runs out.
#include "arcade/pond_fishing.hpp"
#include "minigame_fixture.hpp"
#include "shell/gfx.hpp"

namespace {

using namespace zt;
using namespace mgtest;
using minigames::FishGame;
using minigames::Phase;
using State = FishGame::State;

struct Pond : Harness<FishGame> {
    Pond() : Harness<FishGame>("fish") { start(); }
    FishGame& g() { return *game; }
    // A fish of that row on the line, the marker at the start of the bar.
    void hooked(std::size_t row) {
        game->state = State::reel;
        game->st_t = 0;
        game->fish = &minigames::FISH[row];
        game->hits = 0;
        game->mark = 0;
        game->dirn = 1;
    }
    // Places the marker so that it stops at 0 in the next frame, with the zone's left end there.
    void marker_on_zone() {
        game->mark = 0.001;
        game->dirn = -1;
        game->zone = 0.0;
    }
};

TEST(PondFishing, CastThenWaitThenBite) {
    Pond h;
    FishGame& g = h.g();
    EXPECT_EQ(g.state, State::cast);
    EXPECT_GE(g.bob.x, 170);
    EXPECT_LE(g.bob.x, 300);
    EXPECT_GE(g.bob.y, 104);
    EXPECT_LE(g.bob.y, 150);
    h.press(SDLK_z);   // ignored while casting
    EXPECT_EQ(g.state, State::cast);
    EXPECT_EQ(g.msg_t, 0.0);
    while (g.state == State::cast) h.frame();
    EXPECT_GE(g.wait, 1.0);
    EXPECT_LT(g.wait, 3.2);
    EXPECT_EQ(g.sfx_log.back(), "whoosh");
    g.wait = 0.1;
    h.frames(7);
    EXPECT_EQ(g.state, State::bite);
    EXPECT_EQ(g.sfx_log.back(), "status");
    ASSERT_TRUE(g.fish);
    // The bite lasts 0.6 s.
    h.frames(35);
    EXPECT_EQ(g.state, State::bite);
    h.frames(3);
    EXPECT_EQ(g.state, State::cast);
    EXPECT_EQ(g.msg, "Too slow! It got away.");
    EXPECT_EQ(g.msg_col, gfx::RED);
}

TEST(PondFishing, PressingDuringTheWaitScaresTheFishOff) {
    Pond h;
    FishGame& g = h.g();
    while (g.state == State::cast) h.frame();
    g.wait = g.st_t + DT;   // the wait would end in this very frame
    h.press(SDLK_z);
    EXPECT_EQ(g.state, State::cast);
    EXPECT_EQ(g.msg, "Too early! It swam off.");
    EXPECT_EQ(g.msg_col, gfx::RED);
    EXPECT_EQ(g.sfx_log.back(), "error");
    EXPECT_FALSE(g.fish);
}

TEST(PondFishing, HookingSetsUpTheReel) {
    Pond h;
    FishGame& g = h.g();
    g.state = State::bite;
    g.st_t = 0;
    g.fish = &minigames::FISH[0];
    h.press(SDLK_z);
    EXPECT_EQ(g.state, State::reel);
    EXPECT_EQ(g.hits, 0);
    EXPECT_EQ(g.dirn, 1);
    EXPECT_NEAR(g.mark, 0.9 * DT, 1e-12);   // it moved once since
    EXPECT_EQ(g.sfx_log.back(), "hit");
}

TEST(PondFishing, ThreeGoodReelsLandTheFishAndTheZoneEndsCount) {
    Pond h;
    FishGame& g = h.g();
    h.hooked(2);   // Bass
    h.marker_on_zone();
    h.press(SDLK_z);   // on the left end
    EXPECT_EQ(g.hits, 1);
    EXPECT_EQ(g.sfx_log.back(), "attach");
    g.mark = 0.999;
    g.dirn = 1;
    g.zone = 1.0 - g.fish->zone;
    ASSERT_EQ(g.zone + g.fish->zone, 1.0);
    h.press(SDLK_z);   // on the right end
    EXPECT_EQ(g.hits, 2);
    h.marker_on_zone();
    h.press(SDLK_z);
    EXPECT_EQ(g.state, State::cast);
    EXPECT_EQ(g.score, 22);
    EXPECT_EQ(g.caught, (std::vector<std::string>{"Bass"}));
    EXPECT_EQ(g.msg, "Caught a Bass! +22");
    EXPECT_EQ(g.msg_col, gfx::YELLOW);
    EXPECT_EQ(g.sfx_log.back(), "coin");
    EXPECT_EQ(g.score_text(), "FISH 1  (22 PTS)");
}

TEST(PondFishing, AMissLosesTheFishWithItsGoodReels) {
    Pond h;
    FishGame& g = h.g();
    h.hooked(0);
    g.hits = 2;
    g.zone = 0.5;   // the marker is near 0
    h.press(SDLK_z);
    EXPECT_EQ(g.state, State::cast);
    EXPECT_EQ(g.score, 0);
    EXPECT_TRUE(g.caught.empty());
    EXPECT_EQ(g.msg, "The line snapped... it got away!");
    EXPECT_EQ(g.sfx_log.back(), "error");
}

TEST(PondFishing, ZoneStaysInItsRanges) {
    Pond h;
    FishGame& g = h.g();
    for (int k = 0; k < 120; ++k) {
        const std::size_t row = std::size_t(k) % minigames::FISH.size();
        const double w = minigames::FISH[row].zone;
        g.state = State::bite;
        g.st_t = 0;
        g.fish = &minigames::FISH[row];
        h.press(SDLK_z);
        ASSERT_EQ(g.state, State::reel);
        EXPECT_GE(g.zone, 0.15);
        EXPECT_LE(g.zone, 0.85 - w);
        g.mark = g.zone + w / 2;
        g.dirn = 1;
        h.frame({inputs::key_down(SDLK_z)});
        h.frame({inputs::key_up(SDLK_z)});
        EXPECT_EQ(g.hits, 1);
        EXPECT_GE(g.zone, 0.1);
        EXPECT_LE(g.zone, 0.9 - w);
    }
}

TEST(PondFishing, MarkerBouncesAtBothEnds) {
    Pond h;
    FishGame& g = h.g();
    h.hooked(4);   // crosses the bar in 1 / 2.25 s
    h.frames(28);
    EXPECT_EQ(g.dirn, -1);
    EXPECT_LT(g.mark, 1.0);
    h.frames(27);
    EXPECT_EQ(g.dirn, 1);
}

TEST(PondFishing, AFishLandedAsTheClockRunsOutCounts) {
    Pond h;
    FishGame& g = h.g();
    h.hooked(4);
    g.hits = 2;
    h.marker_on_zone();
    g.time_left = DT / 2;
    h.frame({inputs::key_down(SDLK_z)});
    EXPECT_EQ(g.phase, Phase::done);
    EXPECT_EQ(g.score, 60);
    EXPECT_EQ(g.tokens, 60);
    EXPECT_EQ(g.shown_card()->lines[0], "FISH 1  (60 PTS)");
    // Its message is not shown on the results card.
    Surface with(config::W, config::H), without(config::W, config::H);
    g.draw_game(with);
    g.msg_t = 0;
    g.draw_game(without);
    EXPECT_EQ(with, without);
}

TEST(PondFishing, ReelPanelAndBiteMark) {
    Pond h;
    FishGame& g = h.g();
    h.hooked(0);
    g.zone = 0.5;
    g.hits = 1;
    h.frame();
    Surface s = h.shot();
    EXPECT_EQ(s.get(110 + 82 + 2, 188), gfx::GREEN);         // the zone
    EXPECT_EQ(s.get(110 + 20, 188), Color(60, 40, 50));      // the bar
    EXPECT_EQ(s.get(252, 180), gfx::YELLOW);                 // one good reel
    EXPECT_EQ(s.get(252 + 9, 180), gfx::GRAY);
    g.state = State::bite;
    g.bob = {200, 120};
    s = h.shot();
    EXPECT_NE(s.get(110 + 82 + 2, 188), gfx::GREEN);          // no panel outside the reel
    EXPECT_EQ(s.get(200, 120 + 3 - 2), gfx::RED);             // the bobber, dipped 3 px
    EXPECT_EQ(s.get(200, 120 + 3 + 2), gfx::WHITE);
    EXPECT_EQ(s.get(200 + 10, 120 + 6), Color(170, 220, 255));   // the bite ring
}

}  // namespace
