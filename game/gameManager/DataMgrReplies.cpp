// Reply steps on the player state: game info, check-in, packs, power-ups and contests, rubies
// credited on the server.
#include "events/IntroView.h"
#include "events/PopupPort.h"
#include "events/ReplyViews.h"
#include "gameManager/RoomView.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/ResourceMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/OfferwallMgr.h"
#include "manager/SoundMgr.h"
#include "util/Saturate.h"

namespace vn {

namespace {

ContestEntryView* entryPopup(PopupPort* game) {
    return game ? game->popupAs<ContestEntryView>(PopupKey::CONTEST) : nullptr;
}

} // namespace

// Every step measures time against the server time, so it comes first; the item registry is
// filled before the animals, whose records take their item codes from it.
void DataMgr::applyGameInfo(const GameInfoReply& r, IntroView* intro) {
    BoardMgr::getInstance().setSvrTime(r.svrTime);
    // May send shop_upgrade from inside this handler.
    setUserInfo(r.flag, r.userInfo);
    ResourceMgr::getInstance().initData(r.resList);
    ItemMgr::getInstance().initItemData(r.itemList);
    VuviduMgr::getInstance().initMyVuviduData(r.vuviduList);
    VuviduMgr::getInstance().initHelperVuviduData(r.helperList);
    BoardMgr::getInstance().setNewList(r.newList);
    BoardMgr::getInstance().setNoticeData(r.notice);
    // The title screen changes to the room and takes the indicator down then.
    if (intro) intro->chkAndGoGame();
}

void DataMgr::applyRuby(std::optional<int64_t> ruby) {
    if (ruby) setUserRuby(*ruby, true);
}

// The popup opens before the state fields change.
void DataMgr::applyAttend(const AttendReply& r, PopupPort* game, RoomView* room) {
    if (auto* pop = game ? game->popupAs<AttendView>(PopupKey::ATTEND) : nullptr)
        pop->init(r.attendCnt, r.attendRuby, r.evtFlag, r.premiumRuby);
    applyRuby(r.ruby);
    setPowerup(r.powerup);
    setFree_draw_g1(r.freeG1);
    setFree_draw_g2(r.freeG2);
    incUserGold(r.upGold, true, true);
    incUserFeed(r.upFeed, true);
    if (room) room->updateFreeDraw();
}

// An unknown pack type adds nothing; the rubies are set all the same.
void DataMgr::applyChargeFeedGold(const ChargeReply& r, RoomView* room) {
    if (r.chargeType == "feed") incUserFeed(r.amount, true);
    else if (r.chargeType == "gold") incUserGold(r.amount, true, true);
    applyRuby(r.ruby);
    if (room) room->updateStageFeed();
}

void DataMgr::applyBuyPowerup(const PowerupReply& r, PopupPort* game) {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY);
    applyRuby(r.ruby);
    if (r.powerup) setPowerup(static_cast<int>(*r.powerup));
    if (ContestEntryView* pop = entryPopup(game)) pop->updatePowerup();
}

void DataMgr::applyStartContest(const eng::Json& rows, PopupPort* game) {
    if (ContestEntryView* pop = entryPopup(game)) pop->readyContest(rows);
}

void DataMgr::applyEndContest(const EndContestReply& r, PopupPort* game) {
    // Both without redrawing: the result popup shows what was won.
    if (r.ruby) setUserRuby(*r.ruby);
    incUserGold(r.upGold, false, true);
    if (auto* contest = game ? game->screenAs<ContestView>("contest") : nullptr) contest->showContestResult(r.rankInfo);
}

void DataMgr::applyRemoveLimit(const RemoveLimitReply& r, PopupPort* game) {
    if (ContestEntryView* pop = entryPopup(game)) pop->actRemoveLimitContest(r.aidx);
    applyRuby(r.ruby);
}

void DataMgr::applyUpRuby(const UpRubyReply& r) {
    if (r.credited && *r.credited > 0) OfferwallMgr::getInstance().makeRuby(*r.credited);
    // Without a number for `ruby` the balance stays as it is.
    if (r.ruby) setUserRuby(*r.ruby, true);
}

void DataMgr::applyRandPower(int64_t powerup, PopupPort* game) {
    setPowerup(sat32(powerup));
    if (ContestEntryView* entry = entryPopup(game)) entry->updatePowerup();
    if (auto* shop = game ? game->popupAs<ContestShopView>(PopupKey::CONTEST_SHOP) : nullptr) shop->updateTimer();
}

} // namespace vn
