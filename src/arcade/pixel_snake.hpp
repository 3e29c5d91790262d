#pragma once
// Pixel Snake: a snake steps across a walled 18 by 21 field, grows on apples and gold
// apples, speeds up with every apple and dies on a wall or its own body. At length 20
// it becomes the Pixel Serpent. One life.
#include <deque>
#include <optional>
#include <vector>

#include "arcade/game.hpp"

namespace zt::arcade {

class PixelSnake : public Game {
public:
    static constexpr Controls CONTROLS{"ARROWS: TURN", "EAT APPLES TO GROW", "GOLD APPLES: +50", "DON'T BITE YOURSELF"};
    static constexpr int GW = 20, GH = 24, C = 8;   // cells across and down, cell size
    static constexpr int SERPENT_AT = 20;
    // The playfield: columns 1..18, rows 2..22 (row 0 is the score line, the rest walls).
    static constexpr int X0 = 1, X1 = 18, Y0 = 2, Y1 = 22;

    explicit PixelSnake(Rng& rng);

    std::deque<Point> body{{6, 12}, {5, 12}, {4, 12}, {3, 12}};   // head first
    Point dir{1, 0};
    std::deque<Point> queue;   // turns not yet taken, oldest first, at most 3
    int grow = 0;              // steps left without moving the tail
    int eaten = 0;             // apples (gold ones not counted)
    double step_t = 0;
    double dead = 0;           // 0 alive, else seconds since the crash
    std::optional<Point> gold;
    double gold_t = 0;
    bool serpent = false;
    double banner_t = 0;
    Point apple{};
    bool won = false;          // the snake filled the whole field

    static bool in_field(Point c) { return c.x >= X0 && c.x <= X1 && c.y >= Y0 && c.y <= Y1; }
    double interval() const;
    // A random playfield cell free of the body and both apples; none when the field is full.
    std::optional<Point> free_cell();
    void step();

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& s) override;
    Info info() const override;
};

}  // namespace zt::arcade
