// Drawing with numbers far outside any surface: every primitive clips first, walks
// only the visible part, and a coordinate or angle without a value draws nothing.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/draw.hpp"
#include "platform/rng.hpp"
#include "platform/surface.hpp"
#include "platform/transform.hpp"
#include "shell/audio.hpp"
#include "shell/gfx.hpp"

using namespace zt;

namespace {

const Color INK(200, 40, 60);
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// Bresenham as the textbook writes it, one pixel per step: the reference the
// clipped walk must match.
void reference_line(Surface& s, int x0, int y0, int x1, int y1, Color c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        s.set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

// A surface with a pattern in every pixel, so a stray write shows.
Surface patterned(int w, int h) {
    Surface s(w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.set(x, y, Color(x * 5, y * 7, 90, 255));
    return s;
}

}  // namespace

TEST(Wild, ClippedLinesMatchTheReferenceWalk) {
    Rng rng(17);
    for (int k = 0; k < 400; ++k) {
        int x0 = int(rng.randint(-3000, 3000));
        int y0 = int(rng.randint(-3000, 3000));
        int x1 = int(rng.randint(-3000, 3000));
        int y1 = int(rng.randint(-3000, 3000));
        if (k % 2 == 0) x0 = int(rng.randint(0, 40)), y0 = int(rng.randint(0, 30));   // from inside
        Surface a(40, 30, true), b(40, 30, true);
        if (k % 3 == 0) a.set_clip({5, 4, 20, 15}), b.set_clip({5, 4, 20, 15});
        reference_line(a, x0, y0, x1, y1, INK);
        draw_line(b, x0, y0, x1, y1, INK);
        ASSERT_TRUE(a == b) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

TEST(Wild, LinesFromTheIntLimitsDrawTheirVisiblePart) {
    Surface s(32, 24, true);
    draw_line(s, INT_MIN, 5, INT_MAX, 5, INK);   // a whole row
    draw_line(s, -1000000000, -1000000000, 1000000000, 1000000000, INK);   // the diagonal
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) EXPECT_EQ(s.get(x, y) == INK, y == 5 || x == y) << x << "," << y;
    Surface t(32, 24, true);
    draw_thick_line(t, 7, INT_MIN, 7, INT_MAX, INK, INT_MAX);   // covers everything
    EXPECT_EQ(t.get(0, 0), INK);
    EXPECT_EQ(t.get(31, 23), INK);
}

TEST(Wild, HugeRadiiKeepTheirShape) {
    // A disc of radius one million whose left edge touches column 10.
    const int r = 1000000;
    Surface s(32, 32, true);
    draw_circle(s, 10 + r, 16, r, INK);
    EXPECT_EQ(s.get(10, 16), INK);
    EXPECT_NE(s.get(9, 16), INK);
    EXPECT_EQ(s.get(31, 16), INK);
    // As a ring of width 5 the disc is hollow from column 15 on.
    Surface ring(32, 32, true);
    draw_circle(ring, 10 + r, 16, r, INK, 5);
    EXPECT_EQ(ring.get(14, 16), INK);
    EXPECT_NE(ring.get(15, 16), INK);
    // A rounded rect with a radius past 46,340 (where r * r leaves int) is still whole
    // in its middle and cut at its corner.
    Surface rr(32, 32, true);
    draw_rounded_rect(rr, Rect{0, 0, 200000, 200000}, INK, 100000);
    EXPECT_NE(rr.get(0, 0), INK);
    Surface mid(32, 32, true);
    draw_rounded_rect(mid, Rect{-100000, -100000, 200000, 200000}, INK, 100000);
    EXPECT_EQ(mid.get(0, 0), INK);
}

TEST(Wild, NonFiniteAnglesAndCoordinatesDrawNothing) {
    Surface s(16, 16, true);
    draw_polygon(s, std::vector<PointF>{{1, 1}, {NaN, 3}, {12, 12}}, INK);
    draw_polygon(s, std::vector<PointF>{{1, 1}, {INF, 3}, {12, 12}}, INK, 2);
    draw_arc(s, Rect{0, 0, 16, 16}, NaN, 1.0, INK);
    draw_arc(s, Rect{0, 0, 16, 16}, 0.0, -INF, INK);
    EXPECT_TRUE(s == Surface(16, 16, true));
    Surface pic(5, 3, true);
    pic.fill(INK);
    EXPECT_TRUE(rotate(pic, NaN).empty());
    EXPECT_TRUE(rotate(pic, INF).empty());
    EXPECT_FALSE(rotate(pic, 1e300).empty());   // huge but finite: some turn
    // Huge finite vertices are held far off: the triangle still covers the surface.
    Surface big(16, 16, true);
    draw_polygon(big, std::vector<PointF>{{-1e300, -1e300}, {1e300, -1e300}, {0, 1e300}}, INK);
    EXPECT_EQ(big.get(8, 8), INK);
}

TEST(Wild, SizesAreClampedBeforeAnyAllocation) {
    EXPECT_EQ((Rect{INT_MAX - 5, 0, 100, 1}.right()), INT_MAX);
    EXPECT_EQ((Rect{0, INT_MIN, 1, 10}.inflated(0, 5).y), INT_MIN);
    EXPECT_TRUE((Rect{INT_MAX - 5, 0, 100, 1}.intersect(Rect{0, 0, 10, 10}).empty()));
    Surface tall(3, INT_MAX, true);
    EXPECT_EQ(tall.height(), MAX_SIDE);
    Surface pic(4, 4, true);
    pic.fill(INK);
    EXPECT_EQ(scale_by(Surface(4, 0, true), 1000000000).width(), MAX_SIDE);   // 4e9 columns asked
    Surface up = scale_to(pic, INT_MAX, 2);
    EXPECT_EQ(up.width(), MAX_SIDE);
    EXPECT_EQ(up.get(up.width() - 1, 1), INK);   // the left part of the stretched picture
    EXPECT_TRUE(scale_to(pic, -5, 3).empty());
    // Short arrays give only the pixels they hold.
    Surface arr = surface_from_array(1000, 1000, std::vector<double>(6, 255.0));
    EXPECT_EQ(arr.get(1, 0), Color(255, 255, 255));
    EXPECT_EQ(arr.get(2, 0), Color(0, 0, 0));
}

TEST(Wild, WidgetsOverHugeRectsShowTheSamePixels) {
    // A window far larger than the surface looks inside it as it would on a surface
    // big enough to hold it all.
    const Rect far{9, 7, 600, 400};
    Surface whole(620, 420, true), small(40, 30, true);
    gfx::window(whole, far);
    gfx::window(small, far);
    EXPECT_TRUE(crop(whole, small.rect()) == small);
    Surface a(40, 30, true);
    gfx::window(a, Rect{-1000000, -1000000, 2000000, 2000000});
    EXPECT_EQ(a.get(20, 15), gfx::window_theme("cream").fill);
    // Checkerboards and dither over a rect of two billion pixels a side follow their
    // rule on the visible part.
    Surface c(40, 30, true);
    const Rect vast{-1000000000, -1000000000, 2000000000, 2000000000};
    gfx::checker(c, vast, INK, gfx::WHITE, 8, 3);
    Surface d(40, 30, true);
    gfx::dither_rect(d, vast, INK, 1);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const std::int64_t i = (std::int64_t(x) + 1000000003) / 8, j = (std::int64_t(y) + 1000000003) / 8;
            EXPECT_EQ(c.get(x, y), (i + j) % 2 == 0 ? gfx::WHITE : INK) << x << "," << y;
            EXPECT_EQ(d.get(x, y) == INK, (x + y + 1) % 2 == 0) << x << "," << y;
        }
    // The checkerboard keeps to the caller's clip.
    Surface e(40, 30, true);
    e.set_clip({0, 0, 10, 10});
    gfx::checker(e, e.rect(), INK, INK);
    EXPECT_EQ(e.get(9, 9), INK);
    EXPECT_EQ(e.get(10, 10), Color(0, 0, 0, 0));
    EXPECT_EQ(e.clip(), (Rect{0, 0, 10, 10}));
}

TEST(Wild, SoundsWithoutALengthAreSilent) {
    EXPECT_TRUE(audio::square(440, NaN).empty());
    EXPECT_TRUE(audio::noise(NaN, 0.5).empty());
    EXPECT_TRUE(audio::square(440, -INF).empty());
    const auto pcm = audio::to_pcm(audio::Signal{NaN, 0.5});
    ASSERT_FALSE(pcm.empty());
    EXPECT_EQ(pcm[0], 0);   // a sample without a value is silence
}

// A few thousand random calls with values up to +-1e9 and NaN on a clipped surface:
// nothing hangs or trips the sanitizers, and no pixel outside the clip changes.
TEST(Wild, FuzzedPrimitivesKeepOutsideTheClip) {
    Rng rng(2024);
    auto wild = [&]() -> int {
        switch (rng.below(4)) {
            case 0: return int(rng.randint(-1000000000, 1000000000));
            case 1: return int(rng.randint(-60, 60));
            case 2: return rng.below(2) ? INT_MAX : INT_MIN;
            default: return int(rng.randint(-3, 40));
        }
    };
    auto wildf = [&]() -> double {
        switch (rng.below(5)) {
            case 0: return NaN;
            case 1: return rng.below(2) ? INF : -INF;
            case 2: return rng.uniform(-1e9, 1e9);
            case 3: return rng.below(2) ? DBL_MAX : -DBL_MAX;
            default: return rng.uniform(-5, 45);
        }
    };
    const Surface base = patterned(36, 28);
    const Rect clip{4, 3, 25, 19};
    for (int k = 0; k < 3000; ++k) {
        Surface s = base;
        s.set_clip(clip);
        const Rect r{wild(), wild(), wild(), wild()};
        const int kind = int(rng.below(16));
        switch (kind) {
            case 0: draw_rect(s, r, INK, wild()); break;
            case 1: draw_rounded_rect(s, r, INK, wild(), wild()); break;
            case 2: draw_line(s, wild(), wild(), wild(), wild(), INK); break;
            case 3: draw_thick_line(s, wild(), wild(), wild(), wild(), INK, wild()); break;
            case 4: draw_circle(s, wild(), wild(), wild(), INK, wild()); break;
            case 5: draw_ellipse(s, r, INK, wild()); break;
            case 6: draw_arc(s, r, wildf(), wildf(), INK, wild()); break;
            case 7: {
                std::vector<PointF> p(rng.below(6));
                for (auto& q : p) q = PointF{wildf(), wildf()};
                draw_polygon(s, p, INK, int(rng.below(3)));
                break;
            }
            case 8: {
                std::vector<Point> p(rng.below(5));
                for (auto& q : p) q = Point{wild(), wild()};
                draw_polyline(s, p, INK, rng.below(2) == 1, wild());
                break;
            }
            case 9: gfx::window(s, r, "blue", rng.below(2) == 1); break;
            case 10: gfx::checker(s, r, INK, gfx::WHITE, wild(), wild()); break;
            case 11: gfx::dither_rect(s, r, INK, wild()); break;
            case 12: gfx::bar(s, wild(), wild(), wild(), wild(), wildf(), INK); break;
            case 13: gfx::text(s, "Ok? \xC3\xA9", wild(), wild(), INK, gfx::WHITE, gfx::Align::right); break;
            case 14:
                gfx::box(s, r, INK, gfx::WHITE, gfx::BLACK);
                gfx::cursor_arrow(s, wild(), wild());
                break;
            default: {
                Surface pic(3, 2, true);
                pic.fill(INK);
                s.blit(rotate(pic, wildf()), wild(), wild());
                s.blit(pic, wild(), wild(), r);
                break;
            }
        }
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (!clip.contains(x, y)) {
                    ASSERT_EQ(s.get(x, y), base.get(x, y)) << "call kind " << kind << " at " << k;
                }
    }
}
