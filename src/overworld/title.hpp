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
};

}  // namespace zt::title
