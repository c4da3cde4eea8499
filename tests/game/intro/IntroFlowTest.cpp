// The account's life cycle through the title screen against the embedded server: a new player,
// a returning one, a device whose files were wiped, an application that is too old and a server
// that does not answer.
#include "gameManager/SaveMgr.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"
#include "screens/InGame.h"
#include "tests/game/intro/IntroFixture.h"
#include "ui/PopMsg.h"
#include "ui/PopProfile.h"
#include "GameContext.h"

using namespace introtest;

namespace {

class IntroFlowTest : public IntroFixture {
protected:
    // From a fresh device to the room through New game; the new customer number.
    std::string newPlayer() {
        vn::Game& g = startRun();
        EXPECT_TRUE(advanceUntil([&] { return intro().newGameButton()->visible(); }));
        EXPECT_FALSE(intro().continueButton()->visible());
        EXPECT_TRUE(intro().codeButton()->visible());
        tapOn(*intro().newGameButton());
        vn::PopProfile& form = *intro().popProfile();
        EXPECT_TRUE(form.visible());
        advance(0.4);
        typeInto(*form.nickButton(), "Nupa");
        tapOn(*form.confirmButton());
        EXPECT_TRUE(advanceUntil([&] { return g.nowScreen() == "Game"; }));
        return vn::SaveMgr::getInstance().getCustno().value_or("");
    }
};

TEST_F(IntroFlowTest, NewPlayerCreatesTheAccountAndEntersTheRoom) {
    startServer();
    const std::string custno = newPlayer();
    EXPECT_GE(custno.size(), 22u);
    // The room's first entry of the run asks for offerwall rubies and the check-in.
    EXPECT_EQ(sent, (std::vector<std::string>{"verchk", "chk_user_db", "new_user_db", "gameinfo", "upruby", "attend"}));
    EXPECT_TRUE(storage().exists(vn::SaveMgr::CUSTNO_FILE));
    EXPECT_EQ(intro().goChecks(), vn::Intro::MAX_GO_CHECKS);   // no ad was ever ready
    advance(1.5);
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(game().room()->visible());
    EXPECT_FALSE(intro().isDraw());
}

// Game info that arrives in the room (a second request, a late reply) never leaves it again.
TEST_F(IntroFlowTest, GameInfoInTheRoomChangesNoScreen) {
    startServer();
    newPlayer();
    advance(1.5);
    ASSERT_FALSE(game().changing());
    vn::ConnectMgr::getInstance().getGameInfo();
    // Longer than the longest ad wait: no change starts.
    EXPECT_FALSE(advanceUntil([&] { return game().changing(); }, 6));
    EXPECT_EQ(game().nowScreen(), "Game");
}

TEST_F(IntroFlowTest, ReturningPlayerTouchesToStart) {
    startServer();
    const std::string custno = newPlayer();
    vn::Game& g = restart();
    // The version check loads the stored number; no account check follows.
    ASSERT_TRUE(advanceUntil([&] { return intro().waitingForTouch(); }));
    EXPECT_EQ(vn::SaveMgr::getInstance().getCustno().value_or(""), custno);
    EXPECT_EQ(sent, std::vector<std::string>{"verchk"});
    EXPECT_TRUE(intro().touchImage()->visible());
    EXPECT_FALSE(intro().newGameButton()->visible());
    EXPECT_DOUBLE_EQ(intro().pulseStep(), 6.0 / 60.0);
    advance(0.25);
    EXPECT_NE(intro().touchImage()->scaleX(), 1.0);   // it pulses
    touchBackground();
    EXPECT_TRUE(loadingShown());
    EXPECT_FALSE(intro().touchImage()->visible());
    ASSERT_TRUE(advanceUntil([&] { return g.nowScreen() == "Game"; }));
    EXPECT_EQ(sent, (std::vector<std::string>{"verchk", "gameinfo", "upruby", "attend"}));
}

TEST_F(IntroFlowTest, WipedDeviceIsOfferedContinueAndTakesItsAccountBack) {
    startServer();
    const std::string custno = newPlayer();
    wipeFiles();
    vn::Game& g = restart();
    ASSERT_TRUE(advanceUntil([&] { return intro().continueButton()->visible(); }));
    EXPECT_FALSE(intro().newGameButton()->visible());
    EXPECT_FALSE(intro().waitingForTouch());
    EXPECT_FALSE(storage().exists(vn::SaveMgr::CUSTNO_FILE));
    tapOn(*intro().continueButton());
    ASSERT_TRUE(advanceUntil([&] { return g.nowScreen() == "Game"; }));
    EXPECT_EQ(sent, (std::vector<std::string>{"verchk", "chk_user_db", "continue_user_db_gameinfo", "upruby", "attend"}));
    EXPECT_EQ(vn::SaveMgr::getInstance().getCustno().value_or(""), custno);
    EXPECT_TRUE(storage().exists(vn::SaveMgr::CUSTNO_FILE));

    // Stored again: the next run is a returning player's.
    restart();
    EXPECT_TRUE(advanceUntil([&] { return intro().waitingForTouch(); }));
}

// The wait for an ad before the room: at most five checks a second apart, none with ads off.
TEST_F(IntroFlowTest, RoomEntryWaitsForAnAdAtMostFiveChecks) {
    struct Case {
        const char* name;
        bool adsOn;
        bool preloaded;
        int checks;
    };
    const Case cases[] = {{"no ad ever ready", true, false, 5}, {"an ad preloaded", true, true, 1},
                          {"ads off", false, false, 1}};
    startServer();
    phone().useStandIns();
    newPlayer();
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        vn::GameContext::current().settings().adFlag = tc.adsOn;
        vn::Game& g = restart();
        // The start-up loads the video the title waits for and the interstitial the host shows.
        if (tc.preloaded) vn::AdMgr::getInstance().preLoad();
        ASSERT_TRUE(advanceUntil([&] { return intro().waitingForTouch(); }));
        touchBackground();
        // The game info in: the change comes at the first check that finds the ad ready.
        ASSERT_TRUE(advanceUntil([&] { return intro().goChecks() > 0; }));
        advance(tc.checks == 1 ? 0.1 : 4.1);
        EXPECT_EQ(intro().goChecks(), tc.checks);
        EXPECT_FALSE(loadingShown());
        // The ready ad is the interstitial the host shows before the room; it holds the change.
        EXPECT_EQ(vn::AdMgr::getInstance().interstitialShown(), tc.preloaded);
        EXPECT_EQ(g.hasParkedChange(), tc.preloaded);
        if (!tc.preloaded) {
            EXPECT_TRUE(g.changing() || g.nowScreen() == "Game");
        }
    }
}

TEST_F(IntroFlowTest, TooOldApplicationIsToldToUpdateAndGoesNoFurther) {
    startServer({{"portal", {{"version", 1.3}}}});
    vn::GameContext::current().settings().gameVersion = 1.22;
    startRun();
    ASSERT_TRUE(advanceUntil([] { return vn::PopMsg::getInstance().type() == "ver_err"; }));
    // Of the reply only the store addresses are kept: no ad settings.
    EXPECT_FALSE(vn::HouseAdMgr::getInstance().initialised());
    EXPECT_FALSE(vn::ConnectMgr::getInstance().getIosUrl().empty());
    advance(2);
    // No account check, no start control: the poll keeps waiting behind the message.
    EXPECT_EQ(sent, std::vector<std::string>{"verchk"});
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(intro().newGameButton()->visible());
    EXPECT_FALSE(intro().continueButton()->visible());
    EXPECT_FALSE(intro().waitingForTouch());
}

TEST_F(IntroFlowTest, ServerDownEndsWithTheExitMessage) {
    serverDown();
    startRun();
    ASSERT_TRUE(advanceUntil([] { return vn::PopMsg::getInstance().type() == "network_err_exit"; }));
    EXPECT_FALSE(loadingShown());
    advance(1.5);
    EXPECT_FALSE(intro().newGameButton()->visible());
    EXPECT_FALSE(intro().waitingForTouch());
}

// A stored account whose game info cannot be fetched does not leave the indicator up.
TEST_F(IntroFlowTest, ServerGoneAfterTheTouchShowsTheExitMessage) {
    startServer();
    newPlayer();
    restart();
    ASSERT_TRUE(advanceUntil([&] { return intro().waitingForTouch(); }));
    stopServer();
    touchBackground();
    ASSERT_TRUE(advanceUntil([] { return vn::PopMsg::getInstance().type() == "network_err_exit"; }));
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(intro().goChecks(), 0);
}

} // namespace
