// The furniture shop, driven headless with scripted keys: the stock and its default,
// moving and leaving, refused and completed purchases and what the list shows after.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "key_driver.hpp"
#include "state/furniture.hpp"
#include "overworld/furniture_shop.hpp"
#include "shell/app.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"

using namespace zt;
using furniture_shop::FurnitureShop;

namespace {

// A clock frozen at zero: SetUp installs it so anything timed from gfx's millisecond clock sees no
// time pass, and TearDown passes nullptr in its place after each test.
std::uint64_t fake_ms() { return 0; }

// Gives each test the KeyDriver's app together with its press and frames helpers, so scripted keys
// reach whichever scene is on top.
class ShopTest : public ::testing::Test, public testing_keys::KeyDriver {
protected:
    // Each test starts with the keyboard layout (PAD off) and a fresh GameState, so tokens and
    // owned items begin at that state's defaults.
    void SetUp() override {
        gfx::set_millis_clock(&fake_ms);
        inputs::PAD = false;
        app.state = std::make_shared<state::GameState>();
    }
    void TearDown() override { gfx::set_millis_clock(nullptr); }
    // Pushes two shops. The first is a default shop stored in keep, so the leaving tests have a
    // scene to compare app.top() against. The second is the shop under test. An empty stock gives
    // the default stock, as the first test checks against SHOP_STOCK.
    std::shared_ptr<FurnitureShop> open(const std::vector<std::string_view>& stock = {},
                                        std::string title = "RETRO HOME") {
        keep = std::make_shared<FurnitureShop>(app);   // something to leave to
        app.push(keep);
        auto s = std::make_shared<FurnitureShop>(app, stock, std::move(title));
        app.push(s);
        return s;
    }
    state::GameState& st() { return *app.state; }
    // Pixels of a colour in the price column of visible row k.
    int price_ink(const Surface& s, int k, Color c) {
        int n = 0;
        // Visible rows are 12 pixels apart from y 27, and the band is 9 pixels tall over x
        // 170..194; row 2, for example, covers y 51..59.
        for (int y = 27 + 12 * k; y < 36 + 12 * k; ++y)
            for (int x = 170; x < 195; ++x) n += s.get(x, y) == c;
        return n;
    }
    // The scene under the shop being tested; after a leave finishes, app.top() should be this
    // pointer again.
    std::shared_ptr<FurnitureShop> keep;
};

// The default stock fills 30 rows, and the last one is the leave row. Selecting it and calling fix
// scrolls top to 15, so rows 15..29 are shown. The six-row surf list needs no scrolling.
TEST_F(ShopTest, StockDefaultsToRetroHomeAndOnlyLongListsScroll) {
    auto home = open();
    EXPECT_EQ(home->title, "RETRO HOME");
    EXPECT_EQ(home->items, std::vector<std::string>(furniture::SHOP_STOCK.begin(), furniture::SHOP_STOCK.end()));
    // n counts the stock plus the leave row: on_leave() holds for row 29 here and for row 5 of the
    // six-row surf list.
    EXPECT_EQ(home->lst.n, 30);
    home->lst.sel = 29;
    home->lst.fix();
    EXPECT_TRUE(home->on_leave());
    EXPECT_EQ(home->lst.top, 15);

    auto surf = open(furniture::SURF_STOCK, "SURF SHACK");
    EXPECT_EQ(surf->lst.n, 6);
    EXPECT_EQ(surf->lst.rows().size(), 6u);   // all fit: no scrollbar to show
}

// UP on row 0 stays put without a sound. Seven DOWN presses from row 0 reach the leave row (5)
// after five moves, and the two extra presses make no sound, so exactly five blips are logged.
TEST_F(ShopTest, MovingStopsAtBothEndsSilently) {
    auto s = open(furniture::SURF_STOCK, "SURF SHACK");
    press(SDLK_UP);
    EXPECT_EQ(s->lst.sel, 0);
    EXPECT_TRUE(s->sfx_log.empty());
    for (int i = 0; i < 7; ++i) press(SDLK_DOWN);
    EXPECT_TRUE(s->on_leave());
    EXPECT_EQ(s->sfx_log, std::vector<std::string>(5, "blip"));
}

// B (SDLK_x) leaves from an item row through a transition. A (SDLK_z) on an item the player cannot
// afford only plays "error", and on the leave row it plays "back" and leaves.
TEST_F(ShopTest, BLeavesFromAnyRowAndALeavesOnlyFromLeave) {
    auto s = open(furniture::SURF_STOCK);
    press(SDLK_x);
    EXPECT_TRUE(app.transitioning());
    // Runs the transition long enough to finish, after which the shop is gone and keep is on top.
    frames(30);
    EXPECT_EQ(app.top(), keep);

    auto t = open(furniture::SURF_STOCK);
    st().tokens = 0;
    press(SDLK_z);   // an item row: refused, the shop stays
    EXPECT_EQ(app.top(), t);
    t->lst.sel = 5;
    press(SDLK_z);
    EXPECT_TRUE(app.transitioning());
    frames(30);
    EXPECT_EQ(app.top(), keep);
    EXPECT_EQ(t->sfx_log, (std::vector<std::string>{"error", "back"}));
}

// One token short of the first row's price: the refusal shows a message and an error sound, and it
// never pushes a confirm Choice. The next move clears the message.
TEST_F(ShopTest, TooFewTokensAreRefusedBeforeAnyQuestion) {
    auto s = open();
    // Row 0 of the default stock is the plant, as the prompt in the next test names it.
    st().tokens = furniture::price("plant") - 1;
    press(SDLK_z);
    EXPECT_EQ(app.top(), s);
    EXPECT_EQ(s->msg, "Not enough tokens!");
    EXPECT_EQ(s->sfx_log, std::vector<std::string>{"error"});
    press(SDLK_DOWN);
    EXPECT_EQ(s->msg, "");
}

// An affordable price is drawn green. Spending the last token leaves no green price on any of the
// 15 visible rows, and row 0's price turns gray.
TEST_F(ShopTest, ExactTokensBuyOneCopyAndTheListTurnsGray) {
    auto s = open();
    const int cost = furniture::price("plant");
    st().tokens = cost;
    Surface before(config::W, config::H), after(config::W, config::H);
    s->draw(before);
    EXPECT_GT(price_ink(before, 0, gfx::GREEN), 0);

    press(SDLK_z);
    // The purchase asks first through a ui::Choice pushed above the shop; YES is its first option,
    // so the next z confirms.
    auto q = std::dynamic_pointer_cast<ui::Choice>(app.top());
    ASSERT_TRUE(q);
    // The prompt fixes cost at 60, so tokens drop from 60 to 0.
    EXPECT_EQ(q->prompt, "Buy Potted Plant for 60 tokens?");
    press(SDLK_z);   // YES
    EXPECT_EQ(app.top(), s);
    EXPECT_EQ(st().tokens, 0);
    EXPECT_EQ(st().items.value_or("plant", 0), 1);
    EXPECT_EQ(s->msg, "Bought a Potted Plant! Place it with your PC at home.");
    EXPECT_EQ(s->sfx_log.back(), "buy");
    s->draw(after);
    // With zero tokens nothing is affordable, so no visible row may show green.
    for (int k = 0; k < 15; ++k) EXPECT_EQ(price_ink(after, k, gfx::GREEN), 0) << k;
    EXPECT_GT(price_ink(after, 0, gfx::GRAY), 0);

    // Another copy when the tokens are there again; NO changes nothing.
    st().tokens = 500;
    // The question comes back on row 0, and DOWN then z picks NO, which leaves tokens and copies
    // as they were.
    press(SDLK_z);
    press(SDLK_DOWN);   // onto NO
    press(SDLK_z);
    EXPECT_EQ(st().tokens, 500);
    EXPECT_EQ(st().items.value_or("plant", 0), 1);
    // z opens the question and z picks YES, so a second copy is bought and 500 - 60 = 440 tokens
    // remain.
    press(SDLK_z);
    press(SDLK_z);
    EXPECT_EQ(st().items.value_or("plant", 0), 2);
    EXPECT_EQ(st().tokens, 500 - cost);
}

}  // namespace
