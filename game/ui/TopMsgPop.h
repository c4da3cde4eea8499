#pragma once
// Stand-in for the tutorial top banner: shows the tutorial text key it was given; not on the
// popup stack.
#include <string>

#include "ui/PopBase.h"

namespace vn {

class TopMsgPop : public PopBase {
public:
    TopMsgPop() : PopBase(nullptr, "TopMsgPop", false) {}

    using PopBase::init;
    void init(const std::string& key) {
        key_ = key;
        PopBase::init();
    }
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

} // namespace vn
