#pragma once
// Stand-in for the device-services extension "com.ulo.ContactMgr": screen measure, toasts, share
// sheets, gallery registration and the installed-app query. Everything it is asked to show is kept.
#include <memory>
#include <set>

#include "engine/native/ShareOutbox.h"
#include "engine/native/StandIn.h"

namespace eng {

class ExternalFolders;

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
    // When set, each share is also written there; picture paths are device paths, read through folders.
    std::shared_ptr<ShareOutbox> outbox;
    const ExternalFolders* folders = nullptr;

    double toastSeconds = 2.0;               // how long a short toast stays up

    // Every toast asked for, in order; the ones still up are views of kind "toast".
    const std::vector<std::string>& toasts() const { return toasts_; }
    std::vector<StandInView> views() const override;
    void advance(double dt) override;
    const std::vector<Share>& shares() const { return shares_; }
    const std::vector<std::string>& scanned() const { return scanned_; }

private:
    std::vector<std::string> toasts_;
    std::vector<std::pair<std::string, double>> showing_;   // text, seconds left
    std::vector<Share> shares_;
    std::vector<std::string> scanned_;
};

} // namespace eng
