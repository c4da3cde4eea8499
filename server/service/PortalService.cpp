/*
 * Fills in the version reply from the "portal" settings, with the address placeholders replaced,
 * and looks up single flags and list entries in the same section. The section is read on each call
 * and no copy is kept between calls. A missing or malformed list counts as empty.
 */
#include "server/service/PortalService.h"

#include "server/util/JsonGet.h"

namespace srv {

std::string expandAddresses(std::string text, const ServiceContext& ctx) {
    auto replaceAll = [&](std::string_view from, const std::string& to) {
        // The search resumes behind the inserted text, so an address that contains its own
        // placeholder cannot loop forever.
        for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
            text.replace(p, from.size(), to);
    };
    replaceAll("{game}", ctx.gameBaseUrl);
    replaceAll("{portal}", ctx.portalBaseUrl);
    return text;
}

namespace {
// Recurses through arrays and object values and rewrites strings in place; keys, numbers and flags
// stay as they are.
void expandAll(nlohmann::json& j, const ServiceContext& ctx) {
    if (j.is_string()) j = expandAddresses(j.get<std::string>(), ctx);
    else if (j.is_structured())
        for (auto& v : j) expandAll(v, ctx);
}
} // namespace

nlohmann::json PortalService::versionResult() const {
    nlohmann::json result = ctx_.settings->section("portal");
    expandAll(result, ctx_);
    return result;
}

bool PortalService::installedPartnersRewarded() const {
    return jsonText(ctx_.settings->section("portal"), "install_click") == "TRUE";
}

bool PortalService::isPremiumApp(const std::string& appId) const {
    if (appId.empty()) return false;
    const auto& portal = ctx_.settings->section("portal");
    auto list = portal.find("premium_applist");
    if (list == portal.end() || !list->is_array()) return false;
    for (const auto& e : *list)
        if (jsonText(e, "app_id") == appId) return true;
    return false;
}

std::optional<int64_t> PortalService::installRewardUnits(const std::string& package) const {
    const auto& portal = ctx_.settings->section("portal");
    auto list = portal.find("install_applist");
    if (list == portal.end() || !list->is_array()) return std::nullopt;
    for (const auto& e : *list) {
        if (jsonText(e, "package_name") != package) continue;
        // The first entry for the package decides; a later duplicate is not reached.
        if (jsonText(e, "install_reward") != "Y") return std::nullopt;
        return jsonInt(e, "install_reward_big");
    }
    return std::nullopt;
}

} // namespace srv
