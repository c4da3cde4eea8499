#pragma once
// Runs a function after `delay` seconds of juggler time, repeatCount times in all (1 by
// default, 0 = forever), `delay` apart. A call with an owner dies with it: once the owner's
// lifetime is gone the function never runs again. Chains schedule the next call from inside
// the function; that call starts counting on the next frame.
#include "engine/anim/AnimHandle.h"
#include "engine/anim/Expiring.h"
#include "engine/core/Lifetime.h"

#include <functional>
#include <memory>
#include <optional>

namespace eng {

class DelayedCall final : public Expiring {
public:
    DelayedCall(double delay, std::function<void()> fn, std::optional<LifetimeRef> owner = {});

    DelayedCall& setRepeatCount(int runs);
    // Identifies the call for Juggler::removeByTarget.
    DelayedCall& setTarget(const void* target);

    bool active() const { return !finished(); }
    bool finished() const override;
    void cancel() override { done_ = true; }
    const void* target() const override { return target_; }
    // Seconds until the next run.
    double remaining() const { return delay_ - current_; }

    void advanceTime(double dt) override;

private:
    double delay_;
    std::function<void()> fn_;
    std::optional<LifetimeRef> owner_;
    const void* target_ = nullptr;
    double current_ = 0;
    int repeatCount_ = 1;
    int runsDone_ = 0;
    bool done_ = false;
};

using CallHandle = AnimHandle<DelayedCall>;

} // namespace eng
