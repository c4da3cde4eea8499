// Every room and item request when the server cannot be reached, and when it does not know the
// account: the message of the flag, the indicator down, and the player's state untouched (or,
// where the flag reads the account as gone, the local account wiped).
#include <functional>

#include "gameManager/RoomMgr.h"
#include "objects/ani/VuviduAni.h"
#include "tests/game/net/RoomFixture.h"
#include "ui/PopAttend.h"
#include "ui/PopEvol.h"
#include "ui/PopVuviduInfo.h"

using namespace vn;

namespace {

// One request with its expected outcome in both failures. Both tests walk the same table, so a new
// flag added there is covered offline and for an unknown account alike.
struct FlagCase {
    const char* flag;
    std::function<void()> send;
    const char* offlineKey;      // the network failure's message
    // A null pointer means no message at all, which the test turns into an empty expected list.
    const char* unknownKey;      // for an account the server does not know; none: silent
    bool wipes;                  // the unknown account is read as gone
};

class RoomFailureTest : public roomtest::RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the lines below would go on with no server or player.
        if (HasFatalFailure()) return;
        // These go into the server's records only; the client has none of them until the relogin
        // below.
        box_ = addAnimal(0);
        grown_ = addAnimal(10);
        twin_ = addAnimal(10);
        item_ = addItem(0);
        mat_ = addItem(0);
        // Brings the new animals and items into the client's registries. Before this, animal(box_)
        // would find nothing and return null.
        relogin();
        actor_ = RoomMgr::getInstance().makeVuvidu(true, animal(box_));
        auto* my = dynamic_cast<PopVuviduInfo*>(game->getCustomPopup("my"));
        my->setShownVuvidu(animal(grown_));
        my->setSelectedItem(item(item_));
    }

    // The lambdas look animals up by index when they are sent, not when the table is built, so
    // each request uses the client's current record.
    std::vector<FlagCase> cases() {
        auto* evol = dynamic_cast<PopEvol*>(game->getCustomPopup("evol"));
        return {
            {"attend", [] { connect().connAttend(); }, "network_err_continue", nullptr, false},
            {"buy_vuvidu", [] { connect().buyVuvidu(100); }, "network_err_continue", "err_custno_exit", true},
            {"open_vuvidu_box_ruby", [this] { connect().openVuviduBoxRuby(animal(box_).get(), actor_); },
             "network_err_continue", "err_custno_exit", true},
            {"save_one_vuvidu", [this] { connect().saveOneVuvidu(animal(grown_).get()); }, "network_err_intro",
             nullptr, false},
            {"sell_vuvidu", [this] { connect().sellVuvidu(animal(grown_)); }, "network_err_intro", nullptr, false},
            {"evol_vuvidu", [this, evol] { connect().evolVuvidu(animal(grown_).get(), animal(twin_).get(), 600, evol); },
             "network_err_intro", nullptr, false},
            {"shop_upgrade", [] { connect().upgradeShop(); }, "network_err_continue", nullptr, false},
            {"charge_feed_gold", [] { connect().chargeFeedGold("feed", 5); }, "network_err_continue",
             "err_custno_exit", true},
            {"draw_item", [] { connect().drawItem("gold1_1"); }, "network_err_continue", "err_custno_exit", true},
            {"save_vuvidu_item", [this] { connect().saveVuviduItem(grown_, item_, 0); }, "network_err_continue",
             nullptr, false},
            {"sell_item", [this] { connect().sellItem(item_); }, "network_err_continue", "network_err_intro", false},
            {"extend_slot", [] { connect().extendSlot(); }, "network_err_continue", "err_custno_exit", true},
            {"upgrade_item",
             [this] {
                 connect().upgradeItem({item_, {mat_}, 1, 10, 100, 7, 0});
             },
             "network_err_continue", "network_err_intro", false},
        };
    }

    PopAttend& attendPop() { return *dynamic_cast<PopAttend*>(game->getCustomPopup("attend")); }

    int64_t box_ = 0, grown_ = 0, twin_ = 0, item_ = 0, mat_ = 0;
    VuviduAni* actor_ = nullptr;
};

TEST_F(RoomFailureTest, UnreachableServerShowsTheFlagsMessageAndChangesNothing) {
    const State before = state();
    // The server stays down for the whole loop, so every case meets the same closed port.
    goOffline();
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.flag);
        rec.events.clear();
        c.send();
        settle();
        EXPECT_EQ(rec.messages(), std::vector<std::string>{c.offlineKey});
        // Compared after each request rather than once at the end, so the trace names the flag
        // that changed something.
        EXPECT_EQ(state(), before);
        expectSettled();
    }
    // Box animation, check-in popup and room level are not part of State and are checked
    // separately.
    EXPECT_EQ(actor_->boxOpens(), 0);
    EXPECT_EQ(attendPop().openCount(), 0);
    EXPECT_EQ(data().getRoomLv(), 1);
}

TEST_F(RoomFailureTest, UnknownAccountWipesWhereTheFlagReadsItAsGone) {
    const State before = state();
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.flag);
        // Repeated for each case, since a wiping case before it has removed the account number.
        forgetAccount();
        // Both files are written anew so that their absence after a wipe proves this request
        // removed them, not an earlier one.
        ASSERT_TRUE(save().saveCustnoLocal());
        ASSERT_TRUE(save().saveUserdataLocal());
        rec.events.clear();
        c.send();
        settle();
        const auto expected = c.unknownKey ? std::vector<std::string>{c.unknownKey} : std::vector<std::string>{};
        EXPECT_EQ(rec.messages(), expected);
        expectSettled();
        if (c.wipes) {
            EXPECT_FALSE(save().getCustno());
            EXPECT_FALSE(file(SaveMgr::CUSTNO_FILE));
            EXPECT_FALSE(file(SaveMgr::USERDATA_FILE));
        } else {
            // A flag that does not read the account as gone must keep even a number the server
            // rejects.
            EXPECT_EQ(save().getCustno(), std::optional<std::string>("NOBODY00"));
            // Nothing in the loop loads the player again, so these also fail if an earlier wiping
            // case had emptied the registries or changed the purse in memory.
            EXPECT_EQ(state().animals, before.animals);
            EXPECT_EQ(state().items, before.items);
            EXPECT_EQ(data().getUserGold(), before.gold);
            EXPECT_EQ(data().getUserRuby(), before.ruby);
        }
    }
    // The box and check-in requests were both refused, so neither may have started its animation
    // or popup.
    EXPECT_EQ(actor_->boxOpens(), 0);
    EXPECT_EQ(attendPop().openCount(), 0);
}

} // namespace
