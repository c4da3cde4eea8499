// The room's requests over loopback on both backends: the server's tables decide, every index
// must be the account's own, and error replies carry what the client applies.
#include "GameFlagFixture.h"

using namespace srvtest;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own to be instantiated
// under.
class RoomFlagsTest : public GameFlagTest {};

TEST_P(RoomFlagsTest, CheckInOncePerDayWithTheStateOnTheRefusal) {
    const nlohmann::json m = {{"premium_flag", false}, {"gcode", "R0287"}, {"adid", "ad"}, {"reward_app", ""}};
    // Leaves 70 gold waiting for delivery, so the first check-in has something to hand over and
    // the second can show that it is not handed over again.
    edit([](srv::Account& a) {
        a.upGold = 70;
        a.gdTuto = a.udTuto = "N";
    });
    auto first = call("attend", m);
    ASSERT_EQ(first.errcode(), "TRUE") << first.body;
    // The reply carries the count from before this check-in, while the stored count is already one
    // higher.
    EXPECT_EQ(first.result()["app_attend_cnt"], 0);  // no earlier check-in: day 1 is stamped
    EXPECT_EQ(first.result()["attend_ruby"], 1);
    EXPECT_EQ(first.result()["user_upgold"], 70);
    EXPECT_EQ(first.result()["ruby"], account().ruby);

    // A minute later it is still the same day, so the check-in is refused. The refusal must carry
    // the whole state all the same, because the client applies these fields from it too.
    advance(60);
    auto second = call("attend", m);
    ASSERT_EQ(second.errcode(), "E1003");
    for (const char* k : {"app_attend_cnt", "evt_flag", "ruby", "powerup", "user_free_g1", "user_free_g2", "user_upgold",
                          "user_upfeed", "attend_ruby", "premium_ruby"})
        EXPECT_TRUE(second.result().contains(k)) << k;
    EXPECT_EQ(second.result()["app_attend_cnt"], 0);  // the same day as the first answer's
    EXPECT_EQ(second.result()["attend_ruby"], 0);
    EXPECT_EQ(second.result()["user_upgold"], 0);  // delivered once
    EXPECT_EQ(second.result()["ruby"], first.result()["ruby"]);

    // Now a day later, the count shows the first check-in: 1.
    advance(86400);
    auto next = call("attend", m);
    EXPECT_EQ(next.errcode(), "TRUE");
    EXPECT_EQ(next.result()["app_attend_cnt"], 1);
}

TEST_P(RoomFlagsTest, EachCheckInPaysTheDayItsCountStamps) {
    // The popup stamps slot count % 7; the tables' index 0 is day 1 (default tables).
    struct Day {
        int64_t count, ruby, powerup, freeG2;
    };
    // Columns are count, rubies, powerup and free G2 draw. Count 6 is slot 6, the seventh day,
    // with the largest pay. 7 % 7 = 0 starts over with 1 ruby, and 13 % 7 = 6 pays the seventh day
    // again.
    const Day days[] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {2, 2, 1, 0}, {3, 1, 0, 0}, {4, 1, 0, 0},
                        {5, 2, 1, 0}, {6, 5, 1, 1}, {7, 1, 0, 0}, {13, 5, 1, 1}};
    const nlohmann::json m = {{"premium_flag", false}, {"gcode", "R0287"}, {"adid", "ad"}, {"reward_app", ""}};
    for (const Day& d : days) {
        // Clearing attendDay forgets the last check-in, so the cases need no new day between them.
        // With powerup and the free draw at zero, the reply shows what this check-in alone added.
        edit([&](srv::Account& a) {
            a.attendCnt = d.count;
            a.attendDay = 0;
            a.powerup = 0;
            a.freeDrawG2 = 0;
        });
        const int64_t ruby = account().ruby;
        auto r = call("attend", m);
        ASSERT_EQ(r.errcode(), "TRUE") << r.body;
        EXPECT_EQ(r.result()["app_attend_cnt"], d.count) << d.count;
        EXPECT_EQ(r.result()["attend_ruby"], d.ruby) << d.count;
        EXPECT_EQ(r.result()["ruby"], ruby + d.ruby) << d.count;
        EXPECT_EQ(r.result()["powerup"], d.powerup) << d.count;
        EXPECT_EQ(r.result()["user_free_g2"], d.freeG2) << d.count;
        // The stored count keeps growing past a week, 7 becoming 8; only the slot wraps.
        EXPECT_EQ(account().attendCnt, d.count + 1) << d.count;
    }
}

TEST_P(RoomFlagsTest, AdoptionPriceAndCapacityFromTheServer) {
    // One of the three places is taken before the purchases start.
    addAnimal(3);
    // A forged price changes nothing of what is charged.
    auto r = call("buy_vuvidu", withPurse({{"price", 1}}, 5000));
    ASSERT_EQ(r.errcode(), "TRUE") << r.body;
    // 100 are charged from the reported purse of 5000, leaving 4900, although the request offered
    // 1.
    EXPECT_EQ(r.result()["price"], 100);
    // Level 0 is a closed box. Its waiting time runs from regtime, so that must come from the
    // server's clock.
    EXPECT_EQ(r.result()["vuvidu"]["lv"], 0);
    EXPECT_EQ(r.result()["vuvidu"]["regtime"], now());
    EXPECT_EQ(account().gold, 4900);
    EXPECT_EQ(call("buy_vuvidu", withPurse({{"price", 300}}, 5000)).errcode(), "TRUE");
    // Room level 1 holds three.
    EXPECT_EQ(call("buy_vuvidu", withPurse({{"price", 500}}, 5000)).errcode(), "E2001");
    EXPECT_EQ(animalCount(), 3u);
    EXPECT_EQ(call("buy_vuvidu", withPurse({{"price", 0}}), "NoSuchAccount").errcode(), "E6001");
}

TEST_P(RoomFlagsTest, BoxOpensForRubiesOrAfterItsTime) {
    auto bought = call("buy_vuvidu", withPurse({{"price", 0}}));
    const int64_t idx = bought.result()["vuvidu"]["idx"];
    const nlohmann::json data = {{"item_idx", 0}, {"skin", 0}, {"lv", 1}};
    // Its time has not run out: a free opening is refused.
    EXPECT_EQ(call("save_one_vuvidu", withPurse({{"idx", idx}, {"vuvidu_data", data}})).errcode(), "E9004");
    // Opening costs 10 rubies: 12 leaves 2, too few for the second box below.
    edit([](srv::Account& a) { a.ruby = 12; });
    // The request reports level 0, yet the stored animal comes out at level 1, so the server sets
    // the level of an opened box itself.
    auto open = call("open_vuvidu_box_ruby", {{"idx", idx}, {"vuvidu_data", {{"item_idx", 0}, {"skin", 0}, {"lv", 0}}}});
    ASSERT_EQ(open.errcode(), "TRUE");
    EXPECT_EQ(open.result()["ruby"], 2);
    EXPECT_EQ(animal(idx)->lv, 1);

    auto second = call("buy_vuvidu", withPurse({{"price", 0}}));
    const int64_t idx2 = second.result()["vuvidu"]["idx"];
    auto poor = call("open_vuvidu_box_ruby", {{"idx", idx2}, {"vuvidu_data", data}});
    EXPECT_EQ(poor.errcode(), "E3001");
    // The refusal returns the untouched balance, and the box stays closed.
    EXPECT_EQ(poor.result()["ruby"], 2);
    EXPECT_EQ(animal(idx2)->lv, 0);
    // Ten minutes later the waiting time is over, and the free opening that was refused for the
    // first box goes through.
    advance(600);
    EXPECT_EQ(call("save_one_vuvidu", withPurse({{"idx", idx2}, {"vuvidu_data", data}})).errcode(), "TRUE");
    EXPECT_EQ(animal(idx2)->lv, 1);
    // Someone else's box.
    const int64_t theirs = addAnimal(0, 0, other);
    EXPECT_EQ(call("open_vuvidu_box_ruby", {{"idx", theirs}, {"vuvidu_data", data}}).errcode(), "E9004");
}

TEST_P(RoomFlagsTest, SavedLevelRisesOnlyUpToTheNextUnevolvedStop) {
    struct Case {
        int64_t stored, evolStop, reported;
        const char* code;
        int64_t after;
    };
    // An animal may rise to the next stop above its last evolution, in one step or several: from 0
    // the limit is 10, from 10 it is 20, from 20 it is 30, from 60 it is 70. At 10 without
    // evolving, 11 is refused. A lower report, 5 against a stored 6, is answered with TRUE but
    // keeps the 6, since reports can arrive late.
    const Case cases[] = {
        {5, 0, 6, "TRUE", 6},     {6, 0, 5, "TRUE", 6},      {4, 0, 9, "TRUE", 9},     {9, 0, 10, "TRUE", 10},
        {9, 0, 11, "E9004", 9},   {10, 0, 11, "E9004", 10},  {11, 10, 20, "TRUE", 20}, {25, 20, 31, "E9004", 25},
        {65, 60, 70, "TRUE", 70}, {65, 60, 71, "E9004", 65},
    };
    for (const auto& c : cases) {
        const int64_t idx = addAnimal(c.stored, c.evolStop);
        auto r = call("save_one_vuvidu", withPurse({{"idx", idx}, {"vuvidu_data", {{"item_idx", 0}, {"skin", 0}, {"lv", c.reported}}}}));
        EXPECT_EQ(r.errcode(), c.code) << c.stored << " -> " << c.reported;
        EXPECT_EQ(animal(idx)->lv, c.after) << c.stored << " -> " << c.reported;
        if (r.errcode() == "TRUE") {
            // The reply must carry the stored p_num, so that client and server agree after the
            // save.
            EXPECT_EQ(r.result()["p_num"], animal(idx)->pNum);
        }
    }
    const int64_t theirs = addAnimal(5, 0, other);
    EXPECT_EQ(call("save_one_vuvidu", withPurse({{"idx", theirs}, {"vuvidu_data", {{"lv", 6}}}})).errcode(), "E9004");
    // The refused save must leave the other account's animal as it was.
    EXPECT_EQ(animal(theirs, other)->lv, 5);
}

TEST_P(RoomFlagsTest, SaleOnlyOfOwnAnimals) {
    const int64_t mine = addAnimal(7), theirs = addAnimal(7, 0, other);
    // Someone else's animal gets the same code as one that does not exist, and it must still be
    // there afterwards.
    EXPECT_EQ(call("sell_vuvidu", withPurse({{"idx", theirs}})).errcode(), "E4001");
    EXPECT_TRUE(animal(theirs, other));
    auto r = call("sell_vuvidu", withPurse({{"idx", mine}}, 1000));
    ASSERT_EQ(r.errcode(), "TRUE");
    // 700 for level 7, added to the reported 1000.
    EXPECT_EQ(r.result()["sellgold"], 700);
    EXPECT_EQ(account().gold, 1700);
    // The sale removed the animal, so the same index cannot be sold twice.
    EXPECT_EQ(call("sell_vuvidu", withPurse({{"idx", mine}})).errcode(), "E4001");
}

TEST_P(RoomFlagsTest, EvolutionBetweenTwoOwnAnimalsOfOneLevelAtAStop) {
    struct Case {
        const char* name;
        int64_t targetLv, addLv;
        bool theirs, same;
        int64_t gold;
        const char* code;
    };
    // The purse is ample except where gold itself is tested: 599 fails and 600 succeeds, which
    // pins the cost at level 10. The request always offers 1, so a server that believed it would
    // let the 599 case through.
    const Case cases[] = {
        {"not a stop", 12, 12, false, false, 100000, "E4002"},
        {"levels differ", 10, 9, false, false, 100000, "E4002"},
        {"someone else's material", 10, 10, true, false, 100000, "E4001"},
        {"itself", 10, 10, false, true, 100000, "E4002"},
        {"gold short", 10, 10, false, false, 599, "E4002"},
        {"at a stop", 10, 10, false, false, 600, "TRUE"},
    };
    for (const auto& c : cases) {
        const int64_t target = addAnimal(c.targetLv);
        // For "itself" both indexes are the same animal, which would otherwise be used up as its
        // own material.
        const int64_t add = c.same ? target : addAnimal(c.addLv, 0, c.theirs ? other : "");
        auto r = call("evol_vuvidu", withPurse({{"targetIdx", target}, {"addIdx", add}, {"price", 1}}, c.gold));
        EXPECT_EQ(r.errcode(), c.code) << c.name;
        if (std::string(c.code) == "TRUE") {
            EXPECT_EQ(r.result()["price"], 600);
            EXPECT_EQ(r.result()["targetIdx"], target);
            // Evolving lifts the target from 10 to 11 and records stop 10, which opens the way to
            // 20. The material is used up and the 600 gold are spent.
            EXPECT_EQ(animal(target)->lv, 11);
            EXPECT_EQ(animal(target)->evolStop, 10);
            EXPECT_FALSE(animal(add));
            EXPECT_EQ(account().gold, 0);
        } else {
            // A refusal must change neither animal: the target keeps its level and the material
            // still exists, also when it belongs to the other account.
            EXPECT_EQ(animal(target)->lv, c.targetLv) << c.name;
            EXPECT_TRUE(animal(add, c.theirs ? other : "")) << c.name;
        }
    }
}

TEST_P(RoomFlagsTest, UpgradeLevelsNeverFallAndStayInRange) {
    auto levels = [](int64_t feed, int64_t room, int64_t maker) {
        return withPurse({{"feed_lv", feed}, {"room_lv", room}, {"wash_lv", 3}, {"drug_lv", 1}, {"toy_lv", 1},
                          {"feed_maker_lv", maker}, {"gold_maker_lv", 0}});
    };
    EXPECT_EQ(call("shop_upgrade", levels(2, 3, 1)).errcode(), "TRUE");
    // Accepted, so that the client does not see an error, but each stored level keeps the higher
    // value: feed 2, room 3, feed maker 1.
    EXPECT_EQ(call("shop_upgrade", levels(1, 2, 0)).errcode(), "TRUE");  // an older report arrives late
    auto a = account();
    EXPECT_EQ(a.feedLv, 2);
    EXPECT_EQ(a.roomLv, 3);
    EXPECT_EQ(a.washLv, 3);
    EXPECT_EQ(a.feedMakerLv, 1);
    // Feed level 5 and room level 6 are out of range. One such value refuses the report, and the
    // feed level stays at 2.
    EXPECT_EQ(call("shop_upgrade", levels(5, 3, 1)).errcode(), "E9004");
    EXPECT_EQ(call("shop_upgrade", levels(2, 6, 1)).errcode(), "E9004");
    EXPECT_EQ(account().feedLv, 2);
}

TEST_P(RoomFlagsTest, RubyPacksFromTheTables) {
    // Enough for exactly the two packs bought below: 10 rubies for the feed and 100 for the gold.
    edit([](srv::Account& a) { a.ruby = 110; });
    // charge_value picks a pack and is not an amount: 5 stands for 2000 feed, and 4 of the gold
    // packs for 15000 gold.
    auto r = call("charge_feed_gold", withPurse({{"charge_type", "feed"}, {"charge_value", 5}}));
    ASSERT_EQ(r.errcode(), "TRUE");
    EXPECT_EQ(r.result()["charge_type"], "feed");
    EXPECT_EQ(r.result()["charge_amount"], 2000);
    EXPECT_EQ(r.result()["ruby"], 100);
    auto g = call("charge_feed_gold", withPurse({{"charge_type", "gold"}, {"charge_value", 4}}, 10));
    EXPECT_EQ(g.result()["charge_amount"], 15000);
    // The gold pack goes on top of the reported purse, 10 + 15000.
    EXPECT_EQ(account().gold, 15010);
    EXPECT_EQ(account().ruby, 0);
    for (auto bad : {nlohmann::json{{"charge_type", "feed"}, {"charge_value", 5}},  // no rubies left
                     nlohmann::json{{"charge_type", "gems"}, {"charge_value", 5}},
                     nlohmann::json{{"charge_type", "gold"}, {"charge_value", 6}},
                     nlohmann::json{{"charge_type", "gold"}, {"charge_value", -1}}}) {
        // The client shows its refusal message only for this code.
        EXPECT_EQ(call("charge_feed_gold", withPurse(bad)).errcode(), "E1001") << bad.dump();
        EXPECT_EQ(account().ruby, 0);
    }
    // An unknown account is told apart from a refused purchase, though the pack itself is one that
    // exists.
    EXPECT_EQ(call("charge_feed_gold", withPurse({{"charge_type", "feed"}, {"charge_value", 5}}), "Nobody").errcode(), "E6001");
}

VN_BOTH_BACKENDS(RoomFlagsTest);

// Has its own fixture because the premium list is a portal setting the server is started with.
class PremiumAttendTest : public GameFlagTest {
protected:
    nlohmann::json patch() const override {
        return {{"portal",
                 {{"premium_applist",
                   {{{"active_lang", {"ko", "en"}}, {"app_id", "com.example.keyboard"}, {"app_type", "keyboard"}}}}}}};
    }
};

TEST_P(PremiumAttendTest, PremiumRubyOnlyForAnAppOfThePremiumList) {
    struct Case {
        const char* name;
        bool premium;
        const char* app;
        int64_t want;
    };
    // The bonus needs both the client's installed flag and an app on the server's list. A flag
    // sent with an unlisted or empty app earns nothing, and neither does a listed app without the
    // flag.
    const Case cases[] = {
        {"listed and installed", true, "com.example.keyboard", 1},
        {"made-up app", true, "com.example.anything", 0},
        {"no app", true, "", 0},
        {"listed, not installed", false, "com.example.keyboard", 0},
    };
    for (const auto& c : cases) {
        // Otherwise the second case would be refused with E1003 before the premium rule is
        // reached.
        advance(86400);  // a new day for each check-in
        const int64_t before = account().ruby;
        auto r = call("attend", {{"premium_flag", c.premium}, {"gcode", "R0287"}, {"adid", "ad"}, {"reward_app", c.app}});
        ASSERT_EQ(r.errcode(), "TRUE") << c.name << ": " << r.body;
        EXPECT_EQ(r.result()["premium_ruby"], c.want) << c.name;
        // attend_ruby changes with the day of the week's cycle, so it is taken from the reply. The
        // premium ruby must come on top of it in the stored balance, not just in the answer.
        EXPECT_EQ(account().ruby, before + r.result()["attend_ruby"].get<int64_t>() + c.want) << c.name;
    }
}

VN_BOTH_BACKENDS(PremiumAttendTest);

} // namespace
