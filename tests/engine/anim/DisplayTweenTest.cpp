/*
 * Runs tweens and delayed calls against real display objects under a root sprite, to check how
 * animation follows an object's life. The fixture adds one quad to the root and sends all tweens
 * through its own juggler, which the tests step by hand. Disposing an object has to end its
 * tweens, its calls and its own place in the juggler, even when a tween callback does the
 * disposing. The Spinner type checks that an object is recognised as the same target whichever of
 * its base types a pointer or reference has.
 */
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace eng;

namespace {

constexpr double kDt = 1.0 / 60.0;

// A display object that is also animated: its DisplayObject base is not at its own address.
struct Spinner : Animatable, Quad {
    Spinner() : Quad(10, 10) {}
    void advanceTime(double) override {}
};

class DisplayTweenTest : public ::testing::Test {
protected:
    void SetUp() override { quad = root.addChild(std::make_unique<Quad>(20, 20, 0xFF0000)); }
    // Disposed objects are destroyed later, not inside removeFromParent(true). Flushing here
    // destroys those a test has queued before the next test starts, while the fixture's root and
    // juggler still exist.
    void TearDown() override { DisplayObject::flushDisposed(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) juggler.advanceTime(kDt);
    }
    // Keeps whatever options the test passes and sets just the juggler, so the tween advances with
    // step() and with nothing else.
    TweenOptions on(TweenOptions o = {}) {
        o.juggler = &juggler;
        return o;
    }

    Juggler juggler;
    Sprite root;
    Quad* quad = nullptr;
};

TEST_F(DisplayTweenTest, EveryPropertyReachesItsEndValue) {
    quad->setPosition(10, 20);
    int completed = 0;
    Tweens::to(*quad, 0.5,
               {.x = 170, .y = 25, .alpha = 0.25, .scale = 2, .rotation = std::numbers::pi / 2,
                .tint = 0xFFFFFF},
               Easing::backOut, on({.onComplete = [&] { ++completed; }}));
    step(15);
    // Halfway through, with backOut in play, the single scale property must still drive both axes
    // to the same value.
    EXPECT_EQ(quad->scaleX(), quad->scaleY());
    step(15);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(quad->x(), 170);
    EXPECT_EQ(quad->y(), 25);
    EXPECT_EQ(quad->alpha(), 0.25);
    EXPECT_EQ(quad->scaleX(), 2);
    EXPECT_EQ(quad->scaleY(), 2);
    EXPECT_DOUBLE_EQ(quad->rotation(), std::numbers::pi / 2);
    EXPECT_EQ(quad->tint(), 0xFFFFFFu);
}

TEST_F(DisplayTweenTest, DisposedObjectGetsNoTweenStepOrCallAfterwards) {
    int updates = 0, completed = 0, calls = 0;
    Tweens::to(*quad, 1.0, {.x = 100}, Easing::linear,
               on({.onUpdate = [&] { ++updates; }, .onComplete = [&] { ++completed; }}));
    Tweens::delayedCall(0.5, [&] { ++calls; }, quad->lifetimeRef(), &juggler);
    step(10);
    // Comes after 10 of the tween's 60 frames and before the delayed call is due on frame 30. The
    // update count therefore has to stay at 10 while the other two stay at 0.
    quad->removeFromParent(true);
    step(120);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(DisplayTweenTest, ObjectDisposedByItsOwnTweenCallback) {
    int completed = 0, updates = 0;
    Tweens::to(*quad, 0.5, {.alpha = 0}, Easing::linear,
               on({.onUpdate = [&] {
                       // Disposes the target from within the tween's own step, on frame 5 of 30.
                       // The tween has to notice this after the callback returns and do no sixth
                       // update.
                       if (++updates == 5) quad->removeFromParent(true);
                   },
                   .onComplete = [&] { ++completed; }}));
    step(60);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(completed, 0);
}

TEST_F(DisplayTweenTest, TargetIdentityIgnoresTheStaticType) {
    auto* spinner = root.addChild(std::make_unique<Spinner>());
    auto h = Tweens::to(*spinner, 1.0, {.x = 50}, Easing::linear, on());
    // A precondition of the test: if both pointers held the same address, the checks below would
    // pass even with targets compared by the raw derived pointer.
    ASSERT_NE(static_cast<const void*>(static_cast<DisplayObject*>(spinner)),
              static_cast<const void*>(spinner));
    // Killing through the base kills the tween made through the derived type...
    DisplayObject& base = *spinner;
    Tweens::killTweensOf(base);
    EXPECT_FALSE(h.active());
    // ...and a tween through the base replaces one made through the derived type.
    auto derived = Tweens::to(*spinner, 1.0, {.x = 50}, Easing::linear, on());
    // Lets the first tween start, so that there is a running one to replace. The second step then
    // starts the new tween, which is when the replacement takes place.
    step();
    auto viaBase = Tweens::to(base, 0.5, {.x = 0}, Easing::linear, on());
    step();
    EXPECT_FALSE(derived.active());
    EXPECT_TRUE(viaBase.active());
}

TEST_F(DisplayTweenTest, AnimatedDisplayObjectLeavesTheJugglerWhenDisposed) {
    auto* spinner = root.addChild(std::make_unique<Spinner>());
    juggler.add(*spinner);
    EXPECT_TRUE(juggler.contains(spinner));
    spinner->removeFromParent(true);  // destruction waits for the end of the frame
    // The juggler lets go as soon as the object is disposed, before any further advance and while
    // the object itself still awaits destruction.
    EXPECT_FALSE(juggler.contains(spinner));
    step();
    EXPECT_EQ(juggler.size(), 0u);
}

} // namespace
