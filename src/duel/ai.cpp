/*
 * Chooses and carries out the computer player's moves in a duel. next_action walks a fixed
 * priority list (level up, bench, cheats, stage, bit attach, retreat, attack, end) and returns the
 * first step that applies as an AiAction, scoring with _sprite_value, _readiness, _best_attack,
 * _bit_plan and stage_value. execute turns that action into the matching Game call.
 * play_turn_fully repeats the pair while it is still pi's turn, stopping after an attack or an end
 * or after 60 steps. setup_place fills the opening active and bench, and choose_new_active picks a
 * bench index to become active.
 */
#include "duel/ai.hpp"

#include <algorithm>
#include <numeric>

namespace zt::ai {

using engine::Ab;
using engine::CardInfo;
using engine::Eff;
using engine::Fx;
using engine::Genre;
using engine::Kind;
using engine::Player;

namespace {

bool is_lv(const Card& c, int level) { return c.inf().kind == Kind::sprite && c.inf().level == level; }

bool usable_attack(const Game& g, int pi) {
    const Player& pl = g.p[pi];
    if (!pl.active) return false;
    for (std::size_t i = 0; i < pl.active->inf().attacks.size(); ++i)
        if (g.can_attack(pi, int(i))) return true;
    return false;
}

// The first card of `cards` with the highest value (first of equals).
std::optional<Card> best_valued(const std::vector<Card>& cards) {
    std::optional<Card> best;
    double bv = 0;
    for (const Card& c : cards) {
        double v = _sprite_value(c.inf());
        // Strict comparison keeps the first of equal values.
        if (!best || v > bv) {
            best = c;
            bv = v;
        }
    }
    return best;
}

// First card of the choices that levels up from a top card of pi's sprites in play.
std::optional<Card> levels_up_in_play(const Player& pl, const std::vector<Card>& choices) {
    for (const Card& c : choices) {
        if (!is_lv(c, 2)) continue;
        // A level-2 choice counts when its evolves_from matches the top card of the active or any
        // bench slot.
        for (const Slot* s : pl.slots())
            if (s->card.ix == c.inf().evolves_from) return c;
    }
    return std::nullopt;
}

AiAction act(std::string kind, std::optional<Card> card = std::nullopt,
             std::variant<std::monostate, int, Card> target = {}) {
    return AiAction{std::move(kind), std::move(card), std::move(target)};
}

// The target of a cheat when its condition holds now, in a wrapper (none: not now).
std::optional<std::variant<std::monostate, int, Card>> cheat_target(const Game& g, int pi, const Card& cheat) {
    using T = std::variant<std::monostate, int, Card>;
    const Player& me = g.p[pi];
    const Player& foe = g.p[1 - pi];
    auto hand_has = [&](auto pred) { return std::any_of(me.hand.begin(), me.hand.end(), pred); };
    // Each case returns a target only when its condition favours playing now; T{} means play with
    // no target.
    switch (cheat.inf().fx) {
    case Fx::search_lv2:
        if (auto c = levels_up_in_play(me, g.cheat_choices(pi, cheat))) return T{*c};
        return std::nullopt;
    case Fx::heal_all: {
        // Each slot's damage counts at most 20: damages 40 and 10 give 20+10 = 30, enough to play.
        int sum = 0;
        for (const Slot* s : me.slots()) sum += std::min(20, s->damage);
        if (sum >= 30) return T{};
        return std::nullopt;
    }
    case Fx::bit_find:
        if (!hand_has([](const Card& c) { return c.inf().kind == Kind::bit; })) return T{};
        return std::nullopt;
    case Fx::search: {
        auto choices = g.cheat_choices(pi, cheat);
        if (auto c = levels_up_in_play(me, choices)) return T{*c};
        // Without a level-up match, search only to fill a bench under 3 when the hand holds no
        // sprite.
        if (me.bench.size() < 3 && !hand_has([](const Card& c) { return c.inf().kind == Kind::sprite; }))
            if (auto c = best_valued(choices)) return T{*c};
        return std::nullopt;
    }
    case Fx::revive: {
        // Nothing is revived onto a full bench of 3; otherwise the best-valued level-1 card in the
        // discard.
        if (me.bench.size() >= 3) return std::nullopt;
        std::vector<Card> lv1;
        for (const Card& c : me.discard)
            if (is_lv(c, 1)) lv1.push_back(c);
        if (auto c = best_valued(lv1)) return T{*c};
        return std::nullopt;
    }
    case Fx::draw2:
        // Draw only while the hand is small and the deck keeps more than 4 cards.
        if (me.hand.size() <= 6 && me.deck.size() > 4) return T{};
        return std::nullopt;
    case Fx::reshuffle:
        if (me.hand.size() <= 3 && me.deck.size() >= 8) return T{};
        return std::nullopt;
    case Fx::heal30:
        // -1 targets the active; otherwise the first bench slot with at least 30 damage or a
        // status.
        if (me.active && (me.active->damage >= 30 || me.active->status != 0)) return T{-1};
        for (std::size_t i = 0; i < me.bench.size(); ++i)
            if (me.bench[i].damage >= 30 || me.bench[i].status != 0) return T{int(i)};
        return std::nullopt;
    case Fx::lag:
        if (foe.active && !foe.active->bits.empty()) return T{};
        return std::nullopt;
    case Fx::gust:
        // Pull up the first bench slot whose remaining hp the best attack against it is predicted
        // to meet.
        for (std::size_t i = 0; i < foe.bench.size(); ++i) {
            const Slot& b = foe.bench[i];
            auto [idx, score] = _best_attack(g, pi, &b);
            (void)score;
            if (idx && g.predict_damage(pi, *idx, &b) >= b.hp_left()) return T{int(i)};
        }
        return std::nullopt;
    case Fx::switch_: {
        if (!me.active) return std::nullopt;
        const Slot& a = *me.active;
        // Switch only when the active has 20 hp or less left or cannot attack, and to a fully
        // powered, healthier bench slot.
        if (!(a.hp_left() <= 20 || !usable_attack(g, pi))) return std::nullopt;
        for (std::size_t i = 0; i < me.bench.size(); ++i)
            if (_readiness(me.bench[i]) >= 1.0 && me.bench[i].hp_left() > a.hp_left()) return T{int(i)};
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

}  // namespace

double _sprite_value(const CardInfo& c) {
    // Max damage plus hp, minus 10 per cost of the first attack only: hp 60, attacks 20 and 40,
    // first cost 2 gives 60+40-20 = 80.
    if (c.attacks.empty()) return c.hp;
    int best = c.attacks[0].dmg;
    for (const auto& a : c.attacks) best = std::max(best, a.dmg);
    return double(c.hp + best - 10 * int(c.attacks[0].cost.size()));
}

double _readiness(const Slot& s) {
    const auto& atks = s.inf().attacks;
    if (atks.empty()) return 0.0;
    const auto have = s.bit_genres();
    double best = 0.0;
    bool first = true;
    for (const auto& a : atks) {
        // An empty cost counts as length 1, so no division by zero and it scores 1.0; cost 3 with
        // 1 missing scores 2/3.
        double len = a.cost.empty() ? 1.0 : double(a.cost.size());
        double r = 1.0 - double(engine::missing_genres(have, a.cost).size()) / len;
        if (first || r > best) best = r;
        first = false;
    }
    return best;
}

std::pair<std::optional<int>, double> _best_attack(const Game& g, int pi, const Slot* defender) {
    const Player& me = g.p[pi];
    const Player& foe = g.p[1 - pi];
    if (!me.active) return {std::nullopt, 0.0};
    const Slot& a = *me.active;
    const Slot* d = defender;
    // Without a given defender the foe's active is used; it may stay null when the foe has none.
    if (!d && foe.active) d = &*foe.active;
    std::optional<int> best;
    double best_score = 0.0;
    const auto& atks = a.inf().attacks;
    for (std::size_t i = 0; i < atks.size(); ++i) {
        if (!g.can_attack(pi, int(i))) continue;
        const auto& atk = atks[i];
        const double pred = g.predict_damage(pi, int(i), d);
        double s = pred;
        // A predicted knockout outweighs any effect bonus below.
        if (d && pred >= d->hp_left()) s += 100;
        switch (atk.eff) {
        case Eff::heal_self: s += 0.8 * std::min(atk.n1, a.damage); break;
        case Eff::coin_stun:
        case Eff::glitch:
        case Eff::bug: s += 8; break;
        // Recoil costs more when it could finish the attacker: n1 30 at 30 hp left subtracts 45,
        // at 50 hp left 15.
        case Eff::recoil: s -= a.hp_left() <= atk.n1 ? atk.n1 * 1.5 : atk.n1 * 0.5; break;
        case Eff::discard_bit_self: s -= 6.0 * atk.n1; break;
        case Eff::bench_all: s += atk.n1 * double(foe.bench.size()) * 0.8; break;
        case Eff::discard_bit_opp:
            if (d && !d->bits.empty()) s += 10;
            break;
        case Eff::draw: s += 5; break;
        default: break;
        }
        if (d) {
            auto t = d->ab(Ab::thorns);
            // Against thorns, an attacker with no more hp than the thorns value loses 60 when
            // damage is predicted.
            if (t && pred > 0 && a.hp_left() <= *t) s -= 60;
        }
        if (!best || s > best_score) {
            best = int(i);
            best_score = s;
        }
    }
    if (!best) return {std::nullopt, 0.0};
    return {best, best_score};
}

std::optional<std::pair<Card, int>> _bit_plan(const Game& g, int pi) {
    const Player& me = g.p[pi];
    // Returns nothing once a bit has been attached this turn.
    if (me.bit_attached) return std::nullopt;
    std::vector<const Card*> bits;
    for (const Card& c : me.hand)
        if (c.inf().kind == Kind::bit) bits.push_back(&c);
    if (bits.empty()) return std::nullopt;
    auto first_of = [&](Genre gen) -> const Card* {
        for (const Card* c : bits)
            if (c->inf().genre == gen) return c;
        return nullptr;
    };
    // The active is tried first (index -1), then bench slots in order.
    std::vector<std::pair<const Slot*, int>> order;
    if (me.active) order.push_back({&*me.active, -1});
    for (std::size_t i = 0; i < me.bench.size(); ++i) order.push_back({&me.bench[i], int(i)});
    for (const auto& [s, idx] : order) {
        // Most expensive unpaid attack: longest cost first, card order within equal lengths.
        const auto& atks = s->inf().attacks;
        std::vector<std::size_t> by_cost(atks.size());
        std::iota(by_cost.begin(), by_cost.end(), std::size_t(0));
        // Longest cost first; the first attack with any unpaid genre sets need.
        std::stable_sort(by_cost.begin(), by_cost.end(),
                         [&](std::size_t x, std::size_t y) { return atks[x].cost.size() > atks[y].cost.size(); });
        const auto have = s->bit_genres();
        std::vector<Genre> need;
        for (std::size_t k : by_cost) {
            need = engine::missing_genres(have, atks[k].cost);
            if (!need.empty()) break;
        }
        if (need.empty()) continue;
        const Card* pick = nullptr;
        // Specific genres first; an ANY need takes the sprite's own genre, else the first bit in
        // hand.
        for (Genre gen : need)
            if (gen != engine::ANY)
                if ((pick = first_of(gen))) break;
        if (!pick && std::find(need.begin(), need.end(), engine::ANY) != need.end()) {
            pick = first_of(s->inf().genre);
            if (!pick) pick = bits[0];
        }
        if (pick) return std::make_pair(*pick, idx);
    }
    // When every slot's attacks are paid, add an own-genre bit to the active while it holds fewer
    // than 4.
    if (me.active && me.active->bits.size() < 4)
        if (const Card* c = first_of(me.active->inf().genre)) return std::make_pair(*c, -1);
    return std::nullopt;
}

double stage_value(const Game& g, int pi, int ix) {
    const Player& me = g.p[pi];
    const Player& foe = g.p[1 - pi];
    const engine::Stages& st = engine::stages();
    // Lava is worth 10 more when the foe's active is not JUMP and 10 less when ours is not.
    if (ix == st.lava_level) {
        double v = 1;
        if (foe.active && foe.active->inf().genre != engine::JUMP) v += 10;
        if (me.active && me.active->inf().genre != engine::JUMP) v -= 10;
        return v;
    }
    if (ix == st.low_gravity) {
        if (!me.active) return 0;
        int cost = me.active->inf().retreat;
        // Low gravity is worth more the dearer our active's retreat: 2 or more gives 6, 1 gives 3.
        return cost >= 2 ? 6 : cost == 1 ? 3 : 0;
    }
    if (ix == st.bonus_round) return me.hand.size() <= 4 ? 4 : 2;
    if (ix == st.save_point) {
        double v = 1;
        if (me.active && me.active->damage > 0) v += 8;
        if (foe.active && foe.active->damage > 0) v -= 8;
        return v;
    }
    if (ix == st.haunted_hall) {
        int mine = 0, theirs = 0;
        for (const Slot* s : me.slots()) mine += s->inf().genre == engine::SPOOK;
        for (const Slot* s : foe.slots()) theirs += s->inf().genre == engine::SPOOK;
        // Each SPOOK sprite in play is worth 8 for us and -8 for the foe.
        return 8.0 * mine - 8.0 * theirs;
    }
    if (ix == st.boss_arena) return 4;
    return 0;
}

AiAction next_action(const Game& g, int pi) {
    const Player& me = g.p[pi];
    // 1. Level up
    for (const Card& c : me.hand) {
        auto targets = g.levelup_targets(pi, c);
        if (targets.empty()) continue;
        // The active is preferred when it is among the targets; else the first target.
        int t = std::find(targets.begin(), targets.end(), -1) != targets.end() ? -1 : targets[0];
        return act("levelup", c, t);
    }
    // 2. Bench the highest-valued card that may be benched
    {
        std::vector<const Card*> by_value;
        for (const Card& c : me.hand) by_value.push_back(&c);
        // Highest value first; can_bench then filters out anything not benchable.
        std::stable_sort(by_value.begin(), by_value.end(), [](const Card* x, const Card* y) {
            return _sprite_value(x->inf()) > _sprite_value(y->inf());
        });
        for (const Card* c : by_value)
            if (g.can_bench(pi, *c)) return act("bench", *c);
    }
    // 3. Cheats, in hand order
    for (const Card& c : me.hand) {
        if (c.inf().kind != Kind::cheat || !g.cheat_playable(pi, c)) continue;
        if (auto t = cheat_target(g, pi, c)) return act("cheat", c, *t);
    }
    // 4. Stage
    {
        std::optional<Card> best;
        double bv = 0;
        for (const Card& c : me.hand) {
            if (!g.can_play_stage(pi, c)) continue;
            double v = stage_value(g, pi, c.ix);
            if (!best || v > bv) {
                best = c;
                bv = v;
            }
        }
        // A stage replaces the current one only when it gains more than 2: current 9 against 11
        // gives 2 and is skipped.
        double cur = g.stage ? stage_value(g, pi, g.stage->ix) : 0.0;
        if (best && bv - cur > 2) return act("stage", *best);
    }
    // 5. Bit
    if (auto plan = _bit_plan(g, pi)) return act("attach", plan->first, plan->second);
    // 6. Swap
    if (me.active && g.can_retreat(pi)) {
        const Slot& a = *me.active;
        std::optional<int> in;
        for (std::size_t i = 0; i < me.bench.size() && !in; ++i)
            if (_readiness(me.bench[i]) >= 1.0 && me.bench[i].hp_left() > a.hp_left()) in = int(i);
        if (in) {
            const Player& foe = g.p[1 - pi];
            // Weak means the foe's genre hits the active's weakness and it has 40 hp or less left.
            bool weak = foe.active && a.inf().weakness == foe.active->inf().genre && a.hp_left() <= 40;
            if (!usable_attack(g, pi) || (a.hp_left() <= 20 && a.damage > 0) || weak)
                return act("retreat", std::nullopt, *in);
        }
    }
    // 7. Attack (a playable boost first when the attack predicts damage)
    auto [idx, score] = _best_attack(g, pi);
    (void)score;
    if (idx) {
        // A boost is returned alone; the attack follows on the next step of play_turn_fully.
        if (g.predict_damage(pi, *idx) > 0)
            for (const Card& c : me.hand)
                if (c.inf().fx == Fx::boost && g.cheat_playable(pi, c)) return act("cheat", c);
        return act("attack", std::nullopt, *idx);
    }
    // 8. End
    return act("end");
}

void execute(Game& g, int pi, const AiAction& a) {
    // ti is null unless the target holds an int.
    const int* ti = std::get_if<int>(&a.target);
    if (a.kind == "levelup" && a.card && ti) {
        g.level_up(pi, *a.card, *ti);
    } else if (a.kind == "bench" && a.card) {
        g.play_bench(pi, *a.card);
    } else if (a.kind == "cheat" && a.card) {
        g.play_cheat(pi, *a.card, a.target);
    } else if (a.kind == "stage" && a.card) {
        g.play_stage(pi, *a.card);
    } else if (a.kind == "attach" && a.card && ti) {
        g.attach(pi, *a.card, *ti);
    } else if (a.kind == "retreat" && ti) {
        g.retreat(pi, *ti);
    } else if (a.kind == "attack" && ti) {
        g.attack(pi, *ti);
    } else {
        // Any unmatched action, or one missing its card or int target, ends the turn.
        g.end_turn();
    }
}

void setup_place(Game& g, int pi) {
    Player& me = g.p[pi];
    std::vector<Card> lv1;
    for (const Card& c : me.hand)
        if (is_lv(c, 1)) lv1.push_back(c);
    if (lv1.empty()) return;
    std::size_t best = 0;
    for (std::size_t i = 1; i < lv1.size(); ++i)
        if (_sprite_value(lv1[i].inf()) > _sprite_value(lv1[best].inf())) best = i;
    // Removes the card from hand by uid and wraps it in a fresh Slot placed on turn 0.
    auto take = [&](const Card& c) {
        for (std::size_t i = 0; i < me.hand.size(); ++i)
            if (me.hand[i].uid == c.uid) {
                me.hand.erase(me.hand.begin() + std::ptrdiff_t(i));
                break;
            }
        Slot s;
        s.card = c;
        s.turn_placed = 0;
        return s;
    };
    me.active = take(lv1[best]);
    // At most two other level-1 cards go to the bench, in hand order.
    for (std::size_t i = 0; i < lv1.size() && me.bench.size() < 2; ++i)
        if (i != best) me.bench.push_back(take(lv1[i]));
}

int choose_new_active(const Game& g, int pi) {
    const Player& me = g.p[pi];
    const Player& foe = g.p[1 - pi];
    int best = 0;
    double bs = 0;
    for (std::size_t i = 0; i < me.bench.size(); ++i) {
        const Slot& s = me.bench[i];
        // hp_left 50 with readiness 0.5 scores 70; weakness to the foe's genre costs 30, hitting
        // the foe's weakness adds 30.
        double score = s.hp_left() + 40.0 * _readiness(s);
        if (foe.active) {
            if (s.inf().weakness == foe.active->inf().genre) score -= 30;
            if (foe.active->inf().weakness == s.inf().genre) score += 30;
        }
        // The first slot seeds the best; an empty bench returns 0.
        if (i == 0 || score > bs) {
            best = int(i);
            bs = score;
        }
    }
    return best;
}

void play_turn_fully(Game& g, int pi) {
    // The 60-step cap stops a turn whose actions never end it.
    for (int i = 0; i < 60 && g.my_turn(pi); ++i) {
        AiAction a = next_action(g, pi);
        execute(g, pi, a);
        if (a.kind == "attack" || a.kind == "end") break;
    }
}

}  // namespace zt::ai
