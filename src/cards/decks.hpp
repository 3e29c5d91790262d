#pragma once
// Decks outside the duel: the starter decks, the deck rules, the generator of computer
// opponents' decks, booster packs and the release of card sets as champions fall.
//
// Where the player's state matters only its flag set is read (GameState::flags). Functions
// whose state is optional take a pointer: nullptr means "no state", which is not the same
// as a state with no flags.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cards/cards.hpp"
#include "platform/rng.hpp"

namespace zt::decks {

using Deck = std::vector<std::string>;
using Flags = std::set<std::string>;

// ---- Starters -------------------------------------------------------------------------

struct Starter {
    std::string key;
    std::string name;
    std::string desc;                 // one line on the starter choice
    std::vector<std::string> cards;   // 30 ids, each repeated its count
    std::string mascot;
};

// "jump", "blast", "spook" in that order; `at` throws on an unknown key.
struct StarterTable {
    const Starter& at(std::string_view key) const;
    const Starter* find(std::string_view key) const;
    std::size_t size() const;
    std::vector<Starter>::const_iterator begin() const;
    std::vector<Starter>::const_iterator end() const;
};
inline constexpr StarterTable STARTERS{};

// ---- Deck generator tables ------------------------------------------------------------

// Main genre -> the stage a generated deck plays.
inline constexpr cards::FixedMap<std::string_view, 5> STAGE_FOR{{{
    {"JUMP", "lava_level"}, {"BLAST", "low_gravity"}, {"BRAIN", "bonus_round"},
    {"QUEST", "save_point"}, {"SPOOK", "haunted_hall"},
}}};

// The cheats a generated deck receives at a power (1 to 4), each id repeated its count.
std::vector<std::string> cheats_by_power(int power);

// ---- Boosters -------------------------------------------------------------------------

struct PackInfo {
    std::string_view name;
    std::string_view set;
};
inline constexpr cards::FixedMap<PackInfo, 3> PACKS{{{
    {"pack_base", {"Base Set Booster", "base"}},
    {"pack_bonus", {"Bonus Stage Booster", "bonus"}},
    {"pack_boss", {"Boss Rush Booster", "boss"}},
}}};
inline constexpr cards::FixedMap<std::string_view, 3> SET_PACK{{{
    {"base", "pack_base"}, {"bonus", "pack_bonus"}, {"boss", "pack_boss"},
}}};
// Older pack ids still found in saves and rewards; all stand for "pack_base".
inline constexpr std::array<std::string_view, 6> LEGACY_PACKS = {
    "pack_jump", "pack_blast", "pack_brain", "pack_quest", "pack_spook", "pack_mix",
};
inline constexpr double FOIL_CHANCE = 0.22;

// ---- Operations -----------------------------------------------------------------------

// Empty when the deck is legal, else the first reason.
std::string validate(const Deck& deck);

// A legal 30-card deck for a computer opponent. genres non-empty (the first is the main
// genre), power 1 to 4, sets the allowed set ids (empty means all).
Deck build_deck(const std::vector<std::string>& genres, int power = 1, std::int64_t seed = 0,
                const std::vector<std::string>& sets = {});

// How many sets are out (1 to 3), their ids oldest first, and the newest of them.
int released(const Flags& flags);
std::vector<std::string> released_sets(const Flags& flags);
std::string newest_set(const Flags& flags);
// Pack ids for sale: one per released set, newest first.
std::vector<std::string> shop_packs(const Flags& flags);
// The pack of Wilds region k (from 0): the set of the same index, the last set beyond.
std::string region_pack(int k);

// A valid pack id for any id. With a state, an unreleased set's pack becomes the newest
// released set's pack; without one (nullptr) it stays.
std::string resolve(std::string_view kind, const Flags* flags = nullptr);
std::string pack_name(std::string_view kind, const Flags* flags = nullptr);
std::string pack_set(std::string_view kind);

struct Booster {
    std::vector<std::string> cards;   // six ids: four commons, an uncommon, the last card
    std::set<int> holo;               // holo positions (at most one)
};
// Opens a booster with the given generator, or a fresh unseeded one when none is given.
Booster open_pack_foils(std::string_view kind, Rng* gen = nullptr);
std::vector<std::string> open_pack(std::string_view kind, Rng* gen = nullptr);

}  // namespace zt::decks
