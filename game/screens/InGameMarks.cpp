// The room's counters and badges that follow the player state.
#include "gameManager/DataMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "objects/FeedControls.h"
#include "objects/NumObj.h"
#include "screens/InGame.h"

namespace vn {

void InGame::updateVuviduNum() {
    const VuviduMgr& v = VuviduMgr::getInstance();
    // Kept apart from the digit objects, so the getters answer even while the strip is not drawn.
    shownVuviduNum_ = v.getMyVuviduNum();
    shownVuviduMax_ = v.getMyVuviduMaxNum();
    if (vuviduNumObj_) vuviduNumObj_->setNum(shownVuviduNum_);
    if (vuviduMaxObj_) vuviduMaxObj_->setNum(shownVuviduMax_);
}

void InGame::updateStageFeed() {
    // The frame is worked out for feedPileFrame(); feed_ reads the stock again for its own
    // controls.
    feedPileFrame_ = FeedControls::pileFrame(DataMgr::getInstance().getUserFeed());
    feed_.updateStageFeed();
}

void InGame::updateFreeDraw() {
    const DataMgr& d = DataMgr::getInstance();
    // One free draw of any kind is enough: counts of 0, 0 and 1 light the badge.
    freeDrawBadge_ = d.getFree_draw_g1() > 0 || d.getFree_draw_g2() > 0 || d.getFree_draw_r1() > 0;
    if (freeMark_) freeMark_->setVisible(freeDrawBadge_);
}

void InGame::updateMyNewMark() {
    newItemBadge_ = !SaveMgr::getInstance().loadNewItemLocal().empty();
    if (exMark_) exMark_->setVisible(newItemBadge_);
}

} // namespace vn
