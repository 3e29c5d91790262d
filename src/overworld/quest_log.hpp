#pragma once
// The pause menu's quest log: every started quest with its area, done ones greyed, and
// the selected one's whole description. The rows are taken once, when the log opens.
//
//     app.push(std::make_shared<quest_log::QuestLog>(app), true);
#include <string>
#include <vector>

#include "overworld/quests.hpp"
#include "shell/app.hpp"
#include "platform/surface.hpp"

namespace zt::quest_log {

// A name wider than max_w pixels in FONT: its first 20 characters and ".".
std::string fit_name(const std::string& name, int max_w = 130);

class QuestLog : public app::Scene {
public:
    explicit QuestLog(app::App& app);

    static constexpr int SHOWN = (184 - 10) / 22;   // entries that fit the list window

    std::vector<quests::QuestLogEntry> entries;
    int sel = 0;
    double t = 0;   // seconds since opening
    std::vector<std::string> sfx_log;

    // The first entry shown: the selection kept fourth where the list allows.
    int first_shown() const;

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;
    void sfx(const std::string& name);
};

}  // namespace zt::quest_log
