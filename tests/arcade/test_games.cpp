// Every kind's game through the shared harness: the attract demo's first picture and
// a randomised soak under the sanitizers.
#include <gtest/gtest.h>

#include <cmath>

#include "arcade/catalogue.hpp"
#include "arcade/game.hpp"
#include "arcade/maze_muncher.hpp"
#include "arcade/star_fighter.hpp"
#include "arcade_harness.hpp"

namespace zt::arcade {
namespace {

using arcade_test::Action;
using arcade_test::Harness;

class EveryGame : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EveryGame, FreshGameDrawsItsWholeScreenWithoutAnUpdate) {
    Harness<> h(GetParam(), 3);
    EXPECT_EQ(game_entry(GetParam()).kind, GetParam());
    const Controls& lines = game_entry(GetParam()).controls;
    for (std::size_t i = 0; i < lines.size(); ++i)   // Brick Breaker leaves its fourth line blank
        EXPECT_TRUE(!lines[i].empty() || (GetParam() == "bricks" && i == 3)) << i;
    h.draw();
    EXPECT_EQ(h.untouched(), 0);
    EXPECT_EQ(h.game->score, 0);
    EXPECT_FALSE(h.game->over);
    EXPECT_FALSE(h.game->info().empty());
}

TEST_P(EveryGame, RandomSoakStaysFiniteAndRepaints) {
    Harness<> h(GetParam(), 11);
    Rng keys(99);
    const std::vector<Action> all{Action::up, Action::down, Action::left, Action::right, Action::a, Action::b};
    std::vector<Action> held;
    int games = 1;
    for (int f = 0; f < 2400; ++f) {
        h.dt = f % 2 ? 0.05 : 1.0 / 60;
        if (keys.uniform() < 0.15) {   // change what is held now and then
            held.clear();
            for (Action a : all)
                if (keys.uniform() < 0.35 && !(a == Action::b && keys.uniform() < 0.9)) held.push_back(a);
        }
        std::vector<Action> pressed;
        if (keys.uniform() < 0.2) pressed.push_back(keys.choice(all));
        h.frame_v(pressed, held);
        h.draw();
        ASSERT_EQ(h.untouched(), 0) << "frame " << f;
        ASSERT_GE(h.game->score, 0);
        ASSERT_TRUE(std::isfinite(h.game->t));
        if (h.game->over) {
            h.restart();
            ++games;
        }
    }
    EXPECT_GE(games, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryGame, ::testing::ValuesIn(KINDS.begin(), KINDS.end()),
                         [](const auto& info) { return std::string(info.param); });

// Positions stay finite in the two games with moving actors of their own.
TEST(GameSoak, StarFighterAndMazeMuncherPositionsStayFinite) {
    Harness<StarFighter> sf(5, 0.05);
    Harness<MazeMuncher> mm(5, 0.05);
    for (int f = 0; f < 3000; ++f) {
        sf.frame(f % 7 == 0 ? arcade_test::Keys{Action::a} : arcade_test::Keys{}, {f % 200 < 100 ? Action::left : Action::right});
        mm.frame({}, {f % 90 < 30 ? Action::up : f % 90 < 60 ? Action::left : Action::down});
        for (const auto& a : sf.game->enemies) ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y));
        ASSERT_TRUE(std::isfinite(sf.game->x));
        for (const auto& g : mm.game->ghosts) ASSERT_TRUE(g.x >= 0 && g.x < 19 && g.y >= 0 && g.y < 20);
        if (sf.game->over) sf.restart();
        if (mm.game->over) mm.restart();
    }
}

}  // namespace
}  // namespace zt::arcade

namespace zt::arcade {
namespace {

TEST(GameHelpers, BevelCornersAndHearts) {
    Surface s(40, 20, false);
    const Color c = gfx::C('b');
    bevel(s, Rect{2, 2, 10, 8}, c);
    const Color lt = gfx::lighten(c, 0.45), dk = gfx::darken(c, 0.6);
    EXPECT_EQ(s.get(2, 2), lt);
    EXPECT_EQ(s.get(11, 2), dk);    // top-right ends dark
    EXPECT_EQ(s.get(2, 9), dk);     // bottom-left too
    EXPECT_EQ(s.get(6, 5), c);
    hearts(s, 14, 4, 3, 2);
    EXPECT_EQ(s.get(14, 4), gfx::BLACK);
    EXPECT_EQ(s.get(15, 5), gfx::C('r'));        // heart 0, row 1 column 1
    EXPECT_EQ(s.get(17, 5), gfx::BLACK);         // the notch between the lobes
    EXPECT_EQ(s.get(23, 6), gfx::C('r'));        // heart 1
    EXPECT_EQ(s.get(31, 6), Color(70, 50, 80));  // heart 2 is empty
    EXPECT_EQ(s.get(14 + 16 + 1, 4 + 4), gfx::BLACK);   // row 4 starts at column 2
}

}  // namespace
}  // namespace zt::arcade
