#pragma once
// Speed Spike: an endless auto-runner. The hero runs right ever faster and only
// jumps, higher while held, to stomp walkers and floaters, clear spikes and grab
// rings; at 1500 pixels it powers up, runs faster and takes rings twice.
#include <string>
#include <vector>

#include "arcade/game.hpp"

namespace zt::arcade {

class SpeedSpike : public Game {
public:
    static constexpr Controls CONTROLS{"Z / UP: JUMP", "(HOLD = HIGHER)", "STOMP ENEMIES", "GRAB THE RINGS"};
    static constexpr int GROUND = 168, PX = 40;
    static constexpr double HYPER_AT = 1500;

    enum class Kind { grunt, puff, spikes, ring };
    struct Thing {
        Kind kind = Kind::ring;
        double x = 0;    // centre
        double y = 0;    // bottom
        int w = 6;       // box size: 12 for hazards, 6 for a ring
        double ph = 0;   // a puff's bobbing phase
    };
    struct Pop { double x = 0, y = 0, age = 0; std::string text; };

    explicit SpeedSpike(Rng& rng);

    double y = GROUND, vy = 0;   // the hero's feet
    bool air = false;
    double dist = 0;
    int rings = 0;
    int bonus = 0;               // stomp points
    std::vector<Thing> things;   // in the order spawned
    double gap = 120;            // pixels of running to the next group
    double safe = 0;
    bool hyper = false;
    double banner_t = 0;
    std::vector<Pop> pops;

    double speed() const;
    void spawn();
    void hurt();
    Rect hero_box() const;
    // The thing's box; ty (its bottom with a puff's bob) when asked.
    static Rect box(const Thing& th, double* ty = nullptr);

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& s) override;
    Info info() const override;
};

}  // namespace zt::arcade
