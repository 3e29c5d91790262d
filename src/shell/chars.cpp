/*
 * Builds people's 16x16 walking sprites from templates written as rows of palette letters. The
 * front, back and side templates and their step variants are made from one another by splicing
 * rows. For a given Look, edit() overwrites whole rows or runs of pixels in a fixed order (long
 * hair, cap, hair style, glasses, beard). look_palette maps the letters to that look's colours.
 * frames() shades the six edited grids, makes the remaining frames by mirroring and keeps the
 * result in a function-static map keyed by Look with LookHash, so later requests share one
 * WalkFrames.
 */
#include "shell/chars.hpp"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/transform.hpp"

namespace zt::chars {

namespace {

// Rows [from, to) of a template.
gfx::Rows take(const gfx::Rows& rows, int from, int to) {
    // from and to must lie within rows; they are not checked.
    return gfx::Rows(rows.begin() + from, rows.begin() + to);
}

gfx::Rows join(std::initializer_list<gfx::Rows> parts) {
    gfx::Rows out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

// The front view standing. The head spans columns 2..13; it is kept symmetric
// because the second step is the first one mirrored.
const gfx::Rows DOWN = {
    "................",   //  0
    ".....000000.....",   //  1 hair
    "...00HHHHHH00...",   //  2
    "..0HHHHHHHHHH0..",   //  3
    "..0HHHHHHHHHH0..",   //  4
    "..0HHHHHHHHHH0..",   //  5 fringe
    "..0HssssssssH0..",   //  6 forehead
    "..0Hs0ssss0sH0..",   //  7 eyes
    "..0Hs0ssss0sH0..",   //  8
    "..0skssssssks0..",   //  9 cheeks
    "...0ssssssss0...",   // 10 chin
    "..0TTTTTTTTTT0..",   // 11 shirt
    "..0sTTTTTTTTs0..",   // 12 hands
    "...0LLLLLLLL0...",   // 13 pants
    "...0LLL00LLL0...",   // 14
    "...0FFF00FFF0...",   // 15 shoes
};

// One hand swung behind the body, the other side's shoe lifted.
const gfx::Rows DOWN_STEP = join({take(DOWN, 0, 12), {
    "..0sTTTTTTTT0...",   // 12
    "...0LLLLLLLL0...",   // 13
    "...0FFF00LLL0...",   // 14 the lifted shoe, clear below it
    "........0FFF0...",   // 15
}});

// The back of the head down to the neck.
const gfx::Rows UP = join({take(DOWN, 0, 6), {
    "..0HHHHHHHHHH0..",   //  6
    "..0HHHHHHHHHH0..",   //  7
    "..0HHHHHHHHHH0..",   //  8
    "..0sHHHHHHHHs0..",   //  9 ears
    "...0HssssssH0...",   // 10 nape
}, take(DOWN, 11, 16)});

// The back view's head and shirt (rows 0..11) over the front step's legs (rows 12..15).
const gfx::Rows UP_STEP = join({take(UP, 0, 12), take(DOWN_STEP, 12, 16)});

// Facing right: hair at the back, one eye, cheek and nose at the front.
const gfx::Rows SIDE = {
    "................",   //  0
    ".....000000.....",   //  1
    "...00HHHHHH00...",   //  2
    "..0HHHHHHHHHH0..",   //  3
    "..0HHHHHHHHHH0..",   //  4
    "..0HHHHHHHHHH0..",   //  5
    "..0HHHHHsssss0..",   //  6 forehead
    "..0HHHHss0sss0..",   //  7 eye
    "..0HHHHss0ssss0.",   //  8 nose
    "..0HHHssskss0...",   //  9 cheek
    "...0HHsssss0....",   // 10 chin
    "...0TTTTTTTT0...",   // 11
    "...0TTTsTTTT0...",   // 12 hand
    "...0LLLLLLLL0...",   // 13
    "....0LLLLLL0....",   // 14
    "....0FFFFFFF0...",   // 15
};

// Legs apart, the hand swung forward.
const gfx::Rows SIDE_STEP = join({take(SIDE, 0, 12), {
    "...0TTTTTTTTs0..",   // 12
    "...0LLLLLLLL0...",   // 13
    "..0LLL0..0LLL0..",   // 14
    ".0FFF0....0FFF0.",   // 15
}});

// Overwrites rows 0..5 of the front and back views; the side view uses CAP_SIDE instead.
const gfx::Rows CAP_DOWN = {
    "....00000000....",   // 0
    "...0CCCCCCCC0...",   // 1
    "..0CCCCCCCCCC0..",   // 2
    "..0CCCCCCCCCC0..",   // 3
    "..0CCCCCCCCCC0..",   // 4
    ".0CCCCCCCCCCCC0.",   // 5 brim
};

const gfx::Rows CAP_SIDE = {
    "....00000000....",   // 0
    "...0CCCCCCCC0...",   // 1
    "..0CCCCCCCCCC0..",   // 2
    "..0CCCCCCCCCC0..",   // 3
    "..0CCCCCCCCCC0..",   // 4
    "..0CCCCCCCCCCCC0",   // 5 brim, one further forward
};

namespace {

// Whole-row replacements for long hair, per view.
const gfx::Rows LONG_DOWN = {
    ".0HHksssssskHH0.",   //  9
    ".0HHssssssssHH0.",   // 10
    ".0HHTTTTTTTTHH0.",   // 11
};
const gfx::Rows LONG_UP = {
    "..0HHHHHHHHHH0..",   // 10
    ".0HHHHHHHHHHHH0.",   // 11
};
const gfx::Rows LONG_SIDE = {
    "..0HHHHHskss0...",   //  9
    "..0HHHHHsss0....",   // 10
    "..0HHHHHTTTT0...",   // 11
};

enum class View { front, back, side };

// Overwrites the run of row `row` from column `col` with `run`.
void put(gfx::Rows& rows, int row, int col, std::string_view run) {
    rows[row].replace(static_cast<std::size_t>(col), run.size(), run);
}

void replace_rows(gfx::Rows& rows, int first, const gfx::Rows& with) {
    for (std::size_t i = 0; i < with.size(); ++i) rows[first + i] = with[i];
}

void edit(gfx::Rows& rows, View view, const Look& look) {
    // Long hair is ignored under a cap, so every later choice of long-hair runs tests this flag,
    // not look.long_hair.
    const bool long_hair = look.long_hair && !look.cap;
    if (long_hair) {
        switch (view) {
        // The starting rows match the row labels in the LONG_ tables: front rows 9..11, back rows
        // 10..11, side rows 9..11.
        case View::front: replace_rows(rows, 9, LONG_DOWN); break;
        case View::back: replace_rows(rows, 10, LONG_UP); break;
        case View::side: replace_rows(rows, 9, LONG_SIDE); break;
        }
    }
    if (look.cap) replace_rows(rows, 0, view == View::side ? CAP_SIDE : CAP_DOWN);

    // Face edits in a fixed order: style, glasses, beard, then beard with "swept".
    if (view == View::back) {
        // The back view only takes the swept edit and then returns before the face edits. Row 10
        // already holds LONG_UP's row when long_hair is set, which is why the run differs.
        if (look.style == Style::Swept) put(rows, 10, 3, long_hair ? "HHHHHHHHHH0." : "0HHHHHHHH0..");
        return;
    }
    const bool front = view == View::front;
    // Short replaces row 5, the fringe, with skin between the hair edges, which shows a higher
    // forehead.
    if (look.style == Style::Short) put(rows, 5, 3, front ? "HssssssssH" : "HHHHHsssss");
    // Over long hair the swept runs keep its outer strands instead of cutting in.
    if (look.style == Style::Swept)
        put(rows, 9, 2, !front ? "0HHHHHHkss" : long_hair ? "HHksssssskHH" : "0HksssssskH0");
    if (look.glasses) {
        // The glasses keep the eye pixels at "0" and fill around them with "G".
        if (front) put(rows, 7, 4, "G0GGGG0G");
        else put(rows, 7, 7, "GG0G");
    }
    if (look.beard == Beard::full) {
        if (front) {
            put(rows, 8, 3, "B");
            put(rows, 8, 12, "B");
            put(rows, 9, 3, "BBssssssBB");
            put(rows, 10, 4, "BBBBBBBB");
        } else {
            put(rows, 9, 3, "HHHBBBBBB");
            put(rows, 10, 4, "HBBBBB");
        }
    } else if (look.beard == Beard::light) {
        if (front) {
            put(rows, 9, 3, "BssssssssB");
            put(rows, 10, 4, "BBssssBB");
        } else {
            put(rows, 9, 3, "HHHsssBBB");
            put(rows, 10, 4, "HsBBBB");
        }
    }
    // The beard edits overwrite row 9 after the swept edit, so for swept hair row 9 is written
    // once more to combine both. Moving this above the beard edits would lose the swept shape.
    if (front && look.beard != Beard::none && look.style == Style::Swept)
        put(rows, 9, 2, look.beard == Beard::full ? (long_hair ? "HHBBssssBBHH" : "0HBBssssBBH0")
                                                  : (long_hair ? "HHBssssssBHH" : "0HBssssssBH0"));
}

// A function-local static, so the map is built on first use.
std::unordered_map<Look, std::shared_ptr<const WalkFrames>, LookHash>& cache() {
    static std::unordered_map<Look, std::shared_ptr<const WalkFrames>, LookHash> c;
    return c;
}

gfx::Image mirrored(const gfx::Image& img) {
    // The mirror image. frames() uses it for the left-facing frames and for the second step of the
    // front and back views.
    return std::make_shared<const Surface>(flip(*img, true, false));
}

}  // namespace

std::size_t LookHash::operator()(const Look& l) const {
    // 64-bit FNV-1a over every field, in Look's declaration order, so equal looks hash equally. A
    // present optional colour adds bit 32 on top of its packed colour, while an absent one adds 0.
    std::size_t h = 1469598103934665603ull;
    auto add = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    auto col = [&](Color c) { add(pack(c)); };
    auto opt = [&](const std::optional<Color>& c) { add(c ? (1ull << 32) | pack(*c) : 0); };
    col(l.hair);
    col(l.shirt);
    col(l.pants);
    col(l.skin.color);
    opt(l.cap);
    col(l.shoes);
    add(l.long_hair);
    add(l.glasses);
    add(static_cast<std::uint64_t>(l.beard));
    opt(l.beard_col);
    add(static_cast<std::uint64_t>(l.style));
    return h;
}

gfx::Palette look_palette(const Look& look) {
    // Starts from gfx::PAL and overrides this person's letters. The cap defaults to the hair
    // colour, blush mixes the skin 0.45 toward (255, 110, 130), and the beard defaults to
    // darken(hair, 0.9).
    gfx::Palette p = gfx::PAL;
    const Color skin = look.skin.color;
    p.set('H', look.hair);
    p.set('C', look.cap.value_or(look.hair));
    p.set('s', skin);
    p.set('k', gfx::mix(skin, Color(255, 110, 130), 0.45));
    p.set('T', look.shirt);
    p.set('L', look.pants);
    p.set('F', look.shoes);
    p.set('G', Color(36, 30, 46));
    p.set('B', look.beard_col.value_or(gfx::darken(look.hair, 0.9)));
    return p;
}

std::array<gfx::Rows, 6> look_rows(const Look& look) {
    // Copies of the six templates, each edited for its view; the order matches the indices
    // frames() reads.
    std::array<gfx::Rows, 6> rows{DOWN, DOWN_STEP, UP, UP_STEP, SIDE, SIDE_STEP};
    const View views[6] = {View::front, View::front, View::back, View::back, View::side, View::side};
    for (int i = 0; i < 6; ++i) edit(rows[i], views[i], look);
    return rows;
}

const Frames4& WalkFrames::at(std::string_view facing) const {
    if (facing == "down") return down;
    if (facing == "up") return up;
    if (facing == "left") return left;
    if (facing == "right") return right;
    throw std::out_of_range("unknown facing");
}

std::shared_ptr<const WalkFrames> frames(const Look& look) {
    auto& c = cache();
    // A cached look returns the same shared WalkFrames as before.
    if (auto it = c.find(look); it != c.end()) return it->second;

    const gfx::Palette pal = look_palette(look);
    const auto rows = look_rows(look);
    std::array<gfx::Image, 6> img;
    // "0" is passed to shaded_sprite as the outline letter.
    for (int i = 0; i < 6; ++i) img[i] = gfx::shaded_sprite(rows[i], pal, '0');

    auto wf = std::make_shared<WalkFrames>();
    // Stand, step, stand, mirrored step, so the legs alternate over the four-frame cycle.
    wf->down = {img[0], img[1], img[0], mirrored(img[1])};
    wf->up = {img[2], img[3], img[2], mirrored(img[3])};
    wf->right = {img[4], img[5], img[4], img[5]};
    const gfx::Image left0 = mirrored(img[4]), left1 = mirrored(img[5]);
    // Left is the side view mirrored. Right and left simply repeat their step frame, since
    // mirroring a side view would turn it to face the other way.
    wf->left = {left0, left1, left0, left1};
    std::shared_ptr<const WalkFrames> shared = std::move(wf);
    c.emplace(look, shared);
    return shared;
}

Surface portrait(const Look& look, int scale) {
    // Goes through frames(), so the look is cached as a side effect. The enlarged surface is new
    // on each call.
    return scale_by(*frames(look)->down[0], scale);
}

}  // namespace zt::chars
