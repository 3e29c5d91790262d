#pragma once
// The odd-job tables and pay, shared by Pixelbrook's job givers, the Wilds' cabins,
// the walking jobs and the timed mini games. A job is a string-keyed record (Json).
#include <array>
#include <string>
#include <string_view>

#include "state/state.hpp"

namespace zt::jobs {

inline constexpr std::array<std::string_view, 6> KINDS = {"mow", "deliver", "sort", "catch", "match", "fish"};
// Played as timed mini games; mow and deliver are walking jobs.
inline constexpr std::array<std::string_view, 4> MINIGAMES = {"sort", "catch", "match", "fish"};
// The parcels of delivery jobs.
inline constexpr std::array<std::string_view, 10> ITEMS = {
    "pie", "toolbox", "stack of comics", "spare deck box", "birthday cake",
    "potted fern", "VHS tape", "bag of marbles", "homemade jam", "game cartridge"};

bool is_kind(std::string_view kind);
bool is_minigame(std::string_view kind);
// "Lawn Mowing", "Parcel Delivery", ...; empty for an unknown kind.
std::string_view title(std::string_view kind);
// The giver's two lines before offering; "{target}" and "{target_place}" are the caller's.
std::array<std::string_view, 2> pitch(std::string_view kind);

// Pay multiplier by depth: 1.0 + 0.2 × depth.
double scale(std::int64_t depth);
// The running walking job's clock ("elapsed", seconds) and par (whole seconds); a value
// missing or of another type reads 0. Never throws, whatever a save held.
double elapsed(const state::Json& job);
std::int64_t par(const state::Json& job);

// Tokens for a result: a base by kind times the job's "scale" (1.0 when missing),
// rounded half to even, never below 0. A finished walking job scores 1.
int pay(const state::Json& job, double score, double seconds_left = 0.0);

}  // namespace zt::jobs
