// The deck builder, driven headless with scripted keys: lists and filters, refusals,
// the fill, the cursor, the status, the write-back and leaving with an illegal deck,
// and probes of the drawn frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/decks.hpp"
#include "collection/deckbuild.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "platform/mathx.hpp"
#include "state/state.hpp"

namespace {

using namespace zt;
using deckbuild::DeckBuilder;

// Drives the deck builder scene headless through a small harness that installs a game state,
// pushes the scene and runs whole frames of scripted key events, input update, step and present.
// Tests read the scene's public lists, cursors, toast, sound log and status directly, and sample
// pixels of the drawn base surface. Most tests build their own state with a chosen deck and owned
// cards; the rest start from a starter. inputs::PAD is a global flag, so the harness clears it and
// the one test that sets it restores it. Each frame advances time by DT, one sixtieth of a second.
constexpr double DT = 1.0 / 60;

// The state right after taking a starter: its deck, its cards and the three extra cheats.
std::shared_ptr<state::GameState> after_starter(const std::string& key = "jump") {
    // Each starter card is added to the collection once per deck copy, so owned counts equal deck
    // copies, plus one more for each of the three cheats: a starter with two potions owns three.
    auto st = std::make_shared<state::GameState>();
    st->starter = key;
    st->deck = decks::STARTERS.at(key).cards;
    for (const auto& cid : st->deck) st->add_card(cid);
    for (const char* cid : {"speed_run", "potion", "warp_pipe"}) st->add_card(cid);
    return st;
}

// Returns n copies of one id, for building decks by count.
std::vector<std::string> repeat(const std::string& cid, int n) { return std::vector<std::string>(std::size_t(n), cid); }

// Joins the parts in the order given, keeping duplicates.
std::vector<std::string> cat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Owns a headless app with the deck builder on top of its scene stack; one harness per state.
struct Harness {
    app::App app{app::HEADLESS};
    std::shared_ptr<DeckBuilder> scene;

    explicit Harness(std::shared_ptr<state::GameState> st = after_starter()) {
        // The pad flag is global and changes which button glyphs are drawn, so every harness
        // starts on the keyboard.
        inputs::PAD = false;
        // The state goes in before the scene is built: tests read the scene's totals and rows
        // straight after construction, with no frame run.
        app.state = std::move(st);
        scene = std::make_shared<DeckBuilder>(app);
        app.push(scene);
    }
    // Events must be handled between begin_frame and update for them to count as pressed this
    // frame; present then draws into app.base for the pixel probes.
    void frame(const std::vector<SDL_Event>& evs = {}) {
        app.input.begin_frame();
        for (const auto& e : evs) app.input.handle(e);
        app.input.update(DT);
        app.step(DT);
        app.present();
    }
    // A press costs two frames, down then up, so any timer started by the key has already run one
    // DT when the call returns.
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // An empty string stands for no toast, so tests can compare against "" without a null check.
    std::string toast() const { return scene->toast ? scene->toast->text : ""; }
    std::string last_sfx() const { return scene->sfx_log.empty() ? "" : scene->sfx_log.back(); }
    // Selects a card in the collection under the current filter.
    void pick(const std::string& cid) {
        scene->focus = "col";
        // Scans the whole filtered list and keeps the last match; if the card is not under the
        // current filter the assert stops the test.
        for (int i = 0; i < int(scene->col_list.size()); ++i)
            if (scene->col_list[std::size_t(i)] == cid) scene->col.sel = i;
        ASSERT_EQ(scene->current(), cid);
    }
    // The selected deck card, by id.
    void pick_deck(const std::string& cid) {
        scene->focus = "deck";
        // dk.sel indexes card_rows, which holds the positions of card rows in rows with the
        // headers left out.
        for (int i = 0; i < int(scene->card_rows.size()); ++i)
            if (scene->rows[std::size_t(scene->card_rows[std::size_t(i)])].text == cid) scene->dk.sel = i;
        ASSERT_EQ(scene->current(), cid);
    }
    std::vector<std::string> deck_ids() const {
        std::vector<std::string> out;
        // Card ids in the order the deck list shows them, headers skipped.
        for (int r : scene->card_rows) out.push_back(scene->rows[std::size_t(r)].text);
        return out;
    }
};

// ---- opening and leaving ----------------------------------------------------------------

TEST(DeckBuilder, StarterOpensReadyAndLeavesInCatalogueOrder) {
    Harness h;
    const auto st = h.app.state;
    EXPECT_EQ(h.scene->status().text, "READY TO DUEL!");
    EXPECT_EQ(h.scene->status().color, gfx::GREEN);
    // Header counts add up to the total: 14 + 4 + 12 = 30.
    EXPECT_EQ(h.scene->total(), 30);
    // Groups: sprites, tricks, bits, each in list order.
    std::vector<std::string> labels;
    for (const auto& r : h.scene->rows)
        if (r.header) labels.push_back(r.text + " " + std::to_string(r.count));
    EXPECT_EQ(labels, (std::vector<std::string>{"SPRITES 14", "TRICKS 4", "BITS 12"}));

    h.press(SDLK_x);   // b: legal, so out at once behind a fade
    EXPECT_EQ(h.last_sfx(), "select");
    // Half a second of frames gives the fade time to pop the scene.
    h.frames(30);
    EXPECT_NE(h.app.top(), h.scene);
    // The same cards in catalogue order, where the bits stand before the cheats.
    const std::vector<std::string> want =
        cat({repeat("pipe_plumber", 3), {"super_plumber"}, repeat("speed_spike", 2), repeat("puff_ball", 2),
             repeat("kart_racer", 2), repeat("sword_elf", 2), repeat("blob_slime", 2), repeat("bit_jump", 8),
             repeat("bit_quest", 4), repeat("speed_run", 2), repeat("potion", 2)});
    // Leaving rewrites the stored deck: 3+1+2+2+2+2+2+8+4+2+2 = 30 cards, the same multiset
    // regrouped.
    EXPECT_EQ(st->deck, want);
}

TEST(DeckBuilder, LeavingWith29CardsAsksAndNoKeepsTheStoredDeck) {
    Harness h;
    h.pick("potion");
    h.press(SDLK_c);   // x: remove a copy
    ASSERT_EQ(h.scene->total(), 29);
    // Escape on an illegal deck asks instead of leaving; the prompt repeats validate's reason.
    h.press(SDLK_ESCAPE);
    auto q = std::dynamic_pointer_cast<ui::Choice>(h.app.top());
    ASSERT_TRUE(q);
    const std::string reason = decks::validate(h.scene->deck_list());
    EXPECT_EQ(reason, "A deck needs exactly 30 cards (29 now).");
    EXPECT_EQ(q->prompt, reason + " You can't duel until it's fixed. Leave anyway?");
    // The stored deck already holds 29 before any answer, so both YES and NO keep the edit.
    EXPECT_EQ(h.app.state->deck.size(), 29u);   // committed before the question

    // Down moves the choice to NO, the second option, before confirming.
    h.press(SDLK_DOWN);
    h.press(SDLK_z);   // NO
    EXPECT_EQ(h.app.top(), h.scene);
    EXPECT_EQ(h.app.state->deck.size(), 29u);

    // The second question is answered straight away, so its cursor starts on YES.
    h.press(SDLK_m);   // menu leaves too; YES this time
    ASSERT_TRUE(std::dynamic_pointer_cast<ui::Choice>(h.app.top()));
    h.press(SDLK_z);
    h.frames(30);
    // Either the stack emptied or something other than the builder is on top; the illegal 29-card
    // deck stays stored.
    EXPECT_TRUE(h.app.scenes.empty() || h.app.top() != h.scene);
    EXPECT_EQ(h.app.state->deck.size(), 29u);
}

// ---- refusals ---------------------------------------------------------------------------

TEST(DeckBuilder, AddRefusalsInOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> deck;
        std::vector<std::pair<std::string, int>> owned;
        std::string cid;
        std::string msg;
    };
    // The last two cases show that the full-deck check wins over the copy rule, and the second
    // that owning one copy refuses a second even under the copy cap.
    const std::vector<Case> cases = {
        {"fourth cheat with four owned", repeat("speed_run", 3), {{"speed_run", 4}}, "speed_run",
         "Max 3 copies of a card."},
        {"second copy of a card owned once", {"warp_pipe"}, {{"warp_pipe", 1}}, "warp_pipe", "You only own 1."},
        {"31st card, a bit", repeat("bit_jump", 30), {}, "bit_jump", "Deck is full - remove a card first."},
        {"31st card, a cheat, over the copy rule", cat({repeat("bit_jump", 27), repeat("potion", 3)}),
         {{"potion", 5}}, "potion", "Deck is full - remove a card first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto st = std::make_shared<state::GameState>();
        st->deck = c.deck;
        for (const auto& [cid, n] : c.owned) st->add_card(cid, n);
        Harness h(st);
        // Every refusal must leave the working deck unchanged, shown with an orange toast and an
        // error sound.
        const auto before = h.scene->deck_list();
        EXPECT_FALSE(h.scene->add(c.cid));
        EXPECT_EQ(h.toast(), c.msg);
        EXPECT_EQ(h.scene->toast->color, gfx::ORANGE);
        EXPECT_EQ(h.last_sfx(), "error");
        EXPECT_EQ(h.scene->deck_list(), before);
    }
    // Bits are bounded by the deck size alone.
    auto st = std::make_shared<state::GameState>();
    // No bit_brain is owned, yet the 30th copy is taken: bits need no ownership and have no copy
    // cap, only the 30-card limit.
    st->deck = repeat("bit_brain", 29);
    Harness h(st);
    EXPECT_TRUE(h.scene->add("bit_brain"));
    EXPECT_EQ(h.last_sfx(), "attach");
    // A successful add starts a 0.35 s flash on the card and a 0.2 s bump of the count.
    EXPECT_DOUBLE_EQ(*h.scene->flash.find("bit_brain"), 0.35);
    EXPECT_DOUBLE_EQ(h.scene->count_bump, 0.2);
    EXPECT_FALSE(h.scene->remove("potion"));
    EXPECT_EQ(h.toast(), "None in your deck.");
}

TEST(DeckBuilder, WorkingDeckKeepsFirstInsertionOrder) {
    Harness h;
    // The starter holds four bit_quest, so four removals empty it and the entry is erased, not
    // left at zero.
    ASSERT_TRUE(h.scene->remove("bit_quest") && h.scene->remove("bit_quest") && h.scene->remove("bit_quest") &&
                h.scene->remove("bit_quest"));
    EXPECT_FALSE(h.scene->deck.contains("bit_quest"));
    EXPECT_EQ(h.scene->copies("bit_quest"), 0);
    EXPECT_FALSE(h.scene->deck.contains("bit_quest"));   // reading inserts nothing
    ASSERT_TRUE(h.scene->add("bit_quest"));
    // A card re-added after leaving goes to the end of the working deck, not back to its old
    // place.
    EXPECT_EQ((h.scene->deck.end() - 1)->first, "bit_quest");
}

// ---- filters ----------------------------------------------------------------------------

TEST(DeckBuilder, FiltersTakeTheirCards) {
    auto st = after_starter();
    st->add_card("lava_level");
    st->add_card("star_fighter", 2);
    st->add_card("shell_trooper");
    Harness h(st);
    // Sets the filter by its name's position in FILTERS and returns the collection list that
    // filter yields.
    auto list_for = [&](const std::string& f) {
        h.scene->filter = int(std::find(deckbuild::FILTERS.begin(), deckbuild::FILTERS.end(), f) -
                              deckbuild::FILTERS.begin());
        return h.scene->col_ids();
    };
    using V = std::vector<std::string>;
    // A later set's sprite still comes before every cheat.
    EXPECT_EQ(list_for("ALL"), (V{"pipe_plumber", "super_plumber", "speed_spike", "puff_ball", "kart_racer",
                                  "star_fighter", "sword_elf", "blob_slime", "shell_trooper", "speed_run", "potion",
                                  "warp_pipe", "lava_level"}));
    // ALL lists owned sprites and tricks but no bits, and every sprite, even one from a later set,
    // comes before the first cheat.
    EXPECT_EQ(list_for("TRICKS"), (V{"speed_run", "potion", "warp_pipe", "lava_level"}));
    // All five bits show under BITS although the state owns only two kinds, so bits are listed
    // without regard to ownership.
    EXPECT_EQ(list_for("BITS"), (V{"bit_jump", "bit_blast", "bit_brain", "bit_quest", "bit_spook"}));
    // A genre filter takes both the sprites and the bits of that genre.
    EXPECT_EQ(list_for("BLAST"), (V{"star_fighter", "bit_blast"}));
    EXPECT_EQ(list_for("BRAIN"), (V{"bit_brain"}));
    for (const auto& cid : list_for("JUMP")) {
        const auto& d = cards::get(cid);
        EXPECT_TRUE(d.genre == "JUMP" && (d.kind == "sprite" || d.kind == "bit")) << cid;
    }
}

TEST(DeckBuilder, FilterStepsWrapAndResetTheCollection) {
    Harness h;
    h.press(SDLK_RIGHT);
    ASSERT_EQ(h.scene->focus, "deck");
    h.scene->col.sel = 5;
    // Index 7 is the last filter, BITS, so stepping left from ALL at 0 wraps to it; the step also
    // moves focus to the collection and resets its cursor.
    h.press(SDLK_q);   // l from ALL wraps to BITS
    EXPECT_EQ(h.scene->filter, 7);
    EXPECT_EQ(h.scene->focus, "col");
    EXPECT_EQ(h.scene->col.sel, 0);
    EXPECT_EQ(h.last_sfx(), "blip");
    h.press(SDLK_e);   // r from BITS wraps to ALL
    EXPECT_EQ(h.scene->filter, 0);
    // Both shoulder keys in one frame: only the left step is applied.
    h.frame({inputs::key_down(SDLK_q), inputs::key_down(SDLK_e)});   // both: l wins
    EXPECT_EQ(h.scene->filter, 7);
}

// ---- the fill ---------------------------------------------------------------------------

TEST(DeckBuilder, AutofillCases) {
    struct Case {
        const char* what;
        std::vector<std::string> deck;
        std::vector<std::string> added;   // bits added, by id, in any row order
        std::string toast;
    };
    // Two genres of 2 copies each, JUMP met first; the rest cheats to set the need.
    const auto two_two = cat({repeat("pipe_plumber", 2), repeat("sword_elf", 2)});
    const std::vector<Case> cases = {
        {"need 5, equal genres", cat({two_two, repeat("potion", 3), repeat("speed_run", 3), repeat("bit_spook", 15)}),
         cat({repeat("bit_jump", 3), repeat("bit_quest", 2)}), "Filled with 5 bits, matched to your sprites."},
        {"need 1, equal genres", cat({two_two, repeat("bit_spook", 25)}), {"bit_jump"},
         "Filled with 1 bits, matched to your sprites."},
        {"need 3, one copy each, QUEST first", cat({{"sword_elf", "pipe_plumber"}, repeat("bit_spook", 25)}),
         cat({repeat("bit_quest", 2), {"bit_jump"}}), "Filled with 3 bits, matched to your sprites."},
        {"most copies first", cat({{"sword_elf"}, repeat("pipe_plumber", 3), repeat("bit_spook", 16)}),
         cat({repeat("bit_jump", 8), repeat("bit_quest", 2)}), "Filled with 10 bits, matched to your sprites."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto st = std::make_shared<state::GameState>();
        st->deck = c.deck;
        Harness h(st);
        h.scene->autofill();
        EXPECT_EQ(h.toast(), c.toast);
        EXPECT_EQ(h.scene->toast->color, gfx::GREEN);
        // The whole fill plays a single attach sound however many bits go in.
        EXPECT_EQ(h.scene->sfx_log, std::vector<std::string>{"attach"});
        EXPECT_EQ(h.scene->total(), 30);
        std::vector<std::string> got = h.scene->deck_list();
        std::vector<std::string> want = cat({c.deck, c.added});
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        // Each filled bit flashes for 0.5 s, longer than the 0.35 s of a single add.
        for (const auto& b : c.added) EXPECT_DOUBLE_EQ(*h.scene->flash.find(b), 0.5);
    }
    {
        Harness h;   // already 30
        h.scene->autofill();
        // A full deck is refused with an error sound and nothing added.
        EXPECT_EQ(h.toast(), "Deck already has 30 cards.");
        EXPECT_EQ(h.last_sfx(), "error");
    }
    {
        auto st = std::make_shared<state::GameState>();
        st->deck = repeat("bit_jump", 4);
        Harness h(st);
        h.press(SDLK_f);   // y
        // With no sprites there is nothing to match bits to, so the fill adds none.
        EXPECT_EQ(h.toast(), "Add some sprites first!");
        EXPECT_EQ(h.scene->total(), 4);
    }
}

// ---- cursor and focus -------------------------------------------------------------------

TEST(DeckBuilder, DeckCursorFollowsItsCardAndFallsBack) {
    Harness h;
    h.pick_deck("puff_ball");
    // A new row above the cursor: it stays on its card.
    h.app.state->add_card("hyper_spike");
    h.scene->refresh();
    h.pick("hyper_spike");
    h.press(SDLK_z);
    h.scene->focus = "deck";
    // hyper_spike's row is inserted before puff_ball's, yet the cursor stays on puff_ball rather
    // than on its old index.
    EXPECT_EQ(h.scene->current(), "puff_ball");

    // Removing the last copies of the selected card: the next card takes its row.
    const auto ids = h.deck_ids();
    const auto at = std::find(ids.begin(), ids.end(), "puff_ball") - ids.begin();
    // The starter holds two puff_ball; the first removal keeps the row, the second removes it.
    h.press(SDLK_c);
    EXPECT_EQ(h.scene->current(), "puff_ball");
    h.press(SDLK_c);
    // The card that followed puff_ball moves up into its index and the cursor lands on it; focus
    // stays on the deck.
    EXPECT_EQ(h.scene->current(), ids[std::size_t(at + 1)]);
    EXPECT_EQ(h.scene->focus, "deck");

    // The last card of the list goes: the cursor keeps its place, clamped.
    h.pick_deck("bit_quest");
    // bit_quest is the last row with four copies; once it is gone the cursor clamps to the new
    // last row, bit_jump.
    for (int i = 0; i < 4; ++i) h.press(SDLK_c);
    EXPECT_EQ(h.scene->current(), "bit_jump");
}

TEST(DeckBuilder, FocusMovesOnlyTowardTheOtherList) {
    auto st = std::make_shared<state::GameState>();
    st->add_card("potion");
    st->deck = {"potion"};
    Harness h(st);
    // Moving toward the list already focused does nothing at all, not even a sound or a toast.
    h.press(SDLK_LEFT);   // already on the collection: nothing, not even a sound
    EXPECT_TRUE(h.scene->sfx_log.empty());
    EXPECT_EQ(h.toast(), "");
    h.press(SDLK_RIGHT);
    EXPECT_EQ(h.scene->focus, "deck");
    EXPECT_EQ(h.last_sfx(), "blip");
    h.press(SDLK_RIGHT);
    EXPECT_EQ(h.scene->sfx_log.size(), 1u);

    // Removing the only deck card sends focus back to the collection, since the deck has no rows
    // left.
    h.press(SDLK_c);   // the last deck card goes: back to the collection
    EXPECT_EQ(h.scene->total(), 0);
    EXPECT_EQ(h.scene->focus, "col");
    // An empty deck cannot take focus; a toast explains why.
    h.press(SDLK_RIGHT);
    EXPECT_EQ(h.toast(), "Your deck is empty.");
    EXPECT_EQ(h.scene->focus, "col");

    // The vertical cursor is clamped at both ends, with a blip only when it moved.
    h.app.state->add_card("speed_run");
    h.scene->refresh();
    h.scene->sfx_log.clear();
    h.press(SDLK_UP);
    EXPECT_TRUE(h.scene->sfx_log.empty());
    h.press(SDLK_DOWN);
    EXPECT_EQ(h.scene->col.sel, 1);
    h.press(SDLK_DOWN);
    EXPECT_EQ(h.scene->col.sel, 1);
    // Up at row 0 and down at the last row are silent; only the one real move blips.
    EXPECT_EQ(h.scene->sfx_log, std::vector<std::string>{"blip"});
}

// ---- status and tips --------------------------------------------------------------------

TEST(DeckBuilder, StatusChip) {
    struct Case {
        std::vector<std::string> deck;
        std::string text;
        Color color;
    };
    const std::vector<Case> cases = {
        {repeat("bit_jump", 25), "ADD 5 MORE", gfx::ORANGE},
        {repeat("bit_jump", 32), "REMOVE 2", gfx::RED},
        {repeat("bit_jump", 30), "NEEDS A LV1 SPRITE", gfx::RED},
        {cat({repeat("potion", 4), repeat("pipe_plumber", 5), repeat("bit_jump", 21)}), "MAX 3 COPIES OF HEALTH POTION.",
         gfx::RED},
    };
    for (const Case& c : cases) {
        auto st = std::make_shared<state::GameState>();
        st->deck = c.deck;
        Harness h(st);
        EXPECT_EQ(h.scene->status().text, c.text);
        EXPECT_EQ(h.scene->status().color, c.color);
    }
}

TEST(DeckBuilder, TipsAndPreviewTip) {
    auto st = std::make_shared<state::GameState>();
    st->deck = cat({{"super_plumber", "dual_fighter", "sword_elf"}, repeat("bit_quest", 2)});
    Harness h(st);
    using V = std::vector<std::string>;
    // Level-up tips for each sprite missing the one it levels from come first, then one line for
    // each genre left without bits.
    EXPECT_EQ(h.scene->tips(), (V{"Super Plumber needs Pipe Plumber to level up from.",
                                  "Dual Fighter needs Star Fighter to level up from.",
                                  "No BLAST bits - some attacks can't be paid.",
                                  "No JUMP bits - some attacks can't be paid."}));
    // Previewing a card that a tip names gives its own hint; bit_quest, which no tip names, gets
    // the first tip of the list.
    EXPECT_EQ(h.scene->preview_tip("dual_fighter"), "Add Star Fighter too!");
    EXPECT_EQ(h.scene->preview_tip("bit_quest"), "Super Plumber needs Pipe Plumber to level up from.");
    EXPECT_EQ(h.scene->preview_tip("star_fighter"), "Dual Fighter needs Star Fighter to level up from.");

    Harness ready;
    EXPECT_TRUE(ready.scene->tips().empty());
    // A legal starter has no tips, and no preview hint for its cards.
    EXPECT_EQ(ready.scene->preview_tip("pipe_plumber"), std::nullopt);
}

TEST(DeckBuilder, NameFitCountsCodePoints) {
    // A name that fits in the width comes back unchanged, with no dot.
    EXPECT_EQ(deckbuild::name_fit("Pipe Plumber", 200), "Pipe Plumber");
    const std::string name = "Hero of Legend Extra Long";
    const std::string fitted = deckbuild::name_fit(name, 60);
    ASSERT_EQ(fitted.back(), '.');
    EXPECT_LE(gfx::FONT.width(fitted), 60);
    // The longest head that fits: one character more would not.
    EXPECT_GT(gfx::FONT.width(utf8_prefix(name, utf8_length(fitted)) + "."), 60);
    const std::string e = "\xc3\xa9";   // one code point, two bytes
    // Cutting counts code points, not bytes: six two-byte characters in the width of two plus a
    // dot keep exactly two whole ones.
    EXPECT_EQ(deckbuild::name_fit(e + e + e + e + e + e, gfx::FONT.width(e + e + ".")), e + e + ".");
}

// ---- drawn frames -----------------------------------------------------------------------

Color px(const Harness& h, int x, int y) { return h.app.base.get(x, y); }

// Pixel positions here come from the scene's layout: list rows start at y 53 and step by ROW_H,
// and pips end near x 142.
TEST(DeckBuilder, DrawnFrameProbes) {
    auto st = after_starter();
    // The starter owns three potions, two in the deck and the extra one, so three more make six.
    st->add_card("potion", 3);   // 6 owned
    Harness h(st);
    h.frame();
    // Background squares on the even cells.
    EXPECT_EQ(px(h, 0, 215), Color(30, 26, 68));   // cell (0, 26)
    EXPECT_EQ(px(h, 8, 215), Color(24, 20, 56));
    // The potion row: 3 pips of which the first two are filled, and the owned count.
    const auto& cl = h.scene->col_list;
    const int row = int(std::find(cl.begin(), cl.end(), "potion") - cl.begin());
    // Only rows that fit on screen without scrolling can be probed by position.
    ASSERT_LT(row, 12);
    const int y = 53 + row * deckbuild::ROW_H;
    // Pips sit 6 pixels apart left of x 137; two are filled for the two potions in the deck and
    // the third is drawn hollow, with no pip past it.
    EXPECT_EQ(px(h, 142 - 5 - 12 + 2, y + 4), deckbuild::PIP_ON);   // first pip's middle
    EXPECT_EQ(px(h, 142 - 5 - 6 + 2, y + 4), deckbuild::PIP_ON);
    EXPECT_EQ(px(h, 142 - 5, y + 2), deckbuild::PIP_OFF);           // third one hollow
    EXPECT_NE(px(h, 142 - 3, y + 4), deckbuild::PIP_ON);

    // The count hops 2 pixels for 0.1 s after a change.
    h.pick("potion");
    // The change happens on the key-down frame and the key-up frame follows, so the count has
    // hopped one frame of its 0.1 s when sampled.
    h.press(SDLK_c);
    auto white_rows = [&](int y0) {
        int n = 0;
        for (int x = 238; x < 262; ++x) n += px(h, x, y0) == gfx::WHITE;
        return n;
    };
    const int hopped = white_rows(4);
    // Eight more frames make nine since the change, 0.15 s, past the hop, so the count is back on
    // its row.
    h.frames(8);
    EXPECT_GT(hopped, 0);
    EXPECT_EQ(white_rows(4), 0);

}

TEST(DeckBuilder, DeckRowsScrollWithTheCursorThroughDraw) {
    auto st = std::make_shared<state::GameState>();
    // Takes the first 18 sprites, each owned once and in the deck once, giving one header and 18
    // card rows.
    for (const auto* d : cards::sprites_of()) {
        if (st->deck.size() == 18) break;
        st->add_card(d->id);
        st->deck.push_back(d->id);
    }
    Harness h(st);
    ASSERT_EQ(h.scene->rows.size(), 19u);   // a header and 18 cards
    h.scene->focus = "deck";
    h.frame();
    EXPECT_EQ(h.scene->deck_first, 0);
    h.scene->dk.sel = 17;
    h.frame();
    // Scrolling down puts the selected card at the bottom of the view: selecting index 17 sets
    // deck_first to 6.
    EXPECT_EQ(h.scene->deck_first, 6);   // the selected row is the last one shown
    h.scene->dk.sel = 10;                // row 11: still in view
    h.frame();
    EXPECT_EQ(h.scene->deck_first, 6);
    h.scene->dk.sel = 3;                 // row 4, above the first one shown
    h.frame();
    // Moving above the view scrolls just far enough to show the card at the top.
    EXPECT_EQ(h.scene->deck_first, 3);
    h.scene->dk.sel = 0;
    h.frame();
    EXPECT_EQ(h.scene->deck_first, 0);   // its header shows above it
}

TEST(DeckBuilder, ToastHidesTheButtonBarAndBlinksAtTheEnd) {
    Harness h;
    h.frame();
    auto bar_ink = [&] {
        int n = 0;
        for (int x = 0; x < 384; ++x) n += px(h, x, 205) == gfx::WHITE;
        return n;
    };
    EXPECT_GT(bar_ink(), 0);
    // The toast replaces the button bar while it lasts.
    h.scene->say("Deck is full - remove a card first.");
    h.frame();
    EXPECT_EQ(px(h, 192, 198), gfx::BLACK);   // the toast window's rim
    int shown = 0, hidden = 0;
    while (h.scene->toast) {
        // Taken before the frame so the frame that crosses into the last 0.15 s is counted too.
        const bool late = h.scene->toast->left <= 0.15;
        h.frame();
        if (!h.scene->toast) break;
        // Only the last 0.15 s blinks; sampling there must see the rim both drawn and missing.
        if (late || h.scene->toast->left <= 0.15) {
            const bool on = px(h, 192, 198) == gfx::BLACK;
            (on ? shown : hidden)++;
        }
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
    h.frame();
    // Once the toast has gone the button bar is drawn again.
    EXPECT_GT(bar_ink(), 0);
}

}  // namespace

namespace {

// Counts the pixels of one colour across a whole row of a surface.
int count_in_row(const zt::Surface& s, int y, zt::Color c) {
    int n = 0;
    for (int x = 0; x < s.width(); ++x) n += s.get(x, y) == c;
    return n;
}

TEST(DeckBuilder, ButtonBarFollowsThePadFlagAtDrawTime) {
    Harness h;
    h.frame();
    // Keyboard glyphs are drawn in boxes of this colour; pad glyphs use PAD_COL, so each row count
    // shows which set is on screen.
    const zt::Color key_box(220, 220, 236);
    const zt::Color pad_a = deckbuild::PAD_COL.at("a");
    EXPECT_GT(count_in_row(h.app.base, 206, key_box), 0);
    EXPECT_EQ(count_in_row(h.app.base, 206, pad_a), 0);
    // Only present runs, with no input frame, so the switch must come from reading the flag while
    // drawing.
    inputs::PAD = true;   // no input in between: the next drawing alone switches
    h.app.present();
    EXPECT_EQ(count_in_row(h.app.base, 206, key_box), 0);
    EXPECT_GT(count_in_row(h.app.base, 206, pad_a), 0);
    // Cleared again since the flag is global and later harnesses and tests share it.
    inputs::PAD = false;
}

}  // namespace
