#pragma once
// The balance sheet shared by the client and the server: prices, curves by level, rewards,
// limits and pack contents. Tables are read through the checked accessors at the bottom:
// an index from outside a table's range is clamped to its nearest end, never read past it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vn {

struct InGameConst {
    // Animals: levels, feeding, evolution, adoption
    static constexpr int VUVIDU_MAX_LEVEL = 70;
    static constexpr int FEED_MAX_EAT = 5;
    static constexpr std::array<int, 8> GRADE_FIRST_FEED{15, 190, 620, 1360, 2520, 4320, 7200, 12500};
    static constexpr std::array<int, 8> GRADE_UP_FEED{15, 40, 70, 110, 170, 270, 450, 750};
    static constexpr std::array<std::array<int, 7>, 3> VUVIDU_STATUS_VALUE{{
        {2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8}}};
    static constexpr std::array<int, 6> VUVIDU_EVOL_PRICE{600, 1200, 2400, 4800, 9600, 19200};
    static constexpr std::array<int, 8> VUVIDU_BUY_PRICE{0, 100, 300, 500, 1000, 2500, 5000, 10000};
    static constexpr int OPEN_BOX_RUBY = 10;

    // Gold from animals, poo and coins
    static constexpr std::array<int, 71> GOLD_MAKE_MAX = [] {
        std::array<int, 71> t{};
        constexpr int base[7] = {120, 392, 900, 1844, 3624, 6240, 11068};
        for (int g = 0; g < 7; ++g)
            for (int k = 0; k < 10; ++k) t[static_cast<size_t>(10 * g + 1 + k)] = base[g] + (8 + 4 * g) * k;
        return t;
    }();
    static constexpr std::array<int, 71> GOLD_MAKE_TIME = [] {
        std::array<int, 71> t{};
        constexpr int band[7] = {300, 900, 1800, 3600, 7200, 10800, 21600};
        for (int l = 1; l <= 70; ++l) t[static_cast<size_t>(l)] = band[(l - 1) / 10];
        return t;
    }();
    static constexpr int GOLD_POO = 100;
    static constexpr std::array<int, 8> GOLD_TO_COIN{20, 60, 200, 800, 1800, 3000, 5000, 99999999};
    static constexpr int VUVIDU_MAX_ITEM = 55;

    // Feed production
    static constexpr int ROOM_MAX_UPGRADE = 4;
    static constexpr std::array<int, 5> ROOM_FEED_PRICE{0, 4000, 16000, 96000, 0};
    static constexpr std::array<int, 6> FEED_CHARGE_AMOUNT{0, 3800, 7600, 15200, 30400, 0};
    static constexpr std::array<int, 5> FEED_CHARGE_TIME{0, 300, 600, 900, 1200};
    static constexpr std::array<std::array<int, 7>, 5> FEED_CHARGE_PRICE{{
        {0, 0, 0, 0, 0, 0, 0},
        {120, 160, 200, 240, 280, 320, 0},
        {240, 360, 480, 600, 720, 840, 0},
        {480, 840, 1200, 1560, 1920, 2280, 0},
        {960, 2040, 3120, 4200, 5280, 6360, 0}}};

    // Room upgrades and the makers
    static constexpr int ROOM_MAX_BG_UPGRADE = 5;
    static constexpr std::array<int, 6> ROOM_BG_PRICE{0, 2000, 14000, 48000, 108000, 0};
    static constexpr std::array<int, 7> ROOM_BG_VUVIDU_NUM{0, 3, 4, 5, 6, 7, 0};
    static constexpr int ROOM_MAX_ETC_UPGRADE = 10;
    static constexpr std::array<int, 11> ROOM_CLEAN_PRICE{0, 800, 1600, 2600, 4400, 6400, 8800, 11600, 14800, 18400, 0};
    static constexpr std::array<int, 11> ROOM_DRUG_PRICE = ROOM_CLEAN_PRICE;
    static constexpr std::array<int, 11> ROOM_TOY_PRICE = ROOM_CLEAN_PRICE;
    static constexpr std::array<int, 12> ROOM_CLEAN_GOLD{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 0};
    static constexpr std::array<int, 12> ROOM_DRUG_GOLD = ROOM_CLEAN_GOLD;
    static constexpr std::array<int, 12> ROOM_TOY_GOLD = ROOM_CLEAN_GOLD;
    static constexpr std::array<int, 11> ROOM_FEED_MAKER_PRICE{8000, 4000, 6000, 10000, 16000, 24000, 34000, 46000, 60000, 76000, 0};
    static constexpr std::array<int, 11> ROOM_GOLD_MAKER_PRICE = ROOM_FEED_MAKER_PRICE;
    static constexpr std::array<int, 12> ROOM_FEED_MAKER_VALUE{0, 1600, 2400, 3200, 4000, 4800, 5600, 6400, 7200, 8000, 8800, 0};
    static constexpr std::array<int, 12> ROOM_GOLD_MAKER_VALUE{0, 250, 400, 550, 700, 850, 1000, 1150, 1300, 1450, 1600, 0};
    static constexpr std::array<std::string_view, 3> SHOP_FEED_MAKER_NAME{"계란껍질", "eggshell", "卵の殻"};
    static constexpr std::array<std::string_view, 3> SHOP_GOLD_MAKER_NAME{"데이지", "daisy", "デイジー"};
    static constexpr double ROOM_FEED_MAKER_XDIST = 0, ROOM_FEED_MAKER_YDIST = -15;
    static constexpr double ROOM_GOLD_MAKER_XDIST = 0, ROOM_GOLD_MAKER_YDIST = -25;

    // Feed and gold packs for rubies (row 0 is the largest pack)
    static constexpr std::array<int, 6> SHOP_FEED_PRICE{5000, 3000, 1000, 500, 100, 10};
    static constexpr std::array<int, 6> SHOP_FEED_VALUE{1000000, 600000, 200000, 100000, 20000, 2000};
    static constexpr std::array<int, 6> SHOP_FEED_BONUS{400000, 180000, 40000, 10000, 0, 0};
    static constexpr std::array<int, 6> SHOP_GOLD_PRICE{5000, 3000, 1000, 500, 100, 10};
    static constexpr std::array<int, 6> SHOP_GOLD_VALUE{750000, 450000, 150000, 75000, 15000, 1500};
    static constexpr std::array<int, 6> SHOP_GOLD_BONUS{300000, 135000, 30000, 7500, 0, 0};

    // Items: slots, draws, sale and enhancement
    static constexpr int INIT_SLOT_NUM = 15;
    static constexpr int MAX_SLOT_NUM = 60;
    static constexpr std::array<int, 9> UPGRADE_SLOT_PRICE{20, 40, 75, 100, 130, 170, 230, 300, 400};
    static constexpr int DRAW_GOLD1_PRICE1 = 3000, DRAW_GOLD1_PRICE5 = 12000;
    static constexpr int DRAW_GOLD2_PRICE1 = 12000, DRAW_GOLD2_PRICE5 = 48000;
    static constexpr int DRAW_RUBY1_PRICE1 = 100, DRAW_RUBY1_PRICE5 = 400;
    static constexpr std::array<int, 6> ITEM_SELL_PRICE{125, 250, 500, 1000, 2000, 4000};
    static constexpr int ITEM_MAX_LEVEL = 20;
    static constexpr std::array<int, 6> ITEM_NEED_EXP{200, 1600, 3000, 4400, 5800, 7200};
    static constexpr std::array<int, 6> ITEM_MAT_EXP{200, 1600, 3000, 4400, 5800, 7200};
    static constexpr std::array<int, 6> ITEM_MAT_PRICE{100, 400, 1000, 2200, 4600, 9400};
    static constexpr std::array<int, 6> ITEM_STATUS_VALUE{2, 3, 5, 7, 8, 10};

    // Contests
    static constexpr std::array<int, 2> POWERUP_SHOP_NUM{2, 12};
    static constexpr std::array<int, 2> POWERUP_SHOP_PRICE{10, 50};
    static constexpr int CONTEST_VUVIDU_DELAY_TIME0 = 600, CONTEST_VUVIDU_DELAY_TIME1 = 1200;
    static constexpr int CONTEST_REMOVE_LIMIT_RUBY0 = 2, CONTEST_REMOVE_LIMIT_RUBY1 = 5, CONTEST_REMOVE_LIMIT_RUBY2 = 10;

    // Species display and voices of this title's own species
    static constexpr std::array<double, 3> VUVIDU_EQP_POS{-68, -65, 1};
    static constexpr std::array<double, 3> THUMB_EQP_POS{-5, -40, 0.9};
    static constexpr std::array<double, 3> THUMB_MINI_EQP_POS{-5, -25, 0.5};
    static constexpr double VUVIDU_THUMB_SCALE = 0.6;
    static constexpr int VUVIDU_BAR_Y = -150, VUVIDU_BAR_MINI_Y = -130;
    static constexpr int VUVIDU_GETPOP_Y = -115, VUVIDU_GETPOP_MINI_Y = -65;
    static constexpr int VUVIDU_SOUND_CNT = 2;
    static constexpr int VUVIDU_SOUND_MINI_CNT = 0;

    // Checked access: clamps the index into the table.
    template <typename T, size_t N>
    static constexpr const T& at(const std::array<T, N>& table, int64_t i) {
        static_assert(N > 0);
        if (i < 0) return table[0];
        if (static_cast<uint64_t>(i) >= N) return table[N - 1];
        return table[static_cast<size_t>(i)];
    }
    template <typename T, size_t N, size_t M>
    static constexpr const T& at(const std::array<std::array<T, M>, N>& table, int64_t row, int64_t col) {
        return at(at(table, row), col);
    }

    // Star grade of an animal level: 0 up to 10, one more per further ten levels, 7 above 70.
    static constexpr int starForLevel(int64_t level) {
        if (level <= 10) return 0;
        if (level > 70) return 7;
        return static_cast<int>((level - 1) / 10);
    }
    // Feed cost of one feeding at level L.
    static constexpr int64_t feedCost(int64_t level) {
        const int g = starForLevel(level);
        return at(GRADE_FIRST_FEED, g) + static_cast<int64_t>(at(GRADE_UP_FEED, g)) * (level - (10 * g + 1));
    }
    // Exp an item of this grade and level needs to reach the next level.
    static constexpr int64_t itemNeedExp(int64_t grade, int64_t level) {
        return at(ITEM_NEED_EXP, grade) + 50 * (level - 1);
    }
    static constexpr int slotCount(int64_t slotLv) {
        const int64_t n = INIT_SLOT_NUM + 5 * (slotLv < 0 ? 0 : slotLv);
        return n > MAX_SLOT_NUM ? MAX_SLOT_NUM : static_cast<int>(n);
    }
    // Coins a payout of `gold` drops.
    static constexpr int coinCount(int64_t gold) {
        for (size_t i = 0; i < GOLD_TO_COIN.size(); ++i)
            if (GOLD_TO_COIN[i] > gold) return static_cast<int>(i) + 1;
        return 1;
    }
    // Contest entry fee of one entrant: 20 gold per level from 2 to 20, then 30 a level up to 30,
    // 40 up to 40, ... 70 up to 70.
    static constexpr int64_t contestFee(int64_t level) {
        int64_t fee = 0;
        for (int64_t j = 2; j <= level && j <= VUVIDU_MAX_LEVEL; ++j) fee += j <= 20 ? 20 : 10 * ((j - 1) / 10 + 1);
        return fee;
    }
    // Own animals enter contests above level 10; helpers of other titles enter at any level.
    static constexpr bool ownEntersContest(int64_t level) { return level > 10; }
    // Gold a contest gives back for its fee at the player's place: five times the fee for a first
    // place, twice for a second, the fee itself otherwise.
    static constexpr int64_t contestFeeReward(int64_t fee, int place) {
        return place == 1 ? fee * 5 : place == 2 ? fee * 2 : fee;
    }
    // Ranking points of a contest: twice the entrants' star grades for a first place, else none.
    static constexpr int64_t contestPoints(int64_t stars, int place) { return place == 1 ? stars * 2 : 0; }
    // Rubies to end a contest rest with this many seconds left.
    static constexpr int removeLimitRuby(int64_t secondsLeft) {
        if (secondsLeft <= CONTEST_VUVIDU_DELAY_TIME0) return CONTEST_REMOVE_LIMIT_RUBY0;
        if (secondsLeft <= CONTEST_VUVIDU_DELAY_TIME1) return CONTEST_REMOVE_LIMIT_RUBY1;
        return CONTEST_REMOVE_LIMIT_RUBY2;
    }
};

} // namespace vn
