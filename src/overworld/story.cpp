/*
 * Reads and writes each friend's story progress in GameState::story, where each friend id maps to
 * a stage number and a "tasks" object lists the task keys started per friend. stage_index clamps
 * whatever is saved, so stage, make_npc, npcs_on, wild_npcs and log always index within the
 * friend's stage list. The progress counters read medals, flags and the explored chunk keys.
 * Fixed-map stages place a friend on the stage's own tile, while Wilds stages run free_spot around
 * a landmark. The quest-log rows are built from the same current stage.
 */
#include "overworld/story.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>
#include <utility>

#include "shell/gfx.hpp"
#include "state/state.hpp"
#include "world/wildmap.hpp"
#include "world/wilds.hpp"

namespace zt::story {

namespace {

using state::GameState;
using state::Json;


// The key as the explored list writes it, or none for a malformed one.
std::optional<wilds::Coord> parse_chunk_key(std::string_view key) {
    // Both halves must parse to their very end: "3,-2" gives (3, -2), while "3", "3,x" or "3,2z"
    // give none because the comma is missing or a parse stops short.
    const std::size_t comma = key.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    wilds::Coord c;
    const char* b = key.data();
    auto [p1, e1] = std::from_chars(b, b + comma, c.x);
    auto [p2, e2] = std::from_chars(b + comma + 1, b + key.size(), c.y);
    if (e1 != std::errc() || p1 != b + comma || e2 != std::errc() || p2 != b + key.size()) return std::nullopt;
    return c;
}

// Writes the same "x,y" form that parse_chunk_key reads, so town keys compare equal to explored
// keys.
std::string chunk_key(wilds::Coord c) { return std::to_string(c.x) + "," + std::to_string(c.y); }

}  // namespace

const chars::Look& look(std::string_view fid) {
    // Built once on the first call. Slot i follows FRIENDS order, so the fixed per-slot pants and
    // features below go to whichever friend sits at that index.
    static const std::array<chars::Look, CREW> looks = [] {
        std::array<chars::Look, CREW> out{};
        for (std::size_t i = 0; i < CREW; ++i) {
            out[i].hair = colors(FRIENDS[i].id).H;
            out[i].shirt = colors(FRIENDS[i].id).T;
        }
        out[0].pants = {50, 50, 60};
        out[0].beard = chars::Beard::full, out[0].beard_col = colors(FRIENDS[0].id).beard;
        out[1].pants = {60, 70, 110};
        out[1].glasses = true, out[1].style = chars::Style::Short;
        out[2].pants = {70, 60, 50};
        out[2].glasses = true, out[2].beard = chars::Beard::full, out[2].beard_col = colors(FRIENDS[2].id).beard;
        out[3].pants = {60, 70, 110};
        out[3].beard = chars::Beard::light, out[3].beard_col = colors(FRIENDS[3].id).beard, out[3].style = chars::Style::Swept;
        return out;
    }();
    return looks[friend_index(fid)];
}


// ---- progress ---------------------------------------------------------------------------

int medals(const GameState& st) { return int(st.medals.size()); }

// A region counts as champion-beaten once its flag is in st.flags; k defaults to region 0.
bool champ(const GameState& st, int k) { return st.flags.count(wilds::champion_flag(k)) > 0; }

std::vector<std::string> town_chunks(const GameState& st, int k) {
    std::vector<std::string> out;
    for (const auto& [genre, chunk] : wilds::town_sites(st.world_seed, k)) out.push_back(chunk_key(chunk));
    return out;
}

int towns_found(const GameState& st, int k) {
    int n = 0;
    // Does a linear search of the explored list for each town and adds 1 for every town chunk
    // found.
    for (const std::string& key : town_chunks(st, k))
        n += std::find(st.explored.begin(), st.explored.end(), key) != st.explored.end();
    return n;
}

int explored_in(const GameState& st, int k) {
    int n = 0;
    for (const std::string& key : st.explored) {
        const std::optional<wilds::Coord> c = parse_chunk_key(key);
        // Keys that fail to parse are skipped rather than counted.
        if (c && wilds::region_of(st.world_seed, c->x, c->y) == k) ++n;
    }
    return n;
}

int stage_index(const GameState& st, std::string_view fid) {
    // Example with 8 stages (last 7): a saved 9 reads 7, a saved -3 reads 0, and a string or float
    // reads 0. Unsigned values are compared as uint64 before any signed cast.
    const int last = int(stages(fid).size()) - 1;
    std::int64_t v = 0;
    if (st.story.is_object()) {
        auto it = st.story.find(std::string(fid));
        if (it != st.story.end() && it->is_number_unsigned())
            v = it->get<std::uint64_t>() > std::uint64_t(last) ? last : std::int64_t(it->get<std::uint64_t>());
        else if (it != st.story.end() && it->is_number_integer())
            v = std::max<std::int64_t>(0, it->get<std::int64_t>());
    }
    return int(std::min<std::int64_t>(v, last));
}

const Stage& stage(const GameState& st, std::string_view fid) {
    return stages(fid)[std::size_t(stage_index(st, fid))];
}

void advance(GameState& st, std::string_view fid) {
    // A story value that is not an object is replaced by an empty object, which drops its previous
    // content.
    if (!st.story.is_object()) st.story = Json::object();
    const std::string id(fid);
    // The written value may pass the last index; stage_index clamps it on read, so advancing from
    // "end" stays at "end". Corwin landing on first_duel while "kai" is already in st.defeated is
    // moved one more stage.
    st.story[id] = stage_index(st, fid) + 1;
    // Saves of an earlier version recorded the first duel against "kai".
    if (fid == "corwin" && stage(st, fid).key == "first_duel" && st.defeated.contains("kai"))
        st.story[id] = stage_index(st, fid) + 1;
}

bool all_at_crew(const GameState& st) {
    // True once every friend's index has reached their crew_cup stage; this is the ready test of
    // each crew cup duel.
    for (const Friend& f : FRIENDS)
        if (stage_index(st, f.id) < crew_at(f.id)) return false;
    return true;
}

bool crew_cup_won(const GameState& st) {
    // Requires every friend to stand strictly past crew_cup, which the stage tables place just
    // before "end".
    for (const Friend& f : FRIENDS)
        if (stage_index(st, f.id) <= crew_at(f.id)) return false;
    return true;
}

// True between setting "intro" and setting "crew_met"; while it holds, npcs_on shows friends at
// their "meet" stage.
bool needs_intro(const GameState& st) { return st.flags.count("intro") && !st.flags.count("crew_met"); }

// A stage with no ready test is always ready.
bool is_ready(const GameState& st, const Stage& s) { return !s.ready || s.ready(st); }

bool task_started(const GameState& st, std::string_view fid, std::string_view key) {
    if (!st.story.is_object()) return false;
    auto tasks = st.story.find("tasks");
    if (tasks == st.story.end() || !tasks->is_object()) return false;
    auto list = tasks->find(std::string(fid));
    if (list == tasks->end() || !list->is_array()) return false;
    // Non-string entries are ignored; a key started twice is still found.
    for (const Json& k : *list)
        if (k.is_string() && k.get<std::string>() == key) return true;
    return false;
}

void start_task(GameState& st, std::string_view fid, std::string_view key) {
    if (!st.story.is_object()) st.story = Json::object();
    Json& tasks = st.story["tasks"];
    if (!tasks.is_object()) tasks = Json::object();
    Json& list = tasks[std::string(fid)];
    if (!list.is_array()) list = Json::array();
    // Appends without checking for an existing entry, so calling it twice stores the key twice.
    list.push_back(std::string(key));
}

// ---- people -----------------------------------------------------------------------------

Point free_spot(Point c, const std::function<bool(Point)>& taken, const std::function<bool(Point)>& solid,
                const std::function<bool(Point)>& warp) {
    // Ring r holds the tiles at Chebyshev distance r, so r = 0 tries the centre itself and r = 1
    // its 8 neighbours, up to r = 7. Within a ring, tiles go by dx, then dy, ascending.
    for (int r = 0; r <= 7; ++r)
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy) {
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                const Point p{c.x + dx, c.y + dy};
                if (taken(p) || solid(p) || warp(p)) continue;
                int open = 0;
                for (Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}})
                    open += !solid(Point{p.x + d.x, p.y + d.y});
                // A tile needs at least 3 non-solid neighbours. If none of the 225 tiles
                // qualifies, the centre is returned unchanged.
                if (open >= 3) return p;
            }
    return c;
}

Point wild_spot(std::int64_t seed, std::string_view landmark) {
    wilds::Coord c;
    // Each landmark sets a centre. The crossroads is 3 tiles right and down of node (0, 0). gate0
    // is two steps back from the keeper's spot against the gate direction. hub1a and hub1b are 3
    // tiles left or right and 3 down of region 1's centre node.
    if (landmark == "crossroads") {
        c = wilds::node_world(seed, 0, 0) + wilds::Coord{3, 3};
    } else if (landmark == "gate0") {
        const wilds::Coord d = wilds::gate_dir(seed, 0);
        c = wilds::keeper_spot(seed, 0) - wilds::Coord{2 * d.x, 2 * d.y};
    } else if (landmark == "hub1a" || landmark == "hub1b") {
        const wilds::Coord hub = wilds::region_center(seed, 1);
        c = wilds::node_world(seed, hub.x, hub.y) + wilds::Coord{landmark == "hub1a" ? -3 : 3, 3};
    } else {
        // Any other landmark name throws, so every Wilds stage must name one of these four.
        throw std::invalid_argument("no Wilds landmark " + std::string(landmark));
    }
    const wilds::WildMapPtr map = wilds::get_map(seed);
    // A tile counts as taken when a person of its chunk stands on exactly that tile.
    auto taken = [&](Point p) {
        for (const world::NPC& n : map->chunk_at(p.x, p.y)->npcs)
            if (n.x == p.x && n.y == p.y) return true;
        return false;
    };
    auto solid = [&](Point p) { return map->solid(p.x, p.y); };
    auto warp = [&](Point p) { return map->warp(p.x, p.y).has_value(); };
    return free_spot(Point{int(c.x), int(c.y)}, taken, solid, warp);
}

std::vector<Point> tiles_on(std::string_view map_id) {
    std::vector<Point> out;
    for (const Friend& f : FRIENDS)
        for (const Stage& s : stages(f.id)) {
            const Point p{s.where.x, s.where.y};
            // Wilds stages are skipped. A tile shared by several stages, such as Pim's card shop
            // spot, is listed once.
            if (!s.where.wild() && s.where.map == map_id && std::find(out.begin(), out.end(), p) == out.end())
                out.push_back(p);
        }
    return out;
}

// Example: Corwin at first_duel gets "corwin_first_duel"; st.defeated is checked against these
// ids.
std::string npc_id(std::string_view fid, const Stage& s) { return std::string(fid) + "_" + s.key; }

world::NPC make_npc(const GameState& st, std::string_view fid, int x, int y, const std::string& map_id) {
    const Stage& s = stage(st, fid);
    const Crew& c = crew(fid);
    world::NPC n{.id = npc_id(fid, s), .map = map_id, .x = x, .y = y, .name = std::string(c.name), .look = look(fid)};
    n.facing = s.facing;
    n.title = std::string(c.title);
    n.extra.friend_ = std::string(fid);
    n.extra.stage = s.key;
    // Only a ready duel stage whose id is not in st.defeated carries its battle. Every other case
    // (intro, talk, task, end, an unready duel or a beaten one) gets the "friend" action instead.
    if (s.kind == "duel" && is_ready(st, s) && !st.defeated.contains(n.id)) {
        n.lines = s.lines;
        n.battle = s.battle;
        n.win_lines = s.win_lines;
        n.lose_lines = s.lose_lines;
        // after_lines repeat the opening lines.
        n.after_lines = s.lines;
    } else {
        n.action = "friend";
    }
    return n;
}

std::vector<world::NPC> npcs_on(const GameState& state, std::string_view map_id) {
    std::vector<world::NPC> out;
    for (const Friend& f : FRIENDS) {
        const Stage& s = stage(state, f.id);
        // Intro stages show only while needs_intro holds; otherwise the friend is left off the
        // map.
        if (s.kind == "intro" && !needs_intro(state)) continue;
        if (!s.where.wild() && s.where.map == map_id) out.push_back(make_npc(state, f.id, s.where.x, s.where.y, s.where.map));
    }
    return out;
}

std::vector<world::NPCPtr> people_on(const GameState& state, std::string_view map_id) {
    std::vector<world::NPCPtr> out = world::npcs_on(map_id, state);
    // Friends are built fresh on each call and appended as shared const records after the roster's
    // people.
    for (world::NPC& f : npcs_on(state, map_id)) out.push_back(std::make_shared<const world::NPC>(std::move(f)));
    return out;
}

std::vector<world::NPC> wild_npcs(const GameState& st, std::int64_t ci, std::int64_t cj) {
    std::vector<world::NPC> out;
    for (const Friend& f : FRIENDS) {
        const Stage& s = stage(st, f.id);
        if (!s.where.wild()) continue;
        // wild_spot runs its ring search for every Wilds friend on each call; only friends whose
        // spot falls in chunk (ci, cj) are kept.
        const Point p = wild_spot(st.world_seed, s.where.landmark);
        if (wilds::chunk_of(p.x, p.y) == wilds::Coord{ci, cj}) out.push_back(make_npc(st, f.id, p.x, p.y, "wilds"));
    }
    return out;
}

std::vector<quests::QuestLogEntry> log(const GameState& st) {
    std::vector<quests::QuestLogEntry> out;
    for (const Friend& f : FRIENDS) {
        const Stage& s = stage(st, f.id);
        const Crew& c = crew(f.id);
        const std::string title = std::string(c.name) + ": " + std::string(c.goal);
        // An end stage gives a "done" row with its log text and skips the tests below.
        if (s.kind == "end") {
            out.push_back({title, "The crew", "done", s.log});
            continue;
        }
        std::string text = s.log;
        // An unready stage with wait lines gets " (Not yet!)". Otherwise a started task stage gets
        // its live progress, e.g. "... You have 13/20 different cards." An unready stage without
        // wait lines falls through to the task test.
        if (!is_ready(st, s) && !s.wait.empty())
            text += " (Not yet!)";
        else if (s.kind == "task" && task_started(st, f.id, s.key))
            text += " " + s.task(st).second;
        out.push_back({title, "The crew", "active", std::move(text)});
    }
    return out;
}

}  // namespace zt::story
