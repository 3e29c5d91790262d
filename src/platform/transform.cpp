/*
 * Builds new surfaces from existing ones: nearest-neighbour scaling, exact quarter turns, free
 * rotation and flips, crops, and a surface made from arrays of doubles. It also reads surfaces for
 * the box of their non-clear pixels, a one-colour silhouette and a threshold mask. Most functions
 * write packed words straight into the output instead of blending. Sizes pass through the Surface
 * constructor, so oversized requests are clamped there.
 */
#include "platform/transform.hpp"

#include <algorithm>
#include <cmath>

namespace zt {

namespace {
// A blank output with the source's alpha kind and surface alpha, so a transformed picture blits
// like the original.
Surface like(const Surface& s, int w, int h) {
    Surface o(w, h, s.has_alpha());
    o.set_surface_alpha(s.surface_alpha());
    return o;
}
}  // namespace

// A zero or negative factor gives an empty surface; a huge product saturates and is then clamped
// by the constructor.
Surface scale_by(const Surface& s, int factor) {
    if (factor <= 0) return like(s, 0, 0);
    return scale_to(s, sat_int(std::int64_t(s.width()) * factor), sat_int(std::int64_t(s.height()) * factor));
}

Surface scale_to(const Surface& s, int w, int h) {
    if (w <= 0 || h <= 0 || s.empty()) return like(s, std::max(0, w), std::max(0, h));
    // A size past the surface limits keeps the top-left part of the scaled picture.
    Surface o = like(s, w, h);
    const std::uint32_t* sp = s.pixels();
    std::uint32_t* op = o.pixels();
    const int ow = o.width(), oh = o.height();
    for (int y = 0; y < oh; ++y) {
        // Each output row maps back by floor(y * source height / h): a height of 2 scaled to 5
        // reads rows 0, 0, 0, 1, 1.
        int sy = int(std::int64_t(y) * s.height() / h);
        for (int x = 0; x < ow; ++x) {
            int sx = int(std::int64_t(x) * s.width() / w);
            op[std::size_t(y) * ow + x] = sp[std::size_t(sy) * s.width() + sx];
        }
    }
    return o;
}

Surface rotate(const Surface& s, double degrees) {
    if (!std::isfinite(degrees)) return like(s, 0, 0);   // no angle, no picture
    double turns = degrees / 90.0;
    // Whole multiples of 90 degrees take an exact pixel permutation with no resampling.
    if (turns == std::floor(turns)) {
        // Negative turns wrap into 0..3: -90 gives turns -1, fmod gives -1, adding 4 gives 3.
        int q = int(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
        const int w = s.width(), h = s.height();
        // A copy of s, surface alpha included.
        if (q == 0) return s;
        if (q == 2) return flip(s, true, true);
        Surface o = like(s, h, w);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t p = s.pixels()[std::size_t(y) * w + x];
                // Counter-clockwise quarter turn: top row becomes the left column, read upward.
                int nx = q == 1 ? y : h - 1 - y;
                int ny = q == 1 ? w - 1 - x : x;
                // The output is h wide, so h is its row stride here.
                o.pixels()[std::size_t(ny) * h + nx] = p;
            }
        return o;
    }
    const double rad = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(rad), sn = std::sin(rad);
    const double w = s.width(), h = s.height();
    // Bounding box of the turned rectangle.
    const double bw = std::fabs(w * c) + std::fabs(h * sn), bh = std::fabs(w * sn) + std::fabs(h * c);
    // The small subtraction keeps rounding noise just above a whole number from adding an extra
    // row or column.
    const int ow = int(std::ceil(bw - 1e-9)), oh = int(std::ceil(bh - 1e-9));
    // Always an alpha surface, so the corners that no source pixel reaches stay clear.
    Surface o(ow, oh, true);
    o.set_surface_alpha(s.surface_alpha());
    const double ocx = ow / 2.0, ocy = oh / 2.0, scx = w / 2.0, scy = h / 2.0;
    for (int y = 0; y < o.height(); ++y)
        for (int x = 0; x < o.width(); ++x) {
            // Screen y points down, so a counter-clockwise turn maps back with these signs.
            double dx = x + 0.5 - ocx, dy = y + 0.5 - ocy;
            // Each output pixel centre is taken back through the inverse turn, and floor picks the
            // nearest source pixel.
            double sx = dx * c - dy * sn + scx, sy = dx * sn + dy * c + scy;
            int ix = int(std::floor(sx)), iy = int(std::floor(sy));
            if (ix < 0 || iy < 0 || ix >= s.width() || iy >= s.height()) continue;
            Color p = s.get(ix, iy);
            if (!s.has_alpha()) p.a = 255;
            o.set_unchecked(x, y, p);
        }
    return o;
}

Surface flip(const Surface& s, bool horizontal, bool vertical) {
    const int w = s.width(), h = s.height();
    Surface o = like(s, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = horizontal ? w - 1 - x : x, sy = vertical ? h - 1 - y : y;
            o.pixels()[std::size_t(y) * w + x] = s.pixels()[std::size_t(sy) * w + sx];
        }
    return o;
}

Surface crop(const Surface& s, const Rect& r) {
    Surface o = like(s, std::max(0, r.w), std::max(0, r.h));
    // The blit at a negative offset puts r's top-left at the origin; parts of r outside s keep the
    // blank fill from like.
    o.blit(s, -r.x, -r.y, Blend::Copy);
    return o;
}

std::optional<Rect> bounding_box(const Surface& s) {
    if (s.empty()) return std::nullopt;
    // An opaque surface counts as covered everywhere.
    if (!s.has_alpha()) return s.rect();
    // The bounds start inverted so the first non-clear pixel sets them; x1 still below zero means
    // none was found.
    int x0 = s.width(), y0 = s.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if ((s.pixels()[std::size_t(y) * s.width() + x] >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return std::nullopt;
    return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Surface silhouette(const Surface& s, Color c) {
    // The result always has alpha: colour c with each source pixel's alpha, and 255 for opaque
    // sources.
    Surface o(s.width(), s.height(), true);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            int a = s.has_alpha() ? int(s.pixels()[std::size_t(y) * s.width() + x] >> 24) : 255;
            if (a > 0) o.set_unchecked(x, y, c.with_alpha(a));
        }
    return o;
}

Mask alpha_mask(const Surface& s, int threshold) {
    // A cell is 1 only where alpha is strictly above threshold, so a threshold of 255 gives an
    // all-zero mask.
    Mask m{s.width(), s.height(), std::vector<std::uint8_t>(std::size_t(s.width()) * s.height(), 0)};
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            int a = s.has_alpha() ? int(s.pixels()[std::size_t(y) * s.width() + x] >> 24) : 255;
            m.bits[std::size_t(y) * s.width() + x] = a > threshold ? 1 : 0;
        }
    return m;
}

Surface surface_from_array(int w, int h, const std::vector<double>& rgb, const std::vector<double>* alpha) {
    // Channels are read as rgb triples in row-major order with row stride w; alpha, when given,
    // has one entry per pixel.
    Surface o(w, h, alpha != nullptr);
    // Only the pixels both arrays hold; short arrays leave the rest clear or black.
    std::size_t have = rgb.size() / 3;
    if (alpha) have = std::min(have, alpha->size());
    const int ow = o.width();
    h = o.height();
    auto ch = [](double v) {
        // Values are truncated: 12.9 becomes 12.
        if (!(v > 0)) return 0;  // NaN and negatives
        if (v >= 255) return 255;
        return int(v);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < ow; ++x) {
            std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            // Indices only grow, so the first pixel past the arrays ends the fill.
            if (i >= have) return o;
            int a = alpha ? ch((*alpha)[i]) : 255;
            o.set_unchecked(x, y, Color(ch(rgb[i * 3]), ch(rgb[i * 3 + 1]), ch(rgb[i * 3 + 2]), a));
        }
    return o;
}

}  // namespace zt
