/*
 * Joins a Device to a headless Application with connectDevice and checks the traffic both ways.
 * Window events raised through HeadlessRunner must reach the device's listeners, and requests made
 * on the device must change the application's state. The application is started before the two are
 * connected, and the runner drives it frame by frame afterwards.
 */
#include "engine/app/Application.h"
#include "engine/app/DeviceBridge.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/device/Device.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include "tests/engine/TempDir.h"

namespace {

TEST(DeviceBridge, WindowEventsReachDeviceAndDeviceReachesTheWindow) {
    test::TempDir dir;
    eng::Storage storage(dir.path());
    eng::Device device(storage, eng::DeviceSettings{});
    eng::Application app;
    eng::AppConfig config;
    config.headless = true;
    config.contentScale = 2;
    ASSERT_TRUE(app.start(config, nullptr)) << app.error();
    eng::connectDevice(app, device);
    EXPECT_EQ(device.screenWidth(), 960);
    EXPECT_EQ(device.screenHeight(), 1600);

    std::vector<std::string> calls;
    device.onDeactivate([&] { calls.push_back("deactivate"); });
    device.onActivate([&] { calls.push_back("activate"); });
    bool consume = true;
    device.onBack([&] {
        calls.push_back("back");
        return consume;
    });
    std::string adId = "unset";
    device.requestAdvertisingId([&](const std::string& id) { adId = id; });

    eng::HeadlessRunner run(app);
    run.deactivate();
    // The repeated deactivate must not reach the listener: the expected call list holds a single
    // "deactivate".
    run.deactivate();
    run.activate();
    EXPECT_TRUE(run.back());
    EXPECT_FALSE(app.quitRequested());
    run.runFrames(10);   // the stand-in answers after 0.05 s of frames
    EXPECT_NE(adId, "unset");
    EXPECT_FALSE(adId.empty());
    const std::vector<std::string> want = {"deactivate", "activate", "back"};
    EXPECT_EQ(calls, want);

    device.setKeepAwake(false);
    EXPECT_FALSE(app.keepAwake());
    device.setKeepAwake(true);
    EXPECT_TRUE(app.keepAwake());

    consume = false;   // a press nobody takes gets the platform default
    // The listener still runs, but now returns false, so back() reports the press as not taken and
    // the application is asked to quit.
    EXPECT_FALSE(run.back());
    EXPECT_TRUE(app.quitRequested());
}

TEST(DeviceBridge, DeviceQuitEndsTheRun) {
    test::TempDir dir;
    eng::Storage storage(dir.path());
    eng::Device device(storage, eng::DeviceSettings{});
    eng::Application app;
    eng::AppConfig config;
    config.headless = true;
    ASSERT_TRUE(app.start(config, nullptr)) << app.error();
    eng::connectDevice(app, device);
    eng::HeadlessRunner run(app);
    run.runFrames(2);
    device.quit();
    // Five more frames are requested, yet framesRun() must stay at 2: the quit takes effect before
    // another frame runs.
    run.runFrames(5);
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(run.framesRun(), 2);
}

} // namespace
