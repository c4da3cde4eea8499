#pragma once
// Stand-in for the analytics service: records the application start, sessions and the user id.
// Functions: "startApplication"(), "startSession"(), "endSession"(), "setUserId"(id).
#include <functional>

#include "engine/native/StandIn.h"

namespace eng {

class AnalyticsStandIn : public StandIn {
public:
    static constexpr std::string_view kId = "service.analytics";
    explicit AnalyticsStandIn(StandInSettings settings = {});
    // The id the service keeps of the user id it is given (see StandInConfig::deriveUser).
    std::function<std::string(const std::string&)> deriveUser;
    bool inSession() const { return inSession_; }
    int sessions() const { return sessions_; }
    const std::string& userId() const { return userId_; }

private:
    bool inSession_ = false;
    int sessions_ = 0;
    std::string userId_;
};

} // namespace eng
