// arcade_classics.png: Block Dropper, Brick Breaker and Pong Paddle at moments of play,
// one screen each in a labelled grid; arcade_classic_*.png: each screen at 3x.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "arcade/block_dropper.hpp"
#include "arcade/brick_breaker.hpp"
#include "arcade/pong_paddle.hpp"
#include "platform/png.hpp"
#include "platform/rng.hpp"
#include "platform/transform.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "shots.hpp"

using namespace zt;
using arcade::BlockDropper;
using arcade::BrickBreaker;
using arcade::PongPaddle;
using inputs::Action;

namespace {

// A named copy of one drawn screen; the name serves as the sheet label and as part of the file
// name.
struct Moment {
    std::string name;
    Surface screen;
};

// Runs a game frame by frame at 1/60 s with keys(f, inp) choosing the input.
template <class G>
void run(G& g, int frames, const std::function<void(int, inputs::Input&)>& keys) {
    inputs::Input inp(inputs::null_pad_backend());
    for (int f = 0; f < frames && !g.over; ++f) {
        inp.pressed.clear();
        inp.repeat.clear();
        inp.held.clear();
        keys(f, inp);
        g.update(1.0 / 60, inp);
    }
}

Surface shot(arcade::Game& g) {
    Surface s(arcade::SW, arcade::SH, false);
    g.draw(s);
    return s;
}

// Sets pressed, held and repeat together, so a game reading any of the three sees the key.
void press(inputs::Input& in, Action a) { in.pressed[a] = in.held[a] = in.repeat[a] = true; }

// Holds `less` or `more` to bring a paddle at `at` within `slack` of `target`.
void chase(inputs::Input& in, double target, double at, double slack, Action less, Action more) {
    if (target < at - slack) in.held[less] = true;
    if (target > at + slack) in.held[more] = true;
}

// A stack of rows with one gap each, the gaps wandering, for the falling-block shots.
void stack(BlockDropper& g, int from) {
    // Seven piece letters, indexed with % 7; the string's terminator is never reached.
    const char kinds[] = "IOTSZJL";
    for (int y = from; y < BlockDropper::ROWS; ++y)
        for (int x = 0; x < BlockDropper::COLS; ++x)
            if (x != (y * 3) % 10 && !(y == from && x > 5)) g.grid[std::size_t(y)][std::size_t(x)] = kinds[(x + 2 * y) % 7];
}

std::vector<Moment> blocks() {
    std::vector<Moment> out;
    {
        Rng rng(5);
        BlockDropper g(rng);
        stack(g, 14);
        g.level = 2;
        g.lines = 17;
        g.kind = 'T';
        // Piece, position and rotation are set by hand and drawn with no update.
        g.next = arcade::BOMB;
        g.px = 4;
        g.py = 3;
        g.rot = 1;
        out.push_back({"blocks_play", shot(g)});
    }
    {
        // Four rows one short at the left wall, filled by an upright I: flashing.
        Rng rng(5);
        BlockDropper g(rng);
        stack(g, 15);
        // For rows 16..19 the usual gap is filled with 'Z' and column 0 is emptied, so each of
        // these rows lacks only its left-wall cell.
        for (int y = 16; y < 20; ++y) {
            g.grid[std::size_t(y)][std::size_t((y * 3) % 10)] = 'Z';
            g.grid[std::size_t(y)][0] = '\0';
        }
        g.kind = 'I';
        g.rot = 1;
        g.px = -2;
        g.py = 16;
        // place() is called directly rather than dropping the piece, and the timers are set after
        // it to fix the flash moment.
        g.place();
        g.t = 0.3;
        g.clear_t = 0.32;
        g.banner_t = 0.8;
        out.push_back({"blocks_quad", shot(g)});
    }
    {
        Rng rng(5);
        BlockDropper g(rng);
        g.level = 3;
        g.lines = 24;
        stack(g, 15);
        g.kind = arcade::BOMB;
        g.next = 'L';
        g.px = 5;
        g.py = 3;
        out.push_back({"blocks_bomb", shot(g)});
        // One frame with up pressed and then six empty frames, with pictures before and after.
        run(g, 1, [](int, inputs::Input& in) { press(in, Action::up); });
        run(g, 6, [](int, inputs::Input&) {});
        out.push_back({"blocks_blow_up", shot(g)});
    }
    {
        Rng rng(5);
        BlockDropper g(rng);
        g.level = 6;
        g.lines = 53;
        stack(g, 2);
        // The timers are set after die(), so the picture shows these values.
        g.die();
        g.dead_t = 0.7;
        g.t = 2.1;
        out.push_back({"blocks_lost_tower", shot(g)});
    }
    {
        // Scripted play: shift each piece somewhere along, drop it, now and then a turn.
        Rng rng(11);
        BlockDropper g(rng);
        run(g, 420, [](int f, inputs::Input& in) {
            // Runs a 50-frame cycle c = f / 50. Phase 2 presses a on every third cycle; odd phases
            // from 5 give c % 5 side presses, left on odd cycles and right on even ones, so c = 3
            // presses left at phases 5, 7 and 9. Phase 40 presses up.
            const int phase = f % 50;
            if (phase == 2 && (f / 50) % 3 == 0) press(in, Action::a);
            if (phase > 4 && phase < 4 + (f / 50) % 5 * 2 && phase % 2 == 1) press(in, (f / 50) % 2 ? Action::left : Action::right);
            if (phase == 40) press(in, Action::up);
        });
        out.push_back({"blocks_scripted", shot(g)});
    }
    return out;
}

std::vector<Moment> bricks() {
    std::vector<Moment> out;
    {
        Rng rng(3);
        BrickBreaker g(rng);
        g.t = 0.4;
        out.push_back({"bricks_serve", shot(g)});
    }
    {
        Rng rng(3);
        BrickBreaker g(rng);
        g.next_level();
        g.score = 1860;
        // a is pressed for one frame, then the paddle follows the ball's x with a slack of 4 for
        // up to 600 frames.
        run(g, 1, [](int, inputs::Input& in) { press(in, Action::a); });
        run(g, 600, [&g](int, inputs::Input& in) { chase(in, g.bx, g.px, 4, Action::left, Action::right); });
        out.push_back({"bricks_level2", shot(g)});
    }
    {
        Rng rng(3);
        BrickBreaker g(rng);
        g.next_level();
        g.next_level();
        // Row 3 loses its bombs, brick 27 becomes one and brick 35 is removed; the loose ball
        // starts at x = 4 + 57 + 9 = 70, y 66, moving right and up, for eight frames.
        for (BrickBreaker::Brick& k : g.bricks)
            if (k.row == 3) k.bomb = false;
        g.bricks[27].bomb = true;
        g.bricks.erase(g.bricks.begin() + 35);
        g.stuck = false;
        g.bx = 4 + 19 * 3 + 9;
        g.by = 66;
        g.vx = 40;
        g.vy = -100;
        run(g, 8, [](int, inputs::Input&) {});
        out.push_back({"bricks_blow_up", shot(g)});
    }
    return out;
}

std::vector<Moment> pong() {
    std::vector<Moment> out;
    {
        Rng rng(3);
        PongPaddle g(rng);
        g.t = 0.2;
        out.push_back({"pong_serve", shot(g)});
    }
    {
        Rng rng(4);
        PongPaddle g(rng);
        // A player a little late to the ball.
        run(g, 1800, [&g](int, inputs::Input& in) { chase(in, g.by, g.py, 6, Action::up, Action::down); });
        out.push_back({"pong_rally", shot(g)});
    }
    return out;
}

}  // namespace

ZT_SHOT(arcade_classics) {
    std::vector<Moment> all;
    // Moments are gathered in the order blocks, bricks, pong, moved out of each returned vector.
    for (auto* part : {&blocks, &bricks, &pong})
        for (Moment& m : part()) all.push_back(std::move(m));
    // Each cell is SW + 6 wide and SH + 16 tall, which leaves room for the label drawn 8 px above
    // its screen.
    const int cols = 5, cw = arcade::SW + 6, ch = arcade::SH + 16;
    // Rows by ceiling division: the 11 moments give (11 + 4) / 5 = 3 rows.
    const int rows = (static_cast<int>(all.size()) + cols - 1) / cols;
    Surface sheet(cols * cw + 6, rows * ch + 6, false);
    sheet.fill(Color(40, 40, 52));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int x = 6 + int(i % cols) * cw, y = 6 + int(i / cols) * ch;
        std::string label = all[i].name;
        // Only the label swaps underscores for spaces; the file name keeps them.
        std::replace(label.begin(), label.end(), '_', ' ');
        gfx::tiny(sheet, label, x, y, gfx::LIGHT);
        sheet.blit(all[i].screen, x, y + 8);
        write_png(scale_by(all[i].screen, 3), out_dir + "/arcade_classic_" + all[i].name + ".png");
    }
    write_png(sheet, out_dir + "/arcade_classics.png");
}
