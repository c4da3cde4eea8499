// Which code each flag answers for a customer number the server does not know: the codes that
// make the client wipe its account only where the client reads them as the account being gone.
#include "GameFlagFixture.h"

using namespace srvtest;

namespace {

// Adds nothing to the fixture and overrides no patch(), so the flags are tried under the fixture's
// own settings; the class gives this suite its own name to run under.
class UnknownAccountTest : public GameFlagTest {};

// Each flag is sent with members of its own, so the code that comes back should be about the
// account and not about a malformed request. The ids in the rows, such as idx 1, stand for nothing
// this test has created.
TEST_P(UnknownAccountTest, OnlyTheWipingFlagsGetTheWipingCodes) {
    const nlohmann::json p = purse();
    // Works on its own copy of m, so p stays as it was for the next row. Where both have a key,
    // the purse's value wins: {"price": 0} keeps its price only as long as the purse has no
    // "price".
    auto with = [&](nlohmann::json m, bool addPurse) {
        if (addPurse) m.update(p);
        return m;
    };
    const nlohmann::json contestObj = {{"vuvidu_num", 1}, {"vuvidu_lv", 5}, {"vuviduA", {{"idx", 1}, {"fcode", "R0030"}, {"adata", ""}}}};
    struct Case {
        const char* flag;
        nlohmann::json members;
        const char* code;
    };
    // Only the two entry flags expect E1001, six more expect E6001 and the rest E9003. A flag is
    // checked only if it has a row here. Rows without members use json::object(), since empty
    // braces would make a JSON null.
    const Case cases[] = {
        {"gameinfo", {{"platform", "android"}}, "E1001"},
        {"continue_user_db_gameinfo", {{"platform", "android"}}, "E1001"},
        {"buy_vuvidu", with({{"price", 0}}, true), "E6001"},
        {"open_vuvidu_box_ruby", {{"idx", 1}, {"vuvidu_data", {{"lv", 0}}}}, "E6001"},
        {"charge_feed_gold", with({{"charge_type", "feed"}, {"charge_value", 5}}, true), "E6001"},
        {"draw_item", with({{"draw_type", "gold1_1"}, {"price", 3000}}, true), "E6001"},
        {"extend_slot", nlohmann::json::object(), "E6001"},
        {"get_data_code", with(nlohmann::json::object(), true), "E6001"},
        {"attend", {{"premium_flag", false}, {"gcode", "R0287"}, {"adid", ""}, {"reward_app", ""}}, "E9003"},
        {"save_one_vuvidu", with({{"idx", 1}, {"vuvidu_data", {{"lv", 2}}}}, true), "E9003"},
        {"sell_vuvidu", with({{"idx", 1}}, true), "E9003"},
        {"evol_vuvidu", with({{"targetIdx", 1}, {"addIdx", 2}, {"price", 600}}, true), "E9003"},
        {"shop_upgrade", with({{"feed_lv", 1}, {"room_lv", 1}, {"wash_lv", 1}, {"drug_lv", 1}, {"toy_lv", 1}, {"feed_maker_lv", 0}, {"gold_maker_lv", 0}}, true), "E9003"},
        {"save_vuvidu_item", {{"vuvidu_idx", 1}, {"item_idx", 0}, {"same_aidx", 0}}, "E9003"},
        {"sell_item", with({{"item_idx", 1}}, true), "E9003"},
        {"upgrade_item", with({{"item_idx", 1}, {"mat_idx_arr", {2}}, {"tlv", 1}, {"texp", 0}, {"tprice", 0}, {"titemcode", 1}, {"tgrade", 0}}, true), "E9003"},
        {"buy_powerup", {{"buy_type", "power3"}}, "E9003"},
        {"start_contest", {{"contest_type", 0}, {"vuvidu_obj", contestObj}, {"price", 0}}, "E9003"},
        {"end_contest", {{"contest_type", 0}, {"score", 0}, {"gold", 0}, {"ruby", 0}, {"usepower", 0}, {"point_num", 0}}, "E9003"},
        {"remove_limit", {{"aidx", 1}, {"price", 2}}, "E9003"},
        {"get_rank", {{"contest_type", 0}, {"rank_type", 0}}, "E9003"},
        {"save_temp_status", with({{"save_type", "logout"}}, true), "E9003"},
        {"reset_user", nlohmann::json::object(), "E9003"},
        {"end_tutorial", with({{"powerup", 1}}, true), "E9003"},
        {"end_tutorial2", with({{"powerup", 1}}, true), "E9003"},
        {"video_ad_reward", {{"platform", "android"}, {"video_type", "unity"}, {"call_type", "rand_ruby"}}, "E9003"},
        {"upruby", nlohmann::json::object(), "E9003"},
    };
    // EXPECT, not ASSERT, lets the loop go on after a mismatch, so one run shows each flag that
    // answers wrongly.
    for (const auto& c : cases) {
        auto r = call(c.flag, c.members, "NoSuchAccount00000000000");
        EXPECT_EQ(r.errcode(), c.code) << c.flag << " " << r.body;
        // A refusal must still carry the flag it answers.
        EXPECT_EQ(r.flag(), c.flag);
    }
}

VN_BOTH_BACKENDS(UnknownAccountTest);

} // namespace
