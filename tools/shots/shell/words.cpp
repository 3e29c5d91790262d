// The fonts as a player reads them.
// tiny_words.png: the game's own TINY strings (hints, pause, world map and medal case
//   labels, the job box, trade lines, card type ribbons and feet cut from real card
//   faces) at 1x in the colours the screens use; tiny_words_4x_{a,b}.png: the strings
//   at 4x, wrapped to half the width; tiny_words_cards_2x.png: the card strips at 2x.
// accents.png: accented Latin letters in both fonts (with their marks where the glyph
//   box has room, else plain), names such as "Zoë", and a dialog that names the player
//   "Zoë", at 1x; accents_4x.png: the letter rows at 4x.
#include <cstdint>
#include <string>
#include <vector>

#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "overworld/jobs_ow.hpp"
#include "overworld/pause.hpp"
#include "overworld/world_map.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/app.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"
#include "shell/ui.hpp"
#include "world/wilds.hpp"
#include "world/wilds_chunk.hpp"
#include "shots.hpp"

using namespace zt;
using namespace zt::gfx;

namespace {

std::uint64_t fixed_ms() { return 1000; }

constexpr std::int64_t SEED = 60769;

struct Line {
    std::string text;
    Color color;
};

// The strings as the screens build them (same literals, same helper functions).
std::vector<Line> real_strings() {
    const std::string region0 = wilds::region_name(SEED, 0), region1 = wilds::region_name(SEED, 1);
    state::Json job = {{"elapsed", 42.0}, {"par", 60}};
    std::vector<Line> out = {
        {"WORLD #" + world_map::world_number(SEED) + "   12 AREAS EXPLORED   3 WARPS", LIGHT},
        {"ARROWS: MOVE  Z: FIND ME  F: ZOOM  X: CLOSE", GRAY},
        {"ARROWS: CHOOSE  Z: WARP  F: ZOOM  X: CANCEL", GRAY},
        {wilds::ascii_upper(std::string(wilds::feature_name("town")) + " - Forest - " + region0), GRAY},
        {wilds::ascii_upper(std::string(wilds::feature_name("shrine")) + " - Dead Woods - " + region1), GRAY},
        {"TOWNS   NEW ROAD!   SEALED   " + wilds::ascii_upper(wilds::hub_name(SEED, 1)), YELLOW},
        {"TIME " + pause::clock_text(5025.0) + "   CARDS 45/89   LEFT/RIGHT ADJUST", LIGHT},
        {overworld::ow_jobs::hud_time(job), GREEN},
        {"YOU NEED MORE COPIES - OPEN PACKS OR WIN DUELS", GRAY},
        {"YOU OWN 3   2 IN DECK   ABILITY:   STAGE CARD   Z: DONE", LIGHT},
        {region0 + "  - CHAMPION!   Q/E: REGION 1/3", YELLOW},
    };
    std::string leaders, towns;
    for (std::string_view genre : {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK"}) {
        leaders += wilds::leader_name(SEED, 1, genre) + "  ";
        towns += wilds::town_name(SEED, genre, 1) + "  ";
    }
    out.push_back({leaders, WHITE});
    out.push_back({towns, LIGHT});
    out.push_back({"THE RETRO TRADING CARD GAME", Color(255, 220, 250)});
    out.push_back({"ARROWS MOVE   Z/ENTER SELECT   X BACK   F11 FULLSCREEN", GRAY});
    out.push_back({"TYPE A NAME  ENTER: OK  ESC: BACK   A: TYPE   B: DELETE   START: DONE", GRAY});
    out.push_back({"ARROWS: MOVE   Z: PLACE / EDIT ITEM   X: FINISH   4 ITEMS IN STORAGE", LIGHT});
    out.push_back({"Z: BUY  X: LEAVE   TOKENS 1250   THE WORLD MAP MARKS THE WAY", GRAY});
    out.push_back({"CAN KO!   +30 POWER   6 CARDS   NEW   HOLO   ACTIVE   BENCH   GAME ON", PINK});
    out.push_back({"ZENT ORRA   BASE SET   NO. 12/40   2 HOLO   37/89 FOUND   Q/E: SETS (1/3)", CYAN});
    return out;
}

// Cards of every kind of ribbon: basic and evolved sprites, a bit, a cheat and a stage.
std::vector<std::string> ribbon_cards() {
    std::vector<std::string> out;
    auto take = [&](auto wanted, int n) {
        for (const auto& id : cards::ORDER) {
            if (n == 0) break;
            if (!wanted(cards::get(id))) continue;
            out.emplace_back(id);
            --n;
        }
    };
    using D = const cards::CardDef&;
    take([](D d) { return d.kind == "sprite" && !d.evolves_from && d.genre != "JUMP"; }, 2);
    take([](D d) { return d.kind == "sprite" && d.evolves_from.has_value(); }, 3);
    take([](D d) { return d.kind == "bit"; }, 1);
    take([](D d) { return d.kind == "cheat"; }, 1);
    take([](D d) { return d.kind == "stage"; }, 1);
    return out;
}

}  // namespace

ZT_SHOT(tiny_words) {
    const std::vector<Line> lines = real_strings();
    const std::vector<std::string> ids = ribbon_cards();
    const int text_h = 8 * int(lines.size()) + 8;
    Surface s(384, text_h + 2 * 40 + 8);
    s.fill(NAVY);
    int y = 4;
    for (const Line& l : lines) {
        tiny(s, l.text, 4, y, l.color);
        y += 8;
    }
    // Card ribbons (type line) and feet, cut from the real faces: four a row.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Image face = cardrender::card_face(ids[i]);
        const int x = 4 + 95 * int(i % 4), cy = text_h + 4 + 40 * int(i / 4);
        s.blit(crop(*face, Rect{2, 64, 90, 16}), x, cy);
        if (cards::get(ids[i]).kind == "sprite") s.blit(crop(*face, Rect{2, 124, 90, 14}), x, cy + 18);
    }
    write_png(s, out_dir + "/tiny_words.png");
    // At 4x the strings are wrapped to half the screen so the sheet stays viewable.
    std::vector<Line> wrapped;
    for (const Line& l : lines)
        for (const std::string& part : TINY.wrap(l.text, 184)) wrapped.push_back({part, l.color});
    Surface z(192, 8 * int(wrapped.size()) + 8);
    z.fill(NAVY);
    for (std::size_t i = 0; i < wrapped.size(); ++i) tiny(z, wrapped[i].text, 4, 4 + 8 * int(i), wrapped[i].color);
    const int half = (int(wrapped.size()) / 2) * 8 + 4;
    write_png(scale_by(crop(z, Rect{0, 0, 192, half}), 4), out_dir + "/tiny_words_4x_a.png");
    write_png(scale_by(crop(z, Rect{0, half, 192, z.height() - half}), 4), out_dir + "/tiny_words_4x_b.png");
    write_png(scale_by(crop(s, Rect{0, text_h, 384, s.height() - text_h}), 2), out_dir + "/tiny_words_cards_2x.png");
}

ZT_SHOT(accents) {
    const std::vector<std::string> rows = {
        "\xc3\xa0\xc3\xa1\xc3\xa2\xc3\xa3\xc3\xa4\xc3\xa5\xc4\x81\xc4\x83\xc4\x85 "   // a
        "\xc3\xa7\xc4\x87\xc4\x89\xc4\x8b\xc4\x8d \xc4\x8f\xc4\x91 "                 // c d
        "\xc3\xa8\xc3\xa9\xc3\xaa\xc3\xab\xc4\x93\xc4\x95\xc4\x97\xc4\x99\xc4\x9b "   // e
        "\xc4\x9d\xc4\x9f\xc4\xa1\xc4\xa3 \xc4\xa5\xc4\xa7",                         // g h
        "\xc3\xac\xc3\xad\xc3\xae\xc3\xaf\xc4\xa9\xc4\xab\xc4\xad\xc4\xaf \xc4\xb5\xc4\xb7 "  // i j k
        "\xc4\xba\xc4\xbc\xc4\xbe\xc5\x82 \xc3\xb1\xc5\x84\xc5\x86\xc5\x88 "                 // l n
        "\xc3\xb2\xc3\xb3\xc3\xb4\xc3\xb5\xc3\xb6\xc3\xb8\xc5\x8d\xc5\x8f\xc5\x91",         // o
        "\xc5\x95\xc5\x97\xc5\x99 \xc5\x9b\xc5\x9d\xc5\x9f\xc5\xa1\xc8\x99 \xc5\xa3\xc5\xa5\xc5\xa7\xc8\x9b "  // r s t
        "\xc3\xb9\xc3\xba\xc3\xbb\xc3\xbc\xc5\xa9\xc5\xab\xc5\xad\xc5\xaf\xc5\xb1\xc5\xb3 "                   // u
        "\xc5\xb5 \xc3\xbd\xc3\xbf\xc5\xb7 \xc5\xba\xc5\xbc\xc5\xbe",                                          // w y z
        "\xc3\x80\xc3\x81\xc3\x84\xc3\x85 \xc3\x87 \xc3\x89\xc3\x8b\xc4\x98 \xc3\x8d\xc4\xae \xc5\x81 "
        "\xc3\x91 \xc3\x96\xc3\x98 \xc5\x98 \xc5\x9e\xc5\xa0\xc8\x98 \xc5\xa2 \xc3\x9c\xc5\xb2 \xc5\xbd",
    };
    const std::vector<std::string> names = {
        "Zo\xc3\xab", "Ren\xc3\xa9" "e", "Fran\xc3\xa7ois", "S\xc3\xb8ren", "\xc5\x81ukasz",
        "Dvo\xc5\x99\xc3\xa1k", "\xc5\x9eule", "Nu\xc3\xb1" "ez", "J\xc3\xb6rg", "\xc3\x85sa", "\xc3\x89lodie",
    };
    Surface s(384, 216);
    s.fill(CREAM);
    int y = 4;
    for (const std::string& r : rows) {
        text(s, r, 4, y);
        y += 12;
    }
    for (const std::string& r : rows) {
        tiny(s, r, 4, y, BLUE);
        y += 8;
    }
    int x = 4;
    for (const std::string& n : names) x = text(s, n, x, y + 2, RED) + 6;
    y += 14;
    x = 4;
    for (const std::string& n : names) x = tiny(s, n, x, y, BLUE) + 6;
    y += 10;

    // The name in a dialog over a field, as a talk shows it.
    set_millis_clock(&fixed_ms);
    app::App app(app::HEADLESS);
    Surface field(config::W, config::H, false);
    checker(field, field.rect(), Color(60, 120, 70), Color(70, 134, 80), 16);
    ui::Dialog d(app, {"Morning, {name}! Zo\xc3\xab, Fran\xc3\xa7ois and S\xc3\xb8ren came by."}, std::string("Mom"), {},
                 {{"name", "Zo\xc3\xab"}});
    d.chars = d.page_chars();
    d.draw(field);
    set_millis_clock(nullptr);
    s.blit(crop(field, Rect{0, config::H - 64, config::W, 64}), 0, y);

    write_png(s, out_dir + "/accents.png");
    write_png(scale_by(crop(s, Rect{0, 0, 192, y}), 4), out_dir + "/accents_4x.png");
    write_png(scale_by(crop(s, Rect{192, 0, 192, y}), 4), out_dir + "/accents_4x_b.png");
}
