#pragma once
// A small board builder for duel tests: a Game in player 0's main phase of turn 3 with
// empty zones, a scripted coin and shuffles that keep the order, and helpers to lay out
// sprites, bits and cards by id.
#include <string>
#include <vector>

#include "duel/engine.hpp"

namespace duel_fixture {

using namespace zt::engine;

// Coins come from a script (true = heads); once it runs out every coin is tails.
// Shuffles keep the order so a test can stack a deck.
class ScriptRng : public DuelRng {
public:
    std::vector<bool> coins;
    std::size_t next = 0;
    int shuffles = 0;
    double uniform() override {
        if (next < coins.size()) return coins[next++] ? 0.25 : 0.75;
        ++next;
        return 0.75;
    }
    void shuffle(std::vector<Card>&) override { ++shuffles; }
};

inline Card make_card(const std::string& cid, bool foil = false) {
    static int uid = 1000000;   // far from the engine's own counter
    Card c;
    c.ix = card_index(cid);
    c.uid = ++uid;
    c.foil = foil;
    return c;
}

// Bit letters as in the catalogue's costs: J B Z Q S.
inline std::string bit_id(char letter) {
    switch (letter) {
    case 'J': return "bit_jump";
    case 'B': return "bit_blast";
    case 'Z': return "bit_brain";
    case 'Q': return "bit_quest";
    default: return "bit_spook";
    }
}

struct Board {
    Game g;
    ScriptRng* rng;

    Board() : g({}, {}, "YOU", "FOE", 4, 1, false, true) {
        auto r = std::make_unique<ScriptRng>();
        rng = r.get();
        g.rng = std::move(r);
        g.phase = "main";
        g.turn = 0;
        g.turn_no = 3;
        g.p[0].turns_taken = 2;
        g.p[1].turns_taken = 1;
    }

    void coins(std::vector<bool> c) {
        rng->coins = std::move(c);
        rng->next = 0;
    }

    static Slot slot(const std::string& cid, int damage, const std::string& bits) {
        Slot s;
        s.card = make_card(cid);
        s.damage = damage;
        for (char b : bits) s.bits.push_back(make_card(bit_id(b)));
        return s;
    }
    Slot& active(int pi, const std::string& cid, int damage = 0, const std::string& bits = "") {
        g.p[pi].active = slot(cid, damage, bits);
        return *g.p[pi].active;
    }
    Slot& bench(int pi, const std::string& cid, int damage = 0, const std::string& bits = "") {
        g.p[pi].bench.push_back(slot(cid, damage, bits));
        return g.p[pi].bench.back();
    }
    Card hand(int pi, const std::string& cid, bool foil = false) {
        g.p[pi].hand.push_back(make_card(cid, foil));
        return g.p[pi].hand.back();
    }
    // Cards listed bottom first: the last one is drawn first.
    void deck(int pi, const std::vector<std::string>& cids) {
        for (const auto& c : cids) g.p[pi].deck.push_back(make_card(c));
    }
    void stage(const std::string& cid, int owner = 0) {
        g.stage = make_card(cid);
        g.stage_owner = owner;
    }
    std::vector<DuelEvent> drain() { return g.take_events(); }
};

// The opening setup: the player picks an active sprite from a hand of a bit, a level-2
// sprite and a level-1 sprite.
inline Board setup_board() {
    Board b;
    b.g.phase = "setup";
    b.g.pending = Pending{"setup_active", 0};
    b.g.turn_no = 0;
    b.hand(0, "bit_jump");
    b.hand(0, "super_plumber");
    b.hand(0, "pipe_plumber");
    b.active(1, "star_fighter");
    return b;
}

inline std::vector<std::string> texts(const std::vector<DuelEvent>& evs) {
    std::vector<std::string> out;
    for (const auto& e : evs)
        if (e.t == "msg") out.push_back(e.text);
    return out;
}

inline std::vector<std::string> types(const std::vector<DuelEvent>& evs) {
    std::vector<std::string> out;
    for (const auto& e : evs) out.push_back(e.t);
    return out;
}

inline int count_type(const std::vector<DuelEvent>& evs, const std::string& t) {
    int n = 0;
    for (const auto& e : evs) n += e.t == t;
    return n;
}

inline const DuelEvent* first_of(const std::vector<DuelEvent>& evs, const std::string& t) {
    for (const auto& e : evs)
        if (e.t == t) return &e;
    return nullptr;
}

inline bool has_text(const std::vector<DuelEvent>& evs, const std::string& text) {
    for (const auto& e : evs)
        if (e.t == "msg" && e.text == text) return true;
    return false;
}

inline std::vector<std::string> cids(const std::vector<Card>& v) {
    std::vector<std::string> out;
    for (const Card& c : v) out.push_back(c.cid());
    return out;
}

}  // namespace duel_fixture
