// The game-server client against the real embedded server over loopback, and against scripted
// loopback hosts for the replies the real server never gives (malformed ones, rejections).
#include "ConnectFixture.h"

#include <set>

#include "Main.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/VuviduData.h"
#include "engine/LoopbackServer.h"
#include "engine/json/Json.h"
#include "server/store/Store.h"
#include "ui/PopMsg.h"
#include "GameContext.h"

namespace {

using conntest::Answer;
using conntest::ConnectTest;
using conntest::envelope;
using conntest::ScriptedHost;
using conntest::Seen;

// A request whose object is absent or unreadable gives a null value instead of stopping the test
// here.
eng::Json bodyOf(const Seen& s) { return eng::parseJson(s.myObject).value_or(eng::Json()); }

// Sends a hand-made request, without one of the client's own calls, to show that the handler and
// the context stay attached to it until the reply.
TEST_F(ConnectTest, RequestAndItsReplyReachItsOwnHandler) {
    startServer();
    vn::ConnRequest req;
    req.flag = "chk_user_db";
    req.body = {{"flag", "chk_user_db"}, {"adid", "ad-1"}, {"device_id", "dev-1"}};
    req.failKey = "network_err_exit";
    req.context = std::string("kept");
    std::optional<vn::ConnReply> got;
    req.handler = [&](vn::ConnReply& r) { got = r; };
    connect().send(std::move(req));
    // The indicator goes up within send itself, before any reply has been processed.
    EXPECT_TRUE(rec.loading);
    settle();

    ASSERT_TRUE(got);
    EXPECT_EQ(got->errcode, "TRUE");
    EXPECT_EQ(got->flag, "chk_user_db");
    // The call succeeds although the server has no account for this phone. The missing account is
    // told by the value "none", not by the code.
    EXPECT_EQ(eng::getText(got->result, "custno"), "none");
    // The pointer form gives null when the type differs, so a lost context fails here instead of
    // throwing on the next line.
    ASSERT_NE(std::any_cast<std::string>(&got->context), nullptr);
    EXPECT_EQ(std::any_cast<std::string>(got->context), "kept");
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(connect().pending(), 0u);
}

TEST_F(ConnectTest, VersionCheckWithoutCustomerNumberChainsTheAccountCheck) {
    startServer();
    account.hasFile = false;
    connect().setGame(nullptr, nullptr, nullptr, nullptr);
    connect().chkVersion();
    settle();

    const eng::Json& env = connect().versionEnvelope();
    EXPECT_EQ(eng::getText(env["info"], "gid"), vn::Main::GAME_ID);
    EXPECT_EQ(eng::getText(env["info"], "flag"), "verchk");
    EXPECT_EQ(eng::getText(env["value"], "fcode"), vn::Main::VUVIDU_ID);
    EXPECT_FALSE(connect().getIosUrl().empty());
    // The indicator stays up from the version check through the account check's reply.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"show", "show", "hide"}));
    // Only the account check's reply brings this value, so it proves that the second request was
    // sent and handled.
    EXPECT_EQ(account.temp, "none");
}

// The default account has its customer number stored, so the version check is the whole flow: one
// show, one hide, and no temporary account from an account check.
TEST_F(ConnectTest, VersionCheckWithCustomerNumberEndsWithTheIndicatorDown) {
    startServer();
    connect().chkVersion();
    settle();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"show", "hide"}));
    EXPECT_TRUE(account.temp.empty());
}

TEST_F(ConnectTest, NewAccountUploadStoresTheCustomerNumberAndAsksForGameInfo) {
    startServer();
    vn::GameContext::current().settings().deviceId = "device-upload-1";
    connect().newUserDataDB("Nupa", "img", std::nullopt);
    settle();
    // The fixture's number has to be replaced by the one the server gives out, and saved exactly
    // once.
    EXPECT_NE(account.custno, "C0FFEE");
    EXPECT_GE(account.custno.size(), 22u);
    EXPECT_EQ(rec.count("saveCustnoLocal"), 1u);
    // One indicator from the upload through the game info that follows it; a successful game
    // info leaves it up for the title screen, which takes it down when it enters the room.
    EXPECT_EQ(rec.count("show"), 1u);
    EXPECT_TRUE(rec.loading);
}

// Failures of the real server and of the network, each with its flag's message.
TEST_F(ConnectTest, NetworkFailuresShowTheFlagsFailureKey) {
    struct Case {
        const char* name;
        bool serverFault;  // else: the connection is refused
        std::function<void(vn::ConnectMgr&)> call;
        std::vector<std::string> messages;
        // Tells whether the call puts up the indicator itself. Whatever the value, it must be down
        // at the end.
        bool indicatorShown;
    };
    // The message depends on the request and not on the kind of failure: a 500 to the account
    // check and a refused game info both give the exit key. The ruby check expects an empty list,
    // since its failure is not shown.
    const std::vector<Case> cases = {
        {"500 to the account check", true, [](vn::ConnectMgr& c) { c.chkUserDataDB(); }, {"network_err_exit"}, true},
        {"refused check-in", false, [](vn::ConnectMgr& c) { c.connAttend(); }, {"network_err_continue"}, true},
        {"refused game info", false, [](vn::ConnectMgr& c) { c.getGameInfo(); }, {"network_err_exit"}, false},
        {"refused animal save", false, [](vn::ConnectMgr& c) {
             // The animal exists only until this lambda returns, while the failure arrives later
             // in settle. The request must not depend on the pointer after the call.
             const vn::VuviduData animal(7, vn::Main::VUVIDU_ID, 0, 1, 2, 0, 1, 1, 1, 0, 0, 0, 0);
             c.saveOneVuvidu(&animal);
         }, {"network_err_intro"},
         false},
        {"refused ruby check is silent", false, [](vn::ConnectMgr& c) { c.getUpRuby(); }, {}, false},
        {"refused contest report", false, [](vn::ConnectMgr& c) { c.endContest(1, 10, 20, 0, 0, 5); }, {"conn_resave"},
         true},
    };
    startServer();
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        rec.events.clear();
        // The account check's handler would fill this field, so it is emptied first to make a
        // stray handler call visible.
        account.temp.clear();
        if (tc.serverFault) {
            connect().setSettings({server->gameUrl(), server->portalUrl()});
            // Taking the table away makes the server fail inside an otherwise normal request,
            // which gives a genuine 500 instead of a scripted one.
            ASSERT_EQ(server->store()->transact(srv::TxMode::Write,
                                                [](srv::Tx& tx) { return tx.exec("ALTER TABLE accounts RENAME TO gone"); }),
                      srv::TxStatus::Committed);
        } else {
            useHost("http://127.0.0.1:" + std::to_string(test::closedPort()));
        }
        tc.call(connect());
        settle();
        EXPECT_EQ(rec.messages(), tc.messages);
        EXPECT_EQ(rec.count("show"), tc.indicatorShown ? 1u : 0u);
        EXPECT_FALSE(rec.loading);
        EXPECT_TRUE(account.temp.empty());  // no handler ran
        EXPECT_EQ(connect().pending(), 0u);
        if (tc.serverFault) {
            // Puts the table back, so that the fault stays within its own case.
            ASSERT_EQ(server->store()->transact(srv::TxMode::Write,
                                                [](srv::Tx& tx) { return tx.exec("ALTER TABLE gone RENAME TO accounts"); }),
                      srv::TxStatus::Committed);
        }
    }
}

// Whatever comes back that is not the envelope with a 2xx status is a network failure; nothing
// of it reaches the handler, and nothing crashes.
constexpr char kNulInside[] = "{\"info\":{\"errcode\":\"TR\0UE\"}}";

TEST_F(ConnectTest, MalformedRepliesAreNetworkFailures) {
    // The list goes from text that is no JSON, through JSON of the wrong shape and a truncated
    // envelope, to faultless envelopes under an error status. The entry with the NUL passes its
    // length explicitly, because a conversion from a plain C string would end at "TR" and lose the
    // case.
    const std::vector<Answer> answers = {
        {200, "not json at all"},
        {200, ""},
        {200, "[1,2,3]"},
        {200, "\"TRUE\""},
        {200, R"({"result":{"custno":"x"}})"},
        {200, R"({"info":"TRUE","result":{}})"},
        {200, R"({"info":{"errcode":"TRUE","flag":"chk_user_db"},"result":{)"},
        {200, std::string(kNulInside, sizeof(kNulInside) - 1)},
        {404, envelope("chk_user_db", "TRUE")},
        {500, envelope("chk_user_db", "TRUE")},
        {503, ""},
    };
    // The request's number selects the answer, so this relies on one request per round. A silent
    // repeat would shift the answers that follow.
    ScriptedHost host([&](const Seen&, size_t i) { return answers[i]; });
    useHost(host.url());
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE("answer " + std::to_string(i));
        rec.events.clear();
        bool handled = false;
        vn::ConnRequest req;
        req.flag = "chk_user_db";
        req.failKey = "network_err_exit";
        req.handler = [&](vn::ConnReply&) { handled = true; };
        connect().send(std::move(req));
        settle();
        // The message alone would not prove enough: the handler must not have seen the reply
        // either.
        EXPECT_FALSE(handled);
        EXPECT_EQ(rec.messages(), std::vector<std::string>{"network_err_exit"});
        EXPECT_FALSE(rec.loading);
    }
}

// An envelope whose `result` is missing or of the wrong kind still reaches the handler, with an
// empty result that every getter tolerates.
TEST_F(ConnectTest, EnvelopeWithOddResultReachesHandlersWithoutCrashing) {
    const std::vector<std::string> bodies = {
        R"({"info":{"errcode":"TRUE","flag":"upruby"}})",
        R"({"info":{"errcode":"TRUE","flag":"upruby"},"result":"oops"})",
        R"({"info":{"errcode":7,"flag":null},"result":[1]})",
        R"({"info":{},"result":{"ruby":"many"}})",
    };
    // Each round sends four requests and there are four bodies, so a round uses every body once.
    // Which call gets which follows from the order of arrival.
    ScriptedHost host([&](const Seen&, size_t i) { return Answer{200, bodies[i % bodies.size()]}; });
    useHost(host.url());
    for (size_t i = 0; i < bodies.size(); ++i) {
        connect().getUpRuby();
        connect().buyVuvidu(100);
        connect().drawItem("gold1_1");
        connect().getVideoAdReward("unity", "rand_ruby");
        settle();
    }
    EXPECT_EQ(connect().pending(), 0u);
    EXPECT_FALSE(rec.loading);
    // None of these replies carries a rejection code, so the local data must be left alone.
    EXPECT_EQ(rec.count("resetAllLocal"), 0u);
}

// Checks which common members travel with which request: the customer number, the game code and
// the purse.
TEST_F(ConnectTest, RequestMembersFollowTheirFlags) {
    ScriptedHost host([](const Seen& s, size_t) {
        const auto body = eng::parseJson(s.myObject).value_or(eng::Json::object());
        const std::string flag = eng::getText(body, "flag");
        // The flag is echoed with a code other than "TRUE". The count below allows the seven calls
        // and no follow-up request.
        return Answer{200, envelope(flag, "E0000")};
    });
    useHost(host.url());
    connect().chkUserDataDB();
    connect().buyVuvidu(500);
    connect().getRankData(1, 0);
    connect().setDataCode("ABCD1234");
    connect().drawItem("gold2_5");
    connect().saveVuviduItem(3, 0, 0);
    connect().upgradeItem({9, {4, 5}, 3, 20, 700, 12, 2});
    settle();
    auto seen = host.seen();
    ASSERT_EQ(seen.size(), 7u);

    // Sorted by flag, because requests sent together need not arrive in the order of the calls.
    std::map<std::string, eng::Json> byFlag;
    std::set<std::string> targets;
    for (const auto& s : seen) {
        EXPECT_EQ(s.path, vn::ConnectMgr::ACT_URL);
        // A search limited to position 0 is a test for the beginning. The random number is a
        // fraction, hence the leading 0.
        EXPECT_EQ(s.target.rfind(vn::ConnectMgr::ACT_URL + "?ran=0", 0), 0u) << s.target;
        targets.insert(s.target);
        const eng::Json b = bodyOf(s);
        byFlag[eng::getText(b, "flag")] = b;
    }
    EXPECT_EQ(targets.size(), seen.size());  // a fresh random number for every request

    // These six belong together: a request carries the whole set or none of it.
    const char* purse[] = {"gold", "feed", "feedStartT", "feedEndT", "makingFeed", "makedFeed"};
    struct Expect {
        const char* flag;
        bool custno, fcode, purse;
    };
    for (const Expect& e : {Expect{"chk_user_db", false, false, false}, Expect{"buy_vuvidu", true, true, true},
                            Expect{"get_rank", true, false, false}, Expect{"set_data_code", false, false, false},
                            Expect{"draw_item", true, true, true}, Expect{"save_vuvidu_item", true, true, false},
                            Expect{"upgrade_item", true, true, true}}) {
        SCOPED_TRACE(e.flag);
        ASSERT_TRUE(byFlag.count(e.flag));
        const eng::Json& b = byFlag[e.flag];
        EXPECT_EQ(b.contains("custno"), e.custno);
        EXPECT_EQ(b.contains("fcode"), e.fcode);
        // Checked in both directions, so a purse sent where it does not belong fails as well as a
        // missing one.
        for (const char* m : purse) EXPECT_EQ(b.contains(m), e.purse) << m;
        if (e.custno) {
            EXPECT_EQ(eng::getText(b, "custno"), "C0FFEE");
        }
    }
    // The end time from the fixture's purse, which shows that the members are filled from the
    // account at hand.
    EXPECT_EQ(byFlag["buy_vuvidu"]["feedEndT"], 1'800'000'700);
    EXPECT_EQ(byFlag["buy_vuvidu"]["price"], 500);
    // The call names just the product, so the client has worked out this price itself. The price
    // of 500 above was passed in by the caller.
    EXPECT_EQ(byFlag["draw_item"]["price"], 48000);
    EXPECT_EQ(byFlag["upgrade_item"]["mat_idx_arr"], eng::Json::array({4, 5}));
    EXPECT_EQ(byFlag["set_data_code"]["code"], "ABCD1234");
    EXPECT_EQ(byFlag["get_rank"]["contest_type"], 1);
}

// Sends the same upload with and without a picture. The part must be missing in the second case,
// although its name is passed both times.
TEST_F(ConnectTest, UploadCarriesSeparateFieldsAndThePicturePart) {
    ScriptedHost host([](const Seen&, size_t) { return Answer{200, envelope("save_user_db", "TRUE", R"({"nick":"Neo"})")}; });
    useHost(host.url());
    connect().saveUserNick("Neo", "img", std::vector<uint8_t>{0x89, 'P', 'N', 'G'});
    // Settling between the two calls fixes which upload is first in the host's list.
    settle();
    connect().saveUserNick("Neo", "img", std::nullopt);
    settle();
    auto seen = host.seen();
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& s : seen) {
        EXPECT_EQ(s.path, vn::ConnectMgr::UPLOAD_URL);
        EXPECT_NE(s.target.find("?nocashe="), std::string::npos);
    }
    // The marker keeps a part that was not sent apart from one that was sent empty.
    const auto field = [](const Seen& s, const std::string& name) {
        auto it = s.parts.find(name);
        return it == s.parts.end() ? std::string("<none>") : it->second.content;
    };
    EXPECT_EQ(field(seen[0], "flag"), "save_user_db");
    EXPECT_EQ(field(seen[0], "t_custno"), "C0FFEE");
    EXPECT_EQ(field(seen[0], "t_nick"), "Neo");
    // The hex escape ends at the P, which is no hex digit, so this is the same four bytes as the
    // picture above.
    EXPECT_EQ(field(seen[0], "img"), std::string("\x89PNG"));
    EXPECT_EQ(seen[0].parts.find("img")->second.filename, "img");
    EXPECT_EQ(field(seen[1], "img"), "<none>");
    EXPECT_EQ(account.nick, "Neo");
}

// The contest report goes through a recording relay in front of the real server: the relay
// answers 500 three times, then passes the request on.
TEST_F(ConnectTest, ResaveSendsTheRetryRequestByteForByte) {
    startServer();
    const std::string real = server->gameUrl();
    ScriptedHost relay([&](const Seen& s, size_t i) {
        // The first send and two resaves get a 500. The third resave, with index 3, is the first
        // to reach the real server.
        if (i < 3) return Answer{500, ""};
        srv::BlockingHttpClient c(real);
        // Target and body are passed on as received, so the real server gets exactly what the
        // client sent.
        auto r = c.post(s.target, s.body, "application/x-www-form-urlencoded");
        return r ? Answer{r.status, r.body} : Answer{502, ""};
    });
    useHost(relay.url());

    connect().endContest(1, 900, 300, 2, 1, 15);
    settle();
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The message must be there before the resave, as it is what offers the player the retry.
        EXPECT_EQ(rec.messages().back(), "conn_resave");
        connect().resave();  // what the message's OK does
        settle();
    }
    auto seen = relay.seen();
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& s : seen) {
        // The address includes the random number, so a resave repeats the old request and does not
        // build a new one.
        EXPECT_EQ(s.target, seen[0].target);
        EXPECT_EQ(s.body, seen[0].body);
    }
    EXPECT_EQ(rec.count("msg:conn_resave"), 3u);
    // The real server answered the fourth once; with no contest open its code is not "TRUE".
    EXPECT_EQ(rec.messages().size(), 4u);
    // One indicator for the first send and one for each of the three resaves.
    EXPECT_EQ(rec.count("show"), 4u);
    EXPECT_FALSE(rec.loading);
    // Logged once in spite of four sends, so a resave does not record the stake again.
    EXPECT_EQ(rec.count("contestGold:0"), 1u);

    const eng::Json first = bodyOf(seen[0]);
    EXPECT_EQ(first["score"], 900);
    EXPECT_EQ(first["point_num"], 15);
    ASSERT_TRUE(connect().retryRequest());
    // The kept request holds the plain object, so it is compared with the decoded form value and
    // not with the raw body.
    EXPECT_EQ(connect().retryRequest()->body, seen[0].myObject);

    // The tutorial's end shares the address and brings only its own body.
    connect().endTutorial(3);
    settle();
    seen = relay.seen();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[4].target, seen[0].target);
    const eng::Json tut = bodyOf(seen[4]);
    EXPECT_EQ(eng::getText(tut, "flag"), "end_tutorial");
    EXPECT_FALSE(tut.contains("score"));
    EXPECT_EQ(tut["powerup"], 3);
}

// Checks that a refused account leads to the message and both wipes, and in which order. The order
// differs between the requests, so the full event lists are compared and not just the counts.
TEST_F(ConnectTest, AccountRejectionRunsTheWipesInOrder) {
    struct Case {
        const char* name;
        std::string errcode;
        std::function<void(vn::ConnectMgr&)> call;
        std::vector<std::string> after;  // events after the request's own "show"
    };
    const std::vector<std::string> msgFirst = {"msg:err_custno_exit", "resetAllLocal", "resetCustnoLocal", "hide"};
    const std::vector<std::string> wipesFirst = {"resetAllLocal", "resetCustnoLocal", "msg:err_custno_exit", "hide"};
    const std::vector<Case> cases = {
        {"adoption E6001", "E6001", [](vn::ConnectMgr& c) { c.buyVuvidu(100); }, msgFirst},
        {"box E6001", "E6001", [](vn::ConnectMgr& c) {
             const vn::VuviduData box(1, vn::Main::VUVIDU_ID, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
             c.openVuviduBoxRuby(&box, {});
         }, msgFirst},
        {"feed pack E6001", "E6001", [](vn::ConnectMgr& c) { c.chargeFeedGold("feed", 2); }, msgFirst},
        {"draw E6001", "E6001", [](vn::ConnectMgr& c) { c.drawItem("ruby1_1"); }, msgFirst},
        {"slots E6001", "E6001", [](vn::ConnectMgr& c) { c.extendSlot(); }, msgFirst},
        {"transfer code E6001", "E6001", [](vn::ConnectMgr& c) { c.getDataCode(); }, msgFirst},
        {"continue E1001", "E1001", [](vn::ConnectMgr& c) { c.continueUserDataDB(); }, wipesFirst},
    };
    // The script reads this variable when it answers. It is changed between cases, after settle,
    // so that a reply does not pick up the next case's code.
    std::string code;
    ScriptedHost host([&](const Seen& s, size_t) { return Answer{200, envelope(eng::getText(bodyOf(s), "flag"), code)}; });
    useHost(host.url());
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        code = tc.errcode;
        rec.events.clear();
        tc.call(connect());
        settle();
        std::vector<std::string> expected = {"show"};
        expected.insert(expected.end(), tc.after.begin(), tc.after.end());
        EXPECT_EQ(rec.events, expected);
    }

    // The game info shows no indicator of its own; a rejection still takes it down.
    code = "E1001";
    rec.events.clear();
    connect().getGameInfo();
    settle();
    // The list ends with a hide although no show came before it.
    EXPECT_EQ(rec.events, wipesFirst);

    // The same codes where they mean something else wipe nothing.
    rec.events.clear();
    code = "E6001";
    // A code is judged together with its request. E6001 wipes for a feed pack but not for a sale,
    // and E1001 wipes for the game info but not for a feed pack.
    connect().sellItem(4);
    settle();
    code = "E1001";
    connect().chargeFeedGold("gold", 1);
    settle();
    EXPECT_EQ(rec.count("resetAllLocal"), 0u);
    EXPECT_EQ(rec.messages(), (std::vector<std::string>{"network_err_intro", "network_err_intro"}));
}

// Two requests whose replies come back in the opposite order each get their own.
TEST_F(ConnectTest, RepliesInOppositeOrderReachTheirOwnHandlers) {
    // The first request is answered only once the client has handled the second's reply.
    std::atomic<bool> secondHandled{false};
    ScriptedHost host([&](const Seen& s, size_t) {
        const std::string flag = eng::getText(bodyOf(s), "flag");
        if (flag == "first") {
            // Holds this answer for up to 5000 waits of 1 ms. The limit lets the host finish even
            // if the second reply is never handled.
            for (int i = 0; i < 5000 && !secondHandled; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Answer{200, envelope(flag, "TRUE", R"({"who":")" + flag + R"("})")};
    });
    useHost(host.url());
    std::vector<std::string> order;
    for (const char* flag : {"first", "second"}) {
        vn::ConnRequest req;
        req.flag = flag;
        req.body = {{"flag", flag}};
        req.indicator = vn::Indicator::None;
        const std::string mine = flag;
        // The handler runs in settle, after the loop has ended, so it keeps its own copy of the
        // name. The list and the flag outlive it and are taken by reference.
        req.handler = [&order, &secondHandled, mine](vn::ConnReply& r) {
            EXPECT_EQ(r.flag, mine);
            EXPECT_EQ(eng::getText(r.result, "who"), mine);
            order.push_back(mine);
            // Set by the client's handler and read by the host's waiting thread, which is why it
            // is atomic.
            if (mine == "second") secondHandled = true;
        };
        connect().send(std::move(req));
    }
    settle();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(ConnectTest, ContinuedGameInfoWipesAdoptsTheAccountAndFillsTheState) {
    // The ruby count comes as text and the gold as a number. The check at the end expects the text
    // "40" to be read as 40.
    const std::string result = R"({"svrtime":1800000000,
        "user_info":{"reset_flag":"Y","remad":"0","ruby":"40","user_gold":900,"nick":"Nupa"},
        "res_list":[],"item_list":[],"vuvidu_list":[],"helper_list":[],"new_list":[],"notice":[]})";
    ScriptedHost host([&](const Seen&, size_t) {
        return Answer{200, envelope("continue_user_db_gameinfo", "TRUE", result)};
    });
    useHost(host.url());
    // The request has to name this account and not the C0FFEE one that is still current when it is
    // sent.
    account.temp = "TEMP-ACCOUNT";
    connect().continueUserDataDB();
    settle();
    const auto seen = host.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(eng::getText(bodyOf(seen[0]), "custno"), "TEMP-ACCOUNT");
    // The wipe before the continued account's number is stored; the indicator stays up for the
    // title screen's change to the room.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"show", "resetAllLocal", "saveCustnoLocal"}));
    EXPECT_EQ(account.custno, "TEMP-ACCOUNT");
    // At least the reply's time and not exactly it, since the clock may have moved on since.
    EXPECT_GE(vn::BoardMgr::getInstance().getSvrTime(), 1800000000);
    EXPECT_EQ(vn::DataMgr::getInstance().getUserRuby(), 40);
}

TEST_F(ConnectTest, GameInfoOtherThanSuccessOrRejectionAppliesNothing) {
    ScriptedHost host([](const Seen&, size_t) {
        // The reply carries usable values on purpose: with the code E9001 the ruby count must stay
        // 0 and not become 40.
        return Answer{200, envelope("gameinfo", "E9001", R"({"svrtime":1800000000,"user_info":{"ruby":"40"}})")};
    });
    useHost(host.url());
    connect().getGameInfo();
    settle();
    // The indicator does not stay up forever: the player is told the game cannot go on.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"hide", "msg:network_err_exit"}));
    EXPECT_EQ(vn::DataMgr::getInstance().getUserRuby(), 0);
}

TEST_F(ConnectTest, PartnerLogGoesToThePortalAndAsksForRubies) {
    ScriptedHost host([](const Seen& s, size_t) {
        // One host plays both the portal and the game server, and the path tells which of the two
        // is being asked.
        const bool log = s.path == vn::ConnectMgr::ROZEV_URL;
        return Answer{200, log ? std::string("{\"info\":{}}") : envelope("upruby", "TRUE", R"({"upruby":0,"ruby":3})")};
    });
    useHost(host.url());
    connect().connRoZev("install_reward", "com.partner.app", 1, 1);
    settle();
    const auto seen = host.seen();
    // The log entry comes first and the ruby request second. The follow-up is sent although the
    // portal's reply holds no code at all.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, vn::ConnectMgr::ROZEV_URL);
    const eng::Json info = bodyOf(seen[0])["info"];
    EXPECT_EQ(eng::getText(info, "flag"), "install_reward");
    EXPECT_EQ(eng::getText(info, "uid"), "C0FFEE");
    EXPECT_EQ(eng::getText(info, "reward_app"), "com.partner.app");
    EXPECT_DOUBLE_EQ(eng::getReal(info, "version"), 2.3);
    EXPECT_EQ(eng::getText(bodyOf(seen[1]), "flag"), "upruby");
    EXPECT_TRUE(rec.events.empty());  // neither shows the indicator
}

} // namespace

namespace {

// Without a recorder the failure key lands on the message box itself.
TEST(ConnectMessageBox, FailureKeyIsShownOnTheMessageBox) {
    vn::GameContext ctx;
    eng::HttpClient http;
    vn::ConnectMgr& c = vn::ConnectMgr::getInstance();
    c.setHttp(&http);
    // A port where nothing listens gives the same refusal as in the check-in case of the failure
    // table, so the same key is expected.
    c.setSettings({"http://127.0.0.1:" + std::to_string(test::closedPort()), ""});
    // No view has been set here, so the client falls back on its own way of showing messages.
    c.connAttend();
    test::settle(c, http);
    EXPECT_EQ(vn::PopMsg::getInstance().type(), "network_err_continue");
    EXPECT_TRUE(vn::PopMsg::getInstance().visible());
}

} // namespace
