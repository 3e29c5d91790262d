// Trade rules and the swap meet's offers on prepared collections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "cards/cards.hpp"
#include "collection/trade.hpp"
#include "state/state.hpp"
#include "world/world.hpp"

namespace {

using namespace zt;
using state::GameState;
using trade::Give;
using trade::TradeOffer;

// Each pair goes through add_card, while the deck is assigned as given, so a case can put copies
// in the deck without any checks.
GameState with_cards(const std::vector<std::pair<std::string, std::int64_t>>& cards,
                     const std::vector<std::string>& deck = {}) {
    GameState s;
    for (const auto& [cid, n] : cards) s.add_card(cid, n);
    s.deck = deck;
    return s;
}

TEST(TradePool, RowsKnownAndTheirNewestSetIsTheSetNeeded) {
    // The newest set among each row's cards, row by row.
    const std::vector<std::string> needed = {
        "bonus", "bonus", "bonus", "bonus", "bonus", "bonus", "bonus", "bonus", "bonus", "bonus",
        "base",  "bonus", "bonus", "bonus", "bonus", "bonus", "base",  "base",  "base",  "base",
        "base",  "base",  "base",  "boss",  "boss",  "boss",  "boss",  "boss"};
    ASSERT_EQ(trade::SAL_POOL.size(), needed.size());
    // A card's rank is the position of its set in cards::SETS, and a row's needed set is its
    // highest rank over the received card and every given card.
    auto rank = [](const std::string& cid) {
        const std::string& set = cards::CARDS.at(cid).set;
        return std::find(cards::SETS.begin(), cards::SETS.end(), set) - cards::SETS.begin();
    };
    for (std::size_t i = 0; i < needed.size(); ++i) {
        const TradeOffer& row = trade::SAL_POOL[i];
        SCOPED_TRACE(row.get);
        EXPECT_FALSE(row.foil);
        // Every row gives one or two entries, each of at least one copy, and no entry is a card of
        // kind "bit".
        ASSERT_TRUE(row.give.size() == 1 || row.give.size() == 2);
        auto newest = rank(row.get);
        for (const auto& [cid, n] : row.give) {
            EXPECT_GE(n, 1);
            EXPECT_NE(cards::CARDS.at(cid).kind, "bit");
            newest = std::max(newest, rank(cid));
        }
        EXPECT_EQ(cards::SETS[static_cast<std::size_t>(newest)], needed[i]);
    }
}

// Each fixed trade is offered by the roster person whose trade id it is, in known cards.
TEST(TradePool, FixedTradesBelongToTheirTradersAndNameRealCards) {
    // world::load has to run before world::npc can find the traders by their trade ids.
    world::load();
    ASSERT_EQ(trade::NPC_TRADES.size(), 3u);
    for (const auto& [tid, offer] : trade::NPC_TRADES) {
        SCOPED_TRACE(tid);
        const world::NPCPtr who = world::npc(tid);
        ASSERT_TRUE(who);
        EXPECT_EQ(who->trade, tid);
        EXPECT_TRUE(cards::CARDS.contains(offer.get));
        for (const auto& [cid, n] : offer.give) EXPECT_TRUE(cards::CARDS.contains(cid)) << cid;
    }
}

TEST(TradePool, SizesBySetsReleased) {
    // With only base released, the pool is row 10 followed by rows 16 to 22, which are exactly the
    // rows whose needed set is "base". Base plus bonus gives 23 rows, the 28 rows less the five
    // "boss" ones. All three sets give the whole pool in its order.
    const auto base = trade::sal_pool({"base"});
    ASSERT_EQ(base.size(), 8u);
    EXPECT_EQ(base[0], trade::SAL_POOL[10]);
    for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ(base[i], trade::SAL_POOL[15 + i]);
    EXPECT_EQ(trade::sal_pool({"base", "bonus"}).size(), 23u);
    EXPECT_EQ(trade::sal_pool({"base", "bonus", "boss"}), trade::SAL_POOL);
}

TEST(TradeOffers, SeededByWinsAndDrawnFromReleasedRows) {
    GameState s = with_cards({{"speed_run", 2}});
    const auto base = trade::sal_pool({"base"});
    std::vector<std::vector<TradeOffer>> seen;
    for (std::int64_t wins : {0, 1, 2, 5, 40}) {
        s.stats.set("wins", wins);
        // For a fixed state the offers are the same on every call: three distinct rows, all from
        // the released pool. Because at least one of the win counts gives a different draw from
        // wins 0, the win count feeds the draw.
        const auto offers = trade::sal_offers(s);
        EXPECT_EQ(offers, trade::sal_offers(s)) << "wins " << wins;
        ASSERT_EQ(offers.size(), 3u);
        for (const auto& o : offers) {
            EXPECT_EQ(std::count(offers.begin(), offers.end(), o), 1);
            EXPECT_NE(std::find(base.begin(), base.end(), o), base.end());
        }
        seen.push_back(offers);
    }
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [&](const auto& v) { return v != seen[0]; }), 0);

    // A save with no "wins" stat draws the same offers as one with zero wins.
    GameState none = with_cards({});
    none.stats.erase("wins");
    GameState zero = none;
    zero.stats.set("wins", 0);
    EXPECT_EQ(trade::sal_offers(none), trade::sal_offers(zero));

    GameState all = with_cards({});
    all.flags = {"champion", "champion_r1"};
    // With these flags set, each drawn offer must still be a row of SAL_POOL.
    for (const auto& o : trade::sal_offers(all))
        EXPECT_NE(std::find(trade::SAL_POOL.begin(), trade::SAL_POOL.end(), o), trade::SAL_POOL.end());
}

TEST(TradeOffers, HugeWinCountWrapsInsteadOfOverflowing) {
    GameState s = with_cards({});
    // Neither the largest int64 nor a negative win count stops the draw from giving three offers.
    s.stats.set("wins", std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(trade::sal_offers(s).size(), 3u);
    s.stats.set("wins", -7);
    EXPECT_EQ(trade::sal_offers(s).size(), 3u);
}

TEST(TradeOffers, HoloCandidatesAndTheFourthOffer) {
    // From this collection, holo_candidates lists blob_slime, star_fighter and puff_ball in that
    // order, and leaves out potion and bit_jump.
    GameState s = with_cards({{"puff_ball", 4}, {"star_fighter", 5}, {"blob_slime", 5}, {"potion", 3}});
    s.collection.set("bit_jump", 9);   // an edited save: bits never enter honestly
    EXPECT_EQ(trade::holo_candidates(s), (std::vector<std::string>{"blob_slime", "star_fighter", "puff_ball"}));

    s.stats.set("wins", 3);
    const auto offers = trade::sal_offers(s);
    ASSERT_EQ(offers.size(), 4u);
    const TradeOffer& holo = offers[3];
    EXPECT_TRUE(holo.foil);
    // The fourth offer asks for three plain copies of the very card it gives as a holo.
    EXPECT_EQ(holo.give, (Give{{holo.get, 3}}));
    const auto c = trade::holo_candidates(s);
    EXPECT_NE(std::find(c.begin(), c.end(), holo.get), c.end());

    // The pool sample comes first, so the three rows do not depend on the candidates.
    GameState plain = with_cards({{"potion", 3}});
    plain.stats.set("wins", 3);
    // The first three offers match those of a state with the same win count and no candidates, so
    // the holo offer is only appended after the pool draw.
    EXPECT_EQ(trade::sal_offers(plain), std::vector<TradeOffer>(offers.begin(), offers.begin() + 3));
}

TEST(TradeRules, CanTradeAndDeckLossOnCollections) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::int64_t>> have;
        std::vector<std::string> deck;
        Give give;
        bool can;
        // Worked cases: owning 3 kart_racer with 2 in the deck leaves 1 spare, so giving 2 takes 1
        // from the deck. Owning 4 puff_ball with 3 in the deck leaves 1 spare, so giving 3 takes
        // 2. "both pairs" takes 1 potion and 2 speed_run, a loss of 3. Bits and zero or negative
        // counts give a loss of 0.
        std::int64_t loss;   // beyond what is owned it counts the shortfall; never asked then
    };
    const std::vector<Case> cases = {
        {"enough, none in deck", {{"kart_racer", 2}}, {}, {{"kart_racer", 2}}, true, 0},
        {"one short", {{"kart_racer", 1}}, {}, {{"kart_racer", 2}}, false, 1},
        {"second pair short", {{"sword_elf", 1}, {"potion", 1}}, {}, {{"sword_elf", 1}, {"potion", 2}}, false, 1},
        {"spares cover it", {{"kart_racer", 4}}, {"kart_racer", "kart_racer"}, {{"kart_racer", 2}}, true, 0},
        {"one from the deck", {{"kart_racer", 3}}, {"kart_racer", "kart_racer"}, {{"kart_racer", 2}}, true, 1},
        {"holo upgrade, 3 in deck", {{"puff_ball", 4}}, {"puff_ball", "puff_ball", "puff_ball"}, {{"puff_ball", 3}},
         true, 2},
        {"both pairs from the deck", {{"potion", 2}, {"speed_run", 2}}, {"potion", "speed_run", "speed_run"},
         {{"potion", 2}, {"speed_run", 2}}, true, 3},
        {"named twice, enough", {{"potion", 3}}, {"potion"}, {{"potion", 2}, {"potion", 1}}, true, 1},
        {"named twice, short", {{"potion", 2}}, {}, {{"potion", 2}, {"potion", 1}}, false, 1},
        {"a bit handed over", {}, {}, {{"bit_jump", 2}}, false, 0},
        {"zero copies", {{"potion", 2}}, {}, {{"potion", 0}}, false, 0},
        {"negative copies", {{"potion", 2}}, {}, {{"potion", -1}}, false, 0},
        {"unknown card", {}, {}, {{"no_such_card", 1}}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameState s = with_cards(c.have, c.deck);
        EXPECT_EQ(trade::can_trade(s, c.give), c.can);
        EXPECT_EQ(trade::deck_loss(s, c.give), c.loss);
    }
}

TEST(TradeRules, HoloUpgradeTakesPlainCopiesFirst) {
    GameState s;
    s.add_card("puff_ball", 2);
    s.add_card("puff_ball", 2, true);
    s.deck = {"puff_ball", "bit_jump", "puff_ball", "puff_ball"};
    // There are 4 copies with 3 of them in the deck, which leaves 1 spare; giving 3 therefore
    // takes 2 deck copies.
    ASSERT_EQ(trade::deck_loss(s, {{"puff_ball", 3}}), 2);
    ASSERT_TRUE(trade::do_trade(s, {{"puff_ball", 3}}, "puff_ball", true));
    // The trade takes both plain copies first and then one holo, and adds one holo: 4 - 3 + 1 = 2
    // owned, and 2 - 1 + 1 = 2 holo.
    EXPECT_EQ(s.owned("puff_ball"), 2);
    EXPECT_EQ(s.foil_count("puff_ball"), 2);
    // The deck lost its first copies and did not take the new one.
    EXPECT_EQ(s.deck, (std::vector<std::string>{"bit_jump", "puff_ball"}));
    EXPECT_EQ(s.stats.value_or("trades", 0), 1);
    // A newly created stat key ends up last in the order of stats.
    EXPECT_EQ(s.stats.begin()[static_cast<std::ptrdiff_t>(s.stats.size() - 1)].first, "trades");
}

TEST(TradeRules, TradeMovesCardsAndCountsIt) {
    // Giving 2 of the 3 potions, all of which are in the deck, removes two deck potions; the only
    // speed_run goes from the deck as well, which leaves {"potion"}.
    GameState s = with_cards({{"potion", 3}, {"speed_run", 1}}, {"potion", "potion", "potion", "speed_run"});
    s.stats.set("trades", 4);
    ASSERT_TRUE(trade::do_trade(s, {{"potion", 2}, {"speed_run", 1}}, "save_point", false));
    EXPECT_EQ(s.owned("potion"), 1);
    EXPECT_EQ(s.owned("speed_run"), 0);
    EXPECT_EQ(s.owned("save_point"), 1);
    EXPECT_EQ(s.foil_count("save_point"), 0);
    EXPECT_EQ(s.deck, (std::vector<std::string>{"potion"}));
    EXPECT_EQ(s.stats.value_or("trades", 0), 5);
}

TEST(TradeRules, RefusedTradeChangesNothing) {
    const std::vector<std::pair<const char*, Give>> refused = {
        {"second pair short", {{"potion", 2}, {"speed_run", 3}}},
        {"named twice", {{"potion", 2}, {"potion", 2}}},
        {"a bit for free", {{"bit_jump", 3}}},
        {"bit after a real pair", {{"potion", 1}, {"bit_blast", 1}}},
    };
    for (const auto& [what, give] : refused) {
        SCOPED_TRACE(what);
        GameState s = with_cards({{"potion", 3}, {"speed_run", 1}}, {"potion", "potion", "speed_run"});
        // The full to_text snapshot shows that a refused trade changes nothing. In "bit after a
        // real pair", the valid first pair is not applied either.
        const std::string before = s.to_text();
        EXPECT_FALSE(trade::do_trade(s, give, "tractor_beam", false));
        EXPECT_EQ(s.to_text(), before);
    }
}

}  // namespace
