/*
 * Turns a tab, row index, level and language code into the finished texts and texture names of one
 * shop row, without touching the display or the player state. ShopRowLook::of picks a language
 * slot first, then hands feed and gold packs to packRow and everything else to upgradeRow. Upgrade
 * rows combine the fixed texts here with prices and effects from ShopUpgrades, while pack rows
 * read their amounts straight from InGameConst. Every text and button array is indexed by the same
 * slot, so their language order must stay aligned.
 */
#include "ui/ShopRowLook.h"

#include <algorithm>
#include <array>

#include "custom/InGameConst.h"
#include "engine/device/NumberFormat.h"
#include "ui/ShopUpgrades.h"

namespace vn {

namespace {

using C = InGameConst;

// Language slots in the order of the pictures' frames: Korean, English, Japanese.
int langSlot(const std::string& lang) {
    if (lang == "ko") return 0;
    if (lang == "ja") return 2;
    // Any other code, an empty one included, gets the English slot.
    return 1;
}

// The bonus line is put together as P, current effect, U, an arrow, N, next effect, U. With
// effects 10 and 15 the English wash row reads "GOLD +10 -> +15", its second plus sign coming from
// N.
struct UpgradeTexts {
    std::array<const char*, 3> piece, desc, p, u, n;   // ko, en, ja
};

// Title piece, description and the bonus line's P, U and N of each upgrade row.
const std::array<UpgradeTexts, ShopUpgrades::COUNT> kUpgrade{{
    {{" 사료 생산", " FEED PRODUCTION", " 飼料生産"},
     {"사료 생산량이 증가합니다.", "Increase food production.", "飼料生産量が増加します."},
     {"사료 ", "FEED ", "飼料 "},
     {"", "", ""},
     {"", "", ""}},
    {{" 동물우리", " ROOM", " 動物ケージ"},
     {"우리를 업그레이드 하면 동물을 한 마리 더 분양받을 수 있습니다.",
      "If you upgrade your room, you can buy one more animal.",
      "私たちをアップグレードすることで動物一匹をもっと分譲することができます."},
     {"동물 ", "", "動物 "},
     {"마리", " Vuvidu", "匹"},
     {"", "", ""}},
    {{" 세면도구", " TOILETRIES", " 洗面道具"},
     {"더러운 동물을 씻겨주면 골드를 획득합니다.", "If you wash the dirty animal, you can get a gold.",
      "汚い動物を洗ってあげるとゴールドを獲得します."},
     {"획득골드 +", "GOLD +", "獲得ゴールド +"},
     {"", "", ""},
     {"+", "+", "+"}},
    {{" 치료제", " DRUGS", " 治療剤"},
     {"아픈 동물을 치료해주면 골드를 획득합니다.", "If you treat sick animal, you can get a gold.",
      "痛い動物を治療してあげるとゴールドを獲得します."},
     {"획득골드 +", "GOLD +", "獲得ゴールド +"},
     {"", "", ""},
     {"+", "+", "+"}},
    {{" 장난감", " TOY", " おもちゃ"},
     {"동물과 놀아주면 골드를 획득합니다.", "If you play with animal, you can get a gold.",
      "動物と遊んであげるとゴールドを獲得します."},
     {"획득골드 +", "GOLD +", "獲得ゴールド +"},
     {"", "", ""},
     {"+", "+", "+"}},
    {{"", "", ""},
     {"동물을 넣으면 일정 시간이 지난 후 사료가 생산됩니다.", "If you put the animals to produce feed.",
      "動物を入れてから一定時間が過ぎると飼料が生産されます."},
     {"획득사료 +", "FEED +", "獲得飼料 +"},
     {"", "", ""},
     {"+", "+", "+"}},
    {{"", "", ""},
     {"동물을 넣으면 일정 시간이 지난 후 골드가 생산됩니다.", "If you put the animals to produce gold.",
      "動物を入れてから一定時間が過ぎるとゴールドが生産されます."},
     {"획득골드 +", "GOLD +", "獲得ゴールド +"},
     {"", "", ""},
     {"+", "+", "+"}},
}};

// Texture frames count from 0 and levels from 1, so callers pass level - 1: toy level 3 gives
// "shopToy0002". Negative numbers become 0, and the stem already holds the leading zeros, so only
// a single digit fits the four-digit pattern.
std::string digitAfter(const char* stem, int d) { return stem + std::to_string(std::max(d, 0)); }

std::string upgradePicture(int index, int level) {
    switch (index) {
    case ShopUpgrades::FEED: return digitAfter("shopFeedBasket000", level - 1);
    // Levels 1 to 3 use frames 0 to 2, while level 4 and above all share frame 4.
    case ShopUpgrades::ROOM: return level >= 4 ? "shopHouse0004" : digitAfter("shopHouse000", level - 1);
    case ShopUpgrades::WASH: return digitAfter("shopClean000", level - 1);
    case ShopUpgrades::DRUG: return digitAfter("shopDrug000", level - 1);
    case ShopUpgrades::TOY: return digitAfter("shopToy000", level - 1);
    case ShopUpgrades::FEED_MAKER: return "shopFeedMaker0000";
    default: return "shopGoldMaker0000";
    }
}

// The index must already lie within 0 to COUNT - 1, because kUpgrade is read with it directly;
// ShopRowLook::of clamps it beforehand.
ShopRowLook upgradeRow(int index, int rawLevel, int slot) {
    const ShopUpgrades::Row& row = ShopUpgrades::row(index);
    const int lv = std::clamp(rawLevel, row.min, row.max);
    const int max = row.max;
    const UpgradeTexts& t = kUpgrade[static_cast<size_t>(index)];
    const auto s = static_cast<size_t>(slot);
    ShopRowLook look;
    look.picture = upgradePicture(index, lv);
    look.secondAtlas = index >= ShopUpgrades::TOY;
    // Level 1 is an empty bar and the top level a full one: level 3 of 5 gives 2 / 4 = 0.5. A
    // maker at level 0 would come out negative and is clamped to 0. A row with a single level
    // counts as full, which also avoids dividing by zero.
    look.barShare = max > 1 ? std::clamp(static_cast<double>(lv - 1) / (max - 1), 0.0, 1.0) : 1.0;
    const std::string lang = std::array{"0000", "0001", "0002"}[s];
    // At the top level one picture serves all languages and the price is hidden, so price keeps
    // its default of 0.
    if (lv >= max) {
        look.button = "shopUpgBtn0003";
        look.priceShown = false;
    } else {
        // A maker at level 0 is not owned yet, so its button says buy; from level 1 on it says
        // upgrade like the other rows.
        look.button = (ShopUpgrades::isMaker(index) && lv == 0 ? "shopBuyBtn" : "shopUpgBtn") + lang;
        look.price = ShopUpgrades::priceAt(index, lv);
    }
    std::string piece = t.piece[s];
    // The makers' title pieces are empty in kUpgrade because their names come from InGameConst;
    // the blank separates the name from the level number.
    if (index == ShopUpgrades::FEED_MAKER) piece = " " + std::string(C::SHOP_FEED_MAKER_NAME[s]);
    if (index == ShopUpgrades::GOLD_MAKER) piece = " " + std::string(C::SHOP_GOLD_MAKER_NAME[s]);
    look.title = "LV." + std::to_string(lv) + piece;
    look.desc = t.desc[s];
    const std::string cur = std::to_string(ShopUpgrades::effectAt(index, lv));
    look.bonusHtml = "<font color='#603A37'>" + std::string(t.p[s]) + cur + t.u[s];
    // Only below the top level is there a next effect to show, in a second colour. The first font
    // tag is closed before the second opens.
    if (lv < max) {
        const std::string next = std::to_string(ShopUpgrades::effectAt(index, lv + 1));
        look.bonusHtml += " -> </font><font color='#E53360'>" + std::string(t.n[s]) + next + t.u[s] + "</font>";
    } else {
        // The English cage row keeps a blank before the tag at the top level.
        if (index == ShopUpgrades::ROOM && slot == 1) look.bonusHtml += " ";
        look.bonusHtml += "</font>";
    }
    return look;
}

// Builds a pack row from parallel tables of amount, bonus and price that share one index, clamped
// to the six packs. A pack without a bonus gets a one-line description and leaves bonusHtml empty.
ShopRowLook packRow(bool feed, int index, int slot) {
    const int i = std::clamp(index, 0, 5);
    const auto at = static_cast<size_t>(i);
    const int64_t a = feed ? C::SHOP_FEED_VALUE[at] : C::SHOP_GOLD_VALUE[at];
    const int64_t b = feed ? C::SHOP_FEED_BONUS[at] : C::SHOP_GOLD_BONUS[at];
    // A is the amount bought, B the bonus and AB their sum: 10000 with a bonus of 500 gives
    // "10,000", "500" and "10,500".
    const std::string A = ShopRowLook::grouped(a), B = ShopRowLook::grouped(b), AB = ShopRowLook::grouped(a + b);
    ShopRowLook look;
    look.picture = (feed ? "shopFeedObj000" : "shopGoldObj000") + std::to_string(i);
    look.glow = i <= 2;
    look.button = std::string("shopBuyBtn") + std::array{"0000", "0001", "0002"}[static_cast<size_t>(slot)];
    // Packs are paid in rubies, unlike the upgrade rows, which keep the default gold mark.
    look.priceMark = 1;
    look.price = feed ? C::SHOP_FEED_PRICE[at] : C::SHOP_GOLD_PRICE[at];
    look.barShare = 0;
    switch (slot) {
    case 0: {
        const std::string unit = feed ? " 사료" : " 골드";
        look.title = A + unit;
        look.desc = b > 0 ? A + unit + "와 보너스\n" + B + unit + "를 구입합니다." : A + unit + "를 구입합니다.";
        if (b > 0) look.bonusHtml = "<font color='#E53360'>총 " + AB + unit;
        break;
    }
    case 2: {
        const std::string unit = feed ? " 飼料" : " ゴールド";
        look.title = A + unit;
        look.desc = b > 0 ? A + unit + "とボーナス\n" + B + unit + "を購入します." : A + unit + "を購入します.";
        if (b > 0) look.bonusHtml = "<font color='#E53360'>総 " + AB + unit;
        break;
    }
    // Slot 1, English, lands here; langSlot returns nothing beyond 0 to 2.
    default: {
        const std::string plural = feed ? " feeds" : " golds";
        look.title = A + (feed ? " FEED" : " GOLD");
        look.desc = "Buy the " + A + plural + (b > 0 ? "\n+" + B + " Bonus" : "");
        if (b > 0) look.bonusHtml = std::string("<font color='#E53360'>") + (feed ? "+ " : "+") + AB + (feed ? " FEED" : " GOLD");
        break;
    }
    }
    return look;
}

} // namespace

std::string ShopRowLook::grouped(int64_t n) { return eng::withThousands(n); }

// Any tab name other than the two pack tabs is treated as the upgrade tab.
ShopRowLook ShopRowLook::of(const std::string& tab, int index, int level, const std::string& lang) {
    const int slot = langSlot(lang);
    if (tab == "shop_feed" || tab == "shop_gold") return packRow(tab == "shop_feed", index, slot);
    return upgradeRow(std::clamp(index, 0, ShopUpgrades::COUNT - 1), level, slot);
}

} // namespace vn
