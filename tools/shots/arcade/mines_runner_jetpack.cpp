// arcade_mrj_*.png: Mine Sweeper, Speed Spike and Jetpack Kid at 3x: the attract
// demo's first picture and scripted moments of play (fixed step, seeded generator);
// arcade_mrj_sheet.png holds every moment at 1x side by side.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "arcade/jetpack_kid.hpp"
#include "arcade/mine_sweeper.hpp"
#include "arcade/speed_spike.hpp"
#include "platform/png.hpp"
#include "platform/rng.hpp"
#include "platform/transform.hpp"
#include "shell/inputs.hpp"
#include "shots.hpp"

using namespace zt;
using inputs::Action;

namespace {

struct Sheet {
    std::string dir;
    std::vector<Surface> shots;
    void add(arcade::Game& g, const std::string& name) {
        Surface scr(arcade::SW, arcade::SH, false);
        g.draw(scr);
        write_png(scale_by(scr, 3), dir + "/arcade_mrj_" + name + ".png");
        shots.push_back(scr);
    }
    // The attract demo's picture: built on a generator seeded 3, never updated.
    template <class G> void demo(const std::string& name) {
        Rng rng(3);
        G g(rng);
        add(g, name);
    }
    // The moment the first time cond holds.
    void once(arcade::Game& g, bool& done, bool cond, const std::string& name) {
        if (done || !cond) return;
        add(g, name);
        done = true;
    }
    void write() {
        const int n = int(shots.size()), per = 8;
        Surface sheet(per * (arcade::SW + 4) + 4, ((n + per - 1) / per) * (arcade::SH + 4) + 4, false);
        sheet.fill(Color(40, 40, 52));
        for (int i = 0; i < n; ++i)
            sheet.blit(shots[std::size_t(i)], 4 + (i % per) * (arcade::SW + 4), 4 + (i / per) * (arcade::SH + 4));
        write_png(sheet, dir + "/arcade_mrj_sheet.png");
    }
};

struct Driver {
    inputs::Input inp{inputs::null_pad_backend()};
    // One 1/60 s step with these held (and pressed, when press is set).
    void step(arcade::Game& g, std::vector<Action> held, std::vector<Action> pressed = {}) {
        inp.pressed.clear();
        inp.held.clear();
        inp.repeat.clear();
        for (Action a : held) inp.held[a] = true;
        for (Action a : pressed) inp.pressed[a] = inp.held[a] = inp.repeat[a] = true;
        g.update(1.0 / 60, inp);
    }
};

void mines(Sheet& sh) {
    Driver d;
    sh.demo<arcade::MineSweeper>("mines_demo");
    Rng rng(21);
    arcade::MineSweeper g(rng);
    d.step(g, {}, {Action::a});   // the first dig at (5, 5)
    // Flag a few mines and open a few safe cells by hand, as a player would.
    int flagged = 0, opened = 0;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 11; ++y) {
            if (g.mines.has(x, y) && flagged < 5 && y > 2) {
                g.cx = x;
                g.cy = y;
                d.step(g, {}, {Action::b});
                ++flagged;
            } else if (!g.mines.has(x, y) && !g.shown.has(x, y) && opened < 6 && x > 5) {
                g.cx = x;
                g.cy = y;
                d.step(g, {}, {Action::a});
                ++opened;
            }
        }
    for (int i = 0; i < 600; ++i) d.step(g, {});
    g.cx = 3;
    g.cy = 8;
    sh.add(g, "mines_play");
    // Open everything safe: the field clears.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 11; ++y)
            if (!g.mines.has(x, y) && !g.shown.has(x, y) && g.win_t == 0) {
                g.cx = x;
                g.cy = y;
                if (g.flags.has(x, y)) d.step(g, {}, {Action::b});
                d.step(g, {}, {Action::a});
            }
    for (int i = 0; i < 20; ++i) d.step(g, {});
    sh.add(g, "mines_clear");
    while (g.level == 1) d.step(g, {});
    d.step(g, {}, {Action::a});
    for (int x = 0; x < 10 && !g.boom; ++x)
        for (int y = 0; y < 11 && !g.boom; ++y)
            if (g.mines.has(x, y)) {
                g.cx = x;
                g.cy = y;
                d.step(g, {}, {Action::a});
            }
    for (int i = 0; i < 30; ++i) d.step(g, {});
    sh.add(g, "mines_boom");
}

// Jumps when a hazard is close ahead.
void runner(Sheet& sh) {
    Driver d;
    sh.demo<arcade::SpeedSpike>("runner_demo");
    Rng rng(8);
    arcade::SpeedSpike g(rng);
    bool got_play = false, got_air = false, got_stomp = false, got_hyper = false;
    for (int f = 0; f < 60 * 60 && !g.over; ++f) {
        bool jump = false;
        for (const auto& th : g.things)
            if (th.kind != arcade::SpeedSpike::Kind::ring && th.x > 44 && th.x < 44 + 0.42 * g.speed()) jump = true;
        d.step(g, jump ? std::vector<Action>{Action::a} : std::vector<Action>{},
               jump && !g.air ? std::vector<Action>{Action::a} : std::vector<Action>{});
        sh.once(g, got_play, g.things.size() >= 4 && !g.air && g.dist > 400, "runner_play");
        sh.once(g, got_air, got_play && g.air && g.y < 135, "runner_jump");
        sh.once(g, got_stomp, !g.pops.empty() && g.pops[0].age > 0.2, "runner_stomp");
        sh.once(g, got_hyper, g.banner_t > 0 && g.banner_t < 1.5, "runner_hyper");
        if (got_hyper && g.dist > 4000) break;
    }
    sh.add(g, "runner_fast");
}

// Steers for the middle of the next opening.
void jetpack(Sheet& sh) {
    Driver d;
    sh.demo<arcade::JetpackKid>("jetpack_demo");
    Rng rng(4);
    arcade::JetpackKid g(rng);
    g.lives = 99;   // the autopilot is no ace: it keeps flying for the late moments
    bool got_play = false, got_wisp = false;
    for (int f = 0; f < 60 * 120 && !g.over; ++f) {
        double aim = 90;
        for (const auto& p : g.pipes)
            if (p.x + 18 > 30) {
                aim = p.top + p.gap / 2.0 + 4;
                break;
            }
        const bool up = !g.started || g.vy > std::clamp((aim - g.y) * 4, -110.0, 110.0);
        d.step(g, up ? std::vector<Action>{Action::a} : std::vector<Action>{});
        sh.once(g, got_play, g.passed >= 3 && g.pipes.size() >= 2 && g.boost, "jetpack_play");
        sh.once(g, got_wisp, !g.wisps.empty() && g.wisps[0].x < 130, "jetpack_wisps");
        if (got_wisp && g.passed >= 25) break;
    }
    sh.add(g, "jetpack_late");
    // A crash: fly into the next pipe's upper part, on the last life but one.
    g.lives = 2;
    for (int f = 0; f < 600 && g.dead == 0; ++f) d.step(g, {Action::a});
    for (int i = 0; i < 3; ++i) d.step(g, {});
    sh.add(g, "jetpack_crash");
    while (g.dead > 0 && !g.over) d.step(g, {});
    for (int i = 0; i < 20; ++i) d.step(g, {});
    sh.add(g, "jetpack_next_life");
}

}  // namespace

ZT_SHOT(arcade_mrj) {
    Sheet sh{out_dir, {}};
    mines(sh);
    runner(sh);
    jetpack(sh);
    sh.write();
}
