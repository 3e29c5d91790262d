#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <string>

#include "shell/gfx.hpp"
#include "platform/unicode.hpp"

namespace zt::gfx {
namespace {

const std::string FONT_CHARS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz"
    ".,!?:;'-+/()*%&=#<>_$[]^~\"@\x01\x02\x03\x04";
const std::string TINY_CHARS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ/-+:.!?%()'*$=><#";

int font_width(char ch) {
    if (std::string("i.!:'").find(ch) != std::string::npos) return 1;
    if (std::string("l;()[],").find(ch) != std::string::npos) return 2;
    if (std::string("Ij\"-").find(ch) != std::string::npos) return 3;
    if (std::string("cfkrst<>").find(ch) != std::string::npos) return 4;
    return 5;
}

std::set<char32_t> keys(const BitmapFont& f) {
    std::set<char32_t> out;
    for (const auto& [ch, m] : f.masks) out.insert(ch);
    return out;
}

// Ink bounds of a drawn surface: leftmost and rightmost column holding colour c.
std::pair<int, int> ink_columns(const Surface& s, Color c) {
    int lo = -1, hi = -1;
    for (int x = 0; x < s.width(); ++x)
        for (int y = 0; y < s.height(); ++y)
            if (s.get(x, y) == c) {
                if (lo < 0) lo = x;
                hi = x;
            }
    return {lo, hi};
}

Surface drawn(const BitmapFont& f, std::string_view text) {
    Surface s(80, 12);
    f.draw(s, text, 1, 1, WHITE);
    return s;
}

TEST(Fonts, EveryGlyphHasItsWidthAndHeight) {
    EXPECT_EQ(FONT.masks.size(), 93u);
    std::set<char32_t> want;
    for (char ch : FONT_CHARS) want.insert(static_cast<unsigned char>(ch));
    EXPECT_EQ(keys(FONT), want);
    for (char ch : FONT_CHARS) {
        const GlyphMask& m = FONT.masks.at(static_cast<unsigned char>(ch));
        const bool desc = std::string("gjpqy,").find(ch) != std::string::npos;
        EXPECT_EQ(m.width, font_width(ch)) << "glyph " << int(ch);
        EXPECT_EQ(m.height(), desc ? 8 : 7) << "glyph " << int(ch);
        for (const auto& r : m.rows) {
            EXPECT_EQ(int(r.size()), m.width) << "glyph " << int(ch);
            EXPECT_EQ(r.find_first_not_of("#."), std::string::npos);
        }
        EXPECT_EQ(FONT.char_w(static_cast<unsigned char>(ch)), m.width + 1);
    }
    std::set<char32_t> tiny_want(TINY_CHARS.begin(), TINY_CHARS.end());
    EXPECT_EQ(keys(TINY), tiny_want);
    for (const auto& [ch, m] : TINY.masks) {
        EXPECT_EQ(m.width, 3) << "tiny glyph " << int(ch);
        EXPECT_EQ(m.height(), 5) << "tiny glyph " << int(ch);
    }
    EXPECT_EQ(FONT.height, 7);
    EXPECT_EQ(FONT.line_h, 10);
    EXPECT_EQ(FONT.space, 3);
    EXPECT_FALSE(FONT.upper_only);
    EXPECT_EQ(TINY.height, 5);
    EXPECT_EQ(TINY.line_h, 7);
    EXPECT_EQ(TINY.space, 2);
    EXPECT_TRUE(TINY.upper_only);
}

TEST(Fonts, Widths) {
    EXPECT_EQ(FONT.width(""), 0);
    EXPECT_EQ(FONT.width("Hi"), 7);
    EXPECT_EQ(FONT.width("A b"), 14);
    EXPECT_EQ(FONT.width("a "), 8);        // a trailing blank still loses one gap
    EXPECT_EQ(FONT.width(" "), 2);
    EXPECT_EQ(FONT.width("\xc3\xa9"), 5);  // é: one code point, as wide as its e
    EXPECT_EQ(FONT.char_w(U'\n'), 6);
    EXPECT_EQ(TINY.width("ok"), 7);
    EXPECT_EQ(TINY.width("1 2"), 9);
}

TEST(Fonts, DrawAlignmentAndResult) {
    Surface s(200, 12);
    EXPECT_EQ(FONT.draw(s, "A b", 100, 2, WHITE, std::nullopt, Align::center), 107);
    EXPECT_EQ(ink_columns(s, WHITE), std::make_pair(93, 106));
    Surface r(200, 12);
    EXPECT_EQ(FONT.draw(r, "A b", 100, 2, WHITE, std::nullopt, Align::right), 100);
    EXPECT_EQ(ink_columns(r, WHITE), std::make_pair(86, 99));
    Surface l(200, 12);
    EXPECT_EQ(text(l, "A b", 100, 2, WHITE), 114);
    EXPECT_EQ(ink_columns(l, WHITE), std::make_pair(100, 113));
    EXPECT_EQ(tiny(l, "", 5, 2), 5);
}

TEST(Fonts, ShadowGoesUnderTheText) {
    Surface s(20, 12);
    FONT.draw(s, "l", 2, 2, WHITE, RED);
    // "l" is a column at x 0 rows 0-5 and a foot at (1, 6).
    EXPECT_EQ(s.get(2, 2), WHITE);
    EXPECT_EQ(s.get(3, 3), RED);
    EXPECT_EQ(s.get(3, 8), WHITE);   // the foot covers the shadow of the column
    EXPECT_EQ(s.get(4, 9), RED);
    EXPECT_EQ(s.get(2, 9), Color(0, 0, 0));
}

TEST(Fonts, LookupFallbacks) {
    EXPECT_EQ(drawn(TINY, "ok"), drawn(TINY, "OK"));
    EXPECT_EQ(drawn(FONT, "\xd0\xb6"), drawn(FONT, "?"));   // Cyrillic zhe: no glyph, capital nor base
    EXPECT_EQ(drawn(FONT, "a\nb"), drawn(FONT, "a?b"));
    EXPECT_EQ(drawn(FONT, "\xc4\xb1"), drawn(FONT, "I"));    // dotless i: its capital
    EXPECT_EQ(drawn(TINY, "\xc5\xbf"), drawn(TINY, "S"));    // long s
    EXPECT_NE(drawn(FONT, "x"), drawn(FONT, "X"));
    EXPECT_EQ(FONT.norm(U'\t'), U'?');
    EXPECT_EQ(TINY.norm(U'@'), U'?');
    EXPECT_EQ(FONT.norm(U' '), U' ');

    // Character 4 draws as its down-arrow mask.
    Surface s(10, 10);
    FONT.draw(s, std::string(1, ARROW_DOWN), 0, 0, WHITE);
    const GlyphMask& m = FONT.masks.at(4);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width; ++x)
            EXPECT_EQ(s.get(x, y) == WHITE, m.rows[std::size_t(y)][std::size_t(x)] == '#');
    EXPECT_EQ(m.rows[2], "#####");
}

// Pixels that differ between two glyphs of one size.
int ink_diff(const BitmapFont& f, char32_t a, char32_t b) {
    const GlyphMask &ma = f.masks.at(a), &mb = f.masks.at(b);
    EXPECT_EQ(ma.width, mb.width);
    EXPECT_EQ(ma.height(), mb.height());
    int n = 0;
    for (std::size_t y = 0; y < ma.rows.size() && y < mb.rows.size(); ++y)
        for (std::size_t x = 0; x < ma.rows[y].size() && x < mb.rows[y].size(); ++x)
            n += ma.rows[y][x] != mb.rows[y][x];
    return n;
}

TEST(Fonts, LookAlikeGlyphsDifferByMoreThanAPixel) {
    // The pairs words were misread by (M, N, W and # taken for H), and the classic letter
    // and digit look-alikes, with the pixels each pair must at least differ by.
    struct Pair {
        const BitmapFont& font;
        const char* pair;
        int least;
    };
    const Pair pairs[] = {
        {TINY, "MH", 3}, {TINY, "NH", 3}, {TINY, "WH", 2}, {TINY, "#H", 4}, {TINY, "MN", 2}, {TINY, "MW", 3},
        {TINY, "NW", 3}, {TINY, "UW", 2}, {TINY, "UV", 3}, {TINY, "KH", 3}, {TINY, "KX", 3}, {TINY, "B8", 3},
        {TINY, "D0", 2}, {TINY, "DO", 2}, {TINY, "O0", 3}, {TINY, "S5", 2}, {TINY, "Z2", 4}, {TINY, "I1", 3},
        {TINY, "IT", 2}, {TINY, "T1", 3}, {TINY, "4H", 3}, {TINY, "8H", 3}, {TINY, "08", 3}, {TINY, "68", 3},
        {FONT, "MH", 4}, {FONT, "NH", 4}, {FONT, "WH", 4}, {FONT, "MN", 4}, {FONT, "MW", 4}, {FONT, "B8", 3},
        {FONT, "D0", 4}, {FONT, "DO", 4}, {FONT, "O0", 3}, {FONT, "S5", 4}, {FONT, "Z2", 4}, {FONT, "T1", 4},
        {FONT, "UV", 4}, {FONT, "KX", 4}, {FONT, "38", 3},
    };
    for (const Pair& p : pairs)
        EXPECT_GE(ink_diff(p.font, char32_t(p.pair[0]), char32_t(p.pair[1])), p.least)
            << (&p.font == &TINY ? "TINY " : "FONT ") << p.pair;
    // Beyond the table: no two capitals, and no two digits, of one width differ by a
    // single pixel (in FONT by fewer than three).
    auto spread = [](const BitmapFont& f, std::string_view set, int least) {
        for (std::size_t i = 0; i < set.size(); ++i)
            for (std::size_t j = i + 1; j < set.size(); ++j) {
                const char32_t a = char32_t(set[i]), b = char32_t(set[j]);
                if (f.masks.at(a).width != f.masks.at(b).width) continue;
                EXPECT_GE(ink_diff(f, a, b), least) << set[i] << set[j];
            }
    };
    spread(TINY, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 2);
    spread(TINY, "0123456789", 2);
    spread(FONT, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 3);
}

TEST(Fonts, AccentedLettersDrawAsTheirBaseWithTheMarkWhereItFits) {
    // A small letter has two blank rows above: the mark goes there, the letter is kept.
    const GlyphMask& e = FONT.masks.at(U'e');
    EXPECT_EQ(FONT.norm(U'\u00eb'), U'\u00eb');
    const GlyphMask& e_diaeresis = FONT.mask(U'\u00eb');
    EXPECT_EQ(e_diaeresis.width, e.width);
    EXPECT_EQ(e_diaeresis.rows[0], ".#.#.");
    for (std::size_t y = 1; y < e.rows.size(); ++y) EXPECT_EQ(e_diaeresis.rows[y], e.rows[y]) << y;
    EXPECT_EQ(FONT.mask(U'\u00e9').rows[0], "...#.");   // acute leans right,
    EXPECT_EQ(FONT.mask(U'\u00e8').rows[0], ".#...");   // grave left
    EXPECT_NE(drawn(FONT, "Zo\u00eb"), drawn(FONT, "Zoe"));
    EXPECT_NE(drawn(FONT, "Zo\u00eb"), drawn(FONT, "Zo?"));
    // A cedilla takes the descender row under a letter that has none, capital or not.
    EXPECT_EQ(FONT.mask(U'\u00e7').height(), 8);
    EXPECT_EQ(FONT.mask(U'\u00c7').height(), 8);
    EXPECT_EQ(FONT.mask(U'\u00c7').rows[7], "..#..");
    // e with circumflex and dot below gets both.
    EXPECT_EQ(FONT.mask(U'\u1ec7').rows[0], FONT.mask(U'\u00ea').rows[0]);
    EXPECT_EQ(FONT.mask(U'\u1ec7').rows[7], "..#..");
    // No room, or no picture: the plain base letter. A capital's box is full above, g has
    // its descender, i its dot; strokes are not drawn. TINY has room for no mark.
    struct Plain {
        const char* text;
        const char* as;
    };
    for (const Plain& c : {Plain{"\u00cb\u00c5", "EA"}, Plain{"\u0123", "g"}, Plain{"\u00ed", "i"},
                           Plain{"\u00f8\u0111", "od"}, Plain{"\u0141", "L"}, Plain{"\u01a1", "o"}})
        EXPECT_EQ(drawn(FONT, c.text), drawn(FONT, c.as)) << c.text;
    EXPECT_EQ(drawn(TINY, "Zo\u00eb \u00c7\u00e0 \u0142\u00f8"), drawn(TINY, "ZOE CA LO"));
    EXPECT_TRUE(TINY.composed.empty());

    // What draws, and what is left to "?".
    for (char32_t ch : {U'a', U'?', U' ', U'\u00eb', U'\u00c5', U'\u0142', U'\u1ec7', U'\u0131'}) {
        EXPECT_TRUE(FONT.draws(ch)) << std::uint32_t(ch);
        EXPECT_TRUE(TINY.draws(ch)) << std::uint32_t(ch);
    }
    for (char32_t ch : {U'\u0436', U'\u03a9', U'\u65e5', U'\u00e6', U'\u00df', U'\n', U'\u0301'})
        EXPECT_FALSE(FONT.draws(ch)) << std::uint32_t(ch);
    EXPECT_FALSE(TINY.draws(U'@'));
}

TEST(Fonts, EveryAccentedLetterKeepsItsBaseLettersAdvance) {
    // So a name with accents lays out exactly as its plain letters would.
    char32_t last = 0;
    for (const LatinLetter& l : LATIN_LETTERS) {
        EXPECT_GT(l.cp, last);
        last = l.cp;
        EXPECT_TRUE((l.base >= 'A' && l.base <= 'Z') || (l.base >= 'a' && l.base <= 'z')) << std::uint32_t(l.cp);
        EXPECT_EQ(latin_letter(l.cp), &l);
        for (const BitmapFont* f : {&FONT, &TINY}) {
            EXPECT_EQ(f->char_w(l.cp), f->char_w(char32_t(l.base))) << std::uint32_t(l.cp);
            const GlyphMask& m = f->mask(f->norm(l.cp));
            EXPECT_LE(m.height(), 8);
            for (const auto& r : m.rows) EXPECT_EQ(int(r.size()), m.width);
        }
    }
    EXPECT_EQ(latin_letter(U'e'), nullptr);
    EXPECT_EQ(latin_letter(U'\u03a9'), nullptr);
    const LatinLetter* e = latin_letter(U'\u00eb');
    ASSERT_TRUE(e);
    EXPECT_EQ(e->base, 'e');
    EXPECT_EQ(e->above, U'\u0308');
    EXPECT_EQ(e->below, 0u);
    ASSERT_TRUE(latin_letter(U'\u00f8'));
    EXPECT_EQ(latin_letter(U'\u00f8')->base, 'o');   // o with stroke: named after its letter
}

TEST(Fonts, DescendersReachTheEighthRow) {
    auto rows_with_ink = [](std::string_view t) {
        Surface s(20, 20);
        FONT.draw(s, t, 0, 5, WHITE);
        int last = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (s.get(x, y) == WHITE) last = y;
        return last;
    };
    for (std::string_view t : {"g", "j", "p", "q", "y", ","}) EXPECT_EQ(rows_with_ink(t), 12) << t;
    for (std::string_view t : {"a", "W", "."}) EXPECT_EQ(rows_with_ink(t), 11) << t;
}

TEST(Fonts, GlyphImagesAreCachedPerColour) {
    const Image& a = FONT.glyph(U'Q', Color(1, 2, 3));
    const Image& b = FONT.glyph(U'Q', Color(1, 2, 3));
    const Image& c = FONT.glyph(U'Q', Color(1, 2, 4));
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
}

TEST(Fonts, Wrap) {
    using L = std::vector<std::string>;
    const int w = FONT.width("aaa bbb");
    EXPECT_EQ(FONT.wrap("aaa bbb", w), (L{"aaa bbb"}));
    EXPECT_EQ(FONT.wrap("aaa bbb", w - 1), (L{"aaa", "bbb"}));
    EXPECT_EQ(FONT.wrap("a\n\nb", 100), (L{"a", "", "b"}));
    EXPECT_EQ(FONT.wrap("", 100), (L{""}));
    EXPECT_EQ(FONT.wrap("\n", 100), (L{"", ""}));
    // A long word stands alone and the next word starts a new line.
    EXPECT_EQ(FONT.wrap("hi wonderfully there", 30), (L{"hi", "wonderfully", "there"}));
    EXPECT_EQ(FONT.wrap("wonderfully", 5), (L{"wonderfully"}));
    // Leading blanks vanish; inner doubles stay; a line may end in a blank.
    EXPECT_EQ(FONT.wrap("  a  b", 100), (L{"a  b"}));
    EXPECT_EQ(FONT.wrap("aaa  bbb", FONT.width("aaa ")), (L{"aaa ", "bbb"}));
    // Code points, not bytes: "é" is as wide as "?" (both 5).
    EXPECT_EQ(FONT.wrap("\xc3\xa9\xc3\xa9 ??", FONT.width("?? ??")), (L{"\xc3\xa9\xc3\xa9 ??"}));
    EXPECT_EQ(TINY.wrap("ab cd", TINY.width("AB")), (L{"ab", "cd"}));
}

}  // namespace
}  // namespace zt::gfx
