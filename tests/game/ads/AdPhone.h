#pragma once
// One phone whose native extensions are the desktop stand-ins: the ads start as the application
// starts them, and the version check's ad settings arrive as the server would send them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game.h"
#include "engine/native/AdNetworkStandIn.h"
#include "engine/native/StandIns.h"
#include "engine/native/VideoAdServiceStandIn.h"
#include "extensions/ContactMgr.h"
#include "manager/AdMgr.h"
#include "rozev/ZoZIRUVE.h"
#include "tests/support/GameHarness.h"

namespace adstest {

inline eng::StandInConfig standInConfig(bool adFill = true, bool videoFill = true) {
    eng::StandInConfig c;
    c.defaults.latency = 0.1;
    c.perId[vn::ZoZIRUVE::EXTENSION_ID].fill = adFill;
    c.perId[vn::ZoZIRUVE::EXTENSION_ID].latency = 0.1;
    c.perId["service.video"].fill = videoFill;
    c.perId["service.video"].latency = 0.1;
    return c;
}

struct AdPhone : test::GameHarness {
    explicit AdPhone(eng::StandInConfig config = standInConfig(), const std::string& platform = "android") {
        settings().platform = platform;
        useStandIns(std::move(config));
        game = &makeGame();
    }
    // The start-up's preload, then the version check's settings; the loads have their time.
    void start(const eng::Json& settings = eng::Json::object()) {
        ads().preLoad();
        ads().init(settings, nullptr, game);
        advance(0.5);
    }
    vn::AdMgr& ads() { return vn::AdMgr::getInstance(); }
    std::shared_ptr<eng::AdNetworkStandIn> network() { return standIn<eng::AdNetworkStandIn>(vn::ZoZIRUVE::EXTENSION_ID); }
    std::shared_ptr<eng::VideoAdServiceStandIn> unity() { return standIn<eng::VideoAdServiceStandIn>("service.video"); }
    // How often a function of an extension was called.
    size_t calls(const std::string& extension, const std::string& function) const {
        const auto fns = extensions.functionsCalled(extension);
        return static_cast<size_t>(std::count(fns.begin(), fns.end(), function));
    }
    bool act(const std::string& extension, const std::string& action) {
        const bool done = eng::actOnStandIn(extensions, extension, action);
        advance(0.05);
        return done;
    }

    vn::Game* game = nullptr;
};

} // namespace adstest
