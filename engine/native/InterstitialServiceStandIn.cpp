/*
 * Imitates banner and full-screen ads with four flags and one timer. A load counts down in
 * advance() to ready or failed, showing uses up the ready ad, and closing reports the dismissal,
 * after which a new load is needed.
 */
#include "engine/native/InterstitialServiceStandIn.h"

namespace eng {

InterstitialServiceStandIn::InterstitialServiceStandIn(StandInSettings settings) : StandIn(std::string(kId), settings) {
    on("setBannerUnit", [](const NativeArgs&) { return none(); });
    on("setInterstitialUnit", [](const NativeArgs&) { return none(); });
    on("showBanner", [this](const NativeArgs&) {
        banner_ = settings_.fill;
        return none();
    });
    on("hideBanner", [this](const NativeArgs&) {
        banner_ = false;
        return none();
    });
    on("loadInterstitial", [this](const NativeArgs&) {
        // Loading, ready and showing exclude one another; a repeated request is ignored and does
        // not restart the countdown.
        if (!ready_ && !showing_ && !loading_) {
            loading_ = true;
            timer_ = settings_.latency;
        }
        return none();
    });
    on("isInterstitialReady", [this](const NativeArgs&) { return CallResult{NativeValue(ready_), {}}; });
    on("showInterstitial", [this](const NativeArgs&) {
        if (ready_) {
            ready_ = false;
            showing_ = true;
            // The timer counted down the load and now counts up the time on screen.
            timer_ = 0;
        }
        return none();
    });
}

void InterstitialServiceStandIn::advance(double dt) {
    if (loading_ && (timer_ -= dt) <= 0) {
        loading_ = false;
        ready_ = settings_.fill;
        // Both outcomes are reported here, but only a filled load lets "showInterstitial" do
        // anything.
        report(ready_ ? "interstitialLoaded" : "interstitialFailedToLoad", ready_ ? "" : "3");
    } else if (showing_ && settings_.autoFinish >= 0 && (timer_ += dt) >= settings_.autoFinish) {
        // Closing through act() sends the same report as a user's close; a negative autoFinish
        // leaves the ad up until then.
        act("close");
    }
}

bool InterstitialServiceStandIn::act(std::string_view action) {
    if (action != "close" || !showing_) return false;
    showing_ = false;
    report("interstitialDismissed");
    return true;
}

std::vector<StandInView> InterstitialServiceStandIn::views() const {
    std::vector<StandInView> v;
    if (banner_) v.push_back({"banner", "AD BANNER", "center", "bottom", 0, false});
    if (showing_) v.push_back({"interstitial", "FULL-SCREEN AD", "center", "middle", 0, true});
    return v;
}

} // namespace eng
