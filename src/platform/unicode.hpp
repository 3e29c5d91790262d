#pragma once
// Which code points are letters or digits of any script, without the C locale: the
// Unicode letter categories (Lu, Ll, Lt, Lm, Lo) and the decimal digits (Nd). Marks,
// other numbers, symbols and blanks are none of these.
//
// And which Latin letters are a plain ASCII letter with marks (e with acute = e and
// U+0301), or are named after one (o with stroke), so a font that lacks them can draw
// the plain letter and the marks it has pictures for.
#include <array>

namespace zt {

struct CodeRange {
    char32_t first, last;   // inclusive
};
// Sorted, disjoint and not touching; generated (tools/unicode_table.py).
extern const std::array<CodeRange, 692> LETTER_OR_DIGIT_RANGES;

bool is_letter_or_digit(char32_t cp);

struct LatinLetter {
    char32_t cp;
    char base;          // 'A' to 'Z' or 'a' to 'z'
    char32_t above;     // the first combining mark over the letter (class 230), or 0
    char32_t below;     // the first combining mark under it (classes 202, 220), or 0
};
// Sorted by code point; generated (tools/unicode_table.py).
extern const std::array<LatinLetter, 713> LATIN_LETTERS;

// The entry of cp, or nullptr (ASCII and every non-Latin letter).
const LatinLetter* latin_letter(char32_t cp);

}  // namespace zt
