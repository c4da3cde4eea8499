/*
 * Imitates an ad network: named calls change a small state per ad kind, and the outcome is
 * reported as named events. Banner and medium ads are just visible or not, while interstitial and
 * video go from None through Loading and Loaded to Showing and back to None. The show calls start
 * the last step, advance moves the timed ones, and act plays the user's part. The settings decide
 * whether loads succeed and how long loading and showing take. views turns the current state into
 * what is to be drawn.
 */
#include "engine/native/AdNetworkStandIn.h"

namespace eng {

namespace {
// Any code other than the two tested, zero included, falls back to the centre.
const char* halignName(int code) { return code == 9 ? "left" : code == 11 ? "right" : "center"; }
const char* valignName(int code) { return code == 10 ? "top" : code == 12 ? "bottom" : "middle"; }
} // namespace

AdNetworkStandIn::AdNetworkStandIn(StandInSettings settings) : StandIn(std::string(kId), settings) {
    on("init", [this](const NativeArgs&) {
        inited_ = true;
        later("INIT_OK", "0");
        return none();
    });
    on("initMedium", [this](const NativeArgs& a) {
        // Nothing is shown yet; showMedium fails until this has been called, and it replaces the
        // alignment with its own arguments.
        mediumPrepared_ = true;
        mediumHalign_ = static_cast<int>(nativeInt(argAt(a, 2)));
        mediumValign_ = static_cast<int>(nativeInt(argAt(a, 3)));
        return none();
    });
    on("show", [this](const NativeArgs& a) {
        bannerHalign_ = static_cast<int>(nativeInt(argAt(a, 2)));
        bannerValign_ = static_cast<int>(nativeInt(argAt(a, 3)));
        // Without fill only the failure is reported; a banner already visible stays as it is.
        if (settings_.fill) {
            bannerVisible_ = true;
            later("BANNER_SHOW_OK");
        } else {
            later("BANNER_SHOW_FAIL", std::string(kNoFillLevel));
        }
        return none();
    });
    on("hide", [this](const NativeArgs&) {
        bannerVisible_ = false;
        return none();
    });
    on("showMedium", [this](const NativeArgs& a) {
        mediumHalign_ = static_cast<int>(nativeInt(argAt(a, 0)));
        mediumValign_ = static_cast<int>(nativeInt(argAt(a, 1)));
        if (mediumPrepared_ && settings_.fill) {
            mediumVisible_ = true;
            later("MEDIUM_SHOW_OK");
        } else {
            later("MEDIUM_SHOW_FAIL", std::string(kNoFillLevel));
        }
        return none();
    });
    on("hideMedium", [this](const NativeArgs&) {
        mediumVisible_ = false;
        return none();
    });
    on("cacheInterstitial", [this](const NativeArgs&) {
        // Only None starts a load, so repeated calls neither restart the timer nor replace an ad
        // that is loaded or showing.
        if (interstitial_ == Full::None) {
            interstitial_ = Full::Loading;
            interstitialTimer_ = settings_.latency;
        }
        return none();
    });
    on("showInterstitial", [this](const NativeArgs&) {
        if (interstitial_ == Full::Loaded) {
            interstitial_ = Full::Showing;
            // The same timer counts down while loading and up while showing, so it has to restart
            // from zero here.
            interstitialTimer_ = 0;
            report("INTERSTITIAL_SHOW_OK");
            report("INTERSTITIAL_OPENED");
        } else {
            report("INTERSTITIAL_SHOW_FAIL", "not loaded");
        }
        return none();
    });
    // True for Loaded only: an ad that is already showing answers "FALSE".
    on("isInterstitial", [this](const NativeArgs&) { return text(interstitial_ == Full::Loaded ? "TRUE" : "FALSE"); });
    on("initVideo", [this](const NativeArgs&) {
        videoInited_ = true;
        return none();
    });
    on("loadVideo", [this](const NativeArgs&) {
        // Before initVideo the load fails at once and the state stays None, so a later attempt can
        // still succeed.
        if (!videoInited_) {
            report("VIDEO_LOAD_FAIL");
        } else if (video_ == Full::None) {
            video_ = Full::Loading;
            videoTimer_ = settings_.latency;
        }
        return none();
    });
    on("showVideo", [this](const NativeArgs&) {
        if (video_ == Full::Loaded) {
            video_ = Full::Showing;
            videoTimer_ = 0;
            // Cleared for each showing; otherwise a second video would never report its reward.
            rewarded_ = false;
            report("VIDEO_AD_OPENED");
            report("VIDEO_STARTED");
        } else {
            report("VIDEO_SHOW_FAIL");
        }
        return none();
    });
    on("isVideo", [this](const NativeArgs&) { return text(video_ == Full::Loaded ? "TRUE" : "FALSE"); });
    on("dispose", [this](const NativeArgs&) {
        dispose();
        return none();
    });
}

void AdNetworkStandIn::advance(double dt) {
    // The timer is reduced only in the Loading state, as && stops before it otherwise. With
    // latency 1 and steps of 0.4 it goes 0.6, 0.2, -0.2 and finishes on the third call; a latency
    // of 0 still needs one call.
    if (interstitial_ == Full::Loading && (interstitialTimer_ -= dt) <= 0) {
        if (settings_.fill) {
            interstitial_ = Full::Loaded;
            report("INTERSTITIAL_CACHE_OK");
        } else {
            interstitial_ = Full::None;
            report("INTERSTITIAL_CACHE_FAIL", std::string(kNoFillLevel));
        }
    } else if (interstitial_ == Full::Showing) {
        interstitialTimer_ += dt;
        // A negative autoFinish leaves the ad open until act("close").
        if (settings_.autoFinish >= 0 && interstitialTimer_ >= settings_.autoFinish) closeInterstitial();
    }
    if (video_ == Full::Loading && (videoTimer_ -= dt) <= 0) {
        if (settings_.fill) {
            video_ = Full::Loaded;
            report("VIDEO_AD_LOADED");
        } else {
            video_ = Full::None;
            report("VIDEO_AD_FAILED_TO_LOAD", std::string(kNoFillLevel));
        }
    } else if (video_ == Full::Showing) {
        videoTimer_ += dt;
        // Tested before the closing check, so even one long step reports the reward first. With
        // videoLength 5 and autoFinish 2, the reward comes at 5 and the close at 7.
        if (!rewarded_ && videoTimer_ >= settings_.videoLength) {
            rewarded_ = true;
            report("VIDEO_ON_REWARDED");
        }
        if (settings_.autoFinish >= 0 && videoTimer_ >= settings_.videoLength + settings_.autoFinish) closeVideo();
    }
}

void AdNetworkStandIn::closeInterstitial() {
    // Reset before the event is reported, so a cacheInterstitial call made in response finds None
    // and starts a new load.
    interstitial_ = Full::None;
    report("INTERSTITIAL_CLOSED");
}

void AdNetworkStandIn::closeVideo() {
    // Closing grants nothing by itself: a video closed before its length is reached ends without a
    // reward event.
    video_ = Full::None;
    report("VIDEO_AD_CLOSED");
}

bool AdNetworkStandIn::act(std::string_view action) {
    if (action == "close") {
        // If both ads are showing, one "close" ends the interstitial and a second is needed for
        // the video.
        if (interstitial_ == Full::Showing) {
            closeInterstitial();
            return true;
        }
        if (video_ == Full::Showing) {
            closeVideo();
            return true;
        }
        return false;
    }
    if (action == "watch" && video_ == Full::Showing) {
        // Jumps to the end of the video but never backwards. The ad stays open, and with
        // autoFinish set it closes that much later.
        videoTimer_ = std::max(videoTimer_, settings_.videoLength);
        if (!rewarded_) {
            rewarded_ = true;
            report("VIDEO_ON_REWARDED");
        }
        return true;
    }
    return false;
}

std::vector<StandInView> AdNetworkStandIn::views() const {
    std::vector<StandInView> v;
    if (bannerVisible_) v.push_back({"banner", "AD BANNER", halignName(bannerHalign_), valignName(bannerValign_), 0, false});
    if (mediumVisible_) v.push_back({"medium", "AD 300x250", halignName(mediumHalign_), valignName(mediumValign_), 0, false});
    if (interstitial_ == Full::Showing) v.push_back({"interstitial", "FULL-SCREEN AD", "center", "middle", 0, true});
    // The progress is the watched share, capped at 1: 2 seconds of 5 give 0.4. A video of length
    // zero counts as complete, which avoids dividing by zero.
    if (video_ == Full::Showing)
        v.push_back({"video", rewarded_ ? "REWARD EARNED" : "REWARDED VIDEO", "center", "middle",
                     settings_.videoLength > 0 ? std::min(1.0, videoTimer_ / settings_.videoLength) : 1.0, true});
    return v;
}

} // namespace eng
