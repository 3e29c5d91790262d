#pragma once
// Apple Picking ("catch"): a basket moved along the ground catches falling apples;
// golden ones are worth more and wormy ones take points away.
#include <optional>
#include <string>
#include <vector>

#include "arcade/minigame.hpp"
#include "shell/gfx.hpp"

namespace zt::minigames {

extern const gfx::Rows APPLE;    // 8x8
extern const gfx::Rows BASKET;   // 22x7

class CatchGame : public MiniGame {
public:
    CatchGame(app::App& app, state::Json job, DoneFn on_done, std::optional<std::uint64_t> seed = std::nullopt);

    enum class Kind { red, gold, worm };
    struct Apple {
        double x = 0, y = 0;   // centre
        double speed = 0;      // downward, pixels per second
        Kind kind = Kind::red;
    };
    struct Pop {
        double x = 0, y = 0;
        std::string text;
        std::optional<Color> color;   // none for a splat
        double age = 0;
    };

    double bx = 192.0;   // the basket's centre x
    std::vector<Apple> apples;
    double spawn = 0.6;
    std::vector<Pop> pops;
    gfx::Image red, gold, worm;
    gfx::Image basket;

    static int points(Kind k);

    void setup() override;
    void play(double dt, inputs::Input& inp) override;
    void draw_game(Surface& surf) override;
    std::string score_text() const override;
};

}  // namespace zt::minigames
