/*
 * Holds the arcade's fixed tables (item to kind, card casts, per-map kind lists, cabinet screen
 * pictures) and the lookups over them. Lookups by kind go through kind_index, which throws for any
 * word not in KINDS. The first call to cast, GAME_OF or kind_at runs checked(), which tests every
 * table against KINDS and the card catalogue. kind_at builds one table per map, on first use, that
 * gives each cabinet tile a kind. card_sprite and scaled share one process-wide image cache keyed
 * by card, size, heading, flip and recolour; requests that cannot be keyed are built fresh on each
 * call.
 */
#include "arcade/catalogue.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "cards/cardart.hpp"
#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/transform.hpp"

namespace zt::arcade {

// ---- tables -------------------------------------------------------------------------

const std::array<ItemKind, 14> ITEM_KIND{{
    {"cab_blocks", "blocks"},   {"arcade_cab", "shooter"},  {"cab_bricks", "bricks"},
    {"cab_hopper", "hopper"},   {"cab_snake", "snake"},     {"cab_muncher", "muncher"},
    {"cab_rocks", "rocks"},     {"cab_pong", "pong"},       {"cab_mines", "mines"},
    {"cab_barrels", "barrels"}, {"cab_runner", "runner"},   {"cab_whip", "whip"},
    {"cab_dungeon", "dungeon"}, {"cab_jetpack", "jetpack"},
}};

// A card may star in several machines: bomb_block is in both blocks and bricks, so GAME_OF lists
// it with two kinds.
const std::array<std::vector<CastRow>, 14> CAST{{
    /* blocks  */ {{"block_dropper", "MASCOT"}, {"tetro_tower", "LV 5 MASCOT"}, {"bomb_block", "CLEARS ITS ROW"}},
    /* shooter */ {{"star_fighter", "YOUR SHIP"}, {"dual_fighter", "LV2 SHIP"}, {"option_pod", "COPIES SHOTS"},
                   {"pixel_invader", "10 PTS"}, {"galaxy_bug", "20 PTS"}, {"mothership", "40 PTS"},
                   {"hive_queen", "BOSS WAVES"}, {"ufo_saucer", "MYSTERY PTS"}},
    /* bricks  */ {{"brick_breaker", "THE WALL"}, {"bomb_block", "BLOWS UP A ROW"}},
    /* hopper  */ {{"frog_hopper", "YOU"}, {"kart_racer", "TRAFFIC"}, {"shell_trooper", "RIDE THEM"}},
    /* snake   */ {{"pixel_snake", "YOU"}, {"pixel_serpent", "LEVEL UP AT 20"}},
    /* muncher */ {{"maze_muncher", "YOU"}, {"mega_muncher", "POWERED UP"}, {"maze_ghost", "THE GHOSTS"},
                   {"power_pellet", "50 PTS: GHOSTS RUN"}},
    /* rocks   */ {{"vector_ship", "YOUR SHIP"}, {"space_rock", "20 / 50 / 100 PTS"}},
    /* pong    */ {{"pong_paddle", "YOU AND THE CPU"}},
    /* mines   */ {{"mine_sweeper", "THE MINES"}},
    /* barrels */ {{"pipe_plumber", "YOU"}, {"super_plumber", "WITH A HAMMER"}, {"barrel_ape", "THROWS BARRELS"}},
    /* runner  */ {{"speed_spike", "YOU"}, {"hyper_spike", "LV2 AT 1500"}, {"mush_grunt", "STOMP: 100"},
                   {"puff_ball", "STOMP: 200"}},
    /* whip    */ {{"whip_hunter", "YOU"}, {"pixel_zombie", "100 PTS"}, {"night_bat", "200 PTS"},
                   {"bone_rattler", "300 PTS"}, {"count_pixula", "BOSS WAVES"}},
    /* dungeon */ {{"sword_elf", "YOU"}, {"hero_legend", "FROM ROOM 7"}, {"blob_slime", "50 PTS"},
                   {"goblin_thief", "100 PTS"}, {"tiny_wizard", "150 PTS"}, {"mimic_chest", "300 PTS"},
                   {"king_slime", "BOSS"}, {"baby_dragon", "BOSS"}},
    /* jetpack */ {{"jetpack_kid", "YOU"}, {"warp_pipe", "FLY BETWEEN"}, {"wisp_lantern", "DON'T TOUCH"}},
}};

// kind_at deals these out to a map's "A" tiles in reading order and wraps with a modulo. So
// card_shop with three cabinet tiles gets blocks, mines, blocks. A map not listed here gets plain
// KINDS order.
const std::vector<MapKinds> MAP_KINDS{
    {"card_shop", {"blocks", "mines"}},
    {"mall", {"shooter", "muncher", "jetpack"}},
    {"pier_arcade", {"blocks", "shooter", "bricks", "muncher", "rocks", "barrels", "hopper", "snake", "pong", "runner"}},
    {"arcade", {"blocks", "shooter", "bricks", "hopper", "snake", "muncher", "rocks", "pong", "mines", "barrels",
                "runner", "whip", "dungeon", "jetpack", "muncher", "shooter"}},
};

// The picture rows are copied pixel for pixel by draw_cabinet, and each letter goes through
// gfx::C. screens_ok checks that every row is eight wide and uses only its own letters.
const std::array<ScreenArt, 14> SCREENS{{
    {"blocks",  "grcyp", {"..ggg...", "...g....", "........", "........", "cc..yy.p", "rrccyypp"}},
    {"shooter", "yrwo",  {"yy.yy.yy", "rr.rr.rr", "........", "...y....", "...w....", "..owo..."}},
    {"bricks",  "rowc",  {"rr.rr.rr", "oo.oo.oo", "........", ".....w..", "........", "..ccc..."}},
    {"hopper",  "bn2rl", {"bnnnbbnn", "bbbbbbbb", "22222222", "22rr2222", "........", "....l..."}},
    {"snake",   "lGr",   {"........", ".llllG..", ".l......", ".l...r..", ".lll....", "........"}},
    {"muncher", "ykl",   {"y.y.y.y.", ".......k", "y..ll..y", "y..l...y", "........", "y.y.y.y."}},
    {"rocks",   "32c",   {".33.....", "3333..2.", ".33.....", "........", "..2..c..", "....ccc."}},
    {"pong",    "wy",    {"........", "w.......", "w..y...w", "w......w", ".......w", "........"}},
    {"mines",   "30clr", {"33333333", "33...333", "33.0c333", "33l.r333", "33333333", "33333333"}},
    {"barrels", "rncoN", {"nn......", "rrrrrr..", "...c..n.", "..rrrrrr", "o..c....", "rrrrrr.."}},
    {"runner",  "byog",  {"........", "...y.y..", "........", ".b......", ".b...o..", "gggggggg"}},
    {"whip",    "ypnw2", {"......yy", ".p....yy", "...p....", ".n......", ".nwww.p.", "22222222"}},
    {"dungeon", "2clgk", {"22222222", "2.l...k2", "2......2", "2..c...2", "2.g....2", "22222222"}},
    {"jetpack", "gc",    {".gg..gg.", ".gg..gg.", ".....gg.", "..c.....", ".gg.....", ".gg..gg."}},
}};

namespace {

// Runs at compile time: each row's kind must sit at the same index as in KINDS, and the row count
// must equal KINDS.size().
template <class Row, std::size_t N>
consteval bool same_kinds(const std::array<Row, N>& rows) {
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].kind != KINDS[i]) return false;
    return N == KINDS.size();
}
// MACHINES is constexpr, so its order is enforced at build time. The other tables are not
// constexpr and are tested at run time in check_tables.
static_assert(same_kinds(MACHINES), "MACHINES must follow KINDS");

// Each picture eight by six, drawn only in the letters it names.
bool screens_ok() {
    // The row count is fixed at six by the array type, so only width and letters need testing.
    // draw_cabinet reads eight columns per row with no bounds check.
    for (std::size_t i = 0; i < SCREENS.size(); ++i) {
        const ScreenArt& art = SCREENS[i];
        if (art.kind != KINDS[i]) return false;
        for (std::string_view row : art.rows) {
            if (row.size() != 8) return false;
            for (char c : row)
                if (c != '.' && art.letters.find(c) == std::string_view::npos) return false;
        }
    }
    return true;
}

// Every cast card in the catalogue, every row in KINDS order, every map list of kinds.
void check_tables() {
    // The first broken rule throws std::logic_error, and the rest go unchecked.
    if (!screens_ok()) throw std::logic_error("arcade screen pictures must be 8x6 in their own letters");
    for (std::size_t i = 0; i < KINDS.size(); ++i) {
        if (ITEM_KIND[i].kind != KINDS[i]) throw std::logic_error("ITEM_KIND out of kind order");
        // The same index must name the same furniture item in both tables, so item_kind and
        // machine(kind).item agree.
        if (MACHINES[i].item != ITEM_KIND[i].item) throw std::logic_error("ITEM_KIND and MACHINES disagree");
        for (const auto& [cid, caption] : CAST[i])
            if (!cards::CARDS.contains(cid)) throw std::logic_error("arcade cast card not in the catalogue");
    }
    for (const MapKinds& mk : MAP_KINDS)
        for (std::string_view k : mk.kinds)
            if (!is_kind(k)) throw std::logic_error("MAP_KINDS names an unknown kind");
}

// A function-local static is initialised once. If check_tables throws, the initialisation does not
// complete and the next call runs the checks again, so a broken table fails on every use.
void checked() {
    static const bool once = (check_tables(), true);
    (void)once;
}

}  // namespace

// A linear scan over the fourteen kinds; callers such as machine, cast and draw_cabinet inherit
// its std::out_of_range.
std::size_t kind_index(std::string_view kind) {
    for (std::size_t i = 0; i < KINDS.size(); ++i)
        if (KINDS[i] == kind) return i;
    throw std::out_of_range("unknown arcade kind");
}

bool is_kind(std::string_view kind) { return std::find(KINDS.begin(), KINDS.end(), kind) != KINDS.end(); }
// These three throw for unknown kinds through kind_index; body and marquee turn the row's palette
// letter into a Color.
const Machine& machine(std::string_view kind) { return MACHINES[kind_index(kind)]; }
Color body(std::string_view kind) { return gfx::C(machine(kind).body); }
Color marquee(std::string_view kind) { return gfx::C(machine(kind).marquee); }

// Does not run checked(); an unknown item gives none rather than an error.
std::optional<std::string_view> item_kind(std::string_view item_id) {
    for (const ItemKind& row : ITEM_KIND)
        if (row.item == item_id) return row.kind;
    return std::nullopt;
}

const std::vector<CastRow>& cast(std::string_view kind) {
    checked();
    return CAST[kind_index(kind)];
}

// Built once on first call. Cards are appended in the order first met while walking CAST in kind
// order, and a repeat card just gains another kind. The lookup is linear, which is enough for
// tables this small.
const std::vector<std::pair<std::string_view, std::vector<std::string_view>>>& GAME_OF() {
    static const auto table = [] {
        checked();
        std::vector<std::pair<std::string_view, std::vector<std::string_view>>> out;
        for (std::size_t i = 0; i < KINDS.size(); ++i)
            for (const auto& [cid, caption] : CAST[i]) {
                auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == cid; });
                if (it == out.end()) out.push_back({cid, {KINDS[i]}});
                else it->second.push_back(KINDS[i]);
            }
        return out;
    }();
    return table;
}

// An unknown card gets a reference to a static empty vector, so callers may keep the reference for
// the life of the program.
const std::vector<std::string_view>& game_of(std::string_view cid) {
    static const std::vector<std::string_view> none;
    for (const auto& [id, kinds] : GAME_OF())
        if (id == cid) return kinds;
    return none;
}

// ---- machines on the map --------------------------------------------------------------

std::optional<std::string_view> kind_at(const world::MapDef& m, int x, int y) {
    // One table per map id, never evicted. Keying by the map's own id gives each Wilds copy its
    // own tile positions while it borrows its base map's kind list.
    static std::map<std::string, std::map<Point, std::string_view, world::ReadingOrder>, std::less<>> memo;
    auto it = memo.find(m.id);
    if (it == memo.end()) {
        checked();
        const std::string_view key = m.base_id ? std::string_view(*m.base_id) : std::string_view(m.id);
        // Falls back to all fourteen kinds in KINDS order; if several MAP_KINDS entries named the
        // map, the last would win.
        std::vector<std::string_view> order(KINDS.begin(), KINDS.end());
        for (const MapKinds& mk : MAP_KINDS)
            if (mk.map == key) order = mk.kinds;
        std::map<Point, std::string_view, world::ReadingOrder> table;
        std::size_t i = 0;
        // Scanning rows top to bottom and tiles left to right makes i count cabinets in reading
        // order.
        for (int ty = 0; ty < static_cast<int>(m.rows.size()); ++ty)
            for (int tx = 0; tx < static_cast<int>(m.rows[std::size_t(ty)].size()); ++tx)
                if (m.rows[std::size_t(ty)][std::size_t(tx)] == 'A') table[Point{tx, ty}] = order[i++ % order.size()];
        it = memo.emplace(m.id, std::move(table)).first;
    }
    auto hit = it->second.find(Point{x, y});
    if (hit == it->second.end()) return std::nullopt;
    return hit->second;
}

// ---- the cabinet in the world ---------------------------------------------------------

namespace {

void rect(Surface& s, int x, int y, int w, int h, Color c) { draw_rect(s, Rect{x, y, w, h}, c); }

}  // namespace

// Paints back to front inside the box the header gives (x + 1..x + 14, y - 10..y + 15): outline,
// body with a light left edge and dark right edge, marquee band, framed screen and its picture, a
// control panel with three buttons, a darker lower panel and a coin slot. It does not call
// checked() and relies on SCREENS following KINDS order.
void draw_cabinet(Surface& s, std::string_view kind, int x, int y) {
    const Color bd = body(kind), mq = marquee(kind);
    rect(s, x + 1, y - 10, 14, 26, O);
    rect(s, x + 2, y - 9, 12, 24, bd);
    draw_line(s, x + 2, y - 9, x + 2, y + 14, gfx::lighten(bd));
    rect(s, x + 12, y - 9, 2, 24, gfx::darken(bd));
    rect(s, x + 3, y - 9, 10, 3, mq);
    draw_line(s, x + 3, y - 7, x + 12, y - 7, gfx::darken(mq));
    rect(s, x + 3, y - 5, 10, 8, O);
    rect(s, x + 4, y - 4, 8, 6, SCREEN_BG);
    const ScreenArt& art = SCREENS[kind_index(kind)];
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c) {
            const char ch = art.rows[std::size_t(r)][std::size_t(c)];
            // '.' leaves the SCREEN_BG fill showing.
            if (ch != '.') s.set(x + 4 + c, y - 4 + r, gfx::C(ch));
        }
    rect(s, x + 2, y + 4, 12, 3, O);
    s.set(x + 5, y + 5, gfx::C('r'));
    s.set(x + 9, y + 5, gfx::C('y'));
    s.set(x + 11, y + 5, gfx::C('c'));
    rect(s, x + 3, y + 7, 10, 7, gfx::darken(bd, 0.55));
    rect(s, x + 6, y + 9, 4, 3, O);
    s.set(x + 7, y + 10, gfx::C('y'));
}

interiors::CabinetPainter cabinet_painter(const world::MapDef& room) {
    return [&room](Surface& s, int tx, int ty) {
        // kind_at gives none for tiles that are not cabinets, so the painter draws nothing there;
        // tile coordinates become pixels by T.
        if (auto kind = kind_at(room, tx, ty)) draw_cabinet(s, *kind, T * tx, T * ty);
    };
}

// ---- card sprites ---------------------------------------------------------------------

namespace {

// A compact cache key: no heap string is built per lookup.
struct SpriteKey {
    // The card's address is the key, so this holds only while CARDS entries keep their addresses.
    const cards::CardDef* card = nullptr;
    // scaled clamps its size to at least 1, so card_sprite entries (size 0) and scaled entries
    // never collide.
    int size = 0;          // 0 for card_sprite, else the scaled side
    int heading = 0;       // rot / 22.5 modulo 16
    bool flip = false;
    // The number of used (from, to) pairs; the 32-char array fits at most 16 pairs.
    std::uint8_t pairs = 0;
    std::array<char, 32> recolor{};   // sorted (from, to) letters
    bool operator==(const SpriteKey&) const = default;
};

struct SpriteHash {
    // A multiply-xor hash over the card address, size, heading with flip, and only the used
    // recolour bytes. Unused bytes stay zero, so keys that compare equal under the defaulted ==
    // also hash equally.
    std::size_t operator()(const SpriteKey& k) const {
        std::uint64_t h = reinterpret_cast<std::uintptr_t>(k.card);
        h = h * 1099511628211ull ^ std::uint64_t(k.size);
        h = h * 1099511628211ull ^ std::uint64_t(k.heading * 2 + (k.flip ? 1 : 0));
        for (std::size_t i = 0; i < 2u * k.pairs; ++i) h = h * 1099511628211ull ^ std::uint8_t(k.recolor[i]);
        return static_cast<std::size_t>(h);
    }
};

// Entries are only added, never removed; sprite_cache_size reports the count.
std::unordered_map<SpriteKey, Image, SpriteHash>& cache() {
    static std::unordered_map<SpriteKey, Image, SpriteHash> c;
    return c;
}

const cards::CardDef& card_of(std::string_view cid) {
    const cards::CardDef* def = cards::CARDS.find(cid);
    if (!def) throw std::out_of_range("arcade sprite of an unknown card");
    return *def;
}

// The key's recolour part; false when the map is too long to key (it is then built fresh).
bool put_recolor(SpriteKey& k, const Recolor& recolor) {
    // More than 16 pairs returns false with pairs still 0, and the callers then skip the cache.
    if (recolor.size() > k.recolor.size() / 2) return false;
    for (const auto& [from, to] : recolor) {   // std::map iterates sorted by key letter
        k.recolor[2u * k.pairs] = from;
        k.recolor[2u * k.pairs + 1] = to;
        ++k.pairs;
    }
    return true;
}

Surface plain_sprite(const cards::CardDef& def, const Recolor& recolor) {
    // With no recolour the prebuilt card art is used. Otherwise the raw art rows are recoloured,
    // shaded and centred on a transparent 16 by 16 square.
    if (recolor.empty()) return *cardrender::art(def.id, 1);
    const auto& art = cardart::ART();
    auto it = art.find(def.art);
    if (it == art.end()) throw std::out_of_range("arcade sprite of a card without art rows");
    Image shaded = gfx::shaded_sprite(gfx::recolor(it->second, recolor));
    Surface square(16, 16, true);
    // floordiv centres with the spare pixel on the right or bottom: a 13-wide image gets offset
    // floordiv(3, 2) = 1. Art wider than 16 gets a negative offset and is clipped on both sides.
    square.blit(*shaded, floordiv(16 - shaded->width(), 2), floordiv(16 - shaded->height(), 2), Blend::Copy);
    return square;
}

Image share(Surface s) { return std::make_shared<const Surface>(std::move(s)); }

}  // namespace

Image card_sprite(std::string_view cid, bool flip, double rot, const Recolor& recolor) {
    const cards::CardDef& def = card_of(cid);
    SpriteKey k{.card = &def, .flip = flip};
    // 22.5 is exact in binary, so whole steps of it test exactly.
    const bool keyed_angle = std::isfinite(rot) && std::fmod(rot, 22.5) == 0.0;
    // floormod folds any multiple of 22.5 into headings 0..15: rot -90 gives -4, then 12; rot
    // 382.5 gives 17, then 1.
    if (keyed_angle) k.heading = static_cast<int>(floormod(rot / 22.5, 16.0));
    // Caching needs both a keyed angle and a recolour that fits the key; otherwise the image is
    // rebuilt on every call.
    const bool keyed = keyed_angle && put_recolor(k, recolor);
    if (keyed) {
        auto hit = cache().find(k);
        if (hit != cache().end()) return hit->second;
    }
    Surface img = plain_sprite(def, recolor);
    // Mirroring comes before turning, so a flipped sprite turns in its mirrored frame.
    if (flip) img = zt::flip(img, true, false);
    // A keyed angle is replaced by its folded heading, so -90 and 270 build the same image the
    // cache holds for heading 12.
    const double angle = keyed_angle ? 22.5 * k.heading : rot;
    // A zero angle keeps the plain 16 by 16 square. A NaN or infinite rot skips rotation and is
    // never cached.
    if (angle != 0.0 && std::isfinite(angle)) img = rotate(img, angle);
    Image out = share(std::move(img));
    if (keyed) cache().emplace(k, out);
    return out;
}

Image scaled(std::string_view cid, int size, bool flip, const Recolor& recolor) {
    const cards::CardDef& def = card_of(cid);
    // A size of zero or less is treated as 1, so the result is at least 1 by 1.
    SpriteKey k{.card = &def, .size = std::max(1, size), .flip = flip};
    const bool keyed = put_recolor(k, recolor);
    if (keyed) {
        auto hit = cache().find(k);
        if (hit != cache().end()) return hit->second;
    }
    // The unturned base comes from card_sprite, which also caches it under size 0, so later
    // scalings of the same card reuse it.
    Image out = share(scale_to(*card_sprite(cid, flip, 0, recolor), k.size, k.size));
    if (keyed) cache().emplace(k, out);
    return out;
}

std::size_t sprite_cache_size() { return cache().size(); }

}  // namespace zt::arcade
