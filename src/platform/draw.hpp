#pragma once
// Drawing primitives. Each one replaces the pixels it covers (no blending) and
// honours the target's clip; translucent shapes go on a layer that is then blitted.
//
// Rasterisation rules (ours, fixed):
// - rect outline of width n covers the n outermost rings inside the rect.
// - line: Bresenham, both endpoints included.
// - circle (cx, cy, r): filled disc = pixels whose centre offset (dx, dy) has
//   dx*dx + dy*dy <= r*r + r (a round, symmetric disc); width n > 0 keeps only the
//   pixels outside the disc of radius r - n. The disc spans cx-r .. cx+r.
// - ellipse in rect: pixels whose centre lies inside the ellipse inscribed in the
//   rect (centre ((w-1)/2, (h-1)/2) from the corner, radii w/2, h/2), so the
//   ellipse touches all four sides and fills exactly w by h at most.
// - arc: the outline ring of the rect's ellipse, width n, kept where the angle lies
//   from start to stop (radians, 0 = right, counter-clockwise as seen on screen).
// - polygon: vertices are pixel centres; even-odd scanline fill plus its outline, so
//   boundary pixels and thin spikes are always drawn; concave shapes work.
#include <vector>

#include "platform/surface.hpp"

namespace zt {

void draw_rect(Surface& s, const Rect& r, Color c, int width = 0);
void draw_rounded_rect(Surface& s, const Rect& r, Color c, int radius, int width = 0);
void draw_line(Surface& s, int x0, int y0, int x1, int y1, Color c);
void draw_thick_line(Surface& s, int x0, int y0, int x1, int y1, Color c, int width);
void draw_polyline(Surface& s, const std::vector<Point>& pts, Color c, bool closed = false,
                   int width = 1);
void draw_circle(Surface& s, int cx, int cy, int r, Color c, int width = 0);
void draw_ellipse(Surface& s, const Rect& r, Color c, int width = 0);
void draw_arc(Surface& s, const Rect& r, double start, double stop, Color c, int width = 1);
void draw_polygon(Surface& s, const std::vector<PointF>& pts, Color c, int width = 0);
void draw_polygon(Surface& s, const std::vector<Point>& pts, Color c, int width = 0);

}  // namespace zt
