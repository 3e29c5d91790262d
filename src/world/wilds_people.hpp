#pragma once
// The generated people of the Wilds: their looks, names, titles and lines, and the
// records of duelists, quest givers, traders and residents standing in chunks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rng.hpp"
#include "platform/surface.hpp"
#include "shell/chars.hpp"
#include "world/world.hpp"

namespace zt::wilds {

struct Chunk;

// A generated look: hair, shirt, pants, long hair (0.4), cap (0.3, then its colour), skin.
chars::Look draw_look(Rng& r);

extern const std::vector<std::string> FIRST;
const std::vector<std::string>& titles(std::string_view biome);
const std::vector<std::string>& genres_by_biome(std::string_view biome);

// 1 to 4 by depth: max(1, min(4, 1 + depth / 2)).
int power_for(std::int64_t depth);

// Person k of a chunk in the given role ("trainer", "quest", "trader", anything else a
// resident), standing on tile. Its own generator, so it never shifts the chunk's draws.
world::NPC make_npc(std::int64_t seed, const Chunk& chunk, int k, std::string_view role, Point tile);

// Line pools; "{place}" is filled when a person is made, "{name}" stays for the dialog.
extern const std::vector<std::string> CHALLENGE_LINES;  // 7
extern const std::vector<std::string> WIN_LINES;        // 4
extern const std::vector<std::string> REMATCH_LINES;    // 4
extern const std::vector<std::string> TRADER_LINES;     // 3
extern const std::vector<std::string> RESIDENT_LINES;   // 6
extern const std::vector<std::string> CHAT_LINES;       // 5, "{town}" filled
inline constexpr std::string_view DUELIST_LOSE = "Come back when you've trained a bit more!";

}  // namespace zt::wilds
