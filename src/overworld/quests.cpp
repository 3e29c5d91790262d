/*
 * Builds the quest log's rows from the game state. log first adds the story's rows, once crew_met
 * is set. It then adds each QUESTS entry whose status function reports a status, and the current
 * odd job if the state holds one. Accepted Wilds quests come last, finished ones after the rest.
 * Each QUESTS entry turns the state into a Status through stored, for quests that save a status
 * word, or through ladder, for three duelists and then a boss. Brace placeholders are filled by
 * with.
 */
#include "overworld/quests.hpp"

#include <algorithm>
#include <array>

#include "overworld/story.hpp"
#include "world/jobs.hpp"
#include "world/wilds_population.hpp"

namespace zt::quests {

namespace {

using state::GameState;

// Replaces every {key} in text with value. The search resumes after the inserted value, so a value
// that itself contains {key} is not expanded again. Example: with("{n}/{n}", "n", "2") gives
// "2/2".
std::string with(std::string text, std::string_view key, const std::string& value) {
    const std::string k = "{" + std::string(key) + "}";
    for (std::size_t at = text.find(k); at != std::string::npos; at = text.find(k, at + value.size()))
        text.replace(at, k.size(), value);
    return text;
}

// A stored quest: none when absent, else the text of its stored word (any word but the
// known ones reads as under way).
Status stored(const GameState& s, std::string_view id, std::string_view done, std::string_view found,
              std::string_view active) {
    const std::optional<std::string> q = s.quest(id);
    // An absent quest yields no status, and log then leaves the quest out.
    if (!q) return {std::nullopt, ""};
    if (*q == "done") return {"done", std::string(done)};
    // An empty found text means the quest has no found stage, so a stored "found" falls through to
    // the active text.
    if (*q == "found" && !found.empty()) return {"active", std::string(found)};
    return {"active", std::string(active)};
}

// A duel ladder: three people to beat, then a final boss.
Status ladder(const GameState& s, const std::array<std::string_view, 3>& three, std::string_view boss,
              std::string_view seen_flag, std::string_view done, std::string_view counting,
              std::string_view ready) {
    // The boss is checked first: once he is beaten the ladder is done, whatever the three show.
    if (s.defeated.contains(std::string(boss))) return {"done", std::string(done)};
    const auto beaten = std::count_if(three.begin(), three.end(),
                                      [&](std::string_view id) { return s.defeated.contains(std::string(id)); });
    // The quest stays hidden until the area's seen flag is set or at least one of the three is
    // beaten.
    if (!s.flags.contains(std::string(seen_flag)) && beaten == 0) return {std::nullopt, ""};
    // Example: two of three beaten gives the counting text with {beaten} replaced by 2.
    if (beaten < 3) return {"active", with(std::string(counting), "beaten", std::to_string(beaten))};
    return {"active", std::string(ready)};
}

}  // namespace

const std::vector<Quest> QUESTS = {
    {"lucky_card", "Lucky Card", "Sunny Shores",
     [](const GameState& s) {
         return stored(s, "lucky_card", "You found Sandy's lucky card. She gave you a holo Dino Pal!",
                       "You found a sandy card! Bring it back to Surfer Sandy.",
                       "Surfer Sandy lost her lucky card somewhere on the beach. Look near the water.");
     }},
    {"pizza", "Pizza Delivery", "Pixel Mall",
     [](const GameState& s) {
         return stored(s, "pizza", "Lifeguard Lou got his pizza. Still warm!", "",
                       "Deliver Pizza Pete's pizza to Lifeguard Lou at Sunny Shores. Hurry!");
     }},
    {"golden_cart", "Golden Cartridge", "Pixelbrook",
     [](const GameState& s) {
         return stored(s, "golden_cart", "You returned Grandpa Pixel's Golden Cartridge.",
                       "You dug up the Golden Cartridge! Bring it to Grandpa Pixel in the park.",
                       "Grandpa Pixel buried his Golden Cartridge in the old graveyard in Pixelbrook's "
                       "south-east corner in '86.");
     }},
    {"collector", "The Collector", "Pixel Mall",
     [](const GameState& s) {
         std::string active = "Collect {goal} different cards and show Curator Cleo at the Pixel Mall. ({have}/{goal})";
         // The goal and owned count are filled in before stored runs, so the active text shows the
         // tally as of when the log is built.
         active = with(with(active, "goal", std::to_string(COLLECTOR_GOAL)), "have", std::to_string(s.unique_owned()));
         return stored(s, "collector", "Curator Cleo added your collection to the Pixel Mall gallery.", "", active);
     }},
    {"beach_bash", "Beach Bash", "Sunny Shores",
     [](const GameState& s) {
         return ladder(s, {"beach_brody", "volley_val", "sunscreen_sid"}, "tide_king", "seen_beach",
                       "You dethroned the Tide King of Sunny Shores!",
                       "Beat the 3 Sunny Shores duelists to summon the Tide King. ({beaten}/3)",
                       "The Tide King awaits at the end of the pier!");
     }},
    {"grand_prix", "Grand Prix", "CardCon",
     [](const GameState& s) {
         return ladder(s, {"qual_ada", "qual_bo", "qual_cy"}, "gp_champ", "seen_cardcon",
                       "You won the CardCon Grand Prix!",
                       "Win 3 qualifier duels at CardCon to face the Grand Prix champ. ({beaten}/3)",
                       "Face Ace Vortex in the Grand Prix final at CardCon!");
     }},
};

std::optional<QuestLogEntry> job_entry(const GameState& state) {
    const state::Json& job = state.job;
    // A job that is not a JSON object, such as null, means there is no job row.
    if (!job.is_object()) return std::nullopt;
    // A missing or non-string field reads as empty text rather than throwing.
    auto text = [&](const char* key) {
        const auto it = job.find(key);
        return it != job.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string kind = text("kind");
    // Any kind other than "mow" is described as a delivery.
    const bool mow = kind == "mow";
    std::string desc;
    if (mow) {
        const auto left = job.find("left");
        // The patches left are the length of the left array; if it is missing or not an array the
        // count is 0, which reads as all mowed.
        const std::size_t n = left != job.end() && left->is_array() ? left->size() : 0;
        desc = n == 0 ? with("All mowed! Go back to {giver} for your pay.", "giver", text("giver_name"))
                      : with(with("Mow the tall grass around {giver}'s house. {left} patches left.", "giver",
                                  text("giver_name")),
                             "left", std::to_string(n));
    } else {
        desc = with(with(with("Take the {item} to {target} in {target_place}.", "item", text("item")), "target",
                         text("target_name")),
                    "target_place", text("target_place"));
    }
    desc += " Par time: " + std::to_string(jobs::par(job)) + " seconds.";
    // The row's title comes from jobs::title of the kind and its area from the job's place field;
    // a job row is always active.
    return QuestLogEntry{"Job: " + std::string(jobs::title(kind)), text("place"), "active", desc};
}

namespace {

// An accepted Wilds quest's row; its status is set.
QuestLogEntry wild_entry(const state::Json& q) {
    auto text = [&](const char* key) {
        const auto it = q.find(key);
        return it != q.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string status = text("status");
    const auto reward = q.find("reward");
    // A quest without a reward gets empty reward text.
    const std::string paid = reward != q.end() ? wilds::reward_text(*reward) : std::string();
    std::string desc;
    if (status == "done") desc = "Done! Reward: " + paid + ".";
    else if (status == "found") desc = "You found the " + text("item") + "! Return to " + text("giver_place") + ".";
    else desc = wilds::quest_text(q) + " Reward: " + paid + ".";
    // The row status is only "done" or "active"; a found quest stays active, but its description
    // sends the player back to the giver's place.
    return {text("title"), "Wilds - " + text("giver_place"), status == "done" ? "done" : "active", desc};
}

}  // namespace

std::vector<QuestLogEntry> log(const GameState& state) {
    std::vector<QuestLogEntry> out;
    if (state.flags.contains("crew_met"))
        for (QuestLogEntry& row : story::log(state)) out.push_back(std::move(row));
    for (const Quest& q : QUESTS) {
        auto [status, desc] = q.status(state);
        if (status) out.push_back({std::string(q.name), std::string(q.area), *status, std::move(desc)});
    }
    if (auto j = job_entry(state)) out.push_back(std::move(*j));
    // Accepted Wilds quests in the order taken, every unfinished one before the done.
    std::vector<QuestLogEntry> done;
    for (const auto& [qid, q] : state.wild_quests) {
        const auto st = q.find("status");
        // A Wilds quest that is not an object or lacks a string status is skipped, not listed.
        if (!q.is_object() || st == q.end() || !st->is_string()) continue;
        QuestLogEntry row = wild_entry(q);
        (row.status == "done" ? done : out).push_back(std::move(row));
    }
    for (QuestLogEntry& row : done) out.push_back(std::move(row));
    return out;
}

}  // namespace zt::quests
