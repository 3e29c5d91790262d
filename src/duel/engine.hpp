#pragma once
// The duel rules engine: one duel between player 0 (the human) and player 1 (the computer),
// with no drawing or input of its own. Every change appends a DuelEvent carrying a full
// snapshot of the board; the duel screen drains `events` and replays them one by one.
//
// Queries come before actions: the actions trust their arguments (checked by assert in
// debug builds only), and callers ask the matching query first.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cards/cards.hpp"
#include "shell/config.hpp"
#include "platform/rng.hpp"

namespace zt::engine {

using config::BENCH_SIZE;
using config::HAND_START;

// ---- Compiled card facts --------------------------------------------------------------
// The catalogue in a form the rules read quickly; index = position in cards::ORDER.

enum Genre : std::uint8_t { JUMP, BLAST, BRAIN, QUEST, SPOOK, ANY, NO_GENRE };
const std::string& genre_name(Genre g);   // "JUMP" .. "SPOOK", "ANY"; "" for NO_GENRE

enum class Kind : std::uint8_t { sprite, bit, cheat, stage };
enum class Eff : std::uint8_t {
    none, coin_stun, stun, bug, glitch, coin_bonus, coin_fail, flips, until_tails, heal_self,
    recoil, bench_all, snipe, discard_bit_self, discard_bit_opp, per_bit, per_damage, vs_genre,
    draw, unknown,
};
enum class Ab : std::uint8_t { none, armor, thorns, enter_draw, attach_draw, rally, immune, endure, medic, curse };
enum class Fx : std::uint8_t {
    none, reshuffle, draw2, heal30, switch_, revive, boost, search, lag, gust, heal_all, bit_find, search_lv2,
};

struct AttackInfo {
    const cards::Attack* src = nullptr;
    std::vector<Genre> cost;
    int dmg = 0;
    Eff eff = Eff::none;
    int n1 = 0, n2 = 0;          // the effect's numbers (0 when absent)
    Genre eg = NO_GENRE;         // vs_genre's genre
    std::optional<std::string> effect_key;
};

struct CardInfo {
    const cards::CardDef* def = nullptr;
    int ix = -1;
    Kind kind = Kind::sprite;
    Genre genre = ANY;
    Genre weakness = NO_GENRE;
    int hp = 0, level = 1, retreat = 1;
    int evolves_from = -1;       // catalogue index
    std::vector<AttackInfo> attacks;
    Ab ab = Ab::none;
    int ab_num = 0;
    Fx fx = Fx::none;            // a cheat's effect
};

const CardInfo& info(int ix);
int card_index(const std::string& cid);   // throws std::out_of_range for an unknown id
// Catalogue indices of the six stages the rules name.
struct Stages { int lava_level, low_gravity, bonus_round, save_point, haunted_hall, boss_arena; };
const Stages& stages();

// ---- Paying costs ---------------------------------------------------------------------

// Named genres first, each "ANY" from the bits left over.
bool can_pay(const std::vector<std::string>& genres, const std::vector<std::string>& cost);
// The genres still missing, in cost order, then one "ANY" per uncovered ANY entry.
std::vector<std::string> missing_for(const std::vector<std::string>& genres,
                                     const std::vector<std::string>& cost);
// The same over compiled genres, for the rules' own use.
bool can_pay(const std::vector<Genre>& genres, const std::vector<Genre>& cost);
std::vector<Genre> missing_genres(const std::vector<Genre>& genres, const std::vector<Genre>& cost);

// ---- Board ----------------------------------------------------------------------------

// Status bits, in alphabetical order of their names.
enum Status : std::uint8_t { ST_BUG = 1, ST_GLITCH = 2, ST_STUN = 4 };
const char* status_name(Status s);
std::vector<std::string> status_names(std::uint8_t set);   // alphabetical

struct Card {
    int ix = 0;        // catalogue index
    int uid = 0;
    bool foil = false;

    const std::string& cid() const { return info(ix).def->id; }
    const cards::CardDef& d() const { return *info(ix).def; }
    const CardInfo& inf() const { return info(ix); }
};

struct Slot {
    Card card;
    std::vector<Card> under;     // oldest first
    std::vector<Card> bits;      // attach order
    int damage = 0;
    std::uint8_t status = 0;     // Status bits
    int turn_placed = 0;
    bool endured = false;
    int stun_turn = -1;

    const cards::CardDef& d() const { return card.d(); }
    const CardInfo& inf() const { return card.inf(); }
    int hp() const { return inf().hp; }
    int hp_left() const { return damage < hp() ? hp() - damage : 0; }
    bool has(Status s) const { return (status & s) != 0; }
    std::vector<std::string> genres() const;
    std::vector<Genre> bit_genres() const;
    bool can_pay(const std::vector<std::string>& cost) const;
    std::vector<Card> all_cards() const;   // top, under, bits: what a knock-out discards
    // The ability's number when its key is the one asked (1 for immune and endure).
    std::optional<int> ab(Ab key) const;
};

struct Player {
    std::string name;
    std::vector<Card> deck;      // top of the deck is the back
    std::vector<Card> hand, discard;
    std::optional<Slot> active;
    std::vector<Slot> bench;
    int kos = 0;
    bool is_ai = false;
    bool bit_attached = false, retreated = false, stage_played = false;
    int boost = 0;
    int turns_taken = 0;

    Player() = default;
    // Holo: the first n copies of each id in deck order. Takes uids from the shared counter.
    Player(std::string name, const std::vector<std::string>& ids, bool is_ai,
           const std::map<std::string, int>& foils = {});

    std::vector<Slot*> slots();
    std::vector<const Slot*> slots() const;
    Slot* slot_at(int idx);
    const Slot* slot_at(int idx) const;
};

// ---- Snapshots and events -------------------------------------------------------------

struct SlotSnap {
    std::string cid;
    int uid = 0;
    int damage = 0;
    int hp = 0;
    std::vector<Genre> bits;     // attach order
    std::uint8_t status = 0;     // Status bits; status_names() lists them alphabetically
    bool foil = false;
    std::vector<std::string> status_names() const { return engine::status_names(status); }
    bool operator==(const SlotSnap&) const = default;
};

struct PlayerSnap {
    std::string name;
    int deck = 0, hand = 0, discard = 0, kos = 0;
    std::optional<SlotSnap> active;
    std::vector<SlotSnap> bench;
    bool operator==(const PlayerSnap&) const = default;
};

struct DuelSnapshot {
    std::array<PlayerSnap, 2> p;
    int turn = 0;
    std::optional<std::string> stage;
    bool stage_foil = false;
    bool operator==(const DuelSnapshot&) const = default;
};

// One record; only the fields of its type `t` are meaningful (see the table in engine.cpp).
struct DuelEvent {
    std::string t;
    DuelSnapshot snap;
    int pi = 0;
    // -1 is the active sprite; none only for a "heal" of an untargeted heal30 and the
    // "lag" of the lag cheat. A "ko" names the place it had just before its removal.
    std::optional<int> slot;
    int n = 0;                   // "draw"
    bool heads = false;          // "coin"
    std::string label;           // "coin"
    std::string text;            // "msg", "attack"
    std::string name;            // "ability", "attack"
    std::string status;          // "status"
    int amount = 0;              // "dmg", "heal"
    std::string kind;            // "dmg"
    bool big = false, weak = false;   // "dmg" of kind "attack"
    std::string genre;           // "dmg" (attack, splash), "attach", "attack"
    int scorer = 0;              // "ko"
    std::string cid;             // "ko", "stage", "cheat", "attack"
    bool foil = false;           // "ko", "stage"
    std::string reason;          // "win"
    int dmg = 0;                 // "attack": printed damage
    std::optional<std::string> effect;   // "attack"
};

// ---- The duel's generator -------------------------------------------------------------

// Coins and shuffles come through this so tests can script them.
class DuelRng {
public:
    virtual ~DuelRng() = default;
    virtual double uniform() = 0;                  // [0, 1)
    virtual void shuffle(std::vector<Card>& v) = 0;
};

class SeededDuelRng : public DuelRng {
public:
    explicit SeededDuelRng(std::uint64_t seed) : rng_(seed) {}
    double uniform() override { return rng_.uniform(); }
    void shuffle(std::vector<Card>& v) override { rng_.shuffle(v); }
private:
    Rng rng_;
};

// ---- The duel -------------------------------------------------------------------------

struct Pending {
    std::string kind;   // "setup_active" or "choose_active"
    int player = 0;
    bool operator==(const Pending&) const = default;
};

class Game;
// The computer opponent's part in the flow; defaults to zt::ai's functions.
struct AiHooks {
    void (*setup_place)(Game&, int) = nullptr;
    int (*choose_new_active)(const Game&, int) = nullptr;
};

using CheatTarget = std::variant<std::monostate, int, Card>;
enum class TargetKind { none, own_any, own_bench, opp_bench, discard, deck };

class Game {
public:
    Game(const std::vector<std::string>& deck0, const std::vector<std::string>& deck1,
         const std::string& name0 = "YOU", const std::string& name1 = "FOE", int prizes = 4,
         std::optional<std::uint64_t> seed = std::nullopt, bool ai0 = false, bool ai1 = true,
         const std::map<std::string, int>& foils0 = {}, const std::map<std::string, int>& foils1 = {});

    std::unique_ptr<DuelRng> rng;
    AiHooks hooks;
    std::array<Player, 2> p;
    std::optional<Card> stage;
    int stage_owner = 0;
    int prizes = 4;
    int turn = 0;
    int turn_no = 0;
    std::string phase = "setup";
    std::optional<Pending> pending;
    std::optional<int> winner;
    std::string win_reason;
    std::vector<DuelEvent> events;

    Player& cur() { return p[turn]; }
    Player& opp() { return p[1 - turn]; }
    const Player& cur() const { return p[turn]; }
    const Player& opp() const { return p[1 - turn]; }
    std::optional<std::string> stage_id() const;
    bool stage_is(int ix) const { return stage && stage->ix == ix; }
    // Moves every waiting record out, leaving the list empty.
    std::vector<DuelEvent> take_events();

    // -- flow
    void setup();
    void setup_choose_active(int pi, int hand_idx);
    void advance();
    void end_turn();
    void choose_active(int pi, int bench_idx);
    void concede(int pi);
    DuelSnapshot snapshot() const;
    bool my_turn(int pi) const;
    std::optional<int> slot_index(int pi, const Slot* slot) const;
    int retreat_cost(const Slot& slot) const;

    // -- shared steps
    void emit(DuelEvent ev);
    void msg(std::string text);
    bool flip(const std::string& label = "");
    int draw(int pi, int n, bool quiet = false);
    void _hurt(int pi, Slot& slot, int amount, const std::string& kind = "env",
               bool weak = false, Genre genre = NO_GENRE);
    int _heal(int pi, Slot& slot, int amount);
    void ability_fx(int pi, const Slot& slot, const std::string& text = "");
    bool add_status(int pi, Slot& slot, Status status);
    void check_kos();
    void set_winner(int pi, const std::string& reason);
    void start_turn();

    // -- queries
    bool can_bench(int pi, const Card& card) const;
    std::vector<int> levelup_targets(int pi, const Card& card) const;
    bool can_attach(int pi, const Card& card) const;
    bool can_retreat(int pi) const;
    bool can_attack(int pi, int attack_idx) const;
    bool can_play_stage(int pi, const Card& card) const;
    bool cheat_playable(int pi, const Card& card) const;
    static TargetKind cheat_target_kind(const Card& card);
    std::vector<Card> cheat_choices(int pi, const Card& card) const;
    std::string retreat_block_reason(int pi) const;
    std::string attack_block_reason(int pi, int attack_idx) const;
    std::string stage_block_reason(int pi, const Card& card) const;

    // -- actions
    void play_bench(int pi, const Card& card);
    void level_up(int pi, const Card& card, int idx);
    void attach(int pi, const Card& card, int idx);
    void play_stage(int pi, const Card& card);
    void play_cheat(int pi, const Card& card, const CheatTarget& target = {});
    void retreat(int pi, int bench_idx);
    void attack(int pi, int attack_idx);

    // -- damage: (flat bonus, armor); the expected damage of one of the active's attacks
    // against `defender` (the opponent's active sprite when null)
    std::pair<int, int> damage_mods(int pi, const Slot& attacker, const Slot* defender) const;
    double predict_damage(int pi, int attack_idx, const Slot* defender = nullptr) const;

private:
    void _begin();
    Card take_from_hand(int pi, const Card& card);
    void resolve_cheat(int pi, const Card& cheat, const CheatTarget& target);
    int idx_of(int pi, const Slot& slot) const;
};

}  // namespace zt::engine
