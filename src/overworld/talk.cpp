/*
 * Handles the player's confirm action on the overworld and the duel sequence that can follow a
 * conversation. interact checks the tiles in front and underfoot in a fixed order: a person, a
 * pad, a dig spot, a map item, a sign, house items, then indoor props. talk routes a person to a
 * delivery intercept, an action-word handler from ROUTES, plain lines or a duel question.
 * start_battle pushes the versus scene, whose end calls after_battle; that books the result, then
 * chains messages, open_packs and after_rewards through later() callbacks. Each callback keeps its
 * own copy of the NPC, so it stays valid after the overworld's person list is rebuilt.
 */
#include "overworld/talk.hpp"

#include <algorithm>
#include <memory>
#include <optional>

#include "arcade/cabinet.hpp"
#include "arcade/catalogue.hpp"
#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "collection/deckbuild.hpp"
#include "collection/packopen.hpp"
#include "duel/versus.hpp"
#include "overworld/crew.hpp"
#include "overworld/story.hpp"
#include "state/furniture.hpp"
#include "overworld/household.hpp"
#include "overworld/jobs_ow.hpp"
#include "overworld/overworld.hpp"
#include "overworld/new_road.hpp"
#include "overworld/townsfolk.hpp"
#include "overworld/wilds_ow.hpp"
#include "platform/mathx.hpp"
#include "platform/rng.hpp"
#include "shell/ui.hpp"
#include "state/state.hpp"
#include "world/wilds.hpp"

namespace zt::overworld::talk {

namespace {

// Colour of the transition used when start_battle pushes the versus intro.
constexpr Color WHITE_FADE{255, 255, 255};

using NPCRef = std::shared_ptr<const world::NPC>;

// The action words in the order their groups are asked: the overworld's own, the
// Wilds, odd jobs, the crew, then Pixelbrook's quest givers, traders and shops. A group
// that is not built yet leaves its words out.
struct Route {
    std::string_view word;
    Handler fn;
};
// Gives act_card_shop a plain function with exactly the Handler signature so it can sit in ROUTES.
void card_shop(Overworld& ow, const world::NPC& n) { household::act_card_shop(ow, n); }

// Searched front to back by handler() with an exact, case-sensitive compare, so if a word appeared
// twice only its first entry would ever run.
const std::vector<Route> ROUTES = {
    {"mom", household::act_mom},
    {"grandpa", household::act_grandpa},
    {"guard", household::act_guard},
    {"card_shop", card_shop},
    {"furn_shop", household::act_furn_shop},
    {"crew", townsfolk::act_crew},
    {"sandy", townsfolk::act_sandy},
    {"lou", townsfolk::act_lou},
    {"trade", townsfolk::act_trade},
    {"prize_shop", townsfolk::act_prize_shop},
    {"surf_shop", townsfolk::act_surf_shop},
    {"mall_packs", townsfolk::act_mall_packs},
    {"swap_meet", townsfolk::act_swap_meet},
    {"curator", townsfolk::act_curator},
    {"pizza", townsfolk::act_pizza},
    {"con_host", townsfolk::act_con_host},
    {"job", ow_jobs::act_job},
    {"wild_quest", ow_wilds::act_wild_quest},
    {"wild_trade", ow_wilds::act_wild_trade},
    {"gatekeeper", ow_wilds::act_gatekeeper},
    {"friend", crew::act_friend},
};

// Keyed by the map tile character; interact says the line for the tile ahead, and only on indoor
// maps.
constexpr std::pair<char, std::string_view> PROP_LINES[] = {
    {'N', "A pinball table. TILT!"},
    {'U', "A display case full of rare cards. The Elder Dragon is priced at 9,999 tokens!"},
    {'V', "The TV is showing the Zentorra World Finals. Again."},
    {'I', "The fridge is full of soda and leftover pizza."},
    {'h', "A treasure chest prop. It's locked. Of course it's locked."},
};

// One is picked by flavour_rng when the player refuses a duel with anyone who is neither a leader
// nor a champion.
const std::vector<std::string> DECLINE = {
    "Aww, no duel? Come back when you're ready!",
    "No worries. I'll be right here, shuffling.",
    "Chicken! ...Just kidding. Come back anytime.",
};

// The tile in front if it is in the table, else the one underfoot.
template <class M>
const std::string* front_else_under(const M& table, Point front, Point under) {
    // The front tile is asked first, so when both tiles have entries the one in front wins; the
    // pointer aims into the table, so the caller must keep the table alive while using it.
    if (auto it = table.find(front); it != table.end()) return &it->second;
    if (auto it = table.find(under); it != table.end()) return &it->second;
    return nullptr;
}

// Any starter other than blast or spook, including an empty one, counts as JUMP.
std::string starter_genre(const state::GameState& st) {
    if (st.starter == "blast") return "BLAST";
    if (st.starter == "spook") return "SPOOK";
    return "JUMP";
}

}  // namespace

const std::vector<std::string> BOOKSHELF = {
    "Strategy guides, shelf after shelf. Someone underlined every combo.",
    "A book on levelling up: a Lv1 sprite needs a turn in play before it can grow.",
    "Scribbled inside the cover: \"WEAKNESS = +20 DAMAGE!!\"",
    "An old encyclopedia of retro games. Volume 3 is missing.",
};

// Linear scan of ROUTES; a word with no route gives nullptr, and talk then does nothing.
Handler handler(std::string_view word) {
    for (const Route& r : ROUTES)
        if (r.word == word) return r.fn;
    return nullptr;
}

void play_cabinet(Overworld& ow, const std::string& kind, bool free) { arcade::play_cabinet(ow.app, kind, free); }

// The order of the checks below is the priority: the first thing that applies handles the press
// and returns.
void interact(Overworld& ow) {
    // The front tile is the player's tile plus one step in the facing direction.
    const Point d = dir_step(ow.player.facing);
    const Point under{ow.player.x, ow.player.y};
    const Point front{under.x + d.x, under.y + d.y};
    const char ahead = ow.map->tile(front.x, front.y);

    // The overworld is ours to change here; npc_at only answers read-only.
    auto* person = const_cast<NPCEntity*>(ow.npc_at(front.x, front.y));
    // When nobody stands directly ahead and the tile ahead is 'C', the person one further step
    // along is reached instead, so someone behind that tile can still be talked to.
    if (!person && ahead == 'C') person = const_cast<NPCEntity*>(ow.npc_at(front.x + d.x, front.y + d.y));
    if (person) {
        // Only a standing person turns to face the player; a walking one keeps its heading.
        if (!person->moving) person->facing = std::string(opposite(ow.player.facing));
        const world::NPCPtr n = person->npc;   // the list may be rebuilt during the talk
        talk(ow, *n);
        return;
    }
    // A pad answers whether it is ahead or underfoot.
    if (ahead == '@' || ow.map->tile(under.x, under.y) == '@') {
        ow_wilds::use_pad(ow);
        return;
    }
    const world::TileMap<std::string> spots = ow_wilds::items_near(ow);   // outlives the key
    // A dig that returns false does not consume the press, so the later checks still run.
    if (const std::string* key = front_else_under(spots, front, under))
        if (ow_wilds::dig(ow, *key)) return;
    if (const std::string* item = front_else_under(ow.map->items(), front, under))
        if (townsfolk::dig(ow, *item)) return;
    if (std::optional<std::string> sign = ow.map->sign(front.x, front.y)) {
        ow.sfx("blip");
        ow.say({*sign});
        return;
    }
    // In the player's house, a placed item on the front tile with an arcade kind is played for
    // free; placed items without a kind are skipped.
    if (ow.map->id() == "player_house") {
        for (const state::PlacedItem& p : ow.state.house) {
            if (p.x != front.x || p.y != front.y) continue;
            if (std::optional<std::string_view> kind = arcade::item_kind(p.id)) {
                play_cabinet(ow, std::string(*kind), true);
                return;
            }
        }
        if (ahead == 'Q') {
            household::use_pc(ow);
            return;
        }
    }
    // All checks below apply only on indoor maps; outdoors the press does nothing more.
    if (ow.map->kind() != "in") return;
    if (ahead == 'K') {
        ow.say({flavour_rng().choice(BOOKSHELF)});
        return;
    }
    // An 'A' tile always ends the press here, even when the room has no fixed definition or no
    // cabinet at that spot, so the prop lines are never reached for it.
    if (ahead == 'A') {
        if (const world::MapDef* room = ow.map->fixed())
            if (std::optional<std::string_view> kind = arcade::kind_at(*room, front.x, front.y))
                play_cabinet(ow, std::string(*kind), false);
        return;
    }
    // A tile with no prop line says nothing.
    for (const auto& [ch, line] : PROP_LINES)
        if (ch == ahead) ow.say({std::string(line)});
}

void talk(Overworld& ow, const world::NPC& n) {
    ow.sfx("blip");
    // The Wilds delivery goes first; the job's is asked only when it declined.
    if (ow_wilds::intercept_talk(ow, n) || ow_jobs::intercept_talk(ow, n)) return;
    // An action word takes precedence over both plain lines and a duel.
    if (n.action) {
        // A word whose behaviour is not built offers nothing.
        if (Handler fn = handler(*n.action)) fn(ow, n);
        return;
    }
    if (!n.battle) {
        ow.say(n.lines, n.name);
        return;
    }
    // A duelist that npc_ready refuses only says its need_lines and offers no duel.
    if (!npc_ready(n, ow.state)) {
        ow.say(n.need_lines, n.name);
        return;
    }
    // Someone already beaten says after_lines and asks "again"; otherwise the normal lines and
    // prompt are used.
    const bool rematch = ow.state.defeated.contains(n.id);
    // The nested callbacks run long after this call returns, so they share this copy rather than
    // the caller's reference.
    const NPCRef np = std::make_shared<const world::NPC>(n);
    const std::string prompt = rematch ? "Duel " + n.name + " again?" : "Duel " + n.name + "?";
    // The chain is: the lines, then a yes/no box; yes calls start_battle and no gives a refusal
    // line, each step wrapped in later so it is skipped if the overworld is gone.
    ow.say(rematch ? n.after_lines : n.lines, n.name, later(ow, [np, prompt](Overworld& o) {
        ui::yes_no(o.app, prompt, later(o, [np](Overworld& o2) { start_battle(o2, *np); }),
                   later(o, [np](Overworld& o2) {
                       const bool boss = np->battle->leader || np->battle->champion;
                       o2.say({boss ? std::string("Very well. Return when you are prepared.")
                                    : flavour_rng().choice(DECLINE)},
                              np->name);
                   }));
    }));
}

std::vector<std::string> npc_deck(const state::GameState& st, const world::NPC& n) {
    // A person without duel settings gets a default BattleSpec.
    const world::BattleSpec duel = n.battle.value_or(world::BattleSpec{});
    // Counts earlier wins over this person, 0 when they have never been beaten.
    const std::int64_t wins = st.defeated.value_or(n.id, 0);
    std::vector<std::string> genres = duel.genres;
    int power = duel.power;
    // A rival deck is chosen either by the rival flag or by a genre list of exactly "rival"; it
    // mixes the starter's genre with the genre WEAK_TO lists for it.
    if (duel.rival || (genres.size() == 1 && genres[0] == "rival")) {
        const std::string main = starter_genre(st);
        genres = {std::string(cards::WEAK_TO.at(main)), main};
        // Power is 1 plus half the medal count, plus 1 with the champion flag, capped at 4: 3
        // medals give 2, while 6 medals with the flag give 5, cut to 4.
        power = std::min<int>(4, 1 + int(st.medals.size() / 2) + (st.flags.contains("champion") ? 1 : 0));
        if (wins >= 1) power = std::max(power, 2);
    }
    // With seed 100 and two earlier wins, the deck is built from seed 162.
    const std::int64_t seed = duel.seed + 31 * wins;
    return decks::build_deck(genres, power, seed, decks::released_sets(st.flags));
}

void start_battle(Overworld& ow, const world::NPC& n) {
    if (!n.battle) return;
    // An empty string means the deck is legal; otherwise the reason is shown between two fixed
    // lines and no duel starts.
    const std::string why = decks::validate(ow.state.deck);
    if (!why.empty()) {
        ow.say({"Your deck isn't legal right now!", why, "Fix it from the menu: DECK."});
        return;
    }
    const world::BattleSpec& duel = *n.battle;
    const NPCRef np = std::make_shared<const world::NPC>(n);
    // The battle end holds the overworld weakly, so a result arriving after it is gone is dropped.
    std::weak_ptr<Overworld> w = ow.weak_from_this();
    auto on_end = [w, np](bool won) {
        if (auto o = w.lock()) after_battle(*o, *np, won);
    };
    // The last constructor argument marks leaders and champions.
    ow.app.push(std::make_shared<battle::VersusIntro>(ow.app, n, npc_deck(ow.state, n), duel.prizes, on_end,
                                                      duel.leader || duel.champion),
                true, WHITE_FADE);
}

void after_battle(Overworld& ow, const world::NPC& n, bool won) {
    state::GameState& st = ow.state;
    if (!won) {
        // A loss only counts in stats; defeated is untouched, so the next win still counts as the
        // first.
        st.stats["losses"] += 1;
        ow.say(n.lose_lines.empty() ? std::vector<std::string>{"Better luck next time!"} : n.lose_lines, n.name);
        return;
    }
    // A person without duel settings books as a plain duelist.
    const world::BattleSpec duel = n.battle.value_or(world::BattleSpec{});
    const world::Reward reward = duel.reward.value_or(world::Reward{});
    // Read before defeated is incremented below; swapping these steps would make every win look
    // like a rematch.
    const bool first = !st.defeated.contains(n.id);

    st.stats["wins"] += 1;
    st.defeated[n.id] += 1;
    // A rematch pays half the reward, floored, and never less than 20: 150 gives 75, 30 gives 20.
    const std::int64_t tokens = first ? reward.tokens : std::max<std::int64_t>(20, floordiv(reward.tokens, 2));
    st.tokens += tokens;
    std::vector<std::string> msgs{"You won " + std::to_string(tokens) + " tokens!"};
    // Taken before the champion flag is added, so a set released by that flag is noticed by the
    // comparison further down.
    const int sets_before = decks::released(st.flags);
    if (duel.champion && first) st.flags.insert(wilds::champion_flag(duel.region));

    std::vector<std::string> packs;
    // First-win gifts are the medal, the single pack and then the pack list, the decor item and
    // the cards; packs are only collected here and opened after the messages.
    if (first) {
        if (duel.medal) {
            wilds::add_medal(st, duel.region, *duel.medal);
            msgs.push_back(n.name + " gave you the " + *duel.medal + " MEDAL!");
        }
        std::vector<std::string> given;
        if (reward.pack) given.push_back(*reward.pack);
        given.insert(given.end(), reward.packs.begin(), reward.packs.end());
        for (const std::string& p : given) {
            packs.push_back(p);
            msgs.push_back("You received a " + decks::pack_name(p, &st.flags) + "!");
        }
        if (reward.item) {
            st.add_item(*reward.item);
            msgs.push_back("You got a " + std::string(furniture::name(*reward.item)) + "! Decorate your room with it.");
        }
        for (const world::CardGift& c : reward.cards) {
            st.add_card(c.id, 1, c.holo);
            msgs.push_back(std::string("You got a ") + (c.holo ? "HOLO " : "") + cards::get(c.id).name + " card!");
        }
    } else if (flavour_rng().uniform() < 0.35) {
        const std::string p = reward.pack.value_or("pack_base");
        packs.push_back(p);
        msgs.push_back(n.name + " tossed you a " + decks::pack_name(p, &st.flags) + "!");
    }
    if (decks::released(st.flags) > sets_before) {
        const std::string set = decks::newest_set(st.flags);
        // The news goes in at index 1, right after the token line and before the gifts.
        msgs.insert(msgs.begin() + 1,
                    {"BIG NEWS! A new card set is out: " + deckbuild::upper(std::string(cards::SET_NAME.at(set))) + "!",
                     std::string(cards::SET_BLURB.at(set)), "Its booster packs are in every card shop now."});
    }

    const NPCRef np = std::make_shared<const world::NPC>(n);
    const bool medal = first && duel.medal.has_value();
    // A first win says win_lines and a rematch says "Good game!"; then the messages with no
    // speaker, then the boosters, then after_rewards.
    ow.say(first ? n.win_lines : std::vector<std::string>{"Good game!"}, n.name,
           later(ow, [np, first, medal, msgs, packs](Overworld& o) {
               if (medal) o.sfx("medal");
               o.say(msgs, std::nullopt, later(o, [np, first, packs](Overworld& o2) {
                         // The after_rewards callback is built when the boosters start and runs
                         // after the last one closes.
                         open_packs(o2, packs, after_rewards(o2, *np, first));
                     }));
           }));
}

app::Callback after_rewards(Overworld& ow, const world::NPC& n, bool first) {
    const NPCRef np = std::make_shared<const world::NPC>(n);
    return later(ow, [np, first](Overworld& o) {
        const world::NPC& n = *np;
        // A friend's duel is handed entirely to crew::after_duel, so no champion or medal lines
        // follow.
        if (n.extra.friend_) {
            crew::after_duel(o, n, true, first);
            return;
        }
        // Only a first win over someone with duel settings goes on to the champion and medal
        // lines.
        if (!first || !n.battle) return;
        const world::BattleSpec& duel = *n.battle;
        const int k = duel.region;
        const std::int64_t seed = o.state.world_seed;
        if (duel.champion) {
            o.sfx("medal");
            const std::string title = k == 0 ? "CHAMPION OF PIXELBROOK" : "Champion of the " + wilds::region_name(seed, k);
            std::vector<std::string> pages{"You are the new " + title + "!"};
            if (k == 0) pages.emplace_back("Your Champion Cup is in your decor items. Show it off!");
            pages.emplace_back("...Wait. Did you hear that? Something just opened out in the Wilds!");
            // The new-road scene is pushed only after the player has read every page.
            o.say(pages, std::nullopt, later(o, [k](Overworld& o2) { o2.app.push(std::make_shared<new_road::RoadOpened>(o2.app, k), true); }));
            return;
        }
        if (!duel.medal) return;
        // after_battle has already added the new medal, so this count includes it.
        const int have = int(wilds::medals_in(o.state, k).size());
        const std::string region = wilds::region_name(seed, k);
        // Example: 3 medals gives "You have 3 medals from the ... ! 2 more to enter ...".
        if (have < 5) {
            const std::string dome = k == 0 ? "the Champion Dome" : "the " + wilds::hub_name(seed, k) + " Dome";
            o.say({"You have " + std::to_string(have) + " medal" + (have == 1 ? "" : "s") + " from the " + region +
                   "! " + std::to_string(5 - have) + " more to enter " + dome + "."});
            return;
        }
        std::string open = "The Champion Dome north of Pixelbrook is now open!";
        if (k != 0) open = "The " + wilds::hub_name(seed, k) + " Dome is now open!";
        o.say({"You have all 5 medals of the " + region + "!", open});
        if (k == 0) {
            // People who come or go with the medals do so at once, at their home tiles.
            o.npcs.clear();
            for (const world::NPCPtr& p : story::people_on(o.state, o.map->id())) o.npcs.emplace_back(p);
        }
    });
}

void open_packs(Overworld& ow, std::vector<std::string> packs, app::Callback then) {
    // An empty list ends the chain and calls then if one was given; this also ends the recursion.
    if (packs.empty()) {
        if (then) then();
        return;
    }
    // The pack name is resolved against the flags when it is opened, not when it was won.
    const std::string pack = decks::resolve(packs.front(), &ow.state.flags);
    // Each step opens the front pack and passes the rest on, so three packs give three PackOpen
    // scenes in turn and then then.
    std::vector<std::string> rest(packs.begin() + 1, packs.end());
    // Runs at the full cover of the screen's closing fade: the next one opens at once.
    app::Callback next = later(ow, [rest, then](Overworld& o) { open_packs(o, rest, then); });
    ow.app.push(std::make_shared<packopen::PackOpen>(ow.app, pack, next), true, app::BLACK_FADE);
}

bool quest_marker(const state::GameState& st, const world::NPC& n) {
    // A person can match several entries; any one that shows a mark ends the search.
    for (const auto& [pid, qid] : QUEST_GIVERS) {
        if (pid != n.id) continue;
        const std::optional<std::string> status = st.quest(qid);
        // A quest that is "found" always shows the mark, while any other status set for it shows
        // none from this table.
        if (status == "found") return true;
        // A quest that has not started shows the mark, except golden_cart, which also needs the
        // grandpa_gift flag and at least one medal.
        if (!status) {
            if (qid != "golden_cart") return true;
            return st.flags.contains("grandpa_gift") && !st.medals.empty();
        }
    }
    if (n.id == "lou" && st.quest("pizza") == "active") return true;
    // A trader shows the mark until its trade id is in st.trades.
    return n.trade && std::find(st.trades.begin(), st.trades.end(), *n.trade) == st.trades.end();
}

}  // namespace zt::overworld::talk
