#include <gtest/gtest.h>

#include "platform/draw.hpp"
#include "platform/rng.hpp"
#include "shell/gfx.hpp"

namespace zt::gfx {
namespace {

Color rgb(Color c) { return c.with_alpha(255); }

TEST(GfxColours, ExamplesAndLimits) {
    EXPECT_EQ(lighten(RED), Color(248, 121, 104));
    EXPECT_EQ(darken(RED, 0.78), Color(174, 35, 68));
    EXPECT_EQ(mix(Color(255, 214, 170), Color(255, 110, 130), 0.45), Color(255, 167, 152));
    EXPECT_EQ(darken(Color(0, 0, 0)), Color(0, 0, 14));
    EXPECT_EQ(lighten(Color(255, 255, 255)), Color(255, 255, 255));  // 261 capped, not wrapped
    EXPECT_EQ(darken(Color(0, 0, 255), 1.0), Color(0, 0, 255));      // 281.75 capped
    EXPECT_EQ(mix(BLACK, WHITE, 0.0), BLACK);
    EXPECT_EQ(mix(BLACK, WHITE, 1.0), WHITE);
    // Alpha of the input is ignored; results are opaque.
    EXPECT_EQ(lighten(RED.with_alpha(10)).a, 255);
}

TEST(GfxPalette, TableAndNamedColours) {
    EXPECT_EQ(PAL_LETTERS.size(), 30u);
    for (char ch : PAL_LETTERS) EXPECT_TRUE(PAL.contains(ch)) << ch;
    EXPECT_EQ(C('0'), BLACK);
    EXPECT_EQ(C('1'), DARK);
    EXPECT_EQ(C('p'), PURPLE);
    EXPECT_EQ(C('n'), Color(150, 92, 50));
    EXPECT_EQ(C('x'), MISSING);
    EXPECT_EQ(WINDOW_THEMES.size(), 5u);
    EXPECT_EQ(window_theme("gold").frame, Color(226, 160, 30));
    EXPECT_EQ(window_theme("nope").name, "cream");
}

TEST(GfxSprite, RowsToPixels) {
    Image empty = sprite({});
    EXPECT_EQ(empty->width(), 0);
    EXPECT_EQ(empty->height(), 0);

    // Uneven rows: as wide as the longest, short rows clear on the right.
    Image s = sprite({"r.", "x", " . ", "b"}, Palette{{'b', Color(1, 2, 3)}, {'.', WHITE}});
    ASSERT_EQ(s->width(), 3);
    ASSERT_EQ(s->height(), 4);
    EXPECT_EQ(s->get(0, 0), rgb(RED));              // PAL after the given palette
    EXPECT_EQ(s->get(1, 0).a, 0);
    EXPECT_EQ(s->get(2, 0).a, 0);                   // padding
    EXPECT_EQ(s->get(0, 1), rgb(MISSING));          // unknown letter
    for (int x = 0; x < 3; ++x) EXPECT_EQ(s->get(x, 2).a, 0);  // "." transparent even if mapped
    EXPECT_EQ(s->get(0, 3), Color(1, 2, 3));        // the given palette first

    Image big = sprite({"rb"}, {}, 3);
    EXPECT_EQ(big->width(), 6);
    EXPECT_EQ(big->height(), 3);
    EXPECT_EQ(big->get(2, 2), rgb(RED));
    EXPECT_EQ(big->get(3, 0), rgb(BLUE));
}

TEST(GfxSprite, KeyedCacheIgnoresLaterRows) {
    Image a = sprite({"r"}, PAL, 1, "test_gfx.keyed");
    Image b = sprite({"bbbb"}, PAL, 1, "test_gfx.keyed");
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->width(), 1);
    Image c = sprite({"bb"}, PAL, 2, "test_gfx.keyed");  // another scale: built anew
    EXPECT_NE(a, c);
    EXPECT_EQ(c->width(), 4);
    EXPECT_EQ(c->get(0, 0), rgb(BLUE));
    EXPECT_NE(sprite({"r"}), sprite({"r"}));             // no key, no cache
}

TEST(GfxShaded, LoneBlockAndOutlineEdges) {
    const Color g = C('g');
    Image s = shaded_sprite({"ggg", "ggg", "ggg"});
    const Color lit = lighten(g, 0.34), dim = darken(g, 0.78);
    const Color want[3][3] = {{lit, lit, g}, {lit, g, dim}, {g, dim, dim}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(s->get(x, y), rgb(want[y][x])) << x << "," << y;

    // Outline drawn as is; an outline pixel on the border makes the edge, an inner
    // one (an eye) does not.
    Image o = shaded_sprite({"00000", "0ggg0", "0g0g0", "0ggg0", "00000"});
    EXPECT_EQ(o->get(0, 0), rgb(BLACK));
    EXPECT_EQ(o->get(2, 2), rgb(BLACK));
    EXPECT_EQ(o->get(1, 1), rgb(lit));      // top and left beyond outline are clear
    EXPECT_EQ(o->get(2, 1), rgb(lit));      // below is the eye, with g beyond: no edge
    EXPECT_EQ(o->get(3, 3), rgb(dim));
    EXPECT_EQ(o->get(1, 3), rgb(g));        // left lit, bottom shaded: plain
}

TEST(GfxShaded, CachedByContent) {
    Rows a = {"test", "kk"};
    Rows b = a;
    EXPECT_EQ(shaded_sprite(a), shaded_sprite(b));
    EXPECT_EQ(shaded_sprite(a, Palette{}), shaded_sprite(a, PAL));   // empty means PAL
    Palette p = PAL;
    p.set('k', Color(1, 1, 1));
    EXPECT_NE(shaded_sprite(a), shaded_sprite(a, p));
    EXPECT_NE(shaded_sprite(a), shaded_sprite(a, PAL, 'k'));
}

TEST(GfxRows, RecolorAndFlip) {
    EXPECT_EQ(recolor({"rby.", "yx"}, {{'r', 'p'}, {'b', 'y'}, {'y', 'w'}}), (Rows{"pyw.", "wx"}));
    EXPECT_EQ(flip_rows({"abc", "d", ""}), (Rows{"cba", "..d", "..."}));
}

TEST(GfxImages, OutlineAndSilhouette) {
    Surface s(3, 3, true);
    s.set(1, 1, Color(10, 20, 30, 200));
    s.set(0, 0, Color(5, 5, 5, 1));   // alpha 1 is not above 1: no outline around it
    Surface o4 = outline_surface(s);
    ASSERT_EQ(o4.width(), 5);
    ASSERT_EQ(o4.height(), 5);
    EXPECT_EQ(o4.get(2, 1), rgb(BLACK));
    EXPECT_EQ(o4.get(1, 2), rgb(BLACK));
    EXPECT_EQ(o4.get(3, 2), rgb(BLACK));
    EXPECT_EQ(o4.get(2, 3), rgb(BLACK));
    EXPECT_EQ(o4.get(1, 3).a, 0);     // no diagonals
    EXPECT_EQ(o4.get(0, 1).a, 0);     // nothing around the alpha-1 pixel
    EXPECT_EQ(o4.get(2, 2), Color(10, 20, 30, 200));   // the picture on a clear spot
    Surface o8 = outline_surface(s, WHITE, true);
    EXPECT_EQ(o8.get(1, 3), WHITE);
    EXPECT_EQ(o8.get(3, 1), WHITE);

    Surface sil = silhouette(s, RED);
    EXPECT_EQ(sil.get(1, 1), RED.with_alpha(200));
    EXPECT_EQ(scaled(s, 2).width(), 6);
}

TEST(GfxWindow, SmallRectIsFillOnly) {
    Surface surf(60, 60);
    window(surf, Rect{5, 5, 7, 40}, "blue");
    const Color fill = window_theme("blue").fill;
    for (int y = 5; y < 45; ++y)
        for (int x = 5; x < 12; ++x) ASSERT_EQ(surf.get(x, y), fill);
    EXPECT_EQ(surf.get(12, 5), Color(0, 0, 0));
    EXPECT_EQ(surf.get(7, 46), Color(0, 0, 0));   // no shadow either
}

TEST(GfxWindow, LayersOfTheBevel) {
    const WindowTheme& t = window_theme("gold");
    Surface surf(80, 60);
    surf.fill(WHITE);
    window(surf, Rect{10, 10, 40, 30}, "gold");
    EXPECT_EQ(surf.get(10, 20), BLACK);             // outer ring
    EXPECT_EQ(surf.get(12, 20), t.frame);           // frame ring, between light line and inner line
    EXPECT_EQ(surf.get(20, 11), t.light);           // light top line
    EXPECT_EQ(surf.get(20, 38), t.dark);            // dark bottom line
    EXPECT_EQ(surf.get(48, 20), t.dark);            // dark right line
    EXPECT_EQ(surf.get(20, 13), t.dark);            // inner line
    EXPECT_EQ(surf.get(20, 14), t.top);             // top band: min(4, 22 // 6) = 3 rows
    EXPECT_EQ(surf.get(20, 16), t.top);
    EXPECT_EQ(surf.get(20, 17), t.fill);
    EXPECT_EQ(surf.get(12, 12), t.light);           // corner dots
    EXPECT_EQ(surf.get(47, 37), t.light);
    // Shadow: black at alpha 90 blended 2 px down and right.
    EXPECT_EQ(surf.get(51, 25), blend_over(WHITE, Color(0, 0, 0), 90, false));
    EXPECT_EQ(surf.get(30, 41), blend_over(WHITE, Color(0, 0, 0), 90, false));
    EXPECT_EQ(surf.get(53, 25), WHITE);

    Surface plain(80, 60), unknown(80, 60);
    window(plain, Rect{10, 10, 40, 30});
    window(unknown, Rect{10, 10, 40, 30}, "no-such-theme");
    EXPECT_EQ(plain, unknown);
}

// The window as it was drawn layer on layer: the whole shadow blended, then each
// filled shape on the one before.
void layered_window(Surface& surf, const Rect& whole, std::string_view theme, bool shadow) {
    const WindowTheme& t = window_theme(theme);
    if (whole.w < 8 || whole.h < 8) {
        surf.fill(t.fill, whole);
        return;
    }
    const Rect rect = whole.intersect(surf.clip().inflated(32, 32));
    if (rect.w < 8 || rect.h < 8) return;
    const int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    if (shadow) {
        Surface sh(w, h, true);
        draw_rounded_rect(sh, sh.rect(), Color(0, 0, 0, 90), 3);
        surf.blit(sh, x + 2, y + 2);
    }
    draw_rounded_rect(surf, rect, BLACK, 3);
    draw_rounded_rect(surf, rect.inflated(-1, -1), t.frame, 2);
    draw_line(surf, x + 2, y + 1, x + w - 3, y + 1, t.light);
    draw_line(surf, x + 1, y + 2, x + 1, y + h - 3, t.light);
    draw_line(surf, x + 2, y + h - 2, x + w - 3, y + h - 2, t.dark);
    draw_line(surf, x + w - 2, y + 2, x + w - 2, y + h - 3, t.dark);
    surf.fill(t.dark, rect.inflated(-3, -3));
    const Rect body = rect.inflated(-4, -4);
    surf.fill(t.fill, body);
    surf.fill(t.top, Rect{body.x, body.y, body.w, std::max(1, std::min(4, body.h / 6))});
    for (const Point p : {Point{x + 2, y + 2}, Point{x + w - 3, y + 2}, Point{x + 2, y + h - 3}, Point{x + w - 3, y + h - 3}})
        surf.set(p.x, p.y, t.light);
}

// Drawing only what shows of each layer (the shadow's rim, the rings) gives the same
// pixels on any ground, size, place and clip.
TEST(GfxWindow, DrawnOnlyWhereItShowsLooksTheSame) {
    Rng g(104);
    constexpr const char* THEMES[] = {"cream", "blue", "dark", "red", "gold"};
    for (int n = 0; n < 150; ++n) {
        Surface ground(70, 50, n % 2 == 0);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 70; ++x)
                ground.set(x, y, Color(int(g.randint(0, 255)), int(g.randint(0, 255)), int(g.randint(0, 255)),
                                       n % 4 == 0 ? 255 : int(g.randint(0, 255))));
        const Rect r = n % 10 == 9 ? Rect{-40000, -30000, 90000, 70000}
                                   : Rect{int(g.randint(-20, 60)), int(g.randint(-20, 40)), int(g.randint(6, 80)),
                                          int(g.randint(6, 60))};
        if (n % 3 == 0) ground.set_clip(Rect{int(g.randint(0, 30)), int(g.randint(0, 20)), 40, 30});
        const char* theme = THEMES[n % 5];
        const bool shadow = n % 7 != 0;
        Surface expect = ground, got = ground;
        layered_window(expect, r, theme, shadow);
        window(got, r, theme, shadow);
        ASSERT_TRUE(got == expect) << n << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

std::uint64_t clock_0() { return 0; }
std::uint64_t clock_260() { return 260; }
std::uint64_t clock_519() { return 519; }

TEST(GfxCursor, BobsEvery260ms) {
    auto leftmost = [](const Surface& s, Color c) {
        for (int x = 0; x < s.width(); ++x)
            for (int y = 0; y < s.height(); ++y)
                if (s.get(x, y) == c) return x;
        return -1;
    };
    Surface a(30, 20), b(30, 20);
    a.fill(WHITE);
    b.fill(WHITE);
    set_millis_clock(clock_0);
    cursor_arrow(a, 5, 5, YELLOW);
    set_millis_clock(clock_519);
    cursor_arrow(b, 5, 5, YELLOW);
    EXPECT_EQ(leftmost(a, YELLOW), 5);
    EXPECT_EQ(leftmost(b, YELLOW), 6);
    EXPECT_EQ(a.get(6, 6), YELLOW);           // arrow over its own shadow
    EXPECT_EQ(a.get(5, 6), YELLOW);
    EXPECT_EQ(a.get(6, 12), Color(0, 0, 0));  // shadow of the bottom tip (5, 11) at (6, 12)

    Surface c(30, 20);
    c.fill(WHITE);
    set_millis_clock(clock_260);
    cursor_arrow(c, 5, 5);
    EXPECT_EQ(c.get(6, 5), BLACK);
    EXPECT_EQ(c.get(7, 12), Color(120, 120, 140));   // the pale shadow under BLACK
    set_millis_clock(nullptr);
}

TEST(GfxBar, FillWidthsAndBody) {
    struct Case {
        int w;
        double frac;
        int filled;
    };
    for (Case k : {Case{5, 0.5, 2}, Case{5, 0.7, 4}, Case{5, 1.2, 5}, Case{5, -0.1, 0}, Case{10, 0.25, 2},
                   Case{10, 0.35, 4}}) {
        Surface s(40, 10);
        bar(s, 2, 2, k.w, 2, k.frac, GREEN);
        int n = 0;
        for (int x = 2; x < 2 + k.w; ++x) n += s.get(x, 2) == GREEN;
        EXPECT_EQ(n, k.filled) << k.w << " " << k.frac;
        EXPECT_EQ(s.get(1, 1), BLACK);                          // border
        EXPECT_EQ(s.get(2 + k.w, 2 + 2), BLACK);
        if (k.filled < k.w) {
            EXPECT_EQ(s.get(1 + k.w, 2), Color(34, 30, 56));  // DARK body
        }
    }
    Surface s(40, 10);
    bar(s, 2, 2, 10, 4, 0.5, RED, BLUE, WHITE);
    EXPECT_EQ(s.get(1, 1), WHITE);
    EXPECT_EQ(s.get(2, 2), lighten(RED, 0.45));
    EXPECT_EQ(s.get(2, 3), RED);
    EXPECT_EQ(s.get(2, 5), darken(RED, 0.8));
    EXPECT_EQ(s.get(7, 2), darken(BLUE, 0.8));   // top row recoloured across the fill only
}

TEST(GfxBar, Ticks) {
    auto ticks = [](int w) {
        Surface s(40, 8);
        s.fill(WHITE);
        bar(s, 3, 2, w, 3, 0.5, GREEN);
        std::vector<int> at;
        for (int x = 3; x < 3 + w; ++x)
            if (s.get(x, 4) == Color(0, 0, 0)) at.push_back(x - 3);
        return at;
    };
    EXPECT_EQ(ticks(25), (std::vector<int>{6, 12, 18, 24}));
    EXPECT_EQ(ticks(24), (std::vector<int>{6, 12, 18}));
    EXPECT_EQ(ticks(23), (std::vector<int>{}));
}

TEST(GfxChecker, OffsetsAndClip) {
    auto pattern = [](int offset) {
        Surface s(40, 40);
        s.set_clip(Rect{0, 0, 30, 30});
        checker(s, Rect{4, 4, 20, 20}, WHITE, RED, 8, offset);
        EXPECT_EQ(s.clip(), (Rect{0, 0, 30, 30}));    // restored
        EXPECT_EQ(s.get(3, 4), Color(0, 0, 0));       // nothing outside the rect
        EXPECT_EQ(s.get(24, 10), Color(0, 0, 0));
        return s;
    };
    Surface a = pattern(0);
    EXPECT_EQ(a.get(4, 4), RED);
    EXPECT_EQ(a.get(11, 11), RED);
    EXPECT_EQ(a.get(12, 4), WHITE);
    EXPECT_EQ(a.get(12, 12), RED);
    Surface b = pattern(20);   // 20 mod 16 = 4: the grid starts at 0
    EXPECT_EQ(b.get(7, 7), RED);
    EXPECT_EQ(b.get(8, 7), WHITE);
    EXPECT_EQ(b.get(8, 8), RED);
    EXPECT_EQ(pattern(-12), b);   // -12 mod 16 = 4 as well
}

TEST(GfxDither, ParityFollowsSurfaceRows) {
    Surface s(10, 10);
    dither_rect(s, Rect{1, 3, 6, 2}, WHITE);
    // Row 3: (3 + 0) mod 2 = 1, so columns 2, 4, 6; row 4 columns 1, 3, 5.
    EXPECT_EQ(s.get(1, 3), Color(0, 0, 0));
    EXPECT_EQ(s.get(2, 3), WHITE);
    EXPECT_EQ(s.get(6, 3), WHITE);
    EXPECT_EQ(s.get(1, 4), WHITE);
    EXPECT_EQ(s.get(2, 4), Color(0, 0, 0));
    EXPECT_EQ(s.get(7, 4), Color(0, 0, 0));
    Surface p(10, 10);
    dither_rect(p, Rect{1, 3, 6, 2}, WHITE, 1);
    EXPECT_EQ(p.get(1, 3), WHITE);
}

TEST(GfxBigText, ScaleShadowAndAlignment) {
    // "Hi" is 7 wide; at scale 2 centred on 100 it starts at 93.
    Surface s(200, 40);
    big_text(s, "Hi", 100, 5, WHITE, 2, RED, Align::center);
    EXPECT_EQ(s.get(93, 5), WHITE);     // H's first column, row 0
    EXPECT_EQ(s.get(94, 6), WHITE);
    EXPECT_EQ(s.get(92, 5), Color(0, 0, 0));
    EXPECT_EQ(s.get(95, 7), RED);       // shadow, one unscaled pixel right and down
    Surface r(200, 40);
    big_text(r, "Hi", 100, 5, WHITE, 3, std::nullopt, Align::right);   // starts at 79
    EXPECT_EQ(r.get(79, 5), WHITE);
    EXPECT_EQ(r.get(78, 5), Color(0, 0, 0));
}

TEST(GfxBox, CornersAndLayers) {
    Surface a(20, 20, true);
    box(a, Rect{2, 2, 12, 10}, CREAM, BLACK, BLUE);
    EXPECT_EQ(a.get(2, 2).a, 0);                  // corners cleared, even over the shadow
    EXPECT_EQ(a.get(13, 11).a, 0);
    EXPECT_EQ(a.get(3, 2), BLACK);                // border
    EXPECT_EQ(a.get(4, 4), CREAM);
    EXPECT_EQ(a.get(5, 5), BLUE);                 // inner line (rect shrunk by 3)
    EXPECT_EQ(a.get(6, 6), CREAM);
    EXPECT_EQ(a.get(15, 13), Color(0, 0, 0));    // shadow
    Surface o(20, 20);
    o.fill(WHITE);
    box(o, Rect{2, 2, 12, 10}, CREAM, BLACK, std::nullopt, false);
    EXPECT_EQ(o.get(2, 2), Color(0, 0, 0));      // black corner on an opaque surface
    EXPECT_EQ(o.get(5, 5), CREAM);
    EXPECT_EQ(o.get(15, 13), WHITE);
}

}  // namespace
}  // namespace zt::gfx
