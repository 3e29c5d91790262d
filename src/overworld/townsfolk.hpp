#pragma once
// The people around Pixelbrook who give side quests, trade cards or keep a shop: the
// road crew, Surfer Sandy, Lifeguard Lou, the fixed traders, the Prize Corner, the Surf
// Shack, the mall's card kiosk, the swap meet, the gallery curator, Pizza Pete and the
// CardCon host; the grandfather's golden cartridge; and the two hidden quest items.
//
// Each act_ function is one conversation, reached by the talk dispatch through the
// person's action word. A quest moves on in the callback of the dialog that announces
// it; rewards are booked before the messages that name them show.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/world.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::overworld {

class Overworld;

namespace townsfolk {

// Hidden quest item (its id is also its quest's) -> the lines shown when it is dug up.
extern const std::vector<std::pair<std::string_view, std::vector<std::string>>> HIDDEN;

// The lines drawn from at random once there is nothing more to do.
extern const std::vector<std::string> SANDY_IDLE;
extern const std::vector<std::string> LOU_IDLE;

void act_crew(Overworld& ow, const world::NPC& n);
void act_sandy(Overworld& ow, const world::NPC& n);
void act_lou(Overworld& ow, const world::NPC& n);
void act_trade(Overworld& ow, const world::NPC& n);
void act_prize_shop(Overworld& ow, const world::NPC& n);
void act_surf_shop(Overworld& ow, const world::NPC& n);
void act_mall_packs(Overworld& ow, const world::NPC& n);
void act_swap_meet(Overworld& ow, const world::NPC& n);
void act_curator(Overworld& ow, const world::NPC& n);
void act_pizza(Overworld& ow, const world::NPC& n);
void act_con_host(Overworld& ow, const world::NPC& n);

// The grandfather's quest once his gift is given; false leaves the talk to his own lines.
bool grandpa_quest(Overworld& ow, const world::NPC& n);
// Digs up a hidden item whose quest is under way; false: an ordinary tile.
bool dig(Overworld& ow, const std::string& item);
// Whether a hidden item's spot sparkles: only while its quest is under way.
bool item_visible(const state::GameState& state, const std::string& item);

}  // namespace townsfolk
}  // namespace zt::overworld
