/*
 * Plays the mine field. new_board() resets a board whose mines stay unlaid until its first dig.
 * lay() then scatters count mines outside the 3 by 3 block around that cell, and dig() reveals
 * cells by flood fill and detects a hit or a clear. update() runs one of three modes: a boom
 * countdown that costs a life, a win countdown that raises the level, or cursor play with dig and
 * flag. draw() reads the three Cells grids and near() to paint numbers and flags, and during
 * either countdown it also shows every mine.
 */
#include "arcade/mine_sweeper.hpp"

#include <algorithm>
#include <vector>

#include "arcade/catalogue.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"

namespace zt::arcade {

using inputs::Action;

const std::array<Color, 9> NUM_COL{gfx::BLACK, gfx::C('c'), gfx::C('l'), gfx::C('r'), gfx::C('p'),
                                   gfx::C('o'), gfx::C('m'), gfx::WHITE, gfx::C('3')};

namespace {

bool inside(int x, int y) { return x >= 0 && x < MineSweeper::COLS && y >= 0 && y < MineSweeper::ROWS; }

}  // namespace

// put and drop change n only when the cell actually flips, so n stays exact under repeats. dig
// relies on shown.n and mines.n for its clear test.
void MineSweeper::Cells::put(int x, int y) {
    bool& c = on[std::size_t(x)][std::size_t(y)];
    if (!c) ++n;
    c = true;
}

void MineSweeper::Cells::drop(int x, int y) {
    bool& c = on[std::size_t(x)][std::size_t(y)];
    if (c) --n;
    c = false;
}

MineSweeper::MineSweeper(Rng& rng_) : Game(rng_) {
    lives = 3;
    new_board();
}

void MineSweeper::new_board() {
    mines.clear();
    shown.clear();
    flags.clear();
    cx = COLS / 2;
    cy = ROWS / 2;
    boom.reset();
    boom_t = win_t = time = 0;
    // Level 1 gets 12 mines and each level adds 3, so level 3 has 18. Level 8 would reach 33 and
    // is capped at 32.
    count = std::min(32, 12 + 3 * (level - 1));
}

// Every cell within one step of the first dig is left out. In mid-field that removes 9 of the 110
// cells, and in a corner only 4.
void MineSweeper::lay(int sx, int sy) {
    std::vector<Point> cand;
    for (int x = 0; x < COLS; ++x)
        for (int y = 0; y < ROWS; ++y)
            if (std::abs(x - sx) > 1 || std::abs(y - sy) > 1) cand.push_back({x, y});
    for (const Point& p : rng.sample(cand, std::size_t(count))) mines.put(p.x, p.y);
}

// Counts mines among up to eight neighbours; neighbours outside the field are skipped.
int MineSweeper::near(int x, int y) const {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && inside(x + dx, y + dy) && mines.has(x + dx, y + dy)) ++n;
    return n;
}

void MineSweeper::dig(int x, int y) {
    // An empty mines grid marks a board whose mines are not yet laid.
    if (mines.n == 0) lay(x, y);   // even on a flag: the board starts here
    if (flags.has(x, y) || shown.has(x, y)) return;
    if (mines.has(x, y)) {
        boom = Point{x, y};
        // boom_t starts just above 0 because 0 means no boom; update() counts up from there.
        boom_t = 0.001;
        sfx("ko");
        return;
    }
    int n = 0;
    // The flood fill uses an explicit stack. Cells with a nonzero count are revealed but do not
    // spread, and flagged cells are neither revealed nor passed through.
    std::vector<Point> stack{{x, y}};
    while (!stack.empty()) {
        const Point p = stack.back();
        stack.pop_back();
        if (shown.has(p.x, p.y) || flags.has(p.x, p.y)) continue;
        shown.put(p.x, p.y);
        ++n;
        if (near(p.x, p.y) != 0) continue;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && inside(p.x + dx, p.y + dy) && !shown.has(p.x + dx, p.y + dy))
                    stack.push_back({p.x + dx, p.y + dy});
    }
    // Each cell this dig reveals scores 5, so a dig that opens 20 cells earns 100.
    score += 5 * n;
    sfx(n == 1 ? "blip" : "whoosh");
    // The field is clear when every cell that is not a mine is shown. At level 2 after 45.5
    // seconds the bonus is 200 + 2 * int(74.5) = 348.
    if (shown.n == CELLS - mines.n) {
        score += 100 * level + 2 * std::max(0, static_cast<int>(120 - time));
        win_t = 0.001;
        sfx("level");
    }
}

void MineSweeper::update(double dt, inputs::Input& inp) {
    t += dt;
    if (over) return;   // an ended game stays as it ended
    if (boom_t > 0) {
        boom_t += dt;
        if (boom_t > 1.8) {
            // A life is taken only when the boom countdown passes 1.8 seconds. The game then
            // either ends or deals a fresh board at the same level.
            lives = *lives - 1;
            if (*lives <= 0) over = true;
            else new_board();
        }
        return;
    }
    if (win_t > 0) {
        win_t += dt;
        if (win_t > 1.6) {
            ++level;
            new_board();
        }
        return;
    }
    // The board clock starts only once the mines are laid, so time spent before the first dig is
    // free.
    if (mines.n > 0) time += dt;
    const auto [dx, dy] = inp.dir_repeat();
    cx = floormod(cx + dx, COLS);
    cy = floormod(cy + dy, ROWS);
    if (inp.pressed[Action::a]) {
        dig(cx, cy);
    } else if (inp.pressed[Action::b] && !shown.has(cx, cy)) {
        if (flags.has(cx, cy)) flags.drop(cx, cy);
        else flags.put(cx, cy);
        sfx("place");
    }
}

void MineSweeper::draw(Surface& s) {
    s.fill(Color(20, 20, 34));
    // During either countdown all mines are drawn and the cursor is hidden.
    const bool showing = boom_t > 0 || win_t > 0;
    const Image mine = card_sprite("mine_sweeper");
    for (int x = 0; x < COLS; ++x)
        for (int y = 0; y < ROWS; ++y) {
            const int x0 = C * x, y0 = Y0 + C * y;
            if (shown.has(x, y)) {
                draw_rect(s, Rect{x0, y0, C, C}, Color(44, 44, 66));
                draw_rect(s, Rect{x0, y0, C, C}, Color(32, 32, 50), 1);
                const int n = near(x, y);
                if (n > 0)
                    gfx::text(s, std::to_string(n), x0 + C / 2, y0 + 4, NUM_COL[std::size_t(n)], gfx::BLACK,
                              gfx::Align::center);
            } else {
                bevel(s, Rect{x0, y0, C, C}, Color(120, 120, 150));
                if (flags.has(x, y)) {
                    draw_line(s, x0 + 6, y0 + 3, x0 + 6, y0 + 12, gfx::BLACK);
                    draw_polygon(s, std::vector<Point>{{x0 + 7, y0 + 3}, {x0 + 12, y0 + 5}, {x0 + 7, y0 + 8}},
                                 gfx::C('r'));
                    draw_rect(s, Rect{x0 + 4, y0 + 12, 6, 1}, gfx::BLACK);
                }
            }
            if (showing && mines.has(x, y)) {
                if (boom && boom->x == x && boom->y == y) draw_rect(s, Rect{x0, y0, C, C}, gfx::C('r'));
                s.blit(*mine, x0, y0);
            }
        }
    if (!showing) {
        const Color c = static_cast<int>(5 * t) % 2 != 0 ? gfx::YELLOW : gfx::WHITE;
        draw_rect(s, Rect{C * cx, Y0 + C * cy, C, C}, c, 2);
    }
    s.blit(*scaled("mine_sweeper", 12), 3, 2);
    // The counter shows mines minus flags, held at 0 when there are more flags than mines.
    gfx::text(s, std::to_string(std::max(0, count - flags.n)), 18, 4, gfx::WHITE);
    gfx::text(s, zero_padded(score, 5), 80, 4, gfx::WHITE, std::nullopt, gfx::Align::center);
    gfx::text(s, zero_padded(static_cast<int>(time), 3), 156, 4, gfx::C('r'), std::nullopt, gfx::Align::right);
    if (boom_t > 0) banner(s, "BOOM!", 100, t, gfx::C('r'));
    else if (win_t > 0) banner(s, "FIELD CLEAR!", 100, t);
}

Info MineSweeper::info() const {
    return {{"LEVEL", std::to_string(level)},
            {"LIVES", std::to_string(std::max(0, *lives))},
            {"MINES", std::to_string(count)}};
}

}  // namespace zt::arcade
