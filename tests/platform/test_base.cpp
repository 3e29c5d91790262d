/*
 * Unit tests for the platform layer's seeded random generator, floor division and modulo,
 * half-even rounding, UTF-8 helpers, environment and file helpers, and PNG round trips. Each test
 * builds its own state. The file and PNG tests share only the scratch helper, which empties and
 * recreates a folder under ZT_TEST_TMP so a rerun starts clean. The Rng tests pin exact draws for
 * fixed seeds, so within a test the order of calls matters as much as the seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "platform/files.hpp"
#include "platform/mathx.hpp"
#include "platform/png.hpp"
#include "platform/rng.hpp"

using namespace zt;

// Every call advances the same engine, so the order of next, below, randint, uniform and shuffle
// is part of these expectations: adding or reordering one call shifts every later value.
TEST(Rng, GoldenValuesFreezeTheEngine) {
    // Changing the engine or any draw breaks saved Wilds layouts: these must never move.
    Rng r(12345);
    EXPECT_EQ(r.next(), 0xbe6a36374160d49bull);
    EXPECT_EQ(r.next(), 0x214aaa0637a688c6ull);
    Rng d(42);
    std::vector<std::uint64_t> got;
    for (int i = 0; i < 5; ++i) got.push_back(d.below(10));
    EXPECT_EQ(got, (std::vector<std::uint64_t>{2, 2, 9, 3, 6}));
    EXPECT_EQ(d.randint(-5, 994), 579);
    EXPECT_DOUBLE_EQ(d.uniform(), 0.7192585778779156);
    std::vector<int> v = {0, 1, 2, 3, 4, 5};
    d.shuffle(v);
    EXPECT_EQ(v, (std::vector<int>{0, 2, 4, 1, 5, 3}));
}

TEST(Rng, SameSeedSameDraws) {
    Rng a(7), b(7), c(8);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next(), b.next());
    // A fresh Rng(7) gives seed 7's first draw; a and b have already moved on after the loop, so
    // they are not used here.
    EXPECT_NE(Rng(7).next(), c.next());
}

TEST(Rng, DrawsStayInRange) {
    Rng r(1);
    for (int i = 0; i < 5000; ++i) {
        EXPECT_LT(r.below(7), 7u);
        auto v = r.randint(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
        double u = r.uniform();
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
        EXPECT_LT(r.getrandbits(5), 32u);
    }
    // Zero bits yields 0, below(0) has no valid result and throws, and a one-value range returns
    // that value.
    EXPECT_EQ(r.getrandbits(0), 0u);
    EXPECT_THROW(r.below(0), std::invalid_argument);
    EXPECT_EQ(r.randint(4, 4), 4);
}

TEST(Rng, ShuffleSampleWeighted) {
    Rng r(99);
    std::vector<int> v(20);
    std::iota(v.begin(), v.end(), 0);
    auto w = v;
    r.shuffle(w);
    EXPECT_TRUE(std::is_permutation(v.begin(), v.end(), w.begin()));
    // The set size proves the 8 drawn elements are distinct; asking for more than the 20 available
    // throws out_of_range.
    auto s = r.sample(v, 8);
    EXPECT_EQ(std::set<int>(s.begin(), s.end()).size(), 8u);
    EXPECT_THROW(r.sample(v, 21), std::out_of_range);
    for (int i = 0; i < 2000; ++i) {
        // Zero weights are never picked, so only indices 1 and 3 may come back; all-zero weights
        // throw.
        auto k = r.weighted_index({0, 3, 0, 1, 0});
        EXPECT_TRUE(k == 1 || k == 3);
    }
    EXPECT_THROW(r.weighted_index({0, 0}), std::invalid_argument);
}

TEST(Math, FloorDivisionTable) {
    struct Case { int a, b, q, m; };
    // Quotients round toward negative infinity and the remainder takes the divisor's sign: -7/3 is
    // -3 with remainder 2, since -3*3+2 = -7, while 7/-3 is -3 with remainder -2, and -1 mod 24
    // wraps to 23.
    const Case cases[] = {{7, 3, 2, 1}, {-7, 3, -3, 2}, {7, -3, -3, -2}, {-7, -3, 2, -1},
                          {6, 3, 2, 0}, {-6, 3, -2, 0}, {0, 5, 0, 0},   {-1, 24, -1, 23}};
    for (auto c : cases) {
        EXPECT_EQ(floordiv(c.a, c.b), c.q) << c.a << "/" << c.b;
        EXPECT_EQ(floormod(c.a, c.b), c.m) << c.a << "%" << c.b;
    }
    // -40.5 floor-divided by 8 is -6, so -40.5 + 48 = 7.5; 5.5 / -2.0 floors to -3, so 5.5 - 6 =
    // -0.5.
    EXPECT_DOUBLE_EQ(floormod(-40.5, 8.0), 7.5);
    EXPECT_DOUBLE_EQ(floormod(5.5, -2.0), -0.5);
    EXPECT_DOUBLE_EQ(floordiv(-7.0, 2.0), -4.0);
}

TEST(Math, RoundHalfEvenAndTruncation) {
    // Ties go to the even neighbour, so 0.5 and 2.5 round down while 1.5 rounds up; -0.0 equals
    // 0.0 under EXPECT_EQ, so the sign of zero is not checked.
    EXPECT_EQ(round_half_even(0.5), 0.0);
    EXPECT_EQ(round_half_even(1.5), 2.0);
    EXPECT_EQ(round_half_even(2.5), 2.0);
    EXPECT_EQ(round_half_even(-0.5), -0.0);
    EXPECT_EQ(round_int(2.5), 2);
    EXPECT_EQ(trunc_int(-2.7), -2);
    // Truncation saturates at INT_MAX for values beyond the int range, and NaN gives 0.
    EXPECT_EQ(trunc_int(1e300), 2147483647);
    EXPECT_EQ(trunc_int(std::nan("")), 0);
}

TEST(Math, Utf8CodePoints) {
    // The code points take 1, 2, 1, 3 and 4 bytes, so 11 bytes hold 5 code points.
    const std::string s = "K\xC3\xA9n\xE2\x82\xAC\xF0\x9F\x98\x80";  // K é n € 😀
    EXPECT_EQ(utf8_length(s), 5u);
    EXPECT_EQ(utf8_decode(s)[1], U'\u00e9');
    EXPECT_EQ(utf8_encode(utf8_decode(s)), s);
    // The prefix counts code points, not bytes: two code points take three bytes here.
    EXPECT_EQ(utf8_prefix(s, 2), "K\xC3\xA9");
    EXPECT_EQ(utf8_length("\xC3"), 1u);          // a lone lead byte is one code point
    // A stray continuation byte also counts as one code point, and a prefix longer than the string
    // returns it whole, even when it ends mid-sequence.
    EXPECT_EQ(utf8_length("a\x80z"), 3u);
    EXPECT_EQ(utf8_prefix("\xC3", 5), "\xC3");
}

namespace {
// Gives each test an empty folder: leftovers from an earlier run are removed first, so checks such
// as the absent .tmp file see only this run's writes.
std::string scratch(const std::string& name) {
    // Only an unset variable falls back to the /tmp path; a set but empty value is used as given,
    // since env_var tells the two apart.
    std::string base = env_var("ZT_TEST_TMP").value_or("/tmp/zt_test_tmp");
    std::string dir = join_path(base, name);
    remove_tree(dir);
    make_dirs(dir);
    return dir;
}
}  // namespace

TEST(Files, EnvironmentTellsUnsetFromEmpty) {
    ::setenv("ZT_EMPTY_VAR", "", 1);
    ::unsetenv("ZT_UNSET_VAR");
    // An empty value comes back as an empty string, not as nullopt.
    EXPECT_EQ(env_var("ZT_EMPTY_VAR"), std::optional<std::string>(""));
    EXPECT_FALSE(env_var("ZT_UNSET_VAR").has_value());
    EXPECT_FALSE(home_dir().empty());
}

TEST(Files, AtomicWriteReplacesAndSurvivesFailure) {
    std::string dir = scratch("atomic");
    std::string f = join_path(dir, "save.json");
    ASSERT_TRUE(write_file_atomic(f, "one"));
    ASSERT_TRUE(write_file_atomic(f, "two"));
    EXPECT_EQ(read_file(f), std::optional<std::string>("two"));
    EXPECT_FALSE(file_exists(f + ".tmp"));
    // Missing parent folder: fails, nothing appears.
    EXPECT_FALSE(write_file_atomic(join_path(dir, "nope/save.json"), "x"));
    // The target is a folder: fails and the folder stays.
    std::string folder = join_path(dir, "folder");
    make_dirs(folder);
    EXPECT_FALSE(write_file_atomic(folder, "x"));
    EXPECT_TRUE(dir_exists(folder));
    EXPECT_FALSE(file_exists(folder + ".tmp"));
    // The temporary name blocked by a folder: the old file is untouched.
    make_dirs(f + ".tmp");
    EXPECT_FALSE(write_file_atomic(f, "three"));
    EXPECT_EQ(read_file(f), std::optional<std::string>("two"));
}

TEST(Files, TempDirsAreNew) {
    // Two calls with the same prefix must give distinct existing folders whose names contain the
    // prefix.
    auto a = make_temp_dir("zentorra_test_");
    auto b = make_temp_dir("zentorra_test_");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(dir_exists(*a));
    EXPECT_NE(a->find("zentorra_test_"), std::string::npos);
}

TEST(Png, RoundTrip) {
    // One opaque and one translucent pixel check that all four channels survive writing and
    // reading back.
    Surface s(3, 2, true);
    s.set(0, 0, Color(255, 0, 0, 255));
    s.set(2, 1, Color(10, 20, 30, 40));
    const std::string dir = scratch("png");
    std::string f = join_path(dir, "t.png");
    ASSERT_TRUE(write_png(s, f));
    auto back = read_png(f);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
    EXPECT_FALSE(read_png(join_path(dir, "missing.png")).has_value());
    // Plain text under a .png name must read as nullopt.
    ASSERT_TRUE(write_file_atomic(f, "not a png"));
    EXPECT_FALSE(read_png(f).has_value());
}

TEST(Math, SplitKeepsEmptyParts) {
    using V = std::vector<std::string_view>;
    // Empty fields before, between and after separators are kept: empty input yields one empty
    // part and a lone separator yields two.
    EXPECT_EQ(split("a:b::c", ':'), (V{"a", "b", "", "c"}));
    EXPECT_EQ(split("", ':'), (V{""}));
    EXPECT_EQ(split(":", ':'), (V{"", ""}));
}
