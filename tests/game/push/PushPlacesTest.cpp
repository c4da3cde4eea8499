// Places, knock-out points and re-entries of the pushing contest, scripted by putting pushers
// outside the arena: each step throws out the named teams in one frame, then waits for the
// re-entries to land while the others stand still.
#include <set>

#include "PushFixture.h"

namespace pushtest {
namespace {

using vn::ContestSlam;

constexpr double kSpots[3][2] = {{0, -100}, {-110, 80}, {110, 80}};

class PushPlaces : public PushFixture {
protected:
    void startWith(int mine, int a, int b) {
        teamsOf(mine, a, b);
        makeSlam(7);
        frame();
        slam->start(false);
        hold();
    }
    // Every pusher in play back on its spot, at rest.
    void hold() {
        for (int t = 0; t < 3; ++t)
            if (pusher(t).moveFlag()) place(pusher(t), kSpots[t][0], kSpots[t][1]);
    }
    void waitHeld(int n) {
        for (int i = 0; i < n; ++i) {
            hold();
            frame();
        }
    }
    void throwOut(const std::set<int>& teams) {
        hold();
        for (int t : teams) place(pusher(t), kSpots[t][0], 400);
        frame();
    }
};

TEST_F(PushPlaces, PlacesFollowTheOrderOfElimination) {
    struct Case {
        const char* name;
        int mine, a, b;
        std::vector<std::set<int>> steps;
        int placeA, myPlace, placeB;
        int64_t score;
    };
    const Case cases[] = {
        {"the player's only animal first, both rivals with two", 1, 2, 2, {{0}}, 1, 3, 2, 0},
        {"the player first, team A with fewer left", 1, 1, 2, {{0}}, 2, 3, 1, 0},
        {"team A out, then the player's last", 1, 1, 2, {{1}, {0}}, 3, 2, 1, 0},
        {"team B out, then the player's last", 1, 2, 1, {{2}, {0}}, 1, 2, 3, 0},
        {"both rivals out, the player on the first of three", 3, 1, 1, {{1}, {2}}, 3, 1, 2, 1000},
        {"the last of A and B in one frame", 1, 1, 1, {{1, 2}}, 3, 1, 2, 0},
        {"the player's last and team A's last in one frame", 1, 1, 1, {{0, 1}}, 1, 3, 2, 0},
        {"a re-entry, then both rivals out", 2, 1, 1, {{0}, {1, 2}}, 3, 1, 2, 0},
        {"rivals re-enter before they are out", 1, 2, 2, {{1}, {2}, {1}, {2}}, 3, 1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host = racetest::Host{};
        events.clear();
        startWith(c.mine, c.a, c.b);
        for (const auto& step : c.steps) {
            ASSERT_TRUE(slam->playing());
            throwOut(step);
            waitHeld(60);
        }
        EXPECT_FALSE(slam->playing());
        frames(70);
        ASSERT_EQ(host.finishes.size(), 1u);
        EXPECT_EQ(host.finishes[0], c.myPlace);
        slam->getResultData();
        ASSERT_EQ(host.results.size(), 1u);
        const auto& r = host.results[0];
        EXPECT_EQ(r[0], c.placeA);
        EXPECT_EQ(r[1], c.myPlace);
        EXPECT_EQ(r[2], c.placeB);
        EXPECT_EQ(r[3], c.score);
        dropSlam();
    }
}

TEST_F(PushPlaces, TheGameOverTakesNoLaterFallInTheSameFrame) {
    startWith(1, 1, 1);
    throwOut({0, 1});
    EXPECT_EQ(slam->teamSize(0), 0u);
    EXPECT_EQ(slam->teamSize(1), 1u);   // team A's fall never counted
    EXPECT_FALSE(slam->playing());
}

TEST_F(PushPlaces, KnockOutsPayTheLastContactAcrossReentries) {
    startWith(1, 2, 1);
    pusher(1).setCmc(&pusher(0));   // a touch long ago
    throwOut({1});
    EXPECT_EQ(slam->score(), 1000);
    waitHeld(60);
    ASSERT_TRUE(pusher(1).moveFlag());
    // Still the player's knock-out after the re-entry, worth more in power mode.
    pusher(0).powerOn();
    throwOut({1});
    EXPECT_EQ(slam->score(), 2500);
    // A rival last touched by the other rival pays nothing.
    pusher(2).setCmc(&pusher(1));
    throwOut({2});
    EXPECT_EQ(slam->score(), 2500);
    EXPECT_FALSE(slam->playing());
}

TEST_F(PushPlaces, AReentryPendingAtTheEndCountsAsNeverEnteredAndStillDropsIn) {
    startWith(2, 1, 1);
    throwOut({0, 1, 2});
    EXPECT_FALSE(slam->playing());
    EXPECT_EQ(slam->score(), 500);
    EXPECT_TRUE(slam->reentryPending(0));
    EXPECT_EQ(slam->usedCount(), 1);
    frames(60);
    EXPECT_EQ(slam->usedCount(), 2);
    EXPECT_EQ(pusher(0).aniType(), "run");
    EXPECT_EQ(slam->score(), 500);
}

TEST_F(PushPlaces, AReentryTakesASpotClearOfTheOthersOrTheCentre) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        startWith(2, 1, 1);
        rnd.reseed(seed);
        throwOut({0});
        // 0.6 s later the next animal is at its spot; the rivals stand still meanwhile.
        for (int i = 0; i < 60 && slam->usedCount() < 2; ++i) waitHeld(1);
        ASSERT_EQ(slam->usedCount(), 2);
        const vn::SlamVuvidu& me = pusher(0);
        EXPECT_FALSE(me.moveFlag());
        for (int t = 1; t < 3; ++t)
            EXPECT_GE(std::hypot(me.x() - pusher(t).x(), me.y() - pusher(t).y()), ContestSlam::MIN_REENTRY_GAP - 1);
        dropSlam();
    }
    // Both rivals crowd every candidate: the centre.
    startWith(2, 1, 1);
    throwOut({0});
    for (int i = 0; i < 37; ++i) {
        place(pusher(1), -40, 0);
        place(pusher(2), 40, 10);
        frame();
    }
    EXPECT_EQ(pusher(0).x(), 0);
    EXPECT_EQ(pusher(0).y(), 0);
}

TEST_F(PushPlaces, TapsOnlyCountWhileThePlayersPusherIsInPlay) {
    vn::DataMgr::getInstance().setPowerup(150);
    startWith(2, 1, 1);
    EXPECT_EQ(slam->powerCounter()->num(), 99);
    throwOut({0});
    slam->slamMyVuvidu();
    slam->pressPower();
    EXPECT_EQ(slam->slamT(), 0);
    EXPECT_TRUE(host.powerEffs.empty());
    EXPECT_FALSE(slam->paused());
}

TEST_F(PushPlaces, ThePowerPauseStopsTheGameClockAndASecondTapInItSpendsAnother) {
    vn::DataMgr::getInstance().setPowerup(3);
    startWith(1, 1, 1);
    frames(5);
    const int g = slam->gTime();
    slam->pressPower();
    EXPECT_TRUE(slam->paused());
    ASSERT_EQ(host.powerEffs.size(), 1u);
    waitHeld(10);
    EXPECT_EQ(slam->gTime(), g);   // paused frames are not counted
    // A touch already on the button under the veil: accepted, the cooldown has not started.
    slam->pressPower();
    EXPECT_EQ(host.powerEffs.size(), 2u);
    waitHeld(40);
    EXPECT_FALSE(slam->paused());
    EXPECT_GT(slam->gTime(), g);
    EXPECT_EQ(vn::DataMgr::getInstance().getPowerup(), 1);
    EXPECT_TRUE(pusher(0).getPowerOn());
    EXPECT_GT(slam->powerT(), ContestSlam::POWER_MAX_T - 40);   // restarted by the second use
    EXPECT_EQ(slam->powerCounter()->num(), 1);
}

} // namespace
} // namespace pushtest
