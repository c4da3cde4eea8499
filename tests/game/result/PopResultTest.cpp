// The contest result popup: cards in the order of their places, the ranking rows for every shape
// of the neighbour list, the rank-change mark, the trophies with their wrap at five, the counters
// and marks, the late buttons and the share text.
#include <optional>
#include <string>
#include <vector>

#include "../shell/ShellFixture.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/TrophyMgr.h"
#include "objects/NumObj.h"
#include "ui/PopResult.h"

namespace resulttest {
namespace {

using vn::PopResult;

// Each test feeds a Data to init, moves the fixture's clock with advance and reads the popup back
// through its accessors. The stage owns the popup and pop is only a borrowed pointer, so a test
// that removes it must add a new one or null the pointer. ends counts the calls of the popup's end
// callback. The account, server time and trophy count live in singletons outside the popup, so
// tests that depend on them set them up before init.
class ResultPopup : public shelltest::ShellFixture {
protected:
    ResultPopup() : game(makeGame()) {
        vn::SaveMgr::getInstance().setCustno(std::string("77"));
        vn::SaveMgr::getInstance().setNick(std::string("Me"));
        // Server time known: no trophy pause runs.
        vn::BoardMgr::getInstance().setSvrTime(1000000);
        pop = stage.addChild(std::make_unique<PopResult>(&game, [this] { ++ends; }));
    }

    // Leaves rankInfo, gold, ruby and points at their defaults. The score 1234 differs from the
    // points the tests put in rankInfo, so a test can tell which of the two the popup shows.
    static PopResult::Data data(int a, int me, int b) {
        PopResult::Data d;
        d.placeA = a;
        d.myPlace = me;
        d.placeB = b;
        d.nickA = "Ann";
        d.nickB = "Bob";
        d.score = 1234;
        return d;
    }
    // custno is a Json value rather than a string so that a row can carry "77" or the number 77;
    // both must be recognised as the player.
    static eng::Json row(const eng::Json& custno, const std::string& nick, int64_t score) {
        return {{"custno", custno}, {"nick", nick}, {"user_thumb", ""}, {"score", score}};
    }
    // Positions matter, as the list has no keys: rank before, rank now, the player's points, then
    // the neighbour rows.
    static eng::Json info(int64_t now, int64_t after, int64_t point, const eng::Json& updown) {
        return eng::Json::array({now, after, point, updown});
    }
    // Gives both rank types of one kind a single entry, enough for getRankList to return non-null
    // until something clears it.
    void fillRanks(int kind) {
        for (int type = 0; type < 2; ++type)
            vn::BoardMgr::getInstance().setRankList(
                {{"contest_type", kind}, {"rank_type", type}, {"total_rank", eng::Json::array({{{"nick", "x"}, {"score", 1}}})}});
    }

    vn::Game& game;
    PopResult* pop = nullptr;
    int ends = 0;
};

TEST_F(ResultPopup, CardsStandInTheOrderOfTheirPlaces) {
    struct Case {
        int a, me, b;
        double xa, xme, xb;
    };
    // The slots are centred on x 170. With places {3, 1, 2}, card 1 goes right, the player's card
    // 0 left and card 2 to the middle.
    const double L = 170 - PopResult::SLOT_STEP, M = 170, R = 170 + PopResult::SLOT_STEP;
    const Case cases[] = {
        {1, 2, 3, L, M, R},
        {3, 1, 2, R, L, M},
        {2, 3, 1, M, R, L},
        {1, 3, 2, L, R, M},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + std::to_string(c.me) + std::to_string(c.b));
        pop->init(data(c.a, c.me, c.b));
        EXPECT_EQ(pop->cardX(1), c.xa);
        EXPECT_EQ(pop->cardX(0), c.xme);
        EXPECT_EQ(pop->cardX(2), c.xb);
        // English place labels: frames 3 to 5.
        EXPECT_EQ(pop->cardPlaceFrame(0), c.me + 2);
        EXPECT_EQ(pop->cardNick(0), "Me");
        EXPECT_EQ(pop->cardNick(1), "Ann");
    }
    EXPECT_TRUE(pop->visible());
}

TEST_F(ResultPopup, RankingRowsFollowTheShapeOfTheNeighbourList) {
    // The 9 must never appear: the player's row takes its score from the third value of rankInfo,
    // 500 below.
    const eng::Json me = row("77", "Me-server", 9);
    const eng::Json meNum = row(77, "Me-number", 9);
    const eng::Json up = row("11", "Up", 900);
    const eng::Json down = row("22", "Down", 100);
    struct Case {
        const char* name;
        eng::Json updown;
        std::array<std::string, 3> nicks;
        std::array<int64_t, 3> scores;
    };
    // The entry just before the player fills the top row and the one just after fills the bottom
    // row. In {me, up, down} nobody precedes the player, so Up lands in the bottom row and Down is
    // left out. A list holding only the player fills no row, while a lone stranger goes to the
    // top.
    const Case cases[] = {
        {"empty", eng::Json::array(), {"", "", ""}, {0, 0, 0}},
        {"not a list", eng::Json(), {"", "", ""}, {0, 0, 0}},
        {"only the player", eng::Json::array({me}), {"", "", ""}, {0, 0, 0}},
        {"only another", eng::Json::array({up}), {"Up", "", ""}, {900, 0, 0}},
        {"player leads two", eng::Json::array({me, down}), {"", "Me", ""}, {0, 500, 0}},
        {"player second of two", eng::Json::array({up, me}), {"Up", "Me", ""}, {900, 500, 0}},
        {"player in the middle", eng::Json::array({up, me, down}), {"Up", "Me", "Down"}, {900, 500, 100}},
        {"player leads three", eng::Json::array({me, up, down}), {"", "Me", "Up"}, {0, 500, 900}},
        {"number custno is the player", eng::Json::array({meNum, up, down}), {"", "Me", "Up"}, {0, 500, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new popup for each case keeps names and scores of the previous case from showing up in
        // rows that should be empty.
        stage.removeChild(pop, true);
        pop = stage.addChild(std::make_unique<PopResult>(&game, [this] { ++ends; }));
        PopResult::Data d = data(1, 2, 3);
        d.rankInfo = info(40, 40, 500, c.updown);
        pop->init(d);
        EXPECT_EQ(pop->shownScore(), 500);
        for (int i = 0; i < 3; ++i) {
            // Ranks come from the new rank 40 alone, giving 39, 40 and 41 even where the row has
            // no name.
            EXPECT_EQ(pop->row(i).rank, 39 + i) << i;
            EXPECT_EQ(pop->row(i).nick, c.nicks[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(pop->row(i).score, c.scores[static_cast<size_t>(i)]) << i;
            EXPECT_TRUE(pop->row(i).placeholder) << i;
        }
    }
}

TEST_F(ResultPopup, RankNumbersAndTheRankChangeMark) {
    struct Case {
        int64_t now, after;
        bool mark;
        int64_t gain;
        double arrowShift;
        std::array<int64_t, 3> ranks;
        double midScale;
    };
    // The gain is now minus after, and the arrow moves 10 left for each digit beyond the first: 12
    // gives 10, 1499 gives 30, 10001 gives 40. Rank 9999 is drawn at 0.8 and 12000 at 0.6.
    const Case cases[] = {
        {1, 1, false, 0, 0, {0, 1, 2}, 1},          // first: no one above, no change
        {52, 40, true, 12, 10, {39, 40, 41}, 1},     // two digits: the arrow 10 to the left
        {1500, 1, true, 1499, 30, {0, 1, 2}, 1},
        {30, 31, false, 0, 0, {30, 31, 32}, 1},      // a fall shows no mark
        {20000, 9999, true, 10001, 40, {9998, 9999, 10000}, 0.8},
        {20000, 12000, true, 8000, 30, {11999, 12000, 12001}, 0.6},
    };
    double baseArrow = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.now) + " -> " + std::to_string(c.after));
        PopResult::Data d = data(1, 2, 3);
        d.rankInfo = info(c.now, c.after, 10, eng::Json::array());
        pop->init(d);
        EXPECT_EQ(pop->rankMarkShown(), c.mark);
        if (c.mark) {
            EXPECT_EQ(pop->rankGain(), c.gain);
            // The first marked case sets the reference: its arrow x plus 10 is where a one-digit
            // gain would put the arrow. Later cases are measured against that, so 1499 must sit 20
            // further left than 12.
            if (c.arrowShift == 0 || baseArrow == 0) baseArrow = pop->rankArrowX() + c.arrowShift;
            EXPECT_DOUBLE_EQ(pop->rankArrowX(), baseArrow - c.arrowShift);
        }
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pop->row(i).rank, c.ranks[static_cast<size_t>(i)]);
        EXPECT_DOUBLE_EQ(pop->row(1).rankScale, c.midScale);
    }
    // 10000 and more at 0.6.
    EXPECT_DOUBLE_EQ(pop->row(0).rankScale, 0.6);
}

TEST_F(ResultPopup, TutorialResultShowsTheScoreAndEmptyRows) {
    PopResult::Data d = data(2, 1, 3);
    d.score = 1;
    d.gold = 550;
    d.mul = 2;
    pop->init(d);
    // Without rankInfo the popup falls back to Data's score, and the row ranks stay 0.
    EXPECT_EQ(pop->shownScore(), 1);
    EXPECT_FALSE(pop->plusMark()->visible());
    EXPECT_FALSE(pop->pointsCounter()->visible());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pop->row(i).rank, 0);
        EXPECT_EQ(pop->row(i).nick, "");
        EXPECT_EQ(pop->row(i).score, 0);
    }
    // Counters run up on their timers; the gold line shows the doubled-reward mark.
    EXPECT_EQ(pop->goldCounter()->alpha(), 0);
    EXPECT_FALSE(pop->rewardMark()->visible());
    advance(2.6);
    EXPECT_EQ(pop->scoreCounter()->num(), 1);
    // 550 and not 1100: mul switches the mark on but does not multiply the number shown.
    EXPECT_EQ(pop->goldCounter()->num(), 550);
    EXPECT_EQ(pop->goldCounter()->alpha(), 1);
    EXPECT_TRUE(pop->rewardMark()->visible());
    // No rubies: the ruby line stays invisible.
    EXPECT_EQ(pop->rubyCounter()->alpha(), 0);
    EXPECT_EQ(pop->rubyIcon()->alpha(), 0);
    EXPECT_EQ(vn::TrophyMgr::getInstance().trophy(), 2);   // a first place still earns its trophies
}

TEST_F(ResultPopup, PointsAndRubiesCountUpAndNoGoldKeepsTheRewardMarkHidden) {
    PopResult::Data d = data(2, 1, 3);
    d.points = 12;
    d.ruby = 3;
    d.mul = 2;
    // Equal ranks before and after; the points 4321 replace the 1234 from data().
    d.rankInfo = info(5, 5, 4321, eng::Json::array());
    pop->init(d);
    EXPECT_TRUE(pop->plusMark()->visible());
    advance(3);
    EXPECT_EQ(pop->scoreCounter()->num(), 4321);
    EXPECT_EQ(pop->pointsCounter()->num(), 12);
    EXPECT_EQ(pop->rubyCounter()->num(), 3);
    EXPECT_EQ(pop->rubyIcon()->alpha(), 1);
    EXPECT_EQ(pop->goldCounter()->alpha(), 0);
    EXPECT_FALSE(pop->rewardMark()->visible());
    EXPECT_EQ(pop->titleFrame(), 1);   // the pushing contest, in English
}

TEST_F(ResultPopup, TrophiesAddByPlaceAndWrapAtFive) {
    vn::TrophyMgr& t = vn::TrophyMgr::getInstance();
    using Shown = std::array<bool, 5>;
    struct Case {
        const char* name;
        int before;        // trophies counted before; -1: the pause after a bonus runs
        int place;
        Shown atStart, afterOne, atEnd;
        int after;
        bool bonus, pause;
    };
    const Case cases[] = {
        {"first place from none", 0, 1, Shown{}, {true, false, false, false, false}, {true, true, false, false, false}, 2, false, false},
        {"second place", 2, 2, {true, true, false, false, false}, {true, true, true, false, false}, {true, true, true, false, false}, 3, false, false},
        {"third place adds none", 3, 3, {true, true, true, false, false}, {true, true, true, false, false}, {true, true, true, false, false}, 3, false, false},
        {"the fifth pays the bonus", 4, 1, {true, true, true, true, false}, {true, true, true, true, true}, {true, true, true, true, true}, 0, true, true},
        {"three and a first place: the sixth is dropped", 3, 1, {true, true, true, false, false}, {true, true, true, true, false}, {true, true, true, true, true}, 0, true, true},
        {"pause", -1, 1, Shown{}, Shown{}, Shown{}, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage.removeChild(pop, true);
        // A fresh trophy file for each case.
        storage.remove(vn::TrophyMgr::TROPHY_FILE);
        // The manager keeps its count in memory, so removing the file only takes effect once it is
        // loaded again.
        t.loadTrophyData();
        // Saving a full five starts the pause and leaves the count at 0, so the popup then hides
        // its trophy row and adds nothing.
        if (c.before < 0) t.saveTrophyData(5);
        else if (c.before > 0) t.saveTrophyData(c.before);
        vn::PopBase* bonus = game.getCustomPopup("trophy");
        ASSERT_TRUE(bonus);
        // The bonus popup belongs to the game and outlives each case, so openings are compared
        // with this starting count.
        const int opened = bonus->openCount();
        pop = stage.addChild(std::make_unique<PopResult>(&game, [this] { ++ends; }));
        // Picks the two places the player does not hold: place 1 gives 2 and 3, place 2 gives 1
        // and 3, place 3 gives 1 and 2.
        pop->init(data(c.place == 1 ? 2 : 1, c.place, c.place == 3 ? 2 : 3));
        EXPECT_EQ(pop->trophyRowShown(), c.before >= 0);
        EXPECT_EQ(pop->trophiesShown(), c.atStart);
        // The manager has the final count as soon as init returns; only the display lags. From 4,
        // a first place adds two, passes five and leaves 0, with no surplus carried over.
        EXPECT_EQ(t.trophy(), c.after);
        EXPECT_EQ(t.getLeftT() >= 0, c.pause);
        // The first new trophy is lit by 1.1 s, the second by 2.6 s, and the bonus opens only
        // after that, by 2.9 s.
        advance(1.1);
        EXPECT_EQ(pop->trophiesShown(), c.afterOne);
        advance(1.5);   // 2.6 s
        EXPECT_EQ(pop->trophiesShown(), c.atEnd);
        EXPECT_EQ(bonus->openCount(), opened);
        advance(0.3);   // 2.9 s
        EXPECT_EQ(bonus->openCount(), opened + (c.bonus ? 1 : 0));
        // Closes the bonus so that the next case does not start with it open.
        if (bonus->visible()) bonus->hide(false);
    }
}

TEST_F(ResultPopup, FirstAndSecondPlacesClearTheRankingsOfTheirKind) {
    struct Case {
        int kind, place;
        bool cleared;
    };
    for (const Case c : {Case{0, 1, true}, Case{1, 2, true}, Case{0, 3, false}}) {
        // Refilled on every pass, since the case before may have cleared a kind.
        fillRanks(0);
        fillRanks(1);
        PopResult::Data d = data(c.place == 1 ? 2 : 1, c.place, c.place == 3 ? 2 : 3);
        d.kind = c.kind;
        pop->init(d);
        auto& board = vn::BoardMgr::getInstance();
        for (int type = 0; type < 2; ++type) {
            EXPECT_EQ(board.getRankList(c.kind, type) == nullptr, c.cleared) << c.kind << c.place << type;
            // The other kind, 1 - kind, must keep both its lists.
            EXPECT_NE(board.getRankList(1 - c.kind, type), nullptr);
        }
    }
}

TEST_F(ResultPopup, ButtonsAnswerOnlyAfterThreeSecondsAndOkEndsTheContestOnce) {
    pop->init(data(1, 2, 3));
    advance(2.9);
    tapOn(*pop->okButton());
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(pop->buttonsLive());
    advance(0.2);
    EXPECT_TRUE(pop->buttonsLive());
    tapOn(*pop->okButton());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(pop->visible());   // drawn under the cover until the contest screen goes
    // Neither a second tap nor hide may report the end again.
    tapOn(*pop->okButton());
    pop->hide();
    EXPECT_EQ(ends, 1);
    pop->destroy();
    EXPECT_FALSE(pop->isDrawn());
    // A repeated destroy must be accepted.
    pop->destroy();
}

TEST_F(ResultPopup, ShareTextByLanguage) {
    const std::string host = "http://portal.example";
    EXPECT_EQ(PopResult::shareText("en", "Nupa", 4321, host),
              "Nupa has recorded 4321 points in the animal contest!! http://portal.example/main.php?brand=nu");
    // A language without its own text, here "de", gets the English one, and a score of 0 is still
    // written out.
    EXPECT_EQ(PopResult::shareText("de", "Nupa", 0, host),
              "Nupa has recorded 0 points in the animal contest!! http://portal.example/main.php?brand=nu");
    EXPECT_EQ(PopResult::shareText("ko", "누파", 12, host),
              "누파 님이 동물대회에서 12 점을 기록했습니다!! http://portal.example/main.php?brand=nu");
    EXPECT_EQ(PopResult::shareText("ja", "ヌパ", 7, host), "ヌパ 様が動物大会で 7 点を記録しました!! http://portal.example/main.php?brand=nu");
}

TEST_F(ResultPopup, DestroyWithCountersAndTrophiesPendingLeavesNothingToRun) {
    // A first place with gold and rubies, so that trophy and counter timers are all waiting when
    // the popup goes at 0.5 s.
    PopResult::Data d = data(3, 1, 2);
    d.gold = 100;
    d.ruby = 2;
    pop->init(d);
    advance(0.5);
    pop->destroy();
    stage.removeChild(pop, true);
    // The flush below frees the popup, after which the old pointer would dangle.
    pop = nullptr;
    eng::DisplayObject::flushDisposed();
    // Runs past the latest timed step, about 3 s, so a timer still tied to the freed popup would
    // fire here. Destroying the popup does not count as ending the contest.
    advance(4);
    EXPECT_EQ(ends, 0);
}

} // namespace
} // namespace resulttest
