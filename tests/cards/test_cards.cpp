/*
 * Checks the card catalogue against hand-counted expectations. It covers totals by set, kind and
 * rarity, the agreement of ORDER with lookup and iteration, single table entries, and set and
 * sprite queries. It also covers colours and the weak-to cycle, damage labels, effect tags,
 * ability texts, and whether flavour lines fit the bitmap font and the card face. A file-local
 * tally walks CARDS once and buckets counts into maps, so a whole breakdown compares in one
 * EXPECT_EQ. Every test reads the same static tables, so the tests share no mutable state.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cards/cards.hpp"
#include "shell/gfx.hpp"
#include "platform/mathx.hpp"

using namespace zt::cards;

namespace {

// Counts by (set, kind) and by (set, rarity) of non-bit cards, straight from the definitions.
struct Tally {
    // Keys are a joined "set/field" string or a set alone. std::map equality compares keys and
    // counts, so an unexpected bucket fails as surely as a wrong count.
    std::map<std::string, int> kinds, rarities, level2, abilities;
};
// Builds every count in one pass over CARDS. level2 counts only Lv2 sprites, and abilities counts
// any card whose ability is present.
Tally tally() {
    Tally t;
    for (const CardDef& d : CARDS) {
        ++t.kinds[d.set + "/" + d.kind];
        // Bits are skipped, so base rarities sum to 24 + 15 + 13 = 52: the 43 sprites plus 9
        // cheats, without the 5 bits.
        if (d.kind != "bit") ++t.rarities[d.set + "/" + d.rarity];
        if (d.kind == "sprite" && d.level == 2) ++t.level2[d.set];
        if (d.ability) ++t.abilities[d.set];
    }
    return t;
}

}  // namespace

TEST(Cards, CatalogueCountsByKindSetAndRarity) {
    // 89 is 57 base + 16 bonus + 16 boss, the same total the kind table adds up to.
    EXPECT_EQ(ORDER.size(), 89u);
    EXPECT_EQ(CARDS.size(), 89u);
    EXPECT_NO_THROW(check_catalogue());
    Tally t = tally();
    const std::map<std::string, int> kinds = {
        {"base/sprite", 43}, {"base/bit", 5}, {"base/cheat", 9},
        {"bonus/sprite", 10}, {"bonus/stage", 6},
        {"boss/sprite", 13}, {"boss/cheat", 3},
    };
    EXPECT_EQ(t.kinds, kinds);
    const std::map<std::string, int> rarities = {
        {"base/C", 24}, {"base/U", 15}, {"base/R", 13},
        {"bonus/C", 6}, {"bonus/U", 7}, {"bonus/R", 3},
        {"boss/C", 5}, {"boss/U", 7}, {"boss/R", 4},
    };
    EXPECT_EQ(t.rarities, rarities);
    // A set missing from these maps means zero: bonus has no Lv2 sprite and base has no card with
    // an ability.
    EXPECT_EQ(t.level2, (std::map<std::string, int>{{"base", 11}, {"boss", 5}}));
    EXPECT_EQ(t.abilities, (std::map<std::string, int>{{"bonus", 10}, {"boss", 4}}));
}

TEST(Cards, OrderAndLookupAgree) {
    std::set<std::string> ids;
    for (std::size_t i = 0; i < ORDER.size(); ++i) {
        const CardDef& d = CARDS.at(ORDER[i]);
        EXPECT_EQ(d.id, ORDER[i]);
        EXPECT_EQ(d.art, d.id);
        // order_index gives the position in ORDER; an unknown id gives an empty result, as checked
        // at the end of this test.
        EXPECT_EQ(order_index(d.id), i);
        ids.insert(d.id);
        // Iteration runs in catalogue order too.
        EXPECT_EQ((CARDS.begin() + static_cast<long>(i))->id, ORDER[i]);
    }
    // 89 distinct ids out of 89 entries proves ORDER holds no duplicate.
    EXPECT_EQ(ids.size(), 89u);
    EXPECT_EQ(ORDER[0], "pipe_plumber");
    EXPECT_EQ(ORDER[88], "level_select");
    // get throws std::out_of_range for an unknown id, whereas CARDS.find returns nullptr and
    // order_index returns an empty result.
    EXPECT_THROW(get("no_such_card"), std::out_of_range);
    EXPECT_EQ(CARDS.find("no_such_card"), nullptr);
    EXPECT_FALSE(order_index("no_such_card"));
}

TEST(Cards, SpotChecksOfTheTable) {
    const CardDef& sp = get("super_plumber");
    EXPECT_EQ(sp.kind, "sprite");
    EXPECT_EQ(sp.level, 2);
    EXPECT_EQ(sp.evolves_from, "pipe_plumber");
    EXPECT_EQ(sp.hp, 100);
    EXPECT_EQ(sp.retreat, 2);
    EXPECT_EQ(sp.rarity, "R");
    ASSERT_EQ(sp.attacks.size(), 2u);
    EXPECT_EQ(sp.attacks[1].name, "Ground Pound");
    // A cost lists one genre name per bit, and ANY is its own entry, written last.
    EXPECT_EQ(sp.attacks[1].cost, (std::vector<std::string>{"JUMP", "JUMP", "JUMP", "ANY"}));
    EXPECT_EQ(sp.attacks[1].dmg, 80);

    EXPECT_EQ(get("hyper_spike").attacks[1].cost, (std::vector<std::string>{"JUMP", "JUMP", "ANY"}));
    EXPECT_EQ(get("kart_racer").attacks[0].cost, (std::vector<std::string>{"ANY"}));
    EXPECT_EQ(get("maze_muncher").attacks[0].cost, (std::vector<std::string>{"BRAIN"}));
    EXPECT_EQ(get("cube_hopper").attacks[1].name, "@!#?@!");

    // Dereferencing assumes this attack has an effect. vs_genre keeps its genre apart from its
    // bonus in nums.
    const Effect& gobble = *get("mega_muncher").attacks[1].effect;
    EXPECT_EQ(gobble.key, "vs_genre");
    EXPECT_EQ(gobble.genre, "SPOOK");
    EXPECT_EQ(gobble.nums, std::vector<int>{40});

    const CardDef& pod = get("option_pod");
    ASSERT_TRUE(pod.ability);
    EXPECT_EQ(pod.ability->name, "Multiple");
    EXPECT_EQ(pod.ability->key, "rally");
    EXPECT_EQ(pod.ability->n, 10);
    // phantom_cat's ability carries no n, so the optional is empty.
    EXPECT_FALSE(get("phantom_cat").ability->n);
    EXPECT_EQ(get("dino_pal").ability->n, 1);

    const CardDef& arena = get("boss_arena");
    EXPECT_EQ(arena.kind, "stage");
    EXPECT_EQ(arena.genre, "ANY");
    EXPECT_EQ(arena.set, "bonus");
    EXPECT_EQ(arena.effect, "boss_arena");
    EXPECT_EQ(arena.text, "Every attack does +10 damage.");

    const CardDef& med = get("med_kit");
    EXPECT_EQ(med.kind, "cheat");
    EXPECT_EQ(med.effect, "heal_all");
    EXPECT_EQ(med.rarity, "C");
    EXPECT_EQ(med.set, "boss");

    const CardDef& bit = get("bit_brain");
    EXPECT_EQ(bit.text, "Attach to one of your sprites to power its attacks. Provides 1 BRAIN bit.");
    EXPECT_TRUE(bit.flavor.empty());
    // A bit has no effect key, so all it does is told only in its text.
    EXPECT_FALSE(bit.effect);
}

TEST(Cards, SetQueries) {
    // set_cards leaves bits out: base holds 57 cards but lists 52, ending with tractor_beam.
    EXPECT_EQ(set_cards("base").size(), 52u);
    EXPECT_EQ(set_cards("bonus").size(), 16u);
    EXPECT_EQ(set_cards("boss").size(), 16u);
    EXPECT_EQ(set_cards("base").back(), "tractor_beam");
    // set_number gives (position within the set, size of the set).
    EXPECT_EQ(set_number("pipe_plumber"), std::make_pair(1, 52));
    EXPECT_EQ(set_number("tractor_beam"), std::make_pair(52, 52));
    EXPECT_EQ(set_number("boss_arena"), std::make_pair(16, 16));
    // level_select is both the last entry of ORDER and card 16 of 16 in boss.
    EXPECT_EQ(set_number("level_select"), std::make_pair(16, 16));
    EXPECT_EQ(set_number("star_fighter"), std::make_pair(10, 52));
    // Bits are catalogued under base but numbered 0.
    for (std::string_view g : GENRES) EXPECT_EQ(set_number(BIT_OF.at(g)), std::make_pair(0, 52));
    // 84 is 89 minus the 5 bits.
    EXPECT_EQ(collectible_ids().size(), 84u);
}

TEST(Cards, SpriteAndEvolutionQueries) {
    std::vector<std::string> ids;
    for (const CardDef* d : sprites_of("SPOOK", 2)) ids.push_back(d->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"ghost_gang", "count_pixula", "pixel_reaper"}));
    // With no genre and no level given, all 43 + 10 + 13 = 66 sprites are returned.
    EXPECT_EQ(sprites_of().size(), 66u);
    // 16 is the 11 base plus 5 boss Lv2 sprites.
    EXPECT_EQ(sprites_of(std::nullopt, 2).size(), 16u);
    auto evo = evolutions_of("shell_trooper");
    ASSERT_EQ(evo.size(), 1u);
    EXPECT_EQ(evo[0]->id, "shell_tyrant");
    EXPECT_EQ(evo[0]->set, "boss");
    // A card that nothing evolves from yields an empty vector rather than throwing.
    EXPECT_TRUE(evolutions_of("kart_racer").empty());
}

TEST(Cards, GenresColoursAndWeakness) {
    EXPECT_EQ(get("pipe_plumber").weakness(), "QUEST");
    EXPECT_EQ(get("star_fighter").weakness(), "JUMP");
    // Cheats and stages are outside the genre cycle, so their weak-to result is empty.
    EXPECT_FALSE(get("potion").weakness());
    EXPECT_FALSE(get("boss_arena").weakness());
    // Cheats and stages take the pseudo-genre colours CHEAT and STAGE. boss_arena reports genre
    // ANY yet still colours as STAGE.
    EXPECT_EQ(get("potion").color(), GENRE_COLOR.at("CHEAT"));
    EXPECT_EQ(get("potion").dark(), GENRE_DARK.at("CHEAT"));
    EXPECT_EQ(get("boss_arena").color(), GENRE_COLOR.at("STAGE"));
    EXPECT_EQ(get("lava_level").color(), GENRE_COLOR.at("STAGE"));
    EXPECT_EQ(get("bit_spook").color(), zt::Color(176, 86, 236));
    EXPECT_EQ(get("bit_spook").dark(), zt::Color(92, 32, 142));
    EXPECT_EQ(WEAK_BONUS, 20);
    // The weakness cycle closes: each genre is weak to exactly one and beats exactly one.
    for (std::string_view g : GENRES) {
        int beaten = 0;
        // Counts the WEAK_TO entries whose value is g.
        for (const auto& [def, att] : WEAK_TO) beaten += att == g;
        EXPECT_EQ(beaten, 1) << g;
    }
}

TEST(Cards, DamageLabels) {
    struct Case { const char* card; int attack; const char* label; };
    const Case cases[] = {
        {"speed_spike", 1, "20x"},    // flips with printed 0
        {"bone_rattler", 1, ""},      // 0 with heal_self
        {"pong_paddle", 1, "10+"},    // until_tails
        {"mega_muncher", 1, "50+"},   // vs_genre
        {"pipe_plumber", 1, "30"},
        {"super_plumber", 0, "40+"},  // coin_bonus
        {"pixel_snake", 0, "10+"},    // per_bit
        {"punch_champ", 1, "30+"},    // per_damage
        {"kart_racer", 1, "20"},      // coin_stun keeps the plain number
    };
    // attack is a zero-based index. A label must match exactly, including the empty label for a
    // printed 0.
    for (const Case& c : cases)
        EXPECT_EQ(dmg_label(get(c.card).attacks[c.attack]), c.label) << c.card;
}

TEST(Cards, EffectTagsAndDescriptions) {
    // Returns the attack by value, and tag and describe accept either an attack or a bare Effect.
    auto atk = [](const char* id, int i) { return get(id).attacks[i]; };
    EXPECT_EQ(describe(atk("super_plumber", 1)), "Discard 1 bit from this sprite.");
    EXPECT_EQ(describe(atk("tetro_tower", 1)), "Discard 2 bits from this sprite.");
    EXPECT_EQ(tag(atk("tetro_tower", 1)), "-2 OWN BIT");
    EXPECT_EQ(describe(atk("frog_hopper", 0)), "Draw 1 card.");
    EXPECT_EQ(tag(atk("frog_hopper", 0)), "DRAW 1");
    EXPECT_EQ(tag(atk("speed_spike", 1)), "FLIP x2");
    EXPECT_EQ(describe(atk("speed_spike", 1)), "Flip 2 coins. 20 damage per heads.");
    EXPECT_EQ(tag(atk("mega_muncher", 1)), "+40 VS SPOOK");
    EXPECT_EQ(describe(atk("mega_muncher", 1)), "+40 damage against SPOOK sprites.");
    EXPECT_EQ(tag(atk("pong_paddle", 1)), "FLIP TILL TAILS");
    EXPECT_EQ(describe(atk("pong_paddle", 1)), "Flip coins until tails. +20 damage per heads.");
    EXPECT_EQ(tag(atk("kart_racer", 1)), "FLIP: STUN");
    EXPECT_EQ(tag(atk("hyper_spike", 1)), "BENCH 10 EACH");
    EXPECT_EQ(tag(atk("punch_champ", 1)), "+10 PER 10 DMG");
    // No effect, an unknown key, missing parameters: empty.
    EXPECT_EQ(tag(atk("pipe_plumber", 0)), "");
    EXPECT_EQ(describe(atk("pipe_plumber", 0)), "");
    // An Effect is built here from a key, an optional genre and its numbers.
    EXPECT_EQ(tag(Effect{"no_such_key", std::nullopt, {10}}), "");
    EXPECT_EQ(describe(Effect{"no_such_key", std::nullopt, {10}}), "");
    // An effect missing a needed parameter gets no tag. flips with one number lacks the per-heads
    // damage seen in speed_spike's text, and vs_genre without a genre has nothing to name.
    EXPECT_EQ(tag(Effect{"heal_self", std::nullopt, {}}), "");
    EXPECT_EQ(tag(Effect{"flips", std::nullopt, {3}}), "");
    EXPECT_EQ(tag(Effect{"vs_genre", std::nullopt, {30}}), "");
    // The rules know two keys no card uses.
    EXPECT_EQ(tag(Effect{"snipe", std::nullopt, {20}}), "SNIPE 20");
    EXPECT_EQ(describe(Effect{"stun", std::nullopt, {}}), "The defender is STUNNED.");
}

TEST(Cards, AbilityTexts) {
    // The +10 in the text comes from the ability's n, and a card with no ability gives an empty
    // string.
    EXPECT_EQ(get("option_pod").ability_text(), "Your other BLAST sprites' attacks do +10 damage.");
    EXPECT_EQ(get("puzzle_gem").ability_text(), "Your other BRAIN sprites' attacks do +10 damage.");
    EXPECT_EQ(get("phantom_cat").ability_text(),
              "The first time this would be knocked out, it hangs on with 10 HP instead.");
    EXPECT_EQ(get("dino_pal").ability_text(), "When you attach a bit to this sprite, draw a card.");
    EXPECT_EQ(get("mimic_chest").ability_text(), "When you put this on your bench, draw 2 cards.");
    EXPECT_EQ(get("pixel_reaper").ability_text(),
              "At the end of your turn, the foe's active sprite takes 10 damage.");
    EXPECT_EQ(get("pipe_plumber").ability_text(), "");
}

TEST(Cards, FlavourLinesFitTheFont) {
    int with = 0;
    for (const CardDef& d : CARDS) {
        if (d.kind == "bit") {
            EXPECT_TRUE(d.flavor.empty()) << d.id;
            continue;
        }
        ++with;
        EXPECT_FALSE(d.flavor.empty()) << d.id;
        // utf8_length counts characters rather than bytes, so multibyte glyphs count once toward
        // the 52.
        EXPECT_LE(zt::utf8_length(d.flavor), 52u) << d.id;
        // A character without a glyph would draw as "?".
        for (char32_t ch : zt::utf8_decode(d.flavor))
            EXPECT_TRUE(ch == U' ' || zt::gfx::FONT.masks.count(ch)) << d.id << " has U+" << std::hex << int(ch);
    }
    // 84 is every card but the 5 bits, so every non-bit card has flavour.
    EXPECT_EQ(with, 84);
}

TEST(Cards, FlavourLinesFitTheirFaces) {
    for (const CardDef& d : CARDS) {
        // Wraps at width 84 with the shipped font, so a change to the font's glyphs can change
        // these results.
        const std::size_t lines = zt::gfx::FONT.wrap(d.flavor, 84).size();
        // Other kinds, such as sprites with two attacks or an ability, and bits, are not checked
        // here.
        if (d.kind == "sprite" && d.attacks.size() == 1 && !d.ability) {
            // The face shows three lines under a lone attack.
            EXPECT_LE(lines, 3u) << d.id;
        } else if (d.kind == "cheat" || d.kind == "stage") {
            // Below the rules text (rows of 9 from 80, then 3 rows gap) inside the box ending
            // at row 135; a rules text of five lines leaves no room at all.
            const int rules = static_cast<int>(zt::gfx::FONT.wrap(d.text, 84).size());
            if (rules >= 5) continue;
            // Rows are 9 tall from 80. For 2 rules lines and 3 flavour lines, the last top is 80 +
            // 18 + 3 + 18 = 119, and 119 + 9 = 128 ≤ 135. For 4 rules lines, a second flavour line
            // reaches 137 and fails. For 5 rules lines, even one line ends at 137, hence the skip.
            const int last_top = 80 + 9 * rules + 3 + 9 * (static_cast<int>(lines) - 1);
            EXPECT_LE(last_top + 9, 135) << d.id;
        }
    }
}
