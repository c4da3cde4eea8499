// Moving an account to another device with a transfer code, end to end: two devices, each with
// its own game context, data folder and screen host, against one real embedded server whose
// clock the test keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Main.h"
#include "engine/net/HttpClient.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "net/ConnectMgr.h"
#include "DeviceFixture.h"
#include "tests/support/EmbeddedServer.h"
#include "ui/PopDataCode.h"
#include "ui/PopSetup.h"

namespace {

constexpr int64_t kDay = 86400;
using devicetest::Device;

class DataCodeTransfer : public ::testing::Test {
protected:
    DataCodeTransfer() {
        srv::ServerOptions o;
        o.clock = [this] { return now.load(); };
        server.emplace(std::move(o));
        EXPECT_TRUE(server->start()) << server->error();
    }

    std::unique_ptr<Device> device(const std::string& id) {
        return std::make_unique<Device>(id, server->gameUrl(), server->portalUrl(), http);
    }
    void settle() { test::settle(vn::ConnectMgr::getInstance(), http); }
    // A fresh code, as the data-transfer popup shows it after the settings' request.
    std::string newCode(Device& d) {
        vn::ConnectMgr::getInstance().getDataCode();
        settle();
        vn::PopDataCode* pop = d.codePopup();
        if (!pop || !pop->isOpen() || pop->mode() != vn::PopDataCode::GET_CODE) return {};
        return pop->codeText()->text();
    }
    // The code as a player might type it: lower case, with blanks around.
    static std::string typed(std::string code) {
        for (char& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return "  " + code + " ";
    }
    // The game-server's code for a game-info request of that customer number.
    std::string gameInfoCode(const std::string& custno) {
        vn::ConnRequest req;
        req.flag = "gameinfo";
        req.body = {{"flag", "gameinfo"}, {"custno", custno}, {"platform", vn::Main::PLATFORM()}};
        req.indicator = vn::Indicator::None;
        std::string code = "<none>";
        req.handler = [&](vn::ConnReply& r) { code = r.errcode; };
        vn::ConnectMgr::getInstance().send(std::move(req));
        settle();
        return code;
    }

    std::atomic<int64_t> now{1'800'000'000};
    std::optional<test::EmbeddedServer> server;
    eng::HttpClient http;
};

TEST_F(DataCodeTransfer, LogoutAndContinueOnASecondDevice) {
    auto oldPhone = device("transfer-old-phone");
    vn::ConnectMgr& a = vn::ConnectMgr::getInstance();
    a.newUserDataDB("Nupa", "img", std::nullopt);
    settle();
    ASSERT_TRUE(oldPhone->custno());
    const std::string oldCustno = *oldPhone->custno();
    a.endTutorial(1);
    settle();
    const std::vector<int> animals = oldPhone->animals();
    ASSERT_EQ(animals.size(), 2u);

    // The settings ask for a code; leaving the popup that shows it logs the player out.
    const std::string code = newCode(*oldPhone);
    ASSERT_EQ(code.size(), vn::PopDataCode::CODE_LENGTH);
    oldPhone->tapOn(*oldPhone->codePopup()->okButton());
    const auto* setup = dynamic_cast<vn::PopSetup*>(oldPhone->game->getCustomPopup("setup"));
    ASSERT_TRUE(setup);
    ASSERT_EQ(setup->calls(), std::vector<std::string>{"actLogout"});
    // What the settings popup's logout sends.
    a.saveTempStatus("logout");
    settle();
    EXPECT_FALSE(oldPhone->codePopup()->isOpen());
    EXPECT_FALSE(oldPhone->custno());
    EXPECT_FALSE(oldPhone->storage.exists(vn::SaveMgr::CUSTNO_FILE));
    EXPECT_TRUE(oldPhone->view.messages.empty());
    EXPECT_EQ(setup->calls(), (std::vector<std::string>{"actLogout", "afterLogout"}));

    {
        now += 3 * kDay;
        auto newPhone = device("transfer-new-phone");
        vn::ConnectMgr& b = vn::ConnectMgr::getInstance();
        ASSERT_NE(&a, &b);
        b.setDataCode(typed(code));
        settle();
        ASSERT_TRUE(newPhone->custno());
        const std::string newCustno = *newPhone->custno();
        EXPECT_NE(newCustno, oldCustno);
        EXPECT_TRUE(newPhone->storage.exists(vn::SaveMgr::CUSTNO_FILE));
        EXPECT_EQ(newPhone->animals(), animals);
        EXPECT_TRUE(newPhone->view.messages.empty());

        // The old number plays the account no more.
        EXPECT_EQ(gameInfoCode(oldCustno), "E1001");
        EXPECT_EQ(gameInfoCode(newCustno), "TRUE");

        // Once used, the code moves nothing again.
        b.setDataCode(code);
        settle();
        EXPECT_EQ(newPhone->view.messages, std::vector<std::string>{"err_data_code"});
        EXPECT_EQ(newPhone->custno(), newCustno);
    }

    // Back on the old phone the server no longer knows an account for it.
    vn::GameContext::current().settings().deviceId = "transfer-old-phone";
    a.chkUserDataDB();
    settle();
    const auto temp = vn::SaveMgr::getInstance().getTempUser();
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->custno, "none");
}

TEST_F(DataCodeTransfer, CodesExpireAfterSevenDays) {
    struct Case {
        const char* name;
        int64_t after;  // seconds from the code to its use
        bool moves;
    };
    const Case cases[] = {
        {"a second before the end", 7 * kDay - 1, true},
        {"at the end", 7 * kDay, false},
        {"long after", 30 * kDay, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto oldPhone = device(std::string("expiry-old-") + tc.name);
        vn::ConnectMgr::getInstance().newUserDataDB("Nupa", "img", std::nullopt);
        settle();
        const std::string code = newCode(*oldPhone);
        ASSERT_EQ(code.size(), vn::PopDataCode::CODE_LENGTH);
        now += tc.after;
        {
            auto newPhone = device(std::string("expiry-new-") + tc.name);
            vn::ConnectMgr::getInstance().setDataCode(code);
            settle();
            EXPECT_EQ(newPhone->custno().has_value(), tc.moves);
            EXPECT_EQ(newPhone->view.messages,
                      tc.moves ? std::vector<std::string>{} : std::vector<std::string>{"err_data_code"});
        }
    }
}

} // namespace
