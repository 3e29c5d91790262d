#pragma once
// Card images, drawn in code from a card's definition and its 16x16 art: the 100x140
// face, the 44x58 field card, backs, the art alone, genre and type icons, cost rows,
// set symbols, the backdrops behind the art, and the animated holo versions.
//
// Every image handed out lives in one process-wide cache for the run and is shared:
// callers copy, scale or blit it and never draw on it. A second request for the same
// key returns the same object. set_symbol and draw_cost draw onto the caller's surface
// each time and cache nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/cards.hpp"
#include "shell/gfx.hpp"
#include "platform/surface.hpp"

namespace zt::cardrender {

using Image = gfx::Image;

inline constexpr int FULL_W = 100;
inline constexpr int FULL_H = 140;
inline constexpr int MINI_W = 44;
inline constexpr int MINI_H = 58;
inline constexpr Color PAPER{252, 246, 228};     // text box
inline constexpr Color PAPER_D{232, 222, 196};   // its dotted dividers and bottom line

// ---- images -------------------------------------------------------------------------

// The card's art on a transparent square of 16 * scale (scale >= 1). An id outside
// the catalogue is one magenta pixel in the middle.
Image art(std::string_view cid, int scale = 1);
// The 100x140 face; with foil set, its holo version for the phase of scene time t.
Image card_face(std::string_view cid, bool foil = false, double t = 0.0);
// The 44x58 field card; with foil set, its holo version for the phase of t.
Image card_mini(std::string_view cid, bool foil = false, double t = 0.0);
// The plain face and field card. Throw std::out_of_range for an id outside the catalogue.
Image full(std::string_view cid);
Image mini_frame(std::string_view cid);
// A card back of any size; the cartridge emblem doubles from 80 px wide.
Image back(int w = MINI_W, int h = MINI_H);
// The 7x7 genre icon of a genre word or "ANY", drawn flat.
Image icon(std::string_view genre);
// The 7x7 type icon of list rows: a cheat or stage mark, else the genre icon itself.
Image list_icon(std::string_view cid);
// The backdrop behind the art (kind "sprite", "bit", "cheat" or "stage").
Image art_bg(std::string_view kind, std::string_view genre, int w, int h);

// ---- drawn each call ----------------------------------------------------------------

// One icon per genre word at x, x + 8, ...; returns x + 8 * count.
int draw_cost(Surface& target, const std::vector<std::string>& cost, int x, int y);
// The 9x9 set symbol with its top-left corner at (x, y).
void set_symbol(Surface& target, std::string_view set_id, int x, int y);
// The rarity mark ("C", "U" or "R") at (x, y).
void rarity_icon(Surface& target, std::string_view rarity, int x, int y);

// ---- holo foil ----------------------------------------------------------------------

inline constexpr int FOIL_PHASES = 16;   // frames of 1/8 s: one cycle is 2 s

// The whole part of 8 t, modulo 16.
int foil_phase(double t);
Image full_foil(std::string_view cid, double t);
Image mini_foil(std::string_view cid, double t);

struct FoilRegion {
    Rect rect;
    double strength = 0.0;   // 0..1
    bool operator==(const FoilRegion&) const = default;
};
inline const std::vector<FoilRegion> FACE_FOIL{{{0, 0, 100, 140}, 0.28}, {{5, 15, 90, 50}, 0.55}};
inline constexpr Point FACE_STAR{87, 3};
inline const std::vector<FoilRegion> MINI_FOIL{{{0, 0, 44, 40}, 0.3}, {{4, 4, 36, 34}, 0.55}};
inline constexpr Point MINI_STAR{2, 1};

// The sheen of one phase, an opaque image; cached per (w, h, phase, regions).
Image foil_overlay(int w, int h, int phase, const std::vector<FoilRegion>& regions);
// The same, computed afresh (for benchmarks).
Surface compute_foil_overlay(int w, int h, int phase, const std::vector<FoilRegion>& regions);
// A copy of plain with the overlay added (alpha untouched) and the cycling star.
Surface foilize(const Surface& plain, int phase, const std::vector<FoilRegion>& regions, Point star);

// ---- the drawing itself, uncached ---------------------------------------------------

// One text drawn on a face: its ink (the bounding box of its drawn pixels, shadow
// included) and the box it must stay in.
struct TextMark {
    std::string text;
    Rect ink;
    Rect box;
};

// Draw a face or field card from any definition, also a made-up one. With marks, every
// text drawn is recorded.
Surface draw_face(const cards::CardDef& def, std::vector<TextMark>* marks = nullptr);
Surface draw_mini(const cards::CardDef& def);
// The backdrop, drawn afresh.
Surface draw_art_bg(std::string_view kind, std::string_view genre, int w, int h);

// The short ability line of a face ("TAKES 10 LESS DAMAGE"); empty without an ability.
std::string ability_short(const cards::CardDef& def);

// ---- optional card pictures ---------------------------------------------------------

// The picture folder/<cid>.png fitted into a square of 16 * scale, or none when the
// file is missing or does not decode. Only consulted while USE_AI_ART is on.
std::optional<Surface> picture_art(const std::string& folder, std::string_view cid, int scale);
// Fits a picture into a transparent square of 16 * scale: nearest scaling by
// 16 * scale / its larger side (sizes rounded halves to even, at least 1), centred.
Surface fit_picture(const Surface& pic, int scale);

}  // namespace zt::cardrender
