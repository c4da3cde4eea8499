#pragma once
// Stand-in for the daily check-in popup: a labelled panel when opened; not on the popup stack.
#include <cstdint>

#include "events/ReplyViews.h"
#include "ui/PopBase.h"

namespace vn {

class PopAttend : public PopBase, public AttendView {
public:
    PopAttend() : PopBase(nullptr, "PopAttend", false) {}

    // The check-in count, today's rubies, the event wording and the premium partner's rubies.
    using PopBase::init;
    void init(int64_t count, int64_t todayRuby, bool event, int64_t premiumRuby) override {
        count_ = count;
        todayRuby_ = todayRuby;
        event_ = event;
        premiumRuby_ = premiumRuby;
        PopBase::init();
    }
    int64_t count() const { return count_; }
    int64_t todayRuby() const { return todayRuby_; }
    bool event() const { return event_; }
    int64_t premiumRuby() const { return premiumRuby_; }

private:
    int64_t count_ = 0, todayRuby_ = 0, premiumRuby_ = 0;
    bool event_ = false;
};

} // namespace vn
