// crew_*.png: the four friends' faces at the dialog's scale 2 on its frame colour and at
// the versus splash's scale 4, their walking looks, and a dialog with each friend.
#include <memory>
#include <string>

#include "overworld/story.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/app.hpp"
#include "shell/chars.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/ui.hpp"
#include "world/world.hpp"
#include "shots.hpp"

using namespace zt;

namespace {
// This clock is installed only around the dialog section, after the faces are drawn.
std::uint64_t fixed_ms() { return 1000; }
}  // namespace

ZT_SHOT(crew) {
    // Four 100-pixel columns behind an 8-pixel margin; in each column the scale-2 portrait sits on
    // a 40x40 blue square, with the first walking frame at 1x and doubled beside it.
    Surface faces(4 * 100 + 8, 100, false);
    faces.fill(Color(40, 36, 60));
    int x = 8;
    for (const story::Friend& f : story::FRIENDS) {
        faces.fill(Color(120, 160, 220), Rect{x, 8, 40, 40});
        faces.blit(story::portrait(f.id, 2), x, 8);
        faces.blit(*chars::frames(story::look(f.id))->down[0], x + 12, 64);
        faces.blit(gfx::scaled(*chars::frames(story::look(f.id))->down[0], 2), x + 50, 60);
        x += 100;
    }
    write_png(scale_by(faces, 3), out_dir + "/crew_faces_2x.png");

    // The 4x portraits get 88-pixel columns.
    Surface big(4 * 88 + 8, 96, false);
    big.fill(Color(40, 36, 60));
    x = 8;
    for (const story::Friend& f : story::FRIENDS) {
        big.blit(story::portrait(f.id, 4), x, 8);
        x += 88;
    }
    write_png(scale_by(big, 2), out_dir + "/crew_faces_4x.png");
    for (const story::Friend& f : story::FRIENDS)
        write_png(scale_by(story::portrait(f.id, 4), 2), out_dir + "/crew_face_" + std::string(f.id) + ".png");

    gfx::set_millis_clock(&fixed_ms);
    app::App app(app::HEADLESS);
    // Full-screen panels form a 2x2 grid with 4-pixel gaps: panel i goes to column i%2 and row
    // i/2.
    Surface sheet(2 * config::W + 4, 2 * config::H + 4, false);
    int panel = 0;
    for (const story::Friend& f : story::FRIENDS) {
        Surface s(config::W, config::H, false);
        gfx::checker(s, s.rect(), Color(60, 120, 70), Color(70, 134, 80), 16);
        // Each dialog shows the first line of the stage at index 1 of that friend's stages.
        const story::Stage& first = story::stages(f.id)[1];
        // The pair maps "name" to KIRO for the dialog's text.
        ui::Dialog d(app, {first.lines.front()}, std::string(f.name), {}, {{"name", "KIRO"}});
        // Setting chars to the page's length shows the whole page at once instead of typing it in.
        d.chars = d.page_chars();
        d.draw(s);
        sheet.blit(s, (panel % 2) * (config::W + 4), (panel / 2) * (config::H + 4));
        ++panel;
    }
    gfx::set_millis_clock(nullptr);
    write_png(scale_by(sheet, 2), out_dir + "/crew_dialogs.png");
}
