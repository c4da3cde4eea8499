#pragma once
// A headless application with the platform services on a given folder, wired into the game's
// links as the executable wires them. asHeadlessRun: also as `vuvidu --headless` runs, every
// request sent in a frame answered by the next (so that runs repeat exactly) and the renderer
// linked; the shell flows that count frames to a reply leave it off.
#include <filesystem>
#include <memory>
#include <string>

#include "AppLinks.h"
#include "engine/app/Application.h"
#include "engine/app/DeviceBridge.h"
#include "engine/services/Services.h"

namespace test {

struct HeadlessApp {
    explicit HeadlessApp(const std::filesystem::path& dataDir, eng::AppConfig config = {},
                         eng::DeviceSettings device = {}, bool asHeadlessRun = false) {
        app = std::make_unique<eng::Application>();
        config.headless = true;
        if (!app->start(config, nullptr)) return;
        eng::ServicesConfig sc;
        sc.dataDir = dataDir;
        sc.syncWrites = false;
        sc.device = device;
        sc.device.headless = true;
        // Full-screen ads close by themselves, as in the executable's headless runs.
        sc.standIns.defaults.autoFinish = 2;
        platform = std::make_unique<eng::Services>(sc);
        eng::connectDevice(*app, platform->device());
        app->addFrameHook([p = platform.get(), asHeadlessRun](double dt) {
            for (int i = 0; asHeadlessRun && i < 2000 && p->http().inFlight() > 0; ++i) {
                p->http().wait(5);
                p->http().poll();
            }
            p->poll(dt);
        });
        vn::AppLinks& links = vn::AppLinks::getInstance();
        links.app = app.get();
        links.stage = &app->stage();
        links.attach(*platform);
        links.assetDir = VN_ASSET_DIR;
        if (asHeadlessRun) links.renderer = &app->renderer();
    }
    bool ok() const { return app->started() && platform; }
    std::string error() const { return app->error(); }

    // The application goes first, before the device it is wired to.
    std::unique_ptr<eng::Services> platform;
    std::unique_ptr<eng::Application> app;
};

} // namespace test
