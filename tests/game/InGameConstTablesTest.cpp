// Client and server read the same balance sheet, so a wrong figure in it agrees with itself
// everywhere; only a copy made apart from the code can see it. Every list is compared whole
// (length included) with InGameConstTables.txt beside this file.
#include "common/InGameConst.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using vn::InGameConst;

namespace {

// One entry of the balance sheet, either numbers or texts. A single figure is a list of one
// number, so it compares in the same way as a table.
struct Values {
    std::vector<double> nums;
    std::vector<std::string> texts;
    // Compares both lists whole, so length and order count, and numbers must be exactly equal. A
    // float constant such as 0.1f, widened to double, would not equal the 0.1 read from the sheet.
    bool operator==(const Values&) const = default;
};

// Lets GoogleTest print both sides of a failed comparison as readable lists instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Values& v) {
    for (double n : v.nums) os << n << ' ';
    for (const auto& t : v.texts) os << '"' << t << "\" ";
    return os;
}

Values one(double v) { return {{v}, {}}; }
// Turns a constant array of any length into Values; its element type decides which of the two
// lists is filled.
template <typename T, size_t N>
Values list(const std::array<T, N>& a) {
    Values v;
    for (const auto& x : a) {
        // The branch is picked at compile time, so text elements never meet the cast to double.
        // Integers up to 2^53 pass through the cast exactly.
        if constexpr (std::is_arithmetic_v<T>) v.nums.push_back(static_cast<double>(x));
        else v.texts.emplace_back(x);
    }
    return v;
}

using Sheet = std::map<std::string, Values>;

// Flattens a two-dimensional table into one entry per row, named from zero: the first row of
// FEED_CHARGE_PRICE is FEED_CHARGE_PRICE[0]. The sheet must spell its names the same way. As N
// comes from the type, a row added in the code shows up as missing from the sheet.
template <typename T, size_t M, size_t N>
void rows(Sheet& s, const std::string& name, const std::array<std::array<T, M>, N>& t) {
    for (size_t r = 0; r < N; ++r) s[name + "[" + std::to_string(r) + "]"] = list(t[r]);
}

// Collects the constants under the names the sheet uses. A new constant needs an entry here and a
// line on the sheet; with only one of the two the test fails, but with neither nothing notices it.
Sheet fromCode() {
    using C = InGameConst;
    Sheet s = {
        {"VUVIDU_MAX_LEVEL", one(C::VUVIDU_MAX_LEVEL)},
        {"FEED_MAX_EAT", one(C::FEED_MAX_EAT)},
        {"GRADE_FIRST_FEED", list(C::GRADE_FIRST_FEED)},
        {"GRADE_UP_FEED", list(C::GRADE_UP_FEED)},
        {"VUVIDU_EVOL_PRICE", list(C::VUVIDU_EVOL_PRICE)},
        {"VUVIDU_BUY_PRICE", list(C::VUVIDU_BUY_PRICE)},
        {"OPEN_BOX_RUBY", one(C::OPEN_BOX_RUBY)},
        {"GOLD_MAKE_MAX", list(C::GOLD_MAKE_MAX)},
        {"GOLD_MAKE_TIME", list(C::GOLD_MAKE_TIME)},
        {"GOLD_POO", one(C::GOLD_POO)},
        {"GOLD_TO_COIN", list(C::GOLD_TO_COIN)},
        {"VUVIDU_MAX_ITEM", one(C::VUVIDU_MAX_ITEM)},
        {"ROOM_MAX_UPGRADE", one(C::ROOM_MAX_UPGRADE)},
        {"ROOM_FEED_PRICE", list(C::ROOM_FEED_PRICE)},
        {"FEED_CHARGE_AMOUNT", list(C::FEED_CHARGE_AMOUNT)},
        {"FEED_CHARGE_TIME", list(C::FEED_CHARGE_TIME)},
        {"ROOM_MAX_BG_UPGRADE", one(C::ROOM_MAX_BG_UPGRADE)},
        {"ROOM_BG_PRICE", list(C::ROOM_BG_PRICE)},
        {"ROOM_BG_VUVIDU_NUM", list(C::ROOM_BG_VUVIDU_NUM)},
        {"ROOM_MAX_ETC_UPGRADE", one(C::ROOM_MAX_ETC_UPGRADE)},
        {"ROOM_CLEAN_PRICE", list(C::ROOM_CLEAN_PRICE)},
        {"ROOM_DRUG_PRICE", list(C::ROOM_DRUG_PRICE)},
        {"ROOM_TOY_PRICE", list(C::ROOM_TOY_PRICE)},
        {"ROOM_CLEAN_GOLD", list(C::ROOM_CLEAN_GOLD)},
        {"ROOM_DRUG_GOLD", list(C::ROOM_DRUG_GOLD)},
        {"ROOM_TOY_GOLD", list(C::ROOM_TOY_GOLD)},
        {"ROOM_FEED_MAKER_PRICE", list(C::ROOM_FEED_MAKER_PRICE)},
        {"ROOM_GOLD_MAKER_PRICE", list(C::ROOM_GOLD_MAKER_PRICE)},
        {"ROOM_FEED_MAKER_VALUE", list(C::ROOM_FEED_MAKER_VALUE)},
        {"ROOM_GOLD_MAKER_VALUE", list(C::ROOM_GOLD_MAKER_VALUE)},
        {"SHOP_FEED_MAKER_NAME", list(C::SHOP_FEED_MAKER_NAME)},
        {"SHOP_GOLD_MAKER_NAME", list(C::SHOP_GOLD_MAKER_NAME)},
        {"ROOM_FEED_MAKER_XDIST", one(C::ROOM_FEED_MAKER_XDIST)},
        {"ROOM_FEED_MAKER_YDIST", one(C::ROOM_FEED_MAKER_YDIST)},
        {"ROOM_GOLD_MAKER_XDIST", one(C::ROOM_GOLD_MAKER_XDIST)},
        {"ROOM_GOLD_MAKER_YDIST", one(C::ROOM_GOLD_MAKER_YDIST)},
        {"SHOP_FEED_PRICE", list(C::SHOP_FEED_PRICE)},
        {"SHOP_FEED_VALUE", list(C::SHOP_FEED_VALUE)},
        {"SHOP_FEED_BONUS", list(C::SHOP_FEED_BONUS)},
        {"SHOP_GOLD_PRICE", list(C::SHOP_GOLD_PRICE)},
        {"SHOP_GOLD_VALUE", list(C::SHOP_GOLD_VALUE)},
        {"SHOP_GOLD_BONUS", list(C::SHOP_GOLD_BONUS)},
        {"INIT_SLOT_NUM", one(C::INIT_SLOT_NUM)},
        {"MAX_SLOT_NUM", one(C::MAX_SLOT_NUM)},
        {"UPGRADE_SLOT_PRICE", list(C::UPGRADE_SLOT_PRICE)},
        {"DRAW_GOLD1_PRICE1", one(C::DRAW_GOLD1_PRICE1)},
        {"DRAW_GOLD1_PRICE5", one(C::DRAW_GOLD1_PRICE5)},
        {"DRAW_GOLD2_PRICE1", one(C::DRAW_GOLD2_PRICE1)},
        {"DRAW_GOLD2_PRICE5", one(C::DRAW_GOLD2_PRICE5)},
        {"DRAW_RUBY1_PRICE1", one(C::DRAW_RUBY1_PRICE1)},
        {"DRAW_RUBY1_PRICE5", one(C::DRAW_RUBY1_PRICE5)},
        {"ITEM_SELL_PRICE", list(C::ITEM_SELL_PRICE)},
        {"ITEM_MAX_LEVEL", one(C::ITEM_MAX_LEVEL)},
        {"ITEM_NEED_EXP", list(C::ITEM_NEED_EXP)},
        {"ITEM_MAT_EXP", list(C::ITEM_MAT_EXP)},
        {"ITEM_MAT_PRICE", list(C::ITEM_MAT_PRICE)},
        {"ITEM_STATUS_VALUE", list(C::ITEM_STATUS_VALUE)},
        {"POWERUP_SHOP_NUM", list(C::POWERUP_SHOP_NUM)},
        {"POWERUP_SHOP_PRICE", list(C::POWERUP_SHOP_PRICE)},
        {"CONTEST_VUVIDU_DELAY_TIME0", one(C::CONTEST_VUVIDU_DELAY_TIME0)},
        {"CONTEST_VUVIDU_DELAY_TIME1", one(C::CONTEST_VUVIDU_DELAY_TIME1)},
        {"CONTEST_REMOVE_LIMIT_RUBY0", one(C::CONTEST_REMOVE_LIMIT_RUBY0)},
        {"CONTEST_REMOVE_LIMIT_RUBY1", one(C::CONTEST_REMOVE_LIMIT_RUBY1)},
        {"CONTEST_REMOVE_LIMIT_RUBY2", one(C::CONTEST_REMOVE_LIMIT_RUBY2)},
        {"VUVIDU_EQP_POS", list(C::VUVIDU_EQP_POS)},
        {"THUMB_EQP_POS", list(C::THUMB_EQP_POS)},
        {"THUMB_MINI_EQP_POS", list(C::THUMB_MINI_EQP_POS)},
        {"VUVIDU_THUMB_SCALE", one(C::VUVIDU_THUMB_SCALE)},
        {"VUVIDU_BAR_Y", one(C::VUVIDU_BAR_Y)},
        {"VUVIDU_BAR_MINI_Y", one(C::VUVIDU_BAR_MINI_Y)},
        {"VUVIDU_GETPOP_Y", one(C::VUVIDU_GETPOP_Y)},
        {"VUVIDU_GETPOP_MINI_Y", one(C::VUVIDU_GETPOP_MINI_Y)},
        {"VUVIDU_SOUND_CNT", one(C::VUVIDU_SOUND_CNT)},
        {"VUVIDU_SOUND_MINI_CNT", one(C::VUVIDU_SOUND_MINI_CNT)},
    };
    // Tables of rows cannot go through list(), which takes flat arrays of numbers or texts, so
    // they are added after the map is built.
    rows(s, "VUVIDU_STATUS_VALUE", C::VUVIDU_STATUS_VALUE);
    rows(s, "FEED_CHARGE_PRICE", C::FEED_CHARGE_PRICE);
    return s;
}

// Strips spaces only; tabs and carriage returns stay. For "  ab " the first kept position is 2 and
// the last is 3, so the length is 3 - 2 + 1 = 2. Empty or blank text returns early, as it has no
// such positions.
std::string trim(const std::string& t) {
    const auto b = t.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

// "NAME = 1, 2, 3" or "NAME = "a", "b""; '#' starts a comment line.
Sheet fromFile(const std::string& path) {
    std::ifstream in(path);
    // A fatal assertion needs a function returning void, so a file that cannot be opened is
    // recorded here and the function goes on to return an empty sheet. Every constant is then also
    // reported as missing.
    EXPECT_TRUE(in) << path;
    Sheet s;
    std::string line;
    while (std::getline(in, line)) {
        if (trim(line).empty() || trim(line)[0] == '#') continue;
        const auto eq = line.find('=');
        EXPECT_NE(eq, std::string::npos) << line;
        // The expectation above only records the failure; without this skip the whole line would
        // be taken for a name.
        if (eq == std::string::npos) continue;
        const std::string name = trim(line.substr(0, eq));
        // Has to come before s[name], which creates the entry. For a repeated name the new items
        // are appended to the earlier ones.
        EXPECT_EQ(s.count(name), 0u) << "listed twice: " << name;
        Values& v = s[name];
        std::stringstream items(line.substr(eq + 1));
        // Splits at every comma, quoted or not, so a text on the sheet must not contain one. "A =
        // 1, 2" gives the items " 1" and " 2", which are trimmed before use.
        for (std::string item; std::getline(items, item, ',');) {
            item = trim(item);
            // An item that does not open with a quote goes to std::stod, which throws if it does
            // not start with a number.
            if (item.size() >= 2 && item.front() == '"') v.texts.push_back(item.substr(1, item.size() - 2));
            else v.nums.push_back(std::stod(item));
        }
    }
    return s;
}

} // namespace

// Checks in both directions: the first loop compares each sheet line with the code, the second
// finds constants that have no line. The failures are non-fatal, so one run lists every
// difference.
TEST(InGameConstTables, EveryListMatchesTheSheetWhole) {
    const Sheet code = fromCode();
    // VN_SOURCE_DIR has to be defined by the build as the source root, which makes the test
    // independent of the working directory.
    const Sheet sheet = fromFile(std::string(VN_SOURCE_DIR) + "/tests/game/InGameConstTables.txt");
    for (const auto& [name, want] : sheet) {
        const auto it = code.find(name);
        if (it == code.end()) {
            ADD_FAILURE() << name << " is on the sheet but not checked here";
            // Without this skip the end iterator would be dereferenced below.
            continue;
        }
        EXPECT_EQ(it->second, want) << name;
    }
    // Names are enough here, since the values of shared names were compared above.
    for (const auto& [name, got] : code) EXPECT_TRUE(sheet.count(name)) << name << " is missing from the sheet";
}
