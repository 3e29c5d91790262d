/*
 * Checks the duel engine's rules through the Board fixture: costs, setup and turn flow,
 * knock-outs, end-of-turn effects, actions, cheats, damage and the board snapshots that records
 * carry. Most tests build a board, call one engine method, drain the records it emitted, and
 * compare texts, types, fields and the board afterwards. The last section plays thousands of whole
 * duels between random and odd decks, checking the board's invariants after every engine call.
 * That section also requires that the same seeds always produce the same serialised stream of
 * records.
 */
#include <gtest/gtest.h>

#include "duel/duel_fixture.hpp"

using namespace duel_fixture;

namespace {

// ---- Costs ----------------------------------------------------------------------------

TEST(EngineCost, CanPayAndMissing) {
    // One cost case: the bits held, the cost, and exactly what missing_for must report as still
    // unpaid.
    struct Row {
        std::vector<std::string> have, cost, missing;
    };
    // Named costs are matched before ANY, and the missing list follows the cost's order. For QUEST
    // against JUMP, ANY, ANY, the JUMP finds no bit, the QUEST pays one ANY, and JUMP and ANY
    // remain.
    const Row rows[] = {
        {{}, {}, {}},
        {{"JUMP"}, {"JUMP"}, {}},
        {{"BLAST"}, {"JUMP"}, {"JUMP"}},
        {{"JUMP", "JUMP"}, {"JUMP", "ANY"}, {}},
        {{"JUMP"}, {"JUMP", "ANY"}, {"ANY"}},
        // Named genres are taken first, so the ANY cannot steal the JUMP.
        {{"JUMP", "BLAST"}, {"ANY", "JUMP"}, {}},
        {{"BLAST", "BLAST"}, {"JUMP", "JUMP", "ANY"}, {"JUMP", "JUMP"}},
        {{"QUEST"}, {"JUMP", "ANY", "ANY"}, {"JUMP", "ANY"}},
        {{}, {"ANY", "ANY"}, {"ANY", "ANY"}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(missing_for(r.have, r.cost), r.missing);
        // can_pay must agree with missing_for: it succeeds exactly when nothing is missing.
        EXPECT_EQ(can_pay(r.have, r.cost), r.missing.empty());
    }
}

// ---- Setup and flow -------------------------------------------------------------------

TEST(EngineSetup, DealsShufflesAndAsksTheHuman) {
    // Each deck holds 24 bits followed by six plumbers at the back.
    std::vector<std::string> deck(24, "bit_jump");
    for (int i = 0; i < 6; ++i) deck.push_back("pipe_plumber");   // drawn first: top is the back
    Game g(deck, deck, "ANN", "BOB", 4, 7);
    // The game's generator is replaced before setup, so the test can count shuffles and script
    // coin results.
    auto r = std::make_unique<ScriptRng>();
    ScriptRng* rng = r.get();
    g.rng = std::move(r);
    g.setup();
    // Setup shuffles exactly twice here, and deals each player six cards.
    EXPECT_EQ(rng->shuffles, 2);
    EXPECT_EQ(g.p[0].hand.size(), 6u);
    ASSERT_TRUE(g.pending);
    // The human is left to choose an active sprite, while the computer has already placed one
    // active and two benched sprites from its six. That leaves it three cards, and no record has
    // been emitted yet.
    EXPECT_EQ(*g.pending, (Pending{"setup_active", 0}));
    // The computer seated its active and two benched sprites, emitting nothing.
    EXPECT_TRUE(g.p[1].active);
    EXPECT_EQ(g.p[1].bench.size(), 2u);
    EXPECT_EQ(g.p[1].hand.size(), 3u);
    EXPECT_TRUE(g.events.empty());
    rng->coins = {false};   // tails: the computer goes first
    // Hand index 2 becomes the active sprite, so the hand drops from six to five; the coin flip
    // and the first turn follow inside this call.
    g.setup_choose_active(0, 2);
    EXPECT_EQ(g.p[0].hand.size(), 5u);
    auto ev = g.take_events();
    EXPECT_EQ(texts(ev), (std::vector<std::string>{"Flipping a coin to see who goes first...", "BOB will go first!"}));
    // Only msg records carry text, so the two texts line up with the first and third types.
    EXPECT_EQ(types(ev), (std::vector<std::string>{"msg", "coin", "msg", "turn", "draw"}));
    EXPECT_EQ(g.turn, 1);
    EXPECT_EQ(g.turn_no, 1);
    EXPECT_EQ(g.p[1].turns_taken, 1);
    EXPECT_FALSE(g.pending);
    // Turn 1: no attack for the first player.
    EXPECT_FALSE(g.can_attack(1, 0));
    EXPECT_EQ(g.attack_block_reason(1, 0), "The first player can't attack on turn 1.");
    // The second player's first turn is turn 2, where attacking is only a matter of bits.
    g.end_turn();
    g.advance();
    EXPECT_EQ(g.turn, 0);
    EXPECT_EQ(g.turn_no, 2);
    EXPECT_EQ(g.p[0].turns_taken, 1);
    EXPECT_EQ(g.attack_block_reason(0, 0), "Not enough bits attached.");
    // Moving one deck card onto the active sprite is enough, so the only thing that blocked the
    // attack was bits.
    g.p[0].active->bits.push_back(g.p[0].deck.front());
    g.p[0].deck.erase(g.p[0].deck.begin());
    EXPECT_TRUE(g.can_attack(0, 0));
    EXPECT_EQ(g.attack_block_reason(0, 0), "");
}

// No deck holds a Lv1 sprite, so each player re-deals and reshuffles 21 times. That gives 42
// messages: ANN's 21 first (index 0), then BOB's (index 21).
TEST(EngineSetup, GivesUpAfterTwentyOneDealsWithoutLv1) {
    std::vector<std::string> deck(10, "bit_blast");
    Game g(deck, deck, "ANN", "BOB", 4, 3);
    g.setup();
    auto ev = g.take_events();
    EXPECT_EQ(count_type(ev, "msg"), 42);
    EXPECT_EQ(ev[0].text, "ANN had no Lv1 sprites. Reshuffling!");
    EXPECT_EQ(ev[21].text, "BOB had no Lv1 sprites. Reshuffling!");
    // After giving up, the cards go back: the hand is empty and all ten cards are in the deck.
    // Neither side has an active sprite, and the setup choice still waits.
    EXPECT_TRUE(g.p[0].hand.empty());
    EXPECT_EQ(g.p[0].deck.size(), 10u);
    EXPECT_FALSE(g.p[1].active);
    ASSERT_TRUE(g.pending);
    // Conceding is the way out of that wait: it records the forfeit, names BOB the winner and
    // clears the pending choice.
    g.concede(0);
    ev = g.take_events();
    EXPECT_EQ(texts(ev), (std::vector<std::string>{"ANN forfeits the duel!"}));
    EXPECT_EQ(g.winner, 1);
    EXPECT_EQ(g.win_reason, "forfeit");
    EXPECT_FALSE(g.pending);
}

TEST(EngineSetup, HoloCopiesAreTheFirstOfEachIdInDeckOrder) {
    // The map asks for holo copies: two plumbers and one jump bit for player 0's deck only.
    Game g({"pipe_plumber", "bit_jump", "pipe_plumber", "pipe_plumber", "bit_jump"}, {"star_fighter"}, "A", "B", 4, 1,
           false, true, {{"pipe_plumber", 2}, {"bit_jump", 1}});
    std::vector<bool> foils;
    for (const Card& c : g.p[0].deck) foils.push_back(c.foil);
    // Foil goes to the first two plumbers (positions 0 and 2) and the first bit (position 1) in
    // deck order. The third plumber and second bit stay plain.
    EXPECT_EQ(foils, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FALSE(g.p[1].deck[0].foil);
    // Player 0's cards are numbered before player 1's.
    EXPECT_LT(g.p[0].deck.back().uid, g.p[1].deck[0].uid);
}

// With the phase at "switch", advance starts the next turn. Player 1 draws its one card; Bonus
// Round's extra draw then finds an empty deck and emits nothing.
TEST(EngineTurns, DeckOutAndBonusRound) {
    Board b;
    b.active(0, "pipe_plumber");
    b.active(1, "star_fighter");
    b.stage("bonus_round");
    b.deck(1, {"bit_blast"});
    b.g.phase = "switch";
    b.g.advance();   // player 1's turn: one card, the extra draw finds nothing
    auto ev = b.drain();
    EXPECT_EQ(types(ev), (std::vector<std::string>{"turn", "draw"}));
    EXPECT_EQ(b.g.p[1].hand.size(), 1u);
    b.g.end_turn();
    // Player 0 begins its turn with an empty deck and loses at once, with "win" as the last
    // record.
    b.g.advance();   // player 0 has no deck
    ev = b.drain();
    EXPECT_TRUE(has_text(ev, "YOU has no cards left to draw!"));
    EXPECT_EQ(b.g.winner, 1);
    EXPECT_EQ(b.g.win_reason, "deck out");
    EXPECT_EQ(ev.back().t, "win");
    // Nothing moves once the duel is over.
    b.g.advance();
    b.g.end_turn();
    b.g.concede(0);
    EXPECT_TRUE(b.g.events.empty());
}

TEST(EngineTurns, BonusRoundExtraDrawIsAnnounced) {
    Board b;
    b.active(0, "pipe_plumber");
    b.active(1, "star_fighter");
    b.stage("bonus_round");
    b.deck(1, {"bit_blast", "bit_blast", "bit_blast"});
    b.g.phase = "switch";
    // With cards to spare, the Bonus Round's extra draw happens and is announced after both draws.
    // The turn number and turn count follow from the fixture's starting turn.
    b.g.advance();
    auto ev = b.drain();
    EXPECT_EQ(types(ev), (std::vector<std::string>{"turn", "draw", "draw", "msg"}));
    EXPECT_EQ(ev.back().text, "Bonus Round! FOE draws an extra card.");
    EXPECT_EQ(b.g.turn_no, 4);
    EXPECT_EQ(b.g.p[1].turns_taken, 2);
}

// ---- Knock-outs -----------------------------------------------------------------------

TEST(EngineKos, TiesFavourThePlayerOnTurn) {
    {   // both reach the prize count in one check
        // One prize each. Both actives are knocked out with a benched sprite behind them, so both
        // players reach the prize count in the same check, and the player on turn, 0, wins.
        Board b;
        b.g.prizes = 1;
        b.active(0, "pipe_plumber", 60);
        b.bench(0, "pipe_plumber");
        b.active(1, "star_fighter", 50);
        b.bench(1, "star_fighter");
        b.g.check_kos();
        EXPECT_EQ(b.g.winner, 0);
        EXPECT_EQ(b.g.win_reason, "kos");
    }
    {   // both run out of sprites: the other player is tested first and loses
        // No benches, so both sides lose their last sprite. Player 1 is tested first and loses, so
        // player 0's "no sprites" message is never emitted.
        Board b;
        b.active(0, "pipe_plumber", 60);
        b.active(1, "star_fighter", 50);
        b.g.check_kos();
        auto ev = b.drain();
        EXPECT_EQ(b.g.winner, 0);
        EXPECT_EQ(b.g.win_reason, "no sprites");
        EXPECT_TRUE(has_text(ev, "FOE has no sprites left!"));
        EXPECT_FALSE(has_text(ev, "YOU has no sprites left!"));
        EXPECT_EQ(ev.back().t, "win");
    }
}

TEST(EngineKos, EndureHangsOnOnce) {
    Board b;
    b.active(0, "pipe_plumber");
    // 200 damage would knock Phantom Cat out. Nine Lives instead sets its damage to 50, leaving 10
    // HP, and marks it endured.
    b.active(1, "phantom_cat", 200);
    b.bench(1, "star_fighter");
    b.g.check_kos();
    auto ev = b.drain();
    EXPECT_EQ(b.g.p[1].active->damage, 50);
    EXPECT_TRUE(b.g.p[1].active->endured);
    EXPECT_EQ(types(ev), (std::vector<std::string>{"ability", "msg"}));
    EXPECT_EQ(ev[0].name, "Nine Lives");
    EXPECT_EQ(ev[1].text, "Nine Lives! Phantom Cat hangs on with 10 HP!");
    // Reaching 60 damage a second time is a knock-out, because endured is already set.
    b.g.p[1].active->damage = 60;
    b.g.check_kos();
    ev = b.drain();
    EXPECT_TRUE(has_text(ev, "FOE's Phantom Cat was knocked out!"));
    EXPECT_EQ(b.g.p[0].kos, 1);
}

TEST(EngineKos, KnockedOutCardsGoToDiscardInOrder) {
    Board b;
    b.active(0, "pipe_plumber");
    // Level 2 over a plumber, with bits J then B attached.
    Slot& s = b.active(1, "super_plumber", 100, "JB");
    s.under.push_back(make_card("pipe_plumber"));
    b.bench(1, "star_fighter");
    b.g.check_kos();
    auto ev = b.drain();
    // Discard order is the top card, then the cards under it, then the bits in attached order.
    EXPECT_EQ(cids(b.g.p[1].discard),
              (std::vector<std::string>{"super_plumber", "pipe_plumber", "bit_jump", "bit_blast"}));
    // The ko record names the owner (1), the scorer (0), the place (-1) and the top card's id.
    const DuelEvent* ko = first_of(ev, "ko");
    ASSERT_TRUE(ko);
    EXPECT_EQ(ko->pi, 1);
    EXPECT_EQ(ko->scorer, 0);
    EXPECT_EQ(ko->slot, -1);
    EXPECT_EQ(ko->cid, "super_plumber");
    // The computer promoted its only benched sprite at once.
    EXPECT_TRUE(b.g.p[1].active);
    EXPECT_TRUE(has_text(ev, "FOE sends out Star Fighter!"));
    // Message, removal, then the record: the ko snapshot no longer shows the sprite.
    EXPECT_EQ(ev[0].text, "FOE's Super Plumber was knocked out!");
    EXPECT_TRUE(ev[0].snap.p[1].active);
    EXPECT_FALSE(ko->snap.p[1].active);
}

TEST(EngineKos, BenchKnockOutsReportTheIndexJustBeforeRemoval) {
    Board b;
    // Bench order is pod, fighter, pod. The active is reported first, then each fallen benched
    // sprite at its index at that moment, which shifts as earlier ones leave.
    b.active(0, "hyper_spike", 0, "JJJ");
    b.active(1, "star_fighter");
    b.bench(1, "option_pod", 20);
    b.bench(1, "star_fighter");
    b.bench(1, "option_pod", 20);
    b.g.attack(0, 1);   // Chaos Spin: 30 to the active, 10 to each benched sprite
    auto ev = b.drain();
    std::vector<int> slots;
    for (const auto& e : ev)
        if (e.t == "ko") slots.push_back(*e.slot);
    // The fighter that stayed on the bench is promoted, so player 1 ends with that sprite active
    // and an empty bench.
    EXPECT_EQ(slots, (std::vector<int>{-1, 0, 1}));   // the second pod had moved up to place 1
    EXPECT_EQ(b.g.p[0].kos, 3);
    EXPECT_TRUE(b.g.p[1].bench.empty());
    EXPECT_EQ(b.g.p[1].active->card.cid(), "star_fighter");
}

TEST(EngineKos, BothActivesFallComputerPromotesHumanIsAsked) {
    Board b;
    b.active(0, "pipe_plumber", 0, "JJJ");
    b.bench(0, "speed_spike");
    b.active(1, "mine_sweeper", 40);   // thorns 20
    b.bench(1, "star_fighter");
    // 40 damage on the plumber means the sweeper's 20 thorns finish it.
    b.g.p[0].active->damage = 40;
    b.g.attack(0, 1);   // Fireball 30 knocks out the sweeper, thorns knock out the plumber
    auto ev = b.drain();
    EXPECT_EQ(b.g.p[0].kos, 1);
    EXPECT_EQ(b.g.p[1].kos, 1);
    // The attacker's owner (on turn) is checked second.
    std::vector<int> owners;
    for (const auto& e : ev)
        if (e.t == "ko") owners.push_back(e.pi);
    // The defender's owner, player 1, is checked and knocked out first, then the attacker's owner.
    EXPECT_EQ(owners, (std::vector<int>{1, 0}));
    // The computer promotes at once, while the human gets a choose_active wait, and the phase
    // stays "attacked".
    EXPECT_TRUE(b.g.p[1].active);
    ASSERT_TRUE(b.g.pending);
    EXPECT_EQ(*b.g.pending, (Pending{"choose_active", 0}));
    EXPECT_EQ(b.g.phase, "attacked");
    // No record emerges while a choice is pending.
    b.g.advance();   // frozen while a choice waits
    EXPECT_TRUE(b.g.events.empty());
    // Conceding during the wait clears it and ends the duel.
    b.g.concede(0);
    EXPECT_FALSE(b.g.pending);
    EXPECT_EQ(b.g.winner, 1);
}

TEST(EngineKos, PromotedSpriteKeepsItsTurnPlaced) {
    Board b;
    b.active(0, "pipe_plumber");
    b.active(1, "star_fighter", 50);
    Slot& bs = b.bench(1, "pixel_invader");
    // Promotion moves the benched slot to the active place unchanged, so its turn_placed of 3
    // carries over.
    bs.turn_placed = 3;
    b.g.check_kos();
    EXPECT_EQ(b.g.p[1].active->turn_placed, 3);
}

// ---- End of turn ----------------------------------------------------------------------

TEST(EngineEndTurn, BugLavaCurseSavePointMedicInOrder) {
    Board b;
    b.stage("lava_level");
    // Healer Cleric at 30 damage with a bug, Will-o-Wisp on the bench, Lava Level in play.
    Slot& a0 = b.active(0, "healer_cleric", 30);
    a0.status = ST_BUG;
    b.bench(0, "wisp_lantern");
    b.active(1, "pipe_plumber", 10);
    b.bench(1, "star_fighter");
    b.g.end_turn();
    auto ev = b.drain();
    // End of turn runs in this order: the bug's 10, then the lava on both actives, then
    // Will-o-Wisp's 10 to the foe's active, then Cure's heal of 20.
    EXPECT_EQ(texts(ev), (std::vector<std::string>{
                             "Healer Cleric takes 10 from its BUG!",
                             "The lava scorches the active sprites!",
                             "Will-o-Wisp! Pipe Plumber takes 10 damage.",
                             "Healer Cleric used Cure! Healer Cleric healed 20.",
                         }));
    EXPECT_EQ(b.g.p[0].active->damage, 30);   // 30 + bug 10 + lava 10 - cure 20; the plumber is JUMP: no lava
    // The foe's plumber goes 10 + Wisp 10 = 20, since lava spares it.
    EXPECT_EQ(b.g.p[1].active->damage, 20);
    // Once these effects finish, end_turn leaves the phase at "switch".
    EXPECT_EQ(b.g.phase, "switch");
}

TEST(EngineEndTurn, SavePointSkipsAFallenSpriteAndCurseNeedsATarget) {
    Board b;
    b.stage("save_point");
    // 60 damage is a knock-out at the end-of-turn check.
    b.active(0, "pipe_plumber", 60);
    b.bench(0, "wisp_lantern");
    // Player 1 has only a benched sprite, so Will-o-Wisp has no active sprite to hit.
    b.g.p[1].bench.push_back(Board::slot("star_fighter", 0, ""));   // no active sprite
    b.g.end_turn();
    auto ev = b.drain();
    // No heal and no ability record: Save Point does not heal the fallen sprite, and the curse
    // never fires without a target.
    EXPECT_EQ(count_type(ev, "heal"), 0);
    EXPECT_EQ(count_type(ev, "ability"), 0);
    EXPECT_TRUE(has_text(ev, "YOU's Pipe Plumber was knocked out!"));
}

TEST(EngineEndTurn, StunLastsThroughTheOwnersNextTurn) {
    Board b;
    b.active(0, "galaxy_bug", 0, "BB");
    b.active(1, "dungeon_knight", 0, "QQQQ");
    b.bench(1, "sword_elf");
    b.deck(1, {"bit_quest", "bit_quest"});
    b.deck(0, {"bit_blast", "bit_blast"});
    // The scripted heads makes Tractor Beam's stun land.
    b.coins({true});
    b.g.attack(0, 1);   // Tractor Beam: heads stuns the knight
    EXPECT_TRUE(b.g.p[1].active->has(ST_STUN));
    // The first advance ends player 0's turn. The stun survives because its owner has not yet
    // taken a turn with it.
    b.g.advance();   // end of player 0's turn: the knight's owner is not on turn
    EXPECT_TRUE(b.g.p[1].active->has(ST_STUN));
    b.g.advance();   // player 1's turn
    EXPECT_FALSE(b.g.can_attack(1, 0));
    EXPECT_FALSE(b.g.can_retreat(1));
    EXPECT_EQ(b.g.attack_block_reason(1, 0), "Dungeon Knight is STUNNED and can't attack!");
    EXPECT_EQ(b.g.retreat_block_reason(1), "Dungeon Knight is STUNNED!");
    b.drain();
    // At the end of its owner's turn, the stun is removed without a status record.
    b.g.end_turn();
    EXPECT_FALSE(b.g.p[1].active->has(ST_STUN));
    EXPECT_EQ(count_type(b.drain(), "status"), 0);   // wearing off is silent
}

// ---- Actions --------------------------------------------------------------------------

TEST(EngineActions, BenchFillsTheActiveSpotAndEnterDraw) {
    Board b;
    // Three cards in the deck, so the entry draw of 2 can happen.
    b.deck(0, {"bit_quest", "bit_quest", "bit_quest"});
    Card m = b.hand(0, "mimic_chest");
    ASSERT_TRUE(b.g.can_bench(0, m));
    // With no active sprite, a benched card fills the active place. Its entry ability then draws
    // 2, and turn_placed takes the current turn, 3.
    b.g.play_bench(0, m);
    auto ev = b.drain();
    EXPECT_EQ(types(ev), (std::vector<std::string>{"place", "msg", "ability", "msg", "draw"}));
    EXPECT_EQ(ev[0].slot, -1);
    EXPECT_EQ(ev[1].text, "YOU put Mimic Chest on the bench.");
    EXPECT_EQ(ev[3].text, "Loot! YOU draws 2 cards.");
    EXPECT_EQ(ev[4].n, 2);
    EXPECT_EQ(b.g.p[0].active->turn_placed, 3);
    // Three benched sprites make the bench full, so no further sprite can be benched.
    for (int i = 0; i < 3; ++i) b.bench(0, "sword_elf");
    EXPECT_FALSE(b.g.can_bench(0, b.hand(0, "sword_elf")));
    EXPECT_FALSE(b.g.can_bench(0, b.hand(0, "king_slime")));
}

TEST(EngineActions, LevelUpRules) {
    Board b;
    Slot& a = b.active(0, "blob_slime", 20, "Q");
    a.status = ST_BUG;
    Slot& fresh = b.bench(0, "blob_slime");
    // A sprite placed this turn cannot be levelled, so the targets are the active (-1) and bench
    // index 1 only.
    fresh.turn_placed = 3;   // benched this turn
    b.bench(0, "blob_slime");
    Card k = b.hand(0, "king_slime");
    EXPECT_EQ(b.g.levelup_targets(0, k), (std::vector<int>{-1, 1}));
    // With turns_taken at 1, no target is offered at all.
    b.g.p[0].turns_taken = 1;
    EXPECT_TRUE(b.g.levelup_targets(0, k).empty());
    b.g.p[0].turns_taken = 2;
    b.g.level_up(0, k, -1);
    auto ev = b.drain();
    EXPECT_EQ(texts(ev), (std::vector<std::string>{"Blob Slime leveled up into King Slime!"}));
    // Levelling puts the new card on top and the old one under it. Damage and bits carry over, and
    // status is cleared.
    const Slot& s = *b.g.p[0].active;
    EXPECT_EQ(s.card.cid(), "king_slime");
    EXPECT_EQ(cids(s.under), (std::vector<std::string>{"blob_slime"}));
    EXPECT_EQ(s.damage, 20);
    EXPECT_EQ(s.bits.size(), 1u);
    EXPECT_EQ(s.status, 0);
    // A levelled sprite is no longer a target.
    EXPECT_EQ(b.g.levelup_targets(0, b.hand(0, "king_slime")), (std::vector<int>{1}));
}

TEST(EngineActions, HandCardsAreMovedByUid) {
    Board b;
    b.active(0, "pipe_plumber");
    Card plain = b.hand(0, "bit_jump");
    // Two equal bits: the holo one (uid-matched) is attached, and the plain one stays in hand.
    Card holo = b.hand(0, "bit_jump", true);
    b.g.attach(0, holo, -1);
    ASSERT_EQ(b.g.p[0].hand.size(), 1u);
    EXPECT_EQ(b.g.p[0].hand[0].uid, plain.uid);
    EXPECT_TRUE(b.g.p[0].active->bits[0].foil);
    // One attach per turn, so the plain bit is now refused.
    EXPECT_FALSE(b.g.can_attach(0, plain));
    auto ev = b.drain();
    // The attach record carries the bit's genre; its message follows.
    EXPECT_EQ(ev[0].genre, "JUMP");
    EXPECT_EQ(ev[1].text, "YOU attached a Jump Bit to Pipe Plumber.");
}

TEST(EngineActions, AttachDrawDrawsOne) {
    Board b;
    // Dino Pal's Egg Stash draws one card when a bit is attached to it, after the attach record
    // and message.
    b.active(0, "dino_pal");
    b.deck(0, {"bit_jump"});
    b.g.attach(0, b.hand(0, "bit_jump"), -1);
    auto ev = b.drain();
    EXPECT_EQ(types(ev), (std::vector<std::string>{"attach", "msg", "ability", "msg", "draw"}));
    EXPECT_EQ(ev[3].text, "Egg Stash! YOU draws a card.");
}

TEST(EngineActions, RetreatPaysLastBitsFirstAndLowGravityIsFree) {
    Board b;
    // Retreat pays from the last bit attached: a cost of 2 with Q, J, B discards B then J and
    // keeps Q.
    Slot& a = b.active(0, "dungeon_knight", 0, "QJB");   // swap cost 2
    a.status = ST_GLITCH;
    b.bench(0, "sword_elf");
    b.bench(0, "blob_slime");
    ASSERT_TRUE(b.g.can_retreat(0));
    b.g.retreat(0, 0);
    auto ev = b.drain();
    EXPECT_EQ(types(ev), (std::vector<std::string>{"swap", "msg"}));
    EXPECT_EQ(ev[1].text, "YOU swapped Dungeon Knight for Sword Elf!");
    EXPECT_EQ(cids(b.g.p[0].discard), (std::vector<std::string>{"bit_blast", "bit_jump"}));
    // The old active goes to the back of the bench with its glitch cleared. The chosen benched
    // sprite leaves index 0, so the slime moves up into it.
    EXPECT_EQ(b.g.p[0].bench.back().card.cid(), "dungeon_knight");
    EXPECT_EQ(b.g.p[0].bench.back().status, 0);
    EXPECT_EQ(b.g.p[0].bench[0].card.cid(), "blob_slime");
    EXPECT_EQ(b.g.retreat_block_reason(0), "You already swapped this turn.");

    Board c;
    // A retreat cost of 3 with nothing attached is refused, and Low Gravity makes the cost 0.
    c.active(0, "barrel_ape");   // swap cost 3, no bits
    c.bench(0, "sword_elf");
    EXPECT_FALSE(c.g.can_retreat(0));
    EXPECT_EQ(c.g.retreat_block_reason(0), "Swapping needs 3 bit(s) attached.");
    c.stage("low_gravity");
    EXPECT_TRUE(c.g.can_retreat(0));
    EXPECT_EQ(c.g.retreat_cost(*c.g.p[0].active), 0);
    c.g.p[0].bench.clear();
    // With the bench emptied, the missing-bench reason is reported.
    EXPECT_EQ(c.g.retreat_block_reason(0), "You have no benched sprites.");
}

TEST(EngineActions, StagesReplaceEachOther) {
    Board b;
    // Lava Level owned by player 1 is in play.
    b.stage("lava_level", 1);
    Card lava = b.hand(0, "lava_level");
    EXPECT_FALSE(b.g.can_play_stage(0, lava));
    EXPECT_EQ(b.g.stage_block_reason(0, lava), "Lava Level is already in play.");
    Card hall = b.hand(0, "haunted_hall", true);
    // Replacing a stage sends the old one to its owner's discard, not the player's. The new
    // stage's foil shows in both the record and its snapshot.
    b.g.play_stage(0, hall);
    auto ev = b.drain();
    EXPECT_EQ(texts(ev), (std::vector<std::string>{"Lava Level was replaced.", "YOU set the stage: Haunted Hall!"}));
    EXPECT_EQ(cids(b.g.p[1].discard), (std::vector<std::string>{"lava_level"}));
    EXPECT_TRUE(first_of(ev, "stage")->foil);
    EXPECT_TRUE(first_of(ev, "stage")->snap.stage_foil);
    // The new stage owner is 0, and a second stage in the same turn is refused.
    EXPECT_EQ(b.g.stage_owner, 0);
    EXPECT_EQ(b.g.stage_block_reason(0, lava), "You can only play one stage per turn.");
}

// ---- Cheats ---------------------------------------------------------------------------

TEST(EngineCheats, PlayableConditions) {
    // Each cheat is tried alone in hand on an empty board, and none can act.
    Board b;
    struct Row {
        const char* cid;
        bool playable;
    };
    // An empty board with only the cheat in hand.
    const Row empty[] = {
        {"blow_cart", false}, {"speed_run", false}, {"potion", false}, {"warp_pipe", false},
        {"extra_life", false}, {"power_pellet", false}, {"cheat_device", false}, {"lag_spike", false},
        {"tractor_beam", false}, {"med_kit", false}, {"turbo_button", false}, {"level_select", false},
    };
    for (const Row& r : empty) {
        Card c = b.hand(0, r.cid);
        EXPECT_EQ(b.g.cheat_playable(0, c), r.playable) << r.cid;
        // The hand is cleared after each card, so no cheat is judged with another card beside it.
        b.g.p[0].hand.clear();
    }
    // A board where each one can act.
    Slot& a = b.active(0, "pipe_plumber");
    a.status = ST_BUG;
    b.bench(0, "speed_spike", 10);
    b.active(1, "star_fighter", 0, "B");
    b.bench(1, "galaxy_bug");
    b.deck(0, {"king_slime", "bit_jump"});
    b.g.p[0].discard.push_back(make_card("sword_elf"));
    for (const Row& r : empty) {
        Card c = b.hand(0, r.cid);
        EXPECT_TRUE(b.g.cheat_playable(0, c)) << r.cid;
        b.g.p[0].hand.clear();
    }
    // Reshuffle counts the cheat itself: deck 1 + hand 1 is enough, hand 1 alone is not.
    Board r;
    // With an empty deck and this card as the whole hand, the reshuffle has nothing to draw; one
    // deck card makes it playable.
    Card blow = r.hand(0, "blow_cart");
    EXPECT_FALSE(r.g.cheat_playable(0, blow));
    r.deck(0, {"bit_jump"});
    EXPECT_TRUE(r.g.cheat_playable(0, blow));
}

TEST(EngineCheats, TargetKindsAndChoices) {
    EXPECT_EQ(Game::cheat_target_kind(make_card("potion")), TargetKind::own_any);
    EXPECT_EQ(Game::cheat_target_kind(make_card("warp_pipe")), TargetKind::own_bench);
    EXPECT_EQ(Game::cheat_target_kind(make_card("tractor_beam")), TargetKind::opp_bench);
    EXPECT_EQ(Game::cheat_target_kind(make_card("extra_life")), TargetKind::discard);
    EXPECT_EQ(Game::cheat_target_kind(make_card("cheat_device")), TargetKind::deck);
    EXPECT_EQ(Game::cheat_target_kind(make_card("level_select")), TargetKind::deck);
    EXPECT_EQ(Game::cheat_target_kind(make_card("speed_run")), TargetKind::none);
    Board b;
    // Deck order is super plumber, jump bit, plumber, king slime.
    b.deck(0, {"super_plumber", "bit_jump", "pipe_plumber", "king_slime"});
    // Cheat Device offers every sprite in the deck in deck order, skipping the bit; Level Select
    // offers a narrower set that leaves out the plumber.
    EXPECT_EQ(cids(b.g.cheat_choices(0, make_card("cheat_device"))),
              (std::vector<std::string>{"super_plumber", "pipe_plumber", "king_slime"}));
    EXPECT_EQ(cids(b.g.cheat_choices(0, make_card("level_select"))),
              (std::vector<std::string>{"super_plumber", "king_slime"}));
    EXPECT_TRUE(b.g.cheat_choices(0, make_card("speed_run")).empty());
}

TEST(EngineCheats, ResolutionTexts) {
    {   // the cheat is in no zone while it resolves, so reshuffle never shuffles it back
        Board b;
        // Six bits in the deck, and a sword elf beside the cheat in hand.
        b.deck(0, {"bit_jump", "bit_jump", "bit_jump", "bit_jump", "bit_jump", "bit_jump"});
        b.hand(0, "sword_elf");
        Card c = b.hand(0, "blow_cart");
        b.g.play_cheat(0, c);
        auto ev = b.drain();
        EXPECT_EQ(texts(ev), (std::vector<std::string>{"YOU played Blow on Cartridge!",
                                                       "YOU shuffled their hand away and drew 5 cards."}));
        EXPECT_EQ(ev[0].t, "cheat");
        EXPECT_EQ(ev[0].cid, "blow_cart");
        // Only the elf is shuffled back, and five cards are drawn from seven. Deck and hand hold
        // the same seven cards, and the cheat alone sits in the discard.
        EXPECT_EQ(b.g.p[0].deck.size() + b.g.p[0].hand.size(), 7u);
        EXPECT_EQ(cids(b.g.p[0].discard), (std::vector<std::string>{"blow_cart"}));
    }
    {
        Board b;
        b.deck(0, {"bit_jump"});
        // The one card in the deck is drawn, so the text says "1 card".
        b.g.play_cheat(0, b.hand(0, "speed_run"));
        EXPECT_EQ(texts(b.drain()).back(), "YOU drew 1 card.");
    }
    {   // status only: a heal record of 0 with the slot as passed
        Board b;
        b.active(0, "pipe_plumber");
        Slot& s = b.bench(0, "speed_spike");
        // The benched sprite has no status; the active has bug and glitch.
        s.status = 0;
        b.g.p[0].active->status = ST_BUG | ST_GLITCH;
        // A Potion on an undamaged but afflicted active clears its status. It emits one heal
        // record of 0 at slot -1.
        b.g.play_cheat(0, b.hand(0, "potion"), -1);
        auto ev = b.drain();
        EXPECT_EQ(count_type(ev, "heal"), 1);
        EXPECT_EQ(first_of(ev, "heal")->amount, 0);
        EXPECT_EQ(first_of(ev, "heal")->slot, -1);
        EXPECT_EQ(texts(ev).back(), "Pipe Plumber was healed!");
        EXPECT_EQ(b.g.p[0].active->status, 0);
        b.g.p[0].bench[0].damage = 40;
        // On the bench at 40 damage, the Potion heals 30, leaving 10.
        b.g.play_cheat(0, b.hand(0, "potion"), 0);
        EXPECT_EQ(b.g.p[0].bench[0].damage, 10);
    }
    {
        Board b;
        Slot& a = b.active(0, "pipe_plumber", 0, "J");
        a.status = ST_STUN;
        b.bench(0, "speed_spike");
        b.bench(0, "sword_elf");
        // Warp Pipe swaps bench index 0 in. The old active goes to the bench's back with its stun
        // cleared and its bit kept. It does not count as the turn's retreat.
        b.g.play_cheat(0, b.hand(0, "warp_pipe"), 0);
        auto ev = b.drain();
        EXPECT_EQ(texts(ev).back(), "Speed Spike warped into the active spot!");
        EXPECT_EQ(b.g.p[0].bench.back().card.cid(), "pipe_plumber");
        EXPECT_EQ(b.g.p[0].bench.back().status, 0);
        EXPECT_EQ(b.g.p[0].bench.back().bits.size(), 1u);
        EXPECT_FALSE(b.g.p[0].retreated);
    }
    {
        Board b;
        b.active(1, "star_fighter", 0, "BJ");
        b.bench(1, "galaxy_bug");
        // Lag Spike with no slot value hits the foe's active and removes its last bit (J of B, J).
        // Its lag record carries no slot.
        b.g.play_cheat(0, b.hand(0, "lag_spike"));
        auto ev = b.drain();
        EXPECT_EQ(first_of(ev, "lag")->pi, 1);
        EXPECT_FALSE(first_of(ev, "lag")->slot);
        EXPECT_EQ(texts(ev).back(), "Star Fighter lost a Jump Bit!");
        // Tractor Beam drags the foe's bench index 0 into the active place, emitting a swap for
        // player 1.
        b.g.play_cheat(0, b.hand(0, "tractor_beam"), 0);
        ev = b.drain();
        EXPECT_EQ(first_of(ev, "swap")->pi, 1);
        EXPECT_EQ(texts(ev).back(), "Galaxy Bug was dragged into battle!");
    }
    {
        Board b;
        b.active(0, "pipe_plumber", 10);
        b.bench(0, "speed_spike");
        b.bench(0, "sword_elf", 40);
        // Med Kit heals each damaged sprite of its own side by 20. The undamaged speed spike gets
        // no record, so there are two heal records: 10 to 0 and 40 to 20.
        b.g.play_cheat(0, b.hand(0, "med_kit"));
        auto ev = b.drain();
        EXPECT_EQ(count_type(ev, "heal"), 2);
        EXPECT_EQ(b.g.p[0].active->damage, 0);
        EXPECT_EQ(b.g.p[0].bench[1].damage, 20);
        EXPECT_EQ(texts(ev).back(), "YOU's sprites were patched up!");
        // Power Pellet stores a boost of 30 on the player.
        b.g.play_cheat(0, b.hand(0, "power_pellet"));
        EXPECT_EQ(texts(b.drain()).back(), "Pipe Plumber is glowing! +30 damage this turn.");
        EXPECT_EQ(b.g.p[0].boost, 30);
    }
    {   // bit_find takes from the bottom; search moves the exact card and shuffles
        Board b;
        // The deck's front is its bottom, so Turbo Button takes the quest and jump bits in that
        // order and passes over the elf.
        b.deck(0, {"bit_quest", "sword_elf", "bit_jump", "bit_blast"});
        b.g.play_cheat(0, b.hand(0, "turbo_button"));
        auto ev = b.drain();
        EXPECT_EQ(cids(b.g.p[0].hand), (std::vector<std::string>{"bit_quest", "bit_jump"}));
        EXPECT_EQ(first_of(ev, "draw")->n, 2);
        EXPECT_EQ(texts(ev).back(), "YOU found 2 bit cards in the deck!");
        Card elf = b.g.cheat_choices(0, make_card("cheat_device"))[0];
        int before = b.rng->shuffles;
        // Cheat Device moves exactly the chosen uid into the hand and shuffles the deck once.
        b.g.play_cheat(0, b.hand(0, "cheat_device"), elf);
        EXPECT_EQ(b.rng->shuffles, before + 1);
        EXPECT_EQ(b.g.p[0].hand.back().uid, elf.uid);
        EXPECT_EQ(texts(b.drain()).back(), "YOU found Sword Elf in the deck!");
        b.g.p[0].discard.push_back(make_card("pipe_plumber"));
        Card back = b.g.cheat_choices(0, make_card("extra_life"))[0];
        // Extra Life returns the chosen discard card to the hand.
        b.g.play_cheat(0, b.hand(0, "extra_life"), back);
        EXPECT_EQ(texts(b.drain()).back(), "Pipe Plumber returned to YOU's hand!");
    }
}

// ---- Damage and attacks ---------------------------------------------------------------

TEST(EngineDamage, WeaknessArmorRallyAndStages) {
    {
        Board b;
        // Fireball 30 plus weakness 20 is 50. predict_damage gives the same, and it knocks out the
        // fighter, which is then replaced from the bench.
        b.active(0, "pipe_plumber", 0, "JJ");
        b.active(1, "star_fighter");   // BLAST, weak to JUMP
        b.bench(1, "star_fighter");
        EXPECT_EQ(b.g.predict_damage(0, 1), 50.0);
        b.g.attack(0, 1);
        auto ev = b.drain();
        EXPECT_EQ(texts(ev), (std::vector<std::string>{"Weakness! +20 damage!", "Star Fighter took 50 damage!",
                                                       "FOE's Star Fighter was knocked out!", "FOE sends out Star Fighter!"}));
        const DuelEvent* d = first_of(ev, "dmg");
        EXPECT_EQ(d->kind, "attack");
        EXPECT_TRUE(d->big);
        EXPECT_TRUE(d->weak);
        EXPECT_EQ(d->genre, "JUMP");
        EXPECT_EQ(ev[0].t, "attack");
        EXPECT_EQ(ev[0].text, "Pipe Plumber used Fireball!");
        // The attack record carries the base 30 and no effect, while the dmg record carries the
        // full 50 and the weak flag.
        EXPECT_EQ(ev[0].dmg, 30);
        EXPECT_FALSE(ev[0].effect);
        EXPECT_EQ(b.g.phase, "attacked");
    }
    {   // weakness and armor: net +10
        Board b;
        Slot& a = b.active(0, "sword_elf", 0, "Q");   // QUEST, Slash 20
        (void)a;
        b.active(1, "shell_trooper");   // JUMP, weak to QUEST, armor 10
        // damage_mods returns the weakness bonus then the armor: Slash 20 + 20 - 10 = 30.
        EXPECT_EQ(b.g.damage_mods(0, *b.g.p[0].active, &*b.g.p[1].active), std::make_pair(20, 10));
        b.g.attack(0, 0);
        auto ev = b.drain();
        EXPECT_EQ(first_of(ev, "dmg")->amount, 30);
        EXPECT_TRUE(has_text(ev, "Shell Trooper's Hard Shell blocks 10 damage!"));
    }
    {   // two benched pods add 20; a pod's own ability does not count for itself
        Board b;
        b.active(0, "star_fighter", 0, "B");
        b.bench(0, "option_pod");
        b.bench(0, "option_pod");
        b.active(1, "sword_elf");
        // Two benched pods add 10 each to the 20 base, giving 40.
        EXPECT_EQ(b.g.predict_damage(0, 0), 40.0);
        b.g.p[0].bench.clear();
        b.g.p[0].active = Board::slot("option_pod", 0, "B");
        // A lone pod active gets no bonus from itself: 10. Boss Arena then makes it 20.
        EXPECT_EQ(b.g.predict_damage(0, 0), 10.0);
        b.stage("boss_arena");
        EXPECT_EQ(b.g.predict_damage(0, 0), 20.0);
    }
    {   // haunted hall for SPOOK only, and boss arena wins over it
        Board b;
        b.active(0, "maze_ghost", 0, "S");
        b.active(1, "star_fighter");
        b.stage("haunted_hall");
        // Haunted Hall adds 10 to this SPOOK attack, making 30. Boss Arena replaces the hall and
        // gives 20 instead.
        EXPECT_EQ(b.g.predict_damage(0, 0), 30.0);
        b.stage("boss_arena");
        EXPECT_EQ(b.g.predict_damage(0, 0), 20.0);
    }
}

TEST(EngineDamage, PredictionsOfCoinAttacks) {
    Board b;
    // The defender stays fixed while the active attacker is replaced for each prediction.
    b.active(1, "sword_elf");
    b.active(0, "super_plumber", 0, "JJJJ");
    // Coin attacks are predicted as a single expected figure, not a range.
    EXPECT_EQ(b.g.predict_damage(0, 0), 55.0);   // Star Rush
    b.active(0, "run_gunner", 0, "BBB");
    EXPECT_EQ(b.g.predict_damage(0, 1), 40.0);   // Rapid Fire
    b.active(0, "tiny_wizard", 0, "QQQ");
    EXPECT_EQ(b.g.predict_damage(0, 1), 20.0);   // Thunder halves
    b.active(0, "pong_paddle", 0, "ZZ");
    EXPECT_EQ(b.g.predict_damage(0, 1), 30.0);   // Rally adds once
    b.g.p[0].active->status = ST_GLITCH;
    // Glitch halves the prediction: 30 becomes 15.
    EXPECT_EQ(b.g.predict_damage(0, 1), 15.0);
    b.active(0, "bone_rattler", 0, "S");
    b.g.p[0].boost = 30;
    // Rebuild deals no damage, and the boost of 30 does not lift it above 0.
    EXPECT_EQ(b.g.predict_damage(0, 1), 0.0);    // Rebuild: nothing before modifiers, none after
    // An index the sprite lacks, 5 or -1, predicts 0 and cannot be used.
    EXPECT_EQ(b.g.predict_damage(0, 5), 0.0);    // an attack it lacks
    EXPECT_FALSE(b.g.can_attack(0, 5));
    EXPECT_FALSE(b.g.can_attack(0, -1));
}

TEST(EngineAttack, CoinEffects) {
    {   // flips without heads
        Board b;
        b.active(0, "run_gunner", 0, "BBB");
        b.active(1, "sword_elf");
        // Four scripted tails. The coin records sit at indices 1 to 4, after the attack record,
        // and are labelled by flip.
        b.coins({false, false, false, false});
        b.g.attack(0, 1);
        auto ev = b.drain();
        EXPECT_EQ(count_type(ev, "coin"), 4);
        EXPECT_EQ(ev[1].label, "1/4");
        EXPECT_EQ(ev[4].label, "4/4");
        EXPECT_EQ(count_type(ev, "dmg"), 0);
        EXPECT_EQ(texts(ev), (std::vector<std::string>{"0 heads!", "No damage..."}));
    }
    {   // coin_fail on tails: nothing but the check
        Board b;
        b.active(0, "tiny_wizard", 0, "QQQ");
        b.active(1, "sword_elf");
        // On tails, a coin_fail attack stops after its coin record with only the miss message, and
        // the phase still moves to "attacked".
        b.coins({false});
        b.g.attack(0, 1);
        auto ev = b.drain();
        EXPECT_EQ(types(ev), (std::vector<std::string>{"attack", "coin", "msg"}));
        EXPECT_EQ(ev[2].text, "The attack missed!");
        EXPECT_EQ(b.g.phase, "attacked");
    }
    {   // ten heads in a row stop the flipping
        Board b;
        b.active(0, "pong_paddle", 0, "ZZ");
        b.active(1, "minotaur");
        // Twelve heads are scripted, but flipping stops at ten and the hit is 210.
        b.coins(std::vector<bool>(12, true));
        b.g.attack(0, 1);
        auto ev = b.drain();
        EXPECT_EQ(count_type(ev, "coin"), 10);
        EXPECT_TRUE(has_text(ev, "10 heads in a row!"));
        EXPECT_EQ(first_of(ev, "dmg")->amount, 210);
    }
    {   // a glitched attacker on tails hurts itself and does nothing else
        Board b;
        Slot& a = b.active(0, "barrel_ape", 0, "JJJ");
        a.status = ST_GLITCH;
        b.active(1, "sword_elf");
        b.deck(0, {"bit_jump"});
        // Tails on the glitch check: the attacker takes 10 as a "glitch" dmg record, and the
        // defender is untouched.
        b.coins({false});
        b.g.attack(0, 1);
        auto ev = b.drain();
        EXPECT_EQ(texts(ev), (std::vector<std::string>{"Barrel Ape is GLITCHED...", "It glitched out and hurt itself!"}));
        EXPECT_EQ(first_of(ev, "dmg")->kind, "glitch");
        EXPECT_EQ(b.g.p[0].active->damage, 10);
        EXPECT_EQ(b.g.p[1].active->damage, 0);
    }
    {   // coin bonus on heads
        Board b;
        b.active(0, "super_plumber", 0, "JJ");
        b.active(1, "minotaur");
        // A coin bonus on heads adds 30, giving a hit of 70.
        b.coins({true});
        b.g.attack(0, 0);
        auto ev = b.drain();
        EXPECT_TRUE(has_text(ev, "Heads! +30 damage!"));
        EXPECT_EQ(first_of(ev, "dmg")->amount, 70);
    }
}

TEST(EngineAttack, SecondaryEffects) {
    {   // no status on a defender the main hit knocked out; self effects still happen
        Board b;
        // The main hit knocks out the 30-damaged ghost. No status is applied to a fallen defender,
        // yet the knock-out still counts.
        b.active(0, "cursed_cart", 0, "SS");
        b.active(1, "maze_ghost", 30);   // Corrupt 10 + weakness? SPOOK is weak to BRAIN: no
        b.bench(1, "sword_elf");
        b.g.attack(0, 0);
        auto ev = b.drain();
        EXPECT_EQ(count_type(ev, "status"), 0);
        EXPECT_EQ(b.g.p[0].kos, 1);
    }
    {   // bug applied; immune blocks with a message
        Board b;
        b.active(0, "cursed_cart", 0, "SS");
        b.active(1, "sword_elf");
        b.g.attack(0, 0);
        auto ev = b.drain();
        EXPECT_TRUE(has_text(ev, "Sword Elf is BUGGED!"));
        EXPECT_EQ(first_of(ev, "status")->status, "bug");
        // The last record's snapshot already shows the bug on the defender.
        EXPECT_EQ(ev.back().snap.p[1].active->status_names(), (std::vector<std::string>{"bug"}));
        Board c;
        c.active(0, "cursed_cart", 0, "SS");
        // Shields Up makes Vector Ship immune; the block is announced and no status is set.
        c.active(1, "vector_ship");
        c.g.attack(0, 0);
        ev = c.drain();
        EXPECT_TRUE(has_text(ev, "Vector Ship's Shields Up blocked it!"));
        EXPECT_EQ(c.g.p[1].active->status, 0);
    }
    {   // recoil, heal_self, discard bits, draw
        Board b;
        b.active(0, "barrel_ape", 30, "JJJ");
        b.active(1, "minotaur");
        // Barrel Ape's recoil of 20 lands on itself: 30 + 20 = 50.
        b.g.attack(0, 1);
        auto ev = b.drain();
        EXPECT_TRUE(has_text(ev, "Barrel Ape took 20 recoil damage!"));
        EXPECT_EQ(b.g.p[0].active->damage, 50);
        Board c;
        c.active(0, "bone_rattler", 40, "S");
        c.active(1, "minotaur");
        // The self heal of 30 is the attack's only text, because Rebuild deals no damage.
        c.g.attack(0, 1);
        ev = c.drain();
        EXPECT_EQ(texts(ev), (std::vector<std::string>{"Bone Rattler healed 30 damage."}));
        Board d;
        d.active(0, "tetro_tower", 0, "ZZZQ");
        d.active(1, "minotaur");
        // Two bits are discarded from the last attached backwards (Q, then a Z), with a lag record
        // for the active.
        d.g.attack(0, 1);
        ev = d.drain();
        EXPECT_TRUE(has_text(ev, "Tetro Tower discarded 2 bits."));
        EXPECT_EQ(first_of(ev, "lag")->slot, -1);
        EXPECT_EQ(cids(d.g.p[0].discard), (std::vector<std::string>{"bit_quest", "bit_brain"}));
        Board e;
        e.active(0, "frog_hopper", 0, "Z");
        e.active(1, "minotaur");
        e.deck(0, {"bit_brain"});
        // The draw effect takes the one deck card.
        e.g.attack(0, 0);
        EXPECT_TRUE(has_text(e.drain(), "YOU drew 1 card."));
    }
    {   // discard_bit_opp and snipe-free bench_all message
        Board b;
        b.active(0, "goblin_thief", 0, "QQ");
        b.active(1, "minotaur", 0, "QB");
        // Removing a foe bit takes its last attached, the Blast bit, and emits a lag record for
        // player 1.
        b.g.attack(0, 0);
        auto ev = b.drain();
        EXPECT_TRUE(has_text(ev, "Minotaur lost a Blast Bit!"));
        EXPECT_EQ(first_of(ev, "lag")->pi, 1);
        Board c;
        c.active(0, "pixel_invader", 0, "BB");
        c.active(1, "minotaur");
        // With no foe bench the splash line is left out, leaving only the main hit's text.
        c.g.attack(0, 1);   // Zap Rain with an empty foe bench says nothing about it
        ev = c.drain();
        EXPECT_EQ(texts(ev), (std::vector<std::string>{"Minotaur took 10 damage!"}));
    }
    {   // vs_genre and per_bit / per_damage
        Board b;
        b.active(0, "whip_hunter", 0, "QQQ");
        b.active(1, "maze_ghost");
        // The vs_genre attack against a SPOOK defender predicts 60.
        EXPECT_EQ(b.g.predict_damage(0, 1), 60.0);
        b.active(0, "pixel_snake", 0, "ZZZ");
        EXPECT_EQ(b.g.predict_damage(0, 0), 60.0);   // 10 + 3 bits x 10, weakness 20
        // The per-damage attack with 40 on itself predicts 70.
        b.active(0, "punch_champ", 40, "JJJ");
        EXPECT_EQ(b.g.predict_damage(0, 1), 70.0);
    }
}

TEST(EngineAttack, NoDefenderStillRunsSelfAndBenchEffects) {
    Board b;
    b.active(0, "run_gunner", 0, "BB");
    b.bench(1, "sword_elf");
    // With no foe active there is no main hit, but the bench splash still lands as one "splash"
    // dmg record of the attacker's genre.
    b.g.attack(0, 0);   // Spread Shot: no main hit, the bench still takes 10
    auto ev = b.drain();
    EXPECT_EQ(count_type(ev, "dmg"), 1);
    EXPECT_EQ(first_of(ev, "dmg")->kind, "splash");
    EXPECT_EQ(first_of(ev, "dmg")->genre, "BLAST");
    EXPECT_TRUE(has_text(ev, "The benched sprites took 10 each!"));
}

TEST(EngineSnapshot, RecordsKeepTheirOwnCopies) {
    Board b;
    b.active(0, "pipe_plumber", 0, "JJ");
    b.active(1, "minotaur");
    b.g.attack(0, 1);
    auto ev = b.drain();
    // The first record's snapshot shows the board before the hit, and the last shows 30 damage.
    EXPECT_EQ(ev[0].snap.p[1].active->damage, 0);
    EXPECT_EQ(ev.back().snap.p[1].active->damage, 30);
    EXPECT_EQ(ev[0].snap.p[0].active->bits, (std::vector<Genre>{JUMP, JUMP}));
    // Changing the live board afterwards leaves every stored snapshot as it was.
    b.g.p[1].active->damage = 0;
    EXPECT_EQ(ev.back().snap.p[1].active->damage, 30);
    // slot_index gives -1 for the player's own active slot, and no value for a slot belonging to
    // the other player.
    EXPECT_EQ(b.g.slot_index(1, &*b.g.p[1].active), -1);
    EXPECT_FALSE(b.g.slot_index(0, &*b.g.p[1].active));
}

}  // namespace

// ---- Whole duels with random decks ----------------------------------------------------
// Computer against computer and a random legal player against the computer, with the
// board's invariants checked after every call. A failure names the seed and duel index.
// ZT_DUELS sets the number of duels of each kind (default: fewer under the sanitizers).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "duel/ai.hpp"
#include "cards/decks.hpp"

namespace {

using zt::Rng;

// Picks 8 to 20 collectible ids at random with at most three copies of each. It pads to 30 with
// random bits, makes sure a Lv1 sprite exists by overwriting the first card, then shuffles.
std::vector<std::string> random_legal_deck(Rng& r) {
    const auto ids = zt::cards::collectible_ids();
    std::vector<std::string> deck;
    std::map<std::string, int> count;
    const int n_cards = int(r.randint(8, 20));
    while (int(deck.size()) < n_cards) {
        const std::string& id = r.choice(ids);
        if (count[id] >= 3) continue;
        ++count[id];
        deck.push_back(id);
    }
    static const char* bits[] = {"bit_jump", "bit_blast", "bit_brain", "bit_quest", "bit_spook"};
    while (deck.size() < 30) deck.push_back(bits[r.below(5)]);
    bool lv1 = false;
    for (const auto& id : deck) lv1 = lv1 || (zt::cards::get(id).kind == "sprite" && zt::cards::get(id).level == 1);
    if (!lv1) deck[0] = "pipe_plumber";
    r.shuffle(deck);
    return deck;
}

// One of four edge-case decks, each aimed at a different corner of setup and deck-out.
std::vector<std::string> odd_deck(Rng& r) {
    const auto ids = zt::cards::collectible_ids();
    switch (r.below(4)) {
    case 0: {   // six cards
        std::vector<std::string> d;
        for (int i = 0; i < 6; ++i) d.push_back(r.choice(ids));
        // Six random cards with a speed spike at a random position.
        d[r.below(6)] = "speed_spike";
        return d;
    }
    case 1: {   // no level-1 sprite at all
        std::vector<std::string> d;
        for (const auto& id : ids)
            if (zt::cards::get(id).kind != "sprite" || zt::cards::get(id).level == 2) d.push_back(id);
        while (d.size() < 30) d.push_back("bit_spook");
        r.shuffle(d);
        d.resize(30);
        return d;
    }
    case 2: {   // a single level-1 sprite among many bits
        // Exactly one Lv1 sprite among 29 bits.
        std::vector<std::string> d(29, "bit_quest");
        d.push_back("sword_elf");
        r.shuffle(d);
        return d;
    }
    default: {   // one huge deck of many sprites and few bits
        std::vector<std::string> d;
        // Sixty random cards plus a maze ghost: 61 in all.
        for (int i = 0; i < 60; ++i) d.push_back(r.choice(ids));
        d.push_back("maze_ghost");
        return d;
    }
    }
}

// Chooses evenly among a built deck, a starter deck, a random legal deck and an odd deck, all from
// the one generator. The same generator state therefore always gives the same deck.
std::vector<std::string> any_deck(Rng& r) {
    static const char* genres[] = {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK"};
    switch (r.below(4)) {
    case 0: {
        std::vector<std::string> gs{genres[r.below(5)]};
        if (r.chance(0.5)) gs.push_back(genres[r.below(5)]);
        std::vector<std::string> sets;
        if (r.chance(0.5)) sets = {"base", "bonus"};
        // One or two genres, an optional set list, a size between 1 and 4 and a random seed below
        // 100000.
        return zt::decks::build_deck(gs, int(r.randint(1, 4)), std::int64_t(r.below(100000)), sets);
    }
    case 1: {
        auto it = zt::decks::STARTERS.begin() + std::ptrdiff_t(r.below(zt::decks::STARTERS.size()));
        return it->cards;
    }
    case 2: return random_legal_deck(r);
    default: return odd_deck(r);
    }
}

// Writes one slot as text. Uids are offset by uid0, so two runs of the same duel write the same
// text even if their absolute uids differ.
void ser_slot(std::ostringstream& o, const SlotSnap& s, int uid0) {
    o << '[' << s.cid << ' ' << s.uid - uid0 << ' ' << s.damage << '/' << s.hp << ' ' << int(s.status) << ' '
      << s.foil;
    for (Genre g : s.bits) o << ' ' << int(g);
    o << ']';
}

// Flattens every field of a record and its whole snapshot into one line. Equal strings therefore
// mean equal records for the determinism and snapshot checks.
std::string ser(const DuelEvent& e, int uid0) {
    std::ostringstream o;
    o << e.t << ' ' << e.pi << ' ' << (e.slot ? std::to_string(*e.slot) : "-") << ' ' << e.n << e.heads << e.label
      << '|' << e.text << '|' << e.name << e.status << e.amount << e.kind << e.big << e.weak << e.genre << e.scorer
      << e.cid << e.foil << e.reason << e.dmg << e.effect.value_or("-") << " {";
    for (const PlayerSnap& p : e.snap.p) {
        o << p.name << ' ' << p.deck << ' ' << p.hand << ' ' << p.discard << ' ' << p.kos << ' ';
        if (p.active) ser_slot(o, *p.active, uid0);
        o << ':';
        for (const auto& s : p.bench) ser_slot(o, s, uid0);
        o << ';';
    }
    o << e.snap.turn << e.snap.stage.value_or("-") << e.snap.stage_foil << '}';
    return o.str();
}

// What one duel leaves behind: the first error found, the serialised stream, every record, the win
// reason and how many engine calls were made.
struct DuelRun {
    std::string where;   // seed and duel index, for the failure message
    std::string error;
    std::string stream;  // serialised records as they arrived
    std::vector<DuelEvent> all;
    std::string reason;
    int calls = 0;
};

// Records the failure with the call count and returns from the enclosing function. It needs a
// DuelRun named run in scope and a void function around it.
#define DUEL_CHECK(cond, what)                                                   \
    do {                                                                         \
        if (!(cond)) {                                                           \
            run.error = std::string(what) + " (after call " + std::to_string(run.calls) + ")"; \
            return;                                                              \
        }                                                                        \
    } while (0)

// Each player's dealt cards by uid, with their card index and foil, taken before setup. Every
// later board is checked against this.
struct Dealt {
    std::array<std::map<int, std::pair<int, bool>>, 2> cards;   // uid -> (ix, foil)
};

// Returns the first broken invariant as text, or an empty string. Each card must belong to the
// player it was dealt to, keep its index and foil, and sit in only one place. Benches hold at most
// three sprites, and damage is a multiple of 10 below the sprite's HP. A slot's top card is a
// sprite with only bits attached, and a level 2 sits on exactly the card it evolves from. Benched
// sprites carry no status, and the count at the end proves no card was lost.
std::string check_board(const Game& g, const Dealt& dealt) {
    for (int pi = 0; pi < 2; ++pi) {
        const Player& pl = g.p[pi];
        std::map<int, int> seen;
        auto add = [&](const Card& c) -> std::string {
            auto it = dealt.cards[pi].find(c.uid);
            if (it == dealt.cards[pi].end()) return "card " + std::to_string(c.uid) + " not dealt to player";
            if (it->second.first != c.ix || it->second.second != c.foil) return "card changed identity";
            if (++seen[c.uid] > 1) return "card in two places";
            return "";
        };
        std::string err;
        for (const auto* zone : {&pl.deck, &pl.hand, &pl.discard})
            for (const Card& c : *zone)
                if (!(err = add(c)).empty()) return err;
        if (pl.bench.size() > 3) return "bench above 3";
        for (const Slot* s : pl.slots()) {
            for (const Card& c : s->all_cards())
                if (!(err = add(c)).empty()) return err;
            if (s->damage % 10 != 0 || s->damage < 0 || s->damage >= s->hp()) return "bad damage";
            if (s->inf().kind != Kind::sprite) return "top card not a sprite";
            for (const Card& b : s->bits)
                if (b.inf().kind != Kind::bit) return "non-bit attached";
            if (s->inf().level == 2) {
                if (s->under.size() != 1 || s->under[0].ix != s->inf().evolves_from) return "level 2 over wrong card";
            } else if (!s->under.empty()) {
                return "level 1 over cards";
            }
        }
        for (const Slot& s : pl.bench)
            if (s.status != 0) return "status on the bench";
        // The stage counts as a card of its owner only.
        if (g.stage && g.stage_owner == pi && !(err = add(*g.stage)).empty()) return err;
        if (seen.size() != dealt.cards[pi].size()) return "cards lost";
    }
    return "";
}

// Coin-driven effects make the main hit random, so predict_damage is compared with the real hit
// only for the other effects.
bool deterministic(const AttackInfo& a) {
    return a.eff != Eff::coin_bonus && a.eff != Eff::flips && a.eff != Eff::until_tails && a.eff != Eff::coin_fail;
}

// One duel; `human` makes player 0 a random legal player driven by `pr`.
void play_duel(DuelRun& run, const std::vector<std::string>& d0, const std::vector<std::string>& d1,
               std::uint64_t seed, bool human, std::uint64_t player_seed) {
    // The random player has its own generator, so its choices do not disturb the game's seed.
    Rng pr(player_seed);
    Game g(d0, d1, "P0", "P1", int(1 + seed % 4), seed, !human, true, {{"pipe_plumber", 2}, {"bit_jump", 3}},
           {{"maze_ghost", 3}});
    Dealt dealt;
    for (int pi = 0; pi < 2; ++pi)
        for (const Card& c : g.p[pi].deck) dealt.cards[pi][c.uid] = {c.ix, c.foil};
    // The first dealt card's uid, from player 0's deck, else player 1's, else 0 when both are
    // empty.
    const int uid0 = g.p[0].deck.empty() ? (g.p[1].deck.empty() ? 0 : g.p[1].deck[0].uid) : g.p[0].deck[0].uid;
    bool conceded[2] = {false, false};
    // Counts attaches, stages, attacks and retreats per turn. Each "turn" record opens a new key,
    // so key 1 is the duel's first turn.
    std::map<int, std::array<int, 4>> per_turn;   // turn key -> attach, stage, attack, retreat
    int turn_key = 0;
    int turn_no_at_key = 0;

    // Moves the engine's new records into the run. It flags any record after a win and any attack
    // in the first turn, counts the per-turn actions and extends the serialised stream.
    auto drain = [&]() {
        for (DuelEvent& e : g.take_events()) {
            if (!run.all.empty() && run.all.back().t == "win") run.error = "record after the win";
            if (e.t == "turn") {
                ++turn_key;
                turn_no_at_key = g.turn_no;
            }
            if (e.t == "attach") ++per_turn[turn_key][0];
            if (e.t == "stage") ++per_turn[turn_key][1];
            if (e.t == "attack") {
                ++per_turn[turn_key][2];
                if (turn_key == 1) run.error = "attack on turn 1";
            }
            run.stream += ser(e, uid0);
            run.stream += '\n';
            run.all.push_back(std::move(e));
        }
        (void)turn_no_at_key;
    };
    // Counts one call, drains it, then checks the board and the per-turn limits. It returns false
    // at the first error found.
    auto after = [&]() {
        ++run.calls;
        drain();
        if (!run.error.empty()) return false;
        std::string err = check_board(g, dealt);
        if (!err.empty()) {
            run.error = err + " (after call " + std::to_string(run.calls) + ")";
            return false;
        }
        for (const auto& [k, c] : per_turn)
            if (c[0] > 1 || c[1] > 1 || c[2] > 1 || c[3] > 1) {
                run.error = "per-turn limit broken";
                return false;
            }
        return true;
    };

    g.setup();
    if (!after()) return;
    // Attacks through the engine. When the hit is certain (no coin effect, no glitch, a defender
    // present), the last main "attack" hit must equal predict_damage; with no such record it
    // counts as 0. The call count is raised for the error text and lowered again, because after()
    // counts this call.
    auto do_attack = [&](int pi, int idx) {
        const Slot& a = *g.p[pi].active;
        const AttackInfo& atk = a.inf().attacks[std::size_t(idx)];
        const bool exact = deterministic(atk) && !a.has(ST_GLITCH) && g.p[1 - pi].active;
        const double pred = g.predict_damage(pi, idx);
        const std::size_t from = run.all.size();
        g.attack(pi, idx);
        ++run.calls;
        drain();
        if (exact) {
            int hit = 0;
            for (std::size_t i = from; i < run.all.size(); ++i)
                if (run.all[i].t == "dmg" && run.all[i].kind == "attack") hit = run.all[i].amount;
            if (double(hit) != pred) run.error = "main hit differs from predict_damage";
        }
        --run.calls;
    };

    // The 5000-call bound stops a duel that never ends; the check after the loop then reports it.
    while (!g.winner && run.calls < 5000) {
        if (g.pending) {
            // The setup choice picks a random Lv1 sprite from the hand, or concedes when there is
            // none.
            if (g.pending->kind == "setup_active") {
                std::vector<int> lv1;
                for (std::size_t i = 0; i < g.p[0].hand.size(); ++i)
                    if (g.p[0].hand[i].inf().kind == Kind::sprite && g.p[0].hand[i].inf().level == 1)
                        lv1.push_back(int(i));
                if (lv1.empty()) {
                    conceded[0] = true;
                    g.concede(0);
                } else {
                    g.setup_choose_active(0, lv1[pr.below(lv1.size())]);
                }
            } else {
                const int pi = g.pending->player;
                // Any other pending choice promotes a random benched sprite of the waiting player.
                g.choose_active(pi, int(pr.below(g.p[pi].bench.size())));
            }
        } else if (g.phase == "attacked" || g.phase == "switch") {
            // Between turns the engine is simply advanced.
            g.advance();
        } else if (g.p[g.turn].is_ai) {
            const int pi = g.turn;
            // Before running the computer's chosen action, the test checks it with the engine's
            // own legality tests. The per-turn retreat count is raised here, because a retreat
            // emits no counted record.
            DUEL_CHECK(g.my_turn(pi), "computer asked outside its main phase");
            zt::ai::AiAction a = zt::ai::next_action(g, pi);
            const int* ti = std::get_if<int>(&a.target);
            if (a.kind == "levelup") {
                auto t = g.levelup_targets(pi, *a.card);
                DUEL_CHECK(ti && std::find(t.begin(), t.end(), *ti) != t.end(), "levelup without target");
            } else if (a.kind == "bench") {
                DUEL_CHECK(g.can_bench(pi, *a.card), "bench refused");
            } else if (a.kind == "cheat") {
                DUEL_CHECK(g.cheat_playable(pi, *a.card), "cheat not playable");
            } else if (a.kind == "stage") {
                DUEL_CHECK(g.can_play_stage(pi, *a.card), "stage refused");
            } else if (a.kind == "attach") {
                DUEL_CHECK(g.can_attach(pi, *a.card) && ti && g.p[pi].slot_at(*ti), "attach refused");
            } else if (a.kind == "retreat") {
                DUEL_CHECK(g.can_retreat(pi) && ti && *ti >= 0 && g.p[pi].slot_at(*ti), "retreat refused");
                ++per_turn[turn_key][3];
            } else if (a.kind == "attack") {
                DUEL_CHECK(ti && g.can_attack(pi, *ti), "attack refused");
            }
            if (a.kind == "attack") {
                do_attack(pi, *ti);
            } else {
                zt::ai::execute(g, pi, a);
            }
        } else {
            // The random legal player: every allowed choice, one picked at random.
            const int pi = 0;
            // The random player lists every action the engine allows, including each legal target.
            // Ending the turn is always listed, so the list is never empty.
            Player& me = g.p[0];
            std::vector<std::function<void()>> opts;
            for (const Card& c : me.hand) {
                if (g.can_bench(pi, c)) opts.push_back([&g, c] { g.play_bench(0, c); });
                for (int t : g.levelup_targets(pi, c)) opts.push_back([&g, c, t] { g.level_up(0, c, t); });
                if (g.can_attach(pi, c))
                    for (int t = -1; t < int(me.bench.size()); ++t)
                        if (me.slot_at(t)) opts.push_back([&g, c, t] { g.attach(0, c, t); });
                if (g.can_play_stage(pi, c)) opts.push_back([&g, c] { g.play_stage(0, c); });
                if (g.cheat_playable(pi, c)) {
                    switch (Game::cheat_target_kind(c)) {
                    case TargetKind::none: opts.push_back([&g, c] { g.play_cheat(0, c); }); break;
                    case TargetKind::own_any:
                        for (int t = -1; t < int(me.bench.size()); ++t) {
                            const Slot* s = me.slot_at(t);
                            // A heal-type cheat is offered only for a sprite with damage or a
                            // status.
                            if (s && (s->damage > 0 || s->status))
                                opts.push_back([&g, c, t] { g.play_cheat(0, c, t); });
                        }
                        break;
                    case TargetKind::own_bench:
                        for (int t = 0; t < int(me.bench.size()); ++t)
                            opts.push_back([&g, c, t] { g.play_cheat(0, c, t); });
                        break;
                    case TargetKind::opp_bench:
                        for (int t = 0; t < int(g.p[1].bench.size()); ++t)
                            opts.push_back([&g, c, t] { g.play_cheat(0, c, t); });
                        break;
                    default:
                        for (const Card& ch : g.cheat_choices(pi, c))
                            opts.push_back([&g, c, ch] { g.play_cheat(0, c, ch); });
                    }
                }
            }
            // Retreat options raise the per-turn count inside the chosen action, so only a retreat
            // actually taken counts.
            if (g.can_retreat(pi))
                for (int t = 0; t < int(me.bench.size()); ++t)
                    opts.push_back([&g, &per_turn, &turn_key, t] {
                        ++per_turn[turn_key][3];
                        g.retreat(0, t);
                    });
            if (me.active)
                for (int i = 0; i < int(me.active->inf().attacks.size()); ++i)
                    if (g.can_attack(pi, i)) opts.push_back([&do_attack, i] { do_attack(0, i); });
            opts.push_back([&g] { g.end_turn(); });
            // A 0.2% chance per choice to concede, so forfeits also occur.
            if (pr.chance(0.002)) {
                conceded[0] = true;
                g.concede(0);
            } else {
                opts[pr.below(opts.size())]();
            }
        }
        if (!after()) return;
    }
    // The loop ended without a winner: the call bound was hit.
    DUEL_CHECK(g.winner, "no winner within the bound of calls");
    int wins = 0;
    for (const auto& e : run.all) wins += e.t == "win";
    // The win record must be the only one and the last.
    DUEL_CHECK(wins == 1 && run.all.back().t == "win", "not exactly one win record, last");
    const DuelEvent& w = run.all.back();
    DUEL_CHECK(w.pi == *g.winner && w.reason == g.win_reason, "win record differs from the board");
    const Player& winner = g.p[*g.winner];
    const Player& loser = g.p[1 - *g.winner];
    run.reason = g.win_reason;
    // Each win reason is checked against the board: enough knock-outs for "kos", an empty side for
    // "no sprites", an empty deck for "deck out", and a real concession for "forfeit".
    if (g.win_reason == "kos") DUEL_CHECK(winner.kos >= g.prizes, "kos win without the prizes");
    else if (g.win_reason == "no sprites") DUEL_CHECK(!loser.active && loser.bench.empty(), "no-sprites loser has sprites");
    else if (g.win_reason == "deck out") DUEL_CHECK(loser.deck.empty(), "deck-out loser has cards");
    else if (g.win_reason == "forfeit") DUEL_CHECK(conceded[1 - *g.winner], "forfeit without a concession");
    else DUEL_CHECK(false, "unknown win reason");
    // Every snapshot is still what it was when it arrived.
    std::string again;
    // Serialises every record again. Any difference from the stream written on arrival means a
    // snapshot was changed afterwards.
    for (const auto& e : run.all) again += ser(e, uid0) + '\n';
    DUEL_CHECK(again == run.stream, "a snapshot changed after it was recorded");
}

// ZT_DUELS overrides the count, and an unreadable or zero value still gives 1. Otherwise 300 duels
// run when the address sanitizer macro is defined, else 2000.
int duel_count() {
    if (auto v = std::getenv("ZT_DUELS")) return std::max(1, std::atoi(v));
#if defined(__SANITIZE_ADDRESS__)
    return 300;
#else
    return 2000;
#endif
}

TEST(EngineDuels, RandomDecksKeepEveryInvariant) {
    // ZT_DUEL_MASTER varies the seeds for longer runs.
    const char* m = std::getenv("ZT_DUEL_MASTER");
    // Without ZT_DUEL_MASTER the seed base is fixed, so plain runs always play the same duels.
    const std::uint64_t master = m ? std::strtoull(m, nullptr, 10) : 20240601;
    const int n = duel_count();
    std::map<std::string, int> reasons;
    for (int mode = 0; mode < 2; ++mode) {
        for (int i = 0; i < n; ++i) {
            // Each duel index and mode gives its own seed. The decks come from that seed, and the
            // random player's seed is derived from it.
            const std::uint64_t seed = master * 1000003 + std::uint64_t(i) * 2 + std::uint64_t(mode);
            Rng dr(seed);
            auto d0 = any_deck(dr);
            auto d1 = any_deck(dr);
            DuelRun run;
            play_duel(run, d0, d1, seed, mode == 1, seed ^ 0x5bd1e995);
            ASSERT_TRUE(run.error.empty()) << run.error << " | seed " << seed << " duel " << i << " mode " << mode;
            ++reasons[run.reason];
            // Every 25th duel is replayed with the same decks and seeds, and must produce the same
            // stream.
            if (i % 25 == 0) {   // the same decks and seeds give the same stream
                DuelRun twin;
                play_duel(twin, d0, d1, seed, mode == 1, seed ^ 0x5bd1e995);
                ASSERT_EQ(twin.stream, run.stream) << "seed " << seed << " duel " << i << " mode " << mode;
            }
        }
    }
    // Across all duels, each of the four ways to win must have happened at least once.
    for (const char* r : {"kos", "no sprites", "deck out", "forfeit"}) EXPECT_GT(reasons[r], 0) << r;
    if (std::getenv("ZT_DUEL_STATS"))
        for (const auto& [r, k] : reasons) std::printf("%s: %d\n", r.c_str(), k);
}

}  // namespace
