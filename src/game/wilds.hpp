#pragma once
// The Wilds: regions, gates and progress through them.
// For now only the progress queries that the release of card sets needs.
#include <set>
#include <string>

namespace zt::wilds {

// The flag a region's champion leaves in the game state: "champion" for region 0,
// "champion_r{k}" for later regions.
std::string champion_flag(int k);

// How many regions, counted from 0 without a gap, have their champion beaten: the first k
// whose champion flag is missing. The gates of the regions below it are open.
// Takes the state's flag set (GameState::flags).
int open_upto(const std::set<std::string>& flags);

}  // namespace zt::wilds
