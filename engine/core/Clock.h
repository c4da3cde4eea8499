#pragma once
// Frame clocks. Headless runs and tests use FixedStepClock (1/60 s a frame) so a run of N
// frames is the same every time; interactive runs use RealClock.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    // Advances to the next frame and returns the seconds it covers.
    virtual double tick() = 0;
    // Seconds since the clock started, as of the last tick.
    virtual double seconds() const = 0;
    int64_t millis() const { return static_cast<int64_t>(seconds() * 1000.0); }
    uint64_t frame() const { return frame_; }

protected:
    uint64_t frame_ = 0;
};

class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double tick() override { ++frame_; t_ = static_cast<double>(frame_) * step_; return step_; }
    double seconds() const override { return t_; }
    double step() const { return step_; }

private:
    double step_;
    double t_ = 0;
};

class RealClock final : public Clock {
public:
    RealClock();
    double tick() override;
    double seconds() const override { return t_; }

private:
    int64_t startNs_;
    double t_ = 0;
};

// Process-wide "milliseconds since start", advanced by the frame loop's clock.
void setAppClock(const Clock* c);
int64_t millisSinceStart();

// Wall-clock time and the local calendar. Tests can pin the wall clock.
struct LocalDate {
    int year, month, day;   // month 1..12
    int weekday;            // 0 Sunday .. 6 Saturday
    int hour, minute, second;
};
int64_t wallMillis();
void setWallClockOverride(int64_t millis);   // < 0 clears the override
LocalDate localDate(int64_t wallMs);

} // namespace eng
