#pragma once
// Stand-in for the tutorial top banner: a labelled panel when opened; not on the popup stack.
#include "ui/PopBase.h"

namespace vn {

class TopMsgPop : public PopBase {
public:
    TopMsgPop() : PopBase(nullptr, "TopMsgPop", false) {}
};

} // namespace vn
