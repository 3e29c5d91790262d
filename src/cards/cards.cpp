/*
 * Builds the fixed card catalogue once and answers every lookup, listing and text query about it.
 * Builder helpers append each card into one Catalogue that holds the definitions in catalogue
 * order, a parallel id list and an id-to-position index. After the build, flavour lines are merged
 * in and check() enforces the catalogue's rules, so a broken table fails on first use rather than
 * mid-game. The function-local static in catalogue() is built on its first call. CardTable,
 * OrderTable, the query functions and the effect-text helpers all read from that one shared object
 * and never change it.
 */
#include "cards/cards.hpp"

#include <algorithm>
#include <map>

namespace zt::cards {

namespace {

// ---- Builders (used only while the catalogue is built) --------------------------------

struct Catalogue {
    // Position in this vector is the card's catalogue order. set_number and OrderTable depend on
    // it, so moving a row in build_cards renumbers cards within their set.
    std::vector<CardDef> defs;                   // catalogue order
    std::vector<std::string> order;              // the same ids
    // Maps each id to its position in defs. The transparent std::less<> comparator lets find()
    // take a string_view without building a std::string.
    std::map<std::string, std::size_t, std::less<>> index;   // lookup only, never iterated
};

// Builds a plain effect that has no genre parameter. check() requires nums to have exactly
// effect_numbers(key) entries, e.g. "flips" needs {count, per-heads}.
Effect fx(std::string key, std::vector<int> nums = {}) {
    return Effect{std::move(key), std::nullopt, std::move(nums)};
}
// The only builder that sets a genre, and it fills in the single number. check() rejects vs_genre
// without a genre and any other key with one.
Effect vs(std::string genre, int n) { return Effect{"vs_genre", std::move(genre), {n}}; }

// parse_cost throws invalid_argument on an unknown cost letter. A bad letter in a table row
// therefore fails while the catalogue is being built.
Attack atk(std::string name, std::string_view letters, int dmg) {
    return Attack{std::move(name), parse_cost(letters), dmg, std::nullopt};
}
Attack atk(std::string name, std::string_view letters, int dmg, Effect e) {
    return Attack{std::move(name), parse_cost(letters), dmg, std::move(e)};
}
Ability ab(std::string name, std::string key, std::optional<int> n = std::nullopt) {
    return Ability{std::move(name), std::move(key), n};
}

// Every card's art key is forced to its id here, and check() re-verifies that. The index is filled
// before push_back, so it records the position the card is about to take, e.g. 0 for the first
// card.
void add(Catalogue& cat, CardDef d) {
    d.art = d.id;
    // Runs before any container is touched, so a duplicate leaves the catalogue unchanged. Because
    // the build happens inside a static initialiser, the throw reaches the first caller of
    // catalogue().
    if (cat.index.count(d.id)) throw std::logic_error("duplicate card id: " + d.id);
    cat.index.emplace(d.id, cat.defs.size());
    cat.order.push_back(d.id);
    cat.defs.push_back(std::move(d));
}

// Rows below follow the catalogue's columns: id, name, genre, level, levels up from (""
// for none), hp, retreat, rarity, set, attacks, ability.
void sprite(Catalogue& cat, std::string id, std::string name, std::string genre, int level,
            std::string from, int hp, int retreat, std::string rarity, std::string set,
            std::vector<Attack> attacks, std::optional<Ability> ability = std::nullopt) {
    // Fields not set here keep CardDef's defaults; notably a sprite gets no text, effect or
    // flavour at this point.
    CardDef d;
    d.id = std::move(id);
    d.name = std::move(name);
    d.kind = "sprite";
    d.genre = std::move(genre);
    d.hp = hp;
    d.level = level;
    // An empty string means a Lv1 card, and evolves_from stays unset. check() then requires that
    // level-2 cards have it set and that it names a Lv1 sprite.
    if (!from.empty()) d.evolves_from = std::move(from);
    d.attacks = std::move(attacks);
    d.retreat = retreat;
    d.rarity = std::move(rarity);
    d.ability = std::move(ability);
    d.set = std::move(set);
    add(cat, std::move(d));
}

// Bits take no rarity or set. check() skips them before the rarity test, and set_cards leaves them
// out.
void bit(Catalogue& cat, std::string id, std::string name, std::string genre) {
    CardDef d;
    d.id = std::move(id);
    d.name = std::move(name);
    d.kind = "bit";
    // The text is built before genre is moved into the card on the next line. Swapping the two
    // lines would read a moved-from string.
    d.text = "Attach to one of your sprites to power its attacks. Provides 1 " + genre + " bit.";
    d.genre = std::move(genre);
    add(cat, std::move(d));
}

// Cheats all get genre "ANY". colour_key maps them to the "CHEAT" colour, so that genre is never
// used for colour.
void cheat(Catalogue& cat, std::string id, std::string name, std::string effect,
           std::string rarity, std::string set, std::string text) {
    CardDef d;
    d.id = std::move(id);
    d.name = std::move(name);
    d.kind = "cheat";
    d.genre = "ANY";
    d.effect = std::move(effect);
    d.rarity = std::move(rarity);
    d.set = std::move(set);
    d.text = std::move(text);
    add(cat, std::move(d));
}

// Stages always go into the "bonus" set, and their effect key is their own id.
void stage(Catalogue& cat, std::string id, std::string name, std::string theme, std::string rarity) {
    CardDef d;
    d.id = std::move(id);
    d.name = std::move(name);
    d.kind = "stage";
    d.genre = std::move(theme);
    d.rarity = std::move(rarity);
    d.set = "bonus";
    // d.id has to be assigned first, because the id parameter was already moved into it. The
    // lookup reads the stage's rules text by that id.
    d.text = std::string(STAGE_TEXT.at(d.id));
    d.effect = d.id;
    add(cat, std::move(d));
}

// clang-format off
void build_cards(Catalogue& c) {
    // id                name                 genre    Lv from             HP swap rar set
    sprite(c, "pipe_plumber",   "Pipe Plumber",     "JUMP",  1, "",              60, 1, "C", "base", {atk("Stomp", "J", 10), atk("Fireball", "JJ", 30)});
    // Lv2 rows name their Lv1 id in the "from" column. check() resolves these only after every row
    // is in, so a Lv2 row could come before its Lv1 row without failing.
    sprite(c, "super_plumber",  "Super Plumber",    "JUMP",  2, "pipe_plumber", 100, 2, "R", "base", {atk("Star Rush", "JJ", 40, fx("coin_bonus", {30})), atk("Ground Pound", "JJJ*", 80, fx("discard_bit_self", {1}))});
    // A flips attack carries 0 damage: all of its damage comes from the effect's {count,
    // per-heads} numbers. For {2, 20} that is up to 40.
    sprite(c, "speed_spike",    "Speed Spike",      "JUMP",  1, "",              50, 0, "C", "base", {atk("Spin Dash", "J", 20), atk("Ring Toss", "J*", 0, fx("flips", {2, 20}))});
    sprite(c, "hyper_spike",    "Hyper Spike",      "JUMP",  2, "speed_spike",   80, 0, "R", "base", {atk("Sonic Boom", "JJ", 50), atk("Chaos Spin", "JJ*", 30, fx("bench_all", {10}))});
    sprite(c, "barrel_ape",     "Barrel Ape",       "JUMP",  1, "",              80, 3, "U", "base", {atk("Barrel Roll", "J*", 20), atk("Chest Pound", "JJJ", 60, fx("recoil", {20}))});
    sprite(c, "buster_bot",     "Buster Bot",       "JUMP",  1, "",              60, 1, "U", "base", {atk("Pellet Shot", "J", 10), atk("Charge Shot", "JJ*", 50, fx("discard_bit_self", {1}))});
    sprite(c, "puff_ball",      "Puff Ball",        "JUMP",  1, "",              60, 1, "C", "base", {atk("Inhale", "J", 10, fx("heal_self", {20})), atk("Star Spit", "J**", 30)});
    sprite(c, "kart_racer",     "Kart Racer",       "JUMP",  1, "",              50, 0, "C", "base", {atk("Drift", "*", 10), atk("Shell Toss", "J*", 20, fx("coin_stun"))});
    sprite(c, "punch_champ",    "Punch Champ",      "JUMP",  1, "",              70, 2, "U", "base", {atk("Jab", "J", 10), atk("Star Punch", "JJ*", 30, fx("per_damage", {10}))});
    sprite(c, "star_fighter",   "Star Fighter",     "BLAST", 1, "",              50, 1, "C", "base", {atk("Twin Laser", "B", 20)});
    sprite(c, "dual_fighter",   "Dual Fighter",     "BLAST", 2, "star_fighter",  90, 1, "R", "base", {atk("Double Laser", "BB", 30, fx("coin_bonus", {30})), atk("Hyper Beam", "BBB*", 70)});
    sprite(c, "galaxy_bug",     "Galaxy Bug",       "BLAST", 1, "",              40, 1, "C", "base", {atk("Dive Bomb", "B", 10), atk("Tractor Beam", "BB", 20, fx("coin_stun"))});
    sprite(c, "pixel_invader",  "Pixel Invader",    "BLAST", 1, "",              40, 1, "C", "base", {atk("March", "*", 10), atk("Zap Rain", "BB", 10, fx("bench_all", {10}))});
    sprite(c, "mothership",     "Mothership",       "BLAST", 2, "pixel_invader",100, 3, "R", "base", {atk("Abduct", "BB*", 40, fx("discard_bit_opp")), atk("Invasion", "BBBB", 90)});
    sprite(c, "space_rock",     "Space Rock",       "BLAST", 1, "",              80, 3, "C", "base", {atk("Float", "**", 20), atk("Collide", "BBB", 60, fx("recoil", {20}))});
    sprite(c, "run_gunner",     "Run Gunner",       "BLAST", 1, "",              60, 1, "U", "base", {atk("Spread Shot", "BB", 20, fx("bench_all", {10})), atk("Rapid Fire", "BBB", 0, fx("flips", {4, 20}))});
    sprite(c, "bounty_suit",    "Bounty Suit",      "BLAST", 1, "",              70, 2, "R", "base", {atk("Ice Beam", "B*", 20, fx("coin_stun")), atk("Missile", "BBB", 50)});
    sprite(c, "maze_muncher",   "Maze Muncher",     "BRAIN", 1, "",              50, 1, "C", "base", {atk("Chomp", "Z", 20)});
    // vs() supplies the genre and the bonus together; here +40 against SPOOK sprites on top of the
    // base 50.
    sprite(c, "mega_muncher",   "Mega Muncher",     "BRAIN", 2, "maze_muncher",  90, 1, "R", "base", {atk("Pellet Feast", "ZZ", 30, fx("heal_self", {20})), atk("Ghost Gobble", "ZZ*", 50, vs("SPOOK", 40))});
    sprite(c, "block_dropper",  "Block Dropper",    "BRAIN", 1, "",              60, 1, "C", "base", {atk("Drop", "Z", 10), atk("Line Clear", "ZZ*", 40)});
    sprite(c, "tetro_tower",    "Tetro Tower",      "BRAIN", 2, "block_dropper",110, 3, "R", "base", {atk("Twist Spin", "ZZ", 30, fx("coin_stun")), atk("Quad Clear", "ZZZ*", 90, fx("discard_bit_self", {2}))});
    sprite(c, "brick_breaker",  "Brick Breaker",    "BRAIN", 1, "",              50, 1, "U", "base", {atk("Ricochet", "Z*", 0, fx("flips", {3, 20}))});
    sprite(c, "cube_hopper",    "Cube Hopper",      "BRAIN", 1, "",              50, 1, "U", "base", {atk("Hop", "*", 10), atk("@!#?@!", "ZZ", 20, fx("glitch"))});
    sprite(c, "pixel_snake",    "Pixel Snake",      "BRAIN", 1, "",              40, 0, "C", "base", {atk("Grow", "Z", 10, fx("per_bit", {10}))});
    sprite(c, "pong_paddle",    "Pong Paddle",      "BRAIN", 1, "",              60, 1, "C", "base", {atk("Volley", "Z*", 20), atk("Rally", "ZZ", 10, fx("until_tails", {20}))});
    sprite(c, "frog_hopper",    "Frog Hopper",      "BRAIN", 1, "",              40, 0, "C", "base", {atk("Lane Dash", "Z", 10, fx("draw", {1})), atk("Tongue Lash", "Z*", 20)});
    sprite(c, "sword_elf",      "Sword Elf",        "QUEST", 1, "",              60, 1, "C", "base", {atk("Slash", "Q", 20), atk("Boomerang", "QQ", 20, fx("coin_stun"))});
    sprite(c, "hero_legend",    "Hero of Legend",   "QUEST", 2, "sword_elf",    100, 1, "R", "base", {atk("Spin Attack", "QQ*", 40, fx("bench_all", {10})), atk("Master Blade", "QQQ*", 90)});
    sprite(c, "blob_slime",     "Blob Slime",       "QUEST", 1, "",              40, 1, "C", "base", {atk("Ooze", "Q", 10, fx("heal_self", {10}))});
    sprite(c, "king_slime",     "King Slime",       "QUEST", 2, "blob_slime",    90, 2, "U", "base", {atk("Royal Bounce", "QQ", 30), atk("Slime Rain", "QQQ", 50, fx("bug"))});
    sprite(c, "baby_dragon",    "Baby Dragon",      "QUEST", 1, "",              50, 2, "C", "base", {atk("Ember", "Q*", 20)});
    sprite(c, "elder_dragon",   "Elder Dragon",     "QUEST", 2, "baby_dragon",  120, 3, "R", "base", {atk("Tail Swipe", "QQ*", 40), atk("Inferno", "QQQQ", 100, fx("discard_bit_self", {2}))});
    sprite(c, "whip_hunter",    "Whip Hunter",      "QUEST", 1, "",              70, 2, "U", "base", {atk("Whip Crack", "Q*", 20), atk("Holy Water", "QQ*", 30, vs("SPOOK", 30))});
    sprite(c, "tiny_wizard",    "Tiny Wizard",      "QUEST", 1, "",              40, 1, "U", "base", {atk("Fire", "Q", 20), atk("Thunder", "QQ*", 40, fx("coin_fail"))});
    sprite(c, "dungeon_knight", "Dungeon Knight",   "QUEST", 1, "",              80, 2, "C", "base", {atk("Shield Bash", "QQ", 20, fx("coin_stun")), atk("Charge", "QQQ", 50)});
    sprite(c, "maze_ghost",     "Maze Ghost",       "SPOOK", 1, "",              40, 0, "C", "base", {atk("Chase", "S", 10), atk("Spook", "S*", 10, fx("glitch"))});
    sprite(c, "ghost_gang",     "Ghost Gang",       "SPOOK", 2, "maze_ghost",    80, 0, "R", "base", {atk("Surround", "SS", 0, fx("flips", {4, 20})), atk("Haunt", "SS*", 40, fx("glitch"))});
    sprite(c, "night_bat",      "Night Bat",        "SPOOK", 1, "",              40, 0, "C", "base", {atk("Bite", "S", 10, fx("heal_self", {10}))});
    sprite(c, "count_pixula",   "Count Pixula",     "SPOOK", 2, "night_bat",     90, 1, "R", "base", {atk("Life Drain", "SS*", 50, fx("heal_self", {20})), atk("Night Fall", "SSS", 30, fx("bug"))});
    sprite(c, "bone_rattler",   "Bone Rattler",     "SPOOK", 1, "",              60, 1, "C", "base", {atk("Bone Toss", "S*", 20), atk("Rebuild", "S", 0, fx("heal_self", {30}))});
    sprite(c, "space_jelly",    "Space Jelly",      "SPOOK", 1, "",              50, 1, "U", "base", {atk("Latch", "S", 10, fx("coin_stun")), atk("Siphon", "SS*", 30, fx("heal_self", {10}))});
    sprite(c, "cursed_cart",    "Cursed Cartridge", "SPOOK", 1, "",              60, 2, "U", "base", {atk("Corrupt", "SS", 10, fx("bug")), atk("Save Wipe", "SS*", 30, fx("discard_bit_opp"))});
    sprite(c, "pixel_zombie",   "Pixel Zombie",     "SPOOK", 1, "",              70, 2, "C", "base", {atk("Shamble", "S*", 20), atk("Undying", "SSS", 40, fx("per_damage", {10}))});
    // Bits are the only cards without flavour, and check() enforces that both ways.
    bit(c, "bit_jump",  "Jump Bit",  "JUMP");
    bit(c, "bit_blast", "Blast Bit", "BLAST");
    bit(c, "bit_brain", "Brain Bit", "BRAIN");
    bit(c, "bit_quest", "Quest Bit", "QUEST");
    bit(c, "bit_spook", "Spook Bit", "SPOOK");
    // id                name                 effect        rar  set     text
    cheat(c, "blow_cart",    "Blow on Cartridge", "reshuffle",  "C", "base", "Shuffle your hand into your deck. Then draw 5 cards.");
    cheat(c, "speed_run",    "Speed Run",         "draw2",      "C", "base", "Draw 2 cards.");
    cheat(c, "potion",       "Health Potion",     "heal30",     "C", "base", "Heal 30 damage and all status from one of your sprites.");
    cheat(c, "warp_pipe",    "Warp Pipe",         "switch",     "U", "base", "Switch your active sprite with one of your benched sprites.");
    cheat(c, "extra_life",   "Extra Life",        "revive",     "U", "base", "Put a Lv1 sprite from your discard pile into your hand.");
    cheat(c, "power_pellet", "Power Pellet",      "boost",      "U", "base", "Your active sprite's attack does +30 damage this turn.");
    cheat(c, "cheat_device", "Cheat Device",      "search",     "R", "base", "Search your deck for a sprite card and put it in your hand.");
    cheat(c, "lag_spike",    "Lag Spike",         "lag",        "U", "base", "Discard a bit attached to the foe's active sprite.");
    cheat(c, "tractor_beam", "Tractor Beam",      "gust",       "R", "base", "Switch the foe's active sprite with one of their benched sprites.");
    // id                name                 genre    Lv from             HP swap rar set
    sprite(c, "shell_trooper",  "Shell Trooper",    "JUMP",  1, "",              60, 1, "C", "bonus", {atk("Shell Kick", "J*", 20)}, ab("Hard Shell", "armor", 10));
    sprite(c, "dino_pal",       "Dino Pal",         "JUMP",  1, "",              60, 1, "U", "bonus", {atk("Egg Toss", "JJ", 30)}, ab("Egg Stash", "attach_draw", 1));
    sprite(c, "option_pod",     "Option Pod",       "BLAST", 1, "",              30, 0, "C", "bonus", {atk("Pew", "B", 10)}, ab("Multiple", "rally", 10));
    // immune and endure carry no number, and check() fails if one is given or if any other ability
    // lacks one.
    sprite(c, "vector_ship",    "Vector Ship",      "BLAST", 1, "",              60, 1, "U", "bonus", {atk("Thrust Shot", "B*", 30)}, ab("Shields Up", "immune"));
    sprite(c, "mine_sweeper",   "Mine Sweeper",     "BRAIN", 1, "",              50, 1, "C", "bonus", {atk("Reveal", "Z", 10, fx("draw", {1}))}, ab("Kaboom", "thorns", 20));
    sprite(c, "puzzle_gem",     "Puzzle Gem",       "BRAIN", 1, "",              50, 1, "U", "bonus", {atk("Match Three", "ZZ", 0, fx("flips", {3, 20}))}, ab("Combo Chain", "rally", 10));
    sprite(c, "healer_cleric",  "Healer Cleric",    "QUEST", 1, "",              70, 1, "R", "bonus", {atk("Holy Light", "Q*", 20)}, ab("Cure", "medic", 20));
    sprite(c, "mimic_chest",    "Mimic Chest",      "QUEST", 1, "",              70, 2, "U", "bonus", {atk("Chomp", "QQ*", 40)}, ab("Loot", "enter_draw", 2));
    sprite(c, "phantom_cat",    "Phantom Cat",      "SPOOK", 1, "",              60, 0, "R", "bonus", {atk("Shadow Claw", "S*", 30)}, ab("Nine Lives", "endure"));
    sprite(c, "wisp_lantern",   "Wisp Lantern",     "SPOOK", 1, "",              40, 0, "C", "bonus", {atk("Flicker", "S", 10, fx("glitch"))}, ab("Will-o-Wisp", "curse", 10));
    // id                name             theme    rar
    stage(c, "lava_level",   "Lava Level",   "JUMP",  "U");
    stage(c, "low_gravity",  "Low Gravity",  "BLAST", "C");
    stage(c, "bonus_round",  "Bonus Round",  "BRAIN", "U");
    stage(c, "save_point",   "Save Point",   "QUEST", "C");
    stage(c, "haunted_hall", "Haunted Hall", "SPOOK", "U");
    stage(c, "boss_arena",   "Boss Arena",   "ANY",   "R");
    // id                name                 genre    Lv from             HP swap rar set
    sprite(c, "mush_grunt",     "Mush Grunt",       "JUMP",  1, "",              40, 1, "C", "boss", {atk("Headbutt", "J", 10), atk("Squash", "JJ", 30)});
    sprite(c, "jetpack_kid",    "Jetpack Kid",      "JUMP",  1, "",              60, 0, "U", "boss", {atk("Jet Kick", "J*", 20), atk("Rocket Dive", "JJ*", 60, fx("coin_fail"))});
    sprite(c, "shell_tyrant",   "Shell Tyrant",     "JUMP",  2, "shell_trooper",110, 3, "R", "boss", {atk("Fire Breath", "JJ*", 60)}, ab("Spikes", "thorns", 20));
    sprite(c, "ufo_saucer",     "UFO Saucer",       "BLAST", 1, "",              40, 1, "C", "boss", {atk("Beam Up", "B", 10, fx("draw", {1}))});
    sprite(c, "core_cannon",    "Core Cannon",      "BLAST", 1, "",              90, 3, "U", "boss", {atk("Core Laser", "BBB", 60)}, ab("Barrier", "armor", 10));
    sprite(c, "hive_queen",     "Hive Queen",       "BLAST", 2, "galaxy_bug",   100, 2, "R", "boss", {atk("Swarm", "BB*", 30, fx("bench_all", {10})), atk("Capture Beam", "BBB*", 60, fx("coin_stun"))});
    sprite(c, "bomb_block",     "Bomb Block",       "BRAIN", 1, "",              50, 1, "C", "boss", {atk("Fuse", "Z", 10), atk("Blow Up", "ZZ", 50, fx("recoil", {30}))});
    sprite(c, "pixel_serpent",  "Pixel Serpent",    "BRAIN", 2, "pixel_snake",   90, 1, "U", "boss", {atk("Tail Whip", "Z*", 30), atk("Mega Growth", "ZZ", 20, fx("per_bit", {20}))});
    sprite(c, "goblin_thief",   "Goblin Thief",     "QUEST", 1, "",              50, 0, "C", "boss", {atk("Pickpocket", "Q*", 10, fx("discard_bit_opp")), atk("Stab", "QQ", 30)});
    sprite(c, "minotaur",       "Minotaur",         "QUEST", 1, "",              90, 3, "U", "boss", {atk("Gore", "QQ*", 40), atk("Rampage", "QQQ", 30, fx("per_damage", {10}))});
    sprite(c, "archmage",       "Archmage",         "QUEST", 2, "tiny_wizard",   90, 1, "R", "boss", {atk("Blizzard", "QQ", 20, fx("bench_all", {10})), atk("Meteor", "QQQ*", 90, fx("discard_bit_self", {2}))});
    sprite(c, "glitch_king",    "Glitch King",      "SPOOK", 1, "",              70, 2, "U", "boss", {atk("Static", "SS*", 30, fx("glitch"))}, ab("Bad Data", "immune"));
    sprite(c, "pixel_reaper",   "Pixel Reaper",     "SPOOK", 2, "bone_rattler", 100, 1, "R", "boss", {atk("Soul Harvest", "SS*", 50, fx("heal_self", {20}))}, ab("Grim Aura", "curse", 10));
    // id                name                 effect        rar  set     text
    cheat(c, "med_kit",      "Med Kit",           "heal_all",   "C", "boss", "Heal 20 damage from each of your sprites.");
    cheat(c, "turbo_button", "Turbo Button",      "bit_find",   "U", "boss", "Search your deck for up to 2 bit cards and put them in your hand.");
    cheat(c, "level_select", "Level Select",      "search_lv2", "U", "boss", "Search your deck for a Lv2 sprite and put it in your hand.");
}
// clang-format on

// One line of flavour per sprite, cheat and stage, in catalogue order.
struct FlavorRow {
    // Matched to a card by id. The rows' order does not matter to build(), and a repeated id
    // overwrites the earlier line.
    std::string_view id;
    std::string_view line;
};
// clang-format off
constexpr FlavorRow FLAVOR[] = {
    {"pipe_plumber",   "Fixes pipes by day. Stomps turtles by night."},
    {"super_plumber",  "One mushroom later, he is twice the plumber."},
    {"speed_spike",    "Gets bored if you wait more than three seconds."},
    {"hyper_spike",    "Collects rings. Drops rings. Collects them again."},
    {"barrel_ape",     "Throws barrels down ladders. Nobody asks why."},
    {"buster_bot",     "Beat eight bosses and kept every one of their guns."},
    {"puff_ball",      "Eats the problem. Spits out a star."},
    {"kart_racer",     "Brakes are for people who like to lose."},
    {"punch_champ",    "Three losses, one title belt, zero fear."},
    {"star_fighter",   "Pew pew! Aim is optional."},
    {"dual_fighter",   "Got caught by a tractor beam. Came back double."},
    {"galaxy_bug",     "Flies in formation. Dives out of it."},
    {"pixel_invader",  "Steps left. Steps right. Steps down. Repeat."},
    {"mothership",     "Flies along the top, worth a mystery score."},
    {"space_rock",     "Splits in two when shot. Then in four."},
    {"run_gunner",     "Never stops running. Never stops shooting."},
    {"bounty_suit",    "Hunts bounties in a suit with an arm cannon."},
    {"maze_muncher",   "Eats dots. All of them."},
    {"mega_muncher",   "Ate the big pellet. Now the ghosts run."},
    {"block_dropper",  "Waits all game for the long straight piece."},
    {"tetro_tower",    "Four lines at once. The crowd goes wild."},
    {"brick_breaker",  "One ball, one paddle, no mercy."},
    {"cube_hopper",    "Hops the pyramid. Swears in symbols."},
    {"pixel_snake",    "Longer after every snack."},
    {"pong_paddle",    "Up, down, up, down. Has never missed a ball."},
    {"frog_hopper",    "Crosses five lanes of traffic for fun."},
    {"sword_elf",      "Never says a word. Cuts all the grass."},
    {"hero_legend",    "Pulled the old blade from the stone on try one."},
    {"blob_slime",     "The first monster you ever beat."},
    {"king_slime",     "Eight slimes stacked up, wearing one crown."},
    {"baby_dragon",    "Sneezes sparks. Still learning."},
    {"elder_dragon",   "The last room of the dungeon is its bedroom."},
    {"whip_hunter",    "Cracks the whip, then eats the wall chicken."},
    {"tiny_wizard",    "Small hat, big spells, short fuse."},
    {"dungeon_knight", "Guards the dungeon door. Took an arrow once."},
    {"maze_ghost",     "Red, pink, cyan or orange: all of them hungry."},
    {"ghost_gang",     "Four ghosts, one maze, no way out."},
    {"night_bat",      "Flies at dusk. Leaves with your HP."},
    {"count_pixula",   "Sleeps in a castle. Drains in 16 colours."},
    {"bone_rattler",   "Falls apart when hit. Gets back up."},
    {"space_jelly",    "Floats in the dark. Latches onto faces."},
    {"cursed_cart",    "Whatever you do, do not read the label."},
    {"pixel_zombie",   "Slow walk, long reach, no save points."},
    {"blow_cart",      "Works every time."},
    {"speed_run",      "Skip the cutscenes."},
    {"potion",         "Tastes like fizz."},
    {"warp_pipe",      "Down, then up."},
    {"extra_life",     "Lives: 0. Not now."},
    {"power_pellet",   "Turn the tables."},
    {"cheat_device",   "Enter the code."},
    {"lag_spike",      "Ping: 999."},
    {"tractor_beam",   "Come here, you."},
    {"shell_trooper",  "Kick the shell. Watch it come back."},
    {"dino_pal",       "Eats fruit, lays eggs, carries heroes."},
    {"option_pod",     "Copies every shot you fire. Loyal to a fault."},
    {"vector_ship",    "Drawn in bright green lines."},
    {"mine_sweeper",   "Click carefully. Count the corners."},
    {"puzzle_gem",     "Match three and watch it shine."},
    {"healer_cleric",  "Stands at the back and keeps the team up."},
    {"mimic_chest",    "That treasure chest has teeth."},
    {"phantom_cat",    "Has used eight lives. Keeps the ninth."},
    {"wisp_lantern",   "Follow the light. Or do not."},
    {"lava_level",     "The floor is lava. Really."},
    {"low_gravity",    "Every jump lasts forever."},
    {"bonus_round",    "Grab it all fast!"},
    {"save_point",     "Rest. Game saved."},
    {"haunted_hall",   "The portraits' eyes follow you."},
    {"boss_arena",     "The music changes. Here it comes."},
    {"mush_grunt",     "Walks off the ledge. Every time."},
    {"jetpack_kid",    "Fuel for ten seconds, nerve for ten years."},
    {"shell_tyrant",   "King of the shells, with a castle over lava."},
    {"ufo_saucer",     "Beams up cows, cards and snacks."},
    {"core_cannon",    "The glowing core is its only weak spot."},
    {"hive_queen",     "Every bug in the wave works for her."},
    {"bomb_block",     "Touch it and count to three."},
    {"pixel_serpent",  "Ate so many snacks it wraps the screen."},
    {"goblin_thief",   "Your gold is his gold now."},
    {"minotaur",       "The maze is his. So is the axe."},
    {"archmage",       "The tiny wizard grew a very long beard."},
    {"glitch_king",    "Rules a kingdom of missing textures."},
    {"pixel_reaper",   "Comes for every sprite at game over."},
    {"med_kit",        "Found behind a crate, as always."},
    {"turbo_button",   "Hold it down. Fire forever."},
    {"level_select",   "Skip to world 8."},
};
// clang-format on

bool is_effect_key(std::string_view k) {
    // Linear search. The list is short and is only scanned while checking the catalogue.
    return std::find(EFFECT_KEYS.begin(), EFFECT_KEYS.end(), k) != EFFECT_KEYS.end();
}

// Wraps every rule failure in logic_error with a common prefix, so catalogue errors are easy to
// tell apart from the duplicate-id and unknown-flavour throws.
void fail(const std::string& what) { throw std::logic_error("card catalogue: " + what); }

// How many numbers an effect carries; vs_genre also carries its genre first.
std::size_t effect_numbers(std::string_view k) {
    // flips needs a count and a per-heads damage, e.g. {3, 20}.
    if (k == "flips") return 2;
    if (k == "coin_stun" || k == "stun" || k == "bug" || k == "glitch" || k == "coin_fail" ||
        k == "discard_bit_opp")
        return 0;
    // Every key not named above takes exactly one number; vs_genre, for instance, takes one number
    // besides its genre.
    return 1;
}

// Only the names in GENRES count. "ANY", used by cheats and one stage, passes for those because
// check() tests the genre of sprites and of vs_genre effects only.
bool is_genre(std::string_view g) { return std::find(GENRES.begin(), GENRES.end(), g) != GENRES.end(); }

// Counts by set that the rest of the game relies on.
struct SetCounts {
    // One row per set of the counts check() recomputes from the built catalogue. Adding or
    // removing a card means updating its row here and the total of 89.
    std::string_view set;
    int sprites, level2, with_ability, bits, cheats, stages, c, u, r;
};
// Totals line up with 89: base 43 sprites + 5 bits + 9 cheats = 57, bonus 10 + 6 stages = 16, boss
// 13 + 3 = 16. The rarity columns add up to the same numbers with bits left out, e.g. base 24 + 15
// + 13 = 52.
constexpr SetCounts EXPECTED[] = {
    {"base", 43, 11, 0, 5, 9, 0, 24, 15, 13},
    {"bonus", 10, 0, 10, 0, 0, 6, 6, 7, 3},
    {"boss", 13, 5, 4, 0, 3, 0, 5, 7, 4},
};

// Checks the whole catalogue and throws at the first broken rule. It runs at the end of build()
// and again from check_catalogue.
void check(const Catalogue& cat) {
    // All three containers are tested: a card added outside add() would leave them different
    // sizes.
    if (cat.defs.size() != 89 || cat.order.size() != 89 || cat.index.size() != 89)
        fail("expected 89 cards");
    for (const CardDef& d : cat.defs) {
        if (d.art != d.id) fail(d.id + ": art differs from id");
        for (const Attack& a : d.attacks) {
            if (a.cost.empty()) fail(d.id + ": an attack without a cost");
            // Attacks without an effect need no further checks.
            if (!a.effect) continue;
            const Effect& e = *a.effect;
            if (!is_effect_key(e.key)) fail(d.id + ": unknown effect " + e.key);
            if (e.nums.size() != effect_numbers(e.key)) fail(d.id + ": wrong parameters for " + e.key);
            // Passes only when "is vs_genre" matches "has a genre", and any genre given has to be
            // a real one.
            if ((e.key == "vs_genre") != e.genre.has_value() || (e.genre && !is_genre(*e.genre)))
                fail(d.id + ": wrong genre parameter for " + e.key);
        }
        if (d.ability) {
            // An ability key has to have a text template, or ability_text would return an empty
            // string for it.
            const std::string_view* tpl = ABILITY_TEXT.find(d.ability->key);
            if (!tpl) fail(d.id + ": unknown ability " + d.ability->key);
            const bool bare = d.ability->key == "immune" || d.ability->key == "endure";
            // bare == has_value catches both mistakes at once: a number on immune/endure, or a
            // missing number on any other ability.
            if (bare == d.ability->n.has_value()) fail(d.id + ": wrong number for " + d.ability->key);
        }
        if (d.kind != "sprite" && !d.attacks.empty()) fail(d.id + ": attacks on a non-sprite");
        if (d.kind == "sprite" && !is_genre(d.genre)) fail(d.id + ": a sprite needs a genre");
        if (d.evolves_from) {
            auto it = cat.index.find(*d.evolves_from);
            if (it == cat.index.end()) fail(d.id + ": levels up from an unknown card");
            const CardDef& from = cat.defs[it->second];
            // Chains are only one step deep: a Lv2 card has to come from a Lv1 sprite, never from
            // another Lv2.
            if (from.kind != "sprite" || from.level != 1) fail(d.id + ": levels up from a non-Lv1 card");
        }
        if (d.level == 2 && !d.evolves_from) fail(d.id + ": Lv2 without a Lv1 card");
        // Each sprite has one or two attacks; the table rows show both shapes.
        if (d.kind == "sprite" && (d.attacks.empty() || d.attacks.size() > 2)) fail(d.id + ": attack count");
        if (d.kind != "bit" && d.flavor.empty()) fail(d.id + ": no flavour line");
        if (d.kind == "bit" && !d.flavor.empty()) fail(d.id + ": a bit has flavour");
    }
    for (const SetCounts& e : EXPECTED) {
        // Starts every counter at zero for this set. The loops below only count upward, so one
        // missing or extra card shows up as a mismatch.
        SetCounts got{e.set, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        for (const CardDef& d : cat.defs) {
            if (d.set != e.set) continue;
            // Bits leave the loop before the rarity test, since they have no rarity and would
            // otherwise fail as "unknown rarity".
            if (d.kind == "bit") { ++got.bits; continue; }
            if (d.kind == "sprite") {
                ++got.sprites;
                if (d.level == 2) ++got.level2;
                if (d.ability) ++got.with_ability;
            }
            if (d.kind == "cheat") ++got.cheats;
            if (d.kind == "stage") ++got.stages;
            // Any rarity other than C, U or R is rejected here, including an empty one on a
            // non-bit card.
            if (d.rarity == "C") ++got.c;
            else if (d.rarity == "U") ++got.u;
            else if (d.rarity == "R") ++got.r;
            else fail(d.id + ": unknown rarity " + d.rarity);
        }
        if (got.sprites != e.sprites || got.level2 != e.level2 || got.with_ability != e.with_ability ||
            got.bits != e.bits || got.cheats != e.cheats || got.stages != e.stages || got.c != e.c ||
            got.u != e.u || got.r != e.r)
            fail(std::string(e.set) + ": counts by kind or rarity differ");
    }
}

// Order matters: all cards go in first, then flavour rows are attached by id, then check() runs.
// The checks for flavour presence would fail if they ran before the merge.
Catalogue build() {
    Catalogue cat;
    build_cards(cat);
    for (const FlavorRow& row : FLAVOR) {
        auto it = cat.index.find(row.id);
        // A flavour row for an id the builders never added is a logic error rather than being
        // ignored silently.
        if (it == cat.index.end()) throw std::logic_error("flavour for unknown card: " + std::string(row.id));
        cat.defs[it->second].flavor = std::string(row.line);
    }
    check(cat);
    return cat;
}

const Catalogue& catalogue() {
    // Function-local static: it is built once, on the first call, with thread-safe initialisation.
    // If build() throws, nothing is stored and the next call tries the build again.
    static const Catalogue cat = build();
    return cat;
}

// Replaces every occurrence from left to right. Moving pos past the inserted text stops a
// replacement from being scanned again, e.g. "{0}" → "10" in "+{0}" gives "+10".
std::string replace_all(std::string s, std::string_view from, std::string_view to) {
    std::size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
    return s;
}

}  // namespace

// ---- CardDef --------------------------------------------------------------------------

std::optional<std::string_view> CardDef::weakness() const {
    // WEAK_TO.find gives a pointer, or null for a genre that has no weakness entry; null becomes
    // an empty optional.
    if (const std::string_view* w = WEAK_TO.find(genre)) return *w;
    return std::nullopt;
}

// Cheats and stages take their own colour keys, whatever their genre field holds. Sprites and bits
// use their genre.
static std::string_view colour_key(const CardDef& d) {
    if (d.kind == "cheat") return "CHEAT";
    if (d.kind == "stage") return "STAGE";
    return d.genre;
}

// at() on the colour tables depends on every key that colour_key can return having an entry.
Color CardDef::color() const { return GENRE_COLOR.at(colour_key(*this)); }
Color CardDef::dark() const { return GENRE_DARK.at(colour_key(*this)); }

// Fills the ability's template: {0} becomes the ability number when there is one, then {genre}
// becomes this card's genre. For Hard Shell (armor, 10) every {0} becomes "10".
std::string CardDef::ability_text() const {
    if (!ability) return "";
    const std::string_view* tpl = ABILITY_TEXT.find(ability->key);
    // An unknown key yields an empty string here instead of throwing. check() rejects such keys in
    // the catalogue itself.
    if (!tpl) return "";
    std::string s(*tpl);
    if (ability->n) s = replace_all(std::move(s), "{0}", std::to_string(*ability->n));
    return replace_all(std::move(s), "{genre}", genre);
}

// ---- Tables ---------------------------------------------------------------------------

const CardDef& CardTable::at(std::string_view id) const {
    // Same lookup as find(), but an unknown id throws out_of_range that names the id.
    const CardDef* d = find(id);
    if (!d) throw std::out_of_range("unknown card id: " + std::string(id));
    return *d;
}
const CardDef* CardTable::find(std::string_view id) const {
    const Catalogue& cat = catalogue();
    auto it = cat.index.find(id);
    // The returned pointer refers into the static catalogue, so it stays valid for the rest of the
    // program.
    return it == cat.index.end() ? nullptr : &cat.defs[it->second];
}
std::size_t CardTable::size() const { return catalogue().defs.size(); }
// Iterates every card, bits included, in catalogue order.
std::vector<CardDef>::const_iterator CardTable::begin() const { return catalogue().defs.begin(); }
std::vector<CardDef>::const_iterator CardTable::end() const { return catalogue().defs.end(); }

const std::vector<std::string>& OrderTable::ids() const { return catalogue().order; }

// The index value is the card's position, so this is its catalogue order counting from 0, e.g. 0
// for "pipe_plumber"; it is empty for an unknown id.
std::optional<std::size_t> order_index(std::string_view id) {
    const Catalogue& cat = catalogue();
    auto it = cat.index.find(id);
    if (it == cat.index.end()) return std::nullopt;
    return it->second;
}

// ---- Queries --------------------------------------------------------------------------

std::vector<std::string> parse_cost(std::string_view letters) {
    std::vector<std::string> cost;
    for (char ch : letters) {
        // Each character is looked up alone in CODE and becomes one cost entry, so "JJ*" gives
        // three entries. An empty string gives an empty cost, which check() rejects for attacks.
        const std::string_view* g = CODE.find(std::string_view(&ch, 1));
        if (!g) throw std::invalid_argument("unknown cost letter: " + std::string(1, ch));
        cost.emplace_back(*g);
    }
    return cost;
}

// Keeps catalogue order and leaves out bits, which belong to no numbered set.
std::vector<std::string> set_cards(std::string_view set_id) {
    std::vector<std::string> ids;
    for (const CardDef& d : CARDS)
        if (d.kind != "bit" && d.set == set_id) ids.push_back(d.id);
    return ids;
}

// Returns the card's 1-based number within its set and the set's size, e.g. "pipe_plumber" → {1,
// 52} and "med_kit" → {14, 16}. The card always appears in its own set's list, so the subtraction
// is never taken from end().
std::pair<int, int> set_number(std::string_view cid) {
    const CardDef& d = get(cid);
    // Bits are numbered 0 and shown against the size of the base set, 52 here.
    if (d.kind == "bit") return {0, static_cast<int>(set_cards("base").size())};
    std::vector<std::string> ids = set_cards(d.set);
    auto it = std::find(ids.begin(), ids.end(), d.id);
    return {static_cast<int>(it - ids.begin()) + 1, static_cast<int>(ids.size())};
}

// An empty filter matches everything, so sprites_of({}, {}) lists all sprites. For example, a
// level filter of 2 with no genre gives every Lv2 sprite in catalogue order.
std::vector<const CardDef*> sprites_of(std::optional<std::string_view> genre, std::optional<int> level) {
    std::vector<const CardDef*> out;
    for (const CardDef& d : CARDS) {
        if (d.kind != "sprite") continue;
        if (genre && d.genre != *genre) continue;
        if (level && d.level != *level) continue;
        out.push_back(&d);
    }
    return out;
}

// Finds the cards whose evolves_from equals this id, e.g. "pipe_plumber" gives Super Plumber; a
// Lv2 or unknown id gives an empty list.
std::vector<const CardDef*> evolutions_of(std::string_view cid) {
    std::vector<const CardDef*> out;
    for (const CardDef& d : CARDS)
        if (d.evolves_from && *d.evolves_from == cid) out.push_back(&d);
    return out;
}

const CardDef& get(std::string_view cid) { return CARDS.at(cid); }

// Every id except bits, in catalogue order; these are the cards that carry a set number.
std::vector<std::string> collectible_ids() {
    std::vector<std::string> ids;
    for (const CardDef& d : CARDS)
        if (d.kind != "bit") ids.push_back(d.id);
    return ids;
}

// ---- Attack texts ---------------------------------------------------------------------

std::string dmg_label(const Attack& a) {
    // The flips branch is tested before the zero-damage branch, since flips attacks store 0 damage
    // and would otherwise show no label.
    const std::string key = a.effect ? a.effect->key : "";
    if (key == "flips") {
        std::optional<int> per = a.effect->num(1);
        // Shows the per-heads damage, e.g. {2, 20} → "20x"; it is empty when num(1) gives no
        // value.
        return per ? std::to_string(*per) + "x" : "";
    }
    // Attacks with no fixed damage, such as Rebuild, get no label.
    if (a.dmg == 0) return "";
    // These effects can add damage, so the base gets a "+": Star Rush's 40 with coin_bonus shows
    // "40+".
    if (key == "coin_bonus" || key == "per_bit" || key == "per_damage" || key == "vs_genre" ||
        key == "until_tails")
        return std::to_string(a.dmg) + "+";
    return std::to_string(a.dmg);
}

// An attack without an effect has an empty tag and an empty description.
std::string tag(const Attack& a) { return a.effect ? tag(*a.effect) : ""; }
std::string describe(const Attack& a) { return a.effect ? describe(*a.effect) : ""; }

std::string tag(const Effect& e) {
    const std::string& k = e.key;
    // Keys that take no numbers are answered first, before the num(0) test below could reject
    // them.
    if (k == "coin_stun") return "FLIP: STUN";
    if (k == "stun") return "STUN";
    if (k == "bug") return "BUG";
    if (k == "glitch") return "GLITCH";
    if (k == "coin_fail") return "FLIP OR MISS";
    if (k == "discard_bit_opp") return "FOE -1 BIT";
    // The text needs no number, but the tag is shown only when the effect has its number.
    if (k == "until_tails") return e.num(0) ? "FLIP TILL TAILS" : "";
    if (k == "vs_genre") {
        if (!e.genre || !e.num(0)) return "";
        // e.g. vs("SPOOK", 40) → "+40 VS SPOOK".
        return "+" + std::to_string(*e.num(0)) + " VS " + *e.genre;
    }
    std::optional<int> n0 = e.num(0);
    // Every key from here on needs its first number; without it the tag is empty.
    if (!n0) return "";
    const std::string n = std::to_string(*n0);
    if (k == "coin_bonus") return "FLIP: +" + n;
    // Shows the coin count, e.g. {3, 20} → "FLIP x3"; it is empty without the per-heads number.
    if (k == "flips") return e.num(1) ? "FLIP x" + n : "";
    if (k == "heal_self") return "HEAL " + n;
    if (k == "recoil") return "RECOIL " + n;
    if (k == "bench_all") return "BENCH " + n + " EACH";
    if (k == "snipe") return "SNIPE " + n;
    if (k == "discard_bit_self") return "-" + n + " OWN BIT";
    if (k == "per_bit") return "+" + n + " PER BIT";
    if (k == "per_damage") return "+" + n + " PER 10 DMG";
    if (k == "draw") return "DRAW " + n;
    // An unknown key gets no tag rather than an error.
    return "";
}

std::string describe(const Effect& e) {
    const std::string& k = e.key;
    // The same key order as tag(): keys without numbers first, then vs_genre, then keys that need
    // num(0).
    if (k == "coin_stun") return "Flip a coin. Heads: the defender is STUNNED.";
    if (k == "stun") return "The defender is STUNNED.";
    if (k == "bug") return "The defender gets a BUG.";
    if (k == "glitch") return "The defender is GLITCHED.";
    if (k == "coin_fail") return "Flip a coin. Tails: this attack misses.";
    if (k == "discard_bit_opp") return "Discard a bit from the defender.";
    if (k == "vs_genre") {
        if (!e.genre || !e.num(0)) return "";
        return "+" + std::to_string(*e.num(0)) + " damage against " + *e.genre + " sprites.";
    }
    std::optional<int> n0 = e.num(0);
    if (!n0) return "";
    const std::string n = std::to_string(*n0);
    if (k == "coin_bonus") return "Flip a coin. Heads: +" + n + " damage.";
    if (k == "flips") {
        if (!e.num(1)) return "";
        // e.g. {4, 20} → "Flip 4 coins. 20 damage per heads."
        return "Flip " + n + " coins. " + std::to_string(*e.num(1)) + " damage per heads.";
    }
    if (k == "until_tails") return "Flip coins until tails. +" + n + " damage per heads.";
    if (k == "heal_self") return "Heal " + n + " damage from this sprite.";
    if (k == "recoil") return "This sprite takes " + n + " damage too.";
    if (k == "bench_all") return "Also does " + n + " to each of the foe's benched sprites.";
    if (k == "snipe") return "Also does " + n + " to the foe's weakest benched sprite.";
    // Makes the noun plural above 1: {2} → "Discard 2 bits from this sprite.", {1} → "Discard 1
    // bit…".
    if (k == "discard_bit_self") return "Discard " + n + (*n0 > 1 ? " bits" : " bit") + " from this sprite.";
    if (k == "per_bit") return "+" + n + " damage for each bit on this sprite.";
    if (k == "per_damage") return "+" + n + " damage for each 10 damage on this sprite.";
    // The same plural rule: {1} → "Draw 1 card."
    if (k == "draw") return "Draw " + n + (*n0 > 1 ? " cards." : " card.");
    return "";
}

// ---- Start-up checks ------------------------------------------------------------------

void check_catalogue() { check(catalogue()); }

}  // namespace zt::cards
