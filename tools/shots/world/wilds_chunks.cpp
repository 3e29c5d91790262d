// wilds_chunks.txt / wilds_chunks.png / wilds_chunks_half.png / wilds_features.png: for one
// world seed (ZT_WILDS_SEED, 1 when unset) the 9 by 9 chunks around the Crossroads as ASCII and
// painted (tiles, trees, buildings, people; gates in magenta), and one painted chunk of each
// feature with its name.
#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/draw.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/chars.hpp"
#include "shell/gfx.hpp"
#include "shots.hpp"
#include "world/wilds_seed.hpp"
#include "world/buildings.hpp"
#include "world/tiles.hpp"
#include "world/wilds.hpp"
#include "world/wilds_chunk.hpp"

using namespace zt;
using wilds::Coord;

namespace {

// A cache of generated chunks keyed by chunk coordinate, so each chunk is generated once per run.
// The references get returns stay valid, because inserting into a std::map does not move its
// existing entries.
struct Chunks {
    std::int64_t seed;
    std::map<Coord, wilds::Chunk> made;
    const wilds::Chunk& get(std::int64_t ci, std::int64_t cj) {
        auto it = made.find({ci, cj});
        if (it == made.end()) it = made.emplace(Coord{ci, cj}, wilds::generate(seed, ci, cj)).first;
        return it->second;
    }
    // Maps a world tile to its chunk, generating that chunk if needed, and reads the tile's code.
    // It relies on at returning a value for a tile inside its own chunk.
    char tile(int x, int y) {
        const Coord c = wilds::chunk_of(x, y);
        return *get(c.x, c.y).at({x, y});
    }
};

// Paints chunks c0..c1 (inclusive) with their objects and people onto one surface.
Surface paint(Chunks& all, Coord c0, Coord c1) {
    // Sizes are in tiles, 24 per chunk. The 9 by 9 view is 216 tiles, or 3456 pixels, each way.
    const int wt = int(c1.x - c0.x + 1) * 24, ht = int(c1.y - c0.y + 1) * 24;
    const int ox = int(c0.x) * 24, oy = int(c0.y) * 24;
    Surface s(16 * wt, 16 * ht, false);
    std::vector<tiles::TallObject> objs;
    for (std::int64_t cj = c0.y; cj <= c1.y; ++cj)
        for (std::int64_t ci = c0.x; ci <= c1.x; ++ci) {
            const wilds::Chunk c = all.get(ci, cj);
            // Ground is set per chunk, so each chunk's tiles use that chunk's ground.
            tiles::GROUND = c.ground;
            for (int ly = 0; ly < 24; ++ly)
                for (int lx = 0; lx < 24; ++lx) {
                    const int x = c.origin().x + lx, y = c.origin().y + ly;
                    // The neighbour lookup lets border tiles see across chunk edges. It may
                    // generate chunks outside c0..c1 through the cache.
                    const auto nb = [&](int dx, int dy) { return all.tile(x + dx, y + dy); };
                    const char code = c.grid[std::size_t(ly)][std::size_t(lx)];
                    tiles::draw_outdoor_tile(s, code, 16 * (x - ox), 16 * (y - oy), 0, nb);
                    // Objects are collected, not drawn, so they go on only after every chunk's
                    // ground.
                    if (auto o = tiles::outdoor_object(code, x, y)) objs.push_back(*o);
                }
            for (const auto& b : c.buildings)
                if (auto o = buildings::building_sprite(b)) objs.push_back(*o);
            for (const auto& p : c.npcs) {
                const auto frames = chars::frames(p.look);
                // A person's sort line is the bottom of their tile, and the frame is drawn 2
                // pixels higher.
                objs.push_back({frames->at(p.facing)[0], 16 * p.x, 16 * p.y - 2, 16 * (p.y + 1)});
            }
            // Gates have no sprite. After the sort they are drawn as 2-pixel magenta outlines
            // instead.
            for (const Point g : c.gates) objs.push_back({nullptr, 16 * g.x, 16 * g.y, 16 * (g.y + 1)});
        }
    // One sort over all chunks' objects, so tall objects near chunk borders overlap correctly.
    tiles::sort_objects(objs);
    for (const auto& o : objs) {
        if (o.sprite) {
            s.blit(*o.sprite, o.x - 16 * ox, o.y - 16 * oy);
        } else {
            draw_rect(s, Rect{o.x - 16 * ox, o.y - 16 * oy, 16, 16}, Color(255, 0, 255), 2);
        }
    }
    return s;
}

// Each output line joins one tile row across all chunk columns. People replace their tile with 't'
// if they have a battle and 'p' otherwise. Buildings are applied afterwards and override people:
// '2' for cabins, '1' for any other style.
std::string ascii(Chunks& all, Coord c0, Coord c1) {
    std::string out;
    for (std::int64_t cj = c0.y; cj <= c1.y; ++cj)
        for (int ly = 0; ly < 24; ++ly) {
            for (std::int64_t ci = c0.x; ci <= c1.x; ++ci) {
                const auto& c = all.get(ci, cj);
                std::string row = c.grid[std::size_t(ly)];
                for (const auto& p : c.npcs)
                    if (p.y - c.origin().y == ly) row[std::size_t(p.x - c.origin().x)] = p.battle ? 't' : 'p';
                for (const auto& b : c.buildings)
                    for (int y = b.y; y < b.y + b.h; ++y)
                        for (int x = b.x; x < b.x + b.w; ++x)
                            if (y - c.origin().y == ly) row[std::size_t(x - c.origin().x)] = b.style == "cabin" ? '2' : '1';
                out += row;
            }
            out += '\n';
        }
    return out;
}

}  // namespace

ZT_SHOT(wilds_chunks) {
    const std::int64_t seed = shots::wilds_seed();
    Chunks all{seed, {}};
    // Nine by nine chunks centred on chunk (0, 0).
    const Coord c0{-4, -4}, c1{4, 4};
    std::ofstream(out_dir + "/wilds_chunks.txt") << ascii(all, c0, c1);
    const Surface big = paint(all, c0, c1);
    write_png(big, out_dir + "/wilds_chunks.png");
    write_png(scale_to(big, big.width() / 4, big.height() / 4), out_dir + "/wilds_chunks_quarter.png");

    // One chunk of each feature, the first found going outward through regions 0 to 3.
    const std::vector<std::string> wanted = {"clearing", "village", "camp",       "pond", "ruins", "shrine",
                                             "grove",    "town",    "crossroads", "hub",  "void"};
    // The richest example of each: buildings first, then people, then a biome other than forest.
    std::map<std::string, Coord> found;
    // best holds the score of the chunk currently kept for each feature.
    std::map<std::string, int> best;
    for (int k = 0; k <= 3; ++k) {
        const Coord h = wilds::region_center(seed, k);
        for (std::int64_t dy = -4; dy <= 4; ++dy)
            for (std::int64_t dx = -4; dx <= 4; ++dx) {
                const auto& c = all.get(h.x + dx, h.y + dy);
                // Buildings weigh 100, people 10, and a non-forest biome 1. For example, 2
                // buildings, 3 people and a non-forest biome score 231.
                const int score = 100 * int(c.buildings.size()) + 10 * int(c.npcs.size()) + (c.biome != "forest");
                // The comparison is strict, so ties keep the first chunk found: lower regions
                // first, then top rows first, then left to right.
                if (!found.count(c.feature) || score > best[c.feature]) {
                    found[c.feature] = {h.x + dx, h.y + dy};
                    best[c.feature] = score;
                }
            }
    }
    const int cell = 384, cols = 4, pad = 14;
    // Eleven wanted features over 4 columns makes 3 rows.
    const int rows = (int(wanted.size()) + cols - 1) / cols;
    Surface sheet(cols * (cell + pad) + pad, rows * (cell + pad + 10) + pad, false);
    sheet.fill(Color(30, 30, 40));
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // A wanted feature found nowhere leaves its cell empty. The other cells keep their grid
        // positions.
        if (!found.count(wanted[i])) continue;
        const Coord cc = found[wanted[i]];
        const auto& c = all.get(cc.x, cc.y);
        const int x = pad + int(i % cols) * (cell + pad), y = pad + int(i / cols) * (cell + pad + 10);
        gfx::TINY.draw(sheet, c.feature + " " + c.biome + " (" + std::to_string(cc.x) + "," + std::to_string(cc.y) + ") " + c.name,
                       x, y, Color(240, 240, 240));
        sheet.blit(paint(all, cc, cc), x, y + 10);
    }
    write_png(sheet, out_dir + "/wilds_features.png");
    // Village and ruins also get a 2x picture of their chosen chunk.
    for (const char* f : {"village", "ruins"})
        if (found.count(f))
            write_png(scale_by(paint(all, found[f], found[f]), 2), out_dir + "/wilds_feature_" + f + "_x2.png");

    // What those chunks say: their signs and people.
    std::ofstream people(out_dir + "/wilds_features.txt");
    for (const auto& f : wanted) {
        if (!found.count(f)) continue;
        const auto& c = all.get(found[f].x, found[f].y);
        people << "== " << c.feature << " (" << c.ci << "," << c.cj << ") " << c.name << "\n";
        for (const auto& [t, text] : c.signs) people << "  sign (" << t.x << "," << t.y << "): " << text << "\n";
        for (const auto& p : c.npcs) {
            // A person without an action is shown as "duel" if they have a battle and "talk"
            // otherwise.
            people << "  " << p.id << " " << p.name << " [" << p.action.value_or(p.battle ? "duel" : "talk") << "]";
            if (p.battle) people << " power " << p.battle->power << " prizes " << p.battle->prizes;
            people << "\n";
            for (const auto& l : p.lines) people << "    \"" << l << "\"\n";
        }
    }
}
