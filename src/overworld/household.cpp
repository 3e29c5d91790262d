/*
 * Scripts the home-town conversations: Mom's first-morning intro and her later lines, the
 * grandfather's gift and tips, the Dome guard, the card shop menu with its booster sales, the
 * furniture shop's greeting and the house PC menu. Each conversation chains its pages and menus
 * through callbacks. These callbacks either go through talk::later or lock a weak pointer to the
 * Overworld and do nothing once it is gone. The card shop loops: its info pages come back to
 * shop_menu, and every purchase reopens buy_packs with the same keys. Progress is read from and
 * written to the GameState's flags, medals, tokens and stats.
 */
#include "overworld/household.hpp"

#include <memory>

#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "collection/deckbuild.hpp"
#include "collection/starter.hpp"
#include "overworld/decorate.hpp"
#include "overworld/furniture_shop.hpp"
#include "overworld/overworld.hpp"
#include "overworld/townsfolk.hpp"
#include "overworld/talk.hpp"
#include "platform/rng.hpp"
#include "shell/config.hpp"
#include "shell/inputs.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"

namespace zt::overworld::household {

namespace {

// Mom is the speaker name for her pages. PRICE is the pack price as text, built once.
const std::string MOM = "Mom";
const std::string PRICE = std::to_string(config::PACK_PRICE);

// Joins a count and a word, adding s for any count but 1, so 0 gives "0 medals" and 1 gives "1
// medal".
std::string plural(std::int64_t k, const std::string& word) {
    return std::to_string(k) + " " + word + (k == 1 ? "" : "s");
}

// Declared ahead because act_card_shop, defined before it, calls it.
void shop_menu(Overworld& ow, const world::NPC& n);

}  // namespace

const std::vector<std::string> MORNING = {
    "Good morning, {name}! Did you sleep okay?",
    "The whole town can't stop talking about Zentorra. It's all anyone plays these days!",
    "And guess what came in the mail this morning? Your very own starter deck!",
    "Well, three of them! You get to keep whichever one you like best.",
    "Go on, pick one!",
};

const std::vector<std::string> BRIEFING = {
    "Great choice! Now, there are 5 Medal Leaders out there waiting to be beaten.",
    "Their halls moved out of town to the towns in the Wilds.",
    "Take the trail south of the fountain square, then follow the stone roads.",
    "Win all 5 medals and you can challenge the Champion at the Dome!",
    "Oh! And your friends have been waiting outside all morning. Corwin, Pim, Osric and Wex!",
    "The PC in the corner lets you edit your deck and save your game.",
    "You can decorate your room with it too. Make it your own!",
    "Press TAB or X to open your menu. Have fun, sweetie!",
};

const std::vector<std::string> MOM_TIPS = {
    "Remember: you can attach one bit per turn. Plan ahead!",
    "A Lv1 sprite that has been in play since your last turn can level up.",
    "Some attacks flip coins. Cross your fingers for heads!",
    "Hit a sprite with the genre it's weak to for +20 damage.",
    "Swapping your active sprite costs bits, so think before you swap.",
    "Win duels for tokens, then buy packs at the Card Shop.",
    "Use the PC to decorate your room. The furniture shop has lots of fun things.",
    "Sunny Shores is just east of town. The ocean air will do you good!",
    "They're repaving the road to Downtown. It should open once you have 2 medals.",
    "The trail past the fountain square leads out to the Wilds. Be careful out there!",
};

const std::vector<std::string> GRANDPA_WELCOME = {
    "Well, well! My favourite grandkid, {name}! Come here, let me look at you.",
    "Back in my day we traded cards on the school bus. Some things never change!",
    "Here, take this. Every duelist needs more cards.",
};

const std::vector<std::string> GRANDPA_TIPS = {
    "A good cheat card at the right moment can turn a whole duel around.",
    "Don't stack all your bits on one sprite. If it goes down, they all go with it.",
    "Keep a Lv1 sprite or two on your bench, ready to step in.",
    "Game won't start? Blow on the cartridge. Works every time!",
    "They say the Champion has never lost a duel. Not once!",
};

// Runs three steps in order: the morning pages, then the starter choice scene, then the briefing.
// The intro flag is set in the step StarterSelect is given to run afterwards, not when the morning
// pages end.
void intro_script(Overworld& ow) {
    ow.say(MORNING, MOM, talk::later(ow, [](Overworld& o) {
        auto after = talk::later(o, [](Overworld& o2) {
            o2.state.flags.insert("intro");
            std::vector<std::string> pages = BRIEFING;
            // Only the last page, the menu hint, goes through inputs::hint.
            pages.back() = inputs::hint(pages.back());
            o2.say(pages, MOM);
        });
        o.app.push(std::make_shared<starter::StarterSelect>(o.app, after), true, app::BLACK_FADE);
    }));
}

// Checks the cases in order: all five medals without the champion flag, then the champion flag,
// then a medal count plus one random tip. The champion flag takes the second branch whatever the
// medal count.
void act_mom(Overworld& ow, const world::NPC&) {
    const state::GameState& st = ow.state;
    const std::int64_t k = std::int64_t(st.medals.size());
    if (k >= 5 && !st.flags.contains("champion")) {
        ow.say({"All five medals! I'm so proud of you!", "Go show that Champion what you can do!"}, MOM);
    } else if (st.flags.contains("champion")) {
        ow.say({"My kid, the CHAMPION! I'm telling all the neighbors!"}, MOM);
    } else {
        ow.say({"You have " + plural(k, "medal") + ". Keep it up!", flavour_rng().choice(MOM_TIPS)}, MOM);
    }
}

// Once the gift flag is set, townsfolk::grandpa_quest gets the first chance at the talk. When it
// returns false, a random tip is said.
void act_grandpa(Overworld& ow, const world::NPC& n) {
    state::GameState& st = ow.state;
    if (st.flags.contains("grandpa_gift")) {
        if (townsfolk::grandpa_quest(ow, n)) return;
        ow.say({flavour_rng().choice(GRANDPA_TIPS)}, n.name);
        return;
    }
    // Set before the booster opens: the gift is given once whatever happens next.
    st.flags.insert("grandpa_gift");
    ow.say(GRANDPA_WELCOME, n.name, talk::later(ow, [](Overworld& o) {
        o.say({"You received a Base Set Booster!"}, std::nullopt,
              talk::later(o, [](Overworld& o2) { talk::open_packs(o2, {"pack_base"}); }));
    }));
}

// Only talks: it reports the medal count and neither checks it nor moves the player.
void act_guard(Overworld& ow, const world::NPC& n) {
    ow.say({"Halt! The Champion Dome is for medal holders only.",
            "You need all 5 medals. You have " + std::to_string(ow.state.medals.size()) + ".",
            "Come back when you've beaten every Medal Leader!"},
           n.name);
}

// The booster line always comes first. With one released set, two fixed lines follow and the
// function returns. Otherwise the set names follow, then a closing line that depends on whether
// every set in cards::SETS is out.
std::vector<std::string> set_news(const std::set<std::string>& flags) {
    std::vector<std::string> out{
        "Every booster has 6 cards from one set: 4 commons, an uncommon, and an uncommon or a rare."};
    const std::vector<std::string> sets = decks::released_sets(flags);
    if (sets.size() == 1) {
        out.emplace_back("Only the Base Set is out so far.");
        out.emplace_back("The makers say a new set comes out when somebody beats the Champion. Could that be you?");
        return out;
    }
    std::string names;
    // The first name goes in bare and each later one after ", ".
    for (const std::string& s : sets) names += (names.empty() ? "" : ", ") + std::string(cards::SET_NAME.at(s));
    out.push_back("Sets out so far: " + names + ".");
    if (sets.size() < cards::SETS.size())
        out.emplace_back("Word is the next set drops when the Champion of the next region in the Wilds falls.");
    else
        out.emplace_back("That's every set there is... for now!");
    return out;
}

// With no greeting given, it builds the two default pages and names the newest set for the current
// flags.
void act_card_shop(Overworld& ow, const world::NPC& n, std::optional<std::vector<std::string>> greeting) {
    if (!greeting) {
        const std::string set(cards::SET_NAME.at(decks::newest_set(ow.state.flags)));
        greeting = {"Welcome to the Card Shop! Fresh packs, every day!", "Newest set on the shelf: " + set + "!"};
    }
    // The NPC is copied into a shared pointer so the callback does not rest on the caller's
    // reference.
    auto np = std::make_shared<const world::NPC>(n);
    ow.say(*greeting, n.name, talk::later(ow, [np](Overworld& o) { shop_menu(o, *np); }));
}

namespace {

// Options map by index. 0 opens buy_packs with the packs the flags allow. 1 and 2 say info pages
// and then come back here through back. 3 (LEAVE) or a cancelled menu ends the talk.
void shop_menu(Overworld& ow, const world::NPC& n) {
    auto np = std::make_shared<const world::NPC>(n);
    std::weak_ptr<Overworld> w = ow.weak_from_this();
    ui::ask(
        ow.app, "What would you like?", {"BUY PACKS", "ABOUT SETS", "ABOUT BITS", "LEAVE"},
        [w, np](std::optional<int> i) {
            auto o = w.lock();
            if (!o || !i) return;
            // back is built for every choice, but only the two info pages use it; buy_packs
            // returns to itself instead.
            auto back = talk::later(*o, [np](Overworld& o2) { shop_menu(o2, *np); });
            if (*i == 0) buy_packs(*o, *np, decks::shop_packs(o->state.flags));
            else if (*i == 1) o->say(set_news(o->state.flags), np->name, back);
            else if (*i == 2)
                o->say({"Bits are free! Every duelist gets unlimited bits for their deck.",
                        "Just add as many as you want in the deck editor."},
                       np->name, back);
        },
        {.width = 90});
}

}  // namespace

// Menu of pack names plus CANCEL. CANCEL's index equals keys.size(), so the bounds check in choose
// also covers it.
void buy_packs(Overworld& ow, const world::NPC& n, const std::vector<std::string>& keys) {
    std::vector<std::string> options;
    for (const std::string& k : keys) options.push_back(decks::pack_name(k, &ow.state.flags));
    options.emplace_back("CANCEL");
    auto np = std::make_shared<const world::NPC>(n);
    std::weak_ptr<Overworld> w = ow.weak_from_this();
    auto choose = [w, np, keys](std::optional<int> i) {
        auto o = w.lock();
        // Ends on a gone overworld, a cancelled menu, or the CANCEL row.
        if (!o || !i || std::size_t(*i) >= keys.size()) return;
        state::GameState& st = o->state;
        const std::string key = keys[std::size_t(*i)];
        // The token text is taken before anything is spent and is used in both messages below.
        const std::string tokens = std::to_string(st.tokens);
        // With too few tokens it plays the error sound, says one line and does not reopen the pack
        // menu.
        if (st.tokens < config::PACK_PRICE) {
            o->sfx("error");
            o->say({"A pack is " + PRICE + " tokens. You only have " + tokens + "."}, np->name);
            return;
        }
        const std::string pack = decks::pack_name(key, &st.flags);
        ui::yes_no(o->app, "Buy a " + pack + " for " + PRICE + " tokens? (You have " + tokens + ")",
                   talk::later(*o, [np, keys, key](Overworld& o2) {
                       o2.state.tokens -= config::PACK_PRICE;
                       o2.state.stats["packs"] += 1;
                       o2.sfx("buy");
                       talk::open_packs(o2, {key},
                                        talk::later(o2, [np, keys](Overworld& o3) { buy_packs(o3, *np, keys); }));
                   }));
    };
    // The menu sits at the top right, with the price and the current tokens in its prompt.
    ow.app.push(std::make_shared<ui::Choice>(
        ow.app, options, choose,
        ui::ChoiceSettings{.x = 234, .y = 8,
                           .prompt = "Packs are " + PRICE + " tokens each. Tokens: " + std::to_string(ow.state.tokens),
                           .width = 142}));
}

// The greeting page comes first, then the shop scene with its default stock and title.
void act_furn_shop(Overworld& ow, const world::NPC& n) {
    ow.say({"Welcome to Retro Home! Make your room totally rad."}, n.name, talk::later(ow, [](Overworld& o) {
               o.app.push(std::make_shared<furniture_shop::FurnitureShop>(o.app), true, app::BLACK_FADE);
           }));
}

// PC options by index: decorate, the deck editor, save, and LOG OFF, which does nothing.
void use_pc(Overworld& ow) {
    ow.sfx("select");
    std::weak_ptr<Overworld> w = ow.weak_from_this();
    ui::ask(
        ow.app, "The PC boots up with a cheerful chime. What will you do?",
        {"DECORATE ROOM", "EDIT DECK", "SAVE GAME", "LOG OFF"},
        [w](std::optional<int> i) {
            auto o = w.lock();
            if (!o || !i) return;
            if (*i == 0) {
                // Decorate opens only when there is a current map and it is fixed. Otherwise the
                // choice does nothing.
                if (o->map && o->map->fixed())
                    o->app.push(std::make_shared<decorate::Decorate>(o->app, *o), true, app::BLACK_FADE);
            } else if (*i == 1) {
                o->app.push(std::make_shared<deckbuild::DeckBuilder>(o->app), true, app::BLACK_FADE);
            } else if (*i == 2) {
                // A SaveError is reported in two pages, the second holding the error's text in
                // parentheses. Only a save that returns plays the buy sound and says Game saved!
                try {
                    o->state.save();
                } catch (const state::SaveError& e) {
                    // The old save file is still whole: say so and play on.
                    o->sfx("error");
                    o->say({"The game could not be saved.", std::string("(") + e.what() + ")"});
                    return;
                }
                o->sfx("buy");
                o->say({"Game saved!"});
            }
        },
        {.width = 110});
}

}  // namespace zt::overworld::household
