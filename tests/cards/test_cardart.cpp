#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "cards/cardart.hpp"
#include "cards/cardart_bonus.hpp"
#include "cards/cardart_boss.hpp"
#include "cards/cards.hpp"

using namespace zt;
using cardart::ART;
using cardart::Rows;

namespace {

const Rows& art(const std::string& key) { return ART().find(key)->second; }

int count(const Rows& rows, char c) {
    int n = 0;
    for (const auto& r : rows) n += static_cast<int>(std::count(r.begin(), r.end(), c));
    return n;
}

}  // namespace

TEST(CardArt, HoldsExactlyTheCatalogueEachSixteenBySixteenArtLetters) {
    std::set<std::string> ids(cards::ORDER.begin(), cards::ORDER.end());
    std::set<std::string> keys;
    for (const auto& [key, rows] : ART()) keys.insert(key);
    EXPECT_EQ(keys, ids);
    EXPECT_EQ(ART().size(), 89u);
    for (const std::string& id : cards::ORDER) {
        const Rows& rows = art(cards::get(id).art);
        ASSERT_EQ(rows.size(), 16u) << id;
        for (const auto& r : rows) {
            ASSERT_EQ(r.size(), 16u) << id;
            for (char c : r) EXPECT_TRUE(cardart::is_art_letter(c)) << id << " uses '" << c << "'";
        }
        // Blocks draw their own light and dark edges instead of an outline.
        if (id != "block_dropper" && id != "tetro_tower") {
            EXPECT_GT(count(rows, '0'), 0) << id << " has no outline";
        }
    }
    for (char c : std::string("SdT ")) EXPECT_FALSE(cardart::is_art_letter(c));
    EXPECT_TRUE(cardart::check(cardart::BONUS_ART).empty());
    EXPECT_TRUE(cardart::check(cardart::BOSS_ART).empty());
}

TEST(CardArt, CheckListsMalformedEntriesWithTheirRowLengths) {
    std::array<cardart::Drawn, 1> bad{{{"short", {}}}};
    bad[0].rows.fill("................");
    bad[0].rows[3] = "...";
    auto found = cardart::check(bad);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, "short");
    EXPECT_EQ(found[0].second[3], 3);
    EXPECT_EQ(found[0].second[0], 16);
}

// A level-2 card drawn from its level-1 card's drawing keeps every outline pixel
// outside the rows either one replaces, while its colours differ.
TEST(CardArt, DerivedPairsShareTheOutlineButNotTheColours) {
    struct Pair {
        const char* a;
        const char* b;
        std::set<int> replaced;
    };
    const Pair pairs[] = {
        {"super_plumber", "pipe_plumber", {0, 1, 2, 10, 11}},
        {"hyper_spike", "speed_spike", {}},
        {"mega_muncher", "maze_muncher", {0, 15}},
        {"hero_legend", "sword_elf", {0}},
        {"king_slime", "blob_slime", {0, 1, 2}},
    };
    for (const Pair& p : pairs) {
        const Rows& a = art(p.a);
        const Rows& b = art(p.b);
        bool colours_differ = false;
        for (int y = 0; y < 16; ++y) {
            if (p.replaced.count(y)) continue;
            for (int x = 0; x < 16; ++x) {
                EXPECT_EQ(a[y][x] == '0', b[y][x] == '0') << p.a << " at " << x << "," << y;
                EXPECT_EQ(a[y][x] == '.', b[y][x] == '.') << p.a << " at " << x << "," << y;
                colours_differ = colours_differ || a[y][x] != b[y][x];
            }
        }
        EXPECT_TRUE(colours_differ) << p.a;
    }
    // The plumber's tool end: the outline moved one pixel left, a grey pixel at the edge.
    for (int y : {10, 11}) {
        EXPECT_EQ(art("pipe_plumber")[y].substr(14), "02");
        EXPECT_EQ(art("super_plumber")[y][15], '0');
    }
}

TEST(CardArt, MirroredEntriesReadTheSameBackwards) {
    for (const char* key : {"star_fighter", "galaxy_bug", "pixel_invader", "mothership", "frog_hopper",
                            "blob_slime", "maze_ghost", "night_bat", "space_jelly", "tractor_beam",
                            "king_slime"}) {
        for (const auto& r : art(key)) EXPECT_EQ(r, std::string(r.rbegin(), r.rend())) << key;
    }
}

TEST(CardArt, RecolouringLooksEachPixelUpOnce) {
    // bounty_suit maps m>y with y>3 and M>o with o>p: a second pass would leave no
    // yellow and no orange at all.
    const Rows& suit = art("bounty_suit");
    EXPECT_GT(count(suit, 'y'), 0);
    EXPECT_GT(count(suit, 'o'), 0);
    EXPECT_GT(count(suit, '3'), 0);
    for (char gone : std::string("mMr")) EXPECT_EQ(count(suit, gone), 0) << gone;
    // super_plumber: r>p, b>y, y>w; its buttons are white, its overalls yellow.
    const Rows& plumber = art("super_plumber");
    EXPECT_GT(count(plumber, 'y'), 0);
    EXPECT_GT(count(plumber, 'w'), 0);
    EXPECT_EQ(count(plumber, 'b'), 0);
}

TEST(CardArt, ArcadeFacts) {
    // The ghost: body m, pupils b, whites w, outline 0 and nothing else.
    const Rows& ghost = art("maze_ghost");
    for (const auto& r : ghost)
        for (char c : r) EXPECT_NE(std::string(".0mbw").find(c), std::string::npos) << c;
    EXPECT_GT(count(ghost, 'm'), 0);
    EXPECT_GT(count(ghost, 'b'), 0);
    EXPECT_GT(count(ghost, 'w'), 0);

    // The pipe: a wide mouth in rows 1-5 with outline rows 1 and 5, a narrower shaft in
    // rows 6-14 between transparent sides, every shaft row alike.
    const Rows& pipe = art("warp_pipe");
    EXPECT_EQ(pipe[1], std::string(16, '0'));
    EXPECT_EQ(pipe[5], std::string(16, '0'));
    for (int y = 2; y <= 4; ++y) EXPECT_NE(pipe[y][0], '.');
    for (int y = 6; y <= 14; ++y) {
        EXPECT_EQ(pipe[y][0], '.');
        EXPECT_EQ(pipe[y][15], '.');
        EXPECT_EQ(pipe[y], pipe[6]);
    }

    // The kart's body is red; the muncher's pellet sits right of its mouth.
    EXPECT_GT(count(art("kart_racer"), 'r'), 20);
    int pellet_x = 0;
    for (const auto& r : art("maze_muncher"))
        for (int x = 0; x < 16; ++x)
            if (r[x] == 'w') pellet_x = std::max(pellet_x, x);
    EXPECT_GE(pellet_x, 12);

    // The muncher's level 2 keeps rows 0 and 15 for its sparkles.
    EXPECT_EQ(art("maze_muncher")[0], std::string(16, '.'));
    EXPECT_EQ(art("maze_muncher")[15], std::string(16, '.'));
    EXPECT_EQ(count(Rows{art("mega_muncher")[0], art("mega_muncher")[15]}, 'y'), 4);
}

TEST(CardArt, Builders) {
    std::array<std::string_view, 16> halves;
    halves.fill("0123wrRo");
    EXPECT_EQ(cardart::sym(halves)[5], "0123wrRooRrw3210");

    Rows c = cardart::cells({"ab", "c."}, 3);
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0], "aaabbb");
    EXPECT_EQ(c[2], "aaabbb");
    EXPECT_EQ(c[5], "ccc...");

    Rows b = cardart::blocks({"r.c2", "....", "....", "...."});
    ASSERT_EQ(b.size(), 16u);
    EXPECT_EQ(b[0], "wrrR....wccbw221");
    EXPECT_EQ(b[1], "rrrR....cccb2221");
    EXPECT_EQ(b[3], "RRRR....bbbb1111");
    EXPECT_EQ(b[4], std::string(16, '.'));

    // The bit glyph paints 2x2 white squares from (3, 3) to (12, 12).
    Rows bit = cardart::make_bit("QUEST");
    EXPECT_EQ(art("bit_quest"), bit);
    EXPECT_GT(count(bit, 'g'), 0);
    EXPECT_GT(count(bit, 'G'), 0);
    // The sword, point up: its point, glyph cell (2, 0), covers x 7 and 8 of rows 3 and 4;
    // its guard, cells (0, 3) to (4, 3), x 3 to 12 of rows 9 and 10; the grip below.
    EXPECT_EQ(bit[3][7], 'w');
    EXPECT_EQ(bit[4][8], 'w');
    EXPECT_EQ(bit[3][6], 'g');
    EXPECT_EQ(bit[3][9], 'g');
    EXPECT_EQ(bit[9][3], 'w');
    EXPECT_EQ(bit[10][12], 'w');
    EXPECT_EQ(bit[11][7], 'w');
    EXPECT_EQ(bit[11][6], 'g');
    EXPECT_EQ(art("bit_brain")[3][3], 'w');
    EXPECT_EQ(art("bit_brain")[12][12], 'w');
    EXPECT_THROW(cardart::make_bit("ANY"), std::out_of_range);
}

TEST(CardArt, Icons) {
    for (const char* g : {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK", "ANY"}) {
        Rows icon = cardart::icon_rows(g);
        ASSERT_EQ(icon.size(), 7u) << g;
        for (const auto& r : icon) EXPECT_EQ(r.size(), 7u) << g;
        EXPECT_EQ(icon[0][0], '.') << g;
        EXPECT_EQ(icon[0][3], '0') << g;
    }
    // ANY: grey with a white X in the middle 3x3.
    Rows any = cardart::icon_rows("ANY");
    EXPECT_EQ(any[2], "02w2w20");
    EXPECT_EQ(any[3], "022w220");
    EXPECT_EQ(any[4], "02w2w20");
    EXPECT_EQ(count(any, 'w'), 5);
    // SPOOK: a ghost with two outline-coloured eyes inside the icon.
    Rows spook = cardart::icon_rows("SPOOK");
    int eyes = 0;
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 5; ++x) eyes += spook[y][x] == '0';
    EXPECT_EQ(eyes, 2);
    // BRAIN's icon is dark yellow although its bit is yellow.
    EXPECT_GT(count(cardart::icon_rows("BRAIN"), 'Y'), 0);
    EXPECT_EQ(count(cardart::icon_rows("BRAIN"), 'y'), 0);
    EXPECT_THROW(cardart::icon_rows("CHEAT"), std::out_of_range);
}
