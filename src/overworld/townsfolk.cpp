/*
 * Runs the conversations of the Pixelbrook side-quest givers, traders and shopkeepers, and the two
 * dig-up quest items. Each act_ function reads state, picks lines and passes ow.say a talk::later
 * callback that changes state once the dialog ends. A quest's status in state.quests moves from
 * absent to "active" when taken, to "found" when its item is dug up, and to "done" when its reward
 * is paid. Rewards are booked inside the callback before hand_out shows the messages naming them.
 * Shops and trades push their own scenes behind a black fade.
 */
#include "overworld/townsfolk.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "cards/decks.hpp"
#include "collection/trade.hpp"
#include "collection/trade_scene.hpp"
#include "state/furniture.hpp"
#include "overworld/furniture_shop.hpp"
#include "overworld/household.hpp"
#include "overworld/overworld.hpp"
#include "overworld/quests.hpp"
#include "overworld/talk.hpp"
#include "platform/rng.hpp"
#include "shell/app.hpp"
#include "state/state.hpp"

namespace zt::overworld::townsfolk {

namespace {

using Pages = std::vector<std::string>;
using NPCRef = std::shared_ptr<const world::NPC>;

// Copies the NPC into a shared pointer, so a deferred callback holds its own copy rather than the
// caller's reference.
NPCRef keep(const world::NPC& n) { return std::make_shared<const world::NPC>(n); }

// A quest just taken on: its status, the chime, then the notice without speaker.
app::Callback start_quest(Overworld& ow, std::string quest, Pages notice) {
    // The quest id and notice pages are moved into the capture because the callback runs after
    // this function has returned.
    return talk::later(ow, [quest = std::move(quest), notice = std::move(notice)](Overworld& o) {
        // "active" is the status that the act_ functions, dig and item_visible test for.
        o.state.quests.set(quest, "active");
        o.sfx("select");
        o.say(notice);
    });
}

// The reward messages without speaker, then the boosters one after another.
void hand_out(Overworld& ow, const Pages& msgs, std::vector<std::string> packs = {}) {
    // Without boosters there is nothing to run after the messages, so no callback is passed.
    if (packs.empty()) {
        ow.say(msgs);
        return;
    }
    // The boosters open only in the callback, after the reward messages.
    ow.say(msgs, std::nullopt,
           talk::later(ow, [packs = std::move(packs)](Overworld& o) { talk::open_packs(o, packs); }));
}

// The greeting is spoken by the NPC, and the shop scene is pushed from the dialog's callback. The
// stock list and title are moved into the capture so they outlive this call.
void open_shop(Overworld& ow, const world::NPC& n, std::string greeting,
               std::vector<std::string_view> stock, std::string title) {
    ow.say({std::move(greeting)}, n.name, talk::later(ow, [stock = std::move(stock), title = std::move(title)](Overworld& o) {
               o.app.push(std::make_shared<furniture_shop::FurnitureShop>(o.app, stock, title), true,
                          app::BLACK_FADE);
           }));
}

// The opponent ids that act_con_host counts in state.defeated to report qualifier progress.
constexpr std::array<std::string_view, 3> QUALIFIERS = {"qual_ada", "qual_bo", "qual_cy"};

// The bonus pack's display name depends on the state's flags, so it is looked up when the message
// is built, not fixed.
std::string bonus_pack(const state::GameState& st) { return decks::pack_name("pack_bonus", &st.flags); }

// Sandy's pages, one set per quest status: the request, the reminder while the card is lost, and
// the thanks once it is found.
const Pages SANDY_ASKS = {
    "Dude, total wipeout! I was showing off my lucky card down by the water...",
    "...when a wave came in and snatched it right out of my hand! Now it's buried somewhere in the sand.",
    "It's gotta be washed up somewhere on the beach. Can you help me look?",
};
const Pages SANDY_WAITS = {
    "It washed up somewhere near the water, I just know it.",
    "Keep your eyes peeled for something shiny in the sand!",
};
const Pages SANDY_THANKS = {
    "No way, my lucky card! You actually found it!",
    "I pulled a holo Dino Pal last week. Here, it's yours. For real.",
    "Every surfer needs a dino buddy!",
};
const Pages LOU_THANKS = {
    "Is that... a large pepperoni from Pizza Pete's?!",
    "I've been staring at the ocean for six hours straight. I'm starving!",
    "Here's the money, plus a tip. Oh, and Pete said to give you this pack coupon.",
};
const Pages PETE_ASKS = {
    "Order up! ...Oh, right. My delivery guy quit to go pro at the Grand Prix.",
    "Lifeguard Lou over at Sunny Shores ordered a large pepperoni. Could you run it over for me?",
    "He'll make it worth your while!",
};
const Pages GRANDPA_ASKS = {
    "A medal! Now that you've earned one, I can let you in on a secret.",
    "Back in '86 I won a one-of-a-kind GOLDEN CARTRIDGE in a contest.",
    "I buried it in the old graveyard so nobody could steal it... then forgot exactly where.",
    "Would you dig it up for your old grandpa?",
};
const Pages GRANDPA_THANKS = {
    "My Golden Cartridge! Still shiny after all these years.",
    "It belongs on your shelf now. A champion's shelf!",
    "Oh, and I found this holo card in the same box. Take it too.",
};

}  // namespace

// Looked up by dig, which compares each pair's first element with the dug item's id and shows the
// second as the find message.
const std::vector<std::pair<std::string_view, std::vector<std::string>>> HIDDEN = {
    {"lucky_card", {"You found a card buried in the sand! It's a little soggy... must be Sandy's lucky card."}},
    {"golden_cart", {"You dug in the dirt... and found a GOLDEN CARTRIDGE!"}},
};

// The {name} placeholder is left as written here; this file does nothing to fill it in.
const std::vector<std::string> SANDY_IDLE = {
    "Surf in the morning, duels all afternoon. Best life ever!",
    "My lucky card's back in my deck where it belongs. Thanks again, {name}!",
    "Holo cards shimmer just like the ocean, don't you think?",
};

const std::vector<std::string> LOU_IDLE = {
    "No dueling in the water! Lifeguard's orders.",
    "Man, I could really go for a pizza right now...",
    "The Tide King has been undefeated all summer. Think you can take him?",
};

// There is no medal test here, so the road is always reported closed. Only the count changes: with
// one medal the last page reads "You've got 1. Come back later, champ!"
void act_crew(Overworld& ow, const world::NPC& n) {
    ow.say({"Sorry, kid. The road to Downtown is closed for repaving.",
            "Boss says it'll be done once you've got 2 medals. Don't ask me how that works.",
            "You've got " + std::to_string(ow.state.medals.size()) + ". Come back later, champ!"},
           n.name);
}

// No quest yet gives the request, "active" the reminder, and "found" the reward. Any other status,
// such as "done", gives a random idle line.
void act_sandy(Overworld& ow, const world::NPC& n) {
    const std::optional<std::string> status = ow.state.quest("lucky_card");
    // An absent status means the quest has never been offered, so talking to Sandy starts it.
    if (!status) {
        ow.say(SANDY_ASKS, n.name,
               start_quest(ow, "lucky_card", {"New quest: LUCKY CARD", "Check it in the menu under QUESTS."}));
    } else if (*status == "active") {
        ow.say(SANDY_WAITS, n.name);
    } else if (*status == "found") {
        // Status, card, tokens and the chime all change in the callback, so the reward is booked
        // before hand_out shows the two messages.
        ow.say(SANDY_THANKS, n.name, talk::later(ow, [](Overworld& o) {
                   o.state.quests.set("lucky_card", "done");
                   o.state.add_card("dino_pal", 1, true);
                   o.state.tokens += 100;
                   o.sfx("holo");
                   hand_out(o, {"You got a HOLO Dino Pal!", "You got 100 tokens!"});
               }));
    } else {
        // flavour_rng picks one idle line on each talk, so repeat visits can differ.
        ow.say({flavour_rng().choice(SANDY_IDLE)}, n.name);
    }
}

// Lou pays only while the pizza quest is active. Before Pizza Pete starts it, and after it is
// done, he speaks an idle line.
void act_lou(Overworld& ow, const world::NPC& n) {
    // An empty optional compares unequal to "active", so a quest never started also takes this
    // branch.
    if (ow.state.quest("pizza") != "active") {
        ow.say({flavour_rng().choice(LOU_IDLE)}, n.name);
        return;
    }
    // The pizza is marked done and 150 tokens are added before the messages. The single
    // "pack_bonus" booster opens after them.
    ow.say(LOU_THANKS, n.name, talk::later(ow, [](Overworld& o) {
               o.state.quests.set("pizza", "done");
               o.state.tokens += 150;
               o.sfx("medal");
               hand_out(o, {"Lou paid you 150 tokens!", "Lou also gave you Pete's coupon for a " + bonus_pack(o.state) + "!"},
                        {"pack_bonus"});
           }));
}

// An NPC without a trade id gets an empty t. An empty t is never looked up in state.trades, and
// unless NPC_TRADES has an empty key it leads to plain chat.
void act_trade(Overworld& ow, const world::NPC& n) {
    const std::string t = n.trade.value_or("");
    const std::vector<std::string>& done = ow.state.trades;
    // A trade id already in state.trades means this trader has traded before, so only the
    // thank-you line is shown.
    if (!t.empty() && std::find(done.begin(), done.end(), t) != done.end()) {
        ow.say({"Thanks for the trade! I love my new cards."}, n.name);
        return;
    }
    // An NPC with no lines of its own falls back to a single "Wanna trade?" page.
    const Pages lines = n.lines.empty() ? Pages{"Wanna trade?"} : n.lines;
    const auto offer = trade::NPC_TRADES.find(t);
    // A trader without a known trade just chats.
    if (offer == trade::NPC_TRADES.end()) {
        ow.say(lines, n.name);
        return;
    }
    const NPCRef np = keep(n);
    // The deal is copied into the capture when the talk starts, not looked up again when the trade
    // screen opens.
    ow.say(lines, n.name, talk::later(ow, [np, t, deal = offer->second](Overworld& o) {
               // The scene's result callback holds only a weak pointer. If the overworld is gone,
               // or no offer was chosen (an empty optional), nothing is recorded. Any chosen index
               // counts as the trade.
               auto done_fn = [w = o.weak_from_this(), np, t](std::optional<int> i) {
                   auto o2 = w.lock();
                   if (!o2 || !i) return;
                   // Recording the id here makes the next talk with this trader take the thank-you
                   // branch above.
                   o2->state.trades.push_back(t);
                   o2->say({"Pleasure doing business!"}, np->name);
               };
               o.app.push(std::make_shared<trade::TradeScene>(o.app, np->name, std::vector<trade::TradeOffer>{deal},
                                                              done_fn),
                          true, app::BLACK_FADE);
           }));
}

void act_prize_shop(Overworld& ow, const world::NPC& n) {
    open_shop(ow, n, "Welcome to the Prize Corner! Tokens in, prizes out!", furniture::PRIZE_STOCK, "PRIZE CORNER");
}

void act_surf_shop(Overworld& ow, const world::NPC& n) {
    open_shop(ow, n, "Aloha! Everything you need to make your room beach-ready.", furniture::SURF_STOCK,
              "SURF SHACK");
}

// The card kiosk's behaviour comes from household::act_card_shop; only the two greeting pages are
// given here.
void act_mall_packs(Overworld& ow, const world::NPC& n) {
    household::act_card_shop(ow, n,
                             Pages{"Pixel Mall Card Kiosk! We stock every set the day it comes out.",
                                   "Release days here are WILD. You should see the lines."});
}

// Sal's result callback ignores the outcome, so nothing is written to state.trades and Sal can be
// visited again.
void act_swap_meet(Overworld& ow, const world::NPC& n) {
    const NPCRef np = keep(n);
    ow.say({"Swap Meet Sal's Trading Post! New deals every time you win a duel.",
            "Got a pile of copies? I'll swap three of 'em for a HOLO version!"},
           n.name, talk::later(ow, [np](Overworld& o) {
               // Made now, from the state as it is when the screen opens.
               std::vector<trade::TradeOffer> offers = trade::sal_offers(o.state);
               // With no offers the talk just ends and no scene is pushed.
               if (offers.empty()) return;
               o.app.push(std::make_shared<trade::TradeScene>(o.app, np->name, std::move(offers),
                                                              [](std::optional<int>) {}, "SWAP MEET"),
                          true, app::BLACK_FADE);
           }));
}

// The count comes from state.unique_owned on each talk. Once the quest has been started, any
// status other than "done" pays as soon as the count reaches quests::COLLECTOR_GOAL.
void act_curator(Overworld& ow, const world::NPC& n) {
    const std::string goal = std::to_string(quests::COLLECTOR_GOAL);
    const std::int64_t have_n = ow.state.unique_owned();
    const std::string have = std::to_string(have_n);
    const std::optional<std::string> status = ow.state.quest("collector");
    // With no quest yet, the first talk offers it and reports the current count at the same time.
    if (!status) {
        ow.say({"Welcome to the Pixel Mall Gallery! I put the finest card binders in the city on show.",
                "Collect " + goal + " different cards and I'll put yours on display - with a reward, of course.",
                "You have " + have + " right now."},
               n.name,
               start_quest(ow, "collector", {"New quest: THE COLLECTOR", "Check it in the menu under QUESTS."}));
    } else if (*status == "done") {
        ow.say({"Visitors adore your collection. Thank you again."}, n.name);
    } else if (have_n >= quests::COLLECTOR_GOAL) {
        // The reward goes through even if the count reached the goal before the quest was taken.
        // It is the gallery_frame item plus two "pack_bonus" boosters, opened one after the other.
        ow.say({have + " different cards... Magnificent!", "Your collection deserves a frame. Take these."}, n.name,
               talk::later(ow, [](Overworld& o) {
                   o.state.quests.set("collector", "done");
                   o.state.add_item("gallery_frame");
                   o.sfx("medal");
                   hand_out(o, {"You got a Gallery Frame! Hang it in your room.", "You got 2 " + bonus_pack(o.state) + "s!"},
                            {"pack_bonus", "pack_bonus"});
               }));
    } else {
        // For example, with 12 owned, the first page reads "12 of " followed by the goal.
        ow.say({have + " of " + goal + " different cards. Keep collecting!",
                "Packs, trades with Sal, and duel rewards all help."},
               n.name);
    }
}

// Pete starts the pizza quest. Lou finishes it in act_lou, so Pete only reminds while it is active
// and praises once it has any other status.
void act_pizza(Overworld& ow, const world::NPC& n) {
    const std::optional<std::string> status = ow.state.quest("pizza");
    if (!status)
        ow.say(PETE_ASKS, n.name, start_quest(ow, "pizza", {"You got a hot pizza box!", "New quest: PIZZA DELIVERY"}));
    else if (*status == "active")
        ow.say({"Still warm? Lou's at the lifeguard tower on the beach, east of Pixelbrook."}, n.name);
    else
        ow.say({"Lou left a five-star review. You're a natural!"}, n.name);
}

// The "seen_cardcon" flag is set on every talk, including after the final has been won.
void act_con_host(Overworld& ow, const world::NPC& n) {
    state::GameState& st = ow.state;
    st.flags.insert("seen_cardcon");
    if (st.defeated.contains("gp_champ")) {
        ow.say({"Our Grand Prix champion! Ace wants a rematch whenever you're ready."}, n.name);
        return;
    }
    // For example, with qual_ada and qual_cy in state.defeated, beaten is 2 and the page reads
    // "You've won 2 of 3."
    const auto beaten = std::count_if(QUALIFIERS.begin(), QUALIFIERS.end(),
                                      [&](std::string_view id) { return st.defeated.contains(id); });
    ow.say({"Welcome to the CardCon GRAND PRIX!",
            "Beat all three qualifiers to reach the final. You've won " + std::to_string(beaten) + " of 3.",
            "The final is against three-time champ Ace Vortex. Prize: a trophy and a holo rare!"},
           n.name);
}

// The quest is offered only when it has no status and at least one medal has been won. Without a
// medal, or once it is "done", this returns false.
bool grandpa_quest(Overworld& ow, const world::NPC& n) {
    const std::optional<std::string> status = ow.state.quest("golden_cart");
    if (!status && !ow.state.medals.empty()) {
        ow.say(GRANDPA_ASKS, n.name, start_quest(ow, "golden_cart", {"New quest: GOLDEN CARTRIDGE"}));
        return true;
    }
    // An empty optional is unequal to "active" and "found", so an unstarted quest with no medals
    // falls through to false.
    if (status == "active") {
        ow.say({"The old graveyard, south-east of town past Park Lane. Look for a glint between the graves."}, n.name);
        return true;
    }
    if (status == "found") {
        // Quest status, the golden_cart item, the holo card and 200 tokens are all booked before
        // hand_out lists them.
        ow.say(GRANDPA_THANKS, n.name, talk::later(ow, [](Overworld& o) {
                   o.state.quests.set("golden_cart", "done");
                   o.state.add_item("golden_cart");
                   o.state.add_card("cursed_cart", 1, true);
                   o.state.tokens += 200;
                   o.sfx("medal");
                   hand_out(o, {"You got the Golden Cartridge! Put it on display at home.",
                                "You got a HOLO Cursed Cartridge!", "You got 200 tokens!"});
               }));
        return true;
    }
    return false;
}

// Digging needs the item to be listed in HIDDEN and its quest to be "active". Because the status
// then becomes "found", digging the same spot again returns false.
bool dig(Overworld& ow, const std::string& item) {
    const auto it = std::find_if(HIDDEN.begin(), HIDDEN.end(), [&](const auto& h) { return h.first == item; });
    if (it == HIDDEN.end() || ow.state.quest(item) != "active") return false;
    ow.state.quests.set(item, "found");
    ow.sfx("rare");
    ow.say(it->second);
    return true;
}

// A spot sparkles only while its quest is "active", so it stops sparkling as soon as dig marks it
// "found".
bool item_visible(const state::GameState& state, const std::string& item) { return state.quest(item) == "active"; }

}  // namespace zt::overworld::townsfolk
