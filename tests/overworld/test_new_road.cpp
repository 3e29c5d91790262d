// The new-road scene after a champion's first defeat: it marks the gate's chunk
// explored and saves as it opens (a failed save is shown, never fatal), the cues sound
// once each and all at once on a skip, sparks burst and fall, the scene closes only
// after the banner has settled, and the champion's hook opens it behind a fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "key_driver.hpp"
#include "cards/decks.hpp"
#include "overworld/new_road.hpp"
#include "overworld/overworld.hpp"
#include "overworld/world_map.hpp"
#include "shell/app.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/wilds.hpp"
#include "world/world.hpp"

using namespace zt;
using new_road::RoadOpened;
using wilds::Coord;

namespace fs = std::filesystem;

namespace {

std::uint64_t fake_ms() { return 0; }

class NewRoadTest : public ::testing::Test, public testing_keys::KeyDriver {
protected:
    static void SetUpTestSuite() { world::load(); }
    void SetUp() override {
        gfx::set_millis_clock(&fake_ms);
        inputs::PAD = false;
        old_dir = config::SAVE_DIR, old_file = config::SAVE_FILE;
        save_dir = testing_keys::scratch_saves("new_road");

        auto st = std::make_shared<state::GameState>();
        st->map = "town", st->x = 19, st->y = 29;
        st->deck = decks::STARTERS.at("jump").cards;
        st->flags = {"intro", "crew_met", "champion"};
        st->world_seed = 0;   // a fresh state draws its own
        st->explored = {"0,0"};
        app.state = st;
        ow = std::make_shared<overworld::Overworld>(app);
        app.push(ow);
        frame();
    }
    void TearDown() override {
        gfx::set_millis_clock(nullptr);
        fs::remove_all(save_dir);
        config::SAVE_DIR = old_dir, config::SAVE_FILE = old_file;
    }
    std::shared_ptr<RoadOpened> open(int k, app::Callback then = {}) {
        auto r = std::make_shared<RoadOpened>(app, k, std::move(then));
        app.push(r);
        frame();
        return r;
    }

    std::shared_ptr<overworld::Overworld> ow;
    std::string save_dir, old_dir, old_file;
};

TEST_F(NewRoadTest, OpeningMarksTheGateChunkAndSavesWithTheChampionFlag) {
    const Coord a = wilds::exit_link(app.state->world_seed, 0).first;
    const std::string key = world_map::chunk_key(a.x, a.y);
    auto r = open(0);
    EXPECT_EQ(app.state->explored, (std::vector<std::string>{"0,0", key}));
    EXPECT_TRUE(r->explored.contains(key));
    EXPECT_FALSE(r->save_failed);
    const state::GameState saved = state::GameState::load_from(config::SAVE_FILE);
    EXPECT_TRUE(saved.flags.contains("champion"));
    EXPECT_EQ(saved.explored, app.state->explored);
    // A second opening does not add the chunk twice.
    open(0);
    EXPECT_EQ(std::count(app.state->explored.begin(), app.state->explored.end(), key), 1);
}

TEST_F(NewRoadTest, AFailedSaveIsShownAndTheSceneRunsOn) {
    fs::create_directories(config::SAVE_FILE + ".tmp/x");   // the temporary file cannot be written
    auto r = open(0);
    EXPECT_TRUE(r->save_failed);
    EXPECT_EQ(app.top(), r);
    r->t = 5.0;
    Surface s(config::W, config::H);
    r->draw(s);
    int red = 0;
    for (int y = 202; y < 208; ++y)
        for (int x = 12; x < 200; ++x) red += s.get(x, y) == gfx::RED;
    EXPECT_GT(red, 20);
}

TEST_F(NewRoadTest, CuesSoundOnceInOrderAsTheClockReachesThem) {
    auto r = open(0);
    frames(100);   // t past 1.4 (the shake), short of 2.5
    EXPECT_EQ(r->sfx_log, (std::vector<std::string>{"bump"}));
    EXPECT_TRUE(r->sparks.empty());
    frames(70);   // past 2.5 and 2.8
    EXPECT_EQ(r->sfx_log, (std::vector<std::string>{"bump", "shatter", "whoosh"}));
    frames(200);   // past 4.9; the sparks are gone after 0.9 s
    EXPECT_EQ(r->sfx_log, (std::vector<std::string>{"bump", "shatter", "whoosh", "medal"}));
    EXPECT_TRUE(r->sparks.empty());
}

TEST_F(NewRoadTest, ASkipSoundsEveryCueAtOnceAndOnlyALaterPressCloses) {
    bool ran = false;
    auto r = open(0, [&ran] { ran = true; });
    frames(10);
    const double before = r->t;
    frame({inputs::key_down(SDLK_z)});
    EXPECT_DOUBLE_EQ(r->t, new_road::BANNER);
    EXPECT_LT(before, new_road::PAN);
    EXPECT_EQ(r->sfx_log, (std::vector<std::string>{"bump", "shatter", "whoosh", "medal"}));
    // Burst from the gate and already moved by this frame's step.
    ASSERT_EQ(r->sparks.size(), 14u);
    const Coord g = r->pts[0];
    EXPECT_NEAR(r->sparks[0].x, g.x + 28.0 * DT, 1e-9);
    EXPECT_NEAR(r->sparks[0].y, g.y - 10.0 * DT, 1e-9);
    EXPECT_NEAR(r->sparks[0].vy, -10 + 40.0 * DT, 1e-9);
    EXPECT_FALSE(r->done);
    frame({inputs::key_up(SDLK_z)});
    press(SDLK_z);   // before 5.7: nothing
    EXPECT_EQ(app.top(), r);
    EXPECT_FALSE(r->done);
    frames(50);
    press(SDLK_z);
    EXPECT_TRUE(r->done);
    EXPECT_EQ(r->sfx_log.back(), "select");
    EXPECT_TRUE(app.transitioning());
    press(SDLK_z);   // pressing on while it fades changes nothing
    frames(30);
    EXPECT_EQ(app.top(), ow);
    EXPECT_TRUE(ran);
}

TEST_F(NewRoadTest, DrawingFollowsTheTimeline) {
    auto r = open(0);
    Surface s(config::W, config::H);
    // Before the break: the padlock's gold body at the gate (no shake before 1.4).
    r->t = 1.0;
    const Point g = r->screen(r->camera(), r->pts[0].x, r->pts[0].y);
    r->draw(s);
    const Rect view = new_road::RoadOpened::VIEW;
    if (view.contains(g.x, g.y)) {
        EXPECT_EQ(s.get(g.x, g.y), new_road::GOLD);
    }
    // The camera glides from the hub to the middle of the road and then stays.
    r->t = 0;
    EXPECT_DOUBLE_EQ(r->camera().x, r->cam0.x);
    r->t = 3;
    EXPECT_DOUBLE_EQ(r->camera().x, r->cam1.x);
    EXPECT_DOUBLE_EQ(r->camera().y, r->cam1.y);
    // Opened: the disc alternates; the road ends at the far hub's star.
    r->t = 5.0;   // int(6 t) = 30, even: white
    const Point h = r->screen(r->camera(), r->pts[0].x, r->pts[0].y);
    const Point e = r->screen(r->camera(), r->pts[2].x, r->pts[2].y);
    r->draw(s);
    if (view.contains(h.x, h.y)) {
        EXPECT_EQ(s.get(h.x, h.y), gfx::WHITE);
    }
    if (view.contains(e.x, e.y)) {
        EXPECT_EQ(s.get(e.x, e.y), new_road::FAR_HUB);
    }
}

TEST_F(NewRoadTest, DirectionWords) {
    auto r = open(0);
    EXPECT_EQ(r->dirword, new_road::dir_word(wilds::gate_dir(app.state->world_seed, 0)));
    EXPECT_EQ(new_road::dir_word({1, 0}), "east");
    EXPECT_EQ(new_road::dir_word({0, -1}), "north");
    EXPECT_EQ(new_road::dir_word({1, 1}), "far");
}

TEST_F(NewRoadTest, TheChampionHookOpensTheSceneBehindAFade) {
    app.push(std::make_shared<new_road::RoadOpened>(app, 0), true);
    EXPECT_TRUE(app.transitioning());
    frames(30);
    auto r = std::dynamic_pointer_cast<RoadOpened>(app.top());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->k, 0);
    EXPECT_TRUE(fs::exists(config::SAVE_FILE));
}

}  // namespace
