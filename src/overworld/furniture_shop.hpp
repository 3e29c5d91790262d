#pragma once
// The furniture shop: a list of decor items with their prices, a preview of the selected
// one and its description. One scene serves Retro Home (the default stock and title),
// the Prize Corner and the Surf Shack. A bought item goes into storage; it is placed
// with the house PC. Nothing is saved here.
//
//     app.push(std::make_shared<furniture_shop::FurnitureShop>(app), true);
//     app.push(std::make_shared<furniture_shop::FurnitureShop>(app, furniture::SURF_STOCK, "SURF SHACK"), true);
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app.hpp"
#include "shell/ui.hpp"
#include "platform/surface.hpp"

namespace zt::furniture_shop {

inline constexpr std::string_view NOT_ENOUGH = "Not enough tokens!";

class FurnitureShop : public app::Scene, public std::enable_shared_from_this<FurnitureShop> {
public:
    // An empty stock means Retro Home's.
    explicit FurnitureShop(app::App& app, const std::vector<std::string_view>& stock = {},
                           std::string title = "RETRO HOME");

    static constexpr int VISIBLE = 15;

    std::vector<std::string> items;   // on sale, in the stock's order
    std::string title;
    ui::ScrollList lst;               // the items, then "LEAVE"
    double t = 0;                     // seconds since opening
    std::string msg;                  // shown instead of the description until the selection moves
    std::vector<std::string> sfx_log;

    bool on_leave() const { return lst.sel >= int(items.size()); }
    // The purchase itself, once the player said yes.
    void buy(const std::string& iid);

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;
    void sfx(const std::string& name);
};

}  // namespace zt::furniture_shop
