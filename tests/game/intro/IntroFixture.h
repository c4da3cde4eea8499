#pragma once
// The title screen end to end: a fresh game context on a bare stage with storage in a temp
// folder, the real HTTP client and the real embedded server on loopback, time in fixed 1/60 s
// frames. restart() ends the run and starts another on the same device and files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppLinks.h"
#include "Game.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/TempDir.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Stage.h"
#include "engine/native/TextInputField.h"
#include "engine/input/TouchEvent.h"
#include "engine/net/HttpClient.h"
#include "engine/sound/SoundSystem.h"
#include "engine/storage/Storage.h"
#include "net/ConnectMgr.h"
#include "screens/Intro.h"
#include "server/Server.h"

namespace introtest {

constexpr double kFrame = 1.0 / 60.0;

class IntroFixture : public ::testing::Test {
protected:
    // Between runs the run settings are the device's: the fixture's own context holds them.
    vn::GameContext device_;

    IntroFixture() {
        device_.settings().adId = "ad-id-1";
        device_.settings().deviceId = "intro-device-1";
    }
    ~IntroFixture() override {
        endRun();
        server_.reset();
    }

    // The embedded server; patch: settings merged over its defaults.
    void startServer(nlohmann::json patch = nullptr) {
        srv::ServerOptions o;
        o.dataDir = (serverDir_.path() / "data").string();
        o.contentDir = (serverDir_.path() / "content").string();
        o.settingsPatch = std::move(patch);
        server_ = std::make_unique<srv::Server>(std::move(o));
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;
        gameUrl_ = server_->gameUrl();
        portalUrl_ = server_->portalUrl();
    }
    // Addresses where nothing listens: a port the server held and gave up.
    void serverDown() {
        startServer();
        stopServer();
    }
    void stopServer() { server_.reset(); }

    // A run of the game from the title screen: the host on the stage, the title shown, the
    // version check sent as the application sends it after its logo.
    vn::Game& startRun() {
        eng::Juggler::main().purge();
        // A new run on the same device: it starts from the values the last one had.
        context_ = std::make_unique<vn::GameContext>();
        context_->settings() = device_.settings();
        stage_ = std::make_unique<eng::Stage>();
        vn::AppLinks& links = vn::AppLinks::getInstance();
        links.stage = stage_.get();
        links.storage = &storage_;
        links.sound = &sound_;
        links.assetDir = VN_ASSET_DIR;
        links.textInput = &router_;
        vn::ConnectMgr& c = vn::ConnectMgr::getInstance();
        c.setSettings({gameUrl_, portalUrl_});
        c.setHttp(&http_);
        c.setRequestTap([this](const std::string& flag, const eng::Json&) { sent.push_back(flag); });
        game_ = stage_->createRoot(std::make_unique<vn::Game>());
        c.setGame(game_, nullptr, game_->intro(), game_->room());
        game_->init();
        c.chkVersion();
        return *game_;
    }
    void endRun() {
        if (!context_) return;
        vn::ConnectMgr::getInstance().setHttp(nullptr);
        stage_->removeChildren(true);
        eng::DisplayObject::flushDisposed();
        eng::Juggler::main().purge();
        game_ = nullptr;
        stage_.reset();
        device_.settings() = context_->settings();
        context_.reset();
        sent.clear();
    }
    vn::Game& restart() {
        endRun();
        return startRun();
    }
    // The device's local files are gone (a reinstall).
    void wipeFiles() {
        for (const auto& e : std::filesystem::directory_iterator(dir_.path())) std::filesystem::remove_all(e.path());
    }

    // Frames of about `seconds`, with the network's completions between them.
    void advance(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            if (http_.inFlight() > 0) http_.wait(20);
            http_.poll();
            eng::Juggler::main().advanceTime(kFrame);
            sound_.advance(kFrame);
            stage_->advanceTime(kFrame);
        }
    }
    // Frames until the condition holds, for at most `seconds`; whether it held.
    template <class F>
    bool advanceUntil(F cond, double seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (cond()) return true;
            advance(kFrame);
        }
        return cond();
    }

    void tapOn(const eng::DisplayObject& obj) {
        const eng::Rect b = obj.getBounds(nullptr);
        stage_->handleTouch(0, eng::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
        stage_->handleTouch(0, eng::TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2);
    }
    // Typed into the native field that a tap on `where` focuses; a tap elsewhere ends the typing.
    void typeInto(const eng::DisplayObject& where, const std::string& text) {
        tapOn(where);
        router_.typeText(text);
        stage_->handleTouch(0, eng::TouchPhase::Began, 240, 100);
        stage_->handleTouch(0, eng::TouchPhase::Ended, 240, 100);
    }
    // A touch on the background away from every control.
    void touchBackground() {
        stage_->handleTouch(0, eng::TouchPhase::Began, 240, 480);
        stage_->handleTouch(0, eng::TouchPhase::Ended, 240, 480);
    }

    vn::Game& game() { return *game_; }
    vn::Intro& intro() { return *game_->intro(); }
    bool loadingShown() { return game_->loadingArrow()->visible(); }
    eng::Storage& storage() { return storage_; }

    std::vector<std::string> sent;   // flags in the order they were sent

private:
    test::TempDir dir_, serverDir_;
    eng::Storage storage_{dir_.path()};
    eng::SoundSystem sound_;
    eng::HttpClient http_;
    eng::TextInputRouter router_;
    std::unique_ptr<srv::Server> server_;
    std::string gameUrl_ = "http://127.0.0.1:1", portalUrl_ = "http://127.0.0.1:1";
    std::unique_ptr<vn::GameContext> context_;
    std::unique_ptr<eng::Stage> stage_;
    vn::Game* game_ = nullptr;
};

} // namespace introtest
