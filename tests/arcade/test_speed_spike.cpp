#include <gtest/gtest.h>

#include <algorithm>

#include "arcade/catalogue.hpp"
#include "arcade/speed_spike.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using SS = SpeedSpike;
using Kind = SS::Kind;

// Nothing due to spawn for a long while.
void quiet(Harness<SS>& h) { h.game->gap = 1e9; }

// Whether the card's sprite shows unturned with its top-left at (32, top).
bool hero_shown(const Harness<SS>& h, std::string_view cid, int top) { return h.shows(*card_sprite(cid), 32, top); }

TEST(SpeedSpike, FirstPicture) {
    Harness<SS> h(3);
    h.draw();
    EXPECT_EQ(h.px(80, 10), Color(40, 60, 150));
    EXPECT_EQ(h.px(80, 100), Color(120, 170, 240));
    EXPECT_EQ(h.px(80, 169), Color(60, 170, 70));
    EXPECT_TRUE(hero_shown(h, "speed_spike", 152));   // standing on the ground at x 40
    EXPECT_GT(h.count(gfx::WHITE, Rect{4, 3, 40, 9}), 30);      // "000000"
    EXPECT_GT(h.count(gfx::C('y'), Rect{126, 4, 9, 9}), 10);    // the ring icon
    const Info info = h.game->info();
    ASSERT_EQ(info.size(), 3u);
    EXPECT_EQ(info[0].second, "95");
    EXPECT_EQ(info[2].first, "RINGS");
}

TEST(SpeedSpike, SpeedGrowsToItsCap) {
    Harness<SS> h(1);
    SS& g = *h.game;
    struct Case {
        double dist;
        bool hyper;
        double speed;
    };
    for (const Case& c : {Case{0, false, 95}, Case{1500, false, 120}, Case{1500, true, 155},
                          Case{9300, false, 250}, Case{20000, true, 285}}) {
        g.dist = c.dist;
        g.hyper = c.hyper;
        EXPECT_DOUBLE_EQ(g.speed(), c.speed);
    }
}

TEST(SpeedSpike, GroupsComeEveryGapOfRunning) {
    Harness<SS> h(4);
    SS& g = *h.game;
    h.until([&] { return !g.things.empty(); }, 200);
    EXPECT_GE(g.dist, 120 - 1e-9);
    EXPECT_LT(g.dist, 120 + 2);   // the step that used the last of the 120 px
    EXPECT_GE(h.steps, 79);
    EXPECT_LE(h.steps, 82);
    const double sp = g.speed();
    EXPECT_GE(g.gap, 90 + 0.25 * sp - 1);
    EXPECT_LT(g.gap, 160 + 0.25 * sp);
    // Over many groups: the hazard at 180, two to four rings from 210 every 12 px, high
    // rings only in groups without a hazard.
    int groups = 0, hazards = 0, high = 0;
    for (int i = 0; i < 600; ++i) {
        g.things.clear();
        g.spawn();
        ++groups;
        const auto first_ring =
            std::find_if(g.things.begin(), g.things.end(), [](const SS::Thing& t) { return t.kind == Kind::ring; });
        const bool hazard = first_ring != g.things.begin();
        hazards += hazard;
        if (hazard) {
            EXPECT_EQ(g.things[0].x, 180);
            EXPECT_EQ(g.things[0].w, 12);
            EXPECT_EQ(g.things[0].y, g.things[0].kind == Kind::puff ? 128 : 168);
        }
        const auto n = g.things.end() - first_ring;
        EXPECT_GE(n, 2);
        EXPECT_LE(n, 4);
        for (auto k = 0; k < n; ++k) {
            EXPECT_EQ(first_ring[k].x, 210 + 12 * k);
            EXPECT_EQ(first_ring[k].y, first_ring->y);
        }
        if (first_ring->y == 132) {
            ++high;
            EXPECT_FALSE(hazard);
        } else {
            EXPECT_EQ(first_ring->y, 154);
        }
    }
    EXPECT_NEAR(hazards / double(groups), 0.75, 0.06);
    EXPECT_NEAR(high / double(groups), 0.20, 0.05);
}

TEST(SpeedSpike, TappedAndHeldJumps) {
    for (bool hold : {false, true}) {
        Harness<SS> h(1);
        SS& g = *h.game;
        quiet(h);
        h.frame({Action::a});
        EXPECT_TRUE(g.air);
        EXPECT_TRUE(h.played("whoosh"));
        double top = g.y;
        while (g.air) {
            h.frame({}, hold ? arcade_test::Keys{Action::a} : arcade_test::Keys{});
            top = std::min(top, g.y);
        }
        EXPECT_NEAR(168 - top, hold ? 53 : 31, 2) << hold;
        EXPECT_EQ(g.y, 168);
        EXPECT_EQ(g.vy, 0);
    }
    Harness<SS> h(1);
    SS& g = *h.game;
    quiet(h);
    h.frame({Action::up});   // up jumps too
    h.frames(10);
    const double vy = g.vy;
    h.frame({Action::a});    // no second jump in the air
    EXPECT_NEAR(g.vy, vy + 520 * h.dt, 1e-9);   // held and rising: the lighter pull
}

TEST(SpeedSpike, StompsNeedAFallingHeroNearTheTop) {
    struct Case {
        const char* what;
        Kind kind;
        double y, vy;   // the hero before the step
        bool stomp;
    };
    // A grunt's box top is 156; after one step from y with vy 100 the feet are y + 1.78.
    const Case cases[] = {
        {"falling, feet 7 below its top", Kind::grunt, 161.5, 100, true},
        {"falling, feet 8 below", Kind::grunt, 162.5, 100, false},
        {"running into it", Kind::grunt, 168, 0, false},
        {"rising into a puff", Kind::puff, 130, -150, false},
        {"falling onto a puff", Kind::puff, 115.5, 100, true},
        {"falling onto spikes", Kind::spikes, 161.5, 100, false},
    };
    for (const Case& c : cases) {
        Harness<SS> h(1);
        SS& g = *h.game;
        quiet(h);
        g.y = c.y;
        g.vy = c.vy;
        g.air = c.y < 168;
        const double y = c.kind == Kind::puff ? 128 : 168;
        g.things = {SS::Thing{c.kind, 40, y, 12, 0}};
        h.frame();
        EXPECT_EQ(g.bonus, c.stomp ? (c.kind == Kind::puff ? 200 : 100) : 0) << c.what;
        EXPECT_EQ(*g.lives, c.stomp ? 3 : 2) << c.what;
        if (c.stomp) {
            EXPECT_TRUE(g.things.empty());
            EXPECT_EQ(g.vy, -180);
            ASSERT_EQ(g.pops.size(), 1u);
            EXPECT_EQ(g.pops[0].text, c.kind == Kind::puff ? "200" : "100");
            EXPECT_TRUE(h.played("hit"));
            const int before = g.score;
            h.frame();
            EXPECT_GE(g.score, before + (c.kind == Kind::puff ? 200 : 100));
        } else {
            EXPECT_EQ(g.things.size(), 1u);   // what hit stays
            EXPECT_DOUBLE_EQ(g.safe, 1.6);
            EXPECT_TRUE(h.played("ko"));
        }
    }
}

TEST(SpeedSpike, RingsHitsAndTheScore) {
    Harness<SS> h(2);
    SS& g = *h.game;
    quiet(h);
    g.things = {SS::Thing{Kind::ring, 40, 160, 6, 0}, SS::Thing{Kind::ring, 44, 160, 6, 0}};
    h.frame();
    EXPECT_EQ(g.rings, 2);
    EXPECT_TRUE(h.played("coin"));
    EXPECT_EQ(g.score, static_cast<int>(g.dist / 10));   // the rings count from the next frame
    h.frame();
    EXPECT_EQ(g.score, static_cast<int>(g.dist / 10) + 20);
    // A hit with 3 rings leaves none; with 12 it leaves 7.
    for (const auto& [held, left] : {std::pair{3, 0}, std::pair{12, 7}}) {
        g.rings = held;
        g.safe = 0;
        g.things = {SS::Thing{Kind::spikes, 40, 168, 12, 0}};
        h.frame();
        EXPECT_EQ(g.rings, left);
        EXPECT_EQ(g.score, static_cast<int>(g.dist / 10) + 10 * held);   // before the hit
        h.frame();
        EXPECT_EQ(g.score, static_cast<int>(g.dist / 10) + 10 * left);
    }
    EXPECT_EQ(*g.lives, 1);
    // While safe hazards pass through and rings are still taken.
    g.things = {SS::Thing{Kind::grunt, 40, 168, 12, 0}, SS::Thing{Kind::ring, 40, 168, 6, 0}};
    h.frame();
    EXPECT_EQ(*g.lives, 1);
    EXPECT_EQ(g.rings, 8);
    // The safe hero blinks.
    h.until([&] { return static_cast<int>(12 * g.t) % 2 == 0; }, 10);
    h.draw();
    EXPECT_TRUE(hero_shown(h, "speed_spike", 152));
    h.until([&] { return static_cast<int>(12 * g.t) % 2 != 0; }, 10);
    h.draw();
    EXPECT_FALSE(hero_shown(h, "speed_spike", 152));
    // The third hit ends the game on its frame, the score still with the rings before it.
    g.safe = 0;
    g.rings = 6;
    g.things = {SS::Thing{Kind::spikes, 40, 168, 12, 0}};
    h.frame();
    EXPECT_TRUE(g.over);
    EXPECT_EQ(g.rings, 1);
    const int final_score = g.score;
    EXPECT_EQ(final_score, static_cast<int>(g.dist / 10) + 60 + g.bonus);
    h.frames(10);
    EXPECT_EQ(g.score, final_score);
    EXPECT_EQ(g.info()[1].second, "0");
}

TEST(SpeedSpike, PowerUpAt1500) {
    Harness<SS> h(5);
    SS& g = *h.game;
    quiet(h);
    g.dist = 1499;
    h.frame();
    EXPECT_TRUE(g.hyper);
    EXPECT_TRUE(h.played("level"));
    EXPECT_DOUBLE_EQ(g.banner_t, 2.0);   // set after this frame's countdown
    EXPECT_NEAR(g.speed(), 95 + g.dist / 60 + 35, 1e-9);
    g.things = {SS::Thing{Kind::ring, 40, 160, 6, 0}};
    h.frame();
    EXPECT_EQ(g.rings, 2);   // twice from the power-up on
    h.draw();
    EXPECT_GT(h.count(gfx::C('y'), Rect{0, 80, 160, 10}), 30);   // "HYPER SPIKE"
    h.frames(130);
    EXPECT_EQ(g.banner_t, 0);
    h.draw();
    EXPECT_EQ(h.count(gfx::C('y'), Rect{0, 80, 160, 10}), 0);
}

TEST(SpeedSpike, SpinningInTheAirUsesQuarterTurns) {
    Harness<SS> h(1);
    SS& g = *h.game;
    quiet(h);
    h.frame({Action::a});
    h.draw();
    const std::size_t cached = sprite_cache_size();
    for (int f = 0; f < 600; ++f) {
        h.frame(g.air ? arcade_test::Keys{} : arcade_test::Keys{Action::a});
        h.draw();
    }
    EXPECT_LE(sprite_cache_size(), cached + 3);   // the other three headings, once
}

}  // namespace
}  // namespace zt::arcade
