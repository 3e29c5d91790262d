#pragma once
// The world map of the Wilds: explored chunks as thumbnails with their icons, fog
// around them, quest markers, the player and a cursor, an info box about the chunk
// under the cursor; and, opened from a warp pad, the warp menu beside it.
//
//     app.push(std::make_shared<world_map::WorldMap>(app, ow), true);         // browse
//     app.push(std::make_shared<world_map::WorldMap>(app, ow, true), true);   // warp menu
//
// The map reads the state and changes nothing in it. It generates only what it shows:
// the chunks of the visible explored cells, the cursor's chunk and the warp keys' pads.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/surface.hpp"
#include "shell/app.hpp"
#include "world/wildmap.hpp"
#include "world/wilds.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::overworld {
class Overworld;
}

namespace zt::world_map {

inline constexpr Color FOG{22, 20, 44};         // an unexplored chunk
inline constexpr Color FOG_EDGE{34, 32, 66};    // an unexplored chunk beside an explored one
inline constexpr Color BACKDROP{14, 12, 30};    // the frame around the view
inline constexpr Color VIEW_FRAME{90, 90, 160};
inline constexpr Color WARP_BAND{70, 90, 200};
inline constexpr Color AQUA_FADE{170, 255, 255};   // the fade of a warp

// "Forest", "Dead Woods", "Palm Jungle"; an unknown biome gives itself.
std::string_view biome_name(std::string_view biome);

// A caption: a black box as wide as the TINY text plus 4 and 7 high, centred on x with
// its top at y - 1, the text centred on x at y.
void label(Surface& surf, std::string_view text, int x, int y, Color color);
// One unexplored cell of cs pixels at (x, y): its fill and the dotted diagonal.
void fog_cell(Surface& surf, int x, int y, int cs, bool beside_explored);
// The view's frame: 2 black pixels outside it, the inner one of them in VIEW_FRAME.
void view_frame(Surface& surf, const Rect& view);
// The chunk key "{ci},{cj}" of the explored list.
std::string chunk_key(std::int64_t ci, std::int64_t cj);

// The header's world number: the seed's last five digits (floor-mod), zero-padded.
std::string world_number(std::int64_t seed);
// A warp name as its row shows it: 114 pixels wide or wider, the first 16 code points
// and ".".
std::string row_name(std::string_view name);

// The found warp keys in menu order: the fixed ones in table order, then the Wilds
// pads by (depth, key). Keys that are not well formed or whose chunk has no pad, and
// repeats, are left out.
std::vector<std::string> warp_list(const state::GameState& st);
// The chunk a warp key points at: (ci, cj) of "w:{ci}:{cj}", else the Crossroads.
wilds::Coord warp_chunk(std::string_view key);

struct QuestMarker {
    std::int64_t x = 0, y = 0;   // world tile
    std::string title;
};
// Where each active or found Wilds quest leads next, in stored order. Records that
// are not well formed are skipped.
std::vector<QuestMarker> quests_markers(const state::GameState& st);

class WorldMap : public app::Scene {
public:
    WorldMap(app::App& app, std::shared_ptr<overworld::Overworld> ow, bool warp_mode = false);

    static constexpr int VIEW_X = 4, VIEW_Y = 18, VIEW_H = 148;
    static constexpr int VIEW_W_BROWSE = 376, VIEW_W_WARP = 232;
    static constexpr int LIST_ROWS = 11;
    static constexpr int NAME_MAX_W = 114;   // wider names are cut

    std::shared_ptr<overworld::Overworld> ow;
    state::GameState& st;
    wilds::WildMapPtr wmap;
    bool warp_mode = false;
    int zoom = 2;
    double t = 0;
    std::unordered_set<std::string> explored;   // taken at opening
    std::unordered_set<std::string> found;      // the state's warp keys
    wilds::Coord cur{};
    std::vector<std::string> warps;
    int wsel = 0;
    struct Late {
        int x = 0, y = 0;       // the gate's first tile on screen
        wilds::Coord dir{};     // the way the new road leads
    };
    std::vector<Late> late;
    // Place names and "SEALED", drawn once every chunk is down so the next cell cannot cover them.
    struct Caption {
        std::string text;
        int x = 0, y = 0;
        Color colour;
    };
    std::vector<Caption> captions;
    std::vector<std::string> sfx_log;   // every effect played, in order

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;

    Rect view() const;
    // The first warp row shown.
    int first_row() const;
    // The player's chunk on the Wilds map, else the Crossroads.
    wilds::Coord home() const;
    void sfx(const std::string& name);

private:
    void draw_chunk_icons(Surface& surf, const wilds::Chunk& c, int x, int y);
    void new_road(Surface& surf, const Late& m) const;
    void draw_header(Surface& surf) const;
    void draw_info(Surface& surf) const;
    void draw_warp_list(Surface& surf) const;
    bool on_wilds() const;
};

}  // namespace zt::world_map
