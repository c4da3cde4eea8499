// The server-to-server credit an offerwall makes when the player completes an offer on its page.
#include "net/OfferwallCredit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "common/OfferUid.h"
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
        // The host answers while the test thread is busy with its own calls, so what the handler
        // records is guarded.
        std::lock_guard l(m);
        bodies.push_back(*eng::parseJson(test::formParam(req, "myObject")));
        key = req.header("X-Credit-Key");
        res.set(R"({"info":{"errcode":"TRUE","flag":"offerwall_credit"},"result":{"credited":5}})",
                        "application/json");
    });
    srv.start();
    eng::HttpClient http;
    eng::ExtensionHost host;
    eng::StandInConfig config;
    config.deriveUser = [](const std::string& c) { return vn::wire::offerUid(c); };
    eng::installStandIns(host, config);
    auto ctx = host.createContext(eng::OfferwallBridgeStandIn::kId);
    ASSERT_TRUE(ctx);
    auto tnk = host.standIn<eng::OfferwallBridgeStandIn>(eng::OfferwallBridgeStandIn::kId);
    std::vector<bool> outcomes;
    tnk->credit = vn::offerwallCreditHook(http, {srv.url("/server/offerwall_credit"), "k3y"}, "tnk",
                                          [&](bool ok) { outcomes.push_back(ok); });
    ctx->call("tnk_setCustno", {std::string("C77")});
    // A completion closes the list, so each round opens it again first. Two equal completions are
    // wanted for the tx_id comparison at the end.
    for (int i = 0; i < 2; ++i) {
        ctx->call("tnk_showAdList", {std::string("Get free ruby")});
        EXPECT_TRUE(eng::actOnStandIn(host, eng::OfferwallBridgeStandIn::kId, "complete:5"));
    }
    EXPECT_FALSE(eng::actOnStandIn(host, eng::OfferwallBridgeStandIn::kId, "complete:5"));   // list closed
    // Outcomes arrive only while the client is polled. The loop ends after 500 passes at the
    // latest, so a lost reply fails the checks below instead of hanging the run.
    for (int i = 0; i < 500 && http.inFlight(); ++i) {
        http.wait(10);
        http.poll();
    }
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
    // Fatal on purpose: the checks below index bodies[0] and bodies[1].
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(key, "k3y");
    EXPECT_EQ(bodies[0]["flag"], "offerwall_credit");
    // The service was given the customer number and credits under the id derived from it.
    EXPECT_EQ(bodies[0]["uid"], vn::wire::offerUid("C77"));
    EXPECT_FALSE(bodies[0].contains("custno"));
    EXPECT_EQ(tnk->custno(), vn::wire::offerUid("C77"));
    EXPECT_EQ(bodies[0]["ruby"], 5);
    EXPECT_EQ(bodies[0]["network"], "tnk");
    EXPECT_EQ(bodies[0]["tx_id"].get<std::string>().size(), 32u);
    // Same player, same amount, same network: the id alone tells the two credits apart.
    EXPECT_NE(bodies[0]["tx_id"], bodies[1]["tx_id"]);
}

// A service that was given no way to derive an id keeps nothing of the number and credits nothing.
TEST(OfferwallCredit, WithoutADerivationNothingIsCredited) {
    eng::ExtensionHost host;
    std::vector<std::string> users;
    eng::StandInConfig config;
    // Records a user for each credit made, so an empty list afterwards proves the hook never ran.
    config.credit = [&](const std::string&, const std::string& user, int64_t) { users.push_back(user); };
    eng::installStandIns(host, config);
    auto ctx = host.createContext(eng::OfferwallBridgeStandIn::kId);
    ctx->call("tnk_setCustno", {std::string("C77")});
    ctx->call("tnk_showAdList", {eng::NativeValue{}});
    // The completion itself is still accepted; it is only the credit that is missing.
    EXPECT_TRUE(eng::actOnStandIn(host, eng::OfferwallBridgeStandIn::kId, "complete:5"));
    EXPECT_TRUE(users.empty());
    EXPECT_TRUE(host.standIn<eng::OfferwallBridgeStandIn>(eng::OfferwallBridgeStandIn::kId)->custno().empty());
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
    // The first call binds address and key, the second the client; what comes back takes network,
    // user and amount.
    const auto credit = vn::offerwallCredit({srv.url("/credit"), ""})(http);
    // Four calls but three posts: "unknown" never reaches the host.
    for (const char* n : {"tnk", "adpop", "nas", "unknown"}) credit(n, "U1", 3);
    for (int i = 0; i < 500 && http.inFlight(); ++i) {
        http.wait(10);
        http.poll();
    }
    // The requests are in flight together and may arrive in any order, so the names are sorted
    // before comparing.
    std::sort(networks.begin(), networks.end());
    EXPECT_EQ(networks, (std::vector<std::string>{"adpop", "nas", "tnk"}));
}

} // namespace
