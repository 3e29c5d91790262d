#include <gtest/gtest.h>

#include <algorithm>

#include "arcade/star_fighter.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using SF = StarFighter;

// A fighting wave: past its entry, no dives or UFO due for a long while.
void fighting(Harness<SF>& h) {
    h.game->enter = 0;
    h.game->safe = 0;
    h.game->dive_t = 1e9;
    h.game->ufo_t = 1e9;
    h.frame();   // the formation in its place
}

TEST(StarFighter, WavesAndTheFirstPicture) {
    Harness<SF> h(3);
    SF& g = *h.game;
    ASSERT_EQ(g.enemies.size(), 25u);
    EXPECT_EQ(g.stars.size(), 40u);
    EXPECT_EQ(g.wave, 1);
    EXPECT_EQ(g.enemies[0].kind, 2);
    EXPECT_EQ(g.enemies[0].hp, 2);
    EXPECT_DOUBLE_EQ(g.enemies[24].y, 30 + 17 * 3 - 140);   // slid 140 px up while entering
    h.draw();
    EXPECT_GT(h.count(gfx::YELLOW, Rect{40, 96, 80, 10}), 10);   // "WAVE 1"
    const Rect ship{72, SF::PY, 16, 16};
    EXPECT_GT(ship.w * ship.h - h.count(Color(6, 4, 20), ship), 30);   // the ship shows at x = 80
    g.wave = 2;
    g.next_wave();
    ASSERT_EQ(g.enemies.size(), 24u);
    EXPECT_TRUE(g.queen_wave());
    EXPECT_EQ(g.enemies[0].hp, 3);
    EXPECT_EQ(g.card_of(g.enemies[0]), "hive_queen");
    EXPECT_EQ(g.card_of(g.enemies[3]), "galaxy_bug");
}

TEST(StarFighter, FiringCooldownAndShotsInFlight) {
    Harness<SF> h;
    fighting(h);
    SF& g = *h.game;
    h.frame({Action::a});
    EXPECT_EQ(g.shots.size(), 1u);
    h.frame({Action::a});        // a fresh press fires through the cooldown
    EXPECT_EQ(g.shots.size(), 2u);
    h.frame({Action::a});        // two in flight for one gun: no third
    EXPECT_EQ(g.shots.size(), 2u);
    h.until([&] { return g.shots.empty(); }, 200);
    // Held: one volley every 0.3 s (20 steps of 1/64 s make 0.3125 s).
    h.frame({Action::a});
    h.frames(19, {Action::a});
    EXPECT_EQ(g.shots.size(), 1u);
    h.frames(1, {Action::a});
    EXPECT_EQ(g.shots.size(), 2u);
    EXPECT_TRUE(h.played("atk_blast"));
    g.shots.clear();
    g.lv2 = true;
    g.pod = g.x;
    h.frame({Action::a});
    EXPECT_EQ(g.shots.size(), 3u);   // x - 4, x + 4 and the pod
}

TEST(StarFighter, TheUfoDropsTwinGunsThenAPodThenNothing) {
    Harness<SF> h;
    fighting(h);
    SF& g = *h.game;
    const std::vector<std::string> expect{"lv2", "pod", ""};
    for (const std::string& want : expect) {
        g.ufo = SF::Ufo{80, 1};
        g.shots = {SF::Shot{80, 12}};
        const int before = g.score;
        h.frame();
        EXPECT_FALSE(g.ufo);
        EXPECT_TRUE(std::count(MYSTERY.begin(), MYSTERY.end(), g.score - before) == 1);
        EXPECT_TRUE(h.played("rare"));
        if (want.empty()) {
            EXPECT_TRUE(g.drops.empty());
        } else {
            ASSERT_EQ(g.drops.size(), 1u);
            EXPECT_EQ(g.drops[0].kind, want);
            g.drops[0].x = g.x;            // into the catching box
            g.drops[0].y = SF::PY + 2;
            h.frame();
            EXPECT_TRUE(g.drops.empty());
        }
    }
    EXPECT_TRUE(g.lv2);
    EXPECT_TRUE(g.pod);
}

TEST(StarFighter, AliensScoreDoubleInADiveAndTakeHits) {
    Harness<SF> h;
    fighting(h);
    SF& g = *h.game;
    g.bombs.clear();
    SF::Alien& bug = g.enemies[10];   // kind 1
    bug.state = SF::State::dive;
    bug.x = 40;
    bug.y = 100;
    const std::size_t n = g.enemies.size();
    g.shots = {SF::Shot{40, 100}};
    h.frame();
    EXPECT_EQ(g.score, 40);
    EXPECT_EQ(g.enemies.size(), n - 1);
    EXPECT_TRUE(h.played("hit"));
    const SF::Alien& boss = g.enemies[0];   // 2 hits
    g.shots = {SF::Shot{boss.x, boss.y}};
    h.frame();
    EXPECT_EQ(g.enemies[0].hp, 1);
    EXPECT_GT(g.enemies[0].hit, 0);
    EXPECT_TRUE(h.played("bump"));
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
}

TEST(StarFighter, HitsTakeTheGunsThenTheShipAndTheGameEndsLate) {
    Harness<SF> h;
    fighting(h);
    SF& g = *h.game;
    g.enemies.resize(1);               // keep the sky quiet: one alien far off on its way back
    g.enemies[0].state = SF::State::back;
    g.enemies[0].y = -5000;
    g.lv2 = true;
    g.pod = 90;
    g.hit_player();
    EXPECT_FALSE(g.lv2);
    EXPECT_FALSE(g.pod);
    EXPECT_DOUBLE_EQ(g.safe, 1.5);
    EXPECT_EQ(g.dead, 0);
    // While safe a bomb flies on.
    g.bombs = {SF::Bomb{g.x, SF::PY + 6.0, 0, 0}};
    h.frame();
    EXPECT_EQ(g.bombs.size(), 1u);
    g.safe = 0;
    h.frame();
    EXPECT_TRUE(g.bombs.empty());
    EXPECT_GT(g.dead, 0);
    EXPECT_TRUE(h.played("ko"));
    for (int life = 3; life > 1; --life) {
        h.until([&] { return g.dead == 0; }, 200);
        EXPECT_EQ(*g.lives, life - 1);
        EXPECT_DOUBLE_EQ(g.x, 80);
        g.safe = 0;
        g.hit_player();
    }
    h.frames(102);                     // 1.59 s after the last hit: not yet over
    EXPECT_FALSE(g.over);
    h.frames(2);
    EXPECT_TRUE(g.over);
}

TEST(StarFighter, DivesPickOnlyFromTheFormation) {
    Harness<SF> h(8);
    fighting(h);
    SF& g = *h.game;
    // The two lowest rows away: the candidates are row 1 and row 0's kind 2.
    for (auto& a : g.enemies)
        if (a.gy >= 2) {
            a.state = SF::State::back;
            a.y = -5000;
        }
    int dived = 0;
    for (int i = 0; i < 30; ++i) {
        g.dive_t = 0;
        h.frame();
        for (const auto& a : g.enemies)
            if (a.state == SF::State::dive) {
                EXPECT_LE(a.gy, 1);
                ++dived;
            }
    }
    EXPECT_GT(dived, 0);
    // Nobody in formation: no dive, yet the timer is drawn again.
    for (auto& a : g.enemies) a.state = SF::State::dive;
    g.dive_t = 0;
    h.frame();
    EXPECT_GE(g.dive_t, 0.7 * 0.6);
}

TEST(StarFighter, ClearingAWaveWaitsForTheShip) {
    Harness<SF> h;
    fighting(h);
    SF& g = *h.game;
    g.enemies.erase(g.enemies.begin(), g.enemies.end() - 1);   // one invader of 10 points
    g.dead = 0.001;
    g.shots = {SF::Shot{g.enemies[0].x, g.enemies[0].y}};
    h.frame();
    EXPECT_TRUE(g.enemies.empty());
    EXPECT_EQ(g.wave, 1);
    h.until([&] { return g.wave == 2; }, 200);
    EXPECT_EQ(g.dead, 0);
    EXPECT_EQ(g.score, 10 + 100);
}

}  // namespace
}  // namespace zt::arcade
