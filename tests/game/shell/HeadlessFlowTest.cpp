// The real start-up in a headless application with the platform services, driven by taps:
// logo, title, room, contest and back, with the screenshots of a headless run.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ShellGame.h"
#include "Game.h"
#include "Main.h"
#include "engine/app/Application.h"
#include "engine/app/DeviceBridge.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/display/Stage.h"
#include "engine/services/Services.h"
#include "net/ConnectMgr.h"
#include "screens/InContest.h"
#include "screens/InGame.h"
#include "screens/Intro.h"
#include "ui/InterLoading.h"
#include "ui/PopContest.h"
#include "ui/PopAttend.h"
#include "ui/PopBase.h"
#include "ui/PopNewGame.h"
#include "ui/PopImgNotice.h"
#include "ui/PopMsg.h"
#include "ui/PopProfile.h"

namespace shelltest {
namespace {

TEST(HeadlessFlow, LogoTitleRoomContestAndBackByTaps) {
    // The game's own server on loopback, as the executable starts it; this player starts in the
    // room past the guided tutorial.
    ShellGame game;
    ASSERT_TRUE(game.ok()) << game.error;
    auto& app = game.shell.app;
    auto& platform = game.shell.platform;
    auto& main = game.main;
    const auto& dir = game.dir;
    vn::ConnectMgr& connect = vn::ConnectMgr::getInstance();
    eng::HeadlessRunner run(*app);
    const auto shots = dir.path() / "shots";
    std::filesystem::create_directories(shots);

    run.runFrames(6);
    EXPECT_TRUE(main->logoShown());
    EXPECT_TRUE(run.screenshot((shots / "logo.png").string()));
    run.runFrames(80);
    // The version check and the account check that follows it answer before the title is tapped.
    for (int i = 0; i < 2000 && (connect.versionChecks() == 0 || connect.pending() > 0); ++i) {
        platform->http().wait(5);
        run.runFrames(1);
    }
    EXPECT_EQ(connect.versionChecks(), 1);
    EXPECT_EQ(connect.pending(), 0u);
    ASSERT_NE(main->game(), nullptr);
    vn::Game& g = *main->game();
    EXPECT_FALSE(main->logoShown());
    EXPECT_EQ(g.nowScreen(), "Intro");

    // A fresh device: New game, the profile form, and the new account's game info to the room.
    run.runFrames(90);
    vn::Intro& intro = *g.intro();
    ASSERT_NE(intro.newGameButton(), nullptr);
    ASSERT_TRUE(intro.newGameButton()->visible());
    EXPECT_TRUE(run.screenshot((shots / "title.png").string()));
    run.tap(240, intro.newGameButton()->y() + intro.newGameButton()->height() / 2);
    run.runFrames(30);
    vn::PopProfile& form = *intro.popProfile();
    ASSERT_TRUE(form.visible());
    const auto centre = [](const eng::DisplayObject& o) {
        const eng::Rect b = o.getBounds(nullptr);
        return std::pair{b.x + b.width / 2, b.y + b.height / 2};
    };
    auto [nx, ny] = centre(*form.nickButton());
    run.tap(nx, ny);
    platform->textInput().typeText("Nupa");
    run.tap(240, 100);   // the field loses the focus
    run.runFrames(2);
    auto [cx, cy] = centre(*form.confirmButton());
    run.tap(cx, cy);
    for (int i = 0; i < 2000 && connect.pending() == 0; ++i) run.runFrames(1);
    for (int i = 0; i < 2000 && connect.pending() > 0; ++i) {
        platform->http().wait(5);
        run.runFrames(1);
    }
    run.runFrames(250);   // the ad wait, then the change's cover
    EXPECT_TRUE(run.screenshot((shots / "cover.png").string()));
    run.runFrames(100);
    EXPECT_EQ(g.nowScreen(), "Game");
    EXPECT_TRUE(g.room()->visible());
    // The first entry's check-in and new-games popups lie over the room.
    for (vn::PopBase* p : {static_cast<vn::PopBase*>(g.popAttend()), static_cast<vn::PopBase*>(g.popNewGame())})
        if (p->visible()) p->hide();
    // Under them the image notice of the default settings.
    ASSERT_TRUE(g.popImgNotice()->visible());
    g.popImgNotice()->hide();
    EXPECT_FALSE(g.popImgNotice()->visible());

    run.tap(60, 663);   // the room's contest button opens the entry
    run.runFrames(30);
    ASSERT_NE(g.popContest(), nullptr);
    EXPECT_TRUE(g.popContest()->visible());
    g.popContest()->hide(false);
    // A contest without an entry (a new player has no animal to enter): nothing to play, so the
    // player is back in the room with a message. A change away from the contest may first show
    // an interstitial, which closes in 2 s.
    const auto arrive = [&](const char* screen) {
        for (int i = 0; i < 400 && (g.nowScreen() != screen || g.changing() || g.cover()->visible()); ++i) run.runFrames(1);
        return g.nowScreen();
    };
    vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {"gameToContest", true}, true);
    g.room()->dispatchEvent(nav);
    for (int i = 0; i < 600 && g.contest()->drawCount() == 0; ++i) run.runFrames(1);
    EXPECT_EQ(arrive("Game"), "Game");
    EXPECT_EQ(g.contest()->drawCount(), 1);
    EXPECT_EQ(vn::PopMsg::getInstance().type(), "network_err_continue");
    run.tap(240, 480);   // its OK
    run.runFrames(30);
    EXPECT_FALSE(vn::PopMsg::getInstance().visible());

    vn::PopMsg::getInstance().init("network_err_intro");
    run.runFrames(30);
    EXPECT_TRUE(run.screenshot((shots / "message.png").string()));
    run.tap(240, 480);   // its OK leaves the room for the title
    EXPECT_EQ(arrive("Intro"), "Intro");
    // Back on the title with the account stored: touch to start.
    run.runFrames(90);
    EXPECT_TRUE(intro.waitingForTouch());
    for (const char* f : {"logo.png", "title.png", "cover.png", "message.png"})
        EXPECT_GT(std::filesystem::file_size(shots / f), 1000u) << f;

}

} // namespace
} // namespace shelltest
