/*
 * Runs the game for a test, frame by frame. The stage, storage, sound and clock outlive a run,
 * while context_ holds what belongs to one run. endRun() saves the settings in carried_ and drops
 * the context, then startRun() builds a new one that linkRun() ties to the same objects.
 * connectTo(), linkHttp() and useStandIns() need a live context, and linkRun() repeats their
 * effect for each later run. advance() moves network, animation and clock together, while settle()
 * polls the network alone.
 */
#include "tests/support/GameHarness.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "AppLinks.h"
#include "common/OfferUid.h"
#include "engine/anim/Juggler.h"
#include "engine/input/TouchEvent.h"
#include "net/ConnectMgr.h"
#include "screens/InGame.h"
#include "screens/Intro.h"
#include "server/Server.h"

namespace test {
namespace {

// The app clock is process-wide: it belongs to the innermost live harness.
std::vector<const eng::Clock*>& clocks() {
    static std::vector<const eng::Clock*> stack;
    return stack;
}

} // namespace

GameHarness::GameHarness(eng::HttpClient* sharedHttp)
    : ownHttp_(sharedHttp ? nullptr : std::make_unique<eng::HttpClient>()),
      http(sharedHttp ? *sharedHttp : *ownHttp_) {
    // The animation juggler is process-wide too: what an earlier test left goes, what a phone
    // around this one runs stays.
    if (clocks().empty()) eng::Juggler::main().purge();
    clocks().push_back(&clock);
    eng::setAppClock(&clock);
    storage.setSyncWrites(false);
    startRun();
}

GameHarness::~GameHarness() {
    endRun();
    if (ownHttp_) ownHttp_->cancelAll();
    auto& c = clocks();
    // Found by address rather than popped, so harnesses may end in any order; the app clock then
    // goes to the latest one still alive.
    c.erase(std::find(c.begin(), c.end(), &clock));
    eng::setAppClock(c.empty() ? nullptr : c.back());
}

vn::ConnectMgr& GameHarness::connect() { return context_->get<vn::ConnectMgr>(); }

void GameHarness::startRun() {
    if (context_) return;
    context_.emplace();
    if (carried_) context_->settings() = *carried_;
    linkRun();
}

// The stage is emptied, disposed objects flushed and the juggler purged while the context still
// exists, and the settings are copied out before reset() destroys them. A second call does
// nothing.
void GameHarness::endRun() {
    if (!context_) return;
    if (context_->has<vn::ConnectMgr>()) connect().setHttp(nullptr);
    stage.removeChildren(true);
    eng::DisplayObject::flushDisposed();
    eng::Juggler::main().purge();
    game_ = nullptr;
    carried_ = context_->settings();
    context_.reset();
}

void GameHarness::linkRun() {
    vn::AppLinks& links = context_->get<vn::AppLinks>();
    links.stage = &stage;
    links.storage = &storage;
    links.sound = &sound;
    links.textInput = &textInput;
    // Null during the constructor's own run, so a device made afterwards reaches the links here at
    // the next startRun().
    links.device = device.get();
    links.assetDir = VN_ASSET_DIR;
    if (standIns_) links.extensions = &extensions;
    // A copy: connectTo replaces hosts_ while it reads the addresses.
    if (hosts_) {
        const auto hosts = *hosts_;
        connectTo(hosts.first, hosts.second);
    }
    if (linkHttp_) linkHttp();
}

void GameHarness::useStandIns(eng::StandInConfig config) {
    if (!config.deriveUser) config.deriveUser = [](const std::string& c) { return vn::wire::offerUid(c); };
    eng::installStandIns(extensions, config);
    standIns_ = true;
    context_->get<vn::AppLinks>().extensions = &extensions;
}

void GameHarness::linkHttp() {
    linkHttp_ = true;
    context_->get<vn::AppLinks>().http = &http;
}

vn::Game& GameHarness::makeGame() {
    game_ = stage.createRoot(std::make_unique<vn::Game>());
    game_->init();
    return *game_;
}

vn::Game& GameHarness::makeConnectedGame() {
    vn::Game& g = makeGame();
    connect().setGame(&g, nullptr, g.intro(), g.room());
    return g;
}

void GameHarness::connectTo(const std::string& gameUrl, const std::string& portalUrl) {
    hosts_.emplace(gameUrl, portalUrl);
    connect().setSettings({gameUrl, portalUrl});
    connect().setHttp(&http);
}

void GameHarness::connectTo(const srv::Server& server) { connectTo(server.gameUrl(), server.portalUrl()); }

// Gives up after 4000 rounds, so a reply that never comes cannot hang the test.
void settle(vn::ConnectMgr& client, eng::HttpClient& http) {
    for (int i = 0; i < 4000 && (client.pending() > 0 || http.inFlight() > 0); ++i) {
        http.wait(5);
        http.poll();
    }
    http.poll();
}

void GameHarness::settle() { test::settle(connect(), http); }

void GameHarness::advance(double seconds) {
    // Rounded to the nearest frame: 0.5 s gives 30 frames, and 0.008 s (0.48 of a frame) gives
    // none.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
        if (http.inFlight() > 0) http.wait(20);
        http.poll();
        eng::Juggler::main().advanceTime(kFrame);
        if (device) device->poll(kFrame);
        if (standIns_) extensions.poll(kFrame);
        sound.advance(kFrame);
        stage.advanceTime(kFrame);
        clock.tick();
        // Multiplied from the frame count instead of summed, so rounding errors do not pile up.
        // The count carries on across runs.
        elapsed = static_cast<double>(++frames_) * kFrame;
    }
}

void GameHarness::tapAt(double x, double y) {
    stage.handleTouch(0, eng::TouchPhase::Began, x, y);
    stage.handleTouch(0, eng::TouchPhase::Ended, x, y);
}

void GameHarness::tapOn(const eng::DisplayObject& obj) {
    const eng::Rect b = obj.getBounds(nullptr);
    tapAt(b.x + b.width / 2, b.y + b.height / 2);
}

void GameHarness::typeInto(const eng::DisplayObject& where, const std::string& text) {
    // The tap comes first because it gives the field the focus that typeText() needs.
    tapOn(where);
    textInput.typeText(text);
    tapAt(240, 100);
}

} // namespace test
