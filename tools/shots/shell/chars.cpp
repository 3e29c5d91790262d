// people.png: the player and a dozen looks, each in every facing and frame at 4x
// (down, up, left, right; frames 0..3), with a portrait at the end of the row.
// people_zoom.png: a few looks' standing and stepping views at 8x.
// dialog.png (2x): a friend's dialog with tab and face, a dialog mid-typing, a choice
// with a prompt and a disabled entry, and a YES/NO box, each over a drawn backdrop.
#include <string>
#include <utility>
#include <vector>

#include "shell/app.hpp"
#include "shell/chars.hpp"
#include "shell/config.hpp"
#include "shell/ui.hpp"
#include "shell/gfx.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shots.hpp"

using namespace zt;
using chars::Beard;
using chars::Look;
using chars::Style;

namespace {

// Returns one shared list of names and looks, built on first call and kept for the program's life,
// so every sheet indexes the same looks in the same order: 0 is "player", 2 "long hair", 4 "full
// beard", 9 "long+glasses", 10 "cap+beard" and 13 "grey full" of the fourteen entries.
const std::vector<std::pair<std::string, Look>>& sample_looks() {
    static const std::vector<std::pair<std::string, Look>> looks = {
        {"player", chars::PLAYER_LOOK},
        {"default", Look{}},
        {"long hair", Look{.hair = {230, 190, 90}, .shirt = gfx::C('p'), .pants = gfx::C('B'),
                           .long_hair = true}},
        {"glasses", Look{.hair = {40, 36, 40}, .shirt = gfx::C('g'), .pants = gfx::C('2'),
                         .skin = "tan", .glasses = true, .style = Style::Short}},
        {"full beard", Look{.hair = {44, 30, 24}, .shirt = gfx::C('G'), .pants = gfx::C('N'),
                            .skin = "brown", .beard = Beard::full}},
        {"light beard", Look{.hair = {200, 200, 210}, .shirt = gfx::C('w'), .pants = gfx::C('1'),
                             .beard = Beard::light, .style = Style::Swept}},
        {"cap + long", Look{.hair = {60, 30, 20}, .shirt = gfx::C('y'), .pants = gfx::C('b'),
                            .skin = "dark", .cap = gfx::C('r'), .long_hair = true}},
        {"short", Look{.hair = {20, 20, 24}, .shirt = gfx::C('c'), .pants = gfx::C('1'),
                       .skin = "dark", .style = Style::Short}},
        {"swept", Look{.hair = {236, 120, 40}, .shirt = gfx::C('k'), .pants = gfx::C('P'),
                       .skin = "light", .style = Style::Swept}},
        {"long+glasses", Look{.hair = {120, 40, 140}, .shirt = gfx::C('m'), .pants = gfx::C('M'),
                              .skin = "tan", .long_hair = true, .glasses = true,
                              .style = Style::Swept}},
        {"cap+beard", Look{.hair = {90, 60, 40}, .shirt = gfx::C('O'), .pants = gfx::C('N'),
                           .skin = "brown", .cap = gfx::C('g'), .beard = Beard::full}},
        {"cap+short", Look{.hair = {250, 230, 120}, .shirt = gfx::C('b'), .pants = gfx::C('3'),
                           .cap = gfx::C('p'), .glasses = true,
                           .style = Style::Short}},
        {"beard+swept", Look{.hair = {40, 30, 30}, .shirt = gfx::C('R'), .pants = gfx::C('1'),
                             .skin = "tan", .long_hair = true, .beard = Beard::light,
                             .beard_col = Color(120, 120, 130), .style = Style::Swept}},
        {"grey full", Look{.hair = {210, 210, 220}, .shirt = gfx::C('T'), .pants = gfx::C('d'),
                           .skin = "light", .glasses = true, .beard = Beard::full,
                           .style = Style::Swept}},
    };
    // Callers hold a reference to this static list, so it must not be edited without checking the
    // fixed indices used by people_zoom and backdrop.
    return looks;
}

}  // namespace

ZT_SHOT(people) {
    // Each 16-pixel frame is drawn at 4x, so 64 pixels, and cell adds a 4-pixel gap, giving 68 per
    // frame step and per row before the extra 4 below.
    const int k = 4, cell = 16 * k + 4, label_w = 70;
    const auto& looks = sample_looks();
    // Width fits the label column, sixteen frame cells (four facings of four frames), then 8 + 64
    // + 8 for the portrait and its margins: 70 + 1088 + 80 = 1238 pixels.
    const int w = label_w + 16 * cell + 8 + 64 + 8;
    // With the fourteen sample looks this is 14 * 72 + 8 = 1016 pixels.
    const int h = static_cast<int>(looks.size()) * (cell + 4) + 8;
    Surface sheet(w, h, false);
    sheet.fill(Color(70, 120, 80));
    const char* facings[] = {"down", "up", "left", "right"};
    int y = 6;
    for (const auto& [name, look] : looks) {
        // The name sits 28 pixels down, about halfway down the 64-pixel sprite beside it.
        gfx::text(sheet, name, 4, y + 28, gfx::WHITE, gfx::BLACK);
        auto wf = chars::frames(look);
        int x = label_w;
        for (const char* f : facings) {
            // Walks every frame the look has for this facing, so the row grows with the frame
            // count while the sheet width stays fixed at sixteen cells.
            for (const auto& img : wf->at(f)) {
                // A lighter patch behind each frame shows the full 64-pixel box, so transparent
                // edges of the sprite can be told from the sheet background.
                sheet.fill(Color(96, 150, 104), Rect{x, y, 16 * k, 16 * k});
                sheet.blit(scale_by(*img, k), x, y);
                x += cell;
            }
        }
        // The portrait lands after the last frame cell, 8 pixels further right, on its own blue
        // patch sized to the portrait.
        Surface p = chars::portrait(look, 4);
        sheet.fill(Color(120, 160, 220), Rect{x + 8, y, p.width(), p.height()});
        sheet.blit(p, x + 8, y);
        y += cell + 4;
    }
    write_png(sheet, out_dir + "/people.png");
}

ZT_SHOT(people_zoom) {
    const int k = 8;
    const auto& looks = sample_looks();
    // Only three facings are used here, each with frames 0 and 1, giving the six 132-pixel columns
    // of the sheet.
    const char* facings[] = {"down", "up", "right"};
    Surface sheet(6 * (16 * k + 4), 5 * (16 * k + 4), false);
    sheet.fill(Color(70, 120, 80));
    // Indices into sample_looks: "long hair", "full beard", "long+glasses", "cap+beard" and "grey
    // full", one per row.
    const int pick[] = {2, 4, 9, 10, 13};
    for (int i = 0; i < 5; ++i) {
        auto wf = chars::frames(looks[std::size_t(pick[i])].second);
        int x = 0;
        for (const char* f : facings)
            for (int j = 0; j < 2; ++j) {
                // Indexes frames 0 and 1 directly, so every picked facing needs at least two
                // frames.
                sheet.blit(scale_by(*wf->at(f)[std::size_t(j)], k), x, i * (16 * k + 4));
                x += 16 * k + 4;
            }
    }
    write_png(sheet, out_dir + "/people_zoom.png");
}

namespace {

// A clock that never advances, so anything drawn from the millisecond clock looks the same on
// every run.
std::uint64_t frozen_millis() { return 0; }

// A patch of town: grass, a path and a few people standing about.
void backdrop(Surface& s) {
    // Grass in 16-pixel checks, then a sand-coloured path 32 pixels tall starting 96 pixels down,
    // across the full screen width.
    gfx::checker(s, s.rect(), Color(84, 168, 84), Color(76, 156, 78), 16);
    s.fill(Color(214, 190, 140), Rect{0, 96, config::W, 32});
    const auto& looks = sample_looks();
    const char* facings[] = {"down", "right", "left", "up", "down", "right"};
    for (int i = 0; i < 6; ++i) {
        // Takes every second look (indices 0, 2, 4, 6, 8, 10) and draws frame 0 at 1x, with people
        // 52 pixels apart, alternating between y 60 and y 108 so odd ones stand on the path.
        auto wf = chars::frames(looks[static_cast<std::size_t>(i) * 2].second);
        s.blit(*wf->at(facings[i])[0], 40 + 52 * i, 60 + (i % 2) * 48);
    }
}

}  // namespace

ZT_SHOT(dialog) {
    // The clock is frozen before the app and the dialogs exist, so their drawing reads the fixed
    // time; it is cleared again after the last panel.
    gfx::set_millis_clock(frozen_millis);
    app::App app(app::HEADLESS);
    // The choices only need drawing, so their result callback does nothing.
    auto none = [](std::optional<int>) {};
    // Four screen-sized panels in a 2x2 grid, with a 4-pixel black gap between them.
    Surface sheet(2 * config::W + 4, 2 * config::H + 4, false);
    sheet.fill(Color(0, 0, 0));
    for (int panel = 0; panel < 4; ++panel) {
        Surface s(config::W, config::H, false);
        backdrop(s);
        if (panel == 0) {
            ui::Dialog d(app, {"Hey {name}! I found a holo card in a pack this morning. Want to see if "
                               "your deck can beat mine?"},
                         "Pim", {}, {{"name", "KIRO"}});
            // Setting chars to the whole page shows the text as fully typed; {name} is filled from
            // the map with "KIRO".
            d.chars = d.page_chars();
            d.draw(s);
        } else if (panel == 1) {
            ui::Dialog d(app, {"Welcome to Pixelbrook! The card shop is just up the road, and the "
                               "Champion Dome stands past the fountain."},
                         "Mayor Bell");
            // Stopping at 40 characters shows the dialog partway through typing.
            d.chars = 40;
            d.draw(s);
        } else if (panel == 2) {
            ui::Choice c(app, {"BUY PACK", "BUY DECK", "SELL", "LEAVE"}, none,
                         {.prompt = std::string("What can I get you today?"), .disabled = {1}});
            // Selection on index 2, "SELL", while index 1, "BUY DECK", is drawn disabled.
            c.sel = 2;
            c.draw(s);
        } else {
            ui::Choice c(app, {"YES", "NO"}, none,
                         {.y = config::H - 52 - 36, .prompt = std::string("Want to duel?"), .width = 50});
            c.draw(s);
            // A second, blue-themed menu in the top-left corner shows two choices drawn over the
            // same panel.
            ui::Choice blue(app, {"DECK", "CARDS", "SAVE"}, none, {.x = 12, .y = 12, .theme = "blue"});
            blue.draw(s);
        }
        // Panel 0 goes top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
        sheet.blit(s, (panel % 2) * (config::W + 4), (panel / 2) * (config::H + 4));
    }
    gfx::set_millis_clock(nullptr);
    write_png(scale_by(sheet, 2), out_dir + "/dialog.png");
}
