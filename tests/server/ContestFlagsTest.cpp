// Contests over loopback on both backends: the stake and caps from the server's rules, the end
// paid once, opponents from the server's records, and rankings that keep customer numbers private.
#include <thread>

#include "GameFlagFixture.h"

using namespace srvtest;

namespace {

// Plays contests through the server's request flags and compares each answer with the account and
// animal records behind it. A test adds animals, starts a contest with them and then ends it,
// since an end is accepted only for a contest that is open. What the client claims in these
// requests is often exaggerated on purpose, so that the expected numbers can come only from the
// server's own rules. Time passes by moving the server's clock with advance, never by waiting. The
// derived fixture at the end reuses the helpers with a fixed pair of rival names.
class ContestFlagsTest : public GameFlagTest {
protected:
    // Players past the tutorial; the tutorial's match is set up where it is tested.
    nlohmann::json patch() const override { return {{"new_account", {{"tutorial", false}}}}; }
    // Fills the slots in order, so idx may hold at most three ids. The level and the adata text
    // are the same whatever animal is entered: adata claims level 70 and totals of 999, and the
    // tests expect neither to count.
    nlohmann::json entrants(const std::vector<int64_t>& idx, const std::string& fcode = "R0030") {
        nlohmann::json o = {{"vuvidu_num", idx.size()}, {"vuvidu_lv", 15}};
        const char* slots[] = {"vuviduA", "vuviduB", "vuviduC"};
        for (size_t i = 0; i < idx.size(); ++i) o[slots[i]] = {{"idx", idx[i]}, {"fcode", fcode}, {"adata", "R0030|70|55|999|999|999"}};
        return o;
    }
    // The price sent is a constant 1; the stake that later limits the gold follows from the
    // animals' levels.
    HttpReply start(const std::vector<int64_t>& idx, const std::string& who = "", int64_t type = 0) {
        return call("start_contest", {{"contest_type", type}, {"vuvidu_obj", entrants(idx)}, {"price", 1}}, who);
    }
    // Gold, ruby and points are the client's claims, so a test can pass more than the contest may
    // pay. The type must equal that of the start, or the end is refused.
    HttpReply end(int64_t gold, int64_t ruby, int64_t points, const std::string& who = "", int64_t type = 0) {
        return call("end_contest", {{"contest_type", type}, {"score", 900}, {"gold", gold}, {"ruby", ruby}, {"usepower", 0},
                                    {"point_num", points}},
                    who);
    }
    // Rank type 0 is the weekly table, which falls back to zero when the week closes, and type 1
    // is the running total.
    HttpReply rank(int64_t rankType) {
        return call("get_rank", {{"contest_type", 0}, {"rank_type", rankType}});
    }
};

TEST_P(ContestFlagsTest, EndIsCappedPaidOnceAndRanked) {
    const int64_t idx = addAnimal(15, 10);
    auto s = start({idx});
    ASSERT_EQ(s.errcode(), "TRUE") << s.body;
    ASSERT_EQ(s.result()["u_result"].size(), 2u);
    for (const auto& row : s.result()["u_result"])
        for (const char* k : {"nick", "user_thumb", "vuvidu_a"}) EXPECT_TRUE(row.contains(k)) << k;
    // The start itself begins the animal's rest by stamping it with the current time.
    EXPECT_EQ(animal(idx)->condt, now());
    const int64_t ruby = account().ruby;

    // Stake 280 (levels 2..15): at most 280 x 5 + 2000 collected; points 2 x one star.
    auto e = end(999999, 99, 2);
    ASSERT_EQ(e.errcode(), "TRUE") << e.body;
    EXPECT_EQ(e.result()["upgold"], 3400);
    // Of the 99 rubies claimed, 4 are paid, the cap for contest type 0.
    EXPECT_EQ(e.result()["ruby"], ruby + 4);
    EXPECT_EQ(e.result()["afterpoint"], 2);
    EXPECT_EQ(e.result()["afterrank"], 1);
    ASSERT_EQ(e.result()["updown"].size(), 1u);
    EXPECT_EQ(e.result()["updown"][0]["custno"], custno);

    // Resent (the first answer was lost): the stored answer, nothing paid again.
    auto again = end(999999, 99, 2);
    EXPECT_EQ(again.errcode(), "TRUE");
    // The whole answer is compared, so even the balance and rank in it are those of the first end,
    // not recomputed ones.
    EXPECT_EQ(again.result(), e.result());
    EXPECT_EQ(account().ruby, ruby + 4);
    EXPECT_EQ(rank(0).result()["my_point"], 2);
    EXPECT_EQ(rank(1).result()["my_point"], 2);

    // Points other than 0 or twice the stars count as 0.
    advance(3600);
    // The clock moved an hour, well past the 600 s rest, so the same animal may enter again.
    ASSERT_EQ(start({idx}).errcode(), "TRUE");
    auto forged = end(0, 0, 50);
    EXPECT_EQ(forged.result()["afterpoint"], 2);
    EXPECT_EQ(forged.result()["upgold"], 0);

    // The week closes on Thursday 02:00 local; the total stays.
    advance(1800464400 - now());
    // The clock stands exactly on the closing second, not after it, so that second already belongs
    // to the new week.
    EXPECT_EQ(rank(0).result()["my_point"], 0);
    EXPECT_EQ(rank(1).result()["my_point"], 2);
    EXPECT_EQ(rank(1).result()["total_rank"][0]["nick"], "Nupa");
}

TEST_P(ContestFlagsTest, StartRefusesWhatIsNotTheAccountsOrStillRests) {
    const int64_t mine = addAnimal(15), box = addAnimal(0), theirs = addAnimal(15, 0, other);
    const int64_t resting = addAnimal(15), almost = addAnimal(15);
    {
        // Rests of 600 s: one just started, one with five seconds left (the client's clock lags).
        auto a1 = animal(resting), a2 = animal(almost);
        // Writes the rest stamps straight to the store, because a real start could not leave two
        // animals at different points of their rest. With 595 of 600 s gone, the second one has 5
        // s left.
        server->server().store()->transact(srv::TxMode::Write, [&](srv::Tx& tx) {
            a1->condt = now();
            a2->condt = now() - 595;
            return srv::AnimalRepo::update(tx, *a1) && srv::AnimalRepo::update(tx, *a2);
        });
    }
    struct Case {
        const char* name;
        std::vector<int64_t> idx;
        int64_t type;
        const char* code;
    };
    const Case cases[] = {
        {"someone else's", {theirs}, 0, "E9004"},   {"a box", {box}, 0, "E9004"},
        {"twice the same", {mine, mine}, 0, "E9004"}, {"resting", {resting}, 0, "E9004"},
        {"no such kind", {mine}, 2, "E9004"},       {"rest within the tolerance", {almost}, 0, "TRUE"},
    };
    // The only start that succeeds is the last and uses an animal of its own, so no earlier row is
    // refused because of a contest's rest.
    for (const auto& c : cases) EXPECT_EQ(start(c.idx, "", c.type).errcode(), c.code) << c.name;
    // The animal was named in two refused starts, once twice over and once with an unknown kind.
    EXPECT_EQ(animal(mine)->condt, 0);  // refused starts leave no rest behind
    EXPECT_EQ(call("end_contest", {{"contest_type", 0}, {"score", 1}, {"gold", 1}, {"ruby", 0}, {"usepower", 0}, {"point_num", 0}},
                   other)
                  .errcode(),
              "E9004");  // no contest open
}

// Two entrants make it a team of two, so each opponent row must carry slots a and b but no c. The
// other account owns two animals near level 15, enough to field a real team.
TEST_P(ContestFlagsTest, OpponentsFromRealAnimalsAndPrivateNumbersInUpdown) {
    const int64_t item = addItem(2, 1, other);
    addAnimal(16, 10, other, item);
    addAnimal(14, 10, other);
    const int64_t a = addAnimal(15, 10), b = addAnimal(15, 10);
    auto s = start({a, b});
    ASSERT_EQ(s.errcode(), "TRUE");
    const auto& rows = s.result()["u_result"];
    bool sawOther = false;
    for (const auto& row : rows) {
        EXPECT_TRUE(row.contains("vuvidu_b"));
        EXPECT_FALSE(row.contains("vuvidu_c"));
        if (row["nick"] == "Other") {
            sawOther = true;
            // From the server's records: level 16, the item's code 7, totals 10 + 3 each.
            EXPECT_EQ(row["vuvidu_a"], "R0030|16|7|13|13|13");
        }
    }
    EXPECT_TRUE(sawOther);

    // The other player ranks too; my updown names only me.
    const int64_t theirs = addAnimal(15, 10, other);
    ASSERT_EQ(start({theirs}, other).errcode(), "TRUE");
    ASSERT_EQ(end(0, 0, 2, other).errcode(), "TRUE");
    // With two entrants 4 points are a valid claim, twice two stars. That passes the other
    // player's 2, so the rank moves from 2 to 1 and both players appear in updown.
    auto mine = end(0, 0, 4);
    ASSERT_EQ(mine.errcode(), "TRUE");
    EXPECT_EQ(mine.result()["nowrank"], 2);
    EXPECT_EQ(mine.result()["afterrank"], 1);
    ASSERT_EQ(mine.result()["updown"].size(), 2u);
    // The row of the other player must still be there, only without the real customer number.
    for (const auto& row : mine.result()["updown"]) {
        if (row["nick"] == "Nupa")
            EXPECT_EQ(row["custno"], custno);
        else
            EXPECT_NE(row["custno"], other);
    }
}

// Every price sent is 0, yet the server charges its own: lifting a full rest costs 2 rubies, so 1
// ruby is refused and 5 leave 3. A refusal for lack of rubies still reports the unchanged balance.
TEST_P(ContestFlagsTest, RestLiftAndPowerupsChargeTheTables) {
    const int64_t idx = addAnimal(15);
    ASSERT_EQ(start({idx}).errcode(), "TRUE");
    edit([](srv::Account& acc) { acc.ruby = 1; });
    auto poor = call("remove_limit", {{"aidx", idx}, {"price", 0}});
    EXPECT_EQ(poor.errcode(), "E3001");
    EXPECT_EQ(poor.result()["ruby"], 1);
    edit([](srv::Account& acc) { acc.ruby = 5; });
    auto lift = call("remove_limit", {{"aidx", idx}, {"price", 0}});  // 600 s left: 2 rubies
    ASSERT_EQ(lift.errcode(), "TRUE");
    EXPECT_EQ(lift.result()["aidx"], idx);
    EXPECT_EQ(lift.result()["ruby"], 3);
    EXPECT_EQ(animal(idx)->condt, 0);
    // The rest is already gone, so a repeated request succeeds and charges nothing: the balance
    // stays 3.
    EXPECT_EQ(call("remove_limit", {{"aidx", idx}, {"price", 0}}).result()["ruby"], 3);  // nothing left to lift
    EXPECT_EQ(call("remove_limit", {{"aidx", addAnimal(15, 0, other)}, {"price", 0}}).errcode(), "E9004");

    edit([](srv::Account& acc) { acc.ruby = 59; acc.powerup = 1; });
    struct Case {
        const char* type;
        const char* code;
        int64_t ruby, powerup;
    };
    // The rows share one account and must run in this order. The first takes 50 rubies (59 to 9)
    // and adds 12 powerups (1 to 13); the 9 left are too few for power3, and the unknown type
    // changes nothing.
    for (const auto& c : {Case{"power10", "TRUE", 9, 13}, Case{"power3", "E3001", 9, 13}, Case{"power99", "E9004", 9, 13}}) {
        auto r = call("buy_powerup", {{"buy_type", c.type}});
        EXPECT_EQ(r.errcode(), c.code) << c.type;
        EXPECT_EQ(account().ruby, c.ruby) << c.type;
        EXPECT_EQ(account().powerup, c.powerup) << c.type;
        if (r.errcode() != "E9004") {
            EXPECT_EQ(r.result()["ruby"], c.ruby);
        }
    }
}

// The entrants average level 34, and the made-up animals must lie within two levels of that, 32 to
// 36. Three entrants also mean that all three slots are filled.
TEST_P(ContestFlagsTest, WithoutOtherPlayersTheOpponentsAreMadeUpNearTheLevel) {
    const int64_t a = addAnimal(33, 30), b = addAnimal(35, 30), c = addAnimal(34, 30);
    auto s = start({a, b, c});
    ASSERT_EQ(s.errcode(), "TRUE") << s.body;
    for (const auto& row : s.result()["u_result"]) {
        EXPECT_EQ(row["user_thumb"], "");
        for (const char* slot : {"vuvidu_a", "vuvidu_b", "vuvidu_c"}) {
            const std::string text = row[slot];
            std::vector<std::string> f;
            // Splits at each bar. At the last field find returns npos, which min turns into the
            // text's length; p then becomes one more than that and ends the loop. For "a|b", p
            // goes 0, 2, 4. The <= keeps an empty last field, so the count of six is exact.
            for (size_t p = 0, q; p <= text.size(); p = q + 1) {
                q = std::min(text.find('|', p), text.size());
                f.push_back(text.substr(p, q - p));
            }
            ASSERT_EQ(f.size(), 6u) << text;
            EXPECT_EQ(f[0], "R0030");  // the only species this server's content list offers
            EXPECT_GE(std::stoi(f[1]), 32) << text;
            EXPECT_LE(std::stoi(f[1]), 36) << text;
            // The third field is the code of the worn item, so a made-up animal always wears one
            // from 1 to 55.
            EXPECT_GE(std::stoi(f[2]), 1);
            EXPECT_LE(std::stoi(f[2]), 55);
        }
    }
}

TEST_P(ContestFlagsTest, OwnEntrantsMustBeAboveLevelTenHelpersMayBeAnyLevel) {
    // A level-1 animal, just opened by a video, would enter for no stake and be paid up to the cap.
    struct Case {
        int64_t lv;
        const char* code;
    };
    // Levels 10 and 11 sit on either side of the limit. The request states level 15 for all three,
    // so the refusals must come from the stored level.
    for (const Case c : {Case{1, "E9004"}, Case{10, "E9004"}, Case{11, "TRUE"}}) {
        const int64_t idx = addAnimal(c.lv, c.lv >= 10 ? 10 : 0);
        EXPECT_EQ(start({idx}).errcode(), c.code) << "level " << c.lv;
        if (std::string(c.code) != "TRUE") {
            EXPECT_EQ(animal(idx)->condt, 0) << "level " << c.lv;
        }
    }
    // One entrant too low refuses the whole team.
    EXPECT_EQ(start({addAnimal(30, 20), addAnimal(5)}).errcode(), "E9004");

    // Helpers live in a table of their own, so this one is inserted directly and the request's idx
    // is its helper id, not an animal's.
    std::optional<int64_t> helper;
    const int64_t me = account().id;
    server->server().store()->transact(srv::TxMode::Write, [&](srv::Tx& tx) {
        helper = srv::HelperRepo::insert(tx, srv::Helper{0, me, "R0029", 1, 3, 10, 10, 10, 0});
        return helper.has_value();
    });
    ASSERT_TRUE(helper);
    // Built by hand because entrants() would claim level 15. At level 1 this helper would be
    // refused if the rule for own animals applied to it.
    nlohmann::json team = {{"vuvidu_num", 1}, {"vuvidu_lv", 1},
                           {"vuviduA", {{"idx", *helper}, {"fcode", "R0029"}, {"adata", "R0029|1|3|10|10|10"}}}};
    EXPECT_EQ(call("start_contest", {{"contest_type", 0}, {"vuvidu_obj", team}, {"price", 0}}).errcode(), "TRUE");
}

// An account has one open contest at a time. The first start would have allowed 680 x 5 + 2000 =
// 5400 gold; after the second the cap is 200 x 5 + 2000 = 3000, so nothing of the abandoned stake
// carries over.
TEST_P(ContestFlagsTest, ANewStartReplacesAnAbandonedContest) {
    const int64_t low = addAnimal(11, 10), high = addAnimal(30, 20);
    ASSERT_EQ(start({high}).errcode(), "TRUE");  // stake 680, then the application closed
    ASSERT_EQ(start({low}, "", 1).errcode(), "TRUE");  // stake 200, the other kind
    EXPECT_EQ(end(999999, 0, 0).errcode(), "E9004");  // the abandoned kind is gone
    auto e = call("end_contest", {{"contest_type", 1}, {"score", 1}, {"gold", 999999}, {"ruby", 0}, {"usepower", 0}, {"point_num", 0}});
    ASSERT_EQ(e.errcode(), "TRUE");
    EXPECT_EQ(e.result()["upgold"], 200 * 5 + 2000);
}

TEST_P(ContestFlagsTest, EndsSentAtOnceArePaidOnce) {
    const int64_t idx = addAnimal(15, 10);
    ASSERT_EQ(start({idx}).errcode(), "TRUE");
    const int64_t ruby = account().ruby;
    std::vector<std::thread> senders;
    // Sized before the threads start, so each thread writes only its own element and the vector
    // never reallocates under them.
    std::vector<HttpReply> replies(6);
    // The index is captured by value because the loop changes it while earlier threads may still
    // be running.
    for (size_t i = 0; i < replies.size(); ++i) senders.emplace_back([&, i] { replies[i] = end(1000, 3, 2); });
    for (auto& t : senders) t.join();
    // Read only after every join. Whichever end came first was paid; the other five must get its
    // answer, not an error.
    for (const auto& r : replies) {
        EXPECT_EQ(r.errcode(), "TRUE") << r.body;
        EXPECT_EQ(r.result(), replies[0].result());
    }
    // Six payments would have added 18 rubies and 12 points; one adds 3 and 2.
    EXPECT_EQ(account().ruby, ruby + 3);
    EXPECT_EQ(rank(1).result()["my_point"], 2);
}

// Type 1 pays at most 3 rubies and type 0 at most 4. A negative claim counts as 0 instead of
// taking rubies away, and a match started during the tutorial pays none, though the same claim of
// 4 is paid in full outside it.
TEST_P(ContestFlagsTest, RubiesAreCappedByTheKindStartedAndTheTutorialsMatchPaysNone) {
    const int64_t idx = addAnimal(15, 10);
    struct Case {
        const char* what;
        int64_t type, sent, paid;
        bool tutorial;
    } cases[] = {
        {"race within its cap", 1, 3, 3, false},
        {"race above its cap", 1, 4, 3, false},
        {"pushing contest at its cap", 0, 4, 4, false},
        {"pushing contest above its cap", 0, 99, 4, false},
        {"negative", 1, -5, 0, false},
        {"tutorial's match", 0, 4, 0, true},
    };
    for (const auto& c : cases) {
        // Set again for each row, because the flag held at the start of the contest decides the
        // payment.
        edit([&](srv::Account& a) { a.gdTuto = c.tutorial ? "Y" : "N"; });
        advance(3600);  // the entrant's rest is over
        ASSERT_EQ(start({idx}, "", c.type).errcode(), "TRUE") << c.what;
        // The tutorial ends between start and end: the start decides.
        edit([](srv::Account& a) { a.gdTuto = "N"; });
        // Taken after the start, so the difference below is what the end alone paid.
        const int64_t ruby = account().ruby;
        auto e = end(0, c.sent, 0, "", c.type);
        ASSERT_EQ(e.errcode(), "TRUE") << c.what << ": " << e.body;
        EXPECT_EQ(e.result()["ruby"], ruby + c.paid) << c.what;
        EXPECT_EQ(account().ruby, ruby + c.paid) << c.what;
    }
}

// The score is 2 to the power 40 and usepower is 2147483648, one more than a signed 32-bit integer
// can hold. Using more powerups than the 3 owned leaves 0, not a negative stock.
TEST_P(ContestFlagsTest, NumbersPastThirtyTwoBitsAreStored) {
    const int64_t idx = addAnimal(15, 10);
    edit([](srv::Account& a) { a.powerup = 3; });
    ASSERT_EQ(start({idx}).errcode(), "TRUE");
    auto e = call("end_contest", {{"contest_type", 0}, {"score", int64_t{1} << 40}, {"gold", 0}, {"ruby", 0},
                                  {"usepower", int64_t{2147483648}}, {"point_num", 0}});
    EXPECT_EQ(e.status, 200);
    EXPECT_EQ(e.errcode(), "TRUE") << e.body;
    EXPECT_EQ(account().powerup, 0);
}

VN_BOTH_BACKENDS(ContestFlagsTest);

// Two names for made-up rivals, one of them the other account's.
class ContestRivalsTest : public ContestFlagsTest {
protected:
    // Replaces the parent's patch rather than adding to it, so the parent's new_account setting is
    // not sent here.
    nlohmann::json patch() const override { return {{"contest", {{"bot_nicks", {"Other", "Kuku"}}}}}; }
    // Starts a contest and returns the rivals' nicks in the order of the answer. The test must set
    // entrant first. The contests are never ended; each start simply replaces the one before.
    std::vector<std::string> rivals() {
        advance(3600);  // past the entrant's rest
        auto s = start({entrant});
        EXPECT_EQ(s.errcode(), "TRUE") << s.body;
        std::vector<std::string> nicks;
        for (const auto& row : s.result()["u_result"]) nicks.push_back(row["nick"]);
        return nicks;
    }
    int64_t entrant = 0;
};

TEST_P(ContestRivalsTest, TheTwoRivalsAreDifferentPlayers) {
    entrant = addAnimal(15, 10);
    // Both made up: one of each name, never the same twice.
    for (int n = 0; n < 12; ++n) {
        const auto nicks = rivals();
        ASSERT_EQ(nicks.size(), 2u);
        EXPECT_NE(nicks[0], nicks[1]) << "start " << n;
    }
    // A real rival first: the made-up one takes the name left.
    addAnimal(15, 10, other);
    // The other account now has an animal to field, so its own nick comes first and Kuku is the
    // only name left. The order is therefore fixed and can be compared exactly.
    for (int n = 0; n < 4; ++n) EXPECT_EQ(rivals(), (std::vector<std::string>{"Other", "Kuku"})) << "start " << n;
}

VN_BOTH_BACKENDS(ContestRivalsTest);

} // namespace
