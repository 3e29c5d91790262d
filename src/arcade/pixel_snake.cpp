/*
 * Runs the snake game on a fixed-step clock. update() buffers up to three turns, ages the gold
 * apple and the banner, then calls step() once per elapsed interval, and the interval shrinks as
 * apples are eaten. step() applies the next queued turn, checks walls and self-bites, moves the
 * body deque head first, and handles apples, gold, growth and the one-time serpent bonus.
 * free_cell() picks a random field cell clear of the body and both apples; when none is left,
 * step() ends the game as won. A collision sets dead, which freezes play and ends the game after
 * 1.2 seconds.
 */
#include "arcade/pixel_snake.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/draw.hpp"

namespace zt::arcade {

using inputs::Action;

namespace {

Rect cell_rect(Point c) { return Rect{PixelSnake::C * c.x, PixelSnake::C * c.y, PixelSnake::C, PixelSnake::C}; }

// The drawn border: rows 1 and 23 in full, and columns 0 and 19 between them.
bool wall(int x, int y) { return (y == 1 || y == 23) || ((x == 0 || x == 19) && y >= 1 && y <= 23); }

}  // namespace

PixelSnake::PixelSnake(Rng& rng_) : Game(rng_) {
    apple = *free_cell();   // the empty field always has room
}

// A step starts at 0.13 seconds and loses 3 ms per apple. It reaches the 0.055 floor at 25 apples.
double PixelSnake::interval() const { return std::max(0.055, 0.13 - 0.003 * eaten); }

std::optional<Point> PixelSnake::free_cell() {
    std::vector<Point> cells;
    for (int y = Y0; y <= Y1; ++y)
        for (int x = X0; x <= X1; ++x) {
            const Point c{x, y};
            // Both apples are excluded, so a new item never lands on an existing one.
            if (c == apple || (gold && c == *gold)) continue;
            if (std::any_of(body.begin(), body.end(), [&](Point b) { return b == c; })) continue;
            cells.push_back(c);
        }
    if (cells.empty()) return std::nullopt;
    return rng.choice(cells);
}

void PixelSnake::update(double dt, inputs::Input& inp) {
    if (over) return;   // an ended game stays as it ended
    t += dt;
    if (dead > 0) {
        dead += dt;
        if (dead > 1.2) over = true;
        return;
    }
    static constexpr std::pair<Action, Point> TURNS[]{
        {Action::up, {0, -1}}, {Action::down, {0, 1}}, {Action::left, {-1, 0}}, {Action::right, {1, 0}}};
    for (const auto& [act, d] : TURNS) {
        if (!inp.pressed[act]) continue;
        // A turn is checked against the last queued direction, not the current one. So up then
        // left while moving right is kept as two turns and never becomes a reversal.
        const Point last = queue.empty() ? dir : queue.back();
        if (d != last && d != Point{-last.x, -last.y} && queue.size() < 3) queue.push_back(d);
    }
    banner_t = std::max(0.0, banner_t - dt);
    if (gold) {
        gold_t -= dt;
        if (gold_t <= 0) gold.reset();
    }
    step_t += dt;
    const double iv = interval();
    // A long frame runs several steps to catch up. The loop stops as soon as a step kills the
    // snake or ends the game.
    while (step_t >= iv && dead == 0 && !over) {
        step_t -= iv;
        step();
    }
}

void PixelSnake::step() {
    if (!queue.empty()) {
        dir = queue.front();
        queue.pop_front();
    }
    const Point head{body.front().x + dir.x, body.front().y + dir.y};
    // The tail moves away in this step unless the snake is growing.
    const auto bitten_end = grow > 0 ? body.end() : body.end() - 1;
    // When the snake is not growing, the tail cell is left out of the test, so following its own
    // tail is legal.
    const bool bites = std::any_of(body.begin(), bitten_end, [&](Point b) { return b == head; });
    if (!in_field(head) || bites) {
        dead = 0.001;
        sfx("ko");
        return;
    }
    body.push_front(head);
    if (head == apple) {
        score += 10;
        ++eaten;
        ++grow;
        sfx("coin");
        // The new head is already in body here, so free_cell() will not place the next apple under
        // it.
        const std::optional<Point> next = free_cell();
        if (!next) {   // the snake fills the field: nothing is left to eat
            won = true;
            over = true;
            return;
        }
        apple = *next;
        // Every fifth apple brings a gold apple for 6 seconds, but only if none is out already.
        if (eaten % 5 == 0 && !gold) {
            gold = free_cell();   // left out when no cell is free
            gold_t = 6.0;
        }
    } else if (gold && head == *gold) {
        score += 50;
        grow += 2;
        gold.reset();
        sfx("rare");
    }
    // grow holds pending segments. Each step spends one instead of dropping the tail, so an apple
    // adds one segment and gold adds two.
    if (grow > 0) --grow;
    else body.pop_back();
    // The serpent bonus and its banner happen once per game.
    if (!serpent && int(body.size()) >= SERPENT_AT) {
        serpent = true;
        score += 100;
        banner_t = 2.0;
        sfx("level");
    }
}

// ---- drawing --------------------------------------------------------------------------

void PixelSnake::draw(Surface& s) {
    s.fill(Color(14, 40, 26));
    for (int y = Y0; y <= Y1; ++y)
        for (int x = X0; x <= X1; ++x)
            if ((x + y) % 2 == 1) s.fill(Color(18, 48, 30), cell_rect({x, y}));
    for (int y = 1; y < GH; ++y)
        for (int x = 0; x < GW; ++x)
            if (wall(x, y)) bevel(s, cell_rect({x, y}), Color(120, 70, 50));

    gfx::text(s, "LENGTH " + std::to_string(body.size()), 4, 0, Color(156, 234, 64));
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", score);
    gfx::text(s, digits, 156, 0, gfx::WHITE, std::nullopt, gfx::Align::right);

    const int ax = C * apple.x, ay = C * apple.y;
    bevel(s, Rect{ax + 1, ay + 2, 6, 6}, gfx::C('r'));
    s.set(ax + 4, ay + 1, gfx::C('g'));
    s.set(ax + 5, ay, gfx::C('g'));
    // The gold apple blinks during its last 2 seconds.
    if (gold && (gold_t > 2 || static_cast<int>(8 * t) % 2 == 1)) {
        const int gx = C * gold->x, gy = C * gold->y;
        bevel(s, Rect{gx + 1, gy + 2, 6, 6}, gfx::C('y'));
        s.set(gx + 4, gy + 1, gfx::WHITE);
    }

    const bool flash = dead > 0 && static_cast<int>(10 * dead) % 2 == 1;
    // Segments are drawn tail first, so nearer segments cover farther ones, and the head is
    // redrawn on top afterwards.
    for (int i = int(body.size()) - 1; i >= 0; --i) {
        Color c = serpent && i % 3 == 1 ? gfx::C('g') : gfx::C('l');
        if (flash) c = Color(230, 230, 230);
        bevel(s, cell_rect(body[std::size_t(i)]), c);
    }
    const Point h = body.front();
    bevel(s, cell_rect(h), gfx::C(serpent ? 'l' : 'G'));
    const int cx = C * h.x + 4, cy = C * h.y + 4;
    for (int side : {-1, 1}) {
        // The eyes sit one pixel ahead and two to each side, across the direction of travel.
        // Moving right, dir is (1, 0), giving (cx+1, cy-2) and (cx+1, cy+2).
        const int ex = cx + dir.x - 2 * side * dir.y, ey = cy + dir.y + 2 * side * dir.x;
        if (serpent) {
            s.set(ex, ey, gfx::WHITE);
            s.set(ex + dir.x, ey + dir.y, gfx::BLACK);
        } else {
            s.set(ex, ey, gfx::BLACK);
        }
    }
    // While alive, the serpent's red tongue flicks in front of the head, on and off every quarter
    // second.
    if (serpent && dead == 0 && static_cast<int>(4 * t) % 2 == 1) {
        const int tx = cx + 5 * dir.x, ty = cy + 5 * dir.y;
        draw_line(s, tx, ty, tx + 2 * dir.x, ty + 2 * dir.y, gfx::C('r'));
    }
    if (banner_t > 0) {
        banner(s, "LEVEL UP!", 80, t);
        banner(s, "PIXEL SERPENT", 92, t, gfx::C('l'));
    }
}

Info PixelSnake::info() const {
    return {{"LENGTH", std::to_string(body.size())},
            {"APPLES", std::to_string(eaten)},
            {"FORM", serpent ? "SERPENT" : "SNAKE"}};
}

}  // namespace zt::arcade
