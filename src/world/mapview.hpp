#pragma once
// The one read interface the walking scene sees a map through: a fixed map (or a Wilds
// interior, also a MapDef) and the endless Wilds answer the same questions. Only the
// fixed side exists yet; the Wilds map implements MapView itself.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/world.hpp"

namespace zt::world {

class MapView {
public:
    virtual ~MapView() = default;

    virtual const std::string& id() const = 0;
    virtual const std::string& name() const = 0;     // shown in the area banner
    virtual const std::string& music() const = 0;
    virtual const std::string& kind() const = 0;     // "out" or an interior kind
    virtual const std::string& ground() const = 0;   // outdoor ground style
    // A Wilds hall's or dome's copy names the fixed map it copies.
    virtual const std::optional<std::string>& base_id() const = 0;
    // Maps that carry their own people (the Wilds interiors); none for fixed maps.
    virtual const std::optional<std::vector<NPCPtr>>& region_npcs() const = 0;
    // True only for the unbounded Wilds.
    virtual bool infinite() const = 0;

    virtual char tile(int x, int y) const = 0;
    virtual bool solid(int x, int y) const = 0;
    virtual std::optional<WarpTarget> warp(int x, int y) const = 0;
    virtual std::optional<std::string> sign(int x, int y) const = 0;
    // Hidden items by tile; empty in the Wilds.
    virtual const TileMap<std::string>& items() const = 0;

    // The bounded map behind the view, for drawing it whole; nullptr in the Wilds.
    virtual const MapDef* fixed() const { return nullptr; }

    bool outdoor() const { return kind() == "out"; }
    // The key the interior drawing and rug colours go by: the copied map's id, else own.
    const std::string& style_id() const { return base_id() ? *base_id() : id(); }
};

using MapViewPtr = std::shared_ptr<const MapView>;

// A MapDef seen through MapView; shares the map.
class FixedView final : public MapView {
public:
    explicit FixedView(MapPtr def);

    const std::string& id() const override { return def_->id; }
    const std::string& name() const override { return def_->name; }
    const std::string& music() const override { return def_->music; }
    const std::string& kind() const override { return def_->kind; }
    const std::string& ground() const override { return def_->ground; }
    const std::optional<std::string>& base_id() const override { return def_->base_id; }
    const std::optional<std::vector<NPCPtr>>& region_npcs() const override { return def_->region_npcs; }
    bool infinite() const override { return false; }

    char tile(int x, int y) const override { return def_->tile(x, y); }
    bool solid(int x, int y) const override { return def_->solid(x, y); }
    std::optional<WarpTarget> warp(int x, int y) const override;
    std::optional<std::string> sign(int x, int y) const override;
    const TileMap<std::string>& items() const override { return def_->items; }

    const MapDef* fixed() const override { return def_.get(); }

private:
    MapPtr def_;
};

}  // namespace zt::world
