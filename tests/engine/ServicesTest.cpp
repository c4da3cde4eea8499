/*
 * Runs a whole eng::Services against a loopback HTTP server and a temporary folder, and shows that
 * results arrive through poll. Work is started first on HTTP, the advertising id, storage, the ad
 * extension and an alert, each with a callback that appends a tag to one shared log. The log must
 * stay empty until poll runs, and afterwards hold the tags in whatever order they came.
 */
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include "engine/native/AdNetworkStandIn.h"
#include "engine/native/OfferwallBridgeStandIn.h"
#include "engine/json/Json.h"
#include "tests/engine/LoopbackServer.h"
#include "tests/engine/TempDir.h"

TEST(Services, OnePollDeliversEveryServiceOnTheGameThread) {
    test::TempDir dir;
    test::LoopbackServer srv;
    // Atomic so that the request handler can add to it from a different thread than the one
    // reading it at the end.
    std::atomic<int> credits{0};
    srv.post("/credit", [&](const srv::HttpRequest& req, srv::HttpResponse& res) {
        auto j = eng::parseJson(test::formParam(req, "credit"));
        if (j && (*j)["network"] == "tnk") credits += static_cast<int>((*j)["ruby"].get<int64_t>());
        res.set(R"({"info":{"errcode":"TRUE"}})", "application/json");
    });
    srv.get("/ping", [](const srv::HttpRequest&, srv::HttpResponse& res) { res.set("pong", "text/plain"); });
    srv.start();

    eng::ServicesConfig cfg;
    cfg.dataDir = dir.path();
    cfg.externalFolders = {{"/sdcard/SHOTS/", dir.path() / "ext"}};
    cfg.device.advertisingIdDelay = 0.05;
    cfg.standIns.defaults.latency = 0.05;
    cfg.standIns.deriveUser = [](const std::string& c) { return "uid-of-" + c; };
    // The factory gets the client and returns the credit function, which keeps a reference to that
    // client but its own copy of the URL.
    cfg.offerwallCredit = [url = srv.url("/credit")](eng::HttpClient& http) -> eng::StandInConfig::Credit {
        return [&http, url](const std::string& network, const std::string&, int64_t rubies) {
            http.postForm(url, "credit", eng::dumpJson(eng::Json{{"network", network}, {"ruby", rubies}}),
                          [](const eng::HttpResponse&) {});
        };
    };
    cfg.withSound = true;
    eng::Services s(std::move(cfg));
    ASSERT_TRUE(s.sound());

    std::string log;
    s.http().get(srv.url("/ping"), [&](const eng::HttpResponse& r) { log += "http:" + r.text() + ";"; });
    s.device().requestAdvertisingId([&](const std::string& id) { log += id.empty() ? "adid:none;" : "adid;"; });
    ASSERT_TRUE(s.storage().writeRecord("a", 1));
    s.storage().removeAsync("a", [&](bool ok) { log += ok ? "rm;" : "rm-failed;"; });
    auto ad = s.extensions().createContext(eng::AdNetworkStandIn::kId);
    ASSERT_TRUE(ad);
    ad->setStatusHandler([&](const eng::StatusEvent& e) { log += e.code + ";"; });
    ad->call("init", {std::string("app")});
    s.alerts().show("t", "m", {}, [&](eng::AlertRole) { log += "alert;"; });
    s.alerts().answer(eng::AlertRole::Confirm);
    auto tnk = s.extensions().createContext(eng::OfferwallBridgeStandIn::kId);
    tnk->call("tnk_setCustno", {std::string("C1")});
    tnk->call("tnk_showAdList", {eng::NativeValue{}});
    EXPECT_TRUE(eng::actOnStandIn(s.extensions(), eng::OfferwallBridgeStandIn::kId, "complete:4"));
    // Even the alert that is already answered must not have called back yet.
    EXPECT_TRUE(log.empty());

    // At most 300 rounds, so a lost reply fails the checks below instead of hanging. The loop ends
    // early once nothing is in flight and the ping is logged.
    for (int i = 0; i < 300 && (s.http().inFlight() || log.find("http:") == std::string::npos); ++i) {
        s.http().wait(5);
        s.poll(1.0 / 60);
    }
    // Ten more steps add 10/60, about 0.167, which is past the 0.05 delays configured above.
    for (int i = 0; i < 10; ++i) s.poll(1.0 / 60);
    for (const char* part : {"http:pong;", "adid;", "rm;", "INIT_OK;", "alert;"})
        EXPECT_NE(log.find(part), std::string::npos) << part << " in " << log;
    EXPECT_FALSE(s.storage().exists("a"));
    EXPECT_EQ(credits.load(), 4);
    EXPECT_EQ(s.external().resolve("/sdcard/SHOTS/1.png"), dir.path() / "ext" / "1.png");
}
