// Replies to the upkeep requests: video rewards acted on only when granted and complete, credited
// rubies, the transfer code's failures, and the tutorial's end, against scripted hosts and the
// real embedded server on a clock of the test's own.
#include "ConnectFixture.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "AppLinks.h"
#include "Main.h"
#include "Product.h"
#include "engine/device/UrlOpener.h"
#include "engine/core/Clock.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "manager/OfferwallMgr.h"
#include "objects/ani/VuviduAni.h"
#include "tests/game/gameManager/StateFixture.h"
#include "ui/MsgCatalogue.h"
#include "GameContext.h"

namespace {

using conntest::Answer;
using conntest::ConnectTest;
using conntest::envelope;
using conntest::ScriptedHost;
using conntest::Seen;

// Counts exact matches in a recorded call list. The managers' lists keep growing during a test, so
// callers count before and after a request and compare the difference.
size_t countOf(const std::vector<std::string>& calls, const std::string& c) {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), c));
}

// Adds to the connection fixture a real server on a settable clock and an account created there.
// The tests that use a ScriptedHost call neither helper.
class UpkeepReplies : public ConnectTest {
protected:
    // The real server, whose clock is the test's.
    void startServerAt(int64_t t) {
        now = t;
        srv::ServerOptions o;
        // Reads now afresh at every call, so adding to now in a test moves the running server's
        // time. It captures this, so the fixture must outlive the server's use of the clock.
        o.clock = [this] { return now.load(); };
        startServer(std::move(o));
    }
    // A new account on the real server; its number lands in the recording account.
    void newAccount(const std::string& device) {
        settings().deviceId = device;
        connect().newUserDataDB("Nupa", "img", std::nullopt);
        settle();
        // A number still equal to "C0FFEE" means that no new one arrived. The check is fatal,
        // which gtest allows in functions returning void, as this helper does.
        ASSERT_NE(account.custno, "C0FFEE");
        rec.events.clear();
    }
    std::atomic<int64_t> now{1'800'000'000};
};

// One scripted reply per case; what the client did about it.
TEST_F(UpkeepReplies, VideoRewardsActOnlyWhenGrantedAndComplete) {
    struct Case {
        const char* name;
        const char* callType;
        std::string errcode;
        std::string result;
        int64_t ruby;       // afterwards (40 before)
        int powerup;        // afterwards (2 before)
        bool boxOpened;
        bool doubled;
        // These also decide the expected video delay: exactly {"ad_reward"}, the ruby message,
        // calls for one saved delay, while "ad_reward_powerup" calls for none.
        std::vector<std::string> messages;
    };
    // The refused rows carry the same amounts as the granted ones, so the errcode alone has to
    // stop the reward. The new total is taken from the reply, not added up: with a reward of 3 and
    // no "ruby" member the balance stays at 40 instead of becoming 43. A total sent as text, "3",
    // counts as a number.
    const std::vector<Case> cases = {
        {"ruby granted", "rand_ruby", "TRUE", R"({"call_type":"rand_ruby","reward":3,"ruby":43})", 43, 2, false, false,
         {"ad_reward"}},
        {"ruby refused", "rand_ruby", "E9004", R"({"call_type":"rand_ruby","reward":3,"ruby":43})", 40, 2, false, false,
         {}},
        {"ruby without balance", "rand_ruby", "TRUE", R"({"call_type":"rand_ruby","reward":3})", 40, 2, false, false, {}},
        {"power granted", "rand_power", "TRUE", R"({"call_type":"rand_power","reward":1,"powerup":"3"})", 40, 3, false,
         false, {"ad_reward_powerup"}},
        {"power without total", "rand_power", "TRUE", R"({"call_type":"rand_power","reward":1})", 40, 2, false, false, {}},
        {"power refused", "rand_power", "E9004", R"({"call_type":"rand_power","reward":1,"powerup":3})", 40, 2, false,
         false, {}},
        {"box granted", "open_box", "TRUE", R"({"call_type":"open_box","idx":7})", 40, 2, true, false, {}},
        {"box refused", "open_box", "E9004", R"({"call_type":"open_box","idx":7})", 40, 2, false, false, {}},
        {"box of another animal", "open_box", "TRUE", R"({"call_type":"open_box","idx":8})", 40, 2, false, false, {}},
        {"double granted", "double", "TRUE", R"({"call_type":"double"})", 40, 2, false, true, {}},
        {"double refused", "double", "E9004", R"({"call_type":"double"})", 40, 2, false, false, {}},
        {"no call type", "double", "TRUE", R"({})", 40, 2, false, false, {}},
    };
    const Case* current = nullptr;
    // One host serves the whole table: the handler reads current by reference when a request
    // arrives, so current must point to a case before the first request.
    ScriptedHost host([&](const Seen&, size_t) { return Answer{200, envelope("video_ad_reward", current->errcode, current->result)}; });
    useHost(host.url());

    // The requests below ask for number 7, and the reply with idx 8 must leave this box shut. The
    // record is shared with the manager and the actor, so the test sees an opening through its own
    // pointer.
    auto box = std::make_shared<vn::VuviduData>(7, std::nullopt, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0);
    vn::VuviduMgr::getInstance().inputMyVuviduData(box);
    vn::VuviduAni* actor = vn::VuviduMgr::getInstance().makeMyVuviduAni(false, box);
    vn::DataMgr& data = vn::DataMgr::getInstance();
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        current = &tc;
        rec.events.clear();
        // Every case starts from 40 rubies, 2 powerups and level 0. The managers and the box live
        // on between cases, and "box granted" would otherwise leave its level at 1 for the next
        // row.
        data.setUserRuby(40);
        data.setPowerup(2);
        box->setLv(0);
        // The actor's opening count and the ad manager's call list run on through the loop, so the
        // checks below use the difference from these values.
        const int opensBefore = actor->boxOpens();
        const size_t delaysBefore = countOf(vn::AdMgr::getInstance().calls(), "saveVideoDelay");
        std::vector<std::optional<int>> multipliers;
        // The callback holds a token: once the reply is handled nothing may hold it any more.
        auto token = std::make_shared<int>(0);
        // A std::any gives its content back only under the exact type stored. The box case passes
        // the actor pointer; the others wrap the lambda in StartCallback, since a bare lambda
        // would be stored under its own closure type.
        std::any context;
        if (std::string(tc.callType) == "open_box") context = actor;
        else context = vn::StartCallback([&multipliers, token](std::optional<int> m) { multipliers.push_back(m); });

        // Moved rather than copied, because a copy left in context would keep holding the token
        // and the use count below could not fall to 1.
        connect().getVideoAdReward("unity", tc.callType, 7, std::move(context));
        settle();

        EXPECT_EQ(data.getUserRuby(), tc.ruby);
        EXPECT_EQ(data.getPowerup(), tc.powerup);
        EXPECT_EQ(box->lv(), tc.boxOpened ? 1 : 0);
        EXPECT_EQ(actor->boxOpens() - opensBefore, tc.boxOpened ? 1 : 0);
        // An empty list means that the callback was not called at all, which differs from a call
        // with an empty optional. A granted double is one call with 2.
        EXPECT_EQ(multipliers, tc.doubled ? std::vector<std::optional<int>>{2} : std::vector<std::optional<int>>{});
        EXPECT_EQ(countOf(vn::AdMgr::getInstance().calls(), "saveVideoDelay") - delaysBefore,
                  tc.messages == std::vector<std::string>{"ad_reward"} ? 1u : 0u);
        EXPECT_EQ(rec.messages(), tc.messages);
        EXPECT_EQ(rec.count("show"), 1u);
        EXPECT_FALSE(rec.loading);
        EXPECT_EQ(token.use_count(), 1);
        EXPECT_EQ(connect().pending(), 0u);
    }
}

// Credit and balance are separate: an "upruby" above zero goes to the offerwall manager as
// makeRuby, while a readable "ruby" replaces the balance. With "upruby" 5 and "ruby" 45 the
// balance ends at 45, not 50.
TEST_F(UpkeepReplies, CreditedRubiesKeepTheBalanceWithoutARubyMember) {
    struct Case {
        const char* name;
        std::string body;
        int64_t ruby;  // 40 before
        std::vector<std::string> walls;
    };
    // Numbers sent as text are read, "12" as 12, but "many" leaves the balance at 40. A credit of
    // 0 makes no offerwall call.
    const std::vector<Case> cases = {
        {"credit only", envelope("upruby", "TRUE", R"({"upruby":3,"remad":0})"), 40, {"makeRuby:3"}},
        {"balance only", envelope("upruby", "TRUE", R"({"upruby":0,"ruby":"12"})"), 12, {}},
        {"both", envelope("upruby", "TRUE", R"({"upruby":"5","ruby":45})"), 45, {"makeRuby:5"}},
        {"no result", R"({"info":{"errcode":"TRUE","flag":"upruby"}})", 40, {}},
        {"balance not a number", envelope("upruby", "TRUE", R"({"ruby":"many"})"), 40, {}},
    };
    const Case* current = nullptr;
    ScriptedHost host([&](const Seen&, size_t) { return Answer{200, current->body}; });
    useHost(host.url());
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        current = &tc;
        vn::DataMgr::getInstance().setUserRuby(40);
        const size_t before = vn::OfferwallMgr::getInstance().calls().size();
        connect().getUpRuby();
        settle();
        EXPECT_EQ(vn::DataMgr::getInstance().getUserRuby(), tc.ruby);
        const auto& calls = vn::OfferwallMgr::getInstance().calls();
        EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<long>(before), calls.end()), tc.walls);
        // This request is silent: neither indicator nor message appears for any of these replies.
        // The list is not cleared in the loop, so an event from an earlier case would show here
        // too.
        EXPECT_TRUE(rec.events.empty());
    }
}

// Only the account's rejection wipes it; the progress outlives a passing server error.
TEST_F(UpkeepReplies, TransferCodeFailuresWipeOnlyOnRejection) {
    struct Case {
        const char* errcode;
        std::string result;
        std::vector<std::string> after;  // events after the request's own "show"
    };
    // "E6001" is the rejection: its message comes before the wipe, and the indicator goes down
    // last. A "TRUE" with an empty data_code counts as a failure but wipes nothing.
    const std::vector<Case> cases = {
        {"E6001", "{}", {"msg:err_custno_exit", "resetAllLocal", "resetCustnoLocal", "hide"}},
        {"E9004", "{}", {"msg:network_err_continue", "hide"}},
        {"E9500", "{}", {"msg:network_err_continue", "hide"}},
        {"E1001", "{}", {"msg:network_err_continue", "hide"}},
        {"TRUE", R"({"data_code":""})", {"msg:network_err_continue", "hide"}},
    };
    const Case* current = nullptr;
    ScriptedHost host([&](const Seen&, size_t) { return Answer{200, envelope("get_data_code", current->errcode, current->result)}; });
    useHost(host.url());
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.errcode);
        current = &tc;
        rec.events.clear();
        connect().getDataCode();
        settle();
        std::vector<std::string> expected = {"show"};
        expected.insert(expected.end(), tc.after.begin(), tc.after.end());
        EXPECT_EQ(rec.events, expected);
    }
}

// The random-ruby video pays once per cool-down on the server's clock, whatever the client asks.
TEST_F(UpkeepReplies, RandomRubyAskedAgainWithinItsCoolDownPaysNothing) {
    startServerAt(1'800'000'000);
    newAccount("upkeep-ruby-device");
    struct Step {
        int64_t after;  // seconds since the previous step
        bool pays;
    };
    // Counted from the first request, 0 pays, 1 and 179 seconds are refused, 180 pays, and 240 is
    // refused, being 60 seconds into the next cool-down. Refusals do not restart the wait, or the
    // request at 180 would be refused as well.
    const Step steps[] = {{0, true}, {1, false}, {178, false}, {1, true}, {60, false}};
    vn::DataMgr& data = vn::DataMgr::getInstance();
    data.setUserRuby(0);
    int64_t balance = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        now += steps[i].after;
        rec.events.clear();
        const size_t delays = countOf(vn::AdMgr::getInstance().calls(), "saveVideoDelay");
        connect().getVideoAdReward("admob", "rand_ruby");
        settle();
        if (steps[i].pays) {
            EXPECT_GT(data.getUserRuby(), balance);
            EXPECT_EQ(rec.messages(), std::vector<std::string>{"ad_reward"});
        } else {
            EXPECT_EQ(data.getUserRuby(), balance);
            EXPECT_TRUE(rec.messages().empty());
        }
        EXPECT_EQ(countOf(vn::AdMgr::getInstance().calls(), "saveVideoDelay") - delays, steps[i].pays ? 1u : 0u);
        EXPECT_FALSE(rec.loading);
        balance = data.getUserRuby();
    }
}

// The server refuses to open a box the account does not have: the client's record and actor stay shut.
TEST_F(UpkeepReplies, RefusedBoxVideoOpensNoBox) {
    startServerAt(1'800'000'000);
    newAccount("upkeep-box-device");
    // The box is entered in the client's manager only. The server's account has no box 987654, so
    // the refusal comes from the server's own check.
    auto box = std::make_shared<vn::VuviduData>(987654, std::nullopt, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0);
    vn::VuviduMgr::getInstance().inputMyVuviduData(box);
    vn::VuviduAni* actor = vn::VuviduMgr::getInstance().makeMyVuviduAni(false, box);
    connect().getVideoAdReward("unity", "open_box", box->idx(), actor);
    settle();
    EXPECT_EQ(box->lv(), 0);
    EXPECT_EQ(actor->boxOpens(), 0);
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_FALSE(rec.loading);
}

// A resent tutorial end, and the declined tutorial's end after it, bring back the same set.
TEST_F(UpkeepReplies, TutorialEndResentGetsTheSameStartingSet) {
    startServerAt(1'800'000'000);
    newAccount("upkeep-tutorial-device");
    // Item numbers come first, then animals, in the managers' order. Comparing two snapshots
    // therefore notices a second set added beside the first, new numbers and a changed order.
    const auto snapshot = [] {
        std::vector<int> ids;
        for (const auto& i : vn::ItemMgr::getInstance().getItemDataAll()) ids.push_back(i->idx());
        for (const auto& v : vn::VuviduMgr::getInstance().getMyVuviduData()) ids.push_back(v->idx());
        return ids;
    };
    connect().endTutorial(3);
    settle();
    const std::vector<int> first = snapshot();
    ASSERT_EQ(first.size(), 3u);  // one item, two animals
    EXPECT_EQ(vn::VuviduMgr::getInstance().getMyVuviduData()[0]->item_idx(), first[0]);
    EXPECT_EQ(vn::VuviduMgr::getInstance().getMyVuviduData()[0]->goldT(), vn::BoardMgr::getInstance().getSvrTime());

    connect().resave();
    settle();
    EXPECT_EQ(snapshot(), first);
    // Set to 5 so that the 1 checked below has to come from the declined tutorial's end.
    vn::DataMgr::getInstance().setPowerup(5);
    connect().endTutorial2();
    settle();
    EXPECT_EQ(snapshot(), first);
    EXPECT_EQ(vn::DataMgr::getInstance().getPowerup(), 1);
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_FALSE(rec.loading);
}

// The server lets the account go only with its "TRUE"; without a settings popup the client
// still wipes the account it was told is gone.
TEST_F(UpkeepReplies, LogoutAndResetWipeOnlyWhenTheServerAgrees) {
    struct Case {
        const char* name;
        bool reset;
        std::string errcode;
        std::string result;
        bool wipes;
    };
    // For a logout, "TRUE" alone is not enough: the result must also name "logout" as the save
    // type, so "pause" keeps the account. A reset wipes with an empty result.
    const std::vector<Case> cases = {
        {"logout", false, "TRUE", R"({"save_type":"logout"})", true},
        {"other save type", false, "TRUE", R"({"save_type":"pause"})", false},
        {"logout refused", false, "E9004", R"({"save_type":"logout"})", false},
        {"reset", true, "TRUE", "{}", true},
        {"reset refused", true, "E9500", "{}", false},
    };
    const Case* current = nullptr;
    ScriptedHost host([&](const Seen& s, size_t) {
        return Answer{200, envelope(eng::getText(eng::parseJson(s.myObject).value_or(eng::Json()), "flag"),
                                    current->errcode, current->result)};
    });
    useHost(host.url());
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        current = &tc;
        rec.events.clear();
        if (tc.reset) connect().resetUser();
        else connect().saveTempStatus("logout");
        settle();
        const std::vector<std::string> wiped = {"show", "resetAllLocal", "resetCustnoLocal", "hide"};
        const std::vector<std::string> kept = {"show", "hide"};
        EXPECT_EQ(rec.events, tc.wipes ? wiped : kept);
    }
}

// The store and more-games links go through the checked opener; on iOS only the addresses of a
// version-check reply open.
TEST_F(UpkeepReplies, LinksOpenThroughTheCheckedOpener) {
    // The handler captures this by reference and builds its reply when a request arrives, so a
    // case must put its address here before calling chkVersion.
    std::string iosUrl;
    ScriptedHost host([&](const Seen&, size_t) {
        return Answer{200, envelope("verchk", "TRUE",
                                    R"({"ios_url":")" + iosUrl + R"(","more_url":"https://more.example/games"})")};
    });
    useHost(host.url());
    eng::UrlOpener opener{{vn::Product::STORE_ADDRESS}};
    vn::AppLinks::getInstance().urls = &opener;
    const std::string platform = vn::Main::PLATFORM();
    struct Case {
        const char* name;
        std::string platform;
        std::string iosUrl;  // empty: no version check before
        std::vector<std::string> opened;  // market, then more games
        size_t refused;
    };
    // On iOS without a version reply nothing is opened and nothing is refused, so a missing
    // address is not counted as a refusal. A refused store address does not keep the more-games
    // link from opening.
    const std::vector<Case> cases = {
        {"android", vn::Main::ANDROID, "",
         {*opener.resolve(vn::ConnectMgr::MARKET_URL + vn::Main::APP_ID), host.url() + "/?LANG=" + vn::Main::LANG()},
         0},
        {"ios before any version check", vn::Main::IOS, "", {}, 0},
        {"ios after the version check", vn::Main::IOS, "https://apps.example/app1", {"https://apps.example/app1",
                                                                                   "https://more.example/games"},
         0},
        {"ios with an address the opener refuses", vn::Main::IOS, "javascript:alert(1)",
         {"https://more.example/games"}, 1},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        vn::GameContext fresh;  // a client that has seen no version reply
        // The new context lacks the fixture's parts, so the transport, view, account, host address
        // and opener are set again.
        connect().setHttp(&http);
        connect().setView(&view);
        connect().setAccount(&account);
        connect().setSettings({host.url(), host.url()});
        vn::AppLinks::getInstance().urls = &opener;
        vn::GameContext::current().settings().platform = tc.platform;
        if (!tc.iosUrl.empty()) {
            iosUrl = tc.iosUrl;
            connect().chkVersion();
            settle();
        }
        const size_t before = opener.opened().size(), refusedBefore = opener.refusedCount();
        // The order matches the opened lists: market first, then more games. No settle follows,
        // since the links are opened before these calls return.
        connect().linkMarket();
        connect().linkMoreGames();
        EXPECT_EQ(std::vector<std::string>(opener.opened().begin() + static_cast<long>(before), opener.opened().end()),
                  tc.opened);
        EXPECT_EQ(opener.refusedCount() - refusedBefore, tc.refused);
    }
    vn::GameContext::current().settings().platform = platform;
}

} // namespace
