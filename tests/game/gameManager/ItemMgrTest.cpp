/*
 * Checks the item inventory of ItemMgr: how many slots a level gives, how experience turns into
 * levels, how the list is sorted, and which items carry a "new" mark. The level calculations are
 * static and need no inventory, while the other tests load rows through initItemData and inspect
 * the list afterwards. New marks travel both ways: they are read from the new-item file when the
 * inventory is loaded, and written back when an item is drawn outside the tutorial.
 */
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "tests/game/gameManager/StateFixture.h"

using namespace vn;

namespace {

class ItemMgrTest : public test::StateFixture {};

// One item in the form initItemData and inputItemData accept. The p_num, e_num, s_num and regtime
// values are the same in every row, so they cannot influence a sort result.
eng::Json itemRow(int idx, int code, int grade, int lv, int exp = 0) {
    return {{"idx", idx}, {"itemcode", code}, {"grade", grade}, {"lv", lv}, {"exp", exp},
            {"p_num", 1}, {"e_num", 2},       {"s_num", 3},      {"regtime", 100}};
}

// The ids in the manager's current list order, which lets a sort be compared as a plain list of
// numbers.
std::vector<int> ids(const ItemMgr& m) {
    std::vector<int> out;
    for (const auto& i : m.getItemDataAll()) out.push_back(i->idx());
    return out;
}

} // namespace

TEST_F(ItemMgrTest, SlotCapacity) {
    struct Case {
        int slotLv, want;
    };
    // Starts at 15 and grows by 5 per level up to 60: level 3 gives 15 + 15 = 30, level 9 reaches
    // 60 and level 10 stays there. Negative levels count as 0, and the largest int must not
    // overflow in the multiplication.
    for (const auto& c : {Case{0, 15}, Case{1, 20}, Case{3, 30}, Case{8, 55}, Case{9, 60}, Case{10, 60},
                          Case{-4, 15}, Case{std::numeric_limits<int>::max(), 60}}) {
        DataMgr::getInstance().setSlotLv(c.slotLv);
        EXPECT_EQ(ItemMgr::getInstance().getMaxSlotNum(), c.want) << c.slotLv;
    }
}

TEST_F(ItemMgrTest, NeedExpAndEnhancementResult) {
    struct Need {
        int grade, lv, want;
    };
    // Within a grade each level costs 50 more: grade 0 needs 200 at level 1 and 200 + 19 * 50 =
    // 1150 at level 20. Grades outside the table use its nearest end, so 9 behaves like 5 and -1
    // like 0.
    for (const auto& c : {Need{0, 1, 200}, Need{0, 2, 250}, Need{0, 20, 1150}, Need{5, 1, 7200}, Need{3, 4, 4550},
                          Need{9, 1, 7200}, Need{-1, 1, 200}})
        EXPECT_EQ(ItemMgr::getNeedExp(c.grade, c.lv), c.want) << c.grade << "/" << c.lv;

    struct Case {
        const char* name;
        int grade, lv, exp;
        int64_t gain;
        std::array<int, 2> want;
    };
    // The result is {level, experience left}. A level is gained only when the experience exceeds
    // the need: 150 + 200 = 350 passes 200 and leaves 150 at level 2, but exactly 200 stays at
    // level 1. A gain of 760 pays 200, 250 and 300 and leaves 10 at level 4. Level 20 is the end,
    // where leftover experience becomes 0.
    const Case cases[] = {
        {"carries over into the next level", 0, 1, 150, 200, {2, 150}},
        {"an exact fill does not level up", 0, 1, 0, 200, {1, 200}},
        {"one more than the fill levels up", 0, 1, 0, 201, {2, 1}},
        {"no gain", 0, 5, 30, 0, {5, 30}},
        {"partial gain", 2, 3, 100, 50, {3, 150}},
        {"several levels at once", 0, 1, 0, 200 + 250 + 300 + 10, {4, 10}},
        {"reaching 20 drops the rest", 0, 19, 1000, 200, {20, 0}},
        {"an exact fill of 19 stays at 19", 0, 19, 1000, 100, {19, 1100}},
        {"already at 20", 4, 20, 0, 0, {20, 0}},
        {"above 20 from bad data", 1, 25, 10, 5, {20, 0}},
        {"a huge gain stops at 20", 5, 1, 0, std::numeric_limits<int64_t>::max(), {20, 0}},
        {"level 0 from bad data starts at 1", 0, 0, 0, 100, {1, 100}},
    };
    for (const auto& c : cases) {
        const ItemData item(1, 5, c.grade, c.lv, c.exp, 0, 0, 0, 0);
        EXPECT_EQ(ItemMgr::calcLvPlusExp(item, c.gain), c.want) << c.name;
    }
}

TEST_F(ItemMgrTest, SortOrdersAreTotalAndTheDownOrdersExactReverses) {
    ItemMgr& m = ItemMgr::getInstance();
    // (idx, code, grade, lv)
    m.initItemData(eng::Json::array({itemRow(1, 7, 2, 5), itemRow(2, 9, 2, 5), itemRow(3, 1, 3, 1),
                                     itemRow(4, 7, 2, 5), itemRow(5, 2, 0, 20), itemRow(6, 3, 2, 8)}));
    struct Case {
        int order;
        std::vector<int> want;
    };
    // "UP" puts the highest first: by grade, item 3 leads with grade 3, item 6 follows with the
    // higher level in grade 2, then the lower code and finally the lower id.
    const Case cases[] = {
        {ItemMgr::ORDER_GRADE_UP, {3, 6, 1, 4, 2, 5}},
        {ItemMgr::ORDER_GRADE_DN, {5, 2, 4, 1, 6, 3}},
        {ItemMgr::ORDER_LEVEL_UP, {5, 6, 1, 4, 2, 3}},
        {ItemMgr::ORDER_LEVEL_DN, {3, 2, 4, 1, 6, 5}},
    };
    for (const auto& c : cases) {
        // The same result from any starting order.
        for (int start : {ItemMgr::ORDER_GRADE_UP, ItemMgr::ORDER_LEVEL_DN}) {
            m.setOrder(start);
            m.setOrder(c.order);
            EXPECT_EQ(ids(m), c.want) << c.order << " from " << start;
        }
    }
    const auto before = ids(m);
    // Neither 4 nor -1 is one of the orders, and the list must stay as it was.
    m.setOrder(4);
    m.setOrder(-1);
    EXPECT_EQ(ids(m), before);

    // The documented case: within one grade the lower level first, then the higher code.
    m.initItemData(eng::Json::array({itemRow(10, 7, 2, 5), itemRow(11, 9, 2, 5), itemRow(12, 1, 3, 1)}));
    m.setOrder(ItemMgr::ORDER_GRADE_DN);
    EXPECT_EQ(ids(m), (std::vector<int>{11, 10, 12}));
}

TEST_F(ItemMgrTest, InventoryAndNewMarks) {
    // Has to be written before initItemData, which applies the marks. Id 99 matches no item, so it
    // is missing from getLocalSaveArray and from the next save.
    put(SaveMgr::NEWITEM_FILE, {{"item_data", {2, 99}}});
    ItemMgr& m = ItemMgr::getInstance();
    m.initItemData(eng::Json::array({itemRow(1, 7, 2, 5), itemRow(2, 9, 2, 5), itemRow(0, 4, 1, 1)}));
    EXPECT_EQ(m.getItemDataNum(), 3);
    EXPECT_FALSE(m.getItemDataAll()[0]->newF());
    EXPECT_TRUE(m.getItemDataAll()[1]->newF());
    EXPECT_EQ(m.getItemDataAsIdx(0), nullptr);  // even though a record has id 0
    EXPECT_EQ(m.getItemDataAsIdx(2)->itemcode(), 9);
    EXPECT_EQ(m.getItemDataAsIdx(42), nullptr);
    EXPECT_EQ(m.getLocalSaveArray(), std::vector<int>{2});

    const auto drawn = m.inputItemData(itemRow(5, 30, 4, 1));
    EXPECT_TRUE(drawn->newF());
    EXPECT_EQ(drawn->s_num(), 3);
    EXPECT_EQ(record(SaveMgr::NEWITEM_FILE)->at("item_data"), eng::Json::array({2, 5}));

    // Drawn while the tutorial runs: marked in memory, the file stays.
    room_.tutoFlag = true;
    m.inputItemData(itemRow(6, 31, 0, 1));
    EXPECT_EQ(m.getLocalSaveArray(), (std::vector<int>{2, 5, 6}));
    EXPECT_EQ(record(SaveMgr::NEWITEM_FILE)->at("item_data"), eng::Json::array({2, 5}));
    room_.tutoFlag = false;

    // Removal goes by pointer. `drawn` shares ownership, so the object itself outlives its removal
    // from the list.
    m.removeItemData(drawn.get());
    EXPECT_EQ(m.getItemDataAsIdx(5), nullptr);
    const ItemData stranger(5, 1, 1, 1, 0, 0, 0, 0, 0);
    // An item the manager does not hold is ignored. The count is 3 loaded plus 2 drawn minus 1
    // removed, so 4.
    m.removeItemData(&stranger);
    EXPECT_EQ(m.getItemDataNum(), 4);
    m.removeAllItemData();
    EXPECT_EQ(m.getItemDataNum(), 0);
}
