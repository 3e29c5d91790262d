// The two bitmap fonts: glyph tables, measuring, drawing and wrapping.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "shell/gfx.hpp"
#include "platform/mathx.hpp"
#include "platform/unicode.hpp"

namespace zt::gfx {

namespace {

// The main font: 7 rows (8 for g j p q y and the comma); widths 1 for i . ! : ',
// 2 for l ; ( ) [ ] and the comma, 3 for I j " -, 4 for c f k r s t < >, else 5.
constexpr GlyphDef FONT_GLYPHS[] = {
    {'A', ".###. #...# #...# ##### #...# #...# #...#"},
    {'B', "####. #...# #...# ####. #...# #...# ####."},
    {'C', ".###. #...# #.... #.... #.... #...# .###."},
    {'D', "###.. #..#. #...# #...# #...# #..#. ###.."},
    {'E', "##### #.... #.... ####. #.... #.... #####"},
    {'F', "##### #.... #.... ####. #.... #.... #...."},
    {'G', ".###. #...# #.... #.### #...# #...# .####"},
    {'H', "#...# #...# #...# ##### #...# #...# #...#"},
    {'I', "### .#. .#. .#. .#. .#. ###"},
    {'J', "....# ....# ....# ....# ....# #...# .###."},
    {'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...#"},
    {'L', "#.... #.... #.... #.... #.... #.... #####"},
    {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#"},
    {'N', "#...# #...# ##..# #.#.# #..## #...# #...#"},
    {'O', ".###. #...# #...# #...# #...# #...# .###."},
    {'P', "####. #...# #...# ####. #.... #.... #...."},
    {'Q', ".###. #...# #...# #...# #.#.# #..#. .##.#"},
    {'R', "####. #...# #...# ####. #.#.. #..#. #...#"},
    {'S', ".#### #.... #.... .###. ....# ....# ####."},
    {'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'U', "#...# #...# #...# #...# #...# #...# .###."},
    {'V', "#...# #...# #...# #...# #...# .#.#. ..#.."},
    {'W', "#...# #...# #...# #.#.# #.#.# #.#.# .#.#."},
    {'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...#"},
    {'Y', "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.."},
    {'Z', "##### ....# ...#. ..#.. .#... #.... #####"},
    {'0', ".###. #...# #..## #.#.# ##..# #...# .###."},
    {'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'2', ".###. #...# ....# ...#. ..#.. .#... #####"},
    {'3', ".###. #...# ....# ..##. ....# #...# .###."},
    {'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#."},
    {'5', "##### #.... ####. ....# ....# #...# .###."},
    {'6', "..##. .#... #.... ####. #...# #...# .###."},
    {'7', "##### ....# ...#. ..#.. .#... .#... .#..."},
    {'8', ".###. #...# #...# .###. #...# #...# .###."},
    {'9', ".###. #...# #...# .#### ....# ...#. .##.."},
    {'a', "..... ..... .###. ....# .#### #...# .####"},
    {'b', "#.... #.... ####. #...# #...# #...# ####."},
    {'c', ".... .... .### #... #... #... .###"},
    {'d', "....# ....# .#### #...# #...# #...# .####"},
    {'e', "..... ..... .###. #...# ##### #.... .###."},
    {'f', "..## .#.. #### .#.. .#.. .#.. .#.."},
    {'g', "..... ..... .#### #...# #...# .#### ....# .###."},
    {'h', "#.... #.... #.##. ##..# #...# #...# #...#"},
    {'i', "# . # # # # #"},
    {'j', "..# ... ..# ..# ..# ..# #.# .#."},
    {'k', "#... #... #..# #.#. ##.. #.#. #..#"},
    {'l', "#. #. #. #. #. #. .#"},
    {'m', "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.#"},
    {'n', "..... ..... #.##. ##..# #...# #...# #...#"},
    {'o', "..... ..... .###. #...# #...# #...# .###."},
    {'p', "..... ..... ####. #...# #...# ####. #.... #...."},
    {'q', "..... ..... .#### #...# #...# .#### ....# ....#"},
    {'r', ".... .... #.## ##.. #... #... #..."},
    {'s', ".... .... .### #... .##. ...# ###."},
    {'t', ".#.. .#.. #### .#.. .#.. .#.. ..##"},
    {'u', "..... ..... #...# #...# #...# #..## .##.#"},
    {'v', "..... ..... #...# #...# #...# .#.#. ..#.."},
    {'w', "..... ..... #...# #...# #.#.# #.#.# .#.#."},
    {'x', "..... ..... #...# .#.#. ..#.. .#.#. #...#"},
    {'y', "..... ..... #...# #...# #...# .#### ....# .###."},
    {'z', "..... ..... ##### ...#. ..#.. .#... #####"},
    {'.', ". . . . . . #"},
    {',', ".. .. .. .. .. .# .# #."},
    {'!', "# # # # # . #"},
    {'?', ".###. #...# ....# ...#. ..#.. ..... ..#.."},
    {':', ". . # . . # ."},
    {';', ".. .. .# .. .. .# #."},
    {'\'', "# # . . . . ."},
    {'-', "... ... ... ### ... ... ..."},
    {'+', "..... ..#.. ..#.. ##### ..#.. ..#.. ....."},
    {'/', "....# ....# ...#. ..#.. .#... #.... #...."},
    {'(', ".# #. #. #. #. #. .#"},
    {')', "#. .# .# .# .# .# #."},
    {'*', "..... ..#.. #.#.# .###. #.#.# ..#.. ....."},
    {'%', "##... ##..# ...#. ..#.. .#... #..## ...##"},
    {'&', ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#"},
    {'=', "..... ..... ##### ..... ##### ..... ....."},
    {'#', ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#."},
    {'<', "...# ..#. .#.. #... .#.. ..#. ...#"},
    {'>', "#... .#.. ..#. ...# ..#. .#.. #..."},
    {'_', "..... ..... ..... ..... ..... ..... #####"},
    {'$', "..#.. .#### #.#.. .###. ..#.# ####. ..#.."},
    {'[', "## #. #. #. #. #. ##"},
    {']', "## .# .# .# .# .# ##"},
    {'^', "..#.. .#.#. #...# ..... ..... ..... ....."},
    {'~', "..... ..... .#... #.#.# ...#. ..... ....."},
    {'"', "#.# #.# ... ... ... ... ..."},
    {'@', ".###. #...# #.### #.#.# #.### #.... .###."},
    {1, "..... .#.#. ##### ##### .###. ..#.. ....."},   // heart
    {2, "..#.. ..#.. ##### .###. .###. .#.#. #...#"},   // star
    {3, "#.... ##... ###.. ####. ###.. ##... #...."},   // right arrow
    {4, "..... ..... ##### .###. ..#.. ..... ....."},   // down arrow
};
static_assert(std::size(FONT_GLYPHS) == 93);

// The small font: capitals, digits and signs, all 3 by 5. Words must read at 1x, so
// letters that share both stems differ in where their ink sits, not by one pixel: M is
// heavy at the top, H has its bar in the middle, W is heavy at the bottom, U is a cup
// and N is open at the top right like a small n. 2 is round where Z is flat, 8 is
// pinched where B and 0 are not, K has its arms where H and X have none, and # leaves
// its middle row open so it is never an H.
constexpr GlyphDef TINY_GLYPHS[] = {
    {'0', "### #.# #.# #.# ###"},
    {'1', ".#. ##. .#. .#. ###"},
    {'2', ".#. #.# ..# .#. ###"},
    {'3', "##. ..# .#. ..# ##."},
    {'4', "..# .## #.# ### ..#"},
    {'5', "### #.. ##. ..# ##."},
    {'6', ".## #.. ### #.# ###"},
    {'7', "### ..# ..# .#. .#."},
    {'8', "### #.# .#. #.# ###"},
    {'9', "### #.# ### ..# ##."},
    {'A', ".#. #.# ### #.# #.#"},
    {'B', "##. #.# ##. #.# ##."},
    {'C', ".## #.. #.. #.. .##"},
    {'D', "##. #.# #.# #.# ##."},
    {'E', "### #.. ##. #.. ###"},
    {'F', "### #.. ##. #.. #.."},
    {'G', ".## #.. #.# #.# .##"},
    {'H', "#.# #.# ### #.# #.#"},
    {'I', "### .#. .#. .#. ###"},
    {'J', "..# ..# ..# #.# .#."},
    {'K', "#.# ##. #.. ##. #.#"},
    {'L', "#.. #.. #.. #.. ###"},
    {'M', "### ### #.# #.# #.#"},
    {'N', "##. #.# #.# #.# #.#"},
    {'O', ".#. #.# #.# #.# .#."},
    {'P', "##. #.# ##. #.. #.."},
    {'Q', ".#. #.# #.# ##. .##"},
    {'R', "##. #.# ##. #.# #.#"},
    {'S', ".## #.. .#. ..# ##."},
    {'T', "### .#. .#. .#. .#."},
    {'U', "#.# #.# #.# #.# ###"},
    {'V', "#.# #.# #.# .#. .#."},
    {'W', "#.# #.# ### ### ###"},
    {'X', "#.# #.# .#. #.# #.#"},
    {'Y', "#.# #.# .#. .#. .#."},
    {'Z', "### ..# .#. #.. ###"},
    {'/', "..# ..# .#. #.. #.."},
    {'-', "... ... ### ... ..."},
    {'+', "... .#. ### .#. ..."},
    {':', "... .#. ... .#. ..."},
    {'.', "... ... ... ... .#."},
    {'!', ".#. .#. .#. ... .#."},
    {'?', "##. ..# .#. ... .#."},
    {'%', "#.# ..# .#. #.. #.#"},
    {'(', "..# .#. .#. .#. ..#"},
    {')', "#.. .#. .#. .#. #.."},
    {'\'', ".#. .#. ... ... ..."},
    {'*', "... #.# .#. #.# ..."},
    {'$', ".## ##. .#. .## ##."},
    {'=', "... ### ... ### ..."},
    {'>', "#.. .#. ..# .#. #.."},
    {'<', "..# .#. #.. .#. ..#"},
    {'#', "#.# ### ... ### #.#"},
};
static_assert(std::size(TINY_GLYPHS) == 53);

// Pictures of the combining marks an accented Latin letter is drawn with, widest first:
// the first no wider than the letter is centred on it. A mark above takes the two blank
// rows over a small letter (slanted marks reach down to it, dots keep a row clear); a
// mark below takes the descender row under a letter without one. Marks without a picture
// (hooks, horns, marks under a descender) are left out and the letter drawn plain.
struct MarkDef {
    char32_t mark;
    bool above;
    const char* pictures[3];   // widest first, unused ones null
};
constexpr MarkDef MARKS[] = {
    {0x0300, true, {"#.. .#."}},                              // grave
    {0x0301, true, {"..# .#."}},                              // acute
    {0x0302, true, {".#. #.#"}},                              // circumflex
    {0x0303, true, {".##.# #..#.", ".#.# #.#.", ".## ##."}},  // tilde
    {0x0304, true, {"### ..."}},                              // macron
    {0x0306, true, {"#...# .###.", "#.# .#."}},               // breve
    {0x0307, true, {"# ."}},                                  // dot above
    {0x0308, true, {"#.# ..."}},                              // diaeresis
    {0x030A, true, {"### #.#"}},                              // ring
    {0x030B, true, {"..#.# .#.#.", ".#.# #.#."}},             // double acute
    {0x030C, true, {"#.# .#."}},                              // caron
    {0x0323, false, {"#"}},                                   // dot below
    {0x0326, false, {"#"}},                                   // comma below
    {0x0327, false, {"#"}},                                   // cedilla
    {0x0328, false, {"...#.", "..#", "#"}},                   // ogonek, to the right
};

std::vector<std::string> mark_rows(const char* picture) {
    std::vector<std::string> rows;
    for (std::string_view r : split(picture, ' ')) rows.emplace_back(r);
    return rows;
}

// Lays the picture of one mark on a copy of a letter; false when no picture fits.
bool put_mark(GlyphMask& m, char32_t mark, int height, int line_rows) {
    const MarkDef* def = nullptr;
    for (const MarkDef& d : MARKS)
        if (d.mark == mark) def = &d;
    if (!def) return false;
    int top = 0;
    if (def->above) {
        // Room over the letter: its two top rows are blank.
        if (m.height() < 2 || m.rows[0].find('#') != std::string::npos || m.rows[1].find('#') != std::string::npos)
            return false;
    } else {
        // Room under it: the line keeps a descender row the letter does not use.
        if (m.height() != height || line_rows <= height) return false;
        top = height;
        m.rows.emplace_back(std::size_t(m.width), '.');
    }
    for (const char* picture : def->pictures) {
        if (!picture) break;
        const std::vector<std::string> rows = mark_rows(picture);
        const int w = static_cast<int>(rows[0].size());
        if (w > m.width) continue;
        const int left = (m.width - w) / 2;
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (int x = 0; x < w; ++x)
                if (rows[y][std::size_t(x)] == '#') m.rows[std::size_t(top) + y][std::size_t(left + x)] = '#';
        return true;
    }
    if (!def->above) m.rows.pop_back();
    return false;
}

// The capital of a character, for the few letters whose capital the fonts hold:
// ASCII, plus dotless i and long s, whose capitals are I and S.
char32_t upper(char32_t ch) {
    if (ch >= U'a' && ch <= U'z') return ch - U'a' + U'A';
    if (ch == U'\u0131') return U'I';
    if (ch == U'\u017F') return U'S';
    return ch;
}

}  // namespace

BitmapFont::BitmapFont(std::span<const GlyphDef> glyphs, int height_, int space_, int line_h_,
                       bool upper_only_, int gap_)
    : height(height_), space(space_), line_h(line_h_), upper_only(upper_only_), gap(gap_) {
    for (const GlyphDef& g : glyphs) {
        GlyphMask m;
        for (std::string_view r : split(g.rows, ' ')) m.rows.emplace_back(r);
        for (const auto& r : m.rows) m.width = std::max(m.width, static_cast<int>(r.size()));
        masks[g.ch] = std::move(m);
    }
    if (!masks.count(U'?')) throw std::invalid_argument("a bitmap font needs a \"?\" glyph");
    int line_rows = height;
    for (const auto& [ch, m] : masks) line_rows = std::max(line_rows, m.height());
    for (const LatinLetter& l : LATIN_LETTERS) {
        const char32_t base = upper_only ? upper(char32_t(l.base)) : char32_t(l.base);
        auto it = masks.find(base);
        if (it == masks.end()) continue;
        GlyphMask m = it->second;
        bool marked = false;
        if (l.above) marked = put_mark(m, l.above, height, line_rows);
        if (l.below) marked = put_mark(m, l.below, height, line_rows) || marked;
        if (marked) composed.emplace(l.cp, std::move(m));
    }
}

char32_t BitmapFont::norm(char32_t ch) const {
    if (upper_only) ch = upper(ch);
    if (ch == U' ' || masks.count(ch) || composed.count(ch)) return ch;
    const char32_t up = upper(ch);
    if (masks.count(up)) return up;
    if (const LatinLetter* l = latin_letter(ch)) {
        const char32_t base = upper_only ? upper(char32_t(l->base)) : char32_t(l->base);
        if (masks.count(base)) return base;
    }
    return U'?';
}

bool BitmapFont::draws(char32_t ch) const { return ch == U'?' || norm(ch) != U'?'; }

const GlyphMask& BitmapFont::mask(char32_t ch) const {
    auto it = composed.find(ch);
    return it != composed.end() ? it->second : masks.at(ch);
}

int BitmapFont::char_w(char32_t ch) const {
    char32_t c = norm(ch);
    if (c == U' ') return space;
    return mask(c).width + gap;
}

int BitmapFont::width(std::string_view text) const {
    std::vector<char32_t> cps = utf8_decode(text);
    if (cps.empty()) return 0;
    int w = 0;
    for (char32_t ch : cps) w += char_w(ch);
    return w - gap;
}

const Image& BitmapFont::glyph(char32_t ch, Color color) const {
    const std::uint64_t key = (std::uint64_t(ch) << 32) | pack(color);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const GlyphMask& m = mask(ch);
    Surface s(m.width, m.height(), true);
    for (int y = 0; y < m.height(); ++y) {
        const std::string& r = m.rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < static_cast<int>(r.size()); ++x)
            if (r[static_cast<std::size_t>(x)] == '#') s.set_unchecked(x, y, color);
    }
    return cache.emplace(key, std::make_shared<const Surface>(std::move(s))).first->second;
}

int BitmapFont::draw(Surface& surf, std::string_view text, int x, int y, Color color,
                     std::optional<Color> shadow, Align align) const {
    // Positions in 64 bits: text placed near the int limits runs off the surface
    // instead of wrapping around.
    using i64 = std::int64_t;
    const int w = width(text);
    i64 start = x;
    if (align == Align::center) start = x - floordiv(i64(w), i64(2));
    else if (align == Align::right) start = i64(x) - w;
    const std::vector<char32_t> cps = utf8_decode(text);
    auto line = [&](i64 lx, i64 ly, Color c) {
        for (char32_t ch : cps) {
            char32_t n = norm(ch);
            if (n == U' ') {
                lx += space;
                continue;
            }
            const Image& img = glyph(n, c);
            surf.blit(*img, sat_int(lx), sat_int(ly));
            lx += img->width() + gap;
        }
    };
    if (shadow) line(start + 1, i64(y) + 1, *shadow);
    line(start, y, color);
    return sat_int(start + w);
}

std::vector<std::string> BitmapFont::wrap(std::string_view text, int max_w) const {
    std::vector<std::string> lines;
    for (std::string_view para : split(text, '\n')) {
        std::string cur;
        for (std::string_view word : split(para, ' ')) {
            std::string trial = cur.empty() ? std::string(word) : cur + " " + std::string(word);
            if (width(trial) <= max_w) {
                cur = std::move(trial);
            } else {
                if (!cur.empty()) lines.push_back(cur);
                cur = word;
            }
        }
        lines.push_back(cur);
    }
    return lines;
}

BitmapFont& main_font() {
    static BitmapFont font(FONT_GLYPHS, 7, 3, 10);
    return font;
}

BitmapFont& tiny_font() {
    static BitmapFont font(TINY_GLYPHS, 5, 2, 7, true);
    return font;
}

}  // namespace zt::gfx
