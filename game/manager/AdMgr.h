#pragma once
// Every ad of the game: the networks started at launch, the bottom banner, interstitials with the
// server's probabilities, the exit popup's medium rectangle, the ad-free flag, and the rewarded
// videos in the server's weighted order, whose rewards the game server grants. On Android the
// banner, interstitials, exit ad and one video network go through the ad-network bridge; on iOS
// the banner and interstitials through the published extension; the second video network serves
// both platforms.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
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
    static constexpr int VIDEO_AD_DELAY = 180;
    // Failed interstitial loads of a run after which no timed repeat follows.
    static constexpr int MAX_LOAD_FAILS = 5;
    static constexpr double LOAD_RETRY_SECONDS = 10;
    static constexpr const char* VIDEO_ADMOB = "admob";
    static constexpr const char* VIDEO_UNITY = "unity";

    static AdMgr& getInstance();

    // Start (once, before the display exists) and the version check's settings.
    void preLoad();
    void init(Main* main, PopupPort* game) {
        main_ = main;
        game_ = game;
    }
    void init(const eng::Json& settings, Main* main, PopupPort* game);
    // The version check's whole result, as last read.
    const eng::Json& settings() const { return settings_; }

    // The bottom banner; only interstitials hide it, and their closing shows it again.
    void visibleAd(bool show);
    bool bannerVisible() const { return bannerVisible_; }

    // -1 stands for the server's full-screen probability. True when an interstitial now shows.
    bool showFullBanner(double probability = -1);
    bool interstitialShown() const { return showing_; }
    // The server's popup probability, read by the popup backs and the room's menu arrow.
    double full_banner_prob2 = 0.5;
    double fullBannerProb() const { return _full_banner_prob; }
    int loadFailCount() const { return intersitialLoadFailCnt; }

    void setAdfree(bool flag) { _adfreeFlag = flag; }
    bool getAdFreeFlag() const { return _adfreeFlag; }

    // The exit popup's medium rectangle, and the back key's exit popup.
    void showMediumAd(bool show);
    void showExit();
    // The start-up ad is loaded (always with ads off).
    bool havePreload() const;

    // Rewarded videos.
    bool hasVideoAd() const;
    // Plays one video for the call type; nothing when no allowed network has one.
    void showVideoAd(const std::string& callType, std::any data = {});
    bool chkVideoDelay() const;
    void saveVideoDelay();
    int64_t videoDelayLimit() const { return videoLimit_; }
    const std::vector<std::string>& videoOrder() const { return videoOrder_; }
    int videoValueAdmob() const { return videoValueAdmob_; }
    int videoValueUnity() const { return videoValueUnity_; }
    const std::string& callType() const { return _callType; }
    const std::any& lastVideoData() const { return _videoData; }

    // The partner offers' hooks (their ads are not run yet).
    void activeRoZev() { calls_.push_back("activeRoZev"); }
    void setAdfreeBtn(eng::Container* box) { adfreeBox_ = box; }
    bool isRozev();

    // What the manager was asked, in order, for checks ("showFullBanner", "saveVideoDelay", ...).
    const std::vector<std::string>& calls() const { return calls_; }

    // Reply steps: the version check's ad settings, the granted video rewards.
    void applyVersion(const VersionReply& r, Main* main, PopupPort* game);
    void applyRandRuby(int64_t ruby);
    void applyContestVideo(int64_t aidx, PopupPort* game);
    void applyDoubleVideo(const std::any& context);

private:
    friend class GameContext;
    AdMgr() = default;

    bool android() const;
    void listenInterstitials();
    void loadInterstitial();
    void onInterstitialClosed();
    void onInterstitialLoadFailed();
    void prepareVideos();
    void buildVideoOrder();
    void onAdmobRewarded();
    void onAdmobClosed();
    void onUnityEvent(const std::string& event);
    void askReward(const std::string& videoType);

    Main* main_ = nullptr;
    PopupPort* game_ = nullptr;
    eng::Container* adfreeBox_ = nullptr;
    eng::Json settings_ = eng::Json::object();
    bool started_ = false;

    double _full_banner_prob = 0.5;
    bool _adfreeFlag = false;
    eng::Json _admob_exit_house;
    int intersitialLoadFailCnt = 0;
    bool showing_ = false;
    bool bannerVisible_ = false;

    int _videoAdDelay = VIDEO_AD_DELAY;
    int videoValueAdmob_ = 0;
    int videoValueUnity_ = 1;
    std::vector<std::string> videoOrder_;
    std::string _videoType = VIDEO_UNITY;
    std::string _callType;
    std::any _videoData;
    bool _videoRewardConn = false;
    int64_t videoLimit_ = 0;

    bool rozevAsked_ = false;
    std::vector<std::string> calls_;
    eng::Lifetime lifetime_;
};

} // namespace vn
