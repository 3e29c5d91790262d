/*
 * Checks the character sprite module: `frames` hands out one cached walk-frame set per distinct
 * `Look`, `look_rows` builds the text row grids that each `Look` edits, `look_palette` maps the
 * grid letters to colours, and `portrait` enlarges the front standing frame. The tests compare
 * whole frames with `==`, compare cached objects by pointer, and use row-by-row diffs to confirm
 * that each hair, cap, glasses or beard option touches only its own rows.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "shell/chars.hpp"
#include "shell/gfx.hpp"
#include "platform/transform.hpp"

using namespace zt;
using chars::Beard;
using chars::Look;
using chars::Style;

namespace {

// Flips the image with the first flag set and the second clear. The tests below rely on this
// turning a right-facing frame into the matching left-facing one.
Surface mirror(const gfx::Image& img) { return flip(*img, true, false); }

// The rows in which two sets of rows differ.
std::set<int> changed_rows(const gfx::Rows& a, const gfx::Rows& b) {
    std::set<int> out;
    // Walks over the length of `a`, so `b` must have at least as many rows. Every caller passes
    // two 16-row sets.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) out.insert(static_cast<int>(i));
    return out;
}

// Compares the half-open band of rows [from, to) across the full width of `a`. `b` is assumed to
// be at least as large.
bool same_rows(const Surface& a, const Surface& b, int from, int to) {
    for (int y = from; y < to; ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.get(x, y) != b.get(x, y)) return false;
    return true;
}

}  // namespace

TEST(Chars, EqualLooksShareOneFramesObject) {
    const Look a{.hair = {1, 2, 3}, .beard = Beard::light};
    const Look b{.hair = {1, 2, 3}, .beard = Beard::light};
    // Comparing `.get()` checks that equal looks return the very same cached object, not two equal
    // copies.
    EXPECT_EQ(chars::frames(a).get(), chars::frames(b).get());
    EXPECT_EQ(chars::frames(chars::PLAYER_LOOK).get(), chars::frames(chars::PLAYER_LOOK).get());
    // Every field is part of the key, even one that draws the same picture.
    const Look c{.hair = {1, 2, 3}, .beard = Beard::light, .beard_col = gfx::darken({1, 2, 3}, 0.9)};
    // `c` sets `beard_col` to what the palette would derive anyway (the hair colour darkened by
    // 0.9). It still gets its own cache entry, yet the next line shows the pixels match.
    EXPECT_NE(chars::frames(a).get(), chars::frames(c).get());
    EXPECT_TRUE(*chars::frames(a)->down[0] == *chars::frames(c)->down[0]);
    // Changing only the beard must change the hash value.
    EXPECT_NE(chars::LookHash{}(a), chars::LookHash{}(Look{.hair = {1, 2, 3}}));
}

TEST(Chars, FramesAreMirroredAsWalkingNeeds) {
    // The player, the all-default look, and a look with nearly every option turned on.
    const Look looks[] = {chars::PLAYER_LOOK, Look{},
                          Look{.long_hair = true, .glasses = true, .beard = Beard::full, .style = Style::Swept}};
    for (const Look& look : looks) {
        auto wf = chars::frames(look);
        for (const char* f : {"down", "up", "left", "right"})
            for (const auto& img : wf->at(f)) {
                // Every frame in every direction is 16x16 with an alpha channel.
                ASSERT_EQ(img->width(), 16);
                ASSERT_EQ(img->height(), 16);
                ASSERT_TRUE(img->has_alpha());
            }
        // Each left frame equals its right frame flipped, for all four walk phases.
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(*wf->left[i] == mirror(wf->right[i])) << i;
        // Phase 3 is phase 1 mirrored, so the two steps alternate feet from the front and the
        // back.
        EXPECT_TRUE(mirror(wf->down[1]) == *wf->down[3]);
        EXPECT_TRUE(mirror(wf->up[1]) == *wf->up[3]);
        // Phases 0 and 2 are the same object, so the standing pose is shared rather than copied.
        // The side view likewise reuses one step image for phases 1 and 3.
        EXPECT_EQ(wf->down[0], wf->down[2]);
        EXPECT_EQ(wf->right[1], wf->right[3]);
        // Standing and stepping differ, so a walker visibly steps.
        EXPECT_FALSE(*wf->down[0] == *wf->down[1]);
        EXPECT_FALSE(*wf->right[0] == *wf->right[1]);
        EXPECT_FALSE(*wf->up[0] == *wf->up[1]);
    }
    // An unknown direction name throws instead of returning an empty set.
    EXPECT_THROW(chars::frames(Look{})->at("north"), std::out_of_range);
}

TEST(Chars, TemplatesShareTheRowsTheyAreDerivedFrom) {
    for (const auto* t : {&chars::DOWN, &chars::DOWN_STEP, &chars::UP, &chars::UP_STEP, &chars::SIDE,
                          &chars::SIDE_STEP}) {
        ASSERT_EQ(t->size(), 16u);
        for (const auto& r : *t) ASSERT_EQ(r.size(), 16u);
    }
    // Stepping changes only rows 12–15, the legs. Front and back differ only in rows 6–10.
    for (int r = 0; r < 12; ++r) EXPECT_EQ(chars::DOWN_STEP[r], chars::DOWN[r]);
    EXPECT_EQ(changed_rows(chars::DOWN, chars::UP), (std::set<int>{6, 7, 8, 9, 10}));
    for (int r = 0; r < 12; ++r) EXPECT_EQ(chars::UP_STEP[r], chars::UP[r]);
    // The back view's stepping legs are the front view's.
    for (int r = 12; r < 16; ++r) EXPECT_EQ(chars::UP_STEP[r], chars::DOWN_STEP[r]);
    for (int r = 0; r < 12; ++r) EXPECT_EQ(chars::SIDE_STEP[r], chars::SIDE[r]);
    // The cap templates are 6 rows tall, matching the cap's rows 0–5 in the edit cases below.
    EXPECT_EQ(chars::CAP_DOWN.size(), 6u);
    EXPECT_EQ(chars::CAP_SIDE.size(), 6u);
}

// Which rows each edit touches in the front, back and side views (standing poses).
TEST(Chars, EditsStayInTheirRows) {
    // Holds the rows each option is expected to change, compared with the default look in each
    // view.
    struct Case {
        const char* name;
        Look look;
        std::set<int> front, back, side;
    };
    const Case cases[] = {
        {"long", Look{.long_hair = true}, {9, 10, 11}, {10, 11}, {9, 10, 11}},
        {"cap", Look{.cap = gfx::C('g')}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {"short", Look{.style = Style::Short}, {5}, {}, {5}},
        {"swept", Look{.style = Style::Swept}, {9}, {10}, {9}},
        {"glasses", Look{.glasses = true}, {7}, {}, {7}},
        {"full", Look{.beard = Beard::full}, {8, 9, 10}, {}, {9, 10}},
        {"light", Look{.beard = Beard::light}, {9, 10}, {}, {9, 10}},
    };
    // Indices 0, 2 and 4 of the result are compared as the front, back and side standing grids.
    const auto plain = chars::look_rows(Look{});
    for (const auto& c : cases) {
        const auto rows = chars::look_rows(c.look);
        for (const auto& r : rows) {
            ASSERT_EQ(r.size(), 16u) << c.name;
            for (const auto& line : r) ASSERT_EQ(line.size(), 16u) << c.name;
        }
        EXPECT_EQ(changed_rows(plain[0], rows[0]), c.front) << c.name;
        EXPECT_EQ(changed_rows(plain[2], rows[2]), c.back) << c.name;
        EXPECT_EQ(changed_rows(plain[4], rows[4]), c.side) << c.name;
    }
    // Every combination keeps the 16x16 shape.
    for (bool cap : {false, true})
        for (bool lng : {false, true})
            for (bool gl : {false, true})
                for (Beard b : {Beard::none, Beard::full, Beard::light})
                    for (Style s : {Style::none, Style::Short, Style::Swept}) {
                        // Covers 2·2·2·3·3 = 72 looks.
                        Look l{.long_hair = lng, .glasses = gl, .beard = b, .style = s};
                        if (cap) l.cap = gfx::C('r');
                        for (const auto& r : chars::look_rows(l))
                            for (const auto& line : r) ASSERT_EQ(line.size(), 16u);
                    }
}

TEST(Chars, CapsHideLongHairAndChangeOnlyTheTopRows) {
    const Look cap{.cap = gfx::C('y')};
    const Look cap_long{.cap = gfx::C('y'), .long_hair = true};
    const auto a = chars::frames(cap), b = chars::frames(cap_long), plain = chars::frames(Look{});
    // Same pixels as the next loop shows, yet a separate cache entry, because `long_hair` is part
    // of the key.
    EXPECT_NE(a.get(), b.get());
    for (const char* f : {"down", "up", "left", "right"})
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(*a->at(f)[i] == *b->at(f)[i]) << f << i;
            // Below the cap, rows 6–15 match the plain look, while the cap band differs.
            EXPECT_TRUE(same_rows(*a->at(f)[i], *plain->at(f)[i], 6, 16)) << f << i;
            EXPECT_FALSE(same_rows(*a->at(f)[i], *plain->at(f)[i], 0, 6)) << f << i;
        }
    // "short" under a cap edits the cap's last row.
    EXPECT_EQ(chars::look_rows(Look{.cap = gfx::C('y'), .style = Style::Short})[0][5].substr(3, 10),
              "HssssssssH");
}

TEST(Chars, PaletteOfALook) {
    // Default palette. Letter `B` is the hair colour `C` darkened by 0.9.
    const auto p = chars::look_palette(Look{});
    EXPECT_EQ(p.get('k'), Color(255, 167, 152));
    EXPECT_EQ(p.get('s'), Color(255, 214, 170));
    EXPECT_EQ(p.get('C'), Color(110, 60, 30));
    EXPECT_EQ(p.get('B'), gfx::darken(Color(110, 60, 30), 0.9));
    EXPECT_EQ(p.get('G'), Color(36, 30, 46));
    EXPECT_EQ(p.get('r'), gfx::C('r'));
    const auto q = chars::look_palette(chars::PLAYER_LOOK);
    // The player look overrides the hair, `T` and `L` letters.
    EXPECT_EQ(q.get('C'), gfx::C('b'));
    EXPECT_EQ(q.get('T'), gfx::C('o'));
    EXPECT_EQ(q.get('L'), Color(50, 70, 160));
    // A skin is built from a known name or any colour. An unknown name throws
    // `std::invalid_argument`.
    EXPECT_EQ(chars::Skin("dark").color, Color(120, 74, 46));
    EXPECT_EQ(chars::Skin(Color(1, 2, 3)).color, Color(1, 2, 3));
    EXPECT_THROW(chars::Skin("green"), std::invalid_argument);
}

TEST(Chars, PortraitIsTheEnlargedFrontFrame) {
    const Surface p = chars::portrait(chars::PLAYER_LOOK);
    // The default scale is 4, so 16 × 4 = 64.
    ASSERT_EQ(p.width(), 64);
    ASSERT_EQ(p.height(), 64);
    const auto& f = *chars::frames(chars::PLAYER_LOOK)->down[0];
    for (int y = 0; y < 64; y += 3)
        for (int x = 0; x < 64; x += 3) ASSERT_EQ(p.get(x, y), f.get(x / 4, y / 4));
    EXPECT_EQ(chars::portrait(chars::PLAYER_LOOK, 3).width(), 48);
}
