/*
 * Supplies the crew's lookups: friend_named matches a speaker name against FRIENDS and returns
 * that friend's id. portrait builds a 20x20 face from the friend's hair, shirt and beard colours,
 * enlarges it for scales other than 1, and keeps each (id, scale) result in a static cache.
 */
#include "game/story.hpp"

#include <map>
#include <stdexcept>
#include <utility>

#include "platform/draw.hpp"
#include "platform/transform.hpp"

namespace zt::story {

namespace {

struct FaceColors {
    Color hair, shirt;
    bool beard;
    Color beard_col;
};

FaceColors face_colors(std::string_view id) {
    if (id == "corwin") return {Color(62, 42, 30), Color(52, 84, 176), true, Color(58, 40, 30)};
    if (id == "pim") return {Color(118, 76, 44), Color(40, 160, 170), false, Color()};
    if (id == "osric") return {Color(150, 84, 46), Color(206, 64, 64), true, Color(160, 92, 52)};
    if (id == "wex") return {Color(222, 172, 104), Color(232, 120, 170), true, Color(200, 140, 84)};
    // Any id outside the four crew members throws, so portrait throws for it too and caches
    // nothing.
    throw std::invalid_argument("no friend with id " + std::string(id));
}

// A plain 20x20 face in the friend's colours; the drawn faces replace it.
Surface plain_face(const FaceColors& c) {
    const Color outline(18, 14, 30), skin(255, 214, 170), mouth(150, 22, 52);
    Surface s(20, 20, true);
    draw_rect(s, Rect{3, 1, 14, 15}, outline);           // head outline
    draw_rect(s, Rect{4, 2, 12, 13}, skin);
    draw_rect(s, Rect{4, 2, 12, 4}, c.hair);             // hair
    draw_rect(s, Rect{6, 8, 2, 2}, outline);              // eyes
    draw_rect(s, Rect{12, 8, 2, 2}, outline);
    // The beard is painted before the mouth so the mouth line stays visible over it.
    if (c.beard) draw_rect(s, Rect{4, 11, 12, 4}, c.beard_col);
    draw_rect(s, Rect{8, 12, 4, 1}, mouth);
    draw_rect(s, Rect{1, 16, 18, 4}, outline);           // shoulders
    draw_rect(s, Rect{2, 17, 16, 3}, c.shirt);
    return s;
}

}  // namespace

// The first friend whose name matches exactly gives its id; no match gives nullopt.
std::optional<std::string> friend_named(std::string_view speaker) {
    for (const Friend& f : FRIENDS)
        if (f.name == speaker) return std::string(f.id);
    return std::nullopt;
}

const Surface& portrait(std::string_view id, int scale) {
    static std::map<std::pair<std::string, int>, Surface> cache;
    auto key = std::make_pair(std::string(id), scale);
    auto it = cache.find(key);
    // A hit returns the stored surface. std::map nodes stay put, so references handed out earlier
    // stay valid after later inserts.
    if (it != cache.end()) return it->second;
    Surface face = plain_face(face_colors(id));
    Surface big = scale == 1 ? face : scale_by(face, scale);
    return cache.emplace(std::move(key), std::move(big)).first->second;
}

std::vector<world::NPC> npcs_on(const state::GameState& state, std::string_view map_id) {
    (void)state;
    (void)map_id;
    return {};
}

}  // namespace zt::story
