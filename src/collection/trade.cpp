/*
 * Holds the fixed trade tables and the rules that check and apply a trade to the player's state.
 * sal_offers filters SAL_POOL through sal_pool by the released sets, draws up to three rows with a
 * generator seeded from the win count, then may append a holo upgrade taken from holo_candidates.
 * can_trade adds up each card's copies over its pairs with totals before comparing them to the
 * owned counts. do_trade calls can_trade first, so removals run only when the whole offer holds.
 * deck_loss uses the same totals to predict how many deck copies a trade strips.
 */
#include "collection/trade.hpp"

#include <algorithm>
#include <cstddef>

#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "platform/rng.hpp"
#include "state/state.hpp"

namespace zt::trade {

// clang-format off
const std::map<std::string, TradeOffer, std::less<>> NPC_TRADES = {
    {"ollie",   {{{"speed_run", 2}},                    "option_pod"}},
    {"bart",    {{{"potion", 2}},                       "wisp_lantern"}},
    {"marisol", {{{"maze_ghost", 2}, {"night_bat", 1}}, "phantom_cat"}},
};

// sal_pool keeps this order and sal_offers samples from the result, so reordering rows can change
// which offers a given win count produces.
const std::vector<TradeOffer> SAL_POOL = {
    // give                                              get
    {{{"kart_racer", 2}},                                "dino_pal"},
    {{{"galaxy_bug", 2}},                                "vector_ship"},
    {{{"block_dropper", 2}},                             "puzzle_gem"},
    {{{"blob_slime", 2}},                                "mimic_chest"},
    {{{"pixel_zombie", 2}},                              "wisp_lantern"},
    {{{"pipe_plumber", 2}},                              "shell_trooper"},
    {{{"star_fighter", 2}},                              "option_pod"},
    {{{"maze_muncher", 2}},                              "mine_sweeper"},
    {{{"sword_elf", 1}, {"potion", 2}},                  "healer_cleric"},
    {{{"bone_rattler", 2}, {"maze_ghost", 1}},           "phantom_cat"},
    {{{"speed_run", 3}},                                 "cheat_device"},
    {{{"potion", 2}, {"speed_run", 1}},                  "save_point"},
    {{{"space_rock", 2}},                                "low_gravity"},
    {{{"puff_ball", 2}},                                 "lava_level"},
    {{{"pixel_invader", 2}},                             "bonus_round"},
    {{{"night_bat", 2}},                                 "haunted_hall"},
    {{{"blob_slime", 2}, {"maze_ghost", 1}},             "king_slime"},
    {{{"kart_racer", 2}, {"frog_hopper", 1}},            "punch_champ"},
    {{{"galaxy_bug", 2}, {"pong_paddle", 1}},            "run_gunner"},
    {{{"night_bat", 2}, {"bone_rattler", 1}},            "cursed_cart"},
    {{{"maze_muncher", 2}, {"pixel_snake", 1}},          "brick_breaker"},
    {{{"sword_elf", 2}, {"blob_slime", 1}},              "whip_hunter"},
    {{{"potion", 2}, {"speed_run", 2}},                  "tractor_beam"},
    {{{"pipe_plumber", 2}, {"shell_trooper", 1}},        "jetpack_kid"},
    {{{"space_rock", 2}, {"star_fighter", 1}},           "core_cannon"},
    {{{"dungeon_knight", 2}},                            "minotaur"},
    {{{"cursed_cart", 2}},                               "glitch_king"},
    {{{"block_dropper", 2}, {"speed_run", 1}},           "turbo_button"},
};
// clang-format on

namespace {

// False for an id missing from CARDS, so a row naming an unknown card is never offered.
bool in_sets(const std::vector<std::string>& sets, const std::string& cid) {
    const cards::CardDef* c = cards::CARDS.find(cid);
    return c && std::find(sets.begin(), sets.end(), c->set) != sets.end();
}

// An unknown id counts as not a bit.
bool is_bit(const std::string& cid) {
    const cards::CardDef* c = cards::CARDS.find(cid);
    return c && c->kind == "bit";
}

// The copies asked of each card over all its pairs, in order of first appearance.
std::vector<std::pair<std::string, std::int64_t>> totals(const Give& give) {
    // Linear search keeps first-appearance order: {{"potion",2},{"speed_run",1},{"potion",1}}
    // gives {{"potion",3},{"speed_run",1}}.
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (const auto& [cid, n] : give) {
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == cid; });
        if (it == out.end()) out.emplace_back(cid, n);
        else it->second += n;
    }
    return out;
}

}  // namespace

std::vector<TradeOffer> sal_pool(const std::vector<std::string>& sets) {
    std::vector<TradeOffer> out;
    for (const TradeOffer& row : SAL_POOL) {
        bool ok = in_sets(sets, row.get);
        // Every given card and the received card must all be in the sets; one miss drops the row.
        for (const auto& [cid, n] : row.give) ok = ok && in_sets(sets, cid);
        if (ok) out.push_back(row);
    }
    return out;
}

std::vector<std::string> holo_candidates(const state::GameState& state) {
    // A loaded save is not checked for bits in the collection, so test the kind here.
    std::vector<std::pair<std::string, std::int64_t>> many;
    for (const auto& [cid, n] : state.collection)
        if (n >= 4 && cards::CARDS.contains(cid) && !is_bit(cid)) many.emplace_back(cid, n);
    // Higher count first, then card id: counts a=5, b=7, c=5 give b, a, c.
    std::stable_sort(many.begin(), many.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return a.first < b.first;
    });
    std::vector<std::string> out;
    for (auto& e : many) out.push_back(std::move(e.first));
    return out;
}

std::vector<TradeOffer> sal_offers(const state::GameState& state) {
    // Unsigned on purpose: an edited save's huge win count must wrap, not overflow.
    const auto wins = static_cast<std::uint64_t>(state.stats.value_or("wins", 0));
    // Same win count, same seed, same offers: 2 wins seed 2*7919+13 = 15851, so the offers only
    // change after another win.
    Rng rng(wins * 7919u + 13u);

    const std::vector<TradeOffer> pool = sal_pool(decks::released_sets(state.flags));
    // Asks for no more rows than the filtered pool holds, so a small or empty pool gives all of
    // it.
    std::vector<TradeOffer> offers = rng.sample(pool, std::min<std::size_t>(3, pool.size()));

    const std::vector<std::string> many = holo_candidates(state);
    if (!many.empty()) {
        // Drawn after the sample from the same generator, so it too is fixed by the win count.
        const std::string cid = rng.choice(many);
        // Three plain copies of the card buy one holo copy of the same card.
        offers.push_back(TradeOffer{{{cid, 3}}, cid, true});
    }
    return offers;
}

bool can_trade(const state::GameState& state, const Give& give) {
    // Checked per pair before summing, so a zero or negative count cannot lower another pair's
    // total and slip through.
    for (const auto& [cid, n] : give)
        if (n < 1 || is_bit(cid)) return false;
    for (const auto& [cid, n] : totals(give))
        if (state.owned(cid) < n) return false;
    return true;
}

std::int64_t deck_loss(const state::GameState& state, const Give& give) {
    std::int64_t loss = 0;
    for (const auto& [cid, n] : totals(give)) {
        // Deck copies beyond what remains after giving are lost: own 3, 2 in deck, give 2 leaves
        // 1, so the loss is 2-1 = 1; owning 5 gives 0.
        const std::int64_t in_deck = std::count(state.deck.begin(), state.deck.end(), cid);
        loss += std::max<std::int64_t>(0, in_deck - (state.owned(cid) - n));
    }
    return loss;
}

bool do_trade(state::GameState& state, const Give& give, const std::string& get, bool foil) {
    if (!can_trade(state, give)) return false;
    // Checked above, so every removal succeeds: the trade happens whole.
    for (const auto& [cid, n] : give) state.remove_card(cid, n);
    state.add_card(get, 1, foil);
    state.stats["trades"] += 1;
    return true;
}

}  // namespace zt::trade
