#include "platform/unicode.hpp"

#include <algorithm>

namespace zt {

bool is_letter_or_digit(char32_t cp) {
    // The first range that ends at or after cp holds it when it also starts at or before.
    auto it = std::lower_bound(LETTER_OR_DIGIT_RANGES.begin(), LETTER_OR_DIGIT_RANGES.end(), cp,
                               [](const CodeRange& r, char32_t c) { return r.last < c; });
    return it != LETTER_OR_DIGIT_RANGES.end() && it->first <= cp;
}

const LatinLetter* latin_letter(char32_t cp) {
    auto it = std::lower_bound(LATIN_LETTERS.begin(), LATIN_LETTERS.end(), cp,
                               [](const LatinLetter& l, char32_t c) { return l.cp < c; });
    return it != LATIN_LETTERS.end() && it->cp == cp ? &*it : nullptr;
}

}  // namespace zt
