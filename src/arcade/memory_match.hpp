#pragma once
// Memory Match ("match"): 18 face-down cards on a 6 by 3 grid hide 9 pairs, turned two
// at a time; finding every pair ends the game early and the seconds left are paid.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "arcade/minigame.hpp"

namespace zt::minigames {

class MatchGame : public MiniGame {
public:
    MatchGame(app::App& app, state::Json job, DoneFn on_done, std::optional<std::uint64_t> seed = std::nullopt);

    static constexpr int COLS = 6, ROWS = 3, CW = 48, CH = 58;

    std::vector<std::string> cards;   // the card id of each cell, row by row
    std::set<int> up;                 // face up and not yet matched (at most two)
    std::set<int> matched;
    int cur = 0;                      // the cursor's cell
    double wait = 0.0;                // seconds a wrong pair stays face up
    Surface back;

    // The top-left pixel of the card in cell i.
    static Point cell(int i);
    // The face-up picture of a card, 42x54.
    static Surface face(const std::string& cid);

    void setup() override;
    void play(double dt, inputs::Input& inp) override;
    void draw_game(Surface& surf) override;
    std::string score_text() const override;

private:
    std::map<std::string, Surface> faces_;
};

}  // namespace zt::minigames
