#pragma once
// The hand-made town plans of the Wilds: seven chunks (one medal town per genre, the
// hub town, the Crossroads) and their parsed form for the chunk generator.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/surface.hpp"

namespace zt::towns {

inline constexpr int SIZE = 24;
using Rows = std::array<std::string_view, SIZE>;

struct Named {
    std::string name;
    std::vector<std::string> lines;
};

// One plan: the rows hold outdoor tile codes plus the markers below.
struct Plan {
    std::string key;
    Point node;                          // where the town's roads cross; the Wilds' paths arrive here
    Rows rows;
    char ground = '.';                   // under markers and closed road stubs
    char wall = '#';                     // the blocking border; "D" makes a spooky chunk
    std::vector<std::string> signs;      // one per "S", reading order; heading "\n" body
    std::vector<std::string> residents;  // one per "r", reading order
    std::vector<char> roofs;             // palette letters given to the cabins in turn
    std::vector<Named> named;            // one per "n", reading order
};

// "1" main building, "2" cabin, "a" pack seller, "r" resident, "n" named person,
// "t" trainer. Each stands on ground.
inline constexpr std::string_view MARKERS = "12arnt";

// The plans in table order: "JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK", "hub", "crossroads".
const std::vector<Plan>& plans();
// The plan under a key; an unknown key is a caller's error (throws std::out_of_range).
const Plan& plan(std::string_view key);

struct Person {
    char marker = 't';
    Point tile;
    bool operator==(const Person&) const = default;
};

struct Info {
    std::array<std::string, SIZE> grid;  // the rows with every marker turned to ground
    std::optional<Rect> hall;            // the first block of "1"
    std::optional<Point> door;           // the hall's bottom-centre tile
    std::vector<Rect> cabins;            // blocks of "2"; the index is the cabin's number
    std::vector<Point> signs;
    std::optional<Point> pad;
    std::vector<Person> people;          // the index is the person's number
};

// Parsed once per key; the record lives for the whole program.
const Info& info(std::string_view key);

// Every tile of the plan's rows holding the code, in reading order.
std::vector<Point> find(std::string_view key, char code);

// Bounding boxes of the 4-connected blocks of a code, in reading order of each block's first tile.
std::vector<Rect> blocks(const std::vector<std::string_view>& rows, char code);

// Checks one plan's invariants; throws std::runtime_error naming the plan and the fault.
void validate_plan(const Plan& p, int size = SIZE);
// Checks every plan in table order; true when all hold.
bool validate(int size = SIZE);

}  // namespace zt::towns
