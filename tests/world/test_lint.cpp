// The map lint finds each kind of fault on small hand-made maps.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "world/lint.hpp"
#include "world/world.hpp"

using namespace zt;
using namespace zt::world;

namespace {

// An outdoor yard with a house (door (3, 3)) and a walled-off corner at the right.
constexpr std::array<std::string_view, 6> YARD = {
    "##########",
    "#xxxxx.#.#",
    "#xxxxx.#S#",
    "#xxxxx.###",
    "#.........",
    "##########",
};
// A clerk's nook at (2, 2), closed by two televisions and a counter.
constexpr std::array<std::string_view, 6> ROOM = {
    "XXXXXX",
    "XwXXXX",
    "XV.V.X",
    "X.C..X",
    "X....X",
    "XXmXXX",
};

// Holds the test maps by id; lookup() returns a function that captures this World, so it must not
// outlive it, and it answers nullptr for ids not held.
struct World {
    std::map<std::string, MapPtr> maps;
    MapLookup lookup() const {
        return [this](std::string_view id) -> MapPtr {
            auto it = maps.find(std::string(id));
            return it == maps.end() ? nullptr : it->second;
        };
    }
};

// The 'x' cells turn to '.' before add_building covers them with the house at (1, 1), 5 by 3,
// whose door warp lands at room (2, 4), one tile above the room's mat at (2, 5).
MapDef yard() {
    MapDef m("yard", "Yard", YARD);
    for (std::string& r : m.rows)
        for (char& c : r)
            if (c == 'x') c = '.';
    m.add_building({.x = 1, .y = 1, .w = 5, .h = 3, .style = "house"}, WarpTarget{"room", 2, 4, "up"});
    return m;
}

World world_of(MapDef y, MapDef r) {
    World w;
    w.maps["yard"] = std::make_shared<const MapDef>(std::move(y));
    w.maps["room"] = std::make_shared<const MapDef>(std::move(r));
    return w;
}

// The mat leads to yard (3, 4) facing down, one tile below the house door (3, 3); with yard() this
// makes a sound pair.
MapDef room() { return interior("room", "Room", ROOM, {"yard", 3, 4, "down"}); }

// at() throws if the id is not in the World.
std::vector<std::string> lint(const World& w, const std::string& id, const std::vector<LintPerson>& people = {},
                              const LintRules& rules = {}) {
    return lint_map(*w.maps.at(id), people, rules, w.lookup());
}

// True when any fault message contains the text, so tests match on fragments.
bool mentions(const std::vector<std::string>& faults, std::string_view what) {
    for (const std::string& f : faults)
        if (f.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(MapLint, ASoundPairPasses) {
    const World w = world_of(yard(), room());
    // The clerk at (2, 2) has televisions on both sides and the counter below, so only talk across
    // the counter reaches them.
    EXPECT_EQ(lint(w, "yard", {{"kid", {8, 4}}}, {.w = 10, .h = 6, .starts = {{9, 4}}}), std::vector<std::string>{});
    // Behind the counter: talked to across it.
    EXPECT_EQ(lint(w, "room", {{"clerk", {2, 2}}, {"shopper", {4, 2}}}), std::vector<std::string>{});
}

TEST(MapLint, SizesAndCodes) {
    MapDef y = yard();
    // Rules of 11 by 7 against a 10 by 6 map, plus '?' at (5, 4), make one map yield size and code
    // faults together.
    y.rows[4][5] = '?';
    const World w = world_of(std::move(y), room());
    const auto f = lint(w, "yard", {}, {.w = 11, .h = 7});
    EXPECT_TRUE(mentions(f, "6 rows, not 7"));
    EXPECT_TRUE(mentions(f, "row 0 is 10 wide"));
    EXPECT_TRUE(mentions(f, "unknown code '?' at (5, 4)"));
}

TEST(MapLint, InteriorWallsAndMats) {
    // Row 1 has floor at (1, 1), and row 3 holds two mats: (0, 3) in a corner with wall above it,
    // and (2, 3) in the bottom wall.
    constexpr std::array<std::string_view, 4> bad = {"XXXX", "X.rX", "X..X", "mXmX"};
    MapDef r = interior("room", "Room", bad, {"yard", 3, 4, "down"});
    const auto f = lint(world_of(yard(), std::move(r)), "room");
    EXPECT_TRUE(mentions(f, "row 1 is not wall at (1, 1)"));
    EXPECT_TRUE(mentions(f, "2 exit mats, not one"));
    EXPECT_TRUE(mentions(f, "no floor above the exit mat (0, 3)"));
    EXPECT_TRUE(mentions(f, "open wall at (0, 3)"));       // a mat in a corner
    EXPECT_FALSE(mentions(f, "open wall at (2, 3)"));      // in the bottom wall: fine
}

TEST(MapLint, DoorsAndMatsLeadToEachOther) {
    MapDef y = yard();
    // Room (3, 3) is not above the mat at (2, 5), and the room's exit faces up, so the pair fails
    // in both directions.
    y.warps[{3, 3}] = {"room", 3, 3, "up"};  // not above the mat
    MapDef r = interior("room", "Room", ROOM, {"yard", 3, 4, "up"});
    const World w = world_of(std::move(y), std::move(r));
    EXPECT_TRUE(mentions(lint(w, "yard"), "door (3, 3) does not lead above room's mat facing up"));
    EXPECT_TRUE(mentions(lint(w, "yard"), "the mat of room does not lead below door (3, 3)"));
    EXPECT_TRUE(mentions(lint(w, "room"), "the exit mat does not lead below a door of yard"));
}

TEST(MapLint, WarpTargets) {
    MapDef y = yard();
    // The room is 6 by 6, so (9, 9) lies outside it; (2, 5) is the room's mat; (4, 0) is a '#'
    // tile.
    y.warps[{9, 4}] = {"nowhere", 1, 1, "left"};
    y.warps[{8, 4}] = {"room", 9, 9, "left"};
    y.warps[{1, 4}] = {"room", 1, 2, "sideways"};
    y.warps[{2, 4}] = {"room", 2, 5, "up"};  // the mat itself
    y.warps[{6, 1}] = {"@hall", 0, 0, "down"};
    y.warps[{4, 0}] = {"room", 1, 3, "up"};  // a tree
    const auto f = lint(world_of(std::move(y), room()), "yard");
    EXPECT_TRUE(mentions(f, "warp (9, 4) leads to unknown map \"nowhere\""));
    EXPECT_TRUE(mentions(f, "warp (8, 4) to room (9, 9) is outside that map"));
    EXPECT_TRUE(mentions(f, "warp (1, 4) faces \"sideways\""));
    EXPECT_TRUE(mentions(f, "warp (2, 4) to room (2, 5) is itself a warp"));
    EXPECT_TRUE(mentions(f, "\"@hall\" leads out of interiors only"));
    EXPECT_TRUE(mentions(f, "warp (4, 0) cannot be stepped on"));
}

TEST(MapLint, PeopleTilesAndTalk) {
    const World w = world_of(yard(), room());
    // Person b repeats a's tile, so the fault names the later one first; d at (8, 1) is boxed in
    // by '#' tiles and the 'S' at (8, 2).
    const auto f = lint(w, "yard", {{"a", {6, 4}}, {"b", {6, 4}}, {"c", {0, 0}}, {"d", {8, 1}}},
                        {.free = {{6, 4}}});
    EXPECT_TRUE(mentions(f, "b and a share (6, 4)"));
    EXPECT_TRUE(mentions(f, "c stands on a solid tile (0, 0)"));
    EXPECT_TRUE(mentions(f, "d at (8, 1) cannot be talked to"));
    EXPECT_TRUE(mentions(f, "a stands on (6, 4), which must stay free"));
    // Across a counter, never across anything else.
    MapDef r = room();
    // A television at (2, 3) replaces the counter, so no side of (2, 2) is open for talk.
    r.rows[3][2] = 'V';
    const World closed = world_of(yard(), std::move(r));
    EXPECT_TRUE(mentions(lint(closed, "room", {{"e", {2, 2}}}), "e at (2, 2) cannot be talked to"));
}

TEST(MapLint, ReachOnFootEndsAtWarps) {
    MapDef y = yard();
    y.signs[{8, 2}] = "SHUT\nAway behind trees.";
    y.items[{8, 1}] = "key";
    // The only way east runs over a warp: stepping there leaves the map.
    y.warps[{7, 4}] = {"room", 1, 3, "up"};
    // Row 4 is the only way east and (7, 4) is now a warp, so (8, 4) onward is cut off, while the
    // warp tile itself still counts as reached.
    const auto f = lint(world_of(std::move(y), room()), "yard", {}, {.reach = {{9, 4}}});
    EXPECT_TRUE(mentions(f, "sign (8, 2) cannot be read"));
    EXPECT_TRUE(mentions(f, "item key at (8, 1) is out of reach"));
    EXPECT_TRUE(mentions(f, "(9, 4) is out of reach"));
    EXPECT_FALSE(mentions(f, "warp (7, 4) is out of reach"));
}

TEST(MapLint, LinksBetweenOutdoorMapsLandInFrontOfTheWayBack) {
    static constexpr std::array<std::string_view, 3> FIELD = {"#####", "....#", "#####"};
    // Yard (9, 4) leads to field (1, 1) facing right, and the field's (0, 1) leads back to yard
    // (8, 4) facing back_facing.
    auto world = [](std::string back_facing) {
        MapDef y = yard();
        y.warps[{9, 4}] = {"field", 1, 1, "right"};
        MapDef f("field", "Field", FIELD);
        f.warps[{0, 1}] = {"yard", 8, 4, std::move(back_facing)};
        World w = world_of(std::move(y), room());
        w.maps["field"] = std::make_shared<const MapDef>(std::move(f));
        return w;
    };
    // Facing left at (8, 4) keeps the yard's link (9, 4) directly behind the arrival, just as
    // facing right at (1, 1) keeps field (0, 1) behind it.
    const World sound = world("left");
    EXPECT_FALSE(mentions(lint(sound, "yard"), "link"));
    EXPECT_FALSE(mentions(lint(sound, "field"), "link"));
    // Facing down, the yard's arrival points away from no warp, and the field's partner
    // lands above the yard's link rather than in front of it.
    const World turned = world("down");
    EXPECT_TRUE(mentions(lint(turned, "yard"), "link (9, 4) does not land in front of a warp leading back"));
    EXPECT_TRUE(mentions(lint(turned, "field"), "link (0, 1) does not land in front of a warp leading back"));
}
