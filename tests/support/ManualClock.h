#pragma once
// A run clock that moves only when told: by the harness's frames or by a test's own hand.
#include "engine/core/Clock.h"

namespace test {

class ManualClock final : public eng::Clock {
public:
    double tick() override { return 0; }
    double seconds() const override { return t_; }
    void set(double seconds) { t_ = seconds; }
    void advance(double seconds) { t_ += seconds; }

private:
    double t_ = 0;
};

} // namespace test
