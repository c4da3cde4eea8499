// What outsiders can make the server keep: replaced pictures are deleted, and uploads, new
// accounts and the logs of unknown ids are bounded per account and per address within the hour,
// on both backends.
#include <filesystem>
#include <set>

#include "GameFlagFixture.h"

using namespace srvtest;

namespace {

// Every limit a test here touches is lowered so that a handful of requests crosses it. Each test
// then moves the clock past the hour with advance and shows that the same request passes again,
// except the picture replacement test, which never moves it.
class GrowthBoundsTest : public GameFlagTest {
protected:
    // The account limit of 2 sits below the address limit of 3, so a test can use up one account
    // first and then reach the address limit from a second one.
    nlohmann::json patch() const override {
        return {{"limits",
                 {{"new_accounts_per_hour_per_address", 4},
                  {"uploads_per_hour_per_account", 2},
                  {"uploads_per_hour_per_address", 3},
                  {"unknown_partner_logs_per_hour_per_address", 2},
                  {"house_logs_per_hour_per_address", 2}}}};
    }
    HttpReply saveProfile(const std::string& who, bool withPicture) {
        return server->upload({{"flag", "save_user_db"}, {"t_custno", who}, {"t_nick", "Pic"}, {"fcode", "R0030"}},
                              withPicture ? std::optional<std::string>(tinyPng()) : std::nullopt);
    }
    // Names get a leading slash so that they compare directly with the user_thumb value of a
    // reply. With the error code overload a missing directory yields an empty set instead of an
    // exception.
    std::set<std::string> pictureFiles() const {
        std::set<std::string> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(server->dataDir().path() / "fileupload", ec))
            out.insert("/" + e.path().filename().string());
        return out;
    }
    HttpReply partnerLog(const std::string& uid) {
        return server->enveloped("/minigame/rozev_action.php",
                                 {{"info", {{"flag", "rozev_view"}, {"uid", uid}, {"reward_app", "com.example.partner.one"}}}});
    }
};

TEST_P(GrowthBoundsTest, APictureReplacedIsDeletedOnceTheChangeCommitted) {
    auto first = saveProfile(custno, true);
    ASSERT_EQ(first.errcode(), "TRUE") << first.body;
    const std::string a = first.result()["user_thumb"];
    EXPECT_EQ(pictureFiles(), std::set<std::string>{a});
    auto second = saveProfile(custno, true);
    ASSERT_EQ(second.errcode(), "TRUE") << second.body;
    const std::string b = second.result()["user_thumb"];
    EXPECT_NE(a, b);
    EXPECT_EQ(pictureFiles(), std::set<std::string>{b});
    EXPECT_EQ(server->get(false, "/fileupload" + a).status, 404);
    EXPECT_EQ(server->get(false, "/fileupload" + b).status, 200);
    // A save without a picture keeps the one there is; a refused one writes none.
    ASSERT_EQ(saveProfile(custno, false).errcode(), "TRUE");
    EXPECT_EQ(server->upload({{"flag", "save_user_db"}, {"t_custno", custno}, {"t_nick", ""}, {"fcode", "R0030"}}, tinyPng())
                  .errcode(),
              "E9004");
    EXPECT_EQ(pictureFiles(), std::set<std::string>{b});
    EXPECT_EQ(account().thumb, b);
}

// The order of the steps matters. Two uploads of the first account count, its third is refused,
// and the other account's upload still passes as the third of the address. If the refused one had
// counted, the address would already be full there.
TEST_P(GrowthBoundsTest, UploadsAreBoundedPerAccountAndPerAddressWithinTheHour) {
    struct Step {
        const char* what;
        bool mine, picture;
        const char* code;
    } steps[] = {
        {"first upload", true, true, "TRUE"},
        {"second upload", true, true, "TRUE"},
        {"third of the account", true, true, "E9004"},
        {"a save without a picture", true, false, "TRUE"},
        {"another account, third of the address", false, true, "TRUE"},
        {"fourth of the address", false, true, "E9004"},
    };
    for (const auto& s : steps) EXPECT_EQ(saveProfile(s.mine ? custno : other, s.picture).errcode(), s.code) << s.what;
    EXPECT_EQ(pictureFiles().size(), 2u);  // one live picture per account
    // One second more than an hour, so the earlier uploads have left the window.
    advance(3601);
    EXPECT_EQ(saveProfile(custno, true).errcode(), "TRUE");
}

TEST_P(GrowthBoundsTest, NewAccountsAreBoundedPerAddress) {
    // The fixture made two.
    EXPECT_FALSE(server->newAccount("device-3").empty());
    EXPECT_FALSE(server->newAccount("device-4").empty());
    // With the fixture's two accounts, device-3 and device-4 reach the limit of 4. A refused
    // creation shows as an empty id, and the count below proves that no row was stored.
    EXPECT_TRUE(server->newAccount("device-5").empty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM accounts"), 4);
    advance(3601);
    // The same device that was refused succeeds later, so the refusal must leave nothing behind
    // that blocks it.
    EXPECT_FALSE(server->newAccount("device-5").empty());
}

TEST_P(GrowthBoundsTest, LogsOfUnknownIdsAndHouseClicksAreBoundedPerAddress) {
    // All four requests get the same E9003, so the limit shows only in the table, where two of the
    // four were stored.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(partnerLog("no-such-" + std::to_string(i)).errcode(), "E9003") << i;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM portal_events"), 2);
    // A player's own events are not bounded this way.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(partnerLog(custno).errcode(), "TRUE") << i;
    // The 2 stored for unknown ids plus the player's 3, one more than the limit for unknown ids
    // would allow.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM portal_events"), 5);

    auto house = [&] { return server->get(true, "/minigame/house_icon_log.php?gid=R0001&c_type=icon").errcode(); };
    EXPECT_EQ(house(), "TRUE");
    EXPECT_EQ(house(), "TRUE");
    // Here the limit shows in the answer too, unlike for the unknown partner ids above.
    EXPECT_EQ(house(), "E9004");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM house_clicks"), 2);
    advance(3601);
    EXPECT_EQ(house(), "TRUE");
    EXPECT_EQ(partnerLog("no-such-later").errcode(), "E9003");
    // The 5 rows from before plus the one unknown id logged in the new hour.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM portal_events"), 6);
}

VN_BOTH_BACKENDS(GrowthBoundsTest);

} // namespace
