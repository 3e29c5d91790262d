// Local stand-ins until the ui and cardrender modules land (see battle_local.hpp).
#include "game/scenes/battle_local.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "game/audio.hpp"
#include "game/cards.hpp"
#include "platform/draw.hpp"

namespace zt::battle::local {

// Keeps sel inside the shown window, then clamps top to 0..max(0, n - visible). Example: n = 10,
// visible = 4, sel = 7, top = 0 gives top = 7 - 4 + 1 = 4, which is within 0..6, so rows 4 to 7
// show.
void ScrollList::fix() {
    if (sel < top) top = sel;
    if (sel >= top + visible) top = sel - visible + 1;
    top = std::clamp(top, 0, std::max(0, n - visible));
}

// An empty list never moves. Moves clamp at either end instead of wrapping, and the result is true
// only when sel actually changed, so a press at an end returns false.
bool ScrollList::move(int d) {
    if (n <= 0) return false;
    int old = sel;
    sel = std::clamp(sel + d, 0, n - 1);
    fix();
    return sel != old;
}

// When the list shrinks below sel, sel drops to the last item, or to 0 for an empty list, before
// top is fixed again.
void ScrollList::set_n(int n_) {
    n = n_;
    if (sel >= n) sel = std::max(0, n - 1);
    fix();
}

// Yields top up to min(n, top + visible) - 1, so it is empty when n is 0 and short on the last
// page.
std::vector<int> ScrollList::rows() const {
    std::vector<int> out;
    for (int i = top; i < std::min(n, top + visible); ++i) out.push_back(i);
    return out;
}

// Draws nothing when every item fits.
void scrollbar(Surface& surf, int x, int y, int h, const ScrollList& lst) {
    if (lst.n <= lst.visible) return;
    draw_rect(surf, Rect{x, y, 3, h}, gfx::DARK);
    // The thumb height is proportional to the shown share, at least 6 px. Example: h = 100,
    // visible = 5, n = 20 gives th = 25; at top = 15, the largest, ty = y + 75 * 15 / 15 = y + 75,
    // flush with the bottom.
    int th = std::max(6, h * lst.visible / lst.n);
    int ty = y + (h - th) * lst.top / std::max(1, lst.n - lst.visible);
    draw_rect(surf, Rect{x, ty, 3, th}, gfx::YELLOW);
}

namespace {

class YesNo : public app::Scene {
public:
    YesNo(app::App& a, std::string prompt_, std::function<void()> yes_, std::function<void()> no_)
        : Scene(a), prompt(std::move(prompt_)), yes(std::move(yes_)), no(std::move(no_)) {
        opaque = false;
    }
    std::string prompt;
    std::function<void()> yes, no;
    int sel = 0;

    void update(double, inputs::Input& inp) override {
        auto [dx, dy] = inp.dir_repeat();
        (void)dx;
        if (dy != 0) {
            // Adding 2 keeps the sum non-negative, so up from YES wraps to NO: (0 - 1 + 2) % 2 =
            // 1.
            sel = (sel + dy + 2) % 2;
            audio::sfx("blip");
        }
        if (inp.pressed[inputs::Action::a]) {
            audio::sfx("select");
            // The callback is copied before pop, because popping can release this scene and with
            // it the yes and no members.
            auto cb = sel == 0 ? yes : no;
            app.pop();
            if (cb) cb();
        } else if (inp.pressed[inputs::Action::b]) {
            audio::sfx("back");
            auto cb = no;
            app.pop();
            if (cb) cb();
        }
    }
    void draw(Surface& surf) override {
        gfx::window(surf, Rect{6, 164, 372, 48});
        // Only the first three wrapped lines of the prompt fit in the window.
        auto lines = gfx::FONT.wrap(prompt, 352);
        for (std::size_t i = 0; i < lines.size() && i < 3; ++i)
            gfx::text(surf, lines[i], 16, 172 + 12 * int(i), gfx::BLACK);
        gfx::window(surf, Rect{326, 128, 50, 34});
        gfx::text(surf, "YES", 342, 134, gfx::BLACK);
        gfx::text(surf, "NO", 342, 146, gfx::BLACK);
        gfx::cursor_arrow(surf, 332, 134 + 12 * sel, gfx::RED);
    }
};

Color genre_color(std::string_view g) {
    const Color* c = cards::GENRE_COLOR.find(g);
    return c ? *c : gfx::GRAY;
}

// Draws a black rounded border, the card's colour (gray for an unknown id) and a cream upper half.
// The name is cut to w / 4 - 2 characters, e.g. 23 for width 100 and 9 for width 44; below width
// 40 no name is drawn.
Surface placeholder(std::string_view cid, int w, int h) {
    Surface s(w, h, true);
    const cards::CardDef* d = cards::CARDS.find(cid);
    Color fill = d ? d->color() : gfx::GRAY;
    draw_rounded_rect(s, Rect{0, 0, w, h}, gfx::BLACK, 3);
    draw_rounded_rect(s, Rect{1, 1, w - 2, h - 2}, fill, 3);
    draw_rect(s, Rect{4, 4, w - 8, h / 2 - 4}, gfx::CREAM);
    if (d && w >= 40) gfx::tiny(s, std::string(d->name).substr(0, std::size_t(w / 4 - 2)), 4, h / 2 + 3, gfx::BLACK);
    return s;
}

const Surface& cached(std::string_view cid, int w, int h) {
    // Keyed by id and size, so each combination is drawn once. std::map nodes never move on
    // insert, which keeps the returned references valid.
    static std::map<std::tuple<std::string, int, int>, Surface> cache;
    auto key = std::make_tuple(std::string(cid), w, h);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, placeholder(cid, w, h)).first;
    return it->second;
}

}  // namespace

void yes_no(app::App& app, const std::string& prompt, std::function<void()> on_yes, std::function<void()> on_no) {
    app.push(std::make_shared<YesNo>(app, prompt, std::move(on_yes), std::move(on_no)));
}

// The foil and time arguments are ignored, and card_face and full share the same 100x140 cache
// entry.
const Surface& card_face(std::string_view cid, bool, double) { return cached(cid, 100, 140); }
const Surface& card_mini(std::string_view cid, bool, double) { return cached(cid, 44, 58); }
const Surface& full(std::string_view cid) { return cached(cid, 100, 140); }
// Scale 2, for example, gives a 32x32 square.
const Surface& art(std::string_view cid, int scale) { return cached(cid, 16 * scale, 16 * scale); }

const Surface& list_icon(std::string_view cid) {
    // The transparent std::less<> lets find take the string_view directly, so a string is built
    // only on a miss.
    static std::map<std::string, Surface, std::less<>> cache;
    auto it = cache.find(cid);
    if (it == cache.end()) {
        Surface s(7, 7, true);
        const cards::CardDef* d = cards::CARDS.find(cid);
        draw_rect(s, Rect{0, 0, 7, 7}, gfx::BLACK);
        draw_rect(s, Rect{1, 1, 5, 5}, d ? d->color() : gfx::GRAY);
        it = cache.emplace(std::string(cid), std::move(s)).first;
    }
    return it->second;
}

// An empty genre list draws nothing and returns x unchanged.
int draw_cost(Surface& surf, const std::vector<std::string>& genres, int x, int y) {
    for (const auto& g : genres) {
        draw_rect(surf, Rect{x, y, 7, 7}, gfx::BLACK);
        draw_rect(surf, Rect{x + 1, y + 1, 5, 5}, genre_color(g));
        x += 8;
    }
    return x;
}

}  // namespace zt::battle::local
