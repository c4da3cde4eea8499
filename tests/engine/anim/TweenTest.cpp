/*
 * Covers tweens from start to end: exact end values, delays, repeats, replacement, cancelling and
 * the kinds of value they can drive. Most tests go through the Tweens helpers, while some build a
 * Tween directly to reach its setters. The fixture supplies a juggler stepped at 1/60 s and a
 * Puppet as a light target, so expected results can be worked out in frames. A running tween is
 * tied to a target and a property key, and starting another with the same pair cancels it. Death
 * of the target's Lifetime stops a tween without any further callback.
 */
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/MovieClip.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace eng;

namespace {

constexpr double kDt = 1.0 / 60.0;

// Enough of a display object for Tweens::to.
struct Puppet {
    double x_ = 0, y_ = 0, alpha_ = 1, sx_ = 1, sy_ = 1, rot_ = 0;
    uint32_t tint_ = 0xFFFFFF;
    // Tweens made through the helpers watch this by way of lifetimeRef(). It ends either by an
    // explicit kill() or when the Puppet is destroyed.
    Lifetime life;
    double x() const { return x_; }
    double y() const { return y_; }
    double alpha() const { return alpha_; }
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }
    double rotation() const { return rot_; }
    uint32_t tint() const { return tint_; }
    LifetimeRef lifetimeRef() const { return life.ref(); }
    void setX(double v) { x_ = v; }
    void setPosition(double px, double py) { x_ = px; y_ = py; }
    void setY(double v) { y_ = v; }
    void setAlpha(double v) { alpha_ = v; }
    void setScaleX(double v) { sx_ = v; }
    void setScaleY(double v) { sy_ = v; }
    void setRotation(double v) { rot_ = v; }
    void setTint(uint32_t c) { tint_ = c; }
};
// Turns a missing or mistyped accessor into one clear compile error here, for the stand-alone
// Puppet as well as for the real display classes.
static_assert(TweenableObject<Puppet>);
static_assert(TweenableObject<DisplayObject>);
static_assert(TweenableObject<MovieClip>);

class TweenTest : public ::testing::Test {
protected:
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) juggler.advanceTime(kDt);
    }
    TweenOptions on() { return {.juggler = &juggler}; }
    TweenOptions on(TweenOptions o) { o.juggler = &juggler; return o; }

    // Declared before the Puppet and so destroyed after it: tweens still in the juggler at the end
    // of a test see their target's Lifetime die first.
    Juggler juggler;
    Puppet s;
};

TEST_F(TweenTest, EndIsReachedExactlyAtTheDurationAndCompletesOnce) {
    struct Case {
        double seconds;
        int frames;
    };
    // Frames are the duration times 60. 1/60 has no exact binary form, yet 0.1 s must end on frame
    // 6 and not on frame 7 through rounding. A duration of 0 still takes one step.
    const Case cases[] = {{0.5, 30}, {1.0, 60}, {0.1, 6}, {0.15, 9}, {0.25, 15}, {2.0, 120}, {0.0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        Puppet o;
        o.setX(0.1);
        int completed = 0;
        auto h = Tweens::to(o, c.seconds, {.x = 0.3}, Easing::quadOut,
                            on({.onComplete = [&] { ++completed; }}));
        for (int f = 1; f < c.frames; ++f) {
            step();
            // Guards against ending early; the step after the loop is the one that must land on
            // the end value.
            EXPECT_NE(o.x(), 0.3) << "frame " << f;
        }
        step();
        EXPECT_EQ(o.x(), 0.3);  // exactly, not within rounding
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(h.active());
        EXPECT_FALSE(juggler.contains(h.get()));
        step(10);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(juggler.size(), 0u);
    }
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItStarts) {
    int started = 0;
    Tweens::to(s, 0.5, {.x = 100}, Easing::linear,
               on({.delay = 0.25, .onStart = [&] { ++started; }}));
    // The delay of 0.25 s is 15 frames, so 14 steps leave the tween one frame short of its start.
    step(14);
    EXPECT_EQ(started, 0);
    s.setX(50);  // changed during the delay: the tween starts from here
    step();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(s.x(), 50);
    // The tween started on frame 15 at x = 50 with no progress yet. Fifteen frames later it is
    // half done, 50 + 0.5 * 50 = 75, and it ends on frame 45.
    step(15);
    EXPECT_NEAR(s.x(), 75, 1e-9);
    step(15);
    EXPECT_EQ(s.x(), 100);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, RepeatAndReverse) {
    struct Case {
        int repeatCount;
        bool reverse;
        double repeatDelay;
        int framesToEnd;
        double endValue;
        double valueAtFrame45;
    };
    // 0 -> 10 linearly in 0.5 s (30 frames) a run.
    const Case cases[] = {
        {1, false, 0, 30, 10, 10},
        {3, false, 0, 90, 10, 5},
        {2, true, 0, 60, 0, 5},     // yo-yo back to the start
        {3, true, 0, 90, 10, 5},
        {2, false, 0.5, 90, 10, 10}, // frames 31..59 hold the end, run two starts on frame 60
        {2, true, 0.25, 75, 0, 10}, // frame 45 is the first frame of the way back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.repeatCount << " reverse=" << c.reverse
                                        << " delay=" << c.repeatDelay);
        Puppet o;
        int completed = 0, repeats = 0;
        auto t = Tween::create(&o, 0.5);
        t->animate("x", [&] { return o.x(); }, [&](double v) { o.setX(v); }, 10)
            .setRepeatCount(c.repeatCount)
            .setReverse(c.reverse)
            .setRepeatDelay(c.repeatDelay)
            .onRepeat([&] { ++repeats; })
            .onComplete([&] { ++completed; });
        juggler.add(t);
        for (int f = 1; f <= c.framesToEnd; ++f) {
            step();
            if (f == 45) {
                EXPECT_NEAR(o.x(), c.valueAtFrame45, 1e-9);
            }
            // Frame 30 belongs to the end of run one. Even without a repeat delay the value must
            // be 10 there and not already the start of run two.
            if (f == 30) {
                EXPECT_EQ(o.x(), 10);  // every run shows its end value
            }
            if (f < c.framesToEnd) {
                EXPECT_EQ(completed, 0) << "frame " << f;
            }
        }
        EXPECT_EQ(completed, 1);
        // onRepeat runs between runs and not after the last one, so three runs give two repeats
        // and a single completion.
        EXPECT_EQ(repeats, c.repeatCount - 1);
        EXPECT_EQ(o.x(), c.endValue);
        EXPECT_FALSE(juggler.contains(t.get()));
    }
}

TEST_F(TweenTest, RepeatCountZeroRunsForever) {
    int completed = 0;
    auto h = Tweens::to(s, 0.1, {.alpha = 0}, Easing::linear,
                        on({.repeatCount = 0, .reverse = true, .onComplete = [&] { ++completed; }}));
    // A run of 0.1 s takes 6 frames, so 600 frames hold exactly 100 runs.
    step(600);
    EXPECT_TRUE(h.active());
    EXPECT_EQ(h->runsDone(), 100);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(s.alpha(), 1);  // an even number of runs: back at the start
}

TEST_F(TweenTest, LongFrameCarriesOverIntoTheNextRun) {
    auto t = Tween::create(&s, 0.5);
    t->animate("x", [&] { return s.x(); }, [&](double v) { s.setX(v); }, 10).setRepeatCount(2);
    juggler.add(t);
    // The first run uses 0.5 s of this frame and the remaining 0.25 s goes into the second, which
    // is then halfway: x = 5. Dropping the rest would leave x at an end of the range.
    juggler.advanceTime(0.75);
    EXPECT_NEAR(s.x(), 5, 1e-9);
    juggler.advanceTime(0.25);
    EXPECT_EQ(s.x(), 10);
    EXPECT_TRUE(t->finished());
}

TEST_F(TweenTest, NewTweenOfAPropertyReplacesTheRunningOne) {
    int firstCompleted = 0;
    // Drives two properties, though just x will be contested later. This shows that replacement
    // cancels the tween as a whole and not just the shared property.
    auto first = Tweens::to(s, 1.0, {.x = 100, .alpha = 0}, Easing::linear,
                            on({.onComplete = [&] { ++firstCompleted; }}));
    auto otherKey = Tweens::to(s, 1.0, {.y = 100}, Easing::linear, on());
    Puppet other;
    auto otherTarget = Tweens::to(other, 1.0, {.x = 100}, Easing::linear, on());
    step(30);
    EXPECT_NEAR(s.x(), 50, 1e-9);

    auto second = Tweens::to(s, 0.5, {.x = 0}, Easing::linear, on());
    EXPECT_TRUE(first.active());  // replacement happens when the new tween starts
    step();
    EXPECT_FALSE(first.active());
    EXPECT_FALSE(juggler.contains(first.get()));
    EXPECT_TRUE(otherKey.active());
    EXPECT_TRUE(otherTarget.active());
    const double alphaThen = s.alpha();
    // With the step above this makes 30 frames, the full length of the second tween, and brings
    // the y and other-target tweens to their 60th and last frame.
    step(29);
    EXPECT_EQ(s.x(), 0);
    EXPECT_EQ(s.alpha(), alphaThen);  // the replaced tween took its alpha with it
    EXPECT_EQ(firstCompleted, 0);
    EXPECT_EQ(s.y(), 100);
    EXPECT_EQ(other.x(), 100);
}

TEST_F(TweenTest, ReplacementByScaleAndAcrossJugglers) {
    Juggler other;
    // Runs in a second juggler to show that conflicts are found by target and property, whichever
    // juggler a tween is in.
    auto sx = Tweens::to(s, 1.0, {.scaleX = 2}, Easing::linear, {.juggler = &other});
    other.advanceTime(kDt);
    // A waiting tween does not replace anything until its delay is over.
    auto both = Tweens::to(s, 0.5, {.scale = 3}, Easing::linear, on({.delay = 0.5}));
    // The delay is 30 frames, so the new tween is still waiting after 29. The next step starts it,
    // and since scale covers scaleX, that cancels the tween in the other juggler without advancing
    // that juggler.
    step(29);
    other.advanceTime(kDt);
    EXPECT_TRUE(sx.active());
    step();
    EXPECT_FALSE(sx.active());
    EXPECT_FALSE(other.contains(sx.get()));
    step(30);
    EXPECT_EQ(s.scaleX(), 3);
    EXPECT_EQ(s.scaleY(), 3);
}

TEST_F(TweenTest, KillTweensOfCancelsStartedAndWaitingTweensOfThatTargetOnly) {
    int callbacks = 0;
    Puppet other;
    auto a = Tweens::to(s, 1.0, {.x = 100}, Easing::linear, on({.onComplete = [&] { ++callbacks; }}));
    // Still in its 2 s delay when the kill comes, so it has not started on any property yet and
    // must be found all the same. Its onStart would raise the counter if it were missed.
    auto b = Tweens::to(s, 1.0, {.alpha = 0}, Easing::linear,
                        on({.delay = 2, .onStart = [&] { ++callbacks; }}));
    auto c = Tweens::to(other, 1.0, {.x = 100}, Easing::linear, on());
    step(10);
    Tweens::killTweensOf(s);
    // Read after the kill, so any later write by the cancelled tween would show up as a
    // difference.
    const double x = s.x();
    step(200);
    EXPECT_FALSE(a.active());
    EXPECT_FALSE(b.active());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(s.x(), x);
    EXPECT_EQ(s.alpha(), 1);
    EXPECT_EQ(other.x(), 100);
}

TEST_F(TweenTest, OwnerDisposedStopsWithoutAnotherCall) {
    struct Case {
        const char* name;
        int killAtFrame;  // 0: killed from inside onUpdate on frame 10
    };
    for (const Case c : {Case{"between frames", 10}, Case{"inside a callback", 0}}) {
        SCOPED_TRACE(c.name);
        auto o = std::make_unique<Puppet>();
        int updates = 0, completed = 0;
        Puppet* raw = o.get();
        auto h = Tweens::to(*o, 0.5, {.x = 100}, Easing::linear,
                            on({.onUpdate = [&] {
                                    ++updates;
                                    // Ends the Lifetime while the tween is in the middle of its
                                    // step, but leaves the Puppet itself in place; it is destroyed
                                    // only after step() has returned.
                                    if (c.killAtFrame == 0 && updates == 10) raw->life.kill();
                                },
                                .onComplete = [&] { ++completed; }}));
        step(10);
        if (c.killAtFrame) o->life.kill();
        const double x = o->x();
        o.reset();  // destroyed: the tween must not touch it again
        step(60);
        // Both cases stop at 10: the kill on frame 10 comes after that frame's update, and neither
        // the Puppet's destruction nor 60 more steps add another.
        EXPECT_EQ(updates, 10);
        EXPECT_EQ(completed, 0);
        EXPECT_FALSE(h.active());
        EXPECT_EQ(juggler.size(), 0u);
        EXPECT_GT(x, 0);
    }
}

TEST_F(TweenTest, TintIsInterpolatedPerChannel) {
    s.setTint(0xFF0000);
    Tweens::to(s, 1.0, {.tint = 0xFFFFFF}, Easing::linear, on());
    step(15);
    // A quarter of the way, green and blue are at 0.25 * 255 = 63.75, rounded to 64 or 0x40, while
    // red stays at 0xFF. Interpolating the packed number as a whole would mix the channels.
    EXPECT_EQ(s.tint(), 0xFF4040u);
    step(45);
    EXPECT_EQ(s.tint(), 0xFFFFFFu);

    // Overshooting easings clamp each channel.
    s.setTint(0x000000);
    // backOut rises about 10% past its end, so red may reach 0x20 * 1.1, about 35 or 0x23. Green
    // would pass 255 at the same moment, and without clamping it would carry into red and break
    // that limit.
    Tweens::to(s, 1.0, {.tint = 0x20FF00}, Easing::backOut, on());
    for (int f = 0; f < 60; ++f) {
        step();
        EXPECT_EQ(s.tint() & 0x0000FF, 0u);
        EXPECT_LE((s.tint() >> 16) & 0xFF, 0x23u);
    }
    EXPECT_EQ(s.tint(), 0x20FF00u);
}

TEST_F(TweenTest, CurvePassesThroughStartAndEndAndBendsTowardsTheControlPoint) {
    s.setPosition(0, 0);
    Tweens::curveTo(s, 1.0, {100, -200}, {200, 0}, Easing::linear, on());
    // At t = 1/60 the curve gives x = 200t, about 3.3, and y = -400t(1 - t), about -6.6, so the
    // first step has to stay within 4 and 7 of the start.
    step();
    EXPECT_NEAR(s.x(), 0, 4);
    EXPECT_NEAR(s.y(), 0, 7);
    step(29);
    EXPECT_NEAR(s.x(), 100, 1e-9);  // 0.25 start + 0.5 control + 0.25 end
    EXPECT_NEAR(s.y(), -100, 1e-9);
    step(30);
    EXPECT_EQ(s.x(), 200);
    EXPECT_EQ(s.y(), 0);
}

TEST_F(TweenTest, CustomSetterFromTo) {
    std::vector<double> volumes;
    // Works without a target object: the setter alone receives the values, and no getter is needed
    // because the start value is given.
    auto t = Tween::create(nullptr, 0.1);
    t->animateFromTo("volume", [&](double v) { volumes.push_back(v); }, 1.0, 0.0);
    juggler.add(t);
    step(10);
    // 0.1 s is 6 frames with one setter call each, and the four extra steps add none. The third
    // value is 1 - 3/6 = 0.5.
    ASSERT_EQ(volumes.size(), 6u);
    EXPECT_NEAR(volumes[2], 0.5, 1e-9);
    EXPECT_EQ(volumes.back(), 0.0);
}

TEST_F(TweenTest, ValueTweenOfAGetterSetterPairReplacesByKey) {
    double fill = 0;
    Lifetime bar;
    auto a = Tweens::value(&fill, "fill", 0.3, [&] { return fill; }, [&](double v) { fill = v; }, 1.0,
                           Easing::quadOut, bar.ref(), on());
    step(9);
    // Uses the same address and key as the first tween, now halfway through its 18 frames. It
    // reads its start from the getter and cancels the first, which would otherwise have gone on
    // towards 1.
    auto b = Tweens::value(&fill, "fill", 0.3, [&] { return fill; }, [&](double v) { fill = v; }, 0.2,
                           Easing::quadOut, bar.ref(), on());
    step(18);
    EXPECT_FALSE(a.active());
    EXPECT_EQ(fill, 0.2);
}

} // namespace
