/*
 * Runs the furniture shop scene. Each update moves the selection through the stock plus a final
 * LEAVE row, and on A either leaves or asks a yes/no question whose yes calls buy. draw paints
 * three windows: the list with prices and owned counts, the selected item's preview and caption,
 * and a text box showing msg or the item's description. Tokens are checked twice, once before
 * asking and again in buy when the answer comes, because the question runs as its own scene in
 * between. Every sound goes through sfx, which also records its name in sfx_log.
 */
#include "overworld/furniture_shop.hpp"

#include "state/furniture.hpp"
#include "overworld/screen_kit.hpp"
#include "platform/mathx.hpp"
#include "shell/audio.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"

namespace zt::furniture_shop {

using inputs::Action;

namespace {

// Screen rectangles of the three windows: the list on the left, the preview at the top right and
// the description box under it.
constexpr Rect LIST{6, 6, 200, 204};
constexpr Rect PREVIEW{214, 6, 164, 130};
constexpr Rect DESC{214, 140, 164, 70};

// Turns the stock views into owned strings. An empty stock gives furniture::SHOP_STOCK instead.
std::vector<std::string> stock_or_default(const std::vector<std::string_view>& stock) {
    const std::vector<std::string_view>& src = stock.empty() ? furniture::SHOP_STOCK : stock;
    return {src.begin(), src.end()};
}

}  // namespace

// lst has one row more than items: index items.size() is the LEAVE row that on_leave tests.
// Building lst from items.size() works because items is declared before lst in the class.
FurnitureShop::FurnitureShop(app::App& app_, const std::vector<std::string_view>& stock, std::string title_)
    : Scene(app_), items(stock_or_default(stock)), title(std::move(title_)), lst(int(items.size()) + 1, VISIBLE) {}

// Logs the name before playing it, so sfx_log holds every sound in the order played.
void FurnitureShop::sfx(const std::string& name) {
    sfx_log.push_back(name);
    audio::sfx(name);
}

// Spends the price, adds one copy to storage and replaces msg with the purchase line, which stays
// until the selection moves.
void FurnitureShop::buy(const std::string& iid) {
    state::GameState& st = *app.state;
    const int cost = furniture::price(iid);
    if (st.tokens < cost) {   // only if the tokens changed under the question
        sfx("error");
        msg = std::string(NOT_ENOUGH);
        return;
    }
    st.tokens -= cost;
    st.add_item(iid);
    sfx("buy");
    msg = "Bought a " + std::string(furniture::name(iid)) + "! Place it with your PC at home.";
}

// Steps run in this order: the selection, then leaving, then buying. A move that changes the
// selection clears msg so the description shows again.
void FurnitureShop::update(double dt, inputs::Input& inp) {
    t += dt;
    const int dy = inp.dir_repeat().second;
    if (dy != 0 && lst.move(dy)) {
        sfx("blip");
        msg.clear();
    }
    // B leaves from any row, and A leaves only on the LEAVE row. The return after pop keeps the
    // buy code below from indexing items with the LEAVE index, which is one past the end.
    if (inp.pressed[Action::b] || (inp.pressed[Action::a] && on_leave())) {
        sfx("back");
        app.pop(true);
        return;
    }
    if (!inp.pressed[Action::a]) return;
    const std::string iid = items[std::size_t(lst.sel)];
    const int cost = furniture::price(iid);
    // Too few tokens: the purchase is refused before any question is asked.
    if (app.state->tokens < cost) {
        sfx("error");
        msg = std::string(NOT_ENOUGH);
        return;
    }
    // The yes callback holds only a weak pointer and a copy of iid. If the shop scene is gone when
    // the answer comes, lock fails and nothing is bought.
    std::weak_ptr<FurnitureShop> self = weak_from_this();
    ui::yes_no(app, "Buy " + std::string(furniture::name(iid)) + " for " + std::to_string(cost) + " tokens?",
               [self, iid] {
                   if (auto shop = self.lock()) shop->buy(iid);
               });
}

void FurnitureShop::draw(Surface& surf) {
    const state::GameState& st = *app.state;
    screen_kit::backdrop(surf, Color(255, 214, 226), Color(255, 196, 214), t);

    gfx::window(surf, LIST, "cream");
    gfx::text(surf, title, 16, 12, gfx::RED);
    gfx::tiny(surf, "TOKENS " + std::to_string(st.tokens), LIST.right() - 10, 13, gfx::DARK, std::nullopt,
              gfx::Align::right);
    // rows gives the item indices in the visible window. k is the screen row, 12 pixels apart
    // starting at y = 26.
    const std::vector<int> rows = lst.rows();
    for (int k = 0; k < int(rows.size()); ++k) {
        const int i = rows[std::size_t(k)], y = 26 + 12 * k;
        if (i == lst.sel) {
            surf.fill(Color(255, 220, 140), Rect{10, y - 1, 188, 12});
            gfx::cursor_arrow(surf, 12, y + 1, gfx::RED);
        }
        // An index at or past the item count is the LEAVE row, drawn without a price.
        if (i >= int(items.size())) {
            gfx::text(surf, "LEAVE", 22, y + 1, gfx::BLACK);
            continue;
        }
        const std::string& iid = items[std::size_t(i)];
        const int cost = furniture::price(iid);
        gfx::text(surf, furniture::name(iid), 22, y + 1, gfx::BLACK);
        // The price is green when the player can afford it and gray otherwise.
        gfx::text(surf, std::to_string(cost), LIST.right() - 12, y + 1, st.tokens >= cost ? gfx::GREEN : gfx::GRAY,
                  std::nullopt, gfx::Align::right);
        // xN appears only when at least one copy is already owned.
        if (const std::int64_t have = st.items.value_or(iid, 0); have > 0)
            gfx::tiny(surf, "x" + std::to_string(have), LIST.right() - 44, y + 2, gfx::BLUE, std::nullopt,
                      gfx::Align::right);
    }
    ui::scrollbar(surf, LIST.right() - 6, 26, 178, lst);

    gfx::window(surf, PREVIEW, "blue");
    if (!on_leave()) {
        const std::string& iid = items[std::size_t(lst.sel)];
        const Surface img = screen_kit::item_preview(iid);
        // Centres the preview horizontally in the window and vertically in a 100-pixel band
        // starting at y = 22. floordiv rounds a half pixel down, so a 41-pixel image starts at 22
        // + 29 = 51.
        surf.blit(img, PREVIEW.x + (PREVIEW.w - img.width()) / 2, 22 + floordiv(100 - img.height(), 2));
        gfx::tiny(surf, screen_kit::placement_caption(iid), PREVIEW.x + PREVIEW.w / 2, PREVIEW.bottom() - 12,
                  gfx::LIGHT, std::nullopt, gfx::Align::center);
    }

    gfx::window(surf, DESC, "cream");
    std::string text = msg;
    // A pending msg wins. Otherwise the box shows a farewell on LEAVE or the selected item's
    // description.
    if (text.empty()) text = on_leave() ? "Thanks for shopping!" : std::string(furniture::desc(items[std::size_t(lst.sel)]));
    screen_kit::wrapped(surf, gfx::FONT, text, 222, 148, 148, 11, gfx::BLACK);
    gfx::tiny(surf, inputs::hint("Z: BUY  X: LEAVE"), DESC.right() - 8, DESC.bottom() - 10, gfx::GRAY, std::nullopt,
              gfx::Align::right);
}

}  // namespace zt::furniture_shop
