// The pause menu's item list and quest log, driven headless with scripted keys: the
// owned items in catalogue order with their placed counts, the quest rows with the
// selection kept in the middle, and wrapping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "key_driver.hpp"
#include "overworld/item_list.hpp"
#include "overworld/quest_log.hpp"
#include "shell/app.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"

using namespace zt;
using item_list::ItemList;
using quest_log::QuestLog;

namespace {

// A clock frozen at zero, installed by SetUp and replaced with nullptr by TearDown.
std::uint64_t fake_ms() { return 0; }

// Each Harness owns its own app and a fresh GameState, so the loop below starts every pass clean.
// open<S> builds screen S from the app and pushes it.
struct Harness : testing_keys::KeyDriver {
    Harness() {
        inputs::PAD = false;
        app.state = std::make_shared<state::GameState>();
    }
    state::GameState& st() { return *app.state; }
    template <class S> std::shared_ptr<S> open() {
        auto s = std::make_shared<S>(app);
        app.push(s);
        return s;
    }
};

// The fixture only freezes the clock; each test builds the Harness objects it needs.
class ItemScreens : public ::testing::Test {
protected:
    void SetUp() override { gfx::set_millis_clock(&fake_ms); }
    void TearDown() override { gfx::set_millis_clock(nullptr); }
};

// ---- the item list -------------------------------------------------------------------

TEST_F(ItemScreens, OwnedItemsInCatalogueOrderWithoutEmptyEntries) {
    // Items are added as table, bed, then golden_cart, yet they come back as bed, table,
    // golden_cart, which is catalogue order. The plant set to 0 is left out.
    state::GameState st;
    st.add_item("table");
    st.add_item("bed", 2);
    st.items.set("plant", 0);   // every copy sold or never had
    st.add_item("golden_cart");
    EXPECT_EQ(item_list::owned_ids(st), (std::vector<std::string>{"bed", "table", "golden_cart"}));
}

// Both keys run the same checks. With two rows, UP on row 0 and the second DOWN on row 1 are
// silent, so exactly one blip is logged and there is no wrap.
TEST_F(ItemScreens, ItemListMovesWithoutWrappingAndLeavesOnEitherButton) {
    for (SDL_Keycode leave : {SDLK_x, SDLK_z}) {
        Harness h;
        h.st().add_item("bed");
        h.st().add_item("plant");
        auto keep = h.open<ItemList>();
        auto l = h.open<ItemList>();
        h.press(SDLK_UP);
        EXPECT_EQ(l->lst.sel, 0);
        h.press(SDLK_DOWN);
        h.press(SDLK_DOWN);
        EXPECT_EQ(l->lst.sel, 1);
        EXPECT_EQ(l->sfx_log, std::vector<std::string>{"blip"});
        h.press(leave);
        EXPECT_TRUE(h.app.transitioning());
        h.frames(30);
        EXPECT_EQ(h.app.top(), keep);
        EXPECT_EQ(l->sfx_log.back(), "back");
    }
}

// An empty list ignores DOWN and draws no selection bar. With two owned kinds, row 0's bar is
// drawn, row 1 has none, and the couch's picture changes more than 200 pixels of the preview pane
// compared with the empty drawing.
TEST_F(ItemScreens, ItemListShowsTheSelectionAndThePreviewOnlyWithItems) {
    Harness h;
    auto empty = h.open<ItemList>();
    h.press(SDLK_DOWN);   // nothing to move over
    EXPECT_TRUE(empty->sfx_log.empty());
    Surface bare(config::W, config::H), s(config::W, config::H);
    empty->draw(bare);
    EXPECT_NE(bare.get(12, 26), Color(200, 240, 200));   // no bar without rows
    h.app.pop();

    h.st().add_item("crt_tv");
    h.st().add_item("couch", 2);
    h.st().house.push_back({"couch", 3, 4});
    auto l = h.open<ItemList>();
    ASSERT_EQ(l->ids, (std::vector<std::string>{"couch", "crt_tv"}));
    l->t = empty->t;
    l->draw(s);
    EXPECT_EQ(s.get(12, 26), Color(200, 240, 200));   // row 0's bar from (10, 25)
    EXPECT_NE(s.get(12, 38), Color(200, 240, 200));
    // Compares the pane, x 230..361 and y 26..109, against the empty list's drawing.
    int changed = 0;   // the couch's picture lands in the pane
    for (int y = 26; y < 110; ++y)
        for (int x = 230; x < 362; ++x) changed += s.get(x, y) != bare.get(x, y);
    EXPECT_GT(changed, 200);
    // One of the two owned couches is placed in the house.
    EXPECT_EQ(h.st().placed_count("couch"), 1);
}

// ---- the quest log -------------------------------------------------------------------

TEST_F(ItemScreens, TheFirstRowShownKeepsTheSelectionFourthWhereItCan) {
    Harness h;
    auto q = h.open<QuestLog>();
    EXPECT_EQ(QuestLog::SHOWN, 7);
    q->entries.assign(10, quests::QuestLogEntry{"Q", "Area", "active", "Do it."});
    const std::vector<int> want = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
    for (int sel = 0; sel < 10; ++sel) {
        q->sel = sel;
        EXPECT_EQ(q->first_shown(), want[std::size_t(sel)]) << sel;
    }
    q->entries.resize(3);
    q->sel = 2;
    EXPECT_EQ(q->first_shown(), 0);
}

// An empty log ignores DOWN without a sound and still draws. Two quests give two entries, with
// "Lucky Card" first. Entries are read when the log opens and not refreshed later. UP from row 0
// wraps to row 1, DOWN wraps back to row 0, and z leaves.
TEST_F(ItemScreens, QuestLogWrapsBothWaysAndStaysPutWhenEmpty) {
    Harness h;
    auto empty = h.open<QuestLog>();
    EXPECT_TRUE(empty->entries.empty());   // a new game
    h.press(SDLK_DOWN);
    EXPECT_EQ(empty->sel, 0);
    EXPECT_TRUE(empty->sfx_log.empty());
    Surface s(config::W, config::H);
    empty->draw(s);   // the empty text, no row, no crash
    h.app.pop();

    h.st().quests.set("pizza", "active");
    h.st().quests.set("lucky_card", "done");
    auto q = h.open<QuestLog>();
    ASSERT_EQ(q->entries.size(), 2u);
    EXPECT_EQ(q->entries[0].name, "Lucky Card");
    h.st().quests.set("collector", "active");   // opened already: not refreshed
    EXPECT_EQ(q->entries.size(), 2u);
    h.press(SDLK_UP);
    EXPECT_EQ(q->sel, 1);
    h.press(SDLK_DOWN);
    EXPECT_EQ(q->sel, 0);
    EXPECT_EQ(q->sfx_log, (std::vector<std::string>{"blip", "blip"}));
    q->draw(s);
    EXPECT_EQ(s.get(12, 31), Color(60, 70, 150));   // the selection bar of row 0 at y 33
    h.press(SDLK_z);
    EXPECT_TRUE(h.app.transitioning());
    EXPECT_EQ(q->sfx_log.back(), "back");
}

// Names wider than 130 pixels are cut and end with ".". Both cuts shown keep 20 code points:
// "Showdown at Whisperi" is 20 letters, and the two-byte string is cut at 40 bytes, which is 20
// code points.
TEST_F(ItemScreens, LongNamesAreCutInTheList) {
    EXPECT_EQ(quest_log::fit_name("Lucky Card"), "Lucky Card");
    const std::string longer = "Showdown at Whispering Hollow Crossing";
    ASSERT_GT(gfx::FONT.width(longer), 130);
    EXPECT_EQ(quest_log::fit_name(longer), "Showdown at Whisperi.");
    // Code points, not bytes: a letter of two bytes is never split.
    const std::string accents = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    EXPECT_EQ(quest_log::fit_name(accents), accents.substr(0, 40) + ".");
}

}  // namespace
