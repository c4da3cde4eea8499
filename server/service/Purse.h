#pragma once
// The purse snapshot: the device owns gold and feed and their production; the server keeps the
// copy the requests report, clamped to sane ranges so that no later arithmetic overflows.
#include <algorithm>
#include <cstdint>

#include "server/store/AccountRepo.h"

namespace srv {

struct Purse {
    int64_t gold = 0, feed = 0, feedStartT = 0, feedEndT = 0, makingFeed = 0, makedFeed = 0;

    static constexpr int64_t kMaxAmount = int64_t{1} << 50;  // far above any reachable purse
    static constexpr int64_t kMaxTime = int64_t{1} << 40;

    Purse clamped() const {
        auto amount = [](int64_t v) { return std::clamp<int64_t>(v, 0, kMaxAmount); };
        auto time = [](int64_t v) { return std::clamp<int64_t>(v, 0, kMaxTime); };
        return Purse{amount(gold), amount(feed), time(feedStartT), time(feedEndT), amount(makingFeed), amount(makedFeed)};
    }
    void storeInto(Account& a) const {
        const Purse c = clamped();
        a.gold = c.gold;
        a.feed = c.feed;
        a.feedStartT = c.feedStartT;
        a.feedEndT = c.feedEndT;
        a.makingFeed = c.makingFeed;
        a.makedFeed = c.makedFeed;
    }
};

// a + b without overflow, clamped to [0, Purse::kMaxAmount].
constexpr int64_t addAmount(int64_t a, int64_t b) {
    const int64_t lo = 0, hi = Purse::kMaxAmount;
    a = a < lo ? lo : (a > hi ? hi : a);
    b = b < -hi ? -hi : (b > hi ? hi : b);
    const int64_t s = a + b;  // |a|, |b| <= 2^50: no overflow
    return s < lo ? lo : (s > hi ? hi : s);
}

} // namespace srv
