#pragma once
// The duel screen: one duel between the player (engine player 0) and a computer
// opponent (player 1). It replays the engine's records one at a time, opens the
// command views during the player's turn, lets the computer act after 0.45 s of idle
// board, and at the end pops itself behind a fade and reports through on_end(won).
//
// Flow and commands live in battle.cpp, the drawing in battle_draw.cpp, the effects
// (particles, overlays of single records, flash and quake) in battle_fx.cpp.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/app.hpp"
#include "shell/chars.hpp"
#include "duel/engine.hpp"
#include "shell/gfx.hpp"
#include "duel/battle_fx.hpp"
#include "duel/battle_lines.hpp"
#include "shell/ui.hpp"

namespace zt::battle {

using ui::ScrollList;

// (player, slot index): player 0 the human, 1 the computer; -1 the active place.
using SlotKey = std::pair<int, int>;
inline constexpr SlotKey STAGE_KEY{2, 0};   // the check option of the stage card

inline constexpr std::array<const char*, 6> COMMANDS = {"HAND", "ATTACK", "SWAP", "CHECK", "END TURN", "FORFEIT"};
inline constexpr Rect MSG_RECT{4, 150, 376, 62};
inline constexpr int W = 384, H = 216;

enum class Mode { events, menu, hand, picker, target, attack, check, detail, setup };

// The person the player duels: the name and the look; the versus splash also shows
// the title and, for one of the story's friends, that friend's face.
struct Opponent {
    std::string name;
    chars::Look look;
    std::optional<std::string> title = std::nullopt;
    std::optional<std::string> friend_id = std::nullopt;   // one of story::FRIENDS
};

// The player's side of the duel as the game state gives it.
struct PlayerSide {
    std::vector<std::string> deck;
    std::string name;
    std::map<std::string, int> foils;
};

struct TargetRequest {
    std::vector<SlotKey> options;
    int sel = 0;
    std::string prompt;
    std::function<void(int, int)> cb;   // (player, slot index)
    bool cancel = true;
    Mode back = Mode::menu;
};

struct PickerRequest {
    std::vector<engine::Card> cards;
    ScrollList list{0, 9};
    std::string prompt;
    std::function<void(const engine::Card&)> cb;
};

// The genre -> attack sound table; a genre missing here plays "hit".
std::string attack_sfx(const std::string& genre);

// The only cards that may be benched or chosen as the first active sprite.
bool is_level1_sprite(const engine::Card& c);
// The keys of a player's first n bench places, in order.
std::vector<SlotKey> bench_keys(int player, std::size_t n);

class BattleScene : public app::Scene, public std::enable_shared_from_this<BattleScene> {
public:
    // The player's deck, name and holo counts come from app.state, which must be set.
    BattleScene(app::App& app, Opponent npc, const std::vector<std::string>& opp_deck, int prizes,
                std::function<void(bool)> on_end, bool leader = false);
    BattleScene(app::App& app, PlayerSide player, Opponent npc, const std::vector<std::string>& opp_deck,
                int prizes, std::function<void(bool)> on_end, bool leader = false);
    // A prepared duel (tests): the game is taken as it is, without setup().
    BattleScene(app::App& app, engine::Game game, Opponent npc, std::function<void(bool)> on_end,
                bool leader = false);

    void enter() override;
    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;

    // Inputs
    Opponent npc;
    std::function<void(bool)> on_end;
    bool leader = false;
    engine::Game game;

    // Replay
    std::deque<engine::DuelEvent> evq;   // oldest first
    std::optional<engine::DuelEvent> ev;
    double ev_t = 0, ev_dur = 0;
    std::optional<engine::DuelSnapshot> view;

    // Commands
    Mode mode = Mode::events;
    int cmd = 0;
    ScrollList hand_list{0, 9};
    std::optional<TargetRequest> target;
    std::optional<PickerRequest> picker;
    int check_sel = 0;
    SlotKey detail{0, -1};
    int attack_sel = 0;
    std::optional<std::string> toast;
    double ai_t = 0, end_t = 0, t = 0;
    bool end_started = false;

    // Every effect name played, in order (the sound check of the tests).
    std::vector<std::string> sfx_log;

    // Effect state read by the board: remaining shake and flash time, age of a slide-in.
    std::map<SlotKey, double> shake, flash, appear;
    // Free effects (battle_fx.cpp), all expiring within a few seconds.
    std::vector<Particle> parts;
    std::vector<Floater> floaters;
    std::vector<Ring> rings;
    std::vector<Flyer> flyers;
    std::vector<Tag> tags;
    double quake = 0, quake_mag = 0;   // remaining seconds, strength in pixels
    double screen_flash = 0;           // remaining seconds
    double ambient_t = 0;              // gathered towards the next ambient particle

    // Faces of the information panels: the opponent from the front, the player from behind.
    gfx::Image foe_face, player_face;

    const engine::DuelSnapshot& snap();
    void pull_events();
    bool waiting() const { return !evq.empty(); }
    void say_local(const std::string& text);
    void open_hand();
    void open_target(std::vector<SlotKey> options, std::string prompt, std::function<void(int, int)> cb,
                     bool cancel = true, Mode back = Mode::menu);
    void open_picker(std::vector<engine::Card> cards, std::string prompt,
                     std::function<void(const engine::Card&)> cb);
    void open_setup();
    std::vector<SlotKey> check_options() const;
    // (label, playable) of a hand card.
    std::pair<std::string, bool> card_action_label(const engine::Card& card) const;
    void ask_forfeit();
    void update_end(double dt, inputs::Input& inp);
    void play(const std::string& name);

    // Effects seam: called when a record starts (after ev, view, timers and sound are
    // set), and once a frame before anything else; draw hooks for the effect layers.
    void on_record_start(const engine::DuelEvent& e);
    void update_fx(double dt);
    void draw_event_fx(Surface& surf);
    void draw_fx_layers(Surface& surf);
    void draw_screen_flash(Surface& surf);
    void draw_quake(Surface& surf);

    void burst(double x, double y, const std::vector<Color>& cols, const BurstOpts& o = {});
    // The field image of a card placed at (x, y) breaks into 4x4 pieces.
    void shatter(const std::string& cid, bool foil, int x, int y);
    // A weaker quake during a stronger one only lengthens it.
    void quake_start(double mag, double dur = 0.3);
    void spawn_ambient(const std::string& stage);
    double attack_progress() const;
    void draw_attack_fx(Surface& surf, const engine::DuelEvent& e, double et);

    // Drawing (battle_draw.cpp).
    const Surface& playmat(const std::optional<std::string>& stage);
    void draw_field(Surface& surf, const engine::DuelSnapshot& s);
    void draw_slot(Surface& surf, int player, int slot, const engine::SlotSnap* s);
    void draw_info(Surface& surf, const engine::DuelSnapshot& s);
    void draw_stage_chip(Surface& surf, const engine::DuelSnapshot& s);
    void draw_message(Surface& surf, const engine::DuelSnapshot& s);
    void draw_attack_menu(Surface& surf);
    void draw_hand_view(Surface& surf, const std::vector<engine::Card>& hand, const std::string& title,
                        bool setup = false);
    void draw_picker(Surface& surf);
    void draw_detail(Surface& surf);
    void draw_end(Surface& surf);

private:
    void start_event();
    void update_mode(inputs::Input& inp);
    void mode_menu(inputs::Input& inp);
    void mode_hand(inputs::Input& inp);
    void mode_picker(inputs::Input& inp);
    void mode_target(inputs::Input& inp);
    void mode_attack(inputs::Input& inp);
    void mode_check(inputs::Input& inp);
    void mode_detail(inputs::Input& inp);
    void mode_setup(inputs::Input& inp);
    void run_command(int index);
    void play_card(const engine::Card& card);
    void init_faces();

    void band(Surface& surf, const std::string& text, Color c, double et);

    std::map<std::optional<std::string>, Surface> mats_;
    Surface layer_;       // 384x216 translucent layer, reused
    Surface flash_layer_; // 44x58 white layer of the card flash
    Surface column_;      // 52x216 light column of a level-up, reused
    Surface quake_buf_;   // the finished frame while the quake shifts it, reused
    std::optional<engine::DuelSnapshot> live_;
    std::optional<SlotKey> hl_;   // the highlighted place of this frame
    std::vector<SlotKey> check_opts_;   // the check options of this frame (mode check)
};

// Positions on the board.
Point slot_pos(int player, int slot);
Point center(int player, std::optional<int> slot);

// Capitals of ASCII letters; other code points stay as they are.
std::string upper(std::string s);

}  // namespace zt::battle
