// The Wilds behaviours in a generated world: quests from the offer to the reward,
// deliveries, traders, gatekeepers and gates, caches and lost items, and the warp pads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/cards.hpp"
#include "collection/deckbuild.hpp"
#include "collection/trade_scene.hpp"
#include "overworld/overworld.hpp"
#include "overworld/talk.hpp"
#include "overworld/wilds_ow.hpp"
#include "overworld/world_map.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "world/wildmap.hpp"
#include "world/wilds.hpp"
#include "world/wilds_population.hpp"
#include "talk_fixture.hpp"

using namespace zt;
using talk_fixture::Pages;
using state::Json;

namespace {

constexpr std::int64_t SEED = 4242;

struct Giver {
    world::NPC npc;
    Json quest;
};

class WildsOwTest : public talk_fixture::TalkFixture {
protected:
    // The overworld put on the Wilds with the player on (x, y).
    void wilds_at(int x, int y, const std::string& facing = "down") {
        // The scene and state are built in town first, then the map is swapped for the Wilds of
        // SEED and the loaded NPC list is emptied, so talks reach only the NPCs each test passes
        // in.
        start("town", 19, 30);
        // Keeps the state's seed in step with the Wilds map installed on the next line.
        st().world_seed = SEED;
        ow->map = wilds::get_map(SEED);
        ow->npcs.clear();
        place(x, y, facing);
    }
    void place(int x, int y, const std::string& facing = "down") {
        ow->player.x = x, ow->player.y = y, ow->player.facing = facing;
        // Tile and pixel positions are both set so they agree; the pixel position is the tile
        // times overworld::T, e.g. tile (3, 2) gives (3 * T, 2 * T).
        ow->player.px = x * overworld::T, ow->player.py = y * overworld::T;
    }
    wilds::WildMap& wm() { return *wilds::get_map(SEED); }

    // The first chunk quest giver near the origin whose quest has that type.
    Giver giver(const std::string& type) {
        // Searches square rings of radius r from 0 to 8 around chunk (0, 0), so nearer chunks are
        // tried first; r = 1 covers the eight chunks around the origin.
        for (int r = 0; r <= 8; ++r)
            for (int ci = -r; ci <= r; ++ci)
                for (int cj = -r; cj <= r; ++cj) {
                    // Chunks strictly inside the ring were covered by a smaller r and are skipped,
                    // so each chunk is visited once; for r = 2, chunk (1, 0) has max 1 and is
                    // skipped.
                    if (std::max(std::abs(ci), std::abs(cj)) != r) continue;
                    for (const world::NPC& n : wm().chunk(ci, cj)->npcs) {
                        // Only wild_quest NPCs that carry an extra.k below 100 are tried; that k
                        // is passed to make_quest with the chunk coordinates.
                        if (n.action != "wild_quest" || !n.extra.k || *n.extra.k >= 100) continue;
                        // The quest is generated from the seed, chunk and k, and the tests later
                        // compare what the talk stores against this JSON.
                        Json q = wilds::make_quest(SEED, wm(), ci, cj, *n.extra.k);
                        if (q["type"] == type) return {n, q};
                    }
                }
        // Reached when no ring up to radius 8 holds that type: the test is marked failed but goes
        // on with an empty Giver.
        ADD_FAILURE() << "no " << type << " quest";
        return {};
    }
    // Returns the first wild_trade NPC in the 13 by 13 chunks around the origin, scanned column by
    // column, or nullptr when there is none.
    const world::NPC* trader() {
        for (int ci = -6; ci <= 6; ++ci)
            for (int cj = -6; cj <= 6; ++cj)
                for (const world::NPC& n : wm().chunk(ci, cj)->npcs)
                    if (n.action == "wild_trade") return &n;
        return nullptr;
    }
    // The same square scan with a predicate; the caller keeps the chunk to read its ci, cj and the
    // point the predicate checked.
    wilds::ChunkPtr chunk_with(bool (*has)(const wilds::Chunk&)) {
        for (int ci = -6; ci <= 6; ++ci)
            for (int cj = -6; cj <= 6; ++cj)
                if (auto c = wm().chunk(ci, cj); has(*c)) return c;
        return nullptr;
    }
    void talk_to(const world::NPC& n) { overworld::talk::talk(*ow, n); }
    // Answers the top YES/NO question.
    void answer(bool yes) { choose(yes ? std::optional<int>(0) : std::optional<int>(1)); }
    // Gives an empty string both for an unknown qid and for a stored quest whose status is not a
    // string, so a test can compare without throwing.
    std::string status(const std::string& qid) {
        const Json* q = st().wild_quests.find(qid);
        return q && (*q)["status"].is_string() ? (*q)["status"].get<std::string>() : "";
    }
};

// Both helpers expect string fields; get<std::string> throws on any other JSON type.
std::string qid_of(const Giver& g) { return g.quest["qid"].get<std::string>(); }
std::string field(const Giver& g, const char* k) { return g.quest[k].get<std::string>(); }

TEST_F(WildsOwTest, FetchQuestFromOfferToReward) {
    wilds_at(0, 0);
    const Giver g = giver("fetch");
    const std::string qid = qid_of(g);
    const std::string item = field(g, "item"), where = field(g, "target_place");

    // The giver explains first; only after those pages close does the YES/NO choice show the
    // reward text.
    talk_to(g.npc);
    EXPECT_EQ(said(), (Pages{"Oh no, oh no... I dropped my " + item + " somewhere around " + where + ".",
                             "I'd go look myself, but the duelists out there are way too tough for me."}));
    close();
    ASSERT_TRUE(top<ui::Choice>());
    EXPECT_EQ(top<ui::Choice>()->prompt,
              "Reward: " + wilds::reward_text(g.quest["reward"]) + ". Accept?");
    // Declining stores nothing, so the next talk makes the same offer again.
    answer(false);
    EXPECT_EQ(said(), (Pages{"Oh... okay. Come back if you change your mind."}));
    EXPECT_TRUE(st().wild_quests.empty());
    close();

    // The second talk is accepted: one "select" sound and the title announced in upper case.
    talk_to(g.npc);
    close();
    answer(true);
    const std::string title = deckbuild::upper(field(g, "title"));
    EXPECT_EQ(said(), (Pages{"New quest: " + title, "Check your QUESTS and MAP in the menu."}));
    EXPECT_EQ(count("select"), 1);
    close();
    // Stored whole, in the generated key order, only the status changed.
    Json expect = g.quest;
    expect["status"] = "active";
    // Comparing dumps checks the key order as well as the values, so the stored quest must keep
    // the generated order.
    EXPECT_EQ(st().wild_quests.find(qid)->dump(), expect.dump());

    // Not found yet: the giver repeats the description.
    talk_to(g.npc);
    EXPECT_EQ(said(), (Pages{wilds::quest_text(*st().wild_quests.find(qid))}));
    close();

    // The spot sparkles once the player is within a chunk of it, and digs up once.
    const int sx = g.quest["spot"][0].get<int>(), sy = g.quest["spot"][1].get<int>();
    // One tile below the spot, facing up at it.
    place(sx, sy + 1, "up");
    const auto near = ow_wilds::items_near(*ow);
    ASSERT_TRUE(near.contains({sx, sy}));
    EXPECT_EQ(near.at({sx, sy}), "wq:" + qid);
    // dig takes the key that items_near lists; after one dig the status is "found" and the spot is
    // neither listed nor diggable again.
    EXPECT_TRUE(ow_wilds::dig(*ow, "wq:" + qid));
    EXPECT_EQ(said(), (Pages{"You found the " + item + "! Bring it back to " +
                             field(g, "giver_place") + "."}));
    EXPECT_EQ(count("rare"), 1);
    close();
    EXPECT_EQ(status(qid), "found");
    EXPECT_FALSE(ow_wilds::items_near(*ow).contains({sx, sy}));
    EXPECT_FALSE(ow_wilds::dig(*ow, "wq:" + qid));

    // Tokens are read before the hand-in so the reward can be checked as a difference.
    const std::int64_t tokens = st().tokens;
    talk_to(g.npc);
    EXPECT_EQ(said(), (Pages{"My " + item + "! You found it!", "Here, take this. You earned it."}));
    close();
    EXPECT_EQ(status(qid), "done");
    EXPECT_EQ(count("medal"), 1);
    const std::int64_t paid = g.quest["reward"]["tokens"].get<std::int64_t>();
    EXPECT_EQ(st().tokens, tokens + paid);
    ASSERT_FALSE(said().empty());
    // The first page of the reward message is the token line.
    EXPECT_EQ(said()[0], "You got " + std::to_string(paid) + " tokens!");
    read_all();
    // Reading the pages may lead to a booster opening; up to 400 frames let it end and return to
    // the overworld before the next talk.
    for (int i = 0; i < 400 && app.top() != ow; ++i) frame();   // through any booster opening

    // After completion the giver says one line picked from three, so the test checks membership
    // instead of one fixed line.
    talk_to(g.npc);
    ASSERT_EQ(said().size(), 1u);
    const std::vector<std::string> done{"Thanks again! You're a legend out here.",
                                        "I tell everyone who walks by about you.",
                                        "Safe travels! Watch out for the tough duelists farther out."};
    EXPECT_NE(std::find(done.begin(), done.end(), said()[0]), done.end());
}

TEST_F(WildsOwTest, ShowQuestWithTheCardOwnedCompletesInOneTalk) {
    wilds_at(0, 0);
    const Giver g = giver("show");
    const std::string cid = field(g, "cid");
    // The card is owned before accepting, so accepting finishes the quest at once without an
    // active stage.
    st().add_card(cid);
    talk_to(g.npc);
    close();
    answer(true);
    const std::string name = cards::get(cid).name;
    EXPECT_EQ(said(), (Pages{"Whoa, a real " + name + "!", "That made my day. Here's your reward."}));
    close();
    EXPECT_EQ(status(qid_of(g)), "done");
    // Showing does not use the card up: at least one copy is still owned afterwards.
    EXPECT_GE(st().owned(cid), 1);
}

TEST_F(WildsOwTest, DuelBeatenBeforeAcceptingCompletesAtTheNextTalk) {
    wilds_at(0, 0);
    const Giver g = giver("duel");
    // The duel target is marked beaten before the quest exists; accepting still announces it and
    // the next talk pays out.
    st().defeated[field(g, "target_id")] = 1;
    talk_to(g.npc);
    close();
    answer(true);
    ASSERT_FALSE(said().empty());
    EXPECT_TRUE(said()[0].starts_with("New quest: SHOWDOWN AT "));
    close();
    talk_to(g.npc);
    EXPECT_EQ(said(), (Pages{"You beat " + field(g, "target_name") + "?! Amazing!",
                             "This is for you."}));
}

TEST_F(WildsOwTest, DeliveriesGoToTheRecipientOnePerTalk) {
    wilds_at(0, 0);
    const Giver g = giver("deliver");
    talk_to(g.npc);
    close();
    answer(true);
    close();
    // The giver only repeats the errand.
    talk_to(g.npc);
    EXPECT_EQ(said(), (Pages{wilds::quest_text(*st().wild_quests.find(qid_of(g)))}));
    close();

    // A second parcel for the same person, accepted later (as a save could hold it).
    Json second = *st().wild_quests.find(qid_of(g));
    // A copy of the quest under another qid and item, for the same recipient, giving two active
    // deliveries to one person.
    second["qid"] = "wq9_9_0";
    second["item"] = "Second Parcel";
    st().wild_quests.set("wq9_9_0", second);

    // The recipient is built from the giver's NPC with the target's id and name, no action and an
    // ordinary duel, so without a pending parcel its talk is the duel line.
    world::NPC target = g.npc;
    target.id = field(g, "target_id");
    target.name = field(g, "target_name");
    target.action = std::nullopt;
    target.battle = world::BattleSpec{};
    target.lines = {"Ready to duel?"};
    const std::string from = field(g, "giver_place");
    // The original quest is handed over first, then the second, one per talk.
    for (const auto& [qid, item] : {std::pair{qid_of(g), field(g, "item")},
                                    std::pair{std::string("wq9_9_0"), std::string("Second Parcel")}}) {
        talk_to(target);
        EXPECT_EQ(said(), (Pages{"A " + item + " from " + from + "? For me?", "Thank you! Take this for your trouble."}));
        // The status stays "active" while the thanks are on screen and turns "done" when they
        // close, which also brings up the payment line.
        EXPECT_EQ(status(qid), "active");
        close();
        EXPECT_EQ(status(qid), "done");
        ASSERT_FALSE(said().empty());
        EXPECT_EQ(said()[0], target.name + " paid you for the delivery.");
        read_all();
        for (int i = 0; i < 400 && app.top() != ow; ++i) frame();
    }
    // Nothing left to hand over: the duel is offered.
    talk_to(target);
    ASSERT_FALSE(said().empty());
    EXPECT_EQ(said(), (Pages{"Ready to duel?"}));
}

TEST_F(WildsOwTest, RewardLinesInOrder) {
    wilds_at(0, 0);
    const std::string cid = wilds::base_commons().front();
    // Intro pages come first, then the card line; a true second element in "card" makes it HOLO,
    // and zero tokens print no token line.
    ow_wilds::give_reward(*ow, Json{{"tokens", 0}, {"card", Json::array({cid, true})}}, {"Intro."});
    EXPECT_EQ(said(), (Pages{"Intro.", "You got a HOLO " + cards::get(cid).name + "!"}));
    EXPECT_EQ(st().owned(cid), 1);
    close();
    // An unknown card or item from a save is skipped, not a crash.
    ow_wilds::give_reward(*ow, Json{{"tokens", 5}, {"card", Json::array({"no_such_card", false})}, {"item", "nope"}});
    EXPECT_EQ(said(), (Pages{"You got 5 tokens!"}));
}

TEST_F(WildsOwTest, TraderTradesOnce) {
    wilds_at(0, 0);
    const world::NPC* t = trader();
    ASSERT_TRUE(t);
    talk_to(*t);
    // Falls back to "Wanna trade?" when the trader has no lines of its own.
    EXPECT_EQ(said(), (Pages(t->lines.empty() ? std::vector<std::string>{"Wanna trade?"} : t->lines)));
    close();
    // The trade scene shows up only after some frames, so up to 60 are run.
    for (int i = 0; i < 60 && !top<trade::TradeScene>(); ++i) frame();
    auto scene = top<trade::TradeScene>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->trader, t->name);
    ASSERT_EQ(scene->offers.size(), 1u);
    EXPECT_EQ(scene->offers[0], *t->extra.offer);
    // The scene is popped by hand and its on_done callback called directly, testing both outcomes
    // without driving the trade screen.
    app.pop();
    scene->on_done(std::nullopt);   // left without trading: nothing recorded or said
    EXPECT_TRUE(st().trades.empty());
    EXPECT_FALSE(top<ui::Dialog>());
    // Choosing offer 0 records the trader's trade id and thanks the player.
    scene->on_done(0);
    EXPECT_EQ(st().trades, std::vector<std::string>{*t->trade});
    EXPECT_EQ(said(), (Pages{"A fine deal!"}));
    close();
    // Once the trade is recorded the trader refuses any more.
    talk_to(*t);
    EXPECT_EQ(said(), (Pages{"Pleasure doing business. I'm all traded out!"}));
}

TEST_F(WildsOwTest, GatekeeperAndSealedGate) {
    wilds_at(0, 0);
    world::NPC keeper;
    // The gatekeeper is built directly for region 0 instead of being found on the map.
    keeper.id = "gate0", keeper.name = "Gatekeeper", keeper.action = "gatekeeper";
    keeper.extra.region = 0;
    // Two medals held, so the rule reads "2/5 so far".
    st().medals = {"BLAST", "JUMP"};
    const std::string next = wilds::hub_name(SEED, 1);
    // These rule pages are shared: the gatekeeper and the padlocked gate both append them after
    // their own opening lines.
    const Pages rule{"Only the Champion of the " + wilds::region_name(SEED, 0) + " may pass.",
                     "Win all 5 of this region's medals (2/5 so far), then beat Max Score at the Champion Dome in "
                     "Pixelbrook."};
    talk_to(keeper);
    Pages sealed{"Halt! This gate stays sealed.", "Beyond it lies " + next + ", and a whole new region."};
    sealed.insert(sealed.end(), rule.begin(), rule.end());
    EXPECT_EQ(said(), sealed);
    close();

    ow_wilds::locked_gate(*ow, 0);
    Pages padlock{"The gate is sealed with a heavy padlock."};
    padlock.insert(padlock.end(), rule.begin(), rule.end());
    EXPECT_EQ(said(), padlock);
    close();

    // A later region names its own dome.
    EXPECT_NE(ow_wilds::gate_rule(*ow, 2)[1].find("(0/5 so far), then beat " + wilds::champion_name(SEED, 2)),
              std::string::npos);
    // Later regions end with "at the Dome in" their hub, where region 0 says "Champion Dome in
    // Pixelbrook".
    EXPECT_TRUE(ow_wilds::gate_rule(*ow, 2)[1].ends_with(" at the Dome in " + wilds::hub_name(SEED, 2) + "."));

    // With the champion flag the gatekeeper opens the road and names the next region's hub.
    st().flags.insert("champion");
    talk_to(keeper);
    EXPECT_EQ(said(), (Pages{"The road is open, Champion! It leads to " + next + ".",
                             "Duelists over there are tougher. Their Medal Leaders, too. Good luck!"}));
}

TEST_F(WildsOwTest, CacheDigsUpOnce) {
    wilds_at(0, 0);
    const wilds::ChunkPtr c = chunk_with([](const wilds::Chunk& ch) { return ch.cache.has_value(); });
    ASSERT_TRUE(c);
    const Point at = *c->cache;
    // A cache key is "cache:<ci>,<cj>"; chunk (1, -2) gives "cache:1,-2".
    const std::string key = "cache:" + std::to_string(c->ci) + "," + std::to_string(c->cj);
    // One tile right of the cache, facing left at it.
    place(at.x + 1, at.y, "left");
    ASSERT_TRUE(ow_wilds::items_near(*ow).contains(at));
    EXPECT_EQ(ow_wilds::items_near(*ow).at(at), key);

    const wilds::Loot loot = wilds::cache_loot(SEED, c->ci, c->cj);
    // Cleared so the sound count covers only this dig.
    ow->sfx_log.clear();
    const std::int64_t tokens = st().tokens;
    overworld::talk::interact(*ow);   // the confirm action facing the spot
    // Expected pages: the header, the token line, then one line per card with "HOLO " for holo
    // cards.
    Pages lines{"You found a buried treasure cache!", "Inside: " + std::to_string(loot.tokens) + " tokens"};
    for (const auto& [cid, holo] : loot.cards)
        lines.push_back(std::string("...and a ") + (holo ? "HOLO " : "") + cards::get(cid).name + "!");
    EXPECT_EQ(said(), lines);
    EXPECT_EQ(count("rare"), 1);
    // substr(6) drops "cache:", so opened stores just "ci,cj".
    EXPECT_EQ(st().opened, std::vector<std::string>{key.substr(6)});
    EXPECT_EQ(st().tokens, tokens + loot.tokens);
    for (const auto& [cid, holo] : loot.cards) EXPECT_GE(st().owned(cid), 1);
    close();
    EXPECT_FALSE(ow_wilds::items_near(*ow).contains(at));
    EXPECT_FALSE(ow_wilds::dig(*ow, key));

    // Keys are parsed strictly; nothing else digs.
    for (const char* bad : {"cache:1", "cache:01,2", "cache:a,b", "cache:1,2x", "cache: 1,2", "cache:",
                                  "wq:nope", "wq:", "lucky_card", ""})
        EXPECT_FALSE(ow_wilds::dig(*ow, bad)) << bad;
    // None of the rejected keys opened anything.
    EXPECT_EQ(st().opened.size(), 1u);

    // Off the Wilds nothing is listed.
    ow->load_map("town", 19, 30, "down");
    EXPECT_TRUE(ow_wilds::items_near(*ow).empty());
}

TEST_F(WildsOwTest, PadsFoundByStepping) {
    wilds_at(0, 0);
    const wilds::ChunkPtr c = chunk_with([](const wilds::Chunk& ch) { return ch.warp.has_value(); });
    ASSERT_TRUE(c);
    const Point pad = *c->warp;
    // A pad key is "w:<ci>:<cj>".
    const std::string key = "w:" + std::to_string(c->ci) + ":" + std::to_string(c->cj);
    // Only town is known, so the new pad must be appended after it.
    st().warps = {"town"};

    place(pad.x + 1, pad.y);   // beside it: nothing
    ow_wilds::on_step(*ow);
    EXPECT_FALSE(top<ui::Dialog>());

    // With PAD on, the hint names A; it is reset at once so the later Pixelbrook check gets the
    // keyboard hint naming Z.
    inputs::PAD = true;
    place(pad.x, pad.y);
    ow_wilds::on_step(*ow);
    inputs::PAD = false;
    EXPECT_EQ(said(), (Pages{"Warp point found: " + *wilds::warp_name(key, SEED) + "!",
                             "Stand on any warp pad and press A to travel to the warp points you've found."}));
    EXPECT_EQ(count("level"), 1);
    EXPECT_EQ(st().warps, (std::vector<std::string>{"town", key}));
    close();
    // Stepping again on a known pad says nothing and records nothing.
    ow_wilds::on_step(*ow);   // known: silent
    EXPECT_FALSE(top<ui::Dialog>());
    EXPECT_EQ(st().warps.size(), 2u);

    // Pixelbrook's own pad, with the keyboard.
    st().warps.clear();
    // Tile (19, 29) in town is Pixelbrook's pad; with warps cleared it is found again with the
    // keyboard hint.
    ow->load_map("town", 19, 29, "down");
    ow_wilds::on_step(*ow);
    ASSERT_EQ(said().size(), 2u);
    EXPECT_EQ(said()[0], "Warp point found: Pixelbrook!");
    EXPECT_TRUE(said()[1].starts_with("Stand on any warp pad and press Z "));
}

TEST_F(WildsOwTest, PadInFrontOpensTheMenuUnrecorded) {
    wilds_at(0, 0);
    const wilds::ChunkPtr c = chunk_with([](const wilds::Chunk& ch) { return ch.warp.has_value(); });
    ASSERT_TRUE(c);
    const Point pad = *c->warp;
    // The stored order is downtown, the bad key, town; the menu must reorder to town, downtown and
    // drop the bad key.
    st().warps = {"downtown", "w:01:2", "town"};   // one key no world resolves
    ASSERT_NE(ow->map->tile(pad.x + 1, pad.y), '@');
    place(pad.x + 1, pad.y, "left");
    // Interacting with a pad in front opens the warp menu without recording it: warps still has 3
    // entries.
    overworld::talk::interact(*ow);
    EXPECT_EQ(st().warps.size(), 3u);
    EXPECT_EQ(count("select"), 1);
    frames(30);   // the world map's warp menu, behind a fade
    auto menu = top<world_map::WorldMap>();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->warp_mode);
    EXPECT_EQ(menu->warps, (std::vector<std::string>{"town", "downtown"}));   // the bad key left out

    // Standing on it records it silently.
    app.pop();
    place(pad.x, pad.y);
    ow_wilds::use_pad(*ow);
    EXPECT_EQ(st().warps.back(), "w:" + std::to_string(c->ci) + ":" + std::to_string(c->cj));
    frames(30);
    ASSERT_TRUE(top<world_map::WorldMap>());
    EXPECT_EQ(top<world_map::WorldMap>()->warps.size(), 3u);
    app.pop();

    // An unresolvable key does nothing; a good one lands there facing down.
    ow->sfx_log.clear();
    // Keys that resolve nowhere play no "level" sound; "beach" plays it and, after the fade, lands
    // on the beach map facing down.
    ow_wilds::warp_to(*ow, "w:01:2");
    ow_wilds::warp_to(*ow, "nowhere");
    EXPECT_EQ(count("level"), 0);
    ow_wilds::warp_to(*ow, "beach");
    EXPECT_EQ(count("level"), 1);
    frames(60);
    EXPECT_EQ(ow->map->id(), "beach");
    EXPECT_EQ(ow->player.x, 42);
    EXPECT_EQ(ow->player.y, 10);
    EXPECT_EQ(ow->player.facing, "down");
}

}  // namespace
