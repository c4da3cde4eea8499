// The contest entry's start: the fee, the entrants record, the hand-over to the contest screen,
// the power-up badge and the rest release.
#include <algorithm>

#include "common/WireVocab.h"
#include "custom/InGameConst.h"
#include "engine/anim/Tweens.h"
#include "events/MsgData.h"
#include "events/NavigationEvent.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/ItemBoxA.h"
#include "objects/NumObj.h"
#include "screens/InContest.h"
#include "ui/PopContest.h"
#include "ui/MsgCatalogue.h"
#include "ui/PopMsg.h"

namespace vn {

namespace {

// Species, level, item code and the three totals, joined by "|".
std::string animalString(const VuviduData& v) {
    // A negative item code is written as 0. Level 7, code -1 and totals 30, 20, 10 give the
    // species followed by "|7|0|30|20|10".
    const auto t = v.getTotalStatus();
    return v.fcode() + "|" + std::to_string(v.lv()) + "|" + std::to_string(std::max(0, v.itemcode())) + "|" +
           std::to_string(t[0]) + "|" + std::to_string(t[1]) + "|" + std::to_string(t[2]);
}

} // namespace

// Null records go before the cut to three, so A, null, B, C keeps A, B and C. The later loops rely
// on this: they use each entrant without a null check, and makeEntrants() has just three slot
// names.
void PopContest::setEntry(int kind, std::vector<Vuvidu> entrants) {
    kind_ = kind;
    std::erase(entrants, nullptr);
    if (entrants.size() > 3) entrants.resize(3);
    entrants_ = std::move(entrants);
    updateStartPrice();
}

int64_t PopContest::entryFee(int lv) { return wire::rule::contestFee(lv); }

// Summed from zero each time, so it must run after any change to the entrants or their levels. The
// counter may not exist yet, so the fee can be set before the popup is drawn.
void PopContest::updateStartPrice() {
    startPrice_ = 0;
    for (const auto& e : entrants_) startPrice_ += entryFee(e->lv());
    if (feeNum_) feeNum_->setNum(startPrice_);
}

eng::Json PopContest::makeEntrants() const {
    const int n = static_cast<int>(entrants_.size());
    int levels = 0;
    for (const auto& e : entrants_) levels += e->lv();
    // The average level is rounded up: levels 10, 10 and 11 add to 31, and (31 + 2) / 3 gives 11.
    // An empty entry gives 0 instead of dividing by zero.
    eng::Json obj = {{"vuvidu_num", n}, {"vuvidu_lv", n > 0 ? (levels + n - 1) / n : 0}};
    const char* const slots[] = {"vuviduA", "vuviduB", "vuviduC"};
    for (int i = 0; i < n; ++i) {
        const VuviduData& e = *entrants_[static_cast<size_t>(i)];
        obj[slots[i]] = {{"idx", e.idx()}, {"fcode", e.fcode()}, {"adata", animalString(e)}};
    }
    return obj;
}

// The multiplier, average level and fee stay in members because readyContest() needs them when the
// reply comes. The average is read back from the record, so the contest screen gets the same value
// that was sent. No gold is taken here.
void PopContest::setConstestAniaml(int multiplier) {
    mul_ = multiplier;
    const eng::Json obj = makeEntrants();
    avgLv_ = static_cast<int>(eng::getInt(obj, "vuvidu_lv"));
    ConnectMgr::getInstance().startContest(kind_, obj, startPrice_);
}

void PopContest::clickStart() {
    selectBox(nullptr);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    if (startPrice_ > DataMgr::getInstance().getUserGold()) {
        PopMsg::getInstance().init("not_enough_gold_charge");
        return;
    }
    // An empty entry has a fee of 0, so it normally gets past the gold check and is stopped here.
    if (entrants_.empty()) {
        PopMsg::getInstance().init("contest_select_vuvidu");
        return;
    }
    // The icon's visibility carries the decision made in chkVideoAd(): a video is ready and this
    // visit offers the double reward.
    if (videoIcon_ && videoIcon_->visible()) {
        // Cancel starts at once; a video watched to the end starts with the doubled reward.
        StartCallback start = [this, life = lifetimeRef()](std::optional<int> m) {
            // The message can call back after the popup is gone, so its lifetime is checked before
            // any member is touched.
            if (life.alive()) startWith(m);
        };
        PopMsg::getInstance().init("ready_video_double", start);
        return;
    }
    setConstestAniaml(1);
}

void PopContest::startWith(std::optional<int> multiplier) { setConstestAniaml(multiplier.value_or(1)); }

// Repeats every 3 seconds while visible. The power-up icon needs just a ready video; the start
// icon also needs the double offer.
void PopContest::chkVideoAd() {
    videoCall_.cancel();
    if (!isDrawn()) return;
    const bool ready = AdMgr::getInstance().hasVideoAd();
    powerIcon_->setVisible(ready);
    videoIcon_->setVisible(ready && double_);
    if (visible()) videoCall_ = eng::Tweens::delayedCall(3, [this] { chkVideoAd(); }, lifetimeRef());
}

void PopContest::onRelease(ItemBoxA& box) {
    const Vuvidu v = box.getVuviduData();
    if (!v) return;
    const bool video = AdMgr::getInstance().hasVideoAd();
    PopMsg::getInstance().init(video ? "contest_remove_limit_ads" : "contest_remove_limit", v, box.price());
}

// The ask is recorded before any check, so refused ones are listed too. A price equal to the ruby
// count passes.
void PopContest::removeLimitContest(std::any animal, int price) {
    removeLimits_.emplace_back(animal, price);
    const VuviduData* v = msgVuvidu(animal);
    if (!v) return;
    if (price > DataMgr::getInstance().getUserRuby()) {
        PopMsg::getInstance().init("not_enough_ruby_charge");
        return;
    }
    ConnectMgr::getInstance().removeLimitContest(v->idx(), price);
}

// The fee is taken after initData() accepts the rows and before the screen change, so a refused
// contest costs no gold although the rests have begun.
void PopContest::readyContest(const eng::Json& rows) {
    const int64_t t = BoardMgr::getInstance().getSvrTime();
    // The server started the entrants' rests whatever becomes of the contest.
    for (const auto& e : entrants_) e->setCondt(t);
    if (!contest_ || !contest_->initData(kind_, entrants_, rows, startPrice_, avgLv_, mul_)) {
        // Rivals that cannot be played: nothing is paid and the stake is settled at 0.
        SaveMgr::getInstance().saveContestGold(0);
        PopMsg::getInstance().init("network_err_continue");
        return;
    }
    DataMgr::getInstance().incUserGold(-startPrice_, true, true);
    NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {"gameToContest", true}, true);
    dispatchEvent(nav);
}

void PopContest::actRemoveLimitContest(int64_t aidx) {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY);
    // The lists shown while open; the registry's own records otherwise.
    std::vector<Vuvidu> own = own_, helpers = helpers_;
    // While the popup is hidden its own lists may not match the registry, so the registry is asked
    // instead.
    if (!visible()) {
        own = VuviduMgr::getInstance().getContestVuviduList();
        helpers = VuviduMgr::getInstance().getHelperVuviduData();
    }
    for (const auto* list : {&own, &helpers})
        for (const auto& v : *list)
            if (v && v->idx() == aidx) {
                // The list copies hold shared pointers, so this changes the record itself and not
                // a copy. Setting 0 clears the time that readyContest() stamped.
                v->setCondt(0);
                for (ItemBoxA* b : listBoxes_)
                    if (b->getVuviduData() && b->getVuviduData()->idx() == aidx) {
                        // The box is set up again from its own record so that it shows the ended
                        // rest; if no box holds this animal, nothing is redrawn.
                        b->initVuvidu(b->getVuviduData());
                        break;
                    }
                return;
            }
}

} // namespace vn
