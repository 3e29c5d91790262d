#pragma once
// The title screen: the first scene of every run.
#include "shell/app.hpp"

namespace zt::title {

class Title : public app::Scene {
public:
    explicit Title(app::App& app);

    void enter() override;
    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;

    double t = 0.0;   // seconds since entering
    int sel = 0;      // index into OPTIONS

    static constexpr const char* OPTIONS[] = {"NEW GAME", "QUIT"};

    // A fresh state with the first starter deck, and the stack reset to the overworld.
    void new_game();
};

}  // namespace zt::title
