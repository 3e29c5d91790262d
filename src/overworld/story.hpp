#pragma once
// The four friends' story as data and rules: who the friends are (names, goals, titles,
// colours, walking looks, dialog faces), the stages each walks through, where a friend
// stands at each stage, when a stage is ready, what it asks and gives, the progress kept
// in GameState::story, the person records that put the friends into the world, and
// their quest-log rows. No scene lives here.
//
//     story::stage(st, "pim").key          // "meet", "twenty", ...
//     story::advance(st, "pim");           // on to the next stage
//     story::npcs_on(st, "card_shop");     // the friends standing there now
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "overworld/quest_entry.hpp"
#include "platform/surface.hpp"
#include "shell/chars.hpp"
#include "shell/crew_faces.hpp"
#include "world/world.hpp"

namespace zt::state {
struct GameState;
}

namespace zt::story {

// The friends' ids, names, colours and faces live with the other portraits.
using crew_faces::CREW;
using crew_faces::CrewColors;
using crew_faces::Friend;
using crew_faces::FRIENDS;
using crew_faces::colors;
using crew_faces::face_rows;
using crew_faces::friend_index;
using crew_faces::friend_named;
using crew_faces::portrait;

// One friend's fixed facts.
struct Crew {
    std::string_view id;
    std::string_view name;       // also the dialog speaker and the person's name
    std::string_view goal;       // quest-log title after the name
    std::string_view title;      // the person's title
    Point town_meet;             // town tile of the first meeting
    Point fountain;              // town tile at the fountain square
};
inline constexpr Crew CREW_INFO[] = {
    // id        name      goal             title             town_meet  fountain
    {"corwin", "Corwin", "Be Champion",   "Your Rival",     {9, 12},  {17, 27}},
    {"pim",    "Pim",    "Every card",    "Card Collector", {6, 12},  {21, 27}},
    {"osric",  "Osric",  "High scores",   "Arcade Ace",     {11, 12}, {17, 31}},
    {"wex",    "Wex",    "Map the Wilds", "Explorer",       {4, 12},  {21, 31}},
};
// The row of a friend id; throws std::invalid_argument for an id that is no friend.
const Crew& crew(std::string_view fid);

// The friend's walking look.
const chars::Look& look(std::string_view fid);

// Said under Corwin's name when the crew cup is won.
extern const std::vector<std::string> FINALE;

// Where a friend stands at a stage: a tile of a fixed map, or a spot near a landmark of
// the Wilds ("crossroads", "gate0", "hub1a", "hub1b").
struct Where {
    std::string map{};        // a fixed map id, or "wilds"
    int x = 0, y = 0;         // on a fixed map
    std::string landmark{};   // in the Wilds
    bool wild() const { return map == "wilds"; }
};

using Test = std::function<bool(const state::GameState&)>;
// (done, progress text) of a task stage.
using Task = std::function<std::pair<bool, std::string>(const state::GameState&)>;

// One step of one friend's story.
struct Stage {
    std::string key{};                     // unique within the friend; saved in person ids
    Where where{};
    std::string kind{};                    // "intro", "talk", "task", "duel" or "end"
    std::vector<std::string> lines{};
    std::string log{};
    Test ready{};                          // empty: always ready
    std::vector<std::string> wait{};       // said while not ready
    Task task{};
    std::vector<std::string> done_lines{};
    std::optional<world::BattleSpec> battle{};
    std::vector<std::string> win_lines{};
    std::vector<std::string> lose_lines{};
    world::Reward reward{.tokens = 0};     // talk and task stages; duels carry theirs in battle
    std::string facing = "down";
};

// Each friend's stages in order; 27 in all.
const std::vector<Stage>& stages(std::string_view fid);
// The index of the friend's "crew_cup" stage (checked against the table).
int crew_at(std::string_view fid);

// ---- progress -------------------------------------------------------------------------

int medals(const state::GameState& st);
bool champ(const state::GameState& st, int k = 0);
// The chunk keys "{ci},{cj}" of region k's five medal towns, in the sites' order.
std::vector<std::string> town_chunks(const state::GameState& st, int k = 0);
int towns_found(const state::GameState& st, int k = 0);
// Explored chunk keys lying in region k; a malformed key is skipped.
int explored_in(const state::GameState& st, int k);

// The current stage index, clamped to the last stage; a missing, negative or
// non-numeric value reads as 0.
int stage_index(const state::GameState& st, std::string_view fid);
const Stage& stage(const state::GameState& st, std::string_view fid);
void advance(state::GameState& st, std::string_view fid);
bool all_at_crew(const state::GameState& st);
bool crew_cup_won(const state::GameState& st);
bool needs_intro(const state::GameState& st);
bool is_ready(const state::GameState& st, const Stage& s);
bool task_started(const state::GameState& st, std::string_view fid, std::string_view key);
void start_task(state::GameState& st, std::string_view fid, std::string_view key);

// ---- people ---------------------------------------------------------------------------

// The landmark's free tile: the nearest tile within 7 rings of its centre that no
// person's home takes, that is neither solid nor a warp, with 3 of its 4 sides open;
// else the centre.
Point wild_spot(std::int64_t seed, std::string_view landmark);
// The search of wild_spot around a centre, over the given map questions.
Point free_spot(Point center, const std::function<bool(Point)>& taken, const std::function<bool(Point)>& solid,
                const std::function<bool(Point)>& warp);

// Every tile of that fixed map that some friend's stage stands on, each once, in story
// order (the map checks keep them walkable and free of other people).
std::vector<Point> tiles_on(std::string_view map_id);

// The friend's id at a stage: fid + "_" + key.
std::string npc_id(std::string_view fid, const Stage& s);
// A fresh record of the friend at the current stage, standing at (x, y) of map_id.
world::NPC make_npc(const state::GameState& st, std::string_view fid, int x, int y, const std::string& map_id);
// The friends standing on a fixed map now, in story order.
std::vector<world::NPC> npcs_on(const state::GameState& state, std::string_view map_id);
// Everyone on a fixed map now: the roster's people (world::npcs_on), then the friends.
std::vector<world::NPCPtr> people_on(const state::GameState& state, std::string_view map_id);
// The friends whose current stage places them inside Wilds chunk (ci, cj).
std::vector<world::NPC> wild_npcs(const state::GameState& st, std::int64_t ci, std::int64_t cj);

// One quest-log row per friend, in story order.
std::vector<quests::QuestLogEntry> log(const state::GameState& st);

}  // namespace zt::story
