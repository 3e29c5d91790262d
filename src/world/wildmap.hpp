#pragma once
// The Wilds of one world seed as one map: the same questions a fixed map answers
// (through MapView), plus chunks made on first use and kept in a bounded cache, their
// pictures rendered once, thumbnails, the sealed gates, and the warp points.
//
// Everything handed out is shared: a chunk, picture or thumbnail stays alive while a
// caller holds it, whatever the caches drop meanwhile.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "shell/gfx.hpp"
#include "world/mapview.hpp"
#include "world/tiles.hpp"
#include "world/wilds.hpp"
#include "world/wilds_chunk.hpp"

namespace zt::wilds {

using ChunkPtr = std::shared_ptr<const Chunk>;

// A rendered chunk: the ground of water frame 0 (384 by 384, opaque), of frame 1 (only
// when the chunk has water, else null), and its tall objects in world pixels, sorted by
// sort line (stable).
struct ChunkSurface {
    gfx::Image frame0;
    gfx::Image frame1;
    std::vector<tiles::TallObject> objects;
};
using SurfacePtr = std::shared_ptr<const ChunkSurface>;

// Colours of the thumbnails, by tile code; anything else MINI_DEFAULT.
Color mini_colour(char code);
inline constexpr Color MINI_DEFAULT{100, 100, 100};
inline constexpr Color MINI_BUILDING{170, 96, 60};
inline constexpr Color MINI_GATE{230, 50, 60};

struct CoordHash {
    std::size_t operator()(const Coord& c) const {
        return static_cast<std::size_t>(wild_hash(c.x, c.y));
    }
};

class WildMap final : public world::MapView {
public:
    static constexpr std::size_t CHUNK_CAP = 600;   // after passing it ...
    static constexpr std::size_t CHUNK_DROP = 200;  // ... the earliest made are dropped
    static constexpr std::size_t MINI_CAP = 4096;   // thumbnails kept before starting afresh

    explicit WildMap(std::int64_t seed);

    // ---- MapView ----
    const std::string& id() const override;          // "wilds"
    const std::string& name() const override;        // "The Wilds"
    const std::string& music() const override;       // "town"
    const std::string& kind() const override;        // "out"
    const std::string& ground() const override;      // "grass"
    const std::optional<std::string>& base_id() const override;
    const std::optional<std::vector<world::NPCPtr>>& region_npcs() const override;
    bool infinite() const override { return true; }
    char tile(int x, int y) const override;
    // Under a building, a sealed gate, then the solid outdoor codes.
    bool solid(int x, int y) const override;
    // The Crossroads' arch first, then the doors of the tile's chunk.
    std::optional<world::WarpTarget> warp(int x, int y) const override;
    std::optional<std::string> sign(int x, int y) const override;
    const world::TileMap<std::string>& items() const override;  // always empty

    // The Wilds' buildings belong to their chunks: always empty.
    const std::vector<world::Building>& buildings() const;

    std::int64_t seed() const { return seed_; }
    int open_upto() const { return open_; }

    // ---- chunks ----
    // The chunk, made on first use. Reading never refreshes its place in the cache.
    ChunkPtr chunk(std::int64_t ci, std::int64_t cj) const;
    ChunkPtr chunk_at(int x, int y) const;
    bool has_chunk(std::int64_t ci, std::int64_t cj) const;
    std::size_t chunk_count() const { return chunks_.size(); }
    // A person of a chunk, sharing the chunk (kept alive while the person is held).
    static world::NPCPtr person(const ChunkPtr& c, std::size_t i);
    // Every person of a chunk, each sharing the chunk.
    static std::vector<world::NPCPtr> people(const ChunkPtr& c);

    // ---- gates ----
    // The region of a still-sealed gate on that tile, else none.
    std::optional<int> gate_at(int x, int y) const;
    // Gates of regions below n are open; a change drops every picture and thumbnail.
    void set_open(int n);

    // ---- pictures ----
    SurfacePtr surface(std::int64_t ci, std::int64_t cj);
    bool has_surface(std::int64_t ci, std::int64_t cj) const;
    std::size_t surface_count() const { return surfaces_.size(); }
    // Freshly painted, not stored. Edge tiles may make neighbouring chunks.
    SurfacePtr render(std::int64_t ci, std::int64_t cj) const;
    // Renders and stores at most one chunk within `within` chunks of (ci, cj) that has no
    // picture yet, nearest first; true when it rendered one.
    bool render_ahead(std::int64_t ci, std::int64_t cj, int within = 2);
    // Drops the pictures of chunks more than keep chunks away (Chebyshev); their grounds
    // are kept as spares for the next pictures.
    void forget_far(std::int64_t ci, std::int64_t cj, int keep = 2);
    // Makes spare grounds until n are ready (while a map loads): painting a chunk into
    // memory touched for the first time costs several times the painting.
    void reserve_grounds(std::size_t n);
    // A quarter more of a spare ground when fewer than n are ready (a frame with nothing
    // to render ahead); true when it did.
    bool add_spare_ground(std::size_t n);
    std::size_t spare_grounds() const { return spare_.size(); }
    // 24·zoom pixels square, one tile a pixel scaled up; cached per (ci, cj, zoom).
    // zoom is held to 1..16.
    gfx::Image mini(std::int64_t ci, std::int64_t cj, int zoom = 1);

private:
    bool sealed(const Chunk& c, Point t) const;
    // A spare ground (or a new one), black when asked.
    std::shared_ptr<Surface> ground(bool black) const;
    void recycle(SurfacePtr&& pic);

    std::int64_t seed_;
    int open_ = 0;
    mutable std::deque<Coord> order_;
    mutable std::unordered_map<Coord, ChunkPtr, CoordHash> chunks_;
    std::unordered_map<Coord, SurfacePtr, CoordHash> surfaces_;
    mutable std::vector<std::shared_ptr<Surface>> spare_;
    std::vector<std::uint32_t> growing_;  // the next spare's pixels, touched so far
    std::map<std::tuple<std::int64_t, std::int64_t, int>, gfx::Image> minis_;
};

using WildMapPtr = std::shared_ptr<WildMap>;

// The one map of the run for that seed; another seed replaces it (holders of the old
// map keep theirs alive).
WildMapPtr get_map(std::int64_t seed);

// ---- Warp points ----------------------------------------------------------------------
struct FixedWarp {
    std::string_view key, name, map;
    int x, y;
};
inline constexpr std::array<FixedWarp, 3> FIXED_WARPS = {{
    {"town", "Pixelbrook", "town", 19, 29},
    {"beach", "Sunny Shores", "beach", 42, 10},
    {"downtown", "Neon Downtown", "downtown", 28, 17},
}};

struct WarpDest {
    std::string map;
    int x = 0, y = 0;
    bool operator==(const WarpDest&) const = default;
};

// Keys come from the save, so they are parsed strictly: a fixed key, or "w:{ci}:{cj}"
// in canonical decimal whose chunk has a pad; anything else answers none.
std::optional<std::string> warp_name(std::string_view key, std::int64_t seed);
std::optional<WarpDest> warp_dest(std::string_view key, std::int64_t seed);
// The key of the pad on that tile: on "wilds" the chunk's pad, elsewhere a fixed warp.
std::optional<std::string> warp_key_at(std::string_view map_id, int x, int y, std::int64_t seed);

}  // namespace zt::wilds
