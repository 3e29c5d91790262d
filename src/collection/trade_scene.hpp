#pragma once
// The trade screen: the offers one at a time (what the player gives on the left, the card
// received on the right), a yes/no question, at most one trade per visit and its sparks.
// Closing pops it behind a black fade and then calls on_done with the traded offer's
// index, or none when the player left without trading.
//
//     auto s = std::make_shared<trade::TradeScene>(app, "Sal", trade::sal_offers(*app.state),
//                                                  [](std::optional<int>) {}, "SWAP MEET");
//     app.push(s, true);
//
// It reads and changes app.state, which must be set.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/trade.hpp"
#include "shell/app.hpp"

namespace zt::trade {

using DoneFn = std::function<void(std::optional<int>)>;

inline constexpr int SPARKS = 40;
inline constexpr double SPARK_LIFE = 0.8;
inline constexpr double DONE_WAIT = 1.2;   // seconds after a trade before Z or X closes
inline constexpr Point SPARK_FROM{268, 100};
inline constexpr const char* REFUSED = "You don't have the cards for this trade.";

struct Spark {
    double x = 0, y = 0, vx = 0, vy = 0, age = 0;
};

class TradeScene : public app::Scene, public std::enable_shared_from_this<TradeScene> {
public:
    // offers must not be empty.
    TradeScene(app::App& app, std::string trader, std::vector<TradeOffer> offers, DoneFn on_done = {},
               std::string title = "TRADE");

    std::string trader;
    std::vector<TradeOffer> offers;
    DoneFn on_done;
    std::string title;
    int sel = 0;
    double t = 0;
    std::string msg;                 // the refusal shown in the footer, empty when none
    std::optional<double> done_t;    // seconds since the trade, none before
    std::vector<Spark> sparks;
    std::optional<int> traded;       // the index of the traded offer

    // Every effect name played, in order (the sound check of the tests).
    std::vector<std::string> sfx_log;

    const TradeOffer& offer() const { return offers[static_cast<std::size_t>(sel)]; }
    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;
    void close();

    // The question asked before the shown offer is traded.
    std::string question() const;
    // The trade itself, after YES.
    void make_trade();

private:
    void play(const std::string& name);
    void confirm();
    void draw_give(Surface& surf);
    void draw_get(Surface& surf);
    void draw_footer(Surface& surf);
};

}  // namespace zt::trade
