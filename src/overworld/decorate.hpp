#pragma once
// Decorating the player's room: a tile cursor over the overworld's own picture of the
// house, items taken from storage or picked up in the room and put down where the rules
// allow. The rules keep the way from the door to the PC and to everyone in the room open.
// Every change goes straight into the state's `house` and the overworld is rebuilt;
// nothing is saved here.
//
//     app.push(std::make_shared<decorate::Decorate>(app, overworld), true);
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app.hpp"
#include "shell/ui.hpp"
#include "platform/surface.hpp"
#include "world/mapview.hpp"
#include "world/world.hpp"

namespace zt::state {
struct GameState;
}
namespace zt::overworld {
class Overworld;
}

namespace zt::decorate {

// The tile above the door mat and the tile in front of the PC: never covered on the floor.
inline constexpr std::array<Point, 2> RESERVED{{{6, 8}, {1, 3}}};
// Where the path test starts and what it must reach.
inline constexpr Point DOOR_TILE{6, 8};
inline constexpr Point PC_TILE{1, 3};

// The storage list: a Choice at (4, 4), 150 wide, that shows only the rows that fit
// above the frame's bottom and scrolls to keep the selection in view.
class StorageMenu : public ui::Choice {
public:
    StorageMenu(app::App& app, std::vector<std::string> options, ui::ChooseFn on_choose);

    static constexpr int X = 4, Y = 4, WIDTH = 150;
    int visible = 0;   // rows shown
    int top = 0;       // the first row shown

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;
};

enum class Mode { cursor, placing };

struct Placing {
    std::string id;
    std::optional<Point> from;   // the tile it was picked up from; none from storage
};

class Decorate : public app::Scene, public std::enable_shared_from_this<Decorate> {
public:
    Decorate(app::App& app, overworld::Overworld& ow);

    overworld::Overworld& ow;
    state::GameState& st;
    world::MapViewPtr view;   // holds the house while the scene lives
    const world::MapDef& m;   // the house
    int cx = 6, cy = 5;       // the cursor tile
    Mode mode = Mode::cursor;
    std::optional<Placing> placing;
    double t = 0;             // seconds since opening (blinking)
    std::vector<std::string> sfx_log;

    // The placed item covering a tile: a non-rug one before a rug; none when bare.
    std::optional<int> item_at(int x, int y) const;
    std::vector<Point> npc_tiles() const;
    bool can_place(std::string_view iid, int x, int y) const;
    // Whether, with the extra tiles blocked too, the PC and everyone in the room can
    // still be reached from the door.
    bool paths_ok(const std::vector<Point>& extra) const;
    // Copies in storage per item, in catalogue order.
    std::vector<std::pair<std::string, std::int64_t>> storage() const;
    std::int64_t storage_count() const;

    void update(double dt, inputs::Input& inp) override;
    void choose_item();
    void on_item(int idx, std::optional<int> choice);
    void draw(Surface& surf) override;
    void sfx(const std::string& name);

private:
    void take_from_storage(const std::string& iid);
    void finish_placing();
};

// The tiles an item of this id covers with its top-left at (x, y).
std::vector<Point> footprint(std::string_view iid, int x, int y);

}  // namespace zt::decorate
