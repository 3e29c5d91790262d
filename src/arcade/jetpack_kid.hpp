#pragma once
// Jetpack Kid: a one-button flyer. Holding the button lifts the kid, letting go lets
// it fall; it flies the openings of pipe pairs that scroll in ever faster, grabbing
// coins and, from the seventh pipe on, dodging lanterns.
#include <optional>
#include <vector>

#include "arcade/game.hpp"

namespace zt::arcade {

class JetpackKid : public Game {
public:
    static constexpr Controls CONTROLS{"HOLD Z / UP: FLY", "LET GO: FALL", "FLY BETWEEN PIPES", "AVOID THE WISPS"};
    static constexpr int PX = 40, GROUND = 176, W = 16;

    struct Pipe {
        double x = 0;      // left edge
        double top = 0;    // where the opening begins
        int gap = 0;       // the opening's height
        bool scored = false;
    };
    struct Wisp { double x = 0, y = 0, ph = 0; };   // y: the line it bobs about

    explicit JetpackKid(Rng& rng);

    double y = 90, vy = 0;   // the kid's centre
    std::vector<Pipe> pipes;
    std::vector<PointF> coins;
    std::vector<Wisp> wisps;
    double gap_t = 40;       // pixels of scrolling to the next pair
    int passed = 0;
    double dead = 0;         // 0, or seconds since the crash (from 0.001)
    double safe = 1.0;
    bool boost = false;
    bool started = false;    // the first boost of this life came
    // The pipe pieces cut from the card at the first draw: mouth, mouth upside down, shaft row.
    std::optional<Surface> rim, rim_down, body;

    double speed() const;
    int gap() const;
    Rect kid_box() const;
    void pipe_parts();

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& s) override;
    Info info() const override;
};

}  // namespace zt::arcade
