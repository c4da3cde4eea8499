/*
 * Expands a seed into four state words that nextU64 advances, and derives doubles and ranged
 * integers from that one stream, so an extra draw shifts the results of later ones.
 */
#include "engine/core/Random.h"

namespace eng {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

Random g_default;
Random* g_current = &g_default;
} // namespace

void Random::reseed(uint64_t seed) {
    for (auto& s : s_) s = splitmix(seed);
}

uint64_t Random::nextU64() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53, never 1.
double Random::nextDouble() { return static_cast<double>(nextU64() >> 11) * 0x1.0p-53; }

int64_t Random::nextInt(int64_t lo, int64_t hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    if (span == 0) return static_cast<int64_t>(nextU64());
    // Rejection keeps the draw unbiased.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // With a span of 6, UINT64_MAX % 6 is 3, so the top 4 values are redrawn and the rest split
    // evenly over the 6 remainders.
    uint64_t v;
    do { v = nextU64(); } while (v >= limit);
    return lo + static_cast<int64_t>(v % span);
}

Random& Random::global() { return *g_current; }
void Random::setGlobal(Random* r) { g_current = r ? r : &g_default; }

} // namespace eng
