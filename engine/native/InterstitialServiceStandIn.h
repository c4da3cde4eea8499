#pragma once
// Stand-in for the published banner-and-interstitial extension the iOS build uses.
// Functions: "setBannerUnit"(id), "setInterstitialUnit"(id), "showBanner"(halign, valign),
// "hideBanner"(), "loadInterstitial"(), "isInterstitialReady"() -> Boolean, "showInterstitial"().
// Reports: "interstitialLoaded", "interstitialFailedToLoad" (level "3"), "interstitialDismissed".
#include "engine/native/StandIn.h"

namespace eng {

class InterstitialServiceStandIn : public StandIn {
public:
    static constexpr std::string_view kId = "service.interstitial";

    explicit InterstitialServiceStandIn(StandInSettings settings = {});
    void advance(double dt) override;
    bool act(std::string_view action) override;   // "close"
    std::vector<StandInView> views() const override;
    bool bannerVisible() const { return banner_; }

private:
    bool banner_ = false, loading_ = false, ready_ = false, showing_ = false;
    double timer_ = 0;
};

} // namespace eng
