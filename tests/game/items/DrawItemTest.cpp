// The item draw popup: the checks of room and purse before a draw, the free-draw panels, the
// tutorial's free first draw, and the room's free mark on closing.
#include "PopupFixture.h"

#include <string>

#include "custom/InGameConst.h"
#include "objects/NumObj.h"
#include "ui/PopDrawItem.h"
#include "ui/PopMsg.h"
#include "ui/PopShop.h"
#include "ui/PopNewInfo.h"

namespace itemstest {
namespace {

using vn::PopDrawItem;

// refusal is a static function of plain numbers, so its rules are checked here without a popup, a
// server or the fixture.
TEST(DrawChecks, RoomThenPurseAtTheirBoundaries) {
    // An empty want means the draw may go ahead. Otherwise it is the type of the message popup
    // that the player gets to see.
    struct Case {
        const char* name;
        const char* kind;
        int held, max;
        int64_t gold, ruby;
        int freeCount;
        const char* want;
    };
    const int64_t g1 = vn::InGameConst::DRAW_GOLD1_PRICE1, g5 = vn::InGameConst::DRAW_GOLD1_PRICE5;
    const int64_t r1 = vn::InGameConst::DRAW_RUBY1_PRICE1, r5 = vn::InGameConst::DRAW_RUBY1_PRICE5;
    // Room is held plus drawn against max: 55 + 5 = 60 fits, 56 + 5 = 61 does not. Room is judged
    // first, so 14 + 5 = 19 in 15 places reports the slots even with an empty purse. A price equal
    // to the purse is accepted, and a free draw waives the price of a single draw only, whatever
    // the free count.
    const Case cases[] = {
        {"five fit in 60 with 55 held", "gold1_5", 55, 60, g5, 0, 0, ""},
        {"five do not fit with 56 held", "gold1_5", 56, 60, 1'000'000, 0, 0, "not_enough_slot"},
        {"one fits with 59 held", "gold1_1", 59, 60, g1, 0, 0, ""},
        {"one does not fit when all 60 are held", "gold1_1", 60, 60, 1'000'000, 0, 5, "not_enough_slot"},
        {"room is checked before the purse", "ruby1_5", 14, 15, 0, 0, 0, "not_enough_slot"},
        {"gold equal to the price", "gold2_1", 0, 15, vn::InGameConst::DRAW_GOLD2_PRICE1, 0, 0, ""},
        {"one gold short", "gold2_5", 0, 15, vn::InGameConst::DRAW_GOLD2_PRICE5 - 1, 0, 0, "not_enough_gold_charge"},
        {"a free draw pays a single draw", "gold1_1", 0, 15, 0, 0, 1, ""},
        {"free draws never pay a five-draw", "gold1_5", 0, 15, g5 - 1, 0, 9, "not_enough_gold_charge"},
        {"rubies equal to the price", "ruby1_1", 0, 15, 0, r1, 0, ""},
        {"gold does not pay the ruby lottery", "ruby1_1", 0, 15, 1'000'000, r1 - 1, 0, "not_enough_ruby_charge"},
        {"a free ruby draw", "ruby1_1", 0, 15, 0, 0, 1, ""},
        {"five ruby draws", "ruby1_5", 0, 15, 0, r5 - 1, 3, "not_enough_ruby_charge"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PopDrawItem::refusal(c.kind, c.held, c.max, c.gold, c.ruby, c.freeCount), c.want) << c.name;
}

class DrawPopup : public PopupFixture {
protected:
    // The base set-up has to run first, because the popup is looked up in what it builds. A failed
    // ASSERT here keeps the test body from running with a null draw.
    void SetUp() override {
        PopupFixture::SetUp();
        draw = popup<PopDrawItem>("PopDrawItem");
        ASSERT_TRUE(draw);
    }
    // Panels come in pairs, the single draw on the even index and the five-draw on the odd one
    // after it: 0 and 1 for gold1, 2 and 3 for gold2, 4 and 5 for ruby1.
    bool freeShown(int i) const { return draw->freeCaption(i)->visible(); }
    PopDrawItem* draw = nullptr;
};

TEST_F(DrawPopup, SingleDrawPanelsShowTheFreeDrawsAndFiveDrawsAlwaysTheirPrice) {
    vn::DataMgr& d = vn::DataMgr::getInstance();
    // The counts are set before the popup opens, since opening is what fills the panels.
    d.setFree_draw_g1(2);
    d.setFree_draw_g2(0);
    d.setFree_draw_r1(1);
    game->showCustomPopup("draw");
    ASSERT_TRUE(draw->visible());
    EXPECT_TRUE(freeShown(0));
    EXPECT_EQ(draw->freeNum(0)->num(), 2);
    EXPECT_FALSE(draw->priceNum(0)->visible());
    EXPECT_FALSE(freeShown(2));
    EXPECT_TRUE(draw->priceNum(2)->visible());
    EXPECT_EQ(draw->priceNum(2)->num(), vn::InGameConst::DRAW_GOLD2_PRICE1);
    EXPECT_TRUE(freeShown(4));
    for (int i : {1, 3, 5}) {
        EXPECT_FALSE(freeShown(i));
        EXPECT_EQ(draw->priceNum(i)->num(), PopDrawItem::panel(i).price);
        EXPECT_EQ(draw->currencyIcon(i)->currentFrame(), PopDrawItem::panel(i).ruby ? 1 : 0);
    }

    // The tutorial's first draw is free whatever the counts.
    d.setFree_draw_g1(0);
    // Neither the flag nor the counts reach an open popup by themselves; updateBtn has to be
    // called after each change. With the count at 0 the panel still shows 1 free draw while the
    // flag is set.
    room->tutoFlag = true;
    draw->updateBtn();
    EXPECT_TRUE(freeShown(0));
    EXPECT_EQ(draw->freeNum(0)->num(), 1);
    room->tutoFlag = false;
    draw->updateBtn();
    EXPECT_FALSE(freeShown(0));
}

TEST_F(DrawPopup, ATapSendsTheDrawOnlyWhenTheChecksPass) {
    vn::DataMgr& d = vn::DataMgr::getInstance();
    d.setFree_draw_g1(1);
    // With no gold at all, the free draw is the only thing that can let the first tap through.
    d.setUserGold(0);
    game->showCustomPopup("draw");
    const size_t mark = soundMark();
    tapOn(*draw->drawButton(0));
    ASSERT_EQ(sentCount("draw_item"), 1);
    EXPECT_EQ(eng::getText(sent.back().second, "draw_type"), "gold1_1");
    // The list price goes with a free draw all the same; the server decides what it takes.
    EXPECT_EQ(eng::getInt(sent.back().second, "price"), vn::InGameConst::DRAW_GOLD1_PRICE1);
    EXPECT_TRUE(played(mark, vn::SoundMgr::SOUND_BUY));
    EXPECT_EQ(d.getUserGold(), 0);

    // Panel 1 is the five-draw, which the free draw does not cover. The count of requests stays at
    // 1 and the draw popup remains open behind the message.
    tapOn(*draw->drawButton(1));
    EXPECT_EQ(sentCount("draw_item"), 1);
    EXPECT_EQ(vn::PopMsg::getInstance().type(), "not_enough_gold_charge");
    EXPECT_TRUE(draw->visible());
}

TEST_F(DrawPopup, ClosingRefreshesTheRoomsFreeMarkAlsoWhenAShopHidesIt) {
    vn::DataMgr::getInstance().setFree_draw_g2(1);
    game->showCustomPopup("draw");
    // A free draw is waiting, yet the mark is still off while the popup is open; it is brought up
    // to date when the popup goes away.
    EXPECT_FALSE(room->freeDrawBadge());
    game->showCustomPopup(vn::PopShop::SHOP_GOLD);
    EXPECT_FALSE(draw->visible());
    EXPECT_TRUE(room->freeDrawBadge());
    // The count drops while the draw popup is hidden behind the shop. Hiding the shop brings the
    // popup back, and the mark goes off only once its own back button has closed it.
    vn::DataMgr::getInstance().setFree_draw_g2(0);
    game->getCustomPopup("shop")->hide();
    EXPECT_TRUE(draw->visible());
    tapOn(*draw->backButton());
    EXPECT_FALSE(draw->visible());
    EXPECT_FALSE(room->freeDrawBadge());
}

// chkHit acts only when both the step and the touch point match, and then does the whole draw on
// the client.
TEST_F(DrawPopup, TheTutorialsDrawAddsTheStarterItemWithoutTheServer) {
    room->tutoFlag = true;
    game->showCustomPopup("draw");
    auto* reveal = popup<vn::PopNewInfo>("PopNewInfo");
    const int held = vn::ItemMgr::getInstance().getItemDataNum();
    // A touch beside the button, and one at another step, do nothing.
    const eng::Rect b = draw->drawButton(0)->getBounds(nullptr);
    draw->chkHit(PopDrawItem::TUTO_STEP, {b.x - 20, b.y - 20});
    draw->chkHit("tuto_9_1", {b.x + b.width / 2, b.y + b.height / 2});
    EXPECT_EQ(vn::ItemMgr::getInstance().getItemDataNum(), held);

    const size_t mark = soundMark();
    draw->chkHit(PopDrawItem::TUTO_STEP, {b.x + b.width / 2, b.y + b.height / 2});
    EXPECT_TRUE(played(mark, vn::SoundMgr::SOUND_BUY));
    // This has to be an ASSERT, because back() below needs a list that is not empty. The new item
    // is expected at the end.
    ASSERT_EQ(vn::ItemMgr::getInstance().getItemDataNum(), held + 1);
    const auto& it = vn::ItemMgr::getInstance().getItemDataAll().back();
    // The starter item is fixed, not drawn by chance, so its idx, code, grade and all three stats
    // can be compared exactly.
    EXPECT_EQ(it->idx(), 1);
    EXPECT_EQ(it->itemcode(), 1);
    EXPECT_EQ(it->grade(), 0);
    EXPECT_EQ(it->p_num(), 10);
    EXPECT_EQ(it->e_num(), 30);
    EXPECT_EQ(it->s_num(), 40);
    EXPECT_TRUE(it->newF());
    EXPECT_EQ(sentCount("draw_item"), 0);
    EXPECT_TRUE(reveal->visible());
    EXPECT_EQ(reveal->kind(), vn::PopNewInfo::NEW_ITEM_GOLD1);
    // The same tap also moves the tutorial on, so the caller does not need to advance the step
    // itself.
    EXPECT_EQ(tutorial()->step(), "tuto_9_3");
    room->tutoFlag = false;
}

} // namespace
} // namespace itemstest
