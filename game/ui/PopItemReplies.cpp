// What the item popups do with the server's answers: equip, sale, slot extension, enhancement.
#include <algorithm>

#include "gameManager/ItemMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InGame.h"
#include "ui/PopUpgrade.h"
#include "ui/PopVuviduInfo.h"

namespace vn {

namespace {
void reskin(const VuviduData* v) {
    if (!v) return;
    if (VuviduAni* a = VuviduMgr::getInstance().getVuviduAniAsData(v)) a->changeVuviduSkin();
}
} // namespace

void PopVuviduInfo::setNowItem() {
    note("setNowItem");
    if (!shown_ || !selected_) return;
    if (shown_->item_idx() == selected_->idx()) {
        shown_->setItem_idx(0);
        reskin(shown_.get());
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_UNEQP);
        return;
    }
    const VuviduMgr::Vuvidu wearer = VuviduMgr::getInstance().chkSameItem(selected_.get());
    if (wearer) wearer->setItem_idx(0);
    shown_->setItem_idx(selected_->idx());
    reskin(shown_.get());
    if (wearer && wearer != shown_) reskin(wearer.get());
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_EQP);
}

void PopVuviduInfo::afterSellItem(int itemIdx) {
    note("afterSellItem");
    selected_.reset();
    ItemMgr& items = ItemMgr::getInstance();
    // A reply naming an item the inventory does not hold removes nothing.
    if (const ItemMgr::Item item = items.getItemDataAsIdx(itemIdx)) {
        const VuviduMgr::Vuvidu wearer = VuviduMgr::getInstance().chkSameItem(item.get());
        if (wearer) wearer->setItem_idx(0);
        items.removeItemData(item.get());
        if (wearer) reskin(wearer.get());
    }
    if (shown_) reskin(shown_.get());
    if (room_) room_->updateMyNewMark();
}

void PopVuviduInfo::afterUpgradeSlot() {
    if (!visible()) return;
    note("afterUpgradeSlot");
    selected_.reset();
}

void PopUpgrade::afterUpgradeItem(int itemIdx, int lv, int exp, int p, int e, int s, const std::vector<int>&) {
    note("afterUpgradeItem");
    ItemMgr& items = ItemMgr::getInstance();
    if (const ItemMgr::Item item = items.getItemDataAsIdx(itemIdx)) {
        item->setLv(lv);
        item->setExp(exp);
        item->setP_num(p);
        item->setE_num(e);
        item->setS_num(s);
    }
    for (const auto& m : mats_) {
        if (const VuviduMgr::Vuvidu wearer = VuviduMgr::getInstance().chkSameItem(m.get())) {
            wearer->setItem_idx(0);
            reskin(wearer.get());
        }
        items.removeItemData(m.get());
    }
    mats_.clear();
    SaveMgr::getInstance().saveNewItemLoacal();
}

} // namespace vn
