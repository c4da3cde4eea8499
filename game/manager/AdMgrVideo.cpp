// Rewarded videos: the two networks, the server's weighted order, the reward asked from the game
// server once a video has earned it, and the cool-down of the room's video offer.
#include <memory>

#include "AppLinks.h"
#include "Main.h"
#include "custom/AdMgrConst.h"
#include "engine/storage/Storage.h"
#include "events/MsgData.h"
#include "events/MsgPort.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/VuviduData.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "rozev/UnityAdsExt.h"
#include "rozev/ZoZIRUVE.h"
#include "util/UloUtil.h"

namespace vn {

namespace {

// The server index of the animal a box-opening video was offered for.
int64_t boxIndexOf(const std::any& data) {
    // The data may be a box offer holding the record or the record itself. An any_cast matches the
    // exact type only, so shared, const and plain pointers are each tried; a null pointer or
    // another type gives 0.
    const auto* box = std::any_cast<BoxVideoData>(&data);
    const std::any& record = box ? box->record : data;
    if (const auto* s = std::any_cast<std::shared_ptr<VuviduData>>(&record); s && *s) return (*s)->idx();
    if (const auto* c = std::any_cast<const VuviduData*>(&record); c && *c) return (*c)->idx();
    if (const auto* p = std::any_cast<VuviduData*>(&record); p && *p) return (*p)->idx();
    return 0;
}

// An any_cast does not convert between number types, so both widths are tested and any other type
// counts as 0.
int64_t wholeOf(const std::any& data) {
    if (const auto* i = std::any_cast<int>(&data)) return *i;
    if (const auto* l = std::any_cast<int64_t>(&data)) return *l;
    return 0;
}

} // namespace

void AdMgr::prepareVideos() {
    _videoAdDelay = VIDEO_AD_DELAY;
    _videoRewardConn = false;
    UnityAdsExt& unity = UnityAdsExt::getInstance();
    if (android()) {
        unity.setGameId(AdMgrConst::unity_ads_id);
        ZoZIRUVE& bridge = ZoZIRUVE::getInstance();
        bridge.initVideo();
        bridge.loadVideo(AdMgrConst::admob_video_id);
        bridge.addEventListener(AdEvent::VIDEO_AD_CLOSED, [this](const AdEvent&) { onAdmobClosed(); });
        bridge.addEventListener(AdEvent::VIDEO_ON_REWARDED, [this](const AdEvent&) { onAdmobRewarded(); });
    } else {
        unity.setGameId(AdMgrConst::unity_ads_id_ios);
    }
    unity.onEvent([this](const std::string& event) { onUnityEvent(event); });
}

// Each network appears as often as its weight, so the share holds exactly over one pass: weights 2
// and 3 give five entries, two of them AdMob, in random order.
void AdMgr::buildVideoOrder() {
    videoOrder_.clear();
    for (int i = 0; i < videoValueAdmob_; ++i) videoOrder_.emplace_back(VIDEO_ADMOB);
    for (int i = 0; i < videoValueUnity_; ++i) videoOrder_.emplace_back(VIDEO_UNITY);
    UloUtil::shuffle(videoOrder_);
    UloUtil::shuffle(videoOrder_);
}

bool AdMgr::hasVideoAd() const {
    if (!Main::adFlag()) return false;
    if (UnityAdsExt::getInstance().isReady()) return true;
    return android() && ZoZIRUVE::getInstance().isVideo() == "TRUE";
}

// The call type and data are stored first, because askReward() reads them when the video ends. The
// head of the order only decides which network is tried first on Android; the other one is the
// fallback.
void AdMgr::showVideoAd(const std::string& callType, std::any data) {
    calls_.push_back("showVideoAd:" + callType);
    _callType = callType;
    _videoData = std::move(data);
    _videoType = VIDEO_UNITY;
    if (!Main::adFlag()) return;
    if (videoOrder_.empty()) buildVideoOrder();
    std::string head;
    if (!videoOrder_.empty()) {
        head = videoOrder_.front();
        // The entry is used up even if its network has no video ready, and an empty order is built
        // anew at the next call.
        videoOrder_.erase(videoOrder_.begin());
    }
    std::vector<std::string> candidates;
    if (!android()) candidates = {VIDEO_UNITY};
    else if (head == VIDEO_ADMOB) candidates = {VIDEO_ADMOB, VIDEO_UNITY};
    else candidates = {VIDEO_UNITY, VIDEO_ADMOB};
    for (const std::string& network : candidates) {
        if (network == VIDEO_ADMOB) {
            ZoZIRUVE& bridge = ZoZIRUVE::getInstance();
            // A network of weight 0 is not played, not even as the fallback.
            if (videoValueAdmob_ > 0 && bridge.isVideo() == "TRUE") {
                calls_.push_back("play:admob");
                bridge.showVideo();
                return;
            }
        } else {
            UnityAdsExt& unity = UnityAdsExt::getInstance();
            if (videoValueUnity_ > 0 && unity.isReady()) {
                calls_.push_back("play:unity");
                if (!android()) SoundMgr::getInstance().pauseSound();
                unity.showRewardedVideo();
                return;
            }
        }
    }
}

// Only notes that the reward was earned; it is asked for when the video closes.
void AdMgr::onAdmobRewarded() { _videoRewardConn = true; }

void AdMgr::onAdmobClosed() {
    if (_videoRewardConn) {
        // Cleared before asking, so the next video has to earn its own reward.
        _videoRewardConn = false;
        askReward(VIDEO_ADMOB);
    } else {
        msgPort().showMsg("ad_reward_fail");
    }
    // Loads the next video after every close, rewarded or not.
    ZoZIRUVE::getInstance().loadVideo(AdMgrConst::admob_video_id);
}

// On iOS the reward is asked for on completion, and the close that follows only clears the flag.
// On Android completion sets the flag and the close asks, or reports the failure.
void AdMgr::onUnityEvent(const std::string& event) {
    if (!android()) {
        // The sound paused for the video comes back when it ends, watched or not.
        if (event == UnityAdsExt::COMPLETED) {
            _videoRewardConn = true;
            // Matches the pause in showVideoAd(), which is made only off Android.
            SoundMgr::getInstance().continueSound();
            askReward(_videoType);
        } else if (event == UnityAdsExt::CLOSED && !_videoRewardConn) {
            SoundMgr::getInstance().continueSound();
        } else if (event == UnityAdsExt::CLOSED) {
            _videoRewardConn = false;
        }
        return;
    }
    if (event == UnityAdsExt::COMPLETED) {
        _videoRewardConn = true;
    } else if (event == UnityAdsExt::CLOSED) {
        if (_videoRewardConn) {
            _videoRewardConn = false;
            askReward(_videoType);
        } else {
            msgPort().showMsg("ad_reward_fail");
        }
    }
}

void AdMgr::askReward(const std::string& videoType) {
    calls_.push_back("reward:" + videoType + ":" + _callType);
    int64_t idx = 0;
    // Contest videos send the number passed in, box videos the animal's index; other call types
    // send 0.
    if (_callType == "contest") idx = wholeOf(_videoData);
    else if (_callType == "open_box") idx = boxIndexOf(_videoData);
    ConnectMgr::getInstance().getVideoAdReward(videoType, _callType, idx, _videoData);
}

// True when the offer may be shown. A video noted at server time 1000 stores the limit 1180: at
// 1180 the offer is still held back, at 1181 it returns. Without storage or a record there is no
// wait.
bool AdMgr::chkVideoDelay() const {
    eng::Storage* st = AppLinks::getInstance().storage;
    const auto rec = st ? st->readRecord(VIDEO_FILE) : std::nullopt;
    if (!rec) return true;
    // A record without a readable limit keeps no cool-down.
    const eng::Json* limit = eng::member(*rec, "limit");
    if (!limit || !limit->is_number()) return true;
    return eng::toInt(*limit) < BoardMgr::getInstance().getSvrTime();
}

void AdMgr::saveVideoDelay() {
    calls_.push_back("saveVideoDelay");
    // The limit is kept in memory too, for videoDelayLimit(), but chkVideoDelay() goes by the
    // stored record alone.
    videoLimit_ = BoardMgr::getInstance().getSvrTime() + _videoAdDelay;
    // A failed write only lets the offer come back sooner.
    if (eng::Storage* st = AppLinks::getInstance().storage) (void)st->writeRecord(VIDEO_FILE, {{"limit", videoLimit_}});
}

} // namespace vn
