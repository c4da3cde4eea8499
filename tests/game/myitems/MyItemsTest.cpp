// The my-items popup against the real server: browsing, the grid, equip with its stats, sale
// through its questions, slots, and replies matched to the requests they answer.
#include <memory>

#include "custom/InGameConst.h"
#include "objects/ItemBoxS.h"
#include "objects/NumObj.h"
#include "objects/StatusObj.h"
#include "objects/ani/VuviduAni.h"
#include "tests/game/myitems/RoomScreenFixture.h"
#include "ui/PopCollect.h"
#include "ui/PopMsg.h"
#include "ui/PopVuviduInfo.h"
#include "ui/TutorialSp.h"

using namespace vn;

namespace {

// Each test puts animals and items on the server first and then calls relogin(), which brings them
// to the client; what is added after that would not be in the popup. Changes go through the
// popup's buttons, settle() lets the answer arrive, and a short advance() lets the popup redraw
// before it is read.
class MyItemsTest : public myitemstest::RoomScreenFixture {
protected:
    PopVuviduInfo& pop() { return *dynamic_cast<PopVuviduInfo*>(game->getCustomPopup("my")); }
    PopMsg& box() { return PopMsg::getInstance(); }
    void open() {
        game->showCustomPopup("my");
        advance(0.1);
    }
    // The grid box that shows the item, or -1.
    int boxOf(int64_t idx) {
        // The grid is sorted, so an item's box can change whenever items come or go. Tests ask for
        // the box by idx each time instead of keeping a number.
        for (int k = 0; k < InGameConst::MAX_SLOT_NUM; ++k) {
            const auto& it = pop().box(k)->getItemData();
            if (it && it->idx() == idx) return k;
        }
        return -1;
    }
    void tapItem(int64_t idx) {
        const int k = boxOf(idx);
        ASSERT_GE(k, 0) << idx;
        tapOn(*pop().box(k));
        advance(0.05);
    }
    void answer(const std::string& key, bool ok = true) {
        ASSERT_TRUE(box().visible()) << "no message, expected " << key;
        // The key is checked before the tap, so a wrong question is never answered by mistake. A
        // failure leaves this helper alone, not the test.
        ASSERT_EQ(box().type(), key);
        tapOn(ok ? *box().okButton() : *box().cancelButton());
        // Time for the box to close or for the next question of a chain to take its place.
        advance(0.4);
    }
    // Creates an item with chosen stats on the server; the client knows it after the next
    // relogin().
    int64_t itemWith(int64_t grade, int64_t p, int64_t e, int64_t s) {
        srv::Item i;
        i.itemcode = 12;
        i.grade = grade;
        i.pNum = p;
        i.eNum = e;
        i.sNum = s;
        i.regtime = serverNow - 60;
        return server.addItem(custno, i);
    }
    static std::array<int64_t, 3> values(StatusObj& s) {
        return {s.value(StatusObj::P)->num(), s.value(StatusObj::E)->num(), s.value(StatusObj::S)->num()};
    }
    // The change shown for one stat: the gain, minus the loss, 0 for none.
    static int64_t change(StatusObj& s, int stat) {
        // A gain of 9 reads as 9 and a loss of 6 as -6, so tests can compare with a plain
        // subtraction of the two items' stats.
        if (s.up(stat)->visible()) return s.up(stat)->num();
        if (s.down(stat)->visible()) return -s.down(stat)->num();
        return 0;
    }
};

TEST_F(MyItemsTest, EquipShowsTheGainThenTheNewTotalsAndTakingOffGoesBack) {
    const int64_t a = addAnimal(12);           // stats 10/10/10
    const int64_t weak = addItem(0), strong = itemWith(3, 9, 3, 1);
    relogin();
    open();
    ASSERT_TRUE(pop().visible());
    EXPECT_EQ(pop().shownVuvidu()->idx(), a);
    EXPECT_EQ(values(*pop().status()), (std::array<int64_t, 3>{10, 10, 10}));
    EXPECT_EQ(pop().buttonSet(), PopVuviduInfo::BTN_NONE);
    // Graded first: the S item leads the grid.
    EXPECT_EQ(boxOf(strong), 0);
    EXPECT_EQ(boxOf(weak), 1);

    tapItem(strong);
    EXPECT_EQ(pop().selectedItem(), item(strong));
    EXPECT_EQ(pop().buttonSet(), PopVuviduInfo::BTN_EQP);
    // Nothing is worn yet, so the change shown is the item's own stat: 9 for P and 1 for S.
    EXPECT_EQ(change(*pop().status(), StatusObj::P), 9);
    EXPECT_EQ(change(*pop().status(), StatusObj::S), 1);

    press(pop().eqpButton());
    settle();
    advance(0.1);
    // 0 says that no other animal is wearing the item and has to give it up.
    EXPECT_EQ(lastSent("save_vuvidu_item").at("same_aidx"), 0);
    EXPECT_EQ(animal(a)->item_idx(), strong);
    EXPECT_EQ(serverAnimal(a)->itemIdx, strong);
    // The base of 10/10/10 plus the item's 9/3/1.
    EXPECT_EQ(values(*pop().status()), (std::array<int64_t, 3>{19, 13, 11}));
    EXPECT_EQ(pop().eqpBox()->getItemData(), item(strong));
    EXPECT_EQ(pop().buttonSet(), PopVuviduInfo::BTN_UNEQP);
    EXPECT_EQ(change(*pop().status(), StatusObj::P), 0);
    EXPECT_TRUE(pop().box(boxOf(strong))->eqpMark()->visible());
    // The background tells who wears the item: frame 1 is the animal shown, frame 2 another one.
    EXPECT_EQ(pop().box(boxOf(strong))->bg()->currentFrame(), 1);

    // The weaker one compares against the worn one: losses where it is weaker.
    tapItem(weak);
    // The weak item has 3/3/3 against the worn 9/3/1, which gives a loss of 6, no change and a
    // gain of 2.
    EXPECT_EQ(change(*pop().status(), StatusObj::P), 3 - 9);
    EXPECT_EQ(change(*pop().status(), StatusObj::E), 0);
    EXPECT_EQ(change(*pop().status(), StatusObj::S), 3 - 1);

    // The take-off button belongs to the worn item. With the weak one still selected the popup
    // would offer to equip instead.
    tapItem(strong);
    press(pop().uneqpButton());
    settle();
    advance(0.1);
    // Taking off is the same request as equipping, with 0 as the item.
    EXPECT_EQ(lastSent("save_vuvidu_item").at("item_idx"), 0);
    EXPECT_EQ(animal(a)->item_idx(), 0);
    EXPECT_EQ(values(*pop().status()), (std::array<int64_t, 3>{10, 10, 10}));
    EXPECT_EQ(pop().buttonSet(), PopVuviduInfo::BTN_EQP);
    EXPECT_FALSE(pop().eqpBox()->getItemData());
    expectSettled();
}

TEST_F(MyItemsTest, ChoosingANewItemClearsItsMarkTheFileAndTheRoomsBadge) {
    addAnimal(12);
    const int64_t fresh = addItem(0), seen = addItem(1);
    relogin();
    item(fresh)->setNewF(true);
    // Despite its name this item is marked new too, so that one mark remains after the first is
    // cleared.
    item(seen)->setNewF(true);
    ASSERT_TRUE(save().saveNewItemLoacal());
    room->updateMyNewMark();
    ASSERT_TRUE(room->newItemBadge());
    open();
    EXPECT_TRUE(pop().box(boxOf(fresh))->newMark()->visible());

    tapItem(fresh);
    EXPECT_FALSE(item(fresh)->newF());
    EXPECT_FALSE(pop().box(boxOf(fresh))->newMark()->visible());
    EXPECT_TRUE(pop().box(boxOf(seen))->newMark()->visible());
    // The file is rewritten as soon as an item is chosen, so a mark that has been looked at does
    // not return at the next start.
    EXPECT_EQ(save().loadNewItemLocal(), std::vector<int>{static_cast<int>(seen)});
    EXPECT_TRUE(room->newItemBadge()) << "another item is still new";

    tapItem(seen);
    EXPECT_TRUE(save().loadNewItemLocal().empty());
    EXPECT_FALSE(room->newItemBadge());
}

TEST_F(MyItemsTest, BabiesCannotWearAndAWornItemIsTakenOverAfterAsking) {
    const int64_t it = addItem(1);
    // The third argument is the item worn, so the level 30 animal starts with it. By level the
    // list becomes first, second, baby.
    const int64_t baby = addAnimal(10), first = addAnimal(30, 0, it), second = addAnimal(20);
    relogin();
    open();
    // Higher level first.
    ASSERT_EQ(pop().vuviduList().size(), 3u);
    EXPECT_EQ(pop().vuviduList()[0]->idx(), first);
    EXPECT_EQ(pop().vuviduList()[2]->idx(), baby);
    EXPECT_TRUE(pop().grownPreview()->visible());

    press(pop().leftButton());   // from the first to the last: the baby
    EXPECT_EQ(pop().shownVuvidu()->idx(), baby);
    EXPECT_TRUE(pop().babyPreview()->visible());
    EXPECT_FALSE(pop().grownPreview()->visible());
    tapItem(it);
    press(pop().eqpButton());
    answer("not_eqp_vuvidu");
    // The refusal is decided in the client: no save request may have left.
    EXPECT_TRUE(sent.empty() || lastSent("save_vuvidu_item").is_null());

    // From index 2 one step left to index 1, the level 20 animal, which is old enough to wear the
    // item.
    press(pop().leftButton());
    ASSERT_EQ(pop().shownVuvidu()->idx(), second);
    EXPECT_EQ(pop().selectedItem(), nullptr) << "browsing drops the selection";
    EXPECT_EQ(pop().box(boxOf(it))->bg()->currentFrame(), 2) << "worn by another";
    tapItem(it);
    press(pop().eqpButton());
    answer("already_eqp_vuvidu");
    settle();
    advance(0.1);
    // The request names the previous wearer, and both sides must take the item off that animal;
    // otherwise one item would be worn twice.
    EXPECT_EQ(lastSent("save_vuvidu_item").at("same_aidx"), first);
    EXPECT_EQ(animal(first)->item_idx(), 0);
    EXPECT_EQ(animal(second)->item_idx(), it);
    EXPECT_EQ(serverAnimal(first)->itemIdx, 0);
    EXPECT_EQ(pop().box(boxOf(it))->bg()->currentFrame(), 1) << "worn by the one shown";
    expectSettled();
}

TEST_F(MyItemsTest, AnAnswerLandsOnTheAnimalItsRequestNamed) {
    const int64_t a = addAnimal(30), b = addAnimal(20), it = addItem(2);
    relogin();
    open();
    ASSERT_EQ(pop().shownVuvidu()->idx(), a);
    tapItem(it);
    press(pop().eqpButton());
    // Before the answer comes, the popup moves on to another animal and another item.
    pop().setShownVuvidu(animal(b));
    pop().setSelectedItem(nullptr);
    settle();
    advance(0.1);
    EXPECT_EQ(animal(a)->item_idx(), it);
    EXPECT_EQ(animal(b)->item_idx(), 0);
    EXPECT_EQ(serverAnimal(a)->itemIdx, it);
    EXPECT_EQ(pop().box(boxOf(it))->bg()->currentFrame(), 2) << "worn by the one not shown";

    // A take-off answered while the popup is closed still takes it off.
    pop().hide();
    // Sent without the popup, which shows that the answer updates the registry itself and does not
    // depend on an open view.
    connect().saveVuviduItem(a, 0, 0);
    settle();
    EXPECT_EQ(animal(a)->item_idx(), 0);
    expectSettled();
}

TEST_F(MyItemsTest, ARareWornItemIsSoldThroughEveryQuestion) {
    const int64_t it = addItem(3);
    const int64_t a = addAnimal(15, 0, it);
    const int64_t other = addItem(0);
    relogin();
    open();
    const int64_t gold = data().getUserGold();
    tapItem(it);
    press(pop().sellButton());
    // The questions come in a fixed order: first that it is worn, then that it is rare, and last
    // the sale with its price. The sale needs a yes to each.
    answer("already_eqp_sell");
    answer("rare_sell_item");
    // The type is checked before the text is read, so that the price is looked for in the right
    // message.
    ASSERT_EQ(box().type(), "sell_item");
    EXPECT_NE(box().text()->text().find(std::to_string(InGameConst::ITEM_SELL_PRICE[3])), std::string::npos);
    answer("sell_item");
    settle();
    advance(0.1);
    EXPECT_EQ(item(it), nullptr);
    EXPECT_FALSE(serverItem(it));
    // Selling also has to clear the wearer's item, or the animal would point at an item that no
    // longer exists.
    EXPECT_EQ(animal(a)->item_idx(), 0);
    EXPECT_EQ(data().getUserGold(), gold + InGameConst::ITEM_SELL_PRICE[3]);
    EXPECT_EQ(pop().selectedItem(), nullptr);
    EXPECT_EQ(boxOf(it), -1);
    // The grid closes up after the sale: the remaining item moves into the first box.
    EXPECT_EQ(boxOf(other), 0);
    EXPECT_FALSE(pop().eqpBox()->getItemData());
    EXPECT_NE(pop().slotText()->text().find("1/15"), std::string::npos);

    // A plain item asks once; Cancel keeps it.
    tapItem(other);
    press(pop().sellButton());
    answer("sell_item", false);
    EXPECT_TRUE(item(other));
    EXPECT_FALSE(box().visible());
    expectSettled();
}

TEST_F(MyItemsTest, GridShowsCapacityLocksAndTheSlotTabOffersMore) {
    for (int i = 0; i < 3; ++i) addItem(i % 2);
    relogin();
    open();
    EXPECT_NE(pop().slotText()->text().find("3/15"), std::string::npos);
    for (int k : {0, 2}) EXPECT_TRUE(pop().box(k)->getItemData()) << k;
    // The first and last box of each stretch are probed: 0 to 2 hold items, 3 to 14 are open and
    // empty, 15 to 59 are locked.
    for (int k : {3, 14}) {
        EXPECT_FALSE(pop().box(k)->getLock()) << k;
        EXPECT_FALSE(pop().box(k)->getItemData()) << k;
    }
    for (int k : {15, 59}) EXPECT_TRUE(pop().box(k)->getLock()) << k;

    // A locked box keeps the selection and offers the extension.
    tapOn(*pop().box(0));
    advance(0.05);
    const auto chosen = pop().selectedItem();
    ASSERT_TRUE(chosen);
    pop().grid()->content()->setY(-pop().BOX_STEP * 3);   // row 3 (boxes 15 to 19) in view
    tapOn(*pop().box(15));
    advance(0.05);
    EXPECT_EQ(pop().selectedItem(), chosen);
    // The check mark is hidden although the selection is kept, so the mark alone does not tell
    // whether an item is chosen.
    EXPECT_FALSE(pop().box(0)->checkBox()->visible());
    answer("extend_slot");
    settle();
    advance(0.5);
    // One slot level adds a row of five: 15 becomes 20, so box 15 opens and box 20 is now the
    // first locked one.
    EXPECT_EQ(data().getSlotLv(), 1);
    EXPECT_NE(pop().slotText()->text().find("3/20"), std::string::npos);
    EXPECT_FALSE(pop().box(15)->getLock());
    EXPECT_TRUE(pop().box(20)->getLock());
    // The tap on the locked box kept the selection; the completed extension drops it.
    EXPECT_EQ(pop().selectedItem(), nullptr);
}

TEST_F(MyItemsTest, DotsMarkTheShownAnimalAndASeventhHasNone) {
    struct Case {
        int animals;   // owned in all, added on top of the case before
        int visibleDots;
    };
    int owned = 0;
    for (const Case c : {Case{1, 1}, Case{4, 4}, Case{7, 6}}) {
        SCOPED_TRACE(c.animals);
        // Levels fall from 70 by one for each animal, so the sorted list has the order in which
        // they were added. The counter runs on through the cases: one animal, then three more,
        // then three more.
        for (; owned < c.animals; ++owned) addAnimal(70 - owned);
        relogin();
        open();
        int shown = 0;
        for (int i = 0; i < PopVuviduInfo::DOTS; ++i) shown += pop().dot(i)->visible() ? 1 : 0;
        EXPECT_EQ(shown, c.visibleDots);
        // The row moves right by 7 for each dot not shown, which keeps it centred: 35 for one dot,
        // 14 for four and 0 for the full six.
        EXPECT_DOUBLE_EQ(pop().dotRowX(), PopVuviduInfo::DOT_X + 7 * (PopVuviduInfo::DOTS - c.visibleDots));
        // Round the list once; while the seventh animal shows no dot is marked.
        for (int step = 1; step <= c.animals; ++step) {
            press(pop().rightButton());
            // The modulo brings the last step back to index 0. With four animals the steps show 1,
            // 2, 3, 0.
            const int at = step % c.animals;
            EXPECT_EQ(pop().shownIndex(), at);
            EXPECT_EQ(pop().shownVuvidu(), pop().vuviduList()[static_cast<size_t>(at)]);
            int marked = 0;
            for (int i = 0; i < PopVuviduInfo::DOTS; ++i)
                marked += pop().dot(i)->visible() && pop().dot(i)->currentFrame() == 0 ? 1 : 0;
            // Index 6, the seventh animal, lies beyond the dots, so none of them may be marked
            // then.
            EXPECT_EQ(marked, at < PopVuviduInfo::DOTS ? 1 : 0) << at;
        }
        // Moves off the first animal before closing, so that finding index 0 on reopening is a
        // real reset where more than one is owned.
        press(pop().rightButton());
        pop().hide();
        open();
        EXPECT_EQ(pop().shownIndex(), 0) << "reopening shows the first again";
        pop().hide();
    }
}

TEST_F(MyItemsTest, ButtonSetsFollowTheSelection) {
    const int64_t worn = addItem(2), loose = addItem(1);
    addAnimal(25, 0, worn);
    relogin();
    open();
    struct Case {
        int64_t tap;   // 0: an empty open box
        int set;
        bool eqpShown, uneqpShown;
    };
    // The order matters: the last case taps an empty box while the item of the case before is
    // still selected, and so shows that such a tap clears the selection.
    for (const Case c : {Case{worn, PopVuviduInfo::BTN_UNEQP, false, true},
                         Case{loose, PopVuviduInfo::BTN_EQP, true, false},
                         Case{0, PopVuviduInfo::BTN_NONE, true, false}}) {
        SCOPED_TRACE(c.tap);
        if (c.tap) tapItem(c.tap);
        else {
            // Two items fill boxes 0 and 1, so box 5 is empty, and it is within the open slots; a
            // locked box would raise the extension question instead.
            tapOn(*pop().box(5));
            advance(0.05);
        }
        EXPECT_EQ(pop().buttonSet(), c.set);
        EXPECT_EQ(pop().eqpButton()->visible(), c.eqpShown);
        EXPECT_EQ(pop().uneqpButton()->visible(), c.uneqpShown);
        // Greyed: the second frame of the language's pair.
        EXPECT_EQ(pop().upgradeButton()->upTexture().name(),
                  "charUpgBtn" + std::string(c.set == PopVuviduInfo::BTN_NONE ? "0003" : "0002"));
    }
    // Greyed buttons click and do nothing.
    const size_t before = sent.size();
    press(pop().sellButton());
    press(pop().upgradeButton());
    EXPECT_EQ(sent.size(), before);
    EXPECT_FALSE(box().visible());
}

} // namespace

namespace {

TEST_F(MyItemsTest, TutorialTouchesSelectWearAndClose) {
    const int64_t it = addItem(2);
    const int64_t a = addAnimal(15);
    relogin();
    open();
    auto* tuto = game->tutorialSp();
    ASSERT_TRUE(tuto);
    const eng::Rect first = pop().box(0)->getBounds(nullptr);
    // Elsewhere: nothing.
    EXPECT_FALSE(pop().chkHit("tuto_10_1", {5, 5}));
    // The point is the centre of the box's bounds. A hit returns true, does the step's action and
    // moves the tutorial on; a miss does neither.
    EXPECT_TRUE(pop().chkHit("tuto_10_1", {first.x + first.width / 2, first.y + first.height / 2}));
    EXPECT_EQ(pop().selectedItem(), item(it));
    EXPECT_EQ(tuto->step(), "tuto_10_2");
    const eng::Rect eqp = pop().eqpButton()->getBounds(nullptr);
    const size_t before = sent.size();
    EXPECT_TRUE(pop().chkHit("tuto_10_2", {eqp.x + eqp.width / 2, eqp.y + eqp.height / 2}));
    // Read without settle(): in the tutorial the item is put on locally, and the request count
    // below proves that the server is not asked.
    EXPECT_EQ(animal(a)->item_idx(), it) << "worn at once";
    EXPECT_EQ(sent.size(), before) << "without a request";
    EXPECT_EQ(pop().buttonSet(), PopVuviduInfo::BTN_UNEQP);
    EXPECT_EQ(tuto->step(), "tuto_10_3");
    const eng::Rect back = pop().backButton()->getBounds(nullptr);
    // The step to act on is the one passed in. The tutorial itself stands at "tuto_10_3" here, and
    // the touch still closes the popup and leads to "tuto_12".
    EXPECT_TRUE(pop().chkHit("tuto_11_1", {back.x + back.width / 2, back.y + back.height / 2}));
    EXPECT_FALSE(pop().visible());
    EXPECT_EQ(tuto->step(), "tuto_12");
}

TEST_F(MyItemsTest, CollectionBookIsAnEmptyFrame) {
    PopCollect* book = nullptr;
    for (PopBase* p : game->roomPopups())
        if (auto* c = dynamic_cast<PopCollect*>(p)) book = c;
    ASSERT_TRUE(book && book->isDrawn());
    EXPECT_FALSE(book->visible());
    // Opened directly through init(), which must show the book and also enter it in the list of
    // open popups.
    book->init();
    EXPECT_TRUE(book->visible());
    EXPECT_EQ(game->customPops().back(), book);
    EXPECT_EQ(book->bar()->count()->num(), 0);
    EXPECT_EQ(book->bar()->maximum()->num(), 0);
    tapOn(*book->vuviduButton());
    EXPECT_TRUE(book->visible()) << "the tabs do nothing";
    tapOn(*book->closeButton());
    EXPECT_FALSE(book->visible());
    EXPECT_TRUE(game->customPops().empty());
    book->destroy();
    EXPECT_FALSE(book->isDrawn());
    // A second destroy() in a row must do no harm, and drawScreen() must be able to build the book
    // again afterwards.
    book->destroy();
    book->drawScreen();
    EXPECT_TRUE(book->isDrawn());
}

} // namespace
