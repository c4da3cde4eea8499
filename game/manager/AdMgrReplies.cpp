// Reply steps of the ads: the version check's settings and the granted video rewards.
#include <functional>

#include "events/MsgData.h"
#include "events/PopupPort.h"
#include "events/ReplyViews.h"
#include "gameManager/DataMgr.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"

namespace vn {

void AdMgr::applyVersion(const VersionReply& r, Main* main, PopupPort* game) {
    HouseAdMgr::getInstance().init(r.houseAdList, r.houseAdPath, r.houseAdTime, r.houseAlertProb);
    // The ad manager reads its own settings from the whole result.
    init(r.settings, main, game);
}

void AdMgr::applyRandRuby(int64_t ruby) {
    DataMgr::getInstance().setUserRuby(ruby, true);
    saveVideoDelay();
}

void AdMgr::applyContestVideo(int64_t aidx, PopupPort* game) {
    if (auto* entry = game ? game->popupAs<ContestEntryView>(PopupKey::CONTEST) : nullptr)
        entry->actRemoveLimitContest(aidx);
}

// The contest starts with the doubled reward.
void AdMgr::applyDoubleVideo(const std::any& context) {
    if (const auto* start = std::any_cast<StartCallback>(&context); start && *start) (*start)(2);
    else if (const auto* plain = std::any_cast<std::function<void(int)>>(&context); plain && *plain) (*plain)(2);
}

} // namespace vn
