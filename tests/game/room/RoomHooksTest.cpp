// The room screen's hooks through the real host: the entry notices once per run with the
// free-ruby button at every entry, the tutorial's start and room steps, the fever's start and its
// end when the room is left, and leaving while feed is still in flight.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

#include "Game.h"
#include "Main.h"
#include "engine/anim/Juggler.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/FeedMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/BgObj.h"
#include "objects/FeedControls.h"
#include "objects/FeedFlights.h"
#include "objects/FeverObj.h"
#include "objects/RoomStatusObj.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InGame.h"
#include "tests/game/tutorial/TutorialFixture.h"
#include "ui/PopImgNotice.h"
#include "ui/PopMsg.h"
#include "ui/TopInter.h"
#include "ui/TutorialSp.h"

namespace roomhooks {
namespace {

using vn::InGame;

// Each test reaches the room through a screen change and not by building it directly, so whatever
// entry sets off has already happened when the first check runs.
class RoomHooksTest : public tutotest::TutorialFixture {
protected:
    // Sends the change request from the object given, then runs the clock 1.8 s on. Checks after
    // it therefore see the state well past the request, and short tweens started by the change
    // have had that time too.
    void go(const char* id, eng::DisplayObject* from) {
        vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {id, true}, true);
        from->dispatchEvent(nav);
        advance(1.8);
    }
    // The reference is read only after the change has run. The tests go on using it after leaving,
    // to look at what the departed room has stopped.
    InGame& enter() {
        go("introToGame", game_->intro());
        return *game_->room();
    }
    void leave() { go("gameToIntro", game_->room()); }
    // Closing one message may leave another showing, so this repeats while the box is visible. The
    // limit of five keeps a box that never closes from hanging the test.
    static void closeMessages() {
        for (int i = 0; i < 5 && vn::PopMsg::getInstance().visible(); ++i) vn::PopMsg::getInstance().destroy();
    }
};

TEST_F(RoomHooksTest, EntryNoticesOncePerRunAndTheFreeRubyButtonAtEveryEntry) {
    const double v = vn::Main::GAME_VERSION();
    // The version ranges decide which notices count, and both ends are inclusive: the first runs
    // from v to v and must still be taken, the second starts at v + 1 and must not keep
    // "notice_new" filled. The board has to be loaded before the entry that reads it.
    vn::BoardMgr::getInstance().setNoticeData(eng::Json::array({
        {{"type", "notice_new"}, {"desc_e", "Welcome"}, {"ver_min", v}, {"ver_max", v}},
        {{"type", "notice_new"}, {"desc_e", "Too new"}, {"ver_min", v + 1}, {"ver_max", v + 2}},
        {{"type", "notice_img"}, {"desc_e", "event.png"}, {"data", "shop"}, {"ver_min", 0}, {"ver_max", v}},
    }));
    InGame& room = enter();
    EXPECT_EQ(sent("upruby"), 1);
    EXPECT_EQ(sent("attend"), 1);
    // Taken out of the board: the text notice raised in the message box, the picture queued
    // and shown.
    EXPECT_FALSE(vn::BoardMgr::getInstance().getNoticeData("notice_new"));
    EXPECT_EQ(game_->popImgNotice()->openCount(), 1);
    EXPECT_TRUE(room.freerubyBtn()->visible());
    leave();
    InGame& again = enter();
    // These counts run on from the first entry, so a total still at 1 means the second entry sent
    // nothing.
    EXPECT_EQ(sent("upruby"), 1);
    EXPECT_EQ(sent("attend"), 1);
    EXPECT_EQ(game_->popImgNotice()->openCount(), 1);
    EXPECT_TRUE(again.freerubyBtn()->visible());
    // The pulse: up to 1.05 in 0.3 s, back to 1 after.
    again.aniFreerubyBtn();
    advance(0.3);
    EXPECT_NEAR(again.freerubyBtn()->scaleX(), 1.05, 0.01);
    advance(1.5);
    EXPECT_NEAR(again.freerubyBtn()->scaleX(), 1.0, 0.01);
}

TEST_F(RoomHooksTest, TutorialStartsWithItsAnimalAndHoldsTheNoticesBack) {
    vn::DataMgr& d = vn::DataMgr::getInstance();
    // Set before entering, because the entry itself chooses between the tutorial and the ordinary
    // notices.
    d.setTutoAct(1);
    InGame& room = enter();
    EXPECT_TRUE(room.tutoFlag);
    EXPECT_EQ(d.getUserGold(), 3000);
    EXPECT_EQ(d.getUserFeed(), 4000);
    EXPECT_EQ(d.getPowerup(), 1);
    EXPECT_EQ(game_->tutorialSp()->step(), "tuto_1");
    const auto& actors = vn::VuviduMgr::getInstance().getMyVuviduAni();
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(actors[0]->getVuviduData()->lv(), 10);
    EXPECT_EQ(sent("upruby"), 0);
    EXPECT_EQ(sent("attend"), 0);
    EXPECT_FALSE(room.freerubyBtn()->visible());
}

TEST_F(RoomHooksTest, TutorialProductionAndFeedingStepsMoveOnAtTheFirstRefusal) {
    vn::DataMgr::getInstance().setTutoAct(1);
    InGame& room = enter();
    vn::FeedControls* controls = room.feedCare().controls();
    ASSERT_NE(controls, nullptr);
    room.setLowMenuLeft(false, false);
    // Works out the middle of a control's bounds at the moment of the call, so each press aims at
    // where the control is then.
    const auto centre = [](const eng::DisplayObject& o) {
        const eng::Rect r = o.getBounds(nullptr);
        return eng::Point{r.x + r.width / 2, r.y + r.height / 2};
    };
    // A touch beside the control waits.
    EXPECT_EQ(room.chkHit("tuto_6", {5, 5}), nullptr);
    EXPECT_EQ(vn::FeedMgr::getInstance().chargeGrade(), 0);
    room.chkHit("tuto_6", centre(*controls->chargeButton()));
    EXPECT_EQ(game_->tutorialSp()->step(), "tuto_6_1");
    // The loop ends when the step changes, which the refused press causes. With the first charge
    // made above, presses 1 to 5 here are accepted and the 6th is refused; the limit of 10 only
    // stops a step that never moves on.
    int presses = 0;
    while (game_->tutorialSp()->step() == "tuto_6_1" && presses < 10) {
        room.chkHit("tuto_6_1", centre(*controls->chargeButton()));
        ++presses;
    }
    // Six charges queued (five more after the first), the seventh press refused.
    EXPECT_EQ(presses, 6);
    EXPECT_EQ(game_->tutorialSp()->step(), "tuto_6_2");
    // Gives the queued charges time to yield something before the bubble is pressed.
    advance(2);
    room.chkHit("tuto_6_2", centre(*controls->collectBubble()));
    EXPECT_EQ(game_->tutorialSp()->step(), "tuto_6_3");

    // Feeding the level-9 animal: the press that feeds waits; at level 10 the refusal moves on.
    auto& animals = vn::VuviduMgr::getInstance();
    vn::VuviduAni* a = animals.getMyVuviduAni().at(0);
    // The tutorial's animal starts at level 10, where feeding is refused, so it is put back one
    // level to have feeds that are accepted.
    a->getVuviduData()->setLv(9);
    animals.selectMyVuvidu(a);
    // Plenty of feed, so that the refusal checked below comes from the level and not from an empty
    // stock.
    vn::DataMgr::getInstance().setUserFeed(100000);
    for (int i = 0; i < 5; ++i) {
        room.chkHit("tuto_7_1", centre(*room.feedBtn()));
        // The step name handed to chkHit picks the rule to apply, while the tutorial's own step
        // stays at the last one reached. It still reads "tuto_6_3" here because none of the five
        // accepted feeds moves it.
        EXPECT_EQ(game_->tutorialSp()->step(), "tuto_6_3") << i;
    }
    // Five feeds carry the animal from level 9 to 10, so the next press is the first one refused.
    EXPECT_EQ(a->getVuviduData()->lv(), 10);
    // No level-up reaches the server during the tutorial.
    EXPECT_EQ(sent("save_one_vuvidu"), 0);
    room.setStatusMode(vn::RoomMgr::VUVIDU_MODE);
    room.chkHit("tuto_7_1", centre(*room.feedBtn()));
    EXPECT_EQ(game_->tutorialSp()->step(), "tuto_8");
}

TEST_F(RoomHooksTest, FeverStartsAndEndsWithTheRoomLeftDuringIt) {
    InGame& room = enter();
    const eng::Quad* dim = game_->getBgObj()->dim();
    room.startFever();
    EXPECT_TRUE(room.feverRunning());
    ASSERT_NE(room.feverObj(), nullptr);
    EXPECT_TRUE(room.feverObj()->running());
    // The dimming is a fade: 0.4 s is enough for it to reach 0.6, and the same again after the end
    // brings it back to 0.
    advance(0.4);
    EXPECT_NEAR(dim->alpha(), 0.6, 1e-6);
    room.endFever();
    // Both running flags drop at once, before the fade back has had any time to run.
    EXPECT_FALSE(room.feverRunning());
    EXPECT_FALSE(room.feverObj()->running());
    advance(0.4);
    EXPECT_NEAR(dim->alpha(), 0, 1e-6);
    // This second fever is never ended by hand; leaving must stop it and clear the dimming, which
    // belongs to the game's background and not to the room.
    room.startFever();
    advance(0.5);
    leave();
    EXPECT_FALSE(room.feverRunning());
    EXPECT_NEAR(dim->alpha(), 0, 1e-6);
    EXPECT_FALSE(vn::RoomMgr::getInstance().gameRunning());
}

TEST_F(RoomHooksTest, LeavingTheRoomWhileFeedFliesAndTheTopBarAndPanelFollow) {
    vn::DataMgr& d = vn::DataMgr::getInstance();
    // The record goes in before the entry, since the room makes its actors from the records; the
    // level of 5 sets the price of a feed below.
    vn::VuviduMgr::getInstance().inputMyVuviduData(
        std::make_shared<vn::VuviduData>(1, std::nullopt, 0, 1, 5, 0, 1, 1, 1, 0, 0, 0));
    d.setUserFeed(5000);
    d.setUserGold(5000);
    InGame& room = enter();
    vn::TopInter* bar = game_->topInter();
    EXPECT_EQ(bar->counter(vn::TopInter::TYPE_FEED)->num(), 5000);
    auto& animals = vn::VuviduMgr::getInstance();
    animals.selectMyVuvidu(animals.getMyVuviduAni().at(0));
    EXPECT_EQ(room.statusObj()->statusMode(), vn::RoomMgr::VUVIDU_MODE);
    room.setLowMenuLeft(false, false);
    ASSERT_NE(animals.getSelectedVuvidu(), nullptr);
    // No server answers here: the check-in's network message goes first.
    closeMessages();
    tapOn(*room.feedBtn());
    // The stock is charged at the tap itself, while the top bar's figure is checked only 0.3 s
    // later. The gold below shows the gap: still 5000 right after the production starts, 4880 once
    // 0.3 s have passed.
    EXPECT_EQ(d.getUserFeed(), 5000 - vn::VuviduMgr::getLvFeedNum(5));
    advance(0.3);
    EXPECT_EQ(bar->counter(vn::TopInter::TYPE_FEED)->num(), 5000 - vn::VuviduMgr::getLvFeedNum(5));
    ASSERT_TRUE(vn::FeedMgr::getInstance().makeFeed());
    EXPECT_EQ(bar->counter(vn::TopInter::TYPE_GOLD)->num(), 5000);
    advance(0.3);
    EXPECT_EQ(bar->counter(vn::TopInter::TYPE_GOLD)->num(), 5000 - 120);
    // One feeding and one collection are started with no time run in between, so both are under
    // way when the room is left.
    tapOn(*room.feedBtn());
    tapOn(*room.feedCare().controls()->collectBubble());
    // Straight out while the images fly.
    go("gameToIntro", game_->room());
    EXPECT_FALSE(room.isDraw());
    EXPECT_FALSE(vn::FeedMgr::getInstance().running());
    // A further second for anything left over from the first visit to run out before the room is
    // entered again.
    advance(1);
    InGame& back = enter();
    EXPECT_EQ(back.feedCare().flights()->flying(), 0);
}

} // namespace
} // namespace roomhooks
