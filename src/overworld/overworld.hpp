#pragma once
// The overworld: the scene the game is played in. One map at a time, the player walking
// it tile by tile, people wandering, doors behind fades, a queue of deferred calls, and
// the drawing (ground pictures, tall objects and people by depth, marks, the banner).
//
//     app.reset_to(std::make_shared<overworld::Overworld>(app));   // app.state set first
//
// The map is read through world::MapView, so the Wilds plug in beside the fixed maps.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/app.hpp"
#include "shell/chars.hpp"
#include "shell/gfx.hpp"
#include "world/mapview.hpp"
#include "world/wildmap.hpp"
#include "world/tiles.hpp"
#include "world/world.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::overworld {

inline constexpr int T = 16;   // tile and sprite size in pixels

struct Dir {
    std::string_view name;
    int dx, dy;
};
// In this order: the first of several held directions wins.
inline constexpr std::array<Dir, 4> DIRS{{{"up", 0, -1}, {"down", 0, 1}, {"left", -1, 0}, {"right", 1, 0}}};
// The step of a facing word; (0, 1) for an unknown word.
Point dir_step(std::string_view facing);
std::string_view opposite(std::string_view facing);

// Something that walks the grid one tile at a time.
struct Mover {
    Mover() = default;
    Mover(int x, int y, std::string facing, chars::Look look, double speed = 6.0);

    int x = 0, y = 0;            // during a step already the target tile
    double px = 0, py = 0;       // top-left of the sprite in world pixels
    std::string facing = "down";
    chars::Look look{};
    bool moving = false;
    int fx = 0, fy = 0;          // where the current step started
    double prog = 0;             // 0 to 1
    double speed = 6.0;          // tiles per second
    int steps = 0;               // steps started; picks the walk frame

    void start(int dx, int dy);
    // True exactly on the frame the step ends; the time past its end is dropped.
    bool update(double dt, std::optional<double> speed_override = std::nullopt);
    gfx::Image surface() const;
};

// A person on the current map, made from its shared record.
struct NPCEntity : Mover {
    explicit NPCEntity(world::NPCPtr npc);
    world::NPCPtr npc;
    Point home{};
    double timer = 0;   // seconds to the next wander try
};

// A tall object or a building: drawn by depth, sort_y its footprint's bottom edge.
using Object = tiles::TallObject;

class Overworld : public app::Scene, public std::enable_shared_from_this<Overworld> {
public:
    explicit Overworld(app::App& app);

    state::GameState& state;
    world::MapViewPtr map;
    std::array<Surface, 2> layers{};      // the whole fixed map per water frame
    std::vector<Object> objects;          // sorted by sort_y; fixed outdoor maps only
    double banner_start = -99;
    std::string banner_name;
    double banner_t = 0;
    double water_t = 0;
    int frame = 0;
    // Deferred calls, one per frame; each is handed the overworld it runs on.
    std::deque<std::function<void(Overworld&)>> queue;
    Mover player;
    std::vector<NPCEntity> npcs;
    // The Wilds' people by chunk in the order the chunks were loaded, kept within 2
    // chunks of the player; empty elsewhere.
    std::vector<std::pair<wilds::Coord, std::vector<NPCEntity>>> wild_npcs;
    // The Wilds chunk the player stands in; none elsewhere and right after a load.
    std::optional<wilds::Coord> chunk;
    std::set<Point, world::ReadingOrder> extra_solid;
    Point cam{};

    // Every effect played, in order (what the tests listen to).
    std::vector<std::string> sfx_log;

    bool infinite() const { return map && map->infinite(); }
    // The current map as the Wilds (their chunk pictures are made on demand), else null.
    wilds::WildMap* wild() const;

    void enter() override;
    void resume() override;
    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;

    // Switches the map at once; plays no music (the callers do). A map id that names no
    // map loads the front of the home instead.
    void load_map(const std::string& map_id, int x, int y, const std::string& facing);
    void rebuild();
    Point camera() const;
    // The first person on (x, y), or mid-step away from it; nullptr when none.
    const NPCEntity* npc_at(int x, int y) const;
    bool blocked(int x, int y, const NPCEntity* ignore = nullptr) const;
    void say(const std::vector<std::string>& pages, std::optional<std::string> speaker = std::nullopt,
             app::Callback then = {});
    void bounce(const std::vector<std::string>& pages);
    void sfx(const std::string& name);

    // Drawing pieces (overworld_draw.cpp).
    Surface render_layer(int frame) const;
    std::vector<Object> build_objects() const;
    void draw_hidden_items(Surface& surf, int cx, int cy) const;

    // The Wilds: people and banner of the player's chunk; one chunk picture ahead.
    void enter_chunk();
    // The loaded people of a Wilds chunk, or nullptr.
    std::vector<NPCEntity>* wild_people(wilds::Coord c);
    void prefetch();

private:
    // Pixelbrook's spawn facing down: where a save's unknown map or closed tile loads.
    void load_spawn();
    void update_npcs(double dt);
    void after_step();
    void walk(inputs::Input& inp);
    // The people of a fixed map or an interior's own list.
    void load_people(const std::string& map_id);
};

// Whether every person the record requires has been beaten.
bool npc_ready(const world::NPC& npc, const state::GameState& state);

// The map a map id loads, or none (the caller then mends to Pixelbrook's spawn).
world::MapViewPtr resolve_map(const std::string& map_id, const state::GameState& state);

}  // namespace zt::overworld
