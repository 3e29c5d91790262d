// The talk dispatch and the duel road: what the confirm action reaches, the duel
// question and its refusals, the opponent's deck, the booking of a result and the
// messages, boosters and lines that follow it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "collection/packopen.hpp"
#include "duel/battle.hpp"
#include "duel/versus.hpp"
#include "overworld/overworld.hpp"
#include "overworld/talk.hpp"
#include "platform/rng.hpp"
#include "shell/app.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "world/mapview.hpp"
#include "world/world.hpp"
#include "talk_fixture.hpp"

using namespace zt;
using namespace zt::overworld;

namespace {

using talk_fixture::Pages;

// A shop-like room: a counter row with a clerk behind it and the props along the top.
const std::array<std::string_view, 7> ROOM = {
    "XXXXXXXXXX",
    "XKNUVIhAXX",
    "X........X",
    "X.CC.....X",
    "X........X",
    "X........X",
    "XXXXmXXXXX",
};

// Builds the standard test duelist at (3, 2), right of where most tests stand the player (2, 2)
// facing right. It has offer, rematch and win lines and a one-genre battle with seed 77, which the
// deck test below counts from. The win line keeps the {name} placeholder, which the first test
// expects to become the player's name.
world::NPC duelist(std::string id, std::optional<world::Reward> reward = std::nullopt) {
    world::NPC n{.id = std::move(id), .map = "room", .x = 3, .y = 2, .name = "Duelist Dee"};
    n.lines = {"Let's duel!"};
    n.after_lines = {"Again?"};
    n.win_lines = {"You beat me, {name}!"};
    n.battle = world::BattleSpec{.genres = {"JUMP"}, .power = 1, .seed = 77, .reward = std::move(reward)};
    return n;
}

// Fixture for these tests: it swaps the loaded map for the small ROOM interior and lets a test
// place the people it needs.
class TalkTest : public talk_fixture::TalkFixture {
protected:
    // The test room in place of the loaded map, the player at (x, y), nobody about.
    void in_room(int x, int y, const std::string& facing) {
        // The game is started normally first so the overworld and state exist; then the map,
        // player and people are replaced below.
        start("player_house", 6, 5);
        auto m = std::make_shared<world::MapDef>(
            world::interior("room", "Room", ROOM, world::WarpTarget{"town", 7, 10, "down"}));
        // The sign text holds a newline; the sign case further down expects said() to report it as
        // "NOTICE No running.".
        m->signs[Point{8, 4}] = "NOTICE\nNo running.";
        ow->map = std::make_shared<world::FixedView>(m);
        ow->player = Mover(x, y, facing, chars::PLAYER_LOOK);
        ow->npcs.clear();
        // Called once the map, player and people are all in place, so whatever it derives comes
        // from the test room.
        ow->rebuild();
    }
    // Appends the NPC and returns its entity, so a test can pass the entity's NPC to talk calls
    // directly.
    NPCEntity& add(world::NPC n) {
        ow->npcs.emplace_back(std::make_shared<const world::NPC>(std::move(n)));
        return ow->npcs.back();
    }
};

TEST_F(TalkTest, ADuelOnScreenFromTheOfferToTheBookedWin) {
    in_room(2, 2, "right");
    add(duelist("dee"));
    // Confirm while facing the duelist: a blip, the offer line, and the NPC turns toward the
    // player.
    press();
    EXPECT_EQ(count("blip"), 1);
    EXPECT_EQ(said(), (Pages{"Let's duel!"}));
    EXPECT_EQ(ow->npcs[0].facing, "left");   // turned to the player
    read_all();
    auto q = top<ui::Choice>();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->prompt, "Duel Duelist Dee?");
    // The question's default answer is taken as YES, which starts a white transition into the
    // duel.
    press();   // YES
    ASSERT_TRUE(app.transitioning());
    EXPECT_EQ(app._trans->color, Color(255, 255, 255));
    // Twenty frames carry the transition through to the versus intro.
    frames(20);
    auto vs = top<battle::VersusIntro>();
    ASSERT_TRUE(vs);
    EXPECT_EQ(vs->opp_deck, talk::npc_deck(st(), *ow->npcs[0].npc));
    EXPECT_EQ(vs->prizes, 3);
    EXPECT_FALSE(vs->leader);
    // Runs the intro's frames (60 * 3 + 30 = 210) until the battle scene is on top.
    frames(60 * 3 + 30);
    auto duel = top<battle::BattleScene>();
    ASSERT_TRUE(duel);
    // The player wins at once: the engine's winner is set and nothing is left to show.
    duel->game.winner = 0;
    duel->game.take_events();
    duel->evq.clear();
    duel->ev.reset();
    frames(70);
    // The press dismisses the result; the following frames bring back the overworld and the win
    // line.
    press();
    frames(30);
    ASSERT_TRUE(top<ui::Dialog>());
    EXPECT_EQ(said(), (Pages{"You beat me, KIRO!"}));
    EXPECT_EQ(st().defeated.value_or("dee", 0), 1);
    EXPECT_EQ(st().stats.value_or("wins", 0), 1);
    // The player starts with 200 tokens; a first win with no reward adds 50, giving 250.
    EXPECT_EQ(st().tokens, 250);
    read_all();
    EXPECT_EQ(app.top(), ow);
    // The rematch offer.
    press();
    EXPECT_EQ(said(), (Pages{"Again?"}));
    read_all();
    ASSERT_TRUE(top<ui::Choice>());
    EXPECT_EQ(top<ui::Choice>()->prompt, "Duel Duelist Dee again?");
}

TEST_F(TalkTest, RefusalsAndDeclines) {
    in_room(2, 2, "right");
    world::NPC waits = duelist("dee");
    // With an unmet requirement only the need lines show, and no duel question follows.
    waits.requires_ = {"boss_bob"};
    waits.need_lines = {"Beat Bob first."};
    NPCEntity& e = add(waits);
    press();
    EXPECT_EQ(said(), (Pages{"Beat Bob first."}));
    read_all();
    EXPECT_EQ(app.top(), ow);   // no question

    // An illegal deck: three pages, and no splash.
    st().defeated["boss_bob"] = 1;
    // The requirement is now met; shrinking the deck to 10 cards makes it fail validation, and the
    // second page shows the validator's own message.
    st().deck.resize(10);
    talk::start_battle(*ow, *e.npc);
    const Pages p = said();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0], "Your deck isn't legal right now!");
    EXPECT_EQ(p[1], decks::validate(st().deck));
    EXPECT_EQ(p[2], "Fix it from the menu: DECK.");
    read_all();
    EXPECT_EQ(app.top(), ow);
    EXPECT_FALSE(app.transitioning());

    // Backing out of the question counts as NO: a leader's line, or one of three.
    for (bool leader : {false, true}) {
        world::NPC n = duelist("dee2");
        n.battle->leader = leader;
        talk::talk(*ow, n);
        read_all();
        ASSERT_TRUE(top<ui::Choice>());
        press(SDLK_x);
        ASSERT_TRUE(top<ui::Dialog>());
        EXPECT_EQ(top<ui::Dialog>()->speaker, "Duelist Dee");
        const std::string line = said().at(0);
        if (leader)
            EXPECT_EQ(line, "Very well. Return when you are prepared.");
        else
            EXPECT_TRUE(line.starts_with("Aww, no duel?") || line.starts_with("No worries.") ||
                        line.starts_with("Chicken!"))
                << line;
        read_all();
    }
    // None of the refusals or declines counted as a win.
    EXPECT_FALSE(st().stats.value_or("wins", 0));
}

TEST_F(TalkTest, TokensOnFirstWinsAndRematches) {
    in_room(2, 2, "right");
    struct Case {
        std::optional<world::Reward> reward;
        bool rematch;
        std::int64_t tokens;
    };
    // Each case is checked after one win: no reward pays 50, and a rematch of it pays 25. A 30
    // reward pays 20 on a rematch, not 15, while 300 pays 150. A first win with a 30 reward pays
    // 30.
    for (const Case& c : {Case{std::nullopt, false, 50}, Case{std::nullopt, true, 25},
                          Case{world::Reward{.tokens = 30}, true, 20}, Case{world::Reward{.tokens = 300}, true, 150},
                          Case{world::Reward{.tokens = 30}, false, 30}}) {
        st().tokens = 0;
        st().defeated.clear();
        // A rematch is set up as two earlier defeats, so the win makes the count three.
        if (c.rematch) st().defeated["dee"] = 2;
        talk::after_battle(*ow, duelist("dee", c.reward), true);
        EXPECT_EQ(st().tokens, c.tokens);
        EXPECT_EQ(st().defeated.value_or("dee", 0), c.rematch ? 3 : 1);
        close();
        EXPECT_EQ(said().at(0), "You won " + std::to_string(c.tokens) + " tokens!");
        // Pops the message scene so the next case starts from the overworld again.
        app.pop();
    }
}

TEST_F(TalkTest, ALeadersFirstWinBooksEveryRewardBeforeAnyMessage) {
    in_room(2, 2, "right");
    // Coach Brick is taken from the real world data, so his medal, trophy and lines come from
    // there.
    world::NPC coach = *world::npc("coach_brick");
    world::NPC gifts = duelist("dee", world::Reward{.tokens = 40, .cards = {{"pipe_plumber", true}, {"pipe_plumber", false}}});
    // Snapshot of the flavour generator. Comparing its next value with the live one shows that no
    // draw was made, which means no rematch booster was rolled.
    const Rng before = flavour_rng();
    talk::after_battle(*ow, coach, true);
    // Booked at once.
    EXPECT_EQ(st().medals, (std::vector<std::string>{"JUMP"}));
    EXPECT_EQ(st().items.value_or("trophy_jump", 0), 1);
    // 200 starting tokens plus the 300 the messages report.
    EXPECT_EQ(st().tokens, 500);
    EXPECT_EQ(st().stats.value_or("wins", 0), 1);
    Rng copy = before;
    EXPECT_EQ(copy.next(), Rng(flavour_rng()).next()) << "a first win draws no rematch booster";
    // The coach's own win lines come first; the booked rewards are announced only once they are
    // closed.
    EXPECT_EQ(said(), (Pages{"Now THAT is how you earn the JUMP MEDAL!", "Take this trophy for your room, champ."}));
    close();
    EXPECT_EQ(count("medal"), 1);
    EXPECT_EQ(said(), (Pages{"You won 300 tokens!", "Coach Brick gave you the JUMP MEDAL!",
                             "You received a Base Set Booster!", "You received a Base Set Booster!",
                             "You got a Jump Trophy! Decorate your room with it."}));
    // The boosters open one after another, then the medal count.
    close();
    frames(15);
    auto first = top<packopen::PackOpen>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, "pack_base");
    // Popping with the pack's continuation leads on to the second booster, and then to the medal
    // count.
    app.pop(true, app::BLACK_FADE, first->then);
    frames(15);
    auto second = top<packopen::PackOpen>();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    app.pop(true, app::BLACK_FADE, second->then);
    frames(15);
    EXPECT_EQ(said(), (Pages{"You have 1 medal from the Crossroads Region! 4 more to enter the Champion Dome."}));

    // Cards, holo or not; a medal already held is not added twice.
    app.scenes.resize(1);
    const std::int64_t had = st().owned("pipe_plumber"), had_holo = st().foil_count("pipe_plumber");
    talk::after_battle(*ow, gifts, true);
    EXPECT_EQ(st().owned("pipe_plumber"), had + 2);
    EXPECT_EQ(st().foil_count("pipe_plumber"), had_holo + 1);
    close();
    const std::string name = cards::get("pipe_plumber").name;
    // Card messages follow the order of the reward's card list: the holo copy first, then the
    // plain one.
    EXPECT_EQ(said(), (Pages{"You won 40 tokens!", "You got a HOLO " + name + " card!", "You got a " + name + " card!"}));
    app.scenes.resize(1);
    // Erasing the defeat makes the coach's next win a first win again, but the medal he gives is
    // already held and is not added twice.
    st().defeated.erase("coach_brick");
    talk::after_battle(*ow, coach, true);
    EXPECT_EQ(st().medals.size(), 1u);
}

TEST_F(TalkTest, AChampionsFirstDefeatReleasesTheNextSetAndARematchDoesNot) {
    in_room(2, 2, "right");
    const world::NPC max = *world::npc("max_score");
    // Before the champion falls only one set is released.
    ASSERT_EQ(decks::released(st().flags), 1);
    talk::after_battle(*ow, max, true);
    EXPECT_TRUE(st().flags.contains("champion"));
    close();
    // The three boosters are of the newly announced set, so the release is booked before the
    // boosters are named.
    EXPECT_EQ(said(), (Pages{"You won 1000 tokens!", "BIG NEWS! A new card set is out: BONUS STAGE!",
                             std::string(cards::SET_BLURB.at("bonus")), "Its booster packs are in every card shop now.",
                             "You received a Bonus Stage Booster!", "You received a Bonus Stage Booster!",
                             "You received a Bonus Stage Booster!",
                             "You got a Champion Cup! Decorate your room with it."}));
    app.scenes.resize(1);
    // after_rewards returns a continuation; calling it plays the medal sound and the champion
    // lines.
    talk::after_rewards(*ow, max, true)();
    EXPECT_EQ(count("medal"), 1);
    EXPECT_EQ(said(), (Pages{"You are the new CHAMPION OF PIXELBROOK!",
                             "Your Champion Cup is in your decor items. Show it off!",
                             "...Wait. Did you hear that? Something just opened out in the Wilds!"}));

    app.scenes.resize(1);
    // A rematch pays half the first-win 1000 tokens and makes no set announcement.
    talk::after_battle(*ow, max, true);
    close();
    const Pages again = said();
    EXPECT_EQ(again.at(0), "You won 500 tokens!");
    for (const std::string& m : again) EXPECT_FALSE(m.starts_with("BIG NEWS")) << m;
    app.scenes.resize(1);
    // Without a first win the continuation shows nothing further, and the overworld is on top
    // again.
    talk::after_rewards(*ow, max, false)();
    EXPECT_EQ(app.top(), ow);
}

TEST_F(TalkTest, RematchesTossABoosterAboutAThirdOfTheTime) {
    in_room(2, 2, "right");
    // A fixed seed keeps the 300 rolls repeatable; the bounds of 75 to 135 sit around the expected
    // 100.
    flavour_rng().seed(1234);
    const world::NPC n = duelist("dee", world::Reward{.tokens = 60, .pack = "pack_boss"});
    st().defeated["dee"] = 1;
    int tossed = 0;
    for (int i = 0; i < 300; ++i) {
        talk::after_battle(*ow, n, true);
        close();
        const Pages p = said();
        // Two pages means the token line plus a tossed booster.
        if (p.size() == 2) {
            // A set not out yet reads as the newest released set's booster.
            EXPECT_EQ(p[1], "Duelist Dee tossed you a Base Set Booster!");
            ++tossed;
        }
        app.scenes.resize(1);
    }
    EXPECT_GT(tossed, 75);
    EXPECT_LT(tossed, 135);
}

TEST_F(TalkTest, ALossChangesOnlyTheCountAndKeepsTheDeck) {
    in_room(2, 2, "right");
    const world::NPC n = duelist("dee");
    const auto deck = talk::npc_deck(st(), n);
    talk::after_battle(*ow, n, false);
    EXPECT_EQ(said(), (Pages{"Better luck next time!"}));
    EXPECT_EQ(st().stats.value_or("losses", 0), 1);
    // The starting 200 tokens are untouched, and no defeat is booked, so the deck, seeded by the
    // win count, stays the same.
    EXPECT_EQ(st().tokens, 200);
    EXPECT_FALSE(st().defeated.contains("dee"));
    EXPECT_EQ(talk::npc_deck(st(), n), deck);
}

TEST_F(TalkTest, OpponentDecksMoveOnBy31PerWinAndRivalsFollowTheStarter) {
    in_room(2, 2, "right");
    const world::NPC n = duelist("dee");
    const auto sets = decks::released_sets(st().flags);
    EXPECT_EQ(talk::npc_deck(st(), n), decks::build_deck({"JUMP"}, 1, 77, sets));
    st().defeated["dee"] = 2;
    // Two wins move the seed by 2 * 31, from 77 to 139.
    EXPECT_EQ(talk::npc_deck(st(), n), decks::build_deck({"JUMP"}, 1, 77 + 62, sets));

    world::NPC rival = duelist("rival");
    rival.battle->genres = {"rival"};
    struct Case {
        std::optional<std::string> starter;
        int medals;
        bool champion;
        std::int64_t wins;
        std::vector<std::string> genres;
        int power;
    };
    // For a rival, the genres follow the starter; without one, QUEST and JUMP are used. Power in
    // these cases runs 1 with nothing earned, 2 with one win or three medals, and 4 as five-medal
    // champion.
    for (const Case& c : {Case{"blast", 0, false, 0, {"JUMP", "BLAST"}, 1},
                          Case{std::nullopt, 0, false, 1, {"QUEST", "JUMP"}, 2},
                          Case{"spook", 3, false, 0, {"BRAIN", "SPOOK"}, 2},
                          Case{"jump", 5, true, 0, {"QUEST", "JUMP"}, 4}}) {
        st().starter = c.starter;
        // Only the number of medals matters here, so copies of one medal fill the list.
        st().medals.assign(std::size_t(c.medals), "JUMP");
        if (c.champion) st().flags.insert("champion");
        st().defeated.set("rival", c.wins);
        EXPECT_EQ(talk::npc_deck(st(), rival),
                  decks::build_deck(c.genres, c.power, 77 + 31 * c.wins, decks::released_sets(st().flags)))
            << c.power;
    }
}

TEST_F(TalkTest, TheFifthMedalOpensTheDomeAndRebuildsThePeopleAtOnce) {
    start("town", 7, 10);
    auto has = [&](const char* id) {
        return std::any_of(ow->npcs.begin(), ow->npcs.end(), [&](const NPCEntity& e) { return e.npc->id == id; });
    };
    ASSERT_TRUE(has("crew1"));
    st().medals = {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK"};
    // The fifth medal is already held; the continuation announces the dome and rebuilds the town's
    // people without a map change, so crew1 is gone at once.
    talk::after_rewards(*ow, *world::npc("madame_gloom"), true)();
    EXPECT_EQ(said(), (Pages{"You have all 5 medals of the Crossroads Region!",
                             "The Champion Dome north of Pixelbrook is now open!"}));
    EXPECT_FALSE(has("crew1"));
}

TEST_F(TalkTest, ConfirmReachesCountersSignsAndInteriorProps) {
    // Behind the counter: the clerk turns to the player.
    in_room(2, 4, "up");
    world::NPC clerk{.id = "clerk", .map = "room", .x = 2, .y = 2, .name = "Clerk", .lines = {"Hello!"}};
    add(clerk);
    press();
    EXPECT_EQ(said(), (Pages{"Hello!"}));
    EXPECT_EQ(ow->npcs[0].facing, "down");
    read_all();

    struct Case {
        int x;
        std::string line;
    };
    // Each case stands under one prop tile in the top row of ROOM and expects its fixed line.
    for (const Case& c : {Case{2, "A pinball table. TILT!"},
                          Case{3, "A display case full of rare cards. The Elder Dragon is priced at 9,999 tokens!"},
                          Case{4, "The TV is showing the Zentorra World Finals. Again."},
                          Case{5, "The fridge is full of soda and leftover pizza."},
                          Case{6, "A treasure chest prop. It's locked. Of course it's locked."}}) {
        in_room(c.x, 2, "up");
        press();
        EXPECT_EQ(said(), (Pages{c.line})) << c.x;
        read_all();
    }
    // The top-left prop gives one line picked from the BOOKSHELF list.
    in_room(1, 2, "up");
    press();
    ASSERT_EQ(said().size(), 1u);
    EXPECT_NE(std::find(talk::BOOKSHELF.begin(), talk::BOOKSHELF.end(), said()[0]), talk::BOOKSHELF.end());
    read_all();

    // A sign: the blip and its text; an arcade cabinet with no machine kind: nothing.
    in_room(8, 5, "up");
    press();
    EXPECT_EQ(count("blip"), 1);
    EXPECT_EQ(said(), (Pages{"NOTICE No running."}));
    // This top-row prop has no machine kind, so confirm opens nothing.
    in_room(7, 2, "up");
    press();
    EXPECT_EQ(app.top(), ow);

    // Outdoors a boardwalk tile is no bookshelf.
    start("beach", 10, 10, "down");
    // The same tile letter that gives the bookshelf indoors gives nothing on the beach.
    ASSERT_EQ(ow->map->tile(10, 11), 'K');
    press();
    EXPECT_EQ(app.top(), ow);
}

TEST_F(TalkTest, ActionWordsWithoutABehaviourOfferNothing) {
    in_room(2, 2, "right");
    world::NPC n = duelist("juggler");
    n.action = "juggle";
    add(n);
    // The unknown action word still blips, yet neither the lines nor the duel appear.
    press();
    EXPECT_EQ(count("blip"), 1);
    EXPECT_EQ(app.top(), ow);
}

TEST_F(TalkTest, QuestMarks) {
    start("town", 7, 10);
    // Each call checks the real world NPC against the current state.
    auto mark = [&](const char* id) { return talk::quest_marker(st(), *world::npc(id)); };
    EXPECT_TRUE(mark("sandy"));                 // no status yet
    EXPECT_FALSE(mark("grandpa"));              // the golden cartridge waits for the gift and a medal
    st().flags.insert("grandpa_gift");
    st().medals = {"JUMP"};
    EXPECT_TRUE(mark("grandpa"));
    st().quests.set("lucky_card", "active");
    EXPECT_FALSE(mark("sandy"));
    st().quests.set("lucky_card", "found");
    EXPECT_TRUE(mark("sandy"));
    // Lou is marked only once the pizza quest is active.
    EXPECT_FALSE(mark("lou"));
    st().quests.set("pizza", "active");
    EXPECT_TRUE(mark("lou"));
    EXPECT_TRUE(mark("ollie"));                 // an untraded trader
    st().trades.push_back("ollie");
    EXPECT_FALSE(mark("ollie"));
    // A leader with no quest gets no mark.
    EXPECT_FALSE(mark("coach_brick"));
}

TEST_F(TalkTest, FloorFurnitureBlocksItsFootprintAtHome) {
    start("player_house", 6, 5);
    // A couch, a rug and a wall poster, given with their anchor tiles.
    st().house = {{"couch", 3, 4}, {"rug_red", 6, 6}, {"poster_space", 4, 1}};
    ow->rebuild();
    EXPECT_TRUE(ow->blocked(3, 4));
    // The couch covers its anchor and the tile to its right, but not the next one over.
    EXPECT_TRUE(ow->blocked(4, 4));
    EXPECT_FALSE(ow->blocked(5, 4));
    EXPECT_FALSE(ow->blocked(6, 6));   // rugs are walked on
    EXPECT_FALSE(ow->blocked(7, 7));
}

TEST_F(TalkTest, OpenPacksWithNoneCallsBackAtOnce) {
    in_room(2, 2, "right");
    int called = 0;
    // An empty list runs the callback straight away, exactly once.
    talk::open_packs(*ow, {}, [&] { ++called; });
    EXPECT_EQ(called, 1);
    talk::open_packs(*ow, {"pack_jump"}, [&] { ++called; });
    frames(15);
    auto p = top<packopen::PackOpen>();
    ASSERT_TRUE(p);
    // A genre booster from an older kind is opened as the base set pack.
    EXPECT_EQ(p->kind, "pack_base");   // an old genre booster
    app.pop(true, app::BLACK_FADE, p->then);
    frames(15);
    // The callback runs only after the last pack scene is popped with its continuation.
    EXPECT_EQ(called, 2);
    EXPECT_EQ(app.top(), ow);
}

}  // namespace
