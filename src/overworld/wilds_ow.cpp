/*
 * Runs the overworld side of the generated wilds: quests offered by wild NPCs, deliveries,
 * traders, region gates, treasure caches and warp pads. Wild quests are JSON objects in
 * state.wild_quests, keyed by an id made from the giver's chunk and index, with a status that goes
 * "active", then "found" for a lost item, then "done". items_near lists the diggable spots around
 * the player as "cache:" or "wq:" keys, and dig consumes those same keys. Warp pads are recorded
 * in state.warps by on_step or use_pad, and warp_to loads the destination behind a fade.
 */
#include "overworld/wilds_ow.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "collection/deckbuild.hpp"
#include "collection/trade_scene.hpp"
#include "state/furniture.hpp"
#include "overworld/overworld.hpp"
#include "overworld/talk.hpp"
#include "overworld/world_map.hpp"
#include "platform/rng.hpp"
#include "shell/audio.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "world/wildmap.hpp"
#include "world/wilds.hpp"
#include "world/wilds_population.hpp"

namespace zt::ow_wilds {

namespace {

using state::Json;
using overworld::talk::later;
using NPCRef = std::shared_ptr<const world::NPC>;


// Missing keys, wrong types and non-objects all read as an empty string, so a stored quest with no
// status never equals "active", "found" or "done".
std::string str(const Json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// A [a, b] pair of integers, as stored for chunks and spots.
std::optional<std::pair<std::int64_t, std::int64_t>> pair_of(const Json& j, const char* key) {
    if (!j.is_object()) return std::nullopt;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2) return std::nullopt;
    if (!(*it)[0].is_number_integer() || !(*it)[1].is_number_integer()) return std::nullopt;
    return std::pair{(*it)[0].get<std::int64_t>(), (*it)[1].get<std::int64_t>()};
}

// An unknown card id is shown as the id itself; for example ("abc", true) gives "HOLO abc".
std::string card_name(const std::string& cid, bool holo) {
    const cards::CardDef* c = cards::CARDS.find(cid);
    return (holo ? "HOLO " : "") + (c ? c->name : cid);
}

// Assumes chunk and k are set, as act_wild_quest checks. For example, chunk (3, -2) and k 1 give
// "wq3_-2_1".
std::string quest_id(const world::NPC& n) {
    return "wq" + std::to_string(n.extra.chunk->first) + "_" + std::to_string(n.extra.chunk->second) + "_" +
           std::to_string(*n.extra.k);
}

// A canonical decimal integer, nothing before or after it.
std::optional<std::int64_t> parse_int(std::string_view s) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || std::to_string(v) != s) return std::nullopt;
    return v;
}

// A delivery, or any unknown type, is never complete here; intercept_talk handles deliveries at
// the recipient.
bool complete(const state::GameState& st, const Json& q) {
    const std::string type = str(q, "type");
    if (type == "fetch") return str(q, "status") == "found";
    if (type == "duel") {
        const std::string target = str(q, "target_id");
        return !target.empty() && st.defeated.contains(target);
    }
    if (type == "show") {
        const std::string cid = str(q, "cid");
        return cards::CARDS.contains(cid) && st.owned(cid) >= 1;
    }
    return false;   // a delivery ends at its recipient
}

// Any type other than fetch, duel or deliver gets the "show" lines.
std::vector<std::string> offer_lines(const Json& q) {
    const std::string type = str(q, "type");
    if (type == "fetch")
        return {"Oh no, oh no... I dropped my " + str(q, "item") + " somewhere around " + str(q, "target_place") + ".",
                "I'd go look myself, but the duelists out there are way too tough for me."};
    if (type == "duel")
        return {"There's a duelist at " + str(q, "target_place") + " called " + str(q, "target_name") + ".",
                "They beat me SO badly. Could you show them how it's done?"};
    if (type == "deliver")
        return {"I need this " + str(q, "item") + " delivered to " + str(q, "target_name") + " at " +
                    str(q, "target_place") + ".",
                "I can't leave my post. Would you take it?"};
    return {"I've never seen a " + card_name(str(q, "cid"), false) + " card up close!",
            "If you have one, could you show me? I'd make it worth your while."};
}

// Only reached when complete is true, which never holds for a delivery, so the last branch serves
// the "show" type.
std::vector<std::string> thanks_lines(const Json& q) {
    const std::string type = str(q, "type");
    if (type == "fetch") return {"My " + str(q, "item") + "! You found it!", "Here, take this. You earned it."};
    if (type == "duel") return {"You beat " + str(q, "target_name") + "?! Amazing!", "This is for you."};
    return {"Whoa, a real " + card_name(str(q, "cid"), false) + "!", "That made my day. Here's your reward."};
}

const std::vector<std::string> DONE_LINES = {
    "Thanks again! You're a legend out here.",
    "I tell everyone who walks by about you.",
    "Safe travels! Watch out for the tough duelists farther out.",
};

// Marks the stored quest done (in place, keeping its key order) and pays its reward.
void finish(Overworld& ow, const std::string& qid, std::vector<std::string> intro) {
    Json* q = ow.state.wild_quests.find(qid);
    if (!q || !q->is_object()) return;
    (*q)["status"] = "done";
    const Json reward = q->contains("reward") ? (*q)["reward"] : Json::object();
    give_reward(ow, reward, std::move(intro));
}

// The giver's talk once the quest is stored.
void follow_up(Overworld& ow, const world::NPC& n, const std::string& qid) {
    const Json* q = ow.state.wild_quests.find(qid);
    if (!q) return;
    if (str(*q, "status") == "done") {
        ow.say({flavour_rng().choice(DONE_LINES)}, n.name);
        return;
    }
    if (complete(ow.state, *q)) {
        // Only the id is captured; finish looks the quest up again when the dialog ends.
        ow.say(thanks_lines(*q), n.name, later(ow, [qid](Overworld& o) { finish(o, qid, {}); }));
        return;
    }
    ow.say({wilds::quest_text(*q)}, n.name);
}

// Returns nullptr unless the map is infinite and actually a WildMap, so callers can bail out on
// other maps.
const wilds::WildMap* wild_map(const Overworld& ow) {
    return ow.infinite() ? dynamic_cast<const wilds::WildMap*>(ow.map.get()) : nullptr;
}

// Records the pad under the player; true when it was new.
bool record_pad(Overworld& ow) {
    const int x = ow.player.x, y = ow.player.y;
    if (ow.map->tile(x, y) != '@') return false;
    const std::optional<std::string> key = wilds::warp_key_at(ow.map->id(), x, y, ow.state.world_seed);
    if (!key || !wilds::warp_name(*key, ow.state.world_seed)) return false;
    std::vector<std::string>& warps = ow.state.warps;
    if (std::find(warps.begin(), warps.end(), *key) != warps.end()) return false;
    warps.push_back(*key);
    return true;
}

}  // namespace

// The lines follow the order of the reward: tokens (only if given as an integer), the card as [id,
// holo?] if known, the furniture item if known, then the pack. For example,
// {"tokens":50,"pack":"p"} gives "You got 50 tokens!" and then the pack's name line, after which
// pack p opens. then runs after the packs.
void give_reward(Overworld& ow, const Json& reward, std::vector<std::string> intro, app::Callback then) {
    state::GameState& st = ow.state;
    std::vector<std::string> lines = std::move(intro);
    std::vector<std::string> packs;
    const std::int64_t tokens =
        reward.is_object() && reward.contains("tokens") && reward["tokens"].is_number_integer()
            ? reward["tokens"].get<std::int64_t>()
            : 0;
    st.tokens += tokens;
    if (tokens != 0) lines.push_back("You got " + std::to_string(tokens) + " tokens!");
    if (reward.is_object()) {
        if (auto it = reward.find("card"); it != reward.end() && it->is_array() && !it->empty() &&
                                           (*it)[0].is_string()) {
            const std::string cid = (*it)[0].get<std::string>();
            const bool holo = it->size() > 1 && (*it)[1].is_boolean() && (*it)[1].get<bool>();
            if (cards::CARDS.contains(cid)) {
                st.add_card(cid, 1, holo);
                lines.push_back("You got a " + card_name(cid, holo) + "!");
            }
        }
        const std::string item = str(reward, "item");
        if (furniture::known(item)) {
            st.add_item(item);
            lines.push_back("You got a " + std::string(furniture::name(item)) + "! Decorate your room with it.");
        }
        const std::string pack = str(reward, "pack");
        if (!pack.empty()) {
            packs.push_back(pack);
            lines.push_back("You got a " + decks::pack_name(pack, &st.flags) + "!");
        }
    }
    ow.sfx("medal");
    ow.say(lines, std::nullopt, later(ow, [packs, then](Overworld& o) { overworld::talk::open_packs(o, packs, then); }));
}

// Without a chunk and index the NPC just speaks its lines. A new quest is generated on each talk
// and stored only after the player accepts, so declining stores nothing.
void act_wild_quest(Overworld& ow, const world::NPC& n) {
    if (!n.extra.chunk || !n.extra.k) {
        ow.say(n.lines, n.name);
        return;
    }
    const std::string qid = quest_id(n);
    if (ow.state.wild_quests.contains(qid)) {
        follow_up(ow, n, qid);
        return;
    }
    const std::int64_t seed = ow.state.world_seed;
    Json q = wilds::make_quest(seed, *wilds::get_map(seed), n.extra.chunk->first, n.extra.chunk->second, *n.extra.k);
    if (!q.is_object()) {
        ow.say(n.lines, n.name);
        return;
    }
    const NPCRef np = std::make_shared<const world::NPC>(n);
    // The prompt text comes from the quest's reward, or from an empty object if it has none.
    const std::string prompt = "Reward: " + wilds::reward_text(q.value("reward", Json::object())) + ". Accept?";
    ow.say(offer_lines(q), n.name, later(ow, [np, q, qid, prompt](Overworld& o) {
        ui::yes_no(
            o.app, prompt,
            later(o,
                  [np, q, qid](Overworld& o2) {
                      // The stored record is a copy of the offered quest with status "active"
                      // added.
                      Json rec = q;
                      rec["status"] = "active";
                      o2.state.wild_quests.set(qid, rec);
                      o2.sfx("select");
                      // A "show" quest goes straight to follow_up, so if the card is already owned
                      // the reward is paid at once.
                      if (str(rec, "type") == "show") {
                          follow_up(o2, *np, qid);
                          return;
                      }
                      o2.say({"New quest: " + deckbuild::upper(str(rec, "title")),
                              "Check your QUESTS and MAP in the menu."});
                  }),
            later(o, [np](Overworld& o2) { o2.say({"Oh... okay. Come back if you change your mind."}, np->name); }));
    }));
}

// Returns true after starting the thanks for the first active delivery aimed at this NPC's id, and
// false when there is none.
bool intercept_talk(Overworld& ow, const world::NPC& n) {
    for (const auto& [qid, q] : ow.state.wild_quests) {
        if (str(q, "type") != "deliver" || str(q, "status") != "active" || str(q, "target_id") != n.id) continue;
        // The id is copied out of the loop binding because the callback runs later, after this
        // iteration has ended.
        const std::string id = qid;
        const std::string intro = n.name + " paid you for the delivery.";
        ow.say({"A " + str(q, "item") + " from " + str(q, "giver_place") + "? For me?",
                "Thank you! Take this for your trouble."},
               n.name, later(ow, [id, intro](Overworld& o) { finish(o, id, {intro}); }));
        return true;
    }
    return false;
}

// A trader needs both a trade id and an offer. Without them it only speaks its lines, or "Wanna
// trade?".
void act_wild_trade(Overworld& ow, const world::NPC& n) {
    if (!n.trade || !n.extra.offer) {
        ow.say(n.lines.empty() ? std::vector<std::string>{"Wanna trade?"} : n.lines, n.name);
        return;
    }
    const std::vector<std::string>& trades = ow.state.trades;
    if (std::find(trades.begin(), trades.end(), *n.trade) != trades.end()) {
        ow.say({"Pleasure doing business. I'm all traded out!"}, n.name);
        return;
    }
    const NPCRef np = std::make_shared<const world::NPC>(n);
    ow.say(n.lines.empty() ? std::vector<std::string>{"Wanna trade?"} : n.lines, n.name, later(ow, [np](Overworld& o) {
        std::weak_ptr<Overworld> w = o.weak_from_this();
        auto done = [w, np](std::optional<int> i) {
            auto o2 = w.lock();
            // Only accepting the single offer (index 0) records the trade. An empty optional is
            // unequal to 0, so cancelling records nothing.
            if (!o2 || i != 0) return;
            o2->state.trades.push_back(*np->trade);
            o2->say({"A fine deal!"}, np->name);
        };
        o.app.push(std::make_shared<trade::TradeScene>(o.app, np->name, std::vector<trade::TradeOffer>{*np->extra.offer},
                                                       done),
                   true);
    }));
}

// Region 0's champion is in Pixelbrook's Champion Dome; every other region's champion is in its
// hub. For example, with 3 of region k's medals the second page says "(3/5 so far)".
std::vector<std::string> gate_rule(const Overworld& ow, int k) {
    const std::int64_t seed = ow.state.world_seed;
    const std::size_t have = wilds::medals_in(ow.state, k).size();
    const std::string where =
        k == 0 ? std::string("the Champion Dome in Pixelbrook") : "the Dome in " + wilds::hub_name(seed, k);
    return {"Only the Champion of the " + wilds::region_name(seed, k) + " may pass.",
            "Win all 5 of this region's medals (" + std::to_string(have) + "/5 so far), then beat " +
                wilds::champion_name(seed, k) + " at " + where + "."};
}

// A gatekeeper with no region just speaks its lines.
void act_gatekeeper(Overworld& ow, const world::NPC& n) {
    if (!n.extra.region) {
        ow.say(n.lines, n.name);
        return;
    }
    const int k = *n.extra.region;
    const std::string next = wilds::hub_name(ow.state.world_seed, k + 1);
    // Gates below open_upto are open: if it returns 2, gates 0 and 1 let the player through.
    if (k < wilds::open_upto(ow.state.flags)) {
        ow.say({"The road is open, Champion! It leads to " + next + ".",
                "Duelists over there are tougher. Their Medal Leaders, too. Good luck!"},
               n.name);
        return;
    }
    std::vector<std::string> lines{"Halt! This gate stays sealed.", "Beyond it lies " + next + ", and a whole new region."};
    for (std::string& l : gate_rule(ow, k)) lines.push_back(std::move(l));
    ow.say(lines, n.name);
}

// The same rule pages as the gatekeeper's, but spoken without a speaker after the padlock line.
void locked_gate(Overworld& ow, int k) {
    std::vector<std::string> lines{"The gate is sealed with a heavy padlock."};
    for (std::string& l : gate_rule(ow, k)) lines.push_back(std::move(l));
    ow.say(lines);
}

// Scans the 3x3 block of chunks around the player. It adds each chunk's unopened cache as
// "cache:ci,cj", and each active fetch quest's spot as "wq:" followed by its id, when the target
// chunk is within one chunk of the player. Returns an empty map off the wild map.
world::TileMap<std::string> items_near(const Overworld& ow) {
    world::TileMap<std::string> out;
    const wilds::WildMap* wm = wild_map(ow);
    if (!wm) return out;
    const wilds::Coord at = wilds::chunk_of(ow.player.x, ow.player.y);
    const std::vector<std::string>& opened = ow.state.opened;
    for (std::int64_t ci = at.x - 1; ci <= at.x + 1; ++ci)
        for (std::int64_t cj = at.y - 1; cj <= at.y + 1; ++cj) {
            // Only the tile is kept: the cache may drop the chunk later.
            const std::optional<Point> cache = wm->chunk(ci, cj)->cache;
            if (!cache) continue;
            const std::string key = std::to_string(ci) + "," + std::to_string(cj);
            // This key is the form that dig parses and that state.opened stores.
            if (std::find(opened.begin(), opened.end(), key) == opened.end()) out[*cache] = "cache:" + key;
        }
    for (const auto& [qid, q] : ow.state.wild_quests) {
        if (str(q, "type") != "fetch" || str(q, "status") != "active") continue;
        const auto target = pair_of(q, "target_chunk");
        const auto spot = pair_of(q, "spot");
        // Bounded before the distance: a saved chunk may be the int64 minimum.
        if (!target || !spot || !wilds::chunk_in_bound(target->first, target->second)) continue;
        // This is a chunk distance: a target two chunks away in either axis is left out.
        if (std::abs(target->first - at.x) > 1 || std::abs(target->second - at.y) > 1) continue;
        // The spot coordinates are narrowed from int64 to int for the Point.
        out[Point{int(spot->first), int(spot->second)}] = "wq:" + qid;
    }
    return out;
}

// Takes the keys made by items_near. A cache key must hold two canonical integers and a chunk not
// yet opened. The chunk is recorded as opened before its loot is paid, so the same cache cannot be
// dug twice.
bool dig(Overworld& ow, const std::string& key) {
    state::GameState& st = ow.state;
    const std::string_view k = key;
    if (k.starts_with("cache:")) {
        const std::string_view ck = k.substr(6);
        const std::size_t comma = ck.find(',');
        if (comma == std::string_view::npos) return false;
        const auto ci = parse_int(ck.substr(0, comma));
        const auto cj = parse_int(ck.substr(comma + 1));
        if (!ci || !cj) return false;
        const std::string chunk_key(ck);
        if (std::find(st.opened.begin(), st.opened.end(), chunk_key) != st.opened.end()) return false;
        // The loot depends only on the world seed and the chunk coordinates.
        const wilds::Loot loot = wilds::cache_loot(st.world_seed, *ci, *cj);
        st.opened.push_back(chunk_key);
        st.tokens += loot.tokens;
        std::vector<std::string> lines{"You found a buried treasure cache!",
                                       "Inside: " + std::to_string(loot.tokens) + " tokens"};
        for (const auto& [cid, holo] : loot.cards) {
            st.add_card(cid, 1, holo);
            lines.push_back("...and a " + card_name(cid, holo) + "!");
        }
        ow.sfx("rare");
        ow.say(lines);
        return true;
    }
    if (k.starts_with("wq:")) {
        Json* q = st.wild_quests.find(k.substr(3));
        // Only a lost item can be found: a delivery marked found could never be handed over.
        if (!q || str(*q, "type") != "fetch" || str(*q, "status") != "active") return false;
        (*q)["status"] = "found";
        ow.sfx("rare");
        ow.say({"You found the " + str(*q, "item") + "! Bring it back to " + str(*q, "giver_place") + "."});
        return true;
    }
    return false;
}

// Announces only a pad that record_pad has just added, so warps.back() is that pad.
void on_step(Overworld& ow) {
    if (!record_pad(ow)) return;
    const std::string& key = ow.state.warps.back();
    ow.sfx("level");
    ow.say({"Warp point found: " + *wilds::warp_name(key, ow.state.world_seed) + "!",
            std::string("Stand on any warp pad and press ") + (inputs::PAD ? "A" : "Z") +
                " to travel to the warp points you've found."});
}

// Records the pad without the announcement, in case the step onto it did not, and then opens the
// world map in warp mode.
void use_pad(Overworld& ow) {
    record_pad(ow);
    ow.sfx("select");
    ow.app.push(std::make_shared<world_map::WorldMap>(ow.app, ow.shared_from_this(), true), true);
}

// An unknown key does nothing. The map loads inside the fade through a weak pointer, so an
// overworld that is gone by then is skipped. The player faces down, and the new map's music
// starts.
void warp_to(Overworld& ow, const std::string& key) {
    const std::optional<wilds::WarpDest> dest = wilds::warp_dest(key, ow.state.world_seed);
    if (!dest) return;
    ow.sfx("level");
    std::weak_ptr<Overworld> w = ow.weak_from_this();
    ow.app._run(
        [w, d = *dest] {
            if (auto o = w.lock()) {
                o->load_map(d.map, d.x, d.y, "down");
                audio::play_music(o->map->music());
            }
        },
        true, world_map::AQUA_FADE);
}

}  // namespace zt::ow_wilds
