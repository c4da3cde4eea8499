// Item enhancement: the preview's arithmetic and price, the material list and its orders, the
// warnings, and the staged level-up against the real server.
#include <algorithm>

#include "custom/InGameConst.h"
#include "engine/particles/GpuCheck.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/Armature.h"
#include "objects/BarObj.h"
#include "objects/ItemBoxB.h"
#include "objects/ItemBoxS.h"
#include "objects/NumObj.h"
#include "objects/StatusObj.h"
#include "tests/game/myitems/RoomScreenFixture.h"
#include "ui/PopMsg.h"
#include "ui/PopUpgrade.h"
#include "ui/PopVuviduInfo.h"

using namespace vn;

namespace {

using Items = std::vector<std::shared_ptr<ItemData>>;

// Gives a loose item that no inventory holds. Called with a grade alone it is a material at level
// 1 without experience, which is how the cases below build theirs.
std::shared_ptr<ItemData> rec(int grade, int lv = 1, int exp = 0) {
    return std::make_shared<ItemData>(1, 7, grade, lv, exp, 0, 0, 0, 0);
}

// Checks the preview as plain arithmetic on a target and a list of materials, without a game, a
// server or a popup.
TEST(UpgradePreview, ExperienceLevelGainAndPrice) {
    struct Case {
        const char* name;
        int grade, lv, exp;
        std::vector<int> mats;   // material grades
        int64_t exp_;
        // The level reached, then the experience left within that level.
        std::array<int, 2> result;
        int gain;
        int64_t price;
    };
    // A level is left only when its need is exceeded, not when it is met. At grade 0, three
    // materials give 600 points: 200 pay for level 1 and 250 for level 2, so 150 remain at level
    // 3. Two steps of 2 points make the gain of 4, and three materials at 100 gold make the price
    // of 300.
    const Case cases[] = {
        {"nothing picked", 0, 4, 30, {}, 0, {4, 30}, 0, 0},
        {"an exact fill stays and fills the bar", 0, 1, 0, {0}, 200, {1, 200}, 0, 100},
        {"one point more levels up", 0, 1, 1, {0}, 200, {2, 1}, 2, 100},
        {"three materials climb two levels", 0, 1, 0, {0, 0, 0}, 600, {3, 150}, 4, 300},
        {"mixed grades carry over", 2, 5, 0, {0, 1, 2}, 4800, {6, 1600}, 5, 1500},
        {"beyond 20 is lost, yet every material is paid", 0, 19, 0, {5, 5, 5}, 21600, {20, 0}, 2, 3 * 9400},
        // Level 19 of grade 1 needs 1600 + 50 x 18 = 2500.
        {"filling 19 exactly stays below 20", 1, 19, 900, {1}, 1600, {19, 2500}, 0, 400},
        {"one point more reaches 20", 1, 19, 901, {1}, 1600, {20, 0}, 3, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Items mats;
        for (int g : c.mats) mats.push_back(rec(g));
        const auto p = ItemMgr::previewUpgrade(*rec(c.grade, c.lv, c.exp), mats);
        EXPECT_EQ(p.exp, c.exp_);
        EXPECT_EQ(p.result, c.result);
        EXPECT_EQ(p.statGain, c.gain);
        EXPECT_EQ(p.price, c.price);
        // The price function used on its own has to agree with the preview, also for an empty
        // list, where both give 0.
        EXPECT_EQ(ItemMgr::getUpgradePrice(mats), c.price);
    }
}

// Drives the enhancement popup by item index instead of box position, so that a test stays valid
// when the list is sorted differently.
class UpgradeTest : public myitemstest::RoomScreenFixture {
protected:
    PopUpgrade& pop() { return *dynamic_cast<PopUpgrade*>(game->getCustomPopup("upgrade")); }
    PopVuviduInfo& my() { return *dynamic_cast<PopVuviduInfo*>(game->getCustomPopup("my")); }
    PopMsg& box() { return PopMsg::getInstance(); }
    // The item is looked up in the client's inventory, so one added to the server must have been
    // fetched by a relogin before this is called.
    void open(int64_t target) {
        game->showCustomPopup("upgrade", item(target));
        advance(0.1);
    }
    std::vector<int64_t> listedIdx() {
        std::vector<int64_t> out;
        for (const auto& it : pop().listed()) out.push_back(it->idx());
        return out;
    }
    // The position in the list doubles as the number of the material box. An item that is not
    // listed gives -1.
    int boxOf(int64_t idx) {
        const auto l = listedIdx();
        const auto at = std::find(l.begin(), l.end(), idx);
        return at == l.end() ? -1 : static_cast<int>(at - l.begin());
    }
    // Taps the item's box, which toggles it: a second pick of the same item takes it off again.
    void pick(int64_t idx) {
        const int k = boxOf(idx);
        ASSERT_GE(k, 0) << idx;
        // Scrolls the box into reach before the tap. Box 3 moves the content two steps left and so
        // lands in the second place, while boxes 0 and 1 need no scrolling.
        pop().list()->content()->setX(-PopUpgrade::BOX_STEP * std::max(0, k - 1));
        tapOn(*pop().materialBox(k));
        advance(0.05);
    }
    // Puts an item with a chosen grade, level and code straight into the server's store. The
    // client learns of it at the next relogin.
    int64_t itemOf(int64_t grade, int64_t lv, int64_t code) {
        srv::Item i;
        i.itemcode = code;
        i.grade = grade;
        i.lv = lv;
        i.pNum = i.eNum = i.sNum = 5;
        i.regtime = serverNow - 60;
        return server.addItem(custno, i);
    }
};

// Follows one enhancement from the my-items popup through the request and the reply to the last
// stage of the animation, comparing what is shown with what the server stored.
TEST_F(UpgradeTest, ThreeMaterialsRaiseTheLevelWithTheStagedAnimation) {
    // Sparks need a renderer that is not a software one.
    eng::NullRenderer gpu(480, 800);
    eng::setActiveRenderer(&gpu);
    eng::Renderer::setDriverDescriptionOverride("Fake GPU 1.0");
    // The popup was already built on entering the room, before the renderer above was in place. It
    // has to be built anew to get its sparks.
    pop().destroy();
    pop().drawScreen();
    ASSERT_TRUE(pop().hasParticles());

    const int64_t target = addItem(0), m1 = addItem(0), m2 = addItem(0), m3 = addItem(0);
    const int64_t worn = addItem(0), higher = addItem(1);
    addAnimal(20, 0, worn);
    relogin();
    game->showCustomPopup("my");
    advance(0.1);
    // From the my-items popup: select the target and press enhance.
    for (int k = 0; k < InGameConst::MAX_SLOT_NUM; ++k)
        if (my().box(k)->getItemData() == item(target)) tapOn(*my().box(k));
    advance(0.05);
    ASSERT_EQ(my().selectedItem(), item(target));
    press(my().upgradeButton());
    ASSERT_TRUE(pop().visible());
    EXPECT_TRUE(my().visible()) << "the my-items popup stays beneath";
    EXPECT_EQ(pop().item(), item(target));

    // Neither the worn item nor the higher grade is a material.
    auto l = listedIdx();
    // The order of the list is another test's subject. Sorting leaves just the question of which
    // items are offered.
    std::sort(l.begin(), l.end());
    EXPECT_EQ(l, (std::vector<int64_t>{m1, m2, m3}));
    (void)higher;
    EXPECT_TRUE(pop().upgradeButton()->desaturated());
    for (int64_t m : {m1, m2, m3}) pick(m);
    EXPECT_EQ(pop().price(), 3 * InGameConst::ITEM_MAT_PRICE[0]);
    EXPECT_EQ(pop().priceNum()->num(), 300);
    EXPECT_FALSE(pop().upgradeButton()->desaturated());
    EXPECT_EQ(pop().selectText()->text(), "3 meterial items. Lv. 1 => Lv. 3");
    EXPECT_TRUE(pop().status()->up(StatusObj::P)->visible());
    // The gain shown is the one for two level steps, from 1 to 3, and is visible before anything
    // is sent.
    EXPECT_EQ(pop().status()->up(StatusObj::E)->num(), 2 * InGameConst::ITEM_STATUS_VALUE[0]);

    const int64_t gold = data().getUserGold();
    press(pop().upgradeButton());
    const eng::Json sentUp = lastSent("upgrade_item");
    EXPECT_EQ(sentUp.at("mat_idx_arr"), eng::Json::array({m1, m2, m3}));
    // The request carries the client's own forecast: 600 points less 200 and 250 leave 150 at
    // level 3, for 3 x 100 gold.
    EXPECT_EQ(sentUp.at("tlv"), 3);
    EXPECT_EQ(sentUp.at("texp"), 150);
    EXPECT_EQ(sentUp.at("tprice"), 300);
    settle();
    ASSERT_TRUE(pop().animating());
    EXPECT_TRUE(pop().mask()->visible());
    const srv::Item stored = *serverItem(target);
    // The level reached is taken from the server's store and not assumed to equal the forecast of
    // 3. The checks further down compare with this copy.
    ASSERT_GT(stored.lv, 1);
    // Inventory and gold follow the reply at once, while the popup still shows level 1 and catches
    // up in stages.
    EXPECT_EQ(item(target)->lv(), stored.lv);
    EXPECT_EQ(data().getUserGold(), gold - 300);
    for (int64_t m : {m1, m2, m3}) EXPECT_EQ(item(m), nullptr);
    // The list shows only what was used, until it shrinks away.
    EXPECT_EQ(listedIdx(), (std::vector<int64_t>{m1, m2, m3}));
    EXPECT_EQ(pop().shownLevel(), 1);

    // Level steps begin 2.8 s after the reply with three sparks.
    advance(2.7);
    EXPECT_EQ(pop().shownLevel(), 1);
    ASSERT_TRUE(pop().effect());
    EXPECT_TRUE(pop().effect()->visible()) << "the sparks have reached the target";
    advance(0.2);
    EXPECT_EQ(pop().shownLevel(), 2);
    ASSERT_TRUE(advanceUntil([&] { return !pop().animating(); }, 8));
    EXPECT_EQ(pop().shownLevel(), stored.lv);
    EXPECT_TRUE(pop().levelUpText()->visible());
    EXPECT_EQ(pop().targetBox()->levelNum()->num(), stored.lv);
    EXPECT_FALSE(pop().mask()->visible());
    EXPECT_EQ(pop().selectText()->text(), "Please select a material item.");
    EXPECT_EQ(pop().price(), 0);
    EXPECT_EQ(pop().status()->value(StatusObj::P)->num(), stored.pNum);
    // Nothing is left to offer: the three materials are used up, and the worn item and the higher
    // grade were not listed before either.
    EXPECT_TRUE(pop().listed().empty());
    EXPECT_TRUE(pop().emptyText()->visible());
    expectSettled();

    eng::Renderer::setDriverDescriptionOverride("");
    // The active renderer is a pointer to the local object above, so it is taken back before that
    // object goes out of scope.
    eng::setActiveRenderer(nullptr);
}

// Runs without the replaced renderer, so the popup has no sparks to wait for and the first step
// falls between 0.85 s and 0.95 s instead of near 2.8 s.
TEST_F(UpgradeTest, WithoutSparksTheStepsBeginSoonerAndClosingCancelsThem) {
    ASSERT_FALSE(pop().hasParticles());
    const int64_t target = addItem(0), m1 = addItem(0), m2 = addItem(0);
    relogin();
    open(target);
    pick(m1);
    press(pop().upgradeButton());
    settle();
    ASSERT_TRUE(pop().animating());
    advance(0.85);
    EXPECT_EQ(pop().shownLevel(), 1);
    advance(0.1);
    // One grade 0 material gives 200 points, exactly the need of level 1, which by the preview's
    // rule does not raise the level. The server's answer therefore decides which level is expected
    // here.
    EXPECT_EQ(pop().shownLevel(), item(target)->lv() > 1 ? 2 : 1);
    ASSERT_TRUE(advanceUntil([&] { return !pop().animating(); }, 6));

    // Closed during its stages (the mask holds the buttons, so by a screen change): nothing of it
    // runs on.
    pick(m2);
    press(pop().upgradeButton());
    settle();
    ASSERT_TRUE(pop().animating());
    const int shown = pop().shownLevel();
    press(pop().closeButton());
    EXPECT_TRUE(pop().visible()) << "the mask takes the tap";
    game->resetCustomPop();
    EXPECT_FALSE(pop().visible());
    EXPECT_FALSE(pop().animating());
    EXPECT_FALSE(pop().mask()->visible());
    // Long enough for the stages to have run out had they gone on. The shown level must still be
    // the one noted before the popup was closed.
    advance(5);
    EXPECT_EQ(pop().shownLevel(), shown);
    EXPECT_FALSE(pop().levelUpText()->visible());
    EXPECT_EQ(item(m2), nullptr) << "the inventory follows the server all the same";

    // Opened again, it starts from the item as it is.
    open(target);
    EXPECT_EQ(pop().shownLevel(), item(target)->lv());
    EXPECT_EQ(pop().targetBox()->levelNum()->num(), item(target)->lv());
    EXPECT_FALSE(pop().mask()->visible());
}

// Hands the popup results it has no way to animate and checks that it lets go of its mask and its
// picks, and that its buttons work again.
TEST_F(UpgradeTest, AnswersThatCannotBeShownEndTheAnimationAndFreeThePopup) {
    const int64_t target = addItem(1, 5), m1 = addItem(0);
    relogin();
    struct Case {
        const char* name;
        int itemIdx;   // 0: the target
        int lv;        // relative to the level shown
    };
    for (const Case c : {Case{"an item not in the inventory", 987654, 0}, Case{"a level below the one shown", 0, -1}}) {
        SCOPED_TRACE(c.name);
        open(target);
        pick(m1);
        const int idx = c.itemIdx ? c.itemIdx : static_cast<int>(target);
        // Called directly, without a request. The server therefore uses nothing up, and the same
        // material can be picked again in the second case.
        pop().afterUpgradeItem(idx, pop().shownLevel() + c.lv, 0, 1, 1, 1, {static_cast<int>(m1)});
        // The limit of 0.5 s is shorter than the wait before a first level step, so passing it
        // shows that the stages were skipped, not played.
        ASSERT_TRUE(advanceUntil([&] { return !pop().animating(); }, 0.5));
        EXPECT_FALSE(pop().mask()->visible());
        EXPECT_TRUE(pop().materials().empty());
        EXPECT_EQ(pop().selectText()->text(), "Please select a material item.");
        EXPECT_GE(boxOf(m1), 0) << "listed again";
        const int order = pop().order();   // kept from one opening to the next
        press(pop().gradeButton());
        EXPECT_NE(pop().order(), order) << "the buttons answer again";
        press(pop().closeButton());
    }
}

// The target has grade 3. Item b of the same grade may be used, while e of grade 4 may not.
TEST_F(UpgradeTest, ListingOrdersWarningsAndTheTopLevel) {
    // (grade, level, code)
    const int64_t target = itemOf(3, 4, 1);
    const int64_t a = itemOf(2, 5, 7), b = itemOf(3, 1, 9), c = itemOf(2, 5, 3), d = itemOf(2, 8, 1), e = itemOf(4, 1, 2);
    relogin();
    data().setUserGold(100000);
    open(target);
    struct Case {
        void (PopUpgrade::*press)();
        int order;
        std::vector<int64_t> listed;
        std::string gradePic, levelPic;
    };
    // Up puts the highest first: by grade, b leads, then d for its level, then c (code 3) before a
    // (code 7). Down is the exact reverse. The rows build on one another, since a press acts on
    // the order left by the row before; the first row presses nothing and checks the opening
    // state.
    const Case cases[] = {
        {nullptr, ItemMgr::ORDER_GRADE_UP, {b, d, c, a}, "upgradeOrderA0003", "upgradeOrderB0005"},
        {&PopUpgrade::pressGradeOrder, ItemMgr::ORDER_GRADE_DN, {a, c, d, b}, "upgradeOrderA0004", "upgradeOrderB0005"},
        {&PopUpgrade::pressLevelOrder, ItemMgr::ORDER_LEVEL_UP, {d, c, a, b}, "upgradeOrderA0005", "upgradeOrderB0003"},
        {&PopUpgrade::pressLevelOrder, ItemMgr::ORDER_LEVEL_DN, {b, a, c, d}, "upgradeOrderA0005", "upgradeOrderB0004"},
        {&PopUpgrade::pressGradeOrder, ItemMgr::ORDER_GRADE_UP, {b, d, c, a}, "upgradeOrderA0003", "upgradeOrderB0005"},
    };
    (void)e;   // above the target's grade: never listed
    pick(c);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.order);
        if (k.press) (pop().*k.press)();
        EXPECT_EQ(pop().order(), k.order);
        EXPECT_EQ(listedIdx(), k.listed);
        EXPECT_EQ(pop().gradeButton()->upTexture().name(), k.gradePic);
        EXPECT_EQ(pop().levelButton()->upTexture().name(), k.levelPic);
        if (k.press) {
            // Picking c, the third box, has scrolled the list by one step, so this holds only once
            // an order button has been pressed.
            EXPECT_DOUBLE_EQ(pop().list()->position(), 0) << "back to the start";
        }
        // The pick survives the re-sort and stays marked.
        ASSERT_EQ(pop().materials().size(), 1u);
        EXPECT_TRUE(pop().materialBox(boxOf(c))->checkMark()->visible());
    }
    // The order is the shared inventory's.
    EXPECT_EQ(items().getItemDataAll().front()->idx(), e);

    // A drift of 5 points sideways is a drag, not a pick.
    const eng::Rect r = pop().materialBox(boxOf(a))->getBounds(nullptr);
    const double x = r.x + r.width / 2, y = r.y + r.height / 2;
    stage.handleTouch(0, eng::TouchPhase::Began, x, y);
    stage.handleTouch(0, eng::TouchPhase::Moved, x + 5, y);
    stage.handleTouch(0, eng::TouchPhase::Ended, x + 5, y);
    advance(0.05);
    EXPECT_EQ(pop().materials().size(), 1u);

    // A rare material asks even alone; too little gold is said first.
    pick(c);
    pick(b);
    data().setUserGold(10);
    press(pop().upgradeButton());
    EXPECT_EQ(box().type(), "not_enough_gold_charge");
    tapOn(*box().cancelButton());
    advance(0.3);
    data().setUserGold(100000);
    press(pop().upgradeButton());
    EXPECT_EQ(box().type(), "rare_mat_item");
    tapOn(*box().cancelButton());
    advance(0.3);
    EXPECT_EQ(pop().materials().size(), 1u) << "Cancel keeps the pick";
    // Both attempts ended at a question that was cancelled, so no request may have gone out.
    EXPECT_TRUE(lastSent("upgrade_item").is_null());
    press(pop().closeButton());

    // At level 20 nothing is listed and the selection line is empty.
    const int64_t top = itemOf(5, 20, 4);
    relogin();
    open(top);
    EXPECT_TRUE(pop().listed().empty());
    EXPECT_EQ(pop().emptyText()->text(), "The maximum level already.");
    EXPECT_EQ(pop().selectText()->text(), "");
    EXPECT_DOUBLE_EQ(pop().expBar()->highlightAlpha(), 1);
}

} // namespace
