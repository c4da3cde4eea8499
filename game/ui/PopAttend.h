#pragma once
// Stand-in for the daily check-in popup: a labelled panel when opened; not on the popup stack.
#include "ui/PopBase.h"

namespace vn {

class PopAttend : public PopBase {
public:
    PopAttend() : PopBase(nullptr, "PopAttend", false) {}
};

} // namespace vn
