// overworld_*.png: Pixelbrook with the player half behind a tree, the area banner
// sliding in, the inside of the player's house, a walk out of its door, the first
// Wilds chunk with its banner and a walk over a chunk border.
// talk_*.png: a leader's duel question, the reward messages of a first win, the card
// shop's booster menu, the house PC's menu and Mom's first morning.
#include <memory>
#include <string>
#include <vector>

#include "cards/decks.hpp"
#include "overworld/household.hpp"
#include "overworld/overworld.hpp"
#include "overworld/talk.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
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

    std::string prefix = "overworld_";

    // With intro, past the first morning and holding a deck.
    Run(const std::string& map, int x, int y, const std::string& facing, bool intro = true) {
        auto st = std::make_shared<state::GameState>();
        st->map = map, st->x = x, st->y = y, st->facing = facing;
        if (intro) {
            st->deck = decks::STARTERS.at("jump").cards;
            st->flags.insert("intro");
        }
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
        write_png(s, out_dir + "/" + prefix + name + ".png");
    }
    void press() {
        app.frame(1.0 / 60, {inputs::key_down(SDLK_z)});
        app.frame(1.0 / 60, {inputs::key_up(SDLK_z)});
    }
    // Closes the top dialog as its last page would.
    void close() {
        auto d = std::dynamic_pointer_cast<ui::Dialog>(app.top());
        if (!d) return;
        app.pop();
        if (d->on_done) d->on_done();
    }
    // The talk sheets: pages typed out and banners gone first.
    void shot(const std::string& out_dir, const std::string& name) {
        frames(150);
        prefix = "talk_";
        save(out_dir, name);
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
    {
        // The Crossroads, just through the arch out of Pixelbrook, banner showing.
        Run r("wilds", 10, 3, "down");
        r.app.state->world_seed = 1;
        r.ow->load_map("wilds", 10, 3, "down");
        r.frames(10);
        r.save(out_dir, "wilds_crossroads");
        // Walking east over the border into chunk (1, 0): the next place's banner.
        r.ow->load_map("wilds", 19, 12, "right");
        r.frames(100);
        r.save(out_dir, "wilds_border_before");
        r.frames(1, {inputs::key_down(SDLK_RIGHT)});
        r.frames(60);
        r.frames(1, {inputs::key_up(SDLK_RIGHT)});
        r.frames(10);
        r.save(out_dir, "wilds_border_after");
    }
    gfx::set_millis_clock(nullptr);
}

ZT_SHOT(talk) {
    gfx::set_millis_clock(&fixed_ms);
    world::load();
    {
        Run t("school", 7, 4, "up");
        t.ow->state.defeated["hall_hank"] = 1;
        t.press();
        t.shot(out_dir, "lines");
        while (std::dynamic_pointer_cast<ui::Dialog>(t.app.top())) t.close();
        t.shot(out_dir, "question");
    }
    {
        Run t("school", 7, 4, "up");
        overworld::talk::after_battle(*t.ow, *world::npc("coach_brick"), true);
        t.close();
        t.shot(out_dir, "rewards");
    }
    {
        Run t("dome", 8, 4, "up");
        overworld::talk::after_battle(*t.ow, *world::npc("max_score"), true);
        t.close();
        t.shot(out_dir, "big_news");
    }
    {
        Run t("card_shop", 7, 4, "up");
        t.ow->state.flags.insert("champion");
        overworld::household::buy_packs(*t.ow, *world::npc("card_clerk"), decks::shop_packs(t.ow->state.flags));
        t.shot(out_dir, "shop_packs");
    }
    {
        Run t("player_house", 2, 2, "left");
        t.press();
        t.shot(out_dir, "pc");
    }
    {
        Run t("player_house", 6, 5, "down", false);
        t.frames(2);
        t.shot(out_dir, "morning");
    }
    gfx::set_millis_clock(nullptr);
}
