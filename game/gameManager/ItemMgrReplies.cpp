// Reply steps on the item registry: draws, wearing, sale, slots and enhancement.
#include <memory>
#include <vector>

#include "events/PopupPort.h"
#include "events/ReplyViews.h"
#include "gameManager/RoomView.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnReplies.h"

namespace vn {

namespace {

template <class T>
T* popup(PopupPort* game, const std::string& key) {
    return game ? game->popupAs<T>(key) : nullptr;
}

bool isRubyDraw(const std::string& type) { return type == "ruby1_1" || type == "ruby1_5"; }

const std::string& revealKey(const std::string& type) {
    if (type.rfind("gold2", 0) == 0) return PopupKey::NEW_ITEM_GOLD2;
    if (type.rfind("ruby1", 0) == 0) return PopupKey::NEW_ITEM_RUBY1;
    return PopupKey::NEW_ITEM_GOLD1;
}

void setFreeDraws(const DrawReply& r) {
    DataMgr& d = DataMgr::getInstance();
    d.setFree_draw_g1(r.freeG1);
    d.setFree_draw_g2(r.freeG2);
    d.setFree_draw_r1(r.freeR1);
}

} // namespace

// The reply's draw type decides both what is charged and which reveal opens.
void ItemMgr::applyDrawItem(const DrawReply& r, PopupPort* game, RoomView* room) {
    setFreeDraws(r);
    if (auto* pop = popup<DrawView>(game, PopupKey::DRAW)) pop->updateBtn();
    if (isRubyDraw(r.drawType)) DataMgr::getInstance().applyRuby(r.ruby);
    else DataMgr::getInstance().incUserGold(-r.price, true, true);
    std::vector<Item> got;
    for (const auto& row : r.itemList) got.push_back(inputItemData(row));
    if (game) game->showCustomPopup(revealKey(r.drawType), got);
    if (room) room->updateMyNewMark();
}

void ItemMgr::applyDrawRefused(const DrawReply& r, PopupPort* game) {
    setFreeDraws(r);
    DataMgr::getInstance().applyRuby(r.ruby);
    if (auto* pop = popup<DrawView>(game, PopupKey::DRAW)) pop->updateBtn();
}

// The records follow the request the reply answers, whatever the popup shows by then.
void ItemMgr::applySaveVuviduItem(const WearReply& r, PopupPort* game) {
    if (!VuviduMgr::getInstance().wearItem(r.vuviduIdx, r.itemIdx)) return;
    if (auto* pop = popup<MyItemsView>(game, PopupKey::MY)) pop->setNowItem(r.vuviduIdx, r.itemIdx);
}

void ItemMgr::applySellItem(const SellItemReply& r, PopupPort* game) {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY);
    DataMgr::getInstance().incUserGold(r.sellGold, true, true);
    // A reply naming an item the inventory does not hold removes nothing.
    if (const Item item = getItemDataAsIdx(r.itemIdx)) {
        VuviduMgr::getInstance().takeOffItem(item.get());
        removeItemData(item.get());
    }
    if (auto* pop = popup<MyItemsView>(game, PopupKey::MY)) pop->afterSellItem(r.itemIdx);
}

// For a granted extension and for one at the maximum already.
void ItemMgr::applyExtendSlot(const SlotReply& r, PopupPort* game) {
    DataMgr::getInstance().applyRuby(r.ruby);
    DataMgr::getInstance().setSlotLv(r.slotLv);
    if (auto* pop = popup<MyItemsView>(game, PopupKey::MY)) pop->afterUpgradeSlot();
}

void ItemMgr::applyUpgradeItem(const UpgradeItemReply& r, PopupPort* game, RoomView* room) {
    DataMgr::getInstance().incUserGold(-r.price, true, true);
    if (const Item item = getItemDataAsIdx(r.itemIdx)) {
        item->setLv(r.lv);
        item->setExp(r.exp);
        item->setP_num(r.pNum);
        item->setE_num(r.eNum);
        item->setS_num(r.sNum);
    }
    // The materials the request named are gone on the server; the reply's own list is not read.
    for (int idx : r.requestMats) {
        if (idx == r.itemIdx) continue;
        if (const Item mat = getItemDataAsIdx(idx)) {
            VuviduMgr::getInstance().takeOffItem(mat.get());
            removeItemData(mat.get());
        }
    }
    // Used-up materials may have carried the new mark.
    SaveMgr::getInstance().saveNewItemLoacal();
    if (auto* pop = popup<UpgradeView>(game, PopupKey::UPGRADE))
        pop->afterUpgradeItem(r.itemIdx, r.lv, r.exp, r.pNum, r.eNum, r.sNum, r.requestMats);
    if (room) room->updateMyNewMark();
}

} // namespace vn
