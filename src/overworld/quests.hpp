#pragma once
// The side quests around Pixelbrook: their table, the rule that reads each quest's
// status and text off the state, and the quest log that joins the crew's rows, the side
// quests, the running odd job and the Wilds quests. The talks that move the quests on
// live with the people who give them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "overworld/quest_entry.hpp"
#include "state/state.hpp"

namespace zt::quests {

// Different cards the Collector asks to see.
inline constexpr int COLLECTOR_GOAL = 40;

// (status, description); status none: the quest is not shown.
using Status = std::pair<std::optional<std::string>, std::string>;

struct Quest {
    std::string_view id;
    std::string_view name;
    std::string_view area;
    std::function<Status(const state::GameState&)> status;
};

// In quest-log order.
extern const std::vector<Quest> QUESTS;


// The quest log's rows of the odd job under way (none while no job runs).
std::optional<QuestLogEntry> job_entry(const state::GameState& state);

// The whole quest log: crew, side quests, the running job, then the Wilds quests.
std::vector<QuestLogEntry> log(const state::GameState& state);

}  // namespace zt::quests
