/*
 * Exercises deck rules and deck generation: starter decks, validate's refusal messages and their
 * order, and build_deck's legality, repeatability and shape across genres, power levels, set
 * choices and seeds. It also covers how champion flags release sets, how pack ids resolve, and how
 * boosters open. ScriptedRng replaces the random source with a queue of raw words, so booster
 * tests fix every draw and can check that exactly the scripted draws were used. Small helpers
 * count cards by id or kind and join decks, so refusal cases read as sums of repeated cards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "cards/decks.hpp"
#include "world/wilds.hpp"

using namespace zt;
using namespace zt::decks;

namespace {

// Plays back raw 64-bit words so a test decides every draw; fails loudly when it runs dry.
class ScriptedRng : public Rng {
public:
    // The seed given to the base is irrelevant here; every draw comes from next below.
    ScriptedRng() : Rng(0) {}
    std::uint64_t next() override {
        // Throwing makes an extra draw fail the test instead of going unnoticed. Leftover words
        // are caught separately by checking words.empty().
        if (words.empty()) throw std::runtime_error("script ran out of draws");
        std::uint64_t w = words.front();
        words.pop_front();
        return w;
    }
    // uniform() returns the first multiple of 2^-53 at or above v.
    ScriptedRng& u(double v) {
        // Puts ceil(v·2^53) in the top 53 bits of the word. For example, v = 0.125 gives 2^50 <<
        // 11 = 2^61. Rounding up keeps boundary cases on the intended side: 0.2499 stays below
        // 0.25, while 0.25 stays at 0.25.
        words.push_back(static_cast<std::uint64_t>(std::ceil(v * 0x1p53)) << 11);
        return *this;
    }
    // A pick below n returns k: a large word is never rejected.
    ScriptedRng& pick(std::uint64_t k, std::uint64_t n) {
        // The word modulo n is k, as long as k < n. For example, pick(21, 24) pushes 21 + 24·2^40.
        words.push_back(k + n * (std::uint64_t(1) << 40));
        return *this;
    }
    std::deque<std::uint64_t> words;
};

std::map<std::string, int> count_ids(const Deck& d) {
    std::map<std::string, int> m;
    for (const auto& id : d) ++m[id];
    return m;
}

// Looks each id up with cards::get, so an unknown id throws.
int count_kind(const Deck& d, std::string_view kind) {
    return static_cast<int>(std::count_if(d.begin(), d.end(), [&](const std::string& id) {
        return cards::get(id).kind == kind;
    }));
}

Deck repeat(const std::string& id, int n) { return Deck(static_cast<std::size_t>(n), id); }
// Takes a by value, so neither operand changes, and b is appended after a.
Deck operator+(Deck a, const Deck& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The empty choice is still passed on; the legality test reads it as no set restriction.
const std::vector<std::vector<std::string>> SET_CHOICES = {
    {}, {"base"}, {"base", "bonus"}, {"base", "boss"}, {"base", "bonus", "boss"},
};

}  // namespace

// ---- Starters and deck rules ----------------------------------------------------------

TEST(Decks, StartersAreLegal) {
    // STARTERS iterates in the order jump, blast, spook, and offers at and find like CARDS.
    ASSERT_EQ(STARTERS.size(), 3u);
    std::vector<std::string> keys;
    for (const Starter& s : STARTERS) {
        keys.push_back(s.key);
        EXPECT_EQ(s.cards.size(), 30u) << s.key;
        EXPECT_EQ(validate(s.cards), "") << s.key;
        // The mascot is always the deck's first card.
        EXPECT_EQ(s.mascot, s.cards.front());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"jump", "blast", "spook"}));
    const Starter& jump = STARTERS.at("jump");
    EXPECT_EQ(jump.name, "Jump Start");
    EXPECT_EQ(jump.desc, "JUMP + QUEST. Sturdy heroes that hit hard.");
    EXPECT_EQ(count_ids(jump.cards)["bit_jump"], 8);
    EXPECT_EQ(jump.cards[3], "super_plumber");
    EXPECT_EQ(STARTERS.at("spook").name, "Night Mode");
    EXPECT_EQ(STARTERS.find("brain"), nullptr);
}

TEST(Decks, ValidateRefusals) {
    const Deck legal = STARTERS.at("jump").cards;
    Deck short_deck = legal;
    short_deck.pop_back();
    // The message reports the deck's current size.
    EXPECT_EQ(validate(short_deck), "A deck needs exactly 30 cards (29 now).");
    EXPECT_EQ(validate({}), "A deck needs exactly 30 cards (0 now).");
    EXPECT_EQ(validate(legal + Deck{"potion"}), "A deck needs exactly 30 cards (31 now).");

    // The message uses the card's display name, not its id.
    EXPECT_EQ(validate(repeat("pipe_plumber", 4) + repeat("bit_jump", 26)), "Max 3 copies of Pipe Plumber.");
    // The first card over the limit by first appearance, not the first to reach four copies
    // and not catalogue order.
    const Deck mixed = Deck{"potion"} + repeat("pipe_plumber", 4) + repeat("potion", 3) + repeat("bit_jump", 22);
    EXPECT_EQ(validate(mixed), "Max 3 copies of Health Potion.");
    // Bits are exempt.
    EXPECT_EQ(validate(repeat("pipe_plumber", 3) + repeat("bit_jump", 20) + repeat("bit_quest", 7)), "");
    // Size comes first, then copies, then the Lv1 sprite.
    EXPECT_EQ(validate(repeat("potion", 4)), "A deck needs exactly 30 cards (4 now).");
    // Lv2 sprites alone do not satisfy the Lv1 rule, and neither does a deck with no sprite at
    // all.
    EXPECT_EQ(validate(repeat("super_plumber", 3) + repeat("bit_jump", 27)), "A deck needs at least one Lv1 sprite.");
    EXPECT_EQ(validate(repeat("potion", 3) + repeat("bit_jump", 27)), "A deck needs at least one Lv1 sprite.");
}

// ---- Opponent decks -------------------------------------------------------------------

TEST(Decks, BuildDeckIsAlwaysLegalAndRepeatable) {
    std::vector<std::vector<std::string>> genre_lists;
    for (std::string_view g : cards::GENRES) genre_lists.push_back({std::string(g)});
    // Ordered pairs, so each genre is tried both as the main genre and as the second one.
    for (std::string_view a : cards::GENRES)
        for (std::string_view b : cards::GENRES)
            if (a != b) genre_lists.push_back({std::string(a), std::string(b)});
    genre_lists.push_back({"SPOOK", "QUEST", "JUMP"});
    genre_lists.push_back({"BRAIN", "BLAST", "SPOOK", "QUEST", "JUMP"});

    for (const auto& genres : genre_lists)
        for (int power = 1; power <= 4; ++power)
            for (const auto& sets : SET_CHOICES)
                for (std::int64_t seed : {0, 1, 7, 31, 65535 + 31 * 3}) {
                    const Deck d = build_deck(genres, power, seed, sets);
                    const std::string where = genres[0] + "/" + std::to_string(genres.size()) + " p" +
                                              std::to_string(power) + " s" + std::to_string(seed) +
                                              " sets" + std::to_string(sets.size());
                    ASSERT_EQ(d.size(), 30u) << where;
                    ASSERT_EQ(validate(d), "") << where;
                    // Building again from the same inputs must give an identical deck, so the
                    // result depends only on these arguments.
                    EXPECT_EQ(build_deck(genres, power, seed, sets), d) << where;
                    for (const auto& id : d) {
                        const cards::CardDef& c = cards::get(id);
                        const bool allowed = sets.empty() || std::find(sets.begin(), sets.end(), c.set) != sets.end();
                        // A non-base card may appear only from power 2 and only from a chosen set;
                        // an empty set list allows any set.
                        EXPECT_TRUE(c.set == "base" || (power >= 2 && allowed)) << where << " " << id;
                        if (c.kind == "sprite") {
                            // Only sprites must match the requested genres; cheats, stages and
                            // bits are not checked here.
                            EXPECT_TRUE(std::find(genres.begin(), genres.end(), c.genre) != genres.end()) << where;
                        }
                    }
                    const int sprites = count_kind(d, "sprite");
                    if (power == 1) {
                        // At power 1 a single genre gives 15 sprites, and two or more give 14.
                        EXPECT_EQ(sprites, genres.size() == 1 ? 15 : 14) << where;
                        EXPECT_EQ(count_kind(d, "cheat"), 4) << where;
                    } else if (power == 2) {
                        EXPECT_EQ(sprites, 14) << where;
                        EXPECT_EQ(count_kind(d, "cheat"), 6) << where;
                    } else {
                        EXPECT_TRUE(sprites == 13 || sprites == 14) << where;
                    }
                }
}

TEST(Decks, SeedsChangeTheDeck) {
    std::set<Deck> seen;
    // The set list is left at its default.
    for (std::int64_t seed = 0; seed < 12; ++seed) seen.insert(build_deck({"QUEST"}, 3, seed));
    EXPECT_GT(seen.size(), 1u);
}

TEST(Decks, PowerOneUsesBaseCardsWithoutRares) {
    for (std::int64_t seed = 0; seed < 20; ++seed) {
        for (std::string_view g : cards::GENRES) {
            const Deck d = build_deck({std::string(g)}, 1, seed, {"base", "bonus", "boss"});
            for (const auto& id : d) {
                EXPECT_EQ(cards::get(id).set, "base") << id;
                EXPECT_NE(cards::get(id).rarity, "R") << id;   // no base Lv1 rare has a Lv2 form
                // Power 1 decks hold only Lv1 cards.
                EXPECT_EQ(cards::get(id).level, 1) << id;
            }
        }
    }
}

TEST(Decks, PowerOneTwoGenreShape) {
    // Four main-genre lines of three copies, one second-genre line of two, then the cheats
    // and bits in proportion (12 x 12/14 rounds to 10, 12 x 2/14 to 2).
    const Deck d = build_deck({"JUMP", "QUEST"}, 1, 5);
    auto n = count_ids(d);
    EXPECT_EQ(count_kind(d, "sprite"), 14);
    EXPECT_EQ(n["speed_run"], 2);
    EXPECT_EQ(n["potion"], 2);
    EXPECT_EQ(n["bit_jump"], 10);
    EXPECT_EQ(n["bit_quest"], 2);
    // d[0..11] are the four JUMP lines, d[12..13] the QUEST line, and cheats begin at d[14]. 14
    // sprites + 4 cheats + 12 bits = 30, with bits last.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(cards::get(d[i]).genre, "JUMP");
    EXPECT_EQ(cards::get(d[12]).genre, "QUEST");
    EXPECT_EQ(d[12], d[13]);
    EXPECT_EQ(d[14], "speed_run");
    EXPECT_EQ(d.back(), "bit_quest");
}

TEST(Decks, PowerFourAllSets) {
    for (std::int64_t seed = 0; seed < 10; ++seed)
        for (std::string_view g : cards::GENRES) {
            const Deck d = build_deck({std::string(g)}, 4, seed);
            auto n = count_ids(d);
            EXPECT_EQ(count_kind(d, "sprite"), 14) << g;
            // 14 sprites + 15 cheats and stages + 1 bit = 30.
            EXPECT_EQ(count_kind(d, "cheat") + count_kind(d, "stage"), 15) << g;
            EXPECT_EQ(count_kind(d, "bit"), 1) << g;
            EXPECT_EQ(n["med_kit"], 1);
            EXPECT_EQ(n["level_select"], 1);
            EXPECT_EQ(n[std::string(STAGE_FOR.at(g))], 2);
            // Lv2 forms follow their Lv1 card directly.
            for (std::size_t i = 0; i < d.size(); ++i) {
                const cards::CardDef& c = cards::get(d[i]);
                if (c.kind == "sprite" && c.level == 2) {
                    ASSERT_GT(i, 0u);
                    const cards::CardDef& prev = cards::get(d[i - 1]);
                    // The previous card may be another copy of the same Lv2 form. evolves_from is
                    // dereferenced on the assumption that every Lv2 sprite has one.
                    EXPECT_TRUE(prev.id == *c.evolves_from || prev.id == c.id) << d[i];
                }
            }
        }
}

TEST(Decks, GenreNamedTwiceCountsOnce) {
    for (std::int64_t seed = 0; seed < 10; ++seed) {
        // A repeated genre is ignored, so the deck equals the single-genre one for the same seed.
        EXPECT_EQ(build_deck({"JUMP", "JUMP"}, 2, seed), build_deck({"JUMP"}, 2, seed));
        EXPECT_EQ(validate(build_deck({"SPOOK", "BLAST", "SPOOK"}, 4, seed)), "");
    }
}

TEST(Decks, BuildDeckCallerErrors) {
    // Each of these is refused: no genres, a power outside 1..4, and ANY, which is not a sprite
    // genre.
    EXPECT_THROW(build_deck({}, 1, 0), std::invalid_argument);
    EXPECT_THROW(build_deck({"JUMP"}, 0, 0), std::invalid_argument);
    EXPECT_THROW(build_deck({"JUMP"}, 5, 0), std::invalid_argument);
    EXPECT_THROW(build_deck({"ANY"}, 1, 0), std::invalid_argument);
}

// ---- Release of sets ------------------------------------------------------------------

TEST(Decks, OpenUptoStopsAtAGap) {
    // Round 0 is the bare "champion" flag; later rounds add the suffix _rN.
    EXPECT_EQ(wilds::champion_flag(0), "champion");
    EXPECT_EQ(wilds::champion_flag(1), "champion_r1");
    EXPECT_EQ(wilds::champion_flag(12), "champion_r12");
    // Counts consecutive rounds won from round 0 and stops at the first missing flag. {champion,
    // champion_r2} gives 1 because r1 is absent, and other flags such as intro are ignored.
    EXPECT_EQ(wilds::open_upto({}), 0);
    EXPECT_EQ(wilds::open_upto({"champion", "champion_r2"}), 1);
    EXPECT_EQ(wilds::open_upto({"champion_r1", "champion_r2"}), 0);
    EXPECT_EQ(wilds::open_upto({"intro", "champion", "champion_r1", "champion_r2", "champion_r3"}), 4);
}

TEST(Decks, ReleasedSets) {
    struct Case { Flags flags; int released; const char* newest; };
    // The count released is 1 plus the rounds counted by open_upto, capped at 3, in the order
    // base, bonus, boss. A lone champion_r1 releases nothing extra because round 0 is missing.
    const Case cases[] = {
        {{}, 1, "base"},
        {{"champion_r1"}, 1, "base"},
        {{"champion"}, 2, "bonus"},
        {{"champion", "champion_r1"}, 3, "boss"},
        {{"champion", "champion_r1", "champion_r2", "champion_r3"}, 3, "boss"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(released(c.flags), c.released);
        EXPECT_EQ(newest_set(c.flags), c.newest);
        EXPECT_EQ(released_sets(c.flags).size(), static_cast<std::size_t>(c.released));
    }
    EXPECT_EQ(released_sets({"champion"}), (std::vector<std::string>{"base", "bonus"}));
    // Shop packs list the newest set first.
    EXPECT_EQ(shop_packs({"champion"}), (std::vector<std::string>{"pack_bonus", "pack_base"}));
    EXPECT_EQ(shop_packs({}), (std::vector<std::string>{"pack_base"}));
    // Indices past 2 all map to the boss pack.
    EXPECT_EQ(region_pack(0), "pack_base");
    EXPECT_EQ(region_pack(1), "pack_bonus");
    EXPECT_EQ(region_pack(2), "pack_boss");
    EXPECT_EQ(region_pack(3), "pack_boss");
    EXPECT_EQ(region_pack(40), "pack_boss");
}

TEST(Decks, ResolvePackIds) {
    const Flags two_out = {"champion"};
    const Flags new_game = {};
    // Unknown ids, including the empty string and genre-named packs, resolve to pack_base. With
    // flags given, an unreleased pack falls back to the newest released one.
    EXPECT_EQ(resolve("pack_mix"), "pack_base");
    EXPECT_EQ(resolve("pack_spook", &two_out), "pack_base");
    EXPECT_EQ(resolve("pack_nonsense"), "pack_base");
    EXPECT_EQ(resolve(""), "pack_base");
    EXPECT_EQ(resolve("pack_boss", &two_out), "pack_bonus");
    EXPECT_EQ(resolve("pack_bonus", &two_out), "pack_bonus");
    // No state leaves an unreleased pack alone; a new game's state does not.
    EXPECT_EQ(resolve("pack_boss"), "pack_boss");
    EXPECT_EQ(resolve("pack_boss", &new_game), "pack_base");
    // pack_name follows the resolved pack, including its fallback under a flag set.
    EXPECT_EQ(pack_name("pack_boss"), "Boss Rush Booster");
    EXPECT_EQ(pack_name("pack_boss", &new_game), "Base Set Booster");
    EXPECT_EQ(pack_name("pack_jump"), "Base Set Booster");
    EXPECT_EQ(pack_set("pack_boss"), "boss");
    EXPECT_EQ(pack_set("pack_quest"), "base");
}

// ---- Boosters -------------------------------------------------------------------------

TEST(Decks, BoosterSlotsByRarity) {
    for (const char* kind : {"pack_base", "pack_bonus", "pack_boss"}) {
        const std::string set = pack_set(kind);
        for (std::uint64_t seed = 0; seed < 60; ++seed) {
            Rng rng(seed);
            const Booster b = open_pack_foils(kind, &rng);
            ASSERT_EQ(b.cards.size(), 6u);
            EXPECT_LE(b.holo.size(), 1u);
            for (int pos : b.holo) EXPECT_TRUE(pos >= 0 && pos <= 5);
            for (std::size_t i = 0; i < 6; ++i) {
                const cards::CardDef& c = cards::get(b.cards[i]);
                EXPECT_EQ(c.set, set);
                EXPECT_NE(c.kind, "bit");
                // Slots 0-3 are commons, slot 4 is an uncommon, and slot 5 is anything but a
                // common.
                const char* want = i < 4 ? "C" : i == 4 ? "U" : nullptr;
                if (want) {
                    EXPECT_EQ(c.rarity, want);
                } else {
                    EXPECT_NE(c.rarity, "C");
                }
            }
        }
    }
    // Without a generator a fresh one is used.
    EXPECT_EQ(open_pack("pack_boss").size(), 6u);
    EXPECT_EQ(open_pack_foils("pack_mix").cards.size(), 6u);
}

TEST(Decks, BoosterDrawsInOrder) {
    // Base commons: 21 common sprites in catalogue order, then blow_cart, speed_run, potion.
    ScriptedRng s;
    // Index 21 is the first non-sprite common in the list of 24.
    s.u(0.125).pick(21, 24);        // below 0.25: all commons -> blow_cart
    s.u(0.5).pick(0, 21);           // common sprites -> pipe_plumber
    s.u(0.2499).pick(23, 24);       // -> potion
    s.u(0.25).pick(20, 21);         // 0.25 is already the sprite pool -> pixel_zombie
    s.pick(0, 15);                  // uncommon -> barrel_ape
    // Index 12 of the 13 base rares is tractor_beam, also the last card of set_cards("base").
    s.u(0.375).pick(12, 13);        // below 0.4: a rare -> tractor_beam
    s.u(0.125).u(0.375);            // holo, on the last card
    Booster b = open_pack_foils("pack_base", &s);
    EXPECT_EQ(b.cards, (std::vector<std::string>{"blow_cart", "pipe_plumber", "potion", "pixel_zombie",
                                                 "barrel_ape", "tractor_beam"}));
    EXPECT_EQ(b.holo, (std::set<int>{5}));
    EXPECT_TRUE(s.words.empty());

    // Bonus commons: four sprites, then the stages low_gravity and save_point.
    ScriptedRng t;
    // u(0.0) always chooses the full pool of 6 bonus commons, and picks 2..5 land on the last two
    // sprites and both stages.
    for (int i = 0; i < 4; ++i) t.u(0.0).pick(static_cast<std::uint64_t>(i) + 2, 6);
    t.pick(6, 7);                   // uncommons dino_pal .. haunted_hall -> haunted_hall
    // 0.4 is not below 0.4, so index 0 comes from the 7 bonus uncommons.
    t.u(0.4).pick(0, 7);            // 0.4 is a second uncommon -> dino_pal
    t.u(0.125).u(0.5).pick(2, 6);   // holo at a drawn position
    b = open_pack_foils("pack_bonus", &t);
    EXPECT_EQ(b.cards, (std::vector<std::string>{"mine_sweeper", "wisp_lantern", "low_gravity", "save_point",
                                                 "haunted_hall", "dino_pal"}));
    EXPECT_EQ(b.holo, (std::set<int>{2}));
    EXPECT_TRUE(t.words.empty());

    // At exactly the foil chance no card is holo and nothing more is drawn.
    ScriptedRng f;
    // Boss holds 4 common sprites out of its 5 commons; med_kit is the common cheat.
    for (int i = 0; i < 4; ++i) f.u(0.9).pick(0, 4);
    // The boss uncommon pool holds 7 cards.
    f.pick(0, 7).u(0.9).pick(0, 7).u(FOIL_CHANCE);
    b = open_pack_foils("pack_boss", &f);
    EXPECT_EQ(b.cards[0], "mush_grunt");
    EXPECT_TRUE(b.holo.empty());
    EXPECT_TRUE(f.words.empty());

    // open_pack makes no holo draws.
    ScriptedRng p;
    for (int i = 0; i < 4; ++i) p.u(0.9).pick(0, 4);
    // u(0.0) takes the rare pool of 4, and index 2 is archmage.
    p.pick(0, 7).u(0.0).pick(2, 4);         // rares: shell_tyrant, hive_queen, archmage, pixel_reaper
    // open_pack returns only the cards, so the script ends with the last card's pick.
    EXPECT_EQ(open_pack("pack_boss", &p).back(), "archmage");
    EXPECT_TRUE(p.words.empty());
}
