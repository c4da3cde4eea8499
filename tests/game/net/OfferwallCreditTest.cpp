// The server-to-server credit an offerwall makes when the player completes an offer on its page.
#include "net/OfferwallCredit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/LoopbackServer.h"
#include "engine/json/Json.h"
#include "engine/native/ExtensionHost.h"
#include "engine/native/OfferwallBridgeStandIn.h"
#include "engine/native/StandIns.h"
#include "engine/net/HttpClient.h"

namespace {

TEST(OfferwallCredit, CompletedOfferIsCreditedServerToServer) {
    test::LoopbackServer srv;
    std::mutex m;
    std::vector<eng::Json> bodies;
    std::string key;
    srv.post("/server/offerwall_credit", [&](const srv::HttpRequest& req, srv::HttpResponse& res) {
        std::lock_guard l(m);
        bodies.push_back(*eng::parseJson(test::formParam(req, "myObject")));
        key = req.header("X-Credit-Key");
        res.set(R"({"info":{"errcode":"TRUE","flag":"offerwall_credit"},"result":{"credited":5}})",
                        "application/json");
    });
    srv.start();
    eng::HttpClient http;
    eng::ExtensionHost host;
    eng::installStandIns(host);
    auto ctx = host.createContext(eng::OfferwallBridgeStandIn::kId);
    ASSERT_TRUE(ctx);
    auto tnk = host.standIn<eng::OfferwallBridgeStandIn>(eng::OfferwallBridgeStandIn::kId);
    std::vector<bool> outcomes;
    tnk->credit = vn::offerwallCreditHook(http, {srv.url("/server/offerwall_credit"), "k3y"}, "tnk",
                                          [&](bool ok) { outcomes.push_back(ok); });
    ctx->call("tnk_setCustno", {std::string("C77")});
    for (int i = 0; i < 2; ++i) {
        ctx->call("tnk_showAdList", {std::string("Get free ruby")});
        EXPECT_TRUE(eng::actOnStandIn(host, eng::OfferwallBridgeStandIn::kId, "complete:5"));
    }
    EXPECT_FALSE(eng::actOnStandIn(host, eng::OfferwallBridgeStandIn::kId, "complete:5"));   // list closed
    for (int i = 0; i < 500 && http.inFlight(); ++i) {
        http.wait(10);
        http.poll();
    }
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(key, "k3y");
    EXPECT_EQ(bodies[0]["flag"], "offerwall_credit");
    EXPECT_EQ(bodies[0]["custno"], "C77");
    EXPECT_EQ(bodies[0]["ruby"], 5);
    EXPECT_EQ(bodies[0]["network"], "tnk");
    EXPECT_EQ(bodies[0]["tx_id"].get<std::string>().size(), 32u);
    EXPECT_NE(bodies[0]["tx_id"], bodies[1]["tx_id"]);
}

// Every network's stand-in reaches the credit entry under its own name; without an address there is
// no hook at all.
TEST(OfferwallCredit, EachNetworkCreditsUnderItsName) {
    EXPECT_FALSE(vn::offerwallCredit({}));
    test::LoopbackServer srv;
    std::mutex m;
    std::vector<std::string> networks;
    srv.post("/credit", [&](const srv::HttpRequest& req, srv::HttpResponse& res) {
        std::lock_guard l(m);
        networks.push_back(eng::getText(*eng::parseJson(test::formParam(req, "myObject")), "network"));
        res.set(R"({"info":{"errcode":"TRUE"}})", "application/json");
    });
    srv.start();
    eng::HttpClient http;
    const auto credit = vn::offerwallCredit({srv.url("/credit"), ""})(http);
    for (const char* n : {"tnk", "adpop", "nas", "unknown"}) credit(n, "C1", 3);
    for (int i = 0; i < 500 && http.inFlight(); ++i) {
        http.wait(10);
        http.poll();
    }
    std::sort(networks.begin(), networks.end());
    EXPECT_EQ(networks, (std::vector<std::string>{"adpop", "nas", "tnk"}));
}

} // namespace
