#pragma once
// Odd jobs: the record a job giver hands to the overworld or a mini game, and what a
// result pays.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.hpp"

namespace zt::world {

// One odd job. Mini-game jobs carry only the first six fields and scale.
struct Job {
    std::string id;             // "job{ci}_{cj}_{i}" or "job_" + a Pixelbrook key; the record's key
    std::string kind;           // "mow", "deliver", "sort", "catch", "match" or "fish"
    std::string giver_id;
    std::string giver_name;
    std::string place;
    std::string map;            // the map a mowing job's tiles lie on
    double scale = 1.0;         // pay multiplier
    std::vector<Point> tiles{};  // mow: the lawn, world tiles
    std::optional<int> par{};    // mow and deliver: seconds for the speed bonus
    std::string target_id{};     // deliver: the receiver
    std::string target_name{};
    std::string target_place{};
    bool far = false;            // deliver: the receiver lives in another town
    std::string item{};          // deliver: the parcel
};

// The kinds played as a timed mini game.
inline constexpr std::string_view MINIGAMES[] = {"sort", "catch", "match", "fish"};

// The pay multiplier of a giver's chunk depth.
double scale(int depth);

// The tokens for a result: the kind's base, times scale, rounded halves to even, never
// below 0. The score is the cards sorted, apple points, pairs or fish points of a mini
// game and 1 for a finished walking job; seconds_left is negative for a late one.
std::int64_t pay(const Job& job, std::int64_t score, double seconds_left = 0.0);

}  // namespace zt::world
