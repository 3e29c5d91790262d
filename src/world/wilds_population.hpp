#pragma once
// What the Wilds hold beyond their terrain: reward cards, traders' offers, buried caches,
// the people of later regions' halls and domes, the town cabins with their residents and
// jobs, the Wilds quests, and the interiors of halls, domes and cabins.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "collection/trade.hpp"
#include "platform/rng.hpp"
#include "state/state.hpp"
#include "world/cabins.hpp"
#include "world/world.hpp"

namespace zt::wilds {

class WildMap;

// ---- Cards, offers and caches ----------------------------------------------------------
// The base set's common level-1 sprites and cheats, in catalogue order.
const std::vector<std::string>& base_commons();

// A card for a reward at depth d from the sets out in region k: rare with chance
// min(0.5, 0.1 + 0.06 d), else uncommon with chance 0.6, else common.
std::string reward_card(Rng& r, std::int64_t d, std::int64_t k = 0);
// A rare sprite of the genre from the sets out in region k (any base rare when none).
std::string rare_card(Rng& r, std::string_view genre, std::int64_t k);

// Trader k's one offer in chunk (ci, cj).
trade::TradeOffer trade_offer(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::int64_t k);

struct Loot {
    std::vector<std::pair<std::string, bool>> cards;  // (card id, holo)
    int tokens = 0;
    bool operator==(const Loot&) const = default;
};
// What a chunk's buried cache holds.
Loot cache_loot(std::int64_t seed, std::int64_t ci, std::int64_t cj);

// ---- Halls, domes and interiors ----------------------------------------------------------
// The people of a later region's hall ([trainee, leader]), dome ([announcer, champion]) or
// of a cabin ([resident]); empty for any other id.
std::vector<world::NPCPtr> region_npcs(std::int64_t seed, std::string_view map_id);
// The interior of a hall or dome of a region k >= 1 inside the Wilds, or of a town's
// cabin; null for any other id (ids may come from a save). Cached for the run.
world::MapPtr interior_map(std::int64_t seed, std::string_view map_id);
// One line per genre, a later region's leader's boast.
std::string_view leader_brag(std::string_view genre);
std::string_view trainee_title(std::string_view genre);

// ---- Cabins and jobs -------------------------------------------------------------------------
// Role of every cabin of a town chunk: a job kind, "quest" or "chat"; empty without cabins.
std::vector<std::string> house_roles(std::int64_t seed, std::int64_t ci, std::int64_t cj);
// The lawn around cabin i's door (sorted by x, then y); empty for a cabin that is not there.
std::vector<Point> lawn_tiles(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::int64_t i);
// Whether some cabin of the town has a lawn of at least 12 tiles (so mowing is offered).
bool has_mowing_lawn(std::int64_t seed, std::int64_t ci, std::int64_t cj);
std::vector<world::NPCPtr> house_npcs(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::int64_t i);
const world::CabinLayout& house_layout(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::int64_t i);
// The job of cabin i's resident; null when that cabin has no job giver.
state::Json make_job(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::int64_t i);

// ---- Quests ----------------------------------------------------------------------------------
// The Wilds' lost items of fetch quests and the packages of delivery quests.
extern const std::vector<std::string> QUEST_ITEMS;
extern const std::vector<std::string> PACKAGES;
// The 28 furniture ids a quest may give.
const std::vector<std::string>& quest_furniture();
// Quest giver k's quest in chunk (ci, cj), keys in the stored order, "status" null.
state::Json make_quest(std::int64_t seed, const WildMap& map, std::int64_t ci, std::int64_t cj, std::int64_t k);
std::string quest_text(const state::Json& quest);
std::string reward_text(const state::Json& reward);

}  // namespace zt::wilds
