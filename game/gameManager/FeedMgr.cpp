#include "gameManager/FeedMgr.h"

#include <algorithm>

#include "GameContext.h"
#include "custom/InGameConst.h"
#include "engine/anim/Tweens.h"
#include "events/MsgPort.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/SaveMgr.h"
#include "manager/SoundMgr.h"
#include "util/Saturate.h"
#include "util/StoredTime.h"

namespace vn {

FeedMgr& FeedMgr::getInstance() { return GameContext::current().get<FeedMgr>(); }

eng::Json FeedSaveObj::toJson() const {
    return {{"feedStartT", feedStartT}, {"feedEndT", feedEndT}, {"makingFeed", makingFeed}, {"makedFeed", makedFeed}};
}

std::optional<FeedSaveObj> FeedSaveObj::fromJson(const eng::Json& j) {
    if (!j.is_object()) return std::nullopt;
    const FeedSaveObj o{eng::getInt(j, "feedStartT"), eng::getInt(j, "feedEndT"), eng::getInt(j, "makingFeed"),
                        eng::getInt(j, "makedFeed")};
    // Times beyond any clock, or negative amounts, are a damaged record: none.
    if (!plausibleStoredTime(o.feedStartT) || !plausibleStoredTime(o.feedEndT) || o.makingFeed < 0 || o.makedFeed < 0)
        return std::nullopt;
    return o;
}

void FeedMgr::setSaveObj(const std::optional<FeedSaveObj>& obj) {
    if (!obj) return;
    if (obj->feedStartT != 0) state_.feedStartT = obj->feedStartT;
    state_.feedEndT = obj->feedEndT;
    state_.makingFeed = obj->makingFeed;
    state_.makedFeed = obj->makedFeed;
}

namespace {
int64_t now() { return BoardMgr::getInstance().getSvrTime(); }

// floor(a * b / c) for a, b >= 0 and c > 0, exact while a * b fits and close beyond.
int64_t mulDiv(int64_t a, int64_t b, int64_t c) {
    int64_t p = 0;
    if (!__builtin_mul_overflow(a, b, &p)) return p / c;
    return static_cast<int64_t>(static_cast<long double>(a) * static_cast<long double>(b) / c);
}
} // namespace

// Levels outside the tables' range count as their nearest end, so a period is never 0 seconds.
int FeedMgr::feedLv() { return std::clamp(DataMgr::getInstance().getFeedLv(), 1, InGameConst::ROOM_MAX_UPGRADE); }

int64_t FeedMgr::chargePrice() const {
    return InGameConst::at(InGameConst::FEED_CHARGE_PRICE, feedLv(), std::clamp(chargeGrade_, 0, FEED_CHARGE_MAX_GRADE));
}

void FeedMgr::start() {
    const int64_t t = now();
    FeedSaveObj& s = state_;
    // A restored start that is not before its end has no span to share out; the drip makes it.
    if (s.makingFeed > 0 && s.feedEndT - t > 0 && s.feedStartT < s.feedEndT) {
        const int64_t away = std::clamp<int64_t>(t - s.feedStartT, 0, s.feedEndT - s.feedStartT);
        const int64_t part = mulDiv(s.makingFeed, away, s.feedEndT - s.feedStartT);
        s.makedFeed = satAdd(s.makedFeed, part);
        s.makingFeed -= part;
        s.feedStartT = t;
    }
    calcFeed(false, true);
    if (!timer_) {
        timer_ = std::make_unique<eng::RepeatingTimer>(1.0);
        timer_->onTick([this] { tick(); });
    }
    timer_->start();
}

void FeedMgr::stop() {
    // A fresh timer at the next entry, on whatever clock then runs.
    timer_.reset();
}

void FeedMgr::tick() {
    // With nothing in production a tick does nothing: the shown price waits for the next
    // entry, charge or collection.
    if (state_.makingFeed > 0) calcFeed(true);
}

void FeedMgr::calcFeed(bool drip, bool force) {
    const int64_t t = now();
    FeedSaveObj& s = state_;
    int64_t left = s.feedEndT - t;
    if (left <= 0) {
        s.makedFeed = satAdd(s.makedFeed, std::max<int64_t>(0, s.makingFeed));
        s.makingFeed = 0;
        left = 0;
    } else {
        if (drip && s.makingFeed > 0) {
            const int64_t d = s.makingFeed / left + (s.makingFeed % left != 0 ? 1 : 0);
            s.makedFeed = satAdd(s.makedFeed, d);
            s.makingFeed -= d;
            s.feedStartT = t;
        }
        if (s.makingFeed <= 0) left = 0;
    }
    shownLeft_ = left;
    if (FeedView* v = inGame_.get())
        v->updateFeedMakeTime(static_cast<int>(std::min<int64_t>(left / 3600, 1'000'000)),
                              static_cast<int>(left % 3600 / 60), static_cast<int>(left % 60), s.makedFeed);
    setChargeGrade(force);
}

void FeedMgr::setChargeGrade(bool force) {
    const int64_t rest = state_.feedEndT - now();
    const int64_t period = InGameConst::at(InGameConst::FEED_CHARGE_TIME, feedLv());
    const int grade = rest <= 0 ? 0
                                : static_cast<int>(std::min<int64_t>(FEED_CHARGE_MAX_GRADE, rest / period + (rest % period ? 1 : 0)));
    if (grade == chargeGrade_ && !force) return;
    chargeGrade_ = grade;
    if (FeedView* v = inGame_.get()) v->updateFeedMakePrice(chargePrice(), grade == FEED_CHARGE_MAX_GRADE);
}

bool FeedMgr::makeFeed() {
    // The price the player was shown, whatever the queue did since.
    const int64_t price = chargePrice();
    DataMgr& data = DataMgr::getInstance();
    if (data.getUserGold() < price) {
        msgPort().showMsg("not_enough_gold_charge");
        return false;
    }
    if (chargeGrade_ >= FEED_CHARGE_MAX_GRADE) return false;
    const int64_t t = now();
    const int lv = feedLv();
    const int64_t period = InGameConst::at(InGameConst::FEED_CHARGE_TIME, lv);
    FeedSaveObj& s = state_;
    if (s.makingFeed == 0) s.feedStartT = t;
    s.feedEndT = s.feedEndT > t ? s.feedEndT + period : t + period;
    s.makingFeed = satAdd(s.makingFeed, InGameConst::at(InGameConst::FEED_CHARGE_AMOUNT, lv));
    calcFeed(true);
    data.incUserGold(-price, true);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_MAKE_FEED);
    SaveMgr::getInstance().saveUserdataLocal();
    return true;
}

void FeedMgr::getMakedFeed() {
    const int64_t amount = state_.makedFeed;
    if (FeedView* v = inGame_.get()) v->makeNewFeedAction(amount);
    // Credited even when the room is left meanwhile; the made amount is gone at once, so the
    // same feed is never collected twice.
    eng::Tweens::delayedCall(CREDIT_DELAY, [this, amount] {
        DataMgr::getInstance().incUserFeed(amount);
        SaveMgr::getInstance().saveUserdataLocal();
        if (FeedView* v = inGame_.get()) v->updateStageFeed();
    }, lifetime_.ref());
    state_.makedFeed = 0;
    state_.feedStartT = now();
    calcFeed(false);
}

} // namespace vn
