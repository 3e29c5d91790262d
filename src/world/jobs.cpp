/*
 * Answers the lookups on a job's kind by plain string comparison, and reads a job record
 * defensively so that a missing or mistyped field gives a default instead of an exception. pay
 * turns a result into tokens in three steps: a base chosen by the record's "kind", a multiply by
 * its "scale", then rounding and a clamp into int range.
 */
#include "world/jobs.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zt::jobs {

bool is_kind(std::string_view kind) { return std::find(KINDS.begin(), KINDS.end(), kind) != KINDS.end(); }
bool is_minigame(std::string_view kind) {
    return std::find(MINIGAMES.begin(), MINIGAMES.end(), kind) != MINIGAMES.end();
}

std::string_view title(std::string_view kind) {
    if (kind == "mow") return "Lawn Mowing";
    if (kind == "deliver") return "Parcel Delivery";
    if (kind == "sort") return "Card Sorting";
    if (kind == "catch") return "Apple Picking";
    if (kind == "match") return "Memory Match";
    if (kind == "fish") return "Pond Fishing";
    return "";
}

std::array<std::string_view, 2> pitch(std::string_view kind) {
    if (kind == "mow")
        return {"My lawn has grown into a jungle. Could you mow every patch of tall grass?",
                "The faster you finish, the better I pay!"};
    if (kind == "deliver")
        return {"I've got a parcel that needs to get to {target} in {target_place}.",
                "Get it there quickly and there's a bigger tip in it for you!"};
    if (kind == "sort")
        return {"I run a little card business out of my kitchen, and it's a mess.",
                "Sort the cards into their genre bins before time runs out. I pay per card!"};
    if (kind == "catch")
        return {"My apple tree is dropping fruit faster than I can pick it up!",
                "Catch the apples in the basket. Golden ones are worth extra, but dodge the wormy ones!"};
    if (kind == "match")
        return {"I play a memory game every morning to stay sharp. Care to try?",
                "Find all the pairs before time runs out. I pay per pair!"};
    if (kind == "fish")
        return {"The pond out back is full of fish, and I pay for the catch.",
                "Wait for a bite, press when \"!\" shows, then reel while the marker is in the green."};
    return {"", ""};
}

// Each level of depth adds a fifth to the pay, so depth 0 gives 1.0 and depth 3 gives 1.6.
double scale(std::int64_t depth) { return 1.0 + 0.2 * static_cast<double>(depth); }

double elapsed(const state::Json& job) {
    const auto it = job.find("elapsed");
    return it != job.end() && it->is_number() ? it->get<double>() : 0.0;
}

std::int64_t par(const state::Json& job) {
    const auto it = job.find("par");
    if (it == job.end() || !it->is_number()) return 0;
    // An integer is returned as stored; only a floating value takes the truncating path below.
    if (it->is_number_integer()) return it->get<std::int64_t>();
    // A fraction drops; the clamp keeps the conversion defined.
    const double d = it->get<double>();
    // NaN has to be tested first, since clamp passes NaN through unchanged. The bounds sit just
    // inside the int64 range of about ±9.22e18.
    return std::isnan(d) ? 0 : static_cast<std::int64_t>(std::clamp(d, -9.2e18, 9.2e18));
}

// Worked numbers: a match with score 5 and 7.9 s left gives 50 + 2 × 7 = 64. A mow over 12 tiles
// finished in time gives 40 + 12 + 30 = 82, and at scale 1.2 that is 98.4, which rounds to 98.
int pay(const state::Json& job, double score, double seconds_left) {
    // A record that is not an object, or has no string "kind", reads as empty. An empty or unknown
    // kind falls through to the last branch and is priced as a delivery.
    const std::string kind = job.is_object() && job.contains("kind") && job["kind"].is_string()
                                 ? job["kind"].get<std::string>()
                                 : std::string();
    double base = 0;
    if (kind == "sort") {
        base = 4 * score;
    } else if (kind == "catch") {
        base = 3 * score;
    } else if (kind == "match") {
        base = 10 * score + 2 * std::trunc(seconds_left);
    } else if (kind == "fish") {
        base = score;
    } else if (kind == "mow") {
        // Only the count of entries in "tiles" counts; their contents are never read.
        const auto tiles = job.contains("tiles") && job["tiles"].is_array() ? job["tiles"].size() : 0;
        base = 40 + static_cast<double>(tiles) + (seconds_left > 0 ? 30 : 0);
    } else {
        const bool far = job.is_object() && job.contains("far") && job["far"].is_boolean() && job["far"].get<bool>();
        base = far ? 100 : 50;
        // A near delivery with time left pays trunc(50 × 1.4) = 70 before scaling; a far one pays
        // 140.
        if (seconds_left > 0) base = std::trunc(base * 1.4);
    }
    double s = 1.0;
    if (job.is_object() && job.contains("scale") && job["scale"].is_number()) s = job["scale"].get<double>();
    // An edited save's scale can be anything: keep the cast in range.
    const double tokens = std::nearbyint(base * s);
    // This catches a zero or negative product and also NaN, since every comparison with NaN is
    // false.
    if (!(tokens > 0)) return 0;
    return tokens >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : static_cast<int>(tokens);
}

}  // namespace zt::jobs
