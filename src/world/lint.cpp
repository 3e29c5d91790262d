/*
 * Checks one map and gathers every fault as a text line starting with the map's id. lint_map
 * builds a Linter for one map and calls run once. run checks sizes and codes, then the walls of
 * interiors, then each warp, then the people, then walks the map. The walk fills seen_ and
 * starts_. stand and beside read those two vectors, so they give answers only after the
 * breadth-first pass in walk has run.
 */
#include "world/lint.hpp"

#include <algorithm>
#include <deque>

namespace zt::world {

namespace {

std::string at(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// Outdoor maps are checked against OUT_LEGEND and interiors against IN_LEGEND, so a code valid in
// one kind of map fails in the other.
bool in_legend(const MapDef& m, char c) {
    auto has = [c](const auto& legend) {
        return std::any_of(std::begin(legend), std::end(legend), [c](const Code& k) { return k.code == c; });
    };
    return m.outdoor() ? has(OUT_LEGEND) : has(IN_LEGEND);
}

constexpr Point STEPS[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

bool facing_word(std::string_view f) {
    return f == "down" || f == "up" || f == "left" || f == "right";
}

// The step a facing points along; none for a word that is no facing.
Point ahead(std::string_view f) {
    if (f == "up") return {0, -1};
    if (f == "down") return {0, 1};
    if (f == "left") return {-1, 0};
    if (f == "right") return {1, 0};
    return {0, 0};
}

// Collected in row-major order; lint treats any count other than one as a fault.
std::vector<Point> mats(const MapDef& m) {
    std::vector<Point> out;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.tile(x, y) == 'm') out.push_back({x, y});
    return out;
}

const Building* building_with_door(const MapDef& m, Point door) {
    for (const Building& b : m.buildings)
        if (b.door == door) return &b;
    return nullptr;
}

class Linter {
public:
    Linter(const MapDef& m, const std::vector<LintPerson>& people, const LintRules& rules,
           const MapLookup& lookup)
        : m_(m), people_(people), rules_(rules), lookup_(lookup) {}

    // faults_ is moved out, so a Linter gives its results only once.
    std::vector<std::string> run() {
        sizes_and_codes();
        if (!m_.outdoor()) walls();
        for (const auto& [tile, target] : m_.warps) warp(tile, target);
        persons();
        walk();
        return std::move(faults_);
    }

private:
    void fault(const std::string& what) { faults_.push_back(m_.id + ": " + what); }

    void sizes_and_codes() {
        // A zero stated height skips this check.
        if (rules_.h && m_.h != rules_.h)
            fault(std::to_string(m_.h) + " rows, not " + std::to_string(rules_.h));
        for (int y = 0; y < m_.h; ++y) {
            const std::string& row = m_.rows[static_cast<std::size_t>(y)];
            // When rules_.w is set and differs from m_.w, every row is reported, even rows of the
            // right length.
            if (static_cast<int>(row.size()) != m_.w || (rules_.w && m_.w != rules_.w))
                fault("row " + std::to_string(y) + " is " + std::to_string(row.size()) + " wide");
            // The loop runs over the row's actual length, so a short row is never read past its
            // end.
            for (int x = 0; x < static_cast<int>(row.size()); ++x)
                if (!in_legend(m_, row[static_cast<std::size_t>(x)]))
                    fault(std::string("unknown code '") + row[static_cast<std::size_t>(x)] + "' at " +
                          at({x, y}));
        }
    }

    void walls() {
        for (int y = 0; y < m_.h; ++y)
            for (int x = 0; x < m_.w; ++x) {
                const char c = m_.tile(x, y);
                const bool edge = y == 0 || x == 0 || x == m_.w - 1 || y == m_.h - 1;
                // Every tile of row 1 must be 'X' or 'w', edge columns included; the else branch
                // never applies to row 1. Every other border tile must be 'X', except a mat on the
                // bottom row away from the two corners. In a 10×8 room a mat at (4, 7) passes and
                // a mat at (0, 7) is reported as an open wall.
                if (y == 1 && c != 'X' && c != 'w') fault("row 1 is not wall at " + at({x, y}));
                else if (edge && y != 1 && c != 'X' && !(c == 'm' && y == m_.h - 1 && x > 0 && x < m_.w - 1))
                    fault("open wall at " + at({x, y}));
            }
        const std::vector<Point> ms = mats(m_);
        if (ms.size() != 1) fault(std::to_string(ms.size()) + " exit mats, not one");
        for (Point p : ms) {
            if (p.y != m_.h - 1) fault("exit mat " + at(p) + " is not in the bottom wall");
            if (m_.tile(p.x, p.y - 1) != '.' || m_.solid(p.x, p.y - 1))
                fault("no floor above the exit mat " + at(p));
        }
    }

    void warp(Point tile, const WarpTarget& t) {
        const std::string w = "warp " + at(tile);
        if (!m_.inside(tile.x, tile.y) || m_.solid(tile.x, tile.y)) fault(w + " cannot be stepped on");
        if (!facing_word(t.facing)) fault(w + " faces \"" + t.facing + "\"");
        // An "@hall" warp must match exactly, and no further checks apply to it.
        if (t.map == "@hall") {
            if (!(t == WarpTarget{"@hall", 0, 0, "down"})) fault(w + ": \"@hall\" takes 0, 0, \"down\"");
            if (m_.outdoor()) fault(w + ": \"@hall\" leads out of interiors only");
            return;
        }
        // Wilds targets are not looked up.
        if (t.map == "wilds") return;
        const MapPtr to = lookup_ ? lookup_(t.map) : nullptr;
        // When there is no lookup function, every named map is reported as unknown.
        if (!to) return fault(w + " leads to unknown map \"" + t.map + "\"");
        const std::string dest = w + " to " + t.map + " " + at({t.x, t.y});
        // The return keeps the solid and warp checks from reading coordinates outside the target
        // map.
        if (!to->inside(t.x, t.y)) return fault(dest + " is outside that map");
        if (to->solid(t.x, t.y)) fault(dest + " is not walkable");
        if (to->warps.count({t.x, t.y})) fault(dest + " is itself a warp");

        // Which pairing check applies depends on the kinds of both maps: door to interior, mat to
        // outdoor, or outdoor to outdoor.
        if (m_.outdoor() && building_with_door(m_, tile) && !to->outdoor()) door_to_mat(tile, t, *to);
        if (!m_.outdoor() && m_.tile(tile.x, tile.y) == 'm' && to->outdoor()) mat_to_door(t, *to);
        if (m_.outdoor() && to->outdoor()) link(tile, t, *to);
    }

    // A link between two outdoor maps lands just in front of its partner, facing away
    // from it, and the partner leads back just in front of this one.
    void link(Point tile, const WarpTarget& t, const MapDef& to) {
        // Example: a warp at (5, 0) lands on (7, 9) facing up, so the partner must sit at (7, 10).
        // The partner must lead back to this map, and its landing tile minus its own facing step
        // must give (5, 0). A landing at (5, 1) facing down does that.
        const Point d = ahead(t.facing);
        auto back = to.warps.find({t.x - d.x, t.y - d.y});
        bool ok = back != to.warps.end() && back->second.map == m_.id;
        if (ok) {
            const Point e = ahead(back->second.facing);
            ok = Point{back->second.x - e.x, back->second.y - e.y} == tile;
        }
        if (!ok) fault("link " + at(tile) + " does not land in front of a warp leading back to it");
    }

    void door_to_mat(Point door, const WarpTarget& t, const MapDef& to) {
        const std::vector<Point> ms = mats(to);
        // When the interior has no mat or several, there is nothing to pair, so this check stays
        // silent.
        if (ms.size() != 1) return;  // that map's own lint reports it
        const Point mat = ms[0];
        // Example: a door at (3, 4) must land one row above the mat, facing up. The mat must lead
        // back to (3, 5), facing down.
        if (!(t == WarpTarget{to.id, mat.x, mat.y - 1, "up"}))
            fault("door " + at(door) + " does not lead above " + to.id + "'s mat facing up");
        auto back = to.warps.find(mat);
        // A mat with no warp, or one that leads to "@hall", is not checked against the door.
        if (back == to.warps.end() || back->second.map == "@hall") return;
        if (!(back->second == WarpTarget{m_.id, door.x, door.y + 1, "down"}))
            fault("the mat of " + to.id + " does not lead below door " + at(door) + " facing down");
    }

    void mat_to_door(const WarpTarget& t, const MapDef& to) {
        // The exit lands on the tile below a door, so the door sits one row above the landing
        // tile.
        const Point door{t.x, t.y - 1};
        auto in = to.warps.find(door);
        if (!building_with_door(to, door) || in == to.warps.end() || in->second.map != m_.id ||
            t.facing != "down")
            fault("the exit mat does not lead below a door of " + to.id + " into this map, facing down");
    }

    void persons() {
        for (std::size_t i = 0; i < people_.size(); ++i) {
            const LintPerson& p = people_[i];
            if (m_.solid(p.tile.x, p.tile.y)) fault(p.id + " stands on a solid tile " + at(p.tile));
            // Each pair is compared once, so three people on one tile give three faults.
            for (std::size_t j = 0; j < i; ++j)
                if (people_[j].tile == p.tile)
                    fault(p.id + " and " + people_[j].id + " share " + at(p.tile));
        }
    }

    // Breadth-first over walkable tiles; a warp ends the walk (stepping on it leaves).
    void walk() {
        // seen_ holds one flag per tile in row-major order, the same layout that index uses.
        seen_.assign(static_cast<std::size_t>(m_.w * m_.h), false);
        std::deque<Point> todo;
        // A solid start is reported and is neither recorded nor walked. A walkable one is recorded
        // even when it is already seen, so is_start still finds it.
        auto start = [&](Point p, const std::string& what) {
            if (m_.solid(p.x, p.y)) return fault(what + " " + at(p) + " is not walkable");
            starts_.push_back(p);
            if (!seen(p)) {
                mark(p);
                todo.push_back(p);
            }
        };
        for (Point p : rules_.starts) start(p, "start");
        if (m_.outdoor()) {
            for (const Building& b : m_.buildings)
                if (m_.warps.count(b.door)) start({b.door.x, b.door.y + 1}, "the tile below door");
        } else {
            for (Point p : mats(m_)) start({p.x, p.y - 1}, "the tile above the mat");
        }
        while (!todo.empty()) {
            const Point p = todo.front();
            todo.pop_front();
            // A warp tile is marked as reached but the walk does not spread from it. A start on a
            // warp still spreads, since an arrival stands there.
            if (m_.warps.count(p) && !is_start(p)) continue;
            for (Point d : STEPS) {
                const Point q{p.x + d.x, p.y + d.y};
                if (!m_.solid(q.x, q.y) && !seen(q)) {
                    mark(q);
                    todo.push_back(q);
                }
            }
        }

        for (const auto& [tile, target] : m_.warps)
            if (m_.inside(tile.x, tile.y) && !seen(tile)) fault("warp " + at(tile) + " is out of reach");
        for (const auto& [tile, text] : m_.signs)
            if (!beside(tile, false)) fault("sign " + at(tile) + " cannot be read from a reachable tile");
        for (const auto& [tile, item] : m_.items)
            if (!stand(tile)) fault("item " + item + " at " + at(tile) + " is out of reach");
        for (const LintPerson& p : people_)
            if (!beside(p.tile, true)) fault(p.id + " at " + at(p.tile) + " cannot be talked to");
        for (Point p : rules_.reach)
            if (!stand(p)) fault(at(p) + " is out of reach");
        for (Point p : rules_.free) {
            if (!stand(p)) fault(at(p) + " is out of reach");
            for (const LintPerson& q : people_)
                if (q.tile == p) fault(q.id + " stands on " + at(p) + ", which must stay free");
        }
    }

    std::size_t index(Point p) const { return static_cast<std::size_t>(p.y * m_.w + p.x); }
    bool seen(Point p) const { return m_.inside(p.x, p.y) && seen_[index(p)]; }
    void mark(Point p) { seen_[index(p)] = true; }
    bool is_start(Point p) const { return std::find(starts_.begin(), starts_.end(), p) != starts_.end(); }
    // Reachable and somewhere the player can stop: a warp tile moves him on.
    bool stand(Point p) const { return seen(p) && (!m_.warps.count(p) || is_start(p)); }

    bool beside(Point p, bool across_counter) const {
        for (Point d : STEPS) {
            if (stand({p.x + d.x, p.y + d.y})) return true;
            // Example: a person at (4, 2) behind a counter at (4, 3) can be talked to from (4, 4).
            if (across_counter && m_.tile(p.x + d.x, p.y + d.y) == 'C' && stand({p.x + 2 * d.x, p.y + 2 * d.y}))
                return true;
        }
        return false;
    }

    const MapDef& m_;
    const std::vector<LintPerson>& people_;
    const LintRules& rules_;
    const MapLookup& lookup_;
    std::vector<std::string> faults_;
    std::vector<bool> seen_;
    std::vector<Point> starts_;
};

}  // namespace

std::vector<std::string> lint_map(const MapDef& map, const std::vector<LintPerson>& people,
                                  const LintRules& rules, const MapLookup& lookup) {
    return Linter(map, people, rules, lookup).run();
}

// Copies the id and position of each roster entry whose map equals map_id, in roster order.
std::vector<LintPerson> people_on(const std::vector<NPCPtr>& roster, std::string_view map_id) {
    std::vector<LintPerson> out;
    for (const NPCPtr& n : roster)
        if (n->map == map_id) out.push_back({n->id, {n->x, n->y}});
    return out;
}

}  // namespace zt::world
