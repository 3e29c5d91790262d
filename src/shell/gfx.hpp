#pragma once
// The pixel-art kit: the 30-letter palette and named colours, images from rows of
// palette letters (plain, cached, auto-shaded, recoloured, outlined), the colour
// functions, the interface widgets (windows, pointer, bars, checkerboards, dither,
// big text, boxes) and the two bitmap fonts FONT and TINY.
//
// Images handed out are shared and immutable: copy one before drawing on it.
// Every cache here is process-wide and kept for the run.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/surface.hpp"
#include "platform/transform.hpp"

namespace zt::gfx {

using Rows = std::vector<std::string>;            // one string per pixel row
using Image = std::shared_ptr<const Surface>;     // shared, never drawn on

// ---- colours ---------------------------------------------------------------

inline constexpr Color BLACK{18, 14, 30};         // the outline "0", also the text colour
inline constexpr Color DARK{58, 54, 84};
inline constexpr Color GRAY{118, 116, 142};
inline constexpr Color LIGHT{192, 192, 210};
inline constexpr Color WHITE{255, 255, 255};
inline constexpr Color RED{236, 50, 66};
inline constexpr Color ORANGE{255, 142, 40};
inline constexpr Color YELLOW{255, 224, 56};
inline constexpr Color GREEN{52, 184, 84};
inline constexpr Color CYAN{90, 222, 255};
inline constexpr Color BLUE{44, 112, 240};
inline constexpr Color PURPLE{176, 86, 236};
inline constexpr Color PINK{255, 124, 194};
inline constexpr Color CREAM{255, 246, 222};
inline constexpr Color NAVY{24, 22, 58};
inline constexpr Color MISSING{255, 0, 255};      // a letter no palette knows

// A letter -> colour map. Constexpr so PAL needs no start-up code; build others
// with an initializer list {{'h', hair}, {'e', eyes}} or by copying and set().
struct Palette {
    std::array<Color, 256> colors{};
    std::array<bool, 256> known{};

    constexpr Palette() = default;
    constexpr Palette(std::initializer_list<std::pair<char, Color>> entries) {
        for (const auto& [letter, c] : entries) set(letter, c);
    }
    constexpr void set(char letter, Color c) {
        colors[static_cast<unsigned char>(letter)] = c;
        known[static_cast<unsigned char>(letter)] = true;
    }
    constexpr bool contains(char letter) const { return known[static_cast<unsigned char>(letter)]; }
    constexpr const Color* find(char letter) const {
        return contains(letter) ? &colors[static_cast<unsigned char>(letter)] : nullptr;
    }
    // The colour of a letter; MISSING when this palette lacks it.
    constexpr Color get(char letter) const {
        const Color* c = find(letter);
        return c ? *c : MISSING;
    }
    constexpr bool empty() const {
        for (bool k : known)
            if (k) return false;
        return true;
    }
    constexpr bool operator==(const Palette&) const = default;
};

// The palette letters in table order.
inline constexpr std::string_view PAL_LETTERS = "0123wrRoOyYlgGcbBpPkKsSdnNtTmM";

inline constexpr Palette PAL{
    {'0', {18, 14, 30}},    // outline, near-black
    {'1', {58, 54, 84}},    // dark slate
    {'2', {118, 116, 142}}, // grey
    {'3', {192, 192, 210}}, // light grey
    {'w', {255, 255, 255}}, // white
    {'r', {236, 50, 66}},   // red
    {'R', {150, 22, 52}},   // dark red
    {'o', {255, 142, 40}},  // orange
    {'O', {184, 82, 22}},   // dark orange
    {'y', {255, 224, 56}},  // yellow
    {'Y', {206, 152, 20}},  // dark yellow
    {'l', {156, 234, 64}},  // lime
    {'g', {52, 184, 84}},   // green
    {'G', {22, 112, 62}},   // dark green
    {'c', {90, 222, 255}},  // cyan
    {'b', {44, 112, 240}},  // blue
    {'B', {32, 40, 140}},   // dark blue
    {'p', {176, 86, 236}},  // purple
    {'P', {92, 32, 142}},   // dark purple
    {'k', {255, 124, 194}}, // pink
    {'K', {202, 60, 132}},  // dark pink
    {'s', {255, 204, 156}}, // skin
    {'S', {222, 150, 102}}, // dark skin
    {'d', {150, 92, 58}},   // brown
    {'n', {150, 92, 50}},   // brown (warmer)
    {'N', {88, 50, 30}},    // dark brown
    {'t', {234, 194, 122}}, // tan
    {'T', {178, 136, 76}},  // dark tan
    {'m', {64, 236, 196}},  // mint
    {'M', {24, 150, 140}},  // teal
};

// The PAL colour of a letter (MISSING for an unknown one).
constexpr Color C(char letter) { return PAL.get(letter); }

// Colour functions: the result is opaque RGB; alpha of the input is ignored.
Color lighten(Color c, double k = 0.34);   // warm highlight
Color darken(Color c, double k = 0.72);    // cool shadow; black darkens to (0, 0, 14)
Color mix(Color a, Color b, double t);     // a + (b - a) * t per channel

// ---- window themes ----------------------------------------------------------

struct WindowTheme {
    std::string_view name;
    Color fill, frame, light, dark, top;
};

inline constexpr std::array<WindowTheme, 5> WINDOW_THEMES{{
    // name     fill              frame             light             dark              top
    {"cream", {255, 248, 230}, {70, 98, 214},   {150, 176, 255}, {30, 40, 120},  {255, 253, 244}},
    {"blue",  {30, 40, 104},   {96, 128, 246},  {176, 198, 255}, {30, 34, 110},  {40, 52, 128}},
    {"dark",  {20, 18, 46},    {124, 82, 214},  {196, 160, 255}, {54, 30, 104},  {30, 26, 64}},
    {"red",   {104, 18, 40},   {236, 84, 84},   {255, 170, 150}, {110, 20, 40},  {128, 28, 52}},
    {"gold",  {255, 248, 226}, {226, 160, 30},  {255, 226, 120}, {130, 80, 10},  {255, 253, 240}},
}};

// The theme of that name; an unknown name gives "cream".
const WindowTheme& window_theme(std::string_view name);

// ---- images from rows -------------------------------------------------------

// Rows to an alpha image. Letters are looked up in pal (an empty palette means PAL),
// then PAL, then MISSING; "." and " " are transparent. scale enlarges by a whole
// factor, nearest neighbour. With a non-empty key the result is cached under
// (key, scale) and later calls with that key and scale return it whatever the rows.
Image sprite(const Rows& rows, const Palette& pal = PAL, int scale = 1, std::string_view key = {});
// Like sprite at scale 1 with light on the silhouette's top/left edges and shade on
// its bottom/right ones; always cached by the content of (rows, pal, outline_char).
// Hashes every row per call: callers drawing every frame keep the returned image.
Image shaded_sprite(const Rows& rows, const Palette& pal = PAL, char outline_char = '0');
// Every character that mapping holds replaced by its value (one lookup per pixel).
Rows recolor(const Rows& rows, const std::map<char, char>& mapping);
// The picture mirrored left to right: short rows are padded with "." to the
// picture's width first, so the result is the mirror of what sprite draws.
Rows flip_rows(const Rows& rows);

// ---- images from images ------------------------------------------------------

Surface scaled(const Surface& s, int k);                 // k times larger, nearest
// silhouette(surf, color): every pixel in color, own alpha kept. The platform's
// function is exactly that; naming it here keeps calls free of ADL ambiguity.
using zt::silhouette;
// One pixel larger on every side, a solid outline around the pixels of alpha > 1
// (4 directions, or 8 with diagonal), the picture on top at (1, 1).
Surface outline_surface(const Surface& s, Color color = BLACK, bool diagonal = false);

// ---- interface widgets -------------------------------------------------------

enum class Align { left, center, right };

// The bevelled window; an unknown theme draws as "cream"; below 8 wide or high
// only the fill.
void window(Surface& surf, const Rect& rect, std::string_view theme = "cream", bool shadow = true);
// The menu pointer (FONT character 3) with a shadow, bobbing 1 px right every
// other 260 ms of the millisecond clock.
void cursor_arrow(Surface& surf, int x, int y, Color color = BLACK);
void bar(Surface& surf, int x, int y, int w, int h, double frac, Color fg, Color bg = DARK,
         Color border = BLACK);
// Drawn inside rect only; the offset slides the pattern (negative ones too).
void checker(Surface& surf, const Rect& rect, Color c1, Color c2, int size = 8, int offset = 0);
// Every second pixel of rect, aligned to the surface's rows and columns.
void dither_rect(Surface& surf, const Rect& rect, Color color, int phase = 0);
// FONT text enlarged by scale; the shadow sits one unscaled pixel right and down.
void big_text(Surface& surf, std::string_view s, int x, int y, Color color, int scale = 2,
              std::optional<Color> shadow = std::nullopt, Align align = Align::left);
// FONT.draw and TINY.draw as plain functions.
int text(Surface& surf, std::string_view s, int x, int y, Color color = BLACK,
         std::optional<Color> shadow = std::nullopt, Align align = Align::left);
int tiny(Surface& surf, std::string_view s, int x, int y, Color color = BLACK,
         std::optional<Color> shadow = std::nullopt, Align align = Align::left);
// A plain chunky box with a (0, 0, 0) drop shadow, a border, a fill, an optional
// inner outline and cut corners.
void box(Surface& surf, const Rect& rect, Color fill = CREAM, Color border = BLACK,
         std::optional<Color> inner = std::nullopt, bool shadow = true);

// The millisecond clock that blinking and bobbing follow. The app points it at the
// platform's clock; tests and shots fix it. Until set it counts from start-up.
using MillisClock = std::uint64_t (*)();
void set_millis_clock(MillisClock clock);   // nullptr restores the default
std::uint64_t millis();

// ---- bitmap fonts -------------------------------------------------------------

// Special characters of FONT (write "\x03" "Back", not "\x03Back": hex escapes are greedy).
inline constexpr char HEART = '\x01';
inline constexpr char STAR = '\x02';
inline constexpr char ARROW_RIGHT = '\x03';
inline constexpr char ARROW_DOWN = '\x04';

// One glyph of a table: "#"/"." rows, top first, joined by single blanks.
struct GlyphDef {
    char32_t ch;
    const char* rows;
};

struct GlyphMask {
    int width = 0;
    std::vector<std::string> rows;   // "#" ink, "." none
    int height() const { return static_cast<int>(rows.size()); }
};

// Text is UTF-8 and is measured, drawn and wrapped by code point.
class BitmapFont {
public:
    BitmapFont(std::span<const GlyphDef> glyphs, int height, int space, int line_h,
               bool upper_only = false, int gap = 1);

    std::map<char32_t, GlyphMask> masks;
    // Accented Latin letters drawn as their base letter's glyph with the mark on it, for
    // the marks that fit its box; made once at construction. An accented letter not
    // here draws as its plain base letter.
    std::map<char32_t, GlyphMask> composed;
    int height;        // nominal glyph height, for callers
    int space;         // advance of a blank (no gap added)
    int line_h;        // nominal line step, for callers
    bool upper_only;
    int gap;           // pixels between glyphs
    // (code point, colour) -> glyph image. Never emptied: pass a fixed set of colours.
    mutable std::unordered_map<std::uint64_t, Image> cache;

    // The character actually drawn for ch: itself, its capital, its accented picture,
    // its plain base letter, or "?".
    char32_t norm(char32_t ch) const;
    // Whether ch shows as something better than the "?" of a missing glyph.
    bool draws(char32_t ch) const;
    // The picture of an already normalised character (a table glyph or a composed one).
    const GlyphMask& mask(char32_t ch) const;
    int char_w(char32_t ch) const;
    int width(std::string_view text) const;
    // One line, top at y; returns the x where the text ends (aligned start + width).
    int draw(Surface& surf, std::string_view text, int x, int y, Color color = BLACK,
             std::optional<Color> shadow = std::nullopt, Align align = Align::left) const;
    std::vector<std::string> wrap(std::string_view text, int max_w) const;
    // The cached image of one already normalised character in one colour.
    const Image& glyph(char32_t ch, Color color) const;
};

// The fonts are built on first use, so tables in other files may use them at start-up.
BitmapFont& main_font();
BitmapFont& tiny_font();
inline BitmapFont& FONT = main_font();   // 5x7 letters in both cases, descenders to 8
inline BitmapFont& TINY = tiny_font();   // 3x5 capitals, digits and signs

}  // namespace zt::gfx
