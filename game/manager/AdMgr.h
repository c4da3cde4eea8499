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

#include "engine/anim/DelayedCall.h"
#include "engine/core/Lifetime.h"
#include "engine/json/Json.h"
#include "manager/AdPremium.h"
#include "net/ConnectMgr.h"

namespace eng {
class Button;
class Container;
class ParticleSystem;
} // namespace eng

namespace vn {

class Main;
class PopupPort;
class RoZevImage;

class AdMgr {
public:
    static constexpr double VERSION = ConnectMgr::AD_VERSION;
    static inline const std::string VIDEO_FILE = "com.ulo.nu.videoad";
    static constexpr int VIDEO_AD_DELAY = 180;
    // Failed interstitial loads of a run after which no timed repeat follows.
    static constexpr int MAX_LOAD_FAILS = 5;
    static constexpr double LOAD_RETRY_SECONDS = 10;
    // An interstitial that never reports its close counts as closed after this long.
    static constexpr double INTERSTITIAL_WAIT_SECONDS = 60;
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

    // The premium partner of the run (Android; never premium elsewhere).
    bool isPremium() const { return premium_.isPremium(); }
    const std::string& premiumRewardApp() const { return premium_.rewardApp(); }
    const std::string& premiumImgUrl() const { return premium_.imgUrl(); }
    const std::string& premiumLinkUrl() const { return premium_.linkUrl(); }

    // The partner-install offer (Android): the room's event button, its popup and the reward
    // effects built in the host's layer; the run's one choice of an offer at the room's entry
    // (true when offered); the install check at each return to the foreground.
    void setAdfreeBtn(eng::Container* box);
    bool isRozev();
    void roZevChkInstallFlag(bool on) { _roZevChkInstallFlag = on; }
    void activeRoZev();
    bool installCheckArmed() const { return _roZevChkInstallFlag; }
    int installRewardType() const { return _install_reward_type; }
    int installSelectedApp() const { return _install_select_app; }
    int64_t installRewardBig() const { return _install_reward_big; }
    eng::Button* rozevButton() const;
    RoZevImage* rozevImage() const;
    eng::ParticleSystem* rozevBurst() const;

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
    void onRozevButton();
    void rewardInstall();
    bool layerAlive() const { return adfreeBox_ && adfreeAlive_.alive(); }

    Main* main_ = nullptr;
    PopupPort* game_ = nullptr;
    eng::Container* adfreeBox_ = nullptr;
    eng::LifetimeRef adfreeAlive_;
    eng::Json settings_ = eng::Json::object();
    bool started_ = false;

    double _full_banner_prob = 0.5;
    bool _adfreeFlag = false;
    eng::Json _admob_exit_house;
    int intersitialLoadFailCnt = 0;
    bool showing_ = false;
    eng::CallHandle showLimit_;
    bool closeOverdue_ = false;   // the wait ran out; the network's late close is swallowed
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

    AdPremium premium_;

    eng::Json _install_applist;
    eng::Json _install_rewardlist;
    bool _roZevChkClickInstallFlag = false;
    bool _rozevBtnViewFlag = true;
    int _install_reward_type = 0;
    int _install_select_app = -1;
    int64_t _install_reward_big = 0;
    bool _roZevChkInstallFlag = false;
    eng::Button* _rozevBtn = nullptr;
    eng::ParticleSystem* _rozevBtnSp = nullptr;
    RoZevImage* _roZevInstallSp = nullptr;
    eng::ParticleSystem* _rozevRemPs = nullptr;
    eng::Lifetime burst_;
    std::vector<std::string> calls_;
    eng::Lifetime lifetime_;
};

} // namespace vn
