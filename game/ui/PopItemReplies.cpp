// How the item popups show the server's answers: wearing, sale and slot extension. The records
// have changed already as the request asked (ItemMgrReplies.cpp); the popups only show it, so
// an answer never lands on whatever animal or item the popup happens to show when it arrives.
#include "manager/SoundMgr.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InGame.h"
#include "ui/PopVuviduInfo.h"

namespace vn {

void PopVuviduInfo::setNowItem(int vuviduIdx, int itemIdx) {
    SoundMgr::getInstance().playSound(itemIdx != 0 ? SoundMgr::SOUND_EQP : SoundMgr::SOUND_UNEQP);
    if (!isDrawn() || !visible()) return;
    const auto shown = shownVuvidu();
    showVuviduInfo(shown);
    if (itemIdx != 0 && shown && shown->idx() == vuviduIdx) {
        VuviduAni* preview = grown_->visible() ? grown_ : baby_;
        if (preview->visible()) preview->goodAni();
    }
    chkEqpMark();
}

void PopVuviduInfo::afterSellItem(int) {
    selected_.reset();
    if (isDrawn() && visible()) {
        showVuviduInfo(shownVuvidu());
        updateSlotNum();
        updateItemPos();
    }
    if (room_) room_->updateMyNewMark();
}

void PopVuviduInfo::afterUpgradeSlot() {
    if (!visible()) return;
    updateSlotNum();
    updateItemPos();
}

} // namespace vn
