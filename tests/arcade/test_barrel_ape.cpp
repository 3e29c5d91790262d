#include <gtest/gtest.h>

#include <cmath>

#include "arcade/barrel_ape.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;
using BA = BarrelApe;

// Every uniform draw gives the same value.
class FixedRng : public Rng {
public:
    explicit FixedRng(double v) : Rng(0), word(static_cast<std::uint64_t>(v * 0x1p53) << 11) {}
    std::uint64_t next() override { return word; }
    std::uint64_t word;
};

// The player stands on girder g at x, with no barrel due for a long while.
void stand(BA& g, int girder, double x) {
    g.lv = girder;
    g.x = x;
    g.y = GIRDER_Y[std::size_t(girder)];
    g.state = BA::State::walk;
    g.throw_t = 1e9;
}

TEST(BarrelApe, TheFirstPicture) {
    Harness<BA> h(3);
    BA& g = *h.game;
    EXPECT_EQ(g.hammers.size(), 2u);
    EXPECT_EQ(g.info()[2].second, "3000");
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    EXPECT_EQ(h.px(80, 184), Color(255, 120, 130));   // girder 0's top line
    EXPECT_EQ(h.px(80, 187), Color(200, 40, 70));
    EXPECT_EQ(h.px(120 - 4, 170), gfx::C('c'));       // the ladder up from girder 0
    EXPECT_EQ(h.px(22, 152 - 14), gfx::C('3'));       // the hammer on girder 1, bob 0 at t 0
    EXPECT_GT(h.count(gfx::WHITE, Rect{4, 2, 60, 8}), 20);   // 000000
    // The plumber faces right at (20, 184): its sprite, unmirrored, from (12, 168).
    const Image me = card_sprite("pipe_plumber");
    int same = 0;
    for (int yy = 0; yy < 16; ++yy)
        for (int xx = 0; xx < 16; ++xx)
            if (me->get(xx, yy).a == 255) same += h.px(12 + xx, 168 + yy) == me->get(xx, yy);
    EXPECT_GT(same, 60);
}

TEST(BarrelApe, LaddersAreFoundByPlaceAndWay) {
    struct Case { double x; int lv; bool up; std::optional<int> want; };
    const Case cases[] = {
        {120, 0, true, 120}, {124, 0, true, 120}, {124.5, 0, true, std::nullopt},
        {20, 0, true, std::nullopt}, {120, 0, false, std::nullopt},   // nothing leads down from 0
        {120, 1, false, 120}, {96, 1, true, 96}, {88, 4, true, 88}, {88, 5, false, 88},
        {88, 5, true, std::nullopt}, {40, 4, false, 40}, {100, 3, true, 100},
    };
    for (const Case& c : cases) {
        const auto l = BA::ladder_at(c.x, c.lv, c.up);
        EXPECT_EQ(l ? std::optional<int>(l->x) : std::nullopt, c.want) << c.x << " " << c.lv << " " << c.up;
    }
}

TEST(BarrelApe, ClimbingUpDownAndHanging) {
    Harness<BA> h;
    BA& g = *h.game;
    stand(g, 0, 117);
    h.frame({}, {Action::up});
    ASSERT_EQ(g.state, BA::State::climb);
    EXPECT_EQ(g.x, 120);
    h.frames(10, {Action::up});
    const double hang = g.y;
    h.frames(10);                      // nothing held: it hangs
    EXPECT_EQ(g.y, hang);
    EXPECT_EQ(g.state, BA::State::climb);
    ASSERT_TRUE(h.until([&] { return g.state == BA::State::walk; }, 200, {Action::up}));
    EXPECT_EQ(g.lv, 1);
    EXPECT_EQ(g.y, 152);
    // Up and down together on girder 1 at x 120: no ladder up there, so the one down.
    h.frame({}, {Action::up, Action::down});
    ASSERT_EQ(g.state, BA::State::climb);
    EXPECT_EQ(g.climb->x, 120);
    EXPECT_EQ(g.y, 153);
    ASSERT_TRUE(h.until([&] { return g.state == BA::State::walk; }, 200, {Action::down}));
    EXPECT_EQ(g.lv, 0);
    EXPECT_EQ(g.y, 184);
    // At x 96 on girder 1 both ways exist nearby only upward: up wins over down.
    stand(g, 1, 96);
    h.frame({}, {Action::up, Action::down});
    EXPECT_EQ(g.climb->base, 1);
}

TEST(BarrelApe, WalkingOffAnOpenEndAndJumping) {
    Harness<BA> h;
    BA& g = *h.game;
    g.hammers.clear();
    stand(g, 1, 20);
    ASSERT_TRUE(h.until([&] { return g.state == BA::State::jump; }, 100, {Action::left}));
    ASSERT_TRUE(h.until([&] { return g.state == BA::State::walk; }, 200));
    EXPECT_EQ(g.lv, 0);
    EXPECT_EQ(g.y, 184);
    EXPECT_EQ(*g.lives, 3);
    EXPECT_EQ(g.dead, 0);
    // Girder 0 has no open end inside 4..156.
    h.frames(200, {Action::left});
    EXPECT_EQ(g.x, 4);
    EXPECT_EQ(g.state, BA::State::walk);
    // A jump forward at walking speed rises about 18 px and lands on the same girder.
    stand(g, 0, 60);
    h.frame({Action::a}, {Action::right});
    EXPECT_EQ(g.state, BA::State::jump);
    EXPECT_EQ(g.jx, 52);
    EXPECT_TRUE(h.played("whoosh"));
    double top = g.y;
    while (g.state == BA::State::jump) {
        h.frame();
        top = std::min(top, g.y);
    }
    EXPECT_NEAR(184 - top, 18, 1.5);   // about 18 px
    EXPECT_EQ(g.lv, 0);
    EXPECT_GT(g.x, 60 + 52 * 0.5);
    // With the hammer: no jump and no ladder.
    stand(g, 0, 120);
    g.hammer = 5;
    h.frame({Action::a}, {Action::up});
    EXPECT_EQ(g.state, BA::State::walk);
}

TEST(BarrelApe, HammerPickupAndSmashing) {
    Harness<BA> h;
    BA& g = *h.game;
    stand(g, 1, 36);
    g.state = BA::State::climb;   // on a ladder at the hammer's height: not taken
    g.climb = LADDERS[1];
    g.x = 22;
    g.y = 140;
    h.frame();
    EXPECT_EQ(g.hammers.size(), 2u);
    stand(g, 1, 30);
    ASSERT_TRUE(h.until([&] { return g.hammers.size() == 1; }, 10, {Action::left}));
    EXPECT_EQ(g.hammer, 8);   // taken after this frame's decay
    EXPECT_GT(g.x, 22 + 6);   // less than 7 px away
    EXPECT_TRUE(h.played("level"));
    g.barrels = {BA::Barrel{.x = g.x + 3, .y = g.y, .lv = 1, .d = -1}};
    const int before = g.score;
    h.frame();
    EXPECT_TRUE(g.barrels.empty());
    EXPECT_EQ(g.score, before + 300);
    EXPECT_TRUE(h.played("shatter"));
    EXPECT_EQ(g.dead, 0);
}

TEST(BarrelApe, AJumpedBarrelScoresOnce) {
    Harness<BA> h;
    BA& g = *h.game;
    stand(g, 0, 80);
    h.frame({Action::a});
    h.frames(10);   // well up in the air
    ASSERT_EQ(g.state, BA::State::jump);
    g.barrels = {BA::Barrel{.x = g.x + 9, .y = 184, .lv = 0, .d = 1}};
    g.barrels[0].x = g.x + 9;   // |dx| < 10 but no touch at this height
    const int before = g.score;
    h.frame();
    EXPECT_EQ(g.score, before + 100);
    EXPECT_TRUE(g.barrels[0].jumped);
    h.frame();
    EXPECT_EQ(g.score, before + 100);
}

TEST(BarrelApe, DeathsRestartTheLevelThenEndTheGame) {
    Harness<BA> h;
    BA& g = *h.game;
    for (int life = 3; life >= 1; --life) {
        stand(g, 2, 70);
        g.score = 500;
        g.bonus = 100;
        g.hammers.clear();
        g.barrels = {BA::Barrel{.x = 74, .y = GIRDER_Y[2], .lv = 2, .d = -1}};
        h.frame();
        ASSERT_GT(g.dead, 0);
        EXPECT_TRUE(h.played("ko"));
        int n = 0;
        while (g.dead != 0 && !g.over) {
            h.frame();
            ++n;
        }
        EXPECT_EQ(n, 103);   // 1.6 s at 1/64 after the touch frame, then one more
        if (life > 1) {
            EXPECT_EQ(*g.lives, life - 1);
            EXPECT_TRUE(g.barrels.empty());
            EXPECT_EQ(g.bonus, 3000);
            EXPECT_EQ(g.hammers.size(), 2u);
            EXPECT_EQ(g.throw_t, 1.5);
            EXPECT_EQ(g.x, 20);
            EXPECT_EQ(g.score, 500);
        }
    }
    EXPECT_TRUE(g.over);
    EXPECT_EQ(g.info()[1].second, "0");
}

TEST(BarrelApe, ReachingTheTopPaysTheBonusAndBringsTheNextLevel) {
    Harness<BA> h;
    BA& g = *h.game;
    stand(g, 4, 85);
    g.bonus = 1234.9;
    ASSERT_TRUE(h.until([&] { return g.win_t != 0; }, 400, {Action::up}));
    EXPECT_EQ(g.lv, 5);
    EXPECT_EQ(g.score, static_cast<int>(1234.9 - 40.0 * h.steps / 64));
    EXPECT_TRUE(h.played("medal"));
    h.draw();
    EXPECT_GT(h.count(gfx::YELLOW, Rect{30, 98, 100, 10}) + h.count(gfx::WHITE, Rect{30, 98, 100, 10}), 20);
    h.until([&] { return g.level == 2; }, 200);
    EXPECT_EQ(g.bonus, 3500);
    EXPECT_EQ(g.y, 184);
    // A spent bonus still clears the level.
    stand(g, 4, 88);
    g.bonus = 0;
    const int before = g.score;
    h.until([&] { return g.win_t != 0; }, 400, {Action::up});
    EXPECT_EQ(g.score, before);
    EXPECT_EQ(g.level, 2);
}

// A lone game on a generator of fixed draws.
struct Fixed {
    FixedRng rng;
    BA g;
    inputs::Input inp{inputs::null_pad_backend()};
    explicit Fixed(double u) : rng(u), g(rng) { g.throw_t = 1e9; stand(g, 0, 20); }
    void frame() { g.update(1.0 / 64, inp); }
};

TEST(BarrelApe, BarrelsAreThrownRollDropAndReverse) {
    Fixed f(0.5);   // never down a ladder
    BA& g = f.g;
    g.throw_t = 1.5;
    int n = 0;
    for (; g.barrels.empty() && n < 200; ++n) f.frame();
    EXPECT_EQ(n, 96);
    EXPECT_GT(g.toss, 0);
    EXPECT_DOUBLE_EQ(g.throw_t, 2.4 * 1.05);   // max(0.9, 2.6 - 0.2) times uniform(0.8, 1.3)
    g.throw_t = 1e9;
    EXPECT_EQ(g.barrels[0].lv, 4);
    EXPECT_EQ(g.barrels[0].d, 1);
    for (n = 0; g.barrels[0].state == BA::Roll::roll && n < 400; ++n) f.frame();
    EXPECT_EQ(g.barrels[0].state, BA::Roll::fall);
    EXPECT_GT(g.barrels[0].x, 150);
    for (n = 0; g.barrels[0].state != BA::Roll::roll && n < 400; ++n) f.frame();
    EXPECT_EQ(g.barrels[0].lv, 3);
    EXPECT_EQ(g.barrels[0].y, 88);
    EXPECT_EQ(g.barrels[0].d, -1);   // reversed after a fall
    EXPECT_FALSE(g.barrels[0].ladder);
}

TEST(BarrelApe, LadderDecisionsAreMadeOncePerLadder) {
    {
        Fixed f(0.29);   // below 0.3: down the first ladder met
        f.g.barrels = {BA::Barrel{.x = 36, .y = 120, .lv = 2, .d = 1}};
        f.frame();   // passing x 36 on girder 2: the ladder down to girder 1
        EXPECT_EQ(f.g.barrels[0].state, BA::Roll::down);
        EXPECT_EQ(f.g.barrels[0].x, 36);
        EXPECT_EQ(*f.g.barrels[0].ladder, 36);
        const double y0 = f.g.barrels[0].y;
        f.frame();
        EXPECT_EQ(f.g.barrels[0].y, y0 + 50.0 / 64);
        for (int i = 0; i < 60 && f.g.barrels[0].state == BA::Roll::down; ++i) f.frame();
        EXPECT_EQ(f.g.barrels[0].lv, 1);
        EXPECT_EQ(f.g.barrels[0].d, 1);   // a ladder keeps the direction
    }
    {
        Fixed f(0.31);   // never down: the ladder is remembered and not asked again
        f.g.barrels = {BA::Barrel{.x = 35, .y = 120, .lv = 2, .d = 1}};
        f.frame();
        EXPECT_EQ(f.g.barrels[0].state, BA::Roll::roll);
        EXPECT_EQ(*f.g.barrels[0].ladder, 36);
    }
    {
        Fixed f(0.5);   // a barrel falling off girder 0's end leaves the game
        f.g.barrels = {BA::Barrel{.x = 162, .y = 184, .lv = 0, .d = 1}};
        f.frame();
        ASSERT_EQ(f.g.barrels.size(), 1u);
        EXPECT_EQ(f.g.barrels[0].state, BA::Roll::fall);
        f.frame();
        EXPECT_TRUE(f.g.barrels.empty());
    }
}

}  // namespace
}  // namespace zt::arcade
