// The room's counters and badges that follow the player state.
#include "gameManager/DataMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "screens/InGame.h"

namespace vn {

void InGame::updateVuviduNum() {
    const VuviduMgr& v = VuviduMgr::getInstance();
    shownVuviduNum_ = v.getMyVuviduNum();
    shownVuviduMax_ = v.getMyVuviduMaxNum();
}

void InGame::updateStageFeed() {
    const int64_t feed = DataMgr::getInstance().getUserFeed();
    feedPileFrame_ = feed < 100 ? 0 : feed < 10000 ? 1 : 2;
}

void InGame::updateFreeDraw() {
    const DataMgr& d = DataMgr::getInstance();
    freeDrawBadge_ = d.getFree_draw_g1() > 0 || d.getFree_draw_g2() > 0 || d.getFree_draw_r1() > 0;
}

void InGame::updateMyNewMark() { newItemBadge_ = !SaveMgr::getInstance().loadNewItemLocal().empty(); }

} // namespace vn
