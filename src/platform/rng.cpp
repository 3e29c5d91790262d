/*
 * Implements the generator declared in rng.hpp. seed spreads one 64-bit value over the four state
 * words through splitmix64, and next advances that state and returns scrambled bits. Every other
 * draw here (uniform, below, randint, getrandbits, weighted_index) is built only on next.
 * flavour_rng is one shared instance, seeded on first use, while fresh_seed reads random_device
 * alone.
 */
#include "platform/rng.hpp"

#include <chrono>
#include <random>

namespace zt {

// Advances state in place by a fixed step and mixes the result, so repeated calls on one state
// give a sequence; seed calls it once per state word.
std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Rng::Rng(std::uint64_t seed_value) { seed(seed_value); }

void Rng::seed(std::uint64_t s) {
    std::uint64_t st = s;
    for (auto& w : s_) w = splitmix64(st);
}

static inline std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t Rng::next() {
    // The output is taken from s_[1] before the state changes below, so the order of these lines
    // fixes the sequence a seed gives.
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

// The top 53 bits times 2^-53 give a multiple of 2^-53 from 0 up to just below 1, never 1 itself.
double Rng::uniform() { return double(next() >> 11) * 0x1p-53; }

double Rng::uniform(double a, double b) { return a + (b - a) * uniform(); }

std::uint64_t Rng::below(std::uint64_t n) {
    if (n == 0) throw std::invalid_argument("below(0)");
    // In unsigned arithmetic 0 - n is 2^64 - n, so this is 2^64 mod n; for n = 3 that is 1, and
    // rejecting x = 0 leaves a count of values divisible by 3.
    const std::uint64_t threshold = (0 - n) % n;  // rejects the short last block
    for (;;) {
        std::uint64_t x = next();
        if (x >= threshold) return x % n;
    }
}

std::int64_t Rng::randint(std::int64_t a, std::int64_t b) {
    if (b < a) throw std::invalid_argument("randint with an empty range");
    // Computed unsigned so mixed signs work: a = -5, b = 5 gives 11.
    std::uint64_t span = std::uint64_t(b) - std::uint64_t(a) + 1;
    if (span == 0) return std::int64_t(next());  // the whole 64-bit range
    return std::int64_t(std::uint64_t(a) + below(span));
}

std::uint64_t Rng::getrandbits(int k) {
    if (k < 0 || k > 64) throw std::invalid_argument("getrandbits takes 0 to 64 bits");
    if (k == 0) return 0;
    // Keeps the top k bits of one draw.
    return next() >> (64 - k);
}

std::size_t Rng::weighted_index(const std::vector<std::int64_t>& weights) {
    std::int64_t total = 0;
    for (auto w : weights) {
        if (w < 0) throw std::invalid_argument("negative weight");
        total += w;
    }
    if (total <= 0) throw std::invalid_argument("weights sum to zero");
    // Weights {2, 0, 3}: total 5; t of 0 or 1 stops at index 0, and t of 2 to 4 stops at index 2,
    // because a zero weight leaves run unchanged.
    std::int64_t t = std::int64_t(below(std::uint64_t(total)));
    std::int64_t run = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        run += weights[i];
        if (run > t) return i;
    }
    return weights.size() - 1;  // not reached
}

// The lambda runs once, on the first call.
Rng& flavour_rng() {
    static Rng r([] {
        std::random_device rd;
        std::uint64_t s = (std::uint64_t(rd()) << 32) ^ rd();
        return s ^ std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    }());
    return r;
}

std::uint64_t fresh_seed() {
    std::random_device rd;
    const std::uint64_t hi = rd();
    const std::uint64_t lo = rd();
    return (hi << 32) ^ lo;
}

}  // namespace zt
