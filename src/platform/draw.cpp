#include "platform/draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace zt {

namespace {

// A horizontal run x0..x1 inclusive, clipped once.
void hspan(Surface& s, int x0, int x1, int y, Color c) {
    const Rect& cl = s.clip();
    if (y < cl.y || y >= cl.bottom()) return;
    if (x0 > x1) std::swap(x0, x1);
    x0 = std::max(x0, cl.x);
    x1 = std::min(x1, cl.right() - 1);
    for (int x = x0; x <= x1; ++x) s.set_unchecked(x, y, c);
}

bool in_disc(int dx, int dy, int r) { return dx * dx + dy * dy <= r * r + r; }

// Inside test for the ellipse inscribed in a w by h box, at pixel centres.
bool in_ellipse(double px, double py, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return false;
    double nx = (px - cx) / rx, ny = (py - cy) / ry;
    return nx * nx + ny * ny <= 1.0 + 1e-9;
}

}  // namespace

void draw_rect(Surface& s, const Rect& r, Color c, int width) {
    if (r.empty()) return;
    if (width <= 0 || width * 2 >= r.w || width * 2 >= r.h) {
        s.fill(c, r);
        return;
    }
    s.fill(c, Rect{r.x, r.y, r.w, width});
    s.fill(c, Rect{r.x, r.bottom() - width, r.w, width});
    s.fill(c, Rect{r.x, r.y + width, width, r.h - 2 * width});
    s.fill(c, Rect{r.right() - width, r.y + width, width, r.h - 2 * width});
}

void draw_rounded_rect(Surface& s, const Rect& r, Color c, int radius, int width) {
    if (r.empty()) return;
    radius = std::clamp(radius, 0, std::min(r.w, r.h) / 2);
    if (radius == 0) {
        draw_rect(s, r, c, width);
        return;
    }
    // Each row's covered span: corners follow a quarter disc of the radius.
    auto inset = [&](int row, int rad) {
        // row counts from the top edge; returns how many pixels the corner cuts.
        int dy = rad - 1 - row;  // distance from the corner circle's centre row
        if (dy < 0) return 0;
        int cut = 0;
        while (cut < rad && !in_disc(rad - 1 - cut, dy, rad - 1)) ++cut;
        return cut;
    };
    for (int j = 0; j < r.h; ++j) {
        int row = std::min(j, r.h - 1 - j);
        int cut = inset(row, radius);
        int x0 = r.x + cut, x1 = r.right() - 1 - cut;
        if (width <= 0 || width * 2 >= r.w || width * 2 >= r.h) {
            hspan(s, x0, x1, r.y + j, c);
            continue;
        }
        // Outline: drop the inner rounded rect's span from this row.
        int ij = j - width, ih = r.h - 2 * width, iw = r.w - 2 * width;
        int irad = std::max(0, radius - width);
        if (ij < 0 || ij >= ih) {
            hspan(s, x0, x1, r.y + j, c);
            continue;
        }
        int irow = std::min(ij, ih - 1 - ij);
        int icut = irad > 0 ? inset(irow, irad) : 0;
        int ix0 = r.x + width + icut, ix1 = r.x + width + iw - 1 - icut;
        if (ix0 > ix1) {
            hspan(s, x0, x1, r.y + j, c);
            continue;
        }
        hspan(s, x0, ix0 - 1, r.y + j, c);
        hspan(s, ix1 + 1, x1, r.y + j, c);
    }
}

void draw_line(Surface& s, int x0, int y0, int x1, int y1, Color c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        s.set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void draw_thick_line(Surface& s, int x0, int y0, int x1, int y1, Color c, int width) {
    if (width <= 1) {
        draw_line(s, x0, y0, x1, y1, c);
        return;
    }
    // Widen across the minor axis, centred, as the eye expects of pixel lines.
    int lo = -(width - 1) / 2, hi = width / 2;
    bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    for (int k = lo; k <= hi; ++k) {
        if (steep) draw_line(s, x0 + k, y0, x1 + k, y1, c);
        else draw_line(s, x0, y0 + k, x1, y1 + k, c);
    }
}

void draw_polyline(Surface& s, const std::vector<Point>& pts, Color c, bool closed, int width) {
    if (pts.empty()) return;
    if (pts.size() == 1) {
        draw_thick_line(s, pts[0].x, pts[0].y, pts[0].x, pts[0].y, c, width);
        return;
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        draw_thick_line(s, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, c, width);
    if (closed) draw_thick_line(s, pts.back().x, pts.back().y, pts[0].x, pts[0].y, c, width);
}

void draw_circle(Surface& s, int cx, int cy, int r, Color c, int width) {
    if (r < 0) return;
    if (r == 0) {
        s.set(cx, cy, c);
        return;
    }
    int inner = width > 0 ? r - width : -1;
    for (int dy = -r; dy <= r; ++dy) {
        // Outer extent of this row.
        int ox = 0;
        while (ox + 1 <= r && in_disc(ox + 1, dy, r)) ++ox;
        if (!in_disc(0, dy, r)) continue;
        if (inner < 0 || std::abs(dy) > inner || !in_disc(0, dy, inner)) {
            hspan(s, cx - ox, cx + ox, cy + dy, c);
            continue;
        }
        int ix = 0;
        while (ix + 1 <= inner && in_disc(ix + 1, dy, inner)) ++ix;
        hspan(s, cx - ox, cx - ix - 1, cy + dy, c);
        hspan(s, cx + ix + 1, cx + ox, cy + dy, c);
    }
}

void draw_ellipse(Surface& s, const Rect& r, Color c, int width) {
    if (r.empty()) return;
    double cx = (r.w - 1) / 2.0, cy = (r.h - 1) / 2.0;
    double rx = r.w / 2.0, ry = r.h / 2.0;
    bool ring = width > 0 && width * 2 < std::min(r.w, r.h);
    double irx = rx - width, iry = ry - width;
    for (int j = 0; j < r.h; ++j) {
        for (int i = 0; i < r.w; ++i) {
            if (!in_ellipse(i, j, cx, cy, rx, ry)) continue;
            if (ring && in_ellipse(i, j, cx, cy, irx, iry)) continue;
            s.set(r.x + i, r.y + j, c);
        }
    }
}

void draw_arc(Surface& s, const Rect& r, double start, double stop, Color c, int width) {
    if (r.empty()) return;
    const double two_pi = 2 * std::numbers::pi;
    double cx = (r.w - 1) / 2.0, cy = (r.h - 1) / 2.0;
    double rx = r.w / 2.0, ry = r.h / 2.0;
    int wd = std::max(1, width);
    double irx = rx - wd, iry = ry - wd;
    double span = stop - start;
    if (span <= 0) span = std::fmod(span, two_pi) + two_pi;
    bool full = span >= two_pi;
    for (int j = 0; j < r.h; ++j) {
        for (int i = 0; i < r.w; ++i) {
            if (!in_ellipse(i, j, cx, cy, rx, ry)) continue;
            if (in_ellipse(i, j, cx, cy, irx, iry)) continue;
            if (!full) {
                // Screen y grows downward; angles grow counter-clockwise as seen.
                double ang = std::atan2(-(j - cy) / ry, (i - cx) / rx) - start;
                ang = std::fmod(ang, two_pi);
                if (ang < 0) ang += two_pi;
                if (ang > span) continue;
            }
            s.set(r.x + i, r.y + j, c);
        }
    }
}

void draw_polygon(Surface& s, const std::vector<PointF>& pts, Color c, int width) {
    const std::size_t n = pts.size();
    if (n == 0) return;
    auto outline = [&](int w) {
        std::vector<Point> ip;
        ip.reserve(n);
        for (auto& p : pts) ip.push_back(Point{int(std::floor(p.x + 0.5)), int(std::floor(p.y + 0.5))});
        draw_polyline(s, ip, c, true, w);
    };
    if (width > 0 || n < 3) {
        outline(std::max(1, width));
        return;
    }
    double ymin = pts[0].y, ymax = pts[0].y;
    for (auto& p : pts) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    int y0 = int(std::ceil(ymin)), y1 = int(std::floor(ymax));
    y0 = std::max(y0, s.clip().y);
    y1 = std::min(y1, s.clip().bottom() - 1);
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
        double sy = y;
        xs.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const PointF& a = pts[i];
            const PointF& b = pts[(i + 1) % n];
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Vertices are pixel centres: columns inside [xs[k], xs[k+1]].
            int xa = int(std::ceil(xs[k])), xb = int(std::floor(xs[k + 1]));
            if (xa <= xb) hspan(s, xa, xb, y, c);
        }
    }
    outline(1);
}

void draw_polygon(Surface& s, const std::vector<Point>& pts, Color c, int width) {
    std::vector<PointF> f;
    f.reserve(pts.size());
    for (auto& p : pts) f.push_back(PointF{double(p.x), double(p.y)});
    draw_polygon(s, f, c, width);
}

}  // namespace zt
