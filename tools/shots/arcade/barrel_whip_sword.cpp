// arcade_barrels.png, arcade_whip.png, arcade_dungeon.png: play moments of Barrel Ape,
// Whip Hunter and Sword Elf, four screens a sheet at 2x; each screen also at 3x as
// arcade_<kind>_<moment>.png.
#include <functional>
#include <string>
#include <vector>

#include "arcade/barrel_ape.hpp"
#include "arcade/sword_elf.hpp"
#include "arcade/whip_hunter.hpp"
#include "platform/png.hpp"
#include "platform/rng.hpp"
#include "platform/transform.hpp"
#include "shell/inputs.hpp"
#include "shots.hpp"

using namespace zt;
using inputs::Action;

namespace {

// Collects the screens of one kind. add writes each screen at 3x right away, and the destructor
// lays out and writes the combined 2x sheet, so the sheet file appears only when the Sheet leaves
// scope at the end of the shot.
struct Sheet {
    std::string dir, kind;
    std::vector<Surface> screens;

    void add(arcade::Game& g, const std::string& moment) {
        Surface scr(arcade::SW, arcade::SH, false);
        g.draw(scr);
        write_png(scale_by(scr, 3), dir + "/arcade_" + kind + "_" + moment + ".png");
        screens.push_back(scr);
    }
    ~Sheet() {
        // One row of screens with 4 px gaps and margins; height SH + 8.
        Surface sheet(int(screens.size()) * (arcade::SW + 4) + 4, arcade::SH + 8, false);
        sheet.fill(Color(40, 40, 52));
        for (std::size_t i = 0; i < screens.size(); ++i) sheet.blit(screens[i], 4 + int(i) * (arcade::SW + 4), 4);
        write_png(scale_by(sheet, 2), dir + "/arcade_" + kind + ".png");
    }
};

// Runs n frames of 1/60 s with keys(frame, input) choosing what is held and pressed.
void run(arcade::Game& g, int n, const std::function<void(int, inputs::Input&)>& keys = {}) {
    inputs::Input inp(inputs::null_pad_backend());
    // Input is cleared every frame; with an empty keys nothing is held. The loop ends early once
    // the game is over.
    for (int f = 0; f < n && !g.over; ++f) {
        inp.pressed.clear();
        inp.held.clear();
        if (keys) keys(f, inp);
        g.update(1.0 / 60, inp);
    }
}

}  // namespace

ZT_SHOT(arcade_barrels) {
    // Declared before the inner blocks so it outlives every game drawn into it; each block seeds
    // its own Rng.
    Sheet sheet{out_dir, "barrels", {}};
    {
        Rng rng(3);
        arcade::BarrelApe g(rng);
        sheet.add(g, "attract");
    }
    {
        Rng rng(7);
        arcade::BarrelApe g(rng);
        // Up the first ladder, then wait on girder 1 while the barrels come down.
        run(g, 560, [&](int, inputs::Input& in) {
            // While on level 0, walks right until x passes 118 and then holds up, also holding up
            // during any climb; once above, walks left until x is 70 and then stands.
            if (g.state == arcade::BarrelApe::State::climb || (g.lv == 0 && g.x > 118)) in.held[Action::up] = true;
            else if (g.lv == 0) in.held[Action::right] = true;
            else if (g.x > 70) in.held[Action::left] = true;
        });
        // Lives and dead are reset after the run, so the picture does not depend on whether a
        // barrel hit during those 560 frames.
        g.lives = 3;
        g.dead = 0;
        sheet.add(g, "barrels");
        // With the hammer, raised, among the barrels.
        g.hammer = 5;
        // hammer and t are set by hand with no frame in between, so the drawing shows exactly
        // these values.
        g.t = 0.13;
        sheet.add(g, "hammer");
    }
    {
        Rng rng(9);
        arcade::BarrelApe g(rng);
        g.x = 88;
        g.y = 30;
        g.lv = 4;
        // Put mid-climb on LADDERS[6] from level 4, with y set again after climb is chosen, then
        // held up for 60 frames.
        g.state = arcade::BarrelApe::State::climb;
        g.climb = arcade::LADDERS[6];
        g.y = 32;
        run(g, 60, [](int, inputs::Input& in) { in.held[Action::up] = true; });
        sheet.add(g, "clear");
    }
}

ZT_SHOT(arcade_whip) {
    using Kind = arcade::WhipHunter::Kind;
    Sheet sheet{out_dir, "whip", {}};
    {
        Rng rng(3);
        arcade::WhipHunter g(rng);
        sheet.add(g, "attract");
    }
    {
        Rng rng(5);
        arcade::WhipHunter g(rng);
        run(g, 400);
        // safe is zeroed right before each add; every run that sets it first uses 1e9.
        g.safe = 0;
        g.whip = 0.15;   // the lash out
        sheet.add(g, "lash");
    }
    {
        Rng rng(6);
        arcade::WhipHunter g(rng);
        g.wave = 2;
        // wave is set before next_wave() is called, so next_wave starts from that number.
        g.next_wave();
        g.safe = 1e9;
        run(g, 700, [](int f, inputs::Input& in) {
            in.held[f % 200 < 100 ? Action::left : Action::right] = true;
            if (f % 23 == 0) in.pressed[Action::a] = true;
            if (f % 97 == 0) in.pressed[Action::up] = true;
        });
        // A bat and bones are added after the scripted run; only the last one added is moved, to x
        // 130 with t 2.19, and then 20 more frames run.
        for (Kind k : {Kind::bat, Kind::bones}) g.add(k);
        g.foes.back().x = 130;
        g.foes.back().t = 2.19;
        run(g, 20);
        g.safe = 0;
        g.whip = 0.3;   // the wind-up
        sheet.add(g, "wave3");
    }
    {
        Rng rng(8);
        arcade::WhipHunter g(rng);
        g.wave = 4;
        g.next_wave();
        g.safe = 1e9;
        run(g, 190);   // the count has come and cast
        g.safe = 0;
        g.wave_t = 0.5;
        sheet.add(g, "count");
    }
}

ZT_SHOT(arcade_dungeon) {
    Sheet sheet{out_dir, "dungeon", {}};
    {
        Rng rng(3);
        arcade::SwordElf g(rng);
        sheet.add(g, "attract");
    }
    {
        Rng rng(4);
        arcade::SwordElf g(rng);
        g.room = 2;
        // room is set before next_room() is called, the same order as wave and next_wave above.
        g.next_room();
        g.safe = 1e9;
        run(g, 200, [](int f, inputs::Input& in) {
            in.held[f < 100 ? Action::up : Action::left] = true;
            if (f % 30 == 0) in.pressed[Action::a] = true;
        });
        g.safe = 0;
        g.swing = 0.15;
        // facing and side are set by hand after the run, so the strike always points left in the
        // picture.
        g.facing = {-1, 0};
        g.side = -1;
        sheet.add(g, "strike");
    }
    {
        Rng rng(5);
        arcade::SwordElf g(rng);
        g.room = 3;
        g.next_room();
        g.safe = 1e9;
        run(g, 90);
        g.safe = 0;
        sheet.add(g, "king");
    }
    {
        Rng rng(6);
        arcade::SwordElf g(rng);
        g.room = 7;
        g.next_room();
        g.safe = 1e9;
        run(g, 150, [](int, inputs::Input& in) { in.held[Action::right] = true; });
        g.safe = 0;
        // room_t is set after the run, just before drawing.
        g.room_t = 0.6;
        sheet.add(g, "dragon");
    }
}
