/*
 * Looks up town plans by key, turns a plan into an Info record and checks the structural rules of
 * every plan. parse copies the rows and replaces each marker with ground, records signs, the first
 * pad and the people in reading order, and takes the hall and cabins from blocks, a flood fill
 * that returns bounding boxes of 4-connected regions. info parses a key once and keeps the result
 * in a function-static map for the rest of the run. validate_plan checks the grid size, each
 * side's road or wall, text counts against markers, and that building doors are not blocked.
 */
#include "world/towns.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace zt::towns {

const Plan& plan(std::string_view key) {
    // A linear scan of the plan table; the first plan with a matching key wins.
    for (const auto& p : plans())
        if (p.key == key) return p;
    throw std::out_of_range("no town plan " + std::string(key));
}

// Rows may differ in length; holds bounds-checks every lookup, so ragged or empty rows are safe.
std::vector<Rect> blocks(const std::vector<std::string_view>& rows, char code) {
    const int h = static_cast<int>(rows.size());
    std::vector<std::vector<bool>> seen(rows.size());
    for (std::size_t y = 0; y < rows.size(); ++y) seen[y].assign(rows[y].size(), false);
    auto holds = [&](int x, int y) {
        return y >= 0 && y < h && x >= 0 && x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()) &&
               rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == code;
    };
    std::vector<Rect> out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()); ++x) {
            // Each unseen cell holding the code starts a new block, so blocks come out in reading
            // order of their first tile.
            if (!holds(x, y) || seen[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) continue;
            int x0 = x, y0 = y, x1 = x, y1 = y;
            std::vector<Point> stack{{x, y}};
            // Cells are marked seen when pushed, so each one enters the stack at most once.
            seen[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
            while (!stack.empty()) {
                const Point p = stack.back();
                stack.pop_back();
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
                    const Point q{p.x + d.x, p.y + d.y};
                    if (!holds(q.x, q.y) || seen[static_cast<std::size_t>(q.y)][static_cast<std::size_t>(q.x)]) continue;
                    seen[static_cast<std::size_t>(q.y)][static_cast<std::size_t>(q.x)] = true;
                    stack.push_back(q);
                }
            }
            // The result is the bounding box, which can include other codes. Example: rows "11."
            // and ".11" form one block, box x 0, y 0, w 3, h 2.
            out.push_back(Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1});
        }
    }
    return out;
}

namespace {

std::vector<std::string_view> rows_of(const Plan& p) { return {p.rows.begin(), p.rows.end()}; }

char at(const Plan& p, int x, int y) {
    return p.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

bool is_marker(char c) { return MARKERS.find(c) != std::string_view::npos; }

// The ground a person stands on: the most frequent ground-like code among the side
// neighbours in the plan's own rows, ties to the smallest code; the plan's ground without one.
char person_ground(const Plan& p, int x, int y) {
    static constexpr std::string_view GROUND_LIKE = ",.:=Pg";  // in code order
    // Only the four side neighbours are counted; marker codes are not ground-like, so adjacent
    // markers never vote.
    std::array<int, GROUND_LIKE.size()> count{};
    for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
        const int nx = x + d.x, ny = y + d.y;
        if (nx < 0 || ny < 0 || nx >= SIZE || ny >= SIZE) continue;
        const auto i = GROUND_LIKE.find(at(p, nx, ny));
        if (i != std::string_view::npos) ++count[i];
    }
    std::size_t best = 0;
    // The strict comparison keeps the earliest code on a tie. Example: neighbours ',', '.', '.'
    // and 'P' give '.' with two votes.
    for (std::size_t i = 1; i < count.size(); ++i)
        if (count[i] > count[best]) best = i;
    return count[best] > 0 ? GROUND_LIKE[best] : p.ground;
}

Info parse(const Plan& p) {
    Info in;
    for (int y = 0; y < SIZE; ++y) {
        // The row is copied so the plan's own rows stay unchanged; person_ground therefore always
        // reads the original markers.
        std::string row(p.rows[static_cast<std::size_t>(y)]);
        for (int x = 0; x < SIZE; ++x) {
            const char c = at(p, x, y);
            if (c == 'S') in.signs.push_back({x, y});
            // Only the first '@' in reading order becomes the pad.
            if (c == '@' && !in.pad) in.pad = Point{x, y};
            if (c == 'a' || c == 'r' || c == 'n' || c == 't') in.people.push_back({c, {x, y}});
            if (is_marker(c))
                row[static_cast<std::size_t>(x)] = (c == '1' || c == '2') ? p.ground : person_ground(p, x, y);
        }
        in.grid[static_cast<std::size_t>(y)] = std::move(row);
    }
    const auto rows = rows_of(p);
    if (const auto halls = blocks(rows, '1'); !halls.empty()) {
        in.hall = halls.front();
        // The door is the bottom-centre tile of the first hall's box. Example: hall x 4, y 2, w 5,
        // h 3 gives door (6, 4).
        in.door = Point{in.hall->x + in.hall->w / 2, in.hall->y + in.hall->h - 1};
    }
    in.cabins = blocks(rows, '2');
    return in;
}

[[noreturn]] void fail(const Plan& p, const std::string& what) {
    throw std::runtime_error("town plan " + p.key + ": " + what);
}

std::string tile_text(Point t) { return "(" + std::to_string(t.x) + ", " + std::to_string(t.y) + ")"; }

bool is_road_code(char c) { return c == '=' || c == ':' || c == 'P' || c == 'K' || c == '^'; }

}  // namespace

const Info& info(std::string_view key) {
    // std::less<> lets find take the string_view key without building a string; entries are never
    // removed, so returned references stay valid.
    static std::map<std::string, Info, std::less<>> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const Plan& p = plan(key);
    return cache.emplace(p.key, parse(p)).first->second;
}

std::vector<Point> find(std::string_view key, char code) {
    const Plan& p = plan(key);
    std::vector<Point> out;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            if (at(p, x, y) == code) out.push_back({x, y});
    return out;
}

void validate_plan(const Plan& p, int size) {
    // The size argument must equal SIZE, and every row must have that length, before any tile is
    // read.
    if (size != SIZE) fail(p, "rows are not " + std::to_string(size) + " by " + std::to_string(size));
    for (auto r : p.rows)
        if (r.size() != static_cast<std::size_t>(size))
            fail(p, "rows are not " + std::to_string(size) + " by " + std::to_string(size));

    // Each side either lets a two-wide road leave or is wall, and a road runs unbroken
    // from its edge to the crossing.
    const int nx = p.node.x, ny = p.node.y, last = size - 1;
    struct Side {
        const char* name;
        std::array<Point, 2> edge;
        std::vector<Point> lane;
    };
    // Each side's edge is the pair of tiles where the two-wide road through the node meets the
    // border.
    std::array<Side, 4> sides = {Side{"north", {Point{nx, 0}, Point{nx + 1, 0}}, {}},
                                 Side{"south", {Point{nx, last}, Point{nx + 1, last}}, {}},
                                 Side{"west", {Point{0, ny}, Point{0, ny + 1}}, {}},
                                 Side{"east", {Point{last, ny}, Point{last, ny + 1}}, {}}};
    // Lanes run from the border up to the crossing; rows ny and ny+1 (and columns nx and nx+1)
    // belong to the crossing and are not checked.
    for (int y = 0; y < ny; ++y) sides[0].lane.insert(sides[0].lane.end(), {Point{nx, y}, Point{nx + 1, y}});
    for (int y = ny + 2; y < size; ++y) sides[1].lane.insert(sides[1].lane.end(), {Point{nx, y}, Point{nx + 1, y}});
    for (int x = 0; x < nx; ++x) sides[2].lane.insert(sides[2].lane.end(), {Point{x, ny}, Point{x, ny + 1}});
    for (int x = nx + 2; x < size; ++x) sides[3].lane.insert(sides[3].lane.end(), {Point{x, ny}, Point{x, ny + 1}});
    for (const auto& s : sides) {
        const char a = at(p, s.edge[0].x, s.edge[0].y), b = at(p, s.edge[1].x, s.edge[1].y);
        const auto is_wall = [&](char c) { return c == p.wall || c == '#'; };
        // A side whose two edge tiles are both wall is closed, and its lane is not checked.
        if (is_wall(a) && is_wall(b)) continue;
        if (!is_road_code(a) || !is_road_code(b)) fail(p, std::string(s.name) + " edge is neither road nor wall");
        std::string broken;
        int n = 0;
        for (const Point t : s.lane) {
            if (is_road_code(at(p, t.x, t.y))) continue;
            // Only the first three broken tiles are named in the message, though n counts them
            // all.
            if (n < 3) broken += (n ? ", " : "") + tile_text(t);
            ++n;
        }
        if (n) fail(p, "road broken at " + broken);
    }

    int signs = 0, residents = 0, named = 0;
    for (auto r : p.rows)
        for (char c : r) {
            // Each comparison adds 1 when it holds and 0 otherwise.
            signs += c == 'S';
            residents += c == 'r';
            named += c == 'n';
        }
    if (signs != static_cast<int>(p.signs.size())) fail(p, "sign tiles and sign texts differ in number");
    if (residents != static_cast<int>(p.residents.size()))
        fail(p, "resident markers and resident lines differ in number");
    if (named != static_cast<int>(p.named.size())) fail(p, "named markers and named people differ in number");

    const auto below_blocked = [&](Point door, std::string_view codes) {
        // A door on the bottom row counts as blocked.
        if (door.y + 1 >= size) return true;
        return codes.find(at(p, door.x, door.y + 1)) != std::string_view::npos;
    };
    const auto rows = rows_of(p);
    // The "crossroads" plan's hall is exempt from the door check.
    if (p.key != "crossroads") {
        if (const auto halls = blocks(rows, '1'); !halls.empty()) {
            const Rect& h = halls.front();
            if (below_blocked({h.x + h.w / 2, h.y + h.h - 1}, "#DHFWT12")) fail(p, "hall door is blocked");
        }
    }
    for (const Rect& c : blocks(rows, '2')) {
        // Every cabin's box must be exactly 4 wide and 3 tall, which puts its door at (x + 2, y +
        // 2).
        if (c.w != 4 || c.h != 3) fail(p, "cabin size");
        if (below_blocked({c.x + c.w / 2, c.y + c.h - 1}, "#DHFWT12LbS")) fail(p, "cabin door is blocked");
    }
}

bool validate(int size) {
    // The first failing plan throws, so this never returns false.
    for (const auto& p : plans()) validate_plan(p, size);
    return true;
}

}  // namespace zt::towns
