#pragma once
// The portal's version check: the newest version and the ad, house-ad and partner settings.
#include <nlohmann/json.hpp>

#include "server/service/ServiceContext.h"

namespace srv {

class PortalService {
public:
    explicit PortalService(const ServiceContext& ctx) : ctx_(ctx) {}
    // The `result` of "verchk": every member of the "portal" settings section, with "{game}" and
    // "{portal}" in texts replaced by the base addresses.
    nlohmann::json versionResult() const;
    // Reward units of a partner package that offers an install reward; none when not offered.
    std::optional<int64_t> installRewardUnits(const std::string& package) const;
    // Whether the version check's `install_click` is "TRUE": a partner already installed is then
    // rewarded without a click on its picture.
    bool installedPartnersRewarded() const;
    // Whether an application id is one of the premium list's "app_id"s.
    bool isPremiumApp(const std::string& appId) const;

private:
    const ServiceContext& ctx_;
};

std::string expandAddresses(std::string text, const ServiceContext& ctx);

} // namespace srv
