/*
 * Derives what the Wilds hold beyond terrain from the world seed and chunk or region numbers:
 * reward and rare card picks limited to the sets out in a region, trader offers, buried caches,
 * and the duelists of later regions' halls and domes. Each public entry builds its own Rng from
 * the seed, a tag and coordinates, so the same inputs always repeat the same result regardless of
 * call order. region_npcs and interior_map both validate a map id through trusted first.
 * interior_map then builds a house from its chunk and layout, or clones the region-0 hall or the
 * base dome map, and keeps results in a process-wide table keyed by seed and id.
 */
#include "world/wilds_population.hpp"

#include <algorithm>
#include <map>

#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "world/towns.hpp"
#include "world/wildmap.hpp"
#include "world/wilds.hpp"
#include "world/wilds_chunk.hpp"
#include "world/wilds_people.hpp"

namespace zt::wilds {

namespace {

// The sets out in region k: the first k + 1, never more than there are.
std::vector<std::string_view> sets_out(std::int64_t k) {
    // k + 1 is clamped to at least 1 and at most the number of sets: k 0 gives the first set, a
    // negative k also gives only the first, and a k past the end gives all.
    const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(k + 1, 1, std::int64_t(cards::SETS.size())));
    return {cards::SETS.begin(), cards::SETS.begin() + static_cast<std::ptrdiff_t>(n)};
}

bool in_sets(const cards::CardDef& c, const std::vector<std::string_view>& sets) {
    return std::find(sets.begin(), sets.end(), c.set) != sets.end();
}

}  // namespace

// Built once on first use, in catalogue order: base-set commons that are level-1 sprites, plus
// every base common cheat.
const std::vector<std::string>& base_commons() {
    static const std::vector<std::string> COMMONS = [] {
        std::vector<std::string> out;
        for (const auto& c : cards::CARDS)
            if (c.set == "base" && c.rarity == "C" && ((c.kind == "sprite" && c.level == 1) || c.kind == "cheat"))
                out.push_back(c.id);
        return out;
    }();
    return COMMONS;
}

// Rarity takes one or two draws. For d 3 the rare chance is 0.1 + 0.18 = 0.28; from d 7 on, 0.1 +
// 0.42 exceeds 0.5, so the chance is capped at 0.5. Only a non-rare result spends a second draw,
// which picks uncommon at 0.6, so the number of draws taken from r varies.
std::string reward_card(Rng& r, std::int64_t d, std::int64_t k) {
    const auto sets = sets_out(k);
    std::string rarity = "C";
    const double rare = r.uniform();
    if (rare < std::min(0.5, 0.1 + 0.06 * static_cast<double>(d))) {
        rarity = "R";
    } else {
        const double uncommon = r.uniform();
        if (uncommon < 0.6) rarity = "U";
    }
    std::vector<std::string> pool, any;
    for (const auto& c : cards::CARDS) {
        // Cards of kind "bit" are never rewards, even as the fallback pool.
        if (c.kind == "bit" || !in_sets(c, sets)) continue;
        any.push_back(c.id);
        if (c.rarity == rarity) pool.push_back(c.id);
    }
    // Every set holds each rarity; the wider list only guards an edited catalogue.
    return r.choice(pool.empty() ? any : pool);
}

// Draw order is fixed: the two commons, the count (2 with chance 2/3, else 3), the extra card,
// then the wanted card at depth d + 2, then the foil roll. Changing this order changes every
// offer.
trade::TradeOffer trade_offer(std::int64_t seed, std::int64_t ci, std::int64_t cj, std::int64_t k) {
    Rng r = rng(seed, TAG_TRADE, ci, cj, k);
    const std::int64_t d = depth(seed, ci, cj);
    const auto two = r.sample(base_commons(), 2);
    const int count = r.choice(std::vector<int>{2, 2, 3});
    trade::TradeOffer offer;
    offer.give.emplace_back(two[0], count);
    const bool more = r.uniform() < 0.5;
    if (more) offer.give.emplace_back(two[1], 1);
    // A chunk outside any region draws from region 0's sets.
    offer.get = reward_card(r, d + 2, region_of(seed, ci, cj).value_or(0));
    const double holo = r.uniform();
    // The foil chance grows with depth: d 4 gives 0.12 + 0.12 = 0.24.
    offer.foil = holo < 0.12 + 0.03 * static_cast<double>(d);
    return offer;
}

// The genre pool is filtered by region sets, but the fallback collects every base-set rare of any
// kind.
std::string rare_card(Rng& r, std::string_view genre, std::int64_t k) {
    const auto sets = sets_out(k);
    std::vector<std::string> pool, base;
    for (const auto& c : cards::CARDS) {
        if (c.rarity != "R") continue;
        if (c.set == "base") base.push_back(c.id);
        if (c.kind == "sprite" && c.genre == genre && in_sets(c, sets)) pool.push_back(c.id);
    }
    return r.choice(pool.empty() ? base : pool);
}

// Each of the randint(2, 3) cards rolls its own holo at 0.1. Tokens are 30 + 10d plus randint(0,
// 40), so d 2 starts at 50.
Loot cache_loot(std::int64_t seed, std::int64_t ci, std::int64_t cj) {
    Rng r = rng(seed, TAG_CACHE, ci, cj);
    const std::int64_t d = depth(seed, ci, cj);
    const std::int64_t k = region_of(seed, ci, cj).value_or(0);
    Loot loot;
    const std::int64_t n = r.randint(2, 3);
    for (std::int64_t i = 0; i < n; ++i) {
        std::string card = reward_card(r, d, k);
        const bool holo = r.uniform() < 0.1;
        loot.cards.emplace_back(std::move(card), holo);
    }
    loot.tokens = static_cast<int>(30 + 10 * d + r.randint(0, 40));
    return loot;
}

// ---- Halls and domes ------------------------------------------------------------------------

std::string_view leader_brag(std::string_view genre) {
    // An unknown genre gets an empty boast, which still occupies the leader's second line.
    if (genre == "JUMP") return "My sprites jump higher than any in the Wilds. Ready to get stomped?";
    if (genre == "BLAST") return "Every high score in this region is mine. One more is coming.";
    if (genre == "BRAIN") return "I have already solved this duel. You just haven't seen the proof.";
    if (genre == "QUEST") return "Many heroes have come through that door. Few left with the medal.";
    if (genre == "SPOOK") return "The shadows foretold your coming... and your loss.";
    return "";
}

// An unknown genre gives an empty title, so the trainee's name would begin with a space.
std::string_view trainee_title(std::string_view genre) {
    if (genre == "JUMP") return "Gym Captain";
    if (genre == "BLAST") return "Arcade Ace";
    if (genre == "BRAIN") return "Head Tutor";
    if (genre == "QUEST") return "Squire";
    if (genre == "SPOOK") return "Medium";
    return "";
}

namespace {

// Keeps only the low 16 bits of the hash, giving a deck seed from 0 to 65535.
int deck_seed(std::uint64_t h) { return static_cast<int>(h & 0xFFFF); }

// Where the fixed roster stands on a base map: the first duelist matching, else a default.
Point roster_spot(std::string_view map, Point fallback, bool (*match)(const world::NPC&, const world::NPC*),
                  const world::NPC* other = nullptr) {
    // Scans the fixed roster in order and returns the first match on that map; other is passed to
    // the predicate so it can exclude one specific person.
    for (const auto& p : world::NPCS)
        if (p->map == map && match(*p, other)) return {p->x, p->y};
    return fallback;
}

// Returns the first duelist on the map whose battle is flagged as a leader's, or null when there
// is none.
const world::NPC* roster_leader(std::string_view map) {
    for (const auto& p : world::NPCS)
        if (p->map == map && p->battle && p->battle->leader) return p.get();
    return nullptr;
}

// Dereferencing genre_index assumes a known genre, which trusted checks before this runs.
// Positions come from the region-0 hall: the leader's spot, or (7, 3), and the first other
// duelist's spot, or (7, 7).
std::vector<world::NPCPtr> hall_people(std::int64_t seed, int k, const std::string& genre) {
    const int gi = *genre_index(genre);
    const std::string hid = hall_id(genre, k), base = hall_id(genre, 0), g = ascii_lower(genre);
    const std::string town = town_name(seed, genre, k), leader = leader_name(seed, k, genre),
                      region = region_name(seed, k);
    const world::NPC* base_leader = roster_leader(base);
    const Point leader_at = base_leader ? Point{base_leader->x, base_leader->y} : Point{7, 3};
    const Point trainee_at = roster_spot(
        base, {7, 7}, [](const world::NPC& p, const world::NPC* l) { return p.battle.has_value() && &p != l; },
        base_leader);

    // Draws come in fixed order: the second genre (only from region 2 on), the first name, the
    // trainee's look, the leader's look, then the rare card.
    Rng r = rng(seed, TAG_LEAD, k, gi);
    std::optional<std::string> second;
    if (k >= 2) {
        std::vector<std::string> others;
        for (const auto o : GENRE_ORDER)
            if (o != genre) others.emplace_back(o);
        second = r.choice(others);
    }
    const std::string first = r.choice(FIRST);
    const chars::Look trainee_look = draw_look(r);
    const chars::Look leader_look = draw_look(r);
    const std::string rare = rare_card(r, genre, k);

    world::NPC t;
    t.id = "r" + std::to_string(k) + "_" + g + "_trainee";
    t.map = hid;
    t.x = trainee_at.x;
    t.y = trainee_at.y;
    t.name = std::string(trainee_title(genre)) + " " + first;
    t.look = trainee_look;
    t.lines = {"You want the " + genre + " MEDAL of " + town + "? You'll have to get past me first!"};
    world::BattleSpec tb;
    tb.genres = {genre};
    // Region 1 gives power 3 and 160 tokens; from region 2 on, power is 4.
    tb.power = std::min(4, 2 + k);
    tb.prizes = 4;
    // Sub-tags 1, 2 and 3 keep the trainee's, leader's and champion's deck seeds apart for the
    // same region and genre.
    tb.seed = deck_seed(wild_hash(seed, TAG_LEAD, 1, k, gi));
    world::Reward tr;
    tr.tokens = 120 + 40 * k;
    tr.pack = decks::region_pack(k);
    tb.reward = tr;
    t.battle = tb;
    t.win_lines = {"Okay, okay! " + leader + " is waiting for you."};
    t.after_lines = {leader + " is the toughest " + genre + " duelist I know."};
    t.lose_lines = {"Train up and come back!"};
    t.title = std::string(trainee_title(genre));

    world::NPC l;
    l.id = "r" + std::to_string(k) + "_" + g + "_leader";
    l.map = hid;
    l.x = leader_at.x;
    l.y = leader_at.y;
    l.name = leader;
    l.look = leader_look;
    l.lines = {"So you made it all the way to " + town + ", {name}.", std::string(leader_brag(genre)),
               "Beat me and the " + genre + " MEDAL of the " + region + " is yours."};
    world::BattleSpec lb;
    lb.genres = {genre};
    if (second) lb.genres.push_back(*second);
    lb.power = 4;
    // Region 1 gives 4 prizes and 450 tokens; from region 2 on, prizes stay at 5.
    lb.prizes = std::min(5, 3 + k);
    lb.seed = deck_seed(wild_hash(seed, TAG_LEAD, 2, k, gi));
    lb.medal = genre;
    lb.region = k;
    lb.leader = true;
    world::Reward lr;
    lr.tokens = 300 + 150 * k;
    lr.packs = {decks::region_pack(k), decks::region_pack(k)};
    lr.cards = {world::CardGift{rare, true}};
    lb.reward = lr;
    l.battle = lb;
    l.win_lines = {"Incredible. You've earned it.", "Take the " + genre + " MEDAL, and this holo card for the road."};
    l.after_lines = {"A rematch? I'd like that."};
    l.lose_lines = {"Come back stronger. My door is always open."};
    // The leader lists the trainee's id as a requirement, and need_lines carry the matching text
    // about beating the trainee first.
    l.requires_ = {t.id};
    l.need_lines = {"Beat " + t.name + " by the door first. Rules are rules!"};
    l.title = "Medal Leader";
    // Returned in the order [trainee, leader].
    return {std::make_shared<const world::NPC>(std::move(t)), std::make_shared<const world::NPC>(std::move(l))};
}

// On the base dome map, the champion's spot is the first duelist's and the host's the first
// non-duelist's. Two genres are sampled from GENRE_ORDER, and each gives one holo rare card.
std::vector<world::NPCPtr> dome_people(std::int64_t seed, int k) {
    const std::string hub = hub_name(seed, k), region = region_name(seed, k), champion = champion_name(seed, k);
    const Point champ_at =
        roster_spot("dome", {8, 3}, [](const world::NPC& p, const world::NPC*) { return p.battle.has_value(); });
    const Point host_at =
        roster_spot("dome", {12, 9}, [](const world::NPC& p, const world::NPC*) { return !p.battle.has_value(); });
    Rng r = rng(seed, TAG_LEAD, k, 77);
    const std::vector<std::string> order(GENRE_ORDER.begin(), GENRE_ORDER.end());
    const auto genres = r.sample(order, 2);
    const chars::Look host_look = draw_look(r);
    const chars::Look champ_look = draw_look(r);
    const std::string rare1 = rare_card(r, genres[0], k);
    const std::string rare2 = rare_card(r, genres[1], k);

    world::NPC a;
    a.id = "r" + std::to_string(k) + "_announcer";
    a.map = dome_id(k);
    a.x = host_at.x;
    a.y = host_at.y;
    a.name = "Announcer";
    a.look = host_look;
    a.facing = "left";
    a.lines = {"WELCOME TO THE " + ascii_upper(hub) + " DOME!",
               "Can {name} defeat the Champion of the " + region + ", " + ascii_upper(champion) + "?!"};

    world::NPC c;
    c.id = "r" + std::to_string(k) + "_champion";
    c.map = dome_id(k);
    c.x = champ_at.x;
    c.y = champ_at.y;
    c.name = champion;
    c.look = champ_look;
    c.lines = {"Five medals from the " + region + ". Not bad, {name}.",
               "I'm " + champion + ", Champion of this region. I don't lose. Not to anyone.",
               "Beat me and the sealed road out of here opens for you. GAME ON!"};
    world::BattleSpec b;
    b.genres = genres;
    b.power = 4;
    b.prizes = 5;
    b.seed = deck_seed(wild_hash(seed, TAG_LEAD, 3, k));
    b.champion = true;
    b.region = k;
    world::Reward rw;
    rw.tokens = 1000 + 250 * k;
    // The champion pays two packs from the next region and one from this one.
    rw.packs = {decks::region_pack(k + 1), decks::region_pack(k + 1), decks::region_pack(k)};
    rw.cards = {world::CardGift{rare1, true}, world::CardGift{rare2, true}};
    b.reward = rw;
    c.battle = b;
    c.win_lines = {"...No way. You actually did it.", "{name}, you are the new CHAMPION of the " + region + "!"};
    c.after_lines = {"Champion! Back for a rematch?"};
    c.lose_lines = {"Not bad. Collect more cards and try again!"};
    c.title = "Champion";
    return {std::make_shared<const world::NPC>(std::move(a)), std::make_shared<const world::NPC>(std::move(c))};
}

// A hall or dome of a later region inside the Wilds, or a cabin that exists.
std::optional<Interior> trusted(std::int64_t seed, std::string_view map_id) {
    // House ids need a non-crossroads town plan at the chunk and a cabin index inside its cabin
    // list. Every other kind needs a region of at least 1 that the seed knows, and halls also need
    // a known genre, so region-0 ids are never built here.
    auto in = parse_interior(map_id);
    if (!in) return std::nullopt;
    if (in->kind == "house") {
        const auto key = plan_key(seed, in->ci, in->cj);
        if (!key || *key == "crossroads") return std::nullopt;
        if (in->index < 0 || in->index >= static_cast<std::int64_t>(towns::info(*key).cabins.size()))
            return std::nullopt;
        return in;
    }
    if (in->region < 1 || !region_known(seed, in->region)) return std::nullopt;
    if (in->kind == "hall" && !genre_index(in->genre)) return std::nullopt;
    return in;
}

}  // namespace

// After hall and dome, any other accepted id goes to house_npcs.
std::vector<world::NPCPtr> region_npcs(std::int64_t seed, std::string_view map_id) {
    const auto in = trusted(seed, map_id);
    if (!in) return {};
    if (in->kind == "hall") return hall_people(seed, static_cast<int>(in->region), in->genre);
    if (in->kind == "dome") return dome_people(seed, static_cast<int>(in->region));
    return house_npcs(seed, in->ci, in->cj, in->index);
}

world::MapPtr interior_map(std::int64_t seed, std::string_view map_id) {
    // The cache is looked up before trusted runs, so an id already in the table returns without
    // being checked again.
    static std::map<std::pair<std::int64_t, std::string>, world::MapPtr> table;
    const auto key = std::pair{seed, std::string(map_id)};
    if (auto it = table.find(key); it != table.end()) return it->second;
    const auto in = trusted(seed, map_id);
    if (!in) return nullptr;

    std::shared_ptr<world::MapDef> def;
    if (in->kind == "house") {
        // Cabin i's door comes from the chunk's house_doors, whose order follows cabin order. The
        // way out lands one tile below the door, facing down.
        const ChunkPtr c = get_map(seed)->chunk(in->ci, in->cj);
        const auto i = static_cast<std::size_t>(in->index);
        if (i >= c->house_doors.size()) return nullptr;
        const Point door = c->house_doors[i];
        const auto& layout = house_layout(seed, in->ci, in->cj, in->index);
        auto people = house_npcs(seed, in->ci, in->cj, in->index);
        // The house is named after its first person, or "Somebody" when it is empty.
        const std::string owner = people.empty() ? std::string("Somebody") : people[0]->name;
        def = std::make_shared<world::MapDef>(world::interior(std::string(map_id), owner + "'s House", layout.rows,
                                                              world::WarpTarget{"wilds", door.x, door.y + 1, "down"},
                                                              "house", std::string(layout.wallpaper),
                                                              std::string(layout.floor)));
        def->region_npcs = std::move(people);
    } else {
        const int k = static_cast<int>(in->region);
        // Rows, music, wallpaper and floor are borrowed from the region-0 hall of the genre, or
        // from the base "dome" map.
        const std::string base_id = in->kind == "hall" ? hall_id(in->genre, 0) : "dome";
        const world::MapPtr base = world::MAPS.find(base_id);
        if (!base) return nullptr;
        std::string name;
        if (in->kind == "hall") {
            for (const auto& row : LEADER_TOWNS)
                if (row.genre == in->genre) {
                    const std::string word = ascii_lower(row.label_word);
                    // The label word is lowered, then its first letter raised, so a word like
                    // "ARENA" becomes "Arena".
                    name = town_name(seed, in->genre, k) + " " + ascii_upper(word.substr(0, 1)) + word.substr(1);
                }
        } else {
            name = hub_name(seed, k) + " Dome";
        }
        const std::vector<std::string_view> rows(base->rows.begin(), base->rows.end());
        def = std::make_shared<world::MapDef>(std::string(map_id), name, rows, "in", base->music, base->wallpaper,
                                              base->floor);
        def->base_id = base->id;
        // Every warp tile of the base map is kept, but each one now targets "@hall" at (0, 0),
        // facing down.
        for (const auto& [tile, to] : base->warps) def->warps[tile] = world::WarpTarget{"@hall", 0, 0, "down"};
        def->region_npcs = region_npcs(seed, map_id);
        // Emptying the table drops only its own hold; maps in use stay alive.
        if (table.size() > 40) table.clear();
    }
    world::MapPtr out = def;
    // House maps are cached as well; ids that fail validation return null and are never cached.
    table.emplace(key, out);
    return out;
}

}  // namespace zt::wilds
