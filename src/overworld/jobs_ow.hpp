#pragma once
// Odd jobs in the overworld: Pixelbrook's three fixed job givers and the Wilds cabin
// residents. Mowing and delivery are walked against a par time with the job clock in
// GameState::job; the other kinds push their timed mini game and pay on its score.
//
// A running walking job is state.job: the job record plus "elapsed" (seconds) and, for
// mowing, "left" ([[x, y], ...] patches not cut yet, in the order of "tiles").
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.hpp"
#include "state/state.hpp"
#include "world/world.hpp"

namespace zt::overworld {

class Overworld;

namespace ow_jobs {

// The Pixelbrook job of a key ("bob_mow", "ruth_pie", "gil_sort"); null for another key.
state::Json fixed_job(std::string_view key);
// The job the person offers; null when it offers none.
state::Json job_offered(const Overworld& ow, const world::NPC& npc);
// The pitch the giver says before asking, with the job's target filled in.
std::vector<std::string> pitch_lines(const state::GameState& st, const state::Json& job);
void act_job(Overworld& ow, const world::NPC& npc);
void record(state::GameState& st, const state::Json& job, int score);
// Pays and closes the running walking job (a copy of state.job).
void finish(Overworld& ow, const std::string& speaker, const std::vector<std::string>& lines,
            const state::Json& job);
// Takes the talk when the person is the running delivery's recipient.
bool intercept_talk(Overworld& ow, const world::NPC& npc);
void on_step(Overworld& ow);
void all_mowed(Overworld& ow, const state::Json& job);
// Counts patches under people as cut; true only when that took the last one.
bool clear_under_npcs(Overworld& ow, state::Json& job);
void tick(Overworld& ow, double dt);
bool is_giver(const Overworld& ow, const world::NPC& npc);
// The tall-grass sprite of a water frame (0 or 1), made once.
const Surface& grass_sprite(int frame);
void draw_lawn(const Overworld& ow, Surface& surf, int cx, int cy);
// The job box's two lines, empty while no walking job runs.
std::string hud_text(const state::Json& job);
std::string hud_time(const state::Json& job);
void draw_hud(const Overworld& ow, Surface& surf);

}  // namespace ow_jobs
}  // namespace zt::overworld
