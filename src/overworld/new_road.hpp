#pragma once
// The new-road scene after a region champion's first defeat: over the world map's
// picture the view glides from region k's hub to its gate, the padlock shakes and
// bursts, a line of road stones grows to the next region's hub, and a banner names the
// way. It saves the game as it comes on.
//
//     app.push(std::make_shared<new_road::RoadOpened>(app, k), true);
//
// Also here: whether the world map still marks an opened gate with NEW ROAD, and the
// star and padlock both screens draw.
#include <array>
#include <set>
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

namespace zt::new_road {

// Moments of the scene's clock, in seconds.
inline constexpr double PAN = 1.4;      // the glide ends; the padlock shakes
inline constexpr double BREAK = 2.5;    // the padlock breaks
inline constexpr double ROAD = 4.6;     // the road is fully drawn
inline constexpr double BANNER = 4.9;   // the banner shows
// Written out rather than summed, so comparisons use exactly these doubles.
inline constexpr double ROAD_START = 2.7;   // BREAK + 0.2: the road starts
inline constexpr double ROAD_SOUND = 2.8;   // BREAK + 0.3
inline constexpr double ROAD_TIME = 1.9;    // ROAD - ROAD_START
inline constexpr double RISE_END = 5.2;     // BANNER + 0.3: the title is in place
inline constexpr double CLOSABLE = 5.7;     // BANNER + 0.8

inline constexpr Color GOLD{240, 190, 50};
inline constexpr Color SHACKLE{200, 200, 220};
inline constexpr Color SEALED_RED{255, 120, 120};
inline constexpr Color FAR_HUB{255, 140, 60};

// "east", "west", "north", "south"; "far" for any other step.
std::string_view dir_word(wilds::Coord d);

// The road in world tiles: region k's first gate tile, the node of the chunk past the
// gate, the node of region k + 1's centre.
std::array<wilds::Coord, 3> road_points(std::int64_t seed, int k);
// Whether region k's gate is open and the chunk past it not yet explored.
bool needs_marker(const state::GameState& st, int k);

// A five-pointed star: ten corners at r and 0.45 r, the first straight up, clockwise;
// black one pixel lower, then the colour.
void star(Surface& surf, int x, int y, Color color, double r = 6);
void padlock(Surface& surf, int x, int y);

class RoadOpened : public app::Scene {
public:
    RoadOpened(app::App& app, int k, app::Callback then = {});

    static constexpr Rect VIEW{4, 18, 376, 148};
    static constexpr std::string_view SAVE_FAILED = "COULD NOT SAVE - SAVE AGAIN FROM THE MENU";

    struct Spark {
        double x = 0, y = 0;     // world tiles
        double vx = 0, vy = 0;   // tiles per second
        double age = 0;
    };

    int k = 0;
    app::Callback then;
    state::GameState& st;
    std::int64_t seed = 0;
    wilds::WildMapPtr wmap;
    double t = 0;
    std::array<wilds::Coord, 3> pts{};
    std::unordered_set<std::string> explored;
    PointF cam0{}, cam1{};
    std::array<double, 2> lens{};
    int z = 2;
    std::string dirword;
    std::vector<Spark> sparks;
    std::set<std::string> played;
    bool done = false;
    bool save_failed = false;
    std::vector<std::string> sfx_log;   // every effect played, in order

    void enter() override;
    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;

    // Sounds once, the first time t has reached at; true then.
    bool cue(const std::string& name, double at, const std::string& sound);
    PointF camera() const;
    // Where a world tile lands on screen for a camera tile.
    Point screen(PointF cam, double x, double y) const;

private:
    void draw_road(Surface& surf, PointF cam, double u) const;
    void draw_banner(Surface& surf) const;
    void sfx(const std::string& name);
};

}  // namespace zt::new_road
