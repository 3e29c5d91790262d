#include "overworld/story.hpp"

#include <map>
#include <stdexcept>
#include <utility>

#include "shell/gfx.hpp"

namespace zt::story {

namespace {

// A plain stand-in face shared by the four friends, left halves mirrored: outline "0",
// hair "H" with highlight "h", skin "s" with shade "S", eyes "0" and "w", mouth "m",
// beard "B" (skin for a friend without one), shirt "T".
const char* const FACE_LEFT[20] = {
    "......0000",
    "....00HHHH",
    "...0HhhHHH",
    "..0HhHHHHH",
    "..0HHHHHHH",
    "..0HHsssss",
    "..0Hssssss",
    "..0sHHHsss",
    "..0ss0wsss",
    "..0ss00sss",
    "..0ssssssS",
    "..0Bssssss",
    "..0BBssmmm",
    "..0BBBBBBB",
    "...0BBBBBB",
    "....000000",
    "......0sss",
    "...000TTTT",
    "..0TTTTTTT",
    ".0TTTTTTTT",
};

const gfx::Rows& face_rows() {
    static const gfx::Rows rows = [] {
        gfx::Rows r;
        for (const char* half : FACE_LEFT) {
            std::string left(half);
            r.push_back(left + std::string(left.rbegin(), left.rend()));
        }
        return r;
    }();
    return rows;
}

// hair, highlight, beard (none: skin), shirt
gfx::Palette face_palette(std::string_view id) {
    const Color skin(255, 214, 170);
    auto pal = [&](Color hair, Color hi, std::optional<Color> beard, Color shirt) {
        return gfx::Palette{{'H', hair}, {'h', hi}, {'s', skin}, {'S', Color(232, 176, 120)},
                            {'m', Color(150, 22, 52)}, {'B', beard.value_or(skin)}, {'T', shirt}};
    };
    if (id == "corwin") return pal({62, 42, 30}, {96, 64, 44}, Color(58, 40, 30), {52, 84, 176});
    if (id == "pim") return pal({118, 76, 44}, {156, 104, 62}, std::nullopt, {40, 160, 170});
    if (id == "osric") return pal({150, 84, 46}, {190, 116, 64}, Color(160, 92, 52), {206, 64, 64});
    if (id == "wex") return pal({222, 172, 104}, {248, 210, 146}, Color(200, 140, 84), {232, 120, 170});
    throw std::invalid_argument("no friend with id " + std::string(id));
}

}  // namespace

std::optional<std::string> friend_named(std::string_view speaker) {
    for (const Friend& f : FRIENDS)
        if (f.name == speaker) return std::string(f.id);
    return std::nullopt;
}

const Surface& portrait(std::string_view id, int scale) {
    static std::map<std::pair<std::string, int>, Surface> cache;
    auto key = std::make_pair(std::string(id), scale);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    gfx::Image face = gfx::shaded_sprite(face_rows(), face_palette(id));
    Surface big = scale == 1 ? *face : gfx::scaled(*face, scale);
    return cache.emplace(std::move(key), std::move(big)).first->second;
}

std::vector<world::NPC> npcs_on(const state::GameState& state, std::string_view map_id) {
    (void)state;
    (void)map_id;
    return {};
}

}  // namespace zt::story
