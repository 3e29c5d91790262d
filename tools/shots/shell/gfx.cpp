// The drawing kit and the fonts.
// palette.png (also written as kit.png): the 30 palette swatches with their letters,
//   every window theme, bars, checkerboards, dither, the pointer in both bob states,
//   a sprite plain / shaded / outlined / as a silhouette, boxes and big text x2 and x3.
// fonts.png: every glyph of both fonts at 1x and at 4x, sample sentences, a wrapped
//   paragraph in a window and the three alignments. Both sheets are written at 2x.
#include <string>

#include "shell/gfx.hpp"
#include "platform/draw.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shots.hpp"

using namespace zt;
using namespace zt::gfx;

namespace {

std::uint64_t clock_still() { return 0; }
std::uint64_t clock_bob() { return 260; }

const Rows SLIME = {
    ".....000000.....",
    "...00gggggg00...",
    "..0gggggggggg0..",
    ".0gggwwggggggg0.",
    ".0ggwwgggggggg0.",
    "0gggggg0gg0gggg0",
    "0gggggg0gg0gggg0",
    "0gggggggggggggG0",
    "0gggggkgggkggGG0",
    "0ggggggg00gggGG0",
    ".0gggggggggggG0.",
    ".0GggggggggGGG0.",
    "..00GGGGGGGG00..",
    "....00000000....",
};

const Rows HERO = {
    "....0000....",
    "...0NNNN0...",
    "..0NNNNNN0..",
    "..0ssssss0..",
    "..0s0ss0s0..",
    "..0ssssss0..",
    "...0ssss0...",
    "..0rrrrrr0..",
    ".0srrrrrrs0.",
    ".0s0rrrr0s0.",
    "...0bbbb0...",
    "...0b00b0...",
    "...0N00N0...",
    "....0..0....",
};

void label(Surface& s, int x, int y, std::string_view t) { tiny(s, t, x, y, LIGHT); }

}  // namespace

ZT_SHOT(gfx) {
    // ---- kit sheet -------------------------------------------------------------
    Surface k(384, 216);
    k.fill(NAVY);

    // Palette swatches, two rows of 15, letters in FONT (lower case matters).
    label(k, 4, 3, "PALETTE");
    for (int i = 0; i < 30; ++i) {
        const int x = 4 + (i % 15) * 25, y = 11 + (i / 15) * 24;
        k.fill(Color(0, 0, 0), Rect{x - 1, y - 1, 14, 14});
        k.fill(C(PAL_LETTERS[std::size_t(i)]), Rect{x, y, 12, 12});
        text(k, std::string(1, PAL_LETTERS[std::size_t(i)]), x + 15, y + 3, WHITE);
    }

    // Window themes and the too-small window.
    label(k, 4, 62, "WINDOWS");
    const char* themes[] = {"cream", "blue", "dark", "red", "gold"};
    for (int i = 0; i < 5; ++i) {
        const Rect r{4 + i * 64, 70, 58, 34};
        window(k, r, themes[i]);
        const Color ink = (i == 0 || i == 4) ? BLACK : WHITE;
        text(k, themes[i], r.x + 8, r.y + 8, ink);
        text(k, "Ok?", r.x + 8, r.y + 19, ink);
    }
    window(k, Rect{326, 70, 7, 34}, "red");
    window(k, Rect{340, 70, 40, 14}, "dark", false);

    // Bars.
    label(k, 4, 110, "BARS");
    const double fracs[] = {0.0, 0.25, 0.5, 0.75, 1.0};
    for (int i = 0; i < 5; ++i) bar(k, 5 + i * 34, 119, 30, 4, fracs[i], GREEN);
    bar(k, 5, 128, 23, 5, 0.6, RED);
    bar(k, 34, 128, 24, 5, 0.6, YELLOW);
    bar(k, 64, 128, 25, 5, 0.6, CYAN);
    bar(k, 95, 128, 40, 2, 0.5, ORANGE, LIGHT, WHITE);
    bar(k, 141, 128, 40, 6, 0.33, PINK, BLUE);

    // Checkerboards and dither.
    label(k, 190, 110, "CHECKER DITHER");
    checker(k, Rect{190, 118, 40, 24}, Color(30, 70, 70), Color(36, 84, 84));
    checker(k, Rect{234, 118, 40, 24}, Color(90, 30, 60), Color(110, 40, 76), 4, -3);
    k.fill(BLUE, Rect{278, 118, 40, 24});
    dither_rect(k, Rect{278, 118, 40, 24}, Color(0, 0, 0));
    dither_rect(k, Rect{322, 118, 28, 24}, YELLOW, 1);

    // Pointers, still and bobbed, in three colours.
    label(k, 354, 110, "PTR");
    k.fill(CREAM, Rect{354, 118, 26, 24});
    set_millis_clock(clock_still);
    cursor_arrow(k, 356, 120);
    cursor_arrow(k, 356, 131, RED);
    set_millis_clock(clock_bob);
    cursor_arrow(k, 367, 120);
    cursor_arrow(k, 367, 131, YELLOW);
    set_millis_clock(nullptr);

    // Sprites: plain, shaded, outlined, silhouette, scaled.
    label(k, 4, 148, "SPRITES");
    k.fill(Color(120, 160, 220), Rect{4, 156, 150, 56});
    k.blit(*sprite(SLIME), 8, 160);
    k.blit(*shaded_sprite(SLIME), 28, 160);
    k.blit(outline_surface(*shaded_sprite(SLIME), WHITE, true), 47, 159);
    k.blit(silhouette(*shaded_sprite(SLIME), Color(0, 0, 0, 120)), 68, 160);
    k.blit(*sprite(HERO), 8, 180);
    k.blit(*shaded_sprite(HERO), 24, 180);
    k.blit(*sprite(flip_rows(HERO)), 40, 180);
    k.blit(*shaded_sprite(recolor(HERO, {{'r', 'p'}, {'b', 'G'}, {'N', 'y'}})), 56, 180);
    k.blit(scaled(*shaded_sprite(SLIME), 2), 90, 172 - 16);

    // Boxes and big text.
    box(k, Rect{160, 156, 40, 24});
    box(k, Rect{206, 156, 40, 24}, YELLOW, BLACK, RED);
    text(k, "BOX", 171, 164);
    big_text(k, "YOU WIN!", 316, 150, YELLOW, 2, BLACK, Align::center);
    big_text(k, "VS", 222, 184, YELLOW, 3, BLACK, Align::center);
    big_text(k, "HEADS!", 378, 190, WHITE, 2, RED, Align::right);
    big_text(k, "x2", 160, 196, CYAN);

    Surface k2 = scale_by(k, 2);
    write_png(k2, out_dir + "/palette.png");
    write_png(k2, out_dir + "/kit.png");
    // Windows, bars and pointers at 6x, to judge single pixels.
    write_png(scale_by(crop(k, Rect{0, 66, 132, 78}), 6), out_dir + "/kit_zoom.png");

    // ---- fonts sheet -----------------------------------------------------------
    Surface f(384, 480);
    f.fill(Color(40, 44, 70));
    const std::string font_chars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 abcdefghijklmnopqrstuvwxyz "
        ".,!?:;'-+/()*%&=#<>_$[]^~\"@ \x01\x02\x03\x04";
    const std::string tiny_chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 /-+:.!?%()'*$=><#";

    // Every glyph at 1x on a light strip.
    f.fill(CREAM, Rect{0, 0, 384, 76});
    label(f, 4, 2, "FONT 1X");
    text(f, "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", 4, 10);
    text(f, "abcdefghijklmnopqrstuvwxyz", 4, 21);
    text(f, ".,!?:;'-+/()*%&=#<>_$[]^~\"@ \x01 \x02 \x03 \x04", 4, 32);
    text(f, "The quick brown fox jumps over the lazy dog.", 4, 44);
    text(f, "Jimmy's 30-card deck: 12 bits, 3 cheats (97%)!", 4, 55, RED);
    tiny(f, "TINY 1X: " + tiny_chars, 4, 67, BLUE);

    // On dark, with shadows, as the screens use them.
    text(f, "HP 60/60  Bit: ready  \x02 RARE \x02", 4, 80, WHITE, BLACK);
    text(f, "Cards added to your collection!", 200, 80, YELLOW, BLACK);
    tiny(f, "JUMP BASIC  12/30  YOU OWN 3", 4, 92, LIGHT, BLACK);
    tiny(f, "weakness: fire +10  retreat 1", 200, 92, YELLOW, BLACK);

    // Every glyph at 4x, each on a cell as wide as its glyph.
    auto grid = [&](const BitmapFont& font, const std::string& chars, int x0, int y0, int cell_h) {
        int x = x0, y = y0;
        for (char ch : chars) {
            if (ch == ' ') continue;
            const char32_t n = font.norm(static_cast<unsigned char>(ch));
            const GlyphMask& m = font.masks.at(n);
            const int w = m.width * 4;
            if (x + w > 380) {
                x = x0;
                y += cell_h;
            }
            f.fill(Color(60, 66, 100), Rect{x, y, w, font.height * 4});
            f.blit(scale_by(*font.glyph(n, WHITE), 4), x, y);
            x += w + 4;
        }
        return y + cell_h;
    };
    label(f, 4, 102, "FONT 4X");
    int y = grid(FONT, font_chars, 4, 110, 36);
    label(f, 4, y, "TINY 4X");
    y = grid(TINY, tiny_chars, 4, y + 8, 24);

    // A wrapped paragraph in a dialog-like window, and the alignments.
    const std::string para =
        "Welcome to Pixelbrook! Cards, tokens and trades await.\n\nPress Z to go on, "
        "or X to stop; a word like extraordinarily-long-word never splits.";
    window(f, Rect{4, y + 2, 200, 80});
    int ly = y + 9;
    for (const std::string& line : FONT.wrap(para, 184)) {
        text(f, line, 12, ly);
        ly += 12;
    }
    FONT.draw(f, std::string(1, ARROW_DOWN), 190, y + 70, RED);
    const int ax = 296;
    draw_line(f, ax, y + 2, ax, y + 64, RED);
    text(f, "left aligned", ax, y + 6, WHITE);
    text(f, "centred text", ax, y + 18, WHITE, std::nullopt, Align::center);
    text(f, "right aligned", ax, y + 30, WHITE, std::nullopt, Align::right);
    tiny(f, "tiny centred", ax, y + 44, CYAN, BLACK, Align::center);
    big_text(f, "Big", ax, y + 52, ORANGE, 2, BLACK, Align::right);

    write_png(scale_by(f, 2), out_dir + "/fonts.png");
    // The 1x samples at 4x, to judge single pixels.
    write_png(scale_by(crop(f, Rect{0, 0, 192, 100}), 4), out_dir + "/fonts_zoom_left.png");
    write_png(scale_by(crop(f, Rect{192, 0, 192, 100}), 4), out_dir + "/fonts_zoom_right.png");
}
