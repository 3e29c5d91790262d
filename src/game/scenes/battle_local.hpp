#pragma once
// Small local helpers the duel screen needs from modules still being written: list
// scrolling and the yes/no question (ui), and card pictures (cardrender). Each one is
// replaced by the real function when its module lands; nothing else here.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/app.hpp"
#include "game/gfx.hpp"
#include "platform/surface.hpp"

namespace zt::battle::local {

// The selection and scrolling of a long list.
struct ScrollList {
    int n = 0, visible = 1, sel = 0, top = 0;
    ScrollList() = default;
    ScrollList(int n_, int visible_) : n(n_), visible(visible_) {}
    void fix();
    bool move(int d);
    void set_n(int n_);
    std::vector<int> rows() const;
};
void scrollbar(Surface& surf, int x, int y, int h, const ScrollList& lst);

// Pushes a "YES"/"NO" question over the scene.
void yes_no(app::App& app, const std::string& prompt, std::function<void()> on_yes,
            std::function<void()> on_no = {});

// Card pictures: plain placeholder images of the right sizes, cached per id.
const Surface& card_face(std::string_view cid, bool foil, double t);   // 100x140
const Surface& card_mini(std::string_view cid, bool foil, double t);   // 44x58
const Surface& full(std::string_view cid);                             // 100x140
const Surface& art(std::string_view cid, int scale);                   // 16*scale square
const Surface& list_icon(std::string_view cid);                        // 7x7
// One 7x7 genre icon per entry at x, x + 8, ...; returns the x after the last.
int draw_cost(Surface& surf, const std::vector<std::string>& genres, int x, int y);

}  // namespace zt::battle::local
