#pragma once
// Maze Muncher: a maze chase. The muncher eats every dot of a fixed 19 by 20 maze
// while four ghosts chase it; a power pellet turns them blue and edible for a while.
// A cleared maze comes back faster.
#include <array>
#include <map>
#include <optional>
#include <string_view>

#include "arcade/game.hpp"
#include "world/world.hpp"

namespace zt::arcade {

inline constexpr std::array<std::string_view, 20> MAZE{
    "###################",
    "#........#........#",
    "#o##.###.#.###.##o#",
    "#.................#",
    "#.##.#.#####.#.##.#",
    "#....#...#...#....#",
    "####.#.......#.####",
    "####.#.##-##.#.####",
    "    .  #hhh#  .    ",
    "####.#.#####.#.####",
    "####.#.......#.####",
    "####.#.#####.#.####",
    "#........#........#",
    "#.##.###.#.###.##.#",
    "#o.#...........#.o#",
    "##.#.#.#####.#.#.##",
    "#....#...#...#....#",
    "#.######.#.######.#",
    "#.................#",
    "###################",
};
inline constexpr std::array<char, 4> GHOST_COL{'r', 'k', 'c', 'o'};
// Tie-break order: right, left, up, down.
inline constexpr std::array<Point, 4> DIRS{{{1, 0}, {-1, 0}, {0, -1}, {0, 1}}};

class MazeMuncher : public Game {
public:
    static constexpr Controls CONTROLS{"ARROWS: STEER", "EAT EVERY DOT", "POWER PELLETS TURN", "GHOSTS BLUE: EAT!"};
    static constexpr int C = 8, X0 = 4, Y0 = 18, GW = 19, GH = 20;
    static constexpr Point START{9, 14}, DOOR_OUT{9, 6};

    enum class Ghost { chase, house, blue, eyes };
    struct Actor {
        int x = 0, y = 0;     // the tile last stood on
        Point d{0, 0};        // moving direction; (0, 0) for a stopped player
        double prog = 0;      // 0 .. below 1 toward the next tile
        Point want{-1, 0};    // the player's asked direction
        int i = 0;            // a ghost's index
        Ghost state = Ghost::chase;
        double wait = 0;      // seconds left in the house
        double eyes_t = 0;    // seconds since eaten
    };

    explicit MazeMuncher(Rng& rng);

    std::map<Point, char, world::ReadingOrder> dots;   // "." or "o" still in the maze
    double clear_t = 0;
    Actor p;
    std::array<Actor, 4> ghosts{};
    double fright = 0;
    int combo = 0;
    double dead = 0;
    double mode_t = 0;
    double ready = 0;

    void new_level();
    void reset_actors();
    static char ch(int x, int y);
    static bool open(int x, int y);
    static PointF pix(const Actor& a);
    void move_player(double dt);
    void decide();
    void eat(int x, int y);
    Point target(const Actor& g) const;
    void move_ghost(Actor& g, double dt);
    const Surface& wall_surface();

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& s) override;
    Info info() const override;

private:
    std::optional<Surface> walls_, walls_white_;
};

}  // namespace zt::arcade
