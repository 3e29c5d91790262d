#pragma once
// What the confirm action does in front of the player, the talk dispatch that hands a
// person to the behaviour owning its action word, and the duel road: the question, the
// deck check, the opponent's deck, the versus splash, the bookkeeping of the result, the
// reward messages, the booster openings and what follows a medal or a championship.
//
// The road is a chain of callbacks; each holds the overworld weakly and runs nothing
// once it is gone. Every result is booked in the state before any message shows.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/app.hpp"
#include "world/world.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::overworld {

class Overworld;

namespace talk {

// Person id -> side quest id: the people who show "?" for their quest.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 4> QUEST_GIVERS{{
    {"sandy", "lucky_card"}, {"pizza_pete", "pizza"}, {"curator_cleo", "collector"}, {"grandpa", "golden_cart"},
}};

// A callback that runs f(ow) later, while the overworld still exists.
template <class O, class F>
app::Callback later(O& ow, F f) {
    std::weak_ptr<O> w = ow.weak_from_this();
    return [w, f] {
        if (auto o = w.lock()) f(*o);
    };
}

// The confirm action while standing.
void interact(Overworld& ow);
// A cabinet of that machine kind; free for the player's own.
void play_cabinet(Overworld& ow, const std::string& kind, bool free);

// A behaviour owning an action word.
using Handler = void (*)(Overworld&, const world::NPC&);
// The handler of an action word; nullptr while its behaviour group does not stand.
Handler handler(std::string_view word);

// The conversation with a person.
void talk(Overworld& ow, const world::NPC& n);
// The opponent's 30 cards; each win over the person moves its seed on by 31.
std::vector<std::string> npc_deck(const state::GameState& st, const world::NPC& n);
void start_battle(Overworld& ow, const world::NPC& n);
// Books the result at once, then the messages, the boosters and the continuation.
void after_battle(Overworld& ow, const world::NPC& n, bool won);
// What runs after the reward boosters: a friend's story, a champion's or a medal's lines.
app::Callback after_rewards(Overworld& ow, const world::NPC& n, bool first);
// Opens the boosters one after another, each behind its own fade, then calls then.
void open_packs(Overworld& ow, std::vector<std::string> packs, app::Callback then = {});

// The bookshelf's four lines, one said at random.
extern const std::vector<std::string> BOOKSHELF;
// Whether the person shows the "?" mark.
bool quest_marker(const state::GameState& st, const world::NPC& n);

}  // namespace talk
}  // namespace zt::overworld
