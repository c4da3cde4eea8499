// Trophy counting under a fixed clock: the fifth trophy wraps the count and starts a day's
// pause, the file keeps both across logins, and a failed write changes nothing.
#include <gtest/gtest.h>

#include <memory>

#include "AppLinks.h"
#include "GameContext.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/TrophyMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "tests/support/GameHarness.h"

namespace {

// Server time, in seconds, at which the tests start; an expected pause end is written as this plus
// DELAY_T.
constexpr int64_t kNow = 1'800'000'000;

class TrophyTest : public ::testing::Test, public test::GameHarness {
protected:
    // The harness is a base class, so it is already built when this body sets the server time. The
    // storage and clock used in the tests are its members.
    TrophyTest() { vn::BoardMgr::getInstance().setSvrTime(kNow); }
    // Server time is set once and then follows this clock: advancing 3600 s makes getLeftT() 3600
    // lower without another setSvrTime().
    void advanceSeconds(int s) { clock.advance(s); }
    // Loads right after writing, so memory and file agree before the step under test.
    void writeFile(int trophy, int64_t start) {
        ASSERT_TRUE(storage.writeRecord(vn::TrophyMgr::TROPHY_FILE, {{"trophy", trophy}, {"start_t", start}}));
        vn::TrophyMgr::getInstance().loadTrophyData();
    }
};

// With no file the pause end is 0, so the time left is 0 - kNow. Negative means no pause; zero
// would still be its last second.
TEST_F(TrophyTest, NoFileMeansNoTrophiesAndNoPause) {
    vn::TrophyMgr& t = vn::TrophyMgr::getInstance();
    t.loadTrophyData();
    EXPECT_EQ(t.trophy(), 0);
    EXPECT_EQ(t.start_t(), 0);
    EXPECT_LT(t.getLeftT(), 0);
}

// writeBytes() puts raw text where a record belongs, so the load meets a file that exists but
// cannot be parsed.
TEST_F(TrophyTest, UnreadableFileCountsAsAbsent) {
    const std::string junk = "not a record";
    ASSERT_TRUE(storage.writeBytes(vn::TrophyMgr::TROPHY_FILE, {reinterpret_cast<const uint8_t*>(junk.data()), junk.size()}));
    vn::TrophyMgr& t = vn::TrophyMgr::getInstance();
    t.loadTrophyData();
    EXPECT_EQ(t.trophy(), 0);
    EXPECT_EQ(t.start_t(), 0);
}

// A count in the file, the trophies added and the count expected. A sum of five or more gives 0,
// not the remainder: 4 + 2 = 6 leaves 0, not 1.
struct AddCase {
    const char* name;
    int before, add, after;
    bool pause;
};

class TrophyAdd : public TrophyTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(TrophyAdd, CountsAndWrapsAtTheFifth) {
    const AddCase& c = GetParam();
    writeFile(c.before, 0);
    vn::TrophyMgr& t = vn::TrophyMgr::getInstance();
    t.saveTrophyData(c.add);
    EXPECT_EQ(t.trophy(), c.after);
    // Despite its name, start_t holds the end of the pause. Each row begins with 0 in the file, so
    // without a wrap it must stay 0.
    EXPECT_EQ(t.start_t(), c.pause ? kNow + vn::TrophyMgr::DELAY_T : 0);
    // What is in memory is what the file holds.
    const auto rec = storage.readRecord(vn::TrophyMgr::TROPHY_FILE);
    ASSERT_TRUE(rec);
    EXPECT_EQ((*rec)["trophy"], c.after);
    EXPECT_EQ((*rec)["start_t"], t.start_t());
}

// The last argument turns the row name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Trophy, TrophyAdd,
                         ::testing::Values(AddCase{"ThreePlusOne", 3, 1, 4, false},
                                           AddCase{"FourPlusTwoLosesTheExtra", 4, 2, 0, true},
                                           AddCase{"ThreePlusTwo", 3, 2, 0, true},
                                           AddCase{"FourPlusOne", 4, 1, 0, true},
                                           AddCase{"ZeroPlusTwo", 0, 2, 2, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TrophyTest, PauseRunsADayAndEndsOneSecondAfterItsLastSecond) {
    vn::TrophyMgr& t = vn::TrophyMgr::getInstance();
    t.loadTrophyData();
    t.saveTrophyData(2);
    t.saveTrophyData(2);
    EXPECT_EQ(t.trophy(), 4);
    t.saveTrophyData(1);
    EXPECT_EQ(t.trophy(), 0);
    EXPECT_EQ(t.getLeftT(), vn::TrophyMgr::DELAY_T);
    advanceSeconds(3600);
    EXPECT_EQ(t.getLeftT(), vn::TrophyMgr::DELAY_T - 3600);
    // Together with the first hour this makes exactly DELAY_T seconds.
    advanceSeconds(vn::TrophyMgr::DELAY_T - 3600);
    // At the very second the pause ends trophies are still not counted.
    EXPECT_EQ(t.getLeftT(), 0);
    advanceSeconds(1);
    EXPECT_EQ(t.getLeftT(), -1);
    // Counting starts again from 0 and the old end stays until the next wrap.
    t.saveTrophyData(1);
    EXPECT_EQ(t.trophy(), 1);
    EXPECT_EQ(t.start_t(), kNow + vn::TrophyMgr::DELAY_T);
}

TEST_F(TrophyTest, CountAndPauseSurviveTheWipesAndAnotherLogin) {
    vn::TrophyMgr::getInstance().loadTrophyData();
    // Five at once from 0 also wraps, so the file now holds count 0 and a pause end.
    vn::TrophyMgr::getInstance().saveTrophyData(5);
    vn::SaveMgr::getInstance().resetAllLocal();
    vn::SaveMgr::getInstance().resetCustnoLocal();
    vn::GameContext next;  // a new run and a new account on the same device
    // The new context gets the old storage, so the load below reads the file the previous run
    // wrote.
    vn::AppLinks::getInstance().storage = &storage;
    vn::BoardMgr::getInstance().setSvrTime(kNow + 10);
    vn::TrophyMgr& t = vn::TrophyMgr::getInstance();
    t.loadTrophyData();
    EXPECT_EQ(t.trophy(), 0);
    EXPECT_EQ(t.start_t(), kNow + vn::TrophyMgr::DELAY_T);
    EXPECT_EQ(t.getLeftT(), vn::TrophyMgr::DELAY_T - 10);
}

TEST_F(TrophyTest, FailedWriteChangesNothing) {
    writeFile(4, 0);
    storage.setWriteFault(eng::Storage::WriteFault::BeforeRename);
    vn::TrophyMgr& t = vn::TrophyMgr::getInstance();
    // 4 + 1 would wrap and start a pause. As the file could not be replaced, the count in memory
    // stays 4 and no pause begins.
    t.saveTrophyData(1);
    EXPECT_EQ(t.trophy(), 4);
    EXPECT_EQ(t.start_t(), 0);
    storage.setWriteFault(eng::Storage::WriteFault::None);
    // Reading again shows that the file also kept the old count.
    t.loadTrophyData();
    EXPECT_EQ(t.trophy(), 4);
}

struct BonusCase {
    std::vector<int> levels;
    int64_t bonus;
};

class TrophyBonus : public TrophyTest, public ::testing::WithParamInterface<BonusCase> {};

// From level 10 up the bonus is 1000 * 2^(lv / 10 - 1) with integer division: 35 gives 3 - 1 = 2
// doublings, so 4000. Lower levels or no animals give the base 1000.
TEST_P(TrophyBonus, DoublesEveryTenLevelsOfTheBestContestAnimal) {
    // The level also serves as the animal's idx, so levels within a row must differ. In {12, 35,
    // 29} the best is in the middle, so taking the first or last would fail.
    for (int lv : GetParam().levels)
        vn::VuviduMgr::getInstance().inputMyVuviduData(
            std::make_shared<vn::VuviduData>(lv, std::nullopt, 0, 0, lv, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(vn::TrophyMgr::getInstance().getBonus(), GetParam().bonus);
}

INSTANTIATE_TEST_SUITE_P(Trophy, TrophyBonus,
                         ::testing::Values(BonusCase{{}, 1000}, BonusCase{{5, 10}, 1000}, BonusCase{{11}, 1000},
                                           BonusCase{{19, 3}, 1000}, BonusCase{{20}, 2000},
                                           BonusCase{{12, 35, 29}, 4000}, BonusCase{{49}, 8000},
                                           BonusCase{{50}, 16000}, BonusCase{{69}, 32000},
                                           BonusCase{{70}, 64000}));

} // namespace
