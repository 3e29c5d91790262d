#pragma once
// Star Fighter: a fixed shooter. The ship fires up at a swaying formation of aliens
// that peel off to dive and bomb; a passing UFO drops twin guns, then an option pod;
// every third wave is led by hive queens.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arcade/game.hpp"

namespace zt::arcade {

inline constexpr std::array<std::string_view, 3> ENEMY_CARD{"pixel_invader", "galaxy_bug", "mothership"};
inline constexpr std::array<int, 3> ALIEN_PTS{10, 20, 40};
inline const std::vector<int> MYSTERY{50, 100, 150, 300};

// A copy of img with each colour channel times c / 255, alpha kept.
Surface _tint(const Surface& img, Color c);

class StarFighter : public Game {
public:
    static constexpr Controls CONTROLS{"LEFT/RIGHT: MOVE", "Z: FIRE (HOLD TO", "AUTO-FIRE)", "SHOOT THE UFO!"};
    static constexpr int PY = 170;   // the ship sprite's top row and the base of its box

    enum class State { form, dive, back };
    struct Alien {
        int kind = 0;          // 0, 1 or 2
        int gx = 0, gy = 0;    // formation column 0..6 and row 0..3
        int hp = 1;
        State state = State::form;
        double x = 0, y = 0;   // centre
        bool shot = false;     // this dive's aimed bomb is dropped
        double hit = 0;        // seconds left of the red flash
        double wob = 0;        // the dive's wobble phase
    };
    struct Shot { double x = 0, y = 0; };
    struct Bomb { double x = 0, y = 0, vx = 0, vy = 0; };
    struct Boom { double x = 0, y = 0, age = 0; Color col; };
    struct Pop { double x = 0, y = 0, age = 0; std::string text; };
    struct Drop { double x = 0, y = 0; std::string kind; };   // "lv2" or "pod"
    struct Star { int x = 0; double y = 0, speed = 10; };
    struct Ufo { double x = 0; int dir = 1; };

    explicit StarFighter(Rng& rng);

    int wave = 0;
    double x = 80;
    std::vector<Shot> shots;
    std::vector<Bomb> bombs;
    std::vector<Boom> booms;
    std::vector<Pop> pops;
    std::vector<Drop> drops;
    double cool = 0;
    double dead = 0;       // 0 alive, else seconds since the hit
    double safe = 1.5;
    bool lv2 = false;
    std::optional<double> pod;
    std::optional<Ufo> ufo;
    double ufo_t = 9.0;
    std::vector<Star> stars;
    std::vector<Alien> enemies;
    double enter = 0;
    double dive_t = 0;

    bool queen_wave() const { return wave % 3 == 0; }
    void next_wave();
    std::string_view card_of(const Alien& a) const;
    Image img(const Alien& a) const;
    PointF slot(const Alien& a) const;
    static Rect box(const Alien& a);
    void boom(double bx, double by, Color col);
    std::vector<double> guns() const;
    void hit_player();
    Rect ship_box() const;

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& s) override;
    Info info() const override;

private:
    void control(double dt, inputs::Input& inp);
    void formation(double dt);
    void move_aliens(double dt, double factor);
    void shoot_targets();
    void ship_hits();
};

}  // namespace zt::arcade
