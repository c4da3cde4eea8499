// What a shop row shows, row by row and language by language: the picture, the three texts, the
// level bar, the button's look and the price; levels outside their table are clamped first.
#include "ui/ShopRowLook.h"

#include <gtest/gtest.h>

namespace {

using vn::ShopRowLook;

// Checks whole rows at once: `of` gets the tab, row index, raw level and language, and each look
// field is compared with the case, so a change to one table shows up as a mismatch in a named row.
TEST(ShopRowLook, UpgradeRowsByLevel) {
    struct Case {
        const char* what;
        // The level goes in raw, even outside the row's table. The expected title shows what it is
        // read as: gold maker -3 gives LV.0, medicine 12 gives LV.10, and toiletries 0 gives LV.1
        // because that row starts owned.
        int index, level;
        const char* lang;
        // The picture does not simply follow the level. Feed production at 3 takes 0002, one below
        // its level, the cage jumps from 0002 at level 3 to 0004 at level 4, and both makers stay
        // on 0000 even at level 10.
        const char* picture;
        const char* title;
        // Below the top this holds two coloured runs, the present value with an arrow and then the
        // next value. At the top only the first run is left, without the arrow.
        const char* bonus;
        // The bar counts steps above level 1: (level - 1) / (top - 1). Feed production at 3 of 4
        // gives 2/3, the cage at 3 of 5 gives 0.5, and the toy at 5 of 10 gives 4/9. Level 0 would
        // come out negative, so 0 is expected there.
        double bar;
        // The digits follow the language: 0000 for ko, 0001 for en and 0002 for ja. At the top it
        // is 0003 whatever the language. The Buy picture appears for the makers at level 0, the
        // Upg picture elsewhere.
        const char* button;
        int64_t price;   // -1: no price shown
    };
    const Case cases[] = {
        {"feed maker not owned", 5, 0, "en", "shopFeedMaker0000", "LV.0 eggshell",
         "<font color='#603A37'>FEED +0 -> </font><font color='#E53360'>+1600</font>", 0, "shopBuyBtn0001", 8000},
        {"feed maker just bought", 5, 1, "en", "shopFeedMaker0000", "LV.1 eggshell",
         "<font color='#603A37'>FEED +1600 -> </font><font color='#E53360'>+2400</font>", 0, "shopUpgBtn0001", 4000},
        {"gold maker below zero draws no negative bar", 6, -3, "ko", "shopGoldMaker0000", "LV.0 데이지",
         "<font color='#603A37'>획득골드 +0 -> </font><font color='#E53360'>+250</font>", 0, "shopBuyBtn0000", 8000},
        {"gold maker at the top", 6, 10, "ja", "shopGoldMaker0000", "LV.10 デイジー",
         "<font color='#603A37'>獲得ゴールド +1600</font>", 1, "shopUpgBtn0003", -1},
        {"feed production below the top", 0, 3, "en", "shopFeedBasket0002", "LV.3 FEED PRODUCTION",
         "<font color='#603A37'>FEED 15200 -> </font><font color='#E53360'>30400</font>", 2.0 / 3, "shopUpgBtn0001", 96000},
        {"feed production at the top", 0, 4, "en", "shopFeedBasket0003", "LV.4 FEED PRODUCTION",
         "<font color='#603A37'>FEED 30400</font>", 1, "shopUpgBtn0003", -1},
        {"cage at three", 1, 3, "ko", "shopHouse0002", "LV.3 동물우리",
         "<font color='#603A37'>동물 5마리 -> </font><font color='#E53360'>6마리</font>", 0.5, "shopUpgBtn0000", 48000},
        {"cage at four", 1, 4, "en", "shopHouse0004", "LV.4 ROOM",
         "<font color='#603A37'>6 Vuvidu -> </font><font color='#E53360'>7 Vuvidu</font>", 0.75, "shopUpgBtn0001", 108000},
        {"cage at the top, English", 1, 5, "en", "shopHouse0004", "LV.5 ROOM", "<font color='#603A37'>7 Vuvidu </font>",
         1, "shopUpgBtn0003", -1},
        {"cage at the top, Japanese", 1, 5, "ja", "shopHouse0004", "LV.5 動物ケージ", "<font color='#603A37'>動物 7匹</font>",
         1, "shopUpgBtn0003", -1},
        {"toiletries at one", 2, 1, "ja", "shopClean0000", "LV.1 洗面道具",
         "<font color='#603A37'>獲得ゴールド +30 -> </font><font color='#E53360'>+60</font>", 0, "shopUpgBtn0002", 800},
        {"medicine past the top is the top", 3, 12, "fr", "shopDrug0009", "LV.10 DRUGS", "<font color='#603A37'>GOLD +300</font>",
         1, "shopUpgBtn0003", -1},
        {"toy at five", 4, 5, "ko", "shopToy0004", "LV.5 장난감",
         "<font color='#603A37'>획득골드 +150 -> </font><font color='#E53360'>+180</font>", 4.0 / 9, "shopUpgBtn0000", 6400},
        {"an owned-from-one row at zero reads as one", 2, 0, "en", "shopClean0000", "LV.1 TOILETRIES",
         "<font color='#603A37'>GOLD +30 -> </font><font color='#E53360'>+60</font>", 0, "shopUpgBtn0001", 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShopRowLook l = ShopRowLook::of("shop_upgrade", c.index, c.level, c.lang);
        EXPECT_EQ(l.picture, c.picture);
        // Rows 4 to 6, the toy and the two makers, take their picture from the second atlas, while
        // rows 0 to 3 must not.
        EXPECT_EQ(l.secondAtlas, c.index >= 4);
        EXPECT_EQ(l.title, c.title);
        EXPECT_EQ(l.bonusHtml, c.bonus);
        // Shares such as 2/3 and 4/9 have no exact double, so a small tolerance replaces equality.
        EXPECT_NEAR(l.barShare, c.bar, 1e-9);
        EXPECT_EQ(l.button, c.button);
        EXPECT_EQ(l.priceShown, c.price >= 0);
        // A top row expects no price to be shown, and its price field is then left unchecked.
        if (c.price >= 0) {
            EXPECT_EQ(l.price, c.price);
        }
        EXPECT_EQ(l.priceMark, 0) << "upgrades cost gold";
        EXPECT_FALSE(l.glow);
    }
}

// Packs use the same `of` call, but the tab name now selects the goods and the index selects the
// size.
TEST(ShopRowLook, PackRowsCarrySeparatorsAndTheirBonus) {
    struct Case {
        const char* tab;
        int index;
        const char* lang;
        const char* title;
        const char* desc;
        const char* bonus;
        int64_t price;
    };
    // The bonus line and the description must agree on the sum: 1,000,000 + 400,000 = 1,400,000
    // feed, and 450,000 + 135,000 = 585,000 gold. Packs 4 and 5 have no bonus, so their bonus text
    // is empty and the description drops that part.
    const Case cases[] = {
        {"shop_feed", 0, "en", "1,000,000 FEED", "Buy the 1,000,000 feeds\n+400,000 Bonus",
         "<font color='#E53360'>+ 1,400,000 FEED", 5000},
        {"shop_gold", 0, "en", "750,000 GOLD", "Buy the 750,000 golds\n+300,000 Bonus", "<font color='#E53360'>+1,050,000 GOLD",
         5000},
        {"shop_feed", 2, "ko", "200,000 사료", "200,000 사료와 보너스\n40,000 사료를 구입합니다.",
         "<font color='#E53360'>총 240,000 사료", 1000},
        {"shop_gold", 1, "ja", "450,000 ゴールド", "450,000 ゴールドとボーナス\n135,000 ゴールドを購入します.",
         "<font color='#E53360'>総 585,000 ゴールド", 3000},
        {"shop_feed", 4, "ko", "20,000 사료", "20,000 사료를 구입합니다.", "", 100},
        {"shop_gold", 5, "ja", "1,500 ゴールド", "1,500 ゴールドを購入します.", "", 10},
        {"shop_gold", 4, "en", "15,000 GOLD", "Buy the 15,000 golds", "", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + std::to_string(c.index) + " " + c.lang);
        const ShopRowLook l = ShopRowLook::of(c.tab, c.index, 0, c.lang);
        EXPECT_EQ(l.title, c.title);
        EXPECT_EQ(l.desc, c.desc);
        EXPECT_EQ(l.bonusHtml, c.bonus);
        EXPECT_EQ(l.price, c.price);
        EXPECT_EQ(l.priceMark, 1) << "packs cost rubies";
        EXPECT_TRUE(l.priceShown);
        EXPECT_EQ(l.glow, c.index <= 2) << "the three largest packs glow";
        EXPECT_EQ(l.barShare, 0);
        // Wrapping one side in std::string compares the text of the tab name. Two plain char
        // pointers would compare addresses.
        EXPECT_EQ(l.picture, std::string(c.tab == std::string("shop_feed") ? "shopFeedObj000" : "shopGoldObj000") +
                                 std::to_string(c.index));
        // rfind from position 0 returns 0 only if the name starts with this prefix, so the digits
        // after it stay open here.
        EXPECT_EQ(l.button.rfind("shopBuyBtn", 0), 0u);
    }
}

} // namespace
