// Odd jobs in the overworld: the offer, the walking jobs against the clock (the lawn,
// patches under people, the delivery hand-over), pay and records, the mini-game jobs,
// the marks and the job box.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arcade/minigame.hpp"
#include "overworld/jobs_ow.hpp"
#include "overworld/overworld.hpp"
#include "overworld/talk.hpp"
#include "shell/gfx.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "world/jobs.hpp"
#include "world/wilds.hpp"
#include "world/wilds_population.hpp"
#include "world/world.hpp"
#include "talk_fixture.hpp"

using namespace zt;
using namespace zt::overworld;
using Json = state::Json;

namespace {

using talk_fixture::Pages;

// A linear search of NPCS that throws on an unknown id, so a bad id fails the test right away.
const world::NPC& person(const std::string& id) {
    for (const world::NPCPtr& p : world::NPCS)
        if (p->id == id) return *p;
    throw std::runtime_error("no person " + id);
}

// talk_to goes through talk::talk as a real conversation does. yes and no pick options 0 and 1 of
// whichever Choice is on top.
class Jobs : public talk_fixture::TalkFixture {
protected:
    void talk_to(const std::string& id) { talk::talk(*ow, person(id)); }
    // The running job as it stands after YES, without going through the talk.
    void run(const std::string& key, double elapsed = 0.0) {
        Json job = ow_jobs::fixed_job(key);
        job["elapsed"] = elapsed;
        // A mow job also needs its left list, starting as every tile; other kinds have none.
        if (job["kind"] == "mow") job["left"] = job["tiles"];
        st().job = job;
    }
    void yes() { choose(0); }
    void no() { choose(1); }
};

// Every lawn tile lies inside x 37..48, y 17..23 of the town. Each is plain ground, not solid, not
// a warp and not an NPC's spot, and the tiles are sorted in reading order. Par is int(10 + 0.6n),
// so 20 tiles give 22. An unknown key gives null.
TEST_F(Jobs, BobsLawnIsTheAreasGrass) {
    const Json job = ow_jobs::fixed_job("bob_mow");
    EXPECT_EQ(job["id"], "job_bob_mow");
    EXPECT_EQ(job["map"], "town");
    EXPECT_EQ(job["scale"], 1.0);
    const world::MapPtr town = world::MAPS.find("town");
    ASSERT_TRUE(town);
    const Json& tiles = job["tiles"];
    ASSERT_GT(tiles.size(), 10u);
    for (const Json& t : tiles) {
        const int x = t[0], y = t[1];
        EXPECT_TRUE(37 <= x && x <= 48 && 17 <= y && y <= 23) << x << "," << y;
        EXPECT_TRUE(town->tile(x, y) == '.' || town->tile(x, y) == ',');
        EXPECT_FALSE(town->solid(x, y));
        EXPECT_FALSE(town->warps.contains(Point{x, y}));
        for (const world::NPCPtr& p : world::NPCS)
            EXPECT_FALSE(p->map == "town" && p->x == x && p->y == y) << p->id;
    }
    // Row by row, left to right.
    for (std::size_t i = 1; i < tiles.size(); ++i)
        EXPECT_TRUE(world::ReadingOrder{}(Point{tiles[i - 1][0], tiles[i - 1][1]}, Point{tiles[i][0], tiles[i][1]}));
    EXPECT_EQ(job["par"], int(10 + 0.6 * double(tiles.size())));
    EXPECT_EQ(ow_jobs::fixed_job("ruth_pie")["par"], 35);
    EXPECT_TRUE(ow_jobs::fixed_job("nope").is_null());
}

// YES plays "select" and starts the job at 0 seconds, with every patch left while indoors. The
// follow-up pages put the patch count and par into the text. Once a record exists, the first pitch
// page becomes a repeat greeting. NO answers once and starts nothing.
TEST_F(Jobs, OfferTakeAndRepeatedGreeting) {
    start("bob_house", 3, 6, "up");
    talk_to("dad_bob");
    EXPECT_EQ(said(), (Pages{"Three hours of dueling and my lawn's STILL half mowed. The neighbors are talking.",
                             "Mow all the tall grass around my house and I'll pay you. Quick, before my wife gets home!"}));
    close();
    auto c = top<ui::Choice>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->prompt, "Take the job? (Lawn Mowing)");
    yes();
    EXPECT_EQ(count("select"), 1);
    const Json& job = st().job;
    ASSERT_TRUE(job.is_object());
    EXPECT_EQ(job["elapsed"], 0.0);
    // Indoors the lawn keeps every patch until the player is on the town map.
    EXPECT_EQ(job["left"], job["tiles"]);
    const std::size_t n = job["tiles"].size();
    EXPECT_EQ(said(), (Pages{"Great! Mow all " + std::to_string(n) + " patches of tall grass around the house.",
                             "Do it in under " + std::to_string(int(job["par"])) + " seconds for a bonus. Timer starts... now!"}));
    close();

    // NO declines; with a record the pitch is one greeting and the last line.
    st().job = nullptr;
    st().jobs["job_bob_mow"] = state::JobRecord{1, 1};
    talk_to("dad_bob");
    EXPECT_EQ(said(), (Pages{"Back for more work? Same deal as before!",
                             "Mow all the tall grass around my house and I'll pay you. Quick, before my wife gets home!"}));
    close();
    no();
    EXPECT_EQ(said(), Pages{"Maybe next time, then."});
    EXPECT_TRUE(st().job.is_null());
}

// While the job runs, its giver reports the patches left and then asks a question: NO keeps the
// job, YES gives it up without leaving a record. Other givers refuse and name the running job and
// its giver, for both the mowing and the delivery job.
TEST_F(Jobs, GivingUpAndBusyGivers) {
    start("bob_house", 3, 6, "up");
    run("bob_mow");
    const std::size_t n = st().job["left"].size();
    talk_to("dad_bob");
    EXPECT_EQ(said(), Pages{std::to_string(n) + " patches of grass left."});
    close();
    no();
    EXPECT_TRUE(st().job.is_object());
    talk_to("shop_gil");
    EXPECT_EQ(said(), Pages{"You look busy. Finish your lawn mowing job for Dad Bob first!"});
    close();
    talk_to("dad_bob");
    close();
    yes();
    EXPECT_EQ(said(), Pages{"No worries. Come back any time you want the job."});
    EXPECT_TRUE(st().job.is_null());
    EXPECT_FALSE(st().jobs.contains("job_bob_mow"));

    run("ruth_pie");
    talk_to("old_lady");
    EXPECT_EQ(said(), Pages{"Did you take the apple pie to Grandpa Pixel in Pixel Park yet?"});
    close();
    no();
    talk_to("dad_bob");
    EXPECT_EQ(said(), Pages{"You look busy. Finish your parcel delivery job for Neighbor Ruth first!"});
}

// Delivery par is 35. At 10.7 s the pay is 70 with a bonus line that cuts the time to 10. Exactly
// at par (35.0), and at 50.0, the pay is 50. Each case pays once, plays one "medal", clears the
// job and adds to done.
TEST_F(Jobs, DeliveryPaysOnceAtTheRecipient) {
    struct Case {
        double elapsed;
        int tokens;
        bool speedy;
    };
    start("town", 13, 29, "up");
    int paid = 0;
    for (const Case& c : {Case{10.7, 70, true}, Case{35.0, 50, false}, Case{50.0, 50, false}}) {
        run("ruth_pie", c.elapsed);
        st().tokens = 0;
        EXPECT_TRUE(ow_jobs::is_giver(*ow, person("grandpa")));
        EXPECT_FALSE(ow_jobs::is_giver(*ow, person("old_lady")));
        talk_to("grandpa");
        Pages want{"A apple pie from Neighbor Ruth? Oh, how lovely!", "Here, this is for your trouble."};
        if (c.speedy) want.push_back("Done in 10 seconds. Speedy! That's worth a bonus.");
        want.push_back("You got " + std::to_string(c.tokens) + " tokens!");
        EXPECT_EQ(said(), want) << c.elapsed;
        EXPECT_EQ(st().tokens, c.tokens);
        EXPECT_EQ(count("medal"), ++paid);
        EXPECT_TRUE(st().job.is_null());
        ASSERT_TRUE(st().jobs.contains("job_ruth_pie"));
        close();
        // The next talk is the grandfather's own.
        EXPECT_FALSE(ow_jobs::intercept_talk(*ow, person("grandpa")));
        EXPECT_EQ(st().jobs.find("job_ruth_pie")->done, paid);
        EXPECT_TRUE(ow_jobs::is_giver(*ow, person("old_lady")));
    }
}

// One of the three tiles sits under an NPC that never wanders. A single frame takes that tile out
// of left and adds one frame's DT to elapsed. Stepping on (41, 20) plays "tear", stepping there
// again is silent, and the last tile plays "whoosh" and "level" and announces the finish.
TEST_F(Jobs, MowingByWalkingAndUnderPeople) {
    start("town", 36, 16);
    st().flags.insert("crew_met");   // past the friends' meeting
    frames(2);
    // A two-patch lawn: one under a person who never moves, one in the open.
    Json job = ow_jobs::fixed_job("bob_mow");
    const NPCEntity* still = nullptr;
    for (const NPCEntity& e : ow->npcs)
        if (e.npc->wander == 0) still = &e;
    ASSERT_TRUE(still);
    job["tiles"] = Json::array({{still->x, still->y}, {40, 20}, {41, 20}});
    job["left"] = job["tiles"];
    job["elapsed"] = 0.0;
    st().job = job;
    frame();
    EXPECT_EQ(st().job["left"], Json::array({{40, 20}, {41, 20}}));
    EXPECT_NEAR(double(st().job["elapsed"]), talk_fixture::DT, 1e-9);

    ow->player.x = 41, ow->player.y = 20;
    ow_jobs::on_step(*ow);
    EXPECT_EQ(ow->sfx_log.back(), "tear");
    ow_jobs::on_step(*ow);   // nothing left under the player: no sound
    EXPECT_EQ(count("tear"), 1);
    ow->player.x = 40;
    ow_jobs::on_step(*ow);
    EXPECT_EQ(count("whoosh"), 1);
    EXPECT_EQ(count("level"), 1);
    EXPECT_EQ(said(), Pages{"All mowed! Head back to Dad Bob for your pay."});
    EXPECT_EQ(ow_jobs::hud_text(st().job), "LAWN DONE! GET PAID");
    close();
    // The clock stops on a finished lawn; the giver is marked.
    const double t = st().job["elapsed"];
    frames(5);
    EXPECT_EQ(double(st().job["elapsed"]), t);
    EXPECT_TRUE(ow_jobs::is_giver(*ow, person("dad_bob")));
    EXPECT_FALSE(ow_jobs::is_giver(*ow, person("shop_gil")));
}

// A lawn whose only patch is under a still NPC finishes from the frame alone, with no step, and
// still plays "level" and announces.
TEST_F(Jobs, LastPatchUnderAPersonAnnouncesFromTheFrame) {
    start("town", 36, 16);
    st().flags.insert("crew_met");   // past the friends' meeting
    frames(2);
    const NPCEntity* still = nullptr;
    for (const NPCEntity& e : ow->npcs)
        if (e.npc->wander == 0) still = &e;
    ASSERT_TRUE(still);
    Json job = ow_jobs::fixed_job("bob_mow");
    job["left"] = Json::array({{still->x, still->y}});
    job["elapsed"] = 3.0;
    st().job = job;
    frame();
    EXPECT_EQ(count("level"), 1);
    EXPECT_EQ(said(), Pages{"All mowed! Head back to Dad Bob for your pay."});
}

// Exactly at par there is no bonus, and the pay is 40 + n tokens. Later the running job's own par
// of 70 makes 65.9 s count as speedy, shown as 65, and done reaches 2.
TEST_F(Jobs, FinishAtTheGiverPaysFromTheRunningJob) {
    start("bob_house", 3, 6, "up");
    run("bob_mow");
    Json& job = st().job;
    const auto n = job["tiles"].size();
    const int p = job["par"];
    job["left"] = Json::array();
    job["elapsed"] = double(p);   // exactly at par: no bonus
    st().tokens = 0;
    talk_to("dad_bob");
    EXPECT_EQ(said(), (Pages{"Wow, it looks brand new! Here's your pay.", "You got " + std::to_string(40 + n) + " tokens!"}));
    EXPECT_EQ(st().tokens, std::int64_t(40 + n));
    EXPECT_EQ(st().jobs.find("job_bob_mow")->best, 1);
    close();

    run("bob_mow", 65.9);
    st().job["left"] = Json::array();
    st().job["par"] = 70;   // the running job's par, not a fresh one
    talk_to("dad_bob");
    EXPECT_EQ(said().at(1), "Done in 65 seconds. Speedy! That's worth a bonus.");
    EXPECT_EQ(st().jobs.find("job_bob_mow")->done, 2);
}

TEST_F(Jobs, MiniGameJobPaysOnItsScore) {
    start("card_shop", 2, 9, "up");
    st().tokens = 0;
    // Takes the job, reads all the pages, says YES and waits up to 120 frames for the mini-game to
    // be on top with no transition. It then pops it but returns the pointer, so on_done can be
    // called afterwards.
    auto take = [&] {
        talk_to("shop_gil");
        read_all();
        yes();
        for (int i = 0; i < 120 && !(top<minigames::MiniGame>() && !app.transitioning()); ++i) frame();
        auto g = top<minigames::MiniGame>();
        EXPECT_TRUE(g);
        EXPECT_EQ(g->job["id"], "job_gil_sort");
        app.pop();
        return g;
    };
    auto g = take();
    // A null score counts as quitting: one page and no record.
    g->on_done(std::nullopt, 0);
    EXPECT_EQ(said(), Pages{"Changed your mind? That's okay."});
    EXPECT_FALSE(st().jobs.contains("job_gil_sort"));
    close();

    g = take();
    // A score of 7 pays 28 tokens, plays "coin", stores 7 as best and ends the job.
    g->on_done(7, 0);
    EXPECT_EQ(said(), Pages{"Nice work! Here's 28 tokens."});
    EXPECT_EQ(st().tokens, 28);
    EXPECT_EQ(count("coin"), 1);
    EXPECT_EQ(st().jobs.find("job_gil_sort")->best, 7);
    EXPECT_TRUE(st().job.is_null());
    close();

    g = take();
    // A score of 0 gets a consolation page. done reaches 2, because the quit was never recorded.
    g->on_done(0, 0);
    EXPECT_EQ(said(), Pages{"Well... thanks for trying!"});
    EXPECT_EQ(st().jobs.find("job_gil_sort")->done, 2);
}

// The first cabin resident of region 0's towns whose job is of that kind; null when none.
world::NPCPtr cabin_giver(std::int64_t seed, const std::string& kind) {
    // Goes through region 0's town sites. For each house index whose role matches kind, it returns
    // the first resident whose action is "job".
    for (const auto& [genre, site] : wilds::town_sites(seed, 0)) {
        const std::vector<std::string> roles = wilds::house_roles(seed, site.x, site.y);
        for (std::size_t i = 0; i < roles.size(); ++i) {
            if (roles[i] != kind) continue;
            for (const world::NPCPtr& p : wilds::house_npcs(seed, site.x, site.y, std::int64_t(i)))
                if (p->action == "job") return p;
        }
    }
    return nullptr;
}

// With seed 7, the offer equals make_job for the giver's chunk and house. The pitch has every
// placeholder filled, so it differs from the raw text. After YES the job records the giver's id.
TEST_F(Jobs, CabinDeliveryFromTheWilds) {
    start("town", 20, 29);
    st().world_seed = 7;
    world::NPCPtr giver = cabin_giver(7, "deliver");
    ASSERT_TRUE(giver);
    const Json offered = ow_jobs::job_offered(*ow, *giver);
    EXPECT_EQ(offered, wilds::make_job(7, giver->extra.chunk->first, giver->extra.chunk->second, *giver->extra.house));
    // The standard pitch with the recipient filled in.
    const std::array<std::string_view, 2> raw = jobs::pitch("deliver");
    const Pages pitch = ow_jobs::pitch_lines(st(), offered);
    ASSERT_EQ(pitch.size(), 2u);
    for (const std::string& l : pitch) EXPECT_EQ(l.find('{'), std::string::npos) << l;
    EXPECT_NE(std::string(raw[0]) + std::string(raw[1]), pitch[0] + pitch[1]);

    talk::talk(*ow, *giver);
    read_all();
    yes();
    ASSERT_EQ(st().job["giver_id"], giver->id);
    close();
    // The recipient, whatever else they do, takes the parcel.
    world::NPC to{.id = offered["target_id"], .map = "wilds", .x = 0, .y = 0, .name = offered["target_name"]};
    to.action = "job";
    st().tokens = 0;
    EXPECT_TRUE(ow_jobs::intercept_talk(*ow, to));
    const double base = offered.value("far", false) ? 140 : 70;
    EXPECT_EQ(st().tokens, jobs::pay(offered, 1, 1.0));
    EXPECT_EQ(st().tokens, std::int64_t(std::nearbyint(base * double(offered["scale"]))));
    EXPECT_EQ(st().jobs.find(std::string(offered["id"]))->done, 1);
}

// Time is shown as m:ss, so 35.0 s is "0:35" and 125.5 s is "2:05". At par the time line is drawn
// green; over par it turns red. The mowing text counts the patches left.
TEST_F(Jobs, JobBoxTextsAndColours) {
    start("town", 20, 29);
    run("ruth_pie", 35.0);
    EXPECT_EQ(ow_jobs::hud_text(st().job), "DELIVER TO GRANDPA PIXEL");
    EXPECT_EQ(ow_jobs::hud_time(st().job), "TIME 0:35  PAR 35S");
    // The time line of the box only.
    const int w = gfx::FONT.width("DELIVER TO GRANDPA PIXEL") + 16;
    // Scans only the box's time line: rows y 23..28 of a box that ends 6 pixels from the right
    // edge and is as wide as the deliver text plus 16.
    auto has = [&](Color c) {
        Surface s(384, 216);
        ow->draw(s);
        for (int y = 6 + 17; y < 6 + 23; ++y)
            for (int x = 384 - 6 - w; x < 384 - 6; ++x)
                if (s.get(x, y) == c) return true;
        return false;
    };
    EXPECT_TRUE(has(gfx::GREEN));
    EXPECT_FALSE(has(gfx::RED));
    st().job["elapsed"] = 125.5;
    EXPECT_EQ(ow_jobs::hud_time(st().job), "TIME 2:05  PAR 35S");
    EXPECT_TRUE(has(gfx::RED));
    run("bob_mow");
    EXPECT_EQ(ow_jobs::hud_text(st().job), "MOWING: " + std::to_string(st().job["left"].size()) + " LEFT");
}

// A text round trip keeps elapsed, the shortened left list and the id.
TEST_F(Jobs, RunningJobSurvivesSaveAndLoad) {
    start("town", 20, 29);
    run("bob_mow", 12.25);
    st().job["left"].erase(0);
    const state::GameState back = state::GameState::from_text(st().to_text());
    EXPECT_EQ(back.job["elapsed"], 12.25);
    EXPECT_EQ(back.job["left"], st().job["left"]);
    EXPECT_EQ(back.job["id"], "job_bob_mow");
}

TEST_F(Jobs, GrassSpriteSwaysOnlyThreeBlades) {
    const Surface& a = ow_jobs::grass_sprite(0);
    const Surface& b = ow_jobs::grass_sprite(1);
    // The sprite is 16 by 20. A second call for frame 0 returns the same object, not a new one.
    EXPECT_EQ(a.width(), 16);
    EXPECT_EQ(a.height(), 20);
    EXPECT_EQ(&a, &ow_jobs::grass_sprite(0));
    // Blade 3 at column 10, height 13: its dark tip at y 5, moved one column in frame 1.
    EXPECT_EQ(a.get(10, 5), Color(20, 80, 30));
    EXPECT_EQ(b.get(11, 5), Color(20, 80, 30));
    // Blade 1 at column 4 never sways.
    EXPECT_EQ(a.get(4, 6), b.get(4, 6));
    EXPECT_EQ(a.get(4, 19), Color(40, 130, 50));
}

}  // namespace
