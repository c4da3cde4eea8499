/*
 * Routes the server client's reply steps to the manager singletons. A call adds the views its step
 * needs (popup port, room, intro or main screen), takes them from ConnectMgr at that moment and
 * hands the reply on. The changes of state and the view updates happen in the managers. Since no
 * pointer is kept here, a step works with the views bound when the reply is applied, not those
 * bound when the request was sent.
 */
#include "gameManager/ManagerReplies.h"

#include "custom/GameIdentity.h"
#include "extensions/TnkANE.h"
#include "util/RunSettings.h"

#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "manager/OfferwallMgr.h"
#include "net/ConnectMgr.h"

namespace vn {

namespace {

// Shortcuts used by the steps below. The view pointers are passed on unchecked; ItemMgr's steps,
// for one, test both for null.
ConnectMgr& client() { return ConnectMgr::getInstance(); }
PopupPort* game() { return client().game(); }
RoomView* room() { return client().room(); }

} // namespace

void ManagerReplies::applyVersion(const VersionReply& r) { AdMgr::getInstance().applyVersion(r, client().main(), game()); }
void ManagerReplies::startAdsoo() { OfferwallMgr::getInstance().startadsoo(); }
std::string ManagerReplies::wifiState() {
    // TnkANE is asked on Android only; on other platforms the answer is empty text.
    return RunSettings::current().platform == GameIdentity::ANDROID ? TnkANE::getInstance().isWifi() : std::string();
}
void ManagerReplies::setAdfree() { AdMgr::getInstance().setAdfree(true); }
void ManagerReplies::applyGameInfo(const GameInfoReply& r) { DataMgr::getInstance().applyGameInfo(r, client().intro()); }
void ManagerReplies::applyUserThumb(const std::string& thumb) { DataMgr::getInstance().setUserThumb(thumb); }

void ManagerReplies::applyAttend(const AttendReply& r) { DataMgr::getInstance().applyAttend(r, game(), room()); }
// The optional goes on as it is, so the case of a reply without a ruby figure is left to DataMgr.
void ManagerReplies::applyRuby(std::optional<int64_t> ruby) { DataMgr::getInstance().applyRuby(ruby); }
void ManagerReplies::applyBuyVuvidu(const BuyVuviduReply& r) { VuviduMgr::getInstance().applyBuyVuvidu(r, room()); }
// The reply is passed by non-const reference, so VuviduMgr can change it and the client sees the
// change after the call.
void ManagerReplies::applyOpenBoxRuby(OpenBoxReply& r) { VuviduMgr::getInstance().applyOpenBoxRuby(r); }
void ManagerReplies::applySaveOneVuvidu(const AnimalStatusReply& r) { VuviduMgr::getInstance().applySaveOneVuvidu(r); }
void ManagerReplies::applySellVuvidu(const SellVuviduReply& r) { VuviduMgr::getInstance().applySellVuvidu(r, room()); }
void ManagerReplies::applyEvolVuvidu(const EvolVuviduReply& r) { VuviduMgr::getInstance().applyEvolVuvidu(r, room()); }
void ManagerReplies::applyChargeFeedGold(const ChargeReply& r) { DataMgr::getInstance().applyChargeFeedGold(r, room()); }

// A granted draw needs both views: the popup port opens the reveal and the room refreshes its new
// mark. A refused draw adds no item, so it gets no room.
void ManagerReplies::applyDrawItem(const DrawReply& r) { ItemMgr::getInstance().applyDrawItem(r, game(), room()); }
void ManagerReplies::applyDrawRefused(const DrawReply& r) { ItemMgr::getInstance().applyDrawRefused(r, game()); }
void ManagerReplies::applySaveVuviduItem(const WearReply& r) { ItemMgr::getInstance().applySaveVuviduItem(r, game()); }
void ManagerReplies::applySellItem(const SellItemReply& r) { ItemMgr::getInstance().applySellItem(r, game()); }
void ManagerReplies::applyExtendSlot(const SlotReply& r) { ItemMgr::getInstance().applyExtendSlot(r, game()); }
// Takes the room as well, because used-up materials can change what its new mark shows.
void ManagerReplies::applyUpgradeItem(const UpgradeItemReply& r) { ItemMgr::getInstance().applyUpgradeItem(r, game(), room()); }

void ManagerReplies::applyBuyPowerup(const PowerupReply& r) { DataMgr::getInstance().applyBuyPowerup(r, game()); }
void ManagerReplies::applyStartContest(const eng::Json& rows) { DataMgr::getInstance().applyStartContest(rows, game()); }
void ManagerReplies::applyEndContest(const EndContestReply& r) { DataMgr::getInstance().applyEndContest(r, game()); }
void ManagerReplies::applyRemoveLimit(const RemoveLimitReply& r) { DataMgr::getInstance().applyRemoveLimit(r, game()); }
// The ranking goes to BoardMgr as raw JSON and without a view.
void ManagerReplies::applyGetRank(const eng::Json& result) { BoardMgr::getInstance().setRankList(result); }

// The result of this step and of applyReset is SaveMgr's answer, handed back to the client
// unchanged.
bool ManagerReplies::applyLogout() { return SaveMgr::getInstance().applyLogout(game()); }
bool ManagerReplies::applyReset() { return SaveMgr::getInstance().applyReset(game()); }
void ManagerReplies::applyDataCode(const std::string& code) { SaveMgr::getInstance().applyDataCode(code, game()); }
void ManagerReplies::applyEndTutorial(const TutorialReply& r) { VuviduMgr::getInstance().applyEndTutorial(r, room()); }
void ManagerReplies::applyUpRuby(const UpRubyReply& r) { DataMgr::getInstance().applyUpRuby(r); }

// The two random rewards have different owners: rubies go through AdMgr, power-ups through
// DataMgr.
void ManagerReplies::applyRandRuby(int64_t ruby) { AdMgr::getInstance().applyRandRuby(ruby); }
void ManagerReplies::applyRandPower(int64_t powerup) { DataMgr::getInstance().applyRandPower(powerup, game()); }
void ManagerReplies::applyContestVideo(int64_t aidx) { AdMgr::getInstance().applyContestVideo(aidx, game()); }
// The context is opaque here; it reaches the manager exactly as the client passed it in, as in
// applyDoubleVideo.
void ManagerReplies::applyBoxVideo(std::optional<int64_t> idx, const std::any& context) {
    VuviduMgr::getInstance().applyBoxVideo(idx, context);
}
void ManagerReplies::applyDoubleVideo(const std::any& context) { AdMgr::getInstance().applyDoubleVideo(context); }

} // namespace vn
