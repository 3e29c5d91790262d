// pause_screens_*.png: the card binder (a page with found, holo and missing cards, a
// found card selected and a missing one, the second page, a card in two arcade machines
// and one in none) and the medal case (the first region with two medals, a later region
// after its champion fell).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cards/cards.hpp"
#include "overworld/binder.hpp"
#include "overworld/medal_case.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "state/state.hpp"
#include "shots.hpp"

using namespace zt;

namespace {

std::uint64_t fixed_ms() { return 1000; }

void save(app::Scene& scene, const std::string& path) {
    Surface s(384, 216);
    scene.draw(s);
    write_png(s, path + ".png");
    write_png(scale_by(s, 2), path + "_x2.png");
}

}  // namespace

ZT_SHOT(pause_screens) {
    gfx::set_millis_clock(&fixed_ms);
    app::App app{app::HEADLESS};
    auto st = std::make_shared<state::GameState>();
    st->world_seed = 4242;
    st->name = "Kiro";
    const auto base = cards::set_cards("base");
    for (std::size_t i = 0; i < base.size(); ++i)
        if (i % 3 != 2) st->add_card(base[i], std::int64_t(1 + i % 4), i % 7 == 0);
    st->add_card(cards::set_cards("bonus")[3]);
    st->add_card("bomb_block");
    st->medals = {"JUMP", "QUEST"};
    st->region_medals.set("1", {"BLAST", "BRAIN", "SPOOK"});
    st->flags = {"champion"};
    st->stats.set("wins", 23), st->stats.set("losses", 7), st->stats.set("packs", 9);
    st->tokens = 1880;
    st->playtime = 4 * 3600 + 7 * 60 + 30;
    app.state = st;
    const std::string p = out_dir + "/pause_screens_";
    {
        binder::Collection b(app);
        b.t = 0.3;
        b.sel = 7;   // a holo card
        save(b, p + "binder_holo");
        b.sel = 11;
        save(b, p + "binder_found");
        b.sel = 2;
        save(b, p + "binder_missing");
        b.page = 1;
        b.ids = cards::set_cards(b.sets[1]);
        b.sel = 3;
        save(b, p + "binder_page2");
        b.page = int(b.sets.size()) - 1;
        b.ids = cards::set_cards(b.sets.back());
        b.sel = int(std::find(b.ids.begin(), b.ids.end(), "bomb_block") - b.ids.begin());
        save(b, p + "binder_two_machines");
        b.page = 0;
        b.ids = cards::set_cards(b.sets[0]);
        b.sel = int(std::find(b.ids.begin(), b.ids.end(), "cube_hopper") - b.ids.begin());
        save(b, p + "binder_no_machine");
    }
    {
        medal_case::MedalCase m(app);
        m.t = 0.1;
        save(m, p + "medals_region1");
        m.k = 1;
        save(m, p + "medals_region2");
    }
    gfx::set_millis_clock(nullptr);
}
