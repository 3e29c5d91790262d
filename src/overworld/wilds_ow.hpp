#pragma once
// The Wilds brought to life in the overworld: quest givers and their rewards, parcels
// handed to their recipients, travelling traders, gatekeepers and the sealed gates,
// buried caches and lost items dug up, and the warp pads found and used.
//
// Only the player's progress is stored (wild_quests, opened, warps, trades); the quests,
// offers, caches and pads come again from the world seed at every visit. Stored records
// come from the save, so every field is read with a fallback.
#include <string>
#include <vector>

#include "shell/app.hpp"
#include "state/state.hpp"
#include "world/world.hpp"

namespace zt::overworld {
class Overworld;
}

namespace zt::ow_wilds {

using overworld::Overworld;

// Credits a WildReward, announces it after the intro lines, opens its booster, then `then`.
void give_reward(Overworld& ow, const state::Json& reward, std::vector<std::string> intro = {},
                 app::Callback then = {});

// Talk handlers, by action word "wild_quest", "wild_trade" and "gatekeeper".
void act_wild_quest(Overworld& ow, const world::NPC& n);
void act_wild_trade(Overworld& ow, const world::NPC& n);
void act_gatekeeper(Overworld& ow, const world::NPC& n);
// Hands an active delivery to its recipient; true when it took the talk.
bool intercept_talk(Overworld& ow, const world::NPC& n);

// The two lines of region k's gate rule, and the bump into its sealed gate.
std::vector<std::string> gate_rule(const Overworld& ow, int k);
void locked_gate(Overworld& ow, int k);

// Dig spots around the player by tile: "cache:{ci},{cj}" and "wq:{qid}".
world::TileMap<std::string> items_near(const Overworld& ow);
// True when the key dug something up.
bool dig(Overworld& ow, const std::string& key);

// A finished step: records a pad stepped on.
void on_step(Overworld& ow);
// The confirm action on or before a pad: records the pad stood on, then the world map's
// warp menu behind a fade.
void use_pad(Overworld& ow);
// Travels to a warp point behind the aqua fade, landing facing down; an unresolvable key
// (from a save) does nothing.
void warp_to(Overworld& ow, const std::string& key);

}  // namespace zt::ow_wilds
