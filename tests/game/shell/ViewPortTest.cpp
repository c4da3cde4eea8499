// A phone screen in a headless application: the logical stage width, the safe width and the
// logo the screen's ratio picks, and what each column of pixels shows once the title is up: the
// game, the side masks, or nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/HeadlessApp.h"
#include "Game.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/TempDir.h"
#include "engine/anim/Juggler.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/display/Stage.h"
#include "net/ConnectMgr.h"

namespace shelltest {
namespace {

// 'n': nothing drawn (black), 'm': only the masks' dark wood, 'g': anything else.
char columnKind(const eng::Bitmap& shot, int x) {
    bool black = true, wood = true;
    for (int y = 0; y < shot.height; ++y) {
        const uint8_t* p = shot.at(x, y);
        const int r = p[0], g = p[1], b = p[2];
        if (r > 2 || g > 2 || b > 2) black = false;
        if (!(r <= 0x58 && r > g && g > b && r - b >= 10)) wood = false;
    }
    return black ? 'n' : wood ? 'm' : 'g';
}

// Runs of equal kinds, as "m0-25 g26-601 ...".
std::string columnRuns(const eng::Bitmap& shot) {
    std::string out;
    int start = 0;
    for (int x = 1; x <= shot.width; ++x) {
        if (x < shot.width && columnKind(shot, x) == columnKind(shot, start)) continue;
        if (!out.empty()) out += ' ';
        out += columnKind(shot, start) + std::to_string(start) + "-" + std::to_string(x - 1);
        start = x;
    }
    return out;
}

struct ScreenCase {
    const char* platform;
    int w, h;
    double stageW;
    int safe;
    const char* logo;
    const char* columns;
};

class ViewPort : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ViewPort, StageAndMasksFitTheScreen) {
    const ScreenCase& c = GetParam();
    eng::Juggler::main().purge();
    vn::GameContext context;
    test::TempDir dir;
    eng::AppConfig config;
    config.windowWidth = c.w;
    config.windowHeight = c.h;
    eng::DeviceSettings device;
    device.platform = c.platform;
    test::HeadlessApp shell(dir.path(), config, device);
    ASSERT_TRUE(shell.ok()) << shell.error();
    auto& app = shell.app;
    auto& platform = shell.platform;
    // Nothing listens there: the version check fails on loopback and the title stays.
    vn::ConnectMgr::getInstance().setSettings({"http://127.0.0.1:1", "http://127.0.0.1:1"});

    auto main = std::make_unique<vn::Main>();
    main->onAddedToStage();
    EXPECT_EQ(main->logoName(), c.logo);
    eng::HeadlessRunner run(*app);
    run.runFrames(120);
    ASSERT_NE(main->game(), nullptr);
    EXPECT_EQ(vn::Main::PLATFORM(), c.platform);
    EXPECT_EQ(main->stageWidth(), c.stageW);
    EXPECT_EQ(app->stage().stageWidth(), c.stageW);
    EXPECT_EQ(vn::Main::SAFE_WIDTH(), c.safe);
    EXPECT_EQ(app->stage().viewportShift(), c.safe);
    const auto shot = app->captureStage();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, c.w);
    EXPECT_EQ(columnRuns(*shot), c.columns);

    main.reset();
    app.reset();
    platform.reset();
    eng::Juggler::main().purge();
}

// The game is 480 points wide; on the wider iOS stages it sits SAFE_WIDTH pixels in and the
// masks fill both sides from top to bottom. Android letterboxes the 480-point stage instead.
INSTANTIATE_TEST_SUITE_P(
    Screens, ViewPort,
    ::testing::Values(ScreenCase{"ios", 640, 960, 532, 26, "logo32", "m0-25 g26-601 m602-639"},
                      ScreenCase{"ios", 640, 1136, 480, 0, "logo169", "g0-639"},
                      ScreenCase{"ios", 768, 1024, 600, 60, "logo43", "m0-59 g60-673 m674-767"},
                      ScreenCase{"android", 640, 960, 480, 0, "logo", "n0-31 g32-607 n608-639"}),
    [](const auto& p) { return std::string(p.param.platform) + std::to_string(p.param.w) + "x" + std::to_string(p.param.h); });

} // namespace
} // namespace shelltest
