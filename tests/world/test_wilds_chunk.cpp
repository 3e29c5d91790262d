/*
 * Tests wilds chunk generation over many seeds by generating chunks, walking them on foot and
 * checking what each one holds. Area is the shared helper: it caches the chunks of one seed by
 * chunk coordinate, answers tile codes and solidity across chunk edges, and floods outward from a
 * tile without leaving a 3 by 3 block of chunks. Each sweep builds a fresh Area per seed and feeds
 * it the coordinates that region_chunks finds. Other tests call generate directly to check town
 * plans, signs, fixed places, tile access, gate placement, text filling, and that output depends
 * only on the seed and coordinate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "world/roads.hpp"
#include "world/towns.hpp"
#include "world/wilds.hpp"
#include "world/wilds_chunk.hpp"
#include "world/wilds_chunk_parts.hpp"

using namespace zt;
using namespace zt::wilds;

namespace {

// Seeds swept by most tests, 1 through 30; the people test triples this to 90 so that every
// feature turns up.
constexpr std::int64_t SEEDS = 30;

// Chunks of one seed made on demand, walked with the map's rules: blocked tiles, sealed
// gates (every gate at or above `open`), then the solid outdoor codes.
struct Area {
    std::int64_t seed;
    // A gate in region r is solid while r >= open, so open 0 seals every gate and open k + 1 lets
    // region k's gate pass.
    int open = 0;
    // A std::map keeps references to its elements valid across later inserts, so the references
    // that chunk returns stay usable while reach generates more chunks.
    std::map<Coord, Chunk> made;

    const Chunk& chunk(std::int64_t ci, std::int64_t cj) {
        auto it = made.find({ci, cj});
        // Generates only on a miss; emplace hands back the iterator to the new entry, which is
        // then returned like a cached one.
        if (it == made.end()) it = made.emplace(Coord{ci, cj}, generate(seed, ci, cj)).first;
        return it->second;
    }
    const Chunk& chunk_at(Point t) {
        const Coord c = chunk_of(t.x, t.y);
        return chunk(c.x, c.y);
    }
    // The tile is looked up in the chunk that chunk_of assigns it to, and the result of at is
    // dereferenced directly.
    char code(Point t) { return *chunk_at(t).at(t); }
    bool solid(Point t) {
        const Chunk& c = chunk_at(t);
        // Blocked tiles are checked first and win over everything else.
        if (c.blocked.count(t)) return true;
        // A gate seals only when the chunk has a region at or above open; a chunk with no region
        // never seals its gates here.
        if (std::find(c.gates.begin(), c.gates.end(), t) != c.gates.end() && c.region && *c.region >= open)
            return true;
        // Otherwise solidity comes from whether the tile's code appears in world::SOLID_OUT.
        return world::SOLID_OUT.find(*c.at(t)) != std::string_view::npos;
    }
    // Tiles reached on foot from start without leaving the 3 by 3 chunks around `centre`.
    std::set<std::pair<int, int>> reach(Point start, Coord centre) {
        std::set<std::pair<int, int>> seen;
        // An empty set signals a solid start, which the placement test reports as a node on a
        // solid tile.
        if (solid(start)) return seen;
        const auto inside = [&](Point t) {
            const Coord c = chunk_of(t.x, t.y);
            // Chunk offsets of up to one in each axis, diagonals included, keep the walk to at
            // most nine chunks and make it finish.
            return std::llabs(c.x - centre.x) <= 1 && std::llabs(c.y - centre.y) <= 1;
        };
        std::deque<Point> q{start};
        // Tiles are marked when queued rather than when popped, so each tile enters the queue at
        // most once.
        seen.insert({start.x, start.y});
        while (!q.empty()) {
            const Point p = q.front();
            q.pop_front();
            for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
                const Point n{p.x + d.x, p.y + d.y};
                // inside is tested before solid, so solid never generates a chunk outside the
                // block.
                if (!inside(n) || seen.count({n.x, n.y}) || solid(n)) continue;
                seen.insert({n.x, n.y});
                q.push_back(n);
            }
        }
        return seen;
    }
};

// Every chunk of regions 0 and 1.
std::vector<Coord> region_chunks(std::int64_t seed, int upto = 1) {
    // Scans the 7 by 7 chunks around each region centre from 0 to upto and keeps those that
    // region_of assigns to that region; the default upto of 1 gives regions 0 and 1.
    std::vector<Coord> out;
    for (int k = 0; k <= upto; ++k) {
        const Coord h = region_center(seed, k);
        for (std::int64_t dy = -3; dy <= 3; ++dy)
            for (std::int64_t dx = -3; dx <= 3; ++dx)
                if (region_of(seed, h.x + dx, h.y + dy) == k) out.push_back({h.x + dx, h.y + dy});
    }
    return out;
}

// Checks set membership of a Point through the plain int pair that reach stores.
bool has(const std::set<std::pair<int, int>>& s, Point t) { return s.count({t.x, t.y}) > 0; }

// With open 0 every gate is sealed, so each chunk is flooded from its node without passing any
// gate.
TEST(WildsChunk, EverythingPlacedStandsOnOpenGroundReachableFromTheNode) {
    for (std::int64_t seed = 1; seed <= SEEDS; ++seed) {
        Area area{seed, 0, {}};
        for (const Coord cc : region_chunks(seed)) {
            const Chunk c = area.chunk(cc.x, cc.y);
            SCOPED_TRACE("seed " + std::to_string(seed) + " chunk " + std::to_string(cc.x) + "," +
                         std::to_string(cc.y) + " " + c.feature);
            const auto reached = area.reach(c.node, cc);
            ASSERT_FALSE(reached.empty()) << "node on a solid tile";
            // Each check uses EXPECT rather than ASSERT, so one bad item does not hide problems
            // with the rest.
            const auto open_ground = [&](Point t) {
                EXPECT_TRUE(c.contains(t));
                EXPECT_FALSE(area.solid(t));
                EXPECT_NE(area.code(t), 'W');
                EXPECT_TRUE(has(reached, t)) << "(" << t.x << ", " << t.y << ") not reachable";
            };
            for (const auto& p : c.npcs) open_ground({p.x, p.y});
            if (c.warp) {
                // The warp tile must carry the '@' code and still count as open, reachable ground.
                EXPECT_EQ(area.code(*c.warp), '@');
                open_ground(*c.warp);
            }
            if (c.cache) open_ground(*c.cache);
            if (c.quest_spot) open_ground(*c.quest_spot);
            // Signs are read from a neighbouring tile; every sign tile has its text and back.
            for (const auto& [t, text] : c.signs) {
                EXPECT_EQ(area.code(t), 'S');
                // A sign passes if any of its four side neighbours was reached; the sign tile
                // itself may be solid.
                bool beside = false;
                for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}})
                    beside = beside || has(reached, {t.x + d.x, t.y + d.y});
                EXPECT_TRUE(beside) << "sign at (" << t.x << ", " << t.y << ") out of reach";
            }
            // Reverse check over every tile of the chunk: any 'S' code must have an entry in
            // signs.
            for (int y = 0; y < CHUNK; ++y)
                for (int x = 0; x < CHUNK; ++x) {
                    const Point t{c.origin().x + x, c.origin().y + y};
                    if (area.code(t) == 'S') { EXPECT_TRUE(c.signs.count(t)) << "sign without text"; }
                }
            // Doors open onto the map: the tile below each is reachable.
            for (const auto& [door, to] : c.doors) {
                EXPECT_FALSE(c.blocked.count(door));
                // to.map names the door's destination in the failure message.
                EXPECT_TRUE(has(reached, {door.x, door.y + 1})) << to.map;
            }
        }
    }
}

// For regions 0 to 2, exit_link gives the exit chunk a of region k and the chunk b across the road
// out.
TEST(WildsChunk, NothingPassesASealedGateUntilItOpens) {
    for (std::int64_t seed = 1; seed <= SEEDS; ++seed)
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " region " + std::to_string(k));
            // Same seed, two walkers: sealed has open k, so region k's gates block, and open has
            // open k + 1, so they do not.
            Area sealed{seed, k, {}}, open{seed, k + 1, {}};
            const auto [a, b] = exit_link(seed, k);
            const Chunk& exit = sealed.chunk(a.x, a.y);
            ASSERT_EQ(exit.gates.size(), 2u);
            for (const Point g : exit.gates) EXPECT_EQ(sealed.code(g), '=');
            // True if any reached tile lies in chunk b.
            const auto in_b = [&](const std::set<std::pair<int, int>>& s) {
                return std::any_of(s.begin(), s.end(), [&](const auto& t) { return chunk_of(t.first, t.second) == b; });
            };
            // Both floods start at the exit chunk's node and stay within the 3 by 3 block around
            // a, which contains b.
            EXPECT_FALSE(in_b(sealed.reach(exit.node, a)));
            EXPECT_TRUE(in_b(open.reach(exit.node, a)));

            const Point spot{int(keeper_spot(seed, k).x), int(keeper_spot(seed, k).y)};
            // The keeper's tile must hold one of the six listed codes.
            EXPECT_NE(std::string_view(".,gs:=").find(sealed.code(spot)), std::string_view::npos);
            const auto on_spot = std::count_if(exit.npcs.begin(), exit.npcs.end(),
                                               [&](const auto& p) { return p.x == spot.x && p.y == spot.y; });
            EXPECT_EQ(on_spot, 1);
            // The gatekeeper must be the last NPC in the list; its facing is "down" when gate_dir
            // has no y step and "right" otherwise.
            const auto& keeper = exit.npcs.back();
            EXPECT_EQ(keeper.id, "gate" + std::to_string(k));
            EXPECT_EQ(keeper.action, "gatekeeper");
            EXPECT_EQ(keeper.extra.region, k);
            EXPECT_EQ(keeper.facing, gate_dir(seed, k).y == 0 ? "down" : "right");
            // Nowhere else in the region has a gate.
            for (const Coord cc : region_chunks(seed, 0))
                if (cc != exit_link(seed, 0).first) { EXPECT_TRUE(sealed.chunk(cc.x, cc.y).gates.empty()); }
        }
}

TEST(WildsChunk, TheSameChunkWhateverOrderChunksAreMadeIn) {
    // A seed no other test touches, so the region chain grows first from far away.
    const std::int64_t seed = 917'263'551;
    std::vector<Coord> list = {{30, 2}, {-2, 40}, {0, 0}, {3, 3}};
    for (int k = 3; k >= 0; --k) {
        const Coord h = region_center(seed, k);
        // For each region centre this adds four diagonal chunks at offsets (-3, 3), (-1, 1), (1,
        // -1) and (3, -3), then the region's exit chunk.
        for (std::int64_t d = -3; d <= 3; d += 2) list.push_back({h.x + d, h.y - d});
        // Regions are visited from 3 down to 0 so that later regions are asked for before earlier
        // ones.
        list.push_back(exit_link(seed, k).first);
    }
    std::vector<Chunk> first;
    for (const Coord c : list) first.push_back(generate(seed, c.x, c.y));
    // Regenerates in reverse order and compares with the first pass; the i-- > 0 form counts down
    // from size - 1 to 0 without unsigned wraparound.
    for (std::size_t i = list.size(); i-- > 0;) EXPECT_EQ(generate(seed, list[i].x, list[i].y), first[i]);
}

TEST(WildsChunk, TerrainRules) {
    for (std::int64_t seed = 1; seed <= SEEDS; ++seed) {
        // The square around the Crossroads' node is forest whatever the noise.
        for (const std::int64_t x : {11 - 39, 11, 11 + 39})
            for (const std::int64_t y : {12 - 39, 12, 12 + 39}) EXPECT_EQ(biome_at(seed, x, y), "forest");
        Area area{seed, 0, {}};
        for (const Coord cc : region_chunks(seed)) {
            const Chunk& c = area.chunk(cc.x, cc.y);
            // Plan chunks are skipped here; the town test checks them against their plans.
            if (plan_key(seed, cc.x, cc.y)) continue;
            SCOPED_TRACE("seed " + std::to_string(seed) + " chunk " + std::to_string(cc.x) + "," + std::to_string(cc.y));
            // Region borders are closed rows of wall but where the road out crosses.
            const std::array<Coord, 4> sides = {Coord{-1, 0}, Coord{1, 0}, Coord{0, -1}, Coord{0, 1}};
            for (const Coord s : sides) {
                const Coord nb = cc + s;
                // Only sides that face a chunk of another region, or of none, are checked.
                if (region_of(seed, nb.x, nb.y) == c.region) continue;
                const bool road_out = link_between(seed, cc, nb).has_value();
                for (int i = 0; i < CHUNK; ++i) {
                    // Picks the edge line: side (-1, 0) gives column 0, (1, 0) gives column CHUNK
                    // - 1, (0, -1) gives row 0 and (0, 1) gives row CHUNK - 1, with i running
                    // along it.
                    const int lx = s.x < 0 ? 0 : s.x > 0 ? CHUNK - 1 : i;
                    const int ly = s.y < 0 ? 0 : s.y > 0 ? CHUNK - 1 : i;
                    const Point t{c.origin().x + lx, c.origin().y + ly};
                    const char code = area.code(t);
                    // Where a link crosses this border, '=' road tiles are allowed; every other
                    // border tile must be the wall code of the biome at that tile.
                    if (road_out && code == '=') continue;
                    EXPECT_EQ(code, biome_wall(biome_at(seed, t.x, t.y))) << "border tile " << lx << "," << ly;
                }
            }
            // Lakes keep 3 tiles clear of every path; ponds are placed by dressing.
            if (c.feature == "pond") continue;
            for (int y = 0; y < CHUNK; ++y)
                for (int x = 0; x < CHUNK; ++x) {
                    const Point t{c.origin().x + x, c.origin().y + y};
                    if (area.code(t) != 'W') continue;
                    EXPECT_EQ(biome_at(seed, t.x, t.y), "forest");
                    // Looks at the 7 by 7 square centred on each water tile, which may reach into
                    // neighbouring chunks that Area generates on demand.
                    for (int dy = -3; dy <= 3; ++dy)
                        for (int dx = -3; dx <= 3; ++dx) {
                            const char n = area.code({t.x + dx, t.y + dy});
                            EXPECT_TRUE(n != ':' && n != '=') << "lake beside a path";
                        }
                }
        }
    }
}

TEST(WildsChunk, PeopleFollowTheFeaturesRoles) {
    std::map<std::string, int> seen;
    // Only region 0 is used, over 90 seeds, to collect enough non-plan chunks of each feature.
    for (std::int64_t seed = 1; seed <= 3 * SEEDS; ++seed)
        for (const Coord cc : region_chunks(seed, 0)) {
            if (plan_key(seed, cc.x, cc.y)) continue;
            const Chunk c = generate(seed, cc.x, cc.y);
            ++seen[c.feature];
            std::vector<const world::NPC*> people;
            for (const auto& p : c.npcs)
                if (p.action != "gatekeeper") people.push_back(&p);
            // Features not listed below keep a cap of 0, so they must have no people besides a
            // gatekeeper.
            std::size_t most = 0;
            if (c.feature == "village") most = 4;
            if (c.feature == "camp") most = 3;
            if (c.feature == "pond" || c.feature == "ruins" || c.feature == "clearing") most = 2;
            if (c.feature == "grove" || c.feature == "shrine") most = 2;
            EXPECT_LE(people.size(), most) << c.feature;
            // People are numbered in list order through npc_id with the chunk coordinates.
            for (std::size_t i = 0; i < people.size(); ++i) EXPECT_EQ(people[i]->id, npc_id(cc.x, cc.y, int(i)));
            if (!people.empty()) { EXPECT_TRUE(people[0]->battle.has_value()) << "first person duels"; }
            if (c.feature == "pond" && people.size() == 2) {
                // The second person at a pond either gives a wild quest or has exactly one line.
                EXPECT_TRUE(people[1]->action == "wild_quest" || people[1]->lines.size() == 1);
            }
            if (c.feature == "ruins") {
                if (people.size() == 2) { EXPECT_TRUE(people[1]->battle.has_value()); }
                EXPECT_TRUE(c.cache.has_value());
            }
            if (c.feature == "shrine") { EXPECT_TRUE(c.warp.has_value()); }
            if (c.feature != "shrine") { EXPECT_FALSE(c.warp.has_value()); }
            if (c.feature == "village")
                for (const auto& b : c.buildings) {
                    EXPECT_EQ(b.style, "cabin");
                    EXPECT_EQ(b.w * b.h, 12);
                }
        }
    // Every generated feature turns up somewhere.
    for (const char* f : {"clearing", "village", "camp", "pond", "ruins", "shrine", "grove"}) EXPECT_GT(seen[f], 0) << f;
}

TEST(WildsChunk, SignNamesThePlaceTheHubAndTheNearestTown) {
    int checked = 0;
    for (std::int64_t seed = 1; seed <= SEEDS; ++seed)
        for (const Coord cc : region_chunks(seed, 0)) {
            if (plan_key(seed, cc.x, cc.y)) continue;
            const Chunk c = generate(seed, cc.x, cc.y);
            for (const auto& [t, text] : c.signs) {
                const auto nl = text.find('\n');
                ASSERT_NE(nl, std::string::npos);
                // The first line of the text is the chunk name in upper case.
                EXPECT_EQ(text.substr(0, nl), ascii_upper(c.name));
                const int rd = region_dist(seed, cc.x, cc.y);
                // For example region_dist 1 gives "Pond - 1 path from Crossroads. " and 2 gives
                // "... 2 paths ...", assuming feature_name yields "Pond"; only this prefix of the
                // second line is compared.
                const std::string start = std::string(feature_name(c.feature)) + " - " + std::to_string(rd) +
                                          (rd == 1 ? " path" : " paths") + " from Crossroads. ";
                EXPECT_EQ(text.substr(nl + 1, start.size()), start);
                EXPECT_NE(text.find(" medal): "), std::string::npos);
                EXPECT_EQ(text.back(), '.');
                ++checked;
            }
        }
    // Ensures the sweep actually met enough signs for the checks above to mean something.
    EXPECT_GT(checked, 100);
}

TEST(WildsChunk, TownPlansAreStampedWithDoorsSignsAndClosedStubs) {
    for (std::int64_t seed = 1; seed <= 6; ++seed)
        for (int k = 0; k <= 1; ++k)
            for (const auto& [genre, site] : town_sites(seed, k)) {
                const Chunk c = generate(seed, site.x, site.y);
                const auto& plan = towns::plan(genre);
                const auto& info = towns::info(genre);
                EXPECT_EQ(c.feature, "town");
                EXPECT_EQ(c.name, town_name(seed, genre, k));
                // One house door per cabin in the town's info, plus the hall, which is always
                // buildings[0].
                ASSERT_EQ(c.house_doors.size(), info.cabins.size());
                ASSERT_EQ(c.buildings.size(), info.cabins.size() + 1);
                const auto& hall = c.buildings[0];
                // The hall door warps to the hall map at (7, 10) facing "up", and hall_door must
                // report the same tile for that hall.
                EXPECT_EQ(c.doors.at(hall.door), (world::WarpTarget{hall_id(genre, k), 7, 10, "up"}));
                EXPECT_EQ(hall_door(seed, hall_id(genre, k)), (Coord{hall.door.x, hall.door.y}));
                for (std::size_t i = 0; i < c.house_doors.size(); ++i) {
                    // House i's door leads to the house map named by the site and i.
                    EXPECT_EQ(c.doors.at(c.house_doors[i]).map, house_id(site.x, site.y, std::int64_t(i)));
                    EXPECT_FALSE(c.blocked.count(c.house_doors[i]));
                }
                // No "{town}" placeholder may survive in any sign text.
                for (const auto& [t, text] : c.signs) EXPECT_EQ(text.find("{town}"), std::string::npos);
                // A stub toward a chunk it does not link to ends in the plan's wall.
                const int nx = plan.node.x, ny = plan.node.y;
                // a and b are the two local tiles where a two-wide stub meets edge d; if the plan
                // shows ':' or '=' at a, a linked side keeps the plan's code at a, while an
                // unlinked side must hold plan.wall at both a and b.
                const auto side = [&](Coord d, Point a, Point b) {
                    const bool linked = roads::has_edge(seed, site, site + d);
                    const char ca = *c.at({c.origin().x + a.x, c.origin().y + a.y});
                    const char cb = *c.at({c.origin().x + b.x, c.origin().y + b.y});
                    const char pa = plan.rows[std::size_t(a.y)][std::size_t(a.x)];
                    if (pa != ':' && pa != '=') return;  // the plan has no stub there
                    if (linked) {
                        EXPECT_EQ(ca, pa);
                    } else {
                        EXPECT_EQ(ca, plan.wall);
                        EXPECT_EQ(cb, plan.wall);
                    }
                };
                side({0, -1}, {nx, 0}, {nx + 1, 0});
                // Index 23 is the last row or column of a 24-tile chunk, so these calls cover the
                // south and east edges.
                side({0, 1}, {nx, 23}, {nx + 1, 23});
                side({-1, 0}, {0, ny}, {0, ny + 1});
                side({1, 0}, {23, ny}, {23, ny + 1});
            }
}

TEST(WildsChunk, CrossroadsHubAndSolidForest) {
    const std::int64_t seed = 5;
    const Chunk x = generate(seed, 0, 0);
    EXPECT_EQ(x.feature, "crossroads");
    EXPECT_EQ(x.name, "Crossroads");
    EXPECT_TRUE(x.buildings.empty());
    // Looks for the guide by its fixed id.
    EXPECT_TRUE(std::any_of(x.npcs.begin(), x.npcs.end(), [](const auto& p) { return p.id == "w0_0_guide"; }));
    EXPECT_TRUE(x.warp.has_value());
    EXPECT_TRUE(x.has_water);

    const Coord h = region_center(seed, 1);
    const Chunk hub = generate(seed, h.x, h.y);
    EXPECT_EQ(hub.feature, "hub");
    ASSERT_FALSE(hub.buildings.empty());
    EXPECT_EQ(hub.buildings[0].style, "dome");
    EXPECT_EQ(hub.buildings[0].label, ascii_upper(hub_name(seed, 1)) + " DOME");
    // The dome door warps to the dome map of region 1 at (8, 12) facing "up".
    EXPECT_EQ(hub.doors.at(hub.buildings[0].door), (world::WarpTarget{dome_id(1), 8, 12, "up"}));

    const Chunk deep = generate(seed, -9, 0);
    EXPECT_EQ(deep.feature, "void");
    EXPECT_EQ(deep.name, "Deep Woods");
    EXPECT_FALSE(deep.region);
    EXPECT_TRUE(deep.npcs.empty());
    // A void chunk may hold only '#' or 'W' tiles.
    for (const auto& row : deep.grid)
        for (char ch : row) EXPECT_NE(std::string_view("#W").find(ch), std::string_view::npos);
}

TEST(WildsChunk, TileAccessStaysInsideTheChunk) {
    Chunk c = generate(3, 1, 1);
    const Chunk before = c;
    // Chunk (1, 1) spans tiles 24 to 47; these points lie one left, one right, one below and well
    // outside it.
    for (const Point t : {Point{23, 24}, Point{48, 30}, Point{30, 48}, Point{-1, -1}}) {
        EXPECT_FALSE(c.at(t));
        // put outside the chunk must change nothing, as the comparison with before then shows.
        c.put(t, 'Q');
    }
    EXPECT_EQ(c, before);
    // The chunk's origin tile is inside, so this write lands.
    c.put({24, 24}, 'Q');
    EXPECT_EQ(c.at({24, 24}), 'Q');
    // A chunk 2^40 along x comes out with an all-'#' row 5 and no NPCs.
    const Chunk edge = generate(3, std::int64_t{1} << 40, 0);
    EXPECT_EQ(edge.grid[5], std::string(24, '#'));
    EXPECT_TRUE(edge.npcs.empty());
}

TEST(WildsChunk, GateStepsClearTheKeepersSpot) {
    // The dressing never puts anything there; a hand-made chunk shows the guard works.
    const std::int64_t seed = 2;
    const auto [a, b] = exit_link(seed, 0);
    Chunk c = generate(seed, a.x, a.y);
    // Removes the generated gatekeeper, which is the last NPC, and the gates, so that add_gate can
    // run again on the chunk.
    c.npcs.pop_back();
    c.gates.clear();
    const Coord s = keeper_spot(seed, 0);
    const Point spot{int(s.x), int(s.y)};
    // Puts a tree code and a squatter NPC on the keeper's spot before the gate is added.
    c.put(spot, 'T');
    world::NPC squatter;
    squatter.x = spot.x;
    squatter.y = spot.y;
    c.npcs.push_back(squatter);
    parts::add_gate(seed, c, 0);
    EXPECT_EQ(c.at(spot), biome_ground(c.biome));
    ASSERT_EQ(c.npcs.back().id, "gate0");
    // Exactly one NPC stands on the spot afterwards, and it is the new gatekeeper.
    EXPECT_EQ(std::count_if(c.npcs.begin(), c.npcs.end(), [&](const auto& p) { return p.x == spot.x && p.y == spot.y; }),
              1);
}

TEST(WildsChunk, FillFieldsLeavesUnknownPlaceholders) {
    const Fields f = {{"town", "HOPSVILLE"}, {"leader", ""}};
    // Known keys are replaced even with an empty value, as {leader} becomes ""; unknown keys and
    // the unclosed "{town" are left untouched.
    EXPECT_EQ(fill_fields("{town}! {name}, {leader}{x} {town", f), "HOPSVILLE! {name}, {x} {town");
    // Only ASCII letters are upper-cased; the é bytes pass through unchanged.
    EXPECT_EQ(ascii_upper("Orbit City é"), "ORBIT CITY é");
}

TEST(WildsChunk, FeatureWalkAndRadii) {
    EXPECT_EQ(pick_feature(1, -9, 0, "forest"), "void");
    EXPECT_EQ(pick_feature(1, 0, 0, "forest"), "crossroads");
    EXPECT_EQ(feature_radius("village"), 7);
    EXPECT_EQ(feature_radius("town"), 0);
    int total = 0;
    // The weights of FEATURES must add up to 99.
    for (const auto& fw : FEATURES) total += fw.weight;
    EXPECT_EQ(total, 99);
}

}  // namespace
