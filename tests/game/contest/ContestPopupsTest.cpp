// The popups around a contest on a bare stage, with the client's requests tapped: the double
// reward offer of the start, the power-up shop's video cool-down, the trophy bonus and the
// ranking's cache, fetch and reused rows.
#include <gtest/gtest.h>

#include "../shell/ShellFixture.h"
#include "events/MsgData.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/TrophyMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "net/ConnectMgr.h"
#include "objects/LoadImage.h"
#include "objects/NumObj.h"
#include "ui/MsgCatalogue.h"
#include "ui/PopContest.h"
#include "ui/PopContestShop.h"
#include "ui/PopMsg.h"
#include "ui/PopRank.h"
#include "ui/PopRankObj.h"
#include "ui/PopTrophy.h"

namespace {

class ContestPopups : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        game = &makeGame();
        vn::BoardMgr::getInstance().setSvrTime(1'800'000'000);
        vn::ConnectMgr::getInstance().setRequestTap(
            [this](const std::string& flag, const eng::Json& body) { requests.push_back({flag, body}); });
    }
    void TearDown() override {
        vn::ConnectMgr::getInstance().setRequestTap(nullptr);
        vn::AdMgr::getInstance().setVideoReady(false);
    }
    size_t sent(const std::string& flag) const {
        return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [&](const auto& r) { return r.first == flag; }));
    }
    static vn::RankData row(int place, const std::string& nick, const std::string& thumb, int score) {
        return {place, nick, thumb, score};
    }

    vn::Game* game = nullptr;
    std::vector<std::pair<std::string, eng::Json>> requests;
};

TEST_F(ContestPopups, DoubleOfferStartsSingleOnCancelAndDoubleAfterTheVideo) {
    vn::VuviduMgr::getInstance().inputMyVuviduData(
        std::make_shared<vn::VuviduData>(5, vn::Main::VUVIDU_ID, 0, 0, 11, 0, 1, 1, 1, 0, 0, 0));
    vn::DataMgr::getInstance().setUserGold(1000);
    vn::AdMgr::getInstance().setVideoReady(true);
    vn::PopContest& pop = *game->popContest();
    pop.drawScreen();
    pop.setDoubleOffer(true);
    game->showCustomPopup("contest");
    EXPECT_TRUE(pop.startVideoIcon()->visible());
    EXPECT_TRUE(pop.powerVideoIcon()->visible());
    pop.selectBox(pop.listBoxes()[0]);
    pop.applyVuvidu();

    pop.clickStart();
    vn::PopMsg& box = vn::PopMsg::getInstance();
    ASSERT_EQ(box.type(), "ready_video_double");
    tapOn(*box.cancelButton());
    ASSERT_EQ(sent("start_contest"), 1u);
    EXPECT_EQ(pop.multiplier(), 1);
    EXPECT_EQ(requests.back().second["price"], 200);

    advance(1);
    box.destroy();
    pop.clickStart();
    ASSERT_EQ(box.type(), "ready_video_double");
    tapOn(*box.okButton());
    EXPECT_EQ(sent("start_contest"), 1u) << "nothing starts before the video's reward";
    vn::AdMgr& ads = vn::AdMgr::getInstance();
    ASSERT_EQ(ads.calls().back(), "showVideoAd:double");
    ads.applyDoubleVideo(ads.lastVideoData());
    EXPECT_EQ(sent("start_contest"), 2u);
    EXPECT_EQ(pop.multiplier(), 2);

    // Without a video ready both icons go within the next check.
    ads.setVideoReady(false);
    advance(3.2);
    EXPECT_FALSE(pop.startVideoIcon()->visible());
    EXPECT_FALSE(pop.powerVideoIcon()->visible());
}

TEST_F(ContestPopups, ShopVideoWaitsOutItsCoolDownByServerTime) {
    vn::AdMgr& ads = vn::AdMgr::getInstance();
    game->showCustomPopup("contest_shop");
    auto& shop = *static_cast<vn::PopContestShop*>(game->getCustomPopup("contestShop"));
    ASSERT_TRUE(shop.visible());
    EXPECT_FALSE(shop.videoButton()->visible());   // no video ready
    ads.setVideoReady(true);
    advance(5.1);
    ASSERT_TRUE(shop.videoButton()->visible());
    EXPECT_FALSE(shop.clock()->visible());   // right after start-up no cool-down runs

    shop.updateTimer();
    ASSERT_TRUE(shop.clock()->visible());
    EXPECT_EQ(shop.clockMinutes(), 3);
    EXPECT_EQ(shop.clockSeconds(), 0);
    const size_t videos = ads.calls().size();
    advance(0.3);
    tapOn(*shop.videoButton());
    EXPECT_EQ(ads.calls().size(), videos) << "the video waits for its cool-down";
    advance(61);
    EXPECT_EQ(shop.clockMinutes(), 1);
    ads.setVideoReady(false);
    advance(5.1);
    EXPECT_FALSE(shop.videoButton()->visible());
    EXPECT_FALSE(shop.clock()->visible());
    ads.setVideoReady(true);
    advance(125);
    EXPECT_FALSE(shop.clock()->visible());
    tapOn(*shop.videoButton());
    EXPECT_EQ(ads.calls().back(), "showVideoAd:rand_power");

    tapOn(*shop.buyButton(1));
    ASSERT_EQ(sent("buy_powerup"), 1u);
    EXPECT_EQ(requests.back().second["buy_type"], "power10");
}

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

    vn::VuviduMgr::getInstance().inputMyVuviduData(
        std::make_shared<vn::VuviduData>(5, vn::Main::VUVIDU_ID, 0, 0, 70, 0, 1, 1, 1, 0, 0, 0));
    game->showCustomPopup("trophy", 1);
    EXPECT_EQ(pop.shownBonus(), 128 * 500);
    EXPECT_TRUE(pop.earnText()->visible());
    EXPECT_EQ(d.getUserGold(), 10 + 128 * 500);
    EXPECT_EQ(d.getUserFeed(), 20 + 128 * 500);
}

TEST_F(ContestPopups, RankingUsesItsCacheFetchesOnceAndClearsBeforeAFetch) {
    vn::BoardMgr& b = vn::BoardMgr::getInstance();
    b.setRankList({{"contest_type", 0}, {"rank_type", 0}, {"my_rank", 12345}, {"my_point", 77},
                   {"total_rank", eng::Json::array({{{"nick", "A"}, {"user_thumb", "/a.png"}, {"score", 90}},
                                                    {{"nick", "B"}, {"user_thumb", ""}, {"score", 80}}})}});
    game->showCustomPopup("rank");
    auto& rank = *static_cast<vn::PopRank*>(game->getCustomPopup("rank"));
    EXPECT_EQ(sent("get_rank"), 0u) << "the cached weekly pushing list";
    ASSERT_EQ(rank.shownRows().size(), 2u);
    EXPECT_EQ(rank.myRow()->place(), 12345);
    EXPECT_EQ(rank.myRow()->placeCounter()->scaleX(), 0.6);
    EXPECT_EQ(rank.myRow()->getScore(), 77);
    EXPECT_TRUE(rank.rows()[1]->visible());
    EXPECT_FALSE(rank.rows()[2]->visible());
    EXPECT_NE(rank.shareText().find(" has recorded 77 points in the animal contest!! "), std::string::npos);

    // An uncached pair: one request, and the last tab's rows are gone while it runs.
    rank.selectType(vn::PopRank::TYPE_TOTAL);
    EXPECT_EQ(sent("get_rank"), 1u);
    EXPECT_EQ(requests.back().second["rank_type"], 1);
    EXPECT_TRUE(rank.shownRows().empty());
    EXPECT_FALSE(rank.rows()[0]->visible());
    EXPECT_FALSE(rank.clock()->visible());

    // A reply of more than 50 rows shows 50; a row filled again without a picture shows the placeholder.
    eng::Json many = eng::Json::array();
    for (int i = 0; i < 60; ++i) many.push_back({{"nick", "P" + std::to_string(i)}, {"user_thumb", ""}, {"score", 100 - i}});
    b.setRankList({{"contest_type", 0}, {"rank_type", 1}, {"my_rank", 3}, {"my_point", 5}, {"total_rank", many}});
    ASSERT_EQ(rank.shownRows().size(), 50u);
    EXPECT_TRUE(rank.rows()[49]->visible());
    EXPECT_EQ(rank.rows()[49]->y(), 49 * vn::PopRankObj::HEIGHT);
    EXPECT_TRUE(rank.rows()[0]->picture()->showsPlaceholder());
    rank.selectType(vn::PopRank::TYPE_WEEK);
    EXPECT_EQ(sent("get_rank"), 1u);
    EXPECT_EQ(rank.shownRows().size(), 2u);
    EXPECT_TRUE(rank.clock()->visible());
}

} // namespace
