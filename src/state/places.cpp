/*
 * Turns Wilds interior map ids back into Interior records. Region-0 halls are matched by name
 * against HALL_GENRE; other ids are split on ':', and each numeric field must pass id_number's
 * strict check. Any id matching none of these shapes gives nullopt.
 */
#include "state/places.hpp"

#include <algorithm>
#include <charconv>

#include "cards/cards.hpp"
#include "platform/mathx.hpp"

namespace zt::places {

namespace {

bool is_genre(std::string_view g) {
    return std::find(cards::GENRES.begin(), cards::GENRES.end(), g) != cards::GENRES.end();
}

}  // namespace

std::optional<std::int64_t> id_number(std::string_view s) {
    std::int64_t v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    // from_chars rejects a leading '+' or blank. p != end rejects trailing text such as "12a". The
    // to_string round trip rejects "007" and "-0". Values beyond int64 fail through ec.
    if (ec != std::errc() || p != end || std::to_string(v) != s) return std::nullopt;
    return v;
}

std::optional<Interior> parse_interior(std::string_view map_id) {
    for (const auto& [hall, genre] : HALL_GENRE)
        if (map_id == hall) return Interior{"hall", 0, std::string(genre), 0, 0, 0};

    const auto parts = split(map_id, ':');
    // Later regions are numbered from 1; region 0's halls have the ids above, and it has no dome.
    if (parts.size() == 3 && parts[0] == "rhall") {
        auto k = id_number(parts[1]);
        // The genre must be one of cards::GENRES as written; "jump" would fail.
        if (!k || *k < 1 || !is_genre(parts[2])) return std::nullopt;
        return Interior{"hall", *k, std::string(parts[2]), 0, 0, 0};
    }
    if (parts.size() == 2 && parts[0] == "rdome") {
        auto k = id_number(parts[1]);
        if (!k || *k < 1) return std::nullopt;
        return Interior{"dome", *k, {}, 0, 0, 0};
    }
    if (parts.size() == 4 && parts[0] == "house") {
        auto ci = id_number(parts[1]), cj = id_number(parts[2]), i = id_number(parts[3]);
        // The chunk coordinates may be negative; only the cabin index must be at least 0.
        if (!ci || !cj || !i || *i < 0) return std::nullopt;
        return Interior{"house", 0, {}, *ci, *cj, *i};
    }
    return std::nullopt;
}

}  // namespace zt::places
