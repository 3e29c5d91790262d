// The deck builder's lists, commands, refusals, fill, status, tips and leaving.
#include "collection/deckbuild.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "cards/decks.hpp"
#include "platform/mathx.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"

namespace zt::deckbuild {

using inputs::Action;

namespace {

// Seconds a toast stays up; say() sets it, update counts it down and clears it at zero.
constexpr double TOAST_TIME = 2.2;
constexpr double ROW_FLASH = 0.35;
// A fill flash starts brighter than a single add or remove: row_bg maps 0.5 seconds to alpha 160,
// so a ROW_FLASH starts at 112. Both fade to nothing.
constexpr double FILL_FLASH = 0.5;
// draw_top lifts the count while count_bump is above 0.1, so each change raises it for about the
// first tenth of a second.
constexpr double BUMP = 0.2;

bool is_bit(const cards::CardDef& d) { return d.kind == "bit"; }

// Whether the filter named f takes the card.
bool takes(std::string_view f, const cards::CardDef& d) {
    // Bits show only under BITS and their own genre. Cheats and stages show only under ALL and
    // TRICKS. A genre filter takes sprites and bits whose genre equals the filter name.
    if (f == "ALL") return !is_bit(d);
    if (f == "TRICKS") return d.kind == "cheat" || d.kind == "stage";
    if (f == "BITS") return is_bit(d);
    return (d.kind == "sprite" || is_bit(d)) && d.genre == f;
}

}  // namespace

// Only the bytes 'a' to 'z' change, so the bytes of multi-byte UTF-8 characters pass through
// untouched.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

std::pair<int, std::size_t> sort_key(std::string_view cid) {
    const cards::CardDef& d = cards::get(cid);
    // Ids missing from ORDER get ORDER.size() as their position, which puts them after every
    // listed card of the same kind.
    return {KIND_ORDER.at(d.kind), cards::order_index(cid).value_or(cards::ORDER.size())};
}

std::string name_fit(std::string_view name, int max_w) {
    if (gfx::FONT.width(name) <= max_w) return std::string(name);
    // The name is cut in code points, not bytes, so a multi-byte character is never split. If even
    // a single code point plus "." is too wide, the result is "." alone.
    std::vector<char32_t> cps = utf8_decode(name);
    while (!cps.empty()) {
        cps.pop_back();
        std::string s = utf8_encode(cps) + ".";
        if (gfx::FONT.width(s) <= max_w) return s;
    }
    return ".";
}

// ---- construction and lists -------------------------------------------------------------

DeckBuilder::DeckBuilder(app::App& app_)
    : Scene(app_), st([&]() -> state::GameState& {
          // st is a reference and has to be bound in the initialiser, so the check runs inside
          // this lambda before the binding.
          if (!app_.state) throw std::logic_error("the deck builder needs the game state");
          return *app_.state;
      }()) {
    // Ids outside the catalogue cannot be shown; the write-back walks the catalogue anyway.
    for (const std::string& cid : st.deck)
        if (cards::CARDS.contains(cid)) ++deck[cid];
    // The layer is sized to a collection row (136 wide). row_bg blits only w pixels of it, so the
    // 108-wide deck rows reuse it. Its colour is filled once; only its alpha changes per frame.
    flash_layer_ = Surface(136, ROW_H, false);
    flash_layer_.fill(Color(255, 240, 140));
    // built_ is still false here, so this first refresh does not try to keep a deck cursor.
    refresh();
}

std::vector<std::string> DeckBuilder::col_ids() const {
    const std::string_view f = FILTERS[std::size_t(filter)];
    std::vector<std::string> out;
    for (const std::string& cid : cards::ORDER) {
        const cards::CardDef& d = cards::get(cid);
        // Bits are listed even when none are owned, because they are free. Other cards need at
        // least one owned copy.
        if (!is_bit(d) && st.owned(cid) <= 0) continue;
        if (takes(f, d)) out.push_back(cid);
    }
    // ids come out of ORDER already, so the stable sort only groups them by kind rank and keeps
    // catalogue order within each kind.
    std::stable_sort(out.begin(), out.end(),
                     [](const std::string& a, const std::string& b) { return sort_key(a) < sort_key(b); });
    return out;
}

std::vector<DeckRow> DeckBuilder::deck_rows() const {
    struct Group {
        const char* label;
        const char* kind1;
        const char* kind2;
    };
    // Cheats and stages share the TRICKS group; sort_key still puts cheats before stages in it. A
    // card of any other kind gets no row.
    static constexpr Group GROUPS[] = {{"SPRITES", "sprite", "sprite"}, {"TRICKS", "cheat", "stage"},
                                       {"BITS", "bit", "bit"}};
    std::vector<std::string> ids;
    for (const auto& [cid, n] : deck) ids.push_back(cid);
    std::stable_sort(ids.begin(), ids.end(),
                     [](const std::string& a, const std::string& b) { return sort_key(a) < sort_key(b); });
    std::vector<DeckRow> out;
    for (const Group& g : GROUPS) {
        std::vector<std::string> in;
        // n counts copies, not ids, so the header shows the group's share of the deck total.
        int n = 0;
        for (const std::string& cid : ids) {
            const std::string& kind = cards::get(cid).kind;
            if (kind != g.kind1 && kind != g.kind2) continue;
            in.push_back(cid);
            n += copies(cid);
        }
        // A group with no cards gets no header. For example, three sprite ids and two bit ids give
        // seven rows, and card_rows becomes {1, 2, 3, 5, 6}.
        if (in.empty()) continue;
        out.push_back({true, g.label, n});
        for (const std::string& cid : in) out.push_back({false, cid, 0});
    }
    return out;
}

void DeckBuilder::refresh() {
    col_list = col_ids();
    col.set_n(int(col_list.size()));
    std::optional<std::string> kept;
    // The card id must be read from the old rows before they are replaced. Keeping it lets the
    // deck cursor follow the same card when rows shift around it.
    if (built_ && !card_rows.empty()) kept = rows[std::size_t(card_rows[std::size_t(dk.sel)])].text;
    rows = deck_rows();
    card_rows.clear();
    for (int i = 0; i < int(rows.size()); ++i)
        if (!rows[std::size_t(i)].header) card_rows.push_back(i);
    dk.set_n(int(card_rows.size()));
    if (kept) {
        // Deck ids are unique, so at most one row matches. If the remembered card was removed
        // entirely, dk.sel keeps whatever set_n left it at.
        for (int i = 0; i < int(card_rows.size()); ++i)
            if (rows[std::size_t(card_rows[std::size_t(i)])].text == *kept) {
                dk.sel = i;
                dk.fix();
            }
    }
    built_ = true;
}

// ---- queries --------------------------------------------------------------------------

int DeckBuilder::total() const {
    int n = 0;
    for (const auto& [cid, k] : deck) n += k;
    return n;
}

std::vector<std::string> DeckBuilder::deck_list() const {
    std::vector<std::string> out;
    // Expands copies in first-insertion order. status validates this order, while commit writes
    // catalogue order.
    for (const auto& [cid, k] : deck) out.insert(out.end(), std::size_t(k), cid);
    return out;
}

std::optional<std::string> DeckBuilder::current() const {
    if (focus == "col") {
        if (col_list.empty()) return std::nullopt;
        // Assumes the list's sel is in range whenever the list is not empty.
        return col_list[std::size_t(col.sel)];
    }
    if (card_rows.empty()) return std::nullopt;
    return rows[std::size_t(card_rows[std::size_t(dk.sel)])].text;
}

Status DeckBuilder::status() const {
    const int n = total();
    // The size checks come first, so validate only ever sees a deck of exactly DECK_SIZE. For
    // example, three cards short reads "ADD 3 MORE".
    if (n < config::DECK_SIZE) return {"ADD " + std::to_string(config::DECK_SIZE - n) + " MORE", gfx::ORANGE};
    if (n > config::DECK_SIZE) return {"REMOVE " + std::to_string(n - config::DECK_SIZE), gfx::RED};
    const std::string msg = decks::validate(deck_list());
    // Any reason that mentions "Lv1" is replaced by a fixed short text; every other reason is
    // shown in capitals.
    if (!msg.empty()) return {msg.find("Lv1") != std::string::npos ? "NEEDS A LV1 SPRITE" : upper(msg), gfx::RED};
    return {"READY TO DUEL!", gfx::GREEN};
}

std::vector<std::string> DeckBuilder::tips() const {
    std::vector<std::string> out;
    for (const auto& [cid, n] : deck) {
        const cards::CardDef& d = cards::get(cid);
        // One tip for each sprite, in deck order, whose evolves_from base has no copies in the
        // deck.
        if (d.kind == "sprite" && d.evolves_from && copies(*d.evolves_from) == 0)
            out.push_back(d.name + " needs " + cards::get(*d.evolves_from).name + " to level up from.");
    }
    // The genres are checked in alphabetical order, so the bit tips come in that order after the
    // base tips.
    static constexpr std::string_view ALPHA[] = {"BLAST", "BRAIN", "JUMP", "QUEST", "SPOOK"};
    for (std::string_view g : ALPHA) {
        bool used = false;
        for (const auto& [cid, n] : deck) {
            const cards::CardDef& d = cards::get(cid);
            if (d.kind != "sprite") continue;
            for (const cards::Attack& a : d.attacks)
                used = used || std::find(a.cost.begin(), a.cost.end(), g) != a.cost.end();
        }
        if (used && copies(cards::BIT_OF.at(g)) == 0)
            out.push_back("No " + std::string(g) + " bits - some attacks can't be paid.");
    }
    return out;
}

std::optional<std::string> DeckBuilder::preview_tip(const std::string& cid) const {
    const cards::CardDef& d = cards::get(cid);
    // This works for a collection card not yet in the deck too: its absent base is named before
    // any deck-wide tip.
    if (d.kind == "sprite" && d.evolves_from && copies(*d.evolves_from) == 0)
        return "Add " + cards::get(*d.evolves_from).name + " too!";
    const std::vector<std::string> all = tips();
    // The match is a substring test on the card's display name, so a name contained in another
    // card's name also matches.
    for (const std::string& s : all)
        if (s.find(d.name) != std::string::npos) return s;
    if (!all.empty()) return all.front();
    return std::nullopt;
}

// ---- commands -------------------------------------------------------------------------

void DeckBuilder::play(const std::string& name) {
    // The effect is logged before it plays, so the log records it whatever audio does.
    sfx_log.push_back(name);
    audio::sfx(name);
}

void DeckBuilder::say(const std::string& text, Color color, std::optional<std::string> effect) {
    // A new toast replaces the old one and restarts its timer. A nullopt effect shows the toast
    // without a sound.
    toast = Toast{text, color, TOAST_TIME};
    if (effect) play(*effect);
}

bool DeckBuilder::add(const std::string& cid) {
    const cards::CardDef& d = cards::get(cid);
    const int have = copies(cid);
    // The checks run in this order: deck size, then the copy limit, then the count owned. Bits
    // skip the last two, so only the deck size caps them.
    if (total() >= config::DECK_SIZE) {
        say("Deck is full - remove a card first.");
        return false;
    }
    if (!is_bit(d) && have >= config::MAX_COPIES) {
        say("Max " + std::to_string(config::MAX_COPIES) + " copies of a card.");
        return false;
    }
    if (!is_bit(d) && have >= st.owned(cid)) {
        say("You only own " + std::to_string(st.owned(cid)) + ".");
        return false;
    }
    ++deck[cid];
    flash.set(cid, ROW_FLASH);
    count_bump = BUMP;
    play("attach");
    // refresh rebuilds both lists. If this is a card's first copy, a new deck row appears and the
    // cursor stays on the card it was on.
    refresh();
    return true;
}

bool DeckBuilder::remove(const std::string& cid) {
    int* n = deck.find(cid);
    if (!n) {
        say("None in your deck.");
        return false;
    }
    // The key is erased at zero, which keeps every count in deck above zero and removes the row
    // from deck_rows.
    if (--*n <= 0) deck.erase(cid);
    // The flash is keyed by id, so an erased card still flashes on its collection row.
    flash.set(cid, ROW_FLASH);
    count_bump = BUMP;
    play("back");
    refresh();
    return true;
}

void DeckBuilder::autofill() {
    const int need = config::DECK_SIZE - total();
    if (need <= 0) {
        say("Deck already has 30 cards.");
        return;
    }
    // Only sprites are tallied. Each genre needs an entry in BIT_OF, because at() is used below.
    std::vector<std::pair<std::string, int>> tally;   // genre -> sprite copies, first met first
    for (const auto& [cid, n] : deck) {
        const cards::CardDef& d = cards::get(cid);
        if (d.kind != "sprite") continue;
        auto it = std::find_if(tally.begin(), tally.end(), [&](const auto& g) { return g.first == d.genre; });
        if (it == tally.end()) tally.emplace_back(d.genre, n);
        else it->second += n;
    }
    if (tally.empty()) {
        say("Add some sprites first!");
        return;
    }
    int sum = 0;
    for (const auto& g : tally) sum += g.second;
    // The stable sort keeps first-met order among genres with equal counts, which decides who gets
    // leftovers and who loses extras.
    std::stable_sort(tally.begin(), tally.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> bits;
    for (const auto& [genre, n] : tally) {
        // Each genre's share is rounded to nearest (ties to even in the default mode). For
        // example, needing 12 bits with 4 JUMP and 2 BLAST sprites gives 8 and 4.
        const int k = int(std::nearbyint(double(need) * double(n) / double(sum)));
        bits.insert(bits.end(), std::size_t(k), std::string(cards::BIT_OF.at(genre)));
    }
    while (int(bits.size()) < need) bits.emplace_back(cards::BIT_OF.at(tally.front().first));
    // Rounding up can overshoot. For example, needing 5 bits with three genres gives 2+2+2, and
    // the last genre's bit is dropped.
    bits.resize(std::size_t(need));
    for (const std::string& b : bits) {
        ++deck[b];
        flash.set(b, FILL_FLASH);
    }
    count_bump = BUMP;
    play("attach");
    // The sound has already played above, so the toast is silent.
    say("Filled with " + std::to_string(need) + " bits, matched to your sprites.", gfx::GREEN, std::nullopt);
    refresh();
}

void DeckBuilder::commit() {
    std::vector<std::string> out;
    // Rebuilding from ORDER puts the deck in catalogue order and drops ids outside the catalogue.
    for (const std::string& cid : cards::ORDER) out.insert(out.end(), std::size_t(copies(cid)), cid);
    st.deck = std::move(out);
}

void DeckBuilder::leave() {
    // The deck is written back before it is validated, so an illegal deck is stored whatever the
    // answer.
    commit();
    const std::string reason = decks::validate(st.deck);
    if (reason.empty()) {
        play("select");
        app.pop(true);
        return;
    }
    // The dialog outlives this frame. A weak pointer lets its callback pop only if the scene still
    // exists.
    std::weak_ptr<DeckBuilder> self = weak_from_this();
    ui::yes_no(app, reason + " You can't duel until it's fixed. Leave anyway?", [self] {
        if (auto s = self.lock()) s->app.pop(true);
    });
}

// ---- the frame ------------------------------------------------------------------------

void DeckBuilder::update(double dt, inputs::Input& inp) {
    t += dt;
    // count_bump keeps falling below zero unchecked; it is only ever compared against 0.1.
    count_bump -= dt;
    // Values are changed through find while iterating; nothing is erased until erase_if runs after
    // the loop.
    for (const auto& [cid, left] : flash) *flash.find(cid) = left - dt;
    flash.erase_if([](const std::string&, double left) { return left <= 0; });
    if (toast) {
        toast->left -= dt;
        if (toast->left <= 0) toast.reset();
    }

    const auto [dx, dy] = inp.dir_repeat();
    // Vertical input moves only the focused list, and the blip plays only when the cursor actually
    // moved.
    if (dy != 0) {
        ui::ScrollList& lst = focus == "col" ? col : dk;
        if (lst.move(dy)) play("blip");
    }
    if (dx != 0) {
        const std::string want = dx > 0 ? "deck" : "col";
        if (want != focus) {
            // Moving right to an empty deck is refused with a toast, because the deck cursor would
            // have no row to sit on.
            if (want == "deck" && card_rows.empty()) {
                say("Your deck is empty.");
            } else {
                focus = want;
                play("blip");
            }
        }
    }
    if (inp.repeat[Action::l] || inp.repeat[Action::r]) {
        // floormod wraps both ways; for example, L on ALL (0) goes to BITS (7).
        filter = floormod(filter + (inp.repeat[Action::l] ? -1 : 1), int(FILTERS.size()));
        // The new filter's list starts at its top. Focus moves back to the collection, where the
        // filter shows.
        col.sel = 0;
        col.top = 0;
        focus = "col";
        refresh();
        play("blip");
    }

    // current is read after this frame's moves and filter change, so the action hits the card now
    // under the cursor. Only one action runs per frame, checked in the order A, X, Y, then B or
    // menu.
    const std::optional<std::string> cur = current();
    if (inp.pressed[Action::a] && cur) {
        // A on a deck row adds another copy of that card, subject to the same limits.
        add(*cur);
    } else if (inp.pressed[Action::x] && cur) {
        remove(*cur);
        // Removing the last card leaves the deck pane with no rows, so focus returns to the
        // collection.
        if (focus == "deck" && card_rows.empty()) focus = "col";
    } else if (inp.pressed[Action::y]) {
        autofill();
    } else if (inp.pressed[Action::b] || inp.pressed[Action::menu]) {
        leave();
    }
}

}  // namespace zt::deckbuild
