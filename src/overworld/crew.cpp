/*
 * Runs the crew storyline on the overworld: the opening meeting, rewards, stage completion,
 * talking to friends and duel results. Each step usually runs the next one through a callback of
 * ow.say wrapped in talk::later, so a chain only moves on as dialogue closes. All progress is
 * written to ow.state as flags, tokens, cards, items and story stages. refresh rebuilds the map's
 * people so the friend entities match the current stages, and it runs after each stage change.
 */
#include "overworld/crew.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "state/furniture.hpp"
#include "overworld/overworld.hpp"
#include "overworld/story.hpp"
#include "overworld/talk.hpp"
#include "state/state.hpp"
#include "world/wilds.hpp"

namespace zt::overworld::crew {

const std::vector<Speech> MEETING = {
    {"Corwin",
     {"FINALLY! {name}'s up!", "Starter deck day! That makes every one of us a real duelist now.",
      "And I'll be Champion of Pixelbrook before any of you. That's a promise!"}},
    {"Pim",
     {"A champion title? That's not enough for me.",
      "I want every card. Every set. One binder. The complete collection!"}},
    {"Osric",
     {"You lot can keep the trophies. I want my initials at the top of every high score table.",
      "Every cabinet in the world. OSR. OSR. OSR."}},
    {"Wex",
     {"I'm going to map the whole Wilds. Nobody has ever done that!",
      "Every path, every town, every pond. All of it on one map."}},
    {"Corwin",
     {"See? Everybody's got a dream. So let's go get them!",
      "{name}, come next door when you're ready. Our first duel is waiting!"}},
};

const std::vector<std::string> MEETING_END = {
    "The crew heads off. Each of them has somewhere to be!",
    "Check the QUESTS page in your menu to see where your friends are.",
};

namespace {

using talk::later;

// The friend a record names, when it names one of the crew.
std::optional<std::string> friend_of(const world::NPC& n) {
    if (!n.extra.friend_) return std::nullopt;
    for (const story::Friend& f : story::FRIENDS)
        if (f.id == *n.extra.friend_) return std::string(f.id);
    return std::nullopt;
}

std::string speaker(std::string_view fid) { return std::string(story::crew(fid).name); }

// The speeches run in order, each one's callback starting the next. After the last one, the
// crew_met flag is set, every friend still at an intro stage advances, and the people are rebuilt
// before the closing lines.
void speech(Overworld& ow, std::size_t i) {
    if (i < MEETING.size()) {
        ow.say(MEETING[i].pages, std::string(MEETING[i].speaker), later(ow, [i](Overworld& o) { speech(o, i + 1); }));
        return;
    }
    state::GameState& st = ow.state;
    st.flags.insert("crew_met");
    for (const story::Friend& f : story::FRIENDS)
        if (story::stage(st, f.id).kind == "intro") story::advance(st, f.id);
    refresh(ow);
    ow.say(MEETING_END);
}

// Hands in a talk or task stage: its reward, then the friend moves on.
void hand_in(Overworld& ow, const std::string& fid, const world::Reward& reward) {
    // The reward's messages and packs come first; the friend completes the stage only after they
    // close.
    give(ow, reward, later(ow, [fid](Overworld& o) { complete(o, fid); }));
}

// The Wilds: each loaded chunk's list loses its friends and takes those standing there
// now; the people are then all the lists joined.
void refresh_wilds(Overworld& ow) {
    // Friend entities are removed from every loaded chunk's list, then that chunk's current
    // friends from story::wild_npcs are appended, and ow.npcs is replaced by all the lists joined.
    std::vector<NPCEntity> all;
    for (auto& [c, list] : ow.wild_npcs) {
        std::erase_if(list, [](const NPCEntity& e) { return e.npc->extra.friend_.has_value(); });
        for (world::NPC& f : zt::story::wild_npcs(ow.state, c.x, c.y))
            list.emplace_back(std::make_shared<const world::NPC>(std::move(f)));
        all.insert(all.end(), list.begin(), list.end());
    }
    ow.npcs = std::move(all);
}

}  // namespace

void crew_intro(Overworld& ow) {
    // Does nothing once the intro is no longer needed, so repeated talks cannot replay the
    // meeting.
    if (!story::needs_intro(ow.state)) return;
    speech(ow, 0);
}

void give(Overworld& ow, const world::Reward& reward, app::Callback then) {
    state::GameState& st = ow.state;
    std::vector<std::string> msgs;
    std::vector<std::string> packs;
    // The messages follow a fixed order: tokens, then packs (the single pack before the list),
    // then cards, then the furniture item.
    if (reward.tokens != 0) {
        st.tokens += reward.tokens;
        msgs.push_back("You got " + std::to_string(reward.tokens) + " tokens!");
    }
    if (reward.pack) packs.push_back(*reward.pack);
    packs.insert(packs.end(), reward.packs.begin(), reward.packs.end());
    for (const std::string& p : packs) msgs.push_back("You received a " + decks::pack_name(p, &st.flags) + "!");
    for (const world::CardGift& c : reward.cards) {
        st.add_card(c.id, 1, c.holo);
        msgs.push_back(std::string("You got a ") + (c.holo ? "HOLO " : "") + cards::get(c.id).name + " card!");
    }
    if (reward.item) {
        st.add_item(*reward.item);
        msgs.push_back("You got a " + std::string(furniture::name(*reward.item)) + "! Decorate your room with it.");
    }
    // An empty reward runs then straight away, with no sound and no message.
    if (msgs.empty()) {
        if (then) then();
        return;
    }
    ow.sfx("coin");
    ow.say(msgs, std::nullopt,
           later(ow, [packs, then](Overworld& o) { talk::open_packs(o, packs, then); }));
}

void complete(Overworld& ow, std::string_view fid, app::Callback then) {
    state::GameState& st = ow.state;
    story::advance(st, fid);
    refresh(ow);
    // The crew_cup flag makes the finale and the crew_photo gift happen once. then is passed to
    // the finale instead of running immediately.
    if (story::crew_cup_won(st) && !st.flags.contains("crew_cup")) {
        st.flags.insert("crew_cup");
        st.add_item("crew_photo");
        ow.sfx("medal");
        ow.say(story::FINALE, speaker("corwin"), std::move(then));
        return;
    }
    if (then) then();
}

void act_friend(Overworld& ow, const world::NPC& n) {
    const std::optional<std::string> fid = friend_of(n);
    // Someone outside the crew just says their own lines.
    if (!fid) {
        ow.say(n.lines, n.name);
        return;
    }
    state::GameState& st = ow.state;
    const story::Stage& s = story::stage(st, *fid);
    const std::string who = speaker(*fid);
    if (s.kind == "intro") {
        crew_intro(ow);
        return;
    }
    if (s.kind == "end") {
        ow.say(s.lines, who);
        return;
    }
    if (!story::is_ready(st, s)) {
        ow.say(s.wait.empty() ? std::vector<std::string>{"See you soon!"} : s.wait, who);
        return;
    }
    const world::Reward reward = s.reward;
    // The id and reward are captured by value, so the callbacks do not refer to s or fid after
    // this call returns.
    const std::string id = *fid;
    if (s.kind == "talk") {
        ow.say(s.lines, who, later(ow, [id, reward](Overworld& o) { hand_in(o, id, reward); }));
        return;
    }
    if (s.kind == "task" && s.task) {
        // The first talk starts the task. If the task is already done at that moment, the reward
        // is handed in on the same talk; otherwise the task lines show. Later talks show either
        // the done lines and the hand-in, or the progress line.
        const auto [done, progress] = s.task(st);
        if (!story::task_started(st, id, s.key)) {
            story::start_task(st, id, s.key);
            if (!done) {
                ow.say(s.lines, who);
                return;
            }
        }
        if (done)
            ow.say(s.done_lines, who, later(ow, [id, reward](Overworld& o) { hand_in(o, id, reward); }));
        else
            ow.say({progress, "Come back when you've done it!"}, who);
        return;
    }
    // A duel stage whose person was made before it was ready, or after its duel was won.
    ow.say(s.lines, who);
}

void after_duel(Overworld& ow, const world::NPC& n, bool won, bool first) {
    // Only a first win against the NPC tied to the friend's current stage completes it. Losses,
    // rematches and duels tied to an older stage change nothing.
    if (!won || !first || !n.extra.stage) return;
    const std::optional<std::string> fid = friend_of(n);
    if (!fid || story::stage(ow.state, *fid).key != *n.extra.stage) return;
    complete(ow, *fid);
}

void refresh(Overworld& ow) {
    if (ow.infinite()) {
        refresh_wilds(ow);
        return;
    }
    // A Wilds interior carries its own people, and no friend stands there.
    if (ow.map->region_npcs()) return;
    // Non-friend entities are kept in their order, and the friends the story places on this map id
    // are appended.
    std::vector<NPCEntity> people;
    for (const NPCEntity& e : ow.npcs)
        if (!e.npc->extra.friend_) people.push_back(e);
    for (world::NPC& f : story::npcs_on(ow.state, ow.map->id()))
        people.emplace_back(std::make_shared<const world::NPC>(std::move(f)));
    ow.npcs = std::move(people);
}

}  // namespace zt::overworld::crew
