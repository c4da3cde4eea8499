// The game executable: a window when there is a display, otherwise (or with --headless) a
// headless run that plays a script and saves screenshots.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "AppLinks.h"
#include "EmbeddedServer.h"
#include "Game.h"
#include "HeadlessTour.h"
#include "Main.h"
#include "Product.h"
#include "common/OfferUid.h"
#include "net/ConnectMgr.h"
#include "net/OfferwallCredit.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/app/DeviceBridge.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/Script.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/display/Stage.h"
#include "engine/native/DeviceServicesStandIn.h"
#include "engine/native/ExtensionHost.h"
#include "engine/native/NativeAlert.h"
#include "engine/net/HttpClient.h"
#include "engine/native/ShareOutbox.h"
#include "engine/native/SocialShare.h"
#include "engine/native/StandInOverlay.h"
#include "engine/native/StandIns.h"
#include "engine/services/Services.h"
#include "engine/text/TextField.h"
#include "engine/text/TextFitCheck.h"
#include "gameManager/ScreenshotSaver.h"
#include "objects/NumObjFit.h"
#include "util/PictureCache.h"
#include "util/RunSettings.h"

namespace {

// Exit code of a headless run the game ended before its script did.
constexpr int kQuitBeforeScriptEnd = 3;

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A window-less video driver chosen for the whole environment means the same as no display.
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    if (drv && (std::string(drv) == "dummy" || std::string(drv) == "offscreen")) return false;
    return (x && *x) || (wl && *wl);
}

int runHeadless(eng::Application& app, eng::Services& platform, const eng::AppOptions& opts, const std::string& dataDir,
                const vn::Main& game) {
    eng::ScriptParseResult script;
    const bool builtIn = opts.scriptPath.empty() && !opts.frames;
    if (!opts.scriptPath.empty()) script = eng::loadScript(opts.scriptPath);
    else if (opts.frames) script = eng::parseScript("wait " + std::to_string(*opts.frames) + "\nscreenshot final\n");
    if (!script.ok()) {
        const std::string where = opts.scriptPath.empty() ? "" : opts.scriptPath + ": ";
        std::fprintf(stderr, "vuvidu: %s%s\n", where.c_str(), script.error.c_str());
        return 2;
    }
    const std::string shotDir = opts.screenshotDir.empty() ? dataDir + "/screenshots" : opts.screenshotDir;

    eng::HeadlessRunner runner(app);
    // Every screenshot's stage is looked at for text and digits drawn cut or out of place.
    eng::TextFitCheck fit;
    fit.addRule(&vn::numObjFitProblem);
    fit.setScreenName([&game] { return game.game() ? game.game()->nowScreen() : std::string(); });
    runner.setFitCheck(&fit);
    runner.setServiceHandler([&platform](const eng::ScriptCommand& c) -> std::string {
        if (c.verb == eng::ScriptVerb::Alert) {
            const auto role = c.text == "ok" ? eng::AlertRole::Confirm : eng::AlertRole::Cancel;
            return platform.alerts().answer(role) ? "" : "no alert is shown";
        }
        const auto& ids = eng::standInIds();
        if (std::find(ids.begin(), ids.end(), c.text) == ids.end()) {
            std::string known;
            for (const auto& id : ids) known += (known.empty() ? "" : ", ") + id;
            return "unknown stand-in '" + c.text + "'; the stand-ins are " + known;
        }
        return eng::actOnStandIn(platform.extensions(), c.text, c.text2) ? "" : "the stand-in cannot do that now";
    });
    auto result = builtIn ? HeadlessTour(runner, game).play(shotDir) : runner.run(script.commands, shotDir);
    bool quitAfterScript = false;
    if (result.ok && !result.quit && !opts.scriptPath.empty() && opts.frames) {
        runner.runFrames(*opts.frames);
        quitAfterScript = app.quitRequested();
    }
    for (const auto& r : fit.reports()) std::fprintf(stderr, "%s\n", r.line().c_str());
    if (!result.ok) {
        std::fprintf(stderr, "vuvidu: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("headless run: %d frames\n", runner.framesRun());
    if (!result.screenshots.empty()) {
        std::printf("screenshots saved in %s:\n", shotDir.c_str());
        for (const auto& p : result.screenshots) std::printf("  %s\n", p.c_str());
    }
    // A game that quits on its own is told apart from a script that ran out.
    if (result.quit || quitAfterScript) {
        const std::string where = !opts.scriptPath.empty() ? opts.scriptPath
                                  : builtIn                 ? std::string("the built-in tour")
                                                            : std::string("the --frames run");
        if (quitAfterScript)
            std::fprintf(stderr, "vuvidu: the game quit in the frames after the end of %s\n", where.c_str());
        else
            std::fprintf(stderr, "vuvidu: the game quit at line %d of %s\n", result.quitLine, where.c_str());
        return kQuitBeforeScriptEnd;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Large blocks (pictures, sounds) get pages of their own, so what a closed screen frees goes
    // back to the system; glibc's moving threshold would keep them in the heap after the first free.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const eng::AppProduct product{"vuvidu", vn::Product::NAME, vn::Product::DATA_FOLDER, vn::Product::LANGUAGES};
    const auto parsed = eng::parseAppOptions(args, product);
    if (!parsed.ok()) {
        std::fprintf(stderr, "vuvidu: %s\nTry 'vuvidu --help'.\n", parsed.error.c_str());
        return 2;
    }
    const eng::AppOptions& opts = parsed.options;
    if (opts.help) {
        std::fputs(eng::appUsage(product).c_str(), stdout);
        return 0;
    }

    if (!opts.photoPath.empty()) {
        std::error_code photoEc;
        if (!std::filesystem::is_regular_file(opts.photoPath, photoEc) &&
            !std::filesystem::is_directory(opts.photoPath, photoEc)) {
            std::fprintf(stderr, "vuvidu: --photo: no such picture or folder '%s'\n", opts.photoPath.c_str());
            return 2;
        }
    }
    const std::string dataDir = opts.dataDir.empty() ? eng::defaultDataDir(vn::Product::DATA_FOLDER) : opts.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) eng::logWarn("cannot create the data folder " + dataDir + ": " + ec.message());

    bool headless = opts.headless || !hasDisplay();
    if (!opts.headless && headless) std::printf("no display found: running headless\n");
    // Headless runs repeat exactly: a fixed seed unless one is given.
    const auto seedRandom = [&opts](bool fixed) {
        if (opts.seed) eng::Random::global().reseed(*opts.seed);
        else if (fixed) eng::Random::global() = eng::Random();
        else eng::Random::global().reseed(static_cast<uint64_t>(eng::wallMillis()));
    };

    auto app = std::make_unique<eng::Application>();
    eng::AppConfig config;
    config.headless = headless;
    config.title = vn::Product::NAME;
    config.windowWidth = opts.screenWidth;
    config.windowHeight = opts.screenHeight;
    seedRandom(headless);
    if (!app->start(config, nullptr)) {
        if (headless) {
            std::fprintf(stderr, "vuvidu: %s\n", app->error().c_str());
            return 1;
        }
        std::printf("cannot open a window (%s): running headless\n", app->error().c_str());
        app = std::make_unique<eng::Application>();
        config.headless = headless = true;
        seedRandom(true);
        if (!app->start(config, nullptr)) {
            std::fprintf(stderr, "vuvidu: %s\n", app->error().c_str());
            return 1;
        }
    }

    eng::ServicesConfig services;
    services.dataDir = dataDir;
    services.syncWrites = !headless;
    services.device.headless = headless;
    if (!opts.platform.empty()) services.device.platform = opts.platform;
    // The language stands in for a device locale that gives it.
    if (opts.lang == "ko") services.device.locale = "ko_KR";
    else if (opts.lang == "ja") services.device.locale = "ja_JP";
    else if (opts.lang == "en") services.device.locale = "en_US";
    services.urls.launch = !headless;
    services.urls.storeAddress = vn::Product::STORE_ADDRESS;
    services.externalFolders.emplace_back(vn::ScreenshotSaver::SAVE_FOLDER,
                                          std::filesystem::path(dataDir) / "external" / "VUVIDU_NUPA");
    services.externalFolders.emplace_back(vn::PictureCache::EXTERNAL_ROOT,
                                          std::filesystem::path(dataDir) / "external" / "dazudiruz_cache");
    services.photos.albumFolder = std::filesystem::path(dataDir) / "album";
    services.photos.pickSource = opts.photoPath;
    // The offerwall services know the player by an id derived from the customer number, and credit
    // the game server under it; where to is known once the embedded server runs.
    services.standIns.deriveUser = [](const std::string& custno) { return vn::wire::offerUid(custno); };
    // Headless runs have nobody to close a full-screen ad: it closes by itself after 2 s.
    if (headless) services.standIns.defaults.autoFinish = 2;
    auto creditTo = std::make_shared<vn::OfferwallCreditSettings>();
    services.offerwallCredit = [creditTo](eng::HttpClient& http) -> eng::StandInConfig::Credit {
        return [&http, creditTo](const std::string& network, const std::string& uid, int64_t rubies) {
            vn::offerwallCreditHook(http, *creditTo, network)(uid, rubies);
        };
    };
    eng::Services platform(services);
    eng::connectDevice(*app, platform.device());
    app->addFrameHook([&platform, headless](double dt) {
        // Headless runs repeat exactly: every request sent in one frame is answered by the next.
        if (headless) {
            eng::HttpClient& http = platform.http();
            for (int i = 0; i < 2000 && http.inFlight() > 0; ++i) {
                http.wait(5);
                http.poll();
            }
        }
        platform.poll(dt);
    });
    // Typed text reaches the native field that has the focus; the platform's keyboard is up meanwhile.
    platform.textInput().onTextInputActive = [&app, &platform](bool on, eng::Rect) {
        if (!app) return;   // the application is going away
        if (!on) {
            app->setTextInputHandler(nullptr);
            app->setTextKeyHandler(nullptr);
            return;
        }
        app->setTextInputHandler([&platform](const std::string& text) { platform.textInput().typeText(text); });
        app->setTextKeyHandler([&platform](eng::Application::TextKey key) {
            if (key == eng::Application::TextKey::Backspace) platform.textInput().backspace();
            else platform.textInput().enter();
        });
    };

    // Outside services as desktop stand-ins: screenshots land in a mapped external folder, shares
    // in an outbox folder, and what the device would show (toasts, ads) in an overlay on top.
    auto outbox = std::make_shared<eng::ShareOutbox>(std::filesystem::path(dataDir) / "outbox");
    if (auto ds = std::dynamic_pointer_cast<eng::DeviceServicesStandIn>(
            platform.extensions().createContext(eng::DeviceServicesStandIn::kId))) {
        ds->outbox = outbox;
        ds->folders = &platform.external();
    }
    eng::SocialShare social;
    social.setOutbox(outbox);
    auto* standIns = app->stage().addChild(std::make_unique<eng::StandInOverlay>(
        platform.extensions(), app->stage().stageWidth(), app->stage().stageHeight(),
        [](const std::string& text, const eng::LabelStyle& st) -> std::unique_ptr<eng::DisplayObject> {
            auto t = std::make_unique<eng::TextField>(st.width, st.height, text, st.font, static_cast<int>(st.size),
                                                      st.color, st.bold);
            t->setAutoScale(true);
            return t;
        }));
    // A phone's banner fills the band the game keeps for it (44 or 64 points).
    standIns->bannerHeightOf = [] { return static_cast<double>(vn::RunSettings::current().adMaskY); };

    // The game's own server unless remote ones are named; the game reaches it over loopback only.
    // It starts beside the logo and is waited for once the logo is drawn, before any frame that could
    // send a request.
    EmbeddedServer servers;
    servers.begin(opts.serverUrl, opts.portalUrl, (std::filesystem::path(dataDir) / "server").string(),
                  std::string(VN_ASSET_DIR) + "/contest");
    app->setFirstFrameHandler([&servers, creditTo] {
        std::string serverError;
        if (!servers.finish(&serverError)) {
            eng::logWarn("the embedded game server did not start: " + serverError);
        } else if (servers.embedded()) {
            eng::logInfo("embedded game server " + servers.gameUrl() + ", portal " + servers.portalUrl());
            *creditTo = {servers.creditUrl(), servers.creditKey()};
        }
        const auto trimmed = [](std::string url) {
            while (!url.empty() && url.back() == '/') url.pop_back();
            return url;
        };
        vn::ConnectMgr::getInstance().setSettings({trimmed(servers.gameUrl()), trimmed(servers.portalUrl())});
    });

    vn::AppLinks& links = vn::AppLinks::getInstance();
    links.app = app.get();
    links.stage = &app->stage();
    links.attach(platform);
    links.assetDir = VN_ASSET_DIR;
    links.renderer = &app->renderer();
    links.social = &social;
    auto entry = std::make_unique<vn::Main>();
    entry->onAddedToStage();

    const int code = headless ? runHeadless(*app, platform, opts, dataDir, *entry) : app->run();
    entry.reset();
    app.reset();   // before the device it is wired to
    return code;
}
