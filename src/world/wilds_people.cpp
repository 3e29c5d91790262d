/*
 * Builds wild NPCs' looks, names and roles from seeded random streams, and holds the name, title
 * and line pools that cabin code also draws from. make_npc seeds one stream by chunk and NPC index
 * and draws name, title, look and facing first. It then fills in the role's battle, quest, trade
 * or chatter fields. draw_look reads from whatever stream it is handed. Pool lines may hold
 * {place} or {town}, which fill_fields replaces, and the same seed, chunk and index always rebuild
 * the same NPC.
 */
#include "world/wilds_people.hpp"

#include <algorithm>

#include "cards/decks.hpp"
#include "shell/gfx.hpp"
#include "world/wilds.hpp"
#include "world/wilds_chunk.hpp"
#include "world/wilds_population.hpp"

namespace zt::wilds {

namespace {

// Hair colours are RGB triples; the other pools hold palette codes passed to gfx::C.
const std::vector<Color> HAIR = {{30, 30, 40},   {90, 60, 40},  {150, 70, 40},  {240, 200, 90}, {230, 230, 240},
                                 {200, 80, 40},  {255, 90, 160}, {60, 200, 220}, {120, 60, 200}, {40, 120, 60}};
const std::vector<char> SHIRTS = {'r', 'o', 'y', 'l', 'g', 'c', 'b', 'p', 'k', 'w', 'M', 'N', 'G'};
const std::vector<char> PANTS = {'1', '2', 'b', 'B', 'N', 'P', 'G', 'R', '0'};
// "light" appears twice, so it is drawn two times in five.
const std::vector<std::string> SKIN_DRAW = {"light", "light", "tan", "brown", "dark"};
const std::vector<std::string> FACINGS = {"down", "left", "right", "up"};

}  // namespace

// Draw order is fixed. A cap colour is drawn only for the 30% with caps, so in those cases skin
// takes a later value from the stream.
chars::Look draw_look(Rng& r) {
    chars::Look look;
    look.hair = r.choice(HAIR);
    look.shirt = gfx::C(r.choice(SHIRTS));
    look.pants = gfx::C(r.choice(PANTS));
    look.long_hair = r.uniform() < 0.4;
    const bool cap = r.uniform() < 0.3;
    if (cap) look.cap = gfx::C(r.choice(SHIRTS));
    look.skin = chars::Skin(std::string_view(r.choice(SKIN_DRAW)));
    return look;
}

const std::vector<std::string> FIRST = {
    "Ada", "Bo",  "Cy",  "Dee", "Eli", "Fae", "Gus", "Hal", "Ivy",  "Jo",   "Kit", "Lux", "Max", "Nia",
    "Oz",  "Pip", "Quinn", "Rue", "Sol", "Tam", "Uma", "Vic", "Wes", "Xan", "Yuki", "Zed", "Rex", "Mo",
    "Lin", "Ash", "Bea", "Cal", "Dot", "Finn", "Gem", "Hux", "Ike", "Juno", "Kai", "Lou"};

const std::vector<std::string>& titles(std::string_view biome) {
    static const std::vector<std::string> FOREST = {"Ranger", "Camper", "Trail Runner", "Birdwatcher",
                                                    "Cartographer", "Hiker", "Forager", "Scout"};
    static const std::vector<std::string> SPOOKY = {"Glitch Hunter", "Night Owl", "Crypt Keeper",
                                                    "Occultist", "Lantern Bearer", "Goth Kid"};
    static const std::vector<std::string> SAND = {"Speedrunner", "Arcade Nomad", "Treasure Hunter",
                                                  "Surfer", "Sun Seeker", "Explorer"};
    if (biome == "spooky") return SPOOKY;
    if (biome == "sand") return SAND;
    return FOREST;
}

const std::vector<std::string>& genres_by_biome(std::string_view biome) {
    static const std::vector<std::string> FOREST = {"QUEST", "JUMP", "BRAIN"};
    static const std::vector<std::string> SPOOKY = {"SPOOK", "BRAIN", "BLAST"};
    static const std::vector<std::string> SAND = {"BLAST", "JUMP", "QUEST"};
    if (biome == "spooky") return SPOOKY;
    if (biome == "sand") return SAND;
    return FOREST;
}

// Computes 1 + depth / 2 clamped to 1..4: depth 0 gives 1, 3 gives 2, and 6 or more gives 4.
int power_for(std::int64_t depth) {
    return static_cast<int>(std::max<std::int64_t>(1, std::min<std::int64_t>(4, 1 + depth / 2)));
}

const std::vector<std::string> CHALLENGE_LINES = {
    "Welcome to {place}! Nobody passes without a duel.",
    "Hey! You look like you've got a deck on you.",
    "I've been waiting all day for a challenger!",
    "My cards have been itching for a fight.",
    "Out here, the cards decide everything.",
    "Let's see what the paths have taught you.",
    "Stop right there! Duel me!",
};
const std::vector<std::string> WIN_LINES = {
    "No way... I lost?!",
    "Ugh, my hand was all bits!",
    "You got lucky. That's what I'm telling myself.",
    "Beaten fair and square. Wow.",
};
const std::vector<std::string> REMATCH_LINES = {
    "{place} is the best practice spot around.",
    "Paths farther out have tougher duelists and better loot.",
    "Have you found the warp shrines? They glow cyan.",
    "Want a rematch? I've shuffled since last time.",
};
const std::vector<std::string> TRADER_LINES = {
    "Best trades in {place}! Nobody in {place} beats my prices.",
    "I trade only the finest cards.",
    "One card for another. Fair is fair.",
};
const std::vector<std::string> RESIDENT_LINES = {
    "It's so peaceful here in {place}.",
    "They say the paths rearrange for every duelist who walks them.",
    "I saw a cyan glow deeper in the woods once.",
    "The cards get weirder the farther out you go.",
    "Walk east for days and you'll still find more woods.",
    "Mind the trees. They don't move, but still.",
};
const std::vector<std::string> CHAT_LINES = {
    "Welcome to my home in {town}!",
    "Make yourself comfortable. Shoes off, please.",
    "I've lived in this cabin all my life.",
    "The stew's almost ready. Want some?",
    "Dueling's fun, but nothing beats a nap.",
};

// Name, title, look and facing are drawn before the role branch, so they stay the same whatever
// the role. Unmatched roles, including resident, get one chat line and wander.
world::NPC make_npc(std::int64_t seed, const Chunk& chunk, int k, std::string_view role, Point tile) {
    Rng r = rng(seed, TAG_NPC, chunk.ci, chunk.cj, k);
    const std::int64_t d = depth(seed, chunk.ci, chunk.cj);
    const Fields place{{"place", chunk.name}};
    world::NPC p;
    p.id = npc_id(chunk.ci, chunk.cj, k);
    p.map = "wilds";
    p.x = tile.x;
    p.y = tile.y;
    const std::string first = r.choice(FIRST);
    const std::string title = r.choice(titles(chunk.biome));
    p.look = draw_look(r);
    p.facing = r.choice(FACINGS);

    if (role == "trainer") {
        const std::string main = r.choice(genres_by_biome(chunk.biome));
        std::vector<std::string> genres = {main};
        // 40% of trainers keep one genre; the rest add another from GENRE_ORDER other than the
        // main one.
        const bool alone = r.uniform() < 0.4;
        if (!alone) {
            std::vector<std::string> others;
            for (const auto g : GENRE_ORDER)
                if (g != main) others.emplace_back(g);
            genres.push_back(r.choice(others));
        }
        for (const auto& line : r.sample(CHALLENGE_LINES, 2)) p.lines.push_back(fill_fields(line, place));
        p.win_lines = {fill_fields(r.choice(WIN_LINES), place)};
        p.after_lines = {fill_fields(r.choice(REMATCH_LINES), place)};
        p.name = title + " " + first;
        world::BattleSpec b;
        b.genres = genres;
        b.power = power_for(d);
        // Prizes are 3 at power 1 or 2 and 4 above that.
        b.prizes = b.power <= 2 ? 3 : 4;
        // The battle seed keeps the low 16 bits of a hash over the chunk and index.
        b.seed = static_cast<int>(wild_hash(seed, TAG_NPC, 9, chunk.ci, chunk.cj, k) & 0xFFFF);
        world::Reward reward;
        // Tokens grow by 18 per depth from 50, capped at 400: depth 10 gives 230, and depth 20
        // would give 410, so it is capped.
        reward.tokens = static_cast<int>(std::min<std::int64_t>(400, 50 + 18 * d));
        reward.pack = decks::region_pack(chunk.region.value_or(0));
        b.reward = reward;
        p.battle = b;
        p.lose_lines = {std::string(DUELIST_LOSE)};
        p.title = title;
    } else if (role == "quest") {
        p.name = first;
        p.action = "wild_quest";
        p.extra.chunk = std::pair{chunk.ci, chunk.cj};
        p.extra.k = k;
        p.extra.place = chunk.name;
        p.title = title;
    } else if (role == "trader") {
        p.name = "Trader " + first;
        p.action = "wild_trade";
        // Trade ids read wt{ci}_{cj}_{k}, e.g. wt2_5_1.
        p.trade = "wt" + std::to_string(chunk.ci) + "_" + std::to_string(chunk.cj) + "_" + std::to_string(k);
        p.extra.offer = trade_offer(seed, chunk.ci, chunk.cj, k);
        p.extra.place = chunk.name;
        p.lines = {fill_fields(r.choice(TRADER_LINES), place)};
    } else {
        p.name = first;
        p.lines = {fill_fields(r.choice(RESIDENT_LINES), place)};
        p.wander = 1;
    }
    return p;
}

}  // namespace zt::wilds
