#pragma once
// The card catalogue: every card of the duel game as constant data, the five genres with
// their colours and weakness cycle, and the rules texts printed on faces and detail views.
// Built once on first use and never changed; everything else holds card ids and looks the
// definitions up here.
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/surface.hpp"

namespace zt::cards {

// A small constant key -> value table, searched in row order (rows are few).
template <class V, std::size_t N>
struct FixedMap {
    std::array<std::pair<std::string_view, V>, N> rows;

    constexpr const V* find(std::string_view key) const {
        for (const auto& row : rows)
            if (row.first == key) return &row.second;
        return nullptr;
    }
    constexpr bool contains(std::string_view key) const { return find(key) != nullptr; }
    constexpr const V& at(std::string_view key) const {
        const V* v = find(key);
        if (!v) throw std::out_of_range("unknown key: " + std::string(key));
        return *v;
    }
    constexpr std::size_t size() const { return N; }
    constexpr auto begin() const { return rows.begin(); }
    constexpr auto end() const { return rows.end(); }
};

// ---- Genres ---------------------------------------------------------------------------

// "ANY" is the genre of every cheat and of boss_arena; in a cost it is one bit of any genre.
inline constexpr std::array<std::string_view, 5> GENRES = {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK"};
inline constexpr std::string_view ANY = "ANY";

// Cost letters as written in the catalogue ("Z" is BRAIN, "B" is BLAST).
inline constexpr FixedMap<std::string_view, 6> CODE{{{
    {"J", "JUMP"}, {"B", "BLAST"}, {"Z", "BRAIN"}, {"Q", "QUEST"}, {"S", "SPOOK"}, {"*", "ANY"},
}}};

// Defender's genre -> the attacking genre that hits it harder. "ANY" has no weakness.
inline constexpr FixedMap<std::string_view, 5> WEAK_TO{{{
    {"BLAST", "JUMP"}, {"BRAIN", "BLAST"}, {"SPOOK", "BRAIN"}, {"QUEST", "SPOOK"}, {"JUMP", "QUEST"},
}}};
inline constexpr int WEAK_BONUS = 20;

// Frame colours: the five genres, "ANY", and the rows used by cheats and stages.
inline constexpr FixedMap<Color, 8> GENRE_COLOR{{{
    {"JUMP", Color(236, 50, 66)},
    {"BLAST", Color(44, 112, 240)},
    {"BRAIN", Color(255, 200, 30)},
    {"QUEST", Color(52, 184, 84)},
    {"SPOOK", Color(176, 86, 236)},
    {"ANY", Color(220, 220, 232)},
    {"CHEAT", Color(255, 142, 40)},
    {"STAGE", Color(40, 190, 160)},
}}};
inline constexpr FixedMap<Color, 8> GENRE_DARK{{{
    {"JUMP", Color(150, 22, 52)},
    {"BLAST", Color(32, 40, 140)},
    {"BRAIN", Color(190, 120, 10)},
    {"QUEST", Color(22, 112, 62)},
    {"SPOOK", Color(92, 32, 142)},
    {"ANY", Color(118, 116, 142)},
    {"CHEAT", Color(184, 82, 22)},
    {"STAGE", Color(16, 104, 96)},
}}};

// Genre -> its bit card.
inline constexpr FixedMap<std::string_view, 5> BIT_OF{{{
    {"JUMP", "bit_jump"}, {"BLAST", "bit_blast"}, {"BRAIN", "bit_brain"},
    {"QUEST", "bit_quest"}, {"SPOOK", "bit_spook"},
}}};

// ---- Sets -----------------------------------------------------------------------------

// The order in which sets are released.
inline constexpr std::array<std::string_view, 3> SETS = {"base", "bonus", "boss"};
inline constexpr FixedMap<std::string_view, 3> SET_NAME{{{
    {"base", "Base Set"}, {"bonus", "Bonus Stage"}, {"boss", "Boss Rush"},
}}};
inline constexpr FixedMap<std::string_view, 3> SET_BLURB{{{
    {"base", "The original set: every genre's classic sprites and tricks."},
    {"bonus", "Sprites with abilities, and the first Stage cards!"},
    {"boss", "Bosses, Lv2 forms for old favourites, and new tricks."},
}}};
inline constexpr FixedMap<Color, 3> SET_COLOR{{{
    {"base", Color(255, 120, 190)}, {"bonus", Color(40, 190, 160)}, {"boss", Color(220, 60, 50)},
}}};
// The card shown on the set's booster.
inline constexpr FixedMap<std::string_view, 3> SET_MASCOT{{{
    {"base", "pipe_plumber"}, {"bonus", "boss_arena"}, {"boss", "shell_tyrant"},
}}};

// ---- Rules texts ----------------------------------------------------------------------

// The attack effect keys the rules know (stun and snipe are on no card but are rules).
inline constexpr std::array<std::string_view, 18> EFFECT_KEYS = {
    "coin_stun", "stun", "bug", "glitch", "coin_bonus", "coin_fail", "flips", "until_tails",
    "heal_self", "recoil", "bench_all", "snipe", "discard_bit_self", "discard_bit_opp",
    "per_bit", "per_damage", "vs_genre", "draw",
};

// Ability key -> template; "{0}" takes the ability's number, "{genre}" the card's genre.
inline constexpr FixedMap<std::string_view, 9> ABILITY_TEXT{{{
    {"armor", "Takes {0} less damage from attacks."},
    {"thorns", "When this is hit by an attack, the attacker takes {0} damage."},
    {"enter_draw", "When you put this on your bench, draw {0} cards."},
    {"attach_draw", "When you attach a bit to this sprite, draw a card."},
    {"rally", "Your other {genre} sprites' attacks do +{0} damage."},
    {"immune", "Can't be STUNNED, BUGGED or GLITCHED."},
    {"endure", "The first time this would be knocked out, it hangs on with 10 HP instead."},
    {"medic", "At the end of your turn, heal {0} damage from your active sprite."},
    {"curse", "At the end of your turn, the foe's active sprite takes {0} damage."},
}}};

// Stage id -> its rules text.
inline constexpr FixedMap<std::string_view, 6> STAGE_TEXT{{{
    {"lava_level", "At the end of each turn, each active sprite that isn't JUMP takes 10 damage."},
    {"low_gravity", "Swapping costs no bits."},
    {"bonus_round", "Each player draws 1 extra card at the start of their turn."},
    {"save_point", "At the end of each turn, each active sprite heals 10 damage."},
    {"haunted_hall", "SPOOK sprites' attacks do +20 damage."},
    {"boss_arena", "Every attack does +10 damage."},
}}};

// ---- Records --------------------------------------------------------------------------

// An attack effect: the key, then its numbers. Only vs_genre has a genre (its first parameter).
struct Effect {
    std::string key;
    std::optional<std::string> genre;
    std::vector<int> nums;

    // The i-th number, none when the effect has fewer.
    std::optional<int> num(std::size_t i) const {
        if (i < nums.size()) return nums[i];
        return std::nullopt;
    }
};

struct Attack {
    std::string name;
    std::vector<std::string> cost;   // genre words in written order; "ANY" is any bit
    int dmg = 0;                     // printed damage
    std::optional<Effect> effect;
};

// A sprite's ability: display name, key and (for most keys) a number.
struct Ability {
    std::string name;
    std::string key;
    std::optional<int> n;   // none for immune and endure
};

struct CardDef {
    std::string id;
    std::string name;
    std::string kind;                      // "sprite", "bit", "cheat" or "stage"
    std::string genre = "ANY";             // a stage's genre is its theme (colour only)
    int hp = 0;
    int level = 1;
    std::optional<std::string> evolves_from;
    std::vector<Attack> attacks;
    int retreat = 1;
    std::string rarity = "C";              // "C", "U" or "R"
    std::string art;                       // always equal to id
    std::string text;                      // rules text of bits, cheats and stages
    std::string flavor;
    std::optional<std::string> effect;     // a cheat's effect key, a stage's own id
    std::optional<Ability> ability;
    std::string set = "base";              // "base", "bonus" or "boss"

    // WEAK_TO of the genre; none for "ANY".
    std::optional<std::string_view> weakness() const;
    // Frame colours: the CHEAT row for cheats, STAGE for stages, else the genre's row.
    Color color() const;
    Color dark() const;
    // The ability's rules text; empty without an ability.
    std::string ability_text() const;
};

// ---- Catalogue ------------------------------------------------------------------------

// Card id -> definition, iterating in catalogue order. `at` throws on an unknown id.
struct CardTable {
    const CardDef& at(std::string_view id) const;
    const CardDef* find(std::string_view id) const;   // nullptr when unknown
    bool contains(std::string_view id) const { return find(id) != nullptr; }
    std::size_t size() const;
    std::vector<CardDef>::const_iterator begin() const;
    std::vector<CardDef>::const_iterator end() const;
};
inline constexpr CardTable CARDS{};

// The 89 ids in catalogue order: the binder, set numbers and stored decks follow it.
struct OrderTable {
    const std::vector<std::string>& ids() const;
    std::size_t size() const { return ids().size(); }
    const std::string& operator[](std::size_t i) const { return ids()[i]; }
    std::vector<std::string>::const_iterator begin() const { return ids().begin(); }
    std::vector<std::string>::const_iterator end() const { return ids().end(); }
};
inline constexpr OrderTable ORDER{};

// Position of a card id in ORDER; none for an unknown id.
std::optional<std::size_t> order_index(std::string_view id);

// ---- Queries --------------------------------------------------------------------------

// Cost letters ("JJ*") -> genre words (JUMP, JUMP, ANY). Throws on an unknown letter.
std::vector<std::string> parse_cost(std::string_view letters);

// The set's cards other than bits, in catalogue order.
std::vector<std::string> set_cards(std::string_view set_id);
// (number within its set from 1, size of the set); a bit is (0, size of base).
std::pair<int, int> set_number(std::string_view cid);
// Sprite definitions, filters optional, in catalogue order.
std::vector<const CardDef*> sprites_of(std::optional<std::string_view> genre = std::nullopt,
                                       std::optional<int> level = std::nullopt);
// Definitions whose evolves_from is cid, in catalogue order.
std::vector<const CardDef*> evolutions_of(std::string_view cid);
// The definition of a card id; throws std::out_of_range for an id outside the catalogue.
const CardDef& get(std::string_view cid);
// Every id but the bits, in catalogue order.
std::vector<std::string> collectible_ids();

// ---- Rules texts of attacks -----------------------------------------------------------

// "20x" for flips, "" for printed 0, "40+" for variable damage, else the number.
std::string dmg_label(const Attack& a);
// Short label for a card face; empty without an effect or for an unknown key.
std::string tag(const Attack& a);
std::string tag(const Effect& e);
// Full sentence for detail views and the attack menu; empty likewise.
std::string describe(const Attack& a);
std::string describe(const Effect& e);

// Start-up checks of the catalogue (unique ids, known keys, counts, level-up targets).
// Throws std::logic_error naming the first fault; the catalogue runs it when it is built.
void check_catalogue();

}  // namespace zt::cards
