#pragma once
// The one random source of the engine and game: xoshiro256** seeded by splitmix64.
// Same seed, same numbers on every standard library (no std distributions).
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed1234abcdULL) { reseed(seed); }
    void reseed(uint64_t seed);

    uint64_t nextU64();
    uint32_t nextU32() { return static_cast<uint32_t>(nextU64() >> 32); }
    // Uniform in [0, 1).
    double nextDouble();
    // Uniform integer in [lo, hi] (inclusive); lo when hi < lo.
    int64_t nextInt(int64_t lo, int64_t hi);
    // Uniform real in [lo, hi).
    double nextRange(double lo, double hi) { return lo + (hi - lo) * nextDouble(); }

    // The process-wide source; tests reseed it or swap in their own through setGlobal.
    static Random& global();
    static void setGlobal(Random* r);

private:
    uint64_t s_[4]{};
};

} // namespace eng
