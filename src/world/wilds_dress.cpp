// Dressing a generated chunk (sign, feature, pad, cache, quest spot, people) and the
// sealed gate of a region's exit chunk.
#include <algorithm>
#include <set>

#include "shell/gfx.hpp"
#include "world/wilds_chunk_parts.hpp"
#include "world/wilds_people.hpp"

namespace zt::wilds::parts {

namespace {

// Only these five tile codes count as ground that dressing may build on; any other code, or a tile
// with no code, is never picked.
bool dressable_code(char c) { return c == '.' || c == ',' || c == 'g' || c == 's' || c == 'P'; }

// Hands out dressing spots in candidate order. take() returns the first candidate that is neither
// reserved in used nor rejected by is_free, then reserves its whole 3 by 3 block. Any two taken
// spots therefore differ by at least 2 tiles on some axis.
struct Dresser {
    std::int64_t seed;
    Chunk& c;
    const Carved& cv;
    std::set<std::pair<int, int>> used;  // (x, y) world tiles
    std::vector<Point> candidates;

    bool is_used(Point t) const { return used.count({t.x, t.y}) > 0; }

    // A tile qualifies only if it is in the chunk's walkable set, not blocked, has a dressable
    // code and has no path tile in its 3 by 3 block. So dressing never sits on or beside a path.
    bool is_free(Point t) const {
        if (!cv.is_walkable(t.x, t.y) || c.blocked.count(t)) return false;
        const auto code = c.at(t);
        return code && dressable_code(*code) && !cv.near_path(t.x, t.y);
    }

    void mark_block(Point t) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) used.insert({t.x + dx, t.y + dy});
    }

    // Scans from the front on every call, so the earliest surviving candidate always wins;
    // whatever takes first gets the best spot.
    std::optional<Point> take() {
        for (const Point t : candidates) {
            if (is_used(t) || !is_free(t)) continue;
            mark_block(t);
            return t;
        }
        return std::nullopt;
    }
};

std::string paths_word(std::int64_t n) { return std::to_string(n) + (n == 1 ? " path" : " paths"); }

// Picks the region's town site nearest this chunk by dist, keeping the first one on ties because
// the test is a strict <. town_sites must yield at least one site, since *nearest is read
// unchecked. The text has two lines: the upper-cased chunk name, then e.g. "Clearing - 3 paths
// from <hub>. <town> (BRAIN medal): 2 paths <direction>."
std::string sign_text(std::int64_t seed, const Chunk& c, int k) {
    std::optional<std::pair<std::string, Coord>> nearest;
    std::int64_t best = 0;
    for (const auto& site : town_sites(seed, k)) {
        const std::int64_t d = dist(site.second.x - c.ci, site.second.y - c.cj);
        if (!nearest || d < best) {
            nearest = site;
            best = d;
        }
    }
    const auto& [genre, at] = *nearest;
    return ascii_upper(c.name) + "\n" + std::string(feature_name(c.feature)) + " - " +
           paths_word(region_dist(seed, c.ci, c.cj)) + " from " + hub_name(seed, k) + ". " +
           town_name(seed, genre, k) + " (" + genre + " medal): " + paths_word(best) + " " +
           std::string(direction(at.x - c.ci, at.y - c.cj)) + ".";
}

const std::vector<Color>& cabin_roofs() {
    static const std::vector<Color> ROOFS = {gfx::C('r'), gfx::C('b'), gfx::C('G'), gfx::C('O')};
    return ROOFS;
}

// Tries one 4 by 3 cabin left of the node (x offset -7) and one right of it (offset 3), with the
// top row 6 above the node. Example: node (10, 20) with offset -7 gives the footprint x 3..6, y
// 14..16 and the door at (5, 16). Every footprint tile must be walkable, off the path and
// unreserved, and the row just below must be walkable too.
void place_cabins(Dresser& d, Rng& r) {
    const Point n = d.c.node;
    for (const int ox : {-7, 3}) {
        const int x0 = n.x + ox, y0 = n.y - 6;
        bool fits = true;
        for (int y = y0; y < y0 + 3 && fits; ++y)
            for (int x = x0; x < x0 + 4 && fits; ++x)
                fits = d.cv.is_walkable(x, y) && !d.cv.on_path(x, y) && !d.is_used({x, y});
        for (int x = x0; x < x0 + 4 && fits; ++x) fits = d.cv.is_walkable(x, y0 + 3);
        if (!fits) continue;
        world::Building b;
        b.x = x0;
        b.y = y0;
        b.w = 4;
        b.h = 3;
        b.style = "cabin";
        b.roof = r.choice(cabin_roofs());
        b.door = {x0 + 2, y0 + 2};
        d.c.buildings.push_back(b);
        // Putting the footprint into blocked and used makes later takes, the pond and is_free all
        // skip it.
        for (int y = y0; y < y0 + 3; ++y)
            for (int x = x0; x < x0 + 4; ++x) {
                d.c.blocked.insert({x, y});
                d.used.insert({x, y});
            }
    }
}

// The pond skips used tiles as the cabins do: at this point only the sign's block is
// used, and writing water there would leave the sign's text on a pond.
void place_pond(Dresser& d, Rng& r) {
    const Point n = d.c.node;
    // The anchor lands left or right of the node and above or below it. The 4 by 3 block spans x
    // px-1..px+2 and y py-1..py+1, and each unsuitable tile is simply skipped, so a pond may be
    // partial or empty.
    const int px = n.x + r.choice(std::vector<int>{-4, 3});
    const int py = n.y + r.choice(std::vector<int>{-4, 2});
    for (int y = py - 1; y <= py + 1; ++y)
        for (int x = px - 1; x <= px + 2; ++x) {
            if (!d.cv.is_walkable(x, y) || d.cv.on_path(x, y) || d.cv.near_path(x, y) || d.is_used({x, y}))
                continue;
            d.c.put({x, y}, 'W');
            d.used.insert({x, y});
        }
}

// Places up to n tiles of the code; once candidates run out, the remaining rounds place nothing.
void take_into(Dresser& d, int n, char code) {
    for (int i = 0; i < n; ++i)
        if (const auto s = d.take()) d.c.put(*s, code);
}

// Role i becomes NPC number i in dress, and roles past the last free spot are dropped, so earlier
// roles have priority; trainer is always first. For a clearing, the quest draw runs only when the
// first draw fails, so a quest comes 25% of the time. Unknown features get a trainer alone.
std::vector<std::string> roles_of(const std::string& feature, Rng& r) {
    std::vector<std::string> roles = {"trainer"};
    if (feature == "village") {
        roles.insert(roles.end(), {"quest", "trader", "resident"});
    } else if (feature == "camp") {
        roles.push_back("trader");
        if (r.uniform() < 0.6) roles.push_back("quest");
    } else if (feature == "pond") {
        roles.push_back(r.uniform() < 0.6 ? "quest" : "resident");
    } else if (feature == "ruins") {
        roles.push_back("trainer");
    } else if (feature == "grove") {
        if (r.uniform() < 0.4) roles.push_back("quest");
    } else if (feature == "clearing") {
        if (r.uniform() < 0.5) {
            roles.push_back("trainer");
        } else if (r.uniform() < 0.5) {
            roles.push_back("quest");
        }
    } else if (feature == "shrine") {
        if (r.uniform() < 0.4) roles.push_back("resident");
    }
    return roles;
}

}  // namespace

void dress(std::int64_t seed, Chunk& c, const Carved& cv, int k) {
    Dresser d{seed, c, cv, {}, {}};
    const Point n = c.node;
    const int rad = feature_radius(c.feature);
    // Seeded by the chunk's coordinates, so the same seed dresses the same chunk identically.
    // Every draw below comes from this one stream in a fixed order, and moving a draw shifts all
    // later results.
    Rng r = rng(seed, TAG_FEAT + 100, c.ci, c.cj);

    struct Cand {
        int d2, x, y;
    };
    std::vector<Cand> cands;
    for (int ly = 0; ly < CHUNK; ++ly)
        for (int lx = 0; lx < CHUNK; ++lx) {
            const Point t{c.origin().x + lx, c.origin().y + ly};
            const int dx = t.x - n.x, dy = t.y - n.y, d2 = dx * dx + dy * dy;
            if (d2 <= rad * rad && d.is_free(t)) cands.push_back({d2, t.x, t.y});
        }
    // Sorting before the shuffle fixes the input order, so the shuffled result depends only on the
    // seed, not on the order the loop visited tiles.
    std::sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) {
        return a.d2 != b.d2 ? a.d2 < b.d2 : a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    r.shuffle(cands);
    // Moves rim candidates behind inner ones while keeping the shuffled order within each group.
    // With rad 5, inner is 16, so a tile at dx 4, dy 2 (d2 20) falls to the back.
    const int inner = (rad - 1) * (rad - 1);
    std::stable_sort(cands.begin(), cands.end(),
                     [inner](const Cand& a, const Cand& b) { return (a.d2 > inner) < (b.d2 > inner); });
    for (const Cand& cd : cands) d.candidates.push_back({cd.x, cd.y});

    if (const auto s = d.take()) {
        c.put(*s, 'S');
        c.signs[*s] = sign_text(seed, c, k);
    }

    if (c.feature == "village") {
        place_cabins(d, r);
    } else if (c.feature == "pond") {
        place_pond(d, r);
    } else if (c.feature == "ruins") {
        take_into(d, 4, 'T');
    } else if (c.feature == "camp") {
        take_into(d, 2, 'b');
    } else if (c.feature == "grove") {
        // Each grove tile frees only its own entry in used. ',' is still a dressable code, so a
        // later take may pick that tile again, while its eight neighbours stay reserved.
        for (int i = 0; i < 5; ++i)
            if (const auto s = d.take()) {
                c.put(*s, ',');
                d.used.erase({s->x, s->y});
            }
    }

    if (c.feature == "shrine")
        if (const auto s = d.take()) {
            c.put(*s, '@');
            c.warp = *s;
        }

    bool wants_cache = c.feature == "ruins" || c.feature == "grove";
    if (c.feature == "camp") {
        const double draw = r.uniform();
        wants_cache = draw < 0.3;
    }
    // Cache and quest_spot stay empty when no candidate remains.
    if (wants_cache) c.cache = d.take();

    c.quest_spot = d.take();

    const auto roles = roles_of(c.feature, r);
    // Stops at the first failed take; i keeps the role's position, which make_npc uses for the
    // NPC's id and seed.
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const auto s = d.take();
        if (!s) break;
        c.npcs.push_back(make_npc(seed, c, static_cast<int>(i), roles[i], *s));
    }
}

// Sets the two gate tiles and resets the keeper's tile to biome ground unless its code is one of .
// , g s : =. It then removes any NPC already standing there and adds the keeper with id "gate"
// followed by k, e.g. "gate3".
void add_gate(std::int64_t seed, Chunk& c, int k) {
    const auto tiles = gate_tiles(seed, k);
    c.gates = {tile_point(tiles[0]), tile_point(tiles[1])};
    const Point spot = tile_point(keeper_spot(seed, k));
    if (const auto code = c.at(spot); code && std::string_view(".,gs:=").find(*code) == std::string_view::npos)
        c.put(spot, biome_ground(c.biome));
    std::erase_if(c.npcs, [&](const world::NPC& p) { return p.x == spot.x && p.y == spot.y; });

    world::NPC keeper;
    keeper.id = "gate" + std::to_string(k);
    keeper.map = "wilds";
    keeper.x = spot.x;
    keeper.y = spot.y;
    keeper.name = "Gatekeeper";
    // The keeper's look depends only on seed and region, not on which chunk holds the gate.
    Rng look = rng(seed, TAG_REGION, 99, k);
    keeper.look = draw_look(look);
    // Faces down when the gate direction has no vertical part, right otherwise.
    keeper.facing = gate_dir(seed, k).y == 0 ? "down" : "right";
    keeper.action = "gatekeeper";
    keeper.extra.region = k;
    keeper.title = "Gatekeeper";
    c.npcs.push_back(std::move(keeper));
}

}  // namespace zt::wilds::parts
