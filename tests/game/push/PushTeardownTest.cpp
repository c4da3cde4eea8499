// Destroying the pushing contest while its delayed steps are pending: the box effects, the
// stamina gate, a re-entry and its entry into play, the arrow fade, the box activation, the
// power-up pause and the finish call. None may run on the destroyed game (the sanitizer tree
// runs these too).
#include "PushFixture.h"

namespace pushtest {
namespace {

using vn::ContestSlam;

class PushTeardown : public PushFixture {
protected:
    void startWith(int mine, int a, int b) {
        teamsOf(mine, a, b);
        vn::DataMgr::getInstance().setPowerup(3);
        makeSlam(21);
        frame();
        slam->start(false);
    }
    // Destroyed, off the stage and freed; then time runs on.
    void tearDownAndRun() {
        slam->destroy();
        slam->destroy();
        stage.removeChildren(true);
        eng::DisplayObject::flushDisposed();
        slam = nullptr;
        frames(400);
        EXPECT_TRUE(host.finishes.empty());
    }
};

TEST_F(PushTeardown, PendingStepsOfPushersAndTheGameDieWithIt) {
    struct Case {
        const char* name;
        int framesAfter;   // frames between setting up and destroying
    };
    for (const Case c : {Case{"at once", 0}, Case{"re-entry landed, entry into play pending", 40},
                         Case{"in play again", 60}}) {
        SCOPED_TRACE(c.name);
        host = racetest::Host{};
        startWith(2, 2, 1);
        pusher(0).eatItemEff(vn::SlamVuvidu::TYPE_BOX);   // 3 s effect
        pusher(1).eatItemEff(vn::SlamVuvidu::TYPE_BOX);
        pusher(2).decStaminaNormal(0.02);                 // 0.1 s gate
        slam->makeItemBox();                               // 0.3 s activation
        // Team A's first animal falls: its re-entry 0.6 s later, in play 0.3 s after that.
        place(pusher(1), 0, 400);
        frame();
        ASSERT_TRUE(slam->reentryPending(1));
        slam->pressPower();                                // 0.4 s pause
        ASSERT_TRUE(slam->paused());
        frames(c.framesAfter);
        tearDownAndRun();
    }
}

TEST_F(PushTeardown, DestroyedWhileTheFinishCallWaits) {
    startWith(1, 1, 1);
    place(pusher(0), 0, 400);
    frame();
    ASSERT_FALSE(slam->playing());
    tearDownAndRun();
}

TEST_F(PushTeardown, DestroyedBeforeTheStart) {
    teamsOf(1, 1, 1);
    makeSlam(1);
    frames(3);
    tearDownAndRun();
    // A game never built is destroyed as well.
    auto unbuilt = std::make_unique<ContestSlam>(&host);
    unbuilt->destroy();
    unbuilt->start(false);
    EXPECT_FALSE(unbuilt->playing());
}

} // namespace
} // namespace pushtest
