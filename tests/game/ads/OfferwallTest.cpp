// The free-ruby offerwalls on their stand-ins against the real server: the service knows the
// player only by the derived id, credits the server under it, and the next return to the
// foreground shows the rubies; a second return asks nothing.
#include "AdPhone.h"

#include <atomic>
#include <optional>

#include "common/OfferUid.h"
#include "engine/native/AnalyticsStandIn.h"
#include "extensions/TnkANE.h"
#include "engine/native/DeviceServicesStandIn.h"
#include "engine/native/OfferwallBridgeStandIn.h"
#include "engine/native/OfferwallServiceStandIn.h"
#include "gameManager/DataMgr.h"
#include "gameManager/SaveMgr.h"
#include "manager/OfferwallMgr.h"
#include "net/ConnectMgr.h"
#include "net/OfferwallCredit.h"
#include "tests/support/EmbeddedServer.h"

namespace adstest {
namespace {

// The server's settings and the credit sender in SetUp both take this one constant, so the
// service's calls carry the key the server was started with.
const std::string kKey = "offerwall-credit-key-for-the-ads-tests-0123";

// Each test runs a real server, a service side that credits it through creditHttp, and a phone
// that talks to it over its own connection. A credit therefore changes only the server's balance,
// and the phone learns of it by asking.
class Offerwall : public ::testing::Test {
protected:
    void SetUp() override {
        server.options().settingsPatch = {{"server", {{"offerwall_credit_key", kKey}}}};
        ASSERT_TRUE(server.start()) << server.error();
        eng::StandInConfig config = standInConfig();
        config.credit = vn::offerwallCredit({server.gameUrl() + "/server/offerwall_credit", kKey})(creditHttp);
        phone.emplace(config);
        phone->connectTo(server.gameUrl(), server.portalUrl());
        phone->connect().setGame(phone->game, nullptr, phone->game->intro(), phone->game->room());
        // Records the flag of each request, which is how the tests count the balance questions.
        phone->connect().setRequestTap([this](const std::string& flag, const eng::Json&) { sent.push_back(flag); });
        phone->settings().deviceId = "ads-test-device";
        phone->ads().setAdfree(true);   // no interstitial on the way into the room
        phone->connect().newUserDataDB("Nupa", "img", std::nullopt);
        phone->settle();
        // The number exists only once the new player's request has settled. An empty one ends the
        // test here, before an id is derived from it.
        custno = vn::SaveMgr::getInstance().getCustno().value_or("");
        ASSERT_FALSE(custno.empty());
        phone->start();
        // Drops the requests of sign-up and start, so the counts in the tests begin at zero.
        sent.clear();
    }
    // The service's server-to-server call has landed.
    void settleCredits() {
        // Bounded to 500 rounds, so a call that never ends fails the later balance checks instead
        // of hanging the test.
        for (int i = 0; i < 500 && creditHttp.inFlight(); ++i) {
            creditHttp.wait(10);
            creditHttp.poll();
        }
    }
    size_t uprubies() const { return static_cast<size_t>(std::count(sent.begin(), sent.end(), "upruby")); }
    // Call settleCredits() first when a credit is expected, or the phone's question could reach
    // the server before the credit does.
    void comeBack() {
        phone->game->continueGame();
        phone->settle();
        phone->advance(0.1);
    }

    test::EmbeddedServer server;
    eng::HttpClient creditHttp;   // the offerwall services' own calls to the server
    std::optional<AdPhone> phone;
    std::vector<std::string> sent;
    std::string custno;
};

TEST_F(Offerwall, AVisitsCreditedRubiesShowAfterTheReturnOnce) {
    struct Case {
        const char* wall;
        const char* extension;
    };
    const Case cases[] = {{"tnk", vn::TnkANE::EXTENSION_ID},
                          {"adpop", vn::OfferwallMgr::ADPOP_ID},
                          {"nas", vn::OfferwallMgr::NAS_ID}};
    vn::OfferwallMgr& walls = vn::OfferwallMgr::getInstance();
    const std::string uid = vn::wire::offerUid(custno);
    // Goes up by one per wall (7, 8, 9), so a balance step or toast left over from the previous
    // wall cannot satisfy the checks.
    int64_t rubies = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        const int64_t before = vn::DataMgr::getInstance().getUserRuby();
        // Only the last wall is handed the player's number by its caller, yet the service behind
        // it must still end up with the derived id.
        if (std::string(c.wall) == "tnk") walls.showTNK();
        else if (std::string(c.wall) == "adpop") walls.showAdpop();
        else walls.openNas(custno);
        EXPECT_TRUE(walls.armed());
        // The service holds the derived id, never the number.
        std::string held;
        if (auto t = phone->extensions.standIn<eng::OfferwallBridgeStandIn>(c.extension)) held = t->custno();
        else if (auto o = phone->extensions.standIn<eng::OfferwallServiceStandIn>(c.extension)) held = o->user();
        EXPECT_EQ(held, uid);
        EXPECT_NE(held, custno);
        ASSERT_TRUE(phone->act(c.extension, "complete:" + std::to_string(rubies)));
        settleCredits();
        // Nothing changes on the device until it asks.
        EXPECT_EQ(vn::DataMgr::getInstance().getUserRuby(), before);
        comeBack();
        EXPECT_EQ(uprubies(), 1u);
        EXPECT_EQ(vn::DataMgr::getInstance().getUserRuby(), before + rubies);
        EXPECT_EQ(walls.toasts().back(), "Received " + std::to_string(rubies) + " free rubys!");
        EXPECT_FALSE(walls.armed());
        // A second return without a new opening asks nothing.
        comeBack();
        EXPECT_EQ(uprubies(), 1u);
        // Resets the count, so that exactly one question is expected for the next wall too.
        sent.clear();
        ++rubies;
    }
    auto device = phone->extensions.standIn<eng::DeviceServicesStandIn>(vn::ContactMgr::EXTENSION_ID);
    ASSERT_TRUE(device);
    // Three walls with two returns each give three toasts, not six: the second returns showed
    // none.
    EXPECT_EQ(device->toasts().size(), 3u);
    EXPECT_EQ(phone->extensions.standIn<eng::AnalyticsStandIn>(vn::OfferwallMgr::ANALYTICS_ID)->userId(), uid);
}

TEST_F(Offerwall, AReturnWithNothingCreditedShowsNoToastAndKeepsTheBalance) {
    vn::OfferwallMgr& walls = vn::OfferwallMgr::getInstance();
    const int64_t before = vn::DataMgr::getInstance().getUserRuby();
    walls.showTNK();
    // The wall is closed without a "complete", so no credit is sent. The return still asks once,
    // because opening the wall armed the check.
    ASSERT_TRUE(phone->act(vn::TnkANE::EXTENSION_ID, "close"));
    comeBack();
    EXPECT_EQ(uprubies(), 1u);
    EXPECT_TRUE(walls.toasts().empty());
    EXPECT_EQ(vn::DataMgr::getInstance().getUserRuby(), before);
    // Zero and negative amounts are passed in directly, since no server answer in this test would
    // produce them.
    for (int64_t n : {0, -3}) walls.makeRuby(n);
    EXPECT_TRUE(walls.toasts().empty());
}

TEST(OfferwallTexts, KoreanHasItsOwnJapaneseTakesTheEnglish) {
    struct Case {
        const char* lang;
        const char* title;
        const char* toast;
    };
    const Case cases[] = {{"ko", "무료 루비 얻기", "무료 루비 5개를 획득하였습니다!"},
                          {"ja", "Get free ruby", "Received 5 free rubys!"},
                          {"en", "Get free ruby", "Received 5 free rubys!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        AdPhone phone;
        phone.settings().lang = c.lang;
        phone.start();
        vn::OfferwallMgr& walls = vn::OfferwallMgr::getInstance();
        walls.showTNK();
        EXPECT_EQ(phone.extensions.standIn<eng::OfferwallBridgeStandIn>(vn::TnkANE::EXTENSION_ID)->listTitle(), c.title);
        // Called directly with 5, so the wording is tested without a server or a credit. Comparing
        // the whole list also proves there was just one toast.
        walls.makeRuby(5);
        EXPECT_EQ(walls.toasts(), std::vector<std::string>{c.toast});
    }
}

// Elsewhere than Android the walls open nothing; only the second one still arms the check.
TEST(OfferwallTexts, OnIosOnlyTheSecondWallArms) {
    AdPhone phone(standInConfig(), "ios");
    phone.start();
    vn::OfferwallMgr& walls = vn::OfferwallMgr::getInstance();
    walls.showTNK();
    walls.openNas("C1");
    // Has to be checked before showAdpop(), which arms the same flag.
    EXPECT_FALSE(walls.armed());
    EXPECT_TRUE(phone.extensions.functionsCalled(vn::TnkANE::EXTENSION_ID).empty());
    walls.showAdpop();
    EXPECT_TRUE(walls.armed());
}

} // namespace
} // namespace adstest
