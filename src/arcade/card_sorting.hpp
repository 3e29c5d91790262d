#pragma once
// Card Sorting ("sort"): the card on the conveyor goes into the bin of its genre by
// pushing that bin's direction; a wrong bin jams the line for a moment.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "arcade/minigame.hpp"
#include "shell/inputs.hpp"

namespace zt::minigames {

struct Bin {
    inputs::Action dir;
    std::string_view genre;
    Point pos;   // the bin's centre on the frame
};

// In the order a press is looked for. SPOOK has no bin.
inline constexpr std::array<Bin, 4> BINS{{
    {inputs::Action::up, "JUMP", {192, 46}},
    {inputs::Action::left, "BLAST", {70, 122}},
    {inputs::Action::right, "BRAIN", {314, 122}},
    {inputs::Action::down, "QUEST", {192, 190}},
}};

class SortGame : public MiniGame {
public:
    SortGame(app::App& app, state::Json job, DoneFn on_done, std::optional<std::uint64_t> seed = std::nullopt);

    struct Flight {
        std::string cid;
        PointF from, to;
        double p = 0.0;   // progress 0..1
    };
    struct Flash {
        Color color;
        double secs = 0.0;
    };

    std::vector<std::string> pool;
    int i = 0;                                 // cards sorted so far; indexes the pool
    std::vector<Flight> flying;
    double jam = 0.0;
    double slide = 0.0;
    std::array<std::optional<Flash>, 4> flash{};   // by bin

    const std::string& card() const;
    const std::string& next_card() const;

    void setup() override;
    void play(double dt, inputs::Input& inp) override;
    void draw_game(Surface& surf) override;
    std::string score_text() const override;

private:
    const Surface& scaled_card(const std::string& cid, int w, int h);
    std::map<std::tuple<std::string, int, int>, Surface> scaled_;
};

}  // namespace zt::minigames
