/*
 * Forwards each overworld hook to the module that implements it: story, crew, household, talk, odd
 * jobs, Wilds, townsfolk, new-road and pause. Most hooks are one call that passes the Overworld,
 * or its state, and the other arguments through unchanged. Each of those hooks therefore returns
 * exactly what that module returns. Two hooks build scenes instead. road_opened pushes a
 * RoadOpened scene for region k with the push's second argument set to true. open_pause pushes a
 * PauseMenu over this overworld without that argument.
 */
#include "overworld/overworld_hooks.hpp"

#include <memory>

#include "overworld/crew.hpp"
#include "overworld/household.hpp"
#include "overworld/jobs_ow.hpp"
#include "overworld/new_road.hpp"
#include "overworld/overworld.hpp"
#include "overworld/pause.hpp"
#include "overworld/story.hpp"
#include "overworld/talk.hpp"
#include "overworld/townsfolk.hpp"
#include "overworld/wilds_ow.hpp"

namespace zt::overworld::hooks {

bool needs_intro(const state::GameState& state) { return story::needs_intro(state); }
void crew_intro(Overworld& ow) { crew::crew_intro(ow); }
void intro_script(Overworld& ow) { household::intro_script(ow); }
void interact(Overworld& ow) { talk::interact(ow); }
// Only ow.state reaches talk::quest_marker, so whether a marker shows can depend only on the game
// state.
bool quest_marker(const Overworld& ow, const world::NPC& npc) { return talk::quest_marker(ow.state, npc); }
bool wilds_intercept(Overworld& ow, const world::NPC& npc) { return ow_wilds::intercept_talk(ow, npc); }
bool job_intercept(Overworld& ow, const world::NPC& npc) { return ow_jobs::intercept_talk(ow, npc); }
bool wilds_dig(Overworld& ow, const std::string& key) { return ow_wilds::dig(ow, key); }
bool quest_dig(Overworld& ow, const std::string& item) { return townsfolk::dig(ow, item); }
void use_pad(Overworld& ow) { ow_wilds::use_pad(ow); }
void use_pc(Overworld& ow) { household::use_pc(ow); }
void after_duel(Overworld& ow, const world::NPC& npc, bool won, bool first) { crew::after_duel(ow, npc, won, first); }
// Pushing the scene is all this hook does; the header notes that the scene itself saves the game.
void road_opened(Overworld& ow, int k) { ow.app.push(std::make_shared<new_road::RoadOpened>(ow.app, k), true); }
void job_tick(Overworld& ow, double dt) { ow_jobs::tick(ow, dt); }
void job_on_step(Overworld& ow) { ow_jobs::on_step(ow); }
void draw_lawn(const Overworld& ow, Surface& surf, int cx, int cy) { ow_jobs::draw_lawn(ow, surf, cx, cy); }
void draw_hud(const Overworld& ow, Surface& surf) { ow_jobs::draw_hud(ow, surf); }
bool is_giver(const Overworld& ow, const world::NPC& npc) { return ow_jobs::is_giver(ow, npc); }
void wilds_on_step(Overworld& ow) { ow_wilds::on_step(ow); }
void locked_gate(Overworld& ow, int k) { ow_wilds::locked_gate(ow, k); }
world::TileMap<std::string> items_near(const Overworld& ow) { return ow_wilds::items_near(ow); }
bool item_visible(const state::GameState& state, const std::string& item) { return townsfolk::item_visible(state, item); }
bool grandpa_quest(Overworld& ow, const world::NPC& npc) { return townsfolk::grandpa_quest(ow, npc); }
// PauseMenu keeps ow by reference, so this overworld must outlive the menu pushed here.
void open_pause(Overworld& ow) { ow.app.push(std::make_shared<pause::PauseMenu>(ow.app, ow)); }

}  // namespace zt::overworld::hooks
