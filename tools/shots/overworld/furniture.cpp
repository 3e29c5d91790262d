// furniture_1x.png and furniture_4x_{1,2,3}.png: every furniture picture on its footprint (floor
// tiles below, the band above shaded as wall), the 4x sheet labelled with the ids;
// furniture_room.png: the player's room furnished with most of them.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cards/decks.hpp"
#include "overworld/furniture_art.hpp"
#include "overworld/overworld.hpp"
#include "platform/draw.hpp"
#include "platform/png.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "state/state.hpp"
#include "world/world.hpp"
#include "shots.hpp"

using namespace zt;

namespace {

// A constant clock makes every animated piece draw the same way on each run.
std::uint64_t fixed_ms() { return 1000; }

// One cell: the band in a wall tone, the footprint as floor tiles, the picture on top.
void cell(Surface& out, const furniture::ArtSize& a, int x, int y) {
    // Width in pixels is 16 per footprint tile and the wall band is 10 pixels tall; a 2-by-1 item
    // takes 32 by 26.
    const int w = a.w * 16;
    out.fill(Color(96, 84, 110), Rect{x, y, w, 10});
    for (int j = 0; j < a.h; ++j)
        for (int i = 0; i < a.w; ++i) {
            const Rect t{x + i * 16, y + 10 + j * 16, 16, 16};
            // (i + j) % 2 alternates the two floor tones in a checkerboard.
            out.fill((i + j) % 2 ? Color(186, 134, 84) : Color(176, 124, 76), t);
        }
    const furniture::Picture pic = furniture::surface(a.id);
    // The picture is blitted at the cell's top-left, over both band and floor, so anything taller
    // than the floor tiles reaches into the wall band.
    out.blit(*pic.image, x, y);
}

void sheet(const std::string& out_dir) {
    const auto& all = furniture::art_sizes();
    constexpr int COLS = 10, CW = 36, CH = 50;
    // Rows are rounded up: 25 pictures at 10 per row give (25 + 9) / 10 = 3 rows.
    const int rows = (int(all.size()) + COLS - 1) / COLS;
    Surface s(COLS * CW + 4, rows * CH + 4);
    s.fill(Color(30, 26, 40));
    for (std::size_t i = 0; i < all.size(); ++i)
        cell(s, all[i], 4 + int(i % COLS) * CW, 4 + int(i / COLS) * CH);
    write_png(s, out_dir + "/furniture_1x.png");

    // Zoomed: each cell enlarged, its id under it, in pages of 24 that a viewer shows whole.
    constexpr int ZCOLS = 8, PAGE = 24, ZW = 2 * 16 * 4 + 8, ZH = 42 * 4 + 16;
    for (std::size_t first = 0, page = 0; first < all.size(); first += PAGE, ++page) {
        // The last page holds what is left: 50 pictures give pages of 24, 24 and 2.
        const std::size_t n = std::min<std::size_t>(PAGE, all.size() - first);
        // The page height comes from this page's own row count, so a short last page is a short
        // picture.
        Surface z(ZCOLS * ZW + 8, int((n + ZCOLS - 1) / ZCOLS) * ZH + 8);
        z.fill(Color(30, 26, 40));
        for (std::size_t k = 0; k < n; ++k) {
            const furniture::ArtSize& a = all[first + k];
            const int x = 8 + int(k % ZCOLS) * ZW, y = 8 + int(k / ZCOLS) * ZH;
            // Each cell is drawn at 1x on its own surface and then scaled, so the 4x picture
            // matches the 1x sheet pixel for pixel.
            Surface one(a.w * 16, a.h * 16 + 10);
            cell(one, a, 0, 0);
            z.blit(gfx::scaled(one, 4), x, y);
            // The id goes 3 pixels under the scaled cell, which is one.height() * 4 tall.
            gfx::text(z, a.id, x, y + one.height() * 4 + 3, gfx::WHITE);
        }
        // Pages are numbered from 1 in the file names.
        write_png(z, out_dir + "/furniture_4x_" + std::to_string(page + 1) + ".png");
    }
}

void room(const std::string& out_dir) {
    app::App app{app::HEADLESS};
    auto st = std::make_shared<state::GameState>();
    // The comma operator sets map, position and facing in one statement.
    st->map = "player_house", st->x = 6, st->y = 7, st->facing = "up";
    st->deck = decks::STARTERS.at("jump").cards;
    st->flags.insert("intro");
    st->house = {
        {"poster_maze", 1, 1},   {"poster_space", 3, 1},   {"neon_sign", 4, 1},    {"wall_clock", 6, 1},
        {"crew_photo", 7, 1},    {"poster_plumber", 9, 1}, {"gallery_frame", 11, 1},
        {"poster_ghost", 12, 1},
        {"rug_red", 5, 4},       {"rug_blue", 9, 5},
        {"bookshelf", 3, 2},     {"card_case", 4, 2},      {"mini_fridge", 6, 2},  {"gumball", 7, 2},
        {"jukebox", 8, 2},       {"plant", 2, 3},          {"couch", 5, 3},        {"lava_lamp", 7, 3},
        {"bed", 12, 3},          {"arcade_cab", 1, 4},     {"table", 8, 4},        {"crt_tv", 4, 5},
        {"plush", 6, 5},         {"cab_blocks", 1, 5},     {"cab_hopper", 1, 6},   {"cab_muncher", 1, 7},
        {"pinball", 2, 7},       {"beanbag", 10, 5},       {"tiki_torch", 8, 6},   {"beach_chair", 11, 6},
        {"surfboard", 12, 6},    {"golden_cart", 2, 8},    {"boombox", 3, 8},      {"palm_plant", 4, 8},
        {"beach_ball", 8, 8},    {"tide_trophy", 9, 8},    {"trophy_jump", 10, 8}, {"champ_trophy", 11, 8},
        {"gp_trophy", 12, 8},
    };
    app.state = st;
    auto ow = std::make_shared<overworld::Overworld>(app);
    app.push(ow);
    // Thirty frames let the overworld build its layers before furniture is drawn on them.
    for (int i = 0; i < 30; ++i) app.frame(1.0 / 60, {});
    // The overworld draws placed furniture through its hook; lay it on here directly.
    for (Surface& layer : ow->layers)
        if (!layer.empty()) furniture::draw_furniture(*st, layer);
    Surface s(384, 216);
    app.draw_scenes(s);
    write_png(s, out_dir + "/furniture_room.png");
    // A 3x copy is written alongside the native-size room.
    write_png(gfx::scaled(s, 3), out_dir + "/furniture_room_3x.png");
}

}  // namespace

ZT_SHOT(furniture) {
    gfx::set_millis_clock(&fixed_ms);
    // The world is loaded before the sheet and the room, which reads the player's house map.
    world::load();
    sheet(out_dir);
    room(out_dir);
    gfx::set_millis_clock(nullptr);
}
