#pragma once
// A fresh game context over a bare stage, storage in a temp folder, the silent sound driver and
// the generated assets; time moves in fixed 1/60 s frames.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AppLinks.h"
#include "Game.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/TempDir.h"
#include "engine/anim/Juggler.h"
#include "engine/device/Device.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/sound/SoundSystem.h"
#include "engine/storage/Storage.h"

namespace shelltest {

constexpr double kFrame = 1.0 / 60.0;

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() {
        eng::Juggler::main().purge();
        vn::GameContext::current().settings().lang = "en";
        vn::GameContext::current().settings().platform = vn::Main::ANDROID;
        vn::GameContext::current().settings().debug = false;
        vn::GameContext::current().settings().adFlag = true;
        vn::GameContext::current().settings().adId.clear();
        vn::GameContext::current().settings().deviceId.clear();
        vn::AppLinks& links = vn::AppLinks::getInstance();
        links.stage = &stage;
        links.storage = &storage;
        links.sound = &sound;
        links.assetDir = VN_ASSET_DIR;
    }
    ~ShellFixture() override {
        stage.removeChildren(true);
        eng::DisplayObject::flushDisposed();
        eng::Juggler::main().purge();
    }

    // Advances the clocks frame by frame for about `seconds`.
    void advance(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            eng::Juggler::main().advanceTime(kFrame);
            if (device) device->poll(kFrame);
            sound.advance(kFrame);
            stage.advanceTime(kFrame);
            elapsed += kFrame;
        }
    }
    // Advances until `at` seconds since the fixture began.
    void advanceTo(double at) {
        if (at > elapsed) advance(at - elapsed);
    }

    // The screen host as the stage's root, with the title screen shown.
    vn::Game& makeGame() {
        auto* g = stage.createRoot(std::make_unique<vn::Game>());
        g->init();
        return *g;
    }

    void tapAt(double x, double y) {
        stage.handleTouch(0, eng::TouchPhase::Began, x, y);
        stage.handleTouch(0, eng::TouchPhase::Ended, x, y);
    }
    // A tap on the middle of an object, in stage points.
    void tapOn(const eng::DisplayObject& obj) {
        const eng::Rect b = obj.getBounds(nullptr);
        tapAt(b.x + b.width / 2, b.y + b.height / 2);
    }

    vn::GameContext context;
    test::TempDir dir;
    eng::Storage storage{dir.path()};
    eng::SoundSystem sound;
    eng::Stage stage;
    std::unique_ptr<eng::Device> device;
    double elapsed = 0;
};

} // namespace shelltest
