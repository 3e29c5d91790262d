// The trade screen driven headless: browsing, refusals, the question, the trade, closing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/trade_scene.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"

namespace {

using namespace zt;
using trade::TradeOffer;
using trade::TradeScene;

constexpr double DT = 1.0 / 60;

// The harness owns 3 kart_racer, 2 of them in the deck, so KART takes 1 deck copy. It owns 1
// potion, so ELF is refused. It owns 4 puff_ball, 3 of them in the deck, so PUFF takes 2 deck
// copies.
const TradeOffer KART{{{"kart_racer", 2}}, "dino_pal", false};           // uncommon
const TradeOffer ELF{{{"sword_elf", 1}, {"potion", 2}}, "healer_cleric", false};   // rare
const TradeOffer PUFF{{{"puff_ball", 3}}, "puff_ball", true};           // holo upgrade

struct Harness {
    app::App app{app::HEADLESS};
    std::shared_ptr<TradeScene> scene;
    // scene_gone_at_done records whether the scene was already off the stack when on_done ran.
    std::vector<std::optional<int>> done;   // each on_done call
    bool scene_gone_at_done = false;

    explicit Harness(std::vector<TradeOffer> offers, bool callback = true) {
        app.state = std::make_shared<state::GameState>();
        app.state->add_card("kart_racer", 3);
        app.state->add_card("sword_elf", 1);
        app.state->add_card("potion", 1);
        app.state->add_card("puff_ball", 4);
        app.state->deck = {"kart_racer", "kart_racer", "puff_ball", "puff_ball", "puff_ball"};
        trade::DoneFn cb;
        if (callback)
            cb = [this](std::optional<int> i) {
                done.push_back(i);
                scene_gone_at_done = std::find(app.scenes.begin(), app.scenes.end(), scene) == app.scenes.end();
            };
        scene = std::make_shared<TradeScene>(app, "Sal", std::move(offers), cb, "SWAP MEET");
        app.push(scene);
        // One frame is drawn at once so that app.base holds the rendered screen before any pixel
        // checks.
        frame();
    }
    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(DT, evs); }
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
    void idle(double seconds) {
        for (double s = 0; s < seconds; s += DT) frame();
    }
    // The result is null whenever the top scene is not a Choice question.
    ui::Choice* question() const { return dynamic_cast<ui::Choice*>(app.top().get()); }
    std::string last_sfx() const { return scene->sfx_log.empty() ? "" : scene->sfx_log.back(); }
};

// The scan covers x from r.x to r.x + r.w - 1 and y from r.y to r.y + r.h - 1.
bool any_pixel(const Surface& s, const Rect& r, Color c) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (s.get(x, y) == c) return true;
    return false;
}
// Whether the header's right half holds white ink (the offer counter).
bool counter_shown(const Surface& s) { return any_pixel(s, {250, 11, 120, 5}, gfx::WHITE); }

TEST(TradeScene, BrowsingWrapsAndASingleOfferStays) {
    Harness h({KART, ELF, PUFF});
    EXPECT_TRUE(counter_shown(h.app.base));
    // The first chevron at rest: a (0, 0, 0) edge around a yellow inside; the hint in BLACK.
    EXPECT_EQ(h.app.base.get(186, 100), (Color{0, 0, 0}));
    EXPECT_EQ(h.app.base.get(188, 100), gfx::YELLOW);
    EXPECT_TRUE(any_pixel(h.app.base, {14, 188, 100, 8}, gfx::BLACK));
    h.press(SDLK_LEFT);
    EXPECT_EQ(h.scene->sel, 2);
    EXPECT_EQ(h.last_sfx(), "blip");
    h.press(SDLK_DOWN);
    EXPECT_EQ(h.scene->sel, 0);
    h.press(SDLK_RIGHT);
    EXPECT_EQ(h.scene->offer(), ELF);

    // With a single offer, browsing keeps sel at 0, plays no sound and shows no counter.
    Harness one({KART});
    one.press(SDLK_RIGHT);
    one.press(SDLK_UP);
    EXPECT_EQ(one.scene->sel, 0);
    EXPECT_TRUE(one.scene->sfx_log.empty());
    EXPECT_FALSE(counter_shown(one.app.base));
}

TEST(TradeScene, OfferShortOfCopiesIsRefusedBeforeTheQuestion) {
    Harness h({ELF, KART});   // one potion of two
    const std::string before = h.app.state->to_text();
    // A short offer is refused without any question. The scene shows REFUSED in red, with a gray
    // hint below, plays "error" and leaves the state untouched.
    h.press(SDLK_z);
    EXPECT_EQ(h.app.top(), h.scene);
    EXPECT_EQ(h.scene->msg, trade::REFUSED);
    EXPECT_EQ(h.last_sfx(), "error");
    EXPECT_EQ(h.app.state->to_text(), before);
    EXPECT_TRUE(any_pixel(h.app.base, {14, 188, 200, 8}, gfx::RED));
    EXPECT_TRUE(any_pixel(h.app.base, {14, 200, 200, 5}, gfx::GRAY));   // how to get copies
    // Browsing clears the refusal message.
    h.press(SDLK_RIGHT);
    EXPECT_EQ(h.scene->msg, "");
}

TEST(TradeScene, QuestionNamesTheCopiesTakenFromTheDeck) {
    Harness h({KART, PUFF});
    // The count comes from the copies the offer takes out of the deck, with "card" for one and
    // "cards" for more, and the clause disappears once the deck is empty.
    EXPECT_EQ(h.scene->question(), "Make this trade? 1 card will be taken out of your deck.");
    h.scene->sel = 1;
    EXPECT_EQ(h.scene->question(), "Make this trade? 2 cards will be taken out of your deck.");
    h.app.state->deck.clear();
    EXPECT_EQ(h.scene->question(), "Make this trade?");
    h.press(SDLK_z);
    ASSERT_NE(h.question(), nullptr);
    // The prompt reflects the cleared deck, so it is built when the question opens.
    EXPECT_EQ(h.question()->prompt, "Make this trade?");
    h.press(SDLK_x);   // NO
    EXPECT_EQ(h.app.top(), h.scene);
    EXPECT_FALSE(h.scene->traded);
    EXPECT_EQ(h.app.state->owned("puff_ball"), 4);
}

TEST(TradeScene, TradeThenWaitThenCloseReportsTheOffer) {
    Harness h({KART, PUFF});
    h.press(SDLK_RIGHT);
    h.press(SDLK_z);
    ASSERT_NE(h.question(), nullptr);
    h.press(SDLK_z);   // YES
    EXPECT_EQ(h.app.top(), h.scene);
    // traded holds the offer's index, 1. Afterwards puff_ball is 4 - 3 + 1 = 2 owned with 1 holo,
    // and the deck drops from 5 cards to 3.
    EXPECT_EQ(h.scene->traded, 1);
    EXPECT_EQ(h.last_sfx(), "holo");
    EXPECT_EQ(h.scene->sparks.size(), std::size_t(trade::SPARKS));
    EXPECT_EQ(h.app.state->owned("puff_ball"), 2);
    EXPECT_EQ(h.app.state->foil_count("puff_ball"), 1);
    EXPECT_EQ(h.app.state->deck.size(), 3u);

    // No browsing, no second trade, and no closing within the first 1.2 seconds.
    h.press(SDLK_LEFT);
    h.press(SDLK_z);
    h.press(SDLK_x);
    EXPECT_EQ(h.scene->sel, 1);
    EXPECT_EQ(h.app.top(), h.scene);
    EXPECT_TRUE(h.done.empty());
    // After 0.9 s of idling the sparks have died out, yet a confirm is still ignored. It only
    // closes the screen once a further 0.2 s have passed.
    h.idle(0.9);
    EXPECT_TRUE(h.scene->sparks.empty());
    EXPECT_EQ(h.app.state->stats.value_or("trades", 0), 1);

    h.press(SDLK_z);
    EXPECT_TRUE(h.done.empty());
    EXPECT_FALSE(h.app.transitioning());
    h.idle(0.2);
    h.press(SDLK_z);
    // The close runs through a fade, and on_done receives the traded index only after the scene
    // has left the stack.
    h.idle(0.5);
    ASSERT_EQ(h.done.size(), 1u);
    EXPECT_EQ(h.done[0], 1);
    EXPECT_TRUE(h.scene_gone_at_done);
    EXPECT_TRUE(h.app.scenes.empty());
}

TEST(TradeScene, SoundOfTheReceivedCard) {
    for (const auto& [o, sound] : std::vector<std::pair<TradeOffer, std::string>>{
             {KART, "buy"}, {PUFF, "holo"}, {{{{"kart_racer", 1}}, "healer_cleric", false}, "rare"}}) {
        Harness h({o});
        // make_trade skips the question. The sound follows the received card: "buy" for the
        // uncommon, "holo" for the upgrade and "rare" for the rare.
        h.scene->make_trade();
        EXPECT_EQ(h.last_sfx(), sound) << o.get;
    }
}

TEST(TradeScene, StateChangedUnderTheQuestionIsRefused) {
    Harness h({KART});
    h.press(SDLK_z);
    ASSERT_NE(h.question(), nullptr);
    // With 2 of the 3 copies removed, only 1 is left for a give of 2, so YES re-checks the trade
    // and refuses it without starting the done timer or sparks.
    h.app.state->remove_card("kart_racer", 2);
    const std::string before = h.app.state->to_text();
    h.press(SDLK_z);
    EXPECT_EQ(h.app.top(), h.scene);
    EXPECT_EQ(h.scene->msg, trade::REFUSED);
    EXPECT_EQ(h.last_sfx(), "error");
    EXPECT_FALSE(h.scene->traded);
    EXPECT_FALSE(h.scene->done_t);
    EXPECT_TRUE(h.scene->sparks.empty());
    EXPECT_EQ(h.app.state->to_text(), before);
}

TEST(TradeScene, LeavingWithoutTradeCallsBackWithNone) {
    Harness h({KART});
    // Backing out plays "back", and after the fade on_done receives nullopt.
    h.press(SDLK_x);
    EXPECT_EQ(h.last_sfx(), "back");
    h.idle(0.5);
    ASSERT_EQ(h.done.size(), 1u);
    EXPECT_EQ(h.done[0], std::nullopt);
    EXPECT_TRUE(h.app.scenes.empty());

    // Back and confirm in one frame: the screen leaves and asks nothing.
    Harness both({KART});
    // When back and confirm arrive in one frame, back wins and no question opens.
    both.frame({inputs::key_down(SDLK_x), inputs::key_down(SDLK_z)});
    EXPECT_EQ(both.app.top(), both.scene);
    both.idle(0.5);
    ASSERT_EQ(both.done.size(), 1u);
    EXPECT_EQ(both.done[0], std::nullopt);
    EXPECT_TRUE(both.app.scenes.empty());

    // Without a callback, backing out still closes the screen.
    Harness quiet({KART}, false);
    quiet.press(SDLK_x);
    quiet.idle(0.5);
    EXPECT_TRUE(quiet.app.scenes.empty());
}

TEST(TradeScene, NeedsAnOffer) {
    app::App app{app::HEADLESS};
    // Constructing the screen with an empty offer list throws std::invalid_argument.
    EXPECT_THROW(TradeScene(app, "Sal", {}), std::invalid_argument);
}

}  // namespace
