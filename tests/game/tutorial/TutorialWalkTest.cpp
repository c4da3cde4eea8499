// A new player walks the whole guided tutorial by touches on the stage, against the game's own
// server on loopback: the room's lessons, the local adoption, feeding, evolution, draw and
// equip, the pushing contest against the two computer teams, "end_tutorial" and the way back.
// Afterwards the server holds the tutorial's item and two animals exactly once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../content/ContentFixture.h"
#include "contest/ContestSlam.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "objects/ArrowObj.h"
#include "objects/FeedControls.h"
#include "objects/ItemBoxA.h"
#include "objects/ItemBoxS.h"
#include "objects/NeedObj.h"
#include "objects/ani/VuviduAni.h"
#include "server/store/Store.h"
#include "ui/PopContest.h"
#include "ui/PopDrawItem.h"
#include "ui/PopEvol.h"
#include "ui/PopNewInfo.h"
#include "ui/PopResult.h"
#include "ui/PopVuviduInfo.h"
#include "ui/TopMsgPop.h"
#include "ui/TutorialSp.h"

namespace {

class TutorialWalk : public contenttest::ContentFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(serverStarted) << serverError;
        // This player is new: the server gives it the tutorial.
        server.options().settingsPatch = {{"new_account", {{"tutorial", true}, {"gold", 700}, {"feed", 90}}}};
        ASSERT_TRUE(server.start()) << server.error();
        connectTo(server.server());
        linkHttp();
        settings().deviceId = "tutorial-device";
        settings().lang = "en";
        game = &makeConnectedGame();
        connect().setRequestTap([this](const std::string& flag, const eng::Json&) { sent.push_back(flag); });
        connect().newUserDataDB("Nupa", "img", std::nullopt);
        pump();
        custno = vn::SaveMgr::getInstance().getCustno().value_or("");
        ASSERT_FALSE(custno.empty());
        connect().getGameInfo();
        pump();
        // The title screen would take the login's indicator down as it moves on.
        game->hideMk();
        ASSERT_EQ(vn::DataMgr::getInstance().getTutoAct(), 1);
        request(*game, "introToGame", game->intro());
        frames(150);
    }
    void TearDown() override { connect().setRequestTap(nullptr); }

    static vn::ConnectMgr& connect() { return vn::ConnectMgr::getInstance(); }
    void pump() {
        for (int i = 0; i < 3000 && connect().pending() > 0; ++i) frame();
        frame();
    }
    vn::TutorialSp& tuto() { return *game->tutorialSp(); }
    static eng::Point centre(const eng::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    static eng::Point centre(const eng::DisplayObject& o) { return centre(o.getBounds(nullptr)); }
    void tap(eng::Point p) { tapAt(p.x, p.y); }
    // Touches at the point until the tutorial leaves the step (a few frames apart).
    bool tapUntilPast(const std::string& step, const std::function<eng::Point()>& where, int most) {
        for (int i = 0; i < most && tuto().step() == step; ++i) {
            tap(where());
            frames(3);
        }
        return tuto().step() != step;
    }
    // The tutorial stands at the step within that time.
    bool reached(const std::string& step, double within = 0.1) {
        if (advanceUntil([&] { return tuto().step() == step; }, within)) return true;
        ADD_FAILURE() << "at " << tuto().step() << ", waiting for " << step;
        return false;
    }
    // The reveal popup above the layer, played out and closed with its OK.
    bool closeReveal() {
        vn::PopNewInfo& reveal = *game->popNewInfo();
        if (!advanceUntil([&] { return reveal.visible() && !reveal.boxPlaying(); }, 8)) {
            ADD_FAILURE() << "no reveal";
            return false;
        }
        advance(1.2);
        tapOn(*reveal.button(vn::PopNewInfo::OK));
        return !reveal.visible();
    }
    int64_t rows(const char* table) {
        const int64_t id = server.account(custno).value_or(srv::Account{}).id;
        int64_t n = -1;
        server->store()->transact(srv::TxMode::Read, [&](srv::Tx& tx) {
            auto r = tx.query(std::string("SELECT COUNT(*) FROM ") + table + " WHERE account_id = $1", {id});
            if (r && !r->empty()) n = r->rows[0].integer(0);
            return true;
        });
        return n;
    }
    int count(const std::string& flag) const { return static_cast<int>(std::count(sent.begin(), sent.end(), flag)); }

    vn::Game* game = nullptr;
    std::string custno;
    std::vector<std::string> sent;
};

TEST_F(TutorialWalk, ANewPlayerCompletesItByTouchesAndTheServerHoldsItsRewardOnce) {
    vn::InGame& room = *game->room();
    vn::DataMgr& data = vn::DataMgr::getInstance();
    vn::VuviduMgr& animals = vn::VuviduMgr::getInstance();
    const eng::Point nowhere{20, 200};
    ASSERT_TRUE(room.tutoFlag);
    ASSERT_TRUE(reached("tuto_1"));
    EXPECT_EQ(data.getUserGold(), 3000);
    EXPECT_EQ(data.getUserFeed(), 4000);

    // Gold from A, the medicine carried to it.
    tap(nowhere);
    tap(nowhere);
    ASSERT_TRUE(reached("tuto_2_1"));
    vn::VuviduAni* a = tuto().animalA();
    ASSERT_NE(a, nullptr);
    tap(centre(a->touchArea()));
    ASSERT_TRUE(reached("tuto_3", 1.2));
    tap(centre(*room.feedCare().arrowRight()));
    ASSERT_TRUE(reached("tuto_3_1"));
    const eng::Point care = centre(*room.feedCare().needObj());
    stage.handleTouch(0, eng::TouchPhase::Began, care.x, care.y);
    const eng::Point onA = centre(a->touchArea());
    stage.handleTouch(0, eng::TouchPhase::Moved, onA.x, onA.y);
    stage.handleTouch(0, eng::TouchPhase::Ended, onA.x, onA.y);
    ASSERT_TRUE(reached("tuto_4_1", 1));

    // The second page; B adopted and unboxed.
    tap(centre(*room.menuArrow()));
    ASSERT_TRUE(reached("tuto_5", 1));
    tap(centre(*room.buyBtn()));
    ASSERT_TRUE(reached("tuto_5_1"));
    vn::VuviduAni* b = tuto().animalB();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(animals.getMyVuviduAni().size(), 2u);
    EXPECT_EQ(count("buy_vuvidu"), 0) << "adopted without a request";
    tap(centre(b->touchArea()));
    EXPECT_FALSE(b->isBox());
    ASSERT_TRUE(closeReveal());
    ASSERT_TRUE(reached("tuto_6"));

    // Feed produced until production refuses, then harvested.
    vn::FeedControls* feed = room.feedCare().controls();
    ASSERT_NE(feed, nullptr);
    tap(centre(*feed->chargeButton()));
    ASSERT_TRUE(reached("tuto_6_1"));
    ASSERT_TRUE(tapUntilPast("tuto_6_1", [&] { return centre(*feed->chargeButton()); }, 12));
    ASSERT_TRUE(reached("tuto_6_2"));
    ASSERT_TRUE(advanceUntil([&] { return feed->collectBubble()->visible(); }, 30));
    tap(centre(*feed->collectBubble()));
    ASSERT_TRUE(reached("tuto_7", 1));

    // B selected and fed to level 10; the next touch is refused and shows evolution.
    tap(centre(b->touchArea()));
    ASSERT_TRUE(reached("tuto_7_1"));
    ASSERT_TRUE(tapUntilPast("tuto_7_1", [&] { return centre(*room.feedBtn()); }, 80));
    ASSERT_TRUE(reached("tuto_8"));
    EXPECT_EQ(b->getVuviduData()->lv(), 10);
    EXPECT_EQ(count("save_one_vuvidu"), 0);
    tap(centre(*room.evolBtn()));
    ASSERT_TRUE(reached("tuto_8_1"));
    auto* evol = dynamic_cast<vn::PopEvol*>(game->getCustomPopup("evol"));
    ASSERT_TRUE(evol && evol->visible());
    advance(0.5);
    tap(centre(*evol->evolButton()));
    ASSERT_TRUE(reached("tuto_8_2"));
    ASSERT_TRUE(closeReveal());
    ASSERT_TRUE(reached("tuto_9"));
    EXPECT_EQ(tuto().animalA(), nullptr) << "A left with the evolution";
    ASSERT_EQ(animals.getMyVuviduAni().size(), 1u);
    EXPECT_EQ(animals.getMyVuviduAni()[0]->getVuviduData()->lv(), 11);

    // The free draw, then the item worn.
    tap(centre(*room.menuArrow()));
    ASSERT_TRUE(reached("tuto_9_1"));
    advance(0.3);
    tap(centre(*room.itemBtn()));
    ASSERT_TRUE(reached("tuto_9_2"));
    auto* draw = dynamic_cast<vn::PopDrawItem*>(game->getCustomPopup("draw"));
    ASSERT_TRUE(draw && draw->visible());
    advance(0.5);
    tap(centre(*draw->drawButton(0)));
    ASSERT_TRUE(reached("tuto_9_3"));
    ASSERT_TRUE(closeReveal());
    ASSERT_TRUE(reached("tuto_10"));
    EXPECT_FALSE(draw->visible());
    tap(centre(*room.myBtn()));
    ASSERT_TRUE(reached("tuto_10_1"));
    auto* my = dynamic_cast<vn::PopVuviduInfo*>(game->getCustomPopup("my"));
    ASSERT_TRUE(my && my->visible());
    advance(0.5);
    tap(centre(*my->box(0)));
    ASSERT_TRUE(reached("tuto_10_2"));
    tap(centre(*my->eqpButton()));
    ASSERT_TRUE(reached("tuto_10_3"));
    ASSERT_TRUE(reached("tuto_11_1", 5));
    tap(centre(*my->backButton()));
    ASSERT_TRUE(reached("tuto_12"));

    // The contest entry: the one animal entered, the fee paid locally, the pushing contest.
    tap(centre(*room.contestBtn()));
    ASSERT_TRUE(reached("tuto_13"));
    vn::PopContest& entry = *game->popContest();
    ASSERT_TRUE(entry.visible());
    advance(0.5);
    ASSERT_FALSE(entry.listBoxes().empty());
    tap(centre(*entry.listBoxes().front()));
    ASSERT_TRUE(reached("tuto_13_1"));
    tap(centre(*entry.applyButton()));
    ASSERT_TRUE(reached("tuto_14"));
    tap(centre(*entry.startButton()));
    ASSERT_TRUE(reached("tuto_14_1"));
    EXPECT_FALSE(tuto().visible());
    runContest(*game);
    vn::InContest& contest = *game->contest();
    ASSERT_TRUE(contest.isDraw());
    auto* slam = dynamic_cast<vn::ContestSlam*>(contest.gameSprite());
    ASSERT_NE(slam, nullptr);
    tapOn(*contest.card());
    ASSERT_TRUE(advanceUntil([&] { return slam->playing(); }, 5));
    for (int n = 0; n < 60 * 60 * 8 && slam->playing(); ++n) {
        if (n % 7 == 0) tapOn(*slam->slamButton());
        frame();
    }
    ASSERT_FALSE(slam->playing()) << "the contest never ended";
    ASSERT_TRUE(advanceUntil([&] { return contest.resultCount() > 0; }, 10));
    pump();
    EXPECT_EQ(count("end_tutorial"), 1);
    EXPECT_EQ(count("end_contest"), 0);
    vn::PopResult& result = *contest.resultPopup();
    ASSERT_TRUE(advanceUntil([&] { return result.buttonsLive(); }, 8));
    tapOn(*result.okButton());
    frames(150);
    ASSERT_EQ(game->nowScreen(), "Game");

    // Back in the room: the tutorial ends, the local files are written, one tap closes it.
    EXPECT_FALSE(game->room()->tutoFlag);
    EXPECT_EQ(data.getTutoAct(), 0);
    ASSERT_TRUE(reached("tuto_15"));
    EXPECT_TRUE(storage.exists(vn::SaveMgr::VUVIDU_FILE));
    advance(0.4);
    const int64_t gold = data.getUserGold(), feedStock = data.getUserFeed();
    tap(nowhere);
    EXPECT_FALSE(tuto().visible());
    pump();
    EXPECT_EQ(count("attend"), 1) << "the room's entry notices run";
    // The server's starting purse waited for the tutorial, whose entry set the purse, and now
    // comes once on top of what the tutorial left.
    EXPECT_EQ(data.getUserGold(), gold + 700);
    EXPECT_EQ(data.getUserFeed(), feedStock + 90);
    const auto purse = storage.readRecord(vn::SaveMgr::USERDATA_FILE);
    ASSERT_TRUE(purse);
    EXPECT_EQ(eng::getInt(*purse, "gold"), gold + 700);
    EXPECT_EQ(server.account(custno).value_or(srv::Account{}).upGold, 0);

    // The server's account: the tutorial's item and two animals, once; a resend changes nothing.
    const srv::Account acc = server.account(custno).value_or(srv::Account{});
    EXPECT_EQ(acc.gdTuto, "N");
    EXPECT_EQ(rows("items"), 1);
    EXPECT_EQ(rows("animals"), 2);
    EXPECT_EQ(vn::ItemMgr::getInstance().getItemDataNum(), 1);
    EXPECT_EQ(animals.getMyVuviduAni().size(), 2u);
    connect().endTutorial(data.getPowerup());
    pump();
    EXPECT_EQ(rows("items"), 1);
    EXPECT_EQ(rows("animals"), 2);
    EXPECT_EQ(animals.getMyVuviduAni().size(), 2u);
}

} // namespace
