#pragma once
// One row of the quest log, as the story and the side quests make them.
#include <string>

namespace zt::quests {

struct QuestLogEntry {
    std::string name{};          // "Corwin: Be Champion"
    std::string area{};          // "The crew"
    std::string status{};        // "active" or "done"
    std::string description{};
    bool operator==(const QuestLogEntry&) const = default;
};

}  // namespace zt::quests
