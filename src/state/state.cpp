#include "state/state.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "cards/cards.hpp"
#include "shell/config.hpp"
#include "cards/decks.hpp"
#include "state/furniture.hpp"
#include "state/places.hpp"
#include "platform/files.hpp"
#include "platform/rng.hpp"

namespace zt::state {

namespace {

// Whole numbers in typed fields beyond this are taken for a damaged file: the game never
// comes near it, and it leaves room for every later addition without overflow.
constexpr std::int64_t LIMIT = 1'000'000'000'000'000;
// Deeper nesting than any record of the game; a cap keeps the recursive dump safe.
constexpr std::size_t MAX_DEPTH = 64;

bool is_card(std::string_view id) { return cards::CARDS.contains(id); }
bool is_bit(std::string_view id) {
    const cards::CardDef* c = cards::CARDS.find(id);
    return c && c->kind == "bit";
}

// ---- reading --------------------------------------------------------------------------

// Builds an ordered_json tree like the library's own parser, but caps the nesting depth
// and refuses whole numbers beyond 64 bits, which the lexer would otherwise turn into
// floating-point numbers without a word. It also stays linear in the text: the library's
// ordered map searches its keys linearly, and its members (const keys) are copied, not
// moved, whenever their vector grows. So an open object grows its members' vector here,
// moving the values, and repeated keys are settled when it closes.
class TreeBuilder {
public:
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    Json root;
    std::string error;

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool v) { return add(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return add(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return add(Json(v)); }
    bool number_float(Json::number_float_t v, const string_t& token) {
        if (token.find_first_of(".eE") == string_t::npos || !std::isfinite(v))
            return fail("a number is too large");
        return add(Json(v));
    }
    bool string(string_t& v) { return add(Json(std::move(v))); }
    bool binary(binary_t&) { return fail("unexpected binary data"); }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool key(string_t& k) {
        stack_[depth_ - 1].key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        error_at = position;
        return false;
    }
    std::size_t error_at = 0;

    // The tree, with the builder's buffers given back first, so the state made from the
    // tree can reuse their room.
    Json take_root() {
        stack_ = std::vector<Frame>();
        depth_ = 0;
        return std::move(root);
    }

private:
    static constexpr std::size_t SMALL_OBJECT = 16;
    // Larger objects and arrays hand over their buffer when they close; smaller ones are
    // copied out at their exact size, so the frame keeps its buffer for the next one.
    static constexpr std::size_t HAND_OVER = 256;
    // One open object or array. Frames are kept and reused, and so are their buffers.
    struct Frame {
        bool object = false;
        Json::array_t items;       // an array's elements
        Json::object_t members;    // an object's members
        std::string key;           // the member awaiting its value
    };

    bool fail(std::string msg) {
        error = std::move(msg);
        return false;
    }
    // The members' keys are const, so a growing vector would copy the members, values
    // and all; a bigger one is made here instead, copying only the keys.
    static void append(Json::object_t& m, std::string&& key, Json&& v) {
        if (m.size() == m.capacity()) {
            Json::object_t bigger;
            bigger.reserve(std::max<std::size_t>(8, m.size() * 2));
            for (auto& [k, e] : m) bigger.emplace_back(k, std::move(e));
            m = std::move(bigger);
        }
        m.emplace_back(std::move(key), std::move(v));
    }
    // A copy of m at its exact size, the values moved out of m.
    static Json::object_t exact(Json::object_t& m, const std::vector<bool>& gone = {}) {
        Json::object_t out;
        out.reserve(m.size());
        for (std::size_t i = 0; i < m.size(); ++i)
            if (gone.empty() || !gone[i]) out.emplace_back(m.data()[i].first, std::move(m.data()[i].second));
        return out;
    }
    bool add(Json v) {
        if (depth_ == 0) {
            root = std::move(v);
            return true;
        }
        Frame& f = stack_[depth_ - 1];
        if (!f.object) {
            f.items.push_back(std::move(v));
            return true;
        }
        // A repeated key keeps its first place and takes the last value, as the library does.
        // Small objects are searched at once; larger ones all together when they close.
        auto& m = f.members;
        if (m.size() < SMALL_OBJECT) {
            for (auto& [k, e] : m)
                if (k == f.key) {
                    e = std::move(v);
                    return true;
                }
        }
        append(m, std::move(f.key), std::move(v));
        return true;
    }
    // Settles repeated keys among the members of a large object, in file order.
    static void merge_repeats(Json::object_t& m) {
        KeyIndex index;
        index.reserve(m.size());
        std::vector<bool> gone;
        auto* e = m.data();   // the members by position (the map's [] looks up keys)
        const auto key_at = [e](std::size_t i) -> std::string_view { return e[i].first; };
        for (std::size_t i = 0; i < m.size(); ++i) {
            const std::uint32_t h = KeyIndex::hash(e[i].first);
            const std::size_t at = index.find(e[i].first, h, key_at);
            if (at == KeyIndex::NONE) {
                index.insert(i, h);
                continue;
            }
            e[at].second = std::move(e[i].second);
            gone.resize(m.size());
            gone[i] = true;
        }
        if (!gone.empty()) m = exact(m, gone);
    }
    bool open(bool object) {
        if (depth_ >= MAX_DEPTH) return fail("the data is nested too deeply");
        if (depth_ == stack_.size()) stack_.emplace_back();
        Frame& f = stack_[depth_++];
        f.object = object;
        f.items.clear();
        f.members.clear();
        return true;
    }
    bool close() {
        Frame& f = stack_[--depth_];
        Json v;
        if (f.object) {
            if (f.members.size() > SMALL_OBJECT) merge_repeats(f.members);
            if (f.members.size() > HAND_OVER) {
                v = Json(std::move(f.members));
                f.members = {};
            } else {
                v = Json(exact(f.members));
            }
        } else if (f.items.size() > HAND_OVER) {
            v = Json(std::move(f.items));
            f.items = {};
        } else {
            v = Json(Json::array_t(std::make_move_iterator(f.items.begin()), std::make_move_iterator(f.items.end())));
        }
        return add(std::move(v));
    }

    std::vector<Frame> stack_;
    std::size_t depth_ = 0;
};

[[noreturn]] void bad(std::string_view key, std::string_view what) {
    throw LoadError("\"" + std::string(key) + "\" " + std::string(what));
}

std::int64_t as_int(const Json& v, std::string_view key) {
    if (!v.is_number_integer()) bad(key, "should be a whole number");
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(LIMIT)) bad(key, "holds a number out of range");
        return static_cast<std::int64_t>(u);
    }
    auto i = v.get<std::int64_t>();
    if (i < -LIMIT || i > LIMIT) bad(key, "holds a number out of range");
    return i;
}

double as_number(const Json& v, std::string_view key) {
    if (!v.is_number()) bad(key, "should be a number");
    double d = v.get<double>();
    if (!(std::fabs(d) <= static_cast<double>(LIMIT))) bad(key, "holds a number out of range");
    return d;
}

std::string as_string(const Json& v, std::string_view key) {
    if (!v.is_string()) bad(key, "should be text");
    return v.get<std::string>();
}

std::vector<std::string> as_strings(const Json& v, std::string_view key) {
    if (!v.is_array()) bad(key, "should be a list of texts");
    std::vector<std::string> out;
    out.reserve(v.size());
    for (const Json& e : v) {
        if (!e.is_string()) bad(key, "should be a list of texts");
        out.push_back(e.get<std::string>());
    }
    return out;
}

const Json::object_t& as_object(const Json& v, std::string_view key, std::string_view what) {
    if (!v.is_object()) bad(key, what);
    return v.get_ref<const Json::object_t&>();
}

OrderedMap<std::int64_t> as_int_map(const Json& v, std::string_view key) {
    const auto& obj = as_object(v, key, "should be an object of whole numbers");
    OrderedMap<std::int64_t> out;
    out.reserve(obj.size());
    for (const auto& [k, e] : obj) out.set(k, as_int(e, key));
    return out;
}

OrderedMap<std::string> as_string_map(const Json& v, std::string_view key) {
    const auto& obj = as_object(v, key, "should be an object of texts");
    OrderedMap<std::string> out;
    out.reserve(obj.size());
    for (const auto& [k, e] : obj) out.set(k, as_string(e, key));
    return out;
}

std::vector<PlacedItem> as_house(const Json& v, std::string_view key) {
    if (!v.is_array()) bad(key, "should be a list of [item, x, y]");
    std::vector<PlacedItem> out;
    out.reserve(v.size());
    for (const Json& e : v) {
        if (!e.is_array() || e.size() != 3 || !e[0].is_string()) bad(key, "should be a list of [item, x, y]");
        out.push_back(PlacedItem{e[0].get<std::string>(), as_int(e[1], key), as_int(e[2], key)});
    }
    return out;
}

// The records are moved out of v, not copied.
OrderedMap<Json> as_records(Json& v, std::string_view key) {
    as_object(v, key, "should be an object of records");
    auto& obj = v.get_ref<Json::object_t&>();
    OrderedMap<Json> out;
    out.reserve(obj.size());
    for (auto& [k, e] : obj) {
        if (!e.is_object()) bad(key, "should be an object of records");
        out.set(k, std::move(e));
    }
    return out;
}

OrderedMap<std::vector<std::string>> as_medal_map(const Json& v, std::string_view key) {
    const auto& obj = as_object(v, key, "should be an object of lists");
    OrderedMap<std::vector<std::string>> out;
    for (const auto& [k, e] : obj) out.set(k, as_strings(e, key));
    return out;
}

OrderedMap<JobRecord> as_jobs(const Json& v, std::string_view key) {
    const auto& obj = as_object(v, key, "should be an object of job records");
    OrderedMap<JobRecord> out;
    for (const auto& [k, e] : obj) {
        if (!e.is_object()) bad(key, "should be an object of job records");
        JobRecord r;
        // A record lacking a count starts it at 0, as a new record would.
        if (auto it = e.find("best"); it != e.end()) r.best = as_int(*it, key);
        if (auto it = e.find("done"); it != e.end()) r.done = as_int(*it, key);
        r.loaded = e;
        out.set(k, r);
    }
    return out;
}

// The running walking job, checked as the jobs code reads it. Values no game reaches (a
// clock beyond some 31 years, a tile beyond any int) are taken for a damaged file.
constexpr double CLOCK_LIMIT = 1e9;

// [[x, y], ...] of whole numbers within int.
bool is_lawn(const Json& v) {
    if (!v.is_array()) return false;
    return std::all_of(v.begin(), v.end(), [](const Json& p) {
        return job_patch(p).has_value();
    });
}

// A job whose texts are texts, whose clock and par run from 0 to CLOCK_LIMIT and whose
// lawn lies on tiles; keys it lacks are read as 0 or empty.
bool job_fits(const Json& job) {
    const auto member = [&](const char* key) -> const Json* {
        const auto it = job.find(key);
        return it == job.end() ? nullptr : &*it;
    };
    for (const char* key : {"id", "kind", "giver_id", "giver_name", "place", "map", "target_id", "target_name",
                            "target_place", "item"})
        if (const Json* v = member(key); v && !v->is_string()) return false;
    for (const char* key : {"elapsed", "par"})
        if (const Json* v = member(key); v && !(v->is_number() && v->get<double>() >= 0 && v->get<double>() <= CLOCK_LIMIT))
            return false;
    for (const char* key : {"tiles", "left"})
        if (const Json* v = member(key); v && !is_lawn(*v)) return false;
    return true;
}

// ---- writing --------------------------------------------------------------------------

// Appends a member without the library's linear duplicate search; keys here are unique.
void put(Json& obj, std::string key, Json value) {
    obj.get_ref<Json::object_t&>().emplace_back(std::move(key), std::move(value));
}

Json strings_json(const std::vector<std::string>& v) {
    Json arr = Json::array();
    auto& a = arr.get_ref<Json::array_t&>();
    a.reserve(v.size());
    for (const auto& s : v) a.emplace_back(s);
    return arr;
}

template <class V, class F>
Json map_json(const OrderedMap<V>& m, F convert) {
    Json obj = Json::object();
    obj.get_ref<Json::object_t&>().reserve(m.size());
    for (const auto& [k, v] : m) put(obj, k, convert(v));
    return obj;
}

Json int_map_json(const OrderedMap<std::int64_t>& m) {
    return map_json(m, [](std::int64_t v) { return Json(v); });
}

// ---- migration ------------------------------------------------------------------------

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads an optional "-" and one or more digits at s[i]; false when there are no digits.
bool skip_number(std::string_view s, std::size_t& i) {
    if (i < s.size() && s[i] == '-') ++i;
    std::size_t start = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    return i > start;
}

// "w{ci}_{cj}_{k}": a generated Wilds duellist, whose place moves with the layout.
bool is_wilds_duellist(std::string_view id) {
    std::size_t i = 0;
    if (id.empty() || id[i++] != 'w') return false;
    if (!skip_number(id, i) || i >= id.size() || id[i++] != '_') return false;
    if (!skip_number(id, i) || i >= id.size() || id[i++] != '_') return false;
    std::size_t start = i;
    while (i < id.size() && is_digit(id[i])) ++i;
    return i > start && i == id.size();
}

}  // namespace

// ---- the state ------------------------------------------------------------------------

GameState::GameState() {
    stats.set("wins", 0);
    stats.set("losses", 0);
    stats.set("packs", 0);
    warps.push_back("town");
    world_seed = static_cast<std::int64_t>(flavour_rng().getrandbits(31));
}

std::int64_t GameState::owned(std::string_view card_id) const {
    if (is_bit(card_id)) return 99;
    return collection.value_or(card_id, 0);
}

void GameState::add_card(std::string_view card_id, std::int64_t n, bool foil) {
    if (is_bit(card_id)) return;
    collection[card_id] += n;
    if (foil) foils[card_id] += n;
}

bool GameState::remove_card(std::string_view card_id, std::int64_t n) {
    if (is_bit(card_id)) return false;  // bits are never entered, so never removed
    std::int64_t have = collection.value_or(card_id, 0);
    if (have < n) return false;
    std::int64_t left = have - n;
    collection.set(card_id, left);
    std::int64_t holo = foil_count(card_id);
    std::int64_t plain = have - holo;
    if (n > plain) foils.set(card_id, std::max<std::int64_t>(0, holo - (n - plain)));
    std::int64_t in_deck = std::count(deck.begin(), deck.end(), card_id);
    while (in_deck > left) {
        deck.erase(std::find(deck.begin(), deck.end(), card_id));
        --in_deck;
    }
    return true;
}

std::int64_t GameState::spare(std::string_view card_id) const {
    return owned(card_id) - std::count(deck.begin(), deck.end(), card_id);
}

std::int64_t GameState::foil_count(std::string_view card_id) const { return foils.value_or(card_id, 0); }

std::optional<std::string> GameState::quest(std::string_view quest_id) const {
    if (const std::string* s = quests.find(quest_id)) return *s;
    return std::nullopt;
}

std::int64_t GameState::unique_owned() const {
    return std::count_if(collection.begin(), collection.end(), [](const auto& e) { return e.second > 0; });
}

std::int64_t GameState::total_collectible() const {
    const auto released = decks::released_sets(flags);
    std::int64_t n = 0;
    for (const cards::CardDef& c : cards::CARDS) {
        if (c.kind == "bit") continue;
        bool in_released = std::find(released.begin(), released.end(), c.set) != released.end();
        if (in_released || owned(c.id) > 0) ++n;
    }
    return n;
}

OrderedMap<std::int64_t> GameState::deck_counts() const {
    OrderedMap<std::int64_t> out;
    for (const auto& id : deck) out[id] += 1;
    return out;
}

void GameState::add_item(std::string_view item_id, std::int64_t n) { items[item_id] += n; }

std::int64_t GameState::placed_count(std::string_view item_id) const {
    return std::count_if(house.begin(), house.end(), [&](const PlacedItem& p) { return p.id == item_id; });
}

std::vector<std::pair<std::string, std::int64_t>> GameState::free_items() const {
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (const auto& [id, n] : items) {
        std::int64_t left = n - placed_count(id);
        if (left > 0) out.emplace_back(id, left);
    }
    return out;
}

Json GameState::to_dict() const {
    Json o = Json::object();
    o.get_ref<Json::object_t&>().reserve(31);
    put(o, "name", name);
    put(o, "map", map);
    put(o, "x", x);
    put(o, "y", y);
    put(o, "facing", facing);
    put(o, "tokens", tokens);
    put(o, "collection", int_map_json(collection));
    put(o, "deck", strings_json(deck));
    put(o, "medals", strings_json(medals));
    put(o, "flags", strings_json(std::vector<std::string>(flags.begin(), flags.end())));
    put(o, "defeated", int_map_json(defeated));
    put(o, "items", int_map_json(items));
    Json h = Json::array();
    for (const auto& p : house) h.push_back(Json::array({p.id, p.x, p.y}));
    put(o, "house", std::move(h));
    put(o, "playtime", playtime);
    put(o, "starter", starter ? Json(*starter) : Json(nullptr));
    put(o, "music_volume", music_volume);
    put(o, "stats", int_map_json(stats));
    put(o, "foils", int_map_json(foils));
    put(o, "quests", map_json(quests, [](const std::string& s) { return Json(s); }));
    put(o, "trades", strings_json(trades));
    put(o, "world_seed", world_seed);
    put(o, "explored", strings_json(explored));
    put(o, "warps", strings_json(warps));
    put(o, "wild_quests", map_json(wild_quests, [](const Json& q) { return q; }));
    put(o, "opened", strings_json(opened));
    put(o, "region_medals", map_json(region_medals, strings_json));
    put(o, "world_version", world_version);
    put(o, "job", job);
    put(o, "jobs", map_json(jobs, [](const JobRecord& r) {
            // Keys in the order first set: the loaded record's, else best then done.
            Json j = r.loaded.is_object() ? r.loaded : Json::object();
            j["best"] = r.best;
            j["done"] = r.done;
            return j;
        }));
    put(o, "arcade", int_map_json(arcade));
    put(o, "story", story);
    return o;
}

GameState GameState::from_dict(Json obj) {
    if (!obj.is_object()) throw LoadError("the file does not hold a JSON object");
    GameState s;
    bool has_version = false;
    for (auto& [k, v] : obj.get_ref<Json::object_t&>()) {
        if (k == "name") s.name = as_string(v, k);
        else if (k == "map") s.map = as_string(v, k);
        else if (k == "x") s.x = as_int(v, k);
        else if (k == "y") s.y = as_int(v, k);
        else if (k == "facing") s.facing = as_string(v, k);
        else if (k == "tokens") s.tokens = as_int(v, k);
        else if (k == "collection") s.collection = as_int_map(v, k);
        else if (k == "deck") s.deck = as_strings(v, k);
        else if (k == "medals") s.medals = as_strings(v, k);
        else if (k == "flags") {
            auto list = as_strings(v, k);
            s.flags = std::set<std::string>(list.begin(), list.end());
        }
        else if (k == "defeated") s.defeated = as_int_map(v, k);
        else if (k == "items") s.items = as_int_map(v, k);
        else if (k == "house") s.house = as_house(v, k);
        else if (k == "playtime") s.playtime = as_number(v, k);
        else if (k == "starter") {
            if (v.is_null()) s.starter.reset();
            else s.starter = as_string(v, k);
        }
        else if (k == "music_volume") s.music_volume = as_number(v, k);
        else if (k == "stats") s.stats = as_int_map(v, k);
        else if (k == "foils") s.foils = as_int_map(v, k);
        else if (k == "quests") s.quests = as_string_map(v, k);
        else if (k == "trades") s.trades = as_strings(v, k);
        else if (k == "world_seed") s.world_seed = as_int(v, k);
        else if (k == "explored") s.explored = as_strings(v, k);
        else if (k == "warps") s.warps = as_strings(v, k);
        else if (k == "wild_quests") s.wild_quests = as_records(v, k);
        else if (k == "opened") s.opened = as_strings(v, k);
        else if (k == "region_medals") s.region_medals = as_medal_map(v, k);
        else if (k == "world_version") {
            s.world_version = as_int(v, k);
            has_version = true;
        }
        else if (k == "job") {
            if (!v.is_null() && !v.is_object()) bad(k, "should be a record or null");
            s.job = v;
        }
        else if (k == "jobs") s.jobs = as_jobs(v, k);
        else if (k == "arcade") s.arcade = as_int_map(v, k);
        else if (k == "story") {
            as_object(v, k, "should be an object");
            s.story = v;
        }
        // any other key is not a field and is ignored
    }

    auto unknown = [](const std::string& id, std::int64_t) { return !is_card(id); };
    // A count below 0 is no count the game keeps (an entry that fell to 0 stays).
    s.collection.erase_if([](const std::string& id, std::int64_t n) { return !is_card(id) || n < 0; });
    s.foils.erase_if(unknown);
    std::erase_if(s.deck, [](const std::string& id) { return !is_card(id); });
    // Furniture ids from another version or a damaged file: no lookup ever sees them.
    s.items.erase_if([](const std::string& id, std::int64_t) { return !furniture::known(id); });
    std::erase_if(s.house, [](const PlacedItem& p) { return !furniture::known(p.id); });
    // A running job that does not fit is dropped whole: its giver offers it again.
    if (s.job.is_object() && !job_fits(s.job)) s.job = nullptr;

    // A missing version is the first layout.
    if (!has_version || s.world_version < WORLD_VERSION) s.migrate_world();
    return s;
}

void GameState::migrate_world() {
    world_version = WORLD_VERSION;
    explored.clear();
    std::erase_if(warps, [](const std::string& w) { return w.starts_with("w:"); });
    wild_quests.clear();
    opened.clear();
    defeated.erase_if([](const std::string& id, std::int64_t) { return is_wilds_duellist(id); });
    if (map == "wilds" || places::parse_interior(map)) {
        map = "wilds";
        x = places::ARRIVE_FROM_TOWN.x;
        y = places::ARRIVE_FROM_TOWN.y;
        facing = "down";
    } else if (map == "town") {
        x = places::TOWN_SPAWN.x;
        y = places::TOWN_SPAWN.y;
        facing = "down";
    }
}

std::string GameState::to_text() const {
    std::string text;
    try {
        text = to_dict().dump(1, ' ', true);
    } catch (const Json::exception&) {
        throw SaveError("a text in the game state is not valid UTF-8");
    }
#ifdef _WIN32
    // Text lines on Windows end in CR LF.
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    text = std::move(crlf);
#endif
    return text;
}

GameState GameState::from_text(std::string_view text) {
    TreeBuilder tree;
    bool ok = Json::sax_parse(text.begin(), text.end(), &tree);
    if (!ok) {
        if (!tree.error.empty()) throw LoadError(tree.error);
        if (tree.error_at > text.size()) throw LoadError("not valid JSON (the file ends too early)");
        throw LoadError("not valid JSON (at character " + std::to_string(tree.error_at) + ")");
    }
    if (!tree.root.is_object()) throw LoadError("the file does not hold a JSON object");
    return from_dict(tree.take_root());
}

void GameState::save_to(const std::string& dir, const std::string& file) const {
    if (!make_dirs(dir)) throw SaveError("couldn't create the folder " + dir);
    // The file normally sits in dir; should it have been pointed elsewhere, its folder too.
    const std::string parent = std::filesystem::path(file).parent_path().string();
    if (!parent.empty() && !make_dirs(parent)) throw SaveError("couldn't create the folder " + parent);
    const std::string text = to_text();
    if (!write_file_atomic(file, text)) throw SaveError("couldn't write " + file);
}

GameState GameState::load_from(const std::string& file) {
    if (!file_exists(file)) throw LoadError("there is no save file at " + file);
    auto text = read_file(file);
    if (!text) throw LoadError("couldn't read " + file);
    return from_text(*text);
}

std::optional<std::pair<int, int>> job_patch(const Json& p) {
    if (!p.is_array() || p.size() != 2) return std::nullopt;
    const auto coord = [](const Json& v) -> std::optional<int> {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            return std::in_range<int>(u) ? std::optional<int>(static_cast<int>(u)) : std::nullopt;
        }
        if (!v.is_number_integer() || !std::in_range<int>(v.get<std::int64_t>())) return std::nullopt;
        return static_cast<int>(v.get<std::int64_t>());
    };
    const std::optional<int> x = coord(p[0]), y = coord(p[1]);
    if (!x || !y) return std::nullopt;
    return std::make_pair(*x, *y);
}

bool exists_at(const std::string& file) { return file_exists(file); }

// The save settings may be changed at run time (the self-test does): read them at each use.
void GameState::save() const { save_to(config::SAVE_DIR, config::SAVE_FILE); }
GameState GameState::load() { return load_from(config::SAVE_FILE); }
bool exists() { return exists_at(config::SAVE_FILE); }

}  // namespace zt::state
