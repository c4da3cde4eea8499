/*
 * Keeps session state and a derived user id in memory, updated by handlers registered by function
 * name.
 */
#include "engine/native/AnalyticsStandIn.h"

namespace eng {

AnalyticsStandIn::AnalyticsStandIn(StandInSettings settings) : StandIn(std::string(kId), settings) {
    on("startApplication", [](const NativeArgs&) { return none(); });
    on("startSession", [this](const NativeArgs&) {
        // A repeated start continues the open session: start, start, end, start counts 2.
        if (!inSession_) ++sessions_;
        inSession_ = true;
        return none();
    });
    on("endSession", [this](const NativeArgs&) {
        inSession_ = false;
        return none();
    });
    on("setUserId", [this](const NativeArgs& a) {
        const std::string given = nativeText(argAt(a, 0));
        // An empty id or an unset deriveUser clears the stored id; the raw id is not kept.
        userId_ = deriveUser && !given.empty() ? deriveUser(given) : std::string();
        return none();
    });
}

} // namespace eng
