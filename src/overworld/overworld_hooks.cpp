#include "overworld/overworld_hooks.hpp"

#include <memory>

#include "overworld/overworld.hpp"
#include "overworld/pause.hpp"

namespace zt::overworld::hooks {

bool needs_intro(const state::GameState&) { return false; }
void crew_intro(Overworld&) {}
void intro_script(Overworld&) {}
void interact(Overworld&) {}
bool quest_marker(const Overworld&, const world::NPC&) { return false; }
void job_tick(Overworld&, double) {}
void job_on_step(Overworld&) {}
void draw_lawn(const Overworld&, Surface&, int, int) {}
void draw_hud(const Overworld&, Surface&) {}
bool is_giver(const Overworld&, const world::NPC&) { return false; }
void wilds_on_step(Overworld&) {}
std::vector<Point> items_near(const Overworld&) { return {}; }
bool item_visible(const state::GameState&, const std::string&) { return false; }
void open_pause(Overworld& ow) { ow.app.push(std::make_shared<pause::PauseMenu>(ow.app, ow)); }
interiors::CabinetPainter cabinet_painter(const world::MapDef&) { return {}; }

}  // namespace zt::overworld::hooks
