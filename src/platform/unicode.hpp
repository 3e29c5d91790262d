#pragma once
// Which code points are letters or digits of any script, without the C locale: the
// Unicode letter categories (Lu, Ll, Lt, Lm, Lo) and the decimal digits (Nd). Marks,
// other numbers, symbols and blanks are none of these.
#include <array>

namespace zt {

struct CodeRange {
    char32_t first, last;   // inclusive
};
// Sorted, disjoint and not touching; generated (tools/unicode_table.py).
extern const std::array<CodeRange, 692> LETTER_OR_DIGIT_RANGES;

bool is_letter_or_digit(char32_t cp);

}  // namespace zt
