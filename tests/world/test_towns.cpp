/*
 * Tests for the town plans: each plan's key, node, ground, wall and roofs, and the parsed
 * information (hall, door, cabins, sign, pad, people) that info() derives from its rows. FACTS is
 * the expected table, kept in the same order plans() returns. Other tests check that markers leave
 * ground behind, the Crossroads' links to the wilds constants, how blocks() splits a grid into
 * side-connected boxes, and that validate_plan names each broken rule. They also check that the
 * linter reaches every door, sign and pad from each road entry, that road stubs end cleanly, and
 * that sign and resident texts keep their placeholders.
 */
#include <gtest/gtest.h>

#include <set>

#include "world/lint.hpp"
#include "world/towns.hpp"
#include "world/wilds.hpp"

using namespace zt;
using namespace zt::towns;

namespace {

// One expected row per plan. node is the road junction the edge roads meet at, and people pairs
// each marker with its tile.
struct Facts {
    const char* key;
    Point node;
    char ground, wall;
    std::vector<char> roofs;
    std::optional<Rect> hall;
    std::optional<Point> door;
    std::vector<Point> cabins;
    Point sign, pad;
    std::vector<Person> people;
};

// The table the plans were drawn to.
const std::vector<Facts> FACTS = {
    {"JUMP", {16, 12}, '.', '#', {'r', 'b'}, Rect{2, 3, 12, 6}, Point{8, 8}, {{19, 3}, {19, 18}}, {21, 9}, {19, 9},
     {{'r', {20, 7}}, {'a', {8, 11}}, {'t', {3, 14}}, {'t', {20, 21}}, {'r', {6, 22}}}},
    {"BLAST", {11, 11}, '.', '#', {'P', 'b'}, Rect{1, 4, 9, 5}, Point{5, 8}, {{16, 3}, {2, 16}}, {18, 15}, {17, 18},
     {{'r', {14, 6}}, {'a', {6, 10}}, {'t', {5, 15}}, {'r', {3, 20}}, {'t', {9, 20}}}},
    {"BRAIN", {11, 12}, '.', '#', {'G', 'O'}, Rect{14, 3, 9, 5}, Point{18, 7}, {{2, 7}, {14, 16}}, {18, 14}, {20, 20},
     {{'r', {8, 7}}, {'a', {18, 10}}, {'t', {15, 14}}, {'t', {20, 18}}, {'r', {17, 20}}}},
    {"QUEST", {11, 11}, '.', '#', {'r', 'G', 'O', 'b'}, Rect{14, 3, 9, 5}, Point{18, 7}, {{2, 2}, {2, 6}, {14, 15}},
     {18, 13}, {6, 13}, {{'r', {7, 3}}, {'t', {3, 10}}, {'a', {18, 10}}, {'t', {15, 14}}, {'r', {21, 19}}}},
    {"SPOOK", {11, 11}, 'g', 'D', {'P', 'N'}, Rect{2, 2, 9, 5}, Point{6, 6}, {{14, 3}, {2, 18}}, {8, 17}, {19, 17},
     {{'r', {20, 4}}, {'a', {6, 9}}, {'t', {8, 15}}, {'t', {21, 18}}, {'r', {8, 20}}}},
    {"hub", {17, 13}, '.', '#', {'b', 'r', 'G', 'O'}, Rect{2, 2, 13, 8}, Point{8, 9},
     {{19, 4}, {2, 18}, {13, 18}, {19, 19}}, {21, 11}, {20, 10},
     {{'r', {21, 8}}, {'a', {6, 16}}, {'t', {20, 16}}, {'t', {10, 17}}, {'r', {8, 20}}}},
    {"crossroads", {11, 12}, '.', '#', {}, std::nullopt, std::nullopt, {}, {14, 4}, {16, 15}, {{'n', {13, 6}}}},
};

TEST(TownPlans, MatchTheirTable) {
    ASSERT_EQ(plans().size(), FACTS.size());
    for (std::size_t i = 0; i < FACTS.size(); ++i) {
        const Facts& f = FACTS[i];
        // SCOPED_TRACE tags every failure below with the plan key.
        SCOPED_TRACE(f.key);
        const Plan& p = plans()[i];
        EXPECT_EQ(p.key, f.key);
        EXPECT_EQ(p.node, f.node);
        EXPECT_EQ(p.ground, f.ground);
        EXPECT_EQ(p.wall, f.wall);
        EXPECT_EQ(p.roofs, f.roofs);
        const Info& in = info(f.key);
        EXPECT_EQ(in.hall.has_value(), f.hall.has_value());
        if (in.hall && f.hall) {
            EXPECT_EQ(in.hall->x, f.hall->x);
            EXPECT_EQ(in.hall->y, f.hall->y);
            EXPECT_EQ(in.hall->w, f.hall->w);
            EXPECT_EQ(in.hall->h, f.hall->h);
            // A plan with a hall must hold exactly one side-connected block of '1' cells.
            EXPECT_EQ(blocks({p.rows.begin(), p.rows.end()}, '1').size(), 1u);
        }
        EXPECT_EQ(in.door, f.door);
        ASSERT_EQ(in.cabins.size(), f.cabins.size());
        for (std::size_t c = 0; c < f.cabins.size(); ++c) {
            EXPECT_EQ((Point{in.cabins[c].x, in.cabins[c].y}), f.cabins[c]);
            // Every cabin is 4 by 3 whatever the plan.
            EXPECT_EQ(in.cabins[c].w, 4);
            EXPECT_EQ(in.cabins[c].h, 3);
        }
        EXPECT_EQ(in.signs, std::vector<Point>{f.sign});
        EXPECT_EQ(in.pad, f.pad);
        EXPECT_EQ(in.people, f.people);
        EXPECT_EQ(p.signs.size(), 1u);
        // Every town has two resident lines; the crossroads has none.
        EXPECT_EQ(p.residents.size(), f.key == std::string("crossroads") ? 0u : 2u);
    }
}

TEST(TownPlans, ParsedGridsPutGroundUnderMarkers) {
    for (const Plan& p : plans()) {
        SCOPED_TRACE(p.key);
        const Info& in = info(p.key);
        for (const auto& row : in.grid) {
            // No marker character may remain once parsed. Each person's tile becomes ground, or
            // plaza 'P' under an 'a' marker, and the hall's top-left corner is ground too.
            for (char c : row) EXPECT_EQ(MARKERS.find(c), std::string_view::npos) << "marker left: " << c;
        }
        for (const auto& [marker, t] : in.people) {
            EXPECT_EQ(in.grid[t.y][t.x], marker == 'a' ? 'P' : p.ground) << marker << " at " << t.x << "," << t.y;
        }
        if (in.hall) {
            EXPECT_EQ(in.grid[in.hall->y][in.hall->x], p.ground);
        }
        // A second info() call returns the same object, so the parse is cached rather than redone.
        EXPECT_EQ(&info(p.key), &in);  // parsed once
    }
}

TEST(TownPlans, CrossroadsArchAndSearch) {
    // The crossroads' arch and pad sit where the wilds module expects them, and the tile a player
    // arrives on from town is path.
    EXPECT_EQ(find("crossroads", '^'), std::vector<Point>{wilds::GATE_TOWN});
    EXPECT_EQ(find("crossroads", '@'), (std::vector<Point>{{16, 15}}));
    EXPECT_EQ(plan("crossroads").node, wilds::ORIGIN_NODE);
    const Info& in = info("crossroads");
    EXPECT_EQ(in.grid[wilds::ARRIVE_FROM_TOWN.y][wilds::ARRIVE_FROM_TOWN.x], ':');
    EXPECT_EQ(plan("crossroads").named.size(), 1u);
    EXPECT_EQ(plan("crossroads").named[0].name, "Ranger Rio");
    EXPECT_EQ(plan("crossroads").named[0].lines.size(), 6u);
    // Asking for an unknown plan throws std::out_of_range.
    EXPECT_THROW(plan("nowhere"), std::out_of_range);
}

TEST(TownPlans, BlocksJoinOnlyThroughSides) {
    const std::vector<std::string_view> rows = {
        "22..2",
        "22.22",
        "..2..",
        "2....",
    };
    // Cells join only through shared sides. The '2' at (2, 2) touches the upper blocks only
    // diagonally, so it stands alone, and so does (0, 3). Blocks come in reading order of their
    // first cell, each as a bounding box.
    const auto b = blocks(rows, '2');
    ASSERT_EQ(b.size(), 4u);
    const auto box = [](const Rect& r) { return std::array<int, 4>{r.x, r.y, r.w, r.h}; };
    EXPECT_EQ(box(b[0]), (std::array<int, 4>{0, 0, 2, 2}));
    EXPECT_EQ(box(b[1]), (std::array<int, 4>{3, 0, 2, 2}));
    EXPECT_EQ(box(b[2]), (std::array<int, 4>{2, 2, 1, 1}));
    EXPECT_EQ(box(b[3]), (std::array<int, 4>{0, 3, 1, 1}));
    EXPECT_TRUE(blocks(rows, '1').empty());
}

TEST(TownPlans, ValidateAcceptsThePlansAndNamesTheFault) {
    EXPECT_TRUE(validate());
    // Expects validate_plan to throw runtime_error with both the plan key and the given text in
    // its message; returning without a throw records a failure.
    const auto fails_with = [](const Plan& p, const std::string& text) {
        try {
            validate_plan(p);
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(p.key), std::string::npos) << what;
            EXPECT_NE(what.find(text), std::string::npos) << what;
            return;
        }
        ADD_FAILURE() << "no failure for " << text;
    };
    // Rows are edited in copies held alive beside the plan.
    std::vector<std::string> store;
    const auto edit = [&](Plan p, int x, int y, char c) {
        store.emplace_back(p.rows[y]);
        store.back()[x] = c;
        p.rows[y] = store.back();
        return p;
    };
    // Rows assigned back into the plan refer to the strings in store. Reserving room for all edits
    // keeps emplace_back from reallocating and moving the strings earlier copies still point into.
    store.reserve(16);
    const Plan& jump = plan("JUMP");
    // Each edit breaks one rule in a copy of JUMP and names the part of the message expected. "1,
    // 1" is used twice, once for a sign and once for a resident marker.
    fails_with(edit(jump, 23, 13, '.'), "east edge");           // grass beside a road tile
    fails_with(edit(jump, 20, 12, '.'), "road broken at (20, 12)");
    fails_with(edit(jump, 8, 9, 'H'), "hall door is blocked");
    fails_with(edit(jump, 21, 6, 'b'), "cabin door is blocked");
    fails_with(edit(jump, 18, 3, '2'), "cabin size");
    fails_with(edit(jump, 1, 1, 'S'), "sign");
    fails_with(edit(jump, 1, 1, 'r'), "resident");
    Plan small = jump;
    // Passing 20 as the second argument makes the unchanged JUMP plan fail validation.
    EXPECT_THROW(validate_plan(small, 20), std::runtime_error);
}

// Each road side alone reaches every door's front, person, sign (and the tile below its
// post, where it is read from the front) and the pad, walking the parsed grid with the
// buildings' footprints blocked.
TEST(TownPlans, EverythingReachableFromEachRoad) {
    for (const Plan& p : plans()) {
        SCOPED_TRACE(p.key);
        const Info& in = info(p.key);
        const std::vector<std::string_view> grid(in.grid.begin(), in.grid.end());
        // Builds a lint map from the parsed grid with the hall and cabins as buildings and each
        // sign registered. Every reach target is a tile just below a door or a sign, or the pad.
        world::MapDef map("plan:" + p.key, p.key, grid);
        if (in.hall) map.add_building(world::Building{in.hall->x, in.hall->y, in.hall->w, in.hall->h});
        for (const Rect& c : in.cabins) map.add_building(world::Building{c.x, c.y, c.w, c.h});
        for (const Point s : in.signs) map.signs[s] = "sign";
        world::LintRules rules{SIZE, SIZE, {}, {}, {}};
        for (const auto& b : map.buildings) rules.reach.push_back({b.door.x, b.door.y + 1});
        for (const Point s : in.signs) rules.reach.push_back({s.x, s.y + 1});
        if (in.pad) rules.reach.push_back(*in.pad);
        std::vector<world::LintPerson> people;
        for (std::size_t i = 0; i < in.people.size(); ++i)
            people.push_back({std::string(1, in.people[i].marker) + std::to_string(i), in.people[i].tile});

        const Point n = p.node;
        // The two tiles of each edge road, placed at the node's column or row: north (y 0), south
        // (y 23), west (x 0), east (x 23).
        const std::vector<std::vector<Point>> sides = {
            {Point{n.x, 0}, Point{n.x + 1, 0}}, {Point{n.x, 23}, Point{n.x + 1, 23}},
            {Point{0, n.y}, Point{0, n.y + 1}}, {Point{23, n.y}, Point{23, n.y + 1}}};
        int roads = 0;
        for (const auto& side : sides) {
            if (map.solid(side[0].x, side[0].y)) continue;
            ++roads;
            rules.starts = side;
            // The message streamed after EXPECT_TRUE is evaluated only on failure, so
            // faults.front() is never called on an empty list.
            const auto faults = world::lint_map(map, people, rules, nullptr);
            EXPECT_TRUE(faults.empty()) << faults.front();
        }
        // Every town is entered from all four sides; the crossroads from three.
        EXPECT_EQ(roads, p.key == "crossroads" ? 3 : 4);
    }
}

// A stub toward nowhere is grassed from the edge until the town's own streets: each lane
// is stone road with nothing road-like beside it until it meets them.
TEST(TownPlans, RoadStubsCloseCleanly) {
    for (const Plan& p : plans()) {
        SCOPED_TRACE(p.key);
        const Point n = p.node;
        for (int side = 0; side < 4; ++side) {
            // Gives the two road tiles at distance step from this side's edge, followed by the two
            // tiles flanking them.
            const auto lane = [&](int step) -> std::array<Point, 4> {
                switch (side) {
                    case 0: return {Point{n.x, step}, Point{n.x + 1, step}, Point{n.x - 1, step}, Point{n.x + 2, step}};
                    case 1: return {Point{n.x, 23 - step}, Point{n.x + 1, 23 - step}, Point{n.x - 1, 23 - step}, Point{n.x + 2, 23 - step}};
                    case 2: return {Point{step, n.y}, Point{step, n.y + 1}, Point{step, n.y - 1}, Point{step, n.y + 2}};
                    default: return {Point{23 - step, n.y}, Point{23 - step, n.y + 1}, Point{23 - step, n.y - 1}, Point{23 - step, n.y + 2}};
                }
            };
            const auto code = [&](Point t) { return p.rows[t.y][t.x]; };
            if (code(lane(0)[0]) != '=') continue;  // the Crossroads' north side is trees
            int step = 0;
            // Walks inward while both road tiles are road or path and neither flank is road-like.
            // Those tiles must be '=', and the walk must end after at least one step and before
            // the far edge.
            for (; step < 24; ++step) {
                const auto l = lane(step);
                const auto roadish = [&](char c) { return c == ':' || c == '=' || c == 'P'; };
                if ((code(l[0]) != '=' && code(l[0]) != ':') || (code(l[1]) != '=' && code(l[1]) != ':') ||
                    roadish(code(l[2])) || roadish(code(l[3])))
                    break;
                EXPECT_EQ(code(l[0]), '=');
                EXPECT_EQ(code(l[1]), '=');
            }
            // Closing stops at the town's streets, never at the edge itself.
            EXPECT_GE(step, 1) << "side " << side;
            EXPECT_LT(step, 24) << "side " << side;
        }
    }
}

TEST(TownPlans, TextsKeepTheirPlaceholders) {
    for (const Plan& p : plans()) {
        SCOPED_TRACE(p.key);
        ASSERT_EQ(p.signs.size(), 1u);
        const std::string& sign = p.signs[0];
        EXPECT_NE(sign.find('\n'), std::string::npos);
        if (p.key == "crossroads") {
            // rfind(prefix, 0) == 0 tests that the sign starts with that prefix.
            EXPECT_EQ(sign.rfind("CROSSROADS\n", 0), 0u);
            continue;
        }
        EXPECT_EQ(sign.rfind("WELCOME TO {town}!\n", 0), 0u);
        if (p.key == "hub") {
            EXPECT_NE(sign.find("Champion {leader} awaits in the Dome. Only duelists holding all 5 medals of the "
                                "{region} may enter."),
                      std::string::npos);
        } else {
            EXPECT_NE(sign.find("Home of {leader} and the {genre} MEDAL."), std::string::npos);
        }
    }
    // Resident lines keep their {town}, {genre}, {region} and {leader} placeholders, and each of
    // the other four towns mentions {leader} in at least one resident line.
    EXPECT_NE(plan("JUMP").residents[1].find("{town}"), std::string::npos);
    EXPECT_NE(plan("JUMP").residents[1].find("{genre}"), std::string::npos);
    EXPECT_NE(plan("hub").residents[0].find("{region}"), std::string::npos);
    EXPECT_NE(plan("hub").residents[1].find("{leader}"), std::string::npos);
    for (const char* key : {"BLAST", "BRAIN", "QUEST", "SPOOK"}) {
        bool leader = false;
        for (const auto& line : plan(key).residents) leader |= line.find("{leader}") != std::string::npos;
        EXPECT_TRUE(leader) << key;
    }
}

}  // namespace
