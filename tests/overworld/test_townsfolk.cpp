// The quest givers, traders and shops around Pixelbrook: each side quest from its first
// talk through the hidden item to the reward, the fixed trades and the swap meet, and
// the shops their keepers open.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "collection/packopen.hpp"
#include "collection/trade.hpp"
#include "collection/trade_scene.hpp"
#include "state/furniture.hpp"
#include "overworld/furniture_shop.hpp"
#include "overworld/household.hpp"
#include "overworld/overworld.hpp"
#include "overworld/quests.hpp"
#include "overworld/talk.hpp"
#include "overworld/townsfolk.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "world/world.hpp"
#include "talk_fixture.hpp"

using namespace zt;
using namespace zt::overworld;

namespace {

using talk_fixture::Pages;

class TownsfolkTest : public talk_fixture::TalkFixture {
protected:
    const world::NPC& npc(const char* id) { return *world::npc(id); }
    std::string speaker() { return top<ui::Dialog>() ? top<ui::Dialog>()->speaker.value_or("") : "?"; }
    // Talks through the dispatch, as the confirm action does.
    Pages talk_to(const char* id) {
        talk::talk(*ow, npc(id));
        return said();
    }
    // Closes the dialog on top and returns what follows it.
    Pages next() {
        close();
        return said();
    }
    void back_to_overworld() { app.scenes.resize(1); }
    // Presses the confirm action standing on (x, y) facing down.
    void act_at(int x, int y) {
        ow->player = Mover(x, y, "down", chars::PLAYER_LOOK);
        ow->npcs.clear();
        press();
    }
    std::string status(const char* quest) { return st().quest(quest).value_or("(none)"); }
    bool in(const std::vector<std::string>& lines, const std::string& s) {
        return std::find(lines.begin(), lines.end(), s) != lines.end();
    }
};

TEST_F(TownsfolkTest, LuckyCardFromSandysAskThroughTheDigToTheHoloReward) {
    start("beach", 41, 20);
    // Before she asks, the spot is an ordinary tile: no sparkle and nothing dug up.
    EXPECT_FALSE(townsfolk::item_visible(st(), "lucky_card"));
    EXPECT_FALSE(townsfolk::dig(*ow, "lucky_card"));
    act_at(41, 20);
    EXPECT_EQ(app.top(), ow);
    EXPECT_EQ(count("rare"), 0);

    const Pages ask = talk_to("sandy");
    ASSERT_EQ(ask.size(), 3u);
    EXPECT_EQ(ask[2], "It's gotta be washed up somewhere on the beach. Can you help me look?");
    EXPECT_EQ(speaker(), "Surfer Sandy");
    EXPECT_EQ(status("lucky_card"), "(none)");   // started only once the dialog closes
    EXPECT_EQ(next(), (Pages{"New quest: LUCKY CARD", "Check it in the menu under QUESTS."}));
    EXPECT_EQ(speaker(), "");
    EXPECT_EQ(status("lucky_card"), "active");
    EXPECT_EQ(count("select"), 1);
    back_to_overworld();
    EXPECT_EQ(talk_to("sandy").size(), 2u);   // still looking
    back_to_overworld();

    // Dug up by the confirm action on the spot itself.
    EXPECT_TRUE(townsfolk::item_visible(st(), "lucky_card"));
    act_at(41, 20);
    EXPECT_EQ(said(), (Pages{"You found a card buried in the sand! It's a little soggy... must be Sandy's lucky card."}));
    EXPECT_EQ(speaker(), "");
    EXPECT_EQ(count("rare"), 1);
    EXPECT_EQ(status("lucky_card"), "found");
    EXPECT_FALSE(townsfolk::item_visible(st(), "lucky_card"));
    back_to_overworld();
    EXPECT_FALSE(townsfolk::dig(*ow, "lucky_card"));   // only once
    EXPECT_EQ(count("rare"), 1);

    // The holo is added on top of copies already owned.
    st().add_card("dino_pal", 2);
    const std::int64_t tokens = st().tokens;
    EXPECT_EQ(talk_to("sandy").size(), 3u);
    EXPECT_EQ(next(), (Pages{"You got a HOLO Dino Pal!", "You got 100 tokens!"}));
    EXPECT_EQ(status("lucky_card"), "done");
    EXPECT_EQ(st().collection.value_or("dino_pal", 0), 3);
    EXPECT_EQ(st().foils.value_or("dino_pal", 0), 1);
    EXPECT_EQ(st().tokens, tokens + 100);
    EXPECT_EQ(count("holo"), 1);
    back_to_overworld();
    const Pages idle = talk_to("sandy");
    ASSERT_EQ(idle.size(), 1u);
    std::vector<std::string> lines = townsfolk::SANDY_IDLE;
    for (std::string& l : lines)
        if (auto at = l.find("{name}"); at != std::string::npos) l.replace(at, 6, "KIRO");
    EXPECT_TRUE(in(lines, idle[0]));

    // The log lists it done.
    const auto log = quests::log(st());
    const auto row = std::find_if(log.begin(), log.end(), [](const auto& e) { return e.name == "Lucky Card"; });
    ASSERT_NE(row, log.end());
    EXPECT_EQ(row->status, "done");
}

std::uint64_t glint_ms() { return 167; }   // a frame in which the beach spot's glint is lit

TEST_F(TownsfolkTest, TheSpotGlintsOnlyWhileItsQuestIsUnderWay) {
    gfx::set_millis_clock(&glint_ms);
    start("beach", 41, 18);
    const auto lit = [&] {
        Surface s(384, 216);
        ow->draw(s);
        return s.get(41 * 16 - ow->cam.x + 8, 20 * 16 - ow->cam.y + 8) == gfx::WHITE;
    };
    EXPECT_FALSE(lit());
    st().quests.set("lucky_card", "active");
    EXPECT_TRUE(lit());
    st().quests.set("lucky_card", "found");
    EXPECT_FALSE(lit());
    gfx::set_millis_clock(nullptr);
}

TEST_F(TownsfolkTest, PizzaFromPeteToLouWhoPaysAndOpensTheNewestSetsBooster) {
    start("beach", 30, 19);
    // Nothing to deliver yet: a chat line, nothing booked.
    const Pages chat = talk_to("lou");
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_TRUE(in(townsfolk::LOU_IDLE, chat[0]));
    EXPECT_EQ(speaker(), "Lifeguard Lou");
    back_to_overworld();

    EXPECT_EQ(talk_to("pizza_pete").back(), "He'll make it worth your while!");
    EXPECT_EQ(speaker(), "Pizza Pete");
    EXPECT_EQ(next(), (Pages{"You got a hot pizza box!", "New quest: PIZZA DELIVERY"}));
    EXPECT_EQ(status("pizza"), "active");
    EXPECT_EQ(count("select"), 1);
    back_to_overworld();
    EXPECT_EQ(talk_to("pizza_pete"),
              (Pages{"Still warm? Lou's at the lifeguard tower on the beach, east of Pixelbrook."}));
    back_to_overworld();

    // With only the Base Set out, Pete's coupon is for the Base Set's booster.
    const std::int64_t tokens = st().tokens;
    EXPECT_EQ(talk_to("lou").size(), 3u);
    const std::string pack = decks::pack_name("pack_base");
    EXPECT_EQ(next(), (Pages{"Lou paid you 150 tokens!", "Lou also gave you Pete's coupon for a " + pack + "!"}));
    EXPECT_EQ(status("pizza"), "done");
    EXPECT_EQ(st().tokens, tokens + 150);
    EXPECT_EQ(count("medal"), 1);
    close();
    frames(15);
    auto open = top<packopen::PackOpen>();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->kind, "pack_base");
    back_to_overworld();
    EXPECT_EQ(talk_to("pizza_pete"), (Pages{"Lou left a five-star review. You're a natural!"}));
    back_to_overworld();
    EXPECT_EQ(talk_to("lou").size(), 1u);   // paid once

    // Once the Bonus Stage is out the coupon names it.
    st().flags.insert("champion");
    st().quests.set("pizza", "active");
    back_to_overworld();
    talk_to("lou");
    EXPECT_EQ(next()[1], "Lou also gave you Pete's coupon for a " + decks::pack_name("pack_bonus", &st().flags) + "!");
    EXPECT_NE(decks::pack_name("pack_bonus", &st().flags), pack);
}

TEST_F(TownsfolkTest, TheCollectorStartsOnTheFirstTalkAndPaysOnceFortyAreOwned) {
    start("mall", 16, 4);
    const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const cards::CardDef& d : cards::CARDS)
            if (d.kind != "bit") out.push_back(d.id);
        return out;
    }();
    ASSERT_GE(ids.size(), 41u);
    for (int i = 0; i < 41; ++i) st().add_card(ids[std::size_t(i)]);

    // However many are owned, the first talk only starts the quest.
    const Pages ask = talk_to("curator_cleo");
    ASSERT_EQ(ask.size(), 3u);
    EXPECT_EQ(ask[1], "Collect 40 different cards and I'll put yours on display - with a reward, of course.");
    EXPECT_EQ(ask[2], "You have 41 right now.");
    EXPECT_EQ(next(), (Pages{"New quest: THE COLLECTOR", "Check it in the menu under QUESTS."}));
    EXPECT_EQ(status("collector"), "active");
    back_to_overworld();

    // Below the goal it only counts.
    st().collection.set(ids[0], 0);
    st().collection.set(ids[1], 0);
    EXPECT_EQ(talk_to("curator_cleo"),
              (Pages{"39 of 40 different cards. Keep collecting!", "Packs, trades with Sal, and duel rewards all help."}));
    back_to_overworld();

    st().add_card(ids[0]);
    EXPECT_EQ(talk_to("curator_cleo"),
              (Pages{"40 different cards... Magnificent!", "Your collection deserves a frame. Take these."}));
    const std::string pack = decks::pack_name("pack_bonus", &st().flags);
    EXPECT_EQ(next(), (Pages{"You got a Gallery Frame! Hang it in your room.", "You got 2 " + pack + "s!"}));
    EXPECT_EQ(status("collector"), "done");
    EXPECT_EQ(st().items.value_or("gallery_frame", 0), 1);
    EXPECT_EQ(count("medal"), 1);
    // Two boosters, one after the other.
    close();
    frames(15);
    auto first = top<packopen::PackOpen>();
    ASSERT_TRUE(first);
    first->then();
    frames(15);
    auto second = top<packopen::PackOpen>();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    back_to_overworld();
    EXPECT_EQ(talk_to("curator_cleo"), (Pages{"Visitors adore your collection. Thank you again."}));
}

TEST_F(TownsfolkTest, TheGoldenCartridgeWaitsForTheGiftAndAMedal) {
    start("town", 13, 29);
    st().flags.insert("crew_met");   // past the friends' meeting
    frame();                         // the load queued the meeting: it runs, finds it done
    // Before the first gift the grandfather gives his booster, not the quest.
    household::act_grandpa(*ow, npc("grandpa"));
    EXPECT_EQ(said().back(), "Here, take this. Every duelist needs more cards.");
    back_to_overworld();
    // The gift given but no medal: his tips, and the quest's spot is ordinary.
    EXPECT_FALSE(townsfolk::grandpa_quest(*ow, npc("grandpa")));
    EXPECT_EQ(app.top(), ow);
    talk_to("grandpa");
    ASSERT_EQ(said().size(), 1u);
    EXPECT_TRUE(in(household::GRANDPA_TIPS, said()[0]));
    back_to_overworld();
    EXPECT_FALSE(townsfolk::dig(*ow, "golden_cart"));

    st().medals = {"JUMP"};
    EXPECT_EQ(talk_to("grandpa").size(), 4u);
    EXPECT_EQ(speaker(), "Grandpa Pixel");
    EXPECT_EQ(next(), (Pages{"New quest: GOLDEN CARTRIDGE"}));
    EXPECT_EQ(status("golden_cart"), "active");
    back_to_overworld();
    EXPECT_EQ(talk_to("grandpa"),
              (Pages{"The old graveyard, south-east of town past Park Lane. Look for a glint between the graves."}));
    back_to_overworld();

    // The spot in the graveyard, faced from the tile above it.
    ow->player = Mover(46, 33, "down", chars::PLAYER_LOOK);
    ow->npcs.clear();
    press();
    EXPECT_EQ(said(), (Pages{"You dug in the dirt... and found a GOLDEN CARTRIDGE!"}));
    EXPECT_EQ(status("golden_cart"), "found");
    back_to_overworld();

    const std::int64_t tokens = st().tokens;
    EXPECT_EQ(talk_to("grandpa").size(), 3u);
    EXPECT_EQ(next(), (Pages{"You got the Golden Cartridge! Put it on display at home.",
                             "You got a HOLO Cursed Cartridge!", "You got 200 tokens!"}));
    EXPECT_EQ(status("golden_cart"), "done");
    EXPECT_EQ(st().items.value_or("golden_cart", 0), 1);
    EXPECT_EQ(st().foils.value_or("cursed_cart", 0), 1);
    EXPECT_EQ(st().tokens, tokens + 200);
    back_to_overworld();
    // Done: his own tips again.
    EXPECT_FALSE(townsfolk::grandpa_quest(*ow, npc("grandpa")));
}

TEST_F(TownsfolkTest, AFixedTradeStaysOpenUntilMadeThenThanks) {
    start("beach", 8, 14);
    const world::NPC& ollie = npc("ollie");
    EXPECT_EQ(talk_to("ollie"), ollie.lines);
    EXPECT_EQ(speaker(), "Kid Ollie");
    close();
    frames(15);
    auto screen = top<trade::TradeScene>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->trader, "Kid Ollie");
    EXPECT_EQ(screen->title, "TRADE");
    EXPECT_EQ(screen->offers, (std::vector<trade::TradeOffer>{trade::NPC_TRADES.at("ollie")}));

    // Left without trading: nothing booked, nothing said, offered again next time.
    screen->close();
    frames(15);
    EXPECT_EQ(app.top(), ow);
    EXPECT_TRUE(st().trades.empty());
    EXPECT_EQ(talk_to("ollie"), ollie.lines);
    close();
    frames(15);
    screen = top<trade::TradeScene>();
    ASSERT_TRUE(screen);
    screen->traded = 0;
    screen->close();
    frames(15);
    EXPECT_EQ(said(), (Pages{"Pleasure doing business!"}));
    EXPECT_EQ(speaker(), "Kid Ollie");
    EXPECT_EQ(st().trades, (std::vector<std::string>{"ollie"}));
    back_to_overworld();
    EXPECT_EQ(talk_to("ollie"), (Pages{"Thanks for the trade! I love my new cards."}));
    back_to_overworld();

    // A trader without lines asks plainly; one whose trade is unknown only chats.
    world::NPC quiet = ollie;
    quiet.lines.clear();
    quiet.trade = "bart";
    townsfolk::act_trade(*ow, quiet);
    EXPECT_EQ(said(), (Pages{"Wanna trade?"}));
    back_to_overworld();
    quiet.trade = "nobody";
    townsfolk::act_trade(*ow, quiet);
    close();
    frames(15);
    EXPECT_EQ(app.top(), ow);
}

TEST_F(TownsfolkTest, TheSwapMeetDrawsItsOffersWhenTheScreenOpensAndRecordsNothing) {
    start("mall", 9, 4);
    EXPECT_EQ(talk_to("swap_sal"), (Pages{"Swap Meet Sal's Trading Post! New deals every time you win a duel.",
                                          "Got a pile of copies? I'll swap three of 'em for a HOLO version!"}));
    // A win while the dialog is up changes the deals on offer.
    st().stats["wins"] = 5;
    st().add_card("kart_racer", 6);
    close();
    frames(15);
    auto screen = top<trade::TradeScene>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title, "SWAP MEET");
    EXPECT_EQ(screen->trader, "Swap Meet Sal");
    EXPECT_EQ(screen->offers, trade::sal_offers(st()));
    screen->traded = 0;
    screen->close();
    frames(15);
    EXPECT_EQ(app.top(), ow);   // nothing said
    EXPECT_TRUE(st().trades.empty());
}

TEST_F(TownsfolkTest, ShopKeepersOpenTheirShopsAfterTheirLine) {
    struct Case {
        const char* map;
        const char* id;
        std::string line;
        const std::vector<std::string_view>& stock;
        std::string title;
    };
    for (const Case& c : {Case{"pier_arcade", "ticket_tina", "Welcome to the Prize Corner! Tokens in, prizes out!",
                               furniture::PRIZE_STOCK, "PRIZE CORNER"},
                          Case{"surf_shack", "shaka_steve", "Aloha! Everything you need to make your room beach-ready.",
                               furniture::SURF_STOCK, "SURF SHACK"}}) {
        SCOPED_TRACE(c.id);
        start(c.map, 5, 5);
        EXPECT_EQ(talk_to(c.id), (Pages{c.line}));
        close();
        EXPECT_TRUE(app.transitioning());
        frames(15);
        auto shop = top<furniture_shop::FurnitureShop>();
        ASSERT_TRUE(shop);
        EXPECT_EQ(shop->title, c.title);
        EXPECT_EQ(shop->items, std::vector<std::string>(c.stock.begin(), c.stock.end()));
        app.scenes.clear();
    }
    // The kiosk is the card shop with a greeting of its own.
    start("mall", 3, 4);
    EXPECT_EQ(talk_to("kiosk_kat"), (Pages{"Pixel Mall Card Kiosk! We stock every set the day it comes out.",
                                           "Release days here are WILD. You should see the lines."}));
    EXPECT_EQ(speaker(), "Kiosk Kat");
    close();
    ASSERT_TRUE(top<ui::Choice>());
    EXPECT_EQ(top<ui::Choice>()->prompt, "What would you like?");
}

TEST_F(TownsfolkTest, TheCrewAndTheConHostCount) {
    start("town", 3, 14);
    st().medals = {"QUEST"};
    EXPECT_EQ(talk_to("crew1").back(), "You've got 1. Come back later, champ!");
    EXPECT_EQ(speaker(), "Road Crew");
    app.scenes.clear();

    start("cardcon", 12, 11);
    st().defeated["qual_bo"] = 1;
    const Pages host = talk_to("con_host");
    EXPECT_TRUE(st().flags.contains("seen_cardcon"));
    EXPECT_EQ(host, (Pages{"Welcome to the CardCon GRAND PRIX!",
                           "Beat all three qualifiers to reach the final. You've won 1 of 3.",
                           "The final is against three-time champ Ace Vortex. Prize: a trophy and a holo rare!"}));
    back_to_overworld();
    st().defeated["gp_champ"] = 1;
    EXPECT_EQ(talk_to("con_host"), (Pages{"Our Grand Prix champion! Ace wants a rematch whenever you're ready."}));
}

}  // namespace
