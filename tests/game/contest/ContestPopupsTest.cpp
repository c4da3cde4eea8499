// The popups around a contest on a bare stage, with the client's requests tapped: the double
// reward offer of the start, the power-up shop's video cool-down, the trophy bonus and the
// ranking's cache, fetch and reused rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "../shell/ShellFixture.h"
#include "contest/ContestRun.h"
#include "engine/native/StandIns.h"
#include "engine/skeleton/Armature.h"
#include "events/MsgData.h"
#include "events/NavigationEvent.h"
#include "extensions/ContactMgr.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/TrophyMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "net/ConnectMgr.h"
#include "objects/LoadImage.h"
#include "objects/NumObj.h"
#include "screens/InContest.h"
#include "screens/InGame.h"
#include "screens/Intro.h"
#include "ui/InterLoading.h"
#include "ui/MsgCatalogue.h"
#include "ui/PopContest.h"
#include "ui/PopContestShop.h"
#include "ui/PopMsg.h"
#include "ui/PopRank.h"
#include "ui/PopRankObj.h"
#include "ui/PopTrophy.h"

namespace {

// Each test gets a freshly made game, and the tap notes the outgoing requests under their flag.
// The tests press the popups' buttons, then judge them by the request counts, the ad manager's
// call log and the popups' own getters.
class ContestPopups : public shelltest::ShellFixture {
protected:
    // The ad networks' stand-ins, both with something to show; the ads start as the application
    // starts them.
    void SetUp() override {
        eng::StandInConfig c;
        c.missing = {vn::ContactMgr::EXTENSION_ID};
        c.defaults.latency = 0.1;
        useStandIns(c);
        game = &makeGame();
        vn::AdMgr::getInstance().preLoad();
        vn::AdMgr::getInstance().init(eng::Json::object(), nullptr, game);
        advance(0.5);
        vn::BoardMgr::getInstance().setSvrTime(1'800'000'000);
        // The tap captures this fixture while the connection manager is a singleton that outlives
        // it. TearDown therefore has to take the tap out, or a later request would write into a
        // destroyed vector.
        vn::ConnectMgr::getInstance().setRequestTap(
            [this](const std::string& flag, const eng::Json& body) { requests.push_back({flag, body}); });
    }
    void TearDown() override {
        vn::ConnectMgr::getInstance().setRequestTap(nullptr);
    }
    // Matches the whole entry, including the part after the colon. Entries stay in the log, so a
    // check that something was not asked must come before the step that asks it.
    static bool asked(const std::string& call) {
        const auto& c = vn::AdMgr::getInstance().calls();
        return std::find(c.begin(), c.end(), call) != c.end();
    }
    // Counts since the vector was last cleared; a test that clears it between steps starts again
    // from zero.
    size_t sent(const std::string& flag) const {
        return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [&](const auto& r) { return r.first == flag; }));
    }
    static vn::RankData row(int place, const std::string& nick, const std::string& thumb, int score) {
        return {place, nick, thumb, score};
    }

    // Points at the game that makeGame returns by reference; nothing here deletes it.
    vn::Game* game = nullptr;
    // Kept in sending order, so back() is the latest request.
    std::vector<std::pair<std::string, eng::Json>> requests;
};

// Three starts in a row: without the offer, with the offer declined, and with it accepted. The
// multiplier has to be 1, 1 and 2.
TEST_F(ContestPopups, DoubleOfferStartsSingleOnCancelAndDoubleAfterTheVideo) {
    vn::VuviduMgr::getInstance().inputMyVuviduData(
        std::make_shared<vn::VuviduData>(5, vn::Main::VUVIDU_ID, 0, 0, 11, 0, 1, 1, 1, 0, 0, 0));
    // Plenty for the whole test: even three starts at the price of 200 checked below come to 600.
    vn::DataMgr::getInstance().setUserGold(1000);
    ASSERT_TRUE(vn::AdMgr::getInstance().hasVideoAd());
    vn::PopContest& pop = *game->popContest();
    pop.drawScreen();
    // No offer drawn for this visit: the start asks nothing, though a video is at hand.
    pop.setDoubleOffer(false);
    game->showCustomPopup("contest");
    EXPECT_FALSE(pop.startVideoIcon()->visible());
    // The power-up's icon shows that a video is available, so the missing start icon can only come
    // from the offer being off.
    EXPECT_TRUE(pop.powerVideoIcon()->visible());
    pop.selectBox(pop.listBoxes()[0]);
    pop.applyVuvidu();
    vn::PopMsg& box = vn::PopMsg::getInstance();
    pop.clickStart();
    ASSERT_EQ(sent("start_contest"), 1u) << "started without asking";
    EXPECT_EQ(pop.multiplier(), 1);
    // Emptied so that the next start is counted as 1 again.
    requests.clear();
    advance(1);
    // The message box is one shared instance, so it is put away between starts and the next type
    // check concerns the next message.
    box.destroy();

    pop.setDoubleOffer(true);
    // The offer changes while the popup is already open, so the icon has to be worked out again by
    // this call.
    pop.chkVideoAd();
    EXPECT_TRUE(pop.startVideoIcon()->visible());
    advance(1);
    pop.clickStart();
    ASSERT_EQ(box.type(), "ready_video_double");
    // Declining the video still starts the contest, at the single reward and the normal price.
    tapOn(*box.cancelButton());
    ASSERT_EQ(sent("start_contest"), 1u);
    EXPECT_EQ(pop.multiplier(), 1);
    EXPECT_EQ(requests.back().second["price"], 200);

    advance(1);
    box.destroy();
    pop.clickStart();
    ASSERT_EQ(box.type(), "ready_video_double");
    // Accepting only asks for the video. The count stays at the 1 left by the declined start until
    // the reward arrives.
    tapOn(*box.okButton());
    EXPECT_EQ(sent("start_contest"), 1u) << "nothing starts before the video's reward";
    vn::AdMgr& ads = vn::AdMgr::getInstance();
    ASSERT_TRUE(asked("showVideoAd:double"));
    // The video's reward is delivered by hand with the data of the video just asked for. Only then
    // does the second start go out, with the multiplier at 2.
    ads.applyDoubleVideo(ads.lastVideoData());
    EXPECT_EQ(sent("start_contest"), 2u);
    EXPECT_EQ(pop.multiplier(), 2);
}

TEST_F(ContestPopups, ShopVideoWaitsOutItsCoolDownByServerTime) {
    vn::AdMgr& ads = vn::AdMgr::getInstance();
    ASSERT_TRUE(ads.hasVideoAd());
    game->showCustomPopup("contest_shop");
    // The popup is opened as "contest_shop" but looked up as "contestShop". The static_cast is
    // unchecked, so that second name must keep belonging to this class.
    auto& shop = *static_cast<vn::PopContestShop*>(game->getCustomPopup("contestShop"));
    ASSERT_TRUE(shop.visible());
    ASSERT_TRUE(shop.videoButton()->visible());
    EXPECT_FALSE(shop.clock()->visible());   // right after start-up no cool-down runs

    // Starts the cool-down of three minutes, which the clock shows as 3:00.
    shop.updateTimer();
    ASSERT_TRUE(shop.clock()->visible());
    EXPECT_EQ(shop.clockMinutes(), 3);
    EXPECT_EQ(shop.clockSeconds(), 0);
    advance(0.3);
    tapOn(*shop.videoButton());
    EXPECT_FALSE(asked("showVideoAd:rand_power")) << "the video waits for its cool-down";
    // About 61.3 s of the 180 have now passed, leaving some 118 s, so the minutes read 1.
    advance(61);
    EXPECT_EQ(shop.clockMinutes(), 1);
    // Brings the total to about 181.3 s, just past the 180, so the clock goes and the same button
    // works.
    advance(120);
    EXPECT_FALSE(shop.clock()->visible());
    tapOn(*shop.videoButton());
    EXPECT_TRUE(asked("showVideoAd:rand_power"));

    // The count of exactly one also shows that neither tap on the video button sent a purchase.
    tapOn(*shop.buyButton(1));
    ASSERT_EQ(sent("buy_powerup"), 1u);
    EXPECT_EQ(requests.back().second["buy_type"], "power10");
}

// Opened without an argument the popup only informs and leaves the purse alone; opened with 1 it
// pays the bonus it shows, once into gold and once into feed.
TEST_F(ContestPopups, TrophyBonusPaysOnlyInEarnMode) {
    vn::DataMgr& d = vn::DataMgr::getInstance();
    d.setUserGold(10);
    d.setUserFeed(20);
    vn::PopTrophy& pop = *game->popTrophy();
    game->showCustomPopup("trophy");
    EXPECT_EQ(pop.mode(), vn::PopTrophy::MODE_INFO);
    EXPECT_EQ(pop.shownBonus(), 1000);   // no animal above level 10
    EXPECT_TRUE(pop.title()->visible());
    EXPECT_FALSE(pop.earnText()->visible());
    EXPECT_EQ(d.getUserGold(), 10);
    advance(0.4);
    tapOn(*pop.okButton());
    EXPECT_FALSE(pop.visible());

    // An animal with 70 here raises the bonus from 1000 to 128 * 500 = 64000.
    vn::VuviduMgr::getInstance().inputMyVuviduData(
        std::make_shared<vn::VuviduData>(5, vn::Main::VUVIDU_ID, 0, 0, 70, 0, 1, 1, 1, 0, 0, 0));
    game->showCustomPopup("trophy", 1);
    EXPECT_EQ(pop.shownBonus(), 128 * 500);
    EXPECT_TRUE(pop.earnText()->visible());
    // Gold ends at 64010 and feed at 64020. The odd starting amounts of 10 and 20 show that the
    // bonus is added to the purse and that the earlier info visit paid nothing.
    EXPECT_EQ(d.getUserGold(), 10 + 128 * 500);
    EXPECT_EQ(d.getUserFeed(), 20 + 128 * 500);
}

TEST_F(ContestPopups, RankingUsesItsCacheFetchesOnceAndClearsBeforeAFetch) {
    vn::BoardMgr& b = vn::BoardMgr::getInstance();
    // Stored before the popup opens, for the pair the popup shows first, so opening it needs no
    // request.
    b.setRankList({{"contest_type", 0}, {"rank_type", 0}, {"my_rank", 12345}, {"my_point", 77},
                   {"total_rank", eng::Json::array({{{"nick", "A"}, {"user_thumb", "/a.png"}, {"score", 90}},
                                                    {{"nick", "B"}, {"user_thumb", ""}, {"score", 80}}})}});
    game->showCustomPopup("rank");
    auto& rank = *static_cast<vn::PopRank*>(game->getCustomPopup("rank"));
    EXPECT_EQ(sent("get_rank"), 0u) << "the cached weekly pushing list";
    ASSERT_EQ(rank.shownRows().size(), 2u);
    EXPECT_EQ(rank.myRow()->place(), 12345);
    // A place of five digits is drawn at 0.6 of its size.
    EXPECT_EQ(rank.myRow()->placeCounter()->scaleX(), 0.6);
    EXPECT_EQ(rank.myRow()->getScore(), 77);
    EXPECT_TRUE(rank.rows()[1]->visible());
    // The row objects outnumber the entries; those beyond the list stay hidden instead of showing
    // empty lines.
    EXPECT_FALSE(rank.rows()[2]->visible());
    EXPECT_NE(rank.shareText().find(" has recorded 77 points in the animal contest!! "), std::string::npos);

    // An uncached pair: one request, and the last tab's rows are gone while it runs.
    rank.selectType(vn::PopRank::TYPE_TOTAL);
    EXPECT_EQ(sent("get_rank"), 1u);
    EXPECT_EQ(requests.back().second["rank_type"], 1);
    EXPECT_TRUE(rank.shownRows().empty());
    EXPECT_FALSE(rank.rows()[0]->visible());
    // The clock belongs to the weekly ranking, so it goes on the total tab and is back after the
    // return to the weekly one.
    EXPECT_FALSE(rank.clock()->visible());

    // A reply of more than 50 rows shows 50; a row filled again without a picture shows the placeholder.
    eng::Json many = eng::Json::array();
    for (int i = 0; i < 60; ++i) many.push_back({{"nick", "P" + std::to_string(i)}, {"user_thumb", ""}, {"score", 100 - i}});
    // Handing the reply to the board manager is enough: it passes the list on to the popup, which
    // is open on this pair.
    b.setRankList({{"contest_type", 0}, {"rank_type", 1}, {"my_rank", 3}, {"my_point", 5}, {"total_rank", many}});
    ASSERT_EQ(rank.shownRows().size(), 50u);
    EXPECT_TRUE(rank.rows()[49]->visible());
    // Rows are stacked from 0 without gaps, so the fiftieth starts at 49 heights.
    EXPECT_EQ(rank.rows()[49]->y(), 49 * vn::PopRankObj::HEIGHT);
    // This row object showed A's picture in the weekly list, so the old picture must be dropped
    // when the row is filled again.
    EXPECT_TRUE(rank.rows()[0]->picture()->showsPlaceholder());
    rank.selectType(vn::PopRank::TYPE_WEEK);
    // Still the one request of the total tab: the weekly list comes from the cache, and its 2 rows
    // replace the 50.
    EXPECT_EQ(sent("get_rank"), 1u);
    EXPECT_EQ(rank.shownRows().size(), 2u);
    EXPECT_TRUE(rank.clock()->visible());
}

// The screen around the game: the card, the ready call, a power-up's
// dim and the finish call with the place's number.
TEST_F(ContestPopups, ContestScreenRunsItsCallsAroundTheGame) {
    // Fields joined by bars with the animal's id first; both rivals get the same values.
    const std::string rival = vn::Main::VUVIDU_ID + "|15|0|50|50|50";
    const eng::Json rows = eng::Json::array({{{"nick", "CPU1"}, {"user_thumb", ""}, {"vuvidu_a", rival}},
                                             {{"nick", "CPU2"}, {"user_thumb", ""}, {"vuvidu_a", rival}}});
    vn::InContest& contest = *game->contest();
    // Needed only while initData runs, and taken back before the screens change so that the room
    // opens normally.
    game->room()->tutoFlag = true;   // no rival draws
    auto mine = std::make_shared<vn::VuviduData>(1, vn::Main::VUVIDU_ID, 0, 0, 15, 0, 10, 20, 30, 0, 0, 0);
    ASSERT_TRUE(contest.initData(vn::InContest::CONTEST_RUN, {mine}, rows, 280, 15));
    game->room()->tutoFlag = false;
    vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {"introToGame", true}, true);
    // The contest is entered from the room, so the intro has to hand over to the room first.
    game->intro()->dispatchEvent(nav);
    advance(3);
    vn::NavigationEvent in(vn::NavigationEvent::CHANGE_SCREEN, {"gameToContest", true}, true);
    game->room()->dispatchEvent(in);
    advance(1);
    ASSERT_TRUE(contest.isDraw());
    // The card comes once the cover is down (after an interstitial's 5 s when one showed).
    advance(5.1);
    ASSERT_TRUE(contest.cardListening());
    EXPECT_FALSE(game->cover()->visible());
    EXPECT_EQ(contest.getAllNickData()[1], "CPU1");

    // The cast checks that CONTEST_RUN built the running game; the assert ends the test before a
    // null pointer is used.
    auto* race = dynamic_cast<vn::ContestRun*>(contest.gameSprite());
    ASSERT_NE(race, nullptr);
    tapAt(240, 100);
    EXPECT_FALSE(contest.cardListening());
    advance(0.3);
    ASSERT_NE(contest.readyArmature(), nullptr);
    EXPECT_TRUE(contest.readyArmature()->visible());
    EXPECT_FALSE(race->playing());
    // Waits for the game itself, up to 4 s, so the test does not depend on the exact length of the
    // ready call.
    ASSERT_TRUE(advanceUntil([&] { return race->playing(); }, 4));
    EXPECT_FALSE(contest.readyArmature()->visible());

    contest.usePowerEff(100, 300);
    EXPECT_TRUE(contest.powerDim()->visible());
    EXPECT_TRUE(contest.powerArmature()->visible());
    EXPECT_EQ(contest.powerArmature()->x(), 100);
    // The dim is brief and gone within 0.45 s, while the use stays counted.
    advance(0.45);
    EXPECT_FALSE(contest.powerDim()->visible());
    EXPECT_EQ(contest.powerUsed(), 1);

    contest.finishStart(2);
    eng::Armature* fin = contest.finishArmature();
    ASSERT_TRUE(fin->visible());
    EXPECT_EQ(fin->getBone("num")->childArmature()->lastAnimationName(), "i2");
    // The bone beside the number plays another animation in Korean, so the expected name follows
    // the language of the run.
    EXPECT_EQ(fin->getBone("num_sub")->childArmature()->lastAnimationName(), vn::Main::LANG() == "ko" ? "i1" : "i3");
    // The finish call ends by reporting the result.
    ASSERT_TRUE(advanceUntil([&] { return contest.reporting(); }, 5));
    EXPECT_FALSE(fin->visible());
    // With the 280 given to initData and second place, the fixed part is 560; the gold picked up
    // during the run comes on top.
    EXPECT_EQ(contest.goldWon(), 280 * 2 + race->gold());
    EXPECT_EQ(contest.points(), 0);
}

} // namespace
