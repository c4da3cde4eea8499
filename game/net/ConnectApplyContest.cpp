// Success steps of the contest requests: power-ups, start, end and rest removal.
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "net/ConnectMgr.h"

namespace vn {

void ConnectMgr::applyBuyPowerup(ConnReply&) {}
void ConnectMgr::applyStartContest(ConnReply&) {}
void ConnectMgr::applyEndContest(ConnReply&) {}
void ConnectMgr::applyRemoveLimit(ConnReply&) {}

} // namespace vn
