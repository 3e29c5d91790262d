// jobs_*.png: Dad Bob's lawn half mowed with the job box, the box of a finished lawn and
// of a late delivery, and the two tall-grass frames zoomed 8x side by side.
#include <memory>
#include <string>

#include "cards/decks.hpp"
#include "overworld/jobs_ow.hpp"
#include "overworld/overworld.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "state/state.hpp"
#include "world/world.hpp"
#include "shots.hpp"

using namespace zt;

namespace {

std::uint64_t fixed_ms() { return 1000; }

void shot(const std::string& dir, const std::string& name, state::Json job, int x, int y) {
    app::App app{app::HEADLESS};
    auto st = std::make_shared<state::GameState>();
    st->map = "town", st->x = x, st->y = y, st->facing = "down";
    st->deck = decks::STARTERS.at("jump").cards;
    st->flags.insert("intro");
    app.state = st;
    auto ow = std::make_shared<overworld::Overworld>(app);
    app.push(ow);
    for (int i = 0; i < 180; ++i) app.frame(1.0 / 60, {});   // the banner gone
    st->job = std::move(job);
    app.frame(1.0 / 60, {});
    Surface s(384, 216);
    app.draw_scenes(s);
    write_png(s, dir + "/jobs_" + name + ".png");
    write_png(scale_by(s, 2), dir + "/jobs_" + name + "_x2.png");
}

}  // namespace

ZT_SHOT(jobs) {
    gfx::set_millis_clock(&fixed_ms);
    world::load();
    state::Json mow = overworld::ow_jobs::fixed_job("bob_mow");
    state::Json left = state::Json::array();
    // The top rows cut, the rest standing.
    for (const state::Json& t : mow["tiles"])
        if (int(t[1]) >= 20) left.push_back(t);
    mow["left"] = left;
    mow["elapsed"] = 14.3;
    shot(out_dir, "lawn", mow, 42, 19);

    mow["left"] = state::Json::array();
    mow["elapsed"] = 61.0;
    shot(out_dir, "lawn_done", mow, 42, 19);

    state::Json pie = overworld::ow_jobs::fixed_job("ruth_pie");
    pie["elapsed"] = 47.9;
    shot(out_dir, "deliver_late", pie, 14, 30);

    Surface g(40, 24, true);
    g.fill(Color(96, 160, 72));
    g.blit(overworld::ow_jobs::grass_sprite(0), 2, 2);
    g.blit(overworld::ow_jobs::grass_sprite(1), 22, 2);
    write_png(scale_by(g, 8), out_dir + "/jobs_grass_x8.png");
    gfx::set_millis_clock(nullptr);
}
