/*
 * The overworld scene's logic: it turns a map id into a view (the Wilds, a fixed map or an
 * interior), loads it with the player, people, furniture that blocks and the ground pictures, and
 * runs each frame. Each update runs at most one queued deferred call while the scene is on top and
 * no transition runs; otherwise it moves people, ticks jobs, readies Wilds pictures ahead,
 * advances the player and reads input. A finished step goes through after_step, which records the
 * place, refreshes the Wilds chunk and handles warps, sealed doors and the fade to the next map.
 */
#include "overworld/overworld.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "state/furniture.hpp"
#include "overworld/crew.hpp"
#include "overworld/household.hpp"
#include "overworld/talk.hpp"
#include "overworld/wilds_ow.hpp"
#include "overworld/jobs_ow.hpp"
#include "overworld/pause.hpp"
#include "overworld/story.hpp"
#include "platform/mathx.hpp"
#include "platform/rng.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "world/wilds_population.hpp"

namespace zt::overworld {

using inputs::Action;

namespace {

// Indexed in step with DIRS, so DIR_ACTION[i] is the key held for DIRS[i].
constexpr Action DIR_ACTION[] = {Action::up, Action::down, Action::left, Action::right};
// Spare chunk grounds the Wilds keep ready: a chunk crossed at a corner brings nine new
// chunks within reach.
constexpr std::size_t SPARE_GROUNDS = 9;

// Matches only the four DIRS names; callers replace any other facing, such as one read from a
// save, with "down".
bool known_facing(std::string_view facing) {
    for (const Dir& d : DIRS)
        if (d.name == facing) return true;
    return false;
}

// Whether the player can stand at a saved place: checked on the numbers as saved, before
// any arithmetic, then the tile itself (the Wilds answer solid beyond their bound).
bool standable(const world::MapView& m, std::int64_t x, std::int64_t y) {
    // Fixed maps are bounded by their width and height; the Wilds have no fixed() and only need
    // both numbers to fit an int, since solid takes ints.
    if (const world::MapDef* f = m.fixed()) {
        if (x < 0 || y < 0 || x >= f->w || y >= f->h) return false;
    } else if (!std::in_range<int>(x) || !std::in_range<int>(y)) {
        return false;
    }
    // Reached only once x and y fit in an int, so the cast keeps the saved value.
    return !m.solid(int(x), int(y));
}

}  // namespace

// The first matching DIRS entry gives the step, e.g. "left" gives (-1, 0).
Point dir_step(std::string_view facing) {
    for (const Dir& d : DIRS)
        if (d.name == facing) return Point{d.dx, d.dy};
    return Point{0, 1};
}

// Every word other than the three named, "right" and unknown words alike, returns "left".
std::string_view opposite(std::string_view facing) {
    if (facing == "up") return "down";
    if (facing == "down") return "up";
    if (facing == "left") return "right";
    return "left";
}

// ---- Mover ---------------------------------------------------------------------------

Mover::Mover(int x_, int y_, std::string facing_, chars::Look look_, double speed_)
    : x(x_), y(y_), px(double(x_ * T)), py(double(y_ * T)), facing(std::move(facing_)),
      look(look_), fx(x_), fy(y_), speed(speed_) {}

// The target tile is taken at once, so x and y name the tile being entered while fx and fy keep
// the start; npc_at reads both to hold the two tiles mid-step.
void Mover::start(int dx, int dy) {
    fx = x;
    fy = y;
    x += dx;
    y += dy;
    moving = true;
    prog = 0;
    ++steps;
}

// speed_override replaces the mover's own speed for this frame only; the player passes 6 or 11
// tiles per second.
bool Mover::update(double dt, std::optional<double> speed_override) {
    if (!moving) return false;
    prog += dt * speed_override.value_or(speed);
    // Clamping drops the overshoot: at 6 tiles per second, prog 0.95 plus dt 0.02 gives 1.07,
    // clamped to 1, and the step ends on this frame.
    if (prog >= 1) {
        prog = 1;
        moving = false;
    }
    // With fx 3, x 4 and prog 0.5, px is 3.5 * 16 = 56.
    px = (fx + (x - fx) * prog) * T;
    py = (fy + (y - fy) * prog) * T;
    return !moving;
}

gfx::Image Mover::surface() const {
    const chars::Frames4& f = chars::frames(look)->at(facing);
    // Only in the first half of a step does the frame alternate: odd step counts use frame 1, even
    // ones frame 3; the rest of the time it is the standing frame 0.
    if (moving && prog < 0.5) return f[steps % 2 == 1 ? 1 : 3];
    return f[0];
}

// An unknown facing in the record becomes "down"; people walk at 3.5 tiles per second, and home,
// the record's own tile, is the centre they wander around.
NPCEntity::NPCEntity(world::NPCPtr npc_)
    : Mover(npc_->x, npc_->y, known_facing(npc_->facing) ? npc_->facing : "down", npc_->look, 3.5),
      npc(std::move(npc_)), home{npc->x, npc->y} {
    // The first wander try comes after a random 1 to 3 seconds, so people do not all start
    // together.
    timer = flavour_rng().uniform(1.0, 3.0);
}

// A record with an empty requires_ list is ready at once.
bool npc_ready(const world::NPC& npc, const state::GameState& state) {
    for (const std::string& id : npc.requires_)
        if (!state.defeated.contains(id)) return false;
    return true;
}

world::MapViewPtr resolve_map(const std::string& map_id, const state::GameState& state) {
    if (map_id == "wilds") {
        wilds::WildMapPtr w = wilds::get_map(state.world_seed);
        // The open gates are set from the current flags on every resolve of "wilds".
        w->set_open(wilds::open_upto(state.flags));
        return w;
    }
    world::MapPtr m = world::MAPS.find(map_id);
    // Ids not in MAPS are tried as interior ids, built from the world seed; a null result means no
    // such map.
    if (!m && wilds::parse_interior(map_id)) m = wilds::interior_map(state.world_seed, map_id);
    return m ? std::make_shared<world::FixedView>(m) : nullptr;
}

// dynamic_cast gives null for fixed views; the const_cast is needed because map is held as a const
// MapView.
wilds::WildMap* Overworld::wild() const {
    // The overworld's map is only read through MapView; the Wilds also paint on demand.
    return dynamic_cast<wilds::WildMap*>(const_cast<world::MapView*>(map.get()));
}

// ---- the scene -----------------------------------------------------------------------

Overworld::Overworld(app::App& app_) : Scene(app_), state(*app_.state) {
    // A saved place off its map or inside a wall (a damaged save) loads where a map that
    // no longer exists does.
    const world::MapViewPtr m = resolve_map(state.map, state);
    // standable checks the saved numbers before any int conversion, so out-of-range values never
    // reach load_map.
    if (m && standable(*m, state.x, state.y)) load_map(state.map, int(state.x), int(state.y), state.facing);
    else load_spawn();
}

void Overworld::load_spawn() { load_map("town", world::TOWN_SPAWN.x, world::TOWN_SPAWN.y, "down"); }

void Overworld::sfx(const std::string& name) {
    sfx_log.push_back(name);
    audio::sfx(name);
}

// The order matters: state and player are placed before load_people, since enter_chunk reads the
// player's tile, and the camera is taken last, after the player and map are set.
void Overworld::load_map(const std::string& map_id, int x, int y, const std::string& facing) {
    std::string id = map_id;
    std::string face = known_facing(facing) ? facing : "down";
    world::MapViewPtr m = resolve_map(id, state);
    if (!m) {
        // A save naming a map that no longer exists: back to the front of the home.
        if (id == "town") throw std::runtime_error("the world is not loaded");
        load_spawn();
        return;
    }
    map = std::move(m);
    state.map = id;
    state.x = x;
    state.y = y;
    state.facing = face;
    // A fresh Mover drops any step in progress and restarts the step count.
    player = Mover(x, y, face, chars::PLAYER_LOOK);
    banner_name = map->name();
    // Clearing wild_npcs and chunk makes enter_chunk treat the next chunk as the first, reloading
    // its people and showing the banner.
    wild_npcs.clear();
    chunk.reset();
    load_people(id);
    if (wilds::WildMap* w = wild()) w->reserve_grounds(SPARE_GROUNDS);
    if (id == "beach") state.flags.insert("seen_beach");
    // Queued rather than run, so the intro starts on a later update once this scene is on top.
    if (id == "town" && story::needs_intro(state)) queue.push_back([](Overworld& ow) { crew::crew_intro(ow); });
    rebuild();
    banner_start = app.time;
    cam = camera();
}

void Overworld::load_people(const std::string& map_id) {
    npcs.clear();
    // The Wilds take their people chunk by chunk through enter_chunk instead.
    if (infinite()) {
        enter_chunk();
        return;
    }
    // A map with its own list uses that list alone; otherwise story decides who stands on the map.
    if (const auto& own = map->region_npcs()) {
        for (const world::NPCPtr& n : *own) npcs.emplace_back(n);
        return;
    }
    for (const world::NPCPtr& n : story::people_on(state, map_id)) npcs.emplace_back(n);
}

void Overworld::enter_chunk() {
    wilds::WildMap* w = wild();
    if (!w) return;
    const wilds::Coord c = wilds::chunk_of(player.x, player.y);
    // Unchanged chunk returns early, so calling this after every step costs little.
    if (chunk == c) return;
    // True right after load_map cleared chunk, which forces the banner below.
    const bool first = !chunk;
    chunk = c;
    // Explored chunks are kept as "x,y" strings, e.g. chunk (-2, 5) is "-2,5", each added once.
    const std::string key = std::to_string(c.x) + "," + std::to_string(c.y);
    if (std::find(state.explored.begin(), state.explored.end(), key) == state.explored.end())
        state.explored.push_back(key);
    // Drops the people of chunks more than 2 chunks away on either axis, e.g. chunk (3, 0) when
    // standing in (0, 0).
    std::erase_if(wild_npcs, [&](const auto& kv) {
        return std::max(std::abs(kv.first.x - c.x), std::abs(kv.first.y - c.y)) > 2;
    });
    // Fills the 3x3 block around the player; chunks already loaded keep their entities as they
    // are.
    for (std::int64_t dj = -1; dj <= 1; ++dj)
        for (std::int64_t di = -1; di <= 1; ++di) {
            const wilds::Coord n{c.x + di, c.y + dj};
            if (wild_people(n)) continue;
            // New chunks are appended, so wild_npcs stays in load order.
            std::vector<NPCEntity>& list = wild_npcs.emplace_back(n, std::vector<NPCEntity>{}).second;
            for (const world::NPCPtr& p : wilds::WildMap::people(w->chunk(n.x, n.y))) list.emplace_back(p);
            for (world::NPC& f : story::wild_npcs(state, n.x, n.y))
                list.emplace_back(std::make_shared<const world::NPC>(std::move(f)));
        }
    // npcs is rebuilt from every loaded chunk's list, in load order.
    npcs.clear();
    for (const auto& [at, list] : wild_npcs) npcs.insert(npcs.end(), list.begin(), list.end());
    w->forget_far(c.x, c.y, 3);
    const std::string& place = w->chunk(c.x, c.y)->name;
    // The banner shows only when the place name changes, or on the first chunk after a load.
    if (place != banner_name || first) {
        banner_name = place;
        banner_start = app.time;
    }
}

// A linear search: the list holds at most the 5x5 chunks left after the erase above.
std::vector<NPCEntity>* Overworld::wild_people(wilds::Coord c) {
    for (auto& [at, list] : wild_npcs)
        if (at == c) return &list;
    return nullptr;
}

void Overworld::prefetch() {
    wilds::WildMap* w = wild();
    // Nothing to ready off the Wilds or before the first chunk is known.
    if (!w || !chunk) return;
    // A frame with nothing to paint ahead readies a ground for the next pictures.
    if (!w->render_ahead(chunk->x, chunk->y, 2)) w->add_spare_ground(SPARE_GROUNDS);
}

void Overworld::rebuild() {
    extra_solid.clear();
    // Floor furniture blocks its footprint; rugs and wall items do not.
    if (map->id() == "player_house")
        for (const state::PlacedItem& p : state.house) {
            // Furniture ids that are unknown never block.
            if (!furniture::known(p.id) || furniture::placement(p.id) != "floor") continue;
            const auto [w, h] = furniture::item_size(p.id);
            // The footprint runs right and down from the item's tile: a 2x1 item at (4, 3) blocks
            // (4, 3) and (5, 3).
            for (int dy = 0; dy < h; ++dy)
                for (int dx = 0; dx < w; ++dx) extra_solid.insert(Point{int(p.x) + dx, int(p.y) + dy});
        }
    // The Wilds paint their chunk pictures in draw, so they keep no whole-map layers or object
    // list.
    if (infinite()) {
        layers = {};
        objects.clear();
        return;
    }
    layers[0] = render_layer(0);
    // Indoor maps leave layers[1] empty and have no objects; draw then shows layers[0] on both
    // water frames.
    layers[1] = map->outdoor() ? render_layer(1) : Surface();
    objects = map->outdoor() ? build_objects() : std::vector<Object>{};
}

// Centres on the middle of the player's 16-pixel sprite; a fixed map is clamped to its edges, and
// one no wider than the screen is centred: a map 160 px wide on a screen 200 px wide gives cx =
// -20.
Point Overworld::camera() const {
    const int W = config::W, H = config::H;
    double cx = player.px + 8 - W / 2;
    double cy = player.py + 8 - H / 2;
    if (const world::MapDef* m = map->fixed()) {
        const int mw = m->w * T, mh = m->h * T;
        cx = mw <= W ? double(floordiv(mw - W, 2)) : std::clamp(cx, 0.0, double(mw - W));
        cy = mh <= H ? double(floordiv(mh - H, 2)) : std::clamp(cy, 0.0, double(mh - H));
    }
    return Point{int(cx), int(cy)};
}

const NPCEntity* Overworld::npc_at(int x, int y) const {
    for (const NPCEntity& e : npcs)
        if ((e.x == x && e.y == y) || (e.moving && e.fx == x && e.fy == y)) return &e;
    return nullptr;
}

// With ignore set, as in a person's wander check, the player's tile also blocks; the player's own
// walk passes null, so the player never blocks itself.
bool Overworld::blocked(int x, int y, const NPCEntity* ignore) const {
    if (map->solid(x, y)) return true;
    if (extra_solid.count(Point{x, y})) return true;
    const NPCEntity* e = npc_at(x, y);
    if (e && e != ignore) return true;
    return ignore && player.x == x && player.y == y;
}

void Overworld::say(const std::vector<std::string>& pages, std::optional<std::string> speaker,
                    app::Callback then) {
    // Page text can use the player's name through the "name" field.
    ui::say(app, pages, std::move(speaker), std::move(then), ui::Fields{{"name", state.name}});
}

// Shows the pages, then starts a step back the way the player came if that tile is free; the step
// runs while the dialogue shows.
void Overworld::bounce(const std::vector<std::string>& pages) {
    say(pages);
    const std::string back(opposite(player.facing));
    const Point d = dir_step(back);
    if (!blocked(player.x + d.x, player.y + d.y)) {
        player.facing = back;
        player.start(d.x, d.y);
    }
}

void Overworld::enter() {
    audio::play_music(map->music());
    // Queued on every enter into the house while the intro flag is absent.
    if (!state.flags.count("intro") && map->id() == "player_house")
        queue.push_back([](Overworld& ow) { household::intro_script(ow); });
}

void Overworld::resume() { audio::play_music(map->music()); }

void Overworld::update(double dt, inputs::Input& inp) {
    state.playtime += dt;
    water_t += dt;
    // Flips the water frame every 0.6 seconds, dropping the overshoot.
    if (water_t > 0.6) {
        water_t = 0;
        frame = 1 - frame;
    }
    // The rest of the frame is skipped, so a deferred call gets the frame to itself.
    if (!queue.empty() && app.top().get() == this && !app.transitioning()) {
        // Off the queue before it runs: the call may append more.
        auto call = std::move(queue.front());
        queue.pop_front();
        call(*this);
        return;
    }
    update_npcs(dt);
    ow_jobs::tick(*this, dt);
    prefetch();
    // Holding run gives 11 tiles per second, else 6, overriding the Mover's own speed; after_step
    // runs on the frame a step ends.
    if (player.moving && player.update(dt, inp.held[Action::run] ? 11.0 : 6.0)) after_step();
    // Checked after the step update, so a held direction starts the next step on the same frame
    // the last one ended.
    if (!player.moving && !app.transitioning()) {
        if (inp.pressed[Action::menu] || inp.pressed[Action::b]) {
            sfx("select");
            app.push(std::make_shared<pause::PauseMenu>(app, *this));
            return;
        }
        if (inp.pressed[Action::a]) {
            talk::interact(*this);
            return;
        }
        walk(inp);
    }
    cam = camera();
}

// The first held direction in DIRS order wins and the loop stops there, even if that way is
// blocked.
void Overworld::walk(inputs::Input& inp) {
    for (std::size_t i = 0; i < DIRS.size(); ++i) {
        if (!inp.held[DIR_ACTION[i]]) continue;
        const Dir& d = DIRS[i];
        // Pushing into a wall while facing elsewhere only turns; the bump needs a fresh press
        // while already facing it.
        const bool turn = d.name != player.facing;
        player.facing = std::string(d.name);
        const int nx = player.x + d.dx, ny = player.y + d.dy;
        if (!blocked(nx, ny)) {
            player.start(d.dx, d.dy);
        } else if (inp.pressed[DIR_ACTION[i]] && !turn) {
            sfx("bump");
            if (const wilds::WildMap* w = wild())
                if (std::optional<int> k = w->gate_at(nx, ny)) ow_wilds::locked_gate(*this, *k);
        }
        return;
    }
}

// Each wanderer with radius r tries a random direction every 1.2 to 3.5 seconds and moves only
// within r of home on both axes, onto a tile free of walls, furniture, people and the player, and
// never onto a warp.
void Overworld::update_npcs(double dt) {
    for (NPCEntity& e : npcs) {
        e.update(dt);
        const int r = e.npc->wander;
        // A wander of 0 stands still; a person mid-step keeps its timer.
        if (r == 0 || e.moving) continue;
        e.timer -= dt;
        if (e.timer > 0) continue;
        e.timer = flavour_rng().uniform(1.2, 3.5);
        const Dir& d = DIRS[std::size_t(flavour_rng().below(DIRS.size()))];
        e.facing = std::string(d.name);
        const int nx = e.x + d.dx, ny = e.y + d.dy;
        if (std::abs(nx - e.home.x) <= r && std::abs(ny - e.home.y) <= r && !blocked(nx, ny, &e) &&
            !map->warp(nx, ny))
            e.start(d.dx, d.dy);
    }
}

void Overworld::after_step() {
    // The saved place follows each finished step, so a save always holds a whole tile.
    state.x = player.x;
    state.y = player.y;
    state.facing = player.facing;
    enter_chunk();
    ow_jobs::on_step(*this);
    std::optional<world::WarpTarget> warp = map->warp(player.x, player.y);
    // Downtown opens at 2 medals; bounce steps the player back off the warp tile.
    if (warp && warp->map == "downtown" && state.medals.size() < 2) {
        bounce({"The Downtown gate is closed for road work. (Opens at 2 medals.)"});
        return;
    }
    if (warp && warp->map.starts_with("rdome:")) {
        const std::optional<wilds::Interior> dome = wilds::parse_interior(warp->map);
        // A dome id that does not parse counts as region 0.
        const int k = dome ? int(dome->region) : 0;
        const std::size_t have = wilds::medals_in(state, k).size();
        if (have < 5) {
            bounce({"The Dome doors are sealed. Only duelists with all 5 medals of the " +
                    wilds::region_name(state.world_seed, k) + " may enter. (You have " + std::to_string(have) +
                    ".)"});
            return;
        }
    }
    if (!warp) {
        ow_wilds::on_step(*this);
        return;
    }
    // The "@hall" target is looked up per seed from the current map's id.
    if (warp->map == "@hall") {
        warp = wilds::hall_exit(state.world_seed, map->id());
        if (!warp) return;   // a hall this seed does not have: stay inside
    }
    // Leaving the house with an empty deck starts a step back up a tile instead of warping.
    if (map->id() == "player_house" && state.deck.empty()) {
        say({"Wait! Don't forget your deck!"}, "Mom");
        player.start(0, -1);
        player.facing = "up";
        return;
    }
    sfx("door");
    // The callback holds only a weak reference, so it does nothing if this overworld no longer
    // exists when it runs.
    std::weak_ptr<Overworld> self = weak_from_this();
    const world::WarpTarget target = *warp;
    app._run(
        [self, target] {
            if (auto ow = self.lock()) {
                ow->load_map(target.map, target.x, target.y, target.facing);
                audio::play_music(ow->map->music());
            }
        },
        true, app::BLACK_FADE);
}

}  // namespace zt::overworld
