#pragma once
// The deck builder: owned cards on the left, the card under the cursor in the middle,
// the deck on the right. It edits a working copy of the state's deck (first-insertion
// order, so the fill's tally and the tips follow the order cards went in), writes it
// back in catalogue order on every attempt to leave, and pops itself behind a fade;
// an illegal deck is stored too, after a YES/NO question. Nothing is saved to disk.
//
//     app.push(std::make_shared<deckbuild::DeckBuilder>(app), true);
//
// Logic in deckbuild.cpp, drawing in deckbuild_part.cpp.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/cards.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"

namespace zt::deckbuild {

inline constexpr std::array<std::string_view, 8> FILTERS = {"ALL",   "JUMP",  "BLAST",  "BRAIN",
                                                            "QUEST", "SPOOK", "TRICKS", "BITS"};
inline constexpr cards::FixedMap<std::string_view, 3> FILTER_NAME{{{
    {"ALL", "ALL CARDS"}, {"TRICKS", "CHEATS + STAGES"}, {"BITS", "BITS"},
}}};
// Rank of a card kind in lists.
inline constexpr cards::FixedMap<int, 4> KIND_ORDER{{{
    {"sprite", 0}, {"cheat", 1}, {"stage", 2}, {"bit", 3},
}}};

inline constexpr Rect LEFT{4, 20, 148, 176};
inline constexpr Rect MID{156, 20, 104, 176};
inline constexpr Rect RIGHT{264, 20, 116, 176};
inline constexpr int ROW_H = 11;
inline constexpr Color PIP_ON{255, 214, 60};
inline constexpr Color PIP_OFF{96, 104, 170};

// The button bar's hints: action word -> keyboard label, pad label, pad colour.
inline constexpr cards::FixedMap<std::string_view, 5> KEY_LABEL{{{
    {"a", "Z"}, {"b", "X"}, {"x", "C"}, {"y", "F"}, {"lr", "< >"},
}}};
inline constexpr cards::FixedMap<std::string_view, 5> PAD_LABEL{{{
    {"a", "A"}, {"b", "B"}, {"x", "X"}, {"y", "Y"}, {"lr", "< >"},
}}};
inline constexpr cards::FixedMap<Color, 5> PAD_COL{{{
    {"a", Color(60, 190, 90)}, {"b", Color(220, 60, 70)}, {"x", Color(60, 120, 230)},
    {"y", Color(230, 190, 40)}, {"lr", Color(120, 120, 150)},
}}};

// (rank of the kind, position in ORDER): sprites, cheats, stages, bits, each in catalogue order.
std::pair<int, std::size_t> sort_key(std::string_view cid);

// Capitals of ASCII letters; other code points stay as they are.
std::string upper(std::string s);

// name itself when FONT fits it into max_w, else its longest head that fits with "." added.
std::string name_fit(std::string_view name, int max_w);

// One row of the deck list: a group header (label, copies of the group) or a card.
struct DeckRow {
    bool header = false;
    std::string text;   // the group label, or the card id
    int count = 0;      // copies of the group (headers only)
};

struct Toast {
    std::string text;
    Color color;
    double left = 0;   // seconds
};

struct Status {
    std::string text;
    Color color;
};

class DeckBuilder : public app::Scene, public std::enable_shared_from_this<DeckBuilder> {
public:
    explicit DeckBuilder(app::App& app);

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;

    state::GameState& st;
    state::OrderedMap<int> deck;   // the working deck: id -> copies (> 0), first insertion first
    std::string focus = "col";     // "col" or "deck"
    int filter = 0;                // index into FILTERS
    ui::ScrollList col{0, 12};
    ui::ScrollList dk{0, 13};      // over the card rows only; only sel is used
    std::vector<std::string> col_list;
    std::vector<DeckRow> rows;
    std::vector<int> card_rows;    // positions of the card rows in rows
    int deck_first = 0;            // first deck row shown; moved by draw
    double t = 0;
    std::optional<Toast> toast;
    state::OrderedMap<double> flash;   // id -> seconds left of its row flash
    double count_bump = 0;
    std::vector<std::string> sfx_log;  // every effect played, in order (tests listen here)

    std::vector<std::string> col_ids() const;
    std::vector<DeckRow> deck_rows() const;
    void refresh();

    bool add(const std::string& cid);
    bool remove(const std::string& cid);
    void autofill();
    void commit();
    void leave();

    Status status() const;
    std::vector<std::string> tips() const;
    // The preview's tip for a card: its missing base first, else a tip naming it, else the first.
    std::optional<std::string> preview_tip(const std::string& cid) const;
    std::optional<std::string> current() const;
    int total() const;
    int copies(std::string_view cid) const { return deck.value_or(cid, 0); }
    std::vector<std::string> deck_list() const;
    void say(const std::string& text, Color color = gfx::ORANGE,
             std::optional<std::string> effect = std::string("error"));
    void play(const std::string& name);

    // Drawing (deckbuild_part.cpp).
    void draw_top(Surface& surf);
    void draw_collection(Surface& surf);
    void draw_preview(Surface& surf);
    void draw_deck(Surface& surf);
    void draw_bottom(Surface& surf);
    void row_bg(Surface& surf, int x, int y, int w, bool selected, bool focused, const std::string& cid);
    void pips(Surface& surf, const std::string& cid, int right, int y);
    void mix_bar(Surface& surf, std::string_view label, std::string_view kind, int x, int y);

private:
    bool built_ = false;   // the lists exist (refresh remembers the deck cursor's card)
    Surface flash_layer_;  // one row of the flash overlay, blended
};

}  // namespace zt::deckbuild
