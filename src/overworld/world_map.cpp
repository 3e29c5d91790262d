/*
 * Draws the map scene of the Wilds as a grid of chunks centred on the cursor chunk, with explored
 * chunks shown as minimaps with icons and the rest as fog. It has two modes. Browse mode lets the
 * cursor roam freely, while warp mode walks a list of warps and travels to the one chosen. The
 * constructor copies the explored chunks and found warps into sets and builds the warp list once.
 * draw() then fills captions and late markers while it paints the chunks, and draws them only
 * after every chunk so later chunks cannot cover them.
 */
#include "overworld/world_map.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "cards/cards.hpp"
#include "overworld/new_road.hpp"
#include "overworld/overworld.hpp"
#include "overworld/wilds_ow.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/wilds_chunk.hpp"

namespace zt::world_map {

using inputs::Action;
using wilds::Coord;

namespace {

// Pad diamonds use the bright colour once the pad's key is among the found warps, and the grey one
// before that.
constexpr Color PAD_FOUND{90, 240, 255};
constexpr Color PAD_UNFOUND{120, 120, 150};
// A chunk's duelist square is red while any of its battle NPCs is undefeated, and grey once all of
// them are beaten.
constexpr Color DUELIST_LEFT{255, 90, 90};
constexpr Color DUELIST_DONE{150, 150, 170};
constexpr Coord TOWNS_MARK{12, -6};   // north of the Crossroads, towards the fixed towns

// Chunks a saved record may name; beyond this their tiles would not fit an int.
constexpr std::int64_t CHUNK_BOUND = wilds::MAX_ID_CHUNK;
// The bound for tile coordinates, such as a fetch quest's "spot", which pair_of checks directly in
// tiles rather than in chunks.
constexpr std::int64_t TILE_BOUND = CHUNK_BOUND * wilds::CHUNK;

// A linear membership test over a small vector.
bool has(const std::vector<std::string>& v, std::string_view s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Returns an empty string when the key is absent or not a string, so a malformed saved quest reads
// as having no status and gets skipped.
std::string text_of(const state::Json& q, const char* key) {
    const auto it = q.find(key);
    return it != q.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A [x, y] pair of whole numbers within bound.
std::optional<Coord> pair_of(const state::Json& q, const char* key, std::int64_t bound) {
    const auto it = q.find(key);
    // A missing key, a non-array or an array whose length is not two all yield no coordinate.
    if (it == q.end() || !it->is_array() || it->size() != 2) return std::nullopt;
    const state::Json& a = (*it)[0];
    const state::Json& b = (*it)[1];
    // Compared, never negated: a saved number may be the int64 minimum or beyond int64.
    const auto within = [bound](const state::Json& v) {
        // An unsigned value is only checked against the upper bound, so one beyond the int64 range
        // fails here before get<int64_t> could wrap it.
        if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(bound);
        return v.is_number_integer() && v.get<std::int64_t>() >= -bound && v.get<std::int64_t>() <= bound;
    };
    if (!within(a) || !within(b)) return std::nullopt;
    // Both values are now known to fit within ±bound, so reading them as int64 is exact.
    return Coord{a.get<std::int64_t>(), b.get<std::int64_t>()};
}

// A rhombus of half-width r centred on (x, y).
void diamond(Surface& surf, int x, int y, int r, Color c) {
    draw_polygon(surf, std::vector<Point>{{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}}, c);
}

}  // namespace

// Gives display names for three biome ids and passes any other id through unchanged.
std::string_view biome_name(std::string_view biome) {
    if (biome == "forest") return "Forest";
    if (biome == "spooky") return "Dead Woods";
    if (biome == "sand") return "Palm Jungle";
    return biome;
}

// The black band is the text width plus 2 px on each side and 7 px tall, starting one pixel above
// y, so the centred text stands out over any background.
void label(Surface& surf, std::string_view text, int x, int y, Color color) {
    const int w = gfx::TINY.width(text) + 4;
    surf.fill(gfx::BLACK, Rect{x - w / 2, y - 1, w, 7});
    gfx::tiny(surf, text, x, y, color, std::nullopt, gfx::Align::center);
}

// Fog beside an explored chunk uses FOG_EDGE to hint at what is reachable. The lighter dots run
// down the diagonal every 6 px, so a 32 px cell gets dots at 0, 6, …, 30.
void fog_cell(Surface& surf, int x, int y, int cs, bool beside_explored) {
    const Color fill = beside_explored ? FOG_EDGE : FOG;
    surf.fill(fill, Rect{x, y, cs, cs});
    const Color dot = gfx::lighten(fill, 0.15);
    for (int k = 0; k < cs; k += 6) surf.set(x + k, y + k, dot);
}

// A 2 px black border outside a 1 px VIEW_FRAME line.
void view_frame(Surface& surf, const Rect& view) {
    draw_rect(surf, view.inflated(2, 2), gfx::BLACK, 2);
    draw_rect(surf, view.inflated(1, 1), VIEW_FRAME, 1);
}

// Gives the "ci,cj" text form that the explored set holds, so (-3, 4) becomes "-3,4".
std::string chunk_key(std::int64_t ci, std::int64_t cj) { return std::to_string(ci) + "," + std::to_string(cj); }

std::string world_number(std::int64_t seed) {
    char num[16];
    // floormod keeps the result in 0..99999 even for negative seeds, and %05lld pads it to five
    // digits, so seed 42 gives "00042" and seed 1234567 gives "34567".
    std::snprintf(num, sizeof num, "%05lld", static_cast<long long>(floormod(seed, std::int64_t(100000))));
    return num;
}

std::string row_name(std::string_view name) {
    // A name at least NAME_MAX_W wide is cut by utf8_prefix to 16 and ended with a period.
    if (gfx::FONT.width(name) < WorldMap::NAME_MAX_W) return std::string(name);
    return utf8_prefix(name, 16) + ".";
}

// Fixed warps come first, in FIXED_WARPS order, when the save names them. Pads follow. A saved key
// that is neither a fixed warp nor a valid "w:" pad appears nowhere in the list.
std::vector<std::string> warp_list(const state::GameState& st) {
    std::vector<std::string> out;
    for (const wilds::FixedWarp& w : wilds::FIXED_WARPS)
        if (has(st.warps, w.key)) out.emplace_back(w.key);
    struct Pad {
        std::int64_t depth;
        std::string key;
    };
    std::vector<Pad> pads;
    for (const std::string& key : st.warps) {
        if (!key.starts_with("w:")) continue;
        // Untrusted: only a strict key whose chunk has a pad has a destination.
        if (!wilds::warp_dest(key, st.world_seed)) continue;
        // A key repeated in the save is listed once, and the first copy wins.
        if (std::any_of(pads.begin(), pads.end(), [&](const Pad& p) { return p.key == key; })) continue;
        // The dereference relies on warp_dest having accepted the key just above.
        const Coord c = *wilds::parse_warp_key(key);
        pads.push_back({wilds::depth(st.world_seed, c.x, c.y), key});
    }
    // Pads go shallowest first, and equal depths are ordered by key text. With depths 3, 1, 1 the
    // two depth-1 pads lead, ordered by key.
    std::stable_sort(pads.begin(), pads.end(), [](const Pad& a, const Pad& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.key < b.key;
    });
    for (Pad& p : pads) out.push_back(std::move(p.key));
    return out;
}

// A key that does not parse as a pad key centres the map on chunk (0,0), which draw_info labels
// the Crossroads.
Coord warp_chunk(std::string_view key) { return wilds::parse_warp_key(key).value_or(Coord{0, 0}); }

std::vector<QuestMarker> quests_markers(const state::GameState& st) {
    std::vector<QuestMarker> out;
    for (const auto& [qid, q] : st.wild_quests) {
        if (!q.is_object()) continue;
        const std::string status = text_of(q, "status"), type = text_of(q, "type");
        // Only quests still active or found get a marker.
        if (status != "active" && status != "found") continue;
        const std::string target = text_of(q, "target_id");
        std::optional<Coord> at;
        // Found quests, show quests and duels whose target is already defeated all point back at
        // the giver's node, because the next step is to return there.
        if (status == "found" || type == "show" || (type == "duel" && st.defeated.contains(target))) {
            if (auto g = pair_of(q, "giver_chunk", CHUNK_BOUND)) at = wilds::node_world(st.world_seed, g->x, g->y);
        } else if (type == "fetch") {
            // A fetch quest's spot is already a tile, so it is bounded by TILE_BOUND and used as
            // is.
            at = pair_of(q, "spot", TILE_BOUND);
        } else if (auto c = pair_of(q, "target_chunk", CHUNK_BOUND)) {
            at = wilds::node_world(st.world_seed, c->x, c->y);
        }
        // A record whose needed pair is missing or out of bounds yields no marker rather than a
        // wrong one.
        if (at) out.push_back({at->x, at->y, text_of(q, "title")});
    }
    return out;
}

// ---- the scene -----------------------------------------------------------------------

WorldMap::WorldMap(app::App& app_, std::shared_ptr<overworld::Overworld> ow_, bool warp_mode_)
    : Scene(app_), ow(std::move(ow_)), st(*app_.state), wmap(wilds::get_map(st.world_seed)),
      warp_mode(warp_mode_), explored(st.explored.begin(), st.explored.end()), found(st.warps.begin(), st.warps.end()) {
    // The cursor starts on the player's chunk, or on (0,0) off the Wilds.
    cur = home();
    warps = warp_list(st);
    // Browse mode needs neither a selection nor a recentre.
    if (!warp_mode) return;
    // When the player stands on a pad that is in the list, that pad is preselected; otherwise wsel
    // keeps its initial value.
    if (const auto key = wilds::warp_key_at(ow->map->id(), ow->player.x, ow->player.y, st.world_seed)) {
        const auto it = std::find(warps.begin(), warps.end(), *key);
        if (it != warps.end()) wsel = int(it - warps.begin());
    }
    // The map opens centred on the selected warp's chunk.
    if (!warps.empty()) cur = warp_chunk(warps[std::size_t(wsel)]);
}

bool WorldMap::on_wilds() const { return ow->map->id() == "wilds"; }

Coord WorldMap::home() const { return on_wilds() ? wilds::chunk_of(ow->player.x, ow->player.y) : Coord{0, 0}; }

Rect WorldMap::view() const { return Rect{VIEW_X, VIEW_Y, warp_mode ? VIEW_W_WARP : VIEW_W_BROWSE, VIEW_H}; }

// Scrolls so the selection sits five rows below the top where it can. The start is clamped so the
// last page stays full and never goes negative. With 20 warps and 12 rows, wsel 9 starts at row 4,
// wsel 19 at row 8, and any list of 12 or fewer warps starts at 0.
int WorldMap::first_row() const { return std::max(0, std::min(wsel - 5, int(warps.size()) - LIST_ROWS)); }

void WorldMap::sfx(const std::string& name) {
    // Every sound name is also recorded in sfx_log.
    sfx_log.push_back(name);
    audio::sfx(name);
}

void WorldMap::update(double dt, inputs::Input& inp) {
    t += dt;
    // B always closes the map; Menu closes it only in browse mode.
    if (inp.pressed[Action::b] || (!warp_mode && inp.pressed[Action::menu])) {
        sfx("back");
        app.pop(true);
        return;
    }
    if (inp.pressed[Action::y]) {
        // Zoom toggles between 1 and 2 pixels per tile.
        zoom = zoom == 2 ? 1 : 2;
        sfx("blip");
    }
    const auto [dx, dy] = inp.dir_repeat();
    if (warp_mode) {
        const int n = int(warps.size());
        // Vertical input wins, but horizontal input also steps the list.
        const int d = dy != 0 ? dy : dx;
        if (d != 0 && n > 0) {
            // floormod wraps both ways, so with 5 warps one step up from 0 gives 4.
            wsel = floormod(wsel + d, n);
            cur = warp_chunk(warps[std::size_t(wsel)]);
            sfx("blip");
        }
        // Confirming is ignored during a transition, so one warp cannot start twice.
        if (inp.pressed[Action::a] && n > 0 && !app.transitioning()) {
            const std::string key = warps[std::size_t(wsel)];
            // Downtown needs two medals. Without them the map stays open and only the error sound
            // plays, matching the grey row in draw_warp_list.
            if (key == "downtown" && st.medals.size() < 2) {
                sfx("error");
                return;
            }
            // Held by shared pointer: the overworld outlives this pop.
            std::shared_ptr<overworld::Overworld> o = ow;
            app.pop();
            ow_wilds::warp_to(*o, key);
        }
        // Warp mode never moves the cursor freely.
        return;
    }
    if (dx != 0 || dy != 0) {
        // Browse mode moves one chunk per repeat with no bound.
        cur = Coord{cur.x + dx, cur.y + dy};
        sfx("blip");
    }
    if (inp.pressed[Action::a]) {
        // A recentres the cursor on home().
        cur = home();
        sfx("select");
    }
}

void WorldMap::draw(Surface& surf) {
    surf.fill(BACKDROP);
    const Rect v = view();
    // cs is the size of one chunk in screen pixels at the current zoom.
    const int z = zoom, cs = wilds::CHUNK * z;
    // ox and oy are the pixel offsets that put the centre of the cursor chunk at the centre of the
    // view.
    const std::int64_t ox = cur.x * cs + cs / 2 - v.w / 2;
    const std::int64_t oy = cur.y * cs + cs / 2 - v.h / 2;
    // sx and sy map world tiles to screen pixels, and sat_int clamps huge offsets into int range.
    auto sx = [&](std::int64_t x) { return sat_int(v.x + x * z - ox); };
    auto sy = [&](std::int64_t y) { return sat_int(v.y + y * z - oy); };
    auto is_explored = [&](std::int64_t ci, std::int64_t cj) { return explored.contains(chunk_key(ci, cj)); };

    surf.set_clip(v);
    surf.fill(FOG, v);
    // draw_chunk_icons refills these two lists during the chunk pass of each frame.
    late.clear();
    captions.clear();
    // Every chunk drawn stays held for the frame: the chunk cache may drop it meanwhile.
    std::vector<wilds::ChunkPtr> held;
    // floordiv rounds down for negative offsets. The two extra rows and columns cover the partial
    // chunks at each edge.
    const std::int64_t ci0 = floordiv(ox, std::int64_t(cs)), cj0 = floordiv(oy, std::int64_t(cs));
    for (std::int64_t cj = cj0; cj < cj0 + v.h / cs + 2; ++cj)
        for (std::int64_t ci = ci0; ci < ci0 + v.w / cs + 2; ++ci) {
            const int x = sat_int(v.x + ci * cs - ox), y = sat_int(v.y + cj * cs - oy);
            if (is_explored(ci, cj)) {
                held.push_back(wmap->chunk(ci, cj));
                surf.blit(*wmap->mini(ci, cj, z), x, y);
                draw_chunk_icons(surf, *held.back(), x, y);
            } else {
                // Fog counts as an edge only when one of its four direct neighbours is explored.
                const bool edge = is_explored(ci - 1, cj) || is_explored(ci + 1, cj) || is_explored(ci, cj - 1) ||
                                  is_explored(ci, cj + 1);
                fog_cell(surf, x, y, cs, edge);
            }
        }
    // Captions and NEW ROAD markers come after every chunk so that neighbouring tiles never paint
    // over them.
    for (const Caption& c : captions) label(surf, c.text, c.x, c.y, c.colour);
    for (const Late& m : late) new_road(surf, m);

    const int hx = sx(TOWNS_MARK.x), hy = sy(TOWNS_MARK.y);
    label(surf, "TOWNS", hx, hy - 8, gfx::YELLOW);
    draw_polygon(surf, std::vector<Point>{{hx - 3, hy - 1}, {hx + 3, hy - 1}, {hx, hy + 3}}, gfx::YELLOW);

    // Quest markers blink, switching every third of a second.
    if (static_cast<int>(t * 3) % 2 == 0)
        for (const QuestMarker& q : quests_markers(st))
            gfx::text(surf, "!", sx(q.x) - 2, sy(q.y) - 8, gfx::YELLOW, gfx::BLACK);

    if (static_cast<int>(t * 4) % 2 == 0) {
        // Off the Wilds the player dot sits just below the TOWNS mark.
        const Point p = on_wilds() ? Point{sx(ow->player.x), sy(ow->player.y)} : Point{hx, hy + 6};
        surf.fill(gfx::BLACK, Rect{p.x - 2, p.y - 2, 5, 5});
        surf.fill(gfx::RED, Rect{p.x - 1, p.y - 1, 3, 3});
    }

    // The cursor outline alternates white and yellow every quarter second.
    const Rect cell{sat_int(v.x + cur.x * cs - ox), sat_int(v.y + cur.y * cs - oy), cs, cs};
    draw_rect(surf, cell, static_cast<int>(t * 4) % 2 == 1 ? gfx::WHITE : gfx::YELLOW, 1);

    surf.reset_clip();
    view_frame(surf, v);
    draw_header(surf);
    draw_info(surf);
    if (warp_mode) draw_warp_list(surf);
}

void WorldMap::draw_chunk_icons(Surface& surf, const wilds::Chunk& c, int x, int y) {
    const int z = zoom;
    auto at = [&](Point tile) {
        // Turns a world tile into screen pixels through its offset from the chunk's first tile,
        // CHUNK × ci.
        return Point{sat_int(x + (tile.x - wilds::CHUNK * c.ci) * z), sat_int(y + (tile.y - wilds::CHUNK * c.cj) * z)};
    };
    if (c.warp) {
        const Point p = at(*c.warp);
        const bool got = found.contains(wilds::warp_key(c.ci, c.cj));
        diamond(surf, p.x, p.y, 4, gfx::BLACK);
        diamond(surf, p.x, p.y, 3, got ? (static_cast<int>(t * 3) % 2 == 1 ? gfx::WHITE : PAD_FOUND) : PAD_UNFOUND);
    }
    const int region = c.region.value_or(-1);
    if (!c.gates.empty()) {
        const Point g = at(c.gates[0]);
        // A gate counts as sealed unless its region index is below open_upto. A chunk with no
        // region reads as -1 and so counts as sealed.
        if (!(region >= 0 && region < wilds::open_upto(st.flags))) {
            surf.fill(gfx::BLACK, Rect{g.x - 4, g.y - 3, 9, 8});
            surf.fill(new_road::GOLD, Rect{g.x - 3, g.y - 1, 7, 5});
            draw_rect(surf, Rect{g.x - 2, g.y - 4, 5, 4}, new_road::SHACKLE, 1);
            captions.push_back({"SEALED", g.x, g.y - 12, new_road::SEALED_RED});
        } else if (new_road::needs_marker(st, region)) {
            // Open gates that still need attention queue a NEW ROAD arrow for after the chunk
            // pass.
            late.push_back({g.x, g.y, wilds::gate_dir(st.world_seed, region)});
        }
    }
    const Point n = at(c.node);
    if (c.feature == "hub") {
        // The star turns yellow once that region's champion flag is set. Hubs and towns return
        // early, so they never show a duelist square.
        const bool beaten = region >= 0 && st.flags.contains(wilds::champion_flag(region));
        new_road::star(surf, n.x, n.y, beaten ? gfx::YELLOW : new_road::FAR_HUB);
        captions.push_back({wilds::ascii_upper(c.name), n.x, n.y - 14, gfx::YELLOW});
        return;
    }
    if (c.feature == "town") {
        const std::optional<std::string> g = wilds::town_at(st.world_seed, c.ci, c.cj);
        // A town is grey when it has no genre or an unknown one, and yellow once the region's
        // medals include its genre.
        Color col = g && cards::GENRE_COLOR.contains(*g) ? cards::GENRE_COLOR.at(*g) : gfx::GRAY;
        if (g && region >= 0 && has(wilds::medals_in(st, region), *g)) col = gfx::YELLOW;
        draw_circle(surf, n.x, n.y, 5, gfx::BLACK);
        draw_circle(surf, n.x, n.y, 4, col);
        draw_circle(surf, n.x - 1, n.y - 1, 1, gfx::WHITE);
        captions.push_back({wilds::ascii_upper(c.name), n.x, n.y - 13, gfx::WHITE});
        return;
    }
    bool any = false, left = false;
    for (const world::NPC& p : c.npcs) {
        if (!p.battle) continue;
        any = true;
        if (!st.defeated.contains(p.id)) left = true;
    }
    // Chunks without battle NPCs get no square.
    if (!any) return;
    surf.fill(gfx::BLACK, Rect{n.x - 2, n.y - 2, 5, 5});
    surf.fill(left ? DUELIST_LEFT : DUELIST_DONE, Rect{n.x - 1, n.y - 1, 3, 3});
}

void WorldMap::new_road(Surface& surf, const Late& m) const {
    const int dx = int(m.dir.x), dy = int(m.dir.y);
    // The arrow bobs out 2 px every quarter second.
    const int bob = static_cast<int>(t * 4) % 2 == 1 ? 2 : 0;
    const Point a{m.x + dx * (6 + bob), m.y + dy * (6 + bob)};
    // The tip lies 4 px along dir and the base corners 3 px to either side. For dir (1,0) and a =
    // (x+6, y), the points are (x+10, y), (x+6, y+3) and (x+6, y-3).
    const std::vector<Point> arrow{{a.x + 4 * dx, a.y + 4 * dy}, {a.x - 3 * dy, a.y + 3 * dx}, {a.x + 3 * dy, a.y - 3 * dx}};
    draw_polygon(surf, arrow, gfx::YELLOW);
    draw_polygon(surf, arrow, gfx::BLACK, 1);
    draw_circle(surf, m.x, m.y, 4, gfx::BLACK);
    draw_circle(surf, m.x, m.y, 3, static_cast<int>(t * 3) % 2 == 1 ? gfx::YELLOW : gfx::WHITE);
    label(surf, "NEW ROAD!", m.x, m.y - 12, gfx::GREEN);
}

void WorldMap::draw_header(Surface& surf) const {
    gfx::text(surf, warp_mode ? "WARP" : "WORLD MAP", 6, 5, gfx::YELLOW, gfx::BLACK);
    // WARPS counts the saved keys in st.warps themselves, not the filtered list.
    const std::string s = "WORLD #" + world_number(st.world_seed) + "   " + std::to_string(explored.size()) +
                          " AREAS EXPLORED   " + std::to_string(st.warps.size()) + " WARPS";
    gfx::tiny(surf, s, 378, 6, gfx::LIGHT, std::nullopt, gfx::Align::right);
}

void WorldMap::draw_info(Surface& surf) const {
    gfx::window(surf, Rect{4, 170, 376, 42}, "cream");
    // Details are shown only for an explored cursor chunk.
    if (explored.contains(chunk_key(cur.x, cur.y))) {
        const wilds::ChunkPtr c = wmap->chunk(cur.x, cur.y);
        const int end = gfx::text(surf, c->name, 12, 176, gfx::RED);
        // A chunk without a region is described as impassable forest.
        const std::string kind =
            c->region ? std::string(wilds::feature_name(c->feature)) + " - " + std::string(biome_name(c->biome)) +
                            " - " + wilds::region_name(st.world_seed, *c->region)
                      : std::string("Impassable forest");
        gfx::tiny(surf, wilds::ascii_upper(kind), end + 8, 177, gfx::GRAY);

        std::vector<std::string> facts;
        int count = 0, beaten = 0;
        bool trader = false, giver = false;
        // Counts battle NPCs and beaten ones, and notes whether any NPC trades or gives quests.
        for (const world::NPC& p : c->npcs) {
            if (p.battle) {
                ++count;
                if (st.defeated.contains(p.id)) ++beaten;
            }
            trader = trader || p.action == "wild_trade";
            giver = giver || p.action == "wild_quest";
        }
        if (count > 0) facts.push_back("Duelists " + std::to_string(beaten) + "/" + std::to_string(count) + " beaten");
        if (c->warp) facts.emplace_back(found.contains(wilds::warp_key(c->ci, c->cj)) ? "Warp: found" : "Warp: not activated");
        if (trader) facts.emplace_back("Trader");
        if (giver) facts.emplace_back("Quest giver");
        const int region = c->region.value_or(-1);
        if (!c->gates.empty())
            facts.emplace_back(region >= 0 && region < wilds::open_upto(st.flags) ? "Gate: open" : "Gate: SEALED");
        if (c->feature == "hub" && region >= 0)
            facts.push_back(st.flags.contains(wilds::champion_flag(region))
                                ? std::string("Champion beaten!")
                                : "Champion: " + wilds::champion_name(st.world_seed, region));
        std::string line;
        // Joins the facts with three spaces, for example "Duelists 1/3 beaten   Trader".
        for (const std::string& f : facts) line += (line.empty() ? "" : "   ") + f;
        gfx::text(surf, facts.empty() ? std::string("Nothing special here.") : line, 12, 188, gfx::DARK);
    } else if (cur == Coord{0, 0}) {
        gfx::text(surf, "Crossroads", 12, 176, gfx::RED);
        gfx::text(surf, "The gates back to Downtown and Sunny Shores.", 12, 188, gfx::DARK);
    } else {
        gfx::text(surf, "Unexplored", 12, 176, gfx::GRAY);
        gfx::text(surf, "Walk there to fill in the map.", 12, 188, gfx::DARK);
    }
    const char* h = warp_mode ? "ARROWS: CHOOSE  Z: WARP  F: ZOOM  X: CANCEL" : "ARROWS: MOVE  Z: FIND ME  F: ZOOM  X: CLOSE";
    gfx::tiny(surf, inputs::hint(h), 372, 202, gfx::GRAY, std::nullopt, gfx::Align::right);
}

void WorldMap::draw_warp_list(Surface& surf) const {
    gfx::window(surf, Rect{240, 18, 140, 148}, "blue");
    gfx::text(surf, "WARP TO", 248, 24, gfx::YELLOW);
    if (warps.empty()) {
        gfx::text(surf, "No warps found yet.", 248, 38, gfx::LIGHT);
        return;
    }
    const int first = first_row();
    // Shows up to LIST_ROWS rows from first_row on, 11 px apart.
    const int last = std::min(int(warps.size()), first + LIST_ROWS);
    for (int i = first; i < last; ++i) {
        const std::string& key = warps[std::size_t(i)];
        const int y = 38 + 11 * (i - first);
        // A key without a warp name is shown as its raw text.
        const std::string name = row_name(wilds::warp_name(key, st.world_seed).value_or(key));
        Color col = gfx::WHITE;
        // Downtown is grey while fewer than two medals are held, other fixed warps are yellow, and
        // pads are white.
        if (key == "downtown" && st.medals.size() < 2) col = gfx::GRAY;
        else if (!key.starts_with("w:")) col = gfx::YELLOW;
        if (i == wsel) {
            surf.fill(WARP_BAND, Rect{244, y - 2, 132, 11});
            gfx::cursor_arrow(surf, 245, y, gfx::YELLOW);
        }
        gfx::text(surf, name, 255, y, col);
    }
}

}  // namespace zt::world_map
