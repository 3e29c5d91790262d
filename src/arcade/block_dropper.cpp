/*
 * Runs Block Dropper, a falling-block game on a grid of chars where '\0' is empty and any other
 * char is the kind of piece that filled the cell. Pieces come from a shuffled bag holding one of
 * each PIECES kind, with a one-cell bomb dealt in between from level 2. The next piece is always
 * dealt one ahead. update runs the death countdown or the line-clear pause, or else handles input,
 * gravity and the lock delay. place writes the piece into the grid and finds full rows, and update
 * removes them once the pause ends and then spawns the next piece.
 */
#include "arcade/block_dropper.hpp"

#include <algorithm>
#include <cmath>

#include "platform/draw.hpp"
#include "platform/mathx.hpp"

namespace zt::arcade {

using inputs::Action;

namespace {

constexpr Color FRAME{110, 100, 170};
constexpr Color LABEL{200, 200, 230};

// A linear search that returns nullptr for any kind not in PIECES, such as the bomb.
const PieceDef* def_of(char kind) {
    for (const PieceDef& p : PIECES)
        if (p.kind == kind) return &p;
    return nullptr;
}

// A 4 by 4 block of a colour letter at twice the size: a white corner glint, the
// right column and the bottom row in the letter's shade.
Image block_img(char ch) {
    const char sh = block_shade(ch, '1');
    // The top row is glint, colour, colour, shade, the two middle rows are colour ×3 then shade,
    // and the bottom row is all shade.
    const std::string top = std::string(1, 'w') + ch + ch + sh, mid = std::string(3, ch) + sh;
    return gfx::sprite({top, mid, mid, std::string(4, sh)}, gfx::PAL, 2, "arc_block_" + std::string(1, ch));
}

}  // namespace

char piece_ch(char kind) {
    const PieceDef* p = def_of(kind);
    // Kinds without a definition, the bomb among them, fall back to 'y'.
    return p ? p->ch : 'y';
}

Color piece_col(char kind) { return gfx::C(piece_ch(kind)); }

char block_shade(char ch, char fallback) {
    for (const auto& [c, sh] : BLOCK_SHADE)
        if (c == ch) return sh;
    return fallback;
}

BlockDropper::BlockDropper(Rng& rng_) : Game(rng_) {
    next = from_bag();
    spawn();
}

char BlockDropper::from_bag() {
    // dealt counts bombs too. From level 2, every BOMB_EVERY-th deal is a bomb and leaves the bag
    // untouched.
    ++dealt;
    if (level >= 2 && dealt % BOMB_EVERY == 0) return BOMB;
    if (bag.empty()) {
        // An empty bag is refilled with one of each kind and shuffled, so every kind appears once
        // per refill.
        for (const PieceDef& p : PIECES) bag.push_back(p.kind);
        rng.shuffle(bag);
    }
    const char k = bag.back();
    bag.pop_back();
    return k;
}

void BlockDropper::spawn() {
    kind = next;
    next = from_bag();
    rot = 0;
    px = 3;
    py = kind == 'I' ? -1 : 0;
    fall = 0;
    lock = 0;
    // A new piece that overlaps the stack ends the game.
    if (!fits(cells(), px, py)) die();
}

std::vector<Point> BlockDropper::cells(int rotation, char k) {
    const PieceDef* p = def_of(k);
    // The bomb is a single cell at {1, 0}, so it needs no rotation.
    if (!p) return {Point{1, 0}};   // the bomb
    std::vector<Point> cs(p->cells.begin(), p->cells.end());
    if (k == 'O') return cs;
    const int n = k == 'I' ? 4 : 3;
    for (int step = 0; step < floormod(rotation, 4); ++step)
        for (Point& c : cs) c = Point{n - 1 - c.y, c.x};
    return cs;
}

bool BlockDropper::fits(const std::vector<Point>& cs, int x, int y) const {
    for (const Point& c : cs) {
        const int gx = x + c.x, gy = y + c.y;
        if (gx < 0 || gx >= COLS || gy >= ROWS) return false;
        // Cells above the top row are allowed, as long as they are between the side walls.
        if (gy >= 0 && grid[std::size_t(gy)][std::size_t(gx)] != '\0') return false;
    }
    return true;
}

void BlockDropper::rotate(int d) {
    const int target = floormod(rot + d, 4);
    const std::vector<Point> cs = cells(target, kind);
    static constexpr std::array<Point, 6> KICKS{{{0, 0}, {-1, 0}, {1, 0}, {-2, 0}, {2, 0}, {0, -1}}};
    // Offsets are tried in order: in place, 1 left, 1 right, 2 left, 2 right, then 1 up. If none
    // fits, nothing changes and no sound plays.
    for (const Point& k : KICKS)
        if (fits(cs, px + k.x, py + k.y)) {
            rot = target;
            px += k.x;
            py += k.y;
            lock = 0;
            sfx("blip");
            return;
        }
}

void BlockDropper::die() {
    dead_t = 0.001;
    sfx("ko");
}

void BlockDropper::place() {
    for (const Point& c : cells()) {
        const int gy = py + c.y;
        // Locking with any cell still above the well ends the game, and nothing is written into
        // the grid.
        if (gy < 0) {
            die();
            return;
        }
        grid[std::size_t(gy)][std::size_t(px + c.x)] = kind;
    }
    std::vector<int> full;
    for (int y = 0; y < ROWS; ++y)
        if (std::all_of(grid[std::size_t(y)].begin(), grid[std::size_t(y)].end(), [](char c) { return c != '\0'; }))
            full.push_back(y);
    const bool bomb = kind == BOMB;
    // A bomb also clears its own row even when that row isn't full, since its only cell sits at
    // row py. full is re-sorted because the redraw relies on it.
    if (bomb && std::find(full.begin(), full.end(), py) == full.end()) {
        full.push_back(py);
        std::sort(full.begin(), full.end());
    }
    if (full.empty()) {
        sfx("place");
        spawn();
        return;
    }
    const int n = static_cast<int>(full.size());
    clearing = full;
    clear_t = 0.35;
    // The row count is capped at 4 for scoring, and the score is multiplied by the level before
    // the new lines raise it. 10 lines bring level 2.
    score += LINE_SCORE[std::size_t(std::min(4, n))] * level + (bomb ? 60 * level : 0);
    lines += n;
    level = 1 + lines / 10;
    banner = bomb ? "BLOW UP!" : n >= 4 ? "QUAD CLEAR!" : "LINE CLEAR!";
    banner_t = 1.0;
    sfx(bomb || n >= 4 ? "shatter" : "hit");
}

// Seconds per row: 0.75 at level 1, about 0.34 at level 5, and the 0.05 floor from level 15 on.
double BlockDropper::speed() const { return std::max(0.05, 0.75 * std::pow(0.82, level - 1)); }

int BlockDropper::landing() const {
    const std::vector<Point> cs = cells();
    int y = py;
    while (fits(cs, px, y + 1)) ++y;
    return y;
}

// ---- one frame ------------------------------------------------------------------------

void BlockDropper::update(double dt, inputs::Input& inp) {
    t += dt;
    banner_t = std::max(0.0, banner_t - dt);
    if (dead_t > 0) {
        dead_t += dt;
        if (dead_t > 1.3) over = true;
        return;
    }
    if (!clearing.empty()) {
        clear_t -= dt;
        if (clear_t <= 0) {
            // The kept rows settle at the bottom in their order, empty rows above them.
            std::array<Row, ROWS> kept{};
            // Rows are copied from the bottom up, skipping cleared ones, so the kept rows pack
            // toward the bottom and kept's top rows stay empty. With only the bottom row cleared,
            // every other row moves down one.
            int k = ROWS;
            for (int y = ROWS - 1; y >= 0; --y)
                if (std::find(clearing.begin(), clearing.end(), y) == clearing.end()) kept[std::size_t(--k)] = grid[std::size_t(y)];
            grid = kept;
            clearing.clear();
            spawn();
        }
        return;
    }
    // Only the horizontal part of the repeating direction input is used here.
    const int dx = inp.dir_repeat().first;
    if (dx != 0 && fits(cells(), px + dx, py)) {
        px += dx;
        lock = 0;
    }
    if (inp.pressed[Action::a]) rotate(+1);
    if (inp.pressed[Action::b]) rotate(-1);
    // A hard drop earns 2 points per row fallen and locks at once, without any lock delay.
    if (inp.pressed[Action::up]) {
        const std::vector<Point> cs = cells();
        while (fits(cs, px, py + 1)) {
            ++py;
            score += 2;
        }
        place();
        return;
    }
    const bool soft = inp.held[Action::down];
    // A soft drop moves one row every 0.03 s and earns 1 point per row.
    const double interval = soft ? 0.03 : speed();
    const std::vector<Point> cs = cells();
    if (fits(cs, px, py + 1)) {
        lock = 0;
        fall += dt;
        // The loop lets a long frame drop several rows and keeps the leftover time in fall.
        while (fall >= interval && fits(cs, px, py + 1)) {
            fall -= interval;
            ++py;
            if (soft) score += 1;
        }
    } else {
        fall = 0;
        lock += dt;
        // A resting piece locks after 0.45 s. A successful move or rotation sets lock back to 0.
        if (lock >= 0.45) place();
    }
}

// ---- drawing --------------------------------------------------------------------------

Image BlockDropper::cell(char k) {
    if (k == BOMB) {
        return gfx::sprite(gfx::Rows(BOMB_CELL.begin(), BOMB_CELL.end()), gfx::PAL, 1, "arc_bomb_cell");
    }
    return block_img(piece_ch(k));
}

void BlockDropper::draw(Surface& s) {
    s.fill(Color(12, 12, 34));
    draw_rect(s, Rect{FX - 2, FY - 2, COLS * CELL + 4, ROWS * CELL + 4}, FRAME, 2);
    draw_rect(s, Rect{FX, FY, COLS * CELL, ROWS * CELL}, Color(20, 18, 48));
    for (int y = 1; y < ROWS; ++y)
        for (int x = 1; x < COLS; ++x) s.set(FX + CELL * x, FY + CELL * y, Color(40, 36, 80));
    gfx::tiny(s, "BLOCK DROPPER", 46, 5, Color(130, 220, 255), std::nullopt, gfx::Align::center);

    // Clearing rows flash white on and off every 0.05 s.
    const bool flash = !clearing.empty() && static_cast<int>(20 * clear_t) % 2 == 0;
    // The stack greys from the bottom up over 1.2 s; never more rows than the well has.
    const int grey = dead_t > 0 ? std::min(ROWS, static_cast<int>(dead_t / 1.2 * 20)) : 0;
    for (int y = 0; y < ROWS; ++y) {
        const bool flashing = flash && std::find(clearing.begin(), clearing.end(), y) != clearing.end();
        const bool greyed = y >= ROWS - grey;
        for (int x = 0; x < COLS; ++x) {
            const char k = grid[std::size_t(y)][std::size_t(x)];
            if (k == '\0') continue;
            // Greyed rows win over flashing ones, and flashing ones over the normal colour.
            const Image img = greyed ? block_img('2') : flashing ? block_img('w') : cell(k);
            s.blit(*img, FX + CELL * x, FY + CELL * y);
        }
    }

    // During a clear or a death neither the ghost nor the falling piece is drawn, and cells above
    // the well are skipped.
    if (clearing.empty() && dead_t == 0) {
        const std::vector<Point> cs = cells();
        const int ly = landing();
        const Color ghost = gfx::darken(piece_col(kind), 0.7);
        for (const Point& c : cs)
            if (ly + c.y >= 0) draw_rect(s, Rect{FX + CELL * (px + c.x), FY + CELL * (ly + c.y), CELL, CELL}, ghost, 1);
        const Image img = cell(kind);
        for (const Point& c : cs)
            if (py + c.y >= 0) s.blit(*img, FX + CELL * (px + c.x), FY + CELL * (py + c.y));
    }

    if (banner_t > 0) {
        const Color col = static_cast<int>(10 * t) % 2 != 0 ? gfx::YELLOW : gfx::WHITE;
        // The banner rises 10 pixels during its 1 s.
        gfx::text(s, banner, 46, 86 - static_cast<int>((1 - banner_t) * 10), col, gfx::BLACK, gfx::Align::center);
    }

    gfx::tiny(s, "NEXT", 124, 18, LABEL, std::nullopt, gfx::Align::center);
    draw_rect(s, Rect{98, 26, 52, 30}, FRAME, 1);
    {
        const std::vector<Point> cs = cells(0, next);
        int x0 = cs[0].x, x1 = cs[0].x, y0 = cs[0].y, y1 = cs[0].y;
        for (const Point& c : cs) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        // The next piece's bounding box in rotation 0 is centred on (124, 41) inside the preview
        // frame.
        const int left = 124 - (x1 - x0 + 1) * CELL / 2, top = 41 - (y1 - y0 + 1) * CELL / 2;
        const Image img = cell(next);
        for (const Point& c : cs) s.blit(*img, left + CELL * (c.x - x0), top + CELL * (c.y - y0));
    }
    gfx::tiny(s, "LINES", 124, 66, LABEL, std::nullopt, gfx::Align::center);
    gfx::text(s, std::to_string(lines), 124, 74, gfx::WHITE, std::nullopt, gfx::Align::center);
    gfx::tiny(s, "LEVEL", 124, 92, LABEL, std::nullopt, gfx::Align::center);
    gfx::text(s, std::to_string(level), 124, 100, gfx::WHITE, std::nullopt, gfx::Align::center);

    draw_rect(s, Rect{106, 122, 36, 36}, FRAME, 1);
    // From level 5 the picture and the two-line label change.
    const bool tower = level >= 5;
    const int bob = static_cast<int>(2 * std::sin(3 * t));
    s.blit(*scaled(tower ? "tetro_tower" : "block_dropper", 32), 108, 124 + bob);
    gfx::tiny(s, tower ? "TETRO" : "BLOCK", 124, 164, LABEL, std::nullopt, gfx::Align::center);
    gfx::tiny(s, tower ? "TOWER" : "DROPPER", 124, 172, LABEL, std::nullopt, gfx::Align::center);
}

Info BlockDropper::info() const { return {{"LEVEL", std::to_string(level)}, {"LINES", std::to_string(lines)}}; }

}  // namespace zt::arcade
