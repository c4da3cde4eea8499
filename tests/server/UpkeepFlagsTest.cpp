// Account upkeep, data-transfer codes, the tutorial's end and video rewards over loopback on both
// backends.
#include <filesystem>
#include <latch>
#include <thread>

#include "GameFlagFixture.h"
#include "server/service/UpkeepService.h"
#include "server/store/PgStore.h"

using namespace srvtest;

namespace {

class UpkeepFlagsTest : public GameFlagTest {
protected:
    nlohmann::json patch() const override { return {{"video", {{"daily_caps", {{"rand_power", 2}}}}}}; }
    std::string dataCode() {
        auto r = call("get_data_code", purse(1234, 56));
        EXPECT_EQ(r.errcode(), "TRUE") << r.body;
        return r.result().value("data_code", std::string());
    }
    HttpReply redeem(const std::string& code, const std::string& device) {
        return server->action({{"flag", "set_data_code"}, {"code", code}, {"adid", "ad"}, {"device_id", device}});
    }
    HttpReply video(const std::string& type, nlohmann::json extra = nlohmann::json::object()) {
        extra.update({{"platform", "android"}, {"video_type", "admob"}, {"call_type", type}});
        return call("video_ad_reward", extra);
    }
};

TEST_P(UpkeepFlagsTest, DataCodeMovesTheAccountOnceUnderANewNumber) {
    const int64_t idx = addAnimal(8);
    const std::string code = dataCode();
    ASSERT_EQ(code.size(), 8u);
    for (char c : code) EXPECT_NE(srv::UpkeepService::kCodeAlphabet.find(c), std::string_view::npos) << code;
    EXPECT_EQ(account().gold, 1234);  // the purse copy of the snapshot

    std::string typed = "  " + code + " ";
    for (auto& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto moved = redeem(typed, "device-new");
    ASSERT_EQ(moved.errcode(), "TRUE") << moved.body;
    const std::string fresh = moved.result()["custno"];
    EXPECT_NE(fresh, custno);
    EXPECT_EQ(fresh.size(), 24u);

    // The old number and the old device play it no more; the new one has it all.
    EXPECT_EQ(call("gameinfo", {{"platform", "android"}}).errcode(), "E1001");
    auto old = server->action({{"flag", "chk_user_db"}, {"device_id", "device-one"}, {"adid", "ad"}});
    EXPECT_EQ(old.errcode(), "TRUE");
    EXPECT_EQ(old.result()["custno"], "none");
    auto info = call("continue_user_db_gameinfo", {{"platform", "android"}}, fresh);
    ASSERT_EQ(info.errcode(), "TRUE");
    EXPECT_EQ(info.result()["user_info"]["user_gold"], 1234);
    EXPECT_EQ(info.result()["user_info"]["reset_flag"], "Y");
    ASSERT_EQ(info.result()["vuvidu_list"].size(), 1u);
    EXPECT_EQ(info.result()["vuvidu_list"][0]["idx"], idx);

    // Single use.
    EXPECT_EQ(redeem(code, "device-third").errcode(), "E9004");
    // The old device plays again once it makes an account of its own.
    const std::string again = server->newAccount("device-one", "Again");
    EXPECT_EQ(server->action({{"flag", "chk_user_db"}, {"device_id", "device-one"}, {"adid", "ad"}}).result()["custno"], again);
}

TEST_P(UpkeepFlagsTest, DataCodeExpiresAndTriesAreLimitedPerDevice) {
    const std::string code = dataCode();
    advance(7 * 86400);
    EXPECT_EQ(redeem(code, "device-new").errcode(), "E9004");

    const std::string second = dataCode();
    EXPECT_EQ(redeem(code, "device-new").errcode(), "E9004");  // the first one was replaced
    for (int i = 0; i < 10; ++i) EXPECT_EQ(redeem("WRONG" + std::to_string(100 + i), "device-guess").errcode(), "E9004");
    EXPECT_EQ(redeem(second, "device-guess").errcode(), "E9004");  // the eleventh try within the hour
    EXPECT_EQ(account().custno, custno) << "no move happened";
    advance(3601);
    EXPECT_EQ(redeem(second, "device-guess").errcode(), "TRUE");
    EXPECT_EQ(call("get_data_code", purse(), "NoSuchAccount").errcode(), "E6001");
}

TEST_P(UpkeepFlagsTest, TutorialEndGivesTheSameAnswerWhenResent) {
    addAnimal(3);
    addItem(4);
    auto first = call("end_tutorial", withPurse({{"powerup", 1}}));
    ASSERT_EQ(first.errcode(), "TRUE") << first.body;
    for (const char* k : {"item", "vuvidu", "vuvidu2"}) EXPECT_TRUE(first.result()[k].is_object()) << k;
    EXPECT_EQ(first.result()["vuvidu"]["item_idx"], first.result()["item"]["idx"]);
    EXPECT_EQ(animalCount(), 2u);
    EXPECT_EQ(itemCount(), 1u);
    EXPECT_EQ(call("end_tutorial", withPurse({{"powerup", 1}})).result(), first.result());
    EXPECT_EQ(call("end_tutorial2", withPurse({{"powerup", 1}})).result(), first.result());
    EXPECT_EQ(animalCount(), 2u);
    auto info = call("gameinfo", {{"platform", "android"}});
    EXPECT_EQ(info.result()["user_info"]["gd_tuto"], "N");
    EXPECT_EQ(account().powerup, 1);
    // A reset starts over: the tutorial comes back, animals and items are gone.
    EXPECT_EQ(call("reset_user").errcode(), "TRUE");
    EXPECT_EQ(animalCount(), 0u);
    EXPECT_EQ(itemCount(), 0u);
    EXPECT_EQ(account().gdTuto, "Y");
    auto second = call("end_tutorial2", withPurse({{"powerup", 5}}));
    EXPECT_NE(second.result()["item"]["idx"], first.result()["item"]["idx"]);
    EXPECT_EQ(account().powerup, 1);  // never more than owned
}

// The tutorial's room entry sets the device's purse: the starting purse waits until it is over.
class StartingPurseTest : public GameFlagTest {
protected:
    nlohmann::json patch() const override { return {{"new_account", {{"gold", 500}, {"feed", 40}}}}; }
};

TEST_P(StartingPurseTest, WaitsForTheTutorialThenComesOnce) {
    const nlohmann::json attend = {{"premium_flag", false}, {"gcode", "R0287"}, {"adid", "ad"}, {"reward_app", ""}};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "new account" : "after a reset");
        advance(86400);  // a day's first check-in
        EXPECT_EQ(account().gold, 0);
        EXPECT_EQ(account().feed, 0);
        auto held = call("gameinfo", {{"platform", "android"}});
        EXPECT_EQ(held.result()["user_info"]["gd_tuto"], "Y");
        EXPECT_EQ(held.result()["user_info"]["upgold"], 0);
        EXPECT_EQ(held.result()["user_info"]["upfeed"], 0);
        auto checkIn = call("attend", attend);
        EXPECT_EQ(checkIn.result()["user_upgold"], 0);
        EXPECT_EQ(checkIn.result()["user_upfeed"], 0);

        ASSERT_EQ(call(round == 0 ? "end_tutorial" : "end_tutorial2", withPurse({{"powerup", 1}}, 3000)).errcode(), "TRUE");
        advance(1);
        auto paid = call("gameinfo", {{"platform", "android"}});
        EXPECT_EQ(paid.result()["user_info"]["upgold"], 500);
        EXPECT_EQ(paid.result()["user_info"]["upfeed"], 40);
        advance(1);
        EXPECT_EQ(call("gameinfo", {{"platform", "android"}}).result()["user_info"]["upgold"], 0) << "paid once";
        advance(86400);
        EXPECT_EQ(call("attend", attend).result()["user_upgold"], 0) << "paid once";
        ASSERT_EQ(call("reset_user").errcode(), "TRUE");
    }
}

VN_BOTH_BACKENDS(StartingPurseTest);

TEST_P(UpkeepFlagsTest, RandomRubyKeepsItsCoolDownAndRefusalsNameNoCallType) {
    const int64_t before = account().ruby;
    auto first = video("rand_ruby");
    ASSERT_EQ(first.errcode(), "TRUE") << first.body;
    EXPECT_EQ(first.result()["call_type"], "rand_ruby");
    const int64_t reward = first.result()["reward"];
    EXPECT_GE(reward, 1);
    EXPECT_LE(reward, 3);
    EXPECT_EQ(first.result()["ruby"], before + reward);

    advance(179);
    auto soon = video("rand_ruby");
    EXPECT_EQ(soon.errcode(), "E9004");
    EXPECT_FALSE(soon.result().contains("call_type"));
    EXPECT_FALSE(soon.result().contains("ruby"));
    EXPECT_EQ(account().ruby, before + reward);
    advance(1);
    EXPECT_EQ(video("rand_ruby").errcode(), "TRUE");

    // A daily cap (2 in this server's settings), then the next day again.
    const int64_t power = account().powerup;
    EXPECT_EQ(video("rand_power").result()["powerup"], power + 1);
    advance(180);
    EXPECT_EQ(video("rand_power").result()["reward"], 1);
    advance(180);
    EXPECT_EQ(video("rand_power").errcode(), "E9004");
    EXPECT_EQ(account().powerup, power + 2);
    advance(86400);
    EXPECT_EQ(video("rand_power").errcode(), "TRUE");
    EXPECT_EQ(video("free_ruby").errcode(), "E9004");
}

TEST_P(UpkeepFlagsTest, VideoRewardsOpenBoxesLiftRestsAndDoubleTheNextContest) {
    const int64_t box = addAnimal(0), theirBox = addAnimal(0, 0, other);
    EXPECT_EQ(video("open_box", {{"idx", theirBox}}).errcode(), "E9004");
    EXPECT_EQ(animal(theirBox, other)->lv, 0);
    auto open = video("open_box", {{"idx", box}});
    ASSERT_EQ(open.errcode(), "TRUE");
    EXPECT_EQ(open.result()["call_type"], "open_box");
    EXPECT_EQ(animal(box)->lv, 1);

    const int64_t racer = addAnimal(15, 10);
    const nlohmann::json obj = {{"vuvidu_num", 1}, {"vuvidu_lv", 15}, {"vuviduA", {{"idx", racer}, {"fcode", "R0030"}, {"adata", ""}}}};
    ASSERT_EQ(video("double").result()["call_type"], "double");
    ASSERT_EQ(call("start_contest", {{"contest_type", 1}, {"vuvidu_obj", obj}, {"price", 280}}).errcode(), "TRUE");
    auto lift = video("contest", {{"vuvidu_idx", racer}});
    ASSERT_EQ(lift.errcode(), "TRUE");
    EXPECT_EQ(lift.result()["reward"], racer);
    EXPECT_EQ(animal(racer)->condt, 0);
    auto end = call("end_contest", {{"contest_type", 1}, {"score", 5}, {"gold", 999999}, {"ruby", 0}, {"usepower", 0}, {"point_num", 0}});
    EXPECT_EQ(end.result()["upgold"], (280 * 5 + 2000) * 2);
    // The double was spent on that contest.
    ASSERT_EQ(call("start_contest", {{"contest_type", 1}, {"vuvidu_obj", obj}, {"price", 280}}).errcode(), "TRUE");
    auto plain = call("end_contest", {{"contest_type", 1}, {"score", 5}, {"gold", 999999}, {"ruby", 0}, {"usepower", 0}, {"point_num", 0}});
    EXPECT_EQ(plain.result()["upgold"], 280 * 5 + 2000);
}

TEST_P(UpkeepFlagsTest, LogoutKeepsThePurseAndProfilesAreChecked) {
    auto out = call("save_temp_status", withPurse({{"save_type", "logout"}}, 777));
    ASSERT_EQ(out.errcode(), "TRUE");
    EXPECT_EQ(out.result()["save_type"], "logout");
    EXPECT_EQ(account().gold, 777);
    EXPECT_EQ(call("save_temp_status", withPurse({{"save_type", "logout"}}), "Nobody").errcode(), "E9003");

    auto saved = server->upload({{"flag", "save_user_db"}, {"t_custno", custno}, {"fcode", "R0030"}, {"t_nick", "Nupa2"}}, tinyPng());
    ASSERT_EQ(saved.errcode(), "TRUE") << saved.body;
    EXPECT_EQ(saved.result()["nick"], "Nupa2");
    const std::string thumb = saved.result()["user_thumb"];
    ASSERT_FALSE(thumb.empty());
    EXPECT_EQ(thumb.front(), '/');
    EXPECT_EQ(account().thumb, thumb);
    EXPECT_EQ(server->get(false, "/fileupload" + thumb).status, 200);
    auto bad = server->upload({{"flag", "save_user_db"}, {"t_custno", custno}, {"fcode", "R0030"}, {"t_nick", "X"}},
                              std::string("\x89PNG not really"));
    EXPECT_EQ(bad.errcode(), "E9004");
    EXPECT_EQ(account().nick, "Nupa2");
    auto nobody = server->upload({{"flag", "save_user_db"}, {"t_custno", "Nobody"}, {"fcode", "R0030"}, {"t_nick", "X"}},
                                 std::nullopt);
    EXPECT_EQ(nobody.errcode(), "E9003");
}

VN_BOTH_BACKENDS(UpkeepFlagsTest);

} // namespace

namespace {

// Test data may turn the tutorial off for new players, so that their paths start in the room.
class NoTutorialTest : public GameFlagTest {
protected:
    nlohmann::json patch() const override { return {{"new_account", {{"tutorial", false}, {"gold", 500}, {"feed", 40}}}}; }
};

// The device keeps its own purse at a login: the starting purse comes as a one-time credit of the
// first entry, for a new account and again after a reset.
TEST_P(NoTutorialTest, NewAndResetAccountsStartPastTheTutorialWithTheStartingPurseToCome) {
    auto expectPaidOnce = [&](const char* flag) {
        EXPECT_EQ(account().gold, 0);
        auto info = call(flag, {{"platform", "android"}});
        const auto& u = info.result()["user_info"];
        EXPECT_EQ(u["gd_tuto"], "N");
        EXPECT_EQ(u["ud_tuto"], "N");
        EXPECT_EQ(u["user_gold"], 0);
        EXPECT_EQ(u["upgold"], 500);
        EXPECT_EQ(u["upfeed"], 40);
        advance(1);
        EXPECT_EQ(call(flag, {{"platform", "android"}}).result()["user_info"]["upgold"], 0) << "paid once";
    };
    expectPaidOnce("gameinfo");
    ASSERT_EQ(call("save_temp_status", withPurse({{"save_type", "logout"}}, 900)).errcode(), "TRUE");
    EXPECT_EQ(call("reset_user").errcode(), "TRUE");
    EXPECT_EQ(account().gdTuto, "N");
    EXPECT_EQ(account().udTuto, "N");
    expectPaidOnce("continue_user_db_gameinfo");
}

VN_BOTH_BACKENDS(NoTutorialTest);

} // namespace

namespace {

class DataCodeAddressLimitTest : public GameFlagTest {
protected:
    nlohmann::json patch() const override { return {{"data_code", {{"attempts_per_hour_per_address", 4}}}}; }
};

TEST_P(DataCodeAddressLimitTest, MadeUpDevicesBuyNoMoreGuesses) {
    auto issued = call("get_data_code", purse());
    const std::string code = issued.result()["data_code"];
    auto redeem = [&](const std::string& typed, const std::string& device) {
        return server->action({{"flag", "set_data_code"}, {"code", typed}, {"adid", ""}, {"device_id", device}}).errcode();
    };
    for (int i = 0; i < 4; ++i) EXPECT_EQ(redeem("AAAAAAA" + std::to_string(i), "made-up-" + std::to_string(i)), "E9004");
    EXPECT_EQ(redeem(code, "made-up-9"), "E9004");
    advance(3601);
    EXPECT_EQ(redeem(code, "made-up-9"), "TRUE");
}

VN_BOTH_BACKENDS(DataCodeAddressLimitTest);

// Device ids and addresses count apart, and what a limit refuses counts on neither.
class DataCodeKeysTest : public GameFlagTest {
protected:
    nlohmann::json patch() const override {
        return {{"data_code", {{"attempts_per_hour", 3}, {"attempts_per_hour_per_address", 8}}}};
    }
    std::string redeem(const std::string& typed, const std::string& device) {
        return server->action({{"flag", "set_data_code"}, {"code", typed}, {"adid", ""}, {"device_id", device}}).errcode();
    }
    int64_t rows(const std::string& where) { return scalar("SELECT COUNT(*) FROM rate_hits WHERE what = 'data_code' AND " + where); }
};

TEST_P(DataCodeKeysTest, NoDeviceIdNamesAnAddressAndRefusalsCountOnNeither) {
    const std::string code = call("get_data_code", purse()).result()["data_code"];
    // A device id written as the address's key counts for that device only; its fourth and
    // later tries are refused by the device's limit and leave the address's count as it was.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(redeem("WRONG00" + std::to_string(i), "address:127.0.0.1"), "E9004") << i;
    EXPECT_EQ(rows("kind = 'address'"), 3);
    // Four more devices bring the address to its limit of 8 with this one.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(redeem("WRONG10" + std::to_string(i), "guess-" + std::to_string(i)), "E9004");
    const std::string second = call("get_data_code", purse(), other).result()["data_code"];
    EXPECT_EQ(redeem(code, "honest-device"), "TRUE");
    // Refused by the address's limit: the new device is not counted.
    EXPECT_EQ(redeem(second, "late-device"), "E9004");
    EXPECT_EQ(rows("subject = 'late-device'"), 0);
    EXPECT_EQ(rows("kind = 'address'"), 8);

    // Past the hour the old rows go as the next attempt comes.
    advance(3601);
    EXPECT_EQ(redeem(second, "late-device"), "TRUE");
    EXPECT_EQ(rows("at <= " + std::to_string(now() - 3600)), 0);
    EXPECT_EQ(rows("1 = 1"), 2);
}

VN_BOTH_BACKENDS(DataCodeKeysTest);

// A new code asked for while the current one is redeemed: one of the two wins, and the locks
// they take never wait on each other in a circle (the database would break that by killing one).
class DataCodeRaceTest : public UpkeepFlagsTest {
protected:
    nlohmann::json patch() const override {
        return {{"data_code", {{"attempts_per_hour", 1000}, {"attempts_per_hour_per_address", 1000}}}};
    }
};

TEST_P(DataCodeRaceTest, NewCodeAndRedeemRacingNeverDeadlock) {
    std::string owner = custno;
    for (int round = 0; round < 25; ++round) {
        auto first = call("get_data_code", purse(), owner);
        ASSERT_EQ(first.errcode(), "TRUE") << first.body;
        const std::string code = first.result()["data_code"];
        HttpReply renewed, redeemed;
        std::latch go(2);
        std::thread renew([&] {
            go.arrive_and_wait();
            renewed = call("get_data_code", purse(), owner);
        });
        std::thread redeem([&] {
            go.arrive_and_wait();
            redeemed = this->redeem(code, "race-device-" + std::to_string(round));
        });
        renew.join();
        redeem.join();
        // Renewed first: the old code is gone. Redeemed first: the old number is gone.
        const bool moved = redeemed.errcode() == "TRUE";
        EXPECT_EQ(redeemed.errcode(), moved ? "TRUE" : "E9004") << redeemed.body;
        EXPECT_EQ(renewed.errcode(), moved ? "E6001" : "TRUE") << "round " << round << ": " << renewed.body;
        if (moved) owner = redeemed.result()["custno"];
    }
    if (auto* pg = dynamic_cast<srv::PgStore*>(server->server().store())) {
        EXPECT_EQ(pg->deadlocks(), 0);
    }
}

VN_BOTH_BACKENDS(DataCodeRaceTest);

} // namespace
