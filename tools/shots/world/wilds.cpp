// wilds.txt / wilds_roads.png / wilds_towns.png: for one world seed (ZT_WILDS_SEED, 1 when
// unset) the dump of regions 0-5 (block, hub, exit link, gate tiles, keeper spot, town sites
// and names), a picture of their road graph at one pixel a tile with the town plans stamped
// in, and the seven town plans at six pixels a tile.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/draw.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/gfx.hpp"
#include "shots.hpp"
#include "world/wilds_seed.hpp"
#include "world/roads.hpp"
#include "world/tiles.hpp"
#include "world/towns.hpp"
#include "world/wilds.hpp"

using namespace zt;
using wilds::Coord;

namespace {

// The number of regions dumped and drawn, and the length of REGION_TINT.
constexpr int REGIONS = 6;

std::string text(Coord c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// The text is built in one string, so the console output and wilds.txt match exactly.
std::string dump(std::int64_t seed) {
    std::ostringstream out;
    out << "world seed " << seed << "\n";
    for (int k = 0; k < REGIONS; ++k) {
        // Each region's exit is a pair of coordinates. The direction printed comes from the
        // difference b - a.
        const auto [a, b] = wilds::exit_link(seed, k);
        const auto gate = wilds::gate_tiles(seed, k);
        out << "\nregion " << k << ": " << wilds::region_name(seed, k) << ", champion "
            << wilds::champion_name(seed, k) << "\n";
        out << "  block " << text(wilds::region_block(seed, k)) << ", hub " << text(wilds::region_center(seed, k))
            << ", node " << text(wilds::node_world(seed, wilds::region_center(seed, k).x,
                                                     wilds::region_center(seed, k).y))
            << "\n";
        out << "  exit " << text(a) << " -> " << text(b) << " going " << wilds::direction(b.x - a.x, b.y - a.y)
            << ", gate " << text(gate[0]) << " " << text(gate[1]) << ", keeper " << text(wilds::keeper_spot(seed, k))
            << "\n";
        for (const auto& [genre, site] : wilds::town_sites(seed, k))
            out << "  " << genre << " " << text(site) << " " << wilds::town_name(seed, genre, k) << ", leader "
                << wilds::leader_name(seed, k, genre) << "\n";
    }
    return out.str();
}

// Plan colours for the road picture and town sheet. Any code not listed, '.' included, falls back
// to the default green. Several letters share one dark colour.
Color code_colour(char c) {
    switch (c) {
        case '#': return {34, 92, 44};
        case 'D': return {70, 62, 70};
        case 'g': case 'G': return {70, 92, 82};
        case ',': return {150, 214, 110};
        case '=': return {150, 146, 160};
        case ':': return {226, 190, 122};
        case 'P': return {210, 204, 214};
        case 'W': return {62, 148, 248};
        case 'H': return {40, 120, 60};
        case 'F': return {150, 92, 50};
        case 'L': return {250, 230, 120};
        case 'b': return {120, 70, 40};
        case 'S': return {255, 110, 40};
        case '@': return {90, 240, 240};
        case 'T': return {120, 120, 140};
        case 'K': return {186, 122, 72};
        case 'j': return {60, 170, 90};
        case 'V': return {220, 60, 160};
        case 'f': return {240, 110, 150};
        case '^': return {255, 255, 255};
        case '1': return {200, 60, 60};
        case '2': return {230, 140, 70};
        case 'a': case 'r': case 'n': case 't': return {20, 20, 30};
        default: return {104, 198, 86};
    }
}

// One tint per region index, 0 to 5. It is indexed by region_of's result after that result has
// been range-checked.
const Color REGION_TINT[REGIONS] = {{70, 140, 70}, {80, 120, 150}, {140, 110, 70},
                                    {120, 80, 140}, {70, 130, 130}, {140, 80, 90}};

// The picture's bounds start at chunk (0, 0) and grow to four chunks around each region centre, so
// the origin is always inside. For example, centres at (0, 0) and (10, -3) give x from -4 to 14
// and y from -7 to 4, which is 19 by 12 chunks. The picture uses one pixel per tile.
void road_picture(std::int64_t seed, const std::string& path) {
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int k = 0; k < REGIONS; ++k) {
        const Coord c = wilds::region_center(seed, k);
        x0 = std::min(x0, c.x - 4), y0 = std::min(y0, c.y - 4);
        x1 = std::max(x1, c.x + 4), y1 = std::max(y1, c.y + 4);
    }
    const int w = static_cast<int>((x1 - x0 + 1) * wilds::CHUNK), h = static_cast<int>((y1 - y0 + 1) * wilds::CHUNK);
    Surface s(w, h, false);
    s.fill(Color(22, 50, 30));
    // Turns a world tile into a pixel by subtracting the tile origin of the top-left chunk.
    const auto px = [&](Coord t) { return Point{static_cast<int>(t.x - x0 * wilds::CHUNK), static_cast<int>(t.y - y0 * wilds::CHUNK)}; };
    std::vector<Coord> chunks;
    for (std::int64_t cj = y0; cj <= y1; ++cj)
        for (std::int64_t ci = x0; ci <= x1; ++ci) {
            const auto k = wilds::region_of(seed, ci, cj);
            // Chunks with no region, or with an index past the drawn regions, stay background
            // colour and are left out of every later pass.
            if (!k || *k >= REGIONS) continue;
            chunks.push_back({ci, cj});
            const Point o = px({ci * wilds::CHUNK, cj * wilds::CHUNK});
            // Each kept chunk gets a 24-pixel square in its region's tint with a one-pixel border.
            s.fill(REGION_TINT[*k], Rect{o.x, o.y, 24, 24});
            draw_rect(s, Rect{o.x, o.y, 24, 24}, Color(60, 90, 60), 1);
        }
    // Plan chunks are stamped whole, so the paths can be seen meeting their stubs.
    for (const Coord c : chunks)
        if (const auto key = wilds::plan_key(seed, c.x, c.y)) {
            const Point o = px({c.x * wilds::CHUNK, c.y * wilds::CHUNK});
            const auto& rows = towns::plan(*key).rows;
            // Plan rows are read as [y][x] over SIZE by SIZE tiles and overwrite the tint.
            for (int y = 0; y < towns::SIZE; ++y)
                for (int x = 0; x < towns::SIZE; ++x) s.set(o.x + x, o.y + y, code_colour(rows[y][x]));
        }
    for (const Coord c : chunks)
        for (const Coord n : roads::neighbours(seed, c.x, c.y)) {
            // Each link is seen from both of its chunks; keeping only the one where n is not below
            // c draws it once.
            if (n < c) continue;  // each link once
            // Roads are drawn pale and other links in path colour.
            const Color col = roads::is_road(seed, c, n) ? Color(236, 232, 244) : Color(226, 190, 122);
            for (const Coord t : roads::path_tiles(seed, c, n)) {
                const Point p = px(t);
                // Path tiles can fall outside the picture, so only pixels inside it are set.
                if (p.x >= 0 && p.y >= 0 && p.x < w && p.y < h) s.set(p.x, p.y, col);
            }
        }
    for (const Coord c : chunks) {
        // Each chunk's node is a 2 by 2 red mark at its top-left pixel.
        const Point p = px(wilds::node_world(seed, c.x, c.y));
        s.fill(Color(230, 40, 40), Rect{p.x, p.y, 2, 2});
    }
    // Gates (magenta) and keeper spots (yellow) are drawn last, so they sit on top of roads and
    // plans.
    for (int k = 0; k < REGIONS; ++k) {
        for (const Coord g : wilds::gate_tiles(seed, k)) {
            const Point p = px(g);
            s.set(p.x, p.y, Color(255, 0, 255));
        }
        const Point kp = px(wilds::keeper_spot(seed, k));
        s.set(kp.x, kp.y, Color(255, 255, 0));
    }
    // The whole picture is written at 2x.
    write_png(scale_by(s, 2), path);
}

void town_sheet(const std::string& path) {
    // Six pixels a tile gives a 144-pixel cell. With seven plans, the sheet is 7 * 156 + 12 = 1104
    // pixels wide and 144 + 24 + 8 = 176 high.
    const int px = 6, cell = 24 * px, pad = 12;
    const auto& all = towns::plans();
    Surface sheet(static_cast<int>(all.size()) * (cell + pad) + pad, cell + 2 * pad + 8, false);
    sheet.fill(Color(30, 30, 40));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int ox = pad + static_cast<int>(i) * (cell + pad), oy = pad + 8;
        gfx::TINY.draw(sheet, all[i].key, ox, 4, Color(240, 240, 240));
        for (int y = 0; y < towns::SIZE; ++y)
            for (int x = 0; x < towns::SIZE; ++x) {
                const char c = all[i].rows[y][x];
                // A '.' on a plan whose ground is 'g' takes the 'g' colour, so dark-ground towns
                // read as dark.
                sheet.fill(code_colour(c == '.' && all[i].ground == 'g' ? 'g' : c), Rect{ox + px * x, oy + px * y, px, px});
                // Marker cells get a white 2-pixel inset, except '1' and '2', which keep their own
                // colours.
                if (towns::MARKERS.find(c) != std::string_view::npos && c != '1' && c != '2')
                    sheet.fill(Color(255, 255, 255), Rect{ox + px * x + 2, oy + px * y + 2, px - 4, px - 4});
            }
    }
    write_png(sheet, path);
}

// One plan painted with the outdoor tiles: buildings as outlined footprints, people as dots.
void town_painted(const towns::Plan& p, const std::string& path) {
    const towns::Info& in = towns::info(p.key);
    // Paints the info grid rather than the plan's rows, with the plan's wall passed to paint_grid.
    const std::vector<std::string> rows(in.grid.begin(), in.grid.end());
    tiles::GROUND = "grass";
    Surface s(16 * towns::SIZE, 16 * towns::SIZE, false);
    tiles::paint_grid(s, rows, 0, p.wall);
    for (const auto& o : tiles::grid_objects(rows)) s.blit(*o.sprite, o.x, o.y);
    std::vector<Rect> boxes = in.cabins;
    // The hall, when present, goes to the front of the list, so cabins are drawn over it where
    // they overlap.
    if (in.hall) boxes.insert(boxes.begin(), *in.hall);
    for (const Rect& b : boxes) {
        const Rect r{16 * b.x, 16 * b.y, 16 * b.w, 16 * b.h};
        // 4 by 3 boxes are tan and all others red. The door block sits on the bottom-centre tile:
        // a box at (5, 7) of 4 by 3 gets its door at (7, 9).
        s.fill(b.w == 4 && b.h == 3 ? Color(200, 140, 90) : Color(190, 70, 70), r);
        draw_rect(s, r, Color(18, 14, 30), 1);
        const Point door{b.x + b.w / 2, b.y + b.h - 1};
        s.fill(Color(90, 50, 30), Rect{16 * door.x + 4, 16 * door.y + 4, 8, 12});
    }
    for (const auto& person : in.people) {
        // Marker 'a' is yellow, 't' red, and every other marker blue.
        const Color c = person.marker == 'a' ? Color(250, 220, 70) : person.marker == 't' ? Color(230, 60, 60)
                                                                                         : Color(70, 110, 240);
        draw_circle(s, 16 * person.tile.x + 8, 16 * person.tile.y + 8, 5, c);
    }
    write_png(s, path);
}

}  // namespace

ZT_SHOT(wilds) {
    const std::int64_t seed = shots::wilds_seed();
    const std::string d = dump(seed);
    std::fputs(d.c_str(), stdout);
    // The same dump goes to stdout and to wilds.txt.
    std::ofstream(out_dir + "/wilds.txt") << d;
    road_picture(seed, out_dir + "/wilds_roads.png");
    town_sheet(out_dir + "/wilds_towns.png");
    // Each plan also gets its own painted picture, named by its key.
    for (const auto& p : towns::plans()) town_painted(p, out_dir + "/wilds_town_" + p.key + ".png");
}
