/*
 * Builds, once and on first use, the table of 16x16 letter-coded card pictures that ART returns.
 * build_art expands the hand drawings of MAIN in one of four ways and adds the genre bit tokens.
 * It then remakes derived cards by recolouring a drawing and swapping some rows, applies the late
 * recolourings, and appends the bonus and boss art as written. Each key may be added only once,
 * and every finished entry must be 16 rows of 16 palette letters. Any breach throws from that
 * first call.
 */
#include "cards/cardart.hpp"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "cards/cardart_bonus.hpp"
#include "cards/cardart_boss.hpp"

namespace zt::cardart {

namespace {

// How a drawing of the main table becomes its 16x16 rows.
enum class Build {
    rows,    // 16 rows of 16 letters, as they stand
    sym,     // 16 half rows of 8 letters, mirrored
    cells,   // an 8x8 grid, each letter doubled
    blocks,  // a 4x4 grid of shaded blocks
};

// One hand drawing: a key, the way it is expanded, and up to 16 rows. Rows beyond what its build
// uses stay empty.
struct Drawing {
    std::string_view key;
    Build build;
    std::array<std::string_view, 16> rows;
};

// The base set's drawings as first written, before any recolouring. The level-2
// cards drawn from another card's drawing (see DERIVED) have none of their own.
constexpr std::array<Drawing, 47> MAIN{{
    {"pipe_plumber", Build::rows, {
        ".....000000.....",
        "....0rrrrrr000..",
        "...0rrrrrrrrrr0.",
        "...0NNNss0s000..",
        "..0NsNsss0ssss0.",
        "..0NsNNsssNsss0.",
        "..0NNsssNNNNN0..",
        "...00sssssss0...",
        "...0rrbrrrbr0...",
        "..0rrrbrrrbrr00.",
        ".0rrrrbbbbbrrss0",
        ".0ssrbybbbybrss0",
        ".0ssbbbbbbbbb00.",
        "..00bbbb0bbbb0..",
        "..0NNNN0.0NNNN0.",
        ".0000000.0000000",
    }},
    {"speed_spike", Build::rows, {
        "......00000.....",
        "....00bbbbb0....",
        "..00bbbbbbbb0...",
        "00bbbbbbbbwww0..",
        ".00bbbbbbww0w0..",
        "...0bbbbbww0ws0.",
        ".00bbbbbbbwsss00",
        "0bbbbbbbbbsssss0",
        ".00bbbbbbbbs000.",
        "0bbbbbbbbbb00...",
        ".000bbbbsss0....",
        "...0bbbssss00...",
        "..0ww0bbss0ww0..",
        "..0rr00bb00rrw0.",
        ".0rrrr0000rrrrr0",
        "..0000....00000.",
    }},
    {"barrel_ape", Build::rows, {
        ".....000000.....",
        "....0NNNNNN0....",
        "...0NNNNNNNN0...",
        "...0N22NN22N0...",
        "...0Nt0tt0tN0...",
        ".000NttttttN000.",
        "0NNN0tt00tt0NNN0",
        "0NNNN0tttt0NNNN0",
        "0NN0NNrrrrNN0NN0",
        "0NN0NttrrttN0NN0",
        "0NN0NtttrttN0NN0",
        "0tt0NNttttNN0tt0",
        "0tt00NNNNNN00tt0",
        ".00.0NNNNNN0.00.",
        "...0tt0000tt0...",
        "...0000..0000...",
    }},
    {"buster_bot", Build::rows, {
        ".....00000......",
        "...00bbbbb00....",
        "..0bbbccbbbb0...",
        "..0bbc0000bb0...",
        ".0bbb0ssss0bb0..",
        ".0bb0s0ss0sbb0..",
        ".0bb0ssssssbb0..",
        "..0bb0sss0bb0...",
        "...00bbbbb00000.",
        "..0bbbcbbb0bbbc0",
        ".0sbbcccbb0bbb00",
        ".0s0bbcbbb0bbbc0",
        "..00bbbbbb00000.",
        "...0bbb0bbb0....",
        "..0ccc0.0ccc0...",
        "..00000.00000...",
    }},
    {"puff_ball", Build::rows, {
        "................",
        ".....000000.....",
        "...00kkkkkk00...",
        "..0kkkkkkkkkk0..",
        ".0kkkkwkkwkkkk0.",
        ".0kkkk0kk0kkkk0.",
        "0kkkkk0kk0kkkkk0",
        "0kKKkkkkkkkkKKk0",
        "0kkkkkk00kkkkkk0",
        ".0kkkkkkkkkkkk0.",
        ".0kkkkkkkkkkkk0.",
        "..0kkkkkkkkkk0..",
        ".00rrr0000rrr00.",
        "0rrrrrr00rrrrrr0",
        ".000000..000000.",
        "................",
    }},
    {"kart_racer", Build::rows, {
        "................",
        ".....00000......",
        "....0bbbbb0.....",
        "...0bwwbbbb0....",
        "...0bbbbb0cc0...",
        "...0bbbbb0cc0...",
        "....0bbbb000....",
        "...00lllll0..00.",
        "..0r0llllss0020.",
        ".0rr00000000220.",
        "0rrrrrrrrrrrrrr0",
        "0rrrrrrrrrrrrrr0",
        "01110rrrrrr01110",
        "0121000000001210",
        "01110......01110",
        ".000........000.",
    }},
    {"punch_champ", Build::rows, {
        ".....000000.....",
        "....0NNNNNN0....",
        "...0NNNNNNNN0...",
        "...0NNssssss0...",
        "...0Ns0ss0ss0...",
        "...0Nssssssss0..",
        "....0ssNNsss0...",
        "..0000ssss00000.",
        ".0rrrr0ss0rrrrr0",
        "0rrrwrr00rrrwrr0",
        "0rrrrrr00rrrrrr0",
        ".0rrrr0ss0rrrr0.",
        "..000bbbbbb000..",
        "....0bbb0bbb0...",
        "...0sss0.0sss0..",
        "...00000.00000..",
    }},
    {"star_fighter", Build::sym, {
        ".......0",
        "......0w",
        "......0b",
        ".....0wb",
        ".....0ww",
        ".....0ww",
        ".0...0ww",
        "0w0.0www",
        "0w00wwww",
        "0ww33www",
        "0ww3wwww",
        "0wwwwwww",
        "0w00w3ww",
        "00.0rr00",
        "...0rr0.",
        "....00..",
    }},
    {"dual_fighter", Build::rows, {
        "...00...........",
        "..0ww0..........",
        "..0mm0..........",
        "..0ww0..........",
        "000ww000........",
        "0w0ww0w0...00...",
        "0wwwwww0..0ww0..",
        "0w3ww3w0..0mm0..",
        "00w00w00..0ww0..",
        ".0o00o0.000ww000",
        "..0..0..0w0ww0w0",
        "........0wwwwww0",
        "........0w3ww3w0",
        "........00w00w00",
        ".........0o00o0.",
        "..........0..0..",
    }},
    {"galaxy_bug", Build::sym, {
        "........",
        "...0....",
        "....0...",
        ".....000",
        ".00.0rrr",
        "0cc00rwr",
        "0ccc0rrr",
        "0cwcc000",
        "0ccccc0y",
        ".0ccc0yy",
        "0ccccc0Y",
        "0cwcc0yy",
        "0ccc0.0Y",
        ".000..0y",
        ".......0",
        "........",
    }},
    {"pixel_invader", Build::sym, {
        "........",
        "........",
        "........",
        "....0...",
        "...0g0..",
        "....0g00",
        "...0gggg",
        "..0gg0gg",
        ".0gggggg",
        ".0g0gggg",
        ".0g0g000",
        "..0.0gg0",
        ".....00.",
        "........",
        "........",
        "........",
    }},
    {"mothership", Build::sym, {
        "........",
        ".....000",
        "....0ccc",
        "...0ccww",
        "...0cccc",
        ".0000000",
        "0333y333",
        "02222222",
        ".0000000",
        "...0y0..",
        "...000..",
        "..0...0.",
        "..0...0.",
        ".00...0.",
        "00....00",
        "........",
    }},
    {"space_rock", Build::rows, {
        "................",
        ".....000000.....",
        "...002222220....",
        "..022322222200..",
        ".02333222112220.",
        ".0233221011220..",
        "02222221112220..",
        "022112222222220.",
        "021011222223220.",
        "022112222233220.",
        "0222222222222220",
        ".02222211222220.",
        ".0222221012220..",
        "..0222211222200.",
        "...00222222200..",
        ".....0000000....",
    }},
    {"run_gunner", Build::rows, {
        ".....00000......",
        "....0rrrrr0.....",
        "...0rNNNNN0.....",
        "...0rsssss0.....",
        "..0rrs0ss0s0....",
        "...00sssssss0...",
        "....0ssNNss0....",
        "...00GG00000....",
        "..0GGgggG0......",
        ".0gg0ggg0000000.",
        ".0gs0gg011111120",
        ".0gss0g022222000",
        "..0000gg00220...",
        "...0GGG0GG000...",
        "..0NNN0.0NNN0...",
        "..00000.00000...",
    }},
    {"bounty_suit", Build::rows, {
        ".....000000.....",
        "....0oooooo0....",
        "...0oommmmoo0...",
        "...0omMMMMmo0...",
        "...0ommmmmmo0...",
        ".000oooooooo000.",
        "0rrro0000000rrr0",
        "0ryr0ooyyoo0ryr0",
        ".000rooyyoor0000",
        "..0roooooo0MMMM0",
        "..0rooooo0MyyyM0",
        "..0r0oooo0MMMM0.",
        "...00oooo00000..",
        "...0ooo0ooo0....",
        "..0rrr0.0rrr0...",
        "..00000.00000...",
    }},
    {"maze_muncher", Build::rows, {
        "................",
        ".....000000.....",
        "...00yyyyyy00...",
        "..0yyyyyyyyyy0..",
        ".0yyyyy00yyy0...",
        ".0yyyyy00yy0....",
        "0yyyyyyyyy0.....",
        "0yyyyyyyy0...00.",
        "0yyyyyyy0...0ww0",
        "0yyyyyyyy0..0ww0",
        ".0yyyyyyyy00.00.",
        ".0yyyyyyyyyy0...",
        "..0YyyyyyyyyY0..",
        "...00YYYYYY00...",
        ".....000000.....",
        "................",
    }},
    {"block_dropper", Build::blocks, {
        ".pp.",
        ".p..",
        "....",
        "yy.c",
    }},
    {"tetro_tower", Build::blocks, {
        ".rr.",
        "grry",
        "gcyy",
        "ccbb",
    }},
    {"brick_breaker", Build::rows, {
        "0000000000000000",
        "0rrr0rrrr0rrrrr0",
        "0RRR0RRRR0RRRRR0",
        "0000000000000000",
        "0oooo0ooooo0ooo0",
        "0OOOO0OOOOO0OOO0",
        "000000000000000.",
        "0yy0...0yyy0....",
        "0YY0....0000....",
        "0000............",
        ".........00.....",
        "........0ww0....",
        "........0ww0....",
        "...000000000000.",
        "..0cccccccccccc0",
        "...000000000000.",
    }},
    {"cube_hopper", Build::rows, {
        "...000000.......",
        "..0oooooo0......",
        ".0ww0ww0oo0.....",
        ".0w00w00ooo0....",
        "000oooooooO0....",
        "0oooooooooO0....",
        "000ooooooO0000..",
        "..00o00o00www00.",
        "...0o00o0www0b0.",
        "..0wwwwwwww0bb0.",
        ".0000000000bbb0.",
        ".0cccccccc0bbb0.",
        ".0cccccccc0bbb0.",
        ".0cccccccc0bbb0.",
        ".0cccccccc0bb0..",
        ".0000000000000..",
    }},
    {"pixel_snake", Build::cells, {
        "00000000",
        "01111110",
        "0111r110",
        "01111110",
        "0gggggl0",
        "0g111110",
        "0gggg110",
        "00000000",
    }},
    {"pong_paddle", Build::rows, {
        ".......22.......",
        ".0000..22.......",
        ".0ww0...........",
        ".0ww0....00.....",
        ".0ww0...0ww0....",
        ".0ww0...0ww0....",
        ".0ww0....00.0000",
        ".0ww0.......0ww0",
        ".0ww0..22...0ww0",
        ".0000..22...0ww0",
        "............0ww0",
        "............0ww0",
        ".......22...0ww0",
        ".......22...0ww0",
        "............0000",
        "................",
    }},
    {"frog_hopper", Build::sym, {
        "........",
        "..000...",
        ".0w0w0..",
        ".0www000",
        "0g000ggg",
        "0gg0gggG",
        ".00gggll",
        "...0gggl",
        "...0gGgg",
        "..0ggggg",
        ".0ggg0gg",
        "0gg00ggg",
        "0g0.0ggg",
        "00...0gg",
        "......00",
        "........",
    }},
    {"sword_elf", Build::rows, {
        "..0.............",
        ".0w0.....00.....",
        ".0w0...00gg0....",
        ".0w0..0ggggg0...",
        ".0w0.0yyggggg0..",
        ".0w00yyyyyy0gg0.",
        ".0w00ssssssy0gg0",
        ".0w00s0s0ssy0000",
        ".0w0sssssssss0..",
        "0yyy00sssss00...",
        ".0ns0gg000gg0...",
        ".0ss0gggygggg0..",
        ".00000NNNN0gg0..",
        "....0gggggg00...",
        "...0NN0000NN0...",
        "...0000.00000...",
    }},
    {"blob_slime", Build::sym, {
        "........",
        "........",
        "........",
        "....0000",
        "..00cccc",
        ".0cccccc",
        ".0cwcccc",
        "0cwccccc",
        "0ccc0ccc",
        "0ccc0ccc",
        "0ccccccc",
        "0cccccc0",
        "0bcccccc",
        "0bbccccc",
        ".0bbbbbb",
        "..000000",
    }},
    {"baby_dragon", Build::rows, {
        "................",
        "...00000........",
        "..0ggggg0.......",
        ".0ggw0gg0.......",
        "0ggggggg0...00..",
        "0000gggg0..0ll0.",
        "....0gggg00lll0.",
        "...0ggggg0lll0..",
        "....0yyggg0l0...",
        "...0yyygggg0000.",
        "...0yyygggggggg0",
        "...0yygggggg000.",
        "....0gggggg0....",
        "....0gg00gg0....",
        "...0ggg00ggg0...",
        "....000..000....",
    }},
    {"elder_dragon", Build::rows, {
        "..00.........00.",
        "..030.......0RR0",
        "..03r0.....0RRR0",
        "000rrr0...0RRrR0",
        "0rry0rr0.0RRrR0.",
        "0rrrrrrr0RRrRR0.",
        "0000rrrr0RRRR0..",
        ".0ww0rrrrrRRR0..",
        "..00rrrrrrRR0...",
        "...0rryyyrr0.00.",
        "..0rryyyyrr00rr0",
        "..0rryyyyrrrrrr0",
        "..0rryyyrrrrr00.",
        "...0rrrrrrr00...",
        "...0rr000rr0....",
        "...0000..0000...",
    }},
    {"whip_hunter", Build::rows, {
        ".....00000......",
        "....0nnnnn0.....",
        "....0NNNNN0.....",
        "..00nnnnnnn000..",
        ".0nnnnnnnnnnnn0.",
        "...0Nsss0ss0...0",
        "...0Nsssssss0.0N",
        "....0sNNss00.0N0",
        "...0nn0000n00N0.",
        "..0nnnttttnn0N0.",
        ".0nn0nttttnssN0.",
        ".0ss0nttttn000..",
        "..000NNNNNN0....",
        "...0NNN0NNN0....",
        "..0NNN0.0NNN0...",
        "..00000.00000...",
    }},
    {"tiny_wizard", Build::rows, {
        ".......00.......",
        "......0bb0......",
        ".....0bbyb0.....",
        ".....0bbbbb0....",
        "....0bbbbbbb0...",
        "..00bbbbbbbbb00.",
        ".0bbbbbbbbbbbbb0",
        "..0001111110000.",
        "....01y11y10..0.",
        "....0111111000y0",
        "...0bb0000bb0yyy",
        "..0bbbbbbbbss0y0",
        "..0bbbbbbbb00n0.",
        "..0bbbbbbbb0n0..",
        ".0bbbbbbbbbb0...",
        ".000000000000...",
    }},
    {"dungeon_knight", Build::rows, {
        ".......00.......",
        "......0rr0......",
        ".....0rr00......",
        "....0003330.....",
        "...0333333300...",
        "...0300000030...",
        "...0332222330...",
        "...0333333330...",
        ".0000333333000..",
        "0bbbb0222220330.",
        "0bybb03333303330",
        "0yyyb03333303330",
        "0bybb0222220330.",
        ".0bb0033333000..",
        "..00.0330330....",
        ".....0000000....",
    }},
    {"maze_ghost", Build::sym, {
        "........",
        ".....000",
        "...00rrr",
        "..0rrrrr",
        ".0rrwwrr",
        ".0rwwwwr",
        "0rrwbbwr",
        "0rrwbbwr",
        "0rrrwwrr",
        "0rrrrrrr",
        "0rrrrrrr",
        "0rrrrrrr",
        "0rrrrrrr",
        "0rrrrrrr",
        "0rr0rrr0",
        "000.000.",
    }},
    {"ghost_gang", Build::rows, {
        "..0000....0000..",
        ".0rrrr0..0kkkk0.",
        "0rwrrwr00kwkkwk0",
        "0r0rr0r00k0kk0k0",
        "0rrrrrr00kkkkkk0",
        "0rrrrrr00kkkkkk0",
        "0r0rr0r00k0kk0k0",
        "00.00.0000.00.00",
        "..0000....0000..",
        ".0cccc0..0oooo0.",
        "0cwccwc00owoowo0",
        "0c0cc0c00o0oo0o0",
        "0cccccc00oooooo0",
        "0cccccc00oooooo0",
        "0c0cc0c00o0oo0o0",
        "00.00.0000.00.00",
    }},
    {"night_bat", Build::sym, {
        "........",
        "........",
        "........",
        "0.....0.",
        "00...0p0",
        "0p0..0pp",
        "0pp00ppp",
        "0ppppprp",
        "0pPppppp",
        "0pPppppw",
        "0pP0ppp0",
        "0p0.0pp0",
        "00...0p0",
        "......0.",
        "........",
        "........",
    }},
    {"count_pixula", Build::rows, {
        ".....000000.....",
        "....01111110....",
        "...0113113110...",
        ".0.0133333310.0.",
        "0r0033r33r3300r0",
        "0rr0333333330rr0",
        "0rRr03w00w30rRr0",
        "0rRR00333300RRr0",
        "0rRRR000000RRRr0",
        "0rRRR01ww10RRRr0",
        "0rRRR011110RRRr0",
        "0rRRR0r11r0RRRr0",
        "0rRRR011110RRRr0",
        "0rRRRR0110RRRRr0",
        "0rRRRR0110RRRRr0",
        "0000000000000000",
    }},
    {"bone_rattler", Build::rows, {
        "....000000......",
        "...0wwwwww0.....",
        "..0wwwwwwww0....",
        "..0www00w00w0...",
        "..0www00w00w0...",
        "..0wwwwww0ww0...",
        "...0ww0w0w0w0...",
        "....0w0w0w00....",
        ".....00w000.....",
        "...00wwwwww0....",
        "..0w0w00w0w0....",
        ".0w00wwwwww0.00.",
        ".0w0.00ww00.0ww0",
        "..0.0w00w0...00.",
        "...0w0..0w0.....",
        "..000...000.....",
    }},
    {"space_jelly", Build::sym, {
        "........",
        "....0000",
        "..00llll",
        ".0llwlll",
        ".0lwllll",
        "0llllrll",
        "0lrll0ll",
        "0llll0ll",
        "0lllllll",
        ".0000000",
        "..0R0l0l",
        "..0R0l0l",
        "...0R0l0",
        "...0R0l0",
        "....0.0.",
        "........",
    }},
    {"cursed_cart", Build::rows, {
        "..0000000000....",
        "..02222222220...",
        "..021212121220..",
        "..0222222222220.",
        "..02PPPPPPPPP20.",
        "..02PrrPPPrrP20.",
        "..02PPrPPPrPP20.",
        "..02PPPPPPPPP20.",
        "..02P0w0w0w0P20.",
        "..02PPPPPPPPP20.",
        "..0222222222220.",
        "..0222222222220.",
        "..0200000000020.",
        "..02y0y0y0y0y20.",
        "..0222222222220.",
        "..0000000000000.",
    }},
    {"pixel_zombie", Build::rows, {
        "....000000......",
        "...0NNNNNN0.....",
        "...0NNggggg0....",
        "...0Ngggrgrg0...",
        "...0gggggggg0...",
        "...0ggg0000g0...",
        "....0gggggg0....",
        "...00bbbb000000.",
        "..0bbbb0gggggg0.",
        "..0bbbb0000000..",
        "..0bbb0bgggggg0.",
        "..0b0bb0000000..",
        "..0NNNNN0.......",
        "..0NN0NN0.......",
        ".0gg00NNN0......",
        ".0000.0000......",
    }},
    {"blow_cart", Build::rows, {
        "..000000000.....",
        "..0222222220....",
        "..02121212120...",
        "..022222222220..",
        "..02kkkkkkkk20..",
        "..02kwwwwwwk20..",
        "..02kkkkkkkk20..",
        "..022222222220..",
        "..022222222220..",
        "..000000000000..",
        "...0yGyGyGyG0...",
        "...0000000000...",
        "....w...w...w...",
        ".....c...c...c..",
        ".....c...c...c..",
        "....w...w...w...",
    }},
    {"speed_run", Build::rows, {
        "......0000......",
        "......0330......",
        "...0.000000.0...",
        "..030333333030..",
        "...03ww22ww30...",
        "..03www0wwww30..",
        ".03wwww0wwwww30.",
        ".03wwww0wwwww30.",
        ".032www0rrrr230.",
        ".03wwwwwwwwww30.",
        ".03wwwwwwwwww30.",
        "..03wwwwwwww30..",
        "...03ww22ww30...",
        "....03333330....",
        ".....000000.....",
        "................",
    }},
    {"potion", Build::rows, {
        "......0000......",
        "......0nn0......",
        ".....000000.....",
        "......0cw0......",
        "......0cw0......",
        ".....0cccw0.....",
        "....0ccccww0....",
        "...0ccccccww0...",
        "..0rrrrrrrrrr0..",
        "..0rrrrrrrrwr0..",
        "..0rrrrrrrwrR0..",
        "..0rrrrrrrrrR0..",
        "..0rrrrrrrrRR0..",
        "...0RrrrrrRR0...",
        "....00RRRR00....",
        "......0000......",
    }},
    {"warp_pipe", Build::rows, {
        "................",
        "0000000000000000",
        "0lwgggggggggGGG0",
        "0lwgggggggggGGG0",
        "0lwgggggggggGGG0",
        "0000000000000000",
        "..0lwgggggGGG0..",
        "..0lwgggggGGG0..",
        "..0lwgggggGGG0..",
        "..0lwgggggGGG0..",
        "..0lwgggggGGG0..",
        "..0lwgggggGGG0..",
        "..0lwgggggGGG0..",
        "..0lwgggggGGG0..",
        "..0lwgggggGGG0..",
        "..00000000000...",
    }},
    {"extra_life", Build::rows, {
        "..000......000..",
        ".0rrr0....0rrr0.",
        "0rwwrr0000rrrrr0",
        "0rwrrrrrrrrrrRr0",
        "0rrrrrrrrrrrrRr0",
        ".0rrrrrrrrrrRr0.",
        "..0rrrrrrrrRr0..",
        "...0rrrrrrRr0...",
        "....0rrrrRr0....",
        ".....00rr00.....",
        ".00000000000000.",
        ".00gg0g0g0ggg00.",
        ".000g0g0g0g0g00.",
        ".000g0g0g0ggg00.",
        ".000g0ggg0g0000.",
        ".00000000000000.",
    }},
    {"power_pellet", Build::rows, {
        "..w.............",
        ".www.....k......",
        "..w...00000..w..",
        ".....0kkkkk0www.",
        "....0kwwkkkk0w..",
        "...0kwwkkkkkK0..",
        ".k.0kwkkkkkkK0..",
        "...0kkkkkkkkK0.k",
        "...0kkkkkkkKK0..",
        "...0kkkkkkKKK0..",
        "....0kkkkKKK0...",
        ".w...0KKKKK0....",
        "www...00000.....",
        ".w.........k..w.",
        ".............www",
        "..............w.",
    }},
    {"cheat_device", Build::rows, {
        "...0000000000...",
        "...0222222220...",
        "...0211111120...",
        ".00000000000000.",
        "0yyyyyyyyyyyyyY0",
        "0yBBBBBBBByyyyY0",
        "0yBcBcBBBByrryY0",
        "0yBBBBBBBByrryY0",
        "0yBcccBBBByyyyY0",
        "0yBBBBBBBByyyyY0",
        "0yyyyyyyyyyyyyY0",
        "0yy0y0yyyy00yyY0",
        "0y000y0yy0yy0yY0",
        "0yy0y0yyyy00yyY0",
        "0YYYYYYYYYYYYYY0",
        ".00000000000000.",
    }},
    {"lag_spike", Build::rows, {
        "..w......00000..",
        ".www....0yyyy0..",
        "..w....0yyyy0...",
        "......0yyyy0..w.",
        ".....0yyyy0....w",
        "....0yyyy0000...",
        "...0yyyyyyyyy0..",
        "..00000yyyyy0...",
        "......0yyyy0....",
        ".w...0yyyy0.....",
        "www.0yyy00......",
        ".w..0yy0....w...",
        "...0yy0....www..",
        "...0y0......w...",
        "..0y0...........",
        "..00............",
    }},
    {"tractor_beam", Build::sym, {
        "........",
        "......00",
        ".....0cc",
        "....0cwc",
        "..000000",
        ".0222222",
        "0223y323",
        ".0222222",
        "..000000",
        "....0cww",
        "....0ccc",
        "...0cwcc",
        "...0cccc",
        "..0cwccc",
        "..0ccccc",
        ".0000000",
    }},
}};

// Holds each drawing to its build's shape: rows and sym need 16 rows, 16 or 8 letters wide; cells
// needs 8 rows of 8; blocks needs 4 rows of 4. Every row after those must be empty. block_dropper,
// for example, passes with rows 0 to 3 four letters wide and rows 4 to 15 empty.
constexpr bool widths_ok(const Drawing& d) {
    const std::size_t w = d.build == Build::rows ? 16 : d.build == Build::blocks ? 4 : 8;
    const std::size_t n = d.build == Build::cells ? 8 : d.build == Build::blocks ? 4 : 16;
    for (std::size_t i = 0; i < d.rows.size(); ++i)
        if (d.rows[i].size() != (i < n ? w : 0)) return false;
    return true;
}
// std::all_of is constexpr here, so a misshapen MAIN drawing stops compilation instead of reaching
// build_art.
static_assert(std::all_of(MAIN.begin(), MAIN.end(), widths_ok));

// The bit cards: the token with the genre's colours and glyph.
struct BitCard {
    std::string_view key;
    std::string_view genre;
};
// Each token is made by make_bit from its genre. Every genre here needs a bit colour in GENRE_ART
// and a glyph in BIT_GLYPH, or the build throws.
constexpr std::array<BitCard, 5> BIT_CARDS{{
    {"bit_jump", "JUMP"},
    {"bit_blast", "BLAST"},
    {"bit_brain", "BRAIN"},
    {"bit_quest", "QUEST"},
    {"bit_spook", "SPOOK"},
}};

// Art made from a drawing by a recolouring ("r>o b>M": r becomes o, b becomes M,
// one lookup per pixel), then the rows of REPLACED. A level-1 card and its level-2
// card share one drawing and end in different colours.
struct Derived {
    std::string_view key;
    std::string_view from;   // the drawing it starts from
    // Pairs written as letter, '>', letter and separated by single spaces, read by parse_map.
    std::string_view map;
};
// An entry whose key equals its from, such as pipe_plumber, replaces that base drawing in the
// finished table. Its partner, such as super_plumber, still starts from the drawing as first
// written.
constexpr std::array<Derived, 9> DERIVED{{
    {"pipe_plumber",  "pipe_plumber", "r>o b>M"},
    {"super_plumber", "pipe_plumber", "r>p b>y y>w"},
    {"speed_spike",   "speed_spike",  "b>g r>y"},
    {"hyper_spike",   "speed_spike",  "b>y s>t"},
    {"maze_muncher",  "maze_muncher", "y>l Y>g"},
    {"mega_muncher",  "maze_muncher", "y>o Y>O w>y"},
    {"sword_elf",     "sword_elf",    "g>M"},
    {"hero_legend",   "sword_elf",    "g>b w>c"},
    {"king_slime",    "blob_slime",   "c>b b>B"},
}};

// Rows a derived entry replaces after its recolouring, written in the recoloured letters.
struct Replaced {
    std::string_view key;
    // An index into the 16 rows; rows.at throws for any value outside 0 to 15.
    int row;
    // Must be 16 palette letters long; check_entry verifies this once the table is complete.
    std::string_view text;
};
// Every key here must also be a DERIVED key, or build_art throws.
constexpr std::array<Replaced, 11> REPLACED{{
    {"pipe_plumber",  10, ".0ooooMMMMMoos02"},
    {"pipe_plumber",  11, ".0ssoMyMMMyMos02"},
    {"super_plumber",  0, ".y...000000....."},
    {"super_plumber",  1, "yyy.0pppppp000.."},
    {"super_plumber",  2, ".y.0pppppppppp0."},
    {"mega_muncher",   0, "..y.........y..."},
    {"mega_muncher",  15, "....y......y...."},
    {"hero_legend",    0, "y.0...........y."},
    {"king_slime",     0, "....0y0yy0y0...."},
    {"king_slime",     1, "....0yyyyyy0...."},
    {"king_slime",     2, "....0ryyyyr0...."},
}};

// Recolourings applied once every drawing of the main table is made.
struct Recolour {
    std::string_view key;
    std::string_view map;
};
// Applied to the finished entries after DERIVED, so each key here must already be in the table, or
// build_art throws. A derived key listed here would be recoloured a second time.
constexpr std::array<Recolour, 8> RECOLOURS{{
    {"barrel_ape",   "r>y N>1 t>3"},
    {"buster_bot",   "c>l b>g"},
    {"puff_ball",    "k>m K>M r>y"},
    {"bounty_suit",  "o>p r>P y>3 m>y M>o"},
    {"star_fighter", "r>o b>m"},
    {"maze_ghost",   "r>m"},
    {"ghost_gang",   "k>l c>p o>m r>o y>l"},
    {"space_jelly",  "l>k r>y R>o"},
}};

// ---- genre tokens and icons --------------------------------------------------

struct GenreArt {
    std::string_view genre;
    char bit, dark;   // bit token colours ("." for ANY, which has no bit)
    char icon;        // icon colour
};
// Looked up by genre name through genre_art. ANY has only an icon and no bit token.
constexpr std::array<GenreArt, 6> GENRE_ART{{
    {"JUMP",  'r', 'R', 'r'},
    {"BLAST", 'b', 'B', 'b'},
    {"BRAIN", 'y', 'Y', 'Y'},
    {"QUEST", 'g', 'G', 'g'},
    {"SPOOK", 'p', 'P', 'p'},
    {"ANY",   '.', '.', '2'},
}};

// A round token: "X" the genre's colour, "D" its dark rim, a white glint.
constexpr std::array<std::string_view, 16> BIT_BASE{
    ".....000000.....",
    "...00XXXXXX00...",
    "..0XwwXXXXXXX0..",
    ".0XwXXXXXXXXXD0.",
    ".0wXXXXXXXXXXD0.",
    "0XXXXXXXXXXXXXD0",
    "0XXXXXXXXXXXXXD0",
    "0XXXXXXXXXXXXXD0",
    "0XXXXXXXXXXXXXD0",
    "0XXXXXXXXXXXXXD0",
    "0XXXXXXXXXXXXDD0",
    ".0XXXXXXXXXXDD0.",
    ".0XXXXXXXXXXDD0.",
    "..0XXXXXXXDDD0..",
    "...00DDDDDD00...",
    ".....000000.....",
};

// A 5x5 mark drawn over a token or an icon, found by genre through glyph_of.
struct Glyph {
    std::string_view genre;
    std::array<std::string_view, 5> rows;
};

// "w" pixels of the bit glyphs; each becomes a 2x2 white square.
constexpr std::array<Glyph, 5> BIT_GLYPH{{
    {"JUMP", {"..w..", ".www.", "wwwww", ".www.", ".www."}},
    {"BLAST", {"...ww", "..ww.", ".wwww", "..ww.", ".w..."}},
    {"BRAIN", {"ww.ww", "ww.ww", ".....", "ww.ww", "ww.ww"}},
    {"QUEST", {"..w..", "..w..", "..w..", "wwwww", "..w.."}},
    {"SPOOK", {".www.", "w.w.w", "wwwww", "wwwww", "w.w.w"}},
}};

// A 7x7 rounded square; icon_rows turns its X into the genre's icon colour.
constexpr std::array<std::string_view, 7> ICON_BASE{
    ".00000.",
    "0XXXXX0",
    "0XXXXX0",
    "0XXXXX0",
    "0XXXXX0",
    "0XXXXX0",
    ".00000.",
};

// Every letter but "." is drawn in its own colour.
constexpr std::array<Glyph, 6> ICON_GLYPH{{
    {"JUMP", {".....", "..w..", ".www.", "w.w.w", "..w.."}},
    {"BLAST", {"...w.", "..w..", ".www.", "..w..", ".w..."}},
    {"BRAIN", {"ww.ww", "ww.ww", ".....", "ww.ww", "ww.ww"}},
    {"QUEST", {"..w..", "..w..", "..w..", "wwwww", "..w.."}},
    {"SPOOK", {".www.", "w0w0w", "wwwww", "wwwww", "w.w.w"}},
    {"ANY", {".....", ".w.w.", "..w..", ".w.w.", "....."}},
}};

// Linear search. An unknown genre throws std::out_of_range instead of falling back to a default.
const GenreArt& genre_art(std::string_view genre) {
    for (const GenreArt& g : GENRE_ART)
        if (g.genre == genre) return g;
    throw std::out_of_range("no genre art for " + std::string(genre));
}

// Takes a span so that the five bit glyphs and the six icon glyphs share one search. A genre
// missing from the given table throws.
const Glyph& glyph_of(std::span<const Glyph> glyphs, std::string_view genre) {
    for (const Glyph& g : glyphs)
        if (g.genre == genre) return g;
    throw std::out_of_range("no glyph for " + std::string(genre));
}

// ---- assembly -----------------------------------------------------------------

std::map<char, char> parse_map(std::string_view map) {
    std::map<char, char> out;
    // Each entry is three characters plus a separating space, so i steps by 4. For "r>o b>M" (size
    // 7), entries are read at 0 and 4.
    for (std::size_t i = 0; i < map.size(); i += 4) {
        // Rejects a cut-off entry, a second character other than '>', and a missing space before a
        // further entry.
        if (i + 3 > map.size() || map[i + 1] != '>' || (i + 3 < map.size() && map[i + 3] != ' '))
            throw std::logic_error("bad recolour map: " + std::string(map));
        // A letter named twice keeps its last target, and an empty map yields an empty mapping.
        out[map[i]] = map[i + 2];
    }
    return out;
}

Rows build(const Drawing& d) {
    switch (d.build) {
        // The 16 strings are copied as written.
        case Build::rows: return Rows(d.rows.begin(), d.rows.end());
        case Build::sym: return sym(d.rows);
        // Only the first 8 rows go to cells, with each letter doubled both across and down.
        case Build::cells: return cells(std::vector<std::string_view>(d.rows.begin(), d.rows.begin() + 8), 2);
        // Only the first four rows go to blocks, and each letter there becomes a 4x4 block.
        case Build::blocks: return blocks({d.rows[0], d.rows[1], d.rows[2], d.rows[3]});
    }
    // Reached only by a Build value outside the four named enumerators.
    throw std::logic_error("unknown build");
}

const Rows& entry(const ArtTable& table, std::string_view key) {
    auto it = table.find(key);
    // A DERIVED entry whose from names no MAIN drawing throws here.
    if (it == table.end()) throw std::logic_error("no card art for " + std::string(key));
    return it->second;
}

void add(ArtTable& table, std::string_view key, Rows rows) {
    // emplace refuses an existing key. A key used twice among MAIN, BIT_CARDS, BONUS_ART and
    // BOSS_ART therefore throws instead of one copy silently winning.
    if (!table.emplace(std::string(key), std::move(rows)).second)
        throw std::logic_error("card art key in two tables: " + std::string(key));
}

void check_entry(const std::string& key, const Rows& rows) {
    // ok turns false on a wrong row count, a wrong row length, or any letter outside
    // is_art_letter, such as an X or D left over from a token base.
    bool ok = rows.size() == 16;
    for (const std::string& r : rows) {
        ok = ok && r.size() == 16;
        for (char c : r) ok = ok && is_art_letter(c);
    }
    if (!ok) throw std::logic_error("malformed card art: " + key);
}

ArtTable build_art() {
    // drawings keeps the expanded MAIN art unchanged for the whole build.
    ArtTable drawings;
    for (const Drawing& d : MAIN) add(drawings, d.key, build(d));

    // art starts as a copy, so derived entries can overwrite keys such as pipe_plumber in art.
    // Later derived entries still read the original drawing from drawings.
    ArtTable art = drawings;
    // Bit tokens go only into art, so no DERIVED entry can start from one.
    for (const BitCard& b : BIT_CARDS) add(art, b.key, make_bit(b.genre));
    for (const Derived& d : DERIVED) {
        // The recolouring comes first and the row swaps second, which is why REPLACED text is
        // written in the recoloured letters.
        Rows rows = gfx::recolor(entry(drawings, d.from), parse_map(d.map));
        for (const Replaced& r : REPLACED)
            if (r.key == d.key) rows.at(static_cast<std::size_t>(r.row)) = std::string(r.text);
        // This assigns rather than calling add, because a derived key may already hold its base
        // drawing and must replace it. A key may also be new, like super_plumber.
        art[std::string(d.key)] = std::move(rows);
    }
    // Runs after the swaps to catch a REPLACED key that matched no derived entry and so was never
    // applied.
    for (const Replaced& r : REPLACED)
        if (std::none_of(DERIVED.begin(), DERIVED.end(), [&](const Derived& d) { return d.key == r.key; }))
            throw std::logic_error("replaced row of a card that is not derived: " + std::string(r.key));
    // RECOLOURS run on the finished entries, derived and bit cards included.
    for (const Recolour& r : RECOLOURS) {
        auto it = art.find(r.key);
        if (it == art.end()) throw std::logic_error("recolour of missing art: " + std::string(r.key));
        it->second = gfx::recolor(it->second, parse_map(r.map));
    }
    // Bonus and boss art goes in as written through add, so it may not reuse any key made above,
    // derived keys included.
    for (const Drawn& d : BONUS_ART) add(art, d.key, Rows(d.rows.begin(), d.rows.end()));
    for (const Drawn& d : BOSS_ART) add(art, d.key, Rows(d.rows.begin(), d.rows.end()));

    // Every entry is checked last, once all the sources above have been applied.
    for (const auto& [key, rows] : art) check_entry(key, rows);
    return art;
}

}  // namespace

bool is_art_letter(char c) {
    // The palette letters art may use; '.' counts as one. The placeholders X and D of the token
    // and icon bases are not in it.
    static constexpr std::string_view LETTERS = ".0123wrRoOyYlgGcbBpPkKsnNtmM";
    return LETTERS.find(c) != std::string_view::npos;
}

const ArtTable& ART() {
    // A function-local static, built on the first call and shared afterwards. C++ runs this
    // initialisation once even across threads, and if build_art throws, the next call tries again.
    static const ArtTable table = build_art();
    return table;
}

Rows sym(const std::array<std::string_view, 16>& halves) {
    Rows out;
    out.reserve(halves.size());
    for (std::string_view h : halves) {
        std::string row(h);
        // Each half row is followed by itself reversed, doubling 8 letters to 16: "......0w"
        // becomes "......0ww0......".
        row.append(h.rbegin(), h.rend());
        out.push_back(std::move(row));
    }
    return out;
}

// Repeats each letter n times across and each row n times down. With n at 2, "0111r110" becomes
// "00111111rr111100" on two rows, so an 8x8 grid becomes 16x16.
Rows cells(const std::vector<std::string_view>& grid, int n) {
    Rows out;
    for (std::string_view g : grid) {
        std::string row;
        for (char c : g) row.append(static_cast<std::size_t>(n), c);
        for (int i = 0; i < n; ++i) out.push_back(row);
    }
    return out;
}

Rows blocks(const std::array<std::string_view, 4>& grid) {
    // Gives the shade letter for a block's right edge and bottom row. Letters not listed shade to
    // 1.
    auto shade_of = [](char c) {
        switch (c) {
            case 'r': return 'R';
            case 'o': return 'O';
            case 'y': return 'Y';
            case 'g': return 'G';
            case 'b': return 'B';
            case 'c': return 'b';
            case 'p': return 'P';
            case 'k': return 'K';
            case 'l': return 'g';
            default: return '1';
        }
    };
    Rows out;
    for (std::string_view g : grid) {
        // One grid row makes a band of four pixel rows, filled side by side one block at a time.
        // Four letters per row and four rows give 16 by 16.
        std::array<std::string, 4> band;
        for (char c : g) {
            // An empty cell leaves its whole 4x4 block empty.
            if (c == '.') {
                for (auto& b : band) b += "....";
                continue;
            }
            const char d = shade_of(c);
            // Each block is lit from the top left. For r, the four rows read wrrR, rrrR, rrrR,
            // RRRR.
            band[0] += {'w', c, c, d};
            band[1] += {c, c, c, d};
            band[2] += {c, c, c, d};
            band[3] += {d, d, d, d};
        }
        for (auto& b : band) out.push_back(std::move(b));
    }
    return out;
}

Rows make_bit(std::string_view genre) {
    const GenreArt& g = genre_art(genre);
    // ANY has '.' as its bit colour and no token, so it is refused.
    if (g.bit == '.') throw std::out_of_range("no bit for " + std::string(genre));
    // X becomes the genre colour and D its dark rim, e.g. a y body with a Y rim for BRAIN.
    Rows rows = gfx::recolor(Rows(BIT_BASE.begin(), BIT_BASE.end()), {{'X', g.bit}, {'D', g.dark}});
    const Glyph& glyph = glyph_of(BIT_GLYPH, genre);
    // Each glyph pixel becomes a 2x2 white square, starting at row and column 3, so the 5x5 glyph
    // covers rows and columns 3 to 12. Glyph cell (0, 2), for example, fills rows 3-4 and columns
    // 7-8.
    for (std::size_t gy = 0; gy < 5; ++gy)
        for (std::size_t gx = 0; gx < 5; ++gx)
            if (glyph.rows[gy][gx] == 'w')
                for (std::size_t dy = 0; dy < 2; ++dy)
                    for (std::size_t dx = 0; dx < 2; ++dx) rows[3 + 2 * gy + dy][3 + 2 * gx + dx] = 'w';
    return rows;
}

// Icons stay 7x7 and are never put into the checked 16x16 table.
Rows icon_rows(std::string_view genre) {
    const GenreArt& g = genre_art(genre);
    // Only X is recoloured; the 0 outline stays as it is.
    Rows rows = gfx::recolor(Rows(ICON_BASE.begin(), ICON_BASE.end()), {{'X', g.icon}});
    const Glyph& glyph = glyph_of(ICON_GLYPH, genre);
    for (std::size_t gy = 0; gy < 5; ++gy)
        for (std::size_t gx = 0; gx < 5; ++gx)
            if (glyph.rows[gy][gx] != '.') rows[1 + gy][1 + gx] = glyph.rows[gy][gx];
    return rows;
}

}  // namespace zt::cardart
