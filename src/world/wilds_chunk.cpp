// Chunk records, biomes, features and the carving of a generated chunk's terrain.
#include "world/wilds_chunk.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "world/roads.hpp"
#include "world/wilds_chunk_parts.hpp"

namespace zt::wilds {

using parts::Carved;
using parts::tile_point;

// Any biome other than "spooky" or "sand", unknown strings included, falls back to '.', the forest
// ground; all three ground codes are among those is_walkable_code accepts.
char biome_ground(std::string_view biome) {
    if (biome == "spooky") return 'g';
    if (biome == "sand") return 's';
    return '.';
}

// As with ground, any unrecognised biome gets '#'; none of the three wall codes is walkable.
char biome_wall(std::string_view biome) {
    if (biome == "spooky") return 'D';
    if (biome == "sand") return 'Y';
    return '#';
}

// Anything not listed gets 0. In carve a radius of 0 still opens a patch of up to about 1.6 tiles
// around the node, because the noise margin is added on top of the radius.
int feature_radius(std::string_view f) {
    if (f == "clearing") return 5;
    if (f == "village") return 7;
    if (f == "camp") return 5;
    if (f == "pond") return 6;
    if (f == "ruins") return 5;
    if (f == "shrine" || f == "grove") return 4;
    return 0;
}

// ---- Chunk ----------------------------------------------------------------------------

Point Chunk::origin() const { return tile_point(CHUNK * ci, CHUNK * cj); }

// The tile is widened to 64 bits before the chunk offset is subtracted, so large chunk coordinates
// cannot overflow. For example, with ci = -1, w.x = -24 gives lx = 0 (inside) and w.x = 0 gives lx
// = 24 (outside).
bool Chunk::contains(Point w) const {
    const std::int64_t lx = std::int64_t{w.x} - CHUNK * ci, ly = std::int64_t{w.y} - CHUNK * cj;
    return lx >= 0 && ly >= 0 && lx < CHUNK && ly < CHUNK;
}

// The row-length check keeps a chunk whose rows are shorter than CHUNK in range: a default Chunk
// has empty rows, so it reads none everywhere.
std::optional<char> Chunk::at(Point w) const {
    if (!contains(w)) return std::nullopt;
    const auto& row = grid[static_cast<std::size_t>(std::int64_t{w.y} - CHUNK * cj)];
    const auto lx = static_cast<std::size_t>(std::int64_t{w.x} - CHUNK * ci);
    if (lx >= row.size()) return std::nullopt;
    return row[lx];
}

// Writes that fall outside the chunk or past a short row are silently dropped, so callers may put
// tiles near chunk edges without checking first.
void Chunk::put(Point w, char code) {
    if (!contains(w)) return;
    auto& row = grid[static_cast<std::size_t>(std::int64_t{w.y} - CHUNK * cj)];
    const auto lx = static_cast<std::size_t>(std::int64_t{w.x} - CHUNK * ci);
    if (lx < row.size()) row[lx] = code;
}

// Only the fields named here take part in equality; an NPC field added later is ignored until it
// is listed here.
bool same_person(const world::NPC& a, const world::NPC& b) {
    return a.id == b.id && a.map == b.map && a.x == b.x && a.y == b.y && a.name == b.name && a.look == b.look &&
           a.facing == b.facing && a.lines == b.lines && a.battle == b.battle && a.win_lines == b.win_lines &&
           a.after_lines == b.after_lines && a.lose_lines == b.lose_lines && a.action == b.action &&
           a.wander == b.wander && a.requires_ == b.requires_ && a.need_lines == b.need_lines &&
           a.title == b.title && a.trade == b.trade && a.extra == b.extra;
}

// People and buildings are compared position by position, so the same contents in a different
// order count as unequal. The size checks come first so the indexed loops stay in range.
bool Chunk::operator==(const Chunk& o) const {
    if (npcs.size() != o.npcs.size()) return false;
    for (std::size_t i = 0; i < npcs.size(); ++i)
        if (!same_person(npcs[i], o.npcs[i])) return false;
    const auto same_building = [](const world::Building& a, const world::Building& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.style == b.style && a.label == b.label &&
               a.door == b.door && a.roof == b.roof && a.wall == b.wall && a.door_col == b.door_col &&
               a.awning == b.awning && a.signbg == b.signbg && a.shutters == b.shutters;
    };
    if (buildings.size() != o.buildings.size()) return false;
    for (std::size_t i = 0; i < buildings.size(); ++i)
        if (!same_building(buildings[i], o.buildings[i])) return false;
    return ci == o.ci && cj == o.cj && grid == o.grid && blocked == o.blocked && signs == o.signs &&
           node == o.node && feature == o.feature && biome == o.biome && name == o.name && warp == o.warp &&
           cache == o.cache && quest_spot == o.quest_spot && ground == o.ground && has_water == o.has_water &&
           doors == o.doors && region == o.region && gates == o.gates && house_doors == o.house_doors;
}

// ---- Texts ----------------------------------------------------------------------------

std::string ascii_upper(std::string_view s) {
    std::string out(s);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return out;
}

// Tracing "{{name}}" with name = Ann gives "{Ann}". The first '{' finds the key "{name", which is
// unknown, so only that brace is copied and scanning resumes one character later. Substituted
// values are not scanned again, and a '{' with no closing '}' is copied as is.
std::string fill_fields(std::string_view text, const Fields& fields) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos) {
                const auto key = text.substr(i + 1, close - i - 1);
                if (auto it = fields.find(key); it != fields.end()) {
                    out += it->second;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

// ---- Biomes and features ---------------------------------------------------------------

std::string biome_at(std::int64_t seed, std::int64_t x, std::int64_t y) {
    // Every tile within 39 tiles of the Crossroads' node on both axes is forest; elsewhere noise
    // below 0.3 gives sand and noise above 0.68 gives spooky.
    if (std::llabs(x - ORIGIN_NODE.x) < 40 && std::llabs(y - ORIGIN_NODE.y) < 40) return "forest";
    const double b = vnoise(seed, TAG_BIOME, static_cast<double>(x), static_cast<double>(y), 56);
    if (b < 0.3) return "sand";
    if (b > 0.68) return "spooky";
    return "forest";
}

// The order of the checks matters: a chunk outside every region is "void" even at (0, 0), and hub
// and town come before the weighted draw.
std::string pick_feature(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::string_view biome) {
    if (!region_of(seed, ci, cj)) return "void";
    if (ci == 0 && cj == 0) return "crossroads";
    if (is_hub(seed, ci, cj)) return "hub";
    if (town_at(seed, ci, cj)) return "town";
    const bool spooky = biome == "spooky";
    Rng r = rng(seed, TAG_FEAT, ci, cj);
    // The weights sum to 99, and the spooky biome adds another 10 for the doubled ruins, giving
    // 109. For example, x = 50 passes clearing (24 left) and village (10 left), then reaches camp
    // (-3), so the result is camp. The final "clearing" return covers rounding at the top of the
    // range.
    double x = r.uniform() * (spooky ? 109 : 99);
    for (const auto& [feature, weight] : FEATURES) {
        x -= (spooky && feature == "ruins") ? 2 * weight : weight;
        if (x <= 0) return std::string(feature);
    }
    return "clearing";
}

// ---- Generation ------------------------------------------------------------------------

namespace {

bool is_walkable_code(char c) { return c == '.' || c == ',' || c == 'g' || c == 's' || c == ':' || c == '='; }

// A chunk outside every region is wall of each tile's own biome, with forest lakes where the lake
// noise exceeds 0.74. Its region is left empty and it gets no people, buildings or gate.
Chunk solid_forest(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    Chunk c;
    c.ci = ci;
    c.cj = cj;
    const Coord n = node_world(seed, ci, cj);
    c.node = tile_point(n);
    c.biome = biome_at(seed, n.x, n.y);
    c.feature = "void";
    c.name = "Deep Woods";
    c.ground = c.biome == "sand" ? "sand" : "grass";
    for (std::int64_t ly = 0; ly < CHUNK; ++ly) {
        std::string row(CHUNK, '#');
        for (std::int64_t lx = 0; lx < CHUNK; ++lx) {
            const std::int64_t x = CHUNK * ci + lx, y = CHUNK * cj + ly;
            const std::string b = biome_at(seed, x, y);
            char code = biome_wall(b);
            if (b == "forest" && vnoise(seed, TAG_LAKE, double(x), double(y), 9) > 0.74) code = 'W';
            row[static_cast<std::size_t>(lx)] = code;
        }
        c.grid[static_cast<std::size_t>(ly)] = std::move(row);
    }
    parts::finish(c);
    return c;
}

// Paths of every link touching the 3 by 3 chunks around, clipped to the window, and
// the distance of each window tile to the nearest path tile (capped: far).
void lay_paths(std::int64_t seed, std::int64_t ci, std::int64_t cj, Carved& cv) {
    constexpr int W = Carved::W;
    // done keys each link by roads::ordered(a, b), so the nine chunks can share links without
    // laying their tiles twice.
    std::set<roads::Link> done;
    for (std::int64_t dj = -1; dj <= 1; ++dj)
        for (std::int64_t di = -1; di <= 1; ++di) {
            const Coord a{ci + di, cj + dj};
            for (const Coord b : roads::neighbours(seed, a.x, a.y)) {
                if (!done.insert(roads::ordered(a, b)).second) continue;
                const bool road = roads::is_road(seed, a, b);
                for (const Coord t : roads::path_tiles(seed, a, b)) {
                    // Path tiles outside the padded window are dropped; the window reaches
                    // Carved::PAD tiles past the chunk so paths just beyond its edge still widen
                    // margins inside it.
                    const std::int64_t lx = t.x - cv.x0, ly = t.y - cv.y0;
                    if (lx < 0 || ly < 0 || lx >= W || ly >= W) continue;
                    const auto i = static_cast<std::size_t>(ly * W + lx);
                    cv.path[i] = true;
                    if (road) cv.road[i] = true;
                }
            }
        }
    // Multi-source breadth-first spread over eight neighbours, stopped at 3.
    cv.dp.fill(Carved::FAR);
    std::vector<int> frontier;
    for (int i = 0; i < W * W; ++i)
        if (cv.path[static_cast<std::size_t>(i)]) {
            cv.dp[static_cast<std::size_t>(i)] = 0;
            frontier.push_back(i);
        }
    // Each round spreads one step to all eight neighbours, so dp is the Chebyshev distance to the
    // nearest path tile; a tile two diagonal steps away gets 2. The v > d test keeps the smallest
    // distance, and anything beyond 3 stays FAR.
    for (std::uint8_t d = 1; d <= 3 && !frontier.empty(); ++d) {
        std::vector<int> next;
        for (const int i : frontier) {
            const int x = i % W, y = i / W;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= W || ny >= W) continue;
                    auto& v = cv.dp[static_cast<std::size_t>(ny * W + nx)];
                    if (v > d) {
                        v = d;
                        next.push_back(ny * W + nx);
                    }
                }
        }
        frontier = std::move(next);
    }
}

struct Clearing {
    std::int64_t x, y;
    int rad;
};

Chunk carve(std::int64_t seed, std::int64_t ci, std::int64_t cj, int k) {
    Carved cv;
    cv.cx0 = CHUNK * ci;
    cv.cy0 = CHUNK * cj;
    cv.x0 = cv.cx0 - Carved::PAD;
    cv.y0 = cv.cy0 - Carved::PAD;
    lay_paths(seed, ci, cj, cv);

    std::vector<Clearing> clearings;
    for (std::int64_t dj = -1; dj <= 1; ++dj)
        for (std::int64_t di = -1; di <= 1; ++di) {
            // region_of returns an optional, so neighbours outside any region compare unequal to k
            // and add no clearing.
            if (region_of(seed, ci + di, cj + dj) != k) continue;
            const Coord n = node_world(seed, ci + di, cj + dj);
            const int rad = feature_radius(pick_feature(seed, ci + di, cj + dj, biome_at(seed, n.x, n.y)));
            clearings.push_back({n.x, n.y, rad});
        }

    Chunk c;
    c.ci = ci;
    c.cj = cj;
    c.region = k;
    const Coord n = node_world(seed, ci, cj);
    c.node = tile_point(n);
    c.biome = biome_at(seed, n.x, n.y);
    c.feature = pick_feature(seed, ci, cj, c.biome);
    c.name = place_name(seed, ci, cj, c.biome);
    c.ground = c.biome == "sand" ? "sand" : "grass";
    // A side facing a chunk of another region, or of none, is walled along its outer row or
    // column. Path tiles still cut through that wall because they are decided first.
    const auto edge = [&](std::int64_t dx, std::int64_t dy) { return region_of(seed, ci + dx, cj + dy) != k; };
    const bool west = edge(-1, 0), east = edge(1, 0), north = edge(0, -1), south = edge(0, 1);

    for (std::int64_t ly = 0; ly < CHUNK; ++ly) {
        std::string row(CHUNK, '#');
        for (std::int64_t lx = 0; lx < CHUNK; ++lx) {
            const std::int64_t x = cv.cx0 + lx, y = cv.cy0 + ly;
            const std::string b = biome_at(seed, x, y);
            const auto wi = static_cast<std::size_t>((ly + Carved::PAD) * Carved::W + lx + Carved::PAD);
            const std::uint8_t dp = cv.dp[wi];
            int m = 0;
            // The margin width runs from 1 to 3; a noise value of 0.5 gives m = 2, so tiles up to
            // two steps from a path become ground. Tiles farther than 3 keep m = 0 and open only
            // inside a clearing.
            if (dp <= 3) m = 1 + static_cast<int>(vnoise(seed, TAG_MARGIN, double(x), double(y), 5) * 2.99);
            bool in_clearing = false;
            std::optional<double> w;
            for (const auto& cl : clearings) {
                const std::int64_t dx = x - cl.x, dy = y - cl.y;
                // The box test is wider than the largest radius (rad + 1.6), so no tile that could
                // be inside is skipped.
                if (std::llabs(dx) > cl.rad + 2 || std::llabs(dy) > cl.rad + 2) continue;
                // The radius noise is computed at most once per tile and shared by every nearby
                // clearing.
                if (!w) w = vnoise(seed, TAG_MARGIN + 50, double(x), double(y), 4) * 1.6;
                const double r = cl.rad + *w;
                if (double(dx * dx + dy * dy) <= r * r) {
                    in_clearing = true;
                    break;
                }
            }
            char code;
            const bool border = (west && lx == 0) || (east && lx == CHUNK - 1) || (north && ly == 0) ||
                                (south && ly == CHUNK - 1);
            // Precedence is path, then region border, then margin or clearing ground, and finally
            // wall.
            if (dp == 0) {
                code = cv.road[wi] ? '=' : ':';
            } else if (border) {
                code = biome_wall(b);
            } else if (dp <= m || in_clearing) {
                code = biome_ground(b);
                if (b == "forest" && r01(seed, TAG_DECOR, x, y) < 0.08) code = ',';
            } else {
                code = biome_wall(b);
                // Water is placed only where dp is FAR, so lakes never reach into the margins
                // along paths.
                if (b == "forest" && dp == Carved::FAR && vnoise(seed, TAG_LAKE, double(x), double(y), 9) > 0.74)
                    code = 'W';
            }
            row[static_cast<std::size_t>(lx)] = code;
            // The walkable mask handed to the dressing step is taken from the final code of each
            // tile.
            cv.walkable[static_cast<std::size_t>(ly * CHUNK + lx)] = is_walkable_code(code);
        }
        c.grid[static_cast<std::size_t>(ly)] = std::move(row);
    }

    // Dressing and the gate run after the terrain grid is complete, and finish runs last so
    // has_water reflects any water they add.
    parts::dress(seed, c, cv, k);
    if (exit_link(seed, k).first == Coord{ci, cj}) parts::add_gate(seed, c, k);
    parts::finish(c);
    return c;
}

}  // namespace

// The flag is reset first so a second call on the same chunk stays correct; it ends up true only
// when some row contains 'W'.
void parts::finish(Chunk& c) {
    c.has_water = false;
    for (const auto& row : c.grid)
        if (row.find('W') != std::string::npos) c.has_water = true;
}

Chunk generate(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    // Out-of-bound chunks return before any region lookup, leaving region empty and node at its
    // default value.
    if (!chunk_in_bound(ci, cj)) {
        // Beyond every tile a map can name: plain wall, nothing to reach.
        Chunk c;
        c.ci = ci;
        c.cj = cj;
        c.feature = "void";
        c.name = "Deep Woods";
        c.grid.fill(std::string(CHUNK, '#'));
        return c;
    }
    const auto k = region_of(seed, ci, cj);
    if (!k) return solid_forest(seed, ci, cj);
    // Planned chunks (the Crossroads, hubs and medal towns) are stamped from their plan instead of
    // carved.
    if (const auto key = plan_key(seed, ci, cj)) return parts::plan_chunk(seed, ci, cj, *key, *k);
    return carve(seed, ci, cj, *k);
}

}  // namespace zt::wilds
