// Success steps of the replies whose targets are the player state, the registries, the boards,
// the screens and the popups. Each runs inside its flag's handler, before the indicator goes down.
#include "manager/AdMgr.h"
#include "net/ConnectMgr.h"

namespace vn {

void ConnectMgr::applyVersion(ConnReply&) {
    // House ads take housead_list, housead_path, housead_time and housealert_prob; the ad
    // manager reads its own settings from the whole result.
    AdMgr::getInstance().init(main_, game_);
}

// Server time, player state (which may send shop_upgrade), resources, items, animals, new
// titles and notices, then the title screen's change to the room.
void ConnectMgr::applyGameInfo(ConnReply&) {}
void ConnectMgr::applyUserThumb(const std::string&) {}
void ConnectMgr::applyAttend(ConnReply&, bool) {}
void ConnectMgr::applyBuyVuvidu(ConnReply&) {}
void ConnectMgr::applyOpenBoxRuby(ConnReply&) {}
void ConnectMgr::applyRuby(const eng::Json&) {}
void ConnectMgr::applySaveOneVuvidu(ConnReply&) {}
void ConnectMgr::applySellVuvidu(ConnReply&) {}
void ConnectMgr::applyEvolVuvidu(ConnReply&) {}
void ConnectMgr::applyChargeFeedGold(ConnReply&) {}
void ConnectMgr::applyDrawItem(ConnReply&) {}
void ConnectMgr::applyDrawRefused(ConnReply&) {}
void ConnectMgr::applySaveVuviduItem(ConnReply&) {}
void ConnectMgr::applySellItem(ConnReply&) {}
void ConnectMgr::applyExtendSlot(ConnReply&) {}
void ConnectMgr::applyUpgradeItem(ConnReply&) {}
void ConnectMgr::applyBuyPowerup(ConnReply&) {}
void ConnectMgr::applyStartContest(ConnReply&) {}
void ConnectMgr::applyEndContest(ConnReply&) {}
void ConnectMgr::applyRemoveLimit(ConnReply&) {}
void ConnectMgr::applyGetRank(ConnReply&) {}
void ConnectMgr::applyLogout(ConnReply&) {}
void ConnectMgr::applyReset(ConnReply&) {}
void ConnectMgr::applyDataCode(ConnReply&) {}
void ConnectMgr::applyEndTutorial(ConnReply&, bool) {}
void ConnectMgr::applyUpRuby(ConnReply&) {}
void ConnectMgr::applyVideoAdReward(ConnReply&) {}

} // namespace vn
