#pragma once
// The purse snapshot (common/WireVocab.h): the device owns gold and feed and their production;
// the server keeps the copy the requests report, clamped to sane ranges so that no later
// arithmetic overflows.
#include <algorithm>
#include <cstdint>

#include "common/WireVocab.h"
#include "server/store/AccountRepo.h"

namespace srv {

using Purse = vn::wire::PurseSnapshot;

inline constexpr int64_t kMaxPurseAmount = int64_t{1} << 50;  // far above any reachable purse
inline constexpr int64_t kMaxPurseTime = int64_t{1} << 40;

inline Purse clampedPurse(const Purse& p) {
    auto amount = [](int64_t v) { return std::clamp<int64_t>(v, 0, kMaxPurseAmount); };
    auto time = [](int64_t v) { return std::clamp<int64_t>(v, 0, kMaxPurseTime); };
    return Purse{amount(p.gold), amount(p.feed), time(p.feedStartT), time(p.feedEndT), amount(p.makingFeed),
                 amount(p.makedFeed)};
}

inline void storePurse(const Purse& p, Account& a) {
    const Purse c = clampedPurse(p);
    a.gold = c.gold;
    a.feed = c.feed;
    a.feedStartT = c.feedStartT;
    a.feedEndT = c.feedEndT;
    a.makingFeed = c.makingFeed;
    a.makedFeed = c.makedFeed;
}

// a + b without overflow, clamped to [0, kMaxPurseAmount].
constexpr int64_t addAmount(int64_t a, int64_t b) {
    const int64_t lo = 0, hi = kMaxPurseAmount;
    a = a < lo ? lo : (a > hi ? hi : a);
    b = b < -hi ? -hi : (b > hi ? hi : b);
    const int64_t s = a + b;  // |a|, |b| <= 2^50: no overflow
    return s < lo ? lo : (s > hi ? hi : s);
}

} // namespace srv
