#pragma once
// The duel's short-lived effects: particles, floating numbers, rings, flying bits and
// ability tags. The scene keeps them in plain lists, ages them once a frame and drops
// them when they expire; every random value comes from flavour_rng(), never the duel's.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface.hpp"
#include "shell/gfx.hpp"

namespace zt::engine {
struct DuelEvent;
}

namespace zt::battle {

struct Particle {
    double x = 0, y = 0;     // fractional pixels
    double vx = 0, vy = 0;   // pixels per second
    double t = 0;            // age
    double life = 0;
    Color col;
    int size = 2;
    double grav = 0;         // added to vy per second
    gfx::Image img;          // drawn instead of the square: `area` of a shared picture
    Rect area;
    bool plus = false;

    Particle() = default;
    Particle(double x_, double y_, double vx_, double vy_, double life_, Color col_, int size_ = 2,
             double grav_ = 0)
        : x(x_), y(y_), vx(vx_), vy(vy_), life(life_), col(col_), size(size_), grav(grav_) {}

    // Ages and moves; false once the particle's life is over.
    bool update(double dt);
    void draw(Surface& surf) const;
};

// A number that pops, hops and rises for a second.
struct Floater {
    std::string text;
    double x = 0, y = 0;
    Color col;
    bool big = false;
    std::optional<std::string> sub;   // a second, smaller line
    double t = 0;

    Floater(std::string text_, double x_, double y_, Color col_, bool big_ = false,
            std::optional<std::string> sub_ = std::nullopt)
        : text(std::move(text_)), x(x_), y(y_), col(col_), big(big_), sub(std::move(sub_)) {}

    void draw(Surface& surf) const;
};

struct Ring {
    double x = 0, y = 0, t = 0;
    Color col;
};

struct Flyer {
    double sx = 0, sy = 0, tx = 0, ty = 0, t = 0, dur = 0;
    Color col;
};

struct Tag {
    std::string text;
    double x = 0, y = 0, t = 0;
};

struct Span {
    double lo = 0, hi = 0;
};
struct IntSpan {
    int lo = 0, hi = 0;
};

// The duel's burst defaults; call sites name what differs:
// burst(x, y, cols, {.n = 18, .speed = {50, 150}}).
struct BurstOpts {
    int n = 14;
    Span speed{40, 120};
    IntSpan size{1, 3};
    Span life{0.3, 0.7};
    double grav = 0;
    bool up = false;   // angles in the upper half only
};

// Particles for one burst, in draw order: angle, speed, life, colour, size for each.
std::vector<Particle> burst_particles(double x, double y, const std::vector<Color>& cols, const BurstOpts& o);

// An attack record's 0.8 s: a 0.2 s wind-up, 0.5 s of flight (progress 0 to 1), 0.1 s rest.
double attack_progress_at(double elapsed);
// Where the attack's projectile is at progress p, by the attacker's genre.
PointF projectile_pos(const engine::DuelEvent& ev, double p);

}  // namespace zt::battle
