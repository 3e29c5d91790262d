// The starter-deck choice: browsing, the question, and what taking a deck gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cards/decks.hpp"
#include "collection/starter.hpp"
#include "shell/app.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"

namespace {

using namespace zt;
using starter::StarterSelect;

// Each call to frame advances the app by one sixtieth of a second, so 30 frames make half a
// second.
constexpr double DT = 1.0 / 60;

// The harness owns a headless app with a fresh GameState and pushes one StarterSelect whose finish
// callback only counts its calls; press spends two frames, a key-down frame and then a key-up
// frame.
struct Harness {
    app::App app{app::HEADLESS};
    std::shared_ptr<StarterSelect> scene;
    int calls = 0;
    Harness() {
        app.state = std::make_shared<state::GameState>();
        // The callback captures this, so a Harness must stay where it was built and not be copied
        // or moved.
        scene = std::make_shared<StarterSelect>(app, [this] { ++calls; });
        app.push(scene);
    }
    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(DT, evs); }
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
};

// Starting from the first deck, left wraps to index 2 and right from there wraps back to 0; the
// down press plays no sound, so the three blips come from the three sideways presses.
TEST(StarterSelect, BrowsingWrapsBothWays) {
    Harness h;
    h.press(SDLK_LEFT);
    EXPECT_EQ(h.scene->sel, 2);
    h.press(SDLK_RIGHT);
    EXPECT_EQ(h.scene->sel, 0);
    h.press(SDLK_RIGHT);
    EXPECT_EQ(h.scene->sel, 1);
    h.press(SDLK_DOWN);   // only left and right browse
    EXPECT_EQ(h.scene->sel, 1);
    EXPECT_EQ(h.scene->sfx_log, (std::vector<std::string>{"blip", "blip", "blip"}));
}

TEST(StarterSelect, TakingJumpStartGivesDeckAndCards) {
    Harness h;
    // Confirming on a deck does not take it yet: it opens a ui::Choice question above the scene.
    h.press(SDLK_z);
    auto question = std::dynamic_pointer_cast<ui::Choice>(h.app.top());
    ASSERT_TRUE(question);
    EXPECT_EQ(*question->prompt, "Take the Jump Start deck?");
    h.press(SDLK_z);   // YES
    const state::GameState& st = *h.app.state;
    EXPECT_EQ(st.starter, "jump");
    EXPECT_EQ(st.deck, decks::STARTERS.at("jump").cards);
    const std::vector<std::pair<std::string, std::int64_t>> want{
        {"pipe_plumber", 3}, {"super_plumber", 1}, {"speed_spike", 2}, {"puff_ball", 2}, {"kart_racer", 2},
        {"sword_elf", 2},    {"blob_slime", 2},    {"speed_run", 3},   {"potion", 3},    {"warp_pipe", 1}};
    // Checking the size as well as each count makes sure the collection holds no card ids beyond
    // the listed ones.
    EXPECT_EQ(st.collection.size(), want.size());
    for (const auto& [cid, n] : want) EXPECT_EQ(st.collection.value_or(cid, 0), n) << cid;
    EXPECT_TRUE(h.scene->done);
    EXPECT_EQ(h.scene->sfx_log.back(), "medal");
    EXPECT_EQ(h.calls, 0);
    // The finish callback is delayed: it has not run right after the YES, and after 30 frames it
    // has run once and the scene stack is empty.
    for (int f = 0; f < 30; ++f) h.frame();
    EXPECT_EQ(h.calls, 1);
    EXPECT_TRUE(h.app.scenes.empty());
}

TEST(StarterSelect, NoAndBackLeaveEverythingAsItWas) {
    Harness h;
    // The test moves to deck 1, then answers NO by moving down and confirming; it opens the
    // question again and dismisses it with x; a last x on the scene itself changes nothing, and 20
    // idle frames show no delayed exit.
    h.press(SDLK_RIGHT);
    h.press(SDLK_z);
    h.press(SDLK_DOWN);
    h.press(SDLK_z);   // NO
    EXPECT_EQ(h.app.top(), h.scene);
    h.press(SDLK_z);
    h.press(SDLK_x);   // b closes the question too
    EXPECT_EQ(h.app.top(), h.scene);
    h.press(SDLK_x);   // and does nothing on the scene
    for (int f = 0; f < 20; ++f) h.frame();
    EXPECT_EQ(h.app.top(), h.scene);
    EXPECT_EQ(h.scene->sel, 1);
    EXPECT_FALSE(h.app.state->starter.has_value());
    EXPECT_TRUE(h.app.state->deck.empty());
    EXPECT_TRUE(h.app.state->collection.empty());
    EXPECT_EQ(h.calls, 0);
}

TEST(StarterSelect, GenreIconsFollowTheFirstSprites) {
    EXPECT_EQ(starter::sprite_genres("jump"), (std::vector<std::string>{"JUMP", "QUEST"}));
    EXPECT_EQ(starter::sprite_genres("blast"), (std::vector<std::string>{"BLAST", "BRAIN"}));
    EXPECT_EQ(starter::sprite_genres("spook"), (std::vector<std::string>{"SPOOK", "BLAST"}));
}

}  // namespace
