#include "platform/draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <numbers>

namespace zt {

namespace {

using i64 = std::int64_t;
__extension__ typedef __int128 i128;   // products of two far-apart coordinates

// A horizontal run x0..x1 inclusive, clipped once.
void hspan(Surface& s, i64 x0, i64 x1, i64 y, Color c) {
    const Rect& cl = s.clip();
    if (y < cl.y || y >= cl.bottom()) return;
    if (x0 > x1) std::swap(x0, x1);
    x0 = std::max<i64>(x0, cl.x);
    x1 = std::min<i64>(x1, cl.right() - 1);
    if (x0 <= x1) s.fill(c, Rect{int(x0), int(y), int(x1 - x0 + 1), 1});   // one row fill
}

// Rows and columns of r that the clip lets through, as offsets from r's corner.
struct Visible {
    i64 i0, i1, j0, j1;   // columns i0..i1-1, rows j0..j1-1
    bool empty() const { return i0 >= i1 || j0 >= j1; }
};
Visible visible(const Surface& s, const Rect& r) {
    const Rect& cl = s.clip();
    return Visible{std::max<i64>(0, i64(cl.x) - r.x), std::min<i64>(r.w, i64(cl.right()) - r.x),
                   std::max<i64>(0, i64(cl.y) - r.y), std::min<i64>(r.h, i64(cl.bottom()) - r.y)};
}

// The largest whole u >= 0 with u * u <= v (v >= 0).
i64 isqrt(i64 v) {
    i64 u = i64(std::sqrt(double(v)));
    while (u > 0 && u * u > v) --u;
    while ((u + 1) * (u + 1) <= v) ++u;
    return u;
}

// The disc of radius r holds the pixels with dx * dx + dy * dy <= r * r + r.
// The half-width of row dy of that disc: the largest u <= r inside it, or
// -1 when the row misses the disc.
i64 disc_half(i64 dy, i64 r) {
    i64 v = r * r + r - dy * dy;
    return v < 0 ? -1 : std::min(r, isqrt(v));
}

// Inside test for the ellipse inscribed in a w by h box, at pixel centres.
bool in_ellipse(double px, double py, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return false;
    double nx = (px - cx) / rx, ny = (py - cy) / ry;
    return nx * nx + ny * ny <= 1.0 + 1e-9;
}

// Lines, thin and thick, through one walk that starts at the clip. Bresenham's line
// from (x0, y0) to (x1, y1) puts pixel i of the major axis (0..L, L the longer
// extent, m the shorter) at minor offset floor((2 m i + L) / (2 L)): halves round
// away from the start. That closed form lets the walk begin at the first visible
// column (or row) and stop at the last, however far the end points lie. Copies
// shifted by k = k0..k1 along the minor axis make a thick line; only the copies
// that can cross the clip are walked.
void line_walk(Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, Color c, i64 k0, i64 k1) {
    const Rect& cl = s.clip();
    if (cl.empty()) return;
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    // Major axis a (x unless steep), minor axis b.
    const i64 a0 = steep ? y0 : x0, a1 = steep ? y1 : x1;
    const i64 b0 = steep ? x0 : y0, b1 = steep ? x1 : y1;
    const i64 alo = steep ? cl.y : cl.x, ahi = (steep ? cl.bottom() : cl.right()) - 1;
    const i64 blo = steep ? cl.x : cl.y, bhi = (steep ? cl.right() : cl.bottom()) - 1;
    const i64 L = std::abs(a1 - a0), m = std::abs(b1 - b0);
    const i64 sa = a0 < a1 ? 1 : -1, sb = b0 < b1 ? 1 : -1;
    // Major steps whose major coordinate is inside the clip.
    i64 ilo = sa > 0 ? alo - a0 : a0 - ahi, ihi = sa > 0 ? ahi - a0 : a0 - alo;
    ilo = std::max<i64>(ilo, 0);
    ihi = std::min(ihi, L);
    if (ilo > ihi) return;
    auto minor = [&](i64 i) -> i64 {
        if (L == 0) return 0;
        return i64((i128(2) * m * i + L) / (i128(2) * L));
    };
    // The copies whose minor coordinate can meet the clip over those steps.
    const i64 ma = b0 + sb * minor(ilo), mb = b0 + sb * minor(ihi);
    k0 = std::max(k0, blo - std::max(ma, mb));
    k1 = std::min(k1, bhi - std::min(ma, mb));
    const i64 m0 = minor(ilo);
    const i128 rem0 = L == 0 ? 0 : (i128(2) * m * ilo + L) % (i128(2) * L);
    for (i64 k = k0; k <= k1; ++k) {
        i64 off = m0;
        i128 rem = rem0;
        for (i64 i = ilo; i <= ihi; ++i) {
            const i64 pa = a0 + sa * i, pb = b0 + sb * off + k;
            if (pb >= blo && pb <= bhi)
                s.set_unchecked(int(steep ? pb : pa), int(steep ? pa : pb), c);
            if (L == 0) break;
            rem += 2 * m;
            if (rem >= i128(2) * L) {
                rem -= i128(2) * L;
                ++off;
            }
        }
    }
}

// Far-off vertices are held to this range; no surface comes near it.
constexpr double FAR = double(i64(1) << 40);
i64 held(double v) { return i64(std::floor(std::clamp(v, -FAR, FAR) + 0.5)); }

void polyline64(Surface& s, const std::vector<std::pair<i64, i64>>& pts, Color c, bool closed, int width) {
    const i64 k0 = width <= 1 ? 0 : -(i64(width) - 1) / 2, k1 = width <= 1 ? 0 : i64(width) / 2;
    const std::size_t n = pts.size();
    if (n == 1) line_walk(s, pts[0].first, pts[0].second, pts[0].first, pts[0].second, c, k0, k1);
    for (std::size_t i = 0; i + 1 < n; ++i)
        line_walk(s, pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, c, k0, k1);
    if (closed && n > 1) line_walk(s, pts.back().first, pts.back().second, pts[0].first, pts[0].second, c, k0, k1);
}

}  // namespace

void draw_rect(Surface& s, const Rect& r, Color c, int width) {
    if (r.empty()) return;
    if (width <= 0 || 2 * i64(width) >= r.w || 2 * i64(width) >= r.h) {
        s.fill(c, r);
        return;
    }
    s.fill(c, Rect{r.x, r.y, r.w, width});
    s.fill(c, Rect{r.x, r.bottom() - width, r.w, width});
    const int inner_y = sat_int(i64(r.y) + width);
    s.fill(c, Rect{r.x, inner_y, width, r.h - 2 * width});
    s.fill(c, Rect{r.right() - width, inner_y, width, r.h - 2 * width});
}

void draw_rounded_rect(Surface& s, const Rect& r, Color c, int radius, int width) {
    if (r.empty()) return;
    radius = std::clamp(radius, 0, std::min(r.w, r.h) / 2);
    if (radius == 0) {
        draw_rect(s, r, c, width);
        return;
    }
    // How many pixels the corner cuts from a row (counted from the near edge): the
    // corner follows a quarter disc of the radius.
    auto inset = [](i64 row, i64 rad) -> i64 {
        i64 dy = rad - 1 - row;   // distance from the corner circle's centre row
        if (dy < 0) return 0;
        i64 u = disc_half(dy, rad - 1);
        return u < 0 ? rad : rad - 1 - u;
    };
    const bool solid = width <= 0 || 2 * i64(width) >= r.w || 2 * i64(width) >= r.h;
    const i64 ih = i64(r.h) - 2 * i64(width), iw = i64(r.w) - 2 * i64(width);
    const i64 irad = std::max<i64>(0, i64(radius) - width);
    const Visible v = visible(s, r);
    if (v.empty()) return;
    for (i64 j = v.j0; j < v.j1; ++j) {
        const i64 y = r.y + j;
        i64 row = std::min(j, i64(r.h) - 1 - j);
        i64 cut = inset(row, radius);
        i64 x0 = r.x + cut, x1 = i64(r.x) + r.w - 1 - cut;
        if (solid) {
            hspan(s, x0, x1, y, c);
            continue;
        }
        // Outline: drop the inner rounded rect's span from this row.
        i64 ij = j - width;
        if (ij < 0 || ij >= ih) {
            hspan(s, x0, x1, y, c);
            continue;
        }
        i64 irow = std::min(ij, ih - 1 - ij);
        i64 icut = irad > 0 ? inset(irow, irad) : 0;
        i64 ix0 = i64(r.x) + width + icut, ix1 = i64(r.x) + width + iw - 1 - icut;
        if (ix0 > ix1) {
            hspan(s, x0, x1, y, c);
            continue;
        }
        hspan(s, x0, ix0 - 1, y, c);
        hspan(s, ix1 + 1, x1, y, c);
    }
}

void draw_line(Surface& s, int x0, int y0, int x1, int y1, Color c) { line_walk(s, x0, y0, x1, y1, c, 0, 0); }

void draw_thick_line(Surface& s, int x0, int y0, int x1, int y1, Color c, int width) {
    // Widen across the minor axis, centred, as the eye expects of pixel lines.
    if (width <= 1) line_walk(s, x0, y0, x1, y1, c, 0, 0);
    else line_walk(s, x0, y0, x1, y1, c, -(i64(width) - 1) / 2, i64(width) / 2);
}

void draw_polyline(Surface& s, const std::vector<Point>& pts, Color c, bool closed, int width) {
    std::vector<std::pair<i64, i64>> p;
    p.reserve(pts.size());
    for (const Point& q : pts) p.emplace_back(q.x, q.y);
    polyline64(s, p, c, closed, width);
}

void draw_circle(Surface& s, int cx, int cy, int r, Color c, int width) {
    if (r < 0) return;
    if (r == 0) {
        s.set(cx, cy, c);
        return;
    }
    const i64 inner = width > 0 ? i64(r) - width : -1;
    const Rect& cl = s.clip();
    const i64 dy0 = std::max<i64>(-r, i64(cl.y) - cy), dy1 = std::min<i64>(r, i64(cl.bottom()) - 1 - cy);
    for (i64 dy = dy0; dy <= dy1; ++dy) {
        const i64 ox = disc_half(dy, r);   // outer extent of this row
        if (ox < 0) continue;
        const i64 ix = inner < 0 || std::abs(dy) > inner ? -1 : disc_half(dy, inner);
        if (ix < 0) {
            hspan(s, cx - ox, cx + ox, cy + dy, c);
            continue;
        }
        hspan(s, cx - ox, cx - ix - 1, cy + dy, c);
        hspan(s, cx + ix + 1, cx + ox, cy + dy, c);
    }
}

void draw_ellipse(Surface& s, const Rect& r, Color c, int width) {
    if (r.empty()) return;
    double cx = (r.w - 1) / 2.0, cy = (r.h - 1) / 2.0;
    double rx = r.w / 2.0, ry = r.h / 2.0;
    bool ring = width > 0 && 2 * i64(width) < std::min(r.w, r.h);
    double irx = rx - width, iry = ry - width;
    const Visible v = visible(s, r);
    for (i64 j = v.j0; j < v.j1; ++j) {
        for (i64 i = v.i0; i < v.i1; ++i) {
            if (!in_ellipse(double(i), double(j), cx, cy, rx, ry)) continue;
            if (ring && in_ellipse(double(i), double(j), cx, cy, irx, iry)) continue;
            s.set_unchecked(int(r.x + i), int(r.y + j), c);
        }
    }
}

void draw_arc(Surface& s, const Rect& r, double start, double stop, Color c, int width) {
    if (r.empty() || !std::isfinite(start) || !std::isfinite(stop)) return;
    const double two_pi = 2 * std::numbers::pi;
    double cx = (r.w - 1) / 2.0, cy = (r.h - 1) / 2.0;
    double rx = r.w / 2.0, ry = r.h / 2.0;
    int wd = std::max(1, width);
    double irx = rx - wd, iry = ry - wd;
    double span = stop - start;
    if (span <= 0) span = std::fmod(span, two_pi) + two_pi;
    bool full = span >= two_pi;
    const Visible v = visible(s, r);
    for (i64 j = v.j0; j < v.j1; ++j) {
        for (i64 i = v.i0; i < v.i1; ++i) {
            const double di = double(i), dj = double(j);
            if (!in_ellipse(di, dj, cx, cy, rx, ry)) continue;
            if (in_ellipse(di, dj, cx, cy, irx, iry)) continue;
            if (!full) {
                // Screen y grows downward; angles grow counter-clockwise as seen.
                double ang = std::atan2(-(dj - cy) / ry, (di - cx) / rx) - start;
                ang = std::fmod(ang, two_pi);
                if (ang < 0) ang += two_pi;
                if (ang > span) continue;
            }
            s.set_unchecked(int(r.x + i), int(r.y + j), c);
        }
    }
}

void draw_polygon(Surface& s, const std::vector<PointF>& pts_in, Color c, int width) {
    const std::size_t n = pts_in.size();
    if (n == 0) return;
    // A vertex without a place draws nothing; far-off ones are held where the maths
    // stays exact (no picture comes near the limit).
    for (const PointF& p : pts_in)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    std::vector<PointF> pts;
    pts.reserve(n);
    for (const PointF& p : pts_in) pts.push_back(PointF{std::clamp(p.x, -FAR, FAR), std::clamp(p.y, -FAR, FAR)});
    auto outline = [&](int w) {
        std::vector<std::pair<i64, i64>> ip;
        ip.reserve(n);
        for (auto& p : pts) ip.emplace_back(held(p.x), held(p.y));
        polyline64(s, ip, c, true, w);
    };
    if (width > 0 || n < 3) {
        outline(std::max(1, width));
        return;
    }
    const Rect& cl = s.clip();
    double ymin = pts[0].y, ymax = pts[0].y;
    for (auto& p : pts) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    const i64 y0 = std::max<i64>(i64(std::ceil(ymin)), cl.y);
    const i64 y1 = std::min<i64>(i64(std::floor(ymax)), i64(cl.bottom()) - 1);
    // Crossings beyond the clip are held just outside it.
    const double xlo = double(cl.x) - 1, xhi = double(cl.right());
    std::vector<double> xs;
    for (i64 y = y0; y <= y1; ++y) {
        double sy = double(y);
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
            i64 xa = i64(std::ceil(std::clamp(xs[k], xlo, xhi)));
            i64 xb = i64(std::floor(std::clamp(xs[k + 1], xlo, xhi)));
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
