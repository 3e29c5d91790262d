#pragma once
// The one random generator of the program: xoshiro256** seeded through SplitMix64,
// with draws of our own so a seed gives the same numbers on every machine.
// Never make two draws inside one expression: argument order is unspecified.
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zt {

class Rng {
public:
    explicit Rng(std::uint64_t seed);
    virtual ~Rng() = default;

    void seed(std::uint64_t s);
    // Raw 64 random bits; tests may override to script draws.
    virtual std::uint64_t next();

    double uniform();                       // [0, 1)
    double uniform(double a, double b);     // a + (b - a) * uniform()
    std::uint64_t below(std::uint64_t n);   // [0, n), n > 0
    std::int64_t randint(std::int64_t a, std::int64_t b);   // [a, b] inclusive
    std::uint64_t getrandbits(int k);       // 0 <= k <= 64
    bool chance(double p) { return uniform() < p; }

    template <class T> const T& choice(const std::vector<T>& v) {
        if (v.empty()) throw std::out_of_range("choice from an empty list");
        return v[static_cast<std::size_t>(below(v.size()))];
    }
    // Index by whole-number weights; a zero weight is never picked.
    std::size_t weighted_index(const std::vector<std::int64_t>& weights);
    template <class T> const T& weighted(const std::vector<T>& v, const std::vector<std::int64_t>& w) {
        return v.at(weighted_index(w));
    }
    // k distinct elements in draw order (partial Fisher-Yates on a copy).
    template <class T> std::vector<T> sample(const std::vector<T>& v, std::size_t k) {
        if (k > v.size()) throw std::out_of_range("sample larger than population");
        std::vector<T> pool = v;
        for (std::size_t i = 0; i < k; ++i) {
            std::size_t j = i + static_cast<std::size_t>(below(pool.size() - i));
            std::swap(pool[i], pool[j]);
        }
        pool.resize(k);
        return pool;
    }
    template <class T> void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(below(i));
            std::swap(v[i - 1], v[j]);
        }
    }

private:
    std::uint64_t s_[4]{};
};

std::uint64_t splitmix64(std::uint64_t& state);

// The process-wide unseeded generator for flavour.
Rng& flavour_rng();

// A seed of its own for a fresh unseeded generator, not drawn from flavour_rng.
std::uint64_t fresh_seed();

}  // namespace zt
