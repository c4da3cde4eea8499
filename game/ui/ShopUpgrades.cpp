/*
 * Ties each upgrade index to its limits and tables in InGameConst and to its level field in
 * DataMgr. Reads of a level go through rawLevel and are then clamped by the row's range, while
 * price and effect look-ups take the level as an argument and do not consult the player state.
 */
#include "ui/ShopUpgrades.h"

#include <algorithm>
#include <array>

#include "custom/InGameConst.h"
#include "gameManager/DataMgr.h"

namespace vn {

namespace {
using C = InGameConst;
// The order must match the constants FEED to GOLD_MAKER, since the index picks the row. Only the
// two makers start at 0.
const std::array<ShopUpgrades::Row, ShopUpgrades::COUNT> kRows{{
    {C::ROOM_MAX_UPGRADE, 1, C::ROOM_FEED_PRICE, C::FEED_CHARGE_AMOUNT},
    {C::ROOM_MAX_BG_UPGRADE, 1, C::ROOM_BG_PRICE, C::ROOM_BG_VUVIDU_NUM},
    {C::ROOM_MAX_ETC_UPGRADE, 1, C::ROOM_CLEAN_PRICE, C::ROOM_CLEAN_GOLD},
    {C::ROOM_MAX_ETC_UPGRADE, 1, C::ROOM_DRUG_PRICE, C::ROOM_DRUG_GOLD},
    {C::ROOM_MAX_ETC_UPGRADE, 1, C::ROOM_TOY_PRICE, C::ROOM_TOY_GOLD},
    {C::ROOM_MAX_ETC_UPGRADE, 0, C::ROOM_FEED_MAKER_PRICE, C::ROOM_FEED_MAKER_VALUE},
    {C::ROOM_MAX_ETC_UPGRADE, 0, C::ROOM_GOLD_MAKER_PRICE, C::ROOM_GOLD_MAKER_VALUE},
}};

// Clamps to the table's ends: in a table of 6 entries, index 9 reads entry 5 and -1 reads entry 0.
// The empty check comes first because clamping needs an upper bound of at least 0.
int64_t entry(std::span<const int> table, int i) {
    if (table.empty()) return 0;
    return table[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(table.size()) - 1))];
}
} // namespace

const ShopUpgrades::Row& ShopUpgrades::row(int index) {
    return kRows[static_cast<size_t>(std::clamp(index, 0, COUNT - 1))];
}

int ShopUpgrades::rawLevel(int index) {
    const DataMgr& d = DataMgr::getInstance();
    switch (index) {
    case FEED: return d.getFeedLv();
    case ROOM: return d.getRoomLv();
    case WASH: return d.getWashLv();
    case DRUG: return d.getDrugLv();
    case TOY: return d.getToyLv();
    case FEED_MAKER: return d.getFeedMakerLv();
    case GOLD_MAKER: return d.getGoldMakerLv();
    default: return 0;
    }
}

// An unknown index reads as raw level 0, then takes the range of the nearest row: -1 gives 1, the
// minimum of FEED.
int ShopUpgrades::level(int index) {
    const Row& r = row(index);
    return std::clamp(rawLevel(index), r.min, r.max);
}

// Stores the level unclamped; an unknown index changes nothing.
void ShopUpgrades::setLevel(int index, int lv) {
    DataMgr& d = DataMgr::getInstance();
    switch (index) {
    case FEED: d.setFeedLv(lv); break;
    case ROOM: d.setRoomLv(lv); break;
    case WASH: d.setWashLv(lv); break;
    case DRUG: d.setDrugLv(lv); break;
    case TOY: d.setToyLv(lv); break;
    case FEED_MAKER: d.setFeedMakerLv(lv); break;
    case GOLD_MAKER: d.setGoldMakerLv(lv); break;
    default: break;
    }
}

int64_t ShopUpgrades::priceAt(int index, int lv) { return entry(row(index).price, lv); }

int64_t ShopUpgrades::effectAt(int index, int lv) { return entry(row(index).effect, lv); }

} // namespace vn
