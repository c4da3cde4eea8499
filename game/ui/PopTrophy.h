#pragma once
// Stand-in for the trophy bonus popup: a labelled panel when opened; not on the popup stack.
#include "ui/PopBase.h"

namespace vn {

class PopTrophy : public PopBase {
public:
    PopTrophy() : PopBase(nullptr, "PopTrophy", false) {}

    using PopBase::init;
    void init(int mode) {
        mode_ = mode;
        PopBase::init();
    }
    int mode() const { return mode_; }

private:
    int mode_ = 0;
};

} // namespace vn
