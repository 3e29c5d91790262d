#pragma once
// The overworld's hooks into the behaviours built beside it: the talk dispatch, the
// household, the crew, odd jobs, the Wilds behaviours, the hidden items and the pause
// menu. Each does nothing (or answers "no") until its behaviour exists.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.hpp"
#include "world/interiors.hpp"
#include "world/world.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::overworld {

class Overworld;

namespace hooks {

// Story: the friends' first meeting is due (queued on loading Pixelbrook).
bool needs_intro(const state::GameState& state);
void crew_intro(Overworld& ow);
// Household: Mom's first-morning talk and the starter choice (queued by enter).
void intro_script(Overworld& ow);
// Talk dispatch: the confirm action while standing.
void interact(Overworld& ow);
bool quest_marker(const Overworld& ow, const world::NPC& npc);
// Delivery intercepts, asked before any other talk: true when they took it.
bool wilds_intercept(Overworld& ow, const world::NPC& npc);
bool job_intercept(Overworld& ow, const world::NPC& npc);
// Digging up a Wilds spot (by its dig key) or a hidden item: true when something came up.
bool wilds_dig(Overworld& ow, const std::string& key);
bool quest_dig(Overworld& ow, const std::string& item);
// The warp pad under or in front of the player.
void use_pad(Overworld& ow);
// The house PC.
void use_pc(Overworld& ow);
// A friend's duel is over (after its rewards).
void after_duel(Overworld& ow, const world::NPC& npc, bool won, bool first);
// A region champion fell: the new-road scene for region k (it saves the game).
void road_opened(Overworld& ow, int k);
// Odd jobs: the job clock, the step hook, the lawn, the job display, givers' marks.
void job_tick(Overworld& ow, double dt);
void job_on_step(Overworld& ow);
void draw_lawn(const Overworld& ow, Surface& surf, int cx, int cy);
void draw_hud(const Overworld& ow, Surface& surf);
bool is_giver(const Overworld& ow, const world::NPC& npc);
// Wilds behaviours: a finished step onto a tile without a warp; dig spots near the
// player by tile, each with its dig key.
void wilds_on_step(Overworld& ow);
// Bumping into a sealed gate of region k in the Wilds.
void locked_gate(Overworld& ow, int k);
world::TileMap<std::string> items_near(const Overworld& ow);
// Pixelbrook quests: whether a hidden item's quest is under way.
bool item_visible(const state::GameState& state, const std::string& item);
// Pixelbrook quests: the grandfather's quest, once his gift is given; true when it took the talk.
bool grandpa_quest(Overworld& ow, const world::NPC& npc);
// The pause menu over this overworld.
void open_pause(Overworld& ow);

}  // namespace hooks
}  // namespace zt::overworld
