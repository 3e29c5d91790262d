// The registry: one row per machine kind, in KINDS order.
#include <memory>

#include "arcade/catalogue.hpp"
#include "arcade/game.hpp"
#include "arcade/jetpack_kid.hpp"
#include "arcade/maze_muncher.hpp"
#include "arcade/mine_sweeper.hpp"
#include "arcade/speed_spike.hpp"
#include "arcade/star_fighter.hpp"

namespace zt::arcade {

namespace {

template <std::size_t K> std::unique_ptr<Game> standin(Rng& rng) {
    return std::make_unique<StandIn>(rng, KINDS[K]);
}

}  // namespace

const std::array<GameEntry, 14> GAMES{{
    {"blocks",  standin<0>,  STANDIN_CONTROLS},
    {"shooter", make<StarFighter>, StarFighter::CONTROLS},
    {"bricks",  standin<2>,  STANDIN_CONTROLS},
    {"hopper",  standin<3>,  STANDIN_CONTROLS},
    {"snake",   standin<4>,  STANDIN_CONTROLS},
    {"muncher", make<MazeMuncher>, MazeMuncher::CONTROLS},
    {"rocks",   standin<6>,  STANDIN_CONTROLS},
    {"pong",    standin<7>,  STANDIN_CONTROLS},
    {"mines",   make<MineSweeper>, MineSweeper::CONTROLS},
    {"barrels", standin<9>,  STANDIN_CONTROLS},
    {"runner",  make<SpeedSpike>, SpeedSpike::CONTROLS},
    {"whip",    standin<11>, STANDIN_CONTROLS},
    {"dungeon", standin<12>, STANDIN_CONTROLS},
    {"jetpack", make<JetpackKid>, JetpackKid::CONTROLS},
}};

}  // namespace zt::arcade
