#include <gtest/gtest.h>

#include <cmath>

#include "arcade/sword_elf.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using SE = SwordElf;
using Kind = SE::Kind;

SE::Foe foe(Kind k, double x, double y) {
    const auto& r = SE::FOE[std::size_t(k)];
    return SE::Foe{.kind = k, .cid = r.cid, .x = x, .y = y, .hp = r.hp, .pts = r.pts, .t = -100,
                   .awake = k != Kind::mimic};
}

// Starts room n (n - 1 rooms done), past its safe second.
void room(Harness<SE>& h, int n) {
    h.game->room = n - 1;
    h.game->next_room();
    h.game->safe = 0;
    h.game->room_t = 0;
}

// Swings at the first foe from just below it until it is gone; the swings it took.
int beat(Harness<SE>& h) {
    SE& g = *h.game;
    g.safe = 1e9;
    const Kind kind = g.foes[0].kind;
    int swings = 0;
    while (!g.foes.empty() && g.foes[0].kind == kind && swings < 30) {
        ++swings;
        g.x = g.foes[0].x;
        g.y = g.foes[0].y + 20;
        g.facing = {0, -1};
        h.frame({Action::a});
        for (int f = 0; f < 24 && !g.foes.empty() && g.foes[0].kind == kind; ++f) {   // past its hit time
            g.x = g.foes[0].x;   // keep in reach of the hopping, knocked-back foe
            g.y = g.foes[0].y + 20;
            h.frame();
        }
    }
    return swings;
}

TEST(SwordElf, TheFirstRoom) {
    Harness<SE> h(3);
    SE& g = *h.game;
    EXPECT_EQ(g.room, 1);
    EXPECT_EQ(g.level, 1);
    ASSERT_EQ(g.foes.size(), 2u);
    for (const SE::Foe& f : g.foes) {
        EXPECT_TRUE(f.kind == Kind::slime || f.kind == Kind::goblin);
        EXPECT_GE(f.x, 28);
        EXPECT_LT(f.x, 132);
        EXPECT_GE(f.y, 44);
        EXPECT_LT(f.y, 104);
        EXPECT_GE(f.t, 0);
        EXPECT_LT(f.t, 1);
    }
    EXPECT_EQ(g.x, 80);
    EXPECT_EQ(g.y, 166);
    EXPECT_EQ(g.safe, 1.0);
    h.draw();
    EXPECT_EQ(h.px(74, 18), Color(120, 70, 40));   // the closed door
    EXPECT_EQ(h.px(79, 24), gfx::C('y'));          // its lock
    EXPECT_EQ(h.px(5, 6), gfx::C('r'));            // six full hearts
    EXPECT_EQ(h.px(5 + 40, 6), gfx::C('r'));
    EXPECT_GT(h.count(gfx::WHITE, Rect{40, 100, 80, 10}) + h.count(gfx::YELLOW, Rect{40, 100, 80, 10}), 15);
}

TEST(SwordElf, RoomsHoldTheirFoesAndBosses) {
    Harness<SE> h(8);
    for (int n = 2; n <= 16; ++n) {
        room(h, n);
        const SE& g = *h.game;
        if (n % 4 == 0) {
            ASSERT_EQ(g.foes.size(), 1u);
            EXPECT_EQ(g.foes[0].kind, (n / 4) % 2 ? Kind::king : Kind::dragon) << n;
            EXPECT_EQ(g.foes[0].hp, 8);
            EXPECT_EQ(g.foes[0].x, 80);
            EXPECT_EQ(g.foes[0].y, 62);
            continue;
        }
        EXPECT_EQ(g.foes.size(), std::size_t(2 + n / 2)) << n;
        for (const SE::Foe& f : g.foes) {
            EXPECT_FALSE(SE::boss(f));
            EXPECT_TRUE(n >= 3 || f.kind != Kind::mimic);
            EXPECT_EQ(f.awake, f.kind != Kind::mimic);
        }
    }
    EXPECT_TRUE(h.game->hero());
}

TEST(SwordElf, MovingEightWaysFacesSideways) {
    Harness<SE> h;
    SE& g = *h.game;
    room(h, 1);
    g.foes = {foe(Kind::wizard, 130, 60)};   // the door stays shut
    g.x = 60;
    g.y = 100;
    h.frame({}, {Action::right, Action::up});
    EXPECT_EQ(g.facing, (Point{1, 0}));
    EXPECT_EQ(g.side, 1);
    EXPECT_NEAR(std::hypot(g.x - 60, g.y - 100), 62.0 / 64, 1e-9);
    h.frame({}, {Action::down});
    EXPECT_EQ(g.facing, (Point{0, 1}));
    EXPECT_EQ(g.side, 1);   // kept
    h.frame({}, {Action::left});
    EXPECT_EQ(g.side, -1);
    // A swing locks moving and turning.
    h.frame({Action::a});
    const double x0 = g.x;
    h.frames(5, {Action::up});
    EXPECT_EQ(g.x, x0);
    EXPECT_EQ(g.facing, (Point{-1, 0}));
    // Walls hold the hero; the closed door keeps it below 38.
    h.frames(300, {Action::up});
    EXPECT_EQ(g.y, 38);
    h.frames(300, {Action::left});
    EXPECT_EQ(g.x, 22);
}

TEST(SwordElf, AStrikeHitsOncePerSwingAndKnocksBack) {
    Harness<SE> h;
    SE& g = *h.game;
    room(h, 2);
    g.foes = {foe(Kind::wizard, 80, 150)};
    int hits = 0;
    h.frame({Action::a});
    for (int f = 0; f < 20; ++f) {
        const int before = g.foes[0].hp;
        h.frame();
        hits += g.foes[0].hp < before;
        if (g.foes[0].hp < before) {
            EXPECT_EQ(g.foes[0].x, 80);
            EXPECT_EQ(g.foes[0].y, 150 - 14);   // straight away from the hero
        }
    }
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(g.foes[0].hp, 1);
    EXPECT_TRUE(h.played("hit"));
    // The Hero of Legend strikes for two.
    room(h, 7);
    g.foes = {foe(Kind::mimic, 80, 150)};
    h.frame({Action::a});
    h.frames(10);
    EXPECT_EQ(g.foes[0].hp, 1);
    EXPECT_TRUE(g.foes[0].awake);
}

TEST(SwordElf, KingSlimeSplitsAndTheDoorWaitsForAll) {
    Harness<SE> h(2);
    SE& g = *h.game;
    room(h, 4);
    EXPECT_EQ(beat(h), 8);
    ASSERT_EQ(g.foes.size(), 3u);
    for (const SE::Foe& f : g.foes) EXPECT_EQ(f.kind, Kind::slime);
    ASSERT_FALSE(g.pops.empty());
    EXPECT_EQ(g.pops.back().text, "1000");
    EXPECT_TRUE(h.played("shatter"));
    EXPECT_FALSE(g.open);
    EXPECT_EQ(g.score, 1000);
    g.foes.clear();
    h.frame();
    EXPECT_TRUE(g.open);
    EXPECT_TRUE(h.played("level"));
}

TEST(SwordElf, TheSplitSlimesStandWhereTheKingFell) {
    Harness<SE> h(2);
    SE& g = *h.game;
    room(h, 4);
    g.safe = 1e9;
    g.foes[0].hp = 1;
    g.foes[0].t = 0.5;   // resting between hops
    g.x = 80;
    g.y = 86;
    h.frame({Action::a});
    h.until([&] { return g.foes.size() == 3; }, 20);
    ASSERT_EQ(g.foes.size(), 3u);
    const SE::Pop& p = g.pops.back();   // at the king's centre, 12 up
    EXPECT_EQ(g.foes[0].x, p.x - 14);
    EXPECT_EQ(g.foes[1].x, p.x);
    EXPECT_EQ(g.foes[2].x, p.x + 14);
    EXPECT_EQ(g.foes[1].y, p.y + 12 + 6);
}

TEST(SwordElf, TheDragonAlwaysLeavesAPotion) {
    Harness<SE> h(5);
    SE& g = *h.game;
    room(h, 8);
    EXPECT_EQ(beat(h), 4);   // damage 2 as the Hero of Legend
    ASSERT_EQ(g.drops.size(), 1u);
    g.safe = 0;
    g.shots.clear();
    g.hp = 3;
    g.x = g.drops[0].x + 8.5;
    g.y = g.drops[0].y + 8.5;
    h.frame();
    EXPECT_TRUE(g.drops.empty());
    EXPECT_EQ(g.hp, 5);
    EXPECT_TRUE(h.played("coin"));
    g.drops = {PointF{g.x, g.y}};
    h.frame();
    EXPECT_EQ(g.hp, 6);   // never above six
}

TEST(SwordElf, ASleepingMimicWakesNearby) {
    Harness<SE> h;
    SE& g = *h.game;
    room(h, 3);
    g.foes = {foe(Kind::mimic, 80, 140)};
    g.x = 80;
    g.y = 170;
    h.frame();
    EXPECT_FALSE(g.foes[0].awake);
    EXPECT_EQ(g.foes[0].y, 140);   // asleep, it stays put
    g.y = 140 + 25.5;
    h.frame();
    EXPECT_TRUE(g.foes[0].awake);
    EXPECT_TRUE(h.played("bump"));
    h.frame();
    EXPECT_GT(g.foes[0].y, 140);   // awake, it comes
    EXPECT_EQ(g.hp, 6);
}

TEST(SwordElf, TheOpenDoorLetsTheHeroOutOnlyThroughItsMiddle) {
    Harness<SE> h;
    SE& g = *h.game;
    room(h, 3);
    g.foes.clear();
    h.frame();
    ASSERT_TRUE(g.open);
    g.x = 90;   // |x - 80| = 10: the wall
    h.frames(300, {Action::up});
    EXPECT_EQ(g.room, 3);
    EXPECT_EQ(g.y, 38);
    g.x = 89.9;
    g.hp = 4;
    h.until([&] { return g.room == 4; }, 300, {Action::up});
    EXPECT_EQ(g.room, 4);
    EXPECT_EQ(g.score, 300);
    EXPECT_EQ(g.hp, 5);
    EXPECT_TRUE(h.played("select"));
    EXPECT_EQ(g.y, 166);
    EXPECT_FALSE(g.open);
}

TEST(SwordElf, HurtsPushAwayAndTheLastHeartEndsAtOnce) {
    Harness<SE> h;
    SE& g = *h.game;
    room(h, 2);
    g.foes = {foe(Kind::wizard, 130, 60)};
    g.x = 80;
    g.y = 100;
    // A bolt flying straight down pushes the hero down, along its path.
    g.shots = {SE::Shot{80, 99, 0, 70, Kind::wizard}};
    h.frame();
    EXPECT_TRUE(g.shots.empty());
    EXPECT_EQ(g.hp, 5);
    EXPECT_EQ(g.safe, 1.0);
    EXPECT_NEAR(g.x, 80, 1e-9);
    EXPECT_NEAR(g.y, 100 + 12, 1e-9);
    // While safe it flies on; outside the floor grown by 4 it goes.
    g.shots = {SE::Shot{g.x, g.y, 0, 0, Kind::dragon}, SE::Shot{147.9, 100, 0, 0, Kind::dragon},
               SE::Shot{148, 100, 0, 0, Kind::dragon}};
    h.frame();
    EXPECT_EQ(g.shots.size(), 2u);
    // A foe struck and touching from exactly the hero's centre: no push, no NaN.
    g.safe = 0;
    g.shots.clear();
    g.foes = {foe(Kind::wizard, g.x, g.y)};
    g.swing = 0.2;
    h.frame();
    EXPECT_EQ(g.foes[0].hp, 1);
    EXPECT_EQ(g.hp, 4);
    EXPECT_EQ(g.x, 80);
    EXPECT_EQ(g.y, 112);
    EXPECT_EQ(g.foes[0].x, 80);
    EXPECT_EQ(g.foes[0].y, 112);
    // The last heart: over in that very frame; a potion underfoot is not picked up.
    g.hp = 1;
    g.safe = 0;
    g.foes = {foe(Kind::wizard, 130, 60)};
    g.drops = {PointF{g.x, g.y}};
    g.shots = {SE::Shot{g.x, g.y, 0, 0, Kind::wizard}};
    h.frame();
    EXPECT_TRUE(g.over);
    EXPECT_EQ(g.hp, 0);
    EXPECT_EQ(g.info()[1].second, "0");
}

}  // namespace
}  // namespace zt::arcade
