// The seven town plans, one row a line. Coordinates in comments are chunk-local.
#include "world/towns.hpp"

namespace zt::towns {

namespace {

// Checks only the width of each row against SIZE; the static_assert after every plan runs it at
// compile time, so a row one character short or long stops the build instead of shifting the plan.
constexpr bool square(const Rows& rows) {
    for (auto r : rows)
        if (r.size() != SIZE) return false;
    return true;
}

// The vertical road fills columns 16 and 17 from top edge to bottom, and rows 12 and 13 run from
// the left edge to the right, so every other edge tile is '#'. The 'F' rectangle in rows 15 to 21
// encloses a ':' loop. Like every plan here, this grid holds exactly one '@' and one 'S'.
constexpr Rows JUMP_ROWS = {
    "################==######",  // 0
    "#..,.....,......==.....#",  // 1
    "#.,..#.......,..==..,..#",  // 2
    "#.111111111111.L==.2222#",  // 3
    "#.111111111111..==.2222#",  // 4
    "#.111111111111..==.2222#",  // 5
    "#.111111111111..==.....#",  // 6
    "#.111111111111.L==..r..#",  // 7
    "#.111111111111..==L....#",  // 8
    "#,..............==.@.S.#",  // 9
    "#.fPPbPPPPPbPPf.==.....#",  // 10
    "#.fPPPPPaPPPPPf.==.,...#",  // 11
    "========================",  // 12
    "========================",  // 13
    "#..t............==.....#",  // 14
    "#.FFFFFF::FFFFF.==...#.#",  // 15
    "#.F.:::::::::.F.==.....#",  // 16
    "#.Fb:,,.,,.,:.F.==.....#",  // 17
    "#.Fb:.,.,.,.:.F.==.2222#",  // 18
    "#.Fb:,.,,.,,:.F.==.2222#",  // 19
    "#.F.:::::::::.F.==.2222#",  // 20
    "#.FFFFFFFFFFFFF.==..t..#",  // 21
    "#.....r.........==.....#",  // 22
    "################==######",  // 23
};
static_assert(square(JUMP_ROWS));

// Road runs down columns 11 and 12 and across rows 11 and 12, and the crossing itself is the 'PP'
// pair in both rows, joining the 'P' strips above and below. The two 'V' tiles use the code that
// wildmap.cpp treats as reaching into the tile above.
constexpr Rows BLAST_ROWS = {
    "###########==###########",  // 0
    "#.,....#...==...,....#.#",  // 1
    "#..........==.........,#",  // 2
    "#,.........==...2222...#",  // 3
    "#111111111.==...2222...#",  // 4
    "#111111111.==...2222...#",  // 5
    "#111111111.==.r........#",  // 6
    "#111111111.==......,...#",  // 7
    "#111111111.==..........#",  // 8
    "#.jPPPPPjPL==LPVPjPPPj.#",  // 9
    "#.PPPPaPPPP==PPPPPPPPP.#",  // 10
    "===========PP===========",  // 11
    "===========PP===========",  // 12
    "#.PPPPPPPPP==PPPPPPPPP.#",  // 13
    "#.jPPPPPjPL==LPjPPPPVj.#",  // 14
    "#....t.....==.....S....#",  // 15
    "#.2222.....==..jjj.j...#",  // 16
    "#.2222.....==......j...#",  // 17
    "#.2222.....==..j.@.j...#",  // 18
    "#..........==..j.......#",  // 19
    "#..r.....t.==..j.jjj...#",  // 20
    "#.,........==..........#",  // 21
    "#....#...,.==.....,..#.#",  // 22
    "###########==###########",  // 23
};
static_assert(square(BLAST_ROWS));

// In the lower left, 'H' walls in rows 15 to 21 enclose ':' paths around the single 'T' at row 18,
// column 5. The only gap in the outer 'H' wall is the ':' at row 15, column 3.
constexpr Rows BRAIN_ROWS = {
    "###########==###########",  // 0
    "#.,........==..,.....,.#",  // 1
    "#.WWWW.....==..........#",  // 2
    "#.WWWWWb...==.111111111#",  // 3
    "#.WWWW.....==.111111111#",  // 4
    "#..,.......==.111111111#",  // 5
    "#......,...==.111111111#",  // 6
    "#.2222..r..==.111111111#",  // 7
    "#.2222.....==PPPPPPPPPP#",  // 8
    "#.2222.....==PfbPPPPbfP#",  // 9
    "#...,......==PPPPPaPPPP#",  // 10
    "#.....#....==..........#",  // 11
    "========================",  // 12
    "========================",  // 13
    "#..........==..t..S....#",  // 14
    "#.H:HHHHHHH==..........#",  // 15
    "#.H:::::H:H==.2222.....#",  // 16
    "#.HHHH:HH:H==.2222...,.#",  // 17
    "#.H::T::::H==.2222..t..#",  // 18
    "#.H:HHHHH:H==..........#",  // 19
    "#.H:::::::H==....r..@..#",  // 20
    "#.HHHHHHHHH==..........#",  // 21
    "#...,......==....,...#.#",  // 22
    "###########==###########",  // 23
};
static_assert(square(BRAIN_ROWS));

// The 'W' ring in rows 14 to 19, columns 2 to 9, is broken only by the 'KK' pair in its top side,
// and it surrounds the 'T' at row 17, column 5.
constexpr Rows QUEST_ROWS = {
    "###########==###########",  // 0
    "#..,.......==..........#",  // 1
    "#.2222.....==..,.......#",  // 2
    "#.2222.r...==.111111111#",  // 3
    "#.2222.....==.111111111#",  // 4
    "#..........==.111111111#",  // 5
    "#.2222.....==.111111111#",  // 6
    "#.2222.....==.111111111#",  // 7
    "#.2222.....==PPPPPPPPP.#",  // 8
    "#..........==PfbPPPbfP.#",  // 9
    "#..t.......==PPPPPaPPP.#",  // 10
    "===========PP===========",  // 11
    "===========PP===========",  // 12
    "#.....@....==.....S....#",  // 13
    "#.WWWKKWWW.==..t.......#",  // 14
    "#.W#.,,.#W.==.2222.....#",  // 15
    "#.W.,..,.W.==.2222.b.b.#",  // 16
    "#.W,#T.#.W.==.2222b...b#",  // 17
    "#.W.,..,.W.==......b.b.#",  // 18
    "#.WWWWWWWW.==........r.#",  // 19
    "#..........==..........#",  // 20
    "#..,.......==....,.....#",  // 21
    "#....#.....==......#...#",  // 22
    "###########==###########",  // 23
};
static_assert(square(QUEST_ROWS));

// Drawn with 'g' as open ground and 'D' as border, which is why its entry in plans() names those
// two codes in place of '.' and '#'. Road rows 11 and 12 cut straight through the side walls of
// the 'F' enclosure at columns 15 and 21.
constexpr Rows SPOOK_ROWS = {
    "DDDDDDDDDDD==DDDDDDDDDDD",  // 0
    "DggggggggDg==ggggggDgggD",  // 1
    "Dg111111111==LgggggggggD",  // 2
    "Dg111111111==g2222gggggD",  // 3
    "Dg111111111==g2222ggrggD",  // 4
    "Dg111111111==g2222gDgggD",  // 5
    "Dg111111111==ggggggggggD",  // 6
    "DgPPPPPPPPg==LgggggggggD",  // 7
    "DgPbPPPPbPg==ggFFFFFFFgD",  // 8
    "DgPPPPaPPPg==ggFTgTgTFgD",  // 9
    "Dgggggggggg==ggFgggggFgD",  // 10
    "===========PP===========",  // 11
    "===========PP===========",  // 12
    "Dgggggggggg==ggFgggggFgD",  // 13
    "DWWWWWWgggg==ggFTgTgTFgD",  // 14
    "DWWWWWWgtgg==ggFFFFFFFgD",  // 15
    "DWWWWWWgggL==LgggggggggD",  // 16
    "DgggggggSgg==gggggg@gggD",  // 17
    "Dg2222ggggg==ggggggggtgD",  // 18
    "Dg2222gDggg==gggDggggggD",  // 19
    "Dg2222ggrgL==LgggggggggD",  // 20
    "DggggggDggg==ggggggDgggD",  // 21
    "DgDgggggggg==ggggggggggD",  // 22
    "DDDDDDDDDDD==DDDDDDDDDDD",  // 23
};
static_assert(square(SPOOK_ROWS));

// The only plan whose vertical road is at columns 17 and 18 and whose cross road is at rows 13 and
// 14. Below the '1' block, the 'H' row 10 leaves 'PPP' at columns 7 to 9 as its single gap.
constexpr Rows HUB_ROWS = {
    "#################==#####",  // 0
    "#................==....#",  // 1
    "#.1111111111111..==....#",  // 2
    "#.1111111111111..==....#",  // 3
    "#.1111111111111..==2222#",  // 4
    "#.1111111111111..==2222#",  // 5
    "#.1111111111111..==2222#",  // 6
    "#.1111111111111..==....#",  // 7
    "#.1111111111111..==..r.#",  // 8
    "#.1111111111111..==....#",  // 9
    "#.HHHHHPPPHHHHH..==.@..#",  // 10
    "#PPLPPPPPPPPPPLPP==..S.#",  // 11
    "#PbPPPPPPPPPPPPbP==....#",  // 12
    "========================",  // 13
    "========================",  // 14
    "#PPLPPPPPPPPPPLPP==....#",  // 15
    "#PbPPPaPPPPPPPPbP==.t..#",  // 16
    "#.........t......==....#",  // 17
    "#.2222.......2222==....#",  // 18
    "#.2222.......2222==2222#",  // 19
    "#.2222..r....2222==2222#",  // 20
    "#................==2222#",  // 21
    "#................==....#",  // 22
    "#################==#####",  // 23
};
static_assert(square(HUB_ROWS));

// Row 0 is solid '#'; a ':' line in column 10, rows 2 to 8, runs from the plaza's edge to the '^'
// in row 1. Rows 12 and 13 pass through the 'P' plaza of columns 8 to 13, and the bottom road
// leaves through columns 11 and 12. Unlike each town plan above, this grid has no 'a'.
constexpr Rows CROSSROADS_ROWS = {
    "########################",  // 0
    "##########^#############",  // 1
    "#..#......:.......,..#.#",  // 2
    "#.........:..,.........#",  // 3
    "#.,.......:...S.......,#",  // 4
    "#...#.....:............#",  // 5
    "#.........:..n.......#.#",  // 6
    "#.,.......:.......,....#",  // 7
    "#.........:............#",  // 8
    "#.......LbPPbL.........#",  // 9
    "#.......PPPPPP.........#",  // 10
    "#.......PPPPPP.........#",  // 11
    "========PPPPPP==========",  // 12
    "========PPPPPP==========",  // 13
    "#.......PPPPPP.........#",  // 14
    "#.......LbbPPL..@......#",  // 15
    "#..........==..........#",  // 16
    "#WWWWW.....==..........#",  // 17
    "#WWWWW.....==...#......#",  // 18
    "#WWWWW.....==..........#",  // 19
    "#...#......==......#...#",  // 20
    "#..........==..........#",  // 21
    "#.,......#.==.,........#",  // 22
    "###########==###########",  // 23
};
static_assert(square(CROSSROADS_ROWS));

}  // namespace

// A function-local static, built on the first call; the language makes that initialisation happen
// once, so the reference stays valid for the whole run. In each entry, the pair after the name,
// read as column then row, is the top-left tile of the two-by-two square where the roads cross.
// The two characters after the grid match that grid's open ground and border. Braces such as
// {town} and {leader} stay literal text in these strings.
const std::vector<Plan>& plans() {
    static const std::vector<Plan> PLANS = {
        {"JUMP", {16, 12}, JUMP_ROWS, '.', '#',
         {"WELCOME TO {town}!\nHome of {leader} and the {genre} MEDAL. Hustle, hustle, hustle!"},
         {"Coach's rule: ten laps of the track before every duel!",
          "Everybody in {town} plays {genre} cards."},
         {'r', 'b'}, {}},
        {"BLAST", {11, 11}, BLAST_ROWS, '.', '#',
         {"WELCOME TO {town}!\nHome of {leader} and the {genre} MEDAL. The warp pad sits in the launch ring."},
         {"{leader} plays a DJ set on the plaza every night.",
          "I keep my BLAST deck in a lead-lined box. Just in case."},
         {'P', 'b'}, {}},
        {"BRAIN", {11, 12}, BRAIN_ROWS, '.', '#',
         {"WELCOME TO {town}!\nHome of {leader} and the {genre} MEDAL. Solve the hedge maze for a prize! "
          "(There is no prize.)"},
         {"They say the statue in the middle of the hedge maze is the answer. To what, nobody knows.",
          "{leader} is calculating in the library again."},
         {'G', 'O'}, {}},
        {"QUEST", {11, 11}, QUEST_ROWS, '.', '#',
         {"WELCOME TO {town}!\nHome of {leader} and the {genre} MEDAL. Old standing stones lie past the moat."},
         {"Every Saturday we play a campaign around the campfire, with {leader} as dungeon master!",
          "The sword in the stone on the moat island? A glued prop, sadly."},
         {'r', 'G', 'O', 'b'}, {}},
        {"SPOOK", {11, 11}, SPOOK_ROWS, 'g', 'D',
         {"WELCOME TO {town}!\nHome of {leader} and the {genre} MEDAL. Please do not feed the ghosts."},
         {"The graveyard is for retired cards. Rest in pieces.",
          "{leader} says the lake is haunted. I think it's just frogs."},
         {'P', 'N'}, {}},
        {"hub", {17, 13}, HUB_ROWS, '.', '#',
         {"WELCOME TO {town}!\nChampion {leader} awaits in the Dome. Only duelists holding all 5 medals of "
          "the {region} may enter."},
         {"The five medal towns of the {region} lie out in the woods.",
          "Beat Champion {leader} and the gate on the far road opens."},
         {'b', 'r', 'G', 'O'}, {}},
        {"crossroads", {11, 12}, CROSSROADS_ROWS, '.', '#',
         {"CROSSROADS\nFive Medal Leaders have built towns in these woods. Follow the stone roads! "
          "One sealed road leads beyond."},
         {},
         {},
         {{"Ranger Rio",
           {"Welcome to the Wilds! Every path out here was made just for you.",
            "The five Medal Leaders each have a town. The stone roads lead there.",
            "One stone road ends at a sealed gate that only the Champion may pass.",
            "They say a new region lies beyond it.",
            "Warp shrines glow cyan. Step on one to remember it, and warp back any time.",
            "Open the MAP from the menu to see where you have been."}}}},
    };
    // Every call returns the same vector, with entries in the order written, so an index into it
    // stays valid.
    return PLANS;
}

}  // namespace zt::towns
