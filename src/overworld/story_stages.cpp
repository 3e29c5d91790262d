// The friends' stages, their lines, tests and rewards.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cards/decks.hpp"
#include "overworld/story.hpp"
#include "state/state.hpp"

namespace zt::story {

namespace {

using Lines = std::vector<std::string>;
using state::GameState;

// Builds a fixed-map position; the landmark stays empty.
Where at(const char* map, int x, int y) { return Where{.map = map, .x = x, .y = y}; }
// Builds a Wilds position: only the landmark is read, and x and y stay 0.
Where wild(const char* landmark) { return Where{.map = "wilds", .landmark = landmark}; }

// The first pack goes to r.pack and the rest to r.packs. For example, give(0, {"pack_base",
// "pack_base"}) yields pack "pack_base" plus one more in packs. With no packs, r.pack keeps its
// default.
world::Reward give(int tokens, std::vector<std::string> packs = {}, std::optional<std::string> item = std::nullopt,
                   std::vector<world::CardGift> cards = {}) {
    world::Reward r{.tokens = tokens};
    if (!packs.empty()) {
        r.pack = packs.front();
        r.packs.assign(packs.begin() + 1, packs.end());
    }
    r.item = std::move(item);
    r.cards = std::move(cards);
    return r;
}

// rival is set only when the genres are exactly {"rival"}, as in all of Corwin's duels; a list
// such as {"QUEST", "BRAIN"} leaves it false.
world::BattleSpec duel(std::vector<std::string> genres, int power, int prizes, int seed, world::Reward reward) {
    const bool rival = genres == std::vector<std::string>{"rival"};
    return world::BattleSpec{.genres = std::move(genres), .power = power, .prizes = prizes, .seed = seed,
                             .reward = std::move(reward), .rival = rival};
}

// The ready tests are closures that a stage can hold; each one re-reads the state on every call.
Test medals_at_least(int n) {
    return [n](const GameState& st) { return medals(st) >= n; };
}
Test champion() {
    return [](const GameState& st) { return champ(st); };
}
Test sets_at_least(int n) {
    // Counts the released card sets from the flags: phantom waits for 2 and binder_duel for 3.
    return [n](const GameState& st) { return decks::released(st.flags) >= n; };
}

// A task done once count reaches goal, its progress text with {count} filled in.
Task counting(std::int64_t (*count)(const GameState&), std::int64_t goal, std::string text) {
    // Takes a plain function pointer, so only capture-free lambdas can be passed; the goal and the
    // text are copied into the closure.
    return [count, goal, text = std::move(text)](const GameState& st) {
        const std::int64_t n = count(st);
        std::string t = text;
        const std::size_t at = t.find("{count}");
        // Only the first "{count}" is replaced; 7 is its length. Example: 13 owned with goal 20
        // gives (false, "You have 13/20 different cards.").
        if (at != std::string::npos) t.replace(at, 7, std::to_string(n));
        // The test is n >= goal, so reaching the goal exactly finishes the task.
        return std::make_pair(n >= goal, t);
    };
}

// Every friend's first stage is an intro at their town meeting tile, with no lines, reward or
// test; npcs_on shows it only while needs_intro holds.
Stage meet(std::string_view fid) {
    const Crew& c = crew(fid);
    return Stage{.key = "meet", .where = at("town", c.town_meet.x, c.town_meet.y), .kind = "intro",
                 .log = "The crew is waiting outside your house!"};
}

// The crew cup duel at the friend's fountain tile. Its ready test is all_at_crew, so no cup duel
// starts until all four friends reach their own crew_cup stage. own_line ends the second opening
// line.
Stage crew_cup(std::string_view fid, std::vector<std::string> genres, int seed, std::string own_line) {
    const Crew& c = crew(fid);
    return Stage{
        .key = "crew_cup",
        .where = at("town", c.fountain.x, c.fountain.y),
        .kind = "duel",
        .lines = {"The whole crew's here. You know what that means.",
                  "The CREW CUP! One duel against each of us. " + std::move(own_line)},
        .log = "The crew is waiting at the fountain square for the CREW CUP. Beat all four!",
        .ready = all_at_crew,
        .wait = {"I'm done with my big goal! Now we just need the rest of the crew back here.",
                 "Once everyone's at the fountain, we're doing the Crew Cup."},
        .battle = duel(std::move(genres), 4, 5, seed, give(300, {"pack_base"})),
        .win_lines = {"GG! That's one Crew Cup duel down."},
        .lose_lines = {"The Crew Cup isn't won that easily!"},
    };
}

// The last stage; its kind "end" makes log report the row as done. Example log: "You won the Crew
// Cup! Every card: done."
Stage end(std::string_view fid, Lines lines) {
    const Crew& c = crew(fid);
    return Stage{.key = "end", .where = at("town", c.fountain.x, c.fountain.y), .kind = "end", .lines = std::move(lines),
                 .log = "You won the Crew Cup! " + std::string(c.goal) + ": done."};
}

// Corwin has eight stages, and crew_cup must stay at index 6. first_duel has no ready test, so it
// is open at once. road_duel waits on 2 medals and dome_duel on 5. new_road and hub_duel wait on
// region 0's champion flag. hub_duel has no wait lines, so its log row never gets " (Not yet!)"
// and the person keeps the "friend" action until it is ready.
std::vector<Stage> corwin() {
    const std::vector<std::string> rival = {"rival"};
    return {
        meet("corwin"),
        Stage{.key = "first_duel", .where = at("kai_house", 6, 4), .kind = "duel",
              .lines = {"Yo, {name}! Took you long enough.",
                        "I stayed up all night building a deck. It's going to crush yours.",
                        "Best rival in Pixelbrook? Let's settle it right now!"},
              .log = "Corwin is waiting at his house, next door, for your first duel.",
              .battle = duel(rival, 1, 3, 7, give(120, {"pack_base"})),
              .win_lines = {"No way. NO WAY! Beginner's luck, that's all.",
                            "Doesn't matter. I'm still going to be Champion first!"},
              .lose_lines = {"Ha! Told you my deck was better."}},
        Stage{.key = "road_duel", .where = at("downtown", 24, 17), .kind = "duel",
              .lines = {"{name}! Two medals, huh? I've got one and a half.",
                        "Neon Downtown has the best duelists around, and the best one on this street is me.",
                        "Rematch. Loser buys pizza!"},
              .log = "Corwin went to Neon Downtown. The road there opens once you have 2 medals.",
              .ready = medals_at_least(2),
              .wait = {"The road crew is still working. Get 2 medals and they'll let us through."},
              .battle = duel(rival, 2, 4, 17, give(200, {"pack_base"})),
              .win_lines = {"Fine, fine. Pizza's on me at Pizza Pete's in the mall.",
                            "See you at the Champion Dome!"},
              .lose_lines = {"I'll have the pepperoni. You're paying!"}},
        Stage{.key = "dome_duel", .where = at("town", 24, 12), .kind = "duel",
              .lines = {"All five medals. Max Score is right through those doors.",
                        "But first, one more duel. For bragging rights."},
              .log = "Corwin is waiting outside the Champion Dome. Get all 5 medals, then duel him.",
              .ready = medals_at_least(5),
              .wait = {"I'm waiting right here by the Dome.", "Get all five medals and meet me here."},
              .battle = duel(rival, 3, 4, 27, give(300, {"pack_base"})),
              .win_lines = {"Okay. You're ready. Go get him!",
                            "I'll be cheering. Embarrassingly loudly."},
              .lose_lines = {"You're not ready yet. Max Score would eat you alive."}},
        Stage{.key = "new_road", .where = at("town", 17, 27), .kind = "talk",
              .lines = {"You actually did it. Champion {name}!",
                        "I'm... a little jealous. Just a little.",
                        "The new road out of the Wilds is open. I'm going out there to train. Race you!"},
              .log = "Corwin is by the fountain. Go see him once you're Champion.",
              .ready = champion(),
              .wait = {"Max Score is tough, but you've got this."}},
        Stage{.key = "hub_duel", .where = wild("hub1a"), .kind = "duel",
              .lines = {"I've been training out here for days.",
                        "My best deck against yours.",
                        "Whoever wins is Champion of this region first!"},
              .log = "Corwin went through the new road to the next region's hub town.",
              .ready = champion(),
              .battle = duel(rival, 4, 5, 37, give(500, {"pack_bonus", "pack_bonus"})),
              .win_lines = {"Unbelievable. You're always one step ahead.",
                            "Go take the medals and beat the champion. I'll be right behind you."},
              .lose_lines = {"Training pays off! Come back when you're ready."}},
        crew_cup("corwin", rival, 101, "I'm going first. Obviously."),
        end("corwin", {"Crew Cup champion AND regular Champion. Show-off.",
                       "Same time next year? I'm always ready."}),
    };
}

// Pim has six stages, with crew_cup at index 4. twenty counts distinct cards owned, and phantom
// needs 2 released sets. binder_duel shares the card shop tile (4, 6) with twenty, which tiles_on
// lists once.
std::vector<Stage> pim() {
    return {
        meet("pim"),
        Stage{.key = "twenty", .where = at("card_shop", 4, 6), .kind = "task",
              .lines = {"My binder is going to hold every card ever printed.",
                        "Right now it's... mostly empty.",
                        "Collect 20 different cards, then show me your binder. I'll make it worth your while."},
              .log = "Pim is in the Card Shop. Collect 20 different cards and show him.",
              .task = counting([](const GameState& st) { return st.unique_owned(); }, 20,
                               "You have {count}/20 different cards."),
              .done_lines = {"Twenty different cards! That's a real collection.",
                             "And a collector always needs more packs. Here!"},
              .reward = give(0, {"pack_base", "pack_base"})},
        Stage{.key = "phantom", .where = at("mall", 12, 8), .kind = "task",
              .lines = {"A whole new set, Bonus Stage! I opened twelve packs already.",
                        "Still no Phantom Cat. It's the coolest card in the set!",
                        "Someone here at the mall trades for one. Get one and show me?"},
              .log = "Pim is at the Pixel Mall. He wants to see a Phantom Cat from the Bonus Stage set.",
              .ready = sets_at_least(2),
              .wait = {"People say a new set comes out when the Champion falls.",
                       "I'm camping at the mall so I'm first in line."},
              .task = [](const GameState& st) {
                  // Done once at least one phantom_cat is owned; the progress text never changes
                  // with the count.
                  return std::make_pair(st.owned("phantom_cat") > 0, std::string("Find a Phantom Cat and show Pim."));
              },
              .done_lines = {"It's beautiful...",
                             "Thanks, {name}. Here, one of my holo doubles. Don't tell anyone."},
              .reward = give(0, {}, std::nullopt, {world::CardGift{"vector_ship", true}})},
        Stage{.key = "binder_duel", .where = at("card_shop", 4, 6), .kind = "duel",
              .lines = {"Boss Rush is out, and I built a deck from my whole binder.",
                        "Duel me!"},
              .log = "Pim is back in the Card Shop, waiting for the Boss Rush set.",
              .ready = sets_at_least(3),
              .wait = {"A third set is coming: Boss Rush.",
                       "Once the next region's champion is beaten, it'll be in every shop."},
              .battle = duel({"QUEST", "BRAIN"}, 4, 5, 47,
                             give(400, {"pack_boss", "pack_boss"}, std::nullopt, {world::CardGift{"glitch_king", false}})),
              .win_lines = {"Beaten by a real collector.",
                            "Your binder will be better than mine one day. Almost."},
              .lose_lines = {"The binder deck always wins!"}},
        crew_cup("pim", {"QUEST", "BRAIN"}, 102, "My binder's ready."),
        end("pim", {"Crew Cup champion! A picture of today goes in my binder.",
                    "Right next to the Phantom Cat."}),
    };
}

// Osric has six stages, with crew_cup at index 4. The two tasks check the arcade bests "shooter"
// and "muncher" against 1000 and 2000; a score that was never saved reads 0. Each task reward is
// an item with no tokens. arcade_duel has no ready test.
std::vector<Stage> osric() {
    return {
        meet("osric"),
        Stage{.key = "star_fighter", .where = at("pier_arcade", 8, 6), .kind = "task",
              .lines = {"Shh. I'm in the zone.",
                        "Hey {name}, do you play Star Fighter? The one with the card ships?",
                        "Score 1,000 on a Star Fighter cabinet and I'll give you my old one. For your room."},
              .log = "Osric is at the Pier Arcade in Sunny Shores. Score 1,000 on Star Fighter.",
              .task = counting([](const GameState& st) { return st.arcade.value_or("shooter", 0); }, 1000,
                               "Your Star Fighter best: {count}/1000."),
              .done_lines = {"Welcome to the high score club!",
                             "One Star Fighter cabinet, free to play at home."},
              .reward = give(0, {}, "arcade_cab")},
        Stage{.key = "maze", .where = at("mall", 15, 10), .kind = "task",
              .lines = {"The mall has a Maze Muncher cabinet. The ghosts are SMART.",
                        "Get 2,000 on Maze Muncher and you can have my spare cabinet. I bought two. Don't ask."},
              .log = "Osric is at the Pixel Mall in Neon Downtown. Score 2,000 on Maze Muncher.",
              .ready = medals_at_least(2),
              .wait = {"I'm practising at the Pixel Mall next. Meet me there once the Downtown road opens."},
              .task = counting([](const GameState& st) { return st.arcade.value_or("muncher", 0); }, 2000,
                               "Your Maze Muncher best: {count}/2000."),
              .done_lines = {"Two thousand! Those ghosts never stood a chance.",
                             "One Maze Muncher cabinet, delivered to your room."},
              .reward = give(0, {}, "cab_muncher")},
        Stage{.key = "arcade_duel", .where = at("arcade", 8, 6), .kind = "duel",
              .lines = {"The Starlight Arcade has every cabinet in the world.",
                        "I've beaten all their high scores. Now I want to beat you, with cards!"},
              .log = "Osric went to the Starlight Arcade, in the BLAST medal town out in the Wilds.",
              .battle = duel({"BLAST", "BRAIN"}, 3, 4, 57,
                             give(300, {}, std::nullopt, {world::CardGift{"dual_fighter", true}})),
              .win_lines = {"Game over... for me. GG, {name}!", "Reflexes AND a deck. Respect."},
              .lose_lines = {"High score! Insert another coin."}},
        crew_cup("osric", {"BLAST", "JUMP"}, 103, "Player 2, press start!"),
        end("osric", {"Crew Cup champion! Your initials go on every high score table.",
                      "Right under mine."}),
    };
}

// Wex has seven stages, with crew_cup at index 5. explore counts every explored key across all
// regions. towns counts region 0's towns found. region1 counts only keys lying in region 1 and,
// like hub_duel, has a ready test but no wait lines. towns, gate_duel and region1 stand at Wilds
// landmarks, so they appear through wild_npcs rather than npcs_on.
std::vector<Stage> wex() {
    return {
        meet("wex"),
        Stage{.key = "explore", .where = at("town", 23, 36), .kind = "task",
              .lines = {"I'm making the first complete map of the Wilds!",
                        "So far it's... blank paper.",
                        "Explore 10 areas out there and I'll fill in my map. Then meet me at the Crossroads!"},
              .log = "Wex is at Pixelbrook's south trail. Explore 10 areas of the Wilds.",
              .task = counting([](const GameState& st) { return std::int64_t(st.explored.size()); }, 10,
                               "You've explored {count}/10 areas."),
              .done_lines = {"The map's coming along!",
                             "Meet me at the Crossroads, just past the arch."},
              .reward = give(200)},
        Stage{.key = "towns", .where = wild("crossroads"), .kind = "task",
              .lines = {"Out here there are five medal towns.",
                        "Find all five and I'll mark them on the map.",
                        "The stone roads lead there, and the signs point the way."},
              .log = "Wex is at the Crossroads. Find all 5 medal towns.",
              .task = counting([](const GameState& st) { return std::int64_t(towns_found(st)); }, 5,
                               "Medal towns found: {count}/5."),
              .done_lines = {"All five! I'm framing this map.", "Here, take these packs."},
              .reward = give(0, {"pack_base", "pack_base"})},
        Stage{.key = "gate_duel", .where = wild("gate0"), .kind = "duel",
              .lines = {"The gate's open! The first new road in years.",
                        "Duel me. The winner names the first landmark on the other side!"},
              .log = "Wex is waiting at the sealed gate at the edge of the region.",
              .ready = champion(),
              .wait = {"Nobody has ever mapped what's past this gate.",
                       "Once the Champion falls and it opens, we go first."},
              .battle = duel({"QUEST", "SPOOK"}, 3, 4, 67, give(350, {"pack_bonus"})),
              .win_lines = {"Let me guess. You're naming it after yourself.",
                            "Well, the map won't draw itself. Let's go!"},
              .lose_lines = {"I hereby name it... Wex Point!"}},
        Stage{.key = "region1", .where = wild("hub1b"), .kind = "task",
              .lines = {"A whole new region to map!", "Explore 12 areas here and my map gets twice as big."},
              .log = "Wex is in the next region's hub town. Explore 12 areas of that region.",
              .ready = champion(),
              .task = counting([](const GameState& st) { return std::int64_t(explored_in(st, 1)); }, 12,
                               "Areas explored in this region: {count}/12."),
              .done_lines = {"I've never drawn a map this big!", "Best adventure yet. Take these!"},
              .reward = give(500, {"pack_bonus"})},
        crew_cup("wex", {"SPOOK", "QUEST"}, 104, "Let's see what you've learned out there!"),
        end("wex", {"Crew Cup champion! I'm drawing you right in the middle of the map.",
                    "So... where do we explore next?"}),
    };
}

// Per friend, indexed like FRIENDS through friend_index: the stage list and the index of its
// crew_cup stage.
struct Table {
    std::array<std::vector<Stage>, CREW> stages;
    std::array<int, CREW> crew_at{};
};

const Table& table() {
    // Built once, on the first call of stages() or crew_at(), and shared after that.
    static const Table t = [] {
        Table out;
        // The lists must follow FRIENDS order, since stages() and crew_at() look them up with
        // friend_index.
        out.stages = {corwin(), pim(), osric(), wex()};
        // The expected crew_cup indexes are Corwin 6, Pim 4, Osric 4 and Wex 5, matching the lists
        // above.
        constexpr std::array<int, CREW> expected = {6, 4, 4, 5};
        for (std::size_t i = 0; i < CREW; ++i) {
            const auto& list = out.stages[i];
            int at = -1;
            for (std::size_t k = 0; k < list.size(); ++k)
                if (list[k].key == "crew_cup") at = int(k);
            // Throws at first use if the cup is misplaced or the list does not end with an "end"
            // stage. Since the last stage is "end", crew_cup is never last, so crew_cup_won can be
            // reached.
            if (at != expected[i] || list.back().kind != "end")
                throw std::logic_error("the crew cup of " + std::string(FRIENDS[i].id) + " is out of place");
            out.crew_at[i] = at;
        }
        return out;
    }();
    return t;
}

}  // namespace

const std::vector<std::string> FINALE = {"That's all four! You won the CREW CUP!", "Here. We all chipped in for this.",
                                         "You received the CREW PHOTO! Hang it in your room."};

// Looks up CREW_INFO by friend_index, so the CREW_INFO rows must follow FRIENDS order.
const Crew& crew(std::string_view fid) { return CREW_INFO[friend_index(fid)]; }
// Both lookups go through table(), so the first call of either one runs the layout check.
const std::vector<Stage>& stages(std::string_view fid) { return table().stages[friend_index(fid)]; }
int crew_at(std::string_view fid) { return table().crew_at[friend_index(fid)]; }

}  // namespace zt::story
