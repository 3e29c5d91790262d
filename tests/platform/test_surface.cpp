/*
 * Tests surfaces, blits and blend modes, clipping, the drawing primitives and the geometric
 * transforms. A new surface starts clear if it has alpha and opaque black if not, and reads
 * outside it return clear; many checks count on that to see what a primitive touched. count_color
 * tallies exact matches over the whole surface, expect_near allows a rounding error of one per
 * channel by default, and RED and BLUE are opaque markers. Blits are checked against blends worked
 * out by hand, primitives against the clip and their bounding boxes, and rotations and flips as
 * moves of whole pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/draw.hpp"
#include "platform/surface.hpp"
#include "platform/transform.hpp"

using namespace zt;

namespace {
// Matches exactly, so the same colour at another alpha does not count.
int count_color(const Surface& s, Color c) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) n += s.get(x, y) == c;
    return n;
}
// Blends round through integer division, so colours worked out by hand may be one off per channel.
void expect_near(Color a, Color b, int tol = 1) {
    EXPECT_NEAR(a.r, b.r, tol);
    EXPECT_NEAR(a.g, b.g, tol);
    EXPECT_NEAR(a.b, b.b, tol);
    EXPECT_NEAR(a.a, b.a, tol);
}
// Colour with three arguments is opaque; get on an opaque surface returns alpha 255, and
// comparisons with Color(0, 0, 0) rely on that.
const Color RED(255, 0, 0), BLUE(0, 0, 255);
}  // namespace

TEST(Surface, NewSurfacesAndOpaqueWrites) {
    Surface a(4, 3, true), o(4, 3, false);
    EXPECT_EQ(a.get(1, 1), Color(0, 0, 0, 0));
    EXPECT_EQ(o.get(1, 1), Color(0, 0, 0, 255));
    o.set(2, 2, Color(10, 20, 30, 40));
    EXPECT_EQ(o.get(2, 2), Color(10, 20, 30, 255));  // opaque keeps alpha 255
    EXPECT_EQ(a.get(-1, 0), Color(0, 0, 0, 0));      // reads outside are clear
    a.set(99, 99, RED);                              // writes outside are dropped
    // Prepared pixels, in row order; a short buffer is padded as a new surface is filled.
    const Surface p(2, 2, {pack(RED), pack(RED), pack(RED)}, false), q(1, 1, {pack(RED), 7u}, true);
    EXPECT_EQ(p.get(1, 0), RED);
    EXPECT_EQ(p.get(0, 1), RED);
    EXPECT_EQ(p.get(1, 1), Color(0, 0, 0, 255));
    EXPECT_EQ(q.get(0, 0), RED);
    // A new surface's clip is its whole rect.
    EXPECT_EQ(p.clip(), p.rect());
}

TEST(Surface, PrimitivesReplaceBlitsBlend) {
    Surface s(4, 4, true);
    s.fill(RED);
    // draw_rect stores the colour and its alpha as given instead of blending.
    draw_rect(s, Rect{0, 0, 2, 2}, Color(0, 0, 255, 100));
    EXPECT_EQ(s.get(0, 0), Color(0, 0, 255, 100));  // replaced, not blended
    Surface half(1, 1, true);
    half.fill(Color(0, 0, 255, 128));
    Surface d(2, 1, false);
    d.fill(RED);
    d.blit(half, 0, 0);
    // Half blue over red: red is 255*127/255 = 127, blue is 255*128/255 = 128, and d stays opaque
    // since it has no alpha.
    expect_near(d.get(0, 0), Color(127, 0, 128, 255));
    EXPECT_EQ(d.get(1, 0), RED);
}

TEST(Surface, OverOntoTransparentKeepsSourceColour) {
    // A translucent shadow laid on a clear layer must stay its own colour, not darken.
    Surface layer(1, 1, true);
    Surface shade(1, 1, true);
    shade.fill(Color(40, 120, 40, 60));
    layer.blit(shade, 0, 0);
    // Over a clear pixel the output alpha is the source alpha and only the source weighs, so the
    // colour is kept.
    expect_near(layer.get(0, 0), Color(40, 120, 40, 60));
    // And over a half-covered pixel the alphas combine.
    Surface d(1, 1, true);
    d.fill(Color(255, 0, 0, 128));
    Surface s(1, 1, true);
    s.fill(Color(0, 0, 255, 128));
    d.blit(s, 0, 0);
    Color c = d.get(0, 0);
    // Both alphas 128: the output alpha is 48896/255, about 191.7; blue weighs 32640 of 48896,
    // about 170, and red 16256, about 85.
    EXPECT_NEAR(c.a, 191, 1);
    EXPECT_NEAR(c.b, 170, 2);
    EXPECT_NEAR(c.r, 85, 2);
}

TEST(Surface, SurfaceAlphaScalesOver) {
    Surface s(1, 1, false);
    s.fill(Color(200, 200, 200));
    // Surface alpha 0 makes an opaque source invisible in Over mode, leaving black; 255 then
    // copies the colour.
    s.set_surface_alpha(0);
    Surface d(1, 1, false);
    d.blit(s, 0, 0);
    EXPECT_EQ(d.get(0, 0), Color(0, 0, 0));
    s.set_surface_alpha(255);
    d.blit(s, 0, 0);
    EXPECT_EQ(d.get(0, 0), Color(200, 200, 200));
}

TEST(Surface, TranslucentOpaqueLayerMatchesThePixelBlend) {
    // An opaque layer at a surface alpha weighs every pixel alike: the same colours as
    // blending each pixel on its own, over an opaque frame and over an alpha one.
    Surface layer(5, 3, false);
    // Colours differ per pixel, so any pixel blended with the wrong weight shows.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) layer.set(x, y, Color(40 * x + 10, 90 * y, 250 - 30 * x));
    for (int a : {1, 100, 150, 254}) {
        layer.set_surface_alpha(a);
        for (bool alpha : {false, true}) {
            Surface d(6, 4, alpha);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 6; ++x) d.set(x, y, Color(255 - 20 * x, 60 * y, 7 * x * y, 255));
            const Surface before = d;
            d.blit(layer, 1, 1);
            for (int y = 1; y < 4; ++y)
                for (int x = 1; x < 6; ++x)
                    EXPECT_EQ(d.get(x, y), blend_over(before.get(x, y), layer.get(x - 1, y - 1), a, alpha))
                        << a << " " << alpha << " " << x << "," << y;
            // The pixel above and left of the offset stays as it was.
            EXPECT_EQ(d.get(0, 0), before.get(0, 0));
        }
    }
}

TEST(Surface, BlendModes) {
    struct Case { Blend m; Color expect; };
    // The source is opaque, so Copy returns it whole while the other modes keep alpha 90: Add
    // clips 200+100 to 255, Multiply gives 200*100/255 = 78.4 rounded to 78, and 50*25/255 = 4.9
    // rounded to 5.
    const Color dst(200, 100, 50, 90), src(100, 200, 25, 255);
    const Case cases[] = {
        {Blend::Add, Color(255, 255, 75, 90)},
        {Blend::Multiply, Color(78, 78, 5, 90)},
        {Blend::Min, Color(100, 100, 25, 90)},
        {Blend::Max, Color(200, 200, 50, 90)},
        {Blend::Copy, src},
    };
    for (const Case& c : cases) {
        Surface d(1, 1, true), s(1, 1, true);
        d.fill(dst);
        s.fill(src);
        d.blit(s, 0, 0, c.m);
        expect_near(d.get(0, 0), c.expect);
    }
}

TEST(Surface, BlitOffEdgesAndSourceArea) {
    Surface src(4, 4, false);
    src.fill(BLUE);
    src.fill(RED, Rect{2, 2, 2, 2});
    Surface d(3, 3, false);
    // At -2,-2 only the source's red bottom-right quarter lands, on d's 0..1 square; d(2,2) is
    // past the source and stays black.
    d.blit(src, -2, -2);
    EXPECT_EQ(d.get(0, 0), RED);
    EXPECT_EQ(d.get(2, 2), Color(0, 0, 0));
    Surface e(3, 3, false);
    // Area {1,1,2,2} at 1,1 maps e(1,1) to src(1,1), which is blue, and e(2,2) to src(2,2), which
    // is red; e(0,0) lies outside the blit.
    e.blit(src, 1, 1, Rect{1, 1, 2, 2});
    EXPECT_EQ(e.get(1, 1), BLUE);
    EXPECT_EQ(e.get(2, 2), RED);
    EXPECT_EQ(e.get(0, 0), Color(0, 0, 0));
}

TEST(Draw, EveryPrimitiveHonoursTheClip) {
    // Each op draws over and past the 40x40 surface; the 10x10 clip in the middle must keep every
    // pixel outside it at alpha 0.
    const std::vector<std::function<void(Surface&)>> ops = {
        [](Surface& s) { s.fill(RED); },
        [](Surface& s) { draw_rect(s, Rect{-5, -5, 50, 50}, RED, 2); },
        [](Surface& s) { draw_rounded_rect(s, Rect{-5, -5, 50, 50}, RED, 6); },
        [](Surface& s) { draw_rounded_rect(s, Rect{2, 2, 30, 30}, RED, 6, 2); },
        [](Surface& s) { draw_line(s, -10, -3, 60, 40, RED); },
        [](Surface& s) { draw_thick_line(s, -10, 40, 60, -3, RED, 5); },
        [](Surface& s) { draw_polyline(s, {{0, 0}, {39, 5}, {3, 39}}, RED, true, 3); },
        [](Surface& s) { draw_circle(s, 20, 20, 30, RED); },
        [](Surface& s) { draw_circle(s, 20, 20, 25, RED, 4); },
        [](Surface& s) { draw_ellipse(s, Rect{-10, 0, 60, 40}, RED); },
        [](Surface& s) { draw_arc(s, Rect{0, 0, 40, 40}, 0, 4, RED, 3); },
        [](Surface& s) { draw_polygon(s, std::vector<Point>{{-20, 0}, {60, 10}, {0, 60}}, RED); },
        [](Surface& s) { s.blit(Surface(60, 60, false), -5, -5); },
    };
    for (std::size_t i = 0; i < ops.size(); ++i) {
        Surface s(40, 40, true);
        s.set_clip(Rect{10, 10, 10, 10});
        ops[i](s);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (!Rect{10, 10, 10, 10}.contains(x, y)) {
                    ASSERT_EQ(s.get(x, y).a, 0) << "op " << i << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(Draw, LinesIncludeBothEnds) {
    Surface s(10, 10, true);
    draw_line(s, 1, 1, 8, 4, RED);
    EXPECT_EQ(s.get(1, 1), RED);
    EXPECT_EQ(s.get(8, 4), RED);
    // From (1,1) to (8,4) x changes by 7, so the line has one pixel per column, 8 with both ends;
    // a zero-length line is one pixel.
    EXPECT_EQ(count_color(s, RED), 8);
    Surface t(10, 10, true);
    draw_line(t, 5, 5, 5, 5, RED);
    EXPECT_EQ(count_color(t, RED), 1);
}

TEST(Draw, CircleBoundsAndSymmetry) {
    for (int r : {1, 2, 3, 5, 8}) {
        Surface s(21, 21, true);
        draw_circle(s, 10, 10, r, RED);
        auto bb = bounding_box(s);
        ASSERT_TRUE(bb);
        // A filled circle of radius r spans 2r+1 pixels around its centre.
        EXPECT_EQ(*bb, (Rect{10 - r, 10 - r, 2 * r + 1, 2 * r + 1})) << r;
        // The circle is centred in a 21x21 surface, so either flip or a quarter turn reproduces it
        // exactly.
        EXPECT_EQ(flip(s, true, false), s);
        EXPECT_EQ(flip(s, false, true), s);
        EXPECT_EQ(rotate(s, 90), s);
        Surface ring(21, 21, true);
        draw_circle(ring, 10, 10, r, RED, 1);
        // A ring one pixel wide has fewer pixels than the disc, except at r = 1 where the counts
        // may match, and it keeps the disc's box.
        EXPECT_LT(count_color(ring, RED), count_color(s, RED) + (r == 1 ? 1 : 0));
        EXPECT_EQ(bounding_box(ring), bb);
    }
}

TEST(Draw, EllipseFillsItsBox) {
    Surface s(30, 20, true);
    draw_ellipse(s, Rect{3, 2, 21, 11}, RED);
    // The filled ellipse reaches all four sides of its box but not its corners.
    EXPECT_EQ(bounding_box(s), (Rect{3, 2, 21, 11}));
    EXPECT_EQ(s.get(13, 7), RED);
    EXPECT_EQ(s.get(3, 2).a, 0);  // corners stay clear
}

TEST(Draw, PolygonsConcaveAndThin) {
    // A plus-shaped concave outline fills its arms but not the notches.
    Surface s(12, 12, true);
    // The notches are the four 4x4 corner squares, so (1,1) stays clear while points on the arms
    // fill.
    draw_polygon(s, std::vector<Point>{{4, 0}, {7, 0}, {7, 4}, {11, 4}, {11, 7}, {7, 7}, {7, 11},
                                       {4, 11}, {4, 7}, {0, 7}, {0, 4}, {4, 4}},
                 RED);
    EXPECT_EQ(s.get(5, 1), RED);
    EXPECT_EQ(s.get(1, 5), RED);
    EXPECT_EQ(s.get(1, 1).a, 0);
    EXPECT_EQ(bounding_box(s), (Rect{0, 0, 12, 12}));
    Surface t(10, 10, true);
    // A triangle only 0.4 tall still draws more than five pixels.
    draw_polygon(t, std::vector<PointF>{{1, 1}, {8, 1.2}, {1, 1.4}}, RED);  // a sliver survives
    EXPECT_GT(count_color(t, RED), 5);
    Surface sq(8, 8, true);
    draw_polygon(sq, std::vector<Point>{{1, 1}, {4, 1}, {4, 4}, {1, 4}}, RED);
    // Vertices 1 to 4 count both ends: a 4x4 square of 16 pixels.
    EXPECT_EQ(count_color(sq, RED), 16);
}

TEST(Transform, ScaleSizes) {
    Surface s(3, 2, true);
    s.set(0, 0, RED);
    // Scaling by 4 turns the one red pixel into a 4x4 block.
    Surface b = scale_by(s, 4);
    EXPECT_EQ(b.width(), 12);
    EXPECT_EQ(b.height(), 8);
    EXPECT_EQ(count_color(b, RED), 16);
    // A zero target width gives an empty surface.
    Surface z = scale_to(s, 0, 5);
    EXPECT_TRUE(z.empty());
    Surface t = scale_to(s, 7, 3);
    EXPECT_EQ(t.width(), 7);
    EXPECT_EQ(t.get(0, 0), RED);
}

TEST(Transform, QuarterTurnsArePermutations) {
    Surface s(3, 2, true);
    s.set(0, 0, RED);  // top-left
    s.set(2, 1, BLUE); // bottom-right
    Surface r = rotate(s, 90);  // counter-clockwise
    ASSERT_EQ(r.width(), 2);
    ASSERT_EQ(r.height(), 3);
    // Counter-clockwise, a 3x2 surface becomes 2x3 and (x, y) goes to (y, 2-x), so (2,1) lands at
    // (1,0).
    EXPECT_EQ(r.get(0, 2), RED);   // top-left goes to bottom-left
    EXPECT_EQ(r.get(1, 0), BLUE);
    EXPECT_EQ(rotate(r, -90), s);
    // Two quarter turns equal flipping both axes, and a full turn is the identity.
    EXPECT_EQ(rotate(s, 180), flip(s, true, true));
    EXPECT_EQ(rotate(rotate(s, 270), 90), s);
    EXPECT_EQ(rotate(s, 360), s);
}

TEST(Transform, FreeRotationGrowsAndStaysCentred) {
    Surface s(20, 20, true);
    s.fill(RED);
    Surface r = rotate(s, 45);
    // A 20x20 square at 45 degrees needs its diagonal, 20*sqrt(2) = 28.28, which gives 29; the
    // centre stays red and the corners clear.
    EXPECT_EQ(r.width(), 29);
    EXPECT_EQ(r.height(), 29);
    EXPECT_EQ(r.get(14, 14), RED);
    EXPECT_EQ(r.get(0, 0).a, 0);
    Surface small = rotate(s, 10);
    EXPECT_GE(small.width(), 20);
}

TEST(Transform, MirrorsCropBoxSilhouetteMask) {
    Surface s(4, 3, true);
    s.set(0, 1, RED);
    EXPECT_EQ(flip(s, true, false).get(3, 1), RED);
    EXPECT_EQ(flip(s, false, true).get(0, 1), RED);
    s.set(2, 2, Color(0, 255, 0, 100));
    // The box counts every non-clear pixel, the translucent one too: columns 0 to 2, rows 1 to 2.
    EXPECT_EQ(bounding_box(s), (Rect{0, 1, 3, 2}));
    EXPECT_FALSE(bounding_box(Surface(5, 5, true)).has_value());
    // The crop reaches past the source, and that part reads as clear.
    Surface c = crop(s, Rect{1, 1, 3, 3});
    EXPECT_EQ(c.width(), 3);
    EXPECT_EQ(c.get(1, 1), Color(0, 255, 0, 100));
    EXPECT_EQ(c.get(2, 2).a, 0);  // beyond the source: clear
    // A silhouette keeps each pixel's alpha and replaces its colour.
    Surface sil = silhouette(s, BLUE);
    EXPECT_EQ(sil.get(0, 1), BLUE);
    EXPECT_EQ(sil.get(2, 2), Color(0, 0, 255, 100));
    // At threshold 127 the mask holds the opaque pixel but not the one at alpha 100, and
    // coordinates outside are false.
    Mask m = alpha_mask(s, 127);
    EXPECT_TRUE(m.at(0, 1));
    EXPECT_FALSE(m.at(2, 2));
    EXPECT_FALSE(m.at(-1, 0));
}

TEST(Transform, SurfaceFromArray) {
    // Values are clamped to 0..255 and truncated: 300 gives 255, -4 gives 0 and 12.9 gives 12.
    std::vector<double> rgb = {300, -4, 12.9, 1, 2, 3};
    Surface s = surface_from_array(2, 1, rgb);
    EXPECT_EQ(s.get(0, 0), Color(255, 0, 12));
    EXPECT_EQ(s.get(1, 0), Color(1, 2, 3));
}

TEST(Transform, FreeRotationTurnsCounterClockwise) {
    Surface s(21, 21, true);
    // The mark spans columns 16 to 20 and rows 9 to 11, right of the centre.
    s.fill(RED, Rect{16, 9, 5, 3});  // a mark at the right middle
    Surface r = rotate(s, 45);
    auto bb = bounding_box(r);
    ASSERT_TRUE(bb);
    // Counter-clockwise on screen: the mark moves into the upper-right quadrant.
    EXPECT_GT(bb->x, r.width() / 2);
    EXPECT_LT(bb->bottom(), r.height() / 2);
}
