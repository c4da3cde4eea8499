#pragma once
// The title screen end to end: a fresh phone (the game harness) with storage in a temp folder,
// the real HTTP client and the real embedded server on loopback, time in fixed 1/60 s frames.
// restart() ends the run and starts another on the same device and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game.h"
#include "screens/InGame.h"
#include "Main.h"
#include "net/ConnectMgr.h"
#include "screens/Intro.h"
#include "tests/support/EmbeddedServer.h"
#include "tests/support/GameHarness.h"

namespace introtest {

using test::kFrame;

class IntroFixture : public ::testing::Test {
protected:
    IntroFixture() {
        phone_.settings().adId = "ad-id-1";
        phone_.settings().deviceId = "intro-device-1";
    }

    // The embedded server; patch: settings merged over its defaults.
    void startServer(nlohmann::json patch = nullptr) {
        server_.options().settingsPatch = std::move(patch);
        ASSERT_TRUE(server_.start()) << server_.error();
        gameUrl_ = server_.gameUrl();
        portalUrl_ = server_.portalUrl();
    }
    // Addresses where nothing listens: a port the server held and gave up.
    void serverDown() {
        startServer();
        stopServer();
    }
    void stopServer() {
        server_.stop();
    }

    // A run of the game from the title screen: the host on the stage, the title shown, the
    // version check sent as the application sends it after its logo.
    vn::Game& startRun() {
        phone_.endRun();
        phone_.startRun();
        phone_.connectTo(gameUrl_, portalUrl_);
        vn::ConnectMgr& c = phone_.connect();
        c.setRequestTap([this](const std::string& flag, const eng::Json&) { sent.push_back(flag); });
        game_ = &phone_.makeConnectedGame();
        c.chkVersion();
        return *game_;
    }
    void endRun() {
        phone_.endRun();
        game_ = nullptr;
        sent.clear();
    }
    vn::Game& restart() {
        endRun();
        return startRun();
    }
    // The device's local files are gone (a reinstall).
    void wipeFiles() {
        for (const auto& e : std::filesystem::directory_iterator(phone_.dir.path())) std::filesystem::remove_all(e.path());
    }

    void advance(double seconds) { phone_.advance(seconds); }
    template <class F>
    bool advanceUntil(F cond, double seconds = 10) {
        return phone_.advanceUntil(cond, seconds);
    }
    void tapOn(const eng::DisplayObject& obj) { phone_.tapOn(obj); }
    void typeInto(const eng::DisplayObject& where, const std::string& text) { phone_.typeInto(where, text); }
    void touchBackground() { phone_.touchBackground(); }

    vn::Game& game() { return *game_; }
    vn::Intro& intro() { return *game_->intro(); }
    bool loadingShown() { return game_->loadingArrow()->visible(); }
    eng::Storage& storage() { return phone_.storage; }
    test::GameHarness& phone() { return phone_; }

    std::vector<std::string> sent;   // flags in the order they were sent

private:
    test::EmbeddedServer server_;
    test::GameHarness phone_;   // ends its run before the server stops
    std::string gameUrl_ = "http://127.0.0.1:1", portalUrl_ = "http://127.0.0.1:1";
    vn::Game* game_ = nullptr;
};

} // namespace introtest
