#pragma once
// The room's and the items' requests end to end (the game harness): the screen host over a bare
// stage, private storage in a temp folder, a fixed run clock, and the real embedded server on loopback (its clock
// fixed too) with one player logged in through the client. The server's records are reachable
// directly, to set a case up and to see what it kept.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game.h"
#include "Main.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "net/ConnectMgr.h"
#include "screens/InGame.h"
#include "tests/game/net/ConnectFixture.h"
#include "tests/support/EmbeddedServer.h"
#include "tests/support/GameHarness.h"

namespace roomtest {

// 2027-03-01 03:00 UTC: noon of the server's day (UTC+9), far from its day change.
inline constexpr int64_t kNow = 1'803'870'000;

class RoomFixture : public ::testing::Test, public test::GameHarness {
protected:
    RoomFixture() : server(serverOptions()) {}

    void SetUp() override {
        settings().deviceId = "room-device";
        clock.set(50);
        game = &makeConnectedGame();
        room = game->room();
        vn::VuviduMgr::getInstance().init(room);
        vn::ItemMgr::getInstance().init(room);
        vn::SaveMgr::getInstance().init(room);

        ASSERT_TRUE(server.start()) << server.error();
        connectTo(server.server());
        connect().setView(&view);
        connect().setRequestTap([this](const std::string& flag, const eng::Json& body) {
            if (flag != "gameinfo" && flag != "new_user_db") sent.emplace_back(flag, body);
        });

        connect().newUserDataDB("Nupa", "img", std::nullopt);
        settle();
        ASSERT_TRUE(save().getCustno());
        custno = *save().getCustno();
        // Past the tutorial: entering the room starts no guided tour.
        data().setTutoAct(0);
        data().setUserGold(100000);
        data().setUserFeed(500);
        ASSERT_TRUE(save().saveUserdataLocal());
        // The title screen takes the login's indicator down.
        rec.loading = false;
        rec.events.clear();
    }
    void TearDown() override {
        connect().setRequestTap(nullptr);
        connect().setView(nullptr);
        connect().setHttp(nullptr);
        server.stop();
    }

    srv::ServerOptions serverOptions() {
        srv::ServerOptions o;
        o.clock = [this] { return serverNow.load(); };
        o.settingsPatch = {{"new_account", {{"ruby", 500}, {"gold", 0}, {"free_draw_g1", 1}}},
                           {"clock", {{"utc_offset_minutes", 540}}}};
        return o;
    }

    static vn::ConnectMgr& connect() { return vn::ConnectMgr::getInstance(); }
    static vn::DataMgr& data() { return vn::DataMgr::getInstance(); }
    static vn::SaveMgr& save() { return vn::SaveMgr::getInstance(); }
    static vn::VuviduMgr& animals() { return vn::VuviduMgr::getInstance(); }
    static vn::ItemMgr& items() { return vn::ItemMgr::getInstance(); }

    // The client's game info again: the registries and the rubies follow the server's records.
    void relogin() {
        connect().getGameInfo();
        settle();
        rec.loading = false;
        rec.events.clear();
    }
    // Requests from now on meet a closed port.
    void goOffline() { server->stop(); }
    // The client speaks for an account the server does not know.
    void forgetAccount() { save().setCustno(std::string("NOBODY00")); }

    // The server's records of the player.
    srv::Account account() { return server.account(custno).value_or(srv::Account{}); }
    void edit(const std::function<void(srv::Account&)>& change) { server.editAccount(custno, change); }
    // Both sides hold the same rubies.
    void setRuby(int64_t ruby) {
        edit([&](srv::Account& a) { a.ruby = ruby; });
        data().setUserRuby(ruby);
    }
    int64_t addAnimal(int64_t lv, int64_t evolStop = 0, int64_t itemIdx = 0) {
        srv::Animal a;
        a.fcode = "R0030";
        a.lv = lv;
        a.evolStop = evolStop;
        a.itemIdx = itemIdx;
        a.pNum = a.eNum = a.sNum = 10;
        a.regtime = serverNow - 60;
        return server.addAnimal(custno, a);
    }
    int64_t addItem(int64_t grade, int64_t lv = 1) {
        srv::Item i;
        i.itemcode = 7;
        i.grade = grade;
        i.lv = lv;
        i.pNum = i.eNum = i.sNum = 3;
        i.regtime = serverNow - 60;
        return server.addItem(custno, i);
    }
    std::optional<srv::Animal> serverAnimal(int64_t idx) { return server.animal(custno, idx); }
    std::optional<srv::Item> serverItem(int64_t idx) { return server.item(custno, idx); }

    // The client's records by server index.
    static std::shared_ptr<vn::VuviduData> animal(int64_t idx) {
        for (const auto& v : animals().getMyVuviduData())
            if (v->idx() == idx) return v;
        return nullptr;
    }
    static std::shared_ptr<vn::ItemData> item(int64_t idx) { return items().getItemDataAsIdx(static_cast<int>(idx)); }

    // Local files.
    std::optional<eng::Json> file(const std::string& name) { return storage.readRecord(name); }
    int64_t purseGold() {
        const auto f = file(vn::SaveMgr::USERDATA_FILE);
        return f ? eng::getInt(*f, "gold", -1) : -1;
    }
    // Idx values of the local animal file.
    std::vector<int64_t> animalFileIdx() {
        std::vector<int64_t> out;
        for (const auto& v : save().loadVuviduLocal()) out.push_back(eng::getInt(v, "idx"));
        return out;
    }
    // The last body sent with this flag.
    eng::Json lastSent(const std::string& flag) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->first == flag) return it->second;
        return {};
    }
    // What a refused or failed request must leave as it was.
    struct State {
        int64_t gold = 0, ruby = 0, feed = 0;
        int g1 = 0, g2 = 0, r1 = 0, slotLv = 0, powerup = 0;
        std::vector<std::array<int, 3>> animals;  // idx, lv, item_idx
        std::vector<std::array<int, 2>> items;    // idx, lv
        int64_t purseGold = 0;
        std::vector<int64_t> animalFile;
        std::vector<int> newItems;
        bool operator==(const State&) const = default;
    };
    State state() {
        State s{data().getUserGold(), data().getUserRuby(), data().getUserFeed(), data().getFree_draw_g1(),
                data().getFree_draw_g2(), data().getFree_draw_r1(), data().getSlotLv(), data().getPowerup(),
                {}, {}, purseGold(), animalFileIdx(), save().loadNewItemLocal()};
        for (const auto& v : animals().getMyVuviduData()) s.animals.push_back({v->idx(), v->lv(), v->item_idx()});
        for (const auto& i : items().getItemDataAll()) s.items.push_back({i->idx(), i->lv()});
        return s;
    }

    // After any reply or failure: the indicator is down and nothing is in flight.
    void expectSettled() {
        EXPECT_FALSE(rec.loading);
        EXPECT_EQ(connect().pending(), 0u);
    }

    vn::Game* game = nullptr;
    vn::InGame* room = nullptr;
    std::atomic<int64_t> serverNow{kNow};
    test::EmbeddedServer server;
    conntest::Recorder rec;
    conntest::RecordingView view{rec};
    std::vector<std::pair<std::string, eng::Json>> sent;
    std::string custno;
};

} // namespace roomtest
