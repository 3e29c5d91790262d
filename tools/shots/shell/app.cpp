/*
 * Renders a title frame, then pushes a second title with a fade and captures it five frames later,
 * then the window icon and the friends' default-scale portraits, each written at 2x, 4x or 3x.
 */
#include <memory>

#include "shell/app.hpp"
#include "overworld/title.hpp"
#include "overworld/story.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shots.hpp"

// The title frame, the same frame halfway through a fade, the window icon and the
// four friends' faces.
ZT_SHOT(app) {
    zt::app::App app(zt::app::HEADLESS);
    app.push(std::make_shared<zt::title::Title>(app));
    app.frame(1.0 / 60);
    zt::write_png(zt::scale_by(app.base, 2), out_dir + "/app_title.png");

    // The second push takes a fade flag and colour, and five 1/60 s frames run before the capture.
    app.push(std::make_shared<zt::title::Title>(app), true, zt::Color(170, 255, 255));
    for (int i = 0; i < 5; ++i) app.frame(1.0 / 60);
    zt::write_png(zt::scale_by(app.base, 2), out_dir + "/app_fade.png");

    zt::write_png(zt::scale_by(zt::app::icon_image(), 4), out_dir + "/app_icon.png");

    // Each portrait gets a 44-pixel slot from x 2.
    zt::Surface faces(4 * 44, 44, true);
    int x = 2;
    for (const auto& f : zt::story::FRIENDS) {
        faces.blit(zt::story::portrait(f.id), x, 2);
        x += 44;
    }
    zt::write_png(zt::scale_by(faces, 3), out_dir + "/app_faces.png");
}
