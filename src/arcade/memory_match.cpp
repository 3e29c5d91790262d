/*
 * Runs the memory game inside the shared mini-game frame. setup() deals nine sprite ids twice into
 * a shuffled row-by-row grid and renders each distinct face once. play() moves a wrapping cursor
 * and turns cards into the up set. draw_game() picks a face or the back for each cell from up,
 * matched and the phase. A second turned card either joins matched with its twin or starts a wait
 * that blocks input until both turn back down. Filling matched sets finished, which the frame
 * reads to end play early.
 */
#include "arcade/memory_match.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"

namespace zt::minigames {

namespace {

Settings settings() {
    return {"Memory Match",
            {"Flip two cards at a time with Z. Matching pairs stay face up.",
             "Find all 9 pairs. Time left over is a bonus!"},
            60,
            Color(30, 60, 50)};
}

}  // namespace

MatchGame::MatchGame(app::App& app, state::Json job, DoneFn on_done, std::optional<std::uint64_t> seed)
    : MiniGame(app, std::move(job), std::move(on_done), settings(), seed) {}

// Slots are CW by CH apart from a grid origin at (48, 26), and each card is inset by (3, 2). Cell
// 7 is column 1, row 1, so its card starts at (48+48+3, 26+58+2) = (99, 86).
Point MatchGame::cell(int i) {
    return {48 + (i % COLS) * CW + 3, 26 + (i / COLS) * CH + 2};
}

Surface MatchGame::face(const std::string& cid) {
    const cards::CardDef& def = cards::CARDS.at(cid);
    Surface s(42, 54, true);
    draw_rounded_rect(s, Rect{0, 0, 42, 54}, gfx::BLACK, 4);
    draw_rounded_rect(s, Rect{1, 1, 40, 52}, def.color(), 3);
    s.fill(Color(250, 246, 230), Rect{4, 4, 34, 34});
    s.blit(*cardrender::art(cid, 2), 5, 5);
    std::string name = utf8_prefix(def.name, 8);
    // The cast to unsigned char keeps bytes above 127 inside the range toupper accepts.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    gfx::tiny(s, name, 21, 42, gfx::WHITE, std::nullopt, gfx::Align::center);
    return s;
}

std::string MatchGame::score_text() const { return "PAIRS " + std::to_string(score) + "/9"; }

void MatchGame::setup() {
    const std::vector<std::string> all = sprites(std::nullopt, &rng);
    // Laying the same first nine ids in twice gives the 18 cells of the 6 by 3 grid, so every card
    // has exactly one twin.
    cards.assign(all.begin(), all.begin() + 9);
    cards.insert(cards.end(), all.begin(), all.begin() + 9);
    rng.shuffle(cards);
    // Faces are rendered once per id, not per cell, so both twins draw from one stored Surface.
    for (const auto& cid : cards)
        if (!faces_.contains(cid)) faces_.emplace(cid, face(cid));
    back = *cardrender::back(42, 54);
}

void MatchGame::play(double dt, inputs::Input& inp) {
    if (wait > 0) {
        wait = std::max(0.0, wait - dt);
        // Both cards of a wrong pair turn down only once the delay runs out. Until then play()
        // returns early, so no third card can be turned.
        if (wait == 0) up.clear();
        return;
    }
    const auto [dx, dy] = inp.dir_repeat();
    if (dx != 0 || dy != 0) {
        // The cursor wraps on both axes. From cell 5 (row 0, column 5), moving right gives column
        // floormod(6, 6) = 0, which is cell 0.
        cur = floormod(cur / COLS + dy, ROWS) * COLS + floormod(cur % COLS + dx, COLS);
        sound("blip");
    }
    // A card that is already face up or matched ignores Z, so one cell can never count as both
    // halves of a pair.
    if (inp.pressed[inputs::Action::a] && !up.contains(cur) && !matched.contains(cur)) {
        sound("draw");
        up.insert(cur);
        if (up.size() == 2) {
            // up is an ordered set holding exactly two cells here, so begin and rbegin are the two
            // turned cards.
            const int a = *up.begin(), b = *up.rbegin();
            if (cards[std::size_t(a)] == cards[std::size_t(b)]) {
                matched.insert(a);
                matched.insert(b);
                up.clear();
                score += 1;
                sound("coin");
                // Once all 18 cells are matched the frame ends play early and pays the seconds
                // still on the clock.
                if (matched.size() == cards.size()) finished = true;
            } else {
                wait = 0.7;
            }
        }
    }
}

void MatchGame::draw_game(Surface& surf) {
    surf.fill(BG);
    for (int y = 20; y < config::H; y += 8)
        for (int x = (y / 8) % 2 == 0 ? 0 : 8; x < config::W; x += 16) surf.set(x, y, Color(40, 76, 64));

    for (int i = 0; i < COLS * ROWS; ++i) {
        const Point p = cell(i);
        // On the results screen every card is shown face up.
        const bool shown = up.contains(i) || matched.contains(i) || phase == Phase::done;
        surf.blit(shown ? faces_.at(cards[std::size_t(i)]) : back, p.x, p.y);
        if (matched.contains(i)) draw_rounded_rect(surf, Rect{p.x - 1, p.y - 1, 44, 56}, gfx::YELLOW, 4, 1);
    }
    if (phase == Phase::play) {
        const Point p = cell(cur);
        // The cursor frame switches between white and yellow every sixth of a second of the frame
        // clock t.
        const Color c = static_cast<int>(6 * t) % 2 == 1 ? gfx::WHITE : gfx::YELLOW;
        draw_rounded_rect(surf, Rect{p.x - 3, p.y - 3, 48, 60}, c, 5, 2);
    }
}

}  // namespace zt::minigames
