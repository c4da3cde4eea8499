/*
 * Remembers where a touch began and, when it ends, compares the distance with the limit; exactly 5
 * points is already a drag.
 */
#include "objects/TapFilter.h"

#include <cmath>

#include "util/UloUtil.h"

namespace vn {

bool TapFilter::isTap(eng::Point began, eng::Point ended, Measure m) {
    switch (m) {
    case Measure::AlongX: return std::fabs(ended.x - began.x) < kTapDistance;
    case Measure::AlongY: return std::fabs(ended.y - began.y) < kTapDistance;
    case Measure::Straight: break;
    }
    return UloUtil::getDistance(began.x, began.y, ended.x, ended.y) < kTapDistance;
}

bool TapFilter::isTap(const eng::TouchEvent& e) {
    const eng::Point at = e.getLocation(nullptr);
    switch (e.phase()) {
    case eng::TouchPhase::Began:
        began_ = at;
        down_ = true;
        return false;
    case eng::TouchPhase::Moved: return false;
    case eng::TouchPhase::Ended:
        // An end without a recorded beginning is no tap, and clearing down_ lets each beginning
        // count once.
        if (!down_) return false;
        down_ = false;
        return isTap(began_, at, measure_);
    }
    return false;
}

} // namespace vn
