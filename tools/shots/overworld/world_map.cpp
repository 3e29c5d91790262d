// worldmap_*.png: the world map over explored chunks with their icons, quest markers,
// fog and the player, at both zooms; a sealed gate and the NEW ROAD marker after the
// champion; the warp menu (scrolled, long names cut, Downtown shut) and its empty
// form; and moments of the new-road scene (pan, shake, break, road, banner, settled,
// a failed save).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cards/decks.hpp"
#include "overworld/new_road.hpp"
#include "overworld/overworld.hpp"
#include "overworld/world_map.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/app.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/wildmap.hpp"
#include "world/wilds.hpp"
#include "world/world.hpp"
#include "shots.hpp"

using namespace zt;

namespace {

std::uint64_t fixed_ms() { return 1000; }

void save(const Surface& s, const std::string& out_dir, const std::string& name) {
    write_png(s, out_dir + "/worldmap_" + name + ".png");
    write_png(scale_by(s, 2), out_dir + "/worldmap_" + name + "_x2.png");
}

struct Run {
    app::App app{app::HEADLESS};
    std::shared_ptr<overworld::Overworld> ow;

    Run(const std::string& map, int x, int y, std::vector<std::string> explored) {
        auto st = std::make_shared<state::GameState>();
        st->name = "Kiro";
        st->map = map, st->x = x, st->y = y, st->facing = "down";
        st->deck = decks::STARTERS.at("jump").cards;
        st->flags.insert("intro");
        st->explored = std::move(explored);
        st->world_seed = 123456789;
        app.state = st;
        ow = std::make_shared<overworld::Overworld>(app);
        app.push(ow);
    }
    state::GameState& st() { return *app.state; }
};

// Every chunk within r of the Crossroads, plus region 0's gate chunk.
std::vector<std::string> around(int r, std::int64_t seed) {
    std::vector<std::string> out;
    for (int cj = -r; cj <= r; ++cj)
        for (int ci = -r; ci <= r; ++ci) out.push_back(world_map::chunk_key(ci, cj));
    const wilds::Coord a = wilds::exit_link(seed, 0).first;
    out.push_back(world_map::chunk_key(a.x, a.y));
    return out;
}

std::vector<std::string> pads(std::int64_t seed, int r) {
    std::vector<std::string> out;
    auto m = wilds::get_map(seed);
    for (int cj = -r; cj <= r; ++cj)
        for (int ci = -r; ci <= r; ++ci)
            if (m->chunk(ci, cj)->warp) out.push_back(wilds::warp_key(ci, cj));
    return out;
}

void draw_map(world_map::WorldMap& m, double t, const std::string& out_dir, const std::string& name) {
    Surface s(config::W, config::H);
    m.t = t;
    m.draw(s);
    save(s, out_dir, name);
}

}  // namespace

ZT_SHOT(worldmap) {
    gfx::set_millis_clock(&fixed_ms);
    world::load();
    const std::int64_t seed = 123456789;
    const std::vector<std::string> found = pads(seed, 3);
    {
        Run r("wilds", 30, 14, around(2, seed));
        r.st().warps = {"town", "beach"};
        if (!found.empty()) r.st().warps.push_back(found[0]);
        r.st().medals = {"JUMP"};
        // A fetch quest out in the fog and a delivery to the next chunk.
        r.st().wild_quests["wq1_0_0"] = state::Json{{"type", "fetch"}, {"status", "active"},
                                                     {"spot", {60, 40}}, {"title", "Lost Kite"}};
        r.st().wild_quests["wq0_1_0"] = state::Json{{"type", "deliver"}, {"status", "active"},
                                                     {"target_chunk", {-1, 1}}, {"title", "Delivery"}};
        world_map::WorldMap m(r.app, r.ow);
        draw_map(m, 0.0, out_dir, "browse");
        m.zoom = 1;
        draw_map(m, 0.0, out_dir, "browse_zoom1");
        m.zoom = 2;
        m.cur = {2, 2};   // unexplored, beside explored
        draw_map(m, 0.4, out_dir, "browse_fog");
        m.cur = {0, 0};
        m.zoom = 1;
        draw_map(m, 0.4, out_dir, "browse_blink");
    }
    {
        // The gate chunk, sealed, then opened with its NEW ROAD marker.
        Run r("town", 19, 29, around(1, seed));
        const wilds::Coord a = wilds::exit_link(seed, 0).first;
        world_map::WorldMap m(r.app, r.ow);
        m.cur = a;
        draw_map(m, 0.0, out_dir, "gate_sealed");
        r.st().flags.insert("champion");
        draw_map(m, 0.0, out_dir, "gate_new_road");
        draw_map(m, 0.3, out_dir, "gate_new_road_bob");
    }
    {
        // The warp menu: many pads, scrolled, a long name cut, Downtown still shut.
        Run r("town", 19, 29, around(2, seed));
        r.st().warps = {"downtown", "town", "beach"};
        for (const std::string& k : pads(seed, 6)) r.st().warps.push_back(k);
        world_map::WorldMap m(r.app, r.ow, true);
        draw_map(m, 0.0, out_dir, "warp");
        m.wsel = std::min(int(m.warps.size()) - 1, 9);
        m.cur = world_map::warp_chunk(m.warps[std::size_t(m.wsel)]);
        draw_map(m, 0.0, out_dir, "warp_scrolled");
        r.st().warps.clear();
        world_map::WorldMap e(r.app, r.ow, true);
        draw_map(e, 0.0, out_dir, "warp_empty");
    }
    {
        // The new-road scene's moments.
        const std::string old_dir = config::SAVE_DIR, old_file = config::SAVE_FILE;
        const std::string dir = out_dir + "/worldmap_save";
        std::filesystem::remove_all(dir);
        config::SAVE_DIR = dir;
        config::SAVE_FILE = config::save_file_in(dir);
        Run r("dome", 7, 5, around(1, seed));
        r.st().flags.insert("champion");
        auto road = std::make_shared<new_road::RoadOpened>(r.app, 0);
        road->enter();
        const std::vector<std::pair<double, std::string>> moments = {
            {0.5, "road_pan"}, {2.0, "road_shake"}, {2.62, "road_break"}, {3.6, "road_growing"},
            {5.0, "road_banner"}, {6.2, "road_settled"}};
        inputs::Input& inp = r.app.input;
        for (const auto& [at, name] : moments) {
            while (road->t < at) road->update(1.0 / 60, inp);
            Surface s(config::W, config::H);
            road->draw(s);
            save(s, out_dir, name);
        }
        std::filesystem::create_directories(config::SAVE_FILE + ".tmp/x");
        auto failed = std::make_shared<new_road::RoadOpened>(r.app, 0);
        failed->enter();
        while (failed->t < 6.2) failed->update(1.0 / 60, inp);
        Surface s(config::W, config::H);
        failed->draw(s);
        save(s, out_dir, "road_save_failed");
        std::filesystem::remove_all(dir);
        config::SAVE_DIR = old_dir, config::SAVE_FILE = old_file;
    }
    gfx::set_millis_clock(nullptr);
}
