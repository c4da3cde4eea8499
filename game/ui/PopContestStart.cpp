// The contest entry's start: the fee, the entrants record, the hand-over to the contest screen,
// the power-up badge and the rest release.
#include <algorithm>

#include "common/WireVocab.h"
#include "custom/InGameConst.h"
#include "events/NavigationEvent.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "screens/InContest.h"
#include "ui/PopContest.h"

namespace vn {

namespace {

// Species, level, item code and the three totals, joined by "|".
std::string animalString(const VuviduData& v) {
    const auto t = v.getTotalStatus();
    return v.fcode() + "|" + std::to_string(v.lv()) + "|" + std::to_string(std::max(0, v.itemcode())) + "|" +
           std::to_string(t[0]) + "|" + std::to_string(t[1]) + "|" + std::to_string(t[2]);
}

} // namespace

void PopContest::setEntry(int kind, std::vector<std::shared_ptr<VuviduData>> entrants) {
    kind_ = kind;
    std::erase(entrants, nullptr);
    if (entrants.size() > 3) entrants.resize(3);
    entrants_ = std::move(entrants);
    updateStartPrice();
}

int64_t PopContest::entryFee(int lv) { return wire::rule::contestFee(lv); }

void PopContest::updateStartPrice() {
    startPrice_ = 0;
    for (const auto& e : entrants_) startPrice_ += entryFee(e->lv());
}

eng::Json PopContest::makeEntrants() const {
    const int n = static_cast<int>(entrants_.size());
    int levels = 0;
    for (const auto& e : entrants_) levels += e->lv();
    eng::Json obj = {{"vuvidu_num", n}, {"vuvidu_lv", n > 0 ? (levels + n - 1) / n : 0}};
    const char* const slots[] = {"vuviduA", "vuviduB", "vuviduC"};
    for (int i = 0; i < n; ++i) {
        const VuviduData& e = *entrants_[static_cast<size_t>(i)];
        obj[slots[i]] = {{"idx", e.idx()}, {"fcode", e.fcode()}, {"adata", animalString(e)}};
    }
    return obj;
}

void PopContest::setConstestAniaml(int multiplier) {
    mul_ = multiplier;
    const eng::Json obj = makeEntrants();
    avgLv_ = static_cast<int>(eng::getInt(obj, "vuvidu_lv"));
    ConnectMgr::getInstance().startContest(kind_, obj, startPrice_);
}

void PopContest::readyContest(const eng::Json& rows) {
    DataMgr::getInstance().incUserGold(-startPrice_, true, true);
    const int64_t t = BoardMgr::getInstance().getSvrTime();
    for (const auto& e : entrants_) e->setCondt(t);
    if (contest_) contest_->initData(kind_, entrants_, rows, startPrice_, avgLv_, mul_);
    NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {"gameToContest", true}, true);
    dispatchEvent(nav);
}

void PopContest::updatePowerup() { shownPowerup_ = std::clamp(DataMgr::getInstance().getPowerup(), 0, 99); }

void PopContest::actRemoveLimitContest(int64_t aidx) {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY);
    VuviduMgr& m = VuviduMgr::getInstance();
    for (const auto& list : {m.getContestVuviduList(), m.getHelperVuviduData()})
        for (const auto& v : list)
            if (v && v->idx() == aidx) {
                v->setCondt(0);
                return;
            }
}

} // namespace vn
