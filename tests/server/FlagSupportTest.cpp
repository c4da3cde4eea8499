// The requesting account and the purse snapshot, as every later flag reads them.
#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/flags/FlagSupport.h"

using namespace srvtest;

namespace {

TEST(FlagSupport, RequireAccountAnswersByCase) {
    TempDir dir;
    std::string err;
    auto store = srv::Store::open((dir.path() / "f.db").string(), dir.str(), &err);
    ASSERT_TRUE(store) << err;
    // Only custno is set; the rest of the account keeps its defaults. The result of transact is
    // not checked, so a failed insert would show up as a failure of the KNOWN case below.
    store->transact(srv::TxMode::Write, [](srv::Tx& tx) {
        srv::Account a;
        a.custno = "KNOWN";
        return srv::AccountRepo::insert(tx, a).has_value();
    });
    struct Case {
        nlohmann::json fields;
        std::string code;  // "" when the account is found
    };
    // "none", the custno that chk_user_db answers for an unknown device, gets no special
    // treatment: it counts as any other unknown id.
    const std::vector<Case> cases = {
        {{{"custno", "KNOWN"}}, ""},
        {{{"custno", "UNKNOWN"}}, "E6001"},
        {{{"custno", "none"}}, "E6001"},
        {nlohmann::json::object(), "E9001"},
        {{{"custno", 12}}, "E9001"},
    };
    for (const auto& c : cases) {
        store->transact(srv::TxMode::Write, [&](srv::Tx& tx) {
            srv::FlagRequest req;
            req.fields = srv::Fields(c.fields);
            // E6001 is the caller's own choice and comes back only for a well-formed custno that
            // no account has. A missing or mistyped one gives E9001 whatever is passed here.
            auto r = srv::requireAccount(req, tx, "E6001");
            if (c.code.empty()) {
                EXPECT_TRUE(r.account) << c.fields.dump();
            } else {
                EXPECT_FALSE(r.account) << c.fields.dump();
                EXPECT_EQ(r.reply.errcode, c.code) << c.fields.dump();
            }
            return true;
        });
    }
}

TEST(FlagSupport, PurseSnapshotIsReadWhole) {
    const nlohmann::json full = {{"gold", 100}, {"feed", 20}, {"feedStartT", 5}, {"feedEndT", 9}, {"makingFeed", 3},
                                 {"makedFeed", 4}};
    srv::Fields ok(full);
    auto p = srv::readPurse(ok);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->gold, 100);
    EXPECT_EQ(p->makedFeed, 4);
    // The first, fourth and last of the six members, so a reader that stops early or skips the end
    // is caught.
    for (const char* member : {"gold", "feedEndT", "makedFeed"}) {
        auto missing = full;
        missing.erase(member);
        srv::Fields f(missing);
        EXPECT_FALSE(srv::readPurse(f)) << member;
        // The failure is also left on the Fields object, so it can be seen there after the read as
        // well as in the empty result.
        EXPECT_FALSE(f.valid());
        auto mistyped = full;
        // Digits in a string are not converted; the member has to be a JSON number.
        mistyped[member] = "100";
        srv::Fields g(mistyped);
        EXPECT_FALSE(srv::readPurse(g)) << member;
    }
}

// What the client's requests carry is what the server reads back, member for member.
TEST(FlagSupport, TheClientsPurseEncodingReadsBackOnTheServer) {
    const srv::Purse sent{4321, 98, 1'800'000'100, 1'800'000'700, 30, 4};
    srv::Fields f(sent.toJson());
    // An empty optional never equals a Purse, so a failed read fails this comparison without a
    // separate check.
    EXPECT_EQ(srv::readPurse(f), sent);
    EXPECT_EQ(srv::Purse::fromJson(sent.toJson()), sent);
    // A bad member is named: the first of the six in their order.
    auto bad = sent.toJson();
    // The later member is spoiled first, so the "feed" expected below cannot come from the order
    // of these edits. A null counts as bad just as text does.
    bad["makedFeed"] = "x";
    bad["feed"] = nullptr;
    srv::Fields g(bad);
    EXPECT_FALSE(srv::readPurse(g));
    EXPECT_EQ(g.firstBad(), "feed");
    EXPECT_FALSE(srv::Purse::fromJson(bad));
}

TEST(FlagSupport, PurseAmountsAreClampedAndSaturate) {
    // Negative values become 0 and large ones stop at a cap, with one cap for amounts and another
    // for times: 2^62 in feedEndT ends as kMaxPurseTime. Values in range, such as the 7, pass
    // unchanged.
    srv::Purse p{-5, std::numeric_limits<int64_t>::max(), -1, int64_t{1} << 62, 7, 8};
    srv::Account a;
    srv::storePurse(p, a);
    EXPECT_EQ(a.gold, 0);
    EXPECT_EQ(a.feed, srv::kMaxPurseAmount);
    EXPECT_EQ(a.feedStartT, 0);
    EXPECT_EQ(a.feedEndT, srv::kMaxPurseTime);
    EXPECT_EQ(a.makingFeed, 7);
    EXPECT_EQ(srv::addAmount(srv::kMaxPurseAmount, 10), srv::kMaxPurseAmount);
    EXPECT_EQ(srv::addAmount(5, -10), 0);
    // The lowest int64_t has no positive counterpart, so code that negated the amount before
    // comparing would overflow. The sum must still stop at 0.
    EXPECT_EQ(srv::addAmount(5, std::numeric_limits<int64_t>::min()), 0);
    EXPECT_EQ(srv::addAmount(5, 7), 12);
}

} // namespace
