/*
 * Paints the pixel art of each decor item and draws a room's placed furniture. ART maps each id to
 * a footprint in tiles and a painter. On the first request for an id, surface() builds an image of
 * w*16 by h*16 + ART_RISE pixels and paints it through a Pen. The Pen shifts every y by ART_RISE,
 * so row 0 is the footprint's top and negative rows reach into the band above. The picture is then
 * cached for later calls. draw_furniture orders the state's house entries, rugs first and then by
 * top row, and blits each cached picture onto the room surface.
 */
#include "overworld/furniture_art.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

#include "arcade/catalogue.hpp"
#include "state/furniture.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "shell/crew_faces.hpp"
#include "state/state.hpp"

namespace zt::furniture {

namespace {

// Pixels per tile; image sizes and blit positions are tile counts times T.
constexpr int T = 16;
const Color O = gfx::C('0');   // the outline

// Palette lookup by letter, shared by every painter below.
Color L(char letter) { return gfx::C(letter); }

// Draws in footprint coordinates: (0, 0) is the footprint's top-left, negative rows
// lie in the band above.
struct Pen {
    Surface& s;
    // A drawing at y = -4 lands on image row ART_RISE - 4, inside the raised band; y must stay at
    // or above -ART_RISE to remain on the image.
    static constexpr int OY = ART_RISE;

    void rect(int x, int y, int w, int h, Color c) const { draw_rect(s, {x, y + OY, w, h}, c); }
    void border(int x, int y, int w, int h, Color c) const { draw_rect(s, {x, y + OY, w, h}, c, 1); }
    void round(int x, int y, int w, int h, Color c, int radius, int width = 0) const {
        draw_rounded_rect(s, {x, y + OY, w, h}, c, radius, width);
    }
    void oval(int x, int y, int w, int h, Color c) const { draw_ellipse(s, {x, y + OY, w, h}, c); }
    void disc(int cx, int cy, int r, Color c) const { draw_circle(s, cx, cy + OY, r, c); }
    void line(int x0, int y0, int x1, int y1, Color c, int width = 1) const {
        draw_thick_line(s, x0, y0 + OY, x1, y1 + OY, c, width);
    }
    // lines and poly shift each point the same way before handing the list to the platform drawing
    // calls.
    void lines(std::initializer_list<Point> pts, Color c) const {
        std::vector<Point> v;
        for (Point p : pts) v.push_back({p.x, p.y + OY});
        draw_polyline(s, v, c);
    }
    void poly(std::initializer_list<Point> pts, Color c) const {
        std::vector<Point> v;
        for (Point p : pts) v.push_back({p.x, p.y + OY});
        draw_polygon(s, v, c);
    }
    void dot(int x, int y, Color c) const { s.set(x, y + OY, c); }
};

// ---- borrowed art ---------------------------------------------------------------------

// Home cabinets are the arcade's own cabinet art, rising above the footprint.
void cabinet(Surface& s, std::string_view iid) {
    // Ids that arcade::item_kind does not recognise draw nothing and leave the image blank. The
    // origin (0, ART_RISE) is the footprint's top-left on the image, matching Pen's offset.
    if (auto kind = arcade::item_kind(iid)) arcade::draw_cabinet(s, *kind, 0, ART_RISE);
}

// ---- the art ------------------------------------------------------------------------

void bed(const Pen& p) {
    p.rect(1, -2, 14, 33, O);
    p.rect(2, -1, 12, 31, L('n'));
    p.rect(3, 1, 10, 6, L('w'));
    // The quilt covers rows 9 to 29 and columns 2 to 13. Dot rows start at 11, 15, 19, 23 and 27,
    // with three dots (x 3, 7, 11) on even rows and two (x 5, 9) on odd ones, each row stopping
    // where a 2 px dot would leave the quilt.
    p.rect(2, 9, 12, 21, L('b'));
    // Dots wholly on the quilt, every other row shifted by 2.
    for (int j = 0, y = 11; y + 2 <= 9 + 21; ++j, y += 4)
        for (int x = 3 + (j % 2) * 2; x + 2 <= 2 + 12; x += 4) p.rect(x, y, 2, 2, L('c'));
}

void couch(const Pen& p) {
    // The couch spans its 32 px footprint: a back cushion in rows -3 to 4, a seat in rows 5 to 13,
    // 4 px armrests at both ends and a seam at x 16.
    p.rect(0, -4, 32, 19, O);
    p.rect(1, -3, 30, 8, L('p'));
    p.rect(1, 5, 30, 9, L('k'));
    p.rect(1, -3, 4, 17, L('P'));
    p.rect(27, -3, 4, 17, L('P'));
    p.line(16, 5, 16, 13, L('P'));
}

void beanbag(const Pen& p) {
    p.oval(1, 1, 14, 14, O);
    p.oval(2, 2, 12, 12, L('o'));
    p.oval(4, 3, 5, 4, L('y'));
}

void crt_tv(const Pen& p) {
    p.rect(1, -4, 14, 15, O);
    p.rect(2, -3, 12, 13, L('2'));
    p.rect(3, -2, 9, 8, O);
    p.rect(4, -1, 7, 6, L('m'));
    p.rect(5, 0, 2, 1, L('w'));
    p.dot(13, -1, L('r'));
    p.rect(3, 11, 10, 4, O);
    p.rect(4, 12, 8, 2, L('3'));
    p.dot(5, 12, L('r'));
}

void pinball(const Pen& p) {
    // Rises 8 px above its tile; the playfield uses a fixed colour rather than a palette letter.
    p.rect(1, -8, 14, 24, O);
    p.rect(2, -7, 12, 5, L('r'));
    p.rect(2, -2, 12, 15, Color(20, 10, 60));
    p.disc(5, 2, 2, L('y'));
    p.disc(10, 4, 2, L('c'));
    p.disc(7, 7, 1, L('k'));
    p.line(4, 11, 7, 12, L('w'));
    p.line(12, 11, 9, 12, L('w'));
}

void plant(const Pen& p) {
    p.rect(4, 9, 8, 7, O);
    p.rect(5, 10, 6, 5, L('o'));
    // Each leaf is an outlined oval offset from (5, 4). Later leaves overdraw earlier ones, so
    // this order sets the layering.
    constexpr std::array<Point, 5> LEAVES{{{-4, -2}, {4, -3}, {0, -6}, {-2, 2}, {3, 1}}};
    for (Point d : LEAVES) {
        p.oval(5 + d.x, 4 + d.y, 7, 5, O);
        p.oval(6 + d.x, 5 + d.y, 5, 3, L('g'));
    }
}

void lava_lamp(const Pen& p) {
    // Outline and fill are two trapezoids, the fill inset by one pixel, narrow at row -4 and wide
    // at the base.
    p.poly({{4, 14}, {6, -4}, {10, -4}, {12, 14}}, O);
    p.poly({{5, 13}, {7, -3}, {9, -3}, {11, 13}}, L('P'));
    p.oval(6, 2, 4, 4, L('k'));
    p.oval(7, 8, 3, 3, L('o'));
    p.rect(4, 13, 8, 3, L('2'));
}

void bookshelf(const Pen& p) {
    p.rect(0, -8, 16, 24, O);
    p.rect(1, -7, 14, 22, L('n'));
    constexpr std::string_view SPINES = "rbygpc";
    for (int y : {-5, 2, 9}) {
        p.rect(2, y, 12, 5, L('N'));
        // Three shelves at rows -5, 2 and 9, each holding six 1 px spines 2 px apart in SPINES's
        // colours.
        for (int i = 0; i < 6; ++i) p.rect(2 + 2 * i, y + 1, 1, 4, L(SPINES[std::size_t(i)]));
    }
}

void rug(const Pen& p, bool red) {
    // Both rugs stay within pixels 1 to 30 of their 2x2 footprint and never reach the raised band.
    // The red rug adds a square border. The blue one prints the STAR glyph with OY added by hand,
    // because gfx::text bypasses Pen.
    p.round(1, 1, 30, 30, L(red ? 'r' : 'b'), 3);
    p.round(4, 4, 24, 24, L(red ? 'y' : 'c'), 2, 1);
    if (red) p.border(10, 10, 12, 12, L('y'));
    else gfx::text(p.s, std::string(1, gfx::STAR), 13, 12 + Pen::OY, L('y'));
}

void mini_fridge(const Pen& p) {
    p.rect(2, -2, 12, 17, O);
    p.rect(3, -1, 10, 15, L('3'));
    p.line(3, 4, 12, 4, L('2'));
    p.rect(11, 6, 1, 4, L('2'));
    p.rect(5, 1, 4, 2, L('r'));
}

void gumball(const Pen& p) {
    p.rect(5, 9, 6, 7, O);
    p.rect(6, 10, 4, 5, L('r'));
    // The globe is a radius-7 outline around (8, 3) filled at radius 6, reaching into the raised
    // band; the six 1 px balls sit at fixed offsets from its centre.
    p.disc(8, 3, 7, O);
    p.disc(8, 3, 6, Color(200, 240, 255));
    struct Ball {
        int dx, dy;
        char c;
    };
    constexpr std::array<Ball, 6> BALLS{{{-2, 2, 'r'}, {2, 3, 'y'}, {0, 0, 'b'}, {-3, -1, 'g'},
                                         {3, -1, 'k'}, {0, 4, 'p'}}};
    for (const Ball& b : BALLS) p.disc(8 + b.dx, 3 + b.dy, 1, L(b.c));
}

void boombox(const Pen& p) {
    p.rect(1, 3, 14, 11, O);
    p.rect(2, 4, 12, 9, L('2'));
    for (int x : {5, 11}) {
        p.disc(x, 9, 3, O);
        p.disc(x, 9, 1, L('3'));
    }
    p.rect(6, 5, 4, 2, L('c'));
    // The handle is an open polyline over the top edge, drawn after the speakers at x 5 and 11.
    p.lines({{3, 3}, {5, 0}, {11, 0}, {13, 3}}, O);
}

void card_case(const Pen& p) {
    p.rect(0, -2, 32, 17, O);
    p.rect(1, 8, 30, 7, L('N'));
    p.rect(1, -1, 30, 9, Color(160, 220, 255));
    constexpr std::string_view FACES = "rybpg";
    for (int i = 0; i < 5; ++i) {
        // Five cards at x 3, 9, 15, 21 and 27, each a 5x7 outline with a 3x5 face.
        p.rect(3 + 6 * i, 0, 5, 7, O);
        p.rect(4 + 6 * i, 1, 3, 5, L(FACES[std::size_t(i)]));
    }
    p.line(2, 0, 6, 0, L('w'));
}

void table(const Pen& p) {
    p.rect(1, 2, 14, 12, O);
    p.rect(2, 3, 12, 8, L('g'));
    p.rect(2, 11, 12, 2, L('N'));
    p.rect(4, 5, 3, 4, L('w'));
    p.rect(9, 5, 3, 4, L('w'));
}

void crew_photo(const Pen& p) {
    p.rect(1, 1, 30, 14, O);
    p.rect(2, 2, 28, 12, Color(230, 190, 70));
    p.rect(4, 4, 24, 8, Color(150, 200, 250));
    p.rect(4, 10, 24, 2, Color(90, 170, 90));
    struct Figure {
        Color hair, shirt;
        std::optional<Color> beard;
    };
    auto friend_fig = [](std::string_view id) {
        const crew_faces::CrewColors& c = crew_faces::colors(id);
        return Figure{c.H, c.T, c.beard_letter ? std::optional<Color>(c.beard) : std::nullopt};
    };
    // Five 4 px figures stand 5 px apart from x 5. Four take hair and shirt from
    // crew_faces::colors and get a beard row only when their entry has a beard_letter; the middle
    // figure uses fixed letters.
    const std::array<Figure, 5> figs{friend_fig("pim"), friend_fig("osric"),
                                     Figure{L('b'), L('o'), std::nullopt}, friend_fig("wex"),
                                     friend_fig("corwin")};
    for (std::size_t i = 0; i < figs.size(); ++i) {
        const int x = 5 + 5 * int(i);
        p.rect(x, 9, 4, 3, figs[i].shirt);
        p.rect(x, 6, 4, 3, Color(255, 214, 170));
        p.rect(x, 5, 4, 1, figs[i].hair);
        if (figs[i].beard) p.rect(x, 8, 4, 1, *figs[i].beard);
    }
}

void poster(const Pen& p, std::string_view iid) {
    // Any unmatched id, poster_ghost among them, gets the last background here and the last
    // picture below.
    const Color bg = iid == "poster_space"   ? Color(20, 16, 60)
                     : iid == "poster_plumber" ? Color(120, 200, 255)
                     : iid == "poster_maze"    ? Color(10, 10, 40)
                                               : Color(60, 20, 80);
    p.rect(2, 1, 12, 13, O);
    p.rect(3, 2, 10, 11, bg);
    if (iid == "poster_space") {
        p.poly({{8, 3}, {6, 9}, {10, 9}}, L('w'));
        p.rect(7, 9, 2, 2, L('r'));
        p.rect(7, 11, 2, 1, L('o'));
        p.dot(4, 4, L('y'));
        p.dot(11, 6, L('w'));
    } else if (iid == "poster_plumber") {
        p.rect(6, 3, 5, 2, L('o'));
        p.rect(6, 5, 4, 2, L('s'));
        p.rect(5, 7, 6, 2, L('o'));
        p.rect(6, 9, 4, 3, L('M'));
    } else if (iid == "poster_maze") {
        p.disc(6, 7, 3, L('y'));
        p.poly({{6, 7}, {10, 5}, {10, 9}}, bg);
        p.dot(10, 7, L('w'));
        p.dot(12, 7, L('w'));
    } else {
        p.rect(5, 4, 6, 7, L('w'));
        p.rect(6, 3, 4, 1, L('w'));
        p.dot(7, 6, O);
        p.dot(9, 6, O);
        for (int x : {5, 7, 9}) p.dot(x, 11, L('w'));
    }
}

void neon_sign(const Pen& p) {
    p.rect(1, 2, 30, 11, O);
    p.rect(2, 3, 28, 9, Color(30, 10, 50));
    // Centred on x 16, the middle of the 32 px sign, with OY added by hand since gfx::tiny draws
    // straight onto the surface.
    gfx::tiny(p.s, "GAME ON", 16, 5 + Pen::OY, L('k'), std::nullopt, gfx::Align::center);
}

void wall_clock(const Pen& p) {
    p.disc(8, 7, 6, O);
    p.disc(8, 7, 5, L('w'));
    p.line(8, 7, 8, 3, O);
    p.line(8, 7, 11, 7, O);
}

// The medal leaders' trophies and the champion cup: one drawing, the cup's bowl taller
// with handles and a glint for the champion. The bowl's "down to" rows are its last rows.
void trophy(const Pen& p, Color jewel, bool champion) {
    // t is the bowl's top row. The outline runs from t to row 6 and the fill from t + 1 to row 5,
    // so the champion's outline spans 11 rows against 8. The jewel sits at t + floordiv(6 - t, 2),
    // which is row 1 for the champion and row 2 otherwise.
    const int t = champion ? -4 : -1;
    p.rect(3, 10, 10, 6, O);
    p.rect(4, 11, 8, 4, L('n'));
    p.rect(6, 5, 4, 6, O);
    p.rect(7, 6, 2, 4, L('y'));
    p.round(3, t, 10, 6 - t + 1, O, 3);
    p.round(4, t + 1, 8, 5 - t, L('y'), 2);
    p.disc(8, t + floordiv(6 - t, 2), 2, jewel);
    // Only the champion gets side handles and a white glint.
    if (champion) {
        p.line(2, t + 2, 1, t + 6, O);
        p.line(13, t + 2, 14, t + 6, O);
        p.dot(5, t + 2, L('w'));
    }
}

Color trophy_color(std::string_view iid) {
    if (iid == "trophy_jump") return L('r');
    if (iid == "trophy_blast") return L('b');
    if (iid == "trophy_brain") return L('y');
    if (iid == "trophy_quest") return L('g');
    if (iid == "trophy_spook") return L('p');
    // Any id not listed above also falls through to this colour.
    return L('y');   // the champion cup
}

void surfboard(const Pen& p) {
    p.oval(4, -10, 9, 26, O);
    p.oval(5, -9, 7, 24, L('c'));
    p.line(8, -7, 8, 12, L('w'));
    p.rect(6, 2, 5, 2, L('k'));
    p.rect(3, 13, 11, 2, O);
}

// The six panels run counter-clockwise from the right, as the kit's angles do.
void beach_ball(const Pen& p) {
    p.disc(8, 9, 6, O);
    constexpr std::string_view PANELS = "rwbwyw";
    for (int i = 0; i < 6; ++i) {
        // Six arcs of pi/3 make the full turn, each 5 px wide inside the 10x10 box at (3, 4); the
        // white centre disc and glint are drawn over them.
        const double a = std::numbers::pi / 3;
        draw_arc(p.s, {3, 4 + Pen::OY, 10, 10}, a * i, a * (i + 1), L(PANELS[std::size_t(i)]), 5);
    }
    p.disc(8, 9, 1, L('w'));
    p.dot(6, 6, L('w'));
}

void tiki_torch(const Pen& p) {
    // The pole runs from row -2 to 15 with dark notches every 3 rows from 0 to 12; the head and
    // flame rise to row -10 in the band.
    p.rect(6, -2, 4, 18, O);
    p.rect(7, -1, 2, 16, L('n'));
    for (int y = 0; y <= 12; y += 3) p.dot(7, y, L('N'));
    p.rect(4, -5, 8, 5, O);
    p.rect(5, -4, 6, 3, L('t'));
    p.poly({{5, -5}, {8, -10}, {11, -5}}, L('o'));
    p.poly({{6, -5}, {8, -8}, {10, -5}}, L('y'));
}

void beach_chair(const Pen& p) {
    p.line(3, 15, 6, 2, O, 2);
    p.line(12, 15, 12, 8, O, 2);
    p.poly({{4, 1}, {8, 1}, {14, 10}, {10, 11}}, O);
    for (int i = 0; i < 5; ++i) p.line(5 + i, 2, 10 + i, 10, L(i % 2 == 0 ? 'r' : 'w'));
}

void palm_plant(const Pen& p) {
    p.rect(4, 9, 8, 7, O);
    p.rect(5, 10, 6, 5, L('t'));
    p.line(8, 9, 8, 0, L('n'));
    constexpr std::array<Point, 5> FRONDS{{{-6, 2}, {6, 2}, {-4, -3}, {4, -3}, {0, -5}}};
    for (Point d : FRONDS) {
        // Each frond is drawn twice from the stem top at (8, 0): a 3 px outline and a 1 px green
        // line over it.
        p.line(8, 0, 8 + d.x, d.y, O, 3);
        p.line(8, 0, 8 + d.x, d.y, L('g'));
    }
}

void jukebox(const Pen& p) {
    p.round(1, -9, 14, 25, O, 5);
    p.round(2, -8, 12, 23, L('R'), 4);
    p.round(3, -7, 10, 7, L('y'), 3);
    constexpr std::string_view LIGHTS = "rylck";
    // Five light bars at rows 1, 3, 5, 7 and 9 under the arched top panel.
    for (int i = 0; i < 5; ++i) p.line(3, 1 + 2 * i, 12, 1 + 2 * i, L(LIGHTS[std::size_t(i)]));
    p.rect(4, 11, 8, 3, O);
}

void plush(const Pen& p) {
    // Head and body outlines are both drawn before either fill, so the outline shows only around
    // their combined silhouette.
    p.disc(8, 7, 6, O);
    p.rect(2, 7, 13, 8, O);
    p.disc(8, 7, 5, L('c'));
    p.rect(3, 7, 11, 6, L('c'));
    for (int x : {3, 7, 11}) p.rect(x, 13, 3, 1, L('c'));
    p.rect(5, 5, 2, 3, L('w'));
    p.rect(9, 5, 2, 3, L('w'));
    p.dot(6, 6, L('b'));
    p.dot(10, 6, L('b'));
}

void big_cup(const Pen& p, bool tide) {
    p.rect(3, 10, 10, 6, O);
    p.rect(4, 11, 8, 4, L('N'));
    p.rect(6, 5, 4, 6, O);
    p.rect(7, 6, 2, 4, L('3'));
    p.round(2, -4, 12, 10, O, 3);
    // tide is true only for tide_trophy; gp_trophy draws the gold bowl with a dark block and glint
    // instead of the wave lines.
    p.round(3, -3, 10, 8, L(tide ? '3' : 'y'), 2);
    if (tide) {
        for (int i = 0; i < 3; ++i) p.line(4 + 3 * i, -1, 6 + 3 * i, 2, L('c'));
    } else {
        p.rect(6, -2, 4, 6, L('k'));
        p.dot(7, -1, L('w'));
    }
    p.dot(4, -2, L('w'));
}

void gallery_frame(const Pen& p) {
    p.rect(1, 0, 14, 15, O);
    p.rect(2, 1, 12, 13, L('y'));
    p.rect(2, 12, 12, 2, L('Y'));
    p.rect(4, 3, 8, 9, O);
    constexpr std::string_view STRIPES = "kcly";
    // Four stripes at rows 4, 6, 8 and 10 inside the dark inner square.
    for (int i = 0; i < 4; ++i) p.line(5, 4 + 2 * i, 10, 4 + 2 * i, L(STRIPES[std::size_t(i)]));
}

void golden_cart(const Pen& p) {
    p.rect(2, 1, 12, 14, O);
    p.rect(3, 2, 10, 12, L('y'));
    p.rect(3, 11, 10, 3, L('Y'));
    p.rect(5, 4, 6, 5, O);
    p.rect(6, 5, 4, 3, Color(255, 250, 210));
    for (int x : {4, 6, 8, 10}) p.rect(x, 12, 1, 2, L('Y'));
    p.dot(4, 3, L('w'));
}

// ---- the table ------------------------------------------------------------------------

template <void (*F)(const Pen&)>
void plain(const Pen& p, std::string_view) {
    // Adapts a painter that needs no id to the table's (Pen, id) signature by dropping the id.
    F(p);
}
void cab(const Pen& p, std::string_view iid) { cabinet(p.s, iid); }
// These pass the id on, so one painter serves several rows: rug_red picks the red rug,
// champ_trophy the champion cup and tide_trophy the tide cup.
void rugs(const Pen& p, std::string_view iid) { rug(p, iid == "rug_red"); }
void trophies(const Pen& p, std::string_view iid) {
    trophy(p, trophy_color(iid), iid == "champ_trophy");
}
void big_cups(const Pen& p, std::string_view iid) { big_cup(p, iid == "tide_trophy"); }

// A row of the art table: the id, the footprint that sizes the image and the painter that
// surface() calls for it.
struct ArtRow {
    std::string_view id;
    int w, h;   // footprint in tiles
    void (*paint)(const Pen&, std::string_view);
};

// In catalogue order.
const std::array<ArtRow, 53> ART{{
    {"bed",            1, 2, plain<bed>},
    {"couch",          2, 1, plain<couch>},
    {"beanbag",        1, 1, plain<beanbag>},
    {"crt_tv",         1, 1, plain<crt_tv>},
    {"arcade_cab",     1, 1, cab},
    {"cab_blocks",     1, 1, cab},
    {"cab_bricks",     1, 1, cab},
    {"cab_hopper",     1, 1, cab},
    {"cab_snake",      1, 1, cab},
    {"cab_muncher",    1, 1, cab},
    {"cab_rocks",      1, 1, cab},
    {"cab_pong",       1, 1, cab},
    {"cab_mines",      1, 1, cab},
    {"cab_barrels",    1, 1, cab},
    {"cab_runner",     1, 1, cab},
    {"cab_whip",       1, 1, cab},
    {"cab_dungeon",    1, 1, cab},
    {"cab_jetpack",    1, 1, cab},
    {"pinball",        1, 1, plain<pinball>},
    {"plant",          1, 1, plain<plant>},
    {"lava_lamp",      1, 1, plain<lava_lamp>},
    {"bookshelf",      1, 1, plain<bookshelf>},
    {"rug_red",        2, 2, rugs},
    {"rug_blue",       2, 2, rugs},
    {"mini_fridge",    1, 1, plain<mini_fridge>},
    {"gumball",        1, 1, plain<gumball>},
    {"boombox",        1, 1, plain<boombox>},
    {"card_case",      2, 1, plain<card_case>},
    {"table",          1, 1, plain<table>},
    {"poster_space",   1, 1, poster},
    {"poster_plumber", 1, 1, poster},
    {"poster_maze",    1, 1, poster},
    {"poster_ghost",   1, 1, poster},
    {"crew_photo",     2, 1, plain<crew_photo>},
    {"neon_sign",      2, 1, plain<neon_sign>},
    {"wall_clock",     1, 1, plain<wall_clock>},
    {"trophy_jump",    1, 1, trophies},
    {"trophy_blast",   1, 1, trophies},
    {"trophy_brain",   1, 1, trophies},
    {"trophy_quest",   1, 1, trophies},
    {"trophy_spook",   1, 1, trophies},
    {"champ_trophy",   1, 1, trophies},
    {"surfboard",      1, 1, plain<surfboard>},
    {"beach_ball",     1, 1, plain<beach_ball>},
    {"tiki_torch",     1, 1, plain<tiki_torch>},
    {"beach_chair",    1, 1, plain<beach_chair>},
    {"palm_plant",     1, 1, plain<palm_plant>},
    {"jukebox",        1, 1, plain<jukebox>},
    {"plush",          1, 1, plain<plush>},
    {"tide_trophy",    1, 1, big_cups},
    {"gp_trophy",      1, 1, big_cups},
    {"gallery_frame",  1, 1, plain<gallery_frame>},
    {"golden_cart",    1, 1, plain<golden_cart>},
}};

// Linear scans that return nullptr when the id is absent.
const ArtRow* find_art(std::string_view iid) {
    for (const ArtRow& r : ART)
        if (r.id == iid) return &r;
    return nullptr;
}

const Item* find_item(std::string_view iid) {
    for (const Item& it : ITEMS)
        if (it.id == iid) return &it;
    return nullptr;
}

}  // namespace

bool has_art(std::string_view iid) { return find_art(iid) != nullptr; }

const std::vector<ArtSize>& art_sizes() {
    // Built on the first call from ART in table order; later calls return the same vector.
    static const std::vector<ArtSize> sizes = [] {
        std::vector<ArtSize> v;
        for (const ArtRow& r : ART) v.push_back({r.id, r.w, r.h});
        return v;
    }();
    return sizes;
}

Picture surface(std::string_view iid) {
    // The cache lives for the program and is keyed with std::less<> so a string_view lookup needs
    // no temporary string.
    static std::map<std::string, Picture, std::less<>> cache;
    // A hit returns the stored picture, so each id is painted at most once.
    if (auto it = cache.find(iid); it != cache.end()) return it->second;
    const ArtRow* row = find_art(iid);
    // An id without an art row throws before anything is cached.
    if (!row) throw std::out_of_range("no furniture art for " + std::string(iid));
    // The footprint plus the raised band: a 2x1 couch gets 32 by 16 + ART_RISE pixels.
    auto img = std::make_shared<Surface>(row->w * T, row->h * T + ART_RISE, true);
    row->paint(Pen{*img}, iid);
    // dy = -ART_RISE, so blitting at a tile's pixel row plus dy puts image row ART_RISE, the
    // footprint's top, on that tile.
    Picture pic{std::move(img), -ART_RISE};
    cache.emplace(std::string(iid), pic);
    return pic;
}

void draw_furniture(const state::GameState& state, Surface& room) {
    // Far beyond any room: such an entry of a damaged save cannot show anyway.
    constexpr std::int64_t FAR = MAX_SIDE;
    struct Entry {
        const state::PlacedItem* placed;
        bool rug;
    };
    std::vector<Entry> order;
    for (const state::PlacedItem& p : state.house) {
        const Item* it = find_item(p.id);
        // Entries whose id the catalogue or the art table lacks are skipped rather than thrown on.
        if (!it || !has_art(p.id)) continue;
        if (p.x < -FAR || p.x > FAR || p.y < -FAR || p.y > FAR) continue;
        // The stored pointers stay valid because house is only read during this call.
        order.push_back({&p, it->placement == "rug"});
    }
    // Rugs come first so that everything else covers them. Within each group, lower top rows go
    // first, so an item further down covers the raised art of one above it, and the stable sort
    // keeps house order for equal rows.
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        if (a.rug != b.rug) return a.rug;
        return a.placed->y < b.placed->y;
    });
    for (const Entry& e : order) {
        const Picture pic = surface(e.placed->id);
        // Pixel position is the tile times T, raised by the picture's dy.
        room.blit(*pic.image, int(e.placed->x) * T, int(e.placed->y) * T + pic.dy);
    }
}

}  // namespace zt::furniture
