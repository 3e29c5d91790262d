#pragma once
// Card trades: the offer record, the swap meet's pool and offers, and the trade rules on
// the player's state. The trade screen is collection/trade_scene.hpp.
//
// A trade is all or nothing: can_trade checks the whole offer (each card's copies added
// up over its pairs, bit cards refused), and do_trade changes the state only when it holds.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zt::state {
struct GameState;
}

namespace zt::trade {

// (card id, copies) handed over.
using Give = std::vector<std::pair<std::string, int>>;

struct TradeOffer {
    Give give;          // one or two pairs in every table
    std::string get;    // the card received, one copy
    bool foil = false;  // whether that copy is holo
    bool operator==(const TradeOffer&) const = default;
};

// The three fixed one-time trades by the trader's trade id ("ollie", "bart", "marisol");
// offered whatever sets are out.
extern const std::map<std::string, TradeOffer, std::less<>> NPC_TRADES;

// The swap meet's 28 rows in their fixed order; none holo. A row can be offered once its
// received card and every card handed over belong to released sets.
extern const std::vector<TradeOffer> SAL_POOL;

// The rows of SAL_POOL whose cards are all in the given sets, in table order.
std::vector<TradeOffer> sal_pool(const std::vector<std::string>& sets);

// The cards the swap meet offers to upgrade to holo: not bits, owned 4 or more times;
// the highest count first, ties by card id.
std::vector<std::string> holo_candidates(const state::GameState& state);

// The swap meet's offers: three pool rows drawn by a generator seeded by the win count,
// then, when the player owns a card 4 or more times, 3 of it for 1 holo copy.
std::vector<TradeOffer> sal_offers(const state::GameState& state);

// Whether the whole offer can be given: every count at least 1, no bit card, and for each
// card the copies asked over all its pairs no more than the copies owned.
bool can_trade(const state::GameState& state, const Give& give);

// How many copies the trade takes out of the current deck.
std::int64_t deck_loss(const state::GameState& state, const Give& give);

// Hands over give, adds one copy of get (holo when foil) and counts the trade in the
// statistics. False, with nothing changed, when can_trade refuses the offer.
bool do_trade(state::GameState& state, const Give& give, const std::string& get, bool foil);

}  // namespace zt::trade
