#pragma once
// Stand-in for the ad manager: the interstitial gate the host asks at screen changes, with
// switches a test or script sets (loaded or not, the server's probability), and the calls of the
// start-up and life cycle.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "net/ConnectMgr.h"

namespace eng {
class Container;
}

namespace vn {

class Main;
class PopupPort;

class AdMgr {
public:
    static constexpr double VERSION = ConnectMgr::AD_VERSION;
    static inline const std::string VIDEO_FILE = "com.ulo.nu.videoad";

    static AdMgr& getInstance();

    void preLoad();
    void init(Main* main, PopupPort* game) {
        main_ = main;
        game_ = game;
    }
    // With the version check's result, whose ad settings the manager keeps.
    void init(const eng::Json& settings, Main* main, PopupPort* game);
    const eng::Json& settings() const { return settings_; }
    void showExit();
    void activeRoZev() { calls_.push_back("activeRoZev"); }
    void setAdfreeBtn(eng::Container* box) { adfreeBox_ = box; }
    void setAdfree(bool f) { adfree_ = f; }
    // No video network is wired yet: the request is only recorded.
    void showVideoAd(const std::string& callType, std::any data = {}) {
        calls_.push_back("showVideoAd:" + callType);
        videoData_ = std::move(data);
    }
    const std::any& lastVideoData() const { return videoData_; }
    // A rewarded video is ready (never in debug builds); no network is wired yet, a test or
    // script says whether one is.
    bool hasVideoAd() const;
    void setVideoReady(bool ready) { videoReady_ = ready; }
    // The video offer's cool-down has passed (or never started).
    bool chkVideoDelay() const;
    // The partner-app offer: asked once a run, on Android with ads on; no partner list is
    // wired yet, so it never offers one.
    bool isRozev();
    // The server's second interstitial probability, for the room's menu arrow and the back
    // buttons of the item popups.
    double full_banner_prob2 = 0.5;
    // The random-ruby video offer stays away for 180 s of server time.
    void saveVideoDelay();
    int64_t videoDelayLimit() const { return videoLimit_; }

    // -1 stands for the server's probability. True when an interstitial is now shown.
    bool showFullBanner(double probability = -1);
    bool interstitialShown() const { return showing_; }
    // The interstitial closes: the host replays the change it parked.
    void closeInterstitial();

    // The banner ad at the bottom of the stage.
    void visibleAd(bool on) {
        bannerVisible_ = on;
        calls_.push_back(on ? "visibleAd:true" : "visibleAd:false");
    }
    bool bannerVisible() const { return bannerVisible_; }
    // True while an interstitial is loaded and waiting to be shown.
    bool havePreload() const { return loaded_; }

    void setInterstitialLoaded(bool loaded) { loaded_ = loaded; }
    void setServerProbability(double p) { serverProb_ = p; }
    const std::vector<std::string>& calls() const { return calls_; }

    // Reply steps: the version check's ad settings, the granted video rewards.
    void applyVersion(const VersionReply& r, Main* main, PopupPort* game);
    void applyRandRuby(int64_t ruby);
    void applyContestVideo(int64_t aidx, PopupPort* game);
    void applyDoubleVideo(const std::any& context);

private:
    friend class GameContext;
    AdMgr() = default;

    Main* main_ = nullptr;
    PopupPort* game_ = nullptr;
    eng::Container* adfreeBox_ = nullptr;
    bool adfree_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool bannerVisible_ = false;
    eng::Json settings_ = eng::Json::object();
    double serverProb_ = 0;
    std::vector<std::string> calls_;
    std::any videoData_;
    int64_t videoLimit_ = 0;
    bool videoReady_ = false;
    bool rozevAsked_ = false;
};

} // namespace vn
