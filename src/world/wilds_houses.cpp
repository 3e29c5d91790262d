// The Wilds' town cabins: who lives in each, their lawns, interiors and odd jobs.
#include <algorithm>
#include <deque>
#include <set>

#include "world/jobs.hpp"
#include "world/towns.hpp"
#include "world/wildmap.hpp"
#include "world/wilds.hpp"
#include "world/wilds_chunk.hpp"
#include "world/wilds_people.hpp"
#include "world/wilds_population.hpp"

namespace zt::wilds {

namespace {

// Preferred job kinds of a town's cabins, first choice first.
std::vector<std::string> town_jobs(std::string_view key) {
    // Unknown keys give an empty list. house_roles reads prefs[0], so every key that cabin_town
    // accepts needs an entry here.
    if (key == "JUMP") return {"mow", "catch", "deliver"};
    if (key == "BLAST") return {"sort", "deliver", "catch"};
    if (key == "BRAIN") return {"match", "sort", "mow"};
    if (key == "QUEST") return {"fish", "deliver", "catch"};
    if (key == "SPOOK") return {"match", "fish", "deliver"};
    if (key == "hub") return {"deliver", "sort", "mow", "catch"};
    return {};
}

// The plan key of a town with cabins, else none.
std::optional<std::string> cabin_town(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    const auto key = plan_key(seed, ci, cj);
    if (!key || *key == "crossroads" || towns::info(*key).cabins.empty()) return std::nullopt;
    return key;
}

std::size_t cabin_count(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    const auto key = cabin_town(seed, ci, cj);
    return key ? towns::info(*key).cabins.size() : 0;
}

// A cabin can host a mowing job only when its lawn has at least this many tiles.
constexpr std::size_t LAWN_MIN = 12;

// Uses the same stream as house_npcs and takes its first draw, so a job's giver or target name
// matches that cabin resident's name.
std::string first_name(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::int64_t i) {
    Rng rr = rng(seed, TAG_NPC, ci, cj, 100 + i);
    return rr.choice(FIRST);
}

}  // namespace

// Breadth-first search from the tile below door i over tiles that have a code, are not blocked and
// are not solid. The search covers the whole reachable area, but only '.', ',' and 'g' tiles
// within 4 columns and 3 rows of the door count, and door tiles never do. Example: a door at (10,
// 5) bounds the lawn to x 6..14, y 2..8. Returns empty when i is out of range, the chunk has fewer
// doors, or the start is impassable.
std::vector<Point> lawn_tiles(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::int64_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= cabin_count(seed, ci, cj)) return {};
    const ChunkPtr c = get_map(seed)->chunk(ci, cj);
    if (static_cast<std::size_t>(i) >= c->house_doors.size()) return {};
    const Point door = c->house_doors[static_cast<std::size_t>(i)];
    const Point start{door.x, door.y + 1};
    const auto passable = [&](Point t) {
        const auto code = c->at(t);
        return code && !c->blocked.count(t) && !tiles::solid_out(*code);
    };
    std::vector<Point> lawn;
    if (!passable(start)) return lawn;
    std::set<std::pair<int, int>> seen{{start.x, start.y}};
    std::deque<Point> q{start};
    while (!q.empty()) {
        const Point p = q.front();
        q.pop_front();
        // Only passable tiles enter the queue, so the code is always present.
        const char code = *c->at(p);
        if (std::abs(p.x - door.x) <= 4 && std::abs(p.y - door.y) <= 3 && !c->doors.count(p) &&
            (code == '.' || code == ',' || code == 'g'))
            lawn.push_back(p);
        for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
            const Point n{p.x + d.x, p.y + d.y};
            if (seen.count({n.x, n.y}) || !passable(n)) continue;
            seen.insert({n.x, n.y});
            q.push_back(n);
        }
    }
    // Sorting by x then y fixes the tile order that mowing jobs list.
    std::sort(lawn.begin(), lawn.end(), [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return lawn;
}

bool has_mowing_lawn(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    const std::size_t n = cabin_count(seed, ci, cj);
    for (std::size_t i = 0; i < n; ++i)
        if (lawn_tiles(seed, ci, cj, static_cast<std::int64_t>(i)).size() >= LAWN_MIN) return true;
    return false;
}

// Ranks job kinds: the town's first preference, then its other preferences shuffled, then every
// other KINDS entry in KINDS order. Mow is dropped when no cabin's lawn reaches LAWN_MIN. The
// first four roles are the top two kinds, quest and chat, cut to the cabin count, padded with chat
// and shuffled across cabins. Example, three JUMP cabins: kinds mow, deliver, catch give roles
// mow, deliver, quest in some order.
std::vector<std::string> house_roles(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    const auto key = cabin_town(seed, ci, cj);
    if (!key) return {};
    const std::size_t n = towns::info(*key).cabins.size();
    Rng r = rng(seed, TAG_HOUSE, ci, cj);

    const auto prefs = town_jobs(*key);
    std::vector<std::string> rest(prefs.begin() + 1, prefs.end());
    r.shuffle(rest);
    std::vector<std::string> kinds = {prefs[0]};
    kinds.insert(kinds.end(), rest.begin(), rest.end());
    for (const auto kind : jobs::KINDS)
        if (std::find(prefs.begin(), prefs.end(), kind) == prefs.end()) kinds.emplace_back(kind);
    if (!has_mowing_lawn(seed, ci, cj)) std::erase(kinds, "mow");

    // kinds needs at least two entries here.
    std::vector<std::string> roles = {kinds[0], kinds[1], "quest", "chat"};
    if (n == 2) {
        // Only two-cabin towns draw here, making the second slot a quest 35% of the time.
        const double draw = r.uniform();
        if (draw < 0.35) roles[1] = "quest";
    }
    roles.resize(std::min<std::size_t>(n, 4));
    while (roles.size() < n) roles.push_back("chat");
    r.shuffle(roles);

    // A mow role on a cabin whose lawn is too small swaps to the first non-mow kind not yet used,
    // else to chat.
    for (std::size_t i = 0; i < n; ++i) {
        if (roles[i] != "mow" || lawn_tiles(seed, ci, cj, static_cast<std::int64_t>(i)).size() >= LAWN_MIN) continue;
        std::string swap = "chat";
        for (const auto& kind : kinds)
            if (kind != "mow" && std::find(roles.begin(), roles.end(), kind) == roles.end()) {
                swap = kind;
                break;
            }
        roles[i] = swap;
    }
    return roles;
}

// SPOOK towns always use the spooky layout. Other towns pick among the first four HOUSE_LAYOUTS by
// a hash of the cabin, so the same cabin always gets the same interior.
const world::CabinLayout& house_layout(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::int64_t i) {
    if (plan_key(seed, ci, cj) == "SPOOK") return world::SPOOKY_HOUSE;
    return world::HOUSE_LAYOUTS[wild_hash(seed, TAG_HOUSE, ci, cj, i) % 4];
}

// Builds cabin i's single resident at the layout's resident tile inside the house map; the result
// is empty for an index with no role. Quest residents get k = 100 + i, the same offset as their
// name stream. Chat residents get one line with {town} filled and wander. Any other role becomes a
// job giver titled by jobs::title.
std::vector<world::NPCPtr> house_npcs(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::int64_t i) {
    const auto roles = house_roles(seed, ci, cj);
    if (i < 0 || static_cast<std::size_t>(i) >= roles.size()) return {};
    const std::string& role = roles[static_cast<std::size_t>(i)];
    const auto& layout = house_layout(seed, ci, cj, i);
    const std::string town = get_map(seed)->chunk(ci, cj)->name;
    Rng rr = rng(seed, TAG_NPC, ci, cj, 100 + i);
    world::NPC p;
    p.id = house_npc_id(ci, cj, i);
    p.map = house_id(ci, cj, i);
    p.x = layout.resident.x;
    p.y = layout.resident.y;
    p.name = rr.choice(FIRST);
    p.look = draw_look(rr);
    if (role == "quest") {
        p.action = "wild_quest";
        p.extra.chunk = std::pair{ci, cj};
        p.extra.k = static_cast<int>(100 + i);
        p.extra.place = town;
        p.title = "Villager";
    } else if (role == "chat") {
        p.lines = {fill_fields(rr.choice(CHAT_LINES), Fields{{"town", town}})};
        p.wander = 1;
    } else {
        p.action = "job";
        p.extra.chunk = std::pair{ci, cj};
        p.extra.house = static_cast<int>(i);
        p.extra.kind = role;
        p.title = std::string(jobs::title(role));
    }
    return {std::make_shared<const world::NPC>(std::move(p))};
}

// Returns null for an index with no role, or with a role that is not a job kind such as quest or
// chat. Ids read job{ci}_{cj}_{i}, e.g. job3_-2_1.
state::Json make_job(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::int64_t i) {
    const auto roles = house_roles(seed, ci, cj);
    if (i < 0 || static_cast<std::size_t>(i) >= roles.size()) return nullptr;
    const std::string kind = roles[static_cast<std::size_t>(i)];
    if (!jobs::is_kind(kind)) return nullptr;
    const ChunkPtr c = get_map(seed)->chunk(ci, cj);
    state::Json job = state::Json::object();
    job["id"] = "job" + std::to_string(ci) + "_" + std::to_string(cj) + "_" + std::to_string(i);
    job["kind"] = kind;
    job["giver_id"] = house_npc_id(ci, cj, i);
    job["giver_name"] = first_name(seed, ci, cj, i);
    job["place"] = c->name;
    job["map"] = "wilds";
    job["scale"] = jobs::scale(depth(seed, ci, cj));
    Rng r = rng(seed, TAG_HOUSE, ci, cj, i, 7);

    // Skips lawn tiles where a chunk NPC stands; par is 10 plus 0.6 per tile, truncated, so 20
    // tiles give 22.
    if (kind == "mow") {
        std::set<std::pair<int, int>> taken;
        for (const auto& p : c->npcs) taken.insert({p.x, p.y});
        state::Json tiles = state::Json::array();
        for (const Point t : lawn_tiles(seed, ci, cj, i))
            if (!taken.count({t.x, t.y})) tiles.push_back({t.x, t.y});
        const auto n = tiles.size();
        job["tiles"] = std::move(tiles);
        job["par"] = static_cast<int>(10 + 0.6 * static_cast<double>(n));
    } else if (kind == "deliver") {
        const std::size_t count = roles.size();
        std::vector<std::int64_t> others;
        for (std::size_t j = 0; j < count; ++j)
            if (static_cast<std::int64_t>(j) != i) others.push_back(static_cast<std::int64_t>(j));
        const int k = c->region.value_or(0);
        // Far candidates are the region's town sites plus its centre, sorted by distance, then by
        // coordinate. far keeps those that are not this town, not the origin, and have cabins.
        std::vector<Coord> towns_here;
        for (const auto& [genre, site] : town_sites(seed, k)) towns_here.push_back(site);
        towns_here.push_back(region_center(seed, k));
        const Coord here{ci, cj};
        std::stable_sort(towns_here.begin(), towns_here.end(), [&](Coord a, Coord b) {
            const auto da = dist(a.x - ci, a.y - cj), db = dist(b.x - ci, b.y - cj);
            return da != db ? da < db : a < b;
        });
        std::vector<Coord> far;
        for (const Coord t : towns_here)
            if (t != here && t != Coord{0, 0} && cabin_count(seed, t.x, t.y) > 0) far.push_back(t);
        Coord town = here;
        std::int64_t cabin = 0;
        bool local = false;
        // With other cabins in town, a parcel stays local half the time, or always when no far
        // town exists. A lone cabin always sends to the nearest far town.
        if (!others.empty()) {
            const double draw = r.uniform();
            local = draw < 0.5 || far.empty();
        }
        if (local) {
            cabin = r.choice(others);
        } else if (!far.empty()) {
            town = far.front();
            cabin = static_cast<std::int64_t>(r.below(cabin_count(seed, town.x, town.y)));
        } else {
            return nullptr;  // a town alone with nowhere to send a parcel: no job
        }
        const bool is_far = town != here;
        // Far par grows 35 per chunk of distance, so dist 2 gives 110; local par is 30.
        job["par"] = is_far ? 40 + 35 * dist(town.x - ci, town.y - cj) : 30;
        job["target_id"] = house_npc_id(town.x, town.y, cabin);
        job["target_name"] = first_name(seed, town.x, town.y, cabin);
        job["target_place"] = get_map(seed)->chunk(town.x, town.y)->name;
        job["far"] = is_far;
        const std::vector<std::string> items(jobs::ITEMS.begin(), jobs::ITEMS.end());
        job["item"] = r.choice(items);
    }
    return job;
}

}  // namespace zt::wilds
