#pragma once
// The computer opponent: a fixed priority list without randomness or look-ahead. Asked for
// one action at a time, it reads the board through the engine's queries; the same board
// always gives the same answer. It keeps no state between requests.
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "duel/engine.hpp"

namespace zt::ai {

using engine::Card;
using engine::Game;
using engine::Slot;

// kind: "levelup", "bench", "cheat", "stage", "attach", "retreat", "attack" or "end".
// card: the hand card it plays (levelup, bench, cheat, stage, attach).
// target: a slot index (levelup, attach, cheat heal30), a bench index (retreat, cheat
// switch/gust), an attack index (attack), a chosen card (cheat search/revive), or none.
struct AiAction {
    std::string kind;
    std::optional<Card> card;
    std::variant<std::monostate, int, Card> target;
};

AiAction next_action(const Game& game, int pi);
// Carries an action out through the engine; an unrecognised action ends the turn.
void execute(Game& game, int pi, const AiAction& action);
void setup_place(Game& game, int pi);
int choose_new_active(const Game& game, int pi);
// A whole turn without a screen: at most 60 actions, stopping after an attack or an end.
void play_turn_fully(Game& game, int pi);

// Building blocks, exposed for tests.
double _sprite_value(const engine::CardInfo& c);
double _readiness(const Slot& s);
// (attack index or none, score) against `defender` (the opponent's active when null).
std::pair<std::optional<int>, double> _best_attack(const Game& game, int pi, const Slot* defender = nullptr);
// (bit card, slot index) or none.
std::optional<std::pair<Card, int>> _bit_plan(const Game& game, int pi);
double stage_value(const Game& game, int pi, int stage_ix);

}  // namespace zt::ai
