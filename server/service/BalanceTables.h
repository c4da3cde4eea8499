#pragma once
// The server's view of the balance sheet it shares with the client (common/InGameConst.h): every
// price, reward and limit the rules charge or check comes from there, never from a figure the
// client sends. Unlike the client's clamping accessors, these lookups return none outside a
// table's range, so that an index from a request can never pick a neighbouring price.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/InGameConst.h"
#include "common/WireVocab.h"

namespace srv::balance {

using C = vn::InGameConst;

template <class T, size_t N>
constexpr std::optional<int64_t> at(const std::array<T, N>& t, int64_t i) {
    if (i < 0 || static_cast<size_t>(i) >= N) return std::nullopt;
    return static_cast<int64_t>(t[static_cast<size_t>(i)]);
}

// Animals: levels, feeding, evolution, adoption.
inline constexpr int64_t kMaxLevel = C::VUVIDU_MAX_LEVEL;
inline constexpr int64_t kFeedsPerLevel = C::FEED_MAX_EAT;
inline constexpr const auto& kStatusValue = C::VUVIDU_STATUS_VALUE;  // [stat][star grade]
inline constexpr const auto& kEvolPrice = C::VUVIDU_EVOL_PRICE;
inline constexpr const auto& kBuyPrice = C::VUVIDU_BUY_PRICE;
// Adoption price of the next animal; none past the table.
constexpr std::optional<int64_t> adoptionPrice(int64_t owned) { return vn::wire::rule::adoptionPrice(owned); }
inline constexpr int64_t kOpenBoxRuby = C::OPEN_BOX_RUBY;
inline constexpr int64_t kBoxTime = 600;  // seconds after adoption a box opens for free

// Star grade of a level: 0 up to level 10, 1 up to 20, ..., 6 up to 70, 7 above.
constexpr int64_t starForLevel(int64_t lv) { return C::starForLevel(lv); }
// Evolution stops: 10, 20, ..., 60.
constexpr bool isEvolutionStop(int64_t lv) { return lv >= 10 && lv <= 60 && lv % 10 == 0; }
// The highest level an animal may reach having evolved through `evolStop` (0: none yet).
constexpr int64_t levelCap(int64_t evolStop) {
    const int64_t cap = evolStop <= 0 ? 10 : evolStop + 10;
    return cap > kMaxLevel ? kMaxLevel : cap;
}
// Feed one feeding costs at level lv (1..69).
constexpr std::optional<int64_t> feedCost(int64_t lv) {
    if (lv < 1 || lv >= kMaxLevel) return std::nullopt;
    return C::feedCost(lv);
}
// Contest rest: 300 s per star grade + 1.
constexpr int64_t contestRest(int64_t lv) { return 300 * (starForLevel(lv) + 1); }
constexpr int64_t removeLimitRuby(int64_t secondsLeft) { return C::removeLimitRuby(secondsLeft); }
// Whether an own animal of this level may enter a contest (the client lists the same ones).
constexpr bool ownEntersContest(int64_t lv) { return vn::wire::rule::ownEntersContest(lv); }
// Entry fee of one entrant (the client computes the same stake).
constexpr int64_t contestFee(int64_t lv) { return vn::wire::rule::contestFee(lv); }

// Gold made by animals.
constexpr std::optional<int64_t> goldMakeMax(int64_t lv) {
    if (lv < 1 || lv > kMaxLevel) return std::nullopt;
    return C::GOLD_MAKE_MAX[static_cast<size_t>(lv)];
}

// Room upgrades.
inline constexpr int64_t kMaxFeedLv = C::ROOM_MAX_UPGRADE, kMaxRoomLv = C::ROOM_MAX_BG_UPGRADE,
                         kMaxEtcLv = C::ROOM_MAX_ETC_UPGRADE, kMaxMakerLv = 10;
constexpr int64_t roomCapacity(int64_t roomLv) { return vn::wire::rule::roomCapacity(roomLv); }
// Price of the next feed press with `queued` presses waiting; none when refused (six queued).
constexpr std::optional<int64_t> feedChargePrice(int64_t feedLv, int64_t queued) {
    if (feedLv < 1 || feedLv > kMaxFeedLv || queued < 0 || queued >= 6) return std::nullopt;
    return C::FEED_CHARGE_PRICE[static_cast<size_t>(feedLv)][static_cast<size_t>(queued)];
}

// Feed and gold packs bought with rubies, by pack index 0..5.
inline constexpr const auto& kFeedPackRuby = C::SHOP_FEED_PRICE;
inline constexpr const auto& kFeedPack = C::SHOP_FEED_VALUE;
inline constexpr const auto& kFeedPackBonus = C::SHOP_FEED_BONUS;
inline constexpr const auto& kGoldPackRuby = C::SHOP_GOLD_PRICE;
inline constexpr const auto& kGoldPack = C::SHOP_GOLD_VALUE;
inline constexpr const auto& kGoldPackBonus = C::SHOP_GOLD_BONUS;

// Items.
inline constexpr int64_t kMaxSlots = C::MAX_SLOT_NUM, kMaxItemCode = C::VUVIDU_MAX_ITEM, kMaxGrade = 5,
                         kMaxItemLevel = C::ITEM_MAX_LEVEL;
inline constexpr const auto& kSlotPrice = C::UPGRADE_SLOT_PRICE;
inline constexpr const auto& kItemSellPrice = C::ITEM_SELL_PRICE;
inline constexpr const auto& kItemMatExp = C::ITEM_MAT_EXP;
inline constexpr const auto& kItemMatPrice = C::ITEM_MAT_PRICE;
inline constexpr const auto& kItemStatusValue = C::ITEM_STATUS_VALUE;
constexpr int64_t slotCount(int64_t slotLv) { return C::slotCount(slotLv); }
constexpr std::optional<int64_t> itemNeedExp(int64_t grade, int64_t lv) {
    if (grade < 0 || grade > kMaxGrade || lv < 1) return std::nullopt;
    return C::itemNeedExp(grade, lv);
}
struct LevelExp {
    int64_t lv = 1, exp = 0;
};
// The level and experience an item reaches with `gain` more experience (the client's preview
// arithmetic): a gain that exactly fills a level keeps the level with a full bar; level 20 ends
// with experience 0.
constexpr LevelExp itemLevelPlusExp(int64_t grade, int64_t lv, int64_t exp, int64_t gain) {
    for (;;) {
        gain -= C::itemNeedExp(grade, lv) - exp;
        if (lv >= kMaxItemLevel) return {kMaxItemLevel, 0};
        if (gain <= 0) return {lv, C::itemNeedExp(grade, lv) + gain};
        ++lv;
        exp = 0;
    }
}
inline constexpr int64_t kDrawGold1Price1 = C::DRAW_GOLD1_PRICE1, kDrawGold1Price5 = C::DRAW_GOLD1_PRICE5;
inline constexpr int64_t kDrawGold2Price1 = C::DRAW_GOLD2_PRICE1, kDrawGold2Price5 = C::DRAW_GOLD2_PRICE5;
inline constexpr int64_t kDrawRuby1Price1 = C::DRAW_RUBY1_PRICE1, kDrawRuby1Price5 = C::DRAW_RUBY1_PRICE5;

// Contests.
inline constexpr const auto& kPowerupPackCount = C::POWERUP_SHOP_NUM;  // "power3", "power10"
inline constexpr const auto& kPowerupPackRuby = C::POWERUP_SHOP_PRICE;

} // namespace srv::balance
