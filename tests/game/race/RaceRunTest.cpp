// Whole races, start to result, over many seeds and team sizes with a scripted player that jumps
// and uses its power-ups.
#include <algorithm>
#include <map>

#include "RaceFixture.h"
#include "contest/RunRules.h"
#include "contest/obj/RunItem.h"
#include "contest/obj/RunMap.h"

namespace racetest {
namespace {

using vn::ContestRun;

constexpr int kFrameBudget = 12000;   // 200 s of race; a race takes well under a minute

struct Outcome {
    int frames = 0;
    std::array<int64_t, 6> result{};
    std::vector<int> finishes;
    double x0 = 0, y0 = 0;
    int track = 0;
    int64_t raceMs = 0;   // from the start to the game over, on the race clock
};

class RaceRun : public RaceFixture {
protected:
    // Runs one race with a player who jumps whenever it can and spends its power-ups, or, idle,
    // touches nothing.
    Outcome play(uint64_t seed, int mine, int a, int b, int powerups, bool idle = false) {
        teamsOf(mine, a, b);
        vn::DataMgr::getInstance().setPowerup(powerups);
        ContestRun& r = makeRace(seed);
        frames(5);
        r.start(false);
        const int64_t startMs = clock.millis();
        int n = 0;
        for (; n < kFrameBudget && r.playing(); ++n) {
            if (!idle && n % 3 == 0) r.pressJump();
            if (!idle && n % 200 == 100) r.pressPower();
            frame();
        }
        Outcome o;
        o.raceMs = clock.millis() - startMs;
        o.frames = n;
        o.track = r.map()->trackNum();
        frames(70);   // the finish call comes 1 s after the game over
        r.getResultData();
        if (!host.results.empty()) o.result = host.results.back();
        o.finishes = host.finishes;
        o.x0 = r.runner(0)->x();
        o.y0 = r.runner(0)->y();
        return o;
    }
};

TEST_F(RaceRun, EveryRaceEndsWithFairPlacesAndItsLoggedEarnings) {
    int races = 0, thirds = 0;
    std::map<int, int> tracks;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const int mine = 1 + static_cast<int>(seed % 3), a = 1 + static_cast<int>((seed / 3) % 3), b = 1 + static_cast<int>((seed + 1) % 3);
        SCOPED_TRACE("seed " + std::to_string(seed) + " teams " + std::to_string(mine) + std::to_string(a) + std::to_string(b));
        log.clear();
        host = Host{};
        const Outcome o = play(seed, mine, a, b, static_cast<int>(seed % 4), seed % 3 == 0);
        ContestRun& r = *race;
        ++tracks[o.track];
        ASSERT_LT(o.frames, kFrameBudget) << "the race never ended";
        ASSERT_EQ(o.finishes.size(), 1u);
        ASSERT_EQ(host.results.size(), 1u);
        std::array<int, 3> places{static_cast<int>(o.result[0]), static_cast<int>(o.result[1]), static_cast<int>(o.result[2])};
        EXPECT_EQ(o.finishes[0], places[1]);
        std::sort(places.begin(), places.end());
        EXPECT_EQ(places, (std::array<int, 3>{1, 2, 3}));

        int64_t score = 0, gold = 0, ruby = 0;
        for (const auto& e : log) {
            switch (e.event) {
            case ContestRun::Event::Coin:
                score += e.powered ? 40 : 20;
                gold += vn::runrules::coinGold(r.avgLv());
                break;
            case ContestRun::Event::Ruby:
                score += e.powered ? 40 : 20;
                ++ruby;
                break;
            case ContestRun::Event::Box: score += 300; break;
            case ContestRun::Event::Smash: score += 500; break;
            case ContestRun::Event::Relay: score += 1000; break;
            case ContestRun::Event::TimeBonus: break;   // by the rule below, not by what was logged
            }
        }
        // The time bonus goes to a 1st or 2nd place only, by the time from the start.
        const bool third = o.result[1] == 3;
        thirds += third;
        score += third ? 0 : vn::runrules::timeBonus(o.raceMs);
        EXPECT_EQ(o.result[3], score);
        EXPECT_EQ(o.result[4], gold);
        EXPECT_EQ(o.result[5], ruby);
        EXPECT_LE(r.totalRuby(), ContestRun::MAX_RUBY + 1);
        const int sizes[3] = {mine, a, b};
        for (int t = 0; t < 3; ++t) {
            const bool reachedGoal = std::find(r.rankList().begin(), r.rankList().end(), r.runner(t)) == r.rankList().end();
            if (reachedGoal) {
                EXPECT_EQ(r.relays(t), sizes[t] - 1) << "team " << t;
            }
        }
        race->destroy();
        stage.removeChildren(true);
        eng::DisplayObject::flushDisposed();
        race = nullptr;
        ++races;
    }
    EXPECT_EQ(races, 12);
    EXPECT_GE(tracks.size(), 2u);
    EXPECT_GT(thirds, 0) << "no race of these seeds ends 3rd";
    EXPECT_LT(thirds, races) << "no race of these seeds ends 1st or 2nd";
}

TEST_F(RaceRun, TheSameSeedRunsTheSameRace) {
    const Outcome first = play(77, 3, 2, 1, 2);
    race->destroy();
    stage.removeChildren(true);
    eng::DisplayObject::flushDisposed();
    host = Host{};
    const Outcome second = play(77, 3, 2, 1, 2);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.result, second.result);
    EXPECT_EQ(first.x0, second.x0);
    EXPECT_EQ(first.y0, second.y0);
}

} // namespace
} // namespace racetest
