/*
 * Checks the board manager's four jobs: telling server time, counting down to the weekly close,
 * caching rankings and filtering notices. Replies are handed in as JSON through the setters, as if
 * the server had answered, and read back through the getters. Server time is the last reply plus
 * the run time since, so the tests move the fixture's clock by hand. The manager is a singleton,
 * so each test first sets the state it relies on.
 */
#include "gameManager/BoardMgr.h"
#include "tests/game/gameManager/StateFixture.h"
#include "ui/PopRank.h"
#include "GameContext.h"

using namespace vn;

namespace {
class BoardMgrTest : public test::StateFixture {};
} // namespace

TEST_F(BoardMgrTest, ServerTimeAdvancesWithWholeSecondsOfRunTime) {
    BoardMgr& b = BoardMgr::getInstance();
    clock_.set(0);
    EXPECT_EQ(b.getSvrTime(), 0);
    clock_.set(4.5);
    EXPECT_EQ(b.getSvrTime(), 4);  // counts up from 0 before the first reply

    clock_.set(10);
    b.setSvrTime(1'700'000'000);
    struct Case {
        double at;
        int64_t want;
    };
    // The reply came at run time 10 and only whole seconds since then count: 12.999 is still 2 s
    // on, 13 is 3 s on.
    for (const auto& c : {Case{10, 1'700'000'000}, Case{12.5, 1'700'000'002}, Case{12.999, 1'700'000'002},
                          Case{13, 1'700'000'003}, Case{10 + 86400, 1'700'086'400}}) {
        clock_.set(c.at);
        EXPECT_EQ(b.getSvrTime(), c.want) << c.at;
    }
    // A new reply restarts the count; the wall clock plays no part.
    eng::setWallClockOverride(0);
    // Counts from the new reply at the current run time, so 1.5 s later it reads 501 although the
    // wall clock stands at 0.
    b.setSvrTime(500);
    clock_.advance(1.5);
    EXPECT_EQ(b.getSvrTime(), 501);
    // The override is global, so it is put back for the tests that follow.
    eng::setWallClockOverride(-1);
}

TEST_F(BoardMgrTest, WeeklyCloseIsThursdayTwoInTheMorningLocalTime) {
    // Local time is UTC + 9 h here; 24 December 2026 is a Thursday.
    setZone("KST-9");
    // Turns a local December time into UTC milliseconds by taking off the 9 hours: Thursday the
    // 24th at 02:00 becomes the 23rd at 17:00 UTC.
    const auto local = [](unsigned d, int h, int mi = 0, int s = 0) {
        return (test::utcSeconds(2026, 12, d, h, mi, s) - 9 * 3600) * 1000;
    };
    struct Case {
        const char* name;
        int64_t nowMs;
        int64_t want;
        const char* text;
    };
    // The closing instant itself still belongs to the old week and gives 0. Half a second later
    // the next close is 604799.5 s away, which is cut to 604799 and reads as 6 days.
    const Case cases[] = {
        {"Wednesday 23:00", local(23, 23), 3 * 3600, "3hour left"},
        {"Thursday 01:59:30", local(24, 1, 59, 30), 30, "1min left"},
        {"Thursday 02:00:00", local(24, 2), 0, "0min left"},
        {"Thursday 02:30", local(24, 2, 30), 7 * 86400 - 1800, "6day left"},
        {"Thursday 02:00:00.5", local(24, 2) + 500, 7 * 86400 - 1, "6day left"},
        {"Sunday noon", local(27, 12), 3 * 86400 + 14 * 3600, "3day left"},
        {"Friday 00:00", local(25, 0), 6 * 86400 + 2 * 3600, "6day left"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoardMgr::secondsToWeeklyClose(c.nowMs), c.want) << c.name;
        EXPECT_EQ(BoardMgr::getLimitTimeTxt(BoardMgr::secondsToWeeklyClose(c.nowMs)), c.text) << c.name;
    }
    // Through the server clock.
    BoardMgr::getInstance().setSvrTime(local(23, 23) / 1000);
    EXPECT_EQ(BoardMgr::getInstance().getRankLimitTime(), "3hour left");
}

TEST_F(BoardMgrTest, RemainingTimeTextsInThreeLanguages) {
    struct Case {
        const char* lang;
        int64_t s;
        const char* want;
    };
    // Days and hours are rounded down but minutes up: 86399 s is 23 hours, 3599 s is 60 minutes
    // and 61 s is 2 minutes. So 0 minutes appears only at 0 s. A language without texts of its
    // own, here zh, gets the English ones.
    const Case cases[] = {
        {"en", 2 * 86400, "2day left"},  {"en", 86399, "23hour left"}, {"en", 3600, "1hour left"},
        {"en", 3599, "60min left"},      {"en", 61, "2min left"},      {"en", 60, "1min left"},
        {"en", 1, "1min left"},          {"en", 0, "0min left"},       {"ko", 2 * 86400, "2일 남음"},
        {"ko", 7200, "2시간 남음"},      {"ko", 90, "2분 남음"},       {"ja", 2 * 86400, "2日."},
        {"ja", 7200, "2時."},            {"ja", 90, "2分."},           {"zh", 90, "2min left"},
    };
    for (const auto& c : cases) {
        vn::GameContext::current().settings().lang = c.lang;
        EXPECT_EQ(BoardMgr::getLimitTimeTxt(c.s), c.want) << c.lang << " " << c.s;
    }
}

TEST_F(BoardMgrTest, RankingsAreCachedPerKindAndType) {
    BoardMgr& b = BoardMgr::getInstance();
    PopRank pop(nullptr);
    b.init(&pop);
    pop.setVisible(false);
    // Scores may arrive as text or as numbers; both must end up as integers.
    const eng::Json rows = eng::Json::array({{{"nick", "A"}, {"user_thumb", "a.png"}, {"score", "300"}},
                                             {{"nick", "B"}, {"user_thumb", ""}, {"score", 200}}});
    // Kind 1 is the run contest and type 0 its weekly list. The own place of 123456 is capped at
    // 99999.
    b.setRankList({{"contest_type", 1}, {"rank_type", 0}, {"total_rank", rows}, {"my_rank", 123456},
                   {"my_point", 77}});
    const auto* list = b.getRankList(1, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    // The place is not in the reply; it is numbered from 1 in the order of the rows.
    EXPECT_EQ((*list)[0].idx, 1);
    EXPECT_EQ((*list)[0].thumb, "a.png");
    EXPECT_EQ((*list)[0].score, 300);
    EXPECT_EQ((*list)[1].idx, 2);
    EXPECT_EQ(b.getMyRunWeekRank(), 99999);
    EXPECT_EQ(b.getMyRunWeekPoint(), 77);
    EXPECT_EQ(b.getMySlamWeekRank(), 0);
    EXPECT_EQ(pop.shownKind(), -1);  // hidden popup is not told

    // Any type other than 0 means the total ranking, so 5 here and 7 below address the same list
    // as 1.
    EXPECT_EQ(b.getRankList(1, 5), nullptr);  // total ranking still empty
    EXPECT_EQ(b.getRankList(0, 0), nullptr);
    EXPECT_EQ(b.getRankList(2, 0), nullptr);
    // Kind 2 is no known contest: its reply must neither fail nor disturb the lists already held.
    b.setRankList({{"contest_type", 2}, {"rank_type", 0}, {"total_rank", rows}, {"my_rank", 1}});
    EXPECT_EQ(b.getRankList(1, 0)->size(), 2u);

    pop.setVisible(true);
    // The popup is visible now, so the reply is cached and also passed straight to it.
    b.setRankList({{"contest_type", 0}, {"rank_type", 7}, {"total_rank", rows}, {"my_rank", 4}, {"my_point", 9}});
    EXPECT_EQ(b.getMySlamTotalRank(), 4);
    EXPECT_EQ(b.getMySlamTotalPoint(), 9);
    EXPECT_EQ(pop.shownKind(), 0);
    EXPECT_EQ(pop.shownMyRank(), 4);
    EXPECT_EQ(pop.shownRows().size(), 2u);

    // Clearing drops one pair only; the slam total stored under type 7 is still found under 1.
    b.clearRank(1, 0);
    EXPECT_EQ(b.getRankList(1, 0), nullptr);
    EXPECT_NE(b.getRankList(0, 1), nullptr);
}

TEST_F(BoardMgrTest, NoticesByTypeLanguageAndVersionWindow) {
    BoardMgr& b = BoardMgr::getInstance();
    // The end date is sent as text and the start date as a number, to show that text is read as a
    // number too.
    const auto row = [](const char* type, const char* k, const char* e, double lo, double hi) {
        return eng::Json{{"type", type}, {"desc_k", k}, {"desc_e", e}, {"data", "link"},
                         {"ver_min", lo}, {"ver_max", hi}, {"sdate", 1}, {"edate", "2"}};
    };
    // For English at version 1.2 only the first passes, as the upper limit is inclusive. The
    // second has no English text, the third is of another type and the fourth starts at 1.3.
    b.setNoticeData(eng::Json::array({row("notice_new", "가", "first", 1.0, 1.2),
                                      row("notice_new", "나", "", 1.0, 2.0),
                                      row("notice_img", "k.png", "e.png", 0, 9),
                                      row("notice_new", "다", "late", 1.3, 2.0)}));
    const auto shown = b.takeShownNotices("notice_new", "en", 1.2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].desc_e, "first");
    EXPECT_EQ(shown[0].edate, 2);
    // Every text notice left the list; the picture notice stayed.
    EXPECT_FALSE(b.getNoticeData("notice_new"));
    ASSERT_TRUE(b.getNoticeData("notice_img"));
    EXPECT_EQ(b.getNoticeData("notice_img")->size(), 1u);
    EXPECT_TRUE(b.getNoticeData("notice_img"));  // without remove it stays

    // Both limits equal the version asked for and still match. The second notice has no Korean
    // text, so only the first is shown.
    b.setNoticeData(eng::Json::array({row("notice_new", "가", "", 1.0, 1.0), row("notice_new", "", "x", 1, 1)}));
    const auto ko = b.takeShownNotices("notice_new", "ko", 1.0);
    ASSERT_EQ(ko.size(), 1u);
    EXPECT_EQ(ko[0].desc_k, "가");

    b.setNewList(eng::Json::array({{{"app_id", "x"}, {"imgYN", "Y"}}}));
    EXPECT_EQ(b.getNewList().size(), 1u);
    // A reply that is not an array empties the list instead of keeping the previous one.
    b.setNewList("bad");
    EXPECT_TRUE(b.getNewList().empty());
}
