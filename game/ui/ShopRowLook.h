#pragma once
// What one shop row shows for a tab, a row index and a level in a language: the picture and its
// atlas, the three texts, the share of the level bar, the button's look, the price and its mark.
// Kept apart from the drawing so every row of every tab can be checked as a table.
#include <cstdint>
#include <string>

namespace vn {

struct ShopRowLook {
    std::string picture;
    bool secondAtlas = false;   // the picture is in the second game-popup atlas
    bool glow = false;
    std::string title, desc, bonusHtml;
    double barShare = 0;        // 0 empty .. 1 full
    std::string button;         // texture name of the price button
    bool priceShown = true;
    int priceMark = 0;          // 0 gold, 1 ruby
    int64_t price = 0;

    // tab "shop_upgrade" with the row's level (clamped to its table here), or "shop_feed" /
    // "shop_gold" (the level is not used); lang "ko", "ja", English for any other code.
    static ShopRowLook of(const std::string& tab, int index, int level, const std::string& lang);
    // Whole numbers with "," between groups of three digits.
    static std::string grouped(int64_t n);
};

} // namespace vn
