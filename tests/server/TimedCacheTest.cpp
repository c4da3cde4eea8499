// The short-lived copies of what the server publishes: kept for their life, gone after it, and
// bounded however many keys requests bring.
#include <gtest/gtest.h>

#include <string>

#include "server/util/TimedCache.h"

namespace {

struct FakeClock {
    using duration = std::chrono::steady_clock::duration;
    using time_point = std::chrono::time_point<FakeClock, duration>;
    static inline time_point now_{};
    static time_point now() { return now_; }
};

TEST(TimedCache, KeepsAValueForItsLifeOnly) {
    srv::TimedCache<int, std::string, FakeClock> cache(std::chrono::seconds(1));
    EXPECT_FALSE(cache.find(0));
    cache.put(0, "board");
    FakeClock::now_ += std::chrono::milliseconds(999);
    EXPECT_EQ(cache.find(0).value_or(""), "board");
    FakeClock::now_ += std::chrono::milliseconds(1);
    EXPECT_FALSE(cache.find(0));
    cache.put(0, "new board");
    EXPECT_EQ(cache.find(0).value_or(""), "new board");
    cache.clear();
    EXPECT_FALSE(cache.find(0));
}

TEST(TimedCache, AFloodOfKeysStartsItAfreshInsteadOfGrowing) {
    srv::TimedCache<double, int, FakeClock> cache(std::chrono::seconds(1));
    for (int i = 0; i < 16; ++i) cache.put(1.0 + i, i);
    EXPECT_EQ(cache.find(1.0).value_or(-1), 0);
    cache.put(1.0, 100);  // a key it holds takes no room
    EXPECT_EQ(cache.find(16.0).value_or(-1), 15);
    cache.put(99.0, 99);
    EXPECT_EQ(cache.find(99.0).value_or(-1), 99);
    EXPECT_FALSE(cache.find(1.0));
    EXPECT_FALSE(cache.find(16.0));
}

} // namespace
