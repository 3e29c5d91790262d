// trade_*.png: the swap meet in scripted states: an offer in reach, one out of reach with
// its refusal, the holo upgrade, the question, the moment after a trade (sparks) and the
// finished trade waiting for Z; a fixed trader's single offer.
#include <memory>
#include <string>
#include <vector>

#include "collection/trade_scene.hpp"
#include "platform/png.hpp"
#include "platform/rng.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "shots.hpp"

using namespace zt;
using trade::TradeOffer;
using trade::TradeScene;

namespace {

std::uint64_t fixed_ms() { return 1000; }

struct Shot {
    app::App app{app::HEADLESS};
    std::shared_ptr<TradeScene> scene;

    Shot(std::vector<TradeOffer> offers, std::string trader, std::string title) {
        auto st = std::make_shared<state::GameState>();
        for (const auto& [cid, n] : std::vector<std::pair<std::string, int>>{
                 {"kart_racer", 3}, {"speed_run", 2}, {"potion", 2}, {"blob_slime", 5}, {"maze_ghost", 1}})
            st->add_card(cid, n);
        st->deck = {"kart_racer", "kart_racer", "blob_slime", "blob_slime", "blob_slime", "speed_run"};
        app.state = st;
        scene = std::make_shared<TradeScene>(app, std::move(trader), std::move(offers), nullptr, std::move(title));
        app.push(scene);
        frame();
    }
    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(1.0 / 60, evs); }
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
    void idle(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    void save(const std::string& dir, const std::string& name) {
        Surface s(384, 216);
        app.draw_scenes(s);
        write_png(s, dir + "/trade_" + name + ".png");
    }
};

std::vector<TradeOffer> meet() {
    return {
        {{{"kart_racer", 2}, {"frog_hopper", 1}}, "punch_champ", false},
        {{{"potion", 2}, {"speed_run", 2}}, "tractor_beam", false},
        {{{"blob_slime", 2}, {"maze_ghost", 1}}, "king_slime", false},
        {{{"blob_slime", 3}}, "blob_slime", true},
    };
}

}  // namespace

ZT_SHOT(trade) {
    gfx::set_millis_clock(&fixed_ms);
    flavour_rng().seed(20261215);
    {
        Shot s(meet(), "Swap Sal", "SWAP MEET");
        s.save(out_dir, "short");   // no frog hopper: the grey hint line
        s.press(SDLK_z);
        s.save(out_dir, "refused");
        s.press(SDLK_RIGHT);
        s.save(out_dir, "deck");   // one speed run would leave the deck
        s.press(SDLK_RIGHT);
        s.idle(20);
        s.save(out_dir, "offer");
        s.press(SDLK_RIGHT);
        s.idle(7);
        s.save(out_dir, "holo");
        s.press(SDLK_z);
        s.save(out_dir, "question");
        s.press(SDLK_z);
        s.idle(18);
        s.save(out_dir, "sparks");
        s.idle(60);
        s.save(out_dir, "done");
    }
    {
        Shot s({{{{"speed_run", 2}}, "option_pod", false}}, "Kid Ollie", "TRADE");
        s.save(out_dir, "single");
    }
    gfx::set_millis_clock(nullptr);
}
