#pragma once
// The seven room upgrades the shop sells for gold, by row index: the level field of the player
// state, the highest level and the price and effect tables of each. Levels read through here are
// clamped to their table, so a look-up never leaves it.
#include <cstdint>
#include <span>

namespace vn {

class ShopUpgrades {
public:
    static constexpr int COUNT = 7;
    static constexpr int FEED = 0, ROOM = 1, WASH = 2, DRUG = 3, TOY = 4, FEED_MAKER = 5, GOLD_MAKER = 6;

    struct Row {
        int max;                      // highest level
        int min;                      // lowest level the field holds (0: not owned yet)
        std::span<const int> price;   // by the current level: the gold of the next one
        std::span<const int> effect;  // by a level: what that level gives
    };
    static const Row& row(int index);
    static bool isMaker(int index) { return index == FEED_MAKER || index == GOLD_MAKER; }

    // The stored level as it is, and clamped to the row's range.
    static int rawLevel(int index);
    static int level(int index);
    static void setLevel(int index, int level);

    // The price of the next level at level `lv` (0 at the highest) and the effect at a level,
    // both with the level clamped to the table.
    static int64_t priceAt(int index, int lv);
    static int64_t effectAt(int index, int lv);
};

} // namespace vn
