// wildmap_walk.png / wildmap_rooms.png / wildmap_minis.png: for one world seed (ZT_WILDS_SEED,
// 1 when unset) six 384 by 216 frames of a walk east out of the Crossroads across a chunk
// border, drawn from the map object's pictures as the overworld composes them; region 1's
// JUMP hall, its dome and a cabin with their people; and a grid of region 0's thumbnails.
#include <cstdlib>

#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/png.hpp"
#include "shell/chars.hpp"
#include "shell/gfx.hpp"
#include "shots.hpp"
#include "world/wilds_seed.hpp"
#include "world/interiors.hpp"
#include "world/wildmap.hpp"
#include "world/wilds.hpp"
#include "world/wilds_population.hpp"

using namespace zt;
using wilds::Coord;

namespace {

constexpr int VW = 384, VH = 216;

// The visible chunks' ground (frame by the water clock), then every object of the chunks
// reaching 80 pixels below the view, people among them, in one stable sort.
Surface frame(wilds::WildMap& m, int cam_x, int cam_y, int water, const std::vector<tiles::TallObject>& people) {
    Surface out(VW, VH, false);
    const int px = 16 * int(wilds::CHUNK);
    const int c0 = floordiv(cam_x, px), c1 = floordiv(cam_x + VW - 1, px);
    const int r0 = floordiv(cam_y, px), r1 = floordiv(cam_y + VH - 1, px), r2 = floordiv(cam_y + VH + 80, px);
    std::vector<tiles::TallObject> objs;
    for (int cj = r0; cj <= r2; ++cj)
        for (int ci = c0; ci <= c1; ++ci) {
            const wilds::SurfacePtr s = m.surface(ci, cj);
            if (cj <= r1) {
                const gfx::Image& ground = (water && s->frame1) ? s->frame1 : s->frame0;
                out.blit(*ground, ci * px - cam_x, cj * px - cam_y);
            }
            objs.insert(objs.end(), s->objects.begin(), s->objects.end());
        }
    objs.insert(objs.end(), people.begin(), people.end());
    tiles::sort_objects(objs);
    for (const auto& o : objs) out.blit(*o.sprite, o.x - cam_x, o.y - cam_y);
    return out;
}

tiles::TallObject figure(const chars::Look& look, std::string_view facing, int step, int x, int y) {
    return {chars::frames(look)->at(facing)[std::size_t(step % 4)], x, y - 2, y + 16};
}

void walk_sheet(wilds::WildMap& m, const std::string& path) {
    const wilds::ChunkPtr start = m.chunk(0, 0);
    // From the Crossroads' node east along its road into the next chunk.
    const int y = 16 * start->node.y;
    Surface sheet(2 * VW + 12, 3 * VH + 16, false);
    sheet.fill(Color(30, 30, 40));
    for (int i = 0; i < 6; ++i) {
        const int x = 16 * (start->node.x + 3) + i * 48;
        std::vector<tiles::TallObject> people;
        for (int cj = -1; cj <= 1; ++cj)
            for (int ci = -1; ci <= 1; ++ci)
                for (const auto& p : wilds::WildMap::people(m.chunk(ci, cj)))
                    people.push_back(figure(p->look, p->facing, 0, 16 * p->x, 16 * p->y));
        people.push_back(figure(chars::PLAYER_LOOK, "right", i, x, y));
        const Surface f = frame(m, x + 8 - VW / 2, y + 8 - VH / 2, i % 2, people);
        sheet.blit(f, 4 + (i % 2) * (VW + 4), 4 + (i / 2) * (VH + 4));
        m.forget_far(wilds::chunk_of(x / 16, y / 16).x, wilds::chunk_of(x / 16, y / 16).y, 3);
    }
    write_png(sheet, path);
}

Surface room(const world::MapDef& def) {
    Surface s = interiors::render_room(def);
    if (def.region_npcs)
        for (const auto& p : *def.region_npcs) s.blit(*chars::frames(p->look)->at(p->facing)[0], 16 * p->x, 16 * p->y - 2);
    return s;
}

void rooms_sheet(std::int64_t seed, const std::string& path) {
    std::vector<world::MapPtr> defs = {wilds::interior_map(seed, wilds::hall_id("JUMP", 1)),
                                       wilds::interior_map(seed, wilds::dome_id(1))};
    const Coord hub = wilds::region_center(seed, 1);
    defs.push_back(wilds::interior_map(seed, wilds::house_id(hub.x, hub.y, 0)));
    int w = 8, h = 0;
    std::vector<Surface> pics;
    for (const auto& d : defs) {
        if (!d) continue;
        pics.push_back(room(*d));
        w += pics.back().width() + 8;
        h = std::max(h, pics.back().height());
    }
    Surface sheet(w, h + 24, false);
    sheet.fill(Color(30, 30, 40));
    int x = 8;
    std::size_t i = 0;
    for (const auto& d : defs) {
        if (!d) continue;
        gfx::TINY.draw(sheet, d->name + " (" + d->id + ")", x, 6, Color(240, 240, 240));
        sheet.blit(pics[i], x, 16);
        x += pics[i++].width() + 8;
    }
    write_png(sheet, path);
}

void minis_sheet(wilds::WildMap& m, const std::string& path) {
    const int zoom = 3, cell = 24 * zoom + 2;
    Surface sheet(9 * cell + 2, 9 * cell + 2, false);
    sheet.fill(Color(20, 20, 28));
    for (int cj = -4; cj <= 4; ++cj)
        for (int ci = -4; ci <= 4; ++ci) sheet.blit(*m.mini(ci, cj, zoom), 2 + (ci + 4) * cell, 2 + (cj + 4) * cell);
    write_png(sheet, path);
}

}  // namespace

ZT_SHOT(wildmap) {
    world::load();
    const std::int64_t seed = shots::wilds_seed();
    const wilds::WildMapPtr m = wilds::get_map(seed);
    walk_sheet(*m, out_dir + "/wildmap_walk.png");
    rooms_sheet(seed, out_dir + "/wildmap_rooms.png");
    minis_sheet(*m, out_dir + "/wildmap_minis.png");
}
