/*
 * Drives delayed calls and repeating timers through a Juggler with fixed 1/60 s steps, and checks
 * on which frame each callback runs. The fixture owns the juggler and a frame counter; the
 * callbacks record that counter, so timing is compared as whole frame numbers. Calls are ended in
 * several ways: through a handle, through the death of an owner's Lifetime, by another callback in
 * the same frame, or by running out of repeats. Where the juggler's size is checked at the end, it
 * shows whether finished entries have left.
 */
#include "engine/anim/DelayedCall.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/RepeatingTimer.h"
#include "engine/anim/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace eng;

namespace {

constexpr double kDt = 1.0 / 60.0;

class DelayedCallTest : public ::testing::Test {
protected:
    // The counter goes up before the juggler advances, so a callback that runs during the first
    // step reads 1, not 0.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            juggler.advanceTime(kDt);
        }
    }
    Juggler juggler;
    int frame = 0;
};

TEST_F(DelayedCallTest, FiresOnTheFrameItIsDue) {
    struct Case {
        double delay;
        int frame;
    };
    // The expected frame is the delay times 60: 0.15 s gives 9 and 2.5 s gives 150. A delay of 0
    // still waits for the next advance and fires on frame 1, not inside delayedCall.
    for (const Case c : {Case{0, 1}, Case{0.1, 6}, Case{0.15, 9}, Case{0.5, 30}, Case{2.5, 150}}) {
        SCOPED_TRACE(c.delay);
        std::vector<int> firedAt;
        auto h = Tweens::delayedCall(c.delay, [&] { firedAt.push_back(frame); }, {}, &juggler);
        EXPECT_TRUE(h.active());
        step(200);
        // The counter runs on across cases, so the 200 steps just taken are subtracted to get the
        // frame at scheduling. In the second case that is 400 - 200 + 6 = 206. Comparing the whole
        // vector also proves that the call fired once.
        EXPECT_EQ(firedAt, std::vector<int>{frame - 200 + c.frame});
        EXPECT_FALSE(h.active());
    }
    EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(DelayedCallTest, CancelledByHandleOrOwner) {
    int fired = 0;
    auto byHandle = Tweens::delayedCall(0.5, [&] { ++fired; }, {}, &juggler);
    Lifetime owner;
    auto byOwner = Tweens::delayedCall(0.5, [&] { ++fired; }, owner.ref(), &juggler);
    Lifetime keeper;
    // Adds 100 where the others add 1, so a final total of exactly 100 shows that this call ran
    // once and neither cancelled call did.
    auto kept = Tweens::delayedCall(0.5, [&] { fired += 100; }, keeper.ref(), &juggler);
    step(10);
    byHandle.cancel();
    owner.kill();
    EXPECT_FALSE(byHandle.active());
    EXPECT_FALSE(byOwner.active());
    step(100);
    EXPECT_EQ(fired, 100);
}

TEST_F(DelayedCallTest, OwnerDisposedByAnEarlierCallInTheSameFrame) {
    Lifetime owner;
    int fired = 0;
    // Both calls are due on frame 30. This one is added first, so it kills the owner before the
    // second call gets its turn in the same advance.
    Tweens::delayedCall(0.5, [&] { owner.kill(); }, {}, &juggler);
    Tweens::delayedCall(0.5, [&] { ++fired; }, owner.ref(), &juggler);
    step(60);
    EXPECT_EQ(fired, 0);
}

TEST_F(DelayedCallTest, ChainSchedulesEachNextRun) {
    // Each run schedules the next, 0.7 s later, until the owner goes.
    Lifetime owner;
    std::vector<int> runs;
    CallHandle next;
    std::function<void()> wander = [&] {
        runs.push_back(frame);
        next = Tweens::delayedCall(0.7, wander, owner.ref(), &juggler);
    };
    next = Tweens::delayedCall(0.7, wander, owner.ref(), &juggler);
    // 0.7 s is 42 frames, so runs land on 42, 84 and 126. The fourth, due on frame 168, is still
    // waiting after 130 steps and is the one entry left in the juggler.
    step(130);
    EXPECT_EQ(runs, (std::vector<int>{42, 84, 126}));
    EXPECT_EQ(juggler.size(), 1u);
    owner.kill();
    step(100);
    EXPECT_EQ(runs.size(), 3u);
    EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(DelayedCallTest, RepeatCount) {
    std::vector<int> runs;
    auto call = std::make_shared<DelayedCall>(0.25, [&] { runs.push_back(frame); });
    call->setRepeatCount(3);
    juggler.add(call);
    step(100);
    EXPECT_EQ(runs, (std::vector<int>{15, 30, 45}));
    EXPECT_FALSE(call->active());
}

TEST_F(DelayedCallTest, CallThatCancelsItselfStops) {
    int fired = 0;
    auto call = std::make_shared<DelayedCall>(0.1, [&] {});
    call->setRepeatCount(0);
    DelayedCall* raw = call.get();
    juggler.add(call);
    // Here raw points at the first call, not at this one. On its second run this call cancels the
    // first and goes on itself: 60 frames at 6 frames a run give 10 runs, and one entry stays in
    // the juggler.
    call = std::make_shared<DelayedCall>(0.1, [&] {
        if (++fired == 2) raw->cancel();
    });
    call->setRepeatCount(0);
    juggler.add(call);
    step(60);
    EXPECT_EQ(fired, 10);
    EXPECT_EQ(juggler.size(), 1u);
}

class RepeatingTimerTest : public DelayedCallTest {};

TEST_F(RepeatingTimerTest, TicksAndCompletes) {
    struct Case {
        double delay;
        int repeatCount;
        int frames;
        int ticks;
        bool completes;
    };
    // The third and fourth rows differ by one frame: ticks fall on frames 30 and 60, so 59 frames
    // give one tick and 60 give both plus the completion. A repeat count of 0 never completes.
    const Case cases[] = {
        {1.0, 0, 600, 10, false},
        {1.0, 3, 600, 3, true},
        {0.5, 2, 59, 1, false},
        {0.5, 2, 60, 2, true},
        {0.25, 1, 15, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << "x" << c.repeatCount);
        // Made anew for each row and destroyed at the end of it, which also removes the endless
        // timer of the first row from the juggler.
        RepeatingTimer timer(juggler, c.delay, c.repeatCount);
        int ticks = 0, completed = 0;
        timer.onTick([&] { ++ticks; });
        timer.onComplete([&] { ++completed; });
        step(30);
        EXPECT_EQ(ticks, 0);  // nothing until started
        timer.start();
        step(c.frames);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(timer.currentCount(), c.ticks);
        EXPECT_EQ(completed, c.completes ? 1 : 0);
        EXPECT_EQ(timer.running(), !c.completes);
    }
    EXPECT_EQ(juggler.size(), 0u);  // destroyed timers leave the juggler
}

TEST_F(RepeatingTimerTest, StopStartAndReset) {
    RepeatingTimer timer(juggler, 1.0);
    std::vector<int> ticks;
    timer.onTick([&] { ticks.push_back(frame); });
    timer.start();
    step(90);
    // Stopped on frame 90, halfway to the second tick. That half interval is dropped: restarted on
    // frame 210, the timer ticks on 210 + 60 = 270, not on 240.
    timer.stop();
    step(120);
    EXPECT_EQ(ticks, std::vector<int>{60});
    timer.start();  // a fresh interval, the count goes on
    step(60);
    EXPECT_EQ(ticks, (std::vector<int>{60, 270}));
    EXPECT_EQ(timer.currentCount(), 2);
    timer.reset();
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.currentCount(), 0);
    step(60);
    EXPECT_EQ(ticks.size(), 2u);
    // Stopping from inside a tick ends a long frame's remaining ticks too.
    timer.onTick([&] { ticks.push_back(frame); timer.stop(); });
    timer.start();
    // Five 1 s intervals fit into this one advance, yet the vector grows only from 2 to 3.
    juggler.advanceTime(5.0);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(RepeatingTimerTest, MayBeDestroyedByItsOwnTick) {
    auto timer = std::make_unique<RepeatingTimer>(juggler, 0.5);
    int ticks = 0;
    timer->onTick([&] {
        ++ticks;
        // Destroys the timer that is calling this lambda, so nothing after this line may use the
        // captures.
        timer.reset();
    });
    timer->start();
    juggler.advanceTime(3.0);  // six ticks due in one frame; the first one ends the timer
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(juggler.size(), 0u);
}

} // namespace
