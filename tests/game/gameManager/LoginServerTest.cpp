// The login merge fed by the real embedded server's game-info replies, with "shop_upgrade" going
// back to it through the real client over loopback.
#include <optional>

#include "gameManager/DataMgr.h"
#include "gameManager/FeedMgr.h"
#include "net/ConnPorts.h"
#include "net/ConnRequest.h"
#include "tests/game/gameManager/StateFixture.h"
#include "tests/support/EmbeddedServer.h"

using namespace vn;

namespace {

class LoginServerTest : public test::StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        server_.options().settingsPatch = {{"new_account", {{"gold", 500}, {"feed", 40}}}};
        ASSERT_TRUE(server_.start()) << server_.error();
        phone_.connectTo(server_.server());
        phone_.settings().deviceId = "login-merge-device";
    }

    void settle() { phone_.settle(); }

    // One game-info request of the given flag; the reply's flag and user_info.
    std::pair<std::string, eng::Json> gameInfo(const std::string& flag, const std::string& custno) {
        ConnRequest req;
        req.flag = flag;
        req.body = {{"flag", flag}, {"custno", custno}, {"platform", Main::PLATFORM()}, {"fcode", Main::VUVIDU_ID}};
        std::optional<ConnReply> got;
        req.handler = [&](ConnReply& r) { got = r; };
        ConnectMgr::getInstance().send(std::move(req));
        settle();
        if (!got) return {"", {}};
        if (got->errcode == "E9002") return {"unknown", {}};
        EXPECT_EQ(got->errcode, "TRUE") << flag;
        const eng::Json* info = eng::member(got->result, "user_info");
        return {got->flag, info ? *info : eng::Json::object()};
    }

    test::EmbeddedServer server_;
};

} // namespace

TEST_F(LoginServerTest, NewContinuedAndReturningPlayers) {
    ConnectMgr& c = ConnectMgr::getInstance();
    DataMgr& d = DataMgr::getInstance();
    SaveMgr& s = SaveMgr::getInstance();

    // A new player: an account on the server and nothing on the device.
    c.newUserDataDB("Nupa", "img", std::nullopt);
    settle();
    ASSERT_TRUE(s.getCustno());
    const std::string custno = *s.getCustno();
    // Its first game info handed the server's starting purse over, and the device keeps it.
    EXPECT_EQ(d.getUserGold(), 500);
    EXPECT_EQ(d.getUserFeed(), 40);
    ASSERT_TRUE(record(SaveMgr::USERDATA_FILE));
    EXPECT_EQ(record(SaveMgr::USERDATA_FILE)->at("gold"), 500);
    storage().remove(SaveMgr::USERDATA_FILE);
    sent_.clear();
    auto [flag, info] = gameInfo("gameinfo", custno);
    ASSERT_EQ(flag, "gameinfo");
    EXPECT_EQ(eng::getInt(info, "upgold"), 0) << "paid once";
    d.setUserInfo(flag, info);
    EXPECT_EQ(d.getUserGold(), 0);
    EXPECT_EQ(d.getRoomLv(), eng::getInt(info, "room_lv"));
    EXPECT_FALSE(storage().exists(SaveMgr::USERDATA_FILE));
    EXPECT_EQ(sentCount("shop_upgrade"), 0);
    const int serverRoomLv = d.getRoomLv();

    // A returning player whose device raised the room level and kept more gold than the server knows.
    put(SaveMgr::USERDATA_FILE, {{"gold", 4321}, {"feed", 98}});
    put(SaveMgr::UPG_FILE, {{"feedLv", d.getFeedLv()}, {"roomLv", serverRoomLv + 1}, {"washLv", d.getWashLv()},
                            {"drugLv", d.getDrugLv()}, {"toyLv", d.getToyLv()}});
    std::tie(flag, info) = gameInfo("gameinfo", custno);
    d.setUserInfo(flag, info);
    EXPECT_EQ(d.getUserGold(), 4321 + eng::getInt(info, "upgold"));
    EXPECT_EQ(d.getRoomLv(), serverRoomLv + 1);
    ASSERT_EQ(sentCount("shop_upgrade"), 1);
    settle();
    EXPECT_TRUE(view_.messages.empty());

    // The server took the report: without the upgrade file its own level is now the raised one.
    storage().remove(SaveMgr::UPG_FILE);
    sent_.clear();
    std::tie(flag, info) = gameInfo("gameinfo", custno);
    EXPECT_EQ(eng::getInt(info, "room_lv"), serverRoomLv + 1);
    d.setUserInfo(flag, info);
    EXPECT_EQ(sentCount("shop_upgrade"), 0);

    // The same account continued on a wiped device starts from the purse the server was sent.
    s.resetAllLocal();
    s.resetCustnoLocal();
    std::tie(flag, info) = gameInfo("continue_user_db_gameinfo", custno);
    ASSERT_EQ(flag, DataMgr::CONTINUE_FLAG);
    EXPECT_EQ(eng::getInt(info, "user_gold"), 4321);
    d.setUserInfo(flag, info);
    EXPECT_EQ(d.getUserGold(), 4321 + eng::getInt(info, "upgold"));
    ASSERT_TRUE(record(SaveMgr::USERDATA_FILE));
    EXPECT_EQ(record(SaveMgr::USERDATA_FILE)->at("gold"), d.getUserGold());
    EXPECT_EQ(d.getRoomLv(), serverRoomLv + 1);
}
