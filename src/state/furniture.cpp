/*
 * Holds the furniture catalogue as one fixed table and three shop stock lists, and looks up items
 * by id with a linear scan over that table. Every field accessor goes through item(), so an id
 * outside the table throws std::out_of_range instead of yielding a default; known() is the check
 * that does not throw. reward_pool() joins the stock lists in a fixed order, so reordering
 * SURF_STOCK, PRIZE_STOCK or the first twelve ids of SHOP_STOCK changes which item sits at each
 * pool position. All text is held as string_views of string literals, so every returned view stays
 * valid for the whole run.
 */
#include "state/furniture.hpp"

#include <stdexcept>
#include <string>

namespace zt::furniture {

// id               name                  w  h  placement  price  description
const std::vector<Item> ITEMS = {
    {"bed",            "Comfy Bed",          1, 2, "floor", 300, "A cozy bed with a pixel quilt."},
    {"couch",          "Couch",              2, 1, "floor", 260, "Perfect for marathon gaming sessions."},
    {"beanbag",        "Bean Bag",           1, 1, "floor", 120, "Squishy. Smells like popcorn."},
    {"crt_tv",         "CRT TV",             1, 1, "floor", 220, "A chunky TV with a retro console hooked up."},
    {"arcade_cab",     "Star Fighter Cab",   1, 1, "floor", 600, "Arcade shooter. Free to play at home!"},
    {"cab_blocks",     "Block Dropper Cab",  1, 1, "floor", 700, "Falling-block puzzler. Free to play at home!"},
    {"cab_bricks",     "Brick Breaker Cab",  1, 1, "floor", 550, "Paddle and bricks. Free to play at home!"},
    {"cab_hopper",     "Frog Hopper Cab",    1, 1, "floor", 600, "Cross the road and river. Free to play at home!"},
    {"cab_snake",      "Pixel Snake Cab",    1, 1, "floor", 500, "Grow the snake. Free to play at home!"},
    {"cab_muncher",    "Maze Muncher Cab",   1, 1, "floor", 700, "Maze chase with the ghosts. Free at home!"},
    {"cab_rocks",      "Space Rock Cab",     1, 1, "floor", 600, "Blast the space rocks. Free at home!"},
    {"cab_pong",       "Pong Paddle Cab",    1, 1, "floor", 400, "Paddle tennis vs. the CPU. Free at home!"},
    {"cab_mines",      "Mine Sweeper Cab",   1, 1, "floor", 450, "Clear the minefield. Free at home!"},
    {"cab_barrels",    "Barrel Ape Cab",     1, 1, "floor", 650, "Climb past the barrels. Free at home!"},
    {"cab_runner",     "Speed Spike Cab",    1, 1, "floor", 600, "Run, jump, grab rings. Free at home!"},
    {"cab_whip",       "Whip Hunter Cab",    1, 1, "floor", 650, "Hold the haunted hall. Free at home!"},
    {"cab_dungeon",    "Sword Elf Cab",      1, 1, "floor", 700, "Dungeon rooms and bosses. Free at home!"},
    {"cab_jetpack",    "Jetpack Kid Cab",    1, 1, "floor", 500, "Fly between the pipes. Free at home!"},
    {"pinball",        "Pinball Table",      1, 1, "floor", 650, "Flashing lights and flippers."},
    {"plant",          "Potted Plant",       1, 1, "floor",  60, "Adds a little life."},
    {"lava_lamp",      "Lava Lamp",          1, 1, "floor",  90, "Groovy blobs, forever."},
    {"bookshelf",      "Bookshelf",          1, 1, "floor", 150, "Full of strategy guides."},
    {"rug_red",        "Red Rug",            2, 2, "rug",   140, "A soft red rug."},
    {"rug_blue",       "Blue Rug",           2, 2, "rug",   140, "A soft blue rug with stars."},
    {"mini_fridge",    "Mini Fridge",        1, 1, "floor", 160, "Stocked with soda."},
    {"gumball",        "Gumball Machine",    1, 1, "floor", 110, "Every flavor is pixel flavor."},
    {"boombox",        "Boombox",            1, 1, "floor", 100, "Blasts chiptunes."},
    {"card_case",      "Card Display",       2, 1, "floor", 280, "Show off your rarest cards."},
    {"table",          "Game Table",         1, 1, "floor",  80, "Great for practice duels."},
    {"poster_space",   "Space Poster",       1, 1, "wall",   70, "A rocket blasting off."},
    {"poster_plumber", "Plumber Poster",     1, 1, "wall",   70, "A hero in a red cap."},
    {"poster_maze",    "Maze Poster",        1, 1, "wall",   70, "Waka waka!"},
    {"poster_ghost",   "Ghost Poster",       1, 1, "wall",   70, "Boo!"},
    {"crew_photo",     "Crew Photo",         2, 1, "wall",    0, "You, Corwin, Pim, Osric and Wex. Crew Cup champions!"},
    {"neon_sign",      "Neon Sign",          2, 1, "wall",  220, "It says GAME ON."},
    {"wall_clock",     "Wall Clock",         1, 1, "wall",   60, "Tick tock. One more duel."},
    {"trophy_jump",    "Jump Trophy",        1, 1, "floor",   0, "Won from Coach Brick."},
    {"trophy_blast",   "Blast Trophy",       1, 1, "floor",   0, "Won from DJ Nova."},
    {"trophy_brain",   "Brain Trophy",       1, 1, "floor",   0, "Won from Professor Tetra."},
    {"trophy_quest",   "Quest Trophy",       1, 1, "floor",   0, "Won from Sir Lance."},
    {"trophy_spook",   "Spook Trophy",       1, 1, "floor",   0, "Won from Madame Gloom."},
    {"champ_trophy",   "Champion Cup",       1, 1, "floor",   0, "Proof you are the Pixelbrook Champion!"},
    {"surfboard",      "Surfboard",          1, 1, "floor", 180, "Leans against the wall. Smells like sunscreen."},
    {"beach_ball",     "Beach Ball",         1, 1, "floor",  40, "Bonk."},
    {"tiki_torch",     "Tiki Torch",         1, 1, "floor", 120, "A flickering island glow. (Battery powered.)"},
    {"beach_chair",    "Beach Chair",        1, 1, "floor", 150, "Striped and very relaxing."},
    {"palm_plant",     "Mini Palm",          1, 1, "floor", 110, "A tiny tropical vacation."},
    {"jukebox",        "Jukebox",            1, 1, "floor", 520, "Plays 8-bit hits. Insert token."},
    {"plush",          "Sprite Plush",       1, 1, "floor",  90, "A squishy Maze Ghost plush from the claw machine."},
    {"tide_trophy",    "Tide Trophy",        1, 1, "floor",   0, "Won from the Tide King of Sunny Shores."},
    {"gp_trophy",      "Grand Prix Cup",     1, 1, "floor",   0, "CardCon Grand Prix champion!"},
    {"gallery_frame",  "Gallery Frame",      1, 1, "wall",    0, "A framed holo card from the Pixel Mall gallery."},
    {"golden_cart",    "Golden Cartridge",   1, 1, "floor",   0, "Grandpa Pixel's one-of-a-kind golden game."},
};

// The first 12 ids are the Wilds reward pool's: keep them first and in this order.
const std::vector<std::string_view> SHOP_STOCK = {
    "plant", "table", "poster_space", "poster_plumber", "poster_maze", "poster_ghost",
    "wall_clock", "lava_lamp", "boombox", "beanbag", "gumball", "rug_red",
    "rug_blue", "bookshelf", "mini_fridge", "crt_tv", "couch", "neon_sign", "card_case", "bed",
    "arcade_cab", "cab_bricks", "cab_snake", "cab_muncher", "cab_pong", "cab_mines", "cab_runner",
    "cab_jetpack", "pinball"};

// The Prize Corner list. "gumball" is also among SHOP_STOCK's first twelve, so reward_pool() holds
// it twice. "neon_sign" and "pinball" come after SHOP_STOCK's twelfth id, so they appear in the
// pool only once.
const std::vector<std::string_view> PRIZE_STOCK = {
    "plush", "gumball", "neon_sign", "jukebox", "pinball", "cab_hopper",
    "cab_blocks", "cab_rocks", "cab_barrels", "cab_whip", "cab_dungeon"};

// These five ids open the reward pool, at positions 0 to 4.
const std::vector<std::string_view> SURF_STOCK = {
    "beach_ball", "palm_plant", "tiki_torch", "beach_chair", "surfboard"};

namespace {

// Compares text, not addresses, so any string_view with matching characters finds its entry. The
// returned pointer points into ITEMS, which lives for the whole program.
const Item* find(std::string_view iid) {
    for (const Item& it : ITEMS)
        if (it.id == iid) return &it;
    // Null means no entry matched; known() and item() turn this into false or an exception.
    return nullptr;
}

}  // namespace

// Use this before item() for ids read from outside the catalogue, since it answers without
// throwing.
bool known(std::string_view iid) { return find(iid) != nullptr; }

const Item& item(std::string_view iid) {
    if (const Item* it = find(iid)) return *it;
    // The id is converted to std::string because operator+ does not take a string_view.
    throw std::out_of_range("unknown furniture id: " + std::string(iid));
}

// The accessors below each repeat the linear lookup through item(), so an unknown id throws from
// any of them.
std::string_view name(std::string_view iid) { return item(iid).name; }
// The size comes back as (w, h) in tiles: "couch" gives (2, 1) and "bed" gives (1, 2).
std::pair<int, int> item_size(std::string_view iid) {
    const Item& it = item(iid);
    return {it.w, it.h};
}
// Returns one of "floor", "rug" or "wall".
std::string_view placement(std::string_view iid) { return item(iid).placement; }
// A price of 0 marks an item no shop sells, such as a trophy or "crew_photo".
int price(std::string_view iid) { return item(iid).price; }
std::string_view desc(std::string_view iid) { return item(iid).desc; }

// Builds 5 + 11 + 12 = 28 entries: SURF_STOCK at 0–4, PRIZE_STOCK at 5–15, then SHOP_STOCK's head
// at 16–27.
std::vector<std::string_view> reward_pool() {
    std::vector<std::string_view> out(SURF_STOCK.begin(), SURF_STOCK.end());
    out.insert(out.end(), PRIZE_STOCK.begin(), PRIZE_STOCK.end());
    // begin() + 12 needs SHOP_STOCK to hold at least twelve ids (it holds 29). This copies "plant"
    // through "rug_red".
    out.insert(out.end(), SHOP_STOCK.begin(), SHOP_STOCK.begin() + 12);
    return out;
}

}  // namespace zt::furniture
