#pragma once
// The player's state: everything owned and done, saved whole as one JSON object.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace zt::state {

using Json = nlohmann::ordered_json;

// The layout version of the Wilds that a save's Wilds progress belongs to.
inline constexpr std::int64_t WORLD_VERSION = 3;

// A hash index over keys that live elsewhere (in an entry vector): each slot holds an
// entry's position and its key's hash, so no key is copied and nothing is allocated per
// entry; long maps load without a node and a key copy for every member. Open addressing
// with linear probing, at most half full.
class KeyIndex {
public:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    // A key's hash, folded to the 32 bits a slot keeps.
    static std::uint32_t hash(std::string_view key) {
        const std::size_t h = std::hash<std::string_view>{}(key);
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }

    KeyIndex() = default;
    KeyIndex(const KeyIndex&) = default;
    KeyIndex& operator=(const KeyIndex&) = default;
    // A moved-from index is empty, like the entries moved with it.
    KeyIndex(KeyIndex&& o) noexcept : slots_(std::exchange(o.slots_, {})), count_(std::exchange(o.count_, 0)) {}
    KeyIndex& operator=(KeyIndex&& o) noexcept {
        slots_ = std::exchange(o.slots_, {});
        count_ = std::exchange(o.count_, 0);
        return *this;
    }

    // The position of the entry whose key equals key (its hash h), or NONE; key_at(pos)
    // gives an entry's key.
    template <class KeyAt>
    std::size_t find(std::string_view key, std::uint32_t h, KeyAt key_at) const {
        if (slots_.empty()) return NONE;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.pos == EMPTY) return NONE;
            if (s.hash == h && key_at(s.pos) == key) return s.pos;
        }
    }
    // Records the entry at pos with key hash h; its key must not be indexed yet.
    void insert(std::size_t pos, std::uint32_t h) {
        if (pos >= EMPTY) throw std::length_error("too many keys for one map");
        if ((count_ + 1) * 2 > slots_.size()) grow(count_ + 1);
        place(Slot{static_cast<std::uint32_t>(pos), h});
        ++count_;
    }
    void reserve(std::size_t n) {
        if (n * 2 > slots_.size()) grow(n);
    }
    void clear() {
        slots_.clear();
        count_ = 0;
    }

private:
    static constexpr std::uint32_t EMPTY = 0xFFFFFFFFu;
    struct Slot {
        std::uint32_t pos = EMPTY;
        std::uint32_t hash = 0;
    };
    void place(Slot s) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = s.hash & mask;
        while (slots_[i].pos != EMPTY) i = (i + 1) & mask;
        slots_[i] = s;
    }
    // Room for n keys, at most half full; the stored hashes place the old slots again.
    void grow(std::size_t n) {
        std::size_t size = 16;
        while (size < n * 2) size *= 2;
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
        for (const Slot& s : old)
            if (s.pos != EMPTY) place(s);
    }

    std::vector<Slot> slots_;   // a power of two in size, or empty
    std::size_t count_ = 0;
};

// A string-keyed map that keeps first-insertion order, with hashed lookup so that
// long maps (a long game's `defeated`) stay fast to load, save and query.
// Iteration is read-only: change values through operator[] or find.
template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    bool contains(std::string_view key) const { return position(key, KeyIndex::hash(key)) != KeyIndex::NONE; }
    V* find(std::string_view key) {
        std::size_t at = position(key, KeyIndex::hash(key));
        return at == KeyIndex::NONE ? nullptr : &entries_[at].second;
    }
    const V* find(std::string_view key) const {
        std::size_t at = position(key, KeyIndex::hash(key));
        return at == KeyIndex::NONE ? nullptr : &entries_[at].second;
    }
    V value_or(std::string_view key, V fallback) const {
        const V* v = find(key);
        return v ? *v : fallback;
    }
    // The value under key; a missing key is appended with a default value.
    V& operator[](std::string_view key) {
        const std::uint32_t h = KeyIndex::hash(key);
        std::size_t at = position(key, h);
        if (at != KeyIndex::NONE) return entries_[at].second;
        index_.insert(entries_.size(), h);
        entries_.emplace_back(std::string(key), V{});
        return entries_.back().second;
    }
    // Replaces the value in place, or appends a new key at the end.
    void set(std::string_view key, V value) { (*this)[key] = std::move(value); }

    // Removes every entry for which pred(key, value) holds; the rest keep their order.
    template <class Pred> void erase_if(Pred pred) {
        auto gone = std::remove_if(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return pred(e.first, std::as_const(e.second)); });
        if (gone == entries_.end()) return;
        entries_.erase(gone, entries_.end());
        reindex();
    }
    void erase(std::string_view key) {
        if (!contains(key)) return;
        erase_if([&](const std::string& k, const V&) { return k == key; });
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    void reserve(std::size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }
    bool operator==(const OrderedMap& o) const { return entries_ == o.entries_; }

private:
    std::size_t position(std::string_view key, std::uint32_t h) const {
        return index_.find(key, h, [this](std::size_t i) -> std::string_view { return entries_[i].first; });
    }
    void reindex() {
        index_.clear();
        index_.reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i) index_.insert(i, KeyIndex::hash(entries_[i].first));
    }

    std::vector<Entry> entries_;
    KeyIndex index_;
};

// One piece of furniture in the player's room, saved as [id, x, y]; (x, y) is the room
// tile of its top-left footprint tile.
struct PlacedItem {
    std::string id;
    std::int64_t x = 0, y = 0;
    bool operator==(const PlacedItem&) const = default;
};

// A job's history: the best score (walking jobs score 1) and the times completed.
// A loaded record keeps its object as read, so it is saved back with its keys in their
// order and with any keys this version does not use; best and done are written over.
struct JobRecord {
    std::int64_t best = 0;
    std::int64_t done = 0;
    Json loaded = nullptr;   // the record as read from the save file, or null
    // Equal when the counts are; the loaded object only carries the file's layout.
    bool operator==(const JobRecord& o) const { return best == o.best && done == o.done; }
};

// A save that could not be written; the previous save file is intact.
struct SaveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A save file that could not be read; what() is shown after "Couldn't load the save file: ".
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct GameState {
    // A new game; draws the world seed from the process-wide generator.
    GameState();

    // The 31 saved fields, in the order of the save file.
    std::string name = "KIRO";
    std::string map = "player_house";
    std::int64_t x = 6;
    std::int64_t y = 5;
    std::string facing = "down";
    std::int64_t tokens = 200;
    OrderedMap<std::int64_t> collection;     // card id -> copies; never bit cards
    std::vector<std::string> deck;           // one card id per copy, bits included
    std::vector<std::string> medals;         // region 0's medal genres, in the order won
    std::set<std::string> flags;             // saved sorted by code point
    OrderedMap<std::int64_t> defeated;       // person id -> wins over that person
    OrderedMap<std::int64_t> items;          // furniture id -> copies owned
    std::vector<PlacedItem> house;           // in the order placed
    double playtime = 0.0;                   // seconds on the overworld
    std::optional<std::string> starter;      // "jump", "blast" or "spook"
    double music_volume = 0.45;
    OrderedMap<std::int64_t> stats;          // "wins", "losses", "packs", later "trades", "foils"
    OrderedMap<std::int64_t> foils;          // card id -> holo copies among those owned
    OrderedMap<std::string> quests;          // side quest id -> "active", "found" or "done"
    std::vector<std::string> trades;         // one-time trades done, in order
    std::int64_t world_seed = 0;
    std::vector<std::string> explored;       // chunk keys "{ci},{cj}" in order of first visit
    std::vector<std::string> warps;          // warp keys in the order found
    OrderedMap<Json> wild_quests;            // quest id -> the stored WildQuest record
    std::vector<std::string> opened;         // chunk keys of dug-up caches
    OrderedMap<std::vector<std::string>> region_medals;  // "1", "2", ... -> genres
    std::int64_t world_version = WORLD_VERSION;
    Json job = nullptr;                      // the walking job under way, or null
    OrderedMap<JobRecord> jobs;              // job id -> history
    OrderedMap<std::int64_t> arcade;         // machine kind -> best score
    Json story = Json::object();             // friend id -> stage index, "tasks" -> ...

    // Cards. Bit cards count as 99 owned and are never entered.
    std::int64_t owned(std::string_view card_id) const;
    void add_card(std::string_view card_id, std::int64_t n = 1, bool foil = false);
    // Takes plain copies first, then holo ones, and trims the deck from the front;
    // false with nothing changed when fewer than n are owned.
    bool remove_card(std::string_view card_id, std::int64_t n = 1);
    std::int64_t spare(std::string_view card_id) const;
    std::int64_t foil_count(std::string_view card_id) const;
    std::optional<std::string> quest(std::string_view quest_id) const;
    std::int64_t unique_owned() const;
    std::int64_t total_collectible() const;
    OrderedMap<std::int64_t> deck_counts() const;   // in order of first appearance

    // Furniture.
    void add_item(std::string_view item_id, std::int64_t n = 1);
    std::int64_t placed_count(std::string_view item_id) const;
    // Copies not placed, for each entry of items in its order; only counts above 0.
    std::vector<std::pair<std::string, std::int64_t>> free_items() const;

    // The save object: the 31 keys in order, flags sorted.
    Json to_dict() const;
    // The loader's conversion; throws LoadError on a value of the wrong shape. Takes the
    // object whole, so that long parts move into the state instead of being copied.
    static GameState from_dict(Json obj);
    // Forgets the progress tied to an older layout of the Wilds.
    void migrate_world();

    // The save file text: indent 1, ASCII only, no line break at the end.
    std::string to_text() const;
    // Parses save file text into a state; throws LoadError.
    static GameState from_text(std::string_view text);

    // Creates the folder dir and writes file through file + ".tmp"; throws SaveError,
    // leaving the old save intact.
    void save_to(const std::string& dir, const std::string& file) const;
    // Reads file; throws LoadError and leaves the file untouched.
    static GameState load_from(const std::string& file);

    // The same with the save settings config::SAVE_DIR and config::SAVE_FILE as they are now.
    void save() const;
    static GameState load();
};

// A lawn patch of the running job as saved: (x, y) when it is [x, y] of whole numbers
// within int, else none. The loader and the jobs code read patches only through this.
std::optional<std::pair<int, int>> job_patch(const Json& p);

// Whether a regular file stands at file.
bool exists_at(const std::string& file);
// Whether a save file stands at config::SAVE_FILE; the title offers CONTINUE only then.
bool exists();

}  // namespace zt::state
