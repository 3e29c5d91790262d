// The duel screen's drawing, probed on prepared boards: the menu row and status line,
// the window rectangles, the information panels, the full-screen views and the result.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "duel_fixture.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "duel/battle.hpp"

namespace {

using namespace zt;
using battle::BattleScene;
using battle::Mode;
using duel_fixture::Board;
using gfx::Align;

// One step of a sixtieth of a second opens the scene; no other timing is used here.
constexpr double DT = 1.0 / 60;

// A millis clock fixed at 0 makes time-based drawing come out the same in every run; the Scene's
// destructor hands nullptr back to gfx.
std::uint64_t clock_0() { return 0; }

// A duel scene built from a prepared board on a headless app, with a surface of the battle
// screen's size to draw on.
struct Scene {
    app::App app{app::HEADLESS};
    std::shared_ptr<BattleScene> scene;
    Surface surf{battle::W, battle::H};

    explicit Scene(Board b) {
        gfx::set_millis_clock(clock_0);
        scene = std::make_shared<BattleScene>(app, std::move(b.g), world::NPC{.name = "Timmy"},
                                              [](bool) {});
        app.push(scene);
        app.input.begin_frame();
        app.input.update(DT);
        // Exactly one step runs, with no key events, so the scene stays in its first mode.
        app.step(DT);   // nothing to replay: the menu (or setup) opens
    }
    ~Scene() { gfx::set_millis_clock(nullptr); }
    // The same surface is reused, so each draw paints over the last and earlier references see the
    // newest frame.
    Surface& draw() {
        scene->draw(surf);
        return surf;
    }
};

// Unlike the duel tests' board, the opponent's deck holds two bits, which the FOE panel's DECK
// count relies on.
Board main_board() {
    Board b;
    b.active(0, "pipe_plumber");
    b.bench(0, "speed_spike");
    b.active(1, "star_fighter");
    b.bench(1, "galaxy_bug");
    b.deck(0, {"bit_jump", "bit_jump", "bit_jump"});
    b.deck(1, {"bit_blast", "bit_blast"});
    return b;
}

// Paints on a clear layer and compares every inked pixel with the frame: the text (or
// shape) is there, at that place, in those colours, with nothing drawn over it.
::testing::AssertionResult inked(const Surface& surf, const std::function<void(Surface&)>& paint) {
    // The third argument makes a transparent layer, so only pixels the paint call touches have
    // alpha above 0 and are compared.
    Surface ref(surf.width(), surf.height(), true);
    paint(ref);
    int n = 0, wrong = 0;
    for (int y = 0; y < ref.height(); ++y)
        for (int x = 0; x < ref.width(); ++x) {
            const Color c = ref.get(x, y);
            if (c.a == 0) continue;
            ++n;
            const Color s = surf.get(x, y);
            // Only red, green and blue are compared; the frame's alpha is ignored.
            wrong += s.r != c.r || s.g != c.g || s.b != c.b;
        }
    // Fails when nothing was painted, so an empty text cannot pass as present.
    if (n == 0) return ::testing::AssertionFailure() << "nothing inked";
    if (wrong) return ::testing::AssertionFailure() << wrong << " of " << n << " pixels differ";
    return ::testing::AssertionSuccess();
}

int count_colour(const Surface& surf, const Rect& r, Color c) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) n += surf.get(x, y) == c;
    return n;
}

// A window's outline and bevel at the middle of each edge.
void expect_window(const Surface& surf, const Rect& r, const char* theme) {
    // Probes only the middle of each edge: black outline, the theme's light bevel inside the top
    // and left, its dark bevel inside the right, and no outline one pixel outside the left edge.
    SCOPED_TRACE(theme);
    const gfx::WindowTheme& t = gfx::window_theme(theme);
    const int mx = r.x + r.w / 2, my = r.y + r.h / 2;
    EXPECT_EQ(surf.get(mx, r.y), gfx::BLACK);
    EXPECT_EQ(surf.get(mx, r.y + r.h - 1), gfx::BLACK);
    EXPECT_EQ(surf.get(r.x, my), gfx::BLACK);
    EXPECT_EQ(surf.get(r.x + r.w - 1, my), gfx::BLACK);
    EXPECT_EQ(surf.get(mx, r.y + 1), t.light);
    EXPECT_EQ(surf.get(r.x + 1, my), t.light);
    EXPECT_EQ(surf.get(r.x + r.w - 2, my), t.dark);
    EXPECT_NE(surf.get(r.x - 1, my), gfx::BLACK);
}

// ---- menu -------------------------------------------------------------------------------

TEST(BattleBoardMenu, CommandsSpreadAcrossTheBoxWithTheSelectedOneOnABar) {
    // The first command, a middle one and the last are each tried as the selection.
    for (int sel : {0, 2, 5}) {
        SCOPED_TRACE(sel);
        Scene sc(main_board());
        ASSERT_EQ(sc.scene->mode, Mode::menu);
        sc.scene->cmd = sel;
        const Surface& s = sc.draw();
        int total = 0;
        for (const char* c : battle::COMMANDS) total += gfx::FONT.width(c);
        // What is left of 376 − 32 pixels after the six words is shared by the five gaps; a total
        // width of 244 would give (344 − 244) / 5 = 20 pixels.
        const int gap = (376 - 32 - total) / 5;
        int x = 20;
        for (int i = 0; i < 6; ++i) {
            const std::string c = battle::COMMANDS[std::size_t(i)];
            const int w = gfx::FONT.width(c);
            // The selected command is white on its bar, FORFEIT red otherwise, every other command
            // black.
            const Color col = i == sel ? gfx::WHITE : c == "FORFEIT" ? gfx::RED : gfx::BLACK;
            EXPECT_TRUE(inked(s, [&](Surface& r) { gfx::text(r, c, x, 194, col); })) << c;
            if (i == sel) {
                // The blue bar runs from 9 pixels before the word to 4 pixels after it, and one
                // pixel further on either side is not blue.
                EXPECT_EQ(s.get(x - 9, 191), gfx::BLUE);
                EXPECT_EQ(s.get(x + w + 4, 203), gfx::BLUE);
                EXPECT_NE(s.get(x - 10, 191), gfx::BLUE);
                EXPECT_NE(s.get(x + w + 5, 203), gfx::BLUE);
                EXPECT_GT(count_colour(s, Rect{x - 7, 192, 6, 10}, gfx::YELLOW), 0);   // the arrow
            }
            x += w + gap;
        }
        // The prompt sits in the message box at 14, 158.
        EXPECT_TRUE(inked(s, [](Surface& r) { gfx::text(r, "What will you do?", 14, 158, gfx::BLACK); }));
    }
}

TEST(BattleBoardMenu, StatusLineAndToast) {
    struct Case {
        bool bit, swap;
        int turn_no;
        const char* line;
    };
    const Case cases[] = {
        {false, false, 3, "BIT: READY   SWAP: READY"},
        {true, true, 3, "BIT: USED   SWAP: USED"},
        {false, true, 1, "BIT: READY   SWAP: USED   NO ATTACKS ON TURN 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Board b = main_board();
        b.g.p[0].bit_attached = c.bit;
        b.g.p[0].retreated = c.swap;
        b.g.turn_no = c.turn_no;
        Scene sc(std::move(b));
        const Surface& s = sc.draw();
        EXPECT_TRUE(inked(s, [&](Surface& r) { gfx::tiny(r, c.line, 370, 180, gfx::GRAY, std::nullopt, Align::right); }));
    }
    Scene sc(main_board());
    // A toast takes the prompt's place and colours it red.
    sc.scene->toast = "You already attached a bit this turn.";
    const Surface& s = sc.draw();
    EXPECT_TRUE(inked(s, [](Surface& r) { gfx::text(r, "You already attached a bit this turn.", 14, 158, gfx::RED); }));
}

TEST(BattleBoardMenu, WindowsAndPanels) {
    Board b = main_board();   // the prepared game seats "YOU" against "FOE"
    b.hand(0, "bit_jump");
    b.hand(0, "potion");
    b.g.p[0].discard.push_back(duel_fixture::make_card("bit_jump"));
    Scene sc(std::move(b));
    const Surface& s = sc.draw();
    // The foe's panel uses the dark theme, the player's the blue one and the message box the cream
    // one.
    expect_window(s, Rect{222, 6, 156, 58}, "dark");
    expect_window(s, Rect{6, 86, 158, 58}, "blue");
    expect_window(s, battle::MSG_RECT, "cream");
    struct Panel {
        int x, y;
        const char* name;
        int deck, hand, disc;
    };
    // FOE: two cards in deck and none elsewhere; YOU: three in deck, the two added to the hand and
    // one in discard.
    const Panel panels[] = {{222, 6, "FOE", 2, 0, 0}, {6, 86, "YOU", 3, 2, 1}};
    const int prizes = sc.scene->game.prizes;
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(inked(s, [&](Surface& r) { gfx::text(r, p.name, p.x + 30, p.y + 7, gfx::WHITE, gfx::BLACK); }));
        for (int k = 0; k < prizes; ++k)
            EXPECT_TRUE(inked(s, [&](Surface& r) { gfx::text(r, "\x02", p.x + 30 + 9 * k, p.y + 17, Color(80, 74, 130)); }))
                << k;
        // Nothing of that colour follows the last prize glyph.
        EXPECT_EQ(count_colour(s, Rect{p.x + 30 + 9 * prizes, p.y + 17, 8, 8}, Color(80, 74, 130)), 0);
        const std::pair<const char*, int> counts[] = {{"DECK", p.deck}, {"HAND", p.hand}, {"DISC", p.disc}};
        for (int i = 0; i < 3; ++i) {
            // The count rows are 8 pixels apart starting 30 pixels below the panel top, each with
            // a two-pixel marker at p.x + 7 and p.x + 8.
            const int row = p.y + 30 + 8 * i;
            const std::string line = std::string(counts[i].first) + " " + std::to_string(counts[i].second);
            EXPECT_TRUE(inked(s, [&](Surface& r) { gfx::tiny(r, line, p.x + 14, row + 1, gfx::LIGHT); })) << line;
            EXPECT_EQ(s.get(p.x + 7, row), Color(120, 110, 180));
            EXPECT_EQ(s.get(p.x + 8, row + 1), gfx::WHITE);
        }
    }
}

// ---- views ------------------------------------------------------------------------------

TEST(BattleBoardViews, HandViewTitleCountRowsAndHint) {
    Board b = main_board();
    b.g.p[0].bit_attached = true;
    // With a bit already attached, bit_jump is refused, so its label is bracketed and drawn in
    // grey; kart_racer can be benched and gets a yellow label.
    b.hand(0, "bit_jump");      // refused: bracketed
    b.hand(0, "kart_racer");    // benched
    Scene sc(std::move(b));
    sc.scene->open_hand();
    ASSERT_EQ(sc.scene->mode, Mode::hand);
    const Surface& s = sc.draw();
    expect_window(s, Rect{116, 6, 262, 116}, "blue");
    expect_window(s, Rect{116, 126, 262, 86}, "cream");
    EXPECT_TRUE(inked(s, [](Surface& r) { gfx::text(r, "YOUR HAND", 124, 11, gfx::YELLOW); }));
    EXPECT_TRUE(inked(s, [](Surface& r) { gfx::tiny(r, "2 CARDS", 370, 12, gfx::LIGHT, std::nullopt, Align::right); }));
    const auto& hand = sc.scene->game.p[0].hand;
    for (int i = 0; i < 2; ++i) {
        // Rows are 11 pixels apart from y 23.
        const int y = 23 + 11 * i;
        const auto [label, ok] = sc.scene->card_action_label(hand[std::size_t(i)]);
        EXPECT_EQ(ok, i == 1);
        EXPECT_TRUE(inked(s, [&](Surface& r) { gfx::text(r, hand[std::size_t(i)].d().name, 134, y + 1, gfx::WHITE); }));
        EXPECT_TRUE(inked(s, [&](Surface& r) {
            gfx::tiny(r, ok ? label : "(" + label + ")", 368, y + 2, ok ? gfx::YELLOW : Color(160, 160, 190),
                      std::nullopt, Align::right);
        })) << label;
    }
    // Row 0's selection bar spans at least x 120 to 369, and row 1 (y 33) has none.
    EXPECT_EQ(s.get(120, 22), Color(70, 90, 200));   // the selected row's bar
    EXPECT_EQ(s.get(369, 32), Color(70, 90, 200));
    EXPECT_NE(s.get(120, 33), Color(70, 90, 200));
    EXPECT_TRUE(inked(s, [](Surface& r) { gfx::tiny(r, inputs::hint("Z: USE   X: BACK"), 12, 206, gfx::LIGHT); }));
}

TEST(BattleBoardViews, SetupViewLabelsOnlyLevelOneSprites) {
    Board b = duel_fixture::setup_board();
    Scene sc(std::move(b));
    ASSERT_EQ(sc.scene->mode, Mode::setup);
    const Surface& s = sc.draw();
    EXPECT_TRUE(inked(s, [](Surface& r) { gfx::text(r, "CHOOSE YOUR ACTIVE SPRITE", 124, 11, gfx::YELLOW); }));
    EXPECT_TRUE(inked(s, [](Surface& r) { gfx::tiny(r, "3 CARDS", 370, 12, gfx::LIGHT, std::nullopt, Align::right); }));
    // The first two cards of setup_board are not level-1 sprites, so their label area holds no
    // yellow.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(count_colour(s, Rect{300, 23 + 11 * i, 70, 10}, gfx::YELLOW), 0) << i;
    // The third card, at row 2 (y 45), gets the CHOOSE label.
    EXPECT_TRUE(inked(s, [](Surface& r) { gfx::tiny(r, "CHOOSE", 368, 23 + 22 + 2, gfx::YELLOW, std::nullopt, Align::right); }));
    EXPECT_TRUE(inked(s, [](Surface& r) { gfx::tiny(r, inputs::hint("Z: CHOOSE"), 12, 206, gfx::LIGHT); }));

    // A record waiting: the view gives way to the message box.
    engine::DuelEvent msg;
    msg.t = "msg";
    msg.text = "Hello";
    // Once a record waits in the scene's queue, the next draw shows the message box in place of
    // the setup view.
    sc.scene->evq.push_back(msg);
    sc.draw();
    EXPECT_FALSE(inked(s, [](Surface& r) { gfx::text(r, "CHOOSE YOUR ACTIVE SPRITE", 124, 11, gfx::YELLOW); }));
    expect_window(s, battle::MSG_RECT, "cream");
}

TEST(BattleBoardViews, DetailOfAPlaceAndOfTheStage) {
    Board b = main_board();
    // A levelled sprite with 30 damage, two bits, the card it levelled from under it and two
    // statuses.
    engine::Slot& top = b.active(0, "super_plumber", 30, "JJ");
    top.under.push_back(duel_fixture::make_card("pipe_plumber"));
    top.status = engine::ST_BUG | engine::ST_STUN;
    b.stage("lava_level", 1);
    Scene sc(std::move(b));
    sc.scene->mode = Mode::detail;
    sc.scene->detail = {0, -1};
    const engine::Slot& sl = *sc.scene->game.p[0].active;
    {
        const Surface& s = sc.draw();
        expect_window(s, Rect{116, 6, 262, 204}, "cream");
        // Remaining over full HP; with the super_plumber's 100 HP that reads "HP 70/100".
        const std::string hp = "HP " + std::to_string(sl.hp() - 30) + "/" + std::to_string(sl.hp());
        EXPECT_TRUE(inked(s, [&](Surface& r) { gfx::text(r, hp, 124, 13, gfx::RED); }));
        // Status names are upper-cased and joined by ", "; more than 8 characters means a name
        // already follows "Status: ".
        std::string st = "Status: ";
        for (const char* n : {engine::status_name(engine::ST_BUG), engine::status_name(engine::ST_STUN)}) {
            if (st.size() > 8) st += ", ";
            for (const char* c = n; *c; ++c) st += char(std::toupper(static_cast<unsigned char>(*c)));
        }
        EXPECT_TRUE(inked(s, [&](Surface& r) { gfx::text(r, st, 206, 13, gfx::DARK); })) << st;
        EXPECT_TRUE(inked(s, [](Surface& r) { gfx::text(r, "Bits:", 124, 25, gfx::BLACK); }));
        EXPECT_TRUE(inked(s, [](Surface& r) { gfx::text(r, "Leveled up from Pipe Plumber", 124, 38, gfx::DARK); }));
    }
    {
        sc.scene->detail = {0, 0};   // no bits, no status, not levelled
        const Surface& s = sc.draw();
        EXPECT_TRUE(inked(s, [](Surface& r) { gfx::text(r, "Status: none", 206, 13, gfx::DARK); }));
        EXPECT_TRUE(inked(s, [](Surface& r) { gfx::text(r, "none", 156, 25, gfx::GRAY); }));
        EXPECT_FALSE(inked(s, [](Surface& r) { gfx::text(r, "Leveled up from", 124, 38, gfx::DARK); }));
    }
    {
        sc.scene->detail = battle::STAGE_KEY;
        const Surface& s = sc.draw();
        expect_window(s, Rect{116, 6, 262, 204}, "cream");
        EXPECT_TRUE(inked(s, [](Surface& r) { gfx::text(r, "Played by FOE", 124, 13, gfx::DARK); }));
    }
    {
        // {1, 2} is a bench place the opponent has left empty; no black pixel in the detail area
        // means no window was drawn.
        sc.scene->detail = {1, 2};   // an empty place: the dark layer and nothing more
        const Surface& s = sc.draw();
        EXPECT_EQ(count_colour(s, Rect{116, 6, 262, 204}, gfx::BLACK), 0);
    }
}

// ---- result -----------------------------------------------------------------------------

TEST(BattleBoardEnd, ResultTitleReasonAndPressZ) {
    struct Case {
        int winner;
        const char* reason;
        const char* text;   // empty: none
    };
    const Case cases[] = {
        {0, "kos", "Knock-out goal reached!"},
        {1, "no sprites", "No sprites left to battle!"},
        {0, "deck out", "A deck ran out of cards!"},
        {0, "forfeit", "Your opponent forfeited!"},
        {1, "forfeit", "You forfeited the duel."},
        {1, "other", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reason) + " " + std::to_string(c.winner));
        Board b = main_board();
        b.g.winner = c.winner;
        b.g.win_reason = c.reason;
        Scene sc(std::move(b));
        const bool won = c.winner == 0;
        // Half a second into the result, before the "Press Z" line may appear.
        sc.scene->end_t = 0.5;
        sc.scene->t = 0;
        const Surface& s = sc.draw();
        // A win uses the blue window theme, a loss the red one.
        expect_window(s, Rect{60, 50, 264, 92}, won ? "blue" : "red");
        EXPECT_TRUE(inked(s, [&](Surface& r) {
            gfx::big_text(r, won ? "YOU WIN!" : "YOU LOSE...", 192, 64, won ? gfx::YELLOW : gfx::WHITE, 3, gfx::BLACK,
                          Align::center);
        }));
        const Rect reason_row{64, 100, 256, 12};
        if (*c.text)
            EXPECT_TRUE(inked(s, [&](Surface& r) { gfx::text(r, c.text, 192, 102, gfx::WHITE, std::nullopt, Align::center); }));
        else
            EXPECT_EQ(count_colour(s, reason_row, gfx::WHITE), 0);
        const Rect press_row{64, 120, 256, 12};
        EXPECT_EQ(count_colour(s, press_row, gfx::YELLOW), 0);   // not before a second
    }
    Board b = main_board();
    b.g.winner = 0;
    b.g.win_reason = "kos";
    Scene sc(std::move(b));
    const auto press_z = [](Surface& r) { gfx::text(r, "Press Z", 192, 122, gfx::YELLOW, std::nullopt, Align::center); };
    struct Blink {
        double end_t, t;
        bool shown;
    };
    // "Press Z" shows only after end_t passes 1.0 (1.0 itself shows nothing) and then blinks with
    // t: shown at 0.2 and 0.7, hidden at 0.4.
    for (const Blink& k : {Blink{1.0, 0.0, false}, Blink{1.05, 0.0, true}, Blink{1.5, 0.2, true},
                           Blink{1.5, 0.4, false}, Blink{2.0, 0.7, true}}) {
        SCOPED_TRACE(std::to_string(k.end_t) + " " + std::to_string(k.t));
        sc.scene->end_t = k.end_t;
        sc.scene->t = k.t;
        const Surface& s = sc.draw();
        if (k.shown)
            EXPECT_TRUE(inked(s, press_z));
        else
            EXPECT_EQ(count_colour(s, Rect{64, 120, 256, 12}, gfx::YELLOW), 0);
    }
}

}  // namespace
