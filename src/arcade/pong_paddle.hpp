#pragma once
// Pong Paddle: paddle tennis against the CPU. Returns and points won score; every
// point lost costs one of three balls. Every third point won raises the level: a
// faster serve and a quicker CPU paddle.
#include "arcade/game.hpp"

namespace zt::arcade {

class PongPaddle : public Game {
public:
    static constexpr Controls CONTROLS{"UP/DOWN: MOVE", "HOLD RUN: FAST", "RETURN THE BALL", "SCORE ON THE CPU"};
    static constexpr int PH = 24, PW = 4;   // paddle height and width
    static constexpr int TOP = 16;          // the court's top; a bar lies on rows 14 and 15
    static constexpr double MID = (SH + TOP) / 2.0;

    explicit PongPaddle(Rng& rng);

    int me = 0, cpu = 0;          // points won by each side
    double py = MID, cy = MID;    // paddle centres: the player's and the CPU's
    int rally = 0;                // the player's returns since the serve
    double bx = 80, by = MID, vx = 0, vy = 0;
    double wait = 0;              // seconds until the served ball goes
    int dir = 1;                  // +1 toward the CPU, -1 toward the player
    double speed = 0;

    void serve(int d);
    void hit(double pad_y, int d);

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& s) override;
    Info info() const override;
};

}  // namespace zt::arcade
