#include "engine/native/AdNetworkStandIn.h"
#include "engine/native/DeviceServicesStandIn.h"
#include "engine/native/OfferwallBridgeStandIn.h"
#include "engine/native/StandIns.h"
#include "engine/native/VideoAdServiceStandIn.h"

#include <gtest/gtest.h>

namespace {

struct Rig {
    eng::ExtensionHost host;
    std::shared_ptr<eng::ExtensionContext> ctx;
    std::vector<std::string> seen;   // "CODE" or "CODE:level"

    explicit Rig(eng::StandInConfig cfg = {}, std::string_view id = eng::AdNetworkStandIn::kId) {
        cfg.defaults.latency = 0.2;
        cfg.defaults.videoLength = 1.0;
        eng::installStandIns(host, cfg);
        ctx = host.createContext(id);
        if (ctx)
            ctx->setStatusHandler([this](const eng::StatusEvent& e) {
                seen.push_back(e.level.empty() ? e.code : e.code + ":" + e.level);
            });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) host.poll(1.0 / 60);
    }
    std::string ask(const char* fn) { return eng::nativeText(ctx->call(fn).value); }
};

using Seq = std::vector<std::string>;

} // namespace

TEST(AdNetworkStandIn, InterstitialFillShowClose) {
    Rig r;
    ASSERT_TRUE(r.ctx);
    r.ctx->call("init", {std::string("app-id")});
    r.ctx->call("cacheInterstitial", {std::string("full-unit"), eng::NativeValue{}});
    EXPECT_TRUE(r.seen.empty());   // nothing from inside the calls
    EXPECT_EQ(r.ask("isInterstitial"), "FALSE");
    r.frames(6);
    EXPECT_EQ(r.ask("isInterstitial"), "FALSE");
    r.frames(12);
    EXPECT_EQ(r.ask("isInterstitial"), "TRUE");
    r.ctx->call("showInterstitial");
    const size_t before = r.seen.size();
    EXPECT_EQ(r.seen.size(), before);
    EXPECT_EQ(r.ask("isInterstitial"), "FALSE");   // shown, no longer loaded
    r.frames(1);
    ASSERT_EQ(eng::standInViews(r.host).size(), 1u);
    EXPECT_EQ(eng::standInViews(r.host)[0].kind, "interstitial");
    EXPECT_TRUE(r.ctx->act("close"));
    EXPECT_FALSE(r.ctx->act("close"));
    r.frames(1);
    EXPECT_EQ(r.seen, (Seq{"INIT_OK:0", "INTERSTITIAL_CACHE_OK", "INTERSTITIAL_SHOW_OK", "INTERSTITIAL_OPENED",
                           "INTERSTITIAL_CLOSED"}));
    EXPECT_TRUE(eng::standInViews(r.host).empty());
}

TEST(AdNetworkStandIn, NoFillReportsCacheFailAndNothingShows) {
    eng::StandInConfig cfg;
    cfg.defaults.fill = false;
    Rig r(cfg);
    r.ctx->call("cacheInterstitial", {std::string("full-unit")});
    r.frames(30);
    EXPECT_EQ(r.ask("isInterstitial"), "FALSE");
    r.ctx->call("showInterstitial");
    r.ctx->call("show", {std::string("banner"), int64_t{5}, int64_t{14}, int64_t{12}});
    r.frames(30);
    EXPECT_EQ(r.seen, (Seq{"INTERSTITIAL_CACHE_FAIL:3", "INTERSTITIAL_SHOW_FAIL:not loaded", "BANNER_SHOW_FAIL:3"}));
    EXPECT_TRUE(eng::standInViews(r.host).empty());
}

TEST(AdNetworkStandIn, RewardedVideoWatchedOrClosedEarly) {
    struct Case { const char* what; int playFrames; bool watchAct; Seq tail; };
    const Case cases[] = {
        {"played to the end", 70, false, {"VIDEO_ON_REWARDED", "VIDEO_AD_CLOSED"}},
        {"skipped to the end", 5, true, {"VIDEO_ON_REWARDED", "VIDEO_AD_CLOSED"}},
        {"closed early", 30, false, {"VIDEO_AD_CLOSED"}},
    };
    for (const auto& c : cases) {
        Rig r;
        r.ctx->call("initVideo");
        r.ctx->call("loadVideo", {std::string("video-unit")});
        r.frames(15);
        ASSERT_EQ(r.ask("isVideo"), "TRUE") << c.what;
        r.ctx->call("showVideo");
        r.frames(c.playFrames);
        if (c.watchAct) {
            EXPECT_TRUE(r.ctx->act("watch"));
        }
        EXPECT_TRUE(r.ctx->act("close")) << c.what;
        r.frames(1);
        Seq expected{"VIDEO_AD_LOADED", "VIDEO_AD_OPENED", "VIDEO_STARTED"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(r.seen, expected) << c.what;
        EXPECT_EQ(r.ask("isVideo"), "FALSE") << c.what;
        // The caller asks for the next one after each close.
        r.ctx->call("loadVideo", {std::string("video-unit")});
        r.frames(15);
        EXPECT_EQ(r.ask("isVideo"), "TRUE") << c.what;
    }
}

TEST(AdNetworkStandIn, LoadingVideoBeforeInitFails) {
    Rig r;
    r.ctx->call("loadVideo", {std::string("video-unit")});
    r.frames(20);
    EXPECT_EQ(r.seen, Seq{"VIDEO_LOAD_FAIL"});
}

TEST(ExtensionHost, MissingExtensionUnknownFunctionAndDisposedContext) {
    eng::StandInConfig cfg;
    cfg.missing.insert(std::string(eng::AdNetworkStandIn::kId));
    Rig r(cfg);
    EXPECT_FALSE(r.ctx);
    EXPECT_FALSE(r.host.createContext("com.example.unknown"));
    r.frames(3);   // nothing to deliver, nothing breaks

    auto dev = r.host.createContext(eng::DeviceServicesStandIn::kId);
    ASSERT_TRUE(dev);
    EXPECT_EQ(r.host.createContext(eng::DeviceServicesStandIn::kId), dev);   // one context per id
    const auto bad = dev->call("NoSuchThing", {int64_t{1}});
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error->id, eng::ExtensionContext::kNoSuchFunction);
    dev->dispose();
    EXPECT_FALSE(dev->call("GetDp").ok());
    EXPECT_EQ(r.host.functionsCalled(eng::DeviceServicesStandIn::kId), (Seq{"NoSuchThing", "GetDp"}));
}

TEST(ExtensionHost, ACallErrorSettingFailsEveryCallWithItsNumber) {
    eng::StandInConfig cfg;
    eng::StandInSettings failing;
    failing.callError = 3500;
    cfg.perId[std::string(eng::AdNetworkStandIn::kId)] = failing;
    Rig r(cfg);
    const auto res = r.ctx->call("init", {std::string("app")});
    ASSERT_FALSE(res.ok());
    EXPECT_EQ(res.error->id, 3500);
    r.frames(30);
    EXPECT_TRUE(r.seen.empty());
    // Other extensions keep the defaults.
    auto dev = r.host.createContext(eng::DeviceServicesStandIn::kId);
    EXPECT_TRUE(dev->call("GetDp").ok());
}

TEST(ExtensionHost, EveryCallIsRecordedWithItsArgumentsInOrder) {
    Rig r;
    r.ctx->call("init", {std::string("app")});
    r.ctx->call("initMedium", {std::string("exit-unit"), int64_t{2}, int64_t{14}, int64_t{15}, eng::NativeValue{}});
    r.ctx->call("showMedium", {int64_t{14}, int64_t{15}});
    const auto calls = r.host.callsTo(eng::AdNetworkStandIn::kId);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].function, "initMedium");
    EXPECT_EQ(calls[1].args, (eng::NativeArgs{std::string("exit-unit"), int64_t{2}, int64_t{14}, int64_t{15}, eng::NativeValue{}}));
    r.frames(20);
    const auto views = eng::standInViews(r.host);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].kind, "medium");
    EXPECT_EQ(views[0].halign, "center");
    EXPECT_EQ(views[0].valign, "middle");
}

TEST(ExtensionHost, AReportQueuedByAHandlerWaitsForTheNextPoll) {
    Rig r;
    int inits = 0;
    r.ctx->setStatusHandler([&](const eng::StatusEvent& e) {
        if (e.code == "INIT_OK" && ++inits == 1) r.ctx->call("showInterstitial");   // reports SHOW_FAIL
        r.seen.push_back(e.code);
    });
    r.ctx->call("init", {std::string("app")});
    r.frames(13);
    EXPECT_EQ(r.seen, Seq{"INIT_OK"});
    r.frames(1);
    EXPECT_EQ(r.seen, (Seq{"INIT_OK", "INTERSTITIAL_SHOW_FAIL"}));
}

TEST(DeviceServicesStandIn, AnswersAndKeepsWhatItWasAskedToShow) {
    Rig r({}, eng::DeviceServicesStandIn::kId);
    auto dev = r.host.standIn<eng::DeviceServicesStandIn>(eng::DeviceServicesStandIn::kId);
    ASSERT_TRUE(dev);
    dev->dp = 400;
    dev->installedApps.insert("com.partner.app");
    EXPECT_EQ(eng::nativeInt(r.ctx->call("GetDp").value), 400);
    r.ctx->call("ToastMsg", {std::string("File saved! /x/1.png")});
    r.ctx->call("ShareImage", {std::string("/x/1.png"), std::string("SHARE")});
    r.ctx->call("ShareTxt", {std::string("SHARE"), std::string("Vuvidu Nupa! "), std::string("text")});
    r.ctx->call("MediaScan", {std::string("/x/1.png")});
    EXPECT_TRUE(eng::nativeBool(r.ctx->call("isInstalledApp", {std::string("com.partner.app")}).value));
    EXPECT_FALSE(eng::nativeBool(r.ctx->call("isInstalledApp", {std::string("com.other")}).value));
    EXPECT_EQ(dev->toasts(), Seq{"File saved! /x/1.png"});
    ASSERT_EQ(dev->shares().size(), 2u);
    EXPECT_EQ(dev->shares()[0].file, "/x/1.png");
    EXPECT_EQ(dev->shares()[0].subject, "");
    EXPECT_EQ(dev->shares()[0].content, "");
    EXPECT_EQ(dev->shares()[1].content, "text");
    EXPECT_EQ(dev->scanned(), Seq{"/x/1.png"});
}

// The service keeps and credits the id derived from the customer number it is given.
TEST(OfferwallBridgeStandIn, OfferListCreditsTheDerivedId) {
    Rig r({}, eng::OfferwallBridgeStandIn::kId);
    auto tnk = r.host.standIn<eng::OfferwallBridgeStandIn>(eng::OfferwallBridgeStandIn::kId);
    tnk->deriveUser = [](const std::string& c) { return "uid-of-" + c; };
    std::vector<std::pair<std::string, int64_t>> credited;
    tnk->credit = [&](const std::string& c, int64_t n) { credited.emplace_back(c, n); };
    r.ctx->call("tnk_setCustno", {std::string("C123")});
    r.ctx->call("tnk_showAdList", {std::string("Get free ruby")});
    EXPECT_TRUE(tnk->listOpen());
    EXPECT_EQ(eng::standInViews(r.host).at(0).label, "Get free ruby");
    EXPECT_FALSE(tnk->act("complete:0"));
    EXPECT_FALSE(tnk->act("complete:x"));
    EXPECT_TRUE(tnk->act("complete:5"));
    EXPECT_FALSE(tnk->listOpen());
    EXPECT_EQ(credited, (std::vector<std::pair<std::string, int64_t>>{{"uid-of-C123", 5}}));
    EXPECT_EQ(tnk->custno(), "uid-of-C123");
    const std::string kb = r.ask("is_keyboard");
    EXPECT_NE(kb.find('/'), std::string::npos);
    EXPECT_EQ(r.ask("is_wifi"), "Y");
    EXPECT_EQ(eng::nativeInt(r.ctx->call("get_running_service_cnt", {std::string("x.Service")}).value), 0);
}

TEST(VideoAdServiceStandIn, LoadsByItselfAndReportsCompletedThenClosed) {
    Rig r({}, eng::VideoAdServiceStandIn::kId);
    EXPECT_FALSE(eng::nativeBool(r.ctx->call("isReady").value));
    r.ctx->call("setGameId", {std::string("game")});
    r.frames(15);
    EXPECT_TRUE(eng::nativeBool(r.ctx->call("isReady").value));
    r.ctx->call("show");
    r.frames(70);
    r.ctx->act("close");
    r.frames(15);
    EXPECT_EQ(r.seen, (Seq{"loaded", "completed", "closed", "loaded"}));
}
