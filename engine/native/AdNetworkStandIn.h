#pragma once
// Stand-in for the ad-network extension "com.ulo.ZoZIRUVE": banner, medium rectangle,
// interstitials and rewarded videos, reporting the network's status codes.
#include "engine/native/StandIn.h"

namespace eng {

class AdNetworkStandIn : public StandIn {
public:
    static constexpr std::string_view kId = "com.ulo.ZoZIRUVE";
    // Level text of a load that found no ad.
    static constexpr std::string_view kNoFillLevel = "3";

    enum class Full { None, Loading, Loaded, Showing };

    explicit AdNetworkStandIn(StandInSettings settings = {});

    void advance(double dt) override;
    // "close": the user closes the interstitial or the video; "watch": the video plays to its end.
    bool act(std::string_view action) override;
    std::vector<StandInView> views() const override;

    bool bannerVisible() const { return bannerVisible_; }
    bool mediumVisible() const { return mediumVisible_; }
    Full interstitial() const { return interstitial_; }
    Full video() const { return video_; }

private:
    void closeInterstitial();
    void closeVideo();

    bool inited_ = false;
    bool bannerVisible_ = false;
    int bannerHalign_ = 0, bannerValign_ = 0;
    bool mediumPrepared_ = false, mediumVisible_ = false;
    int mediumHalign_ = 0, mediumValign_ = 0;
    Full interstitial_ = Full::None;
    double interstitialTimer_ = 0;
    bool videoInited_ = false;
    Full video_ = Full::None;
    double videoTimer_ = 0;
    bool rewarded_ = false;
};

} // namespace eng
