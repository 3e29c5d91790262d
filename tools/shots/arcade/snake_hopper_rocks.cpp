// arcade_snake_*.png, arcade_hopper_*.png, arcade_rocks_*.png: Pixel Snake, Frog
// Hopper and Space Rock at moments of scripted play, each at 1x and (_x3) at 3x.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "arcade/frog_hopper.hpp"
#include "arcade/pixel_snake.hpp"
#include "arcade/space_rock.hpp"
#include "platform/png.hpp"
#include "platform/rng.hpp"
#include "platform/transform.hpp"
#include "shell/inputs.hpp"
#include "shots.hpp"

using namespace zt;
using inputs::Action;

namespace {

// One game on a seeded generator, stepped at 1/60 s with scripted keys.
template <class G>
struct Play {
    Rng rng{5};
    G game{rng};
    inputs::Input inp{inputs::null_pad_backend()};
    std::string dir, name;
    int f = 0;

    Play(const std::string& out, const std::string& n) : dir(out), name(n) {}
    // n frames; keys(frame, input) sets what is pressed and held.
    void run(int n, const std::function<void(int, inputs::Input&)>& keys = {}) {
        for (int i = 0; i < n && !game.over; ++i, ++f) {
            inp.pressed.clear();
            inp.held.clear();
            if (keys) keys(f, inp);
            game.update(1.0 / 60, inp);
        }
    }
    bool live() const { return !game.over && f < 20000; }
    void save(const std::string& moment) {
        Surface s(arcade::SW, arcade::SH, false);
        game.draw(s);
        const std::string base = dir + "/arcade_" + name + "_" + moment;
        write_png(s, base + ".png");
        write_png(scale_by(s, 3), base + "_x3.png");
    }
};

}  // namespace

ZT_SHOT(arcade_snake) {
    {
        Play<arcade::PixelSnake> p(out_dir, "snake");
        p.save("start");
        // Chase the apple: of the safe next cells, the one nearest to it.
        const auto chase = [&](int, inputs::Input& in) {
            const arcade::PixelSnake& g = p.game;
            if (!g.queue.empty()) return;
            const Point h = g.body.front(), a = g.apple;
            const std::pair<Action, Point> turns[]{
                {Action::up, {0, -1}}, {Action::down, {0, 1}}, {Action::left, {-1, 0}}, {Action::right, {1, 0}}};
            int best = 1 << 20;
            Action pick = Action::menu;
            for (const auto& [act, d] : turns) {
                const Point n{h.x + d.x, h.y + d.y};
                if (d == Point{-g.dir.x, -g.dir.y} || !arcade::PixelSnake::in_field(n)) continue;
                if (std::find(g.body.begin(), g.body.end() - 1, n) != g.body.end() - 1) continue;
                const int dist = std::abs(a.x - n.x) + std::abs(a.y - n.y);
                if (dist < best) best = dist, pick = act;
            }
            if (pick != Action::menu) in.pressed[pick] = true;
        };
        while (p.game.eaten < 5 && p.live()) p.run(1, chase);
        p.run(20, chase);
        p.save("gold");
        while (p.game.body.size() < 20 && p.live()) p.run(1, chase);
        p.run(10, chase);
        p.save("serpent");
        p.run(200, chase);
        p.save("serpent_long");
        p.run(4000, [](int, inputs::Input& in) { in.pressed[Action::up] = true; });   // into the wall
    }
    {
        Play<arcade::PixelSnake> p(out_dir, "snake");
        p.game.apple = {18, 22};
        while (p.game.dead == 0 && p.live()) p.run(1);   // straight on into the right wall
        p.run(7);    // a flash of the body
        p.save("dead");
    }
}

ZT_SHOT(arcade_hopper) {
    {
        Play<arcade::FrogHopper> p(out_dir, "hopper");
        p.save("start");
        p.game.filled = {3, 7};
        p.run(90);
        p.game.row = 5;
        p.game.fx = 80;
        p.game.facing = "left";
        p.save("bank");
        // A frog riding a log in row 3.
        const auto& log = *p.game.lane(3);
        p.game.row = 3;
        p.game.fx = log.xs[0] - 40 + 20;
        p.game.facing = "right";
        p.run(30);
        p.save("ride");
    }
    {
        Play<arcade::FrogHopper> p(out_dir, "hopper");
        for (auto& l : p.game.lanes) l.sp = 0;
        p.game.row = 8;
        // Onto the first car well inside the screen.
        for (double x : p.game.lane(8)->xs)
            if (x - 40 >= 16 && x - 40 <= 130) p.game.fx = x - 40;
        p.run(20);
        p.save("squash");
        p.game.respawn();
        p.game.row = 2;
        p.game.fx = 0;
        p.game.lane(2)->xs = {200, 120};   // pads at 80..112, the frog in the water left of them
        p.run(20);
        p.save("splash");
        p.game.respawn();
        p.game.timer = 7;
        p.game.hop = 0.1;
        p.game.facing = "down";
        p.save("late");
    }
}

ZT_SHOT(arcade_rocks) {
    Play<arcade::SpaceRock> p(out_dir, "rocks");
    p.save("start");
    // Turn slowly and fire at every chance, thrusting now and then.
    const auto fight = [](int f, inputs::Input& in) {
        in.held[Action::left] = f % 300 < 200;
        in.held[Action::up] = f % 200 < 25;
        if (f % 9 == 0) in.pressed[Action::a] = true;
    };
    p.run(40, fight);
    p.save("early");
    p.run(260, fight);
    p.save("busy");
    while (p.game.dead == 0 && p.live()) p.run(1, fight);
    p.run(6);
    p.save("crash");
    p.run(600, fight);
    p.save("later");
    // Thrusting at a heading of 30 degrees (left of up), the flame lit behind.
    p.game.rocks = {arcade::SpaceRock::Rock{30, 150, 0, 0, 3, false}};
    p.game.dead = 0;
    p.game.safe = 0;
    p.game.x = 80;
    p.game.y = 96;
    p.game.ang = 30;
    p.game.thrust = true;
    p.game.t = 0.075;
    p.save("thrust");
}
