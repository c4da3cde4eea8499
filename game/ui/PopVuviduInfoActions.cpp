// What the my-items popup does with the selected item and with the slots: each action checks on
// the device, asks through the message box and sends one request; the replies come back through
// PopItemReplies.cpp.
#include "Game.h"
#include "custom/InGameConst.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/VuviduMgr.h"
#include "net/ConnectMgr.h"
#include "ui/PopMsg.h"
#include "ui/PopVuviduInfo.h"

namespace vn {

// The slot count alone decides which dialog opens. At MAX_SLOT_NUM or above the player only gets
// the refusal, and nothing is sent from here either way.
void PopVuviduInfo::upgradeSlot() {
    if (ItemMgr::getInstance().getMaxSlotNum() < InGameConst::MAX_SLOT_NUM) PopMsg::getInstance().init("extend_slot");
    else PopMsg::getInstance().init("not_extend_slot");
}

void PopVuviduInfo::eqpVuvidu() {
    const auto shown = shownVuvidu();
    // Nothing happens without a shown animal and a selection, or when that animal already wears
    // the item.
    if (!shown || !selected_ || shown->item_idx() == selected_->idx()) return;
    if (VuviduMgr::getStarForLevel(shown->lv()) == 0) {
        PopMsg::getInstance().init("not_eqp_vuvidu");
        return;
    }
    // The shown animal was ruled out as wearer above, so a match here is another animal and the
    // player is asked first.
    if (VuviduMgr::getInstance().chkSameItem(selected_.get())) {
        PopMsg::getInstance().init("already_eqp_vuvidu");
        return;
    }
    // The last argument is the idx of the animal losing the item; 0 means nobody does.
    ConnectMgr::getInstance().saveVuviduItem(shown->idx(), selected_->idx(), 0);
}

// Looks the wearer up again instead of keeping it from eqpVuvidu, then names it in the request.
// With no wearer the request equals the plain one.
void PopVuviduInfo::continueEqp() {
    const auto shown = shownVuvidu();
    if (!shown || !selected_) return;
    const auto wearer = VuviduMgr::getInstance().chkSameItem(selected_.get());
    ConnectMgr::getInstance().saveVuviduItem(shown->idx(), selected_->idx(), wearer ? wearer->idx() : 0);
}

void PopVuviduInfo::uneqpVuvidu() {
    const auto shown = shownVuvidu();
    if (!shown || !selected_ || shown->item_idx() != selected_->idx()) return;
    // Item idx 0 stands for wearing nothing.
    ConnectMgr::getInstance().saveVuviduItem(shown->idx(), 0, 0);
}

void PopVuviduInfo::upgradeItem() {
    if (!selected_) return;
    if (selected_->lv() >= InGameConst::ITEM_MAX_LEVEL) {
        PopMsg::getInstance().init("item_max_level");
        return;
    }
    if (game_) game_->showCustomPopup("upgrade", selected_);
}

void PopVuviduInfo::chkSellItem() {
    if (!selected_) return;
    if (VuviduMgr::getInstance().chkSameItem(selected_.get())) PopMsg::getInstance().init("already_eqp_sell");
    else sellItem();
}

void PopVuviduInfo::sellItem() {
    if (!selected_) return;
    PopMsg::getInstance().init(selected_->grade() >= 3 ? "rare_sell_item" : "sell_item", selected_);
}

void PopVuviduInfo::actSellItem() {
    // The selection is tested again because this runs as a separate step from the question.
    if (selected_) ConnectMgr::getInstance().sellItem(selected_->idx());
}

void PopVuviduInfo::setNowItem() {
    const auto shown = shownVuvidu();
    if (!shown || !selected_) return;
    // Acts as a toggle: with item 12 selected, an animal wearing 12 gets 0 and any other animal
    // gets 12. The popup is refreshed only if wearItem reports success.
    const int itemIdx = shown->item_idx() == selected_->idx() ? 0 : selected_->idx();
    if (VuviduMgr::getInstance().wearItem(shown->idx(), itemIdx)) setNowItem(shown->idx(), itemIdx);
}

} // namespace vn
