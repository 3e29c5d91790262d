#pragma once
// Sword Elf: a dungeon seen from above, one room at a time. The elf walks eight ways
// and swings a sword at slimes, goblins, wizards and mimics; every fourth room holds
// King Slime or Baby Dragon. A cleared room opens its door to the next; from room 7
// the elf is the Hero of Legend and strikes twice as hard.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arcade/game.hpp"

namespace zt::arcade {

class SwordElf : public Game {
public:
    static constexpr Controls CONTROLS{"ARROWS: MOVE", "Z: SWORD", "CLEAR EACH ROOM", "BOSS EVERY 4TH"};
    static constexpr int COLS = 10, ROWS = 11, X0 = 0, Y0 = 16;

    enum class Kind { slime, goblin, wizard, mimic, king, dragon };
    struct FoeRow { std::string_view cid; int hp = 1, pts = 0; };
    static constexpr std::array<FoeRow, 6> FOE{{{"blob_slime", 1, 50}, {"goblin_thief", 2, 100},
                                                {"tiny_wizard", 2, 150}, {"mimic_chest", 3, 300},
                                                {"king_slime", 8, 1000}, {"baby_dragon", 8, 1000}}};

    struct Foe {
        Kind kind = Kind::slime;
        std::string_view cid;
        double x = 0, y = 0;     // centre
        int hp = 1, pts = 0;
        double t = 0;            // its own clock
        double vx = 0, vy = 0;   // a hop's velocity
        double hit = 0;          // flash left; cannot be struck meanwhile
        bool awake = true;       // a mimic sleeps until woken
    };
    struct Shot { double x = 0, y = 0, vx = 0, vy = 0; Kind kind = Kind::wizard; };
    struct Pop { double x = 0, y = 0, age = 0; std::string text; };

    explicit SwordElf(Rng& rng);

    int hp = 6, maxhp = 6;
    int room = 0;
    double x = 80, y = 166;
    Point facing{0, -1};
    int side = 1;
    double swing = 0;
    double safe = 0;
    std::vector<Foe> foes;
    std::vector<Shot> shots;
    std::vector<PointF> drops;   // potions
    std::vector<Pop> pops;
    bool open = false;
    double room_t = 0;

    static Rect inside() { return Rect{16, 32, 128, 144}; }
    bool hero() const { return room > 6; }
    static bool boss(const Foe& f) { return f.kind == Kind::king || f.kind == Kind::dragon; }
    void next_room();
    Foe make_foe(Kind kind, double fx, double fy);
    Rect hero_box() const;
    static Rect foe_box(const Foe& f);
    std::optional<Rect> sword_box() const;
    void think(Foe& f, double dt);
    void kill(const Foe& f);
    void hurt(double from_x, double from_y);

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& s) override;
    Info info() const override;
};

}  // namespace zt::arcade
