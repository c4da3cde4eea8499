#pragma once
// A run clock that moves only when told: a frame at a time by tick(), counted from the last set()
// as the fixed-step clock counts (so that sixty frames make exactly one second), or by hand.
#include "engine/core/Clock.h"

namespace test {

class ManualClock final : public eng::Clock {
public:
    static constexpr double kStep = 1.0 / 60.0;

    double tick() override {
        ++frame_;
        ++steps_;
        return kStep;
    }
    double seconds() const override { return base_ + static_cast<double>(steps_) * kStep; }
    void set(double seconds) {
        base_ = seconds;
        steps_ = 0;
    }
    void advance(double seconds) { set(this->seconds() + seconds); }

private:
    double base_ = 0;
    uint64_t steps_ = 0;
};

} // namespace test
