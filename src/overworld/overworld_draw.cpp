// The overworld's pictures: the whole fixed map per water frame, the tall objects, and
// the frame (ground, objects and people by depth, marks, sparkles, the area banner).
#include <algorithm>
#include <memory>

#include "arcade/catalogue.hpp"
#include "overworld/furniture_art.hpp"
#include "overworld/overworld.hpp"
#include "overworld/talk.hpp"
#include "overworld/wilds_ow.hpp"
#include "overworld/jobs_ow.hpp"
#include "overworld/townsfolk.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "shell/config.hpp"
#include "state/state.hpp"
#include "world/buildings.hpp"
#include "world/interiors.hpp"

namespace zt::overworld {

namespace {

// The 12x4 shadow under everyone, translucent, so drawn once and blended.
const Surface& shadow() {
    // Built once on first use and reused every frame; its alpha is 80 of 255.
    static const Surface s = [] {
        Surface l(12, 4, true);
        draw_ellipse(l, Rect{0, 0, 12, 4}, Color(0, 0, 0, 80));
        return l;
    }();
    return s;
}

constexpr Color MARK_SHADOW{0, 0, 0};

}  // namespace

Surface Overworld::render_layer(int frame_) const {
    const world::MapDef& m = *map->fixed();
    if (m.outdoor()) {
        Surface s(m.w * T, m.h * T);
        // paint_grid reads the shared tiles::GROUND, so it is set from this map first.
        tiles::GROUND = m.ground;
        tiles::paint_grid(s, m.rows, frame_, '#');
        return s;
    }
    // Indoor rooms are one picture for both water frames; in the player's house the furniture is
    // painted into it.
    Surface s = interiors::render_room(m, arcade::cabinet_painter(m));
    if (m.id == "player_house") furniture::draw_furniture(state, s);
    return s;
}

std::vector<Object> Overworld::build_objects() const {
    const world::MapDef& m = *map->fixed();
    tiles::GROUND = m.ground;
    // Tile objects come sorted in reading order; a stable re-sort keeps them ahead of
    // buildings on the same line.
    std::vector<Object> out = tiles::grid_objects(m.rows);
    // Buildings without a sprite are left out.
    for (const world::Building& b : m.buildings)
        if (auto o = buildings::building_sprite(b)) out.push_back(std::move(*o));
    tiles::sort_objects(out);
    return out;
}

void Overworld::draw(Surface& surf) {
    const int W = config::W, H = config::H;
    const int cx = cam.x, cy = cam.y;
    surf.fill(Color(0, 0, 0));
    // Ground. The Wilds: the chunks in view, and the objects of the row below too, whose
    // tall pictures reach up into view.
    const std::vector<Object>* objs = &objects;
    std::vector<Object> wild_objects;
    if (wilds::WildMap* w = wild()) {
        // cs is one chunk's size in pixels.
        const std::int64_t cs = wilds::CHUNK * T;
        // Chunk rows past last_ground, down to 80 px below the screen, are fetched only for their
        // objects, whose tall pictures reach up into view.
        const std::int64_t last_ground = floordiv(std::int64_t(cy) + H, cs);
        // floordiv keeps negative positions right: cx = -1 lies in chunk -1, not 0.
        for (std::int64_t ci = floordiv(std::int64_t(cx), cs); ci <= floordiv(std::int64_t(cx) + W, cs); ++ci)
            for (std::int64_t cj = floordiv(std::int64_t(cy), cs); cj <= floordiv(std::int64_t(cy) + H + 80, cs); ++cj) {
                const wilds::SurfacePtr pic = w->surface(ci, cj);
                if (cj <= last_ground) {
                    // A chunk with no second water frame keeps frame0.
                    const gfx::Image& g = frame == 1 && pic->frame1 ? pic->frame1 : pic->frame0;
                    surf.blit(*g, int(ci * cs - cx), int(cj * cs - cy), Blend::Copy);
                }
                wild_objects.insert(wild_objects.end(), pic->objects.begin(), pic->objects.end());
            }
        objs = &wild_objects;
    } else {
        const Surface& ground = frame == 1 && !layers[1].empty() ? layers[1] : layers[0];
        if (!ground.empty()) surf.blit(ground, -cx, -cy, Blend::Copy);
    }
    ow_jobs::draw_lawn(*this, surf, cx, cy);

    // Depth: objects before characters at equal depth, the player last among equals.
    struct Entry {
        double y;
        int cls;
        const Object* obj;
        const Mover* who;
        const NPCEntity* person;
    };
    std::vector<Entry> order;
    const Rect view{cx, cy, W, H};
    for (const Object& o : *objs)
        if (!Rect{o.x, o.y, o.sprite->width(), o.sprite->height()}.intersect(view).empty())
            order.push_back({double(o.sort_y), 0, &o, nullptr, nullptr});
    // People sort by their feet, the sprite top plus 16; with equal y, objects (cls 0) come first,
    // and the stable sort keeps the player, pushed last, after people.
    for (const NPCEntity& e : npcs) order.push_back({e.py + 16, 1, nullptr, &e, &e});
    order.push_back({player.py + 16, 1, nullptr, &player, nullptr});
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        return a.y != b.y ? a.y < b.y : a.cls < b.cls;
    });

    struct Drawn {
        const NPCEntity* person;
        int sx, sy;
    };
    std::vector<Drawn> drawn;
    for (const Entry& en : order) {
        if (en.obj) {
            surf.blit(*en.obj->sprite, en.obj->x - cx, en.obj->y - cy);
            continue;
        }
        const Mover& m = *en.who;
        // Sprites sit 4 px above their tile so the feet land inside it.
        const int sx = int(m.px) - cx, sy = int(m.py) - cy - 4;
        if (!(-16 < sx && sx < W && -20 < sy && sy < H)) continue;
        surf.blit(shadow(), sx + 2, sy + 16);
        // Rises one pixel in the first half of a step, in time with the walk frame.
        surf.blit(*m.surface(), sx, m.moving && m.prog < 0.5 ? sy - 1 : sy);
        if (en.person) drawn.push_back({en.person, sx, sy});
    }

    // Marks blink in alternating 400 ms windows; each person gets one mark at most: "!" for a
    // ready unbeaten battler, else "?" for a quest, else "$" for a job giver.
    if (floormod(std::int64_t(gfx::millis() / 400), std::int64_t(2)) == 0) {
        for (const Drawn& d : drawn) {
            const world::NPC& npc = *d.person->npc;
            if (npc.battle && !state.defeated.contains(npc.id) && npc_ready(npc, state))
                gfx::text(surf, "!", d.sx + 7, d.sy - 9, gfx::YELLOW, MARK_SHADOW);
            else if (talk::quest_marker(state, npc))
                gfx::text(surf, "?", d.sx + 6, d.sy - 9, gfx::CYAN);
            else if (ow_jobs::is_giver(*this, npc))
                gfx::text(surf, "$", d.sx + 6, d.sy - 9, gfx::GREEN);
        }
    }
    draw_hidden_items(surf, cx, cy);
    ow_jobs::draw_hud(*this, surf);

    // banner_t counts down from 2.5 seconds after banner_start; in its first 0.2 s the banner
    // slides in from above: at banner_t 2.4, y = 6 - 8 = -2.
    banner_t = 2.5 - (app.time - banner_start);
    if (banner_t > 0) {
        // An empty banner name falls back to the map's own name.
        const std::string& name = banner_name.empty() ? map->name() : banner_name;
        int y = 6;
        if (banner_t > 2.3) y = 6 - int((banner_t - 2.3) * 80);
        gfx::window(surf, Rect{6, y, gfx::FONT.width(name) + 16, 18}, "blue");
        gfx::text(surf, name, 14, y + 6, gfx::WHITE);
    }
}

void Overworld::draw_hidden_items(Surface& surf, int cx, int cy) const {
    const double t = double(gfx::millis()) / 1000.0;
    std::vector<Point> spots;
    // Sparkle spots: Wilds items near the player plus the map's items that are still visible.
    for (const auto& [tile, key] : ow_wilds::items_near(*this)) spots.push_back(tile);
    for (const auto& [tile, item] : map->items())
        if (townsfolk::item_visible(state, item)) spots.push_back(tile);
    const Color glint(255, 250, 200);
    for (const Point& p : spots) {
        const int px = p.x * T - cx + 8, py = p.y * T - cy + 8;
        // Each spot steps through six phases a second, offset by its x; phases 0 to 2 draw a cross
        // of radius 1 to 3 and phases 3 to 5 draw nothing: at t = 0.5 and x = 4, floor(7) mod 6 =
        // 1, so r = 2.
        const int k = int(floormod(std::int64_t(t * 6 + p.x), std::int64_t(6)));
        if (k >= 3) continue;
        const int r = 1 + k;
        draw_line(surf, px - r - 1, py, px + r + 1, py, glint);
        draw_line(surf, px, py - r - 1, px, py + r + 1, glint);
        surf.set(px, py, gfx::WHITE);
    }
}

}  // namespace zt::overworld
