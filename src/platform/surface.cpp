#include "platform/surface.hpp"

#include "platform/rows.hpp"

#include <algorithm>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

#ifdef __GLIBC__
// Pictures of a few hundred kilobytes come and go all the time (the Wilds' chunk grounds
// are made ahead and dropped behind, layers and scaled copies every frame). By default
// the C library hands such blocks back to the system when freed, and every page of the
// next one faults in anew, which costs more than drawing it. Keep freed memory for
// reuse instead.
[[maybe_unused]] const bool KEEP_FREED_MEMORY = [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    return true;
}();
#endif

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

Surface::Surface(int w, int h, std::vector<std::uint32_t> px, bool alpha)
    : w_(clamped_w(w)), h_(clamped_h(w, h)), alpha_(alpha), clip_{0, 0, w_, h_}, px_(std::move(px)) {
    px_.resize(std::size_t(w_) * std::size_t(h_), alpha ? 0u : 0xFF000000u);
}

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
    if (t.x == 0 && t.w == w_) {   // whole rows: one run
        std::uint32_t* first = px_.data() + std::size_t(t.y) * std::size_t(w_);
        std::fill(first, first + std::size_t(t.w) * std::size_t(t.h), p);
        return;
    }
    for (int y = t.y; y < t.bottom(); ++y) {
        std::uint32_t* row = px_.data() + std::size_t(y) * std::size_t(w_);
        std::fill(row + t.x, row + t.right(), p);
    }
}

// Integer division by 255 rounded to nearest, exact for 0..255*255.
static inline int div255(int v) { return (v + 127) / 255; }

namespace {

// Straight alpha onto a translucent destination: weight the destination's colour by
// its own coverage so a clear pixel contributes nothing (no darkening toward black).
inline Color blend_covered(Color d, Color s, int a) {
    int da = d.a * (255 - a);                 // destination weight, scaled by 255
    int out_a255 = a * 255 + da;              // out alpha scaled by 255
    if (out_a255 <= 0) return Color(0, 0, 0, 0);
    auto ch = [&](int sc, int dc) { return (sc * a * 255 + dc * da + out_a255 / 2) / out_a255; };
    return Color(ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), div255(out_a255));
}

}  // namespace

Color blend_over(Color d, Color s, int a, bool dst_alpha) {
    if (a <= 0) return d;
    if (a >= 255) return s.with_alpha(255);
    if (!dst_alpha || d.a == 255) {
        return Color(div255(s.r * a + d.r * (255 - a)), div255(s.g * a + d.g * (255 - a)),
                     div255(s.b * a + d.b * (255 - a)), 255);
    }
    return blend_covered(d, s, a);
}

// ---- row kernels ------------------------------------------------------------------
// Blits run over whole rows (or a whole block when the rows are contiguous) in plain
// integer arithmetic that the compiler turns into vector code: fixed runs of RUN pixels
// without branches inside, and a per-pixel loop for what is left. Where the processor
// has AVX2 the same code is also built for it, chosen once; both give the same pixels.

namespace {

using u32 = std::uint32_t;
constexpr u32 OPAQUE = 0xFF000000u;
constexpr int RUN = 64;

#define ZT_INLINE inline __attribute__((always_inline))

// (v + 127) / 255 without dividing, exact for v up to 255 * 255.
ZT_INLINE u32 div255_exact(u32 v) {
    const u32 t = v + 127;
    return (t + (t >> 8) + 1) >> 8;
}

// The same on both 16-bit halves of v at once; no carry crosses between them.
ZT_INLINE u32 div255_pair(u32 v) {
    const u32 t = v + 0x007F007Fu;
    return ((t + ((t >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu;
}

// A pixel's weight: its alpha (255 on an opaque source, through amask), times the
// surface alpha when that is not 255.
template <bool SCALED>
ZT_INLINE u32 weight(u32 sp, u32 amask, u32 salpha) {
    const u32 a = (sp | amask) >> 24;
    if constexpr (SCALED) return div255_exact(a * salpha);
    return a;
}

// Every channel div255(s * a + d * (255 - a)) with the source's alpha taken as 255: the
// blend over an opaque destination pixel, and for a of 0 or 255 over any (the
// destination kept, or the source made opaque).
ZT_INLINE u32 over_opaque(u32 sp, u32 dp, u32 a) {
    sp |= OPAQUE;
    const u32 na = 255 - a;
    const u32 rb = div255_pair((sp & 0x00FF00FFu) * a + (dp & 0x00FF00FFu) * na);
    const u32 ag = div255_pair(((sp >> 8) & 0x00FF00FFu) * a + ((dp >> 8) & 0x00FF00FFu) * na);
    return rb | (ag << 8);
}

// A partial weight onto a partly clear destination needs the coverage blend.
ZT_INLINE bool needs_coverage(u32 dp, u32 a) { return (dp >> 24) != 255 && a - 1 < 254; }

template <bool DST_ALPHA, bool SCALED>
ZT_INLINE void over_pixels(u32* __restrict d, const u32* __restrict s, int n, u32 amask, u32 salpha) {
    for (int k = 0; k < n; ++k) {
        const u32 a = weight<SCALED>(s[k], amask, salpha);
        if (a == 0) continue;
        if (a == 255) d[k] = s[k] | OPAQUE;
        else if (DST_ALPHA && needs_coverage(d[k], a)) d[k] = pack(blend_covered(unpack(d[k]), unpack(s[k]), int(a)));
        else d[k] = over_opaque(s[k], d[k], a);
    }
}

template <bool DST_ALPHA, bool SCALED>
ZT_INLINE void over_run(u32* __restrict d, const u32* __restrict s, int n, u32 amask, u32 salpha) {
    int i = 0;
    if (!DST_ALPHA && amask == OPAQUE) {
        // An opaque layer at a surface alpha over an opaque frame: one weight for all.
        const u32 a = weight<SCALED>(0, amask, salpha);
        for (; i + RUN <= n; i += RUN)
            for (int k = 0; k < RUN; ++k) d[i + k] = over_opaque(s[i + k], d[i + k], a);
        for (; i < n; ++i) d[i] = over_opaque(s[i], d[i], a);
        return;
    }
    for (; i + RUN <= n; i += RUN) {
        u32 any = 0, all = 255, partial = 0;
        for (int k = 0; k < RUN; ++k) {
            const u32 a = weight<SCALED>(s[i + k], amask, salpha);
            any |= a;
            all &= a;
            if constexpr (DST_ALPHA) partial |= u32(needs_coverage(d[i + k], a));
        }
        if (any == 0) continue;   // all clear
        if (all == 255) {         // all covered
            for (int k = 0; k < RUN; ++k) d[i + k] = s[i + k] | OPAQUE;
            continue;
        }
        if (DST_ALPHA && partial) {
            over_pixels<DST_ALPHA, SCALED>(d + i, s + i, RUN, amask, salpha);
            continue;
        }
        for (int k = 0; k < RUN; ++k) d[i + k] = over_opaque(s[i + k], d[i + k], weight<SCALED>(s[i + k], amask, salpha));
    }
    over_pixels<DST_ALPHA, SCALED>(d + i, s + i, n - i, amask, salpha);
}

ZT_INLINE void or_run(u32* __restrict d, const u32* __restrict s, int n, u32 mask) {
    int i = 0;
    for (; i + RUN <= n; i += RUN)
        for (int k = 0; k < RUN; ++k) d[i + k] = s[i + k] | mask;
    for (; i < n; ++i) d[i] = s[i] | mask;
}

using OverFn = void (*)(u32*, const u32*, int, u32, u32);
using OrFn = void (*)(u32*, const u32*, int, u32);

template <bool DST_ALPHA, bool SCALED>
void over_plain(u32* d, const u32* s, int n, u32 amask, u32 salpha) {
    over_run<DST_ALPHA, SCALED>(d, s, n, amask, salpha);
}
void or_plain(u32* d, const u32* s, int n, u32 mask) { or_run(d, s, n, mask); }

#if defined(__GNUC__) && defined(__x86_64__)
#define ZT_WIDE_ROWS 1
// The wide build leaves the upper halves of the vector registers clear on return, so
// the plain SSE code around it pays no penalty for mixing the two.
template <bool DST_ALPHA, bool SCALED>
__attribute__((target("avx2"))) void over_wide(u32* d, const u32* s, int n, u32 amask, u32 salpha) {
    over_run<DST_ALPHA, SCALED>(d, s, n, amask, salpha);
    __builtin_ia32_vzeroupper();
}
__attribute__((target("avx2"))) void or_wide(u32* d, const u32* s, int n, u32 mask) {
    or_run(d, s, n, mask);
    __builtin_ia32_vzeroupper();
}
#endif

struct Kernels {
    OverFn over[2][2];   // [destination has alpha][surface alpha below 255]
    OrFn copy_or;
};

constexpr Kernels PLAIN{{{over_plain<false, false>, over_plain<false, true>},
                         {over_plain<true, false>, over_plain<true, true>}},
                        or_plain};
#ifdef ZT_WIDE_ROWS
constexpr Kernels WIDE{{{over_wide<false, false>, over_wide<false, true>},
                        {over_wide<true, false>, over_wide<true, true>}},
                       or_wide};
#endif

bool wide_supported() {
#ifdef ZT_WIDE_ROWS
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool& wide_chosen() {
    static bool on = wide_supported();
    return on;
}

const Kernels& kernels() {
#ifdef ZT_WIDE_ROWS
    if (wide_chosen()) return WIDE;
#endif
    return PLAIN;
}

// Whether the rows of t and of the source area lie one after another in both buffers.
bool contiguous(const Surface& dst, const Surface& src, const Rect& t, int sx0) {
    return t.x == 0 && sx0 == 0 && t.w == dst.width() && t.w == src.width();
}

// The source area's rows onto t, each word ORed with mask.
void copy_rows(Surface& dst, const Surface& src, const Rect& t, int sx0, int sy0, u32 mask) {
    const u32* s = src.pixels() + std::size_t(sy0) * std::size_t(src.width()) + std::size_t(sx0);
    u32* d = dst.pixels() + std::size_t(t.y) * std::size_t(dst.width()) + std::size_t(t.x);
    const bool whole = contiguous(dst, src, t, sx0);
    const int rows = whole ? 1 : t.h;
    const std::size_t n = whole ? std::size_t(t.w) * std::size_t(t.h) : std::size_t(t.w);
    for (int j = 0; j < rows; ++j, s += src.width(), d += dst.width()) {
        if (mask == 0) std::memcpy(d, s, n * sizeof(u32));
        else kernels().copy_or(d, s, int(n), mask);
    }
}

}  // namespace

bool wide_rows_available() { return wide_supported(); }
void use_wide_rows(bool on) { wide_chosen() = on && wide_supported(); }
bool wide_rows_in_use() { return wide_chosen(); }

void Surface::blit(const Surface& src, int x, int y, Blend mode) { blit(src, x, y, src.rect(), mode); }

void Surface::blit(const Surface& src, int x, int y, const Rect& src_area, Blend mode) {
    if (&src == this) {   // the kernels read and write apart: blit from a copy
        const Surface copy = src;
        blit(copy, x, y, src_area, mode);
        return;
    }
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
    if (mode == Blend::Copy) {
        // An opaque result from a source with alpha sets alpha 255; otherwise the words
        // are copied as they are (an opaque source holds alpha 255 already).
        copy_rows(*this, src, t, sx0, sy0, src.alpha_ && !alpha_ ? OPAQUE : 0);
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
                case Blend::Over:
                case Blend::Copy: break;  // handled above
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

void Surface::blit_over(const Surface& src, const Rect& t, int sx0, int sy0) {
    const int salpha = src.surface_alpha_;
    if (salpha == 0) return;
    // An opaque source at full strength covers what it meets: a copy.
    if (!src.alpha_ && salpha == 255) {
        copy_rows(*this, src, t, sx0, sy0, 0);
        return;
    }
    const u32 amask = src.alpha_ ? 0 : OPAQUE;
    const u32* s = src.px_.data() + std::size_t(sy0) * std::size_t(src.w_) + std::size_t(sx0);
    u32* d = px_.data() + std::size_t(t.y) * std::size_t(w_) + std::size_t(t.x);
    const bool whole = contiguous(*this, src, t, sx0);
    const int rows = whole ? 1 : t.h;
    const int n = whole ? t.w * t.h : t.w;
    if (n < RUN) {
        // Narrow pictures (glyphs, icons) have no whole run: pixel by pixel, here.
        const u32 sa = u32(salpha);
        for (int j = 0; j < rows; ++j, s += src.w_, d += w_) {
            if (alpha_) over_pixels<true, true>(d, s, n, amask, sa);
            else if (salpha != 255) over_pixels<false, true>(d, s, n, amask, sa);
            else over_pixels<false, false>(d, s, n, amask, sa);
        }
        return;
    }
    const OverFn over = kernels().over[alpha_ ? 1 : 0][salpha != 255 ? 1 : 0];
    for (int j = 0; j < rows; ++j, s += src.w_, d += w_) over(d, s, n, amask, u32(salpha));
}

}  // namespace zt
