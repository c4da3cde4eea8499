// The version check's reply in its order: the store addresses, the version comparison, the ad
// and house-ad settings handed on, the stored customer number or the account check.
#include "Main.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"
#include "tests/game/net/ConnectFixture.h"
#include "GameContext.h"

using namespace conntest;

namespace {

class VersionReplyTest : public ConnectTest {
protected:
    // Runs after the test whether it passed or failed, and leaves the current context's version at
    // 1 for whatever uses it next.
    ~VersionReplyTest() override { vn::GameContext::current().settings().gameVersion = 1; }
};

TEST_F(VersionReplyTest, RepliesAreHandledInOrder) {
    struct Case {
        const char* name;
        double appVersion;
        // Each text is left open after its last comma; the loop appends the common addresses and
        // the closing brace to make it valid JSON.
        const char* result;
        bool stored;                    // a customer-number file exists
        std::vector<std::string> events;
        bool adSettings;                // house-ad and ad managers got the reply
        size_t houseAds;
        std::vector<std::string> flags; // requests seen by the host
    };
    const std::string common = R"("ios_url":"https://store.example.com/a","more_url":"https://more.example.com/")";
    // Read as decimals, 1.22 is below 1.3, while dotted parts would compare 22 with 3 and let the
    // client pass. The old client gets the message and none of the ad settings, although its reply
    // carries a house ad.
    const std::vector<Case> cases = {
        {"1.22 against 1.3 is too old: decimal numbers, not dotted parts", 1.22,
         R"({"version":1.3,"housead_list":[{"a":1}],)", true, {"show", "hide", "msg:ver_err"}, false, 0, {"verchk"}},
        {"the same version goes on; the empty text is an empty list", 1.22,
         R"({"version":1.22,"housead_list":"","housead_time":"7","housealert_prob":"0.25",)", true, {"show", "hide"},
         true, 0, {"verchk"}},
        {"a version that does not read as a number never stops the game", 1.0,
         R"({"version":"new","housead_list":[{"a":1},{"b":2}],)", true, {"show", "hide"}, true, 2, {"verchk"}},
        {"no stored number: the account check follows with the indicator up", 1.0,
         R"({"version":1.0,"housead_list":"",)", false, {"show", "show", "hide"}, true, 0, {"verchk", "chk_user_db"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A fresh context keeps the addresses and ad settings of the previous case from satisfying
        // this one's checks. The fixture's parts and the version are therefore set again after it
        // is made.
        vn::GameContext fresh;
        connect().setHttp(&http);
        connect().setView(&view);
        connect().setAccount(&account);
        rec.events.clear();
        account.hasFile = tc.stored;
        vn::GameContext::current().settings().gameVersion = tc.appVersion;
        const std::string result = std::string(tc.result) + common + "}";
        ScriptedHost host([&](const Seen& s, size_t) {
            const eng::Json body = *eng::parseJson(s.myObject);
            // The flag may sit inside "info" or at the top level, so both places are read. A
            // request other than "verchk" gets the account check's reply.
            const eng::Json* info = eng::member(body, "info");
            const std::string flag = info ? eng::getText(*info, "flag") : eng::getText(body, "flag");
            return Answer{200, envelope(flag, "TRUE", flag == "verchk" ? result : R"({"custno":"none","nick":""})")};
        });
        useHost(host.url());
        connect().chkVersion();
        settle();
        EXPECT_EQ(rec.events, tc.events);
        // The store addresses are kept in every case, before the comparison.
        EXPECT_EQ(connect().getIosUrl(), "https://store.example.com/a");
        EXPECT_EQ(connect().getMoreUrl(), "https://more.example.com/");
        vn::HouseAdMgr& house = vn::HouseAdMgr::getInstance();
        EXPECT_EQ(house.initialised(), tc.adSettings);
        EXPECT_EQ(house.rows().size(), tc.houseAds);
        // Where the comparison stopped the client, the ad manager holds no settings and the text
        // read from them is empty.
        EXPECT_EQ(eng::getText(vn::AdMgr::getInstance().settings(), "ios_url"),
                  tc.adSettings ? "https://store.example.com/a" : "");
        // One row sends these two settings, as the texts "7" and "0.25", which must arrive as
        // numbers. The other rows leave them out and are not checked.
        if (std::string(tc.result).find("housead_time") != std::string::npos) {
            EXPECT_EQ(house.bannerSeconds(), 7);
            EXPECT_DOUBLE_EQ(house.alertProbability(), 0.25);
        }
        std::vector<std::string> flags;
        for (const Seen& s : host.seen()) {
            const eng::Json body = *eng::parseJson(s.myObject);
            const eng::Json* info = eng::member(body, "info");
            flags.push_back(info ? eng::getText(*info, "flag") : eng::getText(body, "flag"));
        }
        EXPECT_EQ(flags, tc.flags);
    }
}

} // namespace
