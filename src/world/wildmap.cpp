/*
 * Serves the endless Wilds of one seed as a MapView by generating chunks on demand and keeping
 * them in a capped, first-made-first-dropped cache. Each chunk is painted once into 384-pixel
 * grounds that are reused through a spare pool when pictures are dropped. open_ decides which
 * gates are sealed, so set_open must clear every stored picture and thumbnail that shows them.
 * get_map keeps one map per seed, and the warp helpers turn a saved key into either a fixed warp
 * or a chunk's pad.
 */
#include "world/wildmap.hpp"

#include <algorithm>
#include <utility>

#include "platform/transform.hpp"
#include "world/buildings.hpp"
#include "world/tiles_extra.hpp"

namespace zt::wilds {

namespace {

// MapView accessors return references, so these values live at namespace scope and outlive every
// caller.
const std::string ID = "wilds", NAME = "The Wilds", MUSIC = "town", KIND = "out", GROUND = "grass";
const std::optional<std::string> NO_BASE;
const std::optional<std::vector<world::NPCPtr>> NO_PEOPLE;

// The codes that look different on the second water frame, each painting within its own
// tile, and those whose picture reaches up into the tile above (a vending machine's
// top); the tile tests hold the painters to both.
constexpr std::string_view MOVING = "WO@", REACHES_UP = "V";

// Sixteen pixels per tile across a chunk, which gives the 384-pixel side every ground surface is
// made at.
constexpr int GROUND_SIDE = 16 * int(CHUNK);
// Enough for every picture kept around the player (7 by 7 chunks, water on each).
constexpr std::size_t MAX_SPARE_GROUNDS = 2 * 49;

}  // namespace

// Used only for thumbnails, with one pixel per tile; any code not listed here falls to
// MINI_DEFAULT.
Color mini_colour(char code) {
    switch (code) {
        case '=': return {196, 188, 200};
        case '#': return {34, 104, 56};
        case 'D': return {74, 62, 86};
        case 'Y': return {60, 150, 80};
        case '.': return {112, 192, 90};
        case ',': return {140, 204, 100};
        case 'g': return {84, 104, 92};
        case 's': return {232, 212, 150};
        case ':': return {222, 180, 110};
        case 'W': return {60, 140, 240};
        case '@': return {90, 240, 255};
        case 'T': return {160, 160, 176};
        case '^': return {230, 230, 240};
        case 'b': return {180, 130, 80};
        case 'S': return {190, 140, 80};
        case 'P': return {220, 140, 110};
        default: return MINI_DEFAULT;
    }
}

// open_ starts at 0, so any gate whose region is 0 or above stays sealed until set_open raises it.
WildMap::WildMap(std::int64_t seed) : seed_(seed) {}

const std::string& WildMap::id() const { return ID; }
const std::string& WildMap::name() const { return NAME; }
const std::string& WildMap::music() const { return MUSIC; }
const std::string& WildMap::kind() const { return KIND; }
const std::string& WildMap::ground() const { return GROUND; }
const std::optional<std::string>& WildMap::base_id() const { return NO_BASE; }
const std::optional<std::vector<world::NPCPtr>>& WildMap::region_npcs() const { return NO_PEOPLE; }

// An empty static, so the returned reference never dangles.
const world::TileMap<std::string>& WildMap::items() const {
    static const world::TileMap<std::string> NONE;
    return NONE;
}

const std::vector<world::Building>& WildMap::buildings() const {
    static const std::vector<world::Building> NONE;
    return NONE;
}

// ---- chunks ---------------------------------------------------------------------------

ChunkPtr WildMap::chunk(std::int64_t ci, std::int64_t cj) const {
    // On a miss, the chunk is generated from the seed and its key is appended to order_. Hits
    // never move a key, so eviction follows creation order. Example: making the 601st chunk gives
    // a size of 601, which is above 600, so the 200 oldest are erased and 401 remain. The new
    // chunk sits at the back, so it survives, and any holder of an evicted ChunkPtr keeps that
    // chunk alive.
    const Coord key{ci, cj};
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    auto made = std::make_shared<const Chunk>(generate(seed_, ci, cj));
    chunks_.emplace(key, made);
    order_.push_back(key);
    if (chunks_.size() > CHUNK_CAP)
        for (std::size_t i = 0; i < CHUNK_DROP && !order_.empty(); ++i) {
            chunks_.erase(order_.front());
            order_.pop_front();
        }
    return made;
}

// chunk_of floors, so tile -1 belongs to chunk -1, not chunk 0.
ChunkPtr WildMap::chunk_at(int x, int y) const {
    const Coord c = chunk_of(x, y);
    return chunk(c.x, c.y);
}

// Looks only at the cache and never generates.
bool WildMap::has_chunk(std::int64_t ci, std::int64_t cj) const { return chunks_.count({ci, cj}) > 0; }

// The shared_ptr aliasing constructor shares ownership of the chunk while pointing at one of its
// people; a null chunk or out-of-range index gives null.
world::NPCPtr WildMap::person(const ChunkPtr& c, std::size_t i) {
    if (!c || i >= c->npcs.size()) return nullptr;
    return world::NPCPtr(c, &c->npcs[i]);
}

std::vector<world::NPCPtr> WildMap::people(const ChunkPtr& c) {
    std::vector<world::NPCPtr> out;
    if (!c) return out;
    for (std::size_t i = 0; i < c->npcs.size(); ++i) out.push_back(person(c, i));
    return out;
}

// A tile the chunk has no code for reads as '#'.
char WildMap::tile(int x, int y) const {
    const ChunkPtr c = chunk_at(x, y);
    return c->at({x, y}).value_or('#');
}

// All three must hold: the chunk has a region, that region is not yet opened, and t is one of its
// gates. Example: after set_open(1), a region-0 gate is open and a region-1 gate is sealed.
bool WildMap::sealed(const Chunk& c, Point t) const {
    return c.region && *c.region >= open_ && std::find(c.gates.begin(), c.gates.end(), t) != c.gates.end();
}

// Blocked tiles are checked before codes, so a blocked tile stays solid whatever code lies under
// it.
bool WildMap::solid(int x, int y) const {
    const ChunkPtr c = chunk_at(x, y);
    const Point t{x, y};
    if (c->blocked.count(t)) return true;
    if (sealed(*c, t)) return true;
    return tiles::solid_out(c->at(t).value_or('#'));
}

std::optional<world::WarpTarget> WildMap::warp(int x, int y) const {
    // The fixed table is consulted before any chunk is generated, and it wins over a door on the
    // same tile.
    if (auto it = GATE_TARGETS.find(Point{x, y}); it != GATE_TARGETS.end()) return it->second;
    const ChunkPtr c = chunk_at(x, y);
    if (auto it = c->doors.find(Point{x, y}); it != c->doors.end()) return it->second;
    return std::nullopt;
}

std::optional<std::string> WildMap::sign(int x, int y) const {
    const ChunkPtr c = chunk_at(x, y);
    if (auto it = c->signs.find(Point{x, y}); it != c->signs.end()) return it->second;
    return std::nullopt;
}

std::optional<int> WildMap::gate_at(int x, int y) const {
    const ChunkPtr c = chunk_at(x, y);
    if (sealed(*c, {x, y})) return c->region;
    return std::nullopt;
}

// Returning early on the same value keeps the caches. Otherwise the grounds of every picture go
// back to the spares, and pictures and thumbnails are dropped because both draw sealed gates.
// Chunks stay, because sealing is worked out on each read.
void WildMap::set_open(int n) {
    if (n == open_) return;
    open_ = n;
    for (auto& [at, pic] : surfaces_) recycle(std::move(pic));
    surfaces_.clear();
    minis_.clear();
}

// ---- pictures -------------------------------------------------------------------------

SurfacePtr WildMap::render(std::int64_t ci, std::int64_t cj) const {
    // Held for the whole painting: edge tiles may make or drop neighbouring chunks.
    const ChunkPtr c = chunk(ci, cj);
    // Set before any tile is painted in this call.
    tiles::GROUND = c->ground;
    const Point o = c->origin();
    // Codes outside this chunk go through tile(), which can generate neighbours and evict from the
    // chunk cache.
    const auto code_at = [&](int x, int y) -> char {
        if (const auto own = c->at({x, y})) return *own;
        return tile(x, y);
    };
    // Indexes the grid unchecked; only in-chunk coordinates reach it.
    const auto code = [&](int lx, int ly) { return c->grid[std::size_t(ly)][std::size_t(lx)]; };
    const auto paint = [&](Surface& s, int lx, int ly, int frame) {
        const int x = o.x + lx, y = o.y + ly;
        const auto nb = [&](int dx, int dy) { return code_at(x + dx, y + dy); };
        tiles::draw_outdoor_tile(s, code(lx, ly), 16 * lx, 16 * ly, frame, nb);
    };
    auto out = std::make_shared<ChunkSurface>();
    // Frame 0 starts black, because a reused spare still holds an old picture.
    std::shared_ptr<Surface> ground = this->ground(true);
    for (int ly = 0; ly < CHUNK; ++ly)
        for (int lx = 0; lx < CHUNK; ++lx) paint(*ground, lx, ly, 0);
    if (c->has_water) {
        // Frame 1 differs only where the tiles move, and those paint within their own
        // tile: frame 0 with each of them painted again, clipped to it, and a tile below
        // that reaches up into it painted again over it, as in reading order.
        std::shared_ptr<Surface> moved = this->ground(false);
        *moved = *ground;
        for (int ly = 0; ly < CHUNK; ++ly)
            for (int lx = 0; lx < CHUNK; ++lx) {
                if (!tiles::in_set(MOVING, code(lx, ly))) continue;
                moved->set_clip(Rect{16 * lx, 16 * ly, 16, 16});
                paint(*moved, lx, ly, 1);
                // The clip still covers the moving tile, so only the part of the lower tile that
                // overlaps it is redrawn. The bottom row has no lower tile in this chunk.
                if (ly + 1 < CHUNK && tiles::in_set(REACHES_UP, code(lx, ly + 1))) paint(*moved, lx, ly + 1, 1);
            }
        // Leaves no clip on the stored picture.
        moved->reset_clip();
        out->frame1 = std::move(moved);
    }
    out->frame0 = std::move(ground);
    for (int ly = 0; ly < CHUNK; ++ly)
        for (int lx = 0; lx < CHUNK; ++lx)
            if (auto obj = tiles::outdoor_object(c->grid[std::size_t(ly)][std::size_t(lx)], o.x + lx, o.y + ly))
                out->objects.push_back(std::move(*obj));
    for (const auto& b : c->buildings)
        if (auto obj = buildings::building_sprite(b)) out->objects.push_back(std::move(*obj));
    if (!c->gates.empty() && sealed(*c, c->gates[0])) {
        const gfx::Image& gate = tiles_extra::gate_sprite();
        for (const Point g : c->gates)
            out->objects.push_back({gate, 16 * g.x - 1, 16 * (g.y + 1) - gate->height() + 1, 16 * (g.y + 1)});
    }
    tiles::sort_objects(out->objects);
    return out;
}

SurfacePtr WildMap::surface(std::int64_t ci, std::int64_t cj) {
    if (auto it = surfaces_.find({ci, cj}); it != surfaces_.end()) return it->second;
    SurfacePtr s = render(ci, cj);
    surfaces_[{ci, cj}] = s;
    return s;
}

bool WildMap::has_surface(std::int64_t ci, std::int64_t cj) const { return surfaces_.count({ci, cj}) > 0; }

// Rings are searched by growing distance, and the call returns after the first render, so each
// call does at most one chunk of painting work.
bool WildMap::render_ahead(std::int64_t ci, std::int64_t cj, int within) {
    for (int d = 0; d <= within; ++d)
        for (const Coord c : ring({ci, cj}, d))
            if (!has_surface(c.x, c.y)) {
                surface(c.x, c.y);
                return true;
            }
    return false;
}

// Chebyshev distance: keep 2 leaves a 5 by 5 block. Erasing takes the returned iterator, so the
// loop stays valid.
void WildMap::forget_far(std::int64_t ci, std::int64_t cj, int keep) {
    for (auto it = surfaces_.begin(); it != surfaces_.end();)
        if (dist(it->first.x - ci, it->first.y - cj) > keep) {
            recycle(std::move(it->second));
            it = surfaces_.erase(it);
        } else {
            ++it;
        }
}

// Painting left a clip on the recycled surface, so it is cleared here.
std::shared_ptr<Surface> WildMap::ground(bool black) const {
    if (spare_.empty()) return std::make_shared<Surface>(GROUND_SIDE, GROUND_SIDE, false);
    std::shared_ptr<Surface> s = std::move(spare_.back());
    spare_.pop_back();
    s->reset_clip();
    if (black) s->fill(Color(0, 0, 0, 255));
    return s;
}

// The local copies hold each image, so a use_count of 1 means no one else draws it. A missing
// frame1 is null and is skipped, and the pool stops growing at MAX_SPARE_GROUNDS.
void WildMap::recycle(SurfacePtr&& pic) {
    gfx::Image grounds[2] = {pic->frame0, pic->frame1};
    pic.reset();
    // A picture still drawn elsewhere goes with its last holder.
    for (gfx::Image& g : grounds)
        if (g && g.use_count() == 1 && spare_.size() < MAX_SPARE_GROUNDS)
            // Made as a plain Surface by ground(): changing it again is sound.
            spare_.push_back(std::const_pointer_cast<Surface>(std::move(g)));
}

void WildMap::reserve_grounds(std::size_t n) {
    // Each pass adds a quarter, so one ground takes four passes.
    while (add_spare_ground(n)) {
    }
}

bool WildMap::add_spare_ground(std::size_t n) {
    // Example: ALL is 147456 pixels, so each call adds 36864; after the fourth, growing_ is full,
    // moves into a new Surface and is left empty. The function returns true even when it only grew
    // growing_.
    if (spare_.size() >= std::min(n, MAX_SPARE_GROUNDS)) return false;
    // Reserved memory is touched only as it is filled: a quarter at a time keeps each
    // frame's share of the first touches small.
    constexpr std::size_t ALL = std::size_t(GROUND_SIDE) * GROUND_SIDE;
    growing_.reserve(ALL);
    growing_.resize(std::min(ALL, growing_.size() + ALL / 4), pack(Color(0, 0, 0, 255)));
    if (growing_.size() == ALL)
        spare_.push_back(std::make_shared<Surface>(GROUND_SIDE, GROUND_SIDE, std::exchange(growing_, {}), false));
    return true;
}

gfx::Image WildMap::mini(std::int64_t ci, std::int64_t cj, int zoom) {
    // zoom is part of the key, so one chunk can hold up to 16 cached thumbnails.
    zoom = std::clamp(zoom, 1, 16);
    const auto key = std::tuple{ci, cj, zoom};
    if (auto it = minis_.find(key); it != minis_.end()) return it->second;
    const ChunkPtr c = chunk(ci, cj);
    Surface s{static_cast<int>(CHUNK), static_cast<int>(CHUNK), false};
    for (int y = 0; y < CHUNK; ++y)
        for (int x = 0; x < CHUNK; ++x) s.set(x, y, mini_colour(c->grid[std::size_t(y)][std::size_t(x)]));
    const Point o = c->origin();
    for (const auto& b : c->buildings) s.fill(MINI_BUILDING, Rect{b.x - o.x, b.y - o.y, b.w, b.h});
    if (!c->gates.empty() && sealed(*c, c->gates[0]))
        for (const Point g : c->gates) s.set(g.x - o.x, g.y - o.y, MINI_GATE);
    gfx::Image img = std::make_shared<const Surface>(zoom == 1 ? std::move(s) : scale_by(s, zoom));
    // Cleared wholesale, with no per-entry eviction.
    if (minis_.size() >= MINI_CAP) minis_.clear();
    minis_.emplace(key, img);
    return img;
}

// ---- the one map of the run ---------------------------------------------------------------

WildMapPtr get_map(std::int64_t seed) {
    static WildMapPtr current;
    // A different seed replaces the map, while old holders keep theirs.
    if (!current || current->seed() != seed) current = std::make_shared<WildMap>(seed);
    return current;
}

// ---- warps ----------------------------------------------------------------------------------

namespace {

const FixedWarp* fixed_warp(std::string_view key) {
    for (const auto& w : FIXED_WARPS)
        if (w.key == key) return &w;
    return nullptr;
}

// The chunk of a Wilds warp key when it holds a pad.
ChunkPtr pad_chunk(std::string_view key, std::int64_t seed) {
    const auto c = parse_warp_key(key);
    if (!c) return nullptr;   // the parser keeps keys within the id bound
    ChunkPtr chunk = get_map(seed)->chunk(c->x, c->y);
    return chunk->warp ? chunk : nullptr;
}

}  // namespace

// Fixed keys are tried before pad keys, in both this function and warp_dest.
std::optional<std::string> warp_name(std::string_view key, std::int64_t seed) {
    if (const auto* w = fixed_warp(key)) return std::string(w->name);
    if (const auto c = pad_chunk(key, seed)) return c->name;
    return std::nullopt;
}

std::optional<WarpDest> warp_dest(std::string_view key, std::int64_t seed) {
    if (const auto* w = fixed_warp(key)) return WarpDest{std::string(w->map), w->x, w->y};
    if (const auto c = pad_chunk(key, seed)) return WarpDest{"wilds", c->warp->x, c->warp->y};
    return std::nullopt;
}

std::optional<std::string> warp_key_at(std::string_view map_id, int x, int y, std::int64_t seed) {
    // On the Wilds, only the chunk's pad tile matches, and fixed warps are never matched there.
    if (map_id == "wilds") {
        const ChunkPtr c = get_map(seed)->chunk_at(x, y);
        if (c->warp && *c->warp == Point{x, y}) return warp_key(c->ci, c->cj);
        return std::nullopt;
    }
    for (const auto& w : FIXED_WARPS)
        if (w.map == map_id && w.x == x && w.y == y) return std::string(w.key);
    return std::nullopt;
}

}  // namespace zt::wilds
