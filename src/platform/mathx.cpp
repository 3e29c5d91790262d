/*
 * Double-precision floor division and modulo, conversion of doubles to int with clamping, and
 * UTF-8 conversion in which each malformed byte becomes one U+FFFD. utf8_prefix counts code points
 * by the same lead-byte rule as utf8_decode, so lengths and prefixes agree. split returns views
 * into its argument, which must outlive them.
 */
#include "platform/mathx.hpp"

#include <climits>

namespace zt {

double floormod(double a, double b) {
    double r = std::fmod(a, b);
    // The remainder takes the divisor's sign: fmod(-7, 3) is -1, the signs differ, so r becomes 2.
    if (r != 0 && ((r < 0) != (b < 0))) r += b;
    return r;
}

// a - floormod(a, b) is a multiple of b; adding 0.5 before floor absorbs rounding error in the
// quotient. For -7 and 3: (-7 - 2) / 3 = -3.
double floordiv(double a, double b) { return std::floor((a - floormod(a, b)) / b + 0.5); }

static int clamp_to_int(double x) {
    if (std::isnan(x)) return 0;
    if (x >= double(INT_MAX)) return INT_MAX;
    if (x <= double(INT_MIN)) return INT_MIN;
    // Converting a double outside the int range is undefined, so both ends are checked before the
    // truncating cast.
    return int(x);
}

// nearbyint follows the current rounding mode, halves to even by default: 2.5 gives 2, 3.5 gives
// 4.
int round_int(double x) { return clamp_to_int(std::nearbyint(x)); }
int trunc_int(double x) { return clamp_to_int(x); }

std::vector<char32_t> utf8_decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Lead byte patterns 0xxxxxxx, 110xxxxx, 1110xxxx and 11110xxx give lengths 1 to 4; any
        // other byte, such as a lone continuation byte, gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Only one byte is consumed, so the next byte is read afresh as a possible lead byte: C3
        // 41 gives U+FFFD then 'A'.
        if (!ok) {  // a malformed byte stands for itself, as one code point
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(len);
    }
    return out;
}

std::string utf8_encode(char32_t cp) {
    std::string o;
    if (cp < 0x80) o += char(cp);
    else if (cp < 0x800) { o += char(0xC0 | (cp >> 6)); o += char(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) {
        o += char(0xE0 | (cp >> 12)); o += char(0x80 | ((cp >> 6) & 0x3F)); o += char(0x80 | (cp & 0x3F));
    } else {
        o += char(0xF0 | (cp >> 18)); o += char(0x80 | ((cp >> 12) & 0x3F));
        o += char(0x80 | ((cp >> 6) & 0x3F)); o += char(0x80 | (cp & 0x3F));
    }
    return o;
}

std::string utf8_encode(const std::vector<char32_t>& cps) {
    std::string o;
    for (char32_t c : cps) o += utf8_encode(c);
    return o;
}

std::size_t utf8_length(std::string_view s) { return utf8_decode(s).size(); }

std::string utf8_prefix(std::string_view s, std::size_t n) {
    // Walk code points by the same rule as decoding, keeping the original bytes.
    std::size_t i = 0, count = 0;
    while (i < s.size() && count < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) ok = false;
        // Advancing one byte on a malformed sequence matches utf8_decode, so utf8_prefix(s,
        // utf8_length(s)) returns all of s.
        i += ok ? std::size_t(len) : 1;
        ++count;
    }
    return std::string(s.substr(0, i));
}

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = s.find(sep, start);
        // The tail after the last separator is always pushed, so "a,,b" gives "a", "", "b" and ""
        // gives one empty part.
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace zt
