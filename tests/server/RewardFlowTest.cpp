// Offerwall credits and partner-install rewards, reported once by "upruby", over loopback on
// both backends; and many clients on one account at once.
#include <thread>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "common/OfferUid.h"

using namespace srvtest;

namespace {

// Long enough for the server to accept: CreditEntryKey below shows that it starts with 32
// characters and not with 31.
const std::string kKey = "offerwall-key-0123456789abcdefghij";  // 34 characters

// Each test gets its own server and a fresh account, once per backend. The helpers read server and
// custno at the time of the call, so a test can restart the server or switch accounts by assigning
// them and go on using the same helpers.
class RewardFlowTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a machine without PostgreSQL
        // skips those runs instead of failing them.
        if (!db.available()) GTEST_SKIP() << "VN_TEST_PG_URL is not set";
        server = std::make_unique<TestServer>(db.url(), patch());
        ASSERT_TRUE(server->started()) << server->error();
        custno = server->newAccount("reward-device");
        ASSERT_FALSE(custno.empty());
    }
    // Settings laid over the test server's own. Without this key the credit entry would answer
    // 404.
    virtual nlohmann::json patch() const { return {{"server", {{"offerwall_credit_key", kKey}}}}; }
    HttpReply upruby() { return server->action({{"flag", "upruby"}, {"custno", custno}, {"fcode", "R0030"}}); }
    HttpReply credit(int64_t ruby, const std::string& txId) {
        // The account is named by its derived id, as a provider would do it, and the request is
        // signed in with the right key. Tests of wrong keys call server->credit themselves.
        return server->credit({{"flag", "offerwall_credit"}, {"uid", vn::wire::offerUid(custno)}, {"ruby", ruby}, {"tx_id", txId}},
                              kKey);
    }
    // Reports one step of a partner install, chosen by flag: rozev_view, install_click or
    // install_reward. Only the flag, the account and the partner's package vary.
    HttpReply partner(const std::string& flag, const std::string& app) {
        return server->enveloped("/minigame/rozev_action.php",
                                 {{"info",
                                   {{"flag", flag},
                                    {"uid", custno},
                                    {"appid", "air.com.ulo.VuviduNupa030"},
                                    {"adid", "ad"},
                                    {"gcode", "R0287"},
                                    {"fcode", "R0030"},
                                    {"reward_type", 1},
                                    {"reward_code", 1},
                                    {"reward_app", app},
                                    {"version", 2.3}}}});
    }

    // The order of these members matters. The database is built from the directory, and
    // destruction runs backwards, so the server goes first, then the database, then the directory
    // under it.
    TempDir dir;
    TestDatabase db{GetParam(), dir};
    std::unique_ptr<TestServer> server;
    std::string custno;
};

TEST_P(RewardFlowTest, OfferwallCreditIsReportedOnceByUpruby) {
    // The first report gives the balance that the later ones are measured against, and shows that
    // a new account has nothing waiting.
    auto first = upruby();
    ASSERT_EQ(first.errcode(), "TRUE");
    const int64_t start = first.result()["ruby"].get<int64_t>();
    EXPECT_EQ(first.result()["upruby"], 0);

    EXPECT_EQ(credit(30, "tx-1").errcode(), "TRUE");
    // The provider repeats its call: credited once.
    EXPECT_EQ(credit(30, "tx-1").errcode(), "E9005");
    EXPECT_EQ(credit(12, "tx-2").errcode(), "TRUE");

    auto report = upruby();
    EXPECT_EQ(report.flag(), "upruby");
    // 30 + 12; a replay that was paid would make it 72.
    EXPECT_EQ(report.result()["upruby"], 42);
    EXPECT_EQ(report.result()["ruby"], start + 42);
    EXPECT_EQ(report.result()["remad"], 0);
    // Reporting empties the waiting amount but leaves the balance alone: upruby falls from 42 to 0
    // while ruby stays at start + 42.
    auto again = upruby();
    EXPECT_EQ(again.result()["upruby"], 0);
    EXPECT_EQ(again.result()["ruby"], start + 42);
}

TEST_P(RewardFlowTest, OneNetworkTransactionPaysOnceWhicheverAccountItNames) {
    const std::string second = server->newAccount("reward-device-b");
    ASSERT_FALSE(second.empty());
    auto send = [&](const std::string& who, const std::string& txId, const std::optional<std::string>& network) {
        nlohmann::json body = {{"flag", "offerwall_credit"}, {"uid", vn::wire::offerUid(who)}, {"ruby", 7}, {"tx_id", txId}};
        // No value leaves the field out and an empty string sends it empty. Both must count as the
        // default network, so the two forms need to stay distinct here.
        if (network) body["network"] = *network;
        return server->credit(body, kKey).errcode();
    };
    struct Case {
        const char* what;
        std::string who, txId;
        std::optional<std::string> network;
        const char* code;
    } cases[] = {
        {"first payment", custno, "t-1", std::nullopt, "TRUE"},
        {"replayed for another account", second, "t-1", std::nullopt, "E9005"},
        {"the default network named", second, "t-1", "offerwall", "E9005"},
        {"the default network left empty", second, "t-1", "", "E9005"},
        {"the same id of another network", second, "t-1", "net-b", "TRUE"},
        {"that one replayed", custno, "t-1", "net-b", "E9005"},
        {"a new id", second, "t-2", std::nullopt, "TRUE"},
    };
    for (const auto& c : cases) EXPECT_EQ(send(c.who, c.txId, c.network), c.code) << c.what;
    const auto reported = [&](const std::string& who) {
        return server->action({{"flag", "upruby"}, {"custno", who}, {"fcode", "R0030"}}).result()["upruby"];
    };
    // custno was paid once. The second account was paid for "t-1" of net-b and for "t-2", so 14.
    EXPECT_EQ(reported(custno), 7);
    EXPECT_EQ(reported(second), 14);
}

TEST_P(RewardFlowTest, PartnerLogsStoreNumbersPastThirtyTwoBits) {
    // Unknown accounts are logged as well, so both kinds of uid go through each flag. A refusal is
    // fine here; a server error is not.
    for (const char* flag : {"rozev_view", "install_click", "install_reward"})
        for (const std::string& uid : {custno, std::string("nobody")}) {
            auto r = server->enveloped("/minigame/rozev_action.php",
                                       {{"info",
                                         {{"flag", flag},
                                          {"uid", uid},
                                          {"reward_type", int64_t{2147483648}},
                                          {"reward_code", -int64_t{1} << 40},
                                          {"reward_app", "com.example.partner.one"}}}});
            EXPECT_EQ(r.status, 200) << flag << " " << uid << ": " << r.body;
            EXPECT_NE(r.errcode(), "E9500") << flag;
        }
    // Stays 0 if the query fails, which the check below then reports. A value cut to 32 bits would
    // come back as -2147483648.
    int64_t stored = 0;
    server->server().store()->transact(srv::TxMode::Read, [&](srv::Tx& tx) {
        if (auto r = tx.query("SELECT MAX(reward_type) FROM portal_events"); r && !r->empty()) stored = r->rows[0].integer(0);
        return true;
    });
    EXPECT_EQ(stored, int64_t{2147483648});
}

// An account kept from before the offerwall ids were recorded gets its id at the next start.
TEST_P(RewardFlowTest, AccountsWithoutAnIdGetItAtTheNextStart) {
    // Puts the database in the state of an older one: the account is there, its offerwall id is
    // not. The credit that follows finds no account.
    ASSERT_EQ(server->server().store()->transact(srv::TxMode::Write, [](srv::Tx& tx) { return tx.exec("DELETE FROM offer_uids"); }),
              srv::TxStatus::Committed);
    EXPECT_EQ(credit(4, "before-restart").errcode(), "E9003");
    // The old server is gone before the new one is built on the same database, so it is the new
    // start that fills in the id.
    server.reset();
    server = std::make_unique<TestServer>(db.url(), patch());
    ASSERT_TRUE(server->started()) << server->error();
    EXPECT_EQ(credit(4, "after-restart").errcode(), "TRUE");
    EXPECT_EQ(upruby().result()["upruby"], 4);
}

TEST_P(RewardFlowTest, CreditEntryRefusesBadCredits) {
    struct Case {
        const char* name;
        nlohmann::json body;
        const char* code;
    };
    // Each case that has a transaction id has its own, so none can be refused as a replay. The
    // codes tell the reasons apart: E9001 for a missing or wrongly typed field, E9002 for the
    // flag, E9003 for the account, E9004 for the amount.
    const std::string uid = vn::wire::offerUid(custno);
    const std::vector<Case> cases = {
        {"zero", {{"flag", "offerwall_credit"}, {"uid", uid}, {"ruby", 0}, {"tx_id", "a"}}, "E9004"},
        {"negative", {{"flag", "offerwall_credit"}, {"uid", uid}, {"ruby", -5}, {"tx_id", "b"}}, "E9004"},
        {"above the cap", {{"flag", "offerwall_credit"}, {"uid", uid}, {"ruby", 100001}, {"tx_id", "c"}}, "E9004"},
        {"no transaction", {{"flag", "offerwall_credit"}, {"uid", uid}, {"ruby", 5}}, "E9001"},
        {"ruby as text", {{"flag", "offerwall_credit"}, {"uid", uid}, {"ruby", "5"}, {"tx_id", "d"}}, "E9001"},
        {"unknown account", {{"flag", "offerwall_credit"}, {"uid", "nobody"}, {"ruby", 5}, {"tx_id", "e"}}, "E9003"},
        // The services never know the customer number: it names no account here.
        {"the customer number", {{"flag", "offerwall_credit"}, {"uid", custno}, {"ruby", 5}, {"tx_id", "g"}}, "E9003"},
        {"the number as custno", {{"flag", "offerwall_credit"}, {"custno", custno}, {"ruby", 5}, {"tx_id", "h"}}, "E9001"},
        {"game flag", {{"flag", "upruby"}, {"custno", custno}}, "E9002"},
    };
    for (const auto& c : cases) EXPECT_EQ(server->credit(c.body, kKey).errcode(), c.code) << c.name;
    // A refused credit must leave nothing waiting to be reported.
    EXPECT_EQ(upruby().result()["upruby"], 0);
    // The credit entry is not a flag of the action page.
    EXPECT_EQ(server->action({{"flag", "offerwall_credit"}, {"custno", custno}, {"ruby", 5}, {"tx_id", "f"}}).errcode(),
              "E9002");
}

TEST_P(RewardFlowTest, InstallRewardCreditsRubiesAndAdFreeOncePerPartner) {
    const int64_t start = upruby().result()["ruby"].get<int64_t>();
    EXPECT_EQ(partner("rozev_view", "com.example.partner.one").errcode(), "TRUE");
    EXPECT_EQ(partner("install_click", "com.example.partner.one").errcode(), "TRUE");
    // Viewing and clicking are recorded but pay nothing; only the install does.
    EXPECT_EQ(upruby().result()["upruby"], 0);

    EXPECT_EQ(partner("install_reward", "com.example.partner.one").errcode(), "TRUE");
    auto report = upruby();
    // The default partner list offers 5 units, shown to the player as 50.
    EXPECT_EQ(report.result()["upruby"], 50);
    EXPECT_EQ(report.result()["ruby"], start + 50);
    // Unlike an offerwall credit, an install reward also sets remad.
    EXPECT_EQ(report.result()["remad"], 1);

    EXPECT_EQ(partner("install_reward", "com.example.partner.one").errcode(), "E9005");
    EXPECT_NE(partner("install_reward", "com.example.not.listed").errcode(), "TRUE");
    // The 50 were handed out by the report above, so anything here would come from the repeated or
    // the unlisted claim.
    EXPECT_EQ(upruby().result()["upruby"], 0);
}

// Twelve threads credit one account while four of them, 0, 3, 6 and 9, also collect. A credit
// written over by another, or reported by two collectors, makes the sums at the end disagree.
TEST_P(RewardFlowTest, ManyClientsOnOneAccountLoseNoUpdate) {
    constexpr int kClients = 12, kEach = 15;
    std::atomic<int64_t> reported{0};
    // The threads only count bad replies; the check is made once, after they are joined.
    std::atomic<int> badReplies{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        // c is copied because the loop changes it while the threads run. The rest is shared by
        // reference and outlives them, as they are joined before the test ends.
        threads.emplace_back([&, c] {
            for (int i = 0; i < kEach; ++i) {
                auto r = credit(1 + (i % 3), "c" + std::to_string(c) + "-" + std::to_string(i));
                if (r.errcode() != "TRUE") ++badReplies;
                // Every third client also collects while others credit.
                if (c % 3 == 0) {
                    auto u = upruby();
                    if (u.errcode() != "TRUE") ++badReplies;
                    else reported += u.result()["upruby"].get<int64_t>();
                }
                // Replays of an earlier credit must not count.
                if (i > 0 && credit(5, "c" + std::to_string(c) + "-0").errcode() != "E9005") ++badReplies;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(badReplies.load(), 0);
    int64_t credited = 0;
    // One client's credits are 1, 2, 3 five times over, 30 rubies; twelve clients make 360.
    for (int i = 0; i < kEach; ++i) credited += 1 + (i % 3);
    credited *= kClients;
    // Picks up what was credited after the last collector asked. The reports together must then
    // make 360, and the balance 370.
    auto last = upruby();
    reported += last.result()["upruby"].get<int64_t>();
    EXPECT_EQ(reported.load(), credited);
    EXPECT_EQ(last.result()["ruby"].get<int64_t>(), 10 + credited);  // 10: the starting rubies
}

// GoogleTest applies this to the whole suite, including the TEST_P tests that come after it.
INSTANTIATE_TEST_SUITE_P(Backends, RewardFlowTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& p) { return backendName(p.param); });

TEST_P(RewardFlowTest, CreditEntryNeedsTheKey) {
    const nlohmann::json body = {{"flag", "offerwall_credit"}, {"uid", vn::wire::offerUid(custno)}, {"ruby", 5}, {"tx_id", "k"}};
    // No key, the right key one character short, one character long, and an unrelated one: a
    // comparison that stopped at the shorter length would let some of these in.
    for (const std::string& wrong : {std::string(), kKey.substr(0, kKey.size() - 1), kKey + "x", std::string("s3cret")}) {
        auto refused = server->credit(body, wrong);
        EXPECT_EQ(refused.status, 403) << wrong;
        EXPECT_EQ(refused.errcode(), "E9006") << wrong;
    }
    EXPECT_EQ(upruby().result()["upruby"], 0);
    // The same body and transaction id now succeed, so the refused attempts did not use the id up.
    EXPECT_EQ(server->credit(body, kKey).errcode(), "TRUE");
}

TEST_P(RewardFlowTest, InstallRewardNeedsAStoredClickOfThatPartner) {
    const std::string listed = "com.example.partner.one";
    // A second partner: the first one's click does not count for it.
    const nlohmann::json apps = {
        {{"install_reward", "Y"}, {"enActiveYN", "Y"}, {"package_name", listed}, {"install_reward_big", 5}},
        {{"install_reward", "Y"}, {"enActiveYN", "Y"}, {"package_name", "com.example.partner.two"}, {"install_reward_big", 2}}};
    // Same database, so the account from SetUp is still there, but with a partner list of two. The
    // list is a start setting, hence the new server.
    server = std::make_unique<TestServer>(db.url(), nlohmann::json{{"portal", {{"install_applist", apps}}}});
    ASSERT_TRUE(server->started()) << server->error();
    EXPECT_EQ(partner("rozev_view", listed).errcode(), "TRUE");
    EXPECT_EQ(partner("install_reward", listed).errcode(), "E9004");  // viewed, never clicked
    EXPECT_EQ(partner("install_click", listed).errcode(), "TRUE");
    // One's click is stored by now, and two is listed as well; only the missing click of its own
    // can refuse it.
    EXPECT_EQ(partner("install_reward", "com.example.partner.two").errcode(), "E9004");
    EXPECT_EQ(upruby().result()["upruby"], 0);

    // The click of an earlier run counts.
    server = std::make_unique<TestServer>(db.url(), nlohmann::json{{"portal", {{"install_applist", apps}}}});
    ASSERT_TRUE(server->started()) << server->error();
    EXPECT_EQ(partner("install_reward", listed).errcode(), "TRUE");
    EXPECT_EQ(partner("install_reward", listed).errcode(), "E9005");
    // 5 units of partner one, shown as 50; had two been paid as well, its 2 units would add 20.
    EXPECT_EQ(upruby().result()["upruby"], 50);

    // Another account's click is not this one's.
    const std::string mine = custno;
    // partner() acts for whatever account custno names, so this switches the player. The partner
    // is listed and was clicked, but not by this account.
    custno = server->newAccount("reward-device-2");
    EXPECT_EQ(partner("install_reward", listed).errcode(), "E9004");
    custno = mine;
}

TEST_P(RewardFlowTest, InstalledPartnersArePaidWithoutAClickWhileThePortalSaysSo) {
    // This portal setting lifts the need for a click. The partner must still be on the list, and
    // it still pays only once.
    server = std::make_unique<TestServer>(db.url(), nlohmann::json{{"portal", {{"install_click", "TRUE"}}}});
    ASSERT_TRUE(server->started()) << server->error();
    EXPECT_EQ(partner("install_reward", "com.example.partner.one").errcode(), "TRUE");
    EXPECT_EQ(partner("install_reward", "com.example.partner.one").errcode(), "E9005");
    EXPECT_EQ(partner("install_reward", "com.example.not.listed").errcode(), "E9004");
    EXPECT_EQ(upruby().result()["upruby"], 50);
}

// Without a key the entry is off; a key too short to resist guessing stops the start.
TEST(CreditEntryKey, OffWithoutAKeyAndShortKeysRefused) {
    TempDir dir;
    TestDatabase db(Backend::Sqlite, dir);
    {
        // Started without settings of its own, so there is no key. Even a request with a
        // well-formed key gets 404, as if the entry did not exist, where a wrong key gets 403 on a
        // server that has one.
        TestServer off(db.url());
        ASSERT_TRUE(off.started()) << off.error();
        const std::string custno = off.newAccount("credit-off");
        auto r = off.credit({{"flag", "offerwall_credit"}, {"uid", vn::wire::offerUid(custno)}, {"ruby", 5}, {"tx_id", "x"}}, kKey);
        EXPECT_EQ(r.status, 404);
        EXPECT_EQ(off.action({{"flag", "upruby"}, {"custno", custno}, {"fcode", "R0030"}}).result()["upruby"], 0);
    }
    struct Case {
        size_t chars;
        bool starts;
    };
    // Both sides of the limit: 31 characters stop the start, 32 are enough.
    for (const Case c : {Case{31, false}, Case{32, true}}) {
        TestServer s(db.url(), {{"server", {{"offerwall_credit_key", std::string(c.chars, 'k')}}}});
        EXPECT_EQ(s.started(), c.starts) << c.chars << ": " << s.error();
        if (!c.starts) {
            // The start error must name the setting, so that whoever runs the server knows what to
            // change.
            EXPECT_NE(s.error().find("offerwall_credit_key"), std::string::npos) << s.error();
        }
    }
}

} // namespace
