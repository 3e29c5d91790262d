#pragma once
// One 24 by 24-tile piece of the Wilds, built from the world seed and its coordinates:
// solid forest outside the regions, a town stamped from its plan, or terrain carved
// around the paths and its node's clearing, then dressed with a sign, the feature's
// buildings, water, stones or benches, a pad, a cache, a quest spot and its people.
// A chunk never depends on what was generated before it.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.hpp"
#include "world/wilds.hpp"
#include "world/world.hpp"

namespace zt::wilds {

// Walkable ground and solid filler by biome ("forest", "spooky", "sand").
char biome_ground(std::string_view biome);
char biome_wall(std::string_view biome);

struct FeatureWeight {
    std::string_view feature;
    int weight;
};
// Feature draw table in draw order; ruins count double in the spooky biome.
inline constexpr std::array<FeatureWeight, 7> FEATURES = {{
    {"clearing", 26}, {"village", 14}, {"camp", 13}, {"pond", 12}, {"ruins", 10}, {"shrine", 15}, {"grove", 9},
}};
// Radius in tiles of the clearing around a chunk's node; 0 for the planned and void features.
int feature_radius(std::string_view feature);

struct Chunk {
    std::int64_t ci = 0, cj = 0;
    std::array<std::string, CHUNK> grid{};    // grid[local y][local x]
    world::TileSet blocked{};                 // world tiles under buildings
    std::vector<world::Building> buildings{};
    world::TileMap<std::string> signs{};      // world tile -> text, heading "\n" body
    std::vector<world::NPC> npcs{};
    Point node{};
    std::string feature = "clearing";
    std::string biome = "forest";
    std::string name{};
    std::optional<Point> warp{};
    std::optional<Point> cache{};
    std::optional<Point> quest_spot{};
    std::string ground = "grass";
    bool has_water = false;
    world::TileMap<world::WarpTarget> doors{};  // into halls, domes and cabins
    std::optional<int> region{};
    std::vector<Point> gates{};                 // 0 or 2 tiles
    std::vector<Point> house_doors{};           // in cabin order

    // Tile access by world tile, limited to this chunk: reading outside gives none,
    // writing outside does nothing.
    std::optional<char> at(Point world) const;
    void put(Point world, char code);
    bool contains(Point world) const;
    Point origin() const;  // world tile of the top-left corner

    // Every field, people included (their conditions are never set in the Wilds).
    bool operator==(const Chunk& o) const;
};

// Field-wise equality of two people, ignoring the condition function.
bool same_person(const world::NPC& a, const world::NPC& b);

std::string biome_at(std::int64_t seed, std::int64_t x, std::int64_t y);
// The feature of a chunk; biome is the biome at its node.
std::string pick_feature(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::string_view biome);

// Builds chunk (ci, cj). A chunk whose tiles would not fit an int is plain wall.
Chunk generate(std::int64_t seed, std::int64_t ci, std::int64_t cj);

// ---- Texts -------------------------------------------------------------------------
// Upper case of the ASCII letters only; other bytes (UTF-8 included) pass unchanged.
std::string ascii_upper(std::string_view s);
std::string ascii_lower(std::string_view s);

// Replaces every "{key}" whose key is in fields; any other "{...}" stays, braces and all.
using Fields = std::map<std::string, std::string, std::less<>>;
std::string fill_fields(std::string_view text, const Fields& fields);

}  // namespace zt::wilds
