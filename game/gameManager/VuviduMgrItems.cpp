// Wearing items: which animal wears what, and the room actors that show it.
#include "gameManager/ItemData.h"
#include "gameManager/VuviduMgr.h"
#include "objects/ani/VuviduAni.h"

namespace vn {

// Linear search by the server's index; null when the player owns no such animal, so callers test
// the result before use.
VuviduMgr::Vuvidu VuviduMgr::getMyVuviduAsIdx(int idx) const {
    for (const auto& v : mine_)
        if (v->idx() == idx) return v;
    return nullptr;
}

namespace {
void reskin(const VuviduMgr& mgr, const VuviduData* v) {
    if (VuviduAni* a = mgr.getVuviduAniAsData(v)) a->changeVuviduSkin();
}
} // namespace

// An item has one wearer at most: wearing item 7 on animal 5 while animal 3 has it sets animal 3
// to 0 first. Code 0 means bare and may be shared, so it skips that pass.
bool VuviduMgr::wearItem(int vuviduIdx, int itemIdx) {
    const Vuvidu v = getMyVuviduAsIdx(vuviduIdx);
    if (!v) return false;
    if (itemIdx != 0) {
        for (const auto& other : mine_)
            if (other != v && other->item_idx() == itemIdx) {
                other->setItem_idx(0);
                reskin(*this, other.get());
            }
    }
    v->setItem_idx(itemIdx);
    reskin(*this, v.get());
    return true;
}

// Goes on past the first match, so no wearer of the item is left.
void VuviduMgr::takeOffItem(const ItemData* item) {
    if (!item) return;
    for (const auto& v : mine_)
        if (v->item_idx() == item->idx()) {
            v->setItem_idx(0);
            reskin(*this, v.get());
        }
}

} // namespace vn
