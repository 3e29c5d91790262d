/*
 * Runs the room-decorating scene over the overworld's house map. A cursor moves across tiles. A on
 * a placed item offers to move it or store it, and A on a bare tile opens a scrolling storage
 * menu. Placing mode shows a blinking ghost of the item, outlined green or red by can_place.
 * can_place combines the map's tiles, the reserved tiles, overlap within the same placement class
 * and, for floor items, a breadth-first path test from the door. Storage is derived as owned minus
 * placed, so erasing an entry from the state's house is all it takes to store an item, and each
 * edit to house is followed by ow.rebuild().
 */
#include "overworld/decorate.hpp"

#include <algorithm>
#include <deque>
#include <set>
#include <stdexcept>

#include "state/furniture.hpp"
#include "overworld/furniture_art.hpp"
#include "overworld/overworld.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"

namespace zt::decorate {

using inputs::Action;

namespace {

// Resolves the fixed map behind the overworld's view. Decorate's m is bound to it, so the
// constructor throws logic_error rather than bind a null reference when the view is empty or has
// no fixed map.
const world::MapDef& house_of(const world::MapViewPtr& view) {
    const world::MapDef* def = view ? view->fixed() : nullptr;
    if (!def) throw std::logic_error("decorating needs a room with walls");
    return *def;
}

// Ids the catalogue does not know (none in a save the game wrote) cover nothing.
bool covers(const state::PlacedItem& p, int x, int y) {
    if (!furniture::known(p.id)) return false;
    const auto [w, h] = furniture::item_size(p.id);
    // Half-open bounds: an item at (3, 4) with a 2x1 footprint covers (3, 4) and (4, 4) but not
    // (5, 4) or (3, 5).
    return x >= p.x && x < p.x + w && y >= p.y && y < p.y + h;
}

bool reserved(int x, int y) {
    return std::find(RESERVED.begin(), RESERVED.end(), Point{x, y}) != RESERVED.end();
}

}  // namespace

// Lists the tiles row by row, left to right, w times h of them: a 2x1 item at (3, 4) gives (3, 4),
// (4, 4).
std::vector<Point> footprint(std::string_view iid, int x, int y) {
    const auto [w, h] = furniture::item_size(iid);
    std::vector<Point> out;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) out.push_back({xx, yy});
    return out;
}

Decorate::Decorate(app::App& app_, overworld::Overworld& ow_)
    : Scene(app_), ow(ow_), st(ow_.state), view(ow_.map), m(house_of(view)) {
    ow.banner_start = -99;
}

void Decorate::sfx(const std::string& name) {
    // Each sound played is also appended here, and the log keeps growing for the scene's whole
    // life.
    sfx_log.push_back(name);
    audio::sfx(name);
}

std::optional<int> Decorate::item_at(int x, int y) const {
    std::optional<int> found;
    for (int i = 0; i < int(st.house.size()); ++i) {
        const state::PlacedItem& p = st.house[std::size_t(i)];
        // The first covering entry is taken, and a later covering entry replaces it only when it
        // is not a rug. The result is the last non-rug on the tile, or the first rug when there is
        // no non-rug, so both [rug, table] and [table, rug] give the table.
        if (covers(p, x, y) && (!found || furniture::placement(p.id) != "rug")) found = i;
    }
    return found;
}

std::vector<Point> Decorate::npc_tiles() const {
    // The player's tile comes first, then each NPC's; can_place uses them to keep floor items off
    // anyone standing in the room.
    std::vector<Point> out{{ow.player.x, ow.player.y}};
    for (const overworld::NPCEntity& e : ow.npcs) out.push_back({e.x, e.y});
    return out;
}

bool Decorate::can_place(std::string_view iid, int x, int y) const {
    const std::string_view kind = furniture::placement(iid);
    const std::vector<Point> tiles = footprint(iid, x, y);
    const auto overlaps = [&](auto same_class) {
        for (const state::PlacedItem& p : st.house)
            if (furniture::known(p.id) && same_class(furniture::placement(p.id)))
                for (const Point& c : tiles)
                    if (covers(p, c.x, c.y)) return true;
        return false;
    };
    // Wall items go on row 1 only, each tile over an 'X' between the outer columns, and with no
    // other wall item on any of those tiles.
    if (kind == "wall") {
        if (y != 1) return false;
        for (const Point& c : tiles)
            if (c.x < 1 || c.x > m.w - 2 || m.tile(c.x, c.y) != 'X') return false;
        return !overlaps([](std::string_view k) { return k == "wall"; });
    }
    const std::vector<Point> occupied = npc_tiles();
    for (const Point& c : tiles) {
        // Interior bounds for the other items are columns 1 to w-2 and rows 2 to h-2, which leaves
        // row 1 to wall items.
        if (c.x < 1 || c.x > m.w - 2 || c.y < 2 || c.y > m.h - 2) return false;
        if (m.tile(c.x, c.y) != '.' || reserved(c.x, c.y)) return false;
        // Only floor items are kept off the player and the NPCs; a rug may be laid under someone.
        if (kind == "floor" && std::find(occupied.begin(), occupied.end(), c) != occupied.end()) return false;
    }
    // Overlap is tested only against the same placement class, so a floor item may stand on a rug.
    // An item being moved was already erased from house in on_item, so it never collides with
    // itself.
    if (overlaps([&](std::string_view k) { return k == kind; })) return false;
    // Rugs block no walking and skip the path test; a floor item must leave paths_ok true with its
    // tiles added.
    return kind == "rug" || paths_ok(tiles);
}

bool Decorate::paths_ok(const std::vector<Point>& extra) const {
    // Blocked tiles are the candidate's tiles plus every known floor item's footprint. NPC tiles,
    // solid tiles and 'm' tiles are also impassable during the search, but the player's tile is
    // not.
    std::set<Point, world::ReadingOrder> blocked(extra.begin(), extra.end());
    for (const state::PlacedItem& p : st.house)
        if (furniture::known(p.id) && furniture::placement(p.id) == "floor")
            for (const Point& c : footprint(p.id, int(p.x), int(p.y))) blocked.insert(c);
    std::vector<Point> people;
    for (const overworld::NPCEntity& e : ow.npcs) people.push_back({e.x, e.y});
    const auto person = [&](Point c) { return std::find(people.begin(), people.end(), c) != people.end(); };

    // One flag per tile, indexed y * w + x; max(0, ...) keeps a degenerate map from giving a
    // negative size.
    std::vector<char> seen(std::size_t(std::max(0, m.w * m.h)), 0);
    const auto was_seen = [&](Point c) { return m.inside(c.x, c.y) && seen[std::size_t(c.y * m.w + c.x)] != 0; };
    std::deque<Point> todo;
    // The door is seeded without the blocked checks; RESERVED already keeps floor items off it in
    // can_place.
    if (m.inside(DOOR_TILE.x, DOOR_TILE.y)) {
        seen[std::size_t(DOOR_TILE.y * m.w + DOOR_TILE.x)] = 1;
        todo.push_back(DOOR_TILE);
    }
    while (!todo.empty()) {
        const Point at = todo.front();
        todo.pop_front();
        for (const overworld::Dir& d : overworld::DIRS) {
            const Point n{at.x + d.dx, at.y + d.dy};
            if (!m.inside(n.x, n.y) || was_seen(n) || blocked.count(n) || person(n) || m.solid(n.x, n.y) ||
                m.tile(n.x, n.y) == 'm')
                continue;
            seen[std::size_t(n.y * m.w + n.x)] = 1;
            todo.push_back(n);
        }
    }
    // The PC tile must itself be reached. An NPC's own tile is never entered, so each NPC only
    // needs a reached neighbour in some direction of DIRS, and one boxed in on every side fails
    // the test.
    if (!was_seen(PC_TILE)) return false;
    for (const Point& p : people) {
        const bool reached = std::any_of(overworld::DIRS.begin(), overworld::DIRS.end(), [&](const overworld::Dir& d) {
            return was_seen(Point{p.x + d.dx, p.y + d.dy});
        });
        if (!reached) return false;
    }
    return true;
}

std::vector<std::pair<std::string, std::int64_t>> Decorate::storage() const {
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (const furniture::Item& it : furniture::ITEMS) {
        // Items missing from items count as 0 owned. Owning 3 plants with 1 placed gives ("plant",
        // 2), and an item with as many placed as owned is left out.
        const std::int64_t left = st.items.value_or(it.id, 0) - st.placed_count(it.id);
        if (left > 0) out.emplace_back(std::string(it.id), left);
    }
    return out;
}

std::int64_t Decorate::storage_count() const {
    std::int64_t n = 0;
    for (const auto& [id, k] : storage()) n += k;
    return n;
}

void Decorate::update(double dt, inputs::Input& inp) {
    t += dt;
    const auto [dx, dy] = inp.dir_repeat();
    if (dx != 0 || dy != 0) {
        // Cursor moves work in both modes, clamped to columns 1 to w-2 and rows 1 to h-2 so that
        // row 1 stays reachable for wall items.
        cx = std::clamp(cx + dx, 1, m.w - 2);
        cy = std::clamp(cy + dy, 1, m.h - 2);
        sfx("blip");
    }
    if (mode == Mode::cursor) {
        if (inp.pressed[Action::b]) {
            sfx("back");
            ow.rebuild();
            app.pop(true);
            return;
        }
        if (inp.pressed[Action::a]) {
            if (const std::optional<int> idx = item_at(cx, cy)) {
                // The dialog's callback holds only a weak pointer, so an answer arriving after the
                // scene is gone does nothing. Choices 0, 1 and 2 are MOVE, PUT AWAY and CANCEL,
                // and on_item checks the captured index again.
                std::weak_ptr<Decorate> self = weak_from_this();
                const int i = *idx;
                ui::ask(app, std::string(furniture::name(st.house[std::size_t(i)].id)), {"MOVE", "PUT AWAY", "CANCEL"},
                        [self, i](std::optional<int> choice) {
                            if (auto d = self.lock()) d->on_item(i, choice);
                        },
                        {.width = 80});
            } else {
                choose_item();
            }
        }
        return;
    }
    if (inp.pressed[Action::b]) {
        sfx("back");
        // Cancelling a move puts the item back on its old tile as a new entry at the end of house,
        // which changes its place in item_at's scan and in the drawing order. An item taken from
        // storage needs nothing, since storage is recomputed from counts.
        if (placing && placing->from) {
            st.house.push_back({placing->id, placing->from->x, placing->from->y});
            ow.rebuild();
        }
        finish_placing();
    } else if (inp.pressed[Action::a]) {
        // A valid spot appends the item and returns to cursor mode; an invalid one only plays the
        // error sound and stays in placing mode.
        if (placing && can_place(placing->id, cx, cy)) {
            st.house.push_back({placing->id, cx, cy});
            sfx("place");
            ow.rebuild();
            finish_placing();
        } else {
            sfx("error");
        }
    }
}

void Decorate::finish_placing() {
    placing.reset();
    mode = Mode::cursor;
}

void Decorate::on_item(int idx, std::optional<int> choice) {
    // Returns on a closed dialog, on CANCEL or on a stale index. MOVE and PUT AWAY both erase the
    // entry first, so a stored item simply counts toward storage again.
    if (!choice || *choice == 2 || idx < 0 || idx >= int(st.house.size())) return;
    const state::PlacedItem p = st.house[std::size_t(idx)];
    st.house.erase(st.house.begin() + idx);
    if (*choice == 0) {
        // The moved item keeps its origin so that cancelling can restore it, and the cursor jumps
        // to its top-left.
        placing = Placing{p.id, Point{int(p.x), int(p.y)}};
        cx = int(p.x), cy = int(p.y);
        mode = Mode::placing;
    } else {
        sfx("back");
    }
    // Rebuild in both cases so the overworld stops drawing the erased entry.
    ow.rebuild();
}

void Decorate::choose_item() {
    const auto free = storage();
    if (free.empty()) {
        sfx("error");
        ui::say(app, {"You don't have any items to place.", "Buy furniture at Retro Home, or win items in duels!"});
        return;
    }
    std::vector<std::string> options, ids;
    for (const auto& [id, k] : free) {
        options.push_back(std::string(furniture::name(id)) + " x" + std::to_string(k));
        ids.push_back(id);
    }
    std::weak_ptr<Decorate> self = weak_from_this();
    // options and ids are parallel, so the chosen row picks the id at the same index. A dismissed
    // menu or an out-of-range row is ignored.
    app.push(std::make_shared<StorageMenu>(app, std::move(options), [self, ids](std::optional<int> i) {
        auto d = self.lock();
        if (d && i && *i >= 0 && *i < int(ids.size())) d->take_from_storage(ids[std::size_t(*i)]);
    }));
}

void Decorate::take_from_storage(const std::string& iid) {
    placing = Placing{iid, std::nullopt};
    mode = Mode::placing;
    // Wall items snap the cursor to row 1. Other items leave row 1 for row 2, the first row
    // can_place allows them, so a cursor at (4, 1) moves to (4, 2).
    if (furniture::placement(iid) == "wall") cy = 1;
    else if (cy == 1) cy = 2;
}

StorageMenu::StorageMenu(app::App& app_, std::vector<std::string> options_, ui::ChooseFn on_choose_)
    : Choice(app_, std::move(options_), std::move(on_choose_), ui::ChoiceSettings{.x = X, .y = Y, .width = WIDTH}) {
    // 12 px a row inside a 10 px frame, kept 2 px above the frame's bottom.
    visible = std::min(int(options.size()), (config::H - 2 - Y - 10) / 12);
    rect = Rect{X, Y, WIDTH, 12 * visible + 10};
}

void StorageMenu::update(double dt, inputs::Input& inp) {
    Choice::update(dt, inp);
    // Scrolls just enough to keep sel among the visible rows: with 10 visible rows and top 0,
    // moving sel to 12 sets top to 3.
    if (sel < top) top = sel;
    else if (sel >= top + visible) top = sel - visible + 1;
}

void StorageMenu::draw(Surface& surf) {
    gfx::window(surf, rect, theme);
    for (int k = 0; k < visible; ++k)
        gfx::text(surf, options[std::size_t(top + k)], rect.x + 16, rect.y + 6 + 12 * k, gfx::BLACK);
    // The arrow's row is sel relative to top, matching the rows drawn from top.
    gfx::cursor_arrow(surf, rect.x + 6, rect.y + 6 + 12 * (sel - top), gfx::RED);
    ui::ScrollList bar(int(options.size()), visible);
    bar.sel = sel, bar.top = top;
    ui::scrollbar(surf, rect.right() - 6, rect.y + 5, rect.h - 10, bar);
}

void Decorate::draw(Surface& surf) {
    // The camera is recomputed each frame before the overworld draws; ox and oy turn a tile into
    // screen pixels as 16 times the tile minus the camera.
    ow.cam = ow.camera();
    ow.draw(surf);
    const int ox = -ow.cam.x, oy = -ow.cam.y;

    if (mode == Mode::placing && placing) {
        Surface ghost = *furniture::surface(placing->id).image;
        // Alpha toggles between 190 and 140 every sixth of a second. The ghost is lifted by
        // ART_RISE like the room art, so its footprint lines up with the outlined tiles.
        ghost.set_surface_alpha(trunc_int(6 * t) % 2 == 1 ? 190 : 140);
        surf.blit(ghost, ox + 16 * cx, oy + 16 * cy - furniture::ART_RISE);
        const auto [w, h] = furniture::item_size(placing->id);
        draw_rect(surf, Rect{ox + 16 * cx, oy + 16 * cy, 16 * w, 16 * h},
                  can_place(placing->id, cx, cy) ? gfx::GREEN : gfx::RED, 1);
    } else {
        Rect box{ox + 16 * cx, oy + 16 * cy, 16, 16};
        // In cursor mode the box grows to cover the whole item under the cursor and blinks yellow
        // and white every quarter second.
        if (const std::optional<int> idx = item_at(cx, cy)) {
            const state::PlacedItem& p = st.house[std::size_t(*idx)];
            const auto [w, h] = furniture::item_size(p.id);
            box = Rect{ox + 16 * int(p.x), oy + 16 * int(p.y), 16 * w, 16 * h};
        }
        draw_rect(surf, box, trunc_int(4 * t) % 2 == 1 ? gfx::YELLOW : gfx::WHITE, 2);
    }

    // The bottom panel shows the item being placed and whether it fits, or else the item under the
    // cursor and the storage total.
    gfx::window(surf, Rect{4, config::H - 40, config::W - 8, 36}, "dark");
    if (mode == Mode::placing && placing) {
        const bool fits = can_place(placing->id, cx, cy);
        gfx::text(surf, "Placing: " + std::string(furniture::name(placing->id)), 14, 183, gfx::YELLOW);
        std::string line = fits ? inputs::hint("Z: PLACE   X: CANCEL") : "CAN'T PLACE HERE";
        if (furniture::placement(placing->id) == "wall") line += "   (WALL ITEM: TOP WALL ONLY)";
        gfx::tiny(surf, line, 14, 198, fits ? gfx::GREEN : gfx::RED);
    } else {
        const std::optional<int> idx = item_at(cx, cy);
        const std::string label =
            idx ? std::string(furniture::name(st.house[std::size_t(*idx)].id)) : std::string("Empty spot");
        gfx::text(surf, "DECORATE MODE  -  " + label, 14, 183, gfx::WHITE);
        gfx::tiny(surf, inputs::hint("ARROWS: MOVE   Z: PLACE / EDIT ITEM   X: FINISH"), 14, 198, gfx::LIGHT);
        gfx::tiny(surf, std::to_string(storage_count()) + " ITEMS IN STORAGE", 370, 198, gfx::YELLOW, std::nullopt,
                  gfx::Align::right);
    }
}

}  // namespace zt::decorate
