#pragma once
// The 16x16 art of every card as rows of palette letters ("0" the outline, "."
// transparent; light and shade are added only when an image is made), and the 7x7
// genre icons. Built once, on first use, and never changed.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/gfx.hpp"

namespace zt::cardart {

using gfx::Rows;
using ArtTable = std::map<std::string, Rows, std::less<>>;

// One entry drawn row by row.
struct Drawn {
    std::string_view key;
    std::array<std::string_view, 16> rows;
};

// Art key (a card's `art` field) -> exactly 16 rows of 16 art letters. Building it
// checks every entry and that no key stands in two tables (std::logic_error).
const ArtTable& ART();

// 7 rows of 7 letters for a genre word or "ANY"; std::out_of_range for anything else.
Rows icon_rows(std::string_view genre);

// Builders; each returns new rows.
Rows sym(const std::array<std::string_view, 16>& halves);     // half + half reversed
Rows cells(const std::vector<std::string_view>& grid, int n); // each letter an n x n square
Rows blocks(const std::array<std::string_view, 4>& grid);     // each letter a shaded 4x4 block
Rows make_bit(std::string_view genre);                         // the genre's bit token

// "." or one of the 27 palette letters card art may use (never "S", "d" or "T").
bool is_art_letter(char c);

// Whether every entry of a table is 16 rows of 16 letters (for compile-time checks).
template <std::size_t N>
constexpr bool all_16x16(const std::array<Drawn, N>& table) {
    for (const Drawn& d : table)
        for (std::string_view r : d.rows)
            if (r.size() != 16) return false;
    return true;
}

// The entries of a table that are not 16 rows of 16 letters, with their row lengths.
using Malformed = std::vector<std::pair<std::string, std::vector<int>>>;
template <std::size_t N>
Malformed check(const std::array<Drawn, N>& table) {
    Malformed bad;
    for (const Drawn& d : table) {
        std::vector<int> lengths;
        bool ok = true;
        for (std::string_view r : d.rows) {
            lengths.push_back(static_cast<int>(r.size()));
            ok = ok && r.size() == 16;
        }
        if (!ok) bad.emplace_back(std::string(d.key), std::move(lengths));
    }
    return bad;
}

}  // namespace zt::cardart
