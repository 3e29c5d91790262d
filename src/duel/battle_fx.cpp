// The duel's effects: particles, floaters, shakes, projectiles and event overlays.
// Not built yet: every hook here does nothing, so the board shows records plainly.
#include "duel/battle.hpp"

namespace zt::battle {

void BattleScene::on_record_start(const engine::DuelEvent&) {}
void BattleScene::update_fx(double) {}
void BattleScene::draw_event_fx(Surface&) {}
void BattleScene::draw_fx_layers(Surface&) {}
void BattleScene::draw_screen_flash(Surface&) {}
void BattleScene::draw_quake(Surface&) {}

}  // namespace zt::battle
