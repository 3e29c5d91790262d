#pragma once
#include <optional>
#include <string>

#include "platform/surface.hpp"

namespace zt {

bool write_png(const Surface& s, const std::string& path);
// An alpha surface, or nullopt when the file is missing or not a readable image.
std::optional<Surface> read_png(const std::string& path);

}  // namespace zt
