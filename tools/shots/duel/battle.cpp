// duel_*.png: scripted moments of a duel: setup, menu, hand, target, picker, check,
// detail, attack list, a playing record and the result.
#include <memory>
#include <string>
#include <vector>

#include "shell/app.hpp"
#include "cards/decks.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "duel/battle.hpp"
#include "platform/png.hpp"
#include "platform/rng.hpp"
#include "shots.hpp"

using namespace zt;
using battle::BattleScene;
using battle::Mode;

namespace {

std::uint64_t fixed_ms() { return 1000; }

battle::Opponent timmy() { return {"Timmy", chars::Look{.hair = {230, 190, 90}, .shirt = gfx::C('g')}}; }

engine::Card card(const std::string& cid, bool foil = false) {
    static int uid = 500000;
    engine::Card c;
    c.ix = engine::card_index(cid);
    c.uid = ++uid;
    c.foil = foil;
    return c;
}

engine::Slot slot(const std::string& cid, int damage, const std::vector<std::string>& bits) {
    engine::Slot s;
    s.card = card(cid);
    s.damage = damage;
    for (const auto& b : bits) s.bits.push_back(card(b));
    return s;
}

// The player's turn 3 with a full board, a stage and a varied hand.
engine::Game busy_board() {
    engine::Game g({}, {}, "KIRO", "Timmy", 3, 1);
    g.phase = "main";
    g.turn = 0;
    g.turn_no = 3;
    g.p[0].turns_taken = 2;
    g.p[1].turns_taken = 1;
    g.p[0].active = slot("pipe_plumber", 30, {"bit_jump", "bit_jump"});
    g.p[0].bench.push_back(slot("speed_spike", 0, {"bit_jump"}));
    g.p[0].bench.push_back(slot("puff_ball", 45, {}));
    g.p[0].bench[1].status = engine::ST_BUG;
    g.p[1].active = slot("star_fighter", 38, std::vector<std::string>(8, "bit_blast"));
    g.p[1].active->status = engine::ST_STUN | engine::ST_GLITCH;
    g.p[1].bench.push_back(slot("galaxy_bug", 0, {}));
    g.p[1].kos = 1;
    g.p[0].kos = 2;
    for (const char* c : {"bit_jump", "super_plumber", "cheat_device", "kart_racer", "lava_level", "potion",
                          "bit_jump", "barrel_ape", "speed_run", "warp_pipe", "punch_champ"})
        g.p[0].hand.push_back(card(c, std::string(c) == "super_plumber"));
    for (const char* c : {"maze_muncher", "star_fighter", "bit_blast", "galaxy_bug", "barrel_ape", "speed_spike"})
        g.p[0].deck.push_back(card(c));
    for (int i = 0; i < 12; ++i) g.p[1].deck.push_back(card("bit_blast"));
    for (int i = 0; i < 4; ++i) g.p[1].hand.push_back(card("bit_blast"));
    g.p[0].discard.push_back(card("blow_cart"));
    g.stage = card("bonus_round");
    g.stage_owner = 1;
    g.p[0].boost = 30;
    return g;
}

struct Shot {
    app::App app{app::HEADLESS};
    std::shared_ptr<BattleScene> scene;

    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(1.0 / 60, evs); }
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
    void save(const std::string& dir, const std::string& name) {
        Surface s(battle::W, battle::H);
        app.draw_scenes(s);
        write_png(s, dir + "/duel_" + name + ".png");
    }
};

void prepared(const std::string& dir, const std::string& name, const std::function<void(Shot&)>& act) {
    Shot s;
    s.scene = std::make_shared<BattleScene>(s.app, busy_board(), timmy(), [](bool) {});
    s.app.push(s.scene);
    s.frame();
    act(s);
    s.save(dir, name);
}

}  // namespace

ZT_SHOT(battle) {
    gfx::set_millis_clock(&fixed_ms);

    // A real duel: the setup view after the deal, then a message record playing.
    {
        Shot s;
        flavour_rng().seed(20261215);
        s.scene = std::make_shared<BattleScene>(s.app, battle::PlayerSide{decks::STARTERS.at("jump").cards, "KIRO", {}},
                                                timmy(), decks::build_deck({"BLAST"}, 1, 7), 3, [](bool) {});
        s.app.push(s.scene);
        for (int i = 0; i < 600 && s.scene->mode != Mode::setup; ++i) s.frame();
        s.save(out_dir, "setup");
        s.press(SDLK_z);
        for (int i = 0; i < 600 && !(s.scene->ev && s.scene->ev->t == "msg" && s.scene->ev_t > 0.3); ++i) s.frame();
        s.save(out_dir, "events");
    }
    prepared(out_dir, "menu", [](Shot& s) { s.scene->cmd = 1; });
    prepared(out_dir, "hand", [](Shot& s) {
        s.scene->open_hand();
        s.press(SDLK_DOWN);
        s.press(SDLK_DOWN);
    });
    prepared(out_dir, "hand_holo", [](Shot& s) {
        s.scene->open_hand();
        s.press(SDLK_DOWN);
    });
    prepared(out_dir, "target", [](Shot& s) {
        s.scene->open_hand();
        s.press(SDLK_z);   // the bit: attach to which sprite?
        s.press(SDLK_RIGHT);
    });
    prepared(out_dir, "picker", [](Shot& s) {
        s.scene->open_hand();
        s.press(SDLK_DOWN);
        s.press(SDLK_DOWN);
        s.press(SDLK_z);
        s.press(SDLK_DOWN);
    });
    prepared(out_dir, "check", [](Shot& s) {
        s.scene->cmd = 3;
        s.press(SDLK_z);
        s.press(SDLK_RIGHT);
        s.press(SDLK_RIGHT);
        s.press(SDLK_RIGHT);
    });
    prepared(out_dir, "check_stage", [](Shot& s) {
        s.scene->cmd = 3;
        s.press(SDLK_z);
        s.press(SDLK_LEFT);
    });
    prepared(out_dir, "detail", [](Shot& s) {
        s.scene->cmd = 3;
        s.press(SDLK_z);
        s.press(SDLK_RIGHT);
        s.press(SDLK_RIGHT);
        s.press(SDLK_z);
    });
    prepared(out_dir, "attack", [](Shot& s) {
        s.scene->cmd = 1;
        s.press(SDLK_z);
        s.press(SDLK_DOWN);
    });
    prepared(out_dir, "result", [](Shot& s) {
        s.scene->game.winner = 1;
        s.scene->game.win_reason = "forfeit";
        for (int i = 0; i < 80; ++i) s.frame();
        s.scene->t = 2.0;   // int(3 t) even: "Press Z" shows
    });
    gfx::set_millis_clock(nullptr);
}
