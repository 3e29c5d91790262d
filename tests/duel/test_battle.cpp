// The duel screen: a whole duel played by a scripted player, and the command modes'
// refusals and choices on prepared boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "duel_fixture.hpp"
#include "shell/app.hpp"
#include "cards/decks.hpp"
#include "shell/inputs.hpp"
#include "duel/battle.hpp"
#include "state/state.hpp"
#include "platform/rng.hpp"

namespace {

using namespace zt;
using battle::BattleScene;
using battle::Mode;
using battle::SlotKey;
using duel_fixture::Board;
using engine::Card;

// Each frame advances the app by a sixtieth of a second, so 60 frames make one second and the idle
// checks below turn frame counts into seconds by multiplying by DT.
constexpr double DT = 1.0 / 60;

// Only the name is set; the duel seats it as player 1, which is why the opponent is expected to be
// called "Timmy".
world::NPC timmy() { return {.name = "Timmy"}; }

// Drives a headless App one frame at a time and records how often, and with what result, the
// duel's end callback ran.
struct Harness {
    app::App app{app::HEADLESS};
    std::shared_ptr<BattleScene> scene;
    int ends = 0;
    std::optional<bool> won;
    int draw_every = 1;   // frames between drawn frames
    int frames = 0;

    // The callback captures this, so a Harness (or a Prepared built on it) must stay where it is
    // while the scene holds the callback; ends counts the calls and won keeps the last argument.
    std::function<void(bool)> on_end() {
        return [this](bool w) {
            ++ends;
            won = w;
        };
    }
    // Keeping our own shared handle lets the tests inspect the scene even after the app has popped
    // it from its stack.
    void push(std::shared_ptr<BattleScene> s) {
        scene = std::move(s);
        app.push(scene);
    }
    // One tick: input is reset for the frame, the given events are fed in, then input and app
    // advance by DT. Only every draw_every-th frame is presented; with 37 that is frames 37, 74,
    // 111 and so on.
    void frame(const std::vector<SDL_Event>& evs = {}) {
        app.input.begin_frame();
        for (const auto& e : evs) app.input.handle(e);
        app.input.update(DT);
        app.step(DT);
        if (++frames % draw_every == 0) app.present();
    }
    // A press takes two frames, key down in the first and key up in the second.
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
    // False while another scene, such as a yes/no question, sits over the duel.
    bool on_top() const { return app.top() == scene; }
    // Gives "" when no sound has been logged yet.
    std::string last_sfx() const { return scene->sfx_log.empty() ? "" : scene->sfx_log.back(); }
};

// ---- a whole duel -----------------------------------------------------------------------

// The key the scripted player presses in this frame, if any.
std::optional<SDL_Keycode> choose_key(Harness& h) {
    // Returns nothing during a transition, a replayed record or a wait, so the script presses keys
    // only when the scene takes input.
    BattleScene& s = *h.scene;
    if (h.app.transitioning()) return std::nullopt;
    // Any scene over the duel is treated as a yes/no question and answered with Z.
    if (!h.on_top()) return SDLK_z;   // a yes/no question: YES
    if (s.ev || s.waiting()) return std::nullopt;
    engine::Game& g = s.game;
    // On the result screen Z is pressed only once end_t passes 1.0, since a press in the first
    // second does nothing.
    if (g.winner) return s.end_t > 1.0 ? std::optional<SDL_Keycode>(SDLK_z) : std::nullopt;
    const auto& hand = g.p[0].hand;
    // Picks the key that moves a cursor toward want, or Z once it is there; for example cur 1 and
    // want 3 give the "more" key.
    auto walk_to = [](int cur, int want, SDL_Keycode less, SDL_Keycode more) {
        return cur < want ? more : cur > want ? less : SDLK_z;
    };
    switch (s.mode) {
    // In setup, Z takes a level-1 sprite; any other card makes the script move DOWN to the next
    // one.
    case Mode::setup: {
        return battle::is_level1_sprite(hand[std::size_t(s.hand_list.sel)]) ? SDLK_z : SDLK_DOWN;
    }
    case Mode::menu:
    case Mode::hand: {
        // want becomes the first hand card whose action label is allowed; the loop stops as soon
        // as it is found.
        int want = -1;
        for (int i = 0; i < int(hand.size()) && want < 0; ++i)
            if (s.card_action_label(hand[std::size_t(i)]).second) want = i;
        // Playing a card beats attacking, which beats ending the turn; command 1 is chosen when
        // any of the active sprite's attacks can be paid.
        int cmd = 4;   // END TURN
        if (want >= 0) {
            cmd = 0;
        } else if (g.p[0].active) {
            for (int i = 0; i < int(g.p[0].active->inf().attacks.size()); ++i)
                if (g.can_attack(0, i)) cmd = 1;
        }
        // In the hand view X backs out when nothing is playable; in the menu RIGHT is pressed
        // until cmd equals the wanted command.
        if (s.mode == Mode::hand) return want < 0 ? SDLK_x : walk_to(s.hand_list.sel, want, SDLK_UP, SDLK_DOWN);
        return s.cmd == cmd ? SDLK_z : SDLK_RIGHT;
    }
    // Walking from the last attack down to the first leaves want at the lowest payable index, or 0
    // when none can be paid.
    case Mode::attack: {
        int want = 0;
        for (int i = int(g.p[0].active->inf().attacks.size()) - 1; i >= 0; --i)
            if (g.can_attack(0, i)) want = i;
        return walk_to(s.attack_sel, want, SDLK_UP, SDLK_DOWN);
    }
    // Target and picker take their current choice; check and detail are left with X; replayed
    // records are waited out.
    case Mode::target:
    case Mode::picker: return SDLK_z;
    case Mode::check:
    case Mode::detail: return SDLK_x;
    case Mode::events: return std::nullopt;
    }
    // Reached only for a mode value the switch does not list.
    return std::nullopt;
}

TEST(BattleDuel, ScriptedPlayerPlaysAWholeDuelToTheConfirm) {
    Harness h;
    h.draw_every = 37;   // a drawn frame now and then keeps the duel quick under sanitizers
    // Seeding fixes every draw made through flavour_rng, so each run plays the same duel.
    flavour_rng().seed(20261215);
    const auto opp = decks::build_deck({"BLAST"}, 1, 7);
    h.push(std::make_shared<BattleScene>(h.app, battle::PlayerSide{decks::STARTERS.at("jump").cards, "KIRO", {}},
                                         timmy(), opp, 3, h.on_end()));
    std::vector<std::string> records;
    std::vector<std::size_t> sfx_at_record;
    std::vector<double> ai_times;
    // Starts huge so the first measured idle run replaces it.
    int idle_frames = 0, worst_idle = 1 << 30;
    bool confirmed = false;
    // 60 * 60 * 15 passes allow about fifteen minutes at 60 fps; the loop also stops as soon as
    // the end callback has run.
    for (int f = 0; f < 60 * 60 * 15 && h.ends == 0; ++f) {
        BattleScene& s = *h.scene;
        // Taken before the frame: the board is idle on the computer's turn (player 1) in a phase
        // where it may act, with no records, no pending choice and no winner.
        const bool computer_may_act = h.on_top() && !s.ev && !s.waiting() && s.game.events.empty() &&
                                      !s.game.winner && !s.game.pending &&
                                      s.game.turn == 1 && s.game.phase != "attacked" && s.game.phase != "switch" &&
                                      s.game.phase != "between";
        std::optional<SDL_Keycode> key;
        // A key is considered only on every other pass, so an idle frame always follows a press.
        if (f % 2 == 0) key = choose_key(h);
        // A key pressed on the settled result screen counts as the confirmation.
        if (key && s.game.winner && !s.ev && !s.waiting()) confirmed = true;
        if (key) {
            h.frame({inputs::key_down(*key)});
            h.frame({inputs::key_up(*key)});
        } else {
            h.frame();
        }
        if (h.ends) break;
        // ev_t is 0 on the frame a record starts; storing the sound log's size then lets the
        // checks below find the sound played just before it.
        if (s.ev && s.ev_t == 0) {
            records.push_back(s.ev->t);
            sfx_at_record.push_back(s.sfx_log.size());
        }
        // idle_frames counts an unbroken run of idle frames on the computer's turn; once a record,
        // a wait or a turn change follows, the computer is taken to have acted, its time is logged
        // and the run is compared with the shortest so far.
        if (computer_may_act && !key) {
            ++idle_frames;
            if (!s.game.events.empty() || s.ev || s.waiting() || s.game.turn != 1) {
                ai_times.push_back(s.t);
                worst_idle = std::min(worst_idle, idle_frames);
                idle_frames = 0;
            }
        } else {
            idle_frames = 0;
        }
    }
    ASSERT_TRUE(h.scene->game.winner.has_value());
    // The coin is tossed (and heard) before the first turn starts.
    auto coin = std::find(records.begin(), records.end(), "coin");
    auto turn = std::find(records.begin(), records.end(), "turn");
    ASSERT_NE(coin, records.end());
    ASSERT_NE(turn, records.end());
    EXPECT_LT(coin - records.begin(), turn - records.begin());
    // sfx_at_record holds the log size when the coin record began, so the entry one below it is
    // the latest sound, which must be "coin".
    EXPECT_EQ(h.scene->sfx_log[sfx_at_record[std::size_t(coin - records.begin())] - 1], "coin");
    // The computer acted, each time after more than 0.45 s of idle board.
    ASSERT_GT(ai_times.size(), 3u);
    // Each pair of consecutive computer actions is more than 0.45 s apart on the scene clock.
    for (std::size_t i = 1; i < ai_times.size(); ++i) EXPECT_GT(ai_times[i] - ai_times[i - 1], 0.45);
    // The epsilon lets exactly 27 idle frames (27 / 60 = 0.45 s) pass, while 26 frames (about
    // 0.433 s) would fail.
    EXPECT_GT(worst_idle * DT, 0.45 - 1e-9);
    // The result was confirmed once; the callback ran after the fade's change, once.
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(h.ends, 1);
    // The player is side 0, so the callback's result must match winner == 0.
    EXPECT_EQ(*h.won, h.scene->game.winner == 0);
    // After the fade the stack is empty, and thirty further Z presses must not run the callback
    // again.
    EXPECT_TRUE(h.app.scenes.empty());
    for (int i = 0; i < 30; ++i) h.press(SDLK_z);
    EXPECT_EQ(h.ends, 1);
}

// Gathers every card a player holds anywhere: deck, hand, each slot's own card with the cards
// under it and its bits, and the discard pile, so foils are counted wherever the deal put them.
std::vector<Card> every_card(const engine::Player& p) {
    std::vector<Card> out = p.deck;
    out.insert(out.end(), p.hand.begin(), p.hand.end());
    for (const engine::Slot* s : p.slots()) {
        out.push_back(s->card);
        out.insert(out.end(), s->under.begin(), s->under.end());
        out.insert(out.end(), s->bits.begin(), s->bits.end());
    }
    out.insert(out.end(), p.discard.begin(), p.discard.end());
    return out;
}

// This constructor takes the player's name, deck and foils from app.state instead of a PlayerSide.
TEST(BattleDuel, BuildsTheDuelFromTheStateWithoutSoundOrReplay) {
    Harness h;
    h.app.state = std::make_shared<state::GameState>();
    h.app.state->name = "Zoë";
    h.app.state->deck = decks::STARTERS.at("jump").cards;
    // Exactly one pipe_plumber foil is set, so exactly one foil plumber and no other foil card may
    // turn up.
    h.app.state->foils.set("pipe_plumber", 1);
    const auto opp = decks::build_deck({"BLAST"}, 2, 5);
    // The prize count given here (4) is checked below against game.prizes.
    auto scene = std::make_shared<BattleScene>(h.app, timmy(), opp, 4, h.on_end(), true);
    EXPECT_TRUE(scene->sfx_log.empty());
    EXPECT_TRUE(scene->evq.empty());   // the deal's records, if any, wait in the engine
    ASSERT_TRUE(scene->game.pending);
    EXPECT_EQ(scene->game.pending->kind, "setup_active");
    EXPECT_EQ(scene->game.p[0].name, "Zoë");
    EXPECT_EQ(scene->game.p[1].name, "Timmy");
    EXPECT_EQ(scene->game.prizes, 4);
    int plumber_foils = 0, other_foils = 0;
    // Adds each card's foil value to the plumber count or the other count, depending on its cid.
    for (const Card& c : every_card(scene->game.p[0])) (c.cid() == "pipe_plumber" ? plumber_foils : other_foils) += c.foil;
    EXPECT_EQ(plumber_foils, 1);
    EXPECT_EQ(other_foils, 0);
    // A leader's rares are all holo, nothing else is.
    int rares = 0;
    for (const Card& c : every_card(scene->game.p[1])) {
        // For each opponent card, being foil and having rarity "R" must go together.
        EXPECT_EQ(c.foil, c.d().rarity == "R") << c.cid();
        rares += c.d().rarity == "R";
    }
    EXPECT_GT(rares, 0);
}

// ---- prepared boards --------------------------------------------------------------------

// A board in the player's main phase of turn 3, with two sprites a side.
Board main_board() {
    // Each side gets an active sprite, one bench sprite and three bits in its deck.
    Board b;
    b.active(0, "pipe_plumber");
    b.bench(0, "speed_spike");
    b.active(1, "star_fighter");
    b.bench(1, "galaxy_bug");
    b.deck(0, {"bit_jump", "bit_jump", "bit_jump"});
    b.deck(1, {"bit_blast", "bit_blast", "bit_blast"});
    return b;
}

// Builds the scene from a ready Game, so there is no deal; the one frame opens the menu.
struct Prepared : Harness {
    explicit Prepared(Board b) {
        push(std::make_shared<BattleScene>(app, std::move(b.g), timmy(), on_end()));
        frame();   // nothing to replay: the menu opens
    }
    engine::Game& g() { return scene->game; }
    // Opens the hand view and sets the selection directly instead of walking the cursor there with
    // keys.
    void select_hand(int i) {
        scene->open_hand();
        scene->hand_list.sel = i;
        scene->hand_list.fix();
    }
};

TEST(BattleModes, OpensTheMenuOnThePlayersTurn) {
    Prepared p(main_board());
    EXPECT_EQ(p.scene->mode, Mode::menu);
}

// One hand refusal to try: the card sits at hand index 0 and the toast must show the expected
// text.
struct Refusal {
    const char* name;
    std::function<void(Board&)> prepare;   // puts the card to try at hand index 0
    std::string message;                   // empty: the engine's reason, read after setup
    // Used when message is empty: computes the expected text from the prepared game, since it
    // comes from the engine.
    std::function<std::string(engine::Game&)> reason;
};

TEST(BattleModes, HandRefusalsChangeNothing) {
    const std::vector<Refusal> cases = {
        {"bench full",
         [](Board& b) {
             // With speed_spike already benched this makes three bench sprites, and the scene
             // refuses a fourth.
             b.bench(0, "kart_racer");
             b.bench(0, "puff_ball");
             b.hand(0, "maze_ghost");
         },
         "Your bench is full!", {}},
        {"level up on the first turn",
         [](Board& b) {
             // One turn taken counts as the player's first turn.
             b.g.p[0].turns_taken = 1;
             b.hand(0, "super_plumber");
         },
         "You can't level up on your first turn.", {}},
        {"level up without a base in play since last turn",
         [](Board& b) { b.hand(0, "dual_fighter"); },
         "Needs a Star Fighter that's been in play since last turn.", {}},
        {"second bit",
         [](Board& b) {
             b.g.p[0].bit_attached = true;
             b.hand(0, "bit_jump");
         },
         "You already attached a bit this turn.", {}},
        {"second stage",
         [](Board& b) {
             b.g.p[0].stage_played = true;
             b.hand(0, "lava_level");
         },
         "", [](engine::Game& g) { return g.stage_block_reason(0, g.p[0].hand[0]); }},
        {"cheat without targets",
         [](Board& b) { b.hand(0, "potion"); },
         "You can't play that right now.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board b = main_board();
        c.prepare(b);
        Prepared p(std::move(b));
        const std::string want = c.reason ? c.reason(p.g()) : c.message;
        // An empty expected text would match "no toast at all" and let a silent refusal pass.
        ASSERT_FALSE(want.empty());
        // Comparing snapshots before and after proves the refusal left the engine state as it was.
        const engine::DuelSnapshot before = p.g().snapshot();
        p.select_hand(0);
        p.press(SDLK_z);
        EXPECT_EQ(p.scene->toast.value_or(""), want);
        EXPECT_EQ(p.last_sfx(), "error");
        EXPECT_EQ(p.scene->mode, Mode::hand);
        EXPECT_EQ(p.g().snapshot(), before);
        EXPECT_TRUE(p.g().events.empty() && p.scene->evq.empty());
    }
}

TEST(BattleModes, MenuRefusalsOfSwapAndAttack) {
    {
        Board b = main_board();
        // The swap was already used this turn.
        b.g.p[0].retreated = true;
        Prepared p(std::move(b));
        // Menu indices used here: 1 is the attack command, 2 is SWAP.
        p.scene->cmd = 2;   // SWAP
        p.press(SDLK_z);
        EXPECT_EQ(p.scene->toast.value_or(""), p.g().retreat_block_reason(0));
        EXPECT_EQ(p.last_sfx(), "error");
        EXPECT_EQ(p.scene->mode, Mode::menu);
        p.press(SDLK_RIGHT);   // horizontal movement clears the toast
        EXPECT_FALSE(p.scene->toast);
    }
    {
        // pipe_plumber has no bits, so its first attack cannot be paid and the mode stays on the
        // attack list.
        Prepared p(main_board());   // no bits: the attack is refused
        p.scene->cmd = 1;
        p.press(SDLK_z);
        ASSERT_EQ(p.scene->mode, Mode::attack);
        p.press(SDLK_z);
        EXPECT_EQ(p.scene->toast.value_or(""), p.g().attack_block_reason(0, 0));
        EXPECT_EQ(p.scene->mode, Mode::attack);
        p.press(SDLK_UP);   // wraps from the first attack to the last
        // The plumber has two attacks, so the wrap lands on index 1.
        EXPECT_EQ(p.scene->attack_sel, 1);
        p.press(SDLK_DOWN);
        EXPECT_EQ(p.scene->attack_sel, 0);
    }
    {
        Board b = main_board();
        // With no active sprite, the attack command only plays "select" and stays in the menu.
        b.g.p[0].active.reset();
        Prepared p(std::move(b));
        p.scene->cmd = 1;
        p.press(SDLK_z);   // no active sprite: "select" and nothing else
        EXPECT_EQ(p.last_sfx(), "select");
        EXPECT_EQ(p.scene->mode, Mode::menu);
    }
}

TEST(BattleModes, SetupRefusesAnythingButALevelOneSprite) {
    Board b = duel_fixture::setup_board();
    Prepared p(std::move(b));
    ASSERT_EQ(p.scene->mode, Mode::setup);
    // setup_board's first two hand cards are not level-1 sprites, so the cursor starts on index 2.
    EXPECT_EQ(p.scene->hand_list.sel, 2);   // the first level-1 sprite
    // UP moves to index 1, a card that is not a level-1 sprite, so the Z that follows is refused.
    p.press(SDLK_UP);
    p.press(SDLK_z);
    EXPECT_EQ(p.scene->toast.value_or(""), "Choose a Lv1 sprite to be your active sprite!");
    EXPECT_EQ(p.scene->mode, Mode::setup);
    EXPECT_TRUE(p.g().pending);
    p.press(SDLK_x);   // back asks to forfeit
    EXPECT_FALSE(p.on_top());
}

TEST(BattleModes, LevelUpTargets) {
    {
        Board b = main_board();
        // speed_spike is the only bench sprite, so the active plumber is the one target and no
        // choice is offered.
        b.hand(0, "super_plumber");   // one pipe_plumber in play: levels up at once
        Prepared p(std::move(b));
        p.select_hand(0);
        p.press(SDLK_z);
        EXPECT_EQ(p.scene->mode, Mode::menu);
        EXPECT_EQ(p.g().p[0].active->card.cid(), "super_plumber");
    }
    {
        Board b = main_board();
        // Now plumbers sit in the active place {0, -1} and at bench index 1 {0, 1}, so the scene
        // asks which one.
        b.bench(0, "pipe_plumber");
        b.hand(0, "super_plumber");
        Prepared p(std::move(b));
        p.select_hand(0);
        p.press(SDLK_z);
        ASSERT_EQ(p.scene->mode, Mode::target);
        EXPECT_EQ(p.scene->target->prompt, "Level up which Pipe Plumber?");
        EXPECT_EQ(p.scene->target->options, (std::vector<SlotKey>{{0, -1}, {0, 1}}));
        // Leaving the target choice goes back to the hand view with the "back" sound.
        p.press(SDLK_x);
        EXPECT_EQ(p.scene->mode, Mode::hand);
        EXPECT_EQ(p.last_sfx(), "back");
    }
}

TEST(BattleModes, TargetRules) {
    {
        // A bit with no active sprite offers only the bench; one option ignores directions.
        Board b = main_board();
        // With the active place empty, speed_spike at bench index 0 is the only option.
        b.g.p[0].active.reset();
        b.hand(0, "bit_jump");
        Prepared p(std::move(b));
        p.select_hand(0);
        p.press(SDLK_z);
        ASSERT_EQ(p.scene->mode, Mode::target);
        EXPECT_EQ(p.scene->target->prompt, "Attach the Jump Bit to which sprite?");
        EXPECT_EQ(p.scene->target->options, (std::vector<SlotKey>{{0, 0}}));
        const std::size_t sounds = p.scene->sfx_log.size();
        // Neither direction plays a sound when there is only one option.
        p.press(SDLK_RIGHT);
        p.press(SDLK_DOWN);
        EXPECT_EQ(p.scene->sfx_log.size(), sounds);
        p.press(SDLK_z);
        EXPECT_EQ(p.scene->mode, Mode::menu);
        EXPECT_EQ(p.g().p[0].bench[0].bits.size(), 1u);
    }
    {
        // Two options wrap; the horizontal axis wins when both are given.
        Board b = main_board();
        b.hand(0, "bit_jump");
        Prepared p(std::move(b));
        p.select_hand(0);
        p.press(SDLK_z);
        ASSERT_EQ(p.scene->target->options.size(), 2u);
        // LEFT from option 0 wraps to option 1 with a blip, and DOWN from 1 wraps back to 0.
        p.press(SDLK_LEFT);
        EXPECT_EQ(p.scene->target->sel, 1);
        EXPECT_EQ(p.last_sfx(), "blip");
        p.press(SDLK_DOWN);
        EXPECT_EQ(p.scene->target->sel, 0);
    }
    {
        // The heal offers only hurt sprites.
        Board b = main_board();
        // Only the bench sprite is hurt, so it is the only heal target.
        b.g.p[0].bench[0].damage = 20;
        b.hand(0, "potion");
        Prepared p(std::move(b));
        p.select_hand(0);
        p.press(SDLK_z);
        ASSERT_EQ(p.scene->mode, Mode::target);
        EXPECT_EQ(p.scene->target->prompt, "Heal which sprite?");
        EXPECT_EQ(p.scene->target->options, (std::vector<SlotKey>{{0, 0}}));
    }
    {
        // Swap on low gravity: 0, still "bit".
        Board b = main_board();
        // Low gravity makes the swap cost 0, yet the prompt keeps the singular "bit".
        b.stage("low_gravity");
        Prepared p(std::move(b));
        p.scene->cmd = 2;
        p.press(SDLK_z);
        ASSERT_EQ(p.scene->mode, Mode::target);
        EXPECT_EQ(p.scene->target->prompt, "Swap with which sprite? (Discards 0 bit)");
    }
    {
        // The forced choice after a knock-out cannot be left: back asks to forfeit.
        Board b = main_board();
        b.g.p[0].active.reset();
        // A pending choose_active for player 0 makes the scene open straight in target mode, with
        // no way to cancel.
        b.g.pending = engine::Pending{"choose_active", 0};
        Prepared p(std::move(b));
        ASSERT_EQ(p.scene->mode, Mode::target);
        EXPECT_FALSE(p.scene->target->cancel);
        // X asks to forfeit; DOWN picks NO and Z returns to the duel, then Z takes the only bench
        // sprite, speed_spike.
        p.press(SDLK_x);
        EXPECT_FALSE(p.on_top());
        p.press(SDLK_DOWN);   // NO
        p.press(SDLK_z);
        ASSERT_TRUE(p.on_top());
        p.press(SDLK_z);
        EXPECT_EQ(p.g().p[0].active->card.cid(), "speed_spike");
    }
}

TEST(BattleModes, PickerSortsByGenreThenName) {
    Board b = main_board();
    // Replaces the deck with sprites of three genres so the picker's order can be checked.
    b.deck(0, {"star_fighter", "maze_muncher", "speed_spike", "barrel_ape", "galaxy_bug"});
    b.hand(0, "cheat_device");
    Prepared p(std::move(b));
    p.select_hand(0);
    p.press(SDLK_z);
    ASSERT_EQ(p.scene->mode, Mode::picker);
    EXPECT_EQ(p.scene->picker->prompt, "Choose a card.");
    std::vector<std::string> got;
    for (const Card& c : p.scene->picker->cards) got.push_back(c.cid());
    // BLAST < BRAIN < JUMP as words; names within a genre.
    EXPECT_EQ(got, (std::vector<std::string>{"galaxy_bug", "star_fighter", "maze_muncher", "barrel_ape", "speed_spike"}));
    // DOWN moves to the second sorted card, star_fighter, which Z then moves into the hand.
    p.press(SDLK_DOWN);
    p.press(SDLK_z);
    EXPECT_EQ(p.scene->mode, Mode::menu);
    const auto& hand = p.g().p[0].hand;
    EXPECT_TRUE(std::any_of(hand.begin(), hand.end(), [](const Card& c) { return c.cid() == "star_fighter"; }));
}

TEST(BattleModes, CheckWithoutOptionsDoesNothing) {
    // An empty board gives the check view nothing to step through, so RIGHT and Z play no sound.
    Board b;
    Prepared p(std::move(b));
    p.scene->cmd = 3;
    p.press(SDLK_z);
    ASSERT_EQ(p.scene->mode, Mode::check);
    const std::size_t sounds = p.scene->sfx_log.size();
    p.press(SDLK_RIGHT);
    p.press(SDLK_z);
    EXPECT_EQ(p.scene->mode, Mode::check);
    EXPECT_EQ(p.scene->sfx_log.size(), sounds);
    p.press(SDLK_x);
    EXPECT_EQ(p.scene->mode, Mode::menu);
}

TEST(BattleModes, CheckStepsThroughPlacesAndStage) {
    Board b = main_board();
    b.stage("lava_level", 1);
    Prepared p(std::move(b));
    // Each side's active place comes before its bench places, player 0 before player 1, and the
    // stage comes last.
    EXPECT_EQ(p.scene->check_options(),
              (std::vector<SlotKey>{{0, -1}, {0, 0}, {1, -1}, {1, 0}, battle::STAGE_KEY}));
    p.scene->cmd = 3;
    p.press(SDLK_z);
    // UP from the first option (0) wraps to the last one, the stage at index 4.
    p.press(SDLK_UP);   // wraps to the stage
    EXPECT_EQ(p.scene->check_sel, 4);
    p.press(SDLK_z);
    EXPECT_EQ(p.scene->mode, Mode::detail);
    EXPECT_EQ(p.scene->detail, battle::STAGE_KEY);
    p.press(SDLK_z);
    EXPECT_EQ(p.scene->mode, Mode::check);
}

TEST(BattleReplay, OnlyMessagesTurnsCheatsAndStagesSkipAfterTheirFirstMoment) {
    Prepared p(main_board());
    engine::DuelEvent msg;
    msg.t = "msg";
    msg.text = "Hello";
    engine::DuelEvent dmg;
    dmg.t = "dmg";
    dmg.kind = "attack";
    p.scene->evq = {msg, dmg};
    p.frame();   // the message starts
    ASSERT_TRUE(p.scene->ev);
    // A message lasts 0.75 s plus 0.02 s per character; "Hello" has five, giving 0.85 s.
    EXPECT_DOUBLE_EQ(p.scene->ev_dur, 0.75 + 0.02 * 5);
    // Six frames after the message started is 0.1 s; the next frame's key down lands at about
    // 0.117 s, still under 0.12 s.
    for (int i = 0; i < 6; ++i) p.frame();   // 0.1 s in
    p.frame({inputs::key_down(SDLK_z)});    // not yet past 0.12 s: kept
    p.frame({inputs::key_up(SDLK_z)});
    ASSERT_TRUE(p.scene->ev);
    EXPECT_EQ(p.scene->ev->t, "msg");
    // This press comes after 0.12 s, so the message is skipped; the damage record starts a frame
    // later and plays "hit".
    p.press(SDLK_z);
    EXPECT_EQ(p.scene->ev->t, "dmg");   // skipped; the next one started a frame later
    EXPECT_EQ(p.last_sfx(), "hit");
    // These two presses take four frames (about 0.067 s), well within the damage record's 0.6 s,
    // and do not cut it short.
    p.press(SDLK_z);
    p.press(SDLK_z);
    ASSERT_TRUE(p.scene->ev);   // damage runs its whole 0.6 s
    EXPECT_EQ(p.scene->ev->t, "dmg");
}

TEST(BattleEnd, ForfeitInSetupEndsBeforeTheCoin) {
    Harness h;
    // A fixed seed keeps the deal the same from run to run.
    flavour_rng().seed(3);
    h.push(std::make_shared<BattleScene>(h.app, battle::PlayerSide{decks::STARTERS.at("spook").cards, "KIRO", {}},
                                         timmy(), decks::build_deck({"JUMP"}, 1, 1), 3, h.on_end()));
    // Waits up to 600 frames (ten seconds) for the deal to reach setup mode.
    for (int i = 0; i < 600 && h.scene->mode != Mode::setup; ++i) h.frame();
    ASSERT_EQ(h.scene->mode, Mode::setup);
    h.press(SDLK_x);
    ASSERT_FALSE(h.on_top());
    h.press(SDLK_z);   // YES
    // The forfeit must come before any coin toss, so the log holds no "coin" and exactly one
    // "lose".
    for (int i = 0; i < 600 && !h.scene->end_started; ++i) h.frame();
    ASSERT_EQ(h.scene->game.winner, 1);
    EXPECT_EQ(h.scene->game.win_reason, "forfeit");
    const auto& log = h.scene->sfx_log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "coin"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "lose"), 1);
    // Within the first second of the result, Z does nothing.
    h.press(SDLK_z);   // within the first second: nothing
    EXPECT_EQ(h.ends, 0);
    // After a further second Z is taken, but the callback waits until the fade reaches its change;
    // 30 more frames (half a second) run it once, with false.
    for (int i = 0; i < 60; ++i) h.frame();
    h.press(SDLK_z);
    EXPECT_EQ(h.ends, 0);   // the fade has not reached its change yet
    for (int i = 0; i < 30; ++i) h.frame();
    EXPECT_EQ(h.ends, 1);
    EXPECT_EQ(h.won, false);
}

TEST(BattleEnd, AZeroStepFrameDoesNotSoundTheResultAgain) {
    Board b = main_board();
    // The board already holds a winner, so the result screen opens at once and its sound plays in
    // the constructor's frame.
    b.g.winner = 0;
    b.g.win_reason = "kos";
    Prepared p(std::move(b));
    // Two frames of zero length must not sound "win" a second time.
    p.app.frame(0.0);
    p.app.frame(0.0);
    const auto& log = p.scene->sfx_log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "win"), 1);
}

TEST(BattleBoard, BitsHpBarsAndPlaces) {
    Board b = main_board();
    // Eight bits are attached, one more than the board draws.
    for (int i = 0; i < 8; ++i) b.g.p[1].active->bits.push_back(duel_fixture::make_card("bit_blast"));
    b.g.p[1].active->damage = 40;   // a fifth left: red; the player's at half: yellow
    b.g.p[0].active->damage = 30;
    Prepared p(std::move(b));
    Surface surf(battle::W, battle::H);
    p.scene->draw(surf);
    const Color blast = cards::GENRE_COLOR.at("BLAST");
    // Squares are 5 pixels apart from x 174: a black corner, a half-lightened highlight and then
    // the genre's colour.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(surf.get(174 + 5 * i, 38), Color(0, 0, 0)) << i;
        EXPECT_EQ(surf.get(175 + 5 * i, 39), gfx::lighten(blast, 0.5)) << i;
        EXPECT_EQ(surf.get(176 + 5 * i, 40), blast) << i;
    }
    // x 209 is where an eighth square would begin (174 + 5 * 7).
    EXPECT_NE(surf.get(209, 38), Color(0, 0, 0));   // no eighth square
    // Only the drawing stops at seven; the snapshot still holds all eight bits.
    EXPECT_EQ(p.scene->snap().p[1].active->bits.size(), 8u);
    // Middle of each bar's filled part.
    EXPECT_EQ(surf.get(170 + 8, 6 + 45), gfx::RED);
    EXPECT_EQ(surf.get(170 + 10, 86 + 45), gfx::YELLOW);
    // Menu commands: "HAND" starts at x 20 on the selected bar.
    EXPECT_EQ(surf.get(20 - 9, 191), gfx::BLUE);
}

// ---- description lines ------------------------------------------------------------------

TEST(BattleLines, SpriteLinesAndTheirStop) {
    const auto lines = battle::card_lines("speed_spike");
    // Six lines for speed_spike: the heading, its two attacks and further lines such as weakness
    // and swap cost.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].text, "Lv1 JUMP sprite   HP 50");
    EXPECT_EQ(lines[1].text, "Spin Dash 20");
    ASSERT_TRUE(lines[1].cost);
    EXPECT_EQ(*lines[1].cost, (std::vector<std::string>{"JUMP"}));
    EXPECT_EQ(lines[2].text, "Ring Toss 20x");
    EXPECT_EQ(lines[4].text, "Weak to QUEST (+20).  Swap cost: 0.");
    EXPECT_EQ(battle::card_lines("maze_muncher")[0].color, Color(190, 120, 10));
    EXPECT_EQ(battle::card_lines("dual_fighter")[1].text, "Levels up from Star Fighter.");

    Surface s(200, 100);
    // Lines at 0, 10, 20: the fourth would start at 30 with only 7 pixels left above 37.
    EXPECT_EQ(battle::draw_lines(s, lines, 0, 0, 400, 37), 30);
    // The return value is the y after the last line drawn, so with room for a fourth line it is
    // 40.
    EXPECT_EQ(battle::draw_lines(s, lines, 0, 0, 400, 38), 40);
}

}  // namespace
