#pragma once
// The overworld's hooks into the behaviours built beside it: the talk dispatch, the
// household, the crew, odd jobs, the Wilds behaviours, the hidden items and the pause
// menu. Each does nothing (or answers "no") until its behaviour exists.
#include <string>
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
// Odd jobs: the job clock, the step hook, the lawn, the job display, givers' marks.
void job_tick(Overworld& ow, double dt);
void job_on_step(Overworld& ow);
void draw_lawn(const Overworld& ow, Surface& surf, int cx, int cy);
void draw_hud(const Overworld& ow, Surface& surf);
bool is_giver(const Overworld& ow, const world::NPC& npc);
// Wilds behaviours: a finished step onto a tile without a warp; dig spots near the player.
void wilds_on_step(Overworld& ow);
std::vector<Point> items_near(const Overworld& ow);
// Arcade: the painter of a room's cabinet tiles (none: the room painter's plain block).
interiors::CabinetPainter cabinet_painter(const world::MapDef& room);
// Pixelbrook quests: whether a hidden item's quest is under way.
bool item_visible(const state::GameState& state, const std::string& item);
// The pause menu over this overworld.
void open_pause(Overworld& ow);

}  // namespace hooks
}  // namespace zt::overworld
