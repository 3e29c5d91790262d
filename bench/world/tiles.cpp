/*
 * Times painting one 24 by 24-tile area into two surfaces, once with frame 0 and once with frame
 * 1, in every iteration; the timed loop does nothing but the two calls to paint_grid.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "world/tiles.hpp"

namespace {

// One 24 by 24-tile area with a bit of everything: pond, paths, streets, hedges,
// fences, beach, sea, boardwalk, plaza and cobbles.
const std::vector<std::string> AREA = {
    "..#...,,...HHHHH....#...",
    ".FFFF.......H....M..,...",
    "........#...H...f.b.S...",
    "..::::::::::::::::::::..",
    "..:WWWW.......:.......#.",
    "..WWWWWW..T...:..====...",
    ".WWWWWWW..D...:..=..=.g.",
    "..WWWW....gg..:..=@.=ggg",
    "______L_______e_________",
    "qqqqqqqqqqqqqzzqqqqqqqqq",
    "RRRRRRcRRRRRRzzRRRRRRRRR",
    "____h_____L___e___b_____",
    "PPPPjPPPPVPPPPePPPPjPPPP",
    "PPPPPPP@PPPPPPePPPLPPPPP",
    "..,.....:.....:.....^...",
    "........:.....:.....:...",
    "sssYsssssUssssssYsssssss",
    "sssssssskssssnsssssVssss",
    "KKKKKKKKKKKKKKKKKKKKKKKK",
    "sssssssKssssss@sssssssss",
    "ssssssKKssssssssssssssss",
    "OOOOOOOKOOOOOOOOOOOOOOOO",
    "OOOOOOOKOOOOOOOOOOOOOOOO",
    "OOOOOOOOOOOOOOOOOOOOOOOO",
};

void BM_PaintArea24BothFrames(benchmark::State& st) {
    // The ground is a setting shared by everything in zt::tiles, so it is set before the surfaces
    // are made and painted, and each run starts from the same value.
    zt::tiles::GROUND = "grass";
    // Each surface is 24 * 16 = 384 pixels a side, 16 pixels for each of the 24 tiles. There is
    // one surface per frame, so neither paint draws over the other.
    zt::Surface f0(24 * 16, 24 * 16, false), f1(24 * 16, 24 * 16, false);
    for (auto _ : st) {
        zt::tiles::paint_grid(f0, AREA, 0);
        zt::tiles::paint_grid(f1, AREA, 1);
        // Passing the pixels to DoNotOptimize keeps the compiler from dropping the paints whose
        // results are never read.
        benchmark::DoNotOptimize(f0.pixels());
        benchmark::DoNotOptimize(f1.pixels());
    }
}
BENCHMARK(BM_PaintArea24BothFrames)->Unit(benchmark::kMillisecond);

}  // namespace
