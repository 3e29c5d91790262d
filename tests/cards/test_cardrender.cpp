#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "cards/cardrender.hpp"
#include "cards/cards.hpp"
#include "shell/gfx.hpp"
#include "platform/files.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"

namespace zt::cardrender {
namespace {

using gfx::BLACK;

Color rgb(Color c) { return c.with_alpha(255); }

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

bool overlap(const Rect& a, const Rect& b) { return !a.intersect(b).empty(); }

// Every drawn pixel of img shows at (x, y) of s.
::testing::AssertionResult shows(const Surface& s, int x, int y, const Surface& img) {
    for (int j = 0; j < img.height(); ++j)
        for (int i = 0; i < img.width(); ++i) {
            const Color c = img.get(i, j);
            if (c.a == 255 && s.get(x + i, y + j) != c)
                return ::testing::AssertionFailure() << "differs at " << x + i << "," << y + j;
        }
    return ::testing::AssertionSuccess();
}

// ---- sizes and caches ----------------------------------------------------------------

TEST(CardImages, SizesOfEveryKind) {
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(art("pipe_plumber", k)->width(), 16 * k);
        EXPECT_EQ(art("pipe_plumber", k)->height(), 16 * k);
    }
    for (const std::string& id : cards::ORDER) {
        EXPECT_EQ(full(id)->rect(), (Rect{0, 0, FULL_W, FULL_H})) << id;
        EXPECT_EQ(mini_frame(id)->rect(), (Rect{0, 0, MINI_W, MINI_H})) << id;
        EXPECT_EQ(list_icon(id)->rect(), (Rect{0, 0, 7, 7})) << id;
    }
    EXPECT_EQ(back()->rect(), (Rect{0, 0, 44, 58}));
    EXPECT_EQ(back(100, 140)->rect(), (Rect{0, 0, 100, 140}));
    EXPECT_EQ(back(42, 54)->rect(), (Rect{0, 0, 42, 54}));
    for (std::string_view g : {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK", "ANY"})
        EXPECT_EQ(icon(g)->rect(), (Rect{0, 0, 7, 7}));
    EXPECT_EQ(art_bg("sprite", "JUMP", 90, 50)->rect(), (Rect{0, 0, 90, 50}));
    EXPECT_EQ(art_bg("stage", "SPOOK", 36, 34)->rect(), (Rect{0, 0, 36, 34}));
    EXPECT_EQ(card_face("potion", true, 0.3)->rect(), (Rect{0, 0, FULL_W, FULL_H}));
    EXPECT_EQ(card_mini("potion", true, 0.3)->rect(), (Rect{0, 0, MINI_W, MINI_H}));
    EXPECT_THROW(art("pipe_plumber", 0), std::invalid_argument);
    EXPECT_THROW(full("no_such_card"), std::out_of_range);
}

TEST(CardImages, CachesHandOutTheSameImage) {
    EXPECT_EQ(art("speed_spike", 3).get(), art("speed_spike", 3).get());
    EXPECT_NE(art("speed_spike", 3).get(), art("speed_spike", 2).get());
    EXPECT_EQ(full("speed_spike").get(), full("speed_spike").get());
    EXPECT_EQ(card_face("speed_spike").get(), full("speed_spike").get());
    EXPECT_EQ(card_mini("speed_spike").get(), mini_frame("speed_spike").get());
    EXPECT_EQ(back(44, 58).get(), back().get());
    EXPECT_NE(back(44, 58).get(), back(42, 54).get());
    EXPECT_EQ(icon("BRAIN").get(), icon("BRAIN").get());
    EXPECT_EQ(art_bg("bit", "JUMP", 90, 50).get(), art_bg("bit", "JUMP", 90, 50).get());
    EXPECT_EQ(list_icon("potion").get(), list_icon("speed_run").get());
    EXPECT_EQ(list_icon("lava_level").get(), list_icon("save_point").get());
    // A sprite's or bit's list icon is the genre icon itself.
    EXPECT_EQ(list_icon("maze_ghost").get(), icon("SPOOK").get());
    EXPECT_EQ(list_icon("bit_quest").get(), icon("QUEST").get());
    // Holo: one image per phase, looked up by phase, never by time.
    EXPECT_EQ(card_face("maze_ghost", true, 0.0).get(), card_face("maze_ghost", true, 0.12).get());
    EXPECT_EQ(card_face("maze_ghost", true, 0.3).get(), card_face("maze_ghost", true, 2.3).get());
    EXPECT_NE(card_face("maze_ghost", true, 0.0).get(), card_face("maze_ghost", true, 0.13).get());
    EXPECT_EQ(card_mini("maze_ghost", true, 1.0).get(), mini_foil("maze_ghost", 1.1).get());
    EXPECT_EQ(foil_overlay(44, 58, 3, MINI_FOIL).get(), foil_overlay(44, 58, 3, MINI_FOIL).get());
}

// ---- art -------------------------------------------------------------------------------

TEST(CardArt, UnknownIdIsOneMagentaPixel) {
    Image a = art("no_such_card");
    ASSERT_EQ(a->rect(), (Rect{0, 0, 16, 16}));
    EXPECT_EQ(bounding_box(*a), (Rect{7, 7, 1, 1}));
    EXPECT_EQ(a->get(7, 7), gfx::MISSING);
    EXPECT_EQ(bounding_box(*art("no_such_card", 3)), (Rect{21, 21, 3, 3}));
}

TEST(CardArt, ScaledArtIsTheScaledSquare) {
    Image one = art("night_bat", 1), three = art("night_bat", 3);
    EXPECT_EQ(*three, scale_by(*one, 3));
    // The art has a transparent border where the drawing is transparent.
    EXPECT_EQ(three->get(0, 0).a, 0);
}

class CardPictures : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        dir = join_path(env_var("ZT_TEST_TMP").value_or("/tmp/zt_test_tmp"), "card_pictures");
        ASSERT_TRUE(make_dirs(dir));
    }
};

TEST_F(CardPictures, FittedCentredOrAbsent) {
    // 32 by 16: scale 1 fits 16 by 8, centred with its top at row 4.
    Surface pic(32, 16, true);
    pic.fill(Color(10, 200, 30));
    ASSERT_TRUE(write_png(pic, join_path(dir, "wide_one.png")));
    std::optional<Surface> a = picture_art(dir, "wide_one", 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->rect(), (Rect{0, 0, 16, 16}));
    EXPECT_EQ(bounding_box(*a), (Rect{0, 4, 16, 8}));
    // 3 by 5 at scale 1: 16/5 = 3.2, width round(9.6) = 10, offsets floor(6/2) = 3.
    Surface tall(3, 5, true);
    tall.fill(Color(1, 2, 3));
    ASSERT_TRUE(write_png(tall, join_path(dir, "tall.png")));
    a = picture_art(dir, "tall", 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(bounding_box(*a), (Rect{3, 0, 10, 16}));
    EXPECT_EQ(picture_art(dir, "tall", 3)->rect(), (Rect{0, 0, 48, 48}));
    // Missing or undecodable: no picture, no error.
    EXPECT_FALSE(picture_art(dir, "missing_card", 1));
    ASSERT_TRUE(write_file_atomic(join_path(dir, "broken.png"), "not a png at all"));
    EXPECT_FALSE(picture_art(dir, "broken", 1));
    EXPECT_FALSE(picture_art(join_path(dir, "no_such_folder"), "tall", 1));
}

TEST(CardArt, FittingRoundsHalvesToEven) {
    // 5 by 2 into 16: k = 3.2, height 6.4 -> 6; 10 by 4 at scale 1: k 1.6, 6.4 -> 6.
    Surface p(5, 2, true);
    p.fill(Color(9, 9, 9));
    EXPECT_EQ(bounding_box(fit_picture(p, 1)), (Rect{0, 5, 16, 6}));
    // 32 by 5 into 16: height 2.5 rounds to 2 (halves to even), top at 7.
    Surface q(32, 5, true);
    q.fill(Color(9, 9, 9));
    EXPECT_EQ(bounding_box(fit_picture(q, 1)), (Rect{0, 7, 16, 2}));
}

// ---- icons, costs, symbols ----------------------------------------------------------------

TEST(CardIcons, CostRowsAndTypeMarks) {
    Surface s(60, 10, true);
    EXPECT_EQ(draw_cost(s, {}, 5, 1), 5);
    EXPECT_FALSE(bounding_box(s));
    EXPECT_EQ(draw_cost(s, {"JUMP", "ANY", "SPOOK"}, 5, 1), 29);
    for (int i = 0; i < 3; ++i) {
        const std::string_view g = i == 0 ? "JUMP" : i == 1 ? "ANY" : "SPOOK";
        EXPECT_TRUE(shows(s, 5 + 8 * i, 1, *icon(g))) << i;
    }
    Image cheat = list_icon("potion");
    EXPECT_EQ(cheat->get(3, 0), rgb(BLACK));
    EXPECT_EQ(cheat->get(1, 1), Color(255, 142, 40));
    for (Point p : {Point{3, 2}, Point{3, 3}, Point{3, 5}}) EXPECT_EQ(cheat->get(p.x, p.y), rgb(gfx::WHITE));
    EXPECT_EQ(cheat->get(3, 4), Color(255, 142, 40));
    Image stage = list_icon("boss_arena");
    EXPECT_EQ(stage->get(1, 1), Color(40, 190, 160));
    EXPECT_EQ(stage->get(3, 2), rgb(gfx::WHITE));
    EXPECT_EQ(stage->get(1, 5), rgb(gfx::WHITE));
    EXPECT_EQ(stage->get(5, 5), rgb(gfx::WHITE));
}

TEST(CardIcons, SetSymbolDrawsEachTime) {
    for (std::string_view set : cards::SETS) {
        Surface s(12, 12, true);
        set_symbol(s, set, 2, 1);
        EXPECT_EQ(bounding_box(s), (Rect{2, 1, 9, 9})) << set;
        const Color c = cards::SET_COLOR.at(set);
        EXPECT_EQ(s.get(2, 5), rgb(BLACK));
        std::set<std::uint32_t> inner;
        for (int y = 2; y < 9; ++y)
            for (int x = 3; x < 10; ++x) inner.insert(pack(s.get(x, y)));
        EXPECT_EQ(inner, (std::set<std::uint32_t>{pack(gfx::darken(c, 0.45)), pack(gfx::lighten(c, 0.45))}));
    }
    // Diamond's centre lit, corner dark.
    Surface s(9, 9, true);
    set_symbol(s, "base", 0, 0);
    EXPECT_EQ(s.get(4, 4), gfx::lighten(cards::SET_COLOR.at("base"), 0.45));
    EXPECT_EQ(s.get(1, 1), gfx::darken(cards::SET_COLOR.at("base"), 0.45));
}

// ---- backs ----------------------------------------------------------------------------------

TEST(CardBacks, EmblemDoublesFromEightyWide) {
    const Color red(236, 50, 66);
    struct Case {
        int w, h, f;
    };
    for (Case c : {Case{44, 58, 1}, Case{79, 100, 1}, Case{80, 100, 2}, Case{100, 140, 2}}) {
        Image b = back(c.w, c.h);
        const int cx = c.w / 2, cy = c.h / 2;
        // The red body's left column and the black border just outside it.
        EXPECT_EQ(b->get(cx - 9 * c.f, cy), red) << c.w;
        EXPECT_EQ(b->get(cx - 9 * c.f - 1, cy), rgb(BLACK)) << c.w;
        EXPECT_EQ(b->get(cx + 9 * c.f - 1, cy), red) << c.w;
        // The label's yellow and the first contact.
        EXPECT_EQ(b->get(cx - 5 * c.f, cy - 7 * c.f + 3 * c.f), Color(255, 224, 56)) << c.w;
        EXPECT_EQ(b->get(cx - 6 * c.f, cy + 7 * c.f), Color(255, 224, 56)) << c.w;
    }
    // Dots: every fourth pixel of every fourth row, alternating by 2.
    Image b = back(100, 140);
    EXPECT_EQ(b->get(3, 3), Color(54, 48, 150));
    EXPECT_EQ(b->get(4, 3), Color(36, 30, 110));
    EXPECT_EQ(b->get(7, 3), Color(54, 48, 150));
    EXPECT_EQ(b->get(3, 7), Color(36, 30, 110));
    EXPECT_EQ(b->get(5, 7), Color(54, 48, 150));
    EXPECT_EQ(b->get(3, 11), Color(54, 48, 150));
    EXPECT_EQ(b->get(0, 0).a, 0);   // rounded corner stays clear
}

// ---- faces ---------------------------------------------------------------------------------

const TextMark* find_mark(const std::vector<TextMark>& marks, std::string_view text) {
    for (const TextMark& m : marks)
        if (m.text == text) return &m;
    return nullptr;
}

TEST(CardFaces, SpriteRegions) {
    const cards::CardDef& def = cards::get("pipe_plumber");
    std::vector<TextMark> marks;
    Surface s = draw_face(def, &marks);
    EXPECT_EQ(s, *full("pipe_plumber"));
    const Color c = def.color();
    // Frame: transparent corner, black edge, bevel light line.
    EXPECT_EQ(s.get(0, 0).a, 0);
    EXPECT_EQ(s.get(0, 70), rgb(BLACK));
    EXPECT_EQ(s.get(50, 1), gfx::lighten(c, 0.45));
    EXPECT_EQ(s.get(50, 138), gfx::darken(c, 0.7));
    // Name banner and its line, name in FONT at (6, 5).
    EXPECT_EQ(s.get(94, 10), gfx::darken(c, 0.55));
    EXPECT_EQ(s.get(50, 13), gfx::darken(c, 0.4));
    ASSERT_TRUE(find_mark(marks, "Pipe Plumber"));
    EXPECT_EQ(find_mark(marks, "Pipe Plumber")->ink.x, 6);
    EXPECT_EQ(find_mark(marks, "Pipe Plumber")->ink.y, 5);
    // Recessed window edge: black outline, pure black top and left lines.
    EXPECT_EQ(s.get(4, 40), rgb(BLACK));
    EXPECT_EQ(s.get(5, 40), Color(0, 0, 0));
    EXPECT_EQ(s.get(50, 15), Color(0, 0, 0));
    // HP badge: right edge at column 92, red inside, "HP" and "60".
    const int tw = gfx::FONT.width("60") + gfx::TINY.width("HP") + 9;
    EXPECT_EQ(s.get(92, 22), rgb(BLACK));
    EXPECT_EQ(s.get(93 - tw + 4, 26), Color(220, 40, 60));
    EXPECT_EQ(s.get(93 - tw + 4, 18), Color(255, 120, 120));
    ASSERT_TRUE(find_mark(marks, "60"));
    EXPECT_EQ(find_mark(marks, "60")->ink.y, 19);
    // Level tag "LV1".
    ASSERT_TRUE(find_mark(marks, "LV1"));
    EXPECT_EQ(find_mark(marks, "LV1")->ink.x, 10);
    EXPECT_EQ(s.get(9, 21), Color(60, 56, 90));
    // Ribbon, rarity circle, set symbol.
    EXPECT_EQ(s.get(70, 72), gfx::lighten(c, 0.55));
    EXPECT_EQ(s.get(50, 67), gfx::lighten(c, 0.8));
    EXPECT_EQ(s.get(50, 76), gfx::darken(c, 0.8));
    ASSERT_TRUE(find_mark(marks, "JUMP  BASIC"));
    EXPECT_EQ(s.get(90, 71), Color(200, 200, 214));
    EXPECT_EQ(s.get(76, 71), rgb(BLACK));
    // Attack rows at 79 and 100, damage right-aligned to 93, divider on row 98.
    EXPECT_EQ(find_mark(marks, "Stomp")->ink.y, 79);
    EXPECT_EQ(find_mark(marks, "Fireball")->ink.y, 100);
    EXPECT_EQ(find_mark(marks, "30")->ink.right(), 93);
    EXPECT_TRUE(shows(s, 7, 89, *icon("JUMP")));
    EXPECT_TRUE(shows(s, 15, 110, *icon("JUMP")));
    EXPECT_EQ(s.get(7, 98), PAPER_D);
    EXPECT_EQ(s.get(8, 98), PAPER);
    // Text box and its bottom line; the frame shows between box and foot.
    EXPECT_EQ(s.get(60, 120), PAPER);
    EXPECT_EQ(s.get(60, 124), PAPER_D);
    EXPECT_EQ(s.get(60, 125), c);
    // Weakness foot: QUEST icon, one ANY icon for a retreat of 1.
    EXPECT_EQ(s.get(50, 134), gfx::darken(c, 0.55));
    EXPECT_TRUE(shows(s, 25, 127, *icon("QUEST")));
    EXPECT_TRUE(shows(s, 72, 127, *icon("ANY")));
    EXPECT_TRUE(find_mark(marks, "WEAK") && find_mark(marks, "+20") && find_mark(marks, "SWAP"));
    EXPECT_FALSE(find_mark(marks, "FREE"));
}

TEST(CardFaces, OtherKindsHaveNoBadgeAndTallerBox) {
    for (std::string_view id : {"bit_jump", "potion", "lava_level"}) {
        const cards::CardDef& def = cards::get(id);
        std::vector<TextMark> marks;
        Surface s = draw_face(def, &marks);
        EXPECT_FALSE(find_mark(marks, "HP")) << id;
        EXPECT_FALSE(find_mark(marks, "LV1")) << id;
        EXPECT_FALSE(find_mark(marks, "WEAK")) << id;
        EXPECT_EQ(s.get(60, 130), PAPER) << id;
        EXPECT_EQ(s.get(60, 134), PAPER_D) << id;
        // The art window's top right shows the backdrop (the art does not reach it).
        EXPECT_EQ(s.get(92, 22), art_bg(def.kind, def.genre, 90, 50)->get(87, 7)) << id;
        ASSERT_FALSE(marks.empty());
        EXPECT_EQ(marks[2].ink.y, 80) << id;   // name, ribbon, then the first rules line
    }
    // Set symbol on every face but the bits'.
    const Color ribbon = gfx::lighten(cards::get("bit_jump").color(), 0.55);
    EXPECT_EQ(full("bit_jump")->get(76, 71), ribbon);
    EXPECT_EQ(full("bit_jump")->get(80, 71), ribbon);
    EXPECT_EQ(full("potion")->get(76, 71), rgb(BLACK));
    EXPECT_EQ(full("lava_level")->get(76, 71), rgb(BLACK));
    EXPECT_EQ(full("super_plumber")->get(76, 71), rgb(BLACK));
}

// The arts redrawn to read at 1x keep their subject out from under the HP badge.
TEST(CardFaces, RedrawnArtsLeaveTheBadgeCornerClear) {
    for (std::string_view id : {"minotaur", "cube_hopper"}) {
        const cards::CardDef& def = cards::get(id);
        const int tw = gfx::FONT.width(std::to_string(def.hp)) + gfx::TINY.width("HP") + 9;
        const Surface& a = *art(id, 3);   // drawn at (26, 16) of the face
        for (int y = 17; y < 28; ++y)
            for (int x = 93 - tw; x < std::min(93, 26 + a.width()); ++x)
                EXPECT_EQ(a.get(x - 26, y - 16).a, 0) << id << " at " << x << "," << y;
    }
}

TEST(CardFaces, AbilityRowShiftsTheAttacks) {
    std::vector<TextMark> marks;
    Surface s = draw_face(cards::get("shell_trooper"), &marks);
    EXPECT_EQ(s.get(7, 84), Color(180, 30, 50));   // the pill
    EXPECT_EQ(s.get(10, 79), Color(240, 110, 120));
    ASSERT_TRUE(find_mark(marks, "Hard Shell"));
    EXPECT_EQ(find_mark(marks, "Hard Shell")->ink.x, 9 + gfx::TINY.width("ABILITY") + 4);
    ASSERT_TRUE(find_mark(marks, "TAKES 10 LESS DAMAGE"));
    EXPECT_EQ(find_mark(marks, "TAKES 10 LESS DAMAGE")->ink.y, 89);
    EXPECT_EQ(s.get(7, 96), PAPER_D);               // divider on 90 + 6
    EXPECT_EQ(find_mark(marks, "Shell Kick")->ink.y, 99);
    // No flavour with an ability.
    for (const TextMark& m : marks) EXPECT_TRUE(m.ink.y != 100 && m.ink.y != 108) << m.text;
    EXPECT_EQ(ability_short(cards::get("option_pod")), "BLAST ALLIES +10 DAMAGE");
    EXPECT_EQ(ability_short(cards::get("phantom_cat")), "SURVIVES ONE KO AT 10 HP");
    EXPECT_EQ(ability_short(cards::get("pipe_plumber")), "");
}

TEST(CardFaces, RibbonTexts) {
    std::vector<TextMark> marks;
    draw_face(cards::get("super_plumber"), &marks);
    EXPECT_TRUE(find_mark(marks, "FROM Pipe Plumber"));
    marks.clear();
    draw_face(cards::get("potion"), &marks);
    EXPECT_TRUE(find_mark(marks, "CHEAT CARD"));
    marks.clear();
    draw_face(cards::get("boss_arena"), &marks);
    EXPECT_TRUE(find_mark(marks, "STAGE CARD"));
    marks.clear();
    draw_face(cards::get("bit_brain"), &marks);
    EXPECT_TRUE(find_mark(marks, "BIT CARD"));
}

// Every text of every card stays inside its box, and no two texts touch.
TEST(CardFaces, EveryCardsTextsFit) {
    for (const std::string& id : cards::ORDER) {
        const cards::CardDef& def = cards::get(id);
        std::vector<TextMark> marks;
        draw_face(def, &marks);
        ASSERT_FALSE(marks.empty());
        // Catalogue names all take FONT (glyphs of 7 rows or more).
        EXPECT_EQ(marks[0].text, def.name);
        EXPECT_GE(marks[0].ink.h, 8) << id;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_TRUE(inside(marks[i].ink, marks[i].box))
                << id << ": \"" << marks[i].text << "\" ink " << marks[i].ink.x << "," << marks[i].ink.y << " "
                << marks[i].ink.w << "x" << marks[i].ink.h;
            for (std::size_t j = i + 1; j < marks.size(); ++j)
                EXPECT_FALSE(overlap(marks[i].ink, marks[j].ink))
                    << id << ": \"" << marks[i].text << "\" and \"" << marks[j].text << "\"";
        }
        // A FROM line that fits is never cut back to the bare name.
        if (def.evolves_from) {
            const std::string from = "FROM " + cards::get(*def.evolves_from).name;
            EXPECT_TRUE(find_mark(marks, from)) << id;
        }
    }
}

TEST(CardFaces, MadeUpDefinitionsTakeTheFallbacks) {
    cards::CardDef def = cards::get("super_plumber");
    def.name = "Extraordinarily Long Name";
    def.evolves_from = "blow_cart";   // "FROM Blow on Cartridge" is wider than 68
    def.ability = cards::Ability{"Unbelievably Wide", "armor", 10};
    std::vector<TextMark> marks;
    draw_face(def, &marks);
    ASSERT_TRUE(find_mark(marks, "Extraordinarily Long Name"));
    EXPECT_EQ(find_mark(marks, "Extraordinarily Long Name")->ink.y, 6);   // TINY at (6, 6)
    EXPECT_EQ(find_mark(marks, "Extraordinarily Long Name")->ink.h, 6);
    EXPECT_TRUE(find_mark(marks, "Blow on Cartridge"));
    EXPECT_FALSE(find_mark(marks, "FROM Blow on Cartridge"));
    // The ability name too wide for FONT steps down to TINY on the pill's text row.
    ASSERT_TRUE(find_mark(marks, "Unbelievably Wide"));
    EXPECT_EQ(find_mark(marks, "Unbelievably Wide")->ink.y, 81);
    // Puzzle Gem's "Combo Chain" is the catalogue's one ability name that needs it.
    marks.clear();
    draw_face(cards::get("puzzle_gem"), &marks);
    EXPECT_EQ(find_mark(marks, "Combo Chain")->ink.y, 81);

    // A cheat whose flavour would end below the box shows none of it.
    cards::CardDef cheat = cards::get("tractor_beam");
    cheat.flavor = "One two three four five six seven eight nine ten eleven twelve";
    marks.clear();
    draw_face(cheat, &marks);
    EXPECT_EQ(marks.size(), 2 + gfx::FONT.wrap(cheat.text, 84).size());
}

// ---- field cards ------------------------------------------------------------------------------

TEST(FieldCards, Regions) {
    Image m = mini_frame("super_plumber");
    EXPECT_EQ(m->get(0, 0).a, 0);
    EXPECT_EQ(m->get(0, 30), rgb(BLACK));
    EXPECT_EQ(m->get(2, 30), Color(255, 214, 80));   // gold line of a rare card
    EXPECT_EQ(m->get(3, 20), rgb(BLACK));            // window outline
    EXPECT_EQ(m->get(4, 20), Color(0, 0, 0));        // pure black left line
    EXPECT_EQ(m->get(20, 47), Color(26, 22, 52));    // panel
    EXPECT_EQ(m->get(20, 40), Color(60, 54, 100));
    EXPECT_EQ(m->get(20, 55), Color(255, 214, 80));
    EXPECT_EQ(mini_frame("pipe_plumber")->get(20, 55), cards::get("pipe_plumber").color());
    // The level-2 badge.
    EXPECT_EQ(m->get(39, 5), rgb(BLACK));
    EXPECT_EQ(m->get(33, 5), Color(200, 140, 20));
    EXPECT_EQ(mini_frame("pipe_plumber")->get(39, 5), art_bg("sprite", "JUMP", 36, 34)->get(35, 1));
}

// ---- holo ----------------------------------------------------------------------------------------

TEST(Holo, Phases) {
    struct Case {
        double t;
        int p;
    };
    for (Case c : {Case{0.0, 0}, Case{0.12, 0}, Case{0.125, 1}, Case{1.99, 15}, Case{2.0, 0}, Case{5.3, 10}})
        EXPECT_EQ(foil_phase(c.t), c.p) << c.t;
}

TEST(Holo, FieldCardPanelUntouchedArtChanges) {
    for (std::string_view id : {"pipe_plumber", "boss_arena", "bit_spook"}) {
        Image plain = mini_frame(id);
        Image a = mini_foil(id, 0.0), b = mini_foil(id, 0.5);
        EXPECT_EQ(crop(*a, Rect{0, 40, MINI_W, 18}), crop(*plain, Rect{0, 40, MINI_W, 18})) << id;
        EXPECT_EQ(crop(*b, Rect{0, 40, MINI_W, 18}), crop(*plain, Rect{0, 40, MINI_W, 18})) << id;
        EXPECT_NE(crop(*a, Rect{4, 10, 36, 28}), crop(*b, Rect{4, 10, 36, 28})) << id;
        EXPECT_EQ(alpha_mask(*a, 0).bits, alpha_mask(*plain, 0).bits) << id;
    }
}

TEST(Holo, FaceGetsSheenEverywhereAndStar) {
    Image plain = full("potion");
    std::set<std::uint32_t> seen;
    for (int p = 0; p < FOIL_PHASES; ++p) {
        Image f = full_foil("potion", p / 8.0);
        EXPECT_EQ(f->rect(), plain->rect());
        EXPECT_EQ(alpha_mask(*f, 0).bits, alpha_mask(*plain, 0).bits);
        seen.insert(pack(f->get(30, 40)));
        // Never darker than the plain image.
        for (Point q : {Point{50, 100}, Point{20, 70}, Point{60, 130}}) {
            EXPECT_GE(f->get(q.x, q.y).r, plain->get(q.x, q.y).r);
            EXPECT_GE(f->get(q.x, q.y).b, plain->get(q.x, q.y).b);
        }
    }
    EXPECT_GT(seen.size(), 8u);
    // The star: pink at phase 0, cyan at phase 7, with a black shadow.
    Surface star(6, 8, true);
    gfx::FONT.draw(star, "\x02", 0, 0, gfx::WHITE);
    const Rect box = *bounding_box(star);
    Point ink{-1, -1};
    for (int y = box.y; y < box.bottom() && ink.x < 0; ++y)
        for (int x = box.x; x < box.right(); ++x)
            if (star.get(x, y).a) {
                ink = {x, y};
                break;
            }
    EXPECT_EQ(full_foil("potion", 0.0)->get(87 + ink.x, 3 + ink.y), Color(255, 120, 200));
    EXPECT_EQ(full_foil("potion", 7 / 8.0)->get(87 + ink.x, 3 + ink.y), Color(120, 220, 255));
    EXPECT_EQ(full_foil("potion", 8 / 8.0)->get(87 + ink.x, 3 + ink.y), Color(255, 120, 200));
}

TEST(Holo, OverlayFollowsTheFormula) {
    const std::vector<FoilRegion> regions{{{2, 2, 10, 6}, 0.5}, {{4, 4, 4, 2}, 0.9}};
    Surface o = compute_foil_overlay(20, 10, 5, regions);
    ASSERT_EQ(o.rect(), (Rect{0, 0, 20, 10}));
    EXPECT_FALSE(o.has_alpha());
    EXPECT_EQ(o.get(0, 0), Color(0, 0, 0));
    EXPECT_EQ(o.get(15, 5), Color(0, 0, 0));
    auto expect_at = [&](int x, int y, double m) {
        const double f = 5 / 16.0;
        double u = (x + 0.7 * y) / 60.0 + f;
        u -= std::floor(u);
        const double st = 0.6 + 0.4 * std::sin(0.9 * (x - y));
        const double g = -40.0 + f * (20 + 10 + 80);
        const double q = 0.9 * std::clamp(1.0 - std::abs(x + 0.6 * y - g) / 5.0, 0.0, 1.0);
        auto ch = [&](double rain) { return int(std::clamp(rain * m * st * 150.0 + q * 170.0, 0.0, 255.0)); };
        const Color c = o.get(x, y);
        EXPECT_NEAR(c.r, ch(std::clamp(std::abs(6 * u - 3) - 1, 0.0, 1.0)), 1) << x << "," << y;
        EXPECT_NEAR(c.g, ch(std::clamp(2 - std::abs(6 * u - 2), 0.0, 1.0)), 1) << x << "," << y;
        EXPECT_NEAR(c.b, ch(std::clamp(2 - std::abs(6 * u - 4), 0.0, 1.0)), 1) << x << "," << y;
    };
    expect_at(3, 3, 0.5);
    expect_at(11, 7, 0.5);
    expect_at(5, 5, 0.9);   // the stronger region wins
    expect_at(7, 4, 0.9);
}

// ---- backdrops ------------------------------------------------------------------------------------

TEST(Backdrops, DeterministicAndBanded) {
    for (std::string_view kind : {"sprite", "stage", "bit", "cheat"})
        for (std::string_view g : {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK", "ANY"})
            EXPECT_EQ(draw_art_bg(kind, g, 90, 50), draw_art_bg(kind, g, 90, 50)) << kind << g;
    // Stage SPOOK: three bands over 50 rows (span 16.67), seams at 16 and 33.
    Surface s = draw_art_bg("stage", "SPOOK", 90, 50);
    const Color b0(30, 14, 40), b1(44, 20, 56);
    EXPECT_EQ(s.get(1, 10), rgb(b0));
    EXPECT_EQ(s.get(2, 15), rgb(b1));   // row 15: the lower stripe at even x
    EXPECT_EQ(s.get(3, 15), rgb(b0));
    EXPECT_EQ(s.get(0, 16), rgb(b0));   // row 16: the upper stripe at even x
    EXPECT_EQ(s.get(1, 16), rgb(b1));
    EXPECT_EQ(s.get(1, 17), rgb(b0));   // row 17: the upper stripe from x = 1
    EXPECT_EQ(s.get(0, 17), rgb(b1));
    EXPECT_EQ(s.get(1, 20), rgb(b1));
    EXPECT_EQ(s.get(45, 46), Color(24, 10, 30));   // the floor
    // Anything else is a plain fill; cheats a sunburst with its centre disc.
    Surface other = draw_art_bg("sprite", "ANY", 36, 34);
    EXPECT_EQ(other.get(0, 0), Color(200, 200, 220));
    EXPECT_EQ(other.get(35, 33), Color(200, 200, 220));
    EXPECT_EQ(draw_art_bg("cheat", "ANY", 90, 50).get(45, 25), Color(255, 248, 210));
    EXPECT_EQ(draw_art_bg("bit", "JUMP", 90, 50).get(45, 25), gfx::lighten(cards::GENRE_COLOR.at("JUMP"), 0.45));
}

}  // namespace
}  // namespace zt::cardrender
