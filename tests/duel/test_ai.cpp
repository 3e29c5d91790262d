#include <gtest/gtest.h>

#include "duel/ai.hpp"
#include "duel/duel_fixture.hpp"

using namespace duel_fixture;
using zt::ai::AiAction;
using zt::ai::next_action;

namespace {

// A board on the computer's turn (player 1), its second turn of its own.
Board ai_board() {
    Board b;
    b.g.turn = 1;
    b.g.turn_no = 4;
    b.g.p[1].turns_taken = 2;
    return b;
}

int target_int(const AiAction& a) { return std::get<int>(a.target); }

TEST(AiValues, SpriteValueAndReadiness) {
    // hp + best printed damage - 10 x length of the first attack's cost
    EXPECT_EQ(zt::ai::_sprite_value(info(card_index("pipe_plumber"))), 60 + 30 - 10);
    EXPECT_EQ(zt::ai::_sprite_value(info(card_index("super_plumber"))), 100 + 80 - 20);
    EXPECT_EQ(zt::ai::_sprite_value(info(card_index("potion"))), 0);
    Slot s = Board::slot("pipe_plumber", 0, "");
    EXPECT_EQ(zt::ai::_readiness(s), 0.0);
    s = Board::slot("super_plumber", 0, "J");   // Star Rush JJ half paid, Ground Pound 1 of 4
    EXPECT_EQ(zt::ai::_readiness(s), 0.5);
    s = Board::slot("super_plumber", 0, "JJ");
    EXPECT_EQ(zt::ai::_readiness(s), 1.0);
}

TEST(AiSetup, SeatsTheBestAsActiveAndTwoOthersOnTheBench) {
    Board b;
    for (const char* c : {"speed_spike", "bit_jump", "barrel_ape", "pipe_plumber", "sword_elf", "blob_slime"})
        b.hand(1, c);
    zt::ai::setup_place(b.g, 1);
    // barrel_ape: 80 + 60 - 20 = 120 beats the others
    EXPECT_EQ(b.g.p[1].active->card.cid(), "barrel_ape");
    EXPECT_EQ(b.g.p[1].bench[0].card.cid(), "speed_spike");
    EXPECT_EQ(b.g.p[1].bench[1].card.cid(), "pipe_plumber");
    EXPECT_EQ(cids(b.g.p[1].hand), (std::vector<std::string>{"bit_jump", "sword_elf", "blob_slime"}));
    EXPECT_TRUE(b.g.events.empty());
}

TEST(AiRules, LevelUpFirstInHandAndActiveBeforeBench) {
    Board b = ai_board();
    b.active(1, "sword_elf");
    b.bench(1, "blob_slime");
    b.bench(1, "sword_elf");
    Card king = b.hand(1, "king_slime");
    b.hand(1, "hero_legend");
    AiAction a = next_action(b.g, 1);
    EXPECT_EQ(a.kind, "levelup");
    EXPECT_EQ(a.card->uid, king.uid);
    EXPECT_EQ(target_int(a), 0);
    b.g.p[1].hand.erase(b.g.p[1].hand.begin());
    a = next_action(b.g, 1);
    EXPECT_EQ(a.card->cid(), "hero_legend");
    EXPECT_EQ(target_int(a), -1);   // both the active and bench place 1 qualify
}

TEST(AiRules, BoostBeforeAnAttackThatPredictsDamage) {
    Board b = ai_board();
    b.active(1, "pipe_plumber", 0, "JJ");
    b.active(0, "minotaur");
    Card pellet = b.hand(1, "power_pellet");
    AiAction a = next_action(b.g, 1);
    EXPECT_EQ(a.kind, "cheat");
    EXPECT_EQ(a.card->uid, pellet.uid);
    zt::ai::execute(b.g, 1, a);
    a = next_action(b.g, 1);
    EXPECT_EQ(a.kind, "attack");
    EXPECT_EQ(target_int(a), 1);

    // Rebuild predicts 0: the pellet stays and the attack comes at once.
    Board c = ai_board();
    c.active(1, "bone_rattler", 30, "S");
    c.active(0, "minotaur");
    c.hand(1, "power_pellet");
    a = next_action(c.g, 1);
    EXPECT_EQ(a.kind, "attack");
    EXPECT_EQ(target_int(a), 1);
}

TEST(AiRules, HealAimsAtTheActiveFirst) {
    Board b = ai_board();
    b.active(1, "pipe_plumber", 30);
    b.bench(1, "barrel_ape", 70);
    b.active(0, "minotaur");
    b.hand(1, "potion");
    AiAction a = next_action(b.g, 1);
    EXPECT_EQ(a.kind, "cheat");
    EXPECT_EQ(target_int(a), -1);
    b.g.p[1].active->damage = 20;
    a = next_action(b.g, 1);
    EXPECT_EQ(target_int(a), 0);
}

TEST(AiRules, SwapsToAReadyBenchSpriteWhenItCannotAttack) {
    Board b = ai_board();
    b.active(1, "barrel_ape", 0, "QQQ");   // swap 3, nothing payable
    b.bench(1, "sword_elf", 0, "Q");         // ready but fewer hp left than the ape
    b.bench(1, "minotaur", 0, "QQQ");        // ready, 90 left
    b.active(0, "minotaur");
    AiAction a = next_action(b.g, 1);
    EXPECT_EQ(a.kind, "retreat");
    EXPECT_EQ(target_int(a), 1);
    // With nothing to do the answer is "end", which execute turns into end_turn.
    Board c = ai_board();
    c.active(1, "pipe_plumber");
    c.active(0, "minotaur");
    a = next_action(c.g, 1);
    EXPECT_EQ(a.kind, "end");
    zt::ai::execute(c.g, 1, a);
    EXPECT_EQ(c.g.phase, "switch");
    zt::ai::execute(c.g, 1, AiAction{"dance", std::nullopt, {}});   // unknown: ends the turn (no-op now)
    EXPECT_EQ(c.g.phase, "switch");
}

TEST(AiRules, ChooseNewActiveWeighsWeakness) {
    Board b = ai_board();
    b.active(0, "pipe_plumber");             // JUMP: weak to QUEST, beats BLAST
    b.bench(1, "star_fighter");              // 50 - 30
    b.bench(1, "blob_slime", 0);             // 40 + 30
    b.bench(1, "speed_spike");               // 50
    EXPECT_EQ(zt::ai::choose_new_active(b.g, 1), 1);
    Board c = ai_board();
    c.bench(1, "speed_spike");
    c.bench(1, "kart_racer");                // equal scores: the lower index
    EXPECT_EQ(zt::ai::choose_new_active(c.g, 1), 0);
}

TEST(AiRules, BitPlanAndStages) {
    Board b = ai_board();
    b.active(1, "pipe_plumber", 0, "J");
    b.bench(1, "star_fighter");
    b.active(0, "minotaur");
    b.hand(1, "bit_blast");
    Card j = b.hand(1, "bit_jump");
    auto plan = zt::ai::_bit_plan(b.g, 1);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->first.uid, j.uid);   // Fireball needs a JUMP
    EXPECT_EQ(plan->second, -1);
    b.g.p[1].hand.pop_back();
    plan = zt::ai::_bit_plan(b.g, 1);    // no JUMP in hand: the fighter takes the BLAST
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->second, 0);
    b.g.p[1].bit_attached = true;
    EXPECT_FALSE(zt::ai::_bit_plan(b.g, 1));

    // Lava favours a JUMP side against a non-JUMP foe: 10 + 1 beats nothing by more than 2.
    Board c = ai_board();
    c.active(1, "pipe_plumber");
    c.active(0, "minotaur");
    Card lava = c.hand(1, "lava_level");
    c.hand(1, "boss_arena");
    EXPECT_EQ(zt::ai::stage_value(c.g, 1, lava.ix), 11.0);
    AiAction a = next_action(c.g, 1);
    EXPECT_EQ(a.kind, "stage");
    EXPECT_EQ(a.card->uid, lava.uid);
    c.g.p[1].active.reset();   // a missing active gives nothing
    EXPECT_EQ(zt::ai::stage_value(c.g, 1, stages().low_gravity), 0.0);
}

TEST(AiRules, GustWhenABenchedFoeCanBeKnockedOut) {
    Board b = ai_board();
    b.active(1, "pipe_plumber", 0, "JJ");
    b.active(0, "minotaur");
    b.bench(0, "sword_elf");
    b.bench(0, "star_fighter", 20);   // Fireball 30 + weakness 20 >= 30 left
    b.hand(1, "tractor_beam");
    AiAction a = next_action(b.g, 1);
    EXPECT_EQ(a.kind, "cheat");
    EXPECT_EQ(target_int(a), 1);
}

TEST(AiRules, PlayTurnFullyStopsAfterTheAttack) {
    Board b = ai_board();
    b.active(1, "pipe_plumber", 0, "J");
    b.active(0, "minotaur");
    b.hand(1, "bit_jump");
    b.hand(1, "sword_elf");
    zt::ai::play_turn_fully(b.g, 1);
    auto ev = b.drain();
    EXPECT_EQ(types(ev), (std::vector<std::string>{"place", "msg", "attach", "msg", "attack", "dmg", "msg"}));
    EXPECT_EQ(b.g.phase, "attacked");
}

}  // namespace
