#pragma once
// Opening one booster pack on screen: the sealed pack, the tear, the deal into a row,
// each card lifted to the centre and flipped with effects that grow with rarity (a
// rainbow show for a holo), then a summary of the haul.
//
// The cards are given when the scene is built, before the first frame: leaving early
// or never finishing changes nothing of what was added. Nothing is saved here.
//
//     app.push(std::make_shared<packopen::PackOpen>(app, "pack_base", then), true);
//
// Several packs in a row: push the next pack's scene from `then`, which runs at the
// full cover of this scene's closing fade, so one fade out and in lies between them.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/decks.hpp"
#include "shell/app.hpp"
#include "platform/surface.hpp"

namespace zt::packopen {

inline constexpr Rect PACK_RECT{152, 16, 80, 124};   // centred on the frame's width
inline constexpr int ROW_Y = 152;                     // top of the row of dealt cards
inline constexpr std::array<Color, 6> RAINBOW{{
    {255, 80, 80}, {255, 170, 60}, {255, 236, 80}, {100, 230, 120}, {90, 200, 255}, {170, 110, 255},
}};

// One particle.
struct Spark {
    double x = 0, y = 0;     // pixels
    double vx = 0, vy = 0;   // pixels per second
    double t = 0;            // age in seconds
    double life = 1;         // seconds
    Color col;
    double g = 0;            // gravity, pixels per second squared
    int size = 2;            // side of its square

    // Ages and moves it; whether it still lives.
    bool update(double dt);
};

// The torn-off top strip in flight.
struct Strip {
    double x = 0, y = 0, vx = 0, vy = 0;
    double angle = 0;   // degrees, clockwise on screen
};

class PackOpen : public app::Scene {
public:
    // Opens the pack `kind` (any id; resolved against the state's flags) at once. A
    // given `opened` is used in place of a freshly opened booster (tests and sheets).
    PackOpen(app::App& app, std::string_view kind, app::Callback then = {},
             std::optional<decks::Booster> opened = std::nullopt);

    std::string kind;
    app::Callback then;
    std::string name, set;
    std::vector<std::string> cards;   // display order
    std::vector<bool> foil;           // holo flag of each card
    std::vector<bool> is_new;         // first copy in the collection
    int n = 0;
    std::string stage = "pack";       // "pack", "tear", "deal", "pick", "summary"
    double t = 0, st_t = 0;
    int i = -1;                       // the centre card; -1 until the first lift
    std::vector<bool> revealed;
    std::vector<Spark> sparks;
    double flash = 0;                 // seconds left of the white flash
    std::optional<Strip> strip;
    Color col;                        // the set's colour

    // Every effect name played, in order (the sound check of the tests).
    std::vector<std::string> sfx_log;

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;

    Point row_pos(int k) const;
    void set_stage(std::string s);
    void burst(double x, double y, const std::vector<Color>& colours, int count = 24,
               std::pair<double, double> speed = {40, 140}, std::pair<double, double> life = {0.5, 1.1},
               double g = 60, std::pair<int, int> size = {1, 3});
    void lift_next();
    void reveal();

    bool rare(int k) const;   // rarity "R"
    int revealed_count() const;
    // The pack picture, made on first use and kept.
    const Surface& pack_picture();

private:
    void play(const std::string& sfx);
    void draw_pack(Surface& surf);
    void draw_deal(Surface& surf);
    void draw_row(Surface& surf);
    void draw_centre(Surface& surf);
    void draw_face_up(Surface& surf);
    void draw_summary(Surface& surf);
    void draw_overlays(Surface& surf);
    // A rounded rectangle of colour c at alpha a, blended over surf through the layer.
    void glow(Surface& surf, const Rect& r, Color c, int a, int radius);

    bool torn_ = false;   // the tear's strip, flash and burst have happened
    Surface pack_;        // 80x124, transparent outside the pack's shape
    Surface strip_img_;   // its top 10 rows
    Surface layer_;       // full-frame scratch layer for translucent shapes
    Surface shine_;       // the pack's size, for the sweeping shine
    Surface rays_;        // 140x90, the light rays over the opening
};

}  // namespace zt::packopen
