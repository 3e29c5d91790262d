// The registry: one row per machine kind, in KINDS order.
#include <memory>

#include "arcade/barrel_ape.hpp"
#include "arcade/block_dropper.hpp"
#include "arcade/brick_breaker.hpp"
#include "arcade/catalogue.hpp"
#include "arcade/frog_hopper.hpp"
#include "arcade/game.hpp"
#include "arcade/jetpack_kid.hpp"
#include "arcade/maze_muncher.hpp"
#include "arcade/mine_sweeper.hpp"
#include "arcade/pixel_snake.hpp"
#include "arcade/pong_paddle.hpp"
#include "arcade/space_rock.hpp"
#include "arcade/speed_spike.hpp"
#include "arcade/star_fighter.hpp"
#include "arcade/sword_elf.hpp"
#include "arcade/whip_hunter.hpp"

namespace zt::arcade {

// One row per kind in KINDS order. Each row pairs the kind word with make<Class>, which builds
// that class on the Rng it is given, and copies the class's static CONTROLS so the cabinet can
// show them without an instance. game_entry returns the first row whose kind matches, so if a word
// appeared twice the later row would never be reached.
const std::array<GameEntry, 14> GAMES{{
    {"blocks",  make<BlockDropper>, BlockDropper::CONTROLS},
    {"shooter", make<StarFighter>, StarFighter::CONTROLS},
    {"bricks",  make<BrickBreaker>, BrickBreaker::CONTROLS},
    {"hopper",  make<FrogHopper>, FrogHopper::CONTROLS},
    {"snake",   make<PixelSnake>, PixelSnake::CONTROLS},
    {"muncher", make<MazeMuncher>, MazeMuncher::CONTROLS},
    {"rocks",   make<SpaceRock>, SpaceRock::CONTROLS},
    {"pong",    make<PongPaddle>, PongPaddle::CONTROLS},
    {"mines",   make<MineSweeper>, MineSweeper::CONTROLS},
    {"barrels", make<BarrelApe>, BarrelApe::CONTROLS},
    {"runner",  make<SpeedSpike>, SpeedSpike::CONTROLS},
    {"whip",    make<WhipHunter>, WhipHunter::CONTROLS},
    {"dungeon", make<SwordElf>, SwordElf::CONTROLS},
    {"jetpack", make<JetpackKid>, JetpackKid::CONTROLS},
}};

}  // namespace zt::arcade
