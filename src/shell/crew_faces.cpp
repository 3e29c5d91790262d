/*
 * Builds each friend's 20 x 20 dialog face from a hand-drawn hair top plus shared half-rows
 * mirrored into full rows. It checks the size and letters of each face, colours it with a
 * per-friend palette derived from PAL and caches shaded, scaled portraits. friend_index turns an
 * id into its place in FRIENDS, and that place indexes both COLORS and the face array, so the
 * three must stay in the same order. Faces are built and checked together on the first face_rows
 * call.
 */
#include "shell/crew_faces.hpp"

#include <map>
#include <stdexcept>
#include <utility>

namespace zt::crew_faces {

namespace {

// ---- faces ------------------------------------------------------------------------------
// Below the hair a face is mirror-symmetric: each piece is a left half of 10 letters.
// "0" outline, H/h hair, s/S skin and shade, e eye, w white, m mouth, G/g glasses frame
// and lens, B full beard, b light beard, T/t shirt and shade.
using Half = const char*;

constexpr Half EYES[] = {
    "..0ssHHsss",   // brows
    "..0sswesss",
    "..0sseesss",
};
// Four rows that take the place of EYES' three, so a face with glasses needs one row fewer
// elsewhere to reach 20.
constexpr Half GLASSES[] = {
    "..0sGGGGGs",
    "..0sGwggGG",
    "..0sGgegGs",
    "..0sGGGGGs",
};
constexpr Half NOSE = "..0ssssssS";
constexpr Half SMILE[] = {
    "..0Sssssss",
    "..0sssmmmm",
    "...0ssmwww",
    "...0sssmmm",
    "....00ssss",
};
constexpr Half NECK = "......0sss";
constexpr Half FULL_BEARD[] = {
    "..0BsssssS",
    "..0BBsssss",
    "..0BBBssmm",
    "..0BBBBBmw",
    "...0BBBBBB",
    "....00BBBB",
};
constexpr Half LIGHT_BEARD[] = {
    "..0ssssssS",
    "..0bssssss",
    "..0bbssmmm",
    "...0bbbsss",
    "....0bbbbb",
    ".....00000",
};
constexpr Half SHIRT[] = {
    ".....0TTts",
    "...00TTTTt",
    "..0TTTTTTT",
    ".0TTTTTTTT",
};

// Example: "..0ssHHsss" becomes "..0ssHHssssssHHss0..", 10 letters reflected into 20.
std::string mirrored(std::string_view half) {
    std::string left(half);
    return left + std::string(left.rbegin(), left.rend());
}

// Hair hanging past the face: the edge's outline one letter further out, hair in its place.
std::string hanging(std::string_view half) {
    std::string left(half);
    const std::size_t edge = left.find('0');
    // Example: "..0sswesss" has its edge at 2 and becomes ".0Hsswesss". With no outline, or one
    // already at position 0, the row is only mirrored.
    if (edge != std::string::npos && edge > 0) left[edge - 1] = '0', left[edge] = 'H';
    return mirrored(left);
}

// Appends piece[from] to piece[to - 1]; the counts chosen by each face below must add up to
// exactly 20 rows or checked throws.
template <std::size_t N> void add(gfx::Rows& rows, const Half (&piece)[N], std::size_t from = 0, std::size_t to = N,
                                  bool hang = false) {
    for (std::size_t i = from; i < to; ++i) rows.push_back(hang ? hanging(piece[i]) : mirrored(piece[i]));
}

gfx::Rows corwin_face() {
    gfx::Rows r = {
        "......00000000......",
        "....00HHHHHHHH00....",
        "...0HHhhHHHHHHHH0...",
        "..0HHhHHHHHHHHHHH0..",
        "..0HHHHHHHHHHHHHH0..",
        "..0HHHHHHHHHHHHHH0..",
        "..0HssssHHssssssH0..",
    };
    add(r, EYES);
    add(r, FULL_BEARD);
    add(r, SHIRT);
    return r;
}

gfx::Rows pim_face() {
    gfx::Rows r = {
        "......00000000......",
        "....00HHHHHHHH00....",
        "...0HHHHHHhhHHHH0...",
        "..0HHHHHHhhHHHHHH0..",
        "..0HHHHHHHHHHHHHH0..",
        "..0HssHHssHHssssH0..",
    };
    add(r, GLASSES);
    r.push_back(mirrored(NOSE));
    add(r, SMILE);
    r.push_back(mirrored(NECK));
    // Skips the first shirt row because NECK already filled that place: 6 + 4 + 1 + 5 + 1 + 3 =
    // 20.
    add(r, SHIRT, 1);
    return r;
}

gfx::Rows osric_face() {
    gfx::Rows r = {
        ".....0000000000.....",
        "...00HHHHHHHHHH00...",
        "..0HhhHHHHHHHHhhH0..",
        "..0HhHHHHHHHHHHhH0..",
        "..0HHHHHHHHHHHHHH0..",
        "..0HHssssssssssHH0..",
    };
    add(r, GLASSES);
    add(r, FULL_BEARD);
    add(r, SHIRT);
    return r;
}

gfx::Rows wex_face() {
    gfx::Rows r = {
        "....000000000000....",
        "..00HHHHHHHHHHHH00..",
        ".0HHhhhhhhhhHHHHHH0.",
        "0HhhhhhhHHHHHHHHHHH0",
        "0HHHHHHHHHHHHHHHHHH0",
        ".0HHHHHHHHHHHHsssH0.",
        ".0HHHHHHHsssssssHH0.",
    };
    // Only the upper rows hang hair past the outline; the last three beard rows stay inside it. 7
    // + 3 + 3 + 3 + 4 = 20.
    add(r, EYES, 0, 3, true);
    add(r, LIGHT_BEARD, 0, 3, true);
    add(r, LIGHT_BEARD, 3, 6);
    add(r, SHIRT);
    return r;
}

constexpr std::string_view FACE_LETTERS = "0HhsSewmGgBbTt.";

// Rejects anything other than 20 rows of exactly 20 FACE_LETTERS, naming the friend in the
// std::logic_error.
gfx::Rows checked(gfx::Rows rows, std::string_view fid) {
    bool ok = rows.size() == 20;
    for (const std::string& row : rows)
        ok = ok && row.size() == 20 && row.find_first_not_of(FACE_LETTERS) == std::string::npos;
    if (!ok) throw std::logic_error("the face of " + std::string(fid) + " is not 20 rows of 20 face letters");
    return rows;
}

// Indexed by friend_index, so the entries follow FRIENDS order. The second entry sets no beard, so
// beard_letter stays 0.
constexpr CrewColors COLORS[] = {
    {{62, 42, 30}, {96, 64, 44}, {52, 84, 176}, 'B', {58, 40, 30}},
    {{118, 76, 44}, {156, 104, 62}, {40, 160, 170}},
    {{150, 84, 46}, {190, 116, 64}, {206, 64, 64}, 'B', {160, 92, 52}},
    {{222, 172, 104}, {248, 210, 146}, {232, 120, 170}, 'b', {200, 140, 84}},
};

// Starts from PAL and overrides skin, eyes, mouth and glasses. B and b are first set to black,
// then the friend's own beard letter, if any, takes the beard colour. The shirt shade t is always
// darken of T.
gfx::Palette face_palette(std::string_view fid) {
    const CrewColors& c = colors(fid);
    gfx::Palette pal = gfx::PAL;
    pal.set('s', {255, 214, 170});
    pal.set('S', {226, 166, 126});
    pal.set('e', {40, 30, 40});
    pal.set('m', {170, 60, 70});
    pal.set('G', {36, 30, 46});
    pal.set('g', {190, 230, 255});
    pal.set('B', {0, 0, 0});
    pal.set('b', {0, 0, 0});
    pal.set('H', c.H);
    pal.set('h', c.h);
    pal.set('T', c.T);
    if (c.beard_letter) pal.set(c.beard_letter, c.beard);
    pal.set('t', gfx::darken(c.T));
    return pal;
}

}  // namespace

std::size_t friend_index(std::string_view fid) {
    for (std::size_t i = 0; i < CREW; ++i)
        if (FRIENDS[i].id == fid) return i;
    throw std::invalid_argument("no friend with id " + std::string(fid));
}

const CrewColors& colors(std::string_view fid) { return COLORS[friend_index(fid)]; }

// Built on the first call, in FRIENDS order; a bad face makes that call throw.
const std::vector<std::string>& face_rows(std::string_view fid) {
    static const std::array<gfx::Rows, CREW> faces = {checked(corwin_face(), "corwin"), checked(pim_face(), "pim"),
                                                      checked(osric_face(), "osric"), checked(wex_face(), "wex")};
    return faces[friend_index(fid)];
}

// Exact, case-sensitive comparison with display names, not ids.
std::optional<std::string> friend_named(std::string_view speaker) {
    for (const Friend& f : FRIENDS)
        if (f.name == speaker) return std::string(f.id);
    return std::nullopt;
}

// Nodes of std::map never move, so returned references stay valid as the cache grows. An unknown
// id throws in face_rows before anything is inserted. Scale 1 stores a copy of the shaded image.
const Surface& portrait(std::string_view id, int scale) {
    static std::map<std::pair<std::string, int>, Surface> cache;
    auto key = std::make_pair(std::string(id), scale);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    gfx::Image face = gfx::shaded_sprite(face_rows(id), face_palette(id));
    Surface big = scale == 1 ? *face : gfx::scaled(*face, scale);
    return cache.emplace(std::move(key), std::move(big)).first->second;
}

}  // namespace zt::crew_faces
