// The race as the player touches it: the skeletal clock before the start, JUMP and POWER with
// their cooldowns and the pause, the race clock, the score display, and the teardown with calls
// still pending.
#include "RaceFixture.h"
#include "contest/obj/RunMap.h"
#include "engine/skeleton/SkeletonClock.h"
#include "manager/SoundMgr.h"
#include "objects/NumObj.h"

namespace racetest {
namespace {

using vn::ContestRun;

class RaceControls : public RaceFixture {
protected:
    // Returns a race that is built but not started, so each test calls start() itself. The stock
    // of power-ups is set before the race is made, because the race's counter shows it from the
    // beginning.
    ContestRun& built(int powerups) {
        teamsOf(2, 1, 1);
        vn::DataMgr::getInstance().setPowerup(powerups);
        ContestRun& r = makeRace(9);
        frame();
        return r;
    }
    // Counts over the whole log of played sounds, so a refused press shows as an unchanged number,
    // not as zero.
    int clicks(const std::string& name) const {
        const auto& p = vn::SoundMgr::getInstance().played();
        return static_cast<int>(std::count(p.begin(), p.end(), name));
    }
};

TEST_F(RaceControls, TheBuiltRaceDrivesTheSkeletalClockBeforeItsStart) {
    ContestRun& r = built(0);
    ASSERT_TRUE(r.built());
    auto ready = vn::AniMgr::getInstance().getTempFactory()->buildArmature("A_ready");
    ASSERT_NE(ready, nullptr);
    eng::Armature* a = stage.addChild(std::move(ready));
    // The test never advances this clock itself. The animation can complete only if the frames of
    // the built, unstarted race drive it.
    eng::SkeletonClock::shared().add(a);
    bool done = false;
    a->onComplete([&](eng::Armature&, const std::string&) { done = true; });
    a->gotoAndPlay("a1", 1);
    frames(150);
    EXPECT_TRUE(done);
    EXPECT_FALSE(r.moving());
    EXPECT_EQ(r.gTime(), 0);
    r.pressJump();
    EXPECT_EQ(r.jumpBtnT(), 0);
    // Runners stand on their marks, the clock shows 00 00 00 and the place picture 1st.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.runner(i)->x(), vn::RunMap::START_POS_ARR[static_cast<size_t>(i)].x);
    for (const vn::NumObj* n : r.clockCounters()) EXPECT_EQ(n->num(), 0);
    EXPECT_EQ(r.rankPicture()->currentFrame(), 3);   // English, 1st
}

TEST_F(RaceControls, JumpCooldownHidesTheOverlayAndRefusesPresses) {
    ContestRun& r = built(0);
    r.start();
    frame();
    r.pressJump();
    EXPECT_EQ(clicks(vn::SoundMgr::SOUND_CLICK), 1);
    EXPECT_EQ(r.jumpBtnT(), ContestRun::JUMP_BTN_MAX_T);
    EXPECT_TRUE(r.runner(0)->jumpFlag());
    EXPECT_EQ(r.jumpClipTop(), r.jumpButton()->face()->height());
    EXPECT_EQ(r.jumpButton()->scaleWhenDown(), 1);
    frames(60);
    // Halfway through the cooldown: no second click sounds, and the clip edge has moved from the
    // full height of the face to half of it.
    r.pressJump();
    EXPECT_EQ(clicks(vn::SoundMgr::SOUND_CLICK), 1);
    EXPECT_NEAR(r.jumpClipTop(), r.jumpButton()->face()->height() * 0.5, 1.0);
    frames(60);
    EXPECT_EQ(r.jumpBtnT(), 0);
    EXPECT_EQ(r.jumpClipTop(), 0);
    EXPECT_EQ(r.jumpButton()->tint(), 0xFFFFFFu);
    EXPECT_EQ(r.jumpButton()->scaleWhenDown(), 0.95);
    // Frozen, the runner takes no command.
    r.runner(0)->iceAct();
    // The cooldown is already over here, so only the ice can refuse this press.
    r.pressJump();
    EXPECT_EQ(clicks(vn::SoundMgr::SOUND_CLICK), 1);
}

TEST_F(RaceControls, PowerPausesOnceSpendsOnceAndCoolsDown) {
    ContestRun& r = built(150);
    EXPECT_EQ(r.powerCounter()->num(), 99);
    r.start();
    // Read right after start() with no frame between, so the test and the race measure from the
    // same moment.
    const int64_t startMs = clock.millis();
    frames(30);
    r.pressPower();
    ASSERT_TRUE(r.paused());
    EXPECT_EQ(host.powerEffs.size(), 1u);
    const int g = r.gTime();
    frames(10);
    r.pressPower();   // a second finger during the pause
    EXPECT_EQ(host.powerEffs.size(), 1u);
    EXPECT_EQ(r.gTime(), g);
    frames(20);
    EXPECT_FALSE(r.paused());
    // The power-up is spent when the pause ends, not at the press, and it comes off the real stock
    // of 150, not off the 99 shown.
    EXPECT_EQ(vn::DataMgr::getInstance().getPowerup(), 149);
    EXPECT_TRUE(r.runner(0)->getPowerOn());
    // The runner's power time starts after the pause and loses one per counted frame: 5 frames
    // later it stands at POWER_ACTIVE_T - 5.
    EXPECT_EQ(r.runner(0)->powerT(), vn::RunVuvidu::POWER_ACTIVE_T - (r.gTime() - g));
    EXPECT_GT(r.powerT(), ContestRun::POWER_MAX_T - 10);
    // The race clock shows the real time since the start, pause included.
    frame();
    const auto c = r.clockCounters();
    const int64_t t = clock.millis() - startMs;
    // About 61 frames have passed since the start, some 1016 ms, which shows as 1 second and 1
    // hundredth. Without the pause it would be less than a second.
    EXPECT_GT(t, 1000);
    EXPECT_EQ(c[1]->num(), (t / 1000) % 60);
    EXPECT_EQ(c[2]->num(), (t / 10) % 100);
    frames(ContestRun::POWER_MAX_T);
    EXPECT_FALSE(r.runner(0)->getPowerOn());
    EXPECT_EQ(r.powerT(), 0);
    EXPECT_EQ(r.powerButton()->scaleWhenDown(), 0.95);
}

TEST_F(RaceControls, TheLastPowerUpLeavesTheButtonGreyAndNoneRefusesPresses) {
    ContestRun& r = built(1);
    r.start();
    frame();
    r.pressPower();
    frames(30);
    EXPECT_EQ(vn::DataMgr::getInstance().getPowerup(), 0);
    // The cooldown has run out with frames to spare, so the grey button and its missing press
    // effect come from the empty stock alone.
    frames(ContestRun::POWER_MAX_T + 5);
    EXPECT_TRUE(r.powerButton()->desaturated());
    EXPECT_EQ(r.powerButton()->scaleWhenDown(), 1);
    r.pressPower();
    EXPECT_FALSE(r.paused());
    EXPECT_EQ(host.powerEffs.size(), 1u);
}

TEST_F(RaceControls, DestroyCancelsEveryPendingStep) {
    ContestRun& r = built(3);
    r.start();
    frames(40);
    r.pressJump();
    r.pressPower();
    r.runner(1)->iceAct();
    r.destroy();
    EXPECT_TRUE(r.destroyed());
    frames(300);   // power pause, ice, landing, arrow fade, box hides: none may run now
    // The stock is still 3 because the race was destroyed inside the pause, before the step that
    // spends the power-up.
    EXPECT_EQ(vn::DataMgr::getInstance().getPowerup(), 3);
    EXPECT_TRUE(host.finishes.empty());
    EXPECT_EQ(r.numChildren(), 0u);
}

TEST_F(RaceControls, GameOverCallsFinishStartOneSecondLaterAndNotAfterDestroy) {
    teamsOf(1, 1, 1);
    ContestRun& r = makeRace(4);
    frame();
    r.start();
    int n = 0;
    // Jump is pressed in every frame; presses during the cooldown are simply refused. The limit of
    // 12000 frames keeps a race that never ends from hanging the test.
    while (r.playing() && n++ < 12000) {
        r.pressJump();
        frame();
    }
    ASSERT_FALSE(r.playing());
    const auto c = r.clockCounters();
    // Minutes, seconds and hundredths joined into hundredths: 1, 2 and 3 give 6000 + 200 + 3 =
    // 6203. The array holds pointers, so the same sum later reads the current digits.
    const int64_t shown = c[0]->num() * 6000 + c[1]->num() * 100 + c[2]->num();
    frames(50);
    EXPECT_TRUE(host.finishes.empty());
    // The clock stands still after the game over.
    EXPECT_EQ(c[0]->num() * 6000 + c[1]->num() * 100 + c[2]->num(), shown);
    // 50 and 15 frames lie on either side of the 60 that make one second.
    frames(15);
    ASSERT_EQ(host.finishes.size(), 1u);
    r.getResultData();
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_EQ(host.results[0][1], host.finishes[0]);
    // The display keeps the last six digits: a score of 1234567 would show 234567.
    EXPECT_EQ(r.scoreCounter()->num(), r.score() % 1000000);
}

} // namespace
} // namespace racetest
