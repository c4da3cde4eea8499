/*
 * Starts the ad networks once, reads the server's ad settings, and runs the bottom banner and the
 * interstitials. Android calls go to ZoZIRUVE, the others to AdMobExt. An interstitial passes from
 * the draw in showFullBanner to onInterstitialClosed, reached by the network's close event or by a
 * time limit; that step loads the next ad, brings the banner back and lets the game carry out its
 * screen change. The members showing_ and closeOverdue_ keep one ad from being closed twice. The
 * settings also fix the two video weights from which buildVideoOrder makes its list.
 */
#include "manager/AdMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "GameContext.h"
#include "Main.h"
#include "custom/AdMgrConst.h"
#include "engine/anim/Tweens.h"
#include "events/ExitPort.h"
#include "events/PopupPort.h"
#include "manager/OfferwallMgr.h"
#include "rozev/AdMobExt.h"
#include "rozev/AdParams.h"
#include "rozev/ZoZIRUVE.h"
#include "util/UloUtil.h"

namespace vn {

namespace {

// A probability of the server's reply: a number or numeric text; anything else never wins a draw.
double probabilityOf(const eng::Json& result, const char* key) {
    const eng::Json* v = eng::member(result, key);
    if (!v || !(v->is_number() || v->is_string())) return 0;
    return eng::numberOf(*v).value_or(0);
}

// A video weight: truncated toward zero; missing, negative or not a number is 0.
int64_t weightOf(const eng::Json& result, const char* key) {
    const eng::Json* v = eng::member(result, key);
    if (!v || !(v->is_number() || v->is_string())) return 0;
    const auto n = eng::integerOf(*v);
    return n ? std::max<int64_t>(*n, 0) : 0;
}

// A weight is a count of copies in one order: longer orders only slow the shuffle, so large
// weights shrink together, keeping their ratio and leaving no weighted network out.
constexpr int64_t VIDEO_ORDER_MAX = 1000;

// Up to a total of 1000 the weight is used as it is, which also keeps the cast to int in range.
// Weights 3000 and 1000 become 750 and 250. With 1 and 5000 the small share rounds to 0 and is
// raised to 1.
int scaledWeight(int64_t weight, int64_t total) {
    if (weight <= 0) return 0;
    if (total <= VIDEO_ORDER_MAX) return static_cast<int>(weight);
    const double share = static_cast<double>(weight) / static_cast<double>(total);
    return static_cast<int>(std::max<int64_t>(1, std::llround(share * VIDEO_ORDER_MAX)));
}

} // namespace

AdMgr& AdMgr::getInstance() { return GameContext::current().get<AdMgr>(); }

bool AdMgr::android() const { return Main::PLATFORM() == Main::ANDROID; }

void AdMgr::preLoad() {
    // With ads off started_ stays false, so a later call can still start the networks. Once set,
    // it keeps the listeners below from being registered twice, which would handle each close and
    // each failure double.
    if (!Main::adFlag() || started_) return;
    started_ = true;
    calls_.push_back("preLoad");
    OfferwallMgr::getInstance().init();
    if (android()) {
        ZoZIRUVE& bridge = ZoZIRUVE::getInstance();
        bridge.init(AdMgrConst::admob_app_id);
        bridge.initMedium(AdMgrConst::admob_exit_id, AdParams::SIZE_MEDIUM_RECTANGLE, AdParams::HALIGN_CENTER,
                          AdParams::VALIGN_MIDDLE);
    } else {
        AdMobExt::getInstance().setUnits(AdMgrConst::admob_ios_banner, AdMgrConst::admob_ios_full);
    }
    // Listeners come before the first load, so that a failure of that load is already heard and
    // can be repeated.
    listenInterstitials();
    loadInterstitial();
    prepareVideos();
}

void AdMgr::listenInterstitials() {
    if (android()) {
        ZoZIRUVE& bridge = ZoZIRUVE::getInstance();
        bridge.addEventListener(AdEvent::INTERSTITIAL_CACHE_FAIL, [this](const AdEvent&) { onInterstitialLoadFailed(); });
        bridge.addEventListener(AdEvent::INTERSTITIAL_CLOSED, [this](const AdEvent&) { onInterstitialClosed(); });
        return;
    }
    AdMobExt::getInstance().onEvent([this](const std::string& event) {
        if (event == AdMobExt::FAILED_TO_LOAD) onInterstitialLoadFailed();
        else if (event == AdMobExt::DISMISSED) onInterstitialClosed();
    });
}

void AdMgr::loadInterstitial() {
    if (android()) ZoZIRUVE::getInstance().cacheInterstitial(AdMgrConst::admob_full_id);
    else AdMobExt::getInstance().loadInterstitial();
}

void AdMgr::init(const eng::Json& settings, Main* main, PopupPort* game) {
    init(main, game);
    // Kept before the ad flag is tested, so settings() gives the whole result even with ads off.
    settings_ = settings;
    if (!Main::adFlag()) return;
    // A reply without these keys sets both probabilities to 0, not back to the 0.5 they start
    // with.
    _full_banner_prob = probabilityOf(settings, "full_banner_prob");
    full_banner_prob2 = probabilityOf(settings, "full_banner_prob2");
    const eng::Json* exitHouse = eng::member(settings, "admob_exit_house");
    // Anything but an array becomes a null value, which the test before loadIcon relies on.
    _admob_exit_house = exitHouse && exitHouse->is_array() ? *exitHouse : eng::Json();
    if (android()) {
        // Without a list the exit popup keeps its empty slots.
        if (!_admob_exit_house.is_null()) exitPort().loadIcon(_admob_exit_house);
        if (const eng::Json* list = eng::member(settings, "install_applist"); list && !list->is_null()) {
            _install_applist = *list;
            const eng::Json* rewards = eng::member(settings, "install_rewardlist");
            _install_rewardlist = rewards ? *rewards : eng::Json();
        }
        if (eng::getText(settings, "install_click") == "TRUE") _roZevChkClickInstallFlag = true;
        if (const eng::Json* list = eng::member(settings, "premium_applist"); list && !list->is_null())
            premium_.init(*list, Main::LANG(), ConnectMgr::getInstance().settings().portalHost);
        const int64_t unity = weightOf(settings, "video_value_unityads");
        const int64_t admob = weightOf(settings, "video_value_rew_admob");
        // The sum stops at INT64_MAX, since two huge weights would overflow a signed addition.
        const int64_t total = unity > INT64_MAX - admob ? INT64_MAX : unity + admob;
        videoValueUnity_ = scaledWeight(unity, total);
        videoValueAdmob_ = scaledWeight(admob, total);
    }
    // Runs on both platforms. Off Android the weights keep their starting values, 0 and 1, so the
    // order is a single Unity entry.
    buildVideoOrder();
}

void AdMgr::visibleAd(bool show) {
    calls_.push_back(show ? "visibleAd:true" : "visibleAd:false");
    if (!Main::adFlag()) return;
    bannerVisible_ = show;
    if (android()) {
        ZoZIRUVE& bridge = ZoZIRUVE::getInstance();
        if (show) bridge.show(AdMgrConst::admob_banner_id, AdParams::SIZE_SMART_BANNER, AdParams::HALIGN_CENTER,
                              AdParams::VALIGN_BOTTOM);
        else bridge.hide();
    } else if (show) {
        AdMobExt::getInstance().showSmartBanner();
    } else {
        AdMobExt::getInstance().hideBanner();
    }
}

// False means no ad was shown, and then backChangeScreen is not called from here. The draw comes
// before the readiness check, so on iOS a missing ad is only asked for when the draw was won.
bool AdMgr::showFullBanner(double probability) {
    calls_.push_back("showFullBanner");
    if (!Main::adFlag() || _adfreeFlag || showing_) return false;
    const double p = probability == -1 ? _full_banner_prob : probability;
    // A probability of 0.3 wins for draws below 0.3. The comparison is strict, so 0 loses even
    // against a draw of 0; written this way round, a NaN loses too.
    if (!(p > UloUtil::gameRandom().nextDouble())) return false;
    if (android()) {
        ZoZIRUVE& bridge = ZoZIRUVE::getInstance();
        // A missing ad is not loaded here: the next one comes with the close of a shown one.
        if (bridge.isInterstitial() != "TRUE") return false;
        bridge.showInterstitial();
    } else {
        AdMobExt& ext = AdMobExt::getInstance();
        if (!ext.isInterstitialReady()) {
            // This load does not depend on the failure count, so it can still fetch an ad after
            // the timed repeats have run out.
            ext.loadInterstitial();
            return false;
        }
        ext.showInterstitial();
    }
    showing_ = true;
    visibleAd(false);
    // A network that never reports the close would park every later screen change for good.
    closeOverdue_ = false;
    showLimit_.cancel();
    showLimit_ = eng::Tweens::delayedCall(
        INTERSTITIAL_WAIT_SECONDS,
        [this] {
            // The close is handled while closeOverdue_ is still false, and the flag is set
            // afterwards. Set first, it would stay behind if the close were reported during that
            // call, and it marks only the network's own late event as one to swallow.
            onInterstitialClosed();
            closeOverdue_ = true;
        },
        lifetime_.ref());
    return true;
}

void AdMgr::onInterstitialClosed() {
    // The close of an ad whose wait ran out was already handled then.
    if (closeOverdue_ && !showing_) {
        closeOverdue_ = false;
        return;
    }
    // Cleared before backChangeScreen, which comes last: a screen change that asks for another
    // interstitial must not be refused because this one still counts as shown.
    showing_ = false;
    showLimit_.cancel();
    loadInterstitial();
    visibleAd(true);
    if (game_) game_->backChangeScreen();
}

void AdMgr::onInterstitialLoadFailed() {
    // Never reset in a run: at most four timed repeats.
    if (++intersitialLoadFailCnt >= MAX_LOAD_FAILS) return;
    eng::Tweens::delayedCall(LOAD_RETRY_SECONDS, [this] { loadInterstitial(); }, lifetime_.ref());
}

void AdMgr::showMediumAd(bool show) {
    if (!Main::adFlag() || !android()) return;
    ZoZIRUVE& bridge = ZoZIRUVE::getInstance();
    if (show) bridge.showMedium(AdParams::HALIGN_CENTER, AdParams::VALIGN_MIDDLE);
    else bridge.hideMedium();
}

void AdMgr::showExit() {
    calls_.push_back("showExit");
    if (!android()) return;
    exitPort().toggleExit();
}

// The two platforms test different ads: Android waits for the rewarded video, iOS for the
// interstitial.
bool AdMgr::havePreload() const {
    if (!Main::adFlag()) return true;
    if (android()) return ZoZIRUVE::getInstance().isVideo() == "TRUE";
    return AdMobExt::getInstance().isInterstitialReady();
}


} // namespace vn
