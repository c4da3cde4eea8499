/*
 * Simulates a rewarded video that goes from loading to ready to playing, with advance moving the
 * clock. timer_ is shared: it counts down the latency while loading and counts up the play time
 * once show has reset it. Closing a video starts the next load.
 */
#include "engine/native/VideoAdServiceStandIn.h"

#include <algorithm>

namespace eng {

VideoAdServiceStandIn::VideoAdServiceStandIn(StandInSettings settings) : StandIn(std::string(kId), settings) {
    on("setGameId", [this](const NativeArgs&) {
        hasId_ = true;
        // A repeated call during a load restarts the latency.
        if (!ready_ && !playing_) startLoad();
        return none();
    });
    on("isReady", [this](const NativeArgs&) { return CallResult{NativeValue(ready_), {}}; });
    on("show", [this](const NativeArgs&) {
        // Without a ready video, show changes nothing and reports nothing.
        if (ready_) {
            ready_ = false;
            playing_ = true;
            completed_ = false;
            timer_ = 0;
        }
        return none();
    });
}

void VideoAdServiceStandIn::startLoad() {
    loading_ = true;
    timer_ = settings_.latency;
}

void VideoAdServiceStandIn::advance(double dt) {
    if (loading_ && (timer_ -= dt) <= 0) {
        loading_ = false;
        if (settings_.fill) {
            ready_ = true;
            report("loaded");
        } else {
            startLoad();   // keeps trying, as the network does
            loading_ = settings_.latency > 0;
        }
    } else if (playing_) {
        timer_ += dt;
        if (!completed_ && timer_ >= settings_.videoLength) {
            completed_ = true;
            report("completed");
        }
        // A negative autoFinish leaves closing to act. With videoLength 5 and autoFinish 2 the
        // video closes itself at 7.
        if (settings_.autoFinish >= 0 && timer_ >= settings_.videoLength + settings_.autoFinish) act("close");
    }
}

bool VideoAdServiceStandIn::act(std::string_view action) {
    if (!playing_) return false;
    if (action == "watch") {
        // max keeps a play time already past the end from jumping back.
        timer_ = std::max(timer_, settings_.videoLength);
        if (!completed_) {
            completed_ = true;
            report("completed");
        }
        return true;
    }
    // Closing before the end reports "closed" with no "completed" before it.
    if (action == "close") {
        playing_ = false;
        report("closed");
        if (hasId_) startLoad();
        return true;
    }
    return false;
}

std::vector<StandInView> VideoAdServiceStandIn::views() const {
    if (!playing_) return {};
    // A zero length counts as full progress, which avoids dividing by zero.
    return {{"video", completed_ ? "REWARD EARNED" : "REWARDED VIDEO", "center", "middle",
             settings_.videoLength > 0 ? std::min(1.0, timer_ / settings_.videoLength) : 1.0, true}};
}

} // namespace eng
