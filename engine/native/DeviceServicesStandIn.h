#pragma once
// Stand-in for the device-services extension "com.ulo.ContactMgr": screen measure, toasts, share
// sheets, gallery registration and the installed-app query. Everything it is asked to show is kept.
#include <set>

#include "engine/native/StandIn.h"

namespace eng {

class DeviceServicesStandIn : public StandIn {
public:
    static constexpr std::string_view kId = "com.ulo.ContactMgr";

    struct Share {
        std::string file;   // empty for a text share
        std::string chooserTitle, subject, content;
    };

    explicit DeviceServicesStandIn(StandInSettings settings = {});

    int dp = 360;                            // answer of "GetDp"
    std::set<std::string> installedApps;     // packages "isInstalledApp" knows

    const std::vector<std::string>& toasts() const { return toasts_; }
    const std::vector<Share>& shares() const { return shares_; }
    const std::vector<std::string>& scanned() const { return scanned_; }

private:
    std::vector<std::string> toasts_;
    std::vector<Share> shares_;
    std::vector<std::string> scanned_;
};

} // namespace eng
