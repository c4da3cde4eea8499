#pragma once
// The server's own balance tables: every price, reward and limit the rules charge or check comes
// from here, never from a figure the client sends. Lookups are bounds-checked and return none
// outside their range.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace srv::balance {

template <size_t N>
constexpr std::optional<int64_t> at(const std::array<int64_t, N>& t, int64_t i) {
    if (i < 0 || static_cast<size_t>(i) >= N) return std::nullopt;
    return t[static_cast<size_t>(i)];
}

// Animals: levels, feeding, evolution, adoption.
inline constexpr int64_t kMaxLevel = 70;
inline constexpr int64_t kFeedsPerLevel = 5;
inline constexpr std::array<int64_t, 8> kGradeFirstFeed = {15, 190, 620, 1360, 2520, 4320, 7200, 12500};
inline constexpr std::array<int64_t, 8> kGradeUpFeed = {15, 40, 70, 110, 170, 270, 450, 750};
inline constexpr std::array<int64_t, 7> kStatusValue = {2, 3, 4, 5, 6, 7, 8};  // the same for P, E and S
inline constexpr std::array<int64_t, 6> kEvolPrice = {600, 1200, 2400, 4800, 9600, 19200};
inline constexpr std::array<int64_t, 8> kBuyPrice = {0, 100, 300, 500, 1000, 2500, 5000, 10000};
inline constexpr int64_t kOpenBoxRuby = 10;
inline constexpr int64_t kBoxTime = 600;  // seconds after adoption a box opens for free

// Star grade of a level: 0 up to level 10, 1 up to 20, ..., 6 up to 70, 7 above.
constexpr int64_t starForLevel(int64_t lv) {
    if (lv <= 10) return 0;
    const int64_t s = (lv - 1) / 10;
    return s > 7 ? 7 : s;
}
// Evolution stops: 10, 20, ..., 60.
constexpr bool isEvolutionStop(int64_t lv) { return lv >= 10 && lv <= 60 && lv % 10 == 0; }
// Feed one feeding costs at level lv (1..69).
constexpr std::optional<int64_t> feedCost(int64_t lv) {
    if (lv < 1 || lv >= kMaxLevel) return std::nullopt;
    const int64_t g = starForLevel(lv);
    return kGradeFirstFeed[static_cast<size_t>(g)] + kGradeUpFeed[static_cast<size_t>(g)] * (lv - (10 * g + 1));
}
// Contest rest: 300 s per star grade + 1.
constexpr int64_t contestRest(int64_t lv) { return 300 * (starForLevel(lv) + 1); }
constexpr int64_t removeLimitRuby(int64_t secondsLeft) { return secondsLeft <= 600 ? 2 : secondsLeft <= 1200 ? 5 : 10; }

// Gold made by animals.
inline constexpr std::array<int64_t, 7> kGoldMakeBase = {120, 392, 900, 1844, 3624, 6240, 11068};
inline constexpr std::array<int64_t, 7> kGoldMakeTime = {300, 900, 1800, 3600, 7200, 10800, 21600};
constexpr std::optional<int64_t> goldMakeMax(int64_t lv) {
    if (lv < 1 || lv > kMaxLevel) return std::nullopt;
    const int64_t g = (lv - 1) / 10, k = (lv - 1) % 10;
    return kGoldMakeBase[static_cast<size_t>(g)] + (8 + 4 * g) * k;
}

// Room upgrades: price of the next level, by the current level.
inline constexpr int64_t kMaxFeedLv = 4, kMaxRoomLv = 5, kMaxEtcLv = 10;
inline constexpr std::array<int64_t, 5> kRoomFeedPrice = {0, 4000, 16000, 96000, 0};
inline constexpr std::array<int64_t, 6> kFeedChargeAmount = {0, 3800, 7600, 15200, 30400, 0};
inline constexpr std::array<int64_t, 5> kFeedChargeTime = {0, 300, 600, 900, 1200};
inline constexpr std::array<std::array<int64_t, 7>, 5> kFeedChargePrice = {{
    {0, 0, 0, 0, 0, 0, 0},
    {120, 160, 200, 240, 280, 320, 0},
    {240, 360, 480, 600, 720, 840, 0},
    {480, 840, 1200, 1560, 1920, 2280, 0},
    {960, 2040, 3120, 4200, 5280, 6360, 0},
}};
inline constexpr std::array<int64_t, 6> kRoomBgPrice = {0, 2000, 14000, 48000, 108000, 0};
inline constexpr std::array<int64_t, 11> kRoomEtcPrice = {0, 800, 1600, 2600, 4400, 6400, 8800, 11600, 14800, 18400, 0};
inline constexpr std::array<int64_t, 11> kMakerPrice = {8000, 4000, 6000, 10000, 16000, 24000, 34000, 46000, 60000, 76000, 0};
inline constexpr std::array<int64_t, 12> kFeedMakerValue = {0, 1600, 2400, 3200, 4000, 4800, 5600, 6400, 7200, 8000, 8800, 0};
inline constexpr std::array<int64_t, 12> kGoldMakerValue = {0, 250, 400, 550, 700, 850, 1000, 1150, 1300, 1450, 1600, 0};
constexpr int64_t roomCapacity(int64_t roomLv) { return roomLv + 2; }
// Price of the next feed press with `queued` presses waiting; none when refused (six queued).
constexpr std::optional<int64_t> feedChargePrice(int64_t feedLv, int64_t queued) {
    if (feedLv < 1 || feedLv > kMaxFeedLv || queued < 0 || queued >= 6) return std::nullopt;
    return kFeedChargePrice[static_cast<size_t>(feedLv)][static_cast<size_t>(queued)];
}

// Feed and gold packs bought with rubies, by pack index 0..5.
inline constexpr std::array<int64_t, 6> kPackRuby = {5000, 3000, 1000, 500, 100, 10};
inline constexpr std::array<int64_t, 6> kFeedPack = {1000000, 600000, 200000, 100000, 20000, 2000};
inline constexpr std::array<int64_t, 6> kFeedPackBonus = {400000, 180000, 40000, 10000, 0, 0};
inline constexpr std::array<int64_t, 6> kGoldPack = {750000, 450000, 150000, 75000, 15000, 1500};
inline constexpr std::array<int64_t, 6> kGoldPackBonus = {300000, 135000, 30000, 7500, 0, 0};

// Items.
inline constexpr int64_t kInitSlots = 15, kMaxSlots = 60, kMaxItemCode = 55, kMaxGrade = 5, kMaxItemLevel = 20;
inline constexpr std::array<int64_t, 9> kSlotPrice = {20, 40, 75, 100, 130, 170, 230, 300, 400};
inline constexpr std::array<int64_t, 6> kItemSellPrice = {125, 250, 500, 1000, 2000, 4000};
inline constexpr std::array<int64_t, 6> kItemNeedExp = {200, 1600, 3000, 4400, 5800, 7200};
inline constexpr std::array<int64_t, 6> kItemMatExp = {200, 1600, 3000, 4400, 5800, 7200};
inline constexpr std::array<int64_t, 6> kItemMatPrice = {100, 400, 1000, 2200, 4600, 9400};
inline constexpr std::array<int64_t, 6> kItemStatusValue = {2, 3, 5, 7, 8, 10};
constexpr int64_t slotCount(int64_t slotLv) {
    const int64_t n = kInitSlots + 5 * (slotLv < 0 ? 0 : slotLv);
    return n > kMaxSlots ? kMaxSlots : n;
}
constexpr std::optional<int64_t> itemNeedExp(int64_t grade, int64_t lv) {
    if (grade < 0 || grade > kMaxGrade || lv < 1) return std::nullopt;
    return kItemNeedExp[static_cast<size_t>(grade)] + 50 * (lv - 1);
}
inline constexpr int64_t kDrawGold1Price1 = 3000, kDrawGold1Price5 = 12000;
inline constexpr int64_t kDrawGold2Price1 = 12000, kDrawGold2Price5 = 48000;
inline constexpr int64_t kDrawRuby1Price1 = 100, kDrawRuby1Price5 = 400;

// Contests.
inline constexpr std::array<int64_t, 2> kPowerupPackCount = {2, 12};  // "power3", "power10"
inline constexpr std::array<int64_t, 2> kPowerupPackRuby = {10, 50};

} // namespace srv::balance
