// Success steps of the room's requests: check-in, animals, shop, feed and items.
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "net/ConnectMgr.h"

namespace vn {

void ConnectMgr::applyAttend(ConnReply&, bool) {}
void ConnectMgr::applyBuyVuvidu(ConnReply&) {}
void ConnectMgr::applyOpenBoxRuby(ConnReply&) {}
void ConnectMgr::applySellVuvidu(ConnReply&) {}
void ConnectMgr::applyEvolVuvidu(ConnReply&) {}
void ConnectMgr::applyChargeFeedGold(ConnReply&) {}
void ConnectMgr::applyDrawItem(ConnReply&) {}
void ConnectMgr::applyDrawRefused(ConnReply&) {}
void ConnectMgr::applySaveVuviduItem(ConnReply&) {}
void ConnectMgr::applySellItem(ConnReply&) {}
void ConnectMgr::applyExtendSlot(ConnReply&) {}
void ConnectMgr::applyUpgradeItem(ConnReply&) {}

} // namespace vn
