#pragma once
// The pause menu over the still overworld, its options overlay, and the medals that
// the menu's info panel and the medal case share.
//
//     app.push(std::make_shared<pause::PauseMenu>(app, overworld));   // no fade
//
// Both overlays are not opaque: the overworld shows beneath and, not being the top
// scene, stands still (its play time too). Screens the menu opens lie above it and
// pop back to it with the same entry highlighted and the same note.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app.hpp"
#include "platform/surface.hpp"

namespace zt::overworld {
class Overworld;
}

namespace zt::pause {

struct MedalInfo {
    std::string_view genre;
    std::string_view leader;   // the first region's leader of that genre
};
// The five medals in genre order.
inline constexpr std::array<MedalInfo, 5> MEDAL_INFO{{
    {"JUMP", "Coach Brick"},
    {"BLAST", "DJ Nova"},
    {"BRAIN", "Prof. Tetra"},
    {"QUEST", "Sir Lance"},
    {"SPOOK", "Madame Gloom"},
}};

inline constexpr Color MEDAL_DIM{60, 56, 84};   // a medal not won, and its info-panel dot

// One medal, (x, y) the top-left of its disc area (the ribbon reaches 10 px above);
// t is the caller's scene time and drives the glint of a won medal.
void draw_medal(Surface& surf, std::string_view genre, int x, int y, bool got, double t = 0.0);

// The whole seconds of a play time, fraction dropped; a value no clock reaches (NaN,
// beyond a billion hours) counts as 0 or the bound rather than overflowing.
long long whole_seconds(double playtime);
// Whole hours and the minutes past them (0 to 59) of a play time.
struct HoursMinutes {
    long long h = 0, mm = 0;
};
HoursMinutes hours_minutes(double playtime);
// "{h}:{mm}" of a play time (h unpadded, mm two digits).
std::string clock_text(double playtime);

// A volume rounded to two decimals and kept within 0..1 (the options' step is
// round2(current + 0.1 * dx)).
double round2(double v);

class PauseMenu : public app::Scene, public std::enable_shared_from_this<PauseMenu> {
public:
    PauseMenu(app::App& app, overworld::Overworld& ow);

    static constexpr std::array<std::string_view, 10> OPTIONS = {
        "DECK", "CARDS", "MAP", "QUESTS", "MEDALS", "ITEMS", "SAVE", "OPTIONS", "TITLE", "CLOSE"};
    static constexpr std::string_view SAVED = "Game saved!";
    static constexpr std::string_view SAVE_FAILED = "Save failed!";
    static constexpr std::string_view TITLE_QUESTION =
        "Return to the title screen? Unsaved progress will be lost.";

    overworld::Overworld& ow;   // handed on to the world map
    int sel = 0;
    std::string note;
    Color note_color{};         // GREEN after a save, RED after a failed one
    std::vector<std::string> sfx_log;   // every effect played, in order (tests listen here)

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;

    // The highlighted entry acts (after its "select").
    void confirm();
    void save();
    void sfx(const std::string& name);
};

class Options : public app::Scene {
public:
    explicit Options(app::App& app);

    static constexpr std::array<std::string_view, 4> ROWS = {"MUSIC", "SOUND FX", "FULLSCREEN (F11)",
                                                             "BACK"};
    static constexpr Rect WIN{92, 50, 200, 96};

    int sel = 0;
    std::vector<std::string> sfx_log;

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;
    void sfx(const std::string& name);
};

}  // namespace zt::pause
