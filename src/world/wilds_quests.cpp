// Wilds quests: fetch, duel, deliver and show, their rewards and texts.
#include <algorithm>

#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "state/furniture.hpp"
#include "world/roads.hpp"
#include "world/wildmap.hpp"
#include "world/wilds.hpp"
#include "world/wilds_chunk.hpp"
#include "world/wilds_population.hpp"

namespace zt::wilds {

// Fetch quests pick their lost item here, and the quest title shows it in title case.
const std::vector<std::string> QUEST_ITEMS = {
    "lucky dice",  "pixel sketchbook", "retro handheld",  "map fragment",       "lost deck box",
    "golden token", "cartridge case",  "favorite sleeve", "old strategy guide", "binder page"};
const std::vector<std::string> PACKAGES = {"sealed letter",    "deck box",
                                           "mixtape",          "spare controller",
                                           "booster care package", "homemade cookies"};

// Built once: all surf stock, all prize stock, then at most the first 12 shop items, in that
// order.
const std::vector<std::string>& quest_furniture() {
    static const std::vector<std::string> LIST = [] {
        std::vector<std::string> out;
        for (const auto id : furniture::SURF_STOCK) out.emplace_back(id);
        for (const auto id : furniture::PRIZE_STOCK) out.emplace_back(id);
        for (std::size_t i = 0; i < furniture::SHOP_STOCK.size() && i < 12; ++i)
            out.emplace_back(furniture::SHOP_STOCK[i]);
        return out;
    }();
    return LIST;
}

namespace {

// Every word's first letter in capitals.
std::string title_case(std::string_view s) {
    // Raises a lowercase letter at the start or after a space and leaves everything else alone:
    // "old strategy guide" becomes "Old Strategy Guide".
    std::string out(s);
    bool start = true;
    for (char& ch : out) {
        if (start && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        start = ch == ' ';
    }
    return out;
}

// Returns a pointer into the chunk's own NPC list, which stays valid only while that chunk is
// held; make_quest keeps it alive through its ChunkPtr.
const world::NPC* first_duelist(const Chunk& c) {
    for (const auto& p : c.npcs)
        if (p.battle) return &p;
    return nullptr;
}

// Rebuilt on every call: base-set common and uncommon sprites, in catalogue order.
std::vector<std::string> show_cards() {
    std::vector<std::string> out;
    for (const auto& c : cards::CARDS)
        if (c.set == "base" && c.kind == "sprite" && (c.rarity == "C" || c.rarity == "U")) out.push_back(c.id);
    return out;
}

// A missing key or a non-string value reads as an empty string, so the quest texts never throw on
// a malformed quest.
std::string str(const state::Json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

}  // namespace

state::Json make_quest(std::int64_t seed, const WildMap& map, std::int64_t ci, std::int64_t cj, std::int64_t k) {
    Rng r = rng(seed, TAG_QUEST, ci, cj, k);
    const std::int64_t d = depth(seed, ci, cj);
    const ChunkPtr giver = map.chunk(ci, cj);
    const Coord here{ci, cj};

    // Candidates are nodes within 3 road steps that are at least one step away and not hubs. If
    // none exist, any other reached node is used, and failing that, the giver's own chunk. Sorting
    // makes the pick independent of the search order.
    const auto reached = roads::bfs_nodes(seed, here, 3);
    std::vector<Coord> targets;
    for (const auto& [c, steps] : reached)
        if (steps >= 1 && !is_hub(seed, c.x, c.y)) targets.push_back(c);
    if (targets.empty())
        for (const auto& [c, steps] : reached)
            if (c != here) targets.push_back(c);
    if (targets.empty()) targets.push_back(here);
    std::sort(targets.begin(), targets.end());

    // The type is drawn first, then downgraded: duel or deliver without a duelist becomes fetch,
    // and fetch without a quest spot becomes show. A target with neither turns a drawn "duel" into
    // "show". A show quest always points back at the giver's chunk.
    std::string type = r.weighted(std::vector<std::string>{"fetch", "duel", "deliver", "show"}, {35, 25, 20, 20});
    const Coord at = r.choice(targets);
    ChunkPtr target = map.chunk(at.x, at.y);
    const world::NPC* duelist = first_duelist(*target);
    if ((type == "duel" || type == "deliver") && !duelist) type = "fetch";
    if (type == "fetch" && !target->quest_spot) type = "show";
    Coord target_at = at;
    if (type == "show") {
        target = giver;
        target_at = here;
    }

    // Tokens are 80 + 30d plus randint(0, 40): d 2 starts at 140. Below 0.45 the reward is a pack,
    // below 0.85 a card drawn at depth d + 1 (holo at 0.25), else furniture.
    const int region = giver->region.value_or(0);
    state::Json reward = state::Json::object();
    reward["tokens"] = 80 + 30 * d + r.randint(0, 40);
    const double kind = r.uniform();
    if (kind < 0.45) {
        reward["pack"] = decks::region_pack(region);
    } else if (kind < 0.85) {
        const std::string card = reward_card(r, d + 1, region);
        const bool holo = r.uniform() < 0.25;
        reward["card"] = state::Json::array({card, holo});
    } else {
        reward["item"] = r.choice(quest_furniture());
    }

    state::Json q = state::Json::object();
    // For ci 3, cj -1, k 2 this gives "wq3_-1_2"; giver_id uses the same k, so quest giver k is
    // the chunk's person k.
    q["qid"] = "wq" + std::to_string(ci) + "_" + std::to_string(cj) + "_" + std::to_string(k);
    q["type"] = type;
    q["giver_id"] = npc_id(ci, cj, k);
    q["giver_chunk"] = {ci, cj};
    q["giver_place"] = giver->name;
    q["target_chunk"] = {target_at.x, target_at.y};
    q["target_place"] = target->name;
    q["reward"] = std::move(reward);
    q["status"] = nullptr;
    if (type == "fetch") {
        const std::string item = r.choice(QUEST_ITEMS);
        q["item"] = item;
        // A spot is present here, because a fetch quest without one was already turned into show.
        q["spot"] = {target->quest_spot->x, target->quest_spot->y};
        q["title"] = "Lost " + title_case(item);
    } else if (type == "duel") {
        // duelist is non-null here, because a duel or deliver quest without one was downgraded
        // above.
        q["target_id"] = duelist->id;
        q["target_name"] = duelist->name;
        q["title"] = "Showdown at " + target->name;
    } else if (type == "deliver") {
        q["target_id"] = duelist->id;
        q["target_name"] = duelist->name;
        q["item"] = r.choice(PACKAGES);
        q["title"] = "Delivery to " + target->name;
    } else {
        const std::string cid = r.choice(show_cards());
        q["cid"] = cid;
        // cards::get is used here for a card just drawn from the catalogue; quest_text falls back
        // to the id for unknown cards instead.
        q["title"] = "Show Me a " + cards::get(cid).name;
    }
    return q;
}

// Any type other than fetch, duel or deliver, including a missing one, gets the show text.
std::string quest_text(const state::Json& q) {
    const std::string type = str(q, "type");
    if (type == "fetch")
        return "Find the " + str(q, "item") + " lost at " + str(q, "target_place") + " and bring it back to " +
               str(q, "giver_place") + ".";
    if (type == "duel")
        return "Beat " + str(q, "target_name") + " at " + str(q, "target_place") + ", then report back at " +
               str(q, "giver_place") + ".";
    if (type == "deliver")
        return "Deliver a " + str(q, "item") + " to " + str(q, "target_name") + " at " + str(q, "target_place") + ".";
    const std::string cid = str(q, "cid");
    const auto* card = cards::CARDS.find(cid);
    return "Show a " + (card ? card->name : cid) + " card at " + str(q, "giver_place") + ".";
}

// Each part is optional and type-checked, and tokens default to 0. For example, {"tokens": 140,
// "card": [id, true]} gives "140 tokens, HOLO " followed by the card's name.
std::string reward_text(const state::Json& reward) {
    std::string out =
        std::to_string(reward.contains("tokens") && reward["tokens"].is_number_integer() ? reward["tokens"].get<std::int64_t>() : 0) +
        " tokens";
    if (reward.contains("pack") && reward["pack"].is_string())
        out += ", " + decks::pack_name(reward["pack"].get<std::string>());
    if (reward.contains("card") && reward["card"].is_array() && !reward["card"].empty() && reward["card"][0].is_string()) {
        const std::string cid = reward["card"][0].get<std::string>();
        const bool holo = reward["card"].size() > 1 && reward["card"][1].is_boolean() && reward["card"][1].get<bool>();
        const auto* card = cards::CARDS.find(cid);
        out += ", " + std::string(holo ? "HOLO " : "") + (card ? card->name : cid);
    }
    if (reward.contains("item") && reward["item"].is_string()) {
        const std::string iid = reward["item"].get<std::string>();
        std::string name = iid;
        // An unknown furniture id raises out_of_range, and the raw id is shown instead.
        try {
            name = std::string(furniture::name(iid));
        } catch (const std::out_of_range&) {
        }
        out += ", " + name;
    }
    return out;
}

}  // namespace zt::wilds
