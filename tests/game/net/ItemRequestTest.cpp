// Draws, equipment, item sales, slot extensions and enhancements against the real server.
#include <algorithm>
#include <any>
#include <stdexcept>

#include "custom/InGameConst.h"
#include "objects/NumObj.h"
#include "tests/game/net/RoomFixture.h"
#include "ui/PopDrawItem.h"
#include "ui/PopNewInfo.h"
#include "ui/PopUpgrade.h"
#include "ui/PopVuviduInfo.h"

using namespace vn;

namespace {

using Records = std::vector<std::shared_ptr<ItemData>>;

// Reaches the popups that the room requests update, on top of what the room fixture offers. The
// accessors return references into the live game, so a test reads the popup the reply handlers
// have changed and not a copy.
class ItemRequestTest : public roomtest::RoomFixture {
protected:
    // Found by type among the room's popups, not by a name as the three below are. The first match
    // wins, and finding none throws, which ends the test with a clear reason.
    PopNewInfo& reveal() {
        for (PopBase* p : game->roomPopups())
            if (auto* n = dynamic_cast<PopNewInfo*>(p)) return *n;
        throw std::logic_error("no reveal popup");
    }
    // This and the next two rely on the game holding a popup of exactly that type under the given
    // name.
    PopVuviduInfo& myPop() { return *dynamic_cast<PopVuviduInfo*>(game->getCustomPopup("my")); }
    PopDrawItem& drawPop() { return *dynamic_cast<PopDrawItem*>(game->getCustomPopup("draw")); }
    PopUpgrade& upgradePop() { return *dynamic_cast<PopUpgrade*>(game->getCustomPopup("upgrade")); }
    // The single-draw panels of the open draw popup show the free draws the client now holds.
    void expectFreePanels() {
        // Same order as the single-draw panels, which sit at the even indices: first gold lottery
        // 0, second gold lottery 2, first ruby lottery 4.
        const int free[] = {data().getFree_draw_g1(), data().getFree_draw_g2(), data().getFree_draw_r1()};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("panel " + std::to_string(k * 2));
            // Free caption and price exclude each other, with the price returning at a count of 0.
            // The number is compared only while the caption shows.
            EXPECT_EQ(drawPop().freeCaption(k * 2)->visible(), free[k] > 0);
            EXPECT_EQ(drawPop().priceNum(k * 2)->visible(), free[k] <= 0);
            if (free[k] > 0) {
                EXPECT_EQ(drawPop().freeNum(k * 2)->num(), free[k]);
            }
        }
    }
};

// One draw with its expected cost. The price sent and the amount taken are separate because they
// can differ: the first row sends the list price of a gold draw but, with one free draw left, pays
// 0. The ruby rows send a price of 0 and pay in rubies.
struct DrawCase {
    const char* type;
    int64_t freeG1;          // free draws of the first gold lottery before
    int64_t listPrice;       // what the client sends
    int64_t goldTaken, rubyTaken;
    size_t count;
    const std::string* revealKey;
};

TEST_F(ItemRequestTest, EachDrawTypeChargesWhatTheServerTookAndRevealsTheItemsInOrder) {
    const DrawCase cases[] = {
        {"gold1_1", 1, InGameConst::DRAW_GOLD1_PRICE1, 0, 0, 1, &PopNewInfo::NEW_ITEM_GOLD1},
        {"gold1_1", 0, InGameConst::DRAW_GOLD1_PRICE1, InGameConst::DRAW_GOLD1_PRICE1, 0, 1, &PopNewInfo::NEW_ITEM_GOLD1},
        {"gold1_5", 1, InGameConst::DRAW_GOLD1_PRICE5, InGameConst::DRAW_GOLD1_PRICE5, 0, 5, &PopNewInfo::NEW_ITEM_GOLD1},
        {"gold2_1", 0, InGameConst::DRAW_GOLD2_PRICE1, InGameConst::DRAW_GOLD2_PRICE1, 0, 1, &PopNewInfo::NEW_ITEM_GOLD2},
        {"gold2_5", 0, InGameConst::DRAW_GOLD2_PRICE5, InGameConst::DRAW_GOLD2_PRICE5, 0, 5, &PopNewInfo::NEW_ITEM_GOLD2},
        {"ruby1_1", 0, 0, 0, InGameConst::DRAW_RUBY1_PRICE1, 1, &PopNewInfo::NEW_ITEM_RUBY1},
        {"ruby1_5", 0, 0, 0, InGameConst::DRAW_RUBY1_PRICE5, 5, &PopNewInfo::NEW_ITEM_RUBY1},
    };
    setRuby(1000);
    // Drawn items stay from case to case, and the counts add up as 1+1+5+1+5+1+5 = 19. A new row
    // needs its items to fit in the remaining slots too.
    edit([](srv::Account& a) { a.slotLv = 2; });  // 25 slots for the 19 items
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " free " + std::to_string(c.freeG1));
        // The free draws are set on the server's account, so the client has to log in again before
        // it knows them.
        edit([&](srv::Account& a) { a.freeDrawG1 = c.freeG1; });
        relogin();
        // With the file gone, the purse check below tells whether this very draw wrote it: -1
        // means it did not.
        storage.remove(SaveMgr::USERDATA_FILE);
        // Taken after the login, so that differences found later come from the draw alone.
        const State before = state();
        drawPop().init();
        // The open count runs on over the cases, so only its increase by one says that this draw
        // opened the popup.
        const int reveals = reveal().openCount();

        connect().drawItem(c.type);
        settle();
        EXPECT_EQ(lastSent("draw_item").at("price"), c.listPrice);
        EXPECT_TRUE(rec.messages().empty());
        const srv::Account a = account();
        EXPECT_EQ(data().getFree_draw_g1(), a.freeDrawG1);
        EXPECT_EQ(data().getFree_draw_g2(), a.freeDrawG2);
        EXPECT_EQ(data().getFree_draw_r1(), a.freeDrawR1);
        EXPECT_EQ(data().getUserGold(), before.gold - c.goldTaken);
        EXPECT_EQ(data().getUserRuby(), before.ruby - c.rubyTaken);
        if (c.rubyTaken == 0) EXPECT_EQ(purseGold(), before.gold - c.goldTaken);  // saved, also when 0 was taken
        else EXPECT_EQ(purseGold(), -1);  // a ruby draw leaves the purse file alone
        expectFreePanels();

        // The drawn items come last, marked new, listed in the new-item file, revealed in order.
        ASSERT_EQ(items().getItemDataNum(), static_cast<int>(before.items.size() + c.count));
        // Fatal on a mismatch, because the loop below indexes from the old size on. With 2 items
        // before and a draw of 5, the new ones are at indices 2 to 6.
        ASSERT_EQ(reveal().openCount(), reveals + 1);
        EXPECT_EQ(reveal().kind(), *c.revealKey);
        // The pointer form of any_cast gives null for another content type instead of throwing,
        // which the next line turns into a plain test failure.
        const auto* shown = std::any_cast<Records>(&reveal().records());
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->size(), c.count);
        const auto& all = items().getItemDataAll();
        for (size_t i = 0; i < c.count; ++i) {
            const auto& it = all[before.items.size() + i];
            // Compares pointers: the popup must show the inventory's own records, in the same
            // order, and not equal copies.
            EXPECT_EQ((*shown)[i], it);
            EXPECT_TRUE(it->newF());
            EXPECT_TRUE(serverItem(it->idx()));
            const auto marks = save().loadNewItemLocal();
            EXPECT_NE(std::find(marks.begin(), marks.end(), it->idx()), marks.end());
        }
        EXPECT_TRUE(room->newItemBadge());
        expectSettled();
    }
}

TEST_F(ItemRequestTest, DrawsBeyondTheSlotsOrTheRubiesAreRefused) {
    // Five draws fill five slots exactly; one more finds none.
    edit([](srv::Account& a) { a.freeDrawG1 = 0; });
    // Leaves five slots free, so that the five-item draw ends exactly at the limit.
    for (int i = 0; i < InGameConst::INIT_SLOT_NUM - 5; ++i) addItem(0);
    relogin();
    connect().drawItem("gold1_5");
    settle();
    ASSERT_EQ(items().getItemDataNum(), InGameConst::INIT_SLOT_NUM);
    EXPECT_EQ(items().getItemDataNum(), items().getMaxSlotNum());
    const State full = state();
    const int reveals = reveal().openCount();
    connect().drawItem("gold1_1");
    settle();
    // A draw without a free slot is refused silently: no message, no reveal, and no gold taken on
    // the client or the server.
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(state(), full);
    EXPECT_EQ(reveal().openCount(), reveals);
    EXPECT_EQ(account().gold, full.gold);
    expectSettled();

    // Too few rubies ("E1001"): the free draws and the rubies follow the reply, nothing is drawn.
    edit([](srv::Account& a) {
        // A higher slot level on the server makes room again, so that the refusal comes from the
        // rubies and not from full slots.
        a.slotLv = 1;
        a.freeDrawG2 = 3;
    });
    setRuby(40);
    // Deliberately differs from the server's 40. There is no login in between, so the 40 and the 3
    // free draws found below can only have come with the refusal.
    data().setUserRuby(999);
    drawPop().init();
    connect().drawItem("ruby1_1");
    settle();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"not_enough_ruby"});
    EXPECT_EQ(data().getUserRuby(), 40);
    EXPECT_EQ(data().getFree_draw_g2(), 3);
    EXPECT_EQ(items().getItemDataNum(), InGameConst::INIT_SLOT_NUM);
    expectFreePanels();  // the second gold lottery's 3 free draws show
    expectSettled();
}

// The rows build on each other, since nothing is reset between them: B can take the item only
// because the first row gave it to A. The expected wearers are therefore the state after all rows
// so far.
struct EquipCase {
    const char* name;
    int shown, selected;            // 0: animal A, 1: animal B; selected: 0 the item, 1 none
    int sendAnimal, sendItem, sendSame;  // -1: none (0), 0/1: A/B, 2: the item, 3: a foreign item
    int wornByA, wornByB;           // expected: 0 nothing, 2 the item
};

TEST_F(ItemRequestTest, EquipTakeOverAndTakeOffFollowThePopupsSelection) {
    const int64_t a = addAnimal(11, 10), b = addAnimal(11, 10), it = addItem(1);
    relogin();
    // The codes 0 to 3 in the rows index this array. The last entry is a number that was never
    // added as an item.
    const int64_t idxOf[] = {a, b, it, 424242};
    const EquipCase cases[] = {
        {"equip A", 0, 0, 0, 2, -1, 2, 0},
        {"B takes it from A", 1, 0, 1, 2, 0, 0, 2},
        {"foreign item refused", 0, 0, 0, 3, -1, 0, 2},
        {"take off from B", 1, 0, 1, -1, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        myPop().setShownVuvidu(animal(idxOf[c.shown]));
        myPop().setSelectedItem(item(it));
        // Turns a row's code into the number to send. The second row's 1, 2, 0 becomes b, the
        // item, a: the third argument names the animal that gives the item up. A code of -1
        // becomes 0, which stands for none.
        const auto pick = [&](int v) { return v < 0 ? int64_t{0} : idxOf[v]; };
        connect().saveVuviduItem(pick(c.sendAnimal), pick(c.sendItem), pick(c.sendSame));
        settle();
        // Holds for the foreign item as well: it is refused without a message and B keeps what it
        // wears.
        EXPECT_TRUE(rec.messages().empty());
        EXPECT_EQ(animal(a)->item_idx(), c.wornByA ? it : 0);
        EXPECT_EQ(animal(b)->item_idx(), c.wornByB ? it : 0);
        EXPECT_EQ(serverAnimal(a)->itemIdx, c.wornByA ? it : 0);
        EXPECT_EQ(serverAnimal(b)->itemIdx, c.wornByB ? it : 0);
        expectSettled();
    }
    // The last row was the take-off, which sends both numbers as explicit zeros.
    const eng::Json off = lastSent("save_vuvidu_item");
    EXPECT_EQ(off.at("item_idx"), 0);
    EXPECT_EQ(off.at("same_aidx"), 0);
}

TEST_F(ItemRequestTest, SoldItemLeavesItsWearerAndTheInventory) {
    const int64_t it = addItem(2);
    const int64_t a = addAnimal(12, 10, it);
    relogin();
    // Without this, finding no item on the animal after the sale would prove nothing.
    ASSERT_EQ(animal(a)->item_idx(), it);
    myPop().setShownVuvidu(animal(a));
    myPop().setSelectedItem(item(it));

    // An item the server does not hold: the title-screen message, nothing sold.
    ItemMgr::getInstance().inputItemData({{"idx", 515151}, {"itemcode", 3}, {"grade", 0}, {"lv", 1}});
    // Taken after the client-only row was put in, so the refused sale has to leave that row in
    // place as well.
    const State before = state();
    connect().sellItem(515151);
    settle();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"network_err_intro"});
    EXPECT_EQ(state(), before);
    expectSettled();

    // Messages accumulate, and the one from the refused sale would fail the check below.
    rec.events.clear();
    connect().sellItem(it);
    settle();
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(item(it), nullptr);
    EXPECT_EQ(animal(a)->item_idx(), 0);
    EXPECT_EQ(myPop().selectedItem(), nullptr);
    // The earlier snapshot still serves, as the refused sale changed nothing. The price index is
    // the 2 the item was added with.
    EXPECT_EQ(data().getUserGold(), before.gold + InGameConst::ITEM_SELL_PRICE[2]);
    EXPECT_EQ(purseGold(), data().getUserGold());
    EXPECT_TRUE(room->newItemBadge());  // the foreign row above is still marked new
    EXPECT_FALSE(serverItem(it));
    EXPECT_EQ(serverAnimal(a)->itemIdx, 0);
    expectSettled();
}

struct SlotCase {
    const char* name;
    int64_t serverRuby, serverSlotLv;
    std::string message;
    int64_t ruby, slotLv;  // the client's afterwards
    bool popupRefreshed;
};

TEST_F(ItemRequestTest, SlotExtensionAnswersSetRubiesAndSlotLevel) {
    const SlotCase cases[] = {
        {"extended", 500, 0, "extend_slot_succ", 500 - InGameConst::UPGRADE_SLOT_PRICE[0], 1, true},
        {"at the maximum (E5001)", 500, 9, "not_extend_slot", 500, 9, true},
        {"too few rubies (E3001)", 10, 2, "not_enough_ruby", 10, 4, false},
    };
    myPop().init();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit([&](srv::Account& a) {
            a.ruby = c.serverRuby;
            a.slotLv = c.serverSlotLv;
        });
        // Stale figures on the client: the reply's win where the answer carries them.
        data().setUserRuby(999);
        // In the last row the reply replaces the 999 rubies with 10 but carries no slot level, so
        // this 4 stays although the server has 2.
        data().setSlotLv(4);
        // Read anew for each case, because the popup still shows the text the previous case left.
        const std::string shownBefore = myPop().slotText()->text();
        connect().extendSlot();
        settle();
        EXPECT_EQ(rec.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(data().getUserRuby(), c.ruby);
        EXPECT_EQ(data().getSlotLv(), c.slotLv);
        // A refreshed popup counts the slots of the new level; otherwise it shows what it did.
        const std::string slots = "/" + std::to_string(items().getMaxSlotNum());
        if (c.popupRefreshed) EXPECT_TRUE(myPop().slotText()->text().ends_with(slots)) << myPop().slotText()->text();
        else EXPECT_EQ(myPop().slotText()->text(), shownBefore);
        expectSettled();
        rec.events.clear();
    }
    // Follows from the last row, which left the client at level 4. Reordering the cases changes
    // this figure.
    EXPECT_EQ(items().getMaxSlotNum(), InGameConst::slotCount(4));
}

TEST_F(ItemRequestTest, EnhancementTakesTheServersResultAndUsesUpTheMaterials) {
    const int64_t target = addItem(0), worn = addItem(1), plain = addItem(0);
    const int64_t a = addAnimal(12, 10, worn);
    relogin();
    upgradePop().init(item(target));
    upgradePop().setMaterials({item(worn), item(plain)});
    // One price per material, indexed by the values the two items were added with: 1 for the worn
    // one, 0 for the plain one.
    const int64_t price = InGameConst::ITEM_MAT_PRICE[1] + InGameConst::ITEM_MAT_PRICE[0];

    // A material list naming the target is refused: nothing used up, no gold taken.
    const State before = state();
    ItemUpgrade up{target, {worn, target}, 1, 0, price, 7, 0};
    connect().upgradeItem(up);
    settle();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"network_err_intro"});
    EXPECT_EQ(state(), before);
    expectSettled();

    // The client's expected level and experience are not what counts.
    rec.events.clear();
    // Level 19, experience 999 and a price of 1 are all made up by the client. The full price is
    // still taken from the gold below.
    up = {target, {worn, plain}, 19, 999, 1, 7, 0};
    connect().upgradeItem(up);
    settle();
    EXPECT_TRUE(rec.messages().empty());
    // The result is compared with the server's stored item, so the test needs no fixed numbers for
    // the outcome.
    const srv::Item stored = *serverItem(target);
    EXPECT_EQ(item(target)->lv(), stored.lv);
    EXPECT_EQ(item(target)->exp(), stored.exp);
    EXPECT_EQ(item(target)->p_num(), stored.pNum);
    EXPECT_EQ(item(target)->s_num(), stored.sNum);
    EXPECT_NE(stored.lv, 19);
    EXPECT_EQ(item(worn), nullptr);
    EXPECT_EQ(item(plain), nullptr);
    // Using up a worn item also has to take it off its wearer.
    EXPECT_EQ(animal(a)->item_idx(), 0);
    EXPECT_EQ(data().getUserGold(), before.gold - price);
    EXPECT_EQ(purseGold(), data().getUserGold());
    ASSERT_TRUE(file(SaveMgr::NEWITEM_FILE));
    EXPECT_FALSE(room->newItemBadge());
    EXPECT_EQ(lastSent("upgrade_item").at("mat_idx_arr"), eng::Json::array({worn, plain}));
    expectSettled();
}

} // namespace
