#include "overworld/overworld_hooks.hpp"

#include <memory>

#include "overworld/household.hpp"
#include "overworld/overworld.hpp"
#include "overworld/pause.hpp"
#include "overworld/talk.hpp"
#include "overworld/wilds_ow.hpp"

namespace zt::overworld::hooks {

bool needs_intro(const state::GameState&) { return false; }
void crew_intro(Overworld&) {}
void intro_script(Overworld& ow) { household::intro_script(ow); }
void interact(Overworld& ow) { talk::interact(ow); }
bool quest_marker(const Overworld& ow, const world::NPC& npc) { return talk::quest_marker(ow.state, npc); }
bool wilds_intercept(Overworld& ow, const world::NPC& npc) { return ow_wilds::intercept_talk(ow, npc); }
bool job_intercept(Overworld&, const world::NPC&) { return false; }
bool wilds_dig(Overworld& ow, const std::string& key) { return ow_wilds::dig(ow, key); }
bool quest_dig(Overworld&, const std::string&) { return false; }
void use_pad(Overworld& ow) { ow_wilds::use_pad(ow); }
void use_pc(Overworld& ow) { household::use_pc(ow); }
void after_duel(Overworld&, const world::NPC&, bool, bool) {}
void road_opened(Overworld&, int) {}
void job_tick(Overworld&, double) {}
void job_on_step(Overworld&) {}
void draw_lawn(const Overworld&, Surface&, int, int) {}
void draw_hud(const Overworld&, Surface&) {}
bool is_giver(const Overworld&, const world::NPC&) { return false; }
void wilds_on_step(Overworld& ow) { ow_wilds::on_step(ow); }
void locked_gate(Overworld& ow, int k) { ow_wilds::locked_gate(ow, k); }
world::TileMap<std::string> items_near(const Overworld& ow) { return ow_wilds::items_near(ow); }
bool item_visible(const state::GameState&, const std::string&) { return false; }
bool grandpa_quest(Overworld&, const world::NPC&) { return false; }
void open_pause(Overworld& ow) { ow.app.push(std::make_shared<pause::PauseMenu>(ow.app, ow)); }

}  // namespace zt::overworld::hooks
