#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "arcade/whip_hunter.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using WH = WhipHunter;
using Kind = WH::Kind;

// A quiet hall: no foes to come, the banner gone, the hero not safe.
void quiet(WH& g) {
    g.queue.clear();
    g.wave_t = 0;
    g.safe = 0;
}

WH::Foe foe(Kind k, double x, double y = WH::FLOOR) {
    const auto& r = WH::KIND[std::size_t(k)];
    return WH::Foe{.kind = k, .cid = r.cid, .x = x, .y = y, .hp = r.hp, .pts = r.pts, .base = y};
}

int fireballs(const WH& g) {
    return static_cast<int>(std::count_if(g.shots.begin(), g.shots.end(), [](const WH::Shot& s) { return !s.bone; }));
}

TEST(WhipHunter, WavesQueueTheirFoesAndTheCountComesEveryFifth) {
    Harness<WH> h(3);
    WH& g = *h.game;
    EXPECT_EQ(g.wave, 1);
    EXPECT_EQ(g.level, 1);
    EXPECT_EQ(g.hp, 5);
    EXPECT_TRUE(g.foes.empty());
    EXPECT_EQ(g.queue, std::vector<Kind>(4, Kind::zombie));
    h.draw();
    EXPECT_GT(h.count(gfx::WHITE, Rect{50, 70, 60, 10}) + h.count(gfx::YELLOW, Rect{50, 70, 60, 10}), 15);   // WAVE 1
    EXPECT_EQ(h.px(5, 5), gfx::C('r'));                                                                      // a full heart
    for (int w = 2; w <= 15; ++w) {
        g.hp = 5;
        g.next_wave();
        ASSERT_EQ(g.wave, w);
        if (w % 5 == 0) {
            ASSERT_EQ(g.queue, std::vector<Kind>{Kind::count});
            g.add(Kind::count);
            EXPECT_EQ(g.foes.back().hp, 8 + 4 * (w / 5));   // 12, 16, 20
            EXPECT_TRUE(g.foes.back().x == 30 || g.foes.back().x == 130);
            EXPECT_EQ(g.foes.back().fade, 1.0);
            g.foes.clear();
            continue;
        }
        EXPECT_EQ(g.queue.size(), std::size_t(3 + w));
        for (Kind k : g.queue) {
            EXPECT_NE(k, Kind::count);
            EXPECT_TRUE(w >= 3 || k != Kind::bones);
            EXPECT_TRUE(w >= 2 || k != Kind::bat);
        }
        EXPECT_EQ(g.hp, 5);   // a heart back, never above five
    }
    g.wave = 4;
    g.next_wave();
    g.wave_t = 1.0;
    h.draw();
    EXPECT_GT(h.count(gfx::C('r'), Rect{20, 82, 120, 10}), 15);   // COUNT PIXULA!
}

TEST(WhipHunter, FoesComeOnFromTheSidesOnTime) {
    Harness<WH> h(4);
    WH& g = *h.game;
    h.until([&] { return !g.foes.empty(); }, 200);
    EXPECT_EQ(h.steps, 96);   // 1.5 s
    const WH::Foe& z = g.foes[0];
    EXPECT_TRUE(z.x < 0 || z.x > 160);
    const int first = h.steps;
    h.until([&] { return g.foes.size() == 2; }, 300);
    EXPECT_EQ(h.steps - first, 134);   // 2.08 s, the first frame at or past it
    g.add(Kind::bat);
    EXPECT_GE(g.foes.back().y, 110);
    EXPECT_LT(g.foes.back().y, 140);
}

TEST(WhipHunter, TheCrackHitsOncePerFoeAndLocksWalking) {
    Harness<WH> h;
    WH& g = *h.game;
    quiet(g);
    g.foes = {foe(Kind::bones, 110)};   // within 56 px: it stands
    g.foes[0].t = -100;                 // and throws nothing
    h.frame({Action::a});
    EXPECT_TRUE(h.played("whoosh"));
    EXPECT_FALSE(g.whip_box());
    int hits = 0, frames = 0;
    while (g.whip > 0) {
        const int before = g.foes.empty() ? 0 : g.foes[0].hp;
        const double wx = g.x;
        h.frame({Action::a}, {Action::left});   // a new crack and walking are both refused
        ++frames;
        EXPECT_EQ(g.x, wx);
        EXPECT_EQ(g.facing, 1);
        if (!g.foes.empty() && g.foes[0].hp < before) ++hits;
    }
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(frames, 20);   // 0.32 s from its own frame
    EXPECT_EQ(g.foes[0].hp, 1);
    EXPECT_EQ(g.foes[0].x, 110 + 10);   // knocked away
    g.x = g.foes[0].x - 30;   // back in reach
    h.frame({Action::a});
    h.until([&] { return g.foes.empty(); }, 40);
    EXPECT_TRUE(g.foes.empty());
    EXPECT_EQ(g.score, 300 + 150);   // and the wave, now empty, is cleared
    ASSERT_EQ(g.pops.size(), 1u);
    EXPECT_EQ(g.pops[0].text, "300");
    // Jumping is not locked by a crack.
    h.frame({Action::a});
    h.frame({Action::up});
    EXPECT_LT(g.y, WH::FLOOR);
}

TEST(WhipHunter, WhipBoxOpensOnlyMidCrack) {
    Harness<WH> h;
    WH& g = *h.game;
    g.x = 80.7;
    g.whip = 0.2;
    ASSERT_TRUE(g.whip_box());
    EXPECT_EQ(*g.whip_box(), (Rect{84, 158, 30, 8}));
    g.facing = -1;
    EXPECT_EQ(g.whip_box()->x, 46);
    for (double w : {0.08, 0.24, 0.0, 0.3}) {
        g.whip = w;
        EXPECT_FALSE(g.whip_box()) << w;
    }
}

TEST(WhipHunter, TheFadingCountCanNeitherBeWhippedNorHurt) {
    Harness<WH> h;
    WH& g = *h.game;
    quiet(g);
    g.foes = {foe(Kind::count, 84)};
    g.foes[0].hp = 12;
    g.foes[0].fade = 1.0;
    g.whip = 0.2;
    h.frame();
    EXPECT_EQ(g.foes[0].hp, 12);
    EXPECT_EQ(g.hp, 5);
    h.until([&] { return g.foes[0].fade < 0.5; }, 100);
    EXPECT_EQ(h.steps, 17);   // 0.25 s and a step
    g.whip = 0.2;
    h.frame();
    EXPECT_EQ(g.foes[0].hp, 11);
    EXPECT_EQ(g.hp, 4);   // the touch in the same frame
}

TEST(WhipHunter, TheCountCastsOneVolleyPerCycle) {
    // At 1/60 s the clock can sit twice inside (1, 1 + 1.5 dt); still one volley.
    for (int k = 0; k < 20; ++k) {
        Harness<WH> h(1, 1.0 / 60);
        WH& g = *h.game;
        quiet(g);
        g.x = 20;
        g.foes = {foe(Kind::count, 130)};
        g.foes[0].t = 0.95 + 0.0011 * k;
        g.safe = 1e9;
        h.frames(20);
        EXPECT_EQ(fireballs(g), 3) << k;
        EXPECT_EQ(std::count(h.sfx.begin(), h.sfx.end(), "atk_spook"), 1);
        ASSERT_FALSE(g.shots.empty());
        EXPECT_LT(g.shots[0].vx, 0);   // toward the hero
    }
    // The teleport lands more than 30 px from the hero and shows it again.
    Harness<WH> h;
    WH& g = *h.game;
    quiet(g);
    g.x = 60;
    g.foes = {foe(Kind::count, 130)};
    g.foes[0].t = 2.6;
    g.safe = 1e9;
    h.frame();
    EXPECT_GT(std::abs(g.foes[0].x - 60), 30);
    EXPECT_EQ(g.foes[0].t, 0);
    EXPECT_EQ(g.foes[0].fade, 1.0);
}

TEST(WhipHunter, HurtPushesBackAndTheLastHeartEndsAtOnce) {
    Harness<WH> h;
    WH& g = *h.game;
    quiet(g);
    g.x = 150;
    g.foes = {foe(Kind::zombie, 152)};
    h.frame();
    EXPECT_EQ(g.hp, 4);
    EXPECT_EQ(g.safe, 1.4);
    EXPECT_EQ(g.x, 150 - 12);
    EXPECT_TRUE(h.played("ko"));
    // While safe, shots pass through and fly on.
    g.shots = {WH::Shot{g.x, g.y - 5, 0, 0, false}};
    h.frame();
    EXPECT_EQ(g.shots.size(), 1u);
    EXPECT_EQ(g.hp, 4);
    // A whipped foe that lives can still touch in the same frame.
    g.safe = 0;
    g.shots.clear();
    g.foes = {foe(Kind::bones, g.x)};   // level: knocked right, still touching
    g.foes[0].t = -100;
    g.whip = 0.2;
    h.frame();
    EXPECT_EQ(g.foes[0].hp, 1);
    EXPECT_EQ(g.hp, 3);
    // The last heart: over in that frame, and no wave bonus though the hall is empty.
    g.hp = 1;
    g.safe = 0;
    g.foes.clear();
    g.shots = {WH::Shot{g.x, g.y - 5, 0, 0, false}};
    const int score = g.score;
    h.frame();
    EXPECT_TRUE(g.over);
    EXPECT_EQ(g.score, score);
    EXPECT_EQ(g.wave, 1);
    EXPECT_EQ(g.info()[1].second, "0");
}

TEST(WhipHunter, AClearedWavePaysAndTheNextBegins) {
    Harness<WH> h;
    WH& g = *h.game;
    quiet(g);
    g.hp = 3;
    h.frame();
    EXPECT_EQ(g.score, 150);
    EXPECT_TRUE(h.played("level"));
    EXPECT_EQ(g.wave, 2);
    EXPECT_EQ(g.hp, 4);
}

TEST(WhipHunter, AFoeLevelWithTheHeroGoesLeft) {
    Harness<WH> h;
    WH& g = *h.game;
    quiet(g);
    g.safe = 1e9;
    g.foes = {foe(Kind::zombie, 80), foe(Kind::bones, 80)};
    g.foes[1].t = 2.2;
    h.frame();
    EXPECT_LT(g.foes[0].x, 80);
    ASSERT_EQ(g.shots.size(), 1u);
    EXPECT_LT(g.shots[0].vx, 0);
    EXPECT_TRUE(g.shots[0].bone);
    // A bat sinks toward the hero over its first four seconds.
    g.foes = {foe(Kind::bat, 20, 120)};
    g.x = 150;
    g.shots.clear();
    h.frames(256);
    EXPECT_NEAR(g.foes[0].y, WH::FLOOR - 4 + 14 * std::sin(4 * g.foes[0].t), 1e-6);
}

TEST(WhipHunter, DrawingFlashesFadesAndSqueezes) {
    Harness<WH> h;
    WH& g = *h.game;
    quiet(g);
    g.foes = {foe(Kind::count, 40), foe(Kind::bat, 120, 120)};
    g.foes[0].fade = 0.0;
    g.t = 0.0;   // the bat's wings open
    h.draw();
    const int solid = 256 - h.count(Color(20, 14, 40), Rect{32, 156, 16, 16}) - h.count(Color(32, 24, 60), Rect{32, 156, 16, 16});
    g.foes[0].fade = 1.0;   // fully faded: nothing of it shows
    h.draw();
    const int faded = 256 - h.count(Color(20, 14, 40), Rect{32, 156, 16, 16}) - h.count(Color(32, 24, 60), Rect{32, 156, 16, 16});
    EXPECT_GT(solid, 40);
    EXPECT_EQ(faded, 0);
    g.foes[0].fade = 0;
    g.foes[0].hit = 0.2;
    g.t = 0.05;   // int(20 t) odd: white; int(8 t) even: wings open
    h.draw();
    EXPECT_GT(h.count(gfx::WHITE, Rect{32, 156, 16, 16}), 40);
    g.t = 0.2;   // int(8 t) odd: the bat is 12 high
    h.draw();
    EXPECT_EQ(h.count(Color(20, 14, 40), Rect{112, 116, 16, 4}) + h.count(Color(32, 24, 60), Rect{112, 116, 16, 4}), 64);
}

}  // namespace
}  // namespace zt::arcade
