#pragma once
// What the headless runs' fit check asks of a digit counter, and placing a centred counter on a
// point; apart from NumObj so that its many users need nothing of the check.
#include <optional>

#include "engine/text/TextFitCheck.h"

namespace eng {
class DisplayObject;
}

namespace vn {

class NumObj;

// The rule of the fit check: digits that run past the plate, badge or button face they are placed
// on (the still picture under their middle, drawn before them).
std::optional<eng::FitProblem> numObjFitProblem(const eng::DisplayObject& o);

// Places the counter's row so that its middle lies on (cx, cy) in its parent's space: a centred
// counter's digits then sit on the point whatever their count.
void centreNumObj(NumObj& n, double cx, double cy);

} // namespace vn
