// Board, setup, turn flow, knock-outs and the event stream.
//
// Records by type (fields besides `t` and `snap`):
//   turn: pi                 draw: pi, n               coin: heads, label
//   msg: text                ability: pi, slot, name   status: pi, status, slot
//   dmg: pi, slot, amount, kind (+ big, weak, genre for "attack"; genre for "splash")
//   heal: pi, slot, amount   ko: pi, scorer, slot, cid, foil
//   win: pi, reason          stage: pi, cid, foil      place / levelup: pi, slot
//   attach: pi, slot, genre  swap: pi                  cheat: pi, cid
//   lag: pi, slot            attack: pi, name, genre, cid, dmg, effect, text
#include "duel/engine.hpp"

#include <cassert>
#include <random>
#include <stdexcept>

namespace zt::ai {
void setup_place(engine::Game& game, int pi);
int choose_new_active(const engine::Game& game, int pi);
}  // namespace zt::ai

namespace zt::engine {

// ---- Compiled catalogue ---------------------------------------------------------------

namespace {

// Searches the first five entries of cards::GENRES and returns the position as the Genre, so that
// list must run in the same order as JUMP..SPOOK for genre_name to give the same words back. "ANY"
// is matched separately, and any other string, empty included, gives NO_GENRE.
Genre genre_of(std::string_view g) {
    for (int i = 0; i < 5; ++i)
        if (cards::GENRES[i] == g) return Genre(i);
    if (g == "ANY") return ANY;
    return NO_GENRE;
}

// A key missing from the table yields Eff::unknown, not Eff::none. This keeps an unrecognised
// effect apart from an attack with no effect at all, which keeps AttackInfo's default of none.
Eff eff_of(std::string_view k) {
    static const std::pair<std::string_view, Eff> rows[] = {
        {"coin_stun", Eff::coin_stun}, {"stun", Eff::stun}, {"bug", Eff::bug}, {"glitch", Eff::glitch},
        {"coin_bonus", Eff::coin_bonus}, {"coin_fail", Eff::coin_fail}, {"flips", Eff::flips},
        {"until_tails", Eff::until_tails}, {"heal_self", Eff::heal_self}, {"recoil", Eff::recoil},
        {"bench_all", Eff::bench_all}, {"snipe", Eff::snipe}, {"discard_bit_self", Eff::discard_bit_self},
        {"discard_bit_opp", Eff::discard_bit_opp}, {"per_bit", Eff::per_bit}, {"per_damage", Eff::per_damage},
        {"vs_genre", Eff::vs_genre}, {"draw", Eff::draw},
    };
    for (const auto& [key, e] : rows)
        if (key == k) return e;
    return Eff::unknown;
}

// An unlisted key falls back to Ab::none, and Slot::ab never matches none, so such an ability has
// no rules effect.
Ab ab_of(std::string_view k) {
    static const std::pair<std::string_view, Ab> rows[] = {
        {"armor", Ab::armor}, {"thorns", Ab::thorns}, {"enter_draw", Ab::enter_draw},
        {"attach_draw", Ab::attach_draw}, {"rally", Ab::rally}, {"immune", Ab::immune},
        {"endure", Ab::endure}, {"medic", Ab::medic}, {"curse", Ab::curse},
    };
    for (const auto& [key, a] : rows)
        if (key == k) return a;
    return Ab::none;
}

// The card key "switch" maps to Fx::switch_, and an unlisted key gives Fx::none.
Fx fx_of(std::string_view k) {
    static const std::pair<std::string_view, Fx> rows[] = {
        {"reshuffle", Fx::reshuffle}, {"draw2", Fx::draw2}, {"heal30", Fx::heal30}, {"switch", Fx::switch_},
        {"revive", Fx::revive}, {"boost", Fx::boost}, {"search", Fx::search}, {"lag", Fx::lag},
        {"gust", Fx::gust}, {"heal_all", Fx::heal_all}, {"bit_find", Fx::bit_find},
        {"search_lv2", Fx::search_lv2},
    };
    for (const auto& [key, f] : rows)
        if (key == k) return f;
    return Fx::none;
}

// Every kind string other than the three named ones, including an unexpected one, is treated as a
// stage.
Kind kind_of(std::string_view k) {
    if (k == "sprite") return Kind::sprite;
    if (k == "bit") return Kind::bit;
    if (k == "cheat") return Kind::cheat;
    return Kind::stage;
}

// Builds one CardInfo per entry of cards::ORDER, so the result's index equals the catalogue index
// that Card::ix and info() use. It runs in two passes because a level-up base may come later in
// the order.
std::vector<CardInfo> build_infos() {
    std::vector<CardInfo> out;
    out.reserve(cards::ORDER.size());
    for (std::size_t i = 0; i < cards::ORDER.size(); ++i) {
        // CARDS.at throws std::out_of_range if ORDER names an id that CARDS lacks, which aborts
        // building the whole table.
        const cards::CardDef& d = cards::CARDS.at(cards::ORDER[i]);
        CardInfo c;
        c.def = &d;
        c.ix = int(i);
        c.kind = kind_of(d.kind);
        c.genre = genre_of(d.genre);
        auto w = d.weakness();
        c.weakness = w ? genre_of(*w) : NO_GENRE;
        c.hp = d.hp;
        c.level = d.level;
        c.retreat = d.retreat;
        for (const cards::Attack& a : d.attacks) {
            AttackInfo ai;
            ai.src = &a;
            for (const std::string& g : a.cost) ai.cost.push_back(genre_of(g));
            ai.dmg = a.dmg;
            if (a.effect) {
                ai.eff = eff_of(a.effect->key);
                ai.effect_key = a.effect->key;
                // Missing effect numbers read as 0, so an effect that expects a number but has
                // none behaves as if given zero.
                ai.n1 = a.effect->num(0).value_or(0);
                ai.n2 = a.effect->num(1).value_or(0);
                if (a.effect->genre) ai.eg = genre_of(*a.effect->genre);
            }
            c.attacks.push_back(std::move(ai));
        }
        if (d.ability) {
            c.ab = ab_of(d.ability->key);
            // An ability with no number gets 1. That default is what Slot::ab reports for
            // abilities such as immune and endure.
            c.ab_num = d.ability->n.value_or(1);
        }
        // Only cheats get an Fx, and an effect string on any other kind is ignored here.
        if (c.kind == Kind::cheat && d.effect) c.fx = fx_of(*d.effect);
        out.push_back(std::move(c));
    }
    // Level-up links are resolved once every index is known.
    for (CardInfo& c : out)
        if (c.def->evolves_from) {
            // A base id that order_index cannot find leaves -1, the same value as a card that
            // levels from nothing.
            auto k = cards::order_index(*c.def->evolves_from);
            c.evolves_from = k ? int(*k) : -1;
        }
    return out;
}

// The function-local static is built on first use, and later calls return the same table.
const std::vector<CardInfo>& infos() {
    static const std::vector<CardInfo> table = build_infos();
    return table;
}

// One counter for every card of every duel of the run.
int next_uid() {
    // The counter starts at 1 and is never reset, so every dealt card gets a distinct uid above
    // the Card default of 0. check_kos relies on uids being unique among one player's sprites.
    static int counter = 0;
    return ++counter;
}

const std::string& sname(const Slot& s) { return s.d().name; }

}  // namespace

const std::string& genre_name(Genre g) {
    static const std::string names[] = {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK", "ANY", ""};
    // Indexes the names by enum value. A value past NO_GENRE is clamped to NO_GENRE's empty name,
    // so Genre(9) gives "".
    return names[g <= NO_GENRE ? g : NO_GENRE];
}

// No bounds check is made here: ix must lie in [0, ORDER.size()).
const CardInfo& info(int ix) { return infos()[std::size_t(ix)]; }

int card_index(const std::string& cid) {
    auto k = cards::order_index(cid);
    if (!k) throw std::out_of_range("unknown card id: " + cid);
    return int(*k);
}

// The six ids are resolved on the first call, and a missing one throws std::out_of_range from
// card_index at that point.
const Stages& stages() {
    static const Stages s{card_index("lava_level"), card_index("low_gravity"), card_index("bonus_round"),
                          card_index("save_point"), card_index("haunted_hall"), card_index("boss_arena")};
    return s;
}

// ---- Costs ----------------------------------------------------------------------------

bool can_pay(const std::vector<Genre>& genres, const std::vector<Genre>& cost) {
    // have[7] covers every Genre value, including bits that carry ANY or NO_GENRE. Named cost
    // entries take a matching bit each, `left` counts bits not yet taken, and the ANY entries need
    // that many spare bits. For example, bits {JUMP, JUMP, BLAST} against cost {JUMP, ANY, ANY}
    // leave left=2 for any=2, so the cost is paid; cost {BLAST, BLAST} fails on the second BLAST.
    int have[7] = {};
    for (Genre g : genres) ++have[g];
    int left = int(genres.size()), any = 0;
    for (Genre c : cost) {
        if (c == ANY) { ++any; continue; }
        if (have[c] == 0) return false;
        --have[c];
        --left;
    }
    return left >= any;
}

// Unlike can_pay this does not stop at the first shortfall. It lists each unmatched named entry in
// cost order, then one ANY for each spare bit still needed. For example, bits {JUMP} against cost
// {BLAST, ANY, ANY} give {BLAST, ANY}, because left=1 covers one of the two ANYs.
std::vector<Genre> missing_genres(const std::vector<Genre>& genres, const std::vector<Genre>& cost) {
    int have[7] = {};
    for (Genre g : genres) ++have[g];
    int left = int(genres.size()), any = 0;
    std::vector<Genre> out;
    for (Genre c : cost) {
        if (c == ANY) { ++any; continue; }
        if (have[c] == 0) { out.push_back(c); continue; }
        --have[c];
        --left;
    }
    for (int k = left; k < any; ++k) out.push_back(ANY);
    return out;
}

namespace {
// Unknown words become NO_GENRE, so they can only match bits that also carry NO_GENRE.
std::vector<Genre> to_genres(const std::vector<std::string>& v) {
    std::vector<Genre> out;
    out.reserve(v.size());
    for (const std::string& g : v) out.push_back(genre_of(g));
    return out;
}
}  // namespace

bool can_pay(const std::vector<std::string>& genres, const std::vector<std::string>& cost) {
    return can_pay(to_genres(genres), to_genres(cost));
}

std::vector<std::string> missing_for(const std::vector<std::string>& genres,
                                     const std::vector<std::string>& cost) {
    std::vector<std::string> out;
    // The compiled shortfall is turned back into words through genre_name, so an uncovered ANY
    // comes out as "ANY".
    for (Genre g : missing_genres(to_genres(genres), to_genres(cost))) out.push_back(genre_name(g));
    return out;
}

// ---- Board ----------------------------------------------------------------------------

const char* status_name(Status s) {
    // Expects a single bit; a combined set such as ST_BUG|ST_STUN matches no case and gives "".
    switch (s) {
    case ST_BUG: return "bug";
    case ST_GLITCH: return "glitch";
    case ST_STUN: return "stun";
    }
    return "";
}

std::vector<std::string> status_names(std::uint8_t set) {
    std::vector<std::string> out;
    // The fixed order bug, glitch, stun is what makes the returned list alphabetical.
    for (Status s : {ST_BUG, ST_GLITCH, ST_STUN})
        if (set & s) out.push_back(status_name(s));
    return out;
}

std::vector<std::string> Slot::genres() const {
    std::vector<std::string> out;
    for (const Card& b : bits) out.push_back(genre_name(b.inf().genre));
    return out;
}

std::vector<Genre> Slot::bit_genres() const {
    std::vector<Genre> out;
    out.reserve(bits.size());
    for (const Card& b : bits) out.push_back(b.inf().genre);
    return out;
}

// The bits are compared by their compiled genre, while the cost words are converted here.
bool Slot::can_pay(const std::vector<std::string>& cost) const {
    return engine::can_pay(bit_genres(), to_genres(cost));
}

std::vector<Card> Slot::all_cards() const {
    // The order is the top card, then the under cards oldest first, then the bits in attach order;
    // check_kos discards them in this order.
    std::vector<Card> out{card};
    out.insert(out.end(), under.begin(), under.end());
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

std::optional<int> Slot::ab(Ab key) const {
    const CardInfo& c = inf();
    // Returns a value only when the top card's ability is exactly `key`, so after a level-up the
    // new top card decides.
    if (key == Ab::none || c.ab != key) return std::nullopt;
    return c.ab_num;
}

Player::Player(std::string name_, const std::vector<std::string>& ids, bool ai,
               const std::map<std::string, int>& foils)
    : name(std::move(name_)), is_ai(ai) {
    // The foil counts are copied so each id's count can be used up. With foils {"x": 2} and ids x,
    // y, x, x, the first two x cards are foil and the third is not.
    std::map<std::string, int> left = foils;
    deck.reserve(ids.size());
    for (const std::string& id : ids) {
        Card c;
        // card_index throws std::out_of_range for an id outside the catalogue, so an invalid deck
        // fails at construction.
        c.ix = card_index(id);
        c.uid = next_uid();
        auto it = left.find(id);
        if (it != left.end() && it->second > 0) {
            c.foil = true;
            --it->second;
        }
        deck.push_back(c);
    }
}

std::vector<Slot*> Player::slots() {
    std::vector<Slot*> out;
    // The active sprite comes first, then the bench in order. The pointers go stale as soon as the
    // bench is erased from or grows.
    if (active) out.push_back(&*active);
    for (Slot& s : bench) out.push_back(&s);
    return out;
}

std::vector<const Slot*> Player::slots() const {
    std::vector<const Slot*> out;
    if (active) out.push_back(&*active);
    for (const Slot& s : bench) out.push_back(&s);
    return out;
}

Slot* Player::slot_at(int idx) {
    // -1 selects the active sprite and 0.. selects the bench; any other index, or a missing
    // active, gives nullptr.
    if (idx == -1) return active ? &*active : nullptr;
    if (idx >= 0 && idx < int(bench.size())) return &bench[std::size_t(idx)];
    return nullptr;
}

const Slot* Player::slot_at(int idx) const {
    // Reuses the non-const lookup, which only reads the player.
    return const_cast<Player*>(this)->slot_at(idx);
}

// ---- Game -----------------------------------------------------------------------------

Game::Game(const std::vector<std::string>& deck0, const std::vector<std::string>& deck1,
           const std::string& name0, const std::string& name1, int prizes_, std::optional<std::uint64_t> seed,
           bool ai0, bool ai1, const std::map<std::string, int>& foils0,
           const std::map<std::string, int>& foils1)
    : prizes(prizes_) {
    // A given seed makes every coin and shuffle of the duel repeat exactly. Without one, two
    // random_device draws are combined into the 64-bit seed.
    std::uint64_t s;
    if (seed) {
        s = *seed;
    } else {
        std::random_device rd;
        s = (std::uint64_t(rd()) << 32) ^ rd();
    }
    rng = std::make_unique<SeededDuelRng>(s);
    // These defaults can be replaced or set to null; setup and check_kos both test for null before
    // calling them.
    hooks.setup_place = &ai::setup_place;
    hooks.choose_new_active = &ai::choose_new_active;
    // Player 0's deck is dealt first, so its cards take the lower uids from the shared counter.
    p[0] = Player(name0, deck0, ai0, foils0);
    p[1] = Player(name1, deck1, ai1, foils1);
}

std::optional<std::string> Game::stage_id() const {
    if (!stage) return std::nullopt;
    return stage->cid();
}

std::vector<DuelEvent> Game::take_events() {
    std::vector<DuelEvent> out;
    // Swapping with an empty vector hands over every record and leaves `events` empty in one step.
    out.swap(events);
    return out;
}

namespace {
// Copies values only, so a snapshot stays as it was when later moves change the board. Bits are
// reduced to their genres.
SlotSnap snap_of(const Slot& s) {
    SlotSnap o;
    o.cid = s.card.cid();
    o.uid = s.card.uid;
    o.damage = s.damage;
    o.hp = s.hp();
    o.bits.reserve(s.bits.size());
    for (const Card& b : s.bits) o.bits.push_back(b.inf().genre);
    o.status = s.status;
    o.foil = s.card.foil;
    return o;
}
}  // namespace

// Hands, decks and discards are reduced to counts; only sprites and the stage are shown in full.
DuelSnapshot Game::snapshot() const {
    DuelSnapshot out;
    for (int i = 0; i < 2; ++i) {
        const Player& pl = p[i];
        PlayerSnap& ps = out.p[i];
        ps.name = pl.name;
        ps.deck = int(pl.deck.size());
        ps.hand = int(pl.hand.size());
        ps.discard = int(pl.discard.size());
        ps.kos = pl.kos;
        if (pl.active) ps.active = snap_of(*pl.active);
        ps.bench.reserve(pl.bench.size());
        for (const Slot& s : pl.bench) ps.bench.push_back(snap_of(s));
    }
    out.turn = turn;
    if (stage) {
        out.stage = stage->cid();
        out.stage_foil = stage->foil;
    }
    return out;
}

bool Game::my_turn(int pi) const {
    // False while a choice is pending, after a win, and in any phase but "main", including
    // "attacked" after this player's attack.
    return turn == pi && phase == "main" && !pending && !winner;
}

// Matches by address, not uid, so a pointer into a copied Player or a stale bench pointer gives
// nullopt.
std::optional<int> Game::slot_index(int pi, const Slot* slot) const {
    const Player& pl = p[pi];
    if (!slot) return std::nullopt;
    if (pl.active && slot == &*pl.active) return -1;
    for (std::size_t i = 0; i < pl.bench.size(); ++i)
        if (slot == &pl.bench[i]) return int(i);
    return std::nullopt;
}

// The slot must belong to player pi; the assert checks this only in debug builds, and otherwise a
// miss yields -1.
int Game::idx_of(int pi, const Slot& slot) const {
    auto i = slot_index(pi, &slot);
    assert(i);
    return i.value_or(-1);
}

int Game::retreat_cost(const Slot& slot) const {
    // Low Gravity makes every retreat free, whatever the card says.
    if (stage_is(stages().low_gravity)) return 0;
    return slot.inf().retreat;
}

// ---- Shared steps ---------------------------------------------------------------------

void Game::emit(DuelEvent ev) {
    // The snapshot is taken when the event is emitted, so callers change the board first and emit
    // after it. For example, _hurt adds the damage before emitting, so the "dmg" record shows the
    // new total.
    ev.snap = snapshot();
    events.push_back(std::move(ev));
}

void Game::msg(std::string text) {
    DuelEvent ev;
    ev.t = "msg";
    ev.text = std::move(text);
    emit(std::move(ev));
}

bool Game::flip(const std::string& label) {
    // Heads when the draw is below one half. The "coin" record is emitted before the result
    // returns, so messages about the outcome follow it in the stream.
    bool heads = rng->uniform() < 0.5;
    DuelEvent ev;
    ev.t = "coin";
    ev.heads = heads;
    ev.label = label;
    emit(std::move(ev));
    return heads;
}

int Game::draw(int pi, int n, bool quiet) {
    Player& pl = p[pi];
    int moved = 0;
    // Takes from the back, which is the top of the deck, and stops early when the deck runs out.
    // For example, n=2 with one card left moves 1 and records n=1; moving nothing records no
    // event.
    while (moved < n && !pl.deck.empty()) {
        pl.hand.push_back(pl.deck.back());
        pl.deck.pop_back();
        ++moved;
    }
    if (moved >= 1 && !quiet) {
        DuelEvent ev;
        ev.t = "draw";
        ev.pi = pi;
        ev.n = moved;
        emit(std::move(ev));
    }
    return moved;
}

void Game::_hurt(int pi, Slot& slot, int amount, const std::string& kind, bool weak, Genre genre) {
    // Only adds damage and reports it. Knock-outs wait for check_kos, so several hits can land
    // before any removal.
    slot.damage += amount;
    DuelEvent ev;
    ev.t = "dmg";
    ev.pi = pi;
    ev.slot = idx_of(pi, slot);
    ev.amount = amount;
    ev.kind = kind;
    if (kind == "attack") {
        // Hits of 50 or more are flagged as big for the replay.
        ev.big = amount >= 50;
        ev.weak = weak;
        ev.genre = genre_name(genre);
    } else if (kind == "splash") {
        ev.genre = genre_name(genre);
    }
    emit(std::move(ev));
}

int Game::_heal(int pi, Slot& slot, int amount) {
    // The amount removed is capped at the current damage. For example, 20 damage healed by 30
    // removes 20, and an undamaged sprite emits no "heal" record and returns 0.
    int removed = std::min(amount, slot.damage);
    if (removed <= 0) return 0;
    slot.damage -= removed;
    DuelEvent ev;
    ev.t = "heal";
    ev.pi = pi;
    ev.slot = idx_of(pi, slot);
    ev.amount = removed;
    emit(std::move(ev));
    return removed;
}

void Game::ability_fx(int pi, const Slot& slot, const std::string& text) {
    DuelEvent ev;
    ev.t = "ability";
    ev.pi = pi;
    ev.slot = idx_of(pi, slot);
    ev.name = slot.d().ability ? slot.d().ability->name : std::string();
    emit(std::move(ev));
    if (!text.empty()) msg(text);
}

bool Game::add_status(int pi, Slot& slot, Status status) {
    // An immune sprite rejects every status and shows its ability instead, and the caller sees
    // false.
    if (slot.ab(Ab::immune)) {
        ability_fx(pi, slot, sname(slot) + "'s " + slot.d().ability->name + " blocked it!");
        return false;
    }
    // Statuses are OR'ed in, so applying one a second time changes nothing but refreshes
    // stun_turn.
    slot.status |= status;
    // Records the global turn number so that end_turn does not clear a stun during the same turn
    // it was applied.
    if (status == ST_STUN) slot.stun_turn = turn_no;
    DuelEvent ev;
    ev.t = "status";
    ev.pi = pi;
    ev.status = status_name(status);
    ev.slot = idx_of(pi, slot);
    emit(std::move(ev));
    const char* label = status == ST_STUN ? "STUNNED" : status == ST_BUG ? "BUGGED" : "GLITCHED";
    msg(sname(slot) + " is " + label + "!");
    return true;
}

void Game::set_winner(int pi, const std::string& reason) {
    // The first winner stands; later calls, such as a deck-out after a concession, are ignored.
    if (winner) return;
    winner = pi;
    win_reason = reason;
    phase = "over";
    // Clearing pending stops advance and my_turn from waiting on a choice that no longer matters.
    pending.reset();
    DuelEvent ev;
    ev.t = "win";
    ev.pi = pi;
    ev.reason = reason;
    emit(std::move(ev));
}

// ---- Setup and turns ------------------------------------------------------------------

namespace {
bool has_lv1(const std::vector<Card>& hand) {
    for (const Card& c : hand)
        if (c.inf().kind == Kind::sprite && c.inf().level == 1) return true;
    return false;
}
}  // namespace

void Game::setup() {
    for (int pi = 0; pi < 2; ++pi) {
        Player& pl = p[pi];
        // Each deck is shuffled, then hands of HAND_START are redrawn until one holds a Lv1
        // sprite. At most 21 redraws are made: the 21st returns the hand to the deck and shuffles
        // before the loop ends.
        rng->shuffle(pl.deck);
        int failures = 0;
        while (true) {
            draw(pi, HAND_START, true);
            if (has_lv1(pl.hand)) break;
            ++failures;
            msg(pl.name + " had no Lv1 sprites. Reshuffling!");
            pl.deck.insert(pl.deck.end(), pl.hand.begin(), pl.hand.end());
            pl.hand.clear();
            rng->shuffle(pl.deck);
            if (failures >= 21) break;
        }
    }
    // Computer players place their cards now, while player 0, if human, gets a pending
    // "setup_active". The duel starts only after setup_choose_active answers it.
    for (int pi = 0; pi < 2; ++pi)
        if (p[pi].is_ai && hooks.setup_place) hooks.setup_place(*this, pi);
    if (!p[0].is_ai) {
        pending = Pending{"setup_active", 0};
        return;
    }
    _begin();
}

void Game::setup_choose_active(int pi, int hand_idx) {
    Player& pl = p[pi];
    assert(hand_idx >= 0 && hand_idx < int(pl.hand.size()));
    Slot s;
    s.card = pl.hand[std::size_t(hand_idx)];
    // A turn_placed of 0 comes before any turn_no, which start_turn increments from 0 to 1 on the
    // first turn.
    s.turn_placed = 0;
    pl.hand.erase(pl.hand.begin() + hand_idx);
    pl.active = std::move(s);
    pending.reset();
    _begin();
}

void Game::_begin() {
    msg("Flipping a coin to see who goes first...");
    bool heads = flip();
    // Heads gives player 0 the first turn, tails player 1.
    turn = heads ? 0 : 1;
    msg(cur().name + " will go first!");
    phase = "main";
    start_turn();
}

void Game::start_turn() {
    Player& pl = cur();
    // Per-turn flags reset only for the player now on turn. turn_no counts turns of both players
    // together, and stun expiry compares against it.
    pl.bit_attached = pl.retreated = pl.stage_played = false;
    pl.boost = 0;
    ++pl.turns_taken;
    ++turn_no;
    phase = "main";
    DuelEvent ev;
    ev.t = "turn";
    ev.pi = turn;
    emit(std::move(ev));
    // A player who must draw from an empty deck at the start of their turn loses at once, before
    // any action.
    if (pl.deck.empty()) {
        msg(pl.name + " has no cards left to draw!");
        set_winner(1 - turn, "deck out");
        return;
    }
    draw(turn, 1);
    // The extra card is announced only if one was actually drawn.
    if (stage_is(stages().bonus_round) && draw(turn, 1) > 0)
        msg("Bonus Round! " + pl.name + " draws an extra card.");
}

void Game::end_turn() {
    // Only valid after the main phase or an attack. The steps below run in a fixed order, and
    // knock-outs are checked once at the end, so all end-of-turn damage adds up first.
    if (phase != "main" && phase != "attacked") return;
    phase = "between";
    // The player on turn is handled first in each effect that touches both sides, which sets the
    // order of the records.
    const int order[2] = {turn, 1 - turn};
    // BUG
    for (int pi : order) {
        Player& pl = p[pi];
        if (pl.active && pl.active->has(ST_BUG)) {
            _hurt(pi, *pl.active, 10, "bug");
            msg(sname(*pl.active) + " takes 10 from its BUG!");
        }
    }
    // Lava
    if (stage_is(stages().lava_level)) {
        bool hit = false;
        for (int pi : order) {
            Player& pl = p[pi];
            // Lava spares JUMP actives.
            if (pl.active && pl.active->inf().genre != JUMP) {
                _hurt(pi, *pl.active, 10, "lava");
                hit = true;
            }
        }
        if (hit) msg("The lava scorches the active sprites!");
    }
    // Curse, from every sprite of the player on turn (benched ones too)
    {
        Player& me = cur();
        Player& foe = opp();
        // Each cursing sprite of the player on turn, benched ones included, hits the foe's active
        // separately, so two cursers deal damage twice.
        for (Slot* s : me.slots()) {
            auto n = s->ab(Ab::curse);
            if (!n || !foe.active) continue;
            ability_fx(turn, *s);
            _hurt(1 - turn, *foe.active, *n, "curse");
            msg(s->d().ability->name + "! " + sname(*foe.active) + " takes " + std::to_string(*n) + " damage.");
        }
    }
    // Save point
    if (stage_is(stages().save_point)) {
        for (int pi : order) {
            Player& pl = p[pi];
            // Skips an active whose damage already reaches its HP, so the heal cannot rescue a
            // sprite that check_kos is about to remove.
            if (pl.active && pl.active->damage < pl.active->hp()) {
                if (_heal(pi, *pl.active, 10) > 0) msg("The Save Point restores " + sname(*pl.active) + ".");
            }
        }
    }
    // Medic
    {
        Player& me = cur();
        for (Slot* s : me.slots()) {
            auto n = s->ab(Ab::medic);
            if (!n) continue;
            Slot* a = me.active ? &*me.active : nullptr;
            // Medic only helps a damaged active that is not already at knock-out level. Each medic
            // sprite heals once.
            if (!a || a->damage <= 0 || a->damage >= a->hp()) continue;
            ability_fx(turn, *s);
            int healed = _heal(turn, *a, *n);
            msg(sname(*s) + " used Cure! " + sname(*a) + " healed " + std::to_string(healed) + ".");
        }
    }
    // Stun wears off at the end of its owner's turn (not the turn it was stunned in)
    {
        Player& me = cur();
        // Only the current player's active loses its stun, and only if it was stunned on an
        // earlier turn. For example, a stun applied on turn 5 by the foe stays through turn 5 and
        // is cleared at the end of the owner's turn 6.
        if (me.active && me.active->has(ST_STUN) && me.active->stun_turn != turn_no)
            me.active->status &= std::uint8_t(~ST_STUN);
    }
    check_kos();
    // "switch" leaves the turn change to advance(), so the screen can replay this turn's events
    // first.
    if (!winner) phase = "switch";
}

void Game::advance() {
    // Does nothing while a choice is pending or the duel is over, so choose_active must be
    // answered before play goes on.
    if (winner || pending) return;
    if (phase == "attacked") {
        end_turn();
    } else if (phase == "switch") {
        turn = 1 - turn;
        start_turn();
    }
}

// ---- Knock-outs -----------------------------------------------------------------------

void Game::check_kos() {
    const int not_on = 1 - turn, on = turn;
    // The player not on turn is checked first, so their knock-outs come first in the event stream.
    for (int pi : {not_on, on}) {
        Player& pl = p[pi];
        // The sprites as they stand now, by uid: removals close the bench up.
        std::vector<int> uids;
        // Uids are collected up front because erasing from the bench shifts indices. For example,
        // with bench sprites b0 and b1 both knocked out, b1 sits at index 0 once b0 is removed,
        // and the uid lookup still finds it.
        for (const Slot* s : pl.slots()) uids.push_back(s->card.uid);
        for (int uid : uids) {
            Slot* s = nullptr;
            int idx = 0;
            if (pl.active && pl.active->card.uid == uid) {
                s = &*pl.active;
                idx = -1;
            } else {
                for (std::size_t i = 0; i < pl.bench.size(); ++i)
                    if (pl.bench[i].card.uid == uid) {
                        s = &pl.bench[i];
                        idx = int(i);
                    }
            }
            if (!s || s->damage < s->hp()) continue;
            // Endure saves a sprite only once per slot, because `endured` stays set. It sets
            // damage to hp-10 so the sprite has exactly 10 HP left.
            if (s->ab(Ab::endure) && !s->endured) {
                s->endured = true;
                s->damage = s->hp() - 10;
                ability_fx(pi, *s, "Nine Lives! " + sname(*s) + " hangs on with 10 HP!");
                continue;
            }
            msg(pl.name + "'s " + sname(*s) + " was knocked out!");
            Card top = s->card;
            for (const Card& c : s->all_cards()) pl.discard.push_back(c);
            if (idx == -1)
                pl.active.reset();
            else
                pl.bench.erase(pl.bench.begin() + idx);
            // Each knock-out scores one for the other player.
            p[1 - pi].kos += 1;
            DuelEvent ev;
            ev.t = "ko";
            ev.pi = pi;
            ev.scorer = 1 - pi;
            ev.slot = idx;
            ev.cid = top.cid();
            ev.foil = top.foil;
            emit(std::move(ev));
        }
    }
    // The player on turn is checked first, so if both reach the prize count in the same check, the
    // player on turn wins.
    for (int pi : {on, not_on})
        if (p[pi].kos >= prizes) {
            set_winner(pi, "kos");
            return;
        }
    // The player not on turn is checked first, so if both sides are empty the player on turn is
    // declared winner.
    for (int pi : {not_on, on})
        if (!p[pi].active && p[pi].bench.empty()) {
            msg(p[pi].name + " has no sprites left!");
            set_winner(1 - pi, "no sprites");
            return;
        }
    std::optional<int> human;
    for (int pi : {not_on, on}) {
        Player& pl = p[pi];
        if (pl.active || pl.bench.empty()) continue;
        // A computer player replaces its active immediately through the hook. Only the first human
        // who needs a new active is made pending.
        if (pl.is_ai && hooks.choose_new_active) {
            choose_active(pi, hooks.choose_new_active(*this, pi));
        } else if (!human) {
            human = pi;
        }
    }
    // Re-checked because a computer's choice above does not change the human's board, but a stale
    // entry must not be set after a win.
    if (human && !p[*human].active && !p[*human].bench.empty()) pending = Pending{"choose_active", *human};
}

void Game::choose_active(int pi, int bench_idx) {
    Player& pl = p[pi];
    assert(!pl.active && bench_idx >= 0 && bench_idx < int(pl.bench.size()));
    // Moves the bench slot up, and the remaining bench indices shift down by one.
    pl.active = std::move(pl.bench[std::size_t(bench_idx)]);
    pl.bench.erase(pl.bench.begin() + bench_idx);
    // Only this player's pending entry is cleared. The loop below then re-raises a choice for any
    // human still left without an active.
    if (pending && pending->player == pi) pending.reset();
    msg(pl.name + " sends out " + sname(*pl.active) + "!");
    for (int h = 0; h < 2; ++h)
        if (!p[h].is_ai && !p[h].active && !p[h].bench.empty()) {
            pending = Pending{"choose_active", h};
            break;
        }
}

void Game::concede(int pi) {
    if (winner) return;
    // Clears any waiting choice before the forfeit message, so the duel ends without it.
    pending.reset();
    msg(p[pi].name + " forfeits the duel!");
    set_winner(1 - pi, "forfeit");
}

}  // namespace zt::engine
