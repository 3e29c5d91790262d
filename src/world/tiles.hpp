#pragma once
// Outdoor ground painters, small props and the tall objects people walk behind.
//
// A painter covers the 16 by 16 tile whose top-left pixel is (x, y) on the target
// surface. A few details reach one row or column into the next tile (lane dashes,
// soft shadows), so a map is painted whole in reading order, never tile by tile
// out of order: the next tile covers what reaches into it. Seaside and city codes
// are painted by tiles_extra; draw_outdoor_tile dispatches to both.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/rng.hpp"
#include "platform/surface.hpp"
#include "shell/gfx.hpp"

namespace zt::tiles {

// A non-owning reference to a callable, cheap to pass per tile (no heap, unlike
// std::function). The referenced callable must outlive the call it is passed to.
template <class Sig> class FnRef;
template <class R, class... A> class FnRef<R(A...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, FnRef> && !std::is_function_v<F> &&
                 std::is_invocable_r_v<R, const F&, A...>)
    FnRef(const F& f)
        : obj_(&f), call_([](const void* o, A... a) -> R {
              return (*static_cast<const F*>(o))(std::forward<A>(a)...);
          }) {}
    FnRef(R (*fp)(A...)) : fp_(fp) {}
    R operator()(A... a) const {
        return fp_ ? fp_(std::forward<A>(a)...) : call_(obj_, std::forward<A>(a)...);
    }

private:
    const void* obj_ = nullptr;
    R (*call_)(const void*, A...) = nullptr;
    R (*fp_)(A...) = nullptr;
};

// Answers the code of the tile at offset (dx, dy) from the one being painted.
using Neighbours = FnRef<char(int, int)>;
// Paints a tile's ground under a prop.
using BasePainter = FnRef<void(Surface&, int, int)>;

// The neighbour function used when a painter is given none: grass everywhere.
char all_grass(int dx, int dy);

inline constexpr int T = 16;

// ---- colours ---------------------------------------------------------------

inline constexpr Color O = gfx::BLACK;   // outline, palette "0"
inline constexpr Color GRASS{104, 198, 86}, GRASS_D{76, 168, 74}, GRASS_DD{58, 140, 66};
inline constexpr Color GRASS_L{146, 222, 104};
inline constexpr Color DARKGRASS{70, 92, 82}, DARKGRASS_D{52, 70, 64}, DARKGRASS_L{96, 118, 104};
inline constexpr Color ROAD{76, 74, 96}, ROAD_D{64, 62, 84}, ROAD_L{90, 88, 110};
inline constexpr Color SIDE{204, 204, 218}, SIDE_D{170, 170, 192}, SIDE_L{226, 226, 238};
inline constexpr Color CURB{142, 142, 166};
inline constexpr Color WATER{62, 148, 248}, WATER_D{46, 118, 226}, WATER_L{150, 212, 255};
inline constexpr Color PATH{226, 190, 122}, PATH_D{198, 158, 98}, PATH_L{242, 214, 158};

// ---- code sets -------------------------------------------------------------

inline constexpr std::string_view SOLID_OUT = "#HFLbSMDGTWOYUjhcnV";
inline constexpr std::string_view ROADLIKE = "RqezL";
inline constexpr std::string_view WATERLIKE = "W";
constexpr bool in_set(std::string_view set, char code) {
    return set.find(code) != std::string_view::npos;
}
constexpr bool solid_out(char code) { return in_set(SOLID_OUT, code); }

// The ground of the map being painted: "grass", "sand" or "city". Renderers set it
// before painting or collecting objects; it keeps its last value between paintings.
inline std::string GROUND = "grass";

// ---- decoration generator -----------------------------------------------------

// A fresh generator for one painter call, seeded from a fixed hash of the key
// (tag word, pixel x, pixel y, and an optional extra item) masked to 32 bits.
// The same key gives the same details, so a tile repaints identically.
std::uint32_t key_hash(std::string_view tag, int x, int y);
std::uint32_t key_hash(std::string_view tag, int x, int y, std::string_view extra);
std::uint32_t key_hash(std::string_view tag, int x, int y, int extra);
Rng rng(std::string_view tag, int x, int y);
Rng rng(std::string_view tag, int x, int y, std::string_view extra);
Rng rng(std::string_view tag, int x, int y, int extra);
// A whole number in a..b inclusive.
int draw_in(Rng& g, int a, int b);
// A random offset in the tile: the column drawn first, then the row.
Point spot(Rng& g, int c0, int c1, int r0, int r1);

// ---- drawing at offsets from a tile's corner ------------------------------------

// Every write clips to the surface (and its clip). Ranges are inclusive.
struct Pen {
    Surface& s;
    int x, y;
    void px(int c, int r, Color col) const { s.set(x + c, y + r, col); }
    void rect(int c, int r, int w, int h, Color col) const { s.fill(col, Rect{x + c, y + r, w, h}); }
    void hline(int c0, int c1, int r, Color col) const { rect(c0, r, c1 - c0 + 1, 1, col); }
    void vline(int c, int r0, int r1, Color col) const { rect(c, r0, 1, r1 - r0 + 1, col); }
    void fill(Color col) const { rect(0, 0, T, T, col); }
    void rounded(int c, int r, int w, int h, int radius, Color col) const;
    void ellipse(int c, int r, int w, int h, Color col) const;
    void disc(int cx, int cy, int radius, Color col) const;
    void line(int c0, int r0, int c1, int r1, Color col) const;
};

// ---- ground painters ---------------------------------------------------------

enum class Dash { none, h, v, cross };

void grass(Surface& s, int x, int y, bool dark = false);
void flowers(Surface& s, int x, int y);
void road(Surface& s, int x, int y, Dash dash, Neighbours nb = all_grass);
void sidewalk(Surface& s, int x, int y, Neighbours nb = all_grass);
void plaza(Surface& s, int x, int y);
void path(Surface& s, int x, int y, Neighbours nb = all_grass);
void water(Surface& s, int x, int y, int frame, Neighbours nb = all_grass);

// ---- props -----------------------------------------------------------------

void fence(Surface& s, int x, int y, Neighbours nb = all_grass);
void hedge(Surface& s, int x, int y, Neighbours nb = all_grass);
void bench(Surface& s, int x, int y);
void sign(Surface& s, int x, int y);
void mailbox(Surface& s, int x, int y);
void flowerbed(Surface& s, int x, int y, Neighbours nb = all_grass);
void gravestone(Surface& s, int x, int y);

// Ground under benches, signs, vending machines and lone lamps, by GROUND.
void base(Surface& s, int x, int y);
// Ground under a street lamp, chosen from its neighbours.
void lamp_ground(Surface& s, int x, int y, Neighbours nb);
// Ground under a warp pad, copied from its neighbours.
void pad_base(Surface& s, int x, int y, Neighbours nb);

// Paints one whole tile by the outdoor legend; unknown codes are grass.
void draw_outdoor_tile(Surface& s, char code, int x, int y, int frame = 0,
                       Neighbours nb = all_grass);

// ---- tall objects ----------------------------------------------------------

// A sprite placed on a map in pixels, drawn in ascending sort_y (stable), so a
// person above the line is drawn behind it. Buildings use the same record.
struct TallObject {
    gfx::Image sprite;
    int x = 0, y = 0;
    int sort_y = 0;
};
// Stable by sort_y: add tile objects in reading order first.
void sort_objects(std::vector<TallObject>& objs);

// Cached for the run, shared and never drawn on.
const gfx::Image& tree_sprite(int variant);
const gfx::Image& dead_tree_sprite();
const gfx::Image& lamp_sprite();

// The tall object of a tile (tx, ty in map or world tiles), if it has one.
std::optional<TallObject> outdoor_object(char code, int tx, int ty);

// ---- whole grids -----------------------------------------------------------

// Paints a grid of codes (rows of equal or ragged length; a missing cell counts as
// outside) onto s in reading order, tile (tx, ty) at pixel (16 tx, 16 ty); beyond
// the grid the neighbours answer `outside`. Set GROUND first.
void paint_grid(Surface& s, const std::vector<std::string>& rows, int frame, char outside = '#');
// The grid's tall objects in reading order, then stably sorted by sort line.
std::vector<TallObject> grid_objects(const std::vector<std::string>& rows);

}  // namespace zt::tiles
