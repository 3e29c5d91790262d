// Town chunks stamped from their plans: road stubs closed where no path leads, the main
// building and cabins with their doors, signs, the pad and the people.
#include <array>

#include "shell/gfx.hpp"
#include "world/roads.hpp"
#include "world/towns.hpp"
#include "world/wilds_chunk_parts.hpp"
#include "world/wilds_people.hpp"

namespace zt::wilds::parts {

namespace {

// Reads a tile by chunk-local coordinates; anything outside 0..CHUNK-1 gives '\0', which ends a
// lane walk in close_stubs but never counts as a flank stop.
char local(const Chunk& c, int x, int y) {
    if (x < 0 || y < 0 || x >= CHUNK || y >= CHUNK) return '\0';
    return c.grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

// Writes outside the chunk are dropped silently, so callers need no bounds check of their own.
void set_local(Chunk& c, int x, int y, char code) {
    if (x < 0 || y < 0 || x >= CHUNK || y >= CHUNK) return;
    c.grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = code;
}

// Only these two codes count as road surface; close_stubs keeps walking inward only while both
// lane tiles hold one of them.
bool lane_code(char ch) { return ch == ':' || ch == '='; }
// A road or 'P' tile beside the lane means the stub has reached a street or junction, so the walk
// ends before overwriting it.
bool flank_stops(char ch) { return ch == ':' || ch == '=' || ch == 'P'; }

// A road that leads nowhere: a tree at the border, then ground up to the town's streets.
void close_stubs(std::int64_t seed, Chunk& c, const towns::Plan& plan) {
    // The stub lane is two tiles wide: columns nx and nx + 1 for a north-south lane, rows ny and
    // ny + 1 for an east-west one.
    const int nx = plan.node.x, ny = plan.node.y, last = static_cast<int>(CHUNK) - 1;
    struct Side {
        Coord step;
        bool vertical;  // the lane runs north-south
        bool from_far;  // counted from the south or east edge
    };
    // North, south, west, east in turn; step names the neighbouring chunk whose road edge decides
    // whether this side's stub stays open.
    static constexpr std::array<Side, 4> SIDES = {{
        {{0, -1}, true, false}, {{0, 1}, true, true}, {{-1, 0}, false, false}, {{1, 0}, false, true}}};
    const Coord here{c.ci, c.cj};
    for (const Side& s : SIDES) {
        // A side with a road edge to its neighbour keeps its stub untouched.
        if (roads::has_edge(seed, here, here + s.step)) continue;
        for (int step = 0; step <= last; ++step) {
            // Step 0 is the border row or column on that side, and each later step moves one tile
            // toward the opposite border.
            const int at = s.from_far ? last - step : step;
            std::array<Point, 2> lane, flank;
            if (s.vertical) {
                lane = {Point{nx, at}, Point{nx + 1, at}};
                flank = {Point{nx - 1, at}, Point{nx + 2, at}};
            } else {
                lane = {Point{at, ny}, Point{at, ny + 1}};
                flank = {Point{at, ny - 1}, Point{at, ny + 2}};
            }
            // The stop test runs before any write, so the first tile that fails the test stays as
            // it was.
            bool stop = false;
            for (const Point p : lane) stop = stop || !lane_code(local(c, p.x, p.y));
            for (const Point p : flank) stop = stop || flank_stops(local(c, p.x, p.y));
            if (stop) break;
            // The border tile gets the plan's wall code and every later tile its ground, which
            // turns the dead-end lane into a closed edge followed by plain ground.
            for (const Point p : lane) set_local(c, p.x, p.y, step == 0 ? plan.wall : plan.ground);
        }
    }
}

// Converts a chunk-local rect to world coordinates through the chunk origin; the door is the
// middle column of the bottom row, e.g. x 10, y 3, w 5, h 4 gives the door (12, 6) plus the
// origin.
world::Building placed(const Chunk& c, const Rect& r, std::string style) {
    world::Building b;
    b.x = c.origin().x + r.x;
    b.y = c.origin().y + r.y;
    b.w = r.w;
    b.h = r.h;
    b.style = std::move(style);
    b.door = {b.x + b.w / 2, b.y + b.h - 1};
    return b;
}

// Every footprint tile except the door is blocked, in world coordinates, so the door tile stays
// walkable and can act as the warp into the building.
void block_footprint(Chunk& c, const world::Building& b) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x)
            if (Point{x, y} != b.door) c.blocked.insert({x, y});
}

}  // namespace

// The grid is copied before close_stubs because that pass reads the plan's streets. Buildings,
// signs, the pad and people follow, and finish runs last on the complete chunk.
Chunk plan_chunk(std::int64_t seed, std::int64_t ci, std::int64_t cj, const std::string& key, int k) {
    const towns::Plan& plan = towns::plan(key);
    const towns::Info& info = towns::info(key);
    Chunk c;
    c.ci = ci;
    c.cj = cj;
    c.region = k;
    c.node = tile_point(node_world(seed, ci, cj));
    // Only the crossroads and hub keep their key as the feature; every other plan is a plain town.
    c.feature = (key == "crossroads" || key == "hub") ? key : "town";
    // A plan walled with 'D' makes a spooky town; every other wall code makes a forest one.
    c.biome = plan.wall == 'D' ? "spooky" : "forest";
    c.name = place_name(seed, ci, cj, c.biome);
    c.ground = "grass";
    // Only as many rows as the town's grid holds are copied; any further rows keep what a fresh
    // Chunk holds.
    for (std::size_t y = 0; y < info.grid.size(); ++y) c.grid[y] = info.grid[y];

    close_stubs(seed, c, plan);

    // The main building: none at the Crossroads, the dome at a hub, the hall in a town.
    std::string keeper, genre, style, label, interior;
    Point spawn{};
    if (key == "hub") {
        style = "dome";
        label = ascii_upper(c.name) + " DOME";
        interior = dome_id(k);
        spawn = {8, 12};
        keeper = champion_name(seed, k);
    } else if (key != "crossroads") {
        genre = key;
        // When no LEADER_TOWNS row matches, style stays empty and no hall is placed, though
        // interior and spawn are still set. When several rows match, the last one wins.
        for (const auto& row : LEADER_TOWNS)
            if (row.genre == key) {
                style = row.hall_style;
                label = ascii_upper(c.name) + " " + std::string(row.label_word);
                // Region 0 uses the row's fixed leader; later regions get a generated leader name.
                keeper = k == 0 ? std::string(row.leader) : leader_name(seed, k, key);
            }
        interior = hall_id(key, k);
        spawn = {7, 10};
    }
    // These fields fill the sign texts and resident lines. leader is empty at the crossroads, and
    // genre is empty at both the crossroads and a hub.
    const Fields fields = {{"town", ascii_upper(c.name)},
                           {"hub", hub_name(seed, k)},
                           {"region", region_name(seed, k)},
                           {"leader", keeper},
                           {"genre", genre}};

    // A hall needs both a style from above and a hall rect in the town's info.
    if (!style.empty() && info.hall) {
        world::Building b = placed(c, *info.hall, style);
        b.label = label;
        block_footprint(c, b);
        // Walking onto the door tile warps into the hall or dome interior at its spawn, facing up.
        c.doors[b.door] = world::WarpTarget{interior, spawn.x, spawn.y, "up"};
        c.buildings.push_back(std::move(b));
    }

    // A plan without roof colours falls back to the single code 'r'.
    const std::vector<char> roofs = plan.roofs.empty() ? std::vector<char>{'r'} : plan.roofs;
    // The shift rotates the roof colours per chunk: with 3 roofs and shift 1, cabins 0, 1 and 2
    // get roofs[1], roofs[2] and roofs[0].
    const auto shift = static_cast<std::size_t>(wild_hash(seed, TAG_DECOR, ci, cj) % roofs.size());
    for (std::size_t i = 0; i < info.cabins.size(); ++i) {
        world::Building b = placed(c, info.cabins[i], "cabin");
        b.roof = gfx::C(roofs[(i + shift) % roofs.size()]);
        block_footprint(c, b);
        // house_doors keeps cabin order, so entry i is cabin i's door; interior_map relies on this
        // to find the way out of house i.
        c.doors[b.door] = world::WarpTarget{house_id(ci, cj, static_cast<std::int64_t>(i)), 5, 6, "up"};
        c.house_doors.push_back(b.door);
        c.buildings.push_back(std::move(b));
    }

    // Signs and their texts pair by index, and any surplus on either side is dropped.
    for (std::size_t i = 0; i < info.signs.size() && i < plan.signs.size(); ++i) {
        const Point s = info.signs[i];
        c.signs[{c.origin().x + s.x, c.origin().y + s.y}] = fill_fields(plan.signs[i], fields);
    }
    if (info.pad) c.warp = Point{c.origin().x + info.pad->x, c.origin().y + info.pad->y};

    // Separate counters let each 'r' and 'n' marker take the next entry of its own list, whatever
    // markers come between.
    std::size_t resident = 0, named = 0;
    for (std::size_t i = 0; i < info.people.size(); ++i) {
        const auto& person = info.people[i];
        const Point tile{c.origin().x + person.tile.x, c.origin().y + person.tile.y};
        const int idx = static_cast<int>(i);
        // Each person index gets its own generator, so adding or removing one person leaves the
        // draws of the others unchanged.
        Rng rr = rng(seed, TAG_NPC, ci, cj, idx);
        if (person.marker == 't') {
            c.npcs.push_back(make_npc(seed, c, idx, "trainer", tile));
            continue;
        }
        world::NPC p;
        p.id = npc_id(ci, cj, idx);
        p.map = "wilds";
        p.x = tile.x;
        p.y = tile.y;
        if (person.marker == 'a') {
            p.name = "Pack Seller";
            p.look = draw_look(rr);
            p.action = "card_shop";
        } else if (person.marker == 'r') {
            // A resident beyond the plan's resident lines still appears, with a single empty line.
            const std::string line =
                resident < plan.residents.size() ? fill_fields(plan.residents[resident], fields) : std::string();
            ++resident;
            p.name = rr.choice(FIRST);
            p.look = draw_look(rr);
            p.facing = rr.choice(std::vector<std::string>{"down", "left", "right"});
            p.lines = {line};
            p.wander = 1;
        } else if (person.marker == 'n') {
            // 'n' markers beyond the plan's named people are skipped entirely.
            if (named >= plan.named.size()) continue;
            const auto& who = plan.named[named++];
            if (key == "crossroads") p.id = "w0_0_guide";
            p.name = who.name;
            p.lines = who.lines;
            // This generator depends only on the seed, so every named person of every town in one
            // world shares the same look.
            Rng shared = rng(seed, 77);
            p.look = draw_look(shared);
        } else {
            // Markers other than 't', 'a', 'r' and 'n' place nobody.
            continue;
        }
        c.npcs.push_back(std::move(p));
    }
    finish(c);
    return c;
}

}  // namespace zt::wilds::parts
