#include "engine/native/StandIns.h"

#include "engine/native/AdNetworkStandIn.h"
#include "engine/native/AnalyticsStandIn.h"
#include "engine/native/DeviceServicesStandIn.h"
#include "engine/native/InterstitialServiceStandIn.h"
#include "engine/native/OfferwallBridgeStandIn.h"
#include "engine/native/OfferwallServiceStandIn.h"
#include "engine/native/VideoAdServiceStandIn.h"

namespace eng {

const std::vector<std::string>& standInIds() {
    static const std::vector<std::string> ids{
        std::string(AdNetworkStandIn::kId),           std::string(DeviceServicesStandIn::kId),
        std::string(OfferwallBridgeStandIn::kId),     std::string(VideoAdServiceStandIn::kId),
        std::string(InterstitialServiceStandIn::kId), std::string(AnalyticsStandIn::kId),
        std::string(OfferwallServiceStandIn::kAdpopId), std::string(OfferwallServiceStandIn::kNasId),
    };
    return ids;
}

void installStandIns(ExtensionHost& host, const StandInConfig& config) {
    // An entry in perId replaces the defaults as a whole; fields are not merged.
    auto settingsOf = [&](std::string_view id) {
        auto it = config.perId.find(std::string(id));
        return it == config.perId.end() ? config.defaults : it->second;
    };
    auto put = [&](std::string_view id, ExtensionHost::Factory f) {
        if (!config.missing.count(std::string(id))) host.install(std::string(id), std::move(f));
    };
    // settingsOf() runs now, not when the factory does, so later changes to the config have no
    // effect on contexts made afterwards.
    put(AdNetworkStandIn::kId, [s = settingsOf(AdNetworkStandIn::kId)] { return std::make_shared<AdNetworkStandIn>(s); });
    put(DeviceServicesStandIn::kId,
        [s = settingsOf(DeviceServicesStandIn::kId)] { return std::make_shared<DeviceServicesStandIn>(s); });
    auto creditFor = [credit = config.credit](std::string network) -> std::function<void(const std::string&, int64_t)> {
        if (!credit) return {};
        return [credit, network](const std::string& user, int64_t rubies) { credit(network, user, rubies); };
    };
    const auto derive = config.deriveUser;
    put(OfferwallBridgeStandIn::kId, [s = settingsOf(OfferwallBridgeStandIn::kId), c = creditFor("tnk"), derive] {
        auto t = std::make_shared<OfferwallBridgeStandIn>(s);
        // The hooks are public members, not constructor arguments, so they are set before the host
        // receives the object.
        t->credit = c;
        t->deriveUser = derive;
        return t;
    });
    put(VideoAdServiceStandIn::kId,
        [s = settingsOf(VideoAdServiceStandIn::kId)] { return std::make_shared<VideoAdServiceStandIn>(s); });
    put(InterstitialServiceStandIn::kId,
        [s = settingsOf(InterstitialServiceStandIn::kId)] { return std::make_shared<InterstitialServiceStandIn>(s); });
    put(AnalyticsStandIn::kId, [s = settingsOf(AnalyticsStandIn::kId), derive] {
        auto a = std::make_shared<AnalyticsStandIn>(s);
        a->deriveUser = derive;
        return a;
    });
    // id views a class constant, so the factory can keep it after the loop ends.
    for (auto [id, network] : {std::pair{OfferwallServiceStandIn::kAdpopId, "adpop"}, std::pair{OfferwallServiceStandIn::kNasId, "nas"}})
        put(id, [s = settingsOf(id), id, c = creditFor(network), derive] {
            auto o = std::make_shared<OfferwallServiceStandIn>(std::string(id), s);
            o->credit = c;
            o->deriveUser = derive;
            return o;
        });
}

bool actOnStandIn(ExtensionHost& host, std::string_view id, std::string_view action) {
    auto ctx = host.context(id);
    // The checks run in this order so that act() is reached only on a context that exists and is
    // not disposed.
    return ctx && !ctx->disposed() && ctx->act(action);
}

std::vector<StandInView> standInViews(const ExtensionHost& host) {
    std::vector<StandInView> out;
    for (const auto& id : standInIds())
        if (auto s = host.standIn<StandIn>(id)) {
            for (auto& v : s->views()) {
                v.extension = id;
                out.push_back(std::move(v));
            }
        }
    return out;
}

} // namespace eng
