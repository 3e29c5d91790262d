// Names of hubs, regions, towns, leaders, champions and generated places.
#include <map>

#include "world/wilds.hpp"

namespace zt::wilds {

namespace {

const std::vector<std::string_view> FOREST_PREFIX = {
    "Mossy", "Pixel", "Whisper", "Bitwood", "Echo", "Old", "Silver", "Hollow", "Lucky",
    "Ember", "Turbo", "Cobalt", "Sunny", "Willow", "Copper", "Maple", "Quiet", "Saved"};
const std::vector<std::string_view> SPOOKY_PREFIX = {
    "Gloom", "Glitch", "Static", "Crypt", "Shade", "Lag", "Murk", "Hex", "Bone", "Null", "Dusk", "Phantom"};
const std::vector<std::string_view> SAND_PREFIX = {
    "Coral", "Dune", "Sunset", "Mirage", "Palm", "Amber", "Salty", "Scorch", "Tide", "Neon"};
const std::vector<std::string_view> FOREST_SUFFIX = {
    "Hollow", "Pines", "Crossing", "Glade", "Ridge", "Falls", "Meadow", "Woods",
    "Trail", "Grove", "Bend", "Fields", "Run", "Thicket", "Rest", "Clearing"};
const std::vector<std::string_view> SPOOKY_SUFFIX = {
    "Hollow", "Barrows", "Marsh", "Woods", "Rest", "Thicket", "Fen", "Crossing", "Grave", "Glen"};
const std::vector<std::string_view> SAND_SUFFIX = {
    "Oasis", "Flats", "Jungle", "Cove", "Dunes", "Grove", "Basin", "Strand", "Reach"};

// Name i of a list that starts at a seeded position and goes round again in laps, each
// lap with its own prefix (places) or suffix (people).
template <std::size_t N, std::size_t L>
std::string rotation(std::int64_t seed, std::int64_t tag, const std::array<std::string_view, N>& names,
                     std::int64_t i, const std::array<std::string_view, L>& laps, bool prefix) {
    // Index i walks the names from a seeded start and wraps every N; each completed lap moves to
    // the next lap word, cycling after 7. Example: N 10, start 4, i 13 gives names[7] with
    // laps[1]. Lap word and name are joined with no space, and laps needs at least 7 entries.
    const std::uint64_t n = N;
    const std::uint64_t start = wild_hash(seed, tag) % n;
    const auto ui = static_cast<std::uint64_t>(i);
    const std::string_view lap = laps[(ui / n) % 7];
    const std::string_view name = names[(start + ui) % n];
    return prefix ? std::string(lap) + std::string(name) : std::string(name) + std::string(lap);
}

}  // namespace

const std::vector<std::string_view>& place_prefixes(std::string_view biome) {
    if (biome == "spooky") return SPOOKY_PREFIX;
    if (biome == "sand") return SAND_PREFIX;
    return FOREST_PREFIX;
}

const std::vector<std::string_view>& place_suffixes(std::string_view biome) {
    if (biome == "spooky") return SPOOKY_SUFFIX;
    if (biome == "sand") return SAND_SUFFIX;
    return FOREST_SUFFIX;
}

std::string_view feature_name(std::string_view feature) {
    static constexpr std::pair<std::string_view, std::string_view> NAMES[] = {
        {"clearing", "Clearing"}, {"village", "Village"},        {"camp", "Camp"},
        {"pond", "Pond"},         {"ruins", "Ruins"},            {"shrine", "Warp Shrine"},
        {"grove", "Hidden Grove"}, {"crossroads", "Crossroads"}, {"town", "Medal Town"},
        {"hub", "Hub Town"},      {"void", "Deep Woods"},
    };
    // Unknown features fall back to "Clearing".
    for (const auto& [key, word] : NAMES)
        if (key == feature) return word;
    return "Clearing";
}

std::string hub_name(std::int64_t seed, int k) {
    // Region 0 is always Crossroads; region k uses rotation entry k - 1, so region 1 gets the name
    // at the seeded start.
    if (k == 0) return "Crossroads";
    return rotation(seed, TAG_HUB, HUB_NAMES, k - 1, LAP_PLACE, true);
}

std::string region_name(std::int64_t seed, int k) { return hub_name(seed, k) + " Region"; }

std::string champion_name(std::int64_t seed, int k) {
    if (k == 0) return "Max Score";
    return rotation(seed, TAG_LEAD, CHAMPION_NAMES, k - 1, LAP_PERSON, false);
}

std::string leader_name(std::int64_t seed, int k, std::string_view genre) {
    // Unknown genres use index 0. The tag is offset by 10 * (gi + 1), so each genre's leaders
    // rotate from their own start; region 0 uses the fixed leader.
    const int gi = genre_index(genre).value_or(0);
    if (k == 0) return std::string(LEADER_TOWNS[static_cast<std::size_t>(gi)].leader);
    return rotation(seed, TAG_LEAD + 10 * (gi + 1), LEADER_NAMES[static_cast<std::size_t>(gi)], k - 1,
                    LAP_PERSON, false);
}

std::string town_name(std::int64_t seed, std::string_view genre, int k) {
    const int gi = genre_index(genre).value_or(0);
    const auto& names = LEADER_TOWNS[static_cast<std::size_t>(gi)].towns;
    // The start depends only on seed and genre, so all regions share it. Region k takes name
    // (first + k) % 5 with lap word (k / 5) % 7 in front; e.g. first 2 and k 6 give LAP_PLACE[1]
    // before names[3]. The list is read as five names.
    Rng r = rng(seed, TAG_TOWN, gi);
    const std::vector<std::size_t> positions = {0, 1, 2, 3, 4};
    const std::size_t first = r.choice(positions);
    if (k == 0) return std::string(names[first]);
    const auto uk = static_cast<std::uint64_t>(k);
    return std::string(LAP_PLACE[(uk / 5) % 7]) + std::string(names[(first + uk) % 5]);
}

std::string place_name(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::string_view biome) {
    // Checked in order: origin, no region, hub, medal town, then a seeded biome prefix and suffix
    // joined by a space.
    if (ci == 0 && cj == 0) return "Crossroads";
    const auto k = region_of(seed, ci, cj);
    if (!k) return "Deep Woods";
    if (is_hub(seed, ci, cj)) return hub_name(seed, *k);
    if (const auto genre = town_at(seed, ci, cj)) return town_name(seed, *genre, *k);
    Rng r = rng(seed, TAG_NAME, ci, cj);
    const std::string_view prefix = r.choice(place_prefixes(biome));
    const std::string_view suffix = r.choice(place_suffixes(biome));
    return std::string(prefix) + " " + std::string(suffix);
}

}  // namespace zt::wilds
