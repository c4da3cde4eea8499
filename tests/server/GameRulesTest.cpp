// The server's own arithmetic, as tables of cases: item enhancement, level caps, entry fees and
// the ranking week.
#include <gtest/gtest.h>

#include "server/service/BalanceTables.h"
#include "server/service/GameClock.h"

namespace b = srv::balance;

namespace {

TEST(GameRules, ItemLevelPlusExperience) {
    struct Case {
        int64_t grade, lv, exp, gain, wantLv, wantExp;
    };
    const Case cases[] = {
        {0, 1, 150, 200, 2, 150},  // carries over
        {0, 1, 0, 200, 1, 200},    // exactly full: the level stays with a full bar
        {0, 19, 1000, 200, 20, 0}, // reaching 20 drops the rest
        {0, 5, 30, 0, 5, 30},      // no gain
        {0, 20, 0, 5000, 20, 0},
        {5, 1, 0, 7201, 2, 1},
        {1, 1, 0, 1600 + 1650 + 10, 3, 10},
    };
    for (const auto& c : cases) {
        const auto r = b::itemLevelPlusExp(c.grade, c.lv, c.exp, c.gain);
        EXPECT_EQ(r.lv, c.wantLv) << c.grade << "/" << c.lv << "/" << c.exp << "+" << c.gain;
        EXPECT_EQ(r.exp, c.wantExp) << c.grade << "/" << c.lv << "/" << c.exp << "+" << c.gain;
    }
}

TEST(GameRules, LevelCapsAndEntryFees) {
    struct Cap {
        int64_t evolStop, cap;
    };
    for (auto c : {Cap{0, 10}, Cap{10, 20}, Cap{50, 60}, Cap{60, 70}})
        EXPECT_EQ(b::levelCap(c.evolStop), c.cap) << c.evolStop;
    struct Fee {
        int64_t lv, fee;
    };
    for (auto f : {Fee{1, 0}, Fee{11, 200}, Fee{20, 380}, Fee{30, 680}, Fee{40, 1080}, Fee{70, 2880}, Fee{75, 2880}})
        EXPECT_EQ(b::contestFee(f.lv), f.fee) << f.lv;
}

TEST(GameRules, RankingWeekClosesThursdayTwoLocal) {
    // 2027-01-14 is a Thursday; at UTC+9, 02:00 local is 2027-01-13 17:00 UTC.
    const int64_t closing = 1799859600;  // 2027-01-13T17:00:00Z
    const int64_t kst = 540;
    EXPECT_EQ(srv::rankWeekStart(closing, kst), closing);
    EXPECT_EQ(srv::rankWeekStart(closing - 1, kst), closing - 7 * 86400);
    EXPECT_EQ(srv::rankWeekStart(closing + 6 * 86400 + 86399, kst), closing);
    EXPECT_EQ(srv::rankWeekStart(closing, 0), closing - 6 * 86400 - 15 * 3600);  // in UTC the week began Thu 02:00Z
    // The local day turns at 00:00 local, two hours before the closing.
    EXPECT_EQ(srv::localDay(closing - 2 * 3600 - 1, kst) + 1, srv::localDay(closing - 2 * 3600, kst));
}

} // namespace

#include <fstream>
#include <sstream>

#include "server/config/Settings.h"

namespace {

TEST(GameRules, ExampleSettingsFileIsTheDefaults) {
    std::ifstream in(std::string(VN_SOURCE_DIR) + "/server/config/settings.example.json");
    ASSERT_TRUE(in);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(nlohmann::json::parse(ss.str(), nullptr, false), srv::Settings::defaults())
        << "regenerate it with vuvidu-server --print-settings";
}

} // namespace
