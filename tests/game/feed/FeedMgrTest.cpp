// Feed production: charges, prices and the full queue, the one-second drip, the catch-up on
// entry, collection and the restore of the saved state.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/Juggler.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/FeedMgr.h"
#include "gameManager/SaveMgr.h"
#include "tests/game/gameManager/StateFixture.h"
#include "ui/PopMsg.h"

namespace {

using vn::FeedMgr;
using vn::FeedSaveObj;

constexpr int64_t kNow = 1'800'000'000;

class RecordingFeedView final : public vn::FeedView {
public:
    eng::LifetimeRef viewLifetime() const override { return life.ref(); }
    void updateFeedMakeTime(int h, int m, int s, int64_t made) override { times.push_back({h, m, s, made}); }
    void updateFeedMakePrice(int64_t price, bool isMax) override { prices.push_back({price, isMax}); }
    void makeNewFeedAction(int64_t made) override { flights.push_back(made); }
    void updateStageFeed() override { ++piles; }

    struct Time {
        int h, m, s;
        int64_t made;
    };
    struct Price {
        int64_t price;
        bool isMax;
    };
    std::vector<Time> times;
    std::vector<Price> prices;
    std::vector<int64_t> flights;
    int piles = 0;
    eng::Lifetime life;
};

class FeedMgrTest : public test::StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        eng::Juggler::main().purge();
        vn::BoardMgr::getInstance().setSvrTime(kNow);
        data().setFeedLv(1);
        data().setUserGold(100000);
        feed().init(&view_);
    }
    void TearDown() override {
        feed().stop();
        eng::Juggler::main().purge();
        StateFixture::TearDown();
    }
    static FeedMgr& feed() { return FeedMgr::getInstance(); }
    static vn::DataMgr& data() { return vn::DataMgr::getInstance(); }
    static int64_t now() { return vn::BoardMgr::getInstance().getSvrTime(); }
    // Whole seconds of run time (and so of server time), ticking the production timer.
    void seconds(int n) {
        for (int i = 0; i < n; ++i) {
            clock_.advance(1.0);
            eng::Juggler::main().advanceTime(1.0);
        }
    }
    // Server time passing while the room is not shown.
    void away(int64_t s) { clock_.advance(static_cast<double>(s)); }
    const RecordingFeedView::Price& shownPrice() const { return view_.prices.back(); }

    RecordingFeedView view_;
};

TEST_F(FeedMgrTest, PricesByLevelAndQueueAndTheSeventhChargeRefused) {
    struct Case {
        int lv;
        std::vector<int64_t> prices;  // of charges 1 to 6
        int64_t amount, period;
    };
    const Case cases[] = {
        {1, {120, 160, 200, 240, 280, 320}, 3800, 300},
        {2, {240, 360, 480, 600, 720, 840}, 7600, 600},
        {3, {480, 840, 1200, 1560, 1920, 2280}, 15200, 900},
        {4, {960, 2040, 3120, 4200, 5280, 6360}, 30400, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        feed().setSaveObj(FeedSaveObj{0, 0, 0, 0});
        data().setFeedLv(c.lv);
        data().setUserGold(100000);
        feed().start();
        EXPECT_EQ(shownPrice().price, c.prices[0]);
        int64_t gold = 100000;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(feed().chargePrice(), c.prices[static_cast<size_t>(i)]) << "charge " << i + 1;
            ASSERT_TRUE(feed().makeFeed());
            gold -= c.prices[static_cast<size_t>(i)];
            EXPECT_EQ(data().getUserGold(), gold);
        }
        EXPECT_EQ(feed().getSaveObj().feedEndT, kNow + 6 * c.period);
        EXPECT_EQ(feed().chargeGrade(), 6);
        EXPECT_TRUE(shownPrice().isMax);
        const FeedSaveObj before = feed().getSaveObj();
        EXPECT_FALSE(feed().makeFeed());
        EXPECT_EQ(feed().getSaveObj(), before);
        EXPECT_EQ(data().getUserGold(), gold);
        EXPECT_TRUE(vn::PopMsg::getInstance().type().empty());
        // The first drip happened with the first charge.
        EXPECT_EQ(before.makingFeed + before.makedFeed, 6 * c.amount);
        EXPECT_GT(before.makedFeed, 0);
        feed().stop();
    }
}

TEST_F(FeedMgrTest, GoldShortRaisesTheMessageAndChangesNothing) {
    feed().start();
    data().setUserGold(119);
    EXPECT_FALSE(feed().makeFeed());
    EXPECT_EQ(vn::PopMsg::getInstance().type(), "not_enough_gold_charge");
    EXPECT_EQ(feed().getSaveObj(), FeedSaveObj{});
    EXPECT_EQ(data().getUserGold(), 119);
    data().setUserGold(120);
    EXPECT_TRUE(feed().makeFeed());
    EXPECT_EQ(data().getUserGold(), 0);
}

TEST_F(FeedMgrTest, ChargeExtendsFromTheRunningEndOrStartsAfreshFromNow) {
    feed().start();
    ASSERT_TRUE(feed().makeFeed());
    seconds(100);
    ASSERT_TRUE(feed().makeFeed());
    EXPECT_EQ(feed().getSaveObj().feedEndT, kNow + 600);
    // Past the end: a new period from now.
    seconds(700);
    ASSERT_TRUE(feed().makeFeed());
    EXPECT_EQ(feed().getSaveObj().feedEndT, now() + 300);
}

TEST_F(FeedMgrTest, DripSpreadsOneChargeEvenlyAndFinishesEarly) {
    feed().start();
    ASSERT_TRUE(feed().makeFeed());
    // ceil(3800 / 300) at once.
    EXPECT_EQ(feed().getSaveObj().makedFeed, 13);
    seconds(1);
    EXPECT_EQ(feed().getSaveObj().makedFeed, 26);
    seconds(297);
    EXPECT_GT(feed().getSaveObj().makingFeed, 0);
    seconds(1);
    // All made 299 s after the charge; the end still lies a second ahead yet shows 0:00:00.
    EXPECT_EQ(feed().getSaveObj().makingFeed, 0);
    EXPECT_EQ(feed().getSaveObj().makedFeed, 3800);
    EXPECT_EQ(feed().getSaveObj().feedEndT, now() + 1);
    const auto& t = view_.times.back();
    EXPECT_EQ(t.h * 3600 + t.m * 60 + t.s, 0);
    EXPECT_EQ(t.made, 3800);
    // A charge in that second extends from that end.
    ASSERT_TRUE(feed().makeFeed());
    EXPECT_EQ(feed().getSaveObj().feedEndT, now() + 1 + 300);
    // With nothing in production a tick refreshes nothing.
}

TEST_F(FeedMgrTest, TimeShownSplitsIntoHoursMinutesSeconds) {
    data().setFeedLv(4);
    feed().start();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(feed().makeFeed());
    // 4800 s queued.
    const auto& t = view_.times.back();
    EXPECT_EQ(t.h, 1);
    EXPECT_EQ(t.m, 20);
    EXPECT_EQ(t.s, 0);
}

TEST_F(FeedMgrTest, IdleTicksDoNothingAndAChargeCostsThePriceLastShown) {
    feed().start();
    ASSERT_TRUE(feed().makeFeed());
    seconds(299);
    ASSERT_EQ(feed().getSaveObj().makingFeed, 0);
    const size_t times = view_.times.size();
    const size_t prices = view_.prices.size();
    EXPECT_EQ(shownPrice().price, 160);
    // The queue empties at the end, but with nothing in production no tick refreshes anything:
    // the one-queued price stays shown, and the next charge costs it.
    seconds(31);
    EXPECT_EQ(view_.times.size(), times);
    EXPECT_EQ(view_.prices.size(), prices);
    ASSERT_TRUE(feed().makeFeed());
    EXPECT_EQ(data().getUserGold(), 100000 - 120 - 160);
    // The charge itself recomputes: one queued again.
    EXPECT_EQ(shownPrice().price, 160);
}

TEST_F(FeedMgrTest, RoomEntryRecomputesThePriceOfAQueueThatEmptiedAway) {
    feed().start();
    ASSERT_TRUE(feed().makeFeed());
    feed().stop();
    away(400);
    feed().start();
    EXPECT_EQ(shownPrice().price, 120);
    ASSERT_TRUE(feed().makeFeed());
    EXPECT_EQ(data().getUserGold(), 100000 - 120 - 120);
}

TEST_F(FeedMgrTest, CatchUpOnEntry) {
    struct Case {
        const char* name;
        FeedSaveObj saved;
        int64_t awaySeconds;
        int64_t made, making;
    };
    const Case cases[] = {
        // Half the remaining time: half of what is in production, rounded down.
        {"half", {kNow, kNow + 300, 3801, 0}, 150, 1900, 1901},
        {"longer than production", {kNow, kNow + 300, 3800, 5}, 1000, 3805, 0},
        // A restored start that is not before its end shares nothing out; the rest drips.
        {"start at end", {kNow + 300, kNow + 300, 3800, 0}, 10, 0, 3800},
        {"start after end", {kNow + 900, kNow + 300, 3800, 0}, 10, 0, 3800},
        // A start ahead of the clock has nothing to make yet.
        {"start ahead", {kNow + 100, kNow + 300, 3800, 0}, 10, 0, 3800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vn::BoardMgr::getInstance().setSvrTime(kNow);
        clock_.set(100);
        vn::BoardMgr::getInstance().setSvrTime(kNow);
        feed().setSaveObj(c.saved);
        away(c.awaySeconds);
        feed().start();
        EXPECT_EQ(feed().getSaveObj().makedFeed, c.made);
        EXPECT_EQ(feed().getSaveObj().makingFeed, c.making);
        EXPECT_EQ(view_.times.back().made, c.made);
        feed().stop();
    }
}

TEST_F(FeedMgrTest, CollectionFliesAtOnceAndCreditsOnceLater) {
    feed().start();
    ASSERT_TRUE(feed().makeFeed());
    seconds(299);
    data().setUserFeed(50);
    feed().getMakedFeed();
    ASSERT_EQ(view_.flights.size(), 1u);
    EXPECT_EQ(view_.flights[0], 3800);
    EXPECT_EQ(feed().getSaveObj().makedFeed, 0);
    EXPECT_EQ(view_.times.back().made, 0);
    EXPECT_EQ(data().getUserFeed(), 50);
    // A second press before the credit has nothing to give.
    feed().getMakedFeed();
    // The room is left in between: the credit still comes.
    feed().stop();
    eng::Juggler::main().advanceTime(0.31);
    EXPECT_EQ(data().getUserFeed(), 3850);
    EXPECT_EQ(vn::SaveMgr::getInstance().loadUserdataLocal()->at("feed"), 3850);
    EXPECT_GE(view_.piles, 1);
}

TEST_F(FeedMgrTest, RestoreKeepsAStartOfZeroOutAndFillsMissingFieldsWithZero) {
    feed().setSaveObj(FeedSaveObj{500, 900, 10, 20});
    feed().setSaveObj(FeedSaveObj::fromJson({{"feedStartT", 0}, {"feedEndT", 1000}}));
    EXPECT_EQ(feed().getSaveObj(), (FeedSaveObj{500, 1000, 0, 0}));
    feed().setSaveObj(std::nullopt);
    EXPECT_EQ(feed().getSaveObj(), (FeedSaveObj{500, 1000, 0, 0}));
    EXPECT_FALSE(FeedSaveObj::fromJson(eng::Json::array()));
    // A damaged purse file: times no clock reaches (whose spans would overflow) or negative feed.
    const int64_t big = std::numeric_limits<int64_t>::max(), small = std::numeric_limits<int64_t>::min();
    for (const auto& bad : {eng::Json{{"feedStartT", small}, {"feedEndT", 1000}},
                            eng::Json{{"feedStartT", 0}, {"feedEndT", big}},
                            eng::Json{{"feedEndT", 1000}, {"makingFeed", -5}},
                            eng::Json{{"feedEndT", 1000}, {"makedFeed", small}}})
        EXPECT_FALSE(FeedSaveObj::fromJson(bad)) << bad.dump();
}

} // namespace
