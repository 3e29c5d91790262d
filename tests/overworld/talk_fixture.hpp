#pragma once
// A headless overworld for conversation tests: a fresh state on a map, scripted key
// presses, and reading or closing the overlays on top the way they close themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/decks.hpp"
#include "overworld/overworld.hpp"
#include "shell/app.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "world/world.hpp"

namespace talk_fixture {

using namespace zt;
using Pages = std::vector<std::string>;
inline constexpr double DT = 1.0 / 60;

class TalkFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { world::load(); }

    // A state on map at (x, y); with intro, past the first morning and holding a deck.
    void start(const std::string& map, int x, int y, const std::string& facing = "down", bool intro = true) {
        auto st = std::make_shared<state::GameState>();
        st->map = map, st->x = x, st->y = y, st->facing = facing;
        st->world_seed = 20261215;   // one world every run; a new state draws its own
        if (intro) {
            st->deck = decks::STARTERS.at("jump").cards;
            st->flags.insert("intro");
        }
        app.state = st;
        ow = std::make_shared<overworld::Overworld>(app);
        app.push(ow);
    }
    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(DT, evs); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void press(SDL_Keycode k = SDLK_z) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
    template <class S> std::shared_ptr<S> top() const { return std::dynamic_pointer_cast<S>(app.top()); }

    // The top dialog's pages as written (display lines joined again).
    Pages said() const {
        Pages out;
        if (auto d = top<ui::Dialog>())
            for (const auto& page : d->pages) {
                std::string s;
                for (const std::string& line : page) s += (s.empty() ? "" : " ") + line;
                out.push_back(s);
            }
        return out;
    }
    // Closes the top dialog the way its last page does: popped, then its callback.
    void close() {
        auto d = top<ui::Dialog>();
        ASSERT_TRUE(d);
        app.pop();
        if (d->on_done) d->on_done();
    }
    // Picks an option of the top choice (none: backed out), as the choice does.
    void choose(std::optional<int> i) {
        auto c = top<ui::Choice>();
        ASSERT_TRUE(c);
        app.pop();
        c->on_choose(i);
    }
    // Presses through dialogs until something else is on top.
    void read_all() {
        for (int i = 0; i < 200 && top<ui::Dialog>(); ++i) press();
    }
    int count(const std::string& sfx) const {
        return int(std::count(ow->sfx_log.begin(), ow->sfx_log.end(), sfx));
    }
    state::GameState& st() { return *app.state; }

    app::App app{app::HEADLESS};
    std::shared_ptr<overworld::Overworld> ow;
};

}  // namespace talk_fixture
