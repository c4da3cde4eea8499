/*
 * Builds one animal's record and derives its item code, totals and remaining rest. The species
 * code picks the path: this title's own species adds the worn item's figures from ItemMgr to its
 * base stats, while another species returns the totals it was constructed with. Sums saturate
 * instead of wrapping.
 */
#include "gameManager/VuviduData.h"

#include "Main.h"
#include "custom/InGameConst.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/ItemMgr.h"
#include "util/Saturate.h"

namespace vn {

VuviduData::VuviduData(int idx, std::optional<std::string> fcode, int item_idx, int skin, int lv, int exp,
                       int p_num, int e_num, int s_num, int64_t goldT, int64_t condt, int64_t regtime, int itemcode,
                       int total_p_num, int total_e_num, int total_s_num)
    : idx_(idx), fcode_(fcode.value_or(Main::VUVIDU_ID)), skin_(skin), lv_(lv), exp_(exp), p_num_(p_num),
      e_num_(e_num), s_num_(s_num), goldT_(goldT), condt_(condt), regtime_(regtime), itemcode_(itemcode),
      total_p_num_(total_p_num), total_e_num_(total_e_num), total_s_num_(total_s_num) {
    // Runs after the initialisers because setItem_idx reads fcode_ and overwrites itemcode_. With
    // any other code item_idx_ stays 0.
    if (itemcode == -1) setItem_idx(item_idx);
}

bool VuviduData::isOwnSpecies() const { return fcode_ == Main::VUVIDU_ID; }

void VuviduData::setItem_idx(int v) {
    item_idx_ = v;
    if (!isOwnSpecies()) return;
    const auto item = ItemMgr::getInstance().getItemDataAsIdx(v);
    itemcode_ = item ? item->itemcode() : 0;
}

std::array<int64_t, 3> VuviduData::getTotalStatus() const {
    if (!isOwnSpecies()) return {total_p_num_, total_e_num_, total_s_num_};
    std::array<int64_t, 3> t{p_num_, e_num_, s_num_};
    // The item is looked up on each call; when the inventory has none with this id, the base stats
    // stand alone.
    if (item_idx_ > 0)
        if (const auto item = ItemMgr::getInstance().getItemDataAsIdx(item_idx_)) {
            t[0] = satAdd(t[0], item->p_num());
            t[1] = satAdd(t[1], item->e_num());
            t[2] = satAdd(t[2], item->s_num());
        }
    return t;
}

int64_t VuviduData::getSumStatus() const {
    const auto t = getTotalStatus();
    return satAdd(satAdd(t[0], t[1]), t[2]);
}

int64_t VuviduData::getLeftT() const {
    // The rest grows by 300 seconds per star: a star value of 2 gives 300 * 3 = 900 seconds after
    // condt_.
    const int64_t rest = 300LL * (InGameConst::starForLevel(lv_) + 1);
    return satAdd(satAdd(condt_, rest), -BoardMgr::getInstance().getSvrTime());
}

eng::Json VuviduData::getSaveObj() const { return {{"item_idx", item_idx_}, {"skin", skin_}, {"lv", lv_}}; }

} // namespace vn
