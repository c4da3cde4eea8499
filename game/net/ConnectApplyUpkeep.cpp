// Success steps of account upkeep: logout, reset, data codes, tutorial end, video rewards.
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "net/ConnectMgr.h"
#include "ui/PopDataCode.h"

namespace vn {

void ConnectMgr::applyLogout(ConnReply&) {}
void ConnectMgr::applyReset(ConnReply&) {}
void ConnectMgr::applyDataCode(ConnReply& r) {
    if (PopDataCode* pop = PopDataCode::of(game_)) pop->init(PopDataCode::GET_CODE, eng::getText(r.result, "data_code"));
}
void ConnectMgr::applyEndTutorial(ConnReply&, bool) {}
void ConnectMgr::applyVideoAdReward(ConnReply&) {}

} // namespace vn
