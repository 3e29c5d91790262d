#pragma once
// The four friends as the dialog and the versus splash show them: ids and display names
// in story order, their hair, shirt and beard colours, and their dialog faces. The story
// (overworld/story) builds the rest of the crew on these.
//
//     if (auto fid = crew_faces::friend_named("Pim")) surf.blit(crew_faces::portrait(*fid), x, y);
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.hpp"
#include "shell/gfx.hpp"

namespace zt::crew_faces {

// The friend ids with their display names, in story order: every loop over the crew
// runs in this order.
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
inline constexpr std::size_t CREW = std::size(FRIENDS);
// The friend's place in FRIENDS; throws std::invalid_argument for an id that is no friend.
std::size_t friend_index(std::string_view fid);

// A friend's colours under palette letters: H hair, h highlight, T shirt, and the beard
// under B (full beard) or b (light beard) for the friends who have one.
struct CrewColors {
    Color H, h, T;
    char beard_letter = 0;   // 'B', 'b' or 0 for none
    Color beard{};
};
const CrewColors& colors(std::string_view fid);
// The friend's face as 20 rows of 20 palette letters.
const std::vector<std::string>& face_rows(std::string_view fid);

// The id of the friend whose display name equals `speaker` exactly, or none.
std::optional<std::string> friend_named(std::string_view speaker);

// The friend's face, 20 x scale pixels square, made once per (id, scale) and shared:
// copy it, never draw on it. Throws std::invalid_argument for an id that is no friend.
const Surface& portrait(std::string_view id, int scale = 2);

}  // namespace zt::crew_faces
