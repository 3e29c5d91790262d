#pragma once
// The fixed roster of people, in roster order, and the two builders of its duelists.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/world.hpp"

namespace zt::world {

// The 63 people of the fixed maps: Pixelbrook's 33, then the outer areas' 30.
std::vector<NPC> build_npcs();
// The outer areas' 30 (the road crew, Sunny Shores, Neon Downtown and their interiors).
std::vector<NPC> build_outer_npcs();

// A fixed duelist's deck seed: a hash of its id that is the same on every run, 0..65535.
int deck_seed(std::string_view id);

// A palette letter's colour; throws for a letter the palette lacks, so a typo in a look
// stops start-up instead of drawing magenta.
Color pal(char letter);

// Look shortcut: hair, shirt and pants, then the optional rest.
struct LookMore {
    std::optional<Color> cap{};
    std::string_view skin = "light";
    bool long_hair = false;
};
chars::Look L(Color hair, Color shirt, Color pants, LookMore more = {});

// The optional arguments of an ordinary duelist.
struct TrainerOpts {
    std::string facing = "down";
    int tokens = 80;
    std::optional<std::string> pack{};
    int prizes = 3;
    std::optional<std::string> item{};
    int wander = 0;
    std::vector<std::string> requires_{};
    std::vector<std::string> need_lines{};
    std::string title = "Duelist";
    std::vector<std::string> lose_lines{};
    std::optional<int> seed{};   // a given seed is kept, 0 included
};

NPC trainer(std::string id, std::string map, int x, int y, std::string name, chars::Look look,
            std::vector<std::string> genres, int power, std::vector<std::string> lines,
            std::vector<std::string> win_lines, std::vector<std::string> after_lines,
            TrainerOpts opts = {});

// A medal leader of region 0's halls.
NPC leader(std::string id, std::string map, int x, int y, std::string name, chars::Look look,
           std::string genre, std::optional<std::string> second, std::string medal,
           std::string trophy, std::vector<std::string> lines, std::vector<std::string> win_lines,
           std::vector<std::string> after_lines, std::string trainee,
           std::vector<std::string> need_lines, std::string title);

}  // namespace zt::world
