/*
 * Supplies frame time from the steady clock and calendar time from the system clock, each
 * replaceable through a process-wide variable set by setAppClock or setWallClockOverride.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace eng {
namespace {
int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}
const int64_t g_processStart = steadyNs();
const Clock* g_appClock = nullptr;
int64_t g_wallOverride = -1;
} // namespace

RealClock::RealClock() : startNs_(steadyNs()) {}

double RealClock::tick() {
    ++frame_;
    const double now = static_cast<double>(steadyNs() - startNs_) * 1e-9;
    const double dt = now - t_;
    // t_ takes the full time even when the result is capped: after a 2 s stall tick returns 0.25
    // but seconds() moves on by 2.
    t_ = now;
    // A long stall (debugger, minimised window) must not fast-forward every tween at once.
    return dt > 0.25 ? 0.25 : dt;
}

// The pointer is not owned: pass null before the clock is destroyed.
void setAppClock(const Clock* c) { g_appClock = c; }

int64_t millisSinceStart() {
    if (g_appClock) return g_appClock->millis();
    return (steadyNs() - g_processStart) / 1000000;
}

int64_t wallMillis() {
    if (g_wallOverride >= 0) return g_wallOverride;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch()).count();
}

void setWallClockOverride(int64_t millis) { g_wallOverride = millis; }

LocalDate localDate(int64_t wallMs) {
    const std::time_t t = static_cast<std::time_t>(wallMs / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

} // namespace eng
