// Main-phase queries and actions: benching, levelling up, bits, stages, cheats, swaps,
// attacks and the damage rules.
#include <cassert>

#include "duel/engine.hpp"

namespace zt::engine {

namespace {

// Returns a reference into the slot's card data, so callers must use or copy it before the slot is
// moved or overwritten.
const std::string& sname(const Slot& s) { return s.d().name; }
// Only the word changes with the count, so 1 gives "card" while 0 and 2 both give "cards"; the
// number itself is added by the caller.
std::string plural(int n, const char* word) { return std::string(word) + (n == 1 ? "" : "s"); }

// Only sprites count: a card of another kind never matches, even if its level field equals the
// requested level.
bool is_lv(const Card& c, int level) {
    return c.inf().kind == Kind::sprite && c.inf().level == level;
}

// With count_status true a slot counts if it is damaged or has any status; with it false only
// damage counts, which matches heal30 (which also clears status) and heal_all (which does not).
bool any_hurt_or_status(const Player& pl, bool count_status) {
    for (const Slot* s : pl.slots())
        if (s->damage > 0 || (count_status && s->status != 0)) return true;
    return false;
}

}  // namespace

// Matches by uid rather than by value, so the card actually removed is the hand's copy of that
// card. If no card matches, the assert fires in debug builds; otherwise the passed card is
// returned and the hand is left unchanged.
Card Game::take_from_hand(int pi, const Card& card) {
    std::vector<Card>& hand = p[pi].hand;
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (hand[i].uid == card.uid) {
            Card c = hand[i];
            hand.erase(hand.begin() + std::ptrdiff_t(i));
            return c;
        }
    assert(false && "card not in hand");
    return card;
}

// ---- Queries --------------------------------------------------------------------------

bool Game::can_bench(int pi, const Card& card) const {
    // Only the bench size is checked, because play_bench puts the card into an empty active spot
    // instead of onto the bench.
    return is_lv(card, 1) && int(p[pi].bench.size()) < BENCH_SIZE;
}

// Returns slot indices using -1 for the active spot and bench positions for the rest. Nothing is
// offered before the player's second turn, and a sprite placed this turn (turn_placed == turn_no)
// cannot level up until a later turn. A target matches only when its card ix equals the new card's
// evolves_from.
std::vector<int> Game::levelup_targets(int pi, const Card& card) const {
    std::vector<int> out;
    const Player& pl = p[pi];
    if (!is_lv(card, 2) || pl.turns_taken < 2) return out;
    const int from = card.inf().evolves_from;
    if (pl.active && pl.active->card.ix == from && pl.active->turn_placed < turn_no) out.push_back(-1);
    for (std::size_t i = 0; i < pl.bench.size(); ++i)
        if (pl.bench[i].card.ix == from && pl.bench[i].turn_placed < turn_no) out.push_back(int(i));
    return out;
}

bool Game::can_attach(int pi, const Card& card) const {
    const Player& pl = p[pi];
    // Only one bit may be attached per turn, and there must be at least one sprite in play to
    // receive it.
    return card.inf().kind == Kind::bit && !pl.bit_attached && (pl.active || !pl.bench.empty());
}

bool Game::can_retreat(int pi) const {
    const Player& pl = p[pi];
    // The active slot must already hold at least retreat_cost bits; retreat() later discards that
    // many.
    return pl.active && !pl.bench.empty() && !pl.retreated && !pl.active->has(ST_STUN) &&
           int(pl.active->bits.size()) >= retreat_cost(*pl.active);
}

bool Game::can_attack(int pi, int attack_idx) const {
    const Player& pl = p[pi];
    // Nobody attacks on turn 1, the first player included, and a stunned active cannot attack.
    if (!pl.active || turn_no == 1 || pl.active->has(ST_STUN)) return false;
    const auto& atks = pl.active->inf().attacks;
    if (attack_idx < 0 || attack_idx >= int(atks.size())) return false;
    // The attack's cost is checked against the genres of the bits on the active slot, not just
    // their count.
    return engine::can_pay(pl.active->bit_genres(), atks[std::size_t(attack_idx)].cost);
}

bool Game::can_play_stage(int pi, const Card& card) const {
    // A stage with the same ix as the one in play is refused whichever player set it.
    return card.inf().kind == Kind::stage && !p[pi].stage_played && !(stage && stage->ix == card.ix);
}

// Each cheat effect has its own precondition here, so that resolve_cheat can rely on it. For
// example, lag requires the foe's active to hold a bit because resolve_cheat removes one without
// checking.
bool Game::cheat_playable(int pi, const Card& card) const {
    const Player& me = p[pi];
    const Player& foe = p[1 - pi];
    if (card.inf().kind != Kind::cheat) return false;
    auto deck_has = [&](auto pred) {
        for (const Card& c : me.deck)
            if (pred(c)) return true;
        return false;
    };
    switch (card.inf().fx) {
    // When called from play_cheat the cheat is still in hand, so the total includes it; at least
    // one other card in deck or hand is therefore needed.
    case Fx::reshuffle: return me.deck.size() + me.hand.size() > 1;
    case Fx::draw2: return !me.deck.empty();
    case Fx::heal30: return any_hurt_or_status(me, true);
    case Fx::switch_: return me.active && !me.bench.empty();
    case Fx::revive:
        for (const Card& c : me.discard)
            if (is_lv(c, 1)) return true;
        return false;
    // Refused while a boost is already set, so boosts never stack.
    case Fx::boost: return me.active && me.boost == 0;
    case Fx::search: return deck_has([](const Card& c) { return c.inf().kind == Kind::sprite; });
    case Fx::search_lv2: return deck_has([](const Card& c) { return is_lv(c, 2); });
    case Fx::lag: return foe.active && !foe.active->bits.empty();
    case Fx::gust: return foe.active && !foe.bench.empty();
    case Fx::heal_all: return any_hurt_or_status(me, false);
    case Fx::bit_find: return deck_has([](const Card& c) { return c.inf().kind == Kind::bit; });
    case Fx::none: return false;
    }
    return false;
}

// Tells the caller which kind of target to ask for; deck and discard targets are picked from
// cheat_choices, and index targets from the player's own or the opponent's slots.
TargetKind Game::cheat_target_kind(const Card& card) {
    switch (card.inf().fx) {
    case Fx::heal30: return TargetKind::own_any;
    case Fx::switch_: return TargetKind::own_bench;
    case Fx::gust: return TargetKind::opp_bench;
    case Fx::revive: return TargetKind::discard;
    case Fx::search:
    case Fx::search_lv2: return TargetKind::deck;
    default: return TargetKind::none;
    }
}

// Only revive, search and search_lv2 pick cards; every other effect gets an empty list.
std::vector<Card> Game::cheat_choices(int pi, const Card& card) const {
    std::vector<Card> out;
    const Player& me = p[pi];
    switch (card.inf().fx) {
    case Fx::revive:
        for (const Card& c : me.discard)
            if (is_lv(c, 1)) out.push_back(c);
        break;
    case Fx::search:
        for (const Card& c : me.deck)
            if (c.inf().kind == Kind::sprite) out.push_back(c);
        break;
    case Fx::search_lv2:
        for (const Card& c : me.deck)
            if (is_lv(c, 2)) out.push_back(c);
        break;
    default: break;
    }
    return out;
}

// Returns an empty string both when swapping is allowed and when there is no active slot. The
// checks run in a fixed order, so only the first reason that applies is reported.
std::string Game::retreat_block_reason(int pi) const {
    const Player& pl = p[pi];
    if (pl.bench.empty()) return "You have no benched sprites.";
    if (pl.retreated) return "You already swapped this turn.";
    if (!pl.active) return "";
    if (pl.active->has(ST_STUN)) return sname(*pl.active) + " is STUNNED!";
    const int cost = retreat_cost(*pl.active);
    if (int(pl.active->bits.size()) < cost) return "Swapping needs " + std::to_string(cost) + " bit(s) attached.";
    return "";
}

std::string Game::attack_block_reason(int pi, int attack_idx) const {
    const Player& pl = p[pi];
    if (turn_no == 1) return "The first player can't attack on turn 1.";
    // No active, or an index out of range, also yields an empty string rather than a reason.
    if (!pl.active) return "";
    if (pl.active->has(ST_STUN)) return sname(*pl.active) + " is STUNNED and can't attack!";
    const auto& atks = pl.active->inf().attacks;
    if (attack_idx < 0 || attack_idx >= int(atks.size())) return "";
    if (!engine::can_pay(pl.active->bit_genres(), atks[std::size_t(attack_idx)].cost))
        return "Not enough bits attached.";
    return "";
}

std::string Game::stage_block_reason(int pi, const Card& card) const {
    if (p[pi].stage_played) return "You can only play one stage per turn.";
    if (stage && stage->ix == card.ix) return stage->d().name + " is already in play.";
    return "";
}

// ---- Actions --------------------------------------------------------------------------

void Game::play_bench(int pi, const Card& card) {
    // The slot gets turn_placed = turn_no, which levelup_targets uses to block levelling up on the
    // same turn.
    assert(can_bench(pi, card));
    Player& pl = p[pi];
    Slot s;
    s.card = take_from_hand(pi, card);
    s.turn_placed = turn_no;
    int idx;
    // With no active the sprite fills the active spot (index -1); otherwise it is appended to the
    // end of the bench.
    if (!pl.active) {
        pl.active = std::move(s);
        idx = -1;
    } else {
        pl.bench.push_back(std::move(s));
        idx = int(pl.bench.size()) - 1;
    }
    // Looked up again by index because s was moved into the player's slots.
    Slot& placed = *pl.slot_at(idx);
    DuelEvent ev;
    ev.t = "place";
    ev.pi = pi;
    ev.slot = idx;
    emit(std::move(ev));
    msg(pl.name + " put " + sname(placed) + " on the bench.");
    // The draw event and ability message are sent only if at least one card actually came, e.g.
    // when the deck is empty nothing is reported.
    if (auto n = placed.ab(Ab::enter_draw)) {
        int came = draw(pi, *n, true);
        if (came >= 1) {
            ability_fx(pi, placed,
                       placed.d().ability->name + "! " + pl.name + " draws " + std::to_string(came) + " " +
                           plural(came, "card") + ".");
            DuelEvent dr;
            dr.t = "draw";
            dr.pi = pi;
            dr.n = came;
            emit(std::move(dr));
        }
    }
}

// The slot keeps its damage and bits; the previous card is stacked in under and all statuses are
// cleared.
void Game::level_up(int pi, const Card& card, int idx) {
    Slot* s = p[pi].slot_at(idx);
    assert(s);
    Card c = take_from_hand(pi, card);
    const std::string old_name = sname(*s);
    s->under.push_back(s->card);
    s->card = c;
    s->status = 0;
    DuelEvent ev;
    ev.t = "levelup";
    ev.pi = pi;
    ev.slot = idx;
    emit(std::move(ev));
    msg(old_name + " leveled up into " + sname(*s) + "!");
}

void Game::attach(int pi, const Card& card, int idx) {
    Player& pl = p[pi];
    Slot* s = pl.slot_at(idx);
    assert(s && can_attach(pi, card));
    Card bit = take_from_hand(pi, card);
    s->bits.push_back(bit);
    pl.bit_attached = true;
    DuelEvent ev;
    ev.t = "attach";
    ev.pi = pi;
    ev.slot = idx;
    ev.genre = genre_name(bit.inf().genre);
    emit(std::move(ev));
    msg(pl.name + " attached a " + bit.d().name + " to " + sname(*s) + ".");
    // The bonus card is reported only when exactly one card is drawn, so an empty deck gives no
    // ability message.
    if (s->ab(Ab::attach_draw) && draw(pi, 1, true) == 1) {
        ability_fx(pi, *s, s->d().ability->name + "! " + pl.name + " draws a card.");
        DuelEvent dr;
        dr.t = "draw";
        dr.pi = pi;
        dr.n = 1;
        emit(std::move(dr));
    }
}

// Bits are discarded from the back of the list, so the most recently attached go first. For
// example, with cost 2 and bits [A, B, C], C and B are discarded and A stays.
void Game::retreat(int pi, int bench_idx) {
    Player& pl = p[pi];
    assert(can_retreat(pi) && bench_idx >= 0 && bench_idx < int(pl.bench.size()));
    Slot& old = *pl.active;
    for (int k = retreat_cost(old); k > 0 && !old.bits.empty(); --k) {
        pl.discard.push_back(old.bits.back());
        old.bits.pop_back();
    }
    // The outgoing sprite sheds its statuses before going to the bench.
    old.status = 0;
    // Erasing the chosen slot shifts later bench indices down by one, and the old active is
    // appended last; for example, swapping in bench 0 of [X, Y] leaves the bench as [Y, old].
    Slot in = std::move(pl.bench[std::size_t(bench_idx)]);
    pl.bench.erase(pl.bench.begin() + bench_idx);
    pl.bench.push_back(std::move(old));
    pl.active = std::move(in);
    // Set after the swap so can_retreat refuses a second swap this turn.
    pl.retreated = true;
    DuelEvent ev;
    ev.t = "swap";
    ev.pi = pi;
    emit(std::move(ev));
    msg(pl.name + " swapped " + sname(pl.bench.back()) + " for " + sname(*pl.active) + "!");
}

void Game::play_stage(int pi, const Card& card) {
    assert(can_play_stage(pi, card));
    Card c = take_from_hand(pi, card);
    // The replaced stage goes to the discard of the player who set it, which may be the opponent.
    if (stage) {
        Card old = *stage;
        p[stage_owner].discard.push_back(old);
        msg(old.d().name + " was replaced.");
    }
    stage = c;
    stage_owner = pi;
    p[pi].stage_played = true;
    DuelEvent ev;
    ev.t = "stage";
    ev.pi = pi;
    ev.cid = c.cid();
    ev.foil = c.foil;
    emit(std::move(ev));
    msg(p[pi].name + " set the stage: " + c.d().name + "!");
}

namespace {
// Brings a benched sprite into the active spot; the old active, cleared of its statuses,
// goes to the end of the bench.
void bring_in(Player& pl, int bench_idx) {
    // Unlike retreat this costs no bits and does not set the retreated flag; pl.active must be set
    // and bench_idx valid.
    Slot in = std::move(pl.bench[std::size_t(bench_idx)]);
    pl.bench.erase(pl.bench.begin() + bench_idx);
    pl.active->status = 0;
    pl.bench.push_back(std::move(*pl.active));
    pl.active = std::move(in);
}

// Same uid lookup as take_from_hand, for the discard pile and the deck.
Card take_by_uid(std::vector<Card>& v, const Card& card) {
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].uid == card.uid) {
            Card c = v[i];
            v.erase(v.begin() + std::ptrdiff_t(i));
            return c;
        }
    assert(false && "card not in its pile");
    return card;
}
}  // namespace

// The cheat leaves the hand before it resolves, so reshuffle does not shuffle it into the deck.
void Game::play_cheat(int pi, const Card& card, const CheatTarget& target) {
    assert(cheat_playable(pi, card));
    Card c = take_from_hand(pi, card);
    DuelEvent ev;
    ev.t = "cheat";
    ev.pi = pi;
    ev.cid = c.cid();
    emit(std::move(ev));
    msg(p[pi].name + " played " + c.d().name + "!");
    resolve_cheat(pi, c, target);
    // Only now onto the pile: the cheat is never shuffled back nor a choice of itself.
    p[pi].discard.push_back(c);
}

// The target is either a slot index or a card; each pointer is null unless the variant holds that
// alternative.
void Game::resolve_cheat(int pi, const Card& cheat, const CheatTarget& target) {
    Player& me = p[pi];
    Player& foe = p[1 - pi];
    const int* tidx = std::get_if<int>(&target);
    const Card* tcard = std::get_if<Card>(&target);
    switch (cheat.inf().fx) {
    case Fx::reshuffle: {
        me.deck.insert(me.deck.end(), me.hand.begin(), me.hand.end());
        me.hand.clear();
        rng->shuffle(me.deck);
        // draw returns how many cards actually came, which can be fewer than 5 if the deck is
        // short.
        int n = draw(pi, 5);
        msg(me.name + " shuffled their hand away and drew " + std::to_string(n) + " cards.");
        break;
    }
    case Fx::draw2: {
        int n = draw(pi, 2);
        msg(me.name + " drew " + std::to_string(n) + " " + plural(n, "card") + ".");
        break;
    }
    case Fx::heal30: {
        // Without an index target the active slot is healed, and the event then carries no slot.
        Slot* s = tidx ? me.slot_at(*tidx) : (me.active ? &*me.active : nullptr);
        assert(s);
        if (!s) break;
        // Capped at the damage taken, so a slot with 20 damage heals 20 and reports 20.
        int amount = std::min(30, s->damage);
        s->damage -= amount;
        s->status = 0;
        DuelEvent ev;
        ev.t = "heal";
        ev.pi = pi;
        if (tidx) ev.slot = *tidx;
        ev.amount = amount;
        emit(std::move(ev));
        msg(sname(*s) + " was healed!");
        break;
    }
    case Fx::switch_: {
        assert(tidx && me.active);
        bring_in(me, *tidx);
        DuelEvent ev;
        ev.t = "swap";
        ev.pi = pi;
        emit(std::move(ev));
        msg(sname(*me.active) + " warped into the active spot!");
        break;
    }
    case Fx::revive: {
        assert(tcard);
        Card c = take_by_uid(me.discard, *tcard);
        me.hand.push_back(c);
        msg(c.d().name + " returned to " + me.name + "'s hand!");
        break;
    }
    case Fx::boost:
        // Stored on the player and added as bonus in damage_mods for this player's attacks.
        me.boost = 30;
        msg(sname(*me.active) + " is glowing! +30 damage this turn.");
        break;
    case Fx::search:
    case Fx::search_lv2: {
        assert(tcard);
        // The deck is shuffled after the pick, so the pick does not show the deck order.
        Card c = take_by_uid(me.deck, *tcard);
        me.hand.push_back(c);
        rng->shuffle(me.deck);
        msg(me.name + " found " + c.d().name + " in the deck!");
        break;
    }
    case Fx::lag: {
        Slot& d = *foe.active;
        Card bit = d.bits.back();
        d.bits.pop_back();
        foe.discard.push_back(bit);
        DuelEvent ev;
        ev.t = "lag";
        ev.pi = 1 - pi;
        emit(std::move(ev));
        msg(sname(d) + " lost a " + bit.d().name + "!");
        break;
    }
    case Fx::gust: {
        assert(tidx && foe.active);
        bring_in(foe, *tidx);
        DuelEvent ev;
        ev.t = "swap";
        ev.pi = 1 - pi;
        emit(std::move(ev));
        msg(sname(*foe.active) + " was dragged into battle!");
        break;
    }
    case Fx::heal_all:
        // Each damaged slot is healed by 20 through _heal; statuses stay, unlike heal30.
        for (Slot* s : me.slots())
            if (s->damage > 0) _heal(pi, *s, 20);
        msg(me.name + "'s sprites were patched up!");
        break;
    case Fx::bit_find: {
        int n = 0;
        // i is not advanced after an erase, because the next card slides into position i. For
        // example, with the deck [bit, sprite, bit, bit], the first bit is taken with i still 0,
        // the sprite moves i to 1, and the next bit is taken, which stops the loop at n = 2.
        for (std::size_t i = 0; i < me.deck.size() && n < 2;) {
            if (me.deck[i].inf().kind == Kind::bit) {
                me.hand.push_back(me.deck[i]);
                me.deck.erase(me.deck.begin() + std::ptrdiff_t(i));
                ++n;
            } else {
                ++i;
            }
        }
        // The shuffle and the draw event happen even when no bit was found (n = 0).
        rng->shuffle(me.deck);
        DuelEvent ev;
        ev.t = "draw";
        ev.pi = pi;
        ev.n = n;
        emit(std::move(ev));
        msg(me.name + " found " + std::to_string(n) + " bit " + plural(n, "card") + " in the deck!");
        break;
    }
    case Fx::none: break;
    }
}

// ---- Damage ---------------------------------------------------------------------------

std::pair<int, int> Game::damage_mods(int pi, const Slot& attacker, const Slot* defender) const {
    // Returns {bonus, armor}; the caller subtracts armor after adding bonus and clamps the total
    // at zero.
    const Genre g = attacker.inf().genre;
    int bonus = p[pi].boost;
    // The weakness bonus applies only when the defender's weakness equals the attacker's genre,
    // and only if a defender exists.
    if (defender && defender->inf().weakness == g) bonus += cards::WEAK_BONUS;
    // boss_arena adds 10 to every attack; haunted_hall adds 20 only to SPOOK attackers, and only
    // when boss_arena is not the stage.
    if (stage_is(stages().boss_arena))
        bonus += 10;
    else if (stage_is(stages().haunted_hall) && g == SPOOK)
        bonus += 20;
    // The rally value of every other slot of the same genre on the attacker's side is added, and
    // the attacker's own rally is skipped. For example, boost 30, boss_arena and one rally 10 give
    // a bonus of 50 before weakness.
    for (const Slot* s : p[pi].slots()) {
        if (s == &attacker || s->inf().genre != g) continue;
        if (auto n = s->ab(Ab::rally)) bonus += *n;
    }
    int armor = 0;
    if (defender)
        if (auto n = defender->ab(Ab::armor)) armor = *n;
    return {bonus, armor};
}

// Returns expected damage for planning without flipping any coins. With no defender given, the
// opponent's active is used.
double Game::predict_damage(int pi, int attack_idx, const Slot* defender) const {
    const Player& me = p[pi];
    if (!me.active) return 0.0;
    const Slot& a = *me.active;
    const auto& atks = a.inf().attacks;
    if (attack_idx < 0 || attack_idx >= int(atks.size())) return 0.0;
    const AttackInfo& atk = atks[std::size_t(attack_idx)];
    const Slot* d = defender;
    if (!d && p[1 - pi].active) d = &*p[1 - pi].active;
    double dmg = atk.dmg;
    switch (atk.eff) {
    // Each coin is treated as a half chance. flips is n1 coins at n2 each, so 3 coins at 20 give
    // 30, and until_tails expects about one head, adding n1.
    case Eff::coin_bonus: dmg += atk.n1 / 2.0; break;
    case Eff::flips: dmg = atk.n1 * atk.n2 / 2.0; break;
    case Eff::until_tails: dmg += atk.n1; break;
    case Eff::per_bit: dmg += atk.n1 * int(a.bits.size()); break;
    case Eff::per_damage: dmg += atk.n1 * (a.damage / 10); break;
    case Eff::vs_genre:
        if (d && d->inf().genre == atk.eg) dmg += atk.n1;
        break;
    case Eff::coin_fail: dmg /= 2.0; break;
    default: break;
    }
    // Bonus and armor apply only when the base is positive, as in attack(). For example, 30 with
    // bonus 10 and armor 20 gives 20.
    if (dmg > 0) {
        auto [bonus, armor] = damage_mods(pi, a, d);
        dmg = dmg + bonus - armor;
        if (dmg < 0) dmg = 0;
    }
    // A glitched attacker fails half the time in attack(), so the prediction is halved, taking 20
    // down to 10.
    if (a.has(ST_GLITCH)) dmg /= 2.0;
    return dmg;
}

void Game::attack(int pi, int attack_idx) {
    assert(can_attack(pi, attack_idx));
    Player& me = p[pi];
    Player& foe = p[1 - pi];
    const int opp_i = 1 - pi;
    Slot& a = *me.active;
    const AttackInfo& atk = a.inf().attacks[std::size_t(attack_idx)];
    Slot* d = foe.active ? &*foe.active : nullptr;
    const Genre g = a.inf().genre;
    {
        DuelEvent ev;
        ev.t = "attack";
        ev.pi = pi;
        ev.name = atk.src->name;
        ev.genre = genre_name(g);
        ev.cid = a.card.cid();
        ev.dmg = atk.dmg;
        ev.effect = atk.effect_key;
        ev.text = sname(a) + " used " + atk.src->name + "!";
        emit(std::move(ev));
    }
    // The phase is set before any coin flip, so even a glitched or missed attack counts as this
    // turn's attack.
    phase = "attacked";
    if (a.has(ST_GLITCH)) {
        msg(sname(a) + " is GLITCHED...");
        // On tails the attacker takes 10 and the attack ends; no damage and no secondary effect
        // happens, but KOs are still checked.
        if (!flip()) {
            _hurt(pi, a, 10, "glitch");
            msg("It glitched out and hurt itself!");
            check_kos();
            return;
        }
    }
    int dmg = atk.dmg;
    int heads = 0;
    switch (atk.eff) {
    case Eff::coin_fail:
        // A miss also skips every secondary effect below.
        if (!flip()) {
            msg("The attack missed!");
            check_kos();
            return;
        }
        break;
    case Eff::coin_bonus:
        if (flip()) {
            dmg += atk.n1;
            msg("Heads! +" + std::to_string(atk.n1) + " damage!");
        }
        break;
    case Eff::flips:
        for (int i = 1; i <= atk.n1; ++i)
            if (flip(std::to_string(i) + "/" + std::to_string(atk.n1))) ++heads;
        // The base damage is replaced, not added to: 2 heads with n2 = 20 give 40 whatever atk.dmg
        // is.
        dmg = heads * atk.n2;
        msg(std::to_string(heads) + " heads!");
        break;
    case Eff::until_tails:
        while (heads < 10 && flip()) ++heads;
        dmg += heads * atk.n1;
        msg(std::to_string(heads) + " heads in a row!");
        break;
    case Eff::per_bit: dmg += atk.n1 * int(a.bits.size()); break;
    case Eff::per_damage: dmg += atk.n1 * (a.damage / 10); break;
    case Eff::vs_genre:
        if (d && d->inf().genre == atk.eg) {
            dmg += atk.n1;
            msg("Extra effective against " + genre_name(atk.eg) + "!");
        }
        break;
    default: break;
    }
    // Nothing is dealt without a defender or with non-positive damage. For example, 30 + bonus 20
    // - armor 60 is clamped to 0 and reported as no damage.
    if (dmg > 0 && d) {
        auto [bonus, armor] = damage_mods(pi, a, d);
        const bool weak = d->inf().weakness == g;
        int final_dmg = dmg + bonus - armor;
        if (final_dmg < 0) final_dmg = 0;
        if (weak) msg("Weakness! +20 damage!");
        if (armor > 0)
            ability_fx(opp_i, *d, sname(*d) + "'s " + d->d().ability->name + " blocks " + std::to_string(armor) +
                                      " damage!");
        if (final_dmg > 0) {
            _hurt(opp_i, *d, final_dmg, "attack", weak, g);
            msg(sname(*d) + " took " + std::to_string(final_dmg) + " damage!");
            // Thorns strikes back only when damage was actually dealt.
            if (auto t = d->ab(Ab::thorns)) {
                ability_fx(opp_i, *d);
                _hurt(pi, a, *t, "thorns");
                msg(d->d().ability->name + "! " + sname(a) + " takes " + std::to_string(*t) + " damage back!");
            }
        } else {
            msg("It didn't do any damage!");
        }
    } else if (atk.eff == Eff::flips && atk.dmg == 0 && heads == 0 && d) {
        msg("No damage...");
    }
    // Read after the damage, so a defender knocked out this attack gets no status and loses no
    // bit.
    const bool alive = d && d->damage < d->hp();
    switch (atk.eff) {
    case Eff::coin_stun:
        if (alive && flip()) add_status(opp_i, *d, ST_STUN);
        break;
    case Eff::stun:
        if (alive) add_status(opp_i, *d, ST_STUN);
        break;
    case Eff::bug:
        if (alive) add_status(opp_i, *d, ST_BUG);
        break;
    case Eff::glitch:
        if (alive) add_status(opp_i, *d, ST_GLITCH);
        break;
    case Eff::heal_self: {
        int healed = _heal(pi, a, atk.n1);
        if (healed > 0) msg(sname(a) + " healed " + std::to_string(healed) + " damage.");
        break;
    }
    // Recoil, self-heal, splash and draws happen whether or not the defender survived.
    case Eff::recoil:
        _hurt(pi, a, atk.n1, "recoil");
        msg(sname(a) + " took " + std::to_string(atk.n1) + " recoil damage!");
        break;
    case Eff::bench_all:
        for (Slot& b : foe.bench) _hurt(opp_i, b, atk.n1, "splash", false, g);
        if (!foe.bench.empty()) msg("The benched sprites took " + std::to_string(atk.n1) + " each!");
        break;
    case Eff::snipe:
        if (!foe.bench.empty()) {
            Slot* t = &foe.bench[0];
            // Strict < means ties go to the earliest bench slot.
            for (Slot& b : foe.bench)
                if (b.hp_left() < t->hp_left()) t = &b;
            _hurt(opp_i, *t, atk.n1, "splash", false, g);
            msg(sname(*t) + " took " + std::to_string(atk.n1) + " damage!");
        }
        break;
    case Eff::discard_bit_self: {
        int k = 0;
        // At most n1 bits are removed, last attached first, stopping early if the slot runs out.
        while (k < atk.n1 && !a.bits.empty()) {
            me.discard.push_back(a.bits.back());
            a.bits.pop_back();
            ++k;
        }
        if (k > 0) {
            DuelEvent ev;
            ev.t = "lag";
            ev.pi = pi;
            ev.slot = -1;
            emit(std::move(ev));
            msg(sname(a) + " discarded " + std::to_string(k) + " " + plural(k, "bit") + ".");
        }
        break;
    }
    case Eff::discard_bit_opp:
        if (alive && !d->bits.empty()) {
            Card bit = d->bits.back();
            d->bits.pop_back();
            foe.discard.push_back(bit);
            DuelEvent ev;
            ev.t = "lag";
            ev.pi = opp_i;
            ev.slot = -1;
            emit(std::move(ev));
            msg(sname(*d) + " lost a " + bit.d().name + "!");
        }
        break;
    case Eff::draw: {
        int k = draw(pi, atk.n1);
        if (k > 0) msg(me.name + " drew " + std::to_string(k) + " " + plural(k, "card") + ".");
        break;
    }
    default: break;
    }
    // KOs are checked once, after every effect, so knockouts from thorns, recoil and splash damage
    // are resolved together with the main hit.
    check_kos();
}

}  // namespace zt::engine
