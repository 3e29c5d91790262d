#pragma once
// Between the chunk generator's files only: the carved terrain handed to dressing,
// and the town-plan and gate steps.
#include <array>
#include <cstdint>
#include <string>

#include "world/wilds_chunk.hpp"

namespace zt::wilds::parts {

// The path set and path distance over the chunk widened by 4 tiles on every side,
// and the walkable set of the chunk itself, fixed before dressing.
struct Carved {
    static constexpr int PAD = 4;
    static constexpr int W = static_cast<int>(CHUNK) + 2 * PAD;  // 32
    static constexpr std::uint8_t FAR = 4;                       // farther than 3 from a path

    std::int64_t x0 = 0, y0 = 0;  // world tile of the window's corner
    std::array<bool, W * W> path{};
    std::array<bool, W * W> road{};
    std::array<std::uint8_t, W * W> dp{};
    std::array<bool, CHUNK * CHUNK> walkable{};
    std::int64_t cx0 = 0, cy0 = 0;  // world tile of the chunk's corner

    bool on_path(std::int64_t x, std::int64_t y) const {
        const std::int64_t lx = x - x0, ly = y - y0;
        return lx >= 0 && ly >= 0 && lx < W && ly < W && path[static_cast<std::size_t>(ly * W + lx)];
    }
    bool is_walkable(std::int64_t x, std::int64_t y) const {
        const std::int64_t lx = x - cx0, ly = y - cy0;
        return lx >= 0 && ly >= 0 && lx < CHUNK && ly < CHUNK && walkable[static_cast<std::size_t>(ly * CHUNK + lx)];
    }
    // Whether any tile of the 3 by 3 block centred on (x, y) is a path tile.
    bool near_path(std::int64_t x, std::int64_t y) const {
        for (std::int64_t dy = -1; dy <= 1; ++dy)
            for (std::int64_t dx = -1; dx <= 1; ++dx)
                if (on_path(x + dx, y + dy)) return true;
        return false;
    }
};

void dress(std::int64_t seed, Chunk& c, const Carved& carved, int k);
void add_gate(std::int64_t seed, Chunk& c, int k);
Chunk plan_chunk(std::int64_t seed, std::int64_t ci, std::int64_t cj, const std::string& key, int k);
void finish(Chunk& c);  // has_water

inline Point tile_point(std::int64_t x, std::int64_t y) { return {static_cast<int>(x), static_cast<int>(y)}; }
inline Point tile_point(Coord c) { return tile_point(c.x, c.y); }

}  // namespace zt::wilds::parts
