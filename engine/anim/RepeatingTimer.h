#pragma once
// A timer ticking every `delay` seconds of juggler time while started, `repeatCount` times
// (0 = forever), then stopping with onComplete. It adds itself to its juggler and leaves it
// when destroyed. start() counts a fresh interval; stop() keeps the tick count; reset() stops
// and clears it. start() after the last tick begins a new series.
#include "engine/anim/Animatable.h"
#include "engine/core/Lifetime.h"

#include <functional>

namespace eng {

class Juggler;

class RepeatingTimer final : public Animatable {
public:
    explicit RepeatingTimer(double delay, int repeatCount = 0);
    RepeatingTimer(Juggler& juggler, double delay, int repeatCount = 0);
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    void onTick(std::function<void()> fn) { onTick_ = std::move(fn); }
    void onComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    void start();
    void stop() { running_ = false; }
    void reset();
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delay_; }
    void setDelay(double seconds);
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n);

    void advanceTime(double dt) override;

private:
    double delay_;
    int repeatCount_;
    std::function<void()> onTick_, onComplete_;
    double elapsed_ = 0;
    int count_ = 0;
    bool running_ = false;
    Lifetime lifetime_;
};

} // namespace eng
