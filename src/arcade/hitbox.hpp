#pragma once
// Whole-pixel boxes and list upkeep shared by the action games: positions are float
// pixels, boxes and drawing take them with the fraction dropped toward zero.
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "arcade/catalogue.hpp"
#include "platform/mathx.hpp"
#include "platform/surface.hpp"
#include "platform/transform.hpp"
#include "shell/gfx.hpp"

namespace zt::arcade::hitbox {

inline int px(double v) { return trunc_int(v); }

// Boxes that only touch do not overlap.
inline bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

inline bool point_in(double x, double y, const Rect& r) { return r.contains(px(x), px(y)); }

// Drops the entries marked in gone, keeping the order of the rest.
template <class T> void compact(std::vector<T>& v, const std::vector<bool>& gone) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < v.size() && i < gone.size(); ++i)
        if (!gone[i]) {
            if (k != i) v[k] = std::move(v[i]);
            ++k;
        }
    for (std::size_t i = gone.size(); i < v.size(); ++i) v[k++] = std::move(v[i]);
    v.resize(k);
}

// A card's sprite at size by size with every visible pixel white (a hit flash), made
// once per card, size and flip.
inline const Surface& white_sprite(std::string_view cid, bool flip = false, int size = 16) {
    static std::map<std::tuple<std::string, bool, int>, Surface> made;
    const auto key = std::make_tuple(std::string(cid), flip, size);
    auto it = made.find(key);
    if (it == made.end()) {
        const Image img = size == 16 ? card_sprite(cid, flip) : scaled(cid, size, flip);
        it = made.emplace(key, silhouette(*img, gfx::WHITE)).first;
    }
    return it->second;
}

// Score and "%06d"-style six digits, never negative.
inline std::string six_digits(int v) {
    std::string s = std::to_string(v < 0 ? 0 : v);
    return s.size() >= 6 ? s : std::string(6 - s.size(), '0') + s;
}

}  // namespace zt::arcade::hitbox
