/*
 * Runs the odd jobs townsfolk give: building the offer and its pitch, asking yes/no, starting it
 * as a minigame or as a walking job kept in state.job, tracking it while the player moves, and
 * paying at the end. state.job holds the running job as a JSON object, and any non-object means
 * none runs. A mow job's left array of grass patches shrinks as the player or standing NPCs cover
 * them. A delivery ends when its target is spoken to. The clock in elapsed grows each tick until
 * the lawn is done, and finish pays against the par, records the result and clears the job.
 */
#include "overworld/jobs_ow.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "arcade/minigame.hpp"
#include "overworld/overworld.hpp"
#include "overworld/talk.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/ui.hpp"
#include "world/jobs.hpp"
#include "world/wilds_population.hpp"

namespace zt::overworld::ow_jobs {

namespace {

using Json = state::Json;
using Pages = std::vector<std::string>;

// Returns a string field, or an empty string when the key is missing or not a string, so callers
// need no type checks.
std::string str(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// ASCII letters only, whatever the locale.
std::string ascii_case(std::string s, bool up) {
    // Shifts only a-z or A-Z by the letter offset. Every other byte, including UTF-8, passes
    // through unchanged.
    for (char& c : s) {
        if (up && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!up && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// Searches again after the inserted text, so a replacement containing from is not replaced again:
// "a" to "aa" in "a" gives "aa".
void replace_all(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Any JSON object counts as a running job. null or any other value means none.
bool running(const Json& job) { return job.is_object(); }
bool is_mow(const Json& job) { return str(job, "kind") == "mow"; }
// Returns the patches still to mow, or a shared empty array when left is missing or not an array,
// so a reference can always be returned.
const Json& left_of(const Json& job) {
    static const Json none = Json::array();
    auto it = job.find("left");
    return it != job.end() && it->is_array() ? *it : none;
}
std::size_t left_count(const Json& job) { return left_of(job).size(); }
// A mowing job with no patches left is waiting to be paid.
bool lawn_done(const Json& job) { return is_mow(job) && left_count(job) == 0; }
using jobs::elapsed;
using jobs::par;

// A patch as saved: [x, y] within int; anything else matches no tile.
std::optional<Point> patch(const Json& p) {
    const auto xy = state::job_patch(p);
    if (!xy) return std::nullopt;
    return Point{xy->first, xy->second};
}

// The lawn of a mowing job lies on the map the player is on and has patches left.
bool lawn_here(const Overworld& ow, const Json& job) {
    // ow.map is tested before its id is read. The job's map must match the current map's id.
    return running(job) && is_mow(job) && left_count(job) > 0 && ow.map && str(job, "map") == ow.map->id();
}

// The Pixelbrook lawn: the area's plain or flowered grass, no solid or warp tile, no
// roster person's home tile on the town map.
Json town_lawn(int x0, int y0, int x1, int y1) {
    // Scans the inclusive rectangle row by row, so tiles come out in y-then-x order. A missing
    // town map gives an empty lawn.
    Json tiles = Json::array();
    const world::MapPtr town = world::MAPS.find("town");
    if (!town) return tiles;
    world::TileSet homes;
    for (const world::NPCPtr& p : world::NPCS)
        if (p->map == "town") homes.insert(Point{p->x, p->y});
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const char ch = town->tile(x, y);
            if ((ch != '.' && ch != ',') || town->solid(x, y) || town->warps.contains(Point{x, y}) ||
                homes.contains(Point{x, y}))
                continue;
            tiles.push_back({x, y});
        }
    return tiles;
}

// A missing score means the minigame ended without a result, so nothing is recorded or paid.
// Otherwise the score is recorded first, and the coin sound plays even when the pay is zero.
void pay_out(Overworld& ow, const std::string& speaker, const Json& job, std::optional<int> score, double secs) {
    if (!score) {
        ow.say({"Changed your mind? That's okay."}, speaker);
        return;
    }
    record(ow.state, job, *score);
    const int tokens = jobs::pay(job, *score, secs);
    ow.state.tokens += tokens;
    ow.sfx("coin");
    ow.say({tokens == 0 ? std::string("Well... thanks for trying!")
                        : "Nice work! Here's " + std::to_string(tokens) + " tokens."},
           speaker);
}

void start_minigame(Overworld& ow, const std::string& speaker, const Json& job) {
    std::weak_ptr<Overworld> w = ow.weak_from_this();
    // done holds a weak pointer and a copy of the job, so it can run after this call returns and
    // does nothing once the overworld is gone.
    auto done = [w, speaker, job](std::optional<int> score, double secs) {
        if (auto o = w.lock()) pay_out(*o, speaker, job, score, secs);
    };
    // When minigames::make gives nothing for the kind, no scene is pushed. A minigame never sets
    // state.job.
    if (auto game = minigames::make(str(job, "kind"), ow.app, job, done)) ow.app.push(game, true);
}

void start_walk(Overworld& ow, const std::string& speaker, const Json& offered) {
    Json job = offered;
    // Every walking job starts its clock at zero.
    job["elapsed"] = 0.0;
    if (is_mow(job)) {
        // left begins as a copy of the offer's tiles, or empty when it has none.
        job["left"] = job.value("tiles", Json::array());
        ow.state.job = job;
        // If the lawn is on this map, patches under standing or nearby NPCs are cleared at once.
        if (str(job, "map") == ow.map->id()) clear_under_npcs(ow, ow.state.job);
        // Reads the count from state.job, which clear_under_npcs may have trimmed, not from the
        // local copy.
        const std::size_t n = left_count(ow.state.job);
        ow.say({"Great! Mow all " + std::to_string(n) + " patches of tall grass around the house.",
                "Do it in under " + std::to_string(par(job)) + " seconds for a bonus. Timer starts... now!"},
               speaker);
        return;
    }
    ow.state.job = job;
    ow.say({"Here's the " + str(job, "item") + ". Take it to " + str(job, "target_name") + " in " +
                str(job, "target_place") + ".",
            "Get there in under " + std::to_string(par(job)) + " seconds for a big tip!"},
           speaker);
}

// Runs three steps: the pitch pages, the yes/no, then on yes a minigame or a walking job chosen by
// kind. On no it says a short line. Everything the callbacks need is copied in, so the chain does
// not hold on to npc.
void offer(Overworld& ow, const world::NPC& npc, const Json& offered) {
    const std::string kind = str(offered, "kind");
    const std::string name = npc.name;
    ow.say(pitch_lines(ow.state, offered), name, talk::later(ow, [offered, kind, name](Overworld& o) {
        ui::yes_no(
            o.app, "Take the job? (" + std::string(jobs::title(kind)) + ")",
            talk::later(o, [offered, kind, name](Overworld& o2) {
                o2.sfx("select");
                if (jobs::is_minigame(kind))
                    start_minigame(o2, name, offered);
                else
                    start_walk(o2, name, offered);
            }),
            talk::later(o, [name](Overworld& o2) { o2.say({"Maybe next time, then."}, name); }));
    }));
}

}  // namespace

// Builds the three town jobs by key. Any other key gives null, which act_job treats as no job.
// base fills the fields all three share.
state::Json fixed_job(std::string_view key) {
    Json job = Json::object();
    job["id"] = "job_" + std::string(key);
    auto base = [&](const char* kind, const char* giver_id, const char* giver_name) {
        job["kind"] = kind;
        job["giver_id"] = giver_id;
        job["giver_name"] = giver_name;
        job["place"] = "Pixelbrook";
        job["map"] = "town";
        job["scale"] = 1.0;
    };
    if (key == "bob_mow") {
        base("mow", "dad_bob", "Dad Bob");
        job["pitch"] = {"Three hours of dueling and my lawn's STILL half mowed. The neighbors are talking.",
                        "Mow all the tall grass around my house and I'll pay you. Quick, before my wife gets home!"};
        job["area"] = {37, 17, 48, 23};
        // The mow's par grows with its lawn: 10 seconds plus 0.6 per patch, truncated, so 30
        // patches give 28.
        Json tiles = town_lawn(37, 17, 48, 23);
        const double n = static_cast<double>(tiles.size());
        job["tiles"] = std::move(tiles);
        job["par"] = static_cast<int>(10 + 0.6 * n);
    } else if (key == "ruth_pie") {
        base("deliver", "old_lady", "Neighbor Ruth");
        job["pitch"] = {"I baked an apple pie for Grandpa Pixel, but my hip's acting up again.",
                        "Could you run it over to him in Pixel Park? Hurry, it's still warm!"};
        job["target_id"] = "grandpa";
        job["target_name"] = "Grandpa Pixel";
        job["target_place"] = "Pixel Park";
        job["item"] = "apple pie";
        job["par"] = 35;
    } else if (key == "gil_sort") {
        base("sort", "shop_gil", "Shopkeeper Gil");
        job["pitch"] = {"A huge shipment of loose cards just came in and I've got nobody to sort it.",
                        "Sort them into genre bins for me? I pay per card. Fast hands, fast money!"};
    } else {
        return nullptr;
    }
    return job;
}

// A fixed key wins. Otherwise a Wilds house with chunk coordinates gets its job from
// wilds::make_job and the world seed. Anyone else gets null.
state::Json job_offered(const Overworld& ow, const world::NPC& npc) {
    if (npc.extra.fixed) return fixed_job(*npc.extra.fixed);
    if (npc.extra.chunk && npc.extra.house)
        return wilds::make_job(ow.state.world_seed, npc.extra.chunk->first, npc.extra.chunk->second, *npc.extra.house);
    return nullptr;
}

// Uses the job's own pitch array, keeping only its strings, or else the kind's stock pitch, and
// then fills the placeholders. A job whose id is already in st.jobs gets a short repeat line plus
// only the last pitch line.
std::vector<std::string> pitch_lines(const state::GameState& st, const state::Json& job) {
    Pages lines;
    auto it = job.find("pitch");
    if (it != job.end() && it->is_array()) {
        for (const Json& l : *it)
            if (l.is_string()) lines.push_back(l.get<std::string>());
    } else {
        for (std::string_view l : jobs::pitch(str(job, "kind"))) lines.emplace_back(l);
    }
    for (std::string& l : lines) {
        replace_all(l, "{target_place}", str(job, "target_place"));
        replace_all(l, "{target}", str(job, "target_name"));
    }
    if (st.jobs.contains(str(job, "id")) && !lines.empty())
        return {"Back for more work? Same deal as before!", lines.back()};
    return lines;
}

// Checks in order: this NPC's own running job (pay a finished lawn, or remind and offer to give
// up), then another running job (refuse), then no offer (plain lines), and otherwise makes the
// offer.
void act_job(Overworld& ow, const world::NPC& npc) {
    const Json offered = job_offered(ow, npc);
    const Json& cur = ow.state.job;
    if (running(cur) && str(cur, "giver_id") == npc.id) {
        if (lawn_done(cur)) {
            // Copied because finish clears state.job, which cur refers to.
            const Json job = cur;
            finish(ow, npc.name, {"Wow, it looks brand new! Here's your pay."}, job);
            return;
        }
        const std::string line =
            is_mow(cur) ? std::to_string(left_count(cur)) + " patches of grass left."
                        : "Did you take the " + str(cur, "item") + " to " + str(cur, "target_name") + " in " +
                              str(cur, "target_place") + " yet?";
        const std::string name = npc.name;
        ow.say({line}, name, talk::later(ow, [name](Overworld& o) {
            ui::yes_no(o.app, "Give up the job?", talk::later(o, [name](Overworld& o2) {
                // Giving up only clears the job. Nothing is recorded or paid.
                o2.state.job = nullptr;
                o2.say({"No worries. Come back any time you want the job."}, name);
            }));
        }));
        return;
    }
    if (running(cur)) {
        // The kind's title is lowered to fit inside the sentence.
        ow.say({"You look busy. Finish your " + ascii_case(std::string(jobs::title(str(cur, "kind"))), false) +
                " job for " + str(cur, "giver_name") + " first!"},
               npc.name);
        return;
    }
    // A cabin whose resident has no job any more says its plain lines.
    if (!offered.is_object()) {
        if (!npc.lines.empty()) ow.say(npc.lines, npc.name);
        return;
    }
    offer(ow, npc, offered);
}

// Indexing creates the record the first time an id finishes. best keeps the highest score and done
// counts completions.
void record(state::GameState& st, const state::Json& job, int score) {
    state::JobRecord& r = st.jobs[str(job, "id")];
    r.best = std::max<std::int64_t>(r.best, score);
    r.done += 1;
}

void finish(Overworld& ow, const std::string& speaker, const std::vector<std::string>& lines,
            const state::Json& job) {
    // Seconds under par, negative when late. Walking jobs always pay and record with a score of 1.
    const double secs_left = static_cast<double>(par(job)) - elapsed(job);
    const int tokens = jobs::pay(job, 1, secs_left);
    record(ow.state, job, 1);
    ow.state.job = nullptr;
    ow.state.tokens += tokens;
    ow.sfx("medal");
    Pages pages = lines;
    // The bonus line appears only when time was left.
    if (secs_left > 0)
        pages.push_back("Done in " + std::to_string(trunc_int(elapsed(job))) +
                        " seconds. Speedy! That's worth a bonus.");
    pages.push_back("You got " + std::to_string(tokens) + " tokens!");
    ow.say(pages, speaker);
}

bool intercept_talk(Overworld& ow, const world::NPC& npc) {
    const Json& cur = ow.state.job;
    // Only a running delivery whose target is this NPC is taken over. Any other talk returns false
    // and goes on as usual.
    if (!running(cur) || str(cur, "kind") != "deliver" || str(cur, "target_id") != npc.id) return false;
    // Copied for the same reason as in act_job: finish clears state.job.
    const Json job = cur;
    finish(ow, npc.name,
           {"A " + str(job, "item") + " from " + str(job, "giver_name") + "? Oh, how lovely!",
            "Here, this is for your trouble."},
           job);
    return true;
}

// Removes every remaining patch equal to the player's tile. A patch that does not parse never
// matches. If nothing was removed, no sound plays.
void on_step(Overworld& ow) {
    Json& job = ow.state.job;
    if (!lawn_here(ow, job)) return;
    Json& left = job["left"];
    const Point at{ow.player.x, ow.player.y};
    const std::size_t before = left.size();
    Json kept = Json::array();
    for (const Json& p : left)
        if (patch(p) != at) kept.push_back(p);
    if (kept.size() == before) return;
    left = std::move(kept);
    // The sound alternates with the count left: an odd count plays tear, an even one whoosh.
    ow.sfx(left.size() % 2 == 1 ? "tear" : "whoosh");
    // Cutting the last patch says the all-mowed line here.
    if (left.empty()) all_mowed(ow, job);
}

void all_mowed(Overworld& ow, const state::Json& job) {
    ow.sfx("level");
    ow.say({"All mowed! Head back to " + str(job, "giver_name") + " for your pay."});
}

// Takes off the lawn every patch under an NPC that does not wander or that stands within one step
// of the player (Manhattan distance). Returns true only when this call emptied the lawn, so the
// caller says the all-mowed line once.
bool clear_under_npcs(Overworld& ow, state::Json& job) {
    if (!lawn_here(ow, job)) return false;
    world::TileSet under;
    for (const NPCEntity& e : ow.npcs) {
        const bool near = std::abs(e.x - ow.player.x) + std::abs(e.y - ow.player.y) <= 1;
        if (e.npc->wander == 0 || near) under.insert(Point{e.x, e.y});
    }
    Json& left = job["left"];
    Json kept = Json::array();
    for (const Json& p : left) {
        const std::optional<Point> t = patch(p);
        // Unparsable patches are kept, since they match no tile.
        if (!t || !under.contains(*t)) kept.push_back(p);
    }
    if (kept.size() == left.size()) return false;
    left = std::move(kept);
    return left.empty();
}

// Clearing runs every tick, so an NPC that comes next to the player takes away the patch it stands
// on. The clock then advances unless there is no job or the lawn is done, which freezes the time
// shown.
void tick(Overworld& ow, double dt) {
    Json& job = ow.state.job;
    if (clear_under_npcs(ow, job)) all_mowed(ow, job);
    if (!running(job) || lawn_done(job)) return;
    job["elapsed"] = elapsed(job) + dt;
}

// With no job, any NPC whose action is job is marked. A finished lawn marks its giver, and a
// delivery marks its target. An unfinished lawn marks nobody.
bool is_giver(const Overworld& ow, const world::NPC& npc) {
    const Json& job = ow.state.job;
    if (!running(job)) return npc.action == "job";
    if (lawn_done(job)) return str(job, "giver_id") == npc.id;
    return str(job, "kind") == "deliver" && str(job, "target_id") == npc.id;
}

// Builds two frames once, on first call. Each has eight blades drawn from the bottom row as a dark
// line, then a light one, and blades 0, 3 and 6 lean one pixel in frame 1. Any frame other than 1
// uses frame 0.
const Surface& grass_sprite(int frame) {
    static const std::array<Surface, 2> sprites = [] {
        constexpr std::array<std::pair<int, int>, 8> BLADES{
            {{1, 9}, {4, 12}, {7, 10}, {10, 13}, {13, 9}, {3, 7}, {9, 8}, {12, 6}}};
        std::array<Surface, 2> out{Surface(16, 20, true), Surface(16, 20, true)};
        for (int f = 0; f < 2; ++f)
            for (int k = 0; k < 8; ++k) {
                const auto [x, h] = BLADES[static_cast<std::size_t>(k)];
                const int sway = (k == 0 || k == 3 || k == 6) ? f : 0;
                // The dark line is one pixel taller, which leaves a dark tip above each coloured
                // blade.
                draw_line(out[static_cast<std::size_t>(f)], x, 19, x + sway, 19 - h - 1, Color(20, 80, 30));
                draw_line(out[static_cast<std::size_t>(f)], x, 19, x + sway, 19 - h,
                          k % 2 == 0 ? Color(70, 170, 70) : Color(40, 130, 50));
            }
        return out;
    }();
    return sprites[frame == 1 ? 1 : 0];
}

void draw_lawn(const Overworld& ow, Surface& surf, int cx, int cy) {
    const Json& job = ow.state.job;
    if (!lawn_here(ow, job)) return;
    const Surface& sprite = grass_sprite(ow.frame);
    for (const Json& p : left_of(job)) {
        const std::optional<Point> t = patch(p);
        if (!t) continue;
        // In 64 bits: a far patch's pixel does not fit an int.
        const std::int64_t sx = std::int64_t{T} * t->x - cx, sy = std::int64_t{T} * t->y - cy - 4;
        // Skips a sprite lying wholly off the surface. The 20 matches the sprite's height, and the
        // 4-pixel lift above is part of sy.
        if (sx <= -T || sx >= surf.width() || sy <= -20 || sy >= surf.height()) continue;
        surf.blit(sprite, int(sx), int(sy));
    }
}

std::string hud_text(const state::Json& job) {
    if (!running(job)) return {};
    if (is_mow(job)) return lawn_done(job) ? "LAWN DONE! GET PAID" : "MOWING: " + std::to_string(left_count(job)) + " LEFT";
    return "DELIVER TO " + ascii_case(str(job, "target_name"), true);
}

// Shows elapsed time as minutes and two-digit seconds: 75.4 seconds with par 40 reads "TIME 1:15
// PAR 40S".
std::string hud_time(const state::Json& job) {
    if (!running(job)) return {};
    const std::int64_t secs = trunc_int(elapsed(job));
    char buf[64];
    std::snprintf(buf, sizeof buf, "TIME %lld:%02lld  PAR %lldS", static_cast<long long>(secs / 60),
                  static_cast<long long>(secs % 60), static_cast<long long>(par(job)));
    return buf;
}

void draw_hud(const Overworld& ow, Surface& surf) {
    const Json& job = ow.state.job;
    if (!running(job)) return;
    const std::string text = hud_text(job), timer = hud_time(job);
    // The time line is the narrower one unless a clock ran for ages; the box holds both.
    const int w = std::max({60, gfx::FONT.width(text), gfx::TINY.width(timer)}) + 16;
    // The box sits 6 pixels in from the right edge of the screen.
    const int x = config::W - 6 - w, y = 6;
    gfx::window(surf, Rect{x, y, w, 28}, "dark");
    gfx::text(surf, text, x + 8, y + 5, gfx::YELLOW);
    // Both offsets count from the box's top.
    gfx::tiny(surf, timer, x + 8, y + 17,
              elapsed(job) <= static_cast<double>(par(job)) ? gfx::GREEN : gfx::RED);
}

}  // namespace zt::overworld::ow_jobs
