// raster.png: one cell per primitive and blend mode, 4x. Row 1: rect, outline, rounded,
// rounded outline, lines, thick line, polyline, polygon star. Row 2: disc, ring, ellipse,
// ellipse ring, arc, rotations (0/90/45/30), mirrors, scale. Row 3: blit over, surface
// alpha, add, multiply, min, max, over onto a clear layer, copy.
#include <cmath>
#include <functional>
#include <vector>

#include "platform/draw.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shots.hpp"

using namespace zt;

namespace {
const Color BG(36, 40, 56), RED(230, 60, 60), GRN(80, 200, 90), BLU(70, 110, 240), YEL(250, 220, 70),
    WHITE(255, 255, 255);

// A 16x12 arrow with alpha: a red shaft in rows 4-7 and a yellow head pointing right, asymmetric
// so each rotation and flip shows its direction.
Surface arrow() {
    Surface a(16, 12, true);
    draw_rect(a, Rect{0, 4, 10, 4}, RED);
    draw_polygon(a, std::vector<Point>{{10, 0}, {15, 6}, {10, 11}}, YEL);
    return a;
}

// An opaque 24x24 backdrop of six 4-pixel columns, where column i is (40i, 200-30i, 120); i=5
// gives (200, 50, 120).
Surface stripes() {
    Surface s(24, 24, false);
    for (int i = 0; i < 6; ++i) s.fill(Color(40 * i, 200 - 30 * i, 120), Rect{i * 4, 0, 4, 24});
    return s;
}
}  // namespace

ZT_SHOT(raster) {
    // Eight columns by three rows of 28-pixel cells make a 224x84 sheet, or 896x336 at 4x.
    const int cell = 28, cols = 8, rows = 3;
    Surface sheet(cols * cell, rows * cell, false);
    sheet.fill(BG);
    // The 24 cells fill the grid row by row: cell i goes to column i%8 and row i/8.
    std::vector<std::function<void(Surface&)>> cells = {
        [](Surface& s) { draw_rect(s, Rect{3, 5, 20, 14}, RED); },
        [](Surface& s) { draw_rect(s, Rect{3, 5, 20, 14}, GRN, 2); },
        [](Surface& s) { draw_rounded_rect(s, Rect{2, 4, 22, 16}, BLU, 5); },
        [](Surface& s) { draw_rounded_rect(s, Rect{2, 4, 22, 16}, YEL, 5, 1); },
        [](Surface& s) {
            // Six lines fan out from (2,2) to x 23 at y 2, 6 and so on up to 22.
            for (int k = 0; k < 6; ++k)
                draw_line(s, 2, 2, 23, 2 + k * 4, Color(255, 40 * k, 200 - 30 * k));
        },
        [](Surface& s) { draw_thick_line(s, 3, 20, 22, 4, GRN, 4); },
        [](Surface& s) { draw_polyline(s, {{2, 20}, {8, 4}, {14, 18}, {22, 3}}, WHITE, false, 2); },
        [](Surface& s) {
            // Ten points alternate radius 11 and 4.5 about (12.5, 12.5), 36 degrees apart from -90
            // degrees, so the first tip points straight up.
            std::vector<PointF> star;
            for (int i = 0; i < 10; ++i) {
                double ang = -3.14159265 / 2 + i * 3.14159265 / 5, r = i % 2 ? 4.5 : 11;
                star.push_back({12.5 + r * std::cos(ang), 12.5 + r * std::sin(ang)});
            }
            draw_polygon(s, star, YEL);
        },
        [](Surface& s) { draw_circle(s, 12, 12, 10, RED); },
        [](Surface& s) { draw_circle(s, 12, 12, 10, GRN, 3); },
        [](Surface& s) { draw_ellipse(s, Rect{1, 6, 24, 13}, BLU); },
        [](Surface& s) { draw_ellipse(s, Rect{1, 6, 24, 13}, YEL, 2); },
        [](Surface& s) {
            // Six 60-degree arcs of width 5 close a full ring in alternating colours.
            const Color c[] = {RED, WHITE, BLU, WHITE, YEL, WHITE};
            for (int i = 0; i < 6; ++i)
                draw_arc(s, Rect{2, 2, 21, 21}, i * 3.14159265 / 3, (i + 1) * 3.14159265 / 3, c[i], 5);
        },
        [](Surface& s) {
            // Rotations of 0 (a 1x copy), 90, 45 and 30 degrees, one per quadrant.
            Surface a = arrow();
            s.blit(scale_by(a, 1), 0, 0);
            s.blit(rotate(a, 90), 15, 0);
            Surface r45 = rotate(a, 45), r30 = rotate(a, 30);
            s.blit(r45, 0, 12);
            s.blit(r30, 12, 12);
        },
        [](Surface& s) {
            Surface a = arrow();
            s.blit(flip(a, true, false), 0, 0);
            s.blit(flip(a, false, true), 8, 13);
        },
        [](Surface& s) { s.blit(scale_to(arrow(), 24, 8), 0, 8); },
        [](Surface& s) {
            // The white layer is half transparent per pixel, while the next cell uses an opaque
            // layer with surface alpha 100, so the two kinds of alpha can be compared.
            s.blit(stripes(), 0, 0);
            Surface g(16, 16, true);
            g.fill(Color(255, 255, 255, 128));
            s.blit(g, 4, 4);
        },
        [](Surface& s) {
            s.blit(stripes(), 0, 0);
            Surface g(16, 16, false);
            g.fill(RED);
            g.set_surface_alpha(100);
            s.blit(g, 4, 4);
        },
        [](Surface& s) {
            s.blit(stripes(), 0, 0);
            Surface g(16, 16, false);
            g.fill(Color(90, 90, 90));
            // Each channel of the stripes gains 90 under the grey layer, Multiply scales them by
            // (255, 128, 60)/255, and Min and Max clamp them at 120.
            s.blit(g, 4, 4, Blend::Add);
        },
        [](Surface& s) {
            s.blit(stripes(), 0, 0);
            Surface g(16, 16, false);
            g.fill(Color(255, 128, 60));
            s.blit(g, 4, 4, Blend::Multiply);
        },
        [](Surface& s) {
            s.blit(stripes(), 0, 0);
            Surface g(16, 16, false);
            g.fill(Color(120, 120, 120));
            s.blit(g, 4, 4, Blend::Min);
        },
        [](Surface& s) {
            s.blit(stripes(), 0, 0);
            Surface g(16, 16, false);
            g.fill(Color(120, 120, 120));
            s.blit(g, 4, 4, Blend::Max);
        },
        [](Surface& s) {
            // A translucent green shadow drawn on a clear layer, then laid on grass.
            s.fill(Color(90, 170, 70));
            // The translucent ellipse is drawn into a clear layer first, so the cell shows whether
            // its alpha survives the layer-on-clear step before the layer lands on grass.
            Surface layer(24, 24, true), shade(20, 8, true);
            draw_ellipse(shade, Rect{0, 0, 20, 8}, Color(0, 60, 0, 90));
            layer.blit(shade, 2, 14);
            s.blit(layer, 0, 0);
        },
        [](Surface& s) {
            s.blit(stripes(), 0, 0);
            Surface g(16, 16, true);
            g.fill(Color(255, 255, 255, 60));
            // Copy writes the layer's pixels, alpha 60 included, over the stripes instead of
            // blending them.
            s.blit(g, 4, 4, Blend::Copy);
        },
    };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Each cell is 26x26 on a dark fill and is placed 1 pixel in, leaving a border between
        // cells.
        Surface c(cell - 2, cell - 2, false);
        c.fill(Color(20, 22, 30));
        cells[i](c);
        sheet.blit(c, int(i % cols) * cell + 1, int(i / cols) * cell + 1);
    }
    write_png(scale_by(sheet, 4), out_dir + "/raster.png");
}
