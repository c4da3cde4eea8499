#pragma once
// Tells a tap from a drag for rows inside a ScrollSprite, which does not hold touches back from
// its rows: a touch is a tap when it ends less than 5 stage points from where it began, measured
// along the list's axis or as a straight line.
#include "engine/core/Geometry.h"
#include "engine/input/TouchEvent.h"

namespace vn {

class TapFilter {
public:
    enum class Measure { AlongX, AlongY, Straight };
    static constexpr double kTapDistance = 5;

    explicit TapFilter(Measure m = Measure::Straight) : measure_(m) {}

    // Feed every touch event of the row; true on the end of a touch that counts as a tap.
    bool isTap(const eng::TouchEvent& e);
    static bool isTap(eng::Point began, eng::Point ended, Measure m);

private:
    Measure measure_;
    eng::Point began_;
    bool down_ = false;
};

} // namespace vn
