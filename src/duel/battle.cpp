// The duel screen's flow: building the duel, replaying records, pacing the computer,
// the nine command modes with their refusals, and the end of the duel.
#include "duel/battle.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "duel/ai.hpp"
#include "shell/audio.hpp"
#include "state/state.hpp"
#include "platform/mathx.hpp"
#include "platform/rng.hpp"

namespace zt::battle {

using engine::Card;
using engine::DuelEvent;
using engine::Game;
using inputs::Action;

namespace {

// One row of the genre-to-sound table. attack_sfx compares the record's genre against each row in
// turn and returns the first sound that matches.
struct AttackSfx {
    const char* genre;
    const char* sound;
};
// Five genres have their own attack sound. Any other genre, including an empty one, falls through
// to "hit" in attack_sfx.
constexpr AttackSfx ATTACK_SFX[] = {
    {"JUMP", "atk_jump"}, {"BLAST", "atk_blast"}, {"BRAIN", "atk_brain"},
    {"QUEST", "atk_quest"}, {"SPOOK", "atk_spook"},
};

// Holo counts for the opponent's deck. Only a leader duel gets any: every card id of rarity "R"
// maps to 3. Ids that cards::CARDS cannot find are skipped, and a duplicate id just writes 3
// again, so a deck holding two copies still maps to 3.
std::map<std::string, int> leader_foils(bool leader, const std::vector<std::string>& opp_deck) {
    std::map<std::string, int> out;
    if (!leader) return out;
    for (const auto& cid : opp_deck)
        if (const cards::CardDef* d = cards::CARDS.find(cid); d && d->rarity == "R") out[cid] = 3;
    return out;
}

// Builds the player's side from app.state and throws std::logic_error without it. The foil counts
// are converted to int one entry at a time, because PlayerSide stores them as int.
PlayerSide side_of(const app::App& app) {
    if (!app.state) throw std::logic_error("a duel needs the game state");
    const state::GameState& st = *app.state;
    PlayerSide side{st.deck, st.name, {}};
    for (const auto& [cid, n] : st.foils) side.foils[cid] = int(n);
    return side;
}

// Both building constructors draw a new seed here, so two duels with the same decks need not play
// out alike. A prepared Game keeps its own seed.
std::uint64_t fresh_seed() { return flavour_rng().below(std::uint64_t(1) << 30); }

// A reference into the card table; cards::get decides what happens with an unknown id.
const std::string& name_of(const std::string& cid) { return cards::get(cid).name; }

}  // namespace

// A card counts as a level-1 sprite only when its kind is "sprite" and its level is 1.
// Higher-level sprites are level-up cards instead.
bool is_level1_sprite(const Card& c) { return c.d().kind == "sprite" && c.d().level == 1; }

// Example: player 1 with n = 3 gives (1,0), (1,1), (1,2); n = 0 gives an empty list, which leaves
// a target view with nothing to choose.
std::vector<SlotKey> bench_keys(int player, std::size_t n) {
    std::vector<SlotKey> out;
    for (int i = 0; i < int(n); ++i) out.push_back({player, i});
    return out;
}

// Linear search of ATTACK_SFX. For example, "BLAST" returns "atk_blast", and "FIRE" returns "hit".
std::string attack_sfx(const std::string& genre) {
    for (const auto& row : ATTACK_SFX)
        if (genre == row.genre) return row.sound;
    return "hit";
}

// ---- construction -----------------------------------------------------------------------

BattleScene::BattleScene(app::App& app_, PlayerSide player, Opponent npc_, const std::vector<std::string>& opp_deck,
                         int prizes, std::function<void(bool)> on_end_, bool leader_)
    : Scene(app_),
      npc(std::move(npc_)),
      on_end(std::move(on_end_)),
      leader(leader_),
      game(player.deck, opp_deck, player.name, npc.name, prizes, fresh_seed(), false, true, player.foils,
           leader_foils(leader_, opp_deck)) {
    // setup() runs only once `game` is fully built, because members are initialised before the
    // body. The prepared-game constructor skips this call.
    game.setup();   // its records wait in the engine until the first frame
    init_faces();
}

// Delegates to the PlayerSide constructor; side_of throws there if app.state is unset.
BattleScene::BattleScene(app::App& app_, Opponent npc_, const std::vector<std::string>& opp_deck, int prizes,
                         std::function<void(bool)> on_end_, bool leader_)
    : BattleScene(app_, side_of(app_), std::move(npc_), opp_deck, prizes, std::move(on_end_), leader_) {}

// The game is moved in as it is. Whatever records it already holds are replayed from the first
// frame on.
BattleScene::BattleScene(app::App& app_, engine::Game game_, Opponent npc_, std::function<void(bool)> on_end_,
                         bool leader_)
    : Scene(app_), npc(std::move(npc_)), on_end(std::move(on_end_)), leader(leader_), game(std::move(game_)) {
    init_faces();
}

// Shared by every constructor. The opponent's face comes from the front frames and the player's
// from the back frames, as the panels need. The reusable layers are sized here, so drawing never
// reallocates them.
void BattleScene::init_faces() {
    foe_face = chars::frames(npc.look)->down[0];
    player_face = chars::frames(chars::PLAYER_LOOK)->up[0];
    layer_ = Surface(W, H);
    flash_layer_ = Surface(44, 58);
    flash_layer_.fill(gfx::WHITE);
    flash_layer_.set_surface_alpha(140);
}

// Leader duels play "boss" music; all others play "battle".
void BattleScene::enter() { audio::play_music(leader ? "boss" : "battle"); }

// Every effect goes through here so that sfx_log records each sound, in order, before it plays.
void BattleScene::play(const std::string& name) {
    sfx_log.push_back(name);
    audio::sfx(name);
}

// While a record replays, `view` holds the board as it was when that record happened. Otherwise a
// new snapshot of the live game is taken on every call and kept in live_, so the returned
// reference stays valid until the next call.
const engine::DuelSnapshot& BattleScene::snap() {
    if (view) return *view;
    live_ = game.snapshot();
    return *live_;
}

// Moves the engine's new records onto the back of evq, so the queue stays oldest first.
void BattleScene::pull_events() {
    for (auto& e : game.take_events()) evq.push_back(std::move(e));
}

// A local refusal: it shows a toast and plays an error sound, and the engine is never called.
void BattleScene::say_local(const std::string& text) {
    toast = text;
    play("error");
}

// ---- the frame --------------------------------------------------------------------------

void BattleScene::update(double dt, inputs::Input& inp) {
    // Effects age every frame, even while records replay or the duel is over.
    t += dt;
    update_fx(dt);
    // Each shake or flash entry counts down and is erased once it reaches zero or less. For
    // example, 0.3 s at dt 0.016 lasts 19 frames.
    for (auto* timers : {&shake, &flash}) {
        for (auto it = timers->begin(); it != timers->end();) {
            it->second -= dt;
            it = it->second <= 0 ? timers->erase(it) : std::next(it);
        }
    }
    // Pulled every frame, so records made by the computer, by callbacks or by advance() in the
    // last frame are queued before the checks below.
    pull_events();

    // While a record plays, nothing else runs. It ends at ev_dur, or earlier on A for the four
    // skippable types, but only after 0.12 s of it have passed.
    if (ev) {
        ev_t += dt;
        const std::string& ty = ev->t;
        bool skippable = ty == "msg" || ty == "turn" || ty == "cheat" || ty == "stage";
        if (ev_t >= ev_dur || (inp.pressed[Action::a] && skippable && ev_t > 0.12)) ev.reset();
        return;
    }
    // Starting a record takes the whole frame, so the next checks wait for the frame after the
    // queue empties.
    if (!evq.empty()) {
        start_event();
        return;
    }
    // Only with the queue empty does the board go back to live snapshots.
    view.reset();

    // The winner is checked only after every record is replayed, so the end screen follows the
    // final record.
    if (game.winner) {
        update_end(dt, inp);
        return;
    }
    // A pending choice blocks the turn logic below. setup_active opens the setup view once.
    // choose_active opens a bench target view that cannot be cancelled, so B there asks to
    // forfeit. Its callback holds a weak_ptr and does nothing once the scene is gone.
    if (game.pending) {
        const engine::Pending pend = *game.pending;
        if (pend.kind == "setup_active") {
            if (mode != Mode::setup) open_setup();
        } else if (pend.kind == "choose_active") {
            if (mode != Mode::target) {
                std::weak_ptr<BattleScene> self = weak_from_this();
                open_target(
                    bench_keys(0, game.p[0].bench.size()), "Choose a sprite to send into battle!",
                    [self](int, int slot) {
                        if (auto s = self.lock()) s->game.choose_active(0, slot);
                    },
                    false);
            }
        }
        update_mode(inp);
        return;
    }
    // These phases need no input and advance one engine step per frame, each step's records
    // replaying before the next.
    if (game.phase == "attacked" || game.phase == "switch" || game.phase == "between") {
        mode = Mode::events;
        game.advance();
        return;
    }
    // Player 1's turn. ai_t grows only in frames that reach this point, so replay time does not
    // count. Each action therefore comes 0.45 s after the board goes idle, and ai_t is reset to
    // zero at each action.
    if (game.turn == 1) {
        mode = Mode::events;
        ai_t += dt;
        if (ai_t > 0.45) {
            ai_t = 0;
            ai::AiAction action = ai::next_action(game, 1);
            ai::execute(game, 1, action);
        }
        return;
    }
    // Returning to the player's idle turn reopens the command menu; any other open view stays as
    // it is.
    if (mode == Mode::events) mode = Mode::menu;
    update_mode(inp);
}

// Takes the oldest record and sets `view` to its snapshot before the timing and sound are chosen.
void BattleScene::start_event() {
    ev = std::move(evq.front());
    evq.pop_front();
    view = ev->snap;
    ev_t = 0;
    const DuelEvent& e = *ev;
    const std::string& ty = e.t;
    // Records whose length and sound never vary, one row a record type.
    struct Timing {
        std::string_view type;
        double dur;
        const char* sound;
        const char* sound2;
    };
    // For each of these types the length and sounds never vary. Types missing here fall through to
    // the cases below, which read the record's own fields.
    static constexpr Timing FIXED[] = {
        {"coin", 1.25, "coin", nullptr},    {"heal", 0.5, "heal", nullptr},
        {"ko", 0.9, "ko", "shatter"},       {"attach", 0.4, "attach", nullptr},
        {"place", 0.3, "draw", nullptr},    {"levelup", 1.0, "level", nullptr},
        {"swap", 0.35, "door", nullptr},    {"cheat", 1.2, "select", nullptr},
        {"stage", 1.5, "level", nullptr},   {"status", 0.6, "status", nullptr},
        {"ability", 0.9, "status", nullptr}, {"lag", 0.3, "back", nullptr},
        {"turn", 1.0, "select", nullptr},   {"win", 0.1, nullptr, nullptr},
    };
    const Timing* row = nullptr;
    for (const Timing& r : FIXED) {
        if (r.type == ty) row = &r;
    }
    if (row) {
        ev_dur = row->dur;
        if (row->sound) play(row->sound);
        if (row->sound2) play(row->sound2);
    } else if (ty == "msg") {
        // Longer messages stay longer: a 40-character text lasts 0.75 + 0.02 × 40 = 1.55 s, with
        // the length as utf8_length counts it.
        ev_dur = 0.75 + 0.02 * double(utf8_length(e.text));
    } else if (ty == "dmg") {
        ev_dur = 0.6;
        play(e.big ? "bighit" : "hit");
    } else if (ty == "draw") {
        // The computer's draws take 0.2 s, shorter than the player's 0.3 s.
        ev_dur = e.pi == 1 ? 0.2 : 0.3;
        play("draw");
    } else if (ty == "attack") {
        ev_dur = 0.8;
        play(attack_sfx(e.genre));
    } else {
        // Any other record type is silent and lasts 0.15 s.
        ev_dur = 0.15;
    }
    // Called last, so the effect hooks see ev, view, ev_dur and the sounds already set.
    on_record_start(e);
}

void BattleScene::update_end(double dt, inputs::Input& inp) {
    // A flag, not end_t == 0: a frame of dt 0 would sound the result twice.
    if (!end_started) {
        end_started = true;
        audio::stop_music();
        play(game.winner == 0 ? "win" : "lose");
    }
    end_t += dt;
    // The result can be dismissed only after 1 s, and not during a transition. on_end and the
    // result are captured by value, so the callback works even after the pop has released the
    // scene; an empty on_end is skipped.
    if (end_t > 1.0 && inp.pressed[Action::a] && !app.transitioning()) {
        auto cb = on_end;
        bool won = game.winner == 0;
        app.pop(true, app::BLACK_FADE, [cb, won] {
            if (cb) cb(won);
        });
    }
}

// ---- opening views ----------------------------------------------------------------------

void BattleScene::open_hand() {
    hand_list.set_n(int(game.p[0].hand.size()));
    mode = Mode::hand;
}

// Preselects the first level-1 sprite in the hand; if there is none, the selection stays at 0.
void BattleScene::open_setup() {
    mode = Mode::setup;
    const auto& hand = game.p[0].hand;
    hand_list.set_n(int(hand.size()));
    hand_list.sel = 0;
    for (int i = 0; i < int(hand.size()); ++i) {
        if (is_level1_sprite(hand[i])) {
            hand_list.sel = i;
            break;
        }
    }
    hand_list.fix();
}

// sel starts at 0. With cancel false, B asks to forfeit instead of returning to `back`.
void BattleScene::open_target(std::vector<SlotKey> options, std::string prompt, std::function<void(int, int)> cb,
                              bool cancel, Mode back) {
    target = TargetRequest{std::move(options), 0, std::move(prompt), std::move(cb), cancel, back};
    mode = Mode::target;
}

void BattleScene::open_picker(std::vector<Card> cards_, std::string prompt, std::function<void(const Card&)> cb) {
    PickerRequest req;
    req.list = ScrollList(int(cards_.size()), 9);
    req.cards = std::move(cards_);
    req.prompt = std::move(prompt);
    req.cb = std::move(cb);
    picker = std::move(req);
    mode = Mode::picker;
}

// Order: player 0's active then bench, then player 1's, then the stage. For example, both actives,
// benches of 2 and 1, and a stage give (0,-1), (0,0), (0,1), (1,-1), (1,0), (2,0).
std::vector<SlotKey> BattleScene::check_options() const {
    // The live board's places, read straight from the engine: the same places its
    // snapshot would list, without copying the whole board.
    std::vector<SlotKey> out;
    for (int pi = 0; pi < 2; ++pi) {
        if (game.p[pi].active) out.push_back({pi, -1});
        for (const SlotKey& k : bench_keys(pi, game.p[pi].bench.size())) out.push_back(k);
    }
    if (game.stage) out.push_back(STAGE_KEY);
    return out;
}

// The checks run in order: level-1 sprites must be tested before the general sprite case. Every
// kind other than sprite, bit and stage is treated as a cheat.
std::pair<std::string, bool> BattleScene::card_action_label(const Card& card) const {
    const cards::CardDef& d = card.d();
    if (is_level1_sprite(card)) return {"BENCH", game.can_bench(0, card)};
    if (d.kind == "sprite") return {"LEVEL UP", !game.levelup_targets(0, card).empty()};
    if (d.kind == "bit") return {"ATTACH", game.can_attach(0, card)};
    if (d.kind == "stage") return {"SET STAGE", game.can_play_stage(0, card)};
    return {"PLAY", game.cheat_playable(0, card)};
}

// A "yes" switches to event mode before conceding, so the menu does not reappear while the
// engine's records replay.
void BattleScene::ask_forfeit() {
    play("select");
    std::weak_ptr<BattleScene> self = weak_from_this();
    ui::yes_no(app, "Forfeit this duel? It will count as a loss.", [self] {
        if (auto s = self.lock()) {
            s->mode = Mode::events;
            s->game.concede(0);
        }
    });
}

// ---- command modes ----------------------------------------------------------------------

void BattleScene::update_mode(inputs::Input& inp) {
    switch (mode) {
    case Mode::menu: mode_menu(inp); break;
    case Mode::hand: mode_hand(inp); break;
    case Mode::picker: mode_picker(inp); break;
    case Mode::target: mode_target(inp); break;
    case Mode::attack: mode_attack(inp); break;
    case Mode::check: mode_check(inp); break;
    case Mode::detail: mode_detail(inp); break;
    case Mode::setup: mode_setup(inp); break;
    case Mode::events: break;
    }
}

// Left and right wrap through COMMANDS. For example, cmd 0 with dx = -1 gives floormod(-1, 6) = 5,
// which is FORFEIT.
void BattleScene::mode_menu(inputs::Input& inp) {
    auto [dx, dy] = inp.dir_repeat();
    (void)dy;
    if (dx != 0) {
        cmd = floormod(cmd + dx, int(COMMANDS.size()));
        play("blip");
        toast.reset();
    }
    if (inp.pressed[Action::b]) {
        ask_forfeit();
        return;
    }
    if (inp.pressed[Action::a]) {
        toast.reset();
        play("select");
        run_command(cmd);
    }
}

// Any command other than the five named ones asks to forfeit. ATTACK does nothing without an
// active sprite.
void BattleScene::run_command(int index) {
    const std::string c = COMMANDS[std::size_t(index)];
    std::weak_ptr<BattleScene> self = weak_from_this();
    if (c == "HAND") {
        open_hand();
    } else if (c == "ATTACK") {
        if (!game.p[0].active) return;
        attack_sel = 0;
        mode = Mode::attack;
    } else if (c == "SWAP") {
        if (!game.can_retreat(0)) {
            say_local(game.retreat_block_reason(0));
            return;
        }
        const int cost = game.retreat_cost(*game.p[0].active);
        open_target(bench_keys(0, game.p[0].bench.size()), "Swap with which sprite? (Discards " + std::to_string(cost) + " bit)",
                    [self](int, int slot) {
                        if (auto s = self.lock()) s->game.retreat(0, slot);
                    });
    } else if (c == "CHECK") {
        check_sel = 0;
        mode = Mode::check;
    } else if (c == "END TURN") {
        ui::yes_no(app, "End your turn?", [self] {
            if (auto s = self.lock()) s->game.end_turn();
        });
    } else {
        ask_forfeit();
    }
}

// Only vertical input moves the hand list; B returns to the menu.
void BattleScene::mode_hand(inputs::Input& inp) {
    auto [dx, dy] = inp.dir_repeat();
    (void)dx;
    if (dy != 0 && hand_list.move(dy)) play("blip");
    if (inp.pressed[Action::b]) {
        play("back");
        mode = Mode::menu;
        return;
    }
    if (inp.pressed[Action::a]) {
        const auto& hand = game.p[0].hand;
        // Guards against an empty hand or a selection left over from a hand that has since shrunk.
        if (hand.empty() || hand_list.sel < 0 || hand_list.sel >= int(hand.size())) return;
        play_card(hand[std::size_t(hand_list.sel)]);
    }
}

void BattleScene::play_card(const Card& card_ref) {
    const Card card = card_ref;   // the hand changes under the actions
    const cards::CardDef& d = card.d();
    auto [label, playable] = card_action_label(card);
    (void)label;
    std::weak_ptr<BattleScene> self = weak_from_this();
    // The refusal message is chosen by kind. For a level-up card it depends on turns_taken: below
    // 2 the message names the first turn, otherwise the missing base sprite.
    if (!playable) {
        if (is_level1_sprite(card)) {
            say_local("Your bench is full!");
        } else if (d.kind == "sprite") {
            if (game.p[0].turns_taken < 2)
                say_local("You can't level up on your first turn.");
            else
                say_local("Needs a " + name_of(d.evolves_from.value_or("")) + " that's been in play since last turn.");
        } else if (d.kind == "bit") {
            say_local("You already attached a bit this turn.");
        } else if (d.kind == "stage") {
            say_local(game.stage_block_reason(0, card));
        } else {
            say_local("You can't play that right now.");
        }
        return;
    }
    play("select");
    if (d.kind == "stage") {
        game.play_stage(0, card);
        mode = Mode::menu;
    } else if (is_level1_sprite(card)) {
        game.play_bench(0, card);
        mode = Mode::menu;
    } else if (d.kind == "sprite") {
        std::vector<int> targets = game.levelup_targets(0, card);
        // With exactly one possible target the sprite levels up at once, without a view. An empty
        // list cannot reach here, because playable requires a target.
        if (targets.size() == 1) {
            game.level_up(0, card, targets[0]);
            mode = Mode::menu;
            return;
        }
        std::vector<SlotKey> opts;
        for (int i : targets) opts.push_back({0, i});
        open_target(
            std::move(opts), "Level up which " + name_of(d.evolves_from.value_or("")) + "?",
            [self, card](int, int slot) {
                if (auto s = self.lock()) s->game.level_up(0, card, slot);
            },
            true, Mode::hand);
    } else if (d.kind == "bit") {
        // The target list is the active place first (when there is one), then every bench place; B
        // returns to the hand.
        std::vector<SlotKey> opts;
        // The active place only when there is an active sprite to attach to.
        if (game.p[0].active) opts.push_back({0, -1});
        for (const SlotKey& k : bench_keys(0, game.p[0].bench.size())) opts.push_back(k);
        open_target(
            std::move(opts), "Attach the " + d.name + " to which sprite?",
            [self, card](int, int slot) {
                if (auto s = self.lock()) s->game.attach(0, card, slot);
            },
            true, Mode::hand);
    } else {
        // Slot-targeted cheats pass the chosen slot index to the engine as a CheatTarget.
        auto on_slot = [self, card](int, int slot) {
            if (auto s = self.lock()) s->game.play_cheat(0, card, engine::CheatTarget(slot));
        };
        const engine::Player& me = game.p[0];
        switch (Game::cheat_target_kind(card)) {
        case engine::TargetKind::none:
            game.play_cheat(0, card);
            mode = Mode::menu;
            break;
        case engine::TargetKind::own_any: {
            std::vector<SlotKey> opts;
            // Only sprites with damage or a status are offered. If none qualify, the list is
            // empty: A does nothing and B returns to the hand.
            auto hurt = [](const engine::Slot& s) { return s.damage > 0 || s.status != 0; };
            if (me.active && hurt(*me.active)) opts.push_back({0, -1});
            for (int i = 0; i < int(me.bench.size()); ++i)
                if (hurt(me.bench[std::size_t(i)])) opts.push_back({0, i});
            open_target(std::move(opts), "Heal which sprite?", on_slot, true, Mode::hand);
            break;
        }
        case engine::TargetKind::own_bench:
            open_target(bench_keys(0, me.bench.size()), "Switch in which sprite?", on_slot, true, Mode::hand);
            break;
        case engine::TargetKind::opp_bench:
            open_target(bench_keys(1, game.p[1].bench.size()), "Drag out which foe?", on_slot, true, Mode::hand);
            break;
        // Any other target kind picks a card. The deck kind gets the deck prompt; everything else
        // is treated as returning a sprite to the hand. The stable sort keeps the engine's order
        // among cards with the same genre and name.
        default: {
            const bool deck = Game::cheat_target_kind(card) == engine::TargetKind::deck;
            std::vector<Card> choices = game.cheat_choices(0, card);
            // Alphabetical by genre word, then by name.
            std::stable_sort(choices.begin(), choices.end(), [](const Card& a, const Card& b) {
                if (a.d().genre != b.d().genre) return a.d().genre < b.d().genre;
                return a.d().name < b.d().name;
            });
            open_picker(std::move(choices), deck ? "Choose a card." : "Return which sprite to your hand?",
                        [self, card](const Card& chosen) {
                            if (auto s = self.lock()) s->game.play_cheat(0, card, engine::CheatTarget(chosen));
                        });
            break;
        }
        }
    }
}

// Without a picker request, the mode falls back to the hand.
void BattleScene::mode_picker(inputs::Input& inp) {
    if (!picker) {
        mode = Mode::hand;
        return;
    }
    auto [dx, dy] = inp.dir_repeat();
    (void)dx;
    if (dy != 0 && picker->list.move(dy)) play("blip");
    if (inp.pressed[Action::b]) {
        play("back");
        mode = Mode::hand;
        return;
    }
    if (inp.pressed[Action::a] && !picker->cards.empty()) {
        // The selection is clamped into the card list before use, so a selection past the end
        // picks the last card.
        const int sel = std::clamp(picker->list.sel, 0, int(picker->cards.size()) - 1);
        const Card chosen = picker->cards[std::size_t(sel)];
        auto cb = picker->cb;
        play("select");
        if (cb) cb(chosen);
        mode = Mode::menu;
    }
}

// Without a target request, the mode falls back to the menu.
void BattleScene::mode_target(inputs::Input& inp) {
    if (!target) {
        mode = Mode::menu;
        return;
    }
    auto [dx, dy] = inp.dir_repeat();
    // A horizontal press wins over a vertical one. Selection wraps, and moves only when there are
    // at least two options.
    const int d = dx != 0 ? dx : dy;
    const int n = int(target->options.size());
    if (d != 0 && n >= 2) {
        target->sel = floormod(target->sel + d, n);
        play("blip");
    }
    if (inp.pressed[Action::b]) {
        if (target->cancel) {
            play("back");
            mode = target->back;
        } else {
            ask_forfeit();
        }
        return;
    }
    if (inp.pressed[Action::a] && n > 0) {
        // The selection is reduced modulo the option count again, so a stale selection still names
        // a valid key.
        const SlotKey key = target->options[std::size_t(floormod(target->sel, n))];
        auto cb = target->cb;
        play("select");
        mode = Mode::menu;
        if (cb) cb(key.first, key.second);
    }
}

// The attack list comes from the live active sprite. Without one, n is 0 and only B responds.
void BattleScene::mode_attack(inputs::Input& inp) {
    const auto& active = game.p[0].active;
    const int n = active ? int(active->inf().attacks.size()) : 0;
    auto [dx, dy] = inp.dir_repeat();
    (void)dx;
    if (dy != 0 && n > 0) {
        attack_sel = floormod(attack_sel + dy, n);
        play("blip");
    }
    if (inp.pressed[Action::b]) {
        play("back");
        mode = Mode::menu;
        return;
    }
    if (inp.pressed[Action::a] && n > 0) {
        // A refused attack leaves the mode open and shows the engine's reason. An accepted one
        // switches to events before the engine call, so its records replay without the menu.
        if (!game.can_attack(0, attack_sel)) {
            say_local(game.attack_block_reason(0, attack_sel));
            return;
        }
        play("select");
        mode = Mode::events;
        game.attack(0, attack_sel);
    }
}

// Options are rebuilt from the live board every frame, so a knocked-out sprite leaves the list at
// once, and check_sel is reduced modulo the new count.
void BattleScene::mode_check(inputs::Input& inp) {
    const std::vector<SlotKey> opts = check_options();
    const int n = int(opts.size());
    auto [dx, dy] = inp.dir_repeat();
    const int d = dx != 0 ? dx : dy;
    // Without options there is nothing to step through or open.
    if (d != 0 && n > 0) {
        check_sel = floormod(check_sel + d, n);
        play("blip");
    }
    if (inp.pressed[Action::b]) {
        play("back");
        mode = Mode::menu;
        return;
    }
    if (inp.pressed[Action::a] && n > 0) {
        play("select");
        detail = opts[std::size_t(floormod(check_sel, n))];
        mode = Mode::detail;
    }
}

// Either A or B closes the detail and returns to the check view.
void BattleScene::mode_detail(inputs::Input& inp) {
    if (inp.pressed[Action::b] || inp.pressed[Action::a]) {
        play("back");
        mode = Mode::check;
    }
}

// Setup cannot be cancelled: B asks to forfeit, and A accepts only a level-1 sprite. Event mode is
// set before setup_choose_active so its records replay without the view.
void BattleScene::mode_setup(inputs::Input& inp) {
    auto [dx, dy] = inp.dir_repeat();
    (void)dx;
    if (dy != 0 && hand_list.move(dy)) play("blip");
    if (inp.pressed[Action::b]) {
        ask_forfeit();
        return;
    }
    if (inp.pressed[Action::a]) {
        const auto& hand = game.p[0].hand;
        if (hand.empty() || hand_list.sel < 0 || hand_list.sel >= int(hand.size())) return;
        if (is_level1_sprite(hand[std::size_t(hand_list.sel)])) {
            play("select");
            mode = Mode::events;
            game.setup_choose_active(0, hand_list.sel);
        } else {
            say_local("Choose a Lv1 sprite to be your active sprite!");
        }
    }
}

}  // namespace zt::battle
