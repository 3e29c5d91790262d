// The blits' row kernels against the plain per-pixel routine they replaced, kept here
// as the reference: random sizes, places partly off the surface, clips, source areas,
// surface alphas, every mode, alpha and opaque surfaces, both kernel builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/rng.hpp"
#include "platform/rows.hpp"
#include "platform/surface.hpp"

using namespace zt;

namespace {

// Rounds v/255 to the nearest integer: 50*25 = 1250 truncates to 4, but (1250+127)/255 gives 5.
int ref_div255(int v) { return (v + 127) / 255; }

// Reference source-over for one pixel at effective alpha a: 0 keeps the destination, 255 copies
// the source as opaque, an opaque destination or one without alpha mixes colours directly, and
// otherwise the alphas combine.
Color ref_blend(Color d, Color s, int a, bool dst_alpha) {
    if (a <= 0) return d;
    if (a >= 255) return s.with_alpha(255);
    if (!dst_alpha || d.a == 255) {
        return Color(ref_div255(s.r * a + d.r * (255 - a)), ref_div255(s.g * a + d.g * (255 - a)),
                     ref_div255(s.b * a + d.b * (255 - a)), 255);
    }
    // Output alpha in 255ths is a*255 + d.a*(255-a); for a = d.a = 128 that is 32640 + 16256 =
    // 48896, and ref_div255 gives 192.
    int da = d.a * (255 - a);
    int out_a255 = a * 255 + da;
    if (out_a255 <= 0) return Color(0, 0, 0, 0);
    // Each channel is a coverage-weighted average rounded by adding half the divisor; with d.a =
    // 0, da is 0 and the source colour comes back unchanged.
    auto ch = [&](int sc, int dc) { return (sc * a * 255 + dc * da + out_a255 / 2) / out_a255; };
    return Color(ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), ref_div255(out_a255));
}

// The scalar blit as it was: pixel by pixel, one switch per pixel.
void ref_blit(Surface& dst, const Surface& src, int x, int y, const Rect& src_area, Blend mode) {
    // The area is cut to the source first, and the destination moves by whatever was cut from the
    // area's top-left: an area starting at x = -3 draws its first real pixel three columns right
    // of x.
    Rect sa = src_area.intersect(src.rect());
    if (sa.empty()) return;
    // Computed in 64 bits and saturated, so offsets near the int limits cannot overflow.
    Rect dr{sat_int(std::int64_t(x) + (std::int64_t(sa.x) - src_area.x)),
            sat_int(std::int64_t(y) + (std::int64_t(sa.y) - src_area.y)), sa.w, sa.h};
    Rect t = dr.intersect(dst.clip());
    if (t.empty()) return;
    // Skips in the source exactly what clipping cut off the destination rect's top-left.
    const int sx0 = int(sa.x + (std::int64_t(t.x) - dr.x)), sy0 = int(sa.y + (std::int64_t(t.y) - dr.y));
    const int salpha = src.surface_alpha();
    for (int j = 0; j < t.h; ++j) {
        const std::uint32_t* srow = src.pixels() + std::size_t(sy0 + j) * std::size_t(src.width()) + sx0;
        std::uint32_t* drow = dst.pixels() + std::size_t(t.y + j) * std::size_t(dst.width()) + t.x;
        for (int i = 0; i < t.w; ++i) {
            Color s = unpack(srow[i]);
            // A surface without alpha is read as opaque, whatever its stored alpha byte holds.
            if (!src.has_alpha()) s.a = 255;
            Color d = unpack(drow[i]);
            Color o;
            switch (mode) {
                case Blend::Over: {
                    int a = s.a;
                    // The surface alpha scales the pixel alpha in Over mode only; the other modes
                    // ignore it.
                    if (salpha != 255) a = ref_div255(a * salpha);
                    o = ref_blend(d, s, a, dst.has_alpha());
                    break;
                }
                case Blend::Copy: o = s; break;
                // Add, Multiply, Min and Max change only the colour and keep the destination's
                // alpha.
                case Blend::Add:
                    o = Color(std::min(255, d.r + s.r), std::min(255, d.g + s.g), std::min(255, d.b + s.b), d.a);
                    break;
                case Blend::Multiply:
                    o = Color(ref_div255(d.r * s.r), ref_div255(d.g * s.g), ref_div255(d.b * s.b), d.a);
                    break;
                case Blend::Min:
                    o = Color(std::min(d.r, s.r), std::min(d.g, s.g), std::min(d.b, s.b), d.a);
                    break;
                case Blend::Max:
                    o = Color(std::max(d.r, s.r), std::max(d.g, s.g), std::max(d.b, s.b), d.a);
                    break;
            }
            // An opaque destination always stores alpha 255, whatever the mode produced.
            if (!dst.has_alpha()) o.a = 255;
            drow[i] = pack(o);
        }
    }
}

int draw(Rng& g, int lo, int hi) { return int(g.randint(lo, hi)); }

// Pictures as the game makes them: flat areas, clear and solid runs, soft edges, noise.
Surface random_surface(Rng& g, int w, int h, bool alpha) {
    Surface s(w, h, alpha);
    // Styles 2 to 4 keep the random colour and replace only alpha, so the kernels meet clear,
    // solid and partial pixels in runs and ramps.
    const int style = draw(g, 0, 4);
    const Color flat(draw(g, 0, 255), draw(g, 0, 255), draw(g, 0, 255), draw(g, 0, 255));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c(draw(g, 0, 255), draw(g, 0, 255), draw(g, 0, 255), draw(g, 0, 255));
            switch (style) {
                case 0: break;                                            // noise
                case 1: c = flat; break;                                  // one colour
                case 2: c.a = (x / 70 + y) % 3 == 0 ? 0 : 255; break;    // clear and solid runs
                // Picks 0, 255, 255 or a partial value, so opaque pixels come twice as often as
                // clear or partial ones.
                case 3: c.a = std::array<int, 4>{0, 255, 255, draw(g, 1, 254)}[std::size_t(draw(g, 0, 3))]; break;
                // max(1, w-1) keeps a one-column surface from dividing by zero.
                default: c.a = (x * 255) / std::max(1, w - 1); break;    // a ramp
            }
            s.set_unchecked(x, y, c);
        }
    return s;
}

TEST(Blit, KernelsGiveThePixelsOfThePerPixelRoutine) {
    // Which kernels run is process-wide state, so the setting found here is restored at the end.
    const bool wide_before = wide_rows_in_use();
    // Over is listed three times, so draw(g, 0, 7) picks it with 3/8 odds.
    constexpr Blend MODES[] = {Blend::Over, Blend::Over, Blend::Over, Blend::Copy,
                               Blend::Add,  Blend::Multiply, Blend::Min, Blend::Max};
    constexpr int ALPHAS[] = {255, 255, 0, 1, 77, 128, 254};
    for (const bool wide : {false, true}) {
        // The wide build runs only where it is available, and each build has its own seed, so the
        // two passes cover different cases.
        if (wide && !wide_rows_available()) continue;
        use_wide_rows(wide);
        Rng g(wide ? 56 : 65);
        for (int n = 0; n < 700; ++n) {
            const bool dst_alpha = g.chance(0.5), src_alpha = g.chance(0.6);
            const int dw = draw(g, 1, 300), dh = draw(g, 1, 40);
            // Every fourth case has the frame's width, so whole blocks of rows line up.
            const int sw = n % 4 == 0 ? dw : draw(g, 0, 260), sh = draw(g, 0, 45);
            Surface dst = random_surface(g, dw, dh, dst_alpha);
            Surface src = random_surface(g, sw, sh, src_alpha);
            src.set_surface_alpha(g.chance(0.3) ? draw(g, 0, 255) : ALPHAS[draw(g, 0, 6)]);
            // Clip rects may start before the surface and overhang it.
            if (g.chance(0.4)) dst.set_clip(Rect{draw(g, -10, dw), draw(g, -10, dh), draw(g, 0, dw + 10), draw(g, 0, dh + 10)});
            const bool aligned = n % 4 == 0 && g.chance(0.5);
            // Unaligned places range from fully off the left or top to five pixels past the right
            // or bottom edge.
            const int x = aligned ? 0 : draw(g, -sw - 5, dw + 5), y = aligned ? 0 : draw(g, -sh - 5, dh + 5);
            // A source area may start before the source and overhang it, which exercises
            // ref_blit's shift of the destination rect.
            const Rect area = g.chance(0.3) ? Rect{draw(g, -8, sw), draw(g, -8, sh), draw(g, 0, sw + 8), draw(g, 0, sh + 8)}
                                            : src.rect();
            const Blend mode = MODES[draw(g, 0, 7)];
            // Both routines start from the same copy of dst, so any difference comes from the blit
            // alone.
            Surface expect = dst;
            ref_blit(expect, src, x, y, area, mode);
            dst.blit(src, x, y, area, mode);
            ASSERT_TRUE(dst == expect) << "case " << n << " wide " << wide << " mode " << int(mode) << " dst " << dw
                                       << "x" << dh << (dst_alpha ? " alpha" : "") << " src " << sw << "x" << sh
                                       << (src_alpha ? " alpha" : "") << " salpha " << src.surface_alpha() << " at "
                                       << x << "," << y;
        }
    }
    use_wide_rows(wide_before);
}

TEST(Blit, OntoItselfReadsThePictureBeforeTheBlit) {
    Surface s(4, 1, false);
    for (int x = 0; x < 4; ++x) s.set(x, 0, Color(10 * x, 0, 0));
    // Shifted right by one, each pixel must take its left neighbour's value from before the blit:
    // 0, 10, 20, 30 becomes 0, 0, 10, 20, where reading already-written pixels left to right would
    // give all zeros.
    s.blit(s, 1, 0, Blend::Copy);
    EXPECT_EQ(s.get(0, 0), Color(0, 0, 0));
    EXPECT_EQ(s.get(1, 0), Color(0, 0, 0));
    EXPECT_EQ(s.get(2, 0), Color(10, 0, 0));
    EXPECT_EQ(s.get(3, 0), Color(20, 0, 0));
}

}  // namespace
