// duel_*.png: scripted moments of a duel: setup, menu, hand, target, picker, check,
// detail, attack list, a playing record and the result; the effects of single records
// (fx_*: knock-out, each genre's attack, turn banner, coin, and more) and the versus
// splash (versus_*).
#include <memory>
#include <string>
#include <vector>

#include "shell/app.hpp"
#include "cards/decks.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "duel/battle.hpp"
#include "duel/versus.hpp"
#include "state/state.hpp"
#include "platform/png.hpp"
#include "platform/rng.hpp"
#include "shots.hpp"

using namespace zt;
using battle::BattleScene;
using battle::Mode;

namespace {

// A constant clock keeps every time-driven animation on the same picture from run to run.
std::uint64_t fixed_ms() { return 1000; }

battle::Opponent timmy() { return {"Timmy", chars::Look{.hair = {230, 190, 90}, .shirt = gfx::C('g')}}; }

// Each call takes the next uid from a counter shared by the whole file (the first card is 500001,
// the next 500002), so no two cards built here share a uid; only callers that ask get a foil card.
engine::Card card(const std::string& cid, bool foil = false) {
    static int uid = 500000;
    engine::Card c;
    c.ix = engine::card_index(cid);
    c.uid = ++uid;
    c.foil = foil;
    return c;
}

// One fresh card is made for each attached bit name, in the order given, so eight "bit_blast"
// names give eight distinct cards.
engine::Slot slot(const std::string& cid, int damage, const std::vector<std::string>& bits) {
    engine::Slot s;
    s.card = card(cid);
    s.damage = damage;
    for (const auto& b : bits) s.bits.push_back(card(b));
    return s;
}

// The player's turn 3 with a full board, a stage and a varied hand.
engine::Game busy_board() {
    // The game is built with empty decks and then overwritten field by field; turn 0 with phase
    // "main" makes it the player's move.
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
    // Status is a bit set: OR-ing the two flags leaves the computer's active sprite both stunned
    // and glitched.
    g.p[1].active->status = engine::ST_STUN | engine::ST_GLITCH;
    g.p[1].bench.push_back(slot("galaxy_bug", 0, {}));
    g.p[1].kos = 1;
    g.p[0].kos = 2;
    // Eleven hand cards; the C string is wrapped in std::string so the test compares text, and
    // only "super_plumber", at index 1, comes out foil.
    for (const char* c : {"bit_jump", "super_plumber", "cheat_device", "kart_racer", "lava_level", "potion",
                          "bit_jump", "barrel_ape", "speed_run", "warp_pipe", "punch_champ"})
        g.p[0].hand.push_back(card(c, std::string(c) == "super_plumber"));
    for (const char* c : {"maze_muncher", "star_fighter", "bit_blast", "galaxy_bug", "barrel_ape", "speed_spike"})
        g.p[0].deck.push_back(card(c));
    // The computer gets twelve deck cards and four in hand, all the same card.
    for (int i = 0; i < 12; ++i) g.p[1].deck.push_back(card("bit_blast"));
    for (int i = 0; i < 4; ++i) g.p[1].hand.push_back(card("bit_blast"));
    g.p[0].discard.push_back(card("blow_cart"));
    g.stage = card("bonus_round");
    g.stage_owner = 1;
    g.p[0].boost = 30;
    return g;
}

// A headless app with one battle scene; frame, press and save work like the other sheets' helpers
// but size the surface to the battle's W and H.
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

// Every call builds its own Shot and board, so no shot sees another's key presses; the single
// frame before act lets the scene run once before act changes anything.
void prepared(const std::string& dir, const std::string& name, const std::function<void(Shot&)>& act) {
    Shot s;
    s.scene = std::make_shared<BattleScene>(s.app, busy_board(), timmy(), [](bool) {});
    s.app.push(s.scene);
    s.frame();
    act(s);
    s.save(dir, name);
}

// A record played through the flow on the busy board, caught `at` seconds in.
void moment(const std::string& dir, const std::string& name, engine::DuelEvent e, double at,
            const std::function<void(engine::Game&)>& board = {}) {
    Shot s;
    // Re-seeding before each moment means every record meets the same flavour random numbers,
    // whatever ran before it.
    flavour_rng().seed(99);
    engine::Game g = busy_board();
    // The stage is removed here, so only a board callback that sets one, as the stage moment does,
    // shows a stage.
    g.stage.reset();
    if (board) board(g);
    // The snapshot is taken after the board callback, so the knock-out record carries a board
    // where the computer's active slot is already empty.
    e.snap = g.snapshot();
    s.scene = std::make_shared<BattleScene>(s.app, std::move(g), timmy(), [](bool) {});
    s.app.push(s.scene);
    s.scene->evq.push_back(std::move(e));
    // The loop stops once the scene has a current record whose elapsed time ev_t reaches at; 600
    // frames (ten seconds at 1/60) cap it, and the picture is saved even if the cap is hit first.
    for (int i = 0; i < 600 && !(s.scene->ev && s.scene->ev_t >= at); ++i) s.frame();
    Surface out(battle::W, battle::H);
    s.app.draw_scenes(out);
    write_png(out, dir + "/duel_fx_" + name + ".png");
}

// Slot defaults to -1; heal passes std::nullopt and attach passes 0 explicitly.
engine::DuelEvent record(const std::string& t, int pi, std::optional<int> slot = -1) {
    engine::DuelEvent e;
    e.t = t;
    e.pi = pi;
    e.slot = slot;
    return e;
}

void effect_moments(const std::string& dir) {
    // The knock-out of the computer's active sprite: the shatter, the band, the flash.
    engine::DuelEvent ko = record("ko", 1);
    ko.cid = "star_fighter";
    auto knocked = [](engine::Game& g) { g.p[1].active.reset(); };
    moment(dir, "ko_start", ko, 0.05, knocked);
    moment(dir, "ko", ko, 0.3, knocked);
    // Each genre where its projectile reads best in flight.
    const std::pair<const char*, double> flights[] = {
        {"JUMP", 0.35}, {"BLAST", 0.5}, {"BRAIN", 0.6}, {"QUEST", 0.3}, {"SPOOK", 0.55},
    };
    // Each genre is caught at its own time; QUEST gets a second picture at 0.6 s for its slash.
    for (const auto& [genre, at] : flights) {
        engine::DuelEvent atk = record("attack", 0);
        atk.genre = genre;
        atk.name = std::string(genre) == "JUMP" ? "Fire Stomp" : "Big Move";
        moment(dir, "attack_" + std::string(genre), atk, at);
        if (std::string(genre) == "QUEST") moment(dir, "attack_QUEST_slash", atk, 0.6);
    }
    engine::DuelEvent foe_atk = record("attack", 1);
    foe_atk.genre = "BLAST";
    foe_atk.name = "Laser Volley";
    moment(dir, "attack_foe", foe_atk, 0.45);
    engine::DuelEvent dmg = record("dmg", 1);
    dmg.kind = "attack";
    dmg.genre = "JUMP";
    dmg.amount = 60;
    dmg.weak = true;
    moment(dir, "dmg", dmg, 0.15);
    // The same turn record is caught at two times, 0.15 s and 0.3 s, for the growing banner and
    // the settled one.
    moment(dir, "turn_grow", record("turn", 0), 0.15);
    moment(dir, "turn_you", record("turn", 0), 0.3);
    moment(dir, "turn_foe", record("turn", 1), 0.5);
    engine::DuelEvent coin = record("coin", 0);
    coin.heads = true;
    moment(dir, "coin_spin", coin, 0.3);
    moment(dir, "coin_heads", coin, 1.0);
    // moment takes the record by value, so flipping heads here leaves the two captures already
    // written unchanged.
    coin.heads = false;
    moment(dir, "coin_tails", coin, 1.0);
    engine::DuelEvent lv = record("levelup", 0);
    moment(dir, "levelup", lv, 0.4);
    engine::DuelEvent stun = record("status", 1);
    stun.status = "stun";
    moment(dir, "stun", stun, 0.3);
    engine::DuelEvent glitch = record("status", 1);
    glitch.status = "glitch";
    moment(dir, "glitch", glitch, 0.3);
    engine::DuelEvent heal = record("heal", 0, std::nullopt);
    heal.amount = 30;
    moment(dir, "heal", heal, 0.2);
    engine::DuelEvent ab = record("ability", 1);
    ab.name = "Thorns";
    moment(dir, "ability", ab, 0.3);
    engine::DuelEvent att = record("attach", 0, 0);
    att.genre = "JUMP";
    moment(dir, "attach", att, 0.16);
    engine::DuelEvent cheat = record("cheat", 0);
    cheat.cid = "potion";
    moment(dir, "cheat_grow", cheat, 0.1);
    engine::DuelEvent stage = record("stage", 1);
    stage.cid = "lava_level";
    moment(dir, "stage", stage, 0.6, [](engine::Game& g) { g.stage = card("lava_level"); });
}

// Each splash gets its own app and state, with the player's deck taken from the jump starter.
void versus(const std::string& dir, const std::string& name, battle::Opponent npc, bool leader, double at) {
    app::App a{app::HEADLESS};
    a.state = std::make_shared<state::GameState>();
    a.state->name = "KIRO";
    a.state->deck = decks::STARTERS.at("jump").cards;
    auto sc = std::make_shared<battle::VersusIntro>(a, std::move(npc), decks::build_deck({"BLAST"}, 1, 7), 3,
                                                    [](bool) {}, leader);
    a.push(sc);
    while (sc->t < at) a.frame(1.0 / 60);
    Surface out(battle::W, battle::H);
    a.draw_scenes(out);
    write_png(out, dir + "/duel_versus_" + name + ".png");
}

}  // namespace

ZT_SHOT(battle) {
    gfx::set_millis_clock(&fixed_ms);

    // A real duel: the setup view after the deal, then a message record playing.
    {
        Shot s;
        // Seeded before the scene is built, so any use of the flavour rng during the deal repeats
        // on every run.
        flavour_rng().seed(20261215);
        s.scene = std::make_shared<BattleScene>(s.app, battle::PlayerSide{decks::STARTERS.at("jump").cards, "KIRO", {}},
                                                timmy(), decks::build_deck({"BLAST"}, 1, 7), 3, [](bool) {});
        s.app.push(s.scene);
        // Frames run until the scene reaches setup mode, capped at 600.
        for (int i = 0; i < 600 && s.scene->mode != Mode::setup; ++i) s.frame();
        s.save(out_dir, "setup");
        s.press(SDLK_z);
        // This waits for a "msg" record that has played for more than 0.3 s.
        for (int i = 0; i < 600 && !(s.scene->ev && s.scene->ev->t == "msg" && s.scene->ev_t > 0.3); ++i) s.frame();
        s.save(out_dir, "events");
    }
    // The command cursor is set directly rather than moved with keys.
    prepared(out_dir, "menu", [](Shot& s) { s.scene->cmd = 1; });
    prepared(out_dir, "hand", [](Shot& s) {
        s.scene->open_hand();
        s.press(SDLK_DOWN);
        s.press(SDLK_DOWN);
    });
    // One DOWN from the top of the hand lands on index 1, the foil super_plumber.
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
        // The winner is set directly, and 80 frames let the result view come up before t is
        // pinned.
        s.scene->game.winner = 1;
        s.scene->game.win_reason = "forfeit";
        for (int i = 0; i < 80; ++i) s.frame();
        s.scene->t = 2.0;   // int(3 t) even: "Press Z" shows
    });
    effect_moments(out_dir);
    versus(out_dir, "slide", timmy(), false, 0.15);
    versus(out_dir, "plain", timmy(), false, 1.0);
    // Setting leader true and giving a title makes this the leader's splash, caught a little later
    // at 1.1 s.
    versus(out_dir, "leader",
           {.name = "Ada", .look = {.hair = {40, 30, 30}, .shirt = gfx::C('p')}, .title = "Card Con Champion"}, true,
           1.1);
    versus(out_dir, "friend", {.name = "Pim", .look = {}, .title = "Collector", .friend_id = "pim"}, false, 1.0);
    gfx::set_millis_clock(nullptr);
}
