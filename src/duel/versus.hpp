#pragma once
// The versus splash before a duel started in the overworld: both portraits slide in
// over scrolling checkerboards, the names and the goal show, and after 2.6 s (or on
// confirm after 0.5 s) the splash replaces itself by the duel screen behind a black
// fade, handing on its arguments unchanged. It starts the duel's music.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "duel/battle.hpp"
#include "shell/app.hpp"

namespace zt::battle {

class VersusIntro : public app::Scene {
public:
    VersusIntro(app::App& app, Opponent npc, std::vector<std::string> opp_deck, int prizes,
                std::function<void(bool)> on_end, bool leader = false);

    void enter() override;
    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;

    Opponent npc;
    std::vector<std::string> opp_deck;
    int prizes = 3;
    std::function<void(bool)> on_end;   // called later by the duel screen
    bool leader = false;
    double t = 0;
    Surface p1, p2;   // the player's and the opponent's portraits, 80x80

    std::optional<std::string> music_asked;   // the track asked for in enter (tests)
    std::shared_ptr<BattleScene> duel;        // the duel screen once it was asked for
};

}  // namespace zt::battle
