// The tutorial layer's step table through the real host: what each step shows and listens to,
// which touches move it on, the pauses that swallow touches, and the reveal's "next".
#include <gtest/gtest.h>

#include <optional>

#include "tests/game/tutorial/TutorialFixture.h"
#include "gameManager/BoardMgr.h"
#include "ui/TopMsgCaptions.h"

namespace tutotest {
namespace {

struct StepCase {
    const char* key;
    bool listens;
    std::optional<eng::Point> arrow;  // the pointer arrow's tip while shown
    bool banner;                      // the caption banner is down
    const char* caption;              // the caption shown (the step's own, or the one that stays)
};

// Entered one after another, as the tutorial runs them.
const StepCase kSteps[] = {
    {"tuto_1", true, {}, true, "tuto_1"},
    {"tuto_2", true, {}, true, "tuto_2"},
    {"tuto_2_1", true, {}, true, "tuto_2_1"},
    {"tuto_3", true, eng::Point{342, 510}, true, "tuto_3"},
    {"tuto_3_1", true, eng::Point{245, 510}, true, "tuto_3_1"},
    {"tuto_4", false, {}, true, "tuto_3_1"},
    {"tuto_4_1", true, eng::Point{450, 630}, true, "tuto_4_1"},
    {"tuto_4_2", false, {}, false, "tuto_4_1"},
    {"tuto_5", true, eng::Point{115, 630}, true, "tuto_5"},
    {"tuto_5_1", true, {}, true, "tuto_5_1"},
    {"tuto_6", true, eng::Point{430, 630}, true, "tuto_6"},
    {"tuto_6_1", true, eng::Point{430, 630}, true, "tuto_6_1"},
    {"tuto_6_2", true, eng::Point{430, 570}, true, "tuto_6_2"},
    {"tuto_6_3", false, {}, false, "tuto_6_2"},
    {"tuto_7", true, {}, true, "tuto_7"},
    {"tuto_7_1", true, eng::Point{310, 630}, true, "tuto_7"},
    {"tuto_8", true, eng::Point{310, 630}, true, "tuto_8"},
    {"tuto_8_1", true, eng::Point{240, 550}, true, "tuto_8"},
    {"tuto_8_2", false, {}, false, "tuto_8"},
    {"tuto_9", true, eng::Point{35, 630}, true, "tuto_9"},
    {"tuto_9_1", true, eng::Point{260, 630}, true, "tuto_9"},
    {"tuto_9_2", true, eng::Point{120, 280}, true, "tuto_9"},
    {"tuto_9_3", false, {}, false, "tuto_9"},
    {"tuto_10", true, eng::Point{360, 630}, true, "tuto_10"},
    {"tuto_10_1", true, eng::Point{60, 480}, true, "tuto_10"},
    {"tuto_10_2", true, eng::Point{430, 400}, true, "tuto_10"},
    {"tuto_10_3", true, {}, false, "tuto_10"},
    {"tuto_11", true, {}, true, "tuto_11"},
    {"tuto_11_1", true, eng::Point{45, 70}, false, "tuto_11"},
    {"tuto_12", true, eng::Point{55, 630}, true, "tuto_12"},
    {"tuto_13", true, eng::Point{90, 500}, true, "tuto_13"},
    {"tuto_13_1", true, eng::Point{390, 420}, true, "tuto_13"},
    {"tuto_14", true, eng::Point{140, 640}, true, "tuto_14"},
    {"tuto_14_1", false, {}, false, "tuto_14"},
    {"tuto_15", true, {}, true, "tuto_15"},
    {"tuto_16", true, {}, true, "tuto_16"},
};

class TutorialSteps : public TutorialFixture {};

TEST_F(TutorialSteps, EachStepShowsItsArrowCaptionAndEar) {
    enterTutorial();
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.key);
        game_->showTutorial(c.key);
        advance(0.35);
        EXPECT_EQ(tuto().step(), c.key);
        EXPECT_EQ(tuto().visible(), std::string(c.key) != "tuto_14_1");
        EXPECT_EQ(tuto().listening(), c.listens);
        EXPECT_EQ(tuto().arrow()->visible(), c.arrow.has_value());
        if (c.arrow) {
            EXPECT_DOUBLE_EQ(tuto().arrow()->x(), c.arrow->x);
            EXPECT_DOUBLE_EQ(tuto().arrow()->y(), c.arrow->y);
        }
        EXPECT_EQ(banner().visible(), c.banner);
        if (c.banner) {
            EXPECT_DOUBLE_EQ(banner().y(), vn::TopMsgPop::SHOWN_Y);
        }
        EXPECT_EQ(banner().text(), vn::topMsgCaption(c.caption, "en"));
    }
}

TEST_F(TutorialSteps, OnlyTheRevealStepsTakeNext) {
    enterTutorial();
    struct Case {
        const char* step;
        const char* after;  // the step after a "next"
    };
    const Case cases[] = {
        {"tuto_5_1", "tuto_6"}, {"tuto_8_2", "tuto_9"}, {"tuto_9_3", "tuto_10"},
        {"tuto_1", "tuto_1"},   {"tuto_4", "tuto_4"},   {"tuto_6_1", "tuto_6_1"},
        {"tuto_8_1", "tuto_8_1"}, {"tuto_11", "tuto_11"}, {"tuto_15", "tuto_15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        game_->showTutorial(c.step);
        game_->showTutorial("next");
        EXPECT_EQ(tuto().step(), c.after);
    }
    // An unknown key changes nothing either.
    game_->showTutorial("tuto_99");
    EXPECT_EQ(tuto().step(), "tuto_15");
}

TEST_F(TutorialSteps, TapStepsAnimalStepAndItsPause) {
    vn::BoardMgr::getInstance().setSvrTime(1'800'000'000);
    vn::InGame& room = enterTutorial();
    ASSERT_TRUE(room.tutoFlag);
    EXPECT_EQ(tuto().step(), "tuto_1");
    vn::VuviduAni* a = tuto().animalA();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getVuviduData()->lv(), 10);
    // A tap on the banner stops there.
    advance(0.4);
    tap({240, 100});
    EXPECT_EQ(tuto().step(), "tuto_1");
    tap(kNowhere);
    EXPECT_EQ(tuto().step(), "tuto_2");
    tap(kNowhere);
    EXPECT_EQ(tuto().step(), "tuto_2_1");
    ASSERT_TRUE(a->getBoxArrow());
    EXPECT_TRUE(a->getBoxArrow()->visible());
    // Anywhere but on A, or a press on A released elsewhere: the step waits.
    tap(kNowhere);
    pressAndRelease(centre(*a), kNowhere);
    EXPECT_EQ(tuto().step(), "tuto_2_1");
    const int64_t gold = vn::DataMgr::getInstance().getUserGold();
    tap({a->touchArea().x + a->touchArea().width / 2, a->touchArea().y + a->touchArea().height / 2});
    EXPECT_TRUE(tuto().pausing());
    EXPECT_FALSE(tuto().listening());
    EXPECT_FALSE(a->getBoxArrow()->visible());
    // Its whole level-10 amount flies out as coins; the touches of the pause are swallowed.
    advance(0.5);
    tap(kNowhere);
    EXPECT_EQ(tuto().step(), "tuto_2_1");
    advance(0.6);
    EXPECT_EQ(tuto().step(), "tuto_3");
    EXPECT_EQ(a->needKind(), vn::VuviduAni::NEED_DRUG);
    // Nobody can touch the coins under the layer; they fly to the top bar by themselves.
    advance(14);
    EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold + 192);
    EXPECT_EQ(sent("end_tutorial"), 0);
    EXPECT_EQ(sent("attend"), 0);
}

TEST_F(TutorialSteps, TheAnimalsAreHeldByHandleWhenTheRoomGoesDuringAPause) {
    vn::InGame& room = enterTutorial();
    vn::VuviduAni* a = tuto().animalA();
    ASSERT_NE(a, nullptr);
    game_->showTutorial("tuto_2_1");
    tap({a->touchArea().x + a->touchArea().width / 2, a->touchArea().y + a->touchArea().height / 2});
    ASSERT_TRUE(tuto().pausing());
    // Out of the room while the pause, the coins and the banner's moves are pending.
    vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {"gameToIntro", true}, true);
    room.dispatchEvent(nav);
    advance(2);
    EXPECT_EQ(tuto().animalA(), nullptr) << "the room's actors are gone";
    EXPECT_EQ(tuto().step(), "tuto_3");
    tap(kNowhere);
    game_->showTutorial("tuto_7");
    tap(kNowhere);
    EXPECT_EQ(tuto().step(), "tuto_7");
}

TEST_F(TutorialSteps, TheEndAndTheShopGuideCloseOnOneTap) {
    vn::InGame& room = enterTutorial();
    room.tutoFlag = false;
    game_->showTutorial("tuto_16");
    EXPECT_TRUE(tuto().visible());
    tap(kNowhere);
    EXPECT_FALSE(tuto().visible());
    EXPECT_EQ(sent("attend"), 0);
    game_->showTutorial("tuto_15");
    advance(0.4);
    tap(kNowhere);
    EXPECT_FALSE(tuto().visible());
    EXPECT_FALSE(tuto().listening());
    advance(0.4);
    EXPECT_FALSE(banner().visible());
    EXPECT_EQ(sent("attend"), 1) << "the room's entry notices run";
}

} // namespace
} // namespace tutotest
