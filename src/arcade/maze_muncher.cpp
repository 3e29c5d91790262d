/*
 * Runs the maze game on a tile grid. The player and the four ghosts are Actors that sit on a tile
 * and move a fraction prog toward the next tile along d, while the dots map holds the '.' and 'o'
 * tiles still uneaten. update works through the clear pause, death pause and ready delay, then
 * moves the player and ghosts, checks for contact and checks for a cleared maze. Ghosts cycle
 * through house, chase, blue and eyes states, with target choosing each one's aim. The wall image
 * is built once and cached along with a white copy for the clear flash.
 */
#include "arcade/maze_muncher.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/transform.hpp"

namespace zt::arcade {

using inputs::Action;

namespace {

// Runs at compile time, so a maze with the wrong shape, dot count or pellet count fails the build.
consteval bool maze_ok() {
    int dots = 0, pellets = 0;
    for (std::string_view row : MAZE) {
        if (row.size() != 19) return false;
        for (char c : row) {
            dots += c == '.';
            pellets += c == 'o';
        }
    }
    return MAZE.size() == 20 && dots == 165 && pellets == 4 && MAZE[14][9] == '.';
}
static_assert(maze_ok(), "the maze is 20 rows of 19 with 165 dots and 4 pellets");

bool stopped(Point d) { return d.x == 0 && d.y == 0; }
Point reverse(Point d) { return {-d.x, -d.y}; }
int px(double v) { return trunc_int(v); }

// Steps on to the next tile in the actor's direction, through the tunnel.
void step_tile(MazeMuncher::Actor& a) {
    // Only x wraps, which forms the side tunnel: leaving column 0 to the left lands on GW - 1.
    // Rows outside the grid read as walls in ch, so y never needs to wrap.
    a.x = floormod(a.x + a.d.x, MazeMuncher::GW);
    a.y += a.d.y;
}

}  // namespace

MazeMuncher::MazeMuncher(Rng& rng_) : Game(rng_) {
    lives = 3;
    new_level();
}

void MazeMuncher::new_level() {
    dots.clear();
    for (int y = 0; y < GH; ++y)
        for (int x = 0; x < GW; ++x) {
            const char c = MAZE[std::size_t(y)][std::size_t(x)];
            // The start tile is left without a dot, so the player does not begin on one.
            if ((c == '.' || c == 'o') && !(Point{x, y} == START)) dots[Point{x, y}] = c;
        }
    reset_actors();
    clear_t = 0;
}

void MazeMuncher::reset_actors() {
    p = Actor{.x = START.x, .y = START.y};
    const std::array<Point, 4> homes{{DOOR_OUT, {8, 8}, {9, 8}, {10, 8}}};
    for (int i = 0; i < 4; ++i)
        ghosts[std::size_t(i)] = Actor{.x = homes[std::size_t(i)].x, .y = homes[std::size_t(i)].y,
                                       .d = i % 2 ? Point{1, 0} : Point{-1, 0}, .i = i,
                                       .state = i == 0 ? Ghost::chase : Ghost::house, .wait = 2.0 + 3 * i};
    fright = 0;
    combo = 0;
    dead = 0;
    mode_t = 0;
    // Nothing moves for 1.5 seconds after each reset.
    ready = 1.5;
}

char MazeMuncher::ch(int x, int y) {
    // Out-of-range rows count as walls, while columns wrap.
    if (y < 0 || y >= GH) return '#';
    return MAZE[std::size_t(y)][std::size_t(floormod(x, GW))];
}

bool MazeMuncher::open(int x, int y) {
    const char c = ch(x, y);
    // '-' and 'h' block movement like walls; ghosts enter and leave the house by being placed
    // directly, never by walking.
    return c != '#' && c != '-' && c != 'h';
}

PointF MazeMuncher::pix(const Actor& a) {
    // The actor's position is its tile plus prog along d, in the same pixel frame the dots are
    // drawn in.
    return {(a.x + a.d.x * a.prog) * C + X0 + 4, (a.y + a.d.y * a.prog) * C + Y0 + 4};
}

// ---- one frame ------------------------------------------------------------------------

void MazeMuncher::update(double dt, inputs::Input& inp) {
    // Unlike t in the jetpack game, t stops once the game is over.
    if (over) return;   // an ended game stays as it ended
    t += dt;
    if (clear_t != 0) {
        clear_t -= dt;
        if (clear_t <= 0) {
            // level rises before new_level runs, so the new board already uses the higher speeds.
            ++level;
            new_level();
        }
        return;
    }
    if (dead > 0) {
        dead += dt;
        if (dead > 1.6) {
            lives = *lives - 1;
            if (*lives <= 0) over = true;
            else reset_actors();
        }
        return;
    }
    const std::array<std::pair<Action, Point>, 4> keys{
        {{Action::up, {0, -1}}, {Action::down, {0, 1}}, {Action::left, {-1, 0}}, {Action::right, {1, 0}}}};
    for (const auto& [a, d] : keys)
        if (inp.held[a] || inp.pressed[a]) p.want = d;
    // Keys are still read during the ready delay, so a direction can be queued before play begins.
    if (ready > 0) {
        ready -= dt;
        return;
    }
    fright = std::max(0.0, fright - dt);
    // The eat combo lasts only while fright time remains.
    if (fright == 0) combo = 0;
    mode_t += dt;
    move_player(dt);
    for (Actor& g : ghosts) move_ghost(g, dt);
    const PointF me = pix(p);
    for (Actor& g : ghosts) {
        if (g.state == Ghost::house || g.state == Ghost::eyes) continue;
        const PointF gp = pix(g);
        // Contact means the two pixel positions lie within 6 px on both axes.
        if (std::abs(gp.x - me.x) >= 6 || std::abs(gp.y - me.y) >= 6) continue;
        if (g.state == Ghost::blue) {
            ++combo;
            // Each ghost eaten in a row doubles the bonus: 200, 400, 800, 1600. The shift is
            // capped at 16.
            score += 200 << std::min(combo - 1, 16);
            g.state = Ghost::eyes;
            g.eyes_t = 0;
            sfx("rare");
        } else {
            dead = 0.001;
            sfx("ko");
            // Returning here skips the level-clear check for this frame.
            return;
        }
    }
    if (dots.empty()) {
        clear_t = 1.6;
        sfx("level");
    }
}

void MazeMuncher::move_player(double dt) {
    // The speed is in tiles per second: 6.4 at level 1.
    const double speed = 6.2 + 0.2 * level;
    if (!stopped(p.d) && p.want == reverse(p.d) && p.prog > 0) {
        step_tile(p);
        p.d = p.want;
        // Reversing mid-tile keeps the same pixel position measured from the other tile: at x = 3
        // moving right with prog 0.3, the player becomes x = 4 moving left with prog 0.7, still
        // 3.3 tiles across.
        p.prog = 1 - p.prog;
        return;
    }
    // At the centre of a tile, decide may start a stopped player or stop a moving one.
    if (p.prog == 0) {
        decide();
        if (stopped(p.d)) return;
    }
    p.prog += speed * dt;
    // The loop lets a fast frame cross several tiles, eating and deciding again on each one.
    while (p.prog >= 1) {
        p.prog -= 1;
        step_tile(p);
        eat(p.x, p.y);
        decide();
        if (stopped(p.d)) {
            p.prog = 0;
            break;
        }
    }
}

void MazeMuncher::decide() {
    // The player turns to want when that way is open, otherwise keeps going while the way ahead is
    // open, and stops when it is not.
    if (open(p.x + p.want.x, p.y + p.want.y)) p.d = p.want;
    else if (!open(p.x + p.d.x, p.y + p.d.y)) p.d = {0, 0};
}

void MazeMuncher::eat(int x, int y) {
    auto it = dots.find(Point{x, y});
    if (it == dots.end()) return;
    const char c = it->second;
    dots.erase(it);
    if (c == '.') {
        score += 10;
        // The blip plays on every other dot, decided by whether the remaining count is odd.
        if (dots.size() % 2 == 1) sfx("blip");
        return;
    }
    score += 50;
    // Fright lasts 7 - level seconds, but never less than 2: 6 seconds at level 1, and 2 seconds
    // from level 5 on.
    fright = std::max(2, 7 - level);
    combo = 0;
    sfx("level");
    for (Actor& g : ghosts) {
        // Only chasing ghosts turn blue. They reverse at once, using the same mid-tile trick the
        // player uses.
        if (g.state != Ghost::chase) continue;
        g.state = Ghost::blue;
        if (g.prog > 0) {
            step_tile(g);
            g.prog = 1 - g.prog;
        }
        g.d = reverse(g.d);
    }
}

Point MazeMuncher::target(const Actor& g) const {
    if (g.state == Ghost::eyes) return DOOR_OUT;
    static constexpr std::array<Point, 4> CORNERS{{{17, 0}, {1, 0}, {17, 19}, {1, 19}}};
    // For the first 7 seconds of every 27, each ghost heads for its own corner; for the rest it
    // chases.
    if (std::fmod(mode_t, 27.0) < 7) return CORNERS[std::size_t(g.i)];
    switch (g.i) {
    case 0: return {p.x, p.y};
    case 1: return {p.x + 4 * p.d.x, p.y + 4 * p.d.y};
    // Ghost 2 aims at ghost 0's tile reflected through the player.
    case 2: return {2 * p.x - ghosts[0].x, 2 * p.y - ghosts[0].y};
    // Ghost 3 chases while more than 8 tiles away by Manhattan distance, and otherwise retreats to
    // its corner.
    default: return std::abs(g.x - p.x) + std::abs(g.y - p.y) > 8 ? Point{p.x, p.y} : CORNERS[3];
    }
}

void MazeMuncher::move_ghost(Actor& g, double dt) {
    if (g.state == Ghost::house) {
        g.wait -= dt;
        if (g.wait <= 0) {
            g.x = DOOR_OUT.x;
            g.y = DOOR_OUT.y;
            g.prog = 0;
            g.d = {-1, 0};
            g.state = Ghost::chase;
        }
        return;
    }
    if (g.state == Ghost::blue && fright == 0) g.state = Ghost::chase;
    // Eyes move fastest and blue ghosts slowest; the chase speed rises by 0.25 per level.
    double speed = g.state == Ghost::blue ? 3.4 : g.state == Ghost::eyes ? 11 : 5 + 0.25 * level;
    // The ends of row 8 slow every ghost to 60% of its speed.
    if (g.y == 8 && (g.x <= 3 || g.x >= 15)) speed *= 0.6;
    if (g.state == Ghost::eyes) {
        g.eyes_t += dt;
        // Eyes go back into the house when they reach the door or after 8 seconds, and leave it
        // again after 1 second.
        if ((g.x == DOOR_OUT.x && g.y == DOOR_OUT.y) || g.eyes_t > 8) {
            g.x = 9;
            g.y = 8;
            g.prog = 0;
            g.state = Ghost::house;
            g.wait = 1;
            return;
        }
    }
    g.prog += speed * dt;
    while (g.prog >= 1) {
        g.prog -= 1;
        step_tile(g);
        std::vector<Point> options;
        for (Point d : DIRS)
            if (!(d == reverse(g.d)) && open(g.x + d.x, g.y + d.y)) options.push_back(d);
        // A ghost never turns back unless it has reached a dead end.
        if (options.empty()) options.push_back(reverse(g.d));
        if (g.state == Ghost::blue) {
            g.d = rng.choice(options);
        } else {
            const Point aim = target(g);
            long best = -1;
            for (Point d : options) {
                const long dx = g.x + d.x - aim.x, dy = g.y + d.y - aim.y;
                // The ghost picks the move with the smallest squared distance to its aim; ties go
                // to the first such move in DIRS order.
                if (best < 0 || dx * dx + dy * dy < best) {
                    best = dx * dx + dy * dy;
                    g.d = d;
                }
            }
        }
        // Eyes stop on the door tile so that the next frame's check sends them home.
        if (g.state == Ghost::eyes && g.x == DOOR_OUT.x && g.y == DOOR_OUT.y) break;
    }
}

// ---- drawing --------------------------------------------------------------------------

const Surface& MazeMuncher::wall_surface() {
    if (walls_) return *walls_;
    Surface w(GW * C, GH * C, true);
    // Unlike ch, these lambdas do not wrap, so tiles on the grid's border get no edge line toward
    // the outside.
    const auto wall = [](int x, int y) { return x >= 0 && y >= 0 && x < GW && y < GH && ch(x, y) == '#'; };
    const auto inside = [](int x, int y) { return x >= 0 && y >= 0 && x < GW && y < GH; };
    const Color edge{60, 100, 255};
    for (int y = 0; y < GH; ++y)
        for (int x = 0; x < GW; ++x) {
            const int l = x * C, tp = y * C;
            const char c = ch(x, y);
            if (c == '-') draw_rect(w, Rect{l, tp + 3, C, 2}, gfx::C('k'));
            if (c != '#') continue;
            draw_rect(w, Rect{l, tp, C, C}, Color(18, 18, 70));
            if (inside(x, y - 1) && !wall(x, y - 1)) draw_rect(w, Rect{l, tp, C, 1}, edge);
            if (inside(x, y + 1) && !wall(x, y + 1)) draw_rect(w, Rect{l, tp + C - 1, C, 1}, edge);
            if (inside(x - 1, y) && !wall(x - 1, y)) draw_rect(w, Rect{l, tp, 1, C}, edge);
            if (inside(x + 1, y) && !wall(x + 1, y)) draw_rect(w, Rect{l + C - 1, tp, 1, C}, edge);
        }
    // This white copy is what the maze-clear flash shows.
    walls_white_ = silhouette(w, gfx::WHITE);
    walls_ = std::move(w);
    return *walls_;
}

void MazeMuncher::draw(Surface& s) {
    s.fill(Color(4, 4, 16));
    const Surface& w = wall_surface();
    // During the clear pause the walls flash white eight times a second.
    const bool flash = clear_t != 0 && static_cast<int>(8 * clear_t) % 2 != 0;
    s.blit(flash ? *walls_white_ : w, X0, Y0);
    const bool pellets_on = static_cast<int>(4 * t) % 2 != 0;
    for (const auto& [tile, c] : dots) {
        const int cx = tile.x * C + X0 + 4, cy = tile.y * C + Y0 + 4;
        if (c == '.') draw_rect(s, Rect{cx - 1, cy - 1, 2, 2}, Color(255, 200, 170));
        else if (pellets_on) s.blit(*scaled("power_pellet", 10), cx - 5, cy - 5);
    }
    static const std::array<Recolor, 4> normal{
        Recolor{{'m', GHOST_COL[0]}}, Recolor{{'m', GHOST_COL[1]}}, Recolor{{'m', GHOST_COL[2]}},
        Recolor{{'m', GHOST_COL[3]}}};
    static const Recolor blue{{'m', 'B'}, {'b', 'w'}}, blink{{'m', 'w'}, {'b', 'r'}};
    for (const Actor& g : ghosts) {
        const PointF c = pix(g);
        const int gx = px(c.x), gy = px(c.y);
        if (g.state == Ghost::eyes) {
            for (int off : {-3, 2}) {
                draw_rect(s, Rect{gx + off - 1, gy - 3, 3, 4}, gfx::WHITE);
                draw_rect(s, Rect{gx + off + g.d.x, gy - 2 + g.d.y, 1, 2}, gfx::C('b'));
            }
            continue;
        }
        const Recolor* rc = &normal[std::size_t(g.i)];
        // In the last 1.5 seconds of fright, blue ghosts blink white.
        if (g.state == Ghost::blue) rc = fright < 1.5 && static_cast<int>(8 * t) % 2 != 0 ? &blink : &blue;
        s.blit(*card_sprite("maze_ghost", false, 0, *rc), gx - 8, gy - 8);
    }
    // After 1 second of death the player is no longer drawn; until then it shrinks from a radius
    // of 7.
    if (dead <= 1.0) {
        const PointF c = pix(p);
        const int mx = px(c.x), my = px(c.y);
        if (dead > 0) {
            draw_circle(s, mx, my, std::max(1, static_cast<int>(7 * (1 - dead))), gfx::C('l'));
        } else if (!stopped(p.d) && static_cast<int>(12 * t) % 2 == 0) {
            draw_circle(s, mx, my, 7, gfx::BLACK);
            draw_circle(s, mx, my, 6, gfx::C(fright > 0 ? 'o' : 'l'));
        } else {
            const Point face = stopped(p.d) ? p.want : p.d;
            // Vertical facing rotates the sprite, and facing left flips it.
            const double rot = face.y < 0 ? 90 : face.y > 0 ? -90 : 0;
            const Image img = card_sprite(fright > 0 ? "mega_muncher" : "maze_muncher", face.x < 0, rot);
            s.blit(*img, mx - img->width() / 2, my - img->height() / 2);
        }
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06d", std::max(0, score));
    gfx::text(s, buf, 4, 3, gfx::WHITE);
    gfx::tiny(s, "LV " + std::to_string(level), 156, 5, gfx::LIGHT, std::nullopt, gfx::Align::right);
    // The icons show the spare lives, one fewer than the count.
    for (int n = 0; n < *lives - 1; ++n) s.blit(*scaled("maze_muncher", 8), 6 + 10 * n, 182);
    if (ready > 0 && dead == 0) banner(s, "READY!", 99, t, gfx::YELLOW);
    if (clear_t != 0) banner(s, "MAZE CLEAR!", 99, t);
}

Info MazeMuncher::info() const {
    return {{"LEVEL", std::to_string(level)},
            {"LIVES", std::to_string(std::max(0, *lives))},
            {"DOTS", std::to_string(dots.size())}};
}

}  // namespace zt::arcade
