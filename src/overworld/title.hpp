#pragma once
// The title screen, the first scene of every run, and the new game's name entry.
//
//     app.push(std::make_shared<title::Title>(app));   // at start-up, app.state still none
//
// CONTINUE loads the save and starts the overworld; NEW GAME pushes the NameEntry,
// whose confirm makes a fresh state with the typed name and starts the overworld;
// QUIT ends the frame loop. The title never reads app.state.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/app.hpp"
#include "platform/surface.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::title {

struct Star {
    int x = 0, y = 0;
    int size = 1;   // 1, 2 or 3
};

struct Flyer {
    double x = 0;
    int lane = 0;       // y of its lane
    double speed = 0;   // pixels per second
    std::string card;   // a sprite card id
    double phase = 0;
};

class Title : public app::Scene {
public:
    explicit Title(app::App& app);

    double t = 0.0;   // seconds since created
    int sel = 0;
    std::vector<Star> stars;
    std::vector<Flyer> flyers;
    Surface logo;
    bool has_save = false;            // the save file existed when the title was made
    std::vector<std::string> options;

    // Every effect played, in order (what the tests listen to).
    std::vector<std::string> sfx_log;

    void enter() override;
    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;

    // Makes the state current and resets the stack to the overworld behind a fade.
    void start(state::GameState state);

private:
    void choose(const std::string& option);
    void play(const std::string& name);
};

// One word of the logo: FONT letters with a top-to-bottom gradient per letter (the
// pairs taken in turn), a dark outline and a drop shadow, enlarged by scale.
Surface _word(std::string_view text, const std::vector<std::pair<Color, Color>>& colors, int scale);
// ZEN over TORRA.
Surface make_logo();
// "CONTROLLER: " and the pad's name in capitals, cut to 40 code points.
std::string controller_line(std::string_view pad_name);

class NameEntry : public app::Scene {
public:
    explicit NameEntry(app::App& app);

    static constexpr std::array<std::string_view, 4> GRID = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ-'.!",
                                                             "0123456789"};
    static constexpr std::array<std::string_view, 3> ACTIONS = {"SPACE", "DEL", "OK"};
    static constexpr std::size_t MAX_NAME = 10;   // code points

    std::string name;   // UTF-8
    double t = 0.0;
    int gx = 0, gy = 0;   // the pad cursor; row 4 is the action row

    std::vector<std::string> sfx_log;

    // One character (UTF-8 of one code point).
    void add(const std::string& ch);
    void update(double dt, inputs::Input& inp) override;
    void update_grid(inputs::Input& inp);
    void confirm();
    void draw(Surface& surf) override;

private:
    void play(const std::string& name);
    void erase_last();
    void back_out();
    Surface face3_, face5_;   // the player's portrait at both scales
};

// Whether typed text may enter a name: a letter or decimal digit of any script, or one
// of space, "-", "'", "." and "!".
bool name_char(char32_t cp);
// Whether a font can show it: as its own glyph, its capital, or an accented Latin letter's
// base letter (with or without its mark). The name entry refuses the others.
bool name_shows(char32_t cp);

}  // namespace zt::title
