/*
 * Translates banner and interstitial requests into named calls on one native bridge and hands the
 * status codes that come back to a single handler. The calls return nothing about success;
 * outcomes arrive later as codes.
 */
#pragma once
// The published banner-and-interstitial extension of the iOS build: the two units, a smart banner
// at the bottom centre, one interstitial loaded and shown; it reports "interstitialLoaded",
// "interstitialFailedToLoad" and "interstitialDismissed".
#include <functional>
#include <string>

#include "GameContext.h"
#include "extensions/NativeBridge.h"
#include "rozev/AdParams.h"

namespace vn {

class AdMobExt {
public:
    static constexpr const char* EXTENSION_ID = "service.interstitial";
    static constexpr const char* FAILED_TO_LOAD = "interstitialFailedToLoad";
    static constexpr const char* DISMISSED = "interstitialDismissed";

    // The instance belongs to the current GameContext, which is a friend because the constructor
    // is private.
    static AdMobExt& getInstance() { return GameContext::current().get<AdMobExt>(); }

    void setUnits(const std::string& banner, const std::string& interstitial) {
        bridge_.call("setBannerUnit", {banner});
        bridge_.call("setInterstitialUnit", {interstitial});
    }
    void showSmartBanner() {
        bridge_.call("showBanner", {int64_t{AdParams::HALIGN_CENTER}, int64_t{AdParams::VALIGN_BOTTOM}});
    }
    void hideBanner() { bridge_.call("hideBanner"); }
    void loadInterstitial() { bridge_.call("loadInterstitial"); }
    // Asks the native side each time; no ready state is cached here.
    bool isInterstitialReady() const { return eng::nativeBool(bridge_.call("isInterstitialReady")); }
    void showInterstitial() { bridge_.call("showInterstitial"); }
    // Replaces the previous handler, so there is one listener at a time.
    void onEvent(std::function<void(const std::string&)> fn) { handler_ = std::move(fn); }

private:
    friend class GameContext;
    AdMobExt() : bridge_(EXTENSION_ID, "[AdMob]") {
        bridge_.onStatus([this](const eng::StatusEvent& e) {
            // A code that arrives before onEvent() has set a handler is dropped, not queued.
            if (handler_) handler_(e.code);
        });
    }

    NativeBridge bridge_;
    std::function<void(const std::string&)> handler_;
};

} // namespace vn
