/*
 * Keeps the inventory as a vector of shared records and does the arithmetic of enhancing them.
 * Rows come in through initItemData, which replaces the list, or inputItemData, which appends one;
 * the new marks are read from SaveMgr on the first path and saved through it on the second.
 * previewUpgrade combines getUpgradePrice with calcLvPlusExp and changes no record. setOrder sorts
 * the stored list itself, so later listings follow the last sort.
 */
#include "gameManager/ItemMgr.h"

#include <algorithm>
#include <unordered_set>

#include "GameContext.h"
#include "custom/InGameConst.h"
#include "gameManager/DataMgr.h"
#include "util/Saturate.h"
#include "gameManager/SaveMgr.h"

namespace vn {

ItemMgr& ItemMgr::getInstance() { return GameContext::current().get<ItemMgr>(); }

void ItemMgr::initItemData(const eng::Json& rows) {
    items_.clear();
    const auto marked = SaveMgr::getInstance().loadNewItemLocal();
    const std::unordered_set<int> newIds(marked.begin(), marked.end());
    // Tested after the clear, so rows that are no array leave the inventory empty.
    if (!rows.is_array()) return;
    for (const auto& row : rows) {
        auto item = std::make_shared<ItemData>(ItemData::fromRow(row));
        item->setNewF(newIds.count(item->idx()) != 0);
        items_.push_back(std::move(item));
    }
}

ItemMgr::Item ItemMgr::inputItemData(const eng::Json& row) {
    auto item = std::make_shared<ItemData>(ItemData::fromRow(row));
    item->setNewF(true);
    items_.push_back(item);
    // Saved only after the push, since getLocalSaveArray collects the marks from items_.
    SaveMgr::getInstance().saveNewItemLoacal();
    return item;
}

void ItemMgr::removeItemData(const ItemData* item) {
    // Matches by address, not by id, so of two records with the same id only the one passed in
    // goes. Null matches nothing.
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.get() == item; });
    if (it != items_.end()) items_.erase(it);
}

ItemMgr::Item ItemMgr::getItemDataAsIdx(int idx) const {
    if (idx == 0) return nullptr;
    for (const auto& i : items_)
        if (i->idx() == idx) return i;
    return nullptr;
}

int ItemMgr::getMaxSlotNum() const { return InGameConst::slotCount(DataMgr::getInstance().getSlotLv()); }

int ItemMgr::getNeedExp(int grade, int level) { return sat32(InGameConst::itemNeedExp(grade, level)); }

std::array<int, 2> ItemMgr::calcLvPlusExp(const ItemData& item, int64_t gain) {
    constexpr int top = InGameConst::ITEM_MAX_LEVEL;
    // A level below 1 from bad data starts at 1, so the walk to the top stays short.
    int level = std::max(item.lv(), 1);
    // Suppose the level needs 100 and the item has 30. A gain of 50 becomes 50 - 70 = -20, so the
    // level stays and the experience is 100 - 20 = 80. A gain of 200 leaves 130, which the next
    // level starts from with nothing of its own.
    int64_t have = item.exp();
    while (true) {
        const int64_t need = getNeedExp(item.grade(), level);
        gain = satAdd(gain, -satAdd(need, -have));
        // Experience left over at the top level is dropped.
        if (level >= top) return {top, 0};
        if (gain <= 0) return {level, sat32(satAdd(need, gain))};
        ++level;
        have = 0;
    }
}

int64_t ItemMgr::getUpgradePrice(const std::vector<Item>& mats) {
    int64_t price = 0;
    // Null entries are skipped here and in previewUpgrade, so price and experience count the same
    // materials.
    for (const auto& m : mats)
        if (m) price = satAdd(price, InGameConst::at(InGameConst::ITEM_MAT_PRICE, m->grade()));
    return price;
}

ItemMgr::UpgradePreview ItemMgr::previewUpgrade(const ItemData& target, const std::vector<Item>& mats) {
    UpgradePreview p;
    for (const auto& m : mats)
        if (m) p.exp = satAdd(p.exp, InGameConst::at(InGameConst::ITEM_MAT_EXP, m->grade()));
    p.price = getUpgradePrice(mats);
    p.result = calcLvPlusExp(target, p.exp);
    const int levels = p.result[0] - target.lv();
    // From level 3 to 5 this gives twice the grade's value; without a rise statGain stays 0.
    if (levels > 0) p.statGain = InGameConst::at(InGameConst::ITEM_STATUS_VALUE, target.grade()) * levels;
    return p;
}

std::vector<int> ItemMgr::getLocalSaveArray() const {
    std::vector<int> out;
    for (const auto& i : items_)
        if (i->newF()) out.push_back(i->idx());
    return out;
}

// Both comparers put the highest first, so the UP orders start with the best item. The DN orders
// reverse that result whole, tie-breakers included. An unknown order leaves the list as it is.
void ItemMgr::setOrder(int order) {
    // Ties on all three keys fall back to the id, then to the list order, so every order is total.
    const auto byGrade = [](const Item& a, const Item& b) {
        if (a->grade() != b->grade()) return a->grade() > b->grade();
        if (a->lv() != b->lv()) return a->lv() > b->lv();
        if (a->itemcode() != b->itemcode()) return a->itemcode() < b->itemcode();
        return a->idx() < b->idx();
    };
    const auto byLevel = [](const Item& a, const Item& b) {
        if (a->lv() != b->lv()) return a->lv() > b->lv();
        if (a->grade() != b->grade()) return a->grade() > b->grade();
        if (a->itemcode() != b->itemcode()) return a->itemcode() < b->itemcode();
        return a->idx() < b->idx();
    };
    switch (order) {
    case ORDER_GRADE_UP: std::stable_sort(items_.begin(), items_.end(), byGrade); break;
    case ORDER_GRADE_DN:
        std::stable_sort(items_.begin(), items_.end(), byGrade);
        std::reverse(items_.begin(), items_.end());
        break;
    case ORDER_LEVEL_UP: std::stable_sort(items_.begin(), items_.end(), byLevel); break;
    case ORDER_LEVEL_DN:
        std::stable_sort(items_.begin(), items_.end(), byLevel);
        std::reverse(items_.begin(), items_.end());
        break;
    default: break;
    }
}

} // namespace vn
