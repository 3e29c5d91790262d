/*
 * FixedView forwards every MapView question to its shared MapDef; the constructor throws on a null
 * map, and warp and sign return nullopt for tiles without an entry.
 */
#include "world/mapview.hpp"

#include <stdexcept>

namespace zt::world {

FixedView::FixedView(MapPtr def) : def_(std::move(def)) {
    if (!def_) throw std::invalid_argument("FixedView of no map");
}

std::optional<WarpTarget> FixedView::warp(int x, int y) const {
    auto it = def_->warps.find(Point{x, y});
    if (it == def_->warps.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> FixedView::sign(int x, int y) const {
    auto it = def_->signs.find(Point{x, y});
    if (it == def_->signs.end()) return std::nullopt;
    return it->second;
}

}  // namespace zt::world
