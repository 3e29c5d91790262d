/*
 * Builds the game's fixed roster of non-player characters: each one's id, map, tile position,
 * look, dialogue and, for duelists, a BattleSpec describing the opponent deck and reward.
 * build_npcs lays out the home-town cast and then appends everything build_outer_npcs returns, so
 * callers receive a single vector. The helpers trainer, leader, talker, behaviour and job_giver
 * each fill the NPC fields their kind needs and leave the rest at their defaults. Trainer and
 * leader derive a repeatable deck seed from the NPC id, and a few entries get a medal-count
 * predicate or have their battle reward patched after construction. Colours come from pal, which
 * throws on an unknown palette letter, so one bad letter makes building the roster fail.
 */
#include "world/roster.hpp"

#include <stdexcept>
#include <tuple>
#include <utility>

#include "shell/gfx.hpp"
#include "state/state.hpp"

namespace zt::world {

// Turns an NPC id into a deck seed with 32-bit FNV-1a over the id's bytes, keeping only the low 16
// bits. The result therefore lies in 0..65535 and stays non-negative after the int cast. A given
// id always gives the same seed, but two different ids can share one, since only 65536 values
// exist.
int deck_seed(std::string_view id) {
    // FNV-1a: std::hash is implementation-defined, and decks should repeat across runs.
    std::uint32_t h = 2166136261u;
    // Iterating as unsigned char makes bytes above 127 contribute 128..255. A signed char would be
    // sign-extended when widened for the xor, which would change the hash.
    for (unsigned char c : id) {
        h ^= c;
        // Unsigned multiplication wraps modulo 2^32, so the overflow here is well defined and
        // matches on every platform.
        h *= 16777619u;
    }
    // The mask keeps the low 16 bits. For example, a final h of 0x12345678 becomes 0x5678, which
    // is 22136.
    return static_cast<int>(h & 0xFFFFu);
}

// Checks membership first, so a letter missing from gfx::PAL raises invalid_argument whose message
// names that letter. Both roster builders call this before creating any NPC, so the exception ends
// the whole build.
Color pal(char letter) {
    if (!gfx::PAL.contains(letter))
        throw std::invalid_argument(std::string("roster look: no palette letter ") + letter);
    return gfx::PAL.get(letter);
}

// Packs the three main colours and the optional LookMore extras (skin, cap, long_hair) into a
// chars::Look. Any Look field not named here keeps its default.
chars::Look L(Color hair, Color shirt, Color pants, LookMore more) {
    return chars::Look{.hair = hair, .shirt = shirt, .pants = pants, .skin = more.skin,
                       .cap = more.cap, .long_hair = more.long_hair};
}

// Builds a dueling NPC. The genre list, power and options become a BattleSpec whose Reward carries
// only tokens, pack and item. Reward packs, cards and the leader flag stay unset; the Tide King
// and Ace Vortex entries add them afterwards. Since o is taken by value, moving its members out
// affects only this call's copy.
NPC trainer(std::string id, std::string map, int x, int y, std::string name, chars::Look look,
            std::vector<std::string> genres, int power, std::vector<std::string> lines,
            std::vector<std::string> win_lines, std::vector<std::string> after_lines,
            TrainerOpts o) {
    // The seed must be computed here, before id is moved into the NPC below. Hashing a moved-from
    // string would give a different seed. An explicit o.seed overrides the hash entirely.
    const int seed = o.seed ? *o.seed : deck_seed(id);
    BattleSpec duel{.genres = std::move(genres), .power = power, .prizes = o.prizes, .seed = seed,
                    .reward = Reward{.tokens = o.tokens, .pack = o.pack, .item = o.item}};
    // A trainer given no lose lines gets one generic line, so lose_lines is never empty on NPCs
    // built here.
    if (o.lose_lines.empty()) o.lose_lines = {"Better luck next time!"};
    return NPC{.id = std::move(id), .map = std::move(map), .x = x, .y = y, .name = std::move(name),
               .look = look, .facing = o.facing, .lines = std::move(lines), .battle = std::move(duel),
               .win_lines = std::move(win_lines), .after_lines = std::move(after_lines),
               .lose_lines = std::move(o.lose_lines), .wander = o.wander,
               .requires_ = std::move(o.requires_), .need_lines = std::move(o.need_lines),
               .title = std::move(o.title)};
}

// Builds a medal leader with fixed battle stats: power 3, 4 prizes, 300 tokens, one base pack and
// the given trophy as item. The duel is marked leader and carries the medal name. requires_ holds
// exactly the trainee id, and unlike trainer there is no option to override the seed, facing or
// lose lines.
NPC leader(std::string id, std::string map, int x, int y, std::string name, chars::Look look,
           std::string genre, std::optional<std::string> second, std::string medal,
           std::string trophy, std::vector<std::string> lines, std::vector<std::string> win_lines,
           std::vector<std::string> after_lines, std::string trainee,
           std::vector<std::string> need_lines, std::string title) {
    std::vector<std::string> genres{std::move(genre)};
    // The optional second genre goes after the first, so the primary genre always comes first in
    // the list.
    if (second) genres.push_back(*second);
    // As in trainer, the seed is taken from id before id is moved into the returned NPC.
    const int seed = deck_seed(id);
    BattleSpec duel{.genres = std::move(genres), .power = 3, .prizes = 4, .seed = seed,
                    .reward = Reward{.tokens = 300, .pack = "pack_base", .packs = {"pack_base"},
                                     .item = std::move(trophy)},
                    .medal = std::move(medal), .leader = true};
    return NPC{.id = std::move(id), .map = std::move(map), .x = x, .y = y, .name = std::move(name),
               .look = look, .facing = "down", .lines = std::move(lines), .battle = std::move(duel),
               .win_lines = std::move(win_lines), .after_lines = std::move(after_lines),
               .lose_lines = {"Train hard and come back. My door is always open!"},
               .requires_ = {std::move(trainee)}, .need_lines = std::move(need_lines),
               .title = std::move(title)};
}

namespace {

// True while the player holds fewer than n medals. For n = 5, holding 0 to 4 medals gives true and
// holding 5 or more gives false.
bool fewer_medals(const state::GameState& s, std::size_t n) { return s.medals.size() < n; }

// An NPC that only talks. It gets lines and an optional wander value but no battle or action.
NPC talker(std::string id, std::string map, int x, int y, std::string name, chars::Look look,
           std::string facing, std::vector<std::string> lines, int wander = 0) {
    return NPC{.id = std::move(id), .map = std::move(map), .x = x, .y = y, .name = std::move(name),
               .look = look, .facing = std::move(facing), .lines = std::move(lines), .wander = wander};
}

// An NPC whose behaviour is selected by the action string instead of dialogue lines. The title
// defaults to empty.
NPC behaviour(std::string id, std::string map, int x, int y, std::string name, chars::Look look,
              std::string facing, std::string action, std::string title = {}) {
    return NPC{.id = std::move(id), .map = std::move(map), .x = x, .y = y, .name = std::move(name),
               .look = look, .facing = std::move(facing), .action = std::move(action),
               .title = std::move(title)};
}

// A behaviour NPC with action "job" and title "Odd Jobs". The fixed string is stored in
// extra.fixed, and each job giver below passes its own key.
NPC job_giver(std::string id, std::string map, int x, int y, std::string name, chars::Look look,
              std::string facing, std::string fixed) {
    NPC n = behaviour(std::move(id), std::move(map), x, y, std::move(name), look, std::move(facing),
                      "job", "Odd Jobs");
    n.extra.fixed = std::move(fixed);
    return n;
}

using Lines = std::vector<std::string>;

}  // namespace

// Returns the whole roster: the home-town maps (houses, shops, town, school, arcade, library,
// hobby hall, manor, dome), followed by build_outer_npcs' list.
std::vector<NPC> build_npcs() {
    // Shared palette colours are resolved once and reused. A missing letter throws here, before
    // any NPC has been added.
    const Color C0 = pal('0'), C1 = pal('1'), C2 = pal('2'), C3 = pal('3'), W = pal('w');
    std::vector<NPC> out;
    // Mom's extras use only long_hair, so her skin and cap keep LookMore's defaults.
    out.push_back(behaviour("mom", "player_house", 10, 3, "Mom",
                            L({150, 70, 40}, pal('k'), {80, 60, 120}, {.long_hair = true}), "down", "mom"));
    out.push_back(behaviour("card_clerk", "card_shop", 7, 2, "Clerk Pat",
                            L({240, 200, 60}, pal('g'), C1), "down", "card_shop"));
    out.push_back(behaviour("furn_clerk", "furn_shop", 7, 2, "Clerk Rosa",
                            L({60, 30, 20}, pal('y'), pal('b'), {.skin = "brown", .long_hair = true}),
                            "down", "furn_shop"));
    // Cole's options set facing, tokens, pack and title but no seed, so his deck seed comes from
    // deck_seed("collector_cole").
    out.push_back(trainer("collector_cole", "card_shop", 11, 7, "Collector Cole",
                          L({120, 120, 130}, pal('p'), C1), {"BRAIN", "BLAST"}, 1,
                          {"I own every card in this shop. Twice.",
                           "Cards in a binder are nice, but I want to see mine in ACTION!"},
                          {"Hey! You bent my card sleeve!", "...Fine. Good game, I guess."},
                          {"Trade your spare copies. That's how you finish a set."},
                          {.facing = "left", .tokens = 70, .pack = "pack_base", .title = "Card Collector"}));
    out.push_back(talker("shop_kid", "card_shop", 3, 6, "Kid", L({200, 80, 40}, pal('c'), pal('b')), "up",
                         {"I opened 40 packs and still no Elder Dragon!",
                          "Mom says I can't spend my lunch money on cards anymore.",
                          "So I spend it on the cabinets. Block Dropper is the same guy as on the card!"}));
    out.push_back(talker("furn_shopper", "furn_shop", 11, 4, "Shopper",
                         L({250, 230, 200}, pal('r'), C1, {.long_hair = true}), "left",
                         {"I'm decorating my whole place in arcade style.",
                          "Got a PC at home? It lets you rearrange your furniture any time."}));
    // Power 1 with a single genre. The home-town trainers use power 1 or 2, below the leaders'
    // fixed 3.
    out.push_back(trainer("kid_timmy", "town", 12, 26, "Kid Timmy", L({250, 210, 80}, pal('r'), pal('b')),
                          {"JUMP"}, 1,
                          {"You have cards. I have cards.", "That means we HAVE to duel!"},
                          {"Aw, my plumber didn't jump high enough..."},
                          {"I want a Super Plumber card for my birthday!"},
                          {.tokens = 60, .pack = "pack_base", .title = "Park Kid"}));
    // wander = 3 comes through TrainerOpts, which trainer copies onto the NPC.
    out.push_back(trainer("jogger_jen", "town", 9, 16, "Jogger Jen",
                          L({240, 120, 60}, pal('m'), C1, {.long_hair = true}), {"BLAST", "QUEST"}, 1,
                          {"Huff... huff... I duel between laps.", "Keeps the heart rate up!"},
                          {"Wow, you've got stamina!"}, {"Dueling AND cardio. Best of both worlds."},
                          {.facing = "right", .tokens = 70, .pack = "pack_base", .wander = 3, .title = "Jogger"}));
    // A Color literal is passed as cap here instead of a palette letter, so it is not checked
    // against gfx::PAL.
    out.push_back(trainer("mail_mo", "town", 12, 12, "Mail Carrier Mo",
                          L({40, 30, 20}, {80, 120, 200}, {60, 80, 140}, {.cap = Color{80, 120, 200}, .skin = "dark"}),
                          {"QUEST"}, 1, {"Special delivery! One duel, signed for by you."},
                          {"Return to sender... I lost."}, {"Half the parcels I carry are booster boxes."},
                          {.facing = "left", .tokens = 80, .pack = "pack_base", .item = "poster_space",
                           .title = "Mail Carrier"}));
    // No facing is given in the options, so Ivy uses TrainerOpts' default facing.
    out.push_back(trainer("ivy", "town", 38, 13, "Gamer Ivy", L({170, 80, 230}, pal('k'), C1, {.long_hair = true}),
                          {"BRAIN", "SPOOK"}, 2, {"Perfect timing. I need someone to test my fresh booster on!"},
                          {"Ugh, my combo was ONE card short."},
                          {"Tip: weakness adds +20 damage. Build your deck around it."},
                          {.tokens = 90, .pack = "pack_base", .title = "Gamer"}));
    out.push_back(trainer("soccer_linda", "town", 38, 21, "Soccer Mom Linda",
                          L({250, 220, 120}, pal('o'), pal('b'), {.long_hair = true}), {"JUMP", "BRAIN"}, 2,
                          {"Practice just ended.", "I've got time for one duel before pickup!"},
                          {"Well played, little champion!"}, {"I practise on you so I can beat my own kids now."},
                          {.facing = "left", .tokens = 100, .pack = "pack_base", .item = "plant",
                           .title = "Soccer Mom"}));
    // Skater Sam's after-lines point toward DJ Nova's town. His item reward is "boombox", in
    // addition to tokens and a pack.
    out.push_back(trainer("skater_sam", "town", 14, 24, "Skater Sam",
                          L({40, 40, 40}, pal('y'), C1, {.cap = pal('r'), .skin = "brown"}), {"BLAST"}, 1,
                          {"Dude, that was a sick kickflip. Now let's duel!"}, {"Totally wiped out, man."},
                          {"DJ Nova took the arcade out to a town in the Wilds. Down the south trail, dude."},
                          {.facing = "left", .tokens = 80, .pack = "pack_base", .item = "boombox", .wander = 2,
                           .title = "Skater"}));
    out.push_back(trainer("goth_raven", "town", 42, 35, "Raven",
                          L({30, 20, 40}, {50, 30, 60}, C0, {.long_hair = true}), {"SPOOK"}, 2,
                          {"...", "The ghosts foretold your coming.", "They foretold your loss, too."},
                          {"The ghosts were... wrong?"},
                          {"Madame Gloom is my aunt. She moved her manor out to the Wilds."},
                          {.facing = "left", .tokens = 100, .pack = "pack_base", .item = "poster_ghost",
                           .title = "Spooky Teen"}));
    // Grandpa is a behaviour NPC with action "grandpa" and no dialogue lines of his own.
    out.push_back(behaviour("grandpa", "town", 13, 28, "Grandpa Pixel",
                            L({230, 230, 230}, {150, 110, 70}, {90, 70, 50}), "down", "grandpa"));
    // Both guards share this look, so they appear identical. They stand two tiles apart, at x 26
    // and 28 on row 10.
    const chars::Look guard_look = L({30, 30, 30}, pal('B'), C1, {.cap = pal('B')});
    NPC guard = behaviour("guard", "town", 26, 10, "Dome Guard", guard_look, "down", "guard");
    // The lambda captures nothing and reads only the medal count. The first guard's cond holds
    // with 0 to 4 medals.
    guard.cond = [](const state::GameState& s) { return fewer_medals(s, 5); };
    out.push_back(std::move(guard));
    NPC guard2 = talker("guard2", "town", 28, 10, "Dome Guard", guard_look, "left",
                        {"Five medals! The Champion is waiting for you inside.", "Good luck, {name}!"});
    // This condition is the exact negation of the one above, so for any GameState exactly one of
    // the two guards has a true cond.
    guard2.cond = [](const state::GameState& s) { return !fewer_medals(s, 5); };
    out.push_back(std::move(guard2));
    // Three job givers follow, each on its own map with a distinct fixed key: ruth_pie, bob_mow
    // and gil_sort.
    out.push_back(job_giver("old_lady", "ruth_house", 6, 4, "Neighbor Ruth",
                            L({200, 200, 220}, pal('p'), C1, {.long_hair = true}), "down", "ruth_pie"));
    out.push_back(job_giver("dad_bob", "bob_house", 3, 4, "Dad Bob", L({90, 60, 40}, W, {60, 60, 80}),
                            "down", "bob_mow"));
    out.push_back(job_giver("shop_gil", "card_shop", 2, 7, "Shopkeeper Gil",
                            L({60, 40, 30}, pal('O'), pal('N'), {.skin = "tan"}), "right", "gil_sort"));
    // The trailing 3 is talker's wander argument. Talkers that omit it get 0.
    out.push_back(talker("news_kid", "town", 20, 13, "Paper Kid",
                         L({250, 180, 80}, pal('g'), pal('b'), {.cap = pal('g')}), "right",
                         {"EXTRA! EXTRA! Card game sales up 9000%!",
                          "EXTRA! Schools now teach bit management as an elective!",
                          "EXTRA! The Medal Leaders have moved to towns in the Wilds! Take the south trail!"},
                         3));
    out.push_back(talker("scout_skye", "town", 27, 34, "Scout Skye",
                         L({90, 50, 30}, pal('G'), pal('N'), {.cap = pal('G'), .skin = "tan"}), "left",
                         {"This trail runs south to the Crossroads. That's where the Wilds start.",
                          "Funny thing: every duelist's Wilds are different.",
                          "The five leaders' towns are all out there. Stone roads lead to each one."}));
    // Hank's id is the trainee string Coach Brick names below, so Brick's requires_ is
    // {"hall_hank"}.
    out.push_back(trainer("hall_hank", "school", 7, 7, "Hall Monitor Hank", L({100, 60, 30}, pal('o'), C1),
                          {"JUMP"}, 2,
                          {"No dueling in the hallways!", "...Lucky for you, this is the gym."},
                          {"Here's your hall pass. Coach Brick awaits."}, {"The coach is TOUGH. Stretch first."},
                          {.tokens = 90, .pack = "pack_base", .title = "Hall Monitor"}));
    // std::nullopt leaves Brick with the single genre JUMP. His medal is also named "JUMP", and
    // each leader below follows the same pattern of genre equal to medal.
    out.push_back(leader("coach_brick", "school", 7, 3, "Coach Brick",
                         L({60, 40, 30}, pal('r'), W, {.cap = pal('r'), .skin = "tan"}), "JUMP", std::nullopt,
                         "JUMP", "trophy_jump",
                         {"Welcome to my gym, {name}!", "Our motto: jump higher, hit harder, never quit!",
                          "Beat me and the JUMP MEDAL is yours!"},
                         {"Now THAT is how you earn the JUMP MEDAL!", "Take this trophy for your room, champ."},
                         {"Back for another workout? Let's go!"}, "hall_hank",
                         {"Rookies go through Hank by the door first!"}, "Medal Leader"));
    // Ricky stands on the arcade map below DJ Nova at y 3, and his id is the trainee she requires.
    out.push_back(trainer("arcade_ricky", "arcade", 7, 6, "Arcade Rat Ricky", L({40, 160, 220}, C1, pal('b')),
                          {"BLAST"}, 2,
                          {"I was about to beat the high score!", "You cost me a life. Now we duel!"},
                          {"Game over... insert coin."},
                          {"DJ Nova holds every high score in here.",
                           "Tip: in the shooting cabinet, hit the saucer for big points!"},
                          {.tokens = 90, .pack = "pack_base", .title = "Arcade Rat"}));
    // DJ Nova requires arcade_ricky. Her seed comes from deck_seed("dj_nova"), like every leader.
    out.push_back(leader("dj_nova", "arcade", 7, 3, "DJ Nova",
                         L({255, 90, 200}, {40, 220, 255}, pal('P'), {.long_hair = true}), "BLAST", std::nullopt,
                         "BLAST", "trophy_blast",
                         {"Welcome to the Starlight Arcade, {name}!", "Feel the beat! Dodge the lasers!",
                          "Win, and the BLAST MEDAL is yours!"},
                         {"A new high score! Yours!", "The BLAST MEDAL, and a trophy to go with it."},
                         {"Let's remix that duel!"}, "arcade_ricky", {"Beat Ricky first, then we'll talk."},
                         "Medal Leader"));
    // Bea is the trainee Professor Tetra requires, placed on the library map below him.
    out.push_back(trainer("bookworm_bea", "library", 7, 7, "Bookworm Bea",
                          L({120, 70, 30}, pal('k'), C1, {.skin = "brown", .long_hair = true}), {"BRAIN"}, 2,
                          {"Hush! This is a library.", "...But a quiet duel is allowed."},
                          {"My strategy is... overdue."},
                          {"The professor wrote three books on block-dropping theory."},
                          {.tokens = 90, .pack = "pack_base", .title = "Bookworm"}));
    // Tetra's after-lines and win lines use the {name} placeholder like the other leaders.
    out.push_back(leader("prof_tetra", "library", 7, 3, "Professor Tetra", L({240, 240, 240}, W, {60, 60, 90}),
                         "BRAIN", std::nullopt, "BRAIN", "trophy_brain",
                         {"Ah, {name}. I have computed 4,096 outcomes of this duel.",
                          "I win 4,095 of them.", "Beat me for the BRAIN MEDAL, if you can."},
                         {"You found the last outcome! Remarkable.", "The BRAIN MEDAL, and a trophy. Well earned."},
                         {"Shall we run the experiment again?"}, "bookworm_bea",
                         {"Bea gives the entrance exam first."}, "Medal Leader"));
    // Dex is the trainee Sir Lance requires, on the hobby map.
    out.push_back(trainer("dice_dex", "hobby", 7, 8, "Dice Master Dex",
                          L({200, 60, 40}, pal('G'), pal('N'), {.skin = "tan"}), {"QUEST"}, 2,
                          {"I roll for initiative!", "...A natural 20. I go first."}, {"Critical fail!"},
                          {"Sir Lance has run the same campaign for 15 years."},
                          {.tokens = 90, .pack = "pack_base", .title = "Dice Master"}));
    // C3 serves as both shirt and cap colour, and C2 as pants colour.
    out.push_back(leader("sir_lance", "hobby", 7, 3, "Sir Lance", L({200, 160, 60}, C3, C2, {.cap = C3}), "QUEST",
                         std::nullopt, "QUEST", "trophy_quest",
                         {"Hark! A challenger at the Hobby Hall!", "I am a knight of the folding table.",
                          "Defeat me and claim the QUEST MEDAL!"},
                         {"{name}, you are a true hero!", "Take the QUEST MEDAL, and this trophy besides."},
                         {"Another quest awaits! Have at thee!"}, "dice_dex",
                         {"You must first best my squire Dex!"}, "Medal Leader"));
    // Gus is the trainee Madame Gloom requires on the manor map.
    out.push_back(trainer("ghost_gus", "manor", 7, 8, "Ghost Hunter Gus",
                          L({90, 90, 90}, {200, 180, 120}, pal('N'), {.cap = Color{200, 180, 120}}), {"SPOOK"}, 2,
                          {"My ghost meter is going off the charts!", "...Oh. It's only you."},
                          {"Okay, okay. I'm scared after all."}, {"Madame Gloom has never lost in this manor."},
                          {.tokens = 90, .pack = "pack_base", .title = "Ghost Hunter"}));
    // The last of the five home-town leaders, each built by leader() with a single genre.
    out.push_back(leader("madame_gloom", "manor", 7, 3, "Madame Gloom",
                         L({120, 60, 160}, {60, 20, 80}, C0, {.long_hair = true}), "SPOOK", std::nullopt, "SPOOK",
                         "trophy_spook",
                         {"Welcome to Gloom Manor, {name}...", "The spirits whispered your name to me.",
                          "Survive, and the SPOOK MEDAL is yours."},
                         {"The spirits... favour you.", "The SPOOK MEDAL, and a trophy. Only slightly haunted."},
                         {"The spirits wish to play again..."}, "ghost_gus", {"Face Gus first, if you dare."},
                         "Medal Leader"));
    // The announcer is a plain talker in the dome and stands beside the champion's spot.
    out.push_back(talker("announcer", "dome", 12, 9, "Announcer", L({30, 30, 30}, pal('r'), C0), "left",
                         {"Ladies and gentlemen, a NEW CHALLENGER enters the Dome!",
                          "Can {name} dethrone the one and only MAX SCORE?"}));
    // The champion is built directly rather than through trainer or leader. It has a fixed seed of
    // 999 instead of deck_seed, power 4, 5 prizes, a reward of 1000 tokens, two bonus packs and a
    // trophy, and the champion flag set. requires_ and cond are left empty, and facing keeps NPC's
    // default.
    NPC max = NPC{
        .id = "max_score", .map = "dome", .x = 8, .y = 3, .name = "Max Score",
        .look = L({255, 230, 80}, C0, pal('r'), {.skin = "tan"}),
        .lines = {"So you're the one collecting all the medals.",
                  "I've been champion since the game came out. Undefeated.",
                  "I know every card, every combo, every glitch.", "Show me what you've got, {name}!"},
        .battle = BattleSpec{.genres = {"QUEST", "BLAST"}, .power = 4, .prizes = 5, .seed = 999,
                             .reward = Reward{.tokens = 1000, .pack = "pack_bonus",
                                              .packs = {"pack_bonus", "pack_bonus"}, .item = "champ_trophy"},
                             .champion = true},
        .win_lines = {"I... lost?", "That was the best duel of my life.",
                      "{name} is the new CHAMPION of Pixelbrook!"},
        .after_lines = {"Back for a rematch? I've been practising."},
        .lose_lines = {"Collect more cards and try again."},
        .title = "Champion"};
    // Max is added last among the home-town entries, just before the outer roster is appended.
    out.push_back(std::move(max));
    // The temporary vector returned by build_outer_npcs lives until the loop ends, so each element
    // can be moved out through the non-const reference.
    for (NPC& n : build_outer_npcs()) out.push_back(std::move(n));
    return out;
}

// Returns the NPCs of the beach, pier arcade, surf shack, downtown, mall and card convention maps,
// plus two road crew on the town map. build_npcs appends them after its own list.
std::vector<NPC> build_outer_npcs() {
    // Only the colours this function uses are fetched. As in build_npcs, an unknown letter throws
    // before anything is built.
    const Color C1 = pal('1'), C3 = pal('3'), W = pal('w');
    std::vector<NPC> out;
    // Each tuple holds id, row, hair colour and skin name, bound by value in the structured
    // binding. The result is two Road Crew at x = 1 on rows 14 and 15.
    for (auto [id, y, hair, skin] : {std::tuple{"crew1", 14, Color{60, 40, 30}, "tan"},
                                     std::tuple{"crew2", 15, Color{30, 30, 30}, "dark"}}) {
        NPC crew = behaviour(id, "town", 1, y, "Road Crew",
                             L(hair, pal('o'), pal('b'), {.cap = pal('y'), .skin = skin}), "right", "crew");
        // The crew's cond holds only while the player has fewer than two medals, so it is false
        // from the second medal on.
        crew.cond = [](const state::GameState& s) { return fewer_medals(s, 2); };
        out.push_back(std::move(crew));
    }
    out.push_back(behaviour("sandy", "beach", 24, 18, "Surfer Sandy",
                            L({250, 220, 120}, pal('c'), pal('k'), {.skin = "tan", .long_hair = true}), "down",
                            "sandy"));
    out.push_back(behaviour("lou", "beach", 30, 17, "Lifeguard Lou",
                            L({240, 200, 120}, pal('r'), pal('r'), {.skin = "tan"}), "down", "lou"));
    // behaviour() takes no lines, so the trade NPCs set lines and their trade key after
    // construction. Each trade key here equals the NPC's id.
    NPC ollie = behaviour("ollie", "beach", 8, 12, "Kid Ollie", L({200, 80, 40}, pal('y'), pal('b')), "down", "trade");
    ollie.lines = {"Psst! I've got a spare Option Pod. It makes your other BLAST sprites hit harder!"};
    ollie.trade = "ollie";
    out.push_back(std::move(ollie));
    // Brody, Val and Sid are the three ids the Tide King's requires_ lists further down.
    out.push_back(trainer("beach_brody", "beach", 11, 18, "Beach Bum Brody",
                          L({250, 230, 160}, pal('g'), pal('o'), {.skin = "tan"}), {"QUEST", "JUMP"}, 2,
                          {"The waves are totally flat today, bro.", "So... duel instead?"},
                          {"Whoa. That deck is TUBULAR."}, {"The Tide King waits at the end of the pier, bro."},
                          {.facing = "right", .tokens = 110, .pack = "pack_bonus", .title = "Beach Bum"}));
    out.push_back(trainer("volley_val", "beach", 17, 13, "Volley Val",
                          L({40, 30, 30}, pal('k'), W, {.skin = "brown", .long_hair = true}), {"BLAST", "BRAIN"}, 2,
                          {"Bump, set, DUEL!"}, {"You spiked me!"}, {"Stage cards change the whole court. Try one!"},
                          {.tokens = 110, .pack = "pack_bonus", .title = "Volleyball Ace"}));
    // Sid's reward pack is pack_base, while Brody and Val give pack_bonus.
    out.push_back(trainer("sunscreen_sid", "beach", 38, 13, "Sunscreen Sid", L({230, 230, 240}, C3, pal('P'), {.cap = W}),
                          {"SPOOK", "QUEST"}, 2,
                          {"I burn in about thirty seconds out here.", "So let's make this a quick duel!"},
                          {"Sunburn AND a loss. Great day."},
                          {"Phantom Cats come back from a knock-out once. Spooky, right?"},
                          {.facing = "left", .tokens = 110, .pack = "pack_base", .title = "Pale Duelist"}));
    // Built with trainer() and then extended, because trainer's Reward has no packs, cards or
    // leader flag. Power 4 and 4 prizes are set through the options, and the id-derived seed still
    // applies.
    NPC tide = trainer("tide_king", "beach", 31, 27, "Tide King",
                       L({60, 200, 220}, pal('b'), pal('M'), {.cap = pal('y'), .skin = "tan"}), {"BLAST", "QUEST"}, 4,
                       {"I rule these waves, {name}.", "Every surfer on this beach has bowed to me.",
                        "Now... sink or swim!"},
                       {"The tide has turned...", "Take my trophy, and this rare card. You earned them."},
                       {"The ocean always comes back. So do I."},
                       {.facing = "up", .tokens = 400, .prizes = 4,
                        .requires_ = {"beach_brody", "volley_val", "sunscreen_sid"},
                        .need_lines = {"Beat Brody, Val and Sid first. Then come to me."},
                        .title = "Lord of the Pier"});
    // trainer always fills battle and its reward, so these accesses find values. The patch adds
    // two bonus packs, replaces the item and grants one card gift. It also marks the duel as a
    // leader fight, but with no medal, unlike leader().
    tide.battle->reward->packs = {"pack_bonus", "pack_bonus"};
    tide.battle->reward->item = "tide_trophy";
    tide.battle->reward->cards = {CardGift{"healer_cleric", true}};
    tide.battle->leader = true;
    out.push_back(std::move(tide));
    // Talker with no wander argument, so this kid keeps wander 0.
    out.push_back(talker("beach_kid", "beach", 18, 19, "Sandcastle Kid", L({120, 70, 30}, pal('l'), pal('b')), "right",
                         {"I'm building the Champion Dome out of sand!", "...But the waves keep knocking it over."}));
    // Ticket Tina's action "prize_shop" differs from the card and furniture clerks' actions.
    out.push_back(behaviour("ticket_tina", "pier_arcade", 7, 2, "Ticket Tina",
                            L({255, 120, 60}, pal('p'), C1, {.long_hair = true}), "down", "prize_shop"));
    // Kim's after-lines point to Tina's prize counter on the same pier_arcade map.
    out.push_back(trainer("claw_kim", "pier_arcade", 4, 7, "Claw Machine Kim",
                          L({30, 30, 40}, pal('c'), pal('k'), {.long_hair = true}), {"BRAIN", "JUMP"}, 2,
                          {"I've won 300 plushies from that claw machine.", "Now I want to grab a WIN!"},
                          {"The claw... dropped me."},
                          {"Trade your tickets at Tina's prize counter.",
                           "Tip: in the frog-hopping cabinet, ride the logs, never the water!"},
                          {.tokens = 100, .pack = "pack_bonus", .title = "Claw Master"}));
    out.push_back(trainer("skee_pete", "pier_arcade", 11, 7, "Skee-Ball Pete", L({90, 60, 40}, pal('y'), pal('N')),
                          {"JUMP"}, 2, {"100 points, straight up the ramp!", "Duel me for the high score!"},
                          {"Gutter ball!"},
                          {"I spend all my tickets on jukeboxes.",
                           "Tip: in the snake cabinet, hug the walls and leave yourself room!"},
                          {.tokens = 100, .pack = "pack_base", .title = "Skee-Ball Pro"}));
    // Shaka Steve is the only NPC placed on the surf_shack map.
    out.push_back(behaviour("shaka_steve", "surf_shack", 5, 2, "Shaka Steve",
                            L({240, 200, 100}, pal('M'), pal('o'), {.skin = "tan"}), "down", "surf_shop"));
    // The downtown trainers all use power 3, one step above the beach trainers' 2.
    out.push_back(trainer("suit_stan", "downtown", 30, 11, "Suit Stan", L({60, 50, 40}, C1, C1, {.skin = "tan"}),
                          {"BRAIN", "QUEST"}, 3,
                          {"I have a meeting in five minutes.", "That's plenty of time to beat you."},
                          {"Late AND sad."}, {"My lunch break is for dueling. Nothing else."},
                          {.tokens = 140, .pack = "pack_base", .title = "Office Worker"}));
    out.push_back(trainer("artist_rae", "downtown", 12, 18, "Street Artist Rae",
                          L({255, 90, 160}, pal('l'), C1, {.long_hair = true}), {"SPOOK", "JUMP"}, 3,
                          {"Every duel is a canvas.", "Let's paint something wild!"}, {"Okay, that was YOUR masterpiece."},
                          {"Visit the gallery in the mall. Curator Cleo loves a big collection."},
                          {.facing = "right", .tokens = 140, .pack = "pack_base", .title = "Street Artist"}));
    // wander = 3 lets Zip move like Jen and the paper kid, while the other downtown trainers stand
    // still.
    out.push_back(trainer("courier_zip", "downtown", 38, 17, "Courier Zip",
                          L({30, 30, 30}, pal('r'), C1, {.cap = pal('r'), .skin = "dark"}), {"BLAST", "JUMP"}, 3,
                          {"Delivery for {name}! One duel, express."}, {"Returned to sender!"},
                          {"Fastest courier in town. Slowest duelist, apparently."},
                          {.facing = "left", .tokens = 140, .pack = "pack_base", .wander = 3, .title = "Bike Courier"}));
    // Bart is the second trade NPC, set up in the same order as Ollie: behaviour, then lines, then
    // trade key.
    NPC bart = behaviour("bart", "downtown", 26, 9, "Barter Bart", L({120, 90, 60}, pal('t'), pal('N')), "down", "trade");
    bart.lines = {"Need a Wisp Lantern? I don't sell, friend. I TRADE."};
    bart.trade = "bart";
    out.push_back(std::move(bart));
    // The trailing 2 is talker's wander argument.
    out.push_back(talker("tourist", "downtown", 16, 17, "Tourist", L({250, 200, 160}, pal('k'), W, {.cap = pal('c')}),
                         "up",
                         {"I came all the way from Bitburg for the Grand Prix!",
                          "Have you been to the Pier Arcade? They give out prize tickets!"},
                         2));
    // Four mall NPCs follow, each distinguished only by the action string behaviour() stores.
    out.push_back(behaviour("kiosk_kat", "mall", 3, 2, "Kiosk Kat",
                            L({60, 30, 20}, pal('b'), C1, {.skin = "brown", .long_hair = true}), "down", "mall_packs"));
    out.push_back(behaviour("swap_sal", "mall", 9, 2, "Swap Meet Sal",
                            L({200, 200, 210}, pal('o'), pal('N'), {.cap = pal('G')}), "down", "swap_meet"));
    out.push_back(behaviour("curator_cleo", "mall", 16, 2, "Curator Cleo",
                            L({30, 20, 40}, pal('P'), C1, {.long_hair = true}), "down", "curator"));
    out.push_back(behaviour("pizza_pete", "mall", 4, 10, "Pizza Pete", L({40, 30, 20}, W, pal('r'), {.cap = W}), "down",
                            "pizza"));
    // Marisol faces left; the other trade NPCs face down.
    NPC marisol = behaviour("marisol", "mall", 14, 8, "Marisol",
                            L({90, 40, 20}, pal('p'), pal('b'), {.skin = "tan", .long_hair = true}), "left", "trade");
    marisol.lines = {"I pulled a Phantom Cat, but I only play JUMP decks. Want to trade?"};
    marisol.trade = "marisol";
    out.push_back(std::move(marisol));
    out.push_back(talker("mall_walker", "mall", 12, 5, "Mall Walker", L({220, 220, 230}, pal('c'), C3), "down",
                         {"Three laps around the mall, every morning.", "Then one booster pack. Just one.",
                          "Then one game on the brick cabinet. Tip: hit the bomb blocks to clear a whole row!"},
                         3));
    out.push_back(behaviour("con_host", "cardcon", 13, 11, "Con Host", L({250, 230, 80}, pal('r'), C1), "left",
                            "con_host"));
    // Each tuple gives a qualifier's id, position, name, genre list and look. Because the binding
    // copies each tuple, genres is copied again into trainer each time round. The three distinct
    // ids give three different deck seeds and match Ace Vortex's requires_.
    for (auto [id, x, y, name, genres, look] :
         {std::tuple{"qual_ada", 3, 6, "Qualifier Ada", std::vector<std::string>{"BRAIN", "BLAST"},
                     L({120, 60, 200}, pal('y'), C1, {.long_hair = true})},
          std::tuple{"qual_bo", 8, 10, "Qualifier Bo", std::vector<std::string>{"QUEST", "SPOOK"},
                     L({30, 30, 30}, pal('g'), pal('N'), {.skin = "dark"})},
          std::tuple{"qual_cy", 13, 6, "Qualifier Cy", std::vector<std::string>{"JUMP", "BLAST"},
                     L({240, 160, 60}, pal('b'), C1, {.cap = pal('b')})}}) {
        // All three qualifiers share power 3, 150 tokens, a bonus pack and the same dialogue.
        out.push_back(trainer(id, "cardcon", x, y, name, look, genres, 3,
                              {"This is a Grand Prix qualifier match. Only the best duelist advances!"},
                              {"You advance! Good luck in the final."},
                              {"Ace Vortex hasn't lost a Grand Prix in three years."},
                              {.tokens = 150, .pack = "pack_bonus", .title = "Qualifier"}));
    }
    // Same pattern as the Tide King: trainer() with requires_ on the three qualifiers, then a
    // reward patch below. The options add 5 prizes and 600 tokens.
    NPC ace = trainer("gp_champ", "cardcon", 8, 3, "Ace Vortex", L({255, 255, 255}, pal('p'), C1, {.skin = "tan"}),
                      {"SPOOK", "BRAIN"}, 4,
                      {"So you're the one tearing through the qualifiers.", "Three titles. Zero losses.",
                       "Welcome to the final, {name}."},
                      {"A new Grand Prix champion...", "The trophy is yours. And my holo Boss Arena."},
                      {"A title rematch? You're on."},
                      {.tokens = 600, .pack = "pack_bonus", .prizes = 5,
                       .requires_ = {"qual_ada", "qual_bo", "qual_cy"},
                       .need_lines = {"Win all three qualifiers first. Then we'll talk."},
                       .title = "Grand Prix Champion"});
    // As with the Tide King, trainer filled battle and reward, so these accesses find values. The
    // patch adds two bonus packs, swaps the item to gp_trophy, gives the boss_arena card and sets
    // the leader flag without a medal.
    ace.battle->reward->packs = {"pack_bonus", "pack_bonus"};
    ace.battle->reward->item = "gp_trophy";
    ace.battle->reward->cards = {CardGift{"boss_arena", true}};
    ace.battle->leader = true;
    // Ace Vortex is the last entry, so he is also last in build_npcs' combined list.
    out.push_back(std::move(ace));
    return out;
}

}  // namespace zt::world
