// Opening a booster: what the construction gives, the sound and lockout script of one
// opening, the "pick" shortcut, and several packs opened one after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cards/decks.hpp"
#include "collection/packopen.hpp"
#include "shell/app.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"

namespace {

using namespace zt;
using packopen::PackOpen;

constexpr double DT = 1.0 / 60;

// Commons, then a holo common, an uncommon and a rare, in a scrambled pack order; the
// first maze_ghost is the holo one.
decks::Booster mixed_pack() {
    return {{"mothership", "maze_ghost", "barrel_ape", "maze_ghost", "kart_racer", "pixel_snake"}, {1}};
}

struct Harness {
    app::App app{app::HEADLESS};
    Harness() { app.state = std::make_shared<state::GameState>(); }
    state::GameState& st() { return *app.state; }
    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(DT, evs); }
    void wait(double seconds) {
        for (double s = 0; s < seconds; s += DT) frame();
    }
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
    std::shared_ptr<PackOpen> open(std::optional<decks::Booster> b, app::Callback then = {}) {
        auto s = std::make_shared<PackOpen>(app, "pack_base", std::move(then), std::move(b));
        app.push(s);
        return s;
    }
};

TEST(PackOpen, SortsNewMarksAndGivesCardsAtConstruction) {
    Harness h;
    h.st().add_card("kart_racer");
    auto s = h.open(mixed_pack());
    EXPECT_EQ(s->cards, (std::vector<std::string>{"maze_ghost", "kart_racer", "pixel_snake", "maze_ghost",
                                                  "barrel_ape", "mothership"}));
    EXPECT_EQ(s->foil, (std::vector<bool>{false, false, false, true, false, false}));
    // Only the first copy of a card new to the collection is new; an owned one is not.
    EXPECT_EQ(s->is_new, (std::vector<bool>{true, false, true, false, true, true}));
    EXPECT_EQ(h.st().owned("maze_ghost"), 2);
    EXPECT_EQ(h.st().foil_count("maze_ghost"), 1);
    EXPECT_EQ(h.st().owned("kart_racer"), 2);
    EXPECT_EQ(h.st().stats.value_or("foils", -1), 1);
    EXPECT_EQ(s->stage, "pack");
    EXPECT_EQ(s->i, -1);
    EXPECT_EQ(s->row_pos(0).x, 45);
    EXPECT_EQ(s->row_pos(5).x, 295);
}

TEST(PackOpen, SoundsAndLockoutsOfOneOpening) {
    Harness h;
    int calls = 0;
    auto s = h.open(mixed_pack(), [&] { ++calls; });
    h.press(SDLK_z);   // before 0.3 s: ignored
    EXPECT_EQ(s->stage, "pack");
    h.wait(0.3);
    h.press(SDLK_z);
    EXPECT_EQ(s->stage, "tear");
    h.wait(0.4);
    EXPECT_TRUE(s->strip.has_value());
    EXPECT_EQ(s->sparks.size(), 40u);
    EXPECT_GT(s->flash, 0.0);
    h.wait(0.4);
    EXPECT_EQ(s->stage, "deal");
    h.wait(1.3);
    ASSERT_EQ(s->stage, "pick");
    EXPECT_EQ(s->i, 0);
    EXPECT_FALSE(s->strip.has_value());

    const std::vector<std::string> before = s->sfx_log;
    for (int k = 0; k < s->n; ++k) {
        EXPECT_EQ(s->i, k);
        h.press(SDLK_z);   // within 0.25 s of the lift: ignored
        EXPECT_FALSE(s->revealed[std::size_t(k)]);
        h.wait(0.25);
        h.frame({inputs::key_down(SDLK_z)});
        ASSERT_TRUE(s->revealed[std::size_t(k)]);
        const auto born = std::count_if(s->sparks.begin(), s->sparks.end(), [](const auto& p) { return p.t == 0; });
        EXPECT_EQ(born, k < 3 ? 0 : k == 3 ? 46 : k == 4 ? 16 : 40) << k;
        EXPECT_EQ(s->flash > 0, k == 3 || k == 5) << k;   // holo and rare flash
        h.frame({inputs::key_up(SDLK_z)});
        h.press(SDLK_z);   // within 0.45 s of the flip: ignored
        EXPECT_EQ(s->i, k);
        h.wait(0.45);
        h.press(SDLK_z);
    }
    EXPECT_EQ(s->stage, "summary");
    std::vector<std::string> played(s->sfx_log.begin() + std::ptrdiff_t(before.size()), s->sfx_log.end());
    EXPECT_EQ(before, (std::vector<std::string>{"tear", "pack", "whoosh", "whoosh"}));
    EXPECT_EQ(played, (std::vector<std::string>{"draw", "whoosh", "draw", "whoosh", "draw", "status", "holo",
                                                "whoosh", "attach", "status", "rare", "select"}));

    h.press(SDLK_z);   // within 0.4 s of the summary: ignored
    EXPECT_FALSE(h.app.transitioning());
    h.wait(0.4);
    h.press(SDLK_z);
    EXPECT_TRUE(h.app.transitioning());
    h.press(SDLK_z);   // during the fade: nothing more
    h.wait(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(h.app.scenes.empty());
}

TEST(PackOpen, BackInPickRevealsAllWithOneSound) {
    Harness h;
    auto s = h.open(mixed_pack());
    h.wait(0.35);
    h.press(SDLK_z);
    h.wait(2.8);
    ASSERT_EQ(s->stage, "pick");
    const std::size_t sounds = s->sfx_log.size();
    const std::size_t sparks = s->sparks.size();
    h.press(SDLK_x);
    EXPECT_EQ(s->stage, "summary");
    EXPECT_EQ(s->revealed, std::vector<bool>(6, true));
    EXPECT_EQ(std::vector<std::string>(s->sfx_log.begin() + std::ptrdiff_t(sounds), s->sfx_log.end()),
              std::vector<std::string>{"select"});
    EXPECT_LE(s->sparks.size(), sparks);
    EXPECT_EQ(s->flash, 0.0);
}

TEST(PackOpen, UnreleasedPackOpensAsNewestReleased) {
    Harness h;
    auto s = std::make_shared<PackOpen>(h.app, "pack_boss");
    EXPECT_EQ(s->kind, "pack_base");
    EXPECT_EQ(s->name, "Base Set Booster");
    EXPECT_EQ(s->set, "base");
    EXPECT_EQ(s->col, cards::SET_COLOR.at("base"));
    EXPECT_EQ(s->n, 6);
    // The holo count is kept from the first pack on, also when it pulled none.
    EXPECT_TRUE(h.st().stats.contains("foils"));
    auto legacy = std::make_shared<PackOpen>(h.app, "pack_spook", app::Callback{}, mixed_pack());
    EXPECT_EQ(legacy->kind, "pack_base");
}

// The overworld's pack opener, as the game's caller does it.
void open_packs(app::App& app, std::vector<std::string> packs, app::Callback then) {
    if (packs.empty()) {
        if (then) then();
        return;
    }
    const std::string first = decks::resolve(packs.front(), &app.state->flags);
    packs.erase(packs.begin());
    app::App* a = &app;
    app.push(std::make_shared<PackOpen>(app, first, [a, packs, then] { open_packs(*a, packs, then); }), true);
}

TEST(PackOpen, ChainedPacksOpenBehindOneFadeEach) {
    Harness h;
    h.app.push(std::make_shared<app::Scene>(h.app));
    int calls = 0;
    open_packs(h.app, {}, [&] { ++calls; });
    EXPECT_EQ(calls, 1);

    open_packs(h.app, {"pack_base", "pack_mix", "pack_base"}, [&] { ++calls; });
    int fades = 0;
    bool was = false;
    std::vector<const app::Scene*> seen;
    auto step = [&](const std::vector<SDL_Event>& evs = {}) {
        h.frame(evs);
        if (h.app.transitioning() && !was) ++fades;
        was = h.app.transitioning();
        const app::Scene* top = h.app.top().get();
        if (dynamic_cast<const PackOpen*>(top) && (seen.empty() || seen.back() != top)) seen.push_back(top);
    };
    for (int k = 0; k < 3; ++k) {
        for (int f = 0; f < 30; ++f) step();
        step({inputs::key_down(SDLK_z)});
        step({inputs::key_up(SDLK_z)});
        for (int f = 0; f < 160; ++f) step();
        step({inputs::key_down(SDLK_x)});   // flip all
        step({inputs::key_up(SDLK_x)});
        for (int f = 0; f < 30; ++f) step();
        EXPECT_EQ(calls, 1);
        step({inputs::key_down(SDLK_z)});
        step({inputs::key_up(SDLK_z)});
        for (int f = 0; f < 30; ++f) step();
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(fades, 4);   // in on the first, one between each pair, out after the last
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(h.app.scenes.size(), 1u);
}

}  // namespace
