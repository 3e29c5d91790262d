#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/gfx.hpp"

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
    EXPECT_EQ(FONT.width("\xc3\xa9"), 5);  // é: one code point, drawn as "?"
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
    EXPECT_EQ(drawn(FONT, "\xc3\xa9"), drawn(FONT, "?"));   // é has no glyph nor capital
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
    // Code points, not bytes: "é" is as wide as "?".
    EXPECT_EQ(FONT.wrap("\xc3\xa9\xc3\xa9 ??", FONT.width("?? ??")), (L{"\xc3\xa9\xc3\xa9 ??"}));
    EXPECT_EQ(TINY.wrap("ab cd", TINY.width("AB")), (L{"ab", "cd"}));
}

}  // namespace
}  // namespace zt::gfx
