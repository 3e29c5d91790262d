#pragma once
// Whip Hunter: a castle hall at night seen from the side. The hunter walks and jumps
// along one floor and cracks a whip at the zombies, bats and bone rattlers that come
// from both sides in waves; every fifth wave is the Count alone, who fades in and out.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arcade/game.hpp"

namespace zt::arcade {

class WhipHunter : public Game {
public:
    static constexpr Controls CONTROLS{"LEFT/RIGHT: WALK", "UP: JUMP", "Z: WHIP", "COUNT PIXULA: WAVE 5"};
    static constexpr int FLOOR = 172;

    enum class Kind { zombie, bat, bones, count };
    struct KindRow { std::string_view cid; int hp = 1, pts = 0; };
    // By Kind; the count's hit points grow with the wave (see add).
    static constexpr std::array<KindRow, 4> KIND{{
        {"pixel_zombie", 1, 100}, {"night_bat", 1, 200}, {"bone_rattler", 2, 300}, {"count_pixula", 8, 2000}}};

    struct Foe {
        Kind kind = Kind::zombie;
        std::string_view cid;
        double x = 0, y = 0;   // feet, centre x
        int hp = 1, pts = 0;
        double hit = 0;        // flash left; cannot be whipped meanwhile
        double t = 0;          // its own clock
        double base = 0;       // the y it came in at
        double fade = 0;       // the count's: 1 invisible .. 0 solid
    };
    struct Shot { double x = 0, y = 0, vx = 0, vy = 0; bool bone = true; };   // else a fireball
    struct Pop { double x = 0, y = 0, age = 0; std::string text; };

    explicit WhipHunter(Rng& rng);

    int hp = 5, maxhp = 5;
    double x = 80, y = FLOOR;
    double vy = 0;
    int facing = 1;
    double whip = 0;
    double safe = 0;
    int wave = 0;
    std::vector<Foe> foes;
    std::vector<Shot> shots;
    std::vector<Pop> pops;
    std::vector<Kind> queue;
    double spawn_t = 0;
    double wave_t = 0;

    bool boss_wave() const { return wave % 5 == 0; }
    void next_wave();
    void add(Kind kind);
    void hurt();
    Rect hero_box() const;
    static Rect foe_box(const Foe& f);
    std::optional<Rect> whip_box() const;
    static bool ghostly(const Foe& f) { return f.kind == Kind::count && f.fade >= 0.5; }

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& s) override;
    Info info() const override;

private:
    void move_foe(Foe& f, double dt, int d, double t_before);
    void draw_hall(Surface& s) const;
};

}  // namespace zt::arcade
