#pragma once
// The crew in the overworld: the first-morning meeting, talking to a friend who is not
// offering a duel, handing out a stage's reward, moving a friend on, swapping the
// friends' persons on the current map after a step, and the crew-cup finale. Every
// change is made in the state before its dialog opens.
//
//     crew::act_friend(ow, npc);             // the action word "friend"
//     crew::complete(ow, "pim", then);       // Pim's stage is done
#include <string_view>
#include <vector>

#include "shell/app.hpp"
#include "world/world.hpp"

namespace zt::overworld {

class Overworld;

namespace crew {

// The meeting's speeches in turn: speaker and pages.
struct Speech {
    std::string_view speaker;
    std::vector<std::string> pages;
};
extern const std::vector<Speech> MEETING;
extern const std::vector<std::string> MEETING_END;   // said without speaker afterwards

// The friends' first meeting, when it is due; otherwise nothing.
void crew_intro(Overworld& ow);
// Tokens, boosters, cards and item with their messages in one dialog, the boosters
// opened after it, then `then`. Without anything to give, `then` runs at once.
void give(Overworld& ow, const world::Reward& reward, app::Callback then = {});
// The friend's current stage is done: on to the next, the persons swapped, and the
// finale once the crew cup is won; then `then`.
void complete(Overworld& ow, std::string_view fid, app::Callback then = {});
// Talking to a friend who offers no duel.
void act_friend(Overworld& ow, const world::NPC& n);
// After the rewards of a duel against a friend: a first win over the stage current now
// completes it; a rematch or a stale person changes nothing.
void after_duel(Overworld& ow, const world::NPC& n, bool won, bool first);
// Replaces the friends' persons among the current people with fresh ones.
void refresh(Overworld& ow);

}  // namespace crew
}  // namespace zt::overworld
