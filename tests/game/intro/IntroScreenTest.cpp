// The title screen's own behaviour: what every visit starts with, the sound toggles, the reset
// flag left by a logout, the pulse's speed, the Code button and the display animals.
#include "gameManager/RoomMgr.h"
#include "gameManager/SaveMgr.h"
#include "manager/SoundMgr.h"
#include "objects/ani/VuviduAni.h"
#include "tests/game/intro/IntroFixture.h"
#include "ui/PopBase.h"
#include "GameContext.h"

using namespace introtest;

namespace {

class IntroScreenTest : public IntroFixture {
protected:
    ~IntroScreenTest() override { vn::GameContext::current().settings().frameRate = 60; }
};

TEST_F(IntroScreenTest, EveryVisitStartsWithHiddenControlsAndASecondsWait) {
    startServer();
    startRun();
    advance(0.4);
    EXPECT_GT(intro().titleImage()->alpha(), 0.0);   // fading in over 0.8 s
    EXPECT_LT(intro().titleImage()->alpha(), 1.0);
    // The account check has answered long before the first poll.
    advance(0.5);
    EXPECT_TRUE(vn::SaveMgr::getInstance().getTempUser().has_value());
    for (auto* b : {intro().newGameButton(), intro().continueButton(), intro().codeButton()}) EXPECT_FALSE(b->visible());
    advance(0.2);
    EXPECT_TRUE(intro().newGameButton()->visible());
    EXPECT_TRUE(intro().codeButton()->visible());
    EXPECT_EQ(intro().versionText()->text(), "Ver. ULO1");
}

TEST_F(IntroScreenTest, SoundTogglesFlipAndTheSecondTapRestoresTheFirstState) {
    startServer();
    vn::GameContext::current().settings().lang = "ja";
    startRun();
    // The loading indicator's dim layer takes every touch until the account check is answered.
    ASSERT_TRUE(advanceUntil([&] { return !loadingShown(); }));
    vn::SoundMgr& sound = vn::SoundMgr::getInstance();
    const int music = sound.mVolume(), effects = sound.sVolume();
    ASSERT_EQ(music, 1);
    EXPECT_EQ(intro().musicButton()->upTexture().name(), "musicBtn0004");   // Japanese, on
    tapOn(*intro().musicButton());
    EXPECT_EQ(sound.mVolume(), 0);
    EXPECT_EQ(intro().musicButton()->upTexture().name(), "musicBtn0005");
    ASSERT_TRUE(vn::SaveMgr::getInstance().loadOptionLocal());
    EXPECT_EQ(vn::SaveMgr::getInstance().loadOptionLocal()->music, 0);
    tapOn(*intro().musicButton());
    EXPECT_EQ(sound.mVolume(), music);
    EXPECT_EQ(vn::SaveMgr::getInstance().loadOptionLocal()->music, music);
    tapOn(*intro().effectsButton());
    EXPECT_EQ(sound.sVolume(), effects == 1 ? 0 : 1);
    EXPECT_EQ(intro().effectsButton()->upTexture().name(), "effBtn0005");
}

// After a logout the stored account must not survive into the title screen's visit.
TEST_F(IntroScreenTest, ResetFlagWipesAgainAndAsksTheServer) {
    startServer();
    startRun();
    advance(1.5);
    vn::SaveMgr& save = vn::SaveMgr::getInstance();
    // What a logout leaves: the number forgotten, the flag set, a purse file written meanwhile.
    save.setCustno(std::string("LEFT-BEHIND"));
    save.saveCustnoLocal();
    save.resetCustnoLocal();
    ASSERT_TRUE(save.getResetFlag());
    storage().writeRecord(vn::SaveMgr::USERDATA_FILE, {{"gold", 5}, {"feed", 5}});
    sent.clear();
    game().intro()->disposeTemporarily();
    intro().initialize();
    advance(1.05);
    EXPECT_FALSE(save.getResetFlag());
    EXPECT_FALSE(storage().exists(vn::SaveMgr::USERDATA_FILE));
    EXPECT_FALSE(storage().exists(vn::SaveMgr::CUSTNO_FILE));
    EXPECT_EQ(sent, std::vector<std::string>{"chk_user_db"});
    ASSERT_TRUE(advanceUntil([&] { return intro().newGameButton()->visible(); }, 2));
    EXPECT_FALSE(intro().waitingForTouch());
}

TEST_F(IntroScreenTest, PulseRunsAtSixRadiansASecondAtAnyFrameRate) {
    startServer();
    for (double rate : {30.0, 60.0}) {
        SCOPED_TRACE(rate);
        vn::GameContext::current().settings().frameRate = rate;
        restart();
        vn::SaveMgr::getInstance().setCustno(std::string("STORED"));
        advance(1.1);
        ASSERT_TRUE(intro().waitingForTouch());
        EXPECT_DOUBLE_EQ(intro().pulseStep() * rate, 6.0);
    }
}

TEST_F(IntroScreenTest, CodeButtonOpensTheDataCodePopup) {
    startServer();
    startRun();
    ASSERT_TRUE(advanceUntil([&] { return intro().codeButton()->visible(); }));
    vn::PopBase* code = game().getCustomPopup("data_code");
    ASSERT_NE(code, nullptr);
    EXPECT_FALSE(code->visible());
    tapOn(*intro().codeButton());
    EXPECT_EQ(intro().dataCodeOpens(), 1);
    EXPECT_TRUE(code->visible());
}

TEST_F(IntroScreenTest, DisplayAnimalsWanderInTheTitleAreaUntilTheScreenIsLeft) {
    startServer();
    startRun();
    vn::RoomMgr& room = vn::RoomMgr::getInstance();
    ASSERT_EQ(room.introActors().size(), 4u);
    int small = 0;
    for (const vn::VuviduAni* a : room.introActors()) {
        small += a->isMini();
        EXPECT_FALSE(a->touchable());
        EXPECT_EQ(a->getVuviduData(), nullptr);
    }
    EXPECT_EQ(small, 1);
    std::vector<eng::Point> start;
    for (const vn::VuviduAni* a : room.introActors()) start.push_back({a->x(), a->y()});
    // Each stands for up to six seconds between walks and poses; within a minute all have walked.
    advance(60);
    ASSERT_EQ(room.introActors().size(), 4u);
    for (size_t i = 0; i < start.size(); ++i) {
        const vn::VuviduAni* a = room.introActors()[i];
        EXPECT_GE(a->x(), 40 - 2.5);
        EXPECT_LE(a->x(), 440 + 2.5);
        EXPECT_GE(a->y(), 410 - 2.5);
        EXPECT_LE(a->y(), 580 + 2.5);
        EXPECT_TRUE(a->x() != start[i].x || a->y() != start[i].y) << i;
    }
    intro().disposeTemporarily();
    EXPECT_TRUE(room.introActors().empty());
    EXPECT_FALSE(room.introRunning());
}

} // namespace
