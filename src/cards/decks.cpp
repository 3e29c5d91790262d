/*
 * Builds every deck and booster the game hands out from the card catalogue: fixed starter decks,
 * generated opponent decks, deck checks and pack openings. Starters are expanded once from a
 * constant table into a function-local list, and StarterTable reads through that list. build_deck
 * runs numbered steps, choosing sprite lines, trimming them and adding cheats, stages and bits,
 * all drawing from one seeded generator in a fixed order. Set release comes from world progress,
 * and resolve and the pack functions use it to turn a requested pack kind into one that exists and
 * is released. open_pack_foils passes its generator into open_pack, so one stream supplies both
 * the cards and the foil draw.
 */
#include "cards/decks.hpp"

#include <algorithm>
#include <stdexcept>

#include "shell/config.hpp"
#include "world/wilds.hpp"
#include "platform/mathx.hpp"

namespace zt::decks {

namespace {

// Deck rules shared with the deck builder.
using config::DECK_SIZE;
using config::MAX_COPIES;

// One row of a deck list: a card id and how many copies of it the deck holds.
struct CardCount {
    std::string_view id;
    int count;
};

// A starter as constant data; build_starters expands each row's counts into the Starter's card
// list.
struct StarterRow {
    std::string_view key, name, desc;
    std::array<CardCount, 11> cards;
    std::string_view mascot;
};

// clang-format off
constexpr std::array<StarterRow, 3> STARTER_ROWS = {{
    {"jump",  "Jump Start", "JUMP + QUEST. Sturdy heroes that hit hard.",
     {{{"pipe_plumber", 3}, {"super_plumber", 1}, {"speed_spike", 2}, {"puff_ball", 2}, {"kart_racer", 2}, {"sword_elf", 2}, {"blob_slime", 2}, {"speed_run", 2}, {"potion", 2}, {"bit_jump", 8}, {"bit_quest", 4}}},
     "pipe_plumber"},
    {"blast", "Blast Off", "BLAST + BRAIN. Fast lasers and clever pieces.",
     {{{"star_fighter", 3}, {"dual_fighter", 1}, {"galaxy_bug", 2}, {"pixel_invader", 2}, {"space_rock", 2}, {"maze_muncher", 2}, {"block_dropper", 2}, {"speed_run", 2}, {"potion", 2}, {"bit_blast", 8}, {"bit_brain", 4}}},
     "star_fighter"},
    {"spook", "Night Mode", "SPOOK + BLAST. Glitches, bugs and drains.",
     {{{"maze_ghost", 3}, {"ghost_gang", 1}, {"night_bat", 2}, {"bone_rattler", 2}, {"pixel_zombie", 2}, {"galaxy_bug", 2}, {"star_fighter", 2}, {"speed_run", 2}, {"potion", 2}, {"bit_spook", 8}, {"bit_blast", 4}}},
     "maze_ghost"},
}};
// clang-format on

constexpr bool starters_hold_full_decks() {
    // Sums each starter's copy counts so that the static_assert below rejects a table whose decks
    // are not DECK_SIZE long, at compile time.
    for (const StarterRow& s : STARTER_ROWS) {
        int n = 0;
        for (const CardCount& c : s.cards) n += c.count;
        if (n != DECK_SIZE) return false;
    }
    return true;
}
static_assert(starters_hold_full_decks(), "every starter deck must hold exactly 30 cards");

// Cheats of a generated deck by power, in table order.
// clang-format off
constexpr CardCount CHEATS_P1[] = {{"speed_run", 2}, {"potion", 2}};
// Each power tier repeats the tier below and adds to it, giving 4, 6, 8 and 11 cheats for powers 1
// to 4.
constexpr CardCount CHEATS_P2[] = {{"speed_run", 2}, {"potion", 2}, {"warp_pipe", 1}, {"power_pellet", 1}};
constexpr CardCount CHEATS_P3[] = {{"speed_run", 2}, {"potion", 2}, {"warp_pipe", 1}, {"power_pellet", 1}, {"lag_spike", 1}, {"cheat_device", 1}};
constexpr CardCount CHEATS_P4[] = {{"speed_run", 2}, {"potion", 2}, {"warp_pipe", 1}, {"power_pellet", 2}, {"lag_spike", 1}, {"cheat_device", 1}, {"tractor_beam", 1}, {"extra_life", 1}};
// clang-format on

template <std::size_t N>
void append_counts(std::vector<std::string>& out, const CardCount (&rows)[N]) {
    // Writes each id count times in row order, so {speed_run, 2} becomes two entries.
    for (const CardCount& c : rows)
        for (int i = 0; i < c.count; ++i) out.emplace_back(c.id);
}

std::vector<Starter> build_starters() {
    std::vector<Starter> out;
    for (const StarterRow& row : STARTER_ROWS) {
        Starter s{std::string(row.key), std::string(row.name), std::string(row.desc), {}, std::string(row.mascot)};
        for (const CardCount& c : row.cards)
            for (int i = 0; i < c.count; ++i) s.cards.emplace_back(c.id);
        out.push_back(std::move(s));
    }
    return out;
}

// Built on the first call and never changed afterwards, so references and pointers into it stay
// valid for StarterTable's callers.
const std::vector<Starter>& starters() {
    static const std::vector<Starter> table = build_starters();
    return table;
}

bool is_legacy(std::string_view kind) {
    return std::find(LEGACY_PACKS.begin(), LEGACY_PACKS.end(), kind) != LEGACY_PACKS.end();
}

bool contains(const std::vector<std::string>& v, std::string_view s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

// ---- Starters -------------------------------------------------------------------------

const Starter& StarterTable::at(std::string_view key) const {
    // Throws on an unknown key; find is the lookup that returns nullptr instead.
    const Starter* s = find(key);
    if (!s) throw std::out_of_range("unknown starter: " + std::string(key));
    return *s;
}
const Starter* StarterTable::find(std::string_view key) const {
    for (const Starter& s : starters())
        if (s.key == key) return &s;
    return nullptr;
}
std::size_t StarterTable::size() const { return starters().size(); }
std::vector<Starter>::const_iterator StarterTable::begin() const { return starters().begin(); }
std::vector<Starter>::const_iterator StarterTable::end() const { return starters().end(); }

// Power outside 1..4 throws; build_deck checks the same range before it gets here.
std::vector<std::string> cheats_by_power(int power) {
    std::vector<std::string> out;
    switch (power) {
        case 1: append_counts(out, CHEATS_P1); break;
        case 2: append_counts(out, CHEATS_P2); break;
        case 3: append_counts(out, CHEATS_P3); break;
        case 4: append_counts(out, CHEATS_P4); break;
        default: throw std::invalid_argument("power must be 1 to 4");
    }
    return out;
}

// ---- Deck rules -----------------------------------------------------------------------

std::string validate(const Deck& deck) {
    // Checks run in a fixed order (size, then copy limit, then a Lv1 sprite), and the first
    // failure is returned as a message; an empty string means the deck is legal.
    if (static_cast<int>(deck.size()) != DECK_SIZE)
        return "A deck needs exactly " + std::to_string(DECK_SIZE) + " cards (" +
               std::to_string(deck.size()) + " now).";
    // Counts in order of first appearance, so the named card is the first one over the limit.
    std::vector<std::pair<std::string, int>> counts;
    for (const std::string& id : deck) {
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == id; });
        if (it == counts.end()) counts.emplace_back(id, 1);
        else ++it->second;
    }
    for (const auto& [id, n] : counts) {
        const cards::CardDef* d = cards::CARDS.find(id);
        // Bits have no copy limit. An id missing from the catalogue is still counted and is named
        // by its raw id.
        if (d && d->kind == "bit") continue;
        if (n > MAX_COPIES)
            return "Max " + std::to_string(MAX_COPIES) + " copies of " + (d ? d->name : id) + ".";
    }
    // Any level-1 sprite ends the check with success; a deck of bits and cheats alone fails here.
    for (const std::string& id : deck) {
        const cards::CardDef* d = cards::CARDS.find(id);
        if (d && d->kind == "sprite" && d->level == 1) return "";
    }
    return "A deck needs at least one Lv1 sprite.";
}

// ---- Opponent decks -------------------------------------------------------------------

Deck build_deck(const std::vector<std::string>& genres_in, int power, std::int64_t seed,
                const std::vector<std::string>& sets_in) {
    // Both checks come before any random draw, so bad arguments throw instead of producing a
    // partial deck.
    if (genres_in.empty()) throw std::invalid_argument("build_deck needs at least one genre");
    if (power < 1 || power > 4) throw std::invalid_argument("power must be 1 to 4");
    // A genre named twice counts once: two lines of one genre could share a card and break
    // the copy limit.
    std::vector<std::string> genres;
    for (const std::string& g : genres_in) {
        if (!cards::BIT_OF.contains(g)) throw std::invalid_argument("unknown genre: " + g);
        if (!contains(genres, g)) genres.push_back(g);
    }
    // Every random choice below draws from this one generator, so the order of steps is part of
    // what a seed produces.
    Rng rng(static_cast<std::uint64_t>(seed));

    // 1-2. What may be used.
    std::vector<std::string> sets = sets_in;
    // No sets given means every set. Cards outside base still need power 2 or more (see usable).
    if (sets.empty())
        for (std::string_view s : cards::SETS) sets.emplace_back(s);
    // Base cards are always allowed; other sets only at power 2+ and only when listed.
    auto usable = [&](const cards::CardDef& d) {
        return d.set == "base" || (power >= 2 && contains(sets, d.set));
    };
    auto rarity_ok = [&](const cards::CardDef& d) {
        return d.rarity == "C" || d.rarity == "U" || (power >= 2 && d.rarity == "R");
    };
    auto usable_evolutions = [&](const cards::CardDef& d) {
        std::vector<const cards::CardDef*> out;
        for (const cards::CardDef* e : cards::evolutions_of(d.id))
            if (usable(*e)) out.push_back(e);
        return out;
    };
    // Power 1 aims for one more sprite slot because it has no level-2 copies or stages to fill the
    // deck.
    const std::size_t target = power == 1 ? 14 : 13;
    const std::string& main = genres[0];

    // 3. Lines: one shuffle per genre, in genre order.
    std::vector<const cards::CardDef*> lines;
    for (std::size_t gi = 0; gi < genres.size(); ++gi) {
        std::vector<const cards::CardDef*> pool;
        for (const cards::CardDef* d : cards::sprites_of(genres[gi], 1))
            if (usable(*d) && (rarity_ok(*d) || !cards::evolutions_of(d->id).empty())) pool.push_back(d);
        rng.shuffle(pool);
        // After the shuffle, lines with a usable level-2 form move to the front while keeping
        // their shuffled order, so they survive the cut below.
        if (power >= 2)
            std::stable_partition(pool.begin(), pool.end(),
                                  [&](const cards::CardDef* d) { return !usable_evolutions(*d).empty(); });
        // A single genre keeps 5 lines; with several, the main genre keeps 4 and each other genre
        // keeps 2.
        std::size_t keep = genres.size() == 1 ? 5 : (gi == 0 ? 4 : 2);
        if (pool.size() > keep) pool.resize(keep);
        lines.insert(lines.end(), pool.begin(), pool.end());
    }

    // 4. Sprites, each level-1 card followed by its level-2 copies.
    std::vector<std::string> sprites;
    for (const cards::CardDef* d : lines) {
        // The check comes before a line is added, so the last line can push the list past target
        // by up to 5 ids.
        if (sprites.size() >= target) break;
        std::vector<const cards::CardDef*> evos;
        if (power >= 2) evos = usable_evolutions(*d);
        // Lines that can level up, and main-genre lines, get 3 copies; the rest get 2. Only the
        // first usable evolution is added: once at power 2, twice at 3 and 4.
        int copies = (!evos.empty() || d->genre == main) ? 3 : 2;
        for (int i = 0; i < copies; ++i) sprites.push_back(d->id);
        if (!evos.empty()) {
            int n = power == 2 ? 1 : 2;
            for (int i = 0; i < n; ++i) sprites.push_back(evos[0]->id);
        }
    }

    // 5. Trim the most-copied level-1 card while over the target plus one.
    while (sprites.size() > target + 1) {
        std::string best;
        // Starting at 1 means only cards with 2 or more copies are cut. On a tie, the card that
        // appears first in the list wins.
        std::size_t best_n = 1;
        std::vector<std::string> seen;
        for (const std::string& id : sprites) {
            if (contains(seen, id)) continue;
            seen.push_back(id);
            if (cards::get(id).level != 1) continue;
            std::size_t n = static_cast<std::size_t>(std::count(sprites.begin(), sprites.end(), id));
            if (n > best_n) {
                best = id;
                best_n = n;
            }
        }
        if (best.empty()) break;
        // Copies stand together: dropping the last one keeps the list's order.
        auto last = std::find(sprites.rbegin(), sprites.rend(), best);
        // The base of the reverse iterator after `last` is the forward iterator to that same
        // element.
        sprites.erase(std::next(last).base());
    }

    // 6. Cheats and stages.
    std::vector<std::string> cheats = cheats_by_power(power);
    std::vector<std::string> boss_cheats;
    // Boss cheats need power 3+ and the boss set. Stages need power 2+ and the bonus set, and each
    // one is the main genre's stage.
    if (power >= 3 && contains(sets, "boss")) boss_cheats = {"med_kit", "level_select"};
    std::vector<std::string> stages;
    if (power >= 2 && contains(sets, "bonus")) {
        int n = power == 2 ? 1 : 2;
        for (int i = 0; i < n; ++i) stages.emplace_back(STAGE_FOR.at(main));
    }

    // 7. Bits in proportion to the sprites' genres, rounded halves to even.
    const std::int64_t so_far =
        static_cast<std::int64_t>(sprites.size() + cheats.size() + boss_cheats.size() + stages.size());
    // Bits fill whatever is left; if the other parts already reach DECK_SIZE, no bits are added.
    const std::int64_t remainder = std::max<std::int64_t>(0, DECK_SIZE - so_far);
    std::vector<std::pair<std::string, std::int64_t>> by_genre;   // first-appearance order
    for (const std::string& id : sprites) {
        const std::string& g = cards::get(id).genre;
        auto it = std::find_if(by_genre.begin(), by_genre.end(), [&](const auto& e) { return e.first == g; });
        if (it == by_genre.end()) by_genre.emplace_back(g, 1);
        else ++it->second;
    }
    // Genres with more sprites get their bits first, and ties keep first-appearance order.
    std::stable_sort(by_genre.begin(), by_genre.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    const std::int64_t all = static_cast<std::int64_t>(sprites.size());
    std::vector<std::string> bits;
    for (const auto& [g, n] : by_genre) {
        if (all == 0) break;
        const std::int64_t num = remainder * n;
        std::int64_t q = num / all;
        const std::int64_t r = num % all;
        // Example: 12 bits left, 14 sprites, 9 JUMP and 5 QUEST. JUMP gives 108/14 = 7 remainder
        // 10, which is over half, so 8. QUEST gives 60/14 = 4 remainder 4, so 4. An exact half
        // rounds to the even quotient.
        if (2 * r > all || (2 * r == all && q % 2 == 1)) ++q;
        for (std::int64_t i = 0; i < q; ++i) bits.emplace_back(cards::BIT_OF.at(g));
    }
    while (static_cast<std::int64_t>(bits.size()) < remainder) bits.emplace_back(cards::BIT_OF.at(main));
    bits.resize(static_cast<std::size_t>(remainder));

    // 8. Assemble in build order.
    Deck deck;
    for (const auto* part : {&sprites, &cheats, &boss_cheats, &stages, &bits})
        deck.insert(deck.end(), part->begin(), part->end());
    // Bits come last, so a deck that runs over loses bits first.
    if (deck.size() > static_cast<std::size_t>(DECK_SIZE)) deck.resize(DECK_SIZE);
    return deck;
}

// ---- Release of sets ------------------------------------------------------------------

int released(const Flags& flags) {
    // One set is always out, and each region opened releases the next, capped at the number of
    // sets.
    return std::clamp(1 + wilds::open_upto(flags), 1, static_cast<int>(cards::SETS.size()));
}

std::vector<std::string> released_sets(const Flags& flags) {
    std::vector<std::string> out;
    const int n = released(flags);
    for (int i = 0; i < n; ++i) out.emplace_back(cards::SETS[i]);
    return out;
}

std::string newest_set(const Flags& flags) { return std::string(cards::SETS[released(flags) - 1]); }

std::vector<std::string> shop_packs(const Flags& flags) {
    std::vector<std::string> out;
    // Newest released set first.
    for (int i = released(flags) - 1; i >= 0; --i) out.emplace_back(SET_PACK.at(cards::SETS[i]));
    return out;
}

std::string region_pack(int k) {
    const int last = static_cast<int>(cards::SETS.size()) - 1;
    // Region numbers outside the set range are clamped to the first or last set.
    return std::string(SET_PACK.at(cards::SETS[std::clamp(k, 0, last)]));
}

// ---- Packs ----------------------------------------------------------------------------

std::string resolve(std::string_view kind, const Flags* flags) {
    std::string id(kind);
    // Legacy and unknown kinds fall back to the base pack. When flags are given, a pack from an
    // unreleased set becomes the newest released set's pack.
    if (is_legacy(id) || !PACKS.contains(id)) id = "pack_base";
    if (flags && !contains(released_sets(*flags), PACKS.at(id).set))
        id = std::string(SET_PACK.at(newest_set(*flags)));
    return id;
}

std::string pack_name(std::string_view kind, const Flags* flags) {
    return std::string(PACKS.at(resolve(kind, flags)).name);
}

// Resolves without a flags argument, so release state plays no part here.
std::string pack_set(std::string_view kind) { return std::string(PACKS.at(resolve(kind)).set); }

std::vector<std::string> open_pack(std::string_view kind, Rng* gen) {
    std::optional<Rng> fresh;
    // With no generator given, a freshly seeded one lives in `fresh` until the function returns.
    if (!gen) gen = &fresh.emplace(fresh_seed());
    Rng& rng = *gen;

    const std::string set = pack_set(kind);
    std::vector<std::string> commons, common_sprites, uncommons, rares;
    for (const cards::CardDef& d : cards::CARDS) {
        if (d.set != set || d.kind == "bit") continue;
        if (d.rarity == "C") {
            commons.push_back(d.id);
            if (d.kind == "sprite") common_sprites.push_back(d.id);
        } else if (d.rarity == "U") {
            uncommons.push_back(d.id);
        } else if (d.rarity == "R") {
            rares.push_back(d.id);
        }
    }
    // A set with no common sprites uses its commons for the sprite slots.
    if (common_sprites.empty()) common_sprites = commons;

    std::vector<std::string> out;
    // Four common slots, each drawn from all commons 25% of the time and from common sprites
    // otherwise; then one uncommon; then a last slot that is rare 40% of the time when the set has
    // rares, else uncommon.
    for (int i = 0; i < 4; ++i) {
        const double u = rng.uniform();
        const std::vector<std::string>& pool = u < 0.25 ? commons : common_sprites;
        out.push_back(rng.choice(pool));
    }
    out.push_back(rng.choice(uncommons));
    const double last = rng.uniform();
    if (last < 0.4 && !rares.empty()) out.push_back(rng.choice(rares));
    else out.push_back(rng.choice(uncommons));
    return out;
}

Booster open_pack_foils(std::string_view kind, Rng* gen) {
    std::optional<Rng> fresh;
    if (!gen) gen = &fresh.emplace(fresh_seed());
    Booster b;
    // Uses the same generator as the cards, so the foil draws come after the pack's own draws in
    // one stream.
    b.cards = open_pack(kind, gen);
    const double foil = gen->uniform();
    if (foil < FOIL_CHANCE) {
        const double where = gen->uniform();
        // When a foil occurs, 40% of the time it lands on index 5, the last slot (rare or
        // uncommon); otherwise on a position from randint(0, 5).
        if (where < 0.4) {
            b.holo.insert(5);
        } else {
            const int pos = static_cast<int>(gen->randint(0, 5));
            b.holo.insert(pos);
        }
    }
    return b;
}

}  // namespace zt::decks
