#include "platform/surface.hpp"

#include <algorithm>

namespace zt {

Rect Rect::intersect(const Rect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(right(), o.right()), y1 = std::min(bottom(), o.bottom());
    if (x1 <= x0 || y1 <= y0) return Rect{x0, y0, 0, 0};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::unite(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(right(), o.right()), y1 = std::max(bottom(), o.bottom());
    return Rect{x0, y0, sat_int(std::int64_t(x1) - x0), sat_int(std::int64_t(y1) - y0)};
}

namespace {
int clamped_w(int w) { return std::clamp(w, 0, MAX_SIDE); }
int clamped_h(int w, int h) {
    int cw = clamped_w(w), ch = std::clamp(h, 0, MAX_SIDE);
    if (cw > 0 && std::int64_t(cw) * ch > MAX_PIXELS) ch = int(MAX_PIXELS / cw);
    return ch;
}
}  // namespace

Surface::Surface(int w, int h, bool alpha)
    : w_(clamped_w(w)), h_(clamped_h(w, h)), alpha_(alpha), clip_{0, 0, w_, h_},
      px_(std::size_t(w_) * std::size_t(h_), alpha ? 0u : 0xFF000000u) {}

Color Surface::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color(0, 0, 0, 0);
    return unpack(px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)]);
}

void Surface::set(int x, int y, Color c) {
    if (!clip_.contains(x, y)) return;
    set_unchecked(x, y, c);
}

void Surface::set_clip(const Rect& r) { clip_ = r.intersect(rect()); }

void Surface::set_surface_alpha(int a) { surface_alpha_ = std::clamp(a, 0, 255); }

void Surface::fill(Color c) { fill(c, rect()); }

void Surface::fill(Color c, const Rect& r) {
    Rect t = r.intersect(clip_);
    if (t.empty()) return;
    std::uint32_t p = pack(alpha_ ? c : c.with_alpha(255));
    for (int y = t.y; y < t.bottom(); ++y) {
        std::uint32_t* row = px_.data() + std::size_t(y) * std::size_t(w_);
        std::fill(row + t.x, row + t.right(), p);
    }
}

// Integer division by 255 rounded to nearest, exact for 0..255*255.
static inline int div255(int v) { return (v + 127) / 255; }


Color blend_over(Color d, Color s, int a, bool dst_alpha) {
    if (a <= 0) return d;
    if (a >= 255) return dst_alpha ? s.with_alpha(255) : s.with_alpha(255);
    if (!dst_alpha || d.a == 255) {
        return Color(div255(s.r * a + d.r * (255 - a)), div255(s.g * a + d.g * (255 - a)),
                     div255(s.b * a + d.b * (255 - a)), 255);
    }
    // Straight alpha onto a translucent destination: weight the destination's colour by
    // its own coverage so a clear pixel contributes nothing (no darkening toward black).
    int da = d.a * (255 - a);                 // destination weight, scaled by 255
    int out_a255 = a * 255 + da;              // out alpha scaled by 255
    if (out_a255 <= 0) return Color(0, 0, 0, 0);
    auto ch = [&](int sc, int dc) { return (sc * a * 255 + dc * da + out_a255 / 2) / out_a255; };
    return Color(ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), div255(out_a255));
}

void Surface::blit(const Surface& src, int x, int y, Blend mode) { blit(src, x, y, src.rect(), mode); }

void Surface::blit(const Surface& src, int x, int y, const Rect& src_area, Blend mode) {
    Rect sa = src_area.intersect(src.rect());
    if (sa.empty()) return;
    // Destination rect, shifted by how much of the source area was cut away; far-off
    // positions saturate and land outside the clip.
    Rect dr{sat_int(std::int64_t(x) + (std::int64_t(sa.x) - src_area.x)),
            sat_int(std::int64_t(y) + (std::int64_t(sa.y) - src_area.y)), sa.w, sa.h};
    Rect t = dr.intersect(clip_);
    if (t.empty()) return;
    const int sx0 = int(sa.x + (std::int64_t(t.x) - dr.x)), sy0 = int(sa.y + (std::int64_t(t.y) - dr.y));
    if (mode == Blend::Over) {
        blit_over(src, t, sx0, sy0);
        return;
    }
    for (int j = 0; j < t.h; ++j) {
        const std::uint32_t* srow = src.px_.data() + std::size_t(sy0 + j) * std::size_t(src.w_) + sx0;
        std::uint32_t* drow = px_.data() + std::size_t(t.y + j) * std::size_t(w_) + t.x;
        for (int i = 0; i < t.w; ++i) {
            Color s = unpack(srow[i]);
            if (!src.alpha_) s.a = 255;
            Color d = unpack(drow[i]);
            Color o;
            switch (mode) {
                case Blend::Over: break;  // handled above
                case Blend::Copy: o = s; break;
                case Blend::Add:
                    o = Color(std::min(255, d.r + s.r), std::min(255, d.g + s.g), std::min(255, d.b + s.b), d.a);
                    break;
                case Blend::Multiply:
                    o = Color(div255(d.r * s.r), div255(d.g * s.g), div255(d.b * s.b), d.a);
                    break;
                case Blend::Min:
                    o = Color(std::min(d.r, s.r), std::min(d.g, s.g), std::min(d.b, s.b), d.a);
                    break;
                case Blend::Max:
                    o = Color(std::max(d.r, s.r), std::max(d.g, s.g), std::max(d.b, s.b), d.a);
                    break;
            }
            if (!alpha_) o.a = 255;
            drow[i] = pack(o);
        }
    }
}

// The hot path of every frame: works on packed words, copies opaque pixels outright
// and skips clear ones, blending only what is partly covered.
void Surface::blit_over(const Surface& src, const Rect& t, int sx0, int sy0) {
    const int salpha = src.surface_alpha_;
    if (salpha == 0) return;
    if (!src.alpha_ && !alpha_ && salpha != 255) {
        // An opaque layer at one surface alpha over an opaque frame: one weight for
        // every pixel, the same result as the general loop below without its branches.
        const int a = salpha, na = 255 - a;
        for (int j = 0; j < t.h; ++j) {
            const std::uint32_t* srow = src.px_.data() + std::size_t(sy0 + j) * std::size_t(src.w_) + sx0;
            std::uint32_t* drow = px_.data() + std::size_t(t.y + j) * std::size_t(w_) + t.x;
            for (int i = 0; i < t.w; ++i) {
                const std::uint32_t sp = srow[i], dp = drow[i];
                const int r = div255(int((sp >> 16) & 255) * a + int((dp >> 16) & 255) * na);
                const int g = div255(int((sp >> 8) & 255) * a + int((dp >> 8) & 255) * na);
                const int b = div255(int(sp & 255) * a + int(dp & 255) * na);
                drow[i] = 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
            }
        }
        return;
    }
    for (int j = 0; j < t.h; ++j) {
        const std::uint32_t* srow = src.px_.data() + std::size_t(sy0 + j) * std::size_t(src.w_) + sx0;
        std::uint32_t* drow = px_.data() + std::size_t(t.y + j) * std::size_t(w_) + t.x;
        for (int i = 0; i < t.w; ++i) {
            const std::uint32_t sp = srow[i];
            int a = src.alpha_ ? int(sp >> 24) : 255;
            if (salpha != 255) a = div255(a * salpha);
            if (a == 0) continue;
            if (a == 255) {
                drow[i] = sp | 0xFF000000u;
                continue;
            }
            const std::uint32_t dp = drow[i];
            if (!alpha_ || (dp >> 24) == 255) {
                const int na = 255 - a;
                const int r = div255(int((sp >> 16) & 255) * a + int((dp >> 16) & 255) * na);
                const int g = div255(int((sp >> 8) & 255) * a + int((dp >> 8) & 255) * na);
                const int b = div255(int(sp & 255) * a + int(dp & 255) * na);
                drow[i] = 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
                continue;
            }
            drow[i] = pack(blend_over(unpack(dp), unpack(sp), a, true));
        }
    }
}

}  // namespace zt
