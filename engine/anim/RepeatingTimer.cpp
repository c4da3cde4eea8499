/*
 * Turns juggler time into ticks: advanceTime() adds up dt while the timer runs and takes one delay
 * off the sum per tick. Construction joins the juggler but counts nothing until start(). The sum,
 * the tick count and the running flag are shared by all methods, so callbacks may change them in
 * the middle of a frame.
 */
#include "engine/anim/RepeatingTimer.h"

#include "engine/anim/Juggler.h"

#include <algorithm>

namespace eng {
namespace {
constexpr double kTimeEpsilon = 1e-9;  // see Tween.cpp
constexpr double kMinDelay = 1e-3;     // keeps a zero delay from ticking without end
}

RepeatingTimer::RepeatingTimer(double delay, int repeatCount)
    : RepeatingTimer(Juggler::main(), delay, repeatCount) {}

RepeatingTimer::RepeatingTimer(Juggler& juggler, double delay, int repeatCount)
    : delay_(std::max(kMinDelay, delay)), repeatCount_(std::max(0, repeatCount)) {
    juggler.add(*this, lifetime_.ref());
}

void RepeatingTimer::start() {
    if (running_) return;
    if (repeatCount_ != 0 && count_ >= repeatCount_) count_ = 0;
    elapsed_ = 0;
    running_ = true;
}

void RepeatingTimer::reset() {
    running_ = false;
    count_ = 0;
    elapsed_ = 0;
}

void RepeatingTimer::setDelay(double seconds) { delay_ = std::max(kMinDelay, seconds); }

void RepeatingTimer::setRepeatCount(int n) {
    repeatCount_ = std::max(0, n);
    if (running_ && repeatCount_ != 0 && count_ >= repeatCount_) running_ = false;
}

void RepeatingTimer::advanceTime(double dt) {
    if (!running_) return;
    elapsed_ += dt;
    // A tick may stop, reset or even destroy the timer; a long frame can hold several ticks.
    const LifetimeRef self = lifetime_.ref();
    while (running_ && elapsed_ >= delay_ - kTimeEpsilon) {
        // The leftover carries over: with a delay of 0.5, a dt of 1.2 ticks twice and keeps 0.2.
        // The epsilon can admit a sum just under the delay, hence the floor at 0.
        elapsed_ = std::max(0.0, elapsed_ - delay_);
        ++count_;
        const bool last = repeatCount_ != 0 && count_ >= repeatCount_;
        if (last) running_ = false;
        // A copy, since the tick may replace onTick_ or destroy the timer that holds it.
        const auto tick = onTick_;
        if (tick) tick();
        if (!self.alive()) return;
        if (last) {
            const auto complete = onComplete_;
            if (complete) complete();
        }
    }
}

} // namespace eng
