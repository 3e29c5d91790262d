#pragma once
// People: the 16x16 walk-sprite templates, a person's Look, the shaded walking
// frames cached per look, and an enlarged front-view portrait.
//
//     using namespace zt::chars;
//     const Look BAKER{.hair = {230, 220, 200}, .shirt = gfx::C('w'), .skin = "tan",
//                      .beard = Beard::full};
//     auto wf = frames(BAKER);                  // shared, built once per look
//     surf.blit(*wf->at("left")[1], x, y);
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "shell/gfx.hpp"
#include "platform/surface.hpp"

namespace zt::chars {

// ---- templates (rows of palette letters, 16x16; the caps 16x6) -------------------
// "0" outline, "H" hair, "s" skin, "k" blush, "T" shirt, "L" pants, "F" shoes,
// "C" cap, "G" glasses, "B" beard.
extern const gfx::Rows DOWN;
extern const gfx::Rows DOWN_STEP;
extern const gfx::Rows UP;
extern const gfx::Rows UP_STEP;
extern const gfx::Rows SIDE;        // facing right
extern const gfx::Rows SIDE_STEP;
extern const gfx::Rows CAP_DOWN;    // rows 0..5 of the front and back views under a cap
extern const gfx::Rows CAP_SIDE;    // rows 0..5 of the side view under a cap

// ---- skins ----------------------------------------------------------------------

struct SkinDef {
    std::string_view name;
    Color color;
};
inline constexpr std::array<SkinDef, 4> SKINS{{
    {"light", {255, 214, 170}},
    {"tan",   {232, 176, 120}},
    {"brown", {176, 112, 70}},
    {"dark",  {120, 74, 46}},
}};

// A skin colour, given as a SKINS name or as a colour. An unknown name throws
// std::invalid_argument.
struct Skin {
    Color color;
    constexpr Skin(Color c) : color(c) {}
    constexpr Skin(std::string_view name) : color(named(name)) {}
    constexpr Skin(const char* name) : Skin(std::string_view(name)) {}
    constexpr bool operator==(const Skin&) const = default;

    static constexpr Color named(std::string_view name) {
        for (const auto& s : SKINS)
            if (s.name == name) return s.color;
        throw std::invalid_argument("unknown skin");
    }
};

// ---- looks ------------------------------------------------------------------------

enum class Beard { none, full, light };
enum class Style { none, Short, Swept };

// A person's appearance. Fields in this order, so designated initialisers work;
// equal looks are one cache entry (every field counts).
struct Look {
    Color hair{110, 60, 30};
    Color shirt{236, 50, 66};           // PAL "r"
    Color pants{44, 112, 240};          // PAL "b"
    Skin skin = "light";
    std::optional<Color> cap = std::nullopt;        // none: no cap
    Color shoes{40, 30, 40};
    bool long_hair = false;             // ignored under a cap
    bool glasses = false;
    Beard beard = Beard::none;
    std::optional<Color> beard_col = std::nullopt;  // none: darken(hair, 0.9)
    Style style = Style::none;

    constexpr bool operator==(const Look&) const = default;
};

struct LookHash {
    std::size_t operator()(const Look& look) const;
};

// Shirt PAL "o", cap PAL "b".
inline constexpr Look PLAYER_LOOK{
    .hair = {90, 50, 30}, .shirt = {255, 142, 40}, .pants = {50, 70, 160}, .skin = "light",
    .cap = Color{44, 112, 240}};

// The letter -> colour map a look draws with (PAL plus the person's letters).
gfx::Palette look_palette(const Look& look);

// The six edited templates of a look, before shading: front, front step, back,
// back step, side, side step.
std::array<gfx::Rows, 6> look_rows(const Look& look);

// ---- frames -------------------------------------------------------------------------

using Frames4 = std::array<gfx::Image, 4>;   // walking order, 16x16 with alpha

struct WalkFrames {
    Frames4 down, up, left, right;
    // "down", "up", "left" or "right"; anything else throws std::out_of_range.
    const Frames4& at(std::string_view facing) const;
};

// The look's walking frames, built on its first request and shared after that.
std::shared_ptr<const WalkFrames> frames(const Look& look);

// Frame 0 of "down" enlarged `scale` times, nearest neighbour; a new image per call.
Surface portrait(const Look& look, int scale = 4);

}  // namespace zt::chars
