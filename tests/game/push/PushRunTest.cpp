// Whole pushing contests, start to result, over many seeds and team sizes with a scripted player
// that charges and spends its power-ups.
#include <algorithm>

#include "PushFixture.h"

namespace pushtest {
namespace {

using vn::ContestSlam;

constexpr int kFrameBudget = 60 * 60 * 8;   // eight minutes of play; a contest takes well under two

struct Outcome {
    int frames = 0;
    std::array<int64_t, 6> result{};
    std::vector<int> finishes;
};

class PushRun : public PushFixture {
protected:
    Outcome play(uint64_t seed, int mine, int a, int b, int powerups, bool tutorial) {
        teamsOf(mine, a, b);
        host.tutorial = tutorial;
        vn::DataMgr::getInstance().setPowerup(powerups);
        ContestSlam& s = makeSlam(seed);
        frames(5);
        s.start(tutorial);
        int n = 0;
        for (; n < kFrameBudget && s.playing(); ++n) {
            if (n % 7 == 0) s.slamMyVuvidu();
            if (n % 500 == 250) s.pressPower();
            frame();
        }
        Outcome o;
        o.frames = n;
        frames(70);   // the finish call comes 1 s after the game over
        s.getResultData();
        if (!host.results.empty()) o.result = host.results.back();
        o.finishes = host.finishes;
        return o;
    }
};

TEST_F(PushRun, EveryContestEndsWithFairPlacesAndItsLoggedEarnings) {
    int games = 0, firsts = 0;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        const int mine = 1 + static_cast<int>(seed % 3), a = 1 + static_cast<int>((seed / 3) % 3),
                  b = 1 + static_cast<int>((seed + 1) % 3);
        const bool tutorial = seed % 5 == 0;
        SCOPED_TRACE("seed " + std::to_string(seed) + " teams " + std::to_string(mine) + std::to_string(a) +
                     std::to_string(b));
        events.clear();
        host = racetest::Host{};
        const Outcome o = play(seed, mine, a, b, static_cast<int>(seed % 4), tutorial);
        ContestSlam& s = *slam;
        ASSERT_LT(o.frames, kFrameBudget) << "the contest never ended";
        ASSERT_EQ(o.finishes.size(), 1u);
        ASSERT_EQ(host.results.size(), 1u);
        std::array<int, 3> places{static_cast<int>(o.result[0]), static_cast<int>(o.result[1]),
                                  static_cast<int>(o.result[2])};
        EXPECT_EQ(o.finishes[0], places[1]);
        firsts += places[1] == 1;
        std::sort(places.begin(), places.end());
        EXPECT_EQ(places, (std::array<int, 3>{1, 2, 3}));
        // Score, gold and rubies are exactly what the contest reported as it went.
        EXPECT_EQ(o.result[3], loggedPoints());
        EXPECT_EQ(o.result[4], 10 * count(ContestSlam::Event::Coin));
        EXPECT_EQ(o.result[5], count(ContestSlam::Event::Ruby));
        EXPECT_LE(s.totalRuby(), ContestSlam::MAX_RUBY + 1);
        if (tutorial) {
            EXPECT_EQ(s.totalRuby(), 0);
        }
        EXPECT_LE(s.usedCount(), mine);
        dropSlam();
        ++games;
    }
    EXPECT_EQ(games, 16);
    // The scripted player neither always wins nor always loses.
    EXPECT_GT(firsts, 0);
    EXPECT_LT(firsts, 16);
}

TEST_F(PushRun, TheSameSeedRunsTheSameContest) {
    const Outcome first = play(41, 3, 2, 1, 2, false);
    const double x = pusher(0).x(), y = pusher(0).y();
    dropSlam();
    host = racetest::Host{};
    const Outcome second = play(41, 3, 2, 1, 2, false);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.result, second.result);
    EXPECT_EQ(pusher(0).x(), x);
    EXPECT_EQ(pusher(0).y(), y);
}

} // namespace
} // namespace pushtest
