#pragma once
// Arithmetic the game assumes: floor division, halves-to-even rounding, code points.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

constexpr std::int64_t floordiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
constexpr std::int64_t floormod(std::int64_t a, std::int64_t b) {
    std::int64_t r = a % b;
    if (r != 0 && ((r < 0) != (b < 0))) r += b;
    return r;
}
constexpr int floordiv(int a, int b) { return static_cast<int>(floordiv(std::int64_t(a), std::int64_t(b))); }
constexpr int floormod(int a, int b) { return static_cast<int>(floormod(std::int64_t(a), std::int64_t(b))); }
double floormod(double a, double b);
double floordiv(double a, double b);

// Halves to even (the default rounding mode).
inline double round_half_even(double x) { return std::nearbyint(x); }
// Rounded to a whole number as an int, halves to even; clamped so huge values stay defined.
int round_int(double x);
// The whole part (drops the fraction), clamped to the int range; NaN gives 0.
int trunc_int(double x);

// UTF-8: a malformed byte counts as one code point.
std::vector<char32_t> utf8_decode(std::string_view s);
std::string utf8_encode(char32_t cp);
std::string utf8_encode(const std::vector<char32_t>& cps);
std::size_t utf8_length(std::string_view s);
// First n code points of s.
std::string utf8_prefix(std::string_view s, std::size_t n);

// The parts of s between separators, empty parts kept; views into s.
std::vector<std::string_view> split(std::string_view s, char sep);

}  // namespace zt
