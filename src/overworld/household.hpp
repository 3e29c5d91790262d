#pragma once
// The behaviours of the player's home town that the overworld handles itself: Mom's
// first morning with the starter choice, Mom, the grandfather, the Dome guard, the card
// shop and its booster sales, the furniture shop's greeting and the house PC (edit the
// deck, save the game). The talk dispatch reaches the act_ ones by action word.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "world/world.hpp"

namespace zt::overworld {

class Overworld;

namespace household {

// The texts said in turn or drawn from at random, in our own words where the lines
// follow a gist; every other line is written where it is said.
extern const std::vector<std::string> MORNING;    // before the starter choice
extern const std::vector<std::string> BRIEFING;   // after it, the menu hint last
extern const std::vector<std::string> MOM_TIPS;
extern const std::vector<std::string> GRANDPA_WELCOME;
extern const std::vector<std::string> GRANDPA_TIPS;

// Queued on a new game's first morning.
void intro_script(Overworld& ow);
void act_mom(Overworld& ow, const world::NPC& n);
void act_grandpa(Overworld& ow, const world::NPC& n);
void act_guard(Overworld& ow, const world::NPC& n);
// A greeting, when given, replaces the shop's two welcome pages (the mall kiosk's).
void act_card_shop(Overworld& ow, const world::NPC& n,
                   std::optional<std::vector<std::string>> greeting = std::nullopt);
void act_furn_shop(Overworld& ow, const world::NPC& n);
// The lines about the card sets, for the released sets of these flags.
std::vector<std::string> set_news(const std::set<std::string>& flags);
// The booster menu over these booster ids; comes back after every purchase.
void buy_packs(Overworld& ow, const world::NPC& n, const std::vector<std::string>& keys);
void use_pc(Overworld& ow);

}  // namespace household
}  // namespace zt::overworld
