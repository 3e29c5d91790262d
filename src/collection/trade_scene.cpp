/*
 * Runs the trade screen. update advances time and sparks, browses offers with the direction keys,
 * and on Z checks the offer and asks a yes/no question whose YES callback runs make_trade.
 * make_trade applies the trade through do_trade, records the index in traded, starts done_t and
 * launches sparks; from then on update only waits for DONE_WAIT before Z or X closes. close pops
 * the scene behind a black fade and hands traded to on_done. draw repaints all of it each frame
 * from sel, t, msg, done_t and sparks, reading app.state for owned and deck counts.
 */
#include "collection/trade_scene.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/rng.hpp"
#include "shell/audio.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"

namespace zt::trade {

using inputs::Action;

namespace {

constexpr Color OWN_SHORT{255, 140, 140};
constexpr Color ABILITY_PINK{255, 140, 170};
constexpr Color STAGE_MINT{120, 240, 210};
constexpr Color CHEVRON_BLACK{0, 0, 0};

// Any code other than "R" or "U", empty included, reads as Common.
const char* rarity_word(const std::string& r) {
    if (r == "R") return "Rare";
    if (r == "U") return "Uncommon";
    return "Common";
}

// At most two lines of FONT text wrapped to max_w, 10 apart.
void two_lines(Surface& surf, const std::string& s, int max_w, int x, int y) {
    const auto lines = gfx::FONT.wrap(s, max_w);
    // Lines past the second are dropped.
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i)
        gfx::text(surf, lines[i], x, y + 10 * static_cast<int>(i), gfx::WHITE);
}

}  // namespace

TradeScene::TradeScene(app::App& app_, std::string trader_, std::vector<TradeOffer> offers_, DoneFn on_done_,
                       std::string title_)
    : Scene(app_), trader(std::move(trader_)), offers(std::move(offers_)), on_done(std::move(on_done_)),
      title(std::move(title_)) {
    // offer() indexes offers[sel] unchecked, so an empty list would leave nothing valid to show or
    // trade.
    if (offers.empty()) throw std::invalid_argument("a trade screen needs at least one offer");
}

void TradeScene::play(const std::string& name) {
    sfx_log.push_back(name);
    audio::sfx(name);
}

// ---- the frame ----------------------------------------------------------------------------

void TradeScene::update(double dt, inputs::Input& inp) {
    t += dt;
    for (Spark& s : sparks) s.age += dt;
    // Sparks vanish once their age reaches SPARK_LIFE, 0.8 s after the trade.
    std::erase_if(sparks, [](const Spark& s) { return s.age >= SPARK_LIFE; });

    // After a trade, browsing and trading stop; Z or X closes only past DONE_WAIT and while no
    // transition runs, so presses during the fade start no further pop.
    if (done_t) {
        *done_t += dt;
        if (*done_t > DONE_WAIT && (inp.pressed[Action::a] || inp.pressed[Action::b]) && !app.transitioning())
            close();
        return;
    }

    const auto [dx, dy] = inp.dir_repeat();
    // Horizontal wins when both axes move; floormod wraps, so with 3 offers, sel 0 and step -1
    // gives 2.
    const int step = dx != 0 ? dx : dy;
    if (step != 0 && offers.size() >= 2) {
        sel = floormod(sel + step, static_cast<int>(offers.size()));
        // Browsing to another offer clears the old refusal.
        msg.clear();
        play("blip");
    }
    if (inp.pressed[Action::b]) {
        play("back");
        close();
        return;   // leaving: a confirm in the same frame is not taken
    }
    if (inp.pressed[Action::a]) confirm();
}

void TradeScene::confirm() {
    if (!can_trade(*app.state, offer().give)) {
        play("error");
        msg = REFUSED;
        return;
    }
    // The callback may run after this scene is gone; the weak pointer then fails to lock and
    // nothing happens.
    std::weak_ptr<TradeScene> self = weak_from_this();
    ui::yes_no(app, question(), [self] {
        if (auto s = self.lock()) s->make_trade();
    });
}

std::string TradeScene::question() const {
    std::string q = "Make this trade?";
    const std::int64_t n = deck_loss(*app.state, offer().give);
    // One card reads "1 card will be..."; two or more add the plural "s".
    if (n != 0) q += " " + std::to_string(n) + " card" + (n > 1 ? "s" : "") + " will be taken out of your deck.";
    return q;
}

void TradeScene::make_trade() {
    const TradeOffer o = offer();
    // do_trade checks can_trade again, so a state changed while the question was open is caught
    // here.
    if (!do_trade(*app.state, o.give, o.get, o.foil)) {
        // The state changed under the question: refuse as before it.
        play("error");
        msg = REFUSED;
        return;
    }
    if (o.foil) play("holo");
    else if (cards::CARDS.at(o.get).rarity == "R") play("rare");
    else play("buy");
    // This index is what close later hands to on_done.
    traded = sel;
    // Setting done_t switches update and the footer into the finished mode.
    done_t = 0.0;
    Rng& rng = flavour_rng();
    // Each spark leaves SPARK_FROM at a random angle and a speed of 40 to 140 px/s; draw places it
    // linearly from its age.
    for (int i = 0; i < SPARKS; ++i) {
        const double angle = rng.uniform(0.0, 2 * std::numbers::pi);
        const double speed = rng.uniform(40.0, 140.0);
        sparks.push_back({double(SPARK_FROM.x), double(SPARK_FROM.y), std::cos(angle) * speed,
                          std::sin(angle) * speed, 0.0});
    }
}

void TradeScene::close() {
    std::weak_ptr<TradeScene> self = weak_from_this();
    // on_done runs from the pop's callback, only while the scene still exists and when a function
    // was given.
    app.pop(true, app::BLACK_FADE, [self] {
        auto s = self.lock();
        if (s && s->on_done) s->on_done(s->traded);
    });
}

// ---- drawing ------------------------------------------------------------------------------

void TradeScene::draw(Surface& surf) {
    // The checker offset grows with time, 10 per second, so the background scrolls.
    gfx::checker(surf, surf.rect(), {40, 70, 60}, {48, 84, 72}, 16, trunc_int(10 * t));

    gfx::window(surf, {6, 4, 372, 18}, "dark");
    gfx::text(surf, title + "  -  " + trader, 14, 10, gfx::YELLOW);
    // The counter shows only when there is something to browse, matching update's two-offer rule.
    if (offers.size() >= 2) {
        const std::string counter =
            "OFFER " + std::to_string(sel + 1) + "/" + std::to_string(offers.size()) + "  ARROWS: BROWSE";
        gfx::tiny(surf, counter, 370, 11, gfx::WHITE, std::nullopt, gfx::Align::right);
    }

    draw_give(surf);

    // The three chevrons sway up to 3 px sideways and sit 6 px apart; each is a black triangle
    // with a smaller yellow one inset.
    const int bob = trunc_int(3 * std::sin(5 * t));
    for (int k = 0; k < 3; ++k) {
        const int x = 186 + bob + 6 * k;
        draw_polygon(surf, std::vector<Point>{{x, 92}, {x + 6, 100}, {x, 108}}, CHEVRON_BLACK);
        draw_polygon(surf, std::vector<Point>{{x + 1, 95}, {x + 5, 100}, {x + 1, 105}}, gfx::YELLOW);
    }

    draw_get(surf);
    draw_footer(surf);

    for (const Spark& s : sparks) {
        const int x = trunc_int(s.x + s.vx * s.age);
        const int y = trunc_int(s.y + s.vy * s.age);
        // Colour flips every 1/12 s of age, so sparks blink.
        const bool odd = trunc_int(12 * s.age) % 2 == 1;
        surf.fill(odd ? gfx::YELLOW : gfx::WHITE, {x, y, 2, 2});
    }
}

void TradeScene::draw_give(Surface& surf) {
    const state::GameState& st = *app.state;
    gfx::window(surf, {6, 26, 170, 150}, "red");
    gfx::text(surf, "YOU GIVE", 14, 32, gfx::WHITE);
    int y = 46;
    // Rows start at y 46 and stand 62 px apart.
    for (const auto& [cid, n] : offer().give) {
        surf.blit(*cardrender::mini_frame(cid), 14, y);
        gfx::text(surf, std::to_string(n) + "x", 64, y + 4, gfx::YELLOW);
        two_lines(surf, cards::CARDS.at(cid).name, 90, 80, y + 4);
        const std::int64_t have = st.owned(cid);
        // Green compares owned copies with this pair's count alone, not the total over all pairs
        // that can_trade checks.
        gfx::tiny(surf, "YOU OWN " + std::to_string(have), 64, y + 28, have >= n ? gfx::GREEN : OWN_SHORT);
        const auto in_deck = std::count(st.deck.begin(), st.deck.end(), cid);
        if (in_deck > 0) gfx::tiny(surf, std::to_string(in_deck) + " IN DECK", 64, y + 36, gfx::LIGHT);
        y += 62;
    }
}

void TradeScene::draw_get(Surface& surf) {
    const TradeOffer& o = offer();
    const cards::CardDef& def = cards::CARDS.at(o.get);
    gfx::window(surf, {212, 26, 166, 150}, "blue");
    surf.blit(*cardrender::card_face(o.get, o.foil, t), 218, 31);
    gfx::text(surf, "YOU GET", 324, 34, gfx::WHITE);
    if (o.foil) gfx::text(surf, "HOLO!", 324, 50, gfx::CYAN);
    else gfx::text(surf, rarity_word(def.rarity), 324, 50, gfx::YELLOW);
    gfx::tiny(surf, "YOU OWN " + std::to_string(app.state->owned(o.get)), 324, 64, gfx::LIGHT);
    // A card with an ability shows it instead of the stage label.
    if (def.ability) {
        gfx::tiny(surf, "ABILITY:", 324, 76, ABILITY_PINK);
        two_lines(surf, def.ability->name, 50, 324, 84);
    } else if (def.kind == "stage") {
        gfx::tiny(surf, "STAGE CARD", 324, 76, STAGE_MINT);
    }
}

void TradeScene::draw_footer(Surface& surf) {
    gfx::window(surf, {6, 180, 372, 32}, "cream");
    const TradeOffer& o = offer();
    // Once traded, the footer shows the result, and the close hint only after DONE_WAIT, when
    // update starts accepting it.
    if (done_t) {
        const std::string name = cards::CARDS.at(o.get).name + (o.foil ? " (HOLO)" : "");
        gfx::text(surf, "Traded! " + name + " joined your collection.", 14, 188, gfx::GREEN);
        if (*done_t > DONE_WAIT)
            gfx::tiny(surf, inputs::hint("Z: DONE"), 370, 202, gfx::GRAY, std::nullopt, gfx::Align::right);
        return;
    }
    if (!msg.empty()) gfx::text(surf, msg, 14, 188, gfx::RED);
    else gfx::text(surf, inputs::hint("Z: trade   X: leave"), 14, 188, gfx::BLACK);
    // The hint follows the shown offer, so it appears whenever that offer cannot be traded now,
    // with or without a message.
    if (!can_trade(*app.state, o.give))
        gfx::tiny(surf, "YOU NEED MORE COPIES - OPEN PACKS OR WIN DUELS", 14, 200, gfx::GRAY);
}

}  // namespace zt::trade
