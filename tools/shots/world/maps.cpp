// maps.txt: every fixed map as text: id, name, size, kind, the rows, then its buildings,
// warps, signs, items and people (the roster's, by map).
// plan_<id>.png: a map as colour blocks, 8 pixels a tile, buildings outlined, people as
// dots.
// painted_<id>.png: an outdoor map painted with the outdoor tiles and tall objects,
// buildings as outlined footprints until their painters come, people as dots.
#include <fstream>
#include <map>
#include <string>

#include "platform/draw.hpp"
#include "platform/png.hpp"
#include "shell/gfx.hpp"
#include "world/tiles.hpp"
#include "world/world.hpp"
#include "shots.hpp"

using namespace zt;
using namespace zt::world;

namespace {

// Formats a tile position as "(x, y)"; every position in the text dump goes through it, so all
// lines share one coordinate style.
std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Signs can hold several lines. Each newline becomes '|' so a sign stays on a single dump line.
// The string is taken by value, so the caller's text is left unchanged.
std::string one_line(std::string s) {
    for (char& c : s)
        if (c == '\n') c = '|';
    return s;
}

// Writes one map block: a header line, then two ruler lines (tens, then units), then the rows
// numbered down the side. After that come the buildings, warps, signs and items from the map
// itself, and the roster people whose map matches this id. A blank line ends the block.
void dump(std::ofstream& out, const MapDef& m) {
    out << m.id << "  \"" << m.name << "\"  " << m.w << " x " << m.h << "  " << m.kind << "  music "
        << m.music;
    // Only indoor maps print their wallpaper and floor after the header.
    if (!m.outdoor()) out << "  " << m.wallpaper << "/" << m.floor;
    out << "\n          ";
    // The tens ruler puts a digit only on multiples of ten. For example, x=0 gives '0', x=10 gives
    // '1', x=120 gives '2' (12 % 10), and every other column is blank.
    for (int x = 0; x < m.w; ++x) out << (x % 10 == 0 ? char('0' + x / 10 % 10) : ' ');
    out << "\n          ";
    for (int x = 0; x < m.w; ++x) out << char('0' + x % 10);
    out << "\n";
    for (int y = 0; y < m.h; ++y) {
        std::string n = std::to_string(y);
        // Row numbers are right-aligned in 8 columns and followed by two spaces. Together that
        // makes the ten-character indent the ruler lines use, so ruler digits sit over their
        // tiles.
        out << std::string(8 - n.size(), ' ') << n << "  " << m.rows[static_cast<std::size_t>(y)] << "\n";
    }
    for (const Building& b : m.buildings)
        out << "  building " << b.style << " \"" << b.label << "\" " << at(b.x, b.y) << " " << b.w << "x"
            << b.h << " door " << at(b.door.x, b.door.y) << "\n";
    for (const auto& [t, w] : m.warps)
        out << "  warp " << at(t.x, t.y) << " -> " << w.map << " " << at(w.x, w.y) << " " << w.facing << "\n";
    for (const auto& [t, s] : m.signs) out << "  sign " << at(t.x, t.y) << " " << one_line(s) << "\n";
    for (const auto& [t, i] : m.items) out << "  item " << at(t.x, t.y) << " " << i << "\n";
    // People come from the global roster in roster order, filtered by map id. A map with no
    // matching entries prints no person lines.
    for (const NPCPtr& n : NPCS)
        if (n->map == m.id) out << "  person " << n->id << " " << at(n->x, n->y) << " " << n->facing << "\n";
    out << "\n";
}

// Picks a plan colour for a tile code. The outdoor and indoor tables are separate because one
// character means different tiles in each: '.' is green outdoors and tan indoors. Any code missing
// from the chosen table comes out magenta (255, 0, 255), so unlisted codes stand out. Both tables
// are static and built on first call.
Color block(const MapDef& m, char c) {
    static const std::map<char, Color> out = {
        {'.', {96, 176, 72}},  {',', {150, 196, 90}}, {'g', {60, 110, 60}},  {'#', {28, 96, 40}},
        {'D', {90, 70, 60}},   {'H', {40, 130, 60}},  {'F', {200, 170, 120}}, {'f', {220, 90, 140}},
        {'R', {70, 70, 80}},   {'q', {80, 80, 90}},   {'e', {80, 80, 90}},   {'z', {230, 230, 230}},
        {'_', {180, 180, 170}}, {'P', {210, 196, 160}}, {':', {170, 130, 80}}, {'W', {60, 120, 220}},
        {'L', {250, 220, 90}}, {'b', {140, 90, 50}},  {'S', {240, 150, 40}},  {'M', {220, 40, 50}},
        {'T', {150, 150, 160}}, {'@', {80, 240, 255}},
        {'s', {242, 214, 148}}, {'Y', {40, 150, 70}},  {'U', {230, 60, 60}},   {'k', {250, 250, 250}},
        {'n', {200, 160, 90}},  {'O', {36, 124, 228}}, {'K', {198, 146, 92}},  {'V', {200, 30, 40}},
        {'h', {255, 90, 90}},   {'j', {150, 80, 60}},  {'c', {255, 150, 40}},  {'=', {150, 146, 160}},
        {'^', {110, 106, 124}},
    };
    static const std::map<char, Color> in = {
        {'X', {70, 60, 80}},   {'w', {150, 210, 255}}, {'.', {200, 170, 120}}, {'m', {200, 60, 60}},
        {'r', {190, 60, 70}},  {'K', {120, 80, 50}},   {'C', {230, 200, 150}}, {'A', {240, 60, 200}},
        {'N', {120, 60, 200}}, {'T', {160, 110, 60}},  {'c', {250, 220, 90}},  {'B', {80, 120, 220}},
        {'L', {120, 140, 160}}, {'p', {40, 160, 60}},  {'g', {160, 160, 170}}, {'h', {220, 170, 40}},
        {'U', {180, 230, 240}}, {'V', {30, 30, 40}},   {'Y', {60, 100, 220}},  {'Q', {60, 200, 120}},
        {'I', {230, 240, 250}}, {'O', {90, 90, 100}},  {'n', {200, 210, 230}},
    };
    const auto& table = m.outdoor() ? out : in;
    auto it = table.find(c);
    return it == table.end() ? Color(255, 0, 255) : it->second;
}

void plan(const MapDef& m, const std::string& path) {
    // Eight pixels a tile, so a 30 by 20 map becomes a 240 by 160 image.
    constexpr int T = 8;
    Surface s(m.w * T, m.h * T);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            const char c = m.tile(x, y);
            s.fill(block(m, c), Rect{x * T, y * T, T, T});
            // Blocked tiles get a 6 by 6 inset over the tile colour, which leaves a one-pixel rim
            // of the code's colour around it.
            if (m.blocked.count({x, y})) s.fill(Color(150, 90, 70), Rect{x * T + 1, y * T + 1, T - 2, T - 2});
            // Warp tiles get a white one-pixel outline around the whole tile.
            if (m.warps.count({x, y})) draw_rect(s, Rect{x * T, y * T, T, T}, Color(255, 255, 255), 1);
        }
    // Building outlines are drawn after all the tiles, so no later tile fill covers them.
    for (const Building& b : m.buildings) draw_rect(s, Rect{b.x * T, b.y * T, b.w * T, b.h * T}, gfx::C('0'), 1);
    for (const NPCPtr& n : NPCS)
        if (n->map == m.id) draw_circle(s, n->x * T + T / 2, n->y * T + T / 2, 2, n->look.shirt);
    write_png(s, path);
}

// Paints at 16 pixels a tile. It sets the shared tiles::GROUND to this map's ground before
// painting, and that setting stays in place after the function returns.
void painted(const MapDef& m, const std::string& path) {
    tiles::GROUND = m.ground;
    Surface s(16 * m.w, 16 * m.h, false);
    tiles::paint_grid(s, m.rows, 0);
    // Tall objects go on after all the ground, in the order grid_objects gives, so they overlap
    // the tiles beneath and above them.
    for (const auto& o : tiles::grid_objects(m.rows)) s.blit(*o.sprite, o.x, o.y);
    for (const Building& b : m.buildings) {
        const Rect r{16 * b.x, 16 * b.y, 16 * b.w, 16 * b.h};
        // A building with no wall colour is filled with the default red.
        s.fill(b.wall.value_or(Color(190, 70, 70)), r);
        draw_rect(s, r, gfx::C('0'), 1);
        // The door block is drawn only when the building's door tile carries a warp.
        if (m.warps.count(b.door)) s.fill(Color(90, 50, 30), Rect{16 * b.door.x + 4, 16 * b.door.y + 4, 8, 12});
        gfx::TINY.draw(s, b.label, r.x + 3, r.y + 3, gfx::C('w'));
    }
    for (const NPCPtr& n : NPCS)
        if (n->map == m.id) draw_circle(s, 16 * n->x + 8, 16 * n->y + 8, 5, n->look.shirt);
    write_png(s, path);
}

}  // namespace

ZT_SHOT(world_maps) {
    // The world must be loaded before MAPS and NPCS are read.
    load();
    std::ofstream out(out_dir + "/maps.txt");
    for (const MapPtr& m : MAPS.all()) {
        dump(out, *m);
        plan(*m, out_dir + "/plan_" + m->id + ".png");
        // Only outdoor maps get a painted picture. Plans and text are written for every map.
        if (m->outdoor()) painted(*m, out_dir + "/painted_" + m->id + ".png");
    }
}
