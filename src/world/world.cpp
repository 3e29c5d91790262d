/*
 * Owns the fixed map table and the roster of people behind the read-only MAPS and NPCS references.
 * load rebuilds both from scratch, maps first. MapDef construction checks the source rows, and
 * add_building and interior then add blocking and warps on top of the tiles. MapTable keeps maps
 * in insertion order alongside an id index that shares the same immutable pointers. npcs_on and
 * npc scan the roster linearly.
 */
#include "world/world.hpp"

#include <algorithm>
#include <stdexcept>

#include "world/maps.hpp"
#include "world/roster.hpp"

namespace zt::world {

namespace {

MapTable maps_table;
std::vector<NPCPtr> roster;

}  // namespace

// Outside code sees only const views; only this file changes the table and roster.
const MapTable& MAPS = maps_table;
const std::vector<NPCPtr>& NPCS = roster;

// ---- MapDef -------------------------------------------------------------------------

MapDef::MapDef(std::string id_, std::string name_, std::span<const std::string_view> rows_,
               std::string kind_, std::string music_, std::string wallpaper_, std::string floor_)
    : id(std::move(id_)),
      name(std::move(name_)),
      kind(std::move(kind_)),
      music(std::move(music_)),
      wallpaper(std::move(wallpaper_)),
      floor(std::move(floor_)) {
    // Rows must be non-empty and all as long as the first, so w and h describe every row.
    if (rows_.empty()) throw std::invalid_argument("map " + id + " has no rows");
    for (std::string_view r : rows_) {
        if (r.size() != rows_[0].size())
            throw std::invalid_argument("map " + id + " has rows of unequal length");
        rows.emplace_back(r);
    }
    h = static_cast<int>(rows.size());
    w = static_cast<int>(rows[0].size());
}

char MapDef::tile(int x, int y) const {
    // Off-grid tiles read as tree outdoors or wall indoors.
    if (!inside(x, y)) return outdoor() ? '#' : 'X';
    return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

bool MapDef::solid(int x, int y) const {
    if (!inside(x, y)) return true;
    if (blocked.count(Point{x, y})) return true;
    const char c = tile(x, y);
    if (outdoor()) return SOLID_OUT.find(c) != std::string_view::npos;
    if (c == 'm') return false;
    return SOLID_IN.find(c) != std::string_view::npos;
}

Point MapDef::add_building(Building b, std::optional<WarpTarget> target) {
    // Door at the bottom-centre. For example, x 10, w 5, y 4, h 3 give (12, 6). Without a target
    // the door tile is blocked like the rest of the footprint.
    b.door = Point{b.x + b.w / 2, b.y + b.h - 1};
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x)
            if (!(target && Point{x, y} == b.door)) blocked.insert(Point{x, y});
    if (target) warps[b.door] = std::move(*target);
    buildings.push_back(std::move(b));
    return buildings.back().door;
}

MapDef interior(std::string id, std::string name, std::span<const std::string_view> rows,
                WarpTarget exit, std::string music, std::string wallpaper, std::string floor) {
    MapDef m(std::move(id), std::move(name), rows, "in", std::move(music), std::move(wallpaper),
             std::move(floor));
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.tile(x, y) == 'm') m.warps[Point{x, y}] = exit;
    return m;
}

void fill(std::vector<std::string>& rows, int x0, int y0, int x1, int y1, char code) {
    // Both ranges are clipped to the grid: a negative x0 starts at column 0, and an x1 past the
    // row end stops at its last tile.
    for (int y = std::max(y0, 0); y <= y1 && y < static_cast<int>(rows.size()); ++y) {
        std::string& row = rows[static_cast<std::size_t>(y)];
        for (int x = std::max(x0, 0); x <= x1 && x < static_cast<int>(row.size()); ++x)
            row[static_cast<std::size_t>(x)] = code;
    }
}

// ---- tables -------------------------------------------------------------------------

MapPtr MapTable::find(std::string_view id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : it->second;
}

void MapTable::clear() {
    list_.clear();
    index_.clear();
}

void MapTable::add(MapDef map) {
    // A duplicate id throws before anything is stored, leaving the table unchanged.
    if (index_.count(map.id)) throw std::invalid_argument("two maps with id " + map.id);
    auto p = std::make_shared<const MapDef>(std::move(map));
    index_.emplace(p->id, p);
    list_.push_back(std::move(p));
}

void build_all() {
    // Every builder runs before any add, and patch_town edits the town while it is still mutable.
    // The add order fixes the order of all().
    maps_table.clear();
    MapDef town = build_town();
    std::vector<MapDef> interiors = pixelbrook_interiors();
    MapDef beach = build_beach();
    MapDef downtown = build_downtown();
    std::vector<MapDef> outer = build_interiors();
    patch_town(town);
    maps_table.add(std::move(town));
    for (MapDef& m : interiors) maps_table.add(std::move(m));
    maps_table.add(std::move(beach));
    maps_table.add(std::move(downtown));
    for (MapDef& m : outer) maps_table.add(std::move(m));
}

void load() {
    build_all();
    // Clearing first keeps a second load from duplicating people.
    roster.clear();
    for (NPC& n : build_npcs()) roster.push_back(std::make_shared<const NPC>(std::move(n)));
}

std::vector<NPCPtr> npcs_on(std::string_view map_id, const state::GameState& state) {
    std::vector<NPCPtr> out;
    for (const NPCPtr& n : roster)
        if (n->map == map_id && (!n->cond || n->cond(state))) out.push_back(n);
    return out;
}

NPCPtr npc(std::string_view id) {
    for (const NPCPtr& n : roster)
        if (n->id == id) return n;
    return nullptr;
}

}  // namespace zt::world
