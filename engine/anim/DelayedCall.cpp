#include "engine/anim/DelayedCall.h"

#include <algorithm>

namespace eng {
namespace {
constexpr double kTimeEpsilon = 1e-9;  // see Tween.cpp
}

DelayedCall::DelayedCall(double delay, std::function<void()> fn, std::optional<LifetimeRef> owner)
    : delay_(std::max(0.0, delay)), fn_(std::move(fn)), owner_(std::move(owner)) {}

DelayedCall& DelayedCall::setRepeatCount(int runs) {
    repeatCount_ = std::max(0, runs);
    return *this;
}

DelayedCall& DelayedCall::setTarget(const void* target) {
    target_ = target;
    return *this;
}

bool DelayedCall::finished() const { return done_ || (owner_ && !owner_->alive()); }

void DelayedCall::advanceTime(double dt) {
    if (finished()) return;
    current_ += dt;
    while (current_ >= delay_ - kTimeEpsilon) {
        current_ = std::max(0.0, current_ - delay_);
        ++runsDone_;
        if (repeatCount_ != 0 && runsDone_ >= repeatCount_) done_ = true;
        // A copy keeps the function alive even if it cancels or replaces this call.
        const auto fn = fn_;
        if (fn) fn();
        if (finished()) return;
        // A zero delay repeats once per frame, not forever.
        if (delay_ <= kTimeEpsilon) return;
    }
}

} // namespace eng
