#pragma once
// The four friends' story. For now only what the dialog overlay and the versus splash
// need: the friend behind a speaker name, a face for each friend, and the friends
// standing on a map (none yet).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/world.hpp"
#include "platform/surface.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::story {

// The friend ids with their display names, in the friends' order.
struct Friend {
    std::string_view id;
    std::string_view name;
};
inline constexpr Friend FRIENDS[] = {
    {"corwin", "Corwin"},
    {"pim",    "Pim"},
    {"osric",  "Osric"},
    {"wex",    "Wex"},
};

// The id of the friend whose display name equals `speaker` exactly, or none.
std::optional<std::string> friend_named(std::string_view speaker);

// The friend's face, 20 x scale pixels square, made once per (id, scale) and shared:
// copy it, never draw on it. Throws std::invalid_argument for an id that is no friend.
const Surface& portrait(std::string_view id, int scale = 2);

// The friends standing on a fixed map, in the friends' order.
std::vector<world::NPC> npcs_on(const state::GameState& state, std::string_view map_id);

}  // namespace zt::story
