// overworld_*.png: Pixelbrook with the player half behind a tree, the area banner
// sliding in, the inside of the player's house, and a walk out of its door.
#include <memory>
#include <string>
#include <vector>

#include "cards/decks.hpp"
#include "overworld/overworld.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/world.hpp"
#include "platform/png.hpp"
#include "shots.hpp"

using namespace zt;

namespace {

std::uint64_t fixed_ms() { return 1000; }

struct Run {
    app::App app{app::HEADLESS};
    std::shared_ptr<overworld::Overworld> ow;

    Run(const std::string& map, int x, int y, const std::string& facing) {
        auto st = std::make_shared<state::GameState>();
        st->map = map, st->x = x, st->y = y, st->facing = facing;
        st->deck = decks::STARTERS.at("jump").cards;
        st->flags.insert("intro");
        app.state = st;
        ow = std::make_shared<overworld::Overworld>(app);
        app.push(ow);
    }
    void frames(int n, const std::vector<SDL_Event>& first = {}) {
        for (int i = 0; i < n; ++i) app.frame(1.0 / 60, i == 0 ? first : std::vector<SDL_Event>{});
    }
    void save(const std::string& out_dir, const std::string& name) {
        Surface s(384, 216);
        app.draw_scenes(s);
        write_png(s, out_dir + "/overworld_" + name + ".png");
    }
};

world::NPCPtr extra(std::string id, int x, int y, Color shirt, bool duel) {
    world::NPC n{.id = std::move(id), .map = "town", .x = x, .y = y, .name = "Extra"};
    n.look.shirt = shirt;
    if (duel) n.battle = world::BattleSpec{};
    return std::make_shared<const world::NPC>(std::move(n));
}

}  // namespace

ZT_SHOT(overworld) {
    gfx::set_millis_clock(&fixed_ms);
    world::load();
    {
        Run r("town", 3, 32, "down");
        r.ow->npcs.emplace_back(extra("a", 6, 33, gfx::RED, true));
        r.ow->npcs.emplace_back(extra("b", 9, 32, gfx::BLUE, false));
        r.frames(200);
        r.save(out_dir, "town_tree");
    }
    {
        Run r("town", 7, 10, "down");
        r.frames(6);
        r.save(out_dir, "town_banner_sliding");
        r.frames(30);
        r.save(out_dir, "town_banner");
    }
    {
        Run r("player_house", 6, 6, "down");
        r.frames(200);
        r.save(out_dir, "house");
        r.frames(1, {inputs::key_down(SDLK_DOWN)});
        r.frames(5);
        r.save(out_dir, "house_walk");
        r.frames(27);
        r.frames(1, {inputs::key_up(SDLK_DOWN)});
        r.frames(4);
        r.save(out_dir, "house_door_fade");
        r.frames(60);
        r.save(out_dir, "town_from_house");
    }
    gfx::set_millis_clock(nullptr);
}
