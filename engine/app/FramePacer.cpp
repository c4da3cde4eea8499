/*
 * Advances a deadline one period per frame and returns the time left until it.
 */
#include "engine/app/FramePacer.h"

namespace eng {

double FramePacer::afterFrame(double now) {
    if (deadline_ < 0) deadline_ = now;
    deadline_ += period_;
    if (deadline_ > now) return deadline_ - now;
    if (now - deadline_ > period_) deadline_ = now;
    return 0;
}

} // namespace eng
