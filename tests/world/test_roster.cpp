/*
 * Tests for the game's roster of people, which the suite loads once and every test then reads from
 * the shared NPCS list. ids_on builds a bare game state holding a given number of medals and lists
 * who npc_on places on a map. The tests check the roster's size, order and tile placement, and who
 * appears or leaves as medals are won. They also check the trainer builder's defaults and deck
 * seeds, the leader and champion rewards, and that every referenced pack, item, card and required
 * person exists. The last test checks that every spoken line uses only glyphs the font has and
 * wraps to at most three lines.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "state/furniture.hpp"
#include "shell/gfx.hpp"
#include "state/state.hpp"
#include "world/roster.hpp"
#include "world/world.hpp"

using namespace zt;
using namespace zt::world;

namespace {

class Roster : public ::testing::Test {
protected:
    // Runs load() once for the whole suite, before any test reads NPCS, MAPS or npc().
    static void SetUpTestSuite() { load(); }
};

// Fills a fresh GameState with medals placeholder medal names ("A", "B", "C" for medals = 3), so
// the cases differ only in how many medals are held. Returns the ids npcs_on yields for that map,
// in the order it yields them.
std::vector<std::string> ids_on(std::string_view map, int medals) {
    state::GameState s;
    for (int i = 0; i < medals; ++i) s.medals.push_back(std::string(1, static_cast<char>('A' + i)));
    std::vector<std::string> out;
    for (const NPCPtr& n : npcs_on(map, s)) out.push_back(n->id);
    return out;
}

bool has(const std::vector<std::string>& v, std::string_view id) {
    return std::find(v.begin(), v.end(), id) != v.end();
}

}  // namespace

// Pins the roster at 63 entries, with fixed ids at the front, at index 32/33 and at the back.
// Every id and every (map, x, y) must be unique. Anyone on a map known to MAPS must stand on a
// non-solid tile, and npc() must give nullptr for an unknown id.
TEST_F(Roster, CountsOrderAndTiles) {
    ASSERT_EQ(NPCS.size(), 63u);
    EXPECT_EQ(NPCS.front()->id, "mom");
    EXPECT_EQ(NPCS[32]->id, "max_score");
    EXPECT_EQ(NPCS[33]->id, "crew1");
    EXPECT_EQ(NPCS.back()->id, "gp_champ");
    std::set<std::string> ids;
    std::map<std::string, int> per_map;
    std::set<std::tuple<std::string, int, int>> tiles;
    for (const NPCPtr& n : NPCS) {
        EXPECT_TRUE(ids.insert(n->id).second) << n->id;
        ++per_map[n->map];
        // The two guards never stand together, so they may not share a tile either way.
        EXPECT_TRUE(tiles.insert({n->map, n->x, n->y}).second) << n->id;
        if (MapPtr m = MAPS.find(n->map)) {
            EXPECT_FALSE(m->solid(n->x, n->y)) << n->id;
        }
    }
    // These five per-map counts add up to 37 of the 63, so the other people are on maps not listed
    // here.
    EXPECT_EQ(per_map["town"], 14);
    EXPECT_EQ(per_map["card_shop"], 4);
    EXPECT_EQ(per_map["beach"], 8);
    EXPECT_EQ(per_map["mall"], 6);
    EXPECT_EQ(per_map["cardcon"], 5);
    EXPECT_EQ(npc("nobody"), nullptr);
}

// Each case gives a medal count and who should be in town. Both crew members stay for 0 and 1
// medals and are gone from 2. The first guard stays through 4 medals, and at 5 only guard2 stands.
// A count of 3 is not sampled.
TEST_F(Roster, PeopleComeAndGoWithMedals) {
    struct Case {
        int medals;
        bool crew, guard, guard2;
    };
    for (Case c : {Case{0, true, true, false}, Case{1, true, true, false}, Case{2, false, true, false},
                   Case{4, false, true, false}, Case{5, false, false, true}}) {
        auto town = ids_on("town", c.medals);
        EXPECT_EQ(has(town, "crew1"), c.crew) << c.medals;
        EXPECT_EQ(has(town, "crew2"), c.crew) << c.medals;
        EXPECT_EQ(has(town, "guard"), c.guard) << c.medals;
        EXPECT_EQ(has(town, "guard2"), c.guard2) << c.medals;
    }
}

TEST_F(Roster, BuildersAndSeeds) {
    // With empty optional arguments, trainer() supplies the default lose line, a seed of
    // deck_seed(id), an 80-token reward, the title "Duelist" and no action.
    const NPC t = trainer("x", "town", 1, 1, "X", {}, {"JUMP"}, 1, {}, {}, {});
    EXPECT_EQ(t.lose_lines, std::vector<std::string>{"Better luck next time!"});
    EXPECT_EQ(t.battle->seed, deck_seed("x"));
    EXPECT_EQ(t.battle->reward->tokens, 80);
    EXPECT_EQ(t.title, "Duelist");
    EXPECT_FALSE(t.action);
    // An explicit .seed option overrides the id-derived seed, even when it is 0.
    EXPECT_EQ(trainer("x", "town", 1, 1, "X", {}, {"JUMP"}, 1, {}, {}, {}, {.seed = 0}).battle->seed, 0);
    // Every battling roster entry has a seed in 0..65535. All of them except max_score use
    // deck_seed of their own id, and max_score is pinned to 999 below.
    for (const NPCPtr& n : NPCS) {
        if (!n->battle) continue;
        EXPECT_GE(n->battle->seed, 0);
        EXPECT_LE(n->battle->seed, 65535);
        if (n->id != "max_score") {
            EXPECT_EQ(n->battle->seed, deck_seed(n->id)) << n->id;
        }
    }
    EXPECT_EQ(npc("max_score")->battle->seed, 999);
    // deck_seed depends only on the characters of the id, not on how the string was built.
    EXPECT_EQ(deck_seed("kid_timmy"), deck_seed(std::string("kid_") + "timmy"));
}

TEST_F(Roster, LeadersChampionsAndRewards) {
    // Each tuple pairs a leader with the single trainee they require and the medal they award,
    // which is also their only genre. All five share power 3, 4 prizes, 300 tokens, pack_base
    // given both as pack and in packs, and one need line.
    for (auto [leader_id, trainee, medal] :
         {std::tuple{"coach_brick", "hall_hank", "JUMP"}, {"dj_nova", "arcade_ricky", "BLAST"},
          {"prof_tetra", "bookworm_bea", "BRAIN"}, {"sir_lance", "dice_dex", "QUEST"},
          {"madame_gloom", "ghost_gus", "SPOOK"}}) {
        const NPCPtr l = npc(leader_id);
        ASSERT_TRUE(l && l->battle);
        EXPECT_EQ(l->requires_, std::vector<std::string>{trainee});
        EXPECT_EQ(l->battle->medal, medal);
        EXPECT_EQ(l->battle->genres, std::vector<std::string>{medal});
        EXPECT_TRUE(l->battle->leader);
        EXPECT_EQ(l->battle->power, 3);
        EXPECT_EQ(l->battle->prizes, 4);
        EXPECT_EQ(l->battle->reward->tokens, 300);
        EXPECT_EQ(l->battle->reward->pack, "pack_base");
        EXPECT_EQ(l->battle->reward->packs, std::vector<std::string>{"pack_base"});
        EXPECT_EQ(l->lose_lines, std::vector<std::string>{"Train hard and come back. My door is always open!"});
        EXPECT_EQ(l->need_lines.size(), 1u);
    }
    // tide_king departs from the leader pattern: 400 tokens, no single pack but two bonus packs, a
    // trophy item and a card gift, three requirements and the generic lose line.
    const NPCPtr tide = npc("tide_king");
    EXPECT_EQ(tide->battle->reward->tokens, 400);
    EXPECT_FALSE(tide->battle->reward->pack);
    EXPECT_EQ(tide->battle->reward->packs, (std::vector<std::string>{"pack_bonus", "pack_bonus"}));
    EXPECT_EQ(tide->battle->reward->item, "tide_trophy");
    EXPECT_EQ(tide->battle->reward->cards, (std::vector<CardGift>{CardGift{"healer_cleric", true}}));
    EXPECT_TRUE(tide->battle->leader);
    EXPECT_EQ(tide->requires_.size(), 3u);
    EXPECT_EQ(tide->lose_lines, std::vector<std::string>{"Better luck next time!"});
    const NPCPtr ace = npc("gp_champ");
    EXPECT_EQ(ace->requires_, (std::vector<std::string>{"qual_ada", "qual_bo", "qual_cy"}));
    EXPECT_EQ(ace->battle->reward->cards, (std::vector<CardGift>{CardGift{"boss_arena", true}}));
    const NPCPtr max = npc("max_score");
    EXPECT_TRUE(max->battle->champion);
    EXPECT_FALSE(max->battle->leader);
    EXPECT_EQ(max->battle->region, 0);
    EXPECT_EQ(max->lines.size(), 4u);
    EXPECT_EQ(max->win_lines.size(), 3u);
    EXPECT_EQ(npc("old_lady")->extra.fixed, "ruth_pie");
    EXPECT_EQ(npc("bart")->trade, "bart");
    EXPECT_EQ(npc("bart")->lines.size(), 1u);
    EXPECT_TRUE(npc("mom")->lines.empty());
}

TEST_F(Roster, NamedIdsExist) {
    // Cross-checks each battle reward against the other tables: packs against decks::PACKS, an
    // item by looking it up in furniture without throwing, cards against cards::CARDS, and each
    // required id against the roster.
    for (const NPCPtr& n : NPCS) {
        if (!n->battle || !n->battle->reward) continue;
        const Reward& r = *n->battle->reward;
        if (r.pack) {
            EXPECT_TRUE(decks::PACKS.contains(*r.pack)) << n->id;
        }
        for (const std::string& p : r.packs) EXPECT_TRUE(decks::PACKS.contains(p)) << n->id;
        if (r.item) {
            EXPECT_NO_THROW(furniture::item(*r.item)) << n->id;
        }
        for (const CardGift& c : r.cards) EXPECT_TRUE(cards::CARDS.contains(c.id)) << n->id;
        for (const std::string& req : n->requires_) EXPECT_TRUE(npc(req)) << n->id;
    }
}

TEST_F(Roster, EveryLineDrawsAndFitsOnePage) {
    for (const NPCPtr& n : NPCS) {
        std::vector<std::string> all;
        // Gathers all five line lists, so greetings, win, after, lose and need lines are all
        // checked alike.
        for (const auto* list : {&n->lines, &n->win_lines, &n->after_lines, &n->lose_lines, &n->need_lines})
            all.insert(all.end(), list->begin(), list->end());
        for (const std::string& line : all) {
            std::string bare = line;
            // Each "{name}" (six characters) becomes "KIRO" before the glyph check; the loop
            // searches again from the start until none is left.
            for (std::size_t at; (at = bare.find("{name}")) != std::string::npos;) bare.replace(at, 6, "KIRO");
            for (char ch : bare)
                EXPECT_TRUE(ch == ' ' || gfx::FONT.masks.contains(static_cast<unsigned char>(ch)))
                    << n->id << ": '" << ch << "' in " << line;
            // A long player name (twelve wide letters) still leaves the line on one page.
            std::string longest = line;
            for (std::size_t at; (at = longest.find("{name}")) != std::string::npos;)
                longest.replace(at, 6, "WWWWWWWWWWWW");
            // 352 is the wrap width passed to the font; a line with a twelve-W name may take up to
            // three wrapped lines. Double spaces are rejected as well.
            EXPECT_LE(gfx::FONT.wrap(longest, 352).size(), 3u) << n->id << ": " << line;
            EXPECT_EQ(line.find("  "), std::string::npos) << n->id;
        }
    }
}
