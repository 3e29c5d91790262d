// Apple Picking: the basket's reach and bounds, the catching band, the points and the
// floor at 0, the splat of a missed apple, and the spawning draws.
#include "arcade/apple_picking.hpp"
#include "minigame_fixture.hpp"
#include "shell/gfx.hpp"

namespace {

using namespace zt;
using namespace mgtest;
using minigames::CatchGame;
using Kind = CatchGame::Kind;

struct Play : Harness<CatchGame> {
    Play() : Harness<CatchGame>("catch") {
        start();
        game->spawn = 1e9;   // only the apples a test lays out
    }
};

TEST(ApplePicking, CatchesInsideTheBandAndKeepsTheScoreAtOrAboveZero) {
    struct Case {
        Kind kind;
        int before, after;
        std::string pop, sound;
    };
    for (const Case& c : {Case{Kind::red, 0, 1, "+1", "coin"}, Case{Kind::gold, 2, 5, "+3", "coin"},
                          Case{Kind::worm, 1, 0, "-2", "error"}, Case{Kind::worm, 0, 0, "-2", "error"},
                          Case{Kind::worm, 5, 3, "-2", "error"}}) {
        Play h;
        CatchGame& g = *h.game;
        g.score = c.before;
        g.bx = 100;
        g.apples = {{123.5, 178.0, 0.0, c.kind}};   // |x - bx| < 24, y just inside the band
        h.frame();
        EXPECT_TRUE(g.apples.empty());
        EXPECT_EQ(g.score, c.after);
        EXPECT_EQ(g.sfx_log.back(), c.sound);
        ASSERT_EQ(g.pops.size(), 1u);
        EXPECT_EQ(g.pops[0].text, c.pop);
        EXPECT_EQ(g.pops[0].color, c.after > c.before || c.kind != Kind::worm ? gfx::YELLOW : gfx::RED);
        EXPECT_EQ(g.pops[0].y, 172);
    }
}

TEST(ApplePicking, AnAppleBesideOrBelowTheBasketFallsToASplat) {
    Play h;
    CatchGame& g = *h.game;
    g.bx = 100;
    g.apples = {{124.0, 185.0, 0.0, Kind::red},    // |x - bx| = 24: beside
                {100.0, 192.5, 0.0, Kind::red}};   // below the band
    h.frames(60);
    EXPECT_EQ(g.score, 0);
    EXPECT_TRUE(g.apples.empty());
    // Splats stay 0.7 s: the first frames' ones are gone, and none was a text pop.
    for (const auto& p : g.pops) EXPECT_FALSE(p.color);
    g.apples = {{300.0, 204.0, 0.0, Kind::gold}};
    h.frame();
    ASSERT_FALSE(g.pops.empty());
    EXPECT_EQ(g.pops.back().x, 300);
    EXPECT_EQ(g.pops.back().y, 198);
    EXPECT_FALSE(g.pops.back().color);
}

TEST(ApplePicking, BasketMovesWithTheHeldDirectionsWithinItsBounds) {
    Play h;
    CatchGame& g = *h.game;
    h.hold(SDLK_LEFT);
    h.frames(29);
    EXPECT_NEAR(g.bx, 192 - 190 * 0.5, 1e-6);
    h.frames(60);
    EXPECT_EQ(g.bx, 24);
    h.hold(SDLK_RIGHT);   // both held: it stays
    h.frames(10);
    EXPECT_EQ(g.bx, 24);
    // An apple near the left edge can still be caught.
    g.apples = {{10.0, 180.0, 0.0, Kind::red}};
    h.frame();
    EXPECT_EQ(g.score, 1);
    h.release(SDLK_LEFT);
    h.frames(180);
    EXPECT_EQ(g.bx, 360);
}

TEST(ApplePicking, SpawningDrawsInOrderAndTheGapShrinksToItsFloor) {
    Play h;
    CatchGame& g = *h.game;
    for (double el : {1.0, 20.0, 34.0}) {
        g.apples.clear();
        g.time_left = g.DURATION - el + DT;   // the frame's step brings the clock to el played
        g.spawn = DT / 2;
        Rng copy = g.rng;
        h.frame();
        const double gap = std::max(0.35, 0.85 - 0.015 * (g.DURATION - g.time_left));
        const double spawn = gap * copy.uniform(0.7, 1.2);
        const std::size_t kind = copy.weighted_index({70, 10, 20});
        const double x = copy.uniform(20, 364);
        const double speed = 40 + 2.5 * (g.DURATION - g.time_left) + copy.uniform(0, 30) + 160 * DT;
        EXPECT_DOUBLE_EQ(g.spawn, spawn);
        ASSERT_EQ(g.apples.size(), 1u);
        EXPECT_EQ(static_cast<std::size_t>(g.apples[0].kind), kind);
        EXPECT_DOUBLE_EQ(g.apples[0].x, x);
        EXPECT_DOUBLE_EQ(g.apples[0].speed, speed);
        EXPECT_DOUBLE_EQ(g.apples[0].y, 44.0 + speed * DT);
        if (el == 34.0) {
            EXPECT_NEAR(gap, 0.35, 1e-12);
        }
    }
}

TEST(ApplePicking, FirstAppleComesSixTenthsIntoPlay) {
    Harness<CatchGame> h("catch");
    h.start();
    h.frames(34);
    EXPECT_TRUE(h.game->apples.empty());
    h.frames(3);
    EXPECT_EQ(h.game->apples.size(), 1u);
}

TEST(ApplePicking, FieldDrawsApplesBasketAndPops) {
    Play h;
    CatchGame& g = *h.game;
    g.bx = 200;
    g.apples = {{60.0, 120.0, 0.0, Kind::gold}};
    g.pops = {{300, 150, "", std::nullopt, 0.0}};
    Surface s = h.shot();
    EXPECT_EQ(s.get(200, 180), gfx::BLACK);              // the basket's top outline
    EXPECT_EQ(s.get(180, 182), gfx::C('T'));              // its weave
    EXPECT_EQ(s.get(52 + 6, 112 + 8), gfx::C('y'));      // the golden apple's body
    EXPECT_EQ(s.get(300, 160), Color(160, 60, 50));      // the splat
    EXPECT_EQ(s.get(5, 205), Color(90, 180, 80));        // grass
    EXPECT_EQ(s.get(5, 195), Color(60, 150, 64));        // its edge
}

}  // namespace
