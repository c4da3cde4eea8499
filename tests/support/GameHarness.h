#pragma once
// One phone running the game headless: a game context of its own (the innermost live one while
// it exists), a private storage folder, the silent sound driver, a bare stage, the HTTP client,
// the native text fields and a run clock that moves only with the harness's fixed 1/60 s frames.
// endRun()/startRun() end the run and begin another on the same device and files, from the run
// settings the last one had.
#include <memory>
#include <optional>
#include <string>

#include "Game.h"
#include "GameContext.h"
#include "engine/device/Device.h"
#include "engine/display/Stage.h"
#include "engine/native/ExtensionHost.h"
#include "engine/native/StandIns.h"
#include "engine/native/TextInputField.h"
#include "engine/net/HttpClient.h"
#include "engine/sound/SoundSystem.h"
#include "engine/storage/Storage.h"
#include "tests/engine/TempDir.h"
#include "tests/support/ManualClock.h"

namespace srv {
class Server;
}

namespace vn {
class ConnectMgr;
}

namespace test {

inline constexpr double kFrame = ManualClock::kStep;

// Polls `http` as the frame loop would until `client` waits for nothing (bounded).
void settle(vn::ConnectMgr& client, eng::HttpClient& http);

class GameHarness {
    std::unique_ptr<eng::HttpClient> ownHttp_;   // before `http`, which may name it

public:
    // `sharedHttp`: phones that share one client (and so one settle()) with the test; null: its own.
    explicit GameHarness(eng::HttpClient* sharedHttp = nullptr);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    vn::GameContext& context() { return *context_; }
    vn::RunSettings& settings() { return context_->settings(); }
    // This run's client, whichever context is innermost.
    vn::ConnectMgr& connect();
    // The screen host as the stage's root, with the title screen shown.
    vn::Game& makeGame();
    // The same, with the client reporting to it and its screens.
    vn::Game& makeConnectedGame();
    vn::Game* game() const { return game_; }
    // The host off the stage and the context gone; startRun() links a fresh one to the same device.
    void endRun();
    void startRun();

    // The client's hosts, reached through this phone's HTTP client; kept across runs.
    void connectTo(const std::string& gameUrl, const std::string& portalUrl);
    void connectTo(const srv::Server& server);
    // The same client for URL pictures and content downloads as well.
    void linkHttp();
    // Polls the network as the frame loop would until nothing is in flight (bounded).
    void settle();

    // The native extensions as the desktop stand-ins, linked into this and every later run and
    // polled with the frames (offerwall ids derived as the application derives them).
    void useStandIns(eng::StandInConfig config = {});
    // A stand-in's context, made now if the game has not asked for it yet.
    template <class T>
    std::shared_ptr<T> standIn(std::string_view id) {
        extensions.createContext(id);
        return extensions.standIn<T>(id);
    }

    // Frames of about `seconds`, with the network's completions before each.
    void advance(double seconds);
    // Frames until `at` seconds since the harness began.
    void advanceTo(double at) {
        if (at > elapsed) advance(at - elapsed);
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

    // Closes the check-in and new-games popups that the run's first room entry opens over the
    // room and its popups.
    void closeEntryPopups();

    void tapAt(double x, double y);
    // A tap on the middle of an object, in stage points.
    void tapOn(const eng::DisplayObject& obj);
    // A touch on the background away from every control.
    void touchBackground() { tapAt(240, 480); }
    // Typed into the native field that a tap on `where` focuses; a tap elsewhere ends the typing.
    void typeInto(const eng::DisplayObject& where, const std::string& text);

    TempDir dir;
    eng::Storage storage{dir.path()};
    eng::SoundSystem sound;
    eng::Stage stage;
    eng::TextInputRouter textInput;
    eng::ExtensionHost extensions;
    ManualClock clock;
    std::unique_ptr<eng::Device> device;   // polled with the frames once a test makes one
    double elapsed = 0;                    // seconds of frames so far
    eng::HttpClient& http;

private:
    void linkRun();

    std::optional<vn::GameContext> context_;
    std::optional<vn::RunSettings> carried_;
    uint64_t frames_ = 0;
    vn::Game* game_ = nullptr;
    std::optional<std::pair<std::string, std::string>> hosts_;
    bool linkHttp_ = false;
    bool standIns_ = false;
};

} // namespace test
