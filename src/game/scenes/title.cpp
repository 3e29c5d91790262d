/*
 * Draws the title screen: a dark fill, a fixed field of stars, the game's name in large block
 * letters bobbing over an offset shadow, and a single QUIT entry with an arrow. enter resets t,
 * update advances it by each frame's dt, and draw reads it for the bob. Pressing A stops the app
 * loop.
 */
#include "game/scenes/title.hpp"

#include <cmath>
#include <string_view>

#include "game/config.hpp"
#include "platform/draw.hpp"

namespace zt::title {

namespace {

// Block letters (5 by 7) for the few words drawn here, until the bitmap fonts land.
const char* glyph(char c) {
    // Each pattern is 35 characters, 7 rows of 5 read left to right, where '#' is a filled square.
    // Characters without a pattern return nullptr and draw as blank space.
    switch (c) {
    case 'Z': return "#####" "....#" "...#." "..#.." ".#..." "#...." "#####";
    case 'E': return "#####" "#...." "#...." "####." "#...." "#...." "#####";
    case 'N': return "#...#" "##..#" "#.#.#" "#..##" "#...#" "#...#" "#...#";
    case 'T': return "#####" "..#.." "..#.." "..#.." "..#.." "..#.." "..#..";
    case 'O': return ".###." "#...#" "#...#" "#...#" "#...#" "#...#" ".###.";
    case 'R': return "####." "#...#" "#...#" "####." "#.#.." "#..#." "#...#";
    case 'A': return ".###." "#...#" "#...#" "#####" "#...#" "#...#" "#...#";
    case 'Q': return ".###." "#...#" "#...#" "#...#" "#.#.#" "#..#." ".##.#";
    case 'U': return "#...#" "#...#" "#...#" "#...#" "#...#" "#...#" ".###.";
    case 'I': return "#####" "..#.." "..#.." "..#.." "..#.." "..#.." "#####";
    default: return nullptr;
    }
}

// Each letter takes 5 columns plus a 1-column gap, and the last gap is dropped. Example: "QUIT" at
// scale 2 is 4 * 12 - 2 = 46 px wide.
int word_width(std::string_view s, int scale) { return int(s.size()) * 6 * scale - scale; }

void draw_word(Surface& surf, std::string_view s, int x, int y, int scale, Color c) {
    for (char ch : s) {
        if (const char* g = glyph(ch))
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx)
                    if (g[gy * 5 + gx] == '#')
                        draw_rect(surf, Rect{x + gx * scale, y + gy * scale, scale, scale}, c);
        // The pen advances even for a character without a glyph.
        x += 6 * scale;
    }
}

}  // namespace

Title::Title(app::App& app_) : Scene(app_) {}

void Title::enter() {
    t = 0.0;
    // Asks for the track "title" here: audio::play_music("title"), wired in with sound.
}

void Title::update(double dt, inputs::Input& inp) {
    t += dt;
    // The only entry so far is QUIT.
    if (inp.pressed[inputs::Action::a]) app.running = false;
}

void Title::draw(Surface& surf) {
    const int W = config::W, H = config::H;
    surf.fill(Color(24, 22, 58));
    for (int i = 0; i < 24; ++i) {   // a fixed field of stars
        // The fixed multipliers give the same 24 stars every frame, and the modulo keeps them out
        // of the bottom 40 rows.
        int sx = (i * 97 + 13) % W, sy = (i * 53 + 7) % (H - 40);
        surf.set(sx, sy, Color(192, 192, 210));
    }
    const std::string_view name = "ZENTORRA";
    int scale = 4;
    int x = (W - word_width(name, scale)) / 2;
    // The name bobs by at most 2 px, one full cycle every pi seconds.
    int y = 52 + int(std::lround(2.0 * std::sin(t * 2.0)));
    // The shadow goes first, 2 px right and 3 px down, so the main word covers it.
    draw_word(surf, name, x + 2, y + 3, scale, Color(92, 32, 142));
    draw_word(surf, name, x, y, scale, Color(255, 224, 56));

    const std::string_view quit = "QUIT";
    int qx = (W - word_width(quit, 2)) / 2, qy = 150;
    draw_word(surf, quit, qx, qy, 2, Color(255, 255, 255));
    // The arrow's three points span 12 px in height, level with the 14 px tall QUIT at scale 2.
    int px = qx - 14;
    draw_polygon(surf, std::vector<Point>{{px, qy + 1}, {px + 7, qy + 7}, {px, qy + 13}},
                 Color(255, 142, 40));
}

}  // namespace zt::title
